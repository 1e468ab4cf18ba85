// What a report run is and how its values and pages are written: the lines and cells of
// a run, the value through a picture or mask as report_line writes it, and the run laid
// out for each kind of device (pages of text, plain text, HTML, the spreadsheet cells and
// their CSV form). Spreadsheet column names ("A".."Z", "AA" ...) are here too.
//
// Dates are written with two-digit years (8 columns), in the regional order and
// separator. Numbers use the regional decimal point; masks ("999,999.99", "@z ...",
// "@b ...") also the regional thousands separator. The lists' fixed-width rows show
// their amounts, dates and texts through the same formatting (`list_amount` ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/number_formats.h"
#include "platform/output/document.h"
#include "platform/sys/value.h"

namespace acc::frame {

class Session;

// A value that goes to a spreadsheet cell when the run goes to a spreadsheet or CSV.
struct ReportCell {
    std::string column;  // "A", "B" ... "AA"
    Value value;         // keeps its type
    std::string format;  // "" , "R" right-aligned, "D4" / "D6" decimals shown
};
struct ReportLine {
    char kind = ' ';  // 'H' heading, 'D' detail, 'T' total; ' ' a line that received nothing
    std::string text;
    std::vector<ReportCell> cells;
};
struct ReportRun {
    std::string title;
    std::vector<std::vector<ReportLine>> pages;
    int line_count() const;
    int width() const;  // the longest line, at least 80
};

// Per cell of a sheet: "", "R", "D4" or "D6".
using SheetFormats = std::vector<std::vector<std::string>>;

// The shape of the masks most amounts take: digit places before the point, grouped in
// threes by ',' ("999,999,999") or not grouped at all ("9999"), the first a digit place,
// then nothing or a '.' and digit places only ("999,999,999.99", "9,999.99", "99.").
struct GroupedMask {
    size_t whole = 0;     // the places before the point; 0: the mask is of another shape
    bool commas = false;  // grouped in threes
    bool point = false;   // a '.' after the whole places
};
GroupedMask grouped_mask(std::string_view mask);
// A picture taken apart: none (empty or "R": the value's own text), or its functions
// ("@z" a zero left blank, "@b" aligned on the left, any case) and its mask (the rest
// after the functions' blank, or the whole picture), with the mask's decimals.
struct PictureParts {
    bool none = true;
    bool zero_blank = false, left_align = false;
    size_t mask_from = 0, mask_size = 0;  // where the mask lies in the picture
    int decimals = 0;                     // the '9's after the mask's '.'
    GroupedMask grouped;                  // the mask's shape, when it is grouped
};
PictureParts picture_parts(std::string_view picture);
// A picture taken apart once, for the many amounts of a long report's rows.
class AmountPicture {
public:
    explicit AmountPicture(std::string picture);
    const std::string& picture() const { return picture_; }
    const PictureParts& parts() const { return parts_; }
    std::string_view mask() const { return std::string_view(picture_).substr(parts_.mask_from, parts_.mask_size); }

private:
    std::string picture_;
    PictureParts parts_;
};
// An amount through the picture as report_format writes it, appended to `out`.
void append_amount(std::string& out, const NumberFormats& formats, const Decimal& v, const AmountPicture& picture);

// The value as report_line writes it.
std::string report_format(const Session& s, const Value& value, const std::string& picture);
std::string report_format(const NumberFormats& formats, const Value& value, const std::string& picture);

// The one formatter of money: the amount through a mask of the lists ("999,999,999,999.99":
// rounded to its decimals, regional separators), right-aligned in the mask's width (a
// caller that shows it alone trims it); `blank_zero` shows a zero as blanks of that width.
// An amount too large for its mask shows as asterisks; `any_amount_mask` holds every amount.
// The engines pass their book's formats, windows their session.
std::string list_amount(const NumberFormats& formats, const Decimal& v, const char* mask, bool blank_zero = false);
std::string list_amount(const Session& s, const Decimal& v, const char* mask, bool blank_zero = false);
inline constexpr const char* money_mask = "999,999,999,999.99";
inline constexpr const char* any_amount_mask = "999,999,999,999,999,999,999,999,999,999,999,999.99";
// list_amount without its blanks, as totals, boxes and messages show an amount.
std::string money_text(const NumberFormats& formats, const Decimal& v, const char* mask = money_mask);
std::string money_text(const Session& s, const Decimal& v, const char* mask = money_mask);
// A date as list rows show it: regional order, two-digit year, 8 characters.
std::string list_date(const Session& s, Date d);
// A memo cut into the lines a multi-line text takes at `width` (split at its breaks, then
// wrapped at word ends), for a report that places each line itself.
std::vector<std::string> report_memo_lines(const std::string& t, size_t width);
// The text padded or cut to exactly `n` characters.
std::string fixed(const std::string& t, size_t n);
// The same appended to `out`, for a row made of many columns.
void append_fixed(std::string& out, std::string_view t, size_t n);

// The run laid out for the devices: 80 columns or its widest line, landscape when wider than 100.
output::TextDocument report_document(const ReportRun& run);
// The same a page at a time.
class RunPages : public output::TextPages {
public:
    explicit RunPages(const ReportRun& run);
    bool next(output::TextPage& page) override;

private:
    const ReportRun& run_;
    size_t at_ = 0;
};
// Whether a run laid out `width` columns wide is printed across the paper.
inline bool report_landscape(int width) { return width > 100; }
// Plain text: CR LF after every line, a form feed before every page after the first.
std::string report_text(const ReportRun& run);
// One `<pre>` per page, the title as the page title.
std::string report_html(const ReportRun& run);
// The spreadsheet cells of the run: one row per line that has cells; a heading row met
// again on a later page is left out. `formats` receives the cell formats when given.
output::Sheet report_sheet(const ReportRun& run, SheetFormats* formats = nullptr);
// The same sheet as CSV: comma separated, texts quoted when needed, numbers plain, dates
// in the regional form; CR LF line ends.
std::string report_csv(const Session& s, const ReportRun& run);

// "A".."Z" for 1..26, then "AA", "AB" ...
std::string excel_column(int n);
// 1 for "A", 27 for "AA"; 0 for an empty or invalid name.
int excel_column_number(const std::string& name);

}  // namespace acc::frame
