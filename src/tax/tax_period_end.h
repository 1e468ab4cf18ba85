// The tax period end: closes the tax period of a printed return. Every amount the return
// took is marked as reported on the ledgers (their owners' calls), the closed return is
// kept in ac_rf / ac_rx with its "V" record, the box adjustments of a GB return are
// posted, and the settings of the period (slots 101, 143) move into the "V" record while
// slot 201 takes the new period end. All of it in one transaction of the company data
// inside one posting group: all or nothing.
//
//   const tax::PrintedReturn& printed = tax::last_printed_return(book);
//   auto r = tax::period_end(book, date, rate, printed, [&](const std::string& held) {
//       return ask_retry(held);  // true: wait on; false: Cancel, nothing written
//   });
//   if (!r) tell(r.reason(), tax::invalid_input_title);
#pragma once

#include <functional>
#include <string>

#include "tax/tax_return.h"

namespace acc::tax {

// Called with the wait message while a record the period end must change is held by
// another user; true waits on, false ends the period end with nothing written.
using StillWaiting = std::function<bool(const std::string& message)>;

// The checks of a period end on `date` (also the window's): the exchange rate above 0,
// the date after the last period end (slot 201), no "V" record of the date, and a printed
// return of the date in this session. The refusal's text is shown under
// invalid_input_title.
frame::Result<bool> check_period_end(const Book& book, Date date, const Decimal& exchange_rate,
                                     const PrintedReturn& printed);

// What a period end did, for its caller and tests.
struct PeriodEndDone {
    int sales = 0, purchases = 0;        // transactions marked
    int advances = 0;                    // advance records written
    int64_t legs = 0;                    // nominal legs marked
    std::string adjustment_group;        // the box adjustment's posting group; empty: none
};

frame::Result<PeriodEndDone> period_end(const Book& book, Date date, const Decimal& exchange_rate,
                                        const PrintedReturn& printed, const StillWaiting& still_waiting = {});

}  // namespace acc::tax
