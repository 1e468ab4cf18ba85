// The iso-codes lists as the code windows and the system's country table read them:
// the installed files, a file of our own, and a folder without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "frame/procs/iso_codes.h"
#include "support/temp_folder.h"

namespace acc::frame {
namespace {

namespace fs = std::filesystem;

TEST(IsoCodes, ListsComeSortedFromTheFilesAndEmptyWithoutThem) {
    const acc::testing::TempFolder tmp("iso");
    const fs::path dir = tmp.path();
    std::ofstream(dir / "iso_3166-1.json")
        << R"({"3166-1": [{"alpha_2": "NO", "alpha_3": "NOR", "name": "Norway"},
                          {"alpha_2": "BO", "alpha_3": "BOL", "common_name": "Bolivia", "name": "Bolivia, Plurinational State of"},
                          {"alpha_2": "XX", "name": "no alpha-3 code"}]})";
    std::ofstream(dir / "iso_4217.json") << R"({"4217": [{"alpha_3": "NOK", "name": "Norwegian Krone"}, "not an entry"]})";
    const auto countries = iso_3166_countries(dir.string());
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].alpha3 + " " + countries[0].name, "BOL Bolivia, Plurinational State of");
    EXPECT_EQ(countries[1].alpha2, "NO");
    const auto currencies = iso_4217_currencies(dir.string());
    ASSERT_EQ(currencies.size(), 1u);
    EXPECT_EQ(currencies[0].name, "Norwegian Krone");

    std::ofstream(dir / "iso_4217.json") << "{ broken";
    EXPECT_TRUE(iso_4217_currencies(dir.string()).empty());
    EXPECT_TRUE(iso_3166_countries((dir / "none").string()).empty());

    // The installed lists (package iso-codes).
    const auto installed = iso_4217_currencies();
    EXPECT_GT(installed.size(), 100u);
    EXPECT_TRUE(std::any_of(installed.begin(), installed.end(), [](const auto& c) { return c.code == "EUR"; }));
    EXPECT_GT(iso_3166_countries().size(), 240u);
}

}  // namespace
}  // namespace acc::frame
