// The trial balance: per account the span's debits and credits from the period totals,
// the year's (expense and income) or every year's (assets, liabilities, equity) totals
// to the end of the span, and the balances signed by type.
#include <algorithm>

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_report_accounts.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_ap = data::nl_ap;
using reports::Sums;

Decimal trial_balance_sign(int type, const Decimal& debit, const Decimal& credit) {
    switch (type) {
        case 1:
        case 3: return (debit - credit).round(2);
        case 2:
        case 4:
        case 5: return (credit - debit).round(2);
        default: return Decimal(0);
    }
}

frame::Result<TrialBalance> trial_balance(const Book& c, const TrialBalanceAsk& ask) {
    using Layout = TrialBalanceAsk::Layout;
    const bool ytd = ask.layout == Layout::year_to_date;
    frame::Result<ReportSpan> span = report_span(c, ask.year, ask.period, ytd ? 1 : ask.span);
    if (!span) return frame::Result<TrialBalance>::refused(span.reason());
    TrialBalance tb;
    tb.span = *span;
    const ReportSpan& sp = tb.span;

    frame::Borrowed tables(c);
    db::Cursor& ap = tables.open("nl_ap");
    std::vector<reports::ChartAccount> chart = reports::read_chart(c);
    // Grouped by type (then code), except the account-code order of the span layouts.
    const bool grouped = !ask.by_code || ytd;
    if (grouped)
        std::stable_sort(chart.begin(), chart.end(),
                         [](const reports::ChartAccount& a, const reports::ChartAccount& b) { return a.type < b.type; });

    for (size_t i = 0; i < chart.size(); ++i) {
        const reports::ChartAccount& a = chart[i];
        // A type's heading stands above its accounts even when none of them is printed.
        if (grouped && (i == 0 || a.type != chart[i - 1].type)) tb.headings.push_back({tb.rows.size(), a.type});
        TrialBalanceRow row;
        row.ncode = a.ncode;
        row.accno = a.accno;
        row.desc = a.desc;
        row.type = a.type;
        // One pass over the account's period totals to the end of the span gives the
        // span's sums and the year's and every year's, as nl_totals reads them.
        Sums span_sums, year_sums, all_sums;
        ap.scan_range_fields(a.ncode, a.ncode + sp.year + sp.p2,
                             {nl_ap::ap_year, nl_ap::ap_period, nl_ap::ap_debit, nl_ap::ap_credit},
                             [&](int64_t, const std::vector<Value>& v) {
                                 const Decimal d = v[2].number(), cr = v[3].number();
                                 all_sums.add(d, cr);
                                 if (v[0].text() != sp.year) return true;
                                 year_sums.add(d, cr);
                                 if (v[1].text() >= sp.p1) span_sums.add(d, cr);
                                 return true;
                             });
        // Expense and income run from the year's start, the others from the first year;
        // a type the report does not know has no year figures.
        const bool known = a.type >= 1 && a.type <= 5;
        const Sums year = !known ? Sums{} : a.type <= 2 ? year_sums : all_sums;
        if (ytd) {
            row.debit = year.debit;
            row.credit = year.credit;
            row.closing = trial_balance_sign(a.type, year.debit, year.credit);
            if (!ask.zero && row.debit.is_zero() && row.credit.is_zero()) continue;
        } else {
            row.debit = span_sums.debit;
            row.credit = span_sums.credit;
            row.net = trial_balance_sign(a.type, span_sums.debit, span_sums.credit);
            row.closing = trial_balance_sign(a.type, year.debit, year.credit);
            row.opening = (row.closing - row.net).round(2);
            const Decimal& shown = ask.layout == Layout::opening ? row.closing : row.net;
            // An account left out adds nothing but zeros to the totals.
            if (!ask.zero && row.debit.is_zero() && row.credit.is_zero() && shown.is_zero()) continue;
        }
        tb.total_debit = (tb.total_debit + row.debit).round(2);
        tb.total_credit = (tb.total_credit + row.credit).round(2);
        tb.rows.push_back(std::move(row));
    }
    return tb;
}

}  // namespace acc::nominal
