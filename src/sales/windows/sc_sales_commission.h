// The printing of the sales commission (sales/reports/sl_commission.h) on the ledger report
// frame: the entry procedure chooses the summary (m_type 1) or the detail layout (any
// other m_type), each with its page heading. A refused run delivers nothing and hands its
// reason back.
//
//   sc_sales_commission(ctx, 1, 4, d1, d2, "");        // monthly totals of every representative
//   s.call("sc_sales_commission", {Value(2), Value(1), Value(d1), Value(d2), Value(id)});  // from any window
//
// Called by name it runs as it opens, shows what it refuses and no window of its own, so
// the windows of another ledger run it without linking the sales windows.
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/sl_commission.h"

namespace acc::forms {
class Registry;
}

namespace acc::sales {

using CommissionRun = frame::Result<CommissionTotals>;

// m_tot_type 1 grand total only, 2 daily, 3 weekly, 4 monthly, 5 quarterly, 6 annually;
// m_who an employee id (`ed_id`), blank for every representative.
CommissionRun sc_sales_commission(frame::Ctx c, int m_type, int m_tot_type, Date m_date1, Date m_date2,
                                  const std::string& m_who);
CommissionRun sc_sales_commission1(frame::Ctx c, int m_tot_type, Date m_date1, Date m_date2, const std::string& m_who);
CommissionRun sc_sales_commission2(frame::Ctx c, int m_tot_type, Date m_date1, Date m_date2, const std::string& m_who);
void sc_sales_commission1_header(frame::LedgerReportPage& pg);
void sc_sales_commission2_header(frame::LedgerReportPage& pg);

// The name other windows call it by: five values as the entry procedure takes them.
void register_sales_commission_output(forms::Registry& r);

}  // namespace acc::sales
