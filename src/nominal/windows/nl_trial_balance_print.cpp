// The printed trial balances: the opening-balance layouts (1a by type, 1b by code), the
// period layouts (3a, 3b) and the year to the end of a period (2), each normal or wide.
#include "frame/busy_run.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_page.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using Layout = TrialBalanceAsk::Layout;

// Prints a trial balance from figures that trial_balance has already worked out. The five public
// functions turn their text arguments into a TrialBalanceAsk through span_ask and pass it to
// print, which takes its positions and masks from columns_of for headings, account lines and
// totals alike. While printing, it merges two lists, the account rows and the type headings due
// before them, and puts an account's postings under its line when the option asks for them. A
// refused request is reported before any page is begun.
const char* type_heading(int type) {
    switch (type) {
        case 1: return "TYPE: EXPENSE";
        case 2: return "TYPE: INCOME";
        case 3: return "TYPE: ASSET";
        case 4: return "TYPE: LIABILITY";
        case 5: return "TYPE: EQUITY";
        default: return "TYPE: UNKNOWN?";
    }
}

// Where a layout puts its columns, normal or wide.
struct Columns {
    // columns_of fills this by position, so a member added or moved here needs the same change in
    // all six brace lists. Debit and credit have no default because every layout prints them.
    int title, date, time, page;
    int desc_width;
    int opening = 0, debit, credit, closing = 0, net = 0;  // figure columns (0: not in the layout)
    const char* figure;  // "@z ..." mask of the account and posting lines
    const char* total;
    int label;           // column of "Balances:"
    int end_width;
};

// The figures stand edge to edge, each as wide as its mask: the normal opening layout steps by 14
// through 20, 34, 48, 62 and 76, the wide one by 18 from 49. Descriptions start at column 9, so
// desc_width is the first figure column less 9, as in 20 - 9 = 11. A longer description would run
// into the figures.
Columns columns_of(Layout layout, bool wide) {
    switch (layout) {
        case Layout::opening:
            return wide ? Columns{63, 85, 110, 132, 40, 49, 67, 85, 103, 121, "@z 999,999,999,999.99", "999,999,999,999.99", 9, 119}
                        : Columns{33, 55, 71, 84, 11, 20, 34, 48, 62, 76, "@z 999,999,999.99", "999,999,999.99", 0, 90};
        case Layout::period:
            return wide ? Columns{50, 78, 95, 108, 40, 0, 49, 71, 0, 93, "@z 999,999,999,999,999.99", "999,999,999,999,999.99", 9, 119}
                        : Columns{41, 55, 73, 89, 40, 0, 49, 63, 0, 77, "@z 999,999,999.99", "999,999,999.99", 0, 90};
        case Layout::year_to_date:
        default:
            return wide ? Columns{33, 55, 71, 84, 39, 0, 48, 70, 92, 0, "@z 999,999,999,999,999.99", "999,999,999,999,999.99", 0, 113}
                        : Columns{33, 55, 71, 84, 39, 0, 48, 62, 76, 0, "@z 999,999,999.99", "999,999,999.99", 0, 91};
    }
}

// A column head right-aligned in the width of its mask (without "@z ").
std::string head(const std::string& text, const char* mask) {
    // "@z 999,999,999.99" is 17 characters long, 14 without its prefix, so "Debits" gets 8 blanks
    // in front and ends level with the figures below it.
    const std::string m = mask;
    return text::pad_left(text, m.rfind("@z ", 0) == 0 ? m.size() - 3 : m.size());
}

// Returns false only when trial_balance refuses the request. noption decides which postings are
// listed under the accounts, and wide picks the columns and masks.
bool print(frame::Ctx c, const TrialBalanceAsk& ask, int noption, bool wide) {
    frame::Session& s = c.app;
    const frame::Result<TrialBalance> got = trial_balance(c, ask);
    if (!got) {
        report_refused(s, got.reason());
        return false;
    }
    const TrialBalance& tb = *got;
    const ReportSpan& sp = tb.span;
    const Layout layout = ask.layout;
    const bool ytd = layout == Layout::year_to_date;
    const Columns k = columns_of(layout, wide);
    const bool grouped = ytd || !ask.by_code;

    NlReportRun run(c, "Trial Balance");
    // The year layout passes false in both formats; its wide form changes only the columns and
    // masks.
    NlReportPage pg(c, wide && !ytd);
    // Stored in the page as a callback and run once by hand below for the first page. It captures
    // locals of print by reference, so it must not be called after print returns.
    pg.heading = [&] {
        pg.heading_top(pg.company(), k.title, "TRIAL BALANCE", k.date, k.time, k.page);
        if (ytd) {
            pg.line_at("H", 2, 0,
                       Value("Year to end of Account Period: " + period_shown(sp.p1) + "/" + sp.year + "  (" +
                             pg.date_text(sp.sdate1) + " to " + pg.date_text(sp.edate1) + ")"));
            pg.line_at("H", 4, k.closing, Value(head("Closing", k.figure)), "R", "F");
            pg.line_at("H", 5, 0, Value("A/c."), "", "A");
            pg.line_at("H", 5, 9, Value("Description"), "", "B");
            // The year layout leaves sheet column C empty, so debits, credits and closing balance
            // keep the letters D, E and F that they have in the opening layout. The account lines
            // must use the same letters as these heads.
            pg.line_at("H", 5, k.debit, Value(head("Debits", k.figure)), "R", "D");
            pg.line_at("H", 5, k.credit, Value(head("Credits", k.figure)), "R", "E");
            pg.line_at("H", 5, k.closing, Value(head("Balance", k.figure)), "R", "F");
        } else if (layout == Layout::opening) {
            pg.line_at("H", 2, 0, Value(pg.period_line(sp)));
            pg.line_at("H", 4, k.opening, Value(head("Opening", k.figure)), "R", "C");
            pg.line_at("H", 4, k.closing, Value(head("Closing", k.figure)), "R", "F");
            pg.line_at("H", 5, 0, Value("A/c."), "", "A");
            pg.line_at("H", 5, 9, Value("Description"), "", "B");
            pg.line_at("H", 5, k.opening, Value(head("Balance", k.figure)), "R", "C");
            pg.line_at("H", 5, k.debit, Value(head("Debits", k.figure)), "R", "D");
            pg.line_at("H", 5, k.credit, Value(head("Credits", k.figure)), "R", "E");
            pg.line_at("H", 5, k.closing, Value(head("Balance", k.figure)), "R", "F");
            pg.line_at("H", 5, k.net, Value(head("Net Change", k.figure)), "R", "G");
        } else {
            pg.line_at("H", 2, 0, Value(pg.period_line(sp)));
            pg.line_at("H", 4, k.net, Value(head("Period/s", k.figure)), "R", "E");
            pg.line_at("H", 5, 0, Value("A/c."), "", "A");
            pg.line_at("H", 5, 9, Value("Description"), "", "B");
            pg.line_at("H", 5, k.debit, Value(head("Debits", k.figure)), "R", "C");
            pg.line_at("H", 5, k.credit, Value(head("Credits", k.figure)), "R", "D");
            pg.line_at("H", 5, k.net, Value(head("Balance", k.figure)), "R", "E");
        }
        pg.heading_done(6);
    };
    pg.heading();

    // Sheet columns of the posting lines: the year-to-date layout starts them at A.
    const char* const post_sheets[] = {"B", "C", "D", "E", "F"};
    const char* const ytd_sheets[] = {"A", "B", "C", "D", "E"};
    const char* const* ps = ytd ? ytd_sheets : post_sheets;
    // The credit column follows from the mask width: 68 + 18 = 86 for the wide year layout and 68
    // + 14 = 82 for the others.
    const char* post_mask = ytd && wide ? "@z 999,999,999,999.99" : "@z 999,999,999.99";
    const int credit_col = ytd && wide ? 86 : 82;
    auto posting_heads = [&] {
        pg.line("T", 9, Value("JnrlDate"), "", ps[0]);
        pg.line("T", 19, Value("Journal"), "", ps[1]);
        pg.line("T", 28, Value("Description"), "", ps[2]);
        pg.line("T", 68, Value(head("Debit", post_mask)), "R", ps[3]);
        pg.line("T", credit_col, Value(head("Credit", post_mask)), "R", ps[4]);
    };
    // With heads_when_none set, an account without postings still gets the column heads with
    // nothing under them; otherwise it adds no lines at all.
    auto list = [&](const std::vector<PostingLine>& legs, bool heads_when_none) {
        if (legs.empty() && !heads_when_none) return;
        pg.advance(1, std::nullopt);
        posting_heads();
        pg.advance(1);
        for (const PostingLine& l : legs) {
            pg.line("D", 9, Value(l.tdate), "", ps[0]);
            pg.line("D", 19, Value("N" + l.ntran), "", ps[1]);
            pg.line("D", 28, Value(l.desc), "", ps[2]);
            pg.line("D", 68, Value(l.debit), post_mask, ps[3]);
            pg.line("D", credit_col, Value(l.credit), post_mask, ps[4]);
            pg.advance(1);
        }
        pg.advance(1, std::nullopt);
    };

    // The please-wait window; its bar moves per account, except in account-code order.
    frame::BusyRun busy(s);
    int64_t done = 0;
    const auto total = static_cast<int64_t>(tb.rows.size());
    size_t next_heading = 0;
    // The type headings due before the row (tb.rows.size(): after the last); they do not
    // test the end of the page.
    auto headings_before = [&](size_t row) {
        // next_heading only moves forward, so the headings must come sorted by before_row. Several
        // can fall due at once: with headings before rows 0, 3 and 3, the last two are both
        // printed ahead of row 3, which happens when a type has no accounts to list.
        for (; next_heading < tb.headings.size() && tb.headings[next_heading].before_row <= row; ++next_heading) {
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value(type_heading(tb.headings[next_heading].type)));
            pg.advance(2, std::nullopt);
        }
    };
    for (size_t i = 0; i < tb.rows.size(); ++i) {
        const TrialBalanceRow& r = tb.rows[i];
        if (grouped) busy.progress(++done, total);
        headings_before(i);
        pg.line("D", 0, Value(r.accno), "", "A");
        pg.line("D", 9, Value(text::left(r.desc, k.desc_width)), "", "B");
        if (ytd) {
            pg.line("D", k.debit, Value(r.debit), k.figure, "D");
            pg.line("D", k.credit, Value(r.credit), k.figure, "E");
            pg.line("D", k.closing, Value(r.closing), k.figure, "F");
        } else if (layout == Layout::opening) {
            pg.line("D", k.opening, Value(r.opening), k.figure, "C");
            pg.line("D", k.debit, Value(r.debit), k.figure, "D");
            pg.line("D", k.credit, Value(r.credit), k.figure, "E");
            pg.line("D", k.closing, Value(r.closing), k.figure, "F");
            pg.line("D", k.net, Value(r.net), k.figure, "G");
        } else {
            pg.line("D", k.debit, Value(r.debit), k.figure, "C");
            pg.line("D", k.credit, Value(r.credit), k.figure, "D");
            pg.line("D", k.net, Value(r.net), k.figure, "E");
        }
        pg.advance(1);
        // In the year layout, option 2 lists the postings of the chosen period alone and option 3
        // those of periods " 0" to "99". The other layouts list postings for option 3 only, over
        // the span p1 to p2. There the opening layout passes over accounts with no net change,
        // while the period layout takes every account and prints the heads even when it finds no
        // postings.
        if (ytd) {
            if (noption == 2) list(postings(c, r.ncode, sp.year, sp.p1, sp.p1), false);
            else if (noption == 3) list(postings(c, r.ncode, sp.year, " 0", "99"), false);
        } else if (noption == 3 && (layout == Layout::period || !r.net.is_zero())) {
            list(postings(c, r.ncode, sp.year, sp.p1, sp.p2), layout == Layout::period);
        }
    }
    // Prints the headings whose before_row equals the number of rows, which the loop never
    // reaches.
    headings_before(tb.rows.size());

    // Room is tested once here because the advances between the total lines do not test the end of
    // the page.
    pg.check(4);
    const char* debit_sheet = ytd ? "D" : layout == Layout::opening ? "D" : "C";
    const char* credit_sheet = ytd ? "E" : layout == Layout::opening ? "E" : "D";
    // The fixed rule is 7 blanks and 15 dashes, 22 characters like the wide year mask; the other
    // rules are 7 dashes set right in the width of their mask.
    const std::string rule = ytd && wide ? "       ---------------" : head("-------", k.figure);
    pg.line("T", k.debit, Value(rule), "R", debit_sheet);
    pg.line("T", k.credit, Value(rule), "R", credit_sheet);
    pg.advance(1, std::nullopt);
    pg.line("T", k.label, Value("Balances:"));
    pg.line("T", k.debit, Value(tb.total_debit), k.total, debit_sheet);
    pg.line("T", k.credit, Value(tb.total_credit), k.total, credit_sheet);
    pg.advance(1, std::nullopt);
    if (!tb.balanced()) {
        pg.line("T", k.label, Value("OUT OF BALANCE:  Difference is"));
        // Debits less credits, so the sign shows which side is larger: debits of 100.00 against
        // credits of 100.25 give -0.25.
        pg.line("T", k.debit, Value((tb.total_debit - tb.total_credit).round(2)), k.total, debit_sheet);
        pg.advance(1, std::nullopt);
    }
    pg.advance(2, std::nullopt);
    pg.end_text("Trial Balance", k.end_width);
    run.finish();
    return true;
}

TrialBalanceAsk span_ask(const std::string& cyear, const std::string& cperiod, const std::string& cspan, Layout layout,
                         bool by_code, const std::string& czero) {
    TrialBalanceAsk a;
    a.year = cyear;
    a.period = cperiod;
    // A span below 1 is raised to 1, so the report covers at least one period.
    a.span = std::max(period_number(cspan), 1);
    a.layout = layout;
    a.by_code = by_code;
    // Only a capital "Y" counts as yes; a small "y" or an empty string gives false.
    a.zero = czero == "Y";
    return a;
}

}  // namespace

bool nl_trial_balance_1a(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero) {
    return print(c, span_ask(cyear, cperiod, cspan, Layout::opening, false, czero), noption, nformat != 0);
}
bool nl_trial_balance_1b(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero) {
    return print(c, span_ask(cyear, cperiod, cspan, Layout::opening, true, czero), noption, nformat != 0);
}
bool nl_trial_balance_3a(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero) {
    return print(c, span_ask(cyear, cperiod, cspan, Layout::period, false, czero), noption, nformat != 0);
}
bool nl_trial_balance_3b(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero) {
    return print(c, span_ask(cyear, cperiod, cspan, Layout::period, true, czero), noption, nformat != 0);
}
bool nl_trial_balance_2(frame::Ctx c, const std::string& cyear, const std::string& cperiod, int noption, int nformat,
                        const std::string& czero) {
    // The year layout has no span of its own and passes a fixed " 1". Wide is format 1 exactly,
    // whereas the functions above take any format but 0 as wide: format 2 is normal here and wide
    // there.
    return print(c, span_ask(cyear, cperiod, " 1", Layout::year_to_date, false, czero), noption, nformat == 1);
}

}  // namespace acc::nominal
