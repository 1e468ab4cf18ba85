// Database run time against plain SQLite: append, seek, ordered scan and replace on a
// table of 10^6 records. Each pair does the same work; the plain form is the floor this
// layer sits on.
//
//   build/bench/db_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/db/session.h"

namespace {

using namespace acc;
using namespace acc::db;

constexpr int kRecords = 1'000'000;

std::string code_of(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%8d", i);
    return b;
}

std::string name_of(int i) { return "Customer " + std::to_string((i * 7919) % kRecords); }

const TableDef& layout() {
    static const TableDef& d = Layouts::instance().declare(TableDef{
        .code = "bm_ac",
        .field_notation = "ac_acode C(8); ac_name C(40); ac_bal N(12,2); ac_date D",
        .index_keys = {"ac_acode", "UPPER(LEFT(ac_name,10))+ac_acode"},
    });
    return d;
}

struct Fixture {
    std::string dir;
    std::unique_ptr<Environment> env;
    std::unique_ptr<DataSession> ds;
    sqlite3* plain = nullptr;

    Fixture() {
        dir = (std::filesystem::temp_directory_path() / "acc-db-bench").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/ours");
        std::filesystem::create_directories(dir + "/plain");
        env = std::make_unique<Environment>(Folders{dir + "/ours", dir + "/ours", dir + "/ours"});
        env->database(Folder::Data).create_table(layout());
        ds = std::make_unique<DataSession>(*env);
        ds->open("bm_ac");
        sqlite3_open((dir + "/plain/plain.db").c_str(), &plain);
        sqlite3_exec(plain, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(plain,
                     "CREATE TABLE ac (id INTEGER PRIMARY KEY, acode TEXT, name TEXT, bal INTEGER, date INTEGER);"
                     "CREATE INDEX ac1 ON ac(acode); CREATE INDEX ac2 ON ac(name, acode);",
                     nullptr, nullptr, nullptr);
    }
    ~Fixture() {
        ds.reset();
        env.reset();
        sqlite3_close(plain);
        std::filesystem::remove_all(dir);
    }
};

Fixture& fx() {
    static Fixture f;
    return f;
}

void BM_Append_Ours(benchmark::State& state) {
    Cursor& c = fx().ds->get("bm_ac");
    Date d = Date::from_ymd(2026, 1, 1);
    for (auto _ : state) {
        Transaction t(c.database());
        for (int i = 1; i <= kRecords; ++i)
            c.append({{"ac_acode", code_of(i)}, {"ac_name", name_of(i)}, {"ac_bal", Decimal(i)}, {"ac_date", d}});
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Append_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt* s;
    sqlite3_prepare_v2(db, "INSERT INTO ac (acode, name, bal, date) VALUES (?,?,?,?)", -1, &s, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kRecords; ++i) {
            std::string code = code_of(i), name = name_of(i);
            name.resize(40, ' ');
            sqlite3_bind_text(s, 1, code.data(), 8, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, name.data(), 40, SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 3, i * 100LL);
            sqlite3_bind_int64(s, 4, 20260101);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Seek_Ours(benchmark::State& state) {
    Cursor& c = fx().ds->get("bm_ac");
    c.set_order(1);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(1, kRecords);
    for (auto _ : state) {
        bool f = c.seek(code_of(pick(rng)));
        benchmark::DoNotOptimize(f);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Seek_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt* s;
    sqlite3_prepare_v2(db, "SELECT id, acode, name, bal, date FROM ac WHERE acode >= ? ORDER BY acode, id LIMIT 1", -1,
                       &s, nullptr);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(1, kRecords);
    for (auto _ : state) {
        std::string code = code_of(pick(rng));
        sqlite3_bind_text(s, 1, code.data(), 8, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            benchmark::DoNotOptimize(name);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations());
}

void BM_Scan_Ours(benchmark::State& state) {
    Cursor& c = fx().ds->get("bm_ac");
    c.set_order(2);
    for (auto _ : state) {
        Decimal total;
        int64_t n = 0;
        for (bool ok = c.go_top(); ok; ok = c.skip(1)) {
            total += c.number("ac_bal");
            ++n;
        }
        benchmark::DoNotOptimize(total);
        state.SetItemsProcessed(state.items_processed() + n);
    }
}

void BM_Scan_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt* s;
    sqlite3_prepare_v2(db, "SELECT id, acode, name, bal, date FROM ac ORDER BY name, acode", -1, &s, nullptr);
    for (auto _ : state) {
        int64_t total = 0, n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string code(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            total += sqlite3_column_int64(s, 3);
            benchmark::DoNotOptimize(code);
            ++n;
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(total);
        state.SetItemsProcessed(state.items_processed() + n);
    }
    sqlite3_finalize(s);
}

constexpr int kReplaceBatch = 10'000;

void BM_Replace_Ours(benchmark::State& state) {
    Cursor& c = fx().ds->get("bm_ac");
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> pick(1, kRecords);
    for (auto _ : state) {
        Transaction t(c.database());
        for (int i = 0; i < kReplaceBatch; ++i) {
            c.go(pick(rng));
            c.replace("ac_bal", c.number("ac_bal") + Decimal::parse("0.01"));
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kReplaceBatch);
}

void BM_Replace_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt *sel, *upd;
    sqlite3_prepare_v2(db, "SELECT id, acode, name, bal, date FROM ac WHERE id=?", -1, &sel, nullptr);
    sqlite3_prepare_v2(db, "UPDATE ac SET bal=? WHERE id=?", -1, &upd, nullptr);
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> pick(1, kRecords);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kReplaceBatch; ++i) {
            int id = pick(rng);
            sqlite3_bind_int(sel, 1, id);
            int64_t bal = 0;
            if (sqlite3_step(sel) == SQLITE_ROW) {
                std::string name(reinterpret_cast<const char*>(sqlite3_column_text(sel, 2)));
                benchmark::DoNotOptimize(name);
                bal = sqlite3_column_int64(sel, 3);
            }
            sqlite3_reset(sel);
            sqlite3_bind_int64(upd, 1, bal + 1);
            sqlite3_bind_int(upd, 2, id);
            sqlite3_step(upd);
            sqlite3_reset(upd);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    state.SetItemsProcessed(state.iterations() * kReplaceBatch);
}

}  // namespace

// Appends first (they fill the tables the others read), once each.
BENCHMARK(BM_Append_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Seek_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replace_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replace_Plain)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
