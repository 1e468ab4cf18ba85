// Setters of the drawing parts: each tells the renderer when something changed.
#include "ui/controls/drawn.h"

namespace acc::ui {

namespace {
template <class T>
bool assign(T& field, const T& v) {
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

void Line::set_border_width(int w) { if (assign(border_width_, w)) changed(); }
void Line::set_slant(char s) { if (assign(slant_, s)) changed(); }
void Line::set_border_colour(std::optional<forms::Colour> c) { if (assign(border_colour_, c)) changed(); }

void DrawnShape::set_border_width(int w) { if (assign(border_width_, w)) changed(); }
void DrawnShape::set_border_colour(std::optional<forms::Colour> c) { if (assign(border_colour_, c)) changed(); }
void DrawnShape::set_transparent(bool b) { if (assign(transparent_, b)) changed(); }

void Picture::set_border(bool b) { if (assign(border_, b)) changed(); }
void Picture::set_keep_proportions(bool b) { if (assign(keep_proportions_, b)) changed(); }

void Box::set_border(bool b) { if (assign(border_, b)) changed(); }

}  // namespace acc::ui
