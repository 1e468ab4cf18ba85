// A run of 1,000 one-page sales invoices through the default invoice layout: for each, the
// document's header, its customer, its ten lines and its tax row read through the table
// layer into a record source, the layout read, filled and written as a PDF by the Qt PDF
// maker. Beside it, the same reads of the same tables in the same database file through
// plain SQLite into the same records, and ours without the PDF and with the reads alone,
// so the cost of the layout and of the PDF shows.
//
//   build/bench/layout_bench
//
// The goal: the 1,000 documents in well under 20 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "invoice_rows.h"
#include "company/default_layouts.h"
#include "frame/layout/layout_output.h"
#include "platform/qt/qt_output.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;
using bench::prepare;
namespace L = frame::layout;

constexpr int kDocuments = 1000;
constexpr int kLines = 10;  // one page

using bench::code_of;

struct Books : bench::BenchCompany {
    L::Record company_fields;

    Books() : BenchCompany(bench::per_process("acc-layout-bench")) {
        std::filesystem::create_directories(dir + "/layouts");
        // The documents' fields the invoice shows that the tables do not declare yet.
        auto widen = [](const char* code, const std::vector<std::string>& fields) {
            db::TableDef def = db::Layouts::instance().get(code);
            for (const std::string& f : fields)
                if (("; " + def.field_notation).find("; " + f.substr(0, f.find(' ')) + " ") == std::string::npos)
                    def.field_notation += "; " + f;
            db::Layouts::instance().declare(def);
        };
        widen("sl_th", {"th_po_ref C(20)", "th_pdate D", "th_cvalue N(15,2)", "th_ctax N(15,2)", "th_cdisc N(15,2)"});
        widen("sl_tx", {"tx_rate1 N(6,2)", "tx_desc C(30)", "tx_cgoods N(15,2)", "tx_ctax1 N(15,2)"});
        widen("sl_td", {"td_qty N(12,2)", "td_desc C(65)", "td_ceach N(15,2)", "td_cvalue N(15,2)", "td_taxcode N(2)"});
        company.app_layout_path = dir + "/layouts/";
        open_session();
        L::plug_layout_devices(*app, {qt::write_drawn_pdf});
        const company::DefaultLayout* invoice = company::find_default_layout("sli00001.json");
        if (!invoice || !L::save_layout(invoice->layout, dir + "/layouts/sli00001.json"))
            throw std::runtime_error("cannot write the invoice layout");
        company_fields = {{"co_name", "Bench Trading Ltd"}, {"co_addr1", "1 High Street"}, {"co_addr2", "Newtown"},
                          {"co_tel", "01234 567890"}, {"doc_title", "INVOICE"}};
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own indexes over the columns it looks up by.
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS plain_th ON sl_th(th_tcode)",
                                "CREATE INDEX IF NOT EXISTS plain_ac ON sl_ac(ac_acode)",
                                "CREATE INDEX IF NOT EXISTS plain_td ON sl_td(td_tcode, td_line)",
                                "CREATE INDEX IF NOT EXISTS plain_tx ON sl_tx(tx_tcode, tx_taxcode)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"sl_ac", "sl_th", "sl_td", "sl_tx"});
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tx_rows = ds->open("sl_tx");
        db::Transaction tx(th.database());
        bench::append_customers(ac);
        for (int n = 1; n <= kDocuments; ++n) bench::append_invoice(th, td, tx_rows, n, kLines);
        tx.commit();
        th.set_order(2);  // th_tcode
        ac.set_order(2);  // ac_acode
        td.set_order(1);  // td_tcode + td_line
        tx_rows.set_order(1);  // tx_tcode + tx_taxcode
    }
};

Books& books() { return bench::books<Books>(); }

// Ours: the document's header, customer and lines into a record source.
L::RecordSource read_document(Books& b, int n) { return bench::read_invoice(*b.ds, n, b.company_fields); }

void BM_InvoiceRun_Ours(benchmark::State& state) {
    Books& b = books();
    const std::string layout = b.dir + "/layouts/sli00001";
    const std::string pdf = b.dir + "/invoice.pdf";
    for (auto _ : state) {
        for (int n = 1; n <= kDocuments; ++n) {
            frame::Result<std::string> r = L::output_report_form_to_pdf(*b.app, layout, read_document(b, n), pdf);
            if (!r) throw std::runtime_error(r.reason());
        }
    }
    state.counters["documents"] = kDocuments;
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
}
ACC_BENCHMARK(BM_InvoiceRun_Ours)->Unit(benchmark::kSecond)->Iterations(1);

// Ours without the PDF: the reads, the layout read and filled into pages.
void BM_InvoiceFill_Ours(benchmark::State& state) {
    Books& b = books();
    const std::string file = L::layout_file(b.dir + "/layouts/sli00001");
    size_t pages = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kDocuments; ++n) {
            frame::Result<L::Layout> l = L::load_layout(file);
            if (!l) throw std::runtime_error(l.reason());
            pages += L::fill_layout(*l, read_document(b, n)).pages.size();
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}
ACC_BENCHMARK(BM_InvoiceFill_Ours)->Unit(benchmark::kMillisecond);

void BM_InvoiceReads_Ours(benchmark::State& state) {
    Books& b = books();
    bench::ours(state, "the invoices' reads", bench::invoice_figures(kDocuments, [&](int n) { return read_document(b, n); }));
    size_t rows = 0;
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) rows += read_document(b, n).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
ACC_BENCHMARK(BM_InvoiceReads_Ours)->Unit(benchmark::kMillisecond);

// Every column of the statement's rows, as text.
template <class Fn>
void each_row(sqlite3_stmt* s, Fn fn) {
    while (sqlite3_step(s) == SQLITE_ROW) {
        L::Record r;
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            r[sqlite3_column_name(s, i)] = t ? text::trim(reinterpret_cast<const char*>(t)) : std::string();
        }
        fn(std::move(r));
    }
    sqlite3_reset(s);
}

// Plain SQLite, the same reads into the same records.
void BM_InvoiceReads_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* th = prepare(b.plain, "SELECT * FROM sl_th WHERE _del=0 AND th_tcode=?1");
    sqlite3_stmt* ac = prepare(b.plain, "SELECT * FROM sl_ac WHERE _del=0 AND ac_acode=?1");
    sqlite3_stmt* td = prepare(b.plain, "SELECT * FROM sl_td WHERE _del=0 AND td_tcode=?1 ORDER BY td_line");
    sqlite3_stmt* tx = prepare(b.plain, "SELECT * FROM sl_tx WHERE _del=0 AND tx_tcode=?1 ORDER BY tx_taxcode");
    size_t rows = 0;
    auto read = [&](int n) {
        L::RecordSource src;
        src.header = b.company_fields;
        const std::string code = code_of(n);
        std::string customer;
        sqlite3_bind_text(th, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        each_row(th, [&](L::Record r) {
            customer = text::pad_left(r["th_acode"], 8);
            src.header.merge(r);
        });
        sqlite3_bind_text(ac, 1, customer.c_str(), -1, SQLITE_TRANSIENT);
        each_row(ac, [&](L::Record r) { src.header.merge(r); });
        sqlite3_bind_text(td, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        each_row(td, [&](L::Record r) { src.rows.push_back(std::move(r)); });
        sqlite3_bind_text(tx, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        each_row(tx, [&](L::Record r) { src.tax_rows.push_back(std::move(r)); });
        return src;
    };
    bench::plain(state, "the invoices' reads", bench::invoice_figures(kDocuments, read));  // (a difference skips the loop)
    for (auto _ : state)
        for (int n = 1; n <= kDocuments; ++n) rows += read(n).rows.size();
    for (sqlite3_stmt* s : {th, ac, td, tx}) sqlite3_finalize(s);
    state.counters["rows"] = static_cast<double>(rows);
}
ACC_BENCHMARK(BM_InvoiceReads_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
