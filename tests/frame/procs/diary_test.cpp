// Diary events (the entry written, its kind, the counter shared by two processes, no
// settings table) and the two diary reports checked line by line: the date range,
// private entries, kind 0, notes kept on one page, page lengths, and the single entry
// print with its two refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/tables.h"
#include "frame/procs/codes.h"
#include "frame/procs/diary.h"
#include "frame/report/report_engine.h"
#include "frame/startup/company_open.h"
#include "support/book_fixture.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d); }
// The session clock in SetUp returns this day, so the dates in report headings and in written
// entries do not depend on when the tests run.
const Date today = ymd(2024, 6, 10);
// Account codes are right-aligned in eight characters, so supplier 42 is six blanks and two
// digits.
const std::string supplier = "      42";

// A report line from pieces placed at their columns.
std::string at(std::initializer_list<std::pair<size_t, std::string>> pieces) {
    // A gap before a piece is filled with blanks, and text that already runs past the column is
    // cut there. "Notes:" at 0 and "one" at 10 give "Notes:", four blanks and "one". Pieces have
    // to come in ascending column order, since a later piece drops whatever stood at or beyond its
    // column.
    std::string out;
    for (const auto& [col, t] : pieces) {
        if (out.size() < col) out.resize(col, ' ');
        out = out.substr(0, col) + t;
    }
    return out;
}

// A diary entry to store: every field has a default, the test sets those it is about.
struct Entry {
    std::string ledger_ = "P", acode_ = supplier;
    Date date_ = today;
    std::string time_ = "09:00";
    int type_ = 1;
    std::string brief_ = "Phoned", notes_, private_;
    // Each setter returns the entry itself, so a test can chain them on a temporary and pass the
    // result straight to add().
    Entry& ledger(std::string v) { ledger_ = std::move(v); return *this; }
    Entry& acode(std::string v) { acode_ = std::move(v); return *this; }
    Entry& date(Date v) { date_ = v; return *this; }
    Entry& time(std::string v) { time_ = std::move(v); return *this; }
    Entry& type(int v) { type_ = v; return *this; }
    Entry& brief(std::string v) { brief_ = std::move(v); return *this; }
    Entry& notes(std::string v) { notes_ = std::move(v); return *this; }
    Entry& private_list(std::string v) { private_ = std::move(v); return *this; }
};

// Gives each test the settings and diary tables, a fixed user and clock, and report output that
// goes to the clipboard device. The tests change the tables through short-lived data sessions,
// while ds plays the caller whose open tables must be left alone.
class DiaryTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        create("ac_st");
        create("ac_dr");
        {
            db::DataSession w(app->environment());
            db::Cursor& st = w.open("ac_st");
            // Settings are addressed by record number: go(counter::diary) and the like need those
            // records to exist, so blank ones are appended first.
            for (int i = 0; i < 250; ++i) st.append_blank();
            st.go(counter::diary);
            // The counter holds the next code to hand out: the first event of a test gets 41, and
            // after three events it stands at 44.
            st.replace("st_num", Decimal(41));
            st.go(counter::report_run);
            st.replace("st_num", Decimal(1));
        }
        app->user.who = "ANNE";
        change_company(*app, [&](CompanyContext& c) { c.app_company = "Smith & Sons"; });
        // The second argument counts seconds since midnight: 50400 + 300 + 9 is 50709, or
        // 14:05:09.
        app->program.clock = [] { return DateTime(today, 14 * 3600 + 5 * 60 + 9); };
        ds = std::make_unique<db::DataSession>(app->environment());
        app_get_report_types(*app);
        // The clipboard is found by its device code, not by an assumed position in the list, and
        // its index becomes the output choice.
        for (int i = 1; i <= app->report.device_top; ++i)
            if (report_device_code(*app, i) == device::clipboard) app->report.output = i;
    }
    void TearDown() override {
        // The data session was made from the environment of app, so it is let go before the base
        // fixture tears down.
        ds.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *ds, "diary_test"}; }

    void lines_per_page(int n) {
        db::DataSession w(app->environment());
        db::Cursor& st = w.open("ac_st");
        st.go(data::ac_st::lines_per_page);
        st.replace("st_num", Decimal(n));
    }
    // The code is the record count plus one, padded to eight characters, so the first entry is "
    // 1". It does not touch the diary counter. ANNE, the session user, is recorded as the author
    // of each entry, even of those whose private list leaves her out.
    std::string add(const Entry& e) {
        db::DataSession w(app->environment());
        db::Cursor& dr = w.open("ac_dr");
        const std::string code = text::pad_left(std::to_string(dr.reccount() + 1), 8);
        dr.append({{"dr_code", code},
                   {"dr_ledger", e.ledger_},
                   {"dr_acode", e.acode_},
                   {"dr_date", e.date_},
                   {"dr_time", e.time_},
                   {"dr_type", Decimal(e.type_)},
                   {"dr_cwho", "ANNE"},
                   {"dr_brief", e.brief_},
                   {"dr_notes", e.notes_},
                   {"dr_private", e.private_}});
        return code;
    }
    // The run kept by the last report.
    ReportRun last_run() {
        db::DataSession r(app->environment());
        const int64_t n = r.open("ac_rh").reccount();
        auto run = read_stored_report(ctx(), n);
        if (!run) throw std::runtime_error("no report kept");
        return *run;
    }
    // A page or row that does not exist reads as an empty string, just like a blank line. Tests
    // that care about the difference also check the page count or the page size.
    static std::string line(const ReportRun& run, size_t page, size_t row) {
        if (page >= run.pages.size() || row >= run.pages[page].size()) return {};
        return text::rtrim(run.pages[page][row].text);
    }
    int64_t reports_kept() {
        db::DataSession r(app->environment());
        // The store is made sure of first, so that ac_rh can be opened and counted even if no
        // report has been kept yet.
        ensure_report_store(*app);
        return r.open("ac_rh").reccount();
    }

    std::unique_ptr<db::DataSession> ds;
};

// Three events take codes 41, 42 and 43. The kind is 7 when none is given or when the value is no
// number, and 3 when 3 is passed.
TEST_F(DiaryTest, AnEventIsWrittenWithTheNextCodeAndKindSeven) {
    ds->open("ac_st");  // the caller's own table, selected
    diary_event(ctx(), "A", "R", "", "Reindex", "Indexed following modules:\r\nSales Ledger");
    diary_event(ctx(), "A", "C", "EUR", "Currency: EUR changed from 1.1000000 to 1.2000000", "Euro", Value(3));
    diary_event(ctx(), "A", "E", "", "Warning log cleared down (2 messages)", "", Value("x"));
    // diary_event works on ac_dr on its own account: afterwards the caller's table is still open
    // and selected, and ac_dr is not left open in the caller's session.
    EXPECT_TRUE(ds->is_open("ac_st"));
    EXPECT_FALSE(ds->is_open("ac_dr"));
    EXPECT_EQ(ds->selected()->alias(), "ac_st");

    // A second data session reads the entries back, so the checks see what reached the table and
    // not the state of the caller's cursors.
    db::DataSession r(app->environment());
    db::Cursor& dr = r.open("ac_dr");
    dr.set_order(2);
    ASSERT_TRUE(dr.seek_exact("      41"));
    EXPECT_EQ(dr.text("dr_ledger"), "A");
    EXPECT_EQ(dr.text("dr_acode"), "R       ");
    EXPECT_EQ(dr.trimmed("dr_dcode"), "");
    EXPECT_EQ(dr.text("dr_record"), "C");
    EXPECT_EQ(dr.number("dr_type"), Decimal(7));
    EXPECT_EQ(dr.date("dr_date"), today);
    // The entry's own time has hours and minutes only, while the creation time also keeps the
    // seconds.
    EXPECT_EQ(dr.text("dr_time"), "14:05");
    EXPECT_EQ(dr.trimmed("dr_cwho"), "ANNE");
    EXPECT_EQ(dr.date("dr_cdate"), today);
    EXPECT_EQ(dr.text("dr_ctime"), "14:05:09");
    EXPECT_EQ(dr.trimmed("dr_brief"), "Reindex");
    EXPECT_EQ(dr.text("dr_notes"), "Indexed following modules:\r\nSales Ledger");
    EXPECT_EQ(dr.trimmed("dr_private"), "");
    ASSERT_TRUE(dr.seek_exact("      42"));
    EXPECT_EQ(dr.number("dr_type"), Decimal(3));
    EXPECT_EQ(dr.trimmed("dr_dcode"), "EUR");
    ASSERT_TRUE(dr.seek_exact("      43"));
    EXPECT_EQ(dr.number("dr_type"), Decimal(7));  // a kind that is not a number

    db::Cursor& st = r.open("ac_st");
    st.go(counter::diary);
    EXPECT_EQ(st.number("st_num"), Decimal(44));
}

TEST_F(DiaryTest, TheEntryWritesGoThroughAndRefusedOnesLeaveTheDiaryAsItWas) {
    add(Entry());
    // The result carries the record number of the new entry, which the change and the delete below
    // take as their address. The code is the caller's, here 77.
    const auto added = add_diary_row(ctx(), {{"dr_code", Value("      77")}, {"dr_ledger", Value("S")}, {"dr_brief", Value("Met")}});
    ASSERT_TRUE(added);
    ASSERT_TRUE(set_diary_row(ctx(), *added, {{"dr_brief", Value("Met again")}}));
    {
        db::DataSession r(app->environment());
        db::Cursor& dr = r.open("ac_dr");
        ASSERT_TRUE(dr.go(*added));
        EXPECT_EQ(dr.text("dr_code"), "      77");
        EXPECT_EQ(dr.trimmed("dr_brief"), "Met again");
    }
    ASSERT_TRUE(delete_diary_row(ctx(), *added));

    // The snapshot is taken after the successful delete and before the refused calls, so comparing
    // it at the end shows that those calls changed nothing. A deleted record and record number 0
    // are refused for the same reason.
    const std::string before = acc::testing::table_snapshot(app->environment(), {"ac_dr"});
    EXPECT_EQ(set_diary_row(ctx(), *added, {{"dr_brief", Value("Gone")}}).reason(), diary_row_gone);
    EXPECT_EQ(set_diary_row(ctx(), 0, {{"dr_brief", Value("None")}}).reason(), diary_row_gone);
    EXPECT_EQ(delete_diary_row(ctx(), *added).reason(), diary_row_gone);
    EXPECT_EQ(acc::testing::table_snapshot(app->environment(), {"ac_dr"}), before);
}

TEST_F(DiaryTest, TheSessionHookWritesThroughDiaryEvent) {
    install_diary_events(*app);
    // The hook takes no data session and no kind; the entry still lands in the company's diary
    // with the next code from the counter.
    app->program.diary_event("A", "E", "", "Error log cleared down (3 messages)", "");
    db::DataSession r(app->environment());
    db::Cursor& dr = r.open("ac_dr");
    ASSERT_EQ(dr.count(), 1);
    dr.go_top();
    EXPECT_EQ(dr.trimmed("dr_brief"), "Error log cleared down (3 messages)");
    EXPECT_EQ(dr.text("dr_code"), "      41");
}

TEST_F(DiaryTest, TwoProcessesRaisingEventsGetDistinctConsecutiveCodes) {
    ds.reset();
    app->environment().release(app->company().app_data_path);  // no connection carried across fork
    const std::string system = app->program.system_path, data = app->company().app_data_path, reports = app->company().app_report_path;
    constexpr int each = 10;
    // Both children wait on this pipe until the parent writes, so they begin raising events at
    // about the same moment and compete for the counter.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            int rc = 0;
            try {
                // With its copy of the write end closed, a child whose parent goes away reads end
                // of file and leaves with code 3 instead of waiting for ever.
                close(start[1]);
                forms::ScriptedUi kid_ui;
                forms::Registry kid_registry;
                // Each child builds a session of its own from the folder paths copied before the
                // fork and uses nothing of the parent's session.
                Session s(kid_ui, kid_registry, db::Folders{system, data, reports});
                s.user.who = "KID";
                db::DataSession kds(s.environment());
                char go;
                if (read(start[0], &go, 1) != 1) _exit(3);
                for (int i = 0; i < each; ++i) diary_event(Ctx{s, kds}, "A", "I", "", "Event", "");
            } catch (...) {
                rc = 1;
            }
            // _exit ends the child at once. A plain return would carry on with the rest of the
            // test, and later tests, in a second copy of the test program. The catch above serves
            // the same end, because an exception must not leave this block either.
            _exit(rc);
        }
    }
    close(start[0]);
    // One byte for each child, as each of them reads exactly one.
    EXPECT_EQ(write(start[1], "gg", 2), 2);
    close(start[1]);
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    db::DataSession r(app->environment());
    std::set<long long> codes;
    r.open("ac_dr").scan("", [&](db::Cursor& c) {
        codes.insert(std::stoll(c.text("dr_code")));
        return true;
    });
    // A set drops duplicates, so 20 members mean 20 distinct codes; with 41 as the lowest and 60
    // as the highest there can be no gap either.
    ASSERT_EQ(codes.size(), 2u * each);
    EXPECT_EQ(*codes.begin(), 41);
    EXPECT_EQ(*codes.rbegin(), 41 + 2 * each - 1);
}

// Of nine entries four are printed, in order of date. The others fall a day outside either end of
// the range, belong to another supplier or ledger, or are private to BOB. Private lists hold names
// in slots of six characters, and an entry is shown to ANNE when her name is among them.
TEST_F(DiaryTest, TheAccountReportShowsTheVisibleEntriesOfTheRange) {
    add(Entry().date(ymd(2024, 6, 1)).brief("Phoned about invoice").notes("Said he would pay\r\nby Friday"));
    add(Entry().date(ymd(2024, 5, 31)).brief("Before the range"));
    add(Entry().date(ymd(2024, 6, 5)).time("10:30").type(0).brief("Kind zero"));
    add(Entry().date(ymd(2024, 6, 7)).brief("Bob's secret").private_list("BOB   "));
    add(Entry().date(ymd(2024, 6, 7)).time("11:00").type(2).brief("Shared with Anne").private_list("BOB   ANNE  "));
    // The brief is one character longer than the report shows: it is cut to 56 characters, which
    // from column 34 fills the line to 90, where "Page  1" ends as well.
    add(Entry().date(today).time("16:45").type(4).brief(std::string(57, 'x')));
    add(Entry().date(ymd(2024, 6, 11)).brief("After the range"));
    add(Entry().acode("      43").date(ymd(2024, 6, 5)).brief("Another supplier"));
    add(Entry().ledger("S").date(ymd(2024, 6, 5)).brief("A customer"));

    // The last argument asks for notes. The name comes with trailing blanks, as a table field
    // would hold it, and the title and heading show it trimmed.
    app_diary_report(ctx(), "P", supplier, "Acme Ltd  ", ymd(2024, 6, 1), today, 1);
    const ReportRun run = last_run();
    EXPECT_EQ(run.title, "Diary for Acme Ltd");
    ASSERT_EQ(run.pages.size(), 1u);
    // Rows 0 to 4 are the page heading, so the first entry is on row 5. Only the entry with notes
    // is followed by a blank line before the next one, and kind 0 prints as "Other".
    const std::vector<std::string> expected = {
        at({{0, "Smith & Sons"}, {38, "DIARY"}, {60, "Date 10/06/24"}, {83, "Page  1"}}),
        "",
        "From 01/06/24 to 10/06/24    Acme Ltd",
        "",
        at({{0, "Date"}, {10, "Time"}, {17, "Who"}, {24, "Type"}, {34, "Brief"}}),
        at({{0, "01/06/24"}, {10, "09:00"}, {17, "ANNE"}, {24, "Call"}, {34, "Phoned about invoice"}}),
        at({{0, "Notes:"}, {10, "Said he would pay"}}),
        at({{10, "by Friday"}}),
        "",
        at({{0, "05/06/24"}, {10, "10:30"}, {17, "ANNE"}, {24, "Other"}, {34, "Kind zero"}}),
        at({{0, "07/06/24"}, {10, "11:00"}, {17, "ANNE"}, {24, "Meeting"}, {34, "Shared with Anne"}}),
        at({{0, "10/06/24"}, {10, "16:45"}, {17, "ANNE"}, {24, "Letter"}, {34, std::string(56, 'x')}}),
        "",
        "",
        at({{25, "***  end of Diary report  ***"}}),
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(line(run, 0, i), expected[i]) << "row " << i;
    // The size is compared as well, because rows beyond the expected ones would go unnoticed and
    // missing blank rows would read as equal.
    EXPECT_EQ(run.pages[0].size(), expected.size());
    EXPECT_FALSE(app->report.running);
    EXPECT_FALSE(ds->is_open("ac_dr"));

    // In developer mode the private entry shows too.
    app->program.developer = true;
    app_diary_report(ctx(), "P", supplier, "Acme Ltd", ymd(2024, 6, 7), ymd(2024, 6, 7), 0);
    const ReportRun dev = last_run();
    EXPECT_EQ(line(dev, 0, 5), at({{0, "07/06/24"}, {10, "09:00"}, {17, "ANNE"}, {24, "Call"}, {34, "Bob's secret"}}));
    EXPECT_EQ(line(dev, 0, 6), at({{0, "07/06/24"}, {10, "11:00"}, {17, "ANNE"}, {24, "Meeting"},
                                   {34, "Shared with Anne"}}));
}

TEST_F(DiaryTest, PageBreaksKeepAnEntryWithItsNotesOnOnePage) {
    lines_per_page(12);  // the last detail row is 12
    // The times 00:00, 01:00 and 02:00 sort before 05:00, so the short entries take rows 5 to 7
    // and the long one is due on row 8.
    for (int i = 0; i < 3; ++i) add(Entry().time("0" + std::to_string(i) + ":00").brief("Short"));
    // A bare carriage return separates note lines here, while other tests use a carriage return
    // with line feed; both give one printed row for each line.
    add(Entry().time("05:00").brief("Long notes").notes("one\rtwo\rthree"));

    // Notes included: at row 8 the entry and its 3 note lines would pass row 12 - 5.
    app_diary_report(ctx(), "P", supplier, "Acme", today, today, 1);
    ReportRun run = last_run();
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_EQ(line(run, 0, 8), "");
    // The second page repeats the full heading, so its first entry is on row 5 again.
    EXPECT_EQ(line(run, 1, 0).substr(83), "Page  2");
    EXPECT_EQ(line(run, 1, 5).substr(34), "Long notes");
    EXPECT_EQ(line(run, 1, 6), at({{0, "Notes:"}, {10, "one"}}));
    EXPECT_EQ(line(run, 1, 8), at({{10, "three"}}));

    // Without notes the entry stays on row 8; the break comes after row 12 only.
    app_diary_report(ctx(), "P", supplier, "Acme", today, today, 0);
    run = last_run();
    ASSERT_EQ(run.pages.size(), 1u);
    EXPECT_EQ(line(run, 0, 8).substr(34), "Long notes");
    // Rows 5 to 8 are taken, so 06:00 to 06:03 fill rows 9 to 12 and 06:04 is the first to need a
    // new page.
    for (int i = 0; i < 5; ++i) add(Entry().time("06:0" + std::to_string(i)).brief("More"));
    app_diary_report(ctx(), "P", supplier, "Acme", today, today, 0);
    run = last_run();
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_EQ(line(run, 0, 12).substr(10, 5), "06:03");
    EXPECT_EQ(line(run, 1, 5).substr(10, 5), "06:04");
}

TEST_F(DiaryTest, ASettingBelowFiveMakesRow58TheLastDetailRow) {
    lines_per_page(0);
    // Rows 5 to 58 hold 54 entries, numbered 0 to 53, so 55 entries are just enough to reach a
    // second page. The minutes are padded with a zero to keep the order by time equal to the order
    // of the numbers.
    for (int i = 0; i < 55; ++i)
        add(Entry()
                .time("00:" + std::string(i < 10 ? "0" : "") + std::to_string(i))
                .brief("Entry " + std::to_string(i)));
    app_diary_report(ctx(), "P", supplier, "Acme", today, today, 0);
    const ReportRun run = last_run();
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_EQ(line(run, 0, 58).substr(34), "Entry 53");
    EXPECT_EQ(line(run, 1, 5).substr(34), "Entry 54");
}

TEST_F(DiaryTest, TheSingleEntryPrint) {
    const std::string noted = add(
        Entry().date(ymd(2024, 6, 1)).brief("Phoned about invoice").notes("Said he would pay\r\nby Friday"));
    const std::string plain = add(Entry().type(0).brief("Kind zero"));
    const std::string secret = add(Entry().brief("Bob's secret").private_list("BOB   "));

    app_diary_details_report(ctx(), noted, "Acme Ltd");
    ReportRun run = last_run();
    EXPECT_EQ(run.title, "Diary entry for Acme Ltd");
    const std::vector<std::string> expected = {
        at({{0, "Smith & Sons"}, {45, "DIARY"}, {75, "Date 10/06/24"}}),
        "",
        "Diary entry for Acme Ltd",
        "",
        "Date:   01/06/24",
        "Time:   09:00",
        "User:   ANNE",
        "Type:   Call",
        "Brief:  Phoned about invoice",
        "Notes:  Said he would pay",
        "        by Friday",
        "",
        "",
        "",
        at({{21, "***  end of Diary Details report  ***"}}),
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(line(run, 0, i), expected[i]) << "row " << i;

    // With no name given, the title loses its "for" part and the name row stays blank. The
    // "Notes:" label is printed even when the entry has none.
    app_diary_details_report(ctx(), plain);
    run = last_run();
    EXPECT_EQ(run.title, "Diary entry");
    EXPECT_EQ(line(run, 0, 2), "");
    EXPECT_EQ(line(run, 0, 7), "Type:   Other");
    EXPECT_EQ(line(run, 0, 9), "Notes:");
    EXPECT_EQ(line(run, 0, 11), at({{21, "***  end of Diary Details report  ***"}}));
    EXPECT_TRUE(ui.messages().empty());

    // Missing and private entries print nothing.
    const int64_t kept = reports_kept();
    app_diary_details_report(ctx(), "     999", "Acme Ltd");
    app_diary_details_report(ctx(), secret, "Acme Ltd");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].message.text, "Diary entry could not be found?  ");
    EXPECT_EQ(ui.messages()[0].message.title, "Lookup failed");
    EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Stop);
    EXPECT_EQ(ui.messages()[1].message.text, "Sorry, this diary entry is private.  ");
    EXPECT_EQ(ui.messages()[1].message.title, "Report not allowed");
    EXPECT_EQ(reports_kept(), kept);
    EXPECT_FALSE(app->report.running);

    // Developer mode lifts the privacy check for the single print as it does for the account
    // report.
    app->program.developer = true;
    app_diary_details_report(ctx(), secret, "Acme Ltd");
    EXPECT_EQ(line(last_run(), 0, 8), "Brief:  Bob's secret");
}

// Derived from FrameTest directly, because the SetUp of DiaryTest would create the settings table
// whose absence is tested here.
class DiaryNoSettingsTest : public FrameTest {};

TEST_F(DiaryNoSettingsTest, NothingIsWrittenWithoutTheSettingsTable) {
    declare_company_tables();
    data::declare_all_tables();
    create("ac_dr");
    db::DataSession ds(app->environment());
    diary_event(Ctx{*app, ds, "diary_test"}, "A", "R", "", "Reindex", "");
    // Without ac_st there is no counter to take a code from. The failure is recorded as the
    // session's last error and does not reach the caller as an exception; no entry is written and
    // no table stays open.
    EXPECT_NE(app->errors.last_number, 0);
    db::DataSession r(app->environment());
    EXPECT_EQ(r.open("ac_dr").count(), 0);
    EXPECT_TRUE(ds.aliases().empty());
}

}  // namespace
}  // namespace acc::frame::testing
