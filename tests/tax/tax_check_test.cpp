// The tax checker refusing one planted fault per rule: a record that is not its lines, an
// empty line, a second record, a line without its record, marks that are not the
// records', a period end without its "V" record.
#include <gtest/gtest.h>

#include "support/tax_return_fixture.h"

namespace acc::tax {
namespace {

using acc::testing::tax_problems;

// Each test breaks books that start out consistent and must leave them consistent again, because
// the base TearDown runs the tax check once more. Rows added through plant() are deleted here; a
// test that edits an existing record puts the old value back itself.
class TaxCheck : public acc::testing::TaxReturnTest {
protected:
    void SetUp() override {
        TaxReturnTest::SetUp();
        schemes(1, 1);
        // The sale has to be posted before reported() runs, which looks up its header and its tax
        // line to mark them.
        inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
        period_end(end, 1, 1);
        reported("S", inv, end, {{1, "100.00", "20.00"}});
        // The starting books must show no problem, so that whatever a test finds comes from its
        // own fault.
        ASSERT_EQ(tax_problems(environment()), std::vector<std::string>{});
    }
    void TearDown() override {
        // The planted fault taken away again, so that the fixture's own checks pass.
        for (const auto& [table, recno] : planted) {
            db::Cursor& c = tables(table.c_str());
            c.go(recno);
            c.delete_record();
        }
        TaxReturnTest::TearDown();
    }
    // EXPECT is used because ASSERT cannot return from a function with a result. With no problem
    // found it yields an empty string, and the caller's find then fails as well.
    std::string one_problem() {
        const std::vector<std::string> p = tax_problems(environment());
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? std::string() : p[0];
    }
    // The record number is taken while the cursor still stands on the new row; TearDown goes back
    // to the row by it.
    void plant(const char* table, std::initializer_list<db::Assignment> row) {
        db::Cursor& c = tables(table);
        c.append(row);
        planted.emplace_back(table, c.recno());
    }
    const Date end = Date::from_ymd(2025, 1, 31);
    std::string inv;
    std::vector<std::pair<std::string, int64_t>> planted;
};

// The planted line has a tax code but no amounts. Only the first message is examined, since one
// bad row can break more than one rule.
TEST_F(TaxCheck, AnEmptyLine) {
    plant("ac_rx", {{"rx_type", Value("S")}, {"rx_pdate", Value(end)}, {"rx_tcode", Value(inv)},
                    {"rx_taxcode", Value(" 2")}});
    const std::vector<std::string> p = tax_problems(environment());
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0].find("an empty line"), std::string::npos) << p[0];
}

TEST_F(TaxCheck, ARecordThatIsNotItsLines) {
    db::Cursor& rx = tables("ac_rx");
    rx.set_order(data::ac_rx::by_period_tran);
    // The key is ledger, period end, transaction and two-character tax code, here starting
    // "S20250131".
    ASSERT_TRUE(rx.seek_exact("S" + end.dtos() + inv + " 1"));
    // Goods of 90.00 disagree both with the ac_rf record, made from 100.00, and with the marks on
    // the sl_tx line, hence two problems.
    rx.replace("rx_goods", Value(n("90.00")));
    const std::vector<std::string> p = tax_problems(environment());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].find("lines 90.00/20.00"), std::string::npos) << p[0];
    EXPECT_NE(p[1].find("sl_tx"), std::string::npos) << p[1] << ": and the marks no longer the lines'";
    rx.replace("rx_goods", Value(n("100.00")));
}

TEST_F(TaxCheck, ARecordWithoutItsPeriodEnd) {
    db::Cursor& cd = tables("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("V" + end.dtos()));
    // Moves the "V" record's code one day back, while the ac_rf record keeps 31 January.
    cd.replace("cd_code", Value(std::string("20250130")));
    EXPECT_NE(one_problem().find("no \"V\" record"), std::string::npos);
    cd.replace("cd_code", Value(end.dtos()));
}

TEST_F(TaxCheck, MarksThatAreNotTheRecords) {
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    // The value mark stays at 100.00 + 20.00 = 120.00; only the tax half of the pair differs from
    // the records.
    th.replace("th_tpetax", Value(n("10.00")));
    EXPECT_NE(one_problem().find("marks 120.00/10.00 against records 120.00/20.00"), std::string::npos);
    th.replace("th_tpetax", Value(n("20.00")));
}

TEST_F(TaxCheck, ASecondRecord) {
    // Repeats the ledger, transaction and period end of the record SetUp wrote.
    plant("ac_rf", {{"rf_type", Value("S")}, {"rf_trntype", Value(Decimal(1))}, {"rf_tcode", Value(inv)},
                    {"rf_tdate", Value(d(2025, 1, 10))}, {"rf_pdate", Value(end)}, {"rf_mat", Value(Decimal(1))}});
    const std::vector<std::string> p = tax_problems(environment());
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0].find("a second record"), std::string::npos) << p[0];
}

TEST_F(TaxCheck, ALineWithoutItsRecord) {
    // Goods of 1.00 keep this from being an empty line, so the absent ac_rf record is the fault
    // reported first.
    plant("ac_rx", {{"rx_type", Value("S")}, {"rx_pdate", Value(end)}, {"rx_tcode", Value("     999")},
                    {"rx_taxcode", Value(" 1")}, {"rx_goods", Value(n("1.00"))}});
    const std::vector<std::string> p = tax_problems(environment());
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p[0].find("no ac_rf record"), std::string::npos) << p[0];
}

}  // namespace
}  // namespace acc::tax
