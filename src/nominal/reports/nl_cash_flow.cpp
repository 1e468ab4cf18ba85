// The cash flow statement: the cash-flow groups ("F" codes) in three sections by
// cd_rate (1 operating, 2 investing, 3 financing), each group the movement, credit -
// debit, of its accounts in the year to the period and in the period alone.
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/internal/nl_report_accounts.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_ap = data::nl_ap;

// Walks the chart once: each account finds its group through its ccode and adds its movement
// there. Section and statement totals are summed only afterwards, from the finished groups.
frame::Result<CashFlow> cash_flow(const Book& c, std::string_view year, std::string_view period) {
    // A span of 1 makes p1 the only period, and hands back year and period as aligned keys, so "3"
    // works as " 3".
    frame::Result<ReportSpan> span = report_span(c, year, period, 1);
    if (!span) return frame::Result<CashFlow>::refused(span.reason());
    CashFlow cf;
    cf.year = span->year;
    cf.period = span->p1;
    // The kind becomes the array index, kind 1 going to sections[0], so the range test is what
    // keeps the index within the three sections.
    for (const ReportGroup& g : report_groups(c, 'F'))
        if (g.kind >= 1 && g.kind <= 3) cf.sections[g.kind - 1].groups.push_back({g, {}, {}});

    // The pointer handed out stays good only because no group is added once the accounts are being
    // read. Both codes are 8 characters wide, so plain equality is enough.
    auto find = [&](const std::string& code) -> CashFlowGroup* {
        for (CashFlowSection& s : cf.sections)
            for (CashFlowGroup& g : s.groups)
                if (g.group.code == code) return &g;
        return nullptr;
    };
    frame::Borrowed tables(c);
    db::Cursor& ap = tables.open("nl_ap");
    ap.set_order(nl_ap::by_account_period);
    for (const reports::ChartAccount& a : reports::read_chart(c)) {
        if (text::trim(a.ccode).empty()) continue;
        CashFlowGroup* g = find(a.ccode);
        if (!g) continue;
        // The bare account and year sorts before every period of that year, so for period " 3" the
        // range takes in periods 1 to 3.
        const std::string key = a.ncode + cf.year;
        ap.scan_range_fields(key, key + cf.period, {nl_ap::ap_period, nl_ap::ap_debit, nl_ap::ap_credit},
                             [&](int64_t, const std::vector<Value>& v) {
                                 // Debit 100 and credit 30 give -70, an outflow.
                                 const Decimal m = (v[2].number() - v[1].number()).round(2);
                                 g->ytd = (g->ytd + m).round(2);
                                 if (v[0].text() == cf.period) g->period = (g->period + m).round(2);
                                 return true;
                             });
    }
    for (CashFlowSection& s : cf.sections) {
        for (const CashFlowGroup& g : s.groups) {
            s.ytd = (s.ytd + g.ytd).round(2);
            s.period = (s.period + g.period).round(2);
        }
        cf.ytd = (cf.ytd + s.ytd).round(2);
        cf.period_total = (cf.period_total + s.period).round(2);
    }
    return cf;
}

}  // namespace acc::nominal
