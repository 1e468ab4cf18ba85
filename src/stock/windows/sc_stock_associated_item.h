// `sc_stock_associated_item` ("Associated Item"): an item usually sold with the top item,
// with the usual quantity (an "A" link of sc_xr). Opened with the top item's internal code
// it adds a link on OK (sc_add_link); opened with the record number of a link it shows
// that link under the link's record lock (closing unshown when another window or user
// holds it) and OK changes its item and quantity (sc_change_associated_link), "Remove"
// deletes it (sc_remove_link). The stock code is typed (a bar code or an alias leads to
// its item) or picked with `find_stock_item`; the inputs say what is wrong as they are
// left, silent while the pointer rests on Find, Remove, Help or Cancel. It checks no
// rights itself.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_associated_item : public frame::Window {
public:
    sc_stock_associated_item();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_top_sku;
    forms::Label& lbl_top_desc;
    forms::TextBox& txt_sku;
    forms::Button& cmd_find;
    forms::Label& lbl_desc;
    forms::TextBox& txt_qty;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_remove;
    forms::Button& cmd_help;

private:
    void check_sku(bool tell);
    void check_qty(bool tell);
    void ok_rule();
    void save();
    void remove();
    bool quiet() const { return over_button_; }

    std::string top_, found_;
    int64_t recno_ = 0;
    bool over_button_ = false;
    frame::InputFlags flags_{frame::normal_colour};
};

void register_associated_item_window(forms::Registry& r);

}  // namespace acc::stock
