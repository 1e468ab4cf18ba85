// The painting of shapes: a box with its border, fill and cross-hatch, or a line along
// its slant in its width and style.
#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

#include "platform/forms/control.h"

namespace acc::qt {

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

ShapeLook look_of(const forms::Shape& s, double scale);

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
    void paintEvent(QPaintEvent*) override;

private:
    ShapeLook look_;
};

}  // namespace acc::qt
