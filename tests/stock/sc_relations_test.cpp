// What hangs on an item: its supplier parts (the checks, the discounted cost, the save
// with the preferred reset, the delete), its links, and supersession.
#include <gtest/gtest.h>

#include "frame/procs/record_holds.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mc = data::sc_mc;
namespace sc_xr = data::sc_xr;

// The three suppliers differ on purpose: SUPA has band D2 and currency EUR, SUPB has band M1,
// status 2 and no currency, and STOP has status 3, which a save refuses. Changing one of these
// rows moves the expected results of several tests.
class RelationsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        create("ac_cd");
        supplier("       1", "SUPA", "D2", 1, "EUR");
        supplier("       2", "SUPB", "M1", 2);
        supplier("       3", "STOP", "D2", 3);
        table("ac_cd").append({{"cd_type", Value("M")}, {"cd_code", Value("ACME")}, {"cd_desc", Value("Acme")}});
        // The rate sits in dc_rate2, the one that band D2 of SUPA picks up, so a retail price of
        // 100 comes to 87.50.
        table("sc_dc").append({{"dc_type", Value("P")}, {"dc_dcode", Value("TRADE")}, {"dc_rate2", Value(n("12.5"))}});
        // Keeps the wait for a held record short, because some tests below hold a record on
        // purpose and expect the refusal.
        book().state.get<frame::LockPatience>().half_seconds = 1;
    }
    void supplier(const char* acode, const char* accno, const char* band, int status, const char* curr = "") {
        table("pl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(std::string(accno) + " Ltd")},
                               {"ac_disc", Value(band)}, {"ac_status", Value(Decimal(status))}, {"ac_curr", Value(curr)}});
    }
    // Leaves recno unset, so a save adds a new record. The flag is left alone too, and the tests
    // count on such a part being saved as preferred.
    SupplierPart part(const std::string& item, const char* accno, const char* mcode = "") {
        SupplierPart p;
        p.scode = item;
        p.supplier = accno;
        p.mcode = mcode;
        return p;
    }
    // Goes to the record by its number, whatever order the table was last in, and refreshes it
    // because the procedures under test may have written it since it was last read. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value.
    db::Cursor& part_rec(int64_t recno) {
        db::Cursor& mc = table("sc_mc");
        mc.set_order(db::record_order);
        EXPECT_TRUE(mc.go(recno));
        mc.refresh();
        return mc;
    }
    std::string pref(int64_t recno) { return part_rec(recno).trimmed(sc_mc::mc_pref); }
};

TEST_F(RelationsTest, SavingAPreferredPartTakesTheFlagFromTheOthersAndStampsChangedPrices) {
    const std::string code = add_item("BOLT", {{sc_st::st_uoi, Value(Decimal(12))}});
    // Typed in lower case: the supplier is still found as SUPA, and the part code is stored as
    // P-1.
    SupplierPart a = part(code, "supa", "p-1");
    a.retail = Decimal(100);
    const int64_t ra = sc_save_supplier_part(book(), a).value();
    db::Cursor& rec = part_rec(ra);
    EXPECT_EQ(rec.trimmed(sc_mc::mc_mcode), "P-1");
    EXPECT_EQ(rec.trimmed(sc_mc::mc_curr), "EUR");  // the supplier's, for a new record
    // Entering a retail price dates mc_rdate today. No purchase cost was entered, so mc_pdate
    // stays blank.
    EXPECT_EQ(rec.date(sc_mc::mc_rdate), book().now().date());
    EXPECT_TRUE(rec.date(sc_mc::mc_pdate).blank());
    const int64_t rb = sc_save_supplier_part(book(), part(code, "SUPB")).value();
    EXPECT_EQ(pref(ra), "N");
    EXPECT_EQ(pref(rb), "Y");
    // "N" changes no other record: the item may end without a preferred supplier.
    SupplierPart b = part(code, "SUPB");
    // With the record number set, the save changes the stored record instead of adding one, and
    // its own part code does not count as a duplicate.
    b.recno = rb;
    b.pref = "N";
    b.notes = "ring first";
    ASSERT_TRUE(sc_save_supplier_part(book(), b));
    EXPECT_EQ(pref(ra), "N");
    EXPECT_EQ(pref(rb), "N");
    EXPECT_EQ(part_rec(rb).text(sc_mc::mc_notes), "ring first");
    // A last cost alone stamps no date; the currency of a stored record stays.
    part_rec(ra).replace({{sc_mc::mc_rdate, Value(d(2024, 1, 1))}, {sc_mc::mc_curr, Value("USD")}});
    // The stored row now has an old date and USD, so a fresh stamp or the supplier's EUR would
    // show. Retail is still 100 in this part, as stored, and only the last cost differs.
    a.recno = ra;
    a.lcost = n("7.25");
    ASSERT_TRUE(sc_save_supplier_part(book(), a));
    EXPECT_EQ(part_rec(ra).date(sc_mc::mc_rdate), d(2024, 1, 1));
    EXPECT_EQ(part_rec(ra).trimmed(sc_mc::mc_curr), "USD");
    EXPECT_EQ(part_rec(ra).number(sc_mc::mc_lcost), n("7.25"));
    EXPECT_EQ(pref(rb), "N");  // a preferred save resets the others again
}

TEST_F(RelationsTest, RefusedPartsWriteNothing) {
    const std::string code = add_item("NUT");
    add_item("WASHER");
    ASSERT_TRUE(sc_save_supplier_part(book(), part(code, "SUPA", "P1")));
    // Each edit spoils one field of a part that would otherwise be accepted, and the reason must
    // match exactly.
    struct Case {
        std::function<void(SupplierPart&)> edit;
        std::string reason;
    };
    // Prices and the surcharge are tried below zero, the per and order quantities at 0. "p1"
    // clashes with the stored P1 despite its case, and WASHER is refused because it is another
    // item's stock code.
    const std::vector<Case> cases = {
        {[](SupplierPart& p) { p.supplier = ""; }, part_text::supplier_required},
        {[](SupplierPart& p) { p.supplier = "NOBODY"; }, part_text::supplier_unknown},
        {[](SupplierPart& p) { p.supplier = "STOP"; }, "[A/c STOPPED] STOP Ltd"},
        {[](SupplierPart& p) { p.mcode = "p1"; }, part_text::supplier_exists},
        {[](SupplierPart& p) { p.mcode = "WASHER"; }, part_text::regular_sku},
        {[](SupplierPart& p) { p.pref = ""; }, part_text::preferred},
        {[](SupplierPart& p) { p.manf = "NOPE"; }, "Manufacturer NOPE: Not found?"},
        {[](SupplierPart& p) { p.pdcode = "NOPE"; }, "Disc. Code NOPE: Not found?"},
        {[](SupplierPart& p) { p.retail = n("-0.01"); }, part_text::retail},
        {[](SupplierPart& p) { p.retper = 0; }, part_text::retper},
        {[](SupplierPart& p) { p.pcost = -1; }, part_text::pcost},
        {[](SupplierPart& p) { p.costper = 0; }, part_text::costper},
        {[](SupplierPart& p) { p.lcost = -1; }, part_text::lcost},
        {[](SupplierPart& p) { p.uoi = 0; }, part_text::uoi},
        {[](SupplierPart& p) { p.minord = 0; }, part_text::minord},
        {[](SupplierPart& p) { p.surchg = -1; }, part_text::surchg},
        {[](SupplierPart& p) { p.scode = "     999"; }, part_text::item_missing},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that no edit carries over. P2 is not yet used, and ACME
        // and TRADE exist, which leaves the edited field as the only ground for refusal.
        SupplierPart p = part(code, "SUPA", "P2");
        p.manf = "ACME";
        p.pdcode = "TRADE";
        c.edit(p);
        const Result<int64_t> saved = sc_save_supplier_part(book(), p);
        ASSERT_FALSE(saved) << c.reason;
        EXPECT_EQ(saved.reason(), c.reason);
    }
    // The one record is P1, saved before the loop.
    EXPECT_EQ(table("sc_mc").count(), 1);
    // The item's own stock code, a second part code of one supplier, a blank one and a
    // supplier of status 2 are all accepted.
    EXPECT_TRUE(sc_save_supplier_part(book(), part(code, "SUPA", "NUT")));
    // A blank part code counts as a code of its own for each supplier: SUPA and SUPB may each have
    // one for this item, but a second one for SUPA is refused as a duplicate.
    EXPECT_TRUE(sc_save_supplier_part(book(), part(code, "SUPA", "")));
    EXPECT_TRUE(sc_save_supplier_part(book(), part(code, "SUPB", "")));
    const Result<int64_t> again = sc_save_supplier_part(book(), part(code, "SUPA", ""));
    EXPECT_EQ(again.reason(), part_text::supplier_exists);
    // With '2' at this place of the profile the save is refused, although X is a new code for
    // SUPB. The count stays at 4: P1, NUT and the two blank codes.
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_FALSE(sc_save_supplier_part(book(), part(code, "SUPB", "X")));
    EXPECT_EQ(table("sc_mc").count(), 4);
}

// The cost is the retail price less the discount, divided by the retail quantity and multiplied by
// the cost quantity. For 100 per 10 at 12.5%, 87.50 / 10 * 1 gives 8.75; for 100 per 1 and a cost
// per 5, 87.50 * 5 gives 437.50.
TEST_F(RelationsTest, PurchaseDiscountGivesTheCostPerTheCostQuantity) {
    struct Case {
        const char* accno;
        const char* retail;
        const char* retper;
        const char* costper;
        // Empty means that no cost is worked out, which is not the same as a cost of 0.
        std::optional<const char*> cost;
    };
    const Case cases[] = {
        {"SUPA", "100", "1", "1", "87.50"},   // band D2 at 12.5%
        {"SUPA", "100", "10", "1", "8.75"},   // a retail price per 10 for a cost per 1
        {"SUPA", "100", "1", "5", "437.50"},
        {"SUPB", "100", "1", "1", std::nullopt},  // band M1 leaves the cost alone
        {"NOBODY", "100", "1", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto cost = sc_part_discounted_cost(book(), c.accno, "trade", n(c.retail), n(c.retper), n(c.costper));
        // Stops here if only one side has a value, so the comparison below never reads an empty
        // one.
        ASSERT_EQ(cost.has_value(), c.cost.has_value()) << c.accno << " " << c.retper;
        if (cost) {
            EXPECT_EQ(*cost, n(*c.cost));
        }
    }
    // Without a discount code there is no cost, even for a supplier in band D2.
    EXPECT_FALSE(sc_part_discounted_cost(book(), "SUPA", "", Decimal(100), Decimal(1), Decimal(1)));
}

// Saving SUPB as preferred has to take the flag from SUPA's record. While that record is held the
// whole save is refused: SUPB is not added and SUPA keeps its "Y".
TEST_F(RelationsTest, APreferredRecordHeldElsewhereRefusesTheSaveAndNamesItsSupplier) {
    const std::string code = add_item("PIN");
    const int64_t ra = sc_save_supplier_part(book(), part(code, "SUPA")).value();
    // The key is read before the record is held, as the holder finds the record by it in the same
    // index.
    const std::string key = part_rec(ra).key(1);
    auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mc::by_item_supplier, key);
    const Result<int64_t> saved = sc_save_supplier_part(book(), part(code, "SUPB"));
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.reason().find("SUPA"), std::string::npos) << saved.reason();
    EXPECT_EQ(table("sc_mc").count(), 1);
    EXPECT_EQ(pref(ra), "Y");
    // The held record itself can be neither saved nor deleted.
    SupplierPart a = part(code, "SUPA");
    a.recno = ra;
    EXPECT_EQ(sc_save_supplier_part(book(), a).reason(), part_text::locked);
    EXPECT_EQ(sc_delete_supplier_part(book(), ra).reason(), part_text::locked);
    // Let go first, so that the next refusal can only come from the user's profile: '1' refuses
    // the delete and '0' allows it.
    holder.reset();
    change([](frame::CompanyContext& co) { co.user_profile[5] = '1'; });
    EXPECT_FALSE(sc_delete_supplier_part(book(), ra));
    change([](frame::CompanyContext& co) { co.user_profile[5] = '0'; });
    EXPECT_TRUE(sc_delete_supplier_part(book(), ra));
    EXPECT_EQ(table("sc_mc").count(), 0);
}

TEST_F(RelationsTest, LinksAreAddedChangedAndRemoved) {
    const std::string kit = add_item("KIT"), x = add_item("X");
    // A kit may not be its own component, while the alternative link from X to itself further down
    // is accepted.
    EXPECT_EQ(sc_add_link(book(), kit_component, kit, kit, Decimal(1)).reason(), link_text::kit_itself);
    EXPECT_EQ(sc_add_link(book(), kit_component, kit, x, Decimal(0)).reason(), link_text::quantity);
    EXPECT_EQ(sc_add_link(book(), associated_item, kit, "     999", Decimal(1)).reason(), link_text::other_missing);
    EXPECT_EQ(table("sc_xr").count(), 0);
    // No uniqueness: the same pair twice is two links; an alternative keeps no quantity.
    const int64_t first = sc_add_link(book(), associated_item, kit, x, n("2.5")).value();
    ASSERT_TRUE(sc_add_link(book(), associated_item, kit, x, Decimal(1)));
    const int64_t alt = sc_add_link(book(), alternative_item, x, x, Decimal(3)).value();
    db::Cursor& xr = table("sc_xr");
    xr.set_order(db::record_order);
    ASSERT_TRUE(xr.go(alt));
    EXPECT_EQ(xr.number(sc_xr::xr_qty_req), Decimal(0));
    // A change is held to the same rule as a new link: a quantity of 0 is refused and the stored
    // 2.5 stays.
    EXPECT_EQ(sc_change_link_quantity(book(), first, Decimal(0)).reason(), link_text::quantity);
    ASSERT_TRUE(sc_change_link_quantity(book(), first, n("4")));
    ASSERT_TRUE(xr.go(first));
    xr.refresh();
    EXPECT_EQ(xr.number(sc_xr::xr_qty_req), Decimal(4));
    {
        // The cursor still stands on the first link, so this is that link's key. The holder ends
        // with the block, which lets the removal after it succeed.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_xr::by_type_item, xr.key(1));
        EXPECT_EQ(sc_remove_link(book(), first).reason(), link_text::locked);
    }
    ASSERT_TRUE(sc_remove_link(book(), first));
    EXPECT_EQ(sc_remove_link(book(), first).reason(), link_text::link_missing);
    // Three links were added and one removed; the refused attempts left none.
    EXPECT_EQ(table("sc_xr").count(), 2);
}

TEST_F(RelationsTest, SupersedingKeepsTheOldCodeAsAnAliasOfTheItem) {
    const std::string code = add_item("ABC1", {}, "Old bracket");
    const std::string other = add_item("OTHER");
    EXPECT_EQ(sc_supersede_item(book(), code, "", "x").reason(), supersede_text::empty_code);
    // The item's own current code is refused like that of another item, and "other" shows that
    // case makes no difference.
    for (const char* used : {"ABC1", "other"})
        EXPECT_EQ(sc_supersede_item(book(), code, used, "x").reason(), supersede_text::code_exists) << used;
    ASSERT_TRUE(sc_supersede_item(book(), code, "abc2", "New bracket"));
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_sku), "ABC2");
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_desc), "New bracket");
    // The old code now finds an alias record, which keeps the old description and points to the
    // item through xcode. The item's internal code does not change, so `code` serves throughout
    // the test.
    const std::optional<StockCodeRecord> alias = sc_item_by_sku(book(), "ABC1");
    ASSERT_TRUE(alias);
    EXPECT_TRUE(alias->alias());
    EXPECT_EQ(alias->desc, "Old bracket");
    EXPECT_EQ(alias->xcode, code);
    // Superseded again: both old codes lead to the item under its newest code.
    ASSERT_TRUE(sc_supersede_item(book(), code, "ABC3", "Newer bracket"));
    // Aliases do not form a chain: ABC1 points straight to the item and not to ABC2, so a further
    // change of code leaves it valid.
    for (const char* old : {"ABC1", "ABC2"}) {
        const std::optional<StockCodeRecord> a = sc_item_by_sku(book(), old);
        ASSERT_TRUE(a && a->alias()) << old;
        EXPECT_EQ(a->xcode, code);
    }
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_sku), "ABC3");
    (void)other;
}

TEST_F(RelationsTest, AddingASupersessionMakesAnAliasOrMergesTheItemThatHadTheCode) {
    const std::string code = add_item("MAIN");
    // Only OLD has a minimum quantity of 4, so finding 4 on MAIN later proves that the merge
    // carried it over.
    const std::string old = add_item("OLD", {{sc_st::st_qty_min, Value(Decimal(4))}}, "Old one");
    const std::string third = add_item("THIRD");
    ASSERT_TRUE(sc_supersede_item(book(), third, "THIRD2", "Third"));  // THIRD is now an alias of it
    EXPECT_EQ(sc_add_supersession(book(), code, "main", "", true).reason(), supersede_text::itself);
    // A code nobody uses: only the alias, with the description typed (empty here).
    ASSERT_TRUE(sc_add_supersession(book(), code, "gone-1", "", true));
    std::optional<StockCodeRecord> alias = sc_item_by_sku(book(), "GONE-1");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->xcode, code);
    EXPECT_EQ(alias->desc, "");
    // Another item's code: that item is merged in, and its code leads here.
    ASSERT_TRUE(sc_add_supersession(book(), code, "OLD", "Old one", true));
    // After the merge the old item has no code record of its own, and OLD survives only as an
    // alias of MAIN.
    EXPECT_FALSE(sc_item_code_record(book(), old));
    EXPECT_EQ(item(code).number(sc_st::st_qty_min), Decimal(4));
    alias = sc_item_by_sku(book(), "OLD");
    ASSERT_TRUE(alias && alias->alias());
    EXPECT_EQ(alias->xcode, code);
    EXPECT_NE(item(code).text(sc_st::st_log).find("Item OLD superceded to this item"), std::string::npos);
    // Another item's alias moves to this item; the other item stays.
    ASSERT_TRUE(sc_add_supersession(book(), code, "THIRD", "", false));
    alias = sc_item_by_sku(book(), "THIRD");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->xcode, code);
    // Only the alias moved: the item behind it still has its own code record, THIRD2.
    EXPECT_TRUE(sc_item_code_record(book(), third));
    EXPECT_EQ(table("sc_sf").count(), 5);  // MAIN, THIRD2 and the aliases GONE-1, OLD, THIRD
}

}  // namespace
}  // namespace acc::stock::testing
