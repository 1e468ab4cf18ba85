// A text report run from start to end: every text report and every plain-text document
// is built here line by line into pages of fixed-pitch lines, then delivered to the
// device the user chose and kept in the saved-report store. Lists and the spreadsheet of
// a list go the same way.
//
//   if (s.report.running) { refuse; }
//   ReportPageState p{.m_end_line = report_end_line(c)};
//   report_start(s, "Trial Balance");
//   ... header: report_line(s, "H", 0, 0, s.company().app_company); ...; p.m_line = 4; ++p.m_page;
//   report_line(s, "D", p.m_line, 40, amount, "999,999,999.99", "C");
//   if (++p.m_line > p.m_end_line) header();
//   report_center(s, p.m_line + 1, "***  end of Trial Balance report  ***", 90);
//   report_end(c);
//
// A call whose line is lower than the previous call's begins a new page. A text holding
// line breaks is a multi-line text: it takes successive lines, split at its breaks and at
// `report_memo_width`.
//
// The run holds only the page being written: each page, once the next one begins, goes to
// the device chosen when the run started (report_stream.h: the viewer shows page 1 while
// the run goes on) and to the saved-report store's scratch file (StoredRunWriter);
// report_end keeps the run and ends the device's output, report_clear takes both back.
// Everything the run reads of the company's data before its first page goes to the
// device is read in one read transaction, begun by report_start.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_format.h"
#include "frame/report/report_store.h"
#include "frame/report/report_stream.h"
#include "platform/db/database.h"

namespace acc::frame {

// The session's engine (made on first use).
class ReportEngine {
public:
    ReportDelivery delivery;
    // From report_start to report_end / report_clear: the title and the page being written.
    std::optional<ReportRun> run;
    std::unique_ptr<ReportPageSink> device;  // where its finished pages go
    std::unique_ptr<StoredRunWriter> kept;   // and the saved-report store's scratch file
    // From report_start until the first page goes to the device: the run's own read
    // transaction of the company's data, which the reads before page 1 (the settings the
    // run reads, the tables it opens, its first rows) share instead of taking one each.
    std::optional<db::SharedRead> first_reads;
    std::optional<ReportRun> loaded;  // from report_load
    int last_line = -1;     // line of the last report_line call
    // By line of the page being written: whether every piece written to it was plain
    // ASCII (a character a byte), so that the next such piece goes in place.
    std::vector<char> ascii_lines;
    std::string piece;  // room for the text of the value being written
    std::optional<AmountPicture> last_picture;  // the picture of the last number written
    std::vector<std::string> spare_texts;  // the room of lines handed over, for new lines
    std::vector<ReportLine> spare_page;    // and of a page's lines, for the next page
    // The lines of the page last handed over (or the longest of a run dropped): room for
    // the next, of this run or the next one.
    size_t last_page_lines = 0;
    char last_kind = 'T';   // kind of the last report_line call (report_center follows it)
    // Texts the kept copy holds masked (report_keep_masked), each clear text with its mask.
    std::vector<std::pair<std::string, std::string>> kept_masks;
    // The list going to a spreadsheet (spreadsheet_cell_row).
    std::string sheet_title;
    std::string sheet_device;  // device::spreadsheet or device::file_csv
    output::Sheet sheet;
    SheetFormats sheet_formats;
};
ReportEngine& report_engine(Session& s);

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
// The same for the rows of long reports, with no Value made: a text without a picture
// or a sheet column (a text holding line breaks goes as report_line takes it), and an
// amount through a picture taken apart once.
void report_text(Session& s, char kind, int line, int col, std::string_view text);
void report_amount(Session& s, char kind, int line, int col, const Decimal& v, const AmountPicture& picture);
// One row of a long report written on one line, a piece at a time, as report_text and
// report_amount write them: the line is found once for the row, and while it holds
// plain ASCII each piece of printable ASCII goes straight into place. Made for the row
// and dropped after it (a heading between two pieces of a row is not allowed for).
class ReportRow {
public:
    ReportRow(Session& s, char kind, int line);
    void text(int col, std::string_view t);
    void amount(int col, const Decimal& v, const AmountPicture& picture);
    void date(int col, Date d);  // two-digit year, in the regional order
    // The same, the piece a cell of sheet column `sheet` too, as report_line makes it: the
    // text without blanks at either end, the amount as it stands.
    void text(int col, std::string_view t, std::string_view sheet);
    void amount(int col, const Decimal& v, const AmountPicture& picture, std::string_view sheet);

private:
    void find_line();
    Session& s_;
    ReportEngine& e_;
    char kind_;
    int line_;
    ReportLine* row_ = nullptr;     // the row's line
    std::string* plain_ = nullptr;  // the line's text while every piece on it is plain ASCII
};
// The kept copy of the run in the saved-report store holds `masked` wherever the pages
// hold `clear` (a secret the output shows to the user who asked for it, which the store
// never keeps in the clear); until the run ends.
void report_keep_masked(Session& s, const std::string& clear, const std::string& masked);
// Writes text centred across `width` columns (80 when 0).
void report_center(Session& s, int line, const std::string& text, int width = 0);
// Delivers the run to report_output, keeps it in the saved-report store and ends it.
void report_end(Ctx c);
// Abandons the run: no output, nothing kept.
void report_clear(Session& s);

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

}  // namespace acc::frame
