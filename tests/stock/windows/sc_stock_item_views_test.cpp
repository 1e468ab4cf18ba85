// The item views as a user opens them: the sales of an item to one customer (only that
// customer's sales and returns, newest first, the document behind a row, the sales ledger
// right), the age of its stock (the movements still holding stock, the remaining column
// by method, the documents behind a row, the reload on regaining the focus) and its sales
// analysis (six years' figures, eight months, the alternatives opening analyses of their
// own).
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_item_views.h"
#include "support/opened_window.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;
using nominal::testing::d;

class ItemViewsTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        for (const char* n : {"sc_movement_details", "sl_tran_invoice_1", "sl_tran_invoice_2", "pl_tran_invoice_1",
                              "pl_tran_invoice_2", "sl_account_details_1", "sl_account_details_2", "sc_stock_details_1",
                              "sc_stock_details_2"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
        bolt = stock_item("BOLT", {{"st_control", Value("Y")}});
        table("sl_ac").append({{"ac_acode", Value("      C1")}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme Garage")}});
        table("sl_ac").append({{"ac_acode", Value("      C2")}, {"ac_accno", Value("BETA")}, {"ac_name", Value("Beta Motors")}});
    }
    // A movement through the engine with a document header made by `tcode` (none: no header).
    std::string movement(int type, const char* qty, Date date, const char* price = "2", const std::string& acode = "",
                         const std::string& tcode = "", const char* per = "1") {
        StockMove m;
        m.cscode = bolt;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.cost_price = Decimal::parse(price);
        m.sell_price = Decimal::parse(price);
        m.sell_per = Decimal::parse(per);
        m.date = date;
        m.code = acode;
        m.skip_mc_update = true;
        if (!tcode.empty()) {
            m.href = text::pad_left(std::to_string(++headers), 8);
            table("sc_mh").append({{"mh_href", Value(m.href)}, {"mh_tcode", Value(tcode)}, {"mh_type", Value(Decimal(type))}});
        }
        const bool in = type == returned_from_customer || type == received_from_supplier || type == opening_balance ||
                        type == adjustment;
        const std::string mref = (in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).value();
        if (is_sales_type(type)) sc_stock_sales(book(), bolt, m.date, in ? -m.quantity : m.quantity, Decimal(0), Decimal(0));
        return mref;
    }
    void profile(int position, char digit) {
        change([&](frame::CompanyContext& c) { c.user_profile[static_cast<size_t>(position - 1)] = digit; });
    }
    std::vector<std::string> shown(forms::ListBox& l) {
        std::vector<std::string> v;
        for (int i = 1; i <= l.row_count(); ++i) v.push_back(text::rtrim(l.visible_text(i)));
        return v;
    }

    std::map<std::string, std::vector<std::vector<Value>>> opened;
    std::string bolt;
    int headers = 0;
};

TEST_F(ItemViewsTest, SalesToACustomerListOnlyHisSalesAndReturnsNewestFirst) {
    movement(received_from_supplier, "20", d(2025, 1, 2));
    table("sl_th").append({{"th_tcode", Value("      T1")}, {"th_type", Value(Decimal(1))}, {"th_acode", Value("      C1")}});
    movement(sold, "3", d(2025, 1, 10), "5", "      C1", "      T1");
    movement(sold, "1", d(2025, 1, 10), "7", "      C2", "      T9");
    movement(returned_from_customer, "1", d(2025, 2, 1), "25", "      C1", "      T2", "0");
    movement(sold, "2", d(2025, 2, 1), "45", "      C1", "      T3", "10");
    auto* w = static_cast<sc_stock_customer_sales*>(
        app->open("sc_stock_customer_sales", {Value(bolt), Value("      C1")}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Sales of Stock Item to Customer");
    EXPECT_EQ(w->lbl_accno.caption(), "ACME");
    EXPECT_EQ(w->lbl_name.caption(), "Acme Garage");
    // The same day's latest entry first; a per of 0 counts as 1, one of 10 divides.
    EXPECT_EQ(shown(w->lst_sales), (std::vector<std::string>{
                                       "01/02/25  Inv         -2.00              4.50",
                                       "01/02/25  Crd          1.00             25.00",
                                       "10/01/25  Inv         -3.00              5.00",
                                   }));
    EXPECT_FALSE(w->cmd_invoice.enabled());
    app->select_row(w->lst_sales, 3);
    ASSERT_TRUE(w->cmd_invoice.enabled());
    app->click(w->cmd_invoice);
    ASSERT_EQ(opened["sl_tran_invoice_2"].size(), 1u);
    EXPECT_EQ(opened["sl_tran_invoice_2"][0][1], Value("      T1"));
    // The header of a row gone: said, the window stays.
    app->select_row(w->lst_sales, 1);
    app->click(w->cmd_invoice);
    EXPECT_EQ(ui.message_texts().back(), "Sales Ledger transaction not found?     ");
    app->click(w->lbl_name);
    EXPECT_EQ(opened["sl_account_details_2"].size(), 1u);

    // Without sales ledger access the list shows, nothing opens.
    profile(3, '3');
    w = static_cast<sc_stock_customer_sales*>(app->open("sc_stock_customer_sales", {Value(bolt), Value("      C1")}));
    app->select_row(w->lst_sales, 3);
    EXPECT_FALSE(w->cmd_invoice.enabled());
    app->dbl_click(w->lst_sales);
    app->click(w->lbl_accno);
    EXPECT_EQ(opened["sl_tran_invoice_2"].size(), 1u);
    EXPECT_EQ(opened["sl_account_details_2"].size(), 1u);

    // A customer who never bought it: an empty list; unknown codes close the window.
    w = static_cast<sc_stock_customer_sales*>(app->open("sc_stock_customer_sales", {Value(bolt), Value("      C2")}));
    EXPECT_EQ(w->lst_sales.row_count(), 1);
    EXPECT_EQ(app->open("sc_stock_customer_sales", {Value(bolt), Value("      C7")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Customer account could not be found?     ");
    EXPECT_EQ(app->open("sc_stock_customer_sales", {Value("   99999"), Value("      C1")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item could not be found?     ");
}

TEST_F(ItemViewsTest, AgeOfStockListsWhatStillHoldsStockByMethod) {
    const std::string opening = movement(opening_balance, "5", d(2025, 1, 2), "2");
    movement(received_from_supplier, "4", d(2025, 2, 3), "3", "", "      P1");
    movement(adjustment, "1", d(2025, 2, 10), "4");
    StockMove out;
    out.cscode = bolt, out.type = adjustment, out.quantity = Decimal(6), out.date = d(2025, 3, 1);
    ASSERT_TRUE(sc_stock_out(book(), out));  // FIFO keeps 3 of the receipt and the 1
    auto* w = static_cast<sc_stock_age*>(app->open("sc_stock_age", {Value(bolt)}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Age of Stock");
    EXPECT_EQ(w->lbl_qty.caption(), "4.00");
    EXPECT_EQ(w->lbl_cost.caption(), "6.50");  // 26.00 held, the 6 taken out at no cost
    EXPECT_EQ(w->lst_age.heading(), "Date      Movement           Quantity         Unit Cost     Remaining");
    EXPECT_EQ(shown(w->lst_age), (std::vector<std::string>{
                                     "10/02/25  Adjustment             1.00              4.00          1.00",
                                     "03/02/25  Received               4.00              3.00          3.00",
                                 }));
    EXPECT_FALSE(w->cmd_original.enabled());
    // The receipt leads to its purchase document, the adjustment to its movement.
    app->select_row(w->lst_age, 2);
    app->click(w->cmd_original);
    EXPECT_EQ(ui.message_texts().back(), "Purchase Ledger transaction not found?     ");
    app->select_row(w->lst_age, 1);
    app->click(w->cmd_original);
    app->click(w->cmd_movement);
    EXPECT_EQ(opened["sc_movement_details"].size(), 2u);

    // Under LIFO the remaining column shows the LIFO layers of the same rows; under AVCO,
    // or for an item not tracked, no remaining column.
    set_slot(slot::sc_cost_method, 2);
    app->open("sc_stock_age", {Value(bolt)});
    app->activate(*w);  // back in the window: the list is read again
    // (the opening balance, not listed, holds the LIFO layer)
    for (const std::string& row : shown(w->lst_age)) EXPECT_EQ(row.substr(55), "          0.00");
    set_slot(slot::sc_cost_method, 3);
    w = static_cast<sc_stock_age*>(app->open("sc_stock_age", {Value(bolt)}));
    EXPECT_EQ(w->lst_age.heading(), "Date      Movement           Quantity         Unit Cost");
    EXPECT_EQ(w->lst_age.row_count(), 2);
    EXPECT_EQ(shown(w->lst_age)[0].size(), 55u);
    (void)opening;
}

TEST_F(ItemViewsTest, SalesAnalysisShowsYearsMonthsAndAlternatives) {
    db::Cursor& to = table("sc_to");
    to.append({{"to_scode", Value(bolt)}, {"to_year", Value("2025")}, {"to_sqty", Value(Decimal(10))},
               {"to_sval", Value(Decimal(150))}, {"to_cval", Value(Decimal(100))}});
    to.append({{"to_scode", Value(bolt)}, {"to_year", Value("2024")}, {"to_sqty", Value(Decimal(2))},
               {"to_sval", Value(Decimal(30))}, {"to_cval", Value(Decimal(0))}});
    to.append({{"to_scode", Value(bolt)}, {"to_year", Value("2023")}, {"to_sqty", Value(Decimal(1))},
               {"to_sval", Value(Decimal(5))}, {"to_cval", Value(Decimal(8))}});
    movement(received_from_supplier, "50", d(2024, 1, 2));
    movement(sold, "4", d(2025, 2, 10), "2", "      C1");
    movement(sold, "7", d(2024, 8, 10), "2", "      C1");
    const std::string alt = stock_item("ALT", {{"st_control", Value("Y")}});
    const std::string gone = stock_item("GONE");
    ASSERT_TRUE(sc_add_link(book(), alternative_item, bolt, alt, Decimal(0)));
    ASSERT_TRUE(sc_add_link(book(), alternative_item, bolt, gone, Decimal(0)));
    item(gone).delete_record();  // its records gone, the link left behind
    code_record(gone).delete_record();
    to.append({{"to_scode", Value(alt)}, {"to_year", Value("2024")}, {"to_sqty", Value(Decimal(3))}});

    auto* w = static_cast<sc_stock_analysis*>(app->open("sc_stock_analysis", {Value(bolt)}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Item Sales History Analysis");
    EXPECT_EQ(w->lbl_in_stock.caption(), "39.00");
    struct Row {
        const char *qty, *value, *profit, *markup;
    };
    // (the sales below add their quantities to the totals written here)
    const Row rows[] = {{"14.00", "150.00", "50.00", "50.00"}, {"9.00", "30.00", "30.00", "no cost"},
                        {"1.00", "5.00", "-3.00", "-37.50"},  {"0.00", "0.00", "0.00", "0.00"}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w->lbl_year_qty[k]->caption(), rows[k].qty);
        EXPECT_EQ(w->lbl_year_value[k]->caption(), rows[k].value);
        EXPECT_EQ(w->lbl_year_profit[k]->caption(), rows[k].profit);
        EXPECT_EQ(w->lbl_year_markup[k]->caption(), rows[k].markup);
    }
    // The working date is in March: February first, then back to July.
    EXPECT_EQ(w->lbl_month[0]->caption(), "Feb");
    EXPECT_EQ(w->lbl_month_qty[0]->caption(), "4");
    EXPECT_EQ(w->lbl_month[6]->caption(), "Aug");
    EXPECT_EQ(w->lbl_month_qty[6]->caption(), "7");
    EXPECT_EQ(w->lbl_month[7]->caption(), "Jul");
    EXPECT_EQ(w->lbl_month_qty[7]->caption(), "0");

    app->activate_page(w->pgf, w->pg_alternatives.name());
    ASSERT_EQ(w->lst_alternatives->row_count(), 1);  // the deleted item is not listed
    EXPECT_EQ(text::rtrim(w->lst_alternatives->visible_text(1)), "ALT                       0.00      0.00      3.00");
    app->select_row(*w->lst_alternatives, 1);
    auto* a = dynamic_cast<sc_stock_analysis*>(app->front());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, w);
    EXPECT_EQ(a->lbl_sku.caption(), "ALT");
    EXPECT_EQ(a->lbl_year_qty[0]->caption(), "0.00");
    app->click(a->lbl_desc);
    ASSERT_EQ(opened["sc_stock_details_2"].size(), 1u);
    EXPECT_EQ(opened["sc_stock_details_2"][0][0], Value(alt));
    EXPECT_EQ(app->open("sc_stock_analysis", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item not found?     ");
}

}  // namespace
}  // namespace acc::stock::testing
