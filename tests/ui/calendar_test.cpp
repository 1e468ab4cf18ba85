// The year calendar and the date picker, driven as a user drives them.
#include <gtest/gtest.h>

#include <string>

#include "support/frame_fixture.h"
#include "platform/forms/keys.h"
#include "ui/controls/calendar.h"

namespace acc::frame::testing {
namespace {

using forms::rgb;

// Both windows number their day labels from 1 in blocks of 42, six weeks of seven days with Monday
// first. The year calendar has twelve such blocks, 504 cells, and the picker one. The helpers read
// the cells by number, and the tests work out which number a date must have.
class CalendarTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_calendar_windows(registry);
    }
    // Looks the label up by name, so n counts from 1, as in "lbl_day1".
    static forms::Label& cell(forms::Form& f, int n) { return f.get<forms::Label>("lbl_day" + std::to_string(n)); }
    static std::string text(forms::Form& f, int n) { return cell(f, n).caption(); }
    void click(forms::Form& f, const char* name) { app->click(f[name]); }
    // Cells that hold a day, as "first..last".
    static std::string filled(forms::Form& f, int from, int to) {
        // 0 stands for no filled cell yet, so a range without days gives "0..0". Only the ends are
        // reported; a gap between them does not show.
        int first = 0, last = 0;
        for (int n = from; n <= to; ++n)
            if (!text(f, n).empty()) {
                if (!first) first = n;
                last = n;
            }
        return std::to_string(first) + ".." + std::to_string(last);
    }
    int bold_cells(forms::Form& f, int count) {
        int n = 0;
        // font_bold() counts as 1 or 0, so the sum is the number of bold cells from 1 to count.
        for (int c = 1; c <= count; ++c) n += cell(f, c).font_bold();
        return n;
    }
};

// ---- Year calendar

TEST_F(CalendarTest, YearCalendarLaysOutLeapAndCommonYears) {
    auto* f = static_cast<app_calendar*>(app->open("app_calendar"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Calendar");
    int this_year = Date::today().year();
    EXPECT_EQ(f->year, this_year);

    // To 2024 by the year buttons.
    for (int y = this_year; y > 2024; --y) click(*f, "cmd_prev_year");
    // Of the two loops at most one does anything, depending on whether today's year is after or
    // before 2024.
    for (int y = this_year; y < 2024; ++y) click(*f, "cmd_next_year");
    EXPECT_EQ(f->get<forms::Label>("lbl_year").caption(), "2024");
    EXPECT_EQ(f->tag(), "Year: 2024");
    EXPECT_EQ(text(*f, 1), " 1");                  // 1 January 2024 is a Monday
    // February is the second block, cells 43 to 84. Thursday is its fourth column, so the 1st is
    // at 43 + 3 = 46 and the 29th at 46 + 28 = 74.
    EXPECT_EQ(filled(*f, 43, 84), "46..74");       // February: Thursday 1st .. 29th
    EXPECT_EQ(text(*f, 46), " 1");
    EXPECT_EQ(text(*f, 74), "29");
    // December's block begins at 11 * 42 + 1 = 463. Sunday is the seventh column, giving 469 for
    // the 1st and 469 + 30 = 499 for the 31st.
    EXPECT_EQ(filled(*f, 463, 504), "469..499");   // December begins on a Sunday
    EXPECT_EQ(cell(*f, 48).fore_colour(), rgb(64, 128, 128));  // Saturday 3 February
    EXPECT_EQ(cell(*f, 49).fore_colour(), rgb(64, 128, 128));  // Sunday
    EXPECT_EQ(cell(*f, 50).fore_colour(), rgb(0, 0, 255));     // Monday

    click(*f, "cmd_next_year");
    // The 1st moves to Saturday, 43 + 5 = 48, and 28 days end at 75. Cells 46 and 47, filled for
    // 2024, must have been emptied.
    EXPECT_EQ(filled(*f, 43, 84), "48..75");  // 2025: Saturday 1st .. 28th
    click(*f, "cmd_prev_year");
    click(*f, "cmd_prev_year");
    EXPECT_EQ(filled(*f, 1, 42), "7..37");    // 2023 begins on a Sunday
    EXPECT_EQ(f->get<forms::Label>("lbl_month2").caption(), "February");
}

TEST_F(CalendarTest, YearCalendarMarksTodayOnlyInTodaysYear) {
    auto* f = static_cast<app_calendar*>(app->open("app_calendar"));
    Date t = Date::today();
    int w = iso_weekday(Date::from_ymd(t.year(), t.month(), 1));
    // Cells before the month, plus the weekday of the 1st, plus the days since. For 14 March 2025,
    // whose month begins on a Saturday (6), that is 42 * 2 + 6 + 14 - 1 = 103.
    forms::Label& today = cell(*f, 42 * (t.month() - 1) + w + t.day() - 1);
    EXPECT_TRUE(today.font_bold());
    EXPECT_EQ(today.fore_colour(), rgb(255, 0, 0));
    // Counting over the whole year shows that no second cell is marked.
    EXPECT_EQ(bold_cells(*f, 504), 1);
    click(*f, "cmd_next_year");
    EXPECT_EQ(bold_cells(*f, 504), 0);
    click(*f, "cmd_prev_year");
    // The same label is checked again: changing the year refills the existing cells, and the mark
    // has to go and come back with it.
    EXPECT_TRUE(today.font_bold());

    // Two calendars keep their own years; Escape closes one.
    auto* g = static_cast<app_calendar*>(app->open("app_calendar"));
    click(*g, "cmd_next_year");
    // Stepping the second calendar on must not move the first one.
    EXPECT_EQ(f->year, t.year());
    app->press_key(*g, forms::key::escape);
    EXPECT_EQ(app->forms_open("app_calendar"), 1);
}

// ---- Date picker

struct GridCase {
    Date start;
    int months;  // month steps after opening (12 = one year button)
    // Written in the form that filled() returns, first and last filled cell.
    const char* cells;
};

TEST_F(CalendarTest, PickerGridFollowsMonthAndYearSteps) {
    // The starts on the 31st and on 29 February have no same day in some of the target months, yet
    // the step must land in the right month. February 2024 begins on a Thursday: 4 to 4 + 28 = 32.
    const GridCase cases[] = {
        {Date::from_ymd(2024, 1, 31), 1, "4..32"},     // February 2024, 29 days
        {Date::from_ymd(2024, 1, 31), 2, "5..35"},     // March 2024, 31 days
        {Date::from_ymd(2024, 2, 29), 12, "6..33"},    // February 2025, 28 days
        {Date::from_ymd(2024, 12, 10), 0, "7..37"},    // December 2024 begins on a Sunday
        {Date::from_ymd(2021, 2, 10), 0, "1..28"},     // February 2021 begins on a Monday
        {Date::from_ymd(2011, 1, 1), 0, "6..36"},      // the first start date that counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.dtos() + " + " + std::to_string(c.months));
        ui.on_modal("find_date", [&](forms::Form& f) {
            // Splits the steps between the two buttons: 12 becomes no month steps and one year
            // step, 2 becomes two month steps and no year step.
            for (int m = 0; m < c.months % 12; ++m) click(f, "cmd_month_next");
            for (int y = 0; y < c.months / 12; ++y) click(f, "cmd_year_next");
            EXPECT_EQ(filled(f, 1, 42), c.cells);
            if (c.months > 0) {
                // After a month or year step the focus is on Cancel; a picker that was not moved
                // is left out of this check.
                EXPECT_EQ(f.focus(), f.find("cmd_cancel"));
            }
            click(f, "cmd_cancel");
        });
        app->call("find_date", {Value(c.start)});
    }
}

TEST_F(CalendarTest, PickerHandsBackTheClickedDay) {
    Value got;
    ui.on_modal("find_date", [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Tax Date");
        EXPECT_EQ(f.get<forms::Label>("label_month").caption(), "January");
        EXPECT_EQ(f.tag(), "2024 January");
        EXPECT_EQ(bold_cells(f, 42), 0);  // the start date itself is never marked
        click(f, "cmd_month_next");
        click(f, "lbl_day40");  // empty cell: nothing happens
        EXPECT_TRUE(app->is_open(&f));
        // February 2024 fills cells 4 to 32, so the last one holds the 29th, and cell 40 clicked
        // above is empty.
        click(f, "lbl_day32");  // 29 February 2024
    });
    // The second argument becomes the window's caption; without it the caption is "Find Date".
    got = app->call("find_date", {Value(Date::from_ymd(2024, 1, 31)), Value("Tax Date")});
    EXPECT_EQ(got, Value(Date::from_ymd(2024, 2, 29)));
}

TEST_F(CalendarTest, PickerEscapeHandsBackEmptyDate) {
    ui.on_modal("find_date", [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Find Date");
        app->press_key(f, forms::key::escape, forms::mod::ctrl);  // ignored
        EXPECT_TRUE(app->is_open(&f));
        app->press_key(f, forms::key::escape);
    });
    Value got = app->call("find_date");
    // Escape gives back a value that is still a date, only blank, so the caller can use date()
    // without testing the kind first.
    ASSERT_EQ(got.kind(), Value::Kind::Date);
    EXPECT_TRUE(got.date().blank());
}

TEST_F(CalendarTest, PickerOpensOnTodayForOldOrMissingStartDate) {
    Date t = Date::today();
    // Four starts that do not count: the day before 1 January 2011, a blank date, a date given as
    // text, and no value at all.
    for (Value start : {Value(Date::from_ymd(2010, 12, 31)), Value(Date()), Value("2024-03-01"), Value()}) {
        SCOPED_TRACE(start.to_display());
        ui.on_modal("find_date", [&](forms::Form& f) {
            auto& fd = static_cast<find_date&>(f);
            EXPECT_EQ(fd.date, t);
            int w = iso_weekday(Date::from_ymd(t.year(), t.month(), 1));
            // Same reckoning as in the year calendar but with one block: for 14 March 2025 it is 6
            // + 14 - 1 = 19.
            EXPECT_EQ(fd.today_label_ref, w + t.day() - 1);
            EXPECT_TRUE(cell(f, fd.today_label_ref).font_bold());
            EXPECT_EQ(cell(f, fd.today_label_ref).fore_colour(), rgb(255, 0, 0));
            // Away and back: marked again, and only there.
            click(f, "cmd_month_prev");
            EXPECT_EQ(bold_cells(f, 42), 0);
            // 0 means that no cell is marked, which holds while another month is shown.
            EXPECT_EQ(fd.today_label_ref, 0);
            click(f, "cmd_month_next");
            EXPECT_EQ(bold_cells(f, 42), 1);
            click(f, "cmd_cancel");
        });
        app->call("find_date", {start});
    }
}

TEST_F(CalendarTest, PickerJumpsToAccountPeriod) {
    ui.on_modal("find_date", [&](forms::Form& f) {
        // Takes the first queued answer, the empty one, so the picker stays on June 2023.
        click(f, "label_month");  // period picker cancelled: nothing changes
        EXPECT_EQ(f.get<forms::Label>("label_month").caption(), "June");
        click(f, "label_year");
        EXPECT_EQ(f.get<forms::Label>("label_month").caption(), "April");
        EXPECT_EQ(f.get<forms::Label>("label_year").caption(), "2024");
        click(f, "lbl_day1");  // Monday 1 April 2024
    });
    ui.answer_modal("find_period", Value(""));
    // The adjacent literals join into one text of fixed-width parts: period, year, name, first and
    // last day. The answers are used in the order queued, so this one serves the click on the year
    // and moves the picker to April 2024.
    ui.answer_modal("find_period", Value(" 1" "2024" "Apr   " "01/04/24" "30/04/24"));
    Value got = app->call("find_date", {Value(Date::from_ymd(2023, 6, 15))});
    EXPECT_EQ(got, Value(Date::from_ymd(2024, 4, 1)));
}

TEST_F(CalendarTest, SecondPickerClosesAtOnceWithEmptyDate) {
    Value second;
    ui.on_modal("find_date", [&](forms::Form& f) {
        // Called while the first picker is still open. It must return at once and leave the first
        // one open.
        second = app->call("find_date");
        EXPECT_TRUE(app->is_open(&f));
        click(f, "cmd_cancel");
    });
    app->call("find_date");
    EXPECT_EQ(second, Value(Date()));
    // Only the first picker ran as a modal window, so this handler was not entered a second time.
    EXPECT_EQ(ui.modal_runs().size(), 1u);
}

}  // namespace
}  // namespace acc::frame::testing
