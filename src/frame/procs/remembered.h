// Remembered entries: what users typed into inputs before, kept in the company's shared
// table `ac_au` under a source key (an input kind's key, often followed by a customer's
// internal code so that each customer has a list of its own) and offered again while a
// user types into an input of that kind (frame/window/remembered_inputs.h). Keys and
// entries compare without regard to case.
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::frame {

// The entries kept under the source key, in the order of their text; none when the
// company's data set has no table of them yet. At most `limit` entries.
std::vector<std::string> remembered_entries(const Book& c, const std::string& source, size_t limit = 500);

// Keeps an entry typed under the source key: a new one counted once and stamped now,
// one kept already (in any case) counted once more. Trailing blanks do not count; an
// empty entry or key is refused, and so is a data set without the table.
Result<bool> remember_entry(const Book& c, const std::string& source, const std::string& entry);

// Keeps the entry as remember_entry does unless an entry kept under the source key begins
// with `start` (without regard to case) already; false when one did.
Result<bool> remember_entry_unless_begun(const Book& c, const std::string& source, const std::string& start,
                                         const std::string& entry);

}  // namespace acc::frame
