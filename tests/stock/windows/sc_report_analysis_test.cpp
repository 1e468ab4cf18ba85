// The stock analyses as a user runs them: the sales analysis with its cost and profit
// columns and ranked orders, the analysis by periods and its period table, the movement
// analysis in both layouts, the items below their minimum level in the three orders with
// the manufacturer and supplier filters, and the windows' checks that hold Report back.
#include <gtest/gtest.h>

#include "frame/menu/menu_tables.h"
#include "stock/reports/sc_stock_analysis.h"
#include "stock/windows/sc_analysis_print.h"
#include "stock/windows/sc_report_analysis.h"
#include "stock/windows/sc_report_stock_details.h"
#include "stock/windows/sc_report_stock_take.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

namespace r = reports;

// Collects the rows of a sales analysis by copy, so they can be checked after the run. skus()
// reduces them to trimmed stock codes for the tests that look at order and selection alone.
struct SalesRows : r::SalesSink {
    std::vector<r::SalesRow> rows;
    void row(const r::SalesRow& x) override { rows.push_back(x); }
    std::vector<std::string> skus() const {
        std::vector<std::string> out;
        for (const r::SalesRow& x : rows) out.push_back(text::trim(x.sku));
        return out;
    }
};
struct MoveRows : r::MovementSink {
    std::vector<r::MovementRow> rows;
    void row(const r::MovementRow& x) override { rows.push_back(x); }
};
// Keeps the stock codes alone and in the order received, duplicates included, because the
// manufacturer order lists an item once per part.
struct MinRows : r::BelowMinSink {
    std::vector<std::string> skus;
    void row(const r::BelowMinRow& x) override { skus.push_back(text::trim(x.sku)); }
};

// Builds stock history through the stock functions, then checks the analyses at two levels: the
// rows handed to a sink, and the printed pages from the windows. mv() and bolt_sales() provide the
// history and year_ask() a request for 2025 that a test then narrows.
class AnalysisTest : public StockReportTest {
protected:
    // A movement of an item through the stock owner: in at the cost, or out at the cost.
    void mv(const std::string& scode, bool in, int type, Date date, const char* qty, const char* cost,
            const char* price = "0") {
        StockMove m;
        m.cscode = scode;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.date = date;
        m.cost_price = Decimal::parse(cost);
        m.sell_price = Decimal::parse(price);
        m.skip_mc_update = true;
        // The assertion leaves mv() at once, so a movement that failed is not followed by a
        // booking in the sales totals; the calling test itself runs on.
        ASSERT_TRUE((in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).ok());
        // Sales and customer returns in the item's sales totals.
        if (type == sold || type == returned_from_customer) {
            // A return counts as a negative sale: 2 returned at 5.00, costing 3.00, book -2,
            // -10.00 and -6.00.
            const Decimal q = type == sold ? m.quantity : -m.quantity;
            sc_stock_sales(book(), scode, date, q, q * m.sell_price, q * m.cost_price);
        }
    }
    // BOLT: 20 received at 3.00, 10 sold at 5.00, 2 returned; an adjustment besides.
    void bolt_sales() {
        // Net sales are 10 less 2, so 8, worth 40.00 at a cost of 24.00. Stock ends at 20 - 10 + 2
        // + 4 = 16. Many tests below rest on these figures.
        mv(bolt, true, received_from_supplier, d(2025, 1, 5), "20", "3.00");
        mv(bolt, false, sold, d(2025, 2, 10), "10", "3.00", "5.00");
        mv(bolt, true, returned_from_customer, d(2025, 2, 20), "2", "3.00", "5.00");
        mv(bolt, true, adjustment, d(2025, 2, 21), "4", "3.00");
    }
    r::SalesAsk year_ask() const {
        r::SalesAsk a;
        a.date1 = d(2025, 1, 1);
        a.date2 = d(2025, 12, 31);
        return a;
    }
    // Figures are compared as text with two decimals, so a failure shows them as a report would.
    static std::string dec(const Decimal& v) { return v.to_string(2); }
    // The first line holding `what` at a column; -1 when none does.
    static int line_with(const std::vector<std::string>& p, size_t col, const std::string& what) {
        // Matches at a fixed column, so a page number is found where the heading puts it and not
        // wherever the words turn up.
        for (size_t i = 0; i < p.size(); ++i)
            if (at(p[i], col, what.size()) == what) return static_cast<int>(i);
        return -1;
    }
};

// ---- The rows.

TEST_F(AnalysisTest, SalesLessReturnsAtTheirCostOnlySalesTypesCount) {
    bolt_sales();
    SalesRows rows;
    const auto t = r::sales_analysis1(book(), year_ask(), rows);
    ASSERT_TRUE(t) << t.reason();
    ASSERT_EQ(rows.rows.size(), 1u);
    const r::SalesRow& x = rows.rows[0];
    // 10 sold less 2 returned is 8; value 50 - 10 = 40, cost 30 - 6 = 24, profit 16. The
    // adjustment of 4 shows up in the stock figure alone.
    EXPECT_EQ(dec(x.sold), "8.00");
    EXPECT_EQ(dec(x.value), "40.00");
    EXPECT_EQ(dec(x.cost), "24.00");
    EXPECT_EQ(dec(x.profit), "16.00");
    EXPECT_EQ(dec(x.in_stock), "16.00");
    EXPECT_EQ(dec(t->value), "40.00");
    EXPECT_EQ(dec(t->profit), "16.00");
    // Only the receipt and the adjustment in the range: no sales, left out unless asked.
    r::SalesAsk a = year_ask();
    // Cut at 31 January, the range holds the receipt of 5 January and no sale, so nosale decides
    // whether BOLT appears.
    a.date2 = d(2025, 1, 31);
    a.nosale = 1;
    SalesRows none;
    ASSERT_TRUE(r::sales_analysis1(book(), a, none));
    EXPECT_TRUE(none.rows.empty());
    a.nosale = 0;
    ASSERT_TRUE(r::sales_analysis1(book(), a, none));
    // The same sink served both runs. It was empty after the first, so this single row comes from
    // the run with nosale off.
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(dec(none.rows[0].value), "0.00");
}

TEST_F(AnalysisTest, RankedOrdersPutTheLargestFirstAndNegativesLast) {
    const std::string nut = stock_item("NUT"), wash = stock_item("WASH"), pin = stock_item("PIN");
    // Stock is received first so that the sales have something to draw on. PIN's cost is half its
    // later price, which gives its 50 % profit.
    mv(bolt, true, received_from_supplier, d(2025, 1, 2), "100", "1.00");
    mv(nut, true, received_from_supplier, d(2025, 1, 2), "100", "1.00");
    mv(wash, true, received_from_supplier, d(2025, 1, 2), "100", "1.00");
    mv(pin, true, received_from_supplier, d(2025, 1, 2), "2", "750000000.00");
    // Values 100 (profit 90, 90 %), 0 (a sale and its return, profit 0) and -20 (a return only).
    mv(bolt, false, sold, d(2025, 2, 1), "10", "1.00", "10.00");
    mv(nut, false, sold, d(2025, 2, 1), "3", "1.00", "4.00");
    mv(nut, true, returned_from_customer, d(2025, 2, 2), "3", "1.00", "4.00");
    mv(wash, true, returned_from_customer, d(2025, 2, 2), "2", "1.00", "10.00");
    // Value 1,500,000,000 at a profit of 50 %: above a billion it still ranks by size.
    mv(pin, false, sold, d(2025, 2, 1), "1", "750000000.00", "1500000000.00");
    r::SalesAsk a = year_ask();
    // Sets the order on the request it captured and runs the analysis. Other changes to that
    // request carry over, which is how nosale takes effect for the last call.
    const auto order = [&](int o) {
        a.order = o;
        SalesRows rows;
        EXPECT_TRUE(r::sales_analysis1(book(), a, rows));
        return rows.skus();
    };
    using V = std::vector<std::string>;
    // Order 1 goes by stock code. Orders 2 and 3 agree here: by value 1,500,000,000, 100, 0 and
    // -20, by profit 750,000,000, 90, 0 and -18.
    EXPECT_EQ(order(1), (V{"BOLT", "NUT", "PIN", "WASH"}));
    EXPECT_EQ(order(2), (V{"PIN", "BOLT", "NUT", "WASH"}));
    EXPECT_EQ(order(3), (V{"PIN", "BOLT", "NUT", "WASH"}));
    // 90 % (BOLT; WASH's return, -18 of -20, as well, by the smaller profit) before 50 %; the
    // item without a value sorts as 0 %.
    EXPECT_EQ(order(4), (V{"BOLT", "WASH", "PIN", "NUT"}));
    // Net quantity 0 is left out when only items with sales are asked for, whatever its value.
    a.nosale = 1;
    // NUT drops out at 3 - 3 = 0, while WASH stays: its net quantity of -2 is not zero, so a pure
    // return still counts as activity.
    EXPECT_EQ(order(2), (V{"PIN", "BOLT", "WASH"}));
}

TEST_F(AnalysisTest, ThePeriodTableCountsFromTheStartDate) {
    // last_end is the end of the last period in the table, heading_last the date the report
    // heading names. They part in the yearly case, where the period runs to 31 December 2025 but
    // the request stops at 30 June.
    struct Case {
        Date from, to;
        int period;
        size_t periods;
        Date last_start, last_end, heading_last;
    };
    // Periods 1 to 4 are weekly, monthly, quarterly and yearly. From 31 January the third month
    // starts on 31 March, not on the 28th it would inherit if counted from the end of February;
    // the twelfth week from 6 January starts 77 days later, on 24 March.
    const Case cases[] = {
        // Monthly from 15 January: three periods, the last ending 14 April.
        {d(2025, 1, 15), d(2025, 4, 14), 2, 3, d(2025, 3, 15), d(2025, 4, 14), d(2025, 4, 14)},
        {d(2025, 1, 1), d(2025, 12, 31), 3, 4, d(2025, 10, 1), d(2025, 12, 31), d(2025, 12, 31)},
        // The last date would open a period of its own: the last period holds it.
        {d(2025, 1, 1), d(2025, 2, 1), 2, 1, d(2025, 1, 1), d(2025, 2, 1), d(2025, 2, 1)},
        {d(2025, 3, 3), d(2025, 3, 3), 1, 1, d(2025, 3, 3), d(2025, 3, 3), d(2025, 3, 3)},
        // Monthly from 31 January: boundaries counted from the start date.
        {d(2025, 1, 31), d(2025, 4, 29), 2, 3, d(2025, 3, 31), d(2025, 4, 29), d(2025, 4, 29)},
        // Twenty weeks: twelve columns, the heading ending where they end.
        {d(2025, 1, 6), d(2025, 5, 25), 1, 12, d(2025, 3, 24), d(2025, 3, 30), d(2025, 3, 30)},
        {d(2020, 1, 1), d(2025, 6, 30), 4, 6, d(2025, 1, 1), d(2025, 12, 31), d(2025, 6, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.dtos() + " " + std::to_string(c.period));
        const r::SalesPeriods p = r::sales_periods(c.from, c.to, c.period);
        // The count is asserted before back() is used, as back() on an empty table is undefined.
        ASSERT_EQ(p.table.size(), c.periods);
        EXPECT_EQ(p.table.back().start, c.last_start);
        EXPECT_EQ(p.table.back().end, c.last_end);
        EXPECT_EQ(p.last, c.heading_last);
        // Columns are numbered from 1: the start date falls in column 1 and the heading's last
        // date in the last column.
        EXPECT_EQ(r::sc_sales_analysis2_get_aref(p, c.from), 1);
        EXPECT_EQ(r::sc_sales_analysis2_get_aref(p, c.heading_last), static_cast<int>(c.periods));
        // The day after the last period gives 13, one past the twelve possible columns, even when
        // the table has a single period. Sales there belong to no column.
        EXPECT_EQ(r::sc_sales_analysis2_get_aref(p, c.last_end.add_days(1)), 13);
    }
    const r::SalesPeriods m = r::sales_periods(d(2025, 1, 15), d(2025, 4, 14), 2);
    // Neighbouring periods meet without a gap or an overlap: the first ends on 14 February, the
    // second begins on the 15th.
    EXPECT_EQ(m.table[1].start, d(2025, 2, 15));
    EXPECT_EQ(m.table[0].end, d(2025, 2, 14));
}

// Items well past a batch of them: each item's row from its own movements of the range,
// in stock code order, in both analyses; a sink that stops mid-batch holds the rows up
// to where it stopped.
TEST_F(AnalysisTest, ManyItemsEachTakeTheirOwnSalesAndTheSinkStopsTheRunWhereItAsks) {
    std::vector<std::string> want;
    // Three items in four sell in the range, so 105 of the 140 are expected.
    for (int k = 1; k <= 140; ++k) {
        char sku[8];
        // The number is padded with zeros so that stock code order and creation order agree, and
        // want can be filled as the loop goes.
        std::snprintf(sku, sizeof sku, "N%03d", k);
        const std::string scode = stock_item(sku);
        mv(scode, true, received_from_supplier, d(2025, 1, 2), "10", "0.50");
        // Every fourth item sells nothing in the range; every tenth once more after it.
        if (k % 4 != 0) {
            const std::string qty = std::to_string(k % 4);
            // The day is k modulo 28 plus 1, so between 1 and 28 and valid in June. Sales are
            // spread over the month, so the order of the dates differs from that of the items.
            mv(scode, false, sold, d(2025, 6, k % 28 + 1), qty.c_str(), "0.50", "1.00");
            want.push_back(std::string(sku) + " " + qty + ".00");
        }
        // A sale outside the year that must leave no trace. N010 sells 2 in June and 1 afterwards
        // and is expected with 2.00; N020 sells only afterwards and must be missing.
        if (k % 10 == 0) mv(scode, false, sold, d(2026, 1, 1), "1", "0.50", "1.00");
    }
    // Turns the rows of either analysis into the form of want, so both are held against one list.
    // At a price of 1.00 and a cost of 0.50 the value equals the quantity and the cost is half of
    // it, which catches a row that took another item's sales.
    const auto lines = [](const SalesRows& rows, bool by_periods) {
        std::vector<std::string> out;
        for (const r::SalesRow& x : rows.rows) {
            // By periods the value of June is its sold quantity at 1.00.
            const Decimal sold = by_periods ? x.periods[5] : x.sold;
            EXPECT_EQ(dec(x.value), dec(sold)) << x.sku;
            EXPECT_EQ(dec(x.cost), dec(sold / Decimal(2))) << x.sku;
            out.push_back(text::trim(x.sku) + " " + dec(sold));
        }
        return out;
    };
    r::SalesAsk a = year_ask();
    a.nosale = 1;
    SalesRows all, periods;
    ASSERT_TRUE(r::sales_analysis1(book(), a, all));
    EXPECT_EQ(lines(all, false), want);
    ASSERT_TRUE(r::sales_analysis2(book(), a, periods));
    EXPECT_EQ(lines(periods, true), want);
    // keep_going() turns false once 70 rows are in, well short of the 105 available, so the run is
    // made to end early.
    struct Stopping : SalesRows {
        bool keep_going() override { return rows.size() < 70; }
    } first;
    const auto t = r::sales_analysis1(book(), a, first);
    ASSERT_TRUE(t);
    // A stopped run is still a successful result, with the flag telling it apart from a complete
    // one. The rows received are the first 70, with none skipped or handed over afterwards.
    EXPECT_TRUE(t->stopped);
    EXPECT_EQ(lines(first, false), std::vector<std::string>(want.begin(), want.begin() + 70));
}

TEST_F(AnalysisTest, ByPeriodsSplitsTheSalesAndDropsWhatLiesBeyondTwelve) {
    bolt_sales();
    // A second sale, in March, at 7.00 with a cost of 3.00, so the monthly columns hold different
    // figures.
    mv(bolt, false, sold, d(2025, 3, 1), "1", "3.00", "7.00");
    r::SalesAsk a = year_ask();
    a.date2 = d(2025, 3, 31);
    SalesRows rows;
    ASSERT_TRUE(r::sales_analysis2(book(), a, rows));
    ASSERT_EQ(rows.rows.size(), 1u);
    const r::SalesRow& x = rows.rows[0];
    EXPECT_EQ(dec(x.periods[0]), "0.00");
    // February has 50.00 sold less 10.00 returned. With March's 7.00 the row's closing figure,
    // last, is 47.00.
    EXPECT_EQ(dec(x.periods[1]), "40.00");
    EXPECT_EQ(dec(x.periods[2]), "7.00");
    EXPECT_EQ(dec(x.last), "47.00");
    // With show at 2 the columns hold profit: 16.00 in February, 7.00 - 3.00 = 4.00 in March,
    // together 20.00.
    a.show = 2;
    SalesRows profit;
    const auto t = r::sales_analysis2(book(), a, profit);
    ASSERT_TRUE(t);
    EXPECT_EQ(dec(profit.rows[0].periods[1]), "16.00");
    EXPECT_EQ(dec(profit.rows[0].last), "20.00");
    EXPECT_EQ(dec(t->last), "20.00");
    // Weekly from 1 January: twelve weeks end on 25 March; the sale of 1 March is in, nothing after.
    a.show = 1;
    a.period = 1;
    a.date2 = d(2025, 12, 31);
    // 26 March is the first day after twelve weeks, though well inside the requested year. Were it
    // counted, the total would be 56.00 and not 47.00.
    mv(bolt, false, sold, d(2025, 3, 26), "1", "3.00", "9.00");
    SalesRows weeks;
    ASSERT_TRUE(r::sales_analysis2(book(), a, weeks));
    EXPECT_EQ(dec(weeks.rows[0].last), "47.00");
}

TEST_F(AnalysisTest, MovementAnalysisOpeningSumsAndClosing) {
    const std::string nut = stock_item("NUT"), pin = stock_item("PIN");
    // Dated before the range, so it counts towards BOLT's opening balance and not its activity.
    mv(bolt, true, received_from_supplier, d(2024, 12, 1), "12", "1.00");
    mv(nut, true, received_from_supplier, d(2025, 2, 1), "5", "1.00");
    mv(nut, false, sold, d(2025, 2, 2), "5", "1.00", "2.00");
    mv(pin, true, received_from_supplier, d(2025, 4, 1), "3", "1.00");  // after the period
    r::MovementAsk a;
    a.date1 = d(2025, 1, 1);
    a.date2 = d(2025, 3, 31);
    MoveRows all;
    ASSERT_TRUE(r::movement_analysis(book(), a, all));
    // PIN is missing although items without movement are included: its one movement comes after
    // the range, so it has neither an opening balance nor activity to show.
    ASSERT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(text::trim(all.rows[0].sku), "BOLT");
    EXPECT_EQ(dec(all.rows[0].opening), "12.00");
    EXPECT_EQ(dec(all.rows[0].closing), "12.00");
    // Activity adds up sizes without their signs, 5 in and 5 out making 10, while the figure per
    // type keeps the sign: 5 sold is -5.00 in types[0].
    EXPECT_EQ(dec(all.rows[1].activity), "10.00");
    EXPECT_EQ(dec(all.rows[1].types[0]), "-5.00");
    EXPECT_EQ(dec(all.rows[1].closing), "0.00");
    // Now an item needs activity to be listed. BOLT goes, for all its balance of 12, and NUT stays
    // with a balance of 0.
    a.nomove = 1;
    MoveRows moved;
    ASSERT_TRUE(r::movement_analysis(book(), a, moved));
    ASSERT_EQ(moved.rows.size(), 1u);
    EXPECT_EQ(text::trim(moved.rows[0].sku), "NUT");
}

// The selection both analyses share: each description bound over its own length by
// character code (a shorter description blank-filled), the codes and answers asked.
TEST_F(AnalysisTest, TheSelectionTakesTheDescriptionBoundsOverTheirLengthAndTheCodesAsked) {
    // The description lives on the code record, so it is replaced after the item has been added.
    const auto described = [&](const std::string& sku, const std::string& desc, std::vector<db::Assignment> fields) {
        code_record(add_item(sku, std::move(fields))).replace("sf_desc", Value(desc));
    };
    const std::vector<db::Assignment> parts = {{"st_sacode", Value("PARTS")}};
    described("AP", "Ap", {{"st_sacode", Value("")}});
    described("APPLE", "Apple", parts);
    described("BANANA", "Banana split", parts);
    // The one item marked N for control: control 3 selects it alone and control 2 leaves it out.
    described("CHERRY", "Cherry", {{"st_sacode", Value("PARTS")}, {"st_control", Value("N")}});
    described("LOWER", "apple", parts);  // BOLT: "Widget BOLT"
    struct Case {
        const char *desc1, *desc2, *sacode;
        int control;
        std::vector<std::string> skus;
    };
    // "Banana split" passes an upper bound of "Banana" because just its first six characters are
    // compared. Trailing blanks in a bound add no length, so "Ap  " still admits Apple. Lower case
    // sorts after upper, which puts "apple" beyond "Banana". In the last case Cherry fits the
    // bound C and has PARTS, so control alone keeps it out.
    const Case cases[] = {
        {"", "", "", 1, {"AP", "APPLE", "BANANA", "BOLT", "CHERRY", "LOWER"}},
        {"Apple", "Banana", "", 1, {"APPLE", "BANANA"}},
        {"Ap", "Ap  ", "", 1, {"AP", "APPLE"}},
        {"B", "", "", 1, {"BANANA", "BOLT", "CHERRY", "LOWER"}},
        {"", "Apple pie", "", 1, {"AP", "APPLE"}},
        {"", "", "PARTS", 1, {"APPLE", "BANANA", "BOLT", "CHERRY", "LOWER"}},
        {"", "", "", 3, {"CHERRY"}},
        {"A", "C", "PARTS", 2, {"APPLE", "BANANA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desc1) + "|" + c.desc2 + "|" + c.sacode + "|" + std::to_string(c.control));
        r::SalesAsk a = year_ask();
        a.items.desc1 = c.desc1;
        a.items.desc2 = c.desc2;
        a.items.sacode = c.sacode;
        a.items.control = c.control;
        SalesRows rows;
        ASSERT_TRUE(r::sales_analysis1(book(), a, rows));
        EXPECT_EQ(rows.skus(), c.skus);
    }
}

TEST_F(AnalysisTest, BelowMinimumInTheThreeOrders) {
    const std::string nut = stock_item("NUT"), pin = stock_item("PIN"), arch = stock_item("ARCH");
    // The items cover the edges of the rule: BOLT below its minimum, NUT negative against a
    // minimum of 0, PIN exactly at its minimum, ARCH below but archived.
    item(bolt).replace("st_qty_min", Value(Decimal(5)));  // 0 in stock: below
    item(nut).replace("st_qty_min", Value(Decimal(0)));
    mv(nut, false, adjustment, d(2025, 2, 1), "2", "1.00");  // -2 in stock, below a minimum of 0
    mv(pin, true, adjustment, d(2025, 2, 1), "3", "1.00");
    item(pin).replace("st_qty_min", Value(Decimal(3)));  // equal: not below
    item(arch).replace("st_qty_min", Value(Decimal(1)));
    code_record(arch).replace("sf_status", Value("A"));
    code("M", "ACME", "Acme Fasteners");
    // BOLT gets two parts, to show where a part record multiplies the item and where it does not;
    // NUT gets none, so it cannot appear in the order by manufacturer.
    for (const auto& [scode, part] : std::vector<std::pair<std::string, const char*>>{
             {bolt, "B-1"}, {bolt, "B-2"}, {arch, "A-1"}, {pin, "P-1"}})
        table("sc_mc").append({{"mc_scode", Value(scode)}, {"mc_acode", Value("       7")}, {"mc_mcode", Value(part)},
                               {"mc_manf", Value("ACME")}});
    // Runs one request into a fresh sink, so results of earlier calls cannot add up.
    const auto run = [&](int order, const char* manf, const char* acode) {
        MinRows rows;
        EXPECT_TRUE(r::below_min_level(book(), {order, manf, acode}, rows));
        return rows.skus;
    };
    using V = std::vector<std::string>;
    // PIN is left out because 3 in stock equals its minimum of 3, and ARCH because it is archived.
    EXPECT_EQ(run(1, "", ""), (V{"BOLT", "NUT"}));
    EXPECT_EQ(run(1, "", "       7"), (V{"BOLT"}));  // once, for two parts
    EXPECT_EQ(run(2, "ACME", ""), (V{"BOLT"}));
    // By manufacturer: once per part record, archived items in, items without a part out.
    EXPECT_EQ(run(3, "", ""), (V{"ARCH", "BOLT", "BOLT"}));
    EXPECT_EQ(run(3, "ACME", "       7"), (V{"ARCH", "BOLT", "BOLT"}));
    // Refused, nothing handed over.
    MinRows none;
    EXPECT_EQ(r::below_min_level(book(), {1, "NOSUCH", ""}, none).reason(), r::manufacturer_not_found_text);
    EXPECT_EQ(r::below_min_level(book(), {1, "", "      99"}, none).reason(), r::supplier_not_found_text);
    EXPECT_FALSE(r::below_min_level(book(), {4, "", ""}, none));
    // One sink served the three refused requests, so its being empty covers them together: the
    // checks come before the first row.
    EXPECT_TRUE(none.skus.empty());
}

TEST_F(AnalysisTest, RequestsTheReportsCannotRunAreRefused) {
    bolt_sales();
    SalesRows rows;
    MoveRows moves;
    r::SalesAsk a = year_ask();
    // The request now runs from 31 December back to 1 January. It is used again for the printed
    // report at the end of the test.
    std::swap(a.date1, a.date2);
    EXPECT_EQ(r::sales_analysis1(book(), a, rows).reason(), r::dates_reversed_text);
    // Each entry spoils one field of an otherwise good request, so a refusal can be put down to
    // that field.
    struct Case {
        const char* what;
        std::function<void(r::SalesAsk&)> set;
    };
    const Case cases[] = {
        {"period 5", [](r::SalesAsk& x) { x.period = 5; }},
        {"show 3", [](r::SalesAsk& x) { x.show = 3; }},
        {"order 0", [](r::SalesAsk& x) { x.order = 0; }},
        {"type 4", [](r::SalesAsk& x) { x.items.type = 4; }},
        {"code", [](r::SalesAsk& x) { x.items.sacode = "NOSUCH"; }},
        {"no date", [](r::SalesAsk& x) { x.date2 = Date(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh request per case, so that one spoilt field does not carry over and hide a check
        // that is missing.
        r::SalesAsk b = year_ask();
        c.set(b);
        EXPECT_FALSE(r::sales_analysis2(book(), b, rows));
    }
    r::SalesAsk cost = year_ask();
    // The cost choice is tried on the first analysis, separately from the cases above, which go
    // through the one by periods.
    cost.inc_cost = 4;
    EXPECT_FALSE(r::sales_analysis1(book(), cost, rows));
    r::MovementAsk m;
    m.date1 = d(2025, 2, 1);
    m.date2 = d(2025, 1, 1);
    EXPECT_FALSE(r::movement_analysis(book(), m, moves));
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_TRUE(moves.rows.empty());
    // Printed: the warning, nothing delivered.
    ui.clipboard.clear();
    // The printing function gets the reversed dates too. Here the refusal has to reach the user as
    // a warning, with no page delivered.
    EXPECT_FALSE(r::sc_sales_analysis1(ctx(), a));
    EXPECT_TRUE(delivered().empty());
    ASSERT_FALSE(warnings().empty());
    EXPECT_EQ(warnings().back(), r::dates_reversed_text);
}

// ---- The printed reports through their windows.

TEST_F(AnalysisTest, SalesAnalysisWindowPrintsTheColumnsAsked) {
    bolt_sales();
    auto& w = static_cast<sc_report_sales_analysis1&>(open("sc_report_sales_analysis1"));
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Sales Analysis");
    // The window proposes the first of the current month. The start is moved back to January
    // because the sales of bolt_sales() are in February.
    EXPECT_EQ(w.txt_date1.value(), Value(d(2025, 3, 1)));
    app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 1)));
    app->set_value_as_user(w.cbo_inc_cost, Value("Value, Cost and Profit"));
    app->set_value_as_user(w.cbo_order, Value("Sales Amount"));
    const std::vector<std::string> p = run_report(w);
    ASSERT_FALSE(p.empty());
    // With cost and profit the page is 122 wide: the title of 20 characters starts at (122 - 20) /
    // 2 = 51, and the page number ends at the right edge.
    EXPECT_EQ(at(p[0], 51, 20), "STOCK SALES ANALYSIS");
    EXPECT_EQ(at(p[0], 114, 8), "Page   1");
    EXPECT_EQ(at(p[2], 0, 40), "Items sold from 01/01/25 to 14/03/25");
    EXPECT_EQ(at(p[2], 50, 40), "Printed in sales amount order");
    EXPECT_EQ(at(p[4], 94, 14), "Cost");
    EXPECT_EQ(at(p[4], 108, 14), "Profit");
    const std::string& row = p[5];
    EXPECT_EQ(at(row, 0, 20), "BOLT");
    EXPECT_EQ(at(row, 20, 30), "Widget BOLT");
    EXPECT_EQ(at(row, 50, 10), "2.00");
    // Stock on hand, 20 - 10 + 2 + 4 = 16, followed by the net quantity sold, 8.
    EXPECT_EQ(at(row, 60, 10), "16.00");
    EXPECT_EQ(at(row, 70, 10), "8.00");
    EXPECT_EQ(at(row, 80, 14), "40.00");
    EXPECT_EQ(at(row, 94, 14), "24.00");
    EXPECT_EQ(at(row, 108, 14), "16.00");
    EXPECT_EQ(at(p[6], 80, 14), "-----------");
    // The total's field is 18 wide against 14 in the row, but both end at column 94, so the
    // figures line up and a larger sum has room.
    EXPECT_EQ(at(p[7], 76, 18), "40.00");
    EXPECT_EQ(at(p[7], 108, 14), "16.00");
    EXPECT_EQ(text::trim(p[9]), "***  end of Stock Sales Analysis report  ***");
    // Without cost columns: the narrow layout.
    app->set_value_as_user(w.cbo_inc_cost, Value("Value only"));
    const std::vector<std::string> q = run_report(w);
    // Without the two columns of 14 the page is 94 wide, which moves the title to (94 - 20) / 2 =
    // 37.
    EXPECT_EQ(at(q[0], 37, 20), "STOCK SALES ANALYSIS");
    EXPECT_EQ(at(q[4], 94, 14), "");
}

TEST_F(AnalysisTest, ByPeriodsWindowWidensAndTakesTheWidePageLength) {
    const std::string nut = stock_item("NUT");
    bolt_sales();
    mv(nut, true, received_from_supplier, d(2025, 1, 5), "20", "3.00");
    // Gives NUT a row of its own, which is what pushes the report on to a second page at one line
    // per page.
    mv(nut, false, sold, d(2025, 1, 20), "1", "3.00", "5.00");
    set_slot(201, 6);  // a page holds one detail line
    auto& w = static_cast<sc_report_sales_analysis2&>(open("sc_report_sales_analysis2"));
    // From 15 January to 14 April makes three monthly columns: 50 for the item, three times 14,
    // and 14 for the total, 106 in all.
    app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 15)));
    app->set_value_as_user(w.txt_date2, Value(d(2025, 4, 14)));
    const std::vector<std::string> p = run_report(w);
    // Three columns: 106 wide.
    EXPECT_EQ(at(p[0], 22 + 21, 20), "STOCK SALES ANALYSIS");
    EXPECT_EQ(at(p[0], 98, 8), "Page   1");
    EXPECT_EQ(at(p[2], 50, 60), "Printed in stock code (SKU) order. Monthly periods.");
    EXPECT_EQ(at(p[5], 50, 14), "15/01/25");
    EXPECT_EQ(at(p[5], 64, 14), "15/02/25");
    EXPECT_EQ(at(p[5], 92, 14), "Value");
    EXPECT_EQ(at(p[6], 0, 20), "BOLT");
    // The first period runs to 14 February and the next starts on the 15th, so BOLT's sale and its
    // return land in different columns and the return shows as a negative.
    EXPECT_EQ(at(p[6], 50, 14), "50.00");  // the sale of 10 February
    EXPECT_EQ(at(p[6], 64, 14), "-10.00");  // the return of 20 February
    EXPECT_EQ(at(p[6], 92, 14), "40.00");
    ASSERT_NE(line_with(p, 98, "Page   2"), -1) << "a page of one line";
    // NUT stands six lines below the second page's heading, just as BOLT does on the first, so the
    // headings are repeated in full.
    EXPECT_EQ(find(p, "NUT"), line_with(p, 98, "Page   2") + 6);
    // Quarterly over a year: four columns and the wide page length (unset: 58).
    app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 1)));
    app->set_value_as_user(w.txt_date2, Value(d(2025, 12, 31)));
    app->set_value_as_user(w.cbo_period, Value("Quarterly"));
    const std::vector<std::string> q = run_report(w);
    // Four columns make the page 120 wide and take the other page length, so the one-line setting
    // no longer applies and both items fit on page one.
    EXPECT_EQ(line_with(q, 112, "Page   2"), -1);
    EXPECT_EQ(at(q[0], 112, 8), "Page   1");
    const int bolt_row = find(q, "BOLT");
    EXPECT_EQ(at(q[static_cast<size_t>(bolt_row)], 50, 14), "40.00");
    EXPECT_EQ(at(q[static_cast<size_t>(bolt_row) + 1], 50, 14), "5.00");
    // The totals stand three lines below BOLT, after NUT and one more line: 40.00 + 5.00 = 45.00,
    // both in the first quarter and in the total column at 50 + 4 x 14 = 106.
    EXPECT_EQ(at(q[static_cast<size_t>(bolt_row) + 3], 50, 14), "45.00");
    EXPECT_EQ(at(q[static_cast<size_t>(bolt_row) + 3], 106, 14), "45.00");
}

TEST_F(AnalysisTest, MovementWindowNormalAndWideLayouts) {
    mv(bolt, true, received_from_supplier, d(2024, 12, 1), "12", "1.00");
    mv(bolt, false, sold, d(2025, 2, 2), "5", "1.00", "2.00");
    mv(bolt, true, returned_from_customer, d(2025, 2, 3), "1", "1.00", "2.00");
    // The fraction is there to show the rounding: 1.4 prints as 1, and the closing 12 - 5 + 1 +
    // 1.4 = 9.4 prints as 9.
    mv(bolt, true, adjustment, d(2025, 2, 4), "1.4", "1.00");
    auto& w = static_cast<sc_report_movement_analysis&>(open("sc_report_movement_analysis"));
    app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 1)));
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[0], 30, 23), "STOCK MOVEMENT ANALYSIS");
    EXPECT_EQ(at(p[2], 0, 50), "For the period: 01/01/25 to 14/03/25");
    EXPECT_EQ(at(p[5], 83, 7), "Balnce");
    const std::string& row = p[6];
    EXPECT_EQ(at(row, 0, 20), "BOLT");
    EXPECT_EQ(at(row, 55, 7), "12");
    // The normal layout nets sales and returns into one figure, -5 + 1 = -4. The wide layout below
    // gives them separate columns, -5 and 1.
    EXPECT_EQ(at(row, 62, 7), "-4");
    EXPECT_EQ(at(row, 69, 7), "");  // "@z": blank for 0
    EXPECT_EQ(at(row, 76, 7), "1");
    EXPECT_EQ(at(row, 83, 7), "9");  // 9.40
    EXPECT_EQ(text::trim(p[8]), "***  end of Stock Movement Analysis report  ***");
    app->set_value_as_user(w.chk_wide, Value(true));
    const std::vector<std::string> q = run_report(w);
    EXPECT_EQ(at(q[0], 54, 23), "STOCK MOVEMENT ANALYSIS");
    EXPECT_EQ(at(q[5], 74, 7), "ByCst");
    EXPECT_EQ(at(q[6], 67, 7), "-5");
    EXPECT_EQ(at(q[6], 74, 7), "1");
    EXPECT_EQ(at(q[6], 95, 7), "1");
    EXPECT_EQ(at(q[6], 123, 7), "9");
}

TEST_F(AnalysisTest, ItemRangeWindowChecksHoldReportBack) {
    auto& w = static_cast<sc_report_movement_analysis&>(open("sc_report_movement_analysis"));
    EXPECT_TRUE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_date1, Value(d(2025, 4, 1)));
    // The check runs when the focus leaves the box, so typing the date is not enough. The start, 1
    // April, now lies after the proposed end of 14 March.
    app->set_focus(w.txt_date2);
    EXPECT_EQ(ui.message_texts().back(), from_after_to_text);
    EXPECT_EQ(w.txt_date1.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    EXPECT_FALSE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_date1, Value(d(2025, 3, 1)));
    app->set_focus(w.txt_date2);
    // Correcting the date and leaving the box again lifts the block: Report follows the current
    // state of the boxes and not the earlier error.
    EXPECT_TRUE(w.cmd_report.button().enabled());
    app->set_value_as_user(*w.codes[1].box, Value("NOSUCH"));
    app->set_focus(w.txt_date1);
    EXPECT_EQ(ui.message_texts().back(), "Sales analysis code not found?     ");
    EXPECT_FALSE(w.cmd_report.button().enabled());
    // Queued before the click on the finder, which opens the picker. A code chosen there replaces
    // the wrong one, fills in the description, frees Report and moves the focus on to the next
    // code's box.
    ui.answer_modal("find_sales_analysis", Value("PARTS"));
    app->click(*w.codes[1].find);
    EXPECT_EQ(w.codes[1].desc->caption(), "Parts sales");
    EXPECT_TRUE(w.cmd_report.button().enabled());
    EXPECT_EQ(w.focus(), w.codes[2].box);
    // The code selects: BOLT has PARTS.
    mv(bolt, false, sold, d(2025, 3, 2), "1", "1.00", "2.00");
    // The sale of 2 March lies between the corrected start of 1 March and 14 March, so an absent
    // BOLT could only come from the code selection.
    EXPECT_NE(find(run_report(w), "BOLT"), -1);
}

TEST_F(AnalysisTest, BelowMinimumWindow) {
    item(bolt).replace("st_qty_min", Value(Decimal(5)));
    code("M", "ACME", "Acme Fasteners");
    auto& w = static_cast<sc_report_below_min_level&>(open("sc_report_below_min_level"));
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Items Below Minimum Level");
    // Positions in the list count from 1, so the window proposes the first order.
    EXPECT_EQ(w.list_order.list_index(), 1);
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[0], 27, 25), "STOCK BELOW MINIMUM LEVEL");
    EXPECT_EQ(at(p[2], 60, 10), "Min.Stock");
    EXPECT_EQ(at(p[3], 0, 20), "BOLT");
    // Stock of 0.00 against a minimum of 5.00, so BOLT is listed without a movement having been
    // booked.
    EXPECT_EQ(at(p[3], 50, 10), "0.00");
    EXPECT_EQ(at(p[3], 60, 10), "5.00");
    EXPECT_EQ(at(p[3], 70, 10), "0.00");
    EXPECT_EQ(text::trim(p[5]), "***  end of Stock Below Minimum Level report  ***");
    // A supplier without a part of BOLT: nothing listed.
    app->set_value_as_user(w.txt_supplier, Value("SUPP"));
    // Leaving the supplier box looks the code up, which is what fills in the name checked next.
    app->set_focus(w.txt_manf);
    EXPECT_EQ(w.lbl_supplier.caption(), "Bolts Inc");
    const std::vector<std::string> q = run_report(w);
    // The closing line moves up from the sixth line to the fifth because BOLT's row is gone; the
    // headings are printed even for an empty report.
    EXPECT_EQ(text::trim(q[4]), "***  end of Stock Below Minimum Level report  ***");
    app->set_value_as_user(w.txt_manf, Value("NOSUCH"));
    app->set_focus(w.txt_supplier);
    EXPECT_EQ(ui.message_texts().back(), manufacturer_missing_text);
    EXPECT_FALSE(w.cmd_report.button().enabled());
    // The picker's choice replaces the unknown code, and with both filters valid again Report is
    // enabled.
    ui.answer_modal("find_stock_manufacturer", Value("ACME"));
    app->click(w.cmd_find_manf);
    EXPECT_EQ(w.lbl_manf.caption(), "Acme Fasteners");
    EXPECT_TRUE(w.cmd_report.button().enabled());
}

TEST_F(AnalysisTest, EachMenuRowOpensItsWindowWhichRunsItsReport) {
    // Stock ends at 3 - 1 = 2, below the minimum of 5 set next, and both movements fall between 1
    // and 14 March. So BOLT appears in the four reports with the windows' own proposals left
    // untouched.
    mv(bolt, true, received_from_supplier, d(2025, 3, 2), "3", "1.00");
    mv(bolt, false, sold, d(2025, 3, 3), "1", "1.00", "2.00");
    item(bolt).replace("st_qty_min", Value(Decimal(5)));
    // Captions as the menus show them, with the title printed at the head of the report. The two
    // sales analyses share a title, so the target window comes from the menu row and not from this
    // table.
    const std::pair<const char*, const char*> rows[] = {
        {"Sales Analysis", "STOCK SALES ANALYSIS"},
        {"Sales Analysis by Periods", "STOCK SALES ANALYSIS"},
        {"Stock Movement Analysis", "STOCK MOVEMENT ANALYSIS"},
        {"Stock Below Minimum Level", "STOCK BELOW MINIMUM LEVEL"}};
    int opened = 0;
    for (const auto* menu : {&frame::menu::stockcontr_full, &frame::menu::stockcontr_basic})
        for (const auto& [caption, title] : rows) {
            const auto row = std::find_if(menu->begin(), menu->end(), [&](const auto& r) { return r.caption == caption; });
            if (row == menu->end()) continue;  // the basic menu has no below-minimum row
            SCOPED_TRACE(caption);
            forms::Form& w = open(std::string(row->target));
            EXPECT_EQ(w.find("lbl_message"), nullptr) << "a placeholder";
            const std::vector<std::string> p = run_report(w);
            ASSERT_FALSE(p.empty());
            EXPECT_NE(p[0].find(title), std::string::npos) << p[0];
            EXPECT_NE(find(p, "BOLT"), -1);
            // Released so that the same window can be opened again from the basic menu in the
            // second pass.
            app->release(w);
            ++opened;
        }
    // A caption missing from a menu is passed over in silence above, so this count is what catches
    // a row that has been renamed or dropped.
    EXPECT_EQ(opened, 7);  // four rows of the full menu, three of the basic one
}

}  // namespace
}  // namespace acc::stock::testing
