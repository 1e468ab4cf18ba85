// The purchase invoice register and an invoice's status driven as a user would: the
// outstanding invoices with their approvals shown as employee references, the status
// written as employee ids (nothing by a view-only user), an unknown reference refused,
// an authorised invoice put into dispute losing its authorisation, and the authoriser's
// picker listing only those with a purchase authorisation limit.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "frame/window/input_flags.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/find_employee.h"
#include "support/purchase_check.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using forms::Answer;

// The fixture holds three employees and one invoice, s1's January one, that has been held, checked
// and authorised by them. Each test opens a form through the application, acts on it as a user and
// then reads the stored record back with field, because the windows show employee references while
// the ledger keeps employee ids.
class PlInvoiceRegisterTest : public SalesLedgerTest {
protected:
    // The base set-up runs first, since the registry, the application and the data session used
    // below belong to it. The forms are registered before a test asks for them by name.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        registry.register_form_class<sales::find_employee>("find_employee");
        // An opening of app_dispute is noted in opened as its name and parameters joined by bars,
        // which is what the dispute test compares.
        acc::testing::record_openings(registry, opened, {"app_dispute"});
        // An exception that reaches the application's hook becomes a test failure naming its
        // place, so it can't pass unnoticed behind a window that merely looks unchanged.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        create("em_ed");
        db::Cursor& ed = ds->open("em_ed");
        // The ids are right-aligned in blanks, and the expectations on stored fields repeat those
        // blanks exactly.
        ed.append({{"ed_id", Value("       1")}, {"ed_ref", Value("JSMITH")}, {"ed_fname", Value("Jane")}, {"ed_lname", Value("Smith")}});
        ed.append({{"ed_id", Value("       2")}, {"ed_ref", Value("AJONES")}, {"ed_fname", Value("Alan")}, {"ed_lname", Value("Jones")}});
        // BKING alone is given an ed_purch amount, and this is what makes the authorisers' picker
        // a list of one while the other pickers list three.
        ed.append({{"ed_id", Value("       3")}, {"ed_ref", Value("BKING")}, {"ed_fname", Value("Bea")}, {"ed_lname", Value("King")},
                   {"ed_purch", Value(Decimal(5000))}});
        rights('0');
        // Held by 1, checked by 2 and authorised by 1 must come out as JSMITH, AJONES and JSMITH.
        // The three dates are one day apart, so a date shown in the wrong column would be noticed.
        ds->get("pl_th").replace_at(pl.s1_jan_inv, {{"th_who_has", Value("       1")}, {"th_who_on", Value(d(2025, 1, 10))},
                                                    {"th_chck_by", Value("       2")}, {"th_chck_on", Value(d(2025, 1, 11))},
                                                    {"th_auth_by", Value("       1")}, {"th_auth_on", Value(d(2025, 1, 12))}});
    }
    // The ledger check needs the application's environment, so it runs before the base class takes
    // that down. It follows each test, whatever the test wrote to the headers.
    void TearDown() override {
        acc::testing::expect_purchase_consistent(app->environment(), acc::testing::PurchaseCheckOptions::headers_only());
        SalesLedgerTest::TearDown();
    }
    // Sets the purchase digit of the user profile, at index 3 of a string of 100 zeros. With '0'
    // the status can be changed; with '2' the status window opens as view only. Call it before
    // opening the window whose rights it should govern.
    void rights(char purchase) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[3] = purchase;
            c.app_pl = "Purchase Ledger";
        });
    }
    // Reads one field of a header by record number through a session of its own, so the cursors of
    // ds are not moved. A date comes back as yyyymmdd text, such as 20250303, and other kinds as
    // text with their padding; callers trim where blanks don't matter.
    std::string field(int64_t rec, const char* f) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("pl_th");
        th.go(rec);
        return th.get(f).kind() == Value::Kind::Date ? th.date(f).dtos() : th.text(f);
    }
    std::string code_of(int64_t rec) { return field(rec, "th_tcode"); }
    // Enters a field, types the value and moves on, so that whatever the form does on leaving the
    // field has happened when this returns. Cancel merely receives the focus; it is not clicked.
    void leave(forms::Form& f, const char* name, Value v) {
        app->set_focus(f[name]);
        app->set_value_as_user(f[name], std::move(v));
        app->set_focus(f.get<forms::Button>("cmd_cancel"));
    }
    std::vector<std::string> opened;
};

TEST_F(PlInvoiceRegisterTest, OutstandingInvoicesWithTheirApprovalsAsReferences) {
    forms::Form* w = app->open("pl_invoice_register");
    ASSERT_NE(w, nullptr);
    app->activate(*w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Invoice Register");
    auto& list = w->get<forms::ListBox>("list1");
    EXPECT_EQ(list.heading(), "Date     A/c      Reference      Description         Where   Checked          Authorized");
    // Settled, deleted, credit notes and payments are not listed.
    ASSERT_EQ(list.row_count(), 3);
    // The approvals set up by id appear as references, each date before its person: 11/01/25
    // AJONES for the check, 12/01/25 JSMITH for the authorisation.
    EXPECT_EQ(list.visible_text(1), "09/01/25 FEN001   FP-1002        Card stock          JSMITH  11/01/25 AJONES  12/01/25 JSMITH  ");
    EXPECT_EQ(list.visible_text(2).substr(9, 8), "GRE002  ");
    app->select_row(list, 1);
    EXPECT_TRUE(w->get<forms::Button>("cmd_status").enabled());
    // Into dispute: the question says the authorisation goes.
    ui.expect_message("Put this invoice into dispute?\n(As its already authorized, this     \nwill remove the authorization.)",
                      Answer::Yes);
    app->click(w->get<forms::Button>("cmd_dispute"));
    EXPECT_EQ(text::trim(field(pl.s1_jan_inv, "th_dispute")), "Y");
    // Both halves of the authorisation, person and date, have to go together; a date left without
    // its person would still look like an approval.
    EXPECT_EQ(text::trim(field(pl.s1_jan_inv, "th_auth_by")), "");
    EXPECT_EQ(text::trim(field(pl.s1_jan_inv, "th_auth_on")), "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "app_dispute|P|T|" + text::trim(code_of(pl.s1_jan_inv)));
    // The row is read again after the window is activated once more, as happens when a user comes
    // back from the dispute window. Column 87, where JSMITH stood as authoriser, now reads
    // DISPUTED.
    app->activate(*w);
    EXPECT_EQ(list.visible_text(1).substr(87, 8), "DISPUTED");
}

TEST_F(PlInvoiceRegisterTest, TheStatusIsWrittenAsEmployeeIdsByThoseWhoMayChangeIt) {
    const std::string code = code_of(pl.s1_feb_inv);
    forms::Form* f = app->open("pl_invoice_register_details", {Value(code)});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Purchase Ledger  -  Invoice Status");
    // A reference that matches no employee is reported beside the field and holds OK back until a
    // valid one replaces it.
    leave(*f, "txt_who_has", Value("NOBODY"));
    EXPECT_EQ(f->get<forms::Label>("lbl_who_has_name").caption(), "Not found?");
    EXPECT_FALSE(f->get<forms::Button>("cmd_ok").enabled());
    // Typed in lower case, the reference still finds AJONES, and it is stored below as id 2.
    leave(*f, "txt_who_has", Value("ajones"));
    EXPECT_TRUE(f->get<forms::Button>("cmd_ok").enabled());
    leave(*f, "txt_auth_by", Value("JSMITH"));
    leave(*f, "txt_auth_on", Value(d(2025, 3, 3)));
    EXPECT_EQ(f->get<forms::Label>("lbl_auth_on_day").caption(), "Monday");
    app->click(f->get<forms::Button>("cmd_ok"));
    EXPECT_EQ(field(pl.s1_feb_inv, "th_who_has"), "       2");
    EXPECT_EQ(field(pl.s1_feb_inv, "th_auth_by"), "       1");
    EXPECT_EQ(field(pl.s1_feb_inv, "th_auth_on"), "20250303");

    // Shown as references again; a view-only user's OK writes nothing.
    rights('2');
    f = app->open("pl_invoice_register_details", {Value(code)});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Purchase Ledger  -  Invoice Status  (VIEW ONLY)");
    EXPECT_EQ(text_of(f->get<forms::TextBox>("txt_who_has").value()), "AJONES");
    // The checker of this invoice has not been filled in before, so an empty field after OK shows
    // that nothing was written.
    leave(*f, "txt_chck_by", Value("JSMITH"));
    app->click(f->get<forms::Button>("cmd_ok"));
    EXPECT_EQ(text::trim(field(pl.s1_feb_inv, "th_chck_by")), "");
}

// "Authorised By" offers only the purchase authorisers, the other two people everyone;
// the choice is checked as if typed and the focus moves on.
TEST_F(PlInvoiceRegisterTest, TheAuthorisersPickerListsOnlyThoseWithALimit) {
    forms::Form* f = app->open("pl_invoice_register_details", {Value(code_of(pl.s1_feb_inv))});
    ASSERT_NE(f, nullptr);
    // Clicks a picker button, selects the given row and returns the rows offered. The handler is
    // registered before the click because the picker runs modally inside it, and the rows are
    // copied there while the picker still exists.
    auto pick = [&](const char* button, int row) {
        std::vector<std::string> listed;
        ui.on_modal("find_employee", [&](forms::Form& picker) {
            auto& list = picker.get<forms::ListBox>("list1");
            for (const std::string& r : list.rows()) listed.push_back(text::trim(r));
            app->select_row(list, row);
        });
        app->click(f->get<forms::Button>(button));
        return listed;
    };
    EXPECT_EQ(pick("cmd_auth_by", 1), std::vector<std::string>{"BKING     Bea King"});
    EXPECT_EQ(text_of(f->get<forms::TextBox>("txt_auth_by").value()), "BKING");
    EXPECT_EQ(f->get<forms::Label>("lbl_auth_by_name").caption(), "Bea King");
    EXPECT_EQ(f->focus(), &f->get<forms::Button>("cmd_ok"));
    // Row 2 is BKING because the rows run AJONES, BKING, JSMITH; in order of id BKING would be
    // third.
    EXPECT_EQ(pick("cmd_chck_by", 2).size(), 3u);
    EXPECT_EQ(text_of(f->get<forms::TextBox>("txt_chck_by").value()), "BKING");
    app->click(f->get<forms::Button>("cmd_ok"));
    EXPECT_EQ(field(pl.s1_feb_inv, "th_auth_by"), "       3");
}

}  // namespace
}  // namespace acc::purchase
