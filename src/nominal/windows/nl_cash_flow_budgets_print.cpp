// The printed cash flow statement (one column, or opening, period and closing) and the
// budgets report (groups; with their accounts; with the accounts' postings).
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_page.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// Prints two nominal ledger reports, each from figures fetched by a single call before any report
// object exists, so a refused request returns false with nothing started. In both functions the
// page's heading is a lambda that is assigned first and then called once by hand ahead of the
// first line. Lines are placed by column number, and advance moves on after the pieces of a row
// are written. Totals are taken from the fetched structures and are not added up from the printed
// rows, so leaving a row out does not alter them.
bool nl_cash_flow_statement(frame::Ctx c, const std::string& cyear, const std::string& cperiod, int ntype) {
    const frame::Result<CashFlow> got = cash_flow(c, cyear, cperiod);
    if (!got) {
        report_refused(c.app, got.reason());
        return false;
    }
    const CashFlow& cf = *got;
    const bool one = ntype == 1;
    // The mask is 22 characters wide, which is exactly the gap between columns 35, 57 and 79; the
    // three headings are padded to 22 as well, so headings and figures end at the same place.
    constexpr const char* amount = "999,999,999,999,999.99";
    const std::string period = period_shown(cf.period) + "/" + cf.year;
    NlReportRun run(c, "Cash Flow Statement");
    NlReportPage pg(c);
    pg.heading = [&] {
        if (one) {
            pg.heading_top(pg.company(28), 25, "CASH FLOW STATEMENT", 47, 62, 73);
            pg.line_at("H", 2, 0, Value("Year to end of Account Period: " + period));
        } else {
            pg.heading_top(pg.company(38), 40, "CASH FLOW STATEMENT", 60, 80, 96);
            pg.line_at("H", 2, 35, Value("       Opening Balance"), "R");
            pg.line_at("H", 2, 57, Value(text::pad_left("Period: " + period, 22)), "R");
            pg.line_at("H", 2, 79, Value("       Closing Balance"), "R");
        }
        pg.heading_done(4);
    };
    // In one column, group rows ("D") print the year's figure at 35 and total rows print it at 57,
    // setting totals apart. In three columns the opening figure is derived: with 1,200.00 for the
    // year and 300.00 in the period, the row reads 900.00, 300.00, 1,200.00.
    auto figures = [&](const char* kind, const Decimal& ytd, const Decimal& in_period) {
        if (one) {
            pg.line(kind, kind[0] == 'D' ? 35 : 57, Value(ytd), amount, kind[0] == 'D' ? "C" : "D");
            return;
        }
        pg.line(kind, 35, Value((ytd - in_period).round(2)), amount, "C");
        pg.line(kind, 57, Value(in_period), amount, "D");
        pg.line(kind, 79, Value(ytd), amount, "E");
    };
    pg.heading();
    const char* const titles[] = {"CASH FLOWS FROM OPERATING ACTIVITIES", "CASH FLOWS FROM INVESTING ACTIVITIES",
                                  "CASH FLOWS FROM FINANCING ACTIVITIES"};
    // Sections are matched to titles by position alone, so cf.sections must hold operating,
    // investing and financing in that order.
    for (int k = 0; k < 3; ++k) {
        const CashFlowSection& s = cf.sections[k];
        pg.line("T", 0, Value(titles[k]), "", "A");
        pg.advance(k == 2 ? 2 : 1, std::nullopt);
        // For example, a group with 0.00 for the year but 50.00 in the period is skipped in one
        // column, yet prints -50.00, 50.00, 0.00 in three.
        for (const CashFlowGroup& g : s.groups) {
            // One column: a group with no movement in the year is left out. Three columns:
            // only when its period is still: the period column then adds up to the ledger.
            if (g.ytd.is_zero() && (one || g.period.is_zero())) continue;
            pg.line("D", 5, Value(g.group.desc), "", "B");
            figures("D", g.ytd, g.period);
            pg.advance(1);
        }
        figures("T", s.ytd, s.period);
        pg.advance(2, std::nullopt);
    }
    pg.line("T", 0, Value("Net increase/decrease in cash:"), "", "A");
    figures("T", cf.ytd, cf.period_total);
    pg.advance(2, std::nullopt);
    pg.end_text("Cash Flow Statement", 0);
    run.finish();
    return true;
}

// The level of detail follows ntype: 1 prints one line per group, 2 adds the accounts, 3 adds the
// accounts' postings. With another value the headings and the end text still print, but no groups
// do.
bool nl_budgets(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cdept,
                const std::string& cname, int ntype, bool bytd) {
    BudgetsAsk ask;
    ask.year = cyear;
    ask.period = cperiod;
    ask.dept = cdept;
    ask.ytd = bytd;
    // Postings are asked for only at the level that prints them; the loop for type 3 depends on
    // this flag, because it skips accounts without legs.
    ask.legs = ntype == 3;
    const frame::Result<Budgets> got = budgets(c, ask);
    if (!got) {
        if (got.reason() == no_periods_text) c.app.message_box(got.reason(), "Lookup failed", forms::Icon::Stop);
        else report_refused(c.app, got.reason());
        return false;
    }
    const Budgets& b = *got;
    // A department of blanks counts as none. With one, its line sits at 4, the column headings at
    // 6 and 7 and the body starts at 8; without, the headings are at 4 and 5 and the body starts
    // at 6.
    const bool dept = !text::trim(cdept).empty();
    const int h = dept ? 6 : 4;
    // The yearly budget's mask is 17 wide, filling columns 46 to 62, and the other is 16 wide,
    // filling 63 to 78. A wider mask would run into its neighbour.
    const char* const budget_mask = "99,999,999,999.99";
    const char* const amount = "9,999,999,999.99";
    NlReportRun run(c, "Budgets");
    NlReportPage pg(c);
    pg.heading = [&] {
        pg.heading_top(pg.company(), 40, "BUDGETS", 61, 76, 88);
        pg.line_at("H", 2, 0, Value("Account Period: " + cperiod + "/" + cyear));
        if (dept) pg.line_at("H", 4, 0, Value("Department code: " + cdept + "   Description: " + cname));
        pg.line_at("H", h, 63, Value("          Budget"), "R", "D");
        pg.line_at("H", h, 79, Value("          Actual"), "R", "E");
        pg.line_at("H", h + 1, 0, Value("Group"), "", "A");
        pg.line_at("H", h + 1, 9, Value("Description"), "", "B");
        pg.line_at("H", h + 1, 46, Value("  Budget for Year"), "R", "C");
        const char* span = bytd ? "    year to date" : "     this period";
        pg.line_at("H", h + 1, 63, Value(span), "R", "D");
        pg.line_at("H", h + 1, 79, Value(span), "R", "E");
        pg.heading_done(h + 2);
    };
    pg.heading();
    if (ntype >= 1 && ntype <= 3) {
        for (const BudgetGroup& g : b.groups) {
            pg.line("D", 0, Value(g.code), "", "A");
            // Cut to 37 characters because the yearly budget starts at column 46, 37 after column
            // 9.
            pg.line("D", 9, Value(text::left(g.desc, 37)), "", "B");
            pg.line("D", 46, Value(g.yearly), budget_mask, "C");
            pg.line("D", 63, Value(g.pro_rata), amount, "D");
            if (ntype == 1) {
                pg.line("D", 79, Value(g.actual), amount, "E");
                pg.advance(1);
                continue;
            }
            pg.advance(1, std::nullopt);
            for (const BudgetAccount& a : g.accounts) {
                // Type 2 drops accounts whose actual is zero. Type 3 drops those without postings,
                // so an account whose postings cancel out is still listed.
                if (ntype == 2 ? a.actual.is_zero() : a.legs.empty()) continue;
                pg.line("D", 9, Value(a.accno), "", "A");
                pg.line("D", 19, Value(a.desc), "", "B");
                if (ntype == 2) pg.line("D", 79, Value(a.actual), amount, "E");
                pg.advance(1);
                if (ntype == 2) continue;
                for (const BudgetPosting& l : a.legs) {
                    pg.line("D", 9, Value(l.tdate), "", "A");
                    pg.line("D", 19, Value(l.desc), "", "B");
                    pg.line("D", 59, Value(l.dept), "", "C");
                    pg.line("D", 79, Value(l.amount), amount, "E");
                    pg.advance(1);
                }
                // Postings of 50.00 and -50.00 are listed without a subtotal, since the account's
                // actual is zero.
                if (!a.actual.is_zero()) {
                    pg.line("D", 79, Value("      ----------"), "R", "E");
                    pg.advance(1, std::nullopt);
                    pg.line("D", 79, Value(a.actual), amount, "E");
                    pg.advance(1);
                }
            }
            // Type 3 already uses dashes above account subtotals, so the group total gets a double
            // rule there. It is printed even when no account was listed.
            pg.line("D", 79, Value(ntype == 2 ? "      ----------" : "      =========="), "R", "E");
            pg.advance(1, std::nullopt);
            pg.line("D", 79, Value(g.actual), amount, "E");
            pg.advance(2);
        }
    }
    pg.advance(2, std::nullopt);
    pg.end_text("Budgets", 95);
    run.finish();
    return true;
}

}  // namespace acc::nominal
