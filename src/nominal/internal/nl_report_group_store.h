// The report groups of ac_cd as their windows change them: those of the profit and loss
// report and the balance sheet ("N" codes, kinds the five account types) and those of the
// cash flow statement ("F" codes, kinds its three sections). A group is its code, title
// and kind, and its place in report order is the position kept in cd_ncode1. Each change is one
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
    int type = 1;       // its kind, 1 to the family's kinds (expense ... equity; a section)
};

// A family of report groups: the code type in ac_cd and how many kinds (cd_rate) it has.
struct ReportGroupFamily {
    const char* letter;
    int kinds;
};
inline constexpr ReportGroupFamily report_groups_of_accounts{"N", 5};
inline constexpr ReportGroupFamily cash_flow_groups{"F", 3};

// A report group's position as stored (8 characters, right-aligned).
std::string report_position_text(int64_t position);

// Gives each group of no known kind (outside 1 to the family's kinds) the first kind
// (expenses; operating activities); returns how many were mended.
int mend_report_group_types(const frame::Book& c, const ReportGroupFamily& f = report_groups_of_accounts);

// A new group at `position`.
frame::Result<bool> add_report_group(const frame::Book& c, const ReportGroup& g, int64_t position,
                                     const ReportGroupFamily& f = report_groups_of_accounts);
// The group `code` changed to `g` (a new code included), stamped edited now by the user.
// Refused when it is not there or another session holds it.
frame::Result<bool> update_report_group(const frame::Book& c, std::string_view code, const ReportGroup& g,
                                        const ReportGroupFamily& f = report_groups_of_accounts);
// Refused when it is not there or another session holds it.
frame::Result<bool> delete_report_group(const frame::Book& c, std::string_view code,
                                        const ReportGroupFamily& f = report_groups_of_accounts);

// Moves groups to new positions in one transaction; returns the codes of the groups that
// stayed where they were because another session holds them (groups no longer there are
// passed over).
std::vector<std::string> set_report_positions(const frame::Book& c,
                                              const std::vector<std::pair<std::string, int64_t>>& positions,
                                              const ReportGroupFamily& f = report_groups_of_accounts);

// Spreads the groups evenly in the order given: those still there get `step`, 2 x `step`
// and so on, in one transaction; returns the codes of those another session holds (they
// keep their place, and the next group takes the multiple after theirs).
std::vector<std::string> renumber_report_groups(const frame::Book& c, const std::vector<std::string>& codes,
                                                int64_t step, const ReportGroupFamily& f = report_groups_of_accounts);

}  // namespace acc::nominal
