/*
 * Runs the shared aged ledger report over the sales ledger's index orders.
 */
#include "sales/reports/sl_aged_debtors.h"

#include "data/tables_sl.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace sl_ta = data::sl_ta;

frame::Result<AgedTotals> aged_debtors(const Book& c, const AgedAsk& ask, AgedSink& sink, size_t page_accounts) {
    // Entries bind by position; the sl_ta orders reach allocations a transaction made, then those
    // made to it.
    return aged_ledger(c, {sl_ac::by_number, sl_th::by_account_history, sl_ta::by_transaction, sl_ta::by_allocated, 6},
                       ask, sink, page_accounts);
}

}  // namespace acc::sales
