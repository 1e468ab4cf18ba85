// The renderer's arrangement helpers: the help line, the layout of placed controls, the
// fit factor of a window's captions and the split of tall forms into columns.
#include "platform/qt/form_layout.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "platform/forms/menu.h"

namespace acc::qt {

using forms::Control;
using forms::ControlKind;

QFont list_font() {
    // The system's fixed-pitch font, unless it does not report a fixed pitch (some
    // monospace fonts don't), then the first well-known one that does.
    static const QFont chosen = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (QFontInfo(f).fixedPitch()) return f;
        for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Courier New", "Courier"}) {
            QFont g(family, f.pointSize());
            g.setStyleHint(QFont::TypeWriter);
            if (QFontInfo(g).fixedPitch()) return g;
        }
        return f;
    }();
    return chosen;
}

QFont scaled_font(QFont f, double scale) {
    if (scale != 1.0) {
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * scale);
        else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * scale)));
    }
    return f;
}

QFont shrunk_font(QFont f, double scale) {
    if (scale >= 1.0 || f.pointSizeF() <= 0) return scaled_font(f, scale);
    // A window laid out smaller draws no text below the normal size (nor below its own).
    const double least = std::min(f.pointSizeF(), QApplication::font().pointSizeF());
    f.setPointSizeF(std::max(least, f.pointSizeF() * scale));
    return f;
}

QFont drawn_font(const Control& c, double scale) { return shrunk_font(control_font(c), scale); }

QFont control_font(const Control& c) {
    QFont f = c.kind() == ControlKind::ListBox ? list_font() : QApplication::font();
    if (!c.font_name().empty() && c.kind() != ControlKind::ListBox) f.setFamily(QString::fromStdString(c.font_name()));
    if (c.font_size() > 0) f.setPointSize(c.font_size());
    f.setBold(c.font_bold());
    f.setItalic(c.font_italic());
    f.setUnderline(c.font_underline());
    return f;
}

int field_chars(const forms::TextBox& t) {
    int n = t.max_length() > 0 ? t.max_length() : static_cast<int>(QString::fromStdString(t.input_mask()).size());
    // (A date is shown with its century whatever its mask.)
    if (t.value().kind() == Value::Kind::Date) n = std::max(n, 10);
    return n;
}

int heading_width(const forms::ListBox& lb) {
    int widest = 0;
    for (const QString& line : QString::fromStdString(lb.heading()).split('\n'))
        widest = std::max(widest, static_cast<int>(line.size()));
    return widest;
}

// ---- Help line

HelpLine::HelpLine() {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumHeight(fontMetrics().height() + 4);
}

QSize HelpLine::sizeHint() const { return {1, fontMetrics().height() + 4}; }
QSize HelpLine::minimumSizeHint() const { return sizeHint(); }

void HelpLine::set_help(const QString& text) {
    setText(text);
    setToolTip(text);
    update();
}

void HelpLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    const QRect room = contentsRect().adjusted(3, 0, -3, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown, foregroundRole());
}

// ---- Placed controls

bool grows_with_window(ControlKind k) {
    switch (k) {
    case ControlKind::ListBox: case ControlKind::Grid: case ControlKind::EditBox:
    case ControlKind::PageFrame: case ControlKind::Shape: case ControlKind::PageView:
        return true;
    default:
        return false;
    }
}

PlacedLayout::PlacedLayout(QWidget* host, QSize design, double factor)
    : QLayout(host), design_(design), factor_(factor) {
    setContentsMargins(0, 0, 0, 0);
}

PlacedLayout::~PlacedLayout() {
    for (Item& i : items_) delete i.item;
}

void PlacedLayout::add(QWidget* w, QRect design_rect, bool grows) {
    addChildWidget(w);
    items_.push_back({new QWidgetItem(w), design_rect, grows});
    invalidate();
}

void PlacedLayout::move(QWidget* w, QRect design_rect) {
    for (Item& i : items_)
        if (i.item->widget() == w && i.design != design_rect) {
            i.design = design_rect;
            invalidate();
            if (parentWidget() && parentWidget()->isVisible()) setGeometry(geometry());
        }
}

void PlacedLayout::set_design(QSize design) {
    if (design == design_) return;
    design_ = design;
    invalidate();
}

void PlacedLayout::addItem(QLayoutItem* item) { items_.push_back({item, QRect(), false}); }

QLayoutItem* PlacedLayout::itemAt(int i) const {
    return i >= 0 && i < count() ? items_[static_cast<size_t>(i)].item : nullptr;
}

QLayoutItem* PlacedLayout::takeAt(int i) {
    if (i < 0 || i >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<size_t>(i)].item;
    items_.erase(items_.begin() + i);
    return item;
}

QRect PlacedLayout::design_bounds() const {
    QRect bounds(QPoint(0, 0), design_);
    for (const Item& i : items_) bounds |= i.design;
    return bounds;
}

QSize PlacedLayout::scaled_size() const {
    const QRect bounds = design_bounds();
    return {static_cast<int>(std::ceil(bounds.right() * factor_)) + 1,
            static_cast<int>(std::ceil(bounds.bottom() * factor_)) + 1};
}

QSize PlacedLayout::sizeHint() const { return scaled_size(); }
QSize PlacedLayout::minimumSize() const { return scaled_size(); }

void PlacedLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const QSize base = scaled_size();
    // More room than the design needs: positions spread over it, growing controls grow.
    const double sx = factor_ * std::max(1.0, static_cast<double>(r.width()) / std::max(1, base.width()));
    const double sy = factor_ * std::max(1.0, static_cast<double>(r.height()) / std::max(1, base.height()));
    const QRect bounds = design_bounds();
    for (const Item& i : items_) {
        if (!i.item->widget()) continue;
        const QRect& d = i.design;
        // Both edges are rounded from the same scaled values, so controls that touch in
        // the design touch, and never overlap, on the screen.
        const double x0 = d.x() * sx, y0 = d.y() * sy;
        const long x = std::lround(x0), y = std::lround(y0);
        // A control across the whole width of the design stays across it (the button
        // over the top of a frame that grows with its window).
        const bool across = d.left() <= bounds.left() && d.right() >= bounds.right();
        long right = std::lround(x0 + d.width() * (i.grows || across ? sx : factor_));
        long bottom = std::lround(y0 + d.height() * (i.grows ? sy : factor_));
        // A one-line label drawn smaller than its design keeps the height of its text
        // (its font is not made smaller than the normal one).
        if (auto* l = qobject_cast<QLabel*>(i.item->widget()); l && !l->wordWrap() && d.height() > 0 && factor_ < 1.0)
            bottom = std::max(bottom, y + std::min<long>(l->fontMetrics().height(), d.height()));
        // A control the design ends at its container's edge ends there on the screen too,
        // not a pixel or two past it where the rounding of the two sizes parts them.
        long left_at = x;
        const long room_w = r.width(), room_h = r.height();
        if (right > room_w && right - room_w <= 2) {
            const long width = right - x;
            right = room_w;
            if (width <= 2) left_at = std::max(0L, room_w - std::max(width, 1L));  // a line on the edge
        }
        if (bottom > room_h && bottom - room_h <= 2) bottom = room_h;
        i.item->widget()->setGeometry(r.x() + static_cast<int>(left_at), r.y() + static_cast<int>(y),
                                      static_cast<int>(std::max(right - left_at, 0L)), static_cast<int>(std::max(bottom - y, 0L)));
    }
}

// ---- Fit factor

namespace {

QString plain(const std::string& caption) { return QString::fromStdString(forms::plain_caption(caption)); }

int indicator_room() {
    QStyle* st = QApplication::style();
    return st->pixelMetric(QStyle::PM_IndicatorWidth) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 6;
}

bool one_line_fits(const QFontMetrics& fm, const QString& text, double w, double h) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest <= w && fm.height() <= h + 1;
}

bool wrapped_fits(const QFontMetrics& fm, const QString& text, double w, double h) {
    if (h + 1 < 2 * fm.lineSpacing()) return false;
    // (Measured a little narrower: the label's own wrapping breaks a line a few pixels early.)
    const QRect need = fm.boundingRect(QRect(0, 0, static_cast<int>(w) - 3, 100000), Qt::TextWordWrap, text);
    return need.width() <= w && need.height() <= h + 1;
}

bool fits(const Control& c, double f, double font_scale) {
    // (A pixel less: the placed layout rounds both edges of a control.)
    const double w = c.width() * f - 1, h = c.height() * f;
    if (c.width() <= 0 || c.height() <= 0) return true;
    const QFontMetrics fm(drawn_font(c, font_scale));
    switch (c.kind()) {
    case ControlKind::Label: {
        const QString text = plain(c.caption());
        if (text.isEmpty() || static_cast<const forms::Label&>(c).auto_size()) return true;
        return one_line_fits(fm, text, w, h) || wrapped_fits(fm, text, w, h);
    }
    case ControlKind::Button: {
        const QString text = plain(c.caption()).trimmed();
        if (text.isEmpty()) return true;
        const auto& b = static_cast<const forms::Button&>(c);
        const int icon = !b.picture().empty() && QFileInfo::exists(QString::fromStdString(b.picture())) ? 20 : 0;
        return fm.horizontalAdvance(text) + 10 + icon <= w && fm.height() + 4 <= h + 1;
    }
    case ControlKind::CheckBox: {
        const QString text = plain(c.caption());
        return text.isEmpty() || fm.horizontalAdvance(text) + indicator_room() <= w;
    }
    case ControlKind::PageFrame: {
        // Every tab whole in its bar (the tab bar never scrolls).
        if (!static_cast<const forms::PageFrame&>(c).tabs()) return true;
        const int pad = QApplication::style()->pixelMetric(QStyle::PM_TabBarTabHSpace) + 8;
        int all = 0, pages = 0;
        for (const auto& k : c.children())
            if (k->kind() == ControlKind::Page && k->visible()) {
                ++pages;
                all += fm.horizontalAdvance(plain(k->caption())) + pad;
            }
        return (pages == 1 && all == pad) || all <= w;
    }
    case ControlKind::OptionGroup: {
        const auto& og = static_cast<const forms::OptionGroup&>(c);
        if (og.options().empty()) return true;
        int widest = 0, all = 0;
        for (const auto& o : og.options()) {
            const int need = fm.horizontalAdvance(plain(o)) + indicator_room();
            widest = std::max(widest, need);
            all += need + 8;
        }
        const int rows = static_cast<int>(og.options().size());
        const bool vertical = h >= rows * (fm.height() + 6) + 8;
        return vertical ? widest + 16 <= w : all + 16 <= w && fm.height() + 8 <= h + 1;
    }
    default:
        return true;
    }
}

}  // namespace

bool label_wraps(const Control& label, double f, double font_scale) {
    const QFontMetrics fm(drawn_font(label, font_scale));
    const QString text = plain(label.caption());
    const double w = label.width() * f - 1, h = label.height() * f;
    return !text.isEmpty() && !one_line_fits(fm, text, w, h) && h + 1 >= 2 * fm.lineSpacing();
}

bool all_fit(const std::vector<const Control*>& placed, double f, double font_scale) {
    return std::all_of(placed.begin(), placed.end(), [&](const Control* c) { return fits(*c, f, font_scale); });
}

Fit fit_placed(const std::vector<const Control*>& placed, double cap) {
    // Larger first, as far as the room allows ...
    double f = 1.0;
    while (f < cap && !all_fit(placed, f, 1.0)) f = std::min(cap, f + 0.05);
    if (cap < 1.0) f = cap;
    if (all_fit(placed, f, 1.0)) return {f, 1.0};
    // ... then a smaller font (no smaller than the application's, shrunk_font) ...
    double s = 1.0;
    while (s > 0.5 && !all_fit(placed, f, s)) s -= 0.05;
    if (all_fit(placed, f, s)) return {f, s};
    // ... and where the room is too small for the captions in the smallest font the window
    // may be drawn in (smaller than its design, or than the factor they need above it), it
    // is drawn as large as they need and scrolls in its room: a caption is never cut.
    // (Captions that do not fit at the largest factor either are left out.)
    std::vector<const Control*> helped;
    for (const Control* c : placed)
        if (fits(*c, 1.6, s)) helped.push_back(c);
    for (double g = cap; g <= 1.6; g += 0.01)
        if (all_fit(helped, g, s)) return {g, s};
    return {f, s};
}

double least_fit(const std::vector<const Control*>& placed, double font_scale, double from, double to) {
    double f = from;
    while (f < to && !all_fit(placed, f, font_scale)) f = std::min(to, f + 0.01);
    return f;
}

// ---- Columns

std::vector<size_t> split_columns(const std::vector<int>& heights, const std::vector<bool>& heading, int room,
                                  int max_columns) {
    const size_t n = heights.size();
    std::vector<long> prefix(n + 1, 0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + heights[i];
    std::vector<size_t> starts{0};
    if (prefix[n] <= room || n < 2) return starts;
    const int columns = std::min<int>(max_columns, static_cast<int>((prefix[n] + room - 1) / std::max(room, 1)));
    size_t s = 0;
    while (static_cast<int>(starts.size()) < columns) {
        const int left = columns - static_cast<int>(starts.size()) + 1;
        const double target = static_cast<double>(prefix[n] - prefix[s]) / left;
        size_t closest = 0, at_heading = 0;
        double closest_gap = 1e18, heading_gap = 1e18;
        for (size_t e = s + 1; e < n; ++e) {
            const double used = static_cast<double>(prefix[e] - prefix[s]);
            if (used > room) break;
            const double gap = std::abs(used - target);
            if (gap < closest_gap) closest_gap = gap, closest = e;
            if (heading[e] && used >= 0.6 * target && used <= 1.2 * target && gap < heading_gap)
                heading_gap = gap, at_heading = e;
        }
        const size_t e = at_heading ? at_heading : closest;
        if (e == 0) break;
        starts.push_back(e);
        s = e;
    }
    return starts;
}

}  // namespace acc::qt
