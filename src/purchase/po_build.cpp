// The build of an order from stock levels (see po_build.h).
#include "purchase/po_build.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <unordered_map>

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
    Decimal stk, level, maximum, pop, taxcode, cost, cstper, retail, retper;  // level: reorder or minimum
    std::string pacode;
    std::array<std::string, 4> extra;
    bool ordering = false;  // a part record orders some of it
    bool taken = false;     // its line is collected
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

// Tests 1 and 2 compare the stock with the reorder level, 3 and 4 with the minimum.
bool due(int test, const Item& it) { return test % 2 == 1 ? it.stk <= it.level : it.stk < it.level; }

// The quantity a part record orders of its item; 0 or less when none.
Decimal quantity(const Part& p, const Item& it, int test) {
    const Decimal need = due(test, it) ? it.maximum - it.stk : Decimal(0);
    Decimal qty = need - it.pop;
    if (qty < p.minord) return Decimal(0);
    if (p.uoi > Decimal(1)) qty = (qty / p.uoi + Decimal::parse("0.49")).round(0) * p.uoi;
    return qty;
}

PoLineRow text_line(const std::string& text) {
    PoLineRow r;
    r.desc = text::pad_right(text::left(text, 45), 45);
    return r;
}

// What a build has read and collected so far, from one step to the next.
struct Build {
    const Book& c;
    const PoLineParty& party;
    const PoBuildOptions& o;
    db::Cursor& mc;
    db::Cursor& sf;

    // The supplier's part records the selection may take, in part code order, with their
    // items' codes; the costing fields of every record met (the first record of an item
    // is the one its supplier cost comes from, whichever the selection takes).
    std::vector<Part> parts{};
    std::vector<std::string> scodes{};
    struct Costs {
        std::string scode;
        stock::SupplierPartCost cost;
    };
    std::vector<Costs> part_costs{};
    std::vector<std::string_view> part_fields{};
    // Where the first scan of the supplier's records stopped (a supplier of many items),
    // and how many it read.
    struct Stop {
        std::string mcode;  // at its width
        int64_t recno = 0;
    };
    std::optional<Stop> stop{};
    int64_t seen = 0;

    // The items, by stock code: their levels, then the line fields of those ordered.
    std::unordered_map<std::string, Item> items{};
    // The cheapest test, items read one by one: the lowest cost each of all suppliers.
    std::unordered_map<std::string, Decimal> lows{};
    std::vector<std::string> ordering{};
    std::unordered_map<std::string, Code> codes{};

    struct Collected {
        std::string key;  // the item's stock code as stored
        PoLineRow row;
    };
    std::vector<Collected> collected{};
    struct Later {
        size_t at;  // in collected
        Decimal qty;
    };
    std::vector<Later> costed_later{};

    void take(const std::vector<Value>& v) {
        const bool last_cost = party.settings.last_cost;
        std::string scode = text::pad_right(txt(v[0]), 8);
        part_costs.push_back({scode, {num(v[5]), last_cost ? num(v[7]) : Decimal(0), num(v[6])}});
        const bool preferred = yes(v[2]);
        if (o.select == 1 && !preferred) return;
        scodes.push_back(scode);
        parts.push_back({std::move(scode), text::pad_right(txt(v[1]), 20), preferred,
                         o.select == 2 ? each_of(num(v[5]), num(v[6])) : Decimal(0), num(v[3]), num(v[4])});
    }
    Item* item_of(const std::string& scode) {
        const auto it = items.find(scode);
        return it == items.end() ? nullptr : &it->second;
    }
    bool foreign() const { return !party.supplier_curr.empty() && party.supplier_curr != party.company_curr; }
    // The cost each of a line in the order's currency, its amount and trace.
    void cost_line(PoLineRow& r, const stock::Costing& cost) const {
        r.cmeth = cost.trace;
        r.ceach = foreign() ? (cost.cost * party.rate).round(party.settings.cost_decimals) : cost.cost;
        r.amount = (r.ceach * r.qty).round(2);
        r.lookup_cost = r.ceach;
    }
};

// The supplier's part records in part code order. A supplier of many items: once its
// records read outnumber a third of the items' records, the scan stops (the items' levels
// are then read first, read_item_levels). Only for a whole supplier code: a shorter one
// reads the records of every code it begins.
void read_supplier_parts(Build& b) {
    // The last cost counts only where the company costs by it.
    b.part_fields = {sc_mc::mc_scode, sc_mc::mc_mcode, "mc_pref", "mc_minord", "mc_uoi", sc_mc::mc_pcost,
                     sc_mc::mc_costper};
    if (b.party.settings.last_cost) b.part_fields.push_back(sc_mc::mc_lcost);
    const std::string& supplier = b.party.supplier;
    const db::FieldDef& acode = b.mc.def().fields.at(static_cast<size_t>(b.mc.def().field_index(sc_mc::mc_acode)));
    const int64_t probe = supplier.size() == static_cast<size_t>(acode.width) ? stock::sc_item_records(b.c) / 3 + 1
                                                                              : std::numeric_limits<int64_t>::max();
    b.mc.set_order(sc_mc::by_supplier_part);
    b.mc.scan_range_fields(supplier, supplier, b.part_fields, [&](int64_t recno, const std::vector<Value>& v) {
        if (++b.seen > probe) {
            b.stop = Build::Stop{v[1].text(), recno};
            return false;
        }
        b.take(v);
        return true;
    });
}

// A supplier of many items whose items that could go on order are few beside the records
// read so far (an item's read costs about what three records of the scan do): their part
// records, read item by item instead of the rest of the supplier's, taken in the order
// the supplier's scan meets them.
void read_parts_by_item(Build& b) {
    const std::string& supplier = b.party.supplier;
    b.parts.clear(), b.scodes.clear(), b.part_costs.clear();
    std::vector<std::string> candidates;
    candidates.reserve(b.items.size());
    for (const auto& [scode, it] : b.items) candidates.push_back(scode);
    std::sort(candidates.begin(), candidates.end());
    // The cheapest test reads every supplier's records of the item.
    std::vector<std::string_view> fields = b.part_fields;
    if (b.o.select == 2) fields.push_back(sc_mc::mc_acode);
    struct Read {
        int64_t recno;
        std::vector<Value> v;
    };
    std::vector<Read> reads;
    b.mc.set_order(sc_mc::by_item_supplier);
    for (const std::string& scode : candidates) {
        const std::string from = b.o.select == 2 ? scode : scode + supplier;
        std::optional<Decimal> low;
        b.mc.scan_range_fields(from, from, fields, [&](int64_t recno, const std::vector<Value>& v) {
            if (b.o.select == 2) {
                const Decimal e = each_of(num(v[5]), num(v[6]));
                if (!low || e < *low) low = e;
                if (v.back().text() != supplier) return true;
            }
            reads.push_back({recno, v});
            return true;
        });
        if (b.o.select == 2) b.lows.emplace(scode, low.value_or(Decimal(0)));
    }
    // In part code order, as the supplier's scan meets them.
    std::sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
        const int k = a.v[1].text().compare(b.v[1].text());
        return k != 0 ? k < 0 : a.recno < b.recno;
    });
    for (const Read& r : reads) b.take(r.v);
}

// The items' stock levels: of the part records' items, or, for a supplier of many items,
// of every item in one pass (as the levels of so many items would be read anyway), keeping
// only those that could go on order; then the rest of the supplier's part records, or
// those of the kept items. Either way the same records are taken in the same order.
void read_item_levels(Build& b) {
    const std::vector<std::string_view> level_fields = {sc_st::st_control, sc_st::st_nsi,   sc_st::st_isa,
                                                        "st_qty_stk",      b.o.test <= 2 ? "st_qty_ord" : "st_qty_min",
                                                        "st_qty_max",      "st_qty_pop"};
    const auto levels = [&](Item& it, const std::vector<Value>& v) {
        it.stocked = yes(v[1]) && text::trim(txt(v[2])) == "N" && yes(v[3]);
        it.stk = num(v[4]), it.level = num(v[5]), it.maximum = num(v[6]), it.pop = num(v[7]);
    };
    if (!b.stop) {
        b.items.reserve(b.scodes.size());
        stock::sc_read_items(b.c, b.scodes, level_fields, [&](const std::vector<Value>& v) { levels(b.items[txt(v[0])], v); });
        return;
    }
    Item read;
    stock::sc_read_every_item(b.c, level_fields, [&](const std::vector<Value>& v) {
        levels(read, v);
        // No part record orders an item whose need is not above what is on order.
        if (read.stocked && (due(b.o.test, read) ? read.maximum - read.stk : Decimal(0)) - read.pop > Decimal(0))
            b.items.insert_or_assign(v[0].text(), read);
        else if (!b.items.empty())
            b.items.erase(v[0].text());  // a later record of the code stands
    });
    if (static_cast<int64_t>(b.items.size()) * 3 <= b.seen) {
        read_parts_by_item(b);
        return;
    }
    // The rest of the supplier's records, from the one the scan stopped on.
    const Build::Stop stop = *b.stop;
    b.mc.set_order(sc_mc::by_supplier_part);
    b.mc.scan_range_fields(b.party.supplier + stop.mcode, b.party.supplier, b.part_fields,
                           [&](int64_t recno, const std::vector<Value>& v) {
                               if (recno >= stop.recno || v[1].text() != stop.mcode) b.take(v);
                               return true;
                           });
}

// The items some part record orders, each once, in the order of the part records.
void choose_ordered_items(Build& b) {
    for (const Part& p : b.parts)
        if (Item* it = b.item_of(p.scode); it && !it->ordering && it->stocked && quantity(p, *it, b.o.test) > Decimal(0)) {
            it->ordering = true;
            b.ordering.push_back(p.scode);
        }
}

// What the lines of the ordered items show: their analysis code, tax code, costs, prices
// and extra texts, and their stock code records.
void read_ordered_items(Build& b) {
    std::vector<std::string_view> line_fields = {"st_pacode", "st_taxcode", "st_cost", "st_cstper", "st_retail",
                                                 "st_retper"};
    if (b.party.settings.extra_lines)
        line_fields.insert(line_fields.end(), {"st_extra", "st_extra2", "st_extra3", "st_extra4"});
    stock::sc_read_items(b.c, b.ordering, line_fields, [&](const std::vector<Value>& v) {
        Item& it = b.items[txt(v[0])];
        it.pacode = txt(v[1]), it.taxcode = num(v[2]), it.cost = num(v[3]);
        it.cstper = num(v[4]), it.retail = num(v[5]), it.retper = num(v[6]);
        for (size_t k = 0; k + 7 < v.size() && k < 4; ++k) it.extra[k] = txt(v[7 + k]);
    });
    if (b.ordering.empty()) return;
    b.codes.reserve(b.ordering.size());
    b.sf.set_order(sc_sf::by_code);
    b.sf.read_keys_fields(b.ordering, {"sf_scode", sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                          [&](int64_t, const std::vector<Value>& v) {
                              b.codes.emplace(txt(v[0]), Code{text::pad_right(txt(v[1]), 20), txt(v[2]),
                                                              text::trim(txt(v[3])).empty()});
                              return true;
                          });
}

// A line for each part record that orders a live item, with its text lines, while the
// order has room; under the cheapest test only where this supplier's cost of one unit is
// the lowest of all. A line costed by the supplier cost rule is costed later, with the
// others at once.
void collect_lines(Build& b, int last_used) {
    const PoLineParty& party = b.party;
    const bool foreign = b.foreign();
    const int dc = party.settings.cost_decimals;
    for (const Part& p : b.parts) {
        if (last_used + static_cast<int>(b.collected.size()) >= max_order_lines) break;
        Item* item = b.item_of(p.scode);
        if (!item || !item->ordering || item->taken) continue;
        const Item& it = *item;
        const Decimal qty = quantity(p, it, b.o.test);
        if (qty <= Decimal(0)) continue;
        const auto code = b.codes.find(p.scode);
        if (code == b.codes.end() || !code->second.live) continue;
        // The cheapest test: this supplier's cost of one unit is the lowest of all.
        std::optional<Decimal> lowest;
        if (b.o.select == 2) {
            const auto low = b.lows.find(p.scode);
            lowest = low != b.lows.end() ? low->second : lowest_each(b.mc, p.scode);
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
        if (b.o.select == 2 && !lowest->is_zero()) b.cost_line(r, stock::Costing{*lowest, "D"});
        else b.costed_later.push_back({b.collected.size(), qty});
        r.found_cost = foreign ? (it.cost * party.rate).round(dc) : it.cost;
        r.scode = p.scode;
        r.supsku = p.mcode;
        r.desc = text::pad_right(text::left(code->second.desc, 30), 45);
        r.sell = po_per(it.retail, it.retper).round(2);
        r.cost_per = it.cstper;
        b.collected.push_back({sku, r});
        item->taken = true;

        // Its text lines.
        if (!text::trim(p.mcode).empty() && text::rtrim(sku) != text::rtrim(p.mcode))
            b.collected.push_back({sku, text_line("Above aka: " + p.mcode)});
        if (party.settings.extra_lines)
            for (const std::string& e : it.extra)
                if (!text::trim(e).empty()) b.collected.push_back({sku, text_line(text::left(e, 30))});
    }
}

// The lines left to the supplier cost rule, costed in one call from each item's first
// part record.
void cost_lines_by_supplier_rule(Build& b) {
    const PoSettings& s = b.party.settings;
    std::vector<std::pair<std::string, Decimal>> asked;
    for (const Build::Later& l : b.costed_later) asked.emplace_back(b.collected[l.at].row.scode, l.qty);
    std::map<std::string, stock::SupplierPartCost> firsts;
    if (!asked.empty())
        for (const Build::Costs& k : b.part_costs)
            if (const Item* it = b.item_of(k.scode); it && it->taken) firsts.emplace(k.scode, k.cost);
    const std::map<std::string, stock::Costing> costs =
        stock::sc_get_supplier_costs(b.c, b.party.supplier, asked, firsts, s.cost_method, s.last_cost_letter());
    for (const Build::Later& l : b.costed_later) {
        stock::Costing cost = costs.at(b.collected[l.at].row.scode);
        cost.cost = cost.cost.round(s.cost_decimals);
        b.cost_line(b.collected[l.at].row, cost);
    }
}

// The lines in stock code order, each item's text lines after it.
PoBuilt ordered_lines(Build& b, int last_used) {
    std::stable_sort(b.collected.begin(), b.collected.end(),
                     [](const Build::Collected& x, const Build::Collected& y) { return x.key < y.key; });
    PoBuilt out;
    out.too_many = last_used + static_cast<int>(b.collected.size()) > max_order_lines;
    for (Build::Collected& x : b.collected) out.lines.push_back(std::move(x.row));
    return out;
}

}  // namespace

std::optional<PoBuildOptions> po_build_options(std::string_view t) {
    if (t.size() != 2 || t[0] < '1' || t[0] > '3' || t[1] < '1' || t[1] > '4') return std::nullopt;
    return PoBuildOptions{t[0] - '0', t[1] - '0'};
}

PoBuilt po_build_order(const Book& c, const PoLineParty& party, const PoBuildOptions& o, int last_used) {
    frame::Borrowed tables(c);
    Build b{c, party, o, tables.open("sc_mc"), tables.open("sc_sf")};
    // Held open for the stock ledger's reads and the supplier cost rule, which would open
    // and close them for each call or item.
    tables.open("sc_st");
    tables.open("pl_ac");

    read_supplier_parts(b);
    read_item_levels(b);
    choose_ordered_items(b);
    read_ordered_items(b);
    collect_lines(b, last_used);
    cost_lines_by_supplier_rule(b);
    return ordered_lines(b, last_used);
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
