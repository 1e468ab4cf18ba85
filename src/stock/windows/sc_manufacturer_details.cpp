// The manufacturers' window and picker.
#include "stock/windows/sc_manufacturer_details.h"

#include "company/windows/codes/code_tables.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "stock/sc_codes.h"

namespace acc::stock {

namespace {

// Settings that turn the shared code window into the manufacturers' one. The type "M" must match
// the one given to the picker below, or the two would work on different codes.
company::CodeType manufacturer_type() {
    company::CodeType t;
    t.type = "M";
    t.window = "sc_manufacturer_details";
    t.caption = "Stock Manufacturer Details";
    t.hint = "Left click on the manufacturer list to select.";
    t.heading = "Code      Manufacturer";
    t.lock_message = "Could not lock this manufacturer record.";
    t.in_use_message = "Manufacturer code already in use, please enter another.";
    t.in_use_icon = forms::Icon::Exclamation;
    t.empty_message = "Can not save, you need to enter a manufacturer code.";
    t.empty_icon = forms::Icon::Exclamation;
    t.empty_title = "Input required";
    t.delete_question = "Do you really want to delete this manufacturer code?";
    t.ok_question = "Save manufacturer code?";
    t.new_caption = "New Manufacturer";
    t.delete_caption = "Delete Manufacturer";
    t.noun = "manufacturer";
    t.copy_from = false;
    t.row_width = 30;
    t.uses = {{"sc_mc", "mc_manf"}};
    t.rights_area = company::Area::stock;
    return t;
}

}  // namespace

// The base is built first, so its list and name label already exist when the body changes them.
// manufacturer_type can be called this early because it is a free function and touches no member.
sc_manufacturer_details::sc_manufacturer_details()
    : CodeWindow("sc_manufacturer_details", manufacturer_type()),
      cmd_suppliers_(add<forms::Button>("cmd_suppliers", "List Suppliers")),
      cmd_items_(add<forms::Button>("cmd_items", "List Stock Items")) {
    lst_codes_.set_column_widths({});
    cmd_suppliers_.on_click = [this] { open_list("sc_list_suppliers_for_manf"); };
    cmd_items_.on_click = [this] { open_list("sc_list_stock_for_manf"); };
    lbl_name_.set_caption("Name");
    extra_tables = {"sc_mc"};
}

bool sc_manufacturer_details::Init() {
    set_caption(app().company().app_sc + "  -  " + code_type().caption);
    return CodeWindow::Init();
}

// True lets the deletion go ahead, so the in-use answer is inverted.
bool sc_manufacturer_details::delete_guard(db::Cursor& cd) { return !manufacturer_in_use(ctx(), cd.text("cd_code")); }

// Undoes after_select: without a selected code there is nothing to list.
void sc_manufacturer_details::clear_more() {
    cmd_suppliers_.set_enabled(false);
    cmd_items_.set_enabled(false);
}

// The supplier list also needs purchase ledger rights; the item list needs nothing beyond the
// selection.
void sc_manufacturer_details::after_select(db::Cursor&) {
    cmd_items_.set_enabled(true);
    cmd_suppliers_.set_enabled(app().rights().may_open(company::Area::purchase_ledger));
}

// Does nothing when no code is selected or the window is not registered. The code is padded to 8
// characters, so "ABC" is passed with five spaces after it.
void sc_manufacturer_details::open_list(const char* window) {
    if (selected_ == 0 || !runtime().registry().has(window)) return;
    app().open(window, {Value(text::pad_right(code_text(), 8))});
}

void register_manufacturer_windows(forms::Registry& r) {
    r.register_form_class<sc_manufacturer_details>("sc_manufacturer_details");
    // The picker is the shared CodePicker class set up by values alone, so it needs a factory here
    // instead of a form class of its own. It names the maintenance window registered above, and
    // the two names must stay the same.
    r.add("find_stock_manufacturer", [] {
        return std::make_unique<company::CodePicker>(company::PickerType{
            "find_stock_manufacturer", "M", "Stock Manufacturers", "Code      Manufacturer",
            "Click on the manufacturer to select.", "sc_manufacturer_details", {}, false});
    });
}

}  // namespace acc::stock
