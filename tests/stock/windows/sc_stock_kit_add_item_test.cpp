// Adding a component to a kit as a user would: the code typed (an alias leading to the
// item that supersedes it), refused when unknown, the quantity above 0, the link written.
#include <gtest/gtest.h>

#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_kit_add_item.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

class KitAddWindowTest : public StockItemWindowTest {
protected:
    sc_stock_kit_add_item* open_add(const std::string& kit) {
        return static_cast<sc_stock_kit_add_item*>(app->open("sc_stock_kit_add_item", {Value(kit)}));
    }
};

TEST_F(KitAddWindowTest, AComponentIsTypedCheckedAndLinked) {
    const std::string kit = stock_item("KIT"), part = stock_item("PART");
    code_record(part).replace("sf_status", Value("A"));
    ASSERT_TRUE(sc_supersede_item(book(), part, "PART2", "Widget PART"));
    sc_stock_kit_add_item* w = open_add(kit);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Add Stock Item to Kit");
    EXPECT_EQ(w->lbl_kit_sku.caption(), "KIT");
    EXPECT_FALSE(w->cmd_ok.enabled());
    type(w->txt_sku, Value("nope"));
    EXPECT_EQ(ui.message_texts().back(), "Stock code not found?     ");
    EXPECT_EQ(w->lbl_required.caption(), "Stock code not found?");
    type(w->txt_sku, Value(""));
    EXPECT_EQ(w->lbl_required.caption(), "Required!");
    // The old code leads to the item that supersedes it.
    type(w->txt_sku, Value("part"));
    EXPECT_EQ(text_of(w->txt_sku.value()), "PART2");
    EXPECT_EQ(w->lbl_desc.caption(), "Widget PART [ARCHIVED]");
    ASSERT_TRUE(w->cmd_ok.enabled());
    type(w->txt_qty, Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Quantity must be larger than zero     ");
    EXPECT_FALSE(w->cmd_ok.enabled());
    type(w->txt_qty, Value(Decimal::parse("1.5")));
    app->click(w->cmd_ok);
    EXPECT_FALSE(app->is_open(w));
    const KitFigures f = sc_kit_figures(book(), kit);
    ASSERT_EQ(f.components.size(), 1u);
    EXPECT_EQ(f.components[0].scode, part);
    EXPECT_EQ(f.components[0].per_kit, Decimal::parse("1.5"));
    // The kit itself is refused by the engine, nothing written.
    w = open_add(kit);
    type(w->txt_sku, Value("kit"));
    app->click(w->cmd_ok);
    EXPECT_EQ(ui.message_texts().back(), "A kit can not be one of its own components.");
    EXPECT_EQ(sc_kit_figures(book(), kit).components.size(), 1u);
    EXPECT_EQ(app->open("sc_stock_kit_add_item", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Could not locate kit?     ");
}

}  // namespace
}  // namespace acc::stock::testing
