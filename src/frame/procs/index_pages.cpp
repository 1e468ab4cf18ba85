// Pages of a list read from an index order.
#include "frame/procs/index_pages.h"

namespace acc::frame {

void IndexPages::reset(std::vector<std::string> prefixes) {
    prefixes_ = std::move(prefixes);
    starts_ = {Start{}};
    page_ = 0;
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
    Start at = starts_[static_cast<size_t>(n)];
    std::optional<std::string> row;
    bool here = false;  // the cursor stands on `at`
    while (static_cast<int>(rows.size()) < page_rows_ && land(c, at, take, &row, here)) {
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
    if (static_cast<int>(rows.size()) == page_rows_ && land(c, at, take, nullptr, here)) starts_.push_back(at);
    return rows;
}

}  // namespace acc::frame
