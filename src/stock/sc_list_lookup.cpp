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

}  // namespace acc::stock
