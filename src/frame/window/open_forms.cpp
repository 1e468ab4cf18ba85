// The open-forms list window.
#include "frame/window/open_forms.h"

#include "frame/window/themes.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"

namespace acc::frame {

namespace {
constexpr int caption_width = 40;
constexpr int tag_width = 35;
constexpr int position_width = 10;

bool listed(const forms::Form& f, const forms::Form& self) {
    if (&f == &self || text::lower(f.name()) == text::lower(self.name())) return false;
    std::string n = text::upper(f.name());
    return !n.starts_with("APP_BACKGROUND") && n != "APP_WEB_NOFRAME" && !n.starts_with("ACCOUNTS_MENU");
}
}  // namespace

app_open_forms::app_open_forms()
    : Window("app_open_forms"), rows_(max_rows),
      lst_forms_(add<forms::ListBox>("lst_forms")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Click on any form above to activate.")),
      chk_on_top_(add<forms::CheckBox>("chk_on_top", "This form always visible")),
      cmd_exit_(add<forms::Button>("cmd_exit", "Exit")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      tmr_refresh_(add<forms::Timer>("tmr_refresh", 3000)) {
    set_caption("List active forms");
    set_width(560);
    set_height(330);
    lst_forms_.move(8, 8, 544, 240);
    lst_forms_.set_heading("Form                                    Data");
    lst_forms_.set_visible_width(caption_width + tag_width);
    lst_forms_.set_column_widths({caption_width, tag_width});
    lst_forms_.on_mouse_enter = [this] { list_mouse_enter(*this, lst_forms_); };
    lst_forms_.on_click = [this] { bring_forward(lst_forms_.list_index()); };
    lst_forms_.on_dbl_click = [this] { bring_forward(lst_forms_.list_index()); };
    lst_forms_.on_right_click = [this] { close_window(lst_forms_.list_index()); };
    lbl_hint_.move(8, 254, 300, 16);
    chk_on_top_.move(8, 276, 200, 18);
    chk_on_top_.set_value(Value(false));
    chk_on_top_.on_interactive_change = [this] { looks(app()).of(*this).always_on_top = chk_on_top_.checked(); };
    cmd_exit_.move(470, 296, 80, 26);
    cmd_exit_.set_cancel(true);
    cmd_exit_.on_click = [this] { Release(); };
    cmd_help_.move(380, 296, 80, 26);
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    tmr_refresh_.on_timer = [this] { load_list(); };
}

bool app_open_forms::Load() {
    setup(*this);
    return true;
}

bool app_open_forms::Init() {
    setup_display(*this);
    auto& list = lst_forms_;
    use_list_font(app(), {&list});
    looks(app()).of(*this).always_on_top = false;
    load_list();
    return true;
}

void app_open_forms::Activate() { load_list(); }

void app_open_forms::Unload() { update_form_data(*this); }

void app_open_forms::load_list() {
    const auto& stack = app().stack();
    size_t filled = 0;
    shown_.clear();
    for (size_t p = 1; p <= stack.size() && filled < rows_.size(); ++p) {
        const forms::Form* f = stack[p - 1];
        if (!f || !listed(*f, *this)) continue;
        shown_.push_back(ShownWindow{text::trim(text::left(f->caption(), caption_width)), static_cast<int>(p)});
        rows_[filled++] = text::pad_right(text::left(f->caption(), caption_width), caption_width) +
                          text::pad_right(text::left(f->tag(), tag_width), tag_width) +
                          text::pad_left(std::to_string(p), position_width);
    }
    for (size_t i = filled; i < rows_.size(); ++i) rows_[i].clear();
    // The user's row and scroll position stay where they still exist.
    auto& list = lst_forms_;
    int index = list.list_index(), top = list.top_index();
    list.set_rows(std::vector<std::string>(rows_.begin(), rows_.begin() + filled));
    if (index <= list.row_count()) list.set_list_index(index);
    if (top <= list.row_count()) list.set_top_index(top);
}

int app_open_forms::position_of(int n) const {
    if (n < 1 || n > lst_forms_.row_count() || n > static_cast<int>(shown_.size())) return 0;
    return shown_[static_cast<size_t>(n - 1)].position;
}

forms::Form* app_open_forms::window_at(int position) const {
    const auto& stack = app().stack();
    if (position < 1 || position > static_cast<int>(stack.size())) return nullptr;
    return stack[position - 1];
}

void app_open_forms::bring_forward(int n) {
    forms::Form* f = window_at(position_of(n));
    if (!f) return;
    try {
        app().activate(*f);
    } catch (const forms::UserActionError&) {
        // Behind a modal window: it cannot come forward now.
    }
    // The stack changed order: the positions of the rows are renewed at once, so that
    // the next click or close addresses the window its row shows.
    if (is_open()) load_list();
}

void app_open_forms::close_window(int n) {
    int p = position_of(n);
    if (p == 0) return;
    auto& timer = tmr_refresh_;
    timer.set_enabled(false);
    const std::string caption = shown_[static_cast<size_t>(n - 1)].caption;
    forms::Answer a = app().message_box("Do you really want to close down form: " + caption +
                                            "\n\nYou could loose any unsaved data.  So only close the form from "
                                            "here if you can not close the form using its own buttons. This option "
                                            "is a last resort!  ",
                                        "Confirm", forms::Icon::Question, forms::Buttons::YesNo);
    if (a == forms::Answer::Yes) {
        if (forms::Form* f = window_at(p)) app().release(*f);
        load_list();
    }
    timer.set_enabled(true);
}

void register_frame_setup_windows(forms::Registry& r) { r.register_form_class<app_open_forms>("app_open_forms"); }

}  // namespace acc::frame
