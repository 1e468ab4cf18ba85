// The renderer's view of one open window (inside platform/qt only): the widgets it made
// for the window's controls, bound to them, and the parts that build, sync, lay out and
// listen to them. What each kind of control does in those parts is the table of
// control_kinds.h; the files beside this one hold one concern each:
//
//   renderer.cpp      the window itself (dialog, sub-window, its status line), the generic
//                     building and syncing of a control, the FormRenderer observer
//   view_layout.cpp   where widgets stand: placed controls, rows and columns, sizes, the
//                     controls added to or removed from an open window
//   view_input.cpp    what the user does: keys, focus, pointer, typing, closing
//   kind_widgets.cpp  the widget of each kind of control and its signals
//   kind_sync.cpp     each kind of control's state put into its widget
//   shape_view.cpp    the painting of shapes
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>

#include "platform/db/database.h"
#include "platform/forms/errors.h"
#include "platform/forms/runtime.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/renderer.h"

class QButtonGroup;
class QCloseEvent;
class QDropEvent;
class QEventLoop;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QMdiSubWindow;
class QTabWidget;
class QTimer;

namespace acc::qt {

using forms::Control;
using forms::ControlKind;
using forms::Form;

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

inline QColor to_qcolor(forms::Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

// A control the window placed itself; the others are laid out in control order.
inline bool placed(const Control& c) { return c.left() >= 0 && c.top() >= 0; }

// The widgets of one control.
struct Binding {
    const Control* parent = nullptr;  // the control it stands in; nullptr: the window
    QWidget* outer = nullptr;  // placed, shown and hidden
    QWidget* inner = nullptr;  // takes the input and the focus
    PlacedLayout* placed_in = nullptr;  // the layout that places it at its design rectangle
    int reach_up = 0;                   // design pixels a list reaches above its top (over its heading)
    bool repeats_heading = false;       // a label that says what the list after it shows as its header
    QButtonGroup* group = nullptr;
    QTabWidget* tabs = nullptr;  // a page's tab widget
    QTimer* timer = nullptr;
    bool buddy = false;          // a label naming the input after it
    QString shown;               // text last put into a text widget
    std::vector<std::string> cache;  // rows, items or options last shown
};

class FormView : public QObject {
public:
    using Kids = std::vector<std::unique_ptr<Control>>;

    FormView(FormRenderer& r, Form& f) : r_(r), rt_(r.rt_), form_(&f) {}
    ~FormView() override { detach(true); }

    void build();
    void detach(bool now);
    void apply_form();
    void apply(Control& c);
    void apply_focus(Control* c);
    void bring_forward();
    void structure_changed(Control* c);
    void close_requested(QCloseEvent* e);
    void content_resized();
    void grow_to_content();

    Form* form() const { return form_; }
    QWidget* top() const { return top_; }
    QMdiSubWindow* sub() const { return sub_; }
    QWidget* status() const { return status_; }
    QWidget* widget_of(const Control& c) const {
        auto it = bind_.find(&c);
        return it == bind_.end() ? nullptr : it->second.inner;
    }
    QWidget* outer_of(const Control& c) const {
        auto it = bind_.find(&c);
        return it == bind_.end() ? nullptr : it->second.outer;
    }

    QEventLoop* modal_loop = nullptr;

    // Runs a user action; a refused or impossible action puts the target's widget back.
    // An impossible one beeps, unless it is `quiet` (hovering, activating).
    template <class Fn>
    bool act(Control* target, Fn&& fn, bool quiet = false);

    // ---- For the parts of each kind of control (control_kinds.h)
    forms::Runtime& runtime() { return rt_; }
    // Whether the renderer is applying the runtime's changes (widget signals are not the user's).
    bool applying() const { return r_.applying_ > 0; }
    const DateFormat& date_format() { return rt_.env().date_format; }
    double fit() const { return fit_; }
    Binding& binding(const Control& c) { return bind_[&c]; }
    // `bottom`: where the window's own button row collects its buttons (top level only).
    void build_children(QWidget* host, const Kids& kids, QSize design, std::vector<Control*>* bottom);
    void adopt_widgets(QWidget* w, Control* c);
    void typed(Control& c, QLineEdit* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build_content();
    // The window's content made again from its controls (the old widgets go).
    void rebuild_content();
    // Whether a window laid out in rows has the room its content and button row need.
    bool rows_fit() const;
    void build_placed(QWidget* host, const Kids& kids, QSize design);
    void place(Control& c, QWidget* w, PlacedLayout* lay, QRect design);
    // Widgets made for controls added to `parent` and dropped for those removed from it,
    // where its controls stand at positions of their own; false when it must be built again.
    bool change_in_place(Control* parent);
    void drop(const Control* c);
    // Controls without positions, in rows (and columns where the window is too tall).
    struct RowsBuild;
    void build_rows(QWidget* host, const Kids& kids, std::vector<Control*>* bottom);
    void mark_repeated_headings(const Kids& kids);
    QRect design_rect(const Control& c, const Binding& b) const;
    // What a window's frame and title bar take around its surface, as far as it is known
    // before the window system has framed the window.
    static constexpr QSize frame_allowance{16, 40};
    // The room a window may take: the window area of the main window, else the screen.
    QSize room() const;
    void fit_to_content();
    void keep_in_room();
    int title_width() const;
    QWidget* build_control(Control& c, QWidget* host);
    void apply_common(Control& c, Binding& b);
    bool all_built(const Control* parent) const;
    Control* owner(const QObject* o) const {
        auto it = owner_.find(o);
        return it == owner_.end() ? nullptr : it->second;
    }
    Control* first_in_tab_order() const;

    // The pointer over a control's widget `w` (or a part of it) at `at`: whether the
    // control is the one under it (not a control inside it), and the event's place in the
    // control's own design pixels.
    bool pointed_at(const Control& c, QObject* o, QPointF at) const;
    forms::PointerEvent pointer_event(const Control& c, QObject* o, QPointF at, Qt::MouseButtons buttons,
                                      Qt::KeyboardModifiers mods) const;
    bool pointer(Control* c, QObject* o, QEvent* e);
    bool files_dragged(Control* c, QObject* o, QDropEvent* e);

    bool key_pressed(Control* c, QKeyEvent* e);
    void focus_in(Control* c);
    void focus_out(Control* c, QFocusEvent* e);
    QString typed_text(const Control& c, const Binding& b) const;
    bool pending(const Control& c) const;
    bool commit(Control& c);
    void after_refusal();

    FormRenderer& r_;
    forms::Runtime& rt_;
    Form* form_;
    QPointer<QWidget> top_;
    QMdiSubWindow* sub_ = nullptr;
    QWidget* surface_ = nullptr;
    QWidget* body_ = nullptr;     // the controls' scroll area and the button row
    QWidget* content_ = nullptr;  // the controls
    QPointer<QScrollArea> scroll_;  // around them
    bool following_user_ = false;   // the window takes the size the user gave it
    HelpLine* status_ = nullptr;
    PlacedLayout* top_placed_ = nullptr;
    double fit_ = 1.0;            // the factor placed controls are drawn at
    double font_scale_ = 1.0;     // and the scale of their font
    std::unordered_map<const Control*, Binding> bind_;
    std::unordered_map<const QObject*, Control*> owner_;
    struct { int left = -1, top = -1, width = -1, height = -1; } applied_;
    Qt::WindowFlags plain_flags_;
    bool closing_ = false;        // the runtime closed the window
    bool syncing_focus_ = false;  // the renderer moves the Qt focus
    bool in_focus_event_ = false; // Qt is moving the focus
    bool refused_ = false;        // leaving a control was refused; the focus goes back to it
    const Control* pressed_ = nullptr;  // where the left button went down (compared, never used)
};

template <class Fn>
bool FormView::act(Control* target, Fn&& fn, bool quiet) {
    if (!form_) return false;
    QPointer<FormView> self(this);
    bool ok = false;
    try {
        ok = fn();
    } catch (const forms::UserActionError&) {
        if (!quiet) QApplication::beep();
    } catch (const std::exception& e) {
        if (self) r_.report(e);
    }
    if (self && form_ && target && bind_.count(target)) apply(*target);
    return ok;
}

// The window's face: the controls above, the status line below.
class Surface : public QWidget {
public:
    explicit Surface(FormView* v) : view_(v) {}
    // The size the window opens at (its content's, within the room it has).
    QSize want;
    QSize sizeHint() const override { return want.isValid() ? want : QWidget::sizeHint(); }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (view_) view_->close_requested(e);
    }

private:
    QPointer<FormView> view_;
};

}  // namespace acc::qt
