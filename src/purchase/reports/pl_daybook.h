// The purchase daybook: the purchase ledger's run of the daybook of
// sales/reports/daybook.h over its own tables (no employee, weight, solvent or extra
// description columns; the supplier's name when asked).
//
//   sales::DaybookAsk ask;  ask.from = d1;  ask.to = d2;  ask.columns.name = true;
//   auto r = purchase::daybook(book, ask, printer);
#pragma once

#include "sales/reports/daybook.h"

namespace acc::purchase {

using sales::DaybookAsk;
using sales::DaybookPeriod;
using sales::DaybookRow;
using sales::DaybookSink;
using sales::DaybookTotals;

frame::Result<DaybookTotals> daybook(const frame::Book& c, const DaybookAsk& ask, DaybookSink& sink,
                                     size_t page_rows = 256);

}  // namespace acc::purchase
