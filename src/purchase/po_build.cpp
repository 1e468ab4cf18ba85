// The build of an order from stock levels (see po_build.h).
#include "purchase/po_build.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "purchase/po_records.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace sc_mc = data::sc_mc;
namespace sc_st = data::sc_st;
namespace sc_sf = data::sc_sf;

namespace {

// A supplier part record as the build reads it.
struct Part {
    std::string scode, mcode;
    bool preferred = false;
    Decimal each, minord, uoi;  // each: list cost of one unit, rounded to 2
};

// An item's data record as the build reads it.
struct Item {
    bool stocked = false;  // stock controlled, not a non-stock item, still available
    Decimal stk, reorder, minimum, maximum, pop, taxcode, cost, cstper, retail, retper;
    std::string pacode;
    std::array<std::string, 4> extra;
};

// An item's stock code record.
struct Code {
    std::string sku, desc;
    bool live = false;  // neither archived nor an alias
};

std::string txt(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
Decimal num(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
bool yes(const Value& v) { return text::trim(txt(v)) == "Y"; }

Decimal each_of(const Decimal& pcost, const Decimal& costper) { return po_per(pcost, costper).round(2); }

// The lowest cost of one unit over every supplier's part record of the item.
Decimal lowest_each(db::Cursor& mc, const std::string& scode) {
    std::optional<Decimal> low;
    mc.set_order(sc_mc::by_item_supplier);
    mc.scan_range_fields(scode, scode, {sc_mc::mc_pcost, "mc_costper"}, [&](int64_t, const std::vector<Value>& v) {
        const Decimal e = each_of(num(v[0]), num(v[1]));
        if (!low || e < *low) low = e;
        return true;
    });
    return low.value_or(Decimal(0));
}

bool due(int test, const Item& it) {
    switch (test) {
        case 1: return it.stk <= it.reorder;
        case 2: return it.stk < it.reorder;
        case 3: return it.stk <= it.minimum;
        default: return it.stk < it.minimum;
    }
}

// The quantity a part record orders of its item; 0 or less when none.
Decimal quantity(const Part& p, const Item& it, int test) {
    const Decimal need = due(test, it) ? it.maximum - it.stk : Decimal(0);
    Decimal qty = need - it.pop;
    if (qty < p.minord) return Decimal(0);
    if (p.uoi > Decimal(1)) qty = (qty / p.uoi + Decimal::parse("0.49")).round(0) * p.uoi;
    return qty;
}

// The records of `keys` (unique) through `order`, by their first field.
template <class T, class Fn>
std::map<std::string, T> read_by_keys(db::Cursor& cur, const db::IndexOrder& order, std::set<std::string> keys,
                                      const std::vector<std::string_view>& fields, Fn make) {
    std::map<std::string, T> out;
    if (keys.empty()) return out;
    cur.set_order(order);
    cur.read_keys_fields(std::vector<std::string>(keys.begin(), keys.end()), fields,
                         [&](int64_t, const std::vector<Value>& v) {
                             out.emplace(txt(v[0]), make(v));
                             return true;
                         });
    return out;
}

PoLineRow text_line(const std::string& text) {
    PoLineRow r;
    r.desc = text::pad_right(text::left(text, 45), 45);
    return r;
}

}  // namespace

std::optional<PoBuildOptions> po_build_options(std::string_view t) {
    if (t.size() != 2 || t[0] < '1' || t[0] > '3' || t[1] < '1' || t[1] > '4') return std::nullopt;
    return PoBuildOptions{t[0] - '0', t[1] - '0'};
}

PoBuilt po_build_order(const Book& c, const PoLineParty& party, const PoBuildOptions& o, int last_used) {
    const PoSettings& s = party.settings;
    const int dc = s.cost_decimals;
    const bool foreign = !party.supplier_curr.empty() && party.supplier_curr != party.company_curr;
    frame::Borrowed tables(c);
    db::Cursor& mc = tables.open("sc_mc");
    db::Cursor& st = tables.open("sc_st");
    db::Cursor& sf = tables.open("sc_sf");
    // Held open for the supplier cost rule, which would open and close it for each item.
    tables.open("pl_ac");

    // The supplier's part records in part code order, those the selection may take.
    std::vector<Part> parts;
    std::set<std::string> scodes;
    mc.set_order(sc_mc::by_supplier_part);
    // The costs are read only for the cheapest test.
    std::vector<std::string_view> part_fields = {sc_mc::mc_scode, sc_mc::mc_mcode, "mc_pref", "mc_minord", "mc_uoi"};
    if (o.select == 2) part_fields.insert(part_fields.end(), {sc_mc::mc_pcost, "mc_costper"});
    mc.scan_range_fields(party.supplier, party.supplier, part_fields,
                         [&](int64_t, const std::vector<Value>& v) {
                             const bool preferred = yes(v[2]);
                             if (o.select == 1 && !preferred) return true;
                             Part p{text::pad_right(txt(v[0]), 8), text::pad_right(txt(v[1]), 20), preferred,
                                    o.select == 2 ? each_of(num(v[5]), num(v[6])) : Decimal(0), num(v[3]), num(v[4])};
                             scodes.insert(p.scode);
                             parts.push_back(std::move(p));
                             return true;
                         });
    // Their items' stock levels; then, of the items that order something, what their
    // lines take and their stock codes: each read in one pass over the keys.
    std::map<std::string, Item> items = read_by_keys<Item>(
        st, sc_st::by_code, scodes,
        {"st_scode", sc_st::st_control, sc_st::st_nsi, sc_st::st_isa, "st_qty_stk", "st_qty_ord", "st_qty_min",
         "st_qty_max", "st_qty_pop"},
        [](const std::vector<Value>& v) {
            Item it;
            it.stocked = yes(v[1]) && text::trim(txt(v[2])) == "N" && yes(v[3]);
            it.stk = num(v[4]), it.reorder = num(v[5]), it.minimum = num(v[6]), it.maximum = num(v[7]);
            it.pop = num(v[8]);
            return it;
        });
    std::set<std::string> ordering;
    for (const Part& p : parts)
        if (const auto it = items.find(p.scode); it != items.end() && it->second.stocked &&
                                                 quantity(p, it->second, o.test) > Decimal(0))
            ordering.insert(p.scode);
    std::vector<std::string_view> line_fields = {"st_scode", "st_pacode", "st_taxcode", "st_cost",
                                                 "st_cstper", "st_retail", "st_retper"};
    if (s.extra_lines) line_fields.insert(line_fields.end(), {"st_extra", "st_extra2", "st_extra3", "st_extra4"});
    read_by_keys<bool>(st, sc_st::by_code, ordering, line_fields, [&](const std::vector<Value>& v) {
        Item& it = items[txt(v[0])];
        it.pacode = txt(v[1]), it.taxcode = num(v[2]), it.cost = num(v[3]);
        it.cstper = num(v[4]), it.retail = num(v[5]), it.retper = num(v[6]);
        for (size_t k = 0; k + 7 < v.size() && k < 4; ++k) it.extra[k] = txt(v[7 + k]);
        return true;
    });
    const std::map<std::string, Code> codes = read_by_keys<Code>(
        sf, sc_sf::by_code, ordering, {"sf_scode", sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
        [](const std::vector<Value>& v) {
            return Code{text::pad_right(txt(v[1]), 20), txt(v[2]), text::trim(txt(v[3])).empty()};
        });

    struct Collected {
        std::string key;  // the item's stock code as stored
        PoLineRow row;
    };
    std::vector<Collected> collected;
    std::set<std::string> taken;
    // The cost each of a line in the order's currency, its amount and trace.
    const auto cost_line = [&](PoLineRow& r, const stock::Costing& cost) {
        r.cmeth = cost.trace;
        r.ceach = foreign ? (cost.cost * party.rate).round(dc) : cost.cost;
        r.amount = (r.ceach * r.qty).round(2);
        r.lookup_cost = r.ceach;
    };
    struct Later {
        size_t at;  // in collected
        Decimal qty;
    };
    std::vector<Later> costed_later;
    for (const Part& p : parts) {
        if (last_used + static_cast<int>(collected.size()) >= max_order_lines) break;
        if (!ordering.count(p.scode) || taken.count(p.scode)) continue;
        const Item& it = items.at(p.scode);
        const Decimal qty = quantity(p, it, o.test);
        if (qty <= Decimal(0)) continue;
        const auto code = codes.find(p.scode);
        if (code == codes.end() || !code->second.live) continue;
        // The cheapest test: this supplier's cost of one unit is the lowest of all.
        std::optional<Decimal> lowest;
        if (o.select == 2) {
            lowest = lowest_each(mc, p.scode);
            if (p.each != *lowest) continue;
        }

        PoLineRow r;
        const std::string& sku = code->second.sku;
        r.qty = qty;
        r.code = sku;
        r.panal = text::pad_right(it.pacode, 8);
        r.taxcode = po_tax_text(!text::trim(party.taxxmpt).empty() ? Decimal::val(party.taxxmpt) : it.taxcode);
        // The cheapest cost found, else the supplier cost rule (below, for every such
        // line at once).
        if (o.select == 2 && !lowest->is_zero()) cost_line(r, stock::Costing{*lowest, "D"});
        else costed_later.push_back({collected.size(), qty});
        r.found_cost = foreign ? (it.cost * party.rate).round(dc) : it.cost;
        r.scode = p.scode;
        r.supsku = p.mcode;
        r.desc = text::pad_right(text::left(code->second.desc, 30), 45);
        r.sell = po_per(it.retail, it.retper).round(2);
        r.cost_per = it.cstper;
        collected.push_back({sku, r});
        taken.insert(p.scode);

        // Its text lines.
        if (!text::trim(p.mcode).empty() && text::rtrim(sku) != text::rtrim(p.mcode))
            collected.push_back({sku, text_line("Above aka: " + p.mcode)});
        if (s.extra_lines)
            for (const std::string& e : it.extra)
                if (!text::trim(e).empty()) collected.push_back({sku, text_line(text::left(e, 30))});
    }
    std::vector<std::pair<std::string, Decimal>> asked;
    for (const Later& l : costed_later) asked.emplace_back(collected[l.at].row.scode, l.qty);
    const std::map<std::string, stock::Costing> costs =
        stock::sc_get_supplier_costs(c, party.supplier, asked, s.cost_method, s.last_cost_letter());
    for (const Later& l : costed_later) {
        stock::Costing cost = costs.at(collected[l.at].row.scode);
        cost.cost = cost.cost.round(dc);
        cost_line(collected[l.at].row, cost);
    }
    std::stable_sort(collected.begin(), collected.end(),
                     [](const Collected& a, const Collected& b) { return a.key < b.key; });
    PoBuilt out;
    out.too_many = last_used + static_cast<int>(collected.size()) > max_order_lines;
    for (Collected& x : collected) out.lines.push_back(std::move(x.row));
    return out;
}

}  // namespace acc::purchase

namespace acc::purchase {

int po_last_coded_line(const PoLines& lines) {
    for (int i = max_order_lines; i >= 1; --i)
        if (!text::trim(lines.row(i).code).empty()) return i;
    return 0;
}

int po_place_built(PoLines& lines, const std::vector<PoLineRow>& built) {
    const int last = po_last_coded_line(lines);
    int placed = 0;
    for (const PoLineRow& from : built) {
        const int i = last + placed + 1;
        if (i > max_order_lines) break;
        PoLineRow& into = lines.row(i);
        into.qty = from.qty;
        into.code = from.code;
        into.panal = from.panal;
        into.taxcode = from.taxcode;
        into.ceach = from.ceach;
        into.amount = from.amount;
        into.scode = from.scode;
        into.supsku = from.supsku;
        into.desc = from.desc;
        into.sell = from.sell;
        into.jitem = from.jitem;
        into.analysed = from.analysed;
        into.found_cost = from.found_cost;
        into.cost_per = from.cost_per;
        into.lookup_cost = from.lookup_cost;
        into.cmeth = from.cmeth;
        ++placed;
    }
    return placed;
}

}  // namespace acc::purchase
