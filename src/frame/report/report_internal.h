// Helpers the parts of the report engine share among themselves; not for other areas.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "frame/report/report_format.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class ReportEngine;
}

namespace acc::frame::report_detail {

// Company settings slots of the engine.
inline constexpr int counter_slot = data::counter::report_run;  // the kept runs' codes
inline constexpr int pdf_slot = data::ac_st::save_pdf_path, html_slot = data::ac_st::save_html_path,
                     csv_slot = data::ac_st::save_csv_path, text_slot = data::ac_st::save_text_path;

// The buffer of a run's scratch files (the kept pages' spool, a file device's output):
// a long run's pages reach the file system a megabyte at a time.
inline constexpr size_t scratch_buffer_bytes = size_t{1} << 20;

struct Setting {
    std::string str;
    Decimal num;
};
// A company settings slot; blank when the settings are not there.
Setting company_setting(Session& s, int slot);

// The room of a page's lines serves the pages to come, each line's the line at its
// place (the first new line takes the room of the first line given) and the page's the
// next page, when it is more than the room kept; the page is left empty (report_run.cpp).
void keep_room(ReportEngine& e, std::vector<ReportLine>& lines);

// ---- Texts (report_format.cpp).
// Appends a number through a display mask of '9' digit positions, ',' thousands
// separators and one '.' decimal point; other characters stand as they are. Too large:
// asterisks (false).
bool append_masked(std::string& out, const NumberFormats& s, const Decimal& v, std::string_view mask);
// The same for a mask of the grouped shape (grouped_mask), its decimals given.
bool append_grouped(std::string& out, const NumberFormats& s, const Decimal& v, const GroupedMask& g, int decimals);
std::string two_digit_date(const Date& d, const DateFormat& f);
// The same written over the 8 characters from `out`.
void put_two_digit_date(char* out, const Date& d, const DateFormat& f);
// Splits at every `sep`; an empty text gives one empty part.
std::vector<std::string> split_on(const std::string& t, char sep);
// A text holding line breaks cut into the lines of a page `width` wide.
std::vector<std::string> memo_lines(const std::string& t, size_t width);
// Writes `value` into `line` from column `col`; an empty value leaves the line as it is.
void put_text(std::string& line, int col, std::string_view value);
std::string sheet_csv(const Session& s, const output::Sheet& sheet);
// One row of the CSV form: its fields, then CR LF.
void append_csv_row(const Session& s, std::string& out, const std::vector<Value>& row);
// The pieces of the plain text and HTML forms, as a run's pages come: a page of plain
// text (a form feed before every page but the first), the HTML head, one page and the tail.
void append_text_page(std::string& out, const std::vector<ReportLine>& page, bool first);
std::string html_head(const std::string& title);
void append_html_page(std::string& out, const std::vector<ReportLine>& page);
extern const char* const html_tail;
// The spreadsheet rows of a run's pages, a page at a time: one row per line that has
// cells; a heading row met before is left out.
class SheetRows {
public:
    using Row = std::function<void(std::vector<Value> row, std::vector<std::string> formats)>;
    void page(const std::vector<ReportLine>& page, const Row& row);

private:
    std::set<std::string> headings_;
};
// The cells of a line as kept in the store: column, type, value, format; cells apart by
// RS, parts by US.
std::string encode_cells(const std::vector<ReportCell>& cells);
// The same, appended to `o`.
void encode_cells_into(std::string& o, const std::vector<ReportCell>& cells);
std::vector<ReportCell> decode_cells(const std::string& t);

// ---- Files (report_delivery.cpp).
// The title as a file name: letters, digits, blanks, "-" and "_" kept, the rest "_",
// at most 60 characters; "report" when nothing is left.
std::string safe_file_name(const std::string& title);
// A file in the report temp folder named after the title.
std::string temp_file(const Session& s, const std::string& title, const std::string& ext);
void write_file(const std::string& path, const std::string& content);
// Asks where to save: the folder of the setting's slot, or the one last used when the
// slot's flag keeps it for the run. Nothing when the user cancelled.
std::optional<std::string> choose_save_path(Session& s, int slot, std::string& kept_folder, const std::string& title,
                             const std::string& ext, const std::string& filter);
// Asks where to save (as above) and writes the text there; false when the user cancelled.
bool save_text_as(Session& s, int slot, std::string& kept_folder, const std::string& title, const std::string& ext,
                  const std::string& filter, const std::function<std::string()>& text);
// Tells the user the device is not available here; false.
bool unavailable(Session& s, const std::string& name);

}  // namespace acc::frame::report_detail
