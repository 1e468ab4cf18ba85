// The report groups of the profit and loss report and the balance sheet ("N" codes of
// ac_cd) as their window changes them: a group is its code, title and account type, and
// its place in report order is the position kept in cd_ncode1. Each change is one
// transaction; a group's record is tried once, and one another session holds is left as
// it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"

namespace acc::nominal {

struct ReportGroup {
    std::string code;   // trimmed
    std::string title;  // trailing blanks dropped
    int type = 1;       // expense ... equity, 1 to 5
};

// A report group's position as stored (8 characters, right-aligned).
std::string report_position_text(int64_t position);

// Gives each group of no known type (outside 1 to 5) the type of expenses; returns how
// many were mended.
int mend_report_group_types(const frame::Book& c);

// A new group at `position`.
frame::Result<bool> add_report_group(const frame::Book& c, const ReportGroup& g, int64_t position);
// The group `code` changed to `g` (a new code included), stamped edited now by the user.
// Refused when it is not there or another session holds it.
frame::Result<bool> update_report_group(const frame::Book& c, std::string_view code, const ReportGroup& g);
// Refused when it is not there or another session holds it.
frame::Result<bool> delete_report_group(const frame::Book& c, std::string_view code);

// Moves groups to new positions in one transaction; returns the codes of the groups that
// stayed where they were because another session holds them (groups no longer there are
// passed over).
std::vector<std::string> set_report_positions(const frame::Book& c,
                                              const std::vector<std::pair<std::string, int64_t>>& positions);

// Spreads the groups evenly in the order given: those still there get `step`, 2 x `step`
// and so on, in one transaction; returns the codes of those another session holds (they
// keep their place, and the next group takes the multiple after theirs).
std::vector<std::string> renumber_report_groups(const frame::Book& c, const std::vector<std::string>& codes,
                                                int64_t step);

}  // namespace acc::nominal
