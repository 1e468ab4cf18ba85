// The stock reports over a stock book of 10^4 items with three bins each, 10^6 movements
// spread over them, a quote, a reservation and a supplier part each, against plain
// SQLite reading the same stored records from its own copy of the engine's tables (the
// engine's columns and encodings) through indexes of its own over the columns it reads:
//
// - GeneralFirstScreen: the general stock report with ten columns and three criteria
//   (part of the description "1", a retail price of at least 5, live items) up to its
//   first screen of 54 lines, against one ordered SELECT ... LIMIT 54 of the same rows,
//   each side making the ten column texts the report shows. An item in range without a
//   data record is a line of its own whatever the criteria (the book has one in every
//   100 items): each side finds whether every code record in range has one. Goals:
//   within 1.5x and under 50 ms.
// - FullReport: the report with the item block's figures and the lists of every item
//   (movements newest first, quotes, reservations, suppliers), against the plain ordered
//   SELECTs of the same rows item by item (the movements with the columns their list
//   shows, the cost each worked out on both sides). Goal: within 1.5x; peak_anon_added_MiB, the
//   resident memory the run added, stays flat from 10^5 to 10^6 movements (run with
//   ACC_BENCH_MOVES=100000 to compare).
// - TakeSheets: the stock take sheets of every item, against one sorted query over the
//   bins. Goal: within 1.5x.
//
// - SalesAnalysisFirstScreen / MovementAnalysisFirstScreen: the sales analysis (cost and
//   profit columns, items with sales) and the movement analysis of one month up to their
//   first screen, on a book of receipts, sales, returns and adjustments over three years,
//   against one grouped, ordered SELECT ... LIMIT 54 each. Goals: within 1.5x and under 50 ms.
//
// - ValuationFirstScreen: the stock valuation a year before the book's end (FIFO, worked
//   out from each item's movements) up to its first screen, against the plain ordered
//   SELECTs of the same items and movements computing the same values. Goals: within
//   1.5x and under 50 ms.
// - PriceListFirstScreen: the price list at band D2 up to its first screen, against one
//   ordered SELECT ... LIMIT 54 of the same prices. Goals: within 1.5x and under 50 ms.
// - ValuationWhole: every item valued by FIFO at the end of the book, streamed, against
//   one plain ordered scan of the movements computing the same values. Goal: within 1.5x;
//   peak_anon_added_MiB flat from 10^5 to 10^6 movements.
//
// Each pair's rows and figures are checked equal before the ratio.
//
//   build/bench/sc_reports_bench                  (ACC_BENCH_ITEMS, ACC_BENCH_MOVES: a small run)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_stock_analysis.h"
#include "stock/reports/sc_price_list.h"
#include "stock/reports/sc_valuation.h"
#include "stock/reports/sc_stock_take.h"

namespace {

using namespace acc;
namespace r = stock::reports;

const int kItems = bench::size_asked("ACC_BENCH_ITEMS", 10'000);
const int kMoves = bench::size_asked("ACC_BENCH_MOVES", 1'000'000);
constexpr int kScreen = 54;  // detail lines of a first page (58 less the heading)

std::string code8(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}
std::string sku_of(int i) {
    char c[24];
    std::snprintf(c, sizeof c, "ITEM%06d", i);
    return c;
}
std::string desc_of(int i) { return "Part number " + std::to_string(i % 977); }
std::string bin_of(int i, int n) {
    char c[16];
    std::snprintf(c, sizeof c, "%c%03d", 'A' + n, (i * 7 + n * 13) % 500);
    return c;
}
int retail_of(int i) { return i % 20; }
// Some items have a band 2 price of their own, some a discount code: a trade rate, a rate
// with a quantity break below one unit, or a code without a record.
bool price2_of(int i) { return i % 5 == 0; }
std::string sdcode_of(int i) { return i % 13 == 0 ? "NONE" : i % 11 == 0 ? "BREAK" : i % 7 == 0 ? "TRADE" : ""; }
// Every so many items, one more code record without a data record follows the item's.
constexpr int kMissingEvery = 100;
// Every so many items, its quote is cancelled, or its reservation has lapsed.
constexpr int kCancelledEvery = 10, kLapsedEvery = 7;
std::string missing_sku_of(int i) { return sku_of(i) + "M"; }
Date date_of(int m) { return Date::from_ymd(2020, 1, 1).add_days(m % 1800); }

double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

using bench::column_text;
using bench::stored_date;
// An amount in hundredths, as the stock record's and movements' quantities and money hold it.
Decimal stored_number(sqlite3_stmt* q, int c) { return bench::stored_number(q, c, 2); }
long long int_of(sqlite3_stmt* q, int c) { return static_cast<long long>(sqlite3_column_int64(q, c)); }

// The plain connection `p` on a copy of the stock tables of the engine's data file in
// `dir`, with its indexes over the columns its queries look up and order by (the orders
// ours reads them in) and `more` of them.
void open_plain_copy(bench::PlainDb& p, const std::string& dir, const std::string& more) {
    p.open(dir + "/plain_stock.db");
    bench::copy_engine_tables(p.db, dir + "/" + db::database_file_name,
                              {{"sc_sf", "sc_sf"}, {"sc_st", "sc_st"}, {"sc_mo", "sc_mo"}, {"sc_rq", "sc_rq"},
                               {"sc_mc", "sc_mc"}});
    p.exec(("CREATE INDEX sf_sku ON sc_sf(sf_sku);"
            "CREATE UNIQUE INDEX st_scode ON sc_st(st_scode);"
            "CREATE INDEX mo_item ON sc_mo(mo_scode, mo_date);"
            // The lists' and analyses' columns read from the index alone.
            "CREATE INDEX mo_cover ON sc_mo(mo_scode, mo_date, _del, mo_type, mo_qty, mo_price, mo_per, mo_cost);"
            // The item block's movement list read from the index alone.
            "CREATE INDEX mo_list ON sc_mo(mo_scode, mo_date, _del, mo_type, mo_qty, mo_acode, mo_name, mo_price, "
            "mo_per, mo_cstprc, mo_cstper);" +
            more)
               .c_str());
}

// The items of the plain side: each code's stock record beside it.
#define PLAIN_ITEMS "sc_sf f JOIN sc_st t ON t.st_scode = f.sf_scode AND t._del = 0"

struct Book : bench::BenchCompany {
    bench::PlainDb p;
    Book() : BenchCompany(bench::per_process("acc-sc-reports-bench")) {
        company.app_year = "2025";
        company.app_sc_get_cost_method = 1;
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_to", "sl_ac", "pl_ac",
                              "po_th", "po_td", "ac_cd", "sc_dc"})
            db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        db::Cursor& rq = ds->open("sc_rq");
        db::Cursor& mc = ds->open("sc_mc");
        ds->open("pl_ac").append({{"ac_acode", Value(code8(1))}, {"ac_accno", Value("SUPP")}, {"ac_name", Value("Supplier")}});
        db::Cursor& dc = ds->open("sc_dc");
        dc.append({{"dc_type", Value("S")}, {"dc_dcode", Value("TRADE")}, {"dc_rate2", Value(Decimal::parse("12.5"))}});
        dc.append({{"dc_type", Value("S")}, {"dc_dcode", Value("BREAK")}, {"dc_rate2", Value(Decimal(10))},
                   {"dc_rateqb", Value("NY")}, {"dc_qtyb1", Value(Decimal::parse("0.5"))}, {"dc_qrte1", Value(Decimal(5))}});
        db::Transaction tx(sf.database());
        const int per_item = std::max(1, kMoves / kItems);
        for (int i = 1; i <= kItems; ++i) {
            const std::string sc = code8(i);
            sf.append({{"sf_scode", Value(sc)}, {"sf_sku", Value(sku_of(i))}, {"sf_desc", Value(desc_of(i))}});
            st.append({{"st_scode", Value(sc)}, {"st_bin1", Value(bin_of(i, 0))}, {"st_bin2", Value(bin_of(i, 1))},
                       {"st_bin3", Value(bin_of(i, 2))}, {"st_retail", Value(Decimal(retail_of(i)))},
                       {"st_retper", Value(Decimal(1))}, {"st_qty_stk", Value(Decimal(per_item))},
                       {"st_tot_cst", Value(Decimal(per_item * 2))}, {"st_control", Value("Y")}, {"st_type", Value(Decimal(1))},
                       {"st_sdcode", Value(sdcode_of(i))},
                       {"st_price2", Value(price2_of(i) ? Decimal::from_scaled(retail_of(i) * 85 + 3, 2) : Decimal(0))}});
            for (int m = 0; m < per_item; ++m) {
                const Date date = date_of(i + m);
                mo.append({{"mo_mref", Value(code8(i * per_item + m))}, {"mo_scode", Value(sc)}, {"mo_date", Value(date)},
                           {"mo_type", Value(Decimal(5))}, {"mo_qty", Value(Decimal(1))},
                           {"mo_cstprc", Value(Decimal(2))}, {"mo_cstper", Value(Decimal(1))},
                           {"mo_qtyfifo", Value(Decimal(1))}, {"mo_qtylifo", Value(Decimal(1))}});
            }
            for (int type = 1; type <= 2; ++type) {
                const Date made = date_of(i + type);
                std::vector<db::Assignment> q = {{"rq_type", Value(Decimal(type))}, {"rq_scode", Value(sc)}, {"rq_ref", Value("Ref")},
                                     {"rq_rdate", Value(made)}, {"rq_rtime", Value("09:00")},
                                     {"rq_price", Value(Decimal(3))}, {"rq_qty_res", Value(Decimal(1))}};
                // Some quotes cancelled, some reservations held only until long ago: neither is listed.
                if (type == 1 && i % kCancelledEvery == 0) q.push_back({"rq_cwho", Value("BENCH")});
                if (type == 2 && i % kLapsedEvery == 0) q.push_back({"rq_udate", Value(Date::from_ymd(2001, 1, 1))});
                rq.append(q);
            }
            mc.append({{"mc_scode", Value(sc)}, {"mc_acode", Value(code8(1))}, {"mc_mcode", Value("P" + sku_of(i))},
                       {"mc_lcost", Value(Decimal(2))}, {"mc_costper", Value(Decimal(1))}});
            if (i % kMissingEvery == 0)
                sf.append({{"sf_scode", Value(code8(kItems + i / kMissingEvery))}, {"sf_sku", Value(missing_sku_of(i))},
                           {"sf_desc", Value(desc_of(i))}});
        }
        tx.commit();
        ds.reset();
        ds = std::make_unique<db::DataSession>(app->environment());
        open_plain_copy(p, dir,
                        "CREATE INDEX rq_item ON sc_rq(rq_scode, rq_rdate, rq_rtime);"
                        "CREATE INDEX mc_item ON sc_mc(mc_scode, mc_acode, mc_mcode);"
                        "CREATE INDEX dc_code ON sc_dc(dc_type, dc_dcode);");
        // The customers and suppliers the lists name, by internal code (the copy holds their tables).
        p.exec("CREATE INDEX sl_code ON sl_ac(ac_acode); CREATE INDEX pl_code ON pl_ac(ac_acode);");
    }
    ~Book() { sqlite3_close(p.db); }
};

Book& book() { return bench::books<Book>(); }

// ---- The general stock report's first screen.

// Ten columns: code, description, bins, type, quantity, retail, retail each, cost, average cost, retail value.
const int kColumns[] = {1, 2, 7, 12, 23, 24, 26, 44, 33, 54};

// The report as its window asks for it: the criteria and the columns its lines show.
r::GeneralAsk first_screen_ask() {
    r::GeneralAsk a;
    a.filter = {{2, Value("1")}, {10, Value(Decimal(5))}, {24, Value("N")}};
    a.columns.assign(std::begin(kColumns), std::end(kColumns));
    a.page_lines = kScreen;
    return a;
}

// Each side's lines are the ten column texts as the report shows them.
struct ScreenSink : r::GeneralSink {
    bench::Figures f;
    int lines = 0;
    std::vector<std::string> row;
    bool keep_going(int64_t, int64_t) override { return lines < kScreen; }
    void item(const r::KeptItem& d, const r::SalesFigures& s) override {
        row.clear();
        for (int c : kColumns) row.push_back(r::column_value(c, d.item, s).to_display());
        f.row_of(row);
        ++lines;
    }
    // The line of an item without a data record.
    void missing(const stock::ReportItem& it) override {
        f.row("missing", text::trim(it.sku));
        ++lines;
    }
};

void BM_GeneralFirstScreen_Ours(benchmark::State& state) {
    Book& b = book();
    bench::Figures last;
    for (auto _ : state) {
        ScreenSink sink;
        r::general_stock(b.ctx(), first_screen_ask(), sink);
        last = sink.f;
    }
    bench::ours(state, "the first screen", last);
}

void BM_GeneralFirstScreen_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* q = b.p.prep(
        "SELECT f.sf_sku, f.sf_desc, t.st_bin1, t.st_bin2, t.st_bin3, t.st_type, t.st_qty_stk, t.st_retail, "
        "t.st_retper, t.st_tot_cst, t.st_cstper, t.st_scode IS NULL "
        "FROM sc_sf f LEFT JOIN sc_st t ON t.st_scode = f.sf_scode AND t._del = 0 "
        "WHERE f._del = 0 AND f.sf_status <> 'S' AND (t.st_scode IS NULL OR (instr(f.sf_desc, '1') > 0 "
        "AND t.st_retail >= 500 AND f.sf_status <> 'A')) ORDER BY f.sf_sku LIMIT 54");
    // A text as the report shows it in quotes; a quotient of nothing is nothing.
    const auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    const auto divided = [](const Decimal& a, const Decimal& by) { return by.is_zero() ? Decimal(0) : a / by; };
    bench::Figures last;
    std::vector<std::string> row;
    for (auto _ : state) {
        bench::Figures f;
        while (sqlite3_step(q) == SQLITE_ROW) {
            const auto t = [&](int c) { return column_text(q, c); };
            if (sqlite3_column_int(q, 11)) {
                f.row("missing", text::trim(t(0)));
                continue;
            }
            const Decimal qty = stored_number(q, 6), retail = stored_number(q, 7), retper = stored_number(q, 8),
                          cost = stored_number(q, 9), cstper = stored_number(q, 10);
            row.clear();
            row.push_back(quoted(t(0)));
            row.push_back(quoted(t(1)));
            // The bins at their width of 10, as the record holds them.
            const auto bin = [&](int c) { return text::pad_right(t(c), 10); };
            row.push_back(quoted(bin(2) + " " + bin(3) + " " + bin(4)));
            row.push_back(quoted(sqlite3_column_int(q, 5) == 1 ? "Goods" : "Service"));
            row.push_back(qty.to_string());
            row.push_back(retail.to_string());
            row.push_back(divided(retail, retper).round(2).to_string());
            row.push_back(cost.to_string());
            row.push_back((divided(cost, qty) * cstper).round(2).to_string());
            row.push_back(divided(qty * retail, retper).round(2).to_string());
            f.row_of(row);
        }
        sqlite3_reset(q);
        last = f;
    }
    sqlite3_finalize(q);
    bench::plain(state, "the first screen", last);
}

// ---- Every item with its lists.

// The fields of the item block, the movement list (newest first), the quotes, the
// reservations and the supplier parts, as each side makes them, folded in their order
// into one checksum a list: texts without their trailing blanks, amounts at their places,
// dates as yyyymmdd.
struct ListDigest {
    uint64_t h = 14695981039346656037ull;
    long long rows = 0;
    void mix(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
    void text(std::string_view s) { mix(std::hash<std::string_view>{}(s.substr(0, s.find_last_not_of(' ') + 1))); }
    void amount(const Decimal& v, int places) { mix(static_cast<uint64_t>(v.scaled_int64(places))); }
    void date(int yyyymmdd) { mix(static_cast<uint64_t>(yyyymmdd)); }
};
struct FullDigests {
    ListDigest items, moves, quotes, reserved, parts;
    bench::Figures figures() const {
        bench::Figures f;
        f.count(items.rows);
        for (const auto& [name, d] : {std::pair{"items", &items}, {"movements", &moves}, {"quotes", &quotes},
                                      {"reservations", &reserved}, {"suppliers", &parts}})
            f.add(std::string(name), std::to_string(d->rows) + " " + std::to_string(d->h));
        return f;
    }
};
// A quote or reservation line: made, until, price, quantity, the customer or reference.
void quote_line(ListDigest& d, int rdate, int udate, const Decimal& price, const Decimal& qty, std::string_view who) {
    ++d.rows;
    d.date(rdate);
    d.date(udate);
    d.amount(price, 2);
    d.amount(qty, 2);
    d.text(who);
}

struct ListSink : r::GeneralSink {
    FullDigests d;
    double peak_anon = 0;
    void item(const r::KeptItem& x, const r::SalesFigures&) override {
        const stock::ReportItem& it = x.item;
        ListDigest& i = d.items;
        ++i.rows;
        for (const std::string* t : {&it.sku, &it.status, &it.desc, &it.bin1, &it.bin2, &it.bin3, &it.qty_unt,
                                     &it.control, &it.kit, &it.extra[0], &it.extra[1], &it.extra[2], &it.extra[3],
                                     &it.sell, &it.nsi, &it.isa, &it.sdcode, &it.pdcode, &it.sacode, &it.pacode})
            i.text(*t);
        for (int n : {it.type, it.ctype, it.taxcode}) i.mix(static_cast<uint64_t>(n));
        i.amount(it.weight, 4);
        for (const Decimal* v : {&it.qty_stk, &it.tot_cst, &it.qty_res, &it.qty_sop, &it.qty_pop, &it.solvent,
                                 &it.retail, &it.surchg, &it.qty_min, &it.retper, &it.comm, &it.qty_max, &it.uoi,
                                 &it.qty_ord})
            i.amount(*v, 2);
        for (const r::MovementLine& m : x.lists.movements) {
            ListDigest& v = d.moves;
            ++v.rows;
            v.date(bench::stored_date(m.date));
            v.amount(m.qty, 2);
            v.mix(m.price_each ? static_cast<uint64_t>(m.price_each->scaled_int64(2)) : ~0ull);
            v.amount(m.cost_each, 2);
            v.text(m.type_text);
            v.text(m.name);
        }
        for (const r::QuoteLine& q : x.lists.quotes)
            quote_line(d.quotes, bench::stored_date(q.rdate), bench::stored_date(q.udate), q.price, q.qty, q.customer);
        for (const r::QuoteLine& q : x.lists.reserved)
            quote_line(d.reserved, bench::stored_date(q.rdate), bench::stored_date(q.udate), q.price, q.qty, q.customer);
        for (const r::SupplierLine& p : x.lists.suppliers) {
            ++d.parts.rows;
            d.parts.text(p.accno);
            d.parts.text(p.name);
            d.parts.text(p.mcode);
            d.parts.amount(p.cost, 6);
        }
        if (i.rows % 1000 == 0) peak_anon = std::max(peak_anon, status_mib("RssAnon:"));
    }
    void missing(const stock::ReportItem&) override {}
};

r::ListAsk full_lists() {
    r::ListAsk a;
    a.on = {true, false, false, false, true, true, true, false, false, false, false, false, false};
    a.from = Date::from_ymd(2000, 1, 1);
    a.to = Date::from_ymd(2030, 12, 31);
    return a;
}

void BM_FullReport_Ours(benchmark::State& state) {
    Book& b = book();
    r::GeneralAsk ask;
    ask.full_details = true;
    ask.lists = full_lists();
    bench::Figures last;
    double added = 0;
    for (auto _ : state) {
        const double before = status_mib("RssAnon:");
        ListSink sink;
        r::general_stock(b.ctx(), ask, sink);
        added = std::max(added, sink.peak_anon - before);
        last = sink.d.figures();
    }
    state.counters["movements"] = kMoves;
    state.counters["peak_anon_added_MiB"] = added;
    bench::ours(state, "every item with its lists", last);
}

// The plain side's names of customers and suppliers by internal code, each looked up once
// a run: found, account number, name.
struct PlainNames {
    sqlite3_stmt* q;
    std::unordered_map<std::string, std::pair<bool, std::pair<std::string, std::string>>> seen;
    PlainNames(bench::PlainDb& p, const char* table)
        : q(p.prep((std::string("SELECT ac_accno, ac_name FROM ") + table + " WHERE ac_acode = ?1 AND _del = 0").c_str())) {}
    ~PlainNames() { sqlite3_finalize(q); }
    const auto& of(const std::string& acode) {
        auto [it, fresh] = seen.try_emplace(acode);
        if (fresh) {
            bench::PlainDb::text(q, 1, acode);
            if (sqlite3_step(q) == SQLITE_ROW) it->second = {true, {column_text(q, 0), column_text(q, 1)}};
            sqlite3_reset(q);
        }
        return it->second;
    }
};

void BM_FullReport_Plain(benchmark::State& state) {
    Book& b = book();
    static constexpr const char* kTypes[] = {"Unknown?", "Sold to customer", "Returned from customer",
                                             "Received from supplier", "Sent back to suppler", "Adjustment",
                                             "Opening Balance", "Kit build", "Booked out to job", "Returned from job"};
    sqlite3_stmt* items = b.p.prep(
        "SELECT f.sf_scode, f.sf_sku, f.sf_status, f.sf_desc, t.st_bin1, t.st_bin2, t.st_bin3, t.st_qty_unt, "
        "t.st_control, t.st_kit, t.st_extra, t.st_extra2, t.st_extra3, t.st_extra4, t.st_sell, t.st_nsi, t.st_isa, "
        "t.st_sdcode, t.st_pdcode, t.st_sacode, t.st_pacode, t.st_type, t.st_ctype, t.st_taxcode, t.st_weight, "
        "t.st_qty_stk, t.st_tot_cst, t.st_qty_res, t.st_qty_sop, t.st_qty_pop, t.st_solvent, t.st_retail, "
        "t.st_surchg, t.st_qty_min, t.st_retper, t.st_comm, t.st_qty_max, t.st_uoi, t.st_qty_ord FROM " PLAIN_ITEMS
        " WHERE f._del = 0 AND f.sf_status <> 'S' ORDER BY f.sf_sku");
    sqlite3_stmt* moves = b.p.prep(
        "SELECT mo_date, mo_type, mo_qty, mo_acode, mo_name, mo_price, mo_per, mo_cstprc, mo_cstper FROM sc_mo "
        "INDEXED BY mo_list WHERE mo_scode = ?1 AND _del = 0 AND mo_date BETWEEN ?2 AND ?3 ORDER BY mo_date DESC");
    // Quotes not cancelled and reservations still held, at the book's clock.
    sqlite3_stmt* quotes = b.p.prep(
        "SELECT rq_type, rq_rdate, rq_udate, rq_price, rq_qty_res, rq_acode, rq_ref FROM sc_rq "
        "WHERE rq_scode = ?1 AND _del = 0 AND rq_rdate BETWEEN ?2 AND ?3 AND rq_cdate = 0 AND trim(rq_cwho) = '' "
        "AND (rq_type = 1 OR (rq_type = 2 AND coalesce(rq_rlsd, 0) = 0 AND CASE WHEN rq_udate = 0 THEN 1 WHEN rq_udate <> ?4 "
        "THEN rq_udate > ?4 ELSE trim(rq_utime) >= ?5 END)) ORDER BY rq_rdate DESC, rq_rtime DESC");
    sqlite3_stmt* parts = b.p.prep(
        "SELECT mc_acode, mc_mcode, mc_lcost, mc_pcost, mc_costper FROM sc_mc WHERE mc_scode = ?1 AND _del = 0 "
        "ORDER BY mc_acode, mc_mcode");
    PlainNames customers(b.p, "sl_ac"), suppliers(b.p, "pl_ac");
    const r::ListAsk lists = full_lists();
    const DateTime now = frame::Book(b.ctx()).now();
    char hhmm[16];
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", now.seconds() / 3600, now.seconds() / 60 % 60);
    for (sqlite3_stmt* s : {moves, quotes}) {
        sqlite3_bind_int(s, 2, bench::stored_date(lists.from));
        sqlite3_bind_int(s, 3, bench::stored_date(lists.to));
    }
    sqlite3_bind_int(quotes, 4, bench::stored_date(now.date()));
    bench::PlainDb::text(quotes, 5, hhmm);
    const auto blank = [](std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; };
    const auto each = [](const Decimal& v, const Decimal& per) {
        return (per.is_zero() || per == Decimal(1) ? v : v / per).round(2);
    };
    bench::Figures last;
    for (auto _ : state) {
        FullDigests d;
        while (sqlite3_step(items) == SQLITE_ROW) {
            ListDigest& i = d.items;
            ++i.rows;
            const std::string sc = column_text(items, 0);
            for (int c = 1; c <= 20; ++c) i.text(column_text(items, c));
            for (int c = 21; c <= 23; ++c) i.mix(static_cast<uint64_t>(sqlite3_column_int64(items, c)));
            i.mix(static_cast<uint64_t>(sqlite3_column_int64(items, 24)));
            for (int c = 25; c <= 38; ++c) i.mix(static_cast<uint64_t>(sqlite3_column_int64(items, c)));
            for (sqlite3_stmt* s : {moves, quotes, parts}) bench::PlainDb::text(s, 1, sc);
            while (sqlite3_step(moves) == SQLITE_ROW) {
                ListDigest& v = d.moves;
                ++v.rows;
                const int type = sqlite3_column_int(moves, 1);
                v.date(sqlite3_column_int(moves, 0));
                v.mix(static_cast<uint64_t>(sqlite3_column_int64(moves, 2)));
                const bool priced = type == 0 || type == 1 || type == 2 || type == 8 || type == 9;
                v.mix(priced ? static_cast<uint64_t>(each(stored_number(moves, 5), stored_number(moves, 6)).scaled_int64(2))
                             : ~0ull);
                v.amount(each(bench::stored_number(moves, 7, 4), stored_number(moves, 8)), 2);
                v.text(kTypes[type >= 0 && type <= 9 ? type : 0]);
                // A blank name of a sale or purchase: the customer's or supplier's.
                std::string name = column_text(moves, 4);
                const std::string acode = column_text(moves, 3);
                if (blank(name) && !blank(acode) && type >= 1 && type <= 4) {
                    const auto& n = (type <= 2 ? customers : suppliers).of(text::pad_right(acode, 8));
                    name = n.first ? n.second.second : "Not found?";
                }
                v.text(text::trim(text::left(name, 16)));
            }
            while (sqlite3_step(quotes) == SQLITE_ROW) {
                const bool quote = sqlite3_column_int(quotes, 0) == 1;
                const std::string acode = column_text(quotes, 5), ref = column_text(quotes, 6);
                std::string who;
                if (blank(acode)) {
                    who = text::left(ref, 40);
                } else {
                    const auto& n = customers.of(text::pad_right(acode, 8));
                    who = quote ? (n.first ? n.second.second : text::trim(ref))
                                : text::left(n.first ? n.second.second : ref, 50);
                }
                quote_line(quote ? d.quotes : d.reserved, sqlite3_column_int(quotes, 1), sqlite3_column_int(quotes, 2),
                           stored_number(quotes, 3), stored_number(quotes, 4), who);
            }
            while (sqlite3_step(parts) == SQLITE_ROW) {
                const auto& n = suppliers.of(text::pad_right(column_text(parts, 0), 8));
                const Decimal lcost = bench::stored_number(parts, 2, 4), per = stored_number(parts, 4);
                const Decimal cost = ((lcost > Decimal(0) ? lcost : bench::stored_number(parts, 3, 4)) /
                                      (per.is_zero() ? Decimal(1) : per))
                                         .round(6);
                ++d.parts.rows;
                d.parts.text(n.first ? n.second.first : std::string());
                d.parts.text(n.first ? text::left(n.second.second, 40) : "Not found?");
                d.parts.text(column_text(parts, 1));
                d.parts.amount(cost, 6);
            }
            for (sqlite3_stmt* s : {moves, quotes, parts}) sqlite3_reset(s);
        }
        sqlite3_reset(items);
        last = d.figures();
    }
    for (sqlite3_stmt* s : {items, moves, quotes, parts}) sqlite3_finalize(s);
    bench::plain(state, "every item with its lists", last);
}

// ---- The stock take sheets.

void BM_TakeSheets_Ours(benchmark::State& state) {
    Book& b = book();
    bench::Figures last;
    for (auto _ : state) {
        const std::vector<r::TakeEntry> e = r::stock_take(b.ctx(), {});
        bench::Figures f;
        for (const r::TakeEntry& t : e) f.row(text::trim(t.bin), text::trim(t.sku), t.qty.to_string(2));
        last = f;
    }
    bench::ours(state, "the take sheets", last);
}

void BM_TakeSheets_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* q = b.p.prep(
        "SELECT bin, sku, qty FROM (SELECT t.st_bin1 AS bin, f.sf_sku AS sku, 1 AS n, t.st_qty_stk AS qty FROM " PLAIN_ITEMS
        " WHERE f._del = 0 UNION ALL SELECT t.st_bin2, f.sf_sku, 2, t.st_qty_stk FROM " PLAIN_ITEMS
        " WHERE f._del = 0 AND t.st_bin2 <> '' UNION ALL SELECT t.st_bin3, f.sf_sku, 3, t.st_qty_stk FROM " PLAIN_ITEMS
        " WHERE f._del = 0 AND t.st_bin3 <> '') ORDER BY bin, sku, n");
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        while (sqlite3_step(q) == SQLITE_ROW)
            f.row(column_text(q, 0), text::trim(column_text(q, 1)), stored_number(q, 2).to_string(2));
        sqlite3_reset(q);
        last = f;
    }
    sqlite3_finalize(q);
    bench::plain(state, "the take sheets", last);
}


// ---- The sales and movement analyses of one month, on a book of their own: each item's
// movements are receipts, sales, customer returns and adjustments over three years.
namespace analyses {

const Date kMonth1 = Date::from_ymd(2023, 6, 1), kMonth2 = Date::from_ymd(2023, 6, 30);

// Movement m of an item: its type, signed quantity and date.
int type_of(int m) { return m % 10 == 0 ? 3 : m % 10 == 8 ? 2 : m % 10 == 9 ? 5 : 1; }
int qty_of(int m) { return type_of(m) == 3 ? 20 : type_of(m) == 1 ? -1 : 1; }
Date moved_on(int i, int m) { return Date::from_ymd(2022, 1, 1).add_days((i * 7 + m * 11) % 1095); }

struct SalesBook : bench::BenchCompany {
    bench::PlainDb p;
    SalesBook() : BenchCompany(bench::per_process("acc-sc-analysis-bench")) {
        company.app_year = "2025";
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mc", "sc_to", "pl_ac", "ac_cd", "sc_dc"})
            db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        db::Transaction tx(sf.database());
        const int per_item = std::max(1, kMoves / kItems);
        for (int i = 1; i <= kItems; ++i) {
            const std::string sc = code8(i);
            int stock = 0;
            for (int m = 0; m < per_item; ++m) stock += qty_of(m);
            sf.append({{"sf_scode", Value(sc)}, {"sf_sku", Value(sku_of(i))}, {"sf_desc", Value(desc_of(i))}});
            st.append({{"st_scode", Value(sc)}, {"st_retail", Value(Decimal(retail_of(i)))},
                       {"st_retper", Value(Decimal(1))}, {"st_qty_stk", Value(Decimal(stock))},
                       {"st_control", Value("Y")}, {"st_type", Value(Decimal(1))}});
            for (int m = 0; m < per_item; ++m) {
                const Date date = moved_on(i, m);
                const int type = type_of(m), qty = qty_of(m), price = type == 1 || type == 2 ? retail_of(i) : 0;
                const int cost = 2 * (qty < 0 ? -qty : qty);
                mo.append({{"mo_mref", Value(code8(i * per_item + m))}, {"mo_scode", Value(sc)},
                           {"mo_date", Value(date)}, {"mo_type", Value(Decimal(type))}, {"mo_qty", Value(Decimal(qty))},
                           {"mo_price", Value(Decimal(price))}, {"mo_per", Value(Decimal(1))},
                           {"mo_cost", Value(Decimal(cost))}, {"mo_cstprc", Value(Decimal(2))},
                           {"mo_cstper", Value(Decimal(1))}});
            }
        }
        tx.commit();
        ds.reset();
        ds = std::make_unique<db::DataSession>(app->environment());
        open_plain_copy(p, dir, "");
    }
    ~SalesBook() { sqlite3_close(p.db); }
};

SalesBook& sales_book() { return bench::books<SalesBook>(); }

// Our side: `run` into a fresh sink each time; the figures of its last screen.
template <class Sink, class Run>
void ours_screen(benchmark::State& state, const char* what, const Run& run) {
    SalesBook& b = sales_book();
    bench::Figures last;
    for (auto _ : state) {
        Sink sink;
        run(b.ctx(), sink);
        last = sink.f;
    }
    bench::ours(state, what, last);
}

// The plain side: the query over the month (?1, ?2), each row to `row`.
template <class Row>
void plain_screen(benchmark::State& state, const char* what, const char* sql, const Row& row) {
    SalesBook& b = sales_book();
    sqlite3_stmt* q = b.p.prep(sql);
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        sqlite3_bind_int(q, 1, stored_date(kMonth1));
        sqlite3_bind_int(q, 2, stored_date(kMonth2));
        while (sqlite3_step(q) == SQLITE_ROW) row(q, f);
        sqlite3_reset(q);
        last = f;
    }
    sqlite3_finalize(q);
    bench::plain(state, what, last);
}

std::string money(long long v) { return Decimal::from_scaled(v, 2).to_string(2); }

// The first screen of each side, as rows of texts.
struct SalesScreen : r::SalesSink {
    bench::Figures f;
    int lines = 0;
    bool keep_going() override { return lines < kScreen; }
    void row(const r::SalesRow& x) override {
        f.row(text::trim(x.sku), x.sold.to_string(2), x.value.to_string(2), x.cost.to_string(2), x.profit.to_string(2));
        ++lines;
    }
};

void BM_SalesAnalysisFirstScreen_Ours(benchmark::State& state) {
    r::SalesAsk ask;
    ask.date1 = kMonth1;
    ask.date2 = kMonth2;
    ask.nosale = 1;
    ask.inc_cost = 3;
    ours_screen<SalesScreen>(state, "the sales analysis' first screen",
                             [&](const frame::Book& b, SalesScreen& sink) { r::sales_analysis1(b, ask, sink); });
}

void BM_SalesAnalysisFirstScreen_Plain(benchmark::State& state) {
    plain_screen(state, "the sales analysis' first screen",
                 // Quantity, price and per in hundredths: the value in hundredths.
                 "SELECT f.sf_sku, -SUM(m.mo_qty), SUM(-m.mo_qty * m.mo_price / m.mo_per), "
                 "SUM(CASE WHEN m.mo_type IN (1, 8) THEN m.mo_cost ELSE -m.mo_cost END), t.st_retail, t.st_qty_stk, "
                 "f.sf_desc FROM " PLAIN_ITEMS " JOIN sc_mo m ON m.mo_scode = f.sf_scode AND m._del = 0 "
                 "AND m.mo_date BETWEEN ?1 AND ?2 AND m.mo_type IN (1, 2, 8, 9) "
                 "WHERE f._del = 0 AND f.sf_status <> 'S' GROUP BY f.sf_sku HAVING SUM(m.mo_qty) <> 0 "
                 "ORDER BY f.sf_sku LIMIT 54",
                 [](sqlite3_stmt* q, bench::Figures& f) {
                     benchmark::DoNotOptimize(sqlite3_column_text(q, 6));
                     f.row(text::trim(column_text(q, 0)), money(int_of(q, 1)), money(int_of(q, 2)), money(int_of(q, 3)),
                           money(int_of(q, 2) - int_of(q, 3)));
                 });
}

struct MovementScreen : r::MovementSink {
    bench::Figures f;
    int lines = 0;
    bool keep_going() override { return lines < kScreen; }
    void row(const r::MovementRow& x) override {
        const auto t = [&](int n) { return x.types[static_cast<size_t>(n - 1)]; };
        f.row(text::trim(x.sku), x.opening.to_string(2), (t(1) + t(2) + t(8) + t(9)).to_string(2),
              (t(3) + t(4)).to_string(2), (t(5) + t(6) + t(7)).to_string(2), x.closing.to_string(2));
        ++lines;
    }
};

void BM_MovementAnalysisFirstScreen_Ours(benchmark::State& state) {
    r::MovementAsk ask;
    ask.date1 = kMonth1;
    ask.date2 = kMonth2;
    ours_screen<MovementScreen>(state, "the movement analysis' first screen",
                                [&](const frame::Book& b, MovementScreen& sink) { r::movement_analysis(b, ask, sink); });
}

void BM_MovementAnalysisFirstScreen_Plain(benchmark::State& state) {
    plain_screen(state, "the movement analysis' first screen",
                 "SELECT f.sf_sku, SUM(CASE WHEN m.mo_date < ?1 THEN m.mo_qty ELSE 0 END), "
                 "SUM(CASE WHEN m.mo_date >= ?1 AND m.mo_type IN (1, 2, 8, 9) THEN m.mo_qty ELSE 0 END), "
                 "SUM(CASE WHEN m.mo_date >= ?1 AND m.mo_type IN (3, 4) THEN m.mo_qty ELSE 0 END), "
                 "SUM(CASE WHEN m.mo_date >= ?1 AND m.mo_type IN (5, 6, 7) THEN m.mo_qty ELSE 0 END), "
                 "SUM(CASE WHEN m.mo_date >= ?1 THEN abs(m.mo_qty) ELSE 0 END), f.sf_desc "
                 "FROM " PLAIN_ITEMS " JOIN sc_mo m ON m.mo_scode = f.sf_scode AND m._del = 0 AND m.mo_date <= ?2 "
                 "WHERE f._del = 0 AND f.sf_status <> 'S' GROUP BY f.sf_sku "
                 "HAVING SUM(CASE WHEN m.mo_date >= ?1 THEN abs(m.mo_qty) ELSE 0 END) <> 0 "
                 "OR SUM(CASE WHEN m.mo_date < ?1 THEN m.mo_qty ELSE 0 END) <> 0 ORDER BY f.sf_sku LIMIT 54",
                 [](sqlite3_stmt* q, bench::Figures& f) {
                     benchmark::DoNotOptimize(sqlite3_column_text(q, 6));
                     f.row(text::trim(column_text(q, 0)), money(int_of(q, 1)), money(int_of(q, 2)), money(int_of(q, 3)), money(int_of(q, 4)),
                           money(int_of(q, 1) + int_of(q, 2) + int_of(q, 3) + int_of(q, 4)));
                 });
}

}  // namespace analyses
// ---- The stock valuation and the price list.

const Date kYearBack = Date::from_ymd(2023, 12, 31);
const Date kBookEnd = Date::from_ymd(2030, 12, 31);

// FIFO from an item's movements oldest first (quantity and unit cost as stored, in
// hundredths and ten-thousandths): the plain side's own.
struct PlainFifo {
    std::vector<std::pair<long long, long long>> moves;
    long long qty = 0;
    Decimal value() const {
        long long remaining = qty;
        Decimal v;
        for (auto m = moves.rbegin(); m != moves.rend() && remaining > 0; ++m) {
            if (m->first <= 0) continue;
            const long long take = std::min(m->first, remaining);
            remaining -= take;
            v = (v + Decimal::from_scaled(static_cast<__int128>(take) * m->second, 6)).round(2);
        }
        return v;
    }
};

struct ValuationScreen : r::ValuationSink {
    bench::Figures f;
    int lines = 0, limit = kScreen;
    Decimal qty, cost, retail;
    double peak_anon = 0;
    bool rows = true;
    bool item(const r::ValuationRow& v) override {
        if (rows) f.row(text::trim(v.item->sku), v.qty.to_string(2), v.cost.to_string(2), v.retail.to_string(2));
        qty += v.qty;
        cost += v.cost;
        retail += v.retail;
        if (++lines % 1000 == 0) peak_anon = std::max(peak_anon, status_mib("RssAnon:"));
        return lines < limit;
    }
};

void BM_ValuationFirstScreen_Ours(benchmark::State& state) {
    Book& b = book();
    r::ValuationAsk ask;
    ask.date = kYearBack;
    ask.method = 1;  // FIFO
    bench::Figures last;
    for (auto _ : state) {
        ValuationScreen sink;
        r::stock_valuation(b.ctx(), ask, sink);
        last = sink.f;
    }
    bench::ours(state, "the valuation's first screen", last);
}

void BM_ValuationFirstScreen_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* items = b.p.prep("SELECT f.sf_scode, f.sf_sku, t.st_retail FROM " PLAIN_ITEMS
                                   " WHERE f._del = 0 AND f.sf_status <> 'S' ORDER BY f.sf_sku");
    // The movements of a date in record order, as the item's order holds them.
    sqlite3_stmt* moves = b.p.prep("SELECT mo_qty, mo_cstprc FROM sc_mo INDEXED BY mo_item WHERE mo_scode = ?1 "
                                   "AND mo_date <= ?2 AND _del = 0 ORDER BY mo_date, rowid");
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        int lines = 0;
        while (lines < kScreen && sqlite3_step(items) == SQLITE_ROW) {
            bench::PlainDb::text(moves, 1, reinterpret_cast<const char*>(sqlite3_column_text(items, 0)));
            sqlite3_bind_int(moves, 2, stored_date(kYearBack));
            PlainFifo fifo;
            while (sqlite3_step(moves) == SQLITE_ROW) {
                fifo.moves.emplace_back(sqlite3_column_int64(moves, 0), sqlite3_column_int64(moves, 1));
                fifo.qty += sqlite3_column_int64(moves, 0);
            }
            sqlite3_reset(moves);
            if (fifo.qty == 0) continue;
            const Decimal q = Decimal::from_scaled(fifo.qty, 2);
            f.row(text::trim(column_text(items, 1)), q.to_string(2), fifo.value().to_string(2),
                  (q * stored_number(items, 2)).round(2).to_string(2));
            ++lines;
        }
        sqlite3_reset(items);
        last = f;
    }
    sqlite3_finalize(items);
    sqlite3_finalize(moves);
    bench::plain(state, "the valuation's first screen", last);
}

// The settings the price list reads (band names, prices held with tax): blank slots.
void ensure_settings(Book& b) {
    auto& db = b.app->environment().database(db::Folder::Data);
    if (!db.has_table("ac_st")) db.create_table(db::Layouts::instance().get("ac_st"), b.app->environment().date_format);
}

struct PriceScreen : r::PriceSink {
    bench::Figures f;
    int lines = 0;
    bool progress(int64_t, int64_t) override { return lines < kScreen; }
    void item(const r::PriceRow& row) override {
        f.row(text::trim(row.item->sku), text::trim(text::left(row.item->desc, 45)), row.starred ? "*" : "",
              row.price.to_string(2));
        ++lines;
    }
};

void BM_PriceListFirstScreen_Ours(benchmark::State& state) {
    Book& b = book();
    ensure_settings(b);
    r::PriceAsk ask;
    ask.price = 3;  // D2
    ask.page_lines = kScreen;  // as the window tells it
    bench::Figures last;
    for (auto _ : state) {
        const frame::Result<r::PriceHeading> h = r::price_list_heading(b.ctx(), ask);
        PriceScreen sink;
        r::general_price_list(b.ctx(), ask, *h, sink);
        last = sink.f;
    }
    bench::ours(state, "the price list's first screen", last);
}

void BM_PriceListFirstScreen_Plain(benchmark::State& state) {
    Book& b = book();
    // Band D2: with a discount code's record, the retail price less its band 2 rate (and
    // its first quantity break below one unit, where the band has breaks); without one,
    // the item's own band 2 price. A price of nothing falls back to the retail price,
    // starred; beyond the cost bound it is nothing. The discount code is keyed, so stored
    // at its width.
    sqlite3_stmt* q = b.p.prep(
        "SELECT f.sf_sku, f.sf_desc, t.st_retail, t.st_price2, d.rowid IS NOT NULL, d.dc_rate2, d.dc_rateqb, "
        "d.dc_qtyb1, d.dc_qtyb2, d.dc_qtyb3, d.dc_qtyb4, d.dc_qtyb5, "
        "d.dc_qrte1, d.dc_qrte2, d.dc_qrte3, d.dc_qrte4, d.dc_qrte5 FROM " PLAIN_ITEMS
        " LEFT JOIN sc_dc d ON t.st_sdcode <> '' AND d.dc_type = 'S' AND d.dc_dcode = printf('%-8s', t.st_sdcode) AND d._del = 0"
        " WHERE f._del = 0 AND f.sf_status <> 'S' AND f.sf_status <> 'A' ORDER BY f.sf_sku");
    const Decimal bound(999'999'999'999LL), top = Decimal::parse("999999999.99");
    // The D2 price in hundredths from the row's stored figures (rates and quantities in hundredths).
    const auto d2_price = [&] {
        const long long retail = int_of(q, 2);
        if (!sqlite3_column_int(q, 4)) return Decimal::from_scaled(int_of(q, 3), 2);
        // retail x (1 - rate / 100), exact at six places
        Decimal price = Decimal::from_scaled(static_cast<__int128>(retail) * (10'000 - int_of(q, 5)), 6);
        const std::string breaks = column_text(q, 6);
        if (breaks.size() > 1 && breaks[1] == 'Y')
            for (int k = 4; k >= 0; --k)
                if (const long long at = int_of(q, 7 + k); at != 0 && at < 100) {
                    price = price * Decimal::from_scaled(10'000 - int_of(q, 12 + k), 4);
                    break;
                }
        return price.abs() > bound ? Decimal(0) : price.round(4).round(2);
    };
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        int lines = 0;
        while (lines < kScreen && sqlite3_step(q) == SQLITE_ROW) {
            Decimal price = d2_price();
            const bool starred = price.is_zero();
            if (starred) price = stored_number(q, 2);
            if (price < Decimal(0) || top < price) continue;
            f.row(text::trim(column_text(q, 0)), text::trim(text::left(column_text(q, 1), 45)), starred ? "*" : "",
                  price.to_string(2));
            ++lines;
        }
        sqlite3_reset(q);
        last = f;
    }
    sqlite3_finalize(q);
    bench::plain(state, "the price list's first screen", last);
}

void BM_ValuationWhole_Ours(benchmark::State& state) {
    Book& b = book();
    r::ValuationAsk ask;
    ask.date = kBookEnd;
    ask.method = 1;  // FIFO
    bench::Figures last;
    double added = 0;
    for (auto _ : state) {
        const double before = status_mib("RssAnon:");
        ValuationScreen sink;
        sink.limit = 1 << 30;
        sink.rows = false;
        const r::ValuationTotals t = r::stock_valuation(b.ctx(), ask, sink);
        added = std::max(added, sink.peak_anon - before);
        last = bench::Figures{}.count(t.items).add("quantity", t.qty.to_string(2)).add("cost", t.cost.to_string(2))
                   .add("retail", t.retail.to_string(2));
    }
    state.counters["movements"] = kMoves;
    state.counters["peak_anon_added_MiB"] = added;
    bench::ours(state, "every item valued by FIFO", last);
}

void BM_ValuationWhole_Plain(benchmark::State& state) {
    Book& b = book();
    sqlite3_stmt* items =
        b.p.prep("SELECT f.sf_scode, t.st_retail FROM " PLAIN_ITEMS " WHERE f._del = 0 AND f.sf_status <> 'S'");
    sqlite3_stmt* moves =
        b.p.prep("SELECT mo_scode, mo_qty, mo_cstprc FROM sc_mo INDEXED BY mo_item WHERE _del = 0 "
                 "ORDER BY mo_scode, mo_date, rowid");
    bench::Figures last;
    for (auto _ : state) {
        std::unordered_map<std::string, Decimal> retail;
        while (sqlite3_step(items) == SQLITE_ROW) retail[column_text(items, 0)] = stored_number(items, 1);
        sqlite3_reset(items);
        long long n = 0;
        Decimal qty, cost, ret;
        std::string current;
        PlainFifo fifo;
        const auto close = [&] {
            if (current.empty() || fifo.qty == 0) return;
            const auto found = retail.find(current);
            if (found == retail.end()) return;
            ++n;
            const Decimal q = Decimal::from_scaled(fifo.qty, 2);
            qty = (qty + q).round(2);
            cost = (cost + fifo.value()).round(2);
            ret = (ret + q * found->second).round(2);
        };
        while (sqlite3_step(moves) == SQLITE_ROW) {
            const char* sc = reinterpret_cast<const char*>(sqlite3_column_text(moves, 0));
            if (current != sc) {
                close();
                current = sc;
                fifo = PlainFifo{};
            }
            fifo.moves.emplace_back(sqlite3_column_int64(moves, 1), sqlite3_column_int64(moves, 2));
            fifo.qty += sqlite3_column_int64(moves, 1);
        }
        close();
        sqlite3_reset(moves);
        last = bench::Figures{}.count(n).add("quantity", qty.to_string(2)).add("cost", cost.to_string(2))
                   .add("retail", ret.to_string(2));
    }
    sqlite3_finalize(items);
    sqlite3_finalize(moves);
    bench::plain(state, "every item valued by FIFO", last);
}

}  // namespace

ACC_BENCHMARK(BM_GeneralFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_GeneralFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FullReport_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_FullReport_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_TakeSheets_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TakeSheets_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(analyses::BM_SalesAnalysisFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(analyses::BM_SalesAnalysisFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(analyses::BM_MovementAnalysisFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(analyses::BM_MovementAnalysisFirstScreen_Plain)->Unit(benchmark::kMillisecond);

ACC_BENCHMARK(BM_ValuationFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ValuationFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PriceListFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PriceListFirstScreen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ValuationWhole_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_ValuationWhole_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

ACC_BENCH_MAIN()
