// The four purchase order reports over one fixture, compared as text (the selections,
// the order of the rows, the item details, the paging of each, the closing lines), and
// the options window that runs them: its dates, weekday labels and colours, the page
// each button shows, what each page passes and the "Processing....." state.
#include <gtest/gtest.h>

#include <sstream>

#include "data/settings_slots.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "frame/report/report_store.h"
#include "platform/forms/keys.h"
#include "purchase/po_records.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_report_menu.h"
#include "purchase/windows/po_reports_print.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace ST = data::ac_st;

// Orders of February 2025 of the two suppliers (Fenwick FEN001, Greystone GRE002), one of
// a supplier not on file, the preview copy, and one of March.
class PoReportsTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"po_th", "po_td", "ac_st"}) {
            create(t);
            ds->open(t);
        }
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append({{"st_num", Value(Decimal(0))}});
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_company = "Acme Trading";
            c.app_istax = true;
            c.app_tax_short = "VAT";
        });
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 36000); };
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        order("1", s1, 2, 1, d(2025, 2, 3), "120.00");
        line("1", 1, "BOLT                Bolt M6", "10", "0", "2.5", 1);
        line("1", 2, "Delivery charge", "1", "0", "15", 12);
        order("2", s2, 3, 2, d(2025, 2, 1), "50.00", d(2025, 2, 10), d(2025, 2, 14));
        line("2", 1, "NUT                 Nut M6", "5", "2", "0.4", 1);
        order("3", s1, 4, 3, d(2025, 2, 5), "80.00", d(2025, 2, 10), d(2025, 2, 10));
        line("3", 1, "A4                  Paper", "10", "4", "3", 1);
        line("3", 2, "A3                  Paper", "3", "0", "6", 1);
        line("3", 3, "A5                  Paper", "2", "2", "1", 1);
        order("4", s2, 5, 1, d(2025, 2, 7), "10.00");
        order("5", s1, 1, 1, d(2025, 2, 8), "20.00");
        order("99999999", s1, 0, 1, d(2025, 2, 4), "1.00");
        order("7", s1, 2, 1, d(2025, 3, 1), "30.00");
        order("8", "  999999", 2, 1, d(2025, 2, 4), "40.00");
    }
    void set_slot(data::SettingSlot slot, int v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(Decimal(v)));
    }
    void order(const std::string& code, const std::string& acode, int status, int instat, Date odate, const char* value,
               Date ddate = {}, Date ldate = {}) {
        ds->get("po_th").append({{"th_pcode", Value(order_code(code))}, {"th_status", Value(Decimal(status))},
                                 {"th_instat", Value(Decimal(instat))}, {"th_acode", Value(acode)},
                                 {"th_odate", Value(odate)}, {"th_ddate", Value(ddate)}, {"th_ldate", Value(ldate)},
                                 {"th_desc", Value("Order " + code)}, {"th_value", Value(Decimal::parse(value))}});
    }
    void line(const std::string& code, int n, const std::string& desc, const char* ord, const char* rec, const char* each,
              int tax) {
        ds->get("po_td").append({{"td_pcode", Value(order_code(code))}, {"td_line", Value(line_text(n))},
                                 {"td_lcode", Value(line_code_text(n))}, {"td_desc", Value(desc)},
                                 {"td_scode", Value(n == 2 && code == "1" ? std::string(8, ' ') : "     10" + code)},
                                 {"td_qty_ord", Value(Decimal::parse(ord))}, {"td_qty_rec", Value(Decimal::parse(rec))},
                                 {"td_each", Value(Decimal::parse(each))}, {"td_panal", Value("MATS")},
                                 {"td_taxcode", Value(Decimal(tax))}});
    }
    // The pages of the report on the clipboard (each begins with the company's name), each
    // line without its trailing blanks.
    std::vector<std::vector<std::string>> pages() {
        std::vector<std::vector<std::string>> out;
        std::istringstream in(ui.clipboard);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            line = text::rtrim(line);
            if (out.empty() || line.rfind("Acme Trading", 0) == 0) out.emplace_back();
            out.back().push_back(line);
        }
        return out;
    }
    frame::Ctx ctx() { return frame::Ctx{*app, *ds, "test"}; }
    static forms::Control& on(forms::Form& w, int page, const std::string& name) {
        return w["Pageframe1.Page" + std::to_string(page) + "." + name];
    }
    static std::string at(const std::string& s, size_t col, size_t n) { return text::rtrim(text::substr(s, col, n)); }
    const Date from = d(2025, 2, 1), to = d(2025, 2, 28);
};

TEST_F(PoReportsTest, OrdersByDateListTheCurrentOrdersOfTheRangeWithTheirHeading) {
    po_list_orders_by_date(ctx(), from, to, 1, 1, 1);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string> want = {
        "Acme Trading                  LIST PURCHASE ORDERS BY ORDER DATE Date 14/03/25         Page  1",
        "",
        "Order date range: 01/02/25 to 28/02/25",
        "Printing current orders only.",
        "Printing orders regardless of whether invoice/s from supplier received or not.",
        "",
        "Ord.Date  A/c      Supplier            P/O     Description/Job Ref. Status                Value",
        "01/02/25  GRE002   Greystone Logistics 2       Order 2              Part Received         50.00",
        "03/02/25  FEN001   Fenwick Paper Mills 1       Order 1              On Order             120.00",
        "04/02/25           Supplier a/c not fo 8       Order 8              On Order              40.00",
        "",
        "                            ***  end of Purchase Orders report  ***",
    };
    EXPECT_EQ(p[0], want);
}

TEST_F(PoReportsTest, TheChoicesSelectByStatusAndInvoiceStatusAndNeverThePreview) {
    struct Case {
        int status, instat;
        std::vector<std::string> codes;
    };
    const Case cases[] = {{2, 1, {"2", "1", "8", "3", "4", "5"}}, {3, 1, {"5"}}, {4, 1, {"1", "8"}}, {5, 1, {"2"}},
                          {6, 1, {"3"}},  {7, 1, {"4"}},  {2, 2, {"1", "8", "4", "5"}},  {2, 3, {"2"}},
                          {2, 4, {"3"}}};
    for (const Case& c : cases) {
        ui.clipboard.clear();
        po_list_orders_by_date(ctx(), from, to, c.status, c.instat, 1);
        std::vector<std::string> got;
        const auto pg = pages();
        for (const std::string& l : pg[0])
            if (l.size() > 47 && l[2] == '/') got.push_back(at(l, 39, 8));
        EXPECT_EQ(got, c.codes) << c.status << " " << c.instat;
    }
    ui.clipboard.clear();
    po_list_orders_by_date(ctx(), to, from, 2, 1, 1);  // a range that ends before it starts
    EXPECT_EQ(pages()[0].size(), 9u);
    EXPECT_EQ(pages()[0][8], "                            ***  end of Purchase Orders report  ***");
}

TEST_F(PoReportsTest, OrdersBySupplierWithTheirLinesAndTheItemHeading) {
    po_list_orders_by_supp(ctx(), from, to, 2, 1, 2);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string>& l = p[0];
    EXPECT_EQ(l[0].substr(32, 32), "LIST PURCHASE ORDERS BY SUPPLIER");
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[7], "");  // row 7 stays empty
    // Fenwick's orders by date (1, 3, 5), then Greystone's (2, 4); order 8 has no supplier.
    std::vector<std::string> rows;
    for (const std::string& s : l)
        if (s.size() > 47 && s[2] == '/') rows.push_back(at(s, 39, 8) + " " + at(s, 10, 8));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 FEN001", "3 FEN001", "5 FEN001", "2 GRE002", "4 GRE002"}));
    EXPECT_EQ(l[8].substr(0, 8), "03/02/25");
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[10], "    Ordered  Stock Code and/or Description                     P/A    VAT  Cost.Each   Received");
    EXPECT_EQ(l[11], "      10.00  BOLT                Bolt M6                       MATS     1     2.5000       0.00");
    EXPECT_EQ(l[12], "       1.00  Delivery charge                                   MATS     *    15.0000       0.00");
    EXPECT_EQ(l[13], "");
    EXPECT_EQ(l[14], "");
    EXPECT_EQ(l[15].substr(0, 8), "05/02/25");
    // An order without lines: the item heading alone, then two empty lines.
    const auto five = std::find_if(l.begin(), l.end(), [&](const std::string& s) { return at(s, 39, 8) == "5"; });
    ASSERT_NE(five, l.end());
    EXPECT_EQ(*(five + 1), "");
    EXPECT_EQ((five + 2)->substr(0, 11), "    Ordered");
    EXPECT_EQ(*(five + 3), "");
    EXPECT_EQ(*(five + 4), "");
    EXPECT_EQ((five + 5)->substr(0, 8), "01/02/25");
}

TEST_F(PoReportsTest, TheItemHeadingGoesOverToANewPageWhenFewerThanFourLinesAreLeft) {
    // Last line 17: order 1's row on line 8, the empty line 9, its heading and two lines
    // 10 to 12, two empty lines; order 3's row on 15 at the foot of the page, and with the
    // empty line 16 too few lines left for its heading: a new page, whose first body line
    // holds order 3's item heading.
    set_slot(ST::lines_per_page, 17);
    po_list_orders_by_supp(ctx(), from, to, 2, 1, 2);
    const auto p = pages();
    ASSERT_GE(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 16u);
    EXPECT_EQ(at(p[0][15], 39, 8), "3");
    EXPECT_EQ(p[1][0].substr(87), "Page  2");
    ASSERT_GE(p[1].size(), 10u);
    EXPECT_EQ(p[1][8].substr(0, 11), "    Ordered");
    EXPECT_EQ(p[1][9].substr(0, 20), "      10.00  A4     ");
}

TEST_F(PoReportsTest, ItemsOnOrderComeByItemWithBlankReceivedQuantities) {
    // Items 101 (order 1), 102 (order 2), 103 (order 3's three lines); order 1's text line first.
    po_list_items_on_order(ctx(), from, to, 2);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string> want = {
        "Acme Trading                    LIST STOCK ITEMS ON ORDER        Date 14/03/25         Page  1",
        "",
        "Order date range: 01/02/25 to 28/02/25",
        "Printing ALL orders.",
        "",
        "Ord.Date  P/O     Status         Stock Item                               Ordered      Received",
        "03/02/25  1       On Order       Delivery charge                             1.00",
        "03/02/25  1       On Order       BOLT                Bolt M6                10.00",
        "01/02/25  2       Part Received  NUT                 Nut M6                  5.00          2.00",
        "05/02/25  3       Completed      A4                  Paper                  10.00          4.00",
        "05/02/25  3       Completed      A3                  Paper                   3.00",
        "05/02/25  3       Completed      A5                  Paper                   2.00          2.00",
        "",
        "                         ***  end of Stock Items on Order report  ***",
    };
    EXPECT_EQ(p[0], want);
}

TEST_F(PoReportsTest, SupplierReliabilityMeasuresLatenessAndShortDelivery) {
    // Fenwick: orders 1 (on order) and 3 (completed on its delivery date; lines 10/4, 3/0
    // and 2/2); Greystone: order 2, four days late, part received; its cancelled order
    // does not count.
    po_supplier_reliability(ctx(), from, to);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string> want = {
        "Acme Trading                    SUPPLIER RELIABILITY ANALYSIS    Date 14/03/25         Page  1",
        "",
        "Purchase Order date range: 01/02/25 to 28/02/25  (must be 'on order', 'part received' or 'completed')",
        "",
        "                                                     Average    Maximum    Average    Maximum",
        "A/c.     Supplier                           P/O's  Days Late  Days Late  Qty Short  Qty Short",
        "FEN001   Fenwick Paper Mills                      2     0.00       0.00      60.00     100.00",
        "GRE002   Greystone Logistics                      1     4.00       4.00                  0.00",
        "",
        "                     ***  end of Supplier Reliability Analysis report  ***",
    };
    EXPECT_EQ(p[0], want);
}

TEST_F(PoReportsTest, EachReportBreaksItsPagesAtTheLastLineTheReliabilityOneLineEarlier) {
    // Last line 7: the reliability report takes one row a page (line 6), the items on order
    // two (lines 6 and 7); a page full to its last line sends the closing line over too.
    set_slot(ST::lines_per_page, 7);
    po_supplier_reliability(ctx(), from, to);
    auto p = pages();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].size(), 7u);
    EXPECT_EQ(p[1][6].substr(0, 6), "GRE002");
    EXPECT_EQ(p[2][7], "                     ***  end of Supplier Reliability Analysis report  ***");
    ui.clipboard.clear();
    po_list_items_on_order(ctx(), from, to, 2);
    p = pages();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].size(), 8u);
    EXPECT_EQ(p[1][6].substr(10, 1), "2");
    EXPECT_EQ(p[2].size(), 8u);
    EXPECT_EQ(p[3][7], "                         ***  end of Stock Items on Order report  ***");
}

// Opened from the stock menu's "List Stock Items on Order", the window shows that report's
// page; a page it has not is not asked for.
TEST_F(PoReportsTest, TheOptionsWindowOpensOnTheAskedReportsPage) {
    for (auto [asked, shown] : {std::pair{Value("5"), 5}, {Value("3"), 3}, {Value("9"), 1}, {Value(""), 1}}) {
        forms::Form* f = app->open("po_report_menu", {asked});
        ASSERT_TRUE(f && app->is_open(f));
        EXPECT_EQ(f->get<forms::PageFrame>("Pageframe1").active_page(), shown) << text_of(asked);
        app->release(*f);
    }
}

// Opened by the report's own name, the window shows that report's page and runs it.
TEST_F(PoReportsTest, TheItemsOnOrderNameOpensTheReportsPageAndRunsIt) {
    forms::Form* f = app->open("po_list_items_on_order");
    ASSERT_TRUE(f && app->is_open(f));
    EXPECT_EQ(f->get<forms::PageFrame>("Pageframe1").active_page(), 5);
    app->set_value_as_user(on(*f, 5, "Text1"), Value(from));
    app->set_value_as_user(on(*f, 5, "Text2"), Value(to));
    ui.clipboard.clear();
    app->click(dynamic_cast<ui::reportoutput&>(on(*f, 5, "cmd_report")).button());
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][0].substr(32, 25), "LIST STOCK ITEMS ON ORDER");
    EXPECT_NE(std::find(p[0].begin(), p[0].end(),
                        "03/02/25  1       On Order       BOLT                Bolt M6                10.00"),
              p[0].end());
    app->release(*f);
}

TEST_F(PoReportsTest, TheOptionsWindowShowsTheMonthBeforeAndRunsTheActivePagesReport) {
    forms::Form* f = app->open("po_report_menu");
    ASSERT_TRUE(f && app->is_open(f));
    forms::Form& w = *f;
    auto& pgf = w.get<forms::PageFrame>("Pageframe1");
    EXPECT_EQ(pgf.active_page(), 1);
    EXPECT_FALSE(w["Processing"].visible());
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(on(w, n, "Text1").value(), Value(d(2025, 2, 1)));
        EXPECT_EQ(on(w, n, "Text2").value(), Value(d(2025, 2, 28)));
        EXPECT_EQ(on(w, n, "Label5").caption(), "Saturday");
        EXPECT_EQ(on(w, n, "Label6").caption(), "Friday");
    }
    // The help line follows the pointer over a button.
    app->mouse_enter(w["cmd_supplier_reliability"]);
    EXPECT_EQ(w.help_line().substr(0, 33), "This will analyse P/O's sent to e");
    app->mouse_leave(w["cmd_supplier_reliability"]);
    EXPECT_EQ(w.help_line(), "");
    // To before From colours both; back in order restores both.
    app->click(w["cmd_po_by_order_date"]);
    ASSERT_EQ(pgf.active_page(), 2);
    app->set_value_as_user(on(w, 2, "Text2"), Value(d(2025, 1, 31)));
    app->set_focus(on(w, 2, "Text1"));
    EXPECT_EQ(on(w, 2, "Label6").caption(), "Friday");
    for (const char* t : {"Text1", "Text2"})
        EXPECT_EQ(on(w, 2, t).back_colour(), std::optional<forms::Colour>(frame::mandatory_colour)) << t;
    ui.answer_modal("find_date", Value(d(2025, 2, 28)));
    app->click(on(w, 2, "cmd_find2"));
    for (const char* t : {"Text1", "Text2"})
        EXPECT_NE(on(w, 2, t).back_colour(), std::optional<forms::Colour>(frame::mandatory_colour)) << t;
    // Page 2 with the item details: the order list with each order's lines.
    app->set_value_as_user(on(w, 2, "Optiongroup1"), Value(2));
    app->set_value_as_user(on(w, 2, "Optiongroup3"), Value(2));
    auto& output = dynamic_cast<ui::reportoutput&>(on(w, 2, "cmd_report"));
    app->click(output.button());
    auto got = pages();
    ASSERT_FALSE(got[0].empty());
    EXPECT_EQ(got[0][0].substr(30, 34), "LIST PURCHASE ORDERS BY ORDER DATE");
    EXPECT_EQ(got[0][3], "Printing ALL orders.");
    EXPECT_NE(std::find(got[0].begin(), got[0].end(),
                        "      10.00  BOLT                Bolt M6                       MATS     1     2.5000       0.00"),
              got[0].end());
    EXPECT_FALSE(w["Processing"].visible());
    EXPECT_TRUE(output.enable());
    // Page 5 the dates and the status; page 4 the dates alone.
    ui.clipboard.clear();
    app->click(w["cmd_stock_on_order"]);
    app->set_value_as_user(on(w, 5, "Optiongroup1"), Value(7));
    app->click(dynamic_cast<ui::reportoutput&>(on(w, 5, "cmd_report")).button());
    EXPECT_EQ(pages()[0][0].substr(32, 25), "LIST STOCK ITEMS ON ORDER");
    EXPECT_EQ(pages()[0][3], "Printing cancelled orders only");
    ui.clipboard.clear();
    app->click(w["cmd_supplier_reliability"]);
    app->click(dynamic_cast<ui::reportoutput&>(on(w, 4, "cmd_report")).button());
    EXPECT_EQ(pages()[0][6].substr(0, 6), "FEN001");
    app->press_key(w, forms::key::escape);
    EXPECT_FALSE(app->is_open(f));
}

}  // namespace
}  // namespace acc::purchase
