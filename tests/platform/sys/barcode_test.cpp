// The barcode and QR-code generator: module counts and bars of known inputs, QR versions
// at the edge of a version's capacity, and the texts a kind refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/sys/barcode.h"

using namespace acc::sys;

TEST(Barcode, Code128AndEanModulesAndBars) {
    // Code 128 "ABC": start, three characters and the check character of 11 modules each
    // with three bars, and the stop of 13 modules with four bars.
    std::optional<Modules> m = barcode_modules(Symbology::Code128, "ABC");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rows, 1);
    EXPECT_EQ(m->columns, 5 * 11 + 13);
    EXPECT_EQ(dark_runs(*m).size(), 5u * 3 + 4);
    EXPECT_TRUE(m->at(0, 0));                // a bar at each end
    EXPECT_TRUE(m->at(m->columns - 1, 0));

    // EAN-13: 95 modules, with and without its check digit; 30 bars (guards included).
    for (const char* text : {"400638133393", "4006381333931"}) {
        std::optional<Modules> e = barcode_modules(Symbology::Ean13, text);
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->columns, 95) << text;
        EXPECT_EQ(dark_runs(*e).size(), 30u) << text;
    }
    std::optional<Modules> e8 = barcode_modules(Symbology::Ean8, "9638507");
    ASSERT_TRUE(e8);
    EXPECT_EQ(e8->columns, 67);
}

TEST(Barcode, TextsAKindCannotEncodeAreRefusedWithAReason) {
    struct Case { Symbology kind; const char* text; };
    for (const Case& c : {Case{Symbology::Code128, ""}, Case{Symbology::Ean13, "40063813339A"},
                          Case{Symbology::Ean13, "4006381333932"},  // wrong check digit
                          Case{Symbology::Ean13, "9638507"},        // an EAN-8's digits
                          Case{Symbology::Ean8, "400638133393"}, Case{Symbology::Itf14, "ABC"}}) {
        std::string why;
        EXPECT_FALSE(barcode_modules(c.kind, c.text, &why)) << c.text;
        EXPECT_FALSE(why.empty()) << c.text;
    }
}

TEST(Barcode, QrCodeVersionFollowsTheTextAndTheLevel) {
    struct Case { std::string text; QrLevel level; int version; };
    for (const Case& c : {Case{"HELLO", QrLevel::M, 1}, Case{std::string(14, 'a'), QrLevel::M, 1},
                          Case{std::string(15, 'a'), QrLevel::M, 2}, Case{std::string(15, 'a'), QrLevel::L, 1},
                          Case{std::string(20, 'A'), QrLevel::M, 1}, Case{std::string(21, 'A'), QrLevel::M, 2},
                          Case{std::string(15, 'a'), QrLevel::H, 3}}) {
        std::optional<Modules> q = qr_modules(c.text, c.level);
        ASSERT_TRUE(q) << c.text;
        EXPECT_EQ(q->version, c.version) << c.text << " " << static_cast<int>(c.level);
        EXPECT_EQ(q->columns, 17 + 4 * c.version);
        EXPECT_EQ(q->rows, q->columns);
        // The finder pattern's corner modules are dark, the separator beside it light.
        EXPECT_TRUE(q->at(0, 0));
        EXPECT_TRUE(q->at(q->columns - 1, 0));
        EXPECT_FALSE(q->at(7, 0));
    }
    EXPECT_FALSE(qr_modules("", QrLevel::M));
    EXPECT_FALSE(qr_modules(std::string(3000, 'x'), QrLevel::H));  // beyond version 40
}
