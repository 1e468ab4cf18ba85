// The test company the benchmark programs run against: its own temp folder, every table
// layout declared, a session in that folder as user BENCH with warnings off, a data
// session, and a plain SQLite handle on the same database file for the plain side. Each
// program derives its books from it, registers the windows it opens and sets the year and
// period it needs before opening the session, and removes the folder on leaving unless
// it is kept for the next run.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "plain_sqlite.h"
#include "data/settings_slots.h"
#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/forms/control.h"
#include "platform/forms/scripted_ui.h"
#include "platform/sys/text.h"

namespace acc::bench {

// A folder name made unique to this process, so two runs side by side do not meet.
inline std::string per_process(const std::string& name) { return name + "-" + std::to_string(::getpid()); }

// A code as the books key it: the number right-aligned in 8 characters.
inline std::string code8(int64_t n) { return text::pad_left(std::to_string(n), 8); }

// Whether ACC_BENCH_KEEP=1 asks for the books to stay in the temp folder for the next run.
inline bool keep_asked() {
    const char* v = std::getenv("ACC_BENCH_KEEP");
    return v && std::string(v) == "1";
}

struct BenchCompany {
    std::string dir;
    bool kept = false;  // the folder stays after the run
    bool made = false;  // a kept folder held books made by an earlier run
    forms::ScriptedUi ui;
    forms::Registry registry;
    frame::CompanyContext company;  // the folders filled in; the program adds its year and period
    std::unique_ptr<frame::Session> app;
    std::unique_ptr<db::DataSession> ds;
    sqlite3* plain = nullptr;

    // The folder `folder` under the temp folder, made empty unless `keep` finds earlier books
    // there (marked by mark_made()).
    explicit BenchCompany(const std::string& folder, bool keep = false) : kept(keep) {
        dir = (std::filesystem::temp_directory_path() / folder).string();
        made = kept && std::filesystem::exists(dir + "/made");
        if (!made) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        data::declare_all_tables();
        data::declare_company_tables();
        data::declare_frame_tables();
        company.app_data_path = company.app_report_path = dir;
    }
    BenchCompany(const BenchCompany&) = delete;
    BenchCompany& operator=(const BenchCompany&) = delete;

    ~BenchCompany() {
        sqlite3_close(plain);
        ds.reset();
        app.reset();
        if (!kept) std::filesystem::remove_all(dir);
    }

    frame::Ctx ctx() { return frame::Ctx{*app, *ds, "bench"}; }

    // The session on `company`, with its folders applied.
    void open_session() {
        app = std::make_unique<frame::Session>(ui, registry);
        app->program.system_path = dir;
        app->set_company_for_test(company);
        app->apply_folders();
        app->user.who = "BENCH";
        app->errors.warnings_shown = false;
    }

    // Creates the data tables `tables` and opens the data session.
    void create_tables(std::initializer_list<const char*> tables) {
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : tables) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
    }

    // Fills ac_st with its least slots and starts the counters `counters` at 1.
    void start_counters(std::initializer_list<int> counters) {
        db::Cursor& st = ds->open("ac_st");
        for (int n = 1; n <= data::ac_st::least_slots; ++n) st.append({{"record", Value(Decimal(n))}});
        for (int slot : counters) {
            st.go(slot);
            st.replace("st_num", Value(Decimal(1)));
        }
    }

    // A new nominal account (nl_ac open) with the next internal number; returns that code.
    std::string account(const std::string& accno, const char* cash, int type) {
        std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
        ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                 {"ac_accno", Value(accno)},
                                 {"ac_type", Value(Decimal(type))},
                                 {"ac_cash", Value(cash)},
                                 {"ac_curr", Value("GBP")}});
        return ncode;
    }

    // Sends the session's next report runs to the output device `code` (frame::device).
    void output_to(const char* code) {
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) app->report.output = i;
    }

    // Marks a kept folder's books as made, for the next run to use again.
    void mark_made() const { std::ofstream(dir + "/made") << "made\n"; }

    // The rows `sql` gives on the engine's data set, for the check: read through the plain
    // handle, opened read-only when the program has none.
    Figures rows_of(const std::string& sql) {
        if (!plain) open_plain(SQLITE_OPEN_READONLY);
        return bench::rows_of(plain, sql);
    }

    // The plain side's handle on the same database file.
    void open_plain(int flags) {
        if (sqlite3_open_v2((dir + "/" + db::database_file_name).c_str(), &plain, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the data set for the plain side");
    }
};

// A prepared statement of the plain side; a bad statement stops the run.
inline sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// The codes (first column) of the rows a picker's grid shows, for the check.
inline Figures shown_page(const forms::Grid& g) {
    Figures f;
    for (const std::vector<Value>& row : g.rows()) {
        if (row.empty()) continue;
        const std::string code = text::trim(row[0].kind() == Value::Kind::Text ? row[0].text() : row[0].to_display());
        if (!code.empty()) f.row(code);
    }
    return f;
}

// The plain side of a picker typed into a key at a time: the page of rows each prefix
// shows, read through one statement taking the prefix (?1) and the page's rows (?2). The
// codes (first column) of the last prefix's page are handed over as `what`.
template <size_t N>
void plain_keystroke_pages(benchmark::State& state, const char* what, sqlite3* db, const char* sql,
                           const char* const (&prefixes)[N], int page_rows) {
    sqlite3_stmt* q = prepare(db, sql);
    long rows = 0;
    std::vector<std::string> page;
    for (auto _ : state)
        for (const char* p : prefixes) {
            sqlite3_bind_text(q, 1, p, -1, SQLITE_STATIC);
            sqlite3_bind_int(q, 2, page_rows);
            page.clear();
            while (sqlite3_step(q) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(q, 1));
                page.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
                ++rows;
            }
            sqlite3_reset(q);
        }
    sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(N));
    Figures f;
    for (const std::string& code : page) f.row(text::trim(code));
    plain(state, what, f);
}

// The plain side's connection and the few calls its writers make on it: statements kept
// prepared for the run, stepped and reset at once; a bad statement stops the run.
struct PlainDb {
    sqlite3* db = nullptr;

    // Opens `path` as the engine opens its databases (open_like_engine).
    void open(const std::string& path) { db = open_like_engine(path); }

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) throw std::runtime_error(err ? err : sql);
    }
    sqlite3_stmt* prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return s;
    }
    static void step(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    static void text(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
};

// The plain side's reading of a copy of the engine's tables (copy_engine_tables): column
// `c` of a row as text ("" for none), a number column as the amount it holds in whole
// units of its `places` decimals, and a date as those columns hold it (yyyymmdd, a blank
// date 0) and back.
inline std::string column_text(sqlite3_stmt* q, int c) {
    const unsigned char* t = sqlite3_column_text(q, c);
    return t ? reinterpret_cast<const char*>(t) : "";
}
inline Decimal stored_number(sqlite3_stmt* q, int c, int places) {
    return Decimal::from_scaled(sqlite3_column_int64(q, c), places);
}
inline int stored_date(Date d) {
    if (d.blank()) return 0;
    int y = 0, m = 0, day = 0;
    d.ymd(y, m, day);  // one conversion of the day number, not three
    return y * 10000 + m * 100 + day;
}
inline Date date_stored(int n) { return n ? Date::from_ymd(n / 10000, n / 100 % 100, n % 100) : Date(); }

// The one set of books a program's benchmarks share, made on first use.
template <class Books>
Books& books() {
    static Books b;
    return b;
}

}  // namespace acc::bench
