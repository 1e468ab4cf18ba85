// The helpers the sales ledger's allocation, deletion, stock and early-settlement
// procedures share.
#include "sales/internal/sl_alloc_support.h"

#include <chrono>
#include <thread>

#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/locks.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::sales::detail {

// Trimming before padding gives typed and stored forms of a code the same key: "123" and " 123 "
// both become five spaces and "123".
std::string tcode_key(std::string_view code) { return text::pad_left(text::trim(code), 8); }

Date working_date(const frame::Book& c) { return frame::working_date(c); }

std::string log_amount(const frame::Book& c, const Decimal& v) {
    return frame::money_text(c.formats, v, "999,999,999,999,999.99");
}

// Kinds count from 1 and the array from 0, so kind 7 reads names[6], "Adjustment". The range tests
// stand first so that a kind such as 0 or 20 never indexes the array. Kinds 15 to 19 have blank
// entries and come out as "Unknown" too.
std::string kind_name(int type) {
    static const char* const names[20] = {"Invoice",     "Debit Note",   "Credit Note", "Payment",   "Bounced Pay",
                                          "Refund",      "Adjustment",   "Write Off",   "Contra",    "Early Settle",
                                          "Proforma",    "Advice Note",  "Estimate",    "Recurring", "",
                                          "",            "",             "",            "",          "Unknown"};
    if (type < 1 || type > 19 || names[type - 1][0] == '\0') return names[19];
    return names[type - 1];
}

// Reads the record the cursor stands on, so the caller must have found the transaction first. A
// th_value of 120.00 with a th_cisded of 20.00 gives 100.00.
Decimal full_amount(const db::Cursor& th) {
    return r2(th.number(data::sl_th::th_value) - th.number(data::sl_th::th_cisded));
}

}  // namespace acc::sales::detail
