// Two reads every document window makes as it opens, against plain SQLite reading the same
// rows from the same database file:
//
// - Tax tables: the company's tax tables read again over 100 tax codes of four levels,
//   as after a save in the tax code window (and whenever a window that prices tax opens);
//   plain SQLite reads the type's rows in code order and the four level-name slots. Goal:
//   within 1.5 times the plain read and under 2 ms.
// - Layout choice: the layout choice window opened on a type with 10^3 layouts (beside
//   10^3 of another type) until its list shows, then closed; plain SQLite reads the type's
//   rows by description through an index of the same key. Goal: within 1.5 times the
//   plain read and under 50 ms.
//
//   build/bench/tax_layout_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/settings_slots.h"
#include "frame/procs/tax.h"
#include "frame/window/layout_select.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kCodes = 100;
constexpr int kLayouts = 1000;
const std::array<std::string, frame::tax_level_count> kLevels = {"VAT", "PST", "HST", "EXT"};

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-tax-layout-bench")) {
        frame::register_layout_select_windows(registry);
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dl"});
        start_counters({});
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::tax_short_names);
        st.replace("st_str", Value("VAT   PST   HST   EXT   "));
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& dl = ds->open("ac_dl");
        {
            db::Transaction tx(cd.database());
            for (int i = 0; i < kCodes; ++i) {
                cd.append({{"cd_type", Value("T")}, {"cd_code", Value(text::pad_left(std::to_string(i), 2))},
                           {"cd_desc", Value("Tax code " + std::to_string(i))},
                           {"cd_rate1", Value(Decimal(i % 25))}, {"cd_rate2", Value(Decimal(i % 7))},
                           {"cd_rate3", Value(Decimal(i % 3))}, {"cd_rate4", Value(Decimal(i % 2))},
                           {"cd_ncode1", Value(text::pad_left(std::to_string(100 + i), 8))},
                           {"cd_value", Value(Decimal(i % 5))}, {"cd_ncode5", Value("Y      ")}});
                // Codes of other types around them, as a company has.
                cd.append({{"cd_type", Value("S")}, {"cd_code", Value("S" + std::to_string(i))}});
                cd.append({{"cd_type", Value("U")}, {"cd_code", Value("U" + std::to_string(i))}});
            }
            char code[8];
            for (int i = 0; i < 2 * kLayouts; ++i) {
                std::snprintf(code, sizeof code, "%05d", i + 1);
                dl.append({{"dl_code", Value(code)}, {"dl_type1", Value("SL")}, {"dl_type2", Value(i % 2 ? "I" : "R")},
                           {"dl_type3", Value("P")}, {"dl_desc", Value("Layout " + std::to_string((i * 7919) % 100000))}});
            }
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_cd_key ON ac_cd(cd_type, cd_code);"
                     "CREATE INDEX IF NOT EXISTS plain_dl_key ON ac_dl(dl_type1, dl_type2, dl_type3, dl_desc);",
                     nullptr, nullptr, nullptr);
    }
};

Books& books() { return bench::books<Books>(); }

// ---- The tax tables.

void BM_TaxTablesReload_Ours(benchmark::State& state) {
    Books& b = books();
    db::DataSession data(b.app->environment());
    frame::TaxTables t;
    for (auto _ : state) {
        t = frame::tax_get_tables(data, kLevels);
        benchmark::DoNotOptimize(t);
    }
    bench::Figures f;
    for (int i = 0; i < frame::tax_code_count; ++i) {
        const frame::TaxRate& r = t.row(i);
        if (r.flags.empty()) continue;
        f.row(i, r.rate[0].to_string(4), r.rate[1].to_string(4), r.rate[2].to_string(4), r.rate[3].to_string(4),
              text::trim(r.ncode[0]), text::trim(r.desc));
    }
    f.add("level names", t.app_tax_desc[0].short_name + t.app_tax_desc[3].short_name);
    bench::ours(state, "the tax tables", f);
}

void BM_TaxTablesReload_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* codes = prepare(b.plain,
                                  "SELECT cd_code, cd_rate1, cd_rate2, cd_rate3, cd_rate4, cd_ncode1, cd_ncode2, "
                                  "cd_ncode3, cd_ncode4, cd_value, cd_desc, cd_text, cd_ncode5 FROM ac_cd "
                                  "WHERE cd_type='T' AND _del=0 ORDER BY cd_type, cd_code");
    sqlite3_stmt* slots = prepare(b.plain, "SELECT st_str FROM ac_st WHERE _recno BETWEEN 215 AND 218");
    bench::Figures f;
    std::string names;
    for (auto _ : state) {
        f = {};
        while (sqlite3_step(codes) == SQLITE_ROW) {
            const auto text_at = [&](int c) {
                const unsigned char* t = sqlite3_column_text(codes, c);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            for (int c : {6, 7, 8, 9, 11, 12}) benchmark::DoNotOptimize(sqlite3_column_text(codes, c));
            // (a rate is kept as an integer of ten-thousandths)
            const auto rate = [&](int c) { return Decimal::from_scaled(sqlite3_column_int64(codes, c), 4).to_string(4); };
            f.row(std::atoi(text_at(0).c_str()), rate(1), rate(2), rate(3), rate(4), text::trim(text_at(5)),
                  text::trim(text_at(10)));
        }
        sqlite3_reset(codes);
        names.clear();
        for (int n = 0; sqlite3_step(slots) == SQLITE_ROW; ++n) {
            const unsigned char* t = sqlite3_column_text(slots, 0);
            if (n == 0 && t) names = reinterpret_cast<const char*>(t);  // the short names
        }
        sqlite3_reset(slots);
    }
    sqlite3_finalize(codes);
    sqlite3_finalize(slots);
    f.add("level names", text::pad_right(text::substr(names, 0, 6), 6) + text::pad_right(text::substr(names, 18, 6), 6));
    bench::plain(state, "the tax tables", f);
}

// ---- The layout choice.

void BM_LayoutChoiceOpen_Ours(benchmark::State& state) {
    Books& b = books();
    std::vector<std::string> shown;
    for (auto _ : state) {
        b.ui.on_modal("app_print_layout_select", [&](forms::Form& w) {
            shown = w.get<forms::ListBox>("lst_layouts").rows();
            b.app->click(w.get<forms::Button>("cmd_cancel"));
        });
        b.app->call("app_print_layout_select", {Value("SLI")});
    }
    bench::Figures f;
    for (const std::string& r : shown) f.row(text::trim(text::left(r, 40)), text::trim(r.substr(r.size() - 5)));
    bench::ours(state, "the layout choice's list", f);
}

void BM_LayoutChoiceOpen_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* q = prepare(b.plain,
                              "SELECT dl_desc, dl_code FROM ac_dl WHERE dl_type1='SL' AND dl_type2='I' AND "
                              "dl_type3='P' AND _del=0 ORDER BY dl_type1, dl_type2, dl_type3, dl_desc");
    // The rows as the list shows them: the description in 40 characters, the code in 5.
    std::vector<std::string> rows, codes;
    char row[64];
    for (auto _ : state) {
        rows.clear();
        codes.clear();
        while (sqlite3_step(q) == SQLITE_ROW) {
            codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
            std::snprintf(row, sizeof row, "%-40.40s  %-5.5s", reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                          codes.back().c_str());
            rows.emplace_back(row);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::Figures f;
    for (const std::string& r : rows) f.row(text::trim(text::left(r, 40)), text::trim(r.substr(r.size() - 5)));
    bench::plain(state, "the layout choice's list", f);
}

ACC_BENCHMARK(BM_TaxTablesReload_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_TaxTablesReload_Plain)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_LayoutChoiceOpen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_LayoutChoiceOpen_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
