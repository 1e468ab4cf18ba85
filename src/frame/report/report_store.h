// The saved-report store: `ac_rh` (one header per kept run: name, date, time, lines,
// code from counter slot 202) and `ac_rd` (one record per line: code, line number in
// six digits, page, kind, text and the line's spreadsheet cells) in the reports folder.
// Every run that ends is kept here; the saved-report list shows them again.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"

namespace acc::frame {

// Creates ac_rh / ac_rd in the reports folder when missing.
void ensure_report_store(Session& s);
// Keeps a run; returns its ac_rh record number.
int64_t report_store(Ctx c, const ReportRun& run);
// Loads the kept run of ac_rh record `record`; false when there is none.
bool report_load(Ctx c, int64_t record);
// Sends the loaded run to the output in report_output.
bool report_output_to_user(Ctx c);
// Reads a kept run (nullopt when the record is not there).
std::optional<ReportRun> read_stored_report(Ctx c, int64_t record);

}  // namespace acc::frame
