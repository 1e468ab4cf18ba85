// The purchase tax analysis: the tax analysis of sales/reports/tax_analysis.h over the
// purchase ledger's tax records, transactions and lines, with the suppliers' codes.
//
//   sales::TaxAnalysisAsk ask;  ask.from = d1;  ask.to = d2;
//   auto r = purchase::tax_analysis(book, ask, printer);
#pragma once

#include "sales/reports/tax_analysis.h"

namespace acc::purchase {

frame::Result<sales::TaxAnalysis> tax_analysis(const frame::Book& c, const sales::TaxAnalysisAsk& ask,
                                               sales::TaxAnalysisSink& sink);

}  // namespace acc::purchase
