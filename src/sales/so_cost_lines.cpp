/*
 * Records on a sales order's cost line that a purchase order has been raised for it, and derives a
 * cost line's status from its quantities. The first finds, holds and writes a single so_tc record;
 * the second touches no table, and the order repair uses it too.
 */
#include "sales/so_cost_lines.h"

#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace so_tc = data::so_tc;

frame::Result<bool> so_cost_line_ordered(const frame::Book& c, const CostLineOrdered& o) {
    if (text::trim(o.icode).empty() || !frame::has_table(c.data, "so_tc")) return true;
    frame::Borrowed tables(c);
    db::Cursor& tc = tables.open("so_tc");
    // Both codes as stored.
    const bool by_order = !text::trim(o.ocode).empty();
    if (by_order) tc.set_order(so_tc::by_order_line);
    else tc.set_order(so_tc::by_line);
    if (!tc.seek_exact(by_order ? o.ocode + o.icode : o.icode)) return true;
    frame::HeldRecords held(c);
    // Held before tc_qty_ord is read below: the new quantity builds on the stored one, and another
    // user's change in between would be lost.
    if (!held.lock(tc))
        return frame::Result<bool>::refused("The cost line " + text::trim(o.icode) + " of sales order " +
                                            text::trim(tc.text(so_tc::tc_ocode)) +
                                            " is in use by another user or form, please try again later.  ");
    std::vector<db::Assignment> v = {{so_tc::tc_pcode, Value(o.pcode)},
                                     {so_tc::tc_rdate, Value(o.due)},
                                     {so_tc::tc_status, Value(Decimal(so_cost_status_ordered))}};
    if (!text::trim(o.acode).empty() && tc.trimmed(so_tc::tc_acode).empty())
        v.emplace_back(so_tc::tc_acode, Value(o.acode));
    // A quantity of zero leaves the field out of the write; a negative one lowers it.
    if (!o.qty.is_zero()) v.emplace_back(so_tc::tc_qty_ord, Value((tc.number(so_tc::tc_qty_ord) + o.qty).round(2)));
    db::Transaction tx(tc.database());
    tc.replace(v);
    tx.commit();
    return true;
}

}  // namespace acc::sales

namespace acc::sales {

int so_cost_status_from(int status, const Decimal& ordered, const Decimal& received) {
    if (status == so_cost_status_hold || status == so_cost_status_cancelled || status == so_cost_status_prod) return status;
    if (!(ordered > 0)) return status;
    // With 10 ordered, nothing received gives 4, 4 received gives 5, and 10 or more gives 6.
    if (received.is_zero()) return so_cost_status_ordered;
    if (received >= ordered) return so_cost_status_receive;
    return so_cost_status_part;
}

}  // namespace acc::sales
