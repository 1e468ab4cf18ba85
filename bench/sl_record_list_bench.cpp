// The sales ledger's aged invoices list (sl_list_aged_invoices) opened on 10^5 sales
// headers, half of them open invoices, over 1,000 customers: the window opened, its first
// page read through the status order with each row's customer, then closed; against plain
// SQLite reading the same page (`... ORDER BY th_tdate, th_tcode LIMIT 15` joined to the
// customers) over the same tables in the same database file.
//
//   build/bench/sl_record_list_bench --benchmark_repetitions=3
//
// The goal: the first page under 50 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/window/ledger_list.h"
#include "platform/db/database.h"
#include "sales/windows/sl_windows.h"

namespace {

using namespace acc;

constexpr int kHeaders = 100'000;
constexpr int kCustomers = 1'000;
const Date kToday = Date::from_ymd(2025, 3, 14);

struct Ledger : bench::BenchCompany {
    Ledger() : BenchCompany(bench::per_process("acc-sl-record-list-bench")) {
        sales::register_sales_windows(registry);
        company.user_profile = std::string(100, '0');
        open_session();
        app->program.clock = [] { return DateTime(kToday, 36000); };
        app->program.date = kToday;
        create_tables({"sl_ac", "sl_th"});
        db::Cursor& ac = ds->open("sl_ac");
        {
            db::Transaction tx(ac.database());
            for (int i = 0; i < kCustomers; ++i)
                ac.append({{"ac_acode", Value(bench::code8(i + 1))},
                           {"ac_accno", Value("C" + std::to_string(100000 + i))},
                           {"ac_name", Value("Customer " + std::to_string(i))}});
            tx.commit();
        }
        db::Cursor& th = ds->open("sl_th");
        {
            db::Transaction tx(th.database());
            for (int i = 0; i < kHeaders; ++i) {
                const bool open = i % 2 == 0;
                const Decimal value = Decimal::from_scaled(1000 + i % 99991, 2);
                th.append({{"th_tcode", Value(bench::code8(i + 1))},
                           {"th_acode", Value(bench::code8(i % kCustomers + 1))},
                           {"th_hist", Value(open ? "C" : "H")},
                           {"th_type", Value(Decimal(1))},
                           {"th_tdate", Value(kToday.add_days(-(i % 3000)))},
                           {"th_ref", Value("INV" + std::to_string(i))},
                           {"th_desc", Value("Goods")},
                           {"th_value", Value(value)},
                           {"th_ostdg", Value(open ? value : Decimal(0))}});
            }
            tx.commit();
        }
        ds.reset();
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_hist ON sl_th(th_hist, th_tdate, th_tcode)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_ac_code ON sl_ac(ac_acode)", nullptr, nullptr, nullptr);
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the list opened (its first page shown), then closed.
void BM_AgedInvoicesFirstPage_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    bench::Figures f;
    for (auto _ : state) {
        forms::Form* w = l.app->open("sl_list_aged_invoices");
        if (!w || !l.app->is_open(w)) throw std::runtime_error("the aged invoices list did not open");
        const forms::ListBox& list = w->get<forms::ListBox>("list1");
        f = bench::Figures{};
        for (int i = 1; i <= list.row_count(); ++i) {
            const std::string r = list.visible_text(i);
            f.row(text::trim(r.substr(9, 8)), text::trim(r.substr(39, 10)), text::trim(r.substr(84, 12)));
        }
        l.app->release(*w);
    }
    state.counters["headers"] = kHeaders;
    bench::ours(state, "the aged invoices' first page", f);
}

// Plain SQLite: the same fifteen rows with their customers' codes.
void BM_AgedInvoicesFirstPage_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* s = bench::prepare(
        l.plain,
        "SELECT ac.ac_accno, trim(th.th_ref), th.th_ostdg FROM sl_th th LEFT JOIN sl_ac ac ON ac.ac_acode = th.th_acode "
        "AND ac._del = 0 WHERE th.th_hist = 'C' AND th.th_type = 1 AND th.th_ostdg <> 0 AND th._del = 0 "
        "ORDER BY th.th_hist, th.th_tdate, th.th_tcode LIMIT 15");
    bench::Figures f;
    for (auto _ : state) {
        f = bench::Figures{};
        while (sqlite3_step(s) == SQLITE_ROW) {
            const char* accno = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const char* ref = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            // Amounts are kept in hundredths.
            const long long cents = sqlite3_column_int64(s, 2);
            char ostdg[32];
            std::snprintf(ostdg, sizeof ostdg, "%lld.%02lld", cents / 100, cents % 100);
            f.row(text::trim(accno ? accno : ""), std::string(ref ? ref : ""), std::string(ostdg));
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    bench::plain(state, "the aged invoices' first page", f);
}

ACC_BENCHMARK(BM_AgedInvoicesFirstPage_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AgedInvoicesFirstPage_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
