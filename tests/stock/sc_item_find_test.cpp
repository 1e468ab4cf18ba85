// The rules of the stock item window's header: the stock code check, Find's resolution,
// the header inputs and the description lines.
#include <gtest/gtest.h>

#include "stock/sc_item_find.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

class ItemFindTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        bolt_ = add_item("BOLT", {}, "Bolt");
        nut_ = add_item("NUT", {{sc_st::st_barcode, Value("5012345678900")}}, "Nut");
        old_ = add_item("OLD", {}, "Old washer");
        code_record(old_).replace(sc_sf::sf_status, Value("A"));
        // An alias: the old code of the nut, with its own bar code pointing nowhere else.
        table("sc_sf").append({{sc_sf::sf_scode, Value("ALIAS001")}, {sc_sf::sf_sku, Value("NUT-OLD")},
                               {sc_sf::sf_desc, Value("Nut, old code")}, {sc_sf::sf_status, Value("S")},
                               {sc_sf::sf_xcode, Value(nut_)}});
    }
    void bar_codes(bool on) { co->company.app_sc_bar_code = on; }
    std::string bolt_, nut_, old_;
};

TEST_F(ItemFindTest, NewItemCodeMustBeUniqueOverItemsArchivedItemsAndAliases) {
    for (const char* taken : {"bolt", "OLD", "NUT-OLD"}) {
        SCOPED_TRACE(taken);
        const StockCodeCheck r = check_stock_code(book(), HeaderMode::new_item, taken, "", Leaving::tab_or_enter);
        EXPECT_EQ(r.answer, CodeAnswer::refuse);
        EXPECT_TRUE(r.disable_save);
        EXPECT_TRUE(r.message.starts_with("Stock item with that code already exists, you must use a unique code.\n\n"
                                          "(Existing item: "));
    }
    EXPECT_EQ(check_stock_code(book(), HeaderMode::new_item, "NUT-OLD", "", Leaving::tab_or_enter).message,
              "Stock item with that code already exists, you must use a unique code.\n\n(Existing item: Nut, old code)");
    const StockCodeCheck empty = check_stock_code(book(), HeaderMode::new_item, "  ", "", Leaving::tab_or_enter);
    EXPECT_EQ(empty.answer, CodeAnswer::refuse);
    EXPECT_TRUE(empty.message.empty());
    // A prefix of a taken code is unique.
    EXPECT_EQ(check_stock_code(book(), HeaderMode::new_item, "BOL", "", Leaving::tab_or_enter).answer,
              CodeAnswer::accept_new);
    // Leaving towards Clear or OK accepts unchecked with Save left off; towards Help nothing.
    for (Leaving l : {Leaving::clear, Leaving::ok}) {
        const StockCodeCheck r = check_stock_code(book(), HeaderMode::new_item, "BOLT", "", l);
        EXPECT_EQ(r.answer, CodeAnswer::accept);
        EXPECT_TRUE(r.disable_save);
    }
    EXPECT_EQ(check_stock_code(book(), HeaderMode::new_item, "BOLT", "", Leaving::help).answer, CodeAnswer::ignore);
}

TEST_F(ItemFindTest, CodeCheckOfAnExistingItemOrTheEmptyWindow) {
    struct Case {
        HeaderMode mode;
        const char* typed;
        Leaving leaving;
        CodeAnswer answer;
        bool disable_save;
    };
    const Case cases[] = {
        {HeaderMode::existing, "BOLT", Leaving::tab_or_enter, CodeAnswer::accept, false},  // its own code
        {HeaderMode::existing, "NUT", Leaving::tab_or_enter, CodeAnswer::find, false},
        {HeaderMode::existing, "NEWCODE", Leaving::chge, CodeAnswer::accept, false},
        {HeaderMode::existing, "", Leaving::tab_or_enter, CodeAnswer::accept, true},
        {HeaderMode::empty, "NUT", Leaving::tab_or_enter, CodeAnswer::find, false},
        {HeaderMode::empty, "NUT", Leaving::elsewhere, CodeAnswer::find, false},
        {HeaderMode::empty, "", Leaving::tab_or_enter, CodeAnswer::accept, false},
        {HeaderMode::empty, "NUT", Leaving::help, CodeAnswer::ignore, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const StockCodeCheck r = check_stock_code(book(), k.mode, k.typed, "BOLT", k.leaving);
        EXPECT_EQ(r.answer, k.answer);
        EXPECT_EQ(r.disable_save, k.disable_save);
    }
}

TEST_F(ItemFindTest, FindResolvesStockCodeThenBarCodeThenPicker) {
    // The whole code only: a prefix goes to the picker.
    Resolution r = resolve_stock_code(book(), "bolt");
    EXPECT_EQ(r.sku, "BOLT");
    EXPECT_FALSE(r.picker);
    r = resolve_stock_code(book(), "BOL");
    EXPECT_TRUE(r.picker);
    EXPECT_EQ(r.start, "BOL");
    // An alias is chosen as itself, so that the window shows the supersession notice.
    EXPECT_EQ(resolve_stock_code(book(), "NUT-OLD").sku, "NUT-OLD");
    // A bar code only when the company accepts them.
    EXPECT_TRUE(resolve_stock_code(book(), "5012345678900").picker);
    bar_codes(true);
    EXPECT_EQ(resolve_stock_code(book(), "5012345678900").sku, "NUT");
    EXPECT_TRUE(resolve_stock_code(book(), "").picker);
    // The bar code window finds it either way; a part of a bar code is none.
    bar_codes(false);
    EXPECT_EQ(sku_of_bar_code(book(), " 5012345678900 "), "NUT");
    EXPECT_EQ(sku_of_bar_code(book(), "501234"), "");
    EXPECT_TRUE(resolve_stock_code(book(), "").start.empty());
}

TEST_F(ItemFindTest, HeaderInputChecks) {
    EXPECT_EQ(check_header_number(HeaderInput::item_type, n("0")).message->text,
              "Please click on the down arrow to the right of the input field to select from the list.");
    EXPECT_TRUE(check_header_number(HeaderInput::item_type, n("2")).valid);
    EXPECT_EQ(check_header_number(HeaderInput::weight, n("-0.0001")).message->text, "Value must be zero or larger.");
    EXPECT_TRUE(check_header_number(HeaderInput::solvent, n("0")).valid);
    EXPECT_EQ(check_header_flag(HeaderInput::kit, "Q").message->text, "You must answer 'Y' or 'N'");
    EXPECT_TRUE(check_header_flag(HeaderInput::control, "n").valid);
}

TEST_F(ItemFindTest, DescriptionLinesSplitBackInOrder) {
    const std::string joined = join_description_lines({"One", "Two", "", "Four", std::string(50, 'x')});
    ASSERT_EQ(joined.size(), 225u);
    const auto lines = split_description_lines(joined);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::array<std::string, 5>{"One", "Two", "", "Four", std::string(45, 'x')}));
    EXPECT_FALSE(split_description_lines(""));
    EXPECT_FALSE(split_description_lines("short"));
}

}  // namespace
}  // namespace acc::stock::testing
