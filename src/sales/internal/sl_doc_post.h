// The posting step of a document save: the stock and the ledger of the document just
// written, and the allocation of a credit note made from an invoice. Runs inside the
// save's transaction (sl_doc_save.h), which holds every record it waits for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"
#include "sales/internal/sl_rows.h"
#include "sales/sl_document.h"
#include "sales/sl_proc.h"

namespace acc::sales {

// The settings a posting reads: the minimum-postings mode and the control accounts.
struct PostingSettings {
    bool minimum = false;
    std::string debtors, internal_control, discount_account, cis_account, default_sales;
};

// The settings as they stand, for a caller posting many documents in one transaction to
// read once.
PostingSettings read_posting_settings(const Book& book);

// sl_post_invoice (sl_proc.h) of the document as read: the header, lines, cost lines and
// tax rows are taken from `rows`, the customer read here, the settings too unless given.
// The header record stays where it is; its posting fields are written by record number.
// A `sales_account` given takes every line's sales leg in place of the account of its
// analysis code (an opening balance's leg goes to the opening-balances account).
frame::Result<PostedDocument> sl_post_invoice(const Book& book, const DocumentRows& rows, std::string_view cpay,
                                              std::string_view sales_account = {},
                                              const PostingSettings* settings = nullptr);
// As above, in the caller's borrowed tables, which it puts back when it is done.
frame::Result<PostedDocument> sl_post_invoice(const Book& book, frame::Borrowed& tables, const DocumentRows& rows,
                                              std::string_view cpay);

// cost_save (sl_doc_costs.h), giving the cost lines it wrote as the save hands them to
// the posting: in identity order, each with its record.
std::vector<CostRow> cost_save_rows(const Book& c, Document& d, bool posting);
// As above, in the caller's borrowed tables (the save's), put back by it.
std::vector<CostRow> cost_save_rows(const Book& c, frame::Borrowed& tables, Document& d, bool posting);

struct PostStep {
    std::optional<PostedDocument> posted;  // none: the kind goes to no ledger
    std::string nl_label;                  // "N/L transaction number: N..." when legs were posted
    Decimal allocated;                     // taken off the credit note's source
    bool source_missing = false;           // the source named by `source` is not on file
};

// Moves the stock of the written document `rows` (read once the save has written it) of
// kind `kind` (sl_stock_update for an edit, else sl_post_stock; only without a
// sales-order code or when orders book out their stock) and posts it (kinds I, D, C, R)
// with `pay`, each step taking the rows. A credit note with a `source` (the invoice it
// was made from) and `allocate` is allocated to it through sl_allocate when the source is
// posted ("C") and both have something outstanding; the allocation date follows the
// cash-accounting rule. Refused with the reason of the step that refused. The tables are
// the caller's borrowed ones (the save's), put back by it.
frame::Result<PostStep> tran_post(const Book& c, frame::Borrowed& tables, std::string_view kind, bool edit,
                                  bool update_sopdel, DocumentRows& rows, std::string_view pay, std::string_view source, bool allocate);

}  // namespace acc::sales
