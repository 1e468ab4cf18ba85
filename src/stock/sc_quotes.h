// Quotes and reservations of stock items (sc_rq): a quote records a price offered for an
// item, a reservation sets a quantity aside and adds it to the item's reserved quantity
// (st_qty_res). Once saved a record changes only by its cancellation stamp, or, for an
// expired reservation, by its release: the quantity taken out of st_qty_res and the
// record marked, so that a quantity leaves st_qty_res at most once.
//
// Each write is one transaction of the company database; the records it changes are
// locked before the transaction opens (the bounded wait of the item window) and given
// back after the commit. A refused write changes nothing and says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::stock {

using frame::Book;
using frame::Result;

// One record of sc_rq as stored.
struct StockQuote {
    int64_t recno = 0;
    int type = 1;  // 1 quote, 2 reservation
    std::string scode, acode, ref, rwho, cwho, ocode, icode;
    Decimal price, prcper = Decimal(1), qty;
    Date rdate, udate, cdate;
    std::string rtime, utime, ctime;  // "HH:MM"
    bool released = false;
    bool cancelled() const;
};

// The one rule of every reader: not cancelled, and held until a date and time at or
// after `now`. A reservation without a held-until date is active until cancelled; a quote
// without one is expired. A released reservation has expired.
bool sc_rq_active(const StockQuote& r, DateTime now);
// The same rule over a record's fields as read, for readers of many records: `cwho` and
// `utime` as stored (blanks around them do not count), `now_time` sc_rq_time of now.
bool sc_rq_active(int type, std::string_view cwho, bool released, Date udate, std::string_view utime, Date today,
                  std::string_view now_time);

// A time of day as the records keep it, "HH:MM".
std::string sc_rq_time(DateTime t);

// The record at `recno`; none when there is none (or it is deleted).
std::optional<StockQuote> sc_read_quote(const Book& c, int64_t recno);

// What the user entered for a new quote or reservation. The date and time made and the
// type are the call's.
struct QuoteEntry {
    std::string scode;  // the item (internal code)
    std::string acode;  // the customer (internal code); blank for none
    std::string ref, rwho, utime;
    Decimal price, prcper = Decimal(1), qty;
    Date udate;
};

namespace quote_text {
inline constexpr const char* view_only = "You do not have the rights to change stock items.";
inline constexpr const char* no_cancel = "You do not have the rights to cancel quotes or reservations.";
inline constexpr const char* no_item = "You must enter a valid stock code     ";
inline constexpr const char* item_missing = "No stock found with that stock code?     ";
inline constexpr const char* record_missing = "The quote or reservation could not be found?     ";
inline constexpr const char* record_locked = "Another user or form is looking at this quote     ";
inline constexpr const char* already_cancelled = "This has already been cancelled.     ";
inline constexpr const char* back_dated = "The reservation can not be back dated     ";
inline constexpr const char* item_locked =
    "Stock item record locked by another user or form.  Nothing was saved, try again later.     ";
}  // namespace quote_text

// An item as the quote and reservation windows show it, with its three prices each
// (rounded to 2 decimals): retail (st_retail per st_retper), the price of the customer's
// band (retail for a blank band) with the item's sales discount code, and the cost of one
// by the company's valuation method, changing nothing. No data record: the prices are 0.
struct QuoteItem {
    std::string scode, sku, desc;
    bool archived = false, has_data = false;
    Decimal retail, discounted, cost;
};
// The item of an internal code; none when it has no code record.
std::optional<QuoteItem> sc_quote_item(const Book& c, std::string_view scode, std::string_view band);
// The item of a typed stock code (an alias leads to its item) or, when none, bar code; none
// when neither finds one.
std::optional<QuoteItem> sc_quote_item_typed(const Book& c, std::string_view typed, std::string_view band);

// A customer as the windows show it: none when the code is unknown (or blank).
struct QuoteCustomer {
    std::string acode, accno, name, band;  // band: ac_disc, blank for retail
};
// By visible account code (ac_accno, upper case) or, `internal`, by internal code.
std::optional<QuoteCustomer> sc_quote_customer(const Book& c, std::string_view code, bool internal);

// Appends a quote (type 1) made now by the user; a per quantity of 0 or less is stored as
// 1. Gives the new record's number.
Result<int64_t> sc_save_quote(const Book& c, const QuoteEntry& e);

// Appends a reservation (type 2) made now and adds its quantity to the item's reserved
// quantity under the item's lock, in one transaction; a quantity below 0 is stored as 0,
// a per quantity of 0 or less as 1. A held-until date and time already past is refused.
// An item without a data record keeps no reserved quantity: the record alone is written.
Result<int64_t> sc_save_reservation(const Book& c, const QuoteEntry& e);

// Stamps a quote or reservation cancelled now by the user (stock right "0"). A
// reservation's quantity leaves its item's reserved quantity in the same transaction,
// under the item's lock, unless it was released already.
Result<bool> sc_cancel_quote(const Book& c, int64_t recno);

// Takes the quantity of every expired reservation, neither cancelled nor released, out of
// its item's reserved quantity and marks it released; of one item (internal code) or,
// blank, of all. One transaction; a reservation or item held elsewhere is left for a
// later release. Gives how many were released.
Result<int> sc_release_expired_reservations(const Book& c, std::string_view scode = {});

// ---- The lists of quoted and reserved stock (sc_quote_lists.cpp).

// One row of the list of quotes (`reserved` false) or of reservations, made from a record's
// values as quote_list_fields reads them: the visible columns first (date made, stock
// code, description, account code, status, price or quantity), then, out of sight, the
// internal item code, the record number (8) and the internal customer code.
struct QuoteListRow {
    Date rdate;
    std::string sku, desc, accno, status;
    Decimal figure;  // rq_price (quotes) or rq_qty_res (reservations)
    std::string scode, acode;
    int64_t recno = 0;
    std::string line(const Book& c, bool reserved) const;
};
// What a row of the list reads of sc_rq (its type is kept to in the read).
const std::vector<std::string_view>& quote_list_fields(bool reserved);

// Where each page of a list begins, one screen at a time from the newest record of a
// range of dates down. A page is read from sc_rq's order 3 in one range read of the
// list's type, from where the page before it ended; the row after a full page tells
// whether a page follows.
class QuoteListPages {
public:
    explicit QuoteListPages(int page_rows) : page_rows_(page_rows) {}
    int page_rows() const { return page_rows_; }
    // Starts the list again over the dates `from` to `to`: no rows when either is blank
    // or `to` is before `from`.
    void reset(Date from, Date to);
    // The page last read, and whether a page follows it.
    int page() const { return page_; }
    bool has_next() const { return page_ + 1 < static_cast<int>(starts_.size()); }

private:
    friend std::vector<std::string> sc_quote_list_page(const Book& c, QuoteListPages& pages, int n, bool reserved);
    // A page's first row: its key in order 3 (empty: the newest of the range) and record.
    struct Start {
        std::string key;
        Date rdate;
        std::string rtime;
        int64_t recno = 0;
    };
    int page_rows_;
    std::string from_, to_;  // the range's keys; empty: no rows
    std::vector<Start> starts_{Start{}};
    int page_ = 0;
};
// Page `n` (0-based; a page not reached yet gives the last one read) of the list's rows,
// through `pages` (reset by the caller over the list's dates), newest first.
std::vector<std::string> sc_quote_list_page(const Book& c, QuoteListPages& pages, int n, bool reserved);
// Every row of the list from `from` to `to`, newest first (for printing and the sheet).
std::vector<QuoteListRow> sc_quote_list(const Book& c, bool reserved, Date from, Date to);
// The column headings above each list.
std::string sc_quote_list_heading(bool reserved);
// The width of a row's visible columns.
int sc_quote_list_width(bool reserved);

}  // namespace acc::stock
