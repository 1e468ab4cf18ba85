// The checks of the whole period table that the account periods window runs: the
// numbering and date faults between neighbouring periods ("Check Periods") and the test
// for overlaps and gaps before a re-balance. Also the small texts the period windows
// share: a date with a two-digit year and a period's list key.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"

namespace acc::nominal {

using frame::Book;

// One record of nl_pd as the checks read it.
struct PeriodRecord {
    int year = 0, period = 0;  // numeric values of pd_year and pd_period
    Date start, end;
    std::string desc;          // pd_desc as stored (6 characters)
};

// The records of nl_pd by year and period (data::nl_pd::by_year_period) or by start date
// (by_start_date), ascending.
std::vector<PeriodRecord> read_periods(const Book& c, const db::IndexOrder& order);

// A fault between a record and the one before it: the number is 1 to 6 (period_problem_text).
struct PeriodProblem {
    int number = 0;
    PeriodRecord later, earlier;
};
// "Jumps one or more account periods" ... for problems 1 to 6.
const char* period_problem_text(int number);

// The faults of the records in year and period order, in the order found: per pair one
// numbering fault (1, 2, 3 or 6) and one date fault (4 or 5) at most.
std::vector<PeriodProblem> find_period_problems(const std::vector<PeriodRecord>& by_year_period);

// The report of the faults as the check shows it (the last found first); empty when none.
std::string period_check_report(const std::vector<PeriodProblem>& problems, const DateFormat& f);

// The faults of the account periods in year and period order.
std::vector<PeriodProblem> check_period_table(const frame::Book& c);

// Where the periods in start-date order do not follow each other day by day, one text per
// fault: "Account period 3/2025 overlaps previous account period.  " or "... creates a
// gap between account periods.  ".
std::vector<std::string> period_sequence_faults(const frame::Book& c);

// A date as 8 characters in the regional order with a two-digit year (blank: 8 blanks).
std::string short_date(Date d, const DateFormat& f);

}  // namespace acc::nominal
