// The stock item window's item over a company of 10^5 items, against plain SQLite doing
// the same work on the same tables in the same database file:
//
// - Load: 10^3 items, each read as the window loads it: its code record and data record
//   by internal code, the descriptions of its tax, sales discount, sales analysis and
//   purchase analysis codes, and its band prices from the discount code's rates; plain
//   SQLite reads the same rows by key through indexes of its own.
// - Save: 10^3 changed items, one save (one transaction) each: the checks of the inputs,
//   both records locked, read again and written with the change log; plain SQLite reads
//   the same two records and writes the same fields, one transaction each.
//
// The goals: each within 1.5 times plain SQLite's time, and under 50 ms an item.
//
//   build/bench/sc_item_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "stock/sc_item.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kItems = 100'000;
constexpr int kRound = 1000;  // items loaded or saved in one iteration

std::string scode_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i + 1);
    return c;
}
// The items a round visits: spread over the whole table.
int item_at(int k) { return static_cast<int>((static_cast<long long>(k) * 7919) % kItems); }

const char* const kTables[] = {"sc_sf", "sc_st", "sc_to", "sc_sd", "ac_im", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_dc",
                               "sc_mh", "sc_mo", "ac_st", "ac_cd", "sl_ac", "sl_th", "pl_ac", "pl_th", "po_th", "po_td"};

struct Items : bench::BenchCompany {
    Items() : BenchCompany(bench::per_process("acc-sc-item-bench")) {
        company.app_year = "2025";
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : kTables) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        start_counters({data::counter::sc_item});
        db::Cursor& cd = ds->open("ac_cd");
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard rate")}});
        cd.append({{"cd_type", Value("S")}, {"cd_code", Value("PARTS")}, {"cd_desc", Value("Parts sales")}});
        cd.append({{"cd_type", Value("R")}, {"cd_code", Value("STOCK")}, {"cd_desc", Value("Stock purchases")}});
        ds->open("sc_dc").append({{"dc_type", Value("S")}, {"dc_dcode", Value("TRADE")}, {"dc_desc", Value("Trade")},
                                  {"dc_rate1", Value(Decimal(10))}, {"dc_rate2", Value(Decimal(20))}});
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        {
            db::Transaction tx(sf.database());
            for (int i = 0; i < kItems; ++i) {
                char sku[24];
                std::snprintf(sku, sizeof sku, "P%06d", i);
                sf.append({{"sf_scode", Value(scode_of(i))}, {"sf_sku", Value(sku)},
                           {"sf_desc", Value("Part " + std::to_string(i))}, {"sf_sacode", Value("PARTS")}});
                st.append({{"st_scode", Value(scode_of(i))}, {"st_type", Value(Decimal(1))}, {"st_control", Value("Y")},
                           {"st_kit", Value("N")}, {"st_retail", Value(Decimal(i % 90 + 10))},
                           {"st_retper", Value(Decimal(1))}, {"st_uoi", Value(Decimal(1))}, {"st_sell", Value("Y")},
                           {"st_taxcode", Value(Decimal(1))}, {"st_sdcode", Value("TRADE")}, {"st_sacode", Value("PARTS")},
                           {"st_ctype", Value(Decimal(1))}, {"st_nsi", Value("N")}, {"st_isa", Value("Y")},
                           {"st_pacode", Value("STOCK")}, {"st_cstper", Value(Decimal(1))}, {"st_cstsup", Value("N")},
                           {"st_log", Value("Item created on system\r\n")}});
            }
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE INDEX IF NOT EXISTS plain_sf_scode ON sc_sf(sf_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_st_scode ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);"
                     "CREATE INDEX IF NOT EXISTS plain_dc ON sc_dc(dc_type, dc_dcode);",
                     nullptr, nullptr, nullptr);
    }
};

Items& items() { return bench::books<Items>(); }

// The window's data session: its twenty tables open, as the window holds them.
struct WindowTables {
    db::DataSession data;
    explicit WindowTables(Items& c) : data(c.app->environment()) {
        for (const char* t : kTables) data.open(t).go(0);
    }
};

void BM_StockItemLoad_Ours(benchmark::State& state) {
    Items& c = items();
    WindowTables w(c);
    const frame::Book b = c.app->book(w.data, "bench");
    size_t shown = 0;
    for (auto _ : state)
        for (int k = 0; k < kRound; ++k) {
            const std::optional<stock::StockItem> it = stock::sc_load_item(b, scode_of(item_at(k)));
            if (!it) throw std::runtime_error("an item was not found");
            shown += it->codes.tax.has_value() + it->codes.sales_discount.has_value() +
                     it->codes.sales_analysis.has_value() + it->codes.purch_analysis.has_value() + it->codes.bands.has_value();
        }
    if (shown == 0) throw std::runtime_error("nothing was shown");
    state.counters["items"] = kRound;
    bench::ours(state, "the codes shown", bench::Figures{}.count(static_cast<long long>(shown / state.iterations())));
}

void BM_StockItemLoad_Plain(benchmark::State& state) {
    Items& c = items();
    sqlite3_stmt* sf = prepare(c.plain, "SELECT * FROM sc_sf WHERE sf_scode=?1 AND _del=0");
    sqlite3_stmt* st = prepare(c.plain, "SELECT * FROM sc_st WHERE st_scode=?1 AND _del=0");
    sqlite3_stmt* cd = prepare(c.plain, "SELECT cd_desc FROM ac_cd WHERE cd_type=?1 AND cd_code=?2 AND _del=0");
    sqlite3_stmt* dc = prepare(c.plain, "SELECT * FROM sc_dc WHERE dc_type=?1 AND dc_dcode=?2 AND _del=0");
    const auto one = [](sqlite3_stmt* s) {
        const bool row = sqlite3_step(s) == SQLITE_ROW;
        if (row) benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
        sqlite3_reset(s);
        return row;
    };
    const auto code = [&](sqlite3_stmt* s, const char* type, const char* value) {
        sqlite3_bind_text(s, 1, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, value, -1, SQLITE_STATIC);
        return one(s);
    };
    size_t shown = 0;
    for (auto _ : state)
        for (int k = 0; k < kRound; ++k) {
            const std::string key = scode_of(item_at(k));
            for (sqlite3_stmt* s : {sf, st}) {
                sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (!one(s)) throw std::runtime_error("the plain side found no item");
            }
            // Codes as the tables hold them, blank-padded to their width.
            shown += code(cd, "T", " 1      ") + code(dc, "S", "TRADE   ") + code(cd, "S", "PARTS   ") +
                     code(cd, "R", "STOCK   ") + code(dc, "S", "TRADE   ");
        }
    for (sqlite3_stmt* s : {sf, st, cd, dc}) sqlite3_finalize(s);
    if (shown == 0) throw std::runtime_error("the plain side showed nothing");
    bench::plain(state, "the codes shown", bench::Figures{}.count(static_cast<long long>(shown / state.iterations())));
}

// The last item saved, its description and retail price, for the check (the sides save as
// many rounds as their timing asks: the last save is what each holds).
// (`retail`: the price in whole pounds, as each side stores it)
std::string last_saved(const std::string& retail) {
    return "SELECT trim(f.sf_desc) || ' ' || (" + retail + ") FROM sc_sf f JOIN sc_st s ON s.st_scode = f.sf_scode "
           "AND s._del = 0 WHERE f._del = 0 AND f.sf_scode = '" + scode_of(item_at(kRound - 1)) + "'";
}
std::string last_figures(int n) { return "Part renamed " + std::to_string(n) + " " + std::to_string(n % 90 + 11); }

void BM_StockItemSave_Ours(benchmark::State& state) {
    Items& c = items();
    WindowTables w(c);
    const frame::Book b = c.app->book(w.data, "bench");
    // The settings the window read when it opened.
    const stock::StockItemDefaults d = stock::sc_item_defaults(b);
    std::vector<stock::StockItemForm> forms;
    for (int k = 0; k < kRound; ++k) forms.push_back(stock::sc_load_item(b, scode_of(item_at(k)))->form);
    int n = 0;
    for (auto _ : state)
        for (stock::StockItemForm& f : forms) {
            f.desc = "Part renamed " + std::to_string(++n);
            f.retail = Decimal(n % 90 + 11);
            if (const auto r = stock::sc_save_item(b, f, std::nullopt, &d); !r) throw std::runtime_error("a save was refused: " + r.reason());
        }
    state.counters["items"] = kRound;
    bench::ours(state, "the saves", bench::holds(c.plain, last_saved("s.st_retail / 100"), last_figures(n)));
}

// Plain SQLite: the same two records read and written, one transaction an item, in a
// database of its own (write-ahead log, normal syncing) holding both tables with all
// their fields, the same rows and indexes of the same keys as ours.
void BM_StockItemSave_Plain(benchmark::State& state) {
    Items& c = items();
    bench::PlainDb p;
    const std::string file = c.dir + "/plain_items.db";
    p.open(file);
    std::string fields_sf, fields_st;
    for (const auto& f : db::Layouts::instance().get("sc_sf").fields) fields_sf += ", " + f.name;
    for (const auto& f : db::Layouts::instance().get("sc_st").fields) fields_st += ", " + f.name;
    p.exec(("CREATE TABLE IF NOT EXISTS sc_sf (_del" + fields_sf + "); CREATE TABLE IF NOT EXISTS sc_st (_del" + fields_st +
            ");")
               .c_str());
    p.exec("CREATE INDEX IF NOT EXISTS sf1 ON sc_sf(sf_scode); CREATE INDEX IF NOT EXISTS sf2 ON sc_sf(sf_sku);"
           "CREATE INDEX IF NOT EXISTS sf3 ON sc_sf(upper(substr(sf_desc, 1, 20)));"
           "CREATE INDEX IF NOT EXISTS sf4 ON sc_sf(sf_xcode); CREATE INDEX IF NOT EXISTS sf5 ON sc_sf(substr(sf_sku, -6));"
           "CREATE INDEX IF NOT EXISTS sf6 ON sc_sf(sf_sacode, sf_sku);"
           "CREATE INDEX IF NOT EXISTS sf7 ON sc_sf(sf_sacode, upper(substr(sf_desc, 1, 20)));"
           "CREATE INDEX IF NOT EXISTS st1 ON sc_st(st_scode); CREATE INDEX IF NOT EXISTS st2 ON sc_st(st_barcode);"
           "DELETE FROM sc_sf; DELETE FROM sc_st;");
    {
        sqlite3_stmt* a = p.prep("INSERT INTO sc_sf(_del, sf_scode, sf_sku, sf_desc, sf_sacode) VALUES (0, ?1, ?2, ?3, 'PARTS')");
        sqlite3_stmt* b = p.prep("INSERT INTO sc_st(_del, st_scode, st_retail, st_log) VALUES (0, ?1, 10, 'Item created')");
        p.exec("BEGIN");
        for (int i = 0; i < kItems; ++i) {
            bench::PlainDb::text(a, 1, scode_of(i));
            bench::PlainDb::text(a, 2, "P" + std::to_string(i));
            bench::PlainDb::text(a, 3, "Part " + std::to_string(i));
            bench::PlainDb::step(a);
            bench::PlainDb::text(b, 1, scode_of(i));
            bench::PlainDb::step(b);
        }
        p.exec("COMMIT");
        sqlite3_finalize(a);
        sqlite3_finalize(b);
    }
    static constexpr const char* fields[] = {
        "st_extra", "st_extra2", "st_extra3", "st_extra4", "st_bin1", "st_bin2", "st_bin3", "st_type", "st_qty_unt",
        "st_control", "st_kit", "st_weight", "st_solvent", "st_cncode", "st_retper", "st_uoi", "st_sell",
        "st_taxcode", "st_sdcode", "st_sacode", "st_surchg", "st_comm", "st_ctype", "st_qty_min", "st_qty_max",
        "st_qty_ord", "st_nsi", "st_isa", "st_pdcode", "st_pacode", "st_cost", "st_cstper", "st_cstsup", "st_notes",
        "st_price1", "st_price2", "st_price3", "st_price4", "st_price5", "st_udate", "st_uwho", "st_pudate",
        "st_putype", "st_log"};
    std::string set;
    for (const char* f : fields) set += std::string(set.empty() ? "" : ", ") + f + "=?2";
    sqlite3_stmt* sf = p.prep("SELECT rowid, * FROM sc_sf WHERE sf_scode=?1 AND _del=0");
    sqlite3_stmt* st = p.prep("SELECT rowid, * FROM sc_st WHERE st_scode=?1 AND _del=0");
    sqlite3_stmt* up_sf = p.prep("UPDATE sc_sf SET sf_desc=?2, sf_sacode='PARTS' WHERE rowid=?1");
    sqlite3_stmt* up_st = p.prep(("UPDATE sc_st SET " + set + ", st_retail=?3 WHERE rowid=?1").c_str());
    sqlite3_stmt* begin = p.prep("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = p.prep("COMMIT");
    const auto row_of = [](sqlite3_stmt* s, const std::string& key) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW) throw std::runtime_error("the plain side found no item");
        const sqlite3_int64 row = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        return row;
    };
    int n = 0;
    for (auto _ : state)
        for (int k = 0; k < kRound; ++k) {
            const std::string key = scode_of(item_at(k));
            bench::PlainDb::step(begin);
            const sqlite3_int64 f = row_of(sf, key), s = row_of(st, key);
            const std::string desc = "Part renamed " + std::to_string(++n);
            sqlite3_bind_int64(up_sf, 1, f);
            bench::PlainDb::text(up_sf, 2, desc);
            bench::PlainDb::step(up_sf);
            sqlite3_bind_int64(up_st, 1, s);
            bench::PlainDb::text(up_st, 2, desc);
            sqlite3_bind_int(up_st, 3, n % 90 + 11);
            bench::PlainDb::step(up_st);
            bench::PlainDb::step(commit);
        }
    for (sqlite3_stmt* s : {sf, st, up_sf, up_st, begin, commit}) sqlite3_finalize(s);
    bench::plain(state, "the saves", bench::holds(p.db, last_saved("s.st_retail"), last_figures(n)));
    sqlite3_close(p.db);
}

ACC_BENCHMARK(BM_StockItemLoad_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockItemLoad_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockItemSave_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockItemSave_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
