// OK of the sales ledger settings window: the map read (slots 1 to 50 in one pass and the
// six of 451 to 458 it uses, about 150 fields, the nine accounts shown by their visible
// codes), 20 fields changed and saved with the OK corrections under locks of their slots;
// side by side with plain SQLite reading the same rows the same way and, in one
// transaction, reading again and writing the same 20 fields.
//
//   build/bench/sl_settings_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_settings.h"

namespace {

using namespace acc;
namespace ST = data::ac_st;

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-sl-settings")) {
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac"});
        start_counters({data::counter::sl_invoice});
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 458;) st.append({});
        db::Cursor& ac = ds->open("nl_ac");
        const char* accounts[][2] = {{"1100", "Debtors"}, {"4000", "Sales"},    {"7850", "Bad debts"},
                                     {"2400", "Internal"}, {"7860", "Discounts"}, {"9980", "Opening"}};
        int n = 0;
        for (auto& a : accounts)
            ac.append({{"ac_ncode", Value(text::pad_left(std::to_string(++n), 8))}, {"ac_accno", Value(a[0])},
                       {"ac_desc", Value(a[1])}, {"ac_type", Value(Decimal(3))}});
        sales::SlSettings s = sales::sl_settings_load(ctx());
        s.debtors_control = "1100";
        s.debit_note_account = s.internal_control = s.esd_account = "4000";
        s.write_off_account = "7850";
        s.default_department = "ANY";
        if (!sales::sl_settings_save(ctx(), s)) throw std::runtime_error("the first save was refused");
        open_plain(SQLITE_OPEN_READWRITE);
    }
};

// The 20 fields a round changes: 13 flags, 5 choices, an account and the invoice counter.
void change(sales::SlSettings& s, bool odd) {
    using S = sales::SlSettings;
    const std::string yes = odd ? "Y" : "N";
    for (std::string S::*f : {&S::wide_form, &S::close_after_posting, &S::duplicate_check, &S::today_date,
                              &S::costs_editable, &S::below_cost_warning, &S::zero_cost_warning, &S::no_cost_warning,
                              &S::back_dating, &S::print_cis, &S::batch_confirm, &S::names_upper_case,
                              &S::zero_total_posting})
        s.*f = yes;
    for (sales::Choice S::*c : {&S::discount_rounding, &S::concerned_action, &S::stopped_action, &S::email_subject,
                                &S::description_assist})
        (s.*c).item = odd ? 2 : 1;
    s.adjustment_account = odd ? "4000" : "";
    s.next_invoice += Decimal(1);
}

// How many of a round's 19 changes (flags, choices, the account) the settings read back
// show, for the check: each side's last round must be what the system then reads.
bench::Figures round_seen(Books& b, bool odd) {
    b.app->environment().advance_epoch();  // a new user action reads afresh
    sales::SlSettings want = sales::sl_settings_load(b.ctx()), seen = want;
    change(want, odd);
    using S = sales::SlSettings;
    long long same = 0;
    for (std::string S::*f : {&S::wide_form, &S::close_after_posting, &S::duplicate_check, &S::today_date,
                              &S::costs_editable, &S::below_cost_warning, &S::zero_cost_warning, &S::no_cost_warning,
                              &S::back_dating, &S::print_cis, &S::batch_confirm, &S::names_upper_case,
                              &S::zero_total_posting})
        same += text::trim(seen.*f) == text::trim(want.*f);
    for (sales::Choice S::*c : {&S::discount_rounding, &S::concerned_action, &S::stopped_action, &S::email_subject,
                                &S::description_assist})
        same += (seen.*c).item == (want.*c).item;
    same += text::trim(seen.adjustment_account) == text::trim(want.adjustment_account);
    return bench::Figures{}.count(same);
}

void ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    bool odd = false;
    for (auto _ : state) {
        sales::SlSettings s = sales::sl_settings_load(b.ctx());
        change(s, odd = !odd);
        auto r = sales::sl_settings_save(b.ctx(), s);
        if (!r) state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(r);
    }
    bench::ours(state, "the settings saved", round_seen(b, odd));
}

void plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    bench::PlainDb db{b.plain};
    db.exec("PRAGMA synchronous=NORMAL");  // as the table layer runs a data set with a write-ahead log
    // The rows read as the system reads them: slots 1 to 50 in one pass, then each of the
    // slots 451 to 458 the map uses.
    sqlite3_stmt* pass = db.prep("SELECT st_str, st_num, st_mem FROM ac_st WHERE _recno BETWEEN 1 AND 50");
    sqlite3_stmt* read = db.prep("SELECT st_str, st_num, st_mem FROM ac_st WHERE _recno=?");
    sqlite3_stmt* str = db.prep("UPDATE ac_st SET st_str=? WHERE _recno=?");
    sqlite3_stmt* num = db.prep("UPDATE ac_st SET st_num=? WHERE _recno=?");
    const int flag_slots[] = {23, 26, 28, 36, 37, 38, 451, 452, 39, 47, 48, 18, 29};
    const int choice_slots[] = {32, 39, 40, 46, 50};
    auto read_row = [&](int slot) {
        sqlite3_bind_int(read, 1, slot);
        if (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(sqlite3_column_text(read, c));
        sqlite3_reset(read);
    };
    bool odd = false;
    long long counter = 1000;
    for (auto _ : state) {
        odd = !odd;
        while (sqlite3_step(pass) == SQLITE_ROW)
            for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(sqlite3_column_text(pass, c));
        sqlite3_reset(pass);
        for (int slot : {451, 452, 453, 454, 457, 458}) read_row(slot);
        db.exec("BEGIN IMMEDIATE");
        auto put_text = [&](int slot, const std::string& v) {
            read_row(slot);
            bench::PlainDb::text(str, 1, v);
            sqlite3_bind_int(str, 2, slot);
            bench::PlainDb::step(str);
        };
        // (st_num holds its number with four decimals)
        auto put_number = [&](int slot, long long v) {
            read_row(slot);
            sqlite3_bind_int64(num, 1, v * 10000);
            sqlite3_bind_int(num, 2, slot);
            bench::PlainDb::step(num);
        };
        for (int slot : flag_slots) put_text(slot, odd ? "Y" : "N");
        for (int slot : choice_slots) put_number(slot, odd ? 2 : 1);
        put_text(1, odd ? "       2" : "        ");
        put_number(4, ++counter);
        db.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {pass, read, str, num}) sqlite3_finalize(s);
    bench::plain(state, "the settings saved", round_seen(b, odd));
}

ACC_BENCHMARK(ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
