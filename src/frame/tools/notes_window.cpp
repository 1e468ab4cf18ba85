// The read-only text window (see notes_window.h).
#include "frame/tools/notes_window.h"

#include <algorithm>
#include <memory>
#include <string>

namespace acc::frame {

namespace {
// Runs two modal windows that show a text in an edit box: one for reading, one for editing. Load
// takes the text and caption from the parameters, and a parameter that is not text counts as
// empty. The reading window turns line ends into newlines and can take a width; the editing window
// keeps the text as given, so that Cancel can hand it back. Both leave through Release.
constexpr int default_width = 640, window_height = 460;
}

app_notes_noedit::app_notes_noedit(std::string name)
    : Window(std::move(name)),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // Close is both the cancel and the default button, so Escape and Enter alike end the window.
    set_modal(true);
    edt_notes_.set_read_only(true);
    cmd_close_.set_cancel(true);
    cmd_close_.set_default(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool app_notes_noedit::Load() {
    setup(*this);
    // The report texts end their lines with CR alone or CR LF: the box shows them as lines.
    std::string t = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    std::string shown;
    // CR LF must become one newline, not two, so the LF after a CR is skipped: "a\r\nb\rc" is
    // shown as three lines, a, b and c.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            shown += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            shown += t[i];
        }
    }
    edt_notes_.set_value(Value(shown));
    set_caption(param(2).kind() == Value::Kind::Text ? param(2).text() : std::string());
    int width = default_width;
    // The width is held between 320 and 1200: 2000 gives 1200 and 100 gives 320. A missing or
    // non-numeric parameter keeps 640.
    if (param(5).kind() == Value::Kind::Integer || param(5).kind() == Value::Kind::Number)
        width = std::clamp(static_cast<int>(param(5).number().to_int64()), 320, 1200);
    set_width(width);
    set_height(window_height);
    // The box and the Close button both end 8 pixels from the right edge, whatever the width.
    edt_notes_.move(8, 8, width - 16, window_height - 56);
    cmd_close_.move(width - 108, window_height - 40, 100, 28);
    return true;
}

bool app_notes_noedit::Init() {
    setup_display(*this);
    return true;
}

void app_notes_noedit::Unload() { update_form_data(*this); }

app_notes::app_notes()
    : Window("app_notes"),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_modal(true);
    set_width(default_width);
    set_height(window_height);
    edt_notes_.move(8, 8, default_width - 16, window_height - 56);
    cmd_ok_.move(default_width - 216, window_height - 40, 100, 28);
    cmd_cancel_.move(default_width - 108, window_height - 40, 100, 28);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] {
        return_value = edt_notes_.value();
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(given_);
        Release();
    };
}

bool app_notes::Load() {
    setup(*this);
    given_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    edt_notes_.set_value(Value(given_));
    set_caption(param(2).kind() == Value::Kind::Text ? param(2).text() : std::string());
    // Set here already, so a window that ends without OK or Cancel still returns the memo as it
    // came.
    return_value = Value(given_);
    return true;
}

bool app_notes::Init() {
    setup_display(*this);
    return true;
}

void app_notes::Unload() { update_form_data(*this); }

void register_notes_windows(forms::Registry& r) {
    r.register_form_class<app_notes_noedit>("app_notes_noedit");
    r.register_form_class<app_notes>("app_notes");
    // The same class under a second name; the name goes to the constructor, so the window carries
    // the one it was opened by.
    r.add("app_view_string", [] { return std::make_unique<app_notes_noedit>("app_view_string"); });
}

}  // namespace acc::frame
