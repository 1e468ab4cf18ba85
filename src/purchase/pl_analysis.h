// Purchase analysis codes (`ac_cd` type "R"): the nominal account a purchase line is
// posted to, the category of the purchase (resale, expense or overhead, asset), whether it
// is goods, labour or a service, its default tax code and the commodity code of its goods.
//
//   PurchaseAnalysisCode a{.code = "MATS", .desc = "Materials", .category = 1, .kind = 1,
//                          .account = "5000"};
//   auto r = purchase::save_purchase_analysis(book, a, /*is_new=*/true);
//   if (!r) tell(r.reason());                   // nothing was written
//
// Every write is one transaction and is refused, with nothing written, when the code
// would break what purchases rely on: the account set and existing, a category and a
// kind chosen, an existing tax code. A code that any table holds (purchase and order
// lines, the cost lines of sales documents, stock items, suppliers, batch lines, the
// stock settings) is neither deleted nor changed: the table would keep a code that no
// longer exists.
#pragma once

#include <optional>
#include <string>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::purchase {

using frame::Book;

// A purchase analysis code as the maintenance window shows it: the account by its visible
// code (ac_accno), the tax code as typed.
struct PurchaseAnalysisCode {
    std::string code;
    std::string desc;
    int category = 0;  // 1 stock or service for resale, 2 expense or overhead, 3 asset
    int kind = 0;      // analysis_kind: 1 goods, 2 labour, 3 service; 0 not set
    std::string tax_code;
    std::string account;
    std::string commodity;
    std::string notes;
};

// The texts of the window and its engine calls.
namespace purchase_analysis_text {
inline constexpr const char* in_use = "Purchase code already in use, please use another.  ";
inline constexpr const char* pick = "Please click on the down arrow to the right of the input field to select from the list.  ";
inline constexpr const char* no_code = "Can not save, you need to enter a purchase analysis code.  ";
inline constexpr const char* gone = "This purchase analysis code no longer exists.  ";
}  // namespace purchase_analysis_text

// The code as stored; nothing when there is no "R" code of that name.
std::optional<PurchaseAnalysisCode> load_purchase_analysis(const Book& book, const std::string& code);

// Why the code could not be saved as it stands, or nothing. A new code is also tested
// against the codes already there; an existing one may keep a stored category that is
// none of the three (codes made elsewhere).
std::optional<std::string> purchase_analysis_fault(const Book& book, const PurchaseAnalysisCode& a, bool is_new);

// Appends a new code (with its created stamp) or writes an existing one (with its edited
// stamp, and the type a code made by the nominal ledger's link lacked). The tax code is
// stored as the two-character right-aligned number documents read; the account as its
// internal number.
frame::Result<bool> save_purchase_analysis(const Book& book, const PurchaseAnalysisCode& a, bool is_new);

// The description of the first table that holds the code, or nothing.
std::optional<std::string> purchase_analysis_in_use(const Book& book, const std::string& code);

// Deletes an unused code.
frame::Result<bool> delete_purchase_analysis(const Book& book, const std::string& code);

// Renames an unused code to a code not yet used, and notes the change in its notes.
frame::Result<bool> change_purchase_analysis_code(const Book& book, const std::string& old_code,
                                                  const std::string& new_code);

}  // namespace acc::purchase
