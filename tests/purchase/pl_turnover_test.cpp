// The supplier turnover rebuild: six rows per supplier, documents by the year of their
// legs, deleted and unposted ones left out, wrong rows set right.
#include <gtest/gtest.h>

#include "purchase/pl_delete.h"
#include "purchase/pl_turnover.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlTurnoverTest : public testing::PlPostingTest {
protected:
    Decimal turnover(const std::string& acode, const char* year) {
        db::DataSession s(environment());
        db::Cursor& to = s.open("pl_to");
        to.set_order(data::pl_to::by_account_year);
        return to.seek_exact(acode + year) ? to.number("to_value") : Decimal(-1);
    }
};

TEST_F(PlTurnoverTest, RebuildsSixYearsForEverySupplier) {
    invoice(paper, "120.00");
    invoice(paper, "-60.00", Date::from_ymd(2025, 4, 2));
    invoice(paper, "240.00", Date::from_ymd(2024, 6, 1));
    ASSERT_TRUE(pl_delete_transaction(book(), invoice(paper, "600.00")));
    document({.acode = paper, .lines = {{"100.00"}}, .taxes = {{.goods = "100.00"}}, .hist = "P"});
    payment(paper, "10.00");
    // A wrong row, set right by the rebuild.
    db::Cursor& to = tables("pl_to");
    to.set_order(data::pl_to::by_account_year);
    ASSERT_TRUE(to.seek_exact(paper + "2024"));
    to.replace("to_value", Value(n("1.00")));
    auto r = pl_recalculate_ytd(book());
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, 2);
    EXPECT_EQ(turnover(paper, "2025"), n("50.00"));
    EXPECT_EQ(turnover(paper, "2024"), n("200.00"));
    for (const char* y : {"2025", "2024", "2023", "2022", "2021", "2020"}) EXPECT_EQ(turnover(haulage, y), n("0")) << y;
    EXPECT_EQ(count("pl_to"), 12);
}

}  // namespace
}  // namespace acc::purchase
