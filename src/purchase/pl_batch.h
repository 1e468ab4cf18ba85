// Batches of the purchase ledger (ac_bh ledger "P"): supplier invoices (kind 1), credit
// notes (3), payments made (4) and supplier opening balances (7) keyed as the lines of a
// batch, saved without posting, reopened and corrected, and posted in one step. The
// records are the batch records both ledgers share (sales/sl_batch.h, the owner of ac_bh
// and ac_bt); the posting is this ledger's.
//
//   Batch b = pl_batch_new(book, batch_kind::invoices);          // a code from counter 204
//   b.lines.push_back({.accno = "PAPER", .tdate = d, .value = n("100"), .desc = "Paper", ...});
//   if (auto r = pl_batch_save(book, b); !r) show(r.reason());
//   auto r = pl_batch_post(book, b);                              // saved, marked, posted
//
// Posting checks every line again first and, when any fails, posts nothing and names
// each failing line. A payment line: supplier, date in an open period, payment type and
// its bank account, a known currency with a rate above 0, an amount paid. An invoice,
// credit-note or opening-balance line: supplier, date in an open period, department,
// purchase analysis and tax codes on file, the amounts' sign for the kind (an opening
// balance's all of one sign; none of them tax in a ledger without tax). Otherwise, in one
// transaction, the batch is saved and marked posted and each line becomes a supplier
// payment through pl_money_save (allocated to the supplier's oldest open items when the
// batch asks for it, pl_allocate_oldest), or a one-line purchase invoice or credit note
// (pl_th, pl_td, pl_tx as the document window writes them, then the posting step of
// pl_post_invoice: balance, turnover, legs); an opening balance is an invoice, or a
// credit note when negative, whose purchase leg goes to the opening balances account of
// the purchase settings (slot 64). Each transaction has a posting group of its own, the
// batch code in th_xref and " (batch n)" after its reference (a payment) or description
// (a document) within th_desc; committed only when every line was posted, so a refused
// line, a stop or a killed process leaves the batch unposted and nothing of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "sales/sl_batch.h"

namespace acc::purchase {

using frame::Book;
using sales::Batch;
using sales::BatchLine;
using sales::BatchListRow;
using sales::BatchPosted;
namespace batch_kind = sales::batch_kind;

// A new purchase batch of `type`, its code from the batch counter; nothing written yet.
Batch pl_batch_new(const Book& c, int type = batch_kind::payments);

// The saved purchase batch `bcode` with its lines; none when there is none (or the code
// is a sales batch's).
std::optional<Batch> pl_batch_read(const Book& c, std::string_view bcode);

// Saves `b` (sl_batch_save); refused for a batch of another ledger.
frame::Result<bool> pl_batch_save(const Book& c, Batch& b);

// Deletes the purchase batch and its lines, posted or not (the transactions it made
// stay). Refused: "Could not find this batch?  " or, held elsewhere (open in its
// window), "Batch in use by another user or form?".
frame::Result<bool> pl_batch_delete(const Book& c, std::string_view bcode);

// The purchase batches for the batch list: sales::BatchListPages of ledger "P".
using sales::BatchListPages;

// bh_value of a payment batch: its payments in the base currency at the rates of the day.
Decimal pl_batch_value(const Book& c, const Batch& b);

// The reasons the lines of batch `b` cannot be posted, one per failing line
// ("Line 2: Supplier a/c X could not be found?"); empty when every line can be posted.
std::vector<std::string> pl_batch_faults(const Book& c, const Batch& b);

// Posts batch `b` as above. Refused, with nothing written: a posted batch, a batch
// without lines or of another kind, the faults of pl_batch_faults, a supplier or the
// header held elsewhere, a document batch without the rights to add purchase documents
// or, for opening balances, without the opening balances account, a transaction that
// could not be posted. On success `b` is the posted batch and the value the
// transactions' codes in line order.
frame::Result<BatchPosted> pl_batch_post(const Book& c, Batch& b);

}  // namespace acc::purchase
