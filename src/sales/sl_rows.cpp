// The stored sales document as values (internal/sl_rows.h).
#include "sales/internal/sl_rows.h"


namespace acc::sales {

namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sl_tx = data::sl_tx;

const std::vector<std::string_view>& HeaderRow::fields() {
    static const std::vector<std::string_view> f = {
        sl_th::th_tcode,  sl_th::th_acode,  sl_th::th_hist,   sl_th::th_ref,   sl_th::th_xref,   sl_th::th_desc,
        sl_th::th_dept,   sl_th::th_curr,   sl_th::th_href,   sl_th::th_ocode, sl_th::th_dcode,  sl_th::th_altaddr,
        sl_th::th_type,   sl_th::th_source, sl_th::th_tdate,  sl_th::th_value, sl_th::th_tax,    sl_th::th_ostdg,
        sl_th::th_cisded, sl_th::th_cisrte, sl_th::th_adisc,  sl_th::th_disc,  sl_th::th_eddate, sl_th::th_edtime,
        sl_th::th_edwho,  sl_th::th_edcode, sl_th::th_cost};
    return f;
}

namespace {

// The named fields of the cursor's current record, as the scans give them.
std::vector<Value> values_of(const db::Cursor& t, const std::vector<std::string_view>& fields) {
    std::vector<Value> v;
    v.reserve(fields.size());
    for (std::string_view f : fields) v.push_back(t.get(f));
    return v;
}

}  // namespace

HeaderRow HeaderRow::read(const db::Cursor& th) {
    HeaderRow h;
    h.rec = th.recno();
    h.tcode = th.text(sl_th::th_tcode);
    h.acode = th.text(sl_th::th_acode);
    h.hist = th.trimmed(sl_th::th_hist);
    h.ref = th.text(sl_th::th_ref);
    h.xref = th.text(sl_th::th_xref);
    h.desc = th.text(sl_th::th_desc);
    h.dept = th.text(sl_th::th_dept);
    h.curr = th.text(sl_th::th_curr);
    h.href = th.text(sl_th::th_href);
    h.ocode = th.text(sl_th::th_ocode);
    h.dcode = th.text(sl_th::th_dcode);
    h.altaddr = th.text(sl_th::th_altaddr);
    h.type = static_cast<int>(th.integer(sl_th::th_type));
    h.source = static_cast<int>(th.integer(sl_th::th_source));
    h.tdate = th.date(sl_th::th_tdate);
    h.value = th.number(sl_th::th_value);
    h.tax = th.number(sl_th::th_tax);
    h.ostdg = th.number(sl_th::th_ostdg);
    h.cost = th.number(sl_th::th_cost);
    h.cisded = th.number(sl_th::th_cisded);
    h.cisrte = th.number(sl_th::th_cisrte);
    h.adisc = th.number(sl_th::th_adisc);
    h.disc = th.number(sl_th::th_disc);
    h.eddate = th.date(sl_th::th_eddate);
    h.edtime = th.text(sl_th::th_edtime);
    h.edwho = th.text(sl_th::th_edwho);
    h.edcode = th.text(sl_th::th_edcode);
    return h;
}

const std::vector<std::string_view>& LineRow::fields() {
    static const std::vector<std::string_view> f = {sl_td::td_line,  sl_td::td_desc,  sl_td::td_sanal, sl_td::td_ident,
                                                    sl_td::td_qty,   sl_td::td_value, sl_td::td_each,  sl_td::td_per};
    return f;
}

LineRow LineRow::read(int64_t rec, const std::vector<Value>& v) {
    return {rec,
            v[0].text(),
            v[1].text(),
            v[2].text(),
            static_cast<int>(v[3].integer()),
            v[4].number(),
            v[5].number(),
            v[6].number(),
            v[7].number()};
}

LineRow LineRow::read(const db::Cursor& td) { return read(td.recno(), values_of(td, fields())); }

const std::vector<std::string_view>& CostRow::fields() {
    static const std::vector<std::string_view> f = {sl_tc::tc_ident, sl_tc::tc_scode, sl_tc::tc_mref,
                                                    sl_tc::tc_desc,  sl_tc::tc_cmeth, sl_tc::tc_sanal,
                                                    sl_tc::tc_qty,   sl_tc::tc_each,  sl_tc::tc_per,
                                                    sl_tc::tc_value};
    return f;
}

CostRow CostRow::read(int64_t rec, const std::vector<Value>& v) {
    return {rec,          static_cast<int>(v[0].integer()), v[1].text(),  v[2].text(),  v[3].text(), v[4].text(),
            v[5].text(), v[6].number(),                     v[7].number(), v[8].number(), v[9].number()};
}

CostRow CostRow::read(const db::Cursor& tc) { return read(tc.recno(), values_of(tc, fields())); }

const std::vector<std::string_view>& TaxRow::fields() {
    static const std::vector<std::string_view> f = {sl_tx::tx_taxcode, sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3,
                                                    sl_tx::tx_tax4};
    return f;
}

TaxRow TaxRow::read(const std::vector<Value>& v) {
    return {static_cast<int>(Decimal::val(v[0].text()).to_int64()),
            {v[1].number(), v[2].number(), v[3].number(), v[4].number()}};
}

TaxRow TaxRow::read(const db::Cursor& tx) { return read(values_of(tx, fields())); }

std::optional<DocumentRows> DocumentRows::read(frame::Borrowed& tables, const std::string& code) {
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    DocumentRows d;
    {
        db::Cursor::Narrow narrow(th, HeaderRow::fields());
        if (!th.seek_exact(code)) return std::nullopt;
        d.header = HeaderRow::read(th);
    }
    db::Cursor& td = tables.open("sl_td");
    td.set_order(sl_td::by_line);
    td.scan_range_fields(code, code, LineRow::fields(), [&](int64_t rec, const std::vector<Value>& v) {
        d.lines.push_back(LineRow::read(rec, v));
        return true;
    });
    db::Cursor& tc = tables.open("sl_tc");
    tc.set_order(sl_tc::by_ident);
    tc.scan_range_fields(code, code, CostRow::fields(), [&](int64_t rec, const std::vector<Value>& v) {
        d.costs.push_back(CostRow::read(rec, v));
        return true;
    });
    db::Cursor& tx = tables.open("sl_tx");
    tx.set_order(sl_tx::by_transaction);
    tx.scan_range_fields(code, code, TaxRow::fields(), [&](int64_t, const std::vector<Value>& v) {
        d.taxes.push_back(TaxRow::read(v));
        return true;
    });
    return d;
}

const LineRow* DocumentRows::paired_line(int ident) const {
    if (ident <= 0) return nullptr;
    for (const LineRow& l : lines)
        if (l.ident == ident) return &l;
    return nullptr;
}

}  // namespace acc::sales
