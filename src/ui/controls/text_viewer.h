// The text viewer: a window without title bar that shows the lines of a text report in
// a read-only list, scrolls them sideways and hands keys and mouse movement back to
// the window that hosts it, so that window's key handling and help line keep working.
//
//   auto* v = static_cast<textviewer*>(rt.open("textviewer"));
//   v->register_form(*this);
//   v->set_report_text(lines);
//   v->initial_top = 40; v->set_top(40); v->set_width(600); v->set_height(300);
//   v->viewer_width_control().move(0, 0, longest_line_pixels, 1);
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::ui {

class textviewer : public frame::Window {
public:
    textviewer();

    // The window's frame: no title bar, not movable, a horizontal scroll bar only.
    bool title_bar() const { return false; }
    bool movable() const { return false; }
    bool horizontal_scroll_bar() const { return true; }
    bool vertical_scroll_bar() const { return false; }

    // The report lines, one per row of the list.
    const std::vector<std::string>& report_text() const { return report_text_; }
    void set_report_text(std::vector<std::string> lines);
    forms::Form* othisform = nullptr;  // the host window
    int initial_top = 0;               // the top at which the viewer stays

    forms::Shape& viewer_width_control() const;
    forms::ListBox& list() const;

    // Left edge of the visible part of the scrollable area (the scroll position).
    int view_left() const { return view_left_; }
    void set_view_left(int x) { view_left_ = x; }

    void register_form(forms::Form& host);
    bool KeyPress(int key, int shift_state) override;
    // After each scroll: the list covers the visible part, 3 pixels beyond it.
    void Scrolled(int direction);
    bool Load() override;
    // After any move: the viewer goes back to its fixed top.
    void Moved();
    void MouseMove() override;

private:
    std::vector<std::string> report_text_;
    int view_left_ = 0;

    // The window's controls, made with it.
    forms::Shape& viewer_width_control_;
    forms::ListBox& List1_;
};

void register_ui_control_windows(forms::Registry& r);

}  // namespace acc::ui
