// The cash account window driven as a user would: a new bank, card or loan account with
// its opening balance posted as one group against the opening-balances account, the
// checks of its inputs, the refusals (code in use, wrong group type, a currency without
// a rate, a group that cannot post), and the changes to an existing account, also when
// another user saved it meanwhile.
#include <gtest/gtest.h>

#include "nominal/windows/nl_cash_account.h"
#include "support/cash_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

class CashAccountTest : public CashTest {
protected:
    // Opens the window through the application. The argument is an account's internal number, not
    // the code the user sees; empty means a new account.
    nl_cash_account& open(const std::string& code = "") {
        forms::Form* f = app->open("nl_cash_account", {Value(code)});
        EXPECT_NE(f, nullptr);
        return dynamic_cast<nl_cash_account&>(*f);
    }
    // The bank account, given its report group, shown with its description changed.
    nl_cash_account& open_bank_as_changed(const std::string& desc) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        EXPECT_TRUE(ac.seek_exact(bank));
        // OK stays disabled without an accepted report group, so the account needs one before a
        // change to it can be saved.
        ac.replace("ac_rcode", Value("BANK"));
        auto& w = open(bank);
        type(w, "txt_desc", desc);
        return w;
    }
    // Fills a new account's inputs.
    void enter(forms::Form& w, const std::string& code, const std::string& group, const std::string& desc,
               const std::string& currency, const char* balance) {
        // The code has to come first: the description, for one, is read-only until a free code is
        // typed.
        type(w, "txt_code", code);
        type(w, "txt_report", group);
        type(w, "txt_desc", desc);
        type(w, "txt_currency", currency);
        type(w, "txt_balance", Decimal::parse(balance));
    }
};

TEST_F(CashAccountTest, ANewAccountPostsItsOpeningBalanceAsOneGroupAgainstTheOpeningBalancesAccount) {
    struct Case {
        const char* code;
        const char* group;
        const char* currency;
        const char* balance;
        int type;
        const char* account_leg;  // debit/credit/own-currency debit/own-currency credit
        const char* opening_leg;
    } cases[] = {
        {"1250", "BANK", "GBP", "250.00", asset, "250.00/0.00/250.00/0.00", "0.00/250.00/0.00/0.00"},
        {"2250", "LOANS", "GBP", "-75.50", liability, "0.00/75.50/0.00/75.50", "75.50/0.00/0.00/0.00"},
        {"1260", "BANK", "USD", "100.00", asset, "80.00/0.00/100.00/0.00", "0.00/80.00/0.00/0.00"},
        {"1270", "BANK", "GBP", "0.00", asset, "", ""},
    };
    // Traced for 1260: 100.00 USD at a rate of 1.25 is 80.00 in home currency, so the leg has
    // 80.00 as debit and 100.00 as own-currency debit. A negative balance such as -75.50 on the
    // loan account turns the sides round: the new account is credited and the opening-balances
    // account debited.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const auto before = legs(opening).size();
        auto& w = open();
        EXPECT_TRUE(w.new_account);
        EXPECT_EQ(w["lbl_new"].caption(), "ENTER DETAILS FOR NEW CASH, CREDIT CARD, OR BANK ACCOUNT.");
        enter(w, k.code, k.group, "Account " + std::string(k.code), k.currency, k.balance);
        ASSERT_TRUE(w["cmd_ok"].enabled());
        app->click(w["cmd_ok"]);
        EXPECT_FALSE(app->is_open(&w));

        auto a = account(k.code);
        EXPECT_EQ(a["ac_cash"], "Y");
        EXPECT_EQ(a["ac_type"], std::to_string(k.type) + ".00");
        EXPECT_EQ(a["ac_direct"], "4.00");
        EXPECT_EQ(a["ac_curr"], k.currency);
        EXPECT_EQ(a["ac_rcode"], k.group);
        EXPECT_EQ(a["ac_cwho"], "TEST");
        // The account is found by its code, but its legs by the internal number, padded to eight
        // characters.
        auto mine = legs(text::pad_left(a["ac_ncode"], 8));
        auto theirs = legs(opening);
        // A zero balance posts nothing at all, not a group of zero legs.
        if (*k.account_leg == 0) {
            EXPECT_TRUE(mine.empty());
            EXPECT_EQ(theirs.size(), before);
            continue;
        }
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0], k.account_leg);
        ASSERT_EQ(theirs.size(), before + 1);
        EXPECT_EQ(theirs.back(), k.opening_leg);
    }
    // Both legs of an opening balance: one group, journal source, working date, fixed text.
    db::Cursor& th = ds->get("nl_th");
    th.set_order(4);
    std::map<std::string, int> groups;
    // Walks all legs in the table, which works because this test posts nothing else. Counting by
    // group shows that the two legs share one.
    for (th.go_top(); !th.eof(); th.skip()) {
        ++groups[th.text("th_post")];
        EXPECT_EQ(th.text("th_source"), "JN ");
        EXPECT_EQ(th.trimmed("th_desc"), "Opening Balance");
        EXPECT_EQ(th.date("th_tdate"), d(2025, 3, 14));
    }
    // Four cases, but the one with a zero balance makes no group.
    EXPECT_EQ(groups.size(), 3u);
    for (auto& [g, n] : groups) EXPECT_EQ(n, 2) << g;
}

TEST_F(CashAccountTest, OnlyTheCodeIsOpenUntilAFreeCodeIsTyped) {
    auto& w = open();
    EXPECT_TRUE(w["txt_desc"].read_only());
    EXPECT_FALSE(w["cmd_find_report"].enabled());
    EXPECT_FALSE(w["cmd_ok"].enabled());
    // A code held by a general (non-cash) account is refused too.
    ui.expect_message("Account code already in use, please use another.    ", Answer::Ok);
    type(w, "txt_code", "4000");
    EXPECT_TRUE(w["txt_desc"].read_only());
    // The back colour marks an input that was refused; it has no value once the input is accepted.
    EXPECT_TRUE(w["txt_code"].back_colour().has_value());
    type(w, "txt_code", "1290");
    EXPECT_FALSE(w["txt_desc"].read_only());
    EXPECT_TRUE(w["cmd_find_report"].enabled());
    // OK waits for an accepted group and a description, visited or not; the help line says which.
    EXPECT_FALSE(w["cmd_ok"].enabled());
    type(w, "txt_desc", "Petty cash");
    EXPECT_FALSE(w["cmd_ok"].enabled());
    EXPECT_EQ(w.help_line(), "OK is not available until an Asset or Liability report group is entered.");
    // The description is emptied before the group goes in, so that the help line has to move on to
    // the other missing input.
    type(w, "txt_desc", "");
    type(w, "txt_report", "BANK");
    EXPECT_FALSE(w["cmd_ok"].enabled());
    EXPECT_EQ(w.help_line(), "OK is not available until a description is entered.");
    type(w, "txt_desc", "Petty cash");
    EXPECT_TRUE(w["cmd_ok"].enabled());
    EXPECT_EQ(w.help_line(), "");
}

TEST_F(CashAccountTest, AReportGroupMustBeAnAssetOrLiabilityGroup) {
    auto& w = open();
    type(w, "txt_code", "1290");
    // The message is announced before the typing that causes it, since the check runs as the input
    // is left.
    ui.expect_message("Cash/Bank/Loan accounts must be Asset or Liability.", Answer::Ok);
    type(w, "txt_report", "SALES");
    EXPECT_TRUE(w["txt_report"].back_colour().has_value());
    // With the pointer on the picker button the input is left without a message.
    ui.clear_messages();
    app->mouse_enter(w["cmd_find_report"]);
    type(w, "txt_report", "SALES");
    EXPECT_TRUE(ui.messages().empty());
    app->mouse_leave(w["cmd_find_report"]);
    // An empty or unknown code is reported in the label. LOANS has to be last, because the colour
    // check after the loop needs an accepted code.
    for (auto [code, shown] : {std::pair{"", "Code required!"}, std::pair{"NOPE", "Code not found?"},
                               std::pair{"LOANS", "Loans and cards"}}) {
        type(w, "txt_report", code);
        EXPECT_EQ(w["lbl_report_desc"].caption(), shown);
    }
    EXPECT_FALSE(w["txt_report"].back_colour().has_value());
}

TEST_F(CashAccountTest, ACurrencyWithoutARateIsRefusedInsteadOfDividedBy) {
    auto& w = open();
    type(w, "txt_code", "1290");
    type(w, "txt_report", "BANK");
    type(w, "txt_desc", "New bank");
    // Amounts are turned into home currency by dividing by the rate, as in 100.00 / 1.25 = 80.00,
    // so a rate of 0 must be stopped at the input, before any posting.
    ui.expect_message("The exchange rate of currency XXX is 0.", Answer::Ok);
    type(w, "txt_currency", "XXX");
    EXPECT_TRUE(w["txt_currency"].back_colour().has_value());
    EXPECT_FALSE(w["cmd_ok"].enabled());
    type(w, "txt_currency", "USD");
    EXPECT_EQ(w.rate, Decimal::parse("1.25"));
    EXPECT_TRUE(w["cmd_ok"].enabled());
}

TEST_F(CashAccountTest, AnOpeningBalanceThatCannotPostWholeWritesNoLegAndIsReported) {
    // No opening-balances account and no suspense account: the second leg is refused.
    set_slot(data::ac_st::nl_opening_balances, 0, "");
    // Both slots have to be emptied: with only the first one gone, the leg could still be put on
    // the suspense account.
    set_slot(slot::suspense, 0, "");
    auto& w = open();
    enter(w, "1290", "BANK", "Deposit account", "GBP", "500.00");
    app->click(w["cmd_ok"]);
    auto a = account("1290");
    ASSERT_FALSE(a.empty());  // the account itself stays
    // The leg on the new account is not at fault, yet it must not stay without its partner. The
    // balance, the legs and the period table together show that nothing of it was kept.
    EXPECT_EQ(a["ac_cshbal"], "0.00");
    EXPECT_TRUE(legs(text::pad_left(a["ac_ncode"], 8)).empty());
    EXPECT_EQ(count("nl_ap"), 0);
    const auto w_msgs = warnings();
    ASSERT_FALSE(w_msgs.empty());
    EXPECT_EQ(text::trim(w_msgs.back()), "Failed to post 500.00 to account Deposit account  Opening balance not posted.");
}

TEST_F(CashAccountTest, TheNewInternalNumberIsCheckedAgainstTheAccounts) {
    // The counter points at a number an account holds already.
    set_slot(frame::counter::nl_account, Decimal::val(sales));
    auto& w = open();
    enter(w, "1290", "BANK", "Deposit account", "GBP", "0");
    app->click(w["cmd_ok"]);
    auto a = account("1290");
    EXPECT_NE(text::pad_left(a["ac_ncode"], 8), sales);
    EXPECT_EQ(account("4000")["ac_desc"], "Sales");
}

TEST_F(CashAccountTest, AnExistingAccountKeepsItsTypeAndCodeAndShowsItsHomeCurrencyBalance) {
    // Gives the account a balance to show. The input is read-only for an existing account, whose
    // balance comes from its postings.
    journal(d(2025, 3, 2), euro_bank, sales, "118.00");
    {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        ASSERT_TRUE(ac.seek_exact(euro_bank));
        ac.replace("ac_rcode", Value("BANK"));
    }
    auto& w = open(euro_bank);
    EXPECT_FALSE(w.new_account);
    EXPECT_EQ(w["lbl_balance"].caption(), "Current Balance");
    EXPECT_EQ(w["txt_balance"].value(), Value(Decimal::parse("118.00")));
    EXPECT_TRUE(w["txt_balance"].read_only());
    EXPECT_TRUE(w["txt_code"].read_only());
    // A known currency cannot change.
    EXPECT_TRUE(w["txt_currency"].read_only());
    type(w, "txt_report", "LOANS");
    type(w, "txt_desc", "Euro loan account");
    app->click(w["cmd_ok"]);
    auto a = account("1210");
    EXPECT_EQ(a["ac_rcode"], "LOANS");
    EXPECT_EQ(a["ac_type"], "3.00");
    EXPECT_EQ(a["ac_desc"], "Euro loan account");
    EXPECT_EQ(a["ac_uwho"], "TEST");
}

TEST_F(CashAccountTest, AnUnknownStoredCurrencyCanBeCorrected) {
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(2);
    ASSERT_TRUE(ac.seek_exact(bank));
    ac.replace({{"ac_curr", Value("ZZZ")}, {"ac_rcode", Value("BANK")}});
    auto& w = open(bank);
    // A currency is locked once it is known, but an unknown one would keep OK disabled for good,
    // so the input stays open for it.
    EXPECT_FALSE(w["txt_currency"].read_only());
    EXPECT_EQ(w["lbl_currency_desc"].caption(), "Not found?");
    EXPECT_FALSE(w["cmd_ok"].enabled());
    type(w, "txt_currency", "GBP");
    app->click(w["cmd_ok"]);
    EXPECT_EQ(account("1200")["ac_curr"], "GBP");
}

TEST_F(CashAccountTest, ASecondUserSavingTheSameAccountIsToldItChanged) {
    auto& w = open_bank_as_changed("Mine");
    // Another user saves the account meanwhile.
    {
        // A session of its own stands for the other user. The window was opened first and still
        // holds the earlier values, so the save can find the difference.
        db::DataSession other(app->environment());
        db::Cursor& ac = other.open("nl_ac");
        ac.set_order(2);
        ASSERT_TRUE(ac.seek_exact(bank));
        ac.replace({{"ac_desc", Value("Theirs")}, {"ac_uwho", Value("OTHER")}});
    }
    ui.expect_message("changed by another user", Answer::Ok);
    app->click(w["cmd_ok"]);
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_EQ(account("1200")["ac_desc"], "Theirs");
    // The refused save reloads the window with the stored values. The user's own text is gone and
    // has to be typed again, and the next save then goes over what was reloaded.
    EXPECT_EQ(text::trim(w["txt_desc"].value().text()), "Theirs");
    // Saved again, now over what is stored, it goes through.
    type(w, "txt_desc", "Mine");
    app->click(w["cmd_ok"]);
    EXPECT_EQ(account("1200")["ac_desc"], "Mine");
}

// While another session holds the account's record the save waits a little, then is
// refused: the window stays open with the user's details, and nothing is written.
TEST_F(CashAccountTest, ASaveWhileAnotherSessionHoldsTheRecordIsRefusedAndWritesNothing) {
    auto& w = open_bank_as_changed("Mine");
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("nl_ac");
    held.set_order(2);
    ASSERT_TRUE(held.seek_exact(bank));
    ASSERT_TRUE(held.lock_record());
    // Taken after the lock and just before the click, so that the comparison of the table rows
    // covers the refused save and nothing else.
    const std::vector<std::string> before = acc::testing::table_rows(app->environment());
    ui.expect_message(app->company().app_nl + " account record locked by another user or form?", Answer::Ok);
    app->click(w["cmd_ok"]);
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_EQ(acc::testing::table_rows(app->environment()), before);
    EXPECT_EQ(text::trim(w["txt_desc"].value().text()), "Mine");
    held.unlock_record();
    // Nothing is typed again here: unlike after another user's change, the window has kept "Mine",
    // and the same click now saves it.
    app->click(w["cmd_ok"]);
    EXPECT_EQ(account("1200")["ac_desc"], "Mine");
}

TEST_F(CashAccountTest, AViewOnlyUserReadsTheAccountAndOkSavesNothing) {
    rights('2');
    {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        ASSERT_TRUE(ac.seek_exact(bank));
        ac.replace("ac_rcode", Value("BANK"));
    }
    auto& w = open(bank);
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Cash/Bank/Loan Account details  (VIEW ONLY)");
    type(w, "txt_desc", "Changed");
    // OK closes the window as usual, so the stored description is what shows that nothing was
    // saved.
    app->click(w["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(account("1200")["ac_desc"], "Bank current account");
}

TEST_F(CashAccountTest, AnAccountThatIsNotACashAccountIsNotShown) {
    ui.expect_message("Could not locate a cash book account?    ", Answer::Ok);
    forms::Form* f = app->open("nl_cash_account", {Value(sales)});
    // Either outcome will do: no window returned, or one that has closed already. The null test
    // comes first so that is_open() never gets a null pointer.
    EXPECT_TRUE(f == nullptr || !app->is_open(f));
}

}  // namespace
}  // namespace acc::nominal::testing
