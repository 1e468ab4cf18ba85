// What the nominal ledger settings window keeps in the company settings `ac_st`, and
// how it writes them: the fields it edits are read once when it opens; at OK only the
// slots it writes are locked, just for the write, and when another session changed any
// of those fields meanwhile nothing is written and the save is refused. The analysis
// codes that the link of analysis codes to nominal accounts needs are created in the
// same transaction. Gateway logins are sealed under the company's data key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "frame/procs/settings.h"
#include "frame/result.h"
#include "platform/sys/value.h"

namespace acc::nominal {

using frame::Book;

// The accounts a ledger's settings window shows by visible code (ac_accno) and keeps by
// internal number (ac_ncode), converted both ways on one cursor of the book's nl_ac.
class SettingAccounts {
public:
    explicit SettingAccounts(const Book& book);
    // The visible code of an internal number; empty when blank or no account has it.
    std::string visible(const std::string& ncode);
    // Reads the visible codes of these internal numbers in one go; `visible` then answers
    // them from what was read.
    void prefetch(const std::vector<std::string>& ncodes);
    // The internal number of a visible code typed (8 blanks for an empty one); none when
    // no account has exactly that code.
    std::optional<std::string> internal(const std::string& accno);

private:
    frame::Borrowed tables_;
    db::Cursor& ac_;
    std::map<std::string, std::string> read_;  // key (ac_ncode at its width) -> visible code
};

// Whether a settings field's new value is the one it holds, as stored (texts compared
// without their trailing blanks).
bool same_setting(const Value& a, const Value& b);

// Drops from `wanted` every field whose value is the one `loaded` holds, so that a save
// neither locks nor rewrites what stays.
void drop_unchanged(const frame::SlotValues& loaded, frame::SlotValues& wanted);

// Whether a format typed in a settings window holds only the characters of `allowed`
// and, for a number format, at most `decimals` places after its one point (-1: any).
bool format_chars_ok(const std::string& f, std::string_view allowed, int decimals);

// The settings fields' store is the frame's (frame/procs/settings.h).
using frame::key_of;
using frame::read_slot_values;
using frame::remember_choices;
using frame::SlotKey;
using frame::SlotValues;
using frame::write_slot_values;

// Appends the analysis code that follows an account when analysis codes are linked to
// nominal accounts (expense and asset accounts: "R", income accounts: "S"), unless one
// exists under the account's visible code; false when none was made.
bool add_linked_analysis_code(const Book& c, int type, const std::string& accno, const std::string& desc,
                              const std::string& ncode);

// Creates the missing linked analysis codes: a purchase analysis code ("R") for each
// expense or asset account and a sales analysis code ("S") for each income account that
// has none under its visible code; existing codes are left alone. Returns how many.
int update_analysis_codes(const Book& c);

// A gateway login (or another secret) sealed under the company's data key, padded with
// blanks to `width` characters first so that the sealed text does not tell its length
// (empty stays empty); none when the company has no data key that opens under this
// installation.
std::optional<std::string> seal_setting(const Book& c, const std::string& plain, size_t width = 64);
// The login back from its sealed text, trimmed; empty when empty or it does not open.
std::string open_setting(const Book& c, const std::string& sealed);

// Whether the company keeps an HMRC gateway login (the VAT submission's, the EC Sales
// List's), and their clearing, under locks of their slots (a company's country or tax
// registration changed).
bool has_gateway_logins(const Book& c);
frame::Result<bool> clear_gateway_logins(const Book& c);

}  // namespace acc::nominal
