// The merge window as a user drives it from the stock item window: the item typed, found,
// refused or picked; the confirmation; the merge under the item window's soft lock and the
// item window showing the merged item; rights "0", "1" and "2".
#include <gtest/gtest.h>

#include "stock/windows/sc_stock_merge.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

class StockMergeWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        keep = stock_item("KEEP");
        drop = stock_item("DROP", {{"st_bin1", Value("A1")}});
        set_slot(slot::sc_supersession_action, 1);
    }
    sc_stock_merge& merge_window(sc_stock_details& w) {
        app->click(w.cmd_merge);
        auto* m = dynamic_cast<sc_stock_merge*>(app->front());
        EXPECT_NE(m, nullptr);
        return *m;
    }
    std::string keep, drop;
};

TEST_F(StockMergeWindowTest, TheItemTypedIsMergedIntoTheItemShown) {
    sc_stock_details& w = window(keep);
    sc_stock_merge& m = merge_window(w);
    EXPECT_EQ(m.caption(), "Stock Control  -  Merge Stock Items");
    EXPECT_EQ(m.lbl_sku.caption(), "KEEP");
    EXPECT_TRUE(m.chk_merge.checked());  // preset by the stock settings
    EXPECT_FALSE(m.cmd_ok.enabled());
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"nope", "No stock item found with that code?     "},
                          Case{"keep", "You can't supercede a stock item to itself.  "}}) {
        type(m.txt_other, Value(c.typed));
        EXPECT_EQ(ui.message_texts().back(), c.message);
        EXPECT_FALSE(m.cmd_ok.enabled()) << c.typed;
        EXPECT_EQ(m.txt_other.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    }
    type(m.txt_other, Value("drop"));
    EXPECT_EQ(m.lbl_other_desc.caption(), "Widget DROP");
    ASSERT_TRUE(m.cmd_ok.enabled());
    // No at the question leaves both items.
    ui.expect_message("Merge stock item DROP into stock item KEEP?  DROP will be deleted, and all its data, including "
                      "its stock movements, moved to KEEP.     ",
                      forms::Answer::No);
    app->click(m.cmd_ok);
    EXPECT_EQ(field(drop, "st_bin1"), "A1");
    ui.answer_next(forms::Answer::Yes);
    app->click(m.cmd_ok);
    EXPECT_FALSE(app->is_open(&m));
    EXPECT_EQ(field(drop, "st_bin1"), "<missing>");
    EXPECT_EQ(field(keep, "st_bin1"), "A1");
    // The item window shows the merged item and keeps its soft lock.
    EXPECT_NE(text_of(w.edt_log.value()).find("Item DROP superceded to this item"), std::string::npos);
    EXPECT_NE(field(keep, "xx_rlock"), "");
    EXPECT_EQ(app->find_form("app_busy"), nullptr);
}

TEST_F(StockMergeWindowTest, RightsDecideWhetherOkMerges) {
    for (char right : {'2', '1', '0'}) {
        SCOPED_TRACE(right);
        change([&](frame::CompanyContext& co) { co.user_profile[5] = right; });
        const std::string other = stock_item(std::string("OTHER") + right);
        forms::Form* f = app->open("sc_stock_merge", {Value(keep)});
        ASSERT_NE(f, nullptr);
        auto& m = static_cast<sc_stock_merge&>(*f);
        EXPECT_EQ(m.caption().ends_with("  (VIEW ONLY)"), right == '2');
        EXPECT_EQ(m.txt_other.read_only(), right == '2');
        if (right == '2') {
            app->release_all();
            continue;
        }
        type(m.txt_other, Value(std::string("OTHER") + right));
        ASSERT_TRUE(m.cmd_ok.enabled());
        ui.answer_next(forms::Answer::Yes);
        app->click(m.cmd_ok);
        EXPECT_EQ(field(other, "st_scode"), "<missing>");
    }
}

}  // namespace
}  // namespace acc::stock::testing
