// The open-forms list `app_open_forms` ("List active forms"): the windows open in the
// session with the record each one shows (its tag), rebuilt every three seconds. A
// click brings a window to the front; a right-click closes one, as a last resort, after
// asking. It never lists itself, the background windows, the frameless web window or
// the main menu windows.
//
// Each row: caption (40) + tag (35) + stack position right-aligned (10); the position is
// a hidden key, valid until the next rebuild.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_open_forms : public Window {
public:
    static constexpr int max_rows = 100;

    app_open_forms();
    bool Load() override;
    bool Init() override;
    // Coming to the front moves the windows behind: the list is rebuilt.
    void Activate() override;
    void Unload() override;

    // Rebuilds the rows from the window stack.
    void load_list();
    // The row table (max_rows rows; empty past the last listed window).
    const std::vector<std::string>& row_table() const { return rows_; }

private:
    // Stack position held by list row n; 0 when none.
    int position_of(int n) const;
    forms::Form* window_at(int position) const;
    void bring_forward(int n);
    void close_window(int n);

    std::vector<std::string> rows_;
    // The window each row shows: its caption as shown and its place in the window stack.
    struct ShownWindow {
        std::string caption;
        int position = 0;
    };
    std::vector<ShownWindow> shown_;

    // The window's controls, made with it.
    forms::ListBox& lst_forms_;
    forms::Label& lbl_hint_;
    forms::CheckBox& chk_on_top_;
    forms::Button& cmd_exit_;
    forms::Button& cmd_help_;
    forms::Timer& tmr_refresh_;
};

// Registers the windows of the window frame: `app_open_forms`.
void register_frame_setup_windows(forms::Registry& r);

}  // namespace acc::frame
