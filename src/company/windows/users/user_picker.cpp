// The user picker: its list from the user table and the ID it hands back.
#include "company/windows/users/user_picker.h"

#include "data/tables_users.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {
// Fills a modal list from sys_us and leaves the picked ID, or an empty text, in return_value
// before Release. Load and Unload keep the application's modal count in step, Init clears the
// result, and Activate reads the list each time the window comes to the front. load_list builds
// the visible rows and whos_ in the same scan, which lets a click turn a row number into an ID.
constexpr int max_rows = 200;
}

find_user::find_user()
    : Window("find_user"),
      lst_users_(add<forms::ListBox>("lst_users")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Click on the system user to select.")),
      cmd_setup_(add<forms::Button>("cmd_setup", "Setup")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sys_us"});
    set_caption("Select a System User");
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    lst_users_.set_heading("Code      Name");
    lst_users_.on_click = [this] {
        int n = lst_users_.list_index();
        // Rows count from 1, so row 3 is whos_[2]. A click with no row under it gives a number
        // outside the range and is ignored.
        if (n < 1 || n > lst_users_.row_count() || n > static_cast<int>(whos_.size())) return;
        std::string who = whos_[static_cast<size_t>(n - 1)];
        if (text::trim(who).empty()) return;
        return_value = Value(who);
        Release();
    };
    cmd_setup_.on_click = [this] {
        app().open("setup_users");
        if (is_open()) load_list();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { cancel(); };

    set_width(420);
    set_height(380);
    frame::place({{lst_users_, 10, 10, 400, 290},
                  {lbl_hint_, 10, 306, 400, 20},
                  {cmd_setup_, 10, 336, 128, 30},
                  {cmd_help_, 146, 336, 128, 30},
                  {cmd_cancel_, 282, 336, 128, 30}});
}

bool find_user::Load() {
    frame::setup(*this, name(), caption());
    ++app().app_modal;
    // Unload lowers app_modal only while this is set, so the count comes down once for the one
    // raised here.
    counted_ = true;
    app().position_form(*this);
    return true;
}

bool find_user::Init() {
    frame::setup_display(*this);
    cmd_setup_.set_enabled(app().user.super);
    auto& list = lst_users_;
    list.set_font_name(app().display.listfontname);
    list.set_font_size(app().display.listfontsize);
    return_value = Value(std::string());
    return true;
}

void find_user::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        cancel();
        return;
    }
    load_list();
}

void find_user::load_list() {
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    std::vector<std::string> rows;
    whos_.clear();
    us.scan("", [&](db::Cursor& r) {
        rows.push_back(r.text("us_who") + "    " + text::pad_right(r.text("us_name"), 20).substr(0, 20));
        // Pushed in the same step as the row, so both lists share an index. The ID is cut or
        // filled to six characters: "AB" is kept with four blanks after it.
        whos_.push_back(text::pad_right(text::left(r.text("us_who"), 6), 6));
        return static_cast<int>(rows.size()) < max_rows;
    });
    auto& list = lst_users_;
    list.set_rows(std::move(rows));
    app().set_focus(list);
}

void find_user::cancel() {
    return_value = Value(std::string());
    Release();
}

bool find_user::KeyPress(int key, int shift_state) {
    // Escape with a shift key held is left unhandled.
    if (key != forms::key::escape || shift_state != 0) return false;
    cancel();
    return true;
}

void find_user::Unload() {
    frame::update_form_data(*this);
    if (counted_ && app().app_modal > 0) --app().app_modal;
    counted_ = false;
}

}  // namespace acc::company
