// Batches: ledger transactions keyed as the lines of a batch, saved without posting,
// reopened and corrected, and posted in one step (ac_bh, one header per batch; ac_bt,
// its lines in list order). Both ledgers keep their batches in these tables, told apart
// by the header's ledger letter ("S", "P"); the records' calls take it as a parameter.
// Posting here is the sales ledger's.
//
//   Batch b = sl_batch_new(book, "S", batch_kind::invoices);   // a code from counter 204
//   b.lines.push_back({...});
//   if (auto r = sl_batch_save(book, b); !r) show(r.reason());  // lines rewritten whole
//   auto r = sl_batch_post(book, b);                            // saved, marked, posted
//
// Every call that writes is one transaction of the company database. Amounts on the
// lines and the header carry the sign of the transactions the lines become (invoices
// positive; credit notes and payments negative). Posting checks every line again first
// (customer, date in an open period, department, analysis and tax codes, payment type and
// its bank account, currency and its rate) and, when any fails, posts nothing and names
// each failing line. Otherwise the batch is saved, marked posted and each line posted
// in one nominal::PostingBatch, one posting group per document, committed only when
// every document was posted: a refused line, a stop or a killed process leaves the
// batch unposted and nothing of it in the books.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/index_pages.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// bh_type: what the lines of a batch become.
namespace batch_kind {
inline constexpr int invoices = 1, credit_notes = 3, payments = 4, opening_balances = 7;
}

// The most lines a batch window takes.
inline constexpr int batch_line_limit = 1000;

// One line (ac_bt), signed as stored.
struct BatchLine {
    std::string accno;  // bt_accno: the account's visible code as typed
    Date tdate;         // tax date; the date received of a payment
    Decimal value;      // net (invoice lines) or the amount in the payment's currency
    // Invoice, credit-note and opening-balance lines.
    std::string dept, desc, sanal, po_ref;  // sanal: bt_acode, the sales analysis code
    int taxcode = 0;
    std::array<Decimal, 4> tax{}, rate{};
    std::array<std::string, 4> ncode{};
    std::string tdesc;
    // Payment lines.
    std::string pmeth, curr, ref;

    Decimal gross() const { return (value + tax[0] + tax[1] + tax[2] + tax[3]).round(2); }
};

struct Batch {
    std::string ledger = "S";
    int type = batch_kind::invoices;
    std::string bcode;  // 8 characters, right-aligned
    Date cdate, pdate;
    std::string cwho, pwho;
    Decimal value;      // bh_value at the last save
    int trans = 0;
    bool alloc = false; // payment batches: allocate each payment to the oldest open items
    bool saved = false; // a header is on file
    std::vector<BatchLine> lines;

    bool posted() const { return !pdate.blank(); }
    // The lines' gross amounts (invoice, credit-note and opening-balance batches).
    Decimal total() const;
};

// bh_value as a save writes it: the lines' gross amounts; for a payment batch the
// payments in the base currency at the rates of the day (a currency without a rate
// above 0 counts as it stands).
Decimal sl_batch_value(const Book& c, const Batch& b);

// A new batch of `type` for `ledger`, its code taken from the batch counter (slot 204,
// checked against ac_bh order 2); nothing is written until it is saved.
Batch sl_batch_new(const Book& c, std::string_view ledger, int type);

// The saved batch `bcode` with its lines; none when there is no such header.
std::optional<Batch> sl_batch_read(const Book& c, std::string_view bcode);

// Saves `b`: a new header (creation stamp today, the user) or the header updated in
// place; the lines deleted and written again in list order; bh_trans and bh_value.
// Refused, with nothing written, for a posted batch, a header held by another user, a
// batch of more than batch_line_limit lines or a value wider than its field.
frame::Result<bool> sl_batch_save(const Book& c, Batch& b);

// Deletes the batch and its lines (posted or not: the transactions it made stay).
// Refused: "Could not find this batch?  " or, held elsewhere, "Batch in use by another
// user or form?".
frame::Result<bool> sl_batch_delete(const Book& c, std::string_view bcode);

// One row of a batch list.
struct BatchListRow {
    int type = 0;
    std::string bcode;
    Date cdate, pdate;
    std::string cwho, pwho;
    Decimal value;
    int trans = 0;
};
// The batches of `ledger` in order 1, a page at a time: unposted only (by type, then
// code), or all of them, the latest posted first and the unposted last (the order walked
// backwards). Each page is read straight from the order, only the fields a row shows
// (frame::IndexPages), so a list of any number of batches reads only the rows it shows.
class BatchListPages {
public:
    explicit BatchListPages(int page_rows);
    // Starts the list again.
    void reset(std::string_view ledger, bool all);
    // The rows of page `n` (0-based; a page not reached yet gives the last one read).
    std::vector<BatchListRow> read(const Book& c, int n);
    int page() const { return pages_.page(); }
    bool has_next() const { return pages_.has_next(); }

private:
    frame::IndexPages pages_;
    bool all_ = false;
};

// The description of a transaction a batch line makes: `text` shortened so that
// " (batch n)" follows it within the 20 characters of th_desc.
std::string batch_desc(std::string_view text, std::string_view bcode);

// The checks of invoice, credit-note and opening-balance lines that both ledgers make
// alike, each code looked up once: a department, an analysis code of `analysis_type`
// ("S" sales, "R" purchase) and, when `taxed`, a tax code on file; the amounts' signs
// for the batch's kind (an opening balance's all of one sign). `add` appends each fault
// of a line to `why`, in the sales ledger's words.
class BatchLineChecks {
public:
    BatchLineChecks(const Book& c, const Batch& b, std::string analysis_type, std::string analysis_name, bool taxed);
    ~BatchLineChecks();
    void add(const BatchLine& l, std::vector<std::string>& why);
    // "Line n: first; second".
    static std::string fault(int n, const std::vector<std::string>& why);

private:
    struct Codes;
    const Book& c_;
    const Batch& b_;
    std::string analysis_type_, analysis_name_;
    bool taxed_;
    std::unique_ptr<Codes> codes_;
};

// What a posting made: the transaction codes, one per line, in line order.
struct BatchPosted {
    std::vector<std::string> tcodes;
};

// The reasons the lines of `b` cannot be posted, one per failing line ("Line 2: ...");
// empty when every line can be posted.
std::vector<std::string> sl_batch_faults(const Book& c, const Batch& b);

// Saves `b`, marks it posted (today, the user) and posts every line: an invoice or credit
// note (sl_th, sl_td, sl_tx, then sl_post_invoice with "N"; an opening balance is an
// invoice, or a credit note when negative, whose sales leg goes to the opening-balances
// account of the sales ledger settings, refused while none is set), or a payment received (its
// header, the balance, the bank and debtors control legs and, with `b.alloc`, an
// allocation to the customer's oldest open items through sl_allocate, passing over
// disputed items and items held elsewhere). Refused, with nothing written: a posted
// batch, a batch without lines, the faults of sl_batch_faults (each named), a customer
// or the header held elsewhere, a document that could not be posted. On success `b` is
// the posted batch.
frame::Result<BatchPosted> sl_batch_post(const Book& c, Batch& b);

// Why a line of a batch cannot be posted: thrown by a ledger's posting of one line inside
// sl_batch_post_lines, it undoes the whole batch.
struct BatchLineRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The posting of a batch of either ledger, for that ledger's engine once it has checked
// every line and holds the accounts the lines post to: the header held (one attempt,
// refused "Batch in use by another user or form?"), then in one nominal::PostingBatch
// `b` saved and stamped posted (today, the user) and `post` called for each line in list
// order, its transaction code kept; committed only when every line posted. A line that
// throws BatchLineRefused, a value too wide for its field or a record held elsewhere
// refuses the whole batch ("The batch was not posted: ..."), nothing of it written. On
// success `b` is the posted batch.
frame::Result<BatchPosted> sl_batch_post_lines(const Book& c, Batch& b,
                                               const std::function<std::string(const Batch&, const BatchLine&)>& post);

}  // namespace acc::sales
