// What the stock lists read beside their walk (internal/sc_list_lookup.h).
#include "stock/internal/sc_list_lookup.h"

#include <algorithm>

namespace acc::stock {

const std::optional<std::vector<Value>>& Lookup::find(const std::string& key) {
    auto it = seen_.find(key);
    if (it != seen_.end()) return it->second;
    cur_.set_order(order_);
    std::optional<std::vector<Value>> v;
    if (cur_.seek_exact(key)) {
        std::vector<Value> vals;
        vals.reserve(fields_.size() + 1);
        for (std::string_view f : fields_) vals.push_back(cur_.get(f));
        vals.emplace_back(static_cast<int64_t>(cur_.recno()));
        v = std::move(vals);
    }
    return seen_.emplace(key, std::move(v)).first->second;
}

void Lookup::prefetch(const std::vector<std::string>& keys, std::string_view key_field) {
    std::vector<std::string> wanted;
    for (const std::string& k : keys)
        if (!seen_.count(k) && std::find(wanted.begin(), wanted.end(), k) == wanted.end()) wanted.push_back(k);
    if (wanted.empty()) return;
    std::vector<std::string_view> fields = fields_;
    fields.push_back(key_field);
    // A kept statement a key: a screen's few keys each cost one seek in the order.
    OrderForReads in_order(cur_, order_);
    for (const std::string& k : wanted) {
        std::optional<std::vector<Value>> found;
        cur_.scan_range_fields(k, k, fields, [&](int64_t recno, const std::vector<Value>& v) {
            const Value& key = v.back();
            const std::string text = key.kind() == Value::Kind::Text ? key.text() : key.to_display();
            if (text::pad_right(text::rtrim(text), k.size()) != k) return true;
            std::vector<Value> vals(v.begin(), v.end() - 1);
            vals.emplace_back(static_cast<int64_t>(recno));
            found = std::move(vals);
            return false;
        });
        seen_.emplace(k, std::move(found));
    }
}

}  // namespace acc::stock
