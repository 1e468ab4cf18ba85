// The early settlement discount windows driven as a user would: a discount proposed from
// the invoice that offered it, keyed in the base currency and in another, allocated when
// the user agrees; a shown one, its notes, its tax and its deletion; bad input marked at
// the input with OK disabled and nothing written.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "sales/sl_esd.h"
#include "sales/sl_proc.h"
#include "sales/windows/sl_tran_early_settlement.h"
#include "support/book_fixture.h"
#include "support/sl_tran_window_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
namespace TH = data::sl_th;
Decimal n(const char* t) { return Decimal::parse(t); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// Fixture for the early settlement discount windows. It sets up a discount account, a customer and
// a second currency, and gives the tests a way to post an invoice with discount terms. A window
// opened with "N" and a customer keys a new discount, a third parameter names the invoice it is
// for, and an empty first parameter with a transaction code shows an existing one. Results are
// read back from the ledger tables, with legs() for the nominal side and balvat() for the
// customer's balance tax.
class EsdWindowTest : public testing::SlTranWindowTest {
protected:
    void SetUp() override {
        SlTranWindowTest::SetUp();
        esd = add_account("4010", "Early settlement discounts", nominal::expense);
        // Names the nominal account that discounts are posted to; legs() later finds the debit
        // side of each discount on it.
        set_slot(data::ac_st::sl_esd_account.number, 0, esd);
        // The rate is units of the currency to one of the base: at 1.25, a discount of 10.00 USD
        // is 8.00 GBP.
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_desc", Value("US dollar")},
                                 {"cd_value", Value(n("1.25"))}});
        terms = customer("TERMS");
        // The company is opened after the account, the currency and the customer have been added,
        // so it starts with all of them in place.
        open_company([&](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax_level = {"VAT", "", "", ""};
            c.app_sl_pickup_tran = true;
            // The general case, with the tax on discounts not posted by the company. The with-tax
            // test changes this to 1.
            c.app_esd_sl_tax = 2;
            acc::testing::three_tax_codes(c, tax, tax);
            c.app_tax_tables.app_tax_rate[1].desc = "Standard";
        });
    }
    // Returns the window under its own type, so that tests can use its named inputs, labels and
    // buttons; the result is null when the window did not open.
    sl_tran_early_settlement* open(const std::string& name, std::vector<Value> params) {
        return SlTranWindowTest::open<sl_tran_early_settlement>(name, std::move(params));
    }
    // A posted invoice of `value` in `curr`, payable at `eval` within its discount terms.
    std::string invoice(const char* value, const char* eval, const char* curr = "GBP", const char* cvalue = nullptr) {
        table("sl_th");
        const std::string inv = frame::get_new_code(book(), frame::counter::sl_transaction, TH::by_code, "th_tcode");
        // Without a currency value the invoice counts as one in the base currency, and both
        // amounts are equal.
        const Decimal v = n(value), cv = cvalue ? n(cvalue) : v;
        // One detail line carries the whole value, so header and lines agree when the invoice is
        // posted.
        table("sl_td").append({{"td_tcode", Value(inv)}, {"td_line", Value("  1")}, {"td_value", Value(v)},
                               {"td_cvalue", Value(cv)}});
        // The outstanding amount starts at the full value and allocation brings it down. The
        // discount on offer is the value less th_eval, so 400 with 390 offers 10; a th_eval of 0
        // means no terms.
        table("sl_th").append({{"th_tcode", Value(inv)}, {"th_acode", Value(terms)}, {"th_type", Value(Decimal(1))},
                               {"th_hist", Value("C")}, {"th_ref", Value("INV9")}, {"th_tdate", Value(d(2025, 3, 5))},
                               {"th_value", Value(v)}, {"th_cvalue", Value(cv)}, {"th_ostdg", Value(v)},
                               {"th_eval", Value(n(eval))}, {"th_curr", Value(curr)}, {"th_source", Value(Decimal(1))}});
        EXPECT_TRUE(sl_post_invoice(book(), inv, "N"));
        return inv;
    }
    // The live legs of a transaction's group as "account debit credit".
    std::vector<std::string> legs(const std::string& tcode) {
        // A separate session reads the stored rows without moving the cursors the test itself is
        // using.
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        th.seek_exact(tcode);
        std::vector<std::string> out;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(data::nl_th::by_group);
        // The header's th_nlpost leads to the nominal entries of its group. The callback returns
        // true each time so that the scan goes through the whole group.
        nl.scan(th.text(TH::th_nlpost), [&](db::Cursor& r) {
            // Entries with a deleting user are left out, so a replaced or deleted posting does not
            // appear beside the live one.
            if (r.trimmed("th_dlwho").empty())
                out.push_back(text::trim(r.text("th_ncode")) + " " + r.number("th_debit").to_string(2) + " " +
                              r.number("th_credit").to_string(2));
            return true;
        });
        return out;
    }
    Decimal balvat() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        // -999 stands for a customer that was not found, which keeps a failed lookup from passing
        // as a balance of zero.
        return ac.seek_exact(terms) ? ac.number(data::sl_ac::ac_balvat) : Decimal(-999);
    }

    std::string esd, terms;
};

// An invoice of 400.00 payable at 390.00 within its terms: 10.00 proposed, posted to the
// early settlement account against debtors control and allocated to the invoice.
TEST_F(EsdWindowTest, DiscountProposedFromTheInvoicePostedAndAllocated) {
    const std::string inv = invoice("400", "390");
    auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Early Settlement / Prompt Payment Discount");
    EXPECT_EQ(w->date_caption().caption(), "Date E/S Given");
    EXPECT_EQ(w->amount_caption().caption(), "Discount Given");
    EXPECT_EQ(w->reference_caption().caption(), "Reference (if any)");
    EXPECT_FALSE(w->payment_type().visible());
    // The reference is built from the invoice's own, "Inv " and INV9, and is stored as the
    // description of the discount.
    EXPECT_EQ(text_of(w->reference().value()), "Inv INV9");
    EXPECT_EQ(money_of(w->amount().value()), n("10"));
    EXPECT_EQ(text::trim(text_of(w->currency().value())), "GBP");
    // No base amount is shown beside a discount that is already in the base currency.
    EXPECT_EQ(w->base_label().caption(), "");
    ASSERT_TRUE(w->ok_button().enabled());
    // With a picked invoice the question names it, and Yes allocates straight to it without a
    // second question.
    ui.expect_message("Allocate this early settlement to Invoice Ref. INV9?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string code = last_code();
    db::Cursor& th = header(code);
    EXPECT_EQ(th.integer(TH::th_type), kind::early_settlement);
    // The discount is stored negative, as a credit to the customer, though it is keyed and shown
    // as 10.
    EXPECT_EQ(th.number(TH::th_value), n("-10"));
    EXPECT_EQ(th.trimmed(TH::th_desc), "Inv INV9");
    // All of the discount has been used, so it goes to history. The invoice does not: 390 of its
    // 400 is still outstanding.
    EXPECT_EQ(th.trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(inv).number(TH::th_ostdg), n("390"));
    EXPECT_EQ(balance(terms), n("390"));
    // The discount account is debited and debtors control credited by the same 10.00, so the group
    // balances.
    EXPECT_EQ(legs(code), (std::vector<std::string>{text::trim(esd) + " 10.00 0.00", text::trim(debtors) + " 0.00 10.00"}));
}

// The picked-up invoice is read, not held: another user may hold it (no notice), and the
// window leaves it free for others.
TEST_F(EsdWindowTest, ThePickUpTakesNoLock) {
    const std::string inv = invoice("400", "390");
    // Tries to lock the invoice through a session of its own, as another user would; true means
    // that nobody else holds it.
    auto lockable = [&] {
        db::DataSession other(environment());
        db::Cursor& th = other.open("sl_th");
        th.set_order(TH::by_code);
        return th.seek_exact(inv) && th.lock_record();
    };
    {
        // This session keeps its lock to the end of the block, so the window is opened, read and
        // cancelled while the invoice is held elsewhere.
        db::DataSession holder(environment());
        db::Cursor& th = holder.open("sl_th");
        th.set_order(TH::by_code);
        ASSERT_TRUE(th.seek_exact(inv) && th.lock_record());
        auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms), Value(inv)});
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->note_line().visible());
        EXPECT_EQ(money_of(w->amount().value()), n("10"));
        app->click(w->cancel_button());
    }
    auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->picked(), inv);
    // Checked while the window is still open and remembers the invoice, since a lock taken at
    // pick-up would show only then.
    EXPECT_TRUE(lockable());
    app->click(w->cancel_button());
}

// A date chosen in the picker hands the focus to the currency, the input after it.
TEST_F(EsdWindowTest, TheDatePickerHandsTheFocusToTheCurrency) {
    auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    // The picker's answer is set before the click, because the click runs the picker through to
    // its end.
    ui.answer_modal("find_date", Value(d(2025, 3, 12)));
    app->click((*w)["cmd_find_date"]);
    EXPECT_EQ(w->date().value(), Value(d(2025, 3, 12)));
    // Compares addresses: the focused control must be the currency input itself.
    EXPECT_EQ(w->focus(), &w->currency());
    app->click(w->cancel_button());
}

// In a currency at 1.25 the base amount is shown beside the discount and posted; shown
// again after the rate changed, the window keeps the amount it was posted with.
TEST_F(EsdWindowTest, OtherCurrencyKeepsItsPostedBaseAmount) {
    db::Cursor& ac = table("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    // The customer's own currency is what a new discount starts with, so this change makes the
    // window open in USD.
    ac.replace(data::sl_ac::ac_curr, Value("USD"));
    auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text::trim(text_of(w->currency().value())), "USD");
    EXPECT_EQ(w->currency_desc().caption(), "US dollar");
    EXPECT_FALSE(w->ok_button().enabled());  // no discount yet
    app->set_value_as_user(w->amount(), Value(n("10")));
    // 10.00 / 1.25 = 8.00.
    EXPECT_EQ(w->base_label().caption(), "(8.00 GBP)");
    // No invoice was picked up, so the question is the general one and names none.
    ui.expect_message("Allocate this early settlement now?   ", Answer::No);
    app->click(w->ok_button());
    const std::string code = last_code();
    EXPECT_EQ(header(code).number(TH::th_cvalue), n("-10"));
    // Both amounts are stored: -10 in the currency and -8 in the base. The nominal entries use the
    // base amount.
    EXPECT_EQ(header(code).number(TH::th_value), n("-8"));
    EXPECT_EQ(legs(code), (std::vector<std::string>{text::trim(esd) + " 8.00 0.00", text::trim(debtors) + " 0.00 8.00"}));

    db::Cursor& cd = table("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the type "C" followed by the code padded to 8 characters; a shorter string would
    // not match exactly.
    ASSERT_TRUE(cd.seek_exact("CUSD     "));
    cd.replace(data::ac_cd::cd_value, Value(n("2")));
    auto* shown = open("sl_tran_early_settlement_nt", {Value(""), Value(code)});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(money_of(shown->amount().value()), n("10"));
    // At the new rate of 2 a fresh conversion would give 5.00. The window must show the stored
    // 8.00, or it would disagree with the ledger.
    EXPECT_EQ(shown->base_label().caption(), "(8.00 GBP)");
    app->click(shown->cancel_button());
}

// An invoice without discount terms: told so, nothing proposed, OK only once a discount
// is typed; the invoice stays picked for the allocation question.
TEST_F(EsdWindowTest, InvoiceWithoutDiscountTerms) {
    const std::string inv = invoice("120", "0");
    // Queued before the window opens, since the message comes up during the opening.
    ui.expect_message("The selected invoice does not contain any Early Settlement Discount?  ", Answer::Ok);
    auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(money_of(w->amount().value()), Decimal(0));
    EXPECT_FALSE(w->ok_button().enabled());
    app->set_value_as_user(w->amount(), Value(n("2.50")));
    EXPECT_TRUE(w->ok_button().enabled());
    ui.expect_message("Allocate this early settlement to Invoice Ref. INV9?  ", Answer::No);
    // Declining the named invoice does not end the matter: the general question follows, and both
    // need an answer queued here.
    ui.expect_message("Allocate this early settlement now?   ", Answer::No);
    app->click(w->ok_button());
    EXPECT_EQ(header(inv).number(TH::th_ostdg), n("120"));
    // The discount is posted although neither allocation was wanted. The balance falls from 120.00
    // to 117.50 while the invoice keeps its full 120 outstanding.
    EXPECT_EQ(balance(terms), n("117.50"));
}

TEST_F(EsdWindowTest, BadInputDisablesOk) {
    // One bad input per case: key enters it in a window that was valid until then, and see checks
    // the mark left at the input. A discount of 0 leaves nothing to check but the OK button.
    struct Case {
        const char* what;
        std::function<void(sl_tran_early_settlement&)> key;
        std::function<void(sl_tran_early_settlement&)> see;
    };
    for (const Case& k : std::vector<Case>{
             {"a negative discount", [&](auto& w) { app->set_value_as_user(w.amount(), Value(n("-5"))); },
              [](auto& w) { EXPECT_EQ(w.amount().back_colour(), frame::mandatory_colour); }},
             {"a discount of 0", [&](auto& w) { app->set_value_as_user(w.amount(), Value(n("0"))); }, [](auto&) {}},
             {"a date in no open period", [&](auto& w) { app->set_value_as_user(w.date(), Value(d(2023, 1, 5))); },
              [](auto& w) { EXPECT_EQ(w.day_label().caption(), "Date not valid?"); }},
             {"no currency", [&](auto& w) { app->set_value_as_user(w.currency(), Value("")); },
              [](auto& w) { EXPECT_EQ(w.currency_desc().caption(), "[required]"); }},
             {"an unknown currency", [&](auto& w) { app->set_value_as_user(w.currency(), Value("XYZ")); },
              [](auto& w) { EXPECT_EQ(w.currency_desc().caption(), "[not found?]"); }},
         }) {
        SCOPED_TRACE(k.what);
        auto* w = open("sl_tran_early_settlement_nt", {Value("N"), Value(terms)});
        ASSERT_NE(w, nullptr);
        app->set_value_as_user(w->amount(), Value(n("10")));
        // OK must be enabled first; otherwise the check after the bad input would pass without
        // proving anything.
        ASSERT_TRUE(w->ok_button().enabled());
        // Only the date case raises a message box, so only there is an answer queued; the others
        // are marked in the window alone.
        if (std::string(k.what) == "a date in no open period")
            ui.expect_message("Date invalid.  No account periods exist for this date.  ", Answer::Ok);
        k.key(*w);
        k.see(*w);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    // No invoice is posted in this test, so both tables must still be empty after all the cases.
    EXPECT_EQ(count("sl_th"), 0);
    EXPECT_EQ(count("nl_th"), 0);
}

// A shown discount: OK stores only its notes; on a tax return neither Edit nor Delete;
// otherwise Edit posts a new version and Delete takes it away.
TEST_F(EsdWindowTest, ShownNotesEditAndDelete) {
    // Saved through the ledger function and not through a window, so the test starts from a
    // discount that already exists.
    auto first = sl_esd_save(book(), EsdEntry{.acode = terms, .date = d(2025, 3, 12), .discount = n("6"), .ref = "Prompt"});
    ASSERT_TRUE(first) << first.reason();
    auto* w = open("sl_tran_early_settlement_nt", {Value(""), Value(first->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(money_of(w->amount().value()), n("6"));
    // A shown discount is locked against typing until Edit is pressed, although its notes can be
    // changed without that.
    EXPECT_TRUE(w->amount().read_only());
    EXPECT_TRUE(w->edit_button().enabled());
    app->click(w->edit_button());
    app->set_value_as_user(w->amount(), Value(n("7")));
    ui.expect_message("Allocate this early settlement now?   ", Answer::No);
    app->click(w->ok_button());
    // An edit does not overwrite: the old transaction is marked "D" and the new amount gets a code
    // of its own, which last_code() then returns.
    EXPECT_EQ(header(first->tcode).trimmed(TH::th_hist), "D");
    const std::string edited = last_code();
    EXPECT_EQ(header(edited).number(TH::th_value), n("-7"));
    // -7 and not -13, so the first 6 was taken back. The balance is below zero because this
    // customer has no invoice.
    EXPECT_EQ(balance(terms), n("-7"));

    // A tax return date on the header puts the discount on a return. It is written directly, as no
    // return is run here.
    header(edited).replace(TH::th_taxrep, Value(d(2025, 3, 31)));
    auto* on_return = open("sl_tran_early_settlement_nt", {Value(""), Value(edited)});
    ASSERT_NE(on_return, nullptr);
    EXPECT_FALSE(on_return->edit_button().enabled());
    EXPECT_FALSE(on_return->delete_button().enabled());
    app->set_value_as_user(on_return->notes(), Value("Agreed by phone"));
    // OK asks about allocation even when only the notes have changed, since this discount is still
    // unallocated.
    ui.expect_message("Allocate this early settlement now?   ", Answer::No);
    app->click(on_return->ok_button());
    EXPECT_EQ(header(edited).text(TH::th_notes), "Agreed by phone");
    // The amount is untouched and the code is the same: saving notes posts no new version.
    EXPECT_EQ(header(edited).number(TH::th_value), n("-7"));

    // A blank date takes the discount off the return again, which brings Delete back for the last
    // part.
    header(edited).replace(TH::th_taxrep, Value(Date()));
    auto* again = open("sl_tran_early_settlement_nt", {Value(""), Value(edited)});
    ASSERT_NE(again, nullptr);
    ui.expect_message("Are you sure you want to delete this early settlement?  ", Answer::Yes);
    app->click(again->delete_button());
    EXPECT_EQ(header(edited).trimmed(TH::th_hist), "D");
    // Deletion marks the transaction and takes its 7 back from the customer.
    EXPECT_EQ(balance(terms), Decimal(0));
}

// The with-tax window where the company posts the tax: the tax the discount holds shown
// while keyed and when shown; posted and deleted, the balance tax is as it was.
TEST_F(EsdWindowTest, WithTaxShowsItsTaxAndItsDeletionRestoresTheBalanceTax) {
    // Set before the window opens, and the tax code with it; under this setting the with-tax
    // window shows its tax label.
    change([](frame::CompanyContext& c) { c.app_esd_sl_tax = 1; });
    set_slot(data::ac_st::sl_esd_tax_code.number, 0, " 1");
    // The starting figure is kept so that the checks compare against it, whatever the fixture left
    // there.
    const Decimal vat = balvat();
    auto* w = open("sl_tran_early_settlement_wt", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->tax_label().visible());
    app->set_value_as_user(w->amount(), Value(n("12")));
    // The amount keyed includes its tax: 12.00 is 10.00 net plus 2.00 tax at 20%.
    EXPECT_EQ(w->tax_label().caption(), "2.00");
    ui.expect_message("Allocate this early settlement now?   ", Answer::No);
    app->click(w->ok_button());
    const std::string code = last_code();
    EXPECT_EQ(header(code).number(TH::th_tax), n("-2"));
    // The customer's balance tax falls by the tax in the discount, not by the whole 12.00.
    EXPECT_EQ(balvat(), vat - n("2"));
    auto* shown = open("sl_tran_early_settlement_wt", {Value(""), Value(code)});
    ASSERT_NE(shown, nullptr);
    // The shown window gives the tax as a positive figure, as when it was keyed, although the
    // header holds -2.
    EXPECT_EQ(shown->tax_label().caption(), "2.00");
    ui.expect_message("Are you sure you want to delete this early settlement?  ", Answer::Yes);
    app->click(shown->delete_button());
    // Deletion must give back the tax as well as the amount; checking the balance alone would miss
    // a tax left behind.
    EXPECT_EQ(balvat(), vat);
    EXPECT_EQ(balance(terms), Decimal(0));
}

}  // namespace
}  // namespace acc::sales
