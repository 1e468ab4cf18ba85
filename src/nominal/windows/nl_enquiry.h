// What the enquiry windows of the nominal ledger share: the focus of their lists, the
// drill-down from a row, and pages of records read from an index order one page at a
// time, so that a list reads only the rows it shows. Their fixed-width rows are made
// with the frame's list formatting (frame/report/report_format.h `list_amount` ...).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"
#include "platform/db/cursor.h"

namespace acc::nominal {

// The list takes the focus when the mouse enters it while its window is the active one.
void focus_on_enter(frame::Window& w, forms::ListBox& list);
// Opens the record of `table` whose key in `order` is `key` through the record
// drill-down (which checks the user's rights); a refusal is shown to the user.
void drill_down(frame::Window& w, const char* table, int order, const std::string& key);

// The records of one key prefix of an index order, a page at a time. `row` gives the
// row of the current record, or nothing to pass it over (a deleted leg). Only the
// records of the pages shown are read, and of them only `fields` (what `row` reads)
// with the orders' keys (db::Cursor::Narrow; none given: whole records); paging back
// goes to a page's remembered start.
class RecordPages {
public:
    using Row = std::function<std::optional<std::string>(db::Cursor&)>;
    explicit RecordPages(int page_rows, std::vector<std::string_view> fields = {})
        : page_rows_(page_rows), fields_(std::move(fields)) {}

    // The first page: from the first record of `prefix` in `order` (descending: from
    // its last one).
    std::vector<std::string> first(db::Cursor& c, int order, bool descending, std::string prefix, Row row);
    // The page after / before the one shown; the page shown when there is none.
    std::vector<std::string> next(db::Cursor& c);
    std::vector<std::string> previous(db::Cursor& c);
    // The page shown read again (the first page when its first record has gone).
    std::vector<std::string> again(db::Cursor& c);
    bool has_next() const { return next_ != 0; }
    bool has_previous() const { return starts_.size() > 1; }
    // Record number of row n (1-based) of the page shown; 0 outside it.
    int64_t recno(int n) const { return n >= 1 && n <= static_cast<int>(recnos_.size()) ? recnos_[n - 1] : 0; }
    int page_rows() const { return page_rows_; }

private:
    std::vector<std::string> read(db::Cursor& c, int64_t from);
    bool inside(db::Cursor& c) const;

    int page_rows_;
    std::vector<std::string_view> fields_;
    int order_ = 1;
    bool descending_ = false;
    std::string prefix_;
    Row row_;
    std::vector<int64_t> starts_;  // first record of each page up to the one shown
    std::vector<int64_t> recnos_;  // records of the rows shown
    std::vector<std::string> rows_;
    int64_t next_ = 0;             // first record of the next page; 0 when none
};

}  // namespace acc::nominal
