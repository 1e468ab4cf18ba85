// Stock adjustments: an item's quantity changed outside any document (a count, a loss,
// goods taken for own use, the opening balance), with the reason it was made and, when
// the adjustment has a value, a balanced pair of legs between the stock account and the
// reason's account: stock value and the stock account never drift apart.
//
//   Adjustment a{.cscode = item, .quantity = Decimal(-5), .reason = "DAMAGE", .date = today};
//   a.assumed_cost = 12; a.cost_per = 1;
//   auto r = stock::sc_stock_adjust(book, a);
//   if (!r) tell(r.reason());            // nothing moved
//
// The movement, the count noted in the item's log and both legs are one transaction
// under the item's lock, taken only here: a window showing the item holds no lock, and
// the free stock is checked again once the lock is held. A decrease is valued at what
// the valuation method gives for the quantity (`sc_adjust_value` shows it beforehand);
// the movement, both legs and the item's total cost move by that one amount. An
// increase and an opening balance keep the assumed cost typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/result.h"
#include "stock/sc_proc.h"

namespace acc::stock {

// A stock adjustment reason (ac_cd type "K").
struct AdjustReason {
    std::string code;     // 8, as stored
    std::string desc;     // trimmed
    std::string account;  // internal nominal account (ac_ncode, 8); empty: none
};

// The reasons in code order, at most `limit`.
std::vector<AdjustReason> sc_adjust_reasons(const Book& c, size_t limit = 50);
// One reason by code; none when there is no such "K" code.
std::optional<AdjustReason> sc_adjust_reason(const Book& c, std::string_view code);

// The stock (asset) account an adjustment of the item posts to: the account of the
// item's purchase analysis code when it names one, else slot 160; empty when neither.
std::string sc_adjust_stock_account(const Book& c, std::string_view cscode);

// Whether an internal nominal account code is in the chart.
bool sc_account_exists(const Book& c, std::string_view ncode);

struct Adjustment {
    std::string cscode;
    bool opening = false;  // an opening balance (type 6), else an adjustment (type 5)
    Decimal quantity;      // signed: + into stock
    Decimal assumed_cost;  // per cost_per
    Decimal cost_per = 1;
    std::string reason;    // the reason code
    Date date;
    bool counted = false;  // the stock was counted: noted in the item's log
    std::string auth_by;   // who authorised it (the authorising window); empty: nobody
    Date auth_on;
};

struct AdjustmentDone {
    std::string mref;   // the movement
    Decimal value;      // signed: + raised the stock account
    std::string group;  // the posting group; empty when nothing was posted
};

// What a decrease of `qty` (positive) costs by the valuation method, with its trace:
// never above the item's total cost, and all of it when the decrease takes the stock.
Costing sc_adjust_value(const Book& c, std::string_view cscode, const Decimal& qty);

// The nominal ledger's texts of the refusals, as the window shows them.
std::string no_stock_account_text(const frame::CompanyContext& co);
std::string reason_account_text(const frame::CompanyContext& co);
inline constexpr const char* insufficient_stock_text = "Insufficient stock available to decrease quantity by that much.";
inline constexpr const char* no_reason_text = "You must specify a valid reason for this adjustment.";

// Makes the adjustment. Refused, with nothing written, when the quantity, costs or date
// are not valid, the assumed cost is above what a movement's cost price keeps, the reason
// is unknown or names no account in the chart (reason_account_text), the stock account is
// missing, a decrease exceeds the free stock in hand (in stock less reserved) once the
// item is held, or the value is wider than the movement's cost, the item's total cost or
// a nominal leg holds (the refusal names it).
frame::Result<AdjustmentDone> sc_stock_adjust(const Book& c, const Adjustment& a);

}  // namespace acc::stock
