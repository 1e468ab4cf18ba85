// The nominal ledger's checking reports through the real PDF device, read back with
// pdftotext: each report's heading, rows, totals and end line where they belong, and a
// page that breaks under a fresh heading.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/nl_audit_fixture.h"
#include "frame/report/report_devices.h"
#include "nominal/windows/nl_audit_print.h"
#include "nominal/windows/nl_trading_print.h"
#include "platform/qt/qt_output.h"
#include "support/pdf_text.h"

namespace acc::nominal::testing {
namespace {

// Prints each checking report to a PDF file and searches the text of its first page, its second
// page and the whole. SetUp selects the PDF device, shortens the page and posts the journals from
// which the expected totals follow; pdf() then runs one report at a time. The journals are eight
// of 12.50, together 100.00, and a deleted one of 1.00, so a total shows whether a report takes in
// deleted entries.
class AuditPdfTest : public AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        // The devices are plugged in before the report types are fetched, and the search below
        // relies on both. It goes by device code because the position in the list, which counts
        // from 1, is not fixed.
        frame::plug_output_devices(*app, qt::paged_devices());
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::file_pdf) app->report.output = i;
        set_slot(data::ac_st::lines_per_page, 12);  // short pages: every report below takes two
        set_slot(data::ac_st::wide_lines_per_page, 12);
        for (int i = 1; i <= 8; ++i) journal(d(2025, 3, i), bank, sales, "12.50", "Takings " + std::to_string(i));
        // This ninth journal is deleted again, so it may show only in the deleted transactions
        // report and in a trail that asks for deleted entries.
        ASSERT_TRUE(nl_delete_batch(book(), journal(d(2025, 3, 20), bank, sales, "1.00")));
    }
    // The report made by `run`, as the PDF's pages 1 and 2 and the whole text.
    struct Pages {
        std::string first, second, all;
    };
    // A text that cannot be read becomes an empty string, so the searches fail with a message
    // instead of the test breaking off.
    Pages pdf(const std::string& name, const std::function<void()>& run) {
        const std::string path = root + "/temp/" + name + ".pdf";
        // The answer is queued before the run, because the report asks for its file name while it
        // prints.
        ui.answer_file(path);
        run();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        return {test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 2).value_or(""),
                test::pdf_text(path).value_or("")};
    }
};

TEST_F(AuditPdfTest, EachReportReadsBackWithItsHeadingsRowsTotalsAndEndOnTheRightPages) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    AuditSelection trail;
    trail.sdate = d(2025, 3, 1);
    trail.edate = d(2025, 3, 31);
    // Brings in the deleted journal, which the trail marks with an asterisk after its date.
    trail.include_deleted = true;
    const Pages a = pdf("trail", [&] { nl_audit_trail(ctx(), trail, 1, false); });
    EXPECT_NE(a.first.find("N/L AUDIT TRAIL"), std::string::npos) << a.first;
    EXPECT_NE(a.first.find("Bank current account 12.50"), std::string::npos);
    EXPECT_NE(a.second.find("N/L AUDIT TRAIL"), std::string::npos) << a.second;
    EXPECT_NE(a.second.find("Page 2"), std::string::npos);
    EXPECT_NE(a.all.find("20/03/25*"), std::string::npos);
    // Nine journals of two lines each make 18, and 8 x 12.50 + 1.00 = 101.00 on either side.
    EXPECT_NE(a.all.find("Number of journals: 18 Balances: 101.00 101.00"), std::string::npos) << a.all;
    EXPECT_NE(a.all.find("*** end of Audit Trail report ***"), std::string::npos);

    ActivitySelection activity;
    // The same account at both ends of the range limits the report to that one.
    activity.accno1 = activity.accno2 = "1200";
    const Pages b = pdf("activity", [&] { nl_account_activity(ctx(), activity, 1); });
    EXPECT_NE(b.first.find("Nominal Ledger account 1200 Bank current account"), std::string::npos) << b.first;
    EXPECT_NE(b.second.find("JnrlDate"), std::string::npos) << b.second;  // the headings again after the break
    // One line per journal here, as just the bank's side is listed, and without the deleted one: 8
    // x 12.50 = 100.00, all debit.
    EXPECT_NE(b.all.find("Number of journals: 8 Balances: 100.00 0.00"), std::string::npos) << b.all;
    EXPECT_NE(b.all.find("*** end of Account Activity report ***"), std::string::npos);

    const Pages c = pdf("deleted", [&] { nl_deleted_transactions(ctx(), d(2025, 3, 1), d(2025, 3, 31)); });
    EXPECT_NE(c.first.find("N/L DELETED TRANSACTIONS"), std::string::npos) << c.first;
    // The two sides of the deleted journal, 1.00 each.
    EXPECT_NE(c.all.find("Number of journals: 2 Balances: 1.00 1.00"), std::string::npos) << c.all;
    EXPECT_NE(c.all.find("*** end of Deleted Transactions report ***"), std::string::npos);

    const Pages u = pdf("unreconciled", [&] { nl_unreconciled_transactions(ctx(), "", d(2025, 3, 1), d(2025, 3, 31)); });
    EXPECT_NE(u.first.find("N/L UNRECONCILED TRANSACTIONS"), std::string::npos) << u.first;
    EXPECT_NE(u.second.find("N/L UNRECONCILED TRANSACTIONS"), std::string::npos) << u.second;
    EXPECT_NE(u.all.find("Number of transactions: 8 Balances: 0.00 100.00"), std::string::npos) << u.all;

    // Twelve more accounts, 8100 to 8111, push the list past its 12-line page. They are added this
    // late so that the reports above run without them.
    for (int i = 0; i < 12; ++i) add_account("8" + std::to_string(100 + i), "Spare account", expense);
    const Pages l = pdf("accounts", [&] { nl_accounts_list(ctx()); });
    EXPECT_NE(l.first.find("LIST OF ACCOUNTS"), std::string::npos) << l.first;
    EXPECT_NE(l.second.find("P&L/Bal"), std::string::npos) << l.second;
    EXPECT_NE(l.all.find("*** end of List of Accounts report ***"), std::string::npos);

    const Pages t = pdf("trading", [&] { nl_trading_report(ctx(), 2025, true, 1, 2); });
    EXPECT_NE(t.first.find("TRADING REPORT"), std::string::npos) << t.first;
    EXPECT_NE(t.all.find("GROSS PROFIT:"), std::string::npos) << t.all;
    EXPECT_NE(t.all.find("NET PROFIT:"), std::string::npos);
    EXPECT_NE(t.second.find("TRADING REPORT"), std::string::npos) << t.second;
    EXPECT_NE(t.all.find("*** end of Trading report ***"), std::string::npos);
}

}  // namespace
}  // namespace acc::nominal::testing
