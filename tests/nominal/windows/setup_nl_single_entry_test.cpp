// The single-entry repair window driven as a user would: a group that lost a leg gets
// it back through the posting choke point and balances again; what the window starts
// with, what it refuses, and a group in a foreign currency.
#include <gtest/gtest.h>

#include "support/nl_enquiry_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Each test takes a leg out of a group, opens the repair window on one of the legs left and checks
// the ledger after the posting or the refusal. The window is modal, so its script is registered
// before it is opened, and the messages are queued before the step that raises them. The arguments
// are the reference leg, then debit, credit, currency debit and currency credit; all but the leg
// may be left out. A group that is not repaired must be entered in unbalanced_groups.
class SingleEntryTest : public EnquiryTest {
protected:
    // A sale whose tax leg was lost: debtors 120 against sales 100.
    std::string broken_sale() {
        const std::string group = sale(d(2025, 3, 10));
        // The legs of a sale are debtors, sales and tax in that order, so index 2 is the tax leg
        // of 20.
        lose_leg(legs_of(group)[2]);
        return group;
    }
    // Opens the modal window with the arguments and runs the script in it.
    void run(std::vector<Value> args, std::function<void(forms::Form&)> script) {
        ui.on_modal("setup_nl_single_entry", std::move(script));
        app->open("setup_nl_single_entry", std::move(args));
    }
    // Leaves nl_th standing on the leg, found by its number through order 2, so the caller can
    // read the fields directly.
    db::Cursor& leg(const std::string& ntran) {
        db::Cursor& th = ds->get("nl_th");
        th.set_order(2);
        EXPECT_TRUE(th.seek_exact(ntran)) << ntran;
        return th;
    }
};

TEST_F(SingleEntryTest, TheMissingLegIsPostedIntoTheGroupWhichBalancesAgain) {
    const std::string group = broken_sale();
    const std::string first = legs_of(group)[0];
    // The group lacks 120 - 100 = 20 on the credit side, so only the credit and the currency
    // credit are given.
    run({Value(first), Value(Decimal(0)), Value(Decimal(20)), Value(Decimal(0)), Value(Decimal(20))},
        [&](forms::Form& w) {
            EXPECT_EQ(w.caption(), "Nominal Ledger  -  Add a Missing Journal Posting to an Account");
            // The account of the lost leg is not filled in and has to be chosen by the user, while
            // the description is taken over from the group.
            EXPECT_EQ(w["txt_account"].value().text(), "");
            EXPECT_EQ(w["txt_desc"].value().text(), "Invoice 101                             ");
            EXPECT_EQ(w["txt_credit"].value().number(), Decimal(20));
            // Currency boxes stay hidden for a group in the home currency, even though a currency
            // amount was passed.
            EXPECT_FALSE(w["txt_cdebit"].visible());
            EXPECT_FALSE(w["cmd_post"].enabled());
            app->set_value_as_user(w["txt_account"], Value("8888"));
            EXPECT_EQ(w["lbl_account"].value().text(), "Not found?");
            EXPECT_FALSE(w["cmd_post"].enabled());
            // The answer of the search window is set before the click that opens it. The account
            // it returns replaces the unknown 8888 and enables posting.
            ui.answer_modal("find_nominal", Value("2200    "));
            app->click(w["cmd_find_account"]);
            EXPECT_EQ(w["lbl_account"].value().text(), "Sales tax");
            ASSERT_TRUE(w["cmd_post"].enabled());
            ui.expect_message("Ready to post this journal?  ", Answer::Yes);
            ui.expect_message("Journal posted.  Transaction reference is N5", Answer::Ok);
            app->click(w["cmd_post"]);
        });
    // The legs are read again because the group now has a third, the new one at index 2.
    const auto legs = legs_of(group);
    ASSERT_EQ(legs.size(), 3u);
    db::Cursor& th = leg(legs[2]);
    // The new leg is a plain journal with an empty th_tcode, although the group itself came from a
    // sale.
    EXPECT_EQ(th.text("th_source"), "JN ");
    EXPECT_EQ(th.trimmed("th_tcode"), "");
    EXPECT_EQ(th.text("th_ncode"), tax);
    EXPECT_EQ(th.number("th_credit"), Decimal(20));
    // This standard note is stored when the user types none; the euro test shows a typed note
    // taking its place.
    EXPECT_EQ(th.text("th_notes"),
              "Single entry posting made in order to balance the batch which had one or more postings missing.");
    EXPECT_EQ(nl_totals(ctx(), tax, Span::year).credit, Decimal(20));
    // The transaction window lists the leg with the others, totals equal.
    forms::Form* w = open("nl_tran_details", {Value(first)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->get<forms::ListBox>("list1").row_count(), 3);
    EXPECT_EQ(w->get<forms::Label>("lbl_total_credit").caption(), "120.00");
}

TEST_F(SingleEntryTest, AnAmountThatWouldNotBalanceTheGroupPostsNothing) {
    const std::string group = broken_sale();
    check_options.unbalanced_groups.insert(group);
    run({Value(legs_of(group)[0])}, [&](forms::Form& w) {
        // Without amounts the window starts at zero and does not work out the missing 20 itself.
        EXPECT_EQ(w["txt_debit"].value().number(), Decimal(0));  // no amounts passed
        app->set_value_as_user(w["txt_account"], Value("9999"));
        // With 15 the credits come to 115 against debits of 120, still 5 short, so the posting is
        // refused after the user has said Yes.
        app->set_value_as_user(w["txt_credit"], Value(Decimal(15)));
        ui.expect_message("Ready to post this journal?  ", Answer::Yes);
        ui.expect_message("Journal not posted.", Answer::Ok);
        app->click(w["cmd_post"]);
        // A refused posting keeps the window open, so the script has to cancel it to end the modal
        // run.
        EXPECT_TRUE(app->is_open(&w));
        app->click(w["cmd_cancel"]);
    });
    // Nothing may remain of the failed attempt: the group keeps its two legs and the suspense
    // account its zero total.
    EXPECT_EQ(legs_of(group).size(), 2u);
    EXPECT_EQ(nl_totals(ctx(), suspense, Span::year).credit, Decimal(0));
}

TEST_F(SingleEntryTest, AnUnknownLegAClosedPeriodAndAForeignGroup) {
    ui.expect_message("Reference transaction not found?  ", Answer::Ok);
    // The window is refused before it opens, so no modal script is needed here.
    EXPECT_EQ(open("setup_nl_single_entry", {Value("     999")}), nullptr);

    // A group in euros: the currency amounts are shown and posted as the leg's own.
    PostingGroup g(ctx());
    // The group balances in both currencies: 60 + 40 = 100 in pounds and 71 + 47 = 118 in euros.
    // Losing the third leg leaves 40 and 47 to be posted.
    g.post(euro_bank, "JN", d(2025, 1, 20), "Euro receipt", "", "", Decimal(100), 0,
           {.curr = "EUR", .cdebit = Decimal(118), .adebit = Decimal(118), .acredit = Decimal(0)});
    g.post(sales, "JN", d(2025, 1, 20), "Euro receipt", "", "", 0, Decimal(60), {.curr = "EUR", .ccredit = Decimal(71)});
    g.post(tax, "JN", d(2025, 1, 20), "Euro receipt", "", "", 0, Decimal(40), {.curr = "EUR", .ccredit = Decimal(47)});
    EXPECT_EQ(g.commit().reason(), "");
    lose_leg(legs_of(g.code())[2]);
    // January is closed since: the date must be changed before posting.
    db::Cursor& pd = ds->get("nl_pd");
    // The key is the year followed by the period in two characters, so January is " 1".
    ASSERT_TRUE(pd.seek_exact("2025 1"));
    pd.replace("pd_open", Value("N"));
    // The periods are loaded again after the table was changed, so that the closed January takes
    // effect in the context.
    frame::load_account_periods(ctx());
    // Queued before run because the window starts with a date in January and complains before the
    // script's first check.
    ui.expect_message("is closed.", Answer::Ok);
    run({Value(legs_of(g.code())[0]), Value(Decimal(0)), Value(Decimal(40)), Value(Decimal(0)), Value(Decimal(47))},
        [&](forms::Form& w) {
            EXPECT_EQ(w["lbl_date"].value().text(), "Date not valid!");
            EXPECT_TRUE(w["txt_ccredit"].visible());
            EXPECT_EQ(w.get<forms::Label>("lbl_ccredit").caption(), "Credit (EUR)");
            EXPECT_EQ(w.get<forms::Label>("lbl_credit").caption(), "Credit (GBP)");
            app->set_value_as_user(w["txt_account"], Value("2200"));
            // A valid account alone does not enable posting; the date must lie in an open period
            // too.
            EXPECT_FALSE(w["cmd_post"].enabled());
            app->set_value_as_user(w["txt_date"], Value(d(2025, 3, 1)));
            // For a valid date the label shows the weekday in place of the error text.
            EXPECT_EQ(w["lbl_date"].value().text(), "Saturday");
            app->set_value_as_user(w["edt_notes"], Value("Tax leg lost in the crash of 3 March"));
            ui.expect_message("Ready to post this journal?  ", Answer::Yes);
            ui.expect_message("Journal posted.", Answer::Ok);
            app->click(w["cmd_post"]);
        });
    db::Cursor& th = leg(legs_of(g.code())[2]);
    EXPECT_EQ(th.number("th_credit"), Decimal(40));
    EXPECT_EQ(th.number("th_ccredit"), Decimal(47));
    EXPECT_EQ(th.text("th_curr"), "EUR");
    EXPECT_EQ(th.text("th_notes"), "Tax leg lost in the crash of 3 March");
    // The period follows the new date in March, although the other legs of the group are dated in
    // January.
    EXPECT_EQ(th.text("th_period"), " 3");
}

}  // namespace
}  // namespace acc::nominal::testing
