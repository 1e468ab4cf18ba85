// Posting a sales invoice while another process holds one of its records past the bounded
// wait: the posting is refused whole, naming the record, and writes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "frame/procs/record_holds.h"
#include "support/held_elsewhere.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

class PostHeldElsewhere : public SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        co->state.get<frame::LockPatience>().half_seconds = 1;
    }
    std::string tables() {
        return snapshot({"sl_th", "sl_ac", "sl_to", "nl_th", "nl_ap", "nl_ac", "sc_st", "sc_mo", "sc_mh", "sc_to", "sc_sd"});
    }
};

TEST_F(PostHeldElsewhere, ARecordHeldByAnotherProcessRefusesTheInvoiceWhole) {
    const std::string bolt = item("BOLT");
    receive(bolt, "10", "2");
    invoice(terms, "10.00");  // the customer's turnover record for 2025
    struct Case {
        const char* what;
        db::IndexOrder order;
        std::string key;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"stock item", data::sc_st::by_code, bolt,
         "Stock item BOLT is locked by another window or user. This lock must be released to continue."},
        {"customer", data::sl_ac::by_code, terms,
         "Customer record locked by another form or user.  It must be released before this transaction can be "
         "posted."},
        {"turnover", data::sl_to::by_account_year, terms + "2025", ": Turnover record in use by another user or form."},
    };
    for (const Case& c : cases) {
        const std::string inv = stock_document(1, {{bolt, "2", "2"}});
        bool moved = false;
        {
            auto holder = acc::testing::held_elsewhere(environment().folders(), c.order, c.key);
            // The form moves the stock, in a step of its own, and then posts: either step
            // refused writes nothing.
            std::string before = tables();
            frame::Result<bool> stock_moved = sl_post_stock(book(), inv);
            std::string reason = stock_moved ? std::string() : stock_moved.reason();
            if (stock_moved) {
                moved = true;
                before = tables();
                auto posted = sl_post_invoice(book(), inv, "N");
                ASSERT_FALSE(posted) << c.what;
                reason = posted.reason();
            }
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
            EXPECT_EQ(tables(), before) << c.what;
        }
        // Once the other process has let go, it posts.
        if (moved) EXPECT_TRUE(sl_post_invoice(book(), inv, "N")) << c.what;
        else post(inv);
    }
    EXPECT_EQ(in_stock(bolt), n("4"));
    EXPECT_EQ(balance(terms), n("160.00"));
}

}  // namespace
}  // namespace acc::sales::testing
