// The carry-over of an edited customer transaction and the stamps of its new header.
#include "sales/internal/sl_replaced.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_records.h"

namespace acc::sales::detail {

namespace sl_th = data::sl_th;

// Carries an edited transaction over to the one that takes its place. The old header is checked
// and its creation and dispute stamps are picked up first; only then is the old transaction
// deleted and a new code drawn, so replaced_of belongs before new_code_replacing. The values it
// returns go on to header_stamps, where an empty optional means a new entry instead of an edit.
// Refusals travel back as results with a message for the user.
frame::Result<Replaced> replaced_of(const frame::Book& c, db::Cursor& th, const std::string& code, int type,
                                    const std::string& word) {
    using R = frame::Result<Replaced>;
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Customer " + word + " record not found?  ");
    const std::string hist = th.trimmed(sl_th::th_hist);
    // Both current and history transactions may be replaced; any other status counts as deleted.
    if (hist != status::current && hist != status::history)
        return R::refused("This " + word + " has been deleted already.  ");
    if (th.integer(sl_th::th_type) != type) return R::refused("Unknown sales transaction type?");
    // The date tested is the stored one, so a transaction in a closed period stays refused
    // whatever date the edit would give it.
    if (!frame::check_date_ok(c, Value(th.date(sl_th::th_tdate))))
        return R::refused("This " + word + " is from an accounting period that has been closed.  ");
    return Replaced{.dispute = th.text(sl_th::th_dispute),
                    .discode = th.text(sl_th::th_discode),
                    .cwho = th.text(sl_th::th_cwho),
                    .ctime = th.text(sl_th::th_ctime),
                    .cdate = th.date(sl_th::th_cdate)};
}

frame::Result<std::string> new_code_replacing(const frame::Book& c, const std::string& old_code) {
    using R = frame::Result<std::string>;
    // A code of blanks counts as none: nothing is deleted and no dispute is moved, a code is
    // simply drawn.
    const bool editing = !text::trim(old_code).empty();
    if (editing) {
        // Deleting comes first, so a refusal here ends the call before a new code is drawn.
        frame::Result<Deleted> d = sl_delete_transaction(c, old_code, true);
        if (!d) return R::refused(d.reason());
    }
    std::string code = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
    // The dispute handler needs both codes, hence its place after the new one is known.
    if (editing) {
        frame::Result<bool> moved = sl_dispute_handler(c, old_code, code);
        if (!moved) return R::refused(moved.reason());
    }
    return code;
}

// An edit keeps who created the transaction and when, and puts the present user and time in the
// edit stamps. If A entered it and B edits it at 14:35, th_cwho stays A while th_edwho becomes B
// and th_edtime 14:35.
std::vector<db::Assignment> header_stamps(const std::optional<Replaced>& old, const DateTime& now,
                                          const std::string& who) {
    const bool editing = old.has_value();
    const std::string at = now.time_text().substr(0, 5);
    return {{sl_th::th_cdate, Value(editing ? old->cdate : now.date())},
            {sl_th::th_ctime, Value(editing ? old->ctime : at)},
            {sl_th::th_cwho, Value(editing ? old->cwho : who)},
            {sl_th::th_eddate, Value(editing ? now.date() : Date())},
            {sl_th::th_edtime, Value(editing ? at : std::string(5, ' '))},
            {sl_th::th_edwho, Value(editing ? who : std::string(6, ' '))},
            {sl_th::th_source, Value(Decimal(origin::sales_ledger))},
            {sl_th::th_dispute, Value(editing ? old->dispute : std::string())},
            {sl_th::th_discode, Value(editing ? old->discode : std::string())}};
}

// The new header starts as current even when the one it replaces was already history.
std::vector<db::Assignment> header_start(const std::string& tcode, int type, const std::string& acode, Date date) {
    return {{sl_th::th_tcode, Value(tcode)},
            {sl_th::th_type, Value(Decimal(type))},
            {sl_th::th_acode, Value(acode)},
            {sl_th::th_hist, Value(std::string(status::current))},
            {sl_th::th_tdate, Value(date)}};
}

SaveCustomer customer_of_save(db::Cursor& ac, db::Cursor& st, const std::string& acode,
                              std::vector<int64_t>& customers) {
    namespace sl_ac = data::sl_ac;
    namespace ac_st = data::ac_st;
    SaveCustomer cu;
    ac.set_order(sl_ac::by_code);
    ac.seek_exact(acode);  // checked by the caller
    cu.rec = ac.recno();
    // The list gathers the customers' record numbers across calls, ascending and without
    // duplicates: 25 added to 12 and 40 gives 12, 25, 40, and a second 40 changes nothing.
    if (std::find(customers.begin(), customers.end(), cu.rec) == customers.end()) customers.push_back(cu.rec);
    std::sort(customers.begin(), customers.end());
    cu.accno = ac.text(sl_ac::ac_accno);
    cu.dept = ac.text(sl_ac::ac_dept);
    // A customer without a department takes the default one from the settings.
    if (text::trim(cu.dept).empty()) cu.dept = text::left(frame::read_setting(st, ac_st::sl_default_department), 8);
    cu.debtors = text::left(frame::read_setting(st, ac_st::sl_debtors_control), 8);
    return cu;
}

}  // namespace acc::sales::detail
