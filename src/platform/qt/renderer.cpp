// The renderer: one FormView per open window, which builds its widgets, keeps them in
// step with the controls and turns the user's input into the runtime's user actions.
#include "platform/qt/renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "platform/db/database.h"
#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/html_surface.h"
#include "platform/qt/page_widget.h"
#include "platform/qt/value_text.h"

namespace acc::qt {


using forms::Control;
using forms::ControlKind;
using forms::Form;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor to_qcolor(forms::Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

// A control the window placed itself; the others are laid out in control order.
bool placed(const Control& c) { return c.left() >= 0 && c.top() >= 0; }

// Inputs that a label just before them names.
bool takes_label(ControlKind k) {
    switch (k) {
    case ControlKind::TextBox: case ControlKind::EditBox: case ControlKind::ComboBox:
    case ControlKind::OptionGroup: case ControlKind::ListBox: case ControlKind::Grid:
        return true;
    default:
        return false;
    }
}

// A list row's fields: split at tabs when it has any, else cut at the column widths
// (characters), else the whole row.
QStringList split_fields(const QString& row, const std::vector<int>& widths, bool tabs) {
    if (tabs) return row.split('\t');
    if (widths.size() < 2) return {row};
    QStringList out;
    int at = 0;
    for (size_t k = 0; k < widths.size(); ++k) {
        if (at >= row.size()) {
            out << QString();
            continue;
        }
        const bool last = k + 1 == widths.size();
        out << (last ? row.mid(at) : row.mid(at, widths[k])).trimmed();
        at += widths[k];
    }
    return out;
}

// Captions compared as a user reads them: blanks collapsed, case kept.
QString simplified(const std::string& s) { return QString::fromStdString(s).simplified(); }

// Qt key -> the runtime's key code; 0 for keys the widgets handle themselves.
int runtime_key(const QKeyEvent& e, ControlKind focused, bool text_input) {
    const auto mods = e.modifiers();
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

// A shape as drawn: a box with its border and fill, or a line across its bounds.
struct ShapeLook {
    int border_width = 1;  // design pixels
    std::optional<QColor> border;  // none: the text colour
    Qt::PenStyle style = Qt::SolidLine;
    char line = 0;  // 0 a box; a line: '\\' or '/' across its bounds, '|' upright, '-' level
    bool transparent = false;
    bool cross_hatch = false;
    std::optional<QColor> back;
    int curvature = 0;
    double scale = 1.0;  // the window's fit factor
    bool operator==(const ShapeLook&) const = default;
};

ShapeLook look_of(const forms::Shape& s, double scale) {
    ShapeLook l;
    l.border_width = std::max(0, s.border_width());
    if (s.border_colour()) l.border = to_qcolor(*s.border_colour());
    switch (s.border_style()) {
    case forms::LineStyle::Solid: l.style = Qt::SolidLine; break;
    case forms::LineStyle::Dash: l.style = Qt::DashLine; break;
    case forms::LineStyle::Dot: l.style = Qt::DotLine; break;
    case forms::LineStyle::DashDot: l.style = Qt::DashDotLine; break;
    case forms::LineStyle::DashDotDot: l.style = Qt::DashDotDotLine; break;
    }
    l.line = !s.slant() ? 0 : s.width() <= 0 ? '|' : s.height() <= 0 ? '-' : s.slant();
    l.transparent = s.transparent();
    l.cross_hatch = s.cross_hatch();
    if (s.back_colour()) l.back = to_qcolor(*s.back_colour());
    l.curvature = std::clamp(s.curvature(), 0, 99);
    l.scale = scale;
    return l;
}

// The widget of a shape. A line's widget is its bounds widened by the line's width, so
// that the line runs centred on the place the window gave it.
class ShapeView : public QWidget {
public:
    explicit ShapeView(QWidget* parent) : QWidget(parent) {}
    void set_look(const ShapeLook& l) {
        if (l == look_) return;
        look_ = l;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const ShapeLook& l = look_;
        const int pen_w = l.border_width > 0 ? std::max(1, static_cast<int>(std::lround(l.border_width * l.scale))) : 0;
        const QColor colour =
            l.border.value_or(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        QPen pen(colour, pen_w, l.style, Qt::FlatCap, Qt::MiterJoin);
        if (l.line) {
            if (pen_w == 0) return;
            const double half = pen_w / 2.0;
            // A flat line on whole pixels from edge to edge; a slanted one smoothed, a solid
            // one reaching its corners.
            if (l.line == '|' || l.line == '-') {
                p.setPen(pen);
                if (l.line == '|') p.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
                else p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
                return;
            }
            const QPointF a(half, l.line == '/' ? height() - half : half);
            const QPointF b(width() - half, l.line == '/' ? half : height() - half);
            p.setRenderHint(QPainter::Antialiasing);
            if (l.style == Qt::SolidLine) pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(a, b);
            return;
        }
        const double half = pen_w / 2.0;
        const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
        const double radius = std::min(box.width(), box.height()) / 2.0 * l.curvature / 99.0;
        p.setRenderHint(QPainter::Antialiasing, radius > 0);
        auto fill = [&](const QBrush& brush) {
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            if (radius > 0) p.drawRoundedRect(box, radius, radius);
            else p.drawRect(box);
        };
        if (!l.transparent && (l.back || l.cross_hatch)) fill(l.back.value_or(QColor(Qt::white)));
        if (l.cross_hatch) fill(QBrush(colour, Qt::DiagCrossPattern));
        if (pen_w == 0) return;
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (radius > 0) p.drawRoundedRect(box, radius, radius);
        else p.drawRect(box);
    }

private:
    ShapeLook look_;
};

}  // namespace

// ---------------------------------------------------------------------------------
// One open window.

class FormView : public QObject {
public:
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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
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

    using Kids = std::vector<std::unique_ptr<Control>>;
    void build_content();
    // `bottom`: where the window's own button row collects its buttons (top level only).
    void build_children(QWidget* host, const Kids& kids, QSize design, std::vector<Control*>* bottom);
    void build_placed(QWidget* host, const Kids& kids, QSize design);
    void place(Control& c, QWidget* w, PlacedLayout* lay, QRect design);
    // Widgets made for controls added to `parent` and dropped for those removed from it,
    // where its controls stand at positions of their own; false when it must be built again.
    bool change_in_place(Control* parent);
    void drop(const Control* c);
    void build_rows(QWidget* host, const Kids& kids, std::vector<Control*>* bottom);
    void mark_repeated_headings(const Kids& kids);
    QRect design_rect(const Control& c, const Binding& b) const;
    // The room a window may take: the window area of the main window, else the screen.
    QSize room() const;
    void fit_to_content();
    QWidget* build_control(Control& c, QWidget* host);
    void adopt_widgets(QWidget* w, Control* c);
    void apply_common(Control& c, Binding& b);
    void apply_kind(Control& c, Binding& b);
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

    bool key_pressed(Control* c, QKeyEvent* e);
    void focus_in(Control* c);
    void focus_out(Control* c, QFocusEvent* e);
    QString typed_text(const Control& c, const Binding& b) const;
    bool pending(const Control& c) const;
    void typed(Control& c, QLineEdit* e);
    bool commit(Control& c);
    void after_refusal();
    const DateFormat& date_format() { return rt_.env().date_format; }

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

namespace {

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

// ---- Building

void FormView::build() {
    auto* surface = new Surface(this);
    surface_ = surface;
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    status_ = new HelpLine;
    status_->setObjectName(QStringLiteral("status_line"));
    column->addWidget(status_);

    // Placed controls are drawn larger where their captions need it, as far as the room allows.
    std::vector<const Control*> placed_controls;
    form_->for_each_control([&](const Control& c) {
        if (placed(c)) placed_controls.push_back(&c);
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

QSize FormView::room() const {
    // What a window's frame and title bar take around its surface.
    const QSize frame(16, 40);
    if (r_.area_ && !form_->modal()) {
        // The main window may just have gained a menu bar or status bar: lay it out first.
        if (QLayout* l = r_.area_->window()->layout()) l->activate();
        return r_.area_->viewport()->size() - frame;
    }
    const QScreen* screen = r_.dialog_parent_ && r_.dialog_parent_->screen() ? r_.dialog_parent_->screen()
                                                                             : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - frame : QSize(1024, 728);
}

void FormView::build_content() {
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    content_ = new QWidget;
    content_->installEventFilter(this);
    if (font_scale_ != 1.0) content_->setFont(scaled_font(content_->font(), font_scale_));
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

void FormView::build_children(QWidget* host, const Kids& kids, QSize design, std::vector<Control*>* bottom) {
    if (std::any_of(kids.begin(), kids.end(), [](const auto& k) { return placed(*k); }))
        build_placed(host, kids, design);
    else
        build_rows(host, kids, bottom);
    mark_repeated_headings(kids);
}

QRect FormView::design_rect(const Control& c, const Binding& b) const {
    if (c.kind() == ControlKind::Shape && static_cast<const forms::Shape&>(c).slant()) {
        // A line runs along the middle of its widget: an upright or level one is as thick
        // as the line across its length, a slanted thick one widened by its width.
        const int w = std::max(1, static_cast<const forms::Shape&>(c).border_width());
        if (c.width() <= 0) return QRect(c.left() - w / 2, c.top(), w, std::max(c.height(), 0));
        if (c.height() <= 0) return QRect(c.left(), c.top() - w / 2, c.width(), w);
        if (w == 1) return QRect(c.left(), c.top(), c.width(), c.height());
        return QRect(c.left() - w / 2, c.top() - w / 2, c.width() + w, c.height() + w);
    }
    if (c.kind() == ControlKind::Shape) return QRect(c.left(), c.top(), std::max(c.width(), 0), std::max(c.height(), 0));
    const QSize hint = b.outer->sizeHint();
    QRect r(c.left(), c.top(), c.width() > 0 ? c.width() : static_cast<int>(hint.width() / fit_),
            c.height() > 0 ? c.height() : static_cast<int>(hint.height() / fit_));
    if (c.kind() == ControlKind::Label && static_cast<const forms::Label&>(c).auto_size())
        r.setWidth(static_cast<int>(std::ceil(hint.width() / fit_)));
    r.setTop(r.top() - b.reach_up);
    return r;
}

// Controls at the positions the window gives (those without one go below them).
void FormView::build_placed(QWidget* host, const Kids& kids, QSize design) {
    auto* lay = new PlacedLayout(host, design, fit_);
    std::vector<std::pair<Control*, QWidget*>> built;
    for (const auto& k : kids)
        if (QWidget* w = build_control(*k, host)) built.push_back({k.get(), w});
    int below = 0;
    for (auto [c, w] : built)
        if (placed(*c)) below = std::max(below, design_rect(*c, bind_[c]).bottom() + 1);
    // A list's header says what a label just above it said: the list reaches up over it.
    for (auto [c, w] : built) {
        if (c->kind() != ControlKind::ListBox || static_cast<forms::ListBox*>(c)->heading().empty() || !placed(*c))
            continue;
        for (auto [l, lw] : built)
            if (l->kind() == ControlKind::Label && placed(*l) &&
                simplified(l->caption()) == simplified(static_cast<forms::ListBox*>(c)->heading()) &&
                l->top() < c->top() && c->top() - l->top() <= 40 && l->left() < c->left() + c->width() &&
                c->left() < l->left() + std::max(l->width(), 1))
                bind_[c].reach_up = c->top() - l->top();
    }
    for (auto [c, w] : built) {
        Binding& b = bind_[c];
        QRect d = design_rect(*c, b);
        if (!placed(*c)) {
            d.moveTo(8, below + 4);
            below = d.bottom() + 1;
        }
        place(*c, w, lay, d);
    }
    for (auto [c, w] : built) w->raise();
}

void FormView::place(Control& c, QWidget* w, PlacedLayout* lay, QRect design) {
    lay->add(w, design, grows_with_window(c.kind()));
    bind_[&c].placed_in = lay;
    if (c.kind() == ControlKind::Label && label_wraps(c, fit_, font_scale_)) static_cast<QLabel*>(w)->setWordWrap(true);
}

namespace {

// The width of a box that holds `chars` characters of the widget's font.
int width_for_chars(const QWidget* w, int chars) { return QFontMetrics(w->font()).averageCharWidth() * chars + 16; }

// Text boxes and lists sized from the number of characters they hold.
void size_from_content(Control& c, QWidget* w) {
    constexpr int widest_box = 50;  // characters; longer values scroll inside their box
    switch (c.kind()) {
    case ControlKind::TextBox: {
        // As wide as its field, or as the value it opens with when it has no field width.
        const int n = static_cast<forms::TextBox&>(c).max_length();
        const int shown = static_cast<int>(static_cast<QLineEdit*>(w)->text().size());
        if (n > 0) w->setFixedWidth(width_for_chars(w, std::min(std::max(n, 4) + 1, widest_box)));
        else w->setMinimumWidth(width_for_chars(w, std::min(std::max(shown + 2, 30), widest_box)));
        break;
    }
    case ControlKind::ComboBox:
        // As wide as its items, measured when the layout asks (and again when the items
        // change, apply_kind): not AdjustToContents, whose own timer resizes the box a
        // moment after its items change, over the layout's width, whenever it happens to fire.
        static_cast<QComboBox*>(w)->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        w->setMaximumWidth(width_for_chars(w, widest_box));
        w->setMinimumWidth(width_for_chars(w, 12));
        break;
    case ControlKind::ListBox: {
        auto& lb = static_cast<forms::ListBox&>(c);
        int chars = lb.visible_width();
        for (int n = 1; n <= std::min(lb.row_count(), 50); ++n)
            chars = std::max(chars, static_cast<int>(QString::fromStdString(lb.visible_text(n)).size()));
        chars = std::max(chars, static_cast<int>(QString::fromStdString(lb.heading()).size()));
        w->setMinimumWidth(std::min(width_for_chars(w, std::max(chars, 20)) + 24, 1000));
        const int lines = std::max(8, lb.visible_rows());
        w->setMinimumHeight(QFontMetrics(w->font()).lineSpacing() * lines + (lb.visible_rows() > 0 ? 40 : 30));
        break;
    }
    default:
        break;
    }
}

bool expands(const Control& c) {
    switch (c.kind()) {
    case ControlKind::EditBox: case ControlKind::ListBox: case ControlKind::Grid: case ControlKind::PageFrame:
    case ControlKind::Container: case ControlKind::Page:
        return true;
    case ControlKind::TextBox:
        return static_cast<const forms::TextBox&>(c).max_length() <= 0;
    default:
        return false;
    }
}

// A row of a laid-out window: a caption and what stands in the field column, or one
// widget across both columns.
struct Row {
    QWidget* label = nullptr;
    QHBoxLayout* fields = nullptr;
    QWidget* whole = nullptr;
    bool heading = false;   // a column may start here
    bool buttons = false;   // a row of buttons only
    bool expanding = false; // a field takes the rest of the row
};

}  // namespace

// Controls without positions, in rows: a label names the input after it; markers and
// buttons after an input stand beside it; an input without a label lines up under the
// one before; other labels, lists and frames take a row of their own.
void FormView::build_rows(QWidget* host, const Kids& kids, std::vector<Control*>* bottom) {
    std::vector<Row> rows;
    size_t trailing = kids.size();  // from here on only buttons (the window's button row)
    while (trailing > 0 && (kids[trailing - 1]->kind() == ControlKind::Button ||
                            kids[trailing - 1]->kind() == ControlKind::Timer))
        --trailing;
    auto next_kid = [&](size_t from) -> size_t {
        while (from < kids.size() && kids[from]->kind() == ControlKind::Timer) ++from;
        return from;
    };
    auto field_row = [&](QWidget* label) -> Row& {
        Row r;
        r.label = label;
        r.fields = new QHBoxLayout;
        r.fields->setContentsMargins(0, 0, 0, 0);
        r.fields->setSpacing(6);
        rows.push_back(r);
        return rows.back();
    };
    auto add_field = [&](Row& r, Control& c, QWidget* w) {
        size_from_content(c, w);
        r.fields->addWidget(w, expands(c) ? 1 : 0);
        r.expanding = r.expanding || expands(c);
    };
    bool after_input = false;  // the last row ends with an input, a marker or a button beside one
    for (size_t i = 0; i < kids.size(); ++i) {
        Control& c = *kids[i];
        const ControlKind k = c.kind();
        QWidget* w = build_control(c, host);
        if (!w) continue;
        if (k == ControlKind::Button) {
            auto& b = static_cast<forms::Button&>(c);
            if (bottom && (i >= trailing || b.is_default() || b.is_cancel())) {
                bottom->push_back(&c);
                continue;
            }
            if (after_input && !rows.empty() && rows.back().fields) {
                rows.back().fields->addWidget(w);
                continue;
            }
            if (rows.empty() || !rows.back().buttons) {
                Row& r = field_row(nullptr);
                r.buttons = true;
                r.fields->addStretch(1);
                r.expanding = true;
            }
            rows.back().fields->addWidget(w);
            continue;
        }
        if (k == ControlKind::Label) {
            const size_t n1 = next_kid(i + 1), n2 = next_kid(n1 + 1);
            const bool names_next = n1 < kids.size() && takes_label(kids[n1]->kind());
            // Caption, words on the input, input: the words are longer than a caption.
            const bool names_after_hint =
                !names_next && !c.caption().empty() && n1 < kids.size() && kids[n1]->kind() == ControlKind::Label &&
                n2 < kids.size() &&
                takes_label(kids[n2]->kind()) &&
                QString::fromStdString(kids[n1]->caption()).size() > QString::fromStdString(c.caption()).size();
            const QString text = QString::fromStdString(forms::plain_caption(c.caption()));
            // A short text after an input is its marker ("[required]"), beside it.
            // ("[required]" before the next caption and its input, but not a caption of its own
            // with longer words on its input after it.)
            const bool marker = !text.trimmed().endsWith(':') && !names_after_hint && text.size() <= 24;
            if (!names_next && marker && after_input && !rows.empty() && rows.back().fields) {
                rows.back().fields->addWidget(w);
                continue;
            }
            // "Caption:" followed by a label: the label shows the captioned value.
            if (!names_next && text.trimmed().endsWith(':') && n1 < kids.size() &&
                kids[n1]->kind() == ControlKind::Label) {
                Row& r = field_row(w);
                r.fields->addWidget(build_control(*kids[n1], host));
                i = n1;
                after_input = true;  // short words after the value continue its line
                continue;
            }
            if (names_next || names_after_hint) {
                Control& field = *kids[names_next ? n1 : n2];
                QWidget* fw = build_control(field, host);
                bind_[&c].buddy = true;
                static_cast<QLabel*>(w)->setBuddy(bind_[&field].inner);
                apply(c);
                Row& r = field_row(w);
                add_field(r, field, fw);
                if (names_after_hint) {
                    // The words between a caption and its input explain the input: beside it.
                    QWidget* hint = build_control(*kids[n1], host);
                    r.fields->addWidget(hint);
                }
                i = names_next ? n1 : n2;
                after_input = true;
                continue;
            }
            // A heading over a run of check boxes: one framed group of options.
            size_t last = n1;
            while (last < kids.size() && kids[last]->kind() == ControlKind::CheckBox) last = next_kid(last + 1);
            if (last > next_kid(n1 + 1) && n1 < kids.size() && kids[n1]->kind() == ControlKind::CheckBox) {
                auto* group = new QGroupBox(host);
                group->setObjectName(qs(c.name()) + QStringLiteral("_group"));
                auto* column = new QVBoxLayout(group);
                column->setSpacing(4);
                column->addWidget(w);
                for (size_t k = i + 1; k < last; ++k)
                    if (QWidget* cw = build_control(*kids[k], host)) column->addWidget(cw);
                Row r;
                r.whole = group;
                r.heading = true;
                rows.push_back(r);
                i = last - 1;
                after_input = false;
                continue;
            }
            // A heading or a note across the window.
            if (text.size() > 60) {
                auto* l = static_cast<QLabel*>(w);
                l->setWordWrap(true);
                l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                l->setMinimumWidth(width_for_chars(l, 40));
            }
            Row r;
            r.whole = w;
            r.heading = true;
            rows.push_back(r);
            after_input = false;
            continue;
        }
        if (k == ControlKind::Shape) {
            w->setFixedSize(0, 0);  // a frame only means something around placed controls
            continue;
        }
        const bool in_field_column = k == ControlKind::TextBox || k == ControlKind::ComboBox ||
                                     k == ControlKind::CheckBox || k == ControlKind::OptionGroup;
        if (in_field_column) {
            add_field(field_row(nullptr), c, w);
            after_input = k != ControlKind::CheckBox;
            continue;
        }
        size_from_content(c, w);
        Row r;
        r.whole = w;
        rows.push_back(r);
        after_input = false;
    }
    for (Row& r : rows)
        if (r.fields && !r.expanding) r.fields->addStretch(1);

    // A window too tall for its room is split into columns.
    std::vector<size_t> starts{0};
    if (bottom && rows.size() > 1) {
        std::vector<int> heights;
        std::vector<bool> headings;
        for (const Row& r : rows) {
            int h = 0;
            if (r.whole) h = r.whole->hasHeightForWidth() ? r.whole->heightForWidth(420) : r.whole->sizeHint().height();
            if (r.fields) h = std::max(h, r.fields->sizeHint().height());
            if (r.label) h = std::max(h, r.label->sizeHint().height());
            heights.push_back(h + 6);
            headings.push_back(r.heading);
        }
        const int bar = 48;  // the button row below
        starts = split_columns(heights, headings, room().height() - status_->minimumHeight() - bar - 24, 3);
    }
    auto form_layout = [] {
        auto* f = new QFormLayout;
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f->setHorizontalSpacing(12);
        f->setVerticalSpacing(6);
        return f;
    };
    QFormLayout* column = nullptr;
    QHBoxLayout* columns = nullptr;
    if (starts.size() > 1) {
        columns = new QHBoxLayout(host);
        columns->setSpacing(24);
    }
    size_t next_start = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (next_start < starts.size() && i == starts[next_start]) {
            ++next_start;
            column = form_layout();
            if (columns) {
                auto* holder = new QVBoxLayout;
                holder->addLayout(column);
                holder->addStretch(1);
                columns->addLayout(holder, 1);
            } else {
                host->setLayout(column);
            }
        }
        Row& r = rows[i];
        if (r.whole) column->addRow(r.whole);
        else if (r.label) column->addRow(r.label, r.fields);
        else if (r.buttons) column->addRow(r.fields);
        else column->addRow(QString(), r.fields);
    }
    if (rows.empty() && !host->layout()) host->setLayout(form_layout());
}

// A label that says what the list beside it shows in its header is not drawn twice.
void FormView::mark_repeated_headings(const Kids& kids) {
    for (const auto& l : kids) {
        if (l->kind() != ControlKind::Label || !bind_.count(l.get())) continue;
        for (const auto& k : kids)
            if (k->kind() == ControlKind::ListBox && !static_cast<forms::ListBox&>(*k).heading().empty() &&
                simplified(static_cast<forms::ListBox&>(*k).heading()) == simplified(l->caption())) {
                Binding& b = bind_[l.get()];
                b.repeats_heading = true;
                b.outer->setVisible(false);
            }
    }
}

QWidget* FormView::build_control(Control& c, QWidget* host) {
    Binding& b = bind_[&c];
    b.parent = c.parent();
    Control* cp = &c;
    switch (c.kind()) {
    case ControlKind::Label:
        b.outer = b.inner = new QLabel(host);
        break;
    case ControlKind::TextBox: {
        auto* e = new QLineEdit(host);
        b.outer = b.inner = e;
        QObject::connect(e, &QLineEdit::textEdited, this, [this, cp, e] { typed(*cp, e); });
        break;
    }
    case ControlKind::EditBox: {
        auto* e = new QPlainTextEdit(host);
        e->setTabChangesFocus(true);
        b.outer = b.inner = e;
        break;
    }
    case ControlKind::CheckBox: {
        auto* cb = new QCheckBox(host);
        b.outer = b.inner = cb;
        QObject::connect(cb, &QCheckBox::clicked, this, [this, cp] {
            if (r_.applying_) return;
            act(cp, [&] { return rt_.click(*cp); });
        });
        break;
    }
    case ControlKind::ComboBox: {
        auto* cb = new QComboBox(host);
        cb->setInsertPolicy(QComboBox::NoInsert);
        b.outer = b.inner = cb;
        QObject::connect(cb, &QComboBox::activated, this, [this, cp](int i) {
            if (r_.applying_ || !form_) return;
            auto& combo = static_cast<forms::ComboBox&>(*cp);
            if (i < 0 || i >= static_cast<int>(combo.items().size())) return;
            const forms::ComboItem& item = combo.items()[i];
            Value v = item.value.is_null() ? Value(item.text) : item.value;
            act(cp, [&] { return rt_.choose_item(combo, v); });
        });
        break;
    }
    case ControlKind::OptionGroup: {
        auto* box = new QGroupBox(host);
        new QVBoxLayout(box);
        b.outer = b.inner = box;
        b.group = new QButtonGroup(box);
        QObject::connect(b.group, &QButtonGroup::idClicked, this, [this, cp](int id) {
            if (r_.applying_) return;
            act(cp, [&] { return rt_.set_value_as_user(*cp, Value(id)); });
        });
        break;
    }
    case ControlKind::ListBox: {
        // A list view with one header (the list's heading) over its rows.
        auto* list = new QTreeWidget(host);
        const QFont fixed = list_font();
        list->setFont(fixed);
        list->header()->setFont(fixed);
        list->header()->setStretchLastSection(true);
        list->header()->setSectionsMovable(false);
        list->setRootIsDecorated(false);
        list->setItemsExpandable(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setHeaderHidden(true);
        b.outer = b.inner = list;
        QObject::connect(list, &QTreeWidget::currentItemChanged, this, [this, cp, list](QTreeWidgetItem* item) {
            auto& lb = static_cast<forms::ListBox&>(*cp);
            const int row = item ? list->indexOfTopLevelItem(item) : -1;
            if (r_.applying_ || !form_ || lb.multi_select() || row < 0 || row + 1 == lb.list_index()) return;
            act(cp, [&] { return rt_.select_row(lb, row + 1); });
        });
        QObject::connect(list, &QTreeWidget::itemClicked, this, [this, cp, list](QTreeWidgetItem* item) {
            auto& lb = static_cast<forms::ListBox&>(*cp);
            if (r_.applying_ || !form_ || !lb.multi_select()) return;
            int row = list->indexOfTopLevelItem(item);
            act(cp, [&] { return rt_.select_row(lb, row + 1); });
        });
        break;
    }
    case ControlKind::Grid: {
        auto* t = new QTableWidget(host);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setVisible(false);
        b.outer = b.inner = t;
        QObject::connect(t, &QTableWidget::currentCellChanged, this, [this, cp](int row, int col, int, int) {
            auto& g = static_cast<forms::Grid&>(*cp);
            if (r_.applying_ || !form_ || row < 0 || col < 0) return;
            if (g.active_row() == row + 1 && g.active_column() == col + 1) return;
            act(cp, [&] { return rt_.select_cell(g, row + 1, col + 1); });
        });
        QObject::connect(t, &QTableWidget::itemChanged, this, [this, cp](QTableWidgetItem* item) {
            auto& g = static_cast<forms::Grid&>(*cp);
            if (r_.applying_ || !form_) return;
            int row = item->row() + 1, col = item->column() + 1;
            if (row > g.row_count() || col > static_cast<int>(g.columns().size())) return;
            auto v = parse_typed(item->text(), g.cell(row, col), date_format());
            if (!v) {
                QApplication::beep();
                apply(*cp);
                return;
            }
            act(cp, [&] { return rt_.set_cell_as_user(g, row, col, *v); });
        });
        break;
    }
    case ControlKind::Button: {
        auto* pb = new QPushButton(host);
        pb->setAutoDefault(false);
        b.outer = b.inner = pb;
        QObject::connect(pb, &QPushButton::clicked, this, [this, cp] {
            if (r_.applying_) return;
            act(cp, [&] { return rt_.click(*cp); });
        });
        break;
    }
    case ControlKind::PageFrame: {
        auto* tabs = new QTabWidget(host);
        b.outer = b.inner = tabs;
        for (const auto& k : c.children()) {
            if (k->kind() != ControlKind::Page) continue;
            Binding& pb = bind_[k.get()];
            pb.parent = &c;
            auto* page = new QWidget;
            pb.outer = pb.inner = page;
            pb.tabs = tabs;
            build_children(page, k->children(), QSize(), nullptr);
            tabs->addTab(page, QString());
            adopt_widgets(page, k.get());
            apply(*k);
        }
        // A frame of one page without a caption is a plain drawing area: no tab, no border.
        if (auto& pf = static_cast<forms::PageFrame&>(c); pf.page_count() == 1 && pf.page(1).caption().empty()) {
            tabs->tabBar()->hide();
            tabs->setDocumentMode(true);
        }
        QObject::connect(tabs, &QTabWidget::currentChanged, this, [this, cp](int i) {
            auto& pf = static_cast<forms::PageFrame&>(*cp);
            if (r_.applying_ || !form_ || i < 0 || i + 1 == pf.active_page()) return;
            act(cp, [&] { return rt_.activate_page(pf, i + 1); });
        });
        break;
    }
    case ControlKind::Page:  // outside a page frame: a plain container
    case ControlKind::Container: {
        auto* box = new QWidget(host);
        b.outer = b.inner = box;
        build_children(box, c.children(), QSize(std::max(c.width(), 0), std::max(c.height(), 0)), nullptr);
        break;
    }
    case ControlKind::Image: {
        auto* l = new QLabel(host);
        l->setAlignment(Qt::AlignCenter);
        b.outer = b.inner = l;
        break;
    }
    case ControlKind::HtmlBox:
        b.outer = b.inner = new HtmlSurface(static_cast<forms::HtmlBox&>(c), host);
        break;
    case ControlKind::PageView:
        b.outer = b.inner = new PageWidget(static_cast<forms::PageView&>(c), host);
        break;
    case ControlKind::Shape:
        b.outer = b.inner = new ShapeView(host);
        break;
    case ControlKind::Timer: {
        b.timer = new QTimer(this);
        QObject::connect(b.timer, &QTimer::timeout, this, [this, cp] {
            if (!form_) return;
            act(nullptr, [&] { return rt_.fire_timer(static_cast<forms::Timer&>(*cp)); });
        });
        apply(c);
        return nullptr;
    }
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

bool FormView::all_built(const Control* parent) const {
    bool all = true;
    auto check = [&](const Control& c) {
        if (!bind_.count(&c)) all = false;
    };
    if (parent) {
        for (const auto& k : parent->children()) check(*k);
    } else {
        form_->for_each_control(check);
    }
    return all;
}

// Controls added to or removed from an open window: their widgets are made or dropped
// where they stand at positions of their own, else the window's content is built again.
void FormView::structure_changed(Control* c) {
    if (!form_ || change_in_place(c)) return;
    for (auto& [ctl, b] : bind_)
        if (b.timer) b.timer->deleteLater();
    bind_.clear();
    owner_.clear();
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    build_content();
    fit_to_content();
    apply_focus(form_->focus());
}

bool FormView::change_in_place(Control* parent) {
    const Kids& kids = parent ? parent->children() : form_->controls();
    std::unordered_set<const Control*> now;
    std::vector<Control*> added;
    for (const auto& k : kids) {
        now.insert(k.get());
        if (!bind_.count(k.get())) added.push_back(k.get());
    }
    std::vector<const Control*> gone;
    for (const auto& [c, b] : bind_)
        if (b.parent == parent && !now.count(c)) gone.push_back(c);
    if (added.empty() && gone.empty()) {
        // (Deeper controls not built yet, that the window was not told of: built again.)
        if (!parent) return all_built(nullptr);
        // The order may have changed (a control brought to the front): the widgets follow it.
        for (const auto& k : kids)
            if (auto it = bind_.find(k.get()); it != bind_.end() && it->second.outer && it->second.placed_in)
                it->second.outer->raise();
        return true;
    }
    QWidget* host = !parent ? content_
                    : parent->kind() == ControlKind::Container || parent->kind() == ControlKind::Page ? widget_of(*parent)
                                                                                                      : nullptr;
    auto* lay = host ? dynamic_cast<PlacedLayout*>(host->layout()) : nullptr;
    if (!lay) return false;
    for (const Control* c : gone) drop(c);
    for (Control* c : added)
        if (QWidget* w = build_control(*c, host)) {
            // One without a position yet (it is given one next, as a rule) goes below the others.
            QRect d = design_rect(*c, bind_[c]);
            if (!placed(*c)) d.moveTo(8, lay->design_bounds().bottom() + 5);
            place(*c, w, lay, d);
            w->raise();
        }
    return parent || all_built(nullptr);
}

// The widgets of a removed control and of everything inside it go; the control itself
// no longer exists.
void FormView::drop(const Control* c) {
    std::unordered_set<const Control*> going{c};
    for (bool more = true; more;) {
        more = false;
        for (const auto& [k, b] : bind_)
            if (b.parent && going.count(b.parent) && going.insert(k).second) more = true;
    }
    for (auto it = owner_.begin(); it != owner_.end();)
        it = going.count(it->second) ? owner_.erase(it) : std::next(it);
    for (const Control* k : going) {
        auto it = bind_.find(k);
        if (it == bind_.end()) continue;
        Binding& b = it->second;
        if (b.timer) {
            b.timer->stop();
            b.timer->deleteLater();
        }
        if (k == c && b.outer) {
            if (b.placed_in) b.placed_in->removeWidget(b.outer);
            b.outer->hide();
            b.outer->deleteLater();
        }
        bind_.erase(it);
    }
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
        // The whole window stays in its room.
        if (sub_ && r_.area_) {
            const QSize area = r_.area_->viewport()->size();
            at.setX(std::clamp(at.x(), 0, std::max(0, area.width() - top_->width())));
            at.setY(std::clamp(at.y(), 0, std::max(0, area.height() - top_->height())));
        }
        if (!sub_ && r_.area_) at = r_.area_->viewport()->mapToGlobal(at);
        else if (!sub_ && r_.dialog_parent_) at = r_.dialog_parent_->mapToGlobal(at);
        if (!sub_)
            if (const QScreen* screen = top_->screen() ? top_->screen() : QGuiApplication::primaryScreen()) {
                const QRect avail = screen->availableGeometry();
                const QSize outer = top_->frameGeometry().size();
                at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - outer.width())));
                at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - outer.height())));
            }
        top_->move(at);
    }
    if (top_->isHidden() == form_->visible()) top_->setVisible(form_->visible());
}

// Sizes the window to its content (and a placed window at least to its own size), within
// the room it has; a window that places its controls keeps its smallest size.
void FormView::fit_to_content() {
    if (!top_ || !content_) return;
    if (content_->layout()) content_->layout()->activate();
    QSize content = content_->sizeHint().expandedTo(content_->minimumSizeHint());
    int bar_w = 0, bar_h = 0;
    if (auto* bar = body_->findChild<QWidget*>(QStringLiteral("button_row"), Qt::FindDirectChildrenOnly)) {
        bar_w = bar->sizeHint().width();
        bar_h = bar->sizeHint().height();
    }
    const int status_h = status_->minimumHeight();
    const QSize r = room();
    QSize want(std::max(content.width(), bar_w), content.height() + bar_h + status_h);
    want = want.boundedTo(r);
    if (top_placed_ && (form_->min_width() >= 0 || form_->min_height() >= 0)) {
        const QSize least(static_cast<int>(std::max(0, form_->min_width()) * fit_),
                          static_cast<int>(std::max(0, form_->min_height()) * fit_) + status_h);
        surface_->setMinimumSize(least.boundedTo(want));
    }
    static_cast<Surface*>(surface_)->want = want;
    surface_->updateGeometry();
    if (sub_) sub_->resize(sub_->sizeHint().expandedTo(want));
    else if (top_ != surface_) top_->resize(top_->sizeHint().expandedTo(want));
    else top_->resize(want);
}

// The user gave a window that may change its size another size: the window takes the
// largest size whose placed controls fit the room they now have (in design pixels, within
// its limits), and its Resize follows; the window is not fitted to its content again. A
// window whose least and greatest sizes are one size keeps it, and a change of a pixel is
// the rounding of the fit factor, not the user.
void FormView::content_resized() {
    if (!top_placed_ || !scroll_ || closing_) return;
    if (form_->min_width() == form_->max_width() && form_->min_height() == form_->max_height()) return;
    auto within = [](int v, int low, int high) {
        if (high >= 0 && v > high) v = high;
        return low >= 0 && v < low ? low : v;
    };
    // The placed layout takes ceil((size - 1) * fit) + 1 pixels.
    auto design = [this](int pixels) { return static_cast<int>(std::floor((pixels - 1) / fit_)) + 1; };
    const QSize room = scroll_->viewport()->size();
    const int w = within(design(room.width()), form_->min_width(), form_->max_width());
    const int h = within(design(room.height()), form_->min_height(), form_->max_height());
    if (std::abs(w - form_->width()) <= 1 && std::abs(h - form_->height()) <= 1) return;
    following_user_ = true;
    act(nullptr, [&] { return rt_.resize(*form_, w, h); }, true);
    following_user_ = false;
}

void FormView::apply(Control& c) {
    auto it = bind_.find(&c);
    if (it == bind_.end()) return;
    Binding& b = it->second;
    ++r_.applying_;
    if (b.inner) {
        QSignalBlocker block(b.inner);
        apply_common(c, b);
        apply_kind(c, b);
    } else {
        apply_kind(c, b);
    }
    --r_.applying_;
}

void FormView::apply_common(Control& c, Binding& b) {
    if (c.kind() == ControlKind::Page && b.tabs) {
        int i = b.tabs->indexOf(b.outer);
        b.tabs->setTabVisible(i, c.visible());
        b.tabs->setTabEnabled(i, c.enabled());
        b.tabs->setTabText(i, qs(c.caption()));
        b.tabs->setTabToolTip(i, qs(c.tool_tip()));
    } else {
        b.outer->setVisible(c.visible() && !b.repeats_heading);
        b.outer->setEnabled(c.enabled());
        b.outer->setToolTip(qs(c.tool_tip()));
        if (b.placed_in && placed(c)) b.placed_in->move(b.outer, design_rect(c, b));
    }
    // Colours: the back colour is also the mandatory colour of required inputs.
    QPalette p;
    if (c.back_colour()) {
        const QColor col = to_qcolor(*c.back_colour());
        p.setColor(QPalette::Base, col);
        p.setColor(QPalette::Window, col);
        p.setColor(QPalette::Button, col);
    }
    if (c.fore_colour()) {
        const QColor col = to_qcolor(*c.fore_colour());
        p.setColor(QPalette::Text, col);
        p.setColor(QPalette::WindowText, col);
        p.setColor(QPalette::ButtonText, col);
    }
    if (c.back_colour() || c.fore_colour()) {
        b.inner->setPalette(p);
        // (A shape fills itself; a transparent label shows what lies below.)
        const bool fills = c.kind() != ControlKind::TextBox && c.kind() != ControlKind::Shape &&
                           !(c.kind() == ControlKind::Label && static_cast<forms::Label&>(c).transparent());
        b.inner->setAutoFillBackground(c.back_colour().has_value() && fills);
    } else if (b.inner->testAttribute(Qt::WA_SetPalette)) {
        b.inner->setPalette(QPalette());
        b.inner->setAutoFillBackground(false);
    }
    if (c.font_bold() || c.font_italic() || c.font_underline() || c.font_size() > 0 || !c.font_name().empty() ||
        b.inner->testAttribute(Qt::WA_SetFont)) {
        b.inner->setFont(scaled_font(control_font(c), font_scale_));
    }
}

void FormView::apply_kind(Control& c, Binding& b) {
    switch (c.kind()) {
    case ControlKind::Label: {
        auto* l = static_cast<QLabel*>(b.inner);
        l->setText(b.buddy ? qs(c.caption()) : qs(forms::plain_caption(c.caption())));
        break;
    }
    case ControlKind::TextBox: {
        auto& tb = static_cast<forms::TextBox&>(c);
        auto* e = static_cast<QLineEdit*>(b.inner);
        b.shown = display_text(c.value(), date_format());
        if (e->text() != b.shown) e->setText(b.shown);
        e->setMaxLength(tb.max_length() > 0 ? tb.max_length() : 32767);
        e->setEchoMode(tb.password() ? QLineEdit::Password : QLineEdit::Normal);
        e->setReadOnly(c.read_only());
        e->setAlignment(c.value().kind() == Value::Kind::Number || c.value().kind() == Value::Kind::Integer
                            ? Qt::AlignRight | Qt::AlignVCenter
                            : Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    case ControlKind::EditBox: {
        auto* e = static_cast<QPlainTextEdit*>(b.inner);
        b.shown = display_text(c.value(), date_format());
        if (e->toPlainText() != b.shown) e->setPlainText(b.shown);
        e->setReadOnly(c.read_only());
        break;
    }
    case ControlKind::CheckBox: {
        auto* cb = static_cast<QCheckBox*>(b.inner);
        cb->setText(qs(c.caption()));
        cb->setChecked(static_cast<forms::CheckBox&>(c).checked());
        if (c.read_only()) cb->setEnabled(false);
        break;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<forms::ComboBox&>(c);
        auto* cb = static_cast<QComboBox*>(b.inner);
        std::vector<std::string> texts;
        for (const auto& it : combo.items()) texts.push_back(it.text);
        if (texts != b.cache) {
            cb->clear();
            for (const auto& t : texts) cb->addItem(qs(t));
            b.cache = std::move(texts);
            if (cb->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
                // The width it keeps is measured again from the new items.
                cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                cb->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
            }
        }
        if (cb->isEditable() != combo.editable()) {
            cb->setEditable(combo.editable());
            if (combo.editable()) adopt_widgets(cb, &c);
        }
        cb->setCurrentIndex(combo.list_index() - 1);
        if (combo.editable()) {
            b.shown = combo.list_index() > 0 ? cb->currentText() : display_text(c.value(), date_format());
            cb->setEditText(b.shown);
        }
        if (c.read_only()) cb->setEnabled(false);
        break;
    }
    case ControlKind::OptionGroup: {
        auto& og = static_cast<forms::OptionGroup&>(c);
        auto* box = static_cast<QGroupBox*>(b.inner);
        box->setTitle(qs(c.caption()));
        if (og.options() != b.cache) {
            for (QAbstractButton* old : b.group->buttons()) {
                b.group->removeButton(old);
                old->hide();
                old->deleteLater();
            }
            // The options stand one under the other, or side by side where the group is
            // too low for that.
            const QFontMetrics fm(box->font());
            const int n = static_cast<int>(og.options().size());
            const bool across = placed(c) && c.height() > 0 && c.height() * fit_ < n * (fm.height() + 6) + 8;
            delete box->layout();
            QBoxLayout* l = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
            l->setContentsMargins(8, c.caption().empty() ? 4 : fm.height() + 2, 8, 4);
            l->setSpacing(across ? 16 : 2);
            int id = 1;
            for (const auto& o : og.options()) {
                auto* rb = new QRadioButton(qs(o), box);
                l->addWidget(rb);
                b.group->addButton(rb, id++);
            }
            if (across) l->addStretch(1);
            b.cache = og.options();
            adopt_widgets(box, &c);
        }
        const int chosen = c.value().kind() == Value::Kind::Integer ? static_cast<int>(c.value().integer()) : 0;
        b.group->setExclusive(false);
        for (QAbstractButton* rb : b.group->buttons()) {
            QSignalBlocker block(rb);
            rb->setChecked(b.group->id(rb) == chosen);
        }
        b.group->setExclusive(true);
        if (c.read_only())
            for (QAbstractButton* rb : b.group->buttons()) rb->setEnabled(false);
        break;
    }
    case ControlKind::ListBox: {
        auto& lb = static_cast<forms::ListBox&>(c);
        auto* list = static_cast<QTreeWidget*>(b.inner);
        std::vector<std::string> rows;
        rows.reserve(lb.rows().size());
        bool tabs = lb.heading().find('\t') != std::string::npos;
        for (int n = 1; n <= lb.row_count(); ++n) {
            rows.push_back(lb.visible_text(n));
            tabs = tabs || rows.back().find('\t') != std::string::npos;
        }
        // Rows of tab-separated fields are shown in columns, others as one column of fixed-pitch text.
        const std::vector<int> no_widths;
        const std::vector<int>& widths = tabs ? lb.column_widths() : no_widths;
        const QStringList head = split_fields(qs(lb.heading()), widths, tabs && lb.heading().find('\t') != std::string::npos);
        int cols = static_cast<int>(head.size());
        size_t longest = lb.heading().size();
        for (const auto& r : rows) {
            if (tabs) cols = std::max(cols, static_cast<int>(std::count(r.begin(), r.end(), '\t')) + 1);
            longest = std::max(longest, r.size());
        }
        if (list->columnCount() != cols) list->setColumnCount(cols);
        QStringList labels = head;
        while (labels.size() < cols) labels << QString();
        if (list->headerItem()->text(0) != labels.value(0) || list->columnCount() != labels.size() ||
            b.shown != qs(lb.heading()))
            list->setHeaderLabels(labels);
        b.shown = qs(lb.heading());
        list->setHeaderHidden(lb.heading().empty());
        const int char_w = QFontMetrics(list->font()).horizontalAdvance(QChar('X'));
        if (cols == 1) list->setColumnWidth(0, static_cast<int>(longest) * char_w + 12);
        else
            for (int k = 0; k + 1 < cols && k < static_cast<int>(widths.size()); ++k)
                list->setColumnWidth(k, (widths[static_cast<size_t>(k)] + 1) * char_w + 8);
        auto fill = [&](QTreeWidgetItem* item, const std::string& row) {
            const QStringList fields = split_fields(qs(row), widths, tabs);
            for (int k = 0; k < cols; ++k) item->setText(k, fields.value(k));
        };
        const size_t keep = std::min(rows.size(), b.cache.size());
        for (size_t i = 0; i < keep; ++i)
            if (rows[i] != b.cache[i]) fill(list->topLevelItem(static_cast<int>(i)), rows[i]);
        while (list->topLevelItemCount() > static_cast<int>(rows.size()))
            delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
        for (size_t i = keep; i < rows.size(); ++i) fill(new QTreeWidgetItem(list), rows[i]);
        b.cache = std::move(rows);
        list->setSelectionMode(lb.multi_select() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
        list->setCurrentItem(lb.list_index() > 0 ? list->topLevelItem(lb.list_index() - 1) : nullptr);
        if (lb.multi_select())
            for (int n = 1; n <= lb.row_count(); ++n) list->topLevelItem(n - 1)->setSelected(lb.selected(n));
        if (lb.top_index() >= 1 && lb.top_index() <= list->topLevelItemCount())
            list->scrollToItem(list->topLevelItem(lb.top_index() - 1), QAbstractItemView::PositionAtTop);
        break;
    }
    case ControlKind::Grid: {
        auto& g = static_cast<forms::Grid&>(c);
        auto* t = static_cast<QTableWidget*>(b.inner);
        const int cols = static_cast<int>(g.columns().size());
        if (t->columnCount() != cols) t->setColumnCount(cols);
        const int char_w = t->fontMetrics().averageCharWidth();
        for (int k = 0; k < cols; ++k) {
            const forms::GridColumn& col = g.columns()[k];
            if (!t->horizontalHeaderItem(k) || t->horizontalHeaderItem(k)->text() != qs(col.header))
                t->setHorizontalHeaderItem(k, new QTableWidgetItem(qs(col.header)));
            t->setColumnWidth(k, std::max(col.width, 1) * char_w + 8);
        }
        if (t->rowCount() != g.row_count()) t->setRowCount(g.row_count());
        for (int r = 0; r < g.row_count(); ++r)
            for (int k = 0; k < cols; ++k) {
                const QString text = display_text(g.cell(r + 1, k + 1), date_format());
                QTableWidgetItem* item = t->item(r, k);
                if (!item) t->setItem(r, k, item = new QTableWidgetItem);
                if (item->text() != text) item->setText(text);
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (!c.read_only() && !g.columns()[k].read_only) flags |= Qt::ItemIsEditable;
                if (item->flags() != flags) item->setFlags(flags);
                const auto fore = g.dynamic_fore_colour ? g.dynamic_fore_colour(r + 1) : std::nullopt;
                const auto back = g.dynamic_back_colour ? g.dynamic_back_colour(r + 1) : std::nullopt;
                item->setForeground(fore ? QBrush(to_qcolor(*fore)) : QBrush());
                item->setBackground(back ? QBrush(to_qcolor(*back)) : QBrush());
            }
        t->setShowGrid(g.grid_lines());
        t->setSelectionMode(g.highlight() ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
        if (g.active_row() > 0 && g.active_column() > 0) t->setCurrentCell(g.active_row() - 1, g.active_column() - 1);
        break;
    }
    case ControlKind::Button: {
        auto& btn = static_cast<forms::Button&>(c);
        auto* pb = static_cast<QPushButton*>(b.inner);
        pb->setText(qs(c.caption()));
        pb->setDefault(btn.is_default());
        if (!btn.picture().empty() && QFileInfo::exists(qs(btn.picture()))) pb->setIcon(QIcon(qs(btn.picture())));
        else pb->setIcon(QIcon());
        break;
    }
    case ControlKind::PageFrame: {
        auto& pf = static_cast<forms::PageFrame&>(c);
        auto* tabs = static_cast<QTabWidget*>(b.inner);
        tabs->setCurrentIndex(pf.active_page() - 1);
        if (tabs->tabBar()->isVisibleTo(tabs) != pf.tabs()) {
            // Without tabs the page fills the frame, without a border of its own.
            tabs->tabBar()->setVisible(pf.tabs());
            tabs->setStyleSheet(pf.tabs() ? QString() : QStringLiteral("QTabWidget::pane { border: 0; margin: 0; padding: 0; }"));
        }
        break;
    }
    case ControlKind::Image: {
        auto& img = static_cast<forms::Image&>(c);
        auto* l = static_cast<QLabel*>(b.inner);
        l->setScaledContents(img.stretch());
        l->setPixmap(img.picture().empty() ? QPixmap() : QPixmap(qs(img.picture())));
        break;
    }
    case ControlKind::Timer: {
        auto& t = static_cast<forms::Timer&>(c);
        if (t.enabled() && t.interval() > 0) {
            if (!b.timer->isActive() || b.timer->interval() != t.interval()) b.timer->start(t.interval());
        } else {
            b.timer->stop();
        }
        break;
    }
    case ControlKind::HtmlBox: {
        auto& box = static_cast<forms::HtmlBox&>(c);
        static_cast<QTextEdit*>(b.inner)->setReadOnly(!box.design_mode() || !box.enabled());
        break;
    }
    case ControlKind::PageView:
        static_cast<PageWidget*>(b.inner)->refresh();
        break;
    case ControlKind::Shape:
        static_cast<ShapeView*>(b.inner)->set_look(look_of(static_cast<forms::Shape&>(c), fit_));
        break;
    case ControlKind::Page:
    case ControlKind::Container:
        break;
    }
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

// ---- Widgets -> runtime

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
    if (!form_ || r_.applying_) return false;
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
    const bool drawn = c->kind() == ControlKind::Label || c->kind() == ControlKind::Image ||
                       c->kind() == ControlKind::Shape || c->kind() == ControlKind::Container ||
                       c->kind() == ControlKind::Page;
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

bool FormView::key_pressed(Control* c, QKeyEvent* e) {
    const ControlKind kind = c ? c->kind() : ControlKind::Container;
    const bool text_input = kind == ControlKind::TextBox || kind == ControlKind::EditBox ||
                            (kind == ControlKind::ComboBox && static_cast<forms::ComboBox*>(c)->editable());
    const int key = runtime_key(*e, kind, text_input);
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

QString FormView::typed_text(const Control& c, const Binding& b) const {
    switch (c.kind()) {
    case ControlKind::TextBox: return static_cast<QLineEdit*>(b.inner)->text();
    case ControlKind::EditBox: return static_cast<QPlainTextEdit*>(b.inner)->toPlainText();
    case ControlKind::ComboBox: return static_cast<QComboBox*>(b.inner)->currentText();
    default: return b.shown;
    }
}

bool FormView::pending(const Control& c) const {
    auto it = bind_.find(&c);
    if (it == bind_.end()) return false;
    if (c.kind() == ControlKind::ComboBox && !static_cast<const forms::ComboBox&>(c).editable()) return false;
    if (c.kind() != ControlKind::TextBox && c.kind() != ControlKind::EditBox && c.kind() != ControlKind::ComboBox)
        return false;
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

// ---------------------------------------------------------------------------------
// FormRenderer

FormRenderer::FormRenderer(forms::Runtime& rt, QMdiArea* area, QWidget* dialog_parent)
    : rt_(rt), area_(area), dialog_parent_(dialog_parent) {
    rt_.add_observer(this);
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
    --applying_;
}

void FormRenderer::focus_changed(Form& f, Control* c) {
    if (FormView* v = view(f)) v->apply_focus(c);
}

}  // namespace acc::qt
