// The nominal account window driven as a user would: new accounts with their linked
// analysis codes, look-up and paging, the soft lock and the rights, the code change,
// deletion and the seeding of a new cash account's balances.
#include <gtest/gtest.h>

#include "frame/procs/soft_locks.h"
#include "nominal/windows/nl_account_details.h"
#include "platform/forms/keys.h"
#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Tests act on the window as a user would and then check the tables through a separate data
// session, so what they compare is what was written and not what the window's own cursor holds.
// The helpers also play the second user, by locking a record from another session.
class AccountWindowTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"ac_lf", "nl_rd"}) create(t);
        register_nominal_windows(registry);
        // Each character of the profile is one right, and '0' leaves this window fully usable. The
        // view-only test changes the character at index 4 to restrict it.
        change_company(*app, [](CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    }
    // With this setting on, saving a new account also makes its analysis code, and a code change
    // renames the linked one.
    void link_on() {
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::analysis_linked);
        st.replace("st_str", Value("Y"));
    }
    class nl_account_details& open(Value p = {}) {
        // A null argument opens the window with no parameters at all, which differs from passing
        // one null parameter.
        forms::Form* f = app->open("nl_account_details_2", p.is_null() ? std::vector<Value>{} : std::vector<Value>{p});
        EXPECT_NE(f, nullptr);
        return dynamic_cast<class nl_account_details&>(*f);
    }
    void type(forms::Form& w, const char* box, const std::string& v) { app->set_value_as_user(w[box], Value(v)); }
    // Fills a new account's details.
    void enter_new(forms::Form& w, const std::string& code, int type_, const std::string& desc) {
        type(w, "text1", code);
        // The items of the type list are numbered one above the stored type: equity is stored as 5
        // and chosen as item 6.
        app->choose_item(w.get<forms::ComboBox>("combo1"), Value(type_ + 1));
        type(w, "text2", desc);
    }
    // The account record of a visible code, in a session of its own.
    std::map<std::string, std::string> account(const std::string& accno) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("nl_ac");
        std::map<std::string, std::string> r;
        // An unknown code gives an empty map, which the tests use as proof that an account is
        // gone.
        if (!ac.seek_exact(text::pad_right(accno, 8))) return r;
        for (const char* f : {"ac_ncode", "ac_desc", "ac_cash", "ac_status", "ac_rlock", "ac_curr", "ac_cwho"})
            r[f] = ac.trimmed(f);
        for (const char* f : {"ac_type", "ac_direct", "ac_cshbal", "ac_ccshbal"}) r[f] = ac.number(f).to_string();
        return r;
    }
    // The account's record, locked by another data session.
    db::Cursor& hold(db::DataSession& theirs, const std::string& ncode) {
        db::Cursor& held = theirs.open("nl_ac");
        // Order 2 finds the account by its internal code. The lock lasts until unlock_record() is
        // called on the returned cursor, which belongs to the caller's session, so that session
        // must outlive its use.
        held.set_order(2);
        EXPECT_TRUE(held.seek_exact(ncode));
        EXPECT_TRUE(held.lock_record());
        return held;
    }
    // A snapshot of the four tables a save, code change or deletion could touch. Comparing one
    // from before with one from after shows that a refused action left no partial write.
    std::vector<std::string> ledger_rows() {
        return acc::testing::table_rows(app->environment(), {"nl_ac", "nl_ap", "nl_th", "ac_cd"});
    }
    bool has_code(const std::string& type_, const std::string& code, Decimal* rate = nullptr) {
        db::DataSession s(app->environment());
        db::Cursor& cd = s.open("ac_cd");
        // The key is the one-letter type followed by the code padded to eight characters. When
        // nothing is found the caller's rate is left as it was.
        if (!cd.seek_exact(type_ + text::pad_right(code, 8))) return false;
        if (rate) *rate = cd.number("cd_rate");
        return true;
    }
};

TEST_F(AccountWindowTest, NewAccountTakesTheNextInternalNumberAndItsLinkedAnalysisCode) {
    link_on();
    // Expense and asset accounts get an "R" code, with rate 2 or 3, and income gets an "S" code.
    // Liability and equity get none.
    struct Case {
        const char* code;
        int type;
        const char* analysis;  // code type made, "" none
        int rate;
    } cases[] = {{"6000", expense, "R", 2}, {"0020", asset, "R", 3}, {"4100", income, "S", 0},
                 {"2300", liability, "", 0}, {"3000", equity, "", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // The counter holds the number the next account will take, so it is read before the save
        // uses it, and again for each case.
        const Decimal next = slot_num(frame::counter::nl_account);
        auto& w = open(Value("*NEW*"));
        EXPECT_TRUE(w.insert);
        EXPECT_EQ(w.tag(), "New");
        enter_new(w, k.code, k.type, "Account " + std::string(k.code));
        ASSERT_TRUE(w.get<forms::Button>("cmd_save").enabled());
        app->click(w["cmd_save"]);
        // Saving leaves the window open on the new account and turns it from inserting to
        // amending, so a second save would update the same record.
        EXPECT_TRUE(w.amend);
        EXPECT_EQ(w.help_line(), "Nominal account details saved.");
        auto a = account(k.code);
        EXPECT_EQ(text::trim(a["ac_ncode"]), next.to_string(0));
        EXPECT_EQ(a["ac_type"], std::to_string(k.type));
        EXPECT_EQ(a["ac_cash"], "N");
        EXPECT_EQ(a["ac_direct"], "1");
        EXPECT_EQ(a["ac_curr"], "GBP");
        EXPECT_EQ(a["ac_cwho"], "TEST");
        // The new account is held under the window's soft lock.
        EXPECT_FALSE(a["ac_rlock"].empty());
        Decimal rate;
        // Both types are tried, so a code made under the wrong type fails as well as a missing
        // one. For 4100 "S" must exist and "R" must not; for 2300 neither may.
        for (const char* t : {"R", "S"})
            EXPECT_EQ(has_code(t, k.code, &rate), std::string(t) == k.analysis) << t;
        // The rate still comes from the "R" look-up, because the failed "S" look-up after it
        // doesn't touch the variable.
        if (*k.analysis == 'R') { EXPECT_EQ(rate, Decimal(k.rate)); }
        app->click(w["cmd_ok"]);
        EXPECT_TRUE(account(k.code)["ac_rlock"].empty());
    }
}

TEST_F(AccountWindowTest, ACodeInUseIsRefusedWhenLeftAndAgainWhenSaving) {
    auto& w = open(Value("*NEW*"));
    // Answers are queued before the action, since the message comes up and is answered while the
    // action is still running.
    ui.expect_message("An account with that account code already exists, you must use a unique code. (Existing "
                      "account: Sales)  ",
                      Answer::Ok);
    // The refused value makes the call return false, and the focus stays in the code box.
    EXPECT_FALSE(app->set_value_as_user(w["text1"], Value("4000")));
    EXPECT_EQ(w.focus(), &w["text1"]);
    enter_new(w, "4500", income, "Other sales");
    // Another user takes the code before this one saves.
    add_account("4500", "Taken meanwhile", income);
    const int64_t before = count("nl_ac");
    ui.expect_message("(Existing account: Taken meanwhile)", Answer::Ok);
    app->click(w["cmd_save"]);
    EXPECT_EQ(count("nl_ac"), before);
    // The window is still inserting, so the user can choose another code and save again.
    EXPECT_TRUE(w.insert);
}

TEST_F(AccountWindowTest, OpenedWithAnInternalCodeShowsTheAccountLockedAndTypeKeptWhenItHasFigures) {
    // One posting is enough to give the account figures, and with them the type can't be changed
    // nor the account deleted.
    journal(d(2025, 2, 10), bank, sales, "100.00");
    auto& w = open(Value(sales));
    EXPECT_TRUE(w.amend);
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "4000    ");
    EXPECT_EQ(w.tag(), "Sales");
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Account Details");
    EXPECT_TRUE(w["combo1"].read_only());
    EXPECT_FALSE(w.get<forms::Button>("cmd_delete").enabled());
    EXPECT_FALSE(account("4000")["ac_rlock"].empty());
    EXPECT_EQ(w.get<forms::TextBox>("lbl_report").value().text(), "(required for P&L or B/S report)");

    // A second window of another user opens it read-only, with the holder in its title.
    frame::Ctx c = ctx();
    ds->get("nl_ac").set_order(2);
    // The lock belongs to the user who opened the first window. Under another name the same
    // account counts as held by someone else.
    app->user.who = "OTHER";
    auto& w2 = open(Value(sales));
    EXPECT_TRUE(w2["text2"].read_only());
    EXPECT_FALSE(w2.get<forms::Button>("cmd_save").enabled());
    EXPECT_NE(w2.caption().find("  (READ ONLY, record locked on "), std::string::npos);
    // OK on a read-only account closes without a question.
    app->click(w2["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&w2));
    (void)c;
}

TEST_F(AccountWindowTest, UnknownInternalCodeSaysSoAndTheWindowCloses) {
    ui.expect_message("N/L account not found?    ", Answer::Ok);
    // Internal codes are right-aligned in eight characters, so 999 is passed with five leading
    // spaces. The failed look-up makes open() return null and leaves no window behind.
    forms::Form* f = app->open("nl_account_details_2", {Value("     999")});
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(app->forms_open("nl_account_details_2"), 0);
}

TEST_F(AccountWindowTest, ViewOnlyUserPagesButNeverChanges) {
    // '2' at index 4 means view only: the account can be shown and paged, but new, save, code
    // change and delete are off and the inputs are read-only.
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '2'; });
    auto& w = open(Value(bank));
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Account Details  (VIEW ONLY)");
    EXPECT_FALSE(w.get<forms::Button>("cmd_new").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_save").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_change_code").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_delete").enabled());
    EXPECT_TRUE(w["text2"].read_only());
    app->click(w["cmd_next"]);
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "1210    ");
    // The view-only user holds the soft lock of what is shown too.
    EXPECT_FALSE(account("1210")["ac_rlock"].empty());
    // The lock follows the account on show: paging from 1200 to 1210 takes the new one and lets
    // the old one go.
    EXPECT_TRUE(account("1200")["ac_rlock"].empty());

    // '3' keeps the window from opening at all.
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '3'; });
    forms::Form* none = app->open("nl_account_details_2");
    EXPECT_EQ(none, nullptr);
}

TEST_F(AccountWindowTest, NextAndPrevStopAtTheEndsAndAskBeforeLeavingChangedDetails) {
    auto& w = open(Value(suspense));  // 9999, the last code
    // There is nothing after 9999, so the same account stays. It must still be locked and
    // editable, which shows that the window doesn't mistake its own lock for another user's.
    app->click(w["cmd_next"]);
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "9999    ");
    EXPECT_FALSE(account("9999")["ac_rlock"].empty());
    EXPECT_FALSE(w["text2"].read_only());

    type(w, "text2", "Suspense and errors");
    ui.expect_message("Save any changes made to this account?    ", Answer::Yes);
    app->click(w["cmd_prev"]);
    // Yes saves first and then moves, and the account left behind loses its soft lock.
    EXPECT_EQ(account("9999")["ac_desc"], "Suspense and errors");
    EXPECT_TRUE(account("9999")["ac_rlock"].empty());
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "4000    ");

    // Answered No, the change is left behind; unchanged details move without a question.
    type(w, "text2", "Turnover");
    ui.expect_message("Save any changes made to this account?    ", Answer::No);
    app->click(w["cmd_prev"]);
    EXPECT_EQ(account("4000")["ac_desc"], "Sales");
    // The move to 2200 and back to 4000 is made with nothing typed, so no answer is queued for it.
    app->click(w["cmd_next"]);
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "4000    ");
    EXPECT_TRUE(ui.all_used());
}

TEST_F(AccountWindowTest, TypingAnotherCodeShowsThatAccountOrThePicker) {
    auto& w = open(Value(bank));
    // On an existing account, leaving the box with another known code loads that account. An
    // unknown code opens the picker, and cancelling it puts back the account last shown, here 2200
    // and not the 1200 the window was opened with.
    type(w, "text1", "2200");
    EXPECT_EQ(w.tag(), "Sales tax");
    ui.on_modal("find_nominal", [&](forms::Form& picker) { app->click(picker["cmd_cancel"]); });
    type(w, "text1", "7777");
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "2200    ");
    EXPECT_FALSE(w.get<forms::Button>("cmd_change_code").enabled());
    EXPECT_EQ(w.tag(), "Sales tax");
}

TEST_F(AccountWindowTest, ChangeCodeRefusesACodeInUseAndRewritesOnlyTheVisibleCode) {
    link_on();
    // The analysis code is tied to the account through cd_ncode1. It has to be renamed along with
    // the account's visible code.
    ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("4000")}, {"cd_ncode1", Value(sales)}});
    journal(d(2025, 2, 10), bank, sales, "40.00");
    auto& v = open(Value(sales));
    // The user types the new code, then moves to Chge and clicks it.
    app->type_as_user(v["text1"], Value("2200"));
    app->mouse_enter(v["cmd_change_code"]);
    ui.expect_message("This account code already used by another account.\r(description: Sales tax)", Answer::Ok);
    app->click(v["cmd_change_code"]);
    // The refusal puts the old code back, so the window never shows a code the account doesn't
    // have.
    EXPECT_EQ(v.get<forms::TextBox>("text1").value().text(), "4000    ");

    app->type_as_user(v["text1"], Value("4001"));
    ui.expect_message("Change account code from 4000 to 4001?     ", Answer::Yes);
    app->click(v["cmd_change_code"]);
    // The internal code stays the same, and postings are found by it. That is why the 40.00 credit
    // is still there under 4001 without any posting being rewritten.
    EXPECT_EQ(account("4001")["ac_ncode"], sales);
    EXPECT_TRUE(account("4000").empty());
    EXPECT_TRUE(has_code("S", "4001"));
    EXPECT_EQ(get_nl_ncode(ctx(), "4001"), sales);
    EXPECT_EQ(nl_totals(ctx(), sales, Span::year).credit, Decimal::parse("40.00"));
}

TEST_F(AccountWindowTest, DeleteOnlyWithoutLivePostingsAndRecurringLines) {
    // Live postings: never deleted.
    journal(d(2025, 2, 10), bank, tax, "10.00");
    auto& w = open(Value(tax));
    EXPECT_FALSE(w.get<forms::Button>("cmd_delete").enabled());
    app->click(w["cmd_ok"]);

    // Recurring lines: counted and refused.
    const std::string rent = add_account("7000", "Rent", expense);
    db::Cursor& rd = ds->open("nl_rd");
    // The three lines belong to one recurring entry, yet the message says 3: lines are counted,
    // not entries.
    for (const char* line : {"  1", "  2", "  3"})
        rd.append({{"rd_rcode", Value("       1")}, {"rd_line", Value(line)}, {"rd_ncode", Value(rent)}});
    auto& r = open(Value(rent));
    ui.expect_message("Can not delete this account as it has 3 recurring transaction/s set up for it.  ", Answer::Ok);
    app->click(r["cmd_delete"]);
    EXPECT_FALSE(account("7000").empty());
    app->click(r["cmd_ok"]);

    // Postings all deleted: the account goes, its deleted legs stay.
    const std::string group = journal(d(2025, 2, 11), bank, sales, "25.00");
    // Deleting the batch leaves its legs in the table marked as deleted, so the account has no
    // live postings and Delete becomes available.
    ASSERT_TRUE(nl_delete_batch(ctx(), group).value());
    auto& s = open(Value(sales));
    ASSERT_TRUE(s.get<forms::Button>("cmd_delete").enabled());
    ui.expect_message("Are you sure you want to delete this account?  ", Answer::Yes);
    app->click(s["cmd_delete"]);
    EXPECT_TRUE(account("4000").empty());
    // The window stays open after the deletion but is no longer amending, as there is no record
    // left to save to.
    EXPECT_FALSE(s.amend);
    db::DataSession x(app->environment());
    db::Cursor& th = x.open("nl_th");
    // Order 5 is keyed on the internal code, so this seek finds a leg of the account that has just
    // been deleted.
    th.set_order(5);
    EXPECT_TRUE(th.seek(sales));
}

// The deletion is refused while a second session holds the account's record:
// the window says so, and the ledger tables are as they were.
TEST_F(AccountWindowTest, ADeletionRefusedForAHeldRecordIsShownAndChangesNothing) {
    // A posting that has been deleted leaves the Delete button on, so the held record is the one
    // thing that can stop the deletion.
    const std::string group = journal(d(2025, 2, 11), bank, sales, "25.00");
    ASSERT_TRUE(nl_delete_batch(ctx(), group).value());
    auto& w = open(Value(sales));
    ASSERT_TRUE(w.get<forms::Button>("cmd_delete").enabled());
    db::DataSession theirs(app->environment());
    db::Cursor& held = hold(theirs, sales);
    // The snapshot is taken after the window opened, because opening writes the soft lock into the
    // account record. Taken earlier it would differ even when nothing else changed.
    const std::vector<std::string> before = ledger_rows();
    ui.expect_message("Are you sure you want to delete this account?  ", Answer::Yes);
    // The question comes first and the lock is tried after Yes, so the two messages are queued in
    // that order.
    ui.expect_message(app->company().app_nl + " account record locked by another user or form?", Answer::Ok);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(ledger_rows(), before);
    EXPECT_FALSE(account("4000").empty());
    // Closing has to clear the soft lock in this same record, so the other session lets go of it
    // before OK.
    held.unlock_record();
    app->click(w["cmd_ok"]);
}

// A save or a code change while a second session holds the account's record waits a
// little, then is refused: the window says so and nothing is written.
TEST_F(AccountWindowTest, ASaveOrCodeChangeRefusedForAHeldRecordIsShownAndChangesNothing) {
    link_on();
    ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("4000")}, {"cd_ncode1", Value(sales)}});
    journal(d(2025, 2, 10), bank, sales, "40.00");
    auto& w = open(Value(sales));
    db::DataSession theirs(app->environment());
    db::Cursor& held = hold(theirs, sales);
    const std::vector<std::string> before = ledger_rows();
    const std::string refusal = app->company().app_nl + " account record locked by another user or form?";

    type(w, "text2", "Turnover");
    // text6 is the cash account flag. With it the save would also seed the cash balances, so more
    // than the description could be half written.
    type(w, "text6", "Y");
    ui.expect_message(refusal, Answer::Ok);
    app->click(w["cmd_save"]);
    EXPECT_EQ(ledger_rows(), before);
    EXPECT_NE(w.help_line(), "Nominal account details saved.");

    app->type_as_user(w["text1"], Value("4001"));
    app->mouse_enter(w["cmd_change_code"]);
    // The change is confirmed before the record is locked, so the refusal comes after a Yes and
    // the code box goes back to 4000.
    ui.expect_message("Change account code from 4000 to 4001?     ", Answer::Yes);
    ui.expect_message(refusal, Answer::Ok);
    app->click(w["cmd_change_code"]);
    EXPECT_EQ(ledger_rows(), before);
    EXPECT_EQ(w.get<forms::TextBox>("text1").value().text(), "4000    ");
    EXPECT_TRUE(ui.all_used());

    // Released, the same save goes through.
    held.unlock_record();
    // Nothing is typed again: the refused save and the refused code change both kept the new
    // description and the cash flag in the window.
    app->click(w["cmd_save"]);
    EXPECT_EQ(account("4000")["ac_desc"], "Turnover");
    EXPECT_EQ(account("4000")["ac_cash"], "Y");
    app->click(w["cmd_ok"]);
}

TEST_F(AccountWindowTest, BecomingACashAccountSeedsTheCashBalancesFromEveryPeriod) {
    const std::string loan = add_account("2300", "Loan", liability);
    // The first account is debited and the second credited. The loan thus gets 70.00 and 5.00 as
    // debits and 20.00 as a credit, and 70.00 + 5.00 - 20.00 gives the 55.00 expected below.
    journal(d(2024, 6, 1), loan, sales, "70.00");
    journal(d(2025, 11, 30), loan, sales, "5.00");  // a later period of the year counts too
    journal(d(2025, 2, 1), sales, loan, "20.00");
    auto& w = open(Value(loan));
    type(w, "text6", "Y");
    // Turning the flag on makes text4 read-only at once, before anything is saved.
    EXPECT_TRUE(w["text4"].read_only());
    app->click(w["cmd_save"]);
    auto a = account("2300");
    EXPECT_EQ(a["ac_cash"], "Y");
    EXPECT_EQ(Decimal::parse(a["ac_cshbal"]), Decimal::parse("55.00"));
    // Saved again as a cash account, the balances are left alone.
    type(w, "text2", "Bank loan");
    app->click(w["cmd_save"]);
    EXPECT_EQ(Decimal::parse(account("2300")["ac_cshbal"]), Decimal::parse("55.00"));
    app->click(w["cmd_ok"]);
}

TEST_F(AccountWindowTest, EquityForcesTheCashFlagAndGroupCodesAreLookedUp) {
    ds->get("ac_cd").append({{"cd_type", Value("N")}, {"cd_code", Value("EQUITY")}, {"cd_desc", Value("EQUITY")}});
    auto& w = open(Value("*NEW*"));
    type(w, "text1", "3000");
    // Choosing equity sets the cash flag to N and locks it, so an equity account can't be made a
    // cash account.
    app->choose_item(w.get<forms::ComboBox>("combo1"), Value(equity + 1));
    EXPECT_EQ(w.get<forms::TextBox>("text6").value().text(), "N");
    EXPECT_TRUE(w["text6"].read_only());
    type(w, "text3", "NOPE");
    EXPECT_EQ(w.get<forms::TextBox>("lbl_report").value().text(), "Code not found?");
    type(w, "text2", "Share capital");
    // Code, type and description are all filled in by now, so the unknown group code alone keeps
    // Save off. An unknown code isn't refused when the box is left; it just shows its message.
    EXPECT_FALSE(w.get<forms::Button>("cmd_save").enabled());
    // Lower case is accepted and finds the group stored in capitals.
    type(w, "text3", "equity");
    EXPECT_EQ(w.get<forms::TextBox>("lbl_report").value().text(), "EQUITY");
    EXPECT_TRUE(w.get<forms::Button>("cmd_save").enabled());
    // OK saves a valid new account after asking.
    ui.expect_message("Save this new account?    ", Answer::Yes);
    app->click(w["cmd_ok"]);
    EXPECT_EQ(account("3000")["ac_type"], "5");
    EXPECT_EQ(app->forms_open("nl_account_details_2"), 0);
}

}  // namespace
// Another window in front: leaving the code input then checks nothing (no Find, the
// account stays); once the window is back in front, leaving it finds the typed code.
TEST_F(AccountWindowTest, LeavingTheCodeAfterAnotherWindowCameInFrontChecksNothing) {
    registry.add("other_window", [] { return std::make_unique<forms::Form>("other_window"); });
    auto& w = open(Value(sales));
    app->set_focus(w["text1"]);
    app->type_as_user(w["text1"], Value("1200"));
    // The other window comes to the front while 1200 is typed but the box hasn't been left yet.
    // The focus change that follows must not start the look-up, so the tag still reads "Sales".
    ASSERT_NE(app->open("other_window"), nullptr);
    app->set_focus(w["text2"]);
    EXPECT_EQ(w.tag(), "Sales");
    app->activate(w);
    // The typed 1200 is still in the box, so going back and leaving it with Tab is enough to load
    // that account.
    app->set_focus(w["text1"]);
    app->press_key(w, forms::key::tab);
    EXPECT_EQ(w.tag(), "Bank current account");
}

}  // namespace acc::nominal::testing
