// The sales discount code picker.
#include "sales/windows/find_sales_discount_code.h"

#include "data/tables_sc.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace sc_dc = data::sc_dc;

namespace {
// Shows the sales discount codes in a modal list and hands back the one clicked. The constructor
// wires the controls, Init prepares the window and an empty result, and reload() fills the list,
// again on activation. The list's rows and codes_ run in parallel, which is how a click finds its
// code.
constexpr const char* heading = "Code      Description";
}

find_sales_discount_code::find_sales_discount_code()
    : Window("find_sales_discount_code"),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_prompt_(add<forms::Label>("lbl_prompt", "Click on the sales discount code to select.")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_setup_(add<forms::Button>("cmd_setup", "Setup")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_dc"});
    set_caption("Sales Discount Codes");
    set_modal(true);
    set_close_box(false);
    list1_.set_visible_width(50);
    list1_.set_visible_rows(12);
    cmd_cancel_.set_cancel(true);
    // List positions count from 1 and codes_ from 0, so a click on row 3 reads codes_[2]. A click
    // with no row chosen, or on a blank code, leaves the window open.
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > static_cast<int>(codes_.size()) || text::trim(codes_[static_cast<size_t>(n - 1)]).empty()) return;
        return_value = Value(codes_[static_cast<size_t>(n - 1)]);
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_setup_.on_click = [this] { app().open("sc_discount_details_sales"); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool find_sales_discount_code::Load() {
    frame::setup(*this, name(), caption());
    ++app().app_modal;  // the windows it opens open modal
    return true;
}

bool find_sales_discount_code::Init() {
    app().position_form(*this, 0, 15);
    frame::setup_display(*this);
    // The result starts out empty, so a close without a click hands back no code.
    return_value = Value(std::string());
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    // Any non-null first argument takes Setup away; without one it stays visible but is disabled
    // for users with view-only stock rights.
    if (!param(1).is_null()) {
        cmd_setup_.set_visible(false);
        cmd_setup_.set_enabled(false);
    } else {
        cmd_setup_.set_enabled(!app().rights().view_only(company::Area::stock));
    }
    reload();
    return true;
}

void find_sales_discount_code::Activate() {
    // When more than one window of this name is open, this one closes at once with an empty result
    // instead of reading the list.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
        return;
    }
    reload();
}

void find_sales_discount_code::Unload() {
    frame::update_form_data(*this);
    if (app().app_modal > 0) --app().app_modal;
}

void find_sales_discount_code::reload() {
    // Both lists are filled in the same scan step, because the click handler relies on equal
    // positions; a row skipped in one must be skipped in the other.
    std::vector<std::string> rows;
    codes_.clear();
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    dc.scan("S", [&](db::Cursor& r) {
        codes_.push_back(r.text(sc_dc::dc_dcode));
        rows.push_back(text::pad_right(r.text(sc_dc::dc_dcode), 8) + "  " + r.trimmed(sc_dc::dc_desc));
        return rows.size() < max_rows;
    });
    list1_.set_rows(std::move(rows));
    app().set_focus(list1_);
}

}  // namespace acc::sales
