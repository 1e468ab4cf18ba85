// The printing of the suppliers ranked by purchases
// (purchase/reports/pl_suppliers_by_purchases.h) on the ledger report frame: the option's
// two note lines, the four years' columns, a line per supplier and the year totals. It
// computes nothing: every amount comes from the engine.
//
//   purchase::pl_suppliers_by_purchases(c, 2025, 2);
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_suppliers_by_purchases.h"

namespace acc::purchase {

void pl_suppliers_by_purchases_header(frame::LedgerReportPage& pg, int nyear, int m_option1);

frame::Result<SuppliersByPurchases> pl_suppliers_by_purchases(frame::Ctx c, int nyear, int m_option1);

}  // namespace acc::purchase
