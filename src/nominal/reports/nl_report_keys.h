// What every nominal report reads the same way: the period keys of the nominal tables,
// the span of account periods a report covers, the refusal when its first period is not
// on file, the report groups of a code type, a year's last period and the live legs of
// an account over a range of periods. The reports' own figures are in nl_reports.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

using frame::Book;

// ---- Keys: a year is 4 characters, a period number 2, both right-aligned, compared as text.
std::string year_key(std::string_view year);
std::string period_key(int period);             // " 1" .. "99"
std::string period_key(std::string_view period);  // "3", " 3", "03" give " 3"
int period_number(std::string_view key);          // " 3" gives 3; not a number gives 0
// The period number as the headings write it: without blanks.
std::string period_shown(std::string_view key);

// "Could not locate account period " + the period without blanks + "/" + the year + "?  "
std::string missing_period_text(std::string_view period, std::string_view year);
inline constexpr const char* report_aborted_title = "Report aborted";
// An unknown department named by a report's caller.
inline constexpr const char* department_not_found_text = "Department code not found?     ";
// A year without account periods where the report shares a yearly figure by them.
inline constexpr const char* no_periods_text = "No accounting periods found?  ";

// ---- The span of a report: the first period of a year and the periods after it.
struct ReportSpan {
    std::string year;   // 4 characters
    std::string p1;     // first period, 2 characters
    std::string p2;     // last period: p1 + span - 1, or the year's last period when the year ends before it
    int span = 1;       // as asked (periods past the year's end have no figures)
    Date sdate1, edate1;  // first and last date of p1
    Date sdate2, edate2;  // of p2
    bool one_period() const { return p1 == p2; }
};
// Refuses with missing_period_text when the year has no period `period`.
frame::Result<ReportSpan> report_span(const Book& c, std::string_view year, std::string_view period, int span = 1);

// The number of the year's last account period; 0 when the year has none.
int last_period(const Book& c, std::string_view year);

// Whether a department code ("D" in ac_cd) is on file; a blank code is "all departments".
bool department_exists(const Book& c, std::string_view dept);

// What leads one department's legs in nl_th's department order (by_dept_account_period):
// the code over 8 characters, so that this before a range of the account-and-period order
// gives the same range of that department's legs alone (a blank code: the legs without one).
std::string dept_key(std::string_view dept);

// ---- Report groups: ac_cd records of one code type, sorted on their position
// (cd_ncode1 as text, then the code), with the kind or section of each (cd_rate).
struct ReportGroup {
    std::string code;  // 8 characters
    std::string desc;
    std::string position;
    int kind = 0;
};
std::vector<ReportGroup> report_groups(const Book& c, char type);

// ---- The live legs of an account in periods p1 to p2 of a year, in key order (period,
// then date); with a department only that department's legs.
struct PostingLine {
    std::string period;
    Date tdate;
    std::string ntran;  // without blanks
    std::string desc;
    std::string dept;
    Decimal debit, credit;
};
std::vector<PostingLine> postings(const Book& c, std::string_view ncode, std::string_view year, std::string_view p1,
                                  std::string_view p2, std::string_view dept = {});

}  // namespace acc::nominal
