// The stock side of sales documents: the movements a posting writes and the re-sync of a
// re-posted edit, under FIFO, LIFO and average cost.
#include <gtest/gtest.h>

#include <map>

#include "sales/sl_delete.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

namespace MO = data::sc_mo;
namespace MH = data::sc_mh;
namespace ST = data::sc_st;
namespace TH = data::sl_th;
namespace TC = data::sl_tc;
namespace TD = data::sl_td;

class SlStockTest : public SalesStockTest {
protected:
    db::Cursor& movement(const std::string& mref) {
        db::Cursor& mo = table("sc_mo");
        mo.set_order(MO::by_mref);
        EXPECT_TRUE(mo.seek_exact(mref)) << mref;
        mo.refresh();
        return mo;
    }
    db::Cursor& cost_line(const std::string& tcode, int ident) {
        db::Cursor& tc = table("sl_tc");
        tc.set_order(TC::by_ident);
        EXPECT_TRUE(tc.seek_exact(tcode + text::pad_left(std::to_string(ident), 3)));
        tc.refresh();
        return tc;
    }
    db::Cursor& doc_line(const std::string& tcode, int ident) {
        db::Cursor& td = table("sl_td");
        td.set_order(TD::by_ident);
        EXPECT_TRUE(td.seek_exact(tcode + text::pad_left(std::to_string(ident), 3)));
        td.refresh();
        return td;
    }
    // The yearly sales of an item in 2025: "qty value cost".
    std::string yearly(const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& to = s.open("sc_to");
        to.set_order(data::sc_to::by_item_year);
        if (!to.seek_exact(code + "2025")) return "none";
        return to.number(data::sc_to::to_sqty).to_string(2) + " " + to.number(data::sc_to::to_sval).to_string(2) + " " +
               to.number(data::sc_to::to_cval).to_string(2);
    }
};

// A sale takes both layer columns down by its quantity whatever the method and keeps the
// cost line's cost; a return opens a layer of its own and lowers the sales figures.
TEST_F(SlStockTest, SaleAndReturnUnderEachMethod) {
    for (int method : {stock::fifo, stock::lifo, stock::avco}) {
        SCOPED_TRACE(method);
        // Received under FIFO, so that the receipts hold layers, then sold under the method.
        set_method(stock::fifo);
        const std::string a = item("A" + std::to_string(method));
        receive(a, "5", "4", d(2025, 3, 1));
        receive(a, "5", "6", d(2025, 3, 2));
        set_method(method);
        const std::string inv = post(stock_document(1, {{a, "6", "5", "25"}}));
        db::Cursor& th = header(*ds, inv);
        EXPECT_EQ(th.number(TH::th_cost), n("30"));
        const std::string href = th.text(TH::th_href);
        ASSERT_FALSE(text::trim(href).empty());
        const std::string mref = cost_line(inv, 1).text(TC::tc_mref);
        EXPECT_EQ(doc_line(inv, 1).text(TD::td_mref), mref);
        db::Cursor& mo = movement(mref);
        EXPECT_EQ(mo.number(MO::mo_qty), n("-6"));
        EXPECT_EQ(mo.number(MO::mo_cost), n("30"));
        EXPECT_EQ(mo.number(MO::mo_price), n("25"));
        EXPECT_EQ(mo.integer(MO::mo_type), stock::sold);
        EXPECT_EQ(mo.text(MO::mo_href), href);
        EXPECT_EQ(mo.trimmed(MO::mo_name), "TERMS Ltd");
        db::Cursor& st = stock_record(a);
        EXPECT_EQ(st.number(ST::st_qty_stk), n("4"));
        EXPECT_EQ(st.number(ST::st_tot_cst), n("20"));
        EXPECT_EQ(st.number(ST::st_tot_val), n("100"));
        EXPECT_EQ(st.date(ST::st_sdate), d(2025, 3, 10));
        EXPECT_EQ(moves(a), (std::vector<std::string>{"5.00 0.00/4.00", "5.00 4.00/0.00", "-6.00 0.00/0.00"}));
        EXPECT_EQ(yearly(a), "6.00 150.00 30.00");

        const std::string crn = post(stock_document(3, {{a, "-2", "5", "25"}}, d(2025, 3, 11)));
        db::Cursor& rt = movement(cost_line(crn, 1).text(TC::tc_mref));
        EXPECT_EQ(rt.number(MO::mo_qty), n("2"));
        EXPECT_EQ(rt.number(MO::mo_qtyfifo), n("2"));
        EXPECT_EQ(rt.number(MO::mo_qtylifo), n("2"));
        EXPECT_EQ(rt.number(MO::mo_cost), n("10"));
        EXPECT_EQ(rt.integer(MO::mo_type), stock::returned_from_customer);
        EXPECT_EQ(header(*ds, crn).number(TH::th_cost), n("-10"));
        EXPECT_EQ(in_stock(a), n("6"));
        EXPECT_EQ(stock_record(a).number(ST::st_tot_cst), n("30"));
        EXPECT_EQ(yearly(a), "4.00 100.00 20.00");
        db::Cursor& mh = table("sc_mh");
        mh.set_order(MH::by_href);
        ASSERT_TRUE(mh.seek_exact(header(*ds, crn).text(TH::th_href)));
        EXPECT_EQ(mh.integer(MH::mh_type), stock::returned_from_customer);
        EXPECT_EQ(mh.trimmed(MH::mh_dref), "CrdNote INV1");
        EXPECT_EQ(mh.trimmed(MH::mh_source), "SL");
    }
}

TEST_F(SlStockTest, EdgesOfAPosting) {
    // No stock lines: no header, th_cost 0.
    const std::string plain = document({.acode = terms, .lines = {{"100.00"}}, .costs = {{"40.00"}}});
    ASSERT_TRUE(sl_post_stock(book(), plain));
    EXPECT_EQ(header(*ds, plain).number(TH::th_cost), n("0"));
    EXPECT_TRUE(text::trim(header(*ds, plain).text(TH::th_href)).empty());
    EXPECT_EQ(count("sc_mh"), 0);
    sl_post_invoice(book(), plain, "N");

    // Selling the stock to exactly 0 leaves no value or cost; fewer layers than sold empties them.
    const std::string a = item("EXACT"), b = item("SHORT"), u = item("UNCTL", "N");
    receive(a, "3", "7");
    receive(b, "2", "5");
    const std::string inv = stock_document(1, {{a, "3", "7"}, {b, "5", "5"}, {u, "2", "3"}});
    // The third line's document line is not paired: price 0 per 1, no sales value.
    doc_line(inv, 3).replace(TD::td_ident, Value(Decimal(0)));
    post(inv);
    EXPECT_EQ(in_stock(a), n("0"));
    EXPECT_EQ(stock_record(a).number(ST::st_tot_cst), n("0"));
    EXPECT_EQ(stock_record(a).number(ST::st_tot_val), n("0"));
    EXPECT_EQ(moves(b), (std::vector<std::string>{"2.00 0.00/0.00", "-5.00 0.00/0.00"}));
    EXPECT_EQ(in_stock(b), n("-3"));
    // The item without quantity control: its movement, last sale and figures, no quantity.
    db::Cursor& um = movement(cost_line(inv, 3).text(TC::tc_mref));
    EXPECT_EQ(um.number(MO::mo_price), n("0"));
    EXPECT_EQ(um.number(MO::mo_per), n("1"));
    EXPECT_EQ(in_stock(u), n("0"));
    EXPECT_EQ(stock_record(u).date(ST::st_sdate), d(2025, 3, 10));
    EXPECT_EQ(yearly(u), "2.00 0.00 6.00");

    // A running cost beyond 99,999,999,999 is worked out afresh from the line's unit cost.
    const std::string big = item("BIG");
    receive(big, "10", "1");
    stock_record(big).replace(ST::st_tot_cst, Value(n("100000000000")));
    post(stock_document(1, {{big, "4", "2"}}));
    EXPECT_EQ(stock_record(big).number(ST::st_tot_cst), n("12"));
}

// Lines of one item add up in its yearly and monthly sales: one row of each per item, as
// the lines one by one would leave them, a return line taking its part off. An archived
// item sold is made live.
TEST_F(SlStockTest, LinesOfOneItemAddUpInTheItemsSales) {
    const std::string a = item("TWICE"), b = item("SHELVED");
    receive(a, "10", "5");
    receive(b, "10", "3");
    db::Cursor& sf = table("sc_sf");
    sf.set_order(data::sc_sf::by_code);
    ASSERT_TRUE(sf.seek_exact(b));
    sf.replace(data::sc_sf::sf_status, Value("A"));
    post(stock_document(1, {{a, "2", "5", "25"}, {b, "1", "3", "10"}, {a, "3", "5", "24.50"}, {a, "-1", "5", "25"}}));
    EXPECT_EQ(yearly(a), "4.00 98.50 20.00");
    EXPECT_EQ(yearly(b), "1.00 10.00 3.00");
    EXPECT_EQ(count("sc_to"), 2);
    EXPECT_EQ(count("sc_sd"), 2);
    db::Cursor& sd = table("sc_sd");
    sd.set_order(data::sc_sd::by_item_year);
    ASSERT_TRUE(sd.seek_exact(a + "2025"));
    sd.refresh();
    EXPECT_EQ(sd.number(data::sc_sd::sd_mar), n("4"));
    EXPECT_EQ(in_stock(a), n("6"));
    ASSERT_TRUE(sf.seek_exact(b));
    sf.refresh();
    EXPECT_EQ(sf.trimmed(data::sc_sf::sf_status), "");
}

TEST_F(SlStockTest, WhatMovesByKindAndSource) {
    const std::string a = item("KIND");
    receive(a, "20", "2");
    struct Case {
        int type;
        int source;
        std::string hist;
        bool moves;
        std::string dref;
        int mh_type;
    };
    for (const Case& k : {Case{12, 1, "A", true, "", 1}, {1, 8, "", false, "", 0}, {1, 3, "", false, "", 0},
                          {3, 3, "", true, "CrdNote INV1", 2}, {2, 1, "", true, "DebNote INV1", 2}}) {
        SCOPED_TRACE(std::to_string(k.type) + "/" + std::to_string(k.source));
        const bool note = k.type == 2 || k.type == 3;
        const std::string code = stock_document(k.type, {{a, note ? "-1" : "1", "2"}}, d(2025, 3, 10), k.hist, k.source);
        ASSERT_TRUE(sl_post_stock(book(), code));
        if (k.type <= 3) sl_post_invoice(book(), code, "N");
        const std::string href = header(*ds, code).text(TH::th_href);
        EXPECT_EQ(!text::trim(href).empty(), k.moves);
        if (!k.moves) continue;
        db::Cursor& mh = table("sc_mh");
        mh.set_order(MH::by_href);
        ASSERT_TRUE(mh.seek_exact(href));
        EXPECT_EQ(mh.trimmed(MH::mh_dref), k.dref);
        EXPECT_EQ(mh.integer(MH::mh_type), k.mh_type);
    }
    EXPECT_FALSE(sl_post_stock(book(), "99999"));
}

// An edit: the old version deleted with the editing flag, the new one written carrying
// its links and re-synced, leaves the stock as a fresh posting of the new version does.
TEST_F(SlStockTest, EditResyncMatchesAFreshPosting) {
    for (int method : {stock::fifo, stock::lifo, stock::avco}) {
        SCOPED_TRACE(method);
        set_method(method);
        const std::string tag = std::to_string(method);
        const std::string a = item("EA" + tag), b = item("EB" + tag), c = item("EC" + tag), e = item("EE" + tag);
        for (const std::string& x : {a, b, c, e}) receive(x, "10", "3");
        const std::string v1 = post(stock_document(1, {{a, "3", "3"}, {b, "2", "3"}, {e, "4", "3"}, {c, "1", "3"}}));
        std::map<int, std::string> links;
        for (int i = 1; i <= 4; ++i) links[i] = cost_line(v1, i).text(TC::tc_mref);
        const std::string href = header(*ds, v1).text(TH::th_href);
        const std::string unchanged = links[4];

        auto del = sl_delete_transaction(book(), v1, true);
        ASSERT_TRUE(del) << del.reason();
        EXPECT_TRUE(text::trim(cost_line(v1, 1).text(TC::tc_mref)).empty());
        EXPECT_TRUE(text::trim(doc_line(v1, 1).text(TD::td_mref)).empty());

        // Line 1 sells more, line 2 another item, line 3 nothing, line 4 as it was; the
        // fifth is new.
        const std::string v2 =
            stock_document(1, {{a, "5", "3"}, {c, "2", "3"}, {e, "0", "3"}, {c, "1", "3"}, {b, "1", "3"}});
        header(*ds, v2).replace(TH::th_href, Value(href));
        for (int i = 1; i <= 4; ++i) {
            cost_line(v2, i).replace(TC::tc_mref, Value(links[i]));
            doc_line(v2, i).replace(TD::td_mref, Value(links[i]));
        }
        const size_t md_before = count("sc_md");
        auto up = sl_stock_update(book(), v2);
        ASSERT_TRUE(up) << up.reason();
        auto p = sl_post_invoice(book(), v2, "N");
        ASSERT_TRUE(p) << p.reason();

        EXPECT_EQ(in_stock(a), n("5"));
        EXPECT_EQ(in_stock(b), n("9"));
        EXPECT_EQ(in_stock(c), n("7"));
        EXPECT_EQ(in_stock(e), n("10"));
        EXPECT_TRUE(text::trim(cost_line(v2, 3).text(TC::tc_mref)).empty());
        EXPECT_TRUE(text::trim(doc_line(v2, 3).text(TD::td_mref)).empty());
        EXPECT_EQ(cost_line(v2, 4).text(TC::tc_mref), unchanged);
        EXPECT_NE(cost_line(v2, 2).text(TC::tc_mref), links[2]);
        // Under the header: one movement per stock line with a quantity, each linked.
        int under = 0;
        db::Cursor& mo = table("sc_mo");
        mo.set_order(MO::by_document);
        mo.scan(href, [&](db::Cursor& r) {
            ++under;
            EXPECT_EQ(r.text(MO::mo_tcode), v2);
            return true;
        });
        EXPECT_EQ(under, 4);
        // Line 1's quantity change is in the change history ("E"), lines 2 and 3's
        // movements as deleted ("D"); the unchanged line left none.
        EXPECT_EQ(count("sc_md") - md_before, 3);
        for (const std::string& x : {a, b, c, e}) stock::sc_stock_rebalance(book(), x);
        stock_check.strict = true;
    }
}

TEST_F(SlStockTest, ResyncWithoutHeaderPostsAfreshAndSkipsOtherSources) {
    const std::string a = item("RS");
    receive(a, "10", "3");
    const std::string fresh = stock_document(1, {{a, "2", "3"}});
    ASSERT_TRUE(sl_stock_update(book(), fresh));
    sl_post_invoice(book(), fresh, "N");
    EXPECT_EQ(in_stock(a), n("8"));
    const std::string job = stock_document(1, {{a, "2", "3"}}, d(2025, 3, 10), "", 3);
    ASSERT_TRUE(sl_stock_update(book(), job));
    sl_post_invoice(book(), job, "N");
    EXPECT_EQ(in_stock(a), n("8"));
}

// Under AVCO a sale takes both layer columns down, so a switch to FIFO finds them whole.
TEST_F(SlStockTest, AvcoSaleThenFifoKeepsBothLayerColumns) {
    const std::string a = item("SW");
    receive(a, "4", "2", d(2025, 3, 1));
    receive(a, "4", "4", d(2025, 3, 2));
    set_method(stock::avco);
    post(stock_document(1, {{a, "3", "3"}}));
    set_method(stock::fifo);
    post(stock_document(1, {{a, "3", "2"}}, d(2025, 3, 12)));
    EXPECT_EQ(moves(a), (std::vector<std::string>{"4.00 0.00/2.00", "4.00 2.00/0.00", "-3.00 0.00/0.00",
                                                  "-3.00 0.00/0.00"}));
    stock::sc_stock_rebalance(book(), a);
    stock_check.strict = true;
}

}  // namespace
}  // namespace acc::sales::testing

namespace acc::sales::testing {
namespace {

// Inside a caller's transaction that has written, an item another session holds is not
// waited for: the posting is refused and writes nothing. Taken first with SlStockLocks,
// the caller's transaction goes through once the item is free.
TEST_F(SlStockTest, ItemHeldElsewhereInsideAWrittenTransaction) {
    const std::string a = item("HELD");
    receive(a, "5", "2");
    const std::string inv = stock_document(1, {{a, "2", "2"}});
    db::DataSession other(environment());
    db::Cursor& st = other.open("sc_st");
    st.set_order(ST::by_code);
    ASSERT_TRUE(st.seek_exact(a));
    ASSERT_TRUE(st.lock_record());
    {
        db::Cursor& th = header(*ds, inv);
        db::Transaction t(th.database());
        th.replace(TH::th_desc, Value("Edited"));
        auto r = sl_post_stock(book(), inv);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason(), "Stock item HELD is locked by another window or user. This lock must be released to continue.");
    }
    EXPECT_EQ(count("sc_mh"), 0);
    EXPECT_EQ(in_stock(a), n("5"));
    st.unlock_record();
    SlStockLocks locks(book(), inv);
    ASSERT_TRUE(locks.lock());
    {
        db::Cursor& th = header(*ds, inv);
        db::Transaction t(th.database());
        th.replace(TH::th_desc, Value("Edited"));
        ASSERT_TRUE(sl_post_stock(book(), inv));
        t.commit();
    }
    sl_post_invoice(book(), inv, "N");
    EXPECT_EQ(in_stock(a), n("3"));
}

}  // namespace
}  // namespace acc::sales::testing
