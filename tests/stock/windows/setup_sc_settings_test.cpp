// The stock settings window as a user drives it: stored values shown and saved back
// as the slots say, the checks that keep OK off, the code size re-index, the images
// folder re-pointing, a view-only user's OK, and the slots other sessions write while
// the window is open kept.
#include <gtest/gtest.h>

#include "frame/window/window.h"
#include "stock/sc_settings.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Answer;
using forms::Form;

// The re-index window as the settings open it: it keeps what it was given.
class reindex_stub : public frame::Window {
public:
    reindex_stub() : Window("setup_reindex") {}
    bool Init() override {
        opened_with = param_count() >= 1 ? param(1).text() : std::string("<none>");
        return true;
    }
    // Static because the test has no hold on the window instance. It outlives a single test, so
    // SetUp clears it.
    static inline std::string opened_with;
};

class SettingsWindow : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        code("S", "MISC", "Miscellaneous sales");
        code("R", "MISC", "Miscellaneous purchases");
        code("K", "OPEN", "Opening balance");
        code("K", "CHECK", "Stock check");
        // Tax codes are two characters wide and right-aligned, so code 1 is stored with a leading
        // blank. A typed 5 is expected back in the same form.
        code("T", " 1", "Standard rate");
        code("T", " 5", "Reduced rate");
        code("b", "TEST1", "Test 1");
        db::Cursor& dl = table("ac_dl");
        dl.append({{"dl_code", Value("00001")}, {"dl_type1", Value("SC")}, {"dl_type2", Value("D")}, {"dl_desc", Value("Plain delivery note")}});
        dl.append({{"dl_code", Value("00002")}, {"dl_type1", Value("SC")}, {"dl_type2", Value("D")}, {"dl_type3", Value("H")},
                   {"dl_desc", Value("HTML delivery note")}});
        for (auto [s, v] : {std::pair{slot::sc_default_sales_analysis, "MISC"}, std::pair{slot::sc_default_purchase_analysis, "MISC"},
                            std::pair{slot::sc_surcharge_analysis, "MISC"}, std::pair{slot::sc_opening_balance_reason, "OPEN"},
                            std::pair{slot::sc_stock_take_reason, "CHECK"}, std::pair{slot::sc_retail_includes_tax, "N"},
                            std::pair{slot::sc_convert_supersessions, "N"}, std::pair{slot::sc_bar_code_input, "Y"},
                            std::pair{slot::sc_default_bar_code_layout, "TEST1"}})
            text_slot(s, v);
        text_slot(slot::sc_adjustment_account, adjustments);
        text_slot(slot::sc_stock_account, stock_account);
        // With the two delivery note layouts above, 1 and 2 name a layout and 99 names none. The
        // next delivery note of 7 is the floor that the delivery note test runs into.
        for (auto [s, n] : {std::pair{slot::sc_code_size, 20}, std::pair{slot::sc_surcharge_tax_code, 1},
                            std::pair{slot::sc_next_delivery_note, 7}, std::pair{slot::sc_delivery_print_layout, 99},
                            std::pair{slot::sc_despatch_layout, 2}, std::pair{slot::sc_delivery_pdf_layout, 1},
                            std::pair{slot::sc_low_stock_mode, 1}, std::pair{slot::sc_adjustment_authorisation, 1},
                            std::pair{slot::sc_short_stock_action, 2}, std::pair{slot::sc_stock_take_cost_method, 3},
                            std::pair{slot::sc_supersession_action, 1}})
            number_slot(s, n);
        number_slot(slot::sc_cost_method, 0);
        // Takes the place of the re-index window under its own name, so a test that answers Yes
        // records the parameter instead of running a re-index.
        registry.register_form_class<reindex_stub>("setup_reindex");
        reindex_stub::opened_with.clear();
    }
    // Writes straight to the stored row, past the settings window. Tests call it before opening
    // the window to prepare a value, and while it is open to act as another session.
    void text_slot(data::SettingSlot s, const std::string& v) {
        db::Cursor& st = table("ac_st");
        st.go(s);
        st.replace(s.field_name(), Value(v));
    }
    void number_slot(data::SettingSlot s, int n) {
        db::Cursor& st = table("ac_st");
        st.go(s);
        st.replace(s.field_name(), Value(Decimal(n)));
    }
    // Opens a new data session for each read, so the result is what was stored and not a value
    // held by the window or by the fixture's cursor. The text is untrimmed; use this rather than
    // slot_text where blanks carry meaning.
    Value slot_value(data::SettingSlot s) {
        db::DataSession d(environment());
        db::Cursor& st = d.open("ac_st");
        st.go(s);
        return st.get(std::string(s.field_name()));
    }
    std::string slot_text(data::SettingSlot s) { return text::trim(slot_value(s).text()); }
    void page(Form& f, int n) { app->activate_page(f.get<forms::PageFrame>("pgf"), n); }
    int slot_number(data::SettingSlot s) { return static_cast<int>(slot_value(s).number().to_int64()); }
    // Opens the modal window and runs the script on it; the script closes it.
    void run(const std::function<void(Form&)>& script) {
        ui.on_modal("setup_sc_settings", script);
        app->open("setup_sc_settings");
    }
    std::string images_dir() const { return root + "/reports/"; }
};

TEST_F(SettingsWindow, StoredValuesOpenAsShownAndAnUnchangedSaveWritesTheirDefaults) {
    run([&](Form& f) {
        EXPECT_EQ(f.caption(), "Stock Control  -  Settings");
        EXPECT_EQ(f.get<forms::ComboBox>("cbo_method").list_index(), 1);  // 0 opens as FIFO
        EXPECT_EQ(f.get<forms::Label>("lbl_method_desc").caption(), "First In / First Out");
        EXPECT_EQ(f.get<forms::ComboBox>("cbo_commission_type").list_index(), 1);
        EXPECT_EQ(f.get<forms::ComboBox>("cbo_print_layout").list_index(), 1);  // 99 is no layout: the first
        EXPECT_EQ(f.get<forms::Label>("lbl_sales_analysis_desc").caption(), "Miscellaneous sales");
        EXPECT_EQ(text::trim(f["txt_adj_account"].value().text()), "5000");
        ASSERT_TRUE(f["cmd_ok"].enabled());
        // Meanwhile another session takes a movement code and a delivery note number.
        number_slot(data::SettingSlot{151, data::SlotField::st_num}, 42);
        // The window loaded 7. The save must succeed and leave this 8 alone, because the user did
        // not edit the number.
        number_slot(slot::sc_next_delivery_note, 8);
        app->click(f["cmd_ok"]);
        EXPECT_FALSE(app->is_open(&f));
    });
    // The slot held 0 and the user touched nothing: the save writes the method that was shown, 1,
    // in its place. The layout slot goes from 99 to 1 in the same way.
    EXPECT_EQ(slot_number(slot::sc_cost_method), 1);
    EXPECT_EQ(slot_number(slot::sc_delivery_print_layout), 1);
    EXPECT_EQ(text::left(slot_value(slot::sc_list_date_ranges).text(), 16), "11 111 111 111 1");
    EXPECT_EQ(slot_number(data::SettingSlot{151, data::SlotField::st_num}), 42);
    EXPECT_EQ(slot_number(slot::sc_next_delivery_note), 8);  // not changed here: not written
    EXPECT_EQ(text::trim(slot_text(slot::sc_adjustment_account)), text::trim(adjustments));
    // Read untrimmed because the expected value is itself three blanks, which slot_text would
    // strip.
    EXPECT_EQ(text::left(slot_value(slot::sc_mandatory_inputs).text(), 3), "   ");
}

// Each wrong value is corrected before the next is tried, so a disabled OK can be blamed on one
// box and the corrected box is seen to release it.
TEST_F(SettingsWindow, WrongInputsKeepOkOffWithTheirTexts) {
    run([&](Form& f) {
        page(f, 2);
        app->set_value_as_user(f["txt_sales_analysis"], Value("nosuch"));
        EXPECT_EQ(f.get<forms::Label>("lbl_sales_analysis_desc").caption(), "[not found?]");
        EXPECT_FALSE(f["cmd_ok"].enabled());
        app->set_value_as_user(f["txt_sales_analysis"], Value(""));
        EXPECT_EQ(f.get<forms::Label>("lbl_sales_analysis_desc").caption(), "[code required]");
        app->set_value_as_user(f["txt_sales_analysis"], Value("MISC"));
        EXPECT_TRUE(f["cmd_ok"].enabled());
        app->set_value_as_user(f["txt_adj_account"], Value(""));
        EXPECT_EQ(f.get<forms::Label>("lbl_adj_account_desc").caption(), "[a/c required]");
        EXPECT_FALSE(f["cmd_ok"].enabled());
        app->set_value_as_user(f["txt_adj_account"], Value("5000"));
        app->set_value_as_user(f["txt_stock_account"], Value(""));  // may be empty
        EXPECT_TRUE(f["cmd_ok"].enabled());
        page(f, 3);
        struct Size {
            int size;
            const char* message;
        };
        // The sizes 4 and 21 lie just outside the accepted range of 5 to 20.
        for (const Size& k : {Size{4, "An SKU code of less than 5 characters in length is not permitted.  "},
                              Size{21, "An SKU code can not be more than 20 characters in length.  "}}) {
            // The reply is queued first because the message box comes up while the value is being
            // set.
            ui.answer_next(Answer::Ok);
            app->set_value_as_user(f["txt_code_size"], Value(Decimal(k.size)));
            EXPECT_EQ(ui.message_texts().back(), k.message);
            EXPECT_FALSE(f["cmd_ok"].enabled());
        }
        app->set_value_as_user(f["txt_code_size"], Value(Decimal(20)));
        ui.answer_next(Answer::Ok);
        app->set_value_as_user(f["txt_taxinc"], Value("X"));
        EXPECT_EQ(ui.message_texts().back(),
                  "Do your retail prices (including any discounts or markup from cost) include VAT?   You must answer 'Y' or 'N'.");
        EXPECT_FALSE(f["cmd_ok"].enabled());
        app->set_value_as_user(f["txt_taxinc"], Value("Y"));
        // A goods code of 5 with no services code.
        page(f, 2);
        app->set_value_as_user(f["txt_goods_tax"], Value("5"));
        EXPECT_EQ(f.get<forms::Label>("lbl_goods_tax_desc").caption(), "Reduced rate");
        // A folder that does not exist is coloured but does not block OK.
        page(f, 1);
        ui.answer_next(Answer::Ok);
        app->set_value_as_user(f["txt_pdf_folder"], Value("/no/such/folder"));
        EXPECT_EQ(ui.message_texts().back(), "Folder can not be found?  ");
        ASSERT_TRUE(f["cmd_ok"].enabled());
        app->click(f["cmd_ok"]);
    });
    // Four characters hold two codes of two: the goods code as blank and 5, then two blanks for
    // the services code left empty. Trimming would hide the alignment.
    EXPECT_EQ(text::left(slot_value(slot::sc_default_tax_codes).text(), 4), " 5  ");
    // The folder was typed without a final slash and is stored with one.
    EXPECT_EQ(slot_text(slot::sc_delivery_pdf_folder), "/no/such/folder/");
    EXPECT_EQ(slot_text(slot::sc_retail_includes_tax), "Y");
    EXPECT_EQ(slot_text(slot::sc_stock_account), "");
}

TEST_F(SettingsWindow, AChangedCodeSizeOpensTheStockReindexAfterTheWindowCloses) {
    // Both passes change the stored size, 20 to 12 and then 12 to 10, so the question comes up
    // each time. The final 10 and the recorded SC belong to the Yes pass.
    for (Answer a : {Answer::No, Answer::Yes}) {
        run([&](Form& f) {
            page(f, 3);
            app->set_value_as_user(f["txt_code_size"], Value(Decimal(a == Answer::No ? 12 : 10)));
            ui.expect_message("You have changed the SKU code size.", a);
            app->click(f["cmd_ok"]);
            EXPECT_FALSE(app->is_open(&f));
        });
    }
    EXPECT_EQ(slot_number(slot::sc_code_size), 10);
    EXPECT_EQ(reindex_stub::opened_with, "SC");
}

TEST_F(SettingsWindow, ANewImagesFolderRepointsTheImagesOfTheOldOneWhenTheUserAgrees) {
    text_slot(slot::sc_images_folder, "/old/images/");
    db::Cursor& im = table("ac_im");
    // The four rows differ in type or in folder, so each shows one rule of the re-pointing. They
    // are checked below in the order they are added.
    auto image = [&](const char* type, const char* code, const char* path) {
        im.append({{"im_type", Value(type)}, {"im_code", Value(code)}, {"im_numb", Value("  1")}, {"im_ipath", Value(path)}});
    };
    image("I", "1", "/OLD/images/bolt.jpg");  // the old folder, any case
    image("I", "2", "nut.jpg");               // no folder
    image("I", "3", "/elsewhere/washer.jpg");
    image("C", "4", "/old/images/customer.jpg");
    run([&](Form& f) {
        app->set_value_as_user(f["txt_images"], Value(images_dir()));
        ui.expect_message("You have changed the default path for stock item images.", Answer::Yes);
        app->click(f["cmd_ok"]);
    });
    const auto paths = column("ac_im", "im_ipath");
    ASSERT_EQ(paths.size(), 4u);
    // The old folder is matched without regard to case and only that part is replaced, keeping
    // bolt.jpg. A bare name such as nut.jpg gets the new folder put in front.
    EXPECT_EQ(text::trim(paths[0]), images_dir() + "bolt.jpg");
    EXPECT_EQ(text::trim(paths[1]), images_dir() + "nut.jpg");
    EXPECT_EQ(text::trim(paths[2]), "/elsewhere/washer.jpg");
    EXPECT_EQ(text::trim(paths[3]), "/old/images/customer.jpg");
}

TEST_F(SettingsWindow, AViewOnlyUsersOkWritesNothing) {
    rights('2', '0');
    run([&](Form& f) {
        EXPECT_EQ(f.caption(), "Stock Control  -  Settings  (VIEW ONLY)");
        page(f, 3);
        app->choose_item(f.get<forms::ComboBox>("cbo_method"), Value(Decimal(3)));
        app->click(f["cmd_ok"]);
        EXPECT_FALSE(app->is_open(&f));
    });
    // Still 0, neither the 3 that was chosen nor the 1 that an ordinary unchanged save writes, so
    // OK stored no method at all.
    EXPECT_EQ(slot_number(slot::sc_cost_method), 0);
}

TEST_F(SettingsWindow, TheNextDeliveryNoteNumberIsNeverSetBelowTheNotesReached) {
    run([&](Form& f) {
        page(f, 3);
        app->set_value_as_user(f["txt_next_note"], Value(Decimal(3)));
        ui.answer_next(Answer::Ok);
        // The number is checked at OK, not on leaving the box. With 7 stored, 3 is refused and the
        // window stays open, so the same window can then take 50.
        app->click(f["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&f));
        EXPECT_EQ(ui.message_texts().back(),
                  "The next delivery note number can not be set below 7, the delivery notes have reached it.  ");
        app->set_value_as_user(f["txt_next_note"], Value(Decimal(50)));
        app->click(f["cmd_ok"]);
    });
    EXPECT_EQ(slot_number(slot::sc_next_delivery_note), 50);
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

TEST_F(SettingsWindow, ChoosingFifoAfterAverageCostOffersToBuildTheLayers) {
    // Replaces the 0 from SetUp and must come before the receipt, which is to be booked under
    // average cost and so without a layer.
    number_slot(slot::sc_cost_method, 3);
    const std::string item = add_item("BOLT");
    StockMove m;
    m.cscode = item;
    m.type = received_from_supplier;
    m.quantity = Decimal(4);
    m.cost_price = Decimal(5);
    m.date = nominal::testing::d(2025, 3, 1);
    const std::string mref = sc_put_stock(book(), m);
    // Finds the receipt by the reference sc_put_stock returned and reads it in a new session, so
    // the second call sees what the window's save wrote.
    auto layer = [&] {
        db::DataSession d(environment());
        db::Cursor& mo = d.open("sc_mo");
        mo.set_order(data::sc_mo::by_mref);
        EXPECT_TRUE(mo.seek_exact(mref));
        return mo.number(data::sc_mo::mo_qtyfifo);
    };
    EXPECT_EQ(layer(), Decimal(0));  // an average cost receipt carries no layer
    run([&](Form& f) {
        page(f, 3);
        app->choose_item(f.get<forms::ComboBox>("cbo_method"), Value(Decimal(1)));
        ui.expect_message("carries no FIFO/LIFO layers", Answer::Yes);
        app->click(f["cmd_ok"]);
    });
    EXPECT_EQ(slot_number(slot::sc_cost_method), 1);
    // Nothing was issued in between, so the layer built is the full quantity received, 4.
    EXPECT_EQ(layer(), Decimal(4));
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

TEST_F(SettingsWindow, ASaveAfterAnotherSessionChangedAWrittenSlotIsRefusedWhole) {
    run([&](Form& f) {
        page(f, 3);
        app->set_value_as_user(f["txt_weight"], Value("kg"));
        // The user edited only the weight unit, yet a change to this other slot still blocks the
        // save. The next delivery note number behaves differently: when left unedited, a change to
        // it by another session lets the save through.
        text_slot(slot::sc_default_unit, "BOX");  // another user saves a setting the window shows
        ui.answer_next(Answer::Ok);
        app->click(f["cmd_ok"]);
        EXPECT_NE(ui.message_texts().back().find("changed by another user"), std::string::npos);
        // The refused save leaves the window open, so the script has to close it.
        app->click(f["cmd_cancel"]);
    });
    // The weight unit was not written although nobody else had changed it: one conflicting slot
    // holds back the whole save, and the other user's BOX stands.
    EXPECT_EQ(slot_text(slot::sc_weight_unit), "");
    EXPECT_EQ(slot_text(slot::sc_default_unit), "BOX");
}

}  // namespace
}  // namespace acc::stock::testing
