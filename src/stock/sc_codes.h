// The stock ledger's codes of the general code table and its band names: the stock
// adjustment reasons (ac_cd type "K") with the account each posts to, and the names of
// the sales and purchase discount and markup bands (slots 151 and 152, memo).
//
// A reason that the stock settings name (opening balances, stock take) or that any
// adjustment or opening balance carries is neither deleted nor re-coded: the movement
// window and the settings would lose it. An account typed for a reason must be in the
// chart; a reason is never stored with an account that is not.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::stock {

using frame::Book;

inline constexpr const char* reason_in_use_message = "Reason code already in use, please use another.  ";
inline constexpr const char* reason_empty_message = "Can not save, you need to enter an adjustment reason code.  ";
inline constexpr const char* account_not_found = "Code not found?";

// A reason as the window shows it: the account by its visible code (ac_accno).
struct ReasonCode {
    std::string code, desc, accno;
};

// Why the reason could not be saved as it stands, or nothing.
std::optional<std::string> reason_fault(const Book& c, const ReasonCode& r, bool is_new);
// Appends a new reason (created stamp) or writes an existing one (edited stamp).
frame::Result<bool> save_adjust_reason(const Book& c, const ReasonCode& r, bool is_new);
// What holds the reason ("the stock settings", the movements' description), or nothing.
std::optional<std::string> adjust_reason_in_use(const Book& c, const std::string& code);
frame::Result<bool> delete_adjust_reason(const Book& c, const std::string& code);
// Renames an unused reason to a code not yet used, and logs the change in cd_text.
frame::Result<bool> change_adjust_reason_code(const Book& c, const std::string& old_code, const std::string& new_code);

// The ten band names of a memo: D1-D5 then M1-M5, 8 characters each (a short memo
// reads as blanks).
using BandNames = std::array<std::string, 10>;
BandNames split_band_names(const std::string& memo);
// The memo of ten names: each cut or padded to 8, 80 characters in all.
std::string join_band_names(const BandNames& names);
BandNames read_band_names(const Book& c, bool purchase);
// Writes both memos in one transaction, under the locks of their two slots: refused while
// another session holds one.
frame::Result<bool> save_band_names(const Book& c, const BandNames& sales, const BandNames& purchase);

// Whether a supplier part record names the manufacturer.
bool manufacturer_in_use(const Book& c, const std::string& code);

}  // namespace acc::stock
