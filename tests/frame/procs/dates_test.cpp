// Calendar months, the open-period checks, the period of a date and the lookups of
// exchange rates, addresses, countries, layout type names and code types.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "support/frame_fixture.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

Date d(int y, int m, int dd) { return Date::from_ymd(y, m, dd); }

// Each row goes through one of four functions. A day missing from the target month becomes that
// month's last day: 31 May 2024 plus 45 months is three years and nine months on, February 2028, a
// leap year, so the 29th. A count of -1 steps back, a count of 0 changes nothing, 2100 is no leap
// year, and an empty date stays empty.
TEST(DatesMonths, StepByCalendarMonthsClampingTheDay) {
    enum Op { Add, Sub, Start, End };
    struct Case {
        Op op;
        Date from;
        int n;
        Date to;
    } cases[] = {
        {Add, d(2023, 1, 31), 1, d(2023, 2, 28)},   {Add, d(2024, 1, 31), 1, d(2024, 2, 29)},
        {Sub, d(2024, 3, 31), 1, d(2024, 2, 29)},   {Sub, d(2024, 2, 29), 12, d(2023, 2, 28)},
        {Add, d(2024, 6, 17), 0, d(2024, 6, 17)},   {Add, d(2024, 11, 30), 3, d(2025, 2, 28)},
        {Sub, d(2024, 1, 15), 1, d(2023, 12, 15)},  {Add, d(2024, 5, 31), 45, d(2028, 2, 29)},
        {Sub, d(2024, 5, 31), 144, d(2012, 5, 31)}, {Add, d(2024, 3, 31), -1, d(2024, 2, 29)},
        {Start, d(2024, 2, 17), 0, d(2024, 2, 1)},  {End, d(2024, 2, 17), 0, d(2024, 2, 29)},
        {End, d(2023, 12, 1), 0, d(2023, 12, 31)},  {End, d(2100, 2, 1), 0, d(2100, 2, 28)},
        {Add, Date(), 1, Date()},                   {End, Date(), 0, Date()},
    };
    for (const Case& k : cases) {
        // The count k.n is read only for Add and Sub; the Start and End rows carry a 0 that
        // nothing looks at.
        Date got = k.op == Add ? add_month(k.from, k.n)
                 : k.op == Sub ? sub_month(k.from, k.n)
                 : k.op == Start ? start_month(k.from)
                               : end_month(k.from);
        // The case number is the distance of k from the start of the array, which works only
        // because the loop takes k by reference; a copy would have an unrelated address.
        EXPECT_EQ(got, k.to) << "case " << (&k - cases) << ": got " << got.dtos();
    }
    EXPECT_EQ(add_month(d(2024, 1, 31)), d(2024, 2, 29));  // one month when omitted
    EXPECT_EQ(sub_month(d(2024, 1, 31)), d(2023, 12, 31));
    // A schedule stepped from its previous date keeps the shorter day.
    Date run = d(2023, 1, 31);
    run = add_month(run);
    EXPECT_EQ(run, d(2023, 2, 28));
    EXPECT_EQ(add_month(run), d(2023, 3, 28));
}

// The layout registry is reached through instance() and this runs before each test, so the first
// three tables are declared only when find() does not know them. tf_ad is declared on each call
// without that check. It holds two addresses whose field names differ beyond the prefix: the post
// code is ac_pcode in one and pd_zcode in the other.
void declare_lookup_tables() {
    auto& L = db::Layouts::instance();
    if (!L.find("nl_pd"))
        L.declare(db::TableDef{.code = "nl_pd",
                               .description = "Financial year periods",
                               .field_notation = "pd_year C(4); pd_period C(2); pd_sdate D; pd_edate D; pd_open C(1)",
                               .index_keys = {"pd_year+pd_period"}});
    if (!L.find("ac_cd"))
        L.declare(db::TableDef{
            .code = "ac_cd",
            .description = "General codes",
            .field_notation = "cd_type C(1); cd_code C(8); cd_desc C(30); cd_ncode1 C(8); cd_ncode2 C(8); "
                              "cd_ncode3 C(8); cd_ncode4 C(8); cd_ncode5 C(8); cd_rate1 N(7,3); cd_rate2 N(7,3); "
                              "cd_rate3 N(7,3); cd_rate4 N(7,3); cd_value N(12,4); cd_text M",
            .index_keys = {"cd_type+cd_code"}});
    if (!L.find("sys_is"))
        L.declare(db::TableDef{.code = "sys_is",
                               .description = "Countries",
                               .field_notation = "is_2c C(2); is_3c C(3); is_country C(40)",
                               .index_keys = {"is_2c", "is_3c"}});
    L.declare(db::TableDef{.code = "tf_ad",
                           .description = "Addresses",
                           .field_notation = "ac_addr1 C(30); ac_addr2 C(30); ac_addr3 C(30); ac_addr4 C(30); "
                                             "ac_addr5 C(30); ac_pcode C(10); ac_country C(3); pd_addr1 C(30); "
                                             "pd_addr2 C(30); pd_addr3 C(30); pd_addr4 C(30); pd_addr5 C(30); "
                                             "pd_zcode C(10); pd_country C(3)"});
}

class DatesTest : public FrameTest {
protected:
    // The layouts have to be declared before create() can build tables from them. The data session
    // is local to this method, so the tests open their own cursors on the records written here.
    void SetUp() override {
        FrameTest::SetUp();
        declare_lookup_tables();
        for (auto* t : {"nl_pd", "ac_cd", "sys_is", "tf_ad"}) create(t);
        db::DataSession ds(app->environment());
        db::Cursor& pd = ds.open("nl_pd");
        // 2023 period 4 (only), and the twelve periods of 2024 with March closed.
        pd.append({{"pd_year", "2023"}, {"pd_period", " 4"}, {"pd_sdate", d(2023, 7, 1)},
                   {"pd_edate", d(2023, 7, 31)}, {"pd_open", "Y"}});
        // The period number is padded to the two characters of pd_period, so March is stored as "
        // 3" and the key reads "2024 3". Unpadded numbers would not line up with the expected
        // results of get_period. The end dates come from end_month, which DatesMonths checks
        // separately.
        for (int m = 1; m <= 12; ++m)
            pd.append({{"pd_year", "2024"}, {"pd_period", text::pad_left(std::to_string(m), 2)},
                       {"pd_sdate", d(2024, m, 1)}, {"pd_edate", end_month(d(2024, m, 1))},
                       {"pd_open", m == 3 ? "N" : "Y"}});
        db::Cursor& cd = ds.open("ac_cd");
        // These records serve different lookups: type C with cd_value is an exchange rate, type U
        // with cd_desc is a country name for addresses. The country lookups by ISO code read
        // sys_is instead, which knows only the United Kingdom.
        cd.append({{"cd_type", "C"}, {"cd_code", "USD"}, {"cd_value", Decimal::parse("1.2345")}});
        cd.append({{"cd_type", "U"}, {"cd_code", "FRA"}, {"cd_desc", "France"}});
        ds.open("sys_is").append({{"is_2c", "GB"}, {"is_3c", "GBR"}, {"is_country", "United Kingdom"}});
        // The home currency has rate 1 without a code record, and the home country is left out of
        // printed addresses, so both values decide results in the tests below.
        change_company(*app, [&](CompanyContext& c) {
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
        });
    }
    Ctx ctx(db::DataSession& ds) { return Ctx{*app, ds}; }
};

TEST_F(DatesTest, CheckDateAcceptsOnlyOpenPeriods) {
    db::DataSession ds(app->environment());
    load_account_periods(ctx(ds));
    // One period of 2023, twelve of 2024 and the closing entry "99990101" make 14.
    ASSERT_EQ(app->company().app_prds.size(), 14u);
    // An entry is one string of fixed widths: start date (8), end date (8), year (4), period (2)
    // and the open flag (1). Here that is 20230701, 20230731, 2023, " 4" and Y.
    EXPECT_EQ(app->company().app_prds.front(), "20230701202307312023 4Y");
    EXPECT_EQ(app->company().app_prds.back(), "99990101");
    // The loader closes the period table behind it; the date checks below are given only the
    // session, not a data session.
    EXPECT_FALSE(ds.is_open("nl_pd"));

    const std::string closed = "Date invalid.  Account period 2024/3 is closed.  ";
    const std::string none = "Date invalid.  No account periods exist for this date.  ";
    // The closed message names the period without its padding, "2024/3" and not "2024/ 3". An
    // empty date and a text that is not a date are refused too, but with no message, so a false
    // result does not always mean the user has been told something.
    struct Case {
        Value date;
        bool ok;
        std::string message;  // empty: none shown
    } cases[] = {
        {d(2024, 3, 15), false, closed}, {d(2024, 4, 1), true, ""},      {d(2024, 4, 30), true, ""},
        {d(2023, 1, 1), false, none},    {d(2025, 1, 1), false, none},   {d(2023, 8, 15), false, none},  // a gap
        {d(2023, 7, 31), true, ""},      {Date(), false, ""},            {Value("15/03/2024"), false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date.to_display());
        ui.clear_messages();
        // check_date_ok runs first because it must stay silent: the message list is still empty
        // after it, so whatever appears later comes from check_date, which gives the same answer
        // and also shows the reason.
        EXPECT_EQ(check_date_ok(*app, k.date), k.ok);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(check_date(*app, k.date, "SL"), k.ok);
        if (k.message.empty()) {
            EXPECT_TRUE(ui.messages().empty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].message.text, k.message);
            EXPECT_EQ(ui.messages()[0].message.title, "Invalid input");
            EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Stop);
        }
    }
}

TEST_F(DatesTest, GetPeriodFindsTheYearAndPeriodOfADate) {
    // May 2024 is made the current period, so the dates asked for below fall inside it, in other
    // periods, in a gap and after the last period.
    change_company(*app, [&](CompanyContext& c) {
        c.app_year = "2024";
        c.app_period = " 5";
        c.app_prd_sdate = d(2024, 5, 1);
        c.app_prd_edate = d(2024, 5, 31);
    });
    db::DataSession ds(app->environment());
    db::Cursor& pd = ds.open("nl_pd");  // the caller's own copy: order and record given back
    pd.go(3);
    EXPECT_EQ(get_period(ctx(ds), d(2024, 5, 20)), "2024 5");
    EXPECT_EQ(get_period(ctx(ds), d(2023, 7, 9)), "2023 4");
    EXPECT_EQ(get_period(ctx(ds), d(2024, 3, 9)), "2024 3");  // closed periods count
    // A date in no period gives six blanks, the width of year plus period, rather than an empty
    // string.
    EXPECT_EQ(get_period(ctx(ds), d(2023, 9, 1)), "      ");
    EXPECT_EQ(get_period(ctx(ds), d(2026, 1, 1)), "      ");
    EXPECT_EQ(pd.recno(), 3);
}

// The result is optional, so an unknown currency is distinct from any rate. Trailing blanks are
// ignored ("GBP " is the base currency) and an empty code also counts as the base currency.
TEST_F(DatesTest, ExchangeRateOfAnUnknownCurrencyIsAnError) {
    db::DataSession ds(app->environment());
    ds.open("tf_ad");
    EXPECT_EQ(get_exchange_rate(ctx(ds), "GBP "), Decimal(1));
    EXPECT_EQ(get_exchange_rate(ctx(ds), ""), Decimal(1));
    EXPECT_EQ(get_exchange_rate(ctx(ds), "USD"), Decimal::parse("1.2345"));
    EXPECT_EQ(get_exchange_rate(ctx(ds), "XYZ"), std::nullopt);
    // The lookup opens ac_cd for itself, closes it and leaves the caller's table selected. Callers
    // that go on reading their current record rely on that.
    EXPECT_EQ(ds.selected()->alias(), "tf_ad");
    EXPECT_FALSE(ds.is_open("ac_cd"));

    // The base currency needs no code table at all.
    app->environment().database(db::Folder::Data).drop_table("ac_cd");
    // The error number is set to zero just before the call, so a zero afterwards shows that this
    // lookup did not try to open the dropped table.
    app->errors.last_number = 0;
    EXPECT_EQ(get_exchange_rate(ctx(ds), "GBP"), Decimal(1));
    EXPECT_EQ(app->errors.last_number, 0);
}

TEST_F(DatesTest, FullAddressClosesGapsAndNamesForeignCountries) {
    db::DataSession ds(app->environment());
    db::Cursor& ad = ds.open("tf_ad");
    ad.append({{"ac_addr1", "1 High St"}, {"ac_addr3", "Leeds"}, {"ac_pcode", "LS1 1AA"}, {"ac_country", "GBR"}});
    // The caller sizes the vector and the address is packed into it from the top; slots left over
    // stay empty. The blank ac_addr2 leaves no hole, and GBR, the home country, adds no line.
    std::vector<std::string> a(7);
    GetFullAddress(ctx(ds), a);
    EXPECT_EQ(a, (std::vector<std::string>{"1 High St", "Leeds", "LS1 1AA", "", "", "", ""}));

    // FRA differs from the home country, so the description of its type U record follows the post
    // code.
    ad.replace({{"ac_country", "FRA"}});
    a.assign(7, "");
    GetFullAddress(ctx(ds), a);
    EXPECT_EQ(a, (std::vector<std::string>{"1 High St", "Leeds", "LS1 1AA", "France", "", "", ""}));
    EXPECT_EQ(ds.selected()->alias(), "tf_ad");

    ad.replace({{"pd_addr1", "Unit 4"}, {"pd_zcode", "75001"}, {"pd_country", "ESP"}});  // no code record
    a.assign(8, "");
    // The prefix "pd" picks the second address, and the name takes the first slot, hence eight
    // slots instead of seven. ESP has no code record, so the address ends at the post code instead
    // of showing the bare code.
    GetFullAddress(ctx(ds), a, "pd", "Acme Ltd");
    EXPECT_EQ(a, (std::vector<std::string>{"Acme Ltd", "Unit 4", "75001", "", "", "", "", ""}));
}

TEST_F(DatesTest, CountryNamesByIsoCode) {
    db::DataSession ds(app->environment());
    ds.open("tf_ad");
    EXPECT_EQ(get_country_iso2(ctx(ds), "GB"), "United Kingdom");
    EXPECT_EQ(get_country_iso3(ctx(ds), "GBR"), "United Kingdom");
    // The two lookups do not stand in for each other: a two-letter code given to the three-letter
    // one finds nothing and yields an empty string, as an unknown code does.
    EXPECT_EQ(get_country_iso3(ctx(ds), "GB"), "");
    EXPECT_EQ(get_country_iso2(ctx(ds), "ZZ"), "");
    EXPECT_EQ(get_country_iso2(ctx(ds), ""), "");
    EXPECT_EQ(ds.selected()->alias(), "tf_ad");
    EXPECT_FALSE(ds.is_open("sys_is"));
    EXPECT_TRUE(check_post_code("anything", "GBR"));
}

TEST_F(DatesTest, DocumentTypeNames) {
    // The company's own name for the sales ledger replaces the standard wording in the SL types.
    // SLIH and SLIP differ only by the "(HTML)" ending, and an unknown type gives an empty string.
    change_company(*app, [&](CompanyContext& c) { c.app_sl = "A/c Receivable"; });
    EXPECT_EQ(get_document_type(*app, "SLIH"), "A/c Receivable Invoice/Credit Note (HTML)");
    EXPECT_EQ(get_document_type(*app, "SLIP"), "A/c Receivable Invoice/Credit Note");
    EXPECT_EQ(get_document_type(*app, "PLR"), "Purchase Ledger Remittance Advice");
    EXPECT_EQ(get_document_type(*app, "SCDH"), "Stock Control Delivery Note (HTML)");
    EXPECT_EQ(get_document_type(*app, "GWB"), "Gearwell Bill of Sale");
    EXPECT_EQ(get_document_type(*app, "XXX"), "");
}

TEST_F(DatesTest, DeletingACodeTypeSkipsRecordsOthersHold) {
    db::DataSession ds(app->environment());
    db::Cursor& cd = ds.open("ac_cd");
    for (auto* code : {"B1", "B2", "B3"}) cd.append({{"cd_type", "B"}, {"cd_code", code}});
    cd.append({{"cd_type", "b"}, {"cd_code", "B9"}});  // types are case-sensitive
    // The lock has to belong to another data session to stand for a second user. B2 stays locked
    // through the first delete.
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("ac_cd");
    ASSERT_TRUE(held.seek("BB2"));
    ASSERT_TRUE(held.lock_record());

    cd.set_order(1);
    // Three type B records exist and one is locked, so two go and the count says 2. The locked one
    // is passed over without ending the run, and a later call picks it up once it is unlocked.
    EXPECT_EQ(ac_cd_delete_code(ctx(ds), "B"), 2);
    EXPECT_TRUE(cd.seek("BB2"));
    EXPECT_FALSE(cd.seek("BB1"));
    // The key is type plus code, so "bB9" is type b with code B9; it survives because the type is
    // compared by case.
    EXPECT_TRUE(cd.seek("bB9"));
    held.unlock_record();
    EXPECT_EQ(ac_cd_delete_code(ctx(ds), "B"), 1);
    EXPECT_EQ(ac_cd_delete_code(ctx(ds), "B"), 0);
}

}  // namespace
}  // namespace acc::frame::testing
