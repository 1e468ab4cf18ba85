// The printing of the purchase tax analysis on the tax analysis printer both ledgers
// share (sales/windows/tax_analysis_print.h): its date and page further right and the
// purchase analysis code's column.
//
//   purchase::pl_purchase_tax(c, d1, d2, "", 2);
#pragma once

#include "sales/windows/tax_analysis_print.h"

namespace acc::purchase {

void pl_purchase_tax_header(sales::TaxAnalysisPrinter& p);
// `m_option` 1: the summary only; 2: each item, then the summary.
frame::Result<sales::TaxAnalysis> pl_purchase_tax(frame::Ctx c, Date m_date1, Date m_date2,
                                                  const std::string& m_taxcode, int m_option);

}  // namespace acc::purchase
