// The build of an order from stock levels through the engine: the quantity each
// selection and stock test gives (minimum order, purchase multiple, quantity on order),
// the items passed over, the cheapest supplier's cost, the text lines, the sort by stock
// code and the placing after the last coded line as far as line 999.
#include <gtest/gtest.h>

#include "purchase/po_build.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

namespace sc_st = data::sc_st;
namespace sc_mc = data::sc_mc;

// The order fixture's BOLT (part B-6 of PAPER) and NUT (N-6), stock controlled and
// available; PAPER's costs come from the part records (list cost 2.50 and 0.40).
class PoBuildTest : public acc::testing::PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        party = paper_party();
        for (const std::string& s : {bolt, nut})
            stock(s, {{sc_st::st_control, Value("Y")}, {sc_st::st_nsi, Value("N")}, {sc_st::st_isa, Value("Y")}});
    }
    void stock(const std::string& scode, std::vector<db::Assignment> v) {
        db::Cursor& st = tables("sc_st");
        st.set_order(sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(scode));
        st.replace(v);
    }
    // Reorder level, minimum and maximum levels of an item out of stock (the stock of an
    // item comes only from its movements; the levels are what the tests move).
    void levels(const std::string& scode, int reorder, int minimum, int maximum) {
        stock(scode, {{"st_qty_ord", Value(Decimal(reorder))},
                      {"st_qty_min", Value(Decimal(minimum))}, {"st_qty_max", Value(Decimal(maximum))}});
    }
    void part_of(const std::string& acode, const std::string& mcode, std::vector<db::Assignment> v) {
        db::Cursor& mc = tables("sc_mc");
        mc.set_order(sc_mc::by_supplier_part);
        ASSERT_TRUE(mc.seek_exact(acode + text::pad_right(mcode, 20)));
        mc.replace(v);
    }
    PoBuilt build(const char* options, int last_used = 0) {
        return po_build_order(book(), party, *po_build_options(options), last_used);
    }
    static std::string shown(const PoBuilt& b) {
        std::string out;
        for (const PoLineRow& r : b.lines)
            out += text::trim(r.qty.to_string(2)) + "|" + text::trim(r.code) + "|" + text::trim(r.desc) + "|" +
                   r.ceach.to_string(2) + "|" + r.cmeth + "\n";
        return out;
    }
    PoLineParty party;
};

TEST_F(PoBuildTest, TheStockLevelsGiveTheQuantity) {
    struct Case {
        const char* options;
        int reorder, minimum, maximum;
        int on_order;
        const char *minord, *uoi, *pref;
        const char* qty;  // "" not ordered
    };
    const Case cases[] = {
        {"11", 0, 0, 15, 3, "1", "6", "Y", "12"},  // need 15 - 3 = 12: (12 / 6 + 0.49) rounds to 2
        {"11", 0, 0, 15, 4, "1", "6", "Y", "12"},  // 11: still 2 of 6
        {"11", 0, 0, 15, 2, "1", "6", "Y", "18"},  // 13: 3 of 6
        {"12", 0, 0, 15, 3, "1", "6", "Y", ""},    // not below the reorder level
        {"11", 0, 0, 8, 0, "10", "1", "Y", ""},    // a need of 8 under a minimum order of 10
        {"11", 0, 0, 0, 0, "0", "1", "Y", ""},     // the maximum not above the stock
        {"13", 4, 0, 8, 0, "1", "1", "Y", "8"},    // at the minimum level
        {"14", 4, 0, 8, 0, "1", "1", "Y", ""},     // not below it
        {"11", 5, 0, 9, 0, "1", "1", "N", ""},     // not the preferred supplier
        {"31", 5, 0, 9, 0, "1", "1", "N", "9"},    // all the supplier's items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " maximum " + std::to_string(c.maximum) + " on order " +
                     std::to_string(c.on_order));
        levels(bolt, c.reorder, c.minimum, c.maximum);
        part_of(paper, "B-6", {{"mc_minord", Value(Decimal::parse(c.minord))},
                               {"mc_uoi", Value(Decimal::parse(c.uoi))}, {"mc_pref", Value(c.pref)}});
        const std::string po = c.on_order ? order({.lines = {{bolt, std::to_string(c.on_order)}}}) : "";
        const PoBuilt b = build(c.options);
        if (*c.qty) {
            ASSERT_GE(b.lines.size(), 1u);
            EXPECT_EQ(b.lines[0].qty, Decimal::parse(c.qty));
            EXPECT_EQ(b.lines[0].scode, bolt);
            EXPECT_EQ(b.lines[0].amount, (Decimal::parse(c.qty) * Decimal::parse("2.50")).round(2));
        } else {
            EXPECT_EQ(shown(b), "");
        }
        if (!po.empty()) {
            ASSERT_TRUE(po_delete(book(), po));
        }
    }
}

TEST_F(PoBuildTest, ItemsNotStockedOrNotAvailableArePassedOver) {
    levels(bolt, 5, 0, 10);
    part_of(paper, "B-6", {{"mc_pref", Value("Y")}});
    const std::vector<std::pair<const char*, std::vector<db::Assignment>>> cases = {
        {"not stock controlled", {{sc_st::st_control, Value("N")}}},
        {"a non-stock item", {{sc_st::st_nsi, Value("Y")}}},
        {"no longer available", {{sc_st::st_isa, Value("N")}}},
    };
    for (const auto& [what, v] : cases) {
        SCOPED_TRACE(what);
        stock(bolt, v);
        EXPECT_EQ(shown(build("11")), "");
        stock(bolt, {{sc_st::st_control, Value("Y")}, {sc_st::st_nsi, Value("N")}, {sc_st::st_isa, Value("Y")}});
    }
    db::Cursor& sf = tables("sc_sf");
    sf.set_order(data::sc_sf::by_code);
    ASSERT_TRUE(sf.seek_exact(bolt));
    sf.replace("sf_status", Value("A"));
    EXPECT_EQ(shown(build("11")), "") << "archived";
    sf.replace("sf_status", Value(""));
    EXPECT_EQ(shown(build("11")), "10.00|BOLT|Bolt M6|2.50|D\n0.00||Above aka: B-6|0.00|\n") << "and its part code line";
}

TEST_F(PoBuildTest, TheCheapestSupplierCostsTheLineAndTiesAllCount) {
    levels(bolt, 5, 0, 1);
    part_of(paper, "B-6", {{"mc_pcost", Value(Decimal(10))}, {"mc_costper", Value(Decimal(1))}});
    tables("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(haulage)}, {"mc_mcode", Value("HB")},
                            {"mc_pcost", Value(Decimal::parse("19.00"))}, {"mc_costper", Value(Decimal(2))}});
    EXPECT_EQ(shown(build("21")), "") << "another supplier is cheaper";
    part_of(paper, "B-6", {{"mc_pcost", Value(Decimal::parse("9.50"))}});
    const PoBuilt b = build("21");
    EXPECT_EQ(shown(b), "1.00|BOLT|Bolt M6|9.50|D\n0.00||Above aka: B-6|0.00|\n");
}

TEST_F(PoBuildTest, LinesSortByStockCodeWithTheirTextLinesAndAnItemComesOnce) {
    party.settings.extra_lines = true;
    levels(bolt, 5, 0, 2);
    levels(nut, 5, 0, 3);
    stock(bolt, {{"st_extra", Value("Zinc plated, in boxes of one hundred each")}, {"st_extra3", Value("M6")}});
    // NUT's part code sorts first, BOLT has two preferred part records: A100 is taken.
    part_of(paper, "N-6", {{"mc_pref", Value("Y")}});
    part_of(paper, "B-6", {{"mc_pref", Value("Y")}, {"mc_mcode", Value("B200")}});
    tables("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(paper)}, {"mc_mcode", Value("A100")},
                            {"mc_pref", Value("Y")}, {"mc_pcost", Value(Decimal::parse("2.50"))}});
    const PoBuilt b = build("11");
    EXPECT_EQ(shown(b),
              "2.00|BOLT|Bolt M6|2.50|D\n"
              "0.00||Above aka: A100|0.00|\n"
              "0.00||Zinc plated, in boxes of one h|0.00|\n"
              "0.00||M6|0.00|\n"
              "3.00|NUT|Nut M6|0.40|D\n"
              "0.00||Above aka: N-6|0.00|\n");
    EXPECT_EQ(text::trim(b.lines[0].supsku), "A100");
    EXPECT_FALSE(b.too_many);

    // Placed after the last coded line, over the uncoded lines below it, the rest kept.
    PoLines lines;
    lines.row(1).code = text::pad_right("OLD", 20);
    lines.row(2).desc = text::pad_right("A comment", 45);
    lines.row(2).unit = text::pad_right("BOX", 8);
    EXPECT_EQ(po_place_built(lines, b.lines), 6);
    EXPECT_EQ(text::trim(lines.row(2).code), "BOLT");
    EXPECT_EQ(text::trim(lines.row(2).unit), "BOX") << "columns 15 to 22 stay";
    EXPECT_EQ(text::trim(lines.row(6).code), "NUT");
}

TEST_F(PoBuildTest, TheSupplierCostComesFromTheItemsFirstPartRecordWhicheverIsTaken) {
    levels(bolt, 5, 0, 2);
    part_of(paper, "B-6", {{"mc_pref", Value("Y")}});
    // A part record of BOLT that sorts before B-6, not preferred: the line is B-6's, its
    // cost A100's: the last cost (3.00 for two, below the list cost), or the list cost
    // (3.20) when the company does not cost by last cost.
    tables("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(paper)}, {"mc_mcode", Value("A100")},
                            {"mc_pref", Value("N")}, {"mc_pcost", Value(Decimal::parse("3.20"))},
                            {"mc_costper", Value(Decimal(2))}, {"mc_lcost", Value(Decimal::parse("3.00"))}});
    ASSERT_TRUE(party.settings.last_cost);
    EXPECT_EQ(shown(build("11")), "2.00|BOLT|Bolt M6|1.50|B\n0.00||Above aka: B-6|0.00|\n");
    party.settings.last_cost = false;
    EXPECT_EQ(shown(build("11")), "2.00|BOLT|Bolt M6|1.60|D\n0.00||Above aka: B-6|0.00|\n");
}

// A supplier of many of the items is read another way (its scan stops after a third of
// the items' records and the items that could go on order are read first; then their
// part records item by item, or the rest of the scan): the lines are those of a supplier
// of few, wherever the scan stops (two items sharing a part code, an item's first part
// record not the one taken) and however many items could go on order.
TEST_F(PoBuildTest, ASupplierOfManyItemsGivesTheSameLines) {
    const auto item = [&](const std::string& sku) {
        const std::string scode = stock::sc_create_stock_item(book(), sku, sku + " item").value();
        stock(scode, {{sc_st::st_control, Value("Y")}, {sc_st::st_nsi, Value("N")}, {sc_st::st_isa, Value("Y")}});
        return scode;
    };
    const auto add_part = [&](const std::string& acode, const std::string& scode, const std::string& mcode,
                              const char* pref, const char* pcost) {
        tables("sc_mc").append({{"mc_scode", Value(scode)}, {"mc_acode", Value(acode)}, {"mc_mcode", Value(mcode)},
                                {"mc_pref", Value(pref)}, {"mc_pcost", Value(Decimal::parse(pcost))}});
    };
    // PAPER's records in part code order: A100 (BOLT, not preferred, costing it), B-6,
    // C-1 (CLIP, cheaper at HAULAGE), M-01..M-09 (SCREW, not due), N-6 (NUT), N-6
    // (WASHER), S-1 and Z-01..Z-09 (SCREW).
    const std::string washer = item("WASHER"), clip = item("CLIP"), screw = item("SCREW");
    levels(bolt, 5, 0, 2);
    levels(nut, 5, 0, 3);
    levels(washer, 5, 0, 4);
    levels(clip, 5, 0, 6);
    part_of(paper, "B-6", {{"mc_pref", Value("Y")}});
    part_of(paper, "N-6", {{"mc_pref", Value("Y")}});
    tables("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(paper)}, {"mc_mcode", Value("A100")},
                            {"mc_pref", Value("N")}, {"mc_pcost", Value(Decimal::parse("3.20"))},
                            {"mc_costper", Value(Decimal(2))}, {"mc_lcost", Value(Decimal::parse("3.00"))}});
    add_part(paper, washer, "N-6", "Y", "0.10");
    add_part(paper, clip, "C-1", "N", "1.00");
    add_part(haulage, clip, "HC", "Y", "0.90");
    add_part(paper, screw, "S-1", "Y", "1.00");
    for (int i = 1; i <= 9; ++i) {
        add_part(paper, screw, "M-0" + std::to_string(i), "Y", "1.00");
        add_part(paper, screw, "Z-0" + std::to_string(i), "N", "1.00");
    }
    // Items due that PAPER does not supply, to be many or none of those that could go on order.
    std::vector<std::string> others;
    for (int i = 1; i <= 6; ++i) others.push_back(item("OTHER" + std::to_string(i)));
    const auto lines = [&] {
        std::string out;
        for (const char* o : {"11", "21", "31", "13"})
            for (int last : {0, 996}) out += std::string(o) + " after " + std::to_string(last) + ":\n" + shown(build(o, last));
        return out;
    };
    // Items of no part record, not due, added three at a time: each moves the stop one record on.
    std::vector<std::string> seen;
    for (int added = 0; added < 69; added += 3) {
        for (bool due : {false, true}) {
            for (const std::string& s : others) levels(s, 5, 0, due ? 5 : 0);
            seen.push_back(lines());
        }
        for (int k = 0; k < 3; ++k) item("FILLER" + std::to_string(added + k));
    }
    // Now the scan of PAPER's 24 records ends before any stop.
    const std::string few = lines();
    EXPECT_EQ(few.substr(0, few.find("11 after 996")),
              "11 after 0:\n"
              "2.00|BOLT|Bolt M6|1.50|B\n0.00||Above aka: B-6|0.00|\n"
              "3.00|NUT|Nut M6|0.40|D\n0.00||Above aka: N-6|0.00|\n"
              "4.00|WASHER|WASHER item|0.10|D\n0.00||Above aka: N-6|0.00|\n");
    EXPECT_NE(few.find("31 after 996:\n2.00|BOLT|Bolt M6|1.50|B\n0.00||Above aka: A100|0.00|\n"
                       "6.00|CLIP|CLIP item|1.00|D\n0.00||Above aka: C-1|0.00|\n13"),
              std::string::npos)
        << few;
    const std::string cheapest = few.substr(few.find("21 after 0"), few.find("31 after 0") - few.find("21 after 0"));
    EXPECT_EQ(cheapest.find("CLIP"), std::string::npos) << "HAULAGE is cheaper";
    EXPECT_NE(cheapest.find("2.00|BOLT|Bolt M6|1.60|D\n0.00||Above aka: A100|0.00|\n"), std::string::npos) << few;
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], few) << i / 2 * 3 << " added, others due " << i % 2;
}

TEST_F(PoBuildTest, TheOrderHoldsNoLineBeyond999) {
    levels(bolt, 5, 0, 2);
    levels(nut, 5, 0, 3);
    for (const char* m : {"B-6", "N-6"}) part_of(paper, m, {{"mc_pref", Value("Y")}});
    // The scan stops once the lines reach line 999: BOLT's two lines only.
    const PoBuilt b = build("11", 997);
    EXPECT_EQ(shown(b), "2.00|BOLT|Bolt M6|2.50|D\n0.00||Above aka: B-6|0.00|\n");
    EXPECT_TRUE(po_build_order(book(), party, {1, 1}, 998).too_many);

    // 995 lines used and 10 collected: four are placed.
    PoLines lines;
    for (int i = 1; i <= 995; ++i) lines.row(i).code = text::pad_right("X" + std::to_string(i), 20);
    std::vector<PoLineRow> ten(10, b.lines[0]);
    EXPECT_EQ(po_place_built(lines, ten), 4);
    EXPECT_EQ(text::trim(lines.row(999).code), "BOLT");
    EXPECT_TRUE(text::trim(lines.row(1000).code).empty());
}

}  // namespace
}  // namespace acc::purchase
