// Sales analysis codes (`ac_cd` type "S"): the sales, stock and cost-of-sales accounts a
// document line is posted to, whether the line is goods, labour or a service, its default
// tax code and the commodity code of its goods.
//
//   AnalysisCode a{.code = "GOODS", .desc = "Goods sold", .kind = analysis_kind::goods,
//                  .sales_account = "4000"};
//   auto r = sales::save_sales_analysis(book, a, /*is_new=*/true);
//   if (!r) tell(r.reason());                   // nothing was written
//
// Every write is one transaction and is refused, with nothing written, when the code
// would break what documents rely on: the sales account set and existing, the three
// accounts pairwise different where set, a kind of goods, labour or service, an existing
// tax code. A code that any table holds (document, cost and batch lines, stock items,
// customers' lines sold, the stock settings) is neither deleted nor changed: the lines
// would lose their accounts.
#pragma once

#include <optional>
#include <string>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::sales {

using frame::Book;

// A sales analysis code as the maintenance window shows it: accounts by their visible
// code (ac_accno), the tax code as typed.
struct AnalysisCode {
    std::string code;
    std::string desc;
    int kind = 0;  // analysis_kind: 1 goods, 2 labour, 3 service; 0 not set
    std::string tax_code;
    std::string sales_account, stock_account, cogs_account;
    std::string commodity;
    std::string notes;
};

// The code as stored; nothing when there is no "S" code of that name.
std::optional<AnalysisCode> load_sales_analysis(const Book& book, const std::string& code);

// Why the code could not be saved as it stands (the message the window shows), or
// nothing. A new code is also tested against the codes already there.
std::optional<std::string> sales_analysis_fault(const Book& book, const AnalysisCode& a, bool is_new);

// Appends a new code (with its created stamp) or writes an existing one (with its edited
// stamp). The tax code is stored as the two-character right-aligned number documents
// read; accounts as internal account numbers.
frame::Result<bool> save_sales_analysis(const Book& book, const AnalysisCode& a, bool is_new);

// The description of the first table that holds the code, or nothing.
std::optional<std::string> sales_analysis_in_use(const Book& book, const std::string& code);

// Deletes an unused code.
frame::Result<bool> delete_sales_analysis(const Book& book, const std::string& code);

// Renames an unused code to a code not yet used, and notes the change in its notes.
frame::Result<bool> change_sales_analysis_code(const Book& book, const std::string& old_code,
                                               const std::string& new_code);

// Shared with the purchase analysis codes: the tax code number a typed default tax code
// selects (its leading digits; none: 0), nothing when it is blank; and the notes of a
// code whose code is changed, with the line that says so.
std::optional<int> analysis_tax_number(const std::string& typed);
}  // namespace acc::sales
