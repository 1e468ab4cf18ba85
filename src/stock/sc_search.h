// The stock search: a text looked for anywhere in the items' codes, descriptions, extra
// descriptions, bin locations and notes, optionally among one supplier's parts only. The
// text is one phrase taken literally (no wildcards, no SQL), matched without regard to
// case. Each matching field gives one row; the caller's step function runs after every
// record walked and ends the search by returning false.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"

namespace acc::stock {

using frame::Book;

// Which fields are searched.
struct SearchFields {
    bool code = true, desc = true, extra = true, bins = true, notes = true;
    bool item_data() const { return extra || bins || notes; }
};

// One result row: the 99-character text (stock code, the alias mark, the description,
// the field found in, blanks, the internal code) and the internal code; the marker row
// of a stopped search has no code.
struct SearchRow {
    std::string text;
    std::string scode;
};
inline constexpr const char* search_stopped_row = "***  Search stopped  ***";

struct SearchProgress {
    int64_t searched = 0, total = 0;  // total 0: not known (a supplier's parts)
    int64_t found = 0;
};

struct SearchResult {
    std::vector<SearchRow> rows;
    int64_t searched = 0;
    bool stopped = false;  // the step function ended it (the marker row is the last row)
};

// `supplier`: a supplier's internal code (ac_acode), or empty for every item.
SearchResult sc_search_stock(const Book& c, std::string_view text, const SearchFields& fields,
                             std::string_view supplier, const std::function<bool(const SearchProgress&)>& step);

}  // namespace acc::stock
