// The printed statement of financial position: one column (opening, closing and the
// change over a span, optionally with the postings) and two columns (assets beside
// liabilities and equity, closing balances).
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_page.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

constexpr const char* title = "Statement of Financial Position";
// Sixteen characters, the exact distance between the columns at 46, 62 and 78 that use it; a wider
// picture would run into the next column. `money` takes 18, so in the two-column statement an
// amount at 37 ends before the right half starts at 60.
constexpr const char* figure = "9,999,999,999.99";
constexpr const char* money = "999,999,999,999.99";

// Asks the engine for the figures of either layout. A span that reads as 0 or less is raised to 1,
// so at least one period is asked for, while a span of 3 stays 3.
frame::Result<BalanceSheet> figures(frame::Ctx c, const std::string& year, const std::string& period,
                                    const std::string& span, const std::string& dept, bool zero) {
    BalanceSheetAsk a;
    a.year = year;
    a.period = period;
    a.span = std::max(period_number(span), 1);
    a.dept = dept;
    a.zero = zero;
    return balance_sheet(c, a);
}

}  // namespace

// Gets the figures before the report run is opened, so a refusal is reported and returns false
// with no run started. After that it works down the page: each `pg.line` puts text on the current
// row and only `pg.advance` moves on, so cells of one row must be written before the advance.
bool nl_balance_sheet(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                      const std::string& cdept, const std::string& czero, bool lincludetrans) {
    // Only an exact "Y" sets the zero option; "y" or a blank counts as no.
    const frame::Result<BalanceSheet> got = figures(c, cyear, cperiod, cspan, cdept, czero == "Y");
    if (!got) {
        report_refused(c.app, got.reason());
        return false;
    }
    const BalanceSheet& bs = *got;
    const ReportSpan& sp = bs.span;
    const std::string dept = text::upper(text::trim(cdept));
    // The department line takes row 3 and pushes the column headings down by one: rows 4 and 5
    // without a department, 5 and 6 with one.
    const int h = dept.empty() ? 4 : 5;
    NlReportRun run(c, title);
    NlReportPage pg(c);
    // The lambda holds references to `pg`, `sp`, `dept`, `cdept` and `h`, so these must stay alive
    // and unchanged for as long as the page may draw a heading.
    pg.heading = [&] {
        pg.heading_top(pg.company(23), 25, "STATEMENT OF FINANCIAL POSITION", 58, 74, 87);
        pg.line_at("H", 2, 0, Value(pg.period_line(sp)));
        if (!dept.empty()) pg.line_at("H", 3, 0, Value("Department Code: " + cdept));
        pg.line_at("H", h, 46, Value("         Opening"), "R", "C");
        pg.line_at("H", h, 62, Value("         Closing"), "R", "D");
        pg.line_at("H", h, 78, Value("          Change"), "R", "E");
        pg.line_at("H", h + 1, 0, Value("A/c."), "", "A");
        pg.line_at("H", h + 1, 9, Value("Description"), "", "B");
        pg.line_at("H", h + 1, 46, Value("         Balance"), "R", "C");
        pg.line_at("H", h + 1, 62, Value("         Balance"), "R", "D");
        pg.line_at("H", h + 1, 78, Value("          in Prd"), "R", "E");
        pg.heading_done(h + 2);
    };
    // Writes the three figures on the current row without advancing, so the caller can put a name
    // or code on the same row first.
    auto three = [&](const char* kind, const BalanceFigures& f) {
        pg.line(kind, 46, Value(f.opening), figure, "C");
        pg.line(kind, 62, Value(f.closing), figure, "D");
        pg.line(kind, 78, Value(f.change), figure, "E");
    };
    auto rule = [&] {
        for (const auto& [col, sheet] : {std::pair{46, "C"}, std::pair{62, "D"}, std::pair{78, "E"}})
            pg.line("T", col, Value("         -------"), "R", sheet);
    };
    pg.heading();
    for (const BalanceSheetGroup& g : bs.groups) {
        // The capital total is printed above the heading of a kind 5 group, from the figures
        // carried by that group, not after its accounts.
        if (g.group.kind == 5) {
            pg.advance(1, 2);
            rule();
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value(bs.capital_name + ":"), "", "A");
            three("T", g.capital);
            pg.advance(2, std::nullopt);
        }
        pg.line("T", 0, Value(text::upper(g.group.desc)), "", "A");
        pg.advance(1, std::nullopt);
        for (const BalanceSheetLine& a : g.accounts) {
            pg.line("D", 0, Value(a.accno), "", "A");
            // Cut to 37 characters because the description starts at 9 and the opening figure at
            // 46.
            pg.line("D", 9, Value(text::left(a.desc, 37)), "", "B");
            three("D", a.f);
            if (lincludetrans) {
                // One query for each account printed, limited to the same year, periods and
                // department as the report, so the legs belong to the span of the Change column.
                const std::vector<PostingLine> legs = postings(c, a.ncode, sp.year, sp.p1, sp.p2, dept);
                if (!legs.empty()) {
                    pg.advance(2, 4);
                    pg.line("D", 9, Value("Date"), "", "B");
                    pg.line("D", 19, Value("Journal"), "", "C");
                    pg.line("D", 29, Value("Description"), "", "D");
                    pg.line("D", 56, Value("             Debit"), "R", "E");
                    pg.line("D", 74, Value("            Credit"), "R", "F");
                    pg.advance(1, std::nullopt);
                    for (const PostingLine& l : legs) {
                        pg.line("D", 9, Value(l.tdate), "", "B");
                        pg.line("D", 19, Value(l.ntran), "", "C");
                        // Starts at 29 and is cut to 27, so it ends just before the debit column
                        // at 56.
                        pg.line("D", 29, Value(text::left(l.desc, 27)), "", "D");
                        pg.line("D", 56, Value(l.debit), "@z 999,999,999,999.99", "E");
                        pg.line("D", 74, Value(l.credit), "@z 999,999,999,999.99", "F");
                        pg.advance(1);
                    }
                }
            }
            pg.advance(1);
        }
        // Kind 5 gets no subtotal here: its accounts run on to the retained line and the closing
        // total below the loop.
        if (g.group.kind == 3 || g.group.kind == 4) {
            rule();
            pg.advance(1, std::nullopt);
            three("T", g.sub);
            pg.advance(2, 2);
        }
    }
    if (bs.has_retained) {
        pg.line("D", 9, Value(bs.retained_name), "", "B");
        three("D", bs.retained);
    }
    pg.advance(1);
    rule();
    pg.advance(1, std::nullopt);
    three("T", bs.closing);
    pg.advance(2, std::nullopt);
    pg.end_text(title, 95);
    run.finish();
    return true;
}

// Builds both halves as lists of rows first and prints them afterwards, because a printed line
// carries a row of each side and the sides differ in length.
bool nl_balance_sheet_2col(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                           const std::string& cdept) {
    const frame::Result<BalanceSheet> got = figures(c, cyear, cperiod, cspan, cdept, false);
    if (!got) {
        report_refused(c.app, got.reason());
        return false;
    }
    const BalanceSheet& bs = *got;
    const ReportSpan& sp = bs.span;
    const std::string dept = text::upper(text::trim(cdept));
    const int h = dept.empty() ? 4 : 5;
    // `col` is counted from the left edge of the cell's own half: 0 for the code, 9 for the
    // description, 37 for the amount. `put` adds the offset of the half.
    struct Cell {
        int col;
        Value value;
        const char* picture;
    };
    using Row = std::vector<Cell>;
    std::vector<Row> left, right;
    for (const BalanceSheetGroup& g : bs.groups) {
        // Kind 3 goes to the left; every other kind goes to the right, in the order of the groups.
        std::vector<Row>& side = g.group.kind == 3 ? left : right;
        side.push_back({{0, Value(text::upper(g.group.desc)), ""}});
        for (const BalanceSheetLine& a : g.accounts)
            side.push_back({{0, Value(a.accno), ""}, {9, Value(text::left(a.desc, 28)), ""}, {37, Value(a.f.closing), money}});
        if (g.group.kind != 5) {
            side.push_back({{37, Value("        ----------"), "R"}});
            side.push_back({{37, Value(g.sub.closing), money}});
            // An empty row prints nothing but still takes a line, which leaves two blank lines
            // between groups.
            side.push_back({});
            side.push_back({});
        }
    }
    if (bs.has_retained) right.push_back({{9, Value(text::left(bs.retained_name, 28)), ""}, {37, Value(bs.retained.closing), money}});
    right.push_back({{37, Value("        ----------"), "R"}});
    right.push_back({{37, Value(bs.closing.closing), money}});

    NlReportRun run(c, std::string(title) + " (2 col.)");
    NlReportPage pg(c);
    pg.heading = [&] {
        pg.heading_top(pg.company(), 40, "STATEMENT OF FINANCIAL POSITION", 77, 95, 108);
        pg.line_at("H", 2, 0,
                   Value("Account Period: " + period_shown(sp.p1) + "/" + sp.year + "  (year to " +
                         pg.date_text(sp.edate1) + ")"));
        if (!dept.empty()) pg.line_at("H", 3, 0, Value("Department Code: " + cdept));
        pg.line_at("H", h, 0, Value("A/c."), "", "A");
        pg.line_at("H", h, 9, Value("Description"), "", "B");
        pg.line_at("H", h, 37, Value("           Balance"), "R", "C");
        pg.line_at("H", h, 60, Value("A/c."), "", "E");
        pg.line_at("H", h, 69, Value("Description"), "", "F");
        pg.line_at("H", h, 97, Value("           Balance"), "R", "G");
        pg.heading_done(h + 2);
    };
    pg.heading();
    const char* const left_sheets[] = {"A", "B", "C"};
    const char* const right_sheets[] = {"E", "F", "G"};
    // Picks the sheet letter from the column within the half, so a cell at any column other than 0
    // or 9 is treated as an amount. An amount at 37 on the right prints at 97 in sheet column G,
    // under its heading.
    auto put = [&](const Row& row, int offset, const char* const* sheets) {
        for (const Cell& cell : row)
            pg.line("D", cell.col + offset, cell.value, cell.picture, sheets[cell.col == 0 ? 0 : cell.col == 9 ? 1 : 2]);
    };
    // Runs to the longer side and advances once a row, which keeps both halves level; the shorter
    // side simply stays blank.
    for (size_t r = 0; r < std::max(left.size(), right.size()); ++r) {
        if (r < left.size()) put(left[r], 0, left_sheets);
        if (r < right.size()) put(right[r], 60, right_sheets);
        pg.advance(1);
    }
    pg.check(5);
    pg.line("T", 37, Value("        ----------"), "R", "C");
    pg.line("T", 97, Value("        ----------"), "R", "G");
    pg.advance(1, std::nullopt);
    pg.line("T", 9, Value("Total Assets:"), "", "B");
    pg.line("T", 37, Value(bs.total_assets), money, "C");
    pg.line("T", 69, Value("Liabilities plus Equity:"), "", "F");
    pg.line("T", 97, Value(bs.liabilities_equity), money, "G");
    pg.advance(3, std::nullopt);
    pg.end_text(title, 115);
    run.finish();
    return true;
}

}  // namespace acc::nominal
