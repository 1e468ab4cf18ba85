// The nominal reports through the PDF device, read back with pdftotext: each report's
// heading on every page, a row, its totals and its end line, on a short page so that
// each run takes more than one page.
#include <filesystem>

#include "frame/report/report_devices.h"
#include "support/nl_reports_fixture.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/qt/qt_output.h"
#include "support/pdf_text.h"

namespace acc::nominal::testing {
namespace {

// Prints the nominal reports to PDF files and checks them page by page. SetUp builds a book in
// which each of them has rows to show and more than one page to fill; pages() runs a report and
// cuts its text into pages; the test then goes through a table of reports with the texts to look
// for. The heading and page number must be on every page, the sample row on the first, the end
// line on the last.
class ReportsPdfTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        set_slot(201, 14);  // a short page
        app->program.reptemp_path = dir.path();
        frame::plug_output_devices(*app, qt::paged_devices());
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::file_pdf) app->report.output = i;
        set_slot(111, 0, "Retained profit/loss");
        set_slot(120, 0, "Capital employed");
        // The cash flow and budget reports are checked by the descriptions of these two groups,
        // which have something to show only because the sales account is linked to them just
        // below.
        group("F", "RECEIPTS", "Cash from customers", 1, 1);
        group("B", "SELL", "Sales budget", 2, 0);
        account(sales).replace("ac_ccode", Value("RECEIPTS"));
        account(sales).replace("ac_bcode", Value("SELL"));
        // Enough accounts and postings for a second page in every report.
        for (int i = 0; i < 12; ++i) {
            const std::string a = add_account(std::to_string(5100 + i), "Overhead " + std::to_string(i), expense);
            account(a).replace("ac_rcode", Value("COSTS"));
            // Each overhead account gets a cash flow group of its own, at positions 10 to 21, so
            // the statement prints twelve rows where a shared group would give one.
            group("F", "OVH" + std::to_string(i), "Paid for overhead " + std::to_string(i), 1, 10 + i);
            account(a).replace("ac_ccode", Value("OVH" + std::to_string(i)));
            // Paid from the bank on 2 to 13 March, one day apart. With the capital and the cash
            // sales below the bank ends at 1000.00 - 120.00 + 300.00 = 1180.00.
            journal(d(2025, 3, 2 + i), a, bank, "10.00", "Overhead");
        }
        journal(d(2025, 1, 5), bank, capital, "1000.00", "Capital");
        for (int i = 0; i < 12; ++i) journal(d(2025, 3, 2 + i), bank, sales, "25.00", "Cash sale");
    }
    // The PDF's text, page by page.
    std::vector<std::string> pages(const std::function<bool()>& report) {
        // A new file name for each run, so a report that writes nothing cannot be taken for the
        // one before it.
        const std::string path = dir.path() + "/report" + std::to_string(++runs) + ".pdf";
        ui.answer_file(path);
        EXPECT_TRUE(report());
        EXPECT_TRUE(std::filesystem::exists(path));
        std::vector<std::string> v;
        const std::optional<std::string> text = test::pdf_text(path);
        // An unreadable PDF gives no pages, which the caller's check on the page count turns into
        // a failure.
        if (!text) return v;
        size_t from = 0;
        // Pages end with a form feed. What follows the last one is kept below only if it is not
        // blank, so "A\fB\f" gives two pages and not three.
        for (size_t ff; (ff = text->find('\f', from)) != std::string::npos; from = ff + 1) v.push_back(text->substr(from, ff - from));
        if (from < text->size() && !text::trim(text->substr(from)).empty()) v.push_back(text->substr(from));
        return v;
    }
    static bool in(const std::string& page, const std::string& what) { return page.find(what) != std::string::npos; }

    acc::testing::TempFolder dir{"nl-reports-pdf"};
    int runs = 0;
};

TEST_F(ReportsPdfTest, EveryReportPrintsItsHeadingsRowsTotalsAndEndOnPages) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* heading;
        const char* row;
        const char* totals;
        const char* end;
    };
    // The reports are stored as functions and run one by one in the loop, after pages() has queued
    // the file name.
    const Case cases[] = {
        {"trial balance", [&] { return nl_trial_balance_1a(ctx(), "2025", " 3", " 1", 3, 0, "N"); }, "TRIAL BALANCE",
         "Overhead 1", "Balances:", "*** end of Trial Balance report ***"},
        {"profit and loss", [&] { return nl_profit_loss(ctx(), "2025", " 3", "1", "N", true); }, "PROFIT AND LOSS",
         "4000 Sales", "Profit/Loss:", "*** end of Profit and Loss report ***"},
        {"statement", [&] { return nl_balance_sheet(ctx(), "2025", " 3", "1", "", "N", true); },
         "STATEMENT OF FINANCIAL POSITION", "Bank current account", "Capital employed:",
         "*** end of Statement of Financial Position report ***"},
        {"cash flow", [&] { return nl_cash_flow_statement(ctx(), "2025", " 3", 2); }, "CASH FLOW STATEMENT",
         "Cash from customers", "Net increase/decrease in cash:", "*** end of Cash Flow Statement report ***"},
        {"budgets", [&] { return nl_budgets(ctx(), "2025", " 3", "", "", 3, true); }, "BUDGETS", "Sales budget",
         "==========", "*** end of Budgets report ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> p = pages(c.run);
        // Stops here when there are fewer than two pages, since front(), back() and the page
        // before the last are read below.
        ASSERT_GE(p.size(), 2u);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_TRUE(in(p[i], c.heading)) << "page " << i + 1;
            EXPECT_TRUE(in(p[i], "Page " + std::to_string(i + 1))) << p[i];
        }
        EXPECT_TRUE(in(p.front(), c.row)) << p.front();
        // The totals may stand on the page before the last, when the page breaks between them and
        // the end line.
        EXPECT_TRUE(in(p.back(), c.totals) || in(p[p.size() - 2], c.totals)) << p.back();
        EXPECT_TRUE(in(p.back(), c.end)) << p.back();
    }
}

}  // namespace
}  // namespace acc::nominal::testing
