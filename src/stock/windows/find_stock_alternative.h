// `find_stock_alternative`: the modal picker of an item's alternative items, opened with
// the item's internal code; the item picker's right click opens it. It lists the item's
// alternatives in both directions (stock/sc_item_lists.h, sc_list_alternatives) and hands
// back the chosen item's stock code, or an empty text when nothing was chosen. The
// session's return data is left as it was. It writes nothing.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class find_stock_alternative : public frame::Window {
public:
    find_stock_alternative();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::ListBox& lst_alternatives;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;

private:
    void choose();
    std::vector<std::string> codes_;  // the internal code of each row
};

void register_stock_alternative_picker(forms::Registry& r);

}  // namespace acc::stock
