// The windows of the nominal ledger and what they share: registration by name, the
// colour of an input whose value is missing or wrong, and the settings and rights the
// windows read of the open company.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "frame/procs/data_access.h"
#include "platform/forms/control.h"
#include "platform/forms/registry.h"

namespace acc::frame {
class Session;
}

namespace acc::nominal {

// Registers every window of the nominal ledger (account window in both layouts,
// account picker, report-group maintenance and pickers).
void register_nominal_windows(forms::Registry& r);

// The colour of an input that is missing or wrong.
inline constexpr forms::Colour mandatory_colour = forms::rgb(255, 200, 200);

// Which inputs of a window are missing or wrong: kept as the window's state, and shown by
// the inputs' colour (never read back from it).
class InputFlags {
public:
    void set(forms::Control& c, bool wrong) {
        if (wrong) on_.insert(&c);
        else on_.erase(&c);
        c.set_back_colour(wrong ? std::optional<forms::Colour>(mandatory_colour) : std::nullopt);
    }
    bool operator()(const forms::Control& c) const { return on_.count(&c) > 0; }
    bool any() const { return !on_.empty(); }

private:
    std::set<const forms::Control*> on_;
};

}  // namespace acc::nominal
