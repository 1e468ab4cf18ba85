// The lines and totals of a counter sale, worked out without a window: amounts per
// quantity, the whole-sale discount per tax code, commission, tax, early settlement,
// inserting, deleting and scrolling.
#include <gtest/gtest.h>

#include "counter/gw_proc.h"
#include "platform/sys/text.h"

namespace acc::counter {
namespace {

// Gives a single tax code a rate at the first rate level; the other codes keep their default. The
// code is used directly as an array index, so it must lie within the table.
frame::TaxTables tax_at(int code, int rate) {
    frame::TaxTables t;
    t.app_tax_rate[static_cast<size_t>(code)].rate[0] = Decimal(rate);
    t.app_tax_rate[static_cast<size_t>(code)].flags = "       ";
    return t;
}

// Builds a line whose amount already agrees with quantity, price and per. Figures are passed as
// text so that values such as 33.33 are parsed exactly.
sales::DocLine line(const char* qty, const char* each, const char* code, const char* per = "1") {
    sales::DocLine l;
    l.qty = Decimal::parse(qty);
    l.each = Decimal::parse(each);
    l.per = Decimal::parse(per);
    l.taxcode = code;
    l.desc = "Service";
    l.amount = line_amount(l.qty, l.each, l.per);
    return l;
}

TEST(CounterTotals, AmountsDiscountCommissionAndTax) {
    // The price is for `per` units: 3 * 45 / 10 = 13.50. A per of zero counts as one, so -2 at 15
    // gives -30.
    EXPECT_EQ(line_amount(Decimal(3), Decimal(45), Decimal(10)), Decimal::parse("13.50"));
    EXPECT_EQ(line_amount(Decimal(-2), Decimal(15), Decimal(0)), Decimal(-30));

    Sale s = empty_sale();
    s.doc.line(1) = line("-2", "15", " 0");
    totals({}, false, s, {.eper = {}, .rep_comm = Decimal(5), .rep_ctype = 1}, 1);
    EXPECT_EQ(s.doc.value, Decimal(-30));
    // Commission type 1 takes 5 as an amount, where 5 percent of -30 would be -1.50. It follows
    // the sign of the sale, so a refund takes commission back.
    EXPECT_EQ(s.commission, Decimal(-5));
    EXPECT_EQ(s.doc.tax, Decimal(0));
    EXPECT_EQ(sale_total(s), Decimal(-30));

    // The discount is taken per tax code.
    s = empty_sale();
    s.doc.disc_rate = Decimal(10);
    s.doc.line(1) = line("1", "33.33", "1");
    s.doc.line(2) = line("1", "66.67", "2");
    totals({}, false, s, {}, 1);
    // 33.33 less 10 percent is 29.997, rounded to 30.00, and 66.67 gives 60.003, rounded to 60.00.
    // The value is the sum of these rounded figures.
    EXPECT_EQ(s.doc.tax_anal[1].cgoods, Decimal::parse("30.00"));
    EXPECT_EQ(s.doc.tax_anal[2].cgoods, Decimal::parse("60.00"));
    EXPECT_EQ(s.doc.disc_amount, Decimal(10));
    EXPECT_EQ(s.doc.value, Decimal(90));
}

TEST(CounterTotals, EarlySettlementByMethod) {
    struct Case {
        // Goods of 100, tax at 20 percent, settlement discount of 5 percent. Method 1 discounts
        // goods and tax: 120 * 0.95 = 114. Method 2 discounts the goods alone: 95 + 20 = 115.
        // Method 3 charges tax on the discounted goods, 95 * 0.20 = 19, then discounts the whole:
        // 119 * 0.95 = 113.05.
        int method;
        const char *tax, *eval;
    } cases[] = {{1, "20.00", "114.00"}, {2, "20.00", "115.00"}, {3, "19.00", "113.05"}};
    for (const Case& c : cases) {
        Sale s = empty_sale();
        s.doc.line(1) = line("1", "100", "1");
        totals(tax_at(1, 20), true, s, {.eper = Decimal(5), .rep_comm = {}, .rep_ctype = 0}, c.method);
        EXPECT_EQ(s.doc.tax, Decimal::parse(c.tax)) << c.method;
        EXPECT_EQ(s.doc.eval, Decimal::parse(c.eval)) << c.method;
    }
}

TEST(CounterLines, DeletingInsertingAndScrolling) {
    Sale s = empty_sale();
    // Each price equals its line number, so a price shows where a line has moved to.
    for (int n = 1; n <= sale_lines; ++n) s.doc.line(n) = line("1", std::to_string(n).c_str(), "1");
    s.doc.line(1).ident = 7;
    s.doc.costs_array[0].ident = 7;
    s.doc.costs_array[0].value = Decimal(4);
    s.doc.costs_array[1].ident = 0;
    s.doc.costs_array[1].value = Decimal(3);  // a cost line of its own
    EXPECT_FALSE(insert_line(s, 5));         // line 100 is in use
    delete_line(s, 1);
    EXPECT_EQ(s.doc.line(1).each, Decimal(2));
    EXPECT_EQ(s.doc.line(sale_lines), sales::DocLine{});
    EXPECT_EQ(s.doc.costs_array[0].ident, 0);
    EXPECT_EQ(s.doc.cost, Decimal(3));
    EXPECT_TRUE(insert_line(s, 5));
    EXPECT_TRUE(text::trim(s.doc.line(5).desc).empty());
    EXPECT_EQ(s.doc.line(6).each, Decimal(6));

    EXPECT_FALSE(scroll_invoice(s, -1));
    // The offset runs from 0 to 88; a step beyond either end is refused and leaves it unchanged.
    EXPECT_TRUE(scroll_invoice(s, 88));
    EXPECT_FALSE(scroll_invoice(s, 1));
    EXPECT_EQ(s.doc.invoice_line, 88);
}

TEST(CounterLines, TaxTypedByHandIsKeptUntilTheTotalsRunAgain) {
    Sale s = empty_sale();
    s.doc.line(1) = line("1", "100", "1");
    totals(tax_at(1, 20), true, s, {}, 1);
    std::array<sales::TaxTableRow, 4> table{};
    table[0].code = "1";
    table[0].amount[0] = Decimal::parse("19.99");
    // The typed amount replaces the calculated 20.00 without touching the goods value. It is not
    // remembered as an override, so the next run of totals puts 20 back.
    const auto levels = change_tax(s, table);
    EXPECT_EQ(levels[0], Decimal::parse("19.99"));
    EXPECT_EQ(s.doc.tax, Decimal::parse("19.99"));
    EXPECT_EQ(s.doc.value, Decimal(100));
    totals(tax_at(1, 20), true, s, {}, 1);
    EXPECT_EQ(s.doc.tax, Decimal(20));
}

}  // namespace
}  // namespace acc::counter
