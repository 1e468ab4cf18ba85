// Drawing parts of the class library's composite controls: lines with a slant, shapes
// with a border, pictures with a border and a pointer, and pointer-aware containers
// and labels. The window runtime's plain controls carry no pointer, border or slant;
// these add what the composite controls set, for the renderer to draw.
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
// bottom left to top right; a line of no height or width lies flat.
class Line : public forms::Shape {
public:
    explicit Line(std::string name) : forms::Shape(std::move(name)) {}
    int border_width() const { return border_width_; }
    void set_border_width(int w);
    char slant() const { return slant_; }
    void set_slant(char s);
    std::optional<forms::Colour> border_colour() const { return border_colour_; }
    void set_border_colour(std::optional<forms::Colour> c);

private:
    int border_width_ = 1;
    char slant_ = '\\';
    std::optional<forms::Colour> border_colour_;
};

// A filled shape with a border and a pointer; the fill is the back colour.
class DrawnShape : public WithPointer<forms::Shape> {
public:
    using WithPointer::WithPointer;
    int border_width() const { return border_width_; }
    void set_border_width(int w);
    std::optional<forms::Colour> border_colour() const { return border_colour_; }
    void set_border_colour(std::optional<forms::Colour> c);
    // Lets what lies below show through (the fronts of the drawn buttons).
    bool transparent() const { return transparent_; }
    void set_transparent(bool b);

private:
    int border_width_ = 1;
    std::optional<forms::Colour> border_colour_;
    bool transparent_ = false;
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
