// The supplier's purchases graph over the standard test ledger, driven as a user drives
// it: net purchases of the 46 months (outstanding and allocated invoices and credit
// notes net of tax; payments, deleted documents and other suppliers never), the
// read-out, the right click that opens the month's net documents, and a supplier that
// is not there.
#include <gtest/gtest.h>

#include "purchase/windows/pl_graph_account_purchases.h"
#include "sales/windows/month_lists.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::SalesLedgerTest;
using ui::graphs::graph_months;
using ui::graphs::sales_graph_window;

// The clock stands on 14 March 2025: the 46 months run from June 2021 to March 2025.
constexpr int dec_2024 = 43, jan_2025 = 44;

class PlPurchasesGraph : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        registry.register_form_class<pl_graph_account_purchases>("pl_graph_account_purchases");
        ui::register_month_list_windows(registry);
    }
    sales_graph_window& open(std::vector<Value> params) {
        auto* f = dynamic_cast<sales_graph_window*>(app->open("pl_graph_account_purchases", std::move(params)));
        if (!f) throw std::runtime_error("pl_graph_account_purchases did not open");
        return *f;
    }
    static std::vector<std::string> months_drawn(const sales_graph_window& w) {
        std::vector<std::string> out;
        for (int m = 1; m <= graph_months; ++m)
            if (const Decimal v = w.graph().series().value(m, 1); !v.is_zero())
                out.push_back(std::to_string(m) + "=" + v.to_string(2));
        return out;
    }
    void point_at_month(sales_graph_window& w, int month) {
        auto& plot = w.graph().plot_area();
        app->mouse_move(plot, forms::PointerEvent{w.graph().graph_line_data(month) + 5 - plot.left(), 100 - plot.top(), 0, 0});
    }
};

TEST_F(PlPurchasesGraph, DrawsTheSuppliersNetPurchasesAndOpensAMonthsDocuments) {
    purchase({s1, "H", invoice, d(2021, 6, 1), "OLD", "First month", "12.00", "2.00"});
    purchase({s1, "C", invoice, d(2021, 5, 31), "OLDER", "Before the months", "900.00", "0"});
    auto& w = open({Value(s1)});
    EXPECT_EQ(w.caption(), "Supplier Purchase Analysis");
    EXPECT_EQ(text::trim(w.get<forms::Label>("lbl_acno").caption()), "FEN001");
    EXPECT_EQ(w.graph().PrevDimensions(), 1);
    EXPECT_EQ(months_drawn(w), (std::vector<std::string>{"1=10.00", "43=400.00", "44=160.00", "45=60.00"}));
    EXPECT_EQ(w.purchases()[dec_2024 - 1], Decimal(400));

    point_at_month(w, jan_2025);
    EXPECT_EQ(w.get<forms::Label>("lbl_first_caption").caption(), "Purchases:");
    EXPECT_EQ(w.get<forms::Label>("lbl_first_value").caption(), "160.00");
    EXPECT_FALSE(w.get<forms::Label>("lbl_second_value").visible());

    app->right_click(w.graph().plot_area());
    const forms::Form* list = app->find_form("pl_graph_account_purchases_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->params(), (std::vector<Value>{Value(s1), Value(d(2025, 1, 1)), Value(Decimal(1))}));
    EXPECT_EQ(list->get<forms::ListBox>("list1").rows().size(), 2u);  // January's invoice and credit note
    EXPECT_TRUE(app->is_open(&w));
}

TEST_F(PlPurchasesGraph, ASupplierNotThereIsSaidAndTheWindowCloses) {
    app->open("pl_graph_account_purchases", {Value("     999")});
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Supplier account not found?     ");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    EXPECT_EQ(app->forms_open("pl_graph_account_purchases"), 0);
}

}  // namespace
}  // namespace acc::purchase
