// The printing of the nominal ledger's checking reports from the engine's rows
// (nominal/nl_audit.h): each procedure starts a report run under its title, writes its
// page headings and lines through the text report engine and delivers the run to the
// output in report_output. A run that fails after it started is abandoned
// (report_clear): nothing is delivered half.
#pragma once

#include <string>

#include "frame/procs/data_access.h"
#include "nominal/reports/nl_audit.h"
#include "platform/sys/date.h"

namespace acc::nominal {

using frame::Ctx;

// The audit trail: `m_format` 1 = 90 columns, 2 = 134, 3 = 162; `m_cneg` prints credits
// (and their total) negative.
void nl_audit_trail(Ctx c, const AuditSelection& sel, int m_format, bool m_cneg);

// The account activity: `m_format` 1 = 90 columns, 2 = 134, 3 = 145 (the 90-column line
// with the customer or supplier code and name).
void nl_account_activity(Ctx c, const ActivitySelection& sel, int m_format);

// The chart of accounts.
void nl_accounts_list(Ctx c);

// The legs marked edited / deleted, journal dated from m_date1 to m_date2.
void nl_edited_transactions(Ctx c, Date m_date1, Date m_date2);
void nl_deleted_transactions(Ctx c, Date m_date1, Date m_date2);

// The unreconciled legs of the cash and bank accounts whose code begins with `caccno`
// (blank: all of them), dated from m_date1 to m_date2.
void nl_unreconciled_transactions(Ctx c, const std::string& caccno, Date m_date1, Date m_date2);

}  // namespace acc::nominal
