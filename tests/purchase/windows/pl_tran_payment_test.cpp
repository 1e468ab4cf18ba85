// The supplier payment window driven as a user would: a supplier typed, amounts and codes
// keyed, questions answered, and what the window and the tables show afterwards; a shown
// payment edited and deleted; bad input refused at the input with nothing written.
#include <gtest/gtest.h>

#include <functional>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "platform/forms/keys.h"
#include "purchase/pl_payment.h"
#include "purchase/windows/pl_tran_payment.h"
#include "support/pl_tran_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
namespace pl_th = data::pl_th;
// Takes the figure as text, so an amount such as 1.25 reaches Decimal without passing through
// binary floating point and can be compared for equality.
Decimal n(const char* t) { return Decimal::parse(t); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// Payments that a test needs beforehand are posted through pl_money_save, not through the window,
// so a fault in the window under test can't spoil its starting data.
class PlPaymentWindowTest : public testing::PlTranWindowTest {
protected:
    // The date, 12 March 2025, is two days before the 14/03/2025 a new window offers, so a shown
    // payment can be told from a new one by its date. allocate_to is left alone: the payment stays
    // unallocated unless the test sets it.
    PlMoneyEntry entry(const char* amount) {
        return {.acode = paper, .date = d(2025, 3, 12), .ptype = "CHQ", .curr = "GBP", .ref = "100234",
                .amount = n(amount)};
    }
    // Returns the code of the posted payment. A refused save is recorded as a failure with its
    // reason and gives an empty code; EXPECT is used because ASSERT can't leave a function that
    // returns a value.
    std::string paid(const char* amount) {
        const auto r = pl_money_save(book(), entry(amount));
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    // Writes fields straight into the row, past the posting code, so balances and ledger legs
    // don't follow the change. The order has to be set before the seek, which looks the code up by
    // it. A failed ASSERT here leaves this helper, not the test that called it.
    void set(const std::string& code, std::initializer_list<std::pair<const char*, Value>> fields) {
        db::Cursor& th = table("pl_th");
        th.set_order(pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(code));
        for (const auto& [f, v] : fields) th.replace(f, v);
    }
    // The empty payment type the supplier window passes with a picked item stands: the
    // user types one.
    void pay_by_cheque(pl_tran_payment& w) {
        // Checked before typing, so a default creeping back in would show up here instead of being
        // covered by the CHQ typed next.
        EXPECT_EQ(text_of(w.payment_type().value()), "");
        app->set_value_as_user(w.payment_type(), Value("CHQ"));
    }
    // The parameters go by position: "N" for a new payment, the supplier, the payment type, the
    // picked transaction. To show an existing payment the tests pass an empty first value and the
    // payment's code second.
    pl_tran_payment* open_new(std::vector<Value> params = {Value("N"), Value("")}) {
        return open<pl_tran_payment>("pl_tran_payment", std::move(params));
    }
};

TEST_F(PlPaymentWindowTest, NewPaymentKeyedAndPosted) {
    auto* w = open_new();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Payment Made");
    EXPECT_EQ(w->supplier_name().caption(), "PLEASE SELECT A SUPPLIER ACCOUNT");
    EXPECT_EQ(w->date_caption().caption(), "Date of Payment");
    EXPECT_EQ(w->posting_ref().caption(), "n/a");
    EXPECT_EQ(text_of(w->payment_type().value()), "CHQ");  // slot 61
    EXPECT_EQ(w->reference_caption().caption(), "CHQ Ref.");
    // Neither a supplier nor an amount has been given yet; the payment type alone, filled in by
    // default, doesn't turn OK on.
    EXPECT_FALSE(w->ok_button().enabled());
    EXPECT_FALSE(w->edit_button().enabled());
    EXPECT_FALSE(w->event_log_button().visible());
    EXPECT_EQ(w->print_button(), nullptr);

    // Typed and left with Tab instead of set in one go, because the check below is about where the
    // focus lands once the supplier has been found.
    app->type_as_user(w->supplier_code(), Value("PAPER"));
    app->press_key(*w, forms::key::tab);
    EXPECT_EQ(w->supplier_name().caption(), "Fenwick Paper Mills");
    EXPECT_EQ(w->focus(), &w->date());
    EXPECT_EQ(text_of(w->currency().value()), "GBP");
    EXPECT_FALSE(w->ok_button().enabled());  // no amount yet
    app->set_value_as_user(w->reference(), Value("100234"));
    app->set_value_as_user(w->amount(), Value(n("150")));
    EXPECT_TRUE(w->ok_button().enabled());
    // The date wasn't keyed: the window supplied 14/03/2025 itself.
    EXPECT_EQ(w->tag(), "Fenwick Paper Mills  -> 14/03/2025");
    // The answer has to be queued before the click, since the question comes up while the click is
    // still being handled.
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string code = last_code();
    EXPECT_EQ(field(code, "th_type").number(), Decimal(4));
    // Keyed as 150 but stored as -150: a payment lowers what is owed to the supplier, so the
    // balance goes from 0 to -150 with it.
    EXPECT_EQ(field(code, "th_value").number(), n("-150"));
    EXPECT_EQ(text::trim(field(code, "th_desc").text()), "100234");
    EXPECT_EQ(text::trim(field(code, "th_ptype").text()), "CHQ");
    EXPECT_EQ(balance(paper), n("-150"));
}

// A leg the ledger sends to the suspense account (a creditors control account not in the
// chart) posts the payment and tells the user so once it is posted; in the base currency,
// leaving the amount goes on to OK.
TEST_F(PlPaymentWindowTest, ASuspenseLegIsToldAfterThePostAndTheAmountLeadsToOk) {
    // Set before the window opens and posts. The account number has no row in the chart, which
    // sends the creditors leg to suspense.
    set_slot(data::ac_st::pl_creditors_control.number, 0, "  888888");
    app->errors.warnings_shown = true;  // as the program shows them
    auto* w = open_new();
    app->type_as_user(w->supplier_code(), Value("PAPER"));
    app->press_key(*w, forms::key::tab);
    app->set_value_as_user(w->reference(), Value("100234"));
    app->type_as_user(w->amount(), Value(n("150")));
    app->press_key(*w, forms::key::tab);
    EXPECT_EQ(w->focus(), &w->ok_button());
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    // Counted just before the click, so the messages of this posting start at index before,
    // whatever was shown earlier.
    const size_t before = ui.message_texts().size();
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    // The warning is told as the posting ends, before the allocation is offered.
    const std::vector<std::string> all = ui.message_texts();
    // Exactly two new messages: the warning and the question. ASSERT stops the test here if there
    // are fewer, as the lines below index into the list.
    ASSERT_EQ(all.size(), before + 2);
    // The payment debits the creditors control account with 150.00, so that is the side the
    // warning names.
    EXPECT_EQ(all[before], "Nominal Ledger account code supplied for debit posting of 150.00 not found?  "
                           "Posted to suspense a/c instead.");
    EXPECT_EQ(all[before + 1], "Allocate this payment now?  ");
    EXPECT_EQ(balance(paper), n("-150"));
    // The creditors' side of the payment stands on the suspense account.
    set_slot(data::ac_st::pl_creditors_control.number, 0, suspense);
}

// A payment type passed, an empty one too, replaces slot 61's: OK waits for one typed.
TEST_F(PlPaymentWindowTest, APaymentTypePassedEmptyReplacesTheDefault) {
    // An empty third parameter still counts as passed. With two parameters the window would start
    // on CHQ.
    auto* w = open_new({Value("N"), Value(paper), Value("")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of(w->payment_type().value()), "");
    app->set_value_as_user(w->amount(), Value(n("150")));
    // The amount is good, so the missing payment type is what holds OK back; typing CHQ turns it
    // on without the amount being touched again.
    EXPECT_FALSE(w->ok_button().enabled());
    app->set_value_as_user(w->payment_type(), Value("CHQ"));
    EXPECT_TRUE(w->ok_button().enabled());
}

// The supplier's own payment type replaces slot 61's for a new payment, never for an
// edit; an internal supplier may be paid.
TEST_F(PlPaymentWindowTest, SupplierDefaultsAndInternalSuppliers) {
    // The new payment type needs a nominal account of its own, here the bank, because one without
    // an account is refused by the window.
    table("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("BACS")}, {"cd_desc", Value("Transfer")},
                           {"cd_ncode1", Value(bank)}});
    db::Cursor& ac = table("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(haulage));
    // Two separate effects are set up in one write: the supplier's own payment type, and the
    // status that adds "(INTERNAL A/C)" to the name.
    ac.replace({{"ac_pmcode", Value("BACS")}, {"ac_status", Value(Decimal(5))}});
    auto* w = open_new({Value("N"), Value(haulage)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->supplier_name().caption(), "Greystone Logistics (INTERNAL A/C)");
    EXPECT_EQ(text_of(w->payment_type().value()), "BACS");
    EXPECT_EQ(w->payment_type_desc().caption(), "Transfer");
    app->set_value_as_user(w->amount(), Value(n("40")));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    const std::string code = last_code();
    EXPECT_EQ(text::trim(field(code, "th_ptype").text()), "BACS");

    auto* shown = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(code)});
    ASSERT_NE(shown, nullptr);
    app->click(shown->edit_button());
    // Set before the supplier is looked up again, so that there is a value differing from BACS for
    // that lookup to overwrite if it applied the default.
    app->set_value_as_user(shown->payment_type(), Value("CHQ"));
    app->set_value_as_user(shown->supplier_code(), Value("HAULAGE"));  // found again: its BACS not applied
    EXPECT_EQ(text_of(shown->payment_type().value()), "CHQ");
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(shown->ok_button());
    // An edit posts a replacement under a new code, so the result is read from last_code() and not
    // from code.
    EXPECT_EQ(text::trim(field(last_code(), "th_ptype").text()), "CHQ");
    // The balance is -40 and not -80: the first payment is reversed when its replacement is
    // posted.
    EXPECT_EQ(balance(haulage), n("-40"));
}

// A payment type whose bank keeps euros forces that currency and locks it: 1,000.00 at
// 1.25 is 800.00 in the base currency, the figure the balance and legs take.
TEST_F(PlPaymentWindowTest, ForeignBankAccountForcesItsCurrency) {
    db::Cursor& cd = table("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the type letter followed by the code padded with spaces to eight characters; an
    // exact seek needs the padding.
    ASSERT_TRUE(cd.seek_exact("CEUR     "));
    cd.replace("cd_value", Value(n("1.25")));
    auto* w = open_new({Value("N"), Value(paper)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->payment_type(), Value("EURO"));
    EXPECT_EQ(text_of(w->currency().value()), "EUR");
    // The bank account decides the currency, so both ways of changing it, typing and the picker,
    // are shut.
    EXPECT_TRUE(w->currency().read_only());
    EXPECT_FALSE(w->find_currency().enabled());
    EXPECT_TRUE(w->base_amount().visible());
    app->set_value_as_user(w->amount(), Value(n("1000")));
    // The rate is currency units to one of the base currency, so the amount is divided: 1000 /
    // 1.25 = 800.
    EXPECT_EQ(money_of(w->base_amount().value()), n("800"));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    const std::string code = last_code();
    // th_value holds the base amount and th_cvalue the amount in the payment's currency, both with
    // the payment's negative sign.
    EXPECT_EQ(field(code, "th_value").number(), n("-800"));
    EXPECT_EQ(field(code, "th_cvalue").number(), n("-1000"));
    EXPECT_EQ(balance(paper), n("-800"));
}

// Picked up from an invoice: untouched with early settlement terms, its discounted amount
// is offered with the notice naming the discount, and Yes to both questions settles it
// with the discount; late, the second question says so. Allocated in part, its
// outstanding amount is offered with neither the notice nor the discount question.
TEST_F(PlPaymentWindowTest, PickedInvoiceAndItsEarlySettlement) {
    // The discount is posted as a transaction of its own and needs a nominal account; its slot is
    // filled before any window opens.
    const std::string taken = add_account("4010", "Discounts received", nominal::income);
    db::Cursor& st = ds->get("ac_st");
    st.go(data::ac_st::pl_esd_account.number);
    st.replace("st_str", Value(taken));
    change([](frame::CompanyContext& c) { c.app_esd_pl_tax = 2; });
    // The window's date is 14/03/2025. A limit of 14/03 still counts as in time and one of 13/03
    // as late, so the two passes stand on either side of the boundary and the last day is
    // included.
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late" : "in time");
        // Each pass needs its own invoice, since the one before is settled by the end of its pass.
        const std::string inv = invoice(paper, "1200.00");
        set(inv, {{"th_eper", Value(n("2"))}, {"th_eval", Value(n("1176.00"))},
                  {"th_edate", Value(late ? d(2025, 3, 13) : d(2025, 3, 14))}});
        auto* w = open_new({Value("N"), Value(paper), Value(""), Value(inv)});
        ASSERT_NE(w, nullptr);
        pay_by_cheque(*w);
        EXPECT_EQ(w->picked(), inv);
        // 2% of 1200.00 is 24.00, which leaves 1176.00 to pay. The discounted amount is offered
        // even when the limit has passed; the difference shows in the second question.
        EXPECT_EQ(money_of(w->amount().value()), n("1176"));
        EXPECT_EQ(text_of(w->reference().value()), "Inv INV" + text::trim(inv));
        EXPECT_EQ(w->early_settlement_note().caption(),
                  std::string("Early Settlement Discount of 24.00 has been applied. if payment is not to be made by ") +
                      (late ? "13/03/2025" : "14/03/2025") + " you may need to edit the amount recieved.");
        // Both answers are queued in the order the questions come: first the allocation to the
        // invoice, then the discount.
        ui.expect_message("Allocate this payment to Invoice Ref. INV" + text::trim(inv) + "?  ", Answer::Yes);
        ui.expect_message(late ? "Ths invoice was subject to Early Settlement Discount, but it has been outstanding for "
                                 "too long. Do you want the Early Settlement Discount to be automatically posted and "
                                 "allocated anyway?  "
                               : "Do you want the Early Settlement Discount to be automatically posted?  ",
                          Answer::Yes);
        app->click(w->ok_button());  // nothing left to allocate: no further question
        EXPECT_FALSE(app->is_open(w));
        // "H" marks a transaction with nothing outstanding: the payment of 1176 and the discount
        // of 24 together cover the 1200. One still open carries "C".
        EXPECT_EQ(text::trim(field(inv, "th_hist").text()), "H");
    }
    // Each pass adds 1200 and takes off 1176 and 24, so both leave nothing behind.
    EXPECT_EQ(balance(paper), Decimal(0));

    // The limit of 20/03 is still ahead, so it is the earlier part payment, not lateness, that
    // rules the discount out here.
    const std::string part = invoice(paper, "300.00");
    set(part, {{"th_eper", Value(n("2"))}, {"th_eval", Value(n("294.00"))}, {"th_edate", Value(d(2025, 3, 20))}});
    PlMoneyEntry e = entry("100");
    // Naming the invoice in the entry allocates the payment as it is saved, with no window or
    // question involved.
    e.allocate_to = part;
    ASSERT_TRUE(pl_money_save(book(), e));
    auto* w = open_new({Value("N"), Value(paper), Value(""), Value(part)});
    ASSERT_NE(w, nullptr);
    pay_by_cheque(*w);
    // 300 less the 100 already allocated. Neither the discounted 294 nor that figure less 100 is
    // offered.
    EXPECT_EQ(money_of(w->amount().value()), n("200"));
    EXPECT_FALSE(w->early_settlement_note().visible());
    ui.expect_message("Allocate this payment to Invoice Ref. INV" + text::trim(part) + "?  ", Answer::Yes);
    app->click(w->ok_button());  // no discount question
    // Settled in full without any discount: 100 and 200 make up the 300.
    EXPECT_EQ(text::trim(field(part, "th_hist").text()), "H");
}

// The pick-up setting off ignores the transaction passed; another supplier chosen drops
// a pick: neither asks to allocate across to it.
TEST_F(PlPaymentWindowTest, PickIgnoredWhenOffAndDroppedForAnotherSupplier) {
    // One invoice serves both passes, because neither may allocate anything to it.
    const std::string inv = invoice(paper, "50.00");
    for (const bool setting_off : {true, false}) {
        SCOPED_TRACE(setting_off ? "setting off" : "another supplier");
        // The setting has to be in place before the window opens, as the pick is already taken or
        // ignored by the time open returns.
        open_company([&](frame::CompanyContext& c) { c.app_pl_pickup_tran = !setting_off; });
        auto* w = open_new({Value("N"), Value(paper), Value(""), Value(inv)});
        ASSERT_NE(w, nullptr);
        pay_by_cheque(*w);
        if (setting_off) {
            EXPECT_TRUE(w->picked().empty());
            // Without a pick no amount is offered, so it is keyed here. In the other pass the 50
            // offered from the invoice stays in the input after the supplier changes and is what
            // gets posted to the second supplier.
            app->set_value_as_user(w->amount(), Value(n("50")));
        } else {
            EXPECT_EQ(w->picked(), inv);
            app->set_value_as_user(w->supplier_code(), Value("HAULAGE"));
            EXPECT_TRUE(w->picked().empty());
        }
        ui.expect_message("Allocate this payment now?  ", Answer::No);
        app->click(w->ok_button());
        // The invoice is still open after each pass, although in the first one a payment of the
        // same size went to the same supplier.
        EXPECT_EQ(text::trim(field(inv, "th_hist").text()), "C");
    }
    // The invoice of 50 and the first pass's payment of 50 cancel out in the balance even though
    // they aren't allocated to each other; the second payment stands on the other supplier.
    EXPECT_EQ(balance(paper), Decimal(0));
    EXPECT_EQ(balance(haulage), n("-50"));
}

// Bad input is refused at the input with its message, OK stays off and nothing is written.
TEST_F(PlPaymentWindowTest, BadInputIsRefusedAtTheInput) {
    // One bad input: key enters it, message is the text expected on screen, and label reads back
    // the caption beside the input, to be compared with label_text.
    struct Case {
        const char* what;
        std::function<void(pl_tran_payment&)> key;
        std::string message;  // empty: none
        std::string label_text;
        std::function<std::string(pl_tran_payment&)> label;
    };
    // The readers take the window as an argument because each case opens a new one, after this
    // table has been built.
    const auto name = [](pl_tran_payment& w) { return w.supplier_name().caption(); };
    const auto curr = [](pl_tran_payment& w) { return w.currency_desc().caption(); };
    const auto ptype = [](pl_tran_payment& w) { return w.payment_type_desc().caption(); };
    const auto day = [](pl_tran_payment& w) { return w.day_label().caption(); };
    // For inputs with no label to check: it gives an empty text, which equals the empty label_text
    // of those cases.
    const auto none = [](pl_tran_payment&) { return std::string(); };
    // The unknown supplier brings up the find_supplier_tran window, so its answer, an empty code,
    // is queued before the supplier is entered.
    for (const Case& k : std::vector<Case>{
             {"unknown supplier",
              [&](pl_tran_payment& w) {
                  ui.answer_modal("find_supplier_tran", Value(std::string()));
                  app->set_value_as_user(w.supplier_code(), Value("NOBODY"));
              },
              "", "You must select a supplier", name},
             {"unknown currency", [&](pl_tran_payment& w) { app->set_value_as_user(w.currency(), Value("XYZ")); }, "",
              "Not found?", curr},
             {"empty payment type", [&](pl_tran_payment& w) { app->set_value_as_user(w.payment_type(), Value("")); },
              "", "Required", ptype},
             {"unknown payment type", [&](pl_tran_payment& w) { app->set_value_as_user(w.payment_type(), Value("XYZ")); },
              "", "XYZ not found?", ptype},
             {"payment type without its account",
              [&](pl_tran_payment& w) { app->set_value_as_user(w.payment_type(), Value("NOBANK")); },
              "Nominal Ledger account not found for payment type NOBANK?  Please correct, or use a different payment "
              "type.  ",
              "No account", ptype},
             {"date outside the periods",
              [&](pl_tran_payment& w) { app->set_value_as_user(w.date(), Value(d(2023, 6, 1))); },
              "Date invalid.  No account periods exist for this date.  ", "Valid date required", day},
             {"amount below zero", [&](pl_tran_payment& w) { app->set_value_as_user(w.amount(), Value(n("-5"))); },
              "Amount must be greater than zero,  ", "", none},
             {"amount 0", [&](pl_tran_payment& w) { app->set_value_as_user(w.amount(), Value(Decimal(0))); },
              "Amount must be greater than zero,  ", "", none},
         }) {
        SCOPED_TRACE(k.what);
        auto* w = open_new();
        ASSERT_NE(w, nullptr);
        // The wording of what steers the preparation: a case naming "supplier" gets none filled
        // in, and one naming "amount" gets no amount. The rest is filled with good values, so the
        // bad input alone can keep OK off. A renamed or added case must keep to these words.
        if (std::string(k.what).find("supplier") == std::string::npos)
            app->set_value_as_user(w->supplier_code(), Value("PAPER"));
        if (std::string(k.what).find("amount") == std::string::npos)
            app->set_value_as_user(w->amount(), Value(n("20")));
        // Counted after the good values are in, so that a message from the preparation isn't taken
        // for the one expected.
        const size_t shown = ui.messages().size();
        k.key(*w);
        if (k.message.empty()) {
            EXPECT_EQ(ui.messages().size(), shown);
        } else {
            // Without a new message, last_message() would return an older one, perhaps with the
            // same text from the case before; ASSERT ends the test first.
            ASSERT_GT(ui.messages().size(), shown);
            EXPECT_EQ(ui.last_message()->message.text, k.message);
        }
        EXPECT_EQ(k.label(*w), k.label_text);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    // Checked once after the loop, which covers all the cases: neither a ledger leg nor a supplier
    // transaction was written by any of them.
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_EQ(count("pl_th"), 0);
}

// A shown payment: read-only but its notes, its event log offered; Edit replaces it by a
// new one; Delete reverses it. A second window on it closes with the lock message.
TEST_F(PlPaymentWindowTest, ShowEditAndDelete) {
    const std::string code = paid("80");
    auto* w = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(code)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->amount().read_only());
    EXPECT_FALSE(w->notes().read_only());
    EXPECT_TRUE(w->edit_button().enabled());
    EXPECT_TRUE(w->delete_button().enabled());
    EXPECT_TRUE(w->event_log_button().visible());
    EXPECT_EQ(w->posting_ref().caption(), "P" + text::trim(code));
    // Stored as -80 but shown as 80: the window turns the sign round for the user.
    EXPECT_EQ(money_of(w->amount().value()), n("80"));

    // The first window is still open and holds the record, which is what makes this second opening
    // fail; it has to come before that window is closed.
    EXPECT_EQ(app->open("pl_tran_payment", {Value(""), Value(code)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Payment record locked by another user or form.");

    app->click(w->edit_button());
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Payment Made  -  Editing");
    EXPECT_EQ(w->tag(), "Fenwick Paper Mills  -> 12/03/2025  Editing");
    app->set_value_as_user(w->amount(), Value(n("95")));
    app->set_value_as_user(w->notes(), Value("Corrected"));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    // The original row stays in the table, marked "D", and the corrected payment is a new row with
    // its own code.
    EXPECT_EQ(text::trim(field(code, "th_hist").text()), "D");
    const std::string edited = last_code();
    EXPECT_EQ(field(edited, "th_value").number(), n("-95"));
    EXPECT_EQ(field(edited, "th_notes").text(), "Corrected");
    // The original's -80 is taken back and -95 posted, so the balance is -95 and not -175.
    EXPECT_EQ(balance(paper), n("-95"));

    auto* shown = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(edited)});
    ASSERT_NE(shown, nullptr);
    // Compared only up to the date, which follows in the caption; the full caption is printed if
    // the check fails.
    EXPECT_NE(shown->caption().find("  -  EDITED by TEST on "), std::string::npos) << shown->caption();
    ui.expect_message("Are you sure you want to delete this payment?  ", Answer::Yes);
    app->click(shown->delete_button());
    EXPECT_FALSE(app->is_open(shown));
    EXPECT_EQ(text::trim(field(edited, "th_hist").text()), "D");
    EXPECT_EQ(balance(paper), Decimal(0));

    // A deleted payment can still be looked at, but even its notes are locked, which leaves OK
    // with nothing to save.
    auto* deleted = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(edited)});
    ASSERT_NE(deleted, nullptr);
    EXPECT_NE(deleted->caption().find("  -  DELETED by TEST on "), std::string::npos);
    EXPECT_FALSE(deleted->ok_button().enabled());
    EXPECT_FALSE(deleted->edit_button().enabled());
    EXPECT_FALSE(deleted->delete_button().enabled());
    EXPECT_TRUE(deleted->notes().read_only());
    EXPECT_EQ(app->open("pl_tran_payment", {Value(""), Value("  424242")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Supplier payment record not found?  ");
}

// OK on a shown payment saves only its notes, then offers the allocation while some is
// unallocated; view-only rights close without saving; a closed period keeps Edit and
// Delete off.
TEST_F(PlPaymentWindowTest, NotesRightsAndClosedPeriods) {
    const std::string code = paid("30");
    // Taken after the payment is posted, so an unchanged count shows that saving the notes posted
    // nothing to the nominal ledger.
    const int64_t legs = count("nl_th");
    auto* w = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(code)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->notes(), Value("Sent by post"));
    ui.expect_message("Allocate this payment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_EQ(field(code, "th_notes").text(), "Sent by post");
    EXPECT_EQ(count("nl_th"), legs);

    // The character at index 3 of the user's profile governs this window; the company is opened
    // again with it before the window is opened.
    open_company([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    auto* v = open_new({Value("N"), Value(paper)});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->caption(), "Purchase Ledger  -  Payment Made  (VIEW ONLY)");
    app->set_value_as_user(v->amount(), Value(n("10")));
    // No answer is queued because no question is due: OK just closes the window, and the balance
    // stays at the earlier -30.
    app->click(v->ok_button());
    EXPECT_FALSE(app->is_open(v));
    EXPECT_EQ(balance(paper), n("-30"));

    // The period covering the payment's date, 12 March, is now a closed one, so the payment can no
    // longer be reversed in it.
    open_company([&](frame::CompanyContext& c) {
        c.app_prds = {frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", false), "99990101"};
    });
    auto* c = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(code)});
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->edit_button().enabled());
    EXPECT_FALSE(c->delete_button().enabled());
    // Notes don't touch the ledger, so OK stays available for saving them.
    EXPECT_TRUE(c->ok_button().enabled());
}

// A payment allocated without an advice offers to create one; with one, its code opens it;
// an unallocated payment shows neither.
TEST_F(PlPaymentWindowTest, RemittanceAdviceOfAShownPayment) {
    // Large enough for both allocations below, 200 and 100, so neither payment is left with an
    // unallocated part.
    const std::string inv = invoice(paper, "500.00");
    PlMoneyEntry e = entry("200");
    e.allocate_to = inv;
    const auto allocated = pl_money_save(book(), e);
    ASSERT_TRUE(allocated);
    const std::string open_one = paid("20");
    const std::string advised = [&] {
        PlMoneyEntry a = entry("100");
        a.allocate_to = inv;
        const auto r = pl_money_save(book(), a);
        return r ? r->tcode : std::string();
    }();
    // ra_tcode ties the advice to its payment. This row is what sets the advised payment apart
    // from the other allocated one; its code is stored padded and shown trimmed, as 512.
    table("pl_ra").append({{"ra_rcode", Value("     512")}, {"ra_acode", Value(paper)}, {"ra_tcode", Value(advised)},
                           {"ra_rdate", Value(d(2025, 3, 12))}});
    struct Case {
        std::string code;
        bool advice, create;
    };
    // The advice and the offer to create one exclude each other, and the caption beside the code
    // comes and goes with the advice.
    for (const Case& k : {Case{allocated->tcode, false, true}, Case{advised, true, false}, Case{open_one, false, false}}) {
        SCOPED_TRACE(k.code);
        auto* w = open<pl_tran_payment>("pl_tran_payment", {Value(""), Value(k.code)});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->remittance().caption().visible(), k.advice);
        EXPECT_EQ(w->remittance().advice().visible(), k.advice);
        EXPECT_EQ(w->remittance().create().visible(), k.create);
        if (k.advice) {
            EXPECT_EQ(w->remittance().advice().caption(), "512");
        }
        app->click(w->cancel_button());
    }
}

}  // namespace
}  // namespace acc::purchase
