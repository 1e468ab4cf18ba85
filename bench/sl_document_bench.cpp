// Loading a stored sales document into the document window's memory: one document of
// 900 lines (every other one a stock line) and 900 cost lines, loaded again and again
// (header lock, lines with their stock items and analysis codes, tax rows, cost lines
// with their items' codes); against plain SQLite reading the same rows by key from the
// same tables in the same database file. One iteration is one load.
//
//   build/bench/sl_document_bench --benchmark_repetitions=3
//
// The goal: a load within 2 times the plain reads, and under 100 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sl.h"
#include "platform/db/database.h"
#include "sales/sl_document.h"

namespace {

using namespace acc;
using bench::prepare;

// Times one large sales document being loaded through the engine and through hand-written SQLite,
// and hands both results to the bench helpers under the same label. The OneDocument constructor
// fills the tables, leaves the sl_th cursor on the document and then opens a second connection for
// the plain queries. Both benchmarks take their books from books(). Each reads its settings or
// prepares its statements before the timed loop, repeats the whole load in every iteration and
// reports its line counts at the end.
constexpr int kLines = 900;
constexpr int kItems = 50;
const std::string kCode = "       1";

using bench::code8;

struct OneDocument : bench::BenchCompany {
    OneDocument() : BenchCompany(bench::per_process("acc-sl-document-bench")) {
        open_session();
        create_tables({"sl_th", "sl_td", "sl_tc", "sl_tx", "sc_st", "sc_sf", "ac_cd", "em_ed", "ac_st"});
        start_counters({});
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tc = ds->open("sl_tc");
        db::Cursor& tx = ds->open("sl_tx");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& cd = ds->open("ac_cd");
        {
            // One transaction covers all 1,903 rows, so the fixture pays for one commit and not
            // for one per row.
            db::Transaction t(th.database());
            cd.append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_ncode1", Value("    4000")},
                       {"cd_rate1", Value(Decimal(1))}});
            for (int i = 1; i <= kItems; ++i) {
                st.append({{"st_scode", Value(code8(i))}, {"st_qty_stk", Value(Decimal(100))},
                           {"st_control", Value("Y")}, {"st_uoi", Value(Decimal(1))}});
                sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value("ITEM" + std::to_string(i))}});
            }
            // The amounts agree with the rows below: 900 lines at 10 make 9,000 of goods, tax at
            // 20 per cent adds 1,800, and the header carries 10,800. A change to kLines or to the
            // price has to be carried into the header and the tax row by hand.
            th.append({{"th_tcode", Value(kCode)}, {"th_acode", Value("       1")}, {"th_hist", Value("C")},
                       {"th_type", Value(Decimal(1))}, {"th_tdate", Value(Date::from_ymd(2025, 3, 10))},
                       {"th_ref", Value("INV1")}, {"th_curr", Value("GBP")}, {"th_cvalue", Value(Decimal(10800))},
                       {"th_ctax", Value(Decimal(1800))}, {"th_value", Value(Decimal(10800))}});
            for (int n = 1; n <= kLines; ++n) {
                const bool stock = n % 2 == 1;
                td.append({{"td_tcode", Value(kCode)}, {"td_line", Value(code8(n).substr(5))},
                           {"td_qty", Value(Decimal(1))}, {"td_desc", Value("Line " + std::to_string(n))},
                           {"td_sanal", Value("GOODS")}, {"td_taxcode", Value(Decimal(1))},
                           {"td_ceach", Value(Decimal(10))}, {"td_cvalue", Value(Decimal(10))},
                           {"td_ident", Value(Decimal(stock ? n : 0))},
                           {"td_scode", Value(stock ? code8(n % kItems + 1) : std::string())}});
                tc.append({{"tc_tcode", Value(kCode)}, {"tc_ident", Value(Decimal(n))}, {"tc_qty", Value(Decimal(1))},
                           {"tc_desc", Value("Cost " + std::to_string(n))}, {"tc_each", Value(Decimal(4))},
                           {"tc_value", Value(Decimal(4))}, {"tc_scode", Value(code8(n % kItems + 1))}});
            }
            tx.append({{"tx_tcode", Value(kCode)}, {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(Decimal(9000))},
                       {"tx_rate1", Value(Decimal(20))}, {"tx_tax1", Value(Decimal(1800))},
                       {"tx_ctax1", Value(Decimal(1800))}});
            t.commit();
        }
        // The load is not told which document to read, so the sl_th cursor must stand on the
        // header before the benchmark runs. A missing header stops the bench here.
        th.set_order(data::sl_th::by_code);
        if (!th.seek_exact(kCode)) throw std::runtime_error("no document");
        // Opened after the commit, because another connection sees only committed rows. It needs
        // write access to create the indexes, which follow the WHERE and ORDER BY columns of the
        // plain queries: (td_tcode, td_line) gives the lines in order without a sort.
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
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

OneDocument& books() { return bench::books<OneDocument>(); }

void BM_LoadDocument_Ours(benchmark::State& state) {
    OneDocument& b = books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    const sales::DocumentSettings settings = sales::read_document_settings(book);
    // The same Document takes every load. The counts must be exactly 900 after each pass, so a
    // load has to replace the lines of the one before, not add to them.
    sales::Document doc;
    b.ds->select("sl_th");
    for (auto _ : state) {
        auto r = sales::load_document(book, doc, settings);
        if (!r.ok() || doc.invoice_top != kLines || doc.costs_top != kLines) throw std::runtime_error("load failed");
        benchmark::DoNotOptimize(doc.cost);
    }
    state.SetItemsProcessed(state.iterations());
    bench::ours(state, "the document loaded",
                bench::Figures{}.add("lines", static_cast<long long>(doc.invoice_top)).add("cost lines", static_cast<long long>(doc.costs_top)));
}

// Plain SQLite: the header, its lines with each stock line's item and the analysis code,
// its tax rows and its cost lines with each item's code, every row read by key.
void BM_LoadDocument_Plain(benchmark::State& state) {
    OneDocument& b = books();
    sqlite3_stmt* header = prepare(b.plain, "SELECT * FROM sl_th WHERE th_tcode = ?1 AND _del=0");
    sqlite3_stmt* lines = prepare(b.plain, "SELECT * FROM sl_td WHERE td_tcode = ?1 AND _del=0 ORDER BY td_line");
    sqlite3_stmt* item = prepare(b.plain, "SELECT st_qty_stk, st_qty_res, st_control, st_uoi, st_comm, st_ctype "
                                          "FROM sc_st WHERE st_scode = ?1 AND _del=0");
    sqlite3_stmt* code = prepare(b.plain, "SELECT cd_ncode1, cd_rate1 FROM ac_cd WHERE cd_type = 'S' AND cd_code = ?1 AND _del=0");
    sqlite3_stmt* taxes = prepare(b.plain, "SELECT * FROM sl_tx WHERE tx_tcode = ?1 AND _del=0 ORDER BY tx_taxcode");
    sqlite3_stmt* costs = prepare(b.plain, "SELECT * FROM sl_tc WHERE tc_tcode = ?1 AND _del=0 ORDER BY tc_ident");
    sqlite3_stmt* sku = prepare(b.plain, "SELECT sf_sku FROM sc_sf WHERE sf_scode = ?1 AND _del=0");
    // Runs a bound statement to its end and counts its rows. The reset is required, as SQLite
    // refuses a new binding on a statement that was stepped and not reset.
    auto run = [](sqlite3_stmt* q) {
        long n = 0;
        while (sqlite3_step(q) == SQLITE_ROW) ++n;
        sqlite3_reset(q);
        return n;
    };
    const int scode_col = [&] {
        for (int c = 0; c < sqlite3_column_count(lines); ++c)
            if (std::string(sqlite3_column_name(lines, c)) == "td_scode") return c;
        throw std::runtime_error("no td_scode");
    }();
    const int tc_scode_col = [&] {
        for (int c = 0; c < sqlite3_column_count(costs); ++c)
            if (std::string(sqlite3_column_name(costs, c)) == "tc_scode") return c;
        throw std::runtime_error("no tc_scode");
    }();
    long rows = 0, line_rows = 0, cost_rows = 0;
    for (auto _ : state) {
        line_rows = cost_rows = 0;
        sqlite3_bind_text(header, 1, kCode.c_str(), -1, SQLITE_STATIC);
        rows += run(header);
        sqlite3_bind_text(lines, 1, kCode.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            ++rows;
            ++line_rows;
            const unsigned char* s = sqlite3_column_text(lines, scode_col);
            if (s && s[0] && std::string(reinterpret_cast<const char*>(s)).find_first_not_of(' ') != std::string::npos) {
                // The text belongs to the current row of lines and is gone at that statement's
                // next step, so SQLite is told to copy it. kCode outlives the statements and is
                // bound without a copy.
                sqlite3_bind_text(item, 1, reinterpret_cast<const char*>(s), -1, SQLITE_TRANSIENT);
                rows += run(item);
            }
            // The fixture gives every line this one analysis code, so a constant padded to eight
            // characters is bound, yet the lookup is still made for each line.
            sqlite3_bind_text(code, 1, "GOODS   ", -1, SQLITE_STATIC);
            rows += run(code);
        }
        sqlite3_reset(lines);
        sqlite3_bind_text(taxes, 1, kCode.c_str(), -1, SQLITE_STATIC);
        rows += run(taxes);
        sqlite3_bind_text(costs, 1, kCode.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(costs) == SQLITE_ROW) {
            ++rows;
            ++cost_rows;
            const unsigned char* s = sqlite3_column_text(costs, tc_scode_col);
            // Every cost line of the fixture has an item, so there is no test for a blank code; a
            // null pointer would bind NULL and match no row.
            sqlite3_bind_text(sku, 1, reinterpret_cast<const char*>(s), -1, SQLITE_TRANSIENT);
            rows += run(sku);
        }
        sqlite3_reset(costs);
    }
    for (sqlite3_stmt* q : {header, lines, item, code, taxes, costs, sku}) sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations());
    if (rows == 0) throw std::runtime_error("the plain side read nothing");
    bench::plain(state, "the document loaded", bench::Figures{}.add("lines", line_rows).add("cost lines", cost_rows));
}

ACC_BENCHMARK(BM_LoadDocument_Ours)->Unit(benchmark::kMillisecond)->Iterations(1000);
ACC_BENCHMARK(BM_LoadDocument_Plain)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

ACC_BENCH_MAIN()
