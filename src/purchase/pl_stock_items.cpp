// The stock items of a purchase document, locked in code order.
#include "purchase/internal/pl_stock_items.h"

#include <vector>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"

namespace acc::purchase::detail {

// Gathers codes from the lines, from the movements they point to and from the movements under the
// document. A line changed from item A to B thus brings in both, as A loses a movement and B gains
// one. The transaction code must come already padded, as the scan uses it unchanged.
PlStockItems::PlStockItems(const frame::Book& c, std::string_view tcode, std::string_view href)
    : c_(c), held_(c, "sc_st") {
    if (!frame::has_table(c.data, "sc_mo")) return;  // a company without stock
    frame::Borrowed tables(c);
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& mo = tables.open("sc_mo");
    auto add = [&](const std::string& scode) {
        if (!text::trim(scode).empty()) items_.insert(scode);
    };
    mo.set_order(data::sc_mo::by_mref);
    td.set_order(data::pl_td::by_tran_line);
    td.scan(tcode, [&](db::Cursor& r) {
        add(r.text(data::pl_td::td_scode));
        const std::string mref = r.text(data::pl_td::td_mref);
        if (!text::trim(mref).empty() && mo.seek_exact(mref)) add(mo.text(data::sc_mo::mo_scode));
        return true;
    });
    if (!text::trim(href).empty()) {
        mo.set_order(data::sc_mo::by_document);
        mo.scan(href, [&](db::Cursor& r) {
            add(r.text(data::sc_mo::mo_scode));
            return true;
        });
    }
}

// Codes without an sc_st record are passed over, and nothing to lock counts as success. Taking
// records in code order keeps two updates that share items from each waiting for the other. On
// failure the refused record's code is kept for the caller's message.
bool PlStockItems::lock() {
    if (items_.empty()) return true;
    frame::Borrowed tables(c_);
    db::Cursor& st = tables.open("sc_st");
    st.set_order(data::sc_st::by_code);
    std::vector<int64_t> recs;
    for (const std::string& s : items_)
        if (st.seek_exact(s)) recs.push_back(st.recno());
    if (held_.lock(recs, true)) return true;
    st.go(held_.refused());
    refused_ = st.trimmed("st_scode");
    return false;
}

}  // namespace acc::purchase::detail
