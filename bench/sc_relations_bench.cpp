// Two writes of the stock item relations against plain SQLite doing the same reads and
// updates, in one run.
//
// The merge of one stock item into another: the dropped item has 10^5 movements, six yearly and six monthly
// rows (five years shared with the kept item), 20 supplier parts (10 with the kept item's
// supplier and part code, the later last cost) and 40 links (20 it owns, 20 naming it).
// Ours: sc_join_items (both items held, one transaction). Plain SQLite: the same
// statements on an identical company of its own (the same tables and indexes, one index
// of its own on the movements' item), one transaction. Both leave the same kept item.
// Goals: within 2 times the plain side, and under 2 s.
//
// Kit builds: 200 builds of one kit of 50 components (one of each, at an average cost of
// 2.00), one transaction each. Ours: sc_build_kits (the kit and its components held, the
// figures worked out again, a document header, 50 movements out and the kit's in). Plain
// SQLite: the links, the kit's and each component's stock read, the header and movement
// counters, the 51 movements, each component's open FIFO and LIFO layers looked up (and
// taken down), and the 51 items' figures, on an identical company of its own with plain indexes. Both leave the
// same movements, layers and figures. Goal: within 1.5 times the plain side.
//
//   build/bench/sc_relations_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "stock/sc_proc.h"
#include "stock/sc_relations.h"

namespace {

using namespace acc;

constexpr int kMovements = 100'000;
// The tables each company here is created with, and the same list that plain_copy copies. A table
// the plain statements name has to be in it, or the plain side has nothing to run them on.
const char* const kTables[] = {"sc_sf", "sc_st", "sc_to", "sc_sd", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_mo", "sc_mh",
                               "sc_md", "ac_st"};

// Right-aligns the number in eight characters, so 42 becomes six blanks and "42". The plain
// statements get the same form from printf('%8d').
std::string code8(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}

// A company with the two items, made alike for each side.
struct Books : bench::BenchCompany {
    // The item codes that sc_create_stock_item gave back, not the stock codes "KEEP" and "DROP".
    // Every link between the tables is by these.
    std::string kept, dropped;
    explicit Books(const char* folder) : BenchCompany(bench::per_process(folder)) {
        company.app_year = "2025";
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : kTables) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        // A new session, made once the tables exist, through which the rows below are written.
        ds = std::make_unique<db::DataSession>(app->environment());
        start_counters({data::counter::sc_item, data::counter::sc_movement});
        kept = stock::sc_create_stock_item(ctx(), "KEEP", "Kept item").value();
        dropped = stock::sc_create_stock_item(ctx(), "DROP", "Dropped item").value();
        // The seed rows go in as one transaction, so the 10^5 movements do not each pay for a
        // commit. The two items are created before it.
        db::Transaction tx(db);
        db::Cursor& mo = ds->open("sc_mo");
        // The dates repeat every 12 rows, as 6 divides 12: i = 0 gives 1 January 2020 and i = 7
        // gives 1 August 2021. References are numbered by the loop and not drawn from the movement
        // counter.
        for (int i = 0; i < kMovements; ++i)
            mo.append({{"mo_mref", Value(code8(i + 1))}, {"mo_scode", Value(dropped)}, {"mo_type", Value(Decimal(6))},
                       {"mo_date", Value(Date::from_ymd(2020 + i % 6, 1 + i % 12, 1))}, {"mo_qty", Value(Decimal(1))},
                       {"mo_cost", Value(Decimal(2))}, {"mo_cstprc", Value(Decimal(2))}, {"mo_cstper", Value(Decimal(1))},
                       {"mo_sku", Value("DROP")}});
        // The dropped item's stock figures are set by hand to agree with its movements: 100,000 of
        // one unit at 2 make a quantity of 100,000 and a cost of 200,000. The order by code has to
        // be set before the seek, and replace writes to the row the seek found.
        db::Cursor& st = ds->open("sc_st");
        st.set_order(data::sc_st::by_code);
        st.seek_exact(dropped);
        st.replace({{"st_qty_stk", Value(Decimal(kMovements))}, {"st_tot_cst", Value(Decimal(2 * kMovements))}});
        db::Cursor& to = ds->open("sc_to");
        db::Cursor& sd = ds->open("sc_sd");
        // The kept item gets 2020 to 2025 and the dropped one 2019 to 2024. The merge therefore
        // has to add up five shared years, move 2019 across and leave 2025 alone, which ends in
        // seven years on the kept item.
        for (int y = 2019; y <= 2025; ++y) {
            for (const std::string& item : {kept, dropped}) {
                if ((item == kept && y == 2019) || (item == dropped && y == 2025)) continue;
                // Figures that differ by year show up a sum made against the wrong one. For 2020
                // each item has 2020 % 7 = 4, 2020 % 11 = 7 and 3, so the merged row holds 8, 14
                // and 6.
                to.append({{"to_scode", Value(item)}, {"to_year", Value(std::to_string(y))}, {"to_sqty", Value(Decimal(y % 7))},
                           {"to_sval", Value(Decimal(y % 11))}, {"to_pqty", Value(Decimal(3))}});
                sd.append({{"sd_scode", Value(item)}, {"sd_year", Value(std::to_string(y))}, {"sd_jan", Value(Decimal(1))},
                           {"sd_dec", Value(Decimal(y % 5))}});
            }
        }
        db::Cursor& mc = ds->open("sc_mc");
        // For k below 10 both items have the part, the dropped one dated a month later at 6
        // against 5, so those ten end at a cost of 6. The other ten belong to the dropped item
        // alone and are moved. P0 is preferred on both items, which tests that one preferred part
        // remains.
        for (int k = 0; k < 20; ++k) {
            if (k < 10)
                mc.append({{"mc_scode", Value(kept)}, {"mc_acode", Value(code8(k + 1))}, {"mc_mcode", Value("P" + std::to_string(k))},
                           {"mc_pref", Value(k == 0 ? "Y" : "N")}, {"mc_ldate", Value(Date::from_ymd(2025, 1, 1))},
                           {"mc_lcost", Value(Decimal(5))}});
            mc.append({{"mc_scode", Value(dropped)}, {"mc_acode", Value(code8(k + 1))}, {"mc_mcode", Value("P" + std::to_string(k))},
                       {"mc_pref", Value(k == 0 ? "Y" : "N")}, {"mc_ldate", Value(Date::from_ymd(2025, 2, 1))},
                       {"mc_lcost", Value(Decimal(6))}});
        }
        db::Cursor& xr = ds->open("sc_xr");
        // The dropped item stands on the owning side of the "A" links and on the named side of the
        // "K" links, so both columns have to be rewritten. The kept item is given no links, so
        // none of the moved ones repeats a link it already had.
        for (int k = 0; k < 20; ++k) {
            xr.append({{"xr_type", Value("A")}, {"xr_scode", Value(dropped)}, {"xr_xcode", Value(code8(100 + k))},
                       {"xr_qty_req", Value(Decimal(1))}});
            xr.append({{"xr_type", Value("K")}, {"xr_scode", Value(code8(200 + k))}, {"xr_xcode", Value(dropped)},
                       {"xr_qty_req", Value(Decimal(1))}});
        }
        tx.commit();
    }

    // What the merge left, for the check.
    bench::Figures left() {
        // Merged rows are flagged by _del and stay in the table, so each query filters on it. The
        // lists are ordered by their own columns, because the two sides may store rows in a
        // different order. The links are read for the whole table, so one left on the dropped code
        // would show as a difference.
        return rows_of("SELECT st_qty_stk, st_tot_cst FROM sc_st WHERE _del = 0 AND st_scode = '" + kept + "'")
            .add("gone", rows_of("SELECT count(*) FROM sc_sf WHERE _del = 0 AND sf_scode = '" + dropped + "'"))
            .add("movements", rows_of("SELECT count(*), total(mo_qty) FROM sc_mo WHERE _del = 0 AND mo_scode = '" + kept + "'"))
            .add("years", rows_of("SELECT to_year, to_sqty, to_sval, to_pqty FROM sc_to WHERE _del = 0 AND to_scode = '" +
                                  kept + "' ORDER BY to_year"))
            .add("months", rows_of("SELECT sd_year, sd_jan, sd_dec FROM sc_sd WHERE _del = 0 AND sd_scode = '" + kept +
                                   "' ORDER BY sd_year"))
            .add("parts", rows_of("SELECT mc_acode, mc_mcode, mc_pref, mc_lcost FROM sc_mc WHERE _del = 0 AND mc_scode = '" +
                                  kept + "' ORDER BY mc_acode, mc_mcode"))
            .add("links", rows_of("SELECT xr_type, xr_scode, xr_xcode FROM sc_xr WHERE _del = 0 ORDER BY 1, 2, 3"));
    }
};

// The plain side's database: the same rows as the books' (closed), with an index of plain
// columns for each of our orders (the fields each key names, in order).
void plain_copy(bench::BenchCompany& books, bench::PlainDb& p) {
    // From here on the books have no open session: the callers use only their codes, their folder
    // and left().
    books.ds.reset();
    // The handle is opened here but closed by the caller, after it has finalized its statements.
    sqlite3_open((books.dir + "/plain.db").c_str(), &p.db);
    // With a write-ahead log and NORMAL, SQLite syncs at checkpoints and not at each commit, which
    // matters most for the kit builds with their one transaction each.
    p.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    p.exec(("ATTACH '" + books.dir + "/" + db::database_file_name + "' AS ours").c_str());
    for (const char* t : kTables) {
        const db::TableDef& def = db::Layouts::instance().get(t);
        // CREATE TABLE AS copies column names and values, deleted rows included, but no defaults,
        // keys or indexes. An insert into a copy must therefore write _del = 0 itself: left out it
        // would be NULL, and the row would fail every _del = 0 test.
        p.exec(("CREATE TABLE " + std::string(t) + " AS SELECT * FROM ours." + t).c_str());
        // The index name carries the position in the layout, counted from 1. BM_KitBuild_Plain
        // drops sc_mo_6 and sc_mo_7 by these names, so a change in the numbering or in the order
        // of the layout's indexes has to be followed there.
        for (size_t i = 0; i < def.indexes.size(); ++i) {
            std::string cols;
            const std::string& key = def.index_keys[i];
            // Where each field stands in the key, with its name. Fields are searched in layout
            // order, so the positions are needed to put them back in key order.
            std::vector<std::pair<size_t, std::string>> at;
            // A field's name as a whole word of the key: mo_qty is not a field of a key on mo_qtyfifo.
            auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
            // Looks past matches inside longer names until one stands as a whole word, then stops,
            // so a field that a key names twice is indexed once.
            for (const auto& f : def.fields)
                for (size_t pos = key.find(f.name); pos != std::string::npos; pos = key.find(f.name, pos + 1))
                    if ((pos == 0 || !word(key[pos - 1])) &&
                        (pos + f.name.size() == key.size() || !word(key[pos + f.name.size()]))) {
                        at.emplace_back(pos, f.name);
                        break;
                    }
            // Sorting the pairs sorts by position: mo_date found at 14 and mo_scode at 0 would
            // give the columns mo_scode, mo_date.
            std::sort(at.begin(), at.end());
            // A key that names no field leaves cols empty and gets no index; its number is skipped
            // and not given to the next one.
            for (const auto& [pos, name] : at) cols += (cols.empty() ? "" : ", ") + name;
            if (!cols.empty())
                p.exec(("CREATE INDEX " + std::string(t) + "_" + std::to_string(i + 1) + " ON " + t + "(" + cols + ")").c_str());
        }
    }
    // Leaves the connection with its own file alone, so the timed statements and their commits
    // touch no other database.
    p.exec("DETACH ours");
}

// The books are built before the timed loop. A merge uses up the dropped item, so one set of books
// serves one iteration, which is why the registration fixes the count at 1.
void BM_Merge_Ours(benchmark::State& state) {
    auto books = std::make_unique<Books>("acc-sc-merge-bench");
    for (auto _ : state)
        if (!stock::sc_join_items(books->ctx(), books->kept, books->dropped, true, true))
            throw std::runtime_error("merge refused");
    bench::ours(state, "the merged item", books->left());
}

// Does the merge as set-based statements whose order matters. For years, months and parts, rows
// that both items have are first combined into the kept one, then the dropped item's copies are
// flagged deleted, and only then is the rest moved to the kept code. Moving first would leave two
// live rows for one year or part.
void BM_Merge_Plain(benchmark::State& state) {
    auto books = std::make_unique<Books>("acc-sc-merge-bench-plain");
    bench::PlainDb p;
    plain_copy(*books, p);
    // The codes are spliced into the SQL as quoted text, so they must not contain a quote mark
    // themselves.
    const std::string k = "'" + books->kept + "'", d = "'" + books->dropped + "'";
    auto run = [&](const std::string& sql) { p.exec(sql.c_str()); };
    for (auto _ : state) {
        run("BEGIN IMMEDIATE");
        // Inside the subquery sc_st is the kept row being updated and x the dropped one. A
        // subquery that finds no row would set all these columns to NULL, so this has to run while
        // the dropped row is still live.
        run("UPDATE sc_st SET (st_qty_stk, st_qty_res, st_qty_sop, st_qty_pop, st_tot_val, st_tot_cst, st_log) = "
            "(SELECT sc_st.st_qty_stk + x.st_qty_stk, sc_st.st_qty_res + x.st_qty_res, sc_st.st_qty_sop + x.st_qty_sop, "
            "sc_st.st_qty_pop + x.st_qty_pop, sc_st.st_tot_val + x.st_tot_val, sc_st.st_tot_cst + x.st_tot_cst, "
            "sc_st.st_log || 'Item DROP superceded to this item' FROM sc_st x WHERE x._del = 0 AND x.st_scode = " + d +
            ") WHERE _del = 0 AND st_scode = " + k);
        run("UPDATE sc_st SET _del = 1 WHERE st_scode = " + d);
        run("UPDATE sc_sf SET _del = 1 WHERE sf_scode = " + d);
        // Other items that refer to the dropped item by sf_xcode are pointed at the kept one.
        run("UPDATE sc_sf SET sf_xcode = " + k + " WHERE _del = 0 AND sf_xcode = " + d);
        // The IN test limits the update to years the dropped item has too. Without it the kept
        // item's 2025 would find no partner and its figures would become NULL.
        run("UPDATE sc_to SET (to_sqty, to_sval, to_cval, to_pqty, to_pval) = (SELECT sc_to.to_sqty + x.to_sqty, "
            "sc_to.to_sval + x.to_sval, sc_to.to_cval + x.to_cval, sc_to.to_pqty + x.to_pqty, sc_to.to_pval + x.to_pval "
            "FROM sc_to x WHERE x._del = 0 AND x.to_scode = " + d + " AND x.to_year = sc_to.to_year) WHERE _del = 0 AND "
            "to_scode = " + k + " AND to_year IN (SELECT to_year FROM sc_to WHERE _del = 0 AND to_scode = " + d + ")");
        // Only after the sums above, which read live rows of the dropped item alone: flagged
        // earlier, the five shared years would be lost from the totals.
        run("UPDATE sc_to SET _del = 1 WHERE _del = 0 AND to_scode = " + d +
            " AND to_year IN (SELECT to_year FROM sc_to WHERE _del = 0 AND to_scode = " + k + ")");
        // What is still live here has no counterpart on the kept item, in this company the year
        // 2019.
        run("UPDATE sc_to SET to_scode = " + k + " WHERE _del = 0 AND to_scode = " + d);
        // Two lists built in the same month order, "sd_jan, sd_feb, ..." and "sc_sd.sd_jan +
        // x.sd_jan, ...". The row assignment pairs them by position, so they must stay in step.
        std::string months, sums;
        for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
            months += std::string(months.empty() ? "" : ", ") + "sd_" + m;
            sums += std::string(sums.empty() ? "" : ", ") + "sc_sd.sd_" + m + " + x.sd_" + m;
        }
        // The monthly rows follow the same three steps as the yearly ones. For 2024 both rows hold
        // 1 in January and 4 in December, and the kept one ends with 2 and 8.
        run("UPDATE sc_sd SET (" + months + ") = (SELECT " + sums + " FROM sc_sd x WHERE x._del = 0 AND x.sd_scode = " + d +
            " AND x.sd_year = sc_sd.sd_year) WHERE _del = 0 AND sd_scode = " + k +
            " AND sd_year IN (SELECT sd_year FROM sc_sd WHERE _del = 0 AND sd_scode = " + d + ")");
        run("UPDATE sc_sd SET _del = 1 WHERE _del = 0 AND sd_scode = " + d +
            " AND sd_year IN (SELECT sd_year FROM sc_sd WHERE _del = 0 AND sd_scode = " + k + ")");
        run("UPDATE sc_sd SET sd_scode = " + k + " WHERE _del = 0 AND sd_scode = " + d);
        run("UPDATE sc_rq SET rq_scode = " + k + " WHERE _del = 0 AND rq_scode = " + d);
        // Parts: the kept record of a supplier and part code takes the later last cost.
        run("UPDATE sc_mc SET (mc_lcost, mc_clcost, mc_curr, mc_ldate, mc_ltype, mc_lcode) = (SELECT x.mc_lcost, "
            "x.mc_clcost, x.mc_curr, x.mc_ldate, x.mc_ltype, x.mc_lcode FROM sc_mc x WHERE x._del = 0 AND x.mc_scode = " + d +
            " AND x.mc_acode = sc_mc.mc_acode AND x.mc_mcode = sc_mc.mc_mcode AND x.mc_ldate > sc_mc.mc_ldate) WHERE "
            "_del = 0 AND mc_scode = " + k + " AND EXISTS (SELECT 1 FROM sc_mc x WHERE x._del = 0 AND x.mc_scode = " + d +
            " AND x.mc_acode = sc_mc.mc_acode AND x.mc_mcode = sc_mc.mc_mcode AND x.mc_ldate > sc_mc.mc_ldate)");
        // Flags the dropped item's copies of parts the kept item has, after their later costs were
        // taken over. Here that is P0 to P9.
        run("UPDATE sc_mc SET _del = 1 WHERE _del = 0 AND mc_scode = " + d + " AND EXISTS (SELECT 1 FROM sc_mc x WHERE "
            "x._del = 0 AND x.mc_scode = " + k + " AND x.mc_acode = sc_mc.mc_acode AND x.mc_mcode = sc_mc.mc_mcode)");
        // Keeps the kept item's preferred part the only one. It has to come before the move, since
        // afterwards the incoming parts can no longer be told from the kept item's own.
        run("UPDATE sc_mc SET mc_pref = 'N' WHERE _del = 0 AND mc_scode = " + d + " AND EXISTS (SELECT 1 FROM sc_mc x "
            "WHERE x._del = 0 AND x.mc_scode = " + k + " AND x.mc_pref = 'Y')");
        run("UPDATE sc_mc SET mc_scode = " + k + " WHERE _del = 0 AND mc_scode = " + d);
        // A link between the two items would become a link of the kept item to itself once both
        // codes are the same, so such links are flagged before the two rewrites.
        run("UPDATE sc_xr SET _del = 1 WHERE _del = 0 AND (xr_scode = " + d + " OR xr_scode = " + k + ") AND (xr_xcode = " +
            d + " OR xr_xcode = " + k + ")");
        run("UPDATE sc_xr SET xr_scode = " + k + " WHERE _del = 0 AND xr_scode = " + d);
        run("UPDATE sc_xr SET xr_xcode = " + k + " WHERE _del = 0 AND xr_xcode = " + d);
        run("UPDATE sc_sp SET sp_scode = " + k + " WHERE _del = 0 AND sp_scode = " + d);
        // The largest step: 10^5 rows change, and with them their entries in each index that
        // includes mo_scode. The movements keep the old text in mo_sku.
        run("UPDATE sc_mo SET mo_scode = " + k + " WHERE _del = 0 AND mo_scode = " + d);
        run("COMMIT");
    }
    // What it left, read from its own database.
    sqlite3* ours_file = books->plain;
    // left() reads through this handle, so lending it p.db makes the same queries read the plain
    // side's result. The books' own handle is put back before p.db is closed, so they are not left
    // holding a closed one.
    books->plain = p.db;
    bench::plain(state, "the merged item", books->left());
    books->plain = ours_file;
    sqlite3_close(p.db);
}

ACC_BENCHMARK(BM_Merge_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Merge_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Kit builds.

constexpr int kComponents = 50;
// Has to stay well below the 1,000,000 of each component in stock; at one of each per build,
// 999,800 remain at the end.
constexpr int kBuilds = 200;

// A kit of 50 components, each in stock at an average cost of 2.00 (AVCO).
struct KitBooks : bench::BenchCompany {
    std::string kit;
    explicit KitBooks(const char* folder) : BenchCompany(bench::per_process(folder)) {
        company.app_year = "2025";
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : kTables) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        start_counters({data::counter::sc_item, data::counter::sc_movement, data::counter::sc_document});
        // The cost method is a numbered record of ac_st. It is set before any stock is put in, so
        // the opening balances are already entered under average cost.
        db::Cursor& acst = ds->get("ac_st");
        acst.go(data::ac_st::sc_cost_method);
        acst.replace("st_num", Value(Decimal(stock::avco)));
        kit = stock::sc_create_stock_item(ctx(), "KIT", "Kit").value();
        // Each component opens with 1,000,000 units at 2, a cost of 2,000,000. Builds take
        // quantity and cost out in proportion, so the average stays at 2 throughout.
        for (int k = 0; k < kComponents; ++k) {
            const std::string part = stock::sc_create_stock_item(ctx(), "PART" + std::to_string(k), "Part").value();
            stock::StockMove m;
            m.cscode = part;
            m.type = stock::opening_balance;
            m.quantity = Decimal(1'000'000);
            m.cost_price = Decimal(2);
            m.date = Date::from_ymd(2025, 1, 1);
            stock::sc_put_stock(ctx(), m).value();
            stock::sc_add_link(ctx(), stock::kit_component, kit, part, Decimal(1)).value();
        }
    }
    // Checks 200 x 51 = 10,200 movements and 200 headers, then the layer totals and the stock
    // figures of all 51 items.
    bench::Figures left() {
        return rows_of("SELECT count(*), total(mo_qty), total(mo_cost) FROM sc_mo WHERE _del = 0 AND mo_type = 7")
            .add("headers", rows_of("SELECT count(*) FROM sc_mh WHERE _del = 0 AND mh_type = 7"))
            .add("layers", rows_of("SELECT total(mo_qtyfifo), total(mo_qtylifo) FROM sc_mo WHERE _del = 0"))
            .add("items", rows_of("SELECT st_scode, st_qty_stk, st_tot_cst FROM sc_st WHERE _del = 0 ORDER BY st_scode"));
    }
};

void BM_KitBuild_Ours(benchmark::State& state) {
    auto books = std::make_unique<KitBooks>("acc-sc-kit-bench");
    const frame::Book b = books->ctx();
    for (auto _ : state)
        for (int i = 0; i < kBuilds; ++i)
            if (!stock::sc_build_kits(b, books->kit, Decimal(1), Date::from_ymd(2025, 3, 1)))
                throw std::runtime_error("build refused");
    // Reports the rate in kits built, not in passes of the loop that holds 200 of them.
    state.SetItemsProcessed(state.iterations() * kBuilds);
    bench::ours(state, "the kits built", books->left());
}

// Prepares its statements once, ahead of the timed loop, and resets them between uses. Each build
// reads the links, takes a document number, writes one movement out per component while adding up
// the cost, and enters the kit with that total.
void BM_KitBuild_Plain(benchmark::State& state) {
    auto books = std::make_unique<KitBooks>("acc-sc-kit-bench-plain");
    bench::PlainDb p;
    plain_copy(*books, p);
    // The open-layer orders (by_open_fifo, by_open_lifo) as plain SQLite keeps them: the
    // movements still holding a layer, by item and date.
    p.exec("DROP INDEX sc_mo_6; DROP INDEX sc_mo_7;"
           "CREATE INDEX sc_mo_6 ON sc_mo(mo_scode, mo_date) WHERE _del = 0 AND mo_qtyfifo > 0;"
           "CREATE INDEX sc_mo_7 ON sc_mo(mo_scode, mo_date) WHERE _del = 0 AND mo_qtylifo > 0;");
    const std::string kit = books->kit;
    sqlite3_stmt* links = p.prep("SELECT xr_xcode, xr_qty_req FROM sc_xr WHERE _del = 0 AND xr_type = 'K' AND xr_scode = ?1 "
                                 "ORDER BY xr_xcode");
    sqlite3_stmt* item = p.prep("SELECT st_qty_stk, st_qty_res, st_tot_cst, st_control FROM sc_st WHERE _del = 0 AND "
                                "st_scode = ?1");
    sqlite3_stmt* sku = p.prep("SELECT sf_sku, sf_desc FROM sc_sf WHERE _del = 0 AND sf_scode = ?1");
    // Takes a number and moves the counter on in one statement. The RETURNING expression sees the
    // new value, hence the minus 1: a counter at 41 is stored as 42 and gives 41.
    sqlite3_stmt* counter = p.prep("UPDATE ac_st SET st_num = st_num + 1 WHERE _recno = ?1 RETURNING st_num - 1");
    sqlite3_stmt* header = p.prep("INSERT INTO sc_mh (_del, mh_href, mh_date, mh_type, mh_acode, mh_source, mh_cdate, "
                                  "mh_ctime, mh_cwho) VALUES (0, printf('%8d', ?1), 20250301, 7, ?2, 'SC', 20250301, "
                                  "'09:00:00', 'BENCH')");
    // ?8 fills both the cost and the cost price, and ?9 the quantity that price is for, so a
    // movement's price is its whole cost per its whole quantity.
    sqlite3_stmt* movement = p.prep("INSERT INTO sc_mo (_del, mo_mref, mo_scode, mo_href, mo_acode, mo_date, mo_type, mo_sku, "
                                    "mo_desc, mo_qty, mo_cost, mo_cstprc, mo_cstper) VALUES (0, printf('%8d', ?1), ?2, "
                                    "printf('%8d', ?3), ?4, 20250301, 7, ?5, ?6, ?7, ?8, ?8, ?9)");
    // A component's oldest and newest open layers, each column going down by what is taken
    // (costed by average cost, stock taken out keeps both columns whole; this company's
    // movements in hold no layers, so the look-ups find none, as the engine's do).
    sqlite3_stmt* fifo_layer = p.prep("SELECT rowid, mo_qtyfifo FROM sc_mo WHERE _del = 0 AND mo_scode = ?1 AND "
                                      "mo_qtyfifo > 0 ORDER BY mo_date, rowid LIMIT 1");
    sqlite3_stmt* lifo_layer = p.prep("SELECT rowid, mo_qtylifo FROM sc_mo WHERE _del = 0 AND mo_scode = ?1 AND "
                                      "mo_qtylifo > 0 ORDER BY mo_date DESC, rowid DESC LIMIT 1");
    sqlite3_stmt* layers = p.prep("UPDATE sc_mo SET mo_qtyfifo = ?2, mo_qtylifo = ?3 WHERE rowid = ?1");
    // Gives the layer's rowid and what it still holds, or 0 and 0 if the item has no open layer.
    // Zero can mean none because the rowids of these tables start at 1. A layer too small for the
    // build stops the run, since the code below takes from one layer only.
    auto layer = [&](sqlite3_stmt* q, const std::string& code, sqlite3_int64 needed) {
        bench::PlainDb::text(q, 1, code);
        std::pair<sqlite3_int64, sqlite3_int64> at{0, 0};
        if (sqlite3_step(q) == SQLITE_ROW) at = {sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1)};
        sqlite3_reset(q);
        if (at.first && at.second < needed) throw std::runtime_error("one layer covers a build here");
        return at;
    };
    sqlite3_stmt* figures = p.prep("UPDATE sc_st SET st_qty_stk = st_qty_stk + ?2, st_tot_cst = st_tot_cst + ?3 WHERE "
                                   "_del = 0 AND st_scode = ?1");
    // One step is enough: SQLite makes the whole change before it returns the first RETURNING row,
    // so the reset loses nothing.
    auto next = [&](int slot) {
        sqlite3_bind_int(counter, 1, slot);
        sqlite3_step(counter);
        const sqlite3_int64 n = sqlite3_column_int64(counter, 0);
        sqlite3_reset(counter);
        return n;
    };
    for (auto _ : state)
        for (int i = 0; i < kBuilds; ++i) {
            // Takes the write lock before the first read, so the figures read cannot be changed by
            // another writer before they are updated.
            p.exec("BEGIN IMMEDIATE");
            // The kit's row is read for the work alone; its values are not used.
            bench::PlainDb::text(item, 1, kit);
            sqlite3_step(item);
            sqlite3_reset(item);
            struct Part {
                std::string code;
                // In hundredths, as quantities are stored: one unit is 100.
                sqlite3_int64 per;
            };
            // The links are read out in full and the text copied, since a column's text is only
            // valid until the statement is stepped or reset.
            std::vector<Part> parts;
            bench::PlainDb::text(links, 1, kit);
            while (sqlite3_step(links) == SQLITE_ROW)
                parts.push_back({reinterpret_cast<const char*>(sqlite3_column_text(links, 0)), sqlite3_column_int64(links, 1)});
            sqlite3_reset(links);
            const sqlite3_int64 href = next(data::counter::sc_document);
            sqlite3_bind_int64(header, 1, href);
            bench::PlainDb::text(header, 2, kit);
            bench::PlainDb::step(header);
            // The components' costs added up, which become the kit's: 50 x 200 = 10,000
            // hundredths, or 100.00 a kit.
            sqlite3_int64 total = 0;
            for (const Part& part : parts) {
                bench::PlainDb::text(item, 1, part.code);
                sqlite3_step(item);
                const sqlite3_int64 qty = sqlite3_column_int64(item, 0), tot = sqlite3_column_int64(item, 2);
                sqlite3_reset(item);
                // The share of the total cost that goes with the quantity taken: 200,000,000 x 100
                // / 100,000,000 = 200, or 2.00. Multiplying first keeps the fraction, and the
                // product of 2 x 10^10 needs the 64 bits. An item without stock costs nothing and
                // avoids a division by zero.
                const sqlite3_int64 cost = qty == 0 ? 0 : tot * part.per / qty;  // hundredths
                bench::PlainDb::text(sku, 1, part.code);
                sqlite3_step(sku);
                const std::string code(reinterpret_cast<const char*>(sqlite3_column_text(sku, 0)));
                const std::string desc(reinterpret_cast<const char*>(sqlite3_column_text(sku, 1)));
                sqlite3_reset(sku);
                sqlite3_bind_int64(movement, 1, next(data::counter::sc_movement));
                bench::PlainDb::text(movement, 2, part.code);
                sqlite3_bind_int64(movement, 3, href);
                bench::PlainDb::text(movement, 4, kit);
                bench::PlainDb::text(movement, 5, code);
                bench::PlainDb::text(movement, 6, desc);
                sqlite3_bind_int64(movement, 7, -part.per);
                sqlite3_bind_int64(movement, 8, cost);
                sqlite3_bind_int64(movement, 9, part.per);
                bench::PlainDb::step(movement);
                const auto oldest = layer(fifo_layer, part.code, part.per), newest = layer(lifo_layer, part.code, part.per);
                // The update below writes both columns of a single row, so the oldest and the
                // newest layer have to be the same movement.
                if (oldest.first != newest.first) throw std::runtime_error("one layer per component here");
                if (oldest.first) {
                    sqlite3_bind_int64(layers, 1, oldest.first);
                    sqlite3_bind_int64(layers, 2, oldest.second - part.per);
                    sqlite3_bind_int64(layers, 3, newest.second - part.per);
                    bench::PlainDb::step(layers);
                }
                bench::PlainDb::text(figures, 1, part.code);
                sqlite3_bind_int64(figures, 2, -part.per);
                sqlite3_bind_int64(figures, 3, -cost);
                bench::PlainDb::step(figures);
                total += cost;
            }
            // The kit comes last because its cost is known only now. It shares the document number
            // with the components, whose movements name the kit in mo_acode, while its own is left
            // empty.
            sqlite3_bind_int64(movement, 1, next(data::counter::sc_movement));
            bench::PlainDb::text(movement, 2, kit);
            sqlite3_bind_int64(movement, 3, href);
            bench::PlainDb::text(movement, 4, "");
            bench::PlainDb::text(movement, 5, "KIT");
            bench::PlainDb::text(movement, 6, "Kit");
            // One kit in hundredths; with the total per 100 as its price, that is 100.00 for one.
            sqlite3_bind_int64(movement, 7, 100);
            sqlite3_bind_int64(movement, 8, total);
            sqlite3_bind_int64(movement, 9, 100);
            bench::PlainDb::step(movement);
            bench::PlainDb::text(figures, 1, kit);
            sqlite3_bind_int64(figures, 2, 100);
            sqlite3_bind_int64(figures, 3, total);
            bench::PlainDb::step(figures);
            p.exec("COMMIT");
        }
    state.SetItemsProcessed(state.iterations() * kBuilds);
    // All statements have to be finalized before sqlite3_close, which refuses to close a
    // connection that still has some.
    for (sqlite3_stmt* st : {links, item, sku, counter, header, movement, figures, fifo_layer, lifo_layer, layers})
        sqlite3_finalize(st);
    sqlite3* ours_file = books->plain;
    books->plain = p.db;
    bench::plain(state, "the kits built", books->left());
    books->plain = ours_file;
    sqlite3_close(p.db);
}

// One iteration on both sides: left() checks running totals, so the sides agree only after the
// same number of builds.
ACC_BENCHMARK(BM_KitBuild_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_KitBuild_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
