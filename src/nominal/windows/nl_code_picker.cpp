// The shared behaviour of the nominal group pickers.
#include "nominal/windows/nl_code_picker.h"

#include "platform/sys/text.h"

namespace acc::nominal {

// Fills a modal list from the derived class's rows() and hands the clicked row's code back through
// return_value, closing with Release(). reload() rebuilds codes_ and the list together, so list
// row n belongs to codes_[n - 1]. Init() and Activate() both load the rows, and return_value stays
// a blank string until a click sets it.
NlCodePicker::NlCodePicker(std::string name, std::string caption, std::string heading, std::string note,
                           std::string_view table)
    : Window(std::move(name)),
      list1_(add<forms::ListBox>("list1")),
      lbl_note_(add<forms::Label>("lbl_note", std::move(note))),
      cmd_setup_(add<forms::Button>("cmd_setup", " Setup")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({table});
    set_caption(std::move(caption));
    set_modal(true);
    set_close_box(false);
    list1_.set_heading(std::move(heading));
    cmd_cancel_.set_cancel(true);
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        // List rows count from 1 and codes_ from 0. A row with a blank code is still listed, but a
        // click on it leaves the window open.
        if (n < 1 || n > static_cast<int>(codes_.size()) || text::trim(codes_[static_cast<size_t>(n - 1)]).empty()) return;
        return_value = Value(codes_[static_cast<size_t>(n - 1)]);
        Release();
    };
    cmd_setup_.on_click = [this] {
        setup_codes();
        reload();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(this->name()), Value(this->caption())}); };
    cmd_cancel_.on_click = [this] {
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
    frame::use_list_font(app(), {&list1_});
    cmd_setup_.set_enabled(may_setup());
    reload();
    return true;
}

void NlCodePicker::Activate() {
    // When another window of this name is already open, this one gives way with a blank result and
    // does not reload.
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

void NlCodePicker::reload() {
    std::vector<std::string> shown;
    codes_.clear();
    for (Row& r : rows()) {
        // Codes are cut to 8 characters here, so that is the longest value a click can hand back.
        codes_.push_back(text::left(r.code, 8));
        shown.push_back(std::move(r.shown));
    }
    list1_.set_rows(std::move(shown));
}

}  // namespace acc::nominal
