// The writes of the general code table `ac_cd` as its code maintenance windows make
// them: saving a new or changed code, deleting one, giving one another code, copying a
// code type from another company and restating the currencies against a new base
// currency. Each is one transaction that leaves the table as it was when refused.
//
//   CodeSave s{"D", "SALES", 0, {{"cd_desc", Value("Sales")}}, std::nullopt};
//   frame::Result<int64_t> r = save_code(book, s, "Department code already in use ...");
//   if (!r) show(r.reason()); else selected = *r;
//
// A code's key in order 1 is its type letter and the code padded to 8 (`code_key`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"

namespace acc::company {

// A field of a company table that holds codes of one code type; a field narrower than
// the code holds its first characters (a 3-character currency field).
struct CodeUse {
    std::string table;
    std::string field;
};

// The description of the first company table that holds the code in one of the fields
// named, or nothing. Tables or fields the company does not have are passed over; a
// numeric field is compared with the code by value (a tax code " 5" and 5).
std::optional<std::string> code_used_in(const frame::Book& c, const std::vector<CodeUse>& uses, const std::string& code);

// The code as its key in `ac_cd` order 1: type letter + code padded to 8 (leading blanks
// kept: a tax code " 5" is right-aligned).
std::string code_key(const std::string& type, const std::string& code);

// An entry of the company diary written with a saved code (a currency's changed rate).
struct CodeDiaryNote {
    std::string brief, notes;
};

// A code as its window saves it.
struct CodeSave {
    std::string type;                      // cd_type letter
    std::string code;                      // upper case, trimmed
    int64_t recno = 0;                     // the record shown; 0: a new code
    std::vector<db::Assignment> values;    // the detail fields
    std::optional<CodeDiaryNote> diary;    // written to the diary with the code
};

// Appends a new code (with the creation stamp) or replaces the shown one (with the edit
// stamp), and writes the diary note with it. A new code is tested again as it is
// appended, so of two sessions adding the same code one gets it: the other is refused
// with `in_use_message`. A shown record that has gone is refused too. The record number
// written is handed back.
frame::Result<int64_t> save_code(const frame::Book& c, const CodeSave& s, const std::string& in_use_message);

// Deletes the code of record `recno`; refused while a table of `uses` holds it ("This
// <noun> code is in use (<table>) and can not be deleted.  ") or when it has gone.
frame::Result<bool> delete_code(const frame::Book& c, int64_t recno, const std::vector<CodeUse>& uses,
                                const std::string& noun);

// Gives the code of record `recno` (type `type`) the code `new_code`, with a line of its
// notes saying so. Refused with `in_use_message` when the type has `new_code` already,
// and while a table of `uses` holds the old code ("... can not be changed.  ").
frame::Result<bool> change_code(const frame::Book& c, int64_t recno, const std::string& type, const std::string& new_code,
                                const std::vector<CodeUse>& uses, const std::string& noun,
                                const std::string& in_use_message);

// Copies the codes of one type from the company whose data folder is `data_folder`
// (named `name` in the notes of each copy): every code the type lacks here is appended
// with a note "Copied from ..." and this user's creation stamp; codes it has stay as
// they are. The number of codes copied (0 when the folder holds no code table).
int copy_codes_from(const frame::Book& c, const std::string& type, const std::string& data_folder,
                    const std::string& reports_folder, const std::string& name);

// What restating the currencies against a new base currency changed.
struct BaseCurrencySet {
    std::string code, name;  // the new base currency
};

// Makes currency `code` the base: its rate becomes 1 and every other rate is divided by
// its old rate (7 decimals), each change written to the diary, in one transaction; then
// the company record `sys_co` takes the code and name. Refused for a code longer than 3
// characters, and while the company has postings.
frame::Result<BaseCurrencySet> set_base_currency(const frame::Book& c, const std::string& code);

// The diary's brief text of a currency's rate change (the History list reads the new
// rate after " to ").
std::string rate_change_brief(const std::string& code, const Decimal& from, const Decimal& to);

}  // namespace acc::company
