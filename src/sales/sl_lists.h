// The ledger's lists of transactions for all customers over a date range: the posted
// transactions (by kind, department and outstanding only, with their totals), the saved
// documents and the proformas. Each list is read through an index order from its first
// date, one page at a time by the window (frame::IndexPages over the key ranges given
// here); the rows carry the codes their actions use after the visible width. Reads only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// The key prefixes of a date-led order (`DTOS(date)+...`) that hold exactly the dates
// from..to: whole months where they fit, single days at the ends. None when to < from.
std::vector<std::string> sl_date_prefixes(Date from, Date to, std::string_view lead = {});

// ---- The posted transactions.
struct TransactionListFilter {
    Date from, to;
    int type = 0;                 // 0: every kind; else the th_type
    std::string department;       // empty: every department
    bool outstanding_only = false;
};

inline constexpr int transaction_row_width = 129;  // visible: the tax registration ends it
inline constexpr const char* transaction_list_heading_start =
    "Date     A/c      Customer          Type          Ref      Description/Job    Value       Ostdg        Cost";

// Whether the list takes the record the cursor (sl_th) stands on.
bool sl_transaction_listed(const TransactionListFilter& f, db::Cursor& th);
// The row of the record the cursor stands on: the visible columns, then the transaction
// code (8), the kind (2), the internal customer code (8) and the record number (8).
std::string sl_transaction_row(const Book& c, db::Cursor& th);
// The pieces of the hidden part of a row.
std::string sl_row_tcode(const std::string& row);
std::string sl_row_acode(const std::string& row);
int64_t sl_row_recno(const std::string& row);

struct TransactionListTotals {
    int64_t count = 0;
    Decimal value, ostdg, cost;
};
// The count and totals of the listed transactions, read in one pass over the range with
// only the fields they need.
TransactionListTotals sl_transaction_totals(const Book& c, const TransactionListFilter& f);
// The same over a ledger's headers in their date order (`DTOS(th_tdate)+...`); `cost`
// false for a ledger whose headers keep no cost.
TransactionListTotals transaction_totals(const Book& c, db::IndexOrder by_date, const TransactionListFilter& f,
                                         bool cost);
// Every listed row, in the list's order (for printing and copying the whole list).
std::vector<std::string> sl_transaction_rows(const Book& c, const TransactionListFilter& f);

// ---- Saved documents and proformas.
inline constexpr int document_row_width = 95;
// Whether the record is a saved document of the chosen kind (0: every kind).
bool sl_saved_listed(int type, db::Cursor& th);
// Whether the record is a proforma listed (`open_only`: not invoiced, not cancelled, or
// from sales order processing with its stock moved there).
bool sl_proforma_listed(bool open_only, db::Cursor& th);
// The row of a saved document (`proforma` false: its kind) or a proforma (its reference):
// 95 visible characters, 5 blanks, the transaction code (8), the kind (2), the internal
// customer code (8).
std::string sl_document_row(const Book& c, db::Cursor& th, bool proforma);
// The rows of every listed saved document or proforma, and the total value of them.
struct DocumentList {
    std::vector<std::string> rows;
    Decimal total;
};
DocumentList sl_saved_documents(const Book& c, Date from, Date to, int type);
DocumentList sl_proformas(const Book& c, Date from, Date to, bool open_only);

}  // namespace acc::sales
