// The account periods (nl_pd) as their window changes them, and the period settings and
// working date it keeps in the company settings. Each change is one transaction. The
// window holds the period it edits under its record lock (taken when the period is
// picked); a whole year's other periods, and the settings slots, are locked for the
// change only, each waited for a few seconds, and the change is refused, with nothing
// written, while another session holds one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/sys/date.h"

namespace acc::nominal {

// A period as the window enters it.
struct PeriodEntry {
    std::string year;    // 4 characters, right-aligned
    std::string period;  // 2 characters, right-aligned
    Date start, end;
    std::string desc, open;
};

// Writes a new period (`recno` 0; refused when its year and period exist) or period
// `recno`, which the caller's data session holds locked. Returns the period's record.
frame::Result<int64_t> save_period(const frame::Book& c, int64_t recno, const PeriodEntry& p);

// Whether the periods `going` may go: refused, with the reason, when one of them holds
// live postings that no period staying covers.
frame::Result<bool> may_remove_periods(const frame::Book& c, const std::vector<int64_t>& going);

// Deletes period `recno`, which the caller's data session holds locked.
frame::Result<bool> delete_period(const frame::Book& c, int64_t recno);
// Deletes every period of `year` / opens or closes them all; `held` is the period the
// caller's data session holds locked already.
frame::Result<bool> delete_year(const frame::Book& c, std::string_view year, int64_t held);
frame::Result<bool> set_year_open(const frame::Book& c, std::string_view year, bool open, int64_t held);

// The period settings: periods in a year, the period type and, when given, whether
// periods are made on demand while posting.
frame::Result<bool> store_period_settings(const frame::Book& c, int periods, int type, std::optional<bool> on_demand);
// The fixed working date (blank: today's date).
frame::Result<bool> store_working_date(const frame::Book& c, Date d);

}  // namespace acc::nominal
