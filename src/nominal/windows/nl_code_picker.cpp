// The shared behaviour of the nominal group pickers.
#include "nominal/windows/nl_code_picker.h"

#include "platform/sys/text.h"

namespace acc::nominal {

NlCodePicker::NlCodePicker(std::string name, std::string caption, std::string heading, std::string note)
    : Window(std::move(name)) {
    uses_tables({"ac_cd"});
    set_caption(std::move(caption));
    set_modal(true);
    set_close_box(false);
    auto& list = add<forms::ListBox>("list1");
    list.set_heading(std::move(heading));
    add<forms::Label>("lbl_note", std::move(note));
    auto& setup = add<forms::Button>("cmd_setup", " Setup");
    auto& help = add<forms::Button>("cmd_help", " Help ");
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    list.on_click = [this] {
        auto& l = get<forms::ListBox>("list1");
        const int n = l.list_index();
        if (n < 1 || n > l.row_count() || text::trim(text::left(l.row(n), 8)).empty()) return;
        return_value = Value(text::left(l.row(n), 8));
        Release();
    };
    setup.on_click = [this] {
        setup_codes();
        reload();
    };
    help.on_click = [this] { app().open("app_help", {Value(this->name()), Value(this->caption())}); };
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool NlCodePicker::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool NlCodePicker::Init() {
    app().position_form(*this, 0, 0);
    frame::setup_display(*this);
    return_value = Value(std::string());
    auto& list = get<forms::ListBox>("list1");
    list.set_font_name(app().app_listfontname);
    list.set_font_size(app().app_listfontsize);
    get<forms::Button>("cmd_setup").set_enabled(may_setup());
    reload();
    return true;
}

void NlCodePicker::Activate() {
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
        return;
    }
    reload();
}

void NlCodePicker::Unload() {
    frame::update_form_data(*this);
}

void NlCodePicker::reload() { get<forms::ListBox>("list1").set_rows(rows()); }

}  // namespace acc::nominal
