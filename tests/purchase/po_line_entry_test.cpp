// The entry window's line entry through the engine: a typed code resolved by the
// supplier's part code, the stock code or a barcode (one supersession step), the cost of
// each costing case with its trace, the retail and the extra lines an item brings, and
// inserting and deleting lines at the array's bound.
#include <gtest/gtest.h>

#include "purchase/po_line_entry.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

namespace sc_st = data::sc_st;

// The order fixture's items BOLT and NUT with PAPER's part records B-6 and N-6; OLD
// superseded by NUT, BARE without stock data, ARCH archived.
class PoLineEntryTest : public acc::testing::PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        party = paper_party();
        old = item("OLD", "Old bolt", "S", nut);
        bare = item("BARE", "No data", "", "");
        arch = stock::sc_create_stock_item(book(), "ARCH", "Archived item").value();
        db::Cursor& sf = tables("sc_sf");
        sf.set_order(data::sc_sf::by_code);
        ASSERT_TRUE(sf.seek_exact(arch));
        sf.replace("sf_status", Value("A"));
        stock_field(bolt, {{"st_barcode", Value("5012345678900")}, {"st_retail", Value(Decimal::parse("6.00"))},
                           {"st_retper", Value(Decimal(1))}, {"st_cost", Value(Decimal::parse("2.20"))},
                           {"st_cstper", Value(Decimal(1))}, {"st_bin1", Value("A1")}, {"st_bin3", Value("C3")},
                           {"st_extra", Value("Zinc plated")}, {"st_extra3", Value("Box of 100")}});
    }
    std::string item(const char* sku, const char* desc, const char* status, const std::string& xcode) {
        const std::string code = text::pad_left(std::to_string(900 + ++items_), 8);
        tables("sc_sf").append({{"sf_scode", Value(code)}, {"sf_sku", Value(sku)}, {"sf_desc", Value(desc)},
                                {"sf_status", Value(status)}, {"sf_xcode", Value(xcode)}});
        return code;
    }
    void stock_field(const std::string& scode, std::vector<db::Assignment> values) {
        db::Cursor& st = tables("sc_st");
        st.set_order(sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(scode));
        st.replace(values);
    }
    void part_costs(const std::string& mcode, const char* list, const char* last, const char* per,
                    const char* retail = "0") {
        db::Cursor& mc = tables("sc_mc");
        mc.set_order(data::sc_mc::by_supplier_part);
        ASSERT_TRUE(mc.seek_exact(paper + text::pad_right(mcode, 20)));
        mc.replace({{"mc_pcost", Value(Decimal::parse(list))}, {"mc_lcost", Value(Decimal::parse(last))},
                    {"mc_costper", Value(Decimal::parse(per))}, {"mc_retail", Value(Decimal::parse(retail))},
                    {"mc_retper", Value(Decimal(1))}, {"mc_curr", Value("GBP")}});
    }
    // Types a code on line i, as the stock code check takes it.
    PoCode enter(PoLines& lines, int i, const std::string& code) {
        const PoCode c = po_resolve_code(book(), party, code);
        if (c.found == PoCode::Found::item) po_fill_line(book(), lines, i, c, party);
        return c;
    }
    PoLineParty party;
    std::string old, bare, arch;
    int items_ = 0;
};

TEST_F(PoLineEntryTest, ACodeIsTheSuppliersPartCodeThenAStockCodeThenABarcode) {
    // A part code of PAPER for BOLT that is also NUT's stock code.
    tables("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(paper)}, {"mc_mcode", Value("NUT")}});
    change([](frame::CompanyContext& c) { c.app_sc_bar_code = true; });
    struct Case {
        std::string typed;
        PoCode::Found found;
        std::string scode;
        bool as_part_code;
        std::string part;  // the line's part record; "" none
    };
    const Case cases[] = {
        {"b-6", PoCode::Found::item, bolt, true, "B-6"},  // lower case looked up in upper case
        {"NUT", PoCode::Found::item, bolt, true, "NUT"},  // the part code wins over the SKU
        {"BOLT", PoCode::Found::item, bolt, false, "B-6"},
        {"5012345678900", PoCode::Found::item, bolt, false, "B-6"},
        {"OLD", PoCode::Found::item, nut, false, "N-6"},  // superseded: the item that replaces it
        {"ARCH", PoCode::Found::item, "", false, ""},
        {"BARE", PoCode::Found::no_data, bare, false, ""},
        {"NOSUCH", PoCode::Found::none, "", false, ""},
        {"  ", PoCode::Found::blank, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const PoCode r = po_resolve_code(book(), party, c.typed);
        EXPECT_EQ(r.found, c.found);
        if (!c.scode.empty()) {
            EXPECT_EQ(r.scode, c.scode);
        }
        EXPECT_EQ(r.as_part_code, c.as_part_code);
        EXPECT_EQ(r.part ? text::rtrim(r.part->mcode) : std::string(), c.part);
    }
    EXPECT_TRUE(po_resolve_code(book(), party, "ARCH").archived);
    // Without a supplier no part code counts.
    party.supplier = std::string(8, ' ');
    EXPECT_EQ(po_resolve_code(book(), party, "B-6").found, PoCode::Found::none);
    // Without bar codes in use a barcode is no code.
    change([](frame::CompanyContext& c) { c.app_sc_bar_code = false; });
    party.supplier = paper;
    EXPECT_EQ(po_resolve_code(book(), party, "5012345678900").found, PoCode::Found::none);

    // The field shows the typed part code, else the item's stock code.
    PoLines lines;
    enter(lines, 1, "nut");
    EXPECT_EQ(text::rtrim(lines.row(1).code), "NUT");
    EXPECT_EQ(lines.row(1).scode, bolt);
    change([](frame::CompanyContext& c) { c.app_sc_bar_code = true; });
    enter(lines, 2, "5012345678900");
    EXPECT_EQ(text::rtrim(lines.row(2).code), "BOLT");
}

TEST_F(PoLineEntryTest, TheCostComesFromThePartRecordElseTheSupplierCostRule) {
    struct Case {
        const char* what;
        const char *list, *last, *per;
        bool last_cost, override_;
        const char* curr;  // the supplier's currency
        const char* rate;
        std::string trace;  // "rule": the supplier cost rule's own
        const char *each, *stock_cost, *cost_per;
    };
    const Case cases[] = {
        {"last below list", "10", "9", "1", true, false, "GBP", "1", "B", "9.00", "9", "1"},
        {"last above list", "10", "11", "1", true, false, "GBP", "1", "D", "10.00", "10", "1"},
        {"last cost not wanted", "10", "9", "1", false, false, "GBP", "1", "D", "10.00", "10", "1"},
        {"per ten", "25", "0", "10", true, false, "GBP", "1", "D", "2.50", "25", "10"},
        {"foreign at 1.2", "10", "0", "1", true, false, "EUR", "1.2", "D", "12.00", "12", "1"},
        {"no list cost", "0", "9", "1", true, false, "GBP", "1", "rule", "", "2.20", "1"},
        {"override", "10", "9", "1", true, true, "GBP", "1", "rule", "", "2.20", "1"},
        {"override abroad", "10", "9", "1", true, true, "EUR", "1.2", "rule", "", "2.64", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        part_costs("B-6", c.list, c.last, c.per);
        party.settings.last_cost = c.last_cost;
        party.settings.cost_override = c.override_;
        party.supplier_curr = c.curr;
        party.rate = Decimal::parse(c.rate);
        PoLines lines;
        lines.row(1).qty = Decimal(4);
        enter(lines, 1, "B-6");
        const PoLineRow& r = lines.row(1);
        Decimal each = c.trace == "rule" ? Decimal(0) : Decimal::parse(c.each);
        std::string trace = c.trace;
        if (c.trace == "rule") {
            const stock::Costing rule = stock::sc_get_supplier_cost(book(), bolt, paper, Decimal(4),
                                                                    party.settings.cost_method,
                                                                    party.settings.last_cost_letter());
            trace = rule.trace;
            each = (rule.cost * party.rate).round(2);
        }
        EXPECT_EQ(r.cmeth, trace);
        EXPECT_EQ(r.ceach, each);
        EXPECT_EQ(r.lookup_cost, each);
        EXPECT_EQ(r.found_cost, Decimal::parse(c.stock_cost));
        EXPECT_EQ(r.cost_per, Decimal::parse(c.cost_per));
        EXPECT_EQ(r.amount, (Decimal(4) * each).round(2));
        EXPECT_EQ(r.sell, Decimal::parse("6.0000"));  // the item's retail, never converted
    }
}

TEST_F(PoLineEntryTest, TheLineIsFilledFromTheItemAndItsPartRecord) {
    tables("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("PARTS")}, {"cd_desc", Value("Parts")}});
    stock_field(bolt, {{"st_pacode", Value("PARTS")}, {"st_taxcode", Value(Decimal(2))}, {"st_qty_unt", Value("EACH")},
                       {"st_weight", Value(Decimal::parse("0.0125"))}, {"st_pdcode", Value("TRADE")}});
    part_costs("B-6", "10", "0", "1", "8.00");
    PoLines lines;
    enter(lines, 1, "BOLT");
    const PoLineRow& r = lines.row(1);
    EXPECT_EQ(text::rtrim(r.desc), "Bolt M6");
    EXPECT_EQ(text::rtrim(r.panal), "PARTS");
    EXPECT_EQ(r.taxcode, " 2");
    EXPECT_EQ(text::rtrim(r.supsku), "B-6");
    EXPECT_EQ(r.sell, Decimal::parse("8.00"));  // the part record's retail
    EXPECT_EQ(r.bins, "A1:C3");
    EXPECT_EQ(text::rtrim(r.unit), "EACH");
    EXPECT_EQ(r.weight, Decimal::parse("0.0125"));
    // The supplier's tax exemption code wins; without a part record, the item's retail
    // and discount code.
    stock_field(arch, {{"st_retail", Value(Decimal(5))}, {"st_retper", Value(Decimal(2))},
                       {"st_pdcode", Value("TRADE")}});
    party.taxxmpt = "3";
    PoLines other;
    enter(other, 1, "ARCH");
    EXPECT_EQ(other.row(1).taxcode, " 3");
    EXPECT_EQ(text::rtrim(other.row(1).supsku), "");
    EXPECT_EQ(other.row(1).sell, Decimal::parse("2.50"));
    EXPECT_EQ(other.row(1).retail_per, Decimal(2));
    EXPECT_EQ(text::rtrim(other.row(1).discount), "TRADE");
    EXPECT_FALSE(other.row(2).in_use());  // no part record: no "Above aka: " line
}

TEST_F(PoLineEntryTest, AnItemBringsItsExtraLinesOnceAndNeverPastLine999) {
    party.settings.extra_lines = true;
    PoLines lines;
    lines.row(2).desc = text::pad_right("Deliver to gate 3", 45);
    enter(lines, 1, "BOLT");  // typed as the stock code: the part code differs
    const char* expected[] = {"Bolt M6", "Above aka: B-6", "Zinc plated", "Box of 100", "Deliver to gate 3"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(text::rtrim(lines.row(i).desc), expected[i - 1]) << i;
    enter(lines, 1, "BOLT");  // the same item again: no more lines
    EXPECT_EQ(text::rtrim(lines.row(6).desc), "");
    EXPECT_EQ(text::rtrim(lines.row(5).desc), "Deliver to gate 3");
    enter(lines, 1, "b-6");  // typed as its part code: no "Above aka: " line either way
    EXPECT_EQ(text::rtrim(lines.row(2).desc), "Above aka: B-6");

    // At the bound: lines 998 and 999 used, the extra lines have no room and are counted.
    PoLines full;
    full.row(999).desc = text::pad_right("Last", 45);
    const PoCode bolt_code = po_resolve_code(book(), party, "BOLT");
    EXPECT_EQ(po_fill_line(book(), full, 998, bolt_code, party), 3);
    EXPECT_EQ(text::rtrim(full.row(999).desc), "Last");
    EXPECT_FALSE(full.row(1000).in_use());
}

TEST_F(PoLineEntryTest, InsertAndDeleteMoveTheLinesBelow) {
    PoLines lines;
    for (int i = 1; i <= 20; ++i) lines.row(i).desc = text::pad_right("line " + std::to_string(i), 45);
    lines.row(13).jitem = "7";
    ASSERT_TRUE(po_insert_line(lines, 13));
    EXPECT_FALSE(lines.row(13).in_use());
    EXPECT_EQ(text::rtrim(lines.row(14).desc), "line 13");
    EXPECT_EQ(lines.row(14).jitem, "7");  // the job reference moves with its line
    EXPECT_EQ(text::rtrim(lines.row(21).desc), "line 20");
    po_delete_line(lines, 13);
    EXPECT_EQ(text::rtrim(lines.row(13).desc), "line 13");
    EXPECT_FALSE(lines.row(21).in_use());

    // Line 999 in use: the insert is refused and nothing moves.
    lines.row(999).desc = text::pad_right("Last", 45);
    const PoLines before = lines;
    EXPECT_FALSE(po_insert_line(lines, 5));
    for (int i : {5, 6, 999, 1000}) EXPECT_EQ(lines.row(i), before.row(i)) << i;
    po_delete_line(lines, 999);
    EXPECT_FALSE(lines.row(999).in_use());
    EXPECT_TRUE(po_insert_line(lines, 5));

    EXPECT_EQ(po_bins("A1", "", "C3"), "A1:C3");
    EXPECT_EQ(po_bins("", "", "C3"), "C3");
    EXPECT_EQ(po_bins("", "", ""), "");
}

}  // namespace
}  // namespace acc::purchase
