// The nominal pass, the summary by tax code and the return boxes through the engine:
// tax-marked nominal legs posted and counted by role and code; the summary's rows in the
// window's text rows (both layouts, advances brought forward); the boxes under standard
// accounting and the flat-rate scheme, with adjustments, postponed VAT, conversion, the
// page check and the total line outside GB.
#include <gtest/gtest.h>

#include <functional>

#include "nominal/nl_proc.h"
#include "support/tax_return_fixture.h"

namespace acc::tax {
namespace {

using acc::testing::TaxReturnTest;

// Every box_run uses these two dates as its period, so a box adjustment has to be dated jan31 to
// be found by it.
const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31);

// The window's rows, with the page room the printed return would have.
class PagedRows : public RowWriter {
public:
    // The room is the number of lines on a page. Only the page check test passes a realistic 58;
    // box_run defaults to 1000 so that page breaks stay out of the other tests.
    PagedRows(frame::NumberFormats f, int room) : RowWriter(f), room_(room) {}
    // Lines left on the page, counted from the writer's current line. A test moves the starting
    // point by setting m_line before the stage runs.
    int room() const override { return room_ - m_line; }
    // Only counts the request. m_line is not reset here, so room() does not grow again after a new
    // page.
    void new_page() override { ++pages; }
    int pages = 0;

private:
    int room_;
};

// Fixture with three ways in: nominal() runs the nominal pass alone, window() runs all stages over
// posted data, and box_run() feeds hand-made figures straight to the boxes stage.
class TaxStages : public TaxReturnTest {
protected:
    // Tests that skip this run as a country outside GB, where the total line replaces the boxes.
    void gb() {
        change([](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    }
    // Starts from empty accumulators each time and sends any rows to a writer that is not looked
    // at, so a test sees just what this pass added.
    Accumulators nominal(Date from, Date to) {
        const ReturnRun run = run_of(from, to);
        Accumulators acc;
        NullWriter quiet;
        nominal_pass(book(), run, acc, quiet);
        return acc;
    }
    // The whole run into the window's rows.
    std::vector<std::string> window(Date from, Date to, Boxes* boxes = nullptr, const char* rate = "1") {
        ReturnRun run = run_of(from, to);
        run.m_exchange_rate = n(rate);
        Accumulators acc;
        RowWriter rows(book().formats);
        const StagesResult r = return_stages(book(), run, acc, rows, Host::window, nullptr);
        if (boxes) *boxes = r.boxes;
        // Kept so that a test can check the figures behind the rows. Each call overwrites it, so
        // read it before the next window().
        last = acc;
        std::vector<std::string> out;
        // Trailing blanks are cut, so expected rows are compared without their padding; leading
        // blanks still count.
        for (const std::string& l : rows.shown()) out.push_back(text::rtrim(l));
        return out;
    }
    // Gives the first row containing the part, or an empty string when there is none. Tests
    // compare with "" to prove that a row is absent, and need a longer part where several sections
    // print similar rows.
    static std::string find(const std::vector<std::string>& rows, const std::string& part) {
        for (const std::string& r : rows)
            if (r.find(part) != std::string::npos) return r;
        return {};
    }
    // The boxes of given figures, the rows they wrote and the cells they left.
    struct BoxRun {
        Boxes boxes;
        std::vector<std::string> rows;
        // Zeroed at the start, so a cell the stage does not fill reads as 0.00.
        ReturnCells cells{};
        int pages = 0;
    };
    // The flat rate is a fraction, "0.1650" for 16.50%, and "0" means standard accounting. An
    // exchange rate of "1" leaves the boxes unconverted.
    BoxRun box_run(const Accumulators& acc, const char* flat = "0", const char* rate = "1", Host host = Host::printed,
                   int room = 1000, int at_line = 1) {
        ReturnRun run = run_of(jan1, jan31);
        run.settings.m_rate = n(flat);
        run.m_exchange_rate = n(rate);
        PagedRows rows(book().formats, room);
        rows.m_line = at_line;
        BoxRun r;
        // The summary totals are empty, so the boxes come from the given accumulators, the run's
        // settings and any adjustment record. The cells are passed for both hosts.
        r.boxes = boxes_stage(book(), run, acc, SummaryTotals{}, rows, host, &r.cells);
        for (const std::string& l : rows.shown()) r.rows.push_back(text::rtrim(l));
        r.pages = rows.pages;
        return r;
    }
    // Boxes are numbered from 1. The nine amounts are joined by single blanks, which lets a whole
    // return be compared as one string.
    static std::string text_of(const Boxes& b) {
        std::string t;
        for (int i = 1; i <= 9; ++i) t += (i > 1 ? " " : "") + b[i].to_string(2);
        return t;
    }
    // Writes an "a" record whose code is the period end as YYYYMMDD. The fields cd_rate1 and
    // cd_rate6 adjust boxes 1 and 6, and the reason goes into the memo text.
    void box_adjustment(Date end, std::initializer_list<std::pair<const char*, const char*>> fields,
                        const char* reason = "") {
        std::vector<db::Assignment> v = {{"cd_type", Value("a")}, {"cd_code", Value(end.dtos())},
                                         {"cd_text", Value(reason)}};
        for (auto [f, x] : fields) v.push_back({f, Value(n(x))});
        tables("ac_cd").append(v);
    }
    Accumulators last;
};

TEST_F(TaxStages, NominalPassCountsByRoleAndCode) {
    schemes(1, 1);
    tax_codes({{5, "0", "0", "0", "Y      "},      // excluded
               {6, "0", "0", "20", "       "},     // reverse charge on goods
               {7, "20", "5", "0", "  Y    "},     // capital item
               {8, "0", "0", "0", " Y     "}});    // EC goods
    taxed(d(2024, 11, 3), 1, "100.00", "20.00", true);  // before the period, on no return: taken
    taxed(jan31, 1, "50.00", "10.00", false);
    taxed(d(2025, 2, 1), 1, "999.00", "99.00", true);   // after the end: ends the pass
    taxed(d(2025, 1, 5), 5, "30.00", "3.00", true);
    taxed(d(2025, 1, 6), 6, "200.00", "0", false);
    taxed(d(2025, 1, 7), 7, "40.00", "2.00", false, "2");
    taxed(d(2025, 1, 8), 8, "70.00", "0", true);
    const std::string gone = taxed(d(2025, 1, 9), 1, "11.00", "2.20", true);
    // Must succeed, as the expected figures rest on it: with this batch still counted, the code 1
    // credits would be 111.00 and 22.20.
    ASSERT_TRUE(nominal::nl_delete_batch(book(), gone));

    const Accumulators a = nominal(jan1, jan31);
    // The first index is the tax code; in the second, 0 is the net amount and 1 the level-1 tax.
    // The November batch is in here although it is dated before the period, and the February one
    // is not.
    EXPECT_EQ(a.m_nl_tax_cr[1][0].to_string(2) + " " + a.m_nl_tax_cr[1][1].to_string(2), "100.00 20.00");
    EXPECT_EQ(a.m_nl_tax_db[1][0].to_string(2) + " " + a.m_nl_tax_db[1][1].to_string(2), "50.00 10.00");
    // Excluded codes collect net and tax in one sum, 30.00 + 3.00, and stay out of the sales
    // figures below.
    EXPECT_EQ(a.m_excl_credits.to_string(2) + " " + a.m_excl_debits.to_string(2), "33.00 0.00");
    // 200.00 at the code's 20% reverse rate gives 40.00.
    EXPECT_EQ(a.m_reverse_eu_goods.to_string(2), "40.00") << "no tax leg: the charge from the goods";
    EXPECT_EQ(a.m_capital_purchased_vat.to_string(2), "2.00") << "a level-2 leg counts too";
    EXPECT_EQ(a.m_nl_tax_db[7][2].to_string(2), "2.00");
    EXPECT_EQ(a.m_capital_purchased_amount.to_string(2), "40.00");
    // EC goods are kept apart under the first index 1, so the 70.00 of code 8 does not reach
    // m_sales[0][0].
    EXPECT_EQ(a.m_sales[0][0].to_string(2) + " " + a.m_sales[1][0].to_string(2), "100.00 70.00");
    // 50.00 + 200.00 + 40.00: the reverse charge and capital item purchases count as ordinary
    // purchases too.
    EXPECT_EQ(a.m_purchases[0][0].to_string(2), "290.00");
    EXPECT_EQ(a.m_sales[0][1].to_string(2), "0.00") << "nominal tax goes by the summary";
}

// A closed period takes every leg marked with its end, whatever its date.
TEST_F(TaxStages, NominalPassOfAClosedPeriod) {
    schemes(1, 1);
    // Dated after the period end, so only the mark set below can bring it into January.
    const std::string g = taxed(d(2025, 2, 10), 1, "100.00", "20.00", true);
    // The opposite case: dated inside January but not marked by the loop below, so its 7.00 must
    // not appear.
    taxed(d(2025, 1, 10), 1, "7.00", "1.40", true);
    period_end(jan31, 1, 1);
    db::Cursor& th = tables("nl_th");
    th.set_order(data::nl_th::by_group);
    th.scan(g, [&](db::Cursor& c) {
        // Only legs with a tax type get the period end as their return date; the other legs of the
        // batch are left as they are.
        if (text::trim(c.text("th_txtype")) != "") c.replace("th_taxrep", Value(jan31));
        return true;
    });
    // A closed period is asked for by giving its end as both from and to.
    const Accumulators a = nominal(jan31, jan31);
    EXPECT_EQ(a.m_nl_tax_cr[1][0].to_string(2) + " " + a.m_nl_tax_cr[1][1].to_string(2), "100.00 20.00");
}

TEST_F(TaxStages, SummaryRowsOfOneLevel) {
    gb();
    schemes(2, 1, true);
    tax_codes({{12, "20", "0", "0", "Y      "}});
    // Never paid, so under cash accounting it gives no figures. It has the same gross of 130.80 as
    // the paid invoice, but its code 1 goods are 100.00, so the 109.00 below can only come from
    // the other one.
    sale(acme, {{1, "100.00", "20.00"}, {12, "9.00", "1.80"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "130.80", d(2025, 1, 20)), sale(acme, {{1, "109.00", "21.80"}}, d(2025, 1, 11)), "130.80",
                d(2025, 1, 20));
    purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    taxed(d(2025, 1, 12), 1, "50.00", "10.00", true);
    // The last period end brought forward an advance of 60 with 10 tax.
    period_end(d(2024, 12, 31), 2, 1, true);
    db::Cursor& cd = tables("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the record type "V" followed by the period end as YYYYMMDD.
    ASSERT_TRUE(cd.seek_exact("V20241231"));
    cd.replace({{"cd_rate4", Value(n("50.00"))}, {"cd_rate5", Value(n("10.00"))}});
    // Not allocated to an invoice, so it is this period's advance: 120.00 gross with 20.00 tax,
    // shown as 100.00 and 20.00.
    receipt(beta, "120.00", d(2025, 1, 25), "20.00");

    Boxes b;
    const std::vector<std::string> rows = window(jan1, jan31, &b);
    // The balances are invoices less advances brought forward plus new advances: 109.00 - 50.00 +
    // 100.00 = 159.00 and 21.80 - 10.00 + 20.00 = 31.80. The "Produced on" row is compared
    // literally, so the fixture has to keep the clock and user fixed.
    const std::vector<std::string> want_head = {
        "  VAT summary for tax period to 31/01/25", " Produced on 14/03/25 at 10:30 by TEST", "", " SALES LEDGER VAT", "",
        "                                  <---- Invoices --->         <-- Credit Notes ->          Other",
        " Code  Description                Goods           VAT         Goods           VAT            VAT",
        " 1     Code 1                    109.00         21.80          0.00          0.00           0.00",
        "                            -----------   -----------   -----------   -----------    -----------",
        "                                 109.00         21.80          0.00          0.00           0.00", "",
        " Invoices less Credits:          109.00         21.80", "",
        " Less advances b/fwd:             50.00         10.00",
        " Plus advances this prd:         100.00         20.00",
        " Total balances:                 159.00         31.80"};
    // Has to stop the test when rows are missing, since the next line steps want_head.size() rows
    // past the beginning.
    ASSERT_GE(rows.size(), want_head.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + want_head.size()), want_head);
    EXPECT_EQ(find(rows, "<---"), want_head[5]);
    EXPECT_EQ(find(rows, "<-----------VAT"), "                           <---- Goods/Services ---->   <-----------VAT----------->");
    // The 0.00 in the search text skips the sales ledger row of code 1 and finds the nominal one,
    // which lists debit and credit goods, then debit and credit VAT.
    EXPECT_EQ(find(rows, " 1     Code 1                      0.00"),
              " 1     Code 1                      0.00         50.00          0.00         10.00");
    EXPECT_EQ(find(rows, "BASED"), " BASED ON S/L CASH ACCOUNTING SCHEME (VAT on advanced payments enabled)");
    EXPECT_EQ(find(rows, "[4]"), " acquisitions in Northern Ireland from EU member states).                     [4]        40.00");
    // Box 1 is 31.80 from the sales ledger plus 10.00 nominal, and box 6 is 159.00 + 50.00. Box 5
    // is 41.80 - 40.00 = 1.80.
    EXPECT_EQ(text_of(b), "41.80 0.00 41.80 40.00 1.80 209.00 200.00 0.00 0.00");
    // Advances are not in this total; adding their net 10.00 gives the 1.80 of box 5.
    EXPECT_EQ(last.m_total_tax.to_string(2), "-8.20") << "21.80 - 40.00 + 10.00";
    EXPECT_EQ(last.m_sl_advanced_vat.to_string(2), "10.00") << "netted with what was brought forward";
    EXPECT_EQ(rows.back(), "");
    EXPECT_EQ(find(rows, "Report for"), "") << "no registration number";
    EXPECT_EQ(find(rows, "End of"), "") << "the window's passes write no rows";
}

// A closed period shown again takes its own advances and those of the "V" record before
// it; the first closed period brings nothing forward.
TEST_F(TaxStages, AdvancesOfAClosedPeriod) {
    schemes(1, 1, true);
    period_end(d(2024, 12, 31), 1, 1, true);
    period_end(jan31, 1, 1, true);
    db::Cursor& cd = tables("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("V20241231"));
    cd.replace({{"cd_rate4", Value(n("100.00"))}, {"cd_rate5", Value(n("20.00"))}});
    ASSERT_TRUE(cd.seek_exact("V20250131"));
    cd.replace({{"cd_rate4", Value(n("50.00"))}, {"cd_rate5", Value(n("10.00"))}});
    std::vector<std::string> rows = window(jan31, jan31);
    EXPECT_EQ(find(rows, "Less advances"), " Less advances b/fwd:            100.00         20.00");
    EXPECT_EQ(find(rows, "Plus advances"), " Plus advances this prd:          50.00         10.00");
    // This period's advances less those brought forward: 50.00 - 100.00 and 10.00 - 20.00. The
    // result may be negative.
    EXPECT_EQ(last.m_sl_advanced_pay.to_string(2) + " " + last.m_sl_advanced_vat.to_string(2), "-50.00 -10.00");
    rows = window(d(2024, 12, 31), d(2024, 12, 31));
    EXPECT_EQ(find(rows, "Less advances"), "") << "the first period end";
    EXPECT_EQ(find(rows, "Plus advances"), " Plus advances this prd:         100.00         20.00");
}

// Levels 1, 2 and 4 named, 3 not: a blank level-3 heading and no level-3 cells.
TEST_F(TaxStages, SeveralLevelsWithLevelThreeUnnamed) {
    schemes(1, 1);
    // The position in the list is the level, so the empty third name keeps HST at level 4 and in
    // its own column.
    levels({"VAT", "PST", "", "HST"});
    sale(acme, {{3, "100.00", "10.00", "5.00"}}, d(2025, 1, 10));
    purchase(paper, {{3, "40.00", "4.00", "2.00"}}, d(2025, 1, 11));
    taxed(d(2025, 1, 12), 3, "20.00", "2.00", true);
    const std::vector<std::string> rows = window(jan1, jan31);
    EXPECT_EQ(find(rows, " Code  Description"),
              " Code  Description                Goods           VAT           PST                         HST");
    EXPECT_EQ(find(rows, " 3     Code 3                    100.00"),
              " 3     Code 3                    100.00         10.00          5.00                        0.00");
    EXPECT_EQ(find(rows, "<---- Credits ---->"), "                                  <---- Credits ---->");
    EXPECT_EQ(find(rows, "Credits less Debits:"),
              " Credits less Debits:             20.00          2.00          0.00                        0.00");
    EXPECT_EQ(find(rows, "(Note"), "") << "outside GB: no boxes";
    // Outside GB this line closes the summary, and its amount covers the tax of all levels, not
    // just the first.
    EXPECT_EQ(find(rows, "Total tax"), " Total tax on sales less tax claimed on purchases:            11.00");
    EXPECT_EQ(last.m_total_tax.to_string(2), "11.00") << "15.00 - 6.00 + 2.00 over all levels";
}

TEST_F(TaxStages, BoxesTable) {
    gb();
    struct Case {
        const char* name;
        std::function<void(Accumulators&)> figures;
        const char* flat;
        const char* rate;
        const char* boxes;
    };
    // The inner lambda copies the two pointers because it runs after sales_of has returned; they
    // point to string literals, which live long enough.
    auto sales_of = [](const char* net, const char* tax) {
        return [=](Accumulators& a) {
            a.m_sales[0][0] = n(net);
            a.m_sales[0][1] = n(tax);
        };
    };
    // Flat rate takes 16.5% of the gross: 120.00 x 0.1650 = 19.80, with the gross in box 6. Box 6
    // otherwise drops its pence towards zero, so -234.99 becomes -234.00. Conversion comes after
    // that cut, which is why 234.00 x 0.85 keeps its pence as 198.90.
    const Case cases[] = {
        {"flat rate", sales_of("100.00", "20.00"), "0.1650", "1", "19.80 0.00 19.80 0.00 19.80 120.00 0.00 0.00 0.00"},
        {"standard", sales_of("100.00", "20.00"), "0", "1", "20.00 0.00 20.00 0.00 20.00 100.00 0.00 0.00 0.00"},
        {"box 6 cut", sales_of("234.99", "0"), "0", "1", "0.00 0.00 0.00 0.00 0.00 234.00 0.00 0.00 0.00"},
        {"box 6 cut below 0", sales_of("-234.99", "0"), "0", "1", "0.00 0.00 0.00 0.00 0.00 -234.00 0.00 0.00 0.00"},
        {"converted", sales_of("234.00", "40.00"), "0", "0.85", "34.00 0.00 34.00 0.00 34.00 198.90 0.00 0.00 0.00"},
        {"postponed VAT",
         [](Accumulators& a) {
             // Postponed VAT is both due and reclaimed: 500.00 goes into box 1 and again into box
             // 4, which becomes 530.00 with the ordinary 30.00. Box 5 is therefore just -30.00.
             a.m_post_vat = n("500.00");
             a.m_purchases[0][1] = n("30.00");
         },
         "0", "1", "500.00 0.00 500.00 530.00 -30.00 0.00 0.00 0.00 0.00"},
    };
    for (const Case& c : cases) {
        Accumulators a;
        c.figures(a);
        const BoxRun r = box_run(a, c.flat, c.rate);
        EXPECT_EQ(text_of(r.boxes), c.boxes) << c.name;
        for (int b = 1; b <= 9; ++b) EXPECT_EQ(r.cells[b], r.boxes[b]) << c.name << " cell " << b;
        // Cell 14 carries the postponed VAT on its own, beside the nine boxes.
        EXPECT_EQ(r.cells[14].to_string(2), std::string(c.name) == "postponed VAT" ? "500.00" : "0.00") << c.name;
    }
    Accumulators a;
    sales_of("100.00", "20.00")(a);
    BoxRun r = box_run(a, "0.1650");
    EXPECT_EQ(find(r.rows, "Flat Rate"), " HMRC VAT Flat Rate Scheme has been used.  Rate applied is 16.50%");
    r = box_run(a, "0", "0.85");
    // The book's currency is GBP as well; the row appears because the rate is not 1.
    EXPECT_EQ(find(r.rows, "converted"), " GBP converted to GBP for the actual VAT Return figures below.");
    EXPECT_EQ(find(r.rows, "Exchange rate"), " Exchange rate applied is 0.8500000");
}

TEST_F(TaxStages, BoxAdjustmentsAndNotes) {
    gb();
    box_adjustment(jan31, {{"cd_rate6", "0.70"}, {"cd_rate1", "10.00"}}, "");
    Accumulators a;
    a.m_sales[0][0] = n("100.40");
    a.m_reverse_eu_goods = n("1234.50");
    BoxRun printed = box_run(a);
    // 100.40 + 0.70 = 101.10, cut to 101.00. Dropping the fraction first would lose the 0.40 and
    // never reach 101.
    EXPECT_EQ(printed.boxes[6].to_string(2), "101.00") << "added before the fraction is dropped";
    // Only the adjustment: the 1,234.50 of reverse charges is reported in the note but not added
    // to box 1 by this stage.
    EXPECT_EQ(printed.boxes[1].to_string(2), "10.00");
    EXPECT_EQ(find(printed.rows, "Box 6"), "     Box 6:          0.70");
    EXPECT_EQ(find(printed.rows, "Includes"), " Includes 1,234.50 in VAT reverse charges for import of goods or UK reverse charge.");
    const BoxRun window = box_run(a, "0", "1", Host::window);
    // Same note as on the printed return, but without the closing full stop.
    EXPECT_EQ(find(window.rows, "Includes"), " Includes 1,234.50 in VAT reverse charges for import of goods or UK reverse charge");
    // Empty memos: the window moves on 1 line after the adjustments, the printed return 3.
    auto gap = [](const BoxRun& r) {
        // Counts the empty rows straight after the "Box 6" row. If that row is missing the result
        // is 0, which fails both checks below.
        size_t i = 0;
        while (i < r.rows.size() && r.rows[i].find("Box 6") == std::string::npos) ++i;
        size_t j = i + 1;
        while (j < r.rows.size() && r.rows[j].empty()) ++j;
        return j - i - 1;
    };
    EXPECT_EQ(gap(window), 1u);
    EXPECT_EQ(gap(printed), 3u);
    EXPECT_EQ(printed.cells[6], printed.boxes[6]);
    EXPECT_EQ(window.cells[6].to_string(2), "101.00") << "the stage fills what it is given";
}

// The printed return keeps the GB lines together: at line 47 of 58 they go to a new page.
TEST_F(TaxStages, BoxesPageCheck) {
    gb();
    Accumulators a;
    EXPECT_EQ(box_run(a, "0", "1", Host::printed, 58, 47).pages, 1);
    EXPECT_EQ(box_run(a, "0", "1", Host::printed, 58, 46).pages, 0);
}

TEST_F(TaxStages, OtherCountriesGetTheTotalLine) {
    Accumulators a;
    a.m_total_tax = n("55.00");
    a.m_reverse_eu_goods = n("12.00");
    a.m_sales[0][1] = n("55.00");
    const BoxRun r = box_run(a);
    EXPECT_EQ(r.rows[0], " Total tax on sales less tax claimed on purchases:            55.00");
    EXPECT_EQ(r.rows[2], " Total reverse charges of 12.00 from N/L and/or P/L (not included in above total).");
    // The rows are written but no cell is filled, although there is sales tax in the figures.
    for (int b = 1; b <= 14; ++b) EXPECT_TRUE(r.cells[b].is_zero()) << b;
}

}  // namespace
}  // namespace acc::tax
