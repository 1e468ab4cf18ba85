// What purchase orders change of an item: its quantity on order and, for an item an order
// created, its purchase analysis and tax codes.
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_proc.h"

namespace acc::stock {

using namespace detail;

Result<bool> sc_change_on_order(const Book& c, std::string_view cscode, const Decimal& delta) {
    const std::string code = text::trim(cscode);
    if (code.empty() || code == "NEW" || delta.is_zero()) return true;
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    if (!seek_exact(stc, sc_st::by_code, cscode))
        return Result<bool>::refused("Data record for stock item (internal ref. " + code + ") could not be found?    ");
    frame::HeldRecords held(c);
    if (!held.lock(stc)) return Result<bool>::refused(item_in_use_text(c, stc.text(sc_st::st_scode)));
    const Decimal pop = (stc.number(sc_st::st_qty_pop) + delta).round(2);
    db::Transaction tx(stc.database());
    stc.replace(sc_st::st_qty_pop, Value(pop > 0 ? pop : Decimal(0)));
    tx.commit();
    return true;
}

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

}  // namespace acc::stock
