// The turnover rebuild, the credit check and the terms text of the sales ledger.
#include "sales/sl_turnover.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/diary.h"
#include "frame/procs/turnover_rebuild.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;

}  // namespace

frame::Result<int64_t> sl_recalculate_ytd(const Book& c) {
    // The work is done by the rebuild in frame; this call supplies the sales ledger's three
    // tables, its application code, and the texts for the log and for a customer record that is
    // held.
    return frame::rebuild_turnover(c, {"sl_ac", "sl_th", "sl_to", c.company().app_sl,
                                       "Corrected 'Sales Year to Date' on accounts", "A customer record is in use."});
}

std::string sl_status_name(int status) {
    switch (status) {
        case customer_status::normal: return "Normal";
        case customer_status::concerned: return "Concerned";
        case customer_status::stopped: return "Stopped";
        case customer_status::archived: return "Archived";
        case customer_status::internal: return "Internal";
        default: return {};
    }
}

CreditCheck sl_check_credit(const Book& c, std::string_view cacode, const Decimal& value) {
    CreditCheck out;
    const std::string crlf = "\r\n";
    // Amounts in the findings are rounded to whole units before they are formatted, so 1234.56 is
    // shown as 1,235.
    auto whole = [&](const Decimal& v) { return frame::money_text(c.formats, v.round(0), "999,999,999,999,999"); };
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    bool found;
    // A blank code takes the record sl_ac already stands on; standing at the end of the table, or
    // on no record, counts as not found. This branch sets no order and does not seek, which would
    // lose the caller's position.
    if (text::trim(cacode).empty()) {
        found = !ac.eof() && ac.recno() > 0;
        if (found) ac.refresh();
    } else {
        ac.set_order(sl_ac::by_code);
        // Account codes are stored right-aligned in 8 characters, so the code is trimmed and then
        // padded on the left before the exact seek.
        found = ac.seek_exact(text::pad_left(text::trim(cacode), 8));
    }
    if (!found) {
        out.text = "Account record not found?" + crlf;
        // The rating is set, not added to, and the closing line with the rating still follows
        // below.
        out.rating = 1000;
    } else {
        const int status = static_cast<int>(ac.integer(sl_ac::ac_status));
        const int termst = static_cast<int>(ac.integer(sl_ac::ac_termst));
        const int terms = static_cast<int>(ac.integer(sl_ac::ac_terms));
        const Decimal credit = ac.number(sl_ac::ac_credit), balance = ac.number(sl_ac::ac_balance);
        const std::string acode = ac.text(sl_ac::ac_acode);
        // Every status above 1 is named in the text, but only concerned and stopped raise the
        // rating. An archived or internal customer can therefore have a finding and still be rated
        // 0.
        if (status > 1) {
            out.text += "Account status set to " + sl_status_name(status) + crlf;
            if (status == customer_status::concerned) out.rating += 10;
            if (status == customer_status::stopped) out.rating += 100;
        }
        // Either cash terms (type 0 or 1) or a credit limit of zero makes the customer one without
        // credit.
        const bool no_credit = termst <= 1 || credit.is_zero();
        if (no_credit) {
            out.text += "No credit terms, cash with order." + crlf;
            out.rating += 1;
        }
        if (balance > 0 && no_credit) {
            out.text += "Has an account balance of " + whole(balance) + " even though it's not a credit account?" + crlf;
            out.rating += 1;
        }
        // The amount shown is the excess: with a limit of 1000, a balance of 900 and a value of
        // 250 the text says 150. A value of zero, the default, skips this test.
        if (credit > 0 && value > 0 && balance + value > credit) {
            out.text += "Order would take account balance " + whole(balance + value - credit) + " over credit limit." +
                        crlf;
            out.rating += 1;
        }
        if (balance > 0 && termst > 1) {
            const Date today = frame::working_date(c);
            int overdue = 0;
            db::Cursor& th = tables.open("sl_th");
            th.set_order(sl_th::by_account_history);
            // Both ends of the range are the account with "C", so deleted or historical
            // transactions are not read.
            th.scan_range_fields(acode + "C", acode + "C", {sl_th::th_type, sl_th::th_ostdg, sl_th::th_tdate},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     // Other kinds and invoices with nothing outstanding are
                                     // passed over; returning true carries the scan on.
                                     if (v[0].number().to_int64() != kind::invoice || !(v[1].number() > 0)) return true;
                                     const Date d = v[2].date();
                                     Date due = d;
                                     // An invoice of 15 January on 30 days is due on 14 February
                                     // under type 2, and 30 days after 31 January under type 3.
                                     // Under type 4 the terms are months: 1 gives the end of
                                     // February. Any higher type leaves the invoice date itself as
                                     // the due date.
                                     if (termst == 2) due = d.add_days(terms);
                                     else if (termst == 3) due = frame::end_month(d).add_days(terms);
                                     else if (termst == 4) due = frame::end_month(frame::add_month(d, terms));
                                     // An invoice due today is not yet overdue.
                                     if (due < today) ++overdue;
                                     return true;
                                 });
            if (overdue == 1) {
                out.text += "Unpaid invoice beyond terms." + crlf;
                out.rating += 1;
            } else if (overdue > 1) {
                out.text += "Unpaid invoices (" + std::to_string(overdue) + ") beyond terms." + crlf;
                // Each overdue invoice counts one, so three of them add 3 to the rating.
                out.rating += overdue;
            }
        }
    }
    if (out.rating > 0)
        out.text += "Credit rating " + std::to_string(out.rating) + " (lower the number the better)" + crlf;
    return out;
}

std::string sl_account_terms(int terms, int type) {
    // Only the last three digits of the number are shown: 1030 gives "30".
    const std::string n = std::to_string(terms % 1000);
    switch (type) {
        case 1: return "CASH";
        case 2: return n + " day" + (terms == 1 ? "" : "s") + " from invoice date";
        case 3: return n + " day" + (terms == 1 ? "" : "s") + " from end of month";
        case 4: return n + " month" + (terms == 1 ? "" : "s") + " from end of month";
        default: return {};
    }
}

}  // namespace acc::sales
