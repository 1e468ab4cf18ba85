// The inputs of a window that are missing or wrong, and the colours that show it. A window
// keeps each input's checked state as a value (an InputFlags, or a flag of its own) and
// decides from that alone what it allows (OK, Save, a page's red caption); the colour
// only shows the state and is never read back.
#pragma once

#include <optional>
#include <set>

#include "platform/forms/control.h"

namespace acc::frame {

// The background of an input whose value is missing or wrong, the one colour of every
// window for it.
inline constexpr forms::Colour mandatory_colour = forms::rgb(255, 200, 200);
// The background of an input that holds a valid value, in windows that paint it.
inline constexpr forms::Colour normal_colour = forms::rgb(255, 255, 255);

// Which inputs of a window are missing or wrong: kept as the window's state, and shown by
// the inputs' colour (the mandatory colour while flagged, `valid` otherwise; none leaves
// the input without a background of its own).
class InputFlags {
public:
    explicit InputFlags(std::optional<forms::Colour> valid = std::nullopt) : valid_(valid) {}

    void set(forms::Control& c, bool wrong) {
        if (wrong) on_.insert(&c);
        else on_.erase(&c);
        c.set_back_colour(wrong ? std::optional<forms::Colour>(mandatory_colour) : valid_);
    }
    bool operator()(const forms::Control& c) const { return on_.count(&c) > 0; }
    bool any() const { return !on_.empty(); }

private:
    std::optional<forms::Colour> valid_;
    std::set<const forms::Control*> on_;
};

}  // namespace acc::frame
