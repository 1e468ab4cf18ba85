// Customer special prices as the engine keeps them (the save with its stamps, the checks,
// one price per customer and item, removing one or all), and the removals of the item
// window's relation pages: a supplier part, an alternative from either side and a
// supersession, each under its record lock.
#include <gtest/gtest.h>

#include "frame/procs/record_holds.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_sp = data::sc_sp;
namespace sc_xr = data::sc_xr;
namespace sc_mc = data::sc_mc;

// Saves and removes customer special prices, item links, supersessions and supplier parts through
// the stock engine, then reads the tables back to see what was really written. SetUp gives every
// test one item, two customers that may be given prices and three that are stopped. Tests build a
// price with price(), save it, and look at the record through sp() or live(). Locking is tested by
// holding a record elsewhere inside a block, expecting a refusal, and repeating the call once the
// block has ended. Rights are switched through user_profile[5]: '2' gives view only, '1' forbids
// some of the removals and '0' permits them.
class SpecialPriceTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // The tables have to exist before customer() appends to sl_ac and before any price is
        // saved.
        for (const char* t : {"sc_sp", "sl_ac"}) create(t);
        customer("       1", "ALPHA", 0);
        customer("       2", "BETA", 1);
        // The customer code is the status plus one, right-aligned in eight characters: status 3
        // gives code "       4" and account STOP3. This keeps clear of codes 1 and 2 above.
        for (int status : {3, 4, 5}) customer(("       " + std::to_string(status + 1)).c_str(), ("STOP" + std::to_string(status)).c_str(), status);
        bolt = add_item("BOLT", {}, "Hexagon bolt M8 x 40 zinc plated");
        // The tests below run into held records on purpose, so the patience for a lock is cut to a
        // single half second to keep them quick.
        book().state.get<frame::LockPatience>().half_seconds = 1;
    }
    void customer(const char* acode, const char* accno, int status) {
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)},
                               {"ac_name", Value(std::string(accno) + " Trading")}, {"ac_status", Value(Decimal(status))}});
    }
    // Builds a price for the bolt without saving it. The recno is left as constructed, which makes
    // the save add a record; a test that wants to change an existing price sets recno itself.
    CustomerPrice price(const char* accno, const char* value, int type = price_straight) {
        CustomerPrice p;
        p.scode = bolt;
        p.customer = accno;
        p.type = type;
        p.value = n(value);
        return p;
    }
    // Goes to a price by record number. Record order is set first so that no index decides the
    // position, and the refresh rereads the record, since the engine may have rewritten it after
    // this cursor last read it.
    db::Cursor& sp(int64_t recno) {
        db::Cursor& c = table("sc_sp");
        c.set_order(db::record_order);
        EXPECT_TRUE(c.go(recno));
        c.refresh();
        return c;
    }
    // Looks through a session of its own, so the cursors a test is holding are not moved. A record
    // number that cannot be reached and a record marked deleted both give false.
    bool live(std::string_view table_name, int64_t recno) {
        db::DataSession s(environment());
        db::Cursor& c = s.open(table_name);
        return c.go(recno) && !c.deleted();
    }
    std::string bolt;
};

// One record is saved four times: as new, with other notes and type, with another value, and to
// another customer. The update stamp is blank after the first two saves and set by the third.
TEST_F(SpecialPriceTest, SavingStampsCreationAndOnlyAChangedValue) {
    // The account is given in lower case to show that the lookup ignores case; the record still
    // gets ALPHA and its customer code.
    CustomerPrice p = price("alpha", "0");
    p.notes = "agreed by phone";
    p.rdate = d(2026, 1, 1);
    const int64_t rec = sc_save_special_price(book(), p).value();
    db::Cursor& r = sp(rec);
    EXPECT_EQ(r.text(sc_sp::sp_scode), bolt);
    EXPECT_EQ(r.text(sc_sp::sp_acode), "       1");
    EXPECT_EQ(r.trimmed(sc_sp::sp_accno), "ALPHA");
    EXPECT_EQ(r.trimmed(sc_sp::sp_desc), "Hexagon bolt M8 x 40");  // the first 20 characters
    EXPECT_EQ(r.text(sc_sp::sp_notes), "agreed by phone");
    EXPECT_EQ(r.date(sc_sp::sp_rdate), d(2026, 1, 1));
    EXPECT_EQ(r.date(sc_sp::sp_cdate), book().now().date());
    EXPECT_EQ(r.trimmed(sc_sp::sp_cwho), text::trim(book().user));
    EXPECT_TRUE(r.date(sc_sp::sp_udate).blank());  // a new price of 0 has no update stamp
    // Notes and type alone leave the update stamp; a new value stamps it.
    p.recno = rec;
    // With recno set, the save changes the stored record. The value is still 0 here, so the update
    // stamp has to stay blank.
    p.notes = "confirmed";
    p.type = price_markup;
    ASSERT_TRUE(sc_save_special_price(book(), p));
    EXPECT_TRUE(sp(rec).date(sc_sp::sp_udate).blank());
    EXPECT_EQ(sp(rec).integer(sc_sp::sp_type), price_markup);
    // From 0 to 12.5 the value really changes, and that is what sets the update date.
    p.value = n("12.5");
    ASSERT_TRUE(sc_save_special_price(book(), p));
    EXPECT_EQ(sp(rec).date(sc_sp::sp_udate), book().now().date());
    EXPECT_EQ(sp(rec).number(sc_sp::sp_value), n("12.5"));
    // Saved to another customer, the price moves to that one and keeps its item.
    p.customer = "BETA";
    ASSERT_TRUE(sc_save_special_price(book(), p));
    EXPECT_EQ(sp(rec).text(sc_sp::sp_acode), "       2");
    EXPECT_EQ(sp(rec).text(sc_sp::sp_scode), bolt);
    // Still one record after four saves: the move to BETA rewrote the customer on the same record
    // and left no copy under ALPHA.
    EXPECT_EQ(table("sc_sp").count(), 1);
}

// Each refused price is checked by its exact reason, and the record count at the end shows that
// none of them was stored.
TEST_F(SpecialPriceTest, RefusedPricesWriteNothing) {
    const int64_t first = sc_save_special_price(book(), price("ALPHA", "9.5")).value();
    struct Case {
        CustomerPrice p;
        std::string reason;
    };
    // The customer is a good one, so the unknown item code is the only ground for refusal.
    CustomerPrice gone = price("ALPHA", "1");
    gone.scode = "     999";
    // Three limits, each broken alone: a type of 4, a value one penny below zero and a value of
    // thirteen digits.
    CustomerPrice bad_type = price("BETA", "1", 4), negative = price("BETA", "-0.01"), wide = price("BETA", "1000000000000");
    const std::vector<Case> cases = {
        {price("", "1"), price_text::customer_required},
        {price("NOBODY", "1"), price_text::customer_unknown},
        {price("STOP3", "1"), "[A/c STOPPED] STOP3 Trading"},
        {price("stop4", "1"), "[A/c STOPPED] STOP4 Trading"},
        {price("STOP5", "1"), "[A/c STOPPED] STOP5 Trading"},
        {bad_type, price_text::type_missing},
        {negative, price_text::negative},
        {wide, price_text::too_wide},
        {gone, price_text::item_missing},
        // A second price of the pair is named, the first being the one pricing reads.
        {price("ALPHA", "7", price_discount),
         "Customer ALPHA already has a special price for this stock item (9.50 price), which is the one used in "
         "pricing: change that price instead.  "},
    };
    for (const Case& c : cases) EXPECT_EQ(sc_save_special_price(book(), c.p).reason(), c.reason) << c.p.customer;
    // Moving another price onto the pair is the same second price.
    const int64_t beta = sc_save_special_price(book(), price("BETA", "3")).value();
    // This carries BETA's record number but names ALPHA, so it would leave ALPHA with two prices
    // for the bolt. The duplicate check has to cover changed records as well as new ones.
    CustomerPrice moved = price("ALPHA", "3");
    moved.recno = beta;
    EXPECT_NE(sc_save_special_price(book(), moved).reason().find("Customer ALPHA already has"), std::string::npos);
    // The record itself is no second price.
    CustomerPrice same = price("ALPHA", "9.75");
    // With its own record number the price must not be counted as its own duplicate, or no
    // existing price could ever be changed.
    same.recno = first;
    EXPECT_TRUE(sc_save_special_price(book(), same));
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_EQ(sc_save_special_price(book(), price("BETA", "1")).reason(), item_text::view_only);
    // The two are ALPHA's and BETA's. BETA's customer code is checked next, because a refused move
    // must not have altered the record halfway.
    EXPECT_EQ(table("sc_sp").count(), 2);
    EXPECT_EQ(sp(beta).text(sc_sp::sp_acode), "       2");
}

// Save and removal are refused with different texts while the record is held. Afterwards the same
// record is used to go through the rights and then a second removal.
TEST_F(SpecialPriceTest, ARecordHeldElsewhereIsNeitherSavedNorRemoved) {
    CustomerPrice p = price("ALPHA", "5");
    p.recno = sc_save_special_price(book(), p).value();
    {
        // The index key is the item code followed by the account padded to eight characters. The
        // hold lasts as long as holder does, so the inner block decides when the record is free
        // again.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_sp::by_item_account, bolt + "ALPHA   ");
        p.value = n("6");
        EXPECT_EQ(sc_save_special_price(book(), p).reason(), price_text::locked);
        EXPECT_EQ(sc_remove_special_price(book(), p.recno).reason(), price_text::remove_locked);
    }
    // The refused save asked for 6; the stored 5 shows that nothing was written before the lock
    // was obtained.
    EXPECT_EQ(sp(p.recno).number(sc_sp::sp_value), n("5"));
    // The record is free by now, so the refusal comes from the right alone. Setting '0' afterwards
    // lets the same call succeed.
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    EXPECT_EQ(sc_remove_special_price(book(), p.recno).reason(), price_text::may_not_delete);
    change([](frame::CompanyContext& co) { co.user_profile[5] = '0'; });
    ASSERT_TRUE(sc_remove_special_price(book(), p.recno));
    EXPECT_FALSE(live("sc_sp", p.recno));
    // Removing the same number again is reported as a missing record, so a deleted price does not
    // count as found.
    EXPECT_EQ(sc_remove_special_price(book(), p.recno).reason(), price_text::record_missing);
}

// Three prices are stored: ALPHA and BETA for the bolt, ALPHA for the nut. A held record does not
// stop the run; its account is handed back in the list of those left.
TEST_F(SpecialPriceTest, RemoveAllTakesWhatItCanLockAndNamesTheRest) {
    const std::string nut = add_item("NUT");
    for (const char* who : {"ALPHA", "BETA"}) ASSERT_TRUE(sc_save_special_price(book(), price(who, "2")));
    CustomerPrice other = price("ALPHA", "1");
    other.scode = nut;
    const int64_t nut_price = sc_save_special_price(book(), other).value();
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_sp::by_item_account, bolt + "BETA    ");
        const PricesRemoved r = sc_remove_all_special_prices(book(), bolt).value();
        EXPECT_EQ(r.removed, 1);
        EXPECT_EQ(r.left, std::vector<std::string>{"BETA"});
    }
    EXPECT_EQ(table("sc_sp").count(), 2);  // BETA's, held, and the other item's
    EXPECT_TRUE(live("sc_sp", nut_price));
    // With the hold gone, a second run picks up BETA's price, so the call can simply be repeated
    // for what was left.
    EXPECT_EQ(sc_remove_all_special_prices(book(), bolt).value().removed, 1);
    // An item without prices is no error: the call succeeds with a count of 0 and an empty list.
    const PricesRemoved none = sc_remove_all_special_prices(book(), bolt).value();
    EXPECT_EQ(none.removed, 0);
    EXPECT_TRUE(none.left.empty());
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    // A missing right refuses the whole call, unlike a held record, which is only listed. The
    // nut's price is there to be removed, and it stays.
    EXPECT_EQ(sc_remove_all_special_prices(book(), nut).reason(), price_text::may_not_delete);
    EXPECT_TRUE(live("sc_sp", nut_price));
}

TEST_F(SpecialPriceTest, TheDefaultMarkupIsBandM1sStandardMarkup) {
    // Of the three figures in the text only the first is taken, leading space and all, giving
    // 35.5. An empty text gives 0.
    set_text(data::ac_st::sc_standard_markups.number, " 35.5 40.00    50");
    EXPECT_EQ(sc_default_markup(book()), n("35.5"));
    set_text(data::ac_st::sc_standard_markups.number, "");
    EXPECT_EQ(sc_default_markup(book()), Decimal(0));
}

// The removals of the item window's relation pages.
TEST_F(SpecialPriceTest, AnAlternativeIsRemovedFromEitherSideAndOnlyBetweenTheTwo) {
    // Links are stored in one direction, so A and B are joined by two records. X-B and the
    // associated link B-A are there to catch a removal that matches on one item only or ignores
    // the link type.
    const std::string a = add_item("A"), b = add_item("B"), x = add_item("X");
    const int64_t ab = sc_add_link(book(), alternative_item, a, b, Decimal(0)).value();
    const int64_t ba = sc_add_link(book(), alternative_item, b, a, Decimal(0)).value();
    const int64_t xb = sc_add_link(book(), alternative_item, x, b, Decimal(0)).value();
    const int64_t assoc = sc_add_link(book(), associated_item, b, a, Decimal(1)).value();
    // From B's side the link B-A (stored from B) goes first, then A-B (stored from A).
    ASSERT_TRUE(sc_remove_alternative(book(), b, a));
    EXPECT_FALSE(live("sc_xr", ba));
    EXPECT_TRUE(live("sc_xr", ab));
    {
        db::Cursor& xr = table("sc_xr");
        xr.set_order(db::record_order);
        ASSERT_TRUE(xr.go(ab));
        // The hold needs the index key of this very record, so the cursor is first placed on A-B
        // by number and the key is then read from it.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_xr::by_type_item, xr.key(1));
        EXPECT_EQ(sc_remove_alternative(book(), b, a).reason(), alternative_text::locked);
    }
    ASSERT_TRUE(sc_remove_alternative(book(), b, a));
    EXPECT_FALSE(live("sc_xr", ab));
    EXPECT_EQ(sc_remove_alternative(book(), b, a).reason(), alternative_text::missing);
    EXPECT_TRUE(live("sc_xr", xb));     // X shares B as an alternative: untouched
    EXPECT_TRUE(live("sc_xr", assoc));  // an associated item is no alternative
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    // The link was stored from X, yet it is removed from B's side, and the right '1' that blocks
    // price removal does not block this.
    EXPECT_TRUE(sc_remove_alternative(book(), b, x));
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    // No link between A and B is left, but the answer is view only, not missing: the right is
    // checked before the link is looked for.
    EXPECT_EQ(sc_remove_alternative(book(), a, b).reason(), item_text::view_only);
}

// The old code is a record of its own that points to the item. Deleting it must end the lookup by
// OLD-1 and leave the item's record in place.
TEST_F(SpecialPriceTest, ADeletedSupersessionNoLongerLeadsToTheItem) {
    const std::string code = add_item("NEW");
    ASSERT_TRUE(sc_add_supersession(book(), code, "OLD-1", "Old one", false));
    // The lookup returns the alias's own record, whose scode is what the deletion takes. Passing
    // the item's code instead is refused as missing.
    const std::optional<StockCodeRecord> alias = sc_item_by_sku(book(), "OLD-1");
    ASSERT_TRUE(alias);
    EXPECT_EQ(sc_delete_supersession(book(), code).reason(), supersession_text::missing);  // an item, no alias
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_sf::by_code, alias->scode);
        EXPECT_EQ(sc_delete_supersession(book(), alias->scode).reason(), supersession_text::locked);
    }
    EXPECT_TRUE(sc_item_by_sku(book(), "OLD-1"));
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    // Right '1' refuses this deletion, as it does for special prices.
    EXPECT_FALSE(sc_delete_supersession(book(), alias->scode));
    change([](frame::CompanyContext& co) { co.user_profile[5] = '0'; });
    ASSERT_TRUE(sc_delete_supersession(book(), alias->scode));
    EXPECT_FALSE(sc_item_by_sku(book(), "OLD-1"));
    EXPECT_TRUE(sc_item_code_record(book(), code));
    EXPECT_EQ(sc_delete_supersession(book(), alias->scode).reason(), supersession_text::missing);
}

// A supplier part is refused while held and for a view-only user, but right '1' is enough to
// remove it, which differs from special prices and supersessions.
TEST_F(SpecialPriceTest, RemovingASupplierTriesItsLockOnceAndIsOpenToStockAccessOne) {
    table("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("SUPA")}, {"ac_status", Value(Decimal(1))}});
    table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("       1")}, {"mc_mcode", Value("P1")},
                           {"mc_pref", Value("Y")}});
    // The number is read straight after the append, while the cursor is still on the new record.
    const int64_t rec = table("sc_mc").recno();
    {
        // The key is made of the item code, the supplier code in eight characters and the part
        // code padded to 20. Without the padding it would not match the stored key.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mc::by_item_supplier,
                                                   bolt + "       1" + text::pad_right("P1", 20));
        EXPECT_EQ(sc_remove_supplier_part(book(), rec).reason(), supplier_remove_locked);
    }
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_EQ(sc_remove_supplier_part(book(), rec).reason(), item_text::view_only);
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    ASSERT_TRUE(sc_remove_supplier_part(book(), rec));
    EXPECT_FALSE(live("sc_mc", rec));
}

}  // namespace
}  // namespace acc::stock::testing
