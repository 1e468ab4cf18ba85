// Helpers shared by the files of src/nominal and nobody else.
#pragma once

#include <string>
#include <vector>

#include "platform/db/cursor.h"

#include "nominal/nl_proc.h"

namespace acc::nominal::detail {

// get_nl_period for a leg being posted: inside an open posting scope on the company
// database the periods come from the database's period cache, read again only when
// nl_pd may have changed; outside one, get_nl_period itself.
std::string posting_period(const Book& c, Date ddate);
// A leg nl_post checked, ready to be written: its account, period, amounts and the
// fields of the leg.
struct PendingLeg {
    std::string ncode, year, period, hhmm;
    bool filed = false, cash = false;
    int64_t account = 0;  // the account's record in nl_ac
    Decimal debit, credit, adebit, acredit;
    Date ddate, pdate;
    std::vector<Value> leg;  // the whole record of nl_th, checked (Cursor::row_of)
};
// Writes it: the cash balance (under the account's lock, taken here with one attempt
// unless this data session holds it already, whose holder keeps it), the period totals
// and the leg. A cash account held elsewhere throws DbError err_record_in_use
// (account_in_use_text) before anything is written.
void write_leg(const Book& c, PendingLeg& p, bool account_locked = false);

// The refusal of a leg or group whose cash account another session holds.
std::string account_in_use_text(const Book& c, std::string_view ncode);

// Periods were added: the period cache of that database reads them again on its next lookup.
void periods_changed(db::Database& db);

}  // namespace acc::nominal::detail
