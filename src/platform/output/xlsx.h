// Spreadsheet device: a sheet of cells written as an .xlsx workbook, numbers as numbers,
// dates as dates (shown in the regional date order), texts as texts.
#pragma once

#include <string>

#include "platform/output/document.h"
#include "platform/output/result.h"
#include "platform/sys/date.h"

namespace acc::output {

OutputResult write_xlsx(const Sheet& sheet, const std::string& path, const DateFormat& dates = {});

}  // namespace acc::output
