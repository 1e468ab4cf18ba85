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
#include "frame/procs/settings.h"
#include "frame/result.h"
#include "platform/sys/value.h"

namespace acc::nominal {

using frame::Book;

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
