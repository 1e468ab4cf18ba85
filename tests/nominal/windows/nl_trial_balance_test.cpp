// The trial balance: its figures from the period totals in each layout, the span cut at
// the year's end, the postings listed behind an account, the difference line when an
// earlier year's result is not yet in equity, and the refusal of a missing period.
#include "support/nl_reports_fixture.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_print.h"

namespace acc::nominal::testing {
namespace {

class TrialBalanceTest : public ReportsTest {
protected:
    // 2024: capital 1,000.00, sales 500.00, purchases 200.00; 2025: sales 480.00 net and
    // purchases 300.00 in March.
    void post_books() {
        journal(d(2024, 1, 15), bank, capital, "1000.00", "Capital introduced");
        journal(d(2024, 6, 10), bank, sales, "500.00", "Cash sales");
        journal(d(2024, 11, 5), purchases, bank, "200.00", "Stock bought");
        journal(d(2025, 3, 3), bank, sales, "500.00", "Cash sales");
        journal(d(2025, 3, 9), sales, bank, "20.00", "Refund");
        journal(d(2025, 3, 20), purchases, bank, "300.00", "Stock bought");
    }
    // The 2024 result carried into equity at the year's end.
    void carry_2024() {
        PostingGroup g(book());
        g.post(sales, "JN", d(2024, 12, 31), "Year end", "", "", Decimal(500), 0);
        g.post(purchases, "JN", d(2024, 12, 31), "Year end", "", "", 0, Decimal(200));
        g.post(retained, "JN", d(2024, 12, 31), "Year end", "", "", 0, Decimal(300));
        EXPECT_EQ(g.commit().reason(), "");
    }
    TrialBalance run(TrialBalanceAsk a) {
        frame::Result<TrialBalance> r = trial_balance(ctx(), a);
        EXPECT_TRUE(r.ok()) << r.reason();
        return r.ok() ? *r : TrialBalance{};
    }
    static const TrialBalanceRow* row(const TrialBalance& tb, const std::string& accno) {
        for (const TrialBalanceRow& r : tb.rows)
            if (r.accno == accno) return &r;
        return nullptr;
    }
};

TEST_F(TrialBalanceTest, EveryLayoutBalancesOnBooksWhoseEarlierResultIsInEquity) {
    post_books();
    carry_2024();
    using L = TrialBalanceAsk::Layout;
    for (L layout : {L::opening, L::period, L::year_to_date})
        for (bool by_code : {false, true}) {
            const TrialBalance tb = run({.year = "2025", .period = "1", .span = 3, .layout = layout, .by_code = by_code});
            EXPECT_TRUE(tb.balanced()) << int(layout) << by_code << " " << tb.total_debit.to_string() << " "
                                       << tb.total_credit.to_string();
        }
    const TrialBalance tb = run({.year = "2025", .period = "3", .span = 1});
    // The closing balances are the balance service's.
    for (const TrialBalanceRow& r : tb.rows) {
        const Totals t = nl_totals(ctx(), r.ncode, r.type <= 2 ? Span::year : Span::cumulative, "2025", " 3");
        EXPECT_EQ(r.closing, trial_balance_sign(r.type, t.debit, t.credit)) << r.accno;
    }
    const TrialBalanceRow* b = row(tb, "1200");
    ASSERT_NE(b, nullptr);
    // Bank: 1,300.00 brought forward, 500.00 in, 320.00 out in March.
    EXPECT_EQ(b->opening, Decimal::parse("1300.00"));
    EXPECT_EQ(b->debit, Decimal::parse("500.00"));
    EXPECT_EQ(b->credit, Decimal::parse("320.00"));
    EXPECT_EQ(b->closing, Decimal::parse("1480.00"));
    EXPECT_EQ(b->net, Decimal::parse("180.00"));
    // Income opens the year at nothing; by type the income accounts come after the expenses.
    const TrialBalanceRow* s = row(tb, "4000");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->opening, Decimal(0));
    EXPECT_EQ(s->closing, Decimal::parse("480.00"));
    EXPECT_LT(row(tb, "5000") - &tb.rows[0], s - &tb.rows[0]);
    EXPECT_FALSE(run({.year = "2025", .period = "3", .by_code = true}).rows.empty());

    nl_trial_balance_1a(ctx(), "2025", " 3", " 1", 3, 0, "N");
    EXPECT_TRUE(has("Acme Trading"));
    EXPECT_NE(line_of("Acme Trading").find("TRIAL BALANCE"), std::string::npos);
    EXPECT_TRUE(has("Account Period: 3/2025  (01/03/25 to 31/03/25)"));
    const std::string l = line_of("1200");
    EXPECT_EQ(at(l, 20, 14), "1,300.00");
    EXPECT_EQ(at(l, 62, 14), "1,480.00");
    EXPECT_EQ(at(l, 76, 14), "180.00");
    EXPECT_TRUE(has("TYPE: EXPENSE"));
    EXPECT_TRUE(has("JnrlDate"));
    EXPECT_TRUE(has("Balances:"));
    EXPECT_FALSE(has("OUT OF BALANCE"));
    EXPECT_TRUE(has("***  end of Trial Balance report  ***"));
}

TEST_F(TrialBalanceTest, AnEarlierResultNotInEquityShowsAsTheDifference) {
    post_books();
    nl_trial_balance_2(ctx(), "2025", " 3", 0, 0, "N");
    const std::string out = line_of("OUT OF BALANCE:  Difference is");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(at(out, 48, 14), "300.00");
    EXPECT_TRUE(has("Year to end of Account Period: 3/2025  (01/03/25 to 31/03/25)"));
    // The span layouts add only the span's movements: they still balance.
    EXPECT_TRUE(run({.year = "2025", .period = "1", .span = 3}).balanced());
}

TEST_F(TrialBalanceTest, ASpanPastTheYearsEndStopsAtItsLastPeriod) {
    journal(d(2024, 10, 4), bank, sales, "100.00");
    journal(d(2024, 11, 4), sales, bank, "100.00");  // no net change over the span
    journal(d(2024, 12, 4), purchases, debtors, "40.00");
    const TrialBalance tb = run({.year = "2024", .period = "10", .span = 5});
    EXPECT_EQ(tb.span.p2, "12");
    EXPECT_EQ(tb.span.edate2, d(2024, 12, 31));
    nl_trial_balance_1b(ctx(), "2024", "10", " 5", 3, 0, "N");
    EXPECT_TRUE(has("Account Periods: 10/2024 to 12/2024  (01/10/24 to 31/12/24)"));
    // Bank and sales moved and came back: listed without their postings.
    std::vector<std::string> v = lines();
    size_t bank_line = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (text::trim(v[i]).rfind("1200", 0) == 0) bank_line = i;
    ASSERT_GT(bank_line, 0u);
    EXPECT_EQ(text::trim(v[bank_line + 1]).rfind("4000", 0), 0u) << v[bank_line + 1];
    // Purchases has a net change: its posting follows under the column heads.
    EXPECT_NE(line_of("JnrlDate").find("Description"), std::string::npos);
    EXPECT_FALSE(line_of("04/12/24").empty());
}

// A type heading stands above its accounts whether or not one of them is printed: the
// liability and equity accounts have no movement in the period, the unknown type no figure.
TEST_F(TrialBalanceTest, EveryTypeOfTheChartHasItsHeadingInTheGroupedLayouts) {
    post_books();
    add_account("8000", "Odd type", 9);
    const std::vector<std::string> order = {"TYPE: EXPENSE", "TYPE: INCOME",  "TYPE: ASSET",
                                            "TYPE: LIABILITY", "TYPE: EQUITY", "TYPE: UNKNOWN?"};
    auto headings = [&] {
        std::vector<std::string> v;
        for (const std::string& l : lines())
            if (text::trim(l).rfind("TYPE: ", 0) == 0) v.push_back(text::trim(l));
        return v;
    };
    for (bool ytd : {false, true}) {
        SCOPED_TRACE(ytd ? "year to date" : "period");
        ui.clipboard.clear();
        if (ytd) nl_trial_balance_2(ctx(), "2025", " 3", 0, 0, "N");
        else nl_trial_balance_3a(ctx(), "2025", " 3", " 1", 1, 0, "N");
        EXPECT_EQ(headings(), order);
        EXPECT_FALSE(has("8000"));
        EXPECT_EQ(has("3000"), ytd) << "capital moved only in 2024";
    }
    // Purchases printed under its heading, the next heading two lines on.
    const std::vector<std::string> v = lines();
    size_t h = 0;
    while (h < v.size() && text::trim(v[h]) != "TYPE: EXPENSE") ++h;
    ASSERT_LT(h + 2, v.size());
    EXPECT_EQ(text::trim(v[h + 2]).rfind("5000", 0), 0u) << v[h + 2];
    // In account-code order there are no headings.
    ui.clipboard.clear();
    nl_trial_balance_3b(ctx(), "2025", " 3", " 1", 1, 0, "N");
    EXPECT_TRUE(headings().empty());
}

TEST_F(TrialBalanceTest, AMissingStartPeriodStartsNoReport) {
    EXPECT_FALSE(nl_trial_balance_3a(ctx(), "2030", " 5", " 1", 1, 0, "N"));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Could not locate account period 5/2030?  ");
    EXPECT_EQ(ui.last_message()->message.title, "Report aborted");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    EXPECT_FALSE(app->report.running);
    EXPECT_TRUE(ui.clipboard.empty());
    EXPECT_EQ(trial_balance(ctx(), {.year = "2030", .period = "5"}).reason(), "Could not locate account period 5/2030?  ");
}

}  // namespace
}  // namespace acc::nominal::testing

namespace acc::nominal::testing {
namespace {

// No fixed capacity: a chart of 1,001 accounts and 120 income groups are reported whole.
TEST_F(TrialBalanceTest, ALargeChartIsReportedWhole) {
    for (int i = 0; i < 1001 - 9; ++i) add_account(std::to_string(6000 + i), "Extra", i % 2 ? expense : asset);
    for (int g = 0; g < 120; ++g) group("N", "G" + std::to_string(g), "Group " + std::to_string(g), 2, 100 + g);
    const TrialBalance tb = run({.year = "2025", .period = "3", .zero = true});
    EXPECT_EQ(tb.rows.size(), 1001u);
    ProfitLossAsk a;
    a.year = "2025";
    a.period = "3";
    EXPECT_EQ(profit_loss(ctx(), a)->groups.size(), 122u);
    nl_trial_balance_3a(ctx(), "2025", " 3", " 1", 1, 0, "Y");
    EXPECT_TRUE(has("6991"));
}

}  // namespace
}  // namespace acc::nominal::testing
