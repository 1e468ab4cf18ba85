// The lists of the supplier window's remittance, proforma and factor pages, one page of
// rows at a time read from their index ranges (frame::IndexPages): the supplier's
// remittance advices newest first, the lines of one advice, the proformas received
// (status "P") newest first in the base currency, and the factors in code order. Each
// row carries the code the page's buttons act on. Reads only.
//
//   frame::IndexPages pages(account_list_rows);
//   pages.reset({pl_advices_key(acode)});
//   std::vector<ListedRow> rows = pl_advice_page(book, pages, 0);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/index_pages.h"

namespace acc::purchase {

using frame::Book;

// Rows read for one page of these lists.
inline constexpr int account_list_rows = 100;

struct ListedRow {
    std::string line;  // as the list shows it
    std::string code;  // the advice, transaction or factor code; blank on an empty row
};

inline constexpr const char* advice_heading = "Raised      Reference        Value  PaidOn";
inline constexpr const char* advice_line_heading = "Date     Type          Ref.          Payment";
inline constexpr const char* proforma_heading =
    "Received  DelDueOn  Paid      Description/Job       Our P/O                 Value";
inline constexpr const char* factor_heading = " Factor name and address";
inline constexpr const char* diary_heading = "Date        Type      User    Description";
inline constexpr const char* contact_heading = "Name                Telephone           Mobile              Email address";
inline constexpr const char* letter_heading = "Date      By      Title/Description";
inline constexpr const char* dispute_heading = "Date      Resolved  Details";

// The key range of a supplier's advices in pl_ra order 1 (read descending).
std::string pl_advices_key(std::string_view acode);
// Raise date (10), 2 blanks, the advice code (8), the value (14), 2 blanks, the paid
// date (10, blank while unpaid): 46 characters.
std::vector<ListedRow> pl_advice_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of one advice's lines in pl_rd order 1.
std::string pl_advice_lines_key(std::string_view rcode);
// Date (8), the type's name (13), reference (8), the amount to pay (13), then the
// transaction code and the type: 54 characters. A line whose transaction is gone says
// so; a line without a transaction code is an empty row.
std::vector<ListedRow> pl_advice_line_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of a supplier's proformas in pl_th order 1 (read descending).
std::string pl_proformas_key(std::string_view acode);
// Received, delivery due and paid dates, description, our order reference, the base
// value and "c" for another currency: 82 characters.
std::vector<ListedRow> pl_proforma_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of a supplier's factors in pl_fa order 1.
std::string pl_factors_key(std::string_view acode);
// pl_factor_row of each factor (250 characters).
std::vector<ListedRow> pl_factor_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of a supplier's diary entries in ac_dr order 1 (read descending).
std::string pl_diary_key(std::string_view acode);
// The entries the book's user may see: the date (10, four-digit year), the kind's name
// (8, "?" for kind 0), the user (6) and the brief (57), two blanks between; 87 characters.
std::vector<ListedRow> pl_diary_page(const Book& c, frame::IndexPages& pages, int n,
                                     const std::function<std::string(int)>& kind_name);

// The key range of a supplier's contacts in pl_ct order 1: those of its own address
// first, then each factor's.
std::string pl_contacts_key(std::string_view acode);
// Name, telephone and mobile (20 each, each cut to leave a blank before the next) and the
// e-mail address (60): 120 characters.
std::vector<ListedRow> pl_contact_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of the supplier's own documents (not its transactions') in ac_lf order 2
// (read descending).
std::string pl_letters_key(std::string_view acode);
// The documents the book's user may see: the date (8), the user (6) and the brief (50),
// two blanks between; 68 characters.
std::vector<ListedRow> pl_letter_page(const Book& c, frame::IndexPages& pages, int n);

// The key range of a supplier's disputes in ac_dh order 2 (read descending).
std::string pl_disputes_key(std::string_view acode);
// Raised and resolved dates (8 each, blank while open) and the brief (50), two blanks
// between; 70 characters.
std::vector<ListedRow> pl_dispute_page(const Book& c, frame::IndexPages& pages, int n);

// A text cut to a list column of `width`, leaving its last character blank so that a
// full value does not run into the next column.
std::string list_column(std::string_view value, size_t width);

}  // namespace acc::purchase
