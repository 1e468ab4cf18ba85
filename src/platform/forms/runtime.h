// The window runtime of one user session.
//
// Owns the open windows and the window stack (front-most first), opens windows by
// name through the Registry, runs their events, and performs user actions on them as
// a user (or the Qt renderer, on the user's behalf) would: typing a value, clicking,
// pressing keys, choosing rows and items. Every event it runs goes through one error
// dispatch: an exception escaping event code stops that event and goes to the error
// hook (rethrown when none is installed).
//
// It also keeps the frame's window state of the session: `app_parm_data`, the cascade
// placement values, `app_modal`, `app_last_form_closed` and the child-window register.
// Two runtimes may live in one process (two user sessions side by side).
//
// User actions throw UserActionError when no user could perform them (disabled or
// hidden control, read-only box, window behind a modal one, no such row or item);
// they return false when the window's own code refused (Valid, When, QueryUnload) or
// an event failed with an error.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/forms/ui_services.h"
#include "platform/sys/value.h"

namespace acc::db {
class Environment;
}

namespace acc::forms {

// Follows the runtime for a renderer. Every method has an empty default.
class RuntimeObserver {
public:
    virtual ~RuntimeObserver() = default;
    // After Init, before Activate: the window is to be shown.
    virtual void form_opened(Form&) {}
    // After Unload, before the window object goes away.
    virtual void form_closed(Form&) {}
    // A window property changed (caption, geometry, help line, modal ...).
    virtual void form_changed(Form&) {}
    // The window came to the front of the stack.
    virtual void form_activated(Form&) {}
    // A control's state changed (value, caption, enabled, rows ...).
    virtual void control_changed(Form&, Control&) {}
    // The keyboard focus moved (nullptr: no control has it).
    virtual void focus_changed(Form&, Control*) {}
    // Before the UI services show the message.
    virtual void message_shown(const Message&) {}
    // An error reached the dispatch (before the hook is called or it is rethrown).
    virtual void error_raised(const std::exception&, const std::string& /*where*/) {}
};

// A two-dimensional array of values, indexed from 1 as the windows index it.
class ValueArray {
public:
    explicit ValueArray(size_t rows = 1, size_t cols = 1);
    // New size; cells that still fit keep their values.
    void dimension(size_t rows, size_t cols);
    size_t rows() const { return rows_; }
    size_t cols() const { return cols_; }
    // Throws std::out_of_range outside 1..rows, 1..cols.
    Value& operator()(size_t r, size_t c);
    const Value& operator()(size_t r, size_t c) const;

private:
    size_t rows_, cols_;
    std::vector<Value> cells_;
};

class Runtime {
public:
    using ErrorHook = std::function<void(const std::exception&, const std::string& where)>;

    Runtime(db::Environment& env, UiServices& ui, Registry& registry);
    ~Runtime();  // drops every window without running its events
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    db::Environment& env() { return env_; }
    UiServices& ui() { return ui_; }
    Registry& registry() { return registry_; }

    // ---- Opening and closing windows.
    // Opens a window by name: Load -> Init -> Activate (the window is stack position 1
    // from before Load). A modal window is run until it closes. Returns the window while
    // it is open, nullptr when it did not open or has closed again (modal).
    Form* open(std::string_view name, std::vector<Value> params = {});
    // Opens a window object that is not registered (tests, generated windows).
    Form* open(std::unique_ptr<Form> form, std::vector<Value> params = {});
    // Opens a window modally, waits until it closes and returns its return value
    // (what a picker hands back). A window that does not open gives a null value.
    Value call(std::string_view name, std::vector<Value> params = {});
    Value call(std::unique_ptr<Form> form, std::vector<Value> params = {});
    // Opens name + "_1" when the main window is narrower than app_form_width, else
    // name + "_2"; the plain name when only that is registered. At most four parameters.
    Form* doform(std::string_view name, std::vector<Value> params = {});
    // Answers a window opened by a name nobody registered (open, call, doform): true when
    // it has told the user, and nothing opens; unset or false: the registry's placeholder.
    std::function<bool(std::string_view name)> unregistered_window;

    // Releases a window (Unload runs; no QueryUnload). See Form::Release.
    void release(Form& form);
    // Releases the open window of that name, if there is one.
    void release_form(std::string_view name);
    // Releases every window, front-most first.
    void release_all();
    // Number of open windows of that name (without regard to case).
    int forms_open(std::string_view name) const;
    bool is_open(const Form* form) const;
    // The open window of that name nearest the front; nullptr when none.
    Form* find_form(std::string_view name) const;

    // ---- Window stack (front-most first).
    const std::vector<Form*>& stack() const { return stack_; }
    Form* front() const { return stack_.empty() ? nullptr : stack_.front(); }
    // 1-based position in the stack; 0 when not open.
    int stack_position(const Form& form) const;
    // The window whose event code is running (the front window when none is); writes
    // its stack position into app_parm_data cell (1,1).
    Form* get_form_object();
    // The same without the side effect; nullptr when no event code is running.
    Form* running_form() const { return running_.empty() ? nullptr : running_.back(); }

    // ---- Child-window register.
    // Enters a child window of a parent; returns its 1-based row.
    int register_form(Form& child, Form& parent);
    void unregister_form(int row);
    // Releases every registered child of the parent (rows stay until the child frees them).
    void unload_forms(Form& parent);
    int app_form_regtop() const { return static_cast<int>(register_.size()); }
    struct RegisterRow {
        Form* child = nullptr;
        uint64_t child_handle = 0;
        uint64_t parent_handle = 0;  // 0 = free row
    };
    const std::vector<RegisterRow>& form_register() const { return register_; }

    // ---- Frame state of the session.
    ValueArray app_parm_data;
    int app_form_width = 0;
    int app_offset = 0;
    int app_offset_left = 0;
    int app_offset_top = 0;
    int app_offset_top_start = 0;
    // Code pickers open now; while above 0 every newly opened window opens modal and
    // without a close box.
    int app_modal = 0;
    std::string app_last_form_closed;

    Size main_window_size() { return ui_.main_window_size(); }
    // Cascade placement of a newly opened window (in its Init).
    void formpos(Form& form);
    // The next cascade left / top for the window at stack position 1 (the window is not moved).
    int formleft();
    int formtop();
    // Moves a window beside the mouse pointer, kept inside the main window.
    void position_form(Form& form, int offset_x = 0, int offset_y = 0);

    // ---- User actions.
    // Focus, value, InteractiveChange (check box, combo and option group: also Click),
    // Valid. False when focus could not move or Valid refused (the value stays and the
    // focus stays on the control).
    bool set_value_as_user(Control& c, Value v);
    // A text or edit box while the user types into it: focus, value, InteractiveChange;
    // Valid waits until the box is left.
    bool type_as_user(Control& c, Value v);
    // Moves the focus to the control (Valid of the control left, When of the new one).
    bool set_focus(Control& c);
    // Focus, then Click; a check box also toggles (InteractiveChange, Click, Valid).
    // A cancel button takes the focus without the Valid of the control left.
    bool click(Control& c);
    bool dbl_click(Control& c);
    bool right_click(Control& c);
    // Sets the window's help line from the control's help text, then MouseEnter.
    bool mouse_enter(Control& c);
    bool mouse_leave(Control& c);
    bool mouse_move(Control& c);
    bool mouse_move(Form& f);
    // The pointer entering and leaving the window's help line (HelpLineEnter, HelpLineLeave).
    bool help_line_enter(Form& f);
    bool help_line_leave(Form& f);
    // The pointer over a control with its place in the control's area (PointerEvent):
    // a button pressed or released, a move (PointerMove, which runs MouseMove too) and
    // a turn of the wheel by signed steps. During a manual drag of a control of the same
    // window a move goes as DragOver to the control under the pointer, as pointer_move.
    bool mouse_down(Control& c, const PointerEvent& e);
    bool mouse_up(Control& c, const PointerEvent& e);
    bool mouse_move(Control& c, const PointerEvent& e);
    bool mouse_wheel(Control& c, int steps, const PointerEvent& e);
    // Key preview, the focused control's KeyPress, then the default handling: Escape
    // alone presses the cancel button, Enter presses a focused button or the default
    // button (else moves on as Tab), Tab / Shift+Tab move the focus in tab order.
    bool press_key(Form& f, int key, int shift_state = 0);
    // Focus, selection, InteractiveChange, Click. In a multi-select list the row is toggled.
    bool select_row(ListBox& list, int row);
    // Chooses the item whose hidden value (or text) equals the given one.
    bool choose_item(ComboBox& combo, const Value& value);
    // Shows page n (Valid of a focused control on the page left must pass), then its Activate.
    bool activate_page(PageFrame& pf, int page);
    bool activate_page(PageFrame& pf, std::string_view page_name);
    // Moves the current cell (BeforeRowColChange, AfterRowColChange).
    bool select_cell(Grid& grid, int row, int col);
    // Edits a cell: select it, value, InteractiveChange, the column's validation.
    bool set_cell_as_user(Grid& grid, int row, int col, Value v);
    // Brings a window to the front (Activate).
    bool activate(Form& f);
    // The user drags the window's edge: the size, kept within the window's limits, then Resize.
    bool resize(Form& f, int width, int height);
    // The close box: QueryUnload, then release. Throws when the window has no close box.
    bool close(Form& f);
    // Fires a timer's event; nothing happens (false) when it is disabled or has no interval.
    bool fire_timer(Timer& t);

    // ---- The pointer, moved and pressed by the user at window pixels (x, y) with modifier
    // keys held (mod::shift ...). A press goes to the control under the pointer
    // (Form::control_at), which keeps the pointer until its buttons are up: the moves and
    // the release go to it (MouseDown, PointerMove with the buttons held, MouseUp, each
    // with the place in the control's area). During a manual drag (Control::Drag) a move goes as DragOver
    // to the control under the pointer, and the drag's end drops the dragged control on
    // the control under the pointer (DragDrop). False when no control is there or the
    // event failed.
    bool pointer_move(Form& f, int x, int y, int shift = 0);
    // The pointer shape shown where the pointer is: that of the control it last entered or
    // moved over (mouse_enter, mouse_move, pointer_move), as the control had it after the
    // event; the arrow once it left the control (mouse_leave) or was over none.
    Pointer shown_pointer() const { return shown_pointer_; }
    bool pointer_press(Form& f, int button, int x, int y, int shift = 0);
    bool pointer_release(Form& f, int button, int x, int y, int shift = 0);
    // The manual drag under way (Control::Drag calls these); nullptr: none.
    Control* drag_source() const { return drag_source_; }
    void begin_drag(Control& c);
    void end_drag(bool drop);

    // ---- Files dragged in from outside the program (a file manager) and let go over a
    // control that takes them (Control::accepts_files) at the place `e` in its area. The
    // paths that name regular files the program can read reach its FilesDrop in the order
    // given; the others are named in a message and left out. The focus stays where it
    // is. False when no file was left or the event failed.
    bool drop_files(Control& c, const std::vector<std::string>& paths, const PointerEvent& e = {});

    // The window that has the focus: the one opened or brought to the front last (the
    // others heard Deactivate when it came in front of them); nullptr when none.
    Form* active_form() const { return active_; }

    // ---- Asking the user (window code calls these).
    Answer message_box(const std::string& text, const std::string& title = {}, Icon icon = Icon::None,
                       Buttons buttons = Buttons::Ok, int default_button = 1);
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title = {},
                                         const std::string& default_text = {});
    std::optional<int> popup_menu(const std::vector<std::string>& captions);
    void process_events() { ui_.process_events(); }
    // The next key pressed within `wait_ms` milliseconds (UiServices::next_key).
    std::optional<int> next_key(int wait_ms) { return ui_.next_key(wait_ms); }

    // ---- Error dispatch.
    void set_error_hook(ErrorHook hook) { error_hook_ = std::move(hook); }
    const ErrorHook& error_hook() const { return error_hook_; }
    // Runs event code for a window (nullptr: no window, e.g. a menu action): the window
    // counts as running, and an exception stops the code and goes to the error hook.
    // Returns false when the code raised an error.
    bool dispatch(Form* form, const std::string& where, const std::function<void()>& fn);
    // The same for code that answers yes or no (Valid, When, skip conditions):
    // false when it refused or raised an error.
    bool ask(Form* form, const std::string& where, const std::function<bool()>& fn);

    // ---- Observers (not owned).
    void add_observer(RuntimeObserver* o);
    void remove_observer(RuntimeObserver* o);
    bool observed() const { return !observers_.empty(); }

private:
    friend class Form;
    friend class Control;
    class Scope;

    Form* open_impl(std::unique_ptr<Form> form, std::vector<Value> params, bool force_modal, Value* result);
    void do_release(Form& form, bool activate_next = true);
    int formleft_for(const Form& form);
    int formtop_for(const Form& form);
    void check_can_act(const Form& f) const;
    void check_can_act(const Control& c) const;
    bool move_focus(Form& f, Control* target, bool run_valid);
    bool leave_focus(Form& f, bool run_valid);
    bool tab(Form& f, bool backwards);
    Button* find_button(Form& f, bool cancel) const;
    // The drag under way passes over window pixels (x, y): DragOver of what lies there.
    bool drag_over(Form& f, int x, int y);
    void purge();
    // Tells every observer (fn(observer)), those there when it begins: an observer added or
    // removed while they are told is told from the next time on.
    template <class Tell>
    void tell(const Tell& fn);
    // Where an event of the window or control runs ("window.path.Event"), as the error
    // dispatch names it: written into a room kept for the runtime's nesting depth, which no
    // event code (run a level deeper) writes over while the event runs.
    const std::string& where_of(const Form& f, std::string_view event);
    const std::string& where_of(const Control& c, std::string_view event);
    std::string& where_room();
    void notify_form(Form& f);
    void notify_control(Form& f, Control& c);
    void notify_focus(Form& f);
    void bring_to_front(Form& f);
    // The focus goes to window `next` (nullptr: none): the window that had it hears
    // Deactivate, unless it is closing.
    void focus_window(Form* next);

    db::Environment& env_;
    UiServices& ui_;
    Registry& registry_;
    ErrorHook error_hook_;
    std::vector<RuntimeObserver*> observers_;

    std::vector<std::unique_ptr<Form>> open_;   // owned open windows, in opening order
    std::vector<Form*> stack_;                  // front-most first
    std::vector<std::unique_ptr<Form>> closed_; // released, destroyed once no code runs
    std::vector<Form*> running_;                // windows whose event code runs, innermost last
    std::vector<RegisterRow> register_;
    int depth_ = 0;
    std::deque<std::string> wheres_;  // where_of's rooms, by depth
    // Where the pointer is, in window pixels, after an event at a place in a control (a
    // drag ends there).
    void note_pointer(const Control& c, const PointerEvent& e);
    // The pointer: where it was last, the control holding it and its buttons, the drag.
    int pointer_x_ = 0, pointer_y_ = 0;
    Control* pointer_holder_ = nullptr;
    Pointer shown_pointer_ = Pointer::normal;
    int buttons_held_ = 0;
    Control* drag_source_ = nullptr;
    Form* active_ = nullptr;  // the window with the focus
};

}  // namespace acc::forms
