// Saving and posting purchase invoices, side by side with plain SQLite doing the same
// reads and writes on the same kind of file (WAL, the engine's orders as plain column
// indexes): 10^4 five-line invoices of 20 suppliers, each saved and posted in its own
// transaction.
//
//   build/bench/pl_post_bench                 (ACC_BENCH_INVOICES=2000 for a quick look)
//
// Per invoice both sides read the five settings the posting takes (the early settlement
// method, the creditors control, deduction and default purchase accounts, one leg per
// line or per account), the supplier and the lines' analysis codes, take the
// transaction code, write the header, five lines and the tax row, take a posting group,
// post the creditors and tax legs and one purchase leg per line, add to the supplier's
// balance and the year's turnover and write the posting fields back to the header. Per
// leg they read the account, find the period, add to or start the period-totals row,
// take the leg number and append the leg. The engine's caller has the document's tables
// open, as the document window has, and the engine takes the record locks of the
// supplier and its turnover (the plain side takes none).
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
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"

namespace {

using namespace acc;

const int kInvoices = [] {
    const char* n = std::getenv("ACC_BENCH_INVOICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kSuppliers = 20;
constexpr int kLines = 5;

Date tdate(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
Decimal line_value(int64_t i, int l) { return Decimal::from_scaled(1000 + (i * 7 + l * 13) % 9973, 2); }
Decimal net(int64_t i) {
    Decimal n;
    for (int l = 0; l < kLines; ++l) n += line_value(i, l);
    return n;
}
Decimal tax(int64_t i) { return (net(i) * Decimal::parse("0.2")).round(2); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string acode(int64_t i) { return code8(1 + i % kSuppliers); }
const char* analysis(int l) { return l % 2 ? "CARR" : "MATS"; }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string creditors, tax_account, purchases, carriage;

    Engine() : PostingBooks(bench::per_process("acc-pl-post-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_to", "pl_ta"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::counter::pl_transaction);
        st.replace("st_num", Value(Decimal(1)));
        creditors = account("2100", "N", 4), tax_account = account("2200", "N", 4),
        purchases = account("5100", "N", 5), carriage = account("5200", "N", 5);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        app->set_company_for_test(company);
        // Open as the document window has them when it posts.
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to"}) ds->open(t);
        for (auto [slot, value] : {std::pair{data::ac_st::pl_creditors_control, creditors},
                                   std::pair{data::ac_st::nl_default_purchase_analysis, purchases},
                                   std::pair{data::ac_st::pl_minimum_postings, std::string("N")}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_ncode1", Value(purchases)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Materials")}});
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("CARR")}, {"cd_ncode1", Value(carriage)},
                                 {"cd_rate1", Value(Decimal(3))}, {"cd_desc", Value("Carriage")}});
        for (int c = 0; c < kSuppliers; ++c)
            ds->get("pl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("P" + std::to_string(c))},
                                     {"ac_name", Value("Supplier " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                     {"ac_terms", Value(Decimal(30))}, {"ac_curr", Value("GBP")}});
    }
    // The document as the window holds it when Post is pressed.
    purchase::PlDocument document(int64_t i) {
        purchase::PlDocument d;
        d.acode = acode(i);
        d.tdate = tdate(i);
        d.ref = code8(i + 1);
        d.desc = "Invoice";
        d.curr = "GBP";
        for (int l = 0; l < kLines; ++l)
            d.lines.push_back({.qty = Decimal(1), .desc = "Line", .panal = analysis(l), .taxcode = "1",
                               .each = line_value(i, l), .value = line_value(i, l)});
        return d;
    }
    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        purchase::PlDocument d = document(i);
        auto r = purchase::pl_tran_save(ctx(), d, "P");
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPurchaseBooks {
    struct Stmts {
        sqlite3_stmt *code, *header, *line, *taxes;
    } p{};

    Plain()
        : PlainPurchaseBooks(bench::per_process("acc-pl-post-plain"), {"2100", "2200", "5100", "5200"},
                             {leg_slot, group_slot, 51}, kSuppliers) {
        make_settings("(501, '', 0), (54, '       1', 0), (76, '', 0), (102, '       3', 0), (77, 'N', 0)");
        exec("CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, ncode5 TEXT, rate1 INTEGER, descr TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);");
        exec("INSERT INTO cd VALUES ('R', 'MATS', '       3', '', 1, 'Materials'),"
             " ('R', 'CARR', '       4', '', 3, 'Carriage');");
        p.code = prep("SELECT ncode1, ncode5, rate1, descr FROM cd WHERE type = 'R' AND code = ?");
        p.header = prep("INSERT INTO pth VALUES (?1, ?2, 1, 'C', ?3, ?4, 'Invoice', '', ?5, ?6, ?6, 0, 'GBP', ?5, ?6,"
                        " ?7, '', '', '', 20250314, '10:30', 'BENCH', 'Created')");
        p.line = prep("INSERT INTO ptd VALUES (?1, ?2, 1, 'Line', ?3, ' 1', ?4, ?4, ?4, ?4, '', '', '')");
        p.taxes = prep("INSERT INTO ptx VALUES (?1, ' 1', ?2, '', ?3, ?3, 20, ?4, ?4, '       2')");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {p.code, p.header, p.line, p.taxes}) sqlite3_finalize(s);
    }

    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        const Date date = tdate(i);
        const long long d = std::stoll(date.dtos());
        const std::string ac = acode(i), ref = code8(i + 1);
        begin();
        setting(501), setting(76);  // the method and the deduction account: neither applies here
        const std::string creditors = setting(54).first, default_purchase = setting(102).first;
        if (setting(77).first != "N") throw std::runtime_error("one leg per line expected");
        const std::string accno = supplier_accno(ac);
        // The lines' analysis codes: checked, then posted to.
        std::vector<std::string> accounts;
        for (int l = 0; l < kLines; ++l) {
            text(p.code, 1, analysis(l));
            if (sqlite3_step(p.code) != SQLITE_ROW) throw std::runtime_error("analysis code");
            accounts.push_back(col(p.code, 0).empty() ? default_purchase : col(p.code, 0));
            sqlite3_reset(p.code);
        }
        const std::string tcode = next_code(51, pd.tcode_used);
        const Decimal goods = net(i), taxed = tax(i), value = goods + taxed;
        text(p.header, 1, tcode);
        text(p.header, 2, ac);
        sqlite3_bind_int64(p.header, 3, d);
        text(p.header, 4, ref);
        sqlite3_bind_int64(p.header, 5, value.scaled_int64(2));
        sqlite3_bind_int64(p.header, 6, taxed.scaled_int64(2));
        sqlite3_bind_int64(p.header, 7, d);
        step(p.header);
        for (int l = 0; l < kLines; ++l) {
            text(p.line, 1, tcode);
            text(p.line, 2, text::pad_left(std::to_string(l + 1), 3));
            text(p.line, 3, analysis(l));
            sqlite3_bind_int64(p.line, 4, line_value(i, l).scaled_int64(2));
            step(p.line);
        }
        text(p.taxes, 1, tcode);
        sqlite3_bind_int64(p.taxes, 2, d);
        sqlite3_bind_int64(p.taxes, 3, goods.scaled_int64(2));
        sqlite3_bind_int64(p.taxes, 4, taxed.scaled_int64(2));
        step(p.taxes);
        const std::string group = next_group();
        const std::string main = accno + "  Inv " + ref + "  Invoice";
        leg(group, creditors, date, main.c_str(), source.c_str(), tcode.c_str(), Decimal(0), value);
        leg(group, ncode(1), date, (main + " VAT").c_str(), source.c_str(), tcode.c_str(), taxed, Decimal(0));
        const std::string line_desc = accno + "  Inv " + ref + "  Line";
        for (int l = 0; l < kLines; ++l)
            leg(group, accounts[static_cast<size_t>(l)], date, line_desc.c_str(), source.c_str(), tcode.c_str(),
                line_value(i, l), Decimal(0));
        finish_document(ac, tcode, group, d, value, taxed, goods);
        commit();
    }
};

// Each run saves and posts every invoice once: the books are made for the run, the timing
// covers the saves alone.
void BM_Invoices_Ours(benchmark::State& state) {
    bench::Figures written;  // the last run's, for the check
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kInvoices; ++i) e->post(i);
        state.PauseTiming();
        written = e->written()
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance FROM pl_ac WHERE _del = 0"))
                      .add("turnover", e->rows_of("SELECT to_acode, to_year, to_value FROM pl_to WHERE _del = 0 AND "
                                                  "to_value <> 0"))
                      .add("documents", e->rows_of("SELECT th_tcode, th_acode, th_value, th_ostdg, th_nlpost FROM pl_th "
                                                   "WHERE _del = 0"));
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::ours(state, "the invoices saved and posted", written);
}

void BM_Invoices_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kInvoices; ++i) p->post(i);
        state.PauseTiming();
        written = p->written()
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance FROM pac"))
                      .add("turnover", bench::rows_of(p->db, "SELECT acode, year, value FROM pto WHERE value <> 0"))
                      .add("documents", bench::rows_of(p->db, "SELECT tcode, acode, value, ostdg, nlpost FROM pth"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::plain(state, "the invoices saved and posted", written);
}

ACC_BENCHMARK(BM_Invoices_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Invoices_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
