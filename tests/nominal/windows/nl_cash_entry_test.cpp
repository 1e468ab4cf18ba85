// The cash posting windows driven as a user would: a bank payment with tax, a
// multi-line receipt, a transfer from a sterling to a euro account, an opening balance
// and a revaluation; the reconcile option of the setting, the rights and the account's
// direction.
#include <gtest/gtest.h>

#include "support/entry_window_fixture.h"
#include "nominal/windows/nl_cash_entry.h"
#include "platform/forms/errors.h"

namespace acc::nominal::testing {
namespace {

// Entries go through app as a user's would, so a window's own checks and recalculations run.
// Posted legs and balances are then read back from the ledger, not from the window.
class CashWindowTest : public EntryWindowTest {
protected:
    forms::Form& open_cash(const std::string& name, const std::string& ncode) {
        forms::Form* f = app->open(name, {Value(ncode)});
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    // Column 1 takes the account, 5 the net amount and 6 the tax code; the window works out column
    // 7 itself. With no code the tax cell is left alone, which matters where the company enters no
    // tax and writing to it is refused.
    void grid_line(forms::Form& w, int row, const std::string& accno, const char* net, const std::string& code = "") {
        auto& g = w.get<forms::Grid>("grd_lines");
        EXPECT_TRUE(app->set_cell_as_user(g, row, 1, Value(accno)));
        EXPECT_TRUE(app->set_cell_as_user(g, row, 5, Value(Decimal::parse(net))));
        if (!code.empty()) {
            EXPECT_TRUE(app->set_cell_as_user(g, row, 6, Value(code)));
        }
    }
    // The cast is unchecked, so w must be one of the CashWindow forms. Use it with windows that
    // stay open after posting; a transfer closes, and last_group is read instead.
    std::string posted(forms::Form& w) { return static_cast<CashWindow&>(w).last_posted(); }
    struct Balance {
        Decimal home, own;
    };
    // A session of its own reads the stored record. home is the balance in the company's currency
    // and own the balance in the account's; for a sterling account the two agree.
    Balance cash(const std::string& ncode) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.set_order(2);
        EXPECT_TRUE(ac.seek_exact(ncode));
        return {ac.number("ac_cshbal"), ac.number("ac_ccshbal")};
    }
};

TEST_F(CashWindowTest, BankPaymentWithTaxPostsGrossOutOfTheBankAndTheTaxByLevel) {
    // Setting 3 shows the reconciled box already ticked; setting 1, used in the next test, hides
    // it.
    set_slot(data::ac_st::nl_new_cash_reconcile, 3);
    auto& w = open_cash("nl_journal_payment", bank);
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Money Paid Out - Single Account");
    EXPECT_EQ(w["txt_account"].value().text(), "1200");
    EXPECT_TRUE(w["txt_account"].read_only());
    EXPECT_TRUE(w["chk_reconciled"].visible());
    EXPECT_EQ(w["chk_reconciled"].value(), Value(true));
    app->set_value_as_user(w["txt_desc"], Value("Printer paper"));
    grid_line(w, 1, "5000", "100", "1");
    // With code 1, a net of 100 gives tax of 20 and so a gross of 120.
    EXPECT_EQ(w.get<forms::Grid>("grd_lines").cell(1, 7).number(), Decimal(20));
    EXPECT_EQ(w.get<forms::Grid>("grd_lines").row_count(), 1);  // a single payment has one line
    EXPECT_EQ(w["lbl_gross"].caption(), "120.00");
    ASSERT_TRUE(w["cmd_post"].enabled());
    app->click(w["cmd_post"]);
    EXPECT_TRUE(app->is_open(&w));  // ready for the next payment
    EXPECT_EQ(w.help_line(), "Posted as transaction /" + text::trim(posted(w)) + ".");

    auto legs = group_legs(app->environment(), posted(w));
    ASSERT_EQ(legs.size(), 3u);
    // The legs come as the bank with the gross 120 on the credit side, then the net 100 and the
    // tax 20 as debits, so the group balances.
    EXPECT_EQ(legs[0].ncode, bank);
    EXPECT_EQ(legs[0].credit, Decimal(120));
    EXPECT_EQ(legs[0].rwho, text::trim(app->user.who));  // marked reconciled as the setting offers
    EXPECT_EQ(legs[1].ncode, expense);
    EXPECT_EQ(legs[1].debit, Decimal(100));
    EXPECT_EQ(legs[1].txtype, "G");
    EXPECT_EQ(legs[2].ncode, tax);
    EXPECT_EQ(legs[2].debit, Decimal(20));
    EXPECT_EQ(legs[2].txtype, "1");
    // The expense leg takes no mark although the box was ticked: reconciling concerns the cash
    // leg.
    EXPECT_TRUE(legs[1].rwho.empty());
    for (const Leg& l : legs) EXPECT_EQ(l.source, "JN ");
    EXPECT_EQ(cash(bank).home, Decimal(-120));
    EXPECT_EQ(w["lbl_balance"].caption(), "-120.00 GBP");
}

TEST_F(CashWindowTest, MultiLineReceiptWithoutTaxAndTheAccountChosenInTheWindow) {
    set_slot(data::ac_st::nl_new_cash_reconcile, 1);
    forms::Form* f = app->open("nl_journal_receipt_multi_nt");  // from the menu: no account given
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    EXPECT_FALSE(w["cmd_post"].enabled());
    // The answer must be queued first: 12 is no full account code, so setting it opens
    // find_nominal at once, and the window takes the account from what that returns.
    ui.answer_modal("find_nominal", Value("1200    "));
    ASSERT_TRUE(app->set_value_as_user(w["txt_account"], Value("12")));
    EXPECT_EQ(w["txt_account"].value().text(), "1200");
    EXPECT_FALSE(w["chk_reconciled"].visible());
    grid_line(w, 1, "4000", "50");
    grid_line(w, 2, "4000", "30");
    // Each filled line brings an empty one below it, so two lines leave three rows. The empty row
    // posts nothing, as the three legs below show.
    EXPECT_EQ(w.get<forms::Grid>("grd_lines").row_count(), 3);
    EXPECT_EQ(w["lbl_net"].caption(), "80.00");
    app->click(w["cmd_post"]);
    auto legs = group_legs(app->environment(), posted(w));
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].debit, Decimal(80));
    EXPECT_TRUE(legs[0].rwho.empty());
    // Two lines on the same account stay separate legs. Comparing their sum keeps the check free
    // of the order in which they were written.
    EXPECT_EQ(legs[1].credit + legs[2].credit, Decimal(80));
    EXPECT_EQ(cash(bank).home, Decimal(80));
}

TEST_F(CashWindowTest, TransferFromASterlingToAEuroAccountConvertsAtTheRate) {
    auto& w = open_cash("nl_cash_transfer", bank);
    EXPECT_FALSE(w["txt_rate"].visible());
    ASSERT_TRUE(app->set_value_as_user(w["txt_to"], Value("1210")));
    // The rate appears once the two accounts differ in currency, filled in as 1.18 euros to the
    // pound, so 100 becomes 118.
    EXPECT_TRUE(w["txt_rate"].visible());
    EXPECT_EQ(w["txt_rate"].value().number(), Decimal::parse("1.18"));
    app->set_value_as_user(w["txt_amount"], Value(Decimal(100)));
    EXPECT_EQ(w["txt_received"].value().number(), Decimal(118));
    // The bank's own figure wins: the rate follows it.
    app->set_value_as_user(w["txt_received"], Value(Decimal::parse("117.50")));
    // 117.50 / 100 = 1.175; the amount sent stays at 100.
    EXPECT_EQ(w["txt_rate"].value().number(), Decimal::parse("1.175"));
    ASSERT_TRUE(w["cmd_post"].enabled());
    app->click(w["cmd_post"]);
    EXPECT_FALSE(app->is_open(&w));

    EXPECT_EQ(cash(bank).home, Decimal(-100));
    EXPECT_EQ(cash(bank).own, Decimal(-100));
    // The home amount is 100 on both sides whatever the rate; only the euro account's own balance
    // carries the 117.50.
    EXPECT_EQ(cash(euro_bank).home, Decimal(100));
    EXPECT_EQ(cash(euro_bank).own, Decimal::parse("117.50"));
    // A transfer to the same account is refused.
    auto& again = open_cash("nl_cash_transfer", bank);
    EXPECT_FALSE(app->set_value_as_user(again["txt_to"], Value("1200")));
}

TEST_F(CashWindowTest, EditingATransferKeepsItsEuroAmountsAndReconciliationMarks) {
    set_slot(data::ac_st::nl_new_cash_reconcile, 3);
    auto& t = open_cash("nl_cash_transfer", bank);
    app->set_value_as_user(t["txt_to"], Value("1210"));
    app->set_value_as_user(t["txt_amount"], Value(Decimal(100)));
    app->set_value_as_user(t["txt_received"], Value(Decimal::parse("117.50")));
    app->click(t["cmd_post"]);
    ASSERT_FALSE(app->is_open(&t));  // a transfer window closes as it posts
    // The window has closed, so the group is taken from the ledger and not from last_posted.
    const std::string first = last_group(app->environment());

    auto& w = *app->open("nl_journal_entry_2", {Value(first)});
    app->set_cell_as_user(w.get<forms::Grid>("grd_legs"), 1, 3, Value("Moved to the euro account"));
    app->click(w["cmd_post"]);
    ASSERT_FALSE(app->is_open(&w));
    db::DataSession s(app->environment());
    db::Cursor& te = s.open("nl_te");
    te.go_top();
    // te_lpost is read after the edit instead of reusing first, so the check follows the group
    // posted last even if the edit gets a new one.
    auto legs = group_legs(app->environment(), te.text("te_lpost"));
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].desc, "Moved to the euro account");
    // Working the amount out again at 1.18 would give 118.00 here and lose the figure typed on the
    // transfer.
    EXPECT_EQ(legs[1].adebit, Decimal::parse("117.50"));
    for (const Leg& l : legs) EXPECT_EQ(l.rwho, text::trim(app->user.who));
    // The balances are those of one transfer. Had the edit been added on top of the old legs, the
    // euros would stand at 235.00.
    EXPECT_EQ(cash(euro_bank).own, Decimal::parse("117.50"));
    EXPECT_EQ(cash(euro_bank).home, Decimal(100));
}

TEST_F(CashWindowTest, OpeningBalanceAndRevaluationOfTheEuroAccount) {
    const std::string capital = add_account("3000", "Capital", AccountType::equity);
    const std::string exchange = add_account("8000", "Exchange differences", AccountType::expense);
    {
        auto& w = open_cash("nl_cash_opening_balance", euro_bank);
        EXPECT_TRUE(w["txt_home"].visible());
        app->set_value_as_user(w["txt_date"], Value(d(2025, 1, 1)));
        app->set_value_as_user(w["txt_amount"], Value(Decimal(236)));
        // At the rate of 1.18, 236 euros are 200 in the home currency.
        EXPECT_EQ(w["txt_home"].value().number(), Decimal(200));
        // The refused post leaves the window open with its entries, so once the setting is filled
        // in, a second click is enough.
        app->click(w["cmd_post"]);  // no opening balance account set yet
        EXPECT_TRUE(app->is_open(&w));
        EXPECT_NE(ui.last_message()->message.text.find("No opening balance account"), std::string::npos);
        set_slot(slot::opening_balances, 0, capital);
        app->click(w["cmd_post"]);
        EXPECT_FALSE(app->is_open(&w));
    }
    EXPECT_EQ(cash(euro_bank).home, Decimal(200));
    EXPECT_EQ(cash(euro_bank).own, Decimal(236));

    auto& w = open_cash("nl_cash_revaluation", euro_bank);
    app->set_value_as_user(w["txt_rate"], Value(Decimal::parse("1.10")));
    // 236 / 1.10 = 214.545..., rounded to 214.55, which is 14.55 above the 200.00 on the books.
    EXPECT_EQ(w["lbl_new"].caption(), "214.55 GBP");
    EXPECT_EQ(w["lbl_difference"].caption(), "14.55");
    EXPECT_FALSE(w["cmd_post"].enabled());  // no account for the difference yet
    app->set_value_as_user(w["txt_gain"], Value("8000"));
    ASSERT_TRUE(w["cmd_post"].enabled());
    app->click(w["cmd_post"]);
    EXPECT_EQ(cash(euro_bank).home, Decimal::parse("214.55"));
    EXPECT_EQ(cash(euro_bank).own, Decimal(236));  // the euros are the same euros
    EXPECT_EQ(nl_totals(ctx(), exchange, Span::cumulative).credit, Decimal::parse("14.55"));
}

TEST_F(CashWindowTest, ViewOnlyUsersAndAccountsThatTakeNoSuchEntryCannotPost) {
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '2'; });
    {
        auto& w = open_cash("nl_journal_receipt", bank);
        EXPECT_NE(w.caption().find("  (VIEW ONLY)"), std::string::npos);
        // A full line is entered so that nothing but the rights can hold Post back.
        grid_line(w, 1, "4000", "10");
        EXPECT_FALSE(w["cmd_post"].enabled());
        app->release(w);
    }
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '0'; });
    {
        // The session ends with the block, before the windows below read the changed account.
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.set_order(2);
        ASSERT_TRUE(ac.seek_exact(bank));
        ac.replace("ac_direct", Value(Decimal(3)));  // payments made only
    }
    // Opened for that account (from the cash book): told, and the window does not open.
    EXPECT_EQ(app->open("nl_journal_receipt", {Value(bank)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "This account is not set up for money received directly.    ");
    // The account typed into the window: Post stays disabled and the help line says why.
    forms::Form* typed = app->open("nl_journal_receipt");
    ASSERT_NE(typed, nullptr);
    auto& w = *typed;
    ASSERT_TRUE(app->set_value_as_user(w["txt_account"], Value("1200")));
    EXPECT_NE(ui.last_message()->message.text.find("not set up for money received"), std::string::npos);
    grid_line(w, 1, "4000", "10");
    EXPECT_FALSE(w["cmd_post"].enabled());
    EXPECT_EQ(w.help_line(), "Post is not available: this account is not set up for money received directly.");
    // A company not registered for tax enters no tax on a single receipt.
    change_company(*app, [](CompanyContext& c) { c.app_istax = false; });
    auto& untaxed = open_cash("nl_journal_payment", euro_bank);
    // The tax cell refuses the user's input by throwing, unlike the rejected account of a
    // transfer, where the setter returns false.
    EXPECT_THROW(app->set_cell_as_user(untaxed.get<forms::Grid>("grd_lines"), 1, 6, Value("1")), forms::UserActionError);
    // A non-cash account is refused on opening.
    EXPECT_EQ(app->open("nl_journal_payment", {Value(sales)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "This is not a cash account?     ");
}

}  // namespace
}  // namespace acc::nominal::testing
