// `sc_stock_kit_add_item` ("Add Stock Item to Kit"): one component added to a kit, opened
// with the kit item's internal code. The component is typed (a stock code, a bar code, or
// an alias, which leads to the item that supersedes it) or picked with `find_stock_item`,
// with its quantity per kit; OK appends the link in one engine call (stock/sc_relations.h,
// sc_add_link) and closes. It checks no rights itself.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_kit_add_item : public frame::Window {
public:
    sc_stock_kit_add_item();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_kit_sku;
    forms::Label& lbl_kit_desc;
    forms::TextBox& txt_sku;
    forms::Button& cmd_find;
    forms::Label& lbl_required;
    forms::Label& lbl_desc;
    forms::TextBox& txt_qty;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;

private:
    void check_sku(bool tell);
    void check_qty(bool tell);
    void ok_rule();
    std::string kit_, found_;
    frame::InputFlags flags_{frame::normal_colour};
};

void register_kit_add_window(forms::Registry& r);

}  // namespace acc::stock
