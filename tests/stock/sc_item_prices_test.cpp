// The rules of the stock item window's Selling and Purchasing inputs.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "stock/sc_item_prices.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace dc = data::sc_dc;
namespace cd = data::ac_cd;
using Kind = CheckMessage::Kind;

class ItemPricesTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        table("sc_dc").append({{dc::dc_type, Value("S")}, {dc::dc_dcode, Value("TRADE")}, {dc::dc_desc, Value("Trade")},
                               {dc::dc_notes, Value("For the trade")}, {dc::dc_rate1, Value(n("10"))},
                               {dc::dc_rate2, Value(n("20"))}});
        table("sc_dc").append({{dc::dc_type, Value("P")}, {dc::dc_dcode, Value("BUY")}, {dc::dc_desc, Value("Buying")}});
        table("ac_cd").append({{cd::cd_type, Value("T")}, {cd::cd_code, Value(" 1")}, {cd::cd_desc, Value("Standard")},
                               {cd::cd_rate1, Value(n("17.5"))}, {cd::cd_text, Value("Most goods")}});
        table("ac_cd").append({{cd::cd_type, Value("T")}, {cd::cd_code, Value(" 0")}, {cd::cd_desc, Value("Zero")}});
        table("ac_cd").append({{cd::cd_type, Value("S")}, {cd::cd_code, Value("SALES")}, {cd::cd_desc, Value("Sales")},
                               {cd::cd_text, Value("Goods sold")}});
        table("ac_cd").append({{cd::cd_type, Value("R")}, {cd::cd_code, Value("PURCH")}, {cd::cd_desc, Value("Purchases")}});
    }
};

TEST_F(ItemPricesTest, BandPricesFollowTheDiscountRatesRoundedToPence) {
    const auto bands = band_prices_from_rates(n("12.34"), {n("10"), n("20"), n("0"), n("0"), n("0")});
    ASSERT_TRUE(bands);
    const std::vector<std::string> got = {(*bands)[0].to_string(2), (*bands)[1].to_string(2), (*bands)[2].to_string(2),
                                          (*bands)[3].to_string(2), (*bands)[4].to_string(2)};
    EXPECT_EQ(got, (std::vector<std::string>{"11.11", "9.87", "12.34", "12.34", "12.34"}));
    EXPECT_FALSE(band_prices_from_rates(n("-1"), {}));
    EXPECT_EQ((*band_prices_from_rates(n("0"), {n("10")}))[0], n("0"));
}

TEST_F(ItemPricesTest, SalesDiscountCheckSetsTheBandsAndCopyButtonByState) {
    // Editable, code found: bands computed and read-only, Copy off, help from desc and notes.
    SalesDiscountCheck r = check_sales_discount(book(), "trade", n("20"), true, false);
    EXPECT_TRUE(r.code.valid);
    EXPECT_EQ(text::trim(r.code.description), "Trade");
    EXPECT_EQ(r.code.help, "Sales discount: Trade\nFor the trade");
    EXPECT_EQ(r.bands_read_only, std::optional<bool>(true));
    ASSERT_TRUE(r.bands);
    EXPECT_EQ((*r.bands)[0], n("18"));
    EXPECT_EQ((*r.bands)[1], n("16"));
    EXPECT_FALSE(r.copy_enabled);
    // Our Price negative: no bands, the stop message.
    r = check_sales_discount(book(), "TRADE", n("-1"), true, false);
    EXPECT_FALSE(r.bands);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.message->text, "Discounted price bands not re-calculated because 'Our Price' is not valid.  ");
    EXPECT_EQ(r.message->title, "Invalid price");
    EXPECT_EQ(r.message->kind, Kind::stop);
    // Unknown code: invalid, bands read-only, nothing computed.
    r = check_sales_discount(book(), "NOPE", n("20"), true, false);
    EXPECT_FALSE(r.code.valid);
    EXPECT_EQ(r.code.description, "[not found?]");
    EXPECT_EQ(r.code.help, "Sales discount code not found?");
    EXPECT_EQ(r.bands_read_only, std::optional<bool>(true));
    EXPECT_FALSE(r.bands);
    // Empty code: Copy on; bands editable again only for a saved item.
    r = check_sales_discount(book(), "", n("20"), true, false);
    EXPECT_TRUE(r.copy_enabled);
    EXPECT_EQ(r.bands_read_only, std::optional<bool>(false));
    EXPECT_FALSE(check_sales_discount(book(), "", n("20"), true, true).bands_read_only);
    // Read-only: bands computed from the current rates, nothing else changes.
    r = check_sales_discount(book(), "TRADE", n("10"), false, false);
    EXPECT_TRUE(r.code.valid);
    EXPECT_FALSE(r.bands_read_only);
    EXPECT_FALSE(r.copy_enabled);
    EXPECT_TRUE(r.code.help.empty());
    ASSERT_TRUE(r.bands);
    EXPECT_EQ((*r.bands)[1], n("8"));
    EXPECT_FALSE(check_sales_discount(book(), "", n("10"), false, false).copy_enabled);
}

TEST_F(ItemPricesTest, CodeChecksShowDescriptionsAndHelpLines) {
    struct Case {
        ItemCode kind;
        const char* code;
        bool editable, valid;
        const char* description;
        const char* help;
    };
    const Case cases[] = {
        {ItemCode::sales_analysis, "", true, false, "[required!]", "Valid Sales Analysis code required."},
        {ItemCode::sales_analysis, "", false, true, "[required!]", ""},
        {ItemCode::sales_analysis, "sales", true, true, "Sales", "Sales analysis: Sales\nGoods sold"},
        {ItemCode::sales_analysis, "X", true, false, "[not found?]", "Sales Analysis code not found?"},
        {ItemCode::sales_analysis, "X", false, true, "[not found?]", ""},
        {ItemCode::purch_analysis, "", true, true, "", ""},
        {ItemCode::purch_analysis, "PURCH", true, true, "Purchases", "Purchase analysis: Purchases\n"},
        {ItemCode::purch_analysis, "X", true, false, "[not found?]", "Purchase analysis code not found?"},
        {ItemCode::purch_discount, "", true, true, "", ""},
        {ItemCode::purch_discount, "BUY", true, true, "Buying", "Purchase discount: Buying\n"},
        {ItemCode::purch_discount, "TRADE", true, false, "[not found?]", "Purchase discount code not found?"},
        {ItemCode::tax, "1", true, true, "Standard", "VAT: Standard\nRate:  17.50%\nMost goods"},
        {ItemCode::tax, "0", false, true, "", ""},       // read-only: 0 is not looked up
        {ItemCode::tax, "0", true, true, "Zero", "VAT: Zero\nRate:   0.00%\n"},  // editable: it is
        {ItemCode::tax, "7", false, true, "[not found?]", ""},
        {ItemCode::tax, "7", true, false, "[not found?]", "VAT code not found?"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + (k.editable ? " editable" : " read-only"));
        const CodeCheck r = check_item_code(book(), k.kind, k.code, k.editable);
        EXPECT_EQ(r.valid, k.valid);
        EXPECT_EQ(text::trim(r.description), k.description);
        EXPECT_EQ(r.help, k.help);
        EXPECT_EQ(r.message.has_value(), k.kind == ItemCode::tax && !k.valid);
    }
    const CodeCheck missing = check_item_code(book(), ItemCode::tax, "7", true);
    EXPECT_EQ(missing.message->text, "VAT code not found?    ");
    EXPECT_EQ(missing.message->title, "Invalid Input");
}

TEST_F(ItemPricesTest, TaxHelpLineOnlyWithOneTaxLevel) {
    co->company.app_tax_level[1] = "Second";
    const CodeCheck r = check_item_code(book(), ItemCode::tax, "1", true);
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(r.help.empty());
}

TEST_F(ItemPricesTest, InputChecksRefuseWithTheirMessages) {
    struct Case {
        DetailsInput input;
        const char* value;
        bool valid;
        const char* message;  // "" none
    };
    const Case cases[] = {
        {DetailsInput::retail, "-0.01", false, "Can not have a negative price.  "},
        {DetailsInput::retail, "0", true, "Is this item for free?  "},
        {DetailsInput::retail, "5", true, ""},
        {DetailsInput::band, "-1", false, "Can not have a negative price.  "},
        {DetailsInput::band, "0", true, "Is this item for free?  "},
        {DetailsInput::retail_per, "0", false, "Value must be larger than zero.  Usually it's 1 "},
        {DetailsInput::uoi, "-2", false, "Value must be larger than zero. Usually it's 1  "},
        {DetailsInput::cost_per, "0", false, "'Price Per' must be larger than zero.  Usually it's 1.  "},
        {DetailsInput::surcharge, "-1", false, "Surcharge must be zero or larger.  "},
        {DetailsInput::surcharge, "0", true, ""},
        {DetailsInput::commission, "-1", false, "Commission amount/rate must be zero or larger.  "},
        {DetailsInput::qty_min, "-1", false, "Minimum quantity must be zero or larger.  "},
        {DetailsInput::qty_max, "-1", false, "Maximum quantity must be zero or larger.  "},
        {DetailsInput::qty_ord, "-1", false, "Re-order level must be zero or larger.  "},
        {DetailsInput::cost, "-1", false, "Cost price must be zero or larger.  "},
        {DetailsInput::comm_type, "0", false,
         "Please click on the down arrow to the right of the input field to select from the drop down list.  "},
        {DetailsInput::comm_type, "3", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        const InputCheck r = check_details_number(k.input, n(k.value));
        EXPECT_EQ(r.valid, k.valid);
        EXPECT_EQ(r.message ? r.message->text : "", k.message);
    }
    // Our Price: zero when mandatory is invalid without a question; above zero recomputes.
    const InputCheck mandatory = check_details_number(DetailsInput::retail, n("0"), true);
    EXPECT_FALSE(mandatory.valid);
    EXPECT_FALSE(mandatory.message);
    EXPECT_TRUE(check_details_number(DetailsInput::retail, n("1")).recompute_bands);
    EXPECT_EQ(check_details_number(DetailsInput::retail, n("0")).message->kind, Kind::question);

    EXPECT_TRUE(check_details_flag(DetailsInput::sell, "y").valid);
    EXPECT_EQ(check_details_flag(DetailsInput::sell, "X").message->text, "You must answer 'Y' or 'N'    ");
    EXPECT_EQ(check_details_flag(DetailsInput::nsi, "").message->text, "Non-stock item?  You must answer 'Y' or 'N'  ");
    EXPECT_EQ(check_details_flag(DetailsInput::isa, "?").message->text,
              "Is the item still available?  You must answer 'Y' or 'N'  ");
}

}  // namespace
}  // namespace acc::stock::testing
