// A purchase document's stock movements kept in step with its lines (pl_stock_update),
// and taken away by its deletion, under FIFO, LIFO and average cost.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_stock.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"
#include "support/pl_posting_fixture.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }
namespace sc_mo = data::sc_mo;
namespace sc_st = data::sc_st;

class PlStockTest : public testing::PlPostingTest {
protected:
    struct StockLine {
        std::string scode;
        const char* qty;
        const char* each;
    };
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_xr"})
            create(t);
        for (auto s : {data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document}) set_slot(s, 1);
        set_slot(data::ac_st::sc_cost_method, stock::fifo);
        set_slot(data::ac_st::po_retail_update, 2);
        bolt = stock::sc_create_stock_item(book(), "BOLT", "Bolt").value();
        nut = stock::sc_create_stock_item(book(), "NUT", "Nut").value();
    }
    void TearDown() override {
        acc::testing::expect_stock_consistent(environment());
        PlPostingTest::TearDown();
    }

    // A posted invoice of stock lines under a stock document of its own, synchronised.
    std::string stock_invoice(const std::vector<StockLine>& lines) {
        Doc d{.acode = paper};
        for (const StockLine& l : lines)
            d.lines.push_back({(n(l.qty) * n(l.each)).round(2).to_string(2), "MATS", l.qty, "Stock"});
        Decimal goods;
        for (const Line& l : d.lines) goods += n(l.value.c_str());
        d.taxes = {{.goods = goods.to_string(2)}};
        const std::string code = posted(d);
        const std::string href = stock::open_document(book(), {.dref = "Invoice", .date = d.date,
                                                              .type = stock::received_from_supplier,
                                                              .acode = paper, .dcode = "", .tcode = code, .source = "PL"});
        set(code, {{"th_href", Value(href)}});
        set_lines(code, lines);
        auto r = pl_stock_update(book(), code);
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    // The lines' items and unit costs, in line order.
    void set_lines(const std::string& code, const std::vector<StockLine>& lines) {
        db::Cursor& td = tables("pl_td");
        td.set_order(data::pl_td::by_tran_line);
        size_t k = 0;
        td.scan(code, [&](db::Cursor& r) {
            if (k < lines.size()) {
                const StockLine& l = lines[k++];
                r.replace({{"td_scode", Value(l.scode)}, {"td_each", Value(n(l.each))}, {"td_qty", Value(n(l.qty))},
                           {"td_value", Value((n(l.qty) * n(l.each)).round(2))}});
            }
            return true;
        });
    }
    std::string mref(const std::string& code, int line) {
        db::DataSession s(environment());
        db::Cursor& td = s.open("pl_td");
        td.set_order(data::pl_td::by_tran_line);
        return td.seek_exact(code + text::pad_left(std::to_string(line), 3)) ? td.text("td_mref") : std::string();
    }
    // A movement's type, quantity and transaction, "3 10.00 <tcode>"; "" when gone.
    std::string movement(const std::string& m) {
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(sc_mo::by_mref);
        if (text::trim(m).empty() || !mo.seek_exact(m)) return "";
        return std::to_string(mo.integer(sc_mo::mo_type)) + " " + mo.number(sc_mo::mo_qty).to_string(2) + " " +
               text::trim(mo.text(sc_mo::mo_tcode));
    }
    Decimal in_stock(const std::string& item) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("sc_st");
        st.set_order(sc_st::by_code);
        return st.seek_exact(item) ? st.number(sc_st::st_qty_stk) : Decimal(-1);
    }
    std::string bolt, nut;
};

TEST_F(PlStockTest, ReceiptsReturnsAndNoMovementForNothing) {
    for (int method : {stock::fifo, stock::lifo, stock::avco}) {
        SCOPED_TRACE(method);
        set_slot(data::ac_st::sc_cost_method, method);
        const Decimal bolts = in_stock(bolt), nuts = in_stock(nut);
        const std::string inv = stock_invoice({{bolt, "10", "5.00"}, {nut, "-2", "1.50"}, {bolt, "0", "5.00"}});
        const std::string code = text::trim(inv);
        EXPECT_EQ(movement(mref(inv, 1)), "3 10.00 " + code);
        EXPECT_EQ(movement(mref(inv, 2)), "4 -2.00 " + code);
        EXPECT_EQ(text::trim(mref(inv, 3)), "");
        EXPECT_EQ(in_stock(bolt), bolts + n("10"));
        EXPECT_EQ(in_stock(nut), nuts - n("2"));
    }
}

// A re-posted version: a quantity changed keeps its movement (logged as edited), a
// changed item gets a new one (the old logged as deleted), a line gone loses its movement.
TEST_F(PlStockTest, AnEditsLinesAreFollowed) {
    const std::string inv = stock_invoice({{bolt, "10", "5.00"}, {nut, "4", "1.50"}, {nut, "3", "1.50"}});
    const std::string first = mref(inv, 1), second = mref(inv, 2), third = mref(inv, 3);
    const Value href = field(inv, "th_href");
    ASSERT_TRUE(pl_delete_transaction(book(), inv, true));  // the edit's delete: movements stay
    EXPECT_EQ(text::trim(mref(inv, 1)), "");
    EXPECT_EQ(in_stock(bolt), n("10"));
    // The new version carries the old document and movement codes; its third line is gone.
    const std::string again = posted({.acode = paper, .lines = {{"40.00"}, {"7.50"}}, .taxes = {{.goods = "47.50"}}});
    set(again, {{"th_href", href}});
    set_lines(again, {{bolt, "8", "5.00"}, {bolt, "5", "1.50"}});
    db::Cursor& td = tables("pl_td");
    td.set_order(data::pl_td::by_tran_line);
    ASSERT_TRUE(td.seek_exact(again + "  1"));
    td.replace("td_mref", Value(first));
    ASSERT_TRUE(td.seek_exact(again + "  2"));
    td.replace("td_mref", Value(second));
    auto r = pl_stock_update(book(), again);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(mref(again, 1), first);
    EXPECT_EQ(movement(first), "3 8.00 " + text::trim(again));
    EXPECT_EQ(movement(second), "");
    EXPECT_EQ(movement(mref(again, 2)), "3 5.00 " + text::trim(again));
    EXPECT_EQ(movement(third), "");
    EXPECT_EQ(in_stock(bolt), n("13"));  // as a fresh posting of the new version
    EXPECT_EQ(in_stock(nut), n("0"));
    EXPECT_EQ(count("sc_md"), 3);  // one edited, two deleted
}

// The receipts' supplier part records take the invoice's costs as purchases of the ledger,
// and none of them stays held once the update is done (the document holds them to its
// commit).
TEST_F(PlStockTest, ThePartRecordsTakeTheCostsAndAreFreeAfter) {
    stock_invoice({{bolt, "10", "5.00"}, {nut, "4", "1.50"}});
    stock_invoice({{nut, "2", "1.75"}, {bolt, "3", "5.25"}});
    db::DataSession other(environment());
    db::Cursor& mc = other.open("sc_mc");
    mc.set_order(data::sc_mc::by_item_supplier);
    for (const auto& [item, cost] : {std::pair{bolt, "5.25"}, std::pair{nut, "1.75"}}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(mc.seek(item + paper));
        EXPECT_EQ(mc.number(data::sc_mc::mc_lcost), n(cost));
        EXPECT_EQ(mc.integer(data::sc_mc::mc_ltype), 3);  // bought through the purchase ledger
        EXPECT_TRUE(mc.lock_record());
    }
    EXPECT_EQ(count("sc_mc"), 2);
}

TEST_F(PlStockTest, DeletingTheInvoiceTakesItsStockAway) {
    const std::string inv = stock_invoice({{bolt, "10", "5.00"}, {nut, "4", "1.50"}});
    ASSERT_TRUE(pl_delete_transaction(book(), inv));
    EXPECT_EQ(in_stock(bolt), n("0"));
    EXPECT_EQ(in_stock(nut), n("0"));
    EXPECT_EQ(count("sc_mo"), 0);
    EXPECT_EQ(count("sc_mh"), 0);
}

}  // namespace
}  // namespace acc::purchase
