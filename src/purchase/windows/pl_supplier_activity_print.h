// The printing of the supplier activity (purchase/reports/pl_supplier_activity.h) on the
// ledger report frame: a line per supplier listed and the closing line. It computes
// nothing.
//
//   purchase::pl_supplier_activity_analysis(c, d1, d2, Decimal(100), Decimal(500), 1);
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_supplier_activity.h"

namespace acc::purchase {

void pl_supplier_activity_analysis_header(frame::LedgerReportPage& pg, const ActivityAsk& ask);

// `noption` 1 purchases, 2 payments, 3 refunds, 4 early settlement discounts, 5
// write-offs, 6 every type.
frame::Result<int64_t> pl_supplier_activity_analysis(frame::Ctx c, Date ddate1, Date ddate2, const Decimal& nminval,
                                                     const Decimal& nmaxval, int noption);

}  // namespace acc::purchase
