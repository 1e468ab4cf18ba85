// What the user does with a window's widgets, turned into the runtime's user actions:
// keys, focus, the pointer, typing, the close box.
#include <QComboBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include "platform/forms/keys.h"
#include "platform/qt/control_kinds.h"
#include "platform/qt/form_view.h"
#include "platform/qt/value_text.h"

namespace acc::qt {

namespace {

// Qt key -> the runtime's key code; 0 for keys the widgets handle themselves.
int runtime_key(const QKeyEvent& e, ControlKind focused, bool text_input, bool one_row_list) {
    const auto mods = e.modifiers();
    // In a list that picks one row, and in a one-line text box (which has no use of its
    // own for them), the window decides what Up and Down do.
    if ((one_row_list || focused == ControlKind::TextBox) && (mods & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (e.key() == Qt::Key_Up) return forms::key::up;
        if (e.key() == Qt::Key_Down) return forms::key::down;
    }
    // A character typed on a button goes to the window, which may read it as the start of
    // a bar code scan; the button has no use for it.
    if (focused == ControlKind::Button && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && e.text().size() == 1) {
        const char16_t ch = e.text()[0].unicode();
        if (ch >= 33 && ch <= 126) return ch;
    }
    switch (e.key()) {
    case Qt::Key_Escape: return forms::key::escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return focused == ControlKind::EditBox ? 0 : forms::key::enter;
    case Qt::Key_Tab: return forms::key::tab;
    case Qt::Key_Backtab: return forms::key::backtab;
    default: break;
    }
    if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F12) return forms::key::f(e.key() - Qt::Key_F1 + 1);
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('A' + (e.key() - Qt::Key_A));
        // The editing keys stay with the text widget.
        if (text_input && std::string_view("ACVXYZ").find(letter) != std::string_view::npos) return 0;
        return forms::key::ctrl_letter(letter);
    }
    return 0;
}

int runtime_shift(Qt::KeyboardModifiers m) {
    int s = forms::mod::none;
    if (m & Qt::ShiftModifier) s |= forms::mod::shift;
    if (m & Qt::ControlModifier) s |= forms::mod::ctrl;
    if (m & Qt::AltModifier) s |= forms::mod::alt;
    return s;
}

}  // namespace

void FormView::close_requested(QCloseEvent* e) {
    if (closing_ || !form_) {
        e->accept();
        return;
    }
    // The runtime decides (QueryUnload); the window goes when the runtime closes it.
    e->ignore();
    QPointer<FormView> self(this);
    QTimer::singleShot(0, this, [this, self] {
        if (!self || !form_) return;
        Form* f = form_;
        act(nullptr, [&] { return rt_.close(*f); });
    });
}

bool FormView::eventFilter(QObject* o, QEvent* e) {
    // The window's size is whole only once it is shown, and may change after it is placed.
    if (form_ && o == top_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize)) keep_in_room();
    if (!form_ || r_.applying_) return false;
    if (o == status_ && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        Form* f = form_;
        const bool enter = e->type() == QEvent::Enter;
        act(nullptr, [&] { return enter ? rt_.help_line_enter(*f) : rt_.help_line_leave(*f); }, true);
        return false;
    }
    Control* c = owner(o);
    switch (e->type()) {
    case QEvent::KeyPress:
        return key_pressed(c ? c : (form_->focus()), static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
        focus_in(c);
        return false;
    case QEvent::FocusOut:
        focus_out(c, static_cast<QFocusEvent*>(e));
        return false;
    case QEvent::Enter:
        if (c && bind_.count(c) && bind_[c].outer == o) act(nullptr, [&] { return rt_.mouse_enter(*c); }, true);
        return false;
    case QEvent::Leave:
        if (c && bind_.count(c) && bind_[c].outer == o) act(nullptr, [&] { return rt_.mouse_leave(*c); }, true);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return c && pointer(c, o, e);
    case QEvent::Resize:
        if (scroll_ && o == scroll_->viewport()) content_resized();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return c && files_dragged(c, o, static_cast<QDropEvent*>(e));
    case QEvent::MouseButtonDblClick:
        if (c && c->kind() != ControlKind::Page && c->kind() != ControlKind::PageFrame)
            act(nullptr, [&] { return rt_.dbl_click(*c); });
        return false;
    case QEvent::ContextMenu:
        if (!c) return false;
        act(nullptr, [&] { return rt_.right_click(*c); }, true);
        return true;
    case QEvent::WindowActivate:
        if (o == top_ && !sub_) {
            Form* f = form_;
            act(nullptr, [&] { return rt_.activate(*f); }, true);
        }
        return false;
    default:
        return false;
    }
}

bool FormView::pointed_at(const Control& c, QObject* o, QPointF at) const {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    QWidget* hit = w->childAt(at.toPoint());
    const Control* under = hit ? owner(hit) : nullptr;
    return !under || under == &c;
}

forms::PointerEvent FormView::pointer_event(const Control& c, QObject* o, QPointF at, Qt::MouseButtons buttons,
                                            Qt::KeyboardModifiers mods) const {
    const Binding& b = bind_.at(&c);
    auto* w = static_cast<QWidget*>(o);
    const QPointF p = w == b.outer ? at : QPointF(w->mapTo(b.outer, at.toPoint()));
    // Screen pixels to the control's design pixels: its widget stands for its design
    // rectangle (which, for a line, starts before the control's own place).
    double sx = fit_, sy = fit_, ox = 0, oy = 0;
    if (b.placed_in && placed(c)) {
        const QRect d = design_rect(c, b);
        if (d.width() > 0 && b.outer->width() > 0) sx = static_cast<double>(b.outer->width()) / d.width();
        if (d.height() > 0 && b.outer->height() > 0) sy = static_cast<double>(b.outer->height()) / d.height();
        ox = d.left() - c.left();
        oy = d.top() - c.top();
    }
    forms::PointerEvent e;
    e.x = static_cast<int>(std::lround(p.x() / sx + ox));
    e.y = static_cast<int>(std::lround(p.y() / sy + oy));
    e.button = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
    e.shift = runtime_shift(mods);
    return e;
}

// Presses, releases, moves and wheel turns reach the control under the pointer, the
// innermost one only. A press and release of the left button on a control that has no
// click of its own (labels, pictures, shapes, containers) is its click. The wheel over
// those goes no further, so the window does not scroll under a drawing that zooms.
bool FormView::pointer(Control* c, QObject* o, QEvent* e) {
    if (!bind_.count(c)) return false;
    const bool drawn = kind_ops(c->kind()).drawn;
    if (e->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(e);
        if (!pointed_at(*c, o, we->position())) return false;
        const int delta = we->angleDelta().y();
        if (delta == 0) return false;
        const int steps = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
        const forms::PointerEvent pe = pointer_event(*c, o, we->position(), we->buttons(), we->modifiers());
        act(nullptr, [&] { return rt_.mouse_wheel(*c, steps, pe); }, true);
        return drawn;
    }
    auto* me = static_cast<QMouseEvent*>(e);
    if (!pointed_at(*c, o, me->position())) return false;
    QPointer<FormView> self(this);
    switch (e->type()) {
    case QEvent::MouseMove: {
        const forms::PointerEvent pe = pointer_event(*c, o, me->position(), me->buttons(), me->modifiers());
        act(nullptr, [&] { return rt_.mouse_move(*c, pe); }, true);
        break;
    }
    case QEvent::MouseButtonPress: {
        const forms::PointerEvent pe = pointer_event(*c, o, me->position(), me->button(), me->modifiers());
        if (me->button() == Qt::LeftButton) pressed_ = c;
        act(nullptr, [&] { return rt_.mouse_down(*c, pe); }, true);
        break;
    }
    default: {
        const forms::PointerEvent pe = pointer_event(*c, o, me->position(), me->button(), me->modifiers());
        const bool click = me->button() == Qt::LeftButton && pressed_ == c && drawn &&
                           static_cast<QWidget*>(o)->rect().contains(me->position().toPoint());
        if (me->button() == Qt::LeftButton) pressed_ = nullptr;
        act(nullptr, [&] { return rt_.mouse_up(*c, pe); }, true);
        if (click && self && form_ && bind_.count(c)) act(nullptr, [&] { return rt_.click(*c); });
        break;
    }
    }
    return false;
}

namespace {
// The local files a drag carries, in its order; empty when it carries anything else.
std::vector<std::string> local_files(const QMimeData* m) {
    std::vector<std::string> paths;
    if (!m || !m->hasUrls()) return paths;
    for (const QUrl& u : m->urls()) {
        if (!u.isLocalFile()) return {};
        paths.push_back(u.toLocalFile().toStdString());
    }
    return paths;
}
}  // namespace

// Files dragged in from a file manager: a control that takes files is offered a drag of
// local files only, and the drop hands their paths to the runtime. Other drags go on to
// the widget's own handling.
bool FormView::files_dragged(Control* c, QObject* o, QDropEvent* e) {
    if (!bind_.count(c) || !c->accepts_files()) return false;
    const std::vector<std::string> paths = local_files(e->mimeData());
    const bool takes = !paths.empty() && c->effectively_enabled() && !c->read_only();
    if (!takes) {
        e->ignore();
        return true;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (e->type() != QEvent::Drop) return true;
    const forms::PointerEvent pe = pointer_event(*c, o, e->position(), e->buttons(), e->modifiers());
    act(c, [&] { return rt_.drop_files(*c, paths, pe); });
    return true;
}

bool FormView::key_pressed(Control* c, QKeyEvent* e) {
    const ControlKind kind = c ? c->kind() : ControlKind::Container;
    const bool text_input = c && kind_ops(kind).takes_typing(*c);
    const bool one_row_list = kind == ControlKind::ListBox && !static_cast<forms::ListBox*>(c)->multi_select();
    const int key = runtime_key(*e, kind, text_input, one_row_list);
    if (key == 0) return false;
    // What was typed counts before Enter or Tab moves on; Escape leaves it. The runtime
    // first learns where the focus is, so the key acts from there.
    if (key != forms::key::escape && c && bind_.count(c)) {
        QPointer<FormView> self(this);
        if (pending(*c)) {
            if (!commit(*c) || !self || !form_) return true;
        } else if (c->focusable() && form_->focus() != c) {
            bool ok = false;
            try {
                ok = rt_.set_focus(*c);
            } catch (const forms::UserActionError&) {
            } catch (const std::exception& ex) {
                r_.report(ex);
            }
            if (!self || !form_) return true;
            if (!ok) {
                after_refusal();
                return true;
            }
        }
    }
    Form* f = form_;
    int shift = runtime_shift(e->modifiers());
    if (key == forms::key::backtab) shift |= forms::mod::shift;
    act(c && bind_.count(c) ? c : nullptr, [&] { return rt_.press_key(*f, key, shift); });
    return true;
}

void FormView::focus_in(Control* c) {
    if (!c || syncing_focus_ || refused_ || !c->focusable() || form_->focus() == c) return;
    // The runtime follows after the focus change (When, GotFocus), unless the focus moved on again.
    QPointer<FormView> self(this);
    QTimer::singleShot(0, this, [this, self, c] {
        if (!self || !form_ || !bind_.count(c) || form_->focus() == c) return;
        if (owner(QApplication::focusWidget()) != c) return;
        bool ok = false;
        try {
            ok = rt_.set_focus(*c);
        } catch (const forms::UserActionError&) {
        } catch (const std::exception& e) {
            r_.report(e);
        }
        if (self && form_ && !ok) after_refusal();
    });
}

void FormView::focus_out(Control* c, QFocusEvent* e) {
    if (!c || syncing_focus_) return;
    const Qt::FocusReason why = e->reason();
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || why == Qt::MenuBarFocusReason) return;
    if (!bind_.count(c) || !pending(*c)) return;
    // Going to a cancel button leaves the typing behind, as the cancel button skips Valid.
    if (Control* next = owner(QApplication::focusWidget());
        next && next->kind() == ControlKind::Button && static_cast<forms::Button*>(next)->is_cancel())
        return;
    in_focus_event_ = true;
    QPointer<FormView> self(this);
    bool ok = commit(*c);
    if (!self) return;
    in_focus_event_ = false;
    if (!ok && form_) refused_ = true;
}

QString typed_in_line(const Binding& b) { return static_cast<QLineEdit*>(b.inner)->text(); }
QString typed_in_edit_box(const Binding& b) { return static_cast<QPlainTextEdit*>(b.inner)->toPlainText(); }
QString typed_in_combo_box(const Binding& b) { return static_cast<QComboBox*>(b.inner)->currentText(); }

QString FormView::typed_text(const Control& c, const Binding& b) const {
    const auto typed = kind_ops(c.kind()).typed_text;
    return typed ? typed(b) : b.shown;
}

bool FormView::pending(const Control& c) const {
    auto it = bind_.find(&c);
    if (it == bind_.end()) return false;
    if (!kind_ops(c.kind()).takes_typing(c)) return false;
    return typed_text(c, it->second) != it->second.shown;
}

// A change the user typed into a line: a "!" box shows capitals at once, and a box that
// takes typing changes hands the text to the runtime without leaving it.
void FormView::typed(Control& c, QLineEdit* e) {
    if (r_.applying_ || !form_) return;
    auto& tb = static_cast<forms::TextBox&>(c);
    const int at = e->cursorPosition();
    if (tb.format().find('!') != std::string::npos && e->text() != e->text().toUpper()) {
        e->setText(e->text().toUpper());
        e->setCursorPosition(at);
    }
    if (!tb.typing_changes() || tb.value().kind() != Value::Kind::Text) return;
    const QString text = e->text();
    QPointer<QLineEdit> edit(e);
    act(&c, [&] { return rt_.type_as_user(c, Value(text.toStdString())); });
    // Blanks typed at the end stay in the line (the value holds them either way).
    QString kept = text;
    while (kept.endsWith(QLatin1Char(' '))) kept.chop(1);
    if (edit && edit->text() != text && edit->text() == kept) edit->setText(text);
    if (edit) edit->setCursorPosition(std::min<int>(at, static_cast<int>(edit->text().size())));
}

// Hands typed text to the runtime; false when it was refused (the focus then goes back).
bool FormView::commit(Control& c) {
    Binding& b = bind_[&c];
    const QString typed = typed_text(c, b);
    std::optional<Value> v = c.kind() == ControlKind::ComboBox ? std::optional<Value>(Value(typed.toStdString()))
                                                               : parse_typed(typed, c.value(), date_format());
    if (!v) {
        QApplication::beep();
        // A date the box cannot read is refused with a word of why, then shown as it was.
        if (c.value().kind() == Value::Kind::Date) {
            QPointer<FormView> self(this);
            rt_.message_box("\"" + typed.trimmed().toStdString() + "\" is not a date. Type it as " +
                                date_pattern(date_format()) + ".",
                            form_ ? form_->caption() : std::string(), forms::Icon::Exclamation);
            if (!self || !form_) return false;
        }
        apply(c);
        after_refusal();
        return false;
    }
    QPointer<FormView> self(this);
    bool ok = act(&c, [&] { return rt_.set_value_as_user(c, *v); });
    if (self && form_ && !ok) after_refusal();
    return ok;
}

// Puts the Qt focus back where the runtime has it, once the current focus change is over.
void FormView::after_refusal() {
    refused_ = true;
    QPointer<FormView> self(this);
    QTimer::singleShot(0, this, [this, self] {
        if (!self) return;
        refused_ = false;
        if (form_) apply_focus(form_->focus());
    });
}

}  // namespace acc::qt
