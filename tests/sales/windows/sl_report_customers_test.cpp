// The customer details report and its windows as a user drives them: the list window's
// ranges by typed length, filters with their messages (a wrong code keeps Run Report
// disabled), the defaults' layout at width 115 with the separators, Stop after the second
// customer delivering two, the blocks in full with private diary entries left out and an
// HTML note as text, the sales summary by month, the single-customer window (unknown
// code, e-mail recipient, the allocation button) and the customer window's button.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "frame/procs/turnover_rebuild.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "frame/report/report_delivery.h"
#include "sales/reports/customer_details.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/customer_details_print.h"
#include "sales/windows/sl_account_details.h"
#include "sales/windows/sl_report_customers.h"
#include "sales/windows/sl_windows.h"
#include "support/company_for_test.h"
#include "support/pragma_value.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Tests the report at three levels over the customers c1, c2 and c3, which print as ABB001, BRI002
// and CAR003. Window tests open a form, set its boxes and option groups, run it and read the pages
// delivered. Engine tests call customer_details with a sink that records what it is handed, and
// helper tests compare a quick path, such as a row written at once or blocks read in a batch, with
// the plain one. Tests that hook ui.on_process_events clear it after the run, because the hook
// refers to their local variables.
class SlReportCustomersTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        frame::register_busy_windows(registry);
        // Each table is created before it is opened, and both come before the appends here and in
        // the tests, which reach the tables through the same session.
        for (const char* t : {"em_ed", "sl_da", "sl_ct", "ac_dr", "ac_lf", "ac_dh", "sc_mo", "gw_dt", "sl_to"}) {
            create(t);
            ds->open(t);
        }
        // The employee has two keys: ed_ref JS is what a user types, while ed_id is the number
        // padded on the left to eight characters. A customer's ac_srep has to hold that padded
        // form to match.
        ds->get("em_ed").append({{"ed_id", Value(std::string("       7"))}, {"ed_ref", Value("JS")},
                                 {"ed_fname", Value("Jo")}, {"ed_lname", Value("Smith")}});
        ds->get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("GB")}, {"cd_desc", Value("Britain")}});
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")}});
        ds->get("ac_cd").append({{"cd_type", Value("I")}, {"cd_code", Value("TRADE")}, {"cd_desc", Value("Trade")}});
        app->program.date = d(2025, 3, 14);
        // Padded to six characters like the names in dr_private, so an entry marked for BOB
        // belongs to someone other than the current user.
        app->user.who = "ANNE  ";
        customer(c1, {{"ac_status", Value(Decimal(1))}, {"ac_country", Value("GB")}, {"ac_email", Value("a@abbott.test")}});
    }
    // Overwrites the given fields of an existing customer. If the code is not found, the assertion
    // leaves this helper before replace, so no other record is changed, but the calling test
    // carries on with the failure recorded.
    void customer(const std::string& acode, const std::vector<db::Assignment>& v) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(v);
    }
    sl_report_customers& open_list() {
        forms::Form* f = app->open("sl_report_customers");
        EXPECT_TRUE(f && app->is_open(f));
        return dynamic_cast<sl_report_customers&>(*f);
    }
    // The first line that begins with `head`, or "".
    static std::string line_of(const std::vector<std::vector<std::string>>& p, const std::string& head) {
        // Pages are searched in order and the first match wins. Searching backwards from position
        // 0 can match only at the start of a line, so the same words further along a row are
        // passed over.
        for (const auto& page : p)
            for (const auto& l : page)
                if (l.rfind(head, 0) == 0) return l;
        return {};
    }
};

TEST_F(SlReportCustomersTest, DefaultsOneLineBlocksAtWidth115WithSeparators) {
    // Only the name, one address line and the postcode are filled, so the expected row also shows
    // that empty address fields leave no stray commas.
    ds->get("sl_da").append({{"da_dcode", Value("D1")}, {"da_acode", Value(c1)}, {"da_name", Value("Warehouse")},
                             {"da_addr1", Value("1 Dock Road")}, {"da_pcode", Value("AB1 2CD")}});
    ds->get("sl_ct").append({{"ct_ccode", Value("K1")}, {"ct_acode", Value(c1)}, {"ct_name", Value("Ann Abbott")},
                             {"ct_tel", Value("0123")}, {"ct_email", Value("ann@abbott.test")}});
    auto& w = open_list();
    EXPECT_EQ(w.caption(), "Report  -  Customers");
    EXPECT_TRUE(can_run(w));
    run(w);
    const auto p = pages();
    // An assertion instead of an expectation, because the lines below index into the first page.
    ASSERT_EQ(p.size(), 1u) << all(p);
    const auto& l = p[0];
    EXPECT_EQ(at(l[0], 0, 30), "Acme Trading");
    EXPECT_EQ(at(l[0], 49, 16), "CUSTOMER DETAILS");
    EXPECT_EQ(at(l[0], 85, 14), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(105), "Page    1");
    EXPECT_EQ(at(l[2], 0, 49), "A/c code ABB001");
    EXPECT_EQ(at(l[2], 49, 30), "Status  Normal");
    EXPECT_EQ(at(l[3], 49, 30), "Country GB");
    EXPECT_EQ(l[11], "Delivery addresses:");
    EXPECT_EQ(l[13], "Warehouse, 1 Dock Road, AB1 2CD");
    EXPECT_EQ(l[15], "Contacts:");
    EXPECT_EQ(at(l[17], 80, 20), "Email Address") << "the e-mail column at width 115";
    EXPECT_EQ(at(l[18], 0, 20), "Ann Abbott");
    EXPECT_EQ(at(l[18], 80, 35), "ann@abbott.test");
    // Between two customers come two blank rows, a rule as wide as the page, and one more blank
    // row before the next customer begins on row 23.
    EXPECT_EQ(l[19], "");
    EXPECT_EQ(l[20], "");
    EXPECT_EQ(l[21], std::string(115, '-'));
    EXPECT_EQ(l[22], "");
    EXPECT_EQ(at(l[23], 0, 49), "A/c code BRI002");
    const std::string text = all(p);
    EXPECT_NE(text.find("A/c code CAR003"), std::string::npos);
    EXPECT_EQ(text::trim(l.back()), "***  end of Customer Details report  ***");
}

TEST_F(SlReportCustomersTest, RangesByTypedLengthAndOneLineLayout) {
    auto& w = open_list();
    // The bound is compared over the three characters typed. As whole text BRI002 sorts after BRI
    // and would drop out; cut to three characters it equals the bound and stays, while CAR003 lies
    // beyond it.
    set_box(w, "txt_code_to", "BRI");
    // Value 3 in the customer group gives one row for each customer. In the other groups it leaves
    // their blocks out, so nothing stands between the customer rows.
    w.customer_group().set_value(Value(int64_t{3}));
    w.delivery_group().set_value(Value(int64_t{3}));
    for (const char* g : {"opt_contacts", "opt_transactions", "opt_diary"}) w.get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    run(w);
    auto l = pages()[0];
    // One row per customer, no blank rows or rules between them, "To: BRI" takes BRI002.
    EXPECT_EQ(l[2].substr(0, 8), "ABB001  ");
    EXPECT_EQ(l[3].substr(0, 8), "BRI002  ");
    EXPECT_EQ(text::trim(l[5]), "***  end of Customer Details report  ***");

    // The upper code bound is cleared first, since the window keeps its boxes from one run to the
    // next. From BRI then drops ABB001, and the name bound C works alongside it.
    set_box(w, "txt_code_to", "");
    set_box(w, "txt_code_from", "BRI");
    set_box(w, "txt_name_to", "C");
    run(w);
    l = pages()[0];
    EXPECT_EQ(l[2].substr(0, 6), "BRI002");
    EXPECT_EQ(l[3].substr(0, 6), "CAR003") << "a name beginning with the bound lies inside it";

    // Nothing selected: the heading on row 0, the end line on row 3.
    set_box(w, "txt_pcode", "ZZ9");
    run(w);
    l = pages()[0];
    // The exact size shows that no customer row slipped in, and it guards the index used on the
    // next line.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(text::trim(l[3]), "***  end of Customer Details report  ***");
}

TEST_F(SlReportCustomersTest, WrongCodesKeepRunReportDisabledWithTheirMessages) {
    auto& w = open_list();
    // The messages are compared in full, trailing blanks included.
    const std::pair<const char*, const char*> wrong[] = {
        {"txt_country", "Country/State code not found?     "},
        {"txt_srep", "Employee not found?  "},
        {"txt_business", "Business type code not found?     "},
        {"txt_disc", "Discount code is not valid.  It must be 'D1' to 'D5' or 'M1' to M5'.  "},
        {"txt_curr", "Currency code not found?     "}};
    for (const auto& [name, message] : wrong) {
        // Wrapping the literal in a string makes this a comparison of characters; two plain
        // pointers would compare addresses. The discount box gets D6, just past the end of its
        // range, and the others get a code that is on no file.
        set_box(w, name, name == std::string("txt_disc") ? "D6" : "NOPE");
        EXPECT_EQ(last_message(), message) << name;
        EXPECT_EQ(box(w, name).back_colour(), frame::mandatory_colour) << name;
        EXPECT_FALSE(can_run(w)) << name;
        // Emptying the box has to enable the run again. That also gives the next box a clean
        // start, so a disabled button in the next pass can come only from that box.
        set_box(w, name, "");
        EXPECT_TRUE(can_run(w)) << name;
    }
    // The first code of one range and the last code of the other, to catch a bound that is off by
    // one.
    for (const char* ok : {"D1", "M5"}) {
        set_box(w, "txt_disc", ok);
        EXPECT_TRUE(can_run(w)) << ok;
    }
    set_box(w, "txt_disc", "");
    // Valid filters select on the code.
    customer(c2, {{"ac_srep", Value(std::string("       7"))}, {"ac_bus3", Value("TRADE")}});
    set_box(w, "txt_srep", "JS");
    set_box(w, "txt_business", "TRADE");
    EXPECT_TRUE(can_run(w));
    w.customer_group().set_value(Value(int64_t{3}));
    for (const char* g : {"opt_delivery", "opt_contacts", "opt_transactions", "opt_diary"})
        w.get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    run(w);
    const auto l = pages()[0];
    EXPECT_EQ(l[2].substr(0, 6), "BRI002");
    // A blank row straight after BRI002 shows that the other two customers were filtered out.
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(text::trim(l[4]), "***  end of Customer Details report  ***");
}

TEST_F(SlReportCustomersTest, EachFilterAloneSelectsOnItsOwnFields) {
    // The phone number is put in ac_tel2, so the telephone filter has to look at that field as
    // well. One customer carries all three values, but each case below sets a single filter.
    customer(c2, {{"ac_tel2", Value("07781 234")}, {"ac_disc", Value("D2")}, {"ac_curr", Value("EUR")}});
    // With CAR003 archived, the two cases without a filter differ only by the archive tick: two
    // customers without it, three with it.
    customer(c3, {{"ac_archive", Value("Y")}});
    auto& w = open_list();
    w.customer_group().set_value(Value(int64_t{3}));
    for (const char* g : {"opt_delivery", "opt_contacts", "opt_transactions", "opt_diary"})
        w.get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    struct Case {
        const char* box;  // nullptr: no filter
        const char* entry;
        bool archived;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {nullptr, "", false, {"ABB001", "BRI002"}},
        {nullptr, "", true, {"ABB001", "BRI002", "CAR003"}},
        {"txt_country", "GB", false, {"ABB001"}},
        {"txt_tel", "0778", false, {"BRI002"}},
        {"txt_disc", "D2", false, {"BRI002"}},
        {"txt_curr", "EUR", false, {"BRI002"}},
    };
    // The cases share one window. The box is emptied after each run and the archive tick is set on
    // every pass, so no case inherits the filter of the one before.
    for (const Case& c : cases) {
        if (c.box) set_box(w, c.box, c.entry);
        w.get<forms::CheckBox>("chk_archive").set_value(Value(c.archived));
        ASSERT_TRUE(can_run(w)) << c.entry;
        run(w);
        if (c.box) set_box(w, c.box, "");
        std::vector<std::string> listed;
        const auto l = pages()[0];
        // Customer rows begin at index 2, under the heading, and end at the first blank row, which
        // comes before the end line.
        for (size_t k = 2; k < l.size() && !l[k].empty(); ++k) listed.push_back(l[k].substr(0, 6));
        EXPECT_EQ(listed, c.listed) << (c.box ? c.box : "no filter") << " archived " << c.archived;
    }
}

TEST_F(SlReportCustomersTest, ASecondRunWhileOneIsInProgressIsRefused) {
    auto& w = open_list();
    const int64_t kept = runs_kept();
    // Raised by hand in place of a real run and lowered before the checks, so a failed check
    // cannot leave it set.
    app->report.running = true;
    run(w);
    app->report.running = false;
    EXPECT_EQ(last_message(), frame::report_busy_text);
    EXPECT_EQ(runs_kept(), kept) << "nothing delivered, nothing kept";
}

TEST_F(SlReportCustomersTest, StopAfterTheSecondCustomerDeliversTwo) {
    auto& w = open_list();
    int calls = 0;
    // The counter goes up only while the busy window is open, because the null test comes first in
    // the condition. Stop is clicked on the second such call, and the customer then in hand is
    // still printed in full, so BRI002 appears and CAR003 does not.
    ui.on_process_events = [&] {
        if (forms::Form* b = app->find_form("app_busy_control"); b && ++calls == 2) app->click(b->get<forms::Button>("cmd_stop"));
    };
    run(w);
    ui.on_process_events = {};
    EXPECT_TRUE(w.stopped());
    const std::string text = all(pages());
    EXPECT_NE(text.find("A/c code ABB001"), std::string::npos);
    EXPECT_NE(text.find("A/c code BRI002"), std::string::npos);
    EXPECT_EQ(text.find("A/c code CAR003"), std::string::npos);
    EXPECT_NE(text.find("***  Customer Details report cancelled  ***"), std::string::npos);
    // A cancelled run has to tidy up like a finished one: the busy window is gone and Close can be
    // used again.
    EXPECT_EQ(app->find_form("app_busy_control"), nullptr);
    EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());
}

TEST_F(SlReportCustomersTest, ARunReadsInOneTransactionBesideTheMemoryMapThroughABoundedCache) {
    db::Database& db = ds->database_of("sl_ac");
    const auto pragma = [&](const char* name) { return acc::testing::pragma_value(db, name); };
    // The settings found before the run, kept to show that the run changes the cache and the
    // temporary store only for its own duration and leaves the memory map alone.
    const int64_t mapped = pragma("mmap_size"), cache = pragma("cache_size"), store = pragma("temp_store");
    // The run is delivered (and kept) after its reads have ended.
    output_to(frame::device::print);
    bool printed = false;
    // Runs at delivery, when the shared read must already be closed and the settings restored. A
    // slow printer therefore does not hold the read transaction open.
    frame::report_engine(*app).delivery.print = [&](output::TextPages&, const std::string&) {
        printed = true;
        EXPECT_FALSE(db.shared_read_open());
        EXPECT_EQ(pragma("cache_size"), cache);
        EXPECT_EQ(pragma("temp_store"), store);
        return true;
    };
    auto& w = open_list();
    // One snapshot number is taken at each event during the run, and the settings are looked at on
    // the first event only.
    std::vector<uint64_t> snapshots;
    ui.on_process_events = [&] {
        if (!app->find_form("app_busy_control")) return;
        snapshots.push_back(db.read_snapshot());
        if (snapshots.size() > 1) return;
        EXPECT_EQ(pragma("mmap_size"), mapped);
        EXPECT_GT(pragma("cache_size"), cache);  // a smaller cache: the sizes are negative KiB
        EXPECT_EQ(pragma("temp_store"), 1);       // FILE
    };
    run(w);
    ui.on_process_events = {};
    EXPECT_TRUE(printed);
    // At least two readings are needed, since a single one would always equal itself. The first
    // must also not be 0, so that a row of zeros cannot pass as one shared transaction.
    ASSERT_GT(snapshots.size(), 1u);
    EXPECT_NE(snapshots.front(), 0u);
    // If every reading equals the first, the whole run saw one state of the data, even where it
    // read in several batches.
    EXPECT_EQ(std::count(snapshots.begin(), snapshots.end(), snapshots.front()), std::ssize(snapshots));
    // Checked again after the run, because the checks inside the print hook cover only the moment
    // of delivery.
    EXPECT_FALSE(db.shared_read_open());
    EXPECT_EQ(pragma("mmap_size"), mapped);
    EXPECT_EQ(pragma("cache_size"), cache);
    EXPECT_EQ(pragma("temp_store"), store);
    EXPECT_EQ(text::trim(pages().back().back()), "***  end of Customer Details report  ***");
}

TEST_F(SlReportCustomersTest, ManyCustomersEachPrintOnceInCodeOrderAcrossReadBatches) {
    // Enough customers for several read batches, two sharing a visible code where the
    // first batch ends (the eighth and ninth in code order) and an archived one left out.
    std::vector<std::string> expected = {"ABB001", "BRI002", "CAR003"};
    // The numbers are padded to two digits so that code order is the order of adding: T02 sorts
    // before T10. ABB001, BRI002, CAR003 and T00 to T04 make eight customers, and the second T04
    // is the ninth. With T10 archived, 48 rows are expected.
    for (int k = 0; k < 45; ++k) {
        const std::string accno = "T" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        const std::string acode = add_customer(accno, "Customer " + std::to_string(k));
        if (k == 10) customer(acode, {{"ac_archive", Value("A")}});
        else expected.push_back(accno);
        if (k == 4) {
            add_customer(accno, "Customer 4 again");
            expected.push_back(accno);
        }
    }
    auto& w = open_list();
    w.customer_group().set_value(Value(int64_t{3}));
    for (const char* g : {"opt_delivery", "opt_contacts", "opt_transactions", "opt_diary"})
        w.get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    run(w);
    std::vector<std::string> printed;
    // Customer rows are known by their shape: text in the first column, a code of six characters
    // at most, two blanks after it, and no page number. This leaves out headings and the indented
    // end line on any page.
    for (const auto& page : pages())
        for (const auto& l : page)
            if (l.size() > 8 && l[0] != ' ' && l.substr(6, 2) == "  " && l.find("Page") == std::string::npos)
                printed.push_back(text::trim(l.substr(0, 6)));
    // Comparing the full lists in order catches a row that is lost, printed twice or out of place
    // where one batch meets the next.
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(text::trim(pages().back().back()), "***  end of Customer Details report  ***");
}

TEST_F(SlReportCustomersTest, TheBarGoesOverTheRecordCountOncePageOneIsOnTheScreen) {
    // Enough customers for more than two pages, which is checked below, so the run goes on well
    // after page 1 has been shown.
    for (int k = 0; k < 60; ++k) add_customer("T" + std::string(k < 10 ? "0" : "") + std::to_string(k), "Customer");
    output_to(frame::device::view_text);
    auto& w = open_list();
    // The bar's width at each account, and whether the viewer had page 1 then.
    std::vector<int> widths;
    std::vector<bool> viewed;
    // Both lists grow in the same call, so the same index in each speaks of the same moment.
    ui.on_process_events = [&] {
        if (forms::Form* b = app->find_form("app_busy_control")) {
            widths.push_back((*b)["progress_bar"].width());
            viewed.push_back(app->find_form("app_report_view") != nullptr);
        }
    };
    run(w);
    ui.on_process_events = {};
    ASSERT_GT(pages().size(), 2u);
    ASSERT_GT(app->display.busy_bar_width, 0);
    ASSERT_FALSE(widths.empty());
    // Until the viewer is open the bar must stay at 0; a width above that would mean the first
    // page had waited for the record count.
    for (size_t k = 0; k < widths.size(); ++k) {
        if (!viewed[k]) {
            EXPECT_EQ(widths[k], 0) << "page 1 waits for no count";
        }
    }
    // The bar may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_GT(widths.back(), app->display.busy_bar_width / 2) << "the bar goes over the count";
}

TEST_F(SlReportCustomersTest, EveryBlockInFullForOneCustomer) {
    // Terms of type 2 with 30 print as 30 days from invoice date. The note holds a Windows line
    // break and has to come out as two printed lines.
    customer(c1, {{"ac_termst", Value(Decimal(2))}, {"ac_terms", Value(Decimal(30))}, {"ac_bus1", Value("TRADE")},
                  {"ac_srep", Value(std::string("       7"))}, {"ac_notes", Value("First note line\r\nSecond")}});
    db::Cursor& dr = ds->get("ac_dr");
    // The note mixes upper and lower case tags with an escaped ampersand. It must print as two
    // lines of plain text, the second indented to stand under the first.
    dr.append({{"dr_code", Value("R1")}, {"dr_ledger", Value("S")}, {"dr_acode", Value(c1)}, {"dr_date", Value(d(2025, 1, 5))},
               {"dr_time", Value("09:00")}, {"dr_type", Value(Decimal(1))}, {"dr_brief", Value("Open call")},
               {"dr_notes", Value("<P>Price &amp; terms</P><p>agreed</p>")}});
    // Marked for BOB while the user is ANNE, so it must not appear anywhere in the text.
    dr.append({{"dr_code", Value("R2")}, {"dr_ledger", Value("S")}, {"dr_acode", Value(c1)}, {"dr_date", Value(d(2025, 1, 6))},
               {"dr_time", Value("10:00")}, {"dr_type", Value(Decimal(0))}, {"dr_brief", Value("Private to Bob")},
               {"dr_private", Value("BOB   ")}});
    // A sale is stored as a negative quantity, so -4 prints as 4.00. The per quantity of 0 must
    // not be used as a divisor.
    ds->get("sc_mo").append({{"mo_mref", Value("M1")}, {"mo_acode", Value(c1)}, {"mo_type", Value(Decimal(1))},
                             {"mo_date", Value(d(2025, 1, 7))}, {"mo_sku", Value("WIDGET")}, {"mo_qty", Value(Decimal(-4))},
                             {"mo_price", Value(Decimal(10))}, {"mo_per", Value(Decimal(0))}});
    // A movement of type 3 is not a sale, and its stock code must stay out of the sales block.
    ds->get("sc_mo").append({{"mo_mref", Value("M2")}, {"mo_acode", Value(c1)}, {"mo_type", Value(Decimal(3))},
                             {"mo_date", Value(d(2025, 1, 8))}, {"mo_sku", Value("RECEIVED")}});
    forms::Form* f = app->open("sl_report_account_details", {Value(c1)});
    ASSERT_TRUE(f && app->is_open(f));
    auto& w = dynamic_cast<sl_report_account_details&>(*f);
    EXPECT_EQ(w.get<forms::Label>("lbl_accno").caption(), "ABB001");
    app->click(w.select_all_button());
    run(w);
    const auto p = pages();
    const std::string text = all(p);
    // The window hands the customer's own e-mail address to the report settings, ready as the
    // recipient.
    EXPECT_EQ(app->report.email, "a@abbott.test");
    EXPECT_EQ(at(line_of(p, "Bz Types"), 0, 20), "Bz Types TRADE");
    EXPECT_EQ(at(line_of(p, "Credit terms"), 0, 49), "Credit terms        30 days from invoice date");
    EXPECT_EQ(at(line_of(p, "Print statements?"), 49, 40), "T/O 3 years ago            0.00");
    EXPECT_EQ(at(line_of(p, "Early stlmnt disc."), 49, 40), "Sales employee   Jo Smith");
    EXPECT_NE(text.find("Notes exist for this customer:\nFirst note line\nSecond\n"), std::string::npos);
    EXPECT_NE(text.find("Details   Price & terms\n          agreed\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Private to Bob"), std::string::npos);
    // The search text holds both the date and the stock code, so it finds the movement's own row
    // and not another row of the same day.
    const std::string sold = line_of(p, "07/01/25  WIDGET");
    EXPECT_EQ(at(sold, 65, 14), "4.00");
    EXPECT_EQ(at(sold, 79, 14), "10.00") << "a per quantity of 0 counts as 1";
    EXPECT_EQ(text.find("RECEIVED"), std::string::npos);
    for (const char* title : {"All transactions for this account:", "All Proforma Invoices for this account:",
                              "All Saved Invoices/Credit Notes/Proforma etc. for this account:",
                              "Monthly sales summary for this account:", "Vehicles/Equipment:", "Disputes/Queries:"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    EXPECT_NE(text.find("Stock code/Description of item/service"), std::string::npos);
    EXPECT_EQ(text::trim(p.back().back()), "***  end of Customer Details report  ***");
}

// Keeps the current transactions an engine run handed over.
struct CurrentItems : CustomerDetailsSink {
    // Running total of the outstanding amounts over the lists received, next to a count of those
    // lists. A sink is used for one customer, so neither is ever reset.
    Decimal outstanding;
    int lists = 0;
    // The engine calls the sink once it has read a block; these blocks do not matter to the
    // balance and are dropped.
    void account(const CustomerAccount&) override {}
    void deliveries(std::span<const Fields>) override {}
    void contacts(std::span<const Fields>) override {}
    void diary(std::span<const Fields>) override {}
    void stock(std::span<const Fields>) override {}
    void letters(std::span<const Fields>) override {}
    void disputes(std::span<const Fields>) override {}
    void vehicles(std::span<const Fields>) override {}
    // Expects the name TC because the test asks for current transactions only. ListedDocs below
    // replaces this method, as it asks for other lists too.
    void transactions(std::string_view list, bool, const DetailList& docs) override {
        ++lists;
        EXPECT_EQ(list, "TC");
        for (const DetailTran& d : docs.docs) outstanding = (outstanding + d.ostdg).round(2);
    }
    void summary(std::string_view, std::span<const SummaryPeriod>) override {}
};

TEST_F(SlReportCustomersTest, CurrentTransactionsSumToTheBalance) {
    CustomerDetailsAsk ask;
    // The value 2 asks for the current list, TC. The dates run from 2000 to 2030 so that no open
    // item falls outside them and makes the sum differ from the stored balance.
    ask.transactions = 2;
    ask.from = d(2000, 1, 1);
    ask.to = d(2030, 12, 31);
    for (const std::string& acode : {c1, c2, c3}) {
        CurrentItems items;
        ASSERT_TRUE(customer_details(app->book(*ds, "test"), acode, ask, items));
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        EXPECT_EQ(items.lists, 1);
        // Compared as text with two decimals, so a difference in how the two numbers are held
        // cannot fail the test while a penny can.
        EXPECT_EQ(items.outstanding.to_string(2), ac.number("ac_balance").to_string(2)) << acode;
    }
    // An unknown customer returns false before the sink is called, so a caller sees no half-filled
    // result.
    CurrentItems none;
    EXPECT_FALSE(customer_details(app->book(*ds, "test"), "NOSUCH", ask, none));
    EXPECT_EQ(none.lists, 0) << "nothing handed on for a customer not on file";
}

// Keeps each transaction list an engine run handed over: its name and its documents' codes.
struct ListedDocs : CurrentItems {
    // A vector of pairs and not a map, so the order in which the lists arrive is compared as well
    // as their content.
    std::vector<std::pair<std::string, std::vector<std::string>>> got;
    void transactions(std::string_view list, bool, const DetailList& docs) override {
        got.emplace_back(std::string(list), std::vector<std::string>());
        // A document holds its code as a reference into the list's text, so it is looked up
        // through docs. It is then copied into a string of its own, which lasts after the call.
        for (const DetailTran& d : docs.docs) got.back().second.push_back(std::string(text::trim_view(docs.text(d.tcode))));
    }
};

TEST_F(SlReportCustomersTest, ListsAskedTogetherHoldWhatEachHoldsAlone) {
    // Unposted documents of each kind beside the customer's posted ones, one dated
    // outside the range.
    const std::pair<const char*, Date> unposted[] = {{"P", d(2025, 1, 3)}, {"P", d(2025, 2, 1)}, {"A", d(2025, 1, 9)},
                                                     {"W", d(2025, 1, 4)}, {"I", d(2025, 1, 5)}, {"P", d(1999, 1, 1)}};
    int n = 0;
    // The codes run from U1 to U6 in the order above. U1 and U2 are the proformas within the
    // dates, U3 to U5 are one each of A, W and I, and U6 is a proforma from 1999 that must not be
    // listed.
    for (const auto& [letter, date] : unposted) {
        const std::string code = "U" + std::to_string(++n);
        ds->get("sl_th").append({{"th_tcode", Value(code)}, {"th_acode", Value(c1)}, {"th_hist", Value(letter)},
                                 {"th_tdate", Value(date)}, {"th_type", Value(Decimal(1))}});
        ds->get("sl_td").append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}, {"td_desc", Value("Item")}});
    }
    // Runs the engine once for c1 with the given transaction choice and switches on each extra
    // through its member pointer, so one helper serves every mixture of lists.
    const auto listed = [&](int transactions, std::initializer_list<bool CustomerDetailsAsk::*> extras) {
        CustomerDetailsAsk ask;
        ask.transactions = transactions;
        ask.from = d(2000, 1, 1);
        ask.to = d(2030, 12, 31);
        for (bool CustomerDetailsAsk::*e : extras) ask.*e = true;
        ListedDocs docs;
        EXPECT_TRUE(customer_details(app->book(*ds, "test"), c1, ask, docs));
        return docs.got;
    };
    using A = CustomerDetailsAsk;
    // With the choice 3 there is no transaction list, so the first list received is the extra that
    // was asked for.
    const auto alone = [&](int transactions, bool A::*extra) { return listed(transactions, {extra}).front(); };
    const auto ta = listed(1, {}).front(), tc = listed(2, {}).front();
    const auto p = alone(3, &A::proforma), a = alone(3, &A::advice), w = alone(3, &A::saved), i = alone(3, &A::internal);
    EXPECT_EQ(p.second, (std::vector<std::string>{"U1", "U2"}));
    EXPECT_FALSE(ta.second.empty());
    // If the current and the full list were equal, the cases below could not tell a mix-up of the
    // two, so the data must make them differ.
    EXPECT_LT(tc.second.size(), ta.second.size()) << "the fixture has history items";
    struct Case {
        int transactions;
        std::initializer_list<bool A::*> extras;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    };
    // The expected lists are those read singly above, in the engine's own order. No estimate was
    // added, yet its list E still arrives, empty, when it is asked for.
    const Case cases[] = {
        {1, {&A::proforma, &A::advice, &A::estimate, &A::saved, &A::internal}, {ta, p, a, {"E", {}}, w, i}},
        {2, {&A::proforma}, {tc, p}},
        {3, {&A::advice, &A::internal}, {a, i}},
        {2, {}, {tc}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.transactions, c.extras), c.expected) << c.transactions;
}

// A detail row written at once is the text of its pieces written one by one: in column
// order, over an earlier piece, beyond ASCII, at a negative column, blank, across a break.
TEST_F(SlReportCustomersTest, ADetailRowIsItsPiecesWrittenOneByOne) {
    using Pieces = std::vector<DetailsPrinter::Piece>;
    // In the second case the first text is 36 characters long and is overwritten from column 10.
    // In the fourth, eight accented letters of two bytes each are cut at column 4, so counting
    // bytes instead of characters would put the later piece in the wrong place.
    const Pieces cases[] = {
        {{0, "01/02/25"}, {10, "Invoice"}, {24, "R1"}, {32, "Goods"}, {52, "      1,234.56"}},
        {{0, "A description longer than its column"}, {10, "over"}, {60, "far"}},
        {{0, "Caf\u00e9 cr\u00e8me"}, {10, "\u00dc"}, {12, "x"}},
        {{0, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"}, {4, "z"}, {20, "\u00f1"}},
        {{-3, "before"}, {5, ""}, {8, "b"}},
        {{0, "two\nlines"}, {12, "beside"}},
        {{0, ""}, {3, ""}},
    };
    output_to(frame::device::clipboard);
    // Page, run and printer are made afresh for each call, so the two ways of writing share no
    // state. The text is read from the clipboard only after finish, which delivers it.
    const auto printed = [&](const Pieces& pieces, bool at_once) {
        CustomerDetailsPage p(ctx(), 95);
        frame::LedgerReportRun run(ctx(), "Rows");
        DetailsPrinter printer(p.pg, 95, 80);
        p.pg.m_line = 3;
        // A line above the row, to show that the row leaves what is already on the page alone.
        p.pg.line("D", 0, Value("above"));
        p.pg.m_line = 4;
        if (at_once) printer.detail_row(pieces);
        else
            for (const auto& [col, t] : pieces) p.pg.line("D", col, Value(t));
        run.finish();
        return ui.clipboard;
    };
    for (const Pieces& c : cases) {
        const std::string one_by_one = printed(c, false);
        EXPECT_EQ(printed(c, true), one_by_one) << c.front().second;
        // Shows that something really was printed, as two empty results would also be equal.
        EXPECT_NE(one_by_one.find("above"), std::string::npos);
    }
}

// A row's dates and amounts written in place are the texts the block's date and amount
// give, written one by one: a blank date writes nothing, a zero under "@z" is blanks, an
// amount too large for its picture is asterisks, a negative one keeps its sign.
TEST_F(SlReportCustomersTest, ARowsDatesAndAmountsAreTheirTextsWrittenOneByOne) {
    // A row with a date at both ends and an amount between them, so a date or amount of the wrong
    // width shows in what follows it.
    struct Case {
        Date date;
        Decimal amount;
        const char* picture;
    };
    // The amounts are 1,234.56, a zero, -0.05 and 12,345,678. The third has no whole part to carry
    // its sign, and the last is too wide for the picture 9,999.99.
    const Case cases[] = {
        {Date::from_ymd(2025, 2, 1), Decimal(123456) / Decimal(100), "999,999,999.99"},
        {Date(), Decimal(0), "@z 999,999,999.99"},
        {Date::from_ymd(2024, 12, 31), Decimal(-5) / Decimal(100), "999,999,999.99"},
        {Date::from_ymd(2024, 12, 31), Decimal(12345678), "9,999.99"},
    };
    output_to(frame::device::clipboard);
    for (const Case& c : cases) {
        const auto printed = [&](bool in_place) {
            CustomerDetailsPage p(ctx(), 95);
            frame::LedgerReportRun run(ctx(), "Rows");
            DetailsPrinter printer(p.pg, 95, 80);
            p.pg.m_line = 3;
            // The row takes a picture prepared once, while the plain path passes the picture's
            // text with each amount. Both must give the same characters.
            const frame::AmountPicture picture(c.picture);
            if (in_place) {
                printer.row().date(0, c.date).text(10, "Goods").amount(20, c.amount, picture).date(40, c.date);
            } else {
                for (const auto& [col, t] : std::initializer_list<std::pair<int, std::string>>{
                         {0, printer.date(c.date)}, {10, "Goods"}, {20, printer.amount(c.amount, c.picture)},
                         {40, printer.date(c.date)}})
                    p.pg.line("D", col, Value(t));
            }
            run.finish();
            return ui.clipboard;
        };
        EXPECT_EQ(printed(true), printed(false)) << c.picture;
    }
}

// A field looked for at a place first is the field of that name wherever the record holds
// it: at that place, at another (a name the table lacked shifts those after it), not at
// all (blank), past the end, and asked by a copy of its name rather than the text it was
// read with.
TEST(DetailsFields, AFieldLookedForAtAPlaceIsTheFieldOfThatName) {
    constexpr std::string_view names[] = {"ac_acode", "ac_name", "ac_pcode"};
    const std::vector<Value> values = {Value("C1"), Value("Abbott"), Value(Decimal(7))};
    // One record is built from names in table order, the other field by field with the postcode
    // first, so a given name stands at a different place in each.
    Fields shifted = Fields::row(names, values), set;
    set.set("ac_pcode", Value("AB1"));
    set.set("ac_acode", Value("C2"));
    // The same characters at another address, so a lookup that compared only pointers would miss
    // it.
    const std::string copied = "ac_name";
    const std::string_view asked[] = {"ac_acode", "ac_name", "ac_pcode", "ac_accno", "", copied};
    // The addresses of the results are compared, not just their values: a name that is not held
    // must give the same blank value both ways. Places 3 and 4 lie past the last field of either
    // record.
    for (const Fields* f : {&shifted, &set})
        for (std::string_view name : asked)
            for (size_t at = 0; at < 5; ++at) EXPECT_EQ(&f->get(at, name), &f->get(name)) << name << " at " << at;
    EXPECT_EQ(shifted.get(1, copied).text(), "Abbott");
}

// A type's name kept from the row before is the name made for the row: over runs of a
// type, a change of type, a CIS deduction coming and going, unknown types and a first row
// of type 0.
TEST(DetailsTypeName, ATypesNameKeptFromTheRowBeforeIsTheNameMadeForTheRow) {
    // The order matters, because each row is judged against the one before it. The deduction goes
    // 0, 5, 7 and 0 within type 1, and type 3 comes back after the unknown type 15.
    const std::pair<int, Decimal> rows[] = {{0, Decimal(0)},  {1, Decimal(0)},  {1, Decimal(0)}, {1, Decimal(5)},
                                            {1, Decimal(7)},  {1, Decimal(0)},  {3, Decimal(0)}, {-1, Decimal(0)},
                                            {15, Decimal(0)}, {15, Decimal(2)}, {3, Decimal(0)}};
    const std::vector<std::string>& kinds = sl_tran_names();
    const auto name = [&](int type, const Decimal& cis) { return sl_tran_type(kinds, type, cis); };
    // One object serves all the rows, as what it remembers is being tested. Its first row has type
    // 0, so a fresh object must not take 0 as a type it has already named.
    DetailsPrinter::TypeName kept;
    for (const auto& [type, cis] : rows) EXPECT_EQ(kept.of(type, cis, name), name(type, cis)) << type << " " << cis.to_string(2);
}

// A transaction list keeps a document's description as stored, without the blanks the
// field's width would add: its row prints the same, the amount after it standing where the
// width ends; short, full, beyond ASCII, blank and across a break alike.
TEST_F(SlReportCustomersTest, ADescriptionAsStoredPrintsAsAtItsWidth) {
    const std::string cases[] = {"Goods", "Twenty characters ok", "Caf\u00e9 cr\u00e8me", "", "two\nlines", "  lead"};
    output_to(frame::device::clipboard);
    const frame::AmountPicture picture("999,999,999.99");
    const auto printed = [&](std::string_view desc) {
        CustomerDetailsPage p(ctx(), 95);
        frame::LedgerReportRun run(ctx(), "Rows");
        DetailsPrinter printer(p.pg, 95, 80);
        p.pg.m_line = 3;
        // The description starts at column 32 and the amount at 52, so its width is 20. A short
        // description must still leave the amount at 52.
        printer.row().date(0, d(2025, 2, 1)).text(24, "R1").text(32, desc).amount(52, Decimal(12), picture);
        run.finish();
        return ui.clipboard;
    };
    for (const std::string& desc : cases) {
        // Counted in characters: the accented sample has 10 characters in 12 bytes and needs 10
        // blanks to fill its width, where a count of bytes would add only 8.
        const size_t chars = text::length(desc);
        const std::string at_width = desc + std::string(chars < 20 ? 20 - chars : 0, ' ');
        EXPECT_EQ(printed(desc), printed(at_width)) << desc;
    }
}

// The small blocks of a batch of customers, read together, are each customer's blocks as
// read alone, in their order: the ledger's entries only, private ones and other stock
// kinds left out, a customer with none and a customer not of the batch alike.
TEST_F(SlReportCustomersTest, ABatchsBlocksAreEachCustomersBlocksReadAlone) {
    db::Cursor& dr = ds->get("ac_dr");
    int n = 0;
    // The counter is shared with the stock movements and contacts below, so each record gets a
    // number of its own whatever its table.
    const auto diary = [&](const char* ledger, const std::string& acode, int day, const char* brief, const char* who) {
        dr.append({{"dr_code", Value("R" + std::to_string(++n))}, {"dr_ledger", Value(ledger)}, {"dr_acode", Value(acode)},
                   {"dr_date", Value(d(2025, 1, day))}, {"dr_brief", Value(brief)}, {"dr_private", Value(who)}});
    };
    // The entries for c2 are added with the 9th before the 3rd, so the expected date order cannot
    // come from the order of adding. One entry is in ledger P and one is private to Bob; neither
    // may show.
    diary("S", c2, 9, "c2 later", "");
    diary("S", c1, 5, "c1 first", "");
    diary("P", c1, 6, "purchase side", "");
    diary("S", c2, 3, "c2 earlier", "");
    diary("S", c2, 4, "private to Bob", "BOB   ");
    diary("S", c3, 1, "c3 alone", "");
    // The day is the counter modulo 28 plus 1, which stays between 1 and 28 and so is always a
    // date in February.
    const auto movement = [&](const std::string& acode, int kind, const char* sku) {
        ds->get("sc_mo").append({{"mo_mref", Value("M" + std::to_string(++n))}, {"mo_acode", Value(acode)},
                                 {"mo_type", Value(Decimal(kind))}, {"mo_date", Value(d(2025, 2, n % 28 + 1))},
                                 {"mo_sku", Value(sku)}});
    };
    movement(c1, 1, "SOLD");
    movement(c1, 3, "RECEIVED");
    movement(c3, 2, "RETURNED");
    for (const auto& [acode, name] : {std::pair{c2, "Bea"}, {c2, "Al"}, {c3, "Cy"}})
        ds->get("sl_ct").append({{"ct_ccode", Value("K" + std::to_string(++n))}, {"ct_acode", Value(acode)},
                                 {"ct_dcode", Value(std::string(name))}, {"ct_name", Value(std::string(name))}});
    const frame::Book book = ctx();
    // Reduces each block to one field per row, which is enough to compare both the rows chosen and
    // their order.
    const auto texts = [](const std::vector<Fields>& rows, const char* field) {
        std::vector<std::string> out;
        for (const Fields& f : rows) out.push_back(f.trimmed(field));
        return out;
    };
    constexpr std::string_view ct_names[] = {"ct_name"};
    using Read = std::function<std::vector<Fields>(const std::string&, BatchBlocks*)>;
    // Each reader takes the customer and a batch pointer, where null means reading alone. No
    // dispute was added, so the last reader covers a block that is empty for everyone.
    const std::pair<Read, const char*> blocks[] = {
        {[&](const std::string& c, BatchBlocks* b) { return diary_block(book, "S", c, b); }, "dr_brief"},
        {[&](const std::string& c, BatchBlocks* b) { return stock_block(book, c, 1, 2, b); }, "mo_sku"},
        {[&](const std::string& c, BatchBlocks* b) {
             return block_rows(b, book, "sl_ct", data::sl_ct::by_account_address, "", "ct_acode", c, ct_names);
         }, "ct_name"},
        {[&](const std::string& c, BatchBlocks* b) { return disputes_block(book, "S", c, b); }, "dh_brief"},
    };
    // The codes are padded to eight characters, and c2 stands in the middle so that a customer
    // outside the batch is asked for between two that are in it.
    const std::string codes[] = {text::pad_right(c3, 8), text::pad_right(c2, 8), text::pad_right(c1, 8)};
    BatchBlocks batch;
    batch.batch({codes[0], codes[2]});  // c2 not of the batch
    for (const std::string& code : codes)
        for (const auto& [read, field] : blocks) {
            // Reading alone is the yardstick. For c2 the batch holds nothing, and the reader must
            // still return that customer's rows instead of an empty block.
            const std::vector<std::string> alone = texts(read(code, nullptr), field);
            EXPECT_EQ(texts(read(code, &batch), field), alone) << code << " " << field;
        }
    // Fixed answers for two blocks, because the comparison above would also pass if both ways of
    // reading were wrong in the same manner.
    EXPECT_EQ(texts(diary_block(book, "S", codes[1]), "dr_brief"), (std::vector<std::string>{"c2 earlier", "c2 later"}));
    EXPECT_EQ(texts(stock_block(book, codes[2], 1, 2), "mo_sku"), std::vector<std::string>{"SOLD"});
}

TEST_F(SlReportCustomersTest, CreditTermsByTheirType) {
    // Type 1 prints no number, types 3 and 4 count days and months from the end of the month, and
    // type 5 is unknown. For type 5 no row begins with the words, so the search gives an empty
    // string.
    const std::tuple<int, int, std::string> cases[] = {{1, 0, "Credit terms        NO CREDIT"},
                                                       {3, 15, "Credit terms        15 days from end of month"},
                                                       {4, 2, "Credit terms        2 months from end of month"},
                                                       {5, 9, ""}};
    for (const auto& [type, n, text] : cases) {
        // The customer is changed before the window opens, and all windows are released at the end
        // of each pass, so each case starts from a new window over the changed record.
        customer(c1, {{"ac_termst", Value(Decimal(type))}, {"ac_terms", Value(Decimal(n))}});
        forms::Form* f = app->open("sl_report_account_details", {Value(c1)});
        ASSERT_TRUE(f && app->is_open(f));
        f->get<forms::OptionGroup>("opt_customer").set_value(Value(int64_t{1}));
        run(*f);
        const auto p = pages();
        const std::string row = line_of(p, "Credit terms");
        EXPECT_EQ(at(row, 0, 49), text) << type;
        // The row keeps its right cell whatever the terms.
        EXPECT_NE(all(p).find("T/O 4 years ago"), std::string::npos) << type;
        app->release_all();
    }
}

TEST_F(SlReportCustomersTest, SalesSummaryPeriodsSumWholePeriods) {
    const Date jan15 = d(2025, 1, 15), mar20 = d(2025, 3, 20);
    // Sales are counted net, the fourth field less the fifth: 120 less 20 gives 100 for February,
    // and March is 50 less the credit's 10, making 40. The 999 of 10 January falls before the
    // start date.
    const std::vector<SummaryTran> t = {{d(2025, 1, 10), "C", 1, Decimal(999), Decimal(0)},
                                        {d(2025, 2, 10), "C", 1, Decimal(120), Decimal(20)},
                                        {d(2025, 3, 5), "H", 1, Decimal(60), Decimal(10)},
                                        {d(2025, 3, 25), "C", 3, Decimal(-12), Decimal(-2)}};
    auto months = sales_summary_periods(t, "M", jan15, mar20);
    ASSERT_EQ(months.size(), 3u);
    // The period runs to the end of January although the range starts on the 15th, yet the sale on
    // the 10th is left out: the start date still limits what is counted.
    EXPECT_EQ(months[0].end, d(2025, 1, 31));
    EXPECT_EQ(months[0].sales.to_string(2), "0.00") << "sales before the date from never count";
    EXPECT_EQ(months[1].sales.to_string(2), "100.00");
    EXPECT_EQ(months[2].sales.to_string(2), "40.00") << "the last period counts the 25th";
    // Without the sale of 5 March the one left in that month is on the 25th, after the end date of
    // the 20th. It does not bring in a March period by itself, though it counts once March is
    // there.
    const std::vector<SummaryTran> without_march5 = {t[0], t[1], t[3]};
    EXPECT_EQ(sales_summary_periods(without_march5, "M", jan15, mar20).size(), 2u);
    // The three months fall in one quarter, stretched to 1 January and 31 March, and its sum is
    // 100 plus 50 less 10.
    const auto quarters = sales_summary_periods(t, "Q", jan15, mar20);
    ASSERT_EQ(quarters.size(), 1u);
    EXPECT_EQ(quarters[0].start, d(2025, 1, 1));
    EXPECT_EQ(quarters[0].end, d(2025, 3, 31));
    EXPECT_EQ(quarters[0].sales.to_string(2), "140.00");
    EXPECT_TRUE(sales_summary_periods(t, "A", mar20, jan15).empty()) << "reversed dates print no period";
}

TEST_F(SlReportCustomersTest, SingleCustomerWindowLookupAndAllocations) {
    // An unknown account gives no window at all, so the caller gets null along with the message,
    // and no run is kept.
    EXPECT_EQ(app->open("sl_report_account_details", {Value(std::string("NOSUCH"))}), nullptr);
    EXPECT_EQ(last_message(), "Account could not be located?     ");
    EXPECT_EQ(runs_kept(), 0);

    forms::Form* f = app->open("sl_report_account_details", {Value(c1)});
    ASSERT_TRUE(f && app->is_open(f));
    auto& w = dynamic_cast<sl_report_account_details&>(*f);
    // The dates are put in the wrong order on purpose. The check still lets the user leave the box
    // and marks the other date box by its colour.
    w.date_from_box().set_value(Value(d(2025, 3, 1)));
    w.date_to_box().set_value(Value(d(2025, 1, 1)));
    ASSERT_TRUE(w.date_to_box().on_valid());
    EXPECT_EQ(w.date_from_box().back_colour(), frame::mandatory_colour);
    // The allocation window takes over both dates as they stand, reversed or not, so it is given a
    // proper range of its own before it is run.
    app->click(w.allocations_button());
    forms::Form* a = app->find_form("sl_report_account_tran_alloc");
    ASSERT_NE(a, nullptr);
    auto& alloc = dynamic_cast<sl_report_account_tran_alloc&>(*a);
    EXPECT_EQ(alloc.date_from_box().value().date(), d(2025, 3, 1)) << "the dates passed unchanged";
    EXPECT_EQ(alloc.date_to_box().value().date(), d(2025, 1, 1));
    alloc.date_from_box().set_value(Value(d(2024, 12, 1)));
    alloc.date_to_box().set_value(Value(d(2024, 12, 31)));
    run(alloc);
    EXPECT_NE(all(pages()).find("Customer A/c: ABB001"), std::string::npos);
}

TEST_F(SlReportCustomersTest, TheCustomerWindowOpensTheDetailsReport) {
    // SetUp does not create this table; it is added here because this is the one test that opens
    // the customer window itself.
    create("ac_st");
    forms::Form* f = app->open("sl_account_details_2", {Value(c1)});
    ASSERT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
    auto& acw = dynamic_cast<sl_account_details&>(*f);
    EXPECT_EQ(acw.details_button().caption(), "A/C Details");
    app->click(acw.details_button());
    forms::Form* r = app->find_form("sl_report_account_details");
    // Asserted before use, since the next line reads the account label through this pointer to
    // show that the button passed on the right customer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get<forms::Label>("lbl_accno").caption(), "ABB001");
}

}  // namespace
}  // namespace acc::sales
