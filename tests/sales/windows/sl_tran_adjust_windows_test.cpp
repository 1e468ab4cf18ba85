// The adjustment and write-off windows driven as a user would: a customer, an account, an
// amount and a tax code keyed, the tax worked out and overtyped, questions answered, and
// what the window and the tables show; shown ones edited and deleted; bad input refused
// at the input with OK disabled and nothing written.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/window/tax_calculator.h"
#include "platform/forms/keys.h"
#include "nominal/windows/nl_windows.h"
#include "sales/sl_adjust.h"
#include "sales/sl_proc.h"
#include "sales/windows/sl_tran_adjust.h"
#include "support/book_fixture.h"
#include "support/sl_tran_window_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
namespace TH = data::sl_th;
// Amounts are parsed from text, so a figure such as -19.99 is an exact decimal and can be compared
// for equality.
Decimal n(const char* t) { return Decimal::parse(t); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// Each test starts from the book that SetUp builds and opens a window by name with a parameter
// list. "N" followed by a customer code (and for a write-off perhaps an invoice code) starts a new
// entry, while an empty string followed by a transaction code shows a stored one.
class AdjustWindowTest : public testing::SlTranWindowTest {
protected:
    void SetUp() override {
        SlTranWindowTest::SetUp();
        // The income accounts follow 4000 in code order, and the picker test steps one row from
        // 4000 to reach 4900. An account added between the two would break that test.
        adjustments = add_account("4900", "Adjustments", nominal::income);
        add_account("4910", "Adjustments (other)", nominal::income);
        bad_debts = add_account("8100", "Bad debts", nominal::expense);
        // These two slots supply the account each new window opens with, 4900 for an adjustment
        // and 8100 for a write-off. Most cases rely on it and key no account.
        set_slot(data::ac_st::sl_adjustment_account.number, 0, adjustments);
        set_slot(data::ac_st::sl_write_off_account.number, 0, bad_debts);
        // Codes are stored two wide with a leading blank, while the windows are given and hand
        // back the trimmed "1". The rate of 20 gives the worked figures below, such as 20 on 100.
        for (auto [code, desc, rate] : {std::tuple{" 0", "Zero rated", "0"}, {" 1", "Standard", "20"}})
            ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                     {"cd_rate1", Value(n(rate))}, {"cd_ncode1", Value(tax)}});
        terms = customer("TERMS");
        open_company([&](frame::CompanyContext& c) {
            c.app_istax = true;
            // Only the first of the four tax levels has a name, so the windows show a single tax
            // amount box, captioned "VAT Amount".
            c.app_tax_level = {"VAT", "", "", ""};
            acc::testing::three_tax_codes(c, tax, tax);
        });
    }
    // Both windows come back as their common base, so one set of accessors drives either. The
    // result can be null, which is why the tests assert on it before using it.
    sl_tran_adjust_base* open(const std::string& name, std::vector<Value> params) {
        return SlTranWindowTest::open<sl_tran_adjust_base>(name, std::move(params));
    }

    std::string adjustments, bad_debts, terms;
};

TEST_F(AdjustWindowTest, NewAdjustmentKeyedAndPosted) {
    auto* w = open("sl_tran_adjustment", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Adjustment");
    EXPECT_EQ(w->customer_name().caption(), "TERMS Ltd");
    EXPECT_EQ(text_of(w->account().value()), "4900");
    EXPECT_EQ(w->account_desc().caption(), "Adjustments");
    EXPECT_EQ(w->amount_caption().caption(), "Amount (+/-)");
    EXPECT_EQ(w->tax().code_caption.caption(), "VAT Code");
    EXPECT_EQ(w->tax().level_caption[0]->caption(), "VAT Amount");
    EXPECT_FALSE(w->tax().level[1]->visible());  // a level without a name
    EXPECT_EQ(w->tax_period().caption(), "n/a");
    EXPECT_EQ(w->info().caption(),
              "Use adjustments for correcting errors.  Note, if you enter a negative value, it means you owe your "
              "customer money.");
    EXPECT_FALSE(w->ok_button().enabled());  // nothing yet

    app->set_value_as_user(w->reference(), Value("Price error"));
    // The amount is keyed before the tax code on purpose: with no code the total is the bare
    // -100.00 and the tax box cannot be typed in.
    app->set_value_as_user(w->amount(), Value(n("-100")));
    EXPECT_EQ(w->tax().total_label.caption(), "-100.00");
    EXPECT_TRUE(w->tax().level[0]->read_only());  // no code yet
    app->set_value_as_user(w->tax().code_box, Value("1"));
    EXPECT_EQ(w->tax().code_desc.caption(), "Standard");
    // The tax takes the sign of the amount: 20% of -100 is -20, which brings the total to -120.00.
    EXPECT_EQ(money_of(w->tax().level[0]->value()), n("-20"));
    EXPECT_EQ(w->tax().total_label.caption(), "-120.00");
    // An overtyped tax stays until the code or the amount is checked again.
    app->set_value_as_user(*w->tax().level[0], Value(n("-19.99")));
    // The total follows the overtyped figure, -100 and -19.99 making -119.99, and not the computed
    // -20.
    EXPECT_EQ(w->tax().total_label.caption(), "-119.99");
    EXPECT_TRUE(w->ok_button().enabled());
    // The answer is set up before the click because the question comes up while OK is still being
    // handled. No leaves the adjustment unallocated.
    ui.expect_message("Allocate this adjustment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& th = header(last_code());
    EXPECT_EQ(th.integer(TH::th_type), kind::adjustment);
    // The header value includes the tax, with the tax also held on its own in th_tax1. As this is
    // the customer's only transaction, the balance equals the header value.
    EXPECT_EQ(th.number(TH::th_value), n("-119.99"));
    EXPECT_EQ(th.number(TH::th_tax1), n("-19.99"));
    EXPECT_EQ(th.text(TH::th_ncode), adjustments);
    EXPECT_EQ(balance(terms), n("-119.99"));
}

TEST_F(AdjustWindowTest, NewWriteOffAgainstAPickedInvoice) {
    change([](frame::CompanyContext& c) { c.app_sl_pickup_tran = true; });
    // An invoice of 120.00 with 20.00 tax, 60.00 of it outstanding.
    db::Cursor& th = table("sl_th");
    // One new code ties the line, tax and header rows of the invoice together. The line of 100 and
    // the tax of 20 have to add up to the header's 120.
    const std::string inv = frame::get_new_code(book(), frame::counter::sl_transaction, TH::by_code, "th_tcode");
    table("sl_td").append({{"td_tcode", Value(inv)}, {"td_line", Value("  1")}, {"td_value", Value(n("100"))},
                             {"td_cvalue", Value(n("100"))}});
    table("sl_tx").append({{"tx_tcode", Value(inv)}, {"tx_taxcode", Value(" 1")}, {"tx_tax1", Value(n("20"))}});
    th.append({{"th_tcode", Value(inv)}, {"th_acode", Value(terms)}, {"th_type", Value(Decimal(1))},
               {"th_hist", Value("C")}, {"th_ref", Value("INV7")}, {"th_tdate", Value(d(2025, 3, 5))},
               {"th_value", Value(n("120"))}, {"th_tax", Value(n("20"))}, {"th_cvalue", Value(n("120"))},
               {"th_ostdg", Value(n("120"))}, {"th_curr", Value("GBP")}, {"th_source", Value(Decimal(1))}});
    ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
    MoneyEntry pay;
    pay.acode = terms, pay.date = d(2025, 3, 10), pay.ptype = "CHQ", pay.curr = "GBP", pay.amount = n("60");
    // The payment type has to exist with its bank account before the payment is saved, since the
    // entry refers to it as CHQ.
    ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_ncode1", Value(bank)}});
    // The 60 paid is allocated to the invoice at once, which leaves 120 - 60 = 60 outstanding for
    // the write-off to pick up.
    pay.allocate_to = inv;
    ASSERT_TRUE(sl_money_save(book(), pay));

    auto* w = open("sl_tran_write_off", {Value("N"), Value(terms), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Write Off");
    EXPECT_EQ(text_of(w->account().value()), "8100");
    EXPECT_EQ(text_of(w->reference().value()), "Inv INV7");
    // The 60 outstanding includes tax, so the window splits it in the invoice's own proportions:
    // 60 x 100 / 120 = 50 net and 10 tax under code 1.
    EXPECT_EQ(money_of(w->amount().value()), n("50"));
    EXPECT_EQ(w->tax().code(), "1");
    EXPECT_EQ(money_of(w->tax().level[0]->value()), n("10"));
    EXPECT_EQ(w->tax().total_label.caption(), "60.00");
    // When the window was opened on an invoice the question names it, and Yes allocates the
    // write-off there, taking the outstanding amount from 60 to 0.
    ui.expect_message("Allocate this write off to Invoice Ref. INV7?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(header(inv).number(TH::th_ostdg), Decimal(0));
    db::Cursor& wo = header(last_code());
    EXPECT_EQ(wo.integer(TH::th_type), kind::write_off);
    // A write-off is keyed as a positive figure but stored negative, so the 60.00 shown becomes
    // -60 in the header.
    EXPECT_EQ(wo.number(TH::th_value), n("-60"));
    EXPECT_EQ(wo.trimmed(TH::th_hist), "H");
    // The invoice of 120 less the payment of 60 and the write-off of 60 leaves the customer at 0.
    EXPECT_EQ(balance(terms), Decimal(0));
}

// A code that matches no account exactly opens the picker on the text typed ("4" on the
// page of 4000 and after); the account chosen there is taken.
TEST_F(AdjustWindowTest, AnUnmatchedAccountCodeOpensThePickerOnIt) {
    // The picker belongs to the nominal windows, so they are registered for this test. The
    // bad-input test keys the same "4" without this call and sees the not-found label instead.
    nominal::register_nominal_windows(registry);
    auto* w = open("sl_tran_adjustment", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    // The handler is installed first because the picker runs as a modal form inside the keying of
    // the account, which returns only once the picker has closed.
    ui.on_modal("find_nominal", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        // List rows count from 1, so an index above 0 means a row is selected. A failed assertion
        // here leaves only the lambda, not the whole test.
        ASSERT_GT(list.list_index(), 0);
        EXPECT_EQ(list.row(list.list_index()).substr(0, 4), "4000");
        list.set_list_index(list.list_index() + 1);  // the next account, 4900
        app->click(list);
    });
    app->set_value_as_user(w->account(), Value("4"));
    EXPECT_EQ(text_of(w->account().value()), "4900");
    EXPECT_EQ(w->account_desc().caption(), "Adjustments");
    app->click(w->cancel_button());
}

// A new write-off takes the customer's default tax code; Alt+T presses Tax Calc, which
// opens the tax calculator on the code and the amount.
TEST_F(AdjustWindowTest, WriteOffTakesTheCustomersTaxCodeAndAltTOpensTheCalculator) {
    frame::register_tax_calculator_windows(registry);
    db::Cursor& ac = table("sl_ac");
    // The seek works on the current order, so the order by code is set first. The replace then
    // writes to the row the seek stopped on, hence the assertion between them.
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    ac.replace(data::sl_ac::ac_taxxmpt, Value(" 1"));
    auto* w = open("sl_tran_write_off", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tax().code(), "1");
    app->set_value_as_user(w->amount(), Value(n("50")));
    // No code was keyed: the customer's default alone gives 20% of 50 = 10.
    EXPECT_EQ(money_of(w->tax().level[0]->value()), n("10"));
    // The flag proves that the calculator really opened; the checks inside a handler that was not
    // called would prove nothing.
    bool opened = false;
    ui.on_modal("app_tax_calculator", [&](forms::Form& f) {
        opened = true;
        app->click(f.get<forms::Button>("cmd_cancel"));
    });
    app->press_key(*w, 'T', forms::mod::alt);
    EXPECT_TRUE(opened);
    app->click(w->cancel_button());
    // An adjustment has no default code.
    auto* adj = open("sl_tran_adjustment", {Value("N"), Value(terms)});
    ASSERT_NE(adj, nullptr);
    // The same customer still has " 1" as default code here, so the empty code shows that an
    // adjustment leaves the default aside.
    EXPECT_EQ(adj->tax().code(), "");
    app->click(adj->cancel_button());
}

// Bad input of each window: the label or message the user sees, OK disabled, nothing
// written.
TEST_F(AdjustWindowTest, BadInputDisablesOk) {
    // One row for each bad entry: key makes it and see checks what the user is shown. Both take
    // the base window, so rows for the two windows can share the loop.
    struct Case {
        const char* window;
        const char* what;
        std::function<void(sl_tran_adjust_base&)> key;
        std::function<void(sl_tran_adjust_base&)> see;
    };
    // The unknown tax code is tried in both windows because they word it differently, "[not
    // found?]" for the adjustment and "42 not found?" for the write-off.
    for (const Case& k : std::vector<Case>{
             {"sl_tran_adjustment", "an account code matching no account exactly",
              [&](sl_tran_adjust_base& w) { app->set_value_as_user(w.account(), Value("4")); },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.account_desc().caption(), "[a/c not found?]"); }},
             {"sl_tran_adjustment", "no account",
              [&](sl_tran_adjust_base& w) { app->set_value_as_user(w.account(), Value("")); },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.account_desc().caption(), "[valid a/c required]"); }},
             {"sl_tran_adjustment", "an unknown tax code",
              [&](sl_tran_adjust_base& w) { app->set_value_as_user(w.tax().code_box, Value("42")); },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.tax().code_desc.caption(), "[not found?]"); }},
             {"sl_tran_adjustment", "amount and tax adding to 0",
              [&](sl_tran_adjust_base& w) {
                  // A code is keyed as well, so that the tax is worked out on the 0 and the total
                  // is truly 0 + 0, not just an amount without tax.
                  app->set_value_as_user(w.tax().code_box, Value("1"));
                  app->set_value_as_user(w.amount(), Value(n("0")));
              },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.tax().total_label.caption(), "0.00"); }},
             {"sl_tran_adjustment", "a closed date",
              [&](sl_tran_adjust_base& w) {
                  app->set_value_as_user(w.date(), Value(d(2023, 1, 5)));
              },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.day_label().caption(), "Valid date required"); }},
             {"sl_tran_write_off", "a negative amount",
              [&](sl_tran_adjust_base& w) {
                  // The message comes up during the keying itself, so it is expected here, and the
                  // see step of this row has nothing left to check.
                  ui.expect_message("The write off amount must be a positive figure (though it will appear as a "
                                    "negative figure in the customers account, so it can be allocated to an invoice, "
                                    "bounced payment, or cash refund).  ",
                                    Answer::Ok);
                  app->set_value_as_user(w.amount(), Value(n("-5")));
              },
              [](sl_tran_adjust_base&) {}},
             {"sl_tran_write_off", "an unknown tax code",
              [&](sl_tran_adjust_base& w) { app->set_value_as_user(w.tax().code_box, Value("42")); },
              [](sl_tran_adjust_base& w) { EXPECT_EQ(w.tax().code_desc.caption(), "42 not found?"); }},
         }) {
        SCOPED_TRACE(k.what);
        auto* w = open(k.window, {Value("N"), Value(terms)});
        ASSERT_NE(w, nullptr);
        // Each case starts from an entry that could be posted: 10 against the default account
        // enables OK. The bad entry alone can then account for OK being disabled.
        app->set_value_as_user(w->amount(), Value(n("10")));
        ASSERT_TRUE(w->ok_button().enabled());
        k.key(*w);
        k.see(*w);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    // Checked once after the loop, so a row written by any of the cases, in the sales or the
    // nominal ledger, fails the test.
    EXPECT_EQ(count("sl_th"), 0);
    EXPECT_EQ(count("nl_th"), 0);
}

// A shown adjustment: its fields, then Edit (the tax worked out afresh) and a new version;
// Delete of a shown write-off; one in a tax return can be neither edited nor deleted.
TEST_F(AdjustWindowTest, ShownEditedAndDeleted) {
    AdjustEntry e;
    e.type = kind::adjustment, e.acode = terms, e.date = d(2025, 3, 12), e.ncode = adjustments, e.desc = "Typo";
    // The tax is saved as 19 where the rate would give 20, so a stored figure can be told from one
    // worked out again.
    e.amount = n("100"), e.tax_code = "1", e.tax = {n("19"), 0, 0, 0};
    const auto first = sl_adjust_save(book(), e);
    ASSERT_TRUE(first);
    auto* w = open("sl_tran_adjustment", {Value(""), Value(first->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(money_of(w->amount().value()), n("100"));
    EXPECT_EQ(money_of(w->tax().level[0]->value()), n("19"));
    EXPECT_EQ(w->tax().code_desc.caption(), "Standard");
    EXPECT_EQ(w->tax().total_label.caption(), "119.00");
    EXPECT_EQ(w->posting_ref().caption(), "S" + text::trim(first->tcode));
    // A shown entry stays read-only until Edit is pressed; only then can the amount below be
    // changed.
    EXPECT_TRUE(w->amount().read_only());
    ASSERT_TRUE(w->edit_button().enabled());
    app->click(w->edit_button());
    EXPECT_EQ(money_of(w->tax().level[0]->value()), n("20"));  // worked out again
    // The new amount brings its own tax, 50 + 10 = 60, which is the value of the new version.
    app->set_value_as_user(w->amount(), Value(n("50")));
    ui.expect_message("Allocate this adjustment now?  ", Answer::No);
    app->click(w->ok_button());
    // An edit does not overwrite: the first transaction is marked D and a second is written under
    // a new code. The balance is 60, so the old 119 no longer counts.
    EXPECT_EQ(header(first->tcode).trimmed(TH::th_hist), "D");
    const std::string edited = last_code();
    EXPECT_EQ(header(edited).number(TH::th_value), n("60"));
    EXPECT_EQ(balance(terms), n("60"));

    AdjustEntry wo = e;
    // The copy keeps customer and date but drops the tax, so the whole 60 is the amount and the
    // window shows its texts for an entry without a code.
    wo.type = kind::write_off, wo.ncode = bad_debts, wo.amount = n("60"), wo.tax_code = "", wo.tax = {};
    const auto written = sl_adjust_save(book(), wo);
    ASSERT_TRUE(written);
    w = open("sl_tran_write_off", {Value(""), Value(written->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tax().code_desc.caption(), "No tax code");
    EXPECT_EQ(w->tax().rate[0]->caption(), "n/a");
    EXPECT_EQ(money_of(w->amount().value()), n("60"));
    ui.expect_message("Are you sure you want to delete this write off?  ", Answer::Yes);
    app->click(w->delete_button());
    EXPECT_EQ(header(written->tcode).trimmed(TH::th_hist), "D");
    // The write-off had taken 60 off the balance of 60; deleting it puts the 60 back.
    EXPECT_EQ(balance(terms), n("60"));

    // The date of a tax return is written straight into the header. The window reads it when
    // opened, shows it as the tax period and keeps Edit and Delete disabled.
    header(edited).replace(TH::th_taxrep, Value(d(2025, 3, 31)));
    w = open("sl_tran_adjustment", {Value(""), Value(edited)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->edit_button().enabled());
    EXPECT_FALSE(w->delete_button().enabled());
    EXPECT_EQ(w->tax_period().caption(), "31/03/2025");
}

}  // namespace
}  // namespace acc::sales
