// Conversion of the first sheet of a workbook into a CSV file for the import functions.
// Two procedures with different rules, kept apart on purpose because imports were written
// against each: convert_excel_csv writes every row of the sheet's used range and trims
// numbers, convert_calc_csv drops empty rows, stops after ten of them in a row, keeps six
// decimals and writes date-like values as the sheet shows them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/output/result.h"
#include "platform/sys/date.h"

namespace acc::output {

struct CsvConversionOptions {
    DateFormat dates;  // the session's date order and separator
    // Called once per row of the Excel conversion: (row, row count), for the busy window.
    std::function<void(size_t row, size_t count)> progress;
    StopMessageFn show_stop;  // the stop messages of a failed conversion
};

// True when the CSV file was written. A workbook that cannot be opened or read throws
// WorkbookError (for the global error handler) and writes nothing.
bool convert_excel_csv(const std::string& cExcelFileName, const std::string& cCvsFileName, int nFields,
                       const CsvConversionOptions& options = {});
// True when the CSV file was written; a workbook that cannot be loaded is told by message.
bool convert_calc_csv(const std::string& cCalcFileName, const std::string& cCvsFileName, int nFields,
                      const CsvConversionOptions& options = {});

// Column name of column number n (1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA"); "" below 1.
std::string spreadsheet_column(int nColumn);

}  // namespace acc::output
