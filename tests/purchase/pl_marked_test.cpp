// The deleted and the edited purchase transactions over a supplier adjustment posted
// through its posting group and edited twice: the deleted report lists each replaced
// version once with legs that balance; the edited report every version with a stamp,
// the current one included.
#include <gtest/gtest.h>

#include "purchase/pl_adjust.h"
#include "purchase/pl_records.h"
#include "sales/reports/ledger_marked.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

struct Capture : sales::MarkedTranSink {
    std::vector<sales::MarkedTran> rows;
    void transactions(std::span<const sales::MarkedTran> page) override { rows.insert(rows.end(), page.begin(), page.end()); }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& t : rows) out.push_back(t.tcode);
        return out;
    }
};

class PlMarkedTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        set_text(data::ac_st::pl_adjustment_account, add_account("8200", "Adjustments", nominal::expense));
    }
    sales::AdjustEntry entry(const char* amount) {
        sales::AdjustEntry e;
        e.type = kind::adjustment;
        e.acode = paper;
        e.date = Date::from_ymd(2025, 3, 14);
        e.ncode = pl_adjust_account(book(), kind::adjustment);
        e.desc = "Correction";
        e.amount = n(amount);
        return e;
    }
    Capture run(bool edited) {
        Capture got;
        auto r = sales::ledger_marked(book(), {.ledger = sales::MarkedLedger::purchase, .edited = edited,
                                               .from = Date::from_ymd(2025, 3, 1), .to = Date::from_ymd(2025, 3, 31)},
                                      got);
        EXPECT_TRUE(r) << r.reason();
        return got;
    }
};

TEST_F(PlMarkedTest, EditedTwice) {
    const auto v1 = pl_adjust_save(book(), entry("50.00"));
    ASSERT_TRUE(v1) << v1.reason();
    const auto v2 = pl_adjust_save(book(), entry("70.00"), v1->tcode);
    ASSERT_TRUE(v2) << v2.reason();
    const auto v3 = pl_adjust_save(book(), entry("90.00"), v2->tcode);
    ASSERT_TRUE(v3) << v3.reason();

    Capture deleted = run(false);
    ASSERT_EQ(deleted.codes(), (std::vector<std::string>{v1->tcode, v2->tcode}));
    for (const auto& t : deleted.rows) {
        SCOPED_TRACE(t.tcode);
        EXPECT_TRUE(t.legs.found);
        EXPECT_EQ(t.legs.debit, t.legs.credit);
        EXPECT_NE(t.balance, sales::LegBalance::unbalanced);
        EXPECT_FALSE(t.marked.blank());
        EXPECT_EQ(text::trim(t.accno), "PAPER");
    }
    Capture edited = run(true);
    EXPECT_EQ(edited.codes(), (std::vector<std::string>{v2->tcode, v3->tcode})) << "live or deleted";
}

}  // namespace
}  // namespace acc::purchase
