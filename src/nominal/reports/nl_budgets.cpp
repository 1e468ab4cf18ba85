// The budgets report's figures: per budget group ("B" codes, in code order) the yearly
// budget of nl_bu, its share for the period or the year to it, and the actual of the
// group's accounts from their live legs, signed by the group's sign type. And the one
// writer of nl_bu.
#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "nominal/internal/nl_report_accounts.h"
#include "nominal/reports/nl_reports.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_bu = data::nl_bu;
namespace nl_th = data::nl_th;
namespace ac_cd = data::ac_cd;

frame::Result<Budgets> budgets(const Book& c, const BudgetsAsk& ask) {
    using R = frame::Result<Budgets>;
    const std::string dept = text::upper(text::trim(ask.dept));
    if (!department_exists(c, dept)) return R::refused(department_not_found_text);
    Budgets b;
    b.year = year_key(ask.year);
    b.period = period_key(ask.period);
    b.periods = last_period(c, b.year);
    // Also protects the pro rata shares below, which divide by the number of periods.
    if (b.periods < 1) return R::refused(no_periods_text);
    const int period = period_number(b.period);

    frame::Borrowed tables(c);
    db::Cursor& bu = tables.open("nl_bu");
    db::Cursor& th = tables.open("nl_th");
    bu.set_order(nl_bu::by_year_group_dept);
    // One department's legs through its own order.
    th.set_order(dept.empty() ? nl_th::by_account_period : nl_th::by_dept_account_period);
    // The department leads the key in the order by department, so it has to be put before the
    // account code; in the other order the prefix is empty.
    const std::string leg_key = dept.empty() ? std::string() : dept_key(dept);
    const std::vector<reports::ChartAccount> chart = reports::read_chart(c);
    const auto members = reports::by_group(chart, &reports::ChartAccount::bcode);
    // For the year to date the lower key stops after the year, so it takes in every period up to
    // the chosen one. Otherwise both ends name the same period.
    const std::string from = ask.ytd ? std::string() : b.period;

    std::vector<ReportGroup> groups = report_groups(c, 'B');
    std::sort(groups.begin(), groups.end(), [](const ReportGroup& x, const ReportGroup& y) { return x.code < y.code; });
    for (const ReportGroup& g : groups) {
        BudgetGroup bg;
        bg.code = text::trim(g.code);
        bg.desc = g.desc;
        bg.sign = g.kind;
        // The prefix is year and group, which brings the rows of all departments. With no
        // department asked for they are summed, otherwise just the matching one counts.
        bu.scan(b.year + g.code, [&](db::Cursor& r) {
            if (dept.empty() || text::trim(r.text(nl_bu::bu_dcode)) == dept)
                bg.yearly = (bg.yearly + r.number(nl_bu::bu_budget)).round(2);
            return true;
        });
        // A yearly 1200 over 12 periods gives 100 for one period, or 300 for the year to period 3.
        // Multiplying before dividing rounds once: a yearly 100 to period 3 gives 25.00, where
        // 8.33 times 3 would give 24.99.
        bg.pro_rata = ask.ytd ? Decimal::divide(bg.yearly * Decimal(period), Decimal(b.periods), 2)
                              : Decimal::divide(bg.yearly, Decimal(b.periods), 2);
        // The group's kind decides the sign for all its accounts, whatever type each account has
        // itself.
        const bool debit_side = g.kind == 1 || g.kind == 3;
        auto it = members.find(g.code);
        if (it != members.end()) {
            for (const reports::ChartAccount* a : it->second) {
                BudgetAccount ba;
                ba.ncode = a->ncode;
                ba.accno = a->accno;
                ba.desc = a->desc;
                const std::string key = leg_key + a->ncode + b.year;
                th.scan_range_fields(key + from, key + b.period,
                                     {nl_th::th_dlwho, nl_th::th_dept, nl_th::th_debit, nl_th::th_credit,
                                      nl_th::th_tdate, nl_th::th_desc},
                                     [&](int64_t, const std::vector<Value>& v) {
                                         // A leg with a deleter recorded is left out of the
                                         // actual.
                                         if (!text::trim(v[0].text()).empty()) return true;
                                         const std::string leg_dept = text::trim(v[1].text());
                                         if (!dept.empty() && leg_dept != dept) return true;
                                         // Debit 20 and credit 50 count as -30 in a debit-side
                                         // group and as 30 in any other.
                                         const Decimal amount = debit_side ? (v[2].number() - v[3].number()).round(2)
                                                                           : (v[3].number() - v[2].number()).round(2);
                                         ba.actual = (ba.actual + amount).round(2);
                                         // The legs are kept on request only; the actual is summed
                                         // either way.
                                         if (ask.legs)
                                             ba.legs.push_back({v[4].date(), text::trim(v[5].text()), leg_dept, amount});
                                         return true;
                                     });
                bg.actual = (bg.actual + ba.actual).round(2);
                // Accounts without a leg in the range are listed too, with an actual of zero.
                bg.accounts.push_back(std::move(ba));
            }
        }
        b.groups.push_back(std::move(bg));
    }
    return b;
}

frame::Result<bool> set_budget(const Book& c, std::string_view year, std::string_view bcode, std::string_view dept,
                               const Decimal& budget) {
    // The codes are trimmed and put in upper case before any lookup, so " a1 " and "A1" reach the
    // same budget row.
    const std::string y = year_key(year), code = text::upper(text::trim(bcode)), d = text::upper(text::trim(dept));
    if (y.find_first_not_of("0123456789") != std::string::npos) return frame::Result<bool>::refused("Invalid year");
    {
        frame::TableVisit cd(c, "ac_cd");
        cd->set_order(ac_cd::by_type_code);
        // Budget groups are kept in the code table under type "B", with the code padded to 8. An
        // empty code is refused before any seek.
        if (code.empty() || !cd->seek_exact("B" + text::pad_right(code, 8)))
            return frame::Result<bool>::refused("Budget group not found?  ");
    }
    if (!department_exists(c, d)) return frame::Result<bool>::refused(department_not_found_text);
    frame::TableVisit bu(c, "nl_bu");
    bu->set_order(nl_bu::by_year_group_dept);
    // Opened before the seek, so that finding the row and changing it belong to one transaction.
    db::Transaction tx(bu->database());
    // Padded to the widths of the order by year, group and department, so the seek can match the
    // whole key.
    const bool found = bu->seek_exact(y + text::pad_right(code, 8) + text::pad_right(d, 8));
    // Tested after rounding, so 0.004 counts as zero. A zero budget is stored as no row: an
    // existing one is deleted, and with none there nothing is written.
    if (budget.round(2).is_zero()) {
        if (found) bu->delete_record();
    } else if (found) {
        bu->replace(nl_bu::bu_budget, Value(budget.round(2)));
    } else {
        bu->append({{nl_bu::bu_year, Value(y)},
                    {nl_bu::bu_bcode, Value(code)},
                    {nl_bu::bu_dcode, Value(d)},
                    {nl_bu::bu_budget, Value(budget.round(2))}});
    }
    tx.commit();
    return true;
}

frame::Result<bool> set_budget_group(const Book& c, std::string_view bcode, const std::string& desc, int sign) {
    const std::string code = text::upper(text::trim(bcode));
    if (code.empty()) return frame::Result<bool>::refused("Please enter a budget group code.  ");
    if (sign < 1 || sign > 5) return frame::Result<bool>::refused("Please choose the group's type.  ");
    // The group's type is stored as a number in the code's rate field, and the description is cut
    // to 30 characters. A refusal by put_code is handed on with its own reason.
    const auto written = frame::put_code(c, "B", code,
                                         {{ac_cd::cd_desc, Value(text::left(text::trim(desc), 30))},
                                          {ac_cd::cd_rate, Value(Decimal(sign))}});
    if (!written) return frame::Result<bool>::refused(written.reason());
    return true;
}

std::vector<BudgetRow> budget_rows(const Book& c, std::string_view bcode) {
    std::vector<BudgetRow> v;
    frame::TableVisit bu(c, "nl_bu");
    bu->set_order(nl_bu::by_group);
    // Padding to 8 makes the prefix the whole code, so "A1" does not bring in the rows of "A10".
    bu->scan(text::pad_right(text::upper(text::trim(bcode)), 8), [&](db::Cursor& r) {
        v.push_back({r.text(nl_bu::bu_year), text::trim(r.text(nl_bu::bu_dcode)), r.number(nl_bu::bu_budget)});
        return true;
    });
    // Latest year first, and within a year by department, where a blank department sorts ahead of
    // the others.
    std::sort(v.begin(), v.end(), [](const BudgetRow& a, const BudgetRow& b) {
        return a.year != b.year ? a.year > b.year : a.dept < b.dept;
    });
    return v;
}

}  // namespace acc::nominal
