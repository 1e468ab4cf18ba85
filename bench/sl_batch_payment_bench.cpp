// Posting batches of payments received with the automatic allocation, side by side with
// plain SQLite doing the same reads and writes on the same kind of file: 10^4 payments of
// 1,000 customers from batches of 1,000 lines, each batch in one transaction, over 10^5
// open invoices (a hundred per customer), each payment settling its customer's oldest.
//
//   build/bench/sl_batch_payment_bench       (ACC_BENCH_BATCH_PAYMENTS=2000 for a quick look)
//
// Per batch both sides write the header and its lines, read every line's customer and
// payment type again (the checks of the posting) and mark the header posted; per line
// they take the transaction code and the posting group, append the payment, move the
// customer's balance, post the bank and debtors legs (the account, the period, the
// period totals, the cash balance, the leg number, the leg) and walk the customer's open
// items oldest first: per item settled both headers read and written back and one
// allocation record. The engine also locks the customers, the header, the bank account
// and each item it settles; the plain side takes no lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "posting_books.h"
#include "sales/sl_batch.h"

namespace {

using namespace acc;

// atoi gives 0 for text that is not a number, so an unset, non-numeric, zero or negative setting
// falls back to 10,000 payments.
const int kPayments = [] {
    const char* n = std::getenv("ACC_BENCH_BATCH_PAYMENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kCustomers = 1000;
constexpr int kInvoices = 100'000;
constexpr int kBatch = 1000;

std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
// Payment i and invoice i both go through this mapping, so index i belongs to the same customer on
// either side. The code runs one ahead of the account number: i = 0 and i = 1000 both give code 1
// and account C0.
std::string acode(int64_t i) { return code8(1 + i % kCustomers); }
std::string accno(int64_t i) { return "C" + std::to_string(i % kCustomers); }
// Invoices run from 10.00 to 59.99 and payments from 25.00 to 74.99, set by the index alone, so
// both sides post identical amounts. Customer C0's first invoices are 10.00, 30.00 and 50.00 (i =
// 0, 1000, 2000) and its first payments 25.00 and 55.00, so a payment often ends part way through
// an invoice.
Decimal invoice_value(int64_t i) { return Decimal::from_scaled(1000 + (i * 37) % 5000, 2); }
Decimal paid(int64_t i) { return Decimal::from_scaled(2500 + (i * 53) % 5000, 2); }
const Date kInvoiced = Date::from_ymd(2025, 3, 1), kPaid = Date::from_ymd(2025, 3, 12);
// Rounds up so that a short last batch still counts: 2,500 payments make 3 batches, the last
// holding 500 lines.
int64_t batches() { return (kPayments + kBatch - 1) / kBatch; }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string bank, debtors;

    // The order matters: the accounts are made before the control setting and the payment type
    // that name them, and the periods are read after open_year() and put into company before
    // company is handed to the app.
    Engine() : PostingBooks(bench::per_process("acc-sl-batchpay-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"sl_ac", "sl_th", "sl_ta", "sl_td", "sl_tx", "sl_tc", "sl_to", "sl_da", "ac_bh", "ac_bt"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        bank = account("1200", "Y", 1);
        debtors = account("1100", "N", 1);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        for (const char* t : {"sl_ac", "sl_th", "sl_ta"}) ds->open(t);
        db::Cursor& st = ds->get("ac_st");
        // Each go() picks the settings row that the next replace() writes, so the two calls must
        // stay paired.
        st.go(data::ac_st::sl_debtors_control);
        st.replace("st_str", Value(debtors));
        st.go(data::counter::batch);
        st.replace("st_num", Value(Decimal(1)));
        // The payment type that every batch line names in pmeth; it carries the bank account.
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                 {"cd_ncode1", Value(bank)}});
        db::Cursor& th = ds->get("sl_th");
        // One transaction spans the customers, the invoices and the counter, so the 100,000
        // appends share a single commit.
        db::Transaction t(th.database());
        for (int c = 0; c < kCustomers; ++c)
            ds->get("sl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("C" + std::to_string(c))},
                                     {"ac_name", Value("Customer " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        for (int64_t i = 0; i < kInvoices; ++i)
            th.append({{"th_tcode", Value(code8(i + 1))}, {"th_acode", Value(acode(i))}, {"th_type", Value(Decimal(1))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(kInvoiced)}, {"th_ref", Value(code8(i + 1))},
                       {"th_value", Value(invoice_value(i))}, {"th_cvalue", Value(invoice_value(i))},
                       {"th_ostdg", Value(invoice_value(i))}, {"th_curr", Value("GBP")}});
        // The invoices took codes 1 to 100,000 directly, without moving the counter, so it is set
        // past them here before any payment asks for a code.
        st.go(data::counter::sl_transaction);
        st.replace("st_num", Value(Decimal(kInvoices + 1)));
        t.commit();
    }
    // Builds batch b from payments b * 1000 up to, but not including, (b + 1) * 1000, cut off at
    // kPayments. As a batch has as many lines as there are customers, a customer appears at most
    // once in it.
    sales::Batch batch(int64_t b) {
        sales::Batch x = sales::sl_batch_new(ctx(), "S", sales::batch_kind::payments);
        x.alloc = true;
        for (int64_t i = b * kBatch; i < std::min<int64_t>((b + 1) * kBatch, kPayments); ++i) {
            sales::BatchLine l;
            l.accno = accno(i);
            l.tdate = kPaid;
            // Money received is negative in the sales ledger, where invoices are positive; the
            // plain side stores -v for the same reason.
            l.value = -paid(i);
            l.pmeth = "CHQ";
            l.curr = "GBP";
            l.ref = "CHQ";
            x.lines.push_back(l);
        }
        return x;
    }
    // A refused posting throws, so a run that did not do the work cannot end with a timing.
    void post(sales::Batch& b) {
        auto r = sales::sl_batch_post(ctx(), b);
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    // Prepared once in the constructor, after the tables exist, then bound and run again for each
    // line; the destructor finalizes them.
    sqlite3_stmt *customer, *ptype, *code_used, *header, *balance, *items, *target, *move, *alloc, *settle, *bh, *bt,
        *posted;

    // The order of the accounts fixes what ncode() returns later: ncode(0) is the bank 1200 and
    // ncode(1) the debtors 1100. Among the counter slots, 1 gives the transaction codes and 204
    // the batch codes.
    Plain() : PlainPoster(bench::per_process("acc-sl-batchpay-plain"), {"1200", "1100"}, {leg_slot, group_slot, 1, 204}) {
        exec("CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, curr TEXT, dept TEXT, balance INTEGER);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode);"
             "CREATE TABLE cd (type TEXT, code TEXT, descr TEXT, ncode1 TEXT); CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE sth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, ptype TEXT,"
             " descr TEXT, value INTEGER, ostdg INTEGER, cvalue INTEGER, curr TEXT, dept TEXT, nlpost TEXT,"
             " cdate INTEGER, ctime TEXT, cwho TEXT, source INTEGER, xref TEXT, dispute TEXT, ldate INTEGER, log TEXT);"
             "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode); CREATE INDEX sth2 ON sth(tcode);"
             "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value, ptype); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
             "CREATE INDEX sth5 ON sth(acode, tdate, tcode);"
             "CREATE TABLE sta (tcode TEXT, atran TEXT, value INTEGER, date INTEGER, tdate INTEGER, cdate INTEGER,"
             " who TEXT); CREATE INDEX sta1 ON sta(tcode, date); CREATE INDEX sta2 ON sta(atran, date);"
             "CREATE TABLE bh (ledger TEXT, type INTEGER, bcode TEXT, cdate INTEGER, cwho TEXT, pdate INTEGER,"
             " pwho TEXT, value INTEGER, trans INTEGER, alloc INTEGER);"
             "CREATE INDEX bh1 ON bh(ledger, pdate, type, bcode); CREATE INDEX bh2 ON bh(bcode);"
             "CREATE TABLE bt (bcode TEXT, accno TEXT, tdate INTEGER, value INTEGER, pmeth TEXT, curr TEXT, ref TEXT);"
             "CREATE INDEX bt1 ON bt(bcode);");
        exec("INSERT INTO cd VALUES ('P', 'CHQ', 'Cheque', '       1');");
        exec("BEGIN");
        for (int c = 0; c < kCustomers; ++c)
            exec(("INSERT INTO sac VALUES ('" + code8(c + 1) + "', 'C" + std::to_string(c) + "', 'Customer', 1, 'GBP', '', 0)")
                     .c_str());
        // The numbered parameters repeat: ?1 is both code and reference, and ?3 fills value,
        // outstanding and currency value, so an invoice starts wholly open. Dates are whole
        // numbers in year, month, day order.
        sqlite3_stmt* inv = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 1, 20250301, ?1, '', '', ?3, ?3, ?3, 'GBP', '', '',"
                                 " 0, '', '', 1, '', '', 0, '')");
        for (int64_t i = 0; i < kInvoices; ++i) {
            text(inv, 1, code8(i + 1));
            text(inv, 2, acode(i));
            // Amounts are held as whole hundredths, so invoice 1, worth 10.37, is stored as 1037
            // and the sums stay exact.
            sqlite3_bind_int64(inv, 3, invoice_value(i).scaled_int64(2));
            step(inv);
        }
        sqlite3_finalize(inv);
        exec(("UPDATE st SET num = " + std::to_string(kInvoices + 1) + " WHERE slot = 1").c_str());
        exec("COMMIT");
        customer = prep("SELECT acode, status, dept, balance FROM sac WHERE accno = ?");
        ptype = prep("SELECT descr, ncode1 FROM cd WHERE type = 'P' AND code = ?");
        code_used = prep("SELECT 1 FROM sth WHERE tcode = ? LIMIT 1");
        // A payment starts with its outstanding amount equal to its full negative value; the walk
        // then raises it towards zero. The parameters are not in column order: ?4 is the posting
        // group, ?5 the description and ?6 the batch code.
        header = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 4, 20250312, 'CHQ', 'CHQ', ?5, ?3, ?3, ?3, 'GBP', '', ?4,"
                      " 20250314, '10:30', 'BENCH', 1, ?6, '', 0, '')");
        balance = prep("UPDATE sac SET balance = balance + ?1 WHERE acode = ?2");
        // The sort order is that of index sth1, so rows can come straight from the index and the
        // caller can stop early without a full sort. All the invoices share one date, so the code
        // decides which is oldest. The payment just appended is left out because its outstanding
        // amount is negative.
        items = prep("SELECT tcode, ostdg FROM sth WHERE acode = ?1 AND hist = 'C' AND dispute <> 'Y' AND ostdg > 0"
                     " ORDER BY acode, hist, tdate, tcode");
        target = prep("SELECT acode, type, value, ostdg, hist, tdate FROM sth WHERE tcode = ?");
        move = prep("UPDATE sth SET ostdg = ostdg + ?1, ldate = 20250314, log = log || ?2 WHERE tcode = ?3");
        // Does nothing unless the outstanding amount has reached exactly zero, so it can follow
        // every move, whether or not that move closed the item.
        settle = prep("UPDATE sth SET hist = 'H' WHERE tcode = ?1 AND ostdg = 0");
        alloc = prep("INSERT INTO sta VALUES (?1, ?2, ?3, 20250314, 20250312, 20250314, 'BENCH')");
        bh = prep("INSERT INTO bh VALUES ('S', 4, ?1, 20250314, 'BENCH', 0, '', ?2, ?3, 1)");
        bt = prep("INSERT INTO bt VALUES (?1, ?2, 20250312, ?3, 'CHQ', 'GBP', 'CHQ')");
        posted = prep("UPDATE bh SET pdate = 20250314, pwho = 'BENCH' WHERE bcode = ?");
    }
    // This body runs before the base class destructor, so the statements are finalized while the
    // base still stands.
    ~Plain() {
        for (sqlite3_stmt* s : {customer, ptype, code_used, header, balance, items, target, move, alloc, settle, bh, bt, posted})
            sqlite3_finalize(s);
    }
    // Performs the lookup for its cost alone and drops the row. The reset is needed because SQLite
    // refuses to bind a statement that has been stepped and not reset.
    static void read(sqlite3_stmt* s, const std::string& key) {
        text(s, 1, key);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    void post(int64_t b) {
        const int64_t from = b * kBatch, to = std::min<int64_t>((b + 1) * kBatch, kPayments);
        // Taken before begin(), so the step that hands out the batch code is not part of the
        // batch's transaction.
        const std::string bcode = next_code(204, nullptr);
        begin();
        long long total = 0;
        // The header needs the total before any line is written, hence a pass of its own. Payments
        // of 25.00 and 25.53 bring it to -5053.
        for (int64_t i = from; i < to; ++i) total -= paid(i).scaled_int64(2);
        text(bh, 1, bcode);
        sqlite3_bind_int64(bh, 2, total);
        sqlite3_bind_int64(bh, 3, to - from);
        step(bh);
        for (int64_t i = from; i < to; ++i) {
            text(bt, 1, bcode);
            text(bt, 2, accno(i));
            sqlite3_bind_int64(bt, 3, -paid(i).scaled_int64(2));
            step(bt);
        }
        // Every line is checked before the first one is posted; the posting loop below then reads
        // the same two rows again for its own use.
        for (int64_t i = from; i < to; ++i) {
            read(customer, accno(i));
            read(ptype, "CHQ");
        }
        // The header is marked before the lines are posted, but both become lasting only at the
        // one commit at the end.
        text(posted, 1, bcode);
        step(posted);
        const std::string desc = "CHQ (batch " + text::trim(bcode) + ")";
        for (int64_t i = from; i < to; ++i) {
            const std::string ac = acode(i);
            read(customer, accno(i));
            read(ptype, "CHQ");
            const std::string tcode = next_code(1, code_used);
            const std::string group = next_group();
            const long long v = paid(i).scaled_int64(2);
            text(header, 1, tcode);
            text(header, 2, ac);
            sqlite3_bind_int64(header, 3, -v);
            text(header, 4, group);
            text(header, 5, desc);
            text(header, 6, bcode);
            step(header);
            sqlite3_bind_int64(balance, 1, -v);
            text(balance, 2, ac);
            step(balance);
            // The two legs carry the same amount on opposite sides under one group, so each
            // payment balances in itself.
            leg(group, ncode(0), kPaid, "C1  Pay CHQ  CHQ", "S/L", tcode.c_str(), paid(i), 0);
            leg(group, ncode(1), kPaid, "C1  Pay CHQ  CHQ", "S/L", tcode.c_str(), 0, paid(i));
            // The walk: the oldest items until the payment is placed.
            std::vector<std::pair<std::string, long long>> open;
            text(items, 1, ac);
            long long held = 0;
            // Stops as soon as the items gathered cover the payment. For C0's first payment of
            // 25.00 it takes 10.00, then 30.00, and reads no further since 40.00 is enough.
            while (held < v && sqlite3_step(items) == SQLITE_ROW) {
                open.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(items, 0)),
                                  sqlite3_column_int64(items, 1));
                held += open.back().second;
            }
            // The items are copied out and the query closed before any update, because the updates
            // change hist, a column of the index the query walks, and SQLite leaves it undefined
            // whether a row changed in mid-query is seen again.
            sqlite3_reset(items);
            long long left = v;
            for (const auto& [inv, ostdg] : open) {
                if (left <= 0) break;
                // Only the last item can be settled in part. With 25.00 to place, the 10.00
                // invoice closes and 15.00 comes off the 30.00 one, leaving 15.00 open for the
                // customer's next payment.
                const long long a = std::min(left, ostdg);
                read(target, tcode);
                read(target, inv);
                // The invoice goes down and the payment goes up by the same amount. A payment of
                // 25.00 moves from -25.00 to -15.00 and then to 0, so it turns to history only
                // with its last item.
                for (const auto& [code, by] : {std::pair{inv, -a}, std::pair{tcode, a}}) {
                    sqlite3_bind_int64(move, 1, by);
                    text(move, 2, "14/03/2025 10:30 BENCH Allocated\\r\\n");
                    text(move, 3, code);
                    step(move);
                    text(settle, 1, code);
                    step(settle);
                }
                text(alloc, 1, tcode);
                text(alloc, 2, inv);
                sqlite3_bind_int64(alloc, 3, -a);
                step(alloc);
                left -= a;
            }
        }
        commit();
    }
};

// Building the books, preparing all the batches and reading back the results happen with the clock
// paused; only the calls to post() are timed.
void BM_BatchPayments_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        std::vector<sales::Batch> all;
        for (int64_t b = 0; b < batches(); ++b) all.push_back(e->batch(b));
        state.ResumeTiming();
        for (sales::Batch& b : all) e->post(b);
        state.PauseTiming();
        // The plain total of outstanding amounts cannot show an allocation, since it adds to one
        // side what it takes from the other. The absolute total does: 25.00 placed against an
        // invoice lowers it by 50.00. The names and columns match the plain side's figures.
        written = e->written()
                      .add("transactions", e->rows_of("SELECT count(*), total(th_value), total(th_ostdg), "
                                                     "total(abs(th_ostdg)), total(th_hist = 'H') FROM sl_th WHERE _del = 0"))
                      .add("allocations", e->rows_of("SELECT count(*), total(ta_value) FROM sl_ta WHERE _del = 0"))
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance FROM sl_ac WHERE _del = 0"));
        // Destroyed by hand while the clock is paused; left to the end of the loop body, the
        // teardown would fall inside the timing.
        e.reset();
        state.ResumeTiming();
    }
    // Counts payments rather than batches, so the rate reported is per payment.
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::ours(state, "the payment batches", written);
}

// Has the same shape as the engine's run, but its lines are computed from the index inside post(),
// whereas the engine gets batches built beforehand.
void BM_BatchPayments_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t b = 0; b < batches(); ++b) p->post(b);
        state.PauseTiming();
        written = p->written()
                      .add("transactions", bench::rows_of(p->db, "SELECT count(*), total(value), total(ostdg), "
                                                                 "total(abs(ostdg)), total(hist = 'H') FROM sth"))
                      .add("allocations", bench::rows_of(p->db, "SELECT count(*), total(value) FROM sta"))
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance FROM sac"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::plain(state, "the payment batches", written);
}

// One iteration is already the whole workload, and each needs books built afresh, so the count is
// fixed at one instead of being left to the library.
ACC_BENCHMARK(BM_BatchPayments_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_BatchPayments_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
