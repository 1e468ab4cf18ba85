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
    db::Cursor& sf = tables.open("sc_sf");
    // Held open for the stock ledger's reads and the supplier cost rule, which would open
    // and close them for each call or item.
    tables.open("sc_st");
    tables.open("pl_ac");

    // The supplier's part records in part code order, those the selection may take, and
    // the costing fields of every record: the first record of an item met is the one
    // its supplier cost comes from, whichever the selection takes.
    std::vector<Part> parts;
    std::vector<std::string> scodes;
    struct Costs {
        std::string scode;
        stock::SupplierPartCost cost;
    };
    std::vector<Costs> part_costs;
    // The last cost counts only where the company costs by it.
    std::vector<std::string_view> part_fields = {sc_mc::mc_scode, sc_mc::mc_mcode, "mc_pref",         "mc_minord",
                                                 "mc_uoi",        sc_mc::mc_pcost, sc_mc::mc_costper};
    if (s.last_cost) part_fields.push_back(sc_mc::mc_lcost);
    const auto take = [&](const std::vector<Value>& v) {
        std::string scode = text::pad_right(txt(v[0]), 8);
        part_costs.push_back({scode, {num(v[5]), s.last_cost ? num(v[7]) : Decimal(0), num(v[6])}});
        const bool preferred = yes(v[2]);
        if (o.select == 1 && !preferred) return;
        scodes.push_back(scode);
        parts.push_back({std::move(scode), text::pad_right(txt(v[1]), 20), preferred,
                         o.select == 2 ? each_of(num(v[5]), num(v[6])) : Decimal(0), num(v[3]), num(v[4])});
    };
    // A supplier of many items: once its records read outnumber a third of the items'
    // records, the items' stock levels are read first, in one pass over them all (as the
    // levels of so many items would be read anyway), and only the items that could go on
    // order are kept. When those are few beside the records read so far (an item's read
    // costs about what three records of the scan do), their part records are read item
    // by item instead of the rest of the supplier's; otherwise the scan goes on from the
    // record it stopped on. Either way the same records are taken in the same order.
    // (Only for a whole supplier code: a shorter one reads the records of every code it
    // begins.)
    const std::string& supplier = party.supplier;
    const db::FieldDef& acode = mc.def().fields.at(static_cast<size_t>(mc.def().field_index(sc_mc::mc_acode)));
    const int64_t probe = supplier.size() == static_cast<size_t>(acode.width) ? stock::sc_item_records(c) / 3 + 1
                                                                              : std::numeric_limits<int64_t>::max();
    int64_t seen = 0;
    struct Stop {
        std::string mcode;  // at its width
        int64_t recno = 0;
    };
    std::optional<Stop> stop;
    mc.set_order(sc_mc::by_supplier_part);
    mc.scan_range_fields(supplier, supplier, part_fields, [&](int64_t recno, const std::vector<Value>& v) {
        if (++seen > probe) {
            stop = Stop{v[1].text(), recno};
            return false;
        }
        take(v);
        return true;
    });
    // The items' stock levels.
    std::unordered_map<std::string, Item> items;
    const std::vector<std::string_view> level_fields = {sc_st::st_control, sc_st::st_nsi,   sc_st::st_isa,
                                                        "st_qty_stk",      o.test <= 2 ? "st_qty_ord" : "st_qty_min",
                                                        "st_qty_max",      "st_qty_pop"};
    const auto levels = [&](Item& it, const std::vector<Value>& v) {
        it.stocked = yes(v[1]) && text::trim(txt(v[2])) == "N" && yes(v[3]);
        it.stk = num(v[4]), it.level = num(v[5]), it.maximum = num(v[6]), it.pop = num(v[7]);
    };
    // (The cheapest test, items read one by one: the lowest cost each of all suppliers.)
    std::unordered_map<std::string, Decimal> lows;
    if (!stop) {
        items.reserve(scodes.size());
        stock::sc_read_items(c, scodes, level_fields, [&](const std::vector<Value>& v) { levels(items[txt(v[0])], v); });
    } else {
        Item read;
        stock::sc_read_every_item(c, level_fields, [&](const std::vector<Value>& v) {
            levels(read, v);
            // No part record orders an item whose need is not above what is on order.
            if (read.stocked && (due(o.test, read) ? read.maximum - read.stk : Decimal(0)) - read.pop > Decimal(0))
                items.insert_or_assign(v[0].text(), read);
            else if (!items.empty())
                items.erase(v[0].text());  // a later record of the code stands
        });
        if (static_cast<int64_t>(items.size()) * 3 <= seen) {
            parts.clear(), scodes.clear(), part_costs.clear();
            std::vector<std::string> candidates;
            candidates.reserve(items.size());
            for (const auto& [scode, it] : items) candidates.push_back(scode);
            std::sort(candidates.begin(), candidates.end());
            // The cheapest test reads every supplier's records of the item.
            std::vector<std::string_view> fields = part_fields;
            if (o.select == 2) fields.push_back(sc_mc::mc_acode);
            struct Read {
                int64_t recno;
                std::vector<Value> v;
            };
            std::vector<Read> reads;
            mc.set_order(sc_mc::by_item_supplier);
            for (const std::string& scode : candidates) {
                const std::string from = o.select == 2 ? scode : scode + supplier;
                std::optional<Decimal> low;
                mc.scan_range_fields(from, from, fields, [&](int64_t recno, const std::vector<Value>& v) {
                    if (o.select == 2) {
                        const Decimal e = each_of(num(v[5]), num(v[6]));
                        if (!low || e < *low) low = e;
                        if (v.back().text() != supplier) return true;
                    }
                    reads.push_back({recno, v});
                    return true;
                });
                if (o.select == 2) lows.emplace(scode, low.value_or(Decimal(0)));
            }
            // In part code order, as the supplier's scan meets them.
            std::sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
                const int k = a.v[1].text().compare(b.v[1].text());
                return k != 0 ? k < 0 : a.recno < b.recno;
            });
            for (const Read& r : reads) take(r.v);
        } else {
            // The rest of the supplier's records, from the one the scan stopped on.
            mc.set_order(sc_mc::by_supplier_part);
            mc.scan_range_fields(supplier + stop->mcode, supplier, part_fields,
                                 [&](int64_t recno, const std::vector<Value>& v) {
                                     if (recno >= stop->recno || v[1].text() != stop->mcode) take(v);
                                     return true;
                                 });
        }
    }
    const auto item_of = [&](const std::string& scode) -> Item* {
        const auto it = items.find(scode);
        return it == items.end() ? nullptr : &it->second;
    };
    std::vector<std::string> ordering;
    for (const Part& p : parts)
        if (Item* it = item_of(p.scode); it && !it->ordering && it->stocked && quantity(p, *it, o.test) > Decimal(0)) {
            it->ordering = true;
            ordering.push_back(p.scode);
        }
    std::vector<std::string_view> line_fields = {"st_pacode", "st_taxcode", "st_cost", "st_cstper", "st_retail",
                                                 "st_retper"};
    if (s.extra_lines) line_fields.insert(line_fields.end(), {"st_extra", "st_extra2", "st_extra3", "st_extra4"});
    stock::sc_read_items(c, ordering, line_fields, [&](const std::vector<Value>& v) {
        Item& it = items[txt(v[0])];
        it.pacode = txt(v[1]), it.taxcode = num(v[2]), it.cost = num(v[3]);
        it.cstper = num(v[4]), it.retail = num(v[5]), it.retper = num(v[6]);
        for (size_t k = 0; k + 7 < v.size() && k < 4; ++k) it.extra[k] = txt(v[7 + k]);
    });
    std::unordered_map<std::string, Code> codes;
    if (!ordering.empty()) {
        codes.reserve(ordering.size());
        sf.set_order(sc_sf::by_code);
        sf.read_keys_fields(ordering, {"sf_scode", sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                            [&](int64_t, const std::vector<Value>& v) {
                                codes.emplace(txt(v[0]), Code{text::pad_right(txt(v[1]), 20), txt(v[2]),
                                                              text::trim(txt(v[3])).empty()});
                                return true;
                            });
    }

    struct Collected {
        std::string key;  // the item's stock code as stored
        PoLineRow row;
    };
    std::vector<Collected> collected;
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
        Item* item = item_of(p.scode);
        if (!item || !item->ordering || item->taken) continue;
        const Item& it = *item;
        const Decimal qty = quantity(p, it, o.test);
        if (qty <= Decimal(0)) continue;
        const auto code = codes.find(p.scode);
        if (code == codes.end() || !code->second.live) continue;
        // The cheapest test: this supplier's cost of one unit is the lowest of all.
        std::optional<Decimal> lowest;
        if (o.select == 2) {
            const auto low = lows.find(p.scode);
            lowest = low != lows.end() ? low->second : lowest_each(mc, p.scode);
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
        item->taken = true;

        // Its text lines.
        if (!text::trim(p.mcode).empty() && text::rtrim(sku) != text::rtrim(p.mcode))
            collected.push_back({sku, text_line("Above aka: " + p.mcode)});
        if (s.extra_lines)
            for (const std::string& e : it.extra)
                if (!text::trim(e).empty()) collected.push_back({sku, text_line(text::left(e, 30))});
    }
    std::vector<std::pair<std::string, Decimal>> asked;
    for (const Later& l : costed_later) asked.emplace_back(collected[l.at].row.scode, l.qty);
    std::map<std::string, stock::SupplierPartCost> firsts;
    if (!asked.empty())
        for (const Costs& k : part_costs)
            if (const Item* it = item_of(k.scode); it && it->taken) firsts.emplace(k.scode, k.cost);
    const std::map<std::string, stock::Costing> costs =
        stock::sc_get_supplier_costs(c, party.supplier, asked, firsts, s.cost_method, s.last_cost_letter());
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
