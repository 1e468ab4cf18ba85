// `setup_sc_disc_descriptions`: the names of the five discount bands (on retail) and the
// five markup bands (from cost), for sales and for purchases, eight characters each. OK
// writes both sets through the engine (stock/sc_codes.h) for a user who may change the
// set-up; a view-only user's OK writes nothing.
#pragma once

#include <array>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class setup_sc_disc_descriptions : public frame::Window {
public:
    setup_sc_disc_descriptions();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void ok();
    // One group (sales or purchases): its heading, the two column headings and ten boxes,
    // D1-D5 then M1-M5.
    struct Group {
        forms::Label* heading = nullptr;
        forms::Label* discount = nullptr;
        forms::Label* markup = nullptr;
        std::array<forms::TextBox*, 10> boxes{};
    };
    Group add_group(const char* prefix, const char* caption);

    std::array<Group, 2> groups_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

void register_band_description_windows(forms::Registry& r);

}  // namespace acc::stock
