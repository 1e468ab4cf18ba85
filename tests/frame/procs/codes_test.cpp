// Codes from the company counters (skipping codes in use, the posting-group rule, a
// damaged index, two processes on one counter), the date-range presets and the
// per-run unique code.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "support/frame_fixture.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

constexpr int slot = counter::diary;  // any counter slot serves
// The test table's order of the code alone (declared below).
constexpr db::IndexOrder cx_by_code{"tf_cx", 2, "cx_code"};

void declare_code_tables() {
    auto& L = db::Layouts::instance();
    if (!L.find("ac_st"))
        L.declare(db::TableDef{.code = "ac_st",
                               .description = "Company settings",
                               .field_notation = "st_str C(100); st_num N(12,2); st_dte D; st_mem M"});
    if (!L.find("nl_th"))
        L.declare(db::TableDef{.code = "nl_th",
                               .description = "Nominal postings",
                               .field_notation = "th_ntran C(8); th_post C(8); th_ncode C(8)",
                               .index_keys = {"th_ncode", "th_ntran", "th_ncode", "th_post"}});
    // A table numbered by a counter; its order 2 is the code alone.
    L.declare(db::TableDef{.code = "tf_cx",
                           .description = "Numbered things",
                           .field_notation = "cx_kind C(1); cx_code C(8)",
                           .index_keys = {"cx_kind+cx_code", "cx_code"}});
}

std::string code8(long long n) { return text::pad_left(std::to_string(n), 8); }

class CodesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_code_tables();
        for (auto* t : {"ac_st", "nl_th", "tf_cx"}) create(t);
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 220; ++i) st.append_blank();
    }
    void set_counter(long long n) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(slot);
        st.replace("st_num", Decimal(n));
    }
    long long counter_value(int s = slot) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(s);
        return st.number("st_num").to_int64();
    }
    void add_codes(const std::string& table, const std::string& field, const std::vector<std::string>& codes) {
        db::DataSession ds(app->environment());
        db::Cursor& t = ds.open(table);
        for (auto& c : codes) t.append({{field, c}});
    }
};

TEST_F(CodesTest, TakesTheCounterAndSkipsCodesInUse) {
    struct Case {
        long long counter;
        std::vector<long long> in_use;
        long long code, counter_after;
    } cases[] = {
        {99'999'998, {99'999'998}, 99'999'999, 100'000'000},  // all 8 places
        {100, {1, 2, 98, 99}, 100, 101},  // counter ahead of the table
        {50, {50, 70, 120}, 121, 122},    // restored counter: moved past the highest code, then taken
        {7, {}, 7, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        {
            db::DataSession ds(app->environment());
            ds.open("tf_cx").scan("", [](db::Cursor& r) { r.delete_record(); return true; });
        }
        std::vector<std::string> codes;
        for (long long n : k.in_use) codes.push_back(code8(n));
        add_codes("tf_cx", "cx_code", codes);
        set_counter(k.counter);

        db::DataSession ds(app->environment());
        Ctx c{*app, ds};
        ds.open("ac_st");
        db::Cursor& t = ds.open("tf_cx");
        t.set_order(1);
        t.go_top();
        const int64_t before = t.recno();
        EXPECT_EQ(get_new_code(c, slot, cx_by_code, "cx_code"), code8(k.code));
        EXPECT_EQ(counter_value(), k.counter_after);
        EXPECT_EQ(ds.selected(), &t);
        EXPECT_EQ(t.order(), 2);
        EXPECT_EQ(t.recno(), before);  // back on the record it was on (0: the table was empty)
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The counter is taken in one write; the caller's settings work area, sitting on the
// slot, shows the counter as it now stands, and a fraction typed into the counter is
// dropped as the counter is taken. A counter whose next number would not fit its field,
// and a slot missing from the settings, are refused.
TEST_F(CodesTest, TakenCounterIsWholeAndSeenByTheSettingsWorkArea) {
    struct Case {
        Decimal counter;
        long long code, after;
    } cases[] = {{Decimal(10), 10, 11}, {Decimal::from_scaled(105, 1), 10, 11}, {Decimal(0), 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter.to_string());
        {
            db::DataSession ds(app->environment());
            db::Cursor& st = ds.open("ac_st");
            st.go(slot);
            st.replace("st_num", k.counter);
        }
        db::DataSession ds(app->environment());
        Ctx c{*app, ds};
        ds.open("tf_cx");
        db::Cursor& st = ds.open("ac_st");
        st.go(slot);
        EXPECT_EQ(st.number("st_num"), k.counter);
        EXPECT_EQ(get_new_code(c, slot, db::record_order), code8(k.code));
        EXPECT_EQ(st.recno(), slot);
        EXPECT_EQ(st.number("st_num"), Decimal(k.after));
        EXPECT_EQ(counter_value(), k.after);
    }
    set_counter(9'999'999'999'999);  // the next number would not fit the field
    db::DataSession ds(app->environment());
    Ctx c{*app, ds};
    ds.open("ac_st");
    EXPECT_THROW(get_new_code(c, slot, db::record_order), db::DbError);
    EXPECT_EQ(counter_value(), 9'999'999'999'999);
    EXPECT_THROW(get_new_code(c, 5000, db::record_order), db::DbError);
}

TEST_F(CodesTest, PostingGroupsAboveTheManualFloorNeverMoveTheCounter) {
    add_codes("nl_th", "th_post", {code8(4999), code8(5000), code8(90000001), code8(90000002)});
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(counter::nl_group);
        st.replace("st_num", Decimal(4999));
    }
    db::DataSession ds(app->environment());
    Ctx c{*app, ds};
    ds.open("tf_cx");  // the caller's selected table, given back
    EXPECT_EQ(get_nl_group(c), code8(5001));
    EXPECT_EQ(counter_value(counter::nl_group), 5002);
    EXPECT_EQ(ds.selected()->alias(), "tf_cx");
    EXPECT_FALSE(ds.is_open("ac_st"));  // opened for the call, closed again
    EXPECT_FALSE(ds.is_open("nl_th"));
}

TEST_F(CodesTest, DamagedIndexTellsTheUserAndIssuesAFreeFallbackCode) {
    // A code written left-aligned sorts last, so "one above the highest" is taken again.
    add_codes("tf_cx", "cx_code", {code8(50), code8(51), "50      ", code8(1004)});
    set_counter(50);
    app->program.data_file = {"sl_th", "tf_cx"};
    app->program.data_desc = {"Sales transactions", "Numbered things"};
    db::DataSession ds(app->environment());
    Ctx c{*app, ds};
    ds.open("ac_st");
    ds.open("tf_cx");
    // Record count 4 + 1000 = 1004 is in use too: the next free number is issued.
    EXPECT_EQ(get_new_code(c, slot, cx_by_code, "cx_code"), code8(1005));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.text,
              "Detected possible index file corruption in Numbered things.  Please re-index the accounts system "
              "before doing any further work.  ");
    EXPECT_EQ(ui.messages()[0].message.title, "Re-index required");
    EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Exclamation);
    EXPECT_EQ(counter_value(), 52);  // the fallback leaves the counter alone

    app->program.data_file.clear();
    set_counter(50);
    get_new_code(c, slot, cx_by_code, "cx_code");
    EXPECT_EQ(ui.messages().back().message.text,
              "Detected possible index file corruption.  Please re-index the accounts system before doing any "
              "further work.  ");
}

// UI services whose event pump runs a test's step (the user acting while a wait goes on).
struct PumpUi : forms::ScriptedUi {
    std::function<void()> pump;
    void process_events() override {
        ScriptedUi::process_events();
        if (pump) pump();
    }
};

// A session holding the slot's record (a settings window writing the slot's other
// fields) does not hold the taker up: the counter moves under the database write lock.
TEST_F(CodesTest, ASlotHeldByAnotherSessionDoesNotHoldTheTakerUp) {
    set_counter(10);
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("ac_st");
    held.go(slot);
    ASSERT_TRUE(held.lock_record());

    PumpUi taker_ui;
    forms::Registry taker_registry;
    Session taker(taker_ui, taker_registry, db::Folders{app->program.system_path, app->company().app_data_path, app->company().app_report_path});
    db::DataSession ds(taker.environment());
    Ctx c{taker, ds};
    ds.open("ac_st");
    ds.open("tf_cx");
    EXPECT_EQ(get_new_code(c, slot, cx_by_code, "cx_code"), code8(10));
    EXPECT_EQ(taker_ui.process_events_calls, 0);
    EXPECT_EQ(counter_value(), 11);
    EXPECT_EQ(held.locked_record(), slot);
}

// A counter taken again reads its slot anew whenever it may have moved since this
// connection left it: another session's commit, the taking transaction undone, a write
// to the slot through a work area; left alone, it goes on from where it was left.
TEST_F(CodesTest, CounterTakenAgainSeesEveryMoveOfItsSlot) {
    forms::ScriptedUi other_ui;
    forms::Registry other_registry;
    Session other(other_ui, other_registry, db::Folders{app->program.system_path, app->company().app_data_path, app->company().app_report_path});
    db::DataSession ods(other.environment());
    db::Database& db = app->environment().database(db::Folder::Data);
    struct Case {
        const char* what;
        std::function<void()> between;
        long long code;
    } cases[] = {
        {"nothing", [] {}, 11},
        {"another session's commit",
         [&] {
             db::Cursor& st = ods.open("ac_st");
             st.go(slot);
             st.replace("st_num", Decimal(40));
             ods.close("ac_st");
         },
         40},
        {"the take undone",
         [&] {
             db::DataSession ds(app->environment());
             Ctx c{*app, ds};
             ds.open("ac_st");
             db::Transaction t(db);
             EXPECT_EQ(get_new_code(c, slot, db::record_order), code8(11));
         },
         11},
        {"a work area's write", [&] { set_counter(70); }, 70},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        set_counter(10);
        db::DataSession ds(app->environment());
        Ctx c{*app, ds};
        ds.open("ac_st");
        EXPECT_EQ(get_new_code(c, slot, db::record_order), code8(10));
        k.between();
        EXPECT_EQ(get_new_code(c, slot, db::record_order), code8(k.code));
        EXPECT_EQ(counter_value(), k.code + 1);
    }
}

// A caller inside a transaction of its own moves the counter; the move is committed
// only with the caller's work, and another session's request waits for it rather
// than reading the counter as it was.
TEST_F(CodesTest, CounterMovedInsideAnOpenTransactionIsSeenOnceCommitted) {
    set_counter(10);
    forms::ScriptedUi other_ui;
    forms::Registry other_registry;
    Session other(other_ui, other_registry, db::Folders{app->program.system_path, app->company().app_data_path, app->company().app_report_path});
    db::DataSession ods(other.environment());
    ods.open("ac_st").go(slot);  // everything read once, before the other's transaction
    ods.open("tf_cx").go_top();

    db::DataSession ds(app->environment());
    Ctx c{*app, ds};
    ds.open("ac_st");
    ds.open("tf_cx");
    auto work = std::make_unique<db::Transaction>(app->environment().database(db::Folder::Data));
    EXPECT_EQ(get_new_code(c, slot, cx_by_code, "cx_code"), code8(10));  // its record not written yet

    std::string theirs;
    std::thread taker([&] { theirs = get_new_code(Ctx{other, ods}, slot, cx_by_code, "cx_code"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    work->commit();
    taker.join();
    EXPECT_EQ(theirs, code8(11));
    EXPECT_EQ(counter_value(), 12);
}

// Each of two processes, in a session of its own over the same company folder, takes
// 1,000 codes from one counter and writes a record with each, as callers do.
TEST_F(CodesTest, TwoProcessesNeverGetTheSameCode) {
    std::vector<std::string> in_use;
    for (int n = 1; n <= 30; ++n) in_use.push_back(code8(n));      // counter behind the table
    for (int b = 150; b < 2000; b += 150)                           // blocks in use further on
        for (int n = b; n <= b + 5; ++n) in_use.push_back(code8(n));
    add_codes("tf_cx", "cx_code", in_use);
    set_counter(1);
    app->environment().release(app->company().app_data_path);  // no connection carried across fork

    const std::string system = app->program.system_path, data = app->company().app_data_path, reports = app->company().app_report_path;
    int start[2];  // both start taking codes at the same moment
    ASSERT_EQ(pipe(start), 0);
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            int rc = 0;
            try {
                close(start[1]);
                forms::ScriptedUi kid_ui;
                forms::Registry kid_registry;
                Session s(kid_ui, kid_registry, db::Folders{system, data, reports});
                db::DataSession ds(s.environment());
                Ctx c{s, ds};
                ds.open("ac_st");
                db::Cursor& t = ds.open("tf_cx");
                char go;
                if (read(start[0], &go, 1) != 1) _exit(3);
                for (int i = 0; i < 1000; ++i) {
                    std::string code = get_new_code(c, slot, cx_by_code, "cx_code");
                    t.append({{"cx_kind", "N"}, {"cx_code", code}});
                }
                if (!kid_ui.messages().empty()) rc = 2;
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
    }
    close(start[0]);
    EXPECT_EQ(write(start[1], "gg", 2), 2);
    close(start[1]);
    for (pid_t kid : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(kid, &status, 0), kid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    std::set<std::string> issued;
    db::DataSession ds(app->environment());
    db::Cursor& t = ds.open("tf_cx");
    t.scan("N", [&](db::Cursor& r) {
        issued.insert(r.text("cx_code"));
        return true;
    });
    EXPECT_EQ(issued.size(), 2000u);
    EXPECT_EQ(t.count(), 2000 + static_cast<int64_t>(in_use.size()));
    for (auto& c : in_use) EXPECT_EQ(issued.count(c), 0u) << c;
}

TEST_F(CodesTest, DatePresetsRelativeToTheWorkingDate) {
    auto d = [](int y, int m, int dd) { return Date::from_ymd(y, m, dd); };
    app->program.date = d(2024, 5, 15);  // a Wednesday
    change_company(*app, [&](CompanyContext& c) {
        c.app_prd_sdate = d(2024, 5, 1);
        c.app_prd_edate = d(2024, 5, 31);
        c.app_fys = d(2024, 4, 1);
        c.app_fye = d(2025, 3, 31);
        c.app_prd_prev_end1 = d(2024, 4, 30);
        c.app_prd_prev_end2 = d(2024, 3, 31);
    });
    struct Case {
        int preset;
        Date from, to;
    } cases[] = {
        {1, d(2024, 5, 15), d(2024, 5, 15)},   {2, d(2024, 5, 12), d(2024, 5, 18)},
        {3, d(2024, 5, 1), d(2024, 5, 31)},    {4, d(2024, 4, 1), d(2024, 12, 31)},
        {5, d(2024, 2, 1), d(2024, 5, 31)},    {6, d(2024, 1, 1), d(2025, 3, 31)},
        {7, d(2024, 5, 1), d(2024, 5, 11)},    {8, d(2024, 4, 1), d(2024, 4, 30)},
        {9, d(2024, 4, 1), d(2023, 12, 31)},   {10, d(2024, 5, 8), d(2024, 4, 30)},
        {11, d(2024, 4, 15), d(2024, 3, 31)},  {12, d(2024, 2, 15), d(2024, 5, 15)},
        {13, d(2023, 5, 15), d(2024, 5, 15)},  {14, d(2022, 5, 15), d(2024, 5, 15)},
        {15, d(2021, 5, 15), d(2024, 5, 15)},  {16, d(2019, 5, 15), d(2024, 5, 15)},
        {17, d(2014, 5, 15), d(2024, 5, 15)},  {18, d(2000, 1, 1), d(2024, 5, 15)},
        {0, d(2024, 4, 15), d(2024, 5, 15)},   {99, d(2024, 4, 15), d(2024, 5, 15)},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(get_date_from(*app, k.preset), k.from) << "preset " << k.preset;
        EXPECT_EQ(get_date_to(*app, k.preset), k.to) << "preset " << k.preset;
    }

    // The previous periods not set: 8 starts a month back, 10 ends on the working date.
    change_company(*app, [&](CompanyContext& c) {
        c.app_prd_prev_end1 = Date();
        c.app_prd_prev_end2 = Date();
    });
    EXPECT_EQ(get_date_from(*app, 8), d(2024, 4, 15));
    EXPECT_EQ(get_date_to(*app, 10), d(2024, 5, 15));

    app->program.date = d(2024, 5, 18);  // Saturday: the Saturday a week earlier
    EXPECT_EQ(get_date_to(*app, 7), d(2024, 5, 11));
    EXPECT_EQ(get_date_to(*app, 2), d(2024, 5, 18));
    app->program.date = d(2024, 5, 12);  // Sunday: the week starts that day
    EXPECT_EQ(get_date_from(*app, 2), d(2024, 5, 12));
    EXPECT_EQ(get_date_to(*app, 7), d(2024, 5, 11));
}

TEST_F(CodesTest, UserUniqueCodeFillsWithUnderscoresAndCutsToEight) {
    app->user.who = "ANNE  ";
    app->program.unique_number = 6;
    EXPECT_EQ(get_user_unique_code(*app), "ANNE___7");
    app->user.who = "ABCDEF";
    app->program.unique_number = 122;
    EXPECT_EQ(get_user_unique_code(*app), "ABCDEF12");
    EXPECT_EQ(app->program.unique_number, 123);
}

}  // namespace
}  // namespace acc::frame::testing
