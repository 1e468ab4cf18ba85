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
#include "frame/result.h"
#include "platform/sys/value.h"

namespace acc::nominal {

using frame::Book;

// A field of a slot: the slot's record number and the field.
using SlotKey = std::pair<int, data::SlotField>;
inline SlotKey key_of(data::SettingSlot s) { return {s.number, s.field}; }
using SlotValues = std::map<SlotKey, Value>;

// The current values of the fields (a missing slot reads as a null value).
SlotValues read_slot_values(const Book& c, const std::vector<data::SettingSlot>& fields);

// Writes `wanted` under record locks of just their slots, in one transaction, when every
// field still holds what `loaded` says; `before_write` runs inside the transaction first
// (the analysis-code link). Refused, with nothing written, when a slot cannot be locked
// or another session changed one of the fields since they were loaded.
frame::Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, const SlotValues& wanted,
                                      const std::function<void()>& before_write = {});
// The same, `amend` running under the locks inside the transaction before the fields are
// checked and written: it may change the values of fields already in `wanted` (a code
// made in the transaction) and throws to refuse the whole save.
frame::Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, SlotValues wanted,
                                      const std::function<void(SlotValues& wanted)>& amend);

// Writes choices a window remembers (a list's order, its columns) into their slots in one
// transaction, each slot's record tried once and held just for its write: a slot another
// session holds keeps its value, as a remembered choice is not worth a wait. Returns the
// number of slots written.
int remember_choices(const Book& c, const SlotValues& values);

// Appends the analysis code that follows an account when analysis codes are linked to
// nominal accounts (expense and asset accounts: "R", income accounts: "S"), unless one
// exists under the account's visible code; false when none was made. `cd` is ac_cd.
bool add_linked_analysis_code(db::Cursor& cd, int type, const std::string& accno, const std::string& desc,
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
