// The default document layouts: the files shipped in src/company/layouts are the generated
// layouts (ACC_WRITE_DEFAULT_LAYOUTS=1 writes them anew), every element stays inside its
// band and the page's width on A4 and on Letter with no two texts on top of each other, a
// short document fills one page, and the installer lists them by type, code and description.
#include "company/default_layouts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "support/company_test_fixture.h"
#include "company/default_records.h"
#include "frame/layout/layout_fill.h"
#include "support/invoice_layout.h"

namespace acc::company {
namespace {

namespace fs = std::filesystem;
namespace L = frame::layout;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DefaultLayoutsTest, ShippedFilesAreTheGeneratedLayouts) {
    const fs::path folder = testing::layout_source();
    const bool write = std::getenv("ACC_WRITE_DEFAULT_LAYOUTS") != nullptr;
    std::set<std::string> codes;
    for (const DefaultLayout& d : default_layouts()) {
        SCOPED_TRACE(d.file_name());
        EXPECT_TRUE(codes.insert(d.code).second) << "code used twice";
        if (write) {
            ASSERT_TRUE(L::save_layout(d.layout, (folder / d.file_name()).string()).ok());
        }
        EXPECT_EQ(read(folder / d.file_name()), L::layout_to_json(d.layout))
            << "the shipped file is not the generated layout; ACC_WRITE_DEFAULT_LAYOUTS=1 writes it";
        frame::Result<L::Layout> loaded = L::load_layout((folder / d.file_name()).string());
        ASSERT_TRUE(loaded.ok()) << loaded.reason();
        EXPECT_EQ(*loaded, d.layout);
    }
    // No print layout in the folder that is not one of them, and none of the old kind.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".json") {
            EXPECT_NE(find_default_layout(e.path().filename().string()), nullptr) << e.path();
        }
        EXPECT_NE(ext, ".lay") << e.path();
    }
}

struct Box {
    double left, top, right, bottom;
};

bool overlap(const Box& a, const Box& b) {
    constexpr double eps = 1e-6;
    return a.left < b.right - eps && b.left < a.right - eps && a.top < b.bottom - eps && b.top < a.bottom - eps;
}

TEST(DefaultLayoutsTest, EveryElementFitsItsBandAndPageOnA4AndLetter) {
    for (L::Paper paper : {L::Paper::A4, L::Paper::Letter}) {
        for (const DefaultLayout& d : default_layouts()) {
            SCOPED_TRACE(d.file_name() + (paper == L::Paper::A4 ? " A4" : " Letter"));
            L::Layout l = d.layout;
            l.page.paper = paper;
            const double width = l.page.width() - l.page.margins.left - l.page.margins.right;
            const double body = l.page.height() - l.page.margins.top - l.page.margins.bottom;
            EXPECT_LE(l.header.height + l.detail.height + l.summary.height + l.footer.height, body);
            for (const L::Band* band : {&l.header, &l.detail, &l.summary, &l.footer}) {
                std::vector<Box> texts;
                for (const L::Element& e : band->elements) {
                    EXPECT_GE(e.left, 0);
                    EXPECT_GE(e.top, 0);
                    EXPECT_LE(e.left + e.width, width + 1e-6) << e.text;
                    EXPECT_LE(e.top + e.height, band->height + 1e-6) << e.text;
                    if (e.kind != L::ElementKind::Text && e.kind != L::ElementKind::Field) continue;
                    Box b{e.left, e.top, e.left + e.width, e.top + e.height};
                    for (const Box& other : texts) EXPECT_FALSE(overlap(b, other)) << e.text;
                    texts.push_back(b);
                }
            }
            // Three lines and the totals: one page.
            EXPECT_EQ(L::fill_layout(l, test::invoice_source(3)).pages.size(), 1u);
        }
    }
}

TEST(DefaultLayoutsTest, InstalledUnderTheirKeysAndDescriptions) {
    const std::string dir = frame::testing::make_temp_dir("layouts");
    const DefaultLayout& invoice = default_layouts().front();
    ASSERT_TRUE(L::save_layout(invoice.layout, dir + "/sli00001.json").ok());
    L::Layout other = invoice.layout;
    other.title = "Two-part invoice";
    ASSERT_TRUE(L::save_layout(other, dir + "/SLI01000.json").ok());
    std::ofstream(dir + "/sli01001.json") << "{\"format\": \"something else\"}";
    std::ofstream(dir + "/notes.json") << "{}";

    auto h = layout_file_header(dir + "/sli00001.json");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->key, "SLIP");
    EXPECT_EQ(h->code, "00001");
    EXPECT_EQ(h->desc, "Plain invoice");  // a shipped layout: its own description
    h = layout_file_header(dir + "/SLI01000.json");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->key, "SLIP");
    EXPECT_EQ(h->code, "01000");
    EXPECT_EQ(h->desc, "Two-part invoice");  // any other: its title
    EXPECT_FALSE(layout_file_header(dir + "/sli01001.json"));  // not a layout
    EXPECT_FALSE(layout_file_header(dir + "/notes.json"));     // not a layout's name

    // The paper change: A4 to Letter, portrait; other papers and non-layouts untouched.
    other.page.paper = L::Paper::A5;
    ASSERT_TRUE(L::save_layout(other, dir + "/SLI01000.json").ok());
    L::Layout turned = invoice.layout;
    turned.page.orientation = L::Orientation::Landscape;
    ASSERT_TRUE(L::save_layout(turned, dir + "/sls00002.json").ok());
    EXPECT_EQ(north_american_paper(dir), 2);
    EXPECT_EQ(L::load_layout(dir + "/sli00001.json")->page.paper, L::Paper::Letter);
    EXPECT_EQ(L::load_layout(dir + "/sls00002.json")->page.orientation, L::Orientation::Portrait);
    EXPECT_EQ(L::load_layout(dir + "/SLI01000.json")->page.paper, L::Paper::A5);
    EXPECT_EQ(read(dir + "/sli01001.json"), "{\"format\": \"something else\"}");
    EXPECT_EQ(north_american_paper(dir), 0);  // Letter already
    fs::remove_all(dir);
}

}  // namespace
}  // namespace acc::company
