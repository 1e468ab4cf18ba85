// The stock item cost analysis printed from its rows (sc_value_reports_print.h).
#include <functional>
#include <string>
#include <vector>

#include "frame/report/ledger_report.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock::reports {

namespace {

constexpr const char* amount = "999,999,999.99";

// One column after the stock code: its heading, width, whether the heading is
// right-aligned at the column (else written 2 further on), and its value.
struct Column {
    const char* heading;
    int width;
    bool right;
    std::function<Value(const CostRow&)> value;
    std::string picture;
};

// Builds the columns in print order. The header and the rows both walk this one list, so a column
// added here appears in both. The page width comes from cost_analysis_width instead and must be
// kept in step with a change here.
std::vector<Column> cost_columns(const CostAsk& a) {
    // The picture that blanks zeros goes to the five cost columns only; quantity, total cost and
    // the retail figures still print a zero.
    const std::string cost_pic = a.show_zero_blank ? "@z 999,999,999.99" : amount;
    std::vector<Column> c = {
        {"          FIFO", 14, true, [](const CostRow& r) { return Value(r.fifo); }, cost_pic},
        {"          LIFO", 14, true, [](const CostRow& r) { return Value(r.lifo); }, cost_pic},
        {"          AVCO", 14, true, [](const CostRow& r) { return Value(r.avco); }, cost_pic},
        {"          LIST", 14, true, [](const CostRow& r) { return Value(r.list); }, cost_pic},
        {"          LAST", 14, true, [](const CostRow& r) { return Value(r.last); }, cost_pic},
        {"    QtyInStock", 14, true, [](const CostRow& r) { return Value(r.item->qty_stk); }, amount},
        {"    Total Cost", 14, true, [](const CostRow& r) { return Value(r.item->tot_cst); }, amount}};
    const auto text_col = [&](bool on, const char* heading, std::function<Value(const CostRow&)> v) {
        if (on) c.push_back({heading, 10, false, std::move(v), ""});
    };
    text_col(a.sdcode_col, "SalesDisc ", [](const CostRow& r) { return Value(r.item->sdcode); });
    text_col(a.sacode_col, "SalesAnl ", [](const CostRow& r) { return Value(r.item->sacode); });
    text_col(a.pdcode_col, "PurchDisc ", [](const CostRow& r) { return Value(r.item->pdcode); });
    text_col(a.pacode_col, "PurchAnl  ", [](const CostRow& r) { return Value(r.item->pacode); });
    text_col(a.pdate, "LastPurch ", [](const CostRow& r) { return Value(r.item->pdate); });
    if (a.retail) c.push_back({"   RetailPrice", 14, true, [](const CostRow& r) { return Value(r.retail); }, amount});
    if (a.disc_prices) {
        static const char* heads[] = {"   Disc.Price1", "   Disc.Price2", "   Disc.Price3", "   Disc.Price4",
                                      "   Disc.Price5"};
        // k is captured by value because the function runs after this loop has ended; each column
        // keeps its own index into the row's prices.
        for (size_t k = 0; k < 5; ++k)
            c.push_back({heads[k], 14, true, [k](const CostRow& r) { return Value(r.prices[k]); }, amount});
    }
    text_col(a.pudate, "LstRetUpdt", [](const CostRow& r) { return Value(r.item->pudate); });
    if (a.tot_val) c.push_back({" TotalRetValue", 14, true, [](const CostRow& r) { return Value(r.tot_val); }, amount});
    return c;
}

// Takes the rows one at a time and prints each at once, keeping none. The heading callback holds
// `this`, so the object must stay where it was built, and ask_ is a reference, so the ask must
// outlive it.
class CostAnalysisPrint : public CostSink {
public:
    CostAnalysisPrint(frame::Ctx c, const CostAsk& ask)
        : s_(c.app), ask_(ask), width_(cost_analysis_width(ask)), columns_(cost_columns(ask)), pg_(c) {
        pg_.page_digits = 3;
        pg_.heading = [this] { sc_cost_analysis_header(); };
        // The cost columns start after the description, or one column after the marker.
        first_ = ask.item_desc ? 67 : 21;
    }

    void sc_cost_analysis_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        // The title has 24 characters, so starting 12 before the middle centres it: at a width of
        // 132 it fills columns 54 to 77.
        pg_.line_at("H", 0, width_ / 2 - 12, Value("STOCK ITEM COST ANALYSIS"));
        pg_.line_at("H", 0, width_ - 25, Value(pg_.today_text()));
        pg_.line_at("H", 0, width_ - 7, Value(pg_.page_text()));
        pg_.line_at("H", 2, 0, Value("Stock Code"));
        if (ask_.item_desc) pg_.line_at("H", 2, 22, Value("Description"));
        int col = first_;
        for (const Column& c : columns_) {
            if (c.right) pg_.line_at("H", 2, col, Value(c.heading), "R");
            else pg_.line_at("H", 2, col + 2, Value(c.heading));
            col += c.width;
        }
        pg_.heading_done(3);
    }

    void progress(int64_t visited, int64_t total) override { frame::app_busy_bar(s_, visited, total); }

    void item(const CostRow& r) override {
        pg_.line("D", 0, Value(r.item->sku));
        if (text::trim(r.item->control) == "N") pg_.line("D", 20, Value("*"));
        if (ask_.item_desc) pg_.line("D", 22, Value(r.item->desc));
        // The same steps as in the header, so values stand under their headings. With the
        // description the seven fixed columns start at 67, 81, 95 and so on, and the first
        // optional one at 67 + 7 x 14 = 165.
        int col = first_;
        for (const Column& c : columns_) {
            pg_.line("D", c.right ? col : col + 2, c.value(r), c.picture);
            col += c.width;
        }
        ++pg_.m_line;
        // The heading comes right after the row that fills the page, not when the next row
        // arrives. If the last item fills a page, the end text therefore stands under a fresh
        // heading.
        if (pg_.m_line > pg_.m_end_line) pg_.heading();
    }

    void end() {
        ++pg_.m_line;
        pg_.end_text("Stock Item Cost Analysis", width_);
    }

private:
    frame::Session& s_;
    const CostAsk& ask_;
    int width_;
    std::vector<Column> columns_;
    frame::LedgerReportPage pg_;
    int first_ = 21;
};

}  // namespace

// The first heading is printed by hand, as item() asks for one only once a page is full; with no
// rows the report is still a heading and the end text. print.end() must follow the last row and
// precede run.finish().
void sc_cost_analysis(frame::Ctx c, const CostAsk& ask) {
    BusyBar busy(c);
    CostAnalysisPrint print(c, ask);
    frame::LedgerReportRun run(c, "Stock Item Cost Analysis");
    print.sc_cost_analysis_header();
    cost_analysis(c, ask, print);
    print.end();
    busy.close();
    run.finish();
}

}  // namespace acc::stock::reports
