// Stock adjustments through the engine: the value of a decrease under every valuation
// method moves the stock account and the item's total cost alike, an increase keeps its
// assumed cost, the legs and their notes, and the refusals that leave every table as it
// was.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "stock/sc_adjust.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace th = data::nl_th;

// The stock company with a stock account (slot 160), a write-off account and reasons:
// DAMAGE and COUNT post to the write-off account, NONE names no account, GONE names an
// account the chart no longer has.
class ScAdjust : public StockTest {
protected:
    // The accounts are created first because the stock slot and the reasons store their codes. The
    // item's list cost of 6.50 per one is the figure that later tests compare an assumed cost
    // with.
    void SetUp() override {
        StockTest::SetUp();
        stock_account = add_account("1001", "Stock", nominal::asset);
        writeoff = add_account("5200", "Stock write-off", nominal::expense);
        set_text(slot::sc_stock_account, stock_account);
        reason("DAMAGE", "Damaged goods", writeoff);
        reason("COUNT", "Stock count", writeoff);
        reason("NONE", "No account", "");
        reason("GONE", "Old account", "99999999");
        item_code = add_item("BOLT", {{sc_st::st_cost, Value(n("6.50"))}, {sc_st::st_cstper, Value(Decimal(1))}});
    }
    // Adds a reason as a code record of type K, whose first account field names the account that
    // takes the other side of the adjustment.
    void reason(const char* code, const char* desc, const std::string& account) {
        table("ac_cd").append({{"cd_type", Value("K")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                               {"cd_ncode1", Value(account)}});
    }
    // Builds a valid adjustment of the current item for a test to alter. The sign of the quantity
    // decides the direction. The default cost of 12.00 differs from the list cost of 6.50, so a
    // result shows which of the two was used.
    Adjustment adjust(const char* qty, const char* reason_code = "DAMAGE", const char* cost = "12.00") {
        Adjustment a;
        a.cscode = item_code;
        a.quantity = n(qty);
        a.assumed_cost = n(cost);
        a.reason = reason_code;
        a.date = d(2025, 3, 10);
        return a;
    }
    struct Leg {
        std::string account;
        Decimal debit, credit;
        std::string desc, notes, tcode;
    };
    // Reads the ledger lines of one posting group in the order of the group index, with
    // descriptions trimmed but notes left whole. A group without lines gives an empty list, so
    // tests check the size before they index into it.
    std::vector<Leg> legs(const std::string& group) {
        std::vector<Leg> v;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(th::by_group);
        t.scan(group, [&](db::Cursor& r) {
            v.push_back({r.text(th::th_ncode), r.number(th::th_debit), r.number(th::th_credit),
                         text::trim(r.text(th::th_desc)), r.text(th::th_notes), r.text(th::th_tcode)});
            // Returning true keeps the scan going to the end of the group.
            return true;
        });
        return v;
    }
    std::string stock_account, writeoff, item_code;
};

TEST_F(ScAdjust, ADecreaseUnderEachMethodMovesTheStockAccountAndTheTotalCostAlike) {
    struct Case {
        int method;
        const char* value;  // 4 of 10 at 5.00 (oldest) and 10 at 7.00, list cost 6.50
    };
    // Worked values for four units: oldest first 4 x 5.00 = 20.00; newest first and last cost 4 x
    // 7.00 = 28.00; average (50.00 + 70.00) / 20 = 6.00, so 24.00; list 4 x 6.50 = 26.00. The
    // assumed cost of 12.00 plays no part in a decrease.
    for (const Case& k : {Case{fifo, "20.00"}, Case{lifo, "28.00"}, Case{avco, "24.00"}, Case{list, "26.00"},
                          Case{last, "28.00"}}) {
        SCOPED_TRACE(k.method);
        // A fresh item for each method, so that no case sees stock already reduced by the one
        // before.
        const std::string code = add_item("M" + std::to_string(k.method), {{sc_st::st_cost, Value(n("6.50"))}});
        receive(code, "10", "5.00", d(2025, 3, 1));
        receive(code, "10", "7.00", d(2025, 3, 2));
        set_method(k.method);
        // The adjustment builder takes its item from this member, so it must point at the new item
        // before the call.
        item_code = code;
        const Decimal before = total_cost(code);
        // The quoted value is asked for before the adjustment is posted, while the stock it is
        // worked out from is still there. It must match what is then posted.
        EXPECT_EQ(sc_adjust_value(book(), code, n("4")).cost, n(k.value));
        auto r = sc_stock_adjust(book(), adjust("-4"));
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(r->value, -n(k.value));
        // The fall in the item's total cost, the movement's cost and both ledger legs must all be
        // the same amount; otherwise the stock account and the stock records drift apart.
        EXPECT_EQ(before - total_cost(code), n(k.value));
        EXPECT_EQ(movement(r->mref).number(sc_mo::mo_cost), n(k.value));
        EXPECT_EQ(movement(r->mref).number(sc_mo::mo_qty), n("-4"));
        const auto l = legs(r->group);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].account, stock_account);
        EXPECT_EQ(l[0].credit, n(k.value));
        EXPECT_EQ(l[1].account, writeoff);
        EXPECT_EQ(l[1].debit, n(k.value));
        // Twenty received less four leaves sixteen, whatever the method.
        EXPECT_EQ(stock(code), n("16"));
    }
}

TEST_F(ScAdjust, ADecreaseThatEmptiesTheStockTakesAllOfItsTotalCost) {
    receive(item_code, "3", "5.00");
    set_method(list);  // 3 x 6.50 = 19.50 would leave the stock account 4.50 below
    auto r = sc_stock_adjust(book(), adjust("-3"));
    ASSERT_TRUE(r) << r.reason();
    // Three received at 5.00 cost 15.00, and that is what goes out, although the list method is
    // set. Taking the whole remaining cost leaves no value behind on an item with no stock.
    EXPECT_EQ(r->value, n("-15.00"));
    EXPECT_EQ(total_cost(item_code), Decimal(0));
}

TEST_F(ScAdjust, AnIncreaseKeepsItsAssumedCostWithLegsNotesAndTrace) {
    table("sc_sf");
    // A code of 20 characters makes the leg's description 45 long, enough to show the cut to 40.
    code_record(item_code).replace("sf_sku", Value("BOLT-WITH-A-LONG-COD"));
    auto r = sc_stock_adjust(book(), adjust("5"));
    ASSERT_TRUE(r) << r.reason();
    // An increase is valued at its assumed cost: 5 x 12.00 = 60.00.
    EXPECT_EQ(r->value, n("60.00"));
    // The movement keeps the reason code in its account field, padded to eight characters.
    EXPECT_EQ(movement(r->mref).text(sc_mo::mo_acode), "DAMAGE  ");
    EXPECT_EQ(movement(r->mref).number(sc_mo::mo_type), Decimal(adjustment));
    EXPECT_EQ(text::trim(movement(r->mref).text(sc_mo::mo_cmeth)), "CS");  // edited from the list cost 6.50
    const auto l = legs(r->group);
    ASSERT_EQ(l.size(), 2u);
    // For an increase the sides swap: the stock account is debited and the reason's account
    // credited.
    EXPECT_EQ(l[0].account, stock_account);
    EXPECT_EQ(l[0].debit, n("60.00"));
    EXPECT_EQ(l[1].credit, n("60.00"));
    // Each leg can be traced to its stock movement through the movement's reference.
    EXPECT_EQ(l[0].tcode, r->mref);
    EXPECT_EQ(l[0].desc, "Adj: Damaged goods  SKU: BOLT-WITH-A-LON");  // cut to 40
    EXPECT_EQ(l[0].desc.size(), 40u);
    EXPECT_EQ(l[1].notes,
              "Quantity: 5.00\r\nAssumed cost: 12.00\r\nCost per: 1.00\r\nActual total cost: 60.00\r\n"
              "Reason for adj: Damaged goods\r\n");

    // Cost per 10: three at 7.00 per 10 are worth 2.10; at the list cost the trace is "C".
    auto small = adjust("3", "DAMAGE", "7.00");
    // The assumed cost now covers ten units, so the value is 3 x 7.00 / 10.
    small.cost_per = 10;
    auto r2 = sc_stock_adjust(book(), small);
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->value, n("2.10"));
    auto plain = adjust("1", "DAMAGE", "6.50");
    EXPECT_EQ(text::trim(movement(sc_stock_adjust(book(), plain)->mref).text(sc_mo::mo_cmeth)), "C");
}

TEST_F(ScAdjust, ADecreaseShowsItsValueNegativeInTheNotes) {
    // List cost and receipt cost are both 12.00, so five units are worth 60.00 and the valuation
    // method cannot change the result.
    item(item_code).replace({{sc_st::st_cost, Value(n("12.00"))}});
    receive(item_code, "10", "12.00");
    auto r = sc_stock_adjust(book(), adjust("-5"));
    ASSERT_TRUE(r);
    const auto l = legs(r->group);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[0].notes.find("Actual total cost: -60.00\r\n"), std::string::npos) << l[0].notes;
}

TEST_F(ScAdjust, AZeroValueMovesStockOnly) {
    // With no value there is nothing to post: the quantity moves, but no ledger line is written
    // and the item's total cost stays at zero.
    auto z = sc_stock_adjust(book(), adjust("2", "DAMAGE", "0"));
    ASSERT_TRUE(z) << z.reason();
    EXPECT_TRUE(legs(z->group).empty());
    EXPECT_EQ(stock(item_code), n("2"));
    EXPECT_EQ(total_cost(item_code), Decimal(0));
    EXPECT_EQ(count("nl_th"), 0);
}

TEST_F(ScAdjust, ACountIsNotedInTheItemsLog) {
    receive(item_code, "10", "5.00");
    auto a = adjust("-2", "COUNT");
    // This flag makes the adjustment record a stock count: the item's last count date is set, and
    // its log notes the quantity expected before the adjustment, here 10.00, beside the change of
    // -2.00.
    a.counted = true;
    ASSERT_TRUE(sc_stock_adjust(book(), a));
    EXPECT_EQ(item(item_code).date(sc_st::st_lstake), d(2025, 3, 10));
    EXPECT_NE(item(item_code).text(sc_st::st_log).find("Stock counted on 10/03/2025, expected: 10.00  adjustment made of -2.00\r\n"),
              std::string::npos)
        << item(item_code).text(sc_st::st_log);
}

TEST_F(ScAdjust, RefusalsMoveNothing) {
    receive(item_code, "10", "5.00");
    // Reserved units cannot be adjusted away, so four reserved out of ten leave six to take.
    item(item_code).replace({{sc_st::st_qty_res, Value(Decimal(4))}});
    // Six of the ten are free; 6.01 is refused.
    EXPECT_FALSE(sc_stock_adjust(book(), adjust("-6.01")));
    struct Case {
        Adjustment a;
        std::string why;
    };
    // Each of these starts from a valid adjustment and spoils one field, so the reason given can
    // only come from that field.
    auto opening = adjust("0");
    opening.opening = true;
    auto no_per = adjust("1");
    no_per.cost_per = 0;
    auto undated = adjust("1");
    undated.date = Date();
    // Nothing is wrong with this one; it is kept until the stock account is taken away after the
    // loop.
    auto no_stock = adjust("1");
    // Builds the expected message around the value, using the company's own name for its ledger.
    auto too_big = [&](const std::string& value) {
        return "The value of this adjustment, " + value + ", is more than a stock movement's cost or the " +
               book().company().app_nl + " can hold.";
    };
    const std::vector<Case> cases = {
        {adjust("-6.01"), insufficient_stock_text},
        {adjust("1", "NOSUCH"), no_reason_text},
        {adjust("1", "GONE"), reason_account_text(book().company())},
        // Stock never moves without its legs.
        {adjust("1", "NONE"), reason_account_text(book().company())},
        {adjust("-1", "NONE"), reason_account_text(book().company())},
        // A cost price a movement cannot keep (it would be written at cost 0 beside legs
        // of 200,000,000,000.00), and values no movement cost or leg holds.
        {adjust("1", "DAMAGE", "200000000000"),
         "The 'assumed cost' of 200,000,000,000.00 is more than a stock movement's cost price can hold."},
        {adjust("100", "DAMAGE", "99999999999"), too_big("9,999,999,999,900.00")},
        {adjust("11", "DAMAGE", "99999999999"), too_big("1,099,999,999,989.00")},
        {opening, "Opening stock level must be larger than zero."},
        {adjust("1", "DAMAGE", "-1"), "The 'assumed cost' can not be less than zero."},
        {no_per, "The 'cost per' must be greater than zero.  (usually it's one)"},
        {undated, "The adjustment needs a date."},
    };
    // Taken after the receipt in the setup, so any later difference comes from a refused
    // adjustment.
    const int64_t moves = count("sc_mo");
    // A refusal must not use up a movement number either, so the counter is compared as well as
    // the tables.
    const Decimal counter = slot_num(frame::counter::sc_movement);
    for (const Case& k : cases) {
        auto r = sc_stock_adjust(book(), k.a);
        ASSERT_FALSE(r) << k.why;
        // The exact text is compared, so a case refused for some other reason does not pass.
        EXPECT_EQ(r.reason(), k.why);
    }
    set_text(slot::sc_stock_account, "");
    auto r = sc_stock_adjust(book(), no_stock);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), no_stock_account_text(book().company()));
    EXPECT_EQ(count("sc_mo"), moves);
    EXPECT_EQ(slot_num(frame::counter::sc_movement), counter);
    EXPECT_EQ(count("nl_th"), 0);
    // The ten units at 5.00 are untouched after all the refusals, in quantity and in cost.
    EXPECT_EQ(stock(item_code), n("10"));
    EXPECT_EQ(total_cost(item_code), n("50.00"));
    // The widest value that fits goes through, its movement at the cost posted.
    set_text(slot::sc_stock_account, stock_account);
    // Ten at 99,999,999,999 come to 999,999,999,990.00, which fits, while eleven were refused
    // above at 1,099,999,999,989.00.
    auto wide = sc_stock_adjust(book(), adjust("10", "DAMAGE", "99999999999"));
    ASSERT_TRUE(wide) << wide.reason();
    EXPECT_EQ(movement(wide->mref).number(sc_mo::mo_cost), n("999999999990.00"));
    EXPECT_EQ(legs(wide->group)[0].debit, n("999999999990.00"));
}

TEST_F(ScAdjust, TheStockAccountIsThePurchaseAnalysisCodesWhenItNamesOne) {
    const std::string other = add_account("1002", "Stock held elsewhere", nominal::asset);
    // A purchase analysis code is a record of type R; the item points to it by code, and its first
    // account field names the stock account to use.
    table("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("PARTS")}, {"cd_ncode1", Value(other)}});
    item(item_code).replace({{sc_st::st_pacode, Value("PARTS")}});
    // The company's stock account is still set, so this shows that the analysis code's account
    // takes precedence. The posted leg below must use the same account as this lookup.
    EXPECT_EQ(sc_adjust_stock_account(book(), item_code), other);
    auto r = sc_stock_adjust(book(), adjust("1"));
    ASSERT_TRUE(r);
    EXPECT_EQ(legs(r->group)[0].account, other);
}

TEST_F(ScAdjust, AnOpeningBalanceIsATypeSixMovementWithItsAuthoriser) {
    // The quantity must be above zero, as an opening balance of nothing is refused.
    auto a = adjust("8", "COUNT", "6.50");
    a.opening = true;
    a.auth_by = "MANAGER";
    a.auth_on = d(2025, 3, 10);
    auto r = sc_stock_adjust(book(), a);
    ASSERT_TRUE(r);
    // The opening flag alone changes the movement's type; the adjustment otherwise takes the same
    // route and carries its authoriser and date on to the movement.
    EXPECT_EQ(movement(r->mref).number(sc_mo::mo_type), Decimal(opening_balance));
    EXPECT_EQ(text::trim(movement(r->mref).text(sc_mo::mo_auth_by)), "MANAGER");
    EXPECT_EQ(movement(r->mref).date(sc_mo::mo_auth_on), d(2025, 3, 10));
}

}  // namespace
}  // namespace acc::stock::testing
