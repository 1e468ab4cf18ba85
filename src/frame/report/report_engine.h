// The text report engine, as other areas use it. Its four parts, each with its own header:
//
//   report_run.h       a run from report_start to report_end, the page state, lists
//   report_format.h    values through pictures and masks; a run as text, HTML, cells
//   report_delivery.h  the device table and the output choice
//   report_store.h     the saved-report store (ac_rh / ac_rd)
#pragma once

#include "frame/report/report_delivery.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/report/report_store.h"
