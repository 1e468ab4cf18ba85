// The generic Qt Widgets renderer of the window runtime's forms.
//
// A FormRenderer follows one Runtime as its observer. For every window the runtime
// opens it builds a Qt window from the control tree: a QDialog for a modal window, a
// sub-window of the main window's MDI area for the others (a top-level widget when
// there is no area). Controls with a position are placed where they say, drawn larger
// where their captions need it and spread over the room when the window grows; controls
// without one are laid out in rows (caption, input, what stands beside it), in columns
// when the form is too tall, with the window's closing buttons in a row below that never
// scrolls (form_layout.h). A window opens at its content's size within the room it has.
// Every window has a status line at its bottom that shows its help line.
//
// State flows both ways and only through the runtime: a change of control state
// updates its widget, and what the user does with a widget becomes the runtime's user
// action (set_value_as_user, click, select_row, press_key ...), so that the window's
// own events run. A widget the window's code refused (Valid, When) is put back to the
// control's state. Keys the runtime handles (Escape, Enter, Tab, function keys,
// Ctrl+letters) go to press_key; the close box goes to Runtime::close.
//
// Destroy the renderer before its runtime.
#pragma once

#include <exception>
#include <functional>
#include <map>

#include "platform/forms/runtime.h"

class QMdiArea;
class QString;
class QWidget;

namespace acc::qt {

class FormView;

// The width a window needs for its title bar to show its whole caption: a sub-window of
// the window area, the room of its title as the style draws it beside the icon and the
// buttons; a window the window system frames, its caption in bold beside an icon and
// three buttons of a tall title bar (window systems draw larger titles than Qt's own).
int title_bar_width(const QWidget* top, const QString& title);

class FormRenderer : public forms::RuntimeObserver {
public:
    // `area`: where non-modal windows open (nullptr: as top-level windows);
    // `dialog_parent`: the owner of modal windows (nullptr: none).
    explicit FormRenderer(forms::Runtime& rt, QMdiArea* area = nullptr, QWidget* dialog_parent = nullptr);
    ~FormRenderer() override;
    FormRenderer(const FormRenderer&) = delete;
    FormRenderer& operator=(const FormRenderer&) = delete;

    forms::Runtime& runtime() { return rt_; }

    // The Qt window of an open form (dialog, MDI sub-window or top-level widget); nullptr when none.
    QWidget* window_of(const forms::Form& f) const;
    // The widget the user works with for a control (QLineEdit, QListWidget, QPushButton ...);
    // nullptr when the control has none (timers) or its window is not shown.
    QWidget* widget_of(const forms::Control& c) const;
    // The widget that places a control in its window (the widget_of, or the frame around
    // it with its heading); nullptr as for widget_of.
    QWidget* outer_widget_of(const forms::Control& c) const;
    // The status line of a window.
    QWidget* status_line_of(const forms::Form& f) const;

    // Runs a nested event loop until the form has closed (the UI services' run_modal).
    void run_modal(forms::Form& f);

    // Errors that escape a user action because no error hook is installed. Default: qWarning.
    std::function<void(const std::exception&)> on_error;

    // ---- RuntimeObserver
    void form_opened(forms::Form& f) override;
    void form_closed(forms::Form& f) override;
    void form_changed(forms::Form& f) override;
    void form_activated(forms::Form& f) override;
    void control_changed(forms::Form& f, forms::Control& c) override;
    void focus_changed(forms::Form& f, forms::Control* c) override;

private:
    friend class FormView;
    FormView* view(const forms::Form& f) const;
    // The shown window a window was opened from: the next one down the stack, else the
    // owner of dialogs.
    QWidget* opener_of(const forms::Form& f) const;
    void report(const std::exception& e);
    void keep_in_front(forms::Form* f);

    forms::Runtime& rt_;
    QMdiArea* area_;
    QWidget* dialog_parent_;
    std::map<const forms::Form*, FormView*> views_;
    class ActivationWatch;
    ActivationWatch* watch_;  // of the main window; the calls it queued go with it
    // Above 0 while the renderer applies the runtime's changes: widget signals then
    // are not the user's and are not sent back.
    int applying_ = 0;
};

}  // namespace acc::qt
