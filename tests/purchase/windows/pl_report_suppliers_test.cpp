// The supplier details report and its windows as a user drives them: the list window's
// defaults at width 115, ranges by typed length and the country check that keeps Run
// Report disabled, Stop after the first supplier, the blocks in full with the bank rows
// (in the clear for a user who may change suppliers, masked for a view-only one and in the
// kept copy for everyone), a remittance line whose transaction is gone, the single-
// supplier window with its allocation button and the allocation report itself.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "frame/company/company_key.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_settings_store.h"
#include "purchase/windows/pl_report_suppliers.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_report_customers.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

// Drives the supplier report windows through their own controls and checks the text that comes
// out. SetUp adds to the daybook fixture the windows, tables, company key and bank details these
// reports read. Each test then opens a window, sets its boxes and options, runs it and reads the
// result from pages(), or from the clipboard for what the user sees. Rows are checked by index and
// cells by column, so a moved line or column fails here. A test that opens a second window of the
// same kind first calls release_all().
class PlReportSuppliersTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_purchase_windows(registry);
        frame::register_busy_windows(registry);
        for (const char* t : {"pl_to", "pl_fa", "pl_ct", "pl_td", "pl_ra", "pl_rd", "po_th", "po_td", "ac_dr", "ac_lf",
                              "ac_dh", "sc_mo"}) {
            create(t);
            ds->open(t);
        }
        // The key goes in before any supplier is written, because the IBAN and sort code below are
        // sealed for this same book. It is itself sealed against the system folder. The record is
        // overwritten, not appended, so the base fixture must already hold it.
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::company_data_key);
        st.replace("st_str", Value(frame::seal_company_data_key(app->environment().folders().system,
                                                                frame::make_company_data_key())));
        // The one country on file: the country check accepts GB by this record and refuses XX for
        // want of one.
        ds->get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("GB")}, {"cd_desc", Value("Britain")}});
        // Fixes the program date, which the allocation window later offers as its closing date.
        app->program.date = d(2025, 3, 14);
        // The values are picked for what they print: status 1 reads "Account OK", and terms type 4
        // with 2 reads "2 months from end of month". The BIC is stored plain, the IBAN and sort
        // code sealed. No bank account code is set, which gives the bank test its empty detail.
        supplier(s1, {{"ac_status", Value(Decimal(1))}, {"ac_country", Value("GB")}, {"ac_email", Value("f@fenwick.test")},
                      {"ac_termst", Value(Decimal(4))}, {"ac_terms", Value(Decimal(2))}, {"ac_bic", Value("NWBKGB2L")},
                      {"ac_iban", Value(*nominal::seal_setting(book(), "GB29NWBK60161331926819"))},
                      {"ac_bsort", Value(*nominal::seal_setting(book(), "601613"))}});
    }
    frame::Book book() { return app->book(*ds, "test"); }
    // Overwrites just the fields given, so a test can adjust the supplier from SetUp and keep the
    // rest. A failed ASSERT leaves this helper alone, not the test that called it.
    void supplier(const std::string& acode, const std::vector<db::Assignment>& v) {
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(v);
    }
    // Position 3 of the user profile holds the purchase right; '2' is the view-only level used
    // below. Call it before opening the window that is to be tested under it.
    void rights(char purchase) {
        frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.user_profile[3] = purchase; });
    }
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    pl_report_account_details& single() {
        forms::Form* f = app->open("pl_report_account_details", {Value(s1)});
        EXPECT_TRUE(f && app->is_open(f));
        return dynamic_cast<pl_report_account_details&>(*f);
    }
};

TEST_F(PlReportSuppliersTest, ListWindowDefaultsRangesAndTheCountryCheck) {
    forms::Form* f = app->open("pl_report_suppliers");
    ASSERT_TRUE(f && app->is_open(f));
    auto& w = dynamic_cast<pl_report_suppliers&>(*f);
    EXPECT_EQ(w.caption(), "Report  -  Suppliers");
    run(w);
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 49, 16), "SUPPLIER DETAILS");
    // With no length given, substr runs to the end of the line, so nothing may follow the page
    // number.
    EXPECT_EQ(l[0].substr(105), "Page    1");
    EXPECT_EQ(at(l[2], 0, 49), "A/c code FEN001");
    EXPECT_EQ(at(l[2], 49, 30), "Status  Account OK");
    // The row numbers pin the whole layout: account block from row 2, factors at 11, contacts at
    // 14, the rule at 19 and the next supplier at 21.
    EXPECT_EQ(l[11], "Factors details:");
    EXPECT_EQ(l[14], "Contacts:");
    EXPECT_EQ(at(l[16], 80, 20), "Email address");
    EXPECT_EQ(l[19], std::string(115, '-'));
    EXPECT_EQ(at(l[21], 0, 49), "A/c code GRE002");
    EXPECT_EQ(text::trim(l.back()), "***  end of Supplier Details report  ***");

    // "To: FEN" takes FEN001 alone; one line each with nothing else.
    set_box(w, "txt_code_to", "FEN");
    // Choice 3 leaves out the factors and contacts blocks, and for opt_supplier below it gives the
    // one-line form. That is why the closing line moves up to row 5.
    for (const char* g : {"opt_factors", "opt_contacts"}) w.get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    w.get<forms::OptionGroup>("opt_supplier").set_value(Value(int64_t{3}));
    run(w);
    l = pages()[0];
    EXPECT_EQ(l[2].substr(0, 8), "FEN001  ");
    EXPECT_EQ(text::trim(l[5]), "***  end of Supplier Details report  ***");

    set_box(w, "txt_country", "XX");
    EXPECT_EQ(last_message(), "Country/State code not found?     ");
    EXPECT_EQ(box(w, "txt_country").back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(w));
    // A good code must lift the block again without the window being reopened.
    set_box(w, "txt_country", "GB");
    EXPECT_TRUE(can_run(w));

    // Stop after the first supplier: it is delivered with the cancelled line.
    set_box(w, "txt_code_to", "");
    set_box(w, "txt_country", "");
    // run() does not return until the report is over, so Stop has to be clicked from inside it.
    // The hook fires when the report lets events through, and does nothing while the busy window
    // is not open.
    ui.on_process_events = [&] {
        if (forms::Form* b = app->find_form("app_busy_control")) app->click(b->get<forms::Button>("cmd_stop"));
    };
    run(w);
    // Left in place, the hook would press Stop in any later run and would keep references to this
    // test's locals.
    ui.on_process_events = {};
    EXPECT_TRUE(w.stopped());
    const std::string text = all(pages());
    EXPECT_NE(text.find("FEN001"), std::string::npos);
    EXPECT_EQ(text.find("GRE002"), std::string::npos);
    EXPECT_NE(text.find("***  Supplier Details report cancelled  ***"), std::string::npos);
}

// The transaction list and the proformas asked together: each list holds its own letters
// only; and the brief account block reads the same from the list run as the single
// supplier's window and the full form print it.
TEST_F(PlReportSuppliersTest, TransactionListsPartedByLetterAndTheBriefBlockAsTheFullOne) {
    // A proforma, letter P, beside the fixture's ordinary transactions. Its due date and order
    // reference are added afterwards to fill the columns at 10 and 55.
    ds->get("pl_th").go(purchase({s1, "P", invoice, d(2025, 2, 20), "PRO-9", "Quoted reams", "96.00", "16.00"}));
    ds->get("pl_th").replace({{"th_ddate", Value(d(2025, 3, 4))}, {"th_po_ref", Value("PO-41")}});
    supplier(s1, {{"ac_addr1", Value("Mill Lane")}, {"ac_addr5", Value("Kent")}, {"ac_pcode", Value("ME1 1AA")},
                  {"ac_fax2", Value("0100 2")}, {"ac_web", Value("  fenwick.test")}, {"ac_status", Value(Decimal(2))}});
    forms::Form* f = app->open("pl_report_suppliers");
    ASSERT_TRUE(f);
    set_box(*f, "txt_code_to", "FEN");
    for (const char* g : {"opt_factors", "opt_contacts"}) f->get<forms::OptionGroup>(g).set_value(Value(int64_t{3}));
    tick(*f, "chk_proforma").set_value(Value(int64_t{1}));
    // Cuts out one list, from its title up to the next heading, so a reference printed in the
    // wrong list is noticed. A missing title gives an empty string, which fails the "listed"
    // checks; a missing next heading takes the text to its end.
    const auto block = [](const std::string& t, const std::string& title, const std::string& next) {
        const size_t at = t.find(title);
        return at == std::string::npos ? std::string() : t.substr(at, t.find(next, at) - at);
    };
    const std::string proformas = "Proforma Invoices received from this account:";
    struct Case {
        int transactions;
        const char* title;
        std::vector<std::string> listed, not_listed;
    };
    // FP-2024-00991 and CHQ 1001 part the two choices: they belong among all transactions but not
    // among the outstanding ones. PRO-9 must stay out of both.
    for (const Case& c : {Case{1, "All transactions for this account:",
                               {"FP-2024-00991", "CHQ 1001", "FP-1002", "FP-C-7", "FP-1004"}, {"FP-1003", "PRO-9"}},
                          Case{2, "Outstanding/current transactions for this account:",
                               {"FP-1002", "FP-C-7", "FP-1004"}, {"FP-2024-00991", "CHQ 1001", "FP-1003", "PRO-9"}}}) {
        SCOPED_TRACE(c.transactions);
        f->get<forms::OptionGroup>("opt_transactions").set_value(Value(int64_t{c.transactions}));
        run(*f);
        const std::string text = all(pages());
        const std::string list = block(text, c.title, proformas), pro = block(text, proformas, "***");
        for (const std::string& r : c.listed) EXPECT_NE(list.find(r), std::string::npos) << r << "\n" << text;
        for (const std::string& r : c.not_listed) EXPECT_EQ(list.find(r), std::string::npos) << r << "\n" << text;
        EXPECT_NE(pro.find("PRO-9"), std::string::npos) << text;
        EXPECT_EQ(pro.find("FP-"), std::string::npos) << text;
        // Steps back from the reference to the start of its row. If the row were the first in the
        // block, rfind would give npos, and adding 1 wraps it to 0, which is still the right
        // start.
        const size_t row = pro.rfind('\n', pro.find("PRO-9")) + 1;
        const std::string line = pro.substr(row, pro.find('\n', row) - row);
        // Each entry is start column, width and expected text.
        const std::tuple<size_t, size_t, const char*> cells[] = {
            {0, 10, "20/02/25"}, {10, 10, "04/03/25"}, {20, 15, "PRO-9"}, {35, 20, "Quoted reams"},
            {55, 15, "PO-41"},   {70, 14, "96.00"}};
        for (const auto& [col, n, want] : cells) EXPECT_EQ(at(line, col, n), want) << line;
    }
    // Rows 2 to 9, the eight lines of the account block below the page heading. Both iterators
    // come from the one local copy of the page, which must have at least ten lines.
    const auto account_rows = [&] {
        const std::vector<std::string> page = pages().at(0);
        return std::vector<std::string>(page.begin() + 2, page.begin() + 10);
    };
    const std::vector<std::string> listed = account_rows();
    EXPECT_EQ(at(listed[0], 49, 30), "Status  Concerned");
    // The label fills eight columns, so the address starts at column 57 and its two stored leading
    // spaces are gone.
    EXPECT_EQ(at(listed[6], 49, 30), "Web     fenwick.test");
    app->release_all();
    // Both forms are held against the rows saved from the list run, so a change to the block in
    // one place alone fails here.
    for (int form : {2, 1}) {
        auto& w = single();
        w.get<forms::OptionGroup>("opt_supplier").set_value(Value(int64_t{form}));
        run(w);
        EXPECT_EQ(account_rows(), listed) << "form " << form;
        app->release_all();
    }
}

// The current list alone is read in the order by history, which sorts a date's items by
// reference: it prints them by date and then code all the same.
TEST_F(PlReportSuppliersTest, CurrentTransactionsListByDateThenCodeWhateverTheirReferences) {
    // References and dates are set against each other: FP-0001 is the lowest reference yet is
    // expected fourth, and ZZ-9 is the highest yet is expected first.
    purchase({s1, "C", invoice, d(2025, 1, 9), "FP-0001", "Toner", "60.00", "10.00"});
    purchase({s1, "C", invoice, d(2025, 1, 5), "ZZ-9", "Staples", "12.00", "2.00"});
    forms::Form* f = app->open("pl_report_suppliers");
    ASSERT_TRUE(f);
    set_box(*f, "txt_code_to", "FEN");
    f->get<forms::OptionGroup>("opt_transactions").set_value(Value(int64_t{2}));
    run(*f);
    const std::string text = all(pages());
    // Each reference must be found further on than the one before. The ASSERT comes first because
    // npos, the largest size_t, would otherwise pass the "greater than" check.
    size_t last = 0;
    for (const char* ref : {"ZZ-9", "FP-1002", "FP-C-7", "FP-0001", "FP-1004"}) {
        const size_t at = text.find(ref);
        ASSERT_NE(at, std::string::npos) << ref << "\n" << text;
        EXPECT_GT(at, last) << ref << "\n" << text;
        last = at;
    }
    for (const char* ref : {"FP-2024-00991", "CHQ 1001", "FP-1003"}) EXPECT_EQ(text.find(ref), std::string::npos) << ref;
}

TEST_F(PlReportSuppliersTest, BankRowsClearToTheUserMaskedInTheKeptCopyAndForViewOnly) {
    // The remittance has a single line, whose code, padded to eight characters, matches no
    // transaction. The heading row must still print with its date and name.
    ds->get("pl_ra").append({{"ra_rcode", Value("R1")}, {"ra_acode", Value(s1)}, {"ra_rdate", Value(d(2025, 1, 20))},
                             {"ra_value", Value(Decimal(120))}, {"ra_cwho", Value("ANNE")}});
    ds->get("pl_rd").append({{"rd_rcode", Value("R1")}, {"rd_tcode", Value(std::string("GONE    "))}});
    auto& w = single();
    EXPECT_EQ(w.get<forms::Label>("lbl_accno").caption(), "FEN001");
    app->click(w.select_all_button());
    // Sending the output to the clipboard gives two texts from one run: the clipboard holds what
    // the user gets, pages() the kept copy.
    output_to(frame::device::clipboard);
    run(w);
    EXPECT_EQ(app->report.email, "f@fenwick.test");
    const std::string shown = ui.clipboard, kept = all(pages());
    EXPECT_NE(shown.find("Bank: IBAN          GB29NWBK60161331926819"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Sort code        601613"), std::string::npos);
    EXPECT_EQ(kept.find("GB29NWBK60161331926819"), std::string::npos) << "never kept in the clear";
    // Masking leaves the last four characters, 6819, readable.
    EXPECT_NE(kept.find("Bank: IBAN          ******************6819"), std::string::npos) << kept;
    // The label is 18 characters and 31 spaces follow, so "Sort code" starts at column 49, the
    // right-hand half. An empty detail prints no mask characters, which would suggest a value was
    // there.
    EXPECT_NE(kept.find("Bank: Account code" + std::string(31, ' ') + "Sort code"), std::string::npos)
        << "an empty detail: its label alone";
    EXPECT_NE(kept.find("Credit terms        2 months from end of month"), std::string::npos);
    EXPECT_NE(kept.find("Remittance Advices for this account:"), std::string::npos);
    EXPECT_NE(kept.find("20/01/25            ANNE"), std::string::npos);
    EXPECT_EQ(kept.find("GONE"), std::string::npos) << "a line whose transaction is gone is left out";
    EXPECT_NE(kept.find("Purchase Orders raised for this account:"), std::string::npos);
    EXPECT_EQ(text::trim(pages().back().back()), "***  end of Supplier Details report  ***");

    // The right is changed and the old window released before a new one is opened. The first run
    // put the clear IBAN on the clipboard, so this run has to replace that text for the check to
    // hold.
    rights('2');
    app->release_all();
    auto& v = single();
    run(v);
    EXPECT_EQ(ui.clipboard.find("GB29NWBK60161331926819"), std::string::npos) << "view only: masked";
}

TEST_F(PlReportSuppliersTest, SingleSupplierWindowAndItsAllocations) {
    EXPECT_EQ(app->open("pl_report_account_details", {Value(std::string("NOSUCH"))}), nullptr);
    EXPECT_EQ(last_message(), "Account could not be located?     ");
    auto& w = single();
    // Opened from this button, the window starts with a date range, 1 January 2000 to the program
    // date. The window itself is the sales ledger's class, registered under a purchase name.
    app->click(w.allocations_button());
    forms::Form* a = app->find_form("pl_report_account_tran_alloc");
    ASSERT_NE(a, nullptr);
    auto& alloc = dynamic_cast<sales::sl_report_account_tran_alloc&>(*a);
    EXPECT_EQ(alloc.date_from_box().value().date(), d(2000, 1, 1));
    EXPECT_EQ(alloc.date_to_box().value().date(), d(2025, 3, 14));
    run(alloc);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0][2].find("Supplier A/c: FEN001"), std::string::npos);
    EXPECT_NE(all(p).find("Transaction Allocation report  ***"), std::string::npos);
    // The supplier window's "Tran.Alloc." passes the code alone: every date.
    app->release_all();
    forms::Form* b = app->open("pl_report_account_tran_alloc", {Value(s1)});
    ASSERT_TRUE(b && app->is_open(b));
    EXPECT_TRUE(dynamic_cast<sales::sl_report_account_tran_alloc&>(*b).date_from_box().value().date().blank());
    run(*b);
    const auto every = pages();
    ASSERT_FALSE(every.empty());
    // The fixture's transactions fall inside the first run's range, so lifting the dates must
    // neither add nor drop a line on page one.
    EXPECT_EQ(every[0].size(), p[0].size()) << "blank dates take every transaction: " << all(every);
    EXPECT_NE(all(every).find("Allocated"), std::string::npos) << all(every);
    // The allocation window checks the code itself and has its own wording, different from the
    // supplier window's message above.
    EXPECT_EQ(app->open("pl_report_account_tran_alloc", {Value(std::string("NOSUCH"))}), nullptr);
    EXPECT_EQ(last_message(), "Supplier account not found?  ");
}

}  // namespace
}  // namespace acc::purchase
