// Whether a purchase analysis code is in use, over 10^6 purchase document lines, side by side
// with a plain SQLite query for the same code on the same file. The code asked for is
// on no line (the check behind Delete Code and Change Code of an unused code) or on the
// last line only. The check seeks the lines' index by analysis code; the plain query
// reads the table as it is.
//
//   build/bench/pl_analysis_bench            (ACC_BENCH_LINES=100000 for a quick look)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_analysis.h"

namespace {

using namespace acc;

const int64_t kLines = [] {
    const char* n = std::getenv("ACC_BENCH_LINES");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}();
const char* const kCodes[] = {"MATS", "CARR", "OFFICE", "PARTS"};

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-pl-analysis")) {
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "pl_td"});
        start_counters({});
        db::Cursor& td = ds->open("pl_td");
        db::Transaction t(td.database());
        for (int64_t i = 0; i < kLines; ++i)
            td.append({{"td_tcode", Value(Decimal(1 + i / 5).str(8, 0))},
                       {"td_line", Value(text::pad_left(std::to_string(1 + i % 5), 3))},
                       {"td_sanal", Value(i + 1 == kLines ? std::string("LAST") : std::string(kCodes[i % 4]))},
                       {"td_value", Value(Decimal(10))}});
        t.commit();
        ds->close("pl_td");
        open_plain(SQLITE_OPEN_READONLY);
    }
};

void ours(benchmark::State& state, const char* code) {
    Books& b = bench::books<Books>();
    bool in_use = false;
    for (auto _ : state) {
        auto used = purchase::purchase_analysis_in_use(b.ctx(), code);
        benchmark::DoNotOptimize(used);
        in_use = used.has_value();
    }
    state.counters["lines"] = static_cast<double>(kLines);
    bench::ours(state, std::string("in use: ") + code, bench::Figures{}.count(in_use));
}

void plain(benchmark::State& state, const char* code) {
    Books& b = bench::books<Books>();
    sqlite3_stmt* s = bench::prepare(b.plain, "SELECT 1 FROM pl_td WHERE _del=0 AND rtrim(td_sanal)=? LIMIT 1");
    bool in_use = false;
    for (auto _ : state) {
        sqlite3_bind_text(s, 1, code, -1, SQLITE_STATIC);
        const bool used = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_reset(s);
        benchmark::DoNotOptimize(used);
        in_use = used;
    }
    sqlite3_finalize(s);
    state.counters["lines"] = static_cast<double>(kLines);
    bench::plain(state, std::string("in use: ") + code, bench::Figures{}.count(in_use));
}

ACC_BENCHMARK_CAPTURE(ours, unused, "NONE")->Unit(benchmark::kMillisecond);
ACC_BENCHMARK_CAPTURE(plain, unused, "NONE")->Unit(benchmark::kMillisecond);
ACC_BENCHMARK_CAPTURE(ours, on_the_last_line, "LAST")->Unit(benchmark::kMillisecond);
ACC_BENCHMARK_CAPTURE(plain, on_the_last_line, "LAST")->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
