// The choice window.
#include "frame/window/app_select.h"

#include <algorithm>

namespace acc::frame {

// Offers a list of captions and hands back the value that belongs to the chosen one. Init splits
// the parameters after the heading into caption and value pairs, filling the rows and values_ side
// by side, so row r belongs to values_[r - 1]. OK and a double click both go through choose, which
// sets return_value before releasing the window. Cancel returns an empty text instead.
app_select::app_select()
    : Window("app_select"),
      lbl_heading_(add<forms::Label>("lbl_heading", "")),
      lst_choices_(add<forms::ListBox>("lst_choices")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Select");
    set_modal(true);
    set_close_box(false);
    set_width(300);
    set_height(250);
    lbl_heading_.move(10, 8, 280, 20);
    lst_choices_.move(10, 30, 280, 170);
    cmd_ok_.move(114, 210, 84, 28);
    cmd_cancel_.move(206, 210, 84, 28);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    lst_choices_.on_dbl_click = [this] { choose(lst_choices_.list_index()); };
    cmd_ok_.on_click = [this] { choose(lst_choices_.list_index()); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool app_select::Load() {
    setup(*this, name(), caption());
    return true;
}

bool app_select::Init() {
    setup_display(*this);
    app().position_form(*this);
    // Set before a choice is made, so a window that ends without one returns the empty text.
    return_value = Value(std::string());
    const Value& heading = param(1);
    lbl_heading_.set_caption(heading.kind() == Value::Kind::Text ? heading.text() : std::string());
    std::vector<std::string> rows;
    // With five parameters the pairs are 2 and 3, then 4 and 5. With four, the caption at 4 has no
    // value and is left out.
    for (size_t n = 2; n + 1 <= params().size(); n += 2) {
        const Value& caption = param(n);
        rows.push_back(caption.kind() == Value::Kind::Text ? caption.text() : caption.to_display());
        // Added in the same pass as the caption; skipping one without the other would shift the
        // values against the rows.
        values_.push_back(param(n + 1));
    }
    lst_choices_.set_rows(std::move(rows));
    // The first row is preselected, so OK can be used at once.
    if (lst_choices_.row_count() > 0) lst_choices_.set_list_index(1);
    app().set_focus(lst_choices_);
    return true;
}

void app_select::choose(int row) {
    // With no row selected nothing happens and the window stays open.
    if (row < 1 || row > static_cast<int>(values_.size())) return;
    return_value = values_[static_cast<size_t>(row - 1)];
    Release();
}

void register_select_windows(forms::Registry& r) { r.register_form_class<app_select>("app_select"); }

}  // namespace acc::frame
