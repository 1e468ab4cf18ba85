// The stock item as the item window keeps it: the save's log lines, price stamp, band
// prices, supplier list costs and clone copies; what a save refuses; the delete's
// guards and the records it removes; the code change, archive and bar code.
#include <gtest/gtest.h>

#include "stock/sc_item.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

// Drives the calls that save, clone, delete, recode, archive and bar-code a stock item, and checks
// both their answers and the rows they leave. SetUp seeds the lookup rows that a valid item refers
// to, so a refusal can be pinned on the one thing a test spoils. A test makes a stored item with
// valid_item, then loads it as a form or starts from new_form, changes fields and passes the form
// to the save. Results are read back from the tables, mostly through the item's log text, its code
// record and row counts. Locks are tested by holding a record in a second data session.
class ItemTest : public StockTest {
protected:
    // The base fixture is set up first, before tables are created and filled here.
    void SetUp() override {
        StockTest::SetUp();
        for (const char* t : {"sc_rq", "sc_sp", "ac_im"}) create(t);
        // The VAT codes are stored right-aligned in two characters, while forms carry a plain "1"
        // or "2". The saves below succeed only if the lookup matches the two spellings.
        table("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")}});
        table("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 2")}, {"cd_desc", Value("Zero")}});
        table("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("PARTS")}, {"cd_desc", Value("Parts")}});
        // Gives rates for the first two price bands and none for the third, so the save test can
        // see both discounted bands and one left at the full retail price.
        table("sc_dc").append({{"dc_type", Value("S")}, {"dc_dcode", Value("TRADE")}, {"dc_rate1", Value(Decimal(10))},
                               {"dc_rate2", Value(n("33.33"))}});
    }
    // Fills the analysis, VAT code and type that the save checks, so a form loaded from this item
    // can be saved again without touching those fields.
    std::string valid_item(const std::string& sku) {
        return add_item(sku, {{"st_sacode", Value("PARTS")}, {"st_taxcode", Value(Decimal(1))}, {"st_ctype", Value(Decimal(1))}});
    }
    // Uses EXPECT, not ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. A missing item records a failure and yields a blank form, so the empty optional isn't
    // dereferenced.
    StockItemForm form(const std::string& code) {
        const std::optional<StockItem> it = sc_load_item(book(), code);
        EXPECT_TRUE(it);
        return it ? it->form : StockItemForm{};
    }
    // Fills just enough for a new item to be accepted; the clone test saves it as it stands. The
    // refusal cases each start from this form and break one field.
    StockItemForm new_form(const std::string& sku) {
        StockItemForm f;
        f.sku = sku;
        f.desc = "New " + sku;
        f.taxcode = "1";
        f.sacode = "PARTS";
        return f;
    }
    std::string log_of(const std::string& code) { return item(code).text(sc_st::st_log); }
    int64_t rows(const std::string& t) { return table(t).count(); }
};

// Saves the item three times. The first save covers the log lines, the second the band prices and
// the stamp for a retail change, and the third a cost change by itself.
TEST_F(ItemTest, SavingAStoredItemLogsEachChangedFieldInOrderAndStampsAPriceChange) {
    const std::string code = valid_item("BOLT");
    StockItemForm f = form(code);
    f.control = "N";
    f.type = service;
    // The log shows a weight with four decimals and a thousands separator, and the solvent below
    // with two decimals, so the expected text differs from what is typed here.
    f.weight = n("1234.5");
    f.solvent = n("0.5");
    f.taxcode = "2";
    // The retail price stays as loaded in this save, so the stamp checked below has to come from
    // the other changes.
    f.retper = Decimal(10);
    ASSERT_TRUE(sc_save_item(book(), f));
    const std::string log = log_of(code);
    const std::vector<std::string> lines = {"Stock controlled set to N", "Stock item type changed from 'goods' to 'service'",
                                            "Weight changed from 0.0000 to 1,234.5000", "Solvent changed from 0.00 to 0.50",
                                            "VAT code changed from 1 to 2"};
    // Each search starts where the previous line was found, so a line logged too early isn't found
    // and the assertion fails. This checks the order as well as the presence of the lines.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in " << log;
        at = found;
    }
    EXPECT_FALSE(item(code).date(sc_st::st_pudate).blank());
    EXPECT_EQ(item(code).integer(sc_st::st_putype), 1);
    // A cost change alone stamps nothing; the bands follow the discount code.
    item(code).replace({{sc_st::st_putype, Value(Decimal(0))}});
    // Loads the form again so that it holds what the first save stored, and the next save sees
    // just the fields set below as changed.
    f = form(code);
    f.cost = Decimal(3);
    // The code is typed in lower case and must still find the TRADE row.
    f.sdcode = "trade";
    f.retail = n("19.99");
    // Typed band prices that the discount code must override: none of the 1s may survive in the
    // bands checked below.
    f.price = {Decimal(1), Decimal(1), Decimal(1), Decimal(1), Decimal(1)};
    ASSERT_TRUE(sc_save_item(book(), f));
    EXPECT_EQ(item(code).integer(sc_st::st_putype), 1);  // the retail price moved
    // Band 1 is 19.99 less 10%, 17.991, stored as 17.99. Band 2 is 19.99 less 33.33%, about
    // 13.327, stored as 13.33. Band 3 has no rate and stays at 19.99.
    EXPECT_EQ(item(code).number(sc_st::st_price1), n("17.99"));
    EXPECT_EQ(item(code).number(sc_st::st_price2), n("13.33"));
    EXPECT_EQ(item(code).number(sc_st::st_price3), n("19.99"));
    // Clears the stamp type left by the retail change; otherwise the 0 expected at the end could
    // not show that a cost change leaves it alone.
    item(code).replace({{sc_st::st_putype, Value(Decimal(0))}});
    f = form(code);
    f.cost = Decimal(4);
    ASSERT_TRUE(sc_save_item(book(), f));
    EXPECT_EQ(item(code).integer(sc_st::st_putype), 0);
}

// The form's cost is for cstper units, while a supplier part is priced per mc_costper units, so
// the save has to convert between the two.
TEST_F(ItemTest, TheListCostGoesIntoEverySupplierPartWhileTheFlagIsSet) {
    const std::string code = valid_item("BOLT");
    for (const char* per : {"1", "100"})
        table("sc_mc").append({{"mc_scode", Value(code)}, {"mc_acode", Value(std::string("   SUP") + per[0])},
                               {"mc_costper", Value(n(per))}});
    StockItemForm f = form(code);
    f.cost = n("7.77");
    f.cstper = Decimal(3);
    f.cstsup = true;
    ASSERT_TRUE(sc_save_item(book(), f));
    std::vector<Decimal> costs;
    table("sc_mc").set_order(data::sc_mc::by_item_supplier);
    table("sc_mc").scan(code, [&](db::Cursor& r) {
        // Costs are gathered in index order and compared as a list, which also checks that exactly
        // two parts were found for the item.
        costs.push_back(r.number("mc_pcost"));
        EXPECT_FALSE(r.date("mc_pdate").blank());
        return true;
    });
    // 7.77 for 3 units is 2.59 each. The part priced per 1 gets 2.59 and the part priced per 100
    // gets 259.
    EXPECT_EQ(costs, (std::vector<Decimal>{n("2.59"), n("259.0000")}));
    EXPECT_EQ(item(code).trimmed(sc_st::st_cstsup), "Y");
}

// Clones the same item twice, once with no record kinds chosen and once with two, to separate the
// plain clone line in the log from the list of what was taken.
TEST_F(ItemTest, AClonedItemCopiesTheChosenRecordsAndLogsWhatItTook) {
    const std::string from = valid_item("BOLT");
    const std::string other = valid_item("NUT");
    table("sc_mc").append({{"mc_scode", Value(from)}, {"mc_acode", Value("    SUP1")}, {"mc_mcode", Value("B-1")}});
    // Two cross-references of different types, neither of them chosen for the clone, so their
    // number must still be 2 at the end.
    table("sc_xr").append({{"xr_type", Value("A")}, {"xr_scode", Value(from)}, {"xr_xcode", Value(other)}});
    table("sc_xr").append({{"xr_type", Value("E")}, {"xr_scode", Value(from)}, {"xr_xcode", Value(other)}});
    table("sc_sp").append({{"sp_scode", Value(from)}, {"sp_acode", Value("    CUS1")}, {"sp_value", Value(n("9.5"))}});
    // The flags choose the kinds of record to copy. The first and last are set, and the log line
    // expected below names them as Suppliers and Special prices.
    StockClone clone{from, "BOLT", true, false, false, true};
    const Result<StockItemSaved> plain = sc_save_item(book(), new_form("PLAIN"), StockClone{from, "BOLT"});
    ASSERT_TRUE(plain) << plain.reason();
    EXPECT_NE(log_of(plain->scode).find("Stock item cloned from BOLT"), std::string::npos);
    // With the flags left at their defaults the log must not claim that any records were included.
    EXPECT_EQ(log_of(plain->scode).find("Clone includes"), std::string::npos);
    const Result<StockItemSaved> r = sc_save_item(book(), new_form("BOLT2"), clone);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_NE(log_of(r->scode).find("Clone includes: Suppliers, Special prices"), std::string::npos) << log_of(r->scode);
    table("sc_mc").set_order(data::sc_mc::by_item_supplier);
    // The key joins the item code, the supplier account and the part code padded to 20, so a hit
    // shows that the copy carries the new item's code and keeps the supplier and part code.
    EXPECT_TRUE(table("sc_mc").seek_exact(r->scode + "    SUP1" + text::pad_right("B-1", 20)));
    table("sc_sp").set_order(data::sc_sp::by_item_account);
    EXPECT_TRUE(table("sc_sp").seek(r->scode));
    EXPECT_EQ(table("sc_sp").number("sp_value"), n("9.5"));
    table("sc_xr").set_order(data::sc_xr::by_type_item);
    // This seek covers type A only; the row count after it covers type E as well.
    EXPECT_FALSE(table("sc_xr").seek("A" + r->scode));
    EXPECT_EQ(rows("sc_xr"), 2);
}

// Every case spoils one field of an otherwise acceptable form and expects one exact reason, so a
// check that fires for the wrong field shows up as a different text.
TEST_F(ItemTest, ABadStockCodeOrInputIsRefusedWithNothingWritten) {
    valid_item("BOLT");
    const int64_t items = rows("sc_sf");
    // spoil changes a fresh form in place, and reason is the full text expected back, including
    // the existing item's description where the code is already used.
    struct Case {
        const char* what;
        std::function<void(StockItemForm&)> spoil;
        std::string reason;
    };
    // The values sit at the edges: "bolt" must clash with BOLT despite its case, 21 characters are
    // one case of too long, and blanks count as an empty code. price[3] is reported as band 4
    // because the array counts from zero and the message from one.
    const Case cases[] = {
        {"used code", [](StockItemForm& f) { f.sku = "bolt"; },
         std::string(item_text::code_exists) + "\r\n\r\n(Existing item: Widget)"},
        {"long code", [](StockItemForm& f) { f.sku = std::string(21, 'X'); }, item_text::code_too_long},
        {"empty code", [](StockItemForm& f) { f.sku = "  "; }, item_text::empty_code},
        {"weight", [](StockItemForm& f) { f.weight = n("-0.0001"); }, "Item Weight is not valid."},
        {"solvent", [](StockItemForm& f) { f.solvent = Decimal(-1); }, "Solvent Content is not valid."},
        {"band", [](StockItemForm& f) { f.price[3] = Decimal(-1); }, "Price band 4 is not valid."},
        {"unit of issue", [](StockItemForm& f) { f.uoi = Decimal(0); }, "Unit of Issue is not valid."},
        {"tax code", [](StockItemForm& f) { f.taxcode = "9"; }, "VAT code is not valid."},
        {"analysis", [](StockItemForm& f) { f.sacode = ""; }, "Sales Analysis is not valid."},
        {"flag", [](StockItemForm& f) { f.isa = "X"; }, "Item Still Available is not valid."},
    };
    for (const Case& c : cases) {
        StockItemForm f = new_form("NEW");
        c.spoil(f);
        const Result<StockItemSaved> r = sc_save_item(book(), f);
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.reason(), c.reason) << c.what;
    }
    // Counted after all the refusals, so one item left behind by any of them would fail here.
    EXPECT_EQ(rows("sc_sf"), items);
    // This switches the user to view only for the rest of the test, so it comes after the field
    // cases. The form used is a valid one, which leaves the user's rights as the reason for the
    // refusal.
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_EQ(sc_save_item(book(), new_form("NEW")).reason(), item_text::view_only);
}

// A save touches both the code record and the stock record, so the test locks one of them per pass
// and expects the same refusal.
TEST_F(ItemTest, ASaveRefusedByARecordLockWritesNothing) {
    const std::string code = valid_item("BOLT");
    for (const char* t : {"sc_sf", "sc_st"}) {
        db::DataSession other(environment());
        db::Cursor& c = other.open(t);
        c.set_order(1);
        ASSERT_TRUE(c.seek_exact(code));
        ASSERT_TRUE(c.lock_record());
        // The form is loaded while the other session holds its lock: reading the item must still
        // work, and just the save is refused.
        StockItemForm f = form(code);
        f.desc = "Changed";
        EXPECT_EQ(sc_save_item(book(), f).reason(), item_text::save_locked) << t;
        // In the sc_st pass the lock is on the stock record, so an unchanged description in sc_sf
        // shows that the save doesn't write the code record and then fail on the other.
        EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_desc), "Widget") << t;
    }
}

// ---- Delete.

TEST_F(ItemTest, DeleteRemovesEveryRecordThatNamesTheItemAndNothingElse) {
    const std::string gone = valid_item("BOLT");
    const std::string kept = valid_item("NUT");
    const std::string alias = sc_create_stock_item(book(), "OLD-BOLT", "Old").value();
    // Turns the second code record into one that points at the deleted item through sf_xcode. Its
    // own sf_scode is different, so it must be found by that pointer.
    code_record(alias).replace({{sc_sf::sf_status, Value("S")}, {sc_sf::sf_xcode, Value(gone)}});
    for (const std::string& c : {gone, kept}) {
        // Five in and five out leave no stock, and as adjustments they don't trip the guards on
        // this year's figures or earlier movements, though both leave movement rows to be removed.
        receive(c, "5", "2", d(2025, 3, 1), adjustment);
        issue(c, "5", "2", d(2025, 3, 2), adjustment);
        table("sc_sd").append({{"sd_scode", Value(c)}, {"sd_year", Value("2019")}});
        table("sc_to").append({{"to_scode", Value(c)}, {"to_year", Value("2019")}});
        table("sc_rq").append({{"rq_scode", Value(c)}, {"rq_acode", Value("    CUS1")}});
        table("sc_mc").append({{"mc_scode", Value(c)}, {"mc_acode", Value("    SUP1")}});
        table("sc_sp").append({{"sp_scode", Value(c)}, {"sp_acode", Value("    CUS1")}});
        table("sc_md").append({{"md_scode", Value(c)}, {"md_mref", Value("     999")}, {"md_action", Value("D")}});
        table("ac_im").append({{"im_type", Value("I")}, {"im_code", Value(c)}, {"im_numb", Value("  1")}});
    }
    // The item is named on the left of the first row, on the right of the second and not at all in
    // the third. The delete must clear both sides, which leaves one row.
    table("sc_xr").append({{"xr_type", Value("A")}, {"xr_scode", Value(gone)}, {"xr_xcode", Value(kept)}});
    table("sc_xr").append({{"xr_type", Value("E")}, {"xr_scode", Value(kept)}, {"xr_xcode", Value(gone)}});
    table("sc_xr").append({{"xr_type", Value("A")}, {"xr_scode", Value(kept)}, {"xr_xcode", Value("   77777")}});
    ASSERT_FALSE(sc_item_delete_refusal(book(), gone));
    const Result<bool> r = sc_delete_item(book(), gone);
    ASSERT_TRUE(r) << r.reason();
    // Pairs each table with the field that names the item, so one loop can check them all.
    const std::pair<const char*, std::string_view> tables[] = {
        {"sc_sf", sc_sf::sf_scode}, {"sc_st", sc_st::st_scode}, {"sc_sd", "sd_scode"}, {"sc_to", "to_scode"},
        {"sc_rq", "rq_scode"},      {"sc_mc", "mc_scode"},      {"sc_sp", "sp_scode"}, {"sc_md", "md_scode"},
        {"sc_mo", sc_mo::mo_scode}, {"ac_im", "im_code"}};
    for (const auto& [t, f] : tables) {
        // Counts rows of the deleted item apart from the rest. The first count must be zero, and
        // the second above zero proves that the other item's rows were there and survived.
        int named = 0, others = 0;
        table(t).scan_storage({f}, [&](int64_t, const std::vector<Value>& v) {
            (text_of(v[0]) == gone ? named : others)++;
            return true;
        });
        EXPECT_EQ(named, 0) << t;
        EXPECT_GT(others, 0) << t;
    }
    EXPECT_EQ(rows("sc_xr"), 1);
    // Checked apart from the loop, which compares sf_scode with the deleted item's code and so
    // would not notice this record.
    EXPECT_EQ(sc_item_code_record(book(), alias), std::nullopt);
    EXPECT_TRUE(sc_item_code_record(book(), kept));
}

// Each case puts a fresh item into one refused state and checks the refusal test and the delete
// itself, which must give the same reason.
TEST_F(ItemTest, DeleteIsRefusedForEachGuardInItsOrder) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
        // True for stock, this year's figures and earlier movements, where archiving is offered
        // instead; false for the order and reservation cases.
        bool offers_archive;
    };
    const Case cases[] = {
        {"stock", [&](const std::string& c) { receive(c, "2", "1", d(2025, 3, 1), adjustment); }, item_text::delete_stock,
         true},
        {"this year",
         [&](const std::string& c) {
             // A purchase value of 0.01 with no quantity is enough to count as activity this year.
             table("sc_to").append({{"to_scode", Value(c)}, {"to_year", Value("2025")}, {"to_pval", Value(n("0.01"))}});
         },
         item_text::delete_year, true},
        {"earlier sales",
         [&](const std::string& c) {
             // One in and one out in 2015 leave no stock and nothing in the current year, so the
             // earlier guards pass and the movements themselves cause the refusal.
             receive(c, "1", "1", d(2015, 1, 1));
             issue(c, "1", "1", d(2015, 1, 2), sent_back_to_supplier);
         },
         item_text::delete_movements, true},
        {"on both orders",
         [&](const std::string& c) {
             // With both order quantities set, the combined reason must win over the one for sales
             // orders alone.
             item(c).replace({{sc_st::st_qty_pop, Value(Decimal(1))}, {sc_st::st_qty_sop, Value(Decimal(1))}});
         },
         item_text::delete_on_order, false},
        {"sales orders", [&](const std::string& c) { item(c).replace({{sc_st::st_qty_sop, Value(Decimal(1))}}); },
         item_text::delete_on_sales_order, false},
        {"reserved", [&](const std::string& c) { item(c).replace({{sc_st::st_qty_res, Value(Decimal(1))}}); },
         item_text::delete_reserved, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string code = valid_item("ITEM" + std::to_string(++k));
        c.make(code);
        const std::optional<DeleteRefusal> refusal = sc_item_delete_refusal(book(), code);
        // Must be an ASSERT, as the optional is dereferenced on the next lines.
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->reason, c.reason) << c.what;
        EXPECT_EQ(refusal->offers_archive, c.offers_archive) << c.what;
        EXPECT_EQ(sc_delete_item(book(), code).reason(), c.reason) << c.what;
        EXPECT_TRUE(sc_item_code_record(book(), code)) << c.what;
        // The order and reserved quantities were written straight to the record with no order
        // behind them, so they are put back to zero.
        item(code).replace({{sc_st::st_qty_pop, Value(Decimal(0))}, {sc_st::st_qty_sop, Value(Decimal(0))},
                            {sc_st::st_qty_res, Value(Decimal(0))}});
    }
    // A code record held elsewhere: refused before anything else, and left unlocked.
    const std::string held = valid_item("HELD");
    db::DataSession other(environment());
    db::Cursor& sf = other.open("sc_sf");
    sf.set_order(1);
    ASSERT_TRUE(sf.seek_exact(held));
    ASSERT_TRUE(sf.lock_record());
    EXPECT_EQ(sc_item_delete_refusal(book(), held)->reason, item_text::delete_locked);
    sf.unlock_record();
    // Once the other session lets go, the same item has no refusal, so the lock was the sole
    // cause.
    ASSERT_FALSE(sc_item_delete_refusal(book(), held));
    EXPECT_TRUE(sf.lock_record());  // the refusal test left no lock behind
    sf.unlock_record();
}

// ---- Code change, archive, bar code.

TEST_F(ItemTest, AStockCodeChangeIsRefusedForAnyUsedCodeAndLoggedWhenMade) {
    const std::string code = valid_item("BOLT");
    const std::string alias = sc_create_stock_item(book(), "OLD-NUT", "Old nut").value();
    // A record with status S must still count as a used code, and is found although the new code
    // is typed in lower case.
    code_record(alias).replace({{sc_sf::sf_status, Value("S")}});
    EXPECT_EQ(sc_change_item_code(book(), code, "old-nut").reason(),
              std::string(item_text::code_used) + "\r\n(description: Old nut)");
    EXPECT_EQ(sc_change_item_code(book(), code, " ").reason(), item_text::empty_code);
    // Typed in lower case, stored and logged in upper case.
    ASSERT_TRUE(sc_change_item_code(book(), code, "bolt-m8"));
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_sku), "BOLT-M8");
    EXPECT_NE(log_of(code).find("Stock code/SKU changed from BOLT to BOLT-M8"), std::string::npos);
    db::DataSession other(environment());
    db::Cursor& sf = other.open("sc_sf");
    sf.set_order(1);
    ASSERT_TRUE(sf.seek_exact(code));
    // The lock stays held for the three calls that follow; each must report it with its own
    // message.
    ASSERT_TRUE(sf.lock_record());
    EXPECT_EQ(sc_change_item_code(book(), code, "BOLT-M10").reason(), item_text::change_locked);
    EXPECT_EQ(sc_archive_item(book(), code, true).reason(), item_text::archive_locked);
    EXPECT_EQ(sc_archive_item(book(), code, false).reason(), item_text::unarchive_locked);
}

TEST_F(ItemTest, ArchiveAndUnarchiveLogTwoLinesAndStockAtThatMomentStopsTheArchive) {
    const std::string code = valid_item("BOLT");
    ASSERT_TRUE(sc_archive_item(book(), code, true));
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "A");
    ASSERT_TRUE(sc_archive_item(book(), code, false));
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "");
    const std::string log = log_of(code);
    // "record archived" is not part of "record un-archived", so the first search can't match the
    // later line by accident.
    EXPECT_LT(log.find("Stock item record archived"), log.find("Stock item record un-archived"));
    receive(code, "1", "1", d(2025, 3, 1), adjustment);
    EXPECT_EQ(sc_archive_item(book(), code, true).reason(), item_text::archive_stock);
    // The status is still blank, so the refused archive left the item live.
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "");
}

TEST_F(ItemTest, ABarCodeIsLoggedWhenAddedOrChangedAndNotWhenTheSame) {
    const std::string code = valid_item("BOLT");
    // Counts line ends in the log, so a repeated bar code can be shown to add no line whatever its
    // wording might be.
    const auto lines = [&] {
        const std::string log = log_of(code);
        return std::count(log.begin(), log.end(), '\n');
    };
    // The blanks around the code are dropped: the log shows it bare, and saving it again without
    // blanks counts as no change.
    ASSERT_TRUE(sc_set_item_barcode(book(), code, " 5012345678900 "));
    EXPECT_NE(log_of(code).find("Barcode 5012345678900 added"), std::string::npos);
    const auto after_first = lines();
    ASSERT_TRUE(sc_set_item_barcode(book(), code, "5012345678900"));
    EXPECT_EQ(lines(), after_first);
    ASSERT_TRUE(sc_set_item_barcode(book(), code, "4006381333931"));
    EXPECT_NE(log_of(code).find("Barcode changed from 5012345678900 to 4006381333931"), std::string::npos);
    EXPECT_EQ(item(code).trimmed(sc_st::st_barcode), "4006381333931");
    EXPECT_EQ(sc_set_item_barcode(book(), code, std::string(31, '1')).reason(), item_text::barcode_too_long);
}

}  // namespace
}  // namespace acc::stock::testing
