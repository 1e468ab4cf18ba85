// Posting groups through the nominal engine against plain SQLite doing the same writes
// (the two posters of posting_books.h): a group of 2 legs (bank and sales) and of 4 legs
// (bank, debtors, sales, tax), one group per transaction, and a batch of many two-leg
// groups per transaction.
//
//   build/bench/nl_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "posting_books.h"

namespace {

using namespace acc;

// Times the same run of postings through two posters that each offer group(legs, i). Dates and
// amounts follow from the index i alone, so running i from 0 on both sides gives equal rows to
// write. Each benchmark builds its poster before the timed loop, posts inside it, and afterwards
// hands over written() under a label shared by the engine and plain runs. The batch runs differ
// only in where the transaction opens and closes: around kBatch groups instead of around each one.
constexpr int kBatch = 1000;  // groups per transaction in the batch runs

// Days stop at 28, so every month gives a valid date; i = 30 gives 3 July 2025. The dates repeat
// after 84 groups, the least common multiple of 12 and 28.
Date leg_date(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string bank, debtors, sales, tax;

    explicit Engine(const std::string& tag) : PostingBooks("acc-nl-bench-ours-" + tag) {
        bank = account("1200", "Y", 3);
        debtors = account("1100", "N", 3);
        sales = account("4000", "N", 2);
        tax = account("2200", "N", 4);
        open_year();
    }
    void group(int legs, int64_t i) {
        const Date d = leg_date(i);
        // Amounts run from 100.00 (i = 0) to 109.96 (i = 996) and then repeat. Plain::group must
        // use the same formula.
        const Decimal net = Decimal::from_scaled(10000 + i % 997, 2);
        nominal::PostingGroup g(ctx());
        if (legs == 2) {
            g.post(bank, "JN", d, "Cash sale", "", "", net, 0);
            g.post(sales, "JN", d, "Cash sale", "", "", 0, net);
        } else {
            // Rounded once, and the same figure goes into the debtors debit and the tax credit, so
            // rounding cannot unbalance the group: net 100.01 gives 20.002, rounded to 20.00, and
            // 120.01 = 100.01 + 20.00.
            const Decimal vat = (net * Decimal::parse("0.2")).round(2);
            g.post(debtors, "SL ", d, "Invoice", "", "     123", net + vat, 0);
            g.post(sales, "SL ", d, "Invoice", "", "     123", 0, net);
            g.post(tax, "SL ", d, "Invoice", "", "     123", 0, vat, {.tx1code = "1", .txtype = "1"});
            // Zero on both sides: a fourth leg that leaves the balance as it was.
            g.post(bank, "SL ", d, "Invoice paid", "", "     123", 0, 0);
        }
        // A refused group ends the run with its reason instead of being timed as a posting.
        if (const auto r = g.commit(); !r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    // The same four accounts: bank (cash), debtors, sales, tax.
    explicit Plain(const std::string& tag)
        : PlainPoster("acc-nl-bench-plain-" + tag, {"1200", "1100", "4000", "2200"}, {leg_slot, group_slot}) {}

    // With own_transaction false the caller must call begin() before the first group and commit()
    // after the last.
    void group(int legs, int64_t i, bool own_transaction = true) {
        const Date d = leg_date(i);
        const Decimal net = Decimal::from_scaled(10000 + i % 997, 2);
        if (own_transaction) begin();
        const std::string g = next_group();
        Decimal sum;
        if (legs == 2) {
            // ncode() takes the position in the constructor's list: 0 is 1200, 1 is 1100, 2 is
            // 4000 and 3 is 2200.
            leg(g, ncode(0), d, "Cash sale", "JN ", "", net, 0);
            leg(g, ncode(2), d, "Cash sale", "JN ", "", 0, net);
            sum = net - net;
        } else {
            const Decimal vat = (net * Decimal::parse("0.2")).round(2);
            leg(g, ncode(1), d, "Invoice", "SL ", "     123", net + vat, 0);
            leg(g, ncode(2), d, "Invoice", "SL ", "     123", 0, net);
            leg(g, ncode(3), d, "Invoice", "SL ", "     123", 0, vat, "1");
            leg(g, ncode(0), d, "Invoice paid", "SL ", "     123", 0, 0);
            // Debits less credits, in the order of the legs above.
            sum = net + vat - net - vat;
        }
        if (!sum.is_zero()) throw std::logic_error("unbalanced");
        if (own_transaction) commit();
    }
};

void BM_Group2_Ours(benchmark::State& state) {
    Engine e("g2");
    int64_t i = 0;
    for (auto _ : state) e.group(2, i++);
    state.SetItemsProcessed(state.iterations());
    bench::ours(state, "groups of two legs", e.written());
}

void BM_Group2_Plain(benchmark::State& state) {
    Plain p("g2");
    int64_t i = 0;
    for (auto _ : state) p.group(2, i++);
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "groups of two legs", p.written());
}

void BM_Group4_Ours(benchmark::State& state) {
    Engine e("g4");
    int64_t i = 0;
    for (auto _ : state) e.group(4, i++);
    state.SetItemsProcessed(state.iterations());
    bench::ours(state, "groups of four legs", e.written());
}

void BM_Group4_Plain(benchmark::State& state) {
    Plain p("g4");
    int64_t i = 0;
    for (auto _ : state) p.group(4, i++);
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "groups of four legs", p.written());
}

// Groups per second, kBatch two-leg groups per transaction.
void BM_Batch2_Ours(benchmark::State& state) {
    Engine e("b2");
    int64_t i = 0;
    for (auto _ : state) {
        // Opened before the groups and on the same ctx() they post through; each group still
        // commits itself, and the batch commits after the last.
        nominal::PostingBatch batch(e.ctx());
        for (int k = 0; k < kBatch; ++k) e.group(2, i++);
        batch.commit();
    }
    // One iteration is a whole batch, so items count groups while the reported time is per batch.
    state.SetItemsProcessed(state.iterations() * kBatch);
    bench::ours(state, "a batch of two-leg groups", e.written());
}

void BM_Batch2_Plain(benchmark::State& state) {
    Plain p("b2");
    int64_t i = 0;
    for (auto _ : state) {
        p.begin();
        // False because p.begin() has already opened the transaction, and SQLite refuses a BEGIN
        // inside another.
        for (int k = 0; k < kBatch; ++k) p.group(2, i++, false);
        p.commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    bench::plain(state, "a batch of two-leg groups", p.written());
}

}  // namespace

// Each run starts from a fresh data set and does the same number of groups on both sides.
ACC_BENCHMARK(BM_Group2_Ours)->Iterations(4000)->Unit(benchmark::kMicrosecond);
// Keep the count equal to the engine run's: i goes up to it, so another count would write other
// rows.
ACC_BENCHMARK(BM_Group2_Plain)->Iterations(4000)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_Group4_Ours)->Iterations(2000)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_Group4_Plain)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// 8 batches of 1000 make 8000 groups a run.
ACC_BENCHMARK(BM_Batch2_Ours)->Iterations(8)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Batch2_Plain)->Iterations(8)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN()
