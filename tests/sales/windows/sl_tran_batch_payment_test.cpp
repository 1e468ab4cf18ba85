// The batch payment window driven as a user would: lines keyed (a negative amount made
// positive, the fields the settings carry forward), a line deleted, the batch saved,
// reopened and posted with its allocation, a posted batch shown read-only, a batch held
// elsewhere not opened, the report.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_run.h"
#include "sales/sl_batch.h"
#include "sales/sl_proc.h"
#include "sales/windows/sl_windows.h"
#include "support/held_elsewhere.h"
#include "support/sl_batch_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
using acc::testing::d;
using acc::testing::n;
namespace TH = data::sl_th;

// Fixture for the batched payments window. The tests open it empty or with a batch code padded to
// 8, key lines into its fields, and then check the result through sl_batch_read or a separate data
// session, so that they see what was stored and not only what the window shows.
class BatchPaymentWindowTest : public acc::testing::BatchWindowTest {
protected:
    forms::Form* open(std::vector<Value> params = {}) { return open_window("sl_tran_batch_payment", std::move(params)); }
    // One line keyed into the fields and stored.
    void key(forms::Form& w, const char* accno, const char* amount) {
        app->set_value_as_user(w["txt_accno"], Value(accno));
        app->set_value_as_user(w["txt_ptype"], Value("CHQ"));
        // The reference comes from the first three letters of the account, so ABB001 gives "CHABB"
        // and lines of different customers can be told apart.
        app->set_value_as_user(w["txt_ref"], Value("CH" + std::string(accno).substr(0, 3)));
        app->set_value_as_user(w["txt_amount"], Value(n(amount)));
        // A failed assertion leaves only this helper, not the calling test, so the account is
        // printed to show which line could not be stored.
        ASSERT_TRUE(w.get<forms::Button>("cmd_save_tran").enabled()) << accno;
        app->click(w["cmd_save_tran"]);
    }
};

TEST_F(BatchPaymentWindowTest, EachCustomerOffersThePaymentTypesAndCurrenciesTypedForIt) {
    create("ac_au");
    // Suggestions are switched on for the user before the window opens; the checks below read them
    // from the account, payment type and currency inputs.
    for (int kind : {2, 11, 17}) app->user.autocomp(kind, 1) = Value(1);
    forms::Form* w = open();
    ASSERT_TRUE(w);
    auto& ptype = w->get<forms::TextBox>("txt_ptype");
    auto& curr = w->get<forms::TextBox>("txt_curr");
    app->set_value_as_user((*w)["txt_accno"], Value("ABB001"));
    app->set_value_as_user(ptype, Value("NOSUCH"));  // not found: not kept
    app->set_value_as_user(curr, Value(""));         // the customer's own, emptied
    // Focus goes to the reference so that the emptied currency is left before GBP is keyed into it
    // as a new value.
    app->set_focus((*w)["txt_ref"]);
    app->set_value_as_user(curr, Value("GBP"));
    app->set_value_as_user(ptype, Value("CHQ"));
    app->set_focus((*w)["txt_ref"]);
    app->set_value_as_user((*w)["txt_accno"], Value("BRI002"));
    app->set_focus(ptype);
    // Nothing has been typed for BRI002 yet, so the payment type keyed for ABB001 must not be
    // offered here.
    EXPECT_TRUE(ptype.suggestions().empty());
    app->set_value_as_user((*w)["txt_accno"], Value("ABB001"));
    app->set_focus(ptype);
    EXPECT_EQ(ptype.suggestions(), (std::vector<std::string>{"CHQ"}));
    app->set_focus(curr);
    EXPECT_EQ(curr.suggestions(), (std::vector<std::string>{"GBP"}));
    app->set_focus((*w)["txt_accno"]);
    // Account codes are not kept per customer: both are offered, and ABB001 appears once although
    // it was typed twice.
    EXPECT_EQ(w->get<forms::TextBox>("txt_accno").suggestions(), (std::vector<std::string>{"ABB001", "BRI002"}));
}

TEST_F(BatchPaymentWindowTest, KeySaveReopenAndPost) {
    // Two invoices of 60.00 and 70.00 against a payment of 100.00. Allocated from the oldest, the
    // payment clears the first and leaves 40.00 for the second; from the newest, only 30.00 would
    // reach the first and it would stay open.
    const std::string older = invoice("ABB001", "60.00", d(2025, 3, 1));
    invoice("ABB001", "70.00", d(2025, 3, 2));
    set_slot(data::ac_st::sl_batch_payment_carry.number, 0, "YNYN");
    forms::Form* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Payments Received");
    // Allocation is ticked on a new batch and nobody unticks it here, so it is saved with the
    // batch and takes effect when the batch is posted.
    EXPECT_TRUE(w->get<forms::CheckBox>("check1").checked());
    EXPECT_FALSE(w->get<forms::Button>("cmd_save_tran").enabled());

    // A negative amount: the note, and the amount made positive.
    app->set_value_as_user((*w)["txt_accno"], Value("ABB001"));
    app->set_value_as_user((*w)["txt_ptype"], Value("CHQ"));
    app->set_value_as_user((*w)["txt_ref"], Value("CH1"));
    app->set_value_as_user((*w)["txt_amount"], Value(n("-100.00")));
    // The sign is put right as the amount is entered, before the line is stored, so the user sees
    // 100.00 in the field.
    EXPECT_EQ(ui.last_message()->message.title, "Note");
    EXPECT_EQ((*w)["txt_amount"].value().number(), n("100.00"));
    app->click((*w)["cmd_save_tran"]);
    // Slot 454 "YNYN": the account and the payment type stay, the date and currency reset.
    EXPECT_EQ(text::trim((*w)["txt_accno"].value().text()), "ABB001");
    EXPECT_EQ(text::trim((*w)["txt_ptype"].value().text()), "CHQ");
    // The date goes back to 14 March 2025, the current date of these tests.
    EXPECT_EQ((*w)["txt_date"].value().date(), d(2025, 3, 14));
    key(*w, "BRI002", "5.00");
    key(*w, "ABB001", "1.00");
    EXPECT_EQ(rows(*w).size(), 3u);
    EXPECT_EQ(rows(*w)[0], "ABB001   ABB001 Ltd           14/03/25 CHQ      GBP      CH1                 100.00");
    // 100.00 + 5.00 + 1.00. The window totals the amounts as keyed, positive.
    EXPECT_EQ(w->get<forms::Label>("lbl_total").caption(), "106.00");

    // A click while a new line is expected is refused; Clear, then line 3 deleted.
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    EXPECT_EQ(ui.last_message()->message.title, "Invalid selection");
    // Clear ends the entry of a new line; only then does a click on a row load that line, which
    // Delete needs.
    app->click((*w)["cmd_clear"]);
    app->select_row(w->get<forms::ListBox>("list1"), 3);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(rows(*w).size(), 2u);
    EXPECT_EQ(w->get<forms::Label>("lbl_count").caption(), "2");
    // The label shows the code trimmed and the key is 8 wide. It is read now because saving closes
    // the window.
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    app->click((*w)["cmd_save"]);
    EXPECT_FALSE(app->is_open(w));

    std::optional<Batch> saved = sl_batch_read(book(), code);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->lines.size(), 2u);
    // Storing turns the sign: 100.00 on the screen is -100.00 in the batch, and the total is
    // -105.00 once the 1.00 line is gone.
    EXPECT_EQ(saved->lines[0].value, n("-100.00"));
    EXPECT_EQ(saved->value, n("-105.00"));
    EXPECT_TRUE(saved->alloc);

    // Reopened: its rows; held, so the list cannot delete it; posted, and closed.
    w = open({Value(code)});
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(*w).size(), 2u);
    // An open window holds its batch record, so a deletion from elsewhere fails until the window
    // closes.
    EXPECT_FALSE(sl_batch_delete(book(), code));
    ASSERT_TRUE(w->get<forms::Button>("cmd_post").enabled());
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_TRUE(sl_batch_read(book(), code)->posted());
    db::DataSession s(environment());
    db::Cursor& th = s.open("sl_th");
    th.set_order(TH::by_code);
    // "H" on the older invoice shows that posting also allocated the payment and settled this
    // invoice in full.
    ASSERT_TRUE(th.seek_exact(older));
    EXPECT_EQ(th.trimmed(TH::th_hist), "H");

    // A posted batch opens read-only.
    w = open({Value(code)});
    ASSERT_TRUE(w);
    for (const char* b : {"cmd_new", "cmd_save", "cmd_post", "cmd_clear"})
        EXPECT_FALSE(w->get<forms::Button>(b).enabled()) << b;
    EXPECT_FALSE(w->get<forms::CheckBox>("check1").enabled());
    EXPECT_TRUE(w->get<forms::Button>("cmd_print").enabled());
    app->click((*w)["cmd_print"]);
    EXPECT_FALSE(app->report.running);
}

TEST_F(BatchPaymentWindowTest, MissingOrHeldBatchDoesNotOpen) {
    // The code is right-aligned to the 8 characters of the key. No window comes back when the
    // batch does not exist, only the message.
    EXPECT_FALSE(open({Value("     999")}));
    EXPECT_EQ(ui.last_message()->message.text, "Batch not found?  ");
    Batch b = sl_batch_new(book(), "S", batch_kind::payments);
    ASSERT_TRUE(sl_batch_save(book(), b));
    // The hold lasts until the end of the test, so it is still in force when the window tries to
    // take the record. A batch that cannot be held is not opened at all, not even for viewing.
    auto other = acc::testing::held_elsewhere(environment().folders(), data::ac_bh::by_code, b.bcode);
    EXPECT_FALSE(open({Value(b.bcode)}));
    EXPECT_EQ(ui.last_message()->message.text, "Batch record locked by another form or user");
}

TEST_F(BatchPaymentWindowTest, OkAsksToSaveChangedLines) {
    forms::Form* w = open();
    ASSERT_TRUE(w);
    key(*w, "ABB001", "10.00");
    // Taken before OK, since the window is gone once the answer has been given.
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    // OK asks because a line was added since the window opened. Yes saves the batch and then
    // closes.
    ui.expect_message("Save this batch?  ", Answer::Yes);
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(sl_batch_read(book(), code)->lines.size(), 1u);
}

}  // namespace
}  // namespace acc::sales
