// The deleted-transactions window over the integrity fixture's books after deletions
// through the ledgers' delete procedures, driven as a user drives it: each page's rows,
// newest first, with the count; a row of a removed account; the details buttons; the
// dates and the output choice that guard "Run Report".
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "frame/session.h"
#include "maintenance/windows/maintenance_windows.h"
#include "maintenance/windows/setup_deleted_transactions.h"
#include "platform/forms/scripted_ui.h"
#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"
#include "sales/sl_undelete.h"
#include "support/company_for_test.h"
#include "support/integrity_fixture.h"
#include "support/opened_window.h"

namespace acc::maintenance {
namespace {

using forms::Answer;

// Drives the deleted-transactions window over books in which each test first deletes what it
// needs, then compares the lists, buttons and messages with the tables underneath. The windows
// this one can open are replaced by recorders that file their parameters under their names in a
// shared map, so a test can see what was passed without the real window. A page's list is filled
// when the page becomes active, and its buttons act on the row last clicked. Rights are set on the
// session before open(), as the buttons take their state from them.
class DeletedTransactionsWindow : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        register_maintenance_windows(registry);
        // Each recorder keeps a reference to its own entry in the map. That holds because a
        // std::map never moves its elements when others are added, and the captured name points to
        // a string literal, which lives as long as the program.
        for (const char* n : {"sl_account_details", "pl_account_details", "nl_account_details_1", "nl_account_details_2",
                              "sl_tran_invoice", "sl_tran_payment", "app_help", "sl_deleted_transactions"})
            registry.add(n, [this, n] { return std::make_unique<acc::testing::OpenedWindow>(opened[n], n); });
        app = session_over_books(ui, registry);
    }
    void TearDown() override {
        // The session and its windows go before the fixture takes the books down.
        app.reset();
        IntegrityTest::TearDown();
    }
    forms::Form& open() {
        forms::Form* w = app->open("setup_deleted_transactions");
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Controls inside a page are reached by a dotted path, such as pgf_ledgers.pg_sl.lst_sl. The
    // cast is unchecked, so the name must be that of a list box.
    static forms::ListBox& list(forms::Form& w, const char* page, const char* name) {
        return static_cast<forms::ListBox&>(w[std::string("pgf_ledgers.") + page + "." + name]);
    }

    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> app;
    // Window name to its openings, each a list of parameters: [0][0] is the first parameter of the
    // first opening.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
};

TEST_F(DeletedTransactionsWindow, EachPageListsWhatWasDeletedNewestFirst) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    forms::Form& w = open();
    EXPECT_EQ(w.caption(), "List Deleted Transactions");
    // The sales page is filled by opening the window; the other pages wait for their tab.
    const forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    ASSERT_EQ(sl.row_count(), 2);
    EXPECT_EQ(w["pgf_ledgers.pg_sl.lbl_count"].caption(), "Transactions 2");
    // The payment of 20/01 first, then the credit note of 12/01.
    EXPECT_EQ(sl.visible_text(2).substr(0, 9), "12/01/25 ");
    // Visible rows have fixed columns: the date from 0, the account from 9 in 8 characters, the
    // type from 64 in 3, and the amount from 67, right-aligned in 12.
    EXPECT_EQ(sl.visible_text(2).substr(9, 8), "ACME    ");
    EXPECT_EQ(sl.visible_text(2).substr(64, 3), "Crn");
    EXPECT_EQ(sl.visible_text(2).substr(67, 12), "      -12.00");
    // The hidden text is the row's key for the buttons: account, transaction code, then the type
    // in two places.
    EXPECT_EQ(sl.hidden_text(2), acme + crn + " 3");
    EXPECT_EQ(sl.visible_text(1).substr(0, 8), "20/01/25");

    // The nominal page lists the deleted legs when its tab is clicked.
    const forms::ListBox& nl = list(w, "pg_nl", "lst_nl");
    EXPECT_EQ(nl.row_count(), 0);
    static_cast<forms::Page&>(w["pgf_ledgers.pg_nl"]).Activate();
    // Each deleted transaction has several legs, so two of them give more than three rows here.
    EXPECT_GT(nl.row_count(), 3);
    EXPECT_EQ(nl.visible_text(1).substr(0, 8), "20/01/25");
    // Nothing deleted in purchases: an empty list and a count of 0.
    static_cast<forms::Page&>(w["pgf_ledgers.pg_pl"]).Activate();
    EXPECT_EQ(list(w, "pg_pl", "lst_pl").row_count(), 0);
    EXPECT_EQ(w["pgf_ledgers.pg_pl.lbl_count"].caption(), "Transactions 0");
}

TEST_F(DeletedTransactionsWindow, ARemovedAccountAndTheDetailsButtons) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    // Renaming the account's code makes the lookup fail while the deleted transaction still
    // carries the old code.
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_acode", Value("GONE")}});
    forms::Form& w = open();
    forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    ASSERT_EQ(sl.row_count(), 1);
    // The account column is blank, 8 characters, and the name column of 22 holds the notice
    // instead.
    EXPECT_EQ(sl.visible_text(1).substr(9, 30), std::string(8, ' ') + "Not found?            ");
    EXPECT_FALSE(w["pgf_ledgers.pg_sl.cmd_account"].enabled());
    // Setting the index only selects the row; the click that follows runs the window's own
    // handling, as a user's would.
    sl.set_list_index(1);
    app->click(sl);
    ASSERT_TRUE(w["pgf_ledgers.pg_sl.cmd_account"].enabled());
    app->click(w["pgf_ledgers.pg_sl.cmd_account"]);
    ASSERT_EQ(opened["sl_account_details"].size(), 1u);
    // The code still reaches the details window although the row shows the account as blank.
    EXPECT_EQ(opened["sl_account_details"][0][0].text(), acme);
    // A row whose transaction is gone meanwhile.
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_tcode", Value("GONE")}});
    ui.expect_message(setup_deleted_transactions::not_found_text, Answer::Ok);
    app->click(w["pgf_ledgers.pg_sl.cmd_details"]);
    EXPECT_TRUE(ui.all_used());
}

TEST_F(DeletedTransactionsWindow, DatesAndOutputGuardTheReport) {
    forms::Form& w = open();
    forms::Control& from = w["pgf_ledgers.pg_sl.txt_from"];
    EXPECT_EQ(from.value().date(), Date::from_ymd(2025, 1, 1));
    app->set_value_as_user(from, Value(Date::from_ymd(2026, 1, 1)));
    // The dates are checked when the field loses focus, so the test fires that event itself after
    // each change. A start of 01/01/2026 disables the report, and 01/02/2025 enables it again.
    from.LostFocus();
    EXPECT_FALSE(w["pgf_ledgers.pg_sl.cmd_report"].enabled());
    app->set_value_as_user(from, Value(Date::from_ymd(2025, 2, 1)));
    from.LostFocus();
    EXPECT_TRUE(w["pgf_ledgers.pg_sl.cmd_report"].enabled());
    auto& output = static_cast<forms::ComboBox&>(w["pgf_ledgers.pg_sl.cbo_output"]);
    // Index 0 means no choice made, and leaving the field like that brings the prompt. Entries
    // count from 1.
    output.set_list_index(0);
    ui.expect_message("Please click on the down arrow to the right of the input field to select from the list.   ",
                      Answer::Ok);
    output.LostFocus();
    EXPECT_TRUE(ui.all_used());
    output.set_list_index(1);
    app->click(w["pgf_ledgers.pg_sl.cmd_report"]);
    ASSERT_EQ(opened["sl_deleted_transactions"].size(), 1u);
    // The report receives the start date as last typed, not the one the window opened with.
    EXPECT_EQ(opened["sl_deleted_transactions"][0][0].date(), Date::from_ymd(2025, 2, 1));
    EXPECT_TRUE(opened["sl_deleted_transactions"][0][2].logical());
}

TEST_F(DeletedTransactionsWindow, ClearDownOfferedToSupervisorsAlone) {
    forms::Form& w = open();
    EXPECT_FALSE(w["cmd_clear"].enabled());
    // The panel never shows; its OK, fired all the same, asks nothing and removes nothing.
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    // Calling Click() on the control itself passes over its disabled state, so this tests that the
    // handler refuses as well as the button.
    w["cmd_clear"].Click();
    EXPECT_FALSE(w["cnt_clear"].visible());
    w["cnt_clear.cmd_ok"].Click();
    EXPECT_TRUE(ui.messages().empty());
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    EXPECT_TRUE(th.seek_exact(crn));
}

TEST_F(DeletedTransactionsWindow, ClearDownThroughThePanel) {
    // A completed clear-down writes one diary event, so the table and its counter must be in place
    // beforehand.
    create("ac_dr");
    set_slot(frame::counter::diary, 1);
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    app->user.super = true;
    forms::Form& w = open();
    ASSERT_TRUE(w["cmd_clear"].enabled());
    app->click(w["cmd_clear"]);
    EXPECT_TRUE(w["cnt_clear"].visible());
    // The pages are locked while the panel is up, so the lists cannot be worked on behind it.
    EXPECT_FALSE(w["pgf_ledgers"].enabled());
    // Opened on 14/03/2025: the first of March 2024, less one day.
    EXPECT_EQ(w["cnt_clear.txt_cutoff"].value().date(), Date::from_ymd(2024, 2, 29));
    EXPECT_EQ(w["cnt_clear.check_clear_2"].caption(), "Purchase Ledger");
    app->click(w["cnt_clear.cmd_cancel"]);
    EXPECT_FALSE(w["cnt_clear"].visible());
    EXPECT_TRUE(w["cmd_clear"].enabled());

    app->click(w["cmd_clear"]);
    // The cutoff falls between the two documents, 12/01 and 20/01, so exactly one of them
    // qualifies.
    app->set_value_as_user(w["cnt_clear.txt_cutoff"], Value(Date::from_ymd(2025, 1, 15)));
    ui.expect_message(setup_deleted_transactions::confirm_text, Answer::No);
    app->click(w["cnt_clear.cmd_ok"]);
    EXPECT_EQ(list(w, "pg_sl", "lst_sl").row_count(), 2);  // answered No: nothing changed
    // The No left the panel open with its date kept, so OK can be pressed again at once.
    ui.expect_message(setup_deleted_transactions::confirm_text, Answer::Yes);
    ui.expect_message(setup_deleted_transactions::completed_text, Answer::Ok);
    app->click(w["cnt_clear.cmd_ok"]);
    EXPECT_TRUE(ui.all_used());
    EXPECT_FALSE(w["cnt_clear"].visible());
    // Unlike after Cancel, the button stays disabled once a clear-down has been completed.
    EXPECT_FALSE(w["cmd_clear"].enabled());
    // The credit note of 12/01 went; the payment of 20/01 stays listed.
    const forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    ASSERT_EQ(sl.row_count(), 1);
    EXPECT_EQ(sl.visible_text(1).substr(0, 8), "20/01/25");
    // One event for the two presses of OK: the one answered No wrote nothing.
    EXPECT_EQ(tables("ac_dr").reccount(), 1);
}

TEST_F(DeletedTransactionsWindow, UndeleteTakesTheRowOutAndTheTransactionBack) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), ppay));
    forms::Form& w = open();
    forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    forms::Control& undelete = w["pgf_ledgers.pg_sl.cmd_undelete"];
    EXPECT_EQ(undelete.caption(), "Undelete Transaction");
    EXPECT_FALSE(undelete.enabled());
    sl.set_list_index(1);  // the payment of 20/01
    app->click(sl);
    ASSERT_TRUE(undelete.enabled());
    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::No);
    app->click(undelete);
    EXPECT_EQ(sl.row_count(), 2);  // answered No: nothing changed
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(pay));
    // "D" in th_hist marks a deleted transaction, and "C" a current one, which is what a
    // successful undelete leaves.
    EXPECT_EQ(text::trim(th.text("th_hist")), "D");

    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::Yes);
    app->click(undelete);
    EXPECT_TRUE(ui.all_used());
    // Only the undeleted row is taken out. The count follows, and the button is disabled until
    // another row is clicked.
    ASSERT_EQ(sl.row_count(), 1);
    EXPECT_EQ(sl.hidden_text(1), acme + crn + " 3");
    EXPECT_EQ(w["pgf_ledgers.pg_sl.lbl_count"].caption(), "Transactions 1");
    EXPECT_FALSE(undelete.enabled());
    th.seek_exact(pay);
    EXPECT_EQ(text::trim(th.text("th_hist")), "C");

    // The purchase page: the payment comes back; once current, a second go is refused.
    auto& pages = static_cast<forms::PageFrame&>(w["pgf_ledgers"]);
    // The page is changed in code, so Activate is called as well to fill its list.
    pages.set_active_page(pages.page_index("pg_pl"));
    static_cast<forms::Page&>(w["pgf_ledgers.pg_pl"]).Activate();
    forms::ListBox& pl = list(w, "pg_pl", "lst_pl");
    ASSERT_EQ(pl.row_count(), 1);
    pl.set_list_index(1);
    app->click(pl);
    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::Yes);
    app->click(w["pgf_ledgers.pg_pl.cmd_undelete"]);
    EXPECT_EQ(pl.row_count(), 0);
    EXPECT_EQ(w["pgf_ledgers.pg_pl.lbl_count"].caption(), "Transactions 0");
    // A row out of date (another user undeleted it meanwhile): refused, and it stays.
    pages.set_active_page(pages.page_index("pg_sl"));
    sl.set_list_index(1);
    app->click(sl);
    // Undeleted directly through the ledger, behind the window, so the row now selected describes
    // a transaction that is already current.
    ASSERT_TRUE(sales::sl_undelete_transaction(book(), crn));
    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::Yes);
    // The refusal for a record held elsewhere also covers one that is no longer deleted.
    ui.expect_message(sales::undelete_locked_text, Answer::Ok);
    app->click(undelete);
    EXPECT_TRUE(ui.all_used());
    EXPECT_EQ(sl.row_count(), 1);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.title, "Undelete failed");
}

TEST_F(DeletedTransactionsWindow, UndeleteShowsTheSuspenseAccountUsedOrWhyNot) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    // The bank leg's account removed since the deletion.
    const int64_t bank_leg = leg_of("S/L", pay, bank);
    ASSERT_GT(bank_leg, 0);
    db::Cursor& legs = tables("nl_th");
    legs.go(bank_leg);
    legs.replace("th_ncode", Value("GONE"));
    set_text(data::ac_st::nl_suspense, "");
    forms::Form& w = open();
    forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    sl.set_list_index(1);
    app->click(sl);
    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::Yes);
    // Only the start of the message is given; the full text goes on with the leg's reference.
    ui.expect_message("Nominal Ledger account not found for debit transaction of 60.00", Answer::Ok);
    app->click(w["pgf_ledgers.pg_sl.cmd_undelete"]);
    EXPECT_EQ(ui.messages().back().message.title, "No valid Nominal Ledger account");
    EXPECT_EQ(sl.row_count(), 1);  // refused: the row stays

    // The suspense setting alone separates the two attempts: the leg still names a missing
    // account, but now there is another to post to.
    set_text(data::ac_st::nl_suspense, suspense);
    ui.expect_message(setup_deleted_transactions::undelete_question, Answer::Yes);
    ui.expect_message("Original Nominal Ledger account not found, using suspense account 9999 instead for debit posting "
                      "of 60.00",
                      Answer::Ok);
    app->click(w["pgf_ledgers.pg_sl.cmd_undelete"]);
    EXPECT_TRUE(ui.all_used());
    EXPECT_EQ(ui.messages().back().message.title, "Alternative account used");
    // The notice does not stop the undelete, so the row leaves the list.
    EXPECT_EQ(sl.row_count(), 0);
}

TEST_F(DeletedTransactionsWindow, UndeleteNeedsSetupsFullRightAndNoContra) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    // The profile has 100 positions, one digit each, where "0" gives the full right. A "1" in the
    // first place is enough to block undelete while the details can still be viewed.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile = "1" + std::string(99, '0'); });
    forms::Form& w = open();
    forms::ListBox& sl = list(w, "pg_sl", "lst_sl");
    sl.set_list_index(1);
    app->click(sl);
    EXPECT_TRUE(w["pgf_ledgers.pg_sl.cmd_details"].enabled());
    EXPECT_FALSE(w["pgf_ledgers.pg_sl.cmd_undelete"].enabled());
    // Pressed all the same: nothing asked, nothing changed.
    w["pgf_ledgers.pg_sl.cmd_undelete"].Click();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(sl.row_count(), 2);
    // The first window is closed before the profile changes, so the next open() builds one that
    // reads the new rights.
    w.Release();

    // A contra's row keeps the button disabled for a user with every right.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    // Type 9 is a contra, which the ledger's own undelete refuses too.
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, pay), {{"th_type", Value(Decimal(9))}});
    forms::Form& again = open();
    forms::ListBox& rows = list(again, "pg_sl", "lst_sl");
    rows.set_list_index(1);
    app->click(rows);
    // Account and code take 8 characters each, so the type starts at 16.
    EXPECT_EQ(rows.hidden_text(1).substr(16), " 9");
    EXPECT_FALSE(again["pgf_ledgers.pg_sl.cmd_undelete"].enabled());
    rows.set_list_index(2);
    app->click(rows);
    // The button is judged again for each row clicked: the credit note beside the contra can be
    // undeleted.
    EXPECT_TRUE(again["pgf_ledgers.pg_sl.cmd_undelete"].enabled());
}

}  // namespace
}  // namespace acc::maintenance
