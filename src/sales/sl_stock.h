// The stock side of a posted sales document: its stock movements, written when it is
// posted and brought back into line with its cost lines when an edit of it is re-posted.
//
// Over the stored document (sl_th, its cost lines sl_tc and document lines sl_td):
//
//   auto r = sales::sl_post_stock(book, tcode);     // a new posting: one movement per stock line
//   auto r = sales::sl_stock_update(book, tcode);   // the re-posted version of an edit
//   if (!r) show(r.reason());                       // nothing of it was written
//
// An edit goes: sl_delete_transaction(book, old, true) (the movements stay, the old lines
// let go of them), the new version written carrying the old th_href, td_mref and tc_mref,
// then sl_stock_update(book, new) and sl_post_invoice(book, new).
//
// Each call is one transaction of the company database, or a savepoint of the caller's
// when one is open. The data records (sc_st) of every item it moves are locked in item-code
// order before the transaction opens: waited for when the caller has no transaction or one
// that has not written yet; a caller whose transaction has written already takes them
// first with SlStockLocks (otherwise an item held elsewhere refuses the call). Messages
// (low stock) are told once the transaction has ended.
//
// A movement follows its line's sign: a line above 0 is a sale, one below 0 a return (a
// negative quantity on an invoice comes back into stock at its cost; a positive one on a
// credit note leaves it); a line of 0 follows the document's kind. A sale consumes both the
// FIFO and the LIFO layer columns for the line quantity, whatever the valuation method, and
// keeps the cost line's cost; a return opens a layer of its own.
//
// Under "Prevent sale" (company setting 168 = 3) a document may not take a stock-controlled
// item's free stock (in stock less reserved) below 0: the free stock is read again once the
// items are held, inside the transaction, and the document is refused with the line check's
// message (short_stock_text), nothing written. Two users selling the last unit cannot both
// have it, whatever their lines were checked against when keyed.
// st_tot_val is the stock at the selling price: a sale lowers it by quantity x st_retail /
// st_retper (not below 0), a return raises it so; 0 at zero stock.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// The stock items a stored document moves or moved (its cost lines' items and those of
// its header's movements), locked in item-code order until the object ends. For a caller
// that opens its own transaction around the stock calls: take these first.
class SlStockLocks {
public:
    SlStockLocks(const Book& c, std::string_view tcode);
    ~SlStockLocks();
    SlStockLocks(const SlStockLocks&) = delete;
    SlStockLocks& operator=(const SlStockLocks&) = delete;
    // Waits for every item (`wait` false: one attempt each); false, with none held, when
    // one could not be had.
    bool lock(bool wait = true);
    // The SKU of the item that could not be locked.
    const std::string& refused() const { return refused_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string refused_;
};

// Moves the stock of the sales transaction `tcode`: one movement per stock cost line (a
// sale or a return by the line's sign) under one new stock document header of the kind's
// type (goods sent for an invoice or advice note, kinds 1 and 12; returned for a debit or
// credit note, 2 and 3); th_cost becomes the cost of the
// lines that moved and th_href the header (empty when none moved). A document of another
// kind, of source 8, or of source 3 unless a note, moves nothing. Refused when there is no
// such transaction, an item is held by another user inside a caller's written transaction,
// or a line takes an item below its free stock under "Prevent sale".
frame::Result<bool> sl_post_stock(const Book& c, std::string_view tcode);

// Brings the movements under th_href of the transaction `tcode` (the re-posted version
// of an edited document) back into line with its cost lines; without a header it posts
// the stock afresh (sl_post_stock). Sources 3 and 8 are left alone. Refused as
// sl_post_stock is, "Prevent sale" counting what the old version took as available.
frame::Result<bool> sl_stock_update(const Book& c, std::string_view tcode);

// The refusal of a stock line beyond the stock available to it, as the line's check gives it:
// the line's description (its stock code in the first 20 characters, the item's description
// after) and the quantity available to the line.
std::string short_stock_text(const frame::NumberFormats& formats, std::string_view desc, const Decimal& available);

}  // namespace acc::sales
