// The printing of the suppliers by purchase type (purchase/reports/pl_supplier_purchase_types.h)
// on the ledger report frame: the suppliers under each purchase analysis code with their
// lines when asked, each code's subtotal, the total and the closing line. It computes
// nothing.
//
//   purchase::pl_supplier_purchase_analysis(c, d1, d2, 1, Decimal(100));
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_supplier_purchase_types.h"

namespace acc::purchase {

void pl_supplier_purchase_analysis_header(frame::LedgerReportPage& pg, const SupplierTypeAsk& ask);

// `m_option1` 1 the summary, 2 also each line under each supplier; `m_minimum` the
// smallest supplier total printed.
frame::Result<Decimal> pl_supplier_purchase_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                                     const Decimal& m_minimum);

}  // namespace acc::purchase
