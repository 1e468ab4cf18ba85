// The general stock report: its criteria and columns as tables of cases, the ranges and
// their bounds, the totals over a book moved through the stock owner, the stop, and its
// window as a user drives it (the gauge and its colours, the codes and their pickers,
// the answers, the request it sends).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "stock/reports/sc_general_stock.h"
#include "stock/sc_report_reads.h"
#include "stock/windows/sc_report_general_stock.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

namespace r = reports;

ReportItem sample() {
    ReportItem it;
    it.sku = text::pad_right("HB10", 20);
    it.desc = text::pad_right("Hex bolt 10mm", 45);
    it.bin1 = text::pad_right("B7", 10);
    it.bin2 = text::pad_right("A1", 10);
    it.bin3 = text::pad_right(" A1", 10);
    it.sdcode = "TRADE   ";
    it.type = 2;
    it.retail = Decimal(150);
    it.kit = "Y";
    it.status = " ";
    it.surchg = Decimal(0);
    it.comm = Decimal::parse("2.5");
    it.qty_stk = Decimal(0);
    it.tot_cst = Decimal(40);
    it.retper = Decimal(0);
    it.cstper = Decimal(1);
    it.has_details = true;
    return it;
}

TEST(GeneralStockCatalogue, EachTestOfTheCriteria) {
    struct Case {
        int entry;
        Value value;
        bool holds;
        const char* why;
    };
    const Date sold = Date::from_ymd(2025, 3, 1);
    const Case cases[] = {
        {2, Value("BOLT"), true, "the description in upper case"},
        {2, Value("bolt"), false, "small letters never meet the capitals"},
        {2, Value("BOLT 10MM   "), true, "over letters, digits and the field's blanks"},
        {2, Value(""), true, "an empty part"},
        {2, Value("10MM"), true, "a part that starts with a digit"},
        {2, Value("1M"), false, "its digit met, the rest not"},
        {1, Value("B1"), true, "part of the code"},
        {1, Value("X"), false, ""},
        {3, Value(text::pad_right("A1", 10)), true, "the second bin"},
        {3, Value(text::pad_right("A10", 10)), false, "A10 is not A1"},
        {3, Value(text::pad_right("B", 10)), false, "over the whole width"},
        {4, Value("TRADE   "), true, ""},
        {4, Value(" TRADE  "), false, "a leading blank counts"},
        {8, Value(Decimal(2)), true, "a service"},
        {8, Value(Decimal(1)), false, ""},
        {11, Value(Decimal(100)), false, "above the upper price"},
        {10, Value(Decimal(150)), true, "at the lower price"},
        {27, Value(sold), false, "never sold fails every at-least date"},
        {28, Value(sold), true, "and passes every at-most date"},
        {17, Value("Y"), true, "a kit"},
        {20, Value("Y"), false, "no surcharge"},
        {20, Value("N"), true, ""},
        {23, Value("Y"), true, "a commission"},
        {24, Value("N"), true, "live"},
        {24, Value("Y"), false, ""},
        {25, Value(Decimal(0)), true, "0 in stock at least 0"},
    };
    const ReportItem it = sample();
    for (const Case& c : cases)
        EXPECT_EQ(r::criterion_holds({c.entry, c.value}, it, {}), c.holds) << c.entry << " " << c.why;
    // Outside ASCII: the capitals of Latin-1 letters, against an ASCII part and another.
    ReportItem accented = it;
    accented.desc = "\xC3\xA9" "crou \xC3\xBF";
    for (const auto& [part, holds] : {std::pair<std::string, bool>{"CROU", true},
                                     {"\xC3\x89" "CR", true},
                                     {"\xC3\xA9" "CR", false},
                                     {"\xC5\xB8", true}})
        EXPECT_EQ(r::criterion_holds({2, Value(part)}, accented, {}), holds) << part;
    ReportItem archived = it;
    archived.status = "A";
    EXPECT_TRUE(r::criterion_holds({24, Value("Y")}, archived, {}));
    // The sales figures are subjects too.
    EXPECT_TRUE(r::criterion_holds({37, Value(Decimal(100))}, it, {{}, {}, {}, Decimal(100)}));
    EXPECT_FALSE(r::criterion_holds({38, Value(Decimal(500))}, it, {{}, {}, {}, Decimal(501)}));
    EXPECT_TRUE(r::filter_holds({}, it, {}));
    EXPECT_FALSE(r::filter_holds({{2, Value("BOLT")}, {17, Value("N")}}, it, {}));
}

TEST(GeneralStockCatalogue, ColumnsTheirWidthsAndTheDivisionsByZero) {
    const auto& c = r::column_catalogue;
    EXPECT_EQ(std::accumulate(c.begin(), c.end(), 0, [](int s, const r::ColumnEntry& e) { return s + e.gauge; }), 827);
    EXPECT_EQ(std::accumulate(c.begin(), c.end(), 0,
                              [](int s, const r::ColumnEntry& e) { return s + (e.ticked ? e.gauge : 0); }),
              75);
    struct Case {
        int n;
        const char* box;
        const char* heading;
        int width;
        const char* picture;
    };
    for (const Case& k : {Case{1, "Stock Code (20)", "Stock Code", 20, ""}, Case{14, "Tax/VAT Code (3)", " Tx", 3, "999"},
                          Case{23, "Quantity in Stock (10) *", "  StockQty", 10, r::short_picture},
                          Case{53, "Unit of Measure (9)", "Measure", 8, ""},
                          Case{55, "Total Retail Value of Stock Holding (18) *", "  TotalRetailValue", 18, r::long_picture}}) {
        const r::ColumnEntry& e = c[static_cast<size_t>(k.n - 1)];
        EXPECT_STREQ(e.box, k.box);
        EXPECT_STREQ(e.heading, k.heading);
        EXPECT_EQ(e.width, k.width);
        EXPECT_STREQ(e.picture, k.picture);
    }
    EXPECT_EQ(c[52].gauge, 9);
    const ReportItem it = sample();
    for (int n : {26, 27, 33, 34, 54, 55}) EXPECT_EQ(r::column_value(n, it, {}).number(), Decimal(0)) << n;
    EXPECT_EQ(r::column_value(7, it, {}).text(), "B7         A1          A1       ");
    EXPECT_EQ(r::column_value(20, it, {}).text(), "profit%");
}

class GeneralStockTest : public StockReportTest {
protected:
    sc_report_general_stock& window() { return static_cast<sc_report_general_stock&>(open("sc_report_general_stock")); }
    void type(forms::Control& c, Value v) { app->set_value_as_user(c, std::move(v)); }
    // A click on the box when its tick is not `on`.
    void tick_column(sc_report_general_stock& w, int n, bool on) {
        forms::CheckBox& c = *w.chk_columns[static_cast<size_t>(n - 1)];
        if (c.checked() != on) app->click(c);
    }
    static forms::Colour rgb(int r, int g, int b) { return forms::rgb(r, g, b); }
};

struct Keeper : r::GeneralSink {
    std::vector<std::string> kept, missing_ones;
    size_t stop_after = 0;
    bool keep_going(int64_t visited, int64_t) override { return stop_after == 0 || visited <= static_cast<int64_t>(stop_after); }
    void item(const r::KeptItem& d, const r::SalesFigures&) override { kept.push_back(text::trim(d.item.sku)); }
    void missing(const ReportItem& it) override { missing_ones.push_back(text::trim(it.sku)); }
};

TEST_F(GeneralStockTest, RangesBoundsAliasesAndTheStop) {
    for (const char* sku : {"ABC", "ABC1", "ABD"}) stock_item(sku);
    const std::string gone = stock_item("ABE");
    item(gone).delete_record();
    table("sc_sf").append({{"sf_scode", Value("      77")}, {"sf_sku", Value("ABB")}, {"sf_desc", Value("Alias")},
                           {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    struct Case {
        int order;
        const char *sku1, *sku2, *desc1, *desc2;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {1, "", "", "", "", {"ABC", "ABC1", "ABD", "BOLT"}},
        {1, "ABC", "ABC", "", "", {"ABC"}},
        {1, "ABC1", "", "", "", {"ABC1", "ABD", "BOLT"}},
        {2, "", "", "WIDGET ABD", "", {"ABD", "BOLT"}},
        {2, "", "ABC1", "", "", {"ABC", "ABC1"}},
    };
    for (const Case& c : cases) {
        Keeper k;
        r::GeneralAsk ask;
        ask.order = c.order;
        ask.sku1 = c.sku1, ask.sku2 = c.sku2, ask.desc1 = c.desc1, ask.desc2 = c.desc2;
        const r::GeneralTotals t = r::general_stock(book(), ask, k);
        EXPECT_EQ(k.kept, c.kept) << c.sku1 << "-" << c.sku2 << " " << c.desc1;
        EXPECT_EQ(t.lines, static_cast<int64_t>(c.kept.size()));
    }
    Keeper all;
    r::general_stock(book(), {}, all);
    EXPECT_EQ(all.missing_ones, std::vector<std::string>{"ABE"});
    Keeper stopped;
    stopped.stop_after = 3;  // the alias ABB is visited first
    const r::GeneralTotals t = r::general_stock(book(), {}, stopped);
    EXPECT_TRUE(t.stopped);
    EXPECT_EQ(stopped.kept, (std::vector<std::string>{"ABC", "ABC1"}));
    sc_create_stock_st_record(book(), gone);
}

// The busy bar's total, the code records, is counted once page 1's records are visited
// (the count reads a whole order), and only for a run over the whole table.
TEST_F(GeneralStockTest, TheBusyBarsTotalIsCountedAfterTheFirstPage) {
    for (const char* sku : {"ABC", "ABD", "ABE", "ABF", "ABG"}) stock_item(sku);
    const int64_t codes = table("sc_sf").reccount();
    struct Told : r::GeneralSink {
        std::vector<int64_t> totals;
        bool keep_going(int64_t, int64_t total) override {
            totals.push_back(total);
            return true;
        }
        void item(const r::KeptItem&, const r::SalesFigures&) override {}
        void missing(const ReportItem&) override {}
    };
    struct Case {
        int page_lines;
        bool full_details;
        const char* sku2;
        size_t untold;  // the records visited before the total is told; all of them when bounded
    };
    for (const Case& c : {Case{0, false, "", 2}, Case{3, false, "", 4}, Case{3, true, "", 2}, Case{0, false, "ABF", 99}}) {
        Told s;
        r::GeneralAsk ask;
        ask.page_lines = c.page_lines;
        ask.full_details = c.full_details;
        ask.sku2 = c.sku2;
        r::general_stock(book(), ask, s);
        ASSERT_GE(s.totals.size(), 4u);
        for (size_t i = 0; i < s.totals.size(); ++i)
            EXPECT_EQ(s.totals[i], i < c.untold ? 0 : codes) << c.page_lines << c.full_details << c.sku2 << " visit " << i + 1;
    }
}

// Bounds compare at 20 characters (not bytes), a longer value past an equal start, and
// bytes above "z" (accented letters) past the open upper bound.
TEST(GeneralStockCatalogue, RangeBoundsAndDescriptionKeys) {
    const std::string e = "\xC3\x89";  // an accented capital E, two bytes
    const std::string a20(20, 'A');
    struct Case {
        std::string value, lo, hi;
        bool in;
    };
    const Case cases[] = {
        {"ABC", "", "", true},
        {"ABC", "ABC", "ABC", true},
        {"ABC1", "", "ABC", false},
        {"AB", "ABC", "", false},
        {"AB", "AB!", "", false},  // the padding blank is below "!"
        {a20 + "B", "", a20, false},
        {a20, "", a20 + "Z", true},
        {e, e, e, true},
        {e + "A", "", e + "B", true},
        {e + "bc", "", "", false},
        {"~", "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r::in_range(c.value, r::lower_bound(c.lo), r::upper_bound(c.hi)), c.in)
            << c.value << " " << c.lo << "-" << c.hi;
    EXPECT_EQ(r::desc_key("widget"), "WIDGET" + std::string(14, ' '));
    EXPECT_EQ(r::desc_key("\xC3\xA9" + std::string("bcdefghijklmnopqrstuvwxyz")), e + "BCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(r::desc_key("\xC3\xBF"), "\xC5\xB8" + std::string(19, ' '));
    EXPECT_EQ(r::desc_key("abcdefghijklmnopqrst\xC3\xA9"), "ABCDEFGHIJKLMNOPQRST");
}

// A run given its columns reads only the fields they, the criteria and the totals need:
// each column shows, and each criterion keeps, what it does when every field is read.
TEST_F(GeneralStockTest, ARunReadingItsColumnsFieldsShowsWhatTheWholeRecordShows) {
    const Date d1 = d(2025, 1, 5), d2 = d(2025, 2, 6), d3 = d(2025, 3, 7), d4 = d(2025, 4, 8);
    const std::string full = stock_item("FULL", {{"st_extra", Value("One")}, {"st_extra2", Value("Two")}, {"st_extra3", Value("Three")},
                        {"st_extra4", Value("Four")}, {"st_bin1", Value("B1")}, {"st_bin2", Value("B2")},
                        {"st_bin3", Value("B3")}, {"st_qty_unt", Value("BOX")}, {"st_control", Value("Y")},
                        {"st_kit", Value("Y")}, {"st_cncode", Value("CN1")}, {"st_barcode", Value("BAR1")},
                        {"st_sell", Value("Y")}, {"st_sdcode", Value("SD1")}, {"st_pdcode", Value("PD1")},
                        {"st_pacode", Value("PA1")}, {"st_nsi", Value("Y")}, {"st_isa", Value("Y")},
                        {"st_type", Value(Decimal(2))}, {"st_ctype", Value(Decimal(2))},
                        {"st_weight", Value(Decimal::parse("1.5"))}, {"st_solvent", Value(Decimal::parse("2.5"))},
                        {"st_retail", Value(Decimal(12))}, {"st_retper", Value(Decimal(2))},
                        {"st_uoi", Value(Decimal(6))}, {"st_surchg", Value(Decimal(1))}, {"st_comm", Value(Decimal(4))},
                        {"st_qty_min", Value(Decimal(1))}, {"st_qty_max", Value(Decimal(9))},
                        {"st_qty_ord", Value(Decimal(5))}, {"st_cost", Value(Decimal(3))},
                        {"st_cstper", Value(Decimal(2))}, {"st_pcost", Value(Decimal::parse("3.5"))},
                        {"st_qty_stk", Value(Decimal(8))}, {"st_qty_res", Value(Decimal(2))},
                        {"st_qty_pop", Value(Decimal(4))}, {"st_tot_cst", Value(Decimal(20))},
                        {"st_lstake", Value(d1)}, {"st_sdate", Value(d2)}, {"st_pdate", Value(d3)},
                        {"st_pudate", Value(d4)}});
    struct Shown : r::GeneralSink {
        std::vector<int> columns;
        std::vector<std::string> values;
        r::GeneralTotals totals;
        void item(const r::KeptItem& d, const r::SalesFigures& s) override {
            for (int c : columns) values.push_back(r::column_value(c, d.item, s).to_display());
        }
        void missing(const ReportItem&) override {}
    };
    // The item's lines when the run is told the columns (`told`) or not.
    const auto run = [&](const std::vector<int>& columns, const r::StockFilter& filter, bool told) {
        Shown s;
        s.columns = columns;
        r::GeneralAsk ask;
        ask.sku1 = ask.sku2 = "FULL";
        ask.filter = filter;
        if (told) ask.columns = columns;
        s.totals = r::general_stock(book(), ask, s);
        return s;
    };
    std::vector<int> every(r::column_count);
    std::iota(every.begin(), every.end(), 1);
    const Shown whole = run(every, {}, false);
    ASSERT_EQ(whole.values.size(), every.size());
    for (int n : every) EXPECT_EQ(run({n}, {}, true).values, std::vector<std::string>{whole.values[size_t(n - 1)]}) << n;
    const Shown one = run({1}, {}, true);
    EXPECT_EQ(one.totals.qty_stk, whole.totals.qty_stk);
    EXPECT_EQ(one.totals.cost, whole.totals.cost);
    EXPECT_EQ(one.totals.retail, whole.totals.retail);
    EXPECT_EQ(one.totals.reserved, whole.totals.reserved);
    // A criterion that keeps the item on each field it can test.
    const r::StockFilter holding = {
        {3, Value(text::pad_right("B3", 10))}, {4, Value("SD1")}, {5, Value("PARTS")}, {6, Value("PD1")},
        {7, Value("PA1")}, {8, Value(Decimal(2))}, {9, Value(Decimal(2))}, {10, Value(Decimal(12))},
        {12, Value(Decimal::parse("1.5"))}, {14, Value(d4)}, {16, Value(Decimal(1))}, {17, Value("Y")},
        {18, Value("Y")}, {19, Value("Y")}, {20, Value("Y")}, {21, Value("Y")}, {22, Value("Y")}, {23, Value("Y")},
        {25, Value(Decimal(8))}, {27, Value(d2)}, {29, Value(d3)}};
    for (const r::Criterion& c : holding) {
        EXPECT_EQ(run({1}, {c}, false).values.size(), 1u) << "the whole record, entry " << c.entry;
        EXPECT_EQ(run({1}, {c}, true).values.size(), 1u) << "entry " << c.entry;
    }
    // The figures written here without movements, orders or reservations go again.
    item(full).delete_record();
    sc_create_stock_st_record(book(), full);
}

// The criteria the walk's read keeps to inside its query keep the items the report's own
// tests keep, at each test's edges (capitals, blanks, wildcard characters, a value
// between two stored steps, blank dates), alone and together; an item without its data
// record is reported missing whatever they say.
TEST_F(GeneralStockTest, CriteriaReadInsideTheQueryKeepWhatTheReportsTestsKeep) {
    const Date d1 = d(2025, 3, 1), d2 = d(2025, 3, 2);
    const std::vector<std::string> codes = {
        bolt,
        stock_item("CAP1", {{"st_retail", Value(Decimal::parse("4.99"))}, {"st_sdcode", Value("sd1")},
                            {"st_kit", Value("Y")}, {"st_pudate", Value(d1)}}),
        stock_item("CAP2", {{"st_retail", Value(Decimal(5))}, {"st_sdcode", Value("SD1")}, {"st_pudate", Value(d2)}}),
        stock_item("N%_T", {{"st_retail", Value(Decimal::parse("5.01"))}, {"st_sdcode", Value("SD10")},
                            {"st_kit", Value("N")}}),
        stock_item("OLD1", {{"st_retail", Value(Decimal(9))}, {"st_kit", Value("Y")}, {"st_pudate", Value(d1)}}),
    };
    code_record(codes[4]).replace({{"sf_status", Value("A")}});
    const std::string bare = stock_item("CAP3");
    item(bare).delete_record();
    struct Case {
        const char* what;
        r::StockFilter filter;
    };
    const Case cases[] = {
        {"part of the description", {{2, Value("GET CAP")}}},
        {"small letters meet no capitals", {{2, Value("cap")}}},
        {"the description's blanks", {{2, Value("CAP1 ")}}},
        {"wildcard characters as they stand", {{1, Value("%_")}}},
        {"a lone wildcard character", {{1, Value("_")}}},
        {"a part beyond ASCII", {{2, Value("\xC3\x89")}}},
        {"at least a price between two steps", {{10, Value(Decimal::parse("4.995"))}}},
        {"at most a price between two steps", {{11, Value(Decimal::parse("5.005"))}}},
        {"a price against a date", {{11, Value(d1)}}},
        {"a code in capitals, trailing blanks aside", {{4, Value("SD1   ")}}},
        {"a code in small letters", {{4, Value("sd1")}}},
        {"an answer", {{17, Value("Y")}}},
        {"an answer with blanks", {{17, Value(" N ")}}},
        {"archived", {{24, Value("Y")}}},
        {"live", {{24, Value("N")}}},
        {"a date at least", {{14, Value(d2)}}},
        {"a blank date at most", {{15, Value(Date())}}},
        {"a date against a number", {{14, Value(Decimal(1))}}},
        {"together", {{2, Value("CAP")}, {10, Value(Decimal(5))}, {24, Value("N")}}},
    };
    std::vector<std::string> skus;
    for (const std::string& c : codes) skus.push_back(text::trim(stock::sc_report_item(book(), c)->sku));
    std::sort(skus.begin(), skus.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> expected;
        for (const std::string& code : codes) {
            const ReportItem it = *stock::sc_report_item(book(), code);
            if (r::filter_holds(c.filter, it, {})) expected.push_back(text::trim(it.sku));
        }
        std::sort(expected.begin(), expected.end());
        for (bool told : {false, true}) {
            Keeper k;
            r::GeneralAsk ask;
            ask.filter = c.filter;
            if (told) ask.columns = {1, 2};
            r::general_stock(book(), ask, k);
            EXPECT_EQ(k.kept, expected);
            EXPECT_EQ(k.missing_ones, std::vector<std::string>{"CAP3"});
        }
    }
    sc_create_stock_st_record(book(), bare);
}

TEST_F(GeneralStockTest, TheReportsTotalsAreTheItemsFigures) {
    const std::string nut = stock_item("NUT", {{"st_retail", Value(Decimal(3))}, {"st_retper", Value(Decimal(2))}});
    move(true, received_from_supplier, d(2025, 1, 10), "10", "1.25", "       7");
    StockMove m;
    m.cscode = nut;
    m.type = received_from_supplier;
    m.quantity = Decimal(5);
    m.date = d(2025, 1, 12);
    m.cost_price = Decimal(2);
    m.skip_mc_update = true;
    ASSERT_TRUE(sc_put_stock(book(), m).ok());
    move(false, sold, d(2025, 2, 1), "4", "1.25", "       1", "2.00");
    const std::string lost = stock_item("LOST");
    item(lost).delete_record();

    auto& w = window();
    EXPECT_EQ(w.caption(), "Stock Control  -  General Stock report");
    const std::vector<std::string> p = run_report(w);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0], 35, 20), "GENERAL STOCK REPORT");  // over 90 columns
    EXPECT_EQ(p[2].substr(0, 31), text::pad_right("Stock Code", 20) + "Description");
    EXPECT_EQ(at(p[2], 65, 10), "StockQty");
    const int bolt_line = find(p, "BOLT");
    EXPECT_EQ(at(p[static_cast<size_t>(bolt_line)], 65, 10), "6.00");
    EXPECT_NE(find(p, "Details not found for: LOST  Description: Widget LOST"), -1);
    Decimal qty, cost;
    for (const std::string& code : {bolt, nut}) {
        qty += Decimal::parse(field(code, "st_qty_stk"));
        cost += Decimal::parse(field(code, "st_tot_cst"));
    }
    const auto total = [&](const char* label) { return at(p[static_cast<size_t>(find(p, label))], 31, 26); };
    EXPECT_EQ(total("Total stock lines reported:"), "2");
    EXPECT_EQ(Decimal::parse(total("Total quantity in stock:")), qty);
    EXPECT_EQ(Decimal::parse(total("Total cost of stock holding:")), cost);
    EXPECT_EQ(total("Total retail value of stock:"), "19.50");  // 6 x 2 + 5 / 2 x 3
    // The sale of February in the yearly totals of the current year.
    db::Cursor& to = table("sc_to");
    to.set_order(data::sc_to::by_item_year);
    ASSERT_TRUE(to.seek_exact(bolt + app->company().app_year));
    EXPECT_EQ(Decimal::parse(total("Total quantity sold YTD:")), to.number("to_sqty"));
    EXPECT_EQ(Decimal::parse(total("Total value of sales YTD:")), to.number("to_sval"));
    EXPECT_EQ(to.number("to_sqty"), Decimal(4));
    EXPECT_EQ(at(p[static_cast<size_t>(find(p, "Total quantity sold last year:"))], 58, 20), "]    Figures based");
    EXPECT_NE(find(p, "***  end of General Stock report  ***"), -1);
    // Criteria on the yearly sales alone and beside others; an item without details is
    // reported whatever the criteria.
    struct Case {
        r::StockFilter filter;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{{31, Value(Decimal(1))}}, {"BOLT"}},
        {{{32, Value(Decimal(0))}}, {"NUT"}},
        {{{35, Value(Decimal(1))}, {1, Value("BOL")}}, {"BOLT"}},
        {{{31, Value(Decimal(1))}, {1, Value("NUT")}}, {}},
        {{{1, Value("NUT")}, {32, Value(Decimal(4))}}, {"NUT"}},
    };
    for (const Case& c : cases) {
        Keeper k;
        r::GeneralAsk ask;
        ask.filter = c.filter;
        ask.columns = {1, 37};
        r::general_stock(book(), ask, k);
        EXPECT_EQ(k.kept, c.kept) << c.filter.front().entry;
        EXPECT_EQ(k.missing_ones, std::vector<std::string>{"LOST"});
    }
    sc_create_stock_st_record(book(), lost);
}

// A run that stops at its first screen reads the items in steps sized to the page at the
// rate its criteria keep them: it keeps the items a run to the end keeps first, for pages
// that fill within the first step, a few steps or not at all.
TEST_F(GeneralStockTest, AFirstScreenKeepsWhatTheWholeRunKeepsFirst) {
    for (int i = 0; i < 150; ++i) {
        char sku[8];
        std::snprintf(sku, sizeof sku, "P%03d", i);
        stock_item(sku, {{"st_retail", Value(Decimal(i % 4 == 0 ? 10 : 1))}});
    }
    struct Screen : r::GeneralSink {
        size_t lines = 0;
        std::vector<std::string> kept;
        bool keep_going(int64_t, int64_t) override { return lines == 0 || kept.size() < lines; }
        void item(const r::KeptItem& d, const r::SalesFigures&) override { kept.push_back(text::trim(d.item.sku)); }
        void missing(const ReportItem&) override {}
    };
    // Codes holding a "1" (on the code record) with a retail price of 10 (on the data record).
    const auto run = [&](int page) {
        Screen s;
        s.lines = static_cast<size_t>(page);
        r::GeneralAsk ask;
        ask.filter = {{1, Value("1")}, {10, Value(Decimal(10))}};
        ask.columns = {1, 24};
        ask.page_lines = page;
        r::general_stock(book(), ask, s);
        return s.kept;
    };
    const std::vector<std::string> whole = run(0);
    ASSERT_EQ(whole.size(), 15u);  // P012, P016 and P100 to P148 by fours
    for (int page : {1, 3, 8, 14, 15, 40}) {
        const size_t n = std::min(whole.size(), static_cast<size_t>(page));
        EXPECT_EQ(run(page), std::vector<std::string>(whole.begin(), whole.begin() + static_cast<long>(n))) << page;
    }
}

// The walk reads its items a chunk at a time into the places of the chunk before: an item
// without a data record in a later chunk is told as missing, whatever stood in its place.
TEST_F(GeneralStockTest, AnItemOfALaterChunkWithoutItsDataRecordIsMissing) {
    for (int i = 0; i < 100; ++i) {
        char sku[8];
        std::snprintf(sku, sizeof sku, "P%03d", i);
        const std::string scode = stock_item(sku, {{"st_retail", Value(Decimal(10))}});
        if (i == 70 || i == 90) item(scode).delete_record();
    }
    for (const bool narrow : {false, true}) {
        Keeper k;
        r::GeneralAsk ask;
        if (narrow) ask.columns = {1, 24};
        ask.filter = {{1, Value("P")}, {10, Value(Decimal(10))}};
        r::general_stock(book(), ask, k);
        EXPECT_EQ(k.missing_ones, (std::vector<std::string>{"P070", "P090"})) << narrow;
        EXPECT_EQ(k.kept.size(), 98u) << narrow;
    }
}

// A chunk of the walk may end inside a run of code records of one key (descriptions alike)
// or with the last record: the next chunk begins again at that key and hands each record
// once, in the order of a walk in one chunk.
TEST_F(GeneralStockTest, ChunksEndingInsideARunOfOneKeyHandEachItemOnce) {
    for (int i = 0; i < 40; ++i) {
        char sku[8];
        std::snprintf(sku, sizeof sku, "Q%03d", i);
        code_record(stock_item(sku)).replace({{"sf_desc", Value("Run " + std::to_string(i / 7))}});
    }
    const auto walk = [&](bool by_desc, size_t first) {
        std::vector<std::string> seen;
        WalkReads reads;
        reads.first = first;
        reads.fields = {data::sc_st::st_retail};
        sc_report_walk(
            book(), by_desc, "", "",
            [&](const ReportItem& it) {
                seen.push_back(text::trim(it.sku));
                return true;
            },
            nullptr, {}, reads);
        return seen;
    };
    for (const bool by_desc : {true, false}) {
        const std::vector<std::string> whole = walk(by_desc, 0);
        EXPECT_EQ(std::count_if(whole.begin(), whole.end(), [](const std::string& s) { return s[0] == 'Q'; }), 40);
        EXPECT_EQ(std::set<std::string>(whole.begin(), whole.end()).size(), whole.size());
        // Chunks of 2, 4, 8 ... and of 6, 7, 8, 14 ... and one that ends with the last record.
        for (const size_t first : {size_t{1}, size_t{5}, size_t{6}, whole.size() - 1})
            EXPECT_EQ(walk(by_desc, first), whole) << by_desc << " " << first;
    }
}

// The walks keep their items' room from one walk to the next: a walk sees only its own
// items' fields, after a walk of other fields or of other items, and a walk made inside
// another's callback leaves the outer walk's items as they were.
TEST_F(GeneralStockTest, EachWalkSeesItsOwnItemsAfterAndInsideAnother) {
    stock_item("W1", {{"st_bin1", Value("X1")}, {"st_retail", Value(Decimal(5))}});
    item(stock_item("W2", {{"st_bin1", Value("X2")}})).delete_record();
    stock_item("W3", {{"st_retail", Value(Decimal(7))}});
    // Each item a walk hands over: its code, whether it has details, its first bin and retail price.
    using Seen = std::vector<std::string>;
    const auto line = [](const ReportItem& it) {
        return text::trim(it.sku) + (it.has_details ? " has " : " lacks ") + text::trim(it.bin1) + "/" +
               it.retail.to_string(2);
    };
    const auto walk = [&](std::string_view from, std::string_view to, std::vector<std::string_view> fields,
                          const std::function<void(const ReportItem&)>& inside = {}) {
        Seen seen;
        WalkReads reads;
        reads.fields = std::move(fields);
        sc_report_walk(
            book(), false, from, to,
            [&](const ReportItem& it) {
                seen.push_back(line(it));
                if (inside) inside(it);
                return true;
            },
            nullptr, {}, reads);
        return seen;
    };
    const std::vector<std::string_view> both = {data::sc_st::st_bin1, data::sc_st::st_retail};
    const struct {
        const char *from, *to;
        std::vector<std::string_view> fields;
        Seen seen;
    } runs[] = {
        {"W1", "W1", both, {"W1 has X1/5.00"}},
        {"W1", "W1", {data::sc_st::st_retail}, {"W1 has /5.00"}},
        {"W1", "W1", both, {"W1 has X1/5.00"}},
        {"W2", "W2", both, {"W2 lacks /0.00"}},  // in the place W1 held
        {"W3", "W3", both, {"W3 has /7.00"}},
        {"W1", "W1", {}, {"W1 has X1/5.00"}},  // every field
    };
    for (const auto& r : runs) EXPECT_EQ(walk(r.from, r.to, r.fields), r.seen) << r.from << " " << r.fields.size();
    Seen inner;
    const Seen outer = walk("W1", "W3", both, [&](const ReportItem& it) {
        if (text::trim(it.sku) == "W1") inner = walk("W2", "W3", both);
    });
    EXPECT_EQ(outer, (Seen{"W1 has X1/5.00", "W2 lacks /0.00", "W3 has /7.00"}));
    EXPECT_EQ(inner, (Seen{"W2 lacks /0.00", "W3 has /7.00"}));
}

TEST_F(GeneralStockTest, TheWindowsGaugeCodesAnswersAndRequest) {
    auto& w = window();
    // Report right after opening.
    r::GeneralAsk a = w.ask();
    EXPECT_TRUE(a.filter.empty());
    EXPECT_EQ(a.order, 1);
    EXPECT_FALSE(a.lists.any());
    EXPECT_EQ(a.lists.from, d(2000, 1, 1));
    EXPECT_EQ(a.lists.to, d(2025, 3, 14));
    std::vector<int> columns;
    for (const auto& f : w.report_fields()) columns.push_back(f.column);
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 23}));
    EXPECT_EQ(w.lbl_gauge->caption(), "  75");

    // The gauge and its bands.
    app->activate_page(w.pgf, "page_columns");
    struct Band {
        std::vector<std::pair<int, bool>> ticks;
        const char* shown;
        forms::Colour colour;
        bool report;
    };
    const Band bands[] = {{{{22, true}, {24, true}, {53, true}, {14, true}}, " 115", rgb(0, 128, 64), true},
                          {{{53, false}, {13, true}}, " 116", rgb(128, 128, 64), true},
                          {{{3, true}, {14, false}, {12, true}}, " 166", rgb(255, 128, 0), true},
                          {{{4, true}, {5, true}}, " 256", rgb(255, 0, 0), false},
                          {{{12, false}}, " 248", rgb(255, 128, 0), true}};
    for (const Band& b : bands) {
        for (const auto& [n, on] : b.ticks) tick_column(w, n, on);
        EXPECT_EQ(w.lbl_gauge->caption(), b.shown);
        EXPECT_EQ(w.lbl_gauge->fore_colour(), std::optional<forms::Colour>(b.colour)) << b.shown;
        EXPECT_EQ(w.cmd_report.button().enabled(), b.report) << b.shown;
    }
    for (int n = 1; n <= r::column_count; ++n) tick_column(w, n, false);
    EXPECT_EQ(w.lbl_gauge->caption(), "   0");
    EXPECT_TRUE(w.report_fields().empty());
    for (int n = 1; n <= r::column_count; ++n) tick_column(w, n, true);
    EXPECT_EQ(w.lbl_gauge->caption(), " 827");
    EXPECT_FALSE(w.cmd_report.button().enabled());
    for (int n = 3; n <= r::column_count; ++n) tick_column(w, n, false);

    app->activate_page(w.pgf, "page_filter");
    // A code not on file: marked, its message, Report held back until it is corrected.
    sc_report_general_stock::Code& sales = w.codes[0];
    type(*sales.box, Value("NOSUCH"));
    app->set_focus(*sales.box);
    app->set_focus(*w.codes[1].box);
    EXPECT_EQ(ui.message_texts().back(), "Sales discount code not found?     ");
    EXPECT_EQ(sales.box->back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    EXPECT_FALSE(w.cmd_report.button().enabled());
    // A cancelled picker changes nothing; a pick fills, checks and moves on.
    ui.answer_modal("find_sales_discount_code", Value(std::string()));
    app->click(*sales.find);
    EXPECT_EQ(text::trim(sales.box->value().text()), "NOSUCH");
    ui.answer_modal("find_sales_discount_code", Value("TRADE"));
    app->click(*sales.find);
    EXPECT_EQ(sales.desc->caption(), "Trade prices");
    EXPECT_TRUE(w.cmd_report.button().enabled());
    EXPECT_EQ(w.focus(), w.codes[1].box);

    // An answer other than Y, N or blank keeps the focus.
    EXPECT_FALSE(app->set_value_as_user(*w.answers[0], Value("X")));
    EXPECT_EQ(ui.message_texts().back(), answer_text);
    EXPECT_EQ(w.focus(), w.answers[0]);
    type(*w.answers[0], Value("Y"));
    type(*w.pairs[0].to, Value(Decimal(500)));
    type(*w.pairs[3].from, Value(Decimal(0)));
    type(*w.txt_bin, Value("A1"));
    a = w.ask();
    std::vector<std::pair<int, std::string>> sent;
    for (const auto& c : a.filter)
        sent.emplace_back(c.entry, c.value.kind() == Value::Kind::Text ? c.value.text() : c.value.to_display());
    EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{
                        {3, "A1        "}, {4, "TRADE   "}, {11, "500"}, {17, "Y"}, {25, "0"}}));
}

}  // namespace
}  // namespace acc::stock::testing
