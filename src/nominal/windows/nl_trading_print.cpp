// The trading report: a page header of the periods, the sales, cost of sales, gross
// profit, overheads and net profit, each amount in its period's column.
#include "nominal/windows/nl_trading_print.h"

#include "frame/report/report_format.h"
#include "frame/session.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/reports/nl_trading.h"
#include "nominal/windows/nl_report_page.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// Takes the year's figures ready-made from trading() and only lays them out; a refused year is
// told and ends the call before a report run exists. The lambdas share the page `p`, the period
// count `n` and the column width `w`: `amounts` prints one line of figures, and the row and total
// lambdas build on it. The parts of a line are placed first and p.advance is called after them.
void nl_trading_report(frame::Ctx c, int m_year, bool m_include_zero, int m_width, int m_decimals) {
    frame::Session& s = c.app;
    const frame::Result<Trading> r = trading(c, m_year, m_include_zero);
    if (!r) {
        if (r.reason() == no_year_text) s.message_box(r.reason(), "Input required", forms::Icon::Exclamation);
        else s.message_box(r.reason(), "Lookup failed", forms::Icon::Stop);
        return;
    }
    const Trading& t = *r;
    const int n = static_cast<int>(t.periods.size());
    const char* picture = m_width == 1 ? (m_decimals == 0 ? "999,999,999" : "999,999,999.99")
                                       : (m_decimals == 0 ? "999,999,999,999" : "999,999,999,999.99");
    // A column is as wide as its picture: "999,999,999" gives w = 11, so period 1 starts at 39,
    // period 2 at 50, and with 12 periods the total at 171.
    const int w = static_cast<int>(std::string(picture).size());
    auto col = [&](int j) { return 39 + (j - 1) * w; };  // period j, 1-based; n + 1 is the total
    auto sheet = [&](int j) { return frame::excel_column(2 + j); };

    NlReportRun run(c, "Trading Report");
    NlReportPage p(c, n >= 8);
    p.heading = [&] {
        // From six periods on the heading widens with the columns: n = 6 and w = 11 give k = 105,
        // which puts the title at 45.
        const int k = n < 6 ? 95 : 39 + n * w;
        p.heading_top(p.company(), k / 2 - 7, "TRADING REPORT", k - 38, k - 22, k - 8);
        p.line_at("H", 2, 0, Value("Code"), "", "A");
        p.line_at("H", 2, 9, Value("Description"), "", "B");
        for (int j = 1; j <= n; ++j) {
            const std::string desc = text::trim(t.periods[j - 1].desc);
            // A period without a description is headed by its number.
            p.line_at("H", 2, col(j), Value(text::pad_left(desc.empty() ? std::to_string(j) : desc, w)), "R", sheet(j));
        }
        p.line_at("H", 2, col(n + 1), Value("      Total"), "R", sheet(n + 1));
        p.heading_done(4);
    };
    // `v` must hold a figure for each of the n periods, as it is indexed unchecked.
    auto amounts = [&](const char* kind, const std::vector<Decimal>& v, const Decimal& total) {
        for (int j = 1; j <= n; ++j) p.line(kind, col(j), Value(v[j - 1]), picture, sheet(j));
        p.line(kind, col(n + 1), Value(total), picture, sheet(n + 1));
    };
    auto row = [&](const TradingRow& x, bool expense) {
        const char* kind = expense ? "T" : "D";
        p.line(kind, 0, Value(x.code), "", "A");
        // Overhead descriptions are cut to 30 characters, the room between position 9 and the
        // first amount at 39.
        p.line(kind, 9, Value(expense ? text::left(x.desc, 30) : x.desc), "", "B");
        amounts("D", x.amounts, x.total);
        p.advance(1);
    };
    // An absent row takes no line, but the page check still runs.
    auto special_row = [&](const std::optional<TradingRow>& x) {
        if (x) {
            p.line("D", 9, Value(x->desc));
            amounts("D", x->amounts, x->total);
            p.advance(1, std::nullopt);
        }
        p.check();
    };
    auto label = [&](const char* text) { p.line("T", 9, Value(text), "", "A"); };
    auto rule = [&] {
        for (int j = 1; j <= n; ++j)
            p.line("T", col(j), Value(std::string(4, ' ') + std::string(static_cast<size_t>(w - 4), '-')), "R", sheet(j));
        p.advance(1, std::nullopt);
    };
    auto totals = [&](const TradingSection& sec) { amounts("T", sec.totals, sec.total); };

    p.heading();
    label("SALES:");
    p.advance(1, std::nullopt);
    for (const TradingRow& x : t.sales.rows) row(x, false);
    special_row(t.sales_unmatched);
    special_row(t.discount);
    rule();
    totals(t.sales);
    p.advance(1, std::nullopt);
    label("COST of SALES:");
    p.advance(1, std::nullopt);
    for (const TradingRow& x : t.costs.rows) row(x, false);
    special_row(t.costs_unmatched);
    rule();
    totals(t.costs);
    p.advance(2, std::nullopt);
    label("GROSS PROFIT:");
    amounts("T", t.gross, t.gross_total);
    p.advance(2, std::nullopt);
    label("EXPENSES and OVERHEADS:");
    p.advance(1, std::nullopt);
    for (const TradingRow& x : t.expenses.rows) row(x, true);
    // The closing block needs five lines: one for the rule, two for the totals and two for net
    // profit. A new page starts first when they do not fit.
    if (p.m_line + 5 > p.m_end_line) p.heading();
    rule();
    totals(t.expenses);
    p.advance(2, std::nullopt);
    label("NET PROFIT:");
    amounts("T", t.net, t.net_total);
    p.advance(2, std::nullopt);
    p.end_text("Trading", 95);
    run.finish();
}

}  // namespace acc::nominal
