// The General popup's lists of the system's own records, opened from their menu rows as
// a user chooses them: the ledger events (private entries of others and account entries
// left out), the general, a supplier's and all reminders, and the users' access log;
// each row opening its record.
#include <gtest/gtest.h>

#include "frame/menu/menu_tables.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "frame/window/record_list.h"
#include "support/menu_row.h"
#include "support/office_fixture.h"
#include "support/recorded_openings.h"
#include "support/report_device.h"

namespace acc::office::testing {
namespace {

using frame::RecordList;
using nominal::testing::d;

// Each test fills one table, opens a list by its menu caption and compares the rows as the user
// reads them. Openings of the four windows named in SetUp are noted in opened as text, the
// window's name followed by its parameters with a bar between them, so a double click is checked
// by what it asked for. The lists come back as references, and a test that opens a second list
// releases the first one before going on.
class GeneralListsTest : public OfficeTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the tables and the recorded windows are added to
        // what the base fixture holds.
        OfficeTest::SetUp();
        for (const char* t : {"ac_rm", "log_ul"}) create(t);
        acc::testing::record_openings(registry, opened,
                                      {"app_diary_details", "setup_user_activity", "pl_account_details_1",
                                       "pl_account_details_2"});
    }
    // Opens the table on first use and hands back the open cursor afterwards, so the helpers can
    // call it for every append without minding whether the session has it already.
    db::Cursor& table(const char* code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    RecordList& list(std::string_view caption) {
        auto* w = dynamic_cast<RecordList*>(acc::testing::open_menu_row(*app, frame::menu::general, caption));
        EXPECT_NE(w, nullptr) << caption;
        return *w;
    }
    // Rows are numbered from 1 up to and including row_count. Trailing blanks are cut so that the
    // rows can be compared with printed lines, which are cut in the same way.
    static std::vector<std::string> shown(const RecordList& w) {
        std::vector<std::string> out;
        for (int i = 1; i <= w.lst_rows.row_count(); ++i) out.push_back(text::rtrim(w.lst_rows.visible_text(i)));
        return out;
    }
    // Status 1 counts as open and 2 is shown as done. Type 1 with an empty tcode makes a general
    // reminder, type 3 with an account code a supplier's. Time, writer and note are the same
    // throughout, so the date alone settles the order.
    void reminder(int status, int type, const char* tcode, Date date, const char* desc) {
        table("ac_rm").append({{"rm_status", Value(Decimal(status))}, {"rm_type", Value(Decimal(type))},
                               {"rm_tcode", Value(tcode)}, {"rm_date", Value(date)}, {"rm_time", Value("09:00")},
                               {"rm_desc", Value(desc)}, {"rm_cwho", Value("CLERK")}, {"rm_note1", Value("Ring them")}});
    }
    std::vector<std::string> opened;
};

TEST_F(GeneralListsTest, LedgerEventsNewestFirstWithoutOthersPrivateEntriesOrAccountDiaries) {
    // Entries share their time and writer, so the date decides the order, and the word CLERK can
    // later tell printed rows from headings and totals.
    auto entry = [&](const char* code, const char* ledger, Date date, const char* brief, const char* priv = "") {
        table("ac_dr").append({{"dr_code", Value(code)}, {"dr_ledger", Value(ledger)}, {"dr_acode", Value("R")},
                               {"dr_date", Value(date)}, {"dr_time", Value("10:00")}, {"dr_cwho", Value("CLERK")},
                               {"dr_brief", Value(brief)}, {"dr_private", Value(priv)}});
    };
    entry("       1", "A", d(2025, 3, 1), "Data re-indexed");
    entry("       2", "A", d(2025, 3, 5), "Integrity check");
    entry("       3", "A", d(2025, 3, 6), "Someone else's note", "NOBODY");
    // This is the newest entry, so it would head the list if account ledgers were not left out.
    entry("       4", "S", d(2025, 3, 7), "Customer called");
    RecordList& w = list("List Ledger Events");
    const std::vector<std::string> rows = shown(w);
    ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
    EXPECT_NE(rows[0].find("Integrity check"), std::string::npos);
    EXPECT_NE(rows[1].find("Data re-indexed"), std::string::npos);
    EXPECT_EQ(w.lbl_total.caption(), "2 ledger events in total.");
    // Row 1 is the entry of 5 March. The recorded opening holds the ledger, an empty second
    // parameter and code 2 without its leading blanks.
    w.lst_rows.set_list_index(1);
    app->dbl_click(w.lst_rows);
    EXPECT_EQ(opened, std::vector<std::string>{"app_diary_details|A||2"});
    // Print List: the rows the list shows, in its order.
    std::vector<std::string> printed;
    frame::report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string&) {
        for (const auto& p : output::whole_document(pages).pages)
            for (const std::string& l : p.lines)
                if (l.find("CLERK") != std::string::npos) printed.push_back(text::rtrim(l));
        return true;
    };
    // The answer to the device dialog has to be waiting before the click, because the dialog runs
    // inside it.
    ui.answer_modal("app_print_select_report", Value(acc::testing::report_device_number(*app, frame::device::print)));
    app->click(w.cmd_print);
    EXPECT_EQ(printed, rows);
}

TEST_F(GeneralListsTest, RemindersOfTheGeneralRowASupplierAndAll) {
    reminder(1, 1, "", d(2025, 3, 2), "Pay the rent");
    reminder(2, 1, "", d(2025, 3, 1), "Renew insurance");  // done
    reminder(1, 3, "       7", d(2025, 3, 3), "Chase the delivery");
    {
        RecordList& w = list("View General Reminders");
        const std::vector<std::string> rows = shown(w);
        ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(rows);
        EXPECT_NE(rows[0].find("Pay the rent"), std::string::npos);
        EXPECT_EQ(w.lbl_total.caption(), "1 open reminders in total.");
        EXPECT_EQ(w.caption(), "View General Reminders");
        app->release(w);
    }
    {
        RecordList& w = list("View ALL Reminders");
        const std::vector<std::string> rows = shown(w);
        // This list takes in finished reminders as well: 3 March the delivery, 2 March the rent, 1
        // March the insurance, which is why the done one is the last row.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_NE(rows[0].find("Chase the delivery"), std::string::npos) << "newest first";
        EXPECT_NE(rows[2].find("Done"), std::string::npos);
        EXPECT_EQ(w.lbl_total.caption(), "3 reminders in total.");
        app->release(w);
    }
    // The supplier window's list: its own reminder, told and its account opened.
    auto* w = dynamic_cast<RecordList*>(app->open("app_reminder_list", {Value("3"), Value("       7")}));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lst_rows.row_count(), 1);
    EXPECT_EQ(w->caption(), "View Reminders");
    // Earlier messages are dropped so that the last one can only come from the double click.
    ui.clear_messages();
    w->lst_rows.set_list_index(1);
    app->dbl_click(w->lst_rows);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("Chase the delivery"), std::string::npos);
    EXPECT_NE(ui.last_message()->message.text.find("Ring them"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    // A search from position 0 that returns 0 means the text starts with the prefix. Either of the
    // two account windows will do, as long as the opening ends with the supplier's code.
    EXPECT_EQ(opened[0].rfind("pl_account_details_", 0), 0u);
    EXPECT_EQ(opened[0].substr(opened[0].size() - 2), "|7");
}

TEST_F(GeneralListsTest, TheAccessLogAndItsEmptyList) {
    {
        RecordList& w = list("List User Access Log");
        // The table exists but has no records yet: the list still opens, counts zero and offers
        // nothing to print.
        EXPECT_EQ(w.lst_rows.row_count(), 0);
        EXPECT_EQ(w.lbl_total.caption(), "0 sign-ins in total.");
        EXPECT_FALSE(w.cmd_print.enabled());
        app->release(w);
    }
    table("log_ul").append({{"ul_who", Value("CLERK")}, {"ul_idate", Value(d(2025, 3, 1))}, {"ul_itime", Value("08:00:00")},
                            {"ul_odate", Value(d(2025, 3, 1))}, {"ul_otime", Value("17:00:00")}, {"ul_company", Value("ACME")},
                            {"ul_netname", Value("DESK1")}});
    // BOSS signed out at 12:00 on 2 March, CLERK at 17:00 on 1 March. The times alone would put
    // CLERK first, so the expected order shows that the date counts before the time.
    table("log_ul").append({{"ul_who", Value("BOSS")}, {"ul_idate", Value(d(2025, 3, 2))}, {"ul_itime", Value("09:00:00")},
                            {"ul_odate", Value(d(2025, 3, 2))}, {"ul_otime", Value("12:00:00")}, {"ul_company", Value("ACME")},
                            {"ul_netname", Value("DESK2")}});
    RecordList& w = list("List User Access Log");
    const std::vector<std::string> rows = shown(w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("BOSS ", 0), 0u) << "the latest sign-out first";
    EXPECT_NE(rows[1].find("DESK1"), std::string::npos);
    EXPECT_EQ(w.lbl_total.caption(), "2 sign-ins in total.");
    w.lst_rows.set_list_index(2);
    app->dbl_click(w.lst_rows);
    EXPECT_EQ(opened, std::vector<std::string>{"setup_user_activity|CLERK"});
}

}  // namespace
}  // namespace acc::office::testing
