// A control placed where the window's constructor makes it: `placed(add<...>(...), x, y,
// w, h)` keeps the typed reference the window holds.
#pragma once

namespace acc::stock {

template <class T>
T& placed(T& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

}  // namespace acc::stock
