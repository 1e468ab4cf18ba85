// The purchase enquiry lists driven as a user would: the posted transactions of a range
// by kind, department and outstanding only with their count and totals, the rows'
// buttons and copy keys, the bad inputs' messages; the proformas received.
#include <gtest/gtest.h>

#include "frame/window/input_flags.h"
#include "platform/forms/keys.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_windows.h"
#include "support/purchase_check.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;

// The fixture adds to the standard ledger what the lists must tell apart: a department on one
// January invoice and a proforma in the same month. Tests load a list through open, change its
// inputs with leave, and compare rows, labels, messages and the recorded openings.
class PlListWindowsTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        // These two windows are noted in opened with their parameters, so the tests can check what
        // a button hands over.
        acc::testing::record_openings(registry, opened, {"pl_list_payments_add", "pl_report_daybook"});
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        create("ac_cd");
        ds->open("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        // s2's January invoice is put in NORTH, so a load of January for that department has to
        // come down to this one row.
        ds->get("pl_th").replace_at(pl.s2_jan_inv, {{"th_dept", Value("NORTH")}});
        // The proforma is dated inside January on purpose: the proforma list must show it, and the
        // transaction list for the same range must leave it out.
        purchase({s2, "P", invoice, d(2025, 1, 20), "PF-88", "Pallets", "360.00", "60.00"});
        change_company(*app, [](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.app_pl = "Purchase Ledger";
            c.app_tax = "VAT";
            c.app_tax_short = "VAT";
        });
    }
    // The headers are checked after each test and before the base tear-down, while the environment
    // still exists.
    void TearDown() override {
        acc::testing::expect_purchase_consistent(app->environment(), acc::testing::PurchaseCheckOptions::headers_only());
        SalesLedgerTest::TearDown();
    }
    // Opens a list window, fills in both dates and presses Load Data, so the caller gets it with
    // the rows of that range already loaded.
    forms::Form& open(const char* name, Date from, Date to) {
        forms::Form* f = app->doform(name);
        EXPECT_NE(f, nullptr);
        app->set_value_as_user(f->get<forms::TextBox>("txt_from"), Value(from));
        app->set_value_as_user(f->get<forms::TextBox>("txt_to"), Value(to));
        app->click(f->get<forms::Button>("cmd_load"));
        return *f;
    }
    // Types into a control and moves the focus to the list, which makes the window check the input
    // as it does when a user leaves the field.
    void leave(forms::Form& f, forms::Control& c, Value v) {
        app->set_focus(c);
        app->set_value_as_user(c, std::move(v));
        app->set_focus(f.get<forms::ListBox>("list1"));
    }
    // Gives the last message's text, or empty text when there was none, so a missing message fails
    // the comparison instead of following a null pointer.
    std::string message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    std::vector<std::string> opened;
};

TEST_F(PlListWindowsTest, TransactionsOfARangeByKindDepartmentAndOutstanding) {
    forms::Form& w = open("pl_list_transactions", d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  List Transactions for All Supplier Accounts");
    auto& list = w.get<forms::ListBox>("list1");
    EXPECT_EQ(list.heading(),
              "Date     A/c      Supplier          Type          Ref      Description/Job    Value       Ostdg  VAT Registration");
    // The proforma and the deleted invoice are not listed.
    ASSERT_EQ(list.row_count(), 3);
    // The first 95 characters end with the outstanding amount, just before the VAT registration.
    // The supplier's name is cut to 17 characters here, hence "Fenwick Paper Mil".
    EXPECT_EQ(list.visible_text(1).substr(0, 95),
              "09/01/25 FEN001   Fenwick Paper Mil Invoice       FP-1002  Card stock        240.00      240.00");
    EXPECT_EQ(list.visible_text(2).substr(36, 13), "Credit Note  ");
    const auto label = [&](const char* n) { return text::trim(w.get<forms::Label>(n).caption()); };
    // The totals cover the three rows listed. Had the proforma's 360.00 been added, the value
    // would read 1,752.00.
    EXPECT_EQ(label("lbl_count") + "|" + label("lbl_total_value") + "|" + label("lbl_total_ostdg"),
              "3|1,392.00|1,392.00");
    // The invoice may go on the pay list; the credit note not.
    app->select_row(list, 1);
    EXPECT_TRUE(w.get<forms::Button>("cmd_pay_list").enabled());
    app->click(w.get<forms::Button>("cmd_pay_list"));
    app->select_row(list, 2);
    EXPECT_FALSE(w.get<forms::Button>("cmd_pay_list").enabled());
    ASSERT_EQ(opened.size(), 1u);
    // The first 23 characters are the window's name and the kind I; the parameters after them are
    // not compared.
    EXPECT_EQ(opened[0].substr(0, 23), "pl_list_payments_add|I|");
    // "c" copies the rows chosen, each ended by CR LF.
    for (int i = 1; i <= 3; ++i) list.set_selected(i, i != 2);
    app->press_key(w, 'c');
    EXPECT_EQ(std::count(ui.clipboard.begin(), ui.clipboard.end(), '\n'), 2);
    EXPECT_EQ(ui.clipboard.substr(ui.clipboard.size() - 2), "\r\n");

    // One kind; one department; December's settled items with outstanding only.
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value("Credit Note"));
    app->click(w.get<forms::Button>("cmd_load"));
    EXPECT_EQ(list.row_count(), 1);
    // The kind goes back to all types before the department is tried, since the two filters apply
    // together and NORTH has no credit note.
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value("All Types"));
    leave(w, w.get<forms::TextBox>("txt_department"), Value("NORTH"));
    app->click(w.get<forms::Button>("cmd_load"));
    ASSERT_EQ(list.row_count(), 1);
    EXPECT_EQ(list.visible_text(1).substr(9, 6), "GRE002");
    leave(w, w.get<forms::TextBox>("txt_department"), Value(""));
    // From is moved back before To. The other way round the range would for a moment run from 1
    // January 2025 to 31 December 2024, which the window refuses.
    app->set_value_as_user(w.get<forms::TextBox>("txt_from"), Value(d(2024, 12, 1)));
    app->set_value_as_user(w.get<forms::TextBox>("txt_to"), Value(d(2024, 12, 31)));
    app->click(w.get<forms::Button>("cmd_load"));
    EXPECT_EQ(list.row_count(), 2);
    // Ticking the box is enough to change the list; Load Data is not pressed again. December had
    // two rows, both settled, so none remain.
    app->set_value_as_user(w.get<forms::CheckBox>("chk_outstanding"), Value(true));
    // An empty result is a single line of text in the list, so the count label, not the number of
    // rows, tells that nothing was found.
    EXPECT_EQ(list.rows(), std::vector<std::string>{"No transactions."});
    EXPECT_EQ(label("lbl_count"), "0");
    EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());
    app->click(w.get<forms::Button>("cmd_daybook"));
    // The day book is opened with the dates now in the window, as yyyymmdd, even though the list
    // is empty.
    EXPECT_EQ(opened.back(), "pl_report_daybook|20241201|20241231|1||1");
}

TEST_F(PlListWindowsTest, BadInputsAreRefusedWithTheirMessages) {
    forms::Form& w = open("pl_list_transactions", d(2025, 1, 1), d(2025, 1, 31));
    leave(w, w.get<forms::TextBox>("txt_to"), Value(d(2024, 12, 31)));
    EXPECT_EQ(message(), "The 'to' date must be the same or later than the 'From' date.  ");
    EXPECT_EQ(w.get<forms::TextBox>("txt_to").back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // Pressing Load Data with the inverted range must not keep January's three rows on show.
    app->click(w.get<forms::Button>("cmd_load"));
    EXPECT_EQ(w.get<forms::ListBox>("list1").rows(), std::vector<std::string>{"No transactions."});
    // NORTH is the one department in the codes table, so SOUTH can't be found.
    leave(w, w.get<forms::TextBox>("txt_department"), Value("SOUTH"));
    EXPECT_EQ(message(), "Department code not found?    ");
    auto& type = w.get<forms::ComboBox>("cbo_type");
    // The index is set directly, which no user action would do; entering and leaving the box then
    // brings the message and holds Load Data back.
    type.set_list_index(0);
    app->set_focus(type);
    app->set_focus(w.get<forms::ListBox>("list1"));
    EXPECT_EQ(message(), "Please click on the down arrow to the right of the input field to select from the list.  ");
    EXPECT_FALSE(w.get<forms::Button>("cmd_load").enabled());

    // The proformas: an inverted range holds Load Data back.
    forms::Form& p = open("pl_list_proformas", d(2025, 1, 1), d(2025, 1, 31));
    leave(p, p.get<forms::TextBox>("txt_to"), Value(d(2024, 12, 1)));
    EXPECT_FALSE(p.get<forms::Button>("cmd_load").enabled());
}

TEST_F(PlListWindowsTest, ProformasReceivedWithTheirCountAndValue) {
    forms::Form& w = open("pl_list_proformas", d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  List Proformas Received from All Supplier Accounts");
    EXPECT_EQ(w.get<forms::Label>("lbl_tax_note").caption(), "'Value' includes any VAT");
    auto& list = w.get<forms::ListBox>("list1");
    // January also has invoices and a credit note, yet a single row is expected, because this list
    // takes the proformas alone.
    ASSERT_EQ(list.row_count(), 1);
    // The amount is the full 360.00, including the 60.00 of tax, as the note above the list says.
    EXPECT_EQ(list.visible_text(1),
              "20/01/25 GRE002   Greystone Logistics            PF-88         Pallets                   360.00");
    EXPECT_EQ(w.get<forms::Label>("lbl_count").caption(), "1");
    EXPECT_EQ(text::trim(w.get<forms::Label>("lbl_total").caption()), "360.00");
    app->select_row(list, 1);
    EXPECT_TRUE(w.get<forms::Button>("cmd_details").enabled());
    // Until To is changed as well, the range is inverted; what counts is the range in place when
    // Load Data is pressed.
    app->set_value_as_user(w.get<forms::TextBox>("txt_from"), Value(d(2025, 2, 1)));
    app->set_value_as_user(w.get<forms::TextBox>("txt_to"), Value(d(2025, 2, 28)));
    app->click(w.get<forms::Button>("cmd_load"));
    EXPECT_EQ(list.rows(), std::vector<std::string>{"No proforma's."});
    EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());
}

}  // namespace
}  // namespace acc::purchase
