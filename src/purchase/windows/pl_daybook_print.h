// The printing of the purchase daybook: the rows of purchase/reports/pl_daybook.h on the
// daybook printer both ledgers share (sales/windows/daybook_print.h), headed at fixed
// columns, with the supplier's name or the transaction's description in the third column.
//
//   purchase::pl_daybook(c, d1, d2, "111111111111", dept, taxreg, all_depts, 1);
#pragma once

#include "sales/windows/daybook_print.h"

namespace acc::purchase {

// The purchase daybook's options as its heading reads them.
struct PlDaybookPrint {
    sales::DaybookAsk ask;
    bool names = true;  // the supplier's name (print option 1), else the description
};
void pl_daybook_header(sales::DaybookPrinter& p, const PlDaybookPrint& o);

frame::Result<sales::DaybookTotals> pl_daybook(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_parms,
                                               const std::string& m_dept, bool lsupptaxreg, bool m_all_depts,
                                               int nprintoptions);

}  // namespace acc::purchase
