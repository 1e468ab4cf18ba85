// The cash book driven as a user would: balances at the working date, archived and
// foreign-currency accounts, the remittance column, the buttons by the selected row
// and the user's rights, and the windows the buttons open with the account's code.
#include <gtest/gtest.h>

#include "nominal/windows/nl_cash_book.h"
#include "platform/forms/keys.h"
#include "support/cash_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Rows are found by the visible code (1200, 1210), while postings, status changes and window
// parameters take the fixture's bank and euro_bank. Keep the two apart when adding a case.
class CashBookTest : public CashTest {
protected:
    nl_cash_book& open() {
        forms::Form* f = app->open("nl_cash_book");
        EXPECT_NE(f, nullptr);
        return dynamic_cast<nl_cash_book&>(*f);
    }
    // The visible rows of the list.
    std::vector<std::string> rows(nl_cash_book& w) {
        std::vector<std::string> v;
        auto& l = w.get<forms::ListBox>("lst_accounts");
        // Rows count from 1. Trailing blanks are cut, so a row whose last column is empty comes
        // back shorter than the list's full width.
        for (int i = 1; i <= l.row_count(); ++i) v.push_back(text::rtrim(l.visible_text(i)));
        return v;
    }
    // The row of a visible code.
    int row_of(nl_cash_book& w, const std::string& accno) {
        // The code sits in the first eight characters. A code that is not listed gives 0, which is
        // no row since rows count from 1.
        auto& l = w.get<forms::ListBox>("lst_accounts");
        for (int i = 1; i <= l.row_count(); ++i)
            if (text::trim(l.row(i).substr(0, 8)) == accno) return i;
        return 0;
    }
    void choose(nl_cash_book& w, const std::string& accno) {
        app->select_row(w.get<forms::ListBox>("lst_accounts"), row_of(w, accno));
    }
    // An empty tcode makes an unpaid advice and a filled one a paid advice. The record goes
    // straight into the table, so call this before the window reads its list.
    void remittance(const std::string& tcode, const std::string& type, const char* value) {
        table("pl_ra").append({{"ra_tcode", Value(tcode)}, {"ra_pmcode", Value(type)},
                                 {"ra_value", Value(Decimal::parse(value))}, {"ra_rdate", Value(d(2025, 3, 1))}});
    }
    void set_status(const std::string& ncode, const char* status) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        // Order 2 is searched by ncode. A failed ASSERT leaves only this helper, and the calling
        // test runs on.
        ASSERT_TRUE(ac.seek_exact(ncode));
        ac.replace("ac_status", Value(status));
    }
};

// Today is 14 March 2025 in these tests. The first account given to journal is debited and the
// second credited, so the posting of the 15th takes 200.00 out of the bank, but only once the
// working date reaches it.
TEST_F(CashBookTest, BalancesAreAtTheWorkingDateAndPostingsAfterItWaitForIt) {
    journal(d(2025, 3, 10), bank, sales, "1000.00");
    journal(d(2025, 3, 15), sales, bank, "200.00");  // tomorrow
    journal(d(2025, 3, 12), euro_bank, sales, "50.00");
    auto& w = open();
    const auto r = rows(w);
    ASSERT_EQ(r.size(), 2u);
    // Code order; the last-posting column is the day of entry (the clock), not the posting's date.
    auto row = [](const char* code, const char* desc, const char* balance, const char* mark) {
        // Widths of 10, 40, 22, 3 and 10 make a row of 85 characters; the remittance test cuts its
        // rows at the same place.
        return text::pad_right(code, 10) + text::pad_right(desc, 40) + text::pad_left(balance, 22) + mark + "14/03/2025";
    };
    EXPECT_EQ(r[0], row("1200", "Bank current account", "1,000.00", "   "));
    EXPECT_EQ(r[1], row("1210", "Euro account", "50.00", "*  "));
    EXPECT_EQ(w["lbl_total"].caption(), "1,050.00");
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Cash and Bank Accounts");
    // The working date reaches the posting.
    app->program.date = d(2025, 3, 15);
    // The open window works out its balances again on return: 1,000.00 - 200.00 + 50.00 = 850.00.
    come_back(w);
    EXPECT_EQ(w["lbl_total"].caption(), "850.00");
}

TEST_F(CashBookTest, AnArchivedAccountIsLeftOutUntilAPostingBringsItBack) {
    journal(d(2025, 3, 10), euro_bank, sales, "80.00");
    set_status(euro_bank, "A");
    auto& w = open();
    EXPECT_EQ(rows(w).size(), 1u);
    EXPECT_EQ(w["lbl_total"].caption(), "0.00");
    journal(d(2025, 3, 11), euro_bank, sales, "20.00");
    come_back(w);
    EXPECT_EQ(rows(w).size(), 2u);
    // Both postings count, 80.00 + 20.00: archiving hid the earlier balance but did not lose it.
    EXPECT_EQ(w["lbl_total"].caption(), "100.00");
}

TEST_F(CashBookTest, TheRemittanceColumnShowsTheUnpaidAdvicesOfTheFirstPaymentTypeOfAnAccount) {
    code_record("Y", "CHQ", "Cheque", {{"cd_ncode1", Value(bank)}});
    code_record("Y", "DD", "Direct debit", {{"cd_ncode1", Value(bank)}});  // same account: not added
    code_record("Y", "EUR", "Euro transfer", {{"cd_ncode1", Value(euro_bank)}});
    remittance("", "CHQ", "100.00");
    remittance("", "CHQ", "25.50");
    remittance("", "DD", "999.00");
    remittance("      77", "CHQ", "500.00");  // paid
    remittance("", "", "40.00");            // no payment type
    remittance("", "ZZZ", "40.00");         // unknown payment type
    auto& w = open();
    EXPECT_EQ(w.width(), 721);
    auto& list = w.get<forms::ListBox>("lst_accounts");
    EXPECT_EQ(list.visible_text(1).size(), 86u);  // no remittance column
    app->click(w["chk_remittances"]);
    EXPECT_EQ(w.width(), 901);
    const auto r = rows(w);
    // The two unpaid CHQ advices, 100.00 + 25.50. The 999.00 of DD is left out because CHQ already
    // stands for the bank account. The column starts after the 85 characters of the other columns
    // and is 22 wide, hence the 107 below.
    EXPECT_EQ(r[0].substr(85), "                125.50");
    EXPECT_EQ(list.visible_text(1).size(), 107u);
    EXPECT_LE(r[1].size(), 85u);  // nothing unpaid: blank
    // OK keeps the choice in the user's options; the next cash book opens with it.
    app->click(w["cmd_ok"]);
    // The choice is the 39th character, index 38, so the length is asserted before the string is
    // indexed.
    ASSERT_GE(app->user.prefs.size(), 39u);
    EXPECT_EQ(app->user.prefs[38], '1');
    auto& again = open();
    EXPECT_TRUE(again.get<forms::CheckBox>("chk_remittances").checked());
}

TEST_F(CashBookTest, TheButtonsFollowTheSelectedRowAndOpenTheirWindowsWithTheAccount) {
    auto& w = open();
    const char* account_buttons[] = {"cmd_statement", "cmd_details", "cmd_transfer", "cmd_receipt", "cmd_payment",
                                     "cmd_receipt_multi", "cmd_payment_multi", "cmd_opening", "cmd_revalue"};
    for (const char* b : account_buttons) EXPECT_FALSE(w[b].enabled()) << b;
    EXPECT_TRUE(w["cmd_new"].enabled());
    choose(w, "1200");
    // 1200 is held in the home currency, so there is nothing to revalue; the other account buttons
    // come on.
    for (const char* b : account_buttons) EXPECT_EQ(w[b].enabled(), std::string(b) != "cmd_revalue") << b;
    choose(w, "1210");
    EXPECT_TRUE(w["cmd_revalue"].enabled());

    struct Case {
        const char* button;
        const char* window;
    } cases[] = {{"cmd_transfer", "nl_cash_transfer"},
                 {"cmd_receipt", "nl_journal_receipt"},
                 {"cmd_payment", "nl_journal_payment"},
                 {"cmd_receipt_multi", "nl_journal_receipt_multi_nt"},
                 {"cmd_payment_multi", "nl_journal_payment_multi_nt"},
                 {"cmd_opening", "nl_cash_opening_balance"},
                 {"cmd_revalue", "nl_cash_revaluation"},
                 {"cmd_details", "nl_cash_account"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        // The row is chosen afresh for each button, so no case depends on what the window opened
        // before it did to the selection.
        choose(w, "1210");
        app->click(w[k.button]);
        forms::Form* opened = app->find_form(k.window);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->param(1), Value(euro_bank));
        app->release(*opened);
    }
    // A company registered for sales tax gets the forms with tax lines.
    change_company(*app, [](CompanyContext& c) { c.app_istax = true; });
    choose(w, "1200");
    // The cash book was already open when the company changed, so the key has to act on the
    // present setting and pick the _wt window, not the _nt one used above.
    app->press_key(w, 'R', forms::mod::alt);
    EXPECT_NE(app->find_form("nl_journal_receipt_multi_wt"), nullptr);
}

TEST_F(CashBookTest, AViewOnlyUserCanOnlyLookAtTheAccounts) {
    rights('2');
    auto& w = open();
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Cash and Bank Accounts  (VIEW ONLY)");
    EXPECT_FALSE(w["cmd_new"].enabled());
    // The euro account is chosen so that cmd_revalue is held back by the rights alone and not by
    // the currency.
    choose(w, "1210");
    for (const char* b : {"cmd_statement", "cmd_details", "cmd_help", "cmd_ok"}) EXPECT_TRUE(w[b].enabled()) << b;
    for (const char* b : {"cmd_transfer", "cmd_receipt", "cmd_payment", "cmd_receipt_multi", "cmd_payment_multi",
                          "cmd_opening", "cmd_revalue"})
        EXPECT_FALSE(w[b].enabled()) << b;
    // Alt+B presses nothing while its button is disabled.
    app->press_key(w, 'B', forms::mod::alt);
    EXPECT_EQ(app->find_form("nl_cash_opening_balance"), nullptr);
}

TEST_F(CashBookTest, WithNoCashAccountsTheListIsEmptyAndTheTotalZero) {
    // The fixture's two cash accounts are the only ones listed, so archiving both empties the
    // list.
    for (const std::string& n : {bank, euro_bank}) set_status(n, "A");
    auto& w = open();
    EXPECT_TRUE(rows(w).empty());
    EXPECT_EQ(w["lbl_total"].caption(), "0.00");
    EXPECT_FALSE(w["cmd_statement"].enabled());
}

}  // namespace
}  // namespace acc::nominal::testing
