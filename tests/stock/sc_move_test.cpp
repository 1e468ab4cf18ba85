// Stock in and out: receipts, issues, the stock-out at cost, sales totals, low-stock
// warnings, the change history, refused input and a kill in the middle of a movement.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

// The helpers read counts and yearly totals; the tests compare them with figures worked out by
// hand from the movements they make.
class MoveTest : public StockTest {
protected:
    int64_t movements() { return count("sc_mo"); }
    Decimal slot_year_total(const std::string& code, const std::string& year, std::string_view field) {
        // A session of its own leaves the fixture's work areas where the test has put them.
        db::DataSession s(environment());
        db::Cursor& to = s.open("sc_to");
        to.set_order(data::sc_to::by_item_year);
        // -1 stands for a year without a row, which a total of 0 could not be told from.
        return to.seek_exact(code + year) ? to.number(field) : Decimal(-1);
    }
};

TEST_F(MoveTest, ReceiptLayersFollowTheStockBefore) {
    struct Case {
        int method;
        const char* before;      // stock issued from empty beforehand ("" none)
        const char* leftover;    // total cost left on the item at zero stock
        const char* qty;
        const char* price;
        const char* stock, *layer, *total;
    };
    // In the first row 4 issued from nothing leave -4; a receipt of 10 brings 6, and just those 6
    // become a layer, worth 12.00. In the second, -15 + 10 = -5 leaves nothing to layer. Under
    // LIST the stock is also 6, but the total takes the whole receipt, 10 x 2.00 = 20.00.
    const Case cases[] = {
        {fifo, "4", "", "10", "2.00", "6.00", "6.00", "12.00"},    // negative stock made up
        {fifo, "15", "", "10", "2.00", "-5.00", "0.00", "0.00"},   // still negative
        {lifo, "", "0.02", "5", "3.00", "5.00", "5.00", "15.00"},  // a rounding leftover replaced
        {avco, "", "", "5", "3.00", "5.00", "0.00", "15.00"},      // no layers under AVCO,
        {list, "4", "", "10", "2.00", "6.00", "0.00", "20.00"},    // LIST
        {last, "", "", "5", "3.00", "5.00", "0.00", "15.00"},      // and LAST
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        set_method(c.method);
        const std::string code = add_item("RCV-" + std::to_string(k++));
        // Issuing from an empty item is allowed and takes the stock below zero, which is how the
        // negative starting points are made.
        if (*c.before) issue(code, c.before);
        // Written directly to the item, as no movement of this test would leave a cost at zero
        // stock.
        if (*c.leftover) item(code).replace(sc_st::st_tot_cst, Value(n(c.leftover)));
        const std::string mref = receive(code, c.qty, c.price).value();
        EXPECT_EQ(stock(code), n(c.stock));
        EXPECT_EQ(total_cost(code), n(c.total));
        // A new receipt starts with equal quantities in both layer columns, whichever costing
        // method is in force; they drift apart as stock is issued.
        EXPECT_EQ(movement(mref).number(sc_mo::mo_qtyfifo), n(c.layer));
        EXPECT_EQ(movement(mref).number(sc_mo::mo_qtylifo), n(c.layer));
    }
}

TEST_F(MoveTest, ReceiptWritesItsMovementAndTheItemsPurchaseFields) {
    // With this slot at Y, the analysis code of the receipt fills the empty st_pacode of the item,
    // checked below.
    set_slot(slot::pl_fill_purchase_analysis, 0, "Y");
    const std::string code = add_item("REC-1", {{sc_st::st_retail, Value(n("6.00"))}, {sc_st::st_pacode, Value("")}});
    StockMove m = move(code, "12", "10.005", d(2025, 3, 5), received_from_supplier);
    m.cost_per = 12;
    m.sell_price = n("5.00");
    // The text carries two fields in one: the first 20 characters become the SKU of the movement,
    // in capitals, and the 45 after them its description.
    m.desc = "abcdefghijklmnopqrst" + std::string("A description of forty-five characters long..");
    m.pacode = "PURCH";
    m.code = "      77";
    m.trace = "B";
    const std::string mref = sc_put_stock(book(), m).value();
    db::Cursor& mo = movement(mref);
    EXPECT_EQ(mo.trimmed(sc_mo::mo_sku), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(mo.trimmed(sc_mo::mo_desc), "A description of forty-five characters long..");
    EXPECT_EQ(mo.number(sc_mo::mo_cstprc), n("10.01"));  // rounded, as its per is above 1
    // The cost price applies to 12 units and 12 are received, so the movement costs 10.01 and not
    // 120.12.
    EXPECT_EQ(mo.number(sc_mo::mo_cost), n("10.01"));
    EXPECT_EQ(mo.trimmed(sc_mo::mo_cmeth), "B");
    db::Cursor& st = item(code);
    EXPECT_EQ(st.trimmed(sc_st::st_pacode), "PURCH");
    EXPECT_EQ(st.date(sc_st::st_pdate), d(2025, 3, 5));
    EXPECT_EQ(st.number(sc_st::st_pcost), n("0.83"));  // 10.01 per 12 as per 1, to the penny
    EXPECT_EQ(st.number(sc_st::st_retail), n("6.00"));   // 5.00 is not above 6.00
    EXPECT_EQ(slot_year_total(code, "2025", data::sc_to::to_pqty), n("12"));
    EXPECT_EQ(slot_year_total(code, "2025", data::sc_to::to_pval), n("10.01"));
    // The supplier's part record made with the last cost.
    db::Cursor& part = table("sc_mc");
    // The receipt names supplier 77, for whom the item had no part record; the seek shows that one
    // was made.
    part.set_order(data::sc_mc::by_item_supplier);
    ASSERT_TRUE(part.seek(code + "      77"));
    EXPECT_EQ(part.number(data::sc_mc::mc_lcost), n("10.01"));
    EXPECT_EQ(part.number(data::sc_mc::mc_costper), n("12"));
    EXPECT_EQ(part.integer(data::sc_mc::mc_ltype), 4);

    // An earlier receipt leaves the last purchase; a higher selling price each replaces
    // the retail price; per 1 the cost price is kept unrounded.
    m = move(code, "1", "10.005", d(2025, 2, 1), received_from_supplier);
    // A fresh move has no description and no cost_per of 12, so the movement takes SKU and
    // description from the item and keeps 10.005 with its third decimal.
    m.sell_price = n("7.00");
    const std::string second = sc_put_stock(book(), m).value();
    EXPECT_EQ(movement(second).number(sc_mo::mo_cstprc), n("10.005"));
    EXPECT_EQ(movement(second).trimmed(sc_mo::mo_sku), "REC-1");
    EXPECT_EQ(movement(second).trimmed(sc_mo::mo_desc), "Widget");
    db::Cursor& after = item(code);
    // The date of the last purchase stays at 5 March, since this receipt is dated 1 February. The
    // fields st_putype and st_pudate do follow it, so the two dates of one item can lie in this
    // odd order.
    EXPECT_EQ(after.date(sc_st::st_pdate), d(2025, 3, 5));
    EXPECT_EQ(after.number(sc_st::st_retail), n("7.00"));
    EXPECT_EQ(after.integer(sc_st::st_putype), 4);
    EXPECT_EQ(after.date(sc_st::st_pudate), d(2025, 2, 1));
    // A receipt of more than is on order leaves nothing on order.
    item(code).replace(sc_st::st_qty_pop, Value(n("3")));
    // 5 received with 3 on order would come to -2; the field stops at 0.
    m = move(code, "5", "1.00", d(2025, 3, 6), received_from_supplier);
    m.poref = "      12";
    sc_put_stock(book(), m);
    EXPECT_TRUE(item(code).number(sc_st::st_qty_pop).is_zero());
}

TEST_F(MoveTest, RetailUpdateModes) {
    struct Case {
        int mode;
        const char* sell;
        const char* retail;
    };
    // Starting from a retail price of 6.00, mode 1 leaves it alone, mode 2 accepts a higher price
    // only, and mode 3 accepts a lower one too, but not a selling price of 0.
    const Case cases[] = {{1, "9.00", "6.00"}, {2, "5.00", "6.00"}, {2, "7.00", "7.00"},
                          {3, "5.00", "5.00"}, {3, "0", "6.00"}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        set_slot(slot::po_retail_update, c.mode);
        // A new item per case, so no case inherits the retail price left by the one before.
        const std::string code = add_item("RTL-" + std::to_string(k++), {{sc_st::st_retail, Value(n("6.00"))}});
        StockMove m = move(code, "1", "1.00", d(2025, 3, 5), received_from_supplier);
        m.sell_price = n(c.sell);
        sc_put_stock(book(), m);
        EXPECT_EQ(item(code).number(sc_st::st_retail), n(c.retail));
    }
}

TEST_F(MoveTest, StockOutLowersStockValueAndCostNeverBelowZero) {
    const std::string code = add_item("OUT-1", {{sc_st::st_retail, Value(n("2.00"))}});
    StockMove in = move(code, "3", "1.00", d(2025, 3, 1), received_from_supplier);
    // The selling price equals the retail price of 2.00, so the value is 3 x 2.00 = 6.00, and each
    // unit issued takes 2.00 off it while taking 1.00 off the cost.
    in.sell_price = n("2.00");
    sc_put_stock(book(), in);
    EXPECT_EQ(item(code).number(sc_st::st_tot_val), n("6.00"));
    issue(code, "1", "1.00");
    EXPECT_EQ(item(code).number(sc_st::st_tot_val), n("4.00"));
    EXPECT_EQ(total_cost(code), n("2.00"));
    issue(code, "2", "1.00");  // to zero: value and cost 0
    EXPECT_TRUE(item(code).number(sc_st::st_tot_val).is_zero());
    EXPECT_TRUE(total_cost(code).is_zero());

    const std::string other = add_item("OUT-2");
    receive(other, "3", "5.00");
    // The cost is lowered by hand to 5.00 so that the 8.00 of the next issue exceeds it: 5.00 -
    // 8.00 would be -3.00, and 0 is expected. The movement itself keeps its full cost of 8.00.
    item(other).replace(sc_st::st_tot_cst, Value(n("5.00")));
    const std::string mref = issue(other, "5", "1.60").value();  // movement cost 8.00
    EXPECT_EQ(stock(other), n("-2"));
    EXPECT_TRUE(total_cost(other).is_zero());
    EXPECT_EQ(movement(mref).number(sc_mo::mo_qty), n("-5"));
    EXPECT_EQ(movement(mref).number(sc_mo::mo_cost), n("8.00"));
    // One entry per movement, the quantity left in the first-in column before the one left in the
    // last-in column. The 2 units issued beyond the stock leave no negative layer.
    EXPECT_EQ(layers(other), (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
}

TEST_F(MoveTest, StockOutAtCostUsesBothLayerColumns) {
    // Layers of 2 at 2.00 (older) and 9 at 3.00; 5 taken out under each method. Whatever
    // the method, both columns go down by 5, each from its own end.
    struct Case {
        int method;
        Decimal cost;
        const char* trace;
    };
    // First in, first out: 2 x 2.00 + 3 x 3.00 = 13.00. Last in, first out: 5 x 3.00 = 15.00. On
    // average: the 31.00 of all 11 units, times 5 / 11, kept unrounded.
    const Case cases[] = {{fifo, n("13.00"), "I"}, {lifo, n("15.00"), "J"}, {avco, n("31") * 5 / 11, "K"}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string code = add_item("GET-" + std::to_string(k++));
        receive(code, "2", "2.00", d(2025, 1, 1));
        receive(code, "9", "3.00", d(2025, 2, 1));
        // This call lowers the stock, the cost and the layers and returns the cost, but writes no
        // movement. The method is handed in, so one company setting serves all three cases.
        const Costing got = sc_get_stock(book(), code, 5, "", c.method).value();
        EXPECT_EQ(got.cost, c.cost);
        EXPECT_EQ(got.trace, c.trace);
        EXPECT_EQ(stock(code), n("6"));
        // Rounding happens when the item is stored: under AVCO 31 - 14.0909... gives 16.91.
        EXPECT_EQ(total_cost(code), (n("31") - got.cost).round(2));
        // The first-in column empties the older layer and takes 3 of the 9, leaving 0 and 6; the
        // last-in column takes all 5 from the newer layer, leaving 2 and 4.
        EXPECT_EQ(layers(code), (std::vector<std::string>{"0.00/2.00", "6.00/4.00"}));
        // The caller writes the movement.
        table("sc_mo").append({{sc_mo::mo_scode, Value(code)}, {sc_mo::mo_mref, Value("     9" + std::to_string(k) + "0")},
                                 {sc_mo::mo_date, Value(d(2025, 3, 1))}, {sc_mo::mo_type, Value(Decimal(kit_build))},
                                 {sc_mo::mo_qty, Value(n("-5"))}, {sc_mo::mo_cstprc, Value(got.cost.round(4))},
                                 {sc_mo::mo_cstper, Value(Decimal(5))}, {sc_mo::mo_cost, Value(got.cost.round(2))}});
    }
    // Not stock-controlled: the list cost, nothing changes.
    const std::string listed = add_item("GET-N", {{sc_st::st_control, Value("N")}, {sc_st::st_cost, Value(n("2.00"))}});
    const Costing c = sc_get_stock(book(), listed, 3).value();
    EXPECT_EQ(c.cost, n("6.00"));
    EXPECT_EQ(c.trace, "C");
    EXPECT_TRUE(stock(listed).is_zero());
    // Missing records: refused, nothing taken.
    EXPECT_EQ(sc_get_stock(book(), "     999", 1).reason(),
              "Stock item record not found?\r\nSuggest you reindex as soon as possible.");
    // With the code record still there, the call gets past its first check and fails on the
    // second, which has its own message.
    item(listed).delete_record();
    EXPECT_EQ(sc_get_stock(book(), listed, 1).reason(),
              "Stock item data record not found?\r\nSuggest you reindex as soon as possible.");
}

TEST_F(MoveTest, BackDatedReceiptIsTheOldestLayer) {
    const std::string code = add_item("BACK");
    receive(code, "4", "3.00", d(2025, 2, 1));
    receive(code, "2", "5.00", d(2025, 1, 1));  // entered later, dated first
    // Layers are used in order of their dates, not of entry. The last-in column likewise takes its
    // 3 from the February receipt, 4 - 3 = 1, although January was entered after it.
    const Costing got = sc_get_stock(book(), code, 3).value();
    EXPECT_EQ(got.cost, n("13.00"));  // 2 at 5.00, then 1 at 3.00
    EXPECT_EQ(layers(code), (std::vector<std::string>{"0.00/2.00", "3.00/1.00"}));
    table("sc_mo").append({{sc_mo::mo_scode, Value(code)}, {sc_mo::mo_mref, Value("     950")},
                           {sc_mo::mo_date, Value(d(2025, 3, 1))}, {sc_mo::mo_type, Value(Decimal(kit_build))},
                           {sc_mo::mo_qty, Value(n("-3"))}, {sc_mo::mo_cstprc, Value(n("13"))},
                           {sc_mo::mo_cstper, Value(Decimal(3))}, {sc_mo::mo_cost, Value(n("13.00"))}});
}

TEST_F(MoveTest, IssuesTakeTheLayersAsStoredWhateverChangedThemSinceTheLastIssue) {
    // Receipts of 10 (January) and 10 (February), 2 issued; then something happens before
    // the next issue, whose layers must be taken from what is stored then.
    struct Case {
        // The expected lists run by date, with both columns for each movement, so issues appear in
        // them as 0.00/0.00.
        const char* what;
        const char* qty;  // of the next issue
        std::function<void(const std::string& code, int64_t oldest)> between;
        std::vector<std::string> layers;  // oldest first, the issues at 2 March
    };
    // Goes to the row by its record number and changes the first-in column alone. The next issue
    // of 2 then finds 1 in January and takes the other from February, which gives 0 and 9; the
    // last-in column is unaffected.
    auto lower_oldest = [](db::Cursor& mo, int64_t oldest) {
        ASSERT_TRUE(mo.go(oldest));
        mo.replace(sc_mo::mo_qtyfifo, Value(n("1")));
    };
    // After the first issue January holds 8/10 and February 10/8. Another 2 give 6/10 and 10/6.
    const std::vector<std::string> untouched = {"6.00/10.00", "10.00/6.00", "0.00/0.00", "0.00/0.00"};
    const std::vector<std::string> lowered = {"0.00/10.00", "9.00/6.00", "0.00/0.00", "0.00/0.00"};
    const Case cases[] = {
        {"nothing", "2", [](const std::string&, int64_t) {}, untouched},
        {"nothing, more than the oldest layer holds", "9", [](const std::string&, int64_t) {},
         {"0.00/9.00", "9.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"another connection's write", "2",
         [&](const std::string&, int64_t oldest) {
             // A second environment over the same folders reaches the same tables through a
             // connection of its own, as another program would.
             db::Environment env;
             env.folders() = environment().folders();
             db::DataSession other(env);
             lower_oldest(other.open("sc_mo"), oldest);
         },
         lowered},
        {"a write through another work area", "2",
         [&](const std::string&, int64_t oldest) { lower_oldest(table("sc_mo"), oldest); }, lowered},
        {"SQL of its own", "2",
         [&](const std::string&, int64_t oldest) {
             // The column is stored in hundredths, so 100 here is the same 1.00 that the other two
             // cases write through a cursor. Plain SQL bypasses the cursor, so nothing kept in
             // step by cursor writes would notice it.
             table("sc_mo").database().exec("UPDATE sc_mo SET mo_qtyfifo = 100 WHERE _recno = " + std::to_string(oldest));
         },
         lowered},
        {"an issue undone", "2",
         [&](const std::string& code, int64_t) {
             // The transaction is not committed and is undone when it goes out of scope. The issue
             // of 5 must leave no trace, neither in the table nor in anything remembered from it.
             db::Transaction undone(table("sc_mo").database());
             ASSERT_TRUE(issue(code, "5"));
         },
         {"6.00/10.00", "10.00/6.00", "0.00/0.00", "0.00/0.00"}},
        {"a receipt", "2",
         [&](const std::string& code, int64_t) { ASSERT_TRUE(receive(code, "5", "4.00", d(2025, 3, 3))); },
         {"6.00/10.00", "10.00/8.00", "0.00/0.00", "0.00/0.00", "5.00/3.00"}},
        {"a receipt dated between the two", "2",
         [&](const std::string& code, int64_t) { ASSERT_TRUE(receive(code, "5", "4.00", d(2025, 1, 15))); },
         {"6.00/10.00", "5.00/5.00", "10.00/6.00", "0.00/0.00", "0.00/0.00"}},
        {"a receipt dated before both", "2",
         [&](const std::string& code, int64_t) { ASSERT_TRUE(receive(code, "5", "4.00", d(2024, 12, 1))); },
         {"3.00/5.00", "8.00/10.00", "10.00/6.00", "0.00/0.00", "0.00/0.00"}},
        {"every layer used up", "2", [&](const std::string& code, int64_t) { ASSERT_TRUE(issue(code, "18")); },
         {"0.00/0.00", "0.00/0.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"more issued than there were layers, then eleven receipts of 1", "10",
         [&](const std::string& code, int64_t) {
             // 18 are left, so the stock falls to -1. Of the eleven receipts the first yields no
             // layer and the other ten hold 1 each, just enough for the issue of 10. The list has
             // 16 rows: 13 receipts and 3 issues.
             ASSERT_TRUE(issue(code, "19"));  // the first receipt only makes the stock up to 0
             for (int r = 0; r < 11; ++r) ASSERT_TRUE(receive(code, "1", "4.00"));
         },
         std::vector<std::string>(16, "0.00/0.00")},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = add_item("LAYERS-" + std::to_string(k++));
        const std::string oldest = receive(code, "10", "2.00", d(2025, 1, 1)).value();
        receive(code, "10", "3.00", d(2025, 2, 1));
        // This first issue matters: had the engine remembered the layers from it, the change made
        // by the next step would make that memory outdated.
        ASSERT_TRUE(issue(code, "2"));
        // The record number is looked up here because the cases that alter the oldest layer go to
        // its row directly.
        c.between(code, movement(oldest).recno());
        ASSERT_TRUE(issue(code, c.qty));
        EXPECT_EQ(layers(code), c.layers);
    }
}

TEST_F(MoveTest, LowStockWarnings) {
    struct Case {
        int mode;
        const char* left;  // stock left after the issue (none reserved)
        const char* expected;  // title; "" no message
    };
    // The items have a minimum of 5 and a re-order level of 10. Mode 1 stays silent even at -1.
    // Mode 2 speaks at 10 but not at 11, mode 3 at 5 but not at 6, so a level counts once it is
    // reached. The mode 4 row must stay last: the check after the loop reads the message it leaves
    // behind.
    const Case cases[] = {
        {1, "-1", ""},
        {2, "0", "WARNING"},
        {3, "-2", "WARNING"},
        {2, "10", "Stock quantity low"},  // at the re-order level
        {2, "11", ""},
        {3, "5", "Stock quantity low"},
        {3, "6", ""},
        {4, "3", "Stock quantity low"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        change([&](frame::CompanyContext& co) { co.app_sc_low_stock = c.mode; });
        const std::string code = add_item("LOW-" + std::to_string(k++),
                                          {{sc_st::st_qty_min, Value(n("5"))}, {sc_st::st_qty_ord, Value(n("10"))}},
                                          "Low one");
        receive(code, "20", "1.00");
        // Clears what the receipt may have told, so that one message means one from the issue.
        told().clear();
        // The quantity is worked back from the stock wanted: to leave -2 of 20, 22 are issued.
        issue(code, (n("20") - n(c.left)).to_string().c_str());
        if (!*c.expected) {
            EXPECT_TRUE(told().empty());
            continue;
        }
        ASSERT_EQ(told().size(), 1u);
        // A message is recorded as its title, a colon and the text.
        EXPECT_EQ(told()[0].substr(0, told()[0].find(':')), c.expected);
        EXPECT_NE(told()[0].find("Item SKU: LOW-"), std::string::npos);
        EXPECT_NE(told()[0].find("\r\nDescription: Low one\r\n\r\n"), std::string::npos);
    }
    // Mode 4 below both levels tells the minimum only.
    EXPECT_NE(told()[0].find("below the minimum quantity.  "), std::string::npos);
}

TEST_F(MoveTest, RefusedMovementsWriteNothing) {
    const std::string code = add_item("BAD-1");
    receive(code, "5", "1.00");
    const std::string gone = add_item("BAD-2");
    item(gone).delete_record();
    struct Case {
        std::string cscode;
        const char* qty;
        const char* message;            // told and the refusal, "" none (the quantity refused)
        const char* out = nullptr;      // the stock-out's, where it differs
    };
    // The three quantities fail in different ways: nothing to move, a negative amount, and one too
    // large for its field. The last row passes the code check and fails for want of a data record,
    // where putting in and taking out word the refusal differently.
    const Case cases[] = {
        {"     999", "1", "Stock item (internal ref. 999) could not be found?    "},
        {code, "0", ""},
        {code, "-1", ""},
        {code, "1000000000", ""},
        {gone, "1", "Data record for stock item BAD-2 could not be found?    ",
         "Stock item (internal ref. 2) details could not be found?    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        told().clear();
        const int64_t before = movements();
        // The refusal is the text told, without its trailing blanks.
        const std::string why =
            *c.message ? text::rtrim(c.message) : "The quantity of a stock movement must be above 0 and fit its field.";
        EXPECT_EQ(receive(c.cscode, c.qty, "1.00").reason(), why);
        EXPECT_EQ(issue(c.cscode, c.qty).reason(), c.out ? text::rtrim(c.out) : why);
        EXPECT_EQ(movements(), before);
        EXPECT_EQ(stock(code), n("5"));
        if (*c.message) {
            ASSERT_FALSE(told().empty());
            // Both calls tell something; the first entry is the one from the receipt.
            EXPECT_EQ(told()[0], std::string("Lookup failed: ") + c.message);
        } else {
            // A bad quantity is refused through the result alone, and the user is shown nothing.
            EXPECT_TRUE(told().empty());
        }
    }
    // Repeated one call at a time so that the last message can be tied to the call that told it.
    receive(gone, "1", "1");
    EXPECT_EQ(told().back(), "Lookup failed: Data record for stock item BAD-2 could not be found?    ");
    issue(gone, "1");
    EXPECT_EQ(told().back(), "Lookup failed: Stock item (internal ref. 2) details could not be found?    ");
}

// Every refusal of the stock calls leaves every stock table and the counters as they were.
TEST_F(MoveTest, RefusedCallsLeaveTheStockTablesAsTheyWere) {
    const std::string code = add_item("KEEP-1");
    receive(code, "5", "1.00");
    const std::string gone = add_item("KEEP-2");
    item(gone).delete_record();
    // The lock must come from a different session: one held by the caller's own would not stand in
    // the way.
    db::DataSession other(environment());
    const std::string held = add_item("KEEP-3");
    receive(held, "4", "2.00");
    db::Cursor& st = other.open("sc_st");
    st.set_order(sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(held));
    ASSERT_TRUE(st.lock_record());
    struct Case {
        const char* what;
        // Kept as a function, so that the call runs after the first snapshot and not while the
        // table of cases is being built.
        std::function<std::string()> call;  // the refusal's reason
        std::string reason;
    };
    const std::string unfit = "The quantity of a stock movement must be above 0 and fit its field.";
    const Case cases[] = {
        {"in, no item", [&] { return receive("     999", "1", "1.00").reason(); },
         "Stock item (internal ref. 999) could not be found?"},
        {"in, no quantity", [&] { return receive(code, "0", "1.00").reason(); }, unfit},
        {"out, too many", [&] { return issue(code, "1000000000").reason(); }, unfit},
        {"out, no data record", [&] { return issue(gone, "1").reason(); },
         "Stock item (internal ref. " + text::trim(gone) + ") details could not be found?"},
        {"at cost, no item", [&] { return sc_get_stock(book(), "     999", 1).reason(); },
         "Stock item record not found?\r\nSuggest you reindex as soon as possible."},
        {"at cost, no data record", [&] { return sc_get_stock(book(), gone, 1).reason(); },
         "Stock item data record not found?\r\nSuggest you reindex as soon as possible."},
        {"rebuild, no data record", [&] { return sc_stock_rebalance(book(), gone).reason(); },
         "Stock item (internal ref. " + text::trim(gone) + ") has no data record."},
        {"rebuild, held elsewhere", [&] { return sc_stock_rebalance(book(), held).reason(); },
         "Unable to update the stock record itself because it's locked by another form or user?"},
    };
    const auto tables = {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "ac_st"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole tables also catches changes that counting rows would miss, such as a
        // touched quantity or a counter that moved on.
        const std::string before = acc::testing::table_snapshot(environment(), tables);
        EXPECT_EQ(c.call(), c.reason);
        EXPECT_EQ(acc::testing::table_snapshot(environment(), tables), before);
    }
    st.unlock_record();
}

TEST_F(MoveTest, CallerHoldingTheItemKeepsItsLock) {
    // A window that holds the item (the adjustment window) moves its stock through the engine.
    const std::string code = add_item("HELDBY");
    // The lock is taken in the fixture's session, the same one the three calls work in. They have
    // to accept it as their own and not release it when they finish.
    ASSERT_TRUE(item(code).lock_record());
    receive(code, "2", "1.00");
    issue(code, "1");
    sc_get_stock(book(), code, 1);
    EXPECT_EQ(stock(code), n("0"));
    db::DataSession other(environment());
    db::Cursor& st = other.open("sc_st");
    st.set_order(sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(code));
    // Tried from another session, a failure here means that the first lock has outlasted the three
    // calls. The same attempt succeeds as soon as the holder lets go, so nothing else was in the
    // way.
    EXPECT_FALSE(st.lock_record());
    item(code).unlock_record();
    EXPECT_TRUE(st.lock_record());
    // The caller writes the stock-out's movement.
    table("sc_mo").append({{sc_mo::mo_scode, Value(code)}, {sc_mo::mo_mref, Value("     960")},
                           {sc_mo::mo_date, Value(d(2025, 3, 1))}, {sc_mo::mo_type, Value(Decimal(kit_build))},
                           {sc_mo::mo_qty, Value(n("-1"))}, {sc_mo::mo_cstprc, Value(n("1"))},
                           {sc_mo::mo_cstper, Value(Decimal(1))}, {sc_mo::mo_cost, Value(n("1.00"))}});
}

TEST_F(MoveTest, CallersItemRecordStaysWholeAcrossMovements) {
    // A window's work area on the item data stays on its record with every field, those a
    // movement does not read included, whichever item the movements move.
    const std::string moved = add_item("MOVED", {{sc_st::st_extra, Value("moved's extra")}});
    const std::string shown = add_item("SHOWN", {{sc_st::st_extra, Value("shown's extra")}});
    receive(shown, "7", "1.00");
    // Looking the item up also leaves the work area on SHOWN, which is the position the next two
    // movements must not disturb.
    const int64_t shown_rec = item(shown).recno();
    receive(moved, "3", "1.00");
    issue(moved, "1");
    // Fetched without a new seek: item() would go back to the record and hide a pointer that had
    // moved.
    db::Cursor& st = table("sc_st");
    EXPECT_EQ(st.recno(), shown_rec);
    EXPECT_EQ(st.trimmed(sc_st::st_extra), "shown's extra");
    EXPECT_EQ(st.number(sc_st::st_qty_stk), n("7"));
    // On the moved item itself: the new stock, and the fields the movement left alone.
    item(moved);
    // 3 - 1 - 1 = 1 must appear in the cursor already standing on the record, without the caller
    // reading it again.
    issue(moved, "1");
    EXPECT_EQ(st.number(sc_st::st_qty_stk), n("1"));
    EXPECT_EQ(st.trimmed(sc_st::st_extra), "moved's extra");
    EXPECT_EQ(item(moved).trimmed(sc_st::st_extra), "moved's extra");
}

TEST_F(MoveTest, MovementsMakeArchivedItemsLive) {
    const std::string code = add_item("ARCH");
    code_record(code).replace(sc_sf::sf_status, Value("A"));
    receive(code, "1", "1.00");
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "");
    // The receipt has cleared the status, so it is set again to test the issue on its own.
    code_record(code).replace(sc_sf::sf_status, Value("A"));
    issue(code, "1");
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "");
}

TEST_F(MoveTest, SalesTotalsByYearAndMonth) {
    const std::string code = add_item("SOLD");
    receive(code, "10", "1.00", d(2024, 6, 1));
    struct Sale {
        Date date;
        const char* qty;
    };
    // The second entry is a return, with a negative quantity. The last two dates lie outside the
    // years that have totals.
    for (const Sale& s : {Sale{d(2025, 2, 3), "3"}, Sale{d(2025, 2, 20), "-1"}, Sale{d(2018, 1, 5), "2"},
                          Sale{d(2026, 1, 5), "1"}}) {
        const Decimal q = n(s.qty);
        StockMove m = move(code, q.abs().to_string().c_str(), "1.00", s.date, q > 0 ? sold : returned_from_customer);
        // The movement changes the stock, and the separate call after it books the sales figures,
        // with the sign of the quantity: value 4 and cost 1 for each unit.
        if (q > 0) sc_stock_out(book(), m);
        else sc_put_stock(book(), m);
        sc_stock_sales(book(), code, s.date, q, q * 4, q);
    }
    // 3 sold less 1 returned is 2, worth 8 at 4 each, with a cost of 2.
    EXPECT_EQ(slot_year_total(code, "2025", data::sc_to::to_sqty), n("2"));
    EXPECT_EQ(slot_year_total(code, "2025", data::sc_to::to_sval), n("8"));
    EXPECT_EQ(slot_year_total(code, "2025", data::sc_to::to_cval), n("2"));
    // Seven years back and after the current year: in no yearly total.
    EXPECT_EQ(slot_year_total(code, "2018", data::sc_to::to_sqty), -1);
    EXPECT_EQ(slot_year_total(code, "2026", data::sc_to::to_sqty), -1);
    // The monthly rows follow their own rule: the sale of January 2018 is found in them although
    // it has no yearly total.
    db::Cursor& sd = record(data::sc_sd::by_item_year, code + "2025");
    EXPECT_EQ(sd.number(data::sc_sd::sd_feb), n("2"));
    EXPECT_EQ(record(data::sc_sd::by_item_year, code + "2018").number(data::sc_sd::sd_jan), n("2"));
}

TEST_F(MoveTest, ChangeHistoryCopiesTheMovement) {
    const std::string code = add_item("HIST");
    const std::string mref = receive(code, "4", "2.50").value();
    db::Cursor& mo = movement(mref);
    // Gives the movement an edit stamp that differs from the book's own date and user, so that the
    // history shows which of the two was copied.
    mo.replace({{sc_mo::mo_eddate, Value(d(2025, 3, 9))}, {sc_mo::mo_edtime, Value("09:15:00")},
                {sc_mo::mo_edwho, Value("ANNE")}});
    EXPECT_TRUE(sc_record_change(book(), mo, "D"));
    // The caller's selected work area is the same after the call, although the history is written
    // to another table.
    EXPECT_EQ(ds->selected()->alias(), "sc_mo");
    EXPECT_TRUE(sc_record_change(book(), movement(mref), "E", "EDIT1"));
    db::DataSession s(environment());
    db::Cursor& md = s.open("sc_md");
    md.set_order(data::sc_md::by_movement);
    std::vector<std::string> rows;
    md.scan(mref, [&](db::Cursor& r) {
        rows.push_back(r.trimmed(data::sc_md::md_action) + "|" + r.trimmed(data::sc_md::md_edcode) + "|" +
                       r.date(data::sc_md::md_eddate).dtos() + "|" + r.trimmed(data::sc_md::md_edwho) + "|" +
                       r.number(data::sc_md::md_qty).to_string(2) + "|" + r.number(data::sc_md::md_cost).to_string(2) +
                       "|" + r.trimmed(data::sc_md::md_scode));
        return true;
    });
    // An E row takes date and name from the movement's edit stamp, a D row from the book's clock
    // and user. The E row comes first though it was written second, as the scan follows the
    // by_movement order.
    EXPECT_EQ(rows, (std::vector<std::string>{"E|EDIT1|20250309|ANNE|4.00|10.00|" + code,
                                              "D||20250314|TEST|4.00|10.00|" + code}));
}

// A movement that waits for its item while another program holds it works from the item
// as that program left it, not as it read it before the wait.
TEST_F(MoveTest, MovementThatWaitedForTheItemTakesItAsItsHolderLeftIt) {
    const std::string code = add_item("WAITED");
    receive(code, "10", "1.00");
    // The pipe tells the parent when the child holds the lock, so the parent cannot issue before
    // it.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t pid = in_child([&](const frame::Book& b) {
        db::Cursor& st = b.data.open("sc_st");
        st.set_order(sc_st::by_code);
        // The exit codes differ by step, so a failing status tells which one went wrong.
        if (!st.seek_exact(code) || !st.lock_record()) _exit(2);
        if (write(held[1], "x", 1) != 1) _exit(3);
        // Time for the parent to read the old stock and start its issue, which then has to wait
        // for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Its own hold counts as held: the receipt goes in while the item stays held.
        if (!sc_put_stock(b, move(code, "5", "3.00", d(2025, 3, 1), received_from_supplier))) _exit(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        st.unlock_record();
    });
    char x;
    ASSERT_EQ(read(held[0], &x, 1), 1);
    // Leaves the parent's cursor with the stock of 10. An issue worked out from that figure would
    // store 7 and lose the receipt of 5.
    EXPECT_EQ(item(code).number(sc_st::st_qty_stk), n("10"));  // read before the holder's receipt
    ASSERT_TRUE(issue(code, "3"));
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(held[0]);
    close(held[1]);
    // 10 + 5 - 3 = 12, and the cost is 10.00 + 15.00, as the issue carries no cost.
    EXPECT_EQ(stock(code), n("12"));
    EXPECT_EQ(total_cost(code), n("25.00"));
}

// Two programs moving one item at once, one putting stock in and one taking it out: each
// movement works from the item as the other's last committed movement left it, so no
// quantity or cost is lost whichever of them finds the item held and whichever finds its
// first reads outdated by the time its transaction begins.
TEST_F(MoveTest, TwoProgramsMovingOneItemAtOnceLoseNothing) {
    const std::string code = add_item("BOTH");
    receive(code, "1000", "1.00");
    constexpr int each = 100;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = in_child([&](const frame::Book& b) {
        // Its first receipt made (its tables open), it tells the parent to begin.
        for (int k = 0; k < each; ++k) {
            if (!sc_put_stock(b, move(code, "1", "2.00", d(2025, 3, 2), received_from_supplier))) _exit(3);
            // The signal is sent once, after the first receipt, so that the loops of the two
            // processes overlap.
            if (k == 0 && write(ready[1], "x", 1) != 1) _exit(2);
        }
    });
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    // Refusals are counted and not asserted inside the loop, so the child is still waited for and
    // the pipe closed before the test judges them.
    int refused = 0;
    for (int k = 0; k < each; ++k)
        if (!issue(code, "1")) ++refused;
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(refused, 0);
    // The opening receipt plus 100 movements from each process. A lost update would show in the
    // stock, a lost row here.
    EXPECT_EQ(movements(), 1 + 2 * each);
    EXPECT_EQ(stock(code), n("1000"));
    EXPECT_EQ(total_cost(code), n("1200.00"));  // 1000.00 in, 200.00 received, issues at no cost
}

TEST_F(MoveTest, KilledMidMovementLeavesTheItemWhole) {
    const std::string code = add_item("KILL");
    receive(code, "1000", "1.00");
    const pid_t pid = in_child([&](const frame::Book& b) {
        // Endless on purpose: the process ends by being killed, at whatever point of a movement it
        // has reached. Receipts and adjustments of 3 alternate, so either kind can be the one cut
        // short.
        for (int k = 0;; ++k) {
            StockMove m = move(code, "3", "2.00", d(2025, 3, 3), k % 2 ? adjustment : received_from_supplier);
            if (k % 2) sc_stock_out(b, m);
            else sc_put_stock(b, m);
        }
    });
    // Long enough for a number of movements to be completed, which the count below confirms; with
    // none, the kill would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Shows that the child was still at work when the signal came and had not ended by itself.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_GT(movements(), 3);
    // The stock check of the tear-down holds the item to its movements.
    EXPECT_TRUE(acc::testing::stock_problems(environment()).empty());
}

}  // namespace
}  // namespace acc::stock::testing
