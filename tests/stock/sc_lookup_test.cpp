// Finding items by stock code, bar code and alias, the code lookups, and adding items.
#include <algorithm>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stock/sc_item.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

// Each test starts from three items with data records and two alias rows that exist in sc_sf
// alone. So sc_sf holds two rows more than sc_st, which the count at the end of the two-process
// test relies on.
class LookupTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        bolt = add_item("BOLT-10", {{sc_st::st_barcode, Value("5012345678900")}}, "Bolt ten");
        nut = add_item("NUT-10", {}, "Nut ten");
        old = add_item("OLD-1", {}, "Old one");
        // Status A is put on the code record only; the data record of OLD-1 stays as it was made.
        code_record(old).replace(sc_sf::sf_status, Value("A"));
        // An alias of BOLT-10 and an alias whose item is gone.
        db::Cursor& sf = ds->get("sc_sf");
        // The alias rows are appended directly, with status S and sf_xcode naming the target item.
        // 901 points at an item that exists, 902 at a code no item has, so a lookup that stops at
        // the alias row without checking its target would show up.
        sf.append({{sc_sf::sf_scode, Value("     901")}, {sc_sf::sf_sku, Value("BOLT-OLD")},
                   {sc_sf::sf_status, Value("S")}, {sc_sf::sf_xcode, Value(bolt)}});
        sf.append({{sc_sf::sf_scode, Value("     902")}, {sc_sf::sf_sku, Value("GONE-OLD")},
                   {sc_sf::sf_status, Value("S")}, {sc_sf::sf_xcode, Value("     999")}});
    }
    // These are the eight-character item codes that key sc_sf and sc_st, not the SKUs typed by a
    // user.
    std::string bolt, nut, old;
};

TEST_F(LookupTest, ReadItemsGivesTheRecordsFoundWhetherByCodeOrInOnePass) {
    // Six data records, one marked deleted: a code asked alone is read by its key, two or
    // more in one pass over the table; both give the same.
    const std::string bin = add_item("BIN-1", {{sc_st::st_barcode, Value("77")}});
    const std::string gone = add_item("GONE-1", {{sc_st::st_barcode, Value("88")}});
    add_item("CAP-1");
    // Deleting comes after all the adds, so the deleted row lies among live ones. Its code record
    // stays, which makes GONE-1 differ from 999, a code with no record at all.
    item(gone).delete_record();
    const std::string missing = "     999";
    struct Case {
        std::vector<std::string> asked;
        std::vector<std::string> given;  // code|bar code, sorted
    };
    // The fourth row asks for BIN-1 twice, together with a missing and a deleted code, and expects
    // two records: a repeated code is given once. An empty request gives nothing rather than the
    // whole table.
    const Case cases[] = {
        {{bolt}, {bolt + "|5012345678900"}},
        {{missing}, {}},
        {{gone}, {}},
        {{bin, bolt, missing, gone, bin}, {bolt + "|5012345678900", bin + "|77"}},
        {{nut, old, bin, bolt}, {bolt + "|5012345678900", nut + "|", old + "|", bin + "|77"}},
        {{}, {}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> given;
        // Only the bar code is asked for, yet the callback finds the item code in v[0]; the
        // requested fields follow from v[1].
        sc_read_items(book(), k.asked, {sc_st::st_barcode}, [&](const std::vector<Value>& v) {
            given.push_back(v[0].text() + "|" + text::trim(v[1].text()));
        });
        // Both lists are sorted because the order in which records are given is not part of what
        // is tested, and the two ways of reading may differ in it.
        std::sort(given.begin(), given.end());
        std::vector<std::string> expected = k.given;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(given, expected) << k.asked.size() << " asked";
    }
}

TEST_F(LookupTest, LocateItemFindsCodesBarCodesAndAliases) {
    struct Case {
        const char* typed;
        bool bar_codes;
        std::string expected;  // empty: not found
    };
    const Case cases[] = {
        {"BOLT-10", false, bolt},
        {"  bolt-10 ", false, bolt},        // trimmed and upper-cased
        {"BOLT", false, ""},                // a prefix is not the item
        {"BOLT-OLD", false, bolt},          // an alias leads to its item
        {"GONE-OLD", false, ""},            // an alias whose item is missing
        {"OLD-1", false, old},              // archived items are found
        {"5012345678900", true, bolt},      // a bar code, while accepted
        {"5012345678900", false, ""},       // ... and not otherwise
        {"NOSUCH", true, ""},
        {"", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("'") + k.typed + "'");
        // The setting is changed before each call, since the same typed bar code must be found in
        // one row of the table and refused in the next.
        change([&](frame::CompanyContext& c) { c.app_sc_bar_code = k.bar_codes; });
        const bool found = sc_locate_item(book(), k.typed);
        EXPECT_EQ(found, !k.expected.empty());
        if (found) {
            // A successful lookup has to leave both tables on the item: callers go on to read
            // sc_sf and sc_st without seeking again. For BOLT-OLD that means the row of BOLT-10,
            // not the alias row 901.
            EXPECT_EQ(ds->get("sc_st").text(sc_st::st_scode), k.expected);
            EXPECT_EQ(ds->get("sc_sf").text(sc_sf::sf_scode), k.expected);
        }
        // Checked for misses as well: whatever the outcome, sc_sf is the selected work area
        // afterwards.
        EXPECT_EQ(ds->selected()->alias(), "sc_sf");
    }
}

TEST_F(LookupTest, BarCodeOfAnAliasedItemLeadsToItsSuccessor) {
    change([](frame::CompanyContext& c) { c.app_sc_bar_code = true; });
    // An item's data record whose code record became an alias of NUT-10.
    item(bolt);
    // The bar code still stands on the data record of BOLT-10, so the search hits that record
    // first and must then follow status S and sf_xcode to NUT-10.
    code_record(bolt).replace({{sc_sf::sf_status, Value("S")}, {sc_sf::sf_xcode, Value(nut)}});
    EXPECT_TRUE(sc_bar_code(book(), "5012345678900"));
    EXPECT_EQ(ds->get("sc_sf").text(sc_sf::sf_scode), nut);
    // Makes BOLT-10 a plain item again, so that the test does not end with an alias that owns a
    // data record.
    code_record(bolt).replace({{sc_sf::sf_status, Value("")}, {sc_sf::sf_xcode, Value("")}});
}

TEST_F(LookupTest, CodeLookupsGiveBlanksOfTheirWidthWhenNotFound) {
    EXPECT_EQ(get_sc_sku(book(), bolt), "BOLT-10             ");
    EXPECT_EQ(get_sc_desc(book(), nut), text::pad_right("Nut ten", 45));
    EXPECT_EQ(get_sc_barcode(book(), bolt), text::pad_right("5012345678900", 30));
    EXPECT_EQ(get_sc_scode(book(), "NUT-10"), nut);
    // An empty code is answered like an unknown one. The blanks have the width of the field asked
    // for: 20 for the SKU, 8 for the item code, 45 for the description and 30 for the bar code, so
    // callers can lay out the result without testing for a miss.
    EXPECT_EQ(get_sc_sku(book(), ""), std::string(20, ' '));
    EXPECT_EQ(get_sc_scode(book(), "NOPE"), std::string(8, ' '));
    EXPECT_EQ(get_sc_desc(book(), "     777"), std::string(45, ' '));
    EXPECT_EQ(get_sc_barcode(book(), "     777"), std::string(30, ' '));
    // A text several SKUs begin with finds the first of them in SKU order.
    EXPECT_EQ(get_sc_scode(book(), "BOLT-"), bolt);
    // With the record pointer asked for, the caller's table is left on the record.
    ds->get("sc_sf").go_top();
    // Without the third argument nothing is promised about the caller's pointer. Here the table
    // was sent to its top first, so the match on the next line comes from the lookup itself.
    EXPECT_EQ(get_sc_sku(book(), nut, true), "NUT-10              ");
    EXPECT_EQ(ds->get("sc_sf").text(sc_sf::sf_scode), nut);
}

TEST_F(LookupTest, NewItemsTakeTheDefaults) {
    // The defaults have to be in place before the item is created, as they are copied into its
    // record at that moment. Two slots carry a number and a text: commission type gives st_ctype 2
    // and st_sdcode SDISC, commission gives st_comm 2.5 and st_pdcode PDISC.
    set_slot(slot::sc_engine_item_tax_code, 1);
    set_text(slot::sc_default_unit, "EACH");
    set_text(slot::sc_default_sales_analysis, "SALESAN1");
    set_text(slot::sc_default_purchase_analysis, "PURCH1");
    set_slot(slot::sc_default_update_supplier_cost, 0);
    set_slot(slot::sc_default_commission_type, 2, "SDISC");
    set_slot(slot::sc_default_commission, n("2.5"), "PDISC");
    const std::string code = sc_create_stock_item(book(), "washer-5", "Washer Five").value();
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_sku), "WASHER-5");
    EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_desc), "Washer Five");
    db::Cursor& st = item(code);
    const std::pair<std::string_view, std::string> expected[] = {
        {sc_st::st_type, "1"},        {sc_st::st_kit, "N"},        {sc_st::st_control, "Y"},
        {sc_st::st_nsi, "Y"},         {sc_st::st_isa, "Y"},        {sc_st::st_sell, "Y"},
        {sc_st::st_uoi, "1"},         {sc_st::st_retper, "1"},     {sc_st::st_cstper, "1"},
        {sc_st::st_qty_unt, "EACH"},  {sc_st::st_sacode, "SALESAN1"}, {sc_st::st_pacode, "PURCH1"},
        {sc_st::st_sdcode, "SDISC"},  {sc_st::st_pdcode, "PDISC"}, {sc_st::st_ctype, "2"},
        {sc_st::st_comm, "2.5"},      {sc_st::st_taxcode, "1"},    {sc_st::st_cstsup, "N"},
        {sc_st::st_cwho, "TEST"},
    };
    for (const auto& [field, value] : expected) {
        // Text fields come back padded and are trimmed; the others are compared as decimals, so
        // 2.5 matches whatever number of places the field stores.
        const Value& v = st.get(field);
        if (v.kind() == Value::Kind::Text)
            EXPECT_EQ(text::trim(v.text()), value) << field;
        else
            EXPECT_EQ(v.number(), n(value.c_str())) << field;
    }
    EXPECT_EQ(st.date(sc_st::st_cdate), d(2025, 3, 14));  // the book's clock
    EXPECT_NE(st.text(sc_st::st_log).find("Item created on system"), std::string::npos);

    // A value other than 1 shows that the slot is not compared with 1: 0 gave N above, and 7 gives
    // Y.
    set_slot(slot::sc_default_update_supplier_cost, 7);
    EXPECT_EQ(item(sc_create_stock_item(book(), "WASHER-6", "").value()).trimmed(sc_st::st_cstsup), "Y");

    // A user of the basic edition makes items that are not stock-controlled.
    frame::Book basic = book();
    // The flag is set on a copy, which leaves the fixture's own book as it was.
    basic.basic = true;
    EXPECT_EQ(item(sc_create_stock_item(basic, "WASHER-7", "").value()).trimmed(sc_st::st_control), "N");
}

TEST_F(LookupTest, StockCodesCountCharactersAndRefusalsWriteNothing) {
    struct Case {
        std::string sku, desc;
        std::string refusal;  // empty: made, its code in capitals
    };
    // Five groups of four characters, each group 2 + 2 + 2 + 3 = 9 bytes: 20 characters in 45
    // bytes. A limit counted in bytes would refuse it, while one more character must be refused.
    const std::string twenty = "äöü€ÄÖÜ€äöü€ÄÖÜ€äöü€";
    const Case cases[] = {
        {"äöü€", "Umlaut", ""},
        {twenty, "Twenty of two and three bytes", ""},
        {"\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E", "Two of four bytes", ""},
        {"BOLT-10", "Another", item_text::code_exists},
        {"bolt-10", "Another", item_text::code_exists},
        {"BOLT-OLD", "Another", item_text::code_exists},
        {"", "Another", item_text::empty_code},
        {"   ", "Another", item_text::empty_code},
        {"ABCDEFGHIJKLMNOPQRSTU", "Another", item_text::code_too_long},
        {twenty + "ä", "Another", item_text::code_too_long},
        {std::string("AB\0C", 4), "Another", item_text::code_control},
        {"AB\tC", "Another", item_text::code_control},
        {"AB\xC2\x9F", "Another", item_text::code_control},
        {"AB\xFF", "Another", "Text for field sc_sf.sf_sku is not valid UTF-8 at byte 3 (byte 0xFF)"},
        {"CAFE", "Caf\xFF", "Text for field sc_sf.sf_desc is not valid UTF-8 at byte 4 (byte 0xFF)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc + " " + c.sku);
        // Counted afresh for each case, because the accepted codes before it have already added
        // rows.
        const int64_t items = count("sc_sf"), data = count("sc_st");
        const Result<std::string> made = sc_create_stock_item(book(), c.sku, c.desc);
        if (c.refusal.empty()) {
            ASSERT_TRUE(made) << made.reason();
            EXPECT_EQ(code_record(*made).trimmed(sc_sf::sf_sku), text::upper(c.sku));
            // Once made, the same text is refused as a code already in use, even though it was
            // typed in small letters and stored in capitals.
            EXPECT_EQ(sc_item_code_refusal(book(), c.sku).value_or("").substr(0, 20), "This stock code alre");
            continue;
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(made.reason(), c.refusal);
        EXPECT_EQ(count("sc_sf"), items);
        EXPECT_EQ(count("sc_st"), data);
        // Checking and changing a code must refuse for the same reason as creating does. Codes
        // already taken are left out, and so is CAFE, whose code is fine and whose description
        // alone was refused.
        if (c.refusal != item_text::code_exists && c.desc == "Another") {
            EXPECT_EQ(sc_item_code_refusal(book(), c.sku), c.refusal);
            EXPECT_EQ(sc_change_item_code(book(), bolt, c.sku).reason(), c.refusal);
        }
    }
    // A change to twenty characters of more than twenty bytes.
    ASSERT_TRUE(sc_change_item_code(book(), bolt, "€€€€€€€€€€ÄÄÄÄÄÄÄÄÄÄ"));
    // Ten characters of three bytes and ten of two make 50 bytes, still 20 characters.
    EXPECT_EQ(code_record(bolt).trimmed(sc_sf::sf_sku), "€€€€€€€€€€ÄÄÄÄÄÄÄÄÄÄ");
}

TEST_F(LookupTest, TwoProcessesAddingOneSkuLeaveOneItem) {
    pid_t kids[2];
    for (pid_t& pid : kids)
        pid = in_child([](const frame::Book& b) {
            // The result is ignored on purpose: for each of the twenty SKUs one child may be
            // refused because the other was first.
            for (int k = 0; k < 20; ++k) sc_create_stock_item(b, "RACE-" + std::to_string(k), "Raced");
        });
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int k = 0; k < 20; ++k) {
        int found = 0;
        db::DataSession s(environment());
        db::Cursor& sf = s.open("sc_sf");
        sf.set_order(sc_sf::by_sku);
        // The key is padded to the full 20 characters because scan matches by prefix: a bare
        // RACE-1 would also count RACE-10 to RACE-19. Returning true keeps the scan going, so a
        // duplicate would be counted.
        sf.scan(text::pad_right("RACE-" + std::to_string(k), 20), [&](db::Cursor&) { return ++found, true; });
        EXPECT_EQ(found, 1) << k;
    }
    EXPECT_EQ(count("sc_sf") - 2, count("sc_st"));  // the two aliases have no data record
}

}  // namespace
}  // namespace acc::stock::testing
