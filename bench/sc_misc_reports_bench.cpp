// The small stock lists over a stock book of 10^4 items, 10^6 movements (5 % of them
// adjustments under twenty reasons, the rest receipts), 10^4 customers with ten special
// prices each and 200 discount codes whose cost methods run through all five, against
// plain SQLite reading the same stored records from its own copy of the engine's tables
// (the engine's columns and encodings) through indexes of its own over the columns it reads:
//
// - SpecialFirstScreen: the special prices list up to its first screen of 54 rows, each
//   item costed by its sales discount code's method, against one ordered join LIMIT 54
//   working out the same unit costs. Goals: within 1.5x and under 50 ms.
// - AdjustFirstScreen: the adjustments analysis of one month up to its first screen,
//   against the ordered join of the first reasons' movements. Goals: within 1.5x and
//   under 50 ms.
// - SpecialEvery: the special prices of every customer streamed, against the plain
//   ordered join of the same rows with the same unit costs. Goal: within 1.5x;
//   peak_anon_added_MiB, the resident memory the run added, stays flat from 10^5 to
//   10^6 movements (run with ACC_BENCH_MOVES=100000 to compare).
//
// Each pair's rows and figures are checked equal before the ratio.
//
//   build/bench/sc_misc_reports_bench         (ACC_BENCH_ITEMS, ACC_BENCH_MOVES: a small run)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "stock/reports/sc_misc_reports.h"

namespace {

using namespace acc;
namespace r = stock::reports;

const int kItems = bench::size_asked("ACC_BENCH_ITEMS", 10'000);
const int kMoves = bench::size_asked("ACC_BENCH_MOVES", 1'000'000);
const int kCustomers = kItems;
constexpr int kPrices = 10;   // special prices a customer
constexpr int kReasons = 20;
constexpr int kCodes = 100;   // of each type
constexpr int kScreen = 54;

std::string sku_of(int i) {
    char c[24];
    std::snprintf(c, sizeof c, "ITEM%06d", i);
    return c;
}
std::string accno_of(int i) {
    char c[24];
    std::snprintf(c, sizeof c, "C%06d", i);
    return c;
}
std::string reason_of(int k) {
    char c[16];
    std::snprintf(c, sizeof c, "R%02d", k);
    return c;
}
std::string dcode_of(int k) {
    char c[16];
    std::snprintf(c, sizeof c, "D%03d", k);
    return c;
}
Date date_of(int m) { return Date::from_ymd(2020, 1, 1).add_days(m % 1800); }
const Date kMonthFrom = Date::from_ymd(2022, 3, 1), kMonthTo = Date::from_ymd(2022, 3, 31);

double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

struct Book : bench::BenchCompany {
    bench::PlainDb p;
    Book() : BenchCompany(bench::per_process("acc-sc-misc-bench")) {
        company.app_year = "2025";
        company.app_sc_get_cost_method = 4;
        open_session();
        create_tables({"ac_st", "ac_cd", "sc_sf", "sc_st", "sc_mo", "sc_mc", "sc_sp", "sc_dc", "sl_ac"});
        start_counters({});
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        db::Cursor& sp = ds->open("sc_sp");
        db::Cursor& dc = ds->open("sc_dc");
        db::Cursor& ac = ds->open("sl_ac");
        db::Transaction tx(sf.database());
        for (int k = 1; k <= kReasons; ++k) {
            cd.append({{"cd_type", Value("K")}, {"cd_code", Value(reason_of(k))}, {"cd_desc", Value("Reason " + reason_of(k))}});
        }
        for (int k = 1; k <= kCodes; ++k) {
            for (const char* type : {"S", "P"})
                dc.append({{"dc_type", Value(type)}, {"dc_dcode", Value(dcode_of(k))}, {"dc_desc", Value("Code")},
                           {"dc_mmeth", Value(Decimal(k % 6))}});
        }
        const int per_item = std::max(1, kMoves / kItems);
        for (int i = 1; i <= kItems; ++i) {
            const std::string sc = bench::code8(i);
            const std::string dcode = i % 7 == 0 ? std::string("NONE") : dcode_of(1 + i % kCodes);
            int totcst = 0;
            for (int m = 0; m < per_item; ++m) {
                // One adjustment in twenty, under the reasons in turn; the rest receipts.
                const bool adjust = m % 20 == 0;
                const std::string acode = adjust ? reason_of(1 + (i + m / 20) % kReasons) : bench::code8(1);
                const int cst = 1 + (i + m) % 3;
                totcst += cst;
                const Date date = date_of(i + m);
                mo.append({{"mo_mref", Value(bench::code8(i * per_item + m))}, {"mo_scode", Value(sc)},
                           {"mo_date", Value(date)}, {"mo_type", Value(Decimal(adjust ? 5 : 3))},
                           {"mo_acode", Value(acode)}, {"mo_qty", Value(Decimal(1))}, {"mo_cstprc", Value(Decimal(cst))},
                           {"mo_cstper", Value(Decimal(1))}, {"mo_qtyfifo", Value(Decimal(1))},
                           {"mo_qtylifo", Value(Decimal(1))}});
            }
            sf.append({{"sf_scode", Value(sc)}, {"sf_sku", Value(sku_of(i))}, {"sf_desc", Value("Part " + std::to_string(i))}});
            st.append({{"st_scode", Value(sc)}, {"st_retail", Value(Decimal(i % 20))}, {"st_cost", Value(Decimal(4))},
                       {"st_cstper", Value(Decimal(1))}, {"st_qty_stk", Value(Decimal(per_item))},
                       {"st_tot_cst", Value(Decimal(totcst))}, {"st_control", Value("Y")},
                       {"st_sdcode", Value(dcode)}, {"st_type", Value(Decimal(1))}});
        }
        for (int c = 1; c <= kCustomers; ++c) {
            const std::string acode = bench::code8(c);
            ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno_of(c))}, {"ac_name", Value("Customer")}});
            for (int k = 0; k < kPrices; ++k) {
                const int i = 1 + (c * 37 + k * 1009) % kItems;
                const int type = 1 + k % 3;
                sp.append({{"sp_acode", Value(acode)}, {"sp_scode", Value(bench::code8(i))},
                           {"sp_type", Value(Decimal(type))}, {"sp_value", Value(Decimal(k + 1))}});
            }
        }
        tx.commit();
        ds.reset();
        ds = std::make_unique<db::DataSession>(app->environment());
        make_plain();
    }

    // The plain side's copies of the same records, and its indexes over the columns its
    // queries look up and order by (the orders ours reads them in).
    void make_plain() {
        p.open(dir + "/plain_stock.db");
        bench::copy_engine_tables(p.db, dir + "/" + db::database_file_name,
                                  {{"ac_cd", "ac_cd"}, {"sc_sf", "sc_sf"}, {"sc_st", "sc_st"}, {"sc_mo", "sc_mo"},
                                   {"sc_sp", "sc_sp"}, {"sc_dc", "sc_dc"}, {"sl_ac", "sl_ac"}});
        p.exec("CREATE UNIQUE INDEX sf_scode ON sc_sf(sf_scode);"
               "CREATE UNIQUE INDEX st_scode ON sc_st(st_scode);"
               // The unit costs read from the index alone; ties of a date in record order.
               "CREATE INDEX mo_item ON sc_mo(mo_scode, mo_date, _del, mo_qty, mo_cstprc);"
               "CREATE INDEX mo_acode ON sc_mo(mo_acode, mo_date);"
               "CREATE INDEX ac_accno ON sl_ac(ac_accno);"
               "CREATE INDEX sp_acode ON sc_sp(sp_acode, sp_scode);"
               "CREATE INDEX dc_code ON sc_dc(dc_type, dc_dcode);"
               "CREATE INDEX cd_code ON ac_cd(cd_type, cd_code);");
        // No ANALYZE: with its statistics SQLite filters the item tables' lookups through
        // Bloom filters built over both tables at every run, a first screen's cost many times over.
    }
    ~Book() { sqlite3_close(p.db); }
};

Book& book() { return bench::books<Book>(); }

// ---- Special prices.

struct PriceSink : r::SpecialPriceSink {
    explicit PriceSink(int limit) : limit(limit) {}
    int limit;  // rows wanted; 0: all
    int rows = 0;
    bench::Figures f;
    std::string accno;
    double peak_anon = 0;
    void customer(const r::SpecialPriceCustomer& c) override { accno = text::trim(c.accno); }
    void prices(std::span<const r::SpecialPriceRow> page) override {
        for (const r::SpecialPriceRow& p : page) {
            if (limit && rows >= limit) return;
            ++rows;
            f.row(accno, text::trim(p.sku), p.cost.to_string(2), p.retail.to_string(2), p.value.to_string(2), p.kind);
            if (rows % 10000 == 0) peak_anon = std::max(peak_anon, status_mib("RssAnon:"));
        }
    }
    bool more() const override { return !limit || rows < limit; }
};

// The unit cost by the item's sales discount code's method, else the list cost, as the
// stock engine finds it for one unit. Amounts as stored: unit costs of movements in
// ten-thousandths, the item's costs and quantities in hundredths; the discount code held
// without its trailing blanks, padded to the width of the key it is looked up in.
const char* kPriceJoin =
    "SELECT c.ac_accno, f.sf_sku, t.st_retail, sp.sp_value, sp.sp_type, "
    "CASE IFNULL(dc.dc_mmeth, 4) "
    " WHEN 1 THEN (SELECT mo_cstprc FROM sc_mo WHERE mo_scode = sp.sp_scode AND _del = 0 ORDER BY mo_date, rowid LIMIT 1)"
    " / 10000.0"
    " WHEN 2 THEN (SELECT mo_cstprc FROM sc_mo WHERE mo_scode = sp.sp_scode AND _del = 0"
    " ORDER BY mo_date DESC, rowid DESC LIMIT 1)"
    " / 10000.0"
    " WHEN 3 THEN t.st_tot_cst * 1.0 / t.st_qty_stk "
    " WHEN 5 THEN (SELECT mo_cstprc FROM sc_mo WHERE mo_scode = sp.sp_scode AND _del = 0 AND mo_qty > 0"
    " AND mo_cstprc <> 0 ORDER BY mo_date DESC, rowid DESC LIMIT 1) / 10000.0"
    " ELSE t.st_cost / 100.0 END "
    "FROM sl_ac c JOIN sc_sp sp ON sp.sp_acode = c.ac_acode AND sp._del = 0 "
    "JOIN sc_sf f ON f.sf_scode = sp.sp_scode AND f._del = 0 JOIN sc_st t ON t.st_scode = sp.sp_scode AND t._del = 0 "
    "LEFT JOIN sc_dc dc ON dc.dc_type = 'S' AND dc.dc_dcode = printf('%-8s', t.st_sdcode) AND dc._del = 0 "
    "WHERE c._del = 0 ORDER BY c.ac_accno, sp.sp_scode";

using bench::column_text;
using bench::stored_number;

std::string kind_of(int type) { return r::special_price_kind(type); }

bench::Figures plain_prices(sqlite3_stmt* q) {
    bench::Figures f;
    while (sqlite3_step(q) == SQLITE_ROW) {
        const Decimal cost = Decimal::parse(std::to_string(sqlite3_column_double(q, 5)));
        f.row(text::trim(column_text(q, 0)), text::trim(column_text(q, 1)), cost.round(2).to_string(2),
              stored_number(q, 2, 2).to_string(2), stored_number(q, 3, 4).to_string(2), kind_of(sqlite3_column_int(q, 4)));
    }
    sqlite3_reset(q);
    return f;
}

void BM_SpecialFirstScreen_Ours(benchmark::State& state) {
    Book& b = book();
    bench::Figures last;
    for (auto _ : state) {
        PriceSink sink(kScreen);
        r::special_prices(b.ctx(), sink, kScreen);
        last = sink.f;
    }
    bench::ours(state, "the special prices' first screen", last);
}

void BM_SpecialFirstScreen_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* q = b.p.prep((std::string(kPriceJoin) + " LIMIT " + std::to_string(kScreen)).c_str());
    bench::Figures last;
    for (auto _ : state) last = plain_prices(q);
    sqlite3_finalize(q);
    bench::plain(state, "the special prices' first screen", last);
}

void BM_SpecialEvery_Ours(benchmark::State& state) {
    Book& b = book();
    bench::Figures last;
    double added = 0;
    for (auto _ : state) {
        const double before = status_mib("RssAnon:");
        PriceSink sink(0);
        r::special_prices(b.ctx(), sink);
        added = std::max(added, sink.peak_anon - before);
        last = sink.f;
    }
    state.counters["movements"] = kMoves;
    state.counters["peak_anon_added_MiB"] = added;
    bench::ours(state, "every customer's special prices", last);
}

void BM_SpecialEvery_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* q = b.p.prep(kPriceJoin);
    bench::Figures last;
    for (auto _ : state) last = plain_prices(q);
    sqlite3_finalize(q);
    bench::plain(state, "every customer's special prices", last);
}

// ---- Adjustments of one month.

struct AdjustSink : r::AdjustmentSink {
    int rows = 0;
    bench::Figures f;
    std::string desc;
    void reason(const frame::CodeRow& c) override { desc = c.desc; }
    void movements(std::span<const stock::ReportAdjustment> page) override {
        for (const stock::ReportAdjustment& a : page) {
            if (rows >= kScreen) return;
            ++rows;
            f.row(desc, std::to_string(a.date.serial()), text::trim(a.sku), a.qty.to_string(2));
        }
    }
    bool more() const override { return rows < kScreen; }
};

void BM_AdjustFirstScreen_Ours(benchmark::State& state) {
    Book& b = book();
    bench::Figures last;
    for (auto _ : state) {
        AdjustSink sink;
        r::adjustments_analysis(b.ctx(), "", kMonthFrom, kMonthTo, sink, kScreen);
        last = sink.f;
    }
    bench::ours(state, "the adjustments' first screen", last);
}

void BM_AdjustFirstScreen_Plain(benchmark::State& state) {
    Book& b = book();
    // Reason by reason in code order, each one's movements of the month in date order.
    sqlite3_stmt* reasons =
        b.p.prep("SELECT cd_code, cd_desc FROM ac_cd WHERE cd_type = 'K' AND _del = 0 ORDER BY cd_code");
    sqlite3_stmt* q = b.p.prep(
        "SELECT m.mo_date, IFNULL(f.sf_sku, ''), m.mo_qty FROM sc_mo m "
        "LEFT JOIN sc_sf f ON f.sf_scode = m.mo_scode AND f._del = 0 "
        "WHERE m.mo_acode = ?1 AND m.mo_date BETWEEN ?2 AND ?3 AND m.mo_type IN (5, 6) AND m._del = 0 "
        "ORDER BY m.mo_date, m.rowid");
    sqlite3_bind_int(q, 2, bench::stored_date(kMonthFrom));
    sqlite3_bind_int(q, 3, bench::stored_date(kMonthTo));
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        int rows = 0;
        while (rows < kScreen && sqlite3_step(reasons) == SQLITE_ROW) {
            const std::string desc = column_text(reasons, 1);
            bench::PlainDb::text(q, 1, column_text(reasons, 0));
            while (rows < kScreen && sqlite3_step(q) == SQLITE_ROW) {
                ++rows;
                f.row(desc, std::to_string(bench::date_stored(sqlite3_column_int(q, 0)).serial()),
                      text::trim(column_text(q, 1)), stored_number(q, 2, 2).to_string(2));
            }
            sqlite3_reset(q);
        }
        sqlite3_reset(reasons);
        last = f;
    }
    sqlite3_finalize(q);
    sqlite3_finalize(reasons);
    bench::plain(state, "the adjustments' first screen", last);
}

}  // namespace

ACC_BENCHMARK(BM_SpecialFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SpecialFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AdjustFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AdjustFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SpecialEvery_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_SpecialEvery_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

ACC_BENCH_MAIN()
