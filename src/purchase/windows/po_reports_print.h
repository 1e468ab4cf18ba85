// The four purchase order reports printed through the text report engine on pages of 95
// columns, from the engine's rows (purchase/po_reports.h): each opens its run, writes its
// header at the start of every page, its rows and the closing line, and delivers the run
// to report_output. The reports by supplier, of items on order and of supplier
// reliability show the busy window while they read.
#pragma once

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"

namespace acc::purchase {

void po_list_orders_by_date(frame::Ctx c, Date from, Date to, int status_choice, int instat_choice, int detail_choice);
void po_list_orders_by_supp(frame::Ctx c, Date from, Date to, int status_choice, int instat_choice, int detail_choice);
void po_list_items_on_order(frame::Ctx c, Date from, Date to, int status_choice);
void po_supplier_reliability(frame::Ctx c, Date from, Date to);

}  // namespace acc::purchase
