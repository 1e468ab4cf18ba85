// The equal-results check every benchmark program makes before a ratio of its two sides
// means anything: each side hands over what it produced (its rows, and named figures such
// as sums, counts or texts) and the two must agree, or the benchmark errors out naming
// what differed and the program exits non-zero.
//
// Each side records its figures under the name of the comparison, after its run; the
// second side to arrive compares them with the first. A side run alone (a filter) is not
// compared. ACC_BENCH_BREAK_PLAIN=1 makes every plain side drop a row of what it hands
// over (or, handing over figures alone, spoil the first), to see the checks fail.
//
// ACC_BENCHMARK registers a benchmark timed by wall time, with the process's CPU time
// reported beside it; ACC_BENCH_MAIN runs them and gives the exit status.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db/sqlite_setup.h"

namespace acc::bench {

// What one side produced: its rows (with an order-free checksum of their fields) and
// figures by name.
struct Figures {
    long long rows = 0;
    uint64_t row_sum = 0;  // the sum of each row's hash: the same rows in any order agree
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<std::string> first;  // the first rows' fields, to show where the rows differ

    Figures& add(const std::string& name, const std::string& v) {
        named.emplace_back(name, v);
        return *this;
    }
    Figures& add(const std::string& name, long long v) { return add(name, std::to_string(v)); }

    // One row of fields (texts, numbers; anything a stream prints), counted and hashed.
    template <class... F>
    Figures& row(const F&... fields) {
        std::vector<std::string> v;
        (v.push_back(as_field(fields)), ...);
        return row_of(v);
    }
    // A field as a stream prints it: texts and whole numbers written straight, without a
    // stream made for each (a run of many rows hands over a field at a time).
    template <class F>
    static std::string as_field(const F& f) {
        if constexpr (std::is_pointer_v<F> && std::is_convertible_v<F, std::string_view>)
            return f ? std::string(f) : std::string();  // a stream prints no text for none
        else if constexpr (std::is_convertible_v<const F&, std::string_view>)
            return std::string(std::string_view(f));
        else if constexpr (std::is_integral_v<F> && sizeof(F) > 1)  // not bool nor the chars a stream prints as such
            return std::to_string(f);
        else
            return (std::ostringstream{} << f).str();
    }
    // Another set's rows as figures named `name`: a row or two as they are, more as their
    // number and checksum.
    Figures& add(const std::string& name, const Figures& part) {
        if (part.rows <= 2 && part.rows == static_cast<long long>(part.first.size())) {
            std::string rows;
            for (const std::string& r : part.first) rows += "[" + r + "]";
            return add(name, rows);
        }
        add(name + " rows", part.rows);
        return add(name + " checksum", std::to_string(part.row_sum));
    }

    // One row of fields already made texts.
    Figures& row_of(const std::vector<std::string>& fields) {
        std::string s;
        for (const std::string& f : fields) (s += f) += '|';
        if (first.size() < 20) first.push_back(s);
        ++rows;
        row_sum += std::hash<std::string>{}(s);
        return *this;
    }
    // A row's worth counted without fields (the side only counts).
    Figures& count(long long n = 1) {
        rows += n;
        return *this;
    }
};

// The rows `sql` gives on `db` (every column as its text, NULL as empty), as figures:
// how a side's written tables are read back for the check.
inline Figures rows_of(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    Figures f;
    std::vector<std::string> fields;
    while (sqlite3_step(s) == SQLITE_ROW) {
        fields.clear();
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            fields.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        f.row_of(fields);
    }
    sqlite3_finalize(s);
    return f;
}

// Whether `sql` gives the one row `expected` on `db` (a count of 1 or 0), for the check of
// writes whose rounds differ between the sides (each side's last write is what it holds).
inline Figures holds(sqlite3* db, const std::string& sql, const std::string& expected) {
    const Figures stored = rows_of(db, sql);
    return Figures{}.count(stored.rows == 1 && stored.row_sum == Figures{}.row(expected).row_sum);
}

// The size the environment variable `env` asks for (a small run), or `fallback`.
inline int size_asked(const char* env, int fallback) {
    const char* v = std::getenv(env);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Whether a benchmark's check failed in this run (the exit status of ACC_BENCH_MAIN).
inline bool& check_failed() {
    static bool failed = false;
    return failed;
}

inline bool break_plain_asked() {
    const char* v = std::getenv("ACC_BENCH_BREAK_PLAIN");
    return v && std::string(v) == "1";
}

// What differs between the two sides' figures; empty when they agree.
inline std::string difference(const Figures& ours, const Figures& plain) {
    std::ostringstream d;
    if (ours.rows != plain.rows) d << "rows: ours " << ours.rows << ", plain " << plain.rows << "; ";
    else if (ours.row_sum != plain.row_sum) {
        d << "the rows' fields differ";
        for (size_t i = 0; i < ours.first.size() && i < plain.first.size(); ++i)
            if (ours.first[i] != plain.first[i]) {
                d << " (row " << i + 1 << ": ours [" << ours.first[i] << "], plain [" << plain.first[i] << "])";
                break;
            }
        d << "; ";
    }
    std::map<std::string, std::string> p(plain.named.begin(), plain.named.end());
    for (const auto& [name, v] : ours.named) {
        const auto it = p.find(name);
        if (it == p.end()) d << name << ": ours " << v << ", plain has none; ";
        else if (it->second != v) d << name << ": ours " << v << ", plain " << it->second << "; ";
        if (it != p.end()) p.erase(it);
    }
    for (const auto& [name, v] : p) d << name << ": plain " << v << ", ours has none; ";
    return d.str();
}

// Fails the benchmark running in `state` when the figures differ.
inline bool agree(benchmark::State& state, const std::string& what, const Figures& ours, Figures plain) {
    if (break_plain_asked()) {  // a row dropped; figures without rows lose their first figure's row
        if (plain.rows > 0) --plain.rows;
        else if (!plain.named.empty()) plain.named.front().second += " less a row";
    }
    const std::string d = difference(ours, plain);
    if (d.empty()) return true;
    const std::string msg = what + ": ours and plain SQLite differ: " + d;
    std::fprintf(stderr, "BENCHMARK CHECK FAILED: %s\n", msg.c_str());
    state.SkipWithError(msg.c_str());
    check_failed() = true;
    return false;
}

enum class Side { ours, plain };

// Records `side`'s figures for the comparison `what`, and compares them with the other
// side's when that side has run.
inline bool result(benchmark::State& state, const std::string& what, Side side, const Figures& f) {
    static std::map<std::string, std::pair<std::optional<Figures>, std::optional<Figures>>> seen;
    auto& [o, p] = seen[what];
    (side == Side::ours ? o : p) = f;
    return !(o && p) || agree(state, what, *o, *p);
}
inline bool ours(benchmark::State& state, const std::string& what, const Figures& f) {
    return result(state, what, Side::ours, f);
}
inline bool plain(benchmark::State& state, const std::string& what, const Figures& f) {
    return result(state, what, Side::plain, f);
}

}  // namespace acc::bench

#define ACC_BENCHMARK(fn) BENCHMARK(fn)->MeasureProcessCPUTime()->UseRealTime()
#define ACC_BENCHMARK_CAPTURE(fn, name, ...) \
    BENCHMARK_CAPTURE(fn, name, __VA_ARGS__)->MeasureProcessCPUTime()->UseRealTime()

#define ACC_BENCH_MAIN()                                                        \
    int main(int argc, char** argv) {                                           \
        acc::db::init_sqlite(); /* both sides under the same SQLite set-up */ \
        benchmark::Initialize(&argc, argv);                                     \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;       \
        benchmark::RunSpecifiedBenchmarks();                                    \
        benchmark::Shutdown();                                                  \
        if (acc::bench::check_failed())                                         \
            std::fprintf(stderr, "a benchmark's two sides produced different results\n"); \
        return acc::bench::check_failed() ? 1 : 0;                              \
    }
