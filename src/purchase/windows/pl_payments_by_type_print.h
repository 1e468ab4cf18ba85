// The printing of the payments by payment type (purchase/reports/pl_payments_by_type.h)
// on the ledger report frame: a line per payment type, with its transactions under it
// when asked, the totals and the closing line. It computes nothing.
//
//   purchase::pl_payments_by_payment_type(c, d1, d2, "", 1);   // every supplier, summary
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_payments_by_type.h"

namespace acc::purchase {

void pl_payments_by_payment_type_header(frame::LedgerReportPage& pg, const PayTypeAsk& ask);

// `caccno`: a supplier's visible code, blank for every supplier; `m_option1` 1 the
// summary, 2 each transaction under its payment type.
frame::Result<PayTypeSums> pl_payments_by_payment_type(frame::Ctx c, Date m_date1, Date m_date2,
                                                        const std::string& caccno, int m_option1);

}  // namespace acc::purchase
