/*
 * Builds the request for each purchase report and hands it to the marked-transaction printing
 * shared with sales, with the second field false for deleted and true for edited transactions.
 */
#include "purchase/windows/pl_marked_print.h"

namespace acc::purchase {

using sales::MarkedLedger;

sales::MarkedRun pl_deleted_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl) {
    return sales::marked_transactions(c, {MarkedLedger::purchase, false, ddate1, ddate2, lincludenl});
}
sales::MarkedRun pl_edited_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl) {
    return sales::marked_transactions(c, {MarkedLedger::purchase, true, ddate1, ddate2, lincludenl});
}
// The headers take no postings flag and put true in the request, whatever lincludenl the run
// itself was given.
void pl_deleted_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    sales::marked_transactions_header(pg, {MarkedLedger::purchase, false, ddate1, ddate2, true});
}
void pl_edited_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    sales::marked_transactions_header(pg, {MarkedLedger::purchase, true, ddate1, ddate2, true});
}

}  // namespace acc::purchase
