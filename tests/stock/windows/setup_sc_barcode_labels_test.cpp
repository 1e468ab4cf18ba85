// The label set-ups' window as a user drives it: a new set-up stored with its geometry,
// given the default set-up's layout and printed through the label dialog; bad input
// refused as it is left and at Save with nothing written; the default set-up kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/layout/layout_output.h"
#include "stock/sc_barcode.h"
#include "support/invoice_layout.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

namespace fs = std::filesystem;
using forms::Answer;
using forms::Form;

// A file that is absent or can't be read gives an empty string and no error, so two failed reads
// would compare as equal. Check that the file exists before comparing contents.
std::string read_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class LabelSetups : public StockWindowTest {
protected:
    // The base SetUp runs first because root, app and the tables used below come from it. The
    // layouts path ends in a slash because names such as BC-TEST1 are joined straight onto it.
    void SetUp() override {
        StockWindowTest::SetUp();
        layouts = root + "/reports/";
        app->program.reptemp_path = root + "/temp/";
        change([&](frame::CompanyContext& c) {
            c.app_layout_path = layouts;
            c.sc_barcode_default_layout = "TEST1";
        });
        set_slot(slot::sc_default_bar_code_layout, 0, "TEST1");
        label_setup("TEST1", 3);
        // The default set-up's layout: each label's stock code and description.
        frame::layout::Layout l;
        l.title = "Labels";
        l.detail.height = 3;
        // Two labels side by side: n = 1 puts bc_sku1 and bc_desc1 at 0.0, n = 2 puts bc_sku2 and
        // bc_desc2 at 8.0. The order of these calls is also the order of texts the print test
        // expects.
        for (int n = 1; n <= 2; ++n) {
            l.detail.elements.push_back(test::field_at((n - 1) * 8.0, 0, 6, "bc_sku" + std::to_string(n)));
            l.detail.elements.push_back(test::field_at((n - 1) * 8.0, 1, 6, "bc_desc" + std::to_string(n)));
        }
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without the
        // layout it copies and prints.
        ASSERT_TRUE(frame::layout::save_layout(l, frame::layout::layout_file(layouts + "BC-TEST1")).ok());
        // The recording PDF maker: the document's texts, one per line.
        frame::layout::plug_layout_devices(*app, {[](const output::DrawnDocument& doc, const std::string& path) {
                                                      // Plain text is written under the path meant for the
                                                      // PDF, which lets a test open the previewed file
                                                      // with read_text and search it.
                                                      std::ofstream f(path);
                                                      for (const auto& page : doc.pages)
                                                          for (const auto& item : page.items)
                                                              if (!item.text.empty()) f << item.text << "\n";
                                                      return output::OutputResult::success();
                                                  }});
    }
    // New, then a code and name and the geometry a user types.
    void type_new(Form& w, const std::string& code) {
        // Only the code and the name are typed here. The caller sets any geometry and clicks Save;
        // boxes it leaves alone keep the values the new set-up starts with.
        app->click(w["cmd_new"]);
        app->set_value_as_user(w["txt_code"], Value(code));
        app->set_value_as_user(w["txt_name"], Value("Two across"));
    }
    // Counts the rows of ac_cd whatever their type, so the number is useful only as a before and
    // after comparison. A session of its own reads what is stored, not what the window holds.
    int64_t setups() {
        db::DataSession s(environment());
        return s.open("ac_cd").count();
    }
    std::string layouts;
};

TEST_F(LabelSetups, ANewSetUpIsStoredGetsTheDefaultLayoutAndPrintsThroughTheLabelDialog) {
    Form& w = open("setup_sc_barcode_labels");
    type_new(w, "wide2");
    // The seven numbers all differ, so a value stored in another box's field fails the checks
    // below. Height comes before free because the free part must be below the height: 4 against
    // 30.
    for (const auto& [box, v] : std::vector<std::pair<const char*, int>>{
             {"txt_across", 2}, {"txt_height", 30}, {"txt_free", 4}, {"txt_width", 90}, {"txt_top", 12},
             {"txt_left", 6}, {"txt_gap", 3}})
        app->set_value_as_user(w[box], Value(Decimal(v)));
    // A click toggles the box, so this relies on a new set-up starting with the line ticked.
    app->click(w["chk_line2"]);  // the description line off
    app->choose_item(w.get<forms::ComboBox>("cbo_kind"), Value(Decimal(1)));  // Code 39
    app->click(w["cmd_save"]);
    EXPECT_TRUE(ui.message_texts().empty()) << ::testing::PrintToString(ui.message_texts());
    // The code was typed as wide2 and is found as WIDE2: it is stored in capitals.
    EXPECT_EQ(code_field("b", "WIDE2", "cd_desc"), "Two across");
    for (const auto& [field, want] : std::vector<std::pair<const char*, int>>{
             {"cd_rate1", 2}, {"cd_rate3", 30}, {"cd_rate", 4}, {"cd_rate4", 1}, {"cd_rate5", 0}, {"cd_rate9", 1},
             {"cd_amount", 2}, {"cd_rate2", 90}, {"cd_rate6", 12}, {"cd_rate7", 6}, {"cd_rate8", 3}})
        EXPECT_EQ(Decimal::val(code_field("b", "WIDE2", field)), Decimal(want)) << field;
    const std::string copy = frame::layout::layout_file(layouts + "BC-WIDE2");
    // This must stop the test on failure, since the comparison below reads an absent file as empty
    // text.
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(read_text(copy), read_text(frame::layout::layout_file(layouts + "BC-TEST1")));
    EXPECT_EQ(rows(w).size(), 2u);

    // The label dialog offers it and previews its labels, two to a row.
    const std::string bolt = add_item("BOLT"), nut = add_item("NUT");
    // The script has to be registered before the call, because the dialog runs modally inside it
    // and the PDF is expected as soon as it returns.
    ui.on_modal("sc_barcode_print", [&](Form& f) {
        EXPECT_TRUE(app->choose_item(f.get<forms::ComboBox>("cbo_setup"), Value("WIDE2")));
        EXPECT_TRUE(app->choose_item(f.get<forms::ComboBox>("cbo_output"), Value("D")));  // preview as PDF
        app->click(f["cmd_ok"]);
    });
    app->call("sc_barcode_print", {Value(bolt), Value(nut)});
    ASSERT_FALSE(ui.shell_opened.empty()) << ::testing::PrintToString(ui.message_texts());
    const std::string pdf = read_text(ui.shell_opened.back());
    // One unbroken run of text proves that both items fell into the two label positions in order,
    // code then description for each.
    EXPECT_NE(pdf.find("BOLT\nWidget BOLT\nNUT\nWidget NUT\n"), std::string::npos) << pdf;
}

// The label dialog's Set-ups button opens the set-up window; a set-up added there is
// offered as soon as it closes, the chosen one kept.
TEST_F(LabelSetups, TheLabelDialogsSetUpsButtonOpensTheSetUpsAndListsWhatWasAdded) {
    const std::string bolt = add_item("BOLT");
    // Lists rather than single strings: comparing with a one-element list also proves that the
    // dialog's script ran exactly once.
    std::vector<std::string> before, after;
    ui.on_modal("sc_barcode_print", [&](Form& f) {
        auto& setups = f.get<forms::ComboBox>("cbo_setup");
        before.push_back(text_of(setups.value()));
        // The click opens the set-ups window modally and runs its script to the end before
        // returning, so the next line reads the combo box after WIDE2 was added.
        app->click(f["cmd_setups"]);
        after.push_back(text_of(setups.value()));
        EXPECT_TRUE(app->choose_item(setups, Value("WIDE2")));
        app->click(f["cmd_cancel"]);
    });
    ui.on_modal("setup_sc_barcode_labels", [&](Form& w) {
        type_new(w, "wide2");
        app->set_value_as_user(w["txt_across"], Value(Decimal(2)));
        app->click(w["cmd_save"]);
        app->click(w["cmd_ok"]);
    });
    app->call("sc_barcode_print", {Value(bolt)});
    EXPECT_EQ(before, std::vector<std::string>{"TEST1"});
    EXPECT_EQ(after, std::vector<std::string>{"TEST1"});
    EXPECT_EQ(code_field("b", "WIDE2", "cd_desc"), "Two across");
}

TEST_F(LabelSetups, BadInputIsRefusedAsItIsLeftAndAtSaveWithNothingWritten) {
    struct Case {
        const char* box;
        Decimal value, standard;
        const char* message;
    };
    // The standard value is put back after each case, so the next one starts from valid boxes.
    // Equality is refused too: a free part of 35 is not below a height of 35.
    const Case cases[] = {
        {"txt_across", Decimal(0), Decimal(3), "between 1 and 6"},
        {"txt_across", Decimal(7), Decimal(3), "between 1 and 6"},
        {"txt_height", Decimal(0), Decimal(35), "label height must be above 0"},
        {"txt_free", Decimal(35), Decimal(3), "must be below the label height"},
        {"txt_height", Decimal(2), Decimal(35), "must be below the label height"},  // below the part kept free (3)
    };
    Form& w = open("setup_sc_barcode_labels");
    const int64_t before = setups();
    type_new(w, "BAD");
    for (const Case& c : cases) {
        ui.clear_messages();
        app->set_value_as_user(w[c.box], Value(c.value));
        ASSERT_FALSE(ui.message_texts().empty()) << c.box;
        EXPECT_NE(ui.message_texts().back().find(c.message), std::string::npos) << c.box << ": " << ui.message_texts().back();
        // Save does not get past the refused box.
        ui.clear_messages();
        app->click(w["cmd_save"]);
        EXPECT_EQ(setups(), before) << c.box;
        app->set_value_as_user(w[c.box], Value(c.standard));
    }
    // The engine refuses the same set-ups whatever reaches it.
    LabelSheet sheet = *sc_label_sheet(book(), "TEST1");
    sheet.setup.code = "BAD";
    sheet.setup.kept_free = sheet.setup.height;
    EXPECT_FALSE(save_label_sheet(book(), sheet, true));
    EXPECT_EQ(setups(), before);
    EXPECT_FALSE(fs::exists(frame::layout::layout_file(layouts + "BC-BAD")));
}

TEST_F(LabelSetups, TheDefaultSetUpIsKeptAndAnotherIsDeleted) {
    Form& w = open("setup_sc_barcode_labels");
    type_new(w, "SPARE");
    app->click(w["cmd_save"]);
    click_row(w, "TEST1");
    EXPECT_FALSE(w.get<forms::Button>("cmd_delete").enabled());
    // The engine refuses by itself, so the default set-up does not depend on the disabled button
    // alone.
    EXPECT_FALSE(delete_label_sheet(book(), "TEST1"));
    click_row(w, "SPARE");
    ASSERT_TRUE(w.get<forms::Button>("cmd_delete").enabled());
    // The answer is set up before the click because the question is asked while the click is being
    // handled.
    ui.expect_message("Delete this label set-up?", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(code_field("b", "SPARE", "cd_desc"), "<missing>");
    EXPECT_EQ(code_field("b", "TEST1", "cd_desc"), "Test 1");
}

}  // namespace
}  // namespace acc::stock::testing
