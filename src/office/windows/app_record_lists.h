// The General popup's lists of the system's own records, each the least list window
// (frame::RecordList): `app_diary_event_list` (the ledger events the system writes to
// the diary, newest first; an entry opens in the diary window), `app_reminder_list`
// (the open reminders of one record type and code, opened with both: "1" and an empty
// code for the general reminders, "3" and a supplier's internal code for its own),
// `app_reminder_list_all` (every reminder, newest first) and `app_user_log` (the
// sign-ins and sign-outs of every user, newest sign-out first; a row opens the user's
// activity log). A reminder opens in a message with its text; a supplier's opens the
// supplier's account window as well.
#pragma once

#include "platform/forms/registry.h"

namespace acc::office {

void register_app_record_lists(forms::Registry& r);

}  // namespace acc::office
