// The Intrastat lines of both ledgers over the standard ledger with countries, analysis
// codes and stock items set on it: member countries only, goods only in the EC area,
// the commodity code precedence, the mass without its sign, the natures and the India
// form; then the printed report and the two windows as a user runs them.
#include <gtest/gtest.h>

#include "sales/reports/ec_intrastat.h"
#include "sales/windows/ec_intrastat_print.h"
#include "sales/windows/sl_windows.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Runs the Intrastat engine and its two report windows against a fixture ledger in which each
// document is set up to show one rule. SetUp writes the codes, countries, items and line fields;
// the tests then either call engine(), which collects the lines through this sink and leaves the
// sums in totals, or open a window, run it and read the printed page by row and column. The sink
// keeps the size of each page beside the rows, so paging can be checked apart from content.
// Expected figures depend on the quantities and weights in SetUp, so a change there moves rows and
// totals together.
struct Capture : EcSink {
    std::vector<EcLine> rows;
    std::vector<size_t> pages;  // the lines of each page handed over
    void lines(std::span<const EcLine> page) override {
        rows.insert(rows.end(), page.begin(), page.end());
        pages.push_back(page.size());
    }
};

class EcIntrastatTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        register_ec_intrastat_window(registry, MarkedLedger::purchase);
        for (const char* t : {"sc_st", "pl_td"}) {
            create(t);
            ds->open(t);
        }
        // For type U the fourth argument is the flag that decides whether a country is reported:
        // FR and DE carry Y, while US carries N and so keeps c3's invoice out of the result.
        code("U", "FR", "France", "Y");
        code("U", "DE", "Germany", "Y");
        code("U", "US", "United States", "N");
        // For types S and R the rate separates goods from the rest: 1 is listed in the EC area,
        // while 2 (labour) and 3 (freight) are left out. The last argument is the commodity code
        // an analysis code may bring with it.
        code("S", "GOODS", "Goods", "", "1");
        code("S", "CNGOODS", "Goods with a code", "", "1", "84713000");
        code("S", "LABOUR", "Labour", "", "2");
        code("R", "MATS", "Materials", "", "1", "48025600");
        code("R", "FREIGHT", "Freight", "", "3");
        country("sl_ac", c1, "FR");
        country("sl_ac", c2, "DE");
        country("sl_ac", c3, "US");
        country("pl_ac", s1, "DE");
        // ITEM1 has both a commodity code and a weight, ITEM2 a weight only, so a line for ITEM2
        // has to find its code elsewhere while still getting a mass.
        ds->get("sc_st").append({{"st_scode", Value("ITEM1")}, {"st_cncode", Value("11111111")}, {"st_weight", Value(Decimal::parse("2.5"))}});
        ds->get("sc_st").append({{"st_scode", Value("ITEM2")}, {"st_weight", Value(Decimal::parse("1.5"))}});
        // The item's 11111111 must win over the line's 99999999, and the mass is 4 x 2.5 = 10.00.
        line(sl.c1_jan_inv_first_day, {{"td_sanal", Value("GOODS")}, {"td_scode", Value("ITEM1")}, {"td_qty", Value(Decimal(4))},
                                       {"td_cncode", Value("99999999")}});
        // With no stock item and no code on GOODS, the line's own 22222222 is used and the mass is
        // zero.
        line(sl.c2_jan_inv_same_day, {{"td_sanal", Value("GOODS")}, {"td_cncode", Value("22222222")}});
        // ITEM2 has no code, so the one on CNGOODS, 84713000, must win over the line's 33333333.
        // The mass is -2 x 1.5 = -3.00, reported as 3.00, while the quantity keeps its sign.
        line(sl.c2_jan_dn, {{"td_sanal", Value("CNGOODS")}, {"td_scode", Value("ITEM2")}, {"td_qty", Value(Decimal(-2))},
                            {"td_cncode", Value("33333333")}});
        line(sl.c3_jan_inv, {{"td_sanal", Value("GOODS")}});          // a country not flagged
        line(sl.c1_jan_deleted, {{"td_sanal", Value("GOODS")}});      // deleted
        line(sl.c2_jan_proforma, {{"td_sanal", Value("GOODS")}});     // proforma
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_area = "EC";
            c.app_istax = true;
            c.app_istax_pl = true;
        });
    }
    void code(const char* type, const char* code, const char* desc, const char* ncode1, const char* rate = "0",
              const char* ncode2 = "") {
        ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                 {"cd_ncode1", Value(ncode1)}, {"cd_ncode2", Value(ncode2)},
                                 {"cd_rate1", Value(Decimal::parse(rate))}});
    }
    void country(const char* table, const std::string& acode, const char* c) {
        db::Cursor& ac = ds->get(table);
        ac.scan("", [&](db::Cursor& r) {
            if (r.text("ac_acode") == acode) r.replace("ac_country", Value(c));
            return true;
        });
    }
    // Takes the record number of a transaction header, reads its code and writes the given fields
    // to each sl_td line carrying that code. A document with several lines would have them all set
    // alike.
    void line(int64_t rec, const std::vector<db::Assignment>& set) {
        db::Cursor& th = ds->get("sl_th");
        th.go(rec);
        const std::string tcode = th.text("th_tcode");
        ds->get("sl_td").scan("", [&](db::Cursor& td) {
            if (td.text("td_tcode") == tcode) td.replace(set);
            return true;
        });
    }
    // totals is replaced only when the run succeeds; after a failure the expectation reports the
    // reason and totals still holds the figures of the run before.
    Capture engine(EcAsk ask, PageRows pages = 2) {
        Capture got;
        const frame::Book b = ctx();
        auto r = ec_intrastat(b, ask, got, pages);
        EXPECT_TRUE(r) << r.reason();
        if (r) totals = *r;
        return got;
    }
    // Leaves ec_area at its default, under which labour is dropped; a test that wants labour
    // listed has to turn it off.
    static EcAsk sales_ask() { return {.ledger = MarkedLedger::sales, .from = d(2025, 1, 1), .to = d(2025, 1, 31)}; }
    using Row = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;
    // Turns lines into tuples of text with two decimals, so a mismatch prints readably; the
    // country is trimmed because only its letters matter to the comparison.
    static std::vector<Row> rows(const Capture& c) {
        std::vector<Row> out;
        for (const EcLine& l : c.rows)
            out.emplace_back(l.cncode, l.value.to_string(2), l.nature, l.mass.to_string(2), l.qty.to_string(2), text::trim(l.country));
        return out;
    }
    EcTotals totals;
};

TEST_F(EcIntrastatTest, DespatchesByCountryKindAndCommodityCode) {
    EXPECT_EQ(rows(engine(sales_ask())), (std::vector<Row>{
                                          {"11111111", "500.00", "10", "10.00", "4.00", "FR"},  // the item's code
                                          {"22222222", "40.00", "10", "0.00", "1.00", "DE"},    // the line's own
                                          {"84713000", "-10.00", "16", "3.00", "-2.00", "DE"},  // the analysis code's
                                      }));
    // Pages of lines, not of transactions read (some of which give none): the first holds
    // the lines asked for.
    for (size_t asked : {1, 2, 3}) {
        // The ledger gives exactly three lines, so 3 is the largest first page that can be filled;
        // asking for 4 here would fail.
        const Capture paged = engine(sales_ask(), asked);
        ASSERT_FALSE(paged.pages.empty());
        EXPECT_EQ(paged.pages.front(), asked) << asked << " asked for";
    }
    // These are the sums of the last paged run: 500 + 40 - 10 = 530, masses 10 + 0 + 3 = 13 and
    // units 4 + 1 - 2 = 3. They cover the whole run, not its last page.
    EXPECT_EQ(totals.value, Decimal::parse("530.00"));
    EXPECT_EQ(totals.mass, Decimal::parse("13.00")) << "masses without their sign";
    EXPECT_EQ(totals.units, Decimal::parse("3.00"));

    // Labour: left out in the EC area, listed outside it; the India natures.
    line(sl.c2_jan_inv_same_day, {{"td_sanal", Value("LABOUR")}});
    // The 40.00 document is now labour, so only the 500.00 and -10.00 lines remain.
    EXPECT_EQ(engine(sales_ask()).rows.size(), 2u);
    EcAsk india = sales_ask();
    india.ec_area = false;
    india.india = true;
    const Capture in = engine(india);
    ASSERT_EQ(in.rows.size(), 3u);
    // Rows keep the earlier order: index 1 is the 40.00 invoice and index 2 the -10.00 document,
    // whose natures were 10 and 16 in the EC form.
    EXPECT_EQ(in.rows[1].nature, "In");
    EXPECT_EQ(in.rows[2].nature, "Cr");
    // Reversed dates.
    EcAsk reversed = sales_ask();
    std::swap(reversed.from, reversed.to);
    // A range that ends before it starts must give no lines and still succeed, since engine() also
    // expects a good result.
    EXPECT_TRUE(engine(reversed).rows.empty());
}

TEST_F(EcIntrastatTest, ArrivalsGoodsOnlyWithTheAnalysisCode) {
    db::Cursor& th = ds->get("pl_th");
    th.go(pl.s1_jan_inv);
    const std::string inv = th.text("th_tcode");
    th.go(pl.s1_jan_deleted);
    const std::string gone = th.text("th_tcode");
    // Only the first of the three lines should survive: the second is freight, the third belongs
    // to the deleted invoice. None names a stock item or its own commodity code, so the code comes
    // from MATS and the mass is zero.
    for (const auto& [tcode, line, sanal] : {std::tuple{inv, "  1", "MATS"}, {inv, "  2", "FREIGHT"}, {gone, "  1", "MATS"}})
        ds->get("pl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value(line)}, {"td_sanal", Value(sanal)},
                                 {"td_qty", Value(Decimal(3))},
                                 {"td_value", Value(Decimal(200))}, {"td_desc", Value("Card stock")}});
    const Capture got = engine({.ledger = MarkedLedger::purchase, .from = d(2025, 1, 1), .to = d(2025, 1, 31)});
    EXPECT_EQ(rows(got), (std::vector<Row>{{"48025600", "200.00", "10", "0.00", "3.00", "DE"}}))
        << "freight and the deleted invoice left out";

    // Printed, and run from its window with last month's dates.
    app->program.date_use_todays_date = false;
    app->program.date = d(2025, 2, 14);
    forms::Form* f = app->open("pl_report_ec_intrastat");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Purchase Ledger  -  EC Intrastat (Arrivals)");
    EXPECT_EQ(f->get<forms::TextBox>("txt_from").value().date(), d(2025, 1, 1));
    EXPECT_EQ(f->get<forms::TextBox>("txt_to").value().date(), d(2025, 1, 31));
    run(*f);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0][0], 36, 22), "PURCHASES EC INTRASTAT");
    EXPECT_EQ(at(p[0][4], 58, 4), "From");
    EXPECT_EQ(at(p[0][5], 0, 10), "48025600");
    EXPECT_EQ(at(p[0][5], 10, 14), "200.00");
    // A zero mass is left blank on a detail row, unlike in the totals row below.
    EXPECT_EQ(at(p[0][5], 28, 14), "") << "no mass";
    EXPECT_EQ(at(p[0][5], 66, 29), "Card stock");
    EXPECT_EQ(at(p[0][6], 10, 14), "----------");
    EXPECT_EQ(at(p[0][7], 28, 14), "0.00") << "the mass total even when zero";
    EXPECT_EQ(text::trim(p[0][9]), "***  end of Purchases EC Intrastat report  ***");
}

TEST_F(EcIntrastatTest, TheDespatchesWindowPrintsTheLinesAndTotals) {
    app->program.date_use_todays_date = false;
    app->program.date = d(2025, 2, 14);
    forms::Form* f = app->open("sl_report_ec_intrastat");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Sales Ledger  -  EC Intrastat (Despatches)");
    run(*f);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0][0], 31, 18), "SALES EC INTRASTAT");
    EXPECT_EQ(at(p[0][4], 0, 10), "CN Code");
    EXPECT_EQ(at(p[0][4], 26, 3), "NoT");
    // Three detail rows fill rows 5 to 7, which puts the totals on row 9; the arrivals report,
    // with one detail row, has them on row 7.
    EXPECT_EQ(at(p[0][5], 28, 14), "10.00");
    EXPECT_EQ(at(p[0][5], 58, 8), "FR");
    EXPECT_EQ(at(p[0][7], 42, 14), "-2.00");
    EXPECT_EQ(at(p[0][9], 10, 14), "530.00");
    EXPECT_EQ(at(p[0][9], 28, 14), "13.00");
    EXPECT_EQ(at(p[0][9], 42, 14), "3.00");
}

}  // namespace
}  // namespace acc::sales
