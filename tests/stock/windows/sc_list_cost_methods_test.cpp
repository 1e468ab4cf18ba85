// The cost method window: each letter of a cost's trace with its meaning, in the order the
// costing steps ran, under the item's SKU and description.
#include <gtest/gtest.h>

#include "stock/windows/sc_list_cost_methods.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;

class CostMethodWindow : public StockWindowTest {};

TEST_F(CostMethodWindow, EachStepOfTheTraceIsListedWithItsMeaning) {
    std::vector<std::string> rows;
    std::string item;
    ui.on_modal("sc_list_cost_methods", [&](Form& f) {
        rows = static_cast<forms::ListBox&>(f["list1"]).rows();
        item = label(f, "lbl_item");
        app->click(f["cmd_close"]);
    });
    app->call("sc_list_cost_methods", {Value("IS"), Value("AB10"), Value("Angle bracket")});
    EXPECT_EQ(rows, (std::vector<std::string>{"I  FIFO - First In First Out", "S  Cost entered manually/edited"}));
    EXPECT_EQ(item, "AB10  Angle bracket");
    EXPECT_EQ(cost_method_rows(""), std::vector<std::string>{"No cost method was recorded for this cost."});
}

}  // namespace
}  // namespace acc::stock::testing
