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

void Picture::set_border(bool b) { if (assign(border_, b)) changed(); }
void Picture::set_keep_proportions(bool b) { if (assign(keep_proportions_, b)) changed(); }

void Box::set_border(bool b) { if (assign(border_, b)) changed(); }

}  // namespace acc::ui
