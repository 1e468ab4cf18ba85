// The general stock repair of the database fix window (see sc_repair.h): the stock
// tables' steps, each planned from what the steps before it wrote.
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "frame/procs/settings.h"
#include "stock/internal/sc_rebuild.h"
#include "stock/sc_quotes.h"
#include "stock/sc_repair.h"

namespace acc::stock {

using namespace detail;

namespace {

using Values = std::vector<Value>;
using Changes = std::vector<frame::RepairChange>;

namespace sc_rq = data::sc_rq;
namespace sc_sd = data::sc_sd;
namespace sc_to = data::sc_to;

// The largest price a movement keeps: a price equal to it stays, and one above it becomes 0 in
// price_in_range.
const Decimal price_bound = Decimal(999'999'999'999LL);
// Bounds two things differently: a per quantity equal to it is already replaced by 1, while a
// movement quantity is set to 0 only when its size is greater than this.
const Decimal per_bound = Decimal(999'999'999LL);

int int_of(const Value& v) { return static_cast<int>(v.number().to_int64()); }

// A change of one field, added when the value differs.
void put(frame::RepairChange& ch, std::string_view field, const Value& was, const Decimal& now) {
    // A field that already holds the right number adds nothing, so a record whose fields are all
    // right ends with an empty change, which keep then drops.
    if (was.number() != now) ch.values.emplace_back(field, Value(now));
}
// Compares the stored text as read, untrimmed. Callers that accept a padded value, such as a flag
// with spaces round it, trim and test it before they come here.
void put_text(frame::RepairChange& ch, std::string_view field, const Value& was, const std::string& now) {
    if (was.text() != now) ch.values.emplace_back(field, Value(now));
}
// The record removed when `gone`; whether it was.
bool remove_if(Changes& out, int64_t recno, bool gone) {
    // The last member marks a removal, and such a change carries no field values. Returning the
    // condition lets a scan callback leave at once, so that a record to be removed gets no field
    // repairs as well.
    if (gone) out.push_back({recno, {}, {}, true});
    return gone;
}
// Only a removal or a change with at least one value is planned, so records that are already right
// are neither locked for nor rewritten by this plan.
void keep(Changes& out, frame::RepairChange&& ch) {
    if (ch.remove || !ch.values.empty()) out.push_back(std::move(ch));
}

// The method the repair values stock by: slot 155, FIFO when below it.
int repair_method(const Book& c) {
    // Uses the same test as method_step, so the rebuild values stock by FIFO whether or not the
    // default has been written to the setting yet.
    const int m = setting_number(c, data::ac_st::sc_cost_method);
    return m < 1 ? fifo : m;
}

// What the steps need of an item code. A non-blank xcode is the internal code of the item that
// supersedes this one.
struct CodeRecord {
    std::string sku, desc, xcode;
};
// The item codes: the first record of each internal code.
std::unordered_map<std::string, CodeRecord> code_records(frame::Borrowed& t) {
    std::unordered_map<std::string, CodeRecord> out;
    t.open("sc_sf").scan_storage({"sf_scode", "sf_sku", "sf_desc", "sf_xcode"}, [&](int64_t, const Values& v) {
        // emplace leaves an entry that is already there alone, which is what lets the first record
        // met win over later duplicates.
        out.emplace(v[0].text(), CodeRecord{v[1].text(), v[2].text(), v[3].text()});
        return true;
    });
    return out;
}

// The internal codes that have an item data record. They are kept as read, so a lookup has to pass
// the code field of the other table untrimmed too.
std::unordered_set<std::string> item_data_codes(frame::Borrowed& t) {
    std::unordered_set<std::string> out;
    t.open("sc_st").scan_storage({"st_scode"}, [&](int64_t, const Values& v) {
        out.insert(v[0].text());
        return true;
    });
    return out;
}

// Each item's movements oldest first, rebuilt; the items without a data record are rebuilt
// as not controlled, for their monthly and yearly figures only.
struct Rebuilt {
    // Runs parallel to the layer figures: figures.fifo[i] and figures.lifo[i] belong to moves[i],
    // so the order must not change once the figures are worked out.
    std::vector<RebuildMovement> moves;
    ItemRebuild figures;
    bool has_data = false;
};
// Loads the items' control flag, prices and costs, groups the movements by item code, then
// rebuilds each group on its own. An item without movements has no entry in the result, and the
// steps that look it up must handle that.
std::unordered_map<std::string, Rebuilt> rebuild_all(const Book& c) {
    frame::Borrowed t(c);
    std::unordered_map<std::string, RebuildItem> items;
    t.open("sc_st").scan_storage({"st_scode", "st_control", "st_retail", "st_retper", "st_cost", "st_cstper"},
                                 [&](int64_t, const Values& v) {
                                     items.emplace(v[0].text(), RebuildItem{text::trim(v[1].text()) == "Y", v[2].number(),
                                                                            v[3].number(), v[4].number(), v[5].number()});
                                     return true;
                                 });
    std::unordered_map<std::string, Rebuilt> out;
    std::vector<std::string_view> fields = rebuild_fields();
    // The item code is added last so that the positions rebuild_movement reads by, those of
    // rebuild_fields, stay as they are.
    fields.push_back(sc_mo::mo_scode);
    const size_t code_at = fields.size() - 1;
    db::Cursor& mo = t.open("sc_mo");
    // The movements are appended to their item in the order they are read, so this order is what
    // puts each item's list oldest first for rebuild_item.
    mo.set_order(sc_mo::by_item_date);
    mo.scan_range_fields("", "", fields, [&](int64_t recno, const Values& v) {
        out[v[code_at].text()].moves.push_back(rebuild_movement(recno, v));
        return true;
    });
    const YearBuckets years(c.company());
    const int method = repair_method(c);
    for (auto& [code, r] : out) {
        auto it = items.find(code);
        r.has_data = it != items.end();
        // An item with movements but no data record is rebuilt from a default RebuildItem. Its
        // monthly figures still count, as monthly_step keeps records by item code and not by data
        // record.
        r.figures = rebuild_item(years, r.moves, r.has_data ? it->second : RebuildItem{}, method);
    }
    return out;
}

// The rebuild the layer step's plan works out, which the steps after it (item figures,
// monthly and yearly figures) of the same pass use: run_repair plans the steps in their
// order, and none of them writes what the rebuild reads (the movements' items, dates,
// quantities and prices, the items' control, prices and costs).
using SharedRebuild = std::shared_ptr<std::unordered_map<std::string, Rebuilt>>;

// `items` is the quantity reserved per item. `lines` is keyed by rq_ocode + rq_icode and holds the
// quantity reserved for that line, with 0 for a reservation that is there but does not count.
struct Reserved {
    std::unordered_map<std::string, Decimal> items, lines;
};
// Works out the reserved quantities from sc_rq. cost_lines holds the order lines that exist, each
// with whether a reservation for it counts.
Reserved reservations(const Book& c, const std::unordered_map<std::string, bool>& cost_lines) {
    frame::Borrowed t(c);
    // Read once, so that every reservation is tested for expiry against the same moment.
    const DateTime now = c.now();
    const std::string now_time = sc_rq_time(now);
    Reserved r;
    db::Cursor& rq = t.open("sc_rq");
    // For a line key met more than once, the last reservation read sets its entry in `lines`, so
    // the order of the scan matters there. The item totals add each one that counts.
    rq.set_order(sc_rq::by_item_date);
    rq.scan_range_fields("", "",
                         {"rq_scode", "rq_type", "rq_cwho", "rq_rlsd", "rq_udate", "rq_utime", "rq_ocode", "rq_icode", "rq_qty_res"},
                         [&](int64_t, const Values& v) {
                             const int type = int_of(v[1]);
                             // Quotes stop at the type test: they are never active and so add to
                             // neither map.
                             const bool active = type == sc_rq::reservation &&
                                                 sc_rq_active(type, v[2].text(), v[3].logical(), v[4].date(), v[5].text(), now.date(), now_time);
                             const Decimal qty = v[8].number();
                             bool adds = active;
                             // A reservation with an order code belongs to an order line, and the
                             // line decides as well. With an unknown line it is left out of both
                             // maps. With a known line that does not count, an active reservation
                             // of 5 gives `lines` 0 and adds nothing to the item.
                             if (type == sc_rq::reservation && !text::trim(v[6].text()).empty()) {
                                 // The key is the two fields joined as read, without a separator.
                                 // reservations_step builds it the same way, and the keys of
                                 // cost_lines must match it.
                                 auto line = cost_lines.find(v[6].text() + v[7].text());
                                 if (line == cost_lines.end()) return true;
                                 adds = active && line->second;
                                 r.lines[line->first] = adds ? qty : Decimal(0);
                             }
                             if (adds) {
                                 Decimal& at = r.items[v[0].text()];
                                 // Rounded after each addition, so the total stays at two decimals
                                 // and compares cleanly with the stored figure in
                                 // item_figures_step.
                                 at = (at + qty).round(2);
                             }
                             return true;
                         });
    return r;
}

// Plans at most one change: the setting's number serves as the record number, and its own field
// name says which field takes the FIFO method.
frame::RepairStep method_step() {
    frame::RepairStep s{"ac_st", {}, "The company's settings are in use by another user."};
    s.plan = [](const Book& c) {
        Changes out;
        if (setting_number(c, data::ac_st::sc_cost_method) < 1)
            out.push_back({data::ac_st::sc_cost_method.number, {{data::ac_st::sc_cost_method.field_name(), Value(Decimal(fifo))}}, {}});
        return out;
    };
    return s;
}

// Gives every code record a stock code, then sees that items have a data record. It has to come
// before the steps that remove supplier parts and reservations of items without one, or those of
// an item repaired here would be lost.
frame::RepairStep codes_step() {
    frame::RepairStep s{"sc_sf", {}, "A stock item is in use by another user."};
    s.plan = [](const Book& c) {
        frame::Borrowed t(c);
        Changes out;
        t.open("sc_sf").scan_storage({"sf_sku"}, [&](int64_t recno, const Values& v) {
            // The record number makes each made-up code different from the others: record 37 gets
            // TEMP37.
            if (text::trim(v[0].text()).empty()) out.push_back({recno, {{"sf_sku", Value("TEMP" + std::to_string(recno))}}, {}});
            return true;
        });
        return out;
    };
    // Adds records, which the plan's changes cannot do as each of them names an existing record.
    s.after = [](const Book& c, const Changes&) {
        frame::Borrowed t(c);
        const auto have = item_data_codes(t);
        // Collected first and created after the scan. The set also means that a code with several
        // sc_sf records gets one data record, not several.
        std::set<std::string> missing;
        t.open("sc_sf").scan_storage({"sf_scode", "sf_status"}, [&](int64_t, const Values& v) {
            // Codes with status S are passed over: they get no data record here.
            if (text::trim(v[1].text()) != "S" && !have.count(v[0].text())) missing.insert(v[0].text());
            return true;
        });
        for (const std::string& code : missing) sc_create_stock_st_record(c, code);
    };
    return s;
}

// Removes data records without an item code and brings the fields of the others into range. The
// control flag, per quantities, prices and costs corrected here are what rebuild_all reads later
// in the pass.
frame::RepairStep item_data_step() {
    frame::RepairStep s{"sc_st", {}, "A stock item is in use by another user."};
    s.plan = [](const Book& c) {
        frame::Borrowed t(c);
        const auto codes = code_records(t);
        Changes out;
        static const std::vector<std::string_view> not_negative = {
            "st_qty_min", "st_qty_max", "st_qty_ord", "st_surchg", "st_weight", "st_solvent", "st_retail", "st_price1",
            "st_price2",  "st_price3",  "st_price4",  "st_price5", "st_cost",   "st_comm"};
        // The loops below go by position: 1 is the type, 2 to 6 the flags, 7 to 9 must be above
        // zero, 10 and 11 must not be zero, and the not_negative fields follow from `first`. A
        // field added or moved here shifts those ranges.
        std::vector<std::string_view> fields = {"st_scode", "st_type",   "st_kit",    "st_nsi", "st_control", "st_isa",  "st_sell",
                                                "st_uoi",   "st_retper", "st_cstper", "st_putype", "st_ctype"};
        const size_t first = fields.size();
        fields.insert(fields.end(), not_negative.begin(), not_negative.end());
        t.open("sc_st").scan_storage(fields, [&](int64_t recno, const Values& v) {
            if (remove_if(out, recno, !codes.count(v[0].text()))) return true;
            frame::RepairChange ch{recno, {}, {}};
            const int type = int_of(v[1]);
            if (type < 1 || type > 2) put(ch, "st_type", v[1], Decimal(1));
            for (size_t i = 2; i <= 6; ++i) {
                const std::string flag = text::trim(v[i].text());
                // An unreadable flag becomes N for st_kit and st_nsi and Y for st_control, st_isa
                // and st_sell, so an item with a blank control flag is rebuilt as controlled.
                if (flag != "Y" && flag != "N") put_text(ch, fields[i], v[i], i <= 3 ? "N" : "Y");
            }
            for (size_t i = 7; i <= 9; ++i)
                if (v[i].number() <= 0) put(ch, fields[i], v[i], Decimal(1));
            // Only a zero is replaced in these two fields; a negative value is left as it is.
            for (size_t i = 10; i <= 11; ++i)
                if (v[i].number().is_zero()) put(ch, fields[i], v[i], Decimal(1));
            for (size_t i = first; i < fields.size(); ++i)
                if (v[i].number() < 0) put(ch, fields[i], v[i], Decimal(0));
            keep(out, std::move(ch));
            return true;
        });
        return out;
    };
    return s;
}

// Supplier parts: of no item removed, fields into range, a part code that is another
// item's stock code cleared.
frame::RepairStep supplier_parts_step() {
    // Goes by item data records, not item codes, so it relies on codes_step having added missing
    // ones and item_data_step having removed those without a code.
    frame::RepairStep s{"sc_mc", {}, "A stock item's supplier part record is in use by another user."};
    s.plan = [](const Book& c) {
        frame::Borrowed t(c);
        const auto items = item_data_codes(t);
        // A multimap, since several items can hold the same stock code and each of them has to be
        // checked.
        std::unordered_multimap<std::string, std::pair<std::string, std::string>> by_sku;  // sku -> item, superseding item
        t.open("sc_sf").scan_storage({"sf_scode", "sf_sku", "sf_xcode"}, [&](int64_t, const Values& v) {
            const std::string sku = text::trim(v[1].text());
            // Items without a stock code are left out. Blank part codes are not looked up either,
            // so blanks never match each other.
            if (!sku.empty()) by_sku.emplace(sku, std::make_pair(v[0].text(), v[2].text()));
            return true;
        });
        Changes out;
        t.open("sc_mc").scan_storage({"mc_scode", "mc_minord", "mc_surchg", "mc_retail", "mc_retper", "mc_costper", "mc_uoi", "mc_pref",
                                      "mc_mcode"},
                                     [&](int64_t recno, const Values& v) {
                                         if (remove_if(out, recno, !items.count(v[0].text()))) return true;
                                         frame::RepairChange ch{recno, {}, {}};
                                         for (size_t i = 1; i <= 3; ++i)
                                             if (v[i].number() < 0) put(ch, i == 1 ? "mc_minord" : i == 2 ? "mc_surchg" : "mc_retail", v[i], Decimal(0));
                                         for (size_t i = 4; i <= 6; ++i)
                                             if (v[i].number() <= 0) put(ch, i == 4 ? "mc_retper" : i == 5 ? "mc_costper" : "mc_uoi", v[i], Decimal(1));
                                         const std::string pref = text::trim(v[7].text());
                                         if (pref != "Y" && pref != "N") put_text(ch, "mc_pref", v[7], "N");
                                         const std::string part = text::trim(v[8].text());
                                         if (!part.empty()) {
                                             auto [lo, hi] = by_sku.equal_range(part);
                                             // A match is allowed when it is this item itself or
                                             // an item this one supersedes. If item A has stock
                                             // code X1 and is superseded by B, a part X1 stays on
                                             // A and on B but is cleared on C.
                                             for (auto it = lo; it != hi; ++it)
                                                 if (it->second.first != v[0].text() && it->second.second != v[0].text()) {
                                                     ch.values.emplace_back("mc_mcode", Value(""));
                                                     // One foreign match is enough; going on would add
                                                     // the same field to the change again.
                                                     break;
                                                 }
                                         }
                                         keep(out, std::move(ch));
                                         return true;
                                     });
        return out;
    };
    return s;
}

// A price of a movement: its absolute value, 0 beyond the bound.
Decimal price_in_range(const Decimal& d) {
    // The sign goes before the test, so -12.50 becomes 12.50 and a large negative price becomes 0
    // just as a large positive one does.
    const Decimal a = d.abs();
    return a > price_bound ? Decimal(0) : a;
}
// A per quantity: its absolute value, 1 for 0 or beyond the bound.
Decimal per_in_range(const Decimal& d) {
    // The result is always above zero, so it can be divided by: -10 gives 10, 0 gives 1 and
    // 999,999,999 gives 1.
    const Decimal a = d.abs();
    return a.is_zero() || a >= per_bound ? Decimal(1) : a;
}

// Brings type, prices and quantities into range, works the cost out again and settles which item
// the movement belongs to. It must be written before layers_step plans, because the rebuild reads
// these items, quantities and prices.
frame::RepairStep movements_step() {
    frame::RepairStep s{"sc_mo", {}, "A stock movement is in use by another user."};
    s.plan = [](const Book& c) {
        frame::Borrowed t(c);
        const auto codes = code_records(t);
        Changes out;
        t.open("sc_mo").scan_storage({"mo_type", "mo_price", "mo_per", "mo_qty", "mo_cstprc", "mo_cstper", "mo_cost", "mo_scode",
                                      "mo_sku", "mo_desc"},
                                     [&](int64_t recno, const Values& v) {
                                         frame::RepairChange ch{recno, {}, {}};
                                         const int type = int_of(v[0]);
                                         // Types 1 to 9 are kept; anything else becomes 5.
                                         if (type < 1 || type > 9) put(ch, "mo_type", v[0], Decimal(5));
                                         put(ch, "mo_price", v[1], price_in_range(v[1].number()));
                                         put(ch, "mo_per", v[2], per_in_range(v[2].number()));
                                         // Unlike the prices, the quantity keeps its sign; only
                                         // its size is checked.
                                         const Decimal qty = v[3].number().abs() > per_bound ? Decimal(0) : v[3].number();
                                         put(ch, "mo_qty", v[3], qty);
                                         const Decimal cstprc = price_in_range(v[4].number()), cstper = per_in_range(v[5].number());
                                         put(ch, "mo_cstprc", v[4], cstprc);
                                         put(ch, "mo_cstper", v[5], cstper);
                                         // Uses the corrected values, not the stored ones, so
                                         // cost, quantity and price agree after one pass, and
                                         // cstper cannot be 0. A quantity of -6 at 30.00 per 12
                                         // gives 15.00: the cost has no sign.
                                         put(ch, "mo_cost", v[6], (qty / cstper * cstprc).abs().round(2));
                                         auto it = codes.find(v[7].text());
                                         // The item exists and is not superseded: only a blank
                                         // stock code or description is filled in, so text already
                                         // on the movement stays.
                                         if (it != codes.end() && text::trim(it->second.xcode).empty()) {
                                             if (text::trim(v[8].text()).empty()) put_text(ch, "mo_sku", v[8], it->second.sku);
                                             if (text::trim(v[9].text()).empty()) put_text(ch, "mo_desc", v[9], it->second.desc);
                                         } else {
                                             // The item is superseded or unknown. A superseded
                                             // code is followed one step, to the item its xcode
                                             // names, even when that item has an xcode of its own.
                                             auto to = it == codes.end() ? codes.end() : codes.find(it->second.xcode);
                                             if (to == codes.end()) {
                                                 // Neither the item nor a superseding one is there,
                                                 // so the movement goes. The field changes gathered
                                                 // above are dropped, as a removal carries none.
                                                 ch.values.clear();
                                                 ch.remove = true;
                                             } else {
                                                 // The movement passes to the superseding item, and
                                                 // its stock code and description are replaced even
                                                 // when they are filled in, since they described the
                                                 // old item.
                                                 put_text(ch, "mo_scode", v[7], to->first);
                                                 put_text(ch, "mo_sku", v[8], to->second.sku);
                                                 put_text(ch, "mo_desc", v[9], to->second.desc);
                                             }
                                         }
                                         keep(out, std::move(ch));
                                         return true;
                                     });
        return out;
    };
    // Runs while the movement is still there, so that the cursor can supply its fields; after the
    // removal they could no longer be read.
    s.before_remove = [](const Book& c, db::Cursor& mo) { sc_record_change(c, mo, "D", "Fix"); };
    return s;
}

frame::RepairStep reservations_step(std::function<GeneralStockFigures(const Book&)> figures) {
    frame::RepairStep s{"sc_rq", {}, "A stock quote or reservation is in use by another user."};
    s.plan = [figures](const Book& c) {
        // Asked for when the step is planned, not when the list of steps is built, so the figures
        // reflect what the earlier steps have written.
        const GeneralStockFigures f = figures(c);
        frame::Borrowed t(c);
        const auto items = item_data_codes(t);
        Changes out;
        const DateTime now = c.now();
        const std::string now_time = sc_rq_time(now);
        t.open("sc_rq").scan_storage({"rq_scode", "rq_type", "rq_price", "rq_prcper", "rq_ocode", "rq_icode", "rq_cwho", "rq_rlsd",
                                      "rq_udate", "rq_utime"},
                                     [&](int64_t recno, const Values& v) {
            const int type = int_of(v[1]);
            // A reservation without an order code stands on its own and is not checked against the
            // order lines.
            const bool for_line = type == sc_rq::reservation && !text::trim(v[4].text()).empty();
            // Goes when its item has no data record, or when it is for an order line that
            // cost_lines does not know. A line that is known but does not count keeps its
            // reservation, which may then be released below.
            if (remove_if(out, recno, !items.count(v[0].text()) || (for_line && !f.cost_lines.count(v[4].text() + v[5].text()))))
                return true;
            frame::RepairChange ch{recno, {}, {}};
            // Only type 0 is turned into a quote. The tests below still use the type as read, so
            // such a record is not treated as a reservation.
            if (type == 0) put(ch, "rq_type", v[1], Decimal(sc_rq::quote));
            // A reservation that holds nothing any more is released, as an expired one is.
            if (type == sc_rq::reservation && text::trim(v[6].text()).empty() && !v[7].logical()) {
                // The lookup cannot fail: a reservation whose line is not in cost_lines has been
                // removed above.
                const bool counts = !for_line || f.cost_lines.at(v[4].text() + v[5].text());
                // The holder is blank and the record unreleased at this point, so constants stand
                // in for both and the test comes down to the date and time.
                if (!counts || !sc_rq_active(type, {}, false, v[8].date(), v[9].text(), now.date(), now_time))
                    ch.values.emplace_back("rq_rlsd", Value(true));
            }
            if (v[2].number() < 0) put(ch, "rq_price", v[2], Decimal(0));
            if (v[3].number() <= 0) put(ch, "rq_prcper", v[3], Decimal(1));
            keep(out, std::move(ch));
            return true;
        });
        return out;
    };
    return s;
}

// The remaining receipt quantities of every item with a data record.
frame::RepairStep layers_step(SharedRebuild shared) {
    frame::RepairStep s{"sc_mo", {}, "A stock movement is in use by another user."};
    // Replaces the shared rebuild on every plan, so a later run does not use the figures of an
    // earlier one. The three steps after it read the result and would find an empty map if they
    // were planned first.
    s.plan = [shared](const Book& c) {
        *shared = rebuild_all(c);
        Changes out;
        for (const auto& [code, r] : *shared) {
            // Items without a data record are in the map for their monthly and yearly figures;
            // their movements' layers are left alone.
            if (!r.has_data) continue;
            for (size_t i = 0; i < r.moves.size(); ++i) {
                const RebuildMovement& m = r.moves[i];
                // The two remaining quantities are written as a pair: if either differs, both go
                // into the change.
                if (m.fifo == r.figures.fifo[i] && m.lifo == r.figures.lifo[i]) continue;
                out.push_back({m.recno, {{sc_mo::mo_qtyfifo, Value(r.figures.fifo[i])}, {sc_mo::mo_qtylifo, Value(r.figures.lifo[i])}}, {}});
            }
        }
        return out;
    };
    return s;
}

// Sets each item's stock, reserved and on-order quantities and its values from three sources: the
// shared rebuild, the reservations, and the order figures handed in.
frame::RepairStep item_figures_step(std::function<GeneralStockFigures(const Book&)> figures, SharedRebuild shared) {
    frame::RepairStep s{"sc_st", {}, "A stock item is in use by another user."};
    s.plan = [figures, shared](const Book& c) {
        const GeneralStockFigures f = figures(c);
        // Filled by the plan of layers_step. With an empty map every item would count as having no
        // movements.
        const auto& rebuilt = *shared;
        // Read from sc_rq at planning time, after reservations_step has removed, released and
        // corrected records.
        const Reserved reserved = reservations(c, f.cost_lines);
        // An item missing from a map has nothing reserved or on order, so an old figure left on
        // its record is set to 0.
        auto figure = [](const std::unordered_map<std::string, Decimal>& m, const std::string& code) {
            auto it = m.find(code);
            return it == m.end() ? Decimal(0) : it->second;
        };
        frame::Borrowed t(c);
        Changes out;
        t.open("sc_st").scan_storage({"st_scode", "st_qty_stk", "st_qty_res", "st_qty_sop", "st_qty_pop", "st_tot_val", "st_tot_cst",
                                      "st_sdate", "st_pdate", "st_pcost"},
                                     [&](int64_t recno, const Values& v) {
                                         const std::string code = v[0].text();
                                         frame::RepairChange ch{recno, {}, {}};
                                         auto it = rebuilt.find(code);
                                         const bool moved = it != rebuilt.end();
                                         const ItemRebuild none;
                                         // Both choices are existing objects, so nothing is
                                         // copied; `none` supplies the default figures for an item
                                         // without movements.
                                         const ItemRebuild& r = moved ? it->second.figures : none;
                                         put(ch, "st_qty_stk", v[1], r.stock);
                                         put(ch, "st_qty_res", v[2], figure(reserved.items, code));
                                         put(ch, "st_qty_sop", v[3], figure(f.on_sales_orders, code));
                                         put(ch, "st_qty_pop", v[4], figure(f.on_purchase_orders, code));
                                         put(ch, "st_tot_val", v[5], r.value);
                                         put(ch, "st_tot_cst", v[6], r.total);
                                         // The last sale and purchase dates and st_pcost come from
                                         // movements alone. An item without any keeps what is
                                         // stored, while its stock and values above are still
                                         // reset.
                                         if (moved) {
                                             if (!(v[7].date() == r.last_sale)) ch.values.emplace_back("st_sdate", Value(r.last_sale));
                                             if (!(v[8].date() == r.last_purchase)) ch.values.emplace_back("st_pdate", Value(r.last_purchase));
                                             put(ch, "st_pcost", v[9], r.pcost);
                                         }
                                         keep(out, std::move(ch));
                                         return true;
                                     });
        return out;
    };
    return s;
}

// Four characters, so that a year worked out as a number joins to an item code in the same form as
// the sd_year text that item_year_keys reads.
std::string year_key(int year) { return text::pad_left(std::to_string(year), 4); }

// Monthly sales: of no item removed, the others from the movements (0 without any), a
// record added for a year an item has sales in and no record.
frame::RepairStep monthly_step(SharedRebuild shared) {
    frame::RepairStep s{"sc_sd", {}, "A stock item's monthly figures are in use by another user."};
    s.plan = [shared](const Book& c) {
        const auto& rebuilt = *shared;
        frame::Borrowed t(c);
        // Checks against the item codes, not the data records, so the monthly records of an item
        // without a data record survive and are refilled from its movements.
        const auto codes = code_records(t);
        Changes out;
        std::vector<std::string_view> fields = {sc_sd::sd_scode, sc_sd::sd_year};
        // After code and year the months start at position 2, so month m is read as v[1 + m]:
        // January is v[2] and December v[13].
        for (int m = 1; m <= 12; ++m) fields.push_back(month_field(m));
        t.open("sc_sd").scan_storage(fields, [&](int64_t recno, const Values& v) {
            if (remove_if(out, recno, !codes.count(v[0].text()))) return true;
            frame::RepairChange ch{recno, {}, {}};
            // Stays null when the item has no movements or none that fall in this record's year;
            // all twelve months are then set to 0.
            const std::array<Decimal, 12>* months = nullptr;
            auto it = rebuilt.find(v[0].text());
            if (it != rebuilt.end()) {
                // The rebuild keys its years by number, so the stored year text is converted
                // before the lookup.
                auto y = it->second.figures.months.find(static_cast<int>(Decimal::val(v[1].text()).to_int64()));
                if (y != it->second.figures.months.end()) months = &y->second;
            }
            for (int m = 1; m <= 12; ++m) put(ch, month_field(m), v[1 + m], months ? (*months)[m - 1] : Decimal(0));
            keep(out, std::move(ch));
            return true;
        });
        return out;
    };
    s.after = [shared](const Book& c, const Changes&) {
        const auto& rebuilt = *shared;
        frame::Borrowed t(c);
        db::Cursor& sd = t.open("sc_sd");
        // Read again here, once the plan's changes are written, so the keys are those of the
        // records left in the table.
        const std::set<std::string> have = item_year_keys(sd, sc_sd::sd_scode, sc_sd::sd_year);
        // Points into the shared rebuild, which the captured pointer keeps alive and nothing here
        // alters. Being sorted, it adds the records by item and then by year.
        std::map<std::string, const std::array<Decimal, 12>*> missing;
        for (const auto& [code, r] : rebuilt)
            for (const auto& [year, qty] : r.figures.months)
                if (!have.count(code + year_key(year))) missing[code + year_key(year)] = &qty;
        for (const auto& [key, qty] : missing) {
            // Takes the key apart again, which relies on item codes of exactly 8 characters; a
            // code of another length would put the split in the wrong place.
            std::vector<db::Assignment> v = {{sc_sd::sd_scode, Value(key.substr(0, 8))}, {sc_sd::sd_year, Value(key.substr(8))}};
            for (int m = 1; m <= 12; ++m) v.push_back({month_field(m), Value((*qty)[m - 1])});
            sd.append(v);
        }
    };
    return s;
}

// Yearly figures: the six years of each item from its movements, every other record 0; a
// record added for one of the six years an item has figures in and no record.
frame::RepairStep yearly_step(SharedRebuild shared) {
    frame::RepairStep s{"sc_to", {}, "A stock item's yearly figures are in use by another user."};
    // Used by both the plan and the additions, so the two work from the same figures. Only years
    // with a figure in them get an entry, and there are none at all when the company's years are
    // not known.
    auto wanted = [shared](const Book& c) {
        const YearBuckets years(c.company());
        std::map<std::string, RebuildBucket> out;
        for (const auto& [code, r] : *shared)
            for (int k = 0; years.known() && k < YearBuckets::count; ++k)
                if (r.figures.bucket[k].any()) out[code + years.year(k)] = r.figures.bucket[k];
        return out;
    };
    // Removes nothing: a record whose item and year are not among the wanted ones stays, with its
    // five figures at 0.
    s.plan = [wanted](const Book& c) {
        const auto want = wanted(c);
        frame::Borrowed t(c);
        Changes out;
        t.open("sc_to").scan_storage({"to_scode", "to_year", "to_sqty", "to_sval", "to_cval", "to_pqty", "to_pval"},
                                     [&](int64_t recno, const Values& v) {
                                         // The key is code and year text as stored, so it must
                                         // match the form years.year gives.
                                         auto it = want.find(v[0].text() + v[1].text());
                                         const RebuildBucket b = it == want.end() ? RebuildBucket{} : it->second;
                                         frame::RepairChange ch{recno, {}, {}};
                                         put(ch, "to_sqty", v[2], b.sqty);
                                         put(ch, "to_sval", v[3], b.sval);
                                         put(ch, "to_cval", v[4], b.cval);
                                         put(ch, "to_pqty", v[5], b.pqty);
                                         put(ch, "to_pval", v[6], b.pval);
                                         keep(out, std::move(ch));
                                         return true;
                                     });
        return out;
    };
    s.after = [wanted](const Book& c, const Changes&) {
        const auto want = wanted(c);
        frame::Borrowed t(c);
        db::Cursor& to = t.open("sc_to");
        // Holds every record in the table, those just set to 0 included, so only item years
        // without a record are appended.
        const std::set<std::string> have = item_year_keys(to, sc_to::to_scode, sc_to::to_year);
        for (const auto& [key, b] : want)
            if (!have.count(key))
                to.append({{sc_to::to_scode, Value(key.substr(0, 8))}, {sc_to::to_year, Value(key.substr(8))},
                           {sc_to::to_sqty, Value(b.sqty)}, {sc_to::to_sval, Value(b.sval)}, {sc_to::to_cval, Value(b.cval)},
                           {sc_to::to_pqty, Value(b.pqty)}, {sc_to::to_pval, Value(b.pval)}});
    };
    return s;
}

}  // namespace

// Reads the code and year of every record as one joined string. With codes of a fixed width no two
// different pairs give the same key.
std::set<std::string> detail::item_year_keys(db::Cursor& c, std::string_view code, std::string_view year) {
    std::set<std::string> out;
    c.scan_storage({code, year}, [&](int64_t, const Values& v) {
        out.insert(v[0].text() + v[1].text());
        return true;
    });
    return out;
}

// Each call makes its own shared rebuild, held by the last four steps, so two lists of steps do
// not affect each other.
std::vector<frame::RepairStep> sc_general_steps(std::function<GeneralStockFigures(const Book&)> figures) {
    auto shared = std::make_shared<std::unordered_map<std::string, Rebuilt>>();
    // The order matters. Codes come before item data, and both before the steps that remove
    // records by them; movements and reservations are corrected before the rebuild and the item
    // figures read them; layers_step comes before the three steps that use its rebuild.
    return {method_step(),      codes_step(),          item_data_step(),
            supplier_parts_step(), movements_step(),   reservations_step(figures),
            layers_step(shared), item_figures_step(figures, shared), monthly_step(shared),
            yearly_step(shared)};
}

// Uses the same rules as the item figures, so line and item quantities agree on what counts. A
// line without an entry has no reservation, while an entry of 0 means there is one that does not
// count or is no longer active.
std::unordered_map<std::string, Decimal> sc_reserved_for_lines(const Book& c, const std::unordered_map<std::string, bool>& cost_lines) {
    return reservations(c, cost_lines).lines;
}

}  // namespace acc::stock
