/*
 * Lays out aged account balances as printed rows on a ledger report page. The entry routines turn
 * a window's choices into an AgedPrint or an AgedAsk, hang a heading routine on the page, and pass
 * a printer as the sink to the engine. The engine calls back with start, which prints the first
 * heading, and then with batches of accounts. Page position lives in the printer's pg, so rows,
 * page breaks and totals must come in print order. When the engine returns an error, the routines
 * leave before the closing lines and run.finish().
 */
#include "sales/windows/aged_print.h"

#include <algorithm>

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/reports/sl_aged_debtors.h"
#include "sales/sl_doc_output.h"

namespace acc::sales {

namespace {

constexpr const char* due_date_note = "Based on payment due date. None invoice transactions will appear in first column.";
constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Types of 0 or less never reach a table, and a ledger's own kind_name takes precedence over the
// sales names. Without one, a type past the end of the list takes the last name: with five names,
// type 9 shows the fifth.
std::string type_name(const AgedPrint& o, int type) {
    if (type <= 0) return "Unknown?";
    if (o.kind_name) return o.kind_name(type);
    const auto& names = sl_tran_names();
    return text::trim(names[static_cast<size_t>(std::min<int>(type, static_cast<int>(names.size())) - 1)]);
}

std::string upper(const std::string& t) { return text::upper(t); }

}  // namespace

// A month outside 1 to 12 gives an empty text, not a null pointer, so the result can go straight
// into a std::string.
const char* month_name(int month) { return month >= 1 && month <= 12 ? months[month - 1] : ""; }

AgedSummaryPrinter::AgedSummaryPrinter(frame::Ctx c, const AgedPrint& o)
    : pg(c), c_(c), o_(o), picture_(frame::aged_picture(o.wide, o.pence)) {}

// Narrow amounts stand 12 columns apart and wide ones 18, the widths the rule texts in totals()
// fill. k is not checked, so callers must keep it within 0 to 4.
int AgedSummaryPrinter::col(int k) const {
    static constexpr int narrow[] = {35, 47, 59, 71, 83}, wide[] = {29, 47, 65, 83, 101};
    return (o_.wide ? wide : narrow)[k];
}

// The start data must be stored before the heading is printed, because heading() reads the
// reference date and period ends from started.
void AgedSummaryPrinter::start(const AgedStart& s) {
    started = s;
    if (pg.heading) pg.heading();
}

// Also runs again at page breaks, so it builds everything from the options and started, and
// changes neither. The rows above the captions vary, which is why the row is counted and not
// fixed.
void AgedSummaryPrinter::heading() {
    const frame::CompanyContext& co = pg.session().company();
    const bool w = o_.wide;
    const std::string term = o_.purchase ? co.app_term_creditors : co.app_term_debtors;
    std::string title = "AGED " + upper(term) + " SUMMARY";
    if (o_.past) title += " as of " + pg.date_text(o_.as_at);
    pg.line_at("H", 0, 0, Value(co.app_company), "", "A");
    pg.line_at("H", 0, o_.past ? (w ? 35 : 30) : (w ? 40 : 35), Value(title), "", "B");
    pg.line_at("H", 0, w ? 90 : 67, Value(pg.today_text()), "", "F");
    pg.line_at("H", 0, w ? 112 : 88, Value(pg.page_text()), "", "G");

    // The selection lines, then a blank row before the captions (always in the debtors'
    // report now; elsewhere only after a selection line).
    int row = 2;
    // Methods 4 to 6 share the column captions of 1 to 3 and differ in the heading only by the due
    // date note: method 5 gives (5 - 1) % 3 + 1 = 2, the calendar months.
    const int base = (o_.method - 1) % 3 + 1;
    bool lines = false;
    if (!o_.purchase && o_.method >= 4) {
        pg.line_at("H", row++, 0, Value(due_date_note), "", "A");
        lines = true;
    }
    if (!o_.past && o_.dept != aged_all_departments) {
        pg.line_at("H", row++, 0, Value("For department: " + o_.dept), "", "A");
        lines = true;
    }
    // A current debtors' report with no selection line starts its captions on row 3; with a
    // department line they start on row 4. A past one without the note starts them on row 2.
    if (lines || (!o_.purchase && !o_.past)) ++row;

    const int width = frame::aged_width(w);
    // Amount k takes letter k + 2, because A and B belong to the account code and name; the total,
    // k = 4, therefore falls on G.
    const auto caption = [&](int r, int k, const std::string& t) {
        pg.line_at("H", r, col(k), Value(frame::amount_caption(t, width)), "R", frame::sheet_letter(k + 2));
    };
    pg.line_at("H", row, 0, Value("A/c"), "", "A");
    // Column 0 is "Current" and gets no upper word; the next three read "Over" above "30 days",
    // "60 days" and "90 days".
    if (base == 1)
        for (int k = 1; k <= 3; ++k) caption(row, k, "Over");
    if (base == 3)
        for (int k = 1; k <= 2; ++k) caption(row, k, "Prd End");
    ++row;
    pg.line_at("H", row, 0, Value("Code"), "", "A");
    pg.line_at("H", row, 8, Value(o_.purchase ? "Supplier" : "Customer"), "", "B");
    std::array<std::string, 4> names;
    if (base == 2) {
        for (int back = 0; back < 3; ++back) {
            // Counting in whole months carries the step back over a year end: for January 2024 and
            // back = 1, 2024 * 12 + 1 - 1 - 1 = 24287, whose remainder by 12 is 11, so month 12,
            // December.
            const int m = started.reference.year() * 12 + started.reference.month() - 1 - back;
            names[static_cast<size_t>(back)] = month_name(m % 12 + 1);
        }
        names[3] = "Older";
    } else if (base == 3) {
        names = {"Current", pg.date_text(started.period_ends[0]), pg.date_text(started.period_ends[1]), "Older"};
    } else {
        names = {"Current", "30 days", "60 days", "90 days"};
    }
    for (int k = 0; k < 4; ++k) caption(row, k, text::trim(names[static_cast<size_t>(k)]));
    caption(row, 4, "Total");
    pg.heading_done(row + 1);
}

void AgedSummaryPrinter::accounts(std::span<const AgedAccount> page) {
    for (const AgedAccount& a : page) account(a);
}

// Never less than 1 without detail, since 0 is the answer that stands for accounts of unknown
// height. With m_line 10 and m_end_line 60 it gives 51, both end rows counted.
size_t AgedSummaryPrinter::room() const {
    if (o_.detail) return 0;
    return static_cast<size_t>(std::max(pg.m_end_line - pg.m_line + 1, 1));
}

// The name is cut to the space between column 8 and the first amount: 29 - 8 = 21 characters wide,
// 35 - 8 = 27 narrow. Rows use the picture passed through blank_zero, while the totals row uses it
// unchanged.
void AgedSummaryPrinter::account(const AgedAccount& a) {
    const std::string zero = frame::blank_zero(picture_);
    pg.line("D", 0, Value(a.accno), "", "A");
    pg.line("D", 8, Value(text::left(a.name, o_.wide ? 21 : 27)), "", "B");
    for (int k = 0; k < 4; ++k) pg.line("D", col(k), Value(a.columns[static_cast<size_t>(k)]), zero, frame::sheet_letter(k + 2));
    pg.line("D", col(4), Value(a.total), zero, "G");
    pg.advance(1);
    if (o_.detail) items(a);
}

// Prints an account's transactions under its row, with their own captions and a fixed two-decimal
// picture, whatever the pence option says.
void AgedSummaryPrinter::items(const AgedAccount& a) {
    const bool w = o_.wide;
    const int width = frame::aged_width(w);
    const std::string money = w ? "999,999,999,999.99" : "9,999,999.99";
    const int ost_col = w ? 89 : 83, mark_col = w ? 109 : 95;
    // Asks for three rows together: the blank one, the captions and a first transaction, so that
    // captions are not left alone at the foot of a page.
    pg.check(3);
    pg.advance(1, std::nullopt);
    pg.line("D", 3, Value("Date"), "", "A");
    pg.line("D", 13, Value("DueDate"), "", "B");
    pg.line("D", 23, Value("Type"), "", "C");
    pg.line("D", 38, Value("Reference"), "", "D");
    pg.line("D", 53, Value("Description"), "", "E");
    pg.line("D", 71, Value(frame::amount_caption("Value", width)), "R", "F");
    pg.line("D", ost_col, Value(frame::amount_caption("O/Stdg", width)), "R", "G");
    pg.advance(1, std::nullopt);
    for (const AgedItem& i : a.items) {
        // Settled items take no row, so an account whose items are all settled shows the captions
        // only.
        if (!i.outstanding.is_zero()) {
            pg.line("D", 3, Value(pg.date_text(i.tdate)), "", "A");
            // Only type 1 shows a due date; the other types get eight blanks in its place.
            pg.line("D", 13, Value(i.type == 1 ? pg.date_text(i.pdate) : std::string(8, ' ')), "", "B");
            pg.line("D", 23, Value(type_name(o_, i.type)), "", "C");
            pg.line("D", 38, Value(text::left(i.ref, 15)), "", "D");
            pg.line("D", 53, Value(text::left(i.desc, 18)), "", "E");
            pg.line("D", 71, Value(i.value), money, "F");
            pg.line("D", ost_col, Value(i.outstanding), money, "G");
            if (i.disputed) pg.line("D", mark_col, Value("*"), "", "H");
            pg.advance(1, std::nullopt);
        }
        // A block broken over a page goes on after a blank line under the heading.
        if (pg.m_line + 3 > pg.m_end_line) {
            // With m_end_line 60 the break comes once m_line reaches 58, as 58 + 3 exceeds 60. It
            // goes through the page's hook, so the report's own header routine prints it.
            pg.heading();
            pg.advance(1, std::nullopt);
        }
    }
    pg.advance(1, std::nullopt);
}

void AgedSummaryPrinter::totals(const AgedTotals& t) {
    // The leading blanks fill the text to the column step, 10 + 8 = 18 wide and 4 + 8 = 12 narrow,
    // which puts the dashes under the right-hand end of the amounts.
    const std::string rule = o_.wide ? "          --------" : "    --------";
    pg.check(2);
    for (int k = 0; k < 5; ++k) pg.line("T", col(k), Value(rule), "R", frame::sheet_letter(k + 2));
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("Totals:"), "", "A");
    // The grand total is added up from the four column totals printed beside it, rounded to two
    // places at each step, so the row adds across.
    Decimal grand;
    for (int k = 0; k < 4; ++k) {
        pg.line("T", col(k), Value(t.columns[static_cast<size_t>(k)]), picture_, frame::sheet_letter(k + 2));
        grand = (grand + t.columns[static_cast<size_t>(k)]).round(2);
    }
    pg.line("T", col(4), Value(grand), picture_, "G");
    pg.advance(2, std::nullopt);
    const frame::CompanyContext& co = pg.session().company();
    const std::string name = "Aged " + (o_.purchase ? co.app_term_creditors : co.app_term_debtors) + " Summary";
    pg.end_text(name, o_.wide ? (o_.past ? 119 : 118) : 95);
}

// Shared by both ledgers and by current and past reports. The heading hook must be set before the
// engine runs, because start() calls it; it refers to p and header by reference, which both
// outlive the engine call.
void print_aged_summary(frame::Ctx c, const AgedPrint& o, const std::string& title,
                        const std::function<void(AgedSummaryPrinter&)>& header) {
    frame::LedgerReportRun run(c, title);
    AgedSummaryPrinter p(c, o);
    p.pg.heading = [&] { header(p); };
    AgedAsk ask;
    // The date goes to the engine only for a past report; otherwise it is blank. In turn, the
    // dispute and department choices count only for a current report, and a past one covers all
    // departments.
    ask.as_at = o.past ? o.as_at : Date();
    ask.method = o.method;
    ask.exclude_in_credit = o.exclude;
    ask.items = o.detail;
    ask.exclude_disputed = !o.past && o.dispute;
    ask.department = o.past ? aged_all_departments : o.dept;
    ask.max_days = o.max_days;
    const frame::Book book = c;
    // A ledger that supplies its own engine call is run through it; with run unset the debtors'
    // engine is used. Both take the same sink.
    const frame::Result<AgedTotals> r =
        o.run ? o.run(book, ask, p, o.page_accounts) : aged_debtors(book, ask, p, o.page_accounts);
    if (!r) return;
    p.totals(*r);
    run.finish();
}

AgedPrint aged_print_options(bool purchase, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide) {
    AgedPrint o;
    o.purchase = purchase;
    o.pence = lpence;
    o.exclude = lexclude;
    o.detail = ldetail;
    o.wide = lwide;
    // The upper limit depends on the ledger: 5 is kept for debtors but becomes 1 for creditors, as
    // do 0 and negative numbers for either.
    const int methods = purchase ? 3 : 6;
    o.method = nperiods >= 1 && nperiods <= methods ? nperiods : 1;
    return o;
}

void sl_aged_debt_summary_header(AgedSummaryPrinter& p) { p.heading(); }
void sl_prev_aged_debt_summary_header(AgedSummaryPrinter& p) { p.heading(); }

void sl_aged_debt_summary(frame::Ctx c, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide,
                          bool ldispute, const std::string& cdept) {
    AgedPrint o = aged_print_options(false, lpence, lexclude, ldetail, nperiods, lwide);
    o.dispute = ldispute;
    o.dept = cdept;
    print_aged_summary(c, o, "Aged " + c.app.company().app_term_debtors + " Summary", sl_aged_debt_summary_header);
}

void sl_prev_aged_debt_summary(frame::Ctx c, Date m_date, bool lpence, bool lexclude, bool ldetail, int nperiods,
                               bool lwide) {
    AgedPrint o = aged_print_options(false, lpence, lexclude, ldetail, nperiods, lwide);
    o.past = true;
    o.as_at = m_date;
    // Serves only to format the date for the title; the report itself prints on the printer's own
    // page.
    frame::LedgerReportPage dates(c);
    print_aged_summary(c, o,
                       "Aged " + c.app.company().app_term_debtors + " Summary (as of " + dates.date_text(m_date) + ")",
                       sl_prev_aged_debt_summary_header);
}

// ---- The compact report: two customers to a line, each with its total and overdue part.

namespace {

// Fills each row in two halves, left then right. right_ tells which half comes next and lives
// across accounts() calls, so a batch with an odd number of accounts is continued in the same row
// by the next one.
class CompactPrinter : public AgedSink {
public:
    CompactPrinter(frame::Ctx c, bool pence, std::string dept)
        : pg(c), picture_(frame::blank_zero(frame::aged_compact_picture(pence))), dept_(std::move(dept)) {}

    void heading() {
        const frame::CompanyContext& co = pg.session().company();
        pg.line_at("H", 0, 0, Value(text::left(co.app_company, 28)), "", "A");
        pg.line_at("H", 0, 30, Value("AGED " + upper(co.app_term_debtors) + " SUMMARY (COMPACT)"), "", "B");
        pg.line_at("H", 0, 67, Value(pg.today_text()), "", "G");
        pg.line_at("H", 0, 88, Value(pg.page_text()), "", "H");
        int row = 2;
        if (dept_ != aged_all_departments) {
            pg.line_at("H", 2, 0, Value("For department: " + dept_), "", "A");
            row = 4;
        }
        // The right half repeats the left one 48 columns on and four letters later: A to D, then E
        // to H. The accounts() rows use the same offsets and must change with these.
        for (int half = 0; half < 2; ++half) {
            const int at = half * 48, sheet = half * 4;
            pg.line_at("H", row, at, Value("A/c"), "", frame::sheet_letter(sheet));
            pg.line_at("H", row, at + 8, Value("Customer"), "", frame::sheet_letter(sheet + 1));
            pg.line_at("H", row, at + 25, Value(frame::amount_caption("Total", 11)), "R", frame::sheet_letter(sheet + 2));
            pg.line_at("H", row, at + 36, Value(frame::amount_caption("Overdue", 11)), "R", frame::sheet_letter(sheet + 3));
        }
        pg.heading_done(row + 1);
    }
    // The start data is not used, as these captions name no ages or months.
    void start(const AgedStart&) override { pg.heading(); }
    void accounts(std::span<const AgedAccount> page) override {
        for (const AgedAccount& a : page) {
            const int at = right_ ? 48 : 0, sheet = right_ ? 4 : 0;
            pg.line("D", at, Value(a.accno), "", frame::sheet_letter(sheet));
            pg.line("D", at + 8, Value(text::left(a.name, 17)), "", frame::sheet_letter(sheet + 1));
            pg.line("D", at + 25, Value(a.total), picture_, frame::sheet_letter(sheet + 2));
            pg.line("D", at + 36, Value(a.overdue), picture_, frame::sheet_letter(sheet + 3));
            // The row is left only after its right half; after a left half the line stays put for
            // the neighbour.
            if (right_) pg.advance(1, std::nullopt);
            right_ = !right_;
            pg.check(0);
        }
    }

    frame::LedgerReportPage pg;

private:
    std::string picture_, dept_;
    bool right_ = false;
};

}  // namespace

void sl_aged_debt_compact(frame::Ctx c, bool lpence, bool lexclude, bool ldispute, const std::string& cdept,
                          Date age_at) {
    const frame::CompanyContext& co = c.app.company();
    frame::LedgerReportRun run(c, "Aged " + co.app_term_debtors + " Summary (Compact)");
    CompactPrinter p(c, lpence, cdept);
    p.pg.heading = [&] { p.heading(); };
    AgedAsk ask;
    ask.exclude_in_credit = lexclude;
    ask.exclude_disputed = ldispute;
    ask.department = cdept;
    ask.age_at = age_at;
    // No totals are printed here, so the result serves only to tell whether the engine succeeded.
    const frame::Result<AgedTotals> r = aged_debtors(c, ask, p);
    if (!r) return;
    // After an odd number of customers the last row has not been left yet, so these two steps
    // leave one blank row; after an even number they leave two.
    p.pg.advance(2, std::nullopt);
    // The closing text is dropped when the page has no room for it, instead of starting a new
    // page; the run is finished either way.
    if (p.pg.m_line <= p.pg.m_end_line - 1)
        p.pg.end_text("Aged " + co.app_term_debtors + " Summary (Compact)", 95);
    run.finish();
}

}  // namespace acc::sales
