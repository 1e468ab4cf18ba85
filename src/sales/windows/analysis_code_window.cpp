// The analysis code windows' shared commands and look-ups.
#include "sales/windows/analysis_code_window.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_analysis.h"

namespace acc::sales {

// A blank text gives an engaged but empty string, so check_tax shows no name and leaves the box
// unmarked. A number of 100 or more, or one with no record, gives nothing, which check_tax reports
// as not found.
std::optional<std::string> analysis_tax_name(db::Cursor& cd, const std::string& typed) {
    const std::optional<int> n = analysis_tax_number(typed);
    if (!n) return std::string();
    // The search moves the window's own cursor, so its record number is kept first and gone back
    // to afterwards. A position of 0 or less is no record to return to and is skipped.
    const int64_t at = cd.recno();
    cd.set_order(data::ac_cd::by_type_code);
    std::optional<std::string> name;
    // The key is the type letter and the number right-aligned in two places, filled to eight: 5
    // becomes "T", a space, "5" and six more spaces. The test for 100 comes first because a third
    // digit would not fit those two places.
    if (*n < 100 && cd.seek_exact("T" + text::pad_right(text::pad_left(std::to_string(*n), 2), 8)))
        name = text::trim(cd.text("cd_desc"));
    if (at > 0) cd.go(at);
    return name;
}

// The search leaves nl_ac on the account it found, and in number order; unlike analysis_tax_name
// it does not go back.
std::optional<std::string> nl_account_name(db::DataSession& s, const std::string& code) {
    if (!s.is_open("nl_ac")) return std::nullopt;
    db::Cursor& ac = s.get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    if (!ac.seek_exact(text::pad_right(code, 8))) return std::nullopt;
    return text::trim(ac.text("ac_desc"));
}

// A blank internal number is answered here with eight spaces and never reaches the nominal
// look-up.
std::string shown_account(const frame::Book& book, const std::string& ncode) {
    return text::pad_right(text::trim(ncode).empty() ? std::string() : text::trim(nominal::get_nl_accno(book, ncode)),
                           8);
}

std::string picked_code(const Value& got) {
    return got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
}

AnalysisCodeWindow::AnalysisCodeWindow(std::string name, company::CodeType type)
    : CodeWindow(std::move(name), std::move(type)) {}

// The handlers are assigned after the base window has loaded, so they replace any it gave these
// two buttons.
bool AnalysisCodeWindow::Load() {
    if (!CodeWindow::Load()) return false;
    // Delete Code and Change Code go through the engine, which refuses a code in use.
    cmd_delete_->on_click = [this] { delete_selected(); };
    cmd_change_->on_click = [this] { change_selected(); };
    return true;
}

std::string AnalysisCodeWindow::typed(const forms::Control& box) const {
    return text::upper(text::trim(box_text(box)));
}

// check_ok runs after the base check so that the buttons follow the validity it has just set; the
// base result is passed on unchanged.
bool AnalysisCodeWindow::check_code() {
    const bool ok = CodeWindow::check_code();
    check_ok();
    return ok;
}

void AnalysisCodeWindow::check_tax(forms::TextBox& box, forms::Label& name) {
    const std::optional<std::string> found = analysis_tax_name(cd(), typed(box));
    name.set_caption(found ? *found : "[code not found?]");
    mark(box, !found);
    check_ok();
}

// The code box is marked when the refusal's text equals the code type's in-use message, so the
// engine and the code type must keep the same wording. After a write new_record_ is cleared before
// the list is loaded again.
bool AnalysisCodeWindow::saved(const frame::Result<bool>& r, bool empty_code) {
    if (!r) {
        if (r.reason() == code_type().in_use_message) mark(txt_code_, true);
        check_ok();
        app().message_box(r.reason(), "Invalid input", empty_code ? forms::Icon::Stop : forms::Icon::Exclamation);
        return false;
    }
    new_record_ = false;
    load_data();
    return true;
}

// A selection of 0 means no row is chosen. The engine is called after the user says yes, and a
// refusal leaves the list as it was.
void AnalysisCodeWindow::delete_selected() {
    if (selected_ == 0) return;
    if (app().message_box(code_type().delete_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    auto r = delete_engine(code_text());
    if (!r) {
        app().message_box(r.reason(), "Delete not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
}

// Use of the code is tested before the change window opens, so nobody picks a new code in vain.
// change_engine can still refuse afterwards, and its reason is then shown.
void AnalysisCodeWindow::change_selected() {
    if (selected_ == 0) return;
    const std::string old_code = code_text();
    if (auto table = code_in_use(old_code)) {
        app().message_box("This " + code_type().noun + " code is in use (" + *table + ") and can not be changed.  ",
                          "Change not possible", forms::Icon::Exclamation);
        return;
    }
    const std::string new_code = picked_code(
        runtime().call(code_type().change_window, {Value(text::pad_right(old_code, 8)), Value(code_type().type)}));
    // Leaving the picker without a code ends the change without a message.
    if (new_code.empty()) return;
    auto r = change_engine(old_code, new_code);
    if (!r) {
        app().message_box(r.reason(), "Change not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
}

}  // namespace acc::sales
