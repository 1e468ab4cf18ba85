// The printed stock value reports: the stock valuation, the general price list, the last
// purchase report and the stock item cost analysis, each one run through the text report
// engine from the rows of stock/reports/ and delivered to the output chosen.
//
//   sc_stock_valuation(ctx, ask);
#pragma once

#include "frame/procs/data_access.h"
#include "stock/reports/sc_valuation.h"

namespace acc::stock::reports {

void sc_stock_valuation(frame::Ctx c, const ValuationAsk& ask);

}  // namespace acc::stock::reports
