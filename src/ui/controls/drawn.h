// Drawing parts of the class library's composite controls: lines with a slant, shapes
// with a border, pictures and containers with a border, and wrapping labels. The window
// runtime's shapes carry the border, slant and fill the renderer draws, and every
// control its mouse pointer; these add the borders of pictures and containers.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/control.h"

namespace acc::ui {

// The mouse pointer over a control: every control of the window runtime has one.
using forms::Pointer;

// A straight line inside its bounds: "\" from top left to bottom right, "/" from
// bottom left to top right; a line of no height or width lies flat. Its width, colour
// and style are the shape's border.
class Line : public forms::Shape {
public:
    explicit Line(std::string name) : forms::Shape(std::move(name)) { set_slant('\\'); }
};

// A filled shape with a border; the fill is the back colour, and a
// transparent one lets what lies below show through (the fronts of the drawn buttons).
class DrawnShape : public forms::Shape {
public:
    using forms::Shape::Shape;
};

// A picture with an optional single-line border, scaled to fill or keeping proportions.
class Picture : public forms::Image {
public:
    using forms::Image::Image;
    bool border() const { return border_; }
    void set_border(bool b);
    bool keep_proportions() const { return keep_proportions_; }
    void set_keep_proportions(bool b);

private:
    bool border_ = false;
    bool keep_proportions_ = false;
};

// A container with an optional border.
class Box : public forms::Container {
public:
    using forms::Container::Container;
    bool border() const { return border_; }
    void set_border(bool b);

private:
    bool border_ = false;
};

// A label that wraps its caption over several lines.
class WrapLabel : public forms::Label {
public:
    explicit WrapLabel(std::string name, std::string caption = {}) : forms::Label(std::move(name), std::move(caption)) {}
    bool word_wrap() const { return true; }
};

}  // namespace acc::ui
