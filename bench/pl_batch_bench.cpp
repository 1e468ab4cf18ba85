// Posting batches of purchase invoices, side by side with plain SQLite doing the same
// reads and writes on the same kind of file (WAL, the engine's orders as plain column
// indexes): batches of 10^3 single-line invoices over 10^2 suppliers (tax code 1, one
// analysis code), each batch posted in one transaction; and a batch of 10^3 lines saved
// and read back, as the batch window saves and reopens it.
//
//   build/bench/pl_batch_bench                 (ACC_BENCH_PL_BATCHES=2 for a quick look)
//
// Per batch both sides write the header and its lines, read every line's supplier,
// analysis code and tax code again (the checks of the posting) and mark the header
// posted; per line they take the transaction code, write the header, the line and the
// tax row, read the settings the posting takes (the creditors control, deduction and
// default purchase accounts, one leg per line or per account), the supplier and the
// analysis code, take a posting group and post the creditors, tax and purchase legs (per
// leg: the account, the period, the period totals, the leg number, the leg), add to the
// supplier's balance and the year's turnover and write the posting fields back to the
// header. The engine also locks the suppliers, their turnover records and the batch
// header; the plain side takes no lock. Both sides' figures are checked equal before the
// times are compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "plain_purchase.h"
#include "posting_books.h"
#include "purchase/pl_batch.h"

namespace {

using namespace acc;

const int kBatches = bench::size_asked("ACC_BENCH_PL_BATCHES", 10);
constexpr int kSuppliers = 100;
constexpr int kBatch = 1000;

Date tdate(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
Decimal net(int64_t i) { return Decimal::from_scaled(1000 + (i * 7) % 9973, 2); }
Decimal tax(int64_t i) { return (net(i) * Decimal::parse("0.2")).round(2); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string acode(int64_t i) { return code8(1 + i % kSuppliers); }
std::string accno(int64_t i) { return "P" + std::to_string(i % kSuppliers); }
std::string ref(int64_t i) { return "INV" + std::to_string(i); }
const std::string kDesc = "Materials";

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string creditors, tax_account, purchases;

    Engine() : PostingBooks(bench::per_process("acc-pl-batch-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_to", "pl_ta", "ac_bh", "ac_bt"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        db::Cursor& st = ds->get("ac_st");
        for (auto slot : {data::counter::pl_transaction, data::counter::batch}) {
            st.go(slot);
            st.replace("st_num", Value(Decimal(1)));
        }
        creditors = account("2100", "N", 4), tax_account = account("2200", "N", 4), purchases = account("5100", "N", 5);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        company.app_tax_tables.app_tax_rate[1].desc = "Standard";
        app->set_company_for_test(company);
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_to", "ac_bh", "ac_bt"}) ds->open(t);
        for (auto [slot, value] : {std::pair{data::ac_st::pl_creditors_control, creditors},
                                   std::pair{data::ac_st::nl_default_purchase_analysis, purchases},
                                   std::pair{data::ac_st::pl_minimum_postings, std::string("N")}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_ncode1", Value(purchases)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Materials")}});
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}, {"cd_ncode1", Value(tax_account)}});
        for (int c = 0; c < kSuppliers; ++c)
            ds->get("pl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("P" + std::to_string(c))},
                                     {"ac_name", Value("Supplier " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                     {"ac_terms", Value(Decimal(30))}, {"ac_curr", Value("GBP")}});
    }
    // Batch `b` (from 0): lines b * kBatch on, as the window keys them.
    purchase::Batch batch(int64_t b) {
        purchase::Batch x = purchase::pl_batch_new(ctx(), purchase::batch_kind::invoices);
        for (int64_t i = b * kBatch; i < (b + 1) * kBatch; ++i) {
            purchase::BatchLine l;
            l.accno = accno(i);
            l.tdate = tdate(i);
            l.desc = kDesc;
            l.sanal = "MATS";
            l.po_ref = ref(i);
            l.taxcode = 1;
            l.value = net(i);
            l.tax[0] = tax(i);
            l.rate[0] = Decimal(20);
            l.ncode[0] = tax_account;
            l.tdesc = "Standard";
            x.lines.push_back(l);
        }
        return x;
    }
    [[gnu::noinline]] void post(purchase::Batch& b) {  // its own frame, for instruction counts
        auto r = purchase::pl_batch_post(ctx(), b);
        if (!r) throw std::runtime_error(r.reason());
    }
    [[gnu::noinline]] purchase::Batch save_and_reopen(purchase::Batch& b) {
        if (auto r = purchase::pl_batch_save(ctx(), b); !r) throw std::runtime_error(r.reason());
        std::optional<purchase::Batch> again = purchase::pl_batch_read(ctx(), b.bcode);
        if (!again) throw std::runtime_error("the batch saved was not found");
        return *again;
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPurchaseBooks {
    struct Stmts {
        sqlite3_stmt *by_accno, *code, *header, *line, *taxes, *bh, *bt, *posted, *read_bh, *read_bt;
    } p{};

    Plain()
        : PlainPurchaseBooks(bench::per_process("acc-pl-batch-plain"), {"2100", "2200", "5100"},
                             {leg_slot, group_slot, 51, 204}, kSuppliers) {
        make_settings("(54, '       1', 0), (76, '', 0), (102, '       3', 0), (77, 'N', 0)");
        exec("CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, rate1 INTEGER, descr TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE bh (ledger TEXT, type INTEGER, bcode TEXT, cdate INTEGER, cwho TEXT, pdate INTEGER,"
             " pwho TEXT, value INTEGER, trans INTEGER);"
             "CREATE INDEX bh1 ON bh(ledger, pdate, type, bcode); CREATE INDEX bh2 ON bh(bcode);"
             "CREATE TABLE bt (bcode TEXT, accno TEXT, tdate INTEGER, value INTEGER, descr TEXT, sanal TEXT,"
             " po_ref TEXT, taxcode INTEGER, tax1 INTEGER, rate1 INTEGER, ncode1 TEXT, tdesc TEXT);"
             "CREATE INDEX bt1 ON bt(bcode);");
        exec("INSERT INTO cd VALUES ('R', 'MATS', '       3', 1, 'Materials'), ('T', ' 1', '       2', 20, 'Standard');");
        p.by_accno = prep("SELECT acode, termst, terms FROM pac WHERE accno = ?");
        p.code = prep("SELECT ncode1, rate1, descr FROM cd WHERE type = ? AND code = ?");
        p.header = prep("INSERT INTO pth VALUES (?1, ?2, 1, 'C', ?3, ?4, ?8, '', ?5, ?6, ?6, 0, 'GBP', ?5, ?6,"
                        " ?7, '', '', ?9, 20250314, '10:30', 'BENCH', 'Created')");
        p.line = prep("INSERT INTO ptd VALUES (?1, '  1', 1, 'Materials', 'MATS', ' 1', ?2, ?2, ?2, ?2, '', '', '')");
        p.taxes = prep("INSERT INTO ptx VALUES (?1, ' 1', ?2, 'Standard', ?3, ?3, 20, ?4, ?4, '       2')");
        p.bh = prep("INSERT INTO bh VALUES ('P', 1, ?1, 20250314, 'BENCH', 0, '', ?2, ?3)");
        p.bt = prep("INSERT INTO bt VALUES (?1, ?2, ?3, ?4, 'Materials', 'MATS', ?5, 1, ?6, 20, '       2', 'Standard')");
        p.posted = prep("UPDATE bh SET pdate = 20250314, pwho = 'BENCH' WHERE bcode = ?");
        p.read_bh = prep("SELECT ledger, type, cdate, cwho, pdate, pwho, value, trans FROM bh WHERE bcode = ?");
        p.read_bt = prep("SELECT accno, tdate, value, descr, sanal, po_ref, taxcode, tax1, rate1, ncode1, tdesc FROM bt"
                         " WHERE bcode = ?");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {p.by_accno, p.code, p.header, p.line, p.taxes, p.bh, p.bt, p.posted, p.read_bh, p.read_bt})
            sqlite3_finalize(s);
    }
    void read_code(const char* type, const char* code) {
        text(p.code, 1, type);
        text(p.code, 2, code);
        if (sqlite3_step(p.code) != SQLITE_ROW) throw std::runtime_error("code");
        sqlite3_reset(p.code);
    }
    // The batch's header and lines written in the open transaction.
    void save_rows(const std::string& bcode, int64_t from) {
        long long total = 0;
        for (int64_t i = from; i < from + kBatch; ++i) total += (net(i) + tax(i)).scaled_int64(2);
        text(p.bh, 1, bcode);
        sqlite3_bind_int64(p.bh, 2, total);
        sqlite3_bind_int64(p.bh, 3, kBatch);
        step(p.bh);
        for (int64_t i = from; i < from + kBatch; ++i) {
            text(p.bt, 1, bcode);
            text(p.bt, 2, accno(i));
            sqlite3_bind_int64(p.bt, 3, std::stoll(tdate(i).dtos()));
            sqlite3_bind_int64(p.bt, 4, net(i).scaled_int64(2));
            text(p.bt, 5, ref(i));
            sqlite3_bind_int64(p.bt, 6, tax(i).scaled_int64(2));
            step(p.bt);
        }
    }

    [[gnu::noinline]] void post(int64_t b) {  // its own frame, for instruction counts
        const int64_t from = b * kBatch;
        const std::string bcode = next_code(204, nullptr);
        begin();
        save_rows(bcode, from);
        // The checks: every line's supplier, analysis code and tax code.
        for (int64_t i = from; i < from + kBatch; ++i) {
            text(p.by_accno, 1, accno(i));
            sqlite3_step(p.by_accno);
            sqlite3_reset(p.by_accno);
            read_code("R", "MATS");
            read_code("T", " 1");
        }
        text(p.posted, 1, bcode);
        step(p.posted);
        for (int64_t i = from; i < from + kBatch; ++i) {
            const Date date = tdate(i);
            const long long d = std::stoll(date.dtos());
            const std::string ac = acode(i);
            const Decimal goods = net(i), taxed = tax(i), value = goods + taxed;
            const std::string tcode = next_code(51, pd.tcode_used);
            text(p.header, 1, tcode);
            text(p.header, 2, ac);
            sqlite3_bind_int64(p.header, 3, d);
            text(p.header, 4, ref(i));
            sqlite3_bind_int64(p.header, 5, value.scaled_int64(2));
            sqlite3_bind_int64(p.header, 6, taxed.scaled_int64(2));
            sqlite3_bind_int64(p.header, 7, std::stoll(date.add_days(30).dtos()));
            text(p.header, 8, "Mate (batch " + text::trim(bcode) + ")");
            text(p.header, 9, bcode);
            step(p.header);
            text(p.line, 1, tcode);
            sqlite3_bind_int64(p.line, 2, goods.scaled_int64(2));
            step(p.line);
            text(p.taxes, 1, tcode);
            sqlite3_bind_int64(p.taxes, 2, d);
            sqlite3_bind_int64(p.taxes, 3, goods.scaled_int64(2));
            sqlite3_bind_int64(p.taxes, 4, taxed.scaled_int64(2));
            step(p.taxes);
            // The posting.
            setting(76);  // the deduction account: none applies here
            const std::string creditors = setting(54).first;
            setting(102);
            if (setting(77).first != "N") throw std::runtime_error("one leg per line expected");
            const std::string accno_read = supplier_accno(ac);
            read_code("R", "MATS");
            const std::string group = next_group();
            const std::string main = accno_read + "  Inv " + ref(i) + "  " + kDesc;
            leg(group, creditors, date, main.c_str(), source.c_str(), tcode.c_str(), Decimal(0), value);
            leg(group, ncode(1), date, (main + " VAT").c_str(), source.c_str(), tcode.c_str(), taxed, Decimal(0));
            leg(group, ncode(2), date, main.c_str(), source.c_str(), tcode.c_str(), goods, Decimal(0));
            finish_document(ac, tcode, group, d, value, taxed, goods);
        }
        commit();
    }

    // The batch saved in one transaction and its header and lines read back.
    [[gnu::noinline]] bench::Figures save_and_reopen() {
        const std::string bcode = next_code(204, nullptr);
        begin();
        save_rows(bcode, 0);
        commit();
        bench::Figures f;
        text(p.read_bh, 1, bcode);
        if (sqlite3_step(p.read_bh) != SQLITE_ROW) throw std::runtime_error("the batch saved was not found");
        f.add("header", std::to_string(sqlite3_column_int64(p.read_bh, 6)) + " " + col(p.read_bh, 7));
        sqlite3_reset(p.read_bh);
        text(p.read_bt, 1, bcode);
        while (sqlite3_step(p.read_bt) == SQLITE_ROW)
            f.row(col(p.read_bt, 0), col(p.read_bt, 1), sqlite3_column_int64(p.read_bt, 2), col(p.read_bt, 5),
                  sqlite3_column_int64(p.read_bt, 7));
        sqlite3_reset(p.read_bt);
        return f;
    }
};

// Each run posts every batch once: the books and the batches in memory are made for the
// run, the timing covers the posting alone.
void BM_PurchaseBatches_Ours(benchmark::State& state) {
    bench::Figures written;  // the last run's, for the check
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        std::vector<purchase::Batch> all;
        for (int64_t b = 0; b < kBatches; ++b) all.push_back(e->batch(b));
        state.ResumeTiming();
        for (purchase::Batch& b : all) e->post(b);
        state.PauseTiming();
        written = e->written()
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance, ac_balvat FROM pl_ac WHERE _del = 0"))
                      .add("turnover", e->rows_of("SELECT to_acode, to_year, to_value FROM pl_to WHERE _del = 0 AND "
                                                  "to_value <> 0"))
                      .add("documents", e->rows_of("SELECT th_tcode, th_acode, th_value, th_tax, th_ostdg, "
                                                   "rtrim(th_ref), th_nlpost FROM pl_th WHERE _del = 0"))
                      .add("lines", e->rows_of("SELECT td_tcode, td_value FROM pl_td WHERE _del = 0"))
                      .add("tax rows", e->rows_of("SELECT tx_tcode, tx_goods, tx_tax1 FROM pl_tx WHERE _del = 0"))
                      .add("batch lines", e->rows_of("SELECT count(*), total(bt_value) FROM ac_bt WHERE _del = 0"))
                      .add("batches posted", e->rows_of("SELECT count(*), total(bh_value) FROM ac_bh WHERE _del = 0 "
                                                        "AND bh_pdate IS NOT NULL AND bh_pdate <> ''"));
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatches * kBatch);
    bench::ours(state, "the batches posted", written);
}

void BM_PurchaseBatches_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t b = 0; b < kBatches; ++b) p->post(b);
        state.PauseTiming();
        written = p->written()
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance, balvat FROM pac"))
                      .add("turnover", bench::rows_of(p->db, "SELECT acode, year, value FROM pto WHERE value <> 0"))
                      .add("documents", bench::rows_of(p->db, "SELECT tcode, acode, value, tax, ostdg, ref, nlpost FROM pth"))
                      .add("lines", bench::rows_of(p->db, "SELECT tcode, value FROM ptd"))
                      .add("tax rows", bench::rows_of(p->db, "SELECT tcode, goods, tax1 FROM ptx"))
                      .add("batch lines", bench::rows_of(p->db, "SELECT count(*), total(value) FROM bt"))
                      .add("batches posted", bench::rows_of(p->db, "SELECT count(*), total(value) FROM bh WHERE pdate <> 0"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatches * kBatch);
    bench::plain(state, "the batches posted", written);
}

// A batch of 10^3 lines saved and reopened, as its window does: bounded by 100 ms.
void BM_SaveAndReopen_Ours(benchmark::State& state) {
    auto e = std::make_unique<Engine>();
    bench::Figures read;
    for (auto _ : state) {
        state.PauseTiming();
        purchase::Batch b = e->batch(0);
        state.ResumeTiming();
        const purchase::Batch again = e->save_and_reopen(b);
        state.PauseTiming();
        read = bench::Figures{};
        read.add("header", std::to_string(again.value.scaled_int64(2)) + " " + std::to_string(again.trans));
        for (const purchase::BatchLine& l : again.lines)
            read.row(l.accno, l.tdate.dtos(), l.value.scaled_int64(2), l.po_ref, l.tax[0].scaled_int64(2));
        state.ResumeTiming();
    }
    bench::ours(state, "the batch saved and read back", read);
}

void BM_SaveAndReopen_Plain(benchmark::State& state) {
    auto p = std::make_unique<Plain>();
    bench::Figures read;
    for (auto _ : state) {
        const bench::Figures f = p->save_and_reopen();
        state.PauseTiming();
        read = f;
        state.ResumeTiming();
    }
    bench::plain(state, "the batch saved and read back", read);
}

ACC_BENCHMARK(BM_PurchaseBatches_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_PurchaseBatches_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_SaveAndReopen_Ours)->Unit(benchmark::kMillisecond)->Iterations(10);
ACC_BENCHMARK(BM_SaveAndReopen_Plain)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

ACC_BENCH_MAIN()
