// Records that must stay unique by their key in tables that several sessions append to
// (the remembered window sizes, the data dictionary, the saved-report store, code
// tables): the test for an existing record and the append are one step, so a second
// session cannot append the same key between the test and the append.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/db/cursor.h"

namespace acc::frame {

// Seeks the whole key in the cursor's controlling order and appends the record only
// when no record has that key, both inside one write transaction of the table's
// database (which other sessions' writers wait for). True when the record was
// appended; either way the record with the key is the current one.
bool append_unique(db::Cursor& table, std::string_view key, const std::vector<db::Assignment>& values);

// A table's field that holds codes of one kind (an analysis code, say), and the order that
// leads with that field, when the table has one (it is then sought, not scanned).
struct CodeUse {
    std::string_view table, field;
    const db::IndexOrder* order = nullptr;
};
// The description of the first table whose field holds exactly the code (trimmed, upper
// case), or none. A table the data set does not have, or whose layout has no such field,
// holds nothing.
std::optional<std::string> table_holding(const Book& book, std::span<const CodeUse> uses, const std::string& code);

}  // namespace acc::frame
