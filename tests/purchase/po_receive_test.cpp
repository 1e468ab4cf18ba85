// Goods received against an order's lines in one receipt: the stock-in under one stock
// document of the order, each line's receipt, the quantity on order and the order's
// status; a receipt that completes a line, one that brings more than was ordered, and
// the refusals that write nothing.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "purchase/po_receive.h"
#include "support/held_elsewhere.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;
inline Decimal n(const char* t) { return Decimal::parse(t); }

class PoReceiveTest : public acc::testing::PurchaseOrderTest {
protected:
    PoReceipt receipt(const std::string& po, std::vector<PoReceipt::Line> lines) {
        return PoReceipt{.pcode = po, .date = d(2025, 3, 20), .del_no = "DN 4411", .lines = std::move(lines)};
    }
    Decimal in_stock(const std::string& scode) {
        db::Cursor& st = tables("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(scode));
        st.refresh();
        return st.number(data::sc_st::st_qty_stk);
    }
    std::string all_tables() { return snapshot({"po_th", "po_td", "po_qr", "sc_st", "sc_mo", "sc_mh", "sc_mc"}); }
};

// A line received in full, one in part, then more than was still ordered: each step's
// line quantities, the order's status, the stock and the quantity on order.
TEST_F(PoReceiveTest, ReceiptsBringTheGoodsInAndMoveTheOrdersStatus) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}, {"", "0", "0", "Note"}}});
    struct Step {
        const char* name;
        std::vector<PoReceipt::Line> lines;
        const char *bolt_rec, *nut_rec;
        int status;
        const char *bolt_on_order, *nut_on_order, *bolt_stock;
    };
    const std::vector<Step> steps = {
        {"bolts in full, nuts in part", {{"1", n("10")}, {"   2", n("1")}}, "10", "1", part_received, "0", "3", "10"},
        {"nothing for the bolts, more nuts than ordered", {{"1", n("0")}, {"2", n("5")}}, "10", "6", completed, "0", "0",
         "10"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const auto done = po_receive_goods(book(), receipt(po, s.lines));
        ASSERT_TRUE(done) << done.reason();
        EXPECT_EQ(line(po, 1).number("td_qty_rec"), n(s.bolt_rec));
        EXPECT_EQ(line(po, 2).number("td_qty_rec"), n(s.nut_rec));
        EXPECT_EQ(header(po).integer("th_status"), s.status);
        EXPECT_EQ(header(po).date("th_ldate"), d(2025, 3, 20));
        EXPECT_EQ(on_order(bolt), n(s.bolt_on_order));
        EXPECT_EQ(on_order(nut), n(s.nut_on_order));
        EXPECT_EQ(in_stock(bolt), n(s.bolt_stock));
        // One stock document of the order per receipt, its movements received from PAPER.
        db::Cursor& mh = tables("sc_mh");
        mh.set_order(data::sc_mh::by_href);
        ASSERT_TRUE(mh.seek_exact(done.value()));
        EXPECT_EQ(mh.trimmed("mh_source"), "PO");
        EXPECT_EQ(mh.integer("mh_type"), stock::received_from_supplier);
        EXPECT_EQ(mh.text("mh_tcode"), po);
    }
    EXPECT_EQ(in_stock(nut), n("6"));
    const std::vector<Receipt> nuts = po_read_receipts(book(), po, "2");
    ASSERT_EQ(nuts.size(), 2u);
    EXPECT_EQ(nuts[1].qty_rec, n("5"));
    EXPECT_EQ(nuts[1].each, n("0.40"));
    EXPECT_EQ(text::trim(nuts[1].del_no), "DN 4411");
    EXPECT_FALSE(text::trim(nuts[1].mref).empty());
    // The supplier's last cost from the receipt.
    db::Cursor& mc = tables("sc_mc");
    mc.set_order(data::sc_mc::by_item_supplier);
    ASSERT_TRUE(mc.seek(text::pad_right(nut, 8) + text::pad_right(paper, 8)));
    mc.refresh();
    EXPECT_EQ(mc.date("mc_ldate"), d(2025, 3, 20));
}

TEST_F(PoReceiveTest, ARefusedReceiptWritesNothing) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
    const std::string not_yet = order({.status = 1, .lines = {{bolt, "5"}}});
    struct Case {
        const char* name;
        PoReceipt r;
        const char* told;
    };
    PoReceipt undated = receipt(po, {{"1", n("1")}});
    undated.date = Date{};
    PoReceipt long_note = receipt(po, {{"1", n("1")}});
    long_note.del_no = std::string(21, 'N');
    const std::vector<Case> cases = {
        {"unknown order", receipt(order_code("404"), {{"1", n("1")}}), "could not be found"},
        {"not on order", receipt(not_yet, {{"1", n("1")}}), "is not on order"},
        {"no date", undated, "date the goods were received"},
        {"delivery note too long", long_note, "at most 20 characters"},
        {"nothing received", receipt(po, {{"1", n("0")}}), "nothing to receive"},
        {"unknown line", receipt(po, {{"1", n("1")}, {"7", n("1")}}), "Line 7"},
        {"below zero", receipt(po, {{"1", n("1")}, {"2", n("-1")}}), "less than zero"},
        {"too wide", receipt(po, {{"1", n("1")}, {"2", n("99999999999")}}), "too large"},
    };
    const std::string before = all_tables();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto r = po_receive_goods(book(), k.r);
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find(k.told), std::string::npos) << r.reason();
        EXPECT_EQ(all_tables(), before);
    }
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, nut);
        const auto r = po_receive_goods(book(), receipt(po, {{"1", n("1")}, {"2", n("1")}}));
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find("NUT"), std::string::npos) << r.reason();
        EXPECT_EQ(all_tables(), before);
    }
}

}  // namespace
}  // namespace acc::purchase
