// Reminders and dispute links.
//
// `ac_rm` holds one dated reminder per record (general ones, or ones attached to a
// record such as a supplier). A recurring definition is a general code `ac_cd` record
// whose fields say how it recurs; create_reminders produces its reminders up to today.
// app_reminder_check opens the reminder list of a record whose open reminders have
// begun to show. dispute_change_tran re-points the dispute links `ac_dt` of a
// transaction posted again under a new code.
//
// Fields of a definition: cd_code, cd_desc and cd_text (copied into each reminder),
// cd_date1 (date of the latest reminder produced), cd_rate1 (unit when cd_rate3 is 0:
// 1 days, 2 weeks, 3 calendar months), cd_rate2 (units between two reminders),
// cd_rate3 (0 by interval, 1 to 31 that day of each next month, 100 its last day),
// cd_rate4 (days before its date a reminder starts to show), cd_rate (rm_type),
// cd_ncode1 (time of day in its first five characters), cd_ncode2 (rm_tcode), cd_cwho.
#pragma once

#include <string>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"

namespace acc::frame {

// The date of the recurrence after `from` by the definition's cd_rate1, cd_rate2 and
// cd_rate3. Values outside the documented ones still give a valid, later date: a day
// the month lacks is its last day, cd_rate3 from 32 to 99 (or above 100) is the last
// day, another unit counts days, and an interval below 1 counts as 1.
Date next_reminder_date(Date from, int unit, int interval, int day_rule);

// Produces the due reminders of the recurring definition `ac_cd` is positioned on:
// one for every recurrence date passed, the last on or after today, at most 100 a
// call (a definition further behind catches up at later calls). Each pass holds the
// definition's record lock; a pass that cannot lock it is spent. The caller has
// `ac_cd`, `ac_st` and `ac_rm` open. A definition without a date produces nothing.
// Returns true.
bool create_reminders(Ctx c);

// Opens the reminder list `app_reminder_list` (type, code) when the record of that
// type ("3" a supplier) and internal code has an open reminder whose showing has begun.
void app_reminder_check(Ctx c, const std::string& type, const std::string& code);
// Its two steps: whether such a reminder exists (asked again on the same day with the
// reminders unchanged for the connection, answered without a search), and the list opened.
bool app_reminder_due(Ctx c, const std::string& type, const std::string& code);
void app_reminder_open(Ctx c, const std::string& type, const std::string& code);

// Points every dispute link of the ledger ("S" / "P") and type ("T" transaction, "O"
// order) at `old_code` to `new_code`. A link locked by another user is waited for
// (0.5 s steps, window events let through) until it is free: no change is lost.
void dispute_change_tran(Ctx c, const std::string& ledger, const std::string& type, const std::string& old_code,
                         const std::string& new_code);

// The links of disputes (`ac_dt`), written only here, each inside the caller's
// transaction. A link ties dispute `dcode` to an item: a transaction or order of a
// ledger ("S" / "P", type "T" / "O") or a diary entry (ledger "D", no type).
struct DisputeLinkItem {
    std::string ledger;
    std::string type;
    std::string code;
};
// Adds a link, its codes as they are kept (right-aligned); `stamped` records the date and
// user that made it.
void dispute_link_add(const Book& c, const std::string& dcode, const DisputeLinkItem& item, bool stamped);
// Removes link `recno`; false when it has gone. (A transaction saved again under a new
// code takes its link along through dispute_items.h.)
bool dispute_link_remove(const Book& c, int64_t recno);

}  // namespace acc::frame
