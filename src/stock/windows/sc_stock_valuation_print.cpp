// The stock valuation report printed from its rows (sc_value_reports_print.h).
#include <string>
#include <vector>

#include "frame/report/ledger_report.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock::reports {

namespace {

constexpr const char* amount = "999,999,999.99";

// The heading's lines under "As of": the method when it is not the company's, the range
// and the codes given.
std::vector<std::string> valuation_lines(const Book& b, const ValuationAsk& ask) {
    std::vector<std::string> lines;
    const int method = valuation_method(b, ask.method);
    // Asking for the company's own method by number prints no line either, as both calls then give
    // the same method.
    if (method != valuation_method(b, 0)) lines.push_back("Valuation method: " + cost_method_name(method));
    const std::string lo = text::trim(ask.sku1);
    // A blank upper code means no upper limit. If the lower one is blank too, the range line is
    // left out.
    const std::string hi = text::trim(ask.sku2).empty() ? std::string(open_bound) : text::rtrim(ask.sku2);
    if (!lo.empty() || hi != open_bound) {
        // Blanks inside the lower code are dropped for the heading only: "AB 12" prints as "AB12",
        // while the request keeps its text.
        std::string squeezed;
        for (char ch : lo)
            if (ch != ' ') squeezed += ch;
        lines.push_back(lo.empty() ? "SKU range: start of database to " + hi : "SKU range: " + squeezed + " to " + hi);
    }
    const std::pair<const char*, const std::string*> codes[] = {{"Sales Discount Code: ", &ask.codes.sdcode},
                                                                {"Sales Analysis Code: ", &ask.codes.sacode},
                                                                {"Purchase Discount Code: ", &ask.codes.pdcode},
                                                                {"Purchase Analysis Code: ", &ask.codes.pacode}};
    for (const auto& [caption, code] : codes)
        if (!text::trim(*code).empty()) lines.push_back(caption + text::trim(*code));
    return lines;
}

// Receives the valuation's rows one by one and prints each as it comes, so no list of rows is
// held.
class ValuationPrint : public ValuationSink {
public:
    // Keeps a reference to the request, which must outlive this object. The extra heading lines
    // are built once and repeated on each page.
    ValuationPrint(frame::Ctx c, const ValuationAsk& ask) : ask_(ask), lines_(valuation_lines(c, ask)), pg_(c) {
        pg_.page_digits = 3;
        // The callback holds `this`, so the object must not be copied or moved once made.
        pg_.heading = [this] { sc_stock_valuation_header(); };
    }

    void sc_stock_valuation_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        pg_.line_at("H", 0, 48, Value("STOCK VALUATION"));
        pg_.line_at("H", 0, 75, Value(pg_.today_text()));
        pg_.line_at("H", 0, 95, Value(pg_.page_text()));
        pg_.line_at("H", 2, 0, Value("As of: " + pg_.date_text(ask_.date)));
        int row = 3;
        for (const std::string& l : lines_) pg_.line_at("H", row++, 0, Value(l));
        // Leaves a blank line before the column titles, whose row depends on the extra lines: with
        // none they stand on row 4 and the body starts at 5, with two on row 6 and the body at 7.
        ++row;
        pg_.line_at("H", row, 0, Value("Stock Code"), "", "A");
        pg_.line_at("H", row, 20, Value("Description"), "", "B");
        pg_.line_at("H", row, 60, Value("      In Stock"), "R", "C");
        pg_.line_at("H", row, 74, Value("    Total Cost"), "R", "D");
        pg_.line_at("H", row, 88, Value("  Total Retail"), "R", "E");
        pg_.heading_done(row + 1);
    }

    bool item(const ValuationRow& r) override {
        const ReportItem& it = *r.item;
        // Both forms fit 40 characters: 29 of the description plus the 11 of " [ARCHIVED]".
        const std::string desc =
            text::trim(it.status) == "A" ? text::left(it.desc, 29) + " [ARCHIVED]" : text::left(it.desc, 40);
        pg_.line("D", 0, Value(it.sku), "", "A");
        pg_.line("D", 20, Value(desc), "", "B");
        pg_.line("D", 60, Value(r.qty), amount, "C");
        pg_.line("D", 74, Value(r.cost), amount, "D");
        pg_.line("D", 88, Value(r.retail), amount, "E");
        ++pg_.m_line;
        if (pg_.m_line >= pg_.m_end_line) pg_.heading();
        return true;
    }

    void totals(const ValuationTotals& t) {
        if (pg_.m_line >= pg_.m_end_line - 4) pg_.heading();
        // The letters and columns repeat those of the headings and rows, so each total falls under
        // its own column.
        const char* sheets[] = {"C", "D", "E"};
        const int cols[] = {60, 74, 88};
        const Decimal figures[] = {t.qty, t.cost, t.retail};
        for (int i = 0; i < 3; ++i) pg_.line("T", cols[i], Value("    ----------"), "", sheets[i]);
        ++pg_.m_line;
        for (int i = 0; i < 3; ++i) pg_.line("T", cols[i], Value(figures[i]), amount, sheets[i]);
        pg_.m_line += 2;
        pg_.end_text("Stock Valuation", 102);
    }

    frame::LedgerReportPage& page() { return pg_; }

private:
    const ValuationAsk& ask_;
    std::vector<std::string> lines_;
    frame::LedgerReportPage pg_;
};

}  // namespace

void sc_stock_valuation(frame::Ctx c, const ValuationAsk& ask) {
    ValuationPrint print(c, ask);
    frame::LedgerReportRun run(c, "Stock Valuation Report");
    // The first heading is printed here because item asks for one only when a page is full. A
    // valuation without rows thus still gets its heading and totals.
    print.sc_stock_valuation_header();
    const ValuationTotals t = stock_valuation(c, ask, print);
    print.totals(t);
    run.finish();
}

}  // namespace acc::stock::reports
