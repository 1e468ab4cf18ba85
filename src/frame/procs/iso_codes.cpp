// Reading the iso-codes JSON lists of countries and currencies.
#include "frame/procs/iso_codes.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace acc::frame {

namespace {

// The entries of one list ("3166-1", "4217") of a file, or none.
nlohmann::json read_list(const std::string& path, const char* key) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::array();
    // With exceptions switched off, broken JSON gives a discarded value, which the next line turns
    // into an empty list. A missing file ends the same way, so callers cannot tell these cases
    // apart.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(key) || !doc[key].is_array())
        return nlohmann::json::array();
    return doc[key];
}

// A missing or non-string member reads as empty, which makes the callers' length and name tests
// drop the entry.
std::string member_text(const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<IsoCountryName> iso_3166_countries(const std::string& folder) {
    std::vector<IsoCountryName> out;
    for (const auto& e : read_list(folder + "/iso_3166-1.json", "3166-1")) {
        IsoCountryName c{member_text(e, "alpha_2"), member_text(e, "alpha_3"), member_text(e, "name")};
        // Only complete entries are kept: a code of two and one of three characters, and a name.
        if (c.alpha2.size() == 2 && c.alpha3.size() == 3 && !c.name.empty()) out.push_back(std::move(c));
    }
    // The file's order is not relied on; the list comes out by two-letter code.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.alpha2 < b.alpha2; });
    return out;
}

std::vector<IsoCurrencyName> iso_4217_currencies(const std::string& folder) {
    std::vector<IsoCurrencyName> out;
    for (const auto& e : read_list(folder + "/iso_4217.json", "4217")) {
        // In this list "alpha_3" is the currency code, such as "EUR".
        IsoCurrencyName c{member_text(e, "alpha_3"), member_text(e, "name")};
        if (c.code.size() == 3 && !c.name.empty()) out.push_back(std::move(c));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return out;
}

}  // namespace acc::frame
