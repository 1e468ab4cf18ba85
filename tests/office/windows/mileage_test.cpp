// The vehicle mileage report's figures against hand-worked cases, and the mileage log
// window driven as a user would: the preselected driver, the list's order on one date,
// new entries, a distance of 0, an unknown driver and the view-only user.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "support/office_fixture.h"

namespace acc::office::testing {
namespace {

using forms::Answer;

// Builds one log entry for ANNE. The reason argument counts only for a journey ('C'): a reading
// ('A') and a change of vehicle ('B') take their fixed texts, so a caller with a vehicle to name
// passes "" as the reason to reach the where argument.
MileageEntry e(Date date, char type, const char* dist, const char* reason = "", const char* where = "") {
    MileageEntry m;
    m.who = "ANNE";
    m.date = date;
    m.type = type;
    m.reason = type == mileage_reading ? reading_reason : type == mileage_vehicle ? vehicle_reason : reason;
    m.where = where;
    m.dist = Decimal::parse(dist);
    return m;
}

using Cells = std::vector<std::pair<int, std::string>>;

// Reduces each row to sorted pairs of column and trimmed text, so a failure here means a wrong
// figure, column or row order, not different padding or cells added in another sequence. The
// padding itself is compared in the report window's test.
std::vector<Cells> trimmed(const std::vector<ReportRow>& rows) {
    std::vector<Cells> out;
    for (const ReportRow& r : rows) {
        Cells c;
        for (const ReportCell& cell : r.cells) c.emplace_back(cell.column, text::trim(cell.text));
        // Pairs sort by column first. The expected rows are sorted the same way before the
        // comparison; without both sorts, equal rows could differ by cell order alone.
        std::sort(c.begin(), c.end());
        out.push_back(c);
    }
    return out;
}

// The year is fixed at 2025, which the expected rows print as "25".
Date md(int m, int day) { return Date::from_ymd(2025, m, day); }

// March: a reading, two journeys, a reading, a journey, a change of vehicle without a
// closing reading, a journey and a reading.
std::vector<MileageEntry> march() {
    // The odometer figures 10,000, 10,200, 10,300 and 10,400 leave stretches of 200, 100 and 100,
    // with journeys of 50 + 30, 20 and 10 inside them. Changing one of these numbers alters the
    // expected rows of several cases below.
    return {e(md(3, 1), 'A', "10000"),         e(md(3, 2), 'C', "50", "Client visit", "Leeds"),
            e(md(3, 5), 'C', "30", "Bank", "York"), e(md(3, 10), 'A', "10200"),
            e(md(3, 12), 'C', "20", "Depot", "Hull"), e(md(3, 15), 'B', "10300", "", "Ford Focus"),
            e(md(3, 16), 'C', "10", "Post", "Selby"), e(md(3, 20), 'A', "10400")};
}

// The two report types share out March differently. The summary carries the 20 driven before the
// change forward: 10,400 - 10,300 = 100 against 20 + 10 = 30, so 30.00%. The details total at the
// change as well: 10,300 - 10,200 = 100 against 20, then 100 against 10.
TEST(MileageReportRows, SummaryAndDetailsMatchHandWorkedFigures) {
    frame::NumberFormats f;
    struct Case {
        const char* name;
        std::vector<MileageEntry> entries;
        // Both ends belong to the range: the entry of 10 March counts in a range ending that day.
        Date from, to;
        MileageReportType type;
        std::vector<Cells> rows;
    };
    const std::string blank30(30, ' ');
    // The distance is the reading less the one before it, or less 0 when the range holds none
    // before. From 2 March the reading of 10,000 drops out, so 10,200 counts whole and 80 / 10,200
    // gives 0.78%. A fall from 500 to 400 gives -100 and 10 / -100 = -10.00%; two readings of 500
    // give a distance of 0, by which no share can be worked out, so that cell is absent rather
    // than zero.
    const Case cases[] = {
        {"summary of March", march(), md(3, 1), md(3, 31), MileageReportType::summary,
         {{{0, "01/03/25"}, {10, "10,000.0"}, {21, "10,000.0"}},
          {{0, "10/03/25"}, {10, "10,200.0"}, {21, "200.0"}, {32, "80.0"}, {43, "40.00%"}},
          {{0, "15/03/25"}, {10, "10,300.0"}, {23, "CHANGE OF VEHICLE  Ford Focus"}},
          // The change's journeys and those after it against the next reading, from the change's.
          {{0, "20/03/25"}, {10, "10,400.0"}, {21, "100.0"}, {32, "30.0"}, {43, "30.00%"}}}},
        {"details of March", march(), md(3, 1), md(3, 31), MileageReportType::details,
         {{{0, "01/03/25"}, {10, "OPENING/CLOSING MILEAGE"}, {40, ""}, {67, "10,000.0"}},
          {{0, "02/03/25"}, {10, "Client visit"}, {40, "Leeds"}, {67, "50.0"}},
          {{0, "05/03/25"}, {10, "Bank"}, {40, "York"}, {67, "30.0"}},
          {{0, "10/03/25"}, {10, "OPENING/CLOSING MILEAGE"}, {40, ""}, {67, "10,200.0"}},
          {{0, "Total: 200.0"}, {19, "Itemised: 80.0"}, {41, "40.00%"}},
          {{0, "12/03/25"}, {10, "Depot"}, {40, "Hull"}, {67, "20.0"}},
          {{0, "15/03/25"}, {10, "CHANGE OF VEHICLE"}, {40, "Ford Focus"}, {67, "10,300.0"}},
          // Details close the stretch at the change.
          {{0, "Total: 100.0"}, {19, "Itemised: 20.0"}, {41, "20.00%"}},
          {{0, "16/03/25"}, {10, "Post"}, {40, "Selby"}, {67, "10.0"}},
          {{0, "20/03/25"}, {10, "OPENING/CLOSING MILEAGE"}, {40, ""}, {67, "10,400.0"}},
          {{0, "Total: 100.0"}, {19, "Itemised: 10.0"}, {41, "10.00%"}}}},
        {"a range after the opening reading counts the whole odometer", march(), md(3, 2), md(3, 10),
         MileageReportType::summary,
         {{{0, "10/03/25"}, {10, "10,200.0"}, {21, "10,200.0"}, {32, "80.0"}, {43, "0.78%"}}}},
        {"journeys without a reading: the end date and the itemised sum",
         {e(md(4, 2), 'C', "15", "A", "B"), e(md(4, 3), 'C', "5", "A", "B")}, md(4, 1), md(4, 30),
         MileageReportType::summary,
         {{{0, "30/04/25"}, {10, "0.0"}, {32, "20.0"}}}},
        {"details close journeys without a reading",
         {e(md(4, 2), 'C', "15", "A", "B")}, md(4, 1), md(4, 30), MileageReportType::details,
         {{{0, "02/04/25"}, {10, "A"}, {40, "B"}, {67, "15.0"}},
          {{0, "Since last change of vehicle or opening/closing balance:"}, {67, "15.0"}}}},
        {"nothing in the range but later entries: the first later date and 0.0", march(), md(2, 1), md(2, 28),
         MileageReportType::summary, {{{0, "01/03/25"}, {10, "0.0"}}}},
        {"a lower reading gives a negative distance and share",
         {e(md(5, 1), 'A', "500"), e(md(5, 2), 'C', "10", "A", "B"), e(md(5, 3), 'A', "400")}, md(5, 1), md(5, 31),
         MileageReportType::summary,
         {{{0, "01/05/25"}, {10, "500.0"}, {21, "500.0"}},
          {{0, "03/05/25"}, {10, "400.0"}, {21, "-100.0"}, {32, "10.0"}, {43, "-10.00%"}}}},
        {"equal readings: no share is printed",
         {e(md(5, 1), 'A', "500"), e(md(5, 2), 'C', "10", "A", "B"), e(md(5, 3), 'A', "500")}, md(5, 1), md(5, 31),
         MileageReportType::summary,
         {{{0, "01/05/25"}, {10, "500.0"}, {21, "500.0"}}, {{0, "03/05/25"}, {10, "500.0"}, {21, "0.0"}, {32, "10.0"}}}},
        {"an end date before the start: only the opening items", march(), md(3, 10), md(3, 1),
         MileageReportType::summary, {{{0, "10/03/25"}, {10, "0.0"}}}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the loop goes on after a mismatch.
        SCOPED_TRACE(c.name);
        // Entries before the start are dropped here, but those after the end are passed on,
        // because the rows depend on them: the February case takes its date, 01/03/25, from the
        // first entry beyond its range.
        std::vector<MileageEntry> from;
        for (const MileageEntry& m : c.entries)
            if (m.date >= c.from) from.push_back(m);
        std::vector<Cells> want = c.rows;
        for (Cells& w : want) std::sort(w.begin(), w.end());
        EXPECT_EQ(trimmed(mileage_report_rows(f, from, c.from, c.to, c.type)), want);
    }
}

// Gives each window test two drivers, ANNE with three entries and ANNEX with none, on top of the
// base fixture.
class MileageWindowTest : public OfficeTest {
protected:
    void SetUp() override {
        // The base comes first, since the session below is opened on the app's environment.
        OfficeTest::SetUp();
        db::DataSession w(app->environment());
        db::Cursor& cd = w.open("ac_cd");
        // A driver is stored under VM plus the driver's own code, while the log and its window use
        // the code without VM.
        cd.append({{"cd_type", Value("X")}, {"cd_code", Value("VMANNE")}, {"cd_desc", Value("Anne Archer")}});
        // The Y in cd_ncode1 marks this driver as preselected, so the log window opens on ANNEX
        // and the tests must choose ANNE themselves.
        cd.append({{"cd_type", Value("X")}, {"cd_code", Value("VMANNEX")}, {"cd_desc", Value("Anne Xavier")},
                   {"cd_ncode1", Value("Y")}});
        db::Cursor& vm = w.open("fm_vm");
        // All three share 1 March, so the date cannot settle their order. They are added as
        // journey, reading, change, and the list is expected as journey, change, reading, which is
        // neither the order of adding nor its reverse.
        for (const MileageEntry& m : {e(md(3, 1), 'C', "12", "Client", "Leeds"), e(md(3, 1), 'A', "10000"),
                                      e(md(3, 1), 'B', "10000", "", "Van")})
            vm.append({{"vm_who", Value(m.who)}, {"vm_date", Value(m.date)}, {"vm_type", Value(std::string(1, m.type))},
                       {"vm_reason", Value(m.reason)}, {"vm_where", Value(m.where)}, {"vm_dist", Value(m.dist)}});
    }
};

TEST_F(MileageWindowTest, TheLogListsADriversEntriesNewestFirstAndStoresANewJourney) {
    forms::Form* w = app->open("app_vehicle_mileage");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of((*w)["txt_driver"].value()), "ANNEX");  // the preselected driver
    // ANNEX has no entries, so an empty list shows that ANNE's are not mixed in.
    EXPECT_TRUE(w->get<forms::ListBox>("lst_entries").rows().empty());
    app->set_value_as_user((*w)["txt_driver"], Value("ANNE"));
    EXPECT_EQ((*w)["lbl_driver_name"].caption(), "Anne Archer");
    const std::vector<std::string> rows = w->get<forms::ListBox>("lst_entries").rows();
    ASSERT_EQ(rows.size(), 3u);
    // The reason is read as the 30 characters from position 9 of a list row.
    EXPECT_EQ(text::trim(rows[0].substr(9, 30)), "Client");              // the journey first
    EXPECT_EQ(text::trim(rows[1].substr(9, 30)), "CHANGE OF VEHICLE");   // then the change
    EXPECT_EQ(text::trim(rows[2].substr(9, 30)), "OPENING/CLOSING MILEAGE");  // the reading last

    app->click((*w)["cmd_new"]);
    EXPECT_EQ(w->tag(), "New journey");  // what the list of open windows shows
    // The list is locked while a new entry is being filled in.
    EXPECT_FALSE((*w)["lst_entries"].enabled());
    EXPECT_FALSE((*w)["cmd_save"].enabled());  // a distance of 0
    app->set_value_as_user((*w)["txt_reason"], Value("Supplier meeting"));
    app->set_value_as_user((*w)["txt_where"], Value("York"));
    app->set_value_as_user((*w)["txt_dist"], Value(Decimal::parse("42.5")));
    // The distance of 42.5 has enabled Save. The test stops here if not, as the click and the
    // counts after it rest on this.
    ASSERT_TRUE((*w)["cmd_save"].enabled());
    app->click((*w)["cmd_save"]);
    EXPECT_EQ(w->get<forms::ListBox>("lst_entries").rows().size(), 4u);
    // Reads the entries back from the book, so the check does not rest on what the list shows.
    const MileageList list = mileage_entries(app->book(*ds), "ANNE", 10);
    ASSERT_EQ(list.entries.size(), 4u);
    // The test never typed a date: the new journey took 14 March, the same day the report's
    // heading prints below. Being later than 1 March, it comes first.
    EXPECT_EQ(list.entries[0].date, md(3, 14));
    EXPECT_EQ(list.entries[0].type, mileage_journey);
    EXPECT_EQ(list.entries[0].dist, Decimal::parse("42.5"));

    // A reading of 0 is stored by OK after its question, whatever Save showed.
    app->click((*w)["cmd_reading"]);
    EXPECT_EQ(text::trim(text_of((*w)["txt_reason"].value())), "OPENING/CLOSING MILEAGE");
    EXPECT_TRUE((*w)["txt_reason"].read_only());
    // The question and its answer are queued before the click that raises it.
    ui.expect_message("Save journey details?", Answer::Yes);
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(mileage_entries(app->book(*ds), "ANNE", 10).entries.size(), 5u);

    // A journey without a date is refused and stays open.
    w = app->open("app_vehicle_mileage");
    // The reopened window starts on the preselected driver again, so ANNE has to be chosen anew.
    app->set_value_as_user((*w)["txt_driver"], Value("ANNE"));
    app->click((*w)["cmd_new"]);
    app->set_value_as_user((*w)["txt_date"], Value(Date{}));
    // A distance other than 0 is needed to enable Save; only then can the click reach the check of
    // the date.
    app->set_value_as_user((*w)["txt_dist"], Value(Decimal(3)));
    ui.expect_message("Can not save, you need to enter a valid date.  ", Answer::Ok);
    app->click((*w)["cmd_save"]);
    // A date that can still be edited shows the entry is still open after the refusal.
    EXPECT_FALSE((*w)["txt_date"].read_only());
    EXPECT_EQ(mileage_entries(app->book(*ds), "ANNE", 10).entries.size(), 5u);
    // Clear comes before OK, for which no question is queued this time, unlike the OK that stored
    // the reading.
    app->click((*w)["cmd_clear"]);
    app->click((*w)["cmd_ok"]);

    // An unknown driver is told and marked.
    w = app->open("app_vehicle_mileage");
    // This text ends in three blanks, while the report window's message for the same fault ends in
    // four.
    ui.expect_message("Driver code does not exist.   ", Answer::Ok);
    app->set_value_as_user((*w)["txt_driver"], Value("NOBODY"));
    EXPECT_EQ((*w)["lbl_driver_name"].caption(), "Does not exist?");
}

TEST_F(MileageWindowTest, AViewOnlyUserIsToldAtEverySaveAndNothingIsWritten) {
    // Set before the window opens, because the caption and the buttons are checked straight after
    // opening.
    rights(2, '2');
    forms::Form* w = app->open("app_vehicle_mileage");
    EXPECT_EQ(w->caption(), "Vehicle Business Mileage Record  (VIEW ONLY)");
    EXPECT_FALSE((*w)["cmd_reading"].enabled());
    app->set_value_as_user((*w)["txt_driver"], Value("ANNE"));
    EXPECT_FALSE((*w)["cmd_new"].enabled());
    // Rows count from 1, so this is the journey of 12, the first in the list.
    app->select_row(w->get<forms::ListBox>("lst_entries"), 1);
    EXPECT_FALSE((*w)["cmd_delete"].enabled());
    // The field still takes the new figure from a view-only user; the refusal comes only at the
    // save.
    app->set_value_as_user((*w)["txt_dist"], Value(Decimal(99)));
    // Two messages follow from the one click: the question, answered Yes, and then the refusal.
    ui.expect_message("Save journey details?", Answer::Yes);
    ui.expect_message("You do not have access rights to change or create data.  ", Answer::Ok);
    app->click((*w)["cmd_ok"]);
    // Still the 12 from SetUp, so the typed 99 was not written.
    EXPECT_EQ(mileage_entries(app->book(*ds), "ANNE", 10).entries[0].dist, Decimal(12));
}

TEST_F(MileageWindowTest, DriversAreKeptAsVmCodesAndOfferedByThePicker) {
    forms::Form* w = app->open("setup_driver");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->get<forms::ListBox>("lst_codes").rows().size(), 2u);  // only the VM codes
    app->click((*w)["cmd_new"]);
    // Queued ahead of the code BOB, which lacks the VM and is refused as soon as it is entered,
    // leaving Save disabled.
    ui.expect_message("A driver's code is VM followed by the driver's own code of up to 6 characters.  ", Answer::Ok);
    app->set_value_as_user((*w)["txt_code"], Value("BOB"));
    EXPECT_FALSE((*w)["cmd_save"].enabled());
    app->set_value_as_user((*w)["txt_code"], Value("VMBOB"));
    app->set_value_as_user((*w)["txt_name"], Value("Bob Baker"));
    app->set_value_as_user((*w)["chk_preselect"], Value(true));
    app->click((*w)["cmd_save"]);
    // The lookup takes the code without VM: what was saved as VMBOB is found as BOB.
    EXPECT_EQ(driver_name(app->book(*ds), "BOB"), std::optional<std::string>("Bob Baker"));
    // The handler must be in place before the picker is called below, as it makes the choice while
    // that call is running.
    ui.on_modal("find_driver", [&](forms::Form& p) {
        const std::vector<std::string> rows = p.get<forms::ListBox>("lst_drivers").rows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(text::trim(rows[0].substr(0, 8)), "ANNE");
        // The drivers stand in code order, ANNE, ANNEX, BOB, so row 3, counted from 1, is the new
        // one.
        app->select_row(p.get<forms::ListBox>("lst_drivers"), 3);
    });
    EXPECT_EQ(text::trim(text_of(app->call("find_driver"))), "BOB");
    // The log now opens on the last preselected driver in code order.
    forms::Form* log = app->open("app_vehicle_mileage");
    // ANNEX and BOB are now both preselected, and BOB comes later in code order.
    EXPECT_EQ(text_of((*log)["txt_driver"].value()), "BOB");
}

// A report line from pieces placed at their columns.
std::string at(std::initializer_list<std::pair<size_t, std::string>> pieces) {
    // Pieces must come in rising column order. A short line is padded with blanks up to the next
    // column: "Date" at 0 grows from 4 to 10 characters before a piece at 10 is added.
    std::string out;
    for (const auto& [col, t] : pieces) {
        if (out.size() < col) out.resize(col, ' ');
        // The line is cut at the column before the piece goes on, so a piece starting inside
        // earlier text replaces everything from there on.
        out = out.substr(0, col) + t;
    }
    return out;
}

TEST_F(MileageWindowTest, TheReportWindowPrintsTheChosenDriversSection) {
    frame::app_get_report_types(*app);
    // Finds the clipboard device by its code rather than by a fixed position, with devices counted
    // from 1 to device_top.
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
    // The finished report is read back from this store further down, so the store has to exist
    // before the report is run.
    frame::ensure_report_store(*app);
    // The driver passed in wins over the preselected one: the window shows ANNE, not ANNEX.
    forms::Form* w = app->open("app_vehicle_mileage_report", {Value("ANNE")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["lbl_driver_name"].caption(), "Anne Archer");
    EXPECT_EQ((*w)["txt_from"].value(), Value(md(2, 1)));  // the previous month
    EXPECT_EQ((*w)["txt_to"].value(), Value(md(2, 28)));
    // The proposed February holds none of ANNE's entries, so the range is moved to March.
    app->set_value_as_user((*w)["txt_from"], Value(md(3, 1)));
    app->set_value_as_user((*w)["txt_to"], Value(md(3, 31)));
    app->set_value_as_user((*w)["opt_type"], Value(1));
    app->click((*w)["cmd_report.cmd_report"]);
    db::DataSession r(app->environment());
    // The count of ac_rh records serves as the number of the report just stored, so no other
    // report may be added between the click and this line.
    const int64_t n = r.open("ac_rh").reccount();
    const std::optional<frame::ReportRun> run = frame::read_stored_report(frame::Ctx{*app, *ds, "test"}, n);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->title, "Vehicle Mileage");
    ASSERT_EQ(run->pages.size(), 1u);
    std::vector<std::string> lines;
    // Blanks at the end of a line are dropped; those at the start and inside still count, so the
    // columns are checked exactly.
    for (const auto& l : run->pages[0]) lines.push_back(text::rtrim(l.text));
    // In the report the reading comes before the change of vehicle, the opposite of the window's
    // list. No reading follows the journey of 12, so it is printed last, under the range's end
    // date of 31/03/25 and without an odometer figure.
    const std::vector<std::string> expected = {
        at({{0, "Acme Trading"}, {32, "VEHICLE MILEAGE"}, {55, "Date 14/03/25"}, {73, "Page  1"}}),
        "",
        "Driver code: ANNE     Name: Anne Archer",
        "",
        at({{0, "Date"}, {10, "   Mile/Klm"}, {21, "  TotalDist"}, {32, "   Itemised"}}),
        at({{0, "01/03/25"}, {10, "   10,000.0"}, {21, "   10,000.0"}}),
        at({{0, "01/03/25"}, {10, "   10,000.0"}, {23, "CHANGE OF VEHICLE  Van"}}),
        at({{0, "31/03/25"}, {32, "       12.0"}}),
        "",
        "",
        at({{20, "***  end of Vehicle Mileage report  ***"}}),
    };
    EXPECT_EQ(lines, expected);

    // A driver that does not exist switches the report off.
    ui.expect_message("Driver code does not exist.    ", Answer::Ok);
    // The driver changes only after the printed page has been checked, because an unknown code
    // disables the report button.
    app->set_value_as_user((*w)["txt_driver"], Value("NOBODY"));
    EXPECT_FALSE((*w)["cmd_report.cmd_report"].enabled());
}

}  // namespace
}  // namespace acc::office::testing
