// The depreciation journal: the worked charges of each method and basis as a table,
// the cap at the scrap value, nothing due, a sale date, the new financial year, the
// reducing balance reached the same way by monthly and yearly runs, the two legs of
// one group with the figures in the same transaction, and the refusals: an asset held
// elsewhere (not waited for), no purchase date, a sum-of-digits life below a year.
#include <gtest/gtest.h>

#include "support/assets_fixture.h"
#include "support/ledger_check.h"
#include "frame/procs/dates.h"

namespace acc::assets::testing {
namespace {

// One worked charge. `rate` is a yearly percentage for methods 1 and 2, but the life in years for
// method 3. A blank `ldate` means not charged before, `dtot` is what was already charged, and
// `charged` is the expected result. In the table, period type 1 is weekly, 2 monthly, 4 quarterly
// and 6 no periods.
struct Case {
    const char* name;
    int method;
    const char* rate;
    const char* cost;
    const char* scrap;
    Date pdate, ldate;
    const char* dtot;
    int basis;        // slot 109: 1 by period, 2 by date
    int period_type;  // slot 108
    Date end;
    const char* charged;
};

class DepreciationTest : public AssetBookTest {
protected:
    // Sets the two settings and adds the case's asset, returning its code. The settings belong to
    // the whole book, so the latest call decides the basis for charges that follow, including
    // those on assets added earlier.
    std::string prepare(const Case& k) {
        set_slot(data::ac_st::nl_depreciation_basis, k.basis);
        set_slot(data::ac_st::nl_period_type, k.period_type);
        const std::string code = add_asset({.dtype = k.method,
                                            .dep = Decimal::parse(k.rate),
                                            .scrap = Decimal::parse(k.scrap),
                                            .cost = Decimal::parse(k.cost),
                                            .dtot = Decimal::parse(k.dtot),
                                            .pdate = k.pdate});
        // The last charge date is written straight to the row, as if an earlier run had left it
        // there.
        asset(code).replace("ar_ldate", Value(k.ldate));
        return code;
    }
    // The rows a refused charge must leave as they were.
    std::vector<std::string> owned_rows() {
        return acc::testing::table_rows(environment(), {"nl_ar", "nl_th", "nl_ap", "ac_st"});
    }
};

TEST_F(DepreciationTest, WorkedChargesOfEachMethodAndBasis) {
    // Straight line by month: 960 x 25% / 12 = 20.00; by date, 240 x 31 / 365 = 20.38; by week,
    // 240 / 52 = 4.62. Scrap comes off first: (960 - 60) x 25% = 225.00. Sum of digits over 5
    // years has 15 parts: 150 x 5/15 = 50.00, then 4/15 = 40.00. Reducing balance goes by days:
    // 183 of 365 at 36% gives 1000 x (1 - 0.64^(183/365)) = 200.49. The cap leaves 100 - 10 - 89 =
    // 1.00.
    const Case cases[] = {
        {"straight line by month", 1, "25", "960.00", "0", d(2024, 1, 1), d(2025, 2, 28), "0", 1, 2, d(2025, 3, 31), "20.00"},
        {"straight line by date, 31 days", 1, "25", "960.00", "0", d(2024, 1, 1), d(2025, 2, 28), "0", 2, 2, d(2025, 3, 31), "20.38"},
        {"weekly periods", 1, "25", "960.00", "0", d(2024, 1, 1), d(2025, 3, 24), "0", 1, 1, d(2025, 3, 31), "4.62"},
        {"quarterly periods", 1, "25", "960.00", "0", d(2024, 1, 1), d(2024, 12, 31), "0", 1, 4, d(2025, 3, 31), "60.00"},
        {"no periods: a year's charge", 1, "25", "960.00", "60.00", d(2024, 1, 1), d(2024, 12, 31), "0", 1, 6, d(2025, 3, 31), "225.00"},
        {"a negative rate appreciates", 1, "-12", "1200.00", "0", d(2024, 1, 1), d(2025, 2, 28), "0", 1, 2, d(2025, 3, 31), "-12.00"},
        {"sum of digits, first year", 3, "5", "150.00", "0", d(2024, 1, 2), Date(), "0", 1, 6, d(2024, 12, 31), "50.00"},
        {"sum of digits, second year", 3, "5", "150.00", "0", d(2024, 1, 2), d(2024, 12, 31), "50.00", 1, 6, d(2025, 12, 31), "40.00"},
        {"sum of digits, third year", 3, "5", "150.00", "0", d(2024, 1, 2), d(2025, 12, 31), "90.00", 1, 6, d(2026, 12, 31), "30.00"},
        {"reducing balance, one year", 2, "20", "1000.00", "0", d(2024, 3, 31), Date(), "0", 1, 2, d(2025, 3, 31), "200.00"},
        {"reducing balance less what was charged", 2, "20", "1000.00", "0", d(2024, 3, 31), d(2024, 9, 30), "100.00", 1, 2, d(2025, 3, 31), "100.00"},
        {"reducing balance, half a year", 2, "36", "1000.00", "0", d(2024, 3, 31), Date(), "0", 1, 2, d(2024, 9, 30), "200.49"},
        {"capped at the scrap value", 1, "25", "100.00", "10.00", d(2024, 1, 1), d(2025, 2, 28), "89.00", 1, 2, d(2025, 3, 31), "1.00"},
        {"written down to scrap past its life", 3, "2", "300.00", "0", d(2022, 1, 1), d(2024, 12, 31), "290.00", 1, 6, d(2025, 3, 31), "10.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The assets of earlier cases stay in the book; the checks go by this code, so their
        // postings do not count here.
        const std::string code = prepare(k);
        const auto r = charge(code, k.end);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(*r, Decimal::parse(k.charged));
        const auto v = legs(code);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].ncode, expense);
        // The debit is always the expense leg, even for appreciation: a charge of -12.00 is posted
        // as a negative debit and a negative credit, with the accounts not swapped.
        EXPECT_EQ(v[0].debit, Decimal::parse(k.charged));
        EXPECT_EQ(v[1].ncode, accumulated);
        EXPECT_EQ(v[1].credit, Decimal::parse(k.charged));
        // Both legs carry the same posting number, which ties them together as one group.
        EXPECT_EQ(v[0].post, v[1].post);
        EXPECT_EQ(v[0].date, k.end);
        db::Cursor& ar = asset(code);
        // The period figure is replaced by this charge, while the total grows by it: in the second
        // sum-of-digits year 50.00 + 40.00 = 90.00, the total the third year's case starts from.
        EXPECT_EQ(ar.number("ar_dtpd"), Decimal::parse(k.charged));
        EXPECT_EQ(ar.number("ar_dtot"), Decimal::parse(k.dtot) + Decimal::parse(k.charged));
        EXPECT_EQ(ar.date("ar_ldate"), k.end);
    }
}

TEST_F(DepreciationTest, NothingDueOnlyClearsTheLastCharge) {
    const Case base{"", 1, "25", "100.00", "10.00", d(2024, 1, 1), d(2025, 2, 28), "89.00", 1, 2, d(2025, 3, 31), ""};
    const std::string code = prepare(base);
    // Cost 100 less scrap 10 allows 90 in all; 89 is already charged, so this run takes the last
    // 1.00.
    ASSERT_EQ(*charge(code, d(2025, 3, 31)), Decimal::parse("1.00"));
    // Down to scrap: the next run charges nothing and clears this period's figure.
    EXPECT_EQ(*charge(code, d(2025, 4, 30)), Decimal(0));
    // A date on or before the last charge: nothing either.
    const std::string other = prepare({"", 1, "25", "960.00", "0", d(2024, 1, 1), d(2025, 3, 31), "0", 1, 2, d(2025, 3, 31), ""});
    // A figure is put in by hand, so that the check for zero below shows the run cleared it.
    asset(other).replace("ar_dtpd", Value(Decimal(20)));
    EXPECT_EQ(*charge(other, d(2025, 3, 31)), Decimal(0));
    // A run with nothing due leaves the last charge date alone: the first asset keeps 31 March
    // although it was run again for 30 April.
    for (const std::string& c : {code, other}) {
        db::Cursor& ar = asset(c);
        EXPECT_EQ(ar.number("ar_dtpd"), Decimal(0));
        EXPECT_EQ(ar.date("ar_ldate"), d(2025, 3, 31));
    }
    // These two legs come from the 1.00 charge; a zero charge posts nothing.
    EXPECT_EQ(legs(code).size(), 2u);
    EXPECT_TRUE(legs(other).empty());
    EXPECT_EQ(asset(code).number("ar_dtot"), Decimal(90));
}

TEST_F(DepreciationTest, ASoldAssetIsChargedToItsSaleDateAndNoFurther) {
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1),
                                        .sdate = d(2025, 3, 15)});
    asset(code).replace("ar_ldate", Value(d(2025, 2, 28)));
    // The month of the sale is charged in full, 960 x 25% / 12 = 20, although the asset was sold
    // on the 15th.
    ASSERT_EQ(*charge(code, d(2025, 3, 31)), Decimal(20));
    // The sale date takes the place of the run's end date, both on the posting and as the last
    // charge date. A later run then finds the asset already charged up to its sale and takes
    // nothing.
    EXPECT_EQ(legs(code).at(0).date, d(2025, 3, 15));
    EXPECT_EQ(asset(code).date("ar_ldate"), d(2025, 3, 15));
    EXPECT_EQ(*charge(code, d(2025, 4, 30)), Decimal(0));
    EXPECT_EQ(legs(code).size(), 2u);
}

TEST_F(DepreciationTest, TheFirstChargeOfANewYearStartsTheYearToDateAgain) {
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .dytd = Decimal(240),
                                        .dtot = Decimal(240), .pdate = d(2024, 1, 1)});
    // The last charge falls in the old year, so the January run is the first of the new one.
    asset(code).replace("ar_ldate", Value(d(2024, 12, 31)));
    ASSERT_EQ(*charge(code, d(2025, 1, 31)), Decimal(20));
    // The old 240 is dropped, not added to; February then brings the figure to 40. The total is
    // not restarted: 240 + 20 + 20 = 280.
    EXPECT_EQ(asset(code).number("ar_dytd"), Decimal(20));
    ASSERT_EQ(*charge(code, d(2025, 2, 28)), Decimal(20));
    EXPECT_EQ(asset(code).number("ar_dytd"), Decimal(40));
    EXPECT_EQ(asset(code).number("ar_dtot"), Decimal(280));
}

TEST_F(DepreciationTest, ReducingBalanceRunMonthlyOrYearlyEndsAtTheSameBookValue) {
    const std::string monthly = add_asset({.dtype = reducing_balance, .dep = Decimal(30), .cost = Decimal(5000),
                                           .pdate = d(2024, 3, 31)});
    const std::string yearly = add_asset({.dtype = reducing_balance, .dep = Decimal(30), .cost = Decimal(5000),
                                          .pdate = d(2024, 3, 31)});
    // Months 4 to 15 count on past December: 12 gives December 2024, 13 gives (13 - 1) / 12 = 1
    // year on and month 1, January 2025, and 15 gives March 2025. end_month then turns the first
    // of the month into its last day.
    for (int m = 4; m <= 15; ++m) ASSERT_TRUE(charge(monthly, frame::end_month(d(2024 + (m - 1) / 12, (m - 1) % 12 + 1, 1))));
    ASSERT_TRUE(charge(yearly, d(2025, 3, 31)));
    // The two must agree to the penny, so rounding in the twelve monthly charges may not build up.
    EXPECT_EQ(asset(monthly).number("ar_dtot"), asset(yearly).number("ar_dtot"));
    // The run spans 365 days, exactly one year: 5000 x 30% = 1500.
    EXPECT_EQ(asset(yearly).number("ar_dtot"), Decimal(1500));
    // Twelve monthly charges of two legs each.
    EXPECT_EQ(legs(monthly).size(), 24u);
}

TEST_F(DepreciationTest, AnAssetHeldByAWindowIsSkippedAndReportedNotWaitedFor) {
    const std::string held = add_asset({.desc = "Held", .dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    const std::string free = add_asset({.desc = "Free", .dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    // The lock is taken in a second session, standing in for a window another user has open, so
    // the charge meets it as someone else's.
    db::DataSession window(environment());
    db::Cursor& other = window.open("nl_ar");
    other.set_order(2);
    ASSERT_TRUE(other.seek_exact(held));
    ASSERT_TRUE(other.lock_record());
    // The charge must come back refused while the lock is still held; if it waited for the record,
    // this test would hang, as the unlock comes later in the same thread.
    const auto r = charge(held, d(2025, 3, 31));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Asset register, item 1 locked?");
    EXPECT_TRUE(legs(held).empty());
    EXPECT_TRUE(asset(held).date("ar_ldate").blank());

    // The run goes past the held asset and still charges the free one; the refusal is returned in
    // the list and also given as a warning.
    const DepreciationRun run = nl_depreciation_run(ctx(), d(2025, 3, 31));
    EXPECT_EQ(run.charged, 1);
    EXPECT_EQ(run.refused, (std::vector<std::string>{"Asset register, item 1 locked?"}));
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(legs(free).size(), 2u);
    other.unlock_record();
    // Run again for the same date, only the asset that was held is charged: the free one already
    // has this date as its last charge.
    EXPECT_EQ(nl_depreciation_run(ctx(), d(2025, 3, 31)).charged, 1);
    EXPECT_EQ(legs(held).size(), 2u);
}

TEST_F(DepreciationTest, AnUndatedAssetOrALifeBelowAYearIsRefusedWithItsReason) {
    const std::string undated = add_asset({.dep = Decimal(25), .cost = Decimal(960)});
    // For sum of digits the 0.50 is a life of half a year, not a rate.
    const std::string short_life = add_asset({.dtype = sum_of_digits, .dep = Decimal::parse("0.50"), .cost = Decimal(960),
                                              .pdate = d(2025, 1, 1)});
    // Taken after both assets are added, so any difference at the end comes from the two charges.
    const auto before = owned_rows();
    const auto a = charge(undated, d(2025, 3, 31));
    const auto b = charge(short_life, d(2025, 3, 31));
    ASSERT_FALSE(a);
    ASSERT_FALSE(b);
    EXPECT_EQ(a.reason(), "Asset register, item 1 has no purchase date: no depreciation was charged.");
    EXPECT_EQ(b.reason(), "Asset register, item 2 has a life of less than one year: no depreciation was charged.");
    EXPECT_TRUE(legs(undated).empty());
    EXPECT_TRUE(legs(short_life).empty());
    // Whole rows are compared, so a counter used up by a refused charge would show as well.
    EXPECT_EQ(owned_rows(), before);
}

TEST_F(DepreciationTest, ARefusedLegLeavesNeitherPostingsNorFigures) {
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    asset(code).replace("ar_ncode3", Value("  999999"));  // no such account
    // The suspense setting is cleared before the snapshot is taken, so this change does not count
    // as one made by the charge.
    set_slot(nominal::slot::suspense, 0, "");
    const auto before = owned_rows();
    const auto r = charge(code, d(2025, 3, 31));
    ASSERT_FALSE(r);
    // Not even the leg with a valid account may stay, since a single leg would leave the ledger
    // out of balance.
    EXPECT_TRUE(legs(code).empty());
    EXPECT_TRUE(asset(code).number("ar_dtot").is_zero());
    EXPECT_TRUE(asset(code).date("ar_ldate").blank());
    EXPECT_EQ(owned_rows(), before);  // the register, the ledger and the counters as they were
}

}  // namespace
}  // namespace acc::assets::testing
