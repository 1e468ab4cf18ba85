// Test fixture of the settings windows: the company record fixture with a settings table
// of 502 slots, and what a test of such a window does over and over: a slot written
// before the window opens and read back after it closed, the window opened and acted on
// as the user (its script ends with OK or Cancel), an input typed or an item chosen on
// whichever page holds it, and whether an input shows the mandatory colour.
//
//   class MySettingsWindow : public acc::testing::SettingsWindowTest {};
//   run([&](forms::Form& w) { type(w, "txt_code", Value("A")); app->click(w["cmd_ok"]); }, "setup_x");
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/tables.h"
#include "frame/window/input_flags.h"
#include "support/company_record_fixture.h"

namespace acc::testing {

class SettingsWindowTest : public nominal::testing::CompanyRecordTest {
protected:
    void SetUp() override {
        CompanyRecordTest::SetUp();
        data::declare_all_tables();
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append({});
    }
    db::Cursor& table(const char* code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    void put(data::SettingSlot slot, Value v) {
        db::Cursor& c = ds->get("ac_st");
        c.go(slot);
        c.replace(slot.field_name(), std::move(v));
    }
    // A slot as another session reads it.
    Value stored(data::SettingSlot slot) {
        db::DataSession s(app->environment());
        db::Cursor& c = s.open("ac_st");
        c.go(slot);
        return c.get(slot.field_name());
    }
    std::string text_at(data::SettingSlot slot) { return text::rtrim(stored(slot).text()); }
    // Opens the modal window and acts on it as the user.
    void run(const std::function<void(forms::Form&)>& script, const char* window) {
        bool ran = false;
        ui.on_modal(window, [&](forms::Form& f) {
            ran = true;
            script(f);
        });
        app->open(window);
        EXPECT_TRUE(ran) << window;
    }
    // Shows the page of the page frame "pgf" that holds the control.
    void show_page_of(forms::Form& w, const char* name) {
        auto& pgf = w.get<forms::PageFrame>("pgf");
        for (int i = 1; i <= pgf.page_count(); ++i)
            if (w[name].parent() == &pgf.page(i)) { ASSERT_TRUE(app->activate_page(pgf, pgf.page(i).name())); }
    }
    void type(forms::Form& w, const char* name, Value v) {
        show_page_of(w, name);
        app->set_value_as_user(w[name], std::move(v));
    }
    // Chooses the item of a drop-down by its value.
    void choose(forms::Form& w, const char* name, Value item) {
        show_page_of(w, name);
        app->choose_item(w.get<forms::ComboBox>(name), item);
    }
    bool marked(forms::Form& w, const char* name) {
        return w[name].back_colour() == std::optional<forms::Colour>(frame::mandatory_colour);
    }
};

}  // namespace acc::testing
