// The printed stock analyses: the stock sales analysis, the same by periods, the stock
// movement analysis and the items below their minimum level, each a run of the text
// report engine from the rows of stock/reports/sc_stock_analysis.h. A request the rows
// refuse abandons the run (nothing delivered) and is told as a warning; each returns
// whether its run was delivered.
//
//   sc_sales_analysis1(ctx, ask);
#pragma once

#include "frame/procs/data_access.h"
#include "stock/reports/sc_stock_analysis.h"

namespace acc::stock::reports {

bool sc_sales_analysis1(frame::Ctx c, const SalesAsk& ask);
bool sc_sales_analysis2(frame::Ctx c, const SalesAsk& ask);
bool sc_movement_analysis(frame::Ctx c, const MovementAsk& ask);
bool sc_below_min_level(frame::Ctx c, const BelowMinAsk& ask);

// The heading's order texts of the sales analyses (order 1 to 4).
const char* sales_order_text(int order);

}  // namespace acc::stock::reports
