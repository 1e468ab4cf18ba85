// Saving customer adjustments, side by side with plain SQLite doing the same reads and
// writes on the same kind of file: 10^4 adjustments with one level of tax (20 %) for 20
// customers, each saved in its own transaction.
//
//   build/bench/sl_adjust_bench                 (ACC_BENCH_ADJUSTMENTS=2000 for a quick look)
//
// Per adjustment both sides read the customer, the tax code, the chosen account and the
// settings the legs need, take the transaction code and the posting group, append the
// header and its tax analysis row, move the customer's balance and post the debtors,
// adjustment and tax legs (the leg's account, period, period totals and leg number). The
// engine also locks the customer; the plain side takes no lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "posting_books.h"
#include "sales/sl_adjust.h"

namespace {

using namespace acc;

// Text that isn't a number makes atoi return 0, so an unset, zero, negative or unreadable setting
// falls back to 10,000. Both benchmarks loop to this one value, which keeps their written figures
// comparable.
const int kAdjustments = [] {
    const char* n = std::getenv("ACC_BENCH_ADJUSTMENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kCustomers = 20;

// Both sides build customer codes through this, so rows made by the constructors and keys used by
// the adjustments agree.
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
// Cycles through the customers: adjustments 0 and 20 both go to customer 1, and adjustment 19 to
// customer 20. The codes run from 1 to kCustomers, the same range both constructors insert.
std::string acode(int64_t i) { return code8(1 + i % kCustomers); }
// Net amounts of either sign, and their tax at 20 %.
Decimal amount(int64_t i) { return Decimal::from_scaled((i % 3 == 0 ? -1 : 1) * (1000 + (i * 37) % 99991), 2); }
// Rounded to whole pence because the plain side stores hundredths. Adjustment 1 has net 10.37,
// whose tax of 2.074 becomes 2.07; adjustment 0 is negative, with net -10.00 and tax -2.00.
Decimal tax_of(int64_t i) { return (amount(i) * Decimal(20) / Decimal(100)).round(2); }
// The plain side's INSERT statements repeat this date as the literal 20250312, so a change here
// has to be made there too.
const Date kDate = Date::from_ymd(2025, 3, 12);

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    // Account codes as returned by account(), kept because the tax set-up, the debtors setting and
    // each entry refer to the accounts by code.
    std::string debtors, adjustments, tax;

    // Order matters here: the tables are created before they are opened, and the accounts are made
    // before the settings, the tax table and the tax code record that store their codes.
    Engine() : PostingBooks(bench::per_process("acc-sl-adj-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"sl_ac", "sl_th", "sl_ta", "sl_td", "sl_tx", "sl_tc", "sl_to"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        debtors = account("1100", "N", 1);
        adjustments = account("4900", "N", 4);
        tax = account("2200", "N", 2);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        company.app_istax = true;
        company.app_tax_level = {"VAT", "", "", ""};
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax;
        // Handed over only after the periods, the tax switch, the level name and the rate with its
        // account are all filled in.
        app->set_company_for_test(company);
        for (const char* t : {"sl_ac", "sl_th", "sl_tx"}) ds->open(t);
        // go() picks the settings record that the following replace() writes to, so the two calls
        // have to stay together; the transaction counter below is set the same way.
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::sl_debtors_control);
        st.replace("st_str", Value(debtors));
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}, {"cd_ncode1", Value(tax)}});
        // Codes start at 1 while c starts at 0, matching what acode() yields.
        for (int c = 0; c < kCustomers; ++c)
            ds->get("sl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("C" + std::to_string(c))},
                                     {"ac_name", Value("Customer " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        st.go(data::counter::sl_transaction);
        st.replace("st_num", Value(Decimal(1)));
    }
    // Saves one adjustment through the engine. Only the first of the four tax levels carries an
    // amount. A refusal throws, since a skipped save would make the timed work smaller than the
    // plain side's.
    void adjust(int64_t i) {
        sales::AdjustEntry e;
        e.acode = acode(i), e.date = kDate, e.ncode = adjustments, e.desc = "Correction";
        e.amount = amount(i), e.tax_code = "1", e.tax = {tax_of(i), 0, 0, 0};
        auto r = sales::sl_adjust_save(ctx(), e);
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    // Prepared once in the constructor and reused for each adjustment, so the timed loop doesn't
    // include parsing SQL.
    sqlite3_stmt *customer, *taxcode, *nominal, *setting, *code_used, *header, *analysis, *balance;

    // The accounts are listed as debtors, adjustments, tax; adjust() relies on that order when it
    // asks for ncode(0), ncode(1) and ncode(2).
    Plain() : PlainPoster(bench::per_process("acc-sl-adj-plain"), {"1100", "4900", "2200"}, {leg_slot, group_slot, 1}, false) {
        exec("CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, curr TEXT, dept TEXT, balance INTEGER);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode);"
             "CREATE TABLE cd (type TEXT, code TEXT, descr TEXT, ncode1 TEXT, rate1 INTEGER); CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE sst (slot INTEGER PRIMARY KEY, str TEXT);"
             "CREATE TABLE sth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, descr TEXT,"
             " value INTEGER, tax INTEGER, tax1 INTEGER, ostdg INTEGER, cvalue INTEGER, curr TEXT, dept TEXT, nlpost TEXT,"
             " ncode TEXT, cdate INTEGER, ctime TEXT, cwho TEXT, source INTEGER, notes TEXT);"
             "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode); CREATE INDEX sth2 ON sth(tcode);"
             "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value, tax); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
             "CREATE INDEX sth5 ON sth(acode, tdate, tcode);"
             "CREATE TABLE stx (tcode TEXT, taxcode TEXT, tdate INTEGER, descr TEXT, goods INTEGER, ncode1 TEXT,"
             " rate1 INTEGER, tax1 INTEGER); CREATE INDEX stx1 ON stx(tcode, taxcode); CREATE INDEX stx2 ON stx(taxcode, tdate);");
        exec("INSERT INTO cd VALUES ('T', ' 1', 'Standard', '       3', 20);"
             "INSERT INTO sst VALUES (4, '       1'), (5, '');");
        // One transaction around the customer rows; otherwise SQLite would commit each INSERT
        // separately.
        exec("BEGIN");
        for (int c = 0; c < kCustomers; ++c)
            exec(("INSERT INTO sac VALUES ('" + code8(c + 1) + "', 'C" + std::to_string(c) + "', 'Customer', 1, 'GBP', '', 0)")
                     .c_str());
        exec("COMMIT");
        // Statements can only be prepared once their tables exist, so this follows the CREATE
        // TABLE batch.
        customer = prep("SELECT accno, status, dept, balance FROM sac WHERE acode = ?");
        taxcode = prep("SELECT descr, ncode1, rate1 FROM cd WHERE type = 'T' AND code = ?");
        nominal = prep("SELECT accno FROM ac WHERE ncode = ?");
        setting = prep("SELECT str FROM sst WHERE slot = ?");
        code_used = prep("SELECT 1 FROM sth WHERE tcode = ? LIMIT 1");
        // Values go in by column position, so the list must follow the order of the sth columns.
        // ?3 fills value, ostdg and cvalue, and ?4 fills both tax and tax1.
        header = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 7, 20250312, 'BENCH', 'Correction', ?3, ?4, ?4, ?3, ?3, 'GBP',"
                      " '', ?5, ?6, 20250314, '10:30', 'BENCH', 1, '')");
        analysis = prep("INSERT INTO stx VALUES (?1, ' 1', 20250312, 'Standard', ?2, ?3, 20, ?4)");
        // Adds in place, so a negative adjustment lowers the balance without a separate
        // calculation here.
        balance = prep("UPDATE sac SET balance = balance + ?1 WHERE acode = ?2");
    }
    // Runs before the base class's destructor, so the statements are finalized while the base part
    // still exists.
    ~Plain() {
        for (sqlite3_stmt* s : {customer, taxcode, nominal, setting, code_used, header, analysis, balance})
            sqlite3_finalize(s);
    }
    // Fetches at most one row and ignores its contents, as only the cost of the lookup matters.
    // The reset is required before the statement can be bound again.
    static void read(sqlite3_stmt* s, const std::string& key) {
        text(s, 1, key);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // Does the whole adjustment in one transaction: lookups first, then the group and transaction
    // code, because the header, analysis row and legs all store one or both of them.
    void adjust(int64_t i) {
        begin();
        read(customer, acode(i));
        read(nominal, ncode(1));
        read(taxcode, " 1");
        // These keys are integers, so they are bound directly instead of through read(), which
        // binds text.
        for (int slot : {4, 5}) {
            sqlite3_bind_int(setting, 1, slot);
            sqlite3_step(setting);
            sqlite3_reset(setting);
        }
        const std::string group = next_group();
        const std::string tcode = next_code(1, code_used);
        // Gross amount for the header, the balance and the debtors leg: 10.37 net plus 2.07 tax
        // gives 12.44, stored as 1244.
        const Decimal net = amount(i), t = tax_of(i), value = (net + t).round(2);
        text(header, 1, tcode);
        text(header, 2, acode(i));
        sqlite3_bind_int64(header, 3, value.scaled_int64(2));
        sqlite3_bind_int64(header, 4, t.scaled_int64(2));
        text(header, 5, group);
        text(header, 6, ncode(1));
        step(header);
        text(analysis, 1, tcode);
        sqlite3_bind_int64(analysis, 2, net.scaled_int64(2));
        text(analysis, 3, ncode(2));
        sqlite3_bind_int64(analysis, 4, t.scaled_int64(2));
        step(analysis);
        sqlite3_bind_int64(balance, 1, value.scaled_int64(2));
        text(balance, 2, acode(i));
        step(balance);
        // The gross goes on one side and the net and tax on the other, so the group balances:
        // 12.44 against 10.37 + 2.07. Negative adjustments keep their sign instead of swapping
        // sides.
        leg(group, ncode(0), kDate, "C1  Adj BENCH  Correction", "S/L", tcode.c_str(), value, 0);
        leg(group, ncode(1), kDate, "C1  Adj BENCH  Correction", "S/L", tcode.c_str(), 0, net);
        leg(group, ncode(2), kDate, "C1  Adj BENCH  Correction  VAT VAT", "S/L", tcode.c_str(), 0, t);
        commit();
    }
};

// Each run saves every adjustment once: the books are made for the run, the timing covers
// the saving alone.
void BM_Adjustments_Ours(benchmark::State& state) {
    // Declared outside the loop because the books the figures come from are destroyed within it.
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kAdjustments; ++i) e->adjust(i);
        state.PauseTiming();
        // Read with the clock stopped and before the books go. The outstanding amounts are
        // totalled by absolute value, so that positive and negative errors can't cancel out.
        written = e->written()
                      .add("transactions", e->rows_of("SELECT count(*), total(th_value), total(th_tax), "
                                                     "total(abs(th_ostdg)) FROM sl_th WHERE _del = 0"))
                      .add("tax analysis", e->rows_of("SELECT count(*), total(tx_goods), total(tx_tax1) FROM sl_tx "
                                                     "WHERE _del = 0"))
                      .add("balances", e->rows_of("SELECT total(ac_balance) FROM sl_ac WHERE _del = 0"));
        // Destroyed explicitly while timing is paused; left to the end of the scope, the clean-up
        // would be timed. The timer must be running again when the iteration ends.
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAdjustments);
    bench::ours(state, "the adjustments", written);
}

void BM_Adjustments_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kAdjustments; ++i) p->adjust(i);
        state.PauseTiming();
        // The labels, their order and the columns totalled mirror the engine's figures, so the two
        // sets can be compared.
        written = p->written()
                      .add("transactions", bench::rows_of(p->db, "SELECT count(*), total(value), total(tax), "
                                                                 "total(abs(ostdg)) FROM sth"))
                      .add("tax analysis", bench::rows_of(p->db, "SELECT count(*), total(goods), total(tax1) FROM stx"))
                      .add("balances", bench::rows_of(p->db, "SELECT total(balance) FROM sac"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAdjustments);
    bench::plain(state, "the adjustments", written);
}

// A fixed single iteration stops the library from choosing its own count, which would rebuild the
// books and repeat the full set of adjustments each time.
ACC_BENCHMARK(BM_Adjustments_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Adjustments_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
