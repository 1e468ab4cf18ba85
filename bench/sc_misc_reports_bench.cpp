// The small stock lists over a stock book of 10^4 items, 10^6 movements (5 % of them
// adjustments under twenty reasons, the rest receipts), 10^4 customers with ten special
// prices each and 200 discount codes whose cost methods run through all five, against
// plain SQLite reading the same data from tables of its own with the same indexes:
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
        p.open(dir + "/plain_stock.db");
        p.exec("CREATE TABLE item (scode TEXT PRIMARY KEY, sku TEXT, desc TEXT, retail INTEGER, cost INTEGER, "
               "qty INTEGER, totcst INTEGER, dcode TEXT);"
               "CREATE TABLE mo (scode TEXT, date INTEGER, type INTEGER, acode TEXT, qty INTEGER, cst INTEGER);"
               "CREATE INDEX mo_item ON mo(scode, date);"
               "CREATE INDEX mo_acode ON mo(acode, date);"
               "CREATE TABLE cust (acode TEXT, accno TEXT, name TEXT);"
               "CREATE INDEX cust_accno ON cust(accno);"
               "CREATE TABLE sp (acode TEXT, scode TEXT, type INTEGER, value INTEGER);"
               "CREATE INDEX sp_acode ON sp(acode, scode);"
               "CREATE TABLE dc (dcode TEXT PRIMARY KEY, mmeth INTEGER);"
               "CREATE TABLE reason (code TEXT PRIMARY KEY, desc TEXT);");
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        db::Cursor& sp = ds->open("sc_sp");
        db::Cursor& dc = ds->open("sc_dc");
        db::Cursor& ac = ds->open("sl_ac");
        sqlite3_stmt* item = p.prep("INSERT INTO item VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        sqlite3_stmt* move = p.prep("INSERT INTO mo VALUES (?1, ?2, ?3, ?4, 1, ?5)");
        sqlite3_stmt* cust = p.prep("INSERT INTO cust VALUES (?1, ?2, ?3)");
        sqlite3_stmt* price = p.prep("INSERT INTO sp VALUES (?1, ?2, ?3, ?4)");
        db::Transaction tx(sf.database());
        p.exec("BEGIN");
        for (int k = 1; k <= kReasons; ++k) {
            cd.append({{"cd_type", Value("K")}, {"cd_code", Value(reason_of(k))}, {"cd_desc", Value("Reason " + reason_of(k))}});
            p.exec(("INSERT INTO reason VALUES ('" + reason_of(k) + "', 'Reason " + reason_of(k) + "')").c_str());
        }
        for (int k = 1; k <= kCodes; ++k) {
            for (const char* type : {"S", "P"})
                dc.append({{"dc_type", Value(type)}, {"dc_dcode", Value(dcode_of(k))}, {"dc_desc", Value("Code")},
                           {"dc_mmeth", Value(Decimal(k % 6))}});
            p.exec(("INSERT INTO dc VALUES ('" + dcode_of(k) + "', " + std::to_string(k % 6) + ")").c_str());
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
                bench::PlainDb::text(move, 1, sc);
                sqlite3_bind_int(move, 2, date.serial());
                sqlite3_bind_int(move, 3, adjust ? 5 : 3);
                bench::PlainDb::text(move, 4, acode);
                sqlite3_bind_int(move, 5, cst);
                bench::PlainDb::step(move);
            }
            sf.append({{"sf_scode", Value(sc)}, {"sf_sku", Value(sku_of(i))}, {"sf_desc", Value("Part " + std::to_string(i))}});
            st.append({{"st_scode", Value(sc)}, {"st_retail", Value(Decimal(i % 20))}, {"st_cost", Value(Decimal(4))},
                       {"st_cstper", Value(Decimal(1))}, {"st_qty_stk", Value(Decimal(per_item))},
                       {"st_tot_cst", Value(Decimal(totcst))}, {"st_control", Value("Y")},
                       {"st_sdcode", Value(dcode)}, {"st_type", Value(Decimal(1))}});
            bench::PlainDb::text(item, 1, sc);
            bench::PlainDb::text(item, 2, sku_of(i));
            bench::PlainDb::text(item, 3, "Part " + std::to_string(i));
            sqlite3_bind_int(item, 4, i % 20);
            sqlite3_bind_int(item, 5, 4);
            sqlite3_bind_int(item, 6, per_item);
            sqlite3_bind_int(item, 7, totcst);
            bench::PlainDb::text(item, 8, dcode);
            bench::PlainDb::step(item);
        }
        for (int c = 1; c <= kCustomers; ++c) {
            const std::string acode = bench::code8(c);
            ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno_of(c))}, {"ac_name", Value("Customer")}});
            bench::PlainDb::text(cust, 1, acode);
            bench::PlainDb::text(cust, 2, accno_of(c));
            bench::PlainDb::text(cust, 3, "Customer");
            bench::PlainDb::step(cust);
            for (int k = 0; k < kPrices; ++k) {
                const int i = 1 + (c * 37 + k * 1009) % kItems;
                const int type = 1 + k % 3;
                sp.append({{"sp_acode", Value(acode)}, {"sp_scode", Value(bench::code8(i))},
                           {"sp_type", Value(Decimal(type))}, {"sp_value", Value(Decimal(k + 1))}});
                bench::PlainDb::text(price, 1, acode);
                bench::PlainDb::text(price, 2, bench::code8(i));
                sqlite3_bind_int(price, 3, type);
                sqlite3_bind_int(price, 4, k + 1);
                bench::PlainDb::step(price);
            }
        }
        p.exec("COMMIT");
        tx.commit();
        for (sqlite3_stmt* s : {item, move, cust, price}) sqlite3_finalize(s);
        ds.reset();
        ds = std::make_unique<db::DataSession>(app->environment());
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
// stock engine finds it for one unit.
const char* kPriceJoin =
    "SELECT c.accno, i.sku, i.retail, sp.value, sp.type, "
    "CASE IFNULL(dc.mmeth, 4) "
    " WHEN 1 THEN (SELECT cst FROM mo WHERE mo.scode = sp.scode ORDER BY date LIMIT 1) "
    " WHEN 2 THEN (SELECT cst FROM mo WHERE mo.scode = sp.scode ORDER BY date DESC LIMIT 1) "
    " WHEN 3 THEN i.totcst * 1.0 / i.qty "
    " WHEN 5 THEN (SELECT cst FROM mo WHERE mo.scode = sp.scode AND qty > 0 AND cst <> 0 ORDER BY date DESC LIMIT 1) "
    " ELSE i.cost END "
    "FROM cust c JOIN sp ON sp.acode = c.acode JOIN item i ON i.scode = sp.scode LEFT JOIN dc ON dc.dcode = i.dcode "
    "ORDER BY c.accno, sp.scode";

std::string kind_of(int type) { return r::special_price_kind(type); }

bench::Figures plain_prices(sqlite3_stmt* q) {
    bench::Figures f;
    while (sqlite3_step(q) == SQLITE_ROW) {
        const auto t = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, c))); };
        const Decimal cost = Decimal::parse(std::to_string(sqlite3_column_double(q, 5)));
        f.row(t(0), t(1), cost.round(2).to_string(2), Decimal(sqlite3_column_int(q, 2)).to_string(2),
              Decimal(sqlite3_column_int(q, 3)).to_string(2), kind_of(sqlite3_column_int(q, 4)));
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
    sqlite3_stmt* reasons = b.p.prep("SELECT code, desc FROM reason ORDER BY code");
    sqlite3_stmt* q = b.p.prep(
        "SELECT m.date, IFNULL(i.sku, ''), m.qty FROM mo m LEFT JOIN item i ON i.scode = m.scode "
        "WHERE m.acode = ?1 AND m.date BETWEEN ?2 AND ?3 AND m.type IN (5, 6) ORDER BY m.date, m.rowid");
    sqlite3_bind_int(q, 2, kMonthFrom.serial());
    sqlite3_bind_int(q, 3, kMonthTo.serial());
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        int rows = 0;
        while (rows < kScreen && sqlite3_step(reasons) == SQLITE_ROW) {
            const std::string desc = reinterpret_cast<const char*>(sqlite3_column_text(reasons, 1));
            bench::PlainDb::text(q, 1, reinterpret_cast<const char*>(sqlite3_column_text(reasons, 0)));
            while (rows < kScreen && sqlite3_step(q) == SQLITE_ROW) {
                ++rows;
                f.row(desc, std::to_string(sqlite3_column_int(q, 0)),
                      std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))),
                      Decimal(sqlite3_column_int(q, 2)).to_string(2));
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
