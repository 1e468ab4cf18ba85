// Account code conversion, the period and financial year of a date, period creation by
// type (and its refusal of overlapping periods) and the balance readers.
#include <gtest/gtest.h>

#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Calls the lookup and period functions on a company whose period file starts with 2024 and 2025,
// and compares what they return. A lookup that finds nothing says so in its result, with 8 blanks
// for a code or an empty string for a period, whereas refused period creation throws. Some answers
// depend on the current year and period in the company context, so tests change the context where
// it would decide the outcome. The balance test posts its journals first and then reads them back.
class NlLookupsTest : public NominalBookTest {};

TEST_F(NlLookupsTest, CodeConversion) {
    const std::string long_code = add_account("12", "Short code", expense);
    EXPECT_EQ(get_nl_ncode(ctx(), "1200"), bank);
    EXPECT_EQ(get_nl_ncode(ctx(), "12"), long_code);  // never the account coded 1200
    // A prefix of 1200 finds nothing, because the account number is matched whole.
    EXPECT_EQ(get_nl_ncode(ctx(), "120"), "        ");
    EXPECT_EQ(get_nl_accno(ctx(), sales), "4000    ");
    EXPECT_EQ(get_nl_accno(ctx(), "   77777"), "        ");
    // With nl_ac closed the functions have to open it themselves, and must leave it closed after a
    // miss and a hit alike.
    ds->close("nl_ac");
    EXPECT_EQ(get_nl_accno(ctx(), ""), "        ");
    EXPECT_EQ(get_nl_ncode(ctx(), "  "), "        ");
    EXPECT_FALSE(ds->is_open("nl_ac"));  // opened and closed again, or not at all
    EXPECT_EQ(get_nl_accno(ctx(), tax), "2200    ");
    EXPECT_FALSE(ds->is_open("nl_ac"));

    // With the record pointer wanted, the caller's table is left on the account.
    db::Cursor& ac = ds->open("nl_ac");
    ds->select("nl_pd");  // the caller's selected table comes back
    // A search by ac_ncode leaves the table on order 2 and one by ac_accno on order 1, so a caller
    // that needs a certain order must set it again.
    EXPECT_EQ(get_nl_accno(ctx(), debtors, true), "1100    ");
    EXPECT_EQ(ac.order(), 2);
    EXPECT_EQ(ac.text("ac_ncode"), debtors);
    EXPECT_EQ(get_nl_ncode(ctx(), "4000", true), sales);
    EXPECT_EQ(ac.order(), 1);
    EXPECT_EQ(ac.text("ac_accno"), "4000    ");
    EXPECT_EQ(ds->selected()->alias(), "nl_pd");
}

TEST_F(NlLookupsTest, PeriodOfADate) {
    // A gap: nothing from 1 January 2023 to 31 December 2023 except one stray period.
    nl_create_periods(ctx(), calendar_month, 1, 2022, d(2022, 12, 1));
    struct Case {
        Date date;
        const char* period;
    };
    // Both end days belong to a period. 1 June 2023 lies in the gap: the last period to start
    // before it is December 2022, so a search by start date alone would answer "2022 1". The
    // period takes 2 characters, hence "2024 1" but "202512".
    const Case cases[] = {
        {d(2024, 1, 31), "2024 1"}, {d(2024, 2, 1), "2024 2"}, {d(2025, 12, 31), "202512"},
        {d(2022, 12, 31), "2022 1"}, {d(2023, 6, 1), ""},       {d(2022, 11, 30), ""},
        {d(2026, 1, 1), ""},        {Date(), ""},
    };
    change([&](CompanyContext& c) { c.app_prd_sdate = Date(); });  // no short cut through the current period
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date.dtos());
        EXPECT_EQ(get_nl_period(ctx(), k.date), k.period);
    }
}

TEST_F(NlLookupsTest, FinancialYearOfADate) {
    change([&](CompanyContext& c) {
        c.app_year = "2025";
        c.app_fys = d(2025, 4, 1);  // years run April to March, named by the year they start in
    });
    struct Case {
        Date date;
        const char* year;
    };
    // 31 March 2026 is still in the year begun on 1 April 2025. Answers stop two years past
    // app_year, so 2040 gives 2025 + 2 = 2027, and they go no lower than 1900.
    const Case cases[] = {
        {d(2025, 4, 1), "2025"}, {d(2026, 3, 31), "2025"}, {d(2026, 4, 1), "2026"},  {d(2027, 4, 1), "2027"},
        {d(2040, 1, 1), "2027"}, {d(2025, 3, 31), "2024"}, {d(1800, 1, 1), "1900"},
    };
    for (const Case& k : cases) EXPECT_EQ(get_nl_year(book().company(), k.date), k.year) << k.date.dtos();
}

// The periods of one year by type, each laid out in a fresh period file.
TEST_F(NlLookupsTest, PeriodCreationByType) {
    struct Case {
        const char* name;
        // periods is the number asked for and made the number of rows expected. result is the last
        // day covered, or the start date when nothing is made.
        int type, periods;
        Date start;
        int made;
        Date result;
        Date second_start, second_end;
        const char* first_desc;
    };
    // From 31 January 2031 the second period starts on 28 February and later ones keep the 28th,
    // so the twelfth ends on 27 January 2032. 4-4-5 gives 52 weeks, 364 days, so the last day is
    // the start plus 363; 53 weeks are 371 days, hence plus 370. no_periods makes one period for
    // the year although 12 were asked for.
    const Case cases[] = {
        {"months from 1 April", calendar_month, 12, d(2030, 4, 1), 12, d(2031, 3, 31), d(2030, 5, 1), d(2030, 5, 31), "Apr"},
        {"months from 31 January", calendar_month, 12, d(2031, 1, 31), 12, d(2032, 1, 27), d(2031, 2, 28),
         d(2031, 3, 27), "Feb"},
        {"4-4-5 weeks", weeks_445, 12, d(2030, 1, 7), 12, d(2030, 1, 7).add_days(363), d(2030, 2, 4), d(2030, 3, 3), ""},
        {"53 weeks", weekly, 53, d(2030, 1, 1), 53, d(2030, 1, 1).add_days(370), d(2030, 1, 8), d(2030, 1, 14), ""},
        {"quarters", quarterly, 4, d(2030, 7, 1), 4, d(2031, 6, 30), d(2030, 10, 1), d(2030, 12, 31), ""},
        {"one period", no_periods, 12, d(2030, 7, 1), 1, d(2031, 6, 30), Date(), Date(), ""},
        {"custom", custom, 12, d(2030, 7, 1), 0, d(2030, 7, 1), Date(), Date(), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db::Cursor& pd = ds->get("nl_pd");
        // Each row makes year 2030 again, which is refused while its periods exist, so the table
        // is emptied first. The loop returns to the top after each deletion instead of stepping on
        // from a deleted record.
        for (pd.go_top(); !pd.eof(); pd.go_top()) pd.delete_record();
        EXPECT_EQ(nl_create_periods(ctx(), k.type, k.periods, 2030, k.start), k.result);
        EXPECT_EQ(count("nl_pd"), k.made);
        if (k.made == 0) continue;
        pd.set_order(1);
        ASSERT_TRUE(pd.seek_exact("2030 1"));
        EXPECT_EQ(pd.date("pd_sdate"), k.start);
        EXPECT_EQ(pd.text("pd_open"), "Y");
        EXPECT_EQ(pd.trimmed("pd_desc"), k.first_desc);
        if (!k.second_start.blank()) {
            ASSERT_TRUE(pd.seek_exact("2030 2"));
            EXPECT_EQ(pd.date("pd_sdate"), k.second_start);
            EXPECT_EQ(pd.date("pd_edate"), k.second_end);
        }
    }
    // 4-4-5: the third period has 35 days and the run starts again; the year ends on
    // the weekday before the one it began on.
    db::Cursor& pd = ds->get("nl_pd");
    for (pd.go_top(); !pd.eof(); pd.go_top()) pd.delete_record();
    const Date end = nl_create_periods(ctx(), weeks_445, 12, 2030, d(2030, 1, 7));
    EXPECT_EQ(end.add_days(1).dow(), d(2030, 1, 7).dow());
    pd.set_order(1);
    ASSERT_TRUE(pd.seek_exact("2030 3"));
    // First and last day both count, so dates 34 days apart make 35 days, and 27 apart make 28.
    EXPECT_EQ(pd.date("pd_edate") - pd.date("pd_sdate"), 34);
    ASSERT_TRUE(pd.seek_exact("2030 4"));
    EXPECT_EQ(pd.date("pd_edate") - pd.date("pd_sdate"), 27);
}

TEST_F(NlLookupsTest, PeriodCreationRefusesOverlaps) {
    // The year exists already.
    EXPECT_THROW(nl_create_periods(ctx(), calendar_month, 12, 2025, d(2026, 1, 1)), PeriodError);
    // Another year's dates are taken: the new year would share December 2025.
    try {
        // Year 2026 has no periods yet; only the dates clash.
        nl_create_periods(ctx(), calendar_month, 12, 2026, d(2025, 12, 1));
        FAIL() << "overlapping periods were made";
    } catch (const PeriodError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Account periods for year 2026 from 01/12/2025 to 30/11/2026 would overlap period 2025/12.");
    }
    // Neither refusal left periods behind.
    EXPECT_EQ(count("nl_pd"), 24);
    EXPECT_EQ(nl_create_periods(ctx(), calendar_month, 12, 2026, d(2026, 1, 1)), d(2026, 12, 31));
    // Year 2027 and its dates are free, so the unknown type alone causes this error, which is not
    // a PeriodError.
    EXPECT_THROW(nl_create_periods(ctx(), 7, 12, 2027, d(2027, 1, 1)), std::invalid_argument);
}

TEST_F(NlLookupsTest, Balances) {
    // Current year 2025, current period 3.
    journal(d(2024, 5, 10), bank, sales, "100.00");
    journal(d(2024, 12, 10), bank, sales, "20.00");
    journal(d(2025, 1, 10), bank, sales, "3.00");
    journal(d(2025, 3, 10), sales, bank, "0.50");
    journal(d(2025, 4, 10), bank, sales, "7.00");  // after the current period
    // A balance is one 28-character string, with the debit in the first 14 and the credit in the
    // last 14.
    auto dr = [](const std::string& b) { return Decimal::parse(b.substr(0, 14)); };
    auto cr = [](const std::string& b) { return Decimal::parse(b.substr(14, 14)); };
    struct Case {
        const char* name;
        std::string balance;
        const char* debit;
        const char* credit;
    };
    // Bank has debits of 100 and 20 in 2024, then 3 in January and 7 in April 2025, and a credit
    // of 0.50 in March. The current year stops at period 3, giving 3.00, while period 99 takes in
    // April, giving 10.00. get_nl_balance stays within one year; get_nl_balance2 adds the years
    // before, 120 + 3 = 123.00.
    const Case cases[] = {
        {"current year to the current period", get_nl_balance(ctx(), bank), "3.00", "0.50"},
        {"a past year whole", get_nl_balance(ctx(), bank, "2024"), "120.00", "0"},
        {"the current year given", get_nl_balance(ctx(), bank, "2025"), "3.00", "0.50"},
        {"a past year to period 5", get_nl_balance(ctx(), bank, "2024", " 5"), "100.00", "0"},
        {"a past year to period 4", get_nl_balance(ctx(), bank, "2024", " 4"), "0", "0"},
        {"a year and period 99", get_nl_balance(ctx(), bank, "2025", "99"), "10.00", "0.50"},
        {"cumulative to the current period", get_nl_balance2(ctx(), bank), "123.00", "0.50"},
        {"cumulative to a past year", get_nl_balance2(ctx(), bank, "2024"), "120.00", "0"},
        {"cumulative to a period", get_nl_balance2(ctx(), bank, "2025", " 1"), "123.00", "0"},
        {"in the account's currency", get_nl_balance2_curr(ctx(), bank, "2025", "99"), "130.00", "0.50"},
        {"income account", get_nl_balance2(ctx(), sales), "0.50", "123.00"},
        {"an account with no totals", get_nl_balance(ctx(), debtors), "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(k.balance.size(), 28u);
        EXPECT_EQ(dr(k.balance), Decimal::parse(k.debit));
        EXPECT_EQ(cr(k.balance), Decimal::parse(k.credit));
    }
    EXPECT_EQ(get_nl_balance(ctx(), debtors), "          0.00          0.00");
    // The same totals as numbers: 100 + 20 credited to sales in 2024.
    EXPECT_EQ(nl_totals(ctx(), sales, Span::year, "2024").credit, Decimal(120));
}

}  // namespace
}  // namespace acc::nominal::testing
