/*
 * Turns a shape control's state into a ShapeLook and paints it. look_of settles whatever depends
 * on the control, so paintEvent needs only look_ and the widget's own size, palette and enabled
 * state. Painting then takes one of two paths: a line, which returns early, or a box, filled first
 * and outlined last so that the border stays on top.
 */
#include "platform/qt/shape_view.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPaintEvent>

#include "platform/qt/form_view.h"

namespace acc::qt {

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
    // Width is tested first: '/' with width 0 and height 40 becomes '|'. Without a slant even a
    // flat shape stays a box.
    l.line = !s.slant() ? 0 : s.width() <= 0 ? '|' : s.height() <= 0 ? '-' : s.slant();
    l.transparent = s.transparent();
    l.cross_hatch = s.cross_hatch();
    if (s.back_colour()) l.back = to_qcolor(*s.back_colour());
    l.curvature = std::clamp(s.curvature(), 0, 99);
    l.scale = scale;
    return l;
}

void ShapeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ShapeLook& l = look_;
    // A border that exists keeps at least one pixel: width 1 at scale 0.4 rounds to 0 but is drawn
    // as 1. Zero must return before stroking, since Qt draws a pen of width 0 one pixel wide.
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
        // Square caps win back the half pen width the end points were inset by; on a dashed line
        // they would lengthen each dash and eat into the gaps.
        if (l.style == Qt::SolidLine) pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(a, b);
        return;
    }
    const double half = pen_w / 2.0;
    // A stroke is centred on its path, so the inset keeps it inside the widget: pen 3 in 100 by 50
    // leaves a box of 97 by 47, and curvature 99 then gives radius 23.5.
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    const double radius = std::min(box.width(), box.height()) / 2.0 * l.curvature / 99.0;
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    auto fill = [&](const QBrush& brush) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        if (radius > 0) p.drawRoundedRect(box, radius, radius);
        else p.drawRect(box);
    };
    // The hatch pattern leaves gaps, so its ground goes down first, white if no colour is set; a
    // transparent shape shows what lies behind it there.
    if (!l.transparent && (l.back || l.cross_hatch)) fill(l.back.value_or(QColor(Qt::white)));
    if (l.cross_hatch) fill(QBrush(colour, Qt::DiagCrossPattern));
    if (pen_w == 0) return;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (radius > 0) p.drawRoundedRect(box, radius, radius);
    else p.drawRect(box);
}

}  // namespace acc::qt
