// Reminders of recurring definitions (weekly, monthly, day-of-month, the 100-pass
// limit, a definition locked by another user), the due-reminder check that opens a
// record's reminder list, and re-pointing dispute links.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "data/tables.h"
#include "frame/procs/codes.h"
#include "frame/procs/reminders.h"
#include "frame/startup/company_open.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

// Exercises the reminder procedures and the dispute re-pointing against tables created for each
// test, with the clock pinned to one afternoon so that every expected date is an offset from a
// fixed day. A recurring definition goes into ac_cd through the session under test, the procedure
// runs on that session, and the reminders it wrote are read back through a session of their own.
// That separation matters, because several tests also check which tables the procedure left open
// and which one it left selected. Definitions must be in place, with ac_cd selected, before
// create_reminders is called.
Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d); }
const Date today = ymd(2024, 6, 10);
// Codes are right-aligned in eight characters and compared whole, so the leading blanks are part
// of the value.
const std::string supplier = "      42";

class ReminderTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        for (auto* t : {"ac_st", "ac_cd", "ac_rm", "ac_dt"}) create(t);
        ds = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& st = ds->open("ac_st");
        // Settings and counters in ac_st are addressed by record number, so the records must exist
        // before the counter's can be reached.
        for (int i = 0; i < 250; ++i) st.append_blank();
        st.go(counter::reminder);
        // The counter holds the next code to give out: starting at 1 makes the first reminder's
        // code "       1".
        st.replace("st_num", Decimal(1));
        app->program.clock = [] { return DateTime(today, 15 * 3600); };
    }
    // Forms go first, then the session, which was built on the application's environment and so
    // must be gone before the base class tears down.
    void TearDown() override {
        app->release_all();
        ds.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *ds, "reminder_test"}; }

    // A recurring definition, `ac_cd` positioned on it, with `ac_rm` open.
    void define(Date last, int unit, int interval, int day_rule = 0, int lead_days = 0) {
        // A test may define more than one definition, so a cursor that is already open is used
        // again.
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        // cd_rate1 to cd_rate4 carry unit, interval, day rule and lead days, while cd_rate becomes
        // the reminder's type. The time has trailing letters on purpose: only "09:30" may reach
        // rm_time.
        cd.append({{"cd_type", "M"},
                   {"cd_code", "     REC"},
                   {"cd_desc", "Pay the rent"},
                   {"cd_text", "Standing order\r\nto Acme"},
                   {"cd_date1", last},
                   {"cd_rate1", Decimal(unit)},
                   {"cd_rate2", Decimal(interval)},
                   {"cd_rate3", Decimal(day_rule)},
                   {"cd_rate4", Decimal(lead_days)},
                   {"cd_rate", Decimal(3)},
                   {"cd_ncode1", "09:30xyz"},
                   {"cd_ncode2", supplier},
                   {"cd_cwho", "ANNE"}});
        if (!ds->is_open("ac_rm")) ds->open("ac_rm");
        // Selected last, so that ac_cd is the current table whether or not ac_rm had to be opened.
        ds->select("ac_cd");
    }
    std::vector<Date> reminder_dates() {
        db::DataSession read(app->environment());
        db::Cursor& rm = read.open("ac_rm");
        rm.set_order(2);
        std::vector<Date> out;
        rm.scan("", [&](db::Cursor& r) {
            out.push_back(r.date("rm_date"));
            return true;
        });
        return out;
    }
    // Reads the definition the cursor stands on, not a named one, so after a second define() it
    // would report the newer. The refresh makes it reread what the procedure stored.
    Date last_date() {
        ds->get("ac_cd").refresh();
        return ds->get("ac_cd").date("cd_date1");
    }
    // Written through a separate session so that ds does not have ac_rm open, which the check's
    // test relies on.
    void reminder(int status, int type, const std::string& code, Date shows_from) {
        db::DataSession w(app->environment());
        w.open("ac_rm").append({{"rm_code", "       9"},
                                {"rm_date", shows_from.add_days(3)},
                                {"rm_sdate", shows_from},
                                {"rm_status", Decimal(status)},
                                {"rm_type", Decimal(type)},
                                {"rm_tcode", code}});
    }

    void clear_reminders() {
        db::DataSession w(app->environment());
        db::Cursor& rm = w.open("ac_rm");
        rm.go_top();
        while (!rm.eof()) {
            rm.delete_record();
            // Goes back to the top after each deletion; the loop ends when no undeleted record is
            // left to land on.
            rm.go_top();
        }
    }

    std::unique_ptr<db::DataSession> ds;
};

TEST_F(ReminderTest, AWeeklyDefinitionCatchesUpToTodayWithItsFieldsCopied) {
    define(today.add_days(-20), 2, 1, 0, 3);
    EXPECT_TRUE(create_reminders(ctx()));
    // Weekly steps from day -20 give -13, -6 and +1. Day -6 is still before today, so one more is
    // made, and +1 ends the run.
    EXPECT_EQ(reminder_dates(), (std::vector<Date>{today.add_days(-13), today.add_days(-6), today.add_days(1)}));
    EXPECT_EQ(last_date(), today.add_days(1));
    EXPECT_EQ(ds->selected()->alias(), "ac_cd");

    db::DataSession read(app->environment());
    db::Cursor& rm = read.open("ac_rm");
    std::vector<std::string> codes;
    rm.scan("", [&](db::Cursor& r) {
        codes.push_back(r.text("rm_code"));
        return true;
    });
    EXPECT_EQ(codes, (std::vector<std::string>{"       1", "       2", "       3"}));
    rm.go_bottom();
    EXPECT_EQ(rm.text("rm_time"), "09:30");
    EXPECT_EQ(rm.date("rm_sdate"), today.add_days(-2));  // three days before its date
    EXPECT_EQ(rm.number("rm_type"), Decimal(3));
    EXPECT_EQ(rm.number("rm_status"), Decimal(1));
    EXPECT_EQ(rm.text("rm_tcode"), supplier);
    EXPECT_EQ(rm.text("rm_rcode"), "     REC");
    EXPECT_EQ(rm.trimmed("rm_desc"), "Pay the rent");
    EXPECT_EQ(rm.text("rm_note1"), "Standing order\r\nto Acme");
    EXPECT_EQ(rm.trimmed("rm_cwho"), "ANNE");
    EXPECT_EQ(rm.date("rm_cdate"), today);
    EXPECT_EQ(rm.text("rm_ctime"), "15:00:00");

    // Nothing more is due until the latest reminder's date has passed.
    EXPECT_TRUE(create_reminders(ctx()));
    // The definition now stands at tomorrow, so the second call adds no fourth reminder.
    EXPECT_EQ(reminder_dates().size(), 3u);
}

TEST_F(ReminderTest, NextDatesByEveryRecurrenceRule) {
    // Units 1, 2 and 3 count days, weeks and months. A day rule other than 0 picks that day of the
    // following month, cut back to the month's last day: 45 from 10 January 2024 gives 29
    // February.
    struct Case {
        const char* what;
        Date from;
        int unit, interval, day_rule;
        Date next;
    };
    const Case cases[] = {
        {"daily by 3", ymd(2024, 1, 30), 1, 3, 0, ymd(2024, 2, 2)},
        {"weekly by 2", ymd(2024, 1, 30), 2, 2, 0, ymd(2024, 2, 13)},
        {"two months from 31 January", ymd(2024, 1, 31), 3, 2, 0, ymd(2024, 3, 31)},
        {"two months from 31 March", ymd(2024, 3, 31), 3, 2, 0, ymd(2024, 5, 31)},
        {"a month from 31 January", ymd(2023, 1, 31), 3, 1, 0, ymd(2023, 2, 28)},
        {"day 15 of the next month", ymd(2024, 5, 3), 0, 0, 15, ymd(2024, 6, 15)},
        {"last day of the next month", ymd(2024, 5, 3), 0, 0, 100, ymd(2024, 6, 30)},
        {"day 31 in a month of 30", ymd(2024, 5, 31), 0, 0, 31, ymd(2024, 6, 30)},
        {"day 30 in February", ymd(2024, 1, 30), 0, 0, 30, ymd(2024, 2, 29)},
        {"day 45: the last day", ymd(2024, 1, 10), 0, 0, 45, ymd(2024, 2, 29)},
        {"from December", ymd(2024, 12, 20), 0, 0, 5, ymd(2025, 1, 5)},
        {"unknown unit counts days", ymd(2024, 1, 1), 7, 2, 0, ymd(2024, 1, 3)},
        {"interval 0 counts as 1", ymd(2024, 1, 1), 2, 0, 0, ymd(2024, 1, 8)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(next_reminder_date(k.from, k.unit, k.interval, k.day_rule), k.next);
    }
}

TEST_F(ReminderTest, ADefinitionFarBehindProducesAHundredACall) {
    define(today.add_days(-150), 1, 1);
    create_reminders(ctx());
    EXPECT_EQ(reminder_dates().size(), 100u);
    // Daily steps from day -150: a hundred passes reach day -50, and that date is stored, so the
    // next call carries on from there and needs only fifty more to reach today.
    EXPECT_EQ(last_date(), today.add_days(-50));
    create_reminders(ctx());
    EXPECT_EQ(reminder_dates().size(), 150u);
    EXPECT_EQ(last_date(), today);
    // A definition without a date produces nothing.
    define(Date(), 1, 1);
    create_reminders(ctx());
    // The first definition already stands at today and adds nothing either, so the count stays at
    // 150.
    EXPECT_EQ(reminder_dates().size(), 150u);
}

TEST_F(ReminderTest, ADefinitionLockedByAnotherUserProducesNothingUntilFree) {
    define(today.add_days(-10), 2, 1);
    db::DataSession other(app->environment());
    db::Cursor& cd = other.open("ac_cd");
    cd.go_top();
    ASSERT_TRUE(cd.lock_record());
    create_reminders(ctx());
    EXPECT_TRUE(reminder_dates().empty());
    // The stored date must not move while the record is locked, or the skipped occurrences would
    // be lost.
    EXPECT_EQ(last_date(), today.add_days(-10));
    cd.unlock_record();
    create_reminders(ctx());
    // From day -10 the weekly steps are -3 and +4.
    EXPECT_EQ(reminder_dates().size(), 2u);
    // The caller's own lock is given up at the end.
    EXPECT_TRUE(cd.lock_record());
}

TEST_F(ReminderTest, TheCheckOpensTheListOnlyForOpenRemindersThatHaveBegunToShow) {
    struct Case {
        const char* what;
        int status, type;
        std::string code;
        Date shows_from;
        bool opens;
    };
    // Each case that must not open the list differs from the first in a single condition: start
    // date, status, type or code.
    const Case cases[] = {
        {"shows from today", 1, 3, supplier, today, true},
        {"shows from three days ago", 1, 3, supplier, today.add_days(-3), true},
        {"shows from tomorrow", 1, 3, supplier, today.add_days(1), false},
        {"dealt with", 2, 3, supplier, today.add_days(-3), false},
        {"a general reminder", 1, 1, supplier, today, false},
        {"another supplier", 1, 3, "      43", today, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        clear_reminders();
        reminder(k.status, k.type, k.code, k.shows_from);
        // Selects a table other than ac_rm, so that the check can be seen to restore the
        // selection.
        ds->select("ac_st");
        app_reminder_check(ctx(), "3", supplier);
        EXPECT_EQ(app->forms_open("app_reminder_list"), k.opens ? 1 : 0);
        if (k.opens) {
            EXPECT_EQ(app->front()->params(), (std::vector<Value>{"3", supplier}));
        }
        EXPECT_FALSE(ds->is_open("ac_rm"));  // closed again: the check opened it
        EXPECT_EQ(ds->selected()->alias(), "ac_st");
        // Closes the list, so that the next case counts its forms from zero.
        app->release_all();
    }
}

TEST_F(ReminderTest, TheCheckSearchesAgainWhenTheDayOrTheRemindersMove) {
    // Each case: not due at the first check; then the change; the second check must see it.
    struct Case {
        const char* what;
        Date shows_from;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the day it shows comes", today.add_days(1),
         [&] { app->program.clock = [] { return DateTime(today.add_days(1), 15 * 3600); }; }},
        {"this session adds one", today.add_days(5), [&] { reminder(1, 3, supplier, today); }},
        {"another program adds one", today.add_days(5),
         [&] {
             // An environment of its own on the same folders, so the new record does not pass
             // through this application's environment.
             db::Environment other(app->environment().folders());
             db::DataSession w(other);
             w.open("ac_rm").append({{"rm_code", "      10"},
                                     {"rm_sdate", today},
                                     {"rm_status", Decimal(1)},
                                     {"rm_type", Decimal(3)},
                                     {"rm_tcode", supplier}});
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The first case moves the clock on a day, so it is set back for each case.
        app->program.clock = [] { return DateTime(today, 15 * 3600); };
        clear_reminders();
        reminder(1, 3, supplier, k.shows_from);
        EXPECT_FALSE(app_reminder_due(ctx(), "3", "      43"));  // another record's own
        EXPECT_FALSE(app_reminder_due(ctx(), "3", supplier));
        // A repeated question with nothing changed may be answered from memory, but the change
        // that follows must make such an answer void.
        EXPECT_FALSE(app_reminder_due(ctx(), "3", supplier));  // the same answer again
        k.change();
        EXPECT_TRUE(app_reminder_due(ctx(), "3", supplier));
    }
}

TEST_F(ReminderTest, DisputeLinksOfTheOldCodeMoveToTheNewOne) {
    {
        db::DataSession w(app->environment());
        db::Cursor& dt = w.open("ac_dt");
        const std::string old_code = "     100";
        // Two rows match fully and must move; the others differ in type, ledger or code and must
        // stay.
        const std::vector<std::array<std::string, 3>> rows = {
            {"S", "T", old_code}, {"S", "T", old_code},  {"S", "O", old_code},
            {"P", "T", old_code}, {"S", "T", "     101"},
        };
        for (const auto& [ledger, type, code] : rows)
            dt.append({{"dt_dcode", "       1"}, {"dt_ledger", ledger}, {"dt_type", type}, {"dt_tcode", code}});
    }
    dispute_change_tran(ctx(), "S", "T", "     100", "     200");
    dispute_change_tran(ctx(), "S", "T", "     101", "     101");  // the same code: nothing to do
    db::DataSession read(app->environment());
    db::Cursor& dt = read.open("ac_dt");
    // Order 0 is record order, so the links come back in the order they were appended, whatever
    // their codes are now.
    dt.set_order(0);
    dt.go_top();
    std::vector<std::string> links;
    dt.scan_rest([&](db::Cursor& r) {
        links.push_back(r.text("dt_ledger") + r.text("dt_type") + text::trim(r.text("dt_tcode")));
        return true;
    });
    EXPECT_EQ(links, (std::vector<std::string>{"ST200", "ST200", "SO100", "PT100", "ST101"}));
    EXPECT_FALSE(ds->is_open("ac_dt"));
}

}  // namespace
}  // namespace acc::frame::testing
