// The repairs of the database fix window that rebuild a ledger's stored figures from the
// records they derive from: one algorithm for the sales and the purchase ledger, each
// calling it through its engine (sales/sl_repair.h, purchase/pl_repair.h) with its own
// tables, and the frame every repair of the other owners runs in.
//
// A repair is all or nothing. It plans its changes from a read, locks the records it is
// to change (a record held elsewhere waited for the bounded time of the one record-lock
// holder, then refused), and plans again inside one transaction under those locks,
// writing what the second plan gives: a record that changed meanwhile is written as it
// now stands. A refusal leaves every table as it was and reads
// repair_failed + the reason. The diary event joins the same transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"

namespace acc::frame {

inline constexpr const char* repair_failed = "Database fix routine failed, nothing has been changed: ";

// One record's change: the fields to write and, when not empty, a line for its th_log;
// or, with `remove`, the record deleted.
struct RepairChange {
    int64_t recno = 0;
    std::vector<db::Assignment> values;
    std::string log_line;
    bool remove = false;
};

// One table's part of a repair. `plan` reads only; `after` (optional) runs inside the
// transaction once the step's changes are written.
struct RepairStep {
    std::string table;
    std::function<std::vector<RepairChange>(const Book&)> plan;
    std::string in_use;  // the reason given when a record is held elsewhere
    std::function<void(const Book&, const std::vector<RepairChange>&)> after{};
    // Optional: run on a record about to be removed, the cursor standing on it.
    std::function<void(const Book&, db::Cursor&)> before_remove{};
};

// The frame of a repair: the busy text and the diary event (ledger "A", kind "F").
// An empty brief: no diary event; `count_notes`, when set, writes the notes after the
// work from the number of changed records.
struct RepairFrame {
    std::string busy;
    std::string brief;
    std::string notes;
    std::function<std::string(int64_t)> count_notes{};
};

// Runs the steps in one transaction; the number of records changed.
Result<int64_t> run_repair(const Book& c, const RepairFrame& f, const std::vector<RepairStep>& steps);

// The tables of one ledger as its repairs use them.
struct RepairLedger {
    std::string_view accounts, headers, allocations, analysis;  // "sl_ac", "sl_th", "sl_ta", "sl_tx"
    std::string name;                                            // the ledger's name (app_sl)
    bool sales = true;                                           // ac_balvat kept (sales only)
    int account_counter = 0;                                     // the account counter's slot
    // An order of the headers keyed by status, date and code (empty: none), for the
    // reads of the current transactions alone in that order.
    db::IndexOrder by_status_date{};
};

// The steps of the twin repairs (plans only; run them with run_repair).
// Last payment dates: the latest allocation date, by the allocations to an invoice,
// bounced payment or refund and from every other kind; "H", "C" and "D" transactions.
RepairStep payment_dates_step(const RepairLedger& l, std::string log_line);
// Balances from the current transactions: th_ostdg summed and, for the sales ledger,
// the outstanding share of each transaction's tax.
RepairStep balances_step(const RepairLedger& l);
// Level tax fields from the single totals: headers, then analysis rows.
RepairStep tax_headers_step(const RepairLedger& l);
RepairStep tax_rows_step(const RepairLedger& l);
// Current transactions with nothing outstanding moved to history.
RepairStep zero_balance_step(const RepairLedger& l, std::string log_line);
// Empty account codes: the internal code without its leading blanks or, when another
// account has that code, the account counter's next number no account uses.
RepairStep empty_codes_step(const RepairLedger& l);

// The texts of the twin repairs' frames.
namespace repair_text {
inline constexpr const char* zero_log = "Database Fix: Balance outstanding was zero, but listed in current. Now moved to history.";
std::string zero_notes(int64_t n);
std::string zero_message(int64_t n);
std::string codes_notes(int64_t n);
std::string codes_message(int64_t n);
}  // namespace repair_text

}  // namespace acc::frame
