// `html_viewer`: a container that shows a short text written in a small subset of HTML
// (bold, italic, underline, "<br>", "<center>", font colour, face and size, links and
// pictures) without a browser. It lays the text out itself as labels and pictures in an
// inner display panel, wrapped to the panel's width with the screen's font metrics
// (`UiServices::text_extent`), and scrolls it with a column of its own on the right
// (arrows, track, thumb) and with the wheel. A click on a link opens its address through
// `frame::web` (web and mail addresses only); pictures are shown only from the company's
// own folders.
//
//   auto& v = add<ui::html_viewer>("viewer");
//   v.move(10, 10, 400, 200);
//   v.Init();                 // once placed
//   v.load_html("<b>Overdue</b> since <font color=\"#FF0000\">March</font>");
//
// Tags the viewer does not know are shown as written; nothing is reported.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/ui_services.h"
#include "ui/controls/drawn.h"

namespace acc::ui {

class html_viewer : public forms::Container {
public:
    static constexpr int scroll_step = 50;
    static constexpr int initial_minimum_width = 250;

    explicit html_viewer(std::string name);

    // The prepared text shown (set by load_html).
    std::string cHTML;
    std::string default_fontname = "Arial";
    int default_fontsize = 10;
    int default_fontred = 61, default_fontgreen = 79, default_fontblue = 89;
    int default_start_top = 1;
    int default_start_left = 5;
    // At or below this width a resize does not lay the text out again.
    int minimum_width = initial_minimum_width;
    // The plain-text form of the last layout.
    std::string ascii_text;
    struct LinkRow {
        int top = 0, bottom = 0, left = 0, right = 0;
        std::string address;
    };
    std::vector<LinkRow> link_list;
    int link_top = 0;
    // Row of link_list under the pointer (1-based); 0 = none.
    int link_object = 0;
    int cursor_top = 0, cursor_left = 0;
    int object_label_count = 0, object_image_count = 0;

    void load_html(const std::string& html);
    void process_html();
    void scroll_up();
    void scroll_down();

    void Init();
    void Resize();

    // What the pointer does over the text and the scroll column, in pixels from the
    // viewer's top left corner (the front end passes its mouse events here).
    void monitor_mouse_move(int x, int y);
    void monitor_click();
    void monitor_wheel(int direction);
    void thumb_mouse_down(int y);
    void thumb_drag(int y);
    void track_mouse_move(int x, int y);
    void track_click();

    // The members.
    forms::Container& html_window() const;
    DrawnShape& html_scroll_track() const;
    forms::Button& html_scroll_button() const;
    Picture& html_scroll_up_button() const;
    Picture& html_scroll_down_button() const;
    DrawnShape& control_monitor() const;
    // Label n and picture n of the display panel (1-based); nullptr when not made yet.
    forms::Label* object_label(int n) const;
    Picture* object_image(int n) const;

private:
    struct Layout;
    void new_line(Layout& st) const;
    void work_out_capacity(Layout& st) const;
    forms::Label& next_label(Layout& st);
    void style_label(Layout& st, forms::Label& l, bool bold, bool underline) const;
    forms::Size size_to_caption(forms::Label& l) const;
    void display_text(Layout& st, std::u32string run);
    void display_text_center(Layout& st, const std::u32string& run);
    void process_tag_font(Layout& st);
    void process_tag_link(Layout& st);
    void process_tag_image(Layout& st);
    void place_scroll_column();
    int thumb_place() const;
    bool picture_allowed(const std::string& path) const;

    int panel_width() const;
    int thumb_grab_ = 0;
    int track_pointer_y_ = 0;

    // The members, made with the viewer in this order.
    forms::Container& html_window_;
    DrawnShape& html_scroll_track_;
    forms::Button& html_scroll_button_;
    DrawnShape& html_scroll_down_box_;
    DrawnShape& html_scroll_up_box_;
    Picture& html_scroll_up_button_;
    Picture& html_scroll_down_button_;
    DrawnShape& control_monitor_;
    // The display panel's labels and pictures, as they are made (label n at n - 1).
    std::vector<forms::Label*> object_labels_;
    std::vector<Picture*> object_images_;
};

// The text a "<nocr>" text is laid out as: line breaks and tabs become spaces.
std::string ascii_string(const std::string& text);

}  // namespace acc::ui
