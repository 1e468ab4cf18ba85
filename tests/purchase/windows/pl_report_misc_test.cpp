// The miscellaneous purchase reports window driven as a user would: opened from the
// menu rows, its caption and start page, the report buttons with their help lines and
// the quiet mode over them, each page's defaults, checks and messages, Run Report kept
// off while a code is not on file, values kept between pages, and each report run from
// its page and read back: headings, a group across a page break, the catch-all row,
// totals and closing lines.
#include <gtest/gtest.h>

#include "frame/menu/main_menu.h"
#include "frame/window/input_flags.h"
#include "purchase/windows/pl_report_misc.h"
#include "purchase/windows/pl_windows.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

// Drives the reports window, whose pages each hold one report's options, and reads the printed
// result back as text. A report button on the form brings up its page, the helpers set controls on
// that page by number, and the page's own output control runs the report. SetUp adds the tables,
// codes, tax names and working date first, then marks one January invoice with a department and
// one December payment with a payment type. The tests share these few transactions, so a changed
// amount in the ledger fixture moves several expected totals at once.
class PlReportMiscTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        register_purchase_windows(registry);
        // Created and opened here on top of what the base fixture sets up, before a report or a
        // test can use them.
        for (const char* t : {"pl_td", "pl_to", "pl_tx", "nl_ac"}) {
            create(t);
            ds->open(t);
        }
        department("NORTH");
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")}});
        ds->get("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")}});
        app->program.date = d(2025, 3, 14);
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_istax_pl = true;
            c.app_tax = "Value Added Tax";
            c.app_tax_short = "VAT";
            c.app_year = "2025";
        });
        db::Cursor& th = ds->get("pl_th");
        th.go(pl.s2_jan_inv);
        // Only this invoice gets a department. The other January purchases stay without one and so
        // fall into the catch-all row of the department report.
        th.replace("th_dept", Value("NORTH"));
        th.go(pl.s1_dec_pay);
        // Gives the December payment a type that has a description on file, so the payment report
        // can print "Cheque" beside the code.
        th.replace("th_ptype", Value("CHQ"));
    }
    pl_report_misc& open() {
        forms::Form* f = app->open("pl_report_misc");
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<pl_report_misc&>(*f);
    }
    static forms::PageFrame& frame_of(forms::Form& w) { return w.get<forms::PageFrame>("Pageframe1"); }
    static forms::Page& page(forms::Form& w, int n) { return frame_of(w).page(n); }
    template <class T>
    static T& on(forms::Form& w, int n, const char* name) {
        // Control names such as txt_from are used on several pages, so the search starts from the
        // numbered page and not from the form. The cast to a reference throws if the control is of
        // another type.
        return dynamic_cast<T&>(*page(w, n).find(name));
    }
    static ui::reportoutput& output(forms::Form& w, int n) { return on<ui::reportoutput>(w, n, "cmd_report"); }
    void show(forms::Form& w, const char* button) { app->click(w.get<forms::Button>(button)); }
    // The output control is made of several parts, so the click goes to the button inside it.
    void run(forms::Form& w, int n) { app->click(output(w, n).button()); }
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    void set(forms::Form& w, int n, const char* name, const Value& v) {
        // Goes through the application as typed input, so the window's checks and messages run as
        // they would for a user.
        app->set_value_as_user(on<forms::Control>(w, n, name), v);
    }
    // The lines of every page of the last run, one after another.
    std::vector<std::string> lines() {
        // Joins the pages without a mark between them. A row number in the tests therefore equals
        // the row on paper only while the report is still on its first page.
        std::vector<std::string> out;
        for (const auto& p : pages()) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    // Looks for the text anywhere in a line, for checks where the row depends on how much was
    // printed before it.
    static bool has(const std::vector<std::string>& l, const std::string& s) {
        for (const auto& x : l)
            if (x.find(s) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PlReportMiscTest, OpensOnItsStartPageWithItsDefaults) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  Miscellaneous Reports");
    EXPECT_EQ(frame_of(w).active_page(), 1);
    EXPECT_FALSE(frame_of(w).tabs());
    EXPECT_FALSE(w.get<forms::Label>("lbl_processing").visible());
    EXPECT_EQ(w.get<forms::Label>("lbl_processing").caption(), "      Processing.....");
    EXPECT_EQ(w.get<forms::Button>("cmd_tax_analysis").caption(), "Purchase VAT Analysis");
    EXPECT_TRUE(w.get<forms::Button>("cmd_tax_analysis").visible());
    // Last month on every dated page, with its weekday names.
    for (int n : {2, 4, 6, 8}) {
        // The working date is 14/03/2025, so last month runs from 01/02/2025 to 28/02/2025, a
        // Saturday and a Friday.
        EXPECT_EQ(on<forms::TextBox>(w, n, "txt_from").value().date(), d(2025, 2, 1)) << n;
        EXPECT_EQ(on<forms::TextBox>(w, n, "txt_to").value().date(), d(2025, 2, 28)) << n;
        EXPECT_EQ(on<forms::Label>(w, n, "lbl_from_day").caption(), "Saturday") << n;
        EXPECT_EQ(on<forms::Label>(w, n, "lbl_to_day").caption(), "Friday") << n;
    }
    EXPECT_EQ(on<forms::TextBox>(w, 3, "txt_year").value().text(), "2025");
    EXPECT_EQ(on<forms::Label>(w, 4, "lbl_tax").caption(), "VAT");
    EXPECT_EQ(on<forms::Label>(w, 4, "lbl_tax_desc").caption(), "Leave blank for all tax codes");
    EXPECT_EQ(on<forms::ComboBox>(w, 2, "cbo_type").list_index(), 1);

    // A report button: its page, its help line, quiet while the pointer is over it.
    forms::Button& b = w.get<forms::Button>("cmd_analysis_by_dept");
    app->mouse_enter(b);
    EXPECT_TRUE(w.over_button());
    EXPECT_EQ(w.help_line().substr(0, 40), "This will  produce an analysis of purcha");
    app->click(b);
    EXPECT_EQ(frame_of(w).active_page(), 6);
    EXPECT_EQ(on<forms::Label>(w, 6, "Label1").caption(), "ANALYSIS: PURCHASES BY DEPARTMENT");
    app->mouse_leave(b);
    EXPECT_FALSE(w.over_button());
    EXPECT_EQ(w.help_line(), "");

    // Without tax registration the tax button is hidden.
    app->release_all();
    // Changed after the windows are released, so that the window opened next is built with tax
    // switched off.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_istax = false; });
    EXPECT_FALSE(open().get<forms::Button>("cmd_tax_analysis").visible());
}

TEST_F(PlReportMiscTest, TheMenuRowsOpenIt) {
    // The basic and the full menu's rows, each the window itself, not the placeholder.
    int rows = 0;
    for (const frame::MenuTable& t : frame::menu_tables())
        for (const frame::MenuRow& r : *t.rows)
            if (r.target == "pl_report_misc") {
                ++rows;
                EXPECT_EQ(r.caption, "Miscellaneous Reports");
                EXPECT_EQ(r.act, frame::MenuAct::Window);
            }
    // Counts over all the menu tables, so a row lost from one menu or added to another fails here
    // even when the remaining rows are right.
    EXPECT_EQ(rows, 2);
    forms::Form* f = app->open("pl_report_misc");
    EXPECT_NE(dynamic_cast<pl_report_misc*>(f), nullptr);
}

TEST_F(PlReportMiscTest, ChecksMessagesAndValuesKeptBetweenPages) {
    auto& w = open();
    show(w, "cmd_purchase_analysis");
    // Reversed dates: both marked, no message, Run Report still on.
    set(w, 2, "txt_from", Value(d(2025, 3, 10)));
    // From is now 10/03/2025 and To still 28/02/2025. Both boxes are marked, since either of them
    // may be the wrong one.
    EXPECT_EQ(on<forms::TextBox>(w, 2, "txt_from").back_colour(), frame::mandatory_colour);
    EXPECT_EQ(on<forms::TextBox>(w, 2, "txt_to").back_colour(), frame::mandatory_colour);
    EXPECT_EQ(on<forms::Label>(w, 2, "lbl_from_day").caption(), "Monday");
    EXPECT_TRUE(ui.message_texts().empty());
    // Reversed dates are only a warning by colour. A code that is not on file, by contrast,
    // switches the run off.
    EXPECT_TRUE(output(w, 2).enable());
    set(w, 2, "txt_from", Value(d(2025, 1, 1)));
    EXPECT_EQ(on<forms::TextBox>(w, 2, "txt_to").back_colour(), frame::normal_colour);

    // The department: not on file marks, tells and keeps Run Report off; over a find
    // button it marks without a message.
    set(w, 2, "txt_dept", Value("GONE"));
    EXPECT_EQ(last_message(), "Department code not found?     ");
    EXPECT_FALSE(output(w, 2).enable());
    // The count is kept because last_message would still return the earlier text. Only an
    // unchanged count proves that nothing new was shown.
    const size_t shown = ui.message_texts().size();
    app->mouse_enter(w.get<forms::Button>("cmd_cancel"));
    set(w, 2, "txt_dept", Value("GONE2"));
    EXPECT_EQ(ui.message_texts().size(), shown);
    app->mouse_leave(w.get<forms::Button>("cmd_cancel"));
    // The answer has to be waiting before the click, because the picker is modal and opens inside
    // it.
    ui.answer_modal("find_department", Value("NORTH   "));
    app->click(on<forms::Button>(w, 2, "cmd_find_department"));
    EXPECT_EQ(on<forms::TextBox>(w, 2, "txt_dept").back_colour(), frame::normal_colour);
    EXPECT_TRUE(output(w, 2).enable());
    // A cancelled picker changes nothing.
    ui.answer_modal("find_department", Value(""));
    app->click(on<forms::Button>(w, 2, "cmd_find_department"));
    // Trimmed because department codes are padded to eight places, as the picker's answer "NORTH
    // " shows.
    EXPECT_EQ(text::trim(on<forms::TextBox>(w, 2, "txt_dept").value().text()), "NORTH");
    // Typed text that matches no row of the Type list.
    set(w, 2, "cbo_type", Value("Everything"));
    EXPECT_EQ(last_message(),
              "Click the small down arrow head to the right hand side to select a valid type from the list.  ");
    EXPECT_FALSE(output(w, 2).enable());
    set(w, 2, "cbo_type", Value("Goods Only"));
    EXPECT_TRUE(output(w, 2).enable());

    // The tax code: "1" finds code " 1"; one not on file tells with the tax's name.
    show(w, "cmd_tax_analysis");
    set(w, 4, "txt_tax", Value("1"));
    EXPECT_EQ(on<forms::Label>(w, 4, "lbl_tax_desc").caption(), "Standard");
    set(w, 4, "txt_tax", Value("77"));
    EXPECT_EQ(last_message(), "Value Added Tax code not found?    ");
    EXPECT_EQ(on<forms::Label>(w, 4, "lbl_tax_desc").caption(), "not found?");
    EXPECT_FALSE(output(w, 4).enable());
    set(w, 4, "txt_tax", Value(""));
    // A blank code is valid and means all tax codes, so the description is emptied and the run is
    // allowed again.
    EXPECT_EQ(on<forms::Label>(w, 4, "lbl_tax_desc").caption(), "") << "the opening hint does not come back";
    EXPECT_TRUE(output(w, 4).enable());

    // The supplier: named when found, "A/C NOT FOUND?" with a stop message when not.
    show(w, "cmd_payments_by_payment_type");
    set(w, 8, "txt_supplier", Value("NOBODY"));
    EXPECT_EQ(last_message(), "No supplier with this account code found?  ");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    EXPECT_EQ(on<forms::Label>(w, 8, "lbl_supplier_name").caption(), "A/C NOT FOUND?");
    EXPECT_FALSE(output(w, 8).enable());
    ui.answer_modal("find_supplier", Value("FEN001"));
    app->click(on<forms::Button>(w, 8, "cmd_find_supplier"));
    EXPECT_EQ(on<forms::Label>(w, 8, "lbl_supplier_name").caption(), "Fenwick Paper Mills");
    EXPECT_TRUE(output(w, 8).enable());

    // Page 2 again: what it held.
    show(w, "cmd_purchase_analysis");
    EXPECT_EQ(frame_of(w).active_page(), 2);
    EXPECT_EQ(on<forms::TextBox>(w, 2, "txt_from").value().date(), d(2025, 1, 1));
    EXPECT_EQ(text::trim(on<forms::TextBox>(w, 2, "txt_dept").value().text()), "NORTH");
    // Row 2 is "Goods Only", picked earlier in this test. The list opens on row 1, so this value
    // was kept and is not a default.
    EXPECT_EQ(on<forms::ComboBox>(w, 2, "cbo_type").list_index(), 2);
}

TEST_F(PlReportMiscTest, EachPageRunsItsReport) {
    auto& w = open();
    // From is set first. On a page that opens with February, 01/01/2025 is still before
    // 28/02/2025, so the range is never reversed between the two steps.
    const auto january = [&](int n) {
        set(w, n, "txt_from", Value(d(2025, 1, 1)));
        set(w, n, "txt_to", Value(d(2025, 1, 31)));
    };
    // Purchases by department, each transaction.
    show(w, "cmd_analysis_by_dept");
    january(6);
    set(w, 6, "Optiongroup1", Value(int64_t{2}));
    run(w, 6);
    auto l = lines();
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0].substr(25, 31), "PURCHASE ANALYSIS BY DEPARTMENT");
    EXPECT_EQ(l[2], "Details of purchases by deparment for all purchases between 01/01/25 and 31/01/25");
    EXPECT_EQ(l[4].substr(0, 14), "Code    Depart");
    EXPECT_EQ(at(l[4], 56, 18), "VAT");
    EXPECT_EQ(at(l[6], 0, 8), "NORTH");
    EXPECT_EQ(at(l[6], 38, 18), "1,000.00");
    EXPECT_EQ(at(l[6], 56, 18), "200.00");
    EXPECT_EQ(at(l[6], 74, 7), "1");
    EXPECT_EQ(l[8], "Date     Reference      Our P/O        Type A/c.    Supplier                              Value");
    EXPECT_EQ(l[9], "12/01/25 GL77           PO1003         Inv  GRE002  Greystone Logistics                1,000.00");
    EXPECT_EQ(l[12].substr(0, 28), "        No department found?") << "the catch-all last, without a code";
    EXPECT_EQ(l[16].substr(0, 9), "09/01/25 ");
    EXPECT_EQ(at(l[16], 39, 5), "Crd");
    // A credit note is printed as a negative purchase, so it reduces the total of its department.
    EXPECT_EQ(at(l[16], 81, 14), "-40.00");
    EXPECT_EQ(l[19].substr(38), "       -----------       -----------   ----");
    EXPECT_EQ(at(l[20], 8, 26), "Total purchases:");
    EXPECT_EQ(at(l[20], 34, 22), "1,160.00") << "200.00 - 40.00 + 1,000.00";
    // Tax at 20 per cent on the net 1,160.00: 200.00 for NORTH and 32.00 for the purchases without
    // a department.
    EXPECT_EQ(at(l[20], 56, 18), "232.00");
    // Three amounts make up the value but the count is 2, so the credit note does not add to the
    // number of transactions.
    EXPECT_EQ(at(l[20], 74, 7), "2");
    EXPECT_EQ(text::trim(l[22]), "***  end of Purchase Analysis by Department report  ***");
    EXPECT_FALSE(w.get<forms::Label>("lbl_processing").visible());
    EXPECT_TRUE(output(w, 6).enable());

    // A short page: a department's transactions run over a page break under the heading alone.
    set_slot(201, 9);
    // Runs with the same options as before and only the page setting changed, so a second page
    // must come from the shorter paper.
    run(w, 6);
    const auto p = pages();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[1][0].substr(25, 31), "PURCHASE ANALYSIS BY DEPARTMENT");
    // Put back because the checks that follow count rows from the top of the first page, and extra
    // headings would shift them.
    set_slot(201, 0);

    // Payments by payment type for December, every supplier.
    show(w, "cmd_payments_by_payment_type");
    set(w, 8, "txt_from", Value(d(2024, 12, 1)));
    set(w, 8, "txt_to", Value(d(2024, 12, 31)));
    run(w, 8);
    l = lines();
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[0].substr(36, 24), "PAYMENTS BY PAYMENT TYPE");
    EXPECT_EQ(l[2], "Summary of payments between 01/12/24 and 31/12/24");
    EXPECT_EQ(l[4], "Code    Payment Type                         Payments           Refunds        Dishonored    Trans");
    EXPECT_EQ(at(l[6], 0, 8), "CHQ");
    EXPECT_EQ(at(l[6], 8, 27), "Cheque");
    // Payments are held as negative amounts in the ledger, and the report turns the sign round for
    // its Payments column.
    EXPECT_EQ(at(l[6], 35, 18), "480.00") << "the payment stored as -480.00";
    EXPECT_EQ(at(l[6], 89, 9), "1");
    EXPECT_EQ(at(l[8], 20, 15), "Totals:");
    EXPECT_EQ(at(l[8], 35, 18), "480.00");
    EXPECT_TRUE(has(l, "***  end of Payments by Payment Type report  ***"));
    // One supplier, each transaction.
    set(w, 8, "txt_supplier", Value("FEN001"));
    set(w, 8, "Optiongroup1", Value(int64_t{2}));
    run(w, 8);
    l = lines();
    // The heading says that one supplier was selected, so that a partial list is not taken for the
    // total of all payments.
    EXPECT_EQ(l[2], "Details of payments between 01/12/24 and 31/12/24 (one selected supplier only)");
    EXPECT_TRUE(has(l, "FEN001  Fenwick Paper Mills"));

    // The supplier activity: a year back to the working date; Max below Min marks both
    // amounts and still runs.
    show(w, "cmd_supplier_activity_analysis");
    // These defaults differ from the other dated pages: one year back from the working date, not
    // the month before it.
    EXPECT_EQ(on<forms::TextBox>(w, 10, "txt_from").value().date(), d(2024, 3, 14));
    EXPECT_EQ(on<forms::TextBox>(w, 10, "txt_to").value().date(), d(2025, 3, 14));
    set(w, 10, "txt_min", Value("100"));
    // With 100 as the minimum and no higher maximum the amounts are reversed, which marks both
    // boxes. Entering 5000 as the maximum clears them.
    EXPECT_EQ(on<forms::TextBox>(w, 10, "txt_min").back_colour(), frame::mandatory_colour);
    EXPECT_EQ(on<forms::TextBox>(w, 10, "txt_max").back_colour(), frame::mandatory_colour);
    set(w, 10, "txt_max", Value("5000"));
    EXPECT_EQ(on<forms::TextBox>(w, 10, "txt_max").back_colour(), frame::normal_colour);
    run(w, 10);
    l = lines();
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[0].substr(33, 23), "P/L - SUPPLIER ACTIVITY");
    EXPECT_EQ(l[2].substr(0, 22), "Trans. type: Purchases");
    EXPECT_EQ(l[2].substr(25), "Date from 14/03/24 to 14/03/25  Amount from 100 to 5,000");
    EXPECT_EQ(l[4], "A/c       Supplier                                                     Total Value");
    EXPECT_EQ(l[5].substr(0, 29), "FEN001    Fenwick Paper Mills");
    // Unlike the department report, this one adds the size of each amount. The credit note raises
    // the supplier's total to 700.00 and would otherwise have lowered it to 620.00.
    EXPECT_EQ(at(l[5], 60, 22), "700.00") << "400 + 200 + 60 and the credit note's 40 counted positive";
    EXPECT_EQ(l[6].substr(0, 6), "GRE002");
    EXPECT_EQ(text::trim(l[8]), "***  end of P/L - Supplier Activity Analysis report  ***");

    // Payment to terms by quarter to the end of 2023: the years over their first quarters.
    show(w, "cmd_analysis_payment_to_terms");
    // This page works back from a single closing date, so its default is the end of last month.
    EXPECT_EQ(on<forms::TextBox>(w, 7, "txt_to").value().date(), d(2025, 2, 28));
    EXPECT_EQ(on<forms::Label>(w, 7, "lbl_to_day").caption(), "Friday");
    set(w, 7, "txt_to", Value(d(2023, 12, 31)));
    EXPECT_EQ(on<forms::Label>(w, 7, "lbl_to_day").caption(), "Sunday");
    set(w, 7, "Optiongroup1", Value(int64_t{2}));
    run(w, 7);
    l = lines();
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(l[0].substr(31, 33), "P/L - PAYMENT TO TERMS ANALYSIS  ");
    EXPECT_EQ(l[2].substr(54), "Negative figures are days paid before due");
    // The quarters start at column 48 and are 4 places wide, so a year takes 16: 2022 stands at 64
    // and 2023 at 80. The first four quarters carry no year above them.
    EXPECT_EQ(l[4], std::string(64, ' ') + "2022            2023");
    EXPECT_EQ(l[5].substr(0, 47), "A/c       Supplier               Quarter End ->");
    EXPECT_EQ(l[5].substr(48), "Mar Jun Sep Dec Mar Jun Sep Dec Mar Jun Sep Dec");
    EXPECT_EQ(l[7].substr(0, 21), "Average days overdue:");
    EXPECT_EQ(l[9], "Only invoices that have terms over zero days, no outstanding balance, and have not been in");
    EXPECT_EQ(text::trim(l[12]), "***  end of P/L - Payment to Terms Analysis report  ***");

    // Suppliers by purchase type: a line of January's invoice with its code.
    ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")}});
    {
        db::Cursor& th = ds->get("pl_th");
        th.go(pl.s1_jan_inv);
        // The line takes its transaction code from the header at the cursor, so go must come
        // first. This report prints the line's quantity and description, which the header does not
        // supply.
        ds->get("pl_td").append({{"td_tcode", Value(th.text("th_tcode"))}, {"td_line", Value("  1")},
                                 {"td_qty", Value(Decimal(4))}, {"td_desc", Value("Card stock")},
                                 {"td_sanal", Value("MATS")}, {"td_value", Value(Decimal(200))}});
    }
    show(w, "cmd_suppliers_by_purchase_analysis");
    january(9);
    set(w, 9, "txt_minimum", Value("100"));
    set(w, 9, "Optiongroup1", Value(int64_t{2}));
    run(w, 9);
    l = lines();
    ASSERT_GE(l.size(), 14u);
    EXPECT_EQ(l[0].substr(40, 26), "supplierS BY PURCHASE TYPE");
    EXPECT_EQ(l[2], "Purchase analysis summary and details of transactions between 01/01/25 and 31/01/25");
    EXPECT_EQ(l[5].substr(0, 65), "MATS    Materials                     FEN001  Fenwick Paper Mills");
    // The supplier's value comes from the one line added above. The credit note has no such line
    // here and does not reduce it to 160.00.
    EXPECT_EQ(at(l[5], 80, 22), "200.00");
    EXPECT_EQ(l[7].substr(0, 43), "Date     OurRef  Tp   Quantity  Description");
    EXPECT_EQ(l[8].substr(0, 42), "09/01/25 FP-1002 I        4.00  Card stock");
    EXPECT_EQ(at(l[12], 46, 30), "Subtotal:");
    EXPECT_EQ(at(l[12], 76, 26), "200.00");
    EXPECT_TRUE(has(l, "Total purchases:"));
    EXPECT_TRUE(has(l, "***  end of Suppliers by Purchase Type Analysis report  ***"));

    // Purchases by area: the summary, then the suppliers of each area.
    show(w, "cmd_analysis_by_area");
    january(5);
    app->click(on<forms::CheckBox>(w, 5, "chk_home"));
    run(w, 5);
    l = lines();
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[0].substr(27, 41), "PURCHASE ANALYSIS SUMMARY BY COUNTRY/AREA");
    EXPECT_EQ(l[2], "For the period: 01/01/25 to 31/01/25");
    EXPECT_EQ(at(l[5], 10, 30), "Unknown?") << "suppliers without a country";
    // No supplier has a country, so the single "Unknown?" row holds the whole net value, the same
    // 1,160.00 as in the department report.
    EXPECT_EQ(at(l[5], 40, 22), "1,160.00");
    EXPECT_EQ(at(l[7], 10, 30), "Total:");
    EXPECT_EQ(text::trim(l[9]), "***  end of Purchase Analyis Summary by Country/Area report  ***");
    set(w, 5, "Optiongroup1", Value(int64_t{3}));
    run(w, 5);
    l = lines();
    ASSERT_GE(l.size(), 14u);
    EXPECT_EQ(l[4].substr(0, 34), "Tax Reference        A/c       Sup");
    EXPECT_EQ(l[6], "Country/Area:              Unknown?");
    EXPECT_EQ(l[8].substr(21, 29), "FEN001    Fenwick Paper Mills");
    // 200.00 less the credit note's 40.00. With the 1,000.00 of the other supplier this gives the
    // 1,160.00 in the totals row.
    EXPECT_EQ(at(l[8], 67, 14), "160.00");
    EXPECT_EQ(at(l[10], 31, 36), "Totals for Unknown?");
    EXPECT_EQ(at(l[13], 31, 36), "Totals:");
    EXPECT_EQ(at(l[13], 67, 14), "1,160.00");

    // A second run while a report is in progress: refused by the selector, nothing kept.
    const int64_t kept = runs_kept();
    show(w, "cmd_supplier_activity_analysis");
    // Set by hand to stand for a report in progress. It must be cleared again below, or the runs
    // after it would be refused as well.
    app->report.running = true;
    run(w, 10);
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    app->report.running = false;
    EXPECT_EQ(runs_kept(), kept);
    // A refused run must leave the button usable, so that the user can try again once the other
    // report has finished.
    EXPECT_TRUE(output(w, 10).enable());

    // The three reports of the ledger's other windows, with the page's values.
    show(w, "cmd_purchase_analysis");
    // The page still holds its February dates in this window, so January is entered again before
    // the run.
    january(2);
    run(w, 2);
    l = lines();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[2], "Summary of purchases for all purchase transactions between 01/01/25 and 31/01/25");
    show(w, "cmd_suppliers_by_value");
    run(w, 3);
    EXPECT_TRUE(has(lines(), "***  end of Suppliers by Purchases report  ***"));
    show(w, "cmd_tax_analysis");
    january(4);
    run(w, 4);
    EXPECT_FALSE(lines().empty());
}

}  // namespace
}  // namespace acc::purchase
