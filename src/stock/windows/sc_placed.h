// A control placed where the window's constructor makes it: `placed(add<...>(...), x, y,
// w, h)` keeps the typed reference the window holds.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace acc::stock {

template <class T>
T& placed(T& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

// A caption ("<name>_caption", `cw` wide) and the label beside it that shows a value
// (`vw` wide), on one line: the value's label.
template <class W>
forms::Label& captioned(W& w, const char* name, const char* caption, int x, int y, int cw, int vw) {
    placed(w.template add<forms::Label>(std::string(name) + "_caption", caption), x, y, cw, 20);
    return placed(w.template add<forms::Label>(name), x + cw, y, vw, 20);
}

}  // namespace acc::stock
