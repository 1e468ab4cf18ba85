/*
 * Hands the shared aged ledger run the purchase ledger's account, transaction and allocation
 * indexes, and passes the caller's request, sink and page size through unchanged.
 */
#include "purchase/reports/pl_aged_creditors.h"

#include "data/tables_pl_po.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;
namespace pl_ta = data::pl_ta;

frame::Result<sales::AgedTotals> aged_creditors(const frame::Book& c, const AgedAsk& ask, AgedSink& sink,
                                                size_t page_accounts) {
    return sales::aged_ledger(
        c, {pl_ac::by_number, pl_th::by_account_history, pl_ta::by_transaction, pl_ta::by_allocated, 3}, ask, sink,
        page_accounts);
}

}  // namespace acc::purchase
