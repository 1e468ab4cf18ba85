// The supplier account window on a supplier with 10^5 current items: opened on its
// current transactions ("P2"), the first screen read (the supplier and the first page of
// its items newest first; the aged balance of every item is on the Balances page, worked
// out when that is shown), against plain SQLite reading the same rows through an index of
// its own; and the totals of the aged balance alone against a plain SUM over the same
// index range.
//
//   build/bench/pl_current_bench --benchmark_repetitions=3
//
// The goals: the first screen under 100 ms; the totals within 1.5x of the plain SUM.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/sys/text.h"
#include "purchase/pl_current.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kItems = 100'000;
const Date kToday = Date::from_ymd(2025, 3, 14);

struct Ledger : bench::BenchCompany {
    const std::string supplier = "       1";
    long long total_cents = 0;

    Ledger() : BenchCompany(bench::per_process("acc-pl-current-bench")) {
        purchase::register_purchase_windows(registry);
        company.app_year = "2025";
        company.app_currency = "GBP";
        company.app_iso3166_3 = "GBR";
        open_session();
        app->program.clock = [] { return DateTime(kToday, 36000); };
        app->program.date = kToday;
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_account ON pl_th(th_acode, th_hist, th_tdate)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_ac_code ON pl_ac(ac_acode)", nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"pl_ac", "pl_th", "pl_to", "pl_fa", "pl_ct", "pl_td", "pl_ra", "pl_rd", "ac_cd", "ac_st", "ac_dr",
                       "ac_rm", "ac_ac", "sl_ac", "po_th"});
        start_counters({data::counter::pl_account, data::counter::diary});
        ds->open("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound")},
                                  {"cd_value", Value(Decimal(1))}});
        db::Cursor& th = ds->open("pl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kItems; ++i) {
            const Date date = kToday.add_days(-(i % 1400));
            const Decimal value = Decimal::from_scaled(1000 + i % 99991, 2);
            total_cents += value.scaled_int64(2);
            char tcode[16];
            std::snprintf(tcode, sizeof tcode, "%8d", i + 1);
            th.append({{"th_tcode", Value(tcode)},
                       {"th_acode", Value(supplier)},
                       {"th_hist", Value("C")},
                       {"th_type", Value(Decimal(1))},
                       {"th_tdate", Value(date)},
                       {"th_ref", Value("INV" + std::to_string(i))},
                       {"th_value", Value(value)},
                       {"th_cvalue", Value(value)},
                       {"th_ostdg", Value(value)},
                       {"th_curr", Value("GBP")},
                       {"th_pdate", Value(date.add_days(30))}});
        }
        tx.commit();
        // The stored balance is right: a visit repairs nothing.
        ds->open("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("BIG001")},
                                  {"ac_name", Value("Big Supplier")}, {"ac_country", Value("GBR")},
                                  {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                  {"ac_curr", Value("GBP")}, {"ac_balance", Value(Decimal::from_scaled(total_cents, 2))}});
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the window opened on the supplier's current transactions, then closed.
void BM_CurrentPage_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    bench::Figures got;
    for (auto _ : state) {
        forms::Form* w = l.app->doform("pl_account_details", {Value(l.supplier), Value("P2")});
        if (!w) throw std::runtime_error("the account window did not open");
        state.PauseTiming();
        got = bench::Figures{};
        for (const purchase::CurrentRow& r : dynamic_cast<purchase::pl_account_details&>(*w).current_page().rows)
            got.row(text::trim(r.tcode), text::trim(r.line.substr(16, 15)));
        // Closing checks the stored balance against the items: not the first screen.
        l.app->release(*w);
        state.ResumeTiming();
    }
    state.counters["items"] = kItems;
    bench::ours(state, "the first screen", got);
}

// Plain SQLite, the same screen: the supplier's record and the first page of its current
// items newest first (on one date, the reference in capitals descending).
void BM_CurrentPage_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* acq = prepare(l.plain, "SELECT * FROM pl_ac WHERE ac_acode=?1 AND _del=0");
    const std::string rows_sql = "SELECT th_tdate, th_type, th_ref, th_desc, th_value, th_ostdg, th_dispute, th_tcode "
                                 "FROM pl_th WHERE th_acode=?1 AND th_hist='C' AND _del=0 "
                                 "ORDER BY th_tdate DESC, upper(th_ref) DESC LIMIT " +
                                 std::to_string(purchase::current_page_rows);
    sqlite3_stmt* page = prepare(l.plain, rows_sql.c_str());
    bench::Figures got;
    for (auto _ : state) {
        sqlite3_bind_text(acq, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(acq) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(acq, 1));
        sqlite3_reset(acq);
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3_bind_text(page, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(page) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(page, 7)),
                              reinterpret_cast<const char*>(sqlite3_column_text(page, 2)));
        sqlite3_reset(page);
        state.PauseTiming();
        got = bench::Figures{};
        for (const auto& [tcode, ref] : rows) got.row(text::trim(tcode), text::trim(ref));
        state.ResumeTiming();
    }
    for (sqlite3_stmt* s : {acq, page}) sqlite3_finalize(s);
    bench::plain(state, "the first screen", got);
}

// Ours: the aged balance of every current item, one engine call.
void BM_AgedTotals_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    db::DataSession ds(l.app->environment());
    ds.open("pl_th");
    const frame::Book book = l.app->book(ds, "bench");
    purchase::CurrentView v;
    v.today = kToday;
    v.base_curr = "GBP";
    long long total = 0;
    for (auto _ : state) total = purchase::pl_aged_balance(book, l.supplier, v).base_total;
    bench::ours(state, "the totals", bench::Figures{}.add("total", total));
}

// Plain SQLite: SUM of the outstanding amounts over the same index range.
void BM_AgedTotals_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* sum =
        prepare(l.plain, "SELECT SUM(th_ostdg) FROM pl_th WHERE th_acode=?1 AND th_hist='C' AND _del=0");
    long long total = 0;
    for (auto _ : state) {
        sqlite3_bind_text(sum, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(sum) == SQLITE_ROW) total = sqlite3_column_int64(sum, 0);
        sqlite3_reset(sum);
    }
    sqlite3_finalize(sum);
    bench::plain(state, "the totals", bench::Figures{}.add("total", total));
}

ACC_BENCHMARK(BM_CurrentPage_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CurrentPage_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AgedTotals_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AgedTotals_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
