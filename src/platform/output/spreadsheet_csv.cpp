// The two workbook-to-CSV conversions over the workbook readers.
#include "platform/output/spreadsheet_csv.h"

#include <algorithm>

#include "platform/output/files.h"
#include "platform/output/workbook_reader.h"
#include "platform/sys/text.h"

namespace acc::output {

namespace {

using Kind = WorkbookCell::Kind;

// A text field: first 254 characters, trimmed, each double quote as two apostrophes.
std::string text_field(const std::string& s) {
    // The cut comes before the trim, and quotes are replaced last, so the limit counts source
    // characters and the field may come out longer: 5" pipe becomes "5'' pipe".
    std::string t = text::trim(text::left(s, 254));
    std::string out = "\"";
    for (char c : t) {
        if (c == '"') out += "''";
        else out += c;
    }
    return out + "\"";
}

// 12.500000 -> 12.5, 100.000000 -> 100, 0.000000 -> 0
std::string trimmed_number(const Decimal& d) {
    std::string s = d.round(6).to_string(6);
    // The test for a point protects whole numbers: without it the loop would strip 100 down to 1.
    // With a point present the loop stops there at the latest.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A negative zero left after stripping is written as plain 0.
    return s == "-0" ? "0" : s;
}

// A negative count is clamped to 0, because the cast to size_t would turn it into an enormous
// length.
std::string commas(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ','); }

// Both conversions gather the whole CSV in memory and end here, so nothing is written when reading
// fails earlier. Without a show hook the failure is told by the return value alone.
bool write_csv(const std::string& path, const std::string& content, const char* from, const StopMessageFn& show) {
    if (write_whole_file(path, content)) return true;
    if (show) show(std::string("Could not create the CSV file to convert from ") + from + "?  ", "File not opened");
    return false;
}

// Days since 30 December 1899 with the time as a fraction: a date as a spreadsheet number.
Decimal date_serial(const WorkbookCell& c) {
    // 31 March 2024 at noon is 45382 whole days plus 43200 / 86400, giving 45382.5.
    Decimal days(c.date - Date::from_ymd(1899, 12, 30));
    return days + Decimal::divide(Decimal(c.seconds), Decimal(86400), 6);
}

// What the sheet shows for a value cell, where the file does not say.
std::string shown_text(const WorkbookCell& c, const DateFormat& dates) {
    // Text stored with the cell wins, so an .ods value keeps the look it had in the sheet. The
    // switch serves cells with no text, such as numbers and dates from .xlsx.
    if (!c.text.empty()) return c.text;
    switch (c.kind) {
        case Kind::Number: return c.number.normalized().to_string();
        case Kind::Date: return c.date.dtoc(dates);
        case Kind::Logical: return c.number.is_zero() ? "FALSE" : "TRUE";
        default: return {};
    }
}

}  // namespace

// Formula cells are not treated apart here: whatever value the reader stored for them is written
// according to its kind.
bool convert_excel_csv(const std::string& cExcelFileName, const std::string& cCvsFileName, int nFields,
                       const CsvConversionOptions& options) {
    WorkbookSheet sheet = read_first_sheet(text::trim(cExcelFileName));
    std::string out, line;
    size_t count = sheet.used_rows();
    for (size_t r = 0; r < count; ++r) {
        if (options.progress) options.progress(r + 1, count);
        line.clear();
        for (int col = 0; col < nFields; ++col) {
            const WorkbookCell& c = sheet.cell(r, static_cast<size_t>(col));
            switch (c.kind) {
                case Kind::Text: line += text_field(c.text); break;
                case Kind::Number: line += trimmed_number(c.number); break;
                case Kind::Date: line += c.date.dtoc(options.dates); break;
                default: break;  // empty, logical, error and other kinds give an empty field
            }
            line += ',';
        }
        // Each field adds a comma after itself, so the last one is taken off; with nFields 0 the
        // line is empty and pop_back must not run.
        if (!line.empty()) line.pop_back();
        out += line + "\r\n";
    }
    if (count == 0) out += commas(nFields) + "\r\n";
    return write_csv(text::trim(cCvsFileName), out, "Excel", options.show_stop);
}

bool convert_calc_csv(const std::string& cCalcFileName, const std::string& cCvsFileName, int nFields,
                      const CsvConversionOptions& options) {
    WorkbookSheet sheet;
    try {
        // Unlike the Excel conversion, a WorkbookError stops here and becomes a message with the
        // numeric error code in its title.
        sheet = read_first_sheet(text::trim(cCalcFileName));
    } catch (const WorkbookError& e) {
        if (options.show_stop)
            options.show_stop("Could not start up OpenOffice Calc?    ",
                              "External application error " + std::to_string(static_cast<int>(e.code())));
        return false;
    }

    std::string out, line;
    bool written = false;
    int empty_rows = 0;
    // The loop has no row count to go by. Past the last row sheet.cell() keeps returning an empty
    // cell, so ten empty rows follow and end it. Content below a gap of ten empty rows is not
    // reached, while after nine reading goes on and the count restarts.
    for (size_t r = 0; empty_rows < 10; ++r) {
        line.clear();
        int empty = 0;
        for (int col = 0; col < nFields; ++col) {
            const WorkbookCell& c = sheet.cell(r, static_cast<size_t>(col));
            // A formula cell counts as empty whatever its result, so a row holding nothing but
            // formulas is dropped.
            if (c.formula || c.kind == Kind::Empty || c.kind == Kind::Error) {
                ++empty;
            } else if (c.kind == Kind::Text) {
                line += text_field(c.text);
                if (text::trim(c.text).empty()) ++empty;
            } else {  // a value: number, date, logical, time
                std::string shown = text::trim(text::left(shown_text(c, options.dates), 254));
                if (shown.empty()) {
                    // Two equal separators mark a date-like value: 31.03.2024 goes out unquoted as
                    // it stands. A date shown as 31 March 2024 fails the test and is written as
                    // its serial, 45382.000000.
                    ++empty;
                } else if (std::count(shown.begin(), shown.end(), '/') == 2 ||
                           std::count(shown.begin(), shown.end(), '.') == 2 ||
                           std::count(shown.begin(), shown.end(), '-') == 2) {
                    line += shown;
                } else {
                    // Times carry their fraction of a day in number, so an .ods cell showing
                    // 12:30:00 becomes 0.520833.
                    Decimal v = c.kind == Kind::Date ? date_serial(c) : c.number;
                    line += v.round(6).to_string(6);
                }
            }
            line += ',';
        }
        if (empty < nFields) {
            if (!line.empty()) line.pop_back();
            out += line + "\r\n";
            written = true;
            empty_rows = 0;
        } else {
            ++empty_rows;
        }
    }
    if (!written) out += commas(nFields) + "\r\n";
    return write_csv(text::trim(cCvsFileName), out, "Calc", options.show_stop);
}

std::string spreadsheet_column(int n) {
    std::string out;
    // There is no digit for zero, so n is lowered before each division. For 28: n becomes 27,
    // which gives B and leaves 1; then n becomes 0, which gives A, so the result is AB.
    while (n > 0) {
        --n;
        out.insert(out.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return out;
}

}  // namespace acc::output
