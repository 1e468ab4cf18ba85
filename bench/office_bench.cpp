// The office area against plain SQLite doing the same work on the same database file:
// - the diary picker's first screen on an account with 10^4 entries among 10^6 (the
//   window opened, its newest page read and shown), and its page reads alone in the
//   open picker (items are pages), against an indexed range read of one page
//   (`dr_ledger=? AND dr_acode=? ORDER BY dr_date DESC, dr_time DESC LIMIT n`);
// - resolving a dispute with 1,000 linked transactions (their marks taken off and the
//   header stamped in one transaction), against the same 1,000 updates and the header's
//   in one plain transaction;
// - the mileage report's figures over 10^5 entries of one driver, against reading the
//   same rows in index order.
//
//   build/bench/office_bench --benchmark_repetitions=3
//
// The goals: the picker's first screen under 100 ms and within 1.5x of the plain read;
// the resolve within 1.5x of the plain transaction; the report within 2x of the plain read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "office/office_proc.h"
#include "office/windows/office_windows.h"
#include "platform/db/database.h"

namespace {

using namespace acc;
using bench::prepare;

const int kEntries = bench::size_asked("ACC_BENCH_ENTRIES", 1'000'000);  // ACC_BENCH_ENTRIES=n: a small run
constexpr int kAccounts = 100, kLinks = 1000, kJourneys = 100'000;

std::string code8(int n) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", n);
    return c;
}

struct Office : bench::BenchCompany {
    Office() : BenchCompany(bench::per_process("acc-office-bench")) {
        office::register_office_windows(registry);
        open_session();
        create_tables({"ac_st", "ac_dr", "sl_ac", "pl_ac", "sl_th", "ac_dh", "ac_dt", "fm_vm", "ac_cd"});
        start_counters({data::counter::diary, data::counter::dispute});
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& dr = ds->open("ac_dr");
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& dt = ds->open("ac_dt");
        db::Cursor& vm = ds->open("fm_vm");
        {
            db::Transaction tx(dr.database());
            for (int a = 1; a <= kAccounts; ++a)
                ac.append({{"ac_acode", Value(code8(a))}, {"ac_accno", Value("S" + std::to_string(a))},
                           {"ac_name", Value("Supplier " + std::to_string(a))}});
            // The entries of the 100 suppliers interleaved: 10^4 each.
            for (int i = 0; i < kEntries; ++i) {
                const int a = i % kAccounts + 1, n = i / kAccounts;
                dr.append({{"dr_code", Value(code8(i + 1))}, {"dr_ledger", Value("P")}, {"dr_record", Value("C")},
                           {"dr_acode", Value(code8(a))},
                           {"dr_date", Value(Date::from_ymd(2000, 1, 1).add_days(n))},
                           {"dr_time", Value("10:00")}, {"dr_type", Value(Decimal(1))},
                           {"dr_brief", Value("Call number " + std::to_string(n))}});
            }
            ds->open("ac_dh").append({{"dh_dcode", Value(code8(1))}, {"dh_ledger", Value("S")}, {"dh_acode", Value(code8(1))}});
            for (int i = 1; i <= kLinks; ++i) {
                th.append({{"th_tcode", Value(code8(i))}, {"th_acode", Value(code8(1))}, {"th_hist", Value("C")},
                           {"th_type", Value(Decimal(1))}, {"th_dispute", Value("Y")}, {"th_discode", Value(code8(1))}});
                dt.append({{"dt_dcode", Value(code8(1))}, {"dt_ledger", Value("S")}, {"dt_type", Value("T")},
                           {"dt_tcode", Value(code8(i))}, {"dt_cdate", Value(Date::from_ymd(2025, 1, 1))}});
            }
            for (int i = 0; i < kJourneys; ++i)
                vm.append({{"vm_who", Value("ANNE")}, {"vm_date", Value(Date::from_ymd(2000, 1, 1).add_days(i / 10))},
                           {"vm_type", Value(i % 10 == 0 ? "A" : "C")}, {"vm_reason", Value("Client visit")},
                           {"vm_where", Value("Leeds")}, {"vm_dist", Value(Decimal(i % 10 == 0 ? 100 * i : 7))}});
            tx.commit();
        }
        open_plain(SQLITE_OPEN_READWRITE);
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS plain_dr_owner ON ac_dr(dr_ledger, dr_acode, dr_date, dr_time)",
                                "CREATE INDEX IF NOT EXISTS plain_th_code ON sl_th(th_tcode)",
                                "CREATE INDEX IF NOT EXISTS plain_vm_driver ON fm_vm(vm_who, vm_date, vm_type)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
    }
};

Office& office_books() { return bench::books<Office>(); }

// Steps a bound plain statement through all its rows and resets it; the rows read.
long read_rows(sqlite3_stmt* q, int column) {
    long rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(q, column));
        ++rows;
    }
    sqlite3_reset(q);
    return rows;
}

// Ours: the picker opened on the 50th supplier, its first page shown, then cancelled.
void BM_DiaryPickerFirstScreen_Ours(benchmark::State& state) {
    Office& b = office_books();
    size_t rows = 0, shown = 0;
    for (auto _ : state) {
        b.ui.on_modal("find_diary", [&](forms::Form& f) {
            shown = f.get<forms::ListBox>("lst_diary").rows().size();
            rows += shown;
            b.app->click(f.get<forms::Button>("cmd_cancel"));
        });
        b.app->call("find_diary", {Value("P"), Value(code8(50))});
    }
    if (rows == 0) throw std::runtime_error("the picker showed nothing");
    bench::ours(state, "the diary picker's first screen", bench::Figures{}.count(static_cast<long long>(shown)));
}

// Ours, the read alone: in the open picker, the next page and back again (two pages).
void BM_DiaryPickerPages_Ours(benchmark::State& state) {
    Office& b = office_books();
    b.ui.on_modal("find_diary", [&](forms::Form& f) {
        for (auto _ : state) {
            b.app->click(f.get<forms::Button>("cmd_page_down"));
            b.app->click(f.get<forms::Button>("cmd_page_up"));
        }
        b.app->click(f.get<forms::Button>("cmd_cancel"));
    });
    b.app->call("find_diary", {Value("P"), Value(code8(50))});
    state.SetItemsProcessed(state.iterations() * 2);
}

// Plain SQLite: the newest page of the same account by the owner index.
void BM_DiaryPickerFirstScreen_Plain(benchmark::State& state) {
    Office& b = office_books();
    sqlite3_stmt* q = prepare(b.plain,
                              "SELECT dr_date, dr_brief, dr_code, dr_private FROM ac_dr WHERE _del=0 AND dr_ledger='P' "
                              "AND dr_acode=?1 ORDER BY dr_date DESC, dr_time DESC LIMIT ?2");
    const std::string acode = code8(50);
    long rows = 0, read = 0;
    for (auto _ : state) {
        sqlite3_bind_text(q, 1, acode.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 2, office::find_diary::page_rows + 1);
        read = read_rows(q, 1);
        rows += read;
    }
    sqlite3_finalize(q);
    if (rows == 0) throw std::runtime_error("the plain side read nothing");
    // (the row past the page only tells that more follow)
    bench::plain(state, "the diary picker's first screen",
                 bench::Figures{}.count(std::min<long>(read, office::find_diary::page_rows)));
}

// The marks of the 1,000 linked transactions put back between iterations.
void mark_again(Office& b) {
    sqlite3_exec(b.plain, "UPDATE sl_th SET th_dispute='Y'", nullptr, nullptr, nullptr);
}

// What a resolve left, for the check: the transactions marked resolved and the header's
// stamp (cleared before each side's run).
bench::Figures resolved(Office& b) {
    bench::Figures f = bench::rows_of(b.plain, "SELECT count(*) FROM sl_th WHERE _del=0 AND trim(th_dispute)='N'");
    f.add("stamp", bench::rows_of(b.plain, "SELECT trim(dh_rwho) FROM ac_dh WHERE _del=0 AND trim(dh_rwho)<>''"));
    sqlite3_exec(b.plain, "UPDATE ac_dh SET dh_rwho=''", nullptr, nullptr, nullptr);
    return f;
}

// Ours: OK with the resolve flag: every link's transaction marked "N", the header stamped.
void BM_DisputeResolve1000_Ours(benchmark::State& state) {
    Office& b = office_books();
    db::DataSession ds(b.app->environment());
    const frame::Book book = b.app->book(ds);
    office::DisputeSave s{.resolve = true, .rwho = "BENCH", .rdate = Date::from_ymd(2025, 3, 14)};
    for (auto _ : state) {
        state.PauseTiming();
        mark_again(b);
        state.ResumeTiming();
        const auto r = office::dispute_save(book, code8(1), s);
        if (!r) throw std::runtime_error(r.reason());
    }
    state.SetItemsProcessed(state.iterations() * kLinks);
    bench::ours(state, "the dispute resolved", resolved(b));
}

// Plain SQLite: the links read in order, each transaction updated by code, the header
// stamped, in one transaction.
void BM_DisputeResolve1000_Plain(benchmark::State& state) {
    Office& b = office_books();
    sqlite3_stmt* links = prepare(b.plain,
                                  "SELECT dt_ledger, dt_type, dt_tcode FROM ac_dt WHERE _del=0 AND dt_dcode=?1 "
                                  "ORDER BY dt_dcode, dt_cdate");
    sqlite3_stmt* find = prepare(b.plain, "SELECT rowid FROM sl_th WHERE _del=0 AND th_tcode=?1");
    sqlite3_stmt* mark = prepare(b.plain, "UPDATE sl_th SET th_dispute='N' WHERE rowid=?1");
    sqlite3_stmt* head = prepare(b.plain, "UPDATE ac_dh SET dh_rwho='BENCH ' WHERE dh_dcode=?1");
    const std::string dcode = code8(1);
    for (auto _ : state) {
        state.PauseTiming();
        mark_again(b);
        state.ResumeTiming();
        sqlite3_exec(b.plain, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(links, 1, dcode.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(links) == SQLITE_ROW) {
            sqlite3_bind_text(find, 1, reinterpret_cast<const char*>(sqlite3_column_text(links, 2)), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(find) == SQLITE_ROW) {
                sqlite3_bind_int64(mark, 1, sqlite3_column_int64(find, 0));
                sqlite3_step(mark);
                sqlite3_reset(mark);
            }
            sqlite3_reset(find);
        }
        sqlite3_reset(links);
        sqlite3_bind_text(head, 1, dcode.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(head);
        sqlite3_reset(head);
        sqlite3_exec(b.plain, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : {links, find, mark, head}) sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kLinks);
    bench::plain(state, "the dispute resolved", resolved(b));
}

// Ours: the driver's entries from the start date read in index order and turned into
// the Summary's figures.
void BM_MileageReport_Ours(benchmark::State& state) {
    Office& b = office_books();
    db::DataSession ds(b.app->environment());
    const frame::Book book = b.app->book(ds);
    const Date from = Date::from_ymd(2000, 1, 1), to = Date::from_ymd(2099, 12, 31);
    size_t rows = 0, read = 0;
    for (auto _ : state) {
        const auto entries = office::mileage_entries_from(book, "ANNE", from);
        read = entries.size();
        rows += office::mileage_report_rows(book.formats, entries, from, to, office::MileageReportType::summary).size();
    }
    if (rows == 0) throw std::runtime_error("the report printed nothing");
    bench::ours(state, "the driver's entries", bench::Figures{}.count(static_cast<long long>(read)));
    state.SetItemsProcessed(state.iterations() * kJourneys);
}

// Plain SQLite: the same rows in index order.
void BM_MileageReport_Plain(benchmark::State& state) {
    Office& b = office_books();
    sqlite3_stmt* q = prepare(b.plain,
                              "SELECT vm_date, vm_type, vm_reason, vm_where, vm_dist FROM fm_vm WHERE _del=0 AND "
                              "vm_who=?1 ORDER BY vm_who, vm_date, vm_type");
    long rows = 0, read = 0;
    for (auto _ : state) {
        sqlite3_bind_text(q, 1, "ANNE  ", -1, SQLITE_STATIC);
        read = read_rows(q, 4);
        rows += read;
    }
    sqlite3_finalize(q);
    if (rows == 0) throw std::runtime_error("the plain side read nothing");
    bench::plain(state, "the driver's entries", bench::Figures{}.count(read));
    state.SetItemsProcessed(state.iterations() * kJourneys);
}

ACC_BENCHMARK(BM_DiaryPickerFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DiaryPickerFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DiaryPickerPages_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DisputeResolve1000_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DisputeResolve1000_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_MileageReport_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_MileageReport_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
