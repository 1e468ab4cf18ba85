// The cost method window `sc_list_cost_methods`: how a cost was worked out. Opened with a
// cost method trace (the letters of the costing steps, sc_proc.h), the item's SKU and
// description; it lists each letter with its meaning (`sc_cost_method_desc`) in the order
// the steps ran. It returns nothing.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

// The rows the window lists for a trace: each letter, two blanks and its meaning.
std::vector<std::string> cost_method_rows(std::string_view trace);

class sc_list_cost_methods : public frame::Window {
public:
    sc_list_cost_methods();
    bool Load() override;
    bool Init() override;

private:
    forms::Label& lbl_item_;
    forms::ListBox& list1_;
    forms::Button& cmd_close_;
};

void register_cost_method_window(forms::Registry& r);

}  // namespace acc::stock
