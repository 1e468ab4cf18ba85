// OK of the purchase ledger settings window: the map read (slots 51 to 99 in one pass and
// 501, 502, the nine accounts shown by their visible codes), 20 fields changed and saved
// with the OK corrections under locks of their slots; side by side with plain SQLite
// (opened as the engine opens its databases, with column indexes on the account codes)
// reading the same rows the same way, the nine accounts in one read, and, in one
// transaction, the changed account's internal code by its visible one, reading again and
// writing the same 20 fields.
//
//   build/bench/pl_settings_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_settings.h"

namespace {

using namespace acc;
using S = purchase::PlSettings;

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-pl-settings")) {
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "ac_dl"});
        start_counters({data::counter::pl_debit_note});
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append({});
        db::Cursor& ac = ds->open("nl_ac");
        const char* accounts[][2] = {{"2100", "Creditors"}, {"5000", "Purchases"}, {"2105", "Accruals"},
                                     {"1105", "Prepayments"}, {"4860", "Discounts"}, {"9990", "Opening"}};
        int n = 0;
        for (auto& a : accounts)
            ac.append({{"ac_ncode", Value(text::pad_left(std::to_string(++n), 8))}, {"ac_accno", Value(a[0])},
                       {"ac_desc", Value(a[1])}, {"ac_type", Value(Decimal(3))}});
        S s = purchase::pl_settings_load(ctx());
        s.creditors_control = s.accruals_account = "2100";
        s.debit_note_account = s.write_off_account = "5000";
        s.prepayments_account = "1105";
        s.esd_account = "4860";
        s.opening_balances = "9990";
        if (!purchase::pl_settings_save(ctx(), s, purchase::pl_layout_lists(ctx())))
            throw std::runtime_error("the first save was refused");
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        for (const char* ix : {"CREATE INDEX IF NOT EXISTS plain_nl_code ON nl_ac(ac_ncode)",
                               "CREATE INDEX IF NOT EXISTS plain_nl_number ON nl_ac(ac_accno)"})
            if (sqlite3_exec(plain, ix, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(ix);
    }
};

const std::vector<std::string S::*> flags = {&S::names_upper_case, &S::minimum_postings, &S::new_after_posting,
                                             &S::batch_confirm,    &S::last_cost,        &S::fill_analysis,
                                             &S::esd_auto,         &S::stock_selection,  &S::stock_update,
                                             &S::copy_order_text,  &S::remittance_after_allocation};
const std::vector<purchase::PlChoice S::*> choices = {&S::no_description_action, &S::first_field, &S::allocation_date,
                                                      &S::order_quantity,        &S::ask_payment, &S::esd_method,
                                                      &S::esd_posting};

// The 20 fields a round changes: 11 flags, 7 choices, an account and the debit note counter.
void change(S& s, bool odd) {
    for (auto f : flags) s.*f = odd ? "Y" : "N";
    for (auto c : choices) (s.*c).item = odd ? 2 : 1;
    s.adjustment_account = odd ? "5000" : "";
    s.next_debit_note += Decimal(1);
}

// How many of a round's 19 changes (flags, choices, the account) the settings read back
// show, for the check: each side's last round must be what the system then reads.
bench::Figures round_seen(Books& b, bool odd) {
    b.app->environment().advance_epoch();  // a new user action reads afresh
    S want = purchase::pl_settings_load(b.ctx()), seen = want;
    change(want, odd);
    long long same = 0;
    for (auto f : flags) same += text::trim(seen.*f) == text::trim(want.*f);
    for (auto c : choices) same += (seen.*c).item == (want.*c).item;
    same += text::trim(seen.adjustment_account) == text::trim(want.adjustment_account);
    return bench::Figures{}.count(same);
}

void ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const purchase::PlLayouts lists = purchase::pl_layout_lists(b.ctx());
    bool odd = false;
    for (auto _ : state) {
        S s = purchase::pl_settings_load(b.ctx());
        change(s, odd = !odd);
        auto r = purchase::pl_settings_save(b.ctx(), std::move(s), lists);
        if (!r) state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(r);
    }
    bench::ours(state, "the settings saved", round_seen(b, odd));
}

void plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    bench::PlainDb db{b.plain};
    db.exec("PRAGMA synchronous=NORMAL");  // as the table layer runs a data set with a write-ahead log
    // The rows read as the system reads them: slots 51 to 99 in one pass, then 501 and 502.
    sqlite3_stmt* pass = db.prep("SELECT st_str, st_num, st_mem FROM ac_st WHERE _recno BETWEEN 51 AND 99");
    sqlite3_stmt* read = db.prep("SELECT st_str, st_num, st_mem FROM ac_st WHERE _recno=?");
    sqlite3_stmt* str = db.prep("UPDATE ac_st SET st_str=? WHERE _recno=?");
    sqlite3_stmt* num = db.prep("UPDATE ac_st SET st_num=? WHERE _recno=?");
    // The nine accounts shown by their visible codes, in one read; the changed one's
    // internal code by its visible one.
    std::vector<int> account_slots;
    for (const purchase::PlAccountRow& a : purchase::pl_account_rows()) account_slots.push_back(a.slot.number);
    std::string in;
    for (size_t k = 0; k < account_slots.size(); ++k) in += k ? ",?" : "?";
    sqlite3_stmt* accounts = db.prep(("SELECT ac_ncode, ac_accno FROM nl_ac WHERE _del=0 AND ac_ncode IN (" + in + ")").c_str());
    sqlite3_stmt* internal = db.prep("SELECT ac_ncode FROM nl_ac WHERE _del=0 AND ac_accno=?");
    const int flag_slots[] = {62, 77, 85, 88, 89, 90, 502};
    const int number_flag_slots[] = {88, 89, 90, 91};
    const int choice_slots[] = {78, 79, 86, 93, 95, 501, 502};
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
        std::vector<std::string> stored(account_slots.size());
        for (int slot = 51; sqlite3_step(pass) == SQLITE_ROW; ++slot) {
            for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(sqlite3_column_text(pass, c));
            for (size_t k = 0; k < account_slots.size(); ++k)
                if (account_slots[k] == slot) stored[k] = reinterpret_cast<const char*>(sqlite3_column_text(pass, 0));
        }
        sqlite3_reset(pass);
        for (int slot : {501, 502}) read_row(slot);
        for (size_t k = 0; k < stored.size(); ++k) bench::PlainDb::text(accounts, static_cast<int>(k + 1), stored[k]);
        while (sqlite3_step(accounts) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(accounts, 1));
        sqlite3_reset(accounts);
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
        for (int slot : number_flag_slots) put_number(slot, odd ? 1 : 0);
        for (int slot : choice_slots) put_number(slot, odd ? 2 : 1);
        std::string adjustment = "        ";
        if (odd) {
            bench::PlainDb::text(internal, 1, "5000    ");
            if (sqlite3_step(internal) == SQLITE_ROW) adjustment = reinterpret_cast<const char*>(sqlite3_column_text(internal, 0));
            sqlite3_reset(internal);
        }
        put_text(51, adjustment);
        put_number(53, ++counter);
        db.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {pass, read, str, num, accounts, internal}) sqlite3_finalize(s);
    bench::plain(state, "the settings saved", round_seen(b, odd));
}

ACC_BENCHMARK(ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
