// The sales miscellaneous reports window driven as a user would: opening on the
// introduction with last month's dates, a report button showing its page and the output
// selector, the help line under the pointer, every button running its report with the
// options set on its page (read back from the kept run), the checks of the department,
// tax code, customer and sales type inputs that keep Run Report off on their page, and
// the quiet checks over a button.
#include <gtest/gtest.h>

#include <functional>

#include "frame/window/input_flags.h"
#include "nominal/reports/nl_report_keys.h"
#include "sales/windows/sl_report_misc.h"
#include "sales/windows/sl_windows.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Fixture for the miscellaneous reports window. SetUp fills the tables and fixes the company and
// working date, open() brings the window up, and on() reaches a control on a given report's page.
// last_title() and all() then look at what a run left behind. The helpers that press Run Report,
// ask whether it is enabled and count the kept runs are inherited from DaybookWindowTest, so a
// change to that base reaches these tests too.
class SlReportMiscTest : public acc::testing::DaybookWindowTest {
protected:
    // The base SetUp has to come first, because the registry, the data session and the company
    // used below are inherited from it. All data goes in before open(), so the window finds its
    // codes and periods from the moment it opens.
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        // These three tables are created here on top of what the base sets up. The commission test
        // later appends its staff through get("em_ed") without creating the table, so it depends
        // on this loop.
        for (const char* t : {"em_ed", "sl_tc", "sl_to"}) {
            create(t);
            ds->open(t);
        }
        department("NORTH");
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods sold")}});
        // The tax code is stored with a leading space, " 1", while the tests type a plain "1" and
        // expect "Standard". The window's lookup therefore has to match the typed code to its
        // padded form.
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")}});
        // One account period a year, for the rankings' years.
        for (int y = 2022; y <= 2025; ++y)
            ds->get("nl_pd").append({{"pd_year", Value(nominal::year_key(std::to_string(y)))},
                                     {"pd_period", Value(nominal::period_key(1))},
                                     {"pd_sdate", Value(d(y, 1, 1))}, {"pd_edate", Value(d(y, 12, 31))}});
        // With app_istax set, the tax analysis button and page are there for the tests that use
        // them. The one test that needs them absent switches the flag off again before it opens
        // the window.
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_year = "2025";
        });
        // Both lines are needed: the flag makes the program keep a fixed date, and the date is
        // what the expected defaults are worked out from. From 14/02/2025, last month is
        // 01/01/2025 to 31/01/2025 and the activity range starts on 14/02/2024. Changing the date
        // means changing those expectations and the printed headings.
        app->program.date_use_todays_date = false;  // the working date fixed in the settings
        app->program.date = d(2025, 2, 14);
    }
    // If the window does not open, the failure prints the messages it raised, which usually name
    // the reason. The cast is to a reference, so a form of another class registered under this
    // name throws std::bad_cast instead of giving a null pointer.
    sl_report_misc& open() {
        forms::Form* f = app->open("sl_report_misc");
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<sl_report_misc&>(*f);
    }
    // Finds a control by its full path, with the page number taken from page_of, so that tests
    // name a report and not a page. For profit, which is page 2, "txt_from" becomes
    // "Pageframe1.Page2.txt_from". The same control name occurs on several pages, so the bare name
    // would not be enough.
    template <class C>
    static C& on(sl_report_misc& w, sl_report_misc::Report r, const char* name) {
        return w.get<C>("Pageframe1.Page" + std::to_string(sl_report_misc::page_of(r)) + "." + name);
    }
    // Reads the title of the newest kept run. The row count of ac_rh serves as the number of its
    // last record, so this relies on each run being added at the end of that table. A session of
    // its own is opened for the read, and a run that cannot be read gives an empty string.
    std::string last_title() {
        db::DataSession s(app->environment());
        const auto run = frame::read_stored_report(ctx(), s.open("ac_rh").reccount());
        return run ? run->title : std::string();
    }
    // Joins the lines of all pages into one text for contains(). Each line ends in a newline, so a
    // searched phrase must stand whole within one printed line and cannot match across two.
    std::string all() {
        std::string s;
        for (const auto& p : pages())
            for (const auto& l : p) s += l + "\n";
        return s;
    }
    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(SlReportMiscTest, OpensOnTheIntroductionAndShowsAChosenPage) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Sales Ledger  -  Miscellaneous Reports");
    EXPECT_EQ(w.get<forms::PageFrame>("Pageframe1").active_page(), 1);
    // The introduction has no report to run, so the output selector stays hidden until a report
    // button is clicked.
    EXPECT_FALSE(w.get<ui::reportoutput>("cmd_report").visible());
    EXPECT_EQ(w.get<forms::Label>("help_text").caption(), "");
    EXPECT_FALSE(w.get<forms::Label>("processing").visible());
    // Last month's dates, their weekdays, the first options.
    auto& from = on<forms::TextBox>(w, sl_report_misc::profit, "txt_from");
    // The working date is 14/02/2025, so last month starts on 01/01/2025, a Wednesday, which is
    // what the weekday label is checked against below.
    EXPECT_EQ(from.value().date(), d(2025, 1, 1));
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::estimates, "txt_to").value().date(), d(2025, 1, 31));
    EXPECT_EQ(on<forms::Label>(w, sl_report_misc::profit, "lbl_from_day").caption(), "Wednesday");
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::customers_by_sales, "txt_year").value().text(), "2025");
    // The activity over the twelve months up to the working date, the terms up to it.
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::activity, "txt_from").value().date(), d(2024, 2, 14));
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::activity, "txt_to").value().date(), d(2025, 2, 14));
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::activity, "txt_max").value().text(), "0");
    EXPECT_EQ(on<forms::TextBox>(w, sl_report_misc::terms, "txt_to").value().date(), d(2025, 2, 14));
    EXPECT_EQ(on<forms::Label>(w, sl_report_misc::terms, "lbl_to_day").caption(), "Friday");
    EXPECT_EQ(on<forms::ComboBox>(w, sl_report_misc::sales_analysis, "cbo_type").value().text(), "All");
    // The tax analysis under the company's name for its tax.
    EXPECT_EQ(w.get<forms::Button>("cmd_tax_analysis").caption(), "VAT Analysis");
    EXPECT_EQ(on<forms::Label>(w, sl_report_misc::tax_analysis, "lbl_title").caption(), "VAT Analysis");
    EXPECT_EQ(on<forms::Label>(w, sl_report_misc::tax_analysis, "lbl_tax").caption(), "VAT");

    // The help line follows the pointer over the report buttons.
    app->mouse_enter(w.get<forms::Button>("cmd_estimates"));
    EXPECT_EQ(w.get<forms::Label>("help_text").caption(),
              "This will only produce useful potential profit information if the estimates have the correct costs "
              "associated with them.");
    app->mouse_leave(w.get<forms::Button>("cmd_estimates"));
    EXPECT_EQ(w.get<forms::Label>("help_text").caption(), "");

    // A button shows its page and the selector; another page keeps the first one's options.
    app->click(w.get<forms::Button>("cmd_profit"));
    // Page 1 is the introduction, so the first report, profit, is page 2 and costs is page 3.
    EXPECT_EQ(w.get<forms::PageFrame>("Pageframe1").active_page(), 2);
    EXPECT_TRUE(w.get<ui::reportoutput>("cmd_report").visible());
    // 10 January still lies before the To date of 31 January, so the range stays in order. The
    // date differs from the default, which proves that returning to the page does not set the
    // defaults again.
    app->set_value_as_user(from, Value(d(2025, 1, 10)));
    app->click(w.get<forms::Button>("cmd_costs"));
    EXPECT_EQ(w.get<forms::PageFrame>("Pageframe1").active_page(), 3);
    app->click(w.get<forms::Button>("cmd_profit"));
    EXPECT_EQ(from.value().date(), d(2025, 1, 10));
    EXPECT_TRUE(w.get<ui::reportoutput>("cmd_report").visible());
}

TEST_F(SlReportMiscTest, WithoutSalesTaxTheTaxAnalysisIsAbsent) {
    // The flag is changed before open(), since the window's button layout is what is being
    // checked.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_istax = false; });
    auto& w = open();
    EXPECT_FALSE(w.get<forms::Button>("cmd_tax_analysis").visible());
    // Only the button moves up. The page it opens keeps its own number, which the check after the
    // click confirms through page_of.
    EXPECT_EQ(w.get<forms::Button>("cmd_sales_by_dept").top(), w.get<forms::Button>("cmd_tax_analysis").top())
        << "the department analysis in the tax analysis' place";
    // Its page cannot be shown.
    app->click(w.get<forms::Button>("cmd_sales_by_dept"));
    EXPECT_EQ(w.get<forms::PageFrame>("Pageframe1").active_page(), sl_report_misc::page_of(sl_report_misc::sales_by_dept));
}

TEST_F(SlReportMiscTest, EveryButtonRunsItsReportWithThePagesOptions) {
    using R = sl_report_misc;
    // Lines over 100 get the sales type put on file in SetUp; a line of exactly 100 is left as it
    // is. This is done before the window opens and any report reads the lines.
    ds->get("sl_td").scan("", [&](db::Cursor& td) {
        if (td.number("td_value") > Decimal(100)) td.replace("td_sanal", Value("GOODS"));
        return true;
    });
    auto& w = open();
    // One row per report button. The options are held as a function and not applied while the
    // table is built, because they must be set after the button has brought up its page. The
    // printed text is looked for as part of a line and the title must match in full.
    struct Case {
        R::Report report;
        const char* button;
        std::function<void()> options;
        const char* title;     // of the run kept
        const char* printed;   // a line the options shape
    };
    // The option group takes its choice as a 64-bit integer value, hence the explicit conversion
    // from the plain int in the table.
    auto choose = [&](R::Report r, const char* group, int n) {
        app->set_value_as_user(on<forms::OptionGroup>(w, r, group), Value(int64_t{n}));
    };
    auto type = [&](R::Report r, const char* box, const char* v) {
        app->set_value_as_user(on<forms::TextBox>(w, r, box), Value(std::string(v)));
    };
    // Sixteen reports, on pages 2 to 17. Rows with an empty function run on the page's defaults.
    // In the activity row the dates 14/02/24 to 14/02/25 and the lower amount 0 are defaults, and
    // only the 1,000 comes from the typed txt_max. The texts are compared letter for letter, so
    // they change only together with the reports that print them.
    const Case cases[] = {
        {R::profit, "cmd_profit", [&] { choose(R::profit, "opt_subtotals", 2); type(R::profit, "txt_dept", "NORTH"); },
         "Sales - Profit Analysis", "For department: NORTH"},
        {R::costs, "cmd_costs", [] {}, "Sales - Cost Analysis", "***  end of Sales - Cost Analysis report  ***"},
        {R::customers_by_sales, "cmd_customers_by_sales", [] {}, "Sales - Customers by Sales",
         "Only customers who,ve had sales this year are included."},
        {R::customers_by_profit, "cmd_customers_by_profit", [] {}, "Sales - Customers by Profit",
         "***  end of Customers by Profit report  ***"},
        {R::sales_analysis, "cmd_sales_analysis", [&] { choose(R::sales_analysis, "opt_detail", 2); },
         "Sales - Sales Analysis", "Date     OurRef  Tp Cust."},
        {R::sales_by_rep, "cmd_sales_by_rep", [] {}, "Sales - Sales By Sales Person",
         "***  end of Sales Analyis by Sales Person report  ***"},
        {R::sales_by_area, "cmd_sales_by_area", [&] { choose(R::sales_by_area, "opt_layout", 3); },
         "Sales - Sales By Country By Customer", "***  end of Sales Analyis by Country/Area report  ***"},
        {R::tax_analysis, "cmd_tax_analysis", [&] { type(R::tax_analysis, "txt_tax", "1"); }, "Sales VAT Analysis",
         "VAT"},
        {R::sales_by_dept, "cmd_sales_by_dept", [] {}, "Sales - Sales By Department",
         "***  end of Sales Analyis by Department report  ***"},
        {R::payments, "cmd_payments", [&] { type(R::payments, "txt_customer", "ABB001"); },
         "Sales - Payments by Payment Type", "***  end of Payments by Payment Type report  ***"},
        {R::customer_sales_analysis, "cmd_customer_sales_analysis", [&] { type(R::customer_sales_analysis, "txt_min", "100"); },
         "Sales - Customers by Sales Type Analysis", "***  end of Customers by Sales Type Analysis report  ***"},
        {R::activity, "cmd_activity", [&] { type(R::activity, "txt_max", "1000"); choose(R::activity, "opt_activity", 6); },
         "S/L - Customer Activity Analysis", "Trans. type: All types   Date from 14/02/24 to 14/02/25  Amount from 0 to 1,000"},
        {R::terms, "cmd_terms", [&] { choose(R::terms, "opt_period", 3); }, "S/L - Payment to Terms Analysis",
         "Years ->"},
        {R::business_types, "cmd_business_types", [] {}, "Customers by Business Type",
         "***  end of Customers by Business Type report  ***"},
        {R::estimates, "cmd_estimates", [] {}, "Estimates Analysis", "***  end of Estimates Analysis report  ***"},
        {R::commission, "cmd_commission", [] {}, "Sales Commission", "***  end of Sales Commission report  ***"},
    };
    for (const Case& c : cases) {
        // Names the button in any failure inside the loop, including one raised in a helper, since
        // all rows share the same checks.
        SCOPED_TRACE(c.button);
        app->click(w.get<forms::Button>(c.button));
        c.options();
        // Stops the test at once if an option was refused, because the checks after the run would
        // mean nothing without a run. The messages printed show which input was turned down.
        ASSERT_TRUE(can_run(w)) << ::testing::PrintToString(ui.message_texts());
        const int64_t before = runs_kept();
        run(w);
        // Exactly one run more: a report that kept nothing, or was kept twice, fails here. It also
        // ensures that the title read next belongs to this run and not to the one before.
        EXPECT_EQ(runs_kept(), before + 1);
        EXPECT_EQ(last_title(), c.title);
        EXPECT_TRUE(contains(all(), c.printed)) << all();
        EXPECT_FALSE(w.get<forms::Label>("processing").visible());
        // The same window serves every row, so Run Report has to come back on after a run or the
        // next report could not start.
        EXPECT_TRUE(can_run(w));
        EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());
    }
    // Checked once after the loop, so it covers every row: the department, tax code and customer
    // typed there were all accepted without a message.
    EXPECT_TRUE(ui.message_texts().empty()) << ::testing::PrintToString(ui.message_texts());
    // The weekly summary and the date range reached the profit analysis.
    app->click(w.get<forms::Button>("cmd_profit"));
    // No option is set again here. The weekly choice made in the first row has to survive the
    // fifteen other reports run since, and the heading shows that it did.
    run(w);
    EXPECT_EQ(pages()[0][2], "Weekly summary of all sales transactions between 01/01/25 and 31/01/25");
}

TEST_F(SlReportMiscTest, CommissionPageListsAndStaff) {
    using R = sl_report_misc;
    // Both are marked as sales representatives. ALAN has no leaving date, while GONE left on
    // 30/06/2024, before the working date, which is what brings up the notice further down.
    ds->get("em_ed").append({{"ed_id", Value("7")}, {"ed_ref", Value("ALAN")}, {"ed_fname", Value("Alan")},
                             {"ed_lname", Value("Smith")}, {"ed_srep", Value("Y")}});
    ds->get("em_ed").append({{"ed_id", Value("8")}, {"ed_ref", Value("GONE")}, {"ed_fname", Value("Gina")},
                             {"ed_lname", Value("Lee")}, {"ed_srep", Value("Y")}, {"ed_edate", Value(d(2024, 6, 30))}});
    // Gives the sales of type 1 to staff id 7, ALAN, with a commission of 3, so that his run has
    // something to print. The comma joins the two replacements into one statement; with a
    // semicolon the second would fall outside the if and change every row.
    ds->get("sl_th").scan("", [&](db::Cursor& th) {
        if (th.integer("th_type") == 1) th.replace("th_srep", Value("7")), th.replace("th_comm", Value(Decimal(3)));
        return true;
    });
    auto& w = open();
    app->click(w.get<forms::Button>("cmd_commission"));
    EXPECT_EQ(w.get<forms::PageFrame>("Pageframe1").active_page(), 17);
    // Last month by the working date, the first entries, nobody chosen.
    EXPECT_EQ(on<forms::TextBox>(w, R::commission, "txt_from").value().date(), d(2025, 1, 1));
    EXPECT_EQ(on<forms::TextBox>(w, R::commission, "txt_to").value().date(), d(2025, 1, 31));
    auto& detail = on<forms::ComboBox>(w, R::commission, "cbo_detail");
    auto& total = on<forms::ComboBox>(w, R::commission, "cbo_total");
    EXPECT_EQ(detail.value().text(), "Summary Only");
    EXPECT_EQ(total.value().text(), "Grand Total Only");
    EXPECT_TRUE(total.enabled());
    app->set_value_as_user(detail, Value("Detail each Sale"));
    // The total choice is open only with the summary. It is therefore set to Monthly after the
    // detail has gone back to "Summary Only".
    EXPECT_FALSE(total.enabled());
    app->set_value_as_user(detail, Value("Summary Only"));
    EXPECT_TRUE(total.enabled());
    app->set_value_as_user(total, Value("Monthly"));

    // A staff reference not on file: no message, Run Report off.
    auto& staff = on<forms::TextBox>(w, R::commission, "txt_staff");
    // The count is compared, not the last text, because the point is that nothing new is told. On
    // this page the name label carries the "Not found?" instead.
    const size_t told = ui.message_texts().size();
    app->set_value_as_user(staff, Value("NOBODY"));
    EXPECT_EQ(ui.message_texts().size(), told);
    EXPECT_EQ(on<forms::Label>(w, R::commission, "lbl_staff_name").caption(), "Not found?");
    EXPECT_EQ(staff.back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(w));
    // One who left: asked about, the run allowed.
    app->set_value_as_user(staff, Value("gone"));
    EXPECT_EQ(last_message(), "Please be aware this sales representative left on 30/06/2024");
    EXPECT_EQ(ui.last_message()->message.title, "Check input");
    EXPECT_TRUE(can_run(w));
    app->set_value_as_user(staff, Value("ALAN"));
    EXPECT_EQ(on<forms::Label>(w, R::commission, "lbl_staff_name").caption(), "Alan Smith");
    ASSERT_TRUE(can_run(w));
    run(w);
    EXPECT_EQ(last_title(), "Sales Commission");
    const std::string printed = all();
    EXPECT_TRUE(contains(printed, "ALAN")) << printed;
    EXPECT_TRUE(contains(printed, "Total:")) << "monthly totals reached the report";

    // A list entry typed that is none: told, Run Report off.
    app->set_value_as_user(total, Value("Hourly"));
    EXPECT_EQ(last_message(), "Please click on the down arrow to the right of the 'Total' selection to select from the list.");
    EXPECT_EQ(ui.last_message()->message.title, "Invalid selection");
    EXPECT_FALSE(can_run(w));
    // Puts the total right again first, so that the block checked below can only come from the
    // detail entry.
    app->set_value_as_user(total, Value("Daily"));
    app->set_value_as_user(detail, Value("Everything"));
    EXPECT_EQ(last_message(), "Please click on the down arrow to the right of the 'Detail' selection to select from the list.");
    EXPECT_FALSE(can_run(w));
}

TEST_F(SlReportMiscTest, CodesNotOnFileKeepRunReportOffOnTheirPage) {
    using R = sl_report_misc;
    auto& w = open();
    app->click(w.get<forms::Button>("cmd_profit"));
    auto& dept = on<forms::TextBox>(w, R::profit, "txt_dept");
    app->set_value_as_user(dept, Value("GONE"));
    EXPECT_EQ(last_message(), "Department code not found?");
    EXPECT_EQ(dept.back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(w));
    // Another page runs; back on this one Run Report is off again.
    app->click(w.get<forms::Button>("cmd_costs"));
    // The block belongs to the page and not to the window: the unknown department stays on the
    // profit page while costs can still run. Coming back has to judge the page again, or Run
    // Report would stay on from costs.
    EXPECT_TRUE(can_run(w));
    app->click(w.get<forms::Button>("cmd_profit"));
    EXPECT_FALSE(can_run(w));
    // Over a button: coloured, no message.
    const size_t shown = ui.message_texts().size();
    app->mouse_enter(w.get<forms::Button>("cmd_close"));
    // A different unknown code from the one already in the box, so the entry is a real change that
    // has to be checked again.
    app->set_value_as_user(dept, Value("LOST"));
    EXPECT_EQ(ui.message_texts().size(), shown);
    EXPECT_EQ(dept.back_colour(), frame::mandatory_colour);
    // The pointer must leave the button before the next entries, since the checks below expect
    // their messages to be shown again.
    app->mouse_leave(w.get<forms::Button>("cmd_close"));
    app->set_value_as_user(dept, Value("NORTH"));
    EXPECT_EQ(on<forms::Label>(w, R::profit, "lbl_dept_desc").caption(), "NORTH");
    EXPECT_TRUE(can_run(w));

    // The tax code: found shows its description; not found tells under the tax's name.
    app->click(w.get<forms::Button>("cmd_tax_analysis"));
    auto& tax = on<forms::TextBox>(w, R::tax_analysis, "txt_tax");
    app->set_value_as_user(tax, Value("1"));
    EXPECT_EQ(on<forms::Label>(w, R::tax_analysis, "lbl_tax_desc").caption(), "Standard");
    app->set_value_as_user(tax, Value("9"));
    EXPECT_EQ(last_message(), "VAT code not found?");
    // The description of the code found before must go, or "Standard" would stand beside a code
    // that is not on file.
    EXPECT_EQ(on<forms::Label>(w, R::tax_analysis, "lbl_tax_desc").caption(), "");
    EXPECT_FALSE(can_run(w));

    // The customer.
    app->click(w.get<forms::Button>("cmd_payments"));
    auto& cust = on<forms::TextBox>(w, R::payments, "txt_customer");
    // The tax page is left with its unknown code 9. Payments is still able to run below, once its
    // own customer is found.
    app->set_value_as_user(cust, Value("NOBODY"));
    EXPECT_EQ(last_message(), "No customer with this account code found?  ");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    EXPECT_EQ(on<forms::Label>(w, R::payments, "lbl_customer_name").caption(), "A/C NOT FOUND?");
    EXPECT_FALSE(can_run(w));
    app->set_value_as_user(cust, Value("ABB001"));
    EXPECT_FALSE(on<forms::Label>(w, R::payments, "lbl_customer_name").caption().empty());
    EXPECT_TRUE(can_run(w));

    // A sales type typed that is no entry of the list.
    app->click(w.get<forms::Button>("cmd_sales_analysis"));
    auto& type = on<forms::ComboBox>(w, R::sales_analysis, "cbo_type");
    // The box accepts typed text as well as a choice from its list, which is why the entry needs a
    // check of its own.
    app->set_value_as_user(type, Value("Nonsense"));
    EXPECT_EQ(last_message(), "Please select a valid type by clicking on the small down arrow head to the right "
                              "and selecting form the drop down list.");
    EXPECT_EQ(type.back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(w));
    app->set_value_as_user(type, Value("Goods Only"));
    EXPECT_TRUE(can_run(w));

    // Max below Min only colours.
    app->click(w.get<forms::Button>("cmd_activity"));
    // Min becomes 500 and Max 100, so both boxes are coloured, yet Run Report stays on. Colour
    // alone does not mean a page is blocked; can_run() has to be asked separately.
    app->set_value_as_user(on<forms::TextBox>(w, R::activity, "txt_min"), Value("500"));
    app->set_value_as_user(on<forms::TextBox>(w, R::activity, "txt_max"), Value("100"));
    EXPECT_EQ(on<forms::TextBox>(w, R::activity, "txt_min").back_colour(), frame::mandatory_colour);
    EXPECT_EQ(on<forms::TextBox>(w, R::activity, "txt_max").back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(can_run(w));

    // Reversed dates only colour: the report runs with them.
    app->click(w.get<forms::Button>("cmd_sales_by_rep"));
    auto& from = on<forms::TextBox>(w, R::sales_by_rep, "txt_from");
    // The To date is still the default 31/01/2025, so 10 February puts the range in reverse. The
    // daybook window refuses such a range, while this one runs it, and the count below confirms
    // that the run is kept.
    app->set_value_as_user(from, Value(d(2025, 2, 10)));
    EXPECT_EQ(from.back_colour(), frame::mandatory_colour);
    EXPECT_EQ(on<forms::TextBox>(w, R::sales_by_rep, "txt_to").back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(can_run(w));
    const int64_t runs = runs_kept();
    run(w);
    EXPECT_EQ(runs_kept(), runs + 1);
}

}  // namespace
}  // namespace acc::sales
