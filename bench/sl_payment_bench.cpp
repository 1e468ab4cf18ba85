// Saving customer payments, side by side with plain SQLite doing the same reads and
// writes on the same kind of file: 10^4 payments of 20 customers, each allocated to one
// open invoice of its customer, each saved in its own transaction.
//
//   build/bench/sl_payment_bench                 (ACC_BENCH_PAYMENTS=2000 for a quick look)
//
// Per payment both sides read the customer, the payment type and its bank account and the
// settings the legs need, take the transaction code and the posting group, append the
// header, move the customer's balance, post the bank and debtors legs (the leg's account,
// period, period totals, cash balance and leg number) and allocate the payment to its
// invoice: both headers read and written back, one allocation record. The engine also
// locks the customer and both transactions; the plain side takes no lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "posting_books.h"
#include "sales/sl_payment.h"

namespace {

using namespace acc;

// Worked out once at start-up. atoi gives 0 for text that is no number, so an unset, unreadable,
// zero or negative setting falls back to 10,000, while "2000" gives 2,000 payments.
const int kPayments = [] {
    const char* n = std::getenv("ACC_BENCH_PAYMENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kCustomers = 20;

std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
// Payment i and invoice i belong to the same customer, 1 + i % 20: i = 0 and i = 20 give customer
// 1, i = 19 gives customer 20, so no code falls outside the customers both constructors make.
std::string acode(int64_t i) { return code8(1 + i % kCustomers); }
// From 1000 to 100990 pence, so 10.00 to 1009.90 and never zero: i = 1 gives 10.37, and i = 2703
// wraps round to 10.20. The invoice and the payment of the same i take the same amount, so each
// payment clears its invoice in full.
Decimal amount(int64_t i) { return Decimal::from_scaled(1000 + (i * 37) % 99991, 2); }
const Date kDate = Date::from_ymd(2025, 3, 12);

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string bank, debtors;

    Engine() : PostingBooks(bench::per_process("acc-sl-pay-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"sl_ac", "sl_th", "sl_ta", "sl_td", "sl_tx", "sl_tc", "sl_to"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        // The bank is made before the debtors, the order in which Plain names its accounts;
        // Plain's rows refer to the two as codes 1 and 2.
        bank = account("1200", "Y", 1);
        debtors = account("1100", "N", 1);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        // Open as the payment window has them.
        for (const char* t : {"sl_ac", "sl_th", "sl_ta"}) ds->open(t);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::sl_debtors_control);
        st.replace("st_str", Value(debtors));
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                 {"cd_ncode1", Value(bank)}});
        for (int c = 0; c < kCustomers; ++c)
            ds->get("sl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("C" + std::to_string(c))},
                                     {"ac_name", Value("Customer " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        // The invoices, one per payment; codes 1 to N, the payments' codes follow.
        db::Cursor& th = ds->get("sl_th");
        db::Transaction t(th.database());
        for (int64_t i = 0; i < kPayments; ++i)
            th.append({{"th_tcode", Value(code8(i + 1))}, {"th_acode", Value(acode(i))}, {"th_type", Value(Decimal(1))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(Date::from_ymd(2025, 3, 1))},
                       {"th_ref", Value(code8(i + 1))}, {"th_value", Value(amount(i))},
                       {"th_cvalue", Value(amount(i))}, {"th_ostdg", Value(amount(i))}, {"th_curr", Value("GBP")}});
        // The invoices were given their codes directly, not from the counter, so it is moved past
        // them here: with 10,000 invoices it stands at 10,001. Left lower, it would point at codes
        // that invoices already hold.
        st.go(data::counter::sl_transaction);
        st.replace("st_num", Value(Decimal(kPayments + 1)));
        t.commit();
    }
    // Saves payment i and has it allocated to invoice i + 1 in the same call. A saved payment can
    // still come back unallocated, with a reason, so both results are checked: a refusal stops the
    // run instead of making it quicker for having done less.
    void pay(int64_t i) {
        sales::MoneyEntry e;
        e.type = sales::kind::payment, e.acode = acode(i), e.date = kDate, e.ptype = "CHQ", e.curr = "GBP";
        e.ref = "CHQ", e.amount = amount(i), e.allocate_to = code8(i + 1);
        auto r = sales::sl_money_save(ctx(), e);
        if (!r) throw std::runtime_error(r.reason());
        if (!r->allocated) throw std::runtime_error("not allocated: " + r->allocation_refused);
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    sqlite3_stmt *customer, *ptype, *bank_ac, *setting, *code_used, *header, *balance, *target, *move, *alloc;

    Plain()
        : PlainPoster(bench::per_process("acc-sl-pay-plain"), {"1200", "1100"},
                      {leg_slot, group_slot, 1}) {
        // Money columns hold whole pence, and dates are numbers such as 20250312. Indexes are kept
        // up on each insert, so their number and width are part of the cost being measured: a
        // payment header goes into five of them.
        exec("CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, curr TEXT, dept TEXT, balance INTEGER);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode);"
             "CREATE TABLE cd (type TEXT, code TEXT, descr TEXT, ncode1 TEXT, ncode2 TEXT, ncode3 TEXT, rate INTEGER,"
             " amount INTEGER, rate1 INTEGER); CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE sst (slot INTEGER PRIMARY KEY, str TEXT);"
             "CREATE TABLE sth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, ptype TEXT,"
             " descr TEXT, value INTEGER, ostdg INTEGER, cvalue INTEGER, curr TEXT, dept TEXT, nlpost TEXT,"
             " cdate INTEGER, ctime TEXT, cwho TEXT, source INTEGER, notes TEXT, advttr INTEGER, ldate INTEGER,"
             " log TEXT);"
             "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode); CREATE INDEX sth2 ON sth(tcode);"
             "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value, ptype); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
             "CREATE INDEX sth5 ON sth(acode, tdate, tcode);"
             "CREATE TABLE sta (tcode TEXT, atran TEXT, value INTEGER, date INTEGER, tdate INTEGER, cdate INTEGER,"
             " who TEXT); CREATE INDEX sta1 ON sta(tcode, date); CREATE INDEX sta2 ON sta(atran, date);");
        exec("INSERT INTO cd VALUES ('P', 'CHQ', 'Cheque', '       1', '', '', 0, 0, 0);"
             "INSERT INTO sst VALUES (4, '       2'), (5, '');");
        exec("BEGIN");
        for (int c = 0; c < kCustomers; ++c)
            exec(("INSERT INTO sac VALUES ('" + code8(c + 1) + "', 'C" + std::to_string(c) + "', 'Customer', 1, 'GBP', '', 0)")
                     .c_str());
        sqlite3_stmt* inv = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 1, 20250301, ?1, '', '', ?3, ?3, ?3, 'GBP', '', '',"
                                 " 0, '', '', 1, '', 0, 0, '')");
        for (int64_t i = 0; i < kPayments; ++i) {
            text(inv, 1, code8(i + 1));
            text(inv, 2, acode(i));
            sqlite3_bind_int64(inv, 3, amount(i).scaled_int64(2));
            step(inv);
        }
        sqlite3_finalize(inv);
        exec(("UPDATE st SET num = " + std::to_string(kPayments + 1) + " WHERE slot = 1").c_str());
        exec("COMMIT");
        customer = prep("SELECT accno, status, dept, balance FROM sac WHERE acode = ?");
        ptype = prep("SELECT descr, ncode1, ncode2, ncode3, rate, amount, rate1 FROM cd WHERE type = 'P' AND code = ?");
        bank_ac = prep("SELECT curr FROM ac WHERE ncode = ?");
        setting = prep("SELECT str FROM sst WHERE slot = ?");
        code_used = prep("SELECT 1 FROM sth WHERE tcode = ? LIMIT 1");
        // ?3 is bound negative and fills value, ostdg and cvalue, so the payment starts with its
        // whole amount open on the credit side; the allocation then brings ostdg to zero.
        header = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 4, 20250312, 'CHQ', 'CHQ', 'CHQ', ?3, ?3, ?3, 'GBP', '', ?4,"
                      " 20250314, '10:30', 'BENCH', 1, '', 0, 0, '')");
        balance = prep("UPDATE sac SET balance = balance + ?1 WHERE acode = ?2");
        target = prep("SELECT acode, type, value, ostdg, hist, tdate FROM sth WHERE tcode = ?");
        // SQLite works out each right-hand side from the row as it was, so the CASE has to add ?1
        // again to see the new amount. 1037 moved by -1037 gives 0 and turns 'C' into 'H'; a
        // remainder keeps 'C'. The log must not be null, as null || text is null; the inserts
        // start it as an empty string.
        move = prep("UPDATE sth SET ostdg = ostdg + ?1, hist = CASE WHEN ostdg + ?1 = 0 THEN 'H' ELSE 'C' END,"
                    " ldate = 20250314, log = log || ?2 WHERE tcode = ?3");
        alloc = prep("INSERT INTO sta VALUES (?1, ?2, ?3, 20250314, 20250312, 20250314, 'BENCH')");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {customer, ptype, bank_ac, setting, code_used, header, balance, target, move, alloc})
            sqlite3_finalize(s);
    }
    // Fetches the row for the cost of the read; no column is looked at. The reset ends the read
    // and lets the statement be bound again for the next key.
    static void read(sqlite3_stmt* s, const std::string& key) {
        text(s, 1, key);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // The group and the transaction code are taken before the header that stores both, and the
    // header is written before the allocation that reads and updates it. Everything up to commit()
    // is one transaction. Payment 0 writes a header of -1000 pence and clears invoice 1.
    void pay(int64_t i) {
        begin();
        read(customer, acode(i));
        read(ptype, "CHQ");
        read(bank_ac, ncode(0));
        for (int slot : {4, 5}) {
            sqlite3_bind_int(setting, 1, slot);
            sqlite3_step(setting);
            sqlite3_reset(setting);
        }
        const std::string group = next_group();
        const std::string tcode = next_code(1, code_used);
        const long long v = amount(i).scaled_int64(2);
        text(header, 1, tcode);
        text(header, 2, acode(i));
        sqlite3_bind_int64(header, 3, -v);
        text(header, 4, group);
        step(header);
        sqlite3_bind_int64(balance, 1, -v);
        text(balance, 2, acode(i));
        step(balance);
        // One leg debits the bank and the other credits the debtors with the same amount, so the
        // group balances. ncode(0) is the bank and ncode(1) the debtors, from the order given to
        // the constructor.
        leg(group, ncode(0), kDate, "C1  Pay CHQ  CHQ", "S/L", tcode.c_str(), amount(i), 0);
        leg(group, ncode(1), kDate, "C1  Pay CHQ  CHQ", "S/L", tcode.c_str(), 0, amount(i));
        // The allocation: both sides read, moved and logged, one record.
        const std::string inv = code8(i + 1);
        read(target, inv);
        read(target, tcode);
        // The two moves are opposite: the invoice goes from 1037 by -1037 and the payment from
        // -1037 by 1037, so both reach 0 and turn to 'H'.
        for (const auto& [code, by] : {std::pair{inv, -v}, std::pair{tcode, v}}) {
            sqlite3_bind_int64(move, 1, by);
            text(move, 2, "14/03/2025 10:30 BENCH Allocated\r\n");
            text(move, 3, code);
            step(move);
        }
        text(alloc, 1, tcode);
        text(alloc, 2, inv);
        // Negative like the payment itself; the check takes the total of this column on both
        // sides, so the sign counts.
        sqlite3_bind_int64(alloc, 3, -v);
        step(alloc);
        commit();
    }
};

// Each run saves every payment once: the books are made for the run, the timing covers
// the saving alone.
void BM_Payments_Ours(benchmark::State& state) {
    bench::Figures written;  // the last run's, for the check
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kPayments; ++i) e->pay(i);
        state.PauseTiming();
        // The figures are read while the clock is stopped and before the books are dropped.
        // total(abs(...)) stands beside total(...) because open items can cancel: an invoice left
        // at 10.00 and a payment left at -10.00 total 0, but 20.00 in absolute terms.
        written = e->written()
                      .add("transactions", e->rows_of("SELECT count(*), total(th_value), total(th_ostdg), "
                                                     "total(abs(th_ostdg)) FROM sl_th WHERE _del = 0"))
                      .add("allocations", e->rows_of("SELECT count(*), total(ta_value) FROM sl_ta WHERE _del = 0"));
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::ours(state, "the payments", written);
}

void BM_Payments_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kPayments; ++i) p->pay(i);
        state.PauseTiming();
        written = p->written()
                      .add("transactions", bench::rows_of(p->db, "SELECT count(*), total(value), total(ostdg), "
                                                                 "total(abs(ostdg)) FROM sth"))
                      .add("allocations", bench::rows_of(p->db, "SELECT count(*), total(value) FROM sta"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::plain(state, "the payments", written);
}

// One iteration is the whole batch, with the making of the books outside the clock, so the time
// shown is for all the payments together; the items processed turn it into a rate per payment.
ACC_BENCHMARK(BM_Payments_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Payments_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
