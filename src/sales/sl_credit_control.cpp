/*
 * Ages the open items of a ledger into columns for credit control. The work is done in two passes:
 * the accounts are read first to collect those with a balance, then the items of each one are
 * filtered, aged and summed into a row. The routine takes its tables and orders as a parameter,
 * and the sales ledger's entry point just supplies its own. Amounts are whole pence throughout, so
 * sums and tests for zero are exact.
 */
#include "sales/sl_credit_control.h"

#include <algorithm>

#include "data/tables_sl.h"
#include "frame/busy_run.h"
#include "frame/procs/ageing.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;

const std::array<const char*, aged_methods>& aged_type_names() {
    static const std::array<const char*, aged_methods> names = {
        "30 day", "Calendar Month", "Account Periods", "30 day - due date", "Calendar Month - due date",
        "Account Periods - due date"};
    return names;
}

int aged_column(const CreditControlOptions& o, int type, Date tdate, Date pdate) {
    return frame::aged_column({.method = o.method, .reference = o.today, .period_ends = o.period_ends}, type, tdate, pdate);
}

// Collects the period ends that fall before the company's period start date, newest first and
// without duplicates, and returns the latest three. Ends of 31 January, 28 February, 28 February
// and 31 March before a 1 April start give 31 March, 28 February and 31 January. Places that
// cannot be filled stay blank dates.
std::array<Date, 3> sl_previous_period_ends(const frame::CompanyContext& company) {
    std::array<Date, 3> ends{};
    std::vector<Date> before;
    if (!company.app_prd_sdate.blank())
        for (const std::string& p : company.app_prds) {
            const std::optional<Date> last = Date::from_dtos(text::substr(p, 8, 8));
            if (last && !last->blank() && *last < company.app_prd_sdate) before.push_back(*last);
        }
    std::sort(before.rbegin(), before.rend());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    // With no start date or no usable earlier period, the two previous ends held for the company
    // stand in, and the third place stays blank.
    if (before.empty()) before = {company.app_prd_prev_end1, company.app_prd_prev_end2};
    for (size_t k = 0; k < ends.size() && k < before.size(); ++k) ends[k] = before[k];
    return ends;
}

CreditControl sl_aged_debt(const Book& c, const CreditControlOptions& o) {
    return aged_debt(c, {sl_ac::by_number, sl_th::by_account_history}, o);
}

// The fields are named by the sales ledger's constants whichever ledger is passed, so the tables
// of another ledger must have fields of the same names.
CreditControl aged_debt(const Book& c, const AgedLedger& ledger, const CreditControlOptions& o) {
    CreditControl out;
    frame::BusyRun busy(c.host);
    frame::TableVisit ac(c, std::string(ledger.accounts.table));
    frame::TableVisit th(c, std::string(ledger.items.table));
    th->set_order(ledger.items);
    ac->set_order(ledger.accounts);
    // At least 1, so that the progress total is never zero for an empty table.
    const int64_t customers = std::max<int64_t>(1, ac->reccount());
    const std::string dept = text::trim(o.department);
    int64_t read = 0;
    std::vector<std::pair<std::string, std::array<std::string, 2>>> owing;  // acode, accno and name
    ac->scan_range_fields("", "", {sl_ac::ac_acode, sl_ac::ac_accno, sl_ac::ac_name, sl_ac::ac_balance},
                          [&](int64_t, const std::vector<Value>& f) {
                              busy.progress(++read, customers);
                              // An account whose balance is exactly zero is dropped here and its
                              // items are never read.
                              if (!f[3].number().is_zero())
                                  owing.push_back({text_of(f[0]), {text_of(f[1]), text_of(f[2])}});
                              return true;
                          });
    for (const auto& [acode, names] : owing) {
        CreditControlRow row{acode, names[0], names[1]};
        // Lower and upper bound are the same key, so only the account's items with the history
        // mark "C" are read.
        const std::string key = text::pad_right(acode, 8) + "C";
        th->scan_range_fields(
            key, key, {sl_th::th_type, sl_th::th_tdate, sl_th::th_pdate, sl_th::th_ostdg, sl_th::th_dispute, sl_th::th_dept},
            [&](int64_t, const std::vector<Value>& f) {
                const std::string item_dept = text::trim(text_of(f[5]));
                if (o.departments == CreditControlOptions::Departments::none && !item_dept.empty()) return true;
                if (o.departments == CreditControlOptions::Departments::one && item_dept != dept) return true;
                // Too old: counted nowhere, not even as overdue or in dispute.
                if (o.exclude_older >= 0 && !f[1].date().blank() && o.today - f[1].date() >= o.exclude_older)
                    return true;
                const int64_t pence = f[3].number().scaled_int64(2);
                const bool disputed = text::trim(text_of(f[4])) == "Y";
                const Date due = f[2].date();
                const int col = aged_column(o, static_cast<int>(f[0].number().to_int64()), f[1].date(), due);
                row.columns[col] += pence;
                if (disputed) {
                    out.dispute_columns[col] += pence;
                    row.disputed = true;
                }
                // An item due today is not yet overdue.
                if (due < o.today) {
                    row.overdue += pence;
                    if (disputed) out.dispute_overdue += pence;
                }
                return true;
            });
        if (o.floor_dispute_overdue && out.dispute_overdue < 0) out.dispute_overdue = 0;
        for (int64_t v : row.columns) row.total += v;
        // A skipped row adds nothing to the column, total and overdue sums below, so those agree
        // with the rows listed.
        if (row.total == 0 || (o.exclude_in_credit && row.total < 0)) continue;
        for (size_t k = 0; k < 4; ++k) out.columns[k] += row.columns[k];
        out.total += row.total;
        out.overdue += row.overdue;
        out.rows.push_back(std::move(row));
    }
    for (int64_t v : out.dispute_columns) out.dispute_total += v;
    return out;
}

}  // namespace acc::sales
