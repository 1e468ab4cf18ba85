// The remittance advice windows driven as a user would: an advice made for a supplier,
// a line's amount changed in "Change Payment Amount", the advice paid through "Payment
// Made" (posted and allocated, gone from the unpaid list, shown read only), the dialogs'
// checks, the unpaid list's delete, rights and payment list, and the advice of a
// payment's allocations.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_remittance.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_run.h"
#include "purchase/pl_doc_output.h"
#include "purchase/windows/pl_remittance_advice.h"
#include "support/pl_remittance_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
using nominal::testing::d;
using testing::PlRemittanceWindowTest;
// Works the advice windows through the application object and then reads the ledger tables to see
// what they wrote. Dialogs are modal, so a test registers a handler with on_modal before the click
// or call that opens the dialog, and the handler runs while that call is still waiting. Expected
// messages are queued ahead of the click in the same way. Amounts are parsed from text into
// Decimal so that they compare exactly.
Decimal n(const char* t) { return Decimal::parse(t); }

class PlRemittanceWindowsTest : public PlRemittanceWindowTest {
protected:
    // The parameters decide what opens: "N" with a supplier's account makes a new advice, while a
    // code alone shows the stored one.
    pl_remittance_advice& advice_window(std::vector<Value> params) {
        auto* w = dynamic_cast<pl_remittance_advice*>(app->doform("pl_remittance_advice", std::move(params)));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    forms::Form& unpaid_list() {
        forms::Form* f = app->open("pl_list_remittances");
        EXPECT_NE(f, nullptr);
        // The list reads its rows when it comes to the front, so it is activated here and not just
        // opened.
        app->activate(*f);
        return *f;
    }
    // Types a value and then moves the focus to Cancel, so that the control is left and its checks
    // run. Cancel only receives the focus and is not clicked, so the dialog stays open. The form
    // must have a button called cmd_cancel.
    void leave(forms::Form& f, forms::Control& c, Value v) {
        app->set_focus(c);
        app->set_value_as_user(c, std::move(v));
        app->set_focus(f.get<forms::Button>("cmd_cancel"));
    }
    // Gives the latest message shown, or an empty text when there has been none. It does not clear
    // the message, so an old one is still returned if a later step shows nothing.
    std::string message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
};

TEST_F(PlRemittanceWindowsTest, AnAdviceChangedAndPaidThroughItsWindowsLeavesThePaymentAllocated) {
    const std::string first = invoice("120.00", d(2025, 3, 1), "INV-1"), second = invoice("60.00", d(2025, 3, 3), "INV-2");
    forms::Form& list = unpaid_list();
    EXPECT_EQ(list.caption(), "Purchase Ledger  -  List Unpaid Remittance Advices");
    EXPECT_EQ(list.get<forms::ListBox>("list1").rows(), std::vector<std::string>{"No remittances."});
    EXPECT_FALSE(list.get<forms::Button>("cmd_print").enabled());

    pl_remittance_advice& w = advice_window({Value("N"), Value(paper)});
    auto& lines = w.get<forms::ListBox>("list1");
    ASSERT_EQ(lines.row_count(), 2);
    EXPECT_EQ(w.get<forms::Label>("lbl_total").caption(), "180.00");
    app->select_row(lines, 2);
    // Must be registered before cmd_amount is clicked, because the click does not return until the
    // dialog has closed.
    ui.on_modal("pl_remittance_advice_value", [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Change Payment Amount");
        EXPECT_EQ(text_of(f.get<forms::TextBox>("txt_reference").value()), "INV-2");
        // One penny over the 60.00 outstanding is the smallest overpayment. It must be refused and
        // hold OK back until a payable amount is entered.
        leave(f, f.get<forms::TextBox>("txt_payment"), Value(n("60.01")));
        EXPECT_EQ(message(), "Can not overpay.     ");
        EXPECT_FALSE(f.get<forms::Button>("cmd_ok").enabled());
        leave(f, f.get<forms::TextBox>("txt_payment"), Value(n("30.00")));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(w.get<forms::Button>("cmd_amount"));
    // 120.00 for the first invoice and the reduced 30.00 for the second.
    EXPECT_EQ(w.get<forms::Label>("lbl_total").caption(), "150.00");

    ui.on_modal("pl_remittance_advice_pay", [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Purchase Ledger  -  Payment Made");
        // The dialog starts from the changed total, not from the 180.00 the advice opened with.
        EXPECT_EQ(money_of(f.get<forms::TextBox>("txt_amount").value()), n("150.00"));
        EXPECT_EQ(text_of(f.get<forms::TextBox>("txt_ptype").value()), "CHQ");
        EXPECT_EQ(f.get<forms::Label>("lbl_ref").caption(), "CHQ Ref.");
        EXPECT_TRUE(f.get<forms::Button>("cmd_ok").enabled());
        app->set_value_as_user(f.get<forms::TextBox>("txt_ref"), Value("100555"));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(w.get<forms::Button>("cmd_pay"));
    // The advice was never saved by hand, so a code that is not blank shows that paying it also
    // stored it.
    const std::string rcode = w.advice().rcode;
    ASSERT_FALSE(text::trim(rcode).empty());
    EXPECT_TRUE(w.advice().paid());
    EXPECT_EQ(ostdg(first), n("0"));
    // 60.00 less the 30.00 paid. The first invoice is cleared in full, so the reduced amount
    // touched the second one only.
    EXPECT_EQ(ostdg(second), n("30.00"));
    // The advice keeps the code of the payment transaction, which is the way from the advice to
    // the ledger entry it made.
    const std::string pay = text_of(header("pl_ra", data::pl_ra::by_code, rcode, "ra_tcode"));
    // Nothing left outstanding on the payment means that its whole 150.00 was allocated to the two
    // invoices.
    EXPECT_EQ(ostdg(pay), n("0"));
    // The reference typed in the dialog ends up as the description of the payment transaction.
    EXPECT_EQ(text::trim(text_of(header("pl_th", data::pl_th::by_code, pay, "th_desc"))), "100555");
    EXPECT_EQ(header("pl_ra", data::pl_ra::by_code, rcode, "ra_pdate").date(), d(2025, 3, 14));
    // Shown read only; the unpaid list no longer has it.
    EXPECT_FALSE(w.get<forms::Button>("cmd_pay").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_save").enabled());
    EXPECT_EQ(w.get<forms::Label>("lbl_paid").caption(), "Paid 14/03/2025 by transaction P" + text::trim(pay));
    app->activate(list);
    EXPECT_EQ(list.get<forms::ListBox>("list1").rows(), std::vector<std::string>{"No remittances."});
    // Opened with the code alone, as the drill-down does, it shows the paid advice.
    pl_remittance_advice& again = advice_window({Value(rcode)});
    EXPECT_TRUE(again.advice().paid());
}

TEST_F(PlRemittanceWindowsTest, PaymentMadeChecksItsInputsAndHandsBackTheFixedText) {
    ui.on_modal("pl_remittance_advice_pay", [&](forms::Form& f) {
        // Opened without a payment type: said at once, OK held back until a known type.
        EXPECT_EQ(message(), "You must enter the type of payment being made.     ");
        EXPECT_FALSE(f.get<forms::Button>("cmd_ok").enabled());
        leave(f, f.get<forms::TextBox>("txt_ptype"), Value("NOPE"));
        EXPECT_EQ(f.get<forms::Label>("lbl_ptype_desc").caption(), "[not found?]");
        EXPECT_FALSE(f.get<forms::Button>("cmd_ok").enabled());
        leave(f, f.get<forms::TextBox>("txt_ptype"), Value("CHQ"));
        EXPECT_TRUE(f.get<forms::Button>("cmd_ok").enabled());
        leave(f, f.get<forms::TextBox>("txt_curr"), Value("EUR"));
        // 100.00 at the rate of 1.1800, which the returned text also carries, is 84.745..., shown
        // as 84.75.
        EXPECT_EQ(f.get<forms::Label>("lbl_base").caption(), "(84.75 GBP)");
        leave(f, f.get<forms::TextBox>("txt_date"), Value(d(2023, 3, 1)));  // in no open period
        EXPECT_EQ(message(), "Date either invalid or for an account period that is closed.   ");
        EXPECT_FALSE(f.get<forms::Button>("cmd_ok").enabled());
        // A date in an open period replaces the refused one, so that OK can be clicked below.
        leave(f, f.get<forms::TextBox>("txt_date"), Value(d(2025, 3, 12)));
        app->set_value_as_user(f.get<forms::TextBox>("txt_ref"), Value("X1"));
        app->set_value_as_user(f.get<forms::EditBox>("edt_notes"), Value("By post"));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    // The empty third value is the payment type, which is why the dialog complains as it opens.
    // The call returns only after the handler has clicked OK.
    const std::string t = text_of(app->call("pl_remittance_advice_pay", {Value("GBP"), Value(n("100.00")), Value("")}));
    // The result is one text cut by position: date 10, payment type 8, currency 8, reference 20,
    // bank 8, rate 12, a second date 10, then the notes to the end. A change in one width moves
    // all the fields after it.
    EXPECT_EQ(t.substr(0, 10), "12/03/2025");
    EXPECT_EQ(t.substr(10, 16), "CHQ     EUR     ");
    EXPECT_EQ(text::trim(t.substr(26, 20)), "X1");
    EXPECT_EQ(t.substr(46, 8), bank);  // as stored, right-aligned in its eight places
    // Guards the check above: the bank code must start with a blank, or the comparison would not
    // show that its alignment is kept.
    ASSERT_NE(bank.front(), text::trim(bank).front());
    EXPECT_EQ(t.substr(54, 12), "      1.1800");
    // This second date is not the 12/03/2025 typed into the dialog, so the two date fields must
    // not be taken for one another.
    EXPECT_EQ(t.substr(66, 10), "14/03/2025");
    EXPECT_EQ(t.substr(76), "By post");
    ui.on_modal("pl_remittance_advice_pay", [&](forms::Form& f) { app->click(f.get<forms::Button>("cmd_cancel")); });
    // Cancel gives an empty text, which a caller can tell from the fixed layout that OK returns.
    EXPECT_EQ(text_of(app->call("pl_remittance_advice_pay", {Value("GBP"), Value(n("5")), Value("CHQ")})), "");
}

TEST_F(PlRemittanceWindowsTest, TheUnpaidListDeletesByRightAndPutsAdvicesOnThePaymentList) {
    invoice("120.00", d(2025, 3, 1), "INV-1");
    const frame::Book b = app->book(*ds, "test");
    // The advice is made and saved by the ledger functions and not through its window, so this
    // test depends on the list alone.
    auto a = pl_new_advice(b, paper, d(2025, 3, 10));
    ASSERT_TRUE(a);
    const std::string rcode = *pl_save_advice(b, *a);
    forms::Form& list = unpaid_list();
    auto& rows = list.get<forms::ListBox>("list1");
    ASSERT_EQ(rows.row_count(), 1);
    // The date takes 8 places, then come two blanks and the account padded to 8, which makes the
    // 18 characters compared.
    EXPECT_EQ(rows.visible_text(1).substr(0, 18), "10/03/25  PAPER   ");
    EXPECT_EQ(list.get<forms::Label>("lbl_total").caption(), "120.00");
    EXPECT_EQ(list.get<forms::Label>("lbl_count").caption(), "1");
    app->select_row(rows, 1);
    ui.on_modal("pl_list_payments_add", [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_entry").caption(), "PAPER  Remittance advice " + text::trim(rcode));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(list.get<forms::Button>("cmd_pay_list"));
    EXPECT_EQ(count("pl_pl"), 1);
    app->select_row(rows, 1);  // the list was read again as it came back to the front
    // OK is refused the second time and the dialog stays open, so the handler has to click Cancel
    // or the outer click would never finish.
    ui.on_modal("pl_list_payments_add", [&](forms::Form& f) {
        app->click(f.get<forms::Button>("cmd_ok"));
        EXPECT_EQ(message(), "This remittance advice is on the payment list already.  ");
        app->click(f.get<forms::Button>("cmd_cancel"));
    });
    app->click(list.get<forms::Button>("cmd_pay_list"));
    EXPECT_EQ(count("pl_pl"), 1);

    // View and add only: no delete.
    change([](frame::CompanyContext& c) { c.user_profile[3] = '1'; });
    // The row is selected again after the profile changes, and only then is the Delete button
    // read. In the fourth character of the profile, '0' lets the user delete, '1' does not, and
    // '2' is view only.
    app->select_row(rows, 1);
    EXPECT_FALSE(list.get<forms::Button>("cmd_delete").enabled());
    change([](frame::CompanyContext& c) { c.user_profile[3] = '0'; });
    app->select_row(rows, 1);
    // Answering No must leave the advice in place. The same click is then repeated with Yes.
    ui.expect_message("Do you really want to delete this remittance advice?  ", Answer::No);
    app->click(list.get<forms::Button>("cmd_delete"));
    EXPECT_EQ(count("pl_ra"), 1);
    ui.expect_message("Do you really want to delete this remittance advice?  ", Answer::Yes);
    app->click(list.get<forms::Button>("cmd_delete"));
    EXPECT_EQ(count("pl_ra"), 0);
    // Deleting the advice takes its lines with it and also its entry on the payment list, so no
    // row is left pointing at a missing advice.
    EXPECT_EQ(count("pl_rd"), 0);
    EXPECT_EQ(count("pl_pl"), 0);
    EXPECT_EQ(rows.rows(), std::vector<std::string>{"No remittances."});

    // View only: the caption says so and nothing is created.
    app->release(list);
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    forms::Form& viewing = unpaid_list();
    EXPECT_EQ(viewing.caption(), "Purchase Ledger  -  List Unpaid Remittance Advices  (VIEW ONLY)");
    EXPECT_FALSE(viewing.get<forms::Button>("cmd_create").enabled());
    // A view only user gets no window at all for a new advice, so doform returns null here.
    EXPECT_EQ(app->doform("pl_remittance_advice", {Value("N"), Value(paper)}), nullptr);
}

TEST_F(PlRemittanceWindowsTest, TheAdviceOfAPaymentsAllocationsIsShownAndFoundByThePayment) {
    const std::string inv = invoice("120.00", d(2025, 3, 1), "INV-1");
    const frame::Book b = app->book(*ds, "test");
    // The payment is posted and allocated straight to the invoice, without an advice being made
    // first.
    auto paid = pl_money_save(b, {.acode = paper, .date = d(2025, 3, 12), .ptype = "CHQ", .curr = "GBP",
                                  .ref = "100234", .amount = n("120.00"), .allocate_to = inv});
    ASSERT_TRUE(paid) << paid.reason();
    // This window is opened with the payment's transaction code, not with an advice code.
    auto* w = dynamic_cast<pl_remittance_advice*>(app->open("pl_remittance_advice_alloc", {Value(paid->tcode)}));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->advice().paid());
    EXPECT_EQ(w->advice().total(), n("120.00"));
    // The lookup from the payment must lead to the same advice that the window shows.
    EXPECT_EQ(pl_advice_of_payment(b, paid->tcode), w->advice().rcode);
    EXPECT_FALSE(w->get<forms::Button>("cmd_pay").enabled());
}

TEST_F(PlRemittanceWindowsTest, PrintSendsTheSavedAdviceToTheOutputChosenBesideIt) {
    const std::string first = invoice("120.00", d(2025, 3, 1), "INV-1"), second = invoice("60.00", d(2025, 3, 3), "INV-2");
    pl_remittance_advice& w = advice_window({Value("N"), Value(paper)});
    EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());  // nothing to print before it is saved
    app->click(w.get<forms::Button>("cmd_save"));
    const std::string rcode = w.advice().rcode;
    ASSERT_FALSE(text::trim(rcode).empty()) << message();
    ASSERT_TRUE(w.get<forms::Button>("cmd_print").enabled());

    // The advice's lines add up to what it pays.
    Result<RemittanceDocument> doc = load_remittance(book(), rcode);
    ASSERT_TRUE(doc) << doc.reason();
    // Starts at zero and adds up the stored lines, 120.00 + 60.00, to compare them with the value
    // held on the advice header.
    Decimal lines;
    for (const RemittanceLine& l : doc->lines) lines += l.rd.number("rd_payment");
    EXPECT_EQ(lines, doc->ra.number("ra_value"));
    EXPECT_EQ(lines, n("180.00"));

    // Fills the list of report devices, so it must come before the loop that searches the list for
    // the clipboard. Device numbers start at 1.
    frame::app_get_report_types(*app);
    auto& out = w.get<ui::documentoutput>("documentoutput1");
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) out.report_type_current = i;
    ASSERT_GT(out.report_type_current, 0);
    // Emptied first, so that whatever is found afterwards comes from this print.
    ui.clipboard.clear();
    app->click(w.get<forms::Button>("cmd_print"));
    // The run takes its device from the output control on the window.
    EXPECT_EQ(app->report.output, out.report_type_current);
    for (const char* want : {"REMITTANCE ADVICE", "Fenwick Paper Mills", "INV-1", "INV-2", "Total payment:", "180.00"})
        EXPECT_NE(ui.clipboard.find(want), std::string::npos) << want << "\n" << ui.clipboard;
    // Printing writes nothing: the invoices stay as they were.
    EXPECT_EQ(ostdg(first), n("120.00"));
    EXPECT_EQ(ostdg(second), n("60.00"));
}

}  // namespace
}  // namespace acc::purchase
