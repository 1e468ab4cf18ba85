// The re-index tool: the window's three kinds of run, the checks before an interactive
// run, the per-table rules and counters of the run, and its report.
#include <gtest/gtest.h>

#include <filesystem>

#include "company/windows/reindex_window.h"
#include "support/company_test_fixture.h"
#include "data/settings_slots.h"
#include "data/tables.h"
#include "support/frame_fixture.h"
#include "frame/startup/company_open.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/reindex_mode.h"
#include "frame/tools/notes_window.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {
namespace {

namespace fs = std::filesystem;
using frame::CompanyContext;
using frame::testing::change_company;

// Another user session over the same folders.
struct Other {
    explicit Other(frame::Session& like) : session(ui, registry) {
        session.program.system_path = like.program.system_path;
        change_company(session, [&](CompanyContext& c) { c.app_data_path = like.company().app_data_path; });
        session.apply_folders();
    }
    forms::ScriptedUi ui;
    forms::Registry registry;
    frame::Session session;
};

class Reindex : public testing::CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        frame::register_notes_windows(registry);
        change_company(*app, [](CompanyContext& c) {
            c.app_ledger = "ACME    ";
            c.app_company = "Acme Trading";
            c.app_sl = "Sales Ledger";
            c.app_pl = "Purchase Ledger";
            c.app_nl = "Nominal Ledger";
            c.app_sc = "Stock Control";
        });
        for (const char* t : {"sys_co", "sys_st", "log_ul", "ac_st", "ac_dr"}) create(t);
        db::DataSession ds(app->environment());
        ds.open("sys_co").append({{"co_company", Value("ACME")}, {"co_name", Value("Acme Trading")}, {"co_allow", Value("Y")}});
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 500; ++i) st.append({{"st_num", Decimal(500)}});
        st.go(data::ac_st::user_count);
        st.replace("st_num", Value(Decimal(1)));  // this session alone inside
        db::Cursor& sys = ds.open("sys_st");
        for (int i = 0; i < 13; ++i) sys.append_blank();
        ASSERT_TRUE(frame::take_company_hold(*app, false));  // inside the company, as a signed-in user is
    }
    void TearDown() override {
        frame::drop_company_hold(*app);
        CompanyWindowTest::TearDown();
    }
    // Every table of the company groups, so that nothing is missing.
    void create_all() {
        for (const std::string& g : frame::reindex_company_groups())
            for (const std::string& t : data::group_tables(g)) create(t);
    }
    Decimal slot(int n) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(n);
        return st.number("st_num");
    }
    void set_slot(int n, const Decimal& v) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(n);
        st.replace("st_num", Value(v));
    }
    void add(const std::string& table, std::initializer_list<db::Assignment> values, bool deleted = false) {
        db::DataSession ds(app->environment());
        db::Cursor& t = ds.open(table);
        t.append(values);
        if (deleted) t.delete_record();
    }
    int64_t records(const std::string& table, bool all = false) {
        db::DataSession ds(app->environment());
        db::Cursor& t = ds.open(table);
        return all ? t.reccount() : t.count();
    }
    // The notes of the diary entries the runs wrote, with their briefs.
    std::vector<std::pair<std::string, std::string>> diary() {
        std::vector<std::pair<std::string, std::string>> out;
        db::DataSession ds(app->environment());
        db::Cursor& dr = ds.open("ac_dr");
        dr.set_order(0);
        for (bool more = dr.go_top(); more && !dr.eof(); more = dr.skip())
            out.emplace_back(dr.trimmed("dr_brief"), dr.text("dr_notes"));
        return out;
    }
    std::string co_field(const char* f) {
        db::DataSession ds(app->environment());
        db::Cursor& co = ds.open("sys_co");
        co.go(1);
        return co.trimmed(f);
    }
    // A run of the named tables only.
    frame::ReindexResult run_tables(std::vector<std::string> tables, frame::ReindexRun run = {}) {
        run.retry_wait = std::chrono::milliseconds(1);
        run.tables = [tables](std::string_view g) { return g == "SL" ? tables : std::vector<std::string>{}; };
        return frame::reindex_company(*app, run);
    }
};

// ---- The window.

TEST_F(Reindex, GroupTextChoosesTheGroupsAndRunsAtOnce) {
    create_all();
    struct Case {
        const char* text;
        std::string modules;
    };
    const std::string all9 =
        "Sales Prospecting and Order Prcessing\rSales Ledger\rPurchase Ledger\rNominal Ledger\rStock Control\r"
        "HR / Payroll\rCommon Ledger Files\r";
    const Case cases[] = {
        {"SC", "Indexed following modules:\rStock Control\r"},
        {"NOTSYS", "Indexed following modules:\r" + all9 + "Gearwell Files\rTillcraft Files\r"},
        {"", "Indexed following modules:\r"},
        {"ALL", "Indexed following modules:\r" + all9 + "Ledger System Files\rGearwell Files\rTillcraft Files\r"},
    };
    for (const Case& c : cases) {
        ui.clear_messages();
        app->call("setup_reindex", {Value(std::string(c.text))});
        EXPECT_TRUE(ui.messages().empty()) << c.text;  // an automatic run tells nobody
        ASSERT_FALSE(diary().empty());
        EXPECT_EQ(diary().back().first, "Reindex") << c.text;
        EXPECT_EQ(diary().back().second, c.modules) << c.text;
        EXPECT_EQ(co_field("co_allow"), "Y");
        EXPECT_FALSE(co_field("co_itime").empty());
    }
    // A company made just now gets no diary entry.
    size_t before = diary().size();
    app->call("setup_reindex", {Value("SC"), Value(true)});
    EXPECT_EQ(diary().size(), before);
}

TEST_F(Reindex, InteractiveRunTicksEverythingAndReportsCompletion) {
    create_all();
    add("sl_ac", {{"ac_acode", Value("00000041")}});
    bool pack_offered = false;
    ui.on_modal("setup_reindex", [&](forms::Form& f) {
        pack_offered = f["check_pack"].enabled();
        app->click(f["check_sys"]);  // the system files are left out
        app->click(f.get<forms::Button>("cmd_begin"));
    });
    app->call("setup_reindex");
    EXPECT_TRUE(pack_offered);  // a supervisor may delete
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Re-index of database completed.  ");
    EXPECT_EQ(slot(data::counter::sl_account), Decimal(42));
    EXPECT_EQ(diary().back().first, "Reindex");
    EXPECT_EQ(co_field("co_allow"), "Y");
    EXPECT_FALSE(app->program.company_exclusive);  // others may come in again
    // Opened again, the window says when that run was.
    std::string last, at;
    ui.on_modal("setup_reindex", [&](forms::Form& f) {
        last = f.get<forms::Label>("lbl_idate").caption();
        at = f.get<forms::Label>("lbl_itime").caption();
        app->click(f.get<forms::Button>("cmd_cancel"));
    });
    app->call("setup_reindex");
    EXPECT_EQ(last, app->now().date().dtoc(app->date_format()));
    EXPECT_EQ(at, co_field("co_itime"));
    EXPECT_EQ(at.size(), 5u);
}

TEST_F(Reindex, ASecondSessionInsideTheCompanyKeepsTheRunFromStarting) {
    create_all();
    Other other(*app);
    ASSERT_TRUE(frame::take_company_hold(other.session, false));
    // Slot 234 counts two users: the user is asked, and No leaves.
    set_slot(data::ac_st::user_count, Decimal(2));
    ui.expect_message("Other users on a network", forms::Answer::No);
    ui.on_modal("setup_reindex", [](forms::Form& f) { EXPECT_FALSE(f.is_open()); });
    app->call("setup_reindex");
    // Yes goes on, but exclusive use is refused while the other session is inside.
    ui.expect_message("Other users on a network", forms::Answer::Yes);
    ui.on_modal("setup_reindex", [](forms::Form& f) { EXPECT_FALSE(f.is_open()); });
    app->call("setup_reindex");
    EXPECT_EQ(slot(data::ac_st::user_count), Decimal(1));
    EXPECT_EQ(ui.last_message()->message.title, "Exclusive use not available");
    EXPECT_TRUE(diary().empty());  // no run
    EXPECT_TRUE(frame::take_company_hold(other.session, false));  // and the other session stays inside
}

TEST_F(Reindex, OpenLoginsAndOpenWindowsAreChecked) {
    create_all();
    add("log_ul", {{"ul_who", Value("TEST")}, {"ul_company", Value("ACME")}});
    add("log_ul", {{"ul_who", Value("JOHN")}, {"ul_company", Value("BETA")}});
    bool sys_ticked = true;
    ui.on_modal("setup_reindex", [&](forms::Form& f) {
        sys_ticked = f["check_sys"].value().logical();
        app->click(f.get<forms::Button>("cmd_cancel"));
    });
    app->call("setup_reindex");
    EXPECT_FALSE(sys_ticked);  // someone else is signed in: the system files are left alone
    EXPECT_EQ(ui.last_message()->message.title, "Other users logged in");

    add("log_ul", {{"ul_who", Value("MARY")}, {"ul_company", Value("ACME")}});
    ui.on_modal("setup_reindex", [](forms::Form& f) { EXPECT_FALSE(f.is_open()); });
    app->call("setup_reindex");
    EXPECT_NE(ui.last_message()->message.text.find("All users must exit this company/organization (Acme Trading)"),
              std::string::npos);
    EXPECT_EQ(co_field("co_allow"), "Y");
    EXPECT_FALSE(app->program.company_exclusive);
}

// Mend: removing records for good and compressing are offered only to users who may delete in Setup.
TEST_F(Reindex, PurgeAndCompressionOnlyForUsersWhoMayDelete) {
    create_all();
    app->user.super = false;
    change_company(*app, [](CompanyContext& c) { c.user_profile = "1" + std::string(99, '0'); });
    add("sl_ac", {{"ac_acode", Value("00000001")}}, true);
    ui.on_modal("setup_reindex", [&](forms::Form& f) {
        EXPECT_FALSE(f["check_pack"].enabled());
        EXPECT_FALSE(f["check_memo"].enabled());
        f["check_pack"].set_value(Value(true));  // even ticked behind the user's back
        app->click(f.get<forms::Button>("cmd_begin"));
    });
    app->call("setup_reindex");
    EXPECT_EQ(records("sl_ac", true), 1);  // the deleted record is still there
}

// ---- Per table rules and counters.

TEST_F(Reindex, CounterRulesOfTheRun) {
    for (const char* t : {"sl_th", "sl_td", "sl_ac", "ac_em", "ac_es", "ac_rs", "nl_th", "so_td", "so_tc", "ac_bh",
                          "ac_bt", "pl_cr"})
        create(t);
    add("sl_th", {{"th_tcode", Value("00000015")}});
    add("sl_td", {{"td_tcode", Value("00000017")}});
    add("sl_ac", {{"ac_acode", Value("00000009")}});
    add("sl_ac", {{"ac_acode", Value("00000020")}}, true);  // the highest code is marked deleted
    add("ac_em", {{"em_ecode", Value("00000060")}});
    add("ac_es", {{"es_ecode", Value("00000058")}});
    set_slot(data::counter::email, Decimal(50));
    add("ac_rs", {{"rs_cashup", Value("45")}});
    add("ac_rs", {{"rs_cashup", Value("40")}});
    add("nl_th", {{"th_ntran", Value("00000007")}, {"th_post", Value("00000421")}});
    add("nl_th", {{"th_ntran", Value("00000008")}, {"th_post", Value("90000005")}});
    add("so_tc", {{"tc_icode", Value("00000030")}});  // so_td is empty: slot 356 keeps its value
    add("ac_bh", {{"bh_bcode", Value("00000012")}});
    add("ac_bt", {{"bt_bcode", Value("00000014")}});
    add("pl_cr", {{"cr_ccode", Value("00000009")}});
    add("pl_cr", {{"cr_ccode", Value("00000004")}});  // physically last
    auto r = run_tables({"sl_th", "sl_td", "sl_ac", "ac_em", "ac_es", "ac_rs", "nl_th", "so_td", "so_tc", "ac_bh",
                         "ac_bt", "pl_cr"});
    EXPECT_TRUE(r.complete) << r.report;
    EXPECT_EQ(slot(data::counter::sl_transaction), Decimal(18));
    EXPECT_EQ(slot(data::counter::sl_account), Decimal(10));
    EXPECT_EQ(slot(data::counter::email), Decimal(61));
    EXPECT_EQ(slot(data::counter::cash_up), Decimal(46));
    EXPECT_EQ(slot(data::counter::nl_posting), Decimal(9));
    EXPECT_EQ(slot(data::counter::nl_group), Decimal(422));
    EXPECT_EQ(slot(data::counter::so_item), Decimal(500));
    EXPECT_EQ(slot(data::counter::batch), Decimal(15));
    EXPECT_EQ(slot(data::counter::pl_cheque_run), Decimal(5));

    // The lines table alone when the header is missing; the e-mail counter is never lowered.
    set_slot(data::counter::email, Decimal(80));
    r = run_tables({"sl_tx", "sl_td", "ac_em", "ac_es", "ac_rs"});
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(slot(data::counter::sl_transaction), Decimal(18));
    EXPECT_EQ(slot(data::counter::email), Decimal(80));
}

TEST_F(Reindex, PaymentListAlwaysPackedPayrollWorkTableEmptiedAndShortSettingsLeftAlone) {
    for (const char* t : {"pl_pl", "em_py", "gw_dt"}) create(t);
    add("pl_pl", {}, true);
    add("pl_pl", {});
    add("em_py", {});
    add("em_py", {});
    {
        // A settings table of 300 slots: slot 301 (gw_dt) is beyond its end and is not written.
        app->environment().database(db::Folder::Data).drop_table("ac_st");
        create("ac_st");
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 300; ++i) st.append_blank();
    }
    int64_t slots = records("ac_st");
    auto r = run_tables({"pl_pl", "em_py", "gw_dt"});
    EXPECT_TRUE(r.complete) << r.report;
    EXPECT_EQ(records("pl_pl", true), 1);
    EXPECT_EQ(records("em_py", true), 0);
    EXPECT_EQ(records("ac_st"), slots);  // no slot was added for the counter
}

TEST_F(Reindex, StockOrdersKeyedWithTheCompanysCodeSize) {
    for (const char* t : {"sc_sf", "sc_st"}) create(t);
    add("sc_sf", {{"sf_scode", Value("00000001")}, {"sf_sku", Value("ABCFILTER9")}});
    auto key5 = [&] {
        db::DataSession ds(app->environment());
        db::Cursor& sf = ds.open("sc_sf");
        sf.set_order(5);
        return sf.seek_exact("FILTER9") ? sf.key() : std::string("not found");
    };
    set_slot(data::ac_st::sc_code_size, Decimal(17));
    frame::ReindexRun run;
    run.groups = {"SC"};
    run.tables = [](std::string_view g) { return g == "SC" ? std::vector<std::string>{"sc_sf", "sc_st"} : std::vector<std::string>{}; };
    frame::reindex_company(*app, run);
    EXPECT_EQ(key5(), "FILTER9" + std::string(10, ' '));
    set_slot(data::ac_st::sc_code_size, Decimal(0));  // no size: the whole code
    frame::reindex_company(*app, run);
    EXPECT_EQ(key5(), "not found");
    EXPECT_EQ(app->environment().stock_code_size, 20);
}

// Mend: a rewrite that cannot be completed leaves the table as it was, says why, and the
// run says it did not complete.
TEST_F(Reindex, CompressionRewritesTablesWithMemosAndStopsOnAValueThatDoesNotFit) {
    for (const char* t : {"ac_rd", "sl_to"}) create(t);
    add("ac_rd", {{"rd_code", Value("00000001")}, {"rd_text", Value("kept")}});
    add("ac_rd", {{"rd_code", Value("00000002")}}, true);
    add("sl_to", {{"to_acode", Value("00000001")}}, true);  // no memo field: not rewritten
    frame::ReindexRun run;
    run.compress = true;
    auto r = run_tables({"ac_rd", "sl_to"}, run);
    EXPECT_TRUE(r.complete) << r.report;
    EXPECT_EQ(records("ac_rd", true), 1);
    EXPECT_EQ(records("sl_to", true), 1);

    // A stored value too wide for its field (written by an older layout).
    db::Database& reports = app->environment().database(db::Folder::Reports);
    reports.exec("UPDATE ac_rd SET rd_code='000000001234'");
    add("ac_rd", {{"rd_code", Value("00000003")}}, true);
    r = run_tables({"ac_rd"}, run);
    EXPECT_FALSE(r.complete);
    EXPECT_NE(r.report.find("File/s that could not be opened:\rac_rd\r    Not rewritten, a value does not fit: "),
              std::string::npos)
        << r.report;
    EXPECT_EQ(records("ac_rd", true), 2);  // the table as it was, records marked deleted included
    EXPECT_FALSE(reports.has_table("ac_rd_new"));
    EXPECT_EQ(diary().back().first, "Reindex (problems encountered)");
}

// Mend: system tables the run could not index are reported, and the run is not complete.
TEST_F(Reindex, SystemTablesNotIndexedAreReported) {
    Other other(*app);
    db::DataSession theirs(other.session.environment());
    theirs.open("log_ul");
    frame::ReindexRun run;
    run.system = true;
    auto r = run_tables({}, run);
    EXPECT_FALSE(r.complete);
    EXPECT_NE(r.report.find("System files that could not be re-indexed:\rlog_ul\r"), std::string::npos) << r.report;
    EXPECT_NE(r.modules.find("Ledger System Files"), std::string::npos);
}

// Mend: the company record's lock is waited for a bounded time, and the user is told who
// is signed in.
TEST_F(Reindex, CompanyRecordLockWaitIsBoundedAndNamesWhoIsIn) {
    add("log_ul", {{"ul_who", Value("JOHN")}, {"ul_netname", Value("ws7")}, {"ul_company", Value("BETA")}});
    Other other(*app);
    db::DataSession theirs(other.session.environment());
    db::Cursor& co = theirs.open("sys_co");
    co.go(1);
    ASSERT_TRUE(co.lock_record());
    frame::ReindexRun run;
    run.company_lock_wait = std::chrono::milliseconds(20);
    std::string told;
    run.tell = [&](const std::string& t, const std::string&, forms::Icon) { told = t; };
    auto r = run_tables({}, run);
    EXPECT_TRUE(r.ran);
    EXPECT_NE(told.find("is locked by another user"), std::string::npos) << told;
    EXPECT_NE(told.find("JOHN on ws7"), std::string::npos) << told;
}

TEST_F(Reindex, EmailShotEngineIsAskedToStopAndNotWaitedForEver) {
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("sys_st");
        st.go(data::sys_st::email_shot_state);
        st.replace("st_num", Value(Decimal(1)));
    }
    frame::ReindexRun run;
    run.groups = {"SP"};
    run.system = true;
    run.shot_engine_wait = std::chrono::milliseconds(30);
    run.shot_engine_poll = std::chrono::milliseconds(10);
    run.tables = [](std::string_view) { return std::vector<std::string>{}; };
    EXPECT_TRUE(frame::reindex_company(*app, run).ran);
    db::DataSession ds(app->environment());
    db::Cursor& st = ds.open("sys_st");
    st.go(data::sys_st::email_shot_request);
    EXPECT_EQ(st.trimmed("st_str"), "close");
}

TEST_F(Reindex, InteractiveProblemsAreShownInTheNotesWindow) {
    create("sl_ac");  // everything else is missing
    std::string shown;
    ui.on_modal("setup_reindex", [&](forms::Form& f) {
        ui.on_modal("app_notes_noedit", [&](forms::Form& n) {
            shown = n.caption() + "|" + n["edt_notes"].value().text();
            app->click(n.get<forms::Button>("cmd_close"));
        });
        app->click(f.get<forms::Button>("cmd_begin"));
    });
    app->call("setup_reindex");
    EXPECT_TRUE(shown.starts_with("Re-index issues|Re-index finished, but have encountered some problems.\n")) << shown;
    EXPECT_NE(shown.find("File/s that appear to be missing:\nso_th"), std::string::npos);
    EXPECT_EQ(diary().back().first, "Reindex (problems encountered)");
}

}  // namespace
}  // namespace acc::company
