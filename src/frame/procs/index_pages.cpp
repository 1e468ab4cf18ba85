// Pages of a list read from an index order.
#include "frame/procs/index_pages.h"

#include <algorithm>

namespace acc::frame {

void IndexPages::reset(std::vector<std::string> prefixes) {
    prefixes_ = std::move(prefixes);
    starts_ = {Start{}};
    page_ = 0;
}

void IndexPages::reset_at(std::vector<std::string> prefixes, int64_t recno) {
    reset(std::move(prefixes));
    starts_.front().recno = recno;
}

bool IndexPages::land(db::Cursor& c, Start& at, const Take& take, std::optional<std::string>* row, bool here) {
    // Going back to a record drops what the cursor has read ahead; a cursor already on it
    // reads on from there.
    bool placed = at.recno != 0 && (here || c.go(at.recno));
    while (at.range < prefixes_.size()) {
        const std::string& prefix = prefixes_[at.range];
        if (!placed) placed = prefix.empty() ? c.go_top() : (c.seek(prefix), !c.eof());
        while (placed && !c.eof() && c.key().compare(0, prefix.size(), prefix) == 0) {
            if (auto r = take(c)) {
                at.recno = c.recno();
                if (row) *row = std::move(r);
                return true;
            }
            if (!c.skip()) break;
        }
        ++at.range;
        at.recno = 0;
        placed = false;
    }
    return false;
}

std::vector<std::string> IndexPages::read(db::Cursor& c, int n, const Take& take) {
    if (starts_.empty()) reset({""});
    std::optional<db::Cursor::Narrow> narrow;
    if (!fields_.empty()) narrow.emplace(c, fields_);
    n = std::max(0, std::min(n, static_cast<int>(starts_.size()) - 1));
    starts_.resize(static_cast<size_t>(n) + 1);
    page_ = n;
    std::vector<std::string> rows;
    // The cursor reads ahead what the page still needs: the rows to come and the one that
    // tells whether a next page follows, at the rate the list has taken records so far
    // (a list that passes half of them over needs twice as many).
    const size_t wanted = static_cast<size_t>(std::max(page_rows_, 0)) + 1;
    size_t visited = 0, taken = 0;
    c.expect_records(wanted);
    const Take counted = [&](db::Cursor& r) {
        std::optional<std::string> got = take(r);
        ++visited;
        if (got) ++taken;
        const size_t left = wanted > taken ? wanted - taken : 1;
        c.expect_records(taken == 0 ? std::max(left, visited) : (left * visited + taken - 1) / taken);
        return got;
    };
    struct Done {
        db::Cursor& c;
        ~Done() { c.expect_records(0); }
    } done{c};
    Start at = starts_[static_cast<size_t>(n)];
    std::optional<std::string> row;
    bool here = false;  // the cursor stands on `at`
    while (static_cast<int>(rows.size()) < page_rows_ && land(c, at, counted, &row, here)) {
        rows.push_back(std::move(*row));
        // On from the row just taken.
        here = c.skip() && !c.eof();
        if (!here) {
            ++at.range;
            at.recno = 0;
        } else {
            at.recno = c.recno();
        }
    }
    // The next page begins at the next row the list takes, if there is one.
    if (static_cast<int>(rows.size()) == page_rows_ && land(c, at, counted, nullptr, here)) starts_.push_back(at);
    return rows;
}

}  // namespace acc::frame
