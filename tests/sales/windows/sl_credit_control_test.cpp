// The credit control window driven as a user would over customers of its own beside the
// shared ledger (whose customers carry no balance and are not examined): rows, totals and
// dispute totals, the department filter, the options kept for the user, the reloads on
// activation, the windows it opens, and a user without access to the ledger.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "platform/forms/registry.h"
#include "sales/windows/sl_credit_control.h"
#include "sales/windows/sl_credit_control_list_trans.h"
#include "sales/windows/sl_windows.h"
#include "support/opened_window.h"
#include "support/book_fixture.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

// Stands in for a window the credit control opens, keeping what it was given.
using Opened = acc::testing::OpenedWindow;

std::string amt(const char* v) { return text::pad_left(v, 15); }

class CreditControlTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        registry.add("sl_report_aged_debt_summary", [this] { return std::make_unique<Opened>(report_opened); });
        registry.add("sl_credit_control_list_trans", [this] { return std::make_unique<Opened>(trans_opened); });
        create("ac_cd");
        ds->open("ac_cd");
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}});
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("SOUTH")}});
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("WEST")}});
        app->program.date = d(2025, 3, 14);
        app->user.prefs = "YYN";
        // Beside the shared ledger's two customers who owe (ABB001, BRI002), whose items
        // have no department: Dawson, an old invoice in dispute and a current one; Evans,
        // in credit, its payment disputed; Fox, items in NORTH that cancel out; Grant, a
        // balance of zero.
        dawson = add_customer("DAW001", "Dawson Building Supplies Ltd");
        item(dawson, invoice, d(2025, 1, 2), "400.50", d(2025, 2, 1), "Y", "NORTH");
        item(dawson, invoice, d(2025, 3, 10), "99.50", d(2025, 4, 9), "", "SOUTH");
        evans = add_customer("EVA001", "Evans");
        item(evans, payment, d(2025, 1, 28), "-80", d(2025, 1, 28), "Y", "");
        fox = add_customer("FOX001", "Fox");
        item(fox, invoice, d(2025, 3, 1), "10", d(2025, 3, 31), "", "NORTH");
        item(fox, credit_note, d(2025, 3, 2), "-10", d(2025, 3, 2), "", "NORTH");
        item(fox, invoice, d(2025, 3, 5), "7", d(2025, 4, 4), "", "");
        grant = add_customer("GRA001", "Grant");
        item(grant, invoice, d(2025, 3, 1), "25", d(2025, 3, 31), "", "NORTH");
        item(grant, credit_note, d(2025, 3, 1), "-25", d(2025, 3, 31), "", "SOUTH");
    }
    void item(const std::string& acode, int type, Date tdate, const char* ostdg, Date pdate, const char* dispute,
              const char* dept) {
        const int64_t rec = sale({acode, "C", type, tdate, "R", "", ostdg, "0", "0", ostdg, pdate});
        ds->get("sl_th").replace_at(rec, {{"th_dispute", Value(dispute)}, {"th_dept", Value(dept)}});
    }
    sl_credit_control& open() {
        forms::Form* f = app->open("sl_credit_control_2");
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<sl_credit_control&>(*f);
    }
    static std::vector<std::string> rows(forms::Form& w) {
        std::vector<std::string> v;
        auto& list = w.get<forms::ListBox>("list1");
        for (int i = 1; i <= list.row_count(); ++i) v.push_back(text::rtrim(list.visible_text(i)));
        return v;
    }
    // The rows of the customers of one code prefix.
    static std::vector<std::string> rows_of(forms::Form& w, const std::string& prefix) {
        std::vector<std::string> v;
        for (const std::string& r : rows(w))
            if (r.rfind(prefix, 0) == 0) v.push_back(r);
        return v;
    }
    static std::vector<std::string> line(forms::Form& w, const char* prefix) {
        std::vector<std::string> v;
        for (int k = 1; k <= 6; ++k) v.push_back(w.get<forms::Label>(prefix + std::to_string(k)).caption());
        return v;
    }
    static std::string caption(forms::Form& w, const char* n) { return w.get<forms::Label>(n).caption(); }
    void choose(forms::Form& w, const char* combo, int n) {
        auto& c = w.get<forms::ComboBox>(combo);
        c.set_list_index(n);
        c.InteractiveChange();
    }

    std::string dawson, evans, fox, grant;
    std::vector<std::vector<Value>> report_opened, trans_opened;
};

TEST_F(CreditControlTest, ListsTheCustomersWhoOweOrAreInCreditWithTheirTotals) {
    sl_credit_control& w = open();
    EXPECT_EQ(w.caption(), "Sales Ledger  -  Debtors Control");
    EXPECT_EQ(w.get<forms::CheckBox>("chk_pence").caption(), "Include Pence");
    EXPECT_EQ(caption(w, "lbl_date"), "Aged at 14/03/2025");  // the working date
    // Grant's balance is zero: not examined.
    EXPECT_EQ(rows(w).size(), 5u);
    EXPECT_EQ(rows_of(w, "DAW"), (std::vector<std::string>{"DAW001   Dawson Building Sup" + amt("99.50") + amt("") +
                                                           amt("400.50") + amt("") + amt("500.00") + amt("400.50") + "*"}));
    EXPECT_EQ(rows_of(w, "EVA"), (std::vector<std::string>{"EVA001   Evans              " + amt("") + amt("-80.00") +
                                                           amt("") + amt("") + amt("-80.00") + amt("-80.00") + "*"}));
    // Fox's credit note is overdue though current.
    EXPECT_EQ(rows_of(w, "FOX"), (std::vector<std::string>{"FOX001   Fox                " + amt("7.00") + amt("") +
                                                           amt("") + amt("") + amt("7.00") + amt("-10.00")}));
    EXPECT_EQ(line(w, "lbl_total"), (std::vector<std::string>{"586.50", "-8.00", "940.50", "0.00", "1,519.00", "922.50"}));
    // Evans' disputed payment lowers the disputed columns; the overdue dispute total is
    // kept from going below zero after each customer.
    EXPECT_EQ(line(w, "lbl_dispute"), (std::vector<std::string>{"0.00", "-80.00", "400.50", "0.00", "320.50", "320.50"}));
    EXPECT_EQ(caption(w, "lbl_customers"), "5");
    EXPECT_EQ(w.aged_record(), (std::vector<std::string>{c1, c2, dawson, evans, fox}));

    // Excluding accounts in credit drops Evans from the rows and totals, not from the
    // dispute totals; without pence the amounts are whole units.
    app->click(w["chk_credit"]);
    app->click(w["chk_pence"]);
    EXPECT_TRUE(rows_of(w, "EVA").empty());
    EXPECT_EQ(rows_of(w, "DAW"), (std::vector<std::string>{"DAW001   Dawson Building Sup" + amt("100") + amt("") +
                                                           amt("401") + amt("") + amt("500") + amt("401") + "*"}));
    EXPECT_EQ(line(w, "lbl_total"), (std::vector<std::string>{"587", "72", "941", "0", "1,599", "1,003"}));
    EXPECT_EQ(line(w, "lbl_dispute"), (std::vector<std::string>{"0", "-80", "401", "0", "321", "321"}));
    EXPECT_EQ(caption(w, "lbl_customers"), "4");
}

TEST_F(CreditControlTest, DepartmentsAndMethodsChangeTheRowsAndHeadings) {
    sl_credit_control& w = open();
    auto& depts = w.get<forms::ComboBox>("cbo_department");
    ASSERT_EQ(depts.items().size(), 5u);
    EXPECT_EQ(depts.items()[2].text, "NORTH");
    choose(w, "cbo_department", 3);  // NORTH: Fox's items cancel out, Grant is never examined
    EXPECT_EQ(rows(w), (std::vector<std::string>{"DAW001   Dawson Building Sup" + amt("") + amt("") + amt("400.50") +
                                                 amt("") + amt("400.50") + amt("400.50") + "*"}));
    choose(w, "cbo_department", 2);  // None: only items without a department
    EXPECT_EQ(rows(w).size(), 4u);
    EXPECT_TRUE(rows_of(w, "DAW").empty());
    EXPECT_EQ(rows_of(w, "EVA").size(), 1u);
    choose(w, "cbo_department", 1);

    choose(w, "cbo_aged_type", 4);  // due date: the payment is current, still overdue
    EXPECT_EQ(caption(w, "lbl_heading2"),
              "Code     Customer                   Current        30 days        60 days        60 days            Due            Due");
    EXPECT_EQ(rows_of(w, "EVA")[0], "EVA001   Evans              " + amt("-80.00") + amt("") + amt("") + amt("") + amt("-80.00") +
                              amt("-80.00") + "*");
    EXPECT_EQ(app->user.prefs.substr(7, 1), "4");
    choose(w, "cbo_aged_type", 2);
    EXPECT_EQ(caption(w, "lbl_heading2"),
              "Code     Customer                       Mar            Feb            Jan          Older            Due            Due");
}

TEST_F(CreditControlTest, NoDebtorsLeavesTheDetailsButtonOffAndTheTotalsZero) {
    sl_credit_control& w = open();
    choose(w, "cbo_department", 5);  // WEST: nobody's items
    EXPECT_EQ(rows(w), (std::vector<std::string>{"No outstanding debtors."}));
    EXPECT_EQ(caption(w, "lbl_customers"), "0");
    EXPECT_EQ(line(w, "lbl_total"), std::vector<std::string>(6, "0.00"));
    app->select_row(w.get<forms::ListBox>("list1"), 1);
    app->click(w["list1"]);
    EXPECT_FALSE(w.get<forms::Button>("cmd_details").enabled());
    app->right_click(w["list1"]);
    EXPECT_TRUE(trans_opened.empty());
}

TEST_F(CreditControlTest, OptionsAreKeptAndTheRowsOpenTheirWindows) {
    app->user.prefs = "NYY    9";  // a method out of range opens on "30 day" and stores "1"
    sl_credit_control& w = open();
    EXPECT_EQ(w.get<forms::ComboBox>("cbo_aged_type").list_index(), 1);
    EXPECT_EQ(app->user.prefs.substr(7, 1), "1");
    EXPECT_FALSE(w.get<forms::CheckBox>("chk_pence").checked());

    app->select_row(w.get<forms::ListBox>("list1"), 1);
    app->click(w["list1"]);
    EXPECT_TRUE(w.get<forms::Button>("cmd_details").enabled());
    app->right_click(w["list1"]);
    ASSERT_EQ(trans_opened.size(), 1u);
    EXPECT_EQ(trans_opened[0], (std::vector<Value>{Value(c1)}));

    choose(w, "cbo_aged_type", 6);
    choose(w, "cbo_department", 4);
    app->click(w["cmd_print"]);
    ASSERT_EQ(report_opened.size(), 1u);
    EXPECT_EQ(report_opened[0], (std::vector<Value>{Value(Decimal(1)), Value(Decimal(0)), Value(Decimal(6)),
                                                    Value(Decimal(4))}));

    // A new item shows on activation while Automatic Refresh is ticked, but not on the
    // activation that follows the reload of a changed option.
    item(fox, invoice, d(2025, 3, 12), "5", d(2025, 4, 12), "", "SOUTH");
    w.Activate();
    EXPECT_EQ(rows(w).size(), 1u);
    w.Activate();
    ASSERT_EQ(rows(w).size(), 2u);  // SOUTH: Dawson's current invoice and Fox's new one
    EXPECT_EQ(rows(w)[1].substr(0, 6), "FOX001");

    app->click(w["chk_refresh"]);  // off
    app->press_key(w, forms::key::escape);
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(app->user.prefs.substr(0, 3), "NNY");
}

TEST_F(CreditControlTest, AUserWithoutAccessToTheLedgerIsRefused) {
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); c.user_profile[2] = '9'; });
    EXPECT_EQ(app->open("sl_credit_control_1"), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Sorry, you do not have the access rights to the Sales Ledger.  "}));
}

TEST_F(CreditControlTest, TheCustomersOpenItemsOpenTheirTransactions) {
    forms::Form* f = app->open(std::make_unique<sl_credit_control_list_trans>(), {Value(dawson)});
    ASSERT_TRUE(f && app->is_open(f));
    EXPECT_EQ(caption(*f, "lbl_customer"), "DAW001  Dawson Building Supplies Ltd");
    auto& list = f->get<forms::ListBox>("list1");
    ASSERT_EQ(list.row_count(), 2);
    EXPECT_EQ(text::rtrim(list.visible_text(1)), "02/01/25 Invoice       R        " + std::string(24, ' ') +
                                                     " 01/02/25      400.50      400.50");
    app->select_row(list, 1);
    app->click(f->get<forms::ListBox>("list1"));
    EXPECT_TRUE(f->get<forms::Button>("cmd_details").enabled());
    app->close(*f);

    forms::Form* none = app->open(std::make_unique<sl_credit_control_list_trans>(), {Value(grant)});
    ASSERT_TRUE(none && app->is_open(none));
    app->close(*none);
    forms::Form* gone = app->open(std::make_unique<sl_credit_control_list_trans>(), {Value("      77")});
    ASSERT_TRUE(gone);
    EXPECT_EQ(caption(*gone, "lbl_customer"), "Customer account not found?");
    EXPECT_EQ(gone->get<forms::ListBox>("list1").rows(), (std::vector<std::string>{"No outstanding transactions."}));
}

TEST_F(CreditControlTest, ShowingTheListsWritesNothing) {
    const auto tables = {"sl_ac", "sl_th", "ac_cd"};
    const std::string before = acc::testing::table_snapshot(app->environment(), tables);
    sl_credit_control& w = open();
    for (int m = 1; m <= 6; ++m) choose(w, "cbo_aged_type", m);
    app->click(w["cmd_ok"]);
    for (const char* name : {"sl_list_transactions_2", "sl_list_saved_invs", "sl_list_proformas"}) {
        forms::Form* f = app->open(name);
        ASSERT_TRUE(f && app->is_open(f)) << name;
        app->set_value_as_user((*f)["txt_from"], Value(d(2024, 1, 1)));
        app->click((*f)["cmd_load"]);
        app->close(*f);
    }
    EXPECT_EQ(acc::testing::table_snapshot(app->environment(), tables), before);
}

}  // namespace
}  // namespace acc::sales
