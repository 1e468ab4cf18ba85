// The arrivals of the purchase ledger printed (sales/windows/ec_intrastat_print.h prints
// both ledgers' Intrastat lines).
//
//   pl_ec_intrastat(ctx, d1, d2);
#pragma once

#include "sales/windows/ec_intrastat_print.h"

namespace acc::purchase {

sales::EcRun pl_ec_intrastat(frame::Ctx c, Date ddate1, Date ddate2);
void pl_ec_intrastat_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);

}  // namespace acc::purchase
