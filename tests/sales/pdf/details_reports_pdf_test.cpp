// The customer and supplier details reports through the real PDF device, run from their
// list windows and read back with pdftotext: the one-row heading on every page, blocks
// broken over a page, the separators and the end line; Stop after the second customer
// gives the cancelled line and delivers two customers.
#include <gtest/gtest.h>

#include "frame/window/busy_bar.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_report_customers.h"
#include "sales/windows/sl_windows.h"
#include "support/company_for_test.h"
#include "support/report_pdf_fixture.h"

namespace acc::sales {
namespace {

// Each test opens a report window by its form name, lets a callback set its options, clicks the
// button of its cmd_report control and looks for phrases in the text of the PDF. SetUp registers
// the windows and opens the tables first, since run_window finds a window by name alone. The page
// length set there holds for both tests, and an event hook set by a test stays in force until that
// test clears it.
class DetailsReportsPdfTest : public acc::testing::ReportPdfTest {
protected:
    void SetUp() override {
        ReportPdfTest::SetUp();
        register_sales_windows(registry);
        purchase::register_purchase_windows(registry);
        frame::register_busy_windows(registry);
        for (const char* t : {"em_ed", "sl_da", "sl_ct", "ac_dr", "ac_lf", "ac_dh", "sc_mo", "gw_dt", "sl_to", "pl_fa",
                              "pl_ct", "pl_to"}) {
            create(t);
            ds->open(t);
        }
        app->program.date = d(2025, 3, 14);
        set_slot(201, 20);  // short pages: each customer's transactions run over a page
    }
    // Opening the window and setting its options happen before pdf() is entered, so only the click
    // that starts the report runs inside the callback.
    Pages run_window(const char* name, const std::string& file, const std::function<void(forms::Form&)>& choose) {
        forms::Form* f = app->open(name);
        EXPECT_TRUE(f && app->is_open(f));
        choose(*f);
        return pdf(file, [&] { app->click(f->get<ui::reportoutput>("cmd_report").button()); });
    }
};

TEST_F(DetailsReportsPdfTest, CustomerDetailsOverPagesAndStopped) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const auto all_transactions = [](forms::Form& w) {
        w.get<forms::OptionGroup>("opt_transactions").set_value(Value(int64_t{1}));
    };
    const Pages p = run_window("sl_report_customers", "customers", all_transactions);
    EXPECT_TRUE(has(p.first, "Acme Trading CUSTOMER DETAILS Date 14/03/25 Page 1")) << p.first;
    EXPECT_TRUE(has(p.second, "Acme Trading CUSTOMER DETAILS Date 14/03/25 Page 2")) << p.second;
    EXPECT_TRUE(has(p.all, "All transactions for this account:"));
    EXPECT_TRUE(has(p.all, "A/c code ABB001") && has(p.all, "A/c code BRI002") && has(p.all, "A/c code CAR003"));
    EXPECT_TRUE(has(p.all, std::string(115, '-'))) << "the separators";
    EXPECT_TRUE(has(p.all, "*** end of Customer Details report ***")) << p.all;

    int calls = 0;
    // The && tests for the busy window first, so only passes that find it are counted. Stop is
    // clicked when the count reaches 2 and not again, as later passes make it 3, 4 and so on. By
    // then ABB001 and BRI002 get printed and CAR003 does not.
    ui.on_process_events = [&] {
        if (forms::Form* b = app->find_form("app_busy_control"); b && ++calls == 2)
            app->click(b->get<forms::Button>("cmd_stop"));
    };
    app->release_all();
    const Pages s = run_window("sl_report_customers", "customers-stopped", all_transactions);
    // The hook refers to calls, a local of this test, so it is removed before that variable goes
    // out of scope.
    ui.on_process_events = {};
    EXPECT_TRUE(has(s.all, "A/c code ABB001") && has(s.all, "A/c code BRI002"));
    EXPECT_FALSE(has(s.all, "A/c code CAR003"));
    EXPECT_TRUE(has(s.all, "*** Customer Details report cancelled ***")) << s.all;
}

TEST_F(DetailsReportsPdfTest, SupplierDetailsToThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const Pages p = run_window("pl_report_suppliers", "suppliers", [](forms::Form& w) {
        w.get<forms::OptionGroup>("opt_transactions").set_value(Value(int64_t{1}));
    });
    EXPECT_TRUE(has(p.first, "Acme Trading SUPPLIER DETAILS Date 14/03/25 Page 1")) << p.first;
    EXPECT_TRUE(has(p.all, "A/c code FEN001") && has(p.all, "A/c code GRE002"));
    EXPECT_TRUE(has(p.all, "Factors details:"));
    EXPECT_TRUE(has(p.all, "All transactions for this account:"));
    EXPECT_TRUE(has(p.all, "*** end of Supplier Details report ***")) << p.all;
}

}  // namespace
}  // namespace acc::sales
