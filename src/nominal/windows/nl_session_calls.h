// The nominal calls that work through the user's session: the windows a leg or an
// account leads to (the account window of an account, the window of the record a leg
// came from), and the period ends the report windows read from app_parm_data.
#pragma once

#include <string>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"
#include "platform/sys/value.h"

namespace acc::nominal {

// Opens the account window for the account when the user's nominal-ledger right
// (position 5 of user_profile) is below "3"; a value that is not text counts as empty.
void nl_account_details(frame::Ctx c, const Value& cncode);

// Opens the window of the record the current leg of nl_th came from. Returns the
// problem text (also shown in a "Data problem" box), empty when a window was opened or
// there was nothing to show. With `own_boxes` each problem is first told in a box of
// its own kind.
std::string nl_display_source(frame::Ctx c, bool own_boxes = false);

// End of the period holding the date (blank when none). Fills app_parm_data rows 1 to
// 4, columns 1 and 2, with the start and end of that period and of the three periods
// before it in order 1 (blank dates where there are none); untouched when none holds it.
Date get_nl_period_end(frame::Ctx c, Date ddate);

}  // namespace acc::nominal
