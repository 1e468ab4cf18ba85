/*
 * Runs the shared sales daybook over the purchase ledger's indexes, on a copy of the request whose
 * employee is cleared first.
 */
#include "purchase/reports/pl_daybook.h"

#include "data/tables_pl_po.h"

namespace acc::purchase {

frame::Result<DaybookTotals> daybook(const frame::Book& c, const DaybookAsk& ask, DaybookSink& sink,
                                     size_t page_rows) {
    DaybookAsk purchase = ask;
    purchase.employee.clear();
    return sales::ledger_daybook(c, {data::pl_th::by_date_type_ref, data::pl_ac::by_code, false}, purchase, sink,
                                 page_rows);
}

}  // namespace acc::purchase
