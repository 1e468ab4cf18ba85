// The sales graph menu: its pages chosen by the buttons at its side, and the whole-ledger
// graphs it opens while it stays open.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "support/sales_fixture.h"
#include "sales/windows/graph_windows.h"
#include "sales/windows/sl_graph_menu.h"

namespace acc::ui::graphs {
namespace {

class GraphMenuTest : public acc::testing::SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_graph_windows(registry);
    }
};

TEST_F(GraphMenuTest, ButtonsChooseThePagesAndEachPageOpensItsGraph) {
    auto* menu = dynamic_cast<sl_graph_menu*>(app->open("sl_graph_menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->caption(), "Sales Ledger  -  Graphs");
    EXPECT_EQ(menu->page_shown(), 1);
    EXPECT_EQ(menu->get<forms::Label>("pgf_graphs.Page1.lbl_text").caption(),
              "Left click on the buttons to the right to display a brief description of each graph.");
    EXPECT_FALSE((*menu)["pgf_graphs.Page2.cmd_display"].effectively_visible());

    app->click((*menu)["cmd_sales"]);
    EXPECT_EQ(menu->page_shown(), 2);
    EXPECT_EQ(menu->get<forms::Label>("pgf_graphs.Page2.lbl_heading").caption(), "Sales/Profit Analysis");
    app->click((*menu)["pgf_graphs.Page2.cmd_display"]);
    EXPECT_EQ(app->forms_open("sl_graph_all_sales"), 1);

    app->click((*menu)["cmd_payments"]);
    EXPECT_EQ(menu->page_shown(), 3);
    EXPECT_NE(menu->get<forms::Label>("pgf_graphs.Page3.lbl_text").caption().find("each month.  This is useful"),
              std::string::npos);
    app->click((*menu)["pgf_graphs.Page3.cmd_display"]);
    app->click((*menu)["pgf_graphs.Page3.cmd_display"]);
    EXPECT_EQ(app->forms_open("sl_graph_all_payments"), 2);
    EXPECT_TRUE(app->is_open(menu));

    // The hint page never comes back; Esc closes the menu and leaves the graphs open.
    app->click((*menu)["cmd_sales"]);
    EXPECT_EQ(menu->page_shown(), 2);
    app->press_key(*menu, forms::key::escape);
    EXPECT_EQ(app->forms_open("sl_graph_menu"), 0);
    EXPECT_EQ(app->forms_open("sl_graph_all_payments"), 2);
}

}  // namespace
}  // namespace acc::ui::graphs
