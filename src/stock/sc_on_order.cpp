// What purchase orders change of an item: its quantity on order, for an item an order
// created its purchase analysis and tax codes, and its last cost from the supplier.
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_proc.h"

namespace acc::stock {

using namespace detail;

// Adds delta, which may be negative, to the item's quantity on order. A blank code, the code "NEW"
// or a zero delta leaves nothing to change and succeeds before a table is opened.
Result<bool> sc_change_on_order(const Book& c, std::string_view cscode, const Decimal& delta) {
    const std::string code = text::trim(cscode);
    if (code.empty() || code == "NEW" || delta.is_zero()) return true;
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    if (!seek_exact(stc, sc_st::by_code, cscode))
        return Result<bool>::refused("Data record for stock item (internal ref. " + code + ") could not be found?    ");
    frame::HeldRecords held(c);
    if (!held.lock(stc)) return Result<bool>::refused(item_in_use_text(c, stc.text(sc_st::st_scode)));
    // Computed only once the record is held, since the new quantity is built from the stored one.
    const Decimal pop = (stc.number(sc_st::st_qty_pop) + delta).round(2);
    db::Transaction tx(stc.database());
    // The stored quantity never goes below zero: with 3 on order and a delta of -5 the sum is -2,
    // and 0 is written.
    stc.replace(sc_st::st_qty_pop, Value(pop > 0 ? pop : Decimal(0)));
    tx.commit();
    return true;
}

// Unlike sc_change_on_order, a blank code is refused here, and "NEW" is looked up like any other
// code.
Result<bool> sc_set_purchase_codes(const Book& c, std::string_view cscode, std::string_view pacode, int taxcode) {
    const std::string code = text::trim(cscode);
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    if (code.empty() || !seek_exact(stc, sc_st::by_code, cscode))
        return Result<bool>::refused("Data record for stock item (internal ref. " + code + ") could not be found?    ");
    frame::HeldRecords held(c);
    if (!held.lock(stc)) return Result<bool>::refused(item_in_use_text(c, stc.text(sc_st::st_scode)));
    db::Transaction tx(stc.database());
    stc.replace({{sc_st::st_pacode, Value(std::string(pacode))}, {sc_st::st_taxcode, Value(Decimal(taxcode))}});
    tx.commit();
    return true;
}

// Records an order's prices on the item's part record for that supplier, adding the record first
// if there is none.
Result<bool> sc_record_order_cost(const Book& c, const OrderedCost& o) {
    const std::string item = text::trim(o.scode);
    if (item.empty() || item == "NEW") return true;
    frame::Borrowed tables(c);
    db::Cursor& mc = tables.open("sc_mc");
    mc.set_order(sc_mc::by_item_supplier);
    const std::string pair = text::pad_right(o.scode, 8) + text::pad_right(o.acode, 8);
    // The record with the order's part code is preferred; failing that, or with no part code, any
    // record of the item and supplier serves.
    const bool found = (!text::trim(o.mcode).empty() && mc.seek_exact(pair + o.mcode)) || mc.seek(pair);
    db::Transaction tx(mc.database());
    // The new record sets each per quantity to 1 and leaves mc_ldate unset, so the code below can
    // treat it like a found one.
    if (!found)
        mc.append({{sc_mc::mc_scode, Value(o.scode)}, {sc_mc::mc_acode, Value(o.acode)},
                   {sc_mc::mc_mcode, Value(o.mcode)}, {sc_mc::mc_minord, Value(Decimal(1))},
                   {sc_mc::mc_retper, Value(Decimal(1))}, {sc_mc::mc_costper, Value(Decimal(1))},
                   {sc_mc::mc_uoi, Value(Decimal(1))}, {sc_mc::mc_pdate, Value(c.now().date())},
                   {sc_mc::mc_pdcode, Value(o.pdcode)}, {sc_mc::mc_pref, Value("N")},
                   {sc_mc::mc_ltype, Value(Decimal(2))}, {sc_mc::mc_lcode, Value(o.pcode)},
                   {sc_mc::mc_curr, Value(o.curr)}});
    frame::HeldRecords held(c);
    if (!held.lock(mc))
        return Result<bool>::refused("The supplier part record of stock item " + text::trim(get_sc_sku(c, o.scode)) +
                                     " is in use by another user or form, please try again later.  ");
    const Date last = mc.date(sc_mc::mc_ldate);
    // An order dated before the last recorded cost must not replace it; one of the same date does.
    if (!last.blank() && o.odate < last) {
        tx.commit();
        return true;
    }
    // Without a list cost the record's own per quantities stay and scale the order's prices; with
    // one, the order's are used and stored.
    const bool keep = o.list_cost.is_zero();
    const Decimal cost_per = keep ? mc.number(sc_mc::mc_costper) : o.cost_per;
    const Decimal retail_per = keep ? mc.number(sc_mc::mc_retper) : o.retail_per;
    // The order's prices are for one item, the record's for its per quantity: 1.25 each at a cost
    // per of 100 is stored as 125.00.
    std::vector<db::Assignment> v = {
        {sc_mc::mc_retail, Value((o.sell * retail_per).round(2))},
        {sc_mc::mc_lcost, Value((o.each * cost_per).round(2))},
        {sc_mc::mc_clcost, Value((o.ceach * cost_per).round(2))},
        {sc_mc::mc_ldate, Value(o.odate)},
        {sc_mc::mc_ltype, Value(Decimal(2))},
        {sc_mc::mc_lcode, Value(o.pcode)},
        {sc_mc::mc_curr, Value(o.curr)}};
    if (!keep) {
        v.emplace_back(sc_mc::mc_pcost, Value(o.list_cost));
        v.emplace_back(sc_mc::mc_costper, Value(o.cost_per));
        v.emplace_back(sc_mc::mc_retper, Value(o.retail_per));
    }
    mc.replace(v);
    tx.commit();
    return true;
}

}  // namespace acc::stock
