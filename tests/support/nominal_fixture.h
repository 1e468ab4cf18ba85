// Test fixtures of the nominal ledger: a company data set with the nominal tables, the
// settings slots, a small chart (bank and euro bank cash accounts, debtors, sales,
// tax, suspense), monthly periods for 2024 and 2025 and a euro rate, whose current
// period is March 2025. NominalTest reaches it through a session (windows, and calls
// that open windows); NominalBookTest through a book and no session (engine calls).
// Every test ends with the ledger check.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "support/frame_fixture.h"
#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/sys/text.h"
#include "support/book_fixture.h"
#include "support/temp_folder.h"
#include "support/ledger_check.h"

namespace acc::nominal::testing {

using frame::CompanyContext;
using frame::testing::change_company;

inline Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// The fixture company's year and current period: 2025, March current.
inline void in_march_2025(CompanyContext& c) {
    c.app_year = "2025";
    c.app_period = " 3";
    c.app_prd_sdate = d(2025, 3, 1);
    c.app_prd_edate = d(2025, 3, 31);
    c.app_fys = d(2025, 1, 1);
    c.app_fye = d(2025, 12, 31);
    c.app_prd_last = 12;
}

// The company and the helpers both fixtures share; they reach the company through
// `environment()`, `book()` and `change()`.
class NominalCompany {
protected:
    virtual ~NominalCompany() = default;
    virtual db::Environment& environment() = 0;
    virtual frame::Book book() = 0;
    virtual void change(const std::function<void(CompanyContext&)>& edit) = 0;

    void make_company() {
        data::declare_all_tables();
        data::declare_company_tables();
        data::declare_frame_tables();
        for (const char* t : {"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "nl_te", "warning"}) {
            const auto& def = db::Layouts::instance().get(t);
            environment().database(def.folder).create_table(def, environment().date_format);
        }
        change([&](CompanyContext& c) { c.app_currency = "GBP"; });
        ds = std::make_unique<db::DataSession>(environment());
        db::Cursor& st = ds->open("ac_st");
        for (int n = 1; n <= 405; ++n) st.append({{"record", Value(Decimal(n))}});
        for (int slot : {frame::counter::nl_posting, frame::counter::nl_group, frame::counter::nl_account})
            set_slot(slot, 1);
        set_slot(slot::periods_in_year, 12);
        set_slot(slot::period_type, calendar_month);
        ds->open("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_value", Value(Decimal::parse("1.1800"))}});

        bank = add_account("1200", "Bank current account", asset, "Y");
        euro_bank = add_account("1210", "Euro account", asset, "Y", "EUR");
        debtors = add_account("1100", "Debtors control", asset);
        sales = add_account("4000", "Sales", income);
        tax = add_account("2200", "Sales tax", liability);
        suspense = add_account("9999", "Suspense", liability);
        set_slot(slot::suspense, 0, suspense);

        for (const char* t : {"nl_th", "nl_ap", "nl_pd"}) ds->open(t);
        nl_create_periods(book(), calendar_month, 12, 2024, d(2024, 1, 1)).value();
        nl_create_periods(book(), calendar_month, 12, 2025, d(2025, 1, 1)).value();
        change(in_march_2025);
    }
    void check_and_close() {
        if (check_ledger) acc::testing::expect_ledger_consistent(environment(), check_options);
        ds.reset();
    }

    void set_slot(int slot, Decimal num, const std::string& str = {}) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace({{"st_num", Value(num)}, {"st_str", Value(str)}});
    }
    Decimal slot_num(int slot) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        return st.number("st_num");
    }

    // A new account with the next internal number; returns it.
    std::string add_account(const std::string& accno, const std::string& desc, int type, const std::string& cash = "N",
                            const std::string& curr = "") {
        db::Cursor& ac = ds->is_open("nl_ac") ? ds->get("nl_ac") : ds->open("nl_ac");
        std::string ncode = frame::get_new_code(book(), frame::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
        ac.append({{"ac_ncode", Value(ncode)},
                   {"ac_accno", Value(accno)},
                   {"ac_desc", Value(desc)},
                   {"ac_type", Value(Decimal(type))},
                   {"ac_cash", Value(cash)},
                   {"ac_curr", Value(curr.empty() ? std::string("GBP") : curr)}});
        return ncode;
    }

    // Rows of a table in record order, one field.
    std::vector<std::string> column(const std::string& table, const std::string& field) {
        db::DataSession s(environment());
        db::Cursor& c = s.open(table);
        c.set_order(0);
        std::vector<std::string> v;
        for (c.go_top(); !c.eof(); c.skip()) v.push_back(c.get(field).kind() == Value::Kind::Text ? c.text(field) : c.get(field).to_display());
        return v;
    }
    std::vector<std::string> warnings() { return column("warning", "w_msg"); }
    int64_t count(const std::string& table) {
        db::DataSession s(environment());
        return s.open(table).count();
    }

    // The legs of a group in the order written.
    std::vector<std::string> legs_of(const std::string& group) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(4);
        t.scan(group, [&](db::Cursor& r) {
            v.push_back(r.text("th_ntran"));
            return true;
        });
        return v;
    }

    // A balanced two-leg journal of `amount` on the date: debit `dr`, credit `cr`.
    std::string journal(Date date, const std::string& dr, const std::string& cr, const char* amount,
                        const std::string& desc = "Journal") {
        PostingGroup g(book());
        g.post(dr, "JN", date, desc, "", "", Decimal::parse(amount), 0);
        g.post(cr, "JN", date, desc, "", "", 0, Decimal::parse(amount));
        EXPECT_EQ(g.commit().reason(), "");
        return g.code();
    }

    std::unique_ptr<db::DataSession> ds;
    std::string bank, euro_bank, debtors, sales, tax, suspense;
    bool check_ledger = true;
    acc::testing::LedgerCheckOptions check_options;
};

// The company opened in a session.
class NominalTest : public frame::testing::FrameTest, protected NominalCompany {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        app->errors.warnings_shown = false;
        app->program.clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600 + 30 * 60); };
        make_company();
    }
    void TearDown() override {
        check_and_close();
        FrameTest::TearDown();
    }
    db::Environment& environment() override { return app->environment(); }
    frame::Book book() override { return app->book(*ds, "test"); }
    void change(const std::function<void(CompanyContext&)>& edit) override { change_company(*app, edit); }

    frame::Ctx ctx() { return frame::Ctx{*app, *ds, "test"}; }

    // Another user's session over the same company, with the same current period
    // (for a second process, made after fork()).
    std::unique_ptr<frame::Session> other_session(forms::UiServices& ui2, forms::Registry& reg2) {
        auto s = std::make_unique<frame::Session>(ui2, reg2);
        s->program.system_path = app->program.system_path;
        s->set_company_for_test(app->company());  // the same company, folders and periods
        s->apply_folders();
        s->user.who = "OTHER";
        s->errors.warnings_shown = false;
        return s;
    }

    // Runs `work` in a child process with a session of its own (another user's, see
    // other_session); returns its pid. The child waits for a byte on `gate` (when
    // given) before it starts, and exits 0 when the work finished without an exception.
    pid_t in_child(const std::function<void(frame::Ctx)>& work, int gate = -1) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 1;
        try {
            forms::ScriptedUi ui2;
            forms::Registry reg2;
            auto s = other_session(ui2, reg2);
            db::DataSession data(s->environment());
            char b;
            if (gate >= 0 && read(gate, &b, 1) != 1) _exit(2);
            work(frame::Ctx{*s, data, "child"});
            rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        _exit(rc);
    }
    // Waits for the child; its exit code, -1 when it did not exit by itself.
    static int exit_code(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The company reached through a book: no session, no window (engine calls).
class NominalBookTest : public ::testing::Test, protected NominalCompany {
protected:
    void SetUp() override {
        co = std::make_unique<acc::testing::TestBooks>(dir.path());
        make_company();
    }
    void TearDown() override {
        check_and_close();
        co.reset();
    }
    db::Environment& environment() override { return co->env; }
    frame::Book book() override { return co->book(*ds); }
    void change(const std::function<void(CompanyContext&)>& edit) override { edit(co->company); }

    frame::Book ctx() { return book(); }
    void create(const std::string& code) { co->create(code); }

    acc::testing::TempFolder dir{"nominal"};
    std::unique_ptr<acc::testing::TestBooks> co;
};

}  // namespace acc::nominal::testing
