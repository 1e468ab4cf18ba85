// The names declared beside the layouts (src/data/tables_*.h) against the layouts: each
// named index order is the declared order of its number with the key it promises, and
// each field-name constant is its own name and a field of its table's layout. The
// headers are read as text, so every declaration is held, not only those used here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "data/tables.h"

namespace acc::data {
namespace {

namespace fs = std::filesystem;

struct Header {
    std::string name;
    std::string text;
};

std::vector<Header> name_headers() {
    std::vector<Header> out;
    for (const auto& e : fs::directory_iterator(fs::path(ACC_SOURCE_ROOT) / "src" / "data")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("tables_", 0) != 0 || e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back({name, ss.str()});
    }
    return out;
}

size_t count(const std::string& text, const std::regex& re) {
    return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), {}));
}

class NamedTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        declare_all_tables();
        declare_frame_tables();
        declare_user_tables();
        declare_company_tables();
        declare_form_data_tables();
        declare_help_table();
        declare_layout_tables();
        declare_country_table();
    }
    const db::Layouts& L = db::Layouts::instance();
};

TEST_F(NamedTablesTest, EveryNamedOrderIsItsTablesDeclaredOrder) {
    const std::regex decl(R"(constexpr\s+db::IndexOrder\s+\w+)");
    const std::regex order(
        R"re(constexpr\s+db::IndexOrder\s+(\w+)\s*\{\s*"(\w+)"\s*,\s*(\d+)\s*,\s*"([^"]*)"\s*\}\s*;)re");
    size_t named = 0;
    for (const Header& h : name_headers()) {
        size_t read = 0;
        for (std::sregex_iterator m(h.text.begin(), h.text.end(), order), end; m != end; ++m, ++read) {
            const std::string name = (*m)[1], table = (*m)[2], key = (*m)[4];
            const int number = std::stoi((*m)[3]);
            SCOPED_TRACE(h.name + ": " + table + "::" + name);
            const db::TableDef* def = L.find(table);
            ASSERT_NE(def, nullptr);
            ASSERT_GE(number, 1);
            ASSERT_LE(number, static_cast<int>(def->indexes.size()));
            EXPECT_EQ(def->indexes[number - 1].key, key);
        }
        // A declaration written so that it is not read above fails here.
        EXPECT_EQ(read, count(h.text, decl)) << h.name;
        named += read;
    }
    EXPECT_GT(named, 0u);
}

TEST_F(NamedTablesTest, EveryFieldConstantNamesAFieldOfItsTable) {
    // Field constants stand in the namespace named after their table.
    const std::regex open(R"(^namespace (\w+) \{)");
    const std::regex field(R"re(constexpr\s+std::string_view\s+(\w+)\s*=\s*"(\w+)"\s*;)re");
    const std::regex decl(R"(constexpr\s+std::string_view\s+\w+)");
    for (const Header& h : name_headers()) {
        size_t read = 0;
        std::string table;
        std::istringstream lines(h.text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, open)) table = m[1];
            if (line.rfind("}  // namespace", 0) == 0) table.clear();
            if (!std::regex_search(line, m, field)) continue;
            ++read;
            const std::string name = m[1], value = m[2];
            SCOPED_TRACE(h.name + ": " + table + "::" + name);
            EXPECT_EQ(name, value);
            const db::TableDef* def = L.find(table);
            ASSERT_NE(def, nullptr);
            EXPECT_GE(def->field_index(value), 0);
        }
        EXPECT_EQ(read, count(h.text, decl)) << h.name;
    }
}

}  // namespace
}  // namespace acc::data
