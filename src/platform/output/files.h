// Plain file devices of the report outputs: a text document as a text file or an HTML file
// of <pre> pages, and a sheet of cells as a CSV file.
#pragma once

#include <string>
#include <string_view>

#include "platform/output/document.h"
#include "platform/output/result.h"
#include "platform/sys/date.h"

namespace acc::output {

// The text with & < > " written as HTML character references.
std::string escape_html(std::string_view s);
// The document as HTML: one <pre> block per page, a page break between pages when printed.
std::string html_text(const TextDocument& doc);

// Lines ended by CR LF; a form feed begins every page after the first.
OutputResult write_text_file(const TextDocument& doc, const std::string& path);
OutputResult write_html_file(const TextDocument& doc, const std::string& path);

// One CSV field for a value: texts in double quotes (inner quotes doubled), numbers in
// their exact text, dates in the regional format, logicals as TRUE / FALSE, null empty.
std::string csv_field(const Value& v, const DateFormat& dates);
// One line per sheet row, fields separated by commas, lines ended by CR LF.
OutputResult write_csv_file(const Sheet& sheet, const std::string& path, const DateFormat& dates = {});

// Writes the bytes to path, replacing the file (through a temporary file beside it).
OutputResult write_whole_file(const std::string& path, const std::string& bytes);

}  // namespace acc::output
