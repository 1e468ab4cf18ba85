// The printing of the purchases by area (purchase/reports/pl_purchases_by_area.h) on the
// ledger report frame, in three layouts: one line per area, each area's amounts by
// purchase analysis code, and each area's suppliers. They compute nothing.
//
//   purchase::pl_purchase_by_area_summary(c, d1, d2, 0);   // the company's own country left out
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_purchases_by_area.h"

namespace acc::purchase {

void pl_purchase_by_area_summary_header(frame::LedgerReportPage& pg, const AreaAsk& ask);
void pl_purchase_by_area_panal_header(frame::LedgerReportPage& pg, const AreaAsk& ask);
void pl_purchase_by_area_account_header(frame::LedgerReportPage& pg, const AreaAsk& ask);

// `m_check1` 0 leaves the company's own country out; any other value counts it.
frame::Result<AreaTotals> pl_purchase_by_area_summary(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);
frame::Result<Decimal> pl_purchase_by_area_panal(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);
frame::Result<AreaTotals> pl_purchase_by_area_account(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);

}  // namespace acc::purchase
