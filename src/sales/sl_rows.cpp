// The stored sales document as values (internal/sl_rows.h).
#include "sales/internal/sl_rows.h"

#include <map>

#include "platform/sys/text.h"
#include "sales/internal/sl_field_numbers.h"


namespace acc::sales {

namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sl_tx = data::sl_tx;

// Turns the stored records of a sales document into plain values: one header with its lines, costs
// and taxes. Each row type pairs a list of field names with a reader that takes the values by
// position, so a change to one list must be matched in its reader. DocumentRows::read finds the
// header by code and then scans the three other tables for the same code, handing them those
// lists. The readers that take a cursor serve a caller already standing on a record and fetch the
// same values through values_of.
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

// The named fields of the cursor's current record, as the scans give them; each list
// keeps its fields' numbers between calls.
std::vector<Value> values_of(const db::Cursor& t, const std::vector<std::string_view>& fields) {
    // The key is the address of the list, which holds because every fields() returns a static that
    // lives on; a temporary list could inherit the numbers of another at the same address. Being
    // per thread, the map needs no lock.
    thread_local std::map<const std::vector<std::string_view>*, detail::FieldNumbers> kept;
    detail::FieldNumbers& numbers = kept[&fields];
    std::vector<Value> v;
    v.reserve(fields.size());
    for (size_t n = 0; n < fields.size(); ++n) {
        const int i = numbers.at(t.def(), n, fields[n]);
        v.push_back(i < 0 ? t.get(fields[n]) : t.get(i));  // an unknown name is refused by name
    }
    return v;
}

}  // namespace

HeaderRow HeaderRow::read(const db::Cursor& th) {
    // In the order of fields().
    const std::vector<Value> v = values_of(th, fields());
    HeaderRow h;
    h.rec = th.recno();
    h.tcode = v[0].text();
    h.acode = v[1].text();
    // The status alone loses its trailing blanks here; the other texts are taken as they come.
    h.hist = text::rtrim(v[2].text());
    h.ref = v[3].text();
    h.xref = v[4].text();
    h.desc = v[5].text();
    h.dept = v[6].text();
    h.curr = v[7].text();
    h.href = v[8].text();
    h.ocode = v[9].text();
    h.dcode = v[10].text();
    h.altaddr = v[11].text();
    h.type = static_cast<int>(v[12].integer());
    h.source = static_cast<int>(v[13].integer());
    h.tdate = v[14].date();
    h.value = v[15].number();
    h.tax = v[16].number();
    h.ostdg = v[17].number();
    h.cisded = v[18].number();
    h.cisrte = v[19].number();
    h.adisc = v[20].number();
    h.disc = v[21].number();
    h.eddate = v[22].date();
    h.edtime = v[23].text();
    h.edwho = v[24].text();
    h.edcode = v[25].text();
    h.cost = v[26].number();
    return h;
}

const std::vector<std::string_view>& LineRow::fields() {
    static const std::vector<std::string_view> f = {sl_td::td_line,  sl_td::td_desc,  sl_td::td_sanal, sl_td::td_ident,
                                                    sl_td::td_qty,   sl_td::td_value, sl_td::td_each,  sl_td::td_per};
    return f;
}

// The braces fill the members in declared order, so the list, the indexes and the struct must all
// agree. The last four are all numbers, and swapping two of them would still compile.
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

// The cursor must already stand on the wanted record, since both the record number and the values
// come from its position.
LineRow LineRow::read(const db::Cursor& td) { return read(td.recno(), values_of(td, fields())); }

const std::vector<std::string_view>& CostRow::fields() {
    static const std::vector<std::string_view> f = {sl_tc::tc_ident, sl_tc::tc_scode, sl_tc::tc_mref,
                                                    sl_tc::tc_desc,  sl_tc::tc_cmeth, sl_tc::tc_sanal,
                                                    sl_tc::tc_qty,   sl_tc::tc_each,  sl_tc::tc_per,
                                                    sl_tc::tc_value};
    return f;
}

// The ident comes first here, at v[0], whereas in a line it is v[3]; the indexes of one reader
// can't be carried to the other.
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

// The tax code is stored as text and becomes a number, so "2" gives 2. The four amounts follow in
// the order tx_tax1 to tx_tax4, and no record number is kept.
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
        // The narrowing ends with this block and covers both the seek and the read.
        // HeaderRow::read asks for nothing outside the same list, and a field added to it must
        // join the list too.
        db::Cursor::Narrow narrow(th, HeaderRow::fields());
        // Without a header the answer is empty, and the other three tables are not even opened.
        if (!th.seek_exact(code)) return std::nullopt;
        d.header = HeaderRow::read(th);
    }
    db::Cursor& td = tables.open("sl_td");
    td.set_order(sl_td::by_line);
    // The code is both ends of the range, which confines the scan to this document; returning true
    // keeps it going. A document without lines simply leaves the vector empty.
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

// The first line with the ident wins. With idents 3, 0 and 7, asking for 7 gives the third line,
// while asking for 0 gives null although a line holds it, as zero and below mean no pairing. The
// pointer leads into lines, so it lasts only while that vector is left unchanged.
const LineRow* DocumentRows::paired_line(int ident) const {
    if (ident <= 0) return nullptr;
    for (const LineRow& l : lines)
        if (l.ident == ident) return &l;
    return nullptr;
}

}  // namespace acc::sales
