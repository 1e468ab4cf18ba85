// Pages of a list read straight from an index order, so that a list reads only the
// rows it shows. The list is one or more key ranges (prefixes) of the cursor's
// controlling order, read one after another in that order (descending orders too);
// each page reads its rows from where the page before it ended, and a row the list
// does not take (a filter) is passed over.
//
//   IndexPages pages(15);
//   pages.reset({acode + "C", acode + "H"});
//   rows = pages.read(cursor, 0, [](db::Cursor& r) -> std::optional<std::string> { ... });
//   next.set_enabled(pages.has_next());
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"

namespace acc::frame {

class IndexPages {
public:
    // The row of the cursor's record, or nothing to pass it over.
    using Take = std::function<std::optional<std::string>(db::Cursor&)>;

    // `fields`: what `take` reads of a record, for a page of a wide table (each page is
    // then read narrow, db::Cursor::Narrow); none: whole records.
    explicit IndexPages(int page_rows, std::vector<std::string_view> fields = {})
        : page_rows_(page_rows), fields_(std::move(fields)) {}
    int page_rows() const { return page_rows_; }

    // Starts the list again over these key ranges (an empty prefix: the whole order).
    void reset(std::vector<std::string> prefixes);
    // As reset, the first page beginning at record `recno` of the first range (a record
    // the cursor found there) and reading on from it.
    void reset_at(std::vector<std::string> prefixes, int64_t recno);
    // The rows of page `n` (0-based; a page not reached yet gives the last one read).
    std::vector<std::string> read(db::Cursor& c, int n, const Take& take);
    // The page last read, and whether a page follows it.
    int page() const { return page_; }
    bool has_next() const { return page_ + 1 < static_cast<int>(starts_.size()); }

private:
    struct Start {
        size_t range = 0;
        int64_t recno = 0;  // 0: the beginning of the range
    };
    // Puts the cursor on the first record at or after `at` that the list takes; false
    // when none is left. `here`: the cursor already stands on `at`.
    bool land(db::Cursor& c, Start& at, const Take& take, std::optional<std::string>* row, bool here = false);

    int page_rows_;
    std::vector<std::string_view> fields_;
    std::vector<std::string> prefixes_;
    std::vector<Start> starts_;
    int page_ = 0;
};

}  // namespace acc::frame
