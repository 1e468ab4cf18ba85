// Pricing a part at the counter: the matrix by band family, tax basis and special price,
// the supersession walk, the associated parts, the log entries, the sold lines and the
// pickers' rows.
#include <gtest/gtest.h>

#include "counter/gw_pricing.h"
#include "data/tables_sc.h"
#include "frame/report/report_format.h"
#include "stock/sc_proc.h"
#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

namespace sc_st = data::sc_st;
namespace sc_sf = data::sc_sf;
using acc::testing::change_company;

// Helpers that return a cursor leave it standing on the record they found, so a result is used at
// once, before another helper can move it.
class Pricing : public testing::CounterTest {
protected:
    // The codes go in after the base set-up and before any part is made, because item() gives its
    // parts tax code 1 and the sold lines use analysis GOODS.
    void SetUp() override {
        CounterTest::SetUp();
        goods_and_tax_codes();
    }
    // Makes the part through the stock module's own call and then writes the test's fields onto
    // its data record. What comes back is the stock code that call gave, not the sku; the
    // description is the sku with " part" after it, which the picker rows show.
    std::string item(const std::string& sku, std::vector<db::Assignment> fields = {}) {
        const std::string code = stock::sc_create_stock_item(book(), sku, sku + " part").value();
        fields.push_back({"st_control", Value("N")});
        fields.push_back({"st_taxcode", Value(Decimal(1))});
        data_record(code).replace(fields);
        return code;
    }
    // A seek that fails is reported but does not stop the test, so after a reported failure the
    // cursor must not be taken to stand on the part.
    db::Cursor& data_record(const std::string& code) {
        db::Cursor& st = ds->get("sc_st");
        st.set_order(sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(code));
        return st;
    }
    db::Cursor& code_record(const std::string& code) {
        db::Cursor& sf = ds->get("sc_sf");
        sf.set_order(sc_sf::by_code);
        EXPECT_TRUE(sf.seek_exact(code));
        return sf;
    }
    // Supersession is held on the code record: status S, with sf_xcode naming the next code. The
    // data record and its prices stay as they are.
    void alias(const std::string& code, const std::string& to) {
        code_record(code).replace({{"sf_status", Value("S")}, {"sf_xcode", Value(to)}});
    }
    // Adds a special price for customer c1 only. How the value is read depends on the type, as the
    // cases in SpecialPricesByType show.
    void special(const std::string& code, int type, const char* value) {
        ds->get("sc_sp").append({{"sp_acode", Value(c1)}, {"sp_scode", Value(code)}, {"sp_type", Value(Decimal(type))},
                                 {"sp_value", Value(Decimal::parse(value))}});
    }
    // Selects the part as customer c1. A refusal is reported with its reason and an empty view
    // returned, so the test runs on. A successful call adds an entry to gw_pc, which tests that
    // count entries must allow for.
    ItemOnView pick(const std::string& code, const std::string& band = "") {
        auto r = select_item(book(), {c1, band, 1}, code);
        EXPECT_TRUE(r.ok()) << r.reason();
        return r.ok() ? r.value() : ItemOnView{};
    }
    // Counts the whole table, so the figures expected of it assume that a test starts with no
    // entries.
    int64_t log_entries() { return ds->get("gw_pc").count(); }
    static Decimal n(const char* v) { return Decimal::parse(v); }
};

TEST_F(Pricing, BandsFollowTheCustomersFamily) {
    // Rate 2 of 10 is the percentage taken off retail for band 2: 45 less 4.50 is 40.50.
    ds->get("sc_dc").append({{"dc_type", Value("S")}, {"dc_dcode", Value("TRADE")}, {"dc_rate2", Value(Decimal(10))}});
    // The markups are held as one text of six-character columns, so the leading space belongs to
    // the first figure. The third column, 50.00, is the one M3 uses.
    set_text(data::ac_st::sc_standard_markups, " 10.00 20.00 50.00");
    const std::string coded = item("CODED", {{"st_retail", Value(Decimal(45))}, {"st_sdcode", Value("TRADE")}});
    // The retail of 45 is for 10 units while the cost of 8 is for one, so the offers below can
    // show which quantity their price goes with.
    const std::string plain = item("PLAIN", {{"st_retail", Value(Decimal(45))}, {"st_price2", Value(n("41.99"))},
                                             {"st_retper", Value(Decimal(10))}, {"st_cost", Value(Decimal(8))}});
    // D2 and a discount code: band 2 off retail, offered row 3.
    ItemOnView a = pick(coded, "D2");
    // The rows of the price matrix carry the band's own number, but band_percent counts from zero:
    // band 2 is row 2 and percentage 1.
    EXPECT_EQ(a.sell_price[2][ex_tax], n("40.50"));
    EXPECT_EQ(a.band_percent[1], Decimal(10));
    EXPECT_EQ(offered_price(a, {c1, "D2", 1}, false, true).price, n("40.50"));
    // D2 without one: the stored band price as held, per the retail quantity.
    ItemOnView b = pick(plain, "D2");
    const Offer o = offered_price(b, {c1, "D2", 1}, false, true);
    EXPECT_EQ(o.price, n("41.99"));
    EXPECT_EQ(o.per, Decimal(10));
    // M3 without a discount code: unit cost plus the third standard markup, per one unit.
    ItemOnView m = pick(plain, "M3");
    EXPECT_EQ(m.average_cost, Decimal(8));
    // 8 plus 50% is 12. The part's retail price and its quantity of 10 play no part in it.
    EXPECT_EQ(m.sell_price[3][ex_tax], Decimal(12));
    const Offer om = offered_price(m, {c1, "M3", 1}, false, true);
    EXPECT_EQ(om.per, Decimal(1));
    // Kind 2 marks a price built up from cost, and the percentage that goes with it is then a
    // markup, not a discount.
    EXPECT_EQ(om.kind, 2);
    EXPECT_EQ(om.percent, Decimal(50));
    // An internal account buys at unit cost when selling, and is quoted its band.
    EXPECT_EQ(offered_price(m, {c1, "M3", 5}, false, true).price, Decimal(8));
    // The same view and customer give 8 or 12 by the last argument alone: true when selling, false
    // when quoting.
    EXPECT_EQ(offered_price(m, {c1, "M3", 5}, false, false).price, Decimal(12));
}

TEST_F(Pricing, TheOtherTaxColumnComesFromTheItemsCode) {
    const std::string code = item("TAXED", {{"st_retail", Value(Decimal(12))}});
    // The setting says whether the stored retail includes tax. Tax code 1 is 20% here, so with "Y"
    // the 12 held is the price with tax and 10 is worked out from it.
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_taxinc = "Y"; });
    ItemOnView held_inc = pick(code);
    EXPECT_EQ(held_inc.sell_price[retail_row][ex_tax], Decimal(10));
    EXPECT_EQ(held_inc.sell_price[retail_row][inc_tax], Decimal(12));
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_taxinc = "N"; });
    // Turned round, 10 is held without tax and 12 worked out. The part has to be picked again,
    // since a view keeps the prices worked when it was made.
    data_record(code).replace("st_retail", Value(Decimal(10)));
    ItemOnView held_ex = pick(code);
    EXPECT_EQ(held_ex.sell_price[retail_row][inc_tax], Decimal(12));
    // A row without a price holds a negative figure, not zero, because zero is a price that can be
    // offered. A test for "no price" must therefore look at the sign.
    EXPECT_TRUE(held_ex.sell_price[special_row][inc_tax].is_negative());
}

TEST_F(Pricing, SpecialPricesByType) {
    // Type 2 is a percentage off retail: 45 less 10% is 40.50. Type 1 is the price itself, and its
    // percentage is worked back: 4.50 off 45 is 10. Type 3 is a markup on cost: 8 plus 25% is 10,
    // with discount type 2 for a price built on cost.
    struct Case {
        int type;
        const char* value;
        Decimal price, percent;
        int discount_type;
    } cases[] = {{2, "10", n("40.50"), Decimal(10), 1}, {1, "40.50", n("40.50"), Decimal(10), 1}, {3, "25", Decimal(10), Decimal(25), 2}};
    int k = 0;
    for (const Case& c : cases) {
        // Each case has a part of its own, so that the special price of one case cannot be found
        // by the next.
        const std::string code = item("SP" + std::to_string(++k), {{"st_retail", Value(Decimal(45))},
                                                                     {"st_retper", Value(Decimal(10))},
                                                                     {"st_cost", Value(Decimal(8))}});
        special(code, c.type, c.value);
        ItemOnView v = pick(code);
        EXPECT_EQ(v.sell_price[special_row][ex_tax], c.price) << c.type;
        EXPECT_EQ(v.discount_percent, c.percent) << c.type;
        EXPECT_EQ(v.discount_type, c.discount_type) << c.type;
        // A markup starts from the cost of one unit and is offered per 1. The other two start from
        // retail and keep its quantity of 10.
        EXPECT_EQ(offered_price(v, {c1, "D1", 1}, false, true).per, c.type == 3 ? Decimal(1) : Decimal(10)) << c.type;
    }
    // A special price of 0.00 is a price, offered as such.
    const std::string free = item("FREE", {{"st_retail", Value(Decimal(45))}});
    // Retail is 45 here, so a zero taken for "no special price" would show up as an offer of 45.
    special(free, 1, "0");
    EXPECT_TRUE(offered_price(pick(free), {c1, "", 1}, false, true).price.is_zero());
}

TEST_F(Pricing, SupersessionWalksToTheLiveItemAndStops) {
    const std::string live = item("LIVE");
    const std::string mid = item("MID"), old = item("OLD");
    // Two links in a row, OLD to MID and MID to LIVE, so that a walk taking only one step would
    // end on MID.
    alias(mid, live);
    alias(old, mid);
    ItemOnView v = pick(old);
    EXPECT_EQ(v.scode, live);
    EXPECT_TRUE(v.superseded);
    // The flag tells that the walk left the code asked for. A live part picked directly does not
    // have it.
    EXPECT_FALSE(pick(live).superseded);
    // An alias naming itself ends on itself; a ring stops at the first code met again.
    const std::string self = item("SELF");
    alias(self, self);
    EXPECT_EQ(pick(self).scode, self);
    const std::string a = item("RINGA"), b = item("RINGB");
    alias(a, b);
    alias(b, a);
    // From RINGA the walk goes to RINGB, whose alias names RINGA again. That code has been met, so
    // the walk ends where it stands, on RINGB.
    EXPECT_EQ(pick(a).scode, b);
}

TEST_F(Pricing, EveryAssociatedPartIsListedInCodeOrder) {
    const std::string main = item("MAIN");
    db::Cursor& xr = ds->get("sc_xr");
    std::vector<std::string> codes;
    // These parts come straight from the stock call, without the fields item() sets, since only
    // their place in the list matters here.
    for (int i = 0; i < 150; ++i) {
        const std::string code = stock::sc_create_stock_item(book(), "ASSOC" + std::to_string(i), "assoc").value();
        codes.push_back(code);
        xr.append({{"xr_type", Value("A")}, {"xr_scode", Value(main)}, {"xr_xcode", Value(code)}});
    }
    // This link names a code with no stock record. It must be left out without ending the list,
    // which keeps its 150 rows.
    xr.append({{"xr_type", Value("A")}, {"xr_scode", Value(main)}, {"xr_xcode", Value("GONE0001")}});
    ItemOnView v = pick(main);
    ASSERT_EQ(v.associated.size(), 150u);
    // The expected order is that of the codes compared as text, whatever order the links were
    // added in.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(v.associated.front().scode, codes.front());
    EXPECT_EQ(v.associated.back().scode, codes.back());
    EXPECT_EQ(v.associated.front().row().size(), 73u);
}

TEST_F(Pricing, EachSelectionIsLoggedAndAMissingDataRecordIsNot) {
    const std::string code = item("SEEN");
    pick(code);
    // Picking the same part again adds a second entry; repeats are not merged.
    pick(code);
    EXPECT_EQ(log_entries(), 2);
    db::Cursor& pc = ds->get("gw_pc");
    pc.go_bottom();
    EXPECT_EQ(pc.text("pc_type"), "P");
    EXPECT_EQ(pc.text("pc_scode"), code);
    // The part was picked for c1, yet the customer code on the entry is blank.
    EXPECT_TRUE(text::trim(pc.text("pc_acode")).empty());
    // No data record: refused with the page's message, nothing logged.
    const std::string bare = item("BARE");
    // Only the data record goes. The code record stays, so the part is still found by its code and
    // the refusal comes from the missing data.
    data_record(bare).delete_record();
    auto r = select_item(book(), {c1, "", 1}, bare);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), no_item_data_text);
    EXPECT_EQ(log_entries(), 2);
    // Working the matrix again for another customer logs nothing.
    ItemOnView v = pick(code);
    // The view is reworked in place. The third entry counted below comes from the pick just above,
    // not from this call.
    EXPECT_TRUE(reprice(book(), {c2, "D1", 1}, v));
    EXPECT_EQ(log_entries(), 3);
}

TEST_F(Pricing, SellingAddsThePartItsDescriptionsAndSurcharge) {
    // The surcharge line takes its analysis and tax code from these two settings, not from the
    // part.
    set_text(data::ac_st::sc_surcharge_analysis, "GOODS");
    set_number(data::ac_st::sc_surcharge_tax_code, 1);
    const std::string code = item("EXCH", {{"st_retail", Value(Decimal(45))}, {"st_retper", Value(Decimal(10))},
                                           {"st_cost", Value(Decimal(2))}, {"st_extra", Value("Reconditioned")},
                                           {"st_extra3", Value("Exchange unit")}, {"st_sacode", Value("GOODS")}});
    ItemOnView v = pick(code);
    Sale s = empty_sale();
    s.doc.line(1).desc = frame::fixed("Earlier line", 65);
    // Three units at 45 per 10, no discount, a surcharge of 7.50 a unit and kind 1. The 10 after
    // the inner braces is the quantity the price is for, and false says the price is without tax.
    SellInput in{{Decimal(3), Decimal(45), Decimal(0), Decimal(0), Decimal(45), n("7.5"), 1}, Decimal(10), false, "", ""};
    auto r = sell_item(book(), s, v, in);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(r.value(), 2);
    const sales::Document& d = s.doc;
    // 3 x 45 / 10 is 13.50: the price quantity has to be divided out.
    EXPECT_EQ(d.line(2).amount, n("13.50"));
    // Tax code 1 stands to the right of its two characters on the part line and to the left on the
    // surcharge line below, so compare the two only after trimming.
    EXPECT_EQ(d.line(2).taxcode, " 1");
    EXPECT_EQ(text::trim(d.line(3).desc), "Reconditioned");
    EXPECT_EQ(text::trim(d.line(4).desc), "Exchange unit");
    EXPECT_EQ(text::trim(d.line(5).desc), "EXCH                Surcharge (unit exchange)");
    // The surcharge goes by the unit, not by the price quantity: 3 x 7.50 is 22.50.
    EXPECT_EQ(d.line(5).amount, n("22.50"));
    EXPECT_EQ(d.line(5).taxcode, "1 ");
    EXPECT_TRUE(text::trim(d.line(6).desc).empty());
    // Only the part itself has a cost entry, 3 x 2 = 6, tied to its line by the shared ident. The
    // description and surcharge lines have none.
    ASSERT_EQ(d.costs_top, 1);
    EXPECT_EQ(d.costs_array[0].value, Decimal(6));
    EXPECT_EQ(d.costs_array[0].ident, d.line(2).ident);
    EXPECT_EQ(d.costs_array[0].cmeth, v.cost_trace);
    // Prices quoted with tax: the tax comes out of a discount-kind price.
    Sale t = empty_sale();
    // 12 with tax at 20% is 10 without, and the line holds the price without tax.
    SellInput inc{{Decimal(1), Decimal(12), Decimal(0), Decimal(0), Decimal(12), Decimal(0), 1}, Decimal(1), true, "", ""};
    ASSERT_TRUE(sell_item(book(), t, v, inc).ok());
    EXPECT_EQ(t.doc.line(1).each, Decimal(10));
    // A sale with no room for the lines gets none.
    Sale full = empty_sale();
    full.doc.line(98).desc = frame::fixed("x", 65);
    EXPECT_FALSE(sell_item(book(), full, v, in).ok());
    EXPECT_TRUE(text::trim(full.doc.line(99).desc).empty());
}

TEST_F(Pricing, SellResultsReadBackAsWritten) {
    const SellResult r{Decimal(3), Decimal(45), n("4.5"), Decimal(10), n("40.50"), n("7.5"), 2};
    const std::string t = sell_result_text(r);
    // The text has a fixed length, and the reader takes its figures back from it. A text that is
    // too short gives no value instead of a part-filled result.
    ASSERT_EQ(t.size(), 85u);
    const auto back = read_sell_result(t);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->qty, Decimal(3));
    EXPECT_EQ(back->kind, 2);
    EXPECT_EQ(back->price, n("40.50"));
    EXPECT_EQ(back->surcharge, n("7.50"));
    EXPECT_FALSE(read_sell_result("short").has_value());
}

TEST_F(Pricing, PickersListWhatQualifiesNewestFirst) {
    const std::string a = item("ALPHA"), b = item("BETA"), gone = item("GONE");
    db::Cursor& pc = ds->get("gw_pc");
    // The user is stored padded to six characters, so the entries must hold it in that form to
    // count as this user's own.
    const std::string me = frame::fixed(book().user, 6);
    pc.append({{"pc_type", Value("P")}, {"pc_scode", Value(a)}, {"pc_user", Value(me)}, {"pc_date", Value(d(2025, 3, 1))}, {"pc_time", Value("09:00")}});
    pc.append({{"pc_type", Value("P")}, {"pc_scode", Value(b)}, {"pc_user", Value(me)}, {"pc_date", Value(d(2025, 3, 2))}, {"pc_time", Value("09:00")}});
    // This entry and the next two each fail on one point: another user, type L instead of P, and a
    // part whose code record is deleted below. They have the latest dates, so any one let through
    // would come first.
    pc.append({{"pc_type", Value("P")}, {"pc_scode", Value(b)}, {"pc_user", Value("OTHER ")}, {"pc_date", Value(d(2025, 3, 3))}, {"pc_time", Value("09:00")}});
    pc.append({{"pc_type", Value("L")}, {"pc_scode", Value(b)}, {"pc_user", Value(me)}, {"pc_date", Value(d(2025, 3, 4))}, {"pc_time", Value("09:00")}});
    pc.append({{"pc_type", Value("P")}, {"pc_scode", Value(gone)}, {"pc_user", Value(me)}, {"pc_date", Value(d(2025, 3, 5))}, {"pc_time", Value("09:00")}});
    code_record(gone).delete_record();
    const std::vector<std::string> prev = previous_item_rows(book());
    ASSERT_EQ(prev.size(), 2u);
    // The nine characters of "BETA part" and 36 spaces fill the row up to position 81, where the
    // stock code starts. The picker's choice can be read from there.
    EXPECT_EQ(prev[0], "02/03/25 09:00 BETA                 BETA part" + std::string(36, ' ') + b);
    EXPECT_EQ(prev[1].substr(81), a);

    db::Cursor& rq = ds->get("sc_rq");
    rq.append({{"rq_type", Value(Decimal(1))}, {"rq_scode", Value(a)}, {"rq_rdate", Value(d(2025, 3, 1))}, {"rq_rtime", Value("10:00")},
               {"rq_rwho", Value("SOMEON")}, {"rq_ref", Value("Smith")}, {"rq_price", Value(n("12.5"))}, {"rq_prcper", Value(Decimal(1))}});
    // Type 2 is not listed. The first row was entered by SOMEON and is still expected, so this
    // list, unlike the one before, is not kept to the current user.
    rq.append({{"rq_type", Value(Decimal(2))}, {"rq_scode", Value(b)}, {"rq_rdate", Value(d(2025, 3, 2))}, {"rq_rtime", Value("10:00")}});
    rq.append({{"rq_type", Value(Decimal(1))}, {"rq_scode", Value(b)}, {"rq_rdate", Value(d(2025, 3, 3))}, {"rq_rtime", Value("10:00")},
               {"rq_price", Value(Decimal(3))}, {"rq_prcper", Value(Decimal(1))}});
    const std::vector<std::string> quoted = quoted_item_rows(book());
    ASSERT_EQ(quoted.size(), 2u);
    // The code starts at 132 and is eight characters wide, which makes the row's 140.
    EXPECT_EQ(quoted[0].substr(132), b);
    EXPECT_EQ(quoted[1].size(), 140u);
    EXPECT_EQ(quoted[1].substr(22, 38), "Smith                            12.50");

    // One link, listed from either item; a link to itself is not.
    db::Cursor& xr = ds->get("sc_xr");
    xr.append({{"xr_type", Value("E")}, {"xr_scode", Value(a)}, {"xr_xcode", Value(b)}});
    xr.append({{"xr_type", Value("E")}, {"xr_scode", Value(a)}, {"xr_xcode", Value(a)}});
    const std::vector<std::string> from_a = alternative_rows(book(), a), from_b = alternative_rows(book(), b);
    ASSERT_EQ(from_a.size(), 1u);
    ASSERT_EQ(from_b.size(), 1u);
    // The row names the other end of the link, whichever side the list is asked from: the code at
    // 84, then the link's record number in the last eight characters.
    EXPECT_EQ(from_a[0].substr(84, 8), b);
    EXPECT_EQ(from_b[0].substr(84, 8), a);
    EXPECT_EQ(from_a[0].size(), 100u);
    // The link to itself was added last, so the real link is the record just before the one the
    // cursor stands on.
    EXPECT_EQ(text::trim(from_a[0].substr(92)), std::to_string(xr.recno() - 1));
}

}  // namespace
}  // namespace acc::counter
