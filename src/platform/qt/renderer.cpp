// The renderer: one FormView per open window, which builds its widgets, keeps them in
// step with the controls and turns the user's input into the runtime's user actions
// (form_view.h says which file holds which part).
#include "platform/qt/renderer.h"

#include <algorithm>
#include <functional>

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include "platform/forms/keys.h"
#include "platform/qt/control_kinds.h"
#include "platform/qt/form_view.h"

namespace acc::qt {

namespace {

class Dialog : public QDialog {
public:
    Dialog(FormView* v, QWidget* parent) : QDialog(parent), view_(v) {}
    void reject() override {
        // Escape that reached the dialog itself: the runtime presses the cancel button.
        if (view_ && view_->form()) {
            Form* f = view_->form();
            view_->act(nullptr, [&] { return view_->form() && f->runtime().press_key(*f, forms::key::escape); });
        }
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (view_) view_->close_requested(e);
    }

private:
    QPointer<FormView> view_;
};

}  // namespace

// ---- Building

void FormView::build() {
    auto* surface = new Surface(this);
    surface_ = surface;
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    status_ = new HelpLine;
    status_->setObjectName(QStringLiteral("status_line"));
    status_->installEventFilter(this);
    column->addWidget(status_);

    // Placed controls are drawn larger where their captions need it, as far as the room
    // allows. (A control the window hides shows no caption: it does not size the window.)
    std::vector<const Control*> placed_controls;
    form_->for_each_control([&](const Control& c) {
        if (placed(c) && c.visible()) placed_controls.push_back(&c);
    });
    if (!placed_controls.empty()) {
        const QSize r = room();
        const double w = std::max(1, form_->width()), h = std::max(1, form_->height());
        // (Two pixels kept for the rounding of the placed layout's size.)
        const double cap = std::min({1.6, (r.width() - 2) / w, (r.height() - status_->minimumHeight() - 2) / h});
        const Fit fit = fit_placed(placed_controls, cap);
        fit_ = fit.factor;
        font_scale_ = fit.font_scale;
    }
    build_content();
    // A window laid out in rows that needs more room than it has is drawn in a smaller
    // font, down to the normal one (shrunk_font), and the small tables placed inside it
    // at the same scale (the form size made them larger too), rather than scrolled; those
    // tables no smaller than their captions need in the font they are drawn in.
    const double fit_before = fit_;
    for (int i = 0; i < 10 && !top_placed_ && !rows_fit() && font_scale_ > 0.5; ++i) {
        font_scale_ *= 0.92;
        fit_ = least_fit(placed_controls, font_scale_, std::min(font_scale_, fit_before), fit_before);
        rebuild_content();
    }

    if (form_->modal()) {
        auto* d = new Dialog(this, r_.dialog_parent_);
        d->setWindowModality(Qt::ApplicationModal);
        auto* l = new QVBoxLayout(d);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(surface);
        top_ = d;
    } else if (r_.area_) {
        sub_ = r_.area_->addSubWindow(surface);
        top_ = sub_;
    } else {
        top_ = surface;
    }
    top_->installEventFilter(this);
    surface_->installEventFilter(this);
    plain_flags_ = top_->windowFlags();
    apply_form();
    Control* first = form_->focus() ? form_->focus() : first_in_tab_order();
    apply_focus(first);
}

void FormView::build_content() {
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    content_ = new QWidget;
    content_->installEventFilter(this);
    if (font_scale_ != 1.0) content_->setFont(shrunk_font(content_->font(), font_scale_));
    std::vector<Control*> bottom;
    top_placed_ = nullptr;
    build_children(content_, form_->controls(), QSize(form_->width(), form_->height()), &bottom);
    if (content_->layout()) top_placed_ = dynamic_cast<PlacedLayout*>(content_->layout());
    // A window taller or wider than the room it has scrolls instead of losing rows; its
    // own button row stays in sight below.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("content_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content_);
    scroll->viewport()->installEventFilter(this);
    scroll_ = scroll;
    column->addWidget(scroll, 1);
    if (!bottom.empty()) {
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("button_row"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(9, 4, 9, 9);
        // The window's other buttons on the left, default and cancel on the right.
        auto closing = [](const Control* c) {
            auto* b = static_cast<const forms::Button*>(c);
            return b->is_default() || b->is_cancel();
        };
        for (Control* c : bottom)
            if (!closing(c)) row->addWidget(bind_[c].outer);
        row->addStretch(1);
        for (Control* c : bottom)
            if (closing(c)) row->addWidget(bind_[c].outer);
        column->addWidget(bar);
    }
    static_cast<QBoxLayout*>(surface_->layout())->insertWidget(0, body_, 1);
}

QWidget* FormView::build_control(Control& c, QWidget* host) {
    Binding& b = bind_[&c];
    b.parent = c.parent();
    if (!kind_ops(c.kind()).build(*this, c, b, host)) {
        apply(c);
        return nullptr;
    }
    b.outer->setObjectName(qs(c.name()));
    adopt_widgets(b.outer, &c);
    apply(c);
    return b.outer;
}

// Maps a control's widget and its inner parts (viewports, tab bars, radio buttons)
// to the control, and watches their events. Inner controls were adopted first.
void FormView::adopt_widgets(QWidget* w, Control* c) {
    auto take = [&](QWidget* x) {
        if (!owner_.emplace(x, c).second) return;
        x->installEventFilter(this);
        x->setMouseTracking(true);  // pointer moves reach the controls without a button held
    };
    take(w);
    for (QWidget* x : w->findChildren<QWidget*>()) take(x);
}

Control* FormView::first_in_tab_order() const {
    Control* found = nullptr;
    std::function<void(const std::vector<std::unique_ptr<Control>>&)> walk =
        [&](const std::vector<std::unique_ptr<Control>>& kids) {
            std::vector<Control*> order;
            for (const auto& k : kids) order.push_back(k.get());
            std::stable_sort(order.begin(), order.end(),
                             [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
            for (Control* k : order) {
                if (found) return;
                if (!k->effectively_visible() || !k->effectively_enabled()) continue;
                if (k->focusable()) {
                    found = k;
                    return;
                }
                walk(k->children());
            }
        };
    walk(form_->controls());
    return found;
}

// ---- Runtime -> widgets

void FormView::apply_form() {
    if (!form_ || !top_) return;
    const QString title = qs(form_->caption());
    surface_->setWindowTitle(title);
    top_->setWindowTitle(title);
    const QString icon = qs(form_->icon());
    if (!icon.isEmpty() && QFileInfo::exists(icon)) top_->setWindowIcon(QIcon(icon));
    status_->set_help(qs(form_->help_line()));
    for (QWidget* w : {body_, content_}) {
        if (form_->back_colour()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, to_qcolor(*form_->back_colour()));
            w->setPalette(p);
            w->setAutoFillBackground(true);
        } else {
            w->setPalette(QPalette());
            w->setAutoFillBackground(false);
        }
    }
    // A window without a close box: the title bar keeps its title only.
    const Qt::WindowFlags flags =
        form_->close_box() ? plain_flags_
                           : (plain_flags_ | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint;
    if (flags != top_->windowFlags()) {
        const bool shown = top_->isVisible();
        top_->setWindowFlags(flags);
        if (shown) top_->show();
    }
    if (applied_.width != form_->width() || applied_.height != form_->height()) {
        applied_.width = form_->width();
        applied_.height = form_->height();
        if (top_placed_) top_placed_->set_design(QSize(form_->width(), form_->height()));
        if (!following_user_) fit_to_content();
    }
    if (applied_.left != form_->left() || applied_.top != form_->top()) {
        applied_.left = form_->left();
        applied_.top = form_->top();
        QPoint at(form_->left(), form_->top());
        if (!sub_ && r_.area_) at = r_.area_->viewport()->mapToGlobal(at);
        else if (!sub_ && r_.dialog_parent_) at = r_.dialog_parent_->mapToGlobal(at);
        // A dialog its code gave no place opens over the window it was opened from.
        if (!sub_ && form_->modal() && form_->left() == 0 && form_->top() == 0)
            if (const QWidget* opener = r_.opener_of(*form_)) {
                const QRect over(opener->mapToGlobal(QPoint(0, 0)), opener->frameGeometry().size());
                at = over.center() - QPoint(top_->width() / 2, top_->height() / 2);
            }
        top_->move(at);
        keep_in_room();
    }
    if (top_->isHidden() == form_->visible()) top_->setVisible(form_->visible());
}

// The whole window stays in its room: a sub-window in the window area, any other window
// on its screen, title bar and frame included. A window placed at the pointer or below a
// field moves up or left as far as it needs; this runs again whenever the window takes
// another size (as it is shown, or grows to its content), since only then is its whole
// size known.
void FormView::keep_in_room() {
    if (!top_ || closing_) return;
    QRect room;
    QSize outer;
    if (sub_) {
        if (!r_.area_) return;
        room = QRect(QPoint(0, 0), r_.area_->viewport()->size());
        outer = top_->size();
    } else {
        const QScreen* screen = top_->screen() ? top_->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        room = screen->availableGeometry();
        outer = top_->frameGeometry().size();
        // Not shown yet, its frame is not known: room is kept for one.
        if (!top_->isVisible() && outer == top_->size()) outer += frame_allowance;
    }
    const QPoint at = sub_ ? top_->pos() : top_->frameGeometry().topLeft();
    const QPoint in(std::clamp(at.x(), room.left(), std::max(room.left(), room.left() + room.width() - outer.width())),
                    std::clamp(at.y(), room.top(), std::max(room.top(), room.top() + room.height() - outer.height())));
    if (in != at) top_->move(top_->pos() + (in - at));
}

void FormView::apply_focus(Control* c) {
    if (!form_ || in_focus_event_) return;
    QWidget* w = c ? widget_of(*c) : nullptr;
    if (!w || w->hasFocus()) return;
    syncing_focus_ = true;
    ++r_.applying_;
    w->setFocus(Qt::OtherFocusReason);
    --r_.applying_;
    syncing_focus_ = false;
}

void FormView::bring_forward() {
    if (!top_) return;
    ++r_.applying_;
    if (sub_ && r_.area_) {
        r_.area_->setActiveSubWindow(sub_);
    } else {
        top_->raise();
        top_->activateWindow();
    }
    --r_.applying_;
}

void FormView::detach(bool now) {
    if (!form_ && !top_) return;
    form_ = nullptr;
    closing_ = true;
    for (auto& [c, b] : bind_)
        if (b.timer) b.timer->stop();
    bind_.clear();
    owner_.clear();
    if (modal_loop) modal_loop->quit();
    if (top_) {
        QWidget* t = top_;
        top_ = nullptr;
        ++r_.applying_;
        t->hide();
        --r_.applying_;
        if (now) delete t;
        else t->deleteLater();
    }
}

// ---------------------------------------------------------------------------------
// FormRenderer

// The window system activates the main window again after a dialog closes (or the
// user comes back from another program) and Qt then gives the focus back to the widget
// that last had it, which may be in a window behind the runtime's front one: that one
// would come in front of the window just opened. The window the runtime had in front
// when the main window was activated stays in front.
class FormRenderer::ActivationWatch : public QObject {
public:
    explicit ActivationWatch(FormRenderer& r) : r_(r) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && !r_.applying_)
            if (Form* front = r_.rt_.front()) QTimer::singleShot(0, this, [this, front] { r_.keep_in_front(front); });
        return QObject::eventFilter(o, e);
    }

private:
    FormRenderer& r_;
};

FormRenderer::FormRenderer(forms::Runtime& rt, QMdiArea* area, QWidget* dialog_parent)
    : rt_(rt), area_(area), dialog_parent_(dialog_parent), watch_(new ActivationWatch(*this)) {
    rt_.add_observer(this);
    if (area_) area_->window()->installEventFilter(watch_);
    if (area_) {
        QObject::connect(area_, &QMdiArea::subWindowActivated, area_, [this](QMdiSubWindow* w) {
            if (applying_ || !w) return;
            for (auto& [f, v] : views_)
                if (v->sub() == w && v->form()) {
                    Form* form = v->form();
                    v->act(nullptr, [&] { return rt_.activate(*form); }, true);
                    return;
                }
        });
    }
}

FormRenderer::~FormRenderer() {
    rt_.remove_observer(this);
    if (area_) QObject::disconnect(area_, &QMdiArea::subWindowActivated, area_, nullptr);
    for (auto& [f, v] : views_) delete v;
    views_.clear();
    delete watch_;
}

FormView* FormRenderer::view(const Form& f) const {
    auto it = views_.find(&f);
    return it == views_.end() ? nullptr : it->second;
}

QWidget* FormRenderer::window_of(const Form& f) const {
    FormView* v = view(f);
    return v ? v->top() : nullptr;
}

QWidget* FormRenderer::widget_of(const Control& c) const {
    FormView* v = c.form() ? view(*c.form()) : nullptr;
    return v ? v->widget_of(c) : nullptr;
}

QWidget* FormRenderer::outer_widget_of(const Control& c) const {
    FormView* v = c.form() ? view(*c.form()) : nullptr;
    return v ? v->outer_of(c) : nullptr;
}

QWidget* FormRenderer::status_line_of(const Form& f) const {
    FormView* v = view(f);
    return v ? v->status() : nullptr;
}

void FormRenderer::report(const std::exception& e) {
    if (on_error) on_error(e);
    else qWarning("%s", e.what());
}

void FormRenderer::run_modal(Form& f) {
    FormView* v = view(f);
    if (!v || !rt_.is_open(&f)) return;
    QEventLoop loop;
    v->modal_loop = &loop;
    QPointer<FormView> guard(v);
    loop.exec(QEventLoop::DialogExec);
    if (guard) guard->modal_loop = nullptr;
}

void FormRenderer::form_opened(Form& f) {
    if (view(f)) return;
    auto* v = new FormView(*this, f);
    views_[&f] = v;
    ++applying_;
    v->build();
    --applying_;
}

QWidget* FormRenderer::opener_of(const Form& f) const {
    const auto& stack = rt_.stack();
    auto it = std::find(stack.begin(), stack.end(), &f);
    if (it == stack.end()) return dialog_parent_;
    for (++it; it != stack.end(); ++it)
        if (FormView* v = view(**it); v && v->top() && v->top()->isVisible()) return v->top();
    return dialog_parent_;
}

void FormRenderer::keep_in_front(Form* f) {
    FormView* v = rt_.is_open(f) ? view(*f) : nullptr;
    if (!v || !v->sub() || !area_ || !v->top()->isVisible() || area_->activeSubWindow() == v->sub()) return;
    v->act(nullptr, [&] { return rt_.activate(*f); }, true);
    v->bring_forward();
}

void FormRenderer::form_closed(Form& f) {
    auto it = views_.find(&f);
    if (it == views_.end()) return;
    FormView* v = it->second;
    views_.erase(it);
    ++applying_;
    v->detach(false);
    --applying_;
    v->deleteLater();
}

void FormRenderer::form_changed(Form& f) {
    FormView* v = view(f);
    if (!v) return;
    ++applying_;
    v->structure_changed(nullptr);
    v->apply_form();
    --applying_;
}

void FormRenderer::form_activated(Form& f) {
    if (FormView* v = view(f)) v->bring_forward();
}

void FormRenderer::control_changed(Form& f, Control& c) {
    FormView* v = view(f);
    if (!v) return;
    ++applying_;
    if (!v->widget_of(c) && c.kind() != ControlKind::Timer) v->structure_changed(nullptr);
    else v->structure_changed(&c);
    v->apply(c);
    if (c.kind() == ControlKind::Label) v->grow_to_content();
    --applying_;
}

void FormRenderer::focus_changed(Form& f, Control* c) {
    if (FormView* v = view(f)) v->apply_focus(c);
}

}  // namespace acc::qt
