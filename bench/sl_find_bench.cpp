// The customer picker over 10^5 customers, as a user types a code into it one key at a
// time ("B", "BK", "BK7", "BK73": each keystroke seeks and shows the page from the
// customer reached); against plain SQLite reading the same page by
// `ac_accno >= ? ORDER BY ac_accno LIMIT n` over the same table in the same database
// file. One iteration is the four keystrokes; items_per_second counts keystrokes.
//
//   build/bench/sl_find_bench --benchmark_repetitions=3
//
// The goal: a keystroke within 1.5 times the plain query's time, and under 20 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_company.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/windows/find_customer.h"
#include "sales/windows/sl_windows.h"

namespace {

using namespace acc;
using bench::plain_keystroke_pages;

constexpr int kCustomers = 100'000;
const char* const kPrefixes[] = {"B", "BK", "BK7", "BK73"};
constexpr int kKeys = 4;

// Visible codes of two letters and four digits, spread over the alphabet.
std::string code_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%c%c%04d", 'A' + i % 26, 'A' + (i / 26) % 26, i % 10000);
    return c;
}

struct Customers : bench::BenchCompany {
    Customers() : BenchCompany(bench::per_process("acc-sl-find-bench")) {
        sales::register_sales_windows(registry);
        open_session();
        create_tables({"sl_ac"});
        db::Cursor& ac = ds->open("sl_ac");
        {
            db::Transaction tx(ac.database());
            for (int i = 0; i < kCustomers; ++i) {
                char acode[16];
                std::snprintf(acode, sizeof acode, "%8d", i + 1);
                ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(code_of(i))},
                           {"ac_name", Value("Customer " + std::to_string(i))}, {"ac_archive", Value(i % 10 ? "" : "Y")}});
            }
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_ac_accno ON sl_ac(ac_accno)", nullptr, nullptr, nullptr);
    }
};

Customers& customers() { return bench::books<Customers>(); }

const char* const kPlainPage =
    "SELECT ac_accno, ac_name FROM sl_ac WHERE ac_accno >= ?1 AND _del=0 AND "
    "(ac_archive IS NULL OR trim(ac_archive)='') ORDER BY ac_accno LIMIT ?2";

// The rows of each prefix's page as the picker shows them and as the plain query reads
// them must be the same, or the comparison measures nothing: the run stops.
void check_same_pages(Customers& c, sales::find_customer& w) {
    sqlite3_stmt* q = bench::prepare(c.plain, kPlainPage);
    for (const char* p : kPrefixes) {
        c.app->type_as_user(w.code_box(), Value(std::string(p)));
        std::string ours, plain;
        for (const auto& r : w.grid().rows()) ours += text::trim(text_of(r[0])) + " " + text::trim(text_of(r[1])) + "\n";
        sqlite3_bind_text(q, 1, p, -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 2, sales::find_customer::page_rows);
        while (sqlite3_step(q) == SQLITE_ROW)
            plain += text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + " " +
                     text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))) + "\n";
        sqlite3_reset(q);
        if (ours != plain || ours.empty())
            throw std::runtime_error(std::string("the pages of \"") + p + "\" differ:\n" + ours + "--\n" + plain);
    }
    sqlite3_finalize(q);
}

// Ours: the picker open, the four prefixes typed into its code box one after another.
void BM_FindCustomerKeystroke_Ours(benchmark::State& state) {
    Customers& c = customers();
    c.ui.on_modal("find_customer", [&](forms::Form& f) {
        auto& w = dynamic_cast<sales::find_customer&>(f);
        check_same_pages(c, w);
        for (auto _ : state)
            for (const char* p : kPrefixes) c.app->type_as_user(w.code_box(), Value(std::string(p)));
        c.app->click(w.cancel_button());
    });
    c.app->call("find_customer");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// Plain SQLite: the page of each prefix by the visible code, the archived left out.
void BM_FindCustomerKeystroke_Plain(benchmark::State& state) {
    Customers& c = customers();
    plain_keystroke_pages(state, c.plain, kPlainPage, kPrefixes, sales::find_customer::page_rows);
}

BENCHMARK(BM_FindCustomerKeystroke_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindCustomerKeystroke_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
