// The saved documents and proforma lists over the shared ledger, driven as a user would:
// which records each lists, the range's ends, the proforma option kept for the user, the
// count and total, the bad range, and the document and account windows a row opens.
#include <gtest/gtest.h>

#include "platform/forms/registry.h"
#include "sales/windows/sl_list_documents.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

// A fixture that adds January 2025 records to the shared ledger and opens document windows as
// recorders, so a test can compare the parameters a row passed without running the real window.
class DocumentListTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // Added after the sales windows under the two names a row may open. Both recorders fill
        // the same vector, so a test need not know which was opened.
        for (const char* n : {"sl_tran_invoice_1", "sl_tran_invoice_2"})
            registry.add(n, [this] { return std::make_unique<Recorder>(document); });
        app->program.date = d(2025, 3, 14);
        // The string must reach past offset 32, where the proforma test reads the option back.
        app->user.prefs = std::string(40, 'N');
        // Dated on the range's last day, while the next sale falls one day after it; together they
        // show that the end date itself is included.
        estimate = sale({c1, "W", 13, d(2025, 1, 31), "", "Estimate for racking", "90.00"});
        sale({c3, "W", invoice, d(2025, 2, 1), "", "A day too late", "5.00"});
        invoiced = sale({c1, "P", invoice, d(2025, 1, 10), "PRO0002", "Invoiced", "10.00"});
        cancelled = sale({c1, "P", invoice, d(2025, 1, 11), "PRO0003", "Cancelled", "20.00"});
        from_orders = sale({c3, "P", invoice, d(2025, 1, 12), "PRO0004", "From an order", "30.00"});
        db::Cursor& th = ds->get("sl_th");
        // These edits separate the proformas under the open-only option: a cross reference alone
        // or status X drops a record, but the third has a cross reference with source 8 and stays
        // listed.
        th.replace_at(invoiced, {{"th_xref", Value("INV2000")}});
        th.replace_at(cancelled, {{"th_status", Value("X")}});
        th.replace_at(from_orders, {{"th_xref", Value("INV2001")}, {"th_source", Value(Decimal(8))}});
    }
    struct Recorder : forms::Form {
        explicit Recorder(std::vector<Value>& got) : Form("recorder"), got_(got) {}
        bool Init() override {
            // Parameters count from 1 and reading stops at the first null. An empty string is not
            // null, so a leading Value("") is recorded too.
            for (size_t n = 1; !param(n).is_null(); ++n) got_.push_back(param(n));
            return true;
        }
        // A reference to the fixture's vector, so the values can still be read once the window is
        // gone.
        std::vector<Value>& got_;
    };
    forms::Form& open(const char* name, Date from, Date to) {
        forms::Form* f = app->open(name);
        EXPECT_TRUE(f && app->is_open(f));
        app->set_value_as_user((*f)["txt_from"], Value(from));
        app->set_value_as_user((*f)["txt_to"], Value(to));
        app->click((*f)["cmd_load"]);
        return *f;
    }
    static std::vector<std::string> descs(forms::Form& w) {
        std::vector<std::string> v;
        auto& list = w.get<forms::ListBox>("list1");
        // List rows count from 1 but text offsets from 0: 9 for the date, 9 account, 25 name and
        // 14 kind put the description at offset 57, 20 wide.
        for (int i = 1; i <= list.row_count(); ++i) v.push_back(text::trim(text::substr(list.visible_text(i), 57, 20)));
        return v;
    }
    static std::string label(forms::Form& w, const char* n) { return w.get<forms::Label>(n).caption(); }
    int64_t estimate = 0, invoiced = 0, cancelled = 0, from_orders = 0;
    std::vector<Value> document;
};

TEST_F(DocumentListTest, SavedDocumentsOfTheRangeByKind) {
    forms::Form& w = open("sl_list_saved_invs", d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.caption(),
              "Sales Ledger  -  List Saved Invoices, Credit Notes, Advice Notes, Proforma's, etc.  for All Accounts");
    EXPECT_EQ(descs(w), (std::vector<std::string>{"Not yet posted", "Estimate for racking"}));
    const std::string first = w.get<forms::ListBox>("list1").visible_text(1);
    EXPECT_EQ(text::rtrim(first), "21/01/25 BRI002   Brightwater Engineering  Invoice       Not yet posted      " +
                                      text::pad_left("500.00", 18));
    auto& type = w.get<forms::ComboBox>("cbo_type");
    type.set_list_index(7);  // Estimates Only
    app->click(w["cmd_load"]);
    EXPECT_EQ(descs(w), (std::vector<std::string>{"Estimate for racking"}));
    type.set_list_index(4);  // Credit Notes Only
    app->click(w["cmd_load"]);
    // An empty result still fills one row with a message, so the test compares the text instead of
    // expecting no rows.
    EXPECT_EQ(w.get<forms::ListBox>("list1").rows(), (std::vector<std::string>{"No saved invoices or credit notes."}));
    EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());

    // The last load left only the message row; the first kind brings both documents back, which
    // makes row 2 the estimate.
    type.set_list_index(1);
    app->click(w["cmd_load"]);
    app->select_row(w.get<forms::ListBox>("list1"), 2);
    app->dbl_click(w["list1"]);
    // Moves the cursor to the estimate so that the expected code comes from that record.
    ds->get("sl_th").go(estimate);
    EXPECT_EQ(document, (std::vector<Value>{Value(""), Value(ds->get("sl_th").text("th_tcode"))}));
}

TEST_F(DocumentListTest, ProformasWithTheOpenOnlyOptionKeptForTheUser) {
    forms::Form& w = open("sl_list_proformas", d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.caption(), "Sales Ledger  -  List Proformas for All Accounts");
    EXPECT_EQ(descs(w), (std::vector<std::string>{"Invoiced", "Cancelled", "From an order", "Proforma"}));
    // Offset 43, which holds the kind in the saved documents list, holds the reference here.
    EXPECT_EQ(text::substr(w.get<forms::ListBox>("list1").visible_text(1), 43, 14), "PRO0002       ");
    EXPECT_EQ(label(w, "lbl_count"), "4");
    // The three added proformas make 10 + 20 + 30 = 60.00, so the shared ledger's own is 700.00;
    // open only leaves 30 + 700 = 730.00.
    EXPECT_EQ(text::trim(label(w, "lbl_total")), "760.00");
    // Ticking the box refreshes rows and total by itself, with no click on Load Data.
    app->click(w["chk_open"]);
    EXPECT_EQ(descs(w), (std::vector<std::string>{"From an order", "Proforma"}));
    EXPECT_EQ(text::trim(label(w, "lbl_total")), "730.00");
    EXPECT_EQ(app->user.prefs.substr(32, 1), "Y");

    // A range that ends before it begins: Load Data is refused until it is put right.
    app->set_value_as_user(w["txt_to"], Value(d(2024, 12, 31)));
    EXPECT_EQ(ui.message_texts().back(), "The 'to' date cannot be before the 'From' date.  ");
    EXPECT_FALSE(w.get<forms::Button>("cmd_load").enabled());
    // Moving the start back to 1 December makes the range valid again, so the same button now
    // loads, and finds nothing.
    app->set_value_as_user(w["txt_from"], Value(d(2024, 12, 1)));
    app->click(w["cmd_load"]);
    EXPECT_EQ(w.get<forms::ListBox>("list1").rows(), (std::vector<std::string>{"No proforma's."}));
    EXPECT_EQ(label(w, "lbl_count"), "0");
}

TEST_F(DocumentListTest, AViewOnlyUserIsOfferedToViewTheSavedItem) {
    // Done before the window opens, since the caption is checked straight after. Only position 2
    // differs from '0'.
    change_company(*app, [](frame::CompanyContext& c) {
        c.user_profile = std::string(100, '0');
        c.user_profile[2] = '2';
    });
    forms::Form& w = open("sl_list_saved_invs", d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.get<forms::Button>("cmd_document").caption(), "View Saved Item");
}

}  // namespace
}  // namespace acc::sales
