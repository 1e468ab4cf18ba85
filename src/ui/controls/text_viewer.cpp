// The text viewer window.
#include "ui/controls/text_viewer.h"

namespace acc::ui {

// Shows report lines in a read-only list and relays what the user does there to a host window.
// Movement over either control runs MouseMove, which, like KeyPress, reaches the host only while
// one is set and the runtime reports it open.
textviewer::textviewer()
    : Window("textviewer"),
      viewer_width_control_(add<forms::Shape>("viewer_width_control")),
      List1_(add<forms::ListBox>("List1")) {
    set_caption("Text Viewer Control");
    set_key_preview(true);  // every key goes to the host
    viewer_width_control_.move(0, 0, 1, 1);
    List1_.move(0, 0, width(), height());
    List1_.set_read_only(true);
    viewer_width_control_.on_mouse_move = [this] { MouseMove(); };
    List1_.on_mouse_move = [this] { MouseMove(); };
}

forms::Shape& textviewer::viewer_width_control() const { return viewer_width_control_; }
forms::ListBox& textviewer::list() const { return List1_; }

void textviewer::set_report_text(std::vector<std::string> lines) {
    report_text_ = std::move(lines);
    list().set_rows(report_text_);
}

void textviewer::register_form(forms::Form& host) { othisform = &host; }

bool textviewer::KeyPress(int key, int shift_state) {
    // The host's own answer is dropped: the key counts as handled even when no host is open.
    if (othisform && runtime().is_open(othisform)) othisform->KeyPress(key, shift_state);
    return true;
}

void textviewer::Scrolled(int) {
    forms::ListBox& l = list();
    // The left edge stays put, so the width must grow with the scroll position: scrolled by 200 in
    // a window 600 wide, the list becomes 803 wide.
    l.move(l.left(), l.top(), view_left_ + width() + 3, height());
}

bool textviewer::Load() { return frame::setup(*this); }

void textviewer::Moved() { set_top(initial_top); }

void textviewer::MouseMove() {
    if (othisform && runtime().is_open(othisform)) othisform->MouseMove();
}

void register_ui_control_windows(forms::Registry& r) { r.register_form_class<textviewer>("textviewer"); }

}  // namespace acc::ui
