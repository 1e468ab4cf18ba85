// List focus, drill-down and record pages of the nominal ledger's enquiry windows.
#include "nominal/windows/nl_enquiry.h"

#include <algorithm>

#include "frame/procs/drilldown.h"

namespace acc::nominal {

// Gives lists the focus on mouse entry, opens a transaction from its key, and pages through index
// records that share a prefix. RecordPages keeps a stack of page starts: first() resets it, next()
// pushes the start that read() found by looking one row ahead, previous() pops it and again()
// re-reads its top. Until first() has set the order, prefix and row function, the others return an
// empty page.
void focus_on_enter(frame::Window& w, forms::ListBox& list) {
    list.on_mouse_enter = [&w, &list] {
        if (list.enabled() && w.app().front() == &w) w.app().set_focus(list);
    };
}

void drill_down(frame::Window& w, const char* table, int order, const std::string& key) {
    db::Cursor& c = w.session().select(table);
    c.set_order(order);
    // show_transaction is given only the context, not the key, so the seek has to come first. A
    // key that is not found ends here without a message.
    if (!c.seek_exact(key)) return;
    const std::string problem = frame::show_transaction(w.ctx());
    if (!problem.empty()) w.app().message_box(problem, "Problem", forms::Icon::Exclamation);
}

bool RecordPages::inside(db::Cursor& c) const {
    // With prefix "AB", key "AB1" is inside and "AC" ends the range; an empty prefix takes in the
    // whole order.
    return !c.eof() && !c.bof() && c.key().compare(0, prefix_.size(), prefix_) == 0;
}

std::vector<std::string> RecordPages::first(db::Cursor& c, int order, bool descending, std::string prefix, Row row) {
    order_ = order;
    descending_ = descending;
    prefix_ = std::move(prefix);
    row_ = std::move(row);
    starts_.clear();
    std::optional<db::Cursor::Narrow> narrow;
    if (!fields_.empty()) narrow.emplace(c, fields_);
    c.set_order(order_, descending_);
    c.seek(prefix_);
    // A start of 0 marks an empty list: read() returns no rows for it, and again() then retries
    // from first().
    starts_.push_back(inside(c) ? c.recno() : 0);
    return read(c, starts_.back());
}

std::vector<std::string> RecordPages::next(db::Cursor& c) {
    if (next_ == 0) return rows_;
    starts_.push_back(next_);
    return read(c, next_);
}

std::vector<std::string> RecordPages::previous(db::Cursor& c) {
    // The first page's start is never popped, so starts_.back() stays valid.
    if (starts_.size() < 2) return rows_;
    starts_.pop_back();
    return read(c, starts_.back());
}

std::vector<std::string> RecordPages::again(db::Cursor& c) {
    if (starts_.empty()) return rows_;
    std::vector<std::string> rows = read(c, starts_.back());
    if (!rows.empty()) return rows;
    // The page's first record has gone (or the list was empty): from the first page.
    return first(c, order_, descending_, prefix_, row_);
}

std::vector<std::string> RecordPages::read(db::Cursor& c, int64_t from) {
    rows_.clear();
    recnos_.clear();
    next_ = 0;
    std::optional<db::Cursor::Narrow> narrow;
    if (!fields_.empty()) narrow.emplace(c, fields_);
    c.set_order(order_, descending_);
    if (from == 0 || !c.go(from)) return rows_;
    // The rest of the page and the record telling whether a next page follows.
    c.expect_records(static_cast<size_t>(std::max(page_rows_, 1)));
    while (inside(c)) {
        if (auto r = row_(c)) {
            // The check comes after row_ has accepted the record, so passed-over records neither
            // fill a page nor start one. With 20 rows to a page, the 21st accepted record is not
            // shown but becomes next_; if there is none, next_ stays 0.
            if (static_cast<int>(rows_.size()) == page_rows_) {
                next_ = c.recno();
                break;
            }
            rows_.push_back(std::move(*r));
            recnos_.push_back(c.recno());
        }
        if (!c.skip(1)) break;
    }
    c.expect_records(0);
    return rows_;
}

}  // namespace acc::nominal
