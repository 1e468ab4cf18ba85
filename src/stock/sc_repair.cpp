// The item figures of the purchase order repair (see sc_repair.h).
#include "stock/sc_repair.h"

#include <algorithm>
#include <set>

#include "frame/procs/data_access.h"
#include "stock/internal/sc_rebuild.h"

namespace acc::stock {

using Values = std::vector<Value>;

// Both steps keep their own copy of `figures` and call it afresh in each callback, so the counts
// are taken when a step runs, not when this list is built. The callable must therefore stay usable
// after this function returns.
std::vector<frame::RepairStep> sc_ordered_stock_steps(std::function<OrderedStock(const frame::Book&)> figures) {
    frame::RepairStep items{"sc_st", {}, "A stock item is in use by another user."};
    items.plan = [figures](const frame::Book& c) {
        const OrderedStock f = figures(c);
        frame::Borrowed t(c);
        std::vector<frame::RepairChange> out;
        t.open("sc_st").scan_storage({"st_scode", "st_qty_pop"}, [&](int64_t recno, const Values& v) {
            auto it = f.on_order.find(v[0].text());
            const Decimal want = it == f.on_order.end() ? Decimal(0) : it->second;
            // Only a differing figure yields a change: a stored 5 with nothing on order becomes 0,
            // while a stored 0 is left alone.
            if (v[1].number() != want) out.push_back({recno, {{"st_qty_pop", Value(want)}}, {}});
            return true;
        });
        return out;
    };
    frame::RepairStep years{"sc_to", {}, "A stock item's yearly figures are in use by another user."};
    years.plan = [figures](const frame::Book& c) {
        const OrderedStock f = figures(c);
        frame::Borrowed t(c);
        std::vector<frame::RepairChange> out;
        t.open("sc_to").scan_storage({"to_scode", "to_year", "to_pqty", "to_pval"}, [&](int64_t recno, const Values& v) {
            // The key is the item code followed directly by the year, so the code must come at its
            // full 8 characters to match the keys of `bought`.
            auto it = f.bought.find(v[0].text() + v[1].text());
            const std::pair<Decimal, Decimal> want = it == f.bought.end() ? std::pair<Decimal, Decimal>{} : it->second;
            if (v[2].number() != want.first || v[3].number() != want.second)
                out.push_back({recno, {{"to_pqty", Value(want.first)}, {"to_pval", Value(want.second)}}, {}});
            return true;
        });
        return out;
    };
    // The plan can only change records it scanned, so an item and year without a record gets one
    // here.
    years.after = [figures](const frame::Book& c, const std::vector<frame::RepairChange>&) {
        const OrderedStock f = figures(c);
        frame::Borrowed t(c);
        db::Cursor& to = t.open("sc_to");
        const std::set<std::string> have = detail::item_year_keys(to, "to_scode", "to_year");
        std::vector<std::string> missing;
        for (const auto& [key, fig] : f.bought)
            if (!have.count(key)) missing.push_back(key);
        // An unordered map has no fixed order; sorting makes the records go in by item, then year.
        std::sort(missing.begin(), missing.end());
        for (const std::string& key : missing) {
            const auto& fig = f.bought.at(key);
            // The key is split at character 8: "AB0000012023" gives item "AB000001" and year
            // "2023". A key shorter than 8 would make substr throw.
            to.append({{"to_scode", Value(key.substr(0, 8))}, {"to_year", Value(key.substr(8))},
                       {"to_pqty", Value(fig.first)}, {"to_pval", Value(fig.second)}});
        }
    };
    return {items, years};
}

}  // namespace acc::stock
