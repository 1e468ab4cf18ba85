// `sc_stock_merge`: merges another stock item into the item shown, opened by the stock
// item window's Merge Items with the item's internal code and the window's own name. The
// item to drop is typed (a stock code, an alias or a bar code) or picked with
// `find_stock_item`; "Merge stock item data" is preset by the stock settings (slot 174).
// OK asks to confirm, shows the busy window "Merging stock items..." while the engine
// merges (stock/sc_relations.h, sc_join_items, under the calling window's soft lock) and
// has the calling window show the item again. It makes no alias and hands nothing back.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_merge : public frame::Window {
public:
    sc_stock_merge();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::TextBox& txt_other;
    forms::Button& cmd_find;
    forms::Label& lbl_other_desc;
    forms::CheckBox& chk_merge;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_help;

private:
    // Checks the item typed; `tell`: say what is wrong.
    bool check_other(bool tell);
    void merge();
    std::string scode_, sku_, caller_, other_;
    bool may_ = false;
    frame::InputFlags flags_{frame::normal_colour};
};

void register_stock_merge_window(forms::Registry& r);

}  // namespace acc::stock
