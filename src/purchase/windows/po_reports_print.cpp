/*
 * Lays four purchase order reports out row by row on the ledger report frame. A local Run object
 * holds the page state the rows share: p.m_line is the next free row and p.m_page the number of
 * the page about to be headed. Each report writes its first header before it reads anything, then
 * walks the rows the engine returns and calls header again when a page is full. The two order
 * lists share one routine. Run::finish has to come last, since it writes the closing line and
 * completes the run.
 */
#include "purchase/windows/po_reports_print.h"

#include <optional>
#include <tuple>

#include "frame/report/ledger_report.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"
#include "purchase/po_reports.h"

namespace acc::purchase {

namespace {

constexpr int report_width = 95;
constexpr const char* orders_end = "***  end of Purchase Orders report  ***";

// One run on the ledger report frame (cleared unless it finishes): its page state and
// the header routine every page starts with.
class Run {
public:
    // The busy window is opened before the bar is set up in it, and the run starts after that.
    // run_ is an optional so that its construction can wait for this body.
    Run(frame::Ctx c, const char* title, const char* heading, int heading_col, bool busy)
        : p(c), s_(c.app), heading_(heading), heading_col_(heading_col), busy_(busy) {
        if (busy_) {
            s_.open("app_busy");
            frame::app_busy_bar_setup(s_);
        }
        run_.emplace(c, title);
    }
    // Without a busy window the reader gets an empty callback. Otherwise the callback holds this,
    // so the Run must stay in place, neither moved nor destroyed, while the engine reads.
    PoReportProgress progress() {
        if (!busy_) return {};
        return [this](int64_t done, int64_t total) { frame::app_busy_bar(s_, done, total); };
    }
    // Row 0 of every page; the rest is the report's.
    void top() {
        line("H", 0, 0, Value(s_.company().app_company));
        line("H", 0, heading_col_, Value(std::string(heading_)));
        line("H", 0, 65, Value("Date " + frame::report_format(s_, Value(s_.now().date()), "")));
        // Prints p.m_page as it stands, so a header may add to it only after top has run. "Page"
        // and three padded digits take columns 87 to 93: page 7 gives "Page  7".
        line("H", 0, 87, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
    }
    void range(Date from, Date to, const std::string& lead, const std::string& tail = {}) {
        line("H", 2, 0, Value(lead + frame::report_format(s_, Value(from), "") + " to " +
                              frame::report_format(s_, Value(to), "") + tail));
    }
    void line(const char* kind, int row, int col, const Value& v, const std::string& picture = {}) {
        frame::report_line(s_, kind, row, col, v, picture);
    }
    // Headings passed here carry their own leading blanks, up to the width of the figures below: "
    // Value" has 14 characters, as has the picture 999,999,999.99, so both run from column 81 to
    // 94.
    void right(int row, int col, const std::string& heading) { frame::report_line(s_, "H", row, col, Value(heading), "R"); }
    // The closing line goes one row below the next free row. The busy window is released before
    // the run finishes, so it is gone by the time the report is delivered.
    void finish(const char* closing) {
        ++p.m_line;
        frame::report_center(s_, p.m_line, closing, report_width);
        if (busy_) s_.release_form("app_busy");
        run_->finish();
    }
    frame::Session& session() { return s_; }

    frame::LedgerReportPage p;

private:
    std::optional<frame::LedgerReportRun> run_;
    frame::Session& s_;
    const char* heading_;
    int heading_col_;
    bool busy_;
};

std::string status_text(int status) { return std::string(po_status_text(status)); }

// The two order lists: the header, the order rows and their lines.
void order_list(frame::Ctx c, bool by_supplier, Date from, Date to, int status_choice, int instat_choice,
                int detail_choice) {
    Run run(c, by_supplier ? "Purchase Orders by Supplier" : "Purchase Orders by Date",
            by_supplier ? "LIST PURCHASE ORDERS BY SUPPLIER" : "LIST PURCHASE ORDERS BY ORDER DATE", by_supplier ? 32 : 30,
            by_supplier);
    frame::Session& s = run.session();
    const bool istax = s.company().app_istax;
    // Leaves m_line on the first free row and m_page one ahead, ready for the next page. It runs
    // at the start and again at each page turn.
    const auto header = [&] {
        run.top();
        run.range(from, to, "Order date range: ");
        run.line("H", 3, 0, Value(po_report_status_text(status_choice)));
        run.line("H", 4, 0, Value(po_report_instat_text(instat_choice)));
        for (auto [col, text] : {std::pair{0, "Ord.Date"}, {10, "A/c"}, {19, "Supplier"}, {39, "P/O"},
                                 {47, "Description/Job Ref."}, {68, "Status"}})
            run.line("H", 6, col, Value(std::string(text)));
        run.right(6, 81, "         Value");
        // The column headings stand on row 6. By supplier a blank row 7 follows them; by date the
        // first order takes row 7.
        run.p.m_line = by_supplier ? 8 : 7;
        ++run.p.m_page;
    };
    header();
    // Order lines are asked for only when detail_choice is 2, the same test that decides below
    // whether they are printed.
    const PoReportAsk ask{from, to, status_choice, instat_choice, detail_choice == 2};
    const std::vector<PoReportOrder> orders =
        by_supplier ? po_orders_by_supplier(c, ask, run.progress()) : po_orders_by_date(c, ask);
    for (const PoReportOrder& o : orders) {
        frame::LedgerReportPage& p = run.p;
        run.line("D", p.m_line, 0, Value(o.odate));
        run.line("D", p.m_line, 10, Value(o.accno));
        // The name is cut to its column: 19 characters from column 19 end at 37, clear of the P/O
        // at 39.
        run.line("D", p.m_line, 19, Value(text::left(o.name, 19)));
        run.line("D", p.m_line, 39, Value(text::trim(o.pcode)));
        run.line("D", p.m_line, 47, Value(o.desc));
        run.line("D", p.m_line, 68, Value(status_text(o.status)));
        run.line("D", p.m_line, 81, Value(o.value), "999,999,999.99");
        // Row m_end_line itself is still used. The test follows the order row, so in a list
        // without detail a last order that fills the page leaves the closing line under a fresh
        // header.
        if (++p.m_line > p.m_end_line) header();
        if (detail_choice != 2) continue;
        ++p.m_line;
        // The line headings want three more rows on the same page. With an m_end_line of 60,
        // headings on row 57 stay, since 57 + 3 is not above 60, while headings due on row 58 go
        // to a new page.
        if (p.m_line + 3 > p.m_end_line) header();
        frame::report_line(s, "T", p.m_line, 0, Value("    Ordered"), "R");
        run.line("T", p.m_line, 13, Value("Stock Code and/or Description"));
        run.line("T", p.m_line, 63, Value("P/A"));
        if (istax) run.line("T", p.m_line, 70, Value(s.company().app_tax_short));
        frame::report_line(s, "T", p.m_line, 73, Value("  Cost.Each"), "R");
        frame::report_line(s, "T", p.m_line, 84, Value("   Received"), "R");
        ++p.m_line;
        for (const PoReportLine& l : o.lines) {
            // Tested before each line instead of after it, so the last line of an order does not
            // turn the page by itself. The line headings are not repeated on the new page.
            if (p.m_line > p.m_end_line) header();
            run.line("T", p.m_line, 0, Value(l.qty_ord), "99999999.99");
            run.line("T", p.m_line, 13, Value(text::left(l.desc, 48)));
            run.line("T", p.m_line, 63, Value(l.panal));
            // Both layouts end at column 83, next to the received quantity at 84. With tax the
            // code digit takes column 72 and the cost 11 characters from 73; without it the cost
            // gets 13 characters from 71.
            if (istax) {
                run.line("T", p.m_line, 72, Value(Decimal(l.taxcode)), "9");
                run.line("T", p.m_line, 73, Value(l.each), "999999.9999");
            } else {
                run.line("T", p.m_line, 71, Value(l.each), "99999999.9999");
            }
            run.line("T", p.m_line, 84, Value(l.qty_rec), "99999999.99");
            ++p.m_line;
        }
        p.m_line += 2;
    }
    run.finish(orders_end);
}

}  // namespace

void po_list_orders_by_date(frame::Ctx c, Date from, Date to, int status_choice, int instat_choice, int detail_choice) {
    order_list(c, false, from, to, status_choice, instat_choice, detail_choice);
}

void po_list_orders_by_supp(frame::Ctx c, Date from, Date to, int status_choice, int instat_choice, int detail_choice) {
    order_list(c, true, from, to, status_choice, instat_choice, detail_choice);
}

void po_list_items_on_order(frame::Ctx c, Date from, Date to, int status_choice) {
    Run run(c, "List Stock Items on Order", "LIST STOCK ITEMS ON ORDER", 32, true);
    const auto header = [&] {
        run.top();
        run.range(from, to, "Order date range: ");
        run.line("H", 3, 0, Value(po_report_status_text(status_choice)));
        for (auto [col, text] : {std::pair{0, "Ord.Date"}, {10, "P/O"}, {18, "Status"}, {33, "Stock Item"}})
            run.line("H", 5, col, Value(std::string(text)));
        run.right(5, 67, "       Ordered");
        run.right(5, 81, "      Received");
        run.p.m_line = 6;
        ++run.p.m_page;
    };
    header();
    // The fourth value, the instat choice in the order lists, is fixed at 1 here, and no order
    // lines are asked for.
    const PoReportAsk ask{from, to, status_choice, 1, false};
    // The first header is already written, so an empty result still prints a headed page and the
    // closing line.
    for (const PoItemOnOrder& i : po_items_on_order(c, ask, run.progress())) {
        frame::LedgerReportPage& p = run.p;
        run.line("D", p.m_line, 0, Value(i.odate));
        run.line("D", p.m_line, 10, Value(text::trim(i.pcode)));
        run.line("D", p.m_line, 18, Value(status_text(i.status)));
        // 34 characters from column 33 end at 66, just before the ordered quantity at 67.
        run.line("D", p.m_line, 33, Value(text::left(i.desc, 34)));
        run.line("D", p.m_line, 67, Value(i.qty_ord), "999,999,999.99");
        run.line("D", p.m_line, 81, Value(i.qty_rec), "@z 999,999,999.99");
        if (++p.m_line > p.m_end_line) header();
    }
    run.finish("***  end of Stock Items on Order report  ***");
}

void po_supplier_reliability(frame::Ctx c, Date from, Date to) {
    Run run(c, "Supplier Reliability", "SUPPLIER RELIABILITY ANALYSIS", 32, true);
    const auto header = [&] {
        run.top();
        run.range(from, to, "Purchase Order date range: ", "  (must be 'on order', 'part received' or 'completed')");
        // Each entry holds a column and the two halves of its heading, printed on rows 4 and 5.
        // Every half has 9 characters, the width of the picture 99,999.99 used in these columns,
        // so headings and figures line up.
        constexpr std::tuple<int, const char*, const char*> measures[] = {
            {51, "  Average", "Days Late"}, {62, "  Maximum", "Days Late"},
            {73, "  Average", "Qty Short"}, {84, "  Maximum", "Qty Short"}};
        for (const auto& [col, top, bottom] : measures) run.line("H", 4, col, Value(std::string(top)));
        run.line("H", 5, 0, Value("A/c."));
        run.line("H", 5, 9, Value("Supplier"));
        run.line("H", 5, 44, Value("P/O's"));
        for (const auto& [col, top, bottom] : measures) run.line("H", 5, col, Value(std::string(bottom)));
        run.p.m_line = 6;
        ++run.p.m_page;
    };
    header();
    // Calls the engine's function of the same name, which takes the progress callback as a fourth
    // argument: an overload, not recursion.
    for (const PoReliability& r : po_supplier_reliability(c, from, to, run.progress())) {
        frame::LedgerReportPage& p = run.p;
        run.line("D", p.m_line, 0, Value(r.accno));
        run.line("D", p.m_line, 9, Value(text::left(r.name, 35)));
        // Seven characters from column 44 end at 50, right before the average at 51: 12 orders
        // print as five blanks and "12".
        run.line("D", p.m_line, 44, Value(text::pad_left(std::to_string(r.orders), 7)));
        run.line("D", p.m_line, 51, Value(r.average_days_late()), "99,999.99");
        run.line("D", p.m_line, 62, Value(Decimal(r.max_days_late)), "99,999.99");
        // The average shortage may have no value; its column is then left blank instead of showing
        // a zero.
        if (const auto avg = r.average_short()) run.line("D", p.m_line, 73, Value(*avg), "99,999.99");
        run.line("D", p.m_line, 84, Value(r.max_short), "99,999.99");
        // This report ends its pages one line earlier than the others.
        if (++p.m_line >= p.m_end_line) header();
    }
    run.finish("***  end of Supplier Reliability Analysis report  ***");
}

}  // namespace acc::purchase
