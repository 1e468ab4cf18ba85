// The purchase order settings: their readers' rules, the layouts they resolve to, and
// the save, which writes only the order settings' fields, keeps the purchase ledger's
// part of a shared text, moves the order number counter only when it was changed and
// never onto an order's code, and is refused whole when another session changed a field.
#include <gtest/gtest.h>

#include <filesystem>

#include "company/chart_templates.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "data/tables.h"
#include "purchase/po_settings.h"
#include "support/frame_fixture.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

namespace ac_st = data::ac_st;

class PoSettingsTest : public acc::testing::PurchaseOrderTest {
protected:
    // Goes to a settings slot by its record number and refreshes it, so a test reads what a save
    // has just written. The cursor returned is the one held for ac_st, and the next call moves it;
    // each use here finishes its read or write in the same expression.
    db::Cursor& slot(int n) {
        db::Cursor& st = tables("ac_st");
        st.go(n);
        st.refresh();
        return st;
    }
    // Adds a purchase order layout row; `type3` tells a print layout ("P") from an HTML one ("H").
    void layout(const char* code, const char* type3, const char* desc) {
        tables("ac_dl").append({{"dl_code", Value(code)}, {"dl_type1", Value("PO")}, {"dl_type2", Value("O")},
                                {"dl_type3", Value(type3)}, {"dl_desc", Value(desc)}});
    }
};

TEST_F(PoSettingsTest, ReadersTakeTheirRules) {
    struct Case {
        const char* what;
        int slot;
        const char* field;
        Value stored;
        // Judges only the field the case is about, since the rest of the settings still carry what
        // earlier cases stored.
        std::function<bool(const PoSettings&)> reads;
    };
    // Out-of-range values are stored on purpose, to pin what each reader falls back to: cost
    // methods 0 and -2 both read as 4, while 3 is kept. The flags compare exactly, so "y" is not
    // "Y". In the last case the text splits into 00001, 00002, 00003 and a surplus 00; reading
    // "00003" shows that the reader starts at position 11 and stops after 15.
    const Case cases[] = {
        {"cost method 0 is LIST", 75, "st_num", Value(Decimal(0)), [](auto& s) { return s.cost_method == 4; }},
        {"cost method -2 is LIST", 75, "st_num", Value(Decimal(-2)), [](auto& s) { return s.cost_method == 4; }},
        {"cost method 3 kept", 75, "st_num", Value(Decimal(3)), [](auto& s) { return s.cost_method == 3; }},
        {"numbering 0 is at opening", 73, "st_num", Value(Decimal(0)), [](auto& s) { return s.number_taken == 1; }},
        {"numbering 2 at saving", 73, "st_num", Value(Decimal(2)), [](auto& s) { return s.number_taken == 2; }},
        {"delete flag y is no", 79, "st_str", Value("y"), [](auto& s) { return !s.delete_on_order; }},
        {"delete flag Y", 79, "st_str", Value("Y"), [](auto& s) { return s.delete_on_order; }},
        {"last cost X is no", 86, "st_str", Value("X"), [](auto& s) { return !s.last_cost && s.last_cost_letter() == "N"; }},
        {"last cost blank is no", 86, "st_str", Value(""), [](auto& s) { return !s.last_cost; }},
        {"last cost Y", 86, "st_str", Value("Y"), [](auto& s) { return s.last_cost && s.last_cost_letter() == "Y"; }},
        {"override N", 95, "st_str", Value("N"), [](auto& s) { return !s.cost_override; }},
        {"override Y", 95, "st_str", Value("Y"), [](auto& s) { return s.cost_override; }},
        {"part line 7 is yes", 92, "st_num", Value(Decimal(7)), [](auto& s) { return s.supplier_part_line; }},
        {"part line 0 is no", 92, "st_num", Value(Decimal(0)), [](auto& s) { return !s.supplier_part_line; }},
        {"extra lines only at 1", 61, "st_num", Value(Decimal(2)), [](auto& s) { return !s.extra_lines; }},
        {"html layout is 11 to 15", 74, "st_str", Value("00001000020000300"),
         [](auto& s) { return s.html_layout == "00003"; }},
    };
    // The cases share one book and nothing is put back between them, so the settings are loaded
    // afresh after every write.
    for (const Case& c : cases) {
        slot(c.slot).replace(c.field, c.stored);
        EXPECT_TRUE(c.reads(load_po_settings(book()))) << c.what;
    }
}

TEST_F(PoSettingsTest, LayoutsResolveToTheirCodeElseTheFirstByDescription) {
    // The rows are added out of description order. "Plain order" (00003) must win over "Zebra
    // order" although it was added later, and "Another web order" (00012) over "Web order"
    // although its code is higher, so neither file order nor code order would pass for both kinds.
    layout("00007", "P", "Zebra order");
    layout("00003", "P", "Plain order");
    layout("00011", "H", "Web order");
    layout("00012", "H", "Another web order");
    // A sales invoice layout whose description sorts before all the others. If the list did not
    // filter by document type, it would be counted below and become the default print layout.
    tables("ac_dl").append({{"dl_code", Value("00020")}, {"dl_type1", Value("SL")}, {"dl_type2", Value("I")},
                            {"dl_type3", Value("P")}, {"dl_desc", Value("An invoice")}});
    const std::vector<PoLayout> all = po_layouts(book());
    ASSERT_EQ(all.size(), 4u);
    struct Case {
        int print;
        const char* html;
        const char *print_code, *html_code;
    };
    // In turn: nothing chosen; both codes found, the print number 7 matching the code "00007";
    // codes that no layout has; and codes that exist but belong to the other kind, 00011 being
    // HTML and 00007 print. The last two fall back just as the empty choice does.
    for (const Case& c : {Case{0, "", "00003", "00012"}, Case{7, "00011", "00007", "00011"},
                          Case{99, "00099", "00003", "00012"}, Case{11, "00007", "00003", "00012"}}) {
        EXPECT_EQ(po_report_layout(all, c.print)->code, c.print_code) << c.print;
        EXPECT_EQ(po_html_layout(all, c.html)->code, c.html_code) << c.html;
    }
    EXPECT_FALSE(po_report_layout({}, 3));
    // The fallback stays within its own kind: a list holding just a print layout gives no HTML
    // layout.
    EXPECT_FALSE(po_html_layout({{"00003", "Plain", false}}, ""));
}

TEST_F(PoSettingsTest, TheSaveWritesTheOrderFieldsAndKeepsTheLedgersPartOfSlot74) {
    // Ten characters, filling exactly the positions before the order settings' part, so the HTML
    // layout code must land directly behind them: "RA001DN002" followed by "00005".
    slot(74).replace("st_str", Value("RA001DN002"));
    slot(79).replace("st_num", Value(Decimal(2)));  // the purchase ledger's first input
    frame::SlotValues loaded;
    // Loaded after the two writes above, because `loaded` records the stored values that the save
    // later compares with the slots. A write to slot 74 after this point would have the save
    // refused.
    PoSettings s = load_po_settings(book(), loaded);
    s.html_layout = "00005";
    s.cost_method = 5;
    s.delete_on_order = true;
    s.cost_decimals = 9;  // capped
    s.message = "Quote our order number";
    ASSERT_TRUE(save_po_settings(book(), loaded, s));
    EXPECT_EQ(slot(74).trimmed("st_str"), "RA001DN00200005");
    EXPECT_EQ(slot(75).number("st_num"), Decimal(5));
    EXPECT_EQ(slot(79).trimmed("st_str"), "Y");
    // Slot 79 is shared by field: st_str is the order list's delete flag, just set to Y, and
    // st_num must still be the ledger's 2.
    EXPECT_EQ(slot(79).number("st_num"), Decimal(2));
    // The 9 asked for is stored as 6, and the save succeeds instead of being refused.
    EXPECT_EQ(slot(77).number("st_num"), Decimal(6));
    EXPECT_EQ(slot(62).text("st_mem"), "Quote our order number");
    EXPECT_EQ(load_po_settings(book()).html_layout, "00005");
}

TEST_F(PoSettingsTest, TheCounterIsWrittenOnlyWhenChangedAndNeverOntoAnOrdersCode) {
    frame::SlotValues loaded;
    PoSettings s = load_po_settings(book(), loaded);
    // Numbers taken meanwhile do not refuse the save, nor are they undone.
    order({.status = 1, .lines = {{bolt, "1"}}});
    order({.status = 1, .lines = {{bolt, "1"}}});
    // `s` still holds the number from before the two orders. Writing it back would offer their
    // codes again, so an unchanged next_order has to leave the slot alone.
    ASSERT_TRUE(save_po_settings(book(), loaded, s));
    EXPECT_EQ(slot(62).number("st_num"), Decimal(3));

    // Loading again brings `loaded` up to the counter's present 3; against it the 2 set next
    // counts as a change.
    s = load_po_settings(book(), loaded);
    s.next_order = 2;  // an order's code by now
    ASSERT_TRUE(save_po_settings(book(), loaded, s));
    // The save is accepted, but the counter does not go back to 2. The 3 is both its former value
    // and the first number free of an order.
    EXPECT_EQ(slot(62).number("st_num"), Decimal(3));
    s = load_po_settings(book(), loaded);
    // A free number is taken as given, even though it leaves 3 to 49 unused.
    s.next_order = 50;
    ASSERT_TRUE(save_po_settings(book(), loaded, s));
    EXPECT_EQ(slot(62).number("st_num"), Decimal(50));
}

TEST_F(PoSettingsTest, AFieldChangedByAnotherSessionRefusesTheWholeSave) {
    frame::SlotValues loaded;
    PoSettings s = load_po_settings(book(), loaded);
    // Two changes that belong to different slots, 75 and 62, so a save that wrote part of them
    // before refusing would show in the snapshot.
    s.cost_method = 1;
    s.next_order = 40;
    // A purchase ledger save of positions 1-10 of slot 74 meanwhile.
    slot(74).replace("st_str", Value("RA009"));
    // Taken after the other session's write, so any difference found later can come only from the
    // save itself.
    const std::string before = snapshot({"ac_st"});
    const auto r = save_po_settings(book(), loaded, s);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.reason().empty());
    EXPECT_EQ(snapshot({"ac_st"}), before);
}

}  // namespace
}  // namespace acc::purchase

namespace acc::purchase {
namespace {

// A company made as the company details window makes one: the shipped layouts chosen into
// its settings.
class PoNewCompanyTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        app->program.base_path = root + "/base";
        std::filesystem::create_directories(app->program.base_path);
        app->program.system_path = root + "/system/";
        frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_ledger.clear(); });
        // A fixed clock keeps the company's creation independent of the day the test runs.
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 36000); };
        app->apply_folders();
        app->errors.warnings_shown = false;
        company::CompanyRecord r;
        r.code = "PO";
        r.name = "Acme Trading";
        r.iso3166 = "GBR";
        r.state = "ENG";
        r.registered_for_tax = true;
        company::CreateInput in;
        in.company = r;
        in.iso3166_2 = "GB";
        // Answers the ledger setup without a window. The argument is ignored, so every call gets
        // the same answer.
        in.ledger_setup = [](const std::string&) {
            return company::LedgerSetup{2, 12, 2024, Date::from_ymd(2024, 1, 1), 0}.answer();
        };
        in.apply_chart_template = company::apply_chart_record;
        in.layouts_and_records = company::default_layouts_and_records;
        company::install_system_layouts(*app, (std::filesystem::path(ACC_SOURCE_ROOT) / "src/company/layouts").string());
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body but
        // still runs TearDown. The body can therefore rely on `data_`, while TearDown may find it
        // null, which reset() allows.
        ASSERT_EQ(company::create_ledgers(*app, in), company::CreateResult::created);
        data_ = std::make_unique<db::DataSession>(app->environment());
    }
    void TearDown() override {
        // The session was opened from the application's environment, so it is let go before the
        // base fixture's own teardown.
        data_.reset();
        FrameTest::TearDown();
    }
    std::unique_ptr<db::DataSession> data_;
};

TEST_F(PoNewCompanyTest, ANewCompanyStartsWithTheOrderSettingsDefaults) {
    const frame::Book book = frame::Ctx{*app, *data_, "test"};
    const PoSettings s = load_po_settings(book);
    struct Case {
        const char* what;
        bool holds;
    };
    // Each condition is worked out here from a single load; the loop then reports every one that
    // fails by its text instead of stopping at the first.
    const Case cases[] = {
        {"numbers from 1", s.next_order == 1},
        {"taken when the entry window opens", s.number_taken == 1},
        {"LIST when the supplier gives no cost", s.cost_method == 4},
        {"4 decimals for the cost each", s.cost_decimals == 4},
        {"4 decimals for the retail price each", s.sell_decimals == 4},
        {"no decimals for quantities", s.quantity_decimals == 0},
        {"supplier part code lines added", s.supplier_part_line},
        {"extra description lines not", !s.extra_lines},
        {"the last cost when lower than the list cost", s.last_cost && s.last_cost_letter() == "Y"},
        {"no cost override", !s.cost_override},
        {"retail raised only when higher", s.retail_update == 2},
        {"no delete in the order list", !s.delete_on_order},
        {"not edited after creation", !s.edit_after_creation},
        {"the shipped order layout for print and PDF", s.print_layout == 10 && s.pdf_layout == 10},
        {"the shipped HTML order layout", s.html_layout == "00024"},
        {"the company's own delivery address", s.delivery_address.empty()},
        {"no message, folders or default output",
         s.message.empty() && s.pdf_folder.empty() && s.html_folder.empty() && s.default_output.empty()},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds) << c.what;
    // A layout code that is not on file would silently resolve to the first by description, so the
    // settings' values alone do not prove that the shipped layouts are there. Resolving them does:
    // the HTML code must come back as itself.
    const std::vector<PoLayout> layouts = po_layouts(book);
    EXPECT_EQ(po_report_layout(layouts, s.print_layout)->desc, "Plain purchase order");
    EXPECT_EQ(po_html_layout(layouts, s.html_layout)->code, "00024");
}

}  // namespace
}  // namespace acc::purchase
