// The account pickers (customers, suppliers) over 10^5 accounts, as a user types a code
// into one a key at a time ("B", "BK", "BK7", "BK73": each keystroke seeks and shows the
// page from the account reached); against plain SQLite reading the same page by
// `ac_accno >= ? ORDER BY ac_accno LIMIT n` over the same table in the same database
// file. One iteration is the four keystrokes; items_per_second counts keystrokes. Every
// tenth account is archived, so both sides pass over some.
//
//   struct Suppliers : bench::AccountBooks<purchase::find_supplier> { ... };
//   void BM_Ours(benchmark::State& s) { bench::picker_keystrokes_ours(s, suppliers()); }
//   void BM_Plain(benchmark::State& s) { bench::picker_keystrokes_plain(s, suppliers()); }
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"

namespace acc::bench {

inline constexpr int picker_accounts = 100'000;
inline constexpr const char* picker_prefixes[] = {"B", "BK", "BK7", "BK73"};

// Visible codes of two letters and four digits, spread over the alphabet.
inline std::string picker_code_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%c%c%04d", 'A' + i % 26, 'A' + (i / 26) % 26, i % 10000);
    return c;
}

// The books: `table` (sl_ac, pl_ac) filled with the accounts, the picker `Picker` open by
// the name `picker` as the program registers it, and the plain side's index on the code.
template <class Picker>
struct AccountBooks : BenchCompany {
    const char* table;
    const char* picker;
    const char* what;  // the comparison's name

    AccountBooks(const char* folder, const char* table_code, const char* picker_name, const char* what_shown)
        : BenchCompany(per_process(folder)), table(table_code), picker(picker_name), what(what_shown) {
        registry.register_form_class<Picker>(picker);
        open_session();
        create_tables({table});
        db::Cursor& ac = ds->open(table);
        {
            db::Transaction tx(ac.database());
            for (int i = 0; i < picker_accounts; ++i) {
                char acode[16];
                std::snprintf(acode, sizeof acode, "%8d", i + 1);
                ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(picker_code_of(i))},
                           {"ac_name", Value("Account " + std::to_string(i))}, {"ac_archive", Value(i % 10 ? "" : "Y")}});
            }
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        const std::string index = "CREATE INDEX IF NOT EXISTS plain_ac_accno ON " + std::string(table) + "(ac_accno)";
        sqlite3_exec(plain, index.c_str(), nullptr, nullptr, nullptr);
    }
};

// Ours: the picker open, the four prefixes typed into its code box one after another.
template <class Picker>
void picker_keystrokes_ours(benchmark::State& state, AccountBooks<Picker>& b) {
    b.ui.on_modal(b.picker, [&](forms::Form& f) {
        auto& w = dynamic_cast<Picker&>(f);
        for (auto _ : state)
            for (const char* p : picker_prefixes) b.app->type_as_user(w.code_box(), Value(std::string(p)));
        ours(state, b.what, shown_page(w.grid()));
        b.app->click(w.cancel_button());
    });
    b.app->call(b.picker);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(picker_prefixes)));
}

// Plain SQLite: the page of each prefix by the visible code, the archived left out.
template <class Picker>
void picker_keystrokes_plain(benchmark::State& state, AccountBooks<Picker>& b) {
    const std::string sql = "SELECT ac_accno, ac_name FROM " + std::string(b.table) +
                            " WHERE ac_accno >= ?1 AND _del=0 AND (ac_archive IS NULL OR trim(ac_archive)='') "
                            "ORDER BY ac_accno LIMIT ?2";
    plain_keystroke_pages(state, b.what, b.plain, sql.c_str(), picker_prefixes, Picker::page_rows);
}

}  // namespace acc::bench
