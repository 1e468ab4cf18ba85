// The focus change that loads an input's remembered entries, with 10^4 entries kept for
// its kind, side by side with plain SQLite reading the same entries from the same file:
// once for a plain kind key (the supplier codes, kind 3), once for a key with the
// account appended (the currencies typed for one supplier, kind 18). Each focus change
// reads the first 500 entries of the key in their order, as the input offers them.
//
//   build/bench/remembered_inputs_bench
//
// Both sides hand over the entries read; the bound is 5 ms a focus change.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_company.h"
#include "frame/procs/remembered.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window.h"

namespace {

using namespace acc;

constexpr int kEntries = 10'000;
constexpr int kSupplierKind = 3, kCurrencyKind = 18;
const std::string kSupplier = "SUP042";

std::string entry(int i) {
    char s[16];
    std::snprintf(s, sizeof s, "E%05d", i);
    return s;
}

// A window of two inputs bound as the money windows bind theirs: the supplier code under
// its kind's key, the currency under its kind's key with the supplier appended.
class remembered_bench_window : public frame::Window {
public:
    remembered_bench_window()
        : Window("remembered_bench"),
          code_(add<forms::TextBox>("txt_accno")),
          curr_(add<forms::TextBox>("txt_curr")),
          other_(add<forms::TextBox>("txt_ref")) {
        frame::remember_entries(*this, code_, kSupplierKind);
        frame::remember_entries(*this, curr_, kCurrencyKind, [] { return kSupplier; });
    }
    forms::TextBox& code_;
    forms::TextBox& curr_;
    forms::TextBox& other_;
};

struct Books : bench::BenchCompany {
    remembered_bench_window* w = nullptr;
    std::vector<std::string> sources;  // the two keys as the table holds them

    Books() : BenchCompany(bench::per_process("acc-remembered-bench")) {
        registry.add("remembered_bench", [] { return std::make_unique<remembered_bench_window>(); });
        company.app_year = "2025";
        open_session();
        create_tables({"ac_au", "ac_st"});
        for (int kind : {kSupplierKind, kCurrencyKind}) app->user.autocomp(kind, 1) = Value(1);
        db::Cursor& au = ds->open("ac_au");
        for (const std::string& key :
             {frame::remembered_source(*app, kSupplierKind), frame::remembered_source(*app, kCurrencyKind, kSupplier)}) {
            db::Transaction tx(au.database());
            for (int i = 0; i < kEntries; ++i)
                au.append({{"au_source", Value(key)}, {"au_data", Value(entry(i))}, {"au_count", Value(int64_t{1})}});
            tx.commit();
        }
        w = dynamic_cast<remembered_bench_window*>(app->open("remembered_bench"));
        if (!w) throw std::runtime_error("the window did not open");
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_au ON ac_au(au_source, au_data)", nullptr, nullptr, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(plain, "SELECT DISTINCT au_source FROM ac_au ORDER BY au_source", -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW) sources.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
        if (sources.size() != 2) throw std::runtime_error("the entries were not kept under two keys");
    }
};

Books& books() { return bench::books<Books>(); }

bench::Figures entries_of(const std::vector<std::string>& v) {
    bench::Figures f;
    for (const std::string& e : v) f.row(e);
    return f;
}

// Ours: the focus moved into the input (its list loaded) and out again.
void focus_ours(benchmark::State& state, bool per_account) {
    Books& b = books();
    forms::TextBox& box = per_account ? b.w->curr_ : b.w->code_;
    for (auto _ : state) {
        b.app->set_focus(box);
        state.PauseTiming();
        b.app->set_focus(b.w->other_);
        state.ResumeTiming();
    }
    b.app->set_focus(box);
    state.counters["entries"] = kEntries;
    bench::ours(state, per_account ? "the key with the account" : "the plain key", entries_of(box.suggestions()));
}

// Plain: the first 500 entries of the key, in their order.
void focus_plain(benchmark::State& state, bool per_account) {
    Books& b = books();
    const std::string& key = per_account ? b.sources[1] : b.sources[0];
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v3(b.plain, "SELECT au_data FROM ac_au WHERE au_source = ? ORDER BY au_data LIMIT 500", -1,
                           SQLITE_PREPARE_PERSISTENT, &q, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(b.plain));
    std::vector<std::string> got;
    for (auto _ : state) {
        got.clear();
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::string e = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            while (!e.empty() && e.back() == ' ') e.pop_back();
            got.push_back(std::move(e));
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, per_account ? "the key with the account" : "the plain key", entries_of(got));
}

void BM_FocusPlainKey_Ours(benchmark::State& state) { focus_ours(state, false); }
void BM_FocusPlainKey_Plain(benchmark::State& state) { focus_plain(state, false); }
void BM_FocusKeyWithAccount_Ours(benchmark::State& state) { focus_ours(state, true); }
void BM_FocusKeyWithAccount_Plain(benchmark::State& state) { focus_plain(state, true); }

ACC_BENCHMARK(BM_FocusPlainKey_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FocusPlainKey_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FocusKeyWithAccount_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FocusKeyWithAccount_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
