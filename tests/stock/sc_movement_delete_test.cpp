// Deleting one stock movement: a delivery note's goes with its history record and the
// item rebuilt; a ledger's, one with nominal legs, one held elsewhere are refused whole.
#include <gtest/gtest.h>

#include "stock/sc_adjust.h"
#include "stock/sc_delivery.h"
#include "stock/sc_movement.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mh = data::sc_mh;
namespace sc_md = data::sc_md;

// Drives deletion of a single stock movement through a real book, with one test for a deletion
// that succeeds and one for those refused. The fixture sets up one supplier and one item, and its
// helpers return movement references, which are the only handle the tests pass to the delete call.
// Every check reads the tables afterwards, so it covers stored stock, cost layers and history as
// well as the returned result. The refusal test ends by deleting a movement it had earlier seen
// refused.
class MovementDelete : public StockTest {
protected:
    // The base set-up runs first, because the table and item helpers used below belong to it.
    void SetUp() override {
        StockTest::SetUp();
        stock_check.strict = true;
        table("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        bolt = add_item("BOLT", {{sc_st::st_retail, Value(n("3.00"))}});
    }
    // A receipt of `qty` at 2.00 under a stock delivery note; its movement.
    std::string received(const char* qty, Date date = d(2025, 3, 1)) {
        // A note with one line yields the movement read back at index 0. The item is given both by
        // code and by the stored key that add_item returned.
        DeliveryLine l;
        l.qty = n(qty);
        l.code = "BOLT";
        l.scode = bolt;
        l.each = l.proposed = n("2.00");
        DeliveryNote note;
        note.acode = supplier;
        note.date = date;
        note.lines = {l};
        auto r = sc_receive_note(book(), note);
        EXPECT_TRUE(r) << r.reason();
        return r->mrefs.at(0);
    }
    // A movement under a header of a ledger's source.
    std::string from_ledger(const char* source) {
        // Starts as an ordinary receipt of 1 and is then pointed at the new header, so the
        // header's source is what ties it to a ledger.
        const std::string mref = *receive(bolt, "1", "2.00");
        table("sc_mh").append({{"mh_href", Value("LEDGER01")}, {"mh_source", Value(source)}, {"mh_type", Value(Decimal(3))}});
        movement(mref).replace(sc_mo::mo_href, Value("LEDGER01"));
        return mref;
    }
    // Counts the history records for this movement whose action is "D". The order must be by
    // movement before the scan, since the scan matches on that key.
    int64_t history(const std::string& mref) {
        int64_t k = 0;
        db::Cursor& md = table("sc_md");
        md.set_order(sc_md::by_movement);
        md.scan(mref, [&](db::Cursor& r) {
            k += r.trimmed(sc_md::md_action) == "D";
            return true;
        });
        return k;
    }
    // Padded on the left to eight characters; the account row and the delivery note must carry the
    // same padded value to match.
    const std::string supplier = "      S1";
    std::string bolt;
};

TEST_F(MovementDelete, ANotesMovementGoesWithItsHistoryAndTheItemRebuilt) {
    received("10");
    const std::string second = received("5", d(2025, 3, 2));
    ASSERT_TRUE(issue(bolt, "12").ok());  // the second receipt's layer partly used
    ASSERT_EQ(sc_movement_delete_refusal(book(), second), "");
    auto r = sc_delete_movement(book(), second);
    ASSERT_TRUE(r) << r.reason();
    db::Cursor& mo = table("sc_mo");
    mo.set_order(sc_mo::by_mref);
    EXPECT_FALSE(mo.seek_exact(second));
    EXPECT_EQ(history(second), 1);
    // 10 + 5 received less 12 issued leaves 3; without the second receipt it is 10 - 12 = -2, with
    // no cost remaining.
    EXPECT_EQ(stock(bolt), n("-2"));
    EXPECT_EQ(total_cost(bolt), Decimal(0));
    EXPECT_EQ(layers(bolt)[0], "0.00/0.00");  // the rebuild took the sale from what is left
}

TEST_F(MovementDelete, RefusalsChangeNothing) {
    // Shortens the wait for a held record, so the two lock cases below give up quickly.
    co->state.get<frame::LockPatience>().half_seconds = 1;
    // An adjustment, with its legs.
    set_text(slot::sc_stock_account, add_account("1001", "Stock", nominal::asset));
    // The adjustment's reason looks up this code, and its nominal account takes the other side of
    // the posting to the stock account.
    table("ac_cd").append({{"cd_type", Value("K")}, {"cd_code", Value("FOUND")}, {"cd_desc", Value("Found")},
                           {"cd_ncode1", Value(add_account("5200", "Write-off", nominal::expense))}});
    Adjustment a;
    a.cscode = bolt;
    a.quantity = n("2");
    a.assumed_cost = n("2.00");
    a.reason = "FOUND";
    a.date = d(2025, 3, 1);
    const std::string legged = sc_stock_adjust(book(), a)->mref;
    const std::string held = received("3");
    const std::string ledger_text =
        "This stock movement belongs to a document of another ledger: reverse it at its source, or by a stock adjustment.";
    struct Case {
        std::string mref;
        std::string why;
    };
    std::vector<Case> cases = {
        {"NOSUCH01", "Stock move record not found?"},
        {legged, "This stock movement has postings in the " + book().company().app_nl +
                     ": reverse it by a stock adjustment instead."},
    };
    // from_ledger reuses the key LEDGER01 on each pass, so the header and its movement are both
    // renamed, to L-SL for example, before the next pass adds another.
    for (const char* source : {"SL", "SO", "TF", "PL", "PO"}) {
        cases.push_back({from_ledger(source), ledger_text});
        table("sc_mh").set_order(sc_mh::by_href);
        ASSERT_TRUE(table("sc_mh").seek_exact("LEDGER01"));
        table("sc_mh").replace(sc_mh::mh_href, Value(std::string("L-") + source));  // each its own header
        movement(cases.back().mref).replace(sc_mo::mo_href, Value(std::string("L-") + source));
    }
    // Taken once all the movements exist: stock is 2 adjusted + 3 received + 5 ledger receipts of
    // 1 = 10, and must still be so after the refusals.
    const int64_t moves = count("sc_mo");
    const Decimal in_stock = stock(bolt);
    for (const Case& k : cases) {
        auto r = sc_delete_movement(book(), k.mref);
        ASSERT_FALSE(r) << k.mref;
        EXPECT_EQ(r.reason(), k.why) << k.mref;
    }
    {
        // The holder lives only to the end of this block. The movement has to be free again for
        // the next block to get as far as the stock record.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mo::by_mref, held);
        EXPECT_EQ(sc_delete_movement(book(), held).reason(), "Unable to delete.  The stock movement record locked on ");
    }
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, bolt);
        EXPECT_EQ(sc_delete_movement(book(), held).reason(), "Unable to delete.  The stock record locked on ");
    }
    EXPECT_EQ(count("sc_mo"), moves);
    // Checked before the final deletion, which is expected to succeed and so would add a history
    // record of its own.
    EXPECT_EQ(count("sc_md"), 0);
    EXPECT_EQ(stock(bolt), in_stock);
    // The same movement now goes, which shows that the lock alone caused the refusals and that
    // neither failed attempt left a record held.
    EXPECT_TRUE(sc_delete_movement(book(), held));
}

}  // namespace
}  // namespace acc::stock::testing
