// The selection window `nl_report_asset_register` of the asset register report.
#include "assets/windows/asset_windows.h"

#include "platform/sys/text.h"

namespace acc::assets {

// ---- The selection window.

nl_report_asset_register::nl_report_asset_register()
    : Window("nl_report_asset_register"),
      txt_year_((add<forms::Label>("lbl_year", "Financial Year"), add<forms::TextBox>("txt_year"))),
      txt_dept_((add<forms::Label>("lbl_dept", "Department"), add<forms::TextBox>("txt_dept"))),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      lbl_dept_name_(add<forms::Label>("lbl_dept_name", "")),
      txt_type_((add<forms::Label>("lbl_type", "Asset Type"), add<forms::TextBox>("txt_type"))),
      cmd_find_type_(add<forms::Button>("cmd_find_type", "F")),
      lbl_type_name_(add<forms::Label>("lbl_type_name", "")),
      output_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_cd"});
    txt_year_.set_max_length(4);
    for (forms::TextBox* t : {&txt_dept_, &txt_type_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    auto named = [this](forms::TextBox& box, forms::Label& name, char letter) {
        const std::string code = text::upper(text::trim(box.value().kind() == Value::Kind::Text ? box.value().text() : ""));
        db::Cursor& cd = session().get("ac_cd");
        name.set_caption(code.empty() ? (letter == 'D' ? "All departments" : "All asset types")
                                       : general_code_description(cd, code, letter).value_or("[not found?]"));
    };
    txt_dept_.on_valid = [this, named] {
        named(txt_dept_, lbl_dept_name_, 'D');
        return true;
    };
    txt_type_.on_valid = [this, named] {
        named(txt_type_, lbl_type_name_, 'A');
        return true;
    };
    auto pick = [this, named](forms::Button& b, forms::TextBox& box, forms::Label& name, const char* window, char letter) {
        b.on_click = [this, &box, &name, window, letter, named] {
            const Value got = app().call(window);
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            box.set_value(Value(text::trim(got.text())));
            named(box, name, letter);
        };
    };
    pick(cmd_find_dept_, txt_dept_, lbl_dept_name_, "find_department", 'D');
    pick(cmd_find_type_, txt_type_, lbl_type_name_, "find_asset_type", 'A');
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_report_asset_register::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_asset_register::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Asset Register Report");
    txt_year_.set_value(Value(app().company().app_year));
    lbl_dept_name_.set_caption("All departments");
    lbl_type_name_.set_caption("All asset types");
    output_.Init();
    return true;
}

void nl_report_asset_register::Unload() {
    frame::update_form_data(*this);
}

void nl_report_asset_register::run_report() {
    const std::string year = text::trim(text_of(txt_year_.value()));
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) {
        app().message_box("Please enter the financial year as four digits.  ", "Invalid input", forms::Icon::Exclamation);
        return;
    }
    nl_asset_register_report(ctx(), year, text::trim(text_of(txt_dept_.value())), text::trim(text_of(txt_type_.value())));
}

}  // namespace acc::assets
