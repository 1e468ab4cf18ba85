// The profit and loss, statement of financial position, cash flow and budgets reports:
// their figures from small books, where the printed lines put them, and the refusals.
#include "support/nl_reports_fixture.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_report_print.h"

namespace acc::nominal::testing {
namespace {

// Posts small sets of journals, asks the report functions for their figures and compares them with
// sums worked by hand, then prints the same reports and checks where the figures stand on the
// lines. The helpers build a request, unwrap its result and find an account or group in it.
// Figures come back as values, while the printed reports go to the clipboard and refusals to the
// message list. Journals name the debited account first and the credited one second, which decides
// the sign of the figures below. Each test's later figures include whatever it posted earlier.
class ReportFiguresTest : public ReportsTest {
protected:
    // A failed result is recorded with its reason and replaced by an empty T, so the test goes on
    // without reading a value that is not there. ASSERT_TRUE cannot be used here because the
    // function returns a value.
    template <class T>
    T got(const frame::Result<T>& r) {
        EXPECT_TRUE(r.ok()) << r.reason();
        return r.ok() ? *r : T{};
    }
    ProfitLoss pl(const std::string& year, const std::string& period, int span,
                  ProfitLossAsk::Columns columns = ProfitLossAsk::Columns::together, const std::string& dept = "",
                  const std::string& end_year = "") {
        ProfitLossAsk a;
        a.year = year;
        a.period = period;
        a.span = span;
        a.columns = columns;
        a.dept = dept;
        // Naming a department also switches the source to the journal legs; a blank one leaves the
        // request on the other source.
        a.from_legs = !dept.empty();
        a.end_year = end_year;
        return got(profit_loss(ctx(), a));
    }
    BalanceSheet bs(const std::string& year, const std::string& period, int span, const std::string& dept = "") {
        return got(balance_sheet(ctx(), {.year = year, .period = period, .span = span, .dept = dept}));
    }
    // Gives nullptr when the account is not in the report, which tests use to prove an account was
    // left out. The pointer refers into p, so it lasts no longer than p and must be looked up
    // again after p is assigned.
    static const ProfitLossLine* line(const ProfitLoss& p, const std::string& accno) {
        for (const ProfitLossGroup& g : p.groups)
            for (const ProfitLossLine& l : g.accounts)
                if (l.accno == accno) return &l;
        return nullptr;
    }
    // Throws when the group is missing, as a reference cannot say "none". Codes are trimmed before
    // comparing because they may carry padding; the reference lives as long as p.
    static const ProfitLossGroup& pl_group(const ProfitLoss& p, const std::string& code) {
        for (const ProfitLossGroup& g : p.groups)
            if (text::trim(g.group.code) == code) return g;
        throw std::runtime_error("no group " + code);
    }
    // Renames slots 111 and 120 but keeps their numbers. Slot 111's name is what brings in the
    // retained profit line; slot 120's is the text of the capital line.
    void names(const std::string& retained_name, const std::string& capital_name) {
        set_slot(111, slot_num(111), retained_name);
        set_slot(120, slot_num(120), capital_name);
    }
};

TEST_F(ReportFiguresTest, ProfitAndLossSignsByAccountTypeAndTotalsCreditLessDebit) {
    journal(d(2025, 3, 3), bank, sales, "500.00", "Cash sales");
    journal(d(2025, 3, 9), sales, bank, "20.00", "Refund");
    journal(d(2025, 3, 20), purchases, bank, "300.00", "Stock bought");
    journal(d(2025, 1, 20), purchases, bank, "40.00", "January stock");
    ProfitLoss p = pl("2025", "3", 1);
    // Income counts credit less debit: 500.00 - 20.00 = 480.00. Expenses count the other way,
    // 300.00 in March and 340.00 with January's 40.00, so the results are 480.00 - 300.00 = 180.00
    // and 480.00 - 340.00 = 140.00.
    EXPECT_EQ(line(p, "4000")->period, Decimal::parse("480.00"));
    EXPECT_EQ(line(p, "5000")->period, Decimal::parse("300.00"));
    EXPECT_EQ(line(p, "5000")->ytd, Decimal::parse("340.00"));
    EXPECT_EQ(p.period, Decimal::parse("180.00"));
    EXPECT_EQ(p.ytd, Decimal::parse("140.00"));
    // Groups of kinds 3 to 5 and accounts outside the groups take no part.
    ASSERT_EQ(p.groups.size(), 2u);
    EXPECT_EQ(line(p, "1200"), nullptr);

    nl_profit_loss(ctx(), "2025", " 3", "1", "N", true);
    EXPECT_TRUE(has("Account Period: 3/2025  (01/03/25 to 31/03/25)   'YearToDate' is to 31/03/25"));
    EXPECT_NE(line_of("A/c.").find("Period"), std::string::npos);
    // The check above would also match "Periods", so this one is needed to prove the singular
    // heading for a span of 1.
    EXPECT_EQ(line_of("A/c.").find("Periods"), std::string::npos);
    const std::string result = line_of("Profit/Loss:");
    EXPECT_EQ(at(result, 49, 18), "180.00");
    EXPECT_EQ(at(result, 67, 18), "140.00");
    EXPECT_TRUE(has("SALES"));
    EXPECT_EQ(at(line_of("Date"), 19, 10), "Journal");
    EXPECT_TRUE(has("***  end of Profit and Loss report  ***"));

    // An asset account in an income group: its line and the group debit - credit, the
    // result credit - debit.
    account(debtors).replace("ac_rcode", Value("SALES"));
    journal(d(2025, 3, 25), debtors, bank, "50.00");
    p = pl("2025", "3", 1);
    EXPECT_EQ(line(p, "1100")->period, Decimal::parse("50.00"));
    // The debit of 50.00 raises the group, 480.00 + 50.00 = 530.00, but lowers the result, 180.00
    // - 50.00 = 130.00.
    EXPECT_EQ(pl_group(p, "SALES").period, Decimal::parse("530.00"));
    EXPECT_EQ(p.period, Decimal::parse("130.00"));
}

TEST_F(ReportFiguresTest, ProfitAndLossInColumns) {
    journal(d(2025, 2, 3), bank, sales, "100.00");
    journal(d(2025, 3, 3), sales, bank, "100.00");
    journal(d(2025, 3, 4), purchases, bank, "30.00");
    // Periods 2 to 4: +100 and -100 give a total of 0, yet the account is written.
    ProfitLoss p = pl("2025", "2", 3, ProfitLossAsk::Columns::periods);
    const ProfitLossLine* s = line(p, "4000");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->columns, (std::vector<Decimal>{Decimal(100), Decimal(-100), Decimal(0)}));
    EXPECT_EQ(s->total, Decimal(0));
    EXPECT_EQ(p.headings, (std::vector<std::string>{"Feb", "Mar", "Apr"}));
    // March takes both the refund and the purchase: -100 - 30 = -130. The printed total is 100 -
    // 130 + 0 = -30.00.
    EXPECT_EQ(p.grand, (std::vector<Decimal>{Decimal(100), Decimal(-130), Decimal(0)}));
    nl_profit_loss_periods(ctx(), "2025", " 2", "3", "N");
    EXPECT_EQ(at(line_of("A/c."), 50, 13), "Feb");
    // Three period columns of 13 characters start at 50, so the total starts at 50 + 3 x 13 = 89.
    EXPECT_EQ(at(line_of("A/c."), 89, 14), "Total");
    EXPECT_EQ(at(line_of("Profit/Loss:"), 89, 14), "-30.00");

    // More periods than the year has: the columns past its end are empty and numbered.
    p = pl("2025", "11", 4, ProfitLossAsk::Columns::periods);
    // Periods 11 to 14 were asked for; the span's end is cut to 12, yet the four columns stay.
    EXPECT_EQ(p.span.p2, "12");
    EXPECT_EQ(p.headings, (std::vector<std::string>{"Nov", "Dec", "", ""}));

    ui.clipboard.clear();
    nl_profit_loss_2col(ctx(), "2025", " 3", "1");
    const std::string result = line_of("Profit/Loss:");
    EXPECT_EQ(result.find("Profit/Loss:"), 69u);
    // March alone, -100.00 - 30.00; the year to date would be -30.00.
    EXPECT_EQ(at(result, 97, 18), "-130.00");
    // Expenses on the left, income on the right of the same rows.
    const std::string first = line_of("COSTS");
    EXPECT_EQ(at(first, 60, 30), "SALES");
}

TEST_F(ReportFiguresTest, DepartmentAndYearlyProfitAndLossReadTheLegs) {
    dept_journal(d(2025, 1, 10), bank, sales, "70.00", "NORTH");
    dept_journal(d(2025, 2, 10), bank, sales, "50.00", "NORTH");
    dept_journal(d(2025, 2, 11), bank, sales, "999.00", "SOUTH");
    journal(d(2025, 2, 12), bank, sales, "5.00");
    // Nothing in the first period shown, 50.00 in the second; the last column is the year to date.
    ProfitLoss p = pl("2025", "1", 2, ProfitLossAsk::Columns::periods, "NORTH");
    // January's 70.00 and February's 50.00 of NORTH. The 999.00 of SOUTH and the 5.00 posted
    // without a department stay out.
    EXPECT_EQ(line(p, "4000")->columns, (std::vector<Decimal>{Decimal(70), Decimal(50)}));
    p = pl("2025", "2", 1, ProfitLossAsk::Columns::periods, "north");
    EXPECT_EQ(line(p, "4000")->columns, (std::vector<Decimal>{Decimal(50)}));
    // One column shows February's 50.00, while the total still runs from January: 70.00 + 50.00 =
    // 120.00. The department was given in lower case and still matched.
    EXPECT_EQ(line(p, "4000")->total, Decimal(120));
    EXPECT_EQ(pl("2025", "2", 1, ProfitLossAsk::Columns::together, "NORTH").period, Decimal(50));

    // Year beside year: +100.00 in 2024, -100.00 in 2025, written; a blank department takes every leg.
    journal(d(2024, 2, 1), purchases, bank, "100.00");
    journal(d(2025, 2, 1), bank, purchases, "100.00");
    ProfitLossAsk a{.year = "2024", .period = "2", .span = 1, .columns = ProfitLossAsk::Columns::years, .end_year = "2025"};
    p = got(profit_loss(ctx(), a));
    EXPECT_EQ(line(p, "5000")->columns, (std::vector<Decimal>{Decimal(100), Decimal(-100)}));
    // With no department given, February 2025 gathers 50.00 + 999.00 + 5.00 = 1,054.00. January's
    // 70.00 is outside period 2, and 2024 has no sales.
    EXPECT_EQ(line(p, "4000")->columns, (std::vector<Decimal>{Decimal(0), Decimal(1054)}));
    nl_profit_loss_by_dept_annual(ctx(), "2024", "2025", " 2", "1", "", "N");
    EXPECT_TRUE(has("Account Period: 2/2024 to 2/2025"));
    EXPECT_FALSE(has("Department:"));
    EXPECT_TRUE(has("***  end of Profit and Loss by Department report  ***"));

    // Emptied first so that the last check can prove the refused department printed nothing.
    ui.clipboard.clear();
    EXPECT_FALSE(nl_profit_loss_by_dept(ctx(), "2025", " 2", "1", "WEST", "N", false));
    EXPECT_EQ(ui.last_message()->message.text, department_not_found_text);
    EXPECT_TRUE(ui.clipboard.empty());
}

TEST_F(ReportFiguresTest, BalancedBooksBalanceAndTheRetainedProfitIsTheResult) {
    names("Retained profit/loss", "Capital employed");
    journal(d(2025, 1, 15), bank, capital, "1000.00");
    journal(d(2025, 2, 10), bank, sales, "500.00");
    journal(d(2025, 3, 5), purchases, bank, "200.00");
    journal(d(2025, 3, 6), debtors, tax, "80.00");
    // Two periods from 2 end at 3, so the closing figures take in everything posted above. Bank is
    // 1,000.00 + 500.00 - 200.00 = 1,300.00, debtors add 80.00, and retained profit is 1,300.00 -
    // 1,000.00 = 300.00.
    const BalanceSheet b = bs("2025", "2", 2);
    // Assets 1,380.00 less liabilities 80.00: the capital line; equity 1,000.00; the rest is retained.
    ASSERT_EQ(b.groups.back().group.kind, 5);
    EXPECT_EQ(b.groups.back().capital.closing, Decimal(1300));
    EXPECT_EQ(b.retained.closing, Decimal(300));
    EXPECT_EQ(b.closing.closing, Decimal(1300));
    EXPECT_EQ(b.total_assets, b.liabilities_equity);
    // The result of the span is the retained profit's change over it; one year of postings:
    // the year to date is its closing.
    const ProfitLoss p = pl("2025", "2", 2);
    // Sales and purchases both fall in periods 2 and 3, so the change is the whole 300.00 and the
    // opening is nil.
    EXPECT_EQ(p.period, b.retained.change);
    EXPECT_EQ(p.ytd, b.retained.closing);
    EXPECT_EQ(b.retained.opening, (b.retained.closing - b.retained.change));

    nl_balance_sheet(ctx(), "2025", " 2", "2", "", "N", false);
    EXPECT_TRUE(has("Account Periods: 2/2025 to 3/2025  (01/02/25 to 31/03/25)"));
    EXPECT_EQ(at(line_of("Capital employed:"), 62, 16), "1,300.00");
    EXPECT_EQ(at(line_of("Retained profit/loss"), 62, 16), "300.00");
    EXPECT_TRUE(has("***  end of Statement of Financial Position report  ***"));
    ui.clipboard.clear();
    nl_balance_sheet_2col(ctx(), "2025", " 3", "1", "");
    const std::string totals = line_of("Total Assets:");
    EXPECT_EQ(at(totals, 37, 18), "1,380.00");
    // The right-hand side reaches the same total: liabilities 80.00, capital 1,000.00 and retained
    // profit 300.00 make 1,380.00.
    EXPECT_EQ(at(totals, 97, 18), "1,380.00");
    EXPECT_TRUE(has("Account Period: 3/2025  (year to 31/03/25)"));
}

TEST_F(ReportFiguresTest, TheNetTotalFollowsTheGroupsAsTheyStand) {
    journal(d(2025, 1, 15), bank, capital, "1000.00");
    journal(d(2025, 2, 10), bank, sales, "500.00");
    journal(d(2025, 3, 6), debtors, tax, "80.00");
    // No retained-profit name: the closing total is what the equity group leaves, nothing.
    BalanceSheet b = bs("2025", "1", 3);
    EXPECT_FALSE(b.has_retained);
    EXPECT_EQ(b.closing.closing, Decimal(0));
    // Bank 1,500.00 and debtors 80.00 less tax 80.00. The 500.00 of sales is in the bank but,
    // without the retained line, nowhere on the equity side.
    EXPECT_EQ(b.groups.back().capital.closing, Decimal(1500));
    // Two equity groups: the second's capital is what was gathered since the first (nothing
    // between them), and its figures are the capital the retained line balances against.
    names("Retained", "Capital");
    group("N", "RESERVE", "Reserves", 5, 40);
    account(retained).replace("ac_rcode", Value("RESERVE"));
    b = bs("2025", "1", 3);
    // Stops the test before groups[3] is read if the new group did not appear.
    ASSERT_EQ(b.groups.size(), 4u);
    // The first equity group takes the 1,500.00 gathered so far and the gathering starts again,
    // which leaves the second with nothing.
    EXPECT_EQ(b.groups[2].capital.closing, Decimal(1500));
    EXPECT_EQ(b.groups[3].capital.closing, Decimal(0));
    EXPECT_EQ(b.retained.closing, Decimal(0));
    EXPECT_EQ(b.closing.closing, Decimal(0));
}

TEST_F(ReportFiguresTest, ADepartmentsStatementReadsItsLiveLegs) {
    dept_journal(d(2025, 2, 10), bank, sales, "60.00", "NORTH");
    dept_journal(d(2025, 3, 10), bank, sales, "40.00", "NORTH");
    dept_journal(d(2025, 3, 10), bank, sales, "700.00", "SOUTH");
    const BalanceSheet b = bs("2025", "3", 1, "NORTH");
    const BalanceSheetLine& l = b.groups.front().accounts.front();
    EXPECT_EQ(l.accno, "1200");
    // February's 60.00 is the opening and March's 40.00 the change, closing at 100.00; SOUTH's
    // 700.00 is not counted.
    EXPECT_EQ(l.f.closing, Decimal(100));
    EXPECT_EQ(l.f.change, Decimal(40));
    EXPECT_EQ(l.f.opening, Decimal(60));
    // The department is passed padded with blanks, yet it is found and printed as NORTH.
    nl_balance_sheet(ctx(), "2025", " 3", "1", "NORTH   ", "N", true);
    EXPECT_TRUE(has("Department Code: NORTH"));
    EXPECT_FALSE(line_of("Date").empty());
}

TEST_F(ReportFiguresTest, CashFlowSectionsAndTheirColumns) {
    // For these groups the fourth argument picks the section, counted from 1, and the fifth the
    // order inside it: RECEIPTS and PAYMENTS become the two groups of sections[0], LOANS goes to
    // sections[2]. Section 7 of ODD is not among those printed.
    group("F", "RECEIPTS", "Cash from customers", 1, 1);
    group("F", "PAYMENTS", "Paid to suppliers", 1, 2);
    group("F", "LOANS", "Loans", 3, 1);
    group("F", "ODD", "No section", 7, 1);
    account(sales).replace("ac_ccode", Value("RECEIPTS"));
    account(purchases).replace("ac_ccode", Value("PAYMENTS"));
    account(suspense).replace("ac_ccode", Value("LOANS"));
    account(tax).replace("ac_ccode", Value("ODD"));
    journal(d(2024, 6, 1), bank, sales, "999.00");  // an earlier year never counts
    journal(d(2025, 1, 5), bank, sales, "120.00");
    journal(d(2025, 3, 5), bank, sales, "30.00");
    journal(d(2025, 4, 5), bank, sales, "77.00");  // after the period
    journal(d(2025, 1, 8), purchases, bank, "25.00");
    journal(d(2025, 3, 8), bank, purchases, "25.00");  // nothing over the year, 25.00 in the period
    journal(d(2025, 3, 9), bank, suspense, "500.00");
    journal(d(2025, 3, 9), bank, tax, "5.00");
    const CashFlow cf = got(cash_flow(ctx(), "2025", "3"));
    ASSERT_EQ(cf.sections[0].groups.size(), 2u);
    // January's 120.00 and March's 30.00; April's 77.00 lies past period 3.
    EXPECT_EQ(cf.sections[0].groups[0].ytd, Decimal(150));
    EXPECT_EQ(cf.sections[0].groups[0].period, Decimal(30));
    EXPECT_EQ(cf.sections[0].groups[1].ytd, Decimal(0));
    // A credit counts as cash coming in, so March's reversal shows 25.00 and cancels January's
    // -25.00 over the year.
    EXPECT_EQ(cf.sections[0].groups[1].period, Decimal(25));
    EXPECT_EQ(cf.sections[2].ytd, Decimal(500));
    // Receipts 150.00, payments 0.00 and loans 500.00. The 5.00 posted to tax is left out because
    // its group has no section.
    EXPECT_EQ(cf.ytd, Decimal(650));

    nl_cash_flow_statement(ctx(), "2025", " 3", 2);
    // Opening = closing - period, on every line and the net line.
    const std::string receipts = line_of("Cash from customers");
    EXPECT_EQ(at(receipts, 35, 22), "120.00");
    EXPECT_EQ(at(receipts, 57, 22), "30.00");
    EXPECT_EQ(at(receipts, 79, 22), "150.00");
    EXPECT_EQ(at(line_of("Paid to suppliers"), 57, 22), "25.00");
    const std::string net = line_of("Net increase/decrease in cash:");
    // Payments open at 0.00 - 25.00 = -25.00, so the net opening is 120.00 - 25.00 = 95.00. The
    // period is 30.00 + 25.00 + 500.00 = 555.00, and the two make 650.00.
    EXPECT_EQ(at(net, 35, 22), "95.00");
    EXPECT_EQ(at(net, 57, 22), "555.00");
    EXPECT_EQ(at(net, 79, 22), "650.00");
    EXPECT_FALSE(has("No section"));
    // The financing section has an empty row under its title.
    const std::vector<std::string> v = lines();
    for (size_t i = 0; i < v.size(); ++i)
        if (text::trim(v[i]) == "CASH FLOWS FROM FINANCING ACTIVITIES") { EXPECT_EQ(text::trim(v[i + 1]), ""); }

    ui.clipboard.clear();
    nl_cash_flow_statement(ctx(), "2025", " 3", 1);
    // Layout 1 shows the year's figure, which is nil for this group, so its line is dropped;
    // layout 2 printed it for the 25.00 in the period.
    EXPECT_FALSE(has("Paid to suppliers"));
    EXPECT_TRUE(has("Year to end of Account Period: 3/2025"));
    EXPECT_EQ(at(line_of("Net increase/decrease in cash:"), 57, 22), "650.00");
}

TEST_F(ReportFiguresTest, BudgetsShareTheYearlyFigureByThePeriods) {
    group("B", "SELL", "Sales budget", 2, 0);
    group("B", "BUY", "Purchases budget", 1, 0);
    account(sales).replace("ac_bcode", Value("SELL"));
    account(purchases).replace("ac_bcode", Value("BUY"));
    ASSERT_TRUE(set_budget(ctx(), "2025", "SELL", "", Decimal::parse("120.00")).ok());
    // Kept beside the blank department's 120.00, not in place of it: a request without a
    // department adds both, 360.00.
    ASSERT_TRUE(set_budget(ctx(), "2025", "SELL", "NORTH", Decimal::parse("240.00")).ok());
    EXPECT_EQ(set_budget(ctx(), "2025", "NONE", "", Decimal(1)).reason(), "Budget group not found?  ");
    dept_journal(d(2025, 2, 3), bank, sales, "11.00", "NORTH");
    journal(d(2025, 3, 3), bank, sales, "9.00");
    journal(d(2025, 3, 4), purchases, bank, "4.00");

    Budgets b = got(budgets(ctx(), {.year = "2025", .period = "3", .ytd = true}));
    ASSERT_EQ(b.groups.size(), 2u);
    // BUY was made after SELL but comes first. It has no budget set and is still listed, with its
    // actual 4.00.
    EXPECT_EQ(b.groups[0].code, "BUY");
    EXPECT_EQ(b.groups[0].actual, Decimal(4));
    EXPECT_EQ(b.groups[1].yearly, Decimal(360));
    // Three periods of twelve: 360.00 x 3 / 12 = 90.00. The actual figure adds NORTH's 11.00 to
    // the 9.00 posted without a department.
    EXPECT_EQ(b.groups[1].pro_rata, Decimal(90));
    EXPECT_EQ(b.groups[1].actual, Decimal(20));
    b = got(budgets(ctx(), {.year = "2025", .period = "3", .dept = "", .ytd = false}));
    // The single period's share, 360.00 / 12 = 30.00, against March's 9.00 alone.
    EXPECT_EQ(b.groups[1].pro_rata, Decimal(30));
    EXPECT_EQ(b.groups[1].actual, Decimal(9));
    // A budget of zero is accepted and takes NORTH's 240.00 out, leaving 120.00: 30.00 to the end
    // of March and 10.00 for one period.
    ASSERT_TRUE(set_budget(ctx(), "2025", "SELL", "NORTH", Decimal(0)).ok());
    b = got(budgets(ctx(), {.year = "2025", .period = "3", .dept = "", .ytd = true}));
    EXPECT_EQ(b.groups[1].yearly, Decimal(120));
    EXPECT_EQ(b.groups[1].pro_rata, Decimal(30));
    EXPECT_EQ(got(budgets(ctx(), {.year = "2025", .period = "3", .dept = "", .ytd = false})).groups[1].pro_rata,
              Decimal(10));

    nl_budgets(ctx(), "2025", " 3", "NORTH", "North region", 3, true);
    // The two blanks after the colon come from the padded " 3", which this heading prints as
    // given.
    EXPECT_TRUE(has("Account Period:  3/2025"));
    EXPECT_TRUE(has("Department code: NORTH   Description: North region"));
    EXPECT_EQ(at(line_of("SELL"), 79, 16), "");
    EXPECT_EQ(at(line_of("03/02/25"), 59, 8), "NORTH");
    EXPECT_TRUE(has("***  end of Budgets report  ***"));

    // Emptied so that the closing check proves a year without periods prints nothing, besides
    // giving its message and title.
    ui.clipboard.clear();
    EXPECT_FALSE(nl_budgets(ctx(), "2031", " 3", "", "", 1, true));
    EXPECT_EQ(ui.last_message()->message.text, "No accounting periods found?  ");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
    EXPECT_TRUE(ui.clipboard.empty());
}

}  // namespace
}  // namespace acc::nominal::testing
