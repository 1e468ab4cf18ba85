// What a customer pays for a stock item, under each valuation method, and the rules of
// saving and deleting sales discount codes.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "sales/sl_codes.h"
#include "sales/sl_discount.h"
#include "support/stock_fixture.h"

namespace acc::sales {
namespace {

using namespace stock::testing;
namespace dc = data::sc_dc;
namespace sp = data::sc_sp;

// An item retailing at 10 with the sales discount code DC1 (band 2: 10% with a quantity
// break of 2% over 5; markup 1: 50% on the LIST cost), received 10 at 4 and 10 at 6 (its
// list cost 5); a second item without a code whose band 2 price is 7; a customer of each
// kind of price.
class PriceDataTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        for (const char* t : {"sl_ac", "sc_sp"}) create(t);
        item_code = add_item("ITEM", {{sc_st::st_retail, Value(n("10"))}, {sc_st::st_sdcode, Value("DC1")},
                                      {sc_st::st_cost, Value(n("5"))}});
        plain = add_item("PLAIN", {{sc_st::st_retail, Value(n("10"))}, {sc_st::st_price2, Value(n("7"))}});
        receive(item_code, "10", "4", d(2025, 3, 1));
        receive(item_code, "10", "6", d(2025, 3, 2));
        table("sc_dc").append({{dc::dc_type, Value("S")}, {dc::dc_dcode, Value("DC1")}, {dc::dc_rate2, Value(n("10"))},
                               {dc::dc_rateqb, Value("NY")}, {dc::dc_qtyb1, Value(n("5"))},
                               {dc::dc_qrte1, Value(n("2"))}, {dc::dc_mark1, Value(n("50"))},
                               {dc::dc_mmeth, Value(Decimal(stock::list))}});
        for (const char* c : {"NONE", "D2", "M1", "D3"}) customer(c, c == std::string("NONE") ? "" : c);
        special("FIXED", 1, "8");
        special("OFF", 2, "15");
        special("COSTPLUS", 3, "25");
    }
    std::string customer(const std::string& code, const std::string& band) {
        const std::string acode = text::pad_left(code, 8);
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(code)}, {"ac_disc", Value(band)}});
        return acode;
    }
    // A customer with the band D3 and a special price for ITEM.
    void special(const std::string& code, int type, const char* value) {
        table("sc_sp").append({{sp::sp_acode, Value(customer(code, "D3"))}, {sp::sp_scode, Value(item_code)},
                               {sp::sp_type, Value(Decimal(type))}, {sp::sp_value, Value(n(value))}});
    }
    std::string item_code, plain;
};

TEST_F(PriceDataTest, BySpecialPriceBandOrRetailUnderEachMethod) {
    // The cost of 10 units by each method: FIFO, LIFO, AVCO, LIST, LAST.
    const char* const cost_of_10[] = {"40", "60", "50", "50", "60"};
    struct Case {
        const char* customer;
        bool plain_item;
        const char* qty;
        const char* price;  // "cost+": cost of the quantity / quantity * 1.25
        const char* per, *discount1, *discount2;
    };
    const Case cases[] = {
        {"FIXED", false, "10", "8", "1", "20", "0"},      // the special price, whatever the band
        {"OFF", false, "-10", "8.5", "1", "15", "0"},     // a credit note line prices as its size
        {"COSTPLUS", false, "10", "cost+", "1", "", "0"}, // discount 1 from the price
        {"NONE", false, "10", "10", "1", "0", "0"},       // no band: retail
        {"D2", false, "5", "9", "1", "10", "0"},          // a break fits quantities above it
        {"D2", false, "10", "8.82", "1", "10", "2"},
        {"M1", false, "10", "7.5", "1", "50", "0"},       // markup on the code's method (LIST)
        {"D2", true, "10", "7", "1", "30", "0"},          // no code: the item's band price
    };
    for (int method = stock::fifo; method <= stock::last; ++method) {
        set_method(method);
        const Decimal cost = n(cost_of_10[method - 1]);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.customer) + " " + c.qty + " method " + std::to_string(method));
            const StockPriceData r = sl_get_stock_price_data(book(), text::pad_left(c.customer, 8),
                                                             c.plain_item ? plain : item_code, n(c.qty));
            const Decimal price = std::string(c.price) == "cost+" ? cost / 10 * n("1.25") : n(c.price);
            EXPECT_EQ(r.price, price);
            EXPECT_EQ(r.per, n(c.per));
            EXPECT_EQ(r.discount1, *c.discount1 ? n(c.discount1) : (Decimal(1) - price / 10) * 100);
            EXPECT_EQ(r.discount2, n(c.discount2));
            if (!c.plain_item) { EXPECT_EQ(r.cost, n(c.qty) < Decimal(0) ? cost : cost * n(c.qty) / 10); }
            EXPECT_EQ(r.text.size(), 64u);
        }
    }
    set_method(stock::fifo);
    EXPECT_EQ(sl_get_stock_price_data(book(), text::pad_left("COSTPLUS", 8), item_code, n("10")).text,
              "        5.0000        1.00       50.00        0.00       40.0000");
    // Unknown customer or item: price 0 per 1, no discount, no cost.
    const std::string nothing = "        0.0000        1.00        0.00        0.00        0.0000";
    EXPECT_EQ(sl_get_stock_price_data(book(), "      XX", item_code, n("10")).text, nothing);
    EXPECT_EQ(sl_get_stock_price_data(book(), text::pad_left("NONE", 8), "      XX", n("10")).text, nothing);
}

// The discount code window's writes: what is refused leaves the table as it was.
class DiscountCodeTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        change([](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    }
    SalesDiscountCode code(const char* c) {
        SalesDiscountCode d;
        d.code = c;
        d.desc = "Trade";
        d.rate[0] = n("12.5");
        d.rateqb = "Y N";
        d.qtyb[4] = n("100");
        d.qrte[4] = n("3");
        d.mmeth = stock::avco;
        return d;
    }
    int64_t codes() { return table("sc_dc").reccount(); }
    void rights(char stock_digit) {
        change([&](frame::CompanyContext& c) { c.user_profile[5] = stock_digit; });
    }
};

TEST_F(DiscountCodeTest, SavedNewThenChangedWithTheirStamps) {
    ASSERT_TRUE(sl_save_sales_discount(book(), code("trade"), true).ok());
    std::optional<SalesDiscountCode> read = sl_read_sales_discount(book(), "TRADE");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, "TRADE");
    EXPECT_EQ(read->rateqb, "YNNNN");  // blanks and missing flags count as "N"
    EXPECT_EQ(read->markqb, "NNNNN");
    EXPECT_EQ(read->mmeth, stock::avco);
    EXPECT_EQ(read->rate[0], n("12.5"));
    EXPECT_EQ(read->qrte[4], n("3"));
    EXPECT_EQ(read->cdate, d(2025, 3, 14));
    EXPECT_EQ(read->cwho, "TEST");
    EXPECT_TRUE(read->udate.blank());
    // A purchase code of the same name is another record.
    table("sc_dc").append({{dc::dc_type, Value("P")}, {dc::dc_dcode, Value("TRADE")}});
    SalesDiscountCode changed = *read;
    changed.desc = "Trade customers";
    ASSERT_TRUE(sl_save_sales_discount(book(), changed, false).ok());
    read = sl_read_sales_discount(book(), "TRADE");
    EXPECT_EQ(read->desc, "Trade customers");
    EXPECT_EQ(read->udate, d(2025, 3, 14));
    EXPECT_EQ(read->uwho, "TEST");
    EXPECT_EQ(codes(), 2);
}

TEST_F(DiscountCodeTest, BadInputIsRefusedAndNothingWritten) {
    ASSERT_TRUE(sl_save_sales_discount(book(), code("TRADE"), true).ok());
    struct Case {
        const char* what;
        std::function<void(SalesDiscountCode&)> edit;
        bool is_new;
        const char* reason;
    };
    const Case cases[] = {
        {"code in use", [](SalesDiscountCode&) {}, true, discount_text::exists},
        {"code gone", [](SalesDiscountCode& d) { d.code = "OTHER"; }, false, discount_text::not_found},
        {"blank code", [](SalesDiscountCode& d) { d.code = "  "; }, true, discount_text::not_found},
        {"discount flag", [](SalesDiscountCode& d) { d.code = "NEW"; d.rateqb = "YX"; }, true, discount_text::flag_discount},
        {"markup flag", [](SalesDiscountCode& d) { d.code = "NEW"; d.markqb = "NNNN1"; }, true, discount_text::flag_markup},
        {"method 0", [](SalesDiscountCode& d) { d.code = "NEW"; d.mmeth = 0; }, true, discount_text::invalid_method},
        {"method 6", [](SalesDiscountCode& d) { d.mmeth = 6; }, false, discount_text::invalid_method},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalesDiscountCode d = code("TRADE");
        c.edit(d);
        const Result<bool> r = sl_save_sales_discount(book(), d, c.is_new);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), c.reason);
    }
    EXPECT_EQ(codes(), 1);
    EXPECT_EQ(sl_read_sales_discount(book(), "TRADE")->mmeth, stock::avco);
    EXPECT_TRUE(sl_read_sales_discount(book(), "TRADE")->udate.blank());
}

TEST_F(DiscountCodeTest, DeleteRefusedWhileItemsNameTheCodeAndByRights) {
    ASSERT_TRUE(sl_save_sales_discount(book(), code("TRADE"), true).ok());
    const std::string a = add_item("A", {{sc_st::st_sdcode, Value("TRADE")}});
    add_item("B", {{sc_st::st_sdcode, Value("TRADE")}});
    Result<bool> r = sl_delete_sales_discount(book(), "TRADE");
    EXPECT_EQ(r.reason(), "This sales discount code is used by 2 stock items and can not be deleted.");
    item(a).replace(sc_st::st_sdcode, Value(""));
    EXPECT_EQ(sl_delete_sales_discount(book(), "trade").reason(),
              "This sales discount code is used by 1 stock item and can not be deleted.");
    EXPECT_TRUE(sl_read_sales_discount(book(), "TRADE"));

    SalesDiscountCode free = code("FREE");
    ASSERT_TRUE(sl_save_sales_discount(book(), free, true).ok());
    rights('1');  // may add and change, not delete
    EXPECT_EQ(sl_delete_sales_discount(book(), "FREE").reason(), discount_text::no_delete);
    free.desc = "changed";
    EXPECT_TRUE(sl_save_sales_discount(book(), free, false).ok());
    rights('2');  // view only
    EXPECT_EQ(sl_save_sales_discount(book(), free, false).reason(), discount_text::view_only);
    rights('0');
    EXPECT_TRUE(sl_delete_sales_discount(book(), "FREE").ok());
    EXPECT_FALSE(sl_read_sales_discount(book(), "FREE"));
    // Its code may be given to a new discount.
    EXPECT_TRUE(sl_save_sales_discount(book(), code("FREE"), true).ok());
}

}  // namespace
}  // namespace acc::sales
