// The aged creditors summaries as printed, now and as at an earlier date: the purchase
// ledger's run of the aged summary printer (sales/windows/aged_print.h) over its own
// engine (purchase/reports/pl_aged_creditors.h), with suppliers, three methods and an age
// limit in days (999999: none).
#pragma once

#include <string>

#include "sales/windows/aged_print.h"

namespace acc::purchase {

void pl_aged_credit_summary(frame::Ctx c, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide,
                            bool ldispute, const std::string& cdept, int nmaxdays);
void pl_aged_credit_summary_header(sales::AgedSummaryPrinter& p);
void pl_prev_aged_credit_summary(frame::Ctx c, Date m_date, bool lpence, bool lexclude, bool ldetail, int nperiods,
                                 bool lwide, int nmaxdays);
void pl_prev_aged_credit_summary_header(sales::AgedSummaryPrinter& p);

}  // namespace acc::purchase
