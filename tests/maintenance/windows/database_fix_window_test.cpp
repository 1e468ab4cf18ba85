// The database fix window in a supervisor's session over the integrity fixture's books,
// driven as a user drives it: the groups named after the ledgers, the tax buttons
// following the company's tax, the backup line's colour, the help line, a button's
// routine with its closing message, Esc; opened with macro words it runs those
// routines unseen in the table's order, once each, and closes with app_done set; a user
// who is not a supervisor is refused.
#include <gtest/gtest.h>

#include "frame/session.h"
#include "maintenance/windows/maintenance_windows.h"
#include "maintenance/windows/setup_database_fix.h"
#include "maintenance/windows/setup_database_fix_alloc.h"
#include "maintenance/windows/setup_database_fix_dup.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripted_ui.h"
#include "support/integrity_fixture.h"
#include "support/purchase_check.h"

namespace acc::maintenance {
namespace {

// Runs the database fix window through a scripted user and checks what each action leaves behind.
// Every test calls start(), which builds a session over the fixture's books, and then open(),
// which asks that session for the window by its registered name. Results are read from the
// controls, from the messages kept by the scripted interface, from the diary table and from the
// ledger records. Changes to the company are made before start(), and the session is dropped
// before the closing checks on the books.
class DatabaseFixWindow : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        // The routines write diary events, so the diary counter is given its value before any test
        // can run one.
        set_slot(frame::counter::diary, 1);
        register_maintenance_windows(registry);
        registry.add("app_help", [] { return std::make_unique<forms::Form>("app_help"); });
    }
    void TearDown() override {
        // The session goes first, so no window of it is still open over the books while they are
        // checked and taken down.
        app.reset();
        acc::testing::expect_purchase_consistent(environment());
        IntegrityTest::TearDown();
    }
    void start(bool super = true) {
        app = session_over_books(ui, registry);
        // Set before open(), because a user without the right is turned away while the window is
        // opening.
        app->user.super = super;
    }
    // Null means that no window stayed open: the routines ran from macro words, the text held
    // none, or the user was refused.
    forms::Form* open(std::vector<Value> params = {}) { return app->open("setup_database_fix", std::move(params)); }
    // The notes of the diary events written, in order.
    std::vector<std::string> diary_notes() {
        std::vector<std::string> out;
        db::Cursor& dr = tables("ac_dr");
        // Record numbers start at 1 and follow the order of writing, so the notes show the order
        // in which the routines ran.
        for (int64_t k = 1; k <= dr.reccount(); ++k)
            if (dr.go(k)) out.push_back(text::trim(dr.text("dr_notes")));
        return out;
    }

    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> app;
};

TEST_F(DatabaseFixWindow, OpensWithItsGroupsAndTheBackupLine) {
    change([](frame::CompanyContext& c) {
        c.app_backup = Date::today();
        c.app_backtm = "09:15:02";
    });
    start();
    forms::Form* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Setup  -  Database Fix");
    EXPECT_EQ((*w)["lbl_sl"].caption(), "Sales Ledger");
    EXPECT_EQ((*w)["lbl_pop"].caption(), "Purchase Order Processing");
    EXPECT_EQ((*w)["cmd_pl_1"].caption(), "Correct 'Last Payment' date on transactions.");
    // The stored time 09:15:02 is shown without its seconds.
    EXPECT_EQ((*w)["lbl_backup_time"].caption(), "09:15");
    EXPECT_FALSE((*w)["lbl_backup_date"].fore_colour().has_value());  // today's: the normal colour
    EXPECT_TRUE((*w)["cmd_sl_5"].enabled());
    EXPECT_TRUE((*w)["cmd_sc_1"].enabled());
    EXPECT_EQ((*w)["lbl_help"].caption(), setup_database_fix::opening_help);
    // The help line has three states: a button's own text while the mouse is on it, blank once the
    // mouse leaves it, and the opening text again when the mouse moves over the form.
    app->mouse_enter((*w)["cmd_nl_2"]);
    EXPECT_EQ((*w)["lbl_help"].caption(),
              "This will run through all transactions and rebuild the list of VAT period end dates.  These are used "
              "should you wish to re-run an old VAT period end report.");
    app->mouse_leave((*w)["cmd_nl_2"]);
    EXPECT_EQ((*w)["lbl_help"].caption(), "");
    app->mouse_move(*w);
    EXPECT_EQ((*w)["lbl_help"].caption(), setup_database_fix::opening_help);
    app->press_key(*w, forms::key::escape);
    EXPECT_EQ(app->find_form("setup_database_fix"), nullptr);
    EXPECT_TRUE(app->program.app_done);
}

TEST_F(DatabaseFixWindow, NoSalesTaxDisablesItsButtonsAndAnOldBackupShowsRed) {
    change([](frame::CompanyContext& c) {
        // Sales tax off with purchase tax on tells the two settings apart: cmd_sl_5 and cmd_nl_2
        // go dead while cmd_pl_5 stays live, so purchase tax alone does not enable cmd_nl_2.
        c.app_istax = false;
        c.app_istax_pl = true;
        // One day old is already enough for red.
        c.app_backup = Date::today().add_days(-1);
    });
    start();
    forms::Form* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE((*w)["cmd_sl_5"].enabled());
    EXPECT_FALSE((*w)["cmd_nl_2"].enabled());
    EXPECT_TRUE((*w)["cmd_pl_5"].enabled());
    EXPECT_EQ((*w)["lbl_backup_date"].fore_colour(), forms::rgb(255, 0, 0));
    app->click((*w)["cmd_close"]);
}

TEST_F(DatabaseFixWindow, AButtonRunsItsRoutineAndTellsTheCount) {
    // Marking the settled payment as current gives the routine exactly one record to move, so a
    // count of 1 also shows that it left the other transactions alone.
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, pay), {{"th_hist", Value("C")}});
    start();
    forms::Form* w = open();
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_sl_6"]);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.text, "1 transactions moved from current to history.  ");
    EXPECT_EQ(ui.messages().back().message.title, "Task completed");
    EXPECT_TRUE((*w)["cmd_sl_6"].enabled());
    EXPECT_EQ(diary_notes(), std::vector<std::string>{"Moved 1 current transactions with zero balance to history."});
    app->click((*w)["cmd_close"]);
}

TEST_F(DatabaseFixWindow, MacroWordsRunInTheTablesOrderOnceEach) {
    start();
    // "PLYTD" before "SLLPD", "SLBAL" twice and run together with other letters, one in
    // lower case: the sales dates, the sales balances, then the purchase turnover.
    EXPECT_EQ(open({Value("xxPLYTDyy SLLPD,SLBALSLBAL nlytd")}), nullptr);
    EXPECT_EQ(app->find_form("setup_database_fix"), nullptr);
    EXPECT_TRUE(app->program.app_done);
    // Five words give three notes: the second SLBAL adds no run, and nlytd finds nothing because
    // the match is case-sensitive. PLYTD stands first in the text yet runs last.
    EXPECT_EQ(diary_notes(), (std::vector<std::string>{"Corrected 'Last Payment' date on transactions",
                                                       "Corrected 'Account Balance' on accounts",
                                                       "Corrected 'Purchased Year to Date' figures on accounts."}));
    // The closing message a click would bring is left out when macro words start the routine.
    EXPECT_TRUE(ui.messages().empty());
    // One short text can pick two routines.
    EXPECT_EQ(setup_database_fix::macro_routines("SCTO"), (std::vector<std::string>{"scytd", "pop"}));
}

TEST_F(DatabaseFixWindow, ATextWithoutMacroWordsRunsNothingAndANumberOpensTheWindow) {
    start();
    // Any text counts as a macro call, even with no word in it, so the window stays unseen and the
    // program is told to finish.
    EXPECT_EQ(open({Value("nothing here")}), nullptr);
    EXPECT_TRUE(app->program.app_done);
    EXPECT_TRUE(diary_notes().empty());
    // Cleared by hand, since the first call left it set and the check after the second open needs
    // it false.
    app->program.app_done = false;
    forms::Form* w = open({Value(Decimal(7))});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_FALSE(app->program.app_done);
    app->click((*w)["cmd_close"]);
    EXPECT_TRUE(app->program.app_done);
}

TEST_F(DatabaseFixWindow, DuplicateReferencesAreListedAndOneIsDeleted) {
    // The twin is on account beta while the invoice it copies is ACME's, so the reference alone
    // makes a duplicate.
    const std::string twin = sale(beta, {{1, "10.00", "2.00"}}, d(2025, 1, 11));
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    const std::string ref = th.text("th_ref");
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, twin), {{"th_ref", Value(ref)}});
    start();
    forms::Form* fix = open();
    ASSERT_NE(fix, nullptr);
    app->click((*fix)["cmd_sl_8"]);
    forms::Form* w = app->find_form("setup_database_fix_dup_sl");
    ASSERT_NE(w, nullptr);
    auto& list = static_cast<forms::ListBox&>((*w)["lst_dups"]);
    ASSERT_EQ(list.row_count(), 2);
    EXPECT_EQ(list.row(2).substr(0, text::trim(twin).size()), text::trim(twin));  // the later one second
    list.set_list_index(2);
    ui.expect_message("Delete transaction " + text::trim(twin), forms::Answer::Yes);
    app->click((*w)["cmd_delete"]);
    // Both rows go after one deletion, because the remaining transaction no longer shares its
    // reference.
    EXPECT_EQ(list.row_count(), 0);
    EXPECT_EQ((*w)["lbl_heading"].caption(), setup_database_fix_dup::none_found);
    // The record is still found by its code: deleting marks it "D" and does not remove it.
    ASSERT_TRUE(th.seek_exact(twin));
    EXPECT_EQ(text::trim(th.text("th_hist")), "D");
    app->press_key(*w, forms::key::escape);
    app->click((*fix)["cmd_close"]);
}

TEST_F(DatabaseFixWindow, AnAccountsAllocationsAreRemovedAndMadeAgainOldestFirst) {
    start();
    forms::Form* fix = open();
    ASSERT_NE(fix, nullptr);
    app->click((*fix)["cmd_sl_9"]);
    forms::Form* w = app->find_form("setup_database_fix_alloc_sl");
    ASSERT_NE(w, nullptr);
    // An unknown account is reported at once, with no question asked first.
    app->set_value_as_user((*w)["txt_account"], Value("NOBODY"));
    app->click((*w)["cmd_reallocate"]);
    EXPECT_EQ(ui.messages().back().message.text, setup_database_fix_alloc::not_found);
    app->set_value_as_user((*w)["txt_account"], Value("ACME"));
    ui.expect_message("Remove all allocations on account ACME", forms::Answer::Yes);
    app->click((*w)["cmd_reallocate"]);
    EXPECT_EQ(ui.messages().back().message.text, "2 allocations made.  ");
    // The credit note (12/01) first, then the payment (20/01), both to the invoice.
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    // The invoice of 120.00 less the credit note's 12.00 and the payment's 60.00 leaves 48.00
    // owed.
    EXPECT_EQ(th.number("th_ostdg"), n("48.00"));
    ASSERT_TRUE(th.seek_exact(crn));
    EXPECT_EQ(th.number("th_ostdg"), n("0"));
    // Nothing is left on the credit note, so it has moved to history.
    EXPECT_EQ(text::trim(th.text("th_hist")), "H");
    app->press_key(*w, forms::key::escape);
    app->click((*fix)["cmd_close"]);
}

TEST_F(DatabaseFixWindow, AUserWhoIsNotASupervisorIsRefusedAlsoWithMacroWords) {
    start(false);
    EXPECT_EQ(open({Value("SLBAL")}), nullptr);
    // Macro words otherwise run without messages, but the refusal is still shown. The empty diary
    // proves that it comes before any routine.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().message.text, setup_database_fix::not_supervisor);
    EXPECT_TRUE(diary_notes().empty());
}

}  // namespace
}  // namespace acc::maintenance
