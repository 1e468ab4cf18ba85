// The asset record: the first code from the counter, the stamps of an update with no
// change, the seven history lines of one save in their order, and the deletion that
// leaves the depreciation postings in the ledger.
#include <gtest/gtest.h>

#include "support/assets_fixture.h"

namespace acc::assets::testing {
namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class AssetRecordTest : public AssetBookTest {};

TEST_F(AssetRecordTest, TheFirstAssetTakesTheCounterAndAnEmptyHistory) {
    const std::string code = add_asset({.dept = "admin", .cost = Decimal(100), .pdate = d(2025, 1, 1)});
    // The code is the number right-aligned in eight characters: seven spaces and "1". Seeks by
    // code need that padding.
    EXPECT_EQ(code, "       1");
    db::Cursor& ar = asset(code);
    EXPECT_EQ(ar.trimmed("ar_dept"), "ADMIN");
    EXPECT_EQ(ar.date("ar_cdate"), d(2025, 3, 14));
    EXPECT_EQ(ar.trimmed("ar_cwho"), "TEST");
    EXPECT_TRUE(ar.trimmed("ar_hist").empty());
    // The counter holds the next number to give out, so after asset 1 it stands at 2.
    EXPECT_EQ(slot_num(frame::counter::nl_asset), Decimal(2));
}

TEST_F(AssetRecordTest, AnUpdateStampsAlwaysAndWritesOneLinePerChangedFigure) {
    const std::string code = add_asset({.cost = Decimal(100), .pdate = d(2025, 1, 1)});
    db::Cursor& ar = asset(code);
    // The values are read once and changed step by step, so the second update still carries the
    // new description.
    AssetValues v = asset_values(ar);
    v.desc = "Renamed";  // leaves no line
    // Only the description differs here: the date and user stamps are set, but the history stays
    // empty.
    asset_update(ctx(), ar, v);
    EXPECT_EQ(asset(code).date("ar_udate"), d(2025, 3, 14));
    EXPECT_EQ(asset(code).trimmed("ar_uwho"), "TEST");
    EXPECT_TRUE(asset(code).trimmed("ar_hist").empty());

    // From here seven figures differ from the stored ones, and one save must write seven lines, in
    // the order expected below.
    v.dtype = sum_of_digits;
    v.dep = Decimal(5);
    v.scrap = Decimal::parse("10.50");
    v.cost = Decimal(1234567);
    v.dtpd = Decimal(1);
    v.dytd = Decimal(2);
    v.dtot = Decimal(3);
    asset_update(ctx(), asset(code), v);
    // The stamp ends in two spaces and each text begins with one, so three spaces separate the
    // user from "changed".
    const std::string stamp = "14/03/25 10:30 TEST  ";
    // text() is compared rather than trimmed(), so the line end after the last entry counts too.
    EXPECT_EQ(asset(code).text("ar_hist"),
              stamp + " changed depreciation type Straight Line to Sum of Digits\r\n" +
                  stamp + " changed annual rate from 0.00% to 5.00%\r\n" +
                  stamp + " changed scrap value from 0.00 to 10.50\r\n" +
                  stamp + " changed cost from 100.00 to 1,234,567.00\r\n" +
                  stamp + " changed depreciation this period from 0.00 to 1.00\r\n" +
                  stamp + " changed depreciation year to date from 0.00 to 2.00\r\n" +
                  stamp + " changed total depreciation from 0.00 to 3.00\r\n");
    EXPECT_EQ(asset(code).trimmed("ar_desc"), "Renamed");
}

TEST_F(AssetRecordTest, ADeletedAssetKeepsItsPostings) {
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    ASSERT_TRUE(charge(code, d(2025, 3, 31)));
    asset_delete(ctx(), asset(code));
    db::Cursor& ar = ds->get("nl_ar");
    ar.set_order(2);
    // The asset can no longer be found by its code, yet legs() still finds the debit and the
    // credit posted under it.
    EXPECT_FALSE(ar.seek_exact(code));
    EXPECT_EQ(legs(code).size(), 2u);
}

}  // namespace
}  // namespace acc::assets::testing
