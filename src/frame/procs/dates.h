// Calendar-month steps, the account-period checks every posting date goes through,
// and the small lookups the ledgers share: the period of a date, document layout type
// names, exchange rates, the address block of an account, country names and the
// removal of a whole type of general codes.
//
// The period checks read the session's period list `app_prds` (built from `nl_pd` by
// load_account_periods when a company opens and after every period change). Lookups
// open only the tables that are not open in the caller's data session, close only
// what they opened, and leave the caller's selected table selected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::frame {

// ---- Calendar months. A blank date gives a blank date.
// The date n calendar months later: the same day, or the last day of the target month
// when it is shorter (31 Jan + 1 = 28 or 29 Feb). A negative n moves back.
Date add_month(Date d, int months = 1);
// The date n calendar months earlier, the day clamped in the same way.
Date sub_month(Date d, int months = 1);
Date start_month(Date d);
Date end_month(Date d);

// ---- Report periods: the steps reports total by (the daybooks' subtotals, later the
// profit, stock sales and commission reports).
enum class PeriodStep { none, day, week, month, quarter, year };
// The k-th boundary (k from 1) of the periods that begin at `start`: the first day of the
// k-th period after the first, counted from the start date itself, not from the previous
// boundary (monthly from 31 January: 28 February, 31 March, 30 April). `none` never ends:
// the start plus 10,000 days. A blank start gives a blank date.
Date period_boundary(Date start, PeriodStep step, int k);
// The periods of an analysis by day, week, month or quarter from `from` to `to`: the k-th
// ends the day before the k-th boundary, or for months and quarters, when `to` is a month
// end, at the end of the month holding that day (calendar months: the first from `from`
// to its month's end); no end after `to`. Empty for reversed or blank dates, `none` or
// `year`.
struct ReportPeriod {
    Date start, end;
};
std::vector<ReportPeriod> analysis_periods(Date from, Date to, PeriodStep step);

// ---- Account periods.
// One `app_prds` entry: first day and last day as yyyymmdd, year (4), period (2,
// right-aligned), open flag.
std::string period_entry(Date first, Date last, std::string_view year, std::string_view period, bool open);
// Every account period of `nl_pd` as `app_prds` holds them (sorted, ended by
// "99990101"); a layout without `pd_edate` or `pd_open` gives blanks and closed periods.
std::vector<std::string> account_periods(const Book& c);
// Refreshes the open company's `app_prds` from `nl_pd` (after a period change).
void load_account_periods(Ctx c);

// True when the value is a date inside an open account period; otherwise tells the
// user why (nothing is shown for a value that is not a date or a blank date). The
// ledger code some callers pass has no effect.
bool check_date(Session& s, const Value& date, std::string_view ledger = {});
// The same decision without any message.
bool check_date_ok(const CompanyContext& company, const Value& date);
bool check_date_ok(const Session& s, const Value& date);
inline bool check_date_ok(const Book& b, const Value& date) { return check_date_ok(b.company(), date); }

// The working date: the company's fixed working date, else today by the book's clock.
inline Date working_date(const Book& b) {
    const Date fixed = b.company().app_date_fixed;
    return fixed.blank() ? b.now().date() : fixed;
}

// Account year (4) and period number (2, right-aligned) holding the date; 6 blanks
// when no period holds it. Open or closed makes no difference.
std::string get_period(const Book& c, Date d);

// Display name of a document layout type ("SLIH" ...); empty for an unknown type.
std::string get_document_type(const Session& s, std::string_view type);

// Exchange rate of a currency to the base currency: 1 for the base currency itself
// (no table read), else the rate of the currency's general code (type "C"). A currency
// with no code record is an error for the caller to handle: nullopt.
std::optional<Decimal> get_exchange_rate(const Book& c, std::string_view currency);

// Deletes every general code of one type (each under its own record lock); records
// that another user holds locked are skipped. The caller has `ac_cd` open; returns
// how many were deleted.
int ac_cd_delete_code(Ctx c, std::string_view type);

// Fills `address` from the current record of the selected table: the name first when
// one is given, then the five address lines, the post code and (for a country other
// than the company's) the country's name; empty elements are closed up. Without a
// prefix the fields are ac_addr1 ...; with one, prefix + "_addr1" ... ("pd" reads its
// post code from pd_zcode). The array is grown to 7 (8 with a name) elements.
void GetFullAddress(Ctx c, std::vector<std::string>& address, std::string_view prefix = {},
                    std::optional<std::string> name = std::nullopt);
// Moves the non-empty elements to the front, in order, the rest empty; returns their count.
int arrayclosegaps(std::vector<std::string>& items);

// Country name by ISO 3166 alpha-2 / alpha-3 code from `sys_is`; empty when unknown.
std::string get_country_iso2(Ctx c, std::string_view code);
std::string get_country_iso3(Ctx c, std::string_view code);

// Post code check per country: every post code is accepted.
bool check_post_code(std::string_view post_code, std::string_view country);

}  // namespace acc::frame
