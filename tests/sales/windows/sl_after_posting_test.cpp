// What follows a posting in the windows: the offer the engine chose opens by its window
// name (the registry's placeholder until those windows exist), and an allocation the
// allocation window accepts settles the header.
#include <gtest/gtest.h>

#include "sales/windows/sl_after_posting.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

class SlAfterPosting : public acc::testing::SalesLedgerTest {
protected:
    frame::Ctx ctx() { return frame::Ctx{*app, *ds, "test"}; }
    PostedDocument posted(int64_t recno, AfterPosting offer) {
        db::Cursor& th = ds->get("sl_th");
        th.go(recno);
        return PostedDocument{th.text("th_tcode"), th.text("th_acode"), "       9", true, offer};
    }
};

TEST_F(SlAfterPosting, EachOfferOpensItsWindowWithTheDocument) {
    ui.answer_modal("sl_customer_payment", Value(Decimal(0)));
    open_after_posting(ctx(), posted(sl.c1_mar_inv, AfterPosting::quick_payment));
    open_after_posting(ctx(), posted(sl.c1_mar_inv, AfterPosting::none));
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"sl_customer_payment"});
    open_after_posting(ctx(), posted(sl.c1_mar_inv, AfterPosting::payment_window));
    EXPECT_EQ(app->forms_open("sl_tran_payment"), 1);  // modeless: it stays open
}

TEST_F(SlAfterPosting, AnAcceptedAllocationSettlesTheHeaderAndARefusedOneLeavesIt) {
    const PostedDocument p = posted(sl.c2_jan_inv_same_day, AfterPosting::allocate);
    app->app_parm_data.dimension(1, 2);
    app->app_parm_data(1, 1) = Value(d(2025, 3, 12));
    app->app_parm_data(1, 2) = Value(Decimal(0));
    ui.answer_modal("sl_tran_allocate_modal", Value(false));
    open_after_posting(ctx(), p);
    db::Cursor& th = ds->get("sl_th");
    th.go(sl.c2_jan_inv_same_day);
    EXPECT_EQ(th.text("th_hist"), "C");
    EXPECT_EQ(th.number("th_ostdg").to_string(2), "48.00");
    // The payment the allocation window settles it with (that window is scripted here, so
    // the test writes what it would: the payment settled and the allocation).
    const int64_t pay = sale({c2, "C", payment, d(2025, 3, 12), "BACS", "Payment", "-48.00"});
    ui.answer_modal("sl_tran_allocate_modal", Value(true));
    open_after_posting(ctx(), p);
    th.go(pay);
    th.replace({{"th_hist", Value("H")}, {"th_ostdg", Value(Decimal(0))}});
    allocate(pay, sl.c2_jan_inv_same_day, "-48.00", d(2025, 3, 12));
    th.go(sl.c2_jan_inv_same_day);
    EXPECT_EQ(th.text("th_hist"), "H");
    EXPECT_EQ(th.number("th_ostdg").to_string(2), "0.00");
    EXPECT_EQ(th.date("th_ldate"), d(2025, 3, 12));
    EXPECT_EQ(ui.modal_runs(), (std::vector<std::string>{"sl_tran_allocate_modal", "sl_tran_allocate_modal"}));
}

}  // namespace
}  // namespace acc::sales
