// What the stock lists read beside their walk (internal/sc_list_lookup.h).
#include "stock/internal/sc_list_lookup.h"

#include <algorithm>

namespace acc::stock {

// Answers are remembered, misses included, so a key is read from the table once. A later change to
// its record is not seen by this object.
const std::optional<std::vector<Value>>& Lookup::find(const std::string& key) {
    auto it = seen_.find(key);
    if (it != seen_.end()) return it->second;
    cur_.set_order(order_);
    std::optional<std::vector<Value>> v;
    if (cur_.seek_exact(key)) {
        std::vector<Value> vals;
        vals.reserve(fields_.size() + 1);
        for (std::string_view f : fields_) vals.push_back(cur_.get(f));
        // The record number follows the fields: with three fields it is value 3.
        vals.emplace_back(static_cast<int64_t>(cur_.recno()));
        v = std::move(vals);
    }
    return seen_.emplace(key, std::move(v)).first->second;
}

// Gives rows laid out as find does and shares its memory; the key field is read only to check the
// match.
const std::optional<std::vector<Value>>& Lookup::find_narrow(const std::string& key, std::string_view key_field) {
    auto it = seen_.find(key);
    if (it != seen_.end()) return it->second;
    if (narrow_fields_.empty()) {
        narrow_fields_ = fields_;
        // Added on the first call only, so one object must be given the same key field each time.
        narrow_fields_.push_back(key_field);
    }
    OrderForReads in_order(cur_, order_);
    std::optional<std::vector<Value>> found;
    cur_.scan_range_fields(key, key, narrow_fields_, [&](int64_t recno, const std::vector<Value>& v) {
        // A key that only begins with this one is another record's.
        const Value& k = v.back();
        const std::string shown = k.kind() == Value::Kind::Text ? std::string() : k.to_display();
        std::string_view t = k.kind() == Value::Kind::Text ? std::string_view(k.text()) : std::string_view(shown);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // Padded to the key's length before comparing: for the key "AB  " a stored "AB" matches,
        // while "ABCD" does not and the scan goes on.
        if (text::pad_right(t, key.size()) != key) return true;
        std::vector<Value> vals(v.begin(), v.end() - 1);
        vals.emplace_back(static_cast<int64_t>(recno));
        found = std::move(vals);
        // Ends the scan at the first match.
        return false;
    });
    return seen_.emplace(key, std::move(found)).first->second;
}

}  // namespace acc::stock
