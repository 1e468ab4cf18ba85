/*
 * Lays out the sales analyses, and the purchase ledger's allocation report, as rows at fixed
 * columns on a LedgerReportPage. An entry point packs its arguments into an ask, sets the page's
 * heading callback and hands an engine and a closing function to print_run. The engine then pushes
 * groups and lines into a printer while the page fills, and the closing rows come last. The
 * rankings run the same steps in another order. Callbacks hold references to locals of the entry
 * point, so they must not be kept after it returns. Printed totals come from the engines.
 */
#include "sales/windows/sl_analysis_print.h"

#include <array>
#include <cstdlib>
#include <functional>

#include "company/data/defaults.h"
#include "data/tran_short.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"

namespace acc::sales {

namespace {

// The five pictures are 14, 18, 22, 26 and 10 characters wide, and the columns in the reports are
// spaced by those widths. An amount in wide_money at column 59 fills 59 to 76, so the next one can
// start at 77. A wider picture means moving the columns after it, with their captions and rules.
constexpr const char* money = "999,999,999.99";
constexpr const char* wide_money = "999,999,999,999.99";
constexpr const char* widest_money = "999,999,999,999,999.99";
constexpr const char* report_money = "999,999,999,999,999,999.99";
constexpr const char* qty_picture = "999,999.99";

std::string trimmed(const std::string& s) { return text::trim(s); }
// The default joining word suits headings that say "between"; those that say "from" or "for the
// period" pass " to " instead.
std::string range_text(const frame::LedgerReportPage& pg, Date a, Date b, const char* between = " and ") {
    return pg.date_text(a) + between + pg.date_text(b);
}
const char* tp_letter(int type) { return type == 1 ? "I" : type == 2 ? "D" : "C"; }

// A run of one engine into a sink whose page state prints it: started before the engine
// reads, finished when the closing rows are printed; a refusal leaves nothing kept.
template <class T>
frame::Result<T> print_run(frame::Ctx c, const std::string& title, frame::LedgerReportPage& pg,
                           const std::function<frame::Result<T>(const frame::Book&)>& engine,
                           const std::function<void(const T&)>& closing) {
    // On a refusal the function returns before finish(), so the run is destroyed unfinished.
    frame::LedgerReportRun run(c, title);
    const frame::Book book = c;
    // The caller must have set pg.heading by now. It is called ahead of the engine, so a heading
    // used with this function cannot depend on what the engine returns.
    pg.heading();
    frame::Result<T> r = engine(book);
    if (!r) return r;
    closing(*r);
    run.finish();
    return r;
}

// The row 0 of the analyses' headings: the company, the title, today, the page.
void heading_top(frame::LedgerReportPage& pg, int title_col, const std::string& title, int date_col, int page_col,
                 int digits, const std::array<std::string, 4>& sheets = {}) {
    // Set before page_text() is called below, so the number of digits is in place when the page
    // text is built. The entries of sheets go to the company, the title, the date and the page, in
    // that order.
    pg.page_digits = digits;
    pg.line_at("H", 0, 0, Value(pg.session().company().app_company), "", sheets[0]);
    pg.line_at("H", 0, title_col, Value(title), "", sheets[1]);
    pg.line_at("H", 0, date_col, Value(pg.today_text()), "", sheets[2]);
    pg.line_at("H", 0, page_col, Value(pg.page_text()), "", sheets[3]);
}

// The closing rows of a one-total report: B4, the rule, the caption and the total, two
// rows down, the closing line.
struct TotalBlock {
    // The rule and the total have columns of their own because their widths can differ. The sales
    // analysis puts a rule of 27 characters at 55 and a total of 26 at 56, and both end at column
    // 81.
    int rule_col;
    const char* rule;
    int caption_col;
    const char* caption;
    int total_col;
    const char* picture;
};
void total_block(frame::LedgerReportPage& pg, const TotalBlock& b, const Decimal& total, const std::string& name) {
    // The check comes ahead of the rule and not between the rule and the total, which belong
    // together.
    pg.check(2);
    pg.line("T", b.rule_col, Value(b.rule), "R");
    pg.advance(1, std::nullopt);
    pg.line("T", b.caption_col, Value(b.caption));
    pg.line("T", b.total_col, Value(total), b.picture);
    pg.advance(2, std::nullopt);
    pg.end_text(name, 0);
}

// A group printed with its lines: the group row, then (when lines follow) the list
// heading after a blank row, one row per line, two rows down after them.
class GroupPrinter : public AnalysisSink {
public:
    explicit GroupPrinter(frame::Ctx c) : pg(c) {}
    frame::LedgerReportPage pg;
    // A report must set row before the run, because calling an empty std::function throws
    // std::bad_function_call; the same holds for line_row once lines arrive. list_heading may stay
    // empty, and then group() and group_end() leave out the captions and the space after the list.
    std::function<void(const AnalysisGroup&)> row;
    std::function<void()> list_heading;
    std::function<void(const AnalysisLine&)> line_row;
    // list_margin is what check() gets before the captions. after_list counts from the row below
    // the last line: 2 leaves two blank rows before the next group, 1 leaves one.
    int list_margin = 3, after_list = 2;

    void group(const AnalysisGroup& g) override {
        pg.check(0);
        row(g);
        pg.advance(1, std::nullopt);
        // The captions are printed here and not in lines(), which gets a group's lines in pages
        // and would repeat them with each page. A group that lists nothing is followed by the next
        // group on the next row.
        if (g.listed > 0 && list_heading) {
            pg.check(list_margin);
            pg.advance(1, std::nullopt);
            list_heading();
            pg.advance(1, std::nullopt);
        }
    }
    void lines(std::span<const AnalysisLine> page) override {
        for (const AnalysisLine& l : page) {
            pg.check(0);
            line_row(l);
            pg.advance(1, std::nullopt);
        }
    }
    void group_end(const AnalysisGroup& g) override {
        // The same test as in group(), so the space is added just where a list with captions was
        // printed.
        if (g.listed > 0 && list_heading) pg.advance(after_list, std::nullopt);
    }
};

}  // namespace

// ---- Profit and estimates.

namespace {

// Serves both reports: ask.estimates changes the wording, ask.detail the columns. Captions end
// where their amounts end. In detail, Net at 74 and Profit at 89 end at 76 and 94, like
// 18-character amounts at 59 and 77. In the summary, the captions at 31 and 56 end at 39 and 61,
// like 22-character amounts at 18 and 40.
void profit_header(frame::LedgerReportPage& pg, const ProfitAsk& ask, const std::string& m_dept) {
    const bool d = ask.detail;
    heading_top(pg, d ? 36 : 28, ask.estimates ? "ESTIMATES ANALYSIS" : "SALES - PROFIT ANALYSIS", d ? 70 : 55,
                d ? 87 : 73, d ? 4 : 3);
    // Whatever is not a day, week or month reads Quarterly, PeriodStep::none included.
    // period_report turns none away before a heading is printed.
    const char* word = ask.step == frame::PeriodStep::day    ? "Daily"
                       : ask.step == frame::PeriodStep::week ? "Weekly"
                       : ask.step == frame::PeriodStep::month ? "Monthly"
                                                              : "Quarterly";
    const char* what = ask.estimates ? (d ? " subtotals for all estimates between " : " summary of all estimates between ")
                                     : (d ? " subtotals for all sales transactions between "
                                          : " summary of all sales transactions between ");
    pg.line_at("H", 2, 0, Value(std::string(word) + what + range_text(pg, ask.from, ask.to)));
    // The column captions go in row 4, or in row 6 when the department takes row 4. heading_done
    // gets the row below them, so 5 or 7.
    int row = 4;
    if (!trimmed(m_dept).empty()) {
        pg.line_at("H", row, 0, Value("For department: " + trimmed(m_dept)));
        row = 6;
    }
    if (d) {
        // The first entry fixes the element type and the other braces convert to it, so std::pair
        // has to stay spelled out there.
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "Type"}, {23, "Ref."}, {31, "A/c"}, {39, "Customer"},
                              {74, "Net"}, {89, "Profit"}})
            pg.line_at("H", row, col, Value(t));
    } else {
        pg.line_at("H", row, 0, Value("Start"));
        pg.line_at("H", row, 10, Value("End"));
        pg.line_at("H", row, 31, Value(ask.estimates ? "Net Value" : "Net Sales"));
        pg.line_at("H", row, 56, Value("Profit"));
    }
    pg.heading_done(row + 1);
}

class PeriodPrinter : public AnalysisSink {
public:
    PeriodPrinter(frame::Ctx c, bool detail) : pg(c), detail_(detail) {}
    frame::LedgerReportPage pg;

    void lines(std::span<const AnalysisLine> page) override {
        const std::vector<std::string>& kinds = sl_tran_names();
        for (const AnalysisLine& l : page) {
            pg.check(0);
            // Leaves a blank row before the first line of a period. The flag is a member because a
            // local one would add the blank row again with each page of lines; period() sets it
            // for the next period.
            if (first_) pg.advance(1, std::nullopt);
            first_ = false;
            pg.line("D", 0, Value(pg.date_text(l.tdate)));
            pg.line("D", 9, Value(sl_tran_type(kinds, l.type)));
            pg.line("D", 23, Value(l.ref));
            // A line whose account was not found is still printed, with question texts for the
            // code and the name, so its amounts stay on the report.
            pg.line("D", 31, Value(l.found ? trimmed(l.accno) : std::string("?")));
            pg.line("D", 39, Value(l.found ? text::left(l.name, 20) : std::string("Not found?")));
            pg.line("D", 59, Value(l.value), wide_money);
            pg.line("D", 77, Value(l.profit), wide_money);
            pg.advance(1, std::nullopt);
        }
    }
    void period(const frame::ReportPeriod& p, const Decimal& net, const Decimal& profit, int64_t listed) override {
        pg.check(2);
        if (detail_) {
            // The rule belongs to a list of lines. A period without lines prints its totals row
            // alone and moves down one row instead of two.
            if (listed > 0) {
                // F and G are the sixth and seventh of the detail captions, Net and Profit. The
                // summary layout has four columns, so closing() uses C and D there.
                pg.line("D", 67, Value("----------"), "R", "F");
                pg.line("D", 85, Value("----------"), "R", "G");
                pg.advance(1, std::nullopt);
            }
            pg.line("D", 0, Value(pg.date_text(p.start)));
            pg.line("D", 10, Value(pg.date_text(p.end)));
            pg.line("D", 59, Value(net), wide_money, "F");
            pg.line("D", 77, Value(profit), wide_money, "G");
            pg.advance(listed > 0 ? 2 : 1, std::nullopt);
        } else {
            pg.line("D", 0, Value(pg.date_text(p.start)));
            pg.line("D", 10, Value(pg.date_text(p.end)));
            pg.line("D", 18, Value(net), widest_money);
            pg.line("D", 40, Value(profit), widest_money);
            pg.advance(1, std::nullopt);
        }
        first_ = true;
    }
    // Not a sink callback: print_run calls it through its closing function. It must use the same
    // columns as period() for either layout, since the grand totals stand under the period totals.
    // The rules are shorter than the amounts and start further right: 10 dashes at 67 end at 76,
    // and 12 dashes at 28 end at 39.
    void closing(const AnalysisTotals& t, const std::string& name) {
        pg.check(2);
        if (detail_) {
            pg.line("T", 67, Value("----------"), "R", "F");
            pg.line("T", 85, Value("----------"), "R", "G");
        } else {
            pg.line("T", 28, Value("------------"), "R", "C");
            pg.line("T", 50, Value("------------"), "R", "D");
        }
        pg.advance(1, std::nullopt);
        pg.line("T", 0, Value("Grand totals:"));
        pg.line("T", detail_ ? 59 : 18, Value(t.totals[0]), detail_ ? wide_money : widest_money, detail_ ? "F" : "C");
        pg.line("T", detail_ ? 77 : 40, Value(t.totals[1]), detail_ ? wide_money : widest_money, detail_ ? "G" : "D");
        pg.advance(2, std::nullopt);
        pg.end_text(name, 0);
    }

private:
    bool detail_;
    bool first_ = true;
};

AnalysisRun period_report(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, int m_option2,
                          const std::string& m_dept, bool estimates) {
    // An m_option1 of 2 asks for the details and any other number gives the summary. The
    // department is passed twice on the way, in the ask for the engine and as m_dept for the
    // heading.
    ProfitAsk ask{.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .step = analysis_step(m_option2),
                  .dept = m_dept, .estimates = estimates};
    const std::string name = estimates ? "Estimates Analysis" : "Sales - Profit Analysis";
    PeriodPrinter p(c, ask.detail);
    // Tested before print_run, so a refused step starts no run and prints no heading.
    if (ask.step == frame::PeriodStep::none) return AnalysisRun::refused(analysis_option_refused);
    p.pg.heading = [&] {
        if (estimates) sl_estimates_analysis_header(p.pg, ask, m_dept);
        else sl_profit_analysis_header(p.pg, ask, m_dept);
    };
    // The type is named because a lambda is not a std::function, so the compiler could not work
    // out T from the arguments.
    return print_run<AnalysisTotals>(
        c, name, p.pg, [&](const frame::Book& b) { return profit_analysis(b, ask, p); },
        [&](const AnalysisTotals& t) { p.closing(t, name); });
}

}  // namespace

// Both public headings end in profit_header, which takes its wording from ask.estimates and not
// from the function called, so the ask has to match.
void sl_profit_analysis_header(frame::LedgerReportPage& pg, const ProfitAsk& ask, const std::string& m_dept) {
    profit_header(pg, ask, m_dept);
}
void sl_estimates_analysis_header(frame::LedgerReportPage& pg, const ProfitAsk& ask, const std::string& m_dept) {
    profit_header(pg, ask, m_dept);
}

AnalysisRun sl_profit_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, int m_option2,
                               const std::string& m_dept) {
    return period_report(c, m_date1, m_date2, m_option1, m_option2, m_dept, false);
}
AnalysisRun sl_estimates_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, int m_option2,
                                  const std::string& m_dept) {
    return period_report(c, m_date1, m_date2, m_option1, m_option2, m_dept, true);
}

void sl_cost_analysis_header(frame::LedgerReportPage& pg, const CostAsk& ask) {
    const bool d = ask.detail;
    heading_top(pg, d ? 38 : 30, "SALES - COST ANALYSIS", d ? 70 : 55, d ? 87 : 73, d ? 4 : 3);
    pg.line_at("H", 2, 0,
               Value(std::string(d ? "Details of costs for all sales transactions between "
                                   : "Summary of costs for sales transactions between ") +
                     range_text(pg, ask.from, ask.to)));
    // With a department the captions move from row 4 to row 6. They cover the code rows; the
    // transaction lines of the detailed report get captions of their own in the body, from
    // list_heading.
    int row = 4;
    if (!trimmed(ask.dept).empty()) {
        pg.line_at("H", row, 0, Value("For department: " + trimmed(ask.dept)));
        row = 6;
    }
    pg.line_at("H", row, 0, Value("Code"));
    pg.line_at("H", row, 10, Value("Description"));
    pg.line_at("H", row, 40, Value("       Total Value"), "R");
    pg.heading_done(row + 1);
}

AnalysisRun sl_cost_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, const std::string& m_dept) {
    const CostAsk ask{.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .dept = m_dept};
    GroupPrinter p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_cost_analysis_header(pg, ask); };
    p.row = [&](const AnalysisGroup& g) {
        pg.line("D", 0, Value(g.code));
        pg.line("D", 10, Value(g.name));
        pg.line("D", 40, Value(g.totals[0]), wide_money);
    };
    // Lists here are followed by one blank row instead of the default two.
    p.after_list = 1;
    p.list_heading = [&] {
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "OurRef"}, {17, "Tp"}, {20, "Cust."}, {28, "OurP/O"},
                              {36, "Supp."}, {44, "Description"}, {84, "Total Value"}})
            pg.line("T", col, Value(t));
    };
    p.line_row = [&](const AnalysisLine& l) {
        pg.line("D", 0, Value(pg.date_text(l.tdate)));
        pg.line("D", 9, Value(l.ref));
        pg.line("D", 17, Value(tp_letter(l.type)));
        // An account that was not found leaves the customer column blank here, where the profit
        // report prints a question mark.
        pg.line("D", 20, Value(l.found ? trimmed(l.accno) : std::string()));
        pg.line("D", 28, Value(l.po_ref));
        pg.line("D", 36, Value(l.supp));
        // Cut to 33 characters, the description runs from 44 to 76 and stops just before the value
        // at 77.
        pg.line("D", 44, Value(text::left(l.desc, 33)));
        pg.line("D", 77, Value(l.value), wide_money);
    };
    return print_run<AnalysisTotals>(
        c, "Sales - Cost Analysis", pg, [&](const frame::Book& b) { return cost_analysis(b, ask, p); },
        [&](const AnalysisTotals& t) {
            // The rule and the total are both 18 characters wide, so both start at 40, in line
            // with the code totals above.
            total_block(pg, {40, "    --------------", 10, "Total costs:", 40, wide_money}, t.totals[0],
                        "Sales - Cost Analysis");
        });
}

// ---- Sales types.

void sl_sales_analysis_header(frame::LedgerReportPage& pg, const SalesTypeAsk& ask) {
    const bool d = ask.detail;
    heading_top(pg, d ? 40 : 33, "SALES ANALYSIS", d ? 70 : 55, d ? 87 : 73, d ? 4 : 3);
    pg.line_at("H", 2, 0,
               Value(std::string(d ? "Details of sales for all sales transactions between "
                                   : "Summary of sales for sales transactions between ") +
                     range_text(pg, ask.from, ask.to)));
    // The department and the kind each push the captions down by two rows. With both, they take
    // rows 4 and 6, the captions take row 8 and heading_done gets 9; with neither, the captions
    // are in row 4.
    int row = 4;
    if (!trimmed(ask.dept).empty()) {
        pg.line_at("H", row, 0, Value("For department: " + trimmed(ask.dept)));
        row += 2;
    }
    // Kind 0 adds no line. Kinds 1 to 3 index the array from zero, and the range test keeps any
    // other number from reading outside it; such a number prints nothing but still takes the two
    // rows.
    if (ask.kind != 0) {
        static const char* kinds[] = {"Reporting Goods Only", "Reporting Labour Only", "Reporting Service Only"};
        if (ask.kind >= 1 && ask.kind <= 3) pg.line_at("H", row, 0, Value(kinds[ask.kind - 1]));
        row += 2;
    }
    pg.line_at("H", row, 0, Value("S/A Code"));
    pg.line_at("H", row, 10, Value("Commodity"));
    pg.line_at("H", row, 20, Value(nominal::nl_short_name(pg.session()) + " A/c"));
    pg.line_at("H", row, 30, Value("Description"));
    pg.line_at("H", row, 60, Value("           Total Value"), "R");
    pg.heading_done(row + 1);
}

AnalysisRun sl_sales_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, const std::string& m_dept,
                              int m_type) {
    const SalesTypeAsk ask{.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .dept = m_dept, .kind = m_type};
    GroupPrinter p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_sales_analysis_header(pg, ask); };
    // The group members are shared between reports and change their meaning: here extra is the
    // commodity and account the nominal account, while the customer report puts the customer's
    // name in extra and the customer's code in account.
    p.row = [&](const AnalysisGroup& g) {
        pg.line("D", 0, Value(g.code));
        pg.line("D", 10, Value(g.extra));
        pg.line("D", 20, Value(g.account));
        pg.line("D", 30, Value(g.name));
        pg.line("D", 60, Value(g.totals[0]), widest_money);
    };
    p.list_heading = [&] {
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "OurRef"}, {17, "Tp"}, {20, "Cust."}, {40, "Description"}})
            pg.line("T", col, Value(t));
        pg.line("T", 28, Value("  Quantity"), "R");
        pg.line("T", 77, Value("       Total Value"), "R");
    };
    p.line_row = [&](const AnalysisLine& l) {
        pg.line("D", 0, Value(pg.date_text(l.tdate)));
        pg.line("D", 9, Value(l.ref));
        pg.line("D", 17, Value(tp_letter(l.type)));
        pg.line("D", 20, Value(trimmed(l.accno)));
        // The quantity fills 28 to 37. The description starts at 40 and its 37 characters end at
        // 76, just before the value.
        pg.line("D", 28, Value(l.qty), qty_picture);
        pg.line("D", 40, Value(text::left(l.desc, 37)));
        pg.line("D", 77, Value(l.value), wide_money);
    };
    return print_run<AnalysisTotals>(
        c, "Sales - Sales Analysis", pg, [&](const frame::Book& b) { return sales_analysis(b, ask, p); },
        [&](const AnalysisTotals& t) {
            // The grand total uses a wider picture than the group rows and starts four columns
            // further left to keep the right edge: 26 characters from 56 and 22 from 60 both end
            // at 81.
            total_block(pg, {55, "             --------------", 20, "Total sales:", 56, report_money}, t.totals[0],
                        "Sales - Sales Analysis");
        });
}

void sl_customer_sales_analysis_header(frame::LedgerReportPage& pg, const CustomerSalesAsk& ask) {
    // D and E are the sheet columns of the customer name and the total in the group rows below.
    heading_top(pg, 40, "CUSTOMERS BY SALES TYPE", 73, 94, 4, {"", "", "D", "E"});
    pg.line_at("H", 2, 0,
               Value(std::string(ask.detail ? "Sales analysis summary and details of transactions between "
                                            : "Sales analysis summary for transactions between ") +
                     range_text(pg, ask.from, ask.to)));
    for (auto [col, t] : {std::pair{0, "S/A"}, {8, "Description"}, {38, "A/c"}, {46, "Customer"}})
        pg.line_at("H", 4, col, Value(t));
    pg.line_at("H", 4, 80, Value("           Total Value"), "R");
    pg.heading_done(5);
}

AnalysisRun sl_customer_sales_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                       const Decimal& m_minimum) {
    const CustomerSalesAsk ask{.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .minimum = m_minimum};
    struct Printer : GroupPrinter {
        using GroupPrinter::GroupPrinter;
        // GroupPrinter does not override subtotal(), so this report adds it. The subtotal has 26
        // characters from 76 and a customer's total 22 from 80, so both end at 101, and the rule
        // is padded to the same 26.
        void subtotal(const Decimal& s) override {
            pg.check(3);
            pg.line("T", 76, Value("                ----------"), "R", "E");
            pg.advance(1, std::nullopt);
            pg.line("T", 46, Value("Subtotal:"), "", "D");
            pg.line("T", 76, Value(s), report_money, "E");
            pg.advance(2, std::nullopt);
        }
    } p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_customer_sales_analysis_header(pg, ask); };
    p.row = [&](const AnalysisGroup& g) {
        // The code and its description stand on the first customer's row of a code and stay blank
        // on the rows after it. The other cells carry the letters C, D and E, which hold whether
        // or not the first two were printed.
        if (g.first_of_code) {
            pg.line("D", 0, Value(g.code));
            pg.line("D", 8, Value(text::left(g.name, 30)));
        }
        pg.line("D", 38, Value(trimmed(g.account)), "", "C");
        pg.line("D", 46, Value(text::left(g.extra, 34)), "", "D");
        pg.line("D", 80, Value(g.totals[0]), widest_money, "E");
    };
    p.list_heading = [&] {
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "OurRef"}, {17, "Tp"}, {32, "Description"}})
            pg.line("T", col, Value(t));
        pg.line("T", 20, Value("  Quantity"), "R");
        pg.line("T", 77, Value("            Amount"), "R");
    };
    p.line_row = [&](const AnalysisLine& l) {
        pg.line("D", 0, Value(pg.date_text(l.tdate)));
        pg.line("D", 9, Value(l.ref));
        pg.line("D", 17, Value(tp_letter(l.type)));
        pg.line("D", 20, Value(l.qty), qty_picture);
        pg.line("D", 32, Value(text::left(l.desc, 45)));
        pg.line("D", 77, Value(l.value), wide_money);
    };
    return print_run<AnalysisTotals>(
        c, "Sales - Customers by Sales Type Analysis", pg,
        [&](const frame::Book& b) { return customer_sales_analysis(b, ask, p); },
        [&](const AnalysisTotals& t) {
            // Laid out like subtotal() with another caption, so the two should be changed
            // together.
            pg.check(3);
            pg.line("T", 76, Value("                ----------"), "R", "E");
            pg.advance(1, std::nullopt);
            pg.line("T", 46, Value("Total sales:"), "", "D");
            pg.line("T", 76, Value(t.totals[0]), report_money, "E");
            pg.advance(2, std::nullopt);
            pg.end_text("Customers by Sales Type Analysis", 102);
        });
}

// ---- Payments by payment type.

namespace {

// With a row of 0 or more the captions go to that fixed row of the page heading. The default of -1
// writes them at the page's current row, for captions inside the body. names is false above the
// closing totals, where no code or payment type is printed.
void payment_columns(frame::LedgerReportPage& pg, bool names, int row = -1) {
    const auto put = [&](int col, const char* t, const char* picture, const char* sheet) {
        if (row >= 0) pg.line_at("H", row, col, Value(t), picture, sheet);
        else pg.line("H", col, Value(t), picture, sheet);
    };
    if (names) {
        put(0, "Code", "", "A");
        put(8, "Payment Type", "", "B");
    }
    // Each caption is padded to the width of what stands below it: 18 characters for the amounts
    // at 35, 53 and 71, and 9 for the count at 89, which ends at 97.
    put(35, "          Payments", "R", "C");
    put(53, "           Refunds", "R", "D");
    put(71, "        Dishonored", "R", "E");
    put(89, "    Trans", "R", "F");
}

}  // namespace

void sl_payments_by_payment_type_header(frame::LedgerReportPage& pg, const PaymentsAsk& ask) {
    heading_top(pg, 36, "PAYMENTS BY PAYMENT TYPE", 70, 91, 3, {"A", "C", "E", "F"});
    // A blank account adds nothing to the heading. With one, the summary names it, while the
    // detailed report just says that one customer was selected, since its lines carry the account.
    const bool one = !trimmed(ask.accno).empty();
    std::string sel = ask.detail ? "Details of payments between " : "Summary of payments between ";
    sel += range_text(pg, ask.from, ask.to);
    if (one) sel += ask.detail ? " (one selected customer only)" : " (customer a/c " + trimmed(ask.accno) + " only)";
    pg.line_at("H", 2, 0, Value(sel));
    // The detailed report keeps the captions out of the page heading because its rows print them
    // above each payment type. That is why heading_done gets 4 there and 6 in the summary.
    if (!ask.detail) payment_columns(pg, true, 4);
    pg.heading_done(ask.detail ? 4 : 6);
}

AnalysisRun sl_payments_by_payment_type(frame::Ctx c, Date m_date1, Date m_date2, const std::string& caccno,
                                        int m_option1) {
    const PaymentsAsk ask{.from = m_date1, .to = m_date2, .accno = caccno, .detail = m_option1 == 2};
    GroupPrinter p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_payments_by_payment_type_header(pg, ask); };
    // Shared by the payment type rows, kind D, and the closing totals, kind T, so that their
    // columns cannot drift apart. The totals hold payments, refunds and dishonored amounts, in
    // that order.
    const auto amounts = [&](const char* kind, const AnalysisGroup& g) {
        pg.line(kind, 35, Value(g.totals[0]), wide_money, "C");
        pg.line(kind, 53, Value(g.totals[1]), wide_money, "D");
        pg.line(kind, 71, Value(g.totals[2]), wide_money, "E");
        pg.line(kind, 89, Value(Decimal(g.count)), "9,999,999", "F");
    };
    p.row = [&](const AnalysisGroup& g) {
        // group() has already called check(0). This larger check comes before the captions, which
        // the detailed report prints directly above the group row and which should stay with it.
        pg.check(2);
        if (ask.detail) {
            payment_columns(pg, true);
            pg.advance(1, std::nullopt);
        }
        pg.line("D", 0, Value(g.code), "", "A");
        pg.line("D", 8, Value(g.name), "", "B");
        amounts("D", g);
    };
    p.list_heading = [&] {
        for (auto [col, t, s] : {std::tuple{0, "Date", "A"}, {9, "OurRef", "B"}, {17, "Type", "C"}, {22, "A/c.", "D"},
                                 {30, "Customer", "E"}})
            pg.line("T", col, Value(t), "", s);
        pg.line("T", 70, Value("             Value"), "R", "F");
    };
    p.line_row = [&](const AnalysisLine& l) {
        pg.line("D", 0, Value(pg.date_text(l.tdate)), "", "A");
        pg.line("D", 9, Value(l.ref), "", "B");
        pg.line("D", 17, Value(data::tran_short(l.type)), "", "C");
        // An unknown account leaves the code column empty and puts the message in the name column.
        // A known name is cut to 40 characters and ends at 69, just before the value.
        if (l.found) {
            pg.line("D", 22, Value(trimmed(l.accno)), "", "D");
            pg.line("D", 30, Value(text::left(l.name, 40)), "", "E");
        } else {
            pg.line("D", 30, Value("Not found?"), "", "E");
        }
        pg.line("D", 70, Value(l.value), wide_money, "F");
    };
    return print_run<AnalysisTotals>(
        c, "Sales - Payments by Payment Type", pg, [&](const frame::Book& b) { return payments_by_type(b, ask, p); },
        [&](const AnalysisTotals& t) {
            pg.check(2);
            // The detailed report repeats the captions above the totals. The summary has them in
            // the page heading, so it draws a rule instead.
            if (ask.detail) {
                payment_columns(pg, false);
            } else {
                for (auto [col, s] : {std::pair{35, "C"}, {53, "D"}, {71, "E"}})
                    pg.line("T", col, Value("       -----------"), "R", s);
                pg.line("T", 89, Value("    -----"), "R", "F");
            }
            pg.advance(1, std::nullopt);
            pg.line("T", 20, Value("Totals:"), "", "B");
            // The totals are put into a group so that amounts() can print them. Its code and name
            // stay empty, and amounts() does not read them.
            AnalysisGroup g;
            g.totals = t.totals;
            g.count = t.count;
            amounts("T", g);
            pg.advance(2, std::nullopt);
            pg.end_text("Payments by Payment Type", 98);
        });
}

// ---- Rankings.

namespace {

// Gives the two heading lines that say which customers are in a ranking. Option 3 depends on the
// report: the profit ranking shows three years, so this year and the last two cover it in full,
// while the sales ranking shows four and its oldest column stays incomplete. Any number outside 1
// to 3 gets the widest wording.
std::array<std::string, 2> selection_text(bool profit, int option) {
    switch (option) {
        case 1:
            return {"Only customers who,ve had sales this year are included. So sales and the totals",
                    "for previous years will be incomplete."};
        case 2:
            return {"Only customers who,ve had sales this year or in the last financial year, are",
                    profit ? "included. So sales and the totals for the second year will be incomplete."
                           : "included. So sales and the totals for previous years will be incomplete."};
        case 3:
            if (profit)
                return {"All customers with sales this year or in the last two financial years are",
                        "are included in this report."};
            return {"Customers who,ve had sales this year or in the last two financial years, are",
                    "included. So sales and the totals for third year will be incomplete."};
        default:
            return {"All customers with sales this year or in the last three financial years are",
                    "are included in this report."};
    }
}

void rank_top(frame::LedgerReportPage& pg, const RankAsk& ask) {
    // The page text goes to the last figure column of the sheet. Four years of sales take C to F;
    // three years of sales and profit take C to H.
    heading_top(pg, 31, ask.profit ? "CUSTOMERS BY PROFIT" : "CUSTOMERS BY SALES", 55, 73, 3,
                {"A", "C", ask.profit ? "F" : "E", ask.profit ? "H" : "F"});
    const auto sel = selection_text(ask.profit, ask.option);
    pg.line_at("H", 2, 0, Value(sel[0]));
    pg.line_at("H", 3, 0, Value(sel[1]));
}

// Runs the steps of print_run by hand with the engine ahead of the heading, because the profit
// heading prints year ends that come with the ranking.
frame::Result<Ranking> print_ranking(frame::Ctx c, const RankAsk& ask) {
    frame::LedgerReportPage pg(c);
    const std::string name = ask.profit ? "Customers by Profit" : "Customers by Sales";
    Ranking shown;
    pg.heading = [&] {
        if (ask.profit) sl_customers_by_profit_header(pg, ask, shown);
        else sl_customers_by_sales_header(pg, ask);
    };
    // A step is as wide as the picture. Sales years stand at 36, 47, 58 and 69, and the profit
    // report's figures at 26, 35 and so on. The name is cut to 27 or 17 characters to end just
    // before the first figure.
    const int first = ask.profit ? 26 : 36, step = ask.profit ? 9 : 11;
    const char* picture = ask.profit ? "9,999,999" : "999,999,999";
    frame::LedgerReportRun run(c, "Sales - " + name);
    const frame::Book book = c;
    frame::Result<Ranking> r = customers_ranked(book, ask);
    // A refusal leaves here before any heading or row is printed.
    if (!r) return r;
    // Must come before pg.heading(), since the callback reads shown by reference. The year ends
    // are all the profit heading needs from the ranking, so the rows are not copied.
    shown.year_ends = r->year_ends;
    pg.heading();
    for (const RankRow& row : r->rows) {
        pg.check(0);
        pg.line("D", 0, Value(trimmed(row.accno)));
        pg.line("D", 9, Value(text::left(row.name, ask.profit ? 17 : 27)));
        // The pictures have no decimals, so each figure is rounded to a whole number first:
        // 1234.56 prints as 1,235.
        for (size_t k = 0; k < row.figures.size(); ++k)
            pg.line("D", first + step * static_cast<int>(k), Value(row.figures[k].round(0)), picture);
        pg.advance(1, std::nullopt);
    }
    pg.check(2);
    // The code and the name take the first two sheet columns, so total k goes to letter k + 2, and
    // k = 0 is C.
    for (size_t k = 0; k < r->totals.size(); ++k)
        pg.line("T", first + step * static_cast<int>(k), Value(ask.profit ? "  -------" : "   --------"), "R",
                frame::sheet_letter(static_cast<int>(k) + 2));
    pg.advance(1, std::nullopt);
    pg.line("T", 9, Value("Year totals:"), "", "B");
    // The totals are rounded from the engine's figures and not added up from the rounded rows
    // above.
    for (size_t k = 0; k < r->totals.size(); ++k)
        pg.line("T", first + step * static_cast<int>(k), Value(r->totals[k].round(0)), picture,
                frame::sheet_letter(static_cast<int>(k) + 2));
    pg.advance(2, std::nullopt);
    pg.end_text(name, 0);
    run.finish();
    return r;
}

}  // namespace

void sl_customers_by_sales_header(frame::LedgerReportPage& pg, const RankAsk& ask) {
    rank_top(pg, ask);
    pg.line_at("H", 5, 0, Value("A/c"));
    pg.line_at("H", 5, 9, Value("Customer"));
    pg.line_at("H", 5, 36, Value("   FYE " + std::to_string(ask.year)), "R");
    // For the year 2024 the captions read FYE 2024, 2023, 2022 and 2021, at 36, 47, 58 and 69.
    // Each is padded to 11 characters, the width of the figures below.
    for (int k = 1; k <= 3; ++k)
        pg.line_at("H", 5, 36 + 11 * k, Value(std::string(7, ' ') + std::to_string(ask.year - k)), "R");
    pg.heading_done(6);
}

void sl_customers_by_profit_header(frame::LedgerReportPage& pg, const RankAsk& ask, const Ranking& r) {
    rank_top(pg, ask);
    // Each year takes two figure columns of 9, so the years start at 26, 44 and 62, with the sales
    // first and the profit 9 columns on. The ranking passed in must already hold its three year
    // ends.
    for (int k = 0; k < 3; ++k) {
        const int col = 26 + 18 * k;
        pg.line_at("H", 5, col, Value("<- FYE " + pg.date_text(r.year_ends[static_cast<size_t>(k)]) + " ->"), "R",
                   frame::sheet_letter(2 + 2 * k));
        pg.line_at("H", 6, col, Value("    Sales"), "R");
        pg.line_at("H", 6, col + 9, Value("   Profit"), "R");
    }
    pg.line_at("H", 6, 0, Value("A/c"));
    pg.line_at("H", 6, 9, Value("Customer"));
    pg.heading_done(7);
}

frame::Result<Ranking> sl_customers_by_sales(frame::Ctx c, int nyear, int m_option1) {
    return print_ranking(c, {.year = nyear, .option = m_option1, .profit = false});
}
frame::Result<Ranking> sl_customers_by_profit(frame::Ctx c, int nyear, int m_option1) {
    return print_ranking(c, {.year = nyear, .option = m_option1, .profit = true});
}

// ---- Sales persons and departments.

namespace {

// One layout for both reports; ask.by_dept changes the wording and leaves the columns alone.
void group_sales_header(frame::LedgerReportPage& pg, const GroupSalesAsk& ask) {
    const bool dept = ask.by_dept;
    heading_top(pg, 25, dept ? "SALES ANALYSIS BY DEPARTMENT" : "SALES ANALYSIS BY SALES PERSON", 58, 73, 3);
    std::string sel = ask.detail ? (dept ? "Details of sales by deparment for all sales between "
                                         : "Details of sales by sales person for all sales between ")
                                 : (dept ? "Summary of sales by department for sales between "
                                         : "Summary of sales by sales person for sales between ");
    pg.line_at("H", 2, 0, Value(sel + range_text(pg, ask.from, ask.to)));
    pg.line_at("H", 4, 0, Value("Code"));
    pg.line_at("H", 4, 8, Value(dept ? "Department" : "Name"));
    // The captions are padded to 14, 14 and 7 characters, like the two amounts and the count in
    // the group rows, so they end at 51, 65 and 72.
    pg.line_at("H", 4, 38, Value("         Sales"), "R");
    pg.line_at("H", 4, 52, Value("        Profit"), "R");
    pg.line_at("H", 4, 66, Value("   Invs"), "R");
    pg.heading_done(6);
}

AnalysisRun group_sales(frame::Ctx c, const GroupSalesAsk& ask) {
    GroupPrinter p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] {
        if (ask.by_dept) sl_sales_by_dept_header(pg, ask);
        else sl_sales_by_rep_header(pg, ask);
    };
    p.row = [&](const AnalysisGroup& g) {
        pg.line("D", 0, Value(g.code));
        pg.line("D", 8, Value(g.name));
        pg.line("D", 38, Value(g.totals[0]), money);
        pg.line("D", 52, Value(g.totals[1]), money);
        pg.line("D", 66, Value(Decimal(g.count)), "999,999");
    };
    // The list has its own grid: value at 52 and profit at 66, where the group row has the profit
    // and the invoice count. So it needs its own captions under each group.
    p.list_heading = [&] {
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "OurRef"}, {17, "Type"}, {22, "A/c."}, {30, "Customer"}})
            pg.line("T", col, Value(t));
        pg.line("T", 52, Value("         Value"), "R");
        pg.line("T", 66, Value("        Profit"), "R");
    };
    p.line_row = [&](const AnalysisLine& l) {
        pg.line("D", 0, Value(pg.date_text(l.tdate)));
        pg.line("D", 9, Value(l.ref));
        // The same cases as tp_letter in three letters: anything but 1 or 2 is shown as a credit.
        pg.line("D", 17, Value(l.type == 1 ? "Inv" : l.type == 2 ? "Deb" : "Crd"));
        if (l.found) {
            pg.line("D", 22, Value(trimmed(l.accno)));
            pg.line("D", 30, Value(text::left(l.name, 22)));
        } else {
            pg.line("D", 30, Value("Not found?"));
        }
        pg.line("D", 52, Value(l.value), money);
        pg.line("D", 66, Value(l.profit), money);
    };
    // This is the text of the closing line. The run's title is passed separately below and is
    // worded differently, so a change to one does not reach the other.
    const std::string name = ask.by_dept ? "Sales Analyis by Department" : "Sales Analyis by Sales Person";
    return print_run<AnalysisTotals>(
        c, ask.by_dept ? "Sales - Sales By Department" : "Sales - Sales By Sales Person", pg,
        [&](const frame::Book& b) { return sales_by_group(b, ask, p); },
        [&](const AnalysisTotals& t) {
            pg.check(2);
            pg.line("T", 38, Value("   -----------"), "R");
            pg.line("T", 52, Value("   -----------"), "R");
            pg.line("T", 66, Value("   ----"), "R");
            pg.advance(1, std::nullopt);
            pg.line("T", 20, Value("Total sales:"));
            pg.line("T", 38, Value(t.totals[0]), money);
            pg.line("T", 52, Value(t.totals[1]), money);
            pg.line("T", 66, Value(Decimal(t.count)), "999,999");
            pg.advance(2, std::nullopt);
            pg.end_text(name, 0);
        });
}

}  // namespace

void sl_sales_by_rep_header(frame::LedgerReportPage& pg, const GroupSalesAsk& ask) { group_sales_header(pg, ask); }
void sl_sales_by_dept_header(frame::LedgerReportPage& pg, const GroupSalesAsk& ask) { group_sales_header(pg, ask); }

AnalysisRun sl_sales_by_rep(frame::Ctx c, Date m_date1, Date m_date2, int m_option1) {
    return group_sales(c, {.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .by_dept = false});
}
AnalysisRun sl_sales_by_dept(frame::Ctx c, Date m_date1, Date m_date2, int m_option1) {
    return group_sales(c, {.from = m_date1, .to = m_date2, .detail = m_option1 == 2, .by_dept = true});
}

// ---- Countries.

std::string home_country_iso2(const frame::CompanyContext& co) {
    // Looks the company's three-letter country code up in the regions table and returns the
    // two-letter code of the first row that matches. The setting is trimmed first because the
    // comparison is exact. A code that is not in the table gives an empty string, which callers
    // must allow for.
    const std::string iso3 = text::trim(co.app_iso3166_3);
    for (const company::defaults::Region& r : company::defaults::regions())
        if (r.iso3 == iso3) return std::string(r.iso2);
    return {};
}

namespace {

void country_top(frame::LedgerReportPage& pg, const char* title, int date_col, Date m_date1, Date m_date2) {
    heading_top(pg, 30, title, date_col, 87, 3);
    pg.line_at("H", 2, 0, Value("For the period: " + range_text(pg, m_date1, m_date2, " to ")));
}

// Fills the ask of the three country reports, which differ here in report alone. The engine gets
// the home country in both forms, taken from the same company setting. Any non-zero m_check1
// includes the home country.
CountryAsk country_ask(frame::Ctx c, Date m_date1, Date m_date2, int m_check1, CountryReport report) {
    const frame::CompanyContext& co = c.app.company();
    return {.from = m_date1, .to = m_date2, .report = report, .include_home = m_check1 != 0,
            .home3 = co.app_iso3166_3, .home2 = home_country_iso2(co)};
}

}  // namespace

void sl_sales_by_area_summary_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2) {
    country_top(pg, "SALES ANALYSIS SUMMARY BY COUNTRY/AREA", 72, m_date1, m_date2);
    pg.line_at("H", 4, 0, Value("Code"));
    pg.line_at("H", 4, 10, Value("Country/State/Area"));
    pg.line_at("H", 4, 40, Value("                 Sales"), "R");
    pg.heading_done(5);
}

void sl_sales_by_area_sanal_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2) {
    country_top(pg, "SALES ANALYSIS BY COUNTRY/AREA", 65, m_date1, m_date2);
    pg.line_at("H", 4, 0, Value("Country"));
    pg.line_at("H", 4, 10, Value("Name"));
    pg.heading_done(6);
}

void sl_sales_by_area_account_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2) {
    country_top(pg, "SALES ANALYSIS BY COUNTRY/AREA", 65, m_date1, m_date2);
    const frame::CompanyContext& co = pg.session().company();
    pg.line_at("H", 4, 0, Value("Tax Reference"));
    pg.line_at("H", 4, 21, Value("A/c"));
    pg.line_at("H", 4, 31, Value("Customer"));
    pg.line_at("H", 4, 67, Value("         Sales"), "R");
    if (co.app_istax) pg.line_at("H", 4, 81, Value(std::string(10, ' ') + co.app_tax_short), "R");
    pg.heading_done(6);
}

AnalysisRun sl_sales_by_area_summary(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const CountryAsk ask = country_ask(c, m_date1, m_date2, m_check1, CountryReport::summary);
    struct Printer : AnalysisSink {
        explicit Printer(frame::Ctx c) : pg(c) {}
        frame::LedgerReportPage pg;
        // Tells whether a group has been printed. It keeps the first group from moving down a row,
        // and the closing rows from printing a total for an empty report.
        bool any = false;
        void group(const AnalysisGroup& g) override {
            if (any) {
                // A group leaves the page on its own row, so the next group has to move down
                // before it prints. The closing rows do the same before their rule. An advance
                // added after the row would double the spacing.
                pg.advance(1, std::nullopt);
                pg.check(3);
            }
            any = true;
            pg.check(0);
            // The catch-all group is shown by its name, with the code column left blank.
            pg.line("D", 0, Value(g.catch_all ? std::string() : g.code));
            pg.line("D", 10, Value(g.name));
            pg.line("D", 40, Value(g.totals[0]), widest_money);
            pg.line("D", 64, Value(g.extra));
        }
    } p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_sales_by_area_summary_header(pg, m_date1, m_date2); };
    return print_run<AnalysisTotals>(
        c, "Sales - Sales Analysis By Country Summary", pg,
        [&](const frame::Book& b) { return sales_by_country(b, ask, p); },
        [&](const AnalysisTotals& t) {
            // With no groups there is no rule and no total, just the closing line two rows down.
            if (p.any) {
                pg.advance(1, std::nullopt);
                pg.check(2);
                pg.line("T", 40, Value("            ----------"), "R");
                pg.advance(1, std::nullopt);
                pg.line("T", 10, Value("Total:"));
                pg.line("T", 40, Value(t.totals[0]), widest_money);
            }
            pg.advance(2, std::nullopt);
            pg.end_text("Sales Analyis Summary by Country/Area", 95);
        });
}

AnalysisRun sl_sales_by_area_sanal(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const CountryAsk ask = country_ask(c, m_date1, m_date2, m_check1, CountryReport::sales_codes);
    struct Printer : AnalysisSink {
        explicit Printer(frame::Ctx c) : pg(c) {}
        frame::LedgerReportPage pg;
        void group(const AnalysisGroup& g) override {
            // Called before the country's row so that the start of the block can stay together:
            // the country, a blank row, the captions and the first sales code make four rows.
            pg.check(6);
            pg.line("D", 0, Value(g.code));
            pg.line("D", 10, Value(g.name));
            pg.advance(2, std::nullopt);
            pg.line("D", 5, Value("S/A Code"));
            pg.line("D", 15, Value("Description"));
            pg.line("D", 45, Value("                 Sales"), "R");
            pg.advance(1, std::nullopt);
        }
        void lines(std::span<const AnalysisLine> page) override {
            for (const AnalysisLine& l : page) {
                // A line is a sales code here and not a transaction: ref holds the S/A code, desc
                // its description and value the sales.
                pg.line("D", 5, Value(l.ref));
                pg.line("D", 15, Value(l.desc));
                pg.line("D", 45, Value(l.value), widest_money);
                // The second argument is left at its default, where most rows pass std::nullopt.
                // This loop makes no check() call of its own, so look at both together when
                // changing it.
                pg.advance(1);
            }
        }
        void group_end(const AnalysisGroup& g) override {
            total(g.totals[0]);
            pg.advance(1, std::nullopt);
        }
        // Used at the end of a country and again for the grand total, so both look alike.
        // group_end() adds one more row to set the countries apart.
        void total(const Decimal& v) {
            pg.check(4);
            pg.line("D", 45, Value("        --------------"), "R");
            pg.advance(1, std::nullopt);
            pg.line("D", 45, Value(v), widest_money);
            pg.advance(1, std::nullopt);
        }
    } p(c);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_sales_by_area_sanal_header(pg, m_date1, m_date2); };
    return print_run<AnalysisTotals>(
        c, "Sales - Sales By Country By Sales Type", pg,
        [&](const frame::Book& b) { return sales_by_country(b, ask, p); },
        [&](const AnalysisTotals& t) {
            p.total(t.totals[0]);
            pg.advance(1, std::nullopt);
            pg.end_text("Sales Analyis by Country/Area", 95);
        });
}

AnalysisRun sl_sales_by_area_account(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const CountryAsk ask = country_ask(c, m_date1, m_date2, m_check1, CountryReport::accounts);
    const frame::CompanyContext& co = c.app.company();
    const bool tax = co.app_istax;
    struct Printer : AnalysisSink {
        // A local struct cannot use the variables of the function around it, so the context and
        // the tax flag are handed in here.
        Printer(frame::Ctx c, bool tax) : pg(c), tax(tax) {}
        frame::LedgerReportPage pg;
        bool tax;
        std::string last_name;
        bool any = false;
        // The heading tests the same app_istax setting before it prints the tax caption, so the
        // caption and the amounts appear or stay away together. The sales fill 67 to 80 and the
        // tax follows at 81.
        void amounts(const char* kind, const Decimal& sales, const Decimal& t) {
            pg.line(kind, 67, Value(sales), money);
            if (tax) pg.line(kind, 81, Value(t), "99,999,999.99");
        }
        void group(const AnalysisGroup& g) override {
            if (any) pg.check(3);
            any = true;
            pg.check(3);
            std::string head = "Country/Area: " + g.code + "     " + text::trim(g.name);
            // The registration is added to the country's line when extra holds more than spaces.
            if (!text::trim(g.extra).empty())
                head += "     " + pg.session().company().app_tax_short + " Reg. " + text::trim(g.extra);
            // rtrim takes off the spaces that are left at the end when the country has no name.
            pg.line("D", 0, Value(text::rtrim(head)));
            pg.advance(2, std::nullopt);
        }
        void lines(std::span<const AnalysisLine> page) override {
            for (const AnalysisLine& l : page) {
                pg.check(0);
                // The shared line members have a meaning of their own in this report: desc is the
                // customer's tax reference and profit the tax amount. In the same way totals[1] of
                // a group is its tax.
                pg.line("D", 0, Value(l.desc));
                pg.line("D", 21, Value(text::trim(l.accno)));
                pg.line("D", 31, Value(text::left(l.name, 36)));
                amounts("D", l.value, l.profit);
                pg.advance(1, std::nullopt);
            }
        }
        void group_end(const AnalysisGroup& g) override {
            pg.line("D", 31, Value("Totals for " + text::trim(g.name)));
            amounts("D", g.totals[0], g.totals[1]);
            pg.advance(2, std::nullopt);
        }
    } p(c, tax);
    frame::LedgerReportPage& pg = p.pg;
    pg.heading = [&] { sl_sales_by_area_account_header(pg, m_date1, m_date2); };
    return print_run<AnalysisTotals>(
        c, "Sales - Sales By Country By Customer", pg, [&](const frame::Book& b) { return sales_by_country(b, ask, p); },
        [&](const AnalysisTotals& t) {
            if (p.any) {
                pg.check(6);
                pg.line("T", 67, Value("   -----------"), "R");
                if (tax) pg.line("T", 81, Value("  -----------"), "R");
                pg.advance(1, std::nullopt);
                pg.line("T", 31, Value("Totals:"));
                p.amounts("T", t.totals[0], t.totals[1]);
            }
            pg.advance(2, std::nullopt);
            pg.end_text("Sales Analyis by Country/Area", 95);
        });
}

// ---- Transaction allocation.

namespace {
// Where the two ledgers' allocation reports put their columns.
struct AllocLayout {
    // More than a label: it is passed to the engine and the lookup, and is compared with "pl" to
    // choose the ledger code and the message for a missing account.
    const char* ledger;   // "sl" / "pl"
    const char* letter;   // of the "not found?" line
    const char* account;  // the heading's account caption
    // Amounts are 18 characters wide, so ostdg is value plus 18 and allocated is alloc_value plus
    // 18. The allocation columns stand 4 to the right of the transaction's: for sales 25 becomes
    // 29 and 45 becomes 49.
    int desc, value, ostdg;            // the transaction line's columns after the reference
    int alloc_desc, alloc_value, allocated;  // the allocation line's
};
constexpr AllocLayout sales_alloc{"sl", "S", "Customer A/c: ", 25, 45, 63, 29, 49, 67};
// The six columns stand 5 further right than for sales. The reference, which starts at 15 in both,
// gets 15 columns instead of 10.
constexpr AllocLayout purchase_alloc{"pl", "P", "Supplier A/c: ", 30, 50, 68, 34, 54, 72};

std::string ledger_code(const frame::LedgerReportPage& pg, const AllocLayout& l) {
    const auto& co = pg.session().company();
    // Wrapped in std::string to compare the text, since == on two char pointers compares
    // addresses. A ledger other than "pl" gets the sales code.
    return std::string(l.ledger) == "pl" ? co.app_pl_code : co.app_sl_code;
}

void allocation_header(frame::LedgerReportPage& pg, const AllocLayout& l, const AllocCustomer& cu, Date ddate1,
                       Date ddate2) {
    heading_top(pg, 33, ledger_code(pg, l) + " - TRANSACTION ALLOCATION", 70, 87, 4);
    pg.line_at("H", 2, 0,
               Value(l.account + text::pad_right(cu.accno, 8) + "  Name: " + trimmed(cu.name) + "    Transactions from " +
                     range_text(pg, ddate1, ddate2, " to ")));
    pg.line_at("H", 4, 0, Value("Date"));
    pg.line_at("H", 4, 10, Value("Type"));
    pg.line_at("H", 4, 15, Value("Ref."));
    pg.line_at("H", 4, l.desc, Value("Description"));
    pg.line_at("H", 4, l.value, Value("             Value"), "R");
    pg.line_at("H", 4, l.ostdg, Value("       Outstanding"), "R");
    pg.heading_done(5);
}

frame::Result<int64_t> allocation_report(frame::Ctx c, const AllocLayout& lay, const std::string& cacode, Date ddate1,
                                         Date ddate2) {
    const frame::Book book = c;
    // The account is looked up before a page or a run exists. An unknown one brings up a message
    // box, and the caller gets a refusal with the same text.
    const std::optional<AllocCustomer> cu = allocation_customer(book, cacode, lay.ledger);
    if (!cu) {
        const char* missing = std::string(lay.ledger) == "pl" ? allocation_supplier_missing : allocation_customer_missing;
        c.app.message_box(missing, "Lookup failed", forms::Icon::Stop);
        return frame::Result<int64_t>::refused(missing);
    }
    struct Printer : AllocationSink {
        Printer(frame::Ctx c, const AllocLayout& l) : pg(c), lay(l) {}
        frame::LedgerReportPage pg;
        // Refers to sales_alloc or purchase_alloc, constants that outlive any run.
        const AllocLayout& lay;
        void transaction(const AllocTran& t) override {
            // Called once before the whole block: the transaction's row, a blank row, the captions
            // and the first allocation take four rows and should stay together.
            pg.check(5);
            pg.line("D", 0, Value(pg.date_text(t.tdate)));
            pg.line("D", 10, Value(data::tran_short(t.type)));
            pg.line("D", 15, Value(t.ref));
            pg.line("D", lay.desc, Value(t.desc));
            pg.line("D", lay.value, Value(t.value), wide_money);
            pg.line("D", lay.ostdg, Value(t.ostdg), wide_money);
            pg.advance(2, std::nullopt);
            // These captions have kind H but are printed in the body, at the current row, again
            // for each transaction. They start 4 columns in, like the allocations below them.
            pg.line("H", 4, Value("Date"));
            pg.line("H", 14, Value("Type"));
            pg.line("H", 19, Value("Ref."));
            pg.line("H", lay.alloc_desc, Value("Description"));
            pg.line("H", lay.alloc_value, Value("             Value"), "R");
            pg.line("H", lay.allocated, Value("         Allocated"), "R");
            pg.advance(1, std::nullopt);
        }
        void line(const AllocLine& l) override {
            pg.check(0);
            // When the other transaction is not there, the row holds a message made from the
            // ledger's letter and the code kept in the allocation. For sales and code 1234 it
            // names reference S1234.
            if (l.other) {
                pg.line("D", 4, Value(pg.date_text(l.other->tdate)));
                pg.line("D", 14, Value(data::tran_short(l.other->type)));
                pg.line("D", 19, Value(l.other->ref));
                pg.line("D", lay.alloc_desc, Value(l.other->desc));
                pg.line("D", lay.alloc_value, Value(l.other->value), wide_money);
                pg.line("D", lay.allocated, Value(l.allocated), wide_money);
            } else {
                pg.line("D", 4, Value(std::string("Transaction reference ") + lay.letter + l.other_code + " not found?"));
            }
            pg.advance(1, std::nullopt);
        }
        void transaction_end() override { pg.advance(2, std::nullopt); }
    } p(c, lay);
    p.pg.heading = [&] { allocation_header(p.pg, lay, *cu, ddate1, ddate2); };
    const std::string code = ledger_code(p.pg, lay);
    return print_run<int64_t>(
        c, code + " - " + text::trim(cu->accno) + " Transaction Allocation", p.pg,
        [&](const frame::Book& b) { return transaction_allocation(b, cacode, ddate1, ddate2, p, lay.ledger); },
        [&](const int64_t&) {
            p.pg.advance(2, std::nullopt);
            p.pg.end_text(code + " - Transaction Allocation", 95);
        });
}
}  // namespace

void sl_transaction_allocation_header(frame::LedgerReportPage& pg, const AllocCustomer& cu, Date ddate1, Date ddate2) {
    allocation_header(pg, sales_alloc, cu, ddate1, ddate2);
}
frame::Result<int64_t> sl_transaction_allocation(frame::Ctx c, const std::string& cacode, Date ddate1, Date ddate2) {
    return allocation_report(c, sales_alloc, cacode, ddate1, ddate2);
}
// The purchase ledger uses the same code with the other layout, and its supplier travels in an
// AllocCustomer.
void pl_transaction_allocation_header(frame::LedgerReportPage& pg, const AllocCustomer& su, Date ddate1, Date ddate2) {
    allocation_header(pg, purchase_alloc, su, ddate1, ddate2);
}
frame::Result<int64_t> pl_transaction_allocation(frame::Ctx c, const std::string& cacode, Date ddate1, Date ddate2) {
    return allocation_report(c, purchase_alloc, cacode, ddate1, ddate2);
}

// ---- Customer activity.

namespace {
std::string whole_text(const frame::LedgerReportPage& pg, const Decimal& n) {
    // The picture has a fixed width, so the result is trimmed before it goes into a sentence: 5000
    // becomes 5,000 without leading spaces.
    return text::trim(frame::report_format(pg.session(), Value(n), "999,999,999,999,999"));
}
// Indexed by month() - 1, so January is entry 0.
constexpr const char* month_abbr[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

void sl_customer_activity_analysis_header(frame::LedgerReportPage& pg, const ActivityAsk& ask) {
    const std::string code = pg.session().company().app_sl_code;
    heading_top(pg, 33, code + " - CUSTOMER ACTIVITY", 70, 84, 4);
    pg.line_at("H", 2, 0, Value(activity_kind_text(ask.kind)));
    pg.line_at("H", 2, 25, Value("Date from " + range_text(pg, ask.from, ask.to, " to ")));
    pg.line_at("H", 2, 57, Value("Amount from " + whole_text(pg, ask.min) + " to " + whole_text(pg, ask.max)));
    pg.line_at("H", 4, 0, Value("A/c"));
    pg.line_at("H", 4, 10, Value("Customer"));
    pg.line_at("H", 4, 60, Value("           Total Value"), "R");
    pg.heading_done(5);
}

frame::Result<int64_t> sl_customer_activity_analysis(frame::Ctx c, Date ddate1, Date ddate2, const Decimal& nminval,
                                                     const Decimal& nmaxval, int noption) {
    // Filled by position, so the order here must follow the members of ActivityAsk: the two dates,
    // the two amounts, the kind.
    const ActivityAsk ask{ddate1, ddate2, nminval, nmaxval, noption};
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { sl_customer_activity_analysis_header(pg, ask); };
    const std::string name = c.app.company().app_sl_code + " - Customer Activity Analysis";
    return print_run<int64_t>(
        c, name, pg,
        [&](const frame::Book& b) {
            // This engine takes a function for its rows instead of a sink. print_run needs no
            // change for that, since it sees just a function from a Book to a Result.
            return customer_activity(b, ask, [&](const ActivityRow& r) {
                pg.check(0);
                pg.line("D", 0, Value(r.accno));
                pg.line("D", 10, Value(r.name));
                pg.line("D", 60, Value(r.total), widest_money);
                pg.advance(1, std::nullopt);
            });
        },
        [&](const int64_t&) {
            pg.advance(2, std::nullopt);
            pg.end_text(name, 92);
        });
}

// ---- Payment to terms.

void sl_payment_to_terms_analysis_header(frame::LedgerReportPage& pg, const TermsColumns& cols, int noption) {
    const std::string code = pg.session().company().app_sl_code;
    heading_top(pg, 31, code + " - PAYMENT TO TERMS ANALYSIS", 70, 87, 4, {"", "", "M", "N"});
    pg.line_at("H", 2, 54, Value("Negative figures are days paid before due"));
    // Rows in order: the years over the months, then the captions and the column heads.
    for (int k = 2; k <= 12 && noption != 3; ++k) {
        // A year is printed where it differs from the column before. With bounds in November 2023,
        // December 2023 and January 2024, k = 3 prints 2024 at column 56. The loop starts at 2
        // because the first column has nothing to compare with, and it is skipped for option 3,
        // whose captions are years themselves.
        const Date b = cols.bounds[static_cast<size_t>(k - 1)];
        if (b.year() != cols.bounds[static_cast<size_t>(k - 2)].year())
            pg.line_at("H", 4, 48 + 4 * (k - 1), Value(Decimal(b.year())), "9999", frame::sheet_letter(k + 1));
    }
    pg.line_at("H", 5, 0, Value("A/c"));
    pg.line_at("H", 5, 10, Value("Customer"));
    if (noption == 2) pg.line_at("H", 5, 33, Value("Quarter End ->"));
    if (noption == 3) pg.line_at("H", 5, 40, Value("Years ->"));
    for (int k = 1; k <= 12; ++k) {
        const Date b = cols.bounds[static_cast<size_t>(k - 1)];
        // Captions and figures share a right edge. In the first column a two-digit year at 49, a
        // month name at 48 and the four-character days at 47 all end at 50, and each further
        // column is 4 to the right.
        if (noption == 3) {
            // 2005 leaves 5, which is padded to 05.
            const std::string yy = std::to_string(b.year() % 100);
            pg.line_at("H", 5, 49 + 4 * (k - 1), Value(yy.size() < 2 ? "0" + yy : yy), "R");
        } else {
            pg.line_at("H", 5, 48 + 4 * (k - 1), Value(std::string(month_abbr[b.month() - 1])), "R");
        }
    }
    pg.heading_done(6);
}

frame::Result<TermsTotals> sl_payment_to_terms_analysis(frame::Ctx c, Date ddate, int noption) {
    frame::LedgerReportPage pg(c);
    const TermsColumns cols = terms_columns(ddate, noption).value_or(TermsColumns{});
    pg.heading = [&] { sl_payment_to_terms_analysis_header(pg, cols, noption); };
    const std::string name = c.app.company().app_sl_code + " - Payment to Terms Analysis";
    // The months' sheet columns, after the code's and the name's.
    std::array<std::string, 12> month_sheet;
    for (size_t k = 0; k < 12; ++k) month_sheet[k] = frame::sheet_letter(static_cast<int>(k) + 2);
    // Built once and shared by the amounts of all rows.
    const frame::AmountPicture days("9999");
    return print_run<TermsTotals>(
        c, name, pg,
        [&](const frame::Book& b) {
            return payment_to_terms(b, ddate, noption, [&](const TermsRow& r) {
                {
                    // The inner braces end the life of the row object before advance() moves the
                    // page on. Without them it would still be alive at that point.
                    frame::ReportRow row = pg.row('D');
                    row.text(0, r.accno, "A");
                    row.text(10, text::left_view(r.name, 37), "B");
                    // A period without an average stays blank, so the reader can tell it from an
                    // average of 0 days.
                    for (size_t k = 0; k < 12; ++k)
                        if (r.average[k]) row.amount(47 + 4 * static_cast<int>(k), *r.average[k], days, month_sheet[k]);
                }
                pg.advance(1);
            });
        },
        [&](const TermsTotals& t) {
            pg.check(6);
            for (size_t k = 0; k < 12; ++k) pg.line("T", 48 + 4 * static_cast<int>(k), Value("---"), "R", month_sheet[k]);
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value("Average days overdue:"), "", "A");
            for (size_t k = 0; k < 12; ++k)
                pg.line("T", 47 + 4 * static_cast<int>(k), Value(t.average[k]), "9999", month_sheet[k]);
            pg.advance(2, std::nullopt);
            // Tells the reader which invoices the engine counts, so it has to be kept in step with
            // the selection in payment_to_terms.
            pg.line("T", 0, Value("Only invoices that have terms over zero days, no outstanding balance, and have not been in"));
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value("dispute, and have not been paid in advance, are included."));
            pg.advance(2, std::nullopt);
            pg.end_text(name, 95);
        });
}

// ---- Customers by business type.

void sl_customers_by_business_type_header(frame::LedgerReportPage& pg) {
    // Just the code and the type are named in the page heading. The customers' captions are
    // printed in the body by customer().
    heading_top(pg, 44, "CUSTOMERS BY BUSINESS TYPE", 86, 106, 3);
    pg.line_at("H", 2, 0, Value("Code"));
    pg.line_at("H", 2, 9, Value("Business type"));
    pg.heading_done(3);
}

frame::Result<int64_t> sl_customers_by_business_type(frame::Ctx c) {
    struct Printer : BusinessTypeSink {
        explicit Printer(frame::Ctx c) : pg(c) {}
        frame::LedgerReportPage pg;
        int year = 0;
        bool first = true;
        void type(const std::string& code, const std::string& desc) override {
            pg.line("D", 0, Value(code));
            pg.line("D", 9, Value(desc));
            pg.advance(1);
            // Makes the next customer print the captions again. A type without customers gets
            // none, as they are printed with the first customer and not here.
            first = true;
        }
        void customer(const BusinessTypeCustomer& row) override {
            if (first) {
                pg.advance(1, 3);
                pg.line("H", 0, Value("A/c."));
                pg.line("H", 9, Value("Customer"));
                pg.line("H", 59, Value("     T/o this year"), "R");
                // For the year 2024 the captions read T/o this year, T/o 2023 and T/o 2022, at 59,
                // 77 and 95. Each is padded to 18 characters, the width of wide_money.
                for (int k = 1; k <= 2; ++k)
                    pg.line("H", 59 + 18 * k, Value(std::string(10, ' ') + "T/o " + std::to_string(year - k)), "R");
                pg.advance(1, std::nullopt);
                first = false;
            }
            pg.line("D", 0, Value(trimmed(row.accno)));
            pg.line("D", 9, Value(text::left(row.name, 50)));
            for (size_t k = 0; k < 3; ++k) pg.line("D", 59 + 18 * static_cast<int>(k), Value(row.turnover[k]), wide_money);
            pg.advance(1);
        }
        void type_end(const std::array<Decimal, 3>& totals) override {
            // A type whose three totals add up to zero, such as one without customers, gets no
            // rule and no totals row.
            if ((totals[0] + totals[1] + totals[2]).is_zero()) return;
            pg.check(2);
            for (int k = 0; k < 3; ++k) pg.line("D", 59 + 18 * k, Value("    --------------"));
            pg.advance(1, std::nullopt);
            for (size_t k = 0; k < 3; ++k) pg.line("D", 59 + 18 * static_cast<int>(k), Value(totals[k]), wide_money);
            pg.advance(1, std::nullopt);
        }
    } p(c);
    // Must be set before the run, since the captions and the engine call both read it. atoi gives
    // 0 when the setting does not start with a number.
    p.year = std::atoi(text::trim(c.app.company().app_year).c_str());
    p.pg.heading = [&] { sl_customers_by_business_type_header(p.pg); };
    const std::string name = "Customers by Business Type";
    return print_run<int64_t>(
        c, name, p.pg, [&](const frame::Book& b) { return customers_by_business_type(b, p.year, p); },
        [&](const int64_t&) {
            p.pg.advance(2, std::nullopt);
            p.pg.end_text(name, 113);
        });
}

}  // namespace acc::sales
