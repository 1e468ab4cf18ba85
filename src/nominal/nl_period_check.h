// The checks of the whole period table that the account periods window runs: the
// numbering and date faults between neighbouring periods ("Check Periods"), the test
// for overlaps and gaps before a re-balance, and the re-balance itself (the ledgers'
// turnover rebuilds, then the nominal balances). Also the small texts the period
// windows share: a date with a two-digit year and a period's list key.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"

namespace acc::nominal {

using frame::Book;
using frame::Ctx;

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

// Runs "Check Periods": the message when all is well, else the report in the read-only
// text viewer titled `title`.
void check_periods(Ctx c, const std::string& title);

// The re-balance of every account after period changes: the question, the overlap and
// gap questions of the start-date order, then the sales and purchase turnover rebuilds
// (the session's hooks, when the ledgers have installed them) and nl_recalculate_balances.
// False when the user stopped it (nothing was rebuilt).
bool nl_rebalance_accounts(Ctx c);

// A date as 8 characters in the regional order with a two-digit year (blank: 8 blanks).
std::string short_date(Date d, const DateFormat& f);

}  // namespace acc::nominal
