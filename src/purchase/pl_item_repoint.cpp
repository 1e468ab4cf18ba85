// The purchase side's rows of a merged stock item, inside the merge's transaction.
#include "purchase/pl_item_repoint.h"

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "stock/sc_relations.h"

namespace acc::purchase {

namespace {

void repoint(const frame::Book& c, const stock::ItemRepoint& r) {
    frame::Borrowed t(c);
    if (frame::has_table(c.data, "pl_td")) stock::repoint_item_rows(t.open("pl_td"), data::pl_td::td_scode, r);
    if (frame::has_table(c.data, "po_td")) {
        // Orders keep an order on the item.
        db::Cursor& td = t.open("po_td");
        std::vector<int64_t> recs;
        td.set_order(data::po_td::by_item_order);
        td.scan_range_fields(r.dropped, r.dropped, {}, [&](int64_t rec, const std::vector<Value>&) {
            recs.push_back(rec);
            return true;
        });
        td.replace_each_at(recs, {{data::po_td::td_scode, Value(r.kept)}});
    }
}

}  // namespace

void register_item_repoints() { stock::register_item_repoint("purchase", repoint); }

}  // namespace acc::purchase
