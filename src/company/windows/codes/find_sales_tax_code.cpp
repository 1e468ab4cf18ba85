// The tax code picker.
#include "company/windows/codes/find_sales_tax_code.h"

#include "data/tables_ac_fm.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace ac_cd = data::ac_cd;

namespace {
// Code (6) and description (30): the columns before the rates.
constexpr int code_desc_width = 36;
// Nine places match the first level's title in the heading, which is padded to 8 plus a percent
// sign; the later levels use 9 plus the sign.
constexpr int level1_width = 9;   // STR(rate, 9, 4)
constexpr int level_width = 10;   // STR(rate, 10, 4), levels 2 to 4
}  // namespace

find_sales_tax_code::find_sales_tax_code()
    : Window("find_sales_tax_code"),
      lbl_heading_(add<forms::Label>("lbl_heading", "")),
      lst_codes_(add<forms::ListBox>("lst_codes")),
      lbl_prompt_(add<forms::Label>("lbl_prompt", "Left click on the tax code to select.  Right click to see any notes.")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes:")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_setup_(add<forms::Button>("cmd_setup", " Setup")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    uses_tables({"ac_cd"});
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    lst_codes_.set_column_widths({6, 30, level1_width, level_width, level_width, level_width});
    lst_codes_.set_visible_rows(12);
    lbl_notes_.set_visible(false);
    edt_notes_.set_read_only(true);
    edt_notes_.set_visible(false);
    cmd_cancel_.set_cancel(true);
    lst_codes_.on_click = [this] { choose(); };
    lst_codes_.on_right_click = [this] { show_notes(); };
    cmd_cancel_.on_click = [this] { cancel(); };
    // The setup window can add or change codes, so the list is read again afterwards, but only if
    // this picker is still open.
    cmd_setup_.on_click = [this] {
        app().call("setup_sales_tax");
        if (is_open()) reload();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
}

bool find_sales_tax_code::Load() {
    frame::setup(*this, name(), app().company().app_tax + " codes");
    // The count is shared by the whole application. counted_ records that this window has added to
    // it, so Unload takes off only what was added here.
    ++app().app_modal;
    counted_ = true;
    return true;
}

bool find_sales_tax_code::Init() {
    const auto& c = app().company();
    set_caption(c.app_tax + " codes");
    // The heading and the visible part of each row hold the code, the description and
    // the rate of each level in use; the rates of unnamed levels stay past the edge.
    std::string heading = "Code  Description                   " + text::pad_left(c.app_tax_level[0], 8) + "%";
    // The first level is always shown, so the loop starts at the second. With two named levels the
    // width is 36 + 9 + 10 = 55.
    int width = code_desc_width + level1_width;
    for (size_t k = 1; k < c.app_tax_level.size(); ++k) {
        if (c.app_tax_level[k].empty()) continue;
        heading += text::pad_left(c.app_tax_level[k], 9) + "%";
        width += level_width;
    }
    lbl_heading_.set_caption(heading);
    lst_codes_.set_heading(heading);
    lst_codes_.set_visible_width(width);
    frame::use_list_font(app(), {&lst_codes_, &lbl_heading_});
    frame::setup_display(*this);
    app().position_form(*this);
    cmd_setup_.set_enabled(app().rights().may_add(Area::setup));
    // Until a code is chosen the result is empty, which tells the caller that nothing was picked.
    return_value = Value(std::string());
    reload();
    return true;
}

void find_sales_tax_code::Activate() {
    // One picker at a time: a second copy goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        cancel();
        return;
    }
    // Reading again on each activation brings in codes changed while another window was in front.
    reload();
}

// Fills rows and notes_ in step, one entry each per code, so that list row n has its note at n -
// 1. A filter or sort applied to only one of them would show the wrong notes.
void find_sales_tax_code::reload() {
    std::vector<std::string> rows;
    notes_.clear();
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan("T", [&](db::Cursor& r) {
        // Code and description are cut and padded to fixed widths, because choose reads the code
        // back from the start of the row.
        std::string row = text::pad_right(text::left(r.text(ac_cd::cd_code), 6), 6) + text::pad_right(text::left(r.text(ac_cd::cd_desc), 30), 30);
        row += r.number(ac_cd::cd_rate1).str(level1_width, 4);
        for (std::string_view f : {ac_cd::cd_rate2, ac_cd::cd_rate3, ac_cd::cd_rate4}) row += r.number(f).str(level_width, 4);
        rows.push_back(std::move(row));
        notes_.push_back(text::trim(r.text(ac_cd::cd_text)));
        // Returning false ends the scan, so the list stops growing at max_rows.
        return rows.size() < max_rows;
    });
    lst_codes_.set_rows(std::move(rows));
    app().set_focus(lst_codes_);
}

void find_sales_tax_code::choose() {
    const int n = lst_codes_.list_index();
    // A click outside the filled rows leaves the window open with nothing chosen.
    if (n < 1 || n > lst_codes_.row_count()) return;
    // The result is the first two characters of the row: "S1" from a row that begins with S1 and
    // its padding.
    const std::string code = text::left(lst_codes_.row(n), 2);
    if (text::trim(code).empty()) return;
    return_value = Value(code);
    Release();
}

void find_sales_tax_code::show_notes() {
    if (!notes_shown_) {
        // Once: the window widens to bring the notes box beside the list into view.
        notes_shown_ = true;
        set_max_width(-1);
        lbl_notes_.set_visible(true);
        edt_notes_.set_visible(true);
    }
    const int n = lst_codes_.list_index();
    const bool row = n >= 1 && n <= static_cast<int>(notes_.size());
    // With no valid row the box is emptied, so the note of an earlier row does not stay on screen.
    edt_notes_.set_value(Value(row ? notes_[static_cast<size_t>(n - 1)] : std::string()));
}

// Shared by the button, the Escape key and a second copy of the picker. The result is cleared
// before the window closes.
void find_sales_tax_code::cancel() {
    return_value = Value(std::string());
    Release();
}

bool find_sales_tax_code::KeyPress(int key, int shift_state) {
    // Only a plain Escape is handled here; false leaves other keys, and Escape with a shift key,
    // to normal handling.
    if (key != forms::key::escape || shift_state != 0) return false;
    cancel();
    return true;
}

void find_sales_tax_code::Unload() {
    frame::update_form_data(*this);
    // Clearing counted_ afterwards keeps a repeated unload from lowering the count twice, and the
    // test above zero keeps it from going negative.
    if (counted_ && app().app_modal > 0) --app().app_modal;
    counted_ = false;
}

}  // namespace acc::company
