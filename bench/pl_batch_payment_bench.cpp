// Posting batches of payments made to suppliers with the automatic allocation, side by
// side with plain SQLite doing the same reads and writes on the same kind of file (the
// engine's index orders as plain column indexes, WAL): 10^4 payments to 1,000 suppliers
// from batches of 1,000 lines, each batch in one transaction, over 10^5 open invoices (a
// hundred per supplier), each payment settling its supplier's oldest.
//
//   build/bench/pl_batch_payment_bench       (ACC_BENCH_BATCH_PAYMENTS=2000 for a quick look)
//
// Both sides read the settings the posting reads where it reads them: the creditors
// control account and the advance-payment reporting switch per payment, the tax scheme
// (cash accounting or not) per item settled.
//
// Per batch both sides write the header and its lines, read every line's supplier again
// and the payment type the lines share once (the checks of the posting, made once for a
// date, payment type and currency) and mark the header posted; per line
// they take the transaction code and the posting group, append the payment, move the
// supplier's balance, post the bank and creditors legs (the account, the period, the
// period totals, the cash balance, the leg number, the leg) and walk the supplier's open
// items oldest first: per item settled both headers read and written back (the item
// taking the payment type) and one allocation record. The engine also locks the
// suppliers, the header, the bank account and each item it settles; the plain side takes
// no lock. Both sides' figures are checked equal before the times are compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "posting_books.h"
#include "purchase/pl_batch.h"

namespace {

using namespace acc;

const int kPayments = [] {
    const char* n = std::getenv("ACC_BENCH_BATCH_PAYMENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kSuppliers = 1000;
constexpr int kInvoices = 100'000;
constexpr int kBatch = 1000;

std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string acode(int64_t i) { return code8(1 + i % kSuppliers); }
std::string accno(int64_t i) { return "S" + std::to_string(i % kSuppliers); }
Decimal invoice_value(int64_t i) { return Decimal::from_scaled(1000 + (i * 37) % 5000, 2); }
Decimal paid(int64_t i) { return Decimal::from_scaled(2500 + (i * 53) % 5000, 2); }
const Date kInvoiced = Date::from_ymd(2025, 3, 1), kPaid = Date::from_ymd(2025, 3, 12);
int64_t batches() { return (kPayments + kBatch - 1) / kBatch; }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string bank, creditors;

    Engine() : PostingBooks(bench::per_process("acc-pl-batchpay-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"pl_ac", "pl_th", "pl_ta", "pl_td", "pl_tx", "pl_to", "ac_bh", "ac_bt"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        bank = account("1200", "Y", 1);
        creditors = account("2100", "N", 1);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        for (const char* t : {"pl_ac", "pl_th", "pl_ta"}) ds->open(t);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::pl_creditors_control);
        st.replace("st_str", Value(creditors));
        st.go(data::counter::batch);
        st.replace("st_num", Value(Decimal(1)));
        ds->get("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                 {"cd_ncode1", Value(bank)}});
        db::Cursor& th = ds->get("pl_th");
        db::Transaction t(th.database());
        for (int c = 0; c < kSuppliers; ++c)
            ds->get("pl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("S" + std::to_string(c))},
                                     {"ac_name", Value("Supplier " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        for (int64_t i = 0; i < kInvoices; ++i)
            th.append({{"th_tcode", Value(code8(i + 1))}, {"th_acode", Value(acode(i))}, {"th_type", Value(Decimal(1))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(kInvoiced)}, {"th_ref", Value(code8(i + 1))},
                       {"th_value", Value(invoice_value(i))}, {"th_cvalue", Value(invoice_value(i))},
                       {"th_ostdg", Value(invoice_value(i))}, {"th_curr", Value("GBP")}});
        st.go(data::counter::pl_transaction);
        st.replace("st_num", Value(Decimal(kInvoices + 1)));
        t.commit();
    }
    purchase::Batch batch(int64_t b) {
        purchase::Batch x = purchase::pl_batch_new(ctx());
        x.alloc = true;
        for (int64_t i = b * kBatch; i < std::min<int64_t>((b + 1) * kBatch, kPayments); ++i) {
            purchase::BatchLine l;
            l.accno = accno(i);
            l.tdate = kPaid;
            l.value = -paid(i);
            l.pmeth = "CHQ";
            l.curr = "GBP";
            l.ref = "CHQ";
            x.lines.push_back(l);
        }
        return x;
    }
    [[gnu::noinline]] void post(purchase::Batch& b) {  // its own frame, for instruction counts
        auto r = purchase::pl_batch_post(ctx(), b);
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    sqlite3_stmt *supplier, *ptype, *code_used, *header, *balance, *items, *target, *move, *alloc, *settle, *paid_by,
        *bh, *bt, *posted;

    Plain() : PlainPoster(bench::per_process("acc-pl-batchpay-plain"), {"1200", "2100"}, {leg_slot, group_slot, 51, 204}) {
        exec("CREATE TABLE pac (acode TEXT, accno TEXT, name TEXT, status INTEGER, curr TEXT, dept TEXT, balance INTEGER);"
             "CREATE INDEX pac1 ON pac(accno); CREATE INDEX pac2 ON pac(acode);"
             "CREATE TABLE cd (type TEXT, code TEXT, descr TEXT, ncode1 TEXT); CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE pth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, ptype TEXT,"
             " descr TEXT, value INTEGER, ostdg INTEGER, cvalue INTEGER, curr TEXT, dept TEXT, nlpost TEXT,"
             " cdate INTEGER, ctime TEXT, cwho TEXT, href TEXT, xref TEXT, dispute TEXT, ldate INTEGER, log TEXT);"
             "CREATE INDEX pth1 ON pth(acode, hist, tdate, ref, tcode); CREATE INDEX pth2 ON pth(tcode);"
             "CREATE INDEX pth3 ON pth(tdate, type, ref, tcode, hist, acode, dept, value, ptype); CREATE INDEX pth4 ON pth(ldate, tcode);"
             "CREATE INDEX pth5 ON pth(acode, tdate, tcode); CREATE INDEX pth6 ON pth(href, tcode);"
             "CREATE TABLE pta (tcode TEXT, atran TEXT, value INTEGER, date INTEGER, tdate INTEGER, cdate INTEGER,"
             " who TEXT); CREATE INDEX pta1 ON pta(tcode, date); CREATE INDEX pta2 ON pta(atran, date);"
             "CREATE TABLE bh (ledger TEXT, type INTEGER, bcode TEXT, cdate INTEGER, cwho TEXT, pdate INTEGER,"
             " pwho TEXT, value INTEGER, trans INTEGER, alloc INTEGER);"
             "CREATE INDEX bh1 ON bh(ledger, pdate, type, bcode); CREATE INDEX bh2 ON bh(bcode);"
             "CREATE TABLE bt (bcode TEXT, accno TEXT, tdate INTEGER, value INTEGER, pmeth TEXT, curr TEXT, ref TEXT);"
             "CREATE INDEX bt1 ON bt(bcode);");
        exec("INSERT INTO cd VALUES ('Y', 'CHQ', 'Cheque', '       1');");
        make_settings("(54, '       2', 0), (213, '', 1), (237, '', 0)");
        exec("BEGIN");
        for (int c = 0; c < kSuppliers; ++c)
            exec(("INSERT INTO pac VALUES ('" + code8(c + 1) + "', 'S" + std::to_string(c) + "', 'Supplier', 1, 'GBP', '', 0)")
                     .c_str());
        sqlite3_stmt* inv = prep("INSERT INTO pth VALUES (?1, ?2, 'C', 1, 20250301, ?1, '', '', ?3, ?3, ?3, 'GBP', '', '',"
                                 " 0, '', '', '', '', '', 0, '')");
        for (int64_t i = 0; i < kInvoices; ++i) {
            text(inv, 1, code8(i + 1));
            text(inv, 2, acode(i));
            sqlite3_bind_int64(inv, 3, invoice_value(i).scaled_int64(2));
            step(inv);
        }
        sqlite3_finalize(inv);
        exec(("UPDATE st SET num = " + std::to_string(kInvoices + 1) + " WHERE slot = 51").c_str());
        exec("COMMIT");
        supplier = prep("SELECT acode, status, dept, balance FROM pac WHERE accno = ?");
        ptype = prep("SELECT descr, ncode1 FROM cd WHERE type = 'Y' AND code = ?");
        code_used = prep("SELECT 1 FROM pth WHERE tcode = ? LIMIT 1");
        header = prep("INSERT INTO pth VALUES (?1, ?2, 'C', 4, 20250312, 'CHQ', 'CHQ', ?5, ?3, ?3, ?3, 'GBP', '', ?4,"
                      " 20250314, '10:30', 'BENCH', '', ?6, '', 0, '')");
        balance = prep("UPDATE pac SET balance = balance + ?1 WHERE acode = ?2");
        items = prep("SELECT tcode, ostdg FROM pth WHERE acode = ?1 AND hist = 'C' AND dispute <> 'Y' AND ostdg > 0"
                     " ORDER BY acode, hist, tdate, ref");
        target = prep("SELECT acode, type, value, ostdg, hist, tdate FROM pth WHERE tcode = ?");
        move = prep("UPDATE pth SET ostdg = ostdg + ?1, ldate = 20250314, log = log || ?2 WHERE tcode = ?3");
        settle = prep("UPDATE pth SET hist = 'H' WHERE tcode = ?1 AND ostdg = 0");
        paid_by = prep("UPDATE pth SET ptype = 'CHQ' WHERE tcode = ?1");
        alloc = prep("INSERT INTO pta VALUES (?1, ?2, ?3, 20250314, 20250312, 20250314, 'BENCH')");
        bh = prep("INSERT INTO bh VALUES ('P', 4, ?1, 20250314, 'BENCH', 0, '', ?2, ?3, 1)");
        bt = prep("INSERT INTO bt VALUES (?1, ?2, 20250312, ?3, 'CHQ', 'GBP', 'CHQ')");
        posted = prep("UPDATE bh SET pdate = 20250314, pwho = 'BENCH' WHERE bcode = ?");
    }
    ~Plain() {
        for (sqlite3_stmt* s :
             {supplier, ptype, code_used, header, balance, items, target, move, alloc, settle, paid_by, bh, bt, posted})
            sqlite3_finalize(s);
    }
    static void read(sqlite3_stmt* s, const std::string& key) {
        text(s, 1, key);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    [[gnu::noinline]] void post(int64_t b) {  // its own frame, for instruction counts
        const int64_t from = b * kBatch, to = std::min<int64_t>((b + 1) * kBatch, kPayments);
        const std::string bcode = next_code(204, nullptr);
        begin();
        long long total = 0;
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
        // The checks: every line's supplier; the date, payment type and currency the lines
        // share, once.
        for (int64_t i = from; i < to; ++i) read(supplier, accno(i));
        read(ptype, "CHQ");
        text(posted, 1, bcode);
        step(posted);
        const std::string desc = "CHQ (batch " + text::trim(bcode) + ")";
        for (int64_t i = from; i < to; ++i) {
            const std::string ac = acode(i);
            read(supplier, accno(i));
            read(ptype, "CHQ");
            const std::string creditors = setting(54).first;
            if (setting(237).second != 0) throw std::runtime_error("no advance-payment reporting expected");
            const std::string tcode = next_code(51, code_used);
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
            leg(group, ncode(0), kPaid, "S1  Pay CHQ  CHQ", "P/L", tcode.c_str(), 0, paid(i));
            leg(group, creditors, kPaid, "S1  Pay CHQ  CHQ", "P/L", tcode.c_str(), paid(i), 0);
            // The walk: the oldest items until the payment is placed.
            std::vector<std::pair<std::string, long long>> open;
            text(items, 1, ac);
            long long held = 0;
            while (held < v && sqlite3_step(items) == SQLITE_ROW) {
                open.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(items, 0)),
                                  sqlite3_column_int64(items, 1));
                held += open.back().second;
            }
            sqlite3_reset(items);
            long long left = v;
            for (const auto& [inv, ostdg] : open) {
                if (left <= 0) break;
                const long long a = std::min(left, ostdg);
                setting(213);  // the tax scheme: not cash accounting here
                read(target, tcode);
                read(target, inv);
                for (const auto& [code, by] : {std::pair{inv, -a}, std::pair{tcode, a}}) {
                    sqlite3_bind_int64(move, 1, by);
                    text(move, 2, "14/03/2025 10:30 BENCH Allocated\\r\\n");
                    text(move, 3, code);
                    step(move);
                    text(settle, 1, code);
                    step(settle);
                }
                text(paid_by, 1, inv);
                step(paid_by);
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

void BM_BatchPayments_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        std::vector<purchase::Batch> all;
        for (int64_t b = 0; b < batches(); ++b) all.push_back(e->batch(b));
        state.ResumeTiming();
        for (purchase::Batch& b : all) e->post(b);
        state.PauseTiming();
        written = e->written()
                      .add("transactions", e->rows_of("SELECT count(*), total(th_value), total(th_ostdg), "
                                                     "total(abs(th_ostdg)), total(th_hist = 'H'), "
                                                     "total(rtrim(th_ptype) = 'CHQ') FROM pl_th WHERE _del = 0"))
                      .add("allocations", e->rows_of("SELECT count(*), total(ta_value) FROM pl_ta WHERE _del = 0"))
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance FROM pl_ac WHERE _del = 0"));
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::ours(state, "the payment batches", written);
}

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
                                                                 "total(abs(ostdg)), total(hist = 'H'), "
                                                                 "total(ptype = 'CHQ') FROM pth"))
                      .add("allocations", bench::rows_of(p->db, "SELECT count(*), total(value) FROM pta"))
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance FROM pac"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
    bench::plain(state, "the payment batches", written);
}

ACC_BENCHMARK(BM_BatchPayments_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_BatchPayments_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
