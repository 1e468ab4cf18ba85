// The supersession windows as a user drives them from the stock item window: a new code
// with the old one kept as an alias, an old code added (merging the item that had it),
// an alternative linked; the codes each refuses, and Cancel writing nothing.
#include <gtest/gtest.h>

#include "stock/windows/sc_stock_supersession.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

// Two items, one of which has a bin the other lacks, so that a merge leaves a trace. The slot is
// set to 2, which makes the merge box start unticked.
class SupersessionWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        abc = stock_item("ABC1");
        other = stock_item("OTHER", {{"st_bin1", Value("B7")}});
        set_slot(slot::sc_supersession_action, 2);
    }
    // Goes the way a user would: brings up the supersessions page, clicks the button and takes the
    // window now in front, which must be a W. It returns a reference, so it uses EXPECT; ASSERT
    // would need a function returning void.
    template <class W>
    W& from_page(sc_stock_details& w, forms::Button& b) {
        EXPECT_TRUE(app->activate_page(w.pgf, w.pg_supercessions.name()));
        app->click(b);
        auto* f = dynamic_cast<W*>(app->front());
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Finds a code whether it is an item's present code or an alias; alias() tells which, and an
    // alias carries the item it leads to in xcode.
    std::optional<StockCodeRecord> sku(const char* code) { return sc_item_by_sku(book(), code); }
    std::string abc, other;
};

TEST_F(SupersessionWindowTest, SupersedeGivesTheItemANewCodeAndKeepsTheOldOne) {
    sc_stock_details& w = window(abc);
    auto& s = from_page<sc_stock_superceed>(w, *w.lists.supersessions.supersede);
    EXPECT_EQ(s.caption(), "Stock Control  -  Supersede Stock Item");
    // The box starts with the present code, which is no valid new one, so OK stays off until
    // another is typed.
    EXPECT_EQ(text_of(s.txt_sku.value()), "ABC1");
    EXPECT_FALSE(s.cmd_ok.enabled());
    struct Case {
        const char* code;
        const char* message;
    };
    // Codes are compared without regard to case: "abc1" meets the item's own code ABC1, and
    // "other" that of the second item. Neither can be taken.
    for (const Case& c : {Case{"", "You must enter a new stock code.     "},
                          Case{"abc1", "Stock item with this code already exists?     "},
                          Case{"other", "Stock item with this code already exists?     "}}) {
        type(s.txt_sku, Value(c.code));
        EXPECT_EQ(ui.message_texts().back(), c.message);
        EXPECT_FALSE(s.cmd_ok.enabled()) << c.code;
    }
    type(s.txt_sku, Value("abc2"));
    type(s.txt_desc, Value("New bracket"));
    ASSERT_TRUE(s.cmd_ok.enabled());
    app->click(s.cmd_ok);
    EXPECT_FALSE(app->is_open(&s));
    // ABC2 leads to the same internal code as before. Superseding changes the code a user sees,
    // not the key other records hold, so those need no change.
    EXPECT_EQ(sku("ABC2")->scode, abc);
    EXPECT_EQ(sku("ABC2")->desc, "New bracket");
    ASSERT_TRUE(sku("ABC1") && sku("ABC1")->alias());
    EXPECT_EQ(sku("ABC1")->xcode, abc);
    // The alias keeps the description the item had; the one typed goes with the new code.
    EXPECT_EQ(sku("ABC1")->desc, "Widget ABC1");
}

TEST_F(SupersessionWindowTest, AddingAnOtherItemsCodeWarnsThenMergesIt) {
    sc_stock_details& w = window(abc);
    auto& a = from_page<sc_stock_supercession_add>(w, *w.lists.supersessions.add);
    EXPECT_EQ(a.caption(), "Stock Control  -  Add Supersession");
    EXPECT_FALSE(a.chk_merge.checked());  // slot 174 is 2
    type(a.txt_sku, Value("abc1"));
    EXPECT_EQ(ui.message_texts().back(), "You can't supercede a stock item to itself.  ");
    EXPECT_FALSE(a.cmd_ok.enabled());
    // Unlike the item's own code, this one gets a warning and not a refusal: the description is
    // filled in and OK comes on.
    type(a.txt_sku, Value("other"));
    EXPECT_EQ(ui.message_texts().back(),
              "This is an existing stock item.  If you continue and make it a supercession, the two stock items will be "
              "merged.  ");
    EXPECT_EQ(text_of(a.txt_desc.value()), "Widget OTHER");
    ASSERT_TRUE(a.cmd_ok.enabled());
    app->click(a.cmd_ok);
    EXPECT_FALSE(app->is_open(&a));
    // The merged item is gone as an item, and its code lives on as an alias of the one that took
    // it in.
    EXPECT_FALSE(sc_item_code_record(book(), other));
    ASSERT_TRUE(sku("OTHER") && sku("OTHER")->alias());
    EXPECT_EQ(sku("OTHER")->xcode, abc);
    EXPECT_EQ(field(abc, "st_bin1"), "B7");  // bins are always taken
    // The item window shows the merged item and keeps its soft lock.
    EXPECT_NE(text_of(w.edt_log.value()).find("Item OTHER superceded to this item"), std::string::npos);
    EXPECT_NE(field(abc, "xx_rlock"), "");
    // A code nobody has: only the alias, with the description typed.
    auto& b = from_page<sc_stock_supercession_add>(w, *w.lists.supersessions.add);
    // Typed in lower case and found below as OLD-9, since codes are stored in capitals.
    type(b.txt_sku, Value("old-9"));
    type(b.txt_desc, Value("Old nine"));
    app->click(b.cmd_ok);
    EXPECT_EQ(sku("OLD-9")->desc, "Old nine");
}

TEST_F(SupersessionWindowTest, AnAlternativeIsAnyItemFoundAndCancelWritesNothing) {
    sc_stock_details& w = window(abc);
    auto& a = from_page<sc_stock_alternative_add>(w, *w.lists.supersessions.add_alt);
    EXPECT_EQ(a.caption(), "Stock Control  -  Add an Alternative Stock Item");
    type(a.txt_sku, Value("nope"));
    EXPECT_EQ(ui.message_texts().back(), "No stock item found with that code?     ");
    EXPECT_EQ(a.lbl_found.caption(), "Not found?");
    EXPECT_FALSE(a.cmd_ok.enabled());
    // While the pointer rests on Cancel the check stays silent.
    const size_t told = ui.message_texts().size();
    app->mouse_enter(a.cmd_cancel);
    type(a.txt_sku, Value(""));
    EXPECT_EQ(ui.message_texts().size(), told);
    // Leaving the button brings the check back, so the code typed next is looked up again.
    app->mouse_leave(a.cmd_cancel);
    type(a.txt_sku, Value("other"));
    EXPECT_EQ(a.lbl_found.caption(), "Widget OTHER");
    // A valid item was found and OK was possible, yet Cancel leaves the link table without a row.
    app->click(a.cmd_cancel);
    EXPECT_EQ(table("sc_xr").count(), 0);
    auto& b = from_page<sc_stock_alternative_add>(w, *w.lists.supersessions.add_alt);
    type(b.txt_sku, Value("other"));
    app->click(b.cmd_ok);
    db::Cursor& xr = table("sc_xr");
    // One row is written, from the item shown (xr_scode) to its alternative (xr_xcode). There is
    // no second row leading back from the other item.
    ASSERT_EQ(xr.count(), 1);
    // The fields are read from the record the cursor stands on, so it is moved to the first one
    // before the checks.
    xr.go_top();
    EXPECT_EQ(xr.trimmed("xr_type"), "E");
    EXPECT_EQ(xr.text("xr_scode"), abc);
    EXPECT_EQ(xr.text("xr_xcode"), other);
    EXPECT_EQ(app->open("sc_stock_alternative_add", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock record not found?     ");
}

}  // namespace
}  // namespace acc::stock::testing
