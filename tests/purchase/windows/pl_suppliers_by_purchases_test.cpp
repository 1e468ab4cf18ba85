// The suppliers ranked by purchases: each option's suppliers, the ranking by the chosen
// year's size whatever its sign, in whole units, a billion ranked in its place, ties to
// the later-read supplier, the year totals; then the printed report with its notes,
// captions, whole amounts with their signs, the totals, and the report with no supplier.
#include <gtest/gtest.h>

#include "purchase/windows/pl_suppliers_by_purchases_print.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

class PlSuppliersByPurchasesTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        create("pl_to");
        ds->open("pl_to");
        turnover(s1, {"1234.60", "100.00", "0", "0"});  // FEN001
        turnover(s2, {"-2000.00", "0", "0", "0"});      // GRE002: a credit
        turnover(add_supplier("OLD003", "Old Mill Timber"), {"0", "0", "0", "50.00"});
        turnover(add_supplier("TIE004", "Tie Break Supplies"), {"1235.40", "100.00", "0", "0"});
        turnover(add_supplier("PRV006", "Previous Year Only"), {"0", "10.00", "0", "0"});
    }
    // A supplier's turnover of 2025 and the three years before.
    void turnover(const std::string& acode, std::array<const char*, 4> years) {
        for (int k = 0; k < 4; ++k)
            if (Decimal::parse(years[static_cast<size_t>(k)]) != Decimal(0))
                ds->get("pl_to").append({{"to_acode", Value(acode)}, {"to_year", Value(std::to_string(2025 - k))},
                                         {"to_value", Value(Decimal::parse(years[static_cast<size_t>(k)]))}});
    }
    std::vector<std::string> ranked(int option) {
        auto r = suppliers_by_purchases(book(), 2025, option);
        EXPECT_TRUE(r);
        std::vector<std::string> out;
        if (r)
            for (const auto& s : r->ranked) out.push_back(text::trim(s.accno));
        return out;
    }
    frame::Book book() { return ctx(); }
};

TEST_F(PlSuppliersByPurchasesTest, OptionsRankingTiesAndTotals) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ranked(1), (V{"GRE002", "TIE004", "FEN001"})) << "1,235 each: the later-read first";
    EXPECT_EQ(ranked(2), (V{"GRE002", "TIE004", "FEN001", "PRV006"}));
    EXPECT_EQ(ranked(3), (V{"GRE002", "TIE004", "FEN001", "PRV006"}));
    EXPECT_EQ(ranked(4), (V{"GRE002", "TIE004", "FEN001", "PRV006", "OLD003"}));
    EXPECT_EQ(ranked(0), V{});
    auto r = suppliers_by_purchases(book(), 2025, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->totals[0], Decimal::parse("470.00"));
    EXPECT_EQ(r->totals[1], Decimal::parse("210.00"));
    EXPECT_EQ(r->totals[3], Decimal::parse("50.00"));

    // A billion and more ranks above the rest.
    turnover(add_supplier("BIG007", "Big Buyer"), {"2500000000.00", "0", "0", "0"});
    EXPECT_EQ(ranked(1).front(), "BIG007");
    EXPECT_LT(supplier_rank_key({Decimal(999999999), {}, {}, {}}, 1),
              supplier_rank_key({Decimal::parse("1000000000"), {}, {}, {}}, 1));
}

TEST_F(PlSuppliersByPurchasesTest, PrintedReport) {
    ASSERT_TRUE(pl_suppliers_by_purchases(ctx(), 2025, 2));
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    auto l = p[0];
    EXPECT_EQ(l[0].substr(28, 22), "SUPPLIERS BY PURCHASES");
    EXPECT_EQ(l[0].substr(55, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(73), "Page  1");
    EXPECT_EQ(l[2], "Only suppliers who've had purchases this year or in the last financial year, are");
    EXPECT_EQ(l[3], "included. So purchases and the totals for previous years will be incomplete.");
    EXPECT_EQ(l[5], "A/c      Supplier                      FYE 2025       2024       2023       2022");
    EXPECT_EQ(l[6], "GRE002   Greystone Logistics             -2,000          0          0          0");
    EXPECT_EQ(l[7].substr(0, 36), "TIE004   Tie Break Supplies         ");
    EXPECT_EQ(at(l[8], 36, 11), "1,235") << "1,234.60 in whole units";
    EXPECT_EQ(at(l[9], 47, 11), "10");
    EXPECT_EQ(l[10].substr(36), "   --------   --------   --------   --------");
    EXPECT_EQ(l[11], "         Year totals:                       470        210          0          0");
    EXPECT_NE(l[13].find("***  end of Suppliers by Purchases report  ***"), std::string::npos);

    // No supplier qualifies.
    ds->get("pl_to").scan("", [](db::Cursor& t) {
        t.delete_record();
        return true;
    });
    ASSERT_TRUE(pl_suppliers_by_purchases(ctx(), 2025, 1));
    l = pages()[0];
    EXPECT_EQ(l[2].substr(0, 20), "Only supplier who've");
    EXPECT_EQ(l[6].substr(36), "   --------   --------   --------   --------");
    EXPECT_EQ(at(l[7], 36, 11), "0");
}

}  // namespace
}  // namespace acc::purchase
