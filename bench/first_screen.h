// A printed report's first screen: the time from the call that prints it to the viewer
// opening with page 1 (the run going on behind it), and the lines page 1 shows.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench_check.h"
#include "frame/session.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"

namespace acc::bench {

inline double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// How a first screen is repeated: each run goes on to its end after page 1 (the next
// page 1 finds the caches as the whole run left them), or each run is left as soon as
// page 1 is on the screen, after one such run untimed: every page 1 then finds what the
// page 1 before it read, as a plain side repeating its page 1 does.
enum class Repeat { whole_runs, warm_page_1 };

// Thrown through the run when it is left at page 1: the run is abandoned as after any
// fault (nothing delivered or kept).
struct LeftAtPage1 {};

// Notes when the viewer opens with page 1 and what it shows; with `leave`, leaves the run
// there.
struct FirstScreen : forms::RuntimeObserver {
    explicit FirstScreen(bool leave_run = false) : leave(leave_run) {}
    bool leave;
    std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
    double cpu0 = cpu_ms();
    double wall = -1, cpu = 0;
    std::vector<std::string> lines;
    void form_opened(forms::Form& f) override {
        if (f.name() != "app_report_view" || wall >= 0) return;
        wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        cpu = cpu_ms() - cpu0;
        lines = f.get<forms::ListBox>("List1").rows();
        if (leave) throw LeftAtPage1{};
    }
};

// The first screen being watched, while a run is.
inline FirstScreen*& watched_screen() {
    static FirstScreen* seen = nullptr;
    return seen;
}

// Starts the watched first screen's clocks again: for a run started from its window, just
// before the button that starts the report is pressed (opening the window and choosing its
// options are the user's steps before it).
inline void start_first_screen_clocks() {
    if (FirstScreen* seen = watched_screen()) {
        seen->wall0 = std::chrono::steady_clock::now();
        seen->cpu0 = cpu_ms();
    }
}

// One run of `print` watched by `seen`, the windows it left closed after.
inline void watched_run(frame::Session& app, FirstScreen& seen, const std::function<void()>& print) {
    app.add_observer(&seen);
    watched_screen() = &seen;
    try {
        print();
    } catch (const LeftAtPage1&) {
    }
    watched_screen() = nullptr;
    app.remove_observer(&seen);
    app.release_all();
}

// Runs `print` once per iteration, each timed to the viewer opening with page 1 (manual
// time; the slowest CPU time is the counter first_cpu_ms, the mean mean_cpu_ms), repeated
// as `repeat` says; the lines of the last page 1, or nothing when the viewer never opened
// (the benchmark then errs).
inline std::optional<std::vector<std::string>> first_screens(benchmark::State& state, frame::Session& app,
                                                             const std::function<void()>& print,
                                                             Repeat repeat = Repeat::whole_runs) {
    const bool leave = repeat == Repeat::warm_page_1;
    if (leave) {
        FirstScreen warm_up(true);
        watched_run(app, warm_up, print);
    }
    std::vector<std::string> lines;
    double slowest_cpu = 0, total_cpu = 0;
    for (auto _ : state) {
        FirstScreen seen(leave);
        watched_run(app, seen, print);
        if (seen.wall < 0) {
            state.SkipWithError("the viewer never opened");
            return std::nullopt;
        }
        state.SetIterationTime(seen.wall / 1e3);
        slowest_cpu = std::max(slowest_cpu, seen.cpu);
        total_cpu += seen.cpu;
        lines = std::move(seen.lines);
    }
    state.counters["first_cpu_ms"] = slowest_cpu;
    state.counters["mean_cpu_ms"] = total_cpu / static_cast<double>(state.iterations());
    return lines;
}

// The rows a plain statement gives (every column as its text, NULL as empty), the
// statement reset after: what a plain side's page holds, hashed after its timing.
inline std::vector<std::vector<std::string>> stepped_rows(sqlite3_stmt* s) {
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string>& r = rows.emplace_back();
        for (int k = 0, n = sqlite3_column_count(s); k < n; ++k) {
            const unsigned char* t = sqlite3_column_text(s, k);
            r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_reset(s);
    return rows;
}

// Runs a plain side's `page` once untimed, then once per iteration, timed as first_screens
// times ours with its page 1 warm (manual time; the slowest CPU time is the counter
// first_cpu_ms, the mean mean_cpu_ms).
inline void plain_pages_timed(benchmark::State& state, const std::function<void()>& page) {
    page();  // untimed, as ours' first page 1
    double slowest_cpu = 0, total_cpu = 0;
    for (auto _ : state) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = cpu_ms();
        page();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
        const double used = cpu_ms() - cpu0;
        slowest_cpu = std::max(slowest_cpu, used);
        total_cpu += used;
    }
    state.counters["first_cpu_ms"] = slowest_cpu;
    state.counters["mean_cpu_ms"] = total_cpu / static_cast<double>(state.iterations());
}

// The plain side's `page` timed as plain_pages_timed times it: the rows of the last, as
// figures made after the timing.
inline Figures plain_first_screens(benchmark::State& state,
                                   const std::function<std::vector<std::vector<std::string>>()>& page) {
    std::vector<std::vector<std::string>> rows;
    plain_pages_timed(state, [&] { rows = page(); });
    Figures f;
    for (const std::vector<std::string>& r : rows) f.row_of(r);
    return f;
}

// The pair rows of printed pages of the customers by sales type or the suppliers by
// purchase type (the lines after the caption row beginning `caption` with an account at
// column 38): each as its code (as the code's first row shows it), account and total in
// pence.
inline void printed_pairs(const std::vector<std::string>& lines, std::string_view caption, Figures& f) {
    bool rows = false;
    std::string code;
    for (const std::string& l : lines) {
        if (l.rfind(caption, 0) == 0) {
            rows = true;
            continue;
        }
        if (!rows || l.size() < 90 || text::trim(text::substr(l, 38, 8)).empty()) continue;
        if (!text::trim(text::substr(l, 0, 8)).empty()) code = text::trim(text::substr(l, 0, 8));
        std::string digits;
        for (char c : text::substr(l, 80, 22))
            if ((c >= '0' && c <= '9') || c == '-') digits += c;
        f.row_of({code, text::trim(text::substr(l, 38, 8)),
                  std::to_string(digits.empty() || digits == "-" ? 0 : std::stoll(digits))});
    }
}

}  // namespace acc::bench
