/*
 * Turns the offer kept in a posted document into one window call. Only the allocation branch
 * carries on afterwards, passing what that window left behind to sl_note_allocation.
 */
#include "sales/windows/sl_after_posting.h"

#include "frame/session.h"
#include "platform/sys/value.h"

namespace acc::sales {

void open_after_posting(frame::Ctx c, const PostedDocument& posted) {
    const std::string name(after_posting_window(posted.offer));
    switch (posted.offer) {
        case AfterPosting::none: return;
        case AfterPosting::quick_payment: c.app.call(name, {Value(posted.tcode)}); return;
        case AfterPosting::payment_window:
            c.app.open(name, {Value("N"), Value(posted.acode), Value(""), Value(posted.tcode)});
            return;
        case AfterPosting::allocate: {
            const Value done = c.app.call(name, {Value(posted.tcode)});
            // The kind is tested before logical() is read, so a result of another kind counts as
            // not done.
            if (done.kind() != Value::Kind::Logical || !done.logical()) return;
            // The window leaves its results in cells (1, 1) and (1, 2); without them it settled nothing.
            const forms::ValueArray& parm = c.app.app_parm_data;
            if (parm.rows() < 1 || parm.cols() < 2) return;
            const Value when = parm(1, 1), left = parm(1, 2);
            // A first cell that holds no date becomes an empty Date, and the amount is still
            // noted.
            const Date ldate = when.kind() == Value::Kind::Date ? when.date() : Date();
            auto r = sl_note_allocation(c, posted.tcode, ldate, money_of(left));
            if (!r) c.app.tell(r.reason(), "Allocation", frame::Tone::exclamation);
            return;
        }
    }
}

}  // namespace acc::sales
