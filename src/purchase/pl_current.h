// A supplier's current transactions (posted, status "C") as the supplier window's current
// page lists them: one page of rows read from the account's index range, newest first,
// and the aged balance over every current item (the panel of the Balances page), summed
// in whole cents. Ageing and overdue are judged at the working date. The stored balance
// is only repaired, under the supplier's lock, when it differs from what the items say.
//
//   CurrentView v = pl_current_view(book, read, show_account_currency, today, prefs);
//   frame::IndexPages pages(current_page_rows);
//   pages.reset({pl_current_key(acode)});
//   std::vector<CurrentRow> rows = pl_current_page(book, pages, 0, v);
//   AgedBalance b = pl_aged_balance(book, acode, v);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/book.h"
#include "frame/procs/index_pages.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

// Current items read for one page of the list.
inline constexpr int current_page_rows = 200;

// How the items are shown and aged.
struct CurrentView {
    Date today;                        // the working date
    int method = 1;                    // 1 30-day periods, 2 calendar months, 3 account periods
    std::array<Date, 3> period_ends{}; // ends of the account periods one, two, three back
    bool account_currency = false;     // amounts in the supplier's currency
    std::string account_curr;          // the supplier's currency code
    std::string base_curr;             // the company's base currency
    Decimal exchange_rate = Decimal(1);
};

// The ageing method kept at position 9 of the user's preferences; 1 for anything else.
int pl_ageing_method(std::string_view prefs);

// The four captions of the aged balance rows under a method.
std::array<std::string, 4> pl_aged_captions(int method, Date today, const std::array<Date, 3>& period_ends,
                                            const DateFormat& f);

// The row (0 current ... 3 oldest) an item dated `tdate` falls in.
int pl_aged_row(const CurrentView& v, Date tdate);

// The key prefix of a supplier's current items in pl_th order 1.
std::string pl_current_key(std::string_view acode);

struct CurrentRow {
    std::string line;       // 84 characters, as the list shows it
    std::string tcode;      // transaction code
    int type = 0;
    bool deletable = false; // not on a tax return yet
    Date tdate;
};

// Page `n` of the supplier's current items, newest first (the pages were reset to the
// supplier's pl_current_key).
std::vector<CurrentRow> pl_current_page(const Book& c, frame::IndexPages& pages, int n, const CurrentView& v);

// The key prefix of a supplier's settled ("H") or deleted ("D") transactions.
std::string pl_history_key(std::string_view acode, bool deleted);

// Page `n` of the supplier's settled or deleted transactions (as the pages were reset to
// pl_history_key), newest first; `type` 1 to 10 takes that type only, 0 every type. A
// deleted row is never deletable: only the clear-down removes it.
std::vector<CurrentRow> pl_history_page(const Book& c, frame::IndexPages& pages, int n, const CurrentView& v, int type,
                                        bool deleted);

// Whole cents over every current item of the supplier.
struct AgedBalance {
    std::array<int64_t, 4> rows{}, overdue{};
    int64_t total = 0;          // shown currency
    int64_t base_total = 0;     // base currency: what ac_balance holds
    int64_t tax = 0;            // outstanding tax, base currency: what ac_balvat holds
    int64_t overdue_total = 0;
    int64_t dispute = 0;        // whole base values of the disputed items
    int64_t items = 0;
};
// Summed inside the database in the base view; the account-currency view converts and
// rounds item by item, as pl_aged_balance_by_item does.
AgedBalance pl_aged_balance(const Book& c, std::string_view acode, const CurrentView& v);
// The same, each item read and summed here.
AgedBalance pl_aged_balance_by_item(const Book& c, std::string_view acode, const CurrentView& v);

// Repairs ac_balance and ac_balvat of the supplier from its current items, under its
// lock, in one transaction, logging a warning: true when they were wrong and are now
// right, false when they were right. Refused to a user who may not change suppliers and
// while another user holds the record.
Result<bool> pl_repair_balance(const Book& c, std::string_view acode);

// What ac_balance and ac_balvat hold when right, in cents: the base outstanding amount of
// every current item and the tax in it, summed inside the database. Reads only those
// three amounts of each item, not what the aged balance needs besides.
std::pair<int64_t, int64_t> pl_items_balance(const Book& c, std::string_view acode);

// The stored balance and tax against the items': true when they differ.
bool pl_balance_differs(const Book& c, std::string_view acode, const AgedBalance& b);

}  // namespace acc::purchase
