// The payment, bounced payment, refund and quick payment windows driven as a user would:
// a customer typed, amounts and codes keyed, questions answered, and what the window and
// the tables show afterwards; shown transactions edited and deleted; bad input refused at
// the input with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "frame/window/layout_select.h"
#include "frame/window/tax_calculator.h"
#include "platform/forms/keys.h"
#include "sales/sl_payment.h"
#include "sales/sl_proc.h"
#include "sales/windows/sl_tran_bounced.h"
#include "sales/windows/sl_tran_payment.h"
#include "sales/windows/sl_tran_refund.h"
#include "sales/windows/sl_windows.h"
#include "support/layout_choice.h"
#include "support/sales_check.h"
#include "support/sl_tran_window_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
namespace TH = data::sl_th;
namespace AC = data::sl_ac;
// Amounts are given as text so that values such as 0.20 or 2.5 become exact decimals, without
// passing through a binary floating-point literal.
Decimal n(const char* t) { return Decimal::parse(t); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// Adds to the window fixture the payment types, currencies and customers that the money windows
// choose between. Each payment type stands for one combination of accounts, rate and fee, so a
// test selects a case by its code alone.
class MoneyWindowTest : public testing::SlTranWindowTest {
protected:
    void SetUp() override {
        SlTranWindowTest::SetUp();
        charge = add_account("7900", "Card charges", nominal::expense);
        liability = add_account("2300", "Card commission due", nominal::liability);
        // The first slot supplies the payment type that a new payment starts with, so CHQ is
        // expected in tests that key no type.
        set_slot(data::ac_st::sl_payment_type.number, 0, "CHQ");
        // The arguments are the code, the bank, charge and liability accounts, the rate in percent
        // and the fixed fee. CARD on 100 therefore costs 2.50 + 0.20 = 2.70. NET has a fee but no
        // liability account, LIAB has no charge account, and CHQ carries no commission at all.
        ptype("CHQ", bank, "", "", "0", "0");
        ptype("CARD", bank, charge, liability, "2.5", "0.20");
        ptype("RATE", bank, charge, liability, "2.5", "0");
        ptype("NET", bank, charge, "", "0", "0.35");
        ptype("LIAB", bank, "", liability, "2.5", "0.20");
        // The one type whose bank account is kept in euros; choosing it forces and locks the
        // currency.
        ptype("EURO", euro_bank, "", "", "0", "0");
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pounds")},
                                 {"cd_value", Value(Decimal(1))}});
        // A currency that exists but has a rate of 0, so it gets past the lookup and is refused
        // for its rate instead.
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_desc", Value("No rate")},
                                 {"cd_value", Value(Decimal(0))}});
        terms = customer("TERMS", 1);
        other = customer("OTHER", 1);
        // The second argument sets this customer apart from the other two. The payment window
        // treats INSIDE as an internal customer and refuses it.
        internal = customer("INSIDE", 5);
        open_company();
    }
    // Rate and fee are passed as text and parsed here. An empty account string means that the type
    // has no such account, which decides whether a commission can be posted and noted.
    void ptype(const std::string& code, const std::string& bank_ac, const std::string& charge_ac,
               const std::string& liab_ac, const char* rate, const char* fee) {
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value(code)}, {"cd_desc", Value(code + " payments")},
                                 {"cd_ncode1", Value(bank_ac)}, {"cd_ncode2", Value(charge_ac)},
                                 {"cd_ncode3", Value(liab_ac)}, {"cd_rate", Value(n(rate))}, {"cd_amount", Value(n(fee))}});
    }
    // A posted invoice of the customer through the engine; its code.
    std::string invoice(const std::string& acode, const char* value) {
        // Reuses the cursor when the table is already open, because a test may call this more than
        // once, as the early settlement test does in its loop.
        db::Cursor& th = ds->is_open("sl_th") ? ds->get("sl_th") : ds->open("sl_th");
        // Taken from the same counter that numbers sales transactions, so the invoice cannot share
        // a code with a payment saved later in the test.
        const std::string code = frame::get_new_code(book(), frame::counter::sl_transaction, TH::by_code, "th_tcode");
        (ds->is_open("sl_td") ? ds->get("sl_td") : ds->open("sl_td")).append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}, {"td_value", Value(n(value))},
                                  {"td_cvalue", Value(n(value))}});
        // The outstanding amount starts equal to the value, so the whole invoice is open to
        // payment. The reference is INV plus the trimmed code, and the allocation questions quote
        // it.
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(1))},
                   {"th_hist", Value("C")}, {"th_ref", Value("INV" + text::trim(code))}, {"th_tdate", Value(d(2025, 3, 5))},
                   {"th_value", Value(n(value))}, {"th_cvalue", Value(n(value))}, {"th_ostdg", Value(n(value))},
                   {"th_curr", Value("GBP")}, {"th_source", Value(Decimal(1))}});
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(sl_post_invoice(book(), code, "N"));
        return code;
    }
    // The amount is entered as a positive number; saving turns it into a negative header value.
    // The date, 10 March, lies before the working date of 14 March, so the two can be told apart
    // in later checks.
    MoneyEntry payment(const char* amount, const char* ref) {
        MoneyEntry e;
        e.type = kind::payment, e.acode = terms, e.date = d(2025, 3, 10), e.ptype = "CHQ", e.curr = "GBP";
        e.ref = ref, e.amount = n(amount);
        return e;
    }

    // Filled by SetUp with the codes of the added accounts and customers; tests use these rather
    // than the names, except where a user would type one.
    std::string charge, liability, terms, other, internal;
};

TEST_F(MoneyWindowTest, NewPaymentKeyedAndPosted) {
    // Mode N with an empty customer: the window has to open without an account and keep OK off
    // until both a customer and an amount are there.
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value("")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Payment Received");
    EXPECT_EQ(w->customer_name().caption(), "PLEASE SELECT A CUSTOMER ACCOUNT");
    EXPECT_FALSE(w->ok_button().enabled());
    EXPECT_FALSE(w->edit_button().enabled());
    EXPECT_EQ(text_of(w->payment_type().value()), "CHQ");
    EXPECT_EQ(w->reference_caption().caption(), "CHQ Ref.");
    // The day name of the proposed date: 14 March 2025 is a Friday.
    EXPECT_EQ(w->day_label().caption(), "Friday");

    // Typing alone leaves the cursor in the field. The code is checked when Tab leaves it, which
    // is why the name, the currency and the focus are examined only after the key.
    app->type_as_user(w->customer_code(), Value("TERMS"));
    app->press_key(*w, forms::key::tab);  // the code checked, the date next
    EXPECT_EQ(w->customer_name().caption(), "TERMS Ltd");
    EXPECT_EQ(w->focus(), &w->date());
    EXPECT_EQ(text_of(w->currency().value()), "GBP");
    EXPECT_FALSE(w->ok_button().enabled());  // no amount yet
    app->set_value_as_user(w->reference(), Value("100234"));
    app->set_value_as_user(w->amount(), Value(n("150")));
    EXPECT_TRUE(w->ok_button().enabled());
    EXPECT_EQ(w->tag(), "TERMS Ltd  -> 14/03/2025");
    // With no invoice picked the window asks the general allocation question once the payment is
    // saved. It is registered before the click because the click raises it.
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& th = header(last_code());
    EXPECT_EQ(th.integer(TH::th_type), kind::payment);
    // Payments are held as negative values: 150 keyed gives -150 on the header, and the customer's
    // balance moves by the same amount.
    EXPECT_EQ(th.number(TH::th_value), n("-150"));
    EXPECT_EQ(th.trimmed(TH::th_desc), "100234");
    EXPECT_EQ(balance(terms), n("-150"));
}

// A copied payment takes its fields from the hand-back cells.
TEST_F(MoneyWindowTest, CopiedPaymentTakesTheHandBackCells) {
    auto& cell = app->app_parm_data;
    // The cells are addressed from 1. Row 1 carries the payment's fields from column 2 on, and the
    // notes are in the first cell of row 2, so the array must be dimensioned before it is filled.
    cell.dimension(2, 7);
    cell(1, 2) = Value("CARD"), cell(1, 3) = Value("Copied ref"), cell(1, 4) = Value(n("59")),
    cell(1, 5) = Value("EUR"), cell(1, 6) = Value(n("50")), cell(1, 7) = Value(n("0")), cell(2, 1) = Value("From a copy");
    // Mode C makes the window read the cells, so they have to be filled before it opens.
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("C"), Value(terms)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of(w->payment_type().value()), "CARD");
    EXPECT_EQ(text_of(w->reference().value()), "Copied ref");
    EXPECT_EQ(text_of(w->currency().value()), "EUR");
    EXPECT_EQ(money_of(w->amount().value()), n("59"));
    EXPECT_EQ(money_of(w->base_amount().value()), n("50"));
    EXPECT_EQ(text_of(w->notes().value()), "From a copy");
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    db::Cursor& th = header(last_code());
    // Two amounts are kept: th_value in the base currency and th_cvalue in the payment's own. The
    // copied 59 EUR and its 50 base amount arrive as -59 and -50, both with the payment sign.
    EXPECT_EQ(th.number(TH::th_value), n("-50"));
    EXPECT_EQ(th.number(TH::th_cvalue), n("-59"));
    EXPECT_EQ(th.text(TH::th_notes), "From a copy");
}

// Alt keys press enabled buttons only; Alt+P is the payment window's print button.
TEST_F(MoneyWindowTest, AltKeysAndViewOnlyRights) {
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value("")});
    ASSERT_NE(w, nullptr);
    app->press_key(*w, 'o', forms::mod::alt);  // OK is disabled: nothing
    EXPECT_TRUE(app->is_open(w));
    app->press_key(*w, 'c', forms::mod::alt);
    EXPECT_FALSE(app->is_open(w));

    // Index 2 is the third position of the profile, the sales ledger right. The context is changed
    // before the second window opens, as the VIEW ONLY caption is expected from the start.
    change([](frame::CompanyContext& c) { c.user_profile[2] = '2'; });
    auto* v = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms)});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->caption(), "Sales Ledger  -  Payment Received  (VIEW ONLY)");
    app->set_value_as_user(v->amount(), Value(n("10")));
    app->click(v->ok_button());  // closes, saving nothing
    EXPECT_FALSE(app->is_open(v));
    EXPECT_EQ(balance(terms), Decimal(0));
}

// Opened from an invoice: its outstanding amount is proposed and the payment allocated
// to it when the user agrees; both are then settled.
TEST_F(MoneyWindowTest, PaymentForAnInvoiceIsAllocatedToIt) {
    const std::string inv = invoice(terms, "240.00");
    // The invoice code is the fourth argument, after the mode, the customer and an empty third
    // one. It is what fills the amount and the reference.
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms), Value(""), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->picked(), inv);
    EXPECT_EQ(money_of(w->amount().value()), n("240"));
    EXPECT_EQ(text_of(w->reference().value()), "Inv INV" + text::trim(inv));
    // No amount was typed: the proposed 240 is enough to enable OK.
    EXPECT_TRUE(w->ok_button().enabled());
    ui.expect_message("Allocate this payment to Invoice Ref. INV" + text::trim(inv) + "?  ", Answer::Yes);
    app->click(w->ok_button());  // nothing outstanding: no second question
    EXPECT_FALSE(app->is_open(w));
    // Full allocation turns both headers to H, and the balance returns to 240 - 240 = 0.
    EXPECT_EQ(header(inv).trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(last_code()).trimmed(TH::th_hist), "H");
    EXPECT_EQ(balance(terms), Decimal(0));
}

// An invoice with early settlement terms, nothing paid yet: the discounted amount is
// proposed with its note; Yes to both questions settles the invoice with the discount.
// After the last discount date the second question says the invoice is late.
TEST_F(MoneyWindowTest, EarlySettlementAssumedAndPosted) {
    change([](frame::CompanyContext& c) { c.app_esd_sl_tax = 2; });
    // Gives the discount an account to be posted to; here the sales account serves.
    set_slot(data::ac_st::sl_esd_account.number, 0, sales);
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late" : "in time");
        const std::string inv = invoice(terms, "120.00");
        // The discount is 2.5% of 120.00 = 3.00, leaving 117.00 to propose. A last date of 13
        // March is one day before the working date and therefore late, while 20 March is still in
        // time.
        header(inv).replace({{TH::th_eper, Value(n("2.5"))}, {TH::th_eval, Value(n("117.00"))},
                             {TH::th_edate, Value(late ? d(2025, 3, 13) : d(2025, 3, 20))}});
        auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms), Value(""), Value(inv)});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(money_of(w->amount().value()), n("117"));
        EXPECT_TRUE(w->early_settlement_note().visible());
        EXPECT_EQ(w->early_settlement_note().caption(),
                  std::string("Early Settlement Discount of 3.00 has been assumed. if payment was not received by ") +
                      (late ? "13/03/2025" : "20/03/2025") + " you may need to edit the payment received.");
        // The expectations are registered in the order in which the window asks: the invoice
        // first, then the discount, then the general allocation. The first No leaves the payment
        // unallocated, so the last question still comes up.
        ui.expect_message("Allocate this payment to Invoice Ref. INV" + text::trim(inv) + "?  ", Answer::No);
        ui.expect_message(late ? "Ths invoice was subject to Early Settlement Discount, but it has been outstanding for "
                                 "too long. Do you want the Early Settlement Discount to be automatically posted and "
                                 "allocated anyway?  "
                               : "Do you want the Early Settlement Discount to be automatically posted?  ",
                          Answer::Yes);
        // Declined allocation: the payment stays open, the discount is still posted.
        ui.expect_message("Allocate this payment now?  ", Answer::No);
        app->click(w->ok_button());
        // Only the discount was set against the invoice: 120.00 - 3.00 = 117.00 stays outstanding.
        EXPECT_EQ(header(inv).number(TH::th_ostdg), n("117"));
    }
    // Both rounds together: two invoices of 120.00, less two payments of 117.00 and two discounts
    // of 3.00, make 0, although the payments were not allocated.
    EXPECT_EQ(balance(terms), n("0"));
}

// Another customer chosen after the pick-up drops the picked invoice: no question, no
// allocation across customers.
TEST_F(MoneyWindowTest, ChangingTheCustomerDropsThePick) {
    const std::string inv = invoice(terms, "50.00");
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms), Value(""), Value(inv)});
    ASSERT_NE(w, nullptr);
    // The pick belongs to TERMS, so it has to go with the customer. The proposed amount of 50
    // stays, which is why OTHER ends up with -50 without any amount being keyed.
    app->set_value_as_user(w->customer_code(), Value("OTHER"));
    EXPECT_TRUE(w->picked().empty());
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    // The invoice stays at C and its customer still owes the full 50, so the payment touched
    // neither.
    EXPECT_EQ(header(inv).trimmed(TH::th_hist), "C");
    EXPECT_EQ(balance(terms), n("50"));
    EXPECT_EQ(balance(other), n("-50"));
}

// Bad input is refused at the input with its message, OK stays off and nothing is written.
TEST_F(MoneyWindowTest, BadInputIsRefusedAtTheInput) {
    // Each row breaks one input. The key function performs the bad entry, and the label function
    // reads back the caption which that input marks; the two are kept together so that a row is
    // complete in itself.
    struct Case {
        const char* what;
        std::function<void(sl_tran_payment&)> key;
        std::string message;      // empty: none
        std::string label_text;   // the label the input marks
        std::function<std::string(sl_tran_payment&)> label;
    };
    const auto cust = [](sl_tran_payment& w) { return w.customer_name().caption(); };
    const auto curr = [](sl_tran_payment& w) { return w.currency_desc().caption(); };
    const auto day = [](sl_tran_payment& w) { return w.day_label().caption(); };
    // The amount has no label of its own to mark, so these rows compare an empty string with an
    // empty string.
    const auto none = [](sl_tran_payment&) { return std::string(); };
    for (const Case& k : std::vector<Case>{
             {"unknown customer",
              [&](sl_tran_payment& w) {
                  // An unknown code opens the customer finder, and the empty answer chooses
                  // nothing. The internal customer needs no such answer.
                  ui.answer_modal("find_customer_tran", Value(std::string()));
                  app->set_value_as_user(w.customer_code(), Value("NOBODY"));
              },
              "", "You must select a customer", cust},
             {"internal customer",
              [&](sl_tran_payment& w) { app->set_value_as_user(w.customer_code(), Value("INSIDE")); }, "",
              "You must select a customer", cust},
             {"unknown currency", [&](sl_tran_payment& w) { app->set_value_as_user(w.currency(), Value("XYZ")); }, "",
              "XYZ not found?", curr},
             {"rate of 0", [&](sl_tran_payment& w) { app->set_value_as_user(w.currency(), Value("ZERO")); },
              "The exchange rate of ZERO must be greater than zero.  Please correct it in the currency setup, or use a "
              "different currency.  ",
              "ZERO has no exchange rate?", curr},
             {"date outside the periods",
              [&](sl_tran_payment& w) { app->set_value_as_user(w.date(), Value(d(2023, 6, 1))); },
              "Date invalid.  No account periods exist for this date.  ", "Valid date required", day},
             {"amount 0", [&](sl_tran_payment& w) { app->set_value_as_user(w.amount(), Value(Decimal(0))); },
              "Amount must be greater than zero,  ", "", none},
             {"amount wider than its field",
              [&](sl_tran_payment& w) { app->set_value_as_user(w.amount(), Value(n("1000000000000"))); },
              "The amount is too large for its field (999,999,999,999.99 at most).  ", "", none},
         }) {
        SCOPED_TRACE(k.what);
        auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value("")});
        ASSERT_NE(w, nullptr);
        // The other inputs are filled with good values, a valid customer here and an amount of 20
        // below. The refused input is then the only reason left for OK to be off.
        if (std::string(k.what).find("customer") == std::string::npos)
            app->set_value_as_user(w->customer_code(), Value("TERMS"));
        if (std::string(k.what).find("amount") == std::string::npos)
            app->set_value_as_user(w->amount(), Value(n("20")));
        // Messages are not cleared between the rows, so new ones are recognised by comparing with
        // the number shown before the bad entry.
        const size_t shown = ui.messages().size();
        k.key(*w);
        if (k.message.empty()) {
            EXPECT_EQ(ui.messages().size(), shown);
        } else {
            // Has to stop the test on failure, because last_message() is dereferenced next and
            // would otherwise be read without a new message.
            ASSERT_GT(ui.messages().size(), shown);
            EXPECT_EQ(ui.last_message()->message.text, k.message);
        }
        EXPECT_EQ(k.label(*w), k.label_text);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    // Checked after all rows: no ledger transaction was written, and the customer that most rows
    // used still has a balance of 0.
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_EQ(balance(terms), Decimal(0));
}

// The commission note states only a commission the payment will post.
TEST_F(MoneyWindowTest, CommissionNote) {
    struct Case {
        const char* ptype;
        const char* curr;
        const char* amount;
        std::string note;  // empty: hidden
    };
    // The amounts follow the types in SetUp. CARD on 100 gives 2.50 + 0.20 = 2.70, and RATE gives
    // 2.50. RATE on 118 EUR is worked out in base currency: 118 / 1.18 = 100, so again 2.50, now
    // marked GBP. NET shows its fee in GBP but not in EUR, LIAB has no charge account and CHQ no
    // commission, so those notes are hidden.
    for (const Case& k : std::vector<Case>{{"CARD", "GBP", "100", "(total commission and fee of 2.70 applies)"},
                                           {"RATE", "GBP", "100", "(commission of 2.500% so charge of 2.50 applies)"},
                                           {"RATE", "EUR", "118", "(commission of 2.50% so charge of 2.50 (GBP) applies)"},
                                           {"NET", "GBP", "50", "(transaction fee of 0.35 applies)"},
                                           {"NET", "EUR", "59", ""},
                                           {"LIAB", "GBP", "100", ""},
                                           {"CHQ", "GBP", "100", ""}}) {
        SCOPED_TRACE(std::string(k.ptype) + " " + k.curr);
        auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms)});
        ASSERT_NE(w, nullptr);
        app->set_value_as_user(w->payment_type(), Value(k.ptype));
        app->set_value_as_user(w->currency(), Value(k.curr));
        app->set_value_as_user(w->amount(), Value(n(k.amount)));
        // Visibility is tested in every row, and the caption only where a note is expected, since
        // a hidden note's text does not matter.
        EXPECT_EQ(w->commission_note().visible(), !k.note.empty());
        if (!k.note.empty()) {
            EXPECT_EQ(w->commission_note().caption(), k.note);
        }
        if (std::string(k.curr) == "EUR") {
            // The base amount is the keyed amount divided by the rate of 1.18 and rounded to two
            // decimals: 118 becomes 100.00 and 59 becomes 50.00.
            EXPECT_EQ(money_of(w->base_amount().value()), (n(k.amount) / n("1.18")).round(2));
        }
        app->click(w->cancel_button());
    }
}

// A payment type whose bank account keeps euros sets the currency and locks it.
TEST_F(MoneyWindowTest, ForeignBankAccountForcesItsCurrency) {
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value(terms)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->payment_type(), Value("EURO"));
    // The currency comes from the bank account behind the payment type. Both the field and its
    // finder have to be closed to the user, or the payment could be entered in a currency the
    // account does not keep.
    EXPECT_EQ(text_of(w->currency().value()), "EUR");
    EXPECT_TRUE(w->currency().read_only());
    EXPECT_FALSE(w->find_currency().enabled());
    EXPECT_TRUE(w->base_amount().visible());
    app->set_value_as_user(w->amount(), Value(n("118")));
    // Converted at 1.18: 118 EUR is 100 in base currency, and the saved header below holds both
    // amounts with a minus sign.
    EXPECT_EQ(money_of(w->base_amount().value()), n("100"));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    db::Cursor& th = header(last_code());
    EXPECT_EQ(th.number(TH::th_value), n("-100"));
    EXPECT_EQ(th.number(TH::th_cvalue), n("-118"));
}

// A shown payment: read-only but its notes; Edit replaces it by a new one; Delete
// reverses it. A second window on it closes with the lock message.
TEST_F(MoneyWindowTest, ShowEditAndDelete) {
    const MoneyEntry e = payment("80", "CHQ1");
    // Saved directly through the engine, so the window starts from an existing transaction and no
    // question has to be answered yet.
    const auto posted = sl_money_save(book(), e);
    ASSERT_TRUE(posted);
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(posted->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->amount().read_only());
    EXPECT_FALSE(w->notes().read_only());
    EXPECT_TRUE(w->edit_button().enabled());
    EXPECT_TRUE(w->delete_button().enabled());
    EXPECT_EQ(w->posting_ref().caption(), "S" + text::trim(posted->tcode));
    EXPECT_EQ(money_of(w->amount().value()), n("80"));

    // Tried while the first window still holds the record. The plain app->open is used because
    // null is the expected result.
    EXPECT_EQ(app->open("sl_tran_payment", {Value(""), Value(posted->tcode)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Payment record locked by another user or form.");

    app->click(w->edit_button());
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Payment Received  -  Editing");
    EXPECT_EQ(w->tag(), "TERMS Ltd  -> 10/03/2025  Editing");
    app->set_value_as_user(w->amount(), Value(n("95")));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    // An edit does not change the posted transaction. The old one is marked D and a new one with
    // its own code takes its place, so later steps work with last_code().
    EXPECT_EQ(header(posted->tcode).trimmed(TH::th_hist), "D");
    const std::string edited = last_code();
    EXPECT_EQ(header(edited).number(TH::th_value), n("-95"));
    // The old 80 is reversed and the new 95 added: -80 + 80 - 95 = -95.
    EXPECT_EQ(balance(terms), n("-95"));

    auto* shown = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(edited)});
    ASSERT_NE(shown, nullptr);
    // Searched as a part of the caption because the text goes on with a date that the test does
    // not fix.
    EXPECT_NE(shown->caption().find("  -  EDITED by TEST on "), std::string::npos) << shown->caption();
    ui.expect_message("Are you sure you want to delete this payment?  ", Answer::Yes);
    app->click(shown->delete_button());
    EXPECT_FALSE(app->is_open(shown));
    EXPECT_EQ(header(edited).trimmed(TH::th_hist), "D");
    // Deleting reverses the remaining 95, so nothing is left on the account.
    EXPECT_EQ(balance(terms), Decimal(0));

    // A deleted payment can still be opened for viewing, but now even its notes are closed, unlike
    // those of a live payment.
    auto* deleted = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(edited)});
    ASSERT_NE(deleted, nullptr);
    EXPECT_NE(deleted->caption().find("  -  DELETED by TEST on "), std::string::npos);
    EXPECT_FALSE(deleted->ok_button().enabled());
    EXPECT_FALSE(deleted->edit_button().enabled());
    EXPECT_TRUE(deleted->notes().read_only());
}

// Notes of a shown payment are its only change on OK; change given is shown under its
// own captions and cannot be edited.
TEST_F(MoneyWindowTest, NotesOnlyAndChangeGiven) {
    const MoneyEntry e = payment("30", "");
    const auto posted = sl_money_save(book(), e);
    ASSERT_TRUE(posted);
    // Counted after the payment is saved, so any reposting when only the notes change would show
    // up as extra ledger rows.
    const int64_t legs = count("nl_th");
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(posted->tcode)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->notes(), Value("Paid at the counter"));
    // The question comes although only the notes changed, because the 30 is still unallocated.
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_EQ(header(posted->tcode).text(TH::th_notes), "Paid at the counter");
    EXPECT_EQ(count("nl_th"), legs);

    // A till's change given: a positive payment, and its legs.
    const std::string change_code = frame::get_new_code(book(), frame::counter::sl_transaction, TH::by_code, "th_tcode");
    const std::string group = journal(d(2025, 3, 10), debtors, bank, "5.00", "Change");
    // Written straight into the table, as the window only has to show it. The positive 5 under the
    // payment type is what sets change given apart, since a received payment is stored as a
    // negative value.
    ds->get("sl_th").append({{"th_tcode", Value(change_code)}, {"th_acode", Value(terms)}, {"th_type", Value(Decimal(4))},
                             {"th_hist", Value("C")}, {"th_tdate", Value(d(2025, 3, 10))}, {"th_value", Value(n("5"))},
                             {"th_cvalue", Value(n("5"))}, {"th_ostdg", Value(n("5"))}, {"th_curr", Value("GBP")},
                             {"th_ptype", Value("CHQ")}, {"th_nlpost", Value(group)}});
    ds->get("sl_ac").set_order(AC::by_code);
    ds->get("sl_ac").seek_exact(terms);
    // The header above bypassed the engine, so the balance has to be brought into line by hand:
    // -30 from the payment plus 5 of change is -25. The order must be set before seek_exact, which
    // searches by code.
    ds->get("sl_ac").replace(AC::ac_balance, Value(n("-25")));
    auto* c = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(change_code)});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->caption(), "Change Given");
    EXPECT_EQ(c->date_caption().caption(), "Date Given");
    EXPECT_EQ(c->amount_caption().caption(), "Amount Given");
    EXPECT_EQ(money_of(c->amount().value()), n("5"));
    EXPECT_FALSE(c->edit_button().enabled());
    app->click(c->cancel_button());
}

// Print Receipt on a shown payment outputs it and stamps its first output once; the
// window stays open. Edit and Delete follow the rights and the period.
TEST_F(MoneyWindowTest, PrintReceiptAndTheRightsToEditAndDelete) {
    // Tables needed for printing and not created by the fixture's set-up. The device list is
    // filled next, and the search for the clipboard depends on it.
    for (const char* t : {"sys_co", "ac_wp", "ac_dl", "em_ed", "sl_da"}) create(t);
    frame::app_get_report_types(*app);
    int clipboard = 0;
    // Devices are numbered from 1, so 0 can stand for not found and is ruled out by the assertion
    // below.
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) clipboard = i;
    ASSERT_GT(clipboard, 0);
    const auto posted = sl_money_save(book(), payment("64", "CHQ9"));
    ASSERT_TRUE(posted);
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(posted->tcode)});
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->output(), nullptr);
    // Chosen directly on the window's output, so the receipt ends up in a string the test can
    // search.
    w->output()->report_type_current = clipboard;
    app->click(*w->print_button());
    EXPECT_TRUE(app->is_open(w));
    EXPECT_NE(ui.clipboard.find("Receipt for Payment"), std::string::npos) << ui.clipboard;
    // The stamp is the working date, 14 March, and not the payment's own date of 10 March.
    EXPECT_EQ(header(posted->tcode).date(TH::th_idate), d(2025, 3, 14));
    app->click(w->cancel_button());

    struct Case {
        char sales_right;  // position 3
        char may_edit;     // position 20
        bool march_open;
        bool edit, del;
    };
    // Each row after the first changes one thing. Right '1' loses Delete only, N in position 20
    // loses Edit only, and a closed March or the view-only right '2' loses both.
    for (const Case& k : {Case{'0', 'Y', true, true, true}, Case{'1', 'Y', true, true, false},
                          Case{'0', 'N', true, false, true}, Case{'0', 'Y', false, false, false},
                          Case{'2', 'Y', true, false, false}}) {
        SCOPED_TRACE(std::string(1, k.sales_right) + k.may_edit + (k.march_open ? " open" : " closed"));
        // The positions count from 1 but the string from 0, so positions 3 and 20 are indexes 2
        // and 19. The period covers the payment's date of 10 March, so its open flag decides for
        // this payment.
        change([&](frame::CompanyContext& c) {
            c.user_profile[2] = k.sales_right;
            c.user_profile[19] = k.may_edit;
            c.app_prds = {frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", k.march_open), "99990101"};
        });
        auto* v = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(posted->tcode)});
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->edit_button().enabled(), k.edit);
        EXPECT_EQ(v->delete_button().enabled(), k.del);
        app->click(v->cancel_button());
    }
}

// A right click on Print Receipt offers the receipt layouts of the output's class: the
// HTML receipt follows the template chosen, and Cancel outputs nothing.
TEST_F(MoneyWindowTest, PrintReceiptWithALayoutChosenByRightClick) {
    for (const char* t : {"sys_co", "ac_wp", "ac_dl", "em_ed", "sl_da"}) create(t);
    frame::register_layout_select_windows(registry);
    frame::app_get_report_types(*app);
    const std::string layouts = root + "/layouts/";
    std::filesystem::create_directories(layouts);
    change([&](frame::CompanyContext& c) { c.app_layout_path = layouts; });
    db::Cursor& dl = ds->open("ac_dl");
    for (const auto& [code, desc] : {std::pair{"00031", "Plain receipt"}, std::pair{"00032", "Thank-you receipt"}}) {
        dl.append({{"dl_code", Value(code)}, {"dl_type1", Value("SL")}, {"dl_type2", Value("R")}, {"dl_type3", Value("H")},
                   {"dl_desc", Value(desc)}});
        // The file name is built from the row's code, as in slr00031.html. The temporary stream
        // closes at the end of the statement, so the template is complete on disk before anything
        // reads it.
        std::ofstream(layouts + "slr" + code + ".html") << "<p>" << desc << " for &CustomerName&</p>";
    }
    int html_file = 0;
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::file_html) html_file = i;
    ASSERT_GT(html_file, 0);
    const auto posted = sl_money_save(book(), payment("64", "CHQ9"));
    ASSERT_TRUE(posted);
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value(""), Value(posted->tcode)});
    ASSERT_NE(w, nullptr);
    // The layouts offered belong to the class of the current output, so the HTML file device has
    // to be selected before the right click.
    w->output()->report_type_current = html_file;
    // The two HTML receipt layouts offered; one chosen, or Cancel.
    auto choose = [&](const std::string& desc) { acc::testing::answer_layout_choice(ui, *app, desc, 2); };
    // An empty description stands for Cancel. The answer is registered before each right click
    // because the choice window opens inside it.
    choose("");
    app->right_click(*w->print_button());  // no file is asked for
    // Shows that the layout window did come up and used its answer; without this check, a click
    // that did nothing would pass as well.
    EXPECT_TRUE(ui.all_used());
    const std::string file = root + "/receipt.html";
    // Given only now: the cancelled run must not ask for a file, while this one needs a name to
    // write to.
    ui.answer_file(file);
    choose("Thank-you receipt");
    app->right_click(*w->print_button());
    std::ifstream in(file);
    std::stringstream html;
    html << in.rdbuf();
    // The template's own text proves which layout was used, and the name in place of
    // &CustomerName& proves that the fields were filled in.
    EXPECT_NE(html.str().find("<p>Thank-you receipt for TERMS Ltd</p>"), std::string::npos) << html.str();
    app->click(w->cancel_button());
}

// Calc works out the tax in the amount paid in advance by the customer's tax code; the
// calculator's level 1 tax (characters 15 to 26 of what it hands back) fills the box.
TEST_F(MoneyWindowTest, CalcFillsTheAdvancePaymentTaxFromTheTaxCalculator) {
    frame::register_tax_calculator_windows(registry);
    // With this setting the window shows the advance payment tax box, which the test asserts
    // before it uses the calculator.
    set_slot(data::ac_st::advance_payments_reporting.number, 1);
    change([](frame::CompanyContext& c) {
        c.app_tax_level = {"VAT", "", "", ""};
        // Rate 1 is the one that the customer's code " 1", set below, refers to. Without that
        // match the calculator would not arrive at 20%.
        c.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        c.app_tax_tables.app_tax_rate[1].desc = "Standard";
    });
    {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(AC::by_code);
        ASSERT_TRUE(ac.seek_exact(terms));
        ac.replace(AC::ac_taxxmpt, Value(" 1"));
    }
    auto* w = open<sl_tran_payment>("sl_tran_payment", {Value("N"), Value("")});
    ASSERT_NE(w, nullptr);
    app->type_as_user(w->customer_code(), Value("TERMS"));
    app->press_key(*w, forms::key::tab);
    app->set_value_as_user(w->amount(), Value(n("150")));
    ASSERT_TRUE((*w)["txt_tax"].visible());
    auto calc = [&](const char* button) {
        // Registered before the click on Calc, which runs the calculator. The button is a
        // parameter so that the same checks serve both Cancel and OK.
        ui.on_modal("app_tax_calculator", [&, button](forms::Form& f) {
            EXPECT_EQ(text_of(f["txt_code"].value()), " 1");
            EXPECT_EQ(f["txt_gross"].value().number(), n("150"));
            // The 150 already includes the tax, so the tax is 150 x 20 / 120 = 25.00 and not 20%
            // of 150.
            EXPECT_EQ(text::trim(f.get<forms::Label>("lbl_level1_tax").caption()), "25.00");
            app->click(f[button]);
        });
        app->click((*w)["cmd_tax_calc"]);
    };
    // Cancel is tried first, while the box is still 0, so a value carried over by mistake would be
    // visible.
    calc("cmd_cancel");
    EXPECT_EQ((*w)["txt_tax"].value().number(), Decimal(0)) << "Cancel leaves the tax";
    calc("cmd_ok");
    EXPECT_EQ((*w)["txt_tax"].value().number(), n("25.00"));
    app->click(w->cancel_button());
}

// A bounced payment picked up from the payment that bounced: its amount offered, both
// settled by one allocation.
TEST_F(MoneyWindowTest, BouncedPaymentOfAPickedPayment) {
    const MoneyEntry e = payment("250", "CHQ77");
    const auto pay = sl_money_save(book(), e);
    ASSERT_TRUE(pay);
    // Here the picked payment is the third argument, whereas the payment window takes its invoice
    // as the fourth.
    auto* w = open<sl_tran_bounced>("sl_tran_bounced", {Value("N"), Value(terms), Value(pay->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Payment Bounced");
    // This window has no print button, so the accessor gives null and callers have to test it
    // before use.
    EXPECT_EQ(w->print_button(), nullptr);
    EXPECT_EQ(money_of(w->amount().value()), n("250"));
    EXPECT_EQ(w->reference_caption().caption(), "Chq No. or Ref.");
    // The reference in the question is CHQ and not the CHQ77 that was entered as the payment's
    // reference.
    ui.expect_message("Allocate this bounced payment to Payment Ref. CHQ?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string bounced = last_code();
    // A bounced payment has the opposite sign to the payment: +250 against -250. The allocation
    // settles both, and the balance returns to 0.
    EXPECT_EQ(header(bounced).number(TH::th_value), n("250"));
    EXPECT_EQ(header(bounced).trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(pay->tcode).trimmed(TH::th_hist), "H");
    EXPECT_EQ(balance(terms), Decimal(0));
}

// A refund of a credit note: its outstanding part proposed, the fixed note shown, the
// refund allocated against it.
TEST_F(MoneyWindowTest, RefundOfAPickedCredit) {
    const MoneyEntry e = payment("120", "");
    const auto pay = sl_money_save(book(), e);  // the customer in credit by 120
    ASSERT_TRUE(pay);
    // The credit to be refunded comes from the payment above, and its code is passed as the third
    // argument. The 120 still unallocated on it becomes the proposed amount.
    auto* w = open<sl_tran_refund>("sl_tran_refund", {Value("N"), Value(terms), Value(pay->tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Refund Given");
    EXPECT_TRUE(w->fixed_note().visible());
    // Has to stop the test when the pointer is null, since the next check dereferences it.
    ASSERT_NE(w->print_button(), nullptr);
    EXPECT_EQ(w->print_button()->caption(), " Print  Advice");
    EXPECT_EQ(money_of(w->amount().value()), n("120"));
    // A negative refund is refused and switches OK off; entering 120 again is what allows the
    // click further down.
    app->set_value_as_user(w->amount(), Value(n("-5")));
    EXPECT_EQ(ui.last_message()->message.text, "Amount of refund must be greater than zero,  ");
    EXPECT_FALSE(w->ok_button().enabled());
    app->set_value_as_user(w->amount(), Value(n("120")));
    ui.expect_message("Allocate this refund to Payment Ref. CHQ?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_EQ(header(pay->tcode).trimmed(TH::th_hist), "H");
    // A refund is stored with a positive value, so +120 cancels the payment's -120 and both can be
    // settled.
    EXPECT_EQ(header(last_code()).number(TH::th_value), n("120"));
    EXPECT_EQ(balance(terms), Decimal(0));
}

// The quick payment of a document: the outstanding amount paid and allocated, the amount
// handed back.
TEST_F(MoneyWindowTest, QuickPaymentOfADocument) {
    const std::string inv = invoice(terms, "36.50");
    // The window is modal, so its handler has to be registered before app->call below, which
    // returns only after the handler has clicked OK.
    ui.on_modal("sl_customer_payment", [&](forms::Form& f) {
        // A cast to a reference throws if another form was opened under this name, so the checks
        // cannot run against the wrong window.
        auto& w = dynamic_cast<sl_customer_payment&>(f);
        EXPECT_EQ(money_of(w.amount().value()), n("36.5"));
        EXPECT_EQ(w.customer_name().caption(), "TERMS Ltd");
        app->click(w.ok_button());
    });
    const Value paid = app->call("sl_customer_payment", {Value(inv)});
    // The amount comes back positive for the caller, and the invoice is already settled when the
    // call returns, without an allocation question.
    EXPECT_EQ(money_of(paid), n("36.5"));
    EXPECT_EQ(header(inv).trimmed(TH::th_hist), "H");
    EXPECT_EQ(balance(terms), Decimal(0));
}

}  // namespace
}  // namespace acc::sales
