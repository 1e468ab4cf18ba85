#include "purchase/reports/pl_suppliers_by_purchases.h"

#include <algorithm>
#include <utility>

#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

namespace {

std::string text_field(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

std::string whole(const Decimal& v, size_t width) { return text::pad_left(v.round(0).to_string(0), width); }

}  // namespace

std::string supplier_rank_key(const std::array<Decimal, 4>& years, int number) {
    constexpr size_t field = 15;
    std::string key = whole(years[0].abs(), field);
    for (size_t k = 1; k < 4; ++k) key += whole(years[k], field);
    return key + text::pad_left(std::to_string(number), 5);
}

frame::Result<SuppliersByPurchases> suppliers_by_purchases(const frame::Book& c, int year, int option) {
    SuppliersByPurchases out;
    const int reach = option >= 1 && option <= 4 ? option : 0;  // the years a purchase may lie in
    std::vector<std::pair<std::string, SupplierPurchases>> listed;
    std::vector<std::array<std::string, 3>> suppliers;  // code, visible code, name
    {
        frame::TableVisit ac(c, "pl_ac");
        ac->scan_storage({"ac_acode", "ac_accno", "ac_name"}, [&](int64_t, const std::vector<Value>& v) {
            suppliers.push_back({text_field(v[0]), text_field(v[1]), text_field(v[2])});
            return true;
        });
    }
    for (const auto& [acode, accno, name] : suppliers) {
        const std::vector<Decimal> got = get_pl_ytd_years(c, acode, year, 4);
        SupplierPurchases s{accno, name, {}};
        for (size_t k = 0; k < 4 && k < got.size(); ++k) s.years[k] = got[k];
        bool admitted = false;
        for (int k = 0; k < reach; ++k) admitted = admitted || !s.years[static_cast<size_t>(k)].is_zero();
        if (!admitted) continue;
        for (size_t k = 0; k < 4; ++k) out.totals[k] = (out.totals[k] + s.years[k]).round(2);
        listed.emplace_back(supplier_rank_key(s.years, static_cast<int>(listed.size()) + 1), std::move(s));
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out.ranked.reserve(listed.size());
    for (auto& [key, s] : listed) out.ranked.push_back(std::move(s));
    return out;
}

}  // namespace acc::purchase
