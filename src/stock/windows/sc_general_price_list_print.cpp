// The general price list printed from its rows (sc_value_reports_print.h).
#include <string>
#include <vector>

#include "frame/report/ledger_report.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock::reports {

namespace {

// Prints the general price list by acting as the sink that general_price_list() feeds with rows.
// The heading is printed first, because its height varies with the selections and decides how many
// items fit on a page. Each row then goes to the current line, and a full page starts the next
// heading through the page's callback. A busy form stays open from before the first heading until
// the closing text has been printed.
constexpr const char* amount = "999,999,999.99";

class PriceListPrint : public PriceSink {
public:
    // ask and h are kept by reference and must outlive this object. The heading callback holds
    // this, so the object must also stay where it was built.
    PriceListPrint(frame::Ctx c, const PriceAsk& ask, const PriceHeading& h) : s_(c.app), ask_(ask), h_(h), pg_(c) {
        pg_.page_digits = 4;
        pg_.heading = [this] { sc_general_price_list_header(); };
    }

    // Selections that were not made take no row, so the column titles move up. With the price
    // level alone, the titles are on row 4 and heading_done() gets 5; with a price range and a
    // supplier as well, they are on row 6 and it gets 7.
    void sc_general_price_list_header() {
        const auto& co = s_.company();
        pg_.line_at("H", 0, 0, Value(pg_.company()), "", "A");
        pg_.line_at("H", 0, 38, Value("GENERAL PRICE LIST"), "", "B");
        pg_.line_at("H", 0, 70, Value(pg_.today_text()), "", "D");
        pg_.line_at("H", 0, 86, Value(pg_.page_text()), "", "E");
        std::vector<std::string> rows{"Price Level:    " + h_.level};
        if (h_.range) {
            const auto f = [&](const Decimal& v) {
                return text::trim(frame::report_format(s_, Value(v), "999,999,999,999.99"));
            };
            rows.push_back("Prices: from " + f(ask_.from) + " to " + f(ask_.to));
        }
        if (!h_.sales_analysis.empty()) rows.push_back("Sales Analysis: " + h_.sales_analysis);
        if (!h_.manufacturer.empty()) rows.push_back("Manufacturer:   " + h_.manufacturer);
        if (!h_.supplier.empty()) rows.push_back("Supplier:       " + h_.supplier);
        int row = 2;
        for (const std::string& r : rows) pg_.line_at("H", row++, 28, Value(r), "", "B");
        ++row;
        pg_.line_at("H", row, 0, Value("Stock Code"), "", "A");
        pg_.line_at("H", row, 20, Value("Description"), "", "B");
        pg_.line_at("H", row, 66, Value("         Price"), "R", "D");
        // The second price column shows the opposite tax basis to the main one, so a list with
        // tax-inclusive prices is titled "Excl" here.
        if (!co.app_notax && ask_.inctax)
            pg_.line_at("H", row, 80,
                        Value(text::pad_left((h_.prices_inc_tax ? "Excl" : "Inc.") + co.app_tax_short, 14)), "R", "E");
        pg_.heading_done(row + 1);
    }

    // The lines left for items on the page, once its heading is printed.
    int page_lines() const { return pg_.m_end_line - pg_.m_line + 1; }

    bool progress(int64_t visited, int64_t total) override {
        frame::app_busy_bar(s_, visited, total);
        return true;
    }

    void item(const PriceRow& r) override {
        pg_.line("D", 0, Value(r.item->sku), "", "A");
        pg_.line("D", 20, Value(text::left(r.item->desc, 45)), "", "B");
        if (r.starred) pg_.line("D", 65, Value("*"), "", "C");
        pg_.line("D", 66, Value(r.price), amount, "D");
        if (r.second) pg_.line("D", 80, Value(*r.second), amount, "E");
        ++pg_.m_line;
        if (pg_.m_line > pg_.m_end_line) pg_.heading();
    }

    void end() {
        // The note about the asterisk is printed for price choices 2 to 6 only, whether or not a
        // row was starred.
        if (ask_.price >= 2 && ask_.price <= 6) {
            ++pg_.m_line;
            pg_.line("T", 0, Value("An * before the price indicates a discount band could not be found for that item."),
                     "", "A");
            ++pg_.m_line;
        }
        ++pg_.m_line;
        pg_.end_text("General Price List", 95);
    }

private:
    frame::Session& s_;
    const PriceAsk& ask_;
    const PriceHeading& h_;
    frame::LedgerReportPage pg_;
};

}  // namespace

BusyBar::BusyBar(frame::Ctx c) : s_(c.app) {
    s_.open("app_busy");
    frame::app_busy_bar_setup(s_);
}

// Can be called more than once: open_ lets only the first call release the form.
void BusyBar::close() {
    if (open_) s_.release_form("app_busy");
    open_ = false;
}

// The heading texts are resolved first, so a refusal gives a warning and returns false before the
// busy form or the report run is opened.
bool sc_general_price_list(frame::Ctx c, const PriceAsk& ask) {
    const frame::Result<PriceHeading> h = price_list_heading(c, ask);
    if (!h) {
        frame::warning(c, h.reason());
        return false;
    }
    BusyBar busy(c);
    PriceListPrint print(c, ask, *h);
    frame::LedgerReportRun run(c, "General Price List");
    print.sc_general_price_list_header();
    PriceAsk paged = ask;
    // Can be read only once the heading is printed. It goes into a copy because ask is const and
    // the printer still refers to the original.
    paged.page_lines = print.page_lines();
    general_price_list(c, paged, *h, print);
    print.end();
    busy.close();
    run.finish();
    return true;
}

}  // namespace acc::stock::reports
