// The text report engine and the output choice: every text report and every plain-text
// document is built here line by line into pages of fixed-pitch lines, delivered to the
// device the user chose and kept in the company's saved-report store.
//
//   if (s.report_running) { refuse; }
//   ReportPageState p{.m_end_line = report_end_line(c)};
//   report_start(s, "Trial Balance");
//   ... header: report_line(s, "H", 0, 0, s.app_company); ...; p.m_line = 4; ++p.m_page;
//   report_line(s, "D", p.m_line, 40, amount, "999,999,999.99", "C");
//   if (++p.m_line > p.m_end_line) header();
//   report_center(s, p.m_line + 1, "***  end of Trial Balance report  ***", 90);
//   report_end(c);
//
// A call whose line is lower than the previous call's begins a new page. Dates are
// written with two-digit years (8 columns), in the regional order and separator.
// Numbers use the regional decimal point; masks ("999,999.99", "@z ...", "@b ...") also
// the regional thousands separator. A text holding line breaks is a multi-line text: it
// takes successive lines, split at its breaks and at `report_memo_width`.
//
// Devices: the standard devices below, and installed printers (any other code). The
// devices this frame cannot drive itself (PDF, printing, e-mail, xlsx) are hooks of
// `ReportDelivery` that the output library plugs in; an unplugged hook says so.
//
// The saved-report store: `ac_rh` (one header per kept run: name, date, time, lines,
// code from counter slot 202) and `ac_rd` (one record per line: code, line number in
// six digits, page, kind, text and the line's spreadsheet cells) in the reports folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/output/document.h"
#include "platform/sys/value.h"

namespace acc::frame {

class Session;

// ---- Device codes.
namespace device {
inline constexpr const char* view_text = "VIEWT";
inline constexpr const char* view_pdf = "VIEWP";
inline constexpr const char* view_html = "VIEWH";
inline constexpr const char* print = "PRINT";
inline constexpr const char* select = "SELECT";
inline constexpr const char* user = "USER";  // document printers: the same path as PRINT
inline constexpr const char* email_pdf = "EMAILP";
inline constexpr const char* email_html = "EMAILH";
inline constexpr const char* file_pdf = "FILEP";
inline constexpr const char* file_html = "FILEH";
inline constexpr const char* file_text = "FILET";
inline constexpr const char* file_csv = "FILEC";
inline constexpr const char* spreadsheet = "XLSX";
inline constexpr const char* clipboard = "CLIP";
}  // namespace device

// ---- A run.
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

// The run laid out for the devices.
output::TextDocument report_document(const ReportRun& run);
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

// ---- The devices.
struct EmailMessage {
    std::string to;
    std::string subject;
    char kind = 'P';          // 'P' a PDF attachment, 'H' an HTML body
    std::string info;         // the account it is recorded against (ledger letter + code)
    std::string html_body;    // kind 'H'
    std::string attachment;   // kind 'P': the PDF file
};

class ReportDelivery {
public:
    // Hooks of the output library; an empty hook makes its devices unavailable.
    std::function<bool(const output::TextDocument&, const std::string& path)> pdf_file;
    std::function<bool(const output::TextDocument&)> pdf_view;
    // Printer name; empty: the default printer.
    std::function<bool(const output::TextDocument&, const std::string& printer)> print;
    // Sends the message and records it against the account in `info`.
    std::function<bool(const EmailMessage&)> email;
    std::function<bool(const output::Sheet&, const SheetFormats&, const std::string& path)> xlsx_file;
    // Installed printers, offered after the standard devices when no device list is set up.
    std::function<std::vector<std::string>()> installed_printers;

    // One function per device; each returns true when the run reached it.
    bool view_text(Session& s, const ReportRun& run);
    bool view_pdf(Session& s, const ReportRun& run);
    bool view_html(Session& s, const ReportRun& run);
    bool print_default(Session& s, const ReportRun& run);
    bool print_select(Session& s, const ReportRun& run);
    bool print_to(Session& s, const ReportRun& run, const std::string& printer);
    bool email_pdf(Session& s, const ReportRun& run);
    bool email_html(Session& s, const ReportRun& run);
    bool file_pdf(Session& s, const ReportRun& run);
    bool file_html(Session& s, const ReportRun& run);
    bool file_text(Session& s, const ReportRun& run);
    bool file_csv(Session& s, const ReportRun& run);
    bool spreadsheet(Session& s, const ReportRun& run);
    bool clipboard(Session& s, const ReportRun& run);

    // Sends the run to the device of entry `index` (1-based) of report_device; false
    // when the index names no valid output (the user is told).
    bool deliver(Session& s, const ReportRun& run, int index);
};

// The session's engine (made on first use).
class ReportEngine {
public:
    ReportDelivery delivery;
    std::optional<ReportRun> run;  // from report_start to report_end / report_clear
    std::optional<ReportRun> loaded;  // from report_load
    int last_line = -1;     // line of the last report_line call
    char last_kind = 'T';   // kind of the last report_line call (report_center follows it)
    // The list going to a spreadsheet (spreadsheet_cell_row).
    std::string sheet_title;
    std::string sheet_device;  // device::spreadsheet or device::file_csv
    output::Sheet sheet;
    SheetFormats sheet_formats;
};
ReportEngine& report_engine(Session& s);

// ---- The output choice.
// Fills report_std_type / report_std_dev / report_std_image / report_std_top.
void report_std_setup(Session& s);
// Rebuilds report_types and report_device from the user's device list (`us_output`),
// else the system's (system settings slot 2), else the standard devices and the
// installed printers; returns their number (also in report_device_top).
int app_get_report_types(Session& s);
// Entry n (1-based) of report_device / report_types; empty when out of range.
std::string report_device_code(const Session& s, int n);
std::string report_type_name(const Session& s, int n);
// Parses a device list: 23-character entries (15 name + 8 code), an all-blank one ends it.
std::vector<std::pair<std::string, std::string>> parse_device_list(const std::string& list);

// The refusal while a run lives, and its title.
inline constexpr const char* report_busy_text =
    "Sorry, you can not run a report while another report is in progress (even if it is paused).  ";
inline constexpr const char* report_busy_title = "Report function not currently available";

// ---- Page state of a report procedure and its header procedure.
struct ReportPageState {
    int m_line = 0;       // next line of the page, from 0
    int m_page = 1;       // number of the next page
    int m_end_line = 58;  // last line on which a detail may start
};
// "Reports lines per page": company settings slot 201 (211 for wide reports); a value
// below 5 gives `fallback`.
int report_end_line(Ctx c, bool wide = false, int fallback = 58);

// ---- The run.
// Opens a run titled `title`; report_email and report_info start empty.
void report_start(Session& s, const std::string& title);
// Writes a value at a line and column of the current page (see the file's opening);
// returns the number of lines it took (more than 1 for a multi-line text).
int report_line(Session& s, const std::string& kind, int line, int col, const Value& value,
                const std::string& picture = {}, const std::string& sheet_col = {});
// Writes text centred across `width` columns (80 when 0).
void report_center(Session& s, int line, const std::string& text, int width = 0);
// Delivers the run to report_output, keeps it in the saved-report store and ends it.
void report_end(Ctx c);
// Abandons the run: no output, nothing kept.
void report_clear(Session& s);
// The value as report_line writes it.
std::string report_format(const Session& s, const Value& value, const std::string& picture);

// ---- The saved-report store.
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

// ---- Lists and spreadsheets.
// Prints rows 1..n_lines of `lines` (their first `width` characters) under the title and
// the heading (lines separated by carriage returns) to an output the user chooses; with
// option 2 the user may choose a spreadsheet, and then nothing is printed and
// app_spreadsheet is above 0 for the caller's spreadsheet_cell_row calls.
void print_list(Ctx c, const std::string& title, const std::string& heading, int n_lines, int width,
                const std::vector<std::string>& lines, int option = 0);
// A cell of the list's sheet: column "A" begins a new row.
void spreadsheet_cell_row(Session& s, const std::string& col, const Value& value, const std::string& format = {});
// Hands the sheet to the user (the spreadsheet device) and sets app_spreadsheet to 0.
void spreadsheet_close(Session& s);
// "A".."Z" for 1..26, then "AA", "AB" ...
std::string excel_column(int n);
// 1 for "A", 27 for "AA"; 0 for an empty or invalid name.
int excel_column_number(const std::string& name);

}  // namespace acc::frame
