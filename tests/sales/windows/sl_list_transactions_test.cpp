// The list of the ledger's transactions over the shared ledger, driven as a user would:
// the rows of a range in date, kind and reference order (saved, proforma and deleted
// records never), the filters, the totals of the whole range under paging, the bad
// inputs, the clipboard and the windows a row opens; nothing is written.
#include <gtest/gtest.h>

#include "platform/forms/registry.h"
#include "sales/windows/sl_list_transactions.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

// Right-aligns an amount in the 12 characters each value column takes: "600.00" gets six blanks in
// front.
std::string amt(const char* v) { return text::pad_left(v, 12); }

// Adds recorders for the daybook, document and account windows to the shared ledger. Each kind has
// its own vector, so a test can tell which window was opened and with what.
class TransactionListTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        registry.add("sl_report_daybook", [this] { return std::make_unique<Recorder>(daybook); });
        for (const char* n : {"sl_tran_invoice_1", "sl_tran_invoice_2"})
            registry.add(n, [this] { return std::make_unique<Recorder>(document); });
        registry.add("sl_account_details_1", [this] { return std::make_unique<Recorder>(account); });
        registry.add("sl_account_details_2", [this] { return std::make_unique<Recorder>(account); });
        // The table is created and opened before its one department, NORTH, is appended; the
        // department filter is tested against it.
        create("ac_cd");
        ds->open("ac_cd");
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}});
        app->program.date = d(2025, 3, 14);
    }
    struct Recorder : forms::Form {
        explicit Recorder(std::vector<Value>& got) : Form("recorder"), got_(got) {}
        bool Init() override {
            // Stops at the first null parameter, while empty strings are kept, so the daybook's
            // blank fourth parameter is recorded and the fifth after it is still reached.
            for (size_t n = 1; !param(n).is_null(); ++n) got_.push_back(param(n));
            return true;
        }
        std::vector<Value>& got_;
    };
    // Types the start date before the end date, then loads, so a reversed range passes through the
    // same steps as a good one.
    forms::Form& open(Date from, Date to) {
        forms::Form* f = app->open("sl_list_transactions_2");
        EXPECT_TRUE(f && app->is_open(f));
        app->set_value_as_user((*f)["txt_from"], Value(from));
        app->set_value_as_user((*f)["txt_to"], Value(to));
        app->click((*f)["cmd_load"]);
        return *f;
    }
    // Returns the current page only. Trailing blanks are cut, so a row whose last columns are
    // blank ends at its last printed amount; list row 1 becomes element 0.
    static std::vector<std::string> shown(forms::Form& w) {
        std::vector<std::string> v;
        auto& list = w.get<forms::ListBox>("list1");
        for (int i = 1; i <= list.row_count(); ++i) v.push_back(text::rtrim(list.visible_text(i)));
        return v;
    }
    static std::string refs(forms::Form& w) {
        std::string out;
        // The reference starts at offset 50, after 9 for the date, 9 account, 18 customer and 14
        // kind. Each one is followed by a blank, hence the blank that ends the expected strings.
        for (const std::string& r : shown(w)) out += text::trim(text::substr(r, 50, 8)) + " ";
        return out;
    }
    static std::string label(forms::Form& w, const char* n) { return w.get<forms::Label>(n).caption(); }
    std::vector<Value> daybook, document, account;
};

TEST_F(TransactionListTest, ListsThePostedTransactionsOfTheRangeWithTheirTotals) {
    forms::Form& w = open(d(2025, 1, 1), d(2025, 1, 31));
    EXPECT_EQ(w.caption(), "Sales Ledger  -  List Transactions for All Accounts");
    EXPECT_EQ(w.get<forms::ListBox>("list1").heading(),
              "Date     A/c      Customer          Type          Ref      Description/Job    Value       Ostdg        Cost"
              "  VAT Registration");
    // INV0999 comes after INV1003 because date and kind sort before the reference.
    EXPECT_EQ(refs(w), "INV1003 INV0999 INV1004 DBN0001 ");
    EXPECT_EQ(shown(w)[0], "01/01/25 ABB001   Abbott Office Sup Invoice       INV1003  Chairs      " + amt("600.00") +
                               amt("300.00") + amt("250.00"));
    // A fully allocated invoice without cost: both blank.
    EXPECT_EQ(shown(w)[2].substr(71), amt("360.00"));
    EXPECT_EQ(label(w, "lbl_count"), "4");
    // INV1003 gives 600.00 and INV1004 360.00, which leaves 36.00 for the other two. Outstanding
    // is 300.00 + 36.00, as INV1004 is fully allocated, and cost is 250.00 + 30.00.
    EXPECT_EQ(text::trim(label(w, "lbl_total_value")), "996.00");
    EXPECT_EQ(text::trim(label(w, "lbl_total_ostdg")), "336.00");
    EXPECT_EQ(text::trim(label(w, "lbl_total_cost")), "280.00");

    // Outstanding only drops the allocated invoice; a kind keeps only its own.
    app->click(w["chk_outstanding"]);
    // The tick takes effect without Load Data. It stays set below, so the kind filter is applied
    // on top of it.
    EXPECT_EQ(refs(w), "INV1003 INV0999 DBN0001 ");
    w.get<forms::ComboBox>("cbo_type").set_list_index(3);
    app->click(w["cmd_load"]);
    EXPECT_EQ(refs(w), "DBN0001 ");
    EXPECT_EQ(label(w, "lbl_count"), "1");

    app->click(w["cmd_daybook"]);
    // The daybook receives the window's range and the chosen kind, 3, so it reports on what the
    // list was asked for. The order of the parameters is part of the check.
    EXPECT_EQ(daybook, (std::vector<Value>{Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(3)), Value(""),
                                           Value(Decimal(1))}));
}

TEST_F(TransactionListTest, BadInputListsNothingAndSaysWhy) {
    forms::Form& w = open(d(2025, 1, 31), d(2025, 1, 1));
    // Comparing the whole message list proves the reversed range is reported once, although two
    // dates were typed and Load Data clicked.
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"The 'to' date can not be before the 'From' date.  "}));
    EXPECT_EQ(shown(w), (std::vector<std::string>{"No transactions."}));
    EXPECT_EQ(label(w, "lbl_count"), "0");
    EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());

    // The range is put right first, so the department is the only input left to refuse.
    app->set_value_as_user(w["txt_from"], Value(d(2025, 1, 1)));
    app->set_value_as_user(w["txt_to"], Value(d(2025, 1, 31)));
    app->set_value_as_user(w["txt_department"], Value("west"));
    app->click(w["cmd_load"]);
    EXPECT_EQ(ui.message_texts().back(), "Department code not found?    ");
    EXPECT_EQ(shown(w), (std::vector<std::string>{"No transactions."}));
    app->set_value_as_user(w["txt_department"], Value("north"));
    app->click(w["cmd_load"]);
    EXPECT_EQ(shown(w), (std::vector<std::string>{"No transactions."}));  // a department nobody used
}

TEST_F(TransactionListTest, PagesKeepTheTotalsOfTheWholeRangeAndCopyRows) {
    // Twenty more invoices on one day, one of a customer that is gone.
    for (int i = 0; i < 20; ++i)
        sale({i == 19 ? std::string("      99") : c3, "C", invoice, d(2025, 3, 5), "X" + std::to_string(100 + i), "Extra", "1.00"});
    forms::Form& w = open(d(2025, 3, 1), d(2025, 3, 31));
    EXPECT_EQ(shown(w).size(), 15u);
    // The twenty sales and the ledger's own March invoice make 21: 15 on the first page and 6 on
    // the second. The total is 20 x 1.00 + 480.00, whichever page is shown.
    EXPECT_EQ(label(w, "lbl_count"), "21");
    EXPECT_EQ(text::trim(label(w, "lbl_total_value")), "500.00");
    ASSERT_TRUE(w.get<forms::Button>("cmd_page_down").enabled());
    app->click(w["cmd_page_down"]);
    ASSERT_EQ(shown(w).size(), 6u);
    // X119, the sale without a customer, has the highest reference and so comes last. The 26
    // characters cover the blank account (9) and the name column (17).
    EXPECT_EQ(shown(w)[5].substr(9, 26), "         Unknown?         ");
    EXPECT_FALSE(w.get<forms::Button>("cmd_page_down").enabled());

    auto& list = w.get<forms::ListBox>("list1");
    // Rows 1 and 3 of the second page, leaving a gap, so the copy must take the selected rows and
    // not a run of them.
    list.set_selected(1, true);
    list.set_selected(3, true);
    app->set_focus(list);
    app->press_key(w, 'C');
    EXPECT_EQ(ui.clipboard, text::trim(shown(w)[0]) + "\r\n" + text::trim(shown(w)[2]) + "\r\n");
    app->press_key(w, 'a');
    // One line break for each of the 21 transactions: this key copies both pages, not just the 6
    // rows on screen.
    EXPECT_EQ(std::count(ui.clipboard.begin(), ui.clipboard.end(), '\n'), 21);
}

TEST_F(TransactionListTest, ARowOpensItsTransactionAndItsCustomer) {
    forms::Form& w = open(d(2025, 3, 1), d(2025, 3, 31));
    // The button stays disabled until a row is chosen, as there is no transaction to open yet.
    EXPECT_FALSE(w.get<forms::Button>("cmd_details").enabled());
    app->select_row(w.get<forms::ListBox>("list1"), 1);
    app->click(w["list1"]);
    ASSERT_TRUE(w.get<forms::Button>("cmd_details").enabled());
    app->click(w["cmd_details"]);
    // If the record cannot be found, the expected code is empty, so the check does not compare
    // against whatever record the cursor was left on.
    EXPECT_EQ(document, (std::vector<Value>{Value(""), Value(ds->get("sl_th").go(sl.c1_mar_inv) ? ds->get("sl_th").text("th_tcode") : "")}));
    // The row chosen above still applies, and the customer window gets just the account code.
    app->click(w["cmd_customer"]);
    EXPECT_EQ(account, (std::vector<Value>{Value(c1)}));
}

TEST_F(TransactionListTest, AUserWithoutAccessIsRefused) {
    // Only position 2 of the profile changes. The refusal happens on opening: no form is returned
    // and the single message gives the reason.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[2] = '9'; });
    EXPECT_EQ(app->open("sl_list_transactions_1"), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Sorry, you do not have the access rights to the Sales Ledger.  "}));
}

}  // namespace
}  // namespace acc::sales
