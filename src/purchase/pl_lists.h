// The ledger's enquiry lists of all suppliers over a date range: the posted transactions
// (by kind, department and outstanding only, with their totals) and the proformas
// received. Each list is read through the date order (pl_th order 3) one page at a time
// by the window (frame::IndexPages over sales::sl_date_prefixes); the filter and the
// totals are the sales ledger's (sales/sl_lists.h). A row carries the codes its actions
// use after its visible width. Reads only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/db/cursor.h"
#include "sales/sl_lists.h"

namespace acc::purchase {

using frame::Book;
using sales::TransactionListFilter;
using sales::TransactionListTotals;

// ---- The posted transactions.
inline constexpr int transaction_row_width = 117;  // visible: the tax registration (20) ends it
inline constexpr const char* transaction_list_heading_start =
    "Date     A/c      Supplier          Type          Ref      Description/Job    Value       Ostdg";

// The row of the record the cursor (pl_th) stands on: the visible columns, then the
// transaction code (8), the kind (2), the internal supplier code (8), the record number
// (8) and the outstanding amount (18).
std::string pl_transaction_row(const Book& c, db::Cursor& th);
// The pieces of the hidden part of a row.
std::string pl_row_tcode(const std::string& row);
std::string pl_row_acode(const std::string& row);
int64_t pl_row_recno(const std::string& row);
Decimal pl_row_ostdg(const std::string& row);

TransactionListTotals pl_transaction_totals(const Book& c, const TransactionListFilter& f);
// Every listed row, in the list's order (for printing and copying the whole list).
std::vector<std::string> pl_transaction_rows(const Book& c, const TransactionListFilter& f);

// ---- The proformas received (status "P").
inline constexpr int proforma_row_width = 95;
inline constexpr const char* proforma_list_heading =
    "Date     A/c      Supplier                       Ref.          Description/Job            Value";
bool pl_proforma_listed(db::Cursor& th);
// 95 visible characters, then the transaction code (8), the kind (2), the supplier (8).
std::string pl_proforma_row(const Book& c, db::Cursor& th);
struct ProformaTotals {
    int64_t count = 0;
    Decimal value;
};
ProformaTotals pl_proforma_totals(const Book& c, Date from, Date to);
std::vector<std::string> pl_proforma_rows(const Book& c, Date from, Date to);

}  // namespace acc::purchase
