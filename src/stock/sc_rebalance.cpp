// The rebuild of one item's figures from its movements.
#include <array>
#include <map>

#include "platform/sys/text.h"
#include "stock/internal/sc_rebuild.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace sc_sd = data::sc_sd;
namespace sc_to = data::sc_to;

using Movement = RebuildMovement;

// New layers of one column: the walk from the newest (FIFO) or the oldest (LIFO)
// movement, giving incoming movements their quantity while `remaining` lasts; the cost
// of the layers, rounded at each step.
Decimal new_layers(const std::vector<Movement>& moves, std::vector<Decimal>& layer, Decimal remaining, bool controlled,
                   bool newest_first) {
    // Example: movements +10 at 2.00, -4 and +5 at 3.00 leave 11 in stock. Newest first, the
    // layers are 5 and then 6 of the 10, costing 15 + 12 = 27; oldest first they are 10 and then 1
    // of the 5, costing 20 + 3 = 23.
    Decimal cost;
    const size_t n = moves.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = newest_first ? n - 1 - i : i;
        const Movement& m = moves[k];
        Decimal l;
        // Outgoing movements, items without stock control and a remaining quantity of zero or less
        // all give a layer of zero. It is still stored, so a figure left from before is cleared.
        if (controlled && m.qty > 0 && remaining > 0) {
            l = m.qty < remaining ? m.qty : remaining;
            remaining = remaining - l;
        }
        layer[k] = l;
        cost = (cost + l * m.cstprc / m.cstper).round(2);
    }
    return cost;
}

}  // namespace

// rebuild_movement picks these values by position, v[0] to v[10], so a field added, removed or
// moved here must be changed there too.
const std::vector<std::string_view>& detail::rebuild_fields() {
    static const std::vector<std::string_view> f = {sc_mo::mo_type,   sc_mo::mo_date,   sc_mo::mo_qty,     sc_mo::mo_cost,
                                                    sc_mo::mo_price,  sc_mo::mo_per,    sc_mo::mo_cstprc,  sc_mo::mo_cstper,
                                                    sc_mo::mo_qtyfifo, sc_mo::mo_qtylifo, sc_mo::mo_mref};
    return f;
}

RebuildMovement detail::rebuild_movement(int64_t recno, const std::vector<Value>& v) {
    Movement m;
    m.recno = recno;
    m.type = static_cast<int>(v[0].number().to_int64());
    m.date = v[1].date();
    m.qty = v[2].number();
    // A cost beyond absurd_cost in either direction counts as zero, so one corrupt record does not
    // swamp the running cost.
    m.cost = v[3].number().abs() > absurd_cost ? Decimal(0) : v[3].number();
    m.price = v[4].number();
    m.per = per_or_one(v[5].number());
    m.cstprc = v[6].number();
    m.cstper = per_or_one(v[7].number());
    m.fifo = v[8].number();
    m.lifo = v[9].number();
    m.mref = v[10].text();
    return m;
}

// Pure calculation: it reads and writes no table and leaves storing the figures to
// sc_stock_rebalance. The movements must come oldest first, because the layers depend on their
// order. r.fifo and r.lifo run parallel to moves, index by index.
ItemRebuild detail::rebuild_item(const YearBuckets& years, const std::vector<RebuildMovement>& moves, const RebuildItem& item,
                                 int method) {
    ItemRebuild r;
    // One walk oldest first: quantity, running cost, monthly sales, yearly buckets, dates.
    Decimal running_qty, running_cost;
    LastReceipt last_receipt;
    for (const Movement& m : moves) {
        running_qty = (running_qty + m.qty).round(2);
        // The sign of the quantity decides whether a cost is added or taken off: 10 in at a cost
        // of 50, then -4 at a cost of 20, leaves 30. A movement of zero quantity takes its cost
        // off.
        running_cost = (m.qty > 0 ? running_cost + m.cost : running_cost - m.cost).round(2);
        const std::optional<int> k = years.bucket_of(m.date);
        if (is_sales_type(m.type)) {
            if (!m.date.blank()) {
                Decimal& month = r.months[m.date.year()][m.date.month() - 1];
                // Sales carry negative quantities, so subtracting them makes the sold figure
                // positive; a positive quantity of a sales type lowers it. Months are kept for any
                // dated sale, even one whose year has no bucket.
                month = (month - m.qty).round(2);
            }
            if (k) {
                RebuildBucket& b = r.bucket[*k];
                b.sqty = (b.sqty - m.qty).round(2);
                // Example: a quantity of -3 at a price of 20 per 10 adds 6.00.
                b.sval = (b.sval - m.qty * m.price / m.per).round(2);
                // Only these two types add their cost to the year's cost of sales; the other sales
                // types take it off.
                const bool sale = m.type == sold || m.type == booked_out_to_job;
                b.cval = (sale ? b.cval + m.cost : b.cval - m.cost).round(2);
            }
        } else if (is_purchase_type(m.type) && k) {
            RebuildBucket& b = r.bucket[*k];
            b.pqty = (b.pqty + m.qty).round(2);
            b.pval = (m.qty > 0 ? b.pval + m.cost : b.pval - m.cost).round(2);
        }
        if (m.type == sold && (r.last_sale.blank() || r.last_sale < m.date)) r.last_sale = m.date;
        if (m.type == received_from_supplier && (r.last_purchase.blank() || r.last_purchase < m.date)) r.last_purchase = m.date;
        last_receipt.offer(m.type, m.qty, m.cstprc, m.cstper, m.date, m.mref);
    }
    const Decimal last_cost = last_receipt.price(), last_per = last_receipt.per();

    const Decimal cst_per = per_or_one(item.cstper);
    if (item.controlled) {
        r.stock = running_qty;
        r.value = (r.stock * item.retail / per_or_one(item.retper)).round(2);
        // FIFO and LIFO also start from the running cost here and are replaced once their layers
        // are known.
        if (method == list)
            r.total = (r.stock * item.cost / cst_per).round(2);
        else if (method == last)
            r.total = (r.stock * last_cost / last_per).round(2);
        else
            r.total = running_cost;
        // Negative stock keeps its quantity but is never valued below zero.
        if (r.value < 0) r.value = 0;
        if (r.total < 0) r.total = 0;
        // Rounding or uneven costs can leave a remainder in the running cost when nothing is in
        // stock, so it is dropped.
        if (r.stock.is_zero()) r.value = r.total = 0;
    }
    // The last cost is restated in the item's own cost unit: 24 per 12 becomes 2 for an item
    // costed per 1. With equal units it is taken unrounded.
    r.pcost = last_per == cst_per ? last_cost : (last_cost / last_per * cst_per).round(4);

    // Both layer columns from their definitions.
    r.fifo.resize(moves.size());
    r.lifo.resize(moves.size());
    // running_qty and r.stock are equal for a controlled item; for any other, new_layers gives no
    // layers whatever the quantity.
    const Decimal fifo_cost = new_layers(moves, r.fifo, running_qty, item.controlled, true);
    const Decimal lifo_cost = new_layers(moves, r.lifo, r.stock, item.controlled, false);
    if (item.controlled && !r.stock.is_zero()) {
        if (method == fifo) r.total = fifo_cost.abs() >= absurd_cost ? Decimal(0) : fifo_cost;
        if (method == lifo) r.total = lifo_cost.abs() >= absurd_cost ? Decimal(0) : lifo_cost;
    }
    // This bound applies to every valuation method, not only to the layered ones.
    if (r.total.abs() > stock_value_bound) r.total = 0;
    return r;
}

// A method passed in overrides the company's setting for this run. The figures are worked out in
// memory by rebuild_item and then stored within one transaction: item, movement layers, monthly
// sales, yearly totals.
Result<bool> sc_stock_rebalance(const Book& c, std::string_view cscode, std::optional<int> method_in) {
    Messages told(c);
    const int method = method_in ? *method_in : setting_number(c, data::ac_st::sc_cost_method);
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    db::Cursor& moc = tables.open("sc_mo");
    db::Cursor& sdc = tables.open("sc_sd");
    db::Cursor& toc = tables.open("sc_to");
    if (!seek_exact(stc, sc_st::by_code, cscode))
        return Result<bool>::refused("Stock item (internal ref. " + text::trim(cscode) + ") has no data record.");

    db::Transaction tx(stc.database());
    frame::HeldRecords held(c);
    // Nothing has been written yet at this point, so a refusal leaves the item's figures as they
    // were.
    if (!held.lock(stc, frame::LockWait::once)) {
        const std::string held_text = "Unable to update the stock record itself because it's locked by another form or user?  ";
        told.add(held_text, "Re-balance not completely successful", frame::Tone::exclamation);
        return Result<bool>::refused(text::rtrim(held_text));
    }
    std::vector<Movement> moves;
    // This order gives rebuild_item its oldest-first walk.
    moc.set_order(sc_mo::by_item_date);
    moc.scan_range_fields(cscode, cscode, rebuild_fields(), [&](int64_t recno, const std::vector<Value>& v) {
        moves.push_back(rebuild_movement(recno, v));
        return true;
    });
    const YearBuckets years(c.company());
    const RebuildItem item{stc.trimmed(sc_st::st_control) == "Y", stc.number(sc_st::st_retail), stc.number(sc_st::st_retper),
                           stc.number(sc_st::st_cost), stc.number(sc_st::st_cstper)};
    ItemRebuild r = rebuild_item(years, moves, item, method);
    // The reserved quantity st_qty_res is not among these fields, so reservations are untouched by
    // a rebuild.
    stc.replace({{sc_st::st_qty_stk, Value(r.stock)},
                 {sc_st::st_tot_val, Value(r.value)},
                 {sc_st::st_tot_cst, Value(r.total)},
                 {sc_st::st_sdate, Value(r.last_sale)},
                 {sc_st::st_pdate, Value(r.last_purchase)},
                 {sc_st::st_pcost, Value(r.pcost)}});
    for (size_t i = 0; i < moves.size(); ++i) {
        // Only movements whose layers changed are written.
        if (moves[i].fifo == r.fifo[i] && moves[i].lifo == r.lifo[i]) continue;
        moc.replace_at(moves[i].recno, {{sc_mo::mo_qtyfifo, Value(r.fifo[i])}, {sc_mo::mo_qtylifo, Value(r.lifo[i])}});
    }
    auto& months = r.months;
    auto& bucket = r.bucket;

    // Monthly sold quantities of every year.
    sdc.set_order(sc_sd::by_item_year);
    // The record numbers are gathered first because the loop below moves and writes through the
    // same cursor.
    std::vector<int64_t> sd_records;
    sdc.scan(cscode, [&](db::Cursor& rec) {
        sd_records.push_back(rec.recno());
        return true;
    });
    for (int64_t recno : sd_records) {
        sdc.go(recno);
        const int year = static_cast<int>(Decimal::val(sdc.text(sc_sd::sd_year)).to_int64());
        auto it = months.find(year);
        std::vector<db::Assignment> v;
        for (int m = 1; m <= 12; ++m) {
            // A stored year without any sales movement has all its months set to zero.
            const Decimal q = it == months.end() ? Decimal(0) : it->second[m - 1];
            if (sdc.number(month_field(m)) != q) v.push_back({month_field(m), Value(q)});
        }
        if (!v.empty()) sdc.replace(v);
        // What stays in the map has no record yet and is appended below. A second record of the
        // same year finds its entry gone and is zeroed, so the sales are not counted twice.
        if (it != months.end()) months.erase(it);
    }
    for (const auto& [year, qty] : months) {
        std::vector<db::Assignment> v = {{sc_sd::sd_scode, Value(cscode)},
                                         {sc_sd::sd_year, Value(text::pad_left(std::to_string(year), 4))}};
        for (int m = 1; m <= 12; ++m) v.push_back({month_field(m), Value(qty[m - 1])});
        sdc.append(v);
    }

    // The six yearly totals; older years stay as they are.
    for (int k = 0; years.known() && k < YearBuckets::count; ++k) {
        const std::string year = years.year(k);
        const RebuildBucket& b = bucket[k];
        const bool found = seek_exact(toc, sc_to::by_item_year, std::string(cscode) + year);
        // A year without figures gets no new record, but an existing one is still overwritten with
        // zeros.
        if (!found && !b.any()) continue;
        if (!found) toc.append({{sc_to::to_scode, Value(cscode)}, {sc_to::to_year, Value(year)}});
        // Serves both the record found and the one just appended with only its key fields.
        toc.replace({{sc_to::to_sqty, Value(b.sqty)},
                     {sc_to::to_sval, Value(b.sval)},
                     {sc_to::to_cval, Value(b.cval)},
                     {sc_to::to_pqty, Value(b.pqty)},
                     {sc_to::to_pval, Value(b.pval)}});
    }
    held.release();
    tx.commit();
    return true;
}

}  // namespace acc::stock
