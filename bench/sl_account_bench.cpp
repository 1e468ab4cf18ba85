// The customer account window on a customer with 10^5 transactions, 10^4 of them still
// outstanding: opened on its outstanding items ("P2") as credit control opens it, the
// first screen read (the customer, its first page of items and the aged balance of all
// its open items), against plain SQLite reading the same rows through an index of its
// own; and saving the customer, one save per transaction, against plain SQLite writing
// the same record.
//
//   build/bench/sl_account_bench --benchmark_repetitions=3
//
// The goals: the first screen under 200 ms and within 1.5x of plain SQLite's range read;
// a save within 1.5x of plain SQLite's write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/sys/text.h"
#include "sales/sl_account.h"
#include "sales/windows/sl_account_details.h"
#include "sales/windows/sl_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kTransactions = 100'000;  // of the customer, one in ten outstanding
const Date kToday = Date::from_ymd(2025, 3, 14);

struct Ledger : bench::BenchCompany {
    const std::string customer = "       1";

    Ledger() : BenchCompany(bench::per_process("acc-sl-account-bench")) {
        sales::register_sales_windows(registry);
        company.app_year = "2025";
        company.app_currency = "GBP";
        open_session();
        app->program.clock = [] { return DateTime(kToday, 36000); };
        app->program.date = kToday;
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_account ON sl_th(th_acode, th_hist, th_tdate)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_ac_code ON sl_ac(ac_acode)", nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"sl_ac", "sl_th", "sl_to", "sl_ct", "sl_da", "ac_cd", "ac_st", "pl_ac"});
        start_counters({data::counter::sl_account});
        ds->open("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound")}});
        db::Cursor& ac = ds->open("sl_ac");
        ac.append({{"ac_acode", Value(customer)}, {"ac_accno", Value("BIG001")}, {"ac_name", Value("Big Customer")},
                   {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))}, {"ac_terms", Value(Decimal(30))},
                   {"ac_curr", Value("GBP")}});
        db::Cursor& th = ds->open("sl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kTransactions; ++i) {
            const Date date = kToday.add_days(-(i % 1400));
            const bool open = i % 10 == 0;
            const Decimal value = Decimal::from_scaled(1000 + i % 99991, 2);
            char tcode[16];
            std::snprintf(tcode, sizeof tcode, "%8d", i + 1);
            th.append({{"th_tcode", Value(tcode)},
                       {"th_acode", Value(customer)},
                       {"th_hist", Value(open ? "C" : "H")},
                       {"th_type", Value(Decimal(1))},
                       {"th_tdate", Value(date)},
                       {"th_ref", Value("INV" + std::to_string(i))},
                       {"th_value", Value(value)},
                       {"th_ostdg", Value(open ? value : Decimal())},
                       {"th_pdate", Value(date.add_days(30))}});
        }
        tx.commit();
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the window opened with the customer and "P2" (its first screen read), then closed.
void BM_AccountWindowOutstanding_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    int shown = 0;
    for (auto _ : state) {
        forms::Form* w = l.app->doform("sl_account_details", {Value(l.customer), Value("P2")});
        if (!w) throw std::runtime_error("the account window did not open");
        shown = dynamic_cast<sales::sl_account_details&>(*w).item_list().row_count();
        l.app->release(*w);
    }
    state.counters["open_items"] = kTransactions / 10;
    bench::ours(state, "the first screen of items", bench::Figures{}.count(shown));
}

// Plain SQLite, the same screen: the customer's record, its first page of current items
// in date order, and the aged bands of all its current items.
void BM_AccountWindowOutstanding_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* acq = prepare(l.plain, "SELECT * FROM sl_ac WHERE ac_acode=?1 AND _del=0");
    sqlite3_stmt* page = prepare(l.plain,
                                 "SELECT th_tdate, th_type, th_ref, th_value, th_ostdg, th_pdate, th_dispute FROM sl_th "
                                 "WHERE th_acode=?1 AND th_hist='C' AND _del=0 ORDER BY th_tdate LIMIT 10");
    sqlite3_stmt* all = prepare(l.plain,
                                "SELECT th_tdate, th_ostdg, th_pdate, th_dispute FROM sl_th WHERE th_acode=?1 AND "
                                "th_hist='C' AND _del=0 ORDER BY th_tdate");
    const auto days = [](long long ymd) {
        return Date::from_ymd(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100));
    };
    int shown = 0;
    for (auto _ : state) {
        sqlite3_bind_text(acq, 1, l.customer.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(acq) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(acq, 1));
        sqlite3_reset(acq);
        std::string rows;
        shown = 0;
        sqlite3_bind_text(page, 1, l.customer.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(page) == SQLITE_ROW) rows += reinterpret_cast<const char*>(sqlite3_column_text(page, 2)), ++shown;
        sqlite3_reset(page);
        long long bands[4] = {}, overdue[4] = {};
        sqlite3_bind_text(all, 1, l.customer.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(all) == SQLITE_ROW) {
            const int age = kToday - days(sqlite3_column_int64(all, 0));
            const int band = age < 30 ? 0 : age < 60 ? 1 : age < 90 ? 2 : 3;
            const long long ostdg = sqlite3_column_int64(all, 1);
            bands[band] += ostdg;
            if (days(sqlite3_column_int64(all, 2)) < kToday) overdue[band] += ostdg;
        }
        sqlite3_reset(all);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(bands);
        benchmark::DoNotOptimize(overdue);
    }
    for (sqlite3_stmt* s : {acq, page, all}) sqlite3_finalize(s);
    bench::plain(state, "the first screen of items", bench::Figures{}.count(shown));
}

// Ours: 10^3 saves of the customer, one engine call (one transaction) each.
void BM_CustomerSave_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    db::DataSession ds(l.app->environment());
    // The tables the account window holds open while the user works.
    for (const char* t : {"sl_ac", "sl_th", "sl_to", "sl_ct", "sl_da", "ac_cd", "ac_st"}) ds.open(t);
    const frame::Book book = l.app->book(ds, "bench");
    sales::Customer cu = *sales::sl_read_customer(book, l.customer);
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            cu.name = "Big Customer " + std::to_string(++n);
            if (!sales::sl_save_customer(book, cu)) throw std::runtime_error("the save was refused");
        }
    }
    state.counters["saves"] = 1000;
    bench::ours(state, "the saves", bench::holds(l.plain, "SELECT trim(ac_name) FROM sl_ac WHERE _del=0 AND ac_acode='" + l.customer + "'",
                             "Big Customer " + std::to_string(n)));
}

// Plain SQLite: the same 10^3 writes of the record's fields, one transaction each, in a
// database of its own (write-ahead log, normal syncing) holding a customer table with the
// same fields and the same three indexes.
void BM_CustomerSave_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    bench::PlainDb p;
    const std::string file = l.dir + "/plain_customers.db";
    sqlite3_open(file.c_str(), &p.db);
    p.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    static constexpr const char* fields[] = {
        "accno", "name", "addr1", "addr2", "addr3", "addr4", "addr5", "pcode", "country", "tel1", "tel2",
        "fax1", "fax2", "email", "web", "status", "archive", "termst", "terms", "credit", "cauth", "curr",
        "dept", "srep", "disc", "discp", "eper", "edays", "taxxmpt", "taxref", "comref", "cis", "po_req",
        "stmnt", "bus1", "bus2", "bus3", "bus4", "bus5", "layouts", "link", "notes", "udate", "uwho"};
    std::string create = "CREATE TABLE IF NOT EXISTS sac (acode TEXT", set;
    for (const char* f : fields) {
        create += std::string(", ") + f;
        set += std::string(set.empty() ? "" : ", ") + f + "=?2";
    }
    p.exec((create + "); CREATE INDEX IF NOT EXISTS sac1 ON sac(accno); CREATE INDEX IF NOT EXISTS sac2 ON "
                     "sac(acode); CREATE INDEX IF NOT EXISTS sac3 ON sac(upper(substr(name, 1, 10)));"
                     "DELETE FROM sac; INSERT INTO sac(acode, accno, name) VALUES ('       1', 'BIG001', 'Big');")
               .c_str());
    sqlite3_stmt* up = p.prep(("UPDATE sac SET " + set + ", name=?3 WHERE acode=?1").c_str());
    sqlite3_stmt* begin = p.prep("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = p.prep("COMMIT");
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            bench::PlainDb::step(begin);
            p.text(up, 1, l.customer);
            p.text(up, 2, "x");
            p.text(up, 3, "Big Customer " + std::to_string(++n));
            bench::PlainDb::step(up);
            bench::PlainDb::step(commit);
        }
    }
    for (sqlite3_stmt* s : {up, begin, commit}) sqlite3_finalize(s);
    bench::plain(state, "the saves", bench::holds(p.db, "SELECT name FROM sac", "Big Customer " + std::to_string(n)));
    sqlite3_close(p.db);
}

ACC_BENCHMARK(BM_AccountWindowOutstanding_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AccountWindowOutstanding_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CustomerSave_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CustomerSave_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
