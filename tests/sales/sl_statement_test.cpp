// The statement's kind, its lines and their conversion to the account's currency, over
// the shared ledger and a table of conversions.
#include <gtest/gtest.h>

#include "sales/sl_statement.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

// Checks statements at two levels: the pure rules for the kind and the currency conversion, fed
// from literals, then whole statements built from the shared ledger. The fixture sets the base
// currency and adds the rates that the ledger tests convert by. Amounts are parsed from text, so
// the expected values are exact decimals.
Decimal n(const char* v) { return Decimal::parse(v); }

TEST(StatementRules, TheKindAndTheConversionOfEachAmount) {
    const Date cut = Date::from_ymd(2025, 3, 14);
    // The kind depends on the start date against the cut-off: only a start before the cut-off
    // brings a balance forward.
    EXPECT_EQ(statement_kind(cut.add_days(-1), cut), StatementKind::brought_forward);
    EXPECT_EQ(statement_kind(cut, cut), StatementKind::open_item);  // the same day: open item
    EXPECT_EQ(statement_kind(cut.add_days(1), cut), StatementKind::open_item);

    // One source record and the amounts expected from it. value, ostdg and tax are in the base
    // currency, cvalue, ctax and eval in the record's own. For the USD row, 100 x 1.2 gives 120.00
    // and 33.33 x 1.2 = 39.996 rounds to 40.00; eval goes through the base first, 10 x 100 / 125 =
    // 8, then 8 x 1.2 = 9.60.
    struct Case {
        const char* what;
        const char* curr;
        const char *value, *cvalue, *ostdg, *tax, *ctax, *eval;
        const char *want_value, *want_ostdg, *want_tax, *want_eval;
    };
    // Account in EUR at 1.2 to the base GBP.
    const Case cases[] = {
        {"in the account's currency", "EUR", "100", "120", "50", "20", "24", "5", "120", "60.00", "24", "5"},
        {"in the base currency", "GBP", "100", "100", "50", "20", "20", "10", "120.00", "60.00", "24.00", "12.00"},
        {"in a third currency", "USD", "100", "125", "33.33", "20", "25", "10", "120.00", "40.00", "24.00", "9.60"},
        {"no currency named: the base", "", "100", "100", "50", "20", "20", "10", "120.00", "60.00", "24.00", "12.00"},
        {"a value of zero", "EUR", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        StatementSource s{c.curr, n(c.value), n(c.cvalue), n(c.ostdg), n(c.tax), n(c.ctax), n(c.eval)};
        // The whole tax sits in the first level, so that level must convert to the same figure as
        // the total.
        s.tax_levels = {n(c.tax), Decimal(0), Decimal(0), Decimal(0)};
        s.ctax_levels = {n(c.ctax), Decimal(0), Decimal(0), Decimal(0)};
        const StatementAmounts a = statement_amounts(s, "EUR", "GBP", n("1.2"));
        EXPECT_EQ(a.value, n(c.want_value)) << c.what;
        EXPECT_EQ(a.ostdg, n(c.want_ostdg)) << c.what;
        EXPECT_EQ(a.tax, n(c.want_tax)) << c.what;
        EXPECT_EQ(a.tax_levels[0], n(c.want_tax)) << c.what;
        EXPECT_EQ(a.eval, n(c.want_eval)) << c.what;
    }
}

class StatementTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        change_company(*app, [](frame::CompanyContext& c) { c.app_currency = "GBP"; });
        create("ac_cd");
        ds->open("ac_cd");
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_value", Value(n("1.2"))}});
        // A rate of zero on file lets the refusal test tell an unusable rate from a code that has
        // no record.
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("NIL")}, {"cd_value", Value(n("0"))}});
    }
    // Keeps the order of the lines, so comparing the result checks their sequence and number as
    // well as their dates.
    std::vector<Date> dates(const Statement& s) {
        std::vector<Date> v;
        for (const StatementLine& l : s.lines) v.push_back(l.tdate);
        return v;
    }
};

TEST_F(StatementTest, TheLinesOfEachKind) {
    const frame::Book book = app->book(*ds);
    const Date cut = d(2025, 3, 14);
    // Brought forward from February: the open January invoice is brought forward, overdue.
    auto bf = sl_statement(book, c1, "", d(2025, 2, 1), cut, 0);
    ASSERT_TRUE(bf) << bf.reason();
    EXPECT_EQ(bf->kind, StatementKind::brought_forward);
    EXPECT_EQ(bf->brought_forward, n("300"));
    EXPECT_EQ(bf->brought_forward_overdue, n("300"));
    // The start date itself is included, while the January invoice appears only in the brought
    // forward figures and not as a line.
    EXPECT_EQ(dates(*bf), (std::vector<Date>{d(2025, 2, 1), d(2025, 2, 10), d(2025, 3, 3)}));

    // Open items: the three current invoices; with history days, the settled ones of the
    // last 30 days as well, never the deleted one.
    auto open = sl_statement(book, c1, "", cut, cut, 0);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->kind, StatementKind::open_item);
    EXPECT_EQ(dates(*open), (std::vector<Date>{d(2025, 1, 1), d(2025, 2, 1), d(2025, 3, 3)}));
    auto dec = sl_statement(book, c1, "", d(2024, 12, 31), d(2024, 12, 31), 30);
    ASSERT_TRUE(dec);
    // Thirty days back from 31 December is 1 December, so the earliest line expected, 5 December,
    // falls inside the history.
    EXPECT_EQ(dates(*dec), (std::vector<Date>{d(2024, 12, 5), d(2024, 12, 15), d(2024, 12, 18), d(2024, 12, 20)}));

    // A foreign account: every amount at its rate.
    auto eur = sl_statement(book, c1, "EUR", cut, cut, 0);
    ASSERT_TRUE(eur);
    // Stops the test before lines[0] is read if the statement came back short.
    ASSERT_EQ(eur->lines.size(), 3u);
    EXPECT_EQ(eur->lines[0].amounts.value, n("720.00"));
    // The 300 outstanding on the January invoice, at 1.2, gives 360.00.
    EXPECT_EQ(eur->lines[0].amounts.ostdg, n("360.00"));
}

TEST_F(StatementTest, AnUnknownCurrencyOrARateNotAboveZeroGetsNoStatement) {
    const frame::Book book = app->book(*ds);
    const auto unknown = sl_statement(book, c1, "XYZ", d(2025, 3, 14), d(2025, 3, 14), 0);
    // The reason is read only once the refusal is certain, and it must name the currency code that
    // was asked for.
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.reason().find("XYZ"), std::string::npos);
    const auto nil = sl_statement(book, c1, "NIL", d(2025, 3, 14), d(2025, 3, 14), 0);
    ASSERT_FALSE(nil);
    EXPECT_NE(nil.reason().find("NIL"), std::string::npos);
}

}  // namespace
}  // namespace acc::sales
