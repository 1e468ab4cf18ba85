// The stock search and the stock item picker as a user drives them: rows per matching
// field, archived items and aliases marked, search text taken literally, one supplier's
// parts, a search paused, continued and stopped, the picker positioned by code or
// description, aliases followed, archived items hidden until asked for.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "stock/sc_search.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;

// Four code records, but three items with data, as the alias has none: the counts 4 and 7 expected
// of a search rest on this. A record added here changes them.
class Search : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        // Each extra description holds the word in another case or form, so a search for "bolt"
        // has to give four separate rows for them. The bin A1 adds none.
        bolt = add_item("BOLT-10", {{"st_extra", Value("steel BOLT")}, {"st_extra2", Value("bolt")},
                                    {"st_extra3", Value("Bolt")}, {"st_extra4", Value("BOLTS")}, {"st_bin1", Value("A1")}});
        code_of(bolt).replace("sf_desc", Value("Hex bolt 10mm"));
        nut = add_item("NUT-10", {{"st_notes", Value("fits the 10% bolt")}});
        old = add_item("OLDBOLT", {});
        code_of(old).replace({{"sf_status", Value("A")}, {"sf_desc", Value("Discontinued bolt of a very long description")}});
        // An alias of the bolt: a code record of its own, no item data.
        table("sc_sf").append({{"sf_scode", Value("   90001")}, {"sf_sku", Value("BOLT-OLD")}, {"sf_desc", Value("Bolt alias")},
                               {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    }
    // The order is set before the seek because the seek looks the code up through the order in
    // force. The cursor comes back standing on the record, ready for a replace.
    db::Cursor& code_of(const std::string& scode) {
        db::Cursor& c = table("sc_sf");
        c.set_order(data::sc_sf::by_code);
        EXPECT_TRUE(c.seek_exact(scode));
        return c;
    }
    // Keeps the first 81 characters: code, alias mark, description and the 15-character label that
    // starts at 66. The rest of the 99-character row stays out of the comparison.
    static std::vector<std::string> found(const SearchResult& r) {
        std::vector<std::string> v;
        for (const SearchRow& row : r.rows) v.push_back(text::trim(row.text.substr(0, 81)));
        return v;
    }
    // Runs the search without its window. The default fields take in the item data too, and an
    // empty supplier sets no limit; a supplier code is padded on the left to eight characters.
    SearchResult search(const char* text, SearchFields f = {}, const std::string& supplier = "") {
        return sc_search_stock(book(), text, f, supplier, {});
    }
    std::string bolt, nut, old;
};

TEST_F(Search, EveryMatchingFieldGivesARowInStockCodeOrder) {
    // Without the item data the stock code row comes before the description row. A sort by the
    // whole row would turn them round, since "Description" is below "Stock code".
    SearchResult r = search("bolt", {.code = true, .desc = true, .extra = false, .bins = false, .notes = false});
    EXPECT_EQ(found(r), (std::vector<std::string>{
                            "BOLT-10              Hex bolt 10mm                                Stock code",
                            "BOLT-10              Hex bolt 10mm                                Description",
                            "BOLT-OLD            *Bolt alias                                   Stock code",
                            "BOLT-OLD            *Bolt alias                                   Description",
                            "OLDBOLT              Discontinued bolt of a very long  [ARCHIVED] Stock code",
                            "OLDBOLT              Discontinued bolt of a very long  [ARCHIVED] Description"}));
    EXPECT_EQ(r.rows.front().scode, bolt);
    EXPECT_EQ(r.rows.front().text.size(), 99u);
    EXPECT_EQ(r.searched, 4);  // code records only

    // With the item data: every extra description, the notes, sorted by the whole row.
    SearchResult all = search("BOLT");
    EXPECT_EQ(all.searched, 7);
    std::vector<std::string> labels;
    // The bolt's rows share code and description, so the label at 66 decides their order and
    // "Stock code" ends up last.
    for (const SearchRow& row : all.rows)
        if (row.scode == bolt) labels.push_back(text::trim(row.text.substr(66, 15)));
    EXPECT_EQ(labels, (std::vector<std::string>{"Description", "Extra Desc. 1", "Extra Desc. 2", "Extra Desc. 3",
                                                "Extra Desc. 4", "Stock code"}));
}

TEST_F(Search, TheTextIsTakenLiterally) {
    EXPECT_EQ(found(search("10%")).size(), 1u);  // the note only: % is no wildcard
    // As a pattern this would mean a 1, one more character and anything after it, which fits the
    // 10 in BOLT-10; as plain text it stands nowhere.
    EXPECT_TRUE(search("1_%").rows.empty());
    // In a query the quote would close the string and the OR would match every record; taken as
    // text it matches none.
    EXPECT_TRUE(search("' OR 1=1 --").rows.empty());
    EXPECT_TRUE(search("HEX  BOLT").rows.empty());  // one phrase, inner blanks kept
}

TEST_F(Search, ASupplierLimitsTheSearchToItsParts) {
    table("sc_mc").append({{"mc_scode", Value(nut)}, {"mc_acode", Value("     S01")}, {"mc_mcode", Value("N1")}});
    table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("     S02")}, {"mc_mcode", Value("B1")}});
    // The word stands in the bolt's fields too, but the bolt belongs to the other supplier. The
    // one row left comes from the nut's note, "fits the 10% bolt".
    SearchResult r = search("bolt", {}, "     S01");
    EXPECT_EQ(r.searched, 1);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].scode, nut);
}

TEST_F(Search, ASearchIsPausedContinuedAndStoppedByTheUser) {
    // Set before the call, because the call opens the window modally and returns after it has
    // closed; the handler plays the user in between.
    ui.on_modal("sc_stock_search", [&](Form& f) {
        EXPECT_EQ(f.caption(), "Stock Control  -  Search for Stock Item/s");
        EXPECT_FALSE(f["cmd_begin"].enabled());
        app->set_value_as_user(f["txt_text"], Value("bolt"));
        ASSERT_TRUE(f["cmd_begin"].enabled());
        int calls = 0;
        std::string paused_caption;
        // Runs inside the click on cmd_begin, while the search is going. Call 2 pauses, call 3
        // reads the button during the pause, call 4 continues and call 6 stops; calls 3 and 4
        // arrive only if a paused search keeps processing events.
        ui.on_process_events = [&] {
            ++calls;
            if (calls == 2) app->click(f["cmd_pause"]);
            if (calls == 3) paused_caption = f["cmd_pause"].caption();
            if (calls == 4) app->click(f["cmd_pause"]);  // continue
            if (calls == 6) app->click(f["cmd_stop"]);
        };
        app->click(f["cmd_begin"]);
        // The hook refers to calls and paused_caption, locals of this handler, so it is taken off
        // before they go.
        ui.on_process_events = nullptr;
        EXPECT_EQ(paused_caption, "Continue Search");
        const auto rows = f.get<forms::ListBox>("lst_found").rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), search_stopped_row);
        EXPECT_FALSE(f["cmd_stop"].visible());
        EXPECT_TRUE(f["cmd_print"].enabled());
        // The marker row cannot be chosen.
        auto& list = f.get<forms::ListBox>("lst_found");
        // List positions count from 1, so the row count itself is the last row, the marker.
        list.set_list_index(static_cast<int>(rows.size()));
        app->click(list);
        EXPECT_FALSE(f["cmd_details"].enabled());
        app->click(f["cmd_ok"]);
    });
    // OK with no row chosen gives an empty string. Cancel, at the end of this test, gives eight
    // blanks, so a caller can tell the two apart.
    EXPECT_EQ(app->call("sc_stock_search", {Value("R")}), Value(std::string()));

    ui.on_modal("sc_stock_search", [&](Form& f) {
        app->set_value_as_user(f["txt_text"], Value("nut"));
        app->click(f["cmd_begin"]);
        EXPECT_EQ(f.get<forms::Label>("lbl_found").caption(), "2");
        auto& list = f.get<forms::ListBox>("lst_found");
        list.set_list_index(1);
        app->click(list);
        app->click(f["cmd_ok"]);
    });
    EXPECT_EQ(app->call("sc_stock_search", {Value("R")}), Value(nut));
    ui.on_modal("sc_stock_search", [&](Form& f) { app->click(f["cmd_cancel"]); });
    EXPECT_EQ(app->call("sc_stock_search", {Value("R")}), Value(std::string(8, ' ')));
}

TEST_F(Search, AnUnknownSupplierKeepsTheSearchOff) {
    ui.on_modal("sc_stock_search", [&](Form& f) {
        app->set_value_as_user(f["txt_text"], Value("bolt"));
        app->set_value_as_user(f["txt_supplier"], Value("nobody"));
        // An unknown supplier turns Begin off although the search text is still good; emptying the
        // box brings it back, as a supplier is optional.
        EXPECT_EQ(f.get<forms::Label>("lbl_supplier_name").caption(), "[not found?]");
        EXPECT_FALSE(f["cmd_begin"].enabled());
        app->set_value_as_user(f["txt_supplier"], Value(""));
        EXPECT_TRUE(f["cmd_begin"].enabled());
        app->click(f["cmd_cancel"]);
    });
    app->call("sc_stock_search", {Value("R")});
}

// ---- The picker.

TEST_F(Search, ThePickerFollowsTypingByCodeOrDescription) {
    // The start code "BOLT-1Z" sorts after BOLT-10, as Z is above 0, and before BOLT-OLD, as O is
    // above 1, so the list opens on BOLT-OLD.
    ui.on_modal("find_stock_item", [&](Form& f) {
        auto& grid = f.get<forms::Grid>("grd_items");
        EXPECT_EQ(text::trim(grid.cell(1, 1).text()), "BOLT-OLD");  // the start code's next code
        app->set_value_as_user(f["txt_code"], Value("ZZZ"));
        EXPECT_EQ(grid.row_count(), 0);  // past the last code
        app->set_value_as_user(f["txt_desc"], Value("hex"));
        EXPECT_EQ(text::trim(grid.cell(1, 1).text()), "BOLT-10");
        // Emptying the description hands the position back to the code box, which still holds
        // "ZZZ" and so shows nothing.
        app->set_value_as_user(f["txt_desc"], Value(""));
        EXPECT_EQ(grid.row_count(), 0);  // by the code box again
        app->set_value_as_user(f["txt_code"], Value("N"));
        EXPECT_EQ(text::trim(grid.cell(1, 1).text()), "NUT-10");
        EXPECT_EQ(text::trim(grid.cell(1, 4).text()), "0");
        // Archived items only when asked for.
        app->set_value_as_user(f["txt_code"], Value("O"));
        EXPECT_EQ(grid.row_count(), 0);
        app->set_value_as_user(f.get<forms::CheckBox>("chk_archived"), Value(true));
        EXPECT_EQ(text::trim(grid.cell(1, 1).text()), "OLDBOLT");
        EXPECT_EQ(text::trim(grid.cell(1, 3).text()), "A");
        app->click(grid);
    });
    EXPECT_EQ(text::trim(app->call("find_stock_item", {Value("BOLT-1Z")}).text()), "OLDBOLT");
    EXPECT_EQ(app->display.return_data, "Discontinued bolt of a very long description");
}

// The item data of a page is read for the whole page at once: each row still shows its
// own item's, whatever order the internal codes are in, an alias's row none, on the
// page a keystroke shows and on the next one.
TEST_F(Search, EachRowOfAPageShowsItsOwnItemData) {
    // Two digits make text order the same as number order; "PART-2" would sort after "PART-10".
    auto part = [](int i) { return std::string(i < 10 ? "PART-0" : "PART-") + std::to_string(i); };
    for (int i = 20; i >= 1; --i) {  // internal codes falling as the stock codes rise
        const std::string sku = part(i);
        // The values differ from part to part, so data put in a wrong row shows: part 7 must read
        // 7, 107.00 and "extra PART-07".
        add_item(sku, {{"st_qty_pop", Value(Decimal(i))}, {"st_retail", Value(Decimal(100 + i))},
                       {"st_extra", Value("extra " + sku)}});
    }
    // The bolt it points to has item data, but the alias row must stay blank rather than borrow
    // it.
    table("sc_sf").append({{"sf_scode", Value("   90002")}, {"sf_sku", Value("PART-05A")}, {"sf_desc", Value("Part alias")},
                           {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    std::vector<std::string> shown;
    auto read_page = [&](forms::Grid& grid) {
        for (int r = 1; r <= grid.row_count(); ++r) {
            const std::string sku = text::trim(grid.cell(r, 1).text());
            shown.push_back(sku);
            SCOPED_TRACE(sku);
            // Has to come before the number is read: std::stoi takes "05A" as 5, and the row would
            // be checked as PART-05.
            if (sku == "PART-05A") {
                for (int col : {4, 5, 6, 8}) EXPECT_EQ(text::trim(grid.cell(r, col).text()), "");
                continue;
            }
            const int i = std::stoi(sku.substr(5));
            EXPECT_EQ(text::trim(grid.cell(r, 4).text()), "0");
            EXPECT_EQ(text::trim(grid.cell(r, 5).text()), std::to_string(i));
            EXPECT_EQ(text::trim(grid.cell(r, 6).text()), std::to_string(100 + i) + ".00");
            EXPECT_EQ(text::trim(grid.cell(r, 8).text()), "extra " + sku);
        }
    };
    ui.on_modal("find_stock_item", [&](Form& f) {
        auto& grid = f.get<forms::Grid>("grd_items");
        app->set_value_as_user(f["txt_code"], Value("PART"));
        // Twenty parts and the alias make 21 rows: a page of 15, then one of 6.
        EXPECT_EQ(grid.row_count(), 15);
        read_page(grid);
        app->press_key(f, forms::key::page_down);
        read_page(grid);
        app->click(f["cmd_cancel"]);
    });
    app->call("find_stock_item");
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) {
        expected.push_back(part(i));
        if (i == 5) expected.push_back("PART-05A");
    }
    EXPECT_EQ(shown, expected);
}

// A double click on a row chooses it, as a single click does.
TEST_F(Search, ADoubleClickOnARowChoosesIt) {
    ui.on_modal("find_stock_item", [&](Form& f) {
        app->set_value_as_user(f["txt_code"], Value("N"));
        app->dbl_click(f.get<forms::Grid>("grd_items"));
        EXPECT_FALSE(app->is_open(&f));
    });
    EXPECT_EQ(text::trim(app->call("find_stock_item").text()), "NUT-10");
}

TEST_F(Search, AnAliasStandsForItsItemUnlessAskedForItself) {
    for (bool itself : {false, true}) {
        ui.on_modal("find_stock_item", [&](Form& f) {
            app->set_value_as_user(f["txt_code"], Value("BOLT-O"));
            app->click(f.get<forms::Grid>("grd_items"));
        });
        // "BOLT-O" lands on BOLT-OLD in both passes. With false, the returned code and the
        // description in return_data are both the bolt's; with true, both are the alias's own.
        const Value got = app->call("find_stock_item", {Value(""), Value(itself)});
        EXPECT_EQ(text::trim(got.text()), itself ? "BOLT-OLD" : "BOLT-10");
        EXPECT_EQ(app->display.return_data, itself ? "Bolt alias" : "Hex bolt 10mm");
    }
    ui.on_modal("find_stock_item", [&](Form& f) { app->click(f["cmd_cancel"]); });
    EXPECT_EQ(app->call("find_stock_item"), Value(std::string()));
    // The last pass left "Bolt alias" here; a cancel has to clear it, or a caller could take up an
    // old description.
    EXPECT_EQ(app->display.return_data, "");
}

TEST_F(Search, AnItemTheFullSearchFindsButTheFilterHidesIsNotHandedBack) {
    ui.on_modal("find_stock_item", [&](Form& f) {
        // This item is archived and chk_archived is off, so the picker turns the full search's
        // answer down and stays open. The nut passes the filter, and the same button then closes
        // the picker with it.
        ui.answer_modal("sc_stock_search", Value(old));
        app->click(f["cmd_search"]);
        EXPECT_TRUE(app->is_open(&f));
        ui.answer_modal("sc_stock_search", Value(nut));
        app->click(f["cmd_search"]);
    });
    EXPECT_EQ(text::trim(app->call("find_stock_item").text()), "NUT-10");
}

}  // namespace
}  // namespace acc::stock::testing
