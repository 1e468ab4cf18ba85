// Sales document output at the scale of a day's invoicing: 1,000 ten-line invoices.
//
// - The data side: each invoice read with its customer, lines and tax analysis, its
//   generated lines worked out, the per-user print copies (header, customer, lines) made
//   anew in the workstation's scratch database, written and read back into the record
//   source the layouts are filled from. Beside it plain SQLite doing the same reads and
//   writes: the same rows read, three copy tables dropped, made, filled and read back.
// - The same 1,000 invoices to PDF through the layout path (copies and the default invoice
//   layout), beside the layout engine's own run: the document read straight into a record
//   source, the same layout, the same PDF maker.
// - The HTML of one invoice of 900 lines through the HTML document builder.
//
//   build/bench/sl_doc_output_bench
//
// Goals: the data side within 1.5x of plain SQLite; the PDF run within 1.2x of the layout
// engine's own; the 900-line HTML under 100 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "invoice_rows.h"
#include "company/default_layouts.h"
#include "frame/layout/layout_output.h"
#include "platform/db/database.h"
#include "platform/qt/qt_output.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"

namespace {

using namespace acc;
using bench::prepare;
namespace L = frame::layout;

constexpr int kDocuments = 1000;
constexpr int kLines = 10;
constexpr int kLongLines = 900;

using bench::code_of;

struct Books : bench::BenchCompany {
    sqlite3* scratch = nullptr;  // the plain side's copies
    std::string html_template;

    Books() : BenchCompany(bench::per_process("acc-sl-doc-output-bench")) {
        std::filesystem::create_directories(dir + "/layouts");
        std::filesystem::create_directories(dir + "/temp");
        company.app_layout_path = dir + "/layouts/";
        company.app_company = "Bench Trading Ltd";
        company.app_currency = "GBP";
        open_session();
        app->program.reptemp_path = dir + "/temp/";
        app->apply_folders();
        L::plug_layout_devices(*app, {qt::write_drawn_pdf});
        const company::DefaultLayout* invoice = company::find_default_layout("sli00001.json");
        if (!invoice || !L::save_layout(invoice->layout, dir + "/layouts/sli00001.json"))
            throw std::runtime_error("cannot write the invoice layout");
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS plain_th ON sl_th(th_tcode)",
                                "CREATE INDEX IF NOT EXISTS plain_ac ON sl_ac(ac_acode)",
                                "CREATE INDEX IF NOT EXISTS plain_td ON sl_td(td_tcode, td_line)",
                                "CREATE INDEX IF NOT EXISTS plain_tx ON sl_tx(tx_tcode, tx_taxcode)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
        std::filesystem::create_directories(dir + "/plain-scratch");
        scratch = bench::open_like_engine(dir + "/plain-scratch/copies.db");
        const std::string attach = "ATTACH DATABASE '" + dir + "/" + db::database_file_name + "' AS d";
        sqlite3_exec(scratch, attach.c_str(), nullptr, nullptr, nullptr);
        html_template =
            "<html><body><h1>&TranHdrType& &TranHdrNumber&</h1><p>&CustomerName&<br>&CustomerAddress&</p>"
            "<table><tr><td>&TranDetQuantity&</td><td>&TranDetDescription&</td><td>&TranDetPriceEach&</td>"
            "<td>&TranDetTaxCode&</td><td>&TranDetPriceTotal&</td></tr></table>&TranHdrTaxAnalysis&"
            "<p>&TranHdrSubTotal& &TranHdrTotalTax& &TranHdrTotalValue&</p></body></html>";
    }
    ~Books() { sqlite3_close(scratch); }

    void make() {
        create_tables({"sl_ac", "sl_th", "sl_td", "sl_tx", "ac_st", "ac_dl", "sys_co"});
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tx = ds->open("sl_tx");
        db::Transaction t(th.database());
        bench::append_customers(ac);
        for (int n = 1; n <= kDocuments; ++n) bench::append_invoice(th, td, tx, n, kLines);
        bench::append_invoice(th, td, tx, kDocuments + 1, kLongLines);
        t.commit();
        db::Cursor& st = ds->open("ac_st");
        for (int n = 1; n <= 460; ++n) st.append_blank();
        ds->open("ac_dl").append({{"dl_code", Value("00001")}, {"dl_type1", Value("SL")}, {"dl_type2", Value("I")},
                                 {"dl_type3", Value("P")}, {"dl_desc", Value("Plain invoice")}});
        th.set_order(2);
        ac.set_order(2);
        td.set_order(1);
        tx.set_order(1);
    }
    frame::Book book() { return app->book(*ds, "bench"); }
};

Books& books() { return bench::books<Books>(); }

// Ours: the document, its generated lines and the print copies written and read back.
L::RecordSource copies_of(Books& b, frame::Book& book, int n) {
    frame::Result<sales::SalesDocument> doc = sales::load_sales_document(book, code_of(n));
    if (!doc) throw std::runtime_error(doc.reason());
    static const sales::OutputSettings set;
    frame::Result<L::RecordSource> src = sales::make_print_copies(book, *doc, sales::generated_lines(book, *doc, set));
    if (!src) throw std::runtime_error(src.reason());
    (void)b;
    return *src;
}

void BM_PrintCopies_Ours(benchmark::State& state) {
    Books& b = books();
    frame::Book book = b.book();
    bench::ours(state, "the print copies", bench::invoice_figures(kDocuments, [&](int n) { return copies_of(b, book, n); }));
    size_t rows = 0;
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) rows += copies_of(b, book, n).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
ACC_BENCHMARK(BM_PrintCopies_Ours)->Unit(benchmark::kMillisecond);

// Every column of the statement's rows, as text, into records.
void read_rows(sqlite3_stmt* s, std::vector<L::Record>& out) {
    while (sqlite3_step(s) == SQLITE_ROW) {
        L::Record& r = out.emplace_back();
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            r[sqlite3_column_name(s, i)] = t ? text::trim(reinterpret_cast<const char*>(t)) : std::string();
        }
    }
    sqlite3_reset(s);
}

// Rows of `from` (bound to the code) inserted into `into` column by column.
void copy_rows(sqlite3_stmt* from, sqlite3_stmt* into) {
    while (sqlite3_step(from) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(from); i < n; ++i) sqlite3_bind_value(into, i + 1, sqlite3_column_value(from, i));
        sqlite3_step(into);
        sqlite3_reset(into);
    }
    sqlite3_reset(from);
}

std::string insert_of(sqlite3* db, const char* table) {
    sqlite3_stmt* s = prepare(db, (std::string("SELECT * FROM d.") + table + " WHERE 0").c_str());
    std::string sql = std::string("INSERT INTO rp_") + table + " VALUES(";
    for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) sql += i ? ",?" : "?";
    sqlite3_finalize(s);
    return sql + ")";
}

// Plain SQLite: the same rows read, the three copies dropped, made, filled and read back.
void BM_PrintCopies_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3* s = b.scratch;
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(s, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(s));
    };
    sqlite3_stmt* th = prepare(s, "SELECT * FROM d.sl_th WHERE _del=0 AND th_tcode=?1");
    sqlite3_stmt* ac = prepare(s, "SELECT * FROM d.sl_ac WHERE _del=0 AND ac_acode=?1");
    sqlite3_stmt* td = prepare(s, "SELECT * FROM d.sl_td WHERE _del=0 AND td_tcode=?1 ORDER BY td_line");
    sqlite3_stmt* tx = prepare(s, "SELECT * FROM d.sl_tx WHERE _del=0 AND tx_tcode=?1 ORDER BY tx_taxcode");
    sqlite3_stmt* acode = prepare(s, "SELECT th_acode FROM d.sl_th WHERE _del=0 AND th_tcode=?1");
    size_t rows = 0;
    auto copy = [&](int n) {
        const std::string code = code_of(n);
        exec("BEGIN;"
             "DROP TABLE IF EXISTS rp_sl_th; DROP TABLE IF EXISTS rp_sl_ac; DROP TABLE IF EXISTS rp_sl_td;"
             "CREATE TABLE rp_sl_th AS SELECT * FROM d.sl_th WHERE 0;"
             "CREATE TABLE rp_sl_ac AS SELECT * FROM d.sl_ac WHERE 0;"
             "CREATE TABLE rp_sl_td AS SELECT * FROM d.sl_td WHERE 0");
        sqlite3_stmt* ith = prepare(s, insert_of(s, "sl_th").c_str());
        sqlite3_stmt* iac = prepare(s, insert_of(s, "sl_ac").c_str());
        sqlite3_stmt* itd = prepare(s, insert_of(s, "sl_td").c_str());
        sqlite3_bind_text(th, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        copy_rows(th, ith);
        std::string customer;
        sqlite3_bind_text(acode, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(acode) == SQLITE_ROW) customer = reinterpret_cast<const char*>(sqlite3_column_text(acode, 0));
        sqlite3_reset(acode);
        sqlite3_bind_text(ac, 1, customer.c_str(), -1, SQLITE_TRANSIENT);
        copy_rows(ac, iac);
        sqlite3_bind_text(td, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        copy_rows(td, itd);
        for (sqlite3_stmt* i : {ith, iac, itd}) sqlite3_finalize(i);
        L::RecordSource src;
        std::vector<L::Record> head;
        sqlite3_stmt* rth = prepare(s, "SELECT * FROM rp_sl_th");
        sqlite3_stmt* rac = prepare(s, "SELECT * FROM rp_sl_ac");
        sqlite3_stmt* rtd = prepare(s, "SELECT * FROM rp_sl_td");
        read_rows(rth, head);
        read_rows(rac, head);
        read_rows(rtd, src.rows);
        sqlite3_bind_text(tx, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        read_rows(tx, src.tax_rows);
        for (L::Record& r : head) src.header.merge(r);
        for (sqlite3_stmt* r : {rth, rac, rtd}) sqlite3_finalize(r);
        exec("COMMIT");
        return src;
    };
    bench::plain(state, "the print copies", bench::invoice_figures(kDocuments, copy));  // (a difference skips the loop)
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) rows += copy(n).rows.size();
    for (sqlite3_stmt* q : {th, ac, td, tx, acode}) sqlite3_finalize(q);
    state.counters["rows"] = static_cast<double>(rows);
}
ACC_BENCHMARK(BM_PrintCopies_Plain)->Unit(benchmark::kMillisecond);

// The layout path: the copies, then the default invoice layout to PDF.
void BM_InvoicePdf_LayoutPath(benchmark::State& state) {
    Books& b = books();
    frame::Book book = b.book();
    const std::string layout = b.dir + "/layouts/sli00001";
    const std::string pdf = b.dir + "/invoice.pdf";
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) {
            frame::Result<std::string> r = L::output_report_form_to_pdf(*b.app, layout, copies_of(b, book, n), pdf);
            if (!r) throw std::runtime_error(r.reason());
        }
    state.counters["documents"] = kDocuments;
}
ACC_BENCHMARK(BM_InvoicePdf_LayoutPath)->Unit(benchmark::kSecond)->Iterations(1);

// The layout engine's own run: the document read straight into a record source.
void BM_InvoicePdf_LayoutEngine(benchmark::State& state) {
    Books& b = books();
    const std::string layout = b.dir + "/layouts/sli00001";
    const std::string pdf = b.dir + "/engine.pdf";
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) {
            const L::RecordSource src = bench::read_invoice(*b.ds, n);
            frame::Result<std::string> r = L::output_report_form_to_pdf(*b.app, layout, src, pdf);
            if (!r) throw std::runtime_error(r.reason());
        }
    state.counters["documents"] = kDocuments;
}
ACC_BENCHMARK(BM_InvoicePdf_LayoutEngine)->Unit(benchmark::kSecond)->Iterations(1);

// One invoice of 900 lines as HTML.
void BM_InvoiceHtml900(benchmark::State& state) {
    Books& b = books();
    frame::Book book = b.book();
    frame::Result<sales::SalesDocument> doc = sales::load_sales_document(book, code_of(kDocuments + 1));
    if (!doc) throw std::runtime_error(doc.reason());
    const sales::OutputSettings set = sales::read_output_settings(book);
    const sales::HtmlKind kind = sales::invoice_html_kind(doc->th);
    size_t bytes = 0;
    for (auto _ : state) bytes = sales::invoice_html(book, *doc, set, kind, b.html_template).size();
    state.counters["lines"] = static_cast<double>(doc->lines.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
ACC_BENCHMARK(BM_InvoiceHtml900)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
