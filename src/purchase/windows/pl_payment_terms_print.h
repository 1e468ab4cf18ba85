// The printing of the payment against terms (purchase/reports/pl_payment_terms.h) on the
// ledger report frame: the twelve periods named in the heading, a line of average days
// per supplier, the average line, the note and the closing line. It computes nothing.
//
//   purchase::pl_payment_to_terms_analysis(c, Date::from_ymd(2023, 12, 31), 2);   // quarters
#pragma once

#include "frame/report/ledger_report.h"
#include "purchase/reports/pl_payment_terms.h"

namespace acc::purchase {

void pl_payment_to_terms_analysis_header(frame::LedgerReportPage& pg, const TermsAsk& ask,
                                         const TermsColumns& columns);

// `noption` 1 months, 2 quarters, 3 years, ending on `ddate`.
frame::Result<TermsTotals> pl_payment_to_terms_analysis(frame::Ctx c, Date ddate, int noption);

}  // namespace acc::purchase
