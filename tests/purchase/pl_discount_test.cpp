// Purchase discount codes: a save kept apart from the sales code of the same name, with no
// markup; bad input refused; a delete refused while a stock item or supplier part names it.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "purchase/pl_discount.h"
#include "sales/sl_discount.h"
#include "support/stock_fixture.h"

namespace acc::purchase {
namespace {

using namespace stock::testing;
namespace dc = data::sc_dc;
namespace T = purchase_discount_text;

// Every test starts from a user profile of one hundred zeros, which permits both saving and
// deleting discount codes. Tests then change index 5 alone, so a refusal that follows can be put
// down to that one character.
class PlDiscountTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        change([](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    }
    // A valid code that the tests alter one field at a time. The flags are deliberately short and
    // start with a blank, so a save has something to normalise.
    PurchaseDiscountCode code(const char* c) {
        PurchaseDiscountCode d;
        d.code = c;
        d.desc = "Bulk buying";
        d.rate[1] = n("7.5");
        d.rateqb = " Y";
        d.qtyb[0] = n("500");
        d.qrte[0] = n("2");
        return d;
    }
    // Counts sales and purchase codes together, since both kinds live in sc_dc.
    int64_t codes() { return table("sc_dc").reccount(); }
};

TEST_F(PlDiscountTest, SavedApartFromTheSalesCodeOfTheSameName) {
    sales::SalesDiscountCode sales_code;
    sales_code.code = "BULK";
    sales_code.mmeth = 1;
    ASSERT_TRUE(sales::sl_save_sales_discount(book(), sales_code, true).ok());
    // Given in lower case but read back below as BULK, so the save must fold the case.
    ASSERT_TRUE(pl_save_purchase_discount(book(), code("bulk"), true).ok());
    EXPECT_EQ(codes(), 2);
    const auto read = pl_read_purchase_discount(book(), "BULK");
    ASSERT_TRUE(read);
    // The blank becomes N and the string is filled to five flags: " Y" is stored as "NYNNN".
    EXPECT_EQ(read->rateqb, "NYNNN");
    EXPECT_EQ(read->rate[1], n("7.5"));
    EXPECT_EQ(read->qrte[0], n("2"));
    EXPECT_EQ(read->cwho, "TEST");
    db::Cursor& t = table("sc_dc");
    t.set_order(dc::by_type_code);
    // The key is the type letter P followed by the code padded to eight characters.
    ASSERT_TRUE(t.seek_exact("PBULK    "));
    EXPECT_EQ(t.number(dc::dc_mmeth), Decimal(0));  // no markup kept for a purchase code
    EXPECT_EQ(text::trim(t.text(dc::dc_markqb)), "");
    EXPECT_EQ(sales::sl_read_sales_discount(book(), "BULK")->desc, "");  // the sales code untouched
}

TEST_F(PlDiscountTest, BadInputIsRefusedAndNothingWritten) {
    ASSERT_TRUE(pl_save_purchase_discount(book(), code("BULK"), true).ok());
    struct Case {
        const char* what;
        std::function<void(PurchaseDiscountCode&)> edit;
        bool is_new;
        const char* reason;
    };
    // Each edit is applied to a fresh valid code. BULK is already on file, so the unedited one
    // clashes when saved as new, while OTHER is missing when saved as a change. A blank code
    // reports not found even when new.
    const Case cases[] = {
        {"code in use", [](PurchaseDiscountCode&) {}, true, T::exists},
        {"code gone", [](PurchaseDiscountCode& d) { d.code = "OTHER"; }, false, T::not_found},
        {"blank code", [](PurchaseDiscountCode& d) { d.code = " "; }, true, T::not_found},
        {"flag", [](PurchaseDiscountCode& d) { d.code = "NEW"; d.rateqb = "NNX"; }, true, T::flag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PurchaseDiscountCode d = code("BULK");
        c.edit(d);
        const Result<bool> r = pl_save_purchase_discount(book(), d, c.is_new);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), c.reason);
    }
    EXPECT_EQ(codes(), 1);
    // The same code saves as a change under profile value 0, so only the 2 can cause this refusal.
    change([](frame::CompanyContext& c) { c.user_profile[5] = '2'; });
    EXPECT_EQ(pl_save_purchase_discount(book(), code("BULK"), false).reason(), T::view_only);
}

TEST_F(PlDiscountTest, DeleteRefusedWhileAnItemOrSupplierPartNamesTheCode) {
    ASSERT_TRUE(pl_save_purchase_discount(book(), code("BULK"), true).ok());
    const std::string a = add_item("A", {{sc_st::st_pdcode, Value("BULK")}});
    add_item("B", {{sc_st::st_sdcode, Value("BULK")}});  // a sales code of that name: not this one
    // The part belongs to item A but is counted separately, giving 2: one item and one part. Item
    // B adds nothing.
    table("sc_mc").append({{data::sc_mc::mc_scode, Value(a)}, {data::sc_mc::mc_pdcode, Value("BULK")}});
    EXPECT_EQ(pl_delete_purchase_discount(book(), "BULK").reason(),
              "This purchase discount code is named by 2 stock items and supplier parts and can not be deleted.");
    item(a).replace(sc_st::st_pdcode, Value(""));
    EXPECT_EQ(pl_delete_purchase_discount(book(), "bulk").reason(),
              "This purchase discount code is named by 1 stock item or supplier part and can not be deleted.");
    table("sc_mc").go_top();
    table("sc_mc").replace(data::sc_mc::mc_pdcode, Value(""));
    // No record names the code any more, so the refusal comes from the profile alone; setting it
    // back to 0 lets the same delete through.
    change([](frame::CompanyContext& c) { c.user_profile[5] = '1'; });
    EXPECT_EQ(pl_delete_purchase_discount(book(), "BULK").reason(), T::no_delete);
    change([](frame::CompanyContext& c) { c.user_profile[5] = '0'; });
    EXPECT_TRUE(pl_delete_purchase_discount(book(), "BULK").ok());
    EXPECT_FALSE(pl_read_purchase_discount(book(), "BULK"));
}

}  // namespace
}  // namespace acc::purchase
