// The stock reports through the real PDF device, read back with pdftotext: the stock
// item details report with a list over a page break, the general stock report with its
// column headings, totals and end line, the stock analyses with a page break, and the
// stock value reports over several pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/report/report_devices.h"
#include "platform/qt/qt_output.h"
#include "stock/windows/sc_report_analysis.h"
#include "stock/windows/sc_report_cost_analysis.h"
#include "stock/windows/sc_report_general_price_list.h"
#include "stock/windows/sc_report_general_stock.h"
#include "stock/windows/sc_report_last_purchase.h"
#include "stock/windows/sc_report_stock_details.h"
#include "stock/windows/sc_report_valuation.h"
#include "support/pdf_text.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

// These tests run the larger stock reports to PDF files and compare the extracted text with
// figures worked out from the stock moves each test posts. The fixture routes report output to the
// PDF file device; a test then sets the page length, posts its moves, opens a window, fills in its
// options and runs it. Page length and stock live in the shared test company, so they must be in
// place before the report is run. The expected rows depend on the fixture's own BOLT item as well
// as on the items added here.
class StockReportPdfTest : public StockReportTest {
protected:
    void SetUp() override {
        StockReportTest::SetUp();
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        frame::plug_output_devices(*app, qt::paged_devices());
        frame::app_get_report_types(*app);
        // The number is looked up rather than written in, and only after the devices are plugged
        // in and the report types read.
        app->report.output = acc::testing::report_device_number(*app, frame::device::file_pdf);
    }
    // Runs the window's Report into a PDF file; its pages' text.
    std::pair<std::string, std::string> pdf(forms::Form& w, const std::string& name) {
        const std::string path = root + "/temp/" + name + ".pdf";
        // The answer has to be waiting before the click, since the report asks for its file name
        // while it runs.
        ui.answer_file(path);
        app->click(w.get<ui::reportoutput>("cmd_report").button());
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        // A page that does not exist gives empty text. The general stock test relies on this to
        // show that its report ends on page one.
        return {test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 2).value_or("")};
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(StockReportPdfTest, TheDetailsReportWithAListOverAPageBreak) {
    // Twenty movements and the item's details do not fit on 30 lines, so the movement list has to
    // break.
    set_slot(201, 30);
    // One movement a day from 1 to 20 February. The list prints the newest first, which is why
    // 20/02/25 is expected on page one and 01/02/25 on page two.
    for (int i = 1; i <= 20; ++i) move(true, adjustment, d(2025, 2, i), "1", "1.00");
    auto& w = static_cast<sc_report_stock_details&>(open("sc_report_stock_details", {Value(bolt)}));
    // The movements are an optional list; this box must be ticked before the run for them to be
    // printed.
    app->set_value_as_user(*w.chk_lists[0], Value(true));
    const auto [first, second] = pdf(w, "details");
    EXPECT_TRUE(has(first, "STOCK ITEM DETAILS")) << first;
    EXPECT_TRUE(has(first, "Stock Code BOLT"));
    EXPECT_TRUE(has(first, "Stock Movements:"));
    EXPECT_TRUE(has(first, "20/02/25"));
    EXPECT_TRUE(has(second, "STOCK ITEM DETAILS")) << second;
    EXPECT_TRUE(has(second, "Page 2"));
    EXPECT_TRUE(has(second, "01/02/25"));
    EXPECT_TRUE(has(second, "*** end of Stock Item Details report ***"));
}

TEST_F(StockReportPdfTest, TheGeneralStockReportsHeadingTotalsAndEndLine) {
    // Ten received at 1.25 give the total cost of 12.50 expected below.
    move(true, received_from_supplier, d(2025, 1, 10), "10", "1.25", "       7");
    auto& w = static_cast<sc_report_general_stock&>(open("sc_report_general_stock"));
    const auto [first, second] = pdf(w, "general");
    EXPECT_TRUE(has(first, "GENERAL STOCK REPORT")) << first;
    EXPECT_TRUE(has(first, "Stock Code Description StockQty"));
    EXPECT_TRUE(has(first, "BOLT Widget BOLT 10.00"));
    EXPECT_TRUE(has(first, "Total stock lines reported: 1"));
    EXPECT_TRUE(has(first, "Total cost of stock holding: 12.50"));
    EXPECT_TRUE(has(first, "*** end of General Stock report ***"));
    // One item fits on a single page, so there must be no second one.
    EXPECT_TRUE(second.empty());
}

TEST_F(StockReportPdfTest, TheAnalysesOverAPageBreak) {
    // Sixteen items sold: the sales and movement analyses take two pages of 20 lines.
    for (int i = 1; i <= 16; ++i) {
        // The zero keeps the codes in number order when sorted as text. Without it ITEM9 would
        // sort after ITEM16, and ITEM16 would no longer be the last row that the cases look for.
        const std::string sku = "ITEM" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        // The minimum of 5 is above the one unit left after the moves below, so each item also
        // qualifies for the below minimum report.
        const std::string code = stock_item(sku, {{"st_qty_min", Value(Decimal(5))}});
        StockMove m;
        m.cscode = code;
        m.type = received_from_supplier;
        m.quantity = Decimal(2);
        m.date = d(2025, 1, 10);
        m.cost_price = Decimal(1);
        m.skip_mc_update = true;
        ASSERT_TRUE(sc_put_stock(book(), m).ok());
        // The same move is reused for the sale: item and cost price of 1 carry over, while type,
        // quantity, date and selling price are replaced.
        m.type = sold;
        m.quantity = Decimal(1);
        m.date = d(2025, 2, 10);
        m.sell_price = Decimal(3);
        ASSERT_TRUE(sc_stock_out(book(), m).ok());
        // The sales figures are fed by a call of their own, with the same date, quantity and
        // prices as the movement. One sold at 3.00 with a cost of 1.00 gives each item's row, and
        // sixteen of them give the 48.00 total.
        sc_stock_sales(book(), code, m.date, m.quantity, m.sell_price, m.cost_price);
    }
    set_slot(201, 20);
    struct Case {
        const char* window;
        const char* title;
        const char* last_row;  // on the second page
        const char* totals;
        const char* end;
    };
    // The expected rows follow from two received and one sold: the movement row shows -1 and 2
    // leaving 1, and the minimum level row shows 5.00 against 1.00 in stock. The below minimum
    // case must stay last, because the loop shortens the page for it and does not set it back.
    const Case cases[] = {
        {"sc_report_sales_analysis1", "STOCK SALES ANALYSIS", "ITEM16 Widget ITEM16 0.00 1.00 1.00 3.00", "48.00",
         "*** end of Stock Sales Analysis report ***"},
        {"sc_report_sales_analysis2", "STOCK SALES ANALYSIS", "ITEM16 Widget ITEM16 0.00 3.00 0.00 3.00",
         "0.00 48.00 0.00 48.00", "*** end of Stock Sales Analysis report ***"},
        {"sc_report_movement_analysis", "STOCK MOVEMENT ANALYSIS", "ITEM16 Widget ITEM16 0 -1 2 1", "",
         "*** end of Stock Movement Analysis report ***"},
        {"sc_report_below_min_level", "STOCK BELOW MINIMUM LEVEL", "ITEM16 Widget ITEM16 0.00 5.00 1.00", "",
         "*** end of Stock Below Minimum Level report ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The seventeenth item is the fixture's BOLT.
        if (std::string(c.window) == "sc_report_below_min_level") set_slot(201, 14);  // 17 items below
        forms::Form& w = open(c.window);
        // Only windows built on the item range report have the two dates; for others the cast
        // gives null and the step is skipped. January to March takes in both the receipt of 10
        // January and the sale of 10 February.
        if (auto* range = dynamic_cast<ItemRangeReport*>(&w)) {
            app->set_value_as_user(range->txt_date1, Value(d(2025, 1, 1)));
            app->set_value_as_user(range->txt_date2, Value(d(2025, 3, 31)));
        }
        // The window's name doubles as the file name, so each case reads its own PDF and not one
        // left by the case before.
        const auto [first, second] = pdf(w, c.window);
        EXPECT_TRUE(has(first, c.title)) << first;
        EXPECT_TRUE(has(first, "Page 1"));
        EXPECT_TRUE(has(second, c.title)) << second;
        EXPECT_TRUE(has(second, "Page 2"));
        EXPECT_TRUE(has(second, c.last_row)) << second;
        EXPECT_TRUE(has(second, c.totals));
        EXPECT_TRUE(has(second, c.end));
        // Each window is released before the next case opens its own.
        app->release(w);
    }
}

// The valuation, the price list, the last purchase report and the cost analysis over
// pages of a few lines: each heading on every page, the valuation's totals, each end line.
TEST_F(StockReportPdfTest, TheValueReportsHeadingsPagesTotalsAndEndLines) {
    // With 12 lines to a page, the twelve items alone are enough to push every one of these
    // reports past page one.
    set_slot(201, 12);
    for (int i = 1; i <= 12; ++i) {
        StockMove m;
        // The codes run from ITEM11 to ITEM22, so they need no padding to sort in order.
        m.cscode = stock_item("ITEM" + std::to_string(10 + i), {{"st_control", Value("Y")}, {"st_retail", Value(Decimal(3))},
                                                                {"st_retper", Value(Decimal(1))}});
        m.type = received_from_supplier;
        m.quantity = Decimal(2);
        m.date = d(2025, 2, i);
        // The receipts name supplier account 7, which the last purchase report prints as SUPP
        // beside the cost of 1.00.
        m.code = "       7";
        m.cost_price = Decimal(1);
        m.sell_price = Decimal(3);
        m.skip_mc_update = true;
        ASSERT_TRUE(sc_put_stock(book(), m).ok());
    }
    // The first page and the rest.
    const auto pages = [&](forms::Form& w, const std::string& name) {
        const std::string path = root + "/temp/" + name + ".pdf";
        ui.answer_file(path);
        app->click(w.get<ui::reportoutput>("cmd_report").button());
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        return std::pair{test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 9).value_or("")};
    };
    {
        auto& w = static_cast<sc_report_valuation&>(open("sc_report_valuation"));
        const auto [first, last] = pages(w, "valuation");
        EXPECT_TRUE(has(first, "STOCK VALUATION")) << first;
        // No date is entered in this test, so this checks the date the window starts with.
        EXPECT_TRUE(has(first, "As of: 14/03/25"));
        EXPECT_TRUE(has(first, "Stock Code Description In Stock Total Cost Total Retail"));
        // Two units at cost 1.00 and retail 3.00 are worth 2.00 and 6.00.
        EXPECT_TRUE(has(first, "ITEM11 Widget ITEM11 2.00 2.00 6.00"));
        EXPECT_TRUE(has(last, "Page 2")) << last;
        // Twelve items of 2 units each give 24.00 in stock, 24.00 cost and 72.00 retail; BOLT adds
        // nothing to these totals.
        EXPECT_TRUE(has(last, "24.00 24.00 72.00"));
        EXPECT_TRUE(has(last, "*** end of Stock Valuation report ***"));
    }
    {
        auto& w = static_cast<sc_report_general_price_list&>(open("sc_report_general_price_list"));
        const auto [first, last] = pages(w, "prices");
        EXPECT_TRUE(has(first, "GENERAL PRICE LIST")) << first;
        EXPECT_TRUE(has(first, "Price Level: Retail"));
        // BOLT's price comes from the fixture, not from the items added above.
        EXPECT_TRUE(has(first, "BOLT Widget BOLT 2.00"));
        EXPECT_TRUE(has(last, "Page 2")) << last;
        EXPECT_TRUE(has(last, "*** end of General Price List report ***"));
    }
    {
        auto& w = static_cast<sc_report_last_purchase&>(open("sc_report_last_purchase"));
        // The February receipts fall after this start date, so all twelve items are in the report.
        app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 1)));
        const auto [first, last] = pages(w, "purchases");
        EXPECT_TRUE(has(first, "STOCK LAST PURCHASE")) << first;
        EXPECT_TRUE(has(first, "ITEM11 Widget ITEM11 SUPP 1.00"));
        EXPECT_TRUE(has(last, "Page 2")) << last;
        EXPECT_TRUE(has(last, "*** end of Stock Last Purchase report ***"));
    }
    {
        auto& w = static_cast<sc_report_cost_analysis&>(open("sc_report_cost_analysis"));
        const auto [first, last] = pages(w, "costs");
        EXPECT_TRUE(has(first, "STOCK ITEM COST ANALYSIS")) << first;
        EXPECT_TRUE(has(first, "FIFO LIFO AVCO LIST LAST QtyInStock Total Cost"));
        EXPECT_TRUE(has(last, "Page 2")) << last;
        EXPECT_TRUE(has(last, "*** end of Stock Item Cost Analysis report ***"));
    }
}

}  // namespace
}  // namespace acc::stock::testing
