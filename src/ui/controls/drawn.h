// Drawing parts of the class library's composite controls: lines with a slant, shapes
// with a border, pictures with a border and a pointer, and pointer-aware containers
// and labels. The window runtime's shapes carry the border, slant and fill the renderer
// draws; these add the pointer and the borders of pictures and containers.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/control.h"

namespace acc::ui {

// The mouse pointer shown over a control.
enum class Pointer { Normal, Hand, DownArrow, UpArrow };

// Adds a mouse pointer to a control class.
template <class Base>
class WithPointer : public Base {
public:
    using Base::Base;
    Pointer pointer() const { return pointer_; }
    void set_pointer(Pointer p) {
        if (pointer_ != p) {
            pointer_ = p;
            this->changed();
        }
    }

private:
    Pointer pointer_ = Pointer::Normal;
};

// A straight line inside its bounds: "\" from top left to bottom right, "/" from
// bottom left to top right; a line of no height or width lies flat. Its width, colour
// and style are the shape's border.
class Line : public forms::Shape {
public:
    explicit Line(std::string name) : forms::Shape(std::move(name)) { set_slant('\\'); }
};

// A filled shape with a border and a pointer; the fill is the back colour, and a
// transparent one lets what lies below show through (the fronts of the drawn buttons).
class DrawnShape : public WithPointer<forms::Shape> {
public:
    using WithPointer::WithPointer;
};

// A picture with an optional single-line border, scaled to fill or keeping proportions.
class Picture : public WithPointer<forms::Image> {
public:
    using WithPointer::WithPointer;
    bool border() const { return border_; }
    void set_border(bool b);
    bool keep_proportions() const { return keep_proportions_; }
    void set_keep_proportions(bool b);

private:
    bool border_ = false;
    bool keep_proportions_ = false;
};

// A container with a pointer and an optional border.
class Box : public WithPointer<forms::Container> {
public:
    using WithPointer::WithPointer;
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
