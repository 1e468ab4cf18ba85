// A window: the base class of every window class of the system.
//
// A window class is named after the window, builds its controls in its constructor and
// codes its events by overriding Load, Init, Activate, QueryUnload and Unload and by
// binding the events of its controls. The runtime opens it by name (see Registry),
// gives it a data session and its parameters, runs Load -> Init -> Activate, and for a
// modal window hands its return_value back to the opener when it closes.
//
// All window properties are inspectable and changed through setters, so the renderer
// can follow them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/sys/value.h"

namespace acc::db {
class DataSession;
class Environment;
}  // namespace acc::db

namespace acc::forms {

class Runtime;

class Form {
public:
    explicit Form(std::string name = {});
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The window's name; the registry gives an opened window the name it was opened by.
    const std::string& name() const { return name_; }
    // The window's system handle: unique in the process, never 0 once opened.
    uint64_t handle() const { return handle_; }

    // --- Window properties.
    const std::string& caption() const { return caption_; }
    void set_caption(std::string s);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string s);
    bool modal() const { return modal_; }
    void set_modal(bool b);
    bool close_box() const { return close_box_; }
    void set_close_box(bool b);
    // Drawn in the operating system's visual style.
    bool themes() const { return themes_; }
    void set_themes(bool b);
    bool visible() const { return visible_; }
    void set_visible(bool b);
    // The window's icon file; empty: the program's own.
    const std::string& icon() const { return icon_; }
    void set_icon(std::string s);
    std::optional<Colour> back_colour() const { return back_colour_; }
    void set_back_colour(std::optional<Colour> c);
    // The window's help line (set from a control's help text when the mouse enters it).
    const std::string& help_line() const { return help_line_; }
    void set_help_line(std::string s);
    // Key preview: the window's KeyPress sees every key before the focused control.
    bool key_preview() const { return key_preview_; }
    void set_key_preview(bool b);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void set_left(int v);
    void set_top(int v);
    void set_width(int v);
    void set_height(int v);
    // Size limits; -1 = not set.
    int min_width() const { return min_width_; }
    int min_height() const { return min_height_; }
    int max_width() const { return max_width_; }
    int max_height() const { return max_height_; }
    void set_min_width(int v);
    void set_min_height(int v);
    void set_max_width(int v);
    void set_max_height(int v);

    // --- Controls.
    template <class T, class... Args>
    T& add(std::string name, Args&&... args) {
        auto c = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& ref = *c;
        adopt(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // By dotted path ("pgf.page1.txt_code"); a bare name that is not a top-level
    // control is looked up in the whole tree and must be unique there.
    // find returns nullptr when absent; operator[] and get throw std::out_of_range.
    Control* find(std::string_view path) const;
    Control& operator[](std::string_view path) const;
    template <class T>
    T& get(std::string_view path) const {
        Control& c = (*this)[path];
        T* t = dynamic_cast<T*>(&c);
        if (!t) throw std::out_of_range(name_ + "." + std::string(path) + " is a " + kind_name(c.kind()));
        return *t;
    }
    // The control under a point in window pixels: the front-most visible placed control
    // there (later siblings lie in front), the innermost one; nullptr over empty surface.
    Control* control_at(int x, int y) const;
    // Every control, depth first, parents before children.
    void for_each_control(const std::function<void(Control&)>& fn) const;
    // The control with the keyboard focus; nullptr when none.
    Control* focus() const { return focus_; }

    // --- Hand-over.
    // Parameters given on opening (1-based param(n); null when not given).
    const std::vector<Value>& params() const { return params_; }
    Value param(size_t n) const;
    int param_count() const { return static_cast<int>(params_.size()); }
    // What a modal window hands back to its opener when it closes.
    Value return_value;

    // A window that shares the data session of the window whose code opens it (a child
    // entered in the child-window register) sets this to false in its constructor.
    bool private_session = true;

    // --- Runtime links (valid from Load until the window closes).
    bool is_open() const { return runtime_ != nullptr && !closed_; }
    Runtime& runtime() const;
    db::DataSession& session() const;
    std::shared_ptr<db::DataSession> shared_session() const { return session_; }

    // Asks for the window to close: Unload runs and the window leaves the stack; while
    // its own event code is running the release happens when that code returns.
    void Release();
    bool release_requested() const { return release_requested_; }

    // --- Events. Load and Init may refuse (false): the window does not open.
    virtual bool Load() { return true; }
    virtual bool Init() { return true; }
    virtual void Activate() {}
    // The window lost the focus to another window of the session (one opened in front of
    // it, or brought to the front); its focused control keeps the focus, and Activate runs
    // when the window comes back to the front. A window that closes hears no Deactivate.
    virtual void Deactivate() {}
    // Asked when the user closes the window by its close box; false keeps it open.
    virtual bool QueryUnload() { return true; }
    virtual void Unload() {}
    // With key_preview on: sees each key first; true consumes it.
    virtual bool KeyPress(int /*key*/, int /*shift_state*/) { return false; }
    // The mouse over the window's empty surface.
    virtual void MouseMove() {}
    // The mouse entered / left the window's help line.
    virtual void HelpLineEnter() {}
    virtual void HelpLineLeave() {}
    // The user changed the window's size; width() and height() hold the new one.
    virtual void Resize() {}

protected:
    void set_name(std::string n) { name_ = std::move(n); }

private:
    // What a base class of windows does around a window's own events: opening runs
    // before Load (false: the window does not open and Load does not run); closed runs
    // once the window is gone, after its Unload or after its Load refused or failed.
    virtual bool opening() { return true; }
    virtual void closed() {}

    friend class Control;
    friend class Runtime;
    friend class Registry;
    void adopt(std::unique_ptr<Control> c);
    void changed();
    void control_changed(Control& c);

    std::string name_;
    uint64_t handle_ = 0;
    std::string caption_;
    std::string tag_;
    bool modal_ = false;
    bool close_box_ = true;
    bool themes_ = true;
    bool visible_ = true;
    std::string icon_;
    std::optional<Colour> back_colour_;
    std::string help_line_;
    bool key_preview_ = false;
    int left_ = 0, top_ = 0, width_ = 375, height_ = 250;
    int min_width_ = -1, min_height_ = -1, max_width_ = -1, max_height_ = -1;

    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<uint32_t> control_keys_;  // detail::name_key of each control's name, in their order
    Control* focus_ = nullptr;
    std::vector<Value> params_;

    Runtime* runtime_ = nullptr;
    std::shared_ptr<db::DataSession> session_;
    int busy_ = 0;  // depth of this window's event code running
    bool release_requested_ = false;
    bool closing_ = false;    // Unload is running
    bool closed_ = false;
    bool announced_ = false;  // observers were told it opened
};

}  // namespace acc::forms
