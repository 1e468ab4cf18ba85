// The printed profit and loss reports: one column (the periods and the year to date),
// the periods in columns, two columns (expenses beside income), and the same from one
// department's legs, or year beside year.
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_page.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using Columns = ProfitLossAsk::Columns;
// The picture and the rule below it are both 18 characters wide, so printed at the same column the
// dashes end under the last digit of the amount.
constexpr const char* money = "999,999,999,999.99";
constexpr const char* rule18 = "        ----------";

// Turns the text arguments of the public functions into one ProfitLossAsk. A span that reads as
// less than 1 becomes 1, and zero counts as set for exactly "Y", so a lower case "y" leaves it
// off. end_year matters to the year beside year report and stays empty for the others.
frame::Result<ProfitLoss> figures(frame::Ctx c, Columns columns, const std::string& year, const std::string& period,
                                  const std::string& span, const std::string& dept, bool legs, const std::string& zero,
                                  const std::string& end_year = {}) {
    ProfitLossAsk a;
    a.year = year;
    a.period = period;
    a.span = std::max(period_number(span), 1);
    a.columns = columns;
    a.dept = dept;
    a.from_legs = legs;
    a.end_year = end_year;
    a.zero = zero == "Y";
    return profit_loss(c, a);
}

std::string term(frame::Ctx c) { return c.app.company().app_term_p_and_l; }

// ---- One column: the periods together and the year to date.
bool one_column(frame::Ctx c, const ProfitLoss& pl, const std::string& dept, bool by_dept, bool transactions) {
    // The figures arrive complete in pl; this function lays them out and reads the database itself
    // just for the postings under an account.
    const ReportSpan& sp = pl.span;
    NlReportRun run(c, term(c));
    NlReportPage pg(c);
    // The department line takes row 3, which pushes the column headings from row 4 to row 5 and
    // the end of the heading from 6 to 7.
    const int head_row = by_dept ? 5 : 4;
    // The lambda refers to locals of this function, so it may run only while the function is
    // running, and it has to be assigned before the first pg.heading() below.
    pg.heading = [&] {
        pg.heading_top(pg.company(), 33, text::upper(term(c)), 55, 71, 84);
        pg.line_at("H", 2, 0, Value(pg.period_line(sp) + "   'YearToDate' is to " + pg.date_text(sp.edate2)));
        if (by_dept) pg.line_at("H", 3, 0, Value("Department: " + dept));
        pg.line_at("H", head_row, 0, Value("A/c."), "", "A");
        pg.line_at("H", head_row, 9, Value("Description"), "", "B");
        pg.line_at("H", head_row, 49, Value(text::pad_left(sp.one_period() ? "Period" : "Periods", by_dept ? 17 : 18)),
                   "R", "C");
        pg.line_at("H", head_row, 67, Value("        YearToDate"), "R", "D");
        pg.heading_done(by_dept ? 7 : 6);
    };
    pg.heading();
    for (const ProfitLossGroup& g : pl.groups) {
        pg.line("T", 0, Value(text::upper(g.group.desc)));
        pg.advance(1, std::nullopt);
        for (const ProfitLossLine& a : g.accounts) {
            pg.line("D", 0, Value(a.accno), "", "A");
            pg.line("D", 9, Value(a.desc), "", "B");
            pg.line("D", 49, Value(a.period), money, "C");
            pg.line("D", 67, Value(a.ytd), money, "D");
            // The postings are read account by account for periods p1 to p2, so they detail the
            // period column and not the year to date. The department is passed on when the report
            // is by department, otherwise an empty one.
            if (transactions) {
                const std::vector<PostingLine> legs =
                    postings(c, a.ncode, sp.year, sp.p1, sp.p2, by_dept ? dept : std::string());
                // An account without postings gets no Date/Journal sub-heading and takes a single
                // row.
                if (!legs.empty()) {
                    pg.advance(2, 4);
                    pg.line("D", 9, Value("Date"), "", "B");
                    pg.line("D", 19, Value("Journal"), "", "C");
                    pg.line("D", 29, Value("Description"), "", "D");
                    pg.line("D", 56, Value("             Debit"), "R", "E");
                    pg.line("D", 74, Value("            Credit"), "R", "F");
                    // Each posting moves down before it prints, so after the last one the position
                    // is still on that posting's row. The advance after this block then leaves it,
                    // just as it leaves the account's own row when there are no postings.
                    for (const PostingLine& l : legs) {
                        pg.advance(1);
                        pg.line("D", 9, Value(l.tdate), "", "B");
                        pg.line("D", 19, Value(l.ntran), "", "C");
                        // The cut at 27 characters keeps the text clear of the debit: it starts at
                        // column 29, and 29 + 27 = 56 is where the debit begins.
                        pg.line("D", 29, Value(text::left(l.desc, 27)), "", "D");
                        pg.line("D", 56, Value(l.debit), "@z 999,999,999,999.99", "E");
                        pg.line("D", 74, Value(l.credit), "@z 999,999,999,999.99", "F");
                    }
                }
            }
            pg.advance(1);
        }
        pg.line("T", 49, Value(rule18), "R", "C");
        pg.line("T", 67, Value(rule18), "R", "D");
        pg.advance(1, std::nullopt);
        // Group totals come ready from profit_loss; nothing is added up while printing, so a line
        // left out here would not change them.
        pg.line("T", 49, Value(g.period), money, "C");
        pg.line("T", 67, Value(g.ytd), money, "D");
        pg.advance(2, 2);
    }
    pg.advance(1, 2);
    pg.line("T", 49, Value(rule18), "R", "C");
    pg.line("T", 67, Value(rule18), "R", "D");
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("Profit/Loss:"));
    pg.line("T", 49, Value(pl.period), money, "C");
    pg.line("T", 67, Value(pl.ytd), money, "D");
    pg.advance(2, std::nullopt);
    pg.end_text(by_dept ? term(c) + " by Department" : term(c), by_dept ? 90 : 91);
    run.finish();
    return true;
}

// ---- One column per period, and their total (by department: the year to date).
bool periods(frame::Ctx c, const ProfitLoss& pl, const std::string& dept, bool by_dept) {
    const ReportSpan& sp = pl.span;
    const int n = pl.columns;
    // The total starts at column 50 + 13n and is 14 characters wide, so its last character falls
    // at 63 + 13n, which is w. With 12 periods w is 219; one or two periods use the minimum of 95.
    const int w = n < 3 ? 95 : 63 + 13 * n;
    NlReportRun run(c, term(c));
    NlReportPage pg(c, n >= 5);
    const int head_row = by_dept ? 5 : 4;
    // Period 1 starts at column 50, period 2 at 63 and so on. The step of 13 is exactly the width
    // of the amount picture, so a wider picture in amounts() needs a wider step here and a new
    // total_col.
    auto col = [](int k) { return 37 + 13 * k; };
    // The account and the description take the first two sheet columns, so period k goes to column
    // k + 2 and the total to n + 3.
    auto sheet = [](int k) { return frame::excel_column(k + 2); };
    const int total_col = 50 + 13 * n;
    const std::string total_sheet = frame::excel_column(n + 3);
    pg.heading = [&] {
        pg.heading_top(pg.company(), 33, text::upper(term(c)), w - (by_dept ? 36 : 40), w - (by_dept ? 20 : 22), w - 8);
        pg.line_at("H", 2, 0, Value(pg.period_line(sp) + "   'YearToDate' is to " + pg.date_text(sp.edate2)));
        if (by_dept) pg.line_at("H", 3, 0, Value("Department: " + dept));
        pg.line_at("H", head_row, 0, Value("A/c."), "", "A");
        pg.line_at("H", head_row, 9, Value("Description"), "", "B");
        for (int k = 1; k <= n; ++k) {
            // k counts the printed columns from 1, so a report starting at period 4 numbers its
            // third column 4 + 3 - 1 = 6.
            const std::string p = std::to_string(period_number(sp.p1) + k - 1);
            // The list of headings may be shorter than n. The conditional yields a temporary
            // string, which the const reference keeps alive to the end of the loop body.
            const std::string& desc = pl.headings.size() >= size_t(k) ? pl.headings[k - 1] : std::string();
            // By department the column reads "Prd 6"; otherwise the period's description is used,
            // and its bare number when that is empty.
            const std::string shown = by_dept ? "Prd " + p : desc.empty() ? p : desc;
            pg.line_at("H", head_row, col(k), Value(text::pad_left(shown, 13)), "R", sheet(k));
        }
        pg.line_at("H", head_row, total_col, Value(by_dept ? "    YearToDate" : "         Total"), "R", total_sheet);
        pg.heading_done(by_dept ? 7 : 6);
    };
    auto rules = [&] {
        for (int k = 1; k <= n; ++k) pg.line("T", col(k), Value("   ----------"), "R", sheet(k));
        pg.line("T", total_col, Value("    ----------"), "R", total_sheet);
    };
    // Prints one row of figures for an account, a group or the whole report; kind is the line kind
    // passed on to the page. v is indexed without a check, so it must hold at least n amounts.
    auto amounts = [&](const char* kind, const std::vector<Decimal>& v, const Decimal& total) {
        for (int k = 1; k <= n; ++k) pg.line(kind, col(k), Value(v[k - 1]), "99,999,999.99", sheet(k));
        pg.line(kind, total_col, Value(total), "999,999,999.99", total_sheet);
    };
    pg.heading();
    for (const ProfitLossGroup& g : pl.groups) {
        pg.line("T", 0, Value(text::upper(g.group.desc)));
        pg.advance(1, std::nullopt);
        for (const ProfitLossLine& a : g.accounts) {
            pg.line("D", 0, Value(a.accno), "", "A");
            pg.line("D", 9, Value(a.desc), "", "B");
            amounts("D", a.columns, a.total);
            pg.advance(1);
        }
        rules();
        pg.advance(1, std::nullopt);
        amounts("T", g.columns, g.total);
        pg.advance(2, 2);
    }
    pg.advance(1, 2);
    rules();
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("Profit/Loss:"));
    amounts("T", pl.grand, pl.total);
    pg.advance(2, std::nullopt);
    pg.end_text(by_dept ? term(c) + " by Department" : term(c), by_dept ? 91 : 95);
    run.finish();
    return true;
}

// ---- Two columns: the expense groups on the left, the income groups on the right.
struct Cell {
    // col is the print position and sheet the spreadsheet column of the same value. A Row holds
    // the cells of one side of a printed line, and an empty Row prints as a blank line on that
    // side.
    int col;
    Value value;
    std::string picture, sheet;
};
using Row = std::vector<Cell>;

bool two_columns(frame::Ctx c, const ProfitLoss& pl) {
    const ReportSpan& sp = pl.span;
    // Groups come one after another, but a printed line needs both sides at once. The two sides
    // are therefore collected in full first and then printed row by row together.
    std::vector<Row> left, right;
    for (const ProfitLossGroup& g : pl.groups) {
        // Kind 1 goes to the left; a group of any other kind lands on the right.
        const bool l = g.group.kind == 1;
        std::vector<Row>& side = l ? left : right;
        // The right side repeats the left one 60 columns further on. The left amounts end before
        // column 37 + 18 = 55, which leaves a gap of five, and sheet column D stays empty between
        // the sides.
        const int o = l ? 0 : 60;
        const std::string a = l ? "A" : "E", b = l ? "B" : "F", cc = l ? "C" : "G";
        side.push_back({{o, Value(text::upper(g.group.desc)), "", a}});
        for (const ProfitLossLine& acc : g.accounts)
            side.push_back({{o, Value(acc.accno), "", a}, {o + 9, Value(text::left(acc.desc, 28)), "", b},
                            {o + 37, Value(acc.period), money, cc}});
        // Within a side, these rows follow the group's last account: a rule, the total and two
        // blank rows. They take part in the row count, so the groups of the two sides do not line
        // up with each other.
        side.push_back({{o + 37, Value(rule18), "R", cc}});
        side.push_back({{o + 37, Value(g.period), money, cc}});
        side.push_back({});
        side.push_back({});
    }
    NlReportRun run(c, term(c) + " (2 col.)");
    NlReportPage pg(c);
    pg.heading = [&] {
        pg.heading_top(pg.company(), 40, text::upper(term(c)), 75, 95, 108, "A", "C", "E", "F", "G");
        pg.line_at("H", 2, 0, Value(pg.period_line(sp, "For account period: ", "For account periods: ")));
        const std::string head = text::pad_left(sp.one_period() ? "Period" : "Periods", 18);
        // The heading is printed once per side; the three letters are the sheet columns of
        // account, description and amount, in that order.
        for (const auto& [o, sheets] : {std::pair{0, "ABC"}, std::pair{60, "EFG"}}) {
            pg.line_at("H", 4, o, Value("A/c."), "", std::string(1, sheets[0]));
            pg.line_at("H", 4, o + 9, Value("Description"), "", std::string(1, sheets[1]));
            pg.line_at("H", 4, o + 37, Value(head), "R", std::string(1, sheets[2]));
        }
        pg.heading_done(6);
    };
    pg.heading();
    // The longer side sets the number of lines. With 30 rows on the left and 12 on the right, 30
    // lines print and the right half is empty from the 13th on.
    for (size_t r = 0; r < std::max(left.size(), right.size()); ++r) {
        for (const std::vector<Row>* side : {&left, &right})
            if (r < side->size())
                for (const Cell& cell : (*side)[r]) pg.line("D", cell.col, cell.value, cell.picture, cell.sheet);
        pg.advance(1);
    }
    pg.advance(1, 2);
    // The result stands under the right side's amounts: 60 + 37 = 97, with its caption at 60 + 9 =
    // 69 in the description column.
    pg.line("T", 97, Value(rule18), "R", "G");
    pg.advance(1, std::nullopt);
    pg.line("T", 69, Value("Profit/Loss:"), "", "F");
    pg.line("T", 97, Value(pl.period), money, "G");
    pg.advance(2, std::nullopt);
    pg.end_text(term(c), 115);
    run.finish();
    return true;
}

// ---- Year beside year for the same periods.
bool years(frame::Ctx c, const ProfitLoss& pl, const std::string& csyear, const std::string& ceyear,
           const std::string& dept) {
    const ReportSpan& sp = pl.span;
    const int d = pl.columns - 1;
    const int w = d < 4 ? 95 : 41 + 18 * d;
    // The department may be blank here, unlike the by_dept flag of the other layouts; then its
    // heading line is dropped and the column headings move up to row 4.
    const bool named = !text::trim(dept).empty();
    const int head_row = named ? 5 : 4;
    // Year 1 starts at column 41, year 2 at 59; the step of 18 is the width of the money picture
    // and of the rule.
    auto col = [](int y) { return 41 + 18 * (y - 1); };
    auto sheet = [](int y) { return frame::excel_column(y + 2); };
    NlReportRun run(c, term(c));
    NlReportPage pg(c, d >= 5);
    const std::string p1 = period_shown(sp.p1), p2 = period_shown(sp.p2);
    const std::string sy = year_key(csyear), ey = year_key(ceyear);
    pg.heading = [&] {
        const std::string t = text::upper(term(c));
        // Centres the title on the page width: for w = 95 and a title of 15 characters it starts
        // at 47.5 - 7.5 = 40. A title wider than the page would give a negative column, hence the
        // floor of 0.
        pg.heading_top(pg.company(), std::max(0, int(w / 2.0 - t.size() / 2.0)), t, w - 38, w - 20, w - 8);
        // Names the periods for the first and the last year; the years between appear just as
        // column headings.
        pg.line_at("H", 2, 0,
                   Value(sp.one_period() ? "Account Period: " + p1 + "/" + sy + " to " + p1 + "/" + ey
                                         : "Account Periods: " + p1 + "/" + sy + " -> " + p2 + "/" + sy + " to " + p1 +
                                               "/" + ey + " -> " + p2 + "/" + ey));
        if (named) pg.line_at("H", 3, 0, Value("Department: " + dept));
        pg.line_at("H", head_row, 0, Value("A/c."), "", "A");
        pg.line_at("H", head_row, 9, Value("Description"), "", "B");
        // Headings count on from the first year: with 2022 as the first, column 3 reads 2024.
        // Fourteen spaces and a four-digit year make 18 characters, so the year ends above the
        // last digit of the amounts.
        for (int y = 1; y <= pl.columns; ++y)
            pg.line_at("H", head_row, col(y), Value(std::string(14, ' ') + std::to_string(std::atoi(sy.c_str()) + y - 1)),
                       "R", sheet(y));
        pg.heading_done(head_row + 2);
    };
    // Serves accounts, groups and the final result; v must hold one amount for each of the
    // pl.columns years, as it is indexed without a check.
    auto each = [&](const std::vector<Decimal>& v) {
        for (int y = 1; y <= pl.columns; ++y) pg.line("D", col(y), Value(v[y - 1]), money, sheet(y));
    };
    auto rules = [&] {
        for (int y = 1; y <= pl.columns; ++y) pg.line("D", col(y), Value(rule18), "R", sheet(y));
    };
    pg.heading();
    for (const ProfitLossGroup& g : pl.groups) {
        pg.line("T", 0, Value(text::upper(g.group.desc)));
        pg.advance(1, std::nullopt);
        for (const ProfitLossLine& a : g.accounts) {
            pg.line("D", 0, Value(a.accno), "", "A");
            pg.line("D", 9, Value(text::left(a.desc, 32)), "", "B");
            each(a.columns);
            pg.advance(1);
        }
        rules();
        pg.advance(1, std::nullopt);
        each(g.columns);
        pg.advance(2, 2);
    }
    pg.advance(1, 2);
    rules();
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("Profit/Loss:"));
    each(pl.grand);
    pg.advance(2, std::nullopt);
    pg.end_text(term(c) + " by Department", 95);
    run.finish();
    return true;
}

// Shared end of the public reports. The printers create their NlReportRun themselves, so refused
// figures end in a message and false before a run is started.
template <class F>
bool refused_or(frame::Ctx c, const frame::Result<ProfitLoss>& r, F print) {
    if (!r) {
        report_refused(c.app, r.reason());
        return false;
    }
    return print(*r);
}

}  // namespace

// The lambda may capture the arguments by reference because refused_or calls it before it returns;
// the other reports rely on the same.
bool nl_profit_loss(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                    const std::string& czero, bool lincludetrans) {
    return refused_or(c, figures(c, Columns::together, cyear, cperiod, cspan, "", false, czero),
                      [&](const ProfitLoss& pl) { return one_column(c, pl, "", false, lincludetrans); });
}

bool nl_profit_loss_periods(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                            const std::string& czero) {
    return refused_or(c, figures(c, Columns::periods, cyear, cperiod, cspan, "", false, czero),
                      [&](const ProfitLoss& pl) { return periods(c, pl, "", false); });
}

// This layout takes no choice about zero accounts and passes a fixed "N".
bool nl_profit_loss_2col(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan) {
    return refused_or(c, figures(c, Columns::together, cyear, cperiod, cspan, "", false, "N"),
                      [&](const ProfitLoss& pl) { return two_columns(c, pl); });
}

// The department goes in twice: to figures(), together with the flag that takes the amounts from
// the legs, and to one_column(), which prints it and narrows the postings to it.
bool nl_profit_loss_by_dept(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                            const std::string& cdept, const std::string& czero, bool lincludetrans) {
    return refused_or(c, figures(c, Columns::together, cyear, cperiod, cspan, cdept, true, czero),
                      [&](const ProfitLoss& pl) { return one_column(c, pl, cdept, true, lincludetrans); });
}

bool nl_profit_loss_periods_by_dept(frame::Ctx c, const std::string& cyear, const std::string& cperiod,
                                    const std::string& cspan, const std::string& cdept, const std::string& czero) {
    return refused_or(c, figures(c, Columns::periods, cyear, cperiod, cspan, cdept, true, czero),
                      [&](const ProfitLoss& pl) { return periods(c, pl, cdept, true); });
}

// The first year goes in as the report's year and the last one as end_year; both are passed again
// to years() for the headings.
bool nl_profit_loss_by_dept_annual(frame::Ctx c, const std::string& csyear, const std::string& ceyear,
                                   const std::string& cperiod, const std::string& cspan, const std::string& cdept,
                                   const std::string& czero) {
    return refused_or(c, figures(c, Columns::years, csyear, cperiod, cspan, cdept, true, czero, ceyear),
                      [&](const ProfitLoss& pl) { return years(c, pl, csyear, ceyear, cdept); });
}

}  // namespace acc::nominal
