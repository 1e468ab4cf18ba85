// The text viewer window.
#include "ui/controls/text_viewer.h"

namespace acc::ui {

textviewer::textviewer() : Window("textviewer") {
    set_caption("Text Viewer Control");
    set_key_preview(true);  // every key goes to the host
    auto& marker = add<forms::Shape>("viewer_width_control");
    marker.move(0, 0, 1, 1);
    auto& l = add<forms::ListBox>("List1");
    l.move(0, 0, width(), height());
    l.set_read_only(true);
    marker.on_mouse_move = [this] { MouseMove(); };
    l.on_mouse_move = [this] { MouseMove(); };
}

forms::Shape& textviewer::viewer_width_control() const { return get<forms::Shape>("viewer_width_control"); }
forms::ListBox& textviewer::list() const { return get<forms::ListBox>("List1"); }

void textviewer::set_report_text(std::vector<std::string> lines) {
    report_text_ = std::move(lines);
    list().set_rows(report_text_);
}

void textviewer::register_form(forms::Form& host) { othisform = &host; }

bool textviewer::KeyPress(int key, int shift_state) {
    if (othisform && runtime().is_open(othisform)) othisform->KeyPress(key, shift_state);
    return true;
}

void textviewer::Scrolled(int) {
    forms::ListBox& l = list();
    l.move(l.left(), l.top(), view_left_ + width() + 3, height());
}

bool textviewer::Load() { return frame::setup(*this); }

void textviewer::Moved() { set_top(initial_top); }

void textviewer::MouseMove() {
    if (othisform && runtime().is_open(othisform)) othisform->MouseMove();
}

void register_ui_control_windows(forms::Registry& r) { r.register_form_class<textviewer>("textviewer"); }

}  // namespace acc::ui
