// The deleted and the edited purchase transactions printed (sales/windows/ledger_marked_print.h
// prints both ledgers): From, To and the postings flag, true unless false is passed.
//
//   pl_edited_transactions(ctx, d1, d2, false);   // one line per transaction
#pragma once

#include "sales/windows/ledger_marked_print.h"

namespace acc::purchase {

sales::MarkedRun pl_deleted_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl = true);
sales::MarkedRun pl_edited_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl = true);
void pl_deleted_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);
void pl_edited_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);

}  // namespace acc::purchase
