// The page machinery every printed nominal report shares. A report keeps its current
// line `m_line` (from 0), its page number `m_page` (from 1) and the last line a detail
// may start on `m_end_line` (company slot 201, or 211 for a wide layout; below 5: 58),
// and has its own page-heading routine: it writes from line 0 (which begins a page),
// sets the first detail line and adds 1 to the page number, and runs first and whenever
// the next line would pass the last detail line.
//
//   NlReportRun run(c, "Trial Balance");          // report_start; report_clear unless finished
//   if (!run) return;                             // another report is running
//   NlReportPage pg(c, wide);
//   pg.heading = [&] { pg.heading_top(company, 33, "TRIAL BALANCE", 55, 71, 84); ...; pg.heading_done(6); };
//   pg.heading();
//   pg.line("D", 0, Value(accno), "", "A");       // on the current line
//   pg.advance(1);                                // next line; a new page when past m_end_line
//   pg.end_text("Trial Balance", 90);             // "***  end of Trial Balance report  ***"
//   run.finish();                                 // report_end: delivered and kept
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/procs/data_access.h"
#include "nominal/reports/nl_report_keys.h"
#include "platform/sys/value.h"

namespace acc::nominal {

// One report run from report_start to report_end. Anything that leaves the run before
// finish() (a refusal, an exception) abandons it with report_clear: nothing half is
// delivered or kept.
class NlReportRun {
public:
    NlReportRun(frame::Ctx c, const std::string& title);
    ~NlReportRun();
    NlReportRun(const NlReportRun&) = delete;
    NlReportRun& operator=(const NlReportRun&) = delete;
    // Ends the run: the engine delivers it to report_output and keeps it.
    void finish();

private:
    frame::Ctx c_;
    bool open_ = false;
};

// The page state of one run and its heading routine.
class NlReportPage {
public:
    explicit NlReportPage(frame::Ctx c, bool wide = false);

    int m_line = 0;
    int m_page = 1;
    int m_end_line = 58;
    int page_digits = 3;  // the width heading_top gives the page number
    std::function<void()> heading;  // the report's page-heading routine

    // report_line on a given row, and on the current one.
    void line_at(const char* kind, int row, int col, const Value& v, const std::string& picture = {},
                 const std::string& sheet = {});
    void line(const char* kind, int col, const Value& v, const std::string& picture = {}, const std::string& sheet = {});

    // Moves down `rows` lines; then runs the heading when the line is past
    // m_end_line - margin (no margin: no check).
    void advance(int rows = 1, std::optional<int> margin = 0);
    // Runs the heading when the current line is past m_end_line - margin.
    void check(int margin = 0);

    // Row 0 of a heading: the company name, the report name, "Date " + today,
    // "Time " + hh:mm and "Page" + the page number right-aligned in page_digits (3), each
    // at its column.
    void heading_top(const std::string& company, int title_col, const std::string& title, int date_col, int time_col,
                     int page_col, const std::string& sheet_company = {}, const std::string& sheet_title = {},
                     const std::string& sheet_date = {}, const std::string& sheet_time = {},
                     const std::string& sheet_page = {});
    // The end of a heading: the first detail line, and the next page's number.
    void heading_done(int first_detail_line);

    // "***  end of " + name + " report  ***" centred on the current line across `width`
    // (0: the engine's own width).
    void end_text(const std::string& name, int width);

    // A date as reports write it (regional order, two-digit year).
    std::string date_text(Date d) const;
    // The company name without blanks at either end, cut to `width` first when given.
    std::string company(size_t width = 0) const;
    // "Account Period: 3/2025  (01/03/25 to 31/03/25)" or, over several periods,
    // "Account Periods: 3/2025 to 5/2025  (01/03/25 to 31/05/25)".
    std::string period_line(const ReportSpan& span, const std::string& one = "Account Period: ",
                            const std::string& several = "Account Periods: ") const;

    frame::Session& session() const { return s_; }

private:
    frame::Session& s_;
};

// The end line's text: "***  end of " + name + " report  ***".
std::string report_end_text(const std::string& name);

// Shows a report's refusal as the reports do: stop icon, "Report aborted".
void report_refused(frame::Session& s, const std::string& reason);

}  // namespace acc::nominal
