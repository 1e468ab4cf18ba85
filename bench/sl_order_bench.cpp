// A sales order's invoiced totals recounted from the documents of a customer with 10^4
// transactions (`update_sales_order`), side by side with plain SQLite summing the same
// index range of the same rows (the engine's sl_th, with the customer-and-status order
// as a plain column index) and writing the two sums to the same order row.
//
//   build/bench/sl_order_bench          (ACC_BENCH_TRANSACTIONS=2000 for a quick look)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_order_totals.h"

namespace {

using namespace acc;
namespace TH = data::sl_th;

const int kTransactions = bench::size_asked("ACC_BENCH_TRANSACTIONS", 10'000);
const std::string kCustomer = "       1", kOrder = "     123";

// Transaction i of the customer: every other one on the order; kinds and statuses mixed
// (a tenth payments, some deleted, some saved, some proformas).
bool on_order(int i) { return i % 2 == 0; }
int type_of(int i) { return i % 10 == 9 ? 3 : i % 10 == 8 ? 4 : i % 10 == 7 ? 11 : 1; }
const char* hist_of(int i) { return i % 13 == 0 ? "D" : i % 5 == 0 ? "W" : i % 3 == 0 ? "H" : i % 11 == 0 ? "P" : "C"; }
int64_t pence_of(int i) { return (type_of(i) == 3 || type_of(i) == 4 ? -1 : 1) * (1200 + i % 7000); }
int64_t tax_pence_of(int i) { return pence_of(i) / 6; }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    Books() : BenchCompany(bench::per_process("acc-sl-order")) {
        open_session();
        create_tables({"ac_st", "sl_ac", "sl_th", "so_th"});
        start_counters({});
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& so = ds->open("so_th");
        db::Transaction t(th.database());
        so.append({{"th_ocode", Value(kOrder)}, {"th_acode", Value(kCustomer)}, {"th_desc", Value("Kitchen refit")}});
        for (int i = 0; i < kTransactions; ++i) {
            const Decimal value = Decimal(pence_of(i)) / Decimal(100), tax = Decimal(tax_pence_of(i)) / Decimal(100);
            th.append({{TH::th_tcode, Value(text::pad_left(std::to_string(i + 1), 8))},
                       {TH::th_acode, Value(kCustomer)},
                       {TH::th_type, Value(Decimal(type_of(i)))},
                       {TH::th_hist, Value(hist_of(i))},
                       {TH::th_tdate, Value(Date::from_ymd(2024, 1, 1).add_days(i % 700))},
                       {TH::th_ocode, Value(on_order(i) ? kOrder : std::string())},
                       {TH::th_value, Value(value)},
                       {TH::th_tax, Value(tax)},
                       {TH::th_cvalue, Value(value)},
                       {TH::th_ctax, Value(tax)}});
        }
        t.commit();
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        p.db = plain;
        p.exec("CREATE INDEX IF NOT EXISTS plain_th ON sl_th(th_acode, th_hist, th_tdate)");
    }
    frame::Book book() { return ctx(); }
};

// Each round starts from an order that holds nothing, so the sums are written every time.
void ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    for (auto _ : state) {
        state.PauseTiming();
        b.p.exec("UPDATE so_th SET th_inv = 0, th_cinv = 0");
        state.ResumeTiming();
        db::Transaction t(b.ds->get("sl_th").database());
        if (!sales::update_sales_order(b.book(), kOrder, kCustomer)) state.SkipWithError("the order was not written");
        t.commit();
    }
    state.counters["transactions"] = kTransactions;
    bench::ours(state, "the order's totals",
                b.rows_of("SELECT th_inv, th_cinv FROM so_th WHERE _del = 0"));
}

void plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sqlite3_stmt* sum = b.p.prep(
        "SELECT COALESCE(SUM(th_value - th_tax), 0), COALESCE(SUM(th_cvalue - th_ctax), 0) FROM sl_th WHERE "
        "th_acode = ?1 AND th_hist IN ('C', 'H', 'W') AND _del = 0 AND th_ocode = ?2 AND th_type < 4");
    sqlite3_stmt* put = b.p.prep("UPDATE so_th SET th_inv = ?1, th_cinv = ?2 WHERE th_ocode = ?3 AND _del = 0");
    for (auto _ : state) {
        state.PauseTiming();
        b.p.exec("UPDATE so_th SET th_inv = 0, th_cinv = 0");
        state.ResumeTiming();
        b.p.exec("BEGIN IMMEDIATE");
        bench::PlainDb::text(sum, 1, kCustomer);
        bench::PlainDb::text(sum, 2, kOrder);
        sqlite3_step(sum);
        const int64_t inv = sqlite3_column_int64(sum, 0), cinv = sqlite3_column_int64(sum, 1);
        sqlite3_reset(sum);
        sqlite3_bind_int64(put, 1, inv);
        sqlite3_bind_int64(put, 2, cinv);
        bench::PlainDb::text(put, 3, kOrder);
        bench::PlainDb::step(put);
        b.p.exec("COMMIT");
    }
    sqlite3_finalize(sum);
    sqlite3_finalize(put);
    state.counters["transactions"] = kTransactions;
    bench::plain(state, "the order's totals", bench::rows_of(b.plain, "SELECT th_inv, th_cinv FROM so_th WHERE _del = 0"));
}

ACC_BENCHMARK(ours)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(plain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

ACC_BENCH_MAIN()
