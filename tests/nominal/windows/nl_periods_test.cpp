// The account periods window driven as a user would: periods added, changed, deleted,
// opened and closed by year, a year created, the period settings and the working date
// kept, and the session's period list and current period read again after each change;
// the period check as a table of cases, the re-balance chain and the period picker; the
// period store's refusals without a session.
#include <gtest/gtest.h>

#include "support/company_record_fixture.h"
#include "frame/procs/dates.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_period_check.h"
#include "nominal/nl_period_store.h"
#include "nominal/windows/find_period.h"
#include "nominal/windows/nl_windows.h"
#include "nominal/windows/setup_nl_periods.h"
#include "platform/forms/keys.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Helpers shared by the window tests, which drive setup_nl_periods through the app as a user would
// and then check the stored rows, the session or the list. The tests start from 24 open
// calendar-month periods, 12 each for 2024 and 2025, with 14 March 2025 as the working date; row
// numbers and counts further down rest on that.
class PeriodsWindowTest : public CompanyRecordTest {
protected:
    setup_nl_periods& open() {
        forms::Form* f = app->open("setup_nl_periods");
        EXPECT_NE(f, nullptr);
        // The cast is to a reference, so a form of another type throws std::bad_cast here and does
        // not reach the test as a wrong window.
        return dynamic_cast<setup_nl_periods&>(*f);
    }
    forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("lst_periods"); }
    // Finds a row by its first eight characters: the year, two blanks and the period padded to
    // two, so 2025 and 5 look for "2025   5". List rows count from 1, which leaves 0 free to mean
    // that no row matches.
    int row_of(forms::Form& w, const std::string& year, int period) {
        auto& l = list(w);
        for (int i = 1; i <= l.row_count(); ++i)
            if (l.row(i).substr(0, 8) == year + "  " + text::pad_left(std::to_string(period), 2)) return i;
        return 0;
    }
    // Selects the row of a period as a click would, which loads that period for editing when the
    // user may edit. A fatal assertion in a helper returns from the helper only, so after a
    // missing row the test goes on with nothing picked.
    void pick(forms::Form& w, const std::string& year, int period) {
        const int n = row_of(w, year, period);
        ASSERT_GT(n, 0);
        app->select_row(list(w), n);
    }
    // Enters a value the way a user does, so the box's own checks, corrections and proposals run.
    // A message that the entry should raise has to be expected before this call.
    void type(forms::Form& w, const char* box, Value v) { app->set_value_as_user(w[box], std::move(v)); }
    // The periods as year/period texts, in order 1.
    std::vector<std::string> periods_of(const std::string& year) {
        std::vector<std::string> out;
        db::DataSession s(app->environment());
        db::Cursor& pd = s.open("nl_pd");
        pd.scan(year, [&](db::Cursor& r) {
            out.push_back(r.text("pd_period") + r.text("pd_open"));
            return true;
        });
        return out;
    }
    // Looks for a period in the session's list by the start of its entry: the first day as
    // yyyymmdd, then the last day. "20250701" finds a period starting on 1 July 2025, while
    // "2026100120261231" also fixes its end.
    bool prds_has(const std::string& start) {
        for (const std::string& e : app->company().app_prds)
            if (e.starts_with(start)) return true;
        return false;
    }
};

// ---- the period check, a table of cases

TEST(PeriodCheck, FindsTheNumberingAndDateFaultsOfNeighbours) {
    // Builds a row from year, number, start and end. The description is six blanks in each case,
    // so only the numbering and the dates differ.
    auto p = [](int y, int n, Date s, Date e) { return PeriodRecord{y, n, s, e, "      "}; };
    struct Case {
        const char* what;
        std::vector<PeriodRecord> rows;
        // The problem numbers expected, in the order the check reports them. As the cases show: 1
        // is a skipped period number, 2 a repeated one, 3 a skipped year, 4 a gap in the dates, 5
        // an overlap and 6 a year that does not begin with period 1. Most cases keep the other
        // values in sequence so that one number comes out; 2022 to 2024 skips a year and its dates
        // too, giving 3 and 4.
        std::vector<int> problems;
    } cases[] = {
        {"an empty table", {}, {}},
        {"periods day by day", {p(2024, 1, d(2024, 1, 1), d(2024, 1, 31)), p(2024, 2, d(2024, 2, 1), d(2024, 2, 29))}, {}},
        {"period 3 then 5", {p(2024, 3, d(2024, 3, 1), d(2024, 3, 31)), p(2024, 5, d(2024, 4, 1), d(2024, 4, 30))}, {1}},
        {"the same period twice", {p(2024, 3, d(2024, 3, 1), d(2024, 3, 31)), p(2024, 3, d(2024, 4, 1), d(2024, 4, 30))}, {2}},
        {"2022 then 2024 with the dates jumping",
         {p(2022, 12, d(2022, 12, 1), d(2022, 12, 31)), p(2024, 1, d(2024, 1, 1), d(2024, 1, 31))}, {3, 4}},
        {"a new year starting with period 2",
         {p(2024, 12, d(2024, 12, 1), d(2024, 12, 31)), p(2025, 2, d(2025, 1, 1), d(2025, 1, 31))}, {6}},
        {"two days after the end", {p(2024, 1, d(2024, 1, 1), d(2024, 1, 31)), p(2024, 2, d(2024, 2, 2), d(2024, 2, 29))}, {4}},
        {"on the end date", {p(2024, 1, d(2024, 1, 1), d(2024, 1, 31)), p(2024, 2, d(2024, 1, 31), d(2024, 2, 29))}, {5}},
        {"before the end", {p(2024, 1, d(2024, 1, 1), d(2024, 1, 31)), p(2024, 2, d(2024, 1, 15), d(2024, 2, 29))}, {5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<int> found;
        // Only the numbers are compared, but as a vector, so a problem too many, one missing or a
        // changed order all fail the case.
        for (const PeriodProblem& pr : find_period_problems(k.rows)) found.push_back(pr.number);
        EXPECT_EQ(found, k.problems);
    }
}

// Runs the check once on good periods and once after two faults are put straight into the table,
// then compares positions in the report text to prove its order. The faults lie in different years
// so that the order between pairs shows as well as the order within one pair.
TEST_F(PeriodsWindowTest, CheckPeriodsReportsThePairsFromTheLastFoundToTheFirst) {
    auto& w = open();
    ui.expect_message("Account periods check out OK.  ", Answer::Ok);
    app->click(w["cmd_check"]);
    // Period 4 of 2024 becomes a second period 3; 2025 loses its first period.
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    // The key in order 1 is the year followed by the period in two characters, so "2024 4" is 2024
    // and " 4". The new number below needs the same leading blank to equal the stored " 3" of the
    // period before it.
    ASSERT_TRUE(pd.seek_exact("2024 4"));
    pd.replace("pd_period", Value(" 3"));
    ASSERT_TRUE(pd.seek_exact("2025 1"));
    pd.delete_record();
    std::string report, title;
    // The report window is modal and opens inside the click, so its handler must be in place
    // first. It copies both parameters out before releasing the form, which lets the click return.
    ui.on_modal("app_notes_noedit", [&](forms::Form& f) {
        report = f.param(1).text();
        title = f.param(2).text();
        f.Release();
    });
    app->click(w["cmd_check"]);
    EXPECT_EQ(title, "Setup  -  Account Periods");
    const std::string head = "Issue with account periods:\r\n\r\nYear  Period Start     End       Desc.   Problem\r\n\r\n";
    ASSERT_TRUE(report.starts_with(head)) << report;
    // 2025 period 2 after 2024 period 12: a year not starting with period 1, and a gap of January.
    const std::string gap = "2025   2     01/02/25  28/02/25  Feb   \r\n2024  12     01/12/24  31/12/24  Dec     ";
    // Both problems belong to the same pair, and each is listed under the same two lines, the
    // later period first. The dates run from 31/12/24 to 01/02/25, so January is uncovered.
    const size_t at_gap = report.find(gap + "Jumps forward two or more days, creating a gap");
    const size_t at_six = report.find(gap + "A new financial year must start with period 1");
    const size_t at_dup = report.find("Duplicate account periods");
    ASSERT_NE(at_gap, std::string::npos) << report;
    ASSERT_NE(at_six, std::string::npos);
    ASSERT_NE(at_dup, std::string::npos);
    EXPECT_LT(at_gap, at_six);  // found after it, so listed before it
    // The duplicate lies in 2024, before the pair at the turn of the year, so a list that runs
    // from the last problem to the first puts it below both.
    EXPECT_LT(at_six, at_dup);
}

// ---- the entry

// ---- the period store without a session

class PeriodStoreTest : public NominalBookTest {
protected:
    // Turns a key such as "2025 6" into the record number that the store functions take, or 0 when
    // there is no such period. It moves the fixture's own cursor on nl_pd and leaves it in order
    // 1.
    int64_t record_of(const std::string& key) {
        db::Cursor& pd = ds->get("nl_pd");
        pd.set_order(1);
        return pd.seek_exact(key) ? pd.recno() : 0;
    }
};

// Calls the store functions directly and reads the reason of each refusal, then shows that the
// same kind of calls succeed once nothing stands in the way. The posting of 10 June blocks
// deleting both its period and its whole year, but it does not block closing the year.
TEST_F(PeriodStoreTest, ChangesAreRefusedWholeWhenTheyWouldLoseSomething) {
    journal(d(2025, 6, 10), bank, sales, "10.00");
    const int64_t june = record_of("2025 6");
    ASSERT_TRUE(ds->get("nl_pd").go(june) && ds->get("nl_pd").lock_record());  // the window holds the period it edits
    const PeriodEntry taken{"2025", " 6", d(2025, 6, 1), d(2025, 6, 30), "Jun   ", "Y"};
    // Record number 0 asks for a new period, so the year and period must not exist yet; June 2025
    // does, and the entry is refused though its dates and flag are valid.
    EXPECT_EQ(save_period(ctx(), 0, taken).reason(), "This account period already exists.  ");
    EXPECT_NE(delete_period(ctx(), june).reason().find("6/2025 holds postings"), std::string::npos);
    EXPECT_NE(delete_year(ctx(), "2025", june).reason().find("6/2025 holds postings"), std::string::npos);
    {
        // A second session locks September, while June is locked by the caller itself and passed
        // in as the record it already holds. Only the foreign lock counts against the change. The
        // inner block ends this session, which is why the same call succeeds further down.
        db::DataSession other(environment());
        db::Cursor& held = other.open("nl_pd");
        ASSERT_TRUE(held.seek_exact("2025 9"));
        ASSERT_TRUE(held.lock_record());
        EXPECT_EQ(set_year_open(ctx(), "2025", false, june).reason(),
                  "An account period of 2025 is in use by another user, the year was not changed.  Please try again "
                  "later.  ");
    }
    EXPECT_EQ(count("nl_pd"), 24);
    // September is one of twelve periods, so a change made row by row could have closed some
    // before meeting the lock. Finding "Y" in all 24 rows proves the refusal came before anything
    // was written.
    for (const std::string& open : column("nl_pd", "pd_open")) EXPECT_EQ(text::trim(open), "Y");
    // Nothing held, nothing lost: the year closes, a new period is written.
    ASSERT_TRUE(set_year_open(ctx(), "2025", false, june));
    const frame::Result<int64_t> made = save_period(ctx(), 0, {"2026", " 1", d(2026, 1, 1), d(2026, 1, 31), "Jan   ", "Y"});
    ASSERT_TRUE(made);
    // A successful save returns the record number of the row it wrote, the same one a search by
    // key finds.
    EXPECT_EQ(record_of("2026 1"), *made);
    EXPECT_EQ(count("nl_pd"), 25);
}

// Follows one new period from an empty entry to the table, the list and the session. The date
// check for 20 January 2026 fails before the save and passes after it without the window being
// closed, which proves that the session's period list is read again by the save itself.
TEST_F(PeriodsWindowTest, ANewPeriodIsSavedAndTheSessionSeesItAtOnce) {
    auto& w = open();
    EXPECT_EQ(list(w).row_count(), 24);
    // The list runs from the newest period to the oldest, so December 2025 is row 1 until January
    // 2026 takes its place. The blanks at the end are the state column, which stays empty for an
    // open period.
    EXPECT_EQ(list(w).row(1), "2025  12   01/12/25  31/12/25        ");
    const Date day = d(2026, 1, 20);
    EXPECT_FALSE(frame::check_date_ok(*app, Value(day)));
    app->click(w["cmd_new"]);
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::new_period);
    EXPECT_EQ(w.tag(), "New");
    // Save stays disabled until the entry is complete. Once year, period and start are typed, the
    // proposed end and description fill the rest, and the open flag needs no typing: the row is
    // stored with "Y".
    EXPECT_FALSE(w.get<forms::Button>("cmd_save").enabled());
    // The year is far enough ahead to ask; the period "01" is stored as " 1".
    type(w, "txt_year", Value("2026"));
    type(w, "txt_period", Value("01"));
    type(w, "txt_sdate", Value(d(2026, 1, 1)));
    // Calendar months: the end and the description are proposed.
    EXPECT_EQ(w.get<forms::TextBox>("txt_edate").value().date(), d(2026, 1, 31));
    EXPECT_EQ(w.get<forms::TextBox>("txt_desc").value().text(), "Jan   ");
    EXPECT_EQ(w.get<forms::Label>("lbl_sday").caption(), "Thursday");
    ASSERT_TRUE(w.get<forms::Button>("cmd_save").enabled());
    app->click(w["cmd_save"]);
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::browsing);
    EXPECT_EQ(periods_of("2026"), std::vector<std::string>{" 1Y"});
    EXPECT_EQ(list(w).row(1), "2026   1   01/01/26  31/01/26        ");
    EXPECT_TRUE(frame::check_date_ok(*app, Value(day)));
    EXPECT_EQ(get_nl_period(ctx(), day), "2026 1");
}

// Going through the periods: the row clicked stays highlighted, also when picking it
// saved the period edited before; a save says so; leaving asks only about a change.
TEST_F(PeriodsWindowTest, PickingKeepsTheRowHighlightedAndOnlyAChangeIsAskedAbout) {
    auto& w = open();
    pick(w, "2025", 5);
    EXPECT_EQ(list(w).list_index(), row_of(w, "2025", 5));
    // Loading a period must not count as a change. If it did, this move to another row would save
    // period 4 for nothing, and OK below would ask a question the test does not expect.
    pick(w, "2025", 4);  // nothing changed: no save, no question
    EXPECT_EQ(list(w).list_index(), row_of(w, "2025", 4));
    type(w, "txt_desc", Value("April"));
    pick(w, "2025", 3);  // the change is saved on the way
    EXPECT_EQ(list(w).list_index(), row_of(w, "2025", 3));
    EXPECT_EQ(w.help_line(), "Account period 4/2025 saved.");
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::editing);
    app->click(w["cmd_ok"]);  // period 3 as it was loaded: OK closes without asking
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_TRUE(ui.all_used());

    auto& again = open();
    pick(again, "2025", 3);
    type(again, "txt_desc", Value("March"));
    // The answer No closes the window without keeping the new description. Moving to another row
    // saves a change unasked, whereas OK asks first.
    ui.expect_message("Save any changes to period?  ", Answer::No);
    app->click(again["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&again));
    EXPECT_TRUE(ui.all_used());
}

// Up and Down walk the list without picking; Enter picks the highlighted row.
TEST_F(PeriodsWindowTest, ArrowKeysMoveTheHighlightAndEnterPicksTheRow) {
    auto& w = open();
    pick(w, "2025", 5);
    auto& l = list(w);
    app->set_focus(l);
    app->press_key(w, forms::key::down);
    app->press_key(w, forms::key::down);
    app->press_key(w, forms::key::up);
    // Two steps down and one up leave the highlight one row lower. With the newest period on top,
    // one row below period 5 is period 4.
    EXPECT_EQ(l.list_index(), row_of(w, "2025", 5) + 1);
    EXPECT_EQ(w.focus(), &l);
    EXPECT_EQ(text::trim(w["txt_period"].value().text()), "5");  // still the period picked
    const std::string highlighted = l.row(l.list_index()).substr(0, 8);
    app->press_key(w, forms::key::enter);
    EXPECT_TRUE(app->is_open(&w));  // Enter in the list picks, it does not press OK
    EXPECT_EQ(w.focus(), &w["txt_year"]);
    // Builds the first eight characters of a list row from the boxes, so the period loaded can be
    // compared with the row that was highlighted. The stored period may carry a leading blank,
    // hence the trim before padding.
    EXPECT_EQ(w["txt_year"].value().text() + "  " + text::pad_left(text::trim(w["txt_period"].value().text()), 2),
              highlighted);
    // Characters 6 and 7 of the row hold the period; std::stoi skips a leading blank, so " 4"
    // gives 4.
    EXPECT_EQ(l.list_index(), row_of(w, highlighted.substr(0, 4), std::stoi(highlighted.substr(6, 2))));
}

// Goes through the refusals of the entry boxes in one unsaved entry. value_ok[1] follows the year
// and period together and value_ok[2] the start date; a refused value leaves its flag false until
// an acceptable one is typed.
TEST_F(PeriodsWindowTest, EntryChecksRefuseWhatTheyMust) {
    auto& w = open();
    app->click(w["cmd_new"]);
    ui.expect_message("This year/period already exists?  ", Answer::Ok);
    type(w, "txt_year", Value("2025"));
    type(w, "txt_period", Value(" 3"));
    EXPECT_FALSE(w.value_ok[1]);
    // With the year moved to 2026 the period is free, so the next refusal comes from the range
    // alone: 13 lies above the 12 periods set for a year.
    type(w, "txt_year", Value("2026"));
    ui.expect_message("Account period number is invalid, it must be in the range 1 to 12.  ", Answer::Ok);
    type(w, "txt_period", Value("13"));
    EXPECT_FALSE(w.value_ok[1]);
    EXPECT_EQ(w.get<forms::TextBox>("txt_period").back_colour(), frame::mandatory_colour);
    type(w, "txt_period", Value("7"));
    EXPECT_TRUE(w.value_ok[1]);
    // Years are named by the calendar year they start in: a year's dates may run into
    // the next calendar year, not beyond it.
    type(w, "txt_sdate", Value(d(2027, 2, 1)));
    EXPECT_TRUE(w.value_ok[2]);
    ui.expect_message("Date can not go beyond account year end.  ", Answer::Ok);
    type(w, "txt_sdate", Value(d(2028, 1, 1)));
    EXPECT_FALSE(w.value_ok[2]);
    ui.expect_message("Is this account period open?  You must answer 'Y' or 'N'.  ", Answer::Ok);
    type(w, "txt_open", Value("X"));
    EXPECT_FALSE(w.get<forms::Button>("cmd_save").enabled());
    app->click(w["cmd_clear"]);
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::browsing);
}

// Sets a live posting against a deleted one. June holds a live posting and stays; July's only
// posting was deleted again, so the period may go. The same rule is then tried on whole years.
TEST_F(PeriodsWindowTest, APeriodHoldingLivePostingsIsNotDeleted) {
    journal(d(2025, 6, 10), bank, sales, "10.00");
    const std::string group = journal(d(2025, 7, 10), bank, sales, "20.00");
    ASSERT_TRUE(nl_delete_batch(ctx(), group).value());  // July holds only a deleted posting
    auto& w = open();
    pick(w, "2025", 6);
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::editing);
    ui.expect_message("Do you really want to delete this account period?  ", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(periods_of("2025").size(), 12u);
    // The refusal follows the confirmed question, so it is read as the last message shown.
    EXPECT_NE(ui.last_message()->message.text.find("6/2025 holds postings"), std::string::npos);
    app->click(w["cmd_clear"]);
    pick(w, "2025", 7);
    ui.expect_message("Do you really want to delete this account period?  ", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(periods_of("2025").size(), 11u);
    EXPECT_FALSE(prds_has("20250701"));
    // A year with postings stays whole; one without goes, and no other year with it.
    pick(w, "2025", 3);
    app->mouse_enter(w["cmd_delete_year"]);
    ui.expect_message("Do you want to delete financial year 2025?", Answer::Yes);
    app->click(w["cmd_delete_year"]);
    // Eleven periods are left because July is already gone. The posting in June keeps the rest of
    // the year, although the period picked, March, has no posting of its own.
    EXPECT_EQ(periods_of("2025").size(), 11u);
    db::Cursor& pd = ds->get("nl_pd");
    // Gives 2027 and 2028 two calendar months each, written past the open window. The window is
    // therefore released and opened again, so that the new years are in its list and can be
    // picked.
    for (int y : {2027, 2028}) nl_create_periods(ctx(), calendar_month, 2, y, d(y, 1, 1)).value();
    w.Release();
    auto& w2 = open();
    pick(w2, "2027", 2);
    app->mouse_enter(w2["cmd_delete_year"]);
    ui.expect_message("Do you want to delete financial year 2027?", Answer::Yes);
    app->click(w2["cmd_delete_year"]);
    EXPECT_TRUE(periods_of("2027").empty());
    EXPECT_EQ(periods_of("2028").size(), 2u);
    EXPECT_EQ(periods_of("2024").size(), 12u);
    (void)pd;
}

// One button works both ways: with an open period picked it closes the year, with a closed one it
// opens it. The period is picked again between the two clicks so that the second starts from its
// closed state.
TEST_F(PeriodsWindowTest, CloseOpenAWholeYearFollowsThePickedPeriod) {
    auto& w = open();
    pick(w, "2025", 5);
    app->mouse_enter(w["cmd_year_open"]);
    app->click(w["cmd_year_open"]);
    for (const std::string& p : periods_of("2025")) EXPECT_EQ(p.back(), 'N') << p;
    EXPECT_FALSE(frame::check_date_ok(*app, Value(d(2025, 3, 14))));
    // The state column starts at character 31 of the row: "Closed" for a closed period, blanks for
    // an open one.
    EXPECT_EQ(list(w).row(row_of(w, "2025", 5)).substr(31), "Closed");
    pick(w, "2025", 5);
    app->click(w["cmd_year_open"]);
    for (const std::string& p : periods_of("2025")) EXPECT_EQ(p.back(), 'Y') << p;
    EXPECT_TRUE(frame::check_date_ok(*app, Value(d(2025, 3, 14))));
    EXPECT_EQ(periods_of("2024").size(), 12u);
}

// A whole year changes only when every one of its periods can be locked: while a second
// session holds one, closing or deleting the year is refused, told, and nothing changes.
TEST_F(PeriodsWindowTest, AYearPartHeldByAnotherSessionIsNeitherClosedNorDeleted) {
    journal(d(2025, 2, 10), bank, sales, "10.00");
    auto& w = open();
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("nl_pd");
    ASSERT_TRUE(held.seek_exact("2025 6"));
    ASSERT_TRUE(held.lock_record());
    const std::vector<std::string> tables = {"nl_pd", "nl_th", "nl_ap", "nl_ac"};
    // A copy of the rows of four tables, not only the periods, is taken before the attempts.
    // Comparing it afterwards catches a change to postings or balances as well as a half-changed
    // year.
    const std::vector<std::string> before = acc::testing::table_rows(app->environment(), tables);
    pick(w, "2025", 5);
    app->mouse_enter(w["cmd_year_open"]);
    ui.expect_message("An account period of 2025 is in use by another user, the year was not changed.", Answer::Ok);
    app->click(w["cmd_year_open"]);
    ui.expect_message("Do you want to delete financial year 2025?", Answer::Yes);
    ui.expect_message("An account period of 2025 is in use by another user, the year was not deleted.", Answer::Ok);
    app->click(w["cmd_delete_year"]);
    EXPECT_TRUE(ui.all_used());
    EXPECT_EQ(acc::testing::table_rows(app->environment(), tables), before);
    EXPECT_TRUE(frame::check_date_ok(*app, Value(d(2025, 3, 14))));
    held.unlock_record();
    // The refusals left period 5 picked, so once the lock is gone the same button closes the year
    // without a new pick.
    app->click(w["cmd_year_open"]);
    for (const std::string& p : periods_of("2025")) EXPECT_EQ(p.back(), 'N') << p;
}

// The type and number of periods chosen in the settings window shape the year that the creation
// window writes, and creating the year also stores both in their slots. Choosing quarterly sets
// the number to 4.
TEST_F(PeriodsWindowTest, AYearIsCreatedWithTheSettingsShown) {
    auto& w = open();
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(quarterly));
    EXPECT_EQ(w.get<forms::TextBox>("txt_nperiods").value().number(), Decimal(4));
    ui.on_modal("nl_period_create", [&](forms::Form& f) {
        // The proposed start is the day after the last period ends: 31 December 2025 gives 1
        // January 2026, and the year follows from it.
        EXPECT_EQ(f.get<forms::TextBox>("txt_start").value().date(), d(2026, 1, 1));
        EXPECT_EQ(f.get<forms::TextBox>("txt_year").value().text(), "2026");
        app->click(f["cmd_create"]);
    });
    app->click(w["cmd_create"]);
    EXPECT_EQ(slot_num(slot::period_type), Decimal(quarterly));
    EXPECT_EQ(slot_num(slot::periods_in_year), Decimal(4));
    EXPECT_EQ(periods_of("2026").size(), 4u);
    // The fourth quarter, 1 October to 31 December 2026, is in the session's list, so the list was
    // read again after the year was created.
    EXPECT_TRUE(prds_has("2026100120261231"));
    // A year that exists is refused by the creation window.
    ui.on_modal("nl_period_create", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_start"], Value(d(2025, 1, 1)));
        ui.expect_message("Account periods for year 2025 already exist.", Answer::Ok);
        app->click(f["cmd_create"]);
        // A refused creation leaves the modal window open, so the handler has to cancel it for the
        // outer click to return.
        app->click(f["cmd_cancel"]);
    });
    app->click(w["cmd_create"]);
}

// Two kinds of reaction to a number: outside 1 to 99 it is replaced by the nearer limit, so 0
// becomes 1 and 150 becomes 99, while an unusual one inside the range, such as 60 weeks, only
// raises a message and is kept. OK then writes the settings; a small "y" for automatic periods is
// stored as 1.
TEST_F(PeriodsWindowTest, PeriodsInYearIsCorrectedAndOkStoresTheSettings) {
    auto& w = open();
    ui.expect_message("'Periods in year' will be corrected to 1.", Answer::Ok);
    type(w, "txt_nperiods", Value(Decimal(0)));
    EXPECT_EQ(w.get<forms::TextBox>("txt_nperiods").value().number(), Decimal(1));
    ui.expect_message("'Periods in year' will be corrected to 99.", Answer::Ok);
    type(w, "txt_nperiods", Value(Decimal(150)));
    EXPECT_EQ(w.get<forms::TextBox>("txt_nperiods").value().number(), Decimal(99));
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(weekly));
    ui.expect_message("You wouldn't normally have more than 53 weeks in a year, is this correct?  ", Answer::Ok);
    type(w, "txt_nperiods", Value(Decimal(60)));
    EXPECT_EQ(w.get<forms::TextBox>("txt_nperiods").value().number(), Decimal(60));
    type(w, "txt_auto", Value("y"));
    app->click(w["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(slot_num(slot::auto_periods), Decimal(1));
    EXPECT_EQ(slot_num(slot::periods_in_year), Decimal(60));
    EXPECT_EQ(slot_num(slot::period_type), Decimal(weekly));
}

TEST_F(PeriodsWindowTest, OkTellsWhenAnotherUserHoldsASettingsSlot) {
    db::DataSession other(app->environment());
    db::Cursor& st = other.open("ac_st");
    // Each setting is a record of ac_st reached by its record number, so locking this one record
    // blocks just the number of periods in the year.
    ASSERT_TRUE(st.go(data::ac_st::nl_periods_in_year));
    ASSERT_TRUE(st.lock_record());
    auto& w = open();
    type(w, "txt_nperiods", Value(Decimal(13)));
    ui.expect_message("You wouldn't normally have more than 12 calendar months", Answer::Ok);
    app->click(w["cmd_ok"]);
    // The failed save must not lose the entry: the window stays open with 13 still in the box
    // while the slot keeps 12. After the unlock a second OK stores 13 without any retyping.
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_NE(ui.last_message()->message.text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(slot_num(slot::periods_in_year), Decimal(12));
    st.unlock_record();
    app->click(w["cmd_ok"]);
    EXPECT_EQ(slot_num(slot::periods_in_year), Decimal(13));
}

// While the today box is ticked the date cannot be typed. A date in an open period goes to the
// program date, the session's current period and the stored setting together; one in a closed
// period is refused, and the program returns to 14 March 2025.
TEST_F(PeriodsWindowTest, TheWorkingDateIsKeptOnlyInsideAnOpenPeriod) {
    auto& w = open();
    auto& box = w.get<forms::TextBox>("txt_work_date");
    EXPECT_TRUE(w.get<forms::CheckBox>("chk_today").checked());
    EXPECT_TRUE(box.read_only());
    app->click(w["chk_today"]);
    EXPECT_FALSE(box.read_only());
    type(w, "txt_work_date", Value(d(2024, 11, 5)));
    EXPECT_EQ(app->program.date, d(2024, 11, 5));
    EXPECT_EQ(app->company().app_period, "11");
    EXPECT_EQ(w.get<forms::TextBox>("txt_acperiod").value().text(), "11");
    db::Cursor& st = ds->get("ac_st");
    st.go(data::ac_st::working_date);
    EXPECT_EQ(st.date("st_dte"), d(2024, 11, 5));
    // In a closed period: refused twice over, and the stored date emptied.
    pick(w, "2025", 2);
    type(w, "txt_open", Value("N"));
    app->click(w["cmd_save"]);
    type(w, "txt_work_date", Value(d(2025, 2, 10)));
    const auto texts = ui.message_texts();
    ASSERT_GE(texts.size(), 2u);
    // One entry raises two messages, first that the period is closed and then that no period suits
    // the date, so the last two texts are compared in that order.
    EXPECT_EQ(texts[texts.size() - 2], "Date invalid.  Account period 2025/2 is closed.  ");
    EXPECT_EQ(texts.back(), "There are no account periods set up for the date selected?  ");
    st.go(data::ac_st::working_date);
    // The date accepted earlier, 5 November 2024, is not kept as a fallback: the refusal leaves
    // the setting blank.
    EXPECT_TRUE(st.date("st_dte").blank());
    EXPECT_EQ(app->program.date, d(2025, 3, 14));
    app->click(w["chk_today"]);
    EXPECT_TRUE(box.read_only());
}

// The supervisor flag is cleared before the window opens. Selecting a row then leaves the mode at
// browsing, so no period is loaded for editing; checking and printing still work, and OK leaves
// the stored settings as they were.
TEST_F(PeriodsWindowTest, AUserWhoIsNoSupervisorOnlyLooksChecksAndPrints) {
    app->user.super = false;
    auto& w = open();
    EXPECT_TRUE(w.get<forms::Label>("lbl_super_only").visible());
    for (const char* b : {"cmd_new", "cmd_create", "cmd_rebalance"}) EXPECT_FALSE(w.get<forms::Button>(b).enabled()) << b;
    EXPECT_TRUE(w.get<forms::ComboBox>("cbo_type").read_only());
    app->select_row(list(w), 1);
    EXPECT_EQ(w.mode(), setup_nl_periods::Mode::browsing);
    ui.expect_message("Account periods check out OK.  ", Answer::Ok);
    app->click(w["cmd_check"]);
    EXPECT_TRUE(w.get<forms::Button>("cmd_print").enabled());
    app->click(w["cmd_ok"]);
    EXPECT_EQ(slot_num(slot::periods_in_year), Decimal(12));
}

// ---- the re-balance

TEST_F(PeriodsWindowTest, ReBalanceAsksAboutGapsAndRunsTheRebuildsInOrder) {
    std::vector<std::string> ran;
    // These two hooks replace the sales and purchase rebuilds and only note their names, so the
    // test sees whether they ran and in which order.
    app->program.sl_recalculate_ytd = [&](const frame::Book&) { ran.push_back("sales"); };
    app->program.pl_recalculate_ytd = [&](const frame::Book&) { ran.push_back("purchases"); };
    journal(d(2025, 2, 10), bank, sales, "10.00");
    db::Cursor& ap = ds->get("nl_ap");
    ASSERT_TRUE(ap.seek_exact(bank + "2025" + " 2"));
    // The account total for February 2025 is set to 99 against a posting of 10.00. Only a rebuild
    // from the postings can bring it back to 10, which the last check relies on.
    ap.replace("ap_debit", Value(Decimal(99)));  // a total gone wrong
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    ASSERT_TRUE(pd.seek_exact("2025 6"));
    // May ends on the 31st and June now starts on the 3rd, leaving 1 and 2 June in no period.
    pd.replace("pd_sdate", Value(d(2025, 6, 3)));  // a gap of two days
    auto& w = open();
    ui.expect_message("Ready to recalculate balances?", Answer::Yes);
    ui.expect_message("Account period 6/2025 creates a gap between account periods.  Do you wish to continue", Answer::No);
    app->click(w["cmd_rebalance"]);
    // Answering No to the gap stops the whole chain before the first rebuild, even though the
    // opening question was answered Yes.
    EXPECT_TRUE(ran.empty());
    ui.expect_message("Ready to recalculate balances?", Answer::Yes);
    ui.expect_message("Account period 6/2025 creates a gap", Answer::Yes);
    app->click(w["cmd_rebalance"]);
    EXPECT_EQ(ran, (std::vector<std::string>{"sales", "purchases"}));
    ASSERT_TRUE(ap.seek_exact(bank + "2025" + " 2"));
    EXPECT_EQ(ap.number("ap_debit"), Decimal(10));
}

// ---- the picker

TEST_F(PeriodsWindowTest, ThePickerSelectsTheCurrentPeriodAndHandsBack28Characters) {
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    ASSERT_TRUE(pd.seek_exact("2024 3"));
    // The text handed back has fixed widths and no separators: period 2, year 4, description 6,
    // start 8 and end 8, which makes 28. The period comes before the year, the other way round
    // from the table's key, and callers must cut it by position.
    EXPECT_EQ(period_hand_back(pd.text("pd_period"), pd.text("pd_year"), pd.text("pd_desc"), pd.date("pd_sdate"),
                               pd.date("pd_edate"), app->date_format()),
              " 32024Mar   01/03/2431/03/24");
    Value got;
    ui.on_modal("find_period", [&](forms::Form& f) {
        auto& l = f.get<forms::ListBox>("lst_periods");
        EXPECT_EQ(l.row_count(), 24);
        // With the newest period first, December 2025 is row 1 and March 2025 is row 10.
        EXPECT_EQ(l.list_index(), 10);  // 2025 period 3, the working date's
        EXPECT_EQ(l.row(10).substr(0, 38), " 3  2025  Mar     01/03/25  31/03/25  ");
        app->select_row(l, 10);
    });
    got = app->call("find_period");
    EXPECT_EQ(got.text(), " 32025Mar   01/03/2531/03/25");
    ui.on_modal("find_period", [&](forms::Form& f) { app->press_key(f, forms::key::escape); });
    // Leaving with Escape hands back an empty text, which is how a caller tells it from a choice.
    EXPECT_EQ(app->call("find_period").text(), "");
}

}  // namespace
}  // namespace acc::nominal::testing
