/*
 * Runs the shared Intrastat report and its heading with the purchase ledger chosen, passing both
 * dates on and the result back unchanged.
 */
#include "purchase/windows/pl_ec_intrastat_print.h"

namespace acc::purchase {

sales::EcRun pl_ec_intrastat(frame::Ctx c, Date ddate1, Date ddate2) {
    return sales::ec_intrastat_report(c, sales::MarkedLedger::purchase, ddate1, ddate2);
}
void pl_ec_intrastat_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    sales::ec_intrastat_header(pg, sales::MarkedLedger::purchase, ddate1, ddate2);
}

}  // namespace acc::purchase
