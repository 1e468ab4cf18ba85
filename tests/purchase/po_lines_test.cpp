// The order entry window's line array: the scrolling stays inside the 1,000 rows, the
// cost check clears a negative cost and flags an amount beyond the stored fields, and
// the totals tax each code's goods once, level by level, before rounding.
#include <gtest/gtest.h>

#include "purchase/po_lines.h"

namespace acc::purchase {
namespace {

// Amounts are parsed from text, so a value such as 1.255 is exact, which a double literal would
// not be.
Decimal n(const char* t) { return Decimal::parse(t); }

TEST(PoLinesTest, ScrollingStaysWithinTheArray) {
    struct Case {
        int from, by, moved, offset;
    };
    // The offset tops out at 988, twelve short of the 1,000 rows, and the return value is the
    // distance really moved: from 983 a step of 12 moves 5, from 988 a step of 1 moves 0.
    for (const Case& c : {Case{0, -1, 0, 0}, Case{0, 12, 12, 12}, Case{983, 12, 5, 988}, Case{988, 1, 0, 988},
                          Case{5, -12, -5, 0}, Case{400, -4, -4, 396}}) {
        PoLines l;
        // A new array starts at offset 0, so this first call only brings it to the start position;
        // the second call is the one under test.
        l.scroll_note(c.from);
        EXPECT_EQ(l.scroll_note(c.by), c.moved) << c.from << " by " << c.by;
        EXPECT_EQ(l.offset(), c.offset) << c.from << " by " << c.by;
    }
}

TEST(PoLinesTest, DefaultsInUseAndTheLastLine) {
    PoLines l;
    EXPECT_EQ(l.row(1000), PoLineRow{});
    EXPECT_EQ(l.row(1).cost_per, n("1"));
    EXPECT_EQ(l.row(1).suoi, n("1"));
    // A blank description is 45 spaces, not an empty string, yet the last line is still 1 below,
    // so a row's use cannot be judged by the string's length.
    EXPECT_EQ(l.row(1).desc.size(), 45u);
    EXPECT_EQ(l.last_line(), 1);
    l.row(7).desc = "Comment only";
    EXPECT_TRUE(l.row(7).in_use());
    EXPECT_EQ(l.last_line(), 7);
    l.row(999).code = "BOLT";
    EXPECT_EQ(l.last_line(), 999);
    // Row 1000 exists and can be read, but it is no order line; the last one is 999.
    EXPECT_TRUE(PoLines::holds_line(999));
    EXPECT_FALSE(PoLines::holds_line(1000));
}

TEST(PoLinesTest, TheCostCheckClearsANegativeCostAndWarnsOfAnAmountTooLarge) {
    struct Case {
        const char *qty, *cost, *amount;
        bool negative, too_large;
    };
    // 3 x 1.255 is 3.765 and rounds up to 3.77. A negative cost is zeroed before the
    // multiplication, so 4 x -2 gives 0.00 and not -8.00. The limits differ by sign: 999999999.00
    // passes, while -100000000.00 is flagged because the minus takes a digit. A flagged amount
    // still stays in the row.
    for (const Case& c : {Case{"3", "1.255", "3.77", false, false}, Case{"4", "-2", "0.00", true, false},
                          Case{"1000000", "1000", "1000000000.00", false, true},
                          Case{"1", "999999999", "999999999.00", false, false},
                          Case{"-100000000", "1", "-100000000.00", false, true}}) {
        PoLines l;
        l.row(3).qty = n(c.qty);
        l.row(3).ceach = n(c.cost);
        const PoLines::CostCheck r = l.valid_e(3);
        EXPECT_EQ(l.row(3).amount, n(c.amount)) << c.qty << " x " << c.cost;
        EXPECT_EQ(r.negative, c.negative) << c.qty << " x " << c.cost;
        EXPECT_EQ(r.too_large, c.too_large) << c.qty << " x " << c.cost;
        if (c.negative) {
            EXPECT_EQ(l.row(3).ceach, n("0"));
        }
    }
}

// Tax code 1: 20 %; 2: 5 % and 10 %; 3: 7.5 % and 2.5 %. The second level is compound:
// charged on the goods plus the first level's unrounded tax.
frame::TaxTables tax_tables() {
    frame::TaxTables t;
    t.app_tax_rate[1].rate = {n("20"), n("0"), n("0"), n("0")};
    t.app_tax_rate[2].rate = {n("5"), n("10"), n("0"), n("0")};
    t.app_tax_rate[3].rate = {n("7.5"), n("2.5"), n("0"), n("0")};
    // The rates are indexed by the tax code itself, the level descriptions by level from 0, so
    // this is the first level's basis.
    t.app_tax_desc[0].basis = "1";
    t.app_tax_desc[1].basis = "2";
    return t;
}

TEST(PoLinesTest, TotalsTaxEachCodesGoodsLevelByLevel) {
    struct Line {
        const char* amount;
        const char* taxcode;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        bool charges_tax;
        int esd_calc;
        const char* eper;
        const char *goods, *tax, *level2_of_first;
    };
    frame::TaxTables t = tax_tables();
    frame::TaxTables flat = t;
    flat.app_tax_desc[1].basis = "1";
    // The compound case is 5.00 plus 10 % of 105.00, 15.50 in all. Two lines of 33.33 are taxed as
    // 66.66, giving 13.33, where rounding line by line would give 13.34. Settlement mode 3 lowers
    // only the taxed goods: 33.33 less 2.5 % is 32.49675, taxed 6.50, while the goods stay 33.33.
    // With two codes, 18.00 + 3.00 + 1.075 is 22.075, rounded once to 22.08.
    const Case cases[] = {
        {"one rate", {{"100.00", " 1"}}, true, 1, "0", "100.00", "20.00", "0"},
        {"compound level", {{"100.00", " 2"}}, true, 1, "0", "100.00", "15.50", "10.50"},
        {"taxed on the code's sum", {{"33.33", " 1"}, {"33.33", "1"}}, true, 1, "0", "66.66", "13.33", "0"},
        {"early settlement reduces", {{"33.33", " 1"}}, true, 3, "2.5", "33.33", "6.50", "0"},
        {"reduction only with 3", {{"33.33", " 1"}}, true, 2, "2.5", "33.33", "6.67", "0"},
        {"compound reduced", {{"100.00", " 2"}}, true, 3, "10", "100.00", "13.95", "9.45"},
        {"blank code is code 0", {{"10.00", "  "}}, true, 1, "0", "10.00", "0.00", "0"},
        {"no tax charged", {{"100.00", " 1"}}, false, 3, "2.5", "100.00", "0.00", "0"},
        {"two codes", {{"100.00", " 1"}, {"40.00", " 3"}, {"-10.00", " 1"}}, true, 1, "0", "130.00", "22.08",
         "0"},
        {"whole and finer amounts summed exactly, rounded once",
         {{"10", " 1"}, {"0.004", " 1"}, {"0.004", " 1"}, {"2.5", " 1"}}, true, 1, "0", "12.51", "2.50", "0"},
    };
    for (const Case& c : cases) {
        PoLines l;
        int i = 0;
        for (const Line& x : c.lines) {
            l.row(++i).amount = n(x.amount);
            l.row(i).taxcode = x.taxcode;
        }
        const PoTotals r = po_totals(l, t, c.charges_tax, c.esd_calc, n(c.eper));
        EXPECT_EQ(r.goods, n(c.goods)) << c.what;
        EXPECT_EQ(r.tax, n(c.tax)) << c.what;
        EXPECT_EQ(r.total(), (n(c.goods) + n(c.tax)).round(2)) << c.what;
        // The first line's tax code picks the row of the analysis; a blank code is read as 0
        // before parsing. Index 1 is the second level's tax.
        const int code = static_cast<int>(Decimal::parse(c.lines[0].taxcode == std::string("  ") ? "0" : c.lines[0].taxcode)
                                              .to_int64());
        EXPECT_EQ(r.tax_anal[static_cast<size_t>(code)][1], n(c.level2_of_first)) << c.what;
    }
    // The same compound rates on a flat basis: 5 + 10 % of the goods.
    PoLines l;
    l.row(1).amount = n("100.00");
    l.row(1).taxcode = " 2";
    EXPECT_EQ(po_totals(l, flat, true, 1, n("0")).tax, n("15.00"));
    // Index 4, after the four levels, holds the goods of the code.
    EXPECT_EQ(po_totals(l, t, true, 1, n("0")).tax_anal[2][4], n("100.00"));
}

}  // namespace
}  // namespace acc::purchase
