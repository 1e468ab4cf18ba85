// The stock section of the integrity check over items received and sold through the
// engines: no problems, then each planted fault of an item's record, yearly totals and
// supplier part codes giving exactly its lines and its count.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "maintenance/maintenance.h"
#include "support/planted_records.h"
#include "support/sl_stock_fixture.h"

namespace acc::maintenance {
namespace {

using sales::testing::d;
using sales::testing::n;

class IntegrityStock : public sales::testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        bolt = item("BOLT");
        nut = item("NUT", "N");
        receive(bolt, "10", "2.00", d(2025, 2, 1));
        receive(nut, "5", "1.50", d(2025, 2, 2));
        post(stock_document(1, {{bolt, "3", "2", "25"}, {nut, "1", "1.5", "4"}}, d(2025, 3, 10)));
        // The 2024 movements are posted last on purpose. The sale of 3 has by now drawn on the
        // receipt of February 2025, which leaves 7 of its 10, and this receipt keeps 3 of its 4.
        // Posted in date order the layers could fall differently, and the expected remainders
        // below with them.
        receive(bolt, "4", "2.50", d(2024, 6, 1));
        post(stock_document(1, {{bolt, "1", "2", "20"}}, d(2024, 6, 5)));
    }
    void TearDown() override {
        // The planted records go back first, while the tables are still open, so that the base
        // class ends the test on the book as the engines left it.
        planted.restore([&](const std::string& t) -> db::Cursor& { return table(t.c_str()); });
        SalesStockTest::TearDown();
    }

    int64_t recno_of(const char* t, const db::IndexOrder& order, const std::string& key) {
        return acc::testing::PlantedRecords::recno_of(table(t), order, key);
    }
    void plant(const char* t, int64_t recno, const std::vector<db::Assignment>& values) {
        planted.change(table(t), recno, values);
    }
    void plant_new(const char* t, const std::vector<db::Assignment>& values) { planted.add(table(t), values); }
    // The count goes into found as a side effect and is that of the latest run, so read it after
    // this call and before the next.
    std::vector<std::string> stock_lines(bool all_years = true, bool sales_figures = true) {
        IntegrityOptions o;
        o.sc.all_years = all_years;
        o.sc.checks[1] = sales_figures;
        IntegrityReport r;
        check_sc(book(), o, r);
        found = r.found;
        return r.lines;
    }

    acc::testing::PlantedRecords planted;
    std::string bolt, nut;
    int64_t found = 0;
};

TEST_F(IntegrityStock, ItemsMovedThroughTheEnginesHaveNoProblems) {
    for (bool all : {true, false}) {
        EXPECT_EQ(stock_lines(all), (std::vector<std::string>{
                                        all ? "Stock Control checks for all years." : "Stock Control checks for this Financial Year.",
                                        "  Checking main stock data.....", ""}));
        EXPECT_EQ(found, 0);
    }
}

TEST_F(IntegrityStock, PlantedRecordFaultsGiveTheirLines) {
    const int64_t st = recno_of("sc_st", data::sc_st::by_code, bolt);
    // BOLT has 10 - 3 + 4 - 1 = 10 in stock, so 11 is one too many. The layers still come to 10,
    // yet no line about the remaining quantity is expected beside the one about the stock. The
    // last cost goes by the date of the receipt: 2.00 of February 2025, not the 2.50 of 2024 that
    // was posted after it.
    plant("sc_st", st, {{"st_qty_stk", Value(Decimal(11))}, {"st_pcost", Value(n("9"))}, {"st_sdate", Value(d(2025, 3, 1))}});
    plant("sc_to", recno_of("sc_to", data::sc_to::by_item_year, bolt + "2025"), {{"to_sqty", Value(Decimal(2))}});
    // The only sale of 2024 is 1 at 20, so the value planted here stands against 20.00.
    plant("sc_to", recno_of("sc_to", data::sc_to::by_item_year, bolt + "2024"), {{"to_sval", Value(Decimal(1))}});
    const std::vector<std::string> all = stock_lines();
    const std::vector<std::string> expected = {
        "Stock Control checks for all years.",
        "  Checking main stock data.....",
        "  Stock item BOLT date of last sale is wrong.",
        "      Date on stock record: 01/03/2025",
        "      Date according to stock movement records: 10/03/2025",
        "  Stock item BOLT last cost is wrong.",
        "      Last cost on stock record: 9.0000",
        "      Last cost according to stock movement records: 2.0000",
        "  Stock item BOLT quantity in stock does not balance.",
        "      Quantity on stock record: 11.00",
        "      Quantity according to stock movement records: 10.00",
        "  Stock item BOLT quantity sold 'year to date' does not balance.",
        "      Quantity on stock record: 2.00",
        "      Quantity according to stock movement records: 3.00",
        "  Stock item BOLT value of sales in 2024 does not balance.",
        "      Sales value on stock record: 1.00",
        "      Sales value according to stock movement records: 20.00",
        "  Found 5 problems with stock records.",
        ""};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(found, 5);
    // This year only: the earlier year's sales are not compared.
    const std::vector<std::string> year = stock_lines(false);
    // Only the value of 2024 drops out, 5 - 1 = 4. The summary is the last line but one because a
    // blank line closes the section.
    EXPECT_EQ(found, 4);
    EXPECT_EQ(year[year.size() - 2], "  Found 4 problems with stock records.");
}

TEST_F(IntegrityStock, RemainingQuantityAndMissingRecords) {
    // FIFO: the remaining quantity of a receipt out of step with the stock (7 of the
    // receipt left, 9 planted, 3 of the earlier one).
    const int64_t mo = recno_of("sc_mo", data::sc_mo::by_item_date, bolt + "20250201");
    // The layers now come to 9 + 3 = 12 against 10 in stock.
    plant("sc_mo", mo, {{"mo_qtyfifo", Value(Decimal(9))}});
    // Item 777 has neither a header nor a data record, and its one movement gives a message for
    // each. With the one about the remaining quantity that makes three messages, but the count
    // expected is 2.
    plant_new("sc_mo", {{"mo_mref", Value("     900")}, {"mo_scode", Value("     777")}, {"mo_date", Value(d(2025, 4, 1))},
                        {"mo_type", Value(Decimal(5))}, {"mo_qty", Value(Decimal(2))}, {"mo_cost", Value(Decimal(3))}});
    const std::vector<std::string> l = stock_lines();
    const std::vector<std::string> expected = {
        "Stock Control checks for all years.",
        "  Checking main stock data.....",
        "  Stock item BOLT stock movements balance 'remaining' does not balance.",
        "      Quantity on stock record: 10.00",
        "      Remaining quantity on stock movement records: 12.00",
        "  Stock item (internal ref. 777 header record does not exist?  (found in movement dated 01/04/2025)",
        "  Stock item  data record not found, yet movements exist?  (last dated 01/04/2025)",
        "      Quantity in stock is 2.00 at a cost of 3.00",
        "  Found 2 problems with stock records.",
        ""};
    EXPECT_EQ(l, expected);
    EXPECT_EQ(found, 2);
}

TEST_F(IntegrityStock, SupplierPartCodeThatIsAnotherItemsCode) {
    plant_new("sc_mc", {{"mc_scode", Value(bolt)}, {"mc_acode", Value("       1")}, {"mc_mcode", Value("NUT")}});
    // BOLT's own code on a BOLT record is no duplicate, so only the record with NUT is reported.
    plant_new("sc_mc", {{"mc_scode", Value(bolt)}, {"mc_acode", Value("       2")}, {"mc_mcode", Value("BOLT")}});
    const std::vector<std::string> l = stock_lines();
    EXPECT_EQ(l[2], "  Stock item NUT duplicated in supplier part record for BOLT");
    // Two headings, one message, the summary and the closing blank line make five, so the second
    // record has added nothing.
    EXPECT_EQ(l.size(), 5u);
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace acc::maintenance
