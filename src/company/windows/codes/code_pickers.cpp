// The code pickers of departments, currencies, countries and sales business types: one modal list of the
// codes of one type of `ac_cd`, built again each time the picker comes to the front.
#include "company/windows/codes/code_tables.h"

#include "company/windows/codes/code_window.h"
#include "company/windows/codes/find_sales_tax_code.h"
#include "data/tables_ac_fm.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// Describes four kinds of code list and shows each through one window class, CodePicker, which
// hands the chosen code back in return_value. The registry creates a picker by name; Load counts
// it as modal, Init clears the result and fills the list, and a choice, Cancel or Escape sets the
// result and releases the window. build_list fills codes_ in step with the visible rows, and
// choose and show_notes rely on that to turn a row number into a code. An empty result means
// nothing was chosen.
PickerType department_picker() {
    return {"find_department", "D", "Departments", "Code      Department name", "Click on the dept. to select.",
            "setup_department", {Value(true)}, true};
}
// The empty braces pass no parameters to the setup window, and the final false leaves out the
// notes controls and the right-click that shows them.
PickerType currency_picker() {
    return {"find_currency_type", "C", "Currency Type Codes", "Code      Currency",
            "Click on the currency type code to select.", "setup_currency_type", {}, false};
}
// Sales business types: the codes the customers' business-type fields hold.
PickerType business_type_picker() {
    return {"find_sales_business_type", "I", "Business Types", "Code      Business type",
            "Click on the business type to select.", "setup_sales_business_type", {}, false};
}
PickerType country_picker() {
    return {"find_country", "U", "Countries/States", "Code      Country or State",
            "Click on the country or state to select.", "setup_country", {}, false};
}

}  // namespace

// The base class reads type.name before type is moved into type_; from then on only type_ may be
// read. lbl_info_ is null for departments and business types, and both notes pointers are null
// when the type has no notes, so every use needs a guard.
CodePicker::CodePicker(PickerType type)
    : Window(type.name),
      type_(std::move(type)),
      lst_codes_(add<forms::ListBox>("lst_codes")),
      lbl_hint_(add<forms::Label>("lbl_hint", type_.hint)),
      lbl_info_(type_.type != "D" && type_.type != "I" ? &add<forms::Label>("lbl_info", "") : nullptr),
      lbl_notes_(type_.notes ? &add<forms::Label>("lbl_notes", "Notes/full description:") : nullptr),
      edt_notes_(type_.notes ? &add<forms::EditBox>("edt_notes") : nullptr),
      cmd_setup_(add<forms::Button>("cmd_setup", "Setup")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_cd"});
    set_caption(type_.caption);
    set_modal(true);
    set_close_box(false);
    // Lets KeyPress see Escape while the list has the focus.
    set_key_preview(true);
    lst_codes_.set_heading(type_.heading);
    lst_codes_.set_column_widths({10, 30});
    lst_codes_.on_click = [this] { choose(lst_codes_.list_index()); };
    if (type_.notes) {
        lst_codes_.on_right_click = [this] { show_notes(lst_codes_.list_index()); };
        lbl_notes_->set_visible(false);
        edt_notes_->set_read_only(true);
        edt_notes_->set_visible(false);
    }
    // The picker may have been closed by the time the call returns, so the list is rebuilt only if
    // it is still open.
    cmd_setup_.on_click = [this] {
        runtime().call(type_.setup_window, type_.setup_params);
        if (is_open()) build_list();
    };
    cmd_help_.on_click = [this] { runtime().open("app_help", {Value(name())}); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool CodePicker::Load() {
    frame::setup(*this, name(), type_.caption);
    // counted_ records that this window raised the shared modal count, so that Unload takes back
    // only what was added here.
    ++runtime().app_modal;
    counted_ = true;
    runtime().position_form(*this);
    return true;
}

bool CodePicker::Init() {
    frame::setup_display(*this);
    cmd_setup_.set_enabled(app().rights().may_add(Area::setup));
    if (lbl_info_) lbl_info_->set_caption(info_line());
    auto& list = lst_codes_;
    list.set_font_name(app().display.listfontname);
    list.set_font_size(app().display.listfontsize);
    // Cleared before any choice can be made, so a picker closed in any other way returns an empty
    // code.
    return_value = Value(std::string());
    build_list();
    return true;
}

// Called only when lbl_info_ exists, which leaves currencies and countries; whatever is not "C"
// therefore gets the country line.
std::string CodePicker::info_line() const {
    if (type_.type == "C") return "The base (standard) currency for this ledger is " + text::trim(app().company().app_currency);
    return "The default country for this ledger is " + text::trim(app().company().app_iso3166_3);
}

void CodePicker::Activate() {
    // One picker of a kind at a time: a newer one goes at once with nothing chosen.
    if (runtime().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
        return;
    }
    build_list();
}

// Rows and codes_ are filled in the same pass and must keep the same order and length. The index
// order has to be set first, because the scan selects by code type, the leading part of that
// index.
void CodePicker::build_list() {
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    std::vector<std::string> rows;
    codes_.clear();
    cd.scan(type_.type, [&](db::Cursor& r) {
        rows.push_back(r.text("cd_code") + "  " + text::pad_right(r.text("cd_desc"), 30));
        codes_.push_back(r.text("cd_code"));
        // The row is added before the test, so the 1000th is still listed and then ends the scan;
        // codes beyond it do not appear.
        return rows.size() < 1000;
    });
    auto& list = lst_codes_;
    list.set_rows(std::move(rows));
    runtime().set_focus(list);
}

// List rows count from 1 and codes_ from 0: with three codes, row 3 takes codes_[2], while rows 0
// and 4 are ignored. A blank code is ignored too and leaves the picker open. The code is returned
// as stored, without trimming.
void CodePicker::choose(int row) {
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    const std::string code = codes_[static_cast<size_t>(row - 1)];
    if (text::trim(code).empty()) return;
    return_value = Value(code);
    Release();
}

// Reached only for types with notes, since the constructor sets the right-click handler for those
// alone; the label and box are therefore not null here.
void CodePicker::show_notes(int row) {
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    const std::string code = codes_[static_cast<size_t>(row - 1)];
    if (text::trim(code).empty()) return;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The text is looked up afresh, as the code may have been deleted since the list was built;
    // the box is then emptied rather than left with the previous code's notes.
    const bool found = cd.seek_exact(code_key(type_.type, code));
    lbl_notes_->set_visible(true);
    edt_notes_->set_visible(true);
    edt_notes_->set_value(Value(found ? cd.text("cd_text") : std::string()));
}

// Plain Escape acts as Cancel. Any other key, or Escape with a shift state, returns false and is
// left unhandled.
bool CodePicker::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    return_value = Value(std::string());
    Release();
    return true;
}

void CodePicker::Unload() {
    frame::update_form_data(*this);
    // The count is lowered only if Load raised it, and never below zero; clearing counted_ makes a
    // repeated Unload harmless to other modal windows.
    if (counted_ && runtime().app_modal > 0) --runtime().app_modal;
    counted_ = false;
}

void register_code_windows(forms::Registry& r) {
    r.register_form_class<setup_department>("setup_department");
    r.add("setup_department_code", [] {
        // The message is fetched when the window is created, not at registration.
        return std::make_unique<CodeChangeWindow>("setup_department_code", "D", department_type().in_use_message);
    });
    r.register_form_class<setup_payment_type>("setup_payment_type");
    r.add("setup_payment_type_code", [] {
        return std::make_unique<CodeChangeWindow>("setup_payment_type_code", "P", payment_type().in_use_message);
    });
    r.register_form_class<setup_currency_type>("setup_currency_type");
    r.add("setup_currency_type_code", [] {
        return std::make_unique<CodeChangeWindow>("setup_currency_type_code", "C", currency_type().in_use_message);
    });
    r.register_form_class<setup_currency_type_history>("setup_currency_type_history");
    r.register_form_class<setup_currency_type_base>("setup_currency_type_base");
    r.register_form_class<setup_country>("setup_country");
    // The menu's Setup row and the business type picker's Setup button.
    for (const char* n : {"setup_sl_business_types", "setup_sales_business_type"})
        r.add(n, [n] { return std::make_unique<setup_sl_business_types>(n); });
    register_iso_pickers(r);
    r.register_form_class<setup_sales_tax>("setup_sales_tax");
    r.register_form_class<find_sales_tax_code>("find_sales_tax_code");
    // Each builder runs once here to learn the name to register, and again at every opening, so
    // each picker gets its own PickerType to move from.
    for (PickerType (*make)() : {department_picker, currency_picker, country_picker, business_type_picker}) {
        const PickerType p = make();
        r.add(p.name, [make] { return std::make_unique<CodePicker>(make()); });
    }
}

}  // namespace acc::company
