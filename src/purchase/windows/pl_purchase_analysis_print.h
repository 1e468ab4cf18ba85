// The printing of the purchase analysis (purchase/reports/pl_purchase_analysis.h) on the
// ledger report frame: the summary of the codes' totals, or each code with its lines.
// It computes nothing: every amount comes from the engine.
//
//   purchase::pl_purchase_analysis(c, d1, d2, 2, "", 0);   // each line, every kind
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_purchase_analysis.h"

namespace acc::purchase {

// Its page heading: the two forms' columns, the department and kind lines, the captions.
void pl_purchase_analysis_header(frame::LedgerReportPage& pg, const PurchaseAnalysisAsk& ask);

// `m_option1` 1: the summary; 2: each line under its code. `m_type` 0 every kind, 1 goods,
// 2 labour, 3 service.
frame::Result<PurchaseAnalysis> pl_purchase_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                                     const std::string& m_dept, int m_type);

}  // namespace acc::purchase
