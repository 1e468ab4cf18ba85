// What the stock lists read beside their walk (internal/sc_list_lookup.h).
#include "stock/internal/sc_list_lookup.h"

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
        if (!seen_.count(k)) wanted.push_back(k);
    if (wanted.empty()) return;
    std::vector<std::string_view> fields = fields_;
    fields.push_back(key_field);
    cur_.set_order(order_);
    cur_.read_keys_fields(wanted, fields, [&](int64_t recno, const std::vector<Value>& v) {
        std::vector<Value> vals(v.begin(), v.end() - 1);
        vals.emplace_back(static_cast<int64_t>(recno));
        const Value& key = v.back();
        const std::string text = key.kind() == Value::Kind::Text ? key.text() : key.to_display();
        seen_.emplace(text::pad_right(text::rtrim(text), wanted.front().size()), std::move(vals));
        return true;
    });
    for (const std::string& k : wanted) seen_.emplace(k, std::nullopt);
}

}  // namespace acc::stock
