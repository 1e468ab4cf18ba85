// Where a window's controls stand, as data: one row per control, in design pixels.
//
//   frame::place({{list_, 10, 10, 400, 290},
//                 {lbl_hint_, 10, 306, 400, 20}});
//
// For windows that place their controls by hand; the others leave it to the layout.
#pragma once

#include <initializer_list>

#include "platform/forms/control.h"

namespace acc::frame {

struct Spot {
    forms::Control& control;
    int left, top, width, height;
};

inline void place(std::initializer_list<Spot> spots) {
    for (const Spot& s : spots) s.control.move(s.left, s.top, s.width, s.height);
}

}  // namespace acc::frame
