// Helpers shared by the files of src/nominal and nobody else.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/cursor.h"

#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"

namespace acc::nominal::detail {

// get_nl_period: the periods come from the company database's period cache, read again
// only when nl_pd may have changed (a write here, a rollback, another session's commit).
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
// What legs add to the cash balances and the period totals, summed in memory: the legs a
// batch of Legs::at_commit takes from its groups into its own level add here, and the
// batch writes the sums once, before it commits (the cash accounts' locks, taken by each
// group, stay held until the transaction ends).
struct KeptTotals {
    struct Cash {
        bool filed = false;  // a leg of a year: the balances move
        Decimal bal, cbal;
        Date pdate, ddate;  // the last leg's
        std::string hhmm;
    };
    struct Period {
        PeriodTotal sums;
        bool cash = false;
    };
    std::map<int64_t, Cash> cash;              // by the account's record in nl_ac
    std::map<std::string, Period> periods;     // by ncode + year + period

    bool empty() const { return cash.empty() && periods.empty(); }
    void clear() { cash.clear(), periods.clear(); }
    void keep(const PendingLeg& p);
    // Adds what later legs kept (and empties them).
    void merge(KeptTotals&& later);
    // Writes the sums into nl_ac and nl_ap and empties them.
    void write(const Book& c);
};

// Writes it: the cash balance (under the account's lock, taken here with one attempt
// unless this data session holds it already, whose holder keeps it), the period totals
// and the leg. A cash account held elsewhere throws DbError err_record_in_use
// (account_in_use_text) before anything is written. With `keep`, the cash balance and
// the period totals are added there instead (the caller holds the cash account).
void write_leg(const Book& c, PendingLeg& p, bool account_locked = false, KeptTotals* keep = nullptr);

// The record of the account `ncode` (8 characters) when it is a cash account, else 0: as
// the postings know it, nl_ac read only when it changed since.
int64_t cash_account_record(const Book& c, const std::string& ncode);

// The refusal of a leg or group whose cash account another session holds.
std::string account_in_use_text(const Book& c, std::string_view ncode);

// Periods were added: the period cache of that database reads them again on its next lookup.
void periods_changed(db::Database& db);

}  // namespace acc::nominal::detail
