// Where a window's widgets stand: controls at the places the window gives them, or in
// rows and columns; the sizes of widgets and of the window; the widgets of controls added
// to or removed from an open window.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "platform/forms/menu.h"
#include "platform/qt/control_kinds.h"
#include "platform/qt/form_view.h"

namespace acc::qt {

namespace {

// Captions compared as a user reads them: blanks collapsed, case kept.
QString simplified(const std::string& s) { return QString::fromStdString(s).simplified(); }

// The width of a box that holds `chars` characters of the widget's font.
int width_for_chars(const QWidget* w, int chars) { return QFontMetrics(w->font()).averageCharWidth() * chars + 16; }

constexpr int widest_box = 50;  // characters; longer values scroll inside their box

// Text boxes and lists sized from the number of characters they hold.
void size_from_content(Control& c, QWidget* w) {
    if (auto size = kind_ops(c.kind()).size) size(c, w);
}

bool expands(const Control& c) { return kind_ops(c.kind()).expands(c); }

}  // namespace

// As wide as its field (its width, mask or date), or as the value it opens with when
// nothing bounds it.
void size_text_box(Control& c, QWidget* w) {
    const int n = field_chars(static_cast<forms::TextBox&>(c));
    const int shown = static_cast<int>(static_cast<QLineEdit*>(w)->text().size());
    if (n > 0) w->setFixedWidth(width_for_chars(w, std::min(std::max(n, 4) + 1, widest_box)));
    else w->setMinimumWidth(width_for_chars(w, std::min(std::max(shown + 2, 30), widest_box)));
}

// As wide as its items, measured when the layout asks (and again when the items change,
// sync_combo_box): not AdjustToContents, whose own timer resizes the box a moment after
// its items change, over the layout's width, whenever it happens to fire.
void size_combo_box(Control&, QWidget* w) {
    static_cast<QComboBox*>(w)->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    w->setMaximumWidth(width_for_chars(w, widest_box));
    w->setMinimumWidth(width_for_chars(w, 12));
}

void size_list_box(Control& c, QWidget* w) {
    auto& lb = static_cast<forms::ListBox&>(c);
    // A list the window gives a width keeps it (longer rows scroll inside it); others are
    // as wide as their first rows.
    int chars = lb.visible_width();
    if (chars <= 0)
        for (int n = 1; n <= std::min(lb.row_count(), 50); ++n)
            chars = std::max(chars, static_cast<int>(QString::fromStdString(lb.visible_text(n)).size()));
    chars = std::max(chars, heading_width(lb));
    w->setMinimumWidth(std::min(width_for_chars(w, std::max(chars, 20)) + 24, 1000));
    const int lines = std::max(8, lb.visible_rows());
    w->setMinimumHeight(QFontMetrics(w->font()).lineSpacing() * lines + (lb.visible_rows() > 0 ? 40 : 30));
}

// The least height of a list or edit box in a window too tall for its room: four lines.
namespace {
// Lists, grids and edit boxes: what follows them starts a row of its own.
bool many_lines(const Control& c) {
    return c.kind() == ControlKind::ListBox || c.kind() == ControlKind::Grid || c.kind() == ControlKind::EditBox;
}
int least_lines_height(const QWidget* w) { return QFontMetrics(w->font()).lineSpacing() * 4 + 30; }
}  // namespace

// ---- Placed controls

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

// ---- Rows

namespace {

// A row of a laid-out window: a caption and what stands in the field column, or one
// widget across both columns.
struct Row {
    QWidget* label = nullptr;
    QHBoxLayout* fields = nullptr;
    QWidget* whole = nullptr;
    bool heading = false;   // a column may start here
    bool buttons = false;   // a row of buttons only
    bool expanding = false; // a field takes the rest of the row
    QWidget* shrinks = nullptr;  // a list or edit box across the row, that may show fewer lines
    bool label_unseen = false;   // its caption is not drawn (hidden, or the list's header says it)
};

}  // namespace

// Controls without positions, in rows, built in steps: the rows gathered from the
// controls, fitted to the room (lists shortened, then the rows split into columns), the
// lists across a row narrowed to their column, and the rows laid out.
struct FormView::RowsBuild {
    FormView& view;
    QWidget* host;
    const Kids& kids;
    std::vector<Control*>* bottom;  // the window's button row (top level only)
    std::vector<Row> rows;
    size_t trailing;          // from here on only buttons (the window's button row)
    bool after_input = false;  // the last row ends with an input, a marker or a button beside one

    RowsBuild(FormView& v, QWidget* h, const Kids& k, std::vector<Control*>* b)
        : view(v), host(h), kids(k), bottom(b), trailing(k.size()) {
        while (trailing > 0 && (kids[trailing - 1]->kind() == ControlKind::Button ||
                                kids[trailing - 1]->kind() == ControlKind::Timer))
            --trailing;
    }

    size_t next_kid(size_t from) const {
        while (from < kids.size() && kids[from]->kind() == ControlKind::Timer) ++from;
        return from;
    }
    Row& field_row(QWidget* label) {
        Row r;
        r.label = label;
        r.fields = new QHBoxLayout;
        r.fields->setContentsMargins(0, 0, 0, 0);
        r.fields->setSpacing(6);
        rows.push_back(r);
        return rows.back();
    }
    void add_field(Row& r, Control& c, QWidget* w) {
        size_from_content(c, w);
        r.fields->addWidget(w, expands(c) ? 1 : 0);
        r.expanding = r.expanding || expands(c);
        if (many_lines(c)) r.shrinks = w;
    }
    void whole_row(QWidget* w, bool heading) {
        Row r;
        r.whole = w;
        r.heading = heading;
        rows.push_back(r);
        after_input = false;
    }
    bool value_label(size_t at) const {
        return at < kids.size() && kids[at]->kind() == ControlKind::Label &&
               static_cast<forms::Label&>(*kids[at]).shows_value();
    }

    // A label names the input after it; markers and buttons after an input stand beside
    // it; an input without a label lines up under the one before; other labels, lists and
    // frames take a row of their own.
    void gather() {
        for (size_t i = 0; i < kids.size(); ++i) {
            Control& c = *kids[i];
            const ControlKind k = c.kind();
            QWidget* w = view.build_control(c, host);
            if (!w) continue;
            if (k == ControlKind::Button) add_button(i, w);
            else if (k == ControlKind::Label) i = add_label(i, w);
            else if (k == ControlKind::Shape) w->setFixedSize(0, 0);  // a frame only means something around placed controls
            else if (kind_ops(k).in_field_column) {
                add_field(field_row(nullptr), c, w);
                after_input = k != ControlKind::CheckBox && !many_lines(c);
            } else {
                size_from_content(c, w);
                whole_row(w, false);
                if (many_lines(c)) rows.back().shrinks = w;
            }
        }
        for (Row& r : rows)
            if (r.fields && !r.expanding) r.fields->addStretch(1);
    }

    void add_button(size_t i, QWidget* w) {
        auto& b = static_cast<forms::Button&>(*kids[i]);
        if (bottom && (i >= trailing || b.is_default() || b.is_cancel())) {
            bottom->push_back(&b);
            return;
        }
        if (after_input && !rows.empty() && rows.back().fields) {
            rows.back().fields->addWidget(w);
            return;
        }
        if (rows.empty() || !rows.back().buttons) {
            Row& r = field_row(nullptr);
            r.buttons = true;
            r.fields->addStretch(1);
            r.expanding = true;
        }
        rows.back().fields->addWidget(w);
    }

    // The label at `i` as a caption, a marker, a heading or a note; the index of the last
    // control it took.
    size_t add_label(size_t i, QWidget* w) {
        Control& c = *kids[i];
        const size_t n1 = next_kid(i + 1), n2 = next_kid(n1 + 1);
        // A label the window fills in shows a value: it never names what follows it.
        const bool value = static_cast<forms::Label&>(c).shows_value();
        const bool names_next = n1 < kids.size() && kind_ops(kids[n1]->kind()).takes_label;
        // Caption, words on the input, input: the words are longer than a caption.
        const bool names_after_hint =
            !value && !names_next && !c.caption().empty() && n1 < kids.size() &&
            kids[n1]->kind() == ControlKind::Label && !value_label(n1) && n2 < kids.size() &&
            kind_ops(kids[n2]->kind()).takes_label &&
            QString::fromStdString(kids[n1]->caption()).size() > QString::fromStdString(c.caption()).size();
        const QString text = QString::fromStdString(forms::plain_caption(c.caption()));
        // A caption followed by the value it names ("Date Raised" and the date).
        static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
        const bool names_value = !value && !names_next && text.contains(letter) && n1 < kids.size() &&
                                 kids[n1]->kind() == ControlKind::Label &&
                                 (text.trimmed().endsWith(':') || (value_label(n1) && text.size() <= 40));
        // A short text after an input is its marker ("[required]"), beside it, and so is
        // a value after one (the weekday of a date, the name of a code) short of a note.
        // ("[required]" before the next caption and its input, but not a caption of its own
        // with longer words on its input after it.)
        // Words that begin with the input's unit ("%   (negative value ...)") go on with
        // the input before them, however long.
        const QString trimmed = text.trimmed();
        const bool goes_on = trimmed.startsWith('%');
        const bool marker = (value && text.size() <= 60) ||
                            (!names_value && !trimmed.endsWith(':') && !names_after_hint && (text.size() <= 24 || goes_on));
        if (!names_next && marker && after_input && !rows.empty() && rows.back().fields) {
            rows.back().fields->addWidget(w);
            return i;
        }
        // "Caption:" followed by a label, or a caption by a value: the label shows the
        // captioned value.
        if (names_value) {
            Row& r = field_row(w);
            r.fields->addWidget(view.build_control(*kids[n1], host));
            after_input = true;  // short words after the value continue its line
            return n1;
        }
        if (names_next || names_after_hint) return add_captioned(c, w, names_next ? n1 : n2, names_after_hint ? n1 : 0);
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
                if (QWidget* cw = view.build_control(*kids[k], host)) column->addWidget(cw);
            whole_row(group, true);
            return last - 1;
        }
        // A heading or a note across the window.
        if (text.size() > 60) {
            auto* l = static_cast<QLabel*>(w);
            l->setWordWrap(true);
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            l->setMinimumWidth(width_for_chars(l, 40));
        }
        whole_row(w, true);
        return i;
    }

    // The caption `c` (widget `w`) of the input at `at`, with the words at `hint` (when
    // not 0) between them beside the input; returns `at`.
    size_t add_captioned(Control& c, QWidget* w, size_t at, size_t hint) {
        Control& field = *kids[at];
        QWidget* fw = view.build_control(field, host);
        view.bind_[&c].buddy = true;
        static_cast<QLabel*>(w)->setBuddy(view.bind_[&field].inner);
        view.apply(c);
        Row& r = field_row(w);
        r.label_unseen = !c.visible() || (field.kind() == ControlKind::ListBox &&
                                          simplified(c.caption()) ==
                                              simplified(static_cast<forms::ListBox&>(field).heading()));
        add_field(r, field, fw);
        // The words between a caption and its input explain the input: beside it.
        if (hint) r.fields->addWidget(view.build_control(*kids[hint], host));
        after_input = !many_lines(field);
        return at;
    }

    // A window too tall for its room: lists and edit boxes show fewer lines (they scroll
    // inside) before the rows are split into columns; the first row of each column.
    std::vector<size_t> fit_to_room() {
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
        const int room_h = view.room().height() - view.status_->minimumHeight() - bar - 24;
        long total = 0, spare = 0;
        for (int h : heights) total += h;
        for (const Row& r : rows)
            if (r.shrinks) spare += std::max(0, r.shrinks->minimumHeight() - least_lines_height(r.shrinks));
        if (total > room_h && spare > 0) {
            const double share = std::min(1.0, static_cast<double>(total - room_h) / spare);
            for (size_t i = 0; i < rows.size(); ++i) {
                QWidget* w = rows[i].shrinks;
                if (!w) continue;
                const int cut =
                    static_cast<int>(std::ceil(share * std::max(0, w->minimumHeight() - least_lines_height(w))));
                w->setMinimumHeight(w->minimumHeight() - cut);
                heights[i] -= cut;
            }
        }
        return split_columns(heights, headings, room_h, 3);
    }

    // Lists and edit boxes across a row are no wider than their column's share of the room
    // (their lines scroll inside them).
    void narrow_lists(int columns) {
        const int column_w = (view.room().width() - 24 * (columns - 1) - 2 * 24) / columns;  // (margins and the scroll bar)
        for (Row& r : rows) {
            if (!r.shrinks) continue;
            // (A caption that is not drawn takes no room from it.)
            const int room_w = column_w - (r.label && !r.label_unseen ? r.label->sizeHint().width() + 12 : 0);
            if (r.shrinks->minimumWidth() > room_w) r.shrinks->setMinimumWidth(std::max(room_w, 120));
        }
    }

    // The rows into form layouts, one a column from each of `starts`.
    void lay_out(const std::vector<size_t>& starts) {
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
};

void FormView::build_rows(QWidget* host, const Kids& kids, std::vector<Control*>* bottom) {
    RowsBuild b(*this, host, kids, bottom);
    b.gather();
    std::vector<size_t> starts{0};
    if (bottom && b.rows.size() > 1) starts = b.fit_to_room();
    if (bottom) b.narrow_lists(static_cast<int>(starts.size()));
    b.lay_out(starts);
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

// ---- The window's size

QSize FormView::room() const {
    const QSize frame = frame_allowance;
    if (r_.area_ && !form_->modal()) {
        // The main window may just have gained a menu bar or status bar: lay it out first.
        if (QLayout* l = r_.area_->window()->layout()) l->activate();
        return r_.area_->viewport()->size() - frame;
    }
    const QScreen* screen = r_.dialog_parent_ && r_.dialog_parent_->screen() ? r_.dialog_parent_->screen()
                                                                             : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - frame : QSize(1024, 728);
}

// The width the window's title bar needs for the whole caption beside its icon and its
// buttons.
int FormView::title_width() const {
    if (!top_ || form_->caption().empty()) return 0;
    return title_bar_width(top_, QString::fromStdString(form_->caption()));
}

int title_bar_width(const QWidget* top, const QString& title) {
    if (!top || title.isEmpty()) return 0;
    QStyle* style = top->style();
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(top)) {
        // The title's room at some width, and what the frame, icon and buttons take of it.
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.text = title;
        opt.icon = sub->windowIcon();
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = static_cast<int>(sub->windowState());
        opt.subControls = QStyle::SC_All;
        const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        constexpr int probe = 1000;
        opt.rect = QRect(0, 0, probe, style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
        const int label = style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width();
        // (The style cuts the title to its label's width less 14 pixels.)
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        return fm.horizontalAdvance(title) + 14 + 2 + (probe - label) + 2 * frame;
    }
    QFont bold = top->font();
    bold.setBold(true);
    const int bar = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, top), 30);
    return QFontMetrics(bold).horizontalAdvance(title) + 4 * bar + 24;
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
    QSize want(std::max({content.width(), bar_w, title_width()}), content.height() + bar_h + status_h);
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

// A label of a window laid out in rows was given a caption its row has no room for
// (a result shown after the user acted): the window grows to its content again, as far
// as its room allows, rather than scrolling it.
void FormView::grow_to_content() {
    if (!top_ || top_placed_ || following_user_ || !scroll_ || !content_ || closing_) return;
    if (content_->layout()) content_->layout()->activate();
    const QSize need = content_->sizeHint(), has = scroll_->viewport()->size();
    if (need.width() <= has.width() && need.height() <= has.height()) return;
    fit_to_content();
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

// ---- Controls added and removed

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
    rebuild_content();
    fit_to_content();
    apply_focus(form_->focus());
}

void FormView::rebuild_content() {
    for (auto& [ctl, b] : bind_)
        if (b.timer) b.timer->deleteLater();
    bind_.clear();
    owner_.clear();
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    build_content();
}

bool FormView::rows_fit() const {
    if (!content_ || !body_) return true;
    if (content_->layout()) content_->layout()->activate();
    const QSize content = content_->minimumSizeHint().expandedTo(content_->sizeHint().boundedTo(content_->minimumSizeHint()));
    QSize bar(0, 0);
    if (auto* b = body_->findChild<QWidget*>(QStringLiteral("button_row"), Qt::FindDirectChildrenOnly)) bar = b->sizeHint();
    const QSize r = room();
    return std::max(content.width(), bar.width()) <= r.width() &&
           content.height() + bar.height() + status_->minimumHeight() <= r.height();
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

}  // namespace acc::qt
