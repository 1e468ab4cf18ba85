// Band prices (discount and markup bands, quantity breaks) and supplier costs.
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace dc = data::sc_dc;
namespace mcf = data::sc_mc;

// Prices one item whose figures are simple enough to work by hand: retail 50.00, band price 2 of
// 40.00, cost 8.00. A test adds a discount record if it needs one, calls price(), and checks both
// the figures and the trace, whose letters tell which route the calculation took.
class PriceTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        set_method(list);
        code = add_item("PRICED", {{sc_st::st_retail, Value(n("50.00"))}, {sc_st::st_price2, Value(n("40.00"))},
                                   {sc_st::st_cost, Value(n("8.00"))}});
        // Two markups of six characters each, right-aligned: M1 reads 25 from it and M2 reads 30,
        // so the spacing matters.
        set_text(slot::sc_standard_markups, "    25    30");
        set_slot(slot::sc_markup_cost_method, list);
    }
    // Stores a record under code DC1 and returns what sc_discount_record reads back, so the append
    // has to come before the read. The fields are taken by value because the type and the code are
    // added to them here.
    DiscountRecord record_of(const char* type, std::vector<db::Assignment> fields) {
        fields.push_back({dc::dc_type, Value(type)});
        fields.push_back({dc::dc_dcode, Value("DC1")});
        table("sc_dc").append(fields);
        return *sc_discount_record(book(), type, "DC1");
    }
    BandPrice price(const std::optional<DiscountRecord>& rec, const char* band, const char* qty, std::string& trace) {
        return sc_get_stock_price(book(), item(code), rec, band, n(qty), trace);
    }
    std::string code;
};

TEST_F(PriceTest, BandsPriceFromRetailBandPricesOrMarkups) {
    const DiscountRecord rec = record_of("S", {{dc::dc_rate2, Value(n("10"))}, {dc::dc_mark1, Value(n("50"))},
                                               {dc::dc_mmeth, Value(Decimal(list))}});
    struct Case {
        const char* band;
        bool with_record;
        const char* price, *per, *percent;
        const char* trace;
    };
    // With the record D2 is 50 less 10%, 45; without it the item's own 40 is taken and the
    // percentage worked back, (50 - 40) / 50 = 20%. Markups start from cost: M1 is 8 plus 25%, 10,
    // or 12 with the record's 50%. X1 is neither kind of band and gets retail with no letter.
    const Case cases[] = {
        {"D2", true, "45", "1", "10", "E"},     {"D2", false, "40", "1", "20", "O"},
        {"D0", false, "50", "1", "0", "O"},     {"D7", false, "50", "1", "0", "O"},  // 6-9 count as 0
        {"D0", true, "50", "1", "0", "E"},      {"", false, "50", "1", "0", ""},
        {"X1", true, "50", "1", "0", ""},       {"M1", false, "10", "1", "25", "PC"},
        {"M2", false, "10.4", "1", "30", "PC"}, {"M1", true, "12", "1", "50", "QC"},
        {"M0", false, "8", "1", "0", "PC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + (c.with_record ? " with record" : ""));
        std::string trace = "x";
        const BandPrice p = price(c.with_record ? std::optional(rec) : std::nullopt, c.band, "1", trace);
        EXPECT_EQ(p.price, n(c.price));
        EXPECT_EQ(p.per, n(c.per));
        EXPECT_EQ(p.percent, n(c.percent));
        EXPECT_TRUE(p.break_percent.is_zero());
        EXPECT_EQ(trace, std::string("x") + c.trace);  // letters before the call stay in front
        EXPECT_EQ(p.text().size(), 50u);
    }
    std::string trace;
    EXPECT_EQ(price(rec, "D2", "1", trace).text(), "       45.0000        1.00       10.00        0.00");
    // A retail price of 0 gives no percentage; a markup for no quantity prices at 0.
    item(code).replace(sc_st::st_retail, Value(n("0")));
    // The band price is still 40 here, so working its percentage from retail would divide by 0.
    EXPECT_TRUE(price(std::nullopt, "D2", "1", trace).percent.is_zero());
    EXPECT_TRUE(price(std::nullopt, "M1", "0", trace).price.is_zero());
}

TEST_F(PriceTest, QuantityBreaksOfTheBand) {
    // The letters of dc_rateqb go by band: the N in first place keeps band 1 out of the quantity
    // breaks, the Y in second place gives them to band 2.
    const DiscountRecord rec =
        record_of("S", {{dc::dc_rate2, Value(n("10"))}, {dc::dc_rateqb, Value("NY")}, {dc::dc_qtyb1, Value(n("10"))},
                        {dc::dc_qtyb2, Value(n("50"))}, {dc::dc_qrte1, Value(n("2"))}, {dc::dc_qrte2, Value(n("5"))}});
    struct Case {
        const char* band;
        const char* qty;
        const char* percent;
        const char* trace;
    };
    // A break starts above its quantity, not at it: 10 gives nothing, 11 the first break's 2% and
    // 51 the second's 5%. The F is added for a band with breaks even when none is reached.
    const Case cases[] = {{"D2", "10", "0", "EF"}, {"D2", "11", "2", "EF"}, {"D2", "51", "5", "EF"}, {"D1", "51", "0", "E"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.qty);
        std::string trace;
        const BandPrice p = price(rec, c.band, c.qty, trace);
        EXPECT_EQ(p.break_percent, n(c.percent));
        EXPECT_EQ(trace, c.trace);
        if (std::string(c.band) == "D2") {
            // The break comes off the discounted price, not off retail: for 11, 45 less 2% is
            // 44.10, where 12% off 50 would be 44.00.
            EXPECT_EQ(p.price, n("45") * (Decimal(1) - n(c.percent) / 100));
        }
    }
}

// A price asked for alone is the whole price's, to the same digits and places (the sales
// documents work their discount off retail from it); only a band price of the item's own
// leaves its percentage off retail out. Rates and breaks take their places as a division
// by 100 gives them; a price beyond the cost bound is nothing.
TEST_F(PriceTest, PriceAloneMatchesTheWholeFigures) {
    const DiscountRecord rec =
        record_of("S", {{dc::dc_rate2, Value(n("12.50"))}, {dc::dc_rate3, Value(n("-999.99"))}, {dc::dc_mark1, Value(n("33.33"))},
                        {dc::dc_mmeth, Value(Decimal(list))}, {dc::dc_rateqb, Value("NYY")}, {dc::dc_markqb, Value("Y")},
                        {dc::dc_qtyb1, Value(n("10"))}, {dc::dc_qrte1, Value(n("2.50"))}, {dc::dc_qtyb2, Value(n("20"))},
                        {dc::dc_qrte2, Value(n("-999.99"))}});
    const Decimal retail = n("50.00"), hundred(100);
    struct Case {
        const char* band;
        bool with_record;
        const char* qty;
        Decimal price;
        const char* trace;
    };
    // The expected prices are written out as calculations because the number of places depends on
    // the steps: D2 for 11 is 50 * 0.875 * 0.975 = 42.65625. The factor for a break of 0 is kept
    // for the same reason.
    const Case cases[] = {
        {"D2", true, "1", retail * (Decimal(1) - n("12.50") / hundred) * (Decimal(1) - Decimal(0) / hundred), "EF"},
        {"D2", true, "11", retail * (Decimal(1) - n("12.50") / hundred) * (Decimal(1) - n("2.50") / hundred), "EF"},
        {"D2", false, "1", n("40.00"), "O"},
        {"D0", true, "1", retail, "E"},
        {"M1", true, "11", n("8") * (Decimal(1) + n("33.33") / hundred) * (Decimal(1) - n("2.50") / hundred), "QCF"},
        {"M2", false, "1", n("8") * (Decimal(1) + n("30") / hundred), "PC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.qty + (c.with_record ? " with record" : ""));
        const std::optional<DiscountRecord> r = c.with_record ? std::optional(rec) : std::nullopt;
        std::string whole_trace, alone_trace;
        const BandPrice whole = price(r, c.band, c.qty, whole_trace);
        const BandPrice alone = sc_get_stock_price(book(), item(code), r, c.band, n(c.qty), alone_trace, BandFigures::price);
        EXPECT_EQ(whole.price, c.price);
        if (c.band[0] == 'D') {
            EXPECT_EQ(whole.price.to_string(), c.price.to_string());  // the places too
        }
        EXPECT_EQ(whole_trace, c.trace);
        EXPECT_EQ(alone.price.to_string(), whole.price.to_string());
        EXPECT_EQ(alone.per.to_string(), whole.per.to_string());
        EXPECT_EQ(alone.break_percent, whole.break_percent);
        EXPECT_EQ(alone_trace, whole_trace);
        // For the item's own band price of 40 the whole call works out 20%, while the price alone
        // skips that and leaves 0. With a record or a markup the percentage goes into the price,
        // so both calls give it.
        EXPECT_EQ(alone.percent, c.with_record || c.band[0] == 'M' ? whole.percent : Decimal(0));
    }
    // Band 3 less 999.99% and the second break's -999.99% on the widest retail is past the bound.
    item(code).replace(sc_st::st_retail, Value(n("9999999999.99")));
    std::string trace;
    const BandPrice past = price(rec, "D3", "21", trace);
    EXPECT_TRUE(past.price.is_zero());
    // E and F show that the rate and the break were applied first, a factor of 10.9999 each; R
    // comes with the price being turned to 0.
    EXPECT_EQ(trace, "EFR");
}

TEST_F(PriceTest, SupplierCostFromPartRecordBandOrValuation) {
    const std::string supplier = "      41";
    table("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("SUP1")}, {"ac_disc", Value("D1")}});
    table("pl_ac").append({{"ac_acode", Value("      42")}, {"ac_accno", Value("SUP2")}});
    table("sc_dc").append({{dc::dc_type, Value("P")}, {dc::dc_dcode, Value("PART")}, {dc::dc_rate1, Value(n("20"))}});
    struct Case {
        const char* list, *last, *pdcode;
        const char* clast;
        const char* cost;
        const char* trace;
    };
    // The last cost of 9 is taken when the final argument is Y and it is neither 0 nor above the
    // list cost. With both costs 0, code PART and the supplier's band D1 give 50 less 20%, 40;
    // failing that, the item's cost of 8 is used.
    const Case cases[] = {
        {"10", "9", "", "Y", "9", "B"},
        {"10", "9", "", "N", "10", "D"},
        {"8", "9", "", "Y", "8", "D"},
        {"10", "0", "", "Y", "10", "D"},          // no last cost: the list cost
        {"0", "0", "PART", "Y", "40", "MYE"},     // the part record's own code prices it
        {"0", "0", "NONE", "Y", "8", "MYNC"},     // a code without a record: by valuation
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        db::Cursor& mc = table("sc_mc");
        mc.set_order(mcf::by_item_supplier);
        // Deletes the previous case's part record, or the same item and supplier would have two.
        if (mc.seek(code)) mc.delete_record();
        mc.append({{mcf::mc_scode, Value(code)}, {mcf::mc_acode, Value(supplier)}, {mcf::mc_pcost, Value(n(c.list))},
                   {mcf::mc_lcost, Value(n(c.last))}, {mcf::mc_costper, Value(n("1"))}, {mcf::mc_pdcode, Value(c.pdcode)}});
        const Costing cost = sc_get_supplier_cost(book(), code, supplier, 1, list, c.clast);
        EXPECT_EQ(cost.cost, n(c.cost));
        EXPECT_EQ(cost.trace, c.trace);
    }
    // No part record for the supplier, an item's purchase code and a supplier without a band.
    item(code).replace(sc_st::st_pdcode, Value("PART"));
    const Costing none = sc_get_supplier_cost(book(), code, "      42", 1, list, "Y");
    EXPECT_EQ(none.trace, "TLUC");
    EXPECT_EQ(none.cost, n("8"));
}

}  // namespace
}  // namespace acc::stock::testing
