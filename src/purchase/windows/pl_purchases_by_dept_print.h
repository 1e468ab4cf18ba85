// The printing of the purchases by department (purchase/reports/pl_purchases_by_dept.h)
// on the ledger report frame: each department's net, tax and invoice count, with its
// transactions under it when asked, the total and the closing line. It computes nothing.
//
//   purchase::pl_purchases_by_dept(c, d1, d2, 2);   // each transaction under its department
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_purchases_by_dept.h"

namespace acc::purchase {

void pl_purchases_by_dept_header(frame::LedgerReportPage& pg, const DeptAsk& ask);

// `m_option1` 1: the summary; 2: each transaction under its department.
frame::Result<DeptTotals> pl_purchases_by_dept(frame::Ctx c, Date m_date1, Date m_date2, int m_option1);

}  // namespace acc::purchase
