// The stock check itself: it passes on sound records and names each hand-made fault.
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

using StockCheckTest = StockTest;

// Builds one item with a receipt and a sale that the stock check accepts, then breaks one field at
// a time and expects the check to name that fault. Every field is put back before the next case,
// so the faults do not add up. The monthly sales quantity is broken last, on its own record. The
// first check must come out empty, or the later findings would prove nothing.
TEST_F(StockCheckTest, CatchesHandBrokenRecords) {
    const std::string code = add_item("CHECKED", {{sc_st::st_retail, Value(n("5.00"))}});
    StockMove in = move(code, "10", "2.00", d(2025, 3, 1), received_from_supplier);
    in.sell_price = n("5.00");
    const std::string mref = sc_put_stock(book(), in).value();
    issue(code, "4", "2.00", d(2025, 3, 3), sold);
    // The sales record has to agree with the issue above: 4 sold, 4 x 5.00 = 20 in sales and 4 x
    // 2.00 = 8 in cost.
    sc_stock_sales(book(), code, d(2025, 3, 3), 4, 20, 8);
    ASSERT_TRUE(acc::testing::stock_problems(environment(), {.strict = true}).empty());

    // The strict flag is passed on to the check: value, layer and negative cost price faults are
    // looked for with it on, the others with it off.
    struct Case {
        bool on_item;  // else on the receipt
        std::string_view field;
        const char* value;
        bool strict;
        const char* found;
    };
    // The expected figures follow from the movements: 10 received less 4 sold leaves 6, worth 6 x
    // 5.00 = 30.00 at retail, and the receipt cost 10 x 2.00 = 20.00.
    const Case cases[] = {
        {true, sc_st::st_qty_stk, "7", false, "in stock 7.00, movements 6.00"},
        {false, sc_mo::mo_qtyfifo, "11", false, "outside 0..10.00"},
        {false, sc_mo::mo_qtylifo, "-1", false, "outside 0..10.00"},
        {false, sc_mo::mo_cost, "20.01", false, "cost 20.01, expected 20.00"},
        {true, sc_st::st_tot_cst, "-1", false, "negative value or cost"},
        {false, sc_mo::mo_href, "      55", false, "header       55 missing"},
        {true, sc_st::st_tot_val, "31.00", true, "value 31.00, expected 30.00"},
        {false, sc_mo::mo_qtylifo, "5", true, "LIFO layer 5.00, expected 6.00"},
        {false, sc_mo::mo_cstprc, "-2.00", true, "received at a negative cost (cost price -2.0000, cost 20.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        db::Cursor& rec = c.on_item ? item(code) : movement(mref);
        // The old value is kept so the record can be restored after the check.
        const Value was = rec.get(c.field);
        // The header reference is a text field; the other fields take numbers.
        rec.replace(c.field, c.field == sc_mo::mo_href ? Value(c.value) : Value(n(c.value)));
        const std::vector<std::string> found = acc::testing::stock_problems(environment(), {.strict = c.strict});
        ASSERT_FALSE(found.empty());
        EXPECT_NE(found[0].find(c.found), std::string::npos) << found[0];
        (c.on_item ? item(code) : movement(mref)).replace(c.field, was);
    }
    // The monthly quantities follow the sales movements.
    record(data::sc_sd::by_item_year, code + "2025").replace(data::sc_sd::sd_mar, Value(n("5")));
    const std::vector<std::string> found = acc::testing::stock_problems(environment());
    // Exactly one finding is expected, which also shows that the cases above restored their
    // fields.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("sold 5.00, movements 4.00"), std::string::npos);
    record(data::sc_sd::by_item_year, code + "2025").replace(data::sc_sd::sd_mar, Value(n("4")));
}

}  // namespace
}  // namespace acc::stock::testing
