// The ISO 3166 country and ISO 4217 currency lists of the operating system's iso-codes
// data (Debian package iso-codes, /usr/share/iso-codes/json), read when they are asked
// for. A list whose file is missing or unreadable comes back empty.
#pragma once

#include <string>
#include <vector>

namespace acc::frame {

struct IsoCountryName {
    std::string alpha2, alpha3, name;
};
struct IsoCurrencyName {
    std::string code, name;
};

// The folder of the iso-codes JSON files.
inline constexpr const char* iso_codes_folder = "/usr/share/iso-codes/json";

// Every country of iso_3166-1.json, in alpha-2 order, by its ISO name.
std::vector<IsoCountryName> iso_3166_countries(const std::string& folder = iso_codes_folder);
// Every currency of iso_4217.json, in code order.
std::vector<IsoCurrencyName> iso_4217_currencies(const std::string& folder = iso_codes_folder);

}  // namespace acc::frame
