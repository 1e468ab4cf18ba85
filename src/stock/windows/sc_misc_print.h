// The small stock lists printed from the rows of stock/reports/sc_misc_reports.h: the
// manufacturers, the sales and purchase discount codes at three levels of detail, the
// special prices in 95 or 132 columns and the adjustments analysis by reason. Each is one
// run delivered to the output chosen (`report_output`).
//
//   sc_special_prices(ctx, 2);   // the 132-column layout
#pragma once

#include <string_view>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"
#include "platform/sys/value.h"

namespace acc::stock::reports {

void sc_manufacturers(frame::Ctx c);
// `detail`: 1 to 3; anything else counts as 1.
void sc_sales_discount_codes(frame::Ctx c, const Value& detail);
void sc_purchase_discount_codes(frame::Ctx c, const Value& detail);
// `nreporttype`: 2 the 132-column layout; anything else the 95-column one.
void sc_special_prices(frame::Ctx c, int nreporttype);
// `reason` blank: every reason.
void sc_adjustments_analysis(frame::Ctx c, std::string_view reason, Date from, Date to);

}  // namespace acc::stock::reports
