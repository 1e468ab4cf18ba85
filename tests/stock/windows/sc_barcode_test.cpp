// Bar code labels: entries laid out row by row, the image height of the set-up, the
// procedure's answers for an unknown set-up and a missing layout, and set-ups that cannot
// name a layout or hold too many labels across refused.
#include <gtest/gtest.h>

#include "stock/sc_barcode.h"
#include "support/stock_windows_fixture.h"
#include "stock/windows/sc_barcode_print.h"

namespace acc::stock::testing {
namespace {

// Tests bar code labels from the layout of entries into rows up to the print window. SetUp stores
// a set-up with three labels across and points the layout folder below the test's root, where no
// layout file is put. The plain functions are tested first, then the print procedure, and last the
// window with a set-up that is too wide.
class Labels : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        label_setup("TEST1", 3);
        change([&](frame::CompanyContext& c) { c.app_layout_path = root + "/reports/"; });
    }
    static std::vector<LabelEntry> entries(int n) {
        std::vector<LabelEntry> v;
        for (int i = 1; i <= n; ++i) v.push_back({"B" + std::to_string(i), "SKU" + std::to_string(i), "Item"});
        return v;
    }
};

// Seven entries at three across need three rows: 1 to 3, 4 to 6, and 7 alone. The unused places in
// the last row are present as empty text, so a layout can read every field.
TEST_F(Labels, EntriesFillTheRowsOfLabelsInOrder) {
    const auto rows = sc_label_records(entries(7), 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("bc_sku1"), "SKU1");
    EXPECT_EQ(rows[1].at("bc_bcode3"), "B6");
    EXPECT_EQ(rows[2].at("bc_sku1"), "SKU7");
    EXPECT_EQ(rows[2].at("bc_sku2"), "");
    EXPECT_EQ(rows[2].at("bc_desc3"), "");
    EXPECT_EQ(sc_label_records(entries(4), 1).size(), 4u);
    EXPECT_TRUE(sc_label_records({}, 3).empty());
}

TEST_F(Labels, TheImageHeightLeavesRoomForTheTextLines) {
    LabelSetup s = *sc_label_setup(book(), "TEST1");
    EXPECT_EQ(s.across, 3);
    EXPECT_EQ(barcode_kind(s.kind), sys::Symbology::Code128);
    EXPECT_EQ(sc_label_image_height(s, 16), 88);  // (32 x 390 - 2 x 16 x 104) / 104
    s.line1 = s.line2 = false;
    // Without the two text lines nothing is taken off: 32 x 390 / 104 = 120.
    EXPECT_EQ(sc_label_image_height(s, 16), 120);
}

// An unknown set-up returns false without a message, while a missing layout tells the user and
// still returns true.
TEST_F(Labels, TheProcedureAnswersForUnknownSetUpsAndMissingLayouts) {
    EXPECT_FALSE(sc_barcode_print(ctx(), "NOSUCH", entries(2), "V"));
    EXPECT_TRUE(ui.message_texts().empty());
    ui.answer_next(forms::Answer::Ok);
    EXPECT_TRUE(sc_barcode_print(ctx(), "TEST1", entries(2), "V"));
    EXPECT_EQ(ui.message_texts().back(), "No layout exists for the selected bar code?");
}

TEST_F(Labels, ASetUpThatCannotNameItsLayoutOrHoldsTooManyAcrossIsRefused) {
    LabelSetup s = *sc_label_setup(book(), "TEST1");
    EXPECT_EQ(*sc_label_layout(app->company(), s), root + "/reports/BC-TEST1");
    // The code becomes part of a file name, so slashes and dots are refused; otherwise it could
    // lead out of the reports folder.
    for (const char* bad : {"../X", "A/B", "A.B"}) {
        s.code = bad;
        EXPECT_FALSE(sc_label_layout(app->company(), s)) << bad;
    }
    // A good code is put back so that the number across is the only thing wrong. 0 and 7 lie just
    // outside the range of 1 to 6.
    s.code = "TEST1";
    for (int across : {0, 7}) {
        s.across = across;
        EXPECT_FALSE(sc_label_layout(app->company(), s)) << across;
    }
    label_setup("WIDE", 7);
    change([&](frame::CompanyContext& c) { c.sc_barcode_default_layout = "WIDE"; });
    const std::string item = add_item("BOLT");
    // The handler is set before the window opens, because it runs while the window is up.
    ui.on_modal("sc_barcode_print", [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::ComboBox>("cbo_setup").list_index(), 2);  // the company's default
        ui.answer_next(forms::Answer::Ok);
        app->click(f["cmd_ok"]);
        EXPECT_EQ(ui.message_texts().back(), "The labels across of this set-up must be between 1 and 6.");
        app->click(f["cmd_cancel"]);
    });
    app->open("sc_barcode_print", {Value(item)});
}

}  // namespace
}  // namespace acc::stock::testing
