// `sc_stock_details_extra_desc`: the five description lines of a stock item edited
// together. Opened modally with the five lines (45 characters each: the description, the
// extra description and lines 3 to 5); hands back an empty text when cancelled, else the
// five lines as one text of 225 characters in the same order. It writes nothing.
#pragma once

#include <array>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_details_extra_desc : public frame::Window {
public:
    sc_stock_details_extra_desc();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    std::array<forms::TextBox*, 5> txt_line{};
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
};

void register_stock_details_extra_desc(forms::Registry& r);

}  // namespace acc::stock
