// Reading the first sheet of a spreadsheet workbook (.xlsx, .ods, and the older binary .xls),
// cell by cell with each cell's kind, for the CSV conversion of the import functions.
// The format is told by the file's content, not by its name.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::output {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Date, Logical, Error, Other };
    Kind kind = Kind::Empty;
    std::string text;     // Text: the text. Other kinds: what the sheet shows, when the file says
    Decimal number;       // Number, Logical (1 / 0), Other with a value (a time as a day fraction)
    Date date;            // Date
    int seconds = 0;      // Date: time of day
    bool formula = false; // the cell holds a formula (its value is the last result)
};

struct WorkbookSheet {
    // Row 0 is the sheet's first row; rows hold cells up to their last non-empty one.
    std::vector<std::vector<WorkbookCell>> rows;

    const WorkbookCell& cell(size_t row, size_t col) const;
    // Number of rows up to the last one that holds a non-empty cell.
    size_t used_rows() const { return rows.size(); }
};

class WorkbookError : public std::runtime_error {
public:
    enum Code { CannotOpen = 1, NotAWorkbook = 2, Damaged = 3, TooLarge = 4 };
    WorkbookError(Code code, const std::string& what) : std::runtime_error(what), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

// Throws WorkbookError.
WorkbookSheet read_first_sheet(const std::string& path);

// A spreadsheet number ("12.5", "-1.25E-3", "1E+20") as an exact decimal (at most 18 places).
std::optional<Decimal> parse_sheet_number(std::string_view text);

}  // namespace acc::output
