// The printing of the deleted and the edited transactions of the sales and the purchase
// ledger (sales/reports/ledger_marked.h) on the ledger report frame: one line per
// transaction and, when asked for (the default), its posting group's legs with "LIVE" on
// those still in force and the first balance check that fails. The two ledgers differ
// only in their tables, source code, tax switch and a few columns and pictures.
//
//   sl_deleted_transactions(ctx, d1, d2);          // the postings listed
//   s.open("pl_edited_transactions", {Value(d1), Value(d2), Value(false)});  // from any window
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/ledger_marked.h"

namespace acc::forms {
class Registry;
}

namespace acc::sales {

using MarkedRun = frame::Result<int64_t>;

// Either ledger's report and its page heading.
MarkedRun marked_transactions(frame::Ctx c, const MarkedAsk& ask);
void marked_transactions_header(frame::LedgerReportPage& pg, const MarkedAsk& ask);

MarkedRun sl_deleted_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl = true);
MarkedRun sl_edited_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl = true);
void sl_deleted_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);
void sl_edited_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);

// The names the other windows run a ledger's report by, as it opens: From, To and
// optionally the postings flag (true when left out).
void register_marked_output(forms::Registry& r, const std::string& name, MarkedLedger ledger, bool edited);

}  // namespace acc::sales
