// The invoices the document benchmarks print: a hundred customers and one-page invoices of
// ten lines (or any number) with one tax row, as the table layer writes them, and a
// record's fields as the layouts read them.
#pragma once

#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "frame/layout/layout_fill.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::bench {

inline std::string code_of(int n) { return text::pad_left(std::to_string(n), 8); }

inline void append_customers(db::Cursor& ac) {
    for (int a = 1; a <= 100; ++a)
        ac.append({{"ac_acode", Value(code_of(a))},
                   {"ac_accno", Value("CUST" + std::to_string(a))},
                   {"ac_name", Value("Customer " + std::to_string(a) + " Ltd")},
                   {"ac_addr1", Value(std::to_string(a) + " Market Street")},
                   {"ac_addr2", Value("Oldtown")},
                   {"ac_pcode", Value("OT1 2AB")}});
}

// Invoice n of `lines` lines at 25.00 each, 20 % tax, for customer 1 + n % 100.
inline void append_invoice(db::Cursor& th, db::Cursor& td, db::Cursor& tx, int n, int lines) {
    const Decimal net = Decimal::from_scaled(2500LL * lines, 2), tax = Decimal::from_scaled(500LL * lines, 2);
    th.append({{"th_tcode", Value(code_of(n))},
               {"th_acode", Value(code_of(1 + n % 100))},
               {"th_hist", Value("C")},
               {"th_type", Value(Decimal(1))},
               {"th_tdate", Value(Date::from_ymd(2026, 1 + n % 12, 1 + n % 28))},
               {"th_ref", Value("INV" + std::to_string(10000 + n))},
               {"th_po_ref", Value("PO-" + std::to_string(n))},
               {"th_pdate", Value(Date::from_ymd(2026, 1 + (n + 1) % 12, 1 + n % 28))},
               {"th_cvalue", Value(net + tax)},
               {"th_ctax", Value(tax)},
               {"th_cdisc", Value(Decimal())}});
    tx.append({{"tx_tcode", Value(code_of(n))},
               {"tx_taxcode", Value("1")},
               {"tx_rate1", Value(Decimal(20))},
               {"tx_desc", Value("Standard rate")},
               {"tx_cgoods", Value(net)},
               {"tx_ctax1", Value(tax)}});
    for (int i = 1; i <= lines; ++i)
        td.append({{"td_tcode", Value(code_of(n))},
                   {"td_line", Value(text::pad_left(std::to_string(i), 3))},
                   {"td_qty", Value(Decimal(2))},
                   {"td_desc", Value("Item " + std::to_string(i) + " of document " + std::to_string(n))},
                   {"td_ceach", Value(Decimal::from_scaled(1250, 2))},
                   {"td_cvalue", Value(Decimal::from_scaled(2500, 2))},
                   {"td_taxcode", Value(Decimal(1))}});
}

// A record's fields as the layout reads them: texts trimmed, numbers and dates as text.
inline void add_fields(const db::Cursor& c, frame::layout::Record& r) {
    for (const db::FieldDef& f : c.def().fields) {
        const Value& v = c.get(f.name);
        switch (v.kind()) {
        case Value::Kind::Text: r[f.name] = text::trim(v.text()); break;
        case Value::Kind::Number: r[f.name] = v.number().to_string(); break;
        case Value::Kind::Date: r[f.name] = v.date().blank() ? "" : v.date().dtoc(DateFormat{}); break;
        default: r[f.name] = v.kind() == Value::Kind::Null ? "" : v.to_display(); break;
        }
    }
}

// Invoice `n` read through the table layer into a record source: `header` first, then the
// header record's fields and its customer's, with its lines and tax rows. The tables are
// open in `ds` on their code orders.
inline frame::layout::RecordSource read_invoice(db::DataSession& ds, int n, frame::layout::Record header = {}) {
    frame::layout::RecordSource src;
    src.header = std::move(header);
    db::Cursor& th = ds.get("sl_th");
    if (!th.seek_exact(code_of(n))) throw std::runtime_error("no document " + std::to_string(n));
    add_fields(th, src.header);
    db::Cursor& ac = ds.get("sl_ac");
    if (ac.seek_exact(th.text("th_acode"))) add_fields(ac, src.header);
    ds.get("sl_td").scan(code_of(n), [&](db::Cursor& td) {
        add_fields(td, src.rows.emplace_back());
        return true;
    });
    ds.get("sl_tx").scan(code_of(n), [&](db::Cursor& tx) {
        add_fields(tx, src.tax_rows.emplace_back());
        return true;
    });
    return src;
}

// What reading invoices 1 to `documents` gave (through `read`, invoice number to record
// source), for the check: per invoice its reference, customer, lines and tax rows, and
// the lines' descriptions and numbers (texts trimmed: the print copies keep a line
// number's leading blanks).
template <class Read>
Figures invoice_figures(int documents, Read read) {
    Figures f;
    for (int n = 1; n <= documents; ++n) {
        frame::layout::RecordSource src = read(n);
        f.row(text::trim(src.header["th_ref"]), text::trim(src.header["ac_name"]), src.rows.size(), src.tax_rows.size());
        for (frame::layout::Record& r : src.rows) f.row(text::trim(r["td_desc"]), text::trim(r["td_line"]));
    }
    return f;
}

}  // namespace acc::bench
