// The aged creditors of the whole ledger at a fixed working date: the three methods over
// the edges of their columns, the totals against the ledger's outstanding items, the
// overdue part, the exclusions, the department filter and the disputed totals.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/pl_credit_control.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;

const Date today = d(2025, 5, 31);

class PlCreditControlTest : public acc::testing::PlPostingTest {
protected:
    CreditControlOptions options(int method) {
        CreditControlOptions o;
        o.method = method;
        o.today = today;
        o.period_ends = {d(2025, 4, 30), d(2025, 3, 2), d(2025, 2, 28)};
        return o;
    }
    // The ledger's own sum of the current items, in pence.
    int64_t outstanding() {
        int64_t sum = 0;
        db::Cursor& th = tables("pl_th");
        for (th.go_top(); !th.eof(); th.skip(1))
            if (th.trimmed("th_hist") == "C") sum += th.number("th_ostdg").scaled_int64(2);
        return sum;
    }
};

// One supplier's items on each side of the columns' edges, aged by each method.
TEST_F(PlCreditControlTest, EachMethodAgesTheEdgesIntoTheirColumns) {
    struct Item {
        Date date;
        const char* value;
    };
    // 29 and 30 days, on the first period end (31 days), 89, 90, 91 and 92 days, a year back.
    for (const Item& i : {Item{d(2025, 5, 2), "1.00"}, Item{d(2025, 5, 1), "2.00"}, Item{d(2025, 4, 30), "128.00"},
                          Item{d(2025, 3, 3), "4.00"}, Item{d(2025, 3, 2), "8.00"}, Item{d(2025, 3, 1), "16.00"},
                          Item{d(2025, 2, 28), "32.00"}, Item{d(2024, 5, 15), "64.00"}})
        set(invoice(paper, i.value, i.date), {{"th_pdate", Value(i.date == d(2025, 5, 2) ? d(2025, 6, 1) : i.date)}});
    struct Case {
        int method;
        std::array<int64_t, 4> columns;
    };
    for (const Case& k : {Case{1, {100, 13000, 400, 12000}}, Case{2, {300, 12800, 2800, 9600}},
                          Case{3, {300, 13200, 2400, 9600}}, Case{7, {100, 13000, 400, 12000}}}) {
        SCOPED_TRACE(k.method);
        const CreditControl cc = pl_aged_credit(book(), options(k.method));
        ASSERT_EQ(cc.rows.size(), 1u);
        EXPECT_EQ(cc.rows[0].columns, k.columns);
        EXPECT_EQ(cc.rows[0].total, 25500);
        EXPECT_EQ(cc.rows[0].overdue, 25400);  // all but the item due tomorrow
        EXPECT_EQ(cc.columns, k.columns);
        EXPECT_EQ(cc.total, outstanding());
        EXPECT_FALSE(cc.rows[0].disputed);
    }
}

// Exclusion by age, suppliers without a balance or in credit, departments and the
// disputed totals, which are the plain sum whatever the suppliers' order.
TEST_F(PlCreditControlTest, ExclusionsDepartmentsAndDisputes) {
    const std::string old = invoice(paper, "60.00", d(2025, 4, 1));    // 60 days
    const std::string young = invoice(paper, "59.00", d(2025, 4, 2));  // 59 days
    set(young, {{"th_pdate", Value(d(2025, 5, 1))}, {"th_dept", Value("NORTH")}, {"th_dispute", Value("Y")}});
    set(old, {{"th_pdate", Value(d(2025, 5, 1))}, {"th_dispute", Value("Y")}});
    // Haulage is in credit: a disputed overdue credit note larger than its invoice.
    set(invoice(haulage, "-100.00", d(2025, 5, 20)), {{"th_pdate", Value(d(2025, 5, 21))}, {"th_dispute", Value("Y")}});
    invoice(haulage, "30.00", d(2025, 5, 20));

    CreditControlOptions o = options(1);
    CreditControl cc = pl_aged_credit(book(), o);
    ASSERT_EQ(cc.rows.size(), 2u);
    EXPECT_EQ(cc.rows[0].accno, "HAULAGE ");  // typed code order
    EXPECT_EQ(cc.rows[0].total, -7000);
    EXPECT_TRUE(cc.rows[1].disputed);
    EXPECT_EQ(cc.dispute_columns, (std::array<int64_t, 4>{-10000, 5900, 6000, 0}));
    EXPECT_EQ(cc.dispute_overdue, 11900 - 10000);
    EXPECT_EQ(cc.total, outstanding());

    o.exclude_in_credit = true;
    o.exclude_older = 60;
    cc = pl_aged_credit(book(), o);
    ASSERT_EQ(cc.rows.size(), 1u);
    EXPECT_EQ(cc.rows[0].columns, (std::array<int64_t, 4>{0, 5900, 0, 0}));
    EXPECT_EQ(cc.rows[0].overdue, 5900);
    // The credit supplier's disputed note still counts; the excluded item nowhere.
    EXPECT_EQ(cc.dispute_columns, (std::array<int64_t, 4>{-10000, 5900, 0, 0}));
    EXPECT_EQ(cc.dispute_overdue, -4100);
    EXPECT_EQ(cc.total, 5900);

    // With 0 days only post-dated items would remain.
    o.exclude_older = 0;
    EXPECT_TRUE(pl_aged_credit(book(), o).rows.empty());

    o = options(1);
    o.departments = CreditControlOptions::Departments::one;
    o.department = "NORTH";
    cc = pl_aged_credit(book(), o);
    ASSERT_EQ(cc.rows.size(), 1u);
    EXPECT_EQ(cc.rows[0].total, 5900);
    o.departments = CreditControlOptions::Departments::none;
    cc = pl_aged_credit(book(), o);
    ASSERT_EQ(cc.rows.size(), 2u);
    EXPECT_EQ(cc.rows[1].total, 6000);

    // A supplier whose balance is 0 is passed over, whatever its items say.
    db::Cursor& ac = tables("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ac.seek_exact(paper);
    const Decimal was = ac.number("ac_balance");
    ac.replace("ac_balance", Value(Decimal(0)));
    EXPECT_EQ(pl_aged_credit(book(), options(1)).rows.size(), 1u);
    ac.replace("ac_balance", Value(was));
}

TEST_F(PlCreditControlTest, TheDaysAreStoredUnderOneLockAttempt) {
    EXPECT_TRUE(pl_credit_exclude_days_save(book(), 45));
    EXPECT_EQ(pl_credit_exclude_days(book()), 45);
    EXPECT_FALSE(pl_credit_exclude_days_save(book(), 0));
    db::DataSession other(environment());
    db::Cursor& st = other.open("ac_st");
    ASSERT_TRUE(st.go(94) && st.lock_record());
    EXPECT_FALSE(pl_credit_exclude_days_save(book(), 30));
    st.unlock_record();
    EXPECT_EQ(pl_credit_exclude_days(book()), 45);
}

}  // namespace
}  // namespace acc::purchase
