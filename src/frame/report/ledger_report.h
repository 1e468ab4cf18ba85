// The run frame every printed ledger report stands on (nominal, sales, purchase, stock):
// one run from report_start to report_end, the page state its heading routine shares
// with it, the break tests, the aged reports' amount pictures, sheet letters and the
// closing line, and the department list of the report windows.
//
// A report keeps its current line `m_line` (from 0), its page number `m_page` (from 1)
// and the last line a detail may be written on `m_end_line` (company slot 201; below 5:
// 58, or 60 for the details runs), and has its own page-heading routine: it writes from
// line 0 (which begins a page), sets the first detail line and adds 1 to the page number.
//
//   LedgerReportRun run(c, "Aged Debtors Summary");   // report_start; report_clear unless finished
//   LedgerReportPage pg(c);                           // m_end_line from slot 201
//   pg.heading = [&] { pg.line_at("H", 0, 0, Value(company), "", "A"); ...; pg.heading_done(5); };
//   pg.heading();
//   pg.line("D", 0, Value(accno), "", "A");           // on the current line
//   pg.advance(1);                                    // B1: next line; a new page when past m_end_line
//   pg.check(3);                                      // B3 with k = 3 (B4: check(2))
//   pg.end_text("Aged Debtors Summary", 95);          // "***  end of ... report  ***" over 95
//   run.finish();                                     // report_end: delivered and kept
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "platform/sys/value.h"

namespace acc::frame {

// One report run from report_start to report_end. Anything that leaves the run before
// finish() (a refusal, an exception) abandons it with report_clear: nothing half is
// delivered or kept.
class LedgerReportRun {
public:
    LedgerReportRun(Ctx c, const std::string& title);
    ~LedgerReportRun();
    LedgerReportRun(const LedgerReportRun&) = delete;
    LedgerReportRun& operator=(const LedgerReportRun&) = delete;
    // Ends the run: the engine delivers it to report_output and keeps it.
    void finish();

private:
    Ctx c_;
    bool open_ = false;
};

// Page lengths: P1 for every report procedure, P2 for the details runs.
inline constexpr int report_page_fallback = 58, details_page_fallback = 60;

// The page state of one run and its heading routine.
class LedgerReportPage {
public:
    // `wide`: the nominal reports' wide layouts read their own slot (211).
    explicit LedgerReportPage(Ctx c, bool wide = false, int fallback = report_page_fallback);

    int m_line = 0;
    int m_page = 1;
    int m_end_line = report_page_fallback;
    int page_digits = 3;  // the width of the page number after "Page"
    std::function<void()> heading;  // the report's page-heading routine

    // report_line on a given row, and on the current one.
    void line_at(const char* kind, int row, int col, const Value& v, const std::string& picture = {},
                 const std::string& sheet = {});
    void line(const char* kind, int col, const Value& v, const std::string& picture = {}, const std::string& sheet = {});
    // The rows of long reports on the current line, with no Value made (report_text,
    // report_amount): texts without a picture or sheet letter, amounts through pictures
    // taken apart once, dates as date_text writes them, the line found once a row.
    ReportRow row(char kind) { return ReportRow(s_, kind, m_line); }

    // Moves down `rows` lines; then runs the heading when the line is past
    // m_end_line - margin (no margin: no check). advance(1) after a row is B1.
    void advance(int rows = 1, std::optional<int> margin = 0);
    // Runs the heading when the current line is past m_end_line - margin (B2: 0, B3: k,
    // B4: 2).
    void check(int margin = 0);

    // Row 0 of the nominal headings: the company name, the report name, "Date " + today,
    // "Time " + hh:mm and the page, each at its column.
    void heading_top(const std::string& company, int title_col, const std::string& title, int date_col, int time_col,
                     int page_col, const std::string& sheet_company = {}, const std::string& sheet_title = {},
                     const std::string& sheet_date = {}, const std::string& sheet_time = {},
                     const std::string& sheet_page = {});
    // "Page" + the page number right-aligned in page_digits.
    std::string page_text() const;
    // "Date " + the computer's date of today, two-digit year.
    std::string today_text() const;
    // The end of a heading: the first detail line, and the next page's number.
    void heading_done(int first_detail_line);

    // "***  end of " + name + " report  ***" centred on the current line across `width`
    // (0: the engine's own width).
    void end_text(const std::string& name, int width);

    // A date as reports write it (regional order, two-digit year).
    std::string date_text(Date d) const;
    // The company name without blanks at either end, cut to `width` first when given.
    std::string company(size_t width = 0) const;

    Session& session() const { return s_; }

private:
    Session& s_;
};

// The end line's text: "***  end of " + name + " report  ***".
std::string report_end_text(const std::string& name);

// ---- The aged summary reports.
// The amount picture of a run: narrow "9,999,999.99" / "9999,999,999" (12 characters),
// wide "999,999,999,999.99" / "99,999,999,999,999" (18).
std::string aged_picture(bool wide, bool pence);
// The compact report's: "9999,999.99" / "999,999,999" (11).
std::string aged_compact_picture(bool pence);
inline int aged_width(bool wide) { return wide ? 18 : 12; }
// A picture that leaves a zero blank.
inline std::string blank_zero(const std::string& picture) { return "@z " + picture; }
// A caption over an amount column: padded on the left to the column's width (picture "R").
std::string amount_caption(const std::string& caption, int width);
// The sheet letter of the n-th value along a row, from 0 ("A").
std::string sheet_letter(int n);

// ---- The departments of the report windows.
// "All", "None", then every department code (code type "D") in code order.
std::vector<std::string> report_departments(Ctx c);
// The choice a report takes for entry `index` (1-based) of that list: "##ALL##" for
// entry 1, 8 blanks for entry 2, the code otherwise ("##ALL##" for an index outside it).
inline constexpr const char* all_departments = "##ALL##";
std::string department_choice(const std::vector<std::string>& list, int index);

// ---- The code lists the grouped analyses of both ledgers read.
struct CodeRow {
    std::string code;  // trimmed
    std::string desc;  // trimmed, `width` characters at most (0: whole)
    std::string extra1;  // cd_extra1, trimmed
};
// The company's own country as the area analyses compare it, trimmed: its three-letter
// code and the matching two-letter code (from the system's ISO 3166 list; empty when the
// list lacks it).
struct HomeCountry {
    std::string iso3, iso2;
    // Whether a stored country code (trimmed) is either of them.
    bool is(std::string_view code) const;
};
HomeCountry home_country(const Book& c);

// The general codes (ac_cd) of a type in code order.
std::vector<CodeRow> code_rows(const Book& c, std::string_view type, size_t width = 0);
// The same a code at a time, as they are read; fn returns false to stop.
void each_code_row(const Book& c, std::string_view type, const std::function<bool(const CodeRow&)>& fn,
                   size_t width = 0);

}  // namespace acc::frame
