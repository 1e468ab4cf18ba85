// The parts counter beside plain SQLite: build/bench/gw_bench.
// - The totals over a full sale (100 lines on 100 tax codes, with a whole-sale discount,
//   line and representative commission and early settlement) against plain SQLite summing
//   the same lines by tax code in one grouped query, the discount taken per code. Both
//   sides hand over the goods per code. Goal: within 1.5x and under 1 ms.
// - Accepting an account with 1,000 delivery addresses and 50 open workshop jobs (the
//   account, its addresses for the delivery list, the jobs counted and listed for the
//   picker), against plain SQLite reading the same rows. Goal: within 1.5x, under 20 ms.
// - Reopening a saved counter sale of 100 lines (50 of them stock lines with their cost
//   lines), against plain SQLite reading the same rows by key. Goal: within 1.5x, under 10 ms.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "counter/gw_proc.h"
#include "data/tables_sl.h"
#include "plain_sqlite.h"
#include "sales/sl_document.h"

namespace acc {
namespace {

constexpr int kLines = counter::sale_lines;

// Line n: tax code n - 1, quantity 1 + n % 3, price n + 0.33 (so each code's discount rounds).
Decimal price_of(int n) { return Decimal(n) + Decimal::parse("0.33"); }
int qty_of(int n) { return 1 + n % 3; }

counter::Sale full_sale() {
    counter::Sale s = counter::empty_sale();
    s.doc.disc_rate = Decimal(10);
    for (int n = 1; n <= kLines; ++n) {
        sales::DocLine& l = s.doc.line(n);
        l.qty = Decimal(qty_of(n));
        l.each = price_of(n);
        l.amount = counter::line_amount(l.qty, l.each, l.per);
        l.taxcode = std::to_string(n - 1);
        l.desc = "Part " + std::to_string(n);
        l.comm = Decimal(2);
        l.ctype = 2;
    }
    return s;
}

frame::TaxTables tables() {
    frame::TaxTables t;
    for (int code = 0; code < 100; ++code) t.app_tax_rate[static_cast<size_t>(code)].rate[0] = Decimal(code % 25);
    return t;
}

void BM_CounterTotals_Ours(benchmark::State& state) {
    counter::Sale s = full_sale();
    const frame::TaxTables t = tables();
    const counter::TotalsInput in{Decimal(5), Decimal(3), 2};
    for (auto _ : state) {
        counter::totals(t, true, s, in, 1);
        benchmark::DoNotOptimize(s.doc.value);
    }
    bench::Figures f;
    for (int code = 0; code < 100; ++code)
        f.row(code, (s.doc.tax_anal[static_cast<size_t>(code)].cgoods * Decimal(100)).to_int64());
    bench::ours(state, "goods per tax code", f);
}

void BM_CounterTotals_PlainGroupBy(benchmark::State& state) {
    sqlite3* db = bench::open_like_engine(":memory:");
    char* err = nullptr;
    sqlite3_exec(db, "CREATE TABLE lines(code INTEGER, cents INTEGER)", nullptr, nullptr, &err);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO lines VALUES(?, ?)", -1, &ins, nullptr);
    for (int n = 1; n <= kLines; ++n) {
        sqlite3_bind_int(ins, 1, n - 1);
        sqlite3_bind_int64(ins, 2, (counter::line_amount(Decimal(qty_of(n)), price_of(n), Decimal(1)) * Decimal(100)).to_int64());
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT code, sum(cents) - CAST(round(sum(cents) * 10 / 100.0) AS INTEGER) FROM lines GROUP BY code";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::pair<int, int64_t>> out;
    for (auto _ : state) {
        out.clear();
        while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1));
        sqlite3_reset(s);
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    bench::Figures f;
    for (const auto& [code, goods] : out) f.row(code, goods);
    bench::plain(state, "goods per tax code", f);
}

// ---- The books of the account and reopening benchmarks.

constexpr int kAddresses = 1000;
constexpr int kJobs = 50;
constexpr int kSaleLines = 100;
constexpr int kItems = 50;
const std::string kAcode = "       1";
const std::string kSale = "      77";

using bench::code8;

struct CounterBooks : bench::BenchCompany {
    CounterBooks() : BenchCompany(bench::per_process("acc-gw-bench")) {
        open_session();
        create_tables({"sl_ac", "sl_da", "gw_jh", "sl_th", "sl_td", "sl_tc", "sl_tx", "sc_st", "sc_sf", "ac_cd",
                       "em_ed", "ac_st"});
        start_counters({});
        db::Transaction t(ds->open("sl_ac").database());
        ds->get("sl_ac").append({{"ac_acode", Value(kAcode)}, {"ac_accno", Value("GARAGE")},
                                 {"ac_name", Value("Town Garage")}, {"ac_addr1", Value("1 High Street")},
                                 {"ac_pcode", Value("AB1 2CD")}, {"ac_status", Value(Decimal(1))},
                                 {"ac_curr", Value("GBP")}, {"ac_disc", Value("D2")}});
        db::Cursor& da = ds->open("sl_da");
        for (int n = 1; n <= kAddresses; ++n)
            da.append({{"da_acode", Value(kAcode)}, {"da_dcode", Value(code8(n))},
                       {"da_name", Value("Site " + std::to_string(100000 + n * 7919 % kAddresses))},
                       {"da_addr1", Value(std::to_string(n) + " Depot Road")}, {"da_pcode", Value("ZZ9 9ZZ")},
                       {"da_default", Value(n == 500 ? "Y" : "N")}});
        db::Cursor& jh = ds->open("gw_jh");
        for (int n = 1; n <= kJobs * 2; ++n)  // every other job already invoiced
            jh.append({{"jh_jcode", Value(code8(n))}, {"jh_acode", Value(kAcode)},
                       {"jh_bdate", Value(Date::from_ymd(2025, 1, 1).add_days(n))},
                       {"jh_status", Value(Decimal(n % 2 == 0 ? counter::job_invoiced : 2))}});
        ds->open("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")},
                                  {"cd_ncode1", Value("    4000")}, {"cd_rate1", Value(Decimal(1))}});
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& sf = ds->open("sc_sf");
        for (int i = 1; i <= kItems; ++i) {
            st.append({{"st_scode", Value(code8(i))}, {"st_qty_stk", Value(Decimal(100))}, {"st_control", Value("Y")},
                       {"st_uoi", Value(Decimal(1))}});
            sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value("PART" + std::to_string(i))}});
        }
        ds->open("sl_th").append({{"th_tcode", Value(kSale)}, {"th_acode", Value(kAcode)}, {"th_hist", Value("W")},
                                  {"th_type", Value(Decimal(1))}, {"th_source", Value(Decimal(2))},
                                  {"th_tdate", Value(Date::from_ymd(2025, 3, 10))}, {"th_curr", Value("GBP")},
                                  {"th_cvalue", Value(Decimal(1200))}, {"th_ctax", Value(Decimal(200))},
                                  {"th_value", Value(Decimal(1200))}, {"th_cost", Value(Decimal(200))}});
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tc = ds->open("sl_tc");
        for (int n = 1; n <= kSaleLines; ++n) {
            const bool stock = n % 2 == 1;
            td.append({{"td_tcode", Value(kSale)}, {"td_line", Value(code8(n).substr(5))}, {"td_qty", Value(Decimal(1))},
                       {"td_desc", Value("Line " + std::to_string(n))}, {"td_sanal", Value("GOODS")},
                       {"td_taxcode", Value(Decimal(1))}, {"td_ceach", Value(Decimal(10))},
                       {"td_cvalue", Value(Decimal(10))}, {"td_ident", Value(Decimal(stock ? n : 0))},
                       {"td_scode", Value(stock ? code8(n / 2 % kItems + 1) : std::string())}});
            if (stock)
                tc.append({{"tc_tcode", Value(kSale)}, {"tc_ident", Value(Decimal(n))}, {"tc_qty", Value(Decimal(1))},
                           {"tc_desc", Value("Cost " + std::to_string(n))}, {"tc_each", Value(Decimal(4))},
                           {"tc_value", Value(Decimal(4))}, {"tc_scode", Value(code8(n / 2 % kItems + 1))}});
        }
        ds->open("sl_tx").append({{"tx_tcode", Value(kSale)}, {"tx_taxcode", Value(" 1")},
                                  {"tx_goods", Value(Decimal(1000))}, {"tx_rate1", Value(Decimal(20))},
                                  {"tx_tax1", Value(Decimal(200))}, {"tx_ctax1", Value(Decimal(200))}});
        t.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_ac ON sl_ac(ac_accno);"
                     "CREATE INDEX IF NOT EXISTS plain_da ON sl_da(da_acode, da_name);"
                     "CREATE INDEX IF NOT EXISTS plain_jh ON gw_jh(jh_acode, jh_bdate);"
                     "CREATE INDEX IF NOT EXISTS plain_th ON sl_th(th_tcode);"
                     "CREATE INDEX IF NOT EXISTS plain_td ON sl_td(td_tcode, td_line);"
                     "CREATE INDEX IF NOT EXISTS plain_tc ON sl_tc(tc_tcode, tc_ident);"
                     "CREATE INDEX IF NOT EXISTS plain_tx ON sl_tx(tx_tcode, tx_taxcode);"
                     "CREATE INDEX IF NOT EXISTS plain_st ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_sf ON sc_sf(sf_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);",
                     nullptr, nullptr, nullptr);
    }
};

CounterBooks& counter_books() { return bench::books<CounterBooks>(); }

long rows_of(sqlite3_stmt* q) {
    long n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) ++n;
    sqlite3_reset(q);
    return n;
}

void BM_CounterAcceptAccount_Ours(benchmark::State& state) {
    CounterBooks& b = counter_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    counter::Sale sale = counter::empty_sale();
    size_t addresses = 0, listed = 0;
    int live = 0;
    for (auto _ : state) {
        const std::optional<counter::Account> a = counter::read_account(book, "GARAGE");
        if (!a) throw std::runtime_error("no account");
        sales::load_delivery_addresses(book, sale.doc, a->customer);
        live = counter::live_jobs(book, a->customer.acode);
        listed = counter::customer_jobs(book, a->customer.acode).size();  // the jobs picker's list
        addresses = sale.doc.del_addr.size();
    }
    bench::ours(state, "account accepted",
                bench::Figures{}
                    .add("addresses", static_cast<long long>(addresses))
                    .add("open jobs", live)
                    .add("jobs listed", static_cast<long long>(listed))
                    .add("chosen", sale.doc.del_selected));
}

// Plain SQLite: the account by its visible code, its delivery addresses in name order,
// its jobs not yet invoiced in booking order (counted and listed from one read).
void BM_CounterAcceptAccount_Plain(benchmark::State& state) {
    CounterBooks& b = counter_books();
    sqlite3_stmt* account = bench::prepare(b.plain, "SELECT * FROM sl_ac WHERE ac_accno = ?1 AND _del=0");
    sqlite3_stmt* addresses = bench::prepare(
        b.plain, "SELECT da_name, da_addr1, da_addr2, da_addr3, da_addr4, da_pcode, da_dcode, da_default FROM sl_da "
                 "WHERE da_acode = ?1 AND _del=0 ORDER BY da_name LIMIT 999");
    sqlite3_stmt* jobs = bench::prepare(b.plain,
                                        "SELECT jh_jcode, jh_bdate, jh_status FROM gw_jh WHERE jh_acode = ?1 AND _del=0 "
                                        "AND jh_status < ?2 ORDER BY jh_bdate");
    long found = 0, listed = 0;
    long long chosen = 1;
    std::vector<std::string> lines;
    for (auto _ : state) {
        sqlite3_bind_text(account, 1, "GARAGE  ", -1, SQLITE_STATIC);
        found = rows_of(account);
        lines.clear();
        lines.emplace_back("own");
        sqlite3_bind_text(addresses, 1, kAcode.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(addresses) == SQLITE_ROW) {
            lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(addresses, 0)));
            const unsigned char* d = sqlite3_column_text(addresses, 7);
            if (d && d[0] == 'Y') chosen = static_cast<long long>(lines.size());
        }
        sqlite3_reset(addresses);
        sqlite3_bind_text(jobs, 1, kAcode.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(jobs, 2, counter::job_invoiced);
        listed = rows_of(jobs);
    }
    for (sqlite3_stmt* q : {account, addresses, jobs}) sqlite3_finalize(q);
    if (found != 1) throw std::runtime_error("the plain side found no account");
    bench::plain(state, "account accepted",
                 bench::Figures{}
                     .add("addresses", static_cast<long long>(lines.size()))
                     .add("open jobs", listed)
                     .add("jobs listed", listed)
                     .add("chosen", chosen));
}

void BM_CounterReopenSale_Ours(benchmark::State& state) {
    CounterBooks& b = counter_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    const counter::CounterSettings set = counter::read_counter_settings(book);
    counter::Sale sale = counter::empty_sale();
    for (auto _ : state) {
        if (counter::find_opening(book, kSale) != counter::Opening::saved_sale) throw std::runtime_error("no sale");
        auto r = counter::load_sale(book, sale, set);
        if (!r.ok()) throw std::runtime_error("reopening failed: " + r.reason());
        benchmark::DoNotOptimize(sale.doc.cost);
    }
    bench::ours(state, "sale reopened",
                bench::Figures{}
                    .add("lines", static_cast<long long>(sale.doc.invoice_top))
                    .add("cost lines", static_cast<long long>(sale.doc.costs_top)));
}

// Plain SQLite: the header, its lines with each stock line's item and the analysis code,
// its tax rows and its cost lines with each item's code, every row read by key.
void BM_CounterReopenSale_Plain(benchmark::State& state) {
    CounterBooks& b = counter_books();
    sqlite3_stmt* header = bench::prepare(b.plain, "SELECT * FROM sl_th WHERE th_tcode = ?1 AND _del=0");
    sqlite3_stmt* lines = bench::prepare(b.plain, "SELECT * FROM sl_td WHERE td_tcode = ?1 AND _del=0 ORDER BY td_line");
    sqlite3_stmt* item = bench::prepare(b.plain, "SELECT st_qty_stk, st_qty_res, st_control, st_uoi, st_comm, st_ctype "
                                                 "FROM sc_st WHERE st_scode = ?1 AND _del=0");
    sqlite3_stmt* code = bench::prepare(b.plain, "SELECT cd_ncode1, cd_desc FROM ac_cd WHERE cd_type = 'S' AND cd_code = ?1 AND _del=0");
    sqlite3_stmt* taxes = bench::prepare(b.plain, "SELECT * FROM sl_tx WHERE tx_tcode = ?1 AND _del=0 ORDER BY tx_taxcode");
    sqlite3_stmt* costs = bench::prepare(b.plain, "SELECT * FROM sl_tc WHERE tc_tcode = ?1 AND _del=0 ORDER BY tc_ident");
    sqlite3_stmt* sku = bench::prepare(b.plain, "SELECT sf_sku FROM sc_sf WHERE sf_scode = ?1 AND _del=0");
    const auto column = [](sqlite3_stmt* q, const char* name) {
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            if (std::string(sqlite3_column_name(q, c)) == name) return c;
        throw std::runtime_error(std::string("no column ") + name);
    };
    const int td_scode = column(lines, "td_scode"), tc_scode = column(costs, "tc_scode");
    long line_rows = 0, cost_rows = 0;
    for (auto _ : state) {
        line_rows = cost_rows = 0;
        sqlite3_bind_text(header, 1, kSale.c_str(), -1, SQLITE_STATIC);
        if (rows_of(header) != 1) throw std::runtime_error("the plain side found no sale");
        sqlite3_bind_text(lines, 1, kSale.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            ++line_rows;
            const unsigned char* s = sqlite3_column_text(lines, td_scode);
            if (s && std::string(reinterpret_cast<const char*>(s)).find_first_not_of(' ') != std::string::npos) {
                sqlite3_bind_text(item, 1, reinterpret_cast<const char*>(s), -1, SQLITE_TRANSIENT);
                rows_of(item);
            }
            sqlite3_bind_text(code, 1, "GOODS   ", -1, SQLITE_STATIC);  // the reload's check of each line's code
            rows_of(code);
        }
        sqlite3_reset(lines);
        sqlite3_bind_text(taxes, 1, kSale.c_str(), -1, SQLITE_STATIC);
        rows_of(taxes);
        sqlite3_bind_text(costs, 1, kSale.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(costs) == SQLITE_ROW) {
            ++cost_rows;
            sqlite3_bind_text(sku, 1, reinterpret_cast<const char*>(sqlite3_column_text(costs, tc_scode)), -1,
                              SQLITE_TRANSIENT);
            rows_of(sku);
        }
        sqlite3_reset(costs);
    }
    for (sqlite3_stmt* q : {header, lines, item, code, taxes, costs, sku}) sqlite3_finalize(q);
    bench::plain(state, "sale reopened", bench::Figures{}.add("lines", line_rows).add("cost lines", cost_rows));
}

}  // namespace
}  // namespace acc

ACC_BENCHMARK(acc::BM_CounterTotals_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(acc::BM_CounterTotals_PlainGroupBy)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(acc::BM_CounterAcceptAccount_Ours)->Unit(benchmark::kMillisecond)->Iterations(300);
ACC_BENCHMARK(acc::BM_CounterAcceptAccount_Plain)->Unit(benchmark::kMillisecond)->Iterations(300);
ACC_BENCHMARK(acc::BM_CounterReopenSale_Ours)->Unit(benchmark::kMillisecond)->Iterations(1000);
ACC_BENCHMARK(acc::BM_CounterReopenSale_Plain)->Unit(benchmark::kMillisecond)->Iterations(1000);

ACC_BENCH_MAIN()
