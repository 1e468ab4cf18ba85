// The stock adjustment window as a user drives it: the opening balance of a new item,
// the free stock limit, the value shown and posted, a reason whose account the chart
// lost keeping OK off, rights checked in the window, and another process posting stock
// of the item while the window is open.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "data/tables_nl.h"
#include "stock/sc_adjust.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;

// The item starts without any stock movement, so the window treats it as an opening balance; tests
// that want an ordinary adjustment call stock_in first.
class AdjustWindow : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        code("K", "DAMAGE", "Damaged goods", adjustments);
        code("K", "OPEN", "Opening balance", adjustments);
        set_slot(slot::sc_opening_balance_reason, 0, "OPEN");
        item_code = add_item("BOLT", {{"st_cost", Value(Decimal::parse("5.00"))}, {"st_cstper", Value(Decimal(1))}});
    }
    // Stock arrives as a posted movement rather than a quantity written into the record, so the
    // item counts as one already in use. An empty result from sc_put_stock means nothing was
    // posted.
    void stock_in(const char* qty) {
        StockMove m;
        m.cscode = item_code;
        m.type = received_from_supplier;
        m.quantity = Decimal::parse(qty);
        m.cost_price = Decimal::parse("5.00");
        m.date = nominal::testing::d(2025, 3, 1);
        ASSERT_FALSE(sc_put_stock(book(), m).empty());
    }
    Decimal in_stock() { return item(item_code).number("st_qty_stk"); }
    std::string item_code;
};

TEST_F(AdjustWindow, ANewItemOpensAsAnOpeningBalanceWithTheSettingsReason) {
    Form& f = open("sc_stock_adjust", {Value(item_code)});
    EXPECT_EQ(f.caption(), "Opening Stock Balance");
    // The list counts from 1 in code order: DAMAGE, then OPEN. The slot filled in SetUp picks
    // OPEN, which would not be chosen for being first.
    EXPECT_EQ(f.get<forms::ComboBox>("cbo_reason").list_index(), 2);  // OPEN
    EXPECT_EQ(label(f, "lbl_qty_hint"), "(opening balance)");
    EXPECT_EQ(label(f, "lbl_avg"), "n/a");
    EXPECT_FALSE(f["cmd_ok"].enabled());
    // The answer is queued before the step that brings up the message, because the message appears
    // while the value is being set.
    ui.answer_next(forms::Answer::Ok);
    app->set_value_as_user(f["txt_qty"], Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Opening stock level must be larger than zero.");
    EXPECT_FALSE(f["cmd_ok"].enabled());
    app->set_value_as_user(f["txt_qty"], Value(Decimal(8)));
    // 8 at a cost of 5.00 per 1.
    EXPECT_EQ(label(f, "lbl_value"), "40.00");
    ASSERT_TRUE(f["cmd_ok"].enabled());
    app->click(f["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&f));
    EXPECT_EQ(in_stock(), Decimal(8));
    db::DataSession s(environment());
    db::Cursor& mo = s.open("sc_mo");
    // The movement just posted is the last record.
    mo.go_bottom();
    EXPECT_EQ(mo.number("mo_type"), Decimal(opening_balance));
    EXPECT_EQ(count("nl_th"), 2);
}

TEST_F(AdjustWindow, ADecreaseStopsAtTheFreeStockAndShowsItsValueByTheMethod) {
    stock_in("10");
    item(item_code).replace({{"st_qty_res", Value(Decimal(4))}});
    Form& f = open("sc_stock_adjust", {Value(item_code)});
    EXPECT_EQ(f.caption(), "Stock Control  -  Adjust Quantity in Stock");
    EXPECT_EQ(label(f, "lbl_stock"), "10.00");
    EXPECT_EQ(label(f, "lbl_avg"), "5.00");
    ui.answer_next(forms::Answer::Ok);
    // 10 in stock less 4 reserved leaves 6 free: 6.01 is refused, while exactly 6 goes through at
    // 6 x 5.00 = 30.00.
    app->set_value_as_user(f["txt_qty"], Value(Decimal::parse("-6.01")));
    EXPECT_EQ(ui.message_texts().back(), insufficient_stock_text);
    EXPECT_FALSE(f["cmd_ok"].enabled());
    app->set_value_as_user(f["txt_qty"], Value(Decimal(-6)));
    EXPECT_EQ(label(f, "lbl_value"), "-30.00");
    EXPECT_TRUE(f["txt_cost"].read_only());
    app->set_value_as_user(f.get<forms::CheckBox>("chk_counted"), Value(true));
    app->click(f["cmd_ok"]);
    EXPECT_EQ(in_stock(), Decimal(4));
    // The expected figure is the stock before the adjustment, 10.00, not the 4 left after it.
    EXPECT_NE(item(item_code).text("st_log").find("Stock counted on 14/03/2025, expected: 10.00  adjustment made of -6.00"),
              std::string::npos);
}

TEST_F(AdjustWindow, AReasonWhoseAccountIsGoneKeepsOkOff) {
    stock_in("10");
    code("K", "AAA", "Old reason", "      99");  // first in code order: preselected
    ui.answer_next(forms::Answer::Ok);
    Form& f = open("sc_stock_adjust", {Value(item_code)});
    EXPECT_EQ(ui.message_texts().back(), reason_account_text(app->company()));
    app->set_value_as_user(f["txt_qty"], Value(Decimal(1)));
    // The quantity is good, so the reason alone holds OK back; choosing one whose account exists
    // brings OK on without the quantity being typed again.
    EXPECT_FALSE(f["cmd_ok"].enabled());
    app->choose_item(f.get<forms::ComboBox>("cbo_reason"), Value("DAMAGE  "));
    EXPECT_TRUE(f["cmd_ok"].enabled());
    EXPECT_EQ(label(f, "lbl_account"), "5000  Stock adjustments");
}

TEST_F(AdjustWindow, AUserWithoutStockChangeRightsCannotOpenIt) {
    rights('0', '2');
    ui.answer_next(forms::Answer::Ok);
    // The refusal comes while opening, so there is no form to work with: open gives null and the
    // message tells the user why.
    EXPECT_EQ(app->open("sc_stock_adjust", {Value(item_code)}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "You do not have the access rights needed to adjust stock.");
}

TEST_F(AdjustWindow, AnotherProcessPostsStockOfTheItemWhileTheWindowIsOpen) {
    stock_in("10");
    Form& f = open("sc_stock_adjust", {Value(item_code)});
    app->set_value_as_user(f["txt_qty"], Value(Decimal(-3)));
    const std::string code = item_code;
    const pid_t pid = in_child([code](frame::Ctx c) {
        StockMove m;
        m.cscode = code;
        m.type = received_from_supplier;
        m.quantity = Decimal(5);
        m.cost_price = Decimal(5);
        m.date = nominal::testing::d(2025, 3, 2);
        if (sc_put_stock(frame::Book(c), m).empty()) throw std::runtime_error("not posted");
    });
    int status = 0;
    bool ended = false;
    // Looks 200 times at 50 ms, about 10 seconds, instead of blocking: if the open window held a
    // lock the child needs, a plain wait would never return.
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The child is killed and collected before the assertion below, which leaves the test at once
    // on failure and would leave the child running.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the other process waited for the window";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    app->click(f["cmd_ok"]);
    // 10 + 5 - 3: the change is applied to the stock as it stands when OK is clicked. Working from
    // the 10 read at opening would give 7 and lose the other process's receipt.
    EXPECT_EQ(in_stock(), Decimal(12));
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

TEST_F(AdjustWindow, ADemandedAuthorisationKeepsOkOffUntilTheAuthoriserIsNamed) {
    set_slot(slot::sc_adjustment_authorisation, 3);
    Form& f = open("sc_stock_adjust_auth", {Value(item_code)});
    app->set_value_as_user(f["txt_qty"], Value(Decimal(2)));
    // A valid quantity is enough in the ordinary window; with the slot set, the empty txt_auth
    // still holds OK back.
    EXPECT_FALSE(f["cmd_ok"].enabled());
    app->set_value_as_user(f["txt_auth"], Value("Manager"));
    ASSERT_TRUE(f["cmd_ok"].enabled());
    app->click(f["cmd_ok"]);
    db::DataSession s(environment());
    db::Cursor& mo = s.open("sc_mo");
    mo.go_bottom();
    EXPECT_EQ(text::trim(mo.text("mo_auth_by")), "Manager");
    // The user types a name but no date; the posting fills in the day itself.
    EXPECT_EQ(mo.date("mo_auth_on"), nominal::testing::d(2025, 3, 14));
}

}  // namespace
}  // namespace acc::stock::testing
