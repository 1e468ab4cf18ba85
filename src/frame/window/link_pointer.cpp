// The pointing hand over live links.
#include "frame/window/link_pointer.h"

#include <memory>

namespace acc::frame {

void link_pointer(forms::Control& c, std::function<bool()> live) {
    auto show = std::make_shared<std::function<void()>>([&c, live = std::move(live)] {
        c.set_pointer(live() ? forms::Pointer::hand : forms::Pointer::normal);
    });
    auto enter = std::move(c.on_mouse_enter);
    c.on_mouse_enter = [show, enter] {
        (*show)();
        if (enter) enter();
    };
    auto move = std::move(c.on_mouse_move);
    c.on_mouse_move = [show, move] {
        (*show)();
        if (move) move();
    };
}

}  // namespace acc::frame
