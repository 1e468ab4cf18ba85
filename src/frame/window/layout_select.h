// The layout choice `app_print_layout_select`: opened modally with a three-letter layout
// type ("SLI" invoices, "SLR" receipts ...), it lists the company's layouts of that type
// (ac_dl, by description) of the class the chosen output needs: HTML layouts for the
// HTML devices, print layouts otherwise. The layout chosen is left in `report.layout`
// (its five-character code) for the next document output; Cancel leaves it empty.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// The layout class an output device needs: "H" for the HTML devices, "P" otherwise.
std::string layout_class_of_device(const std::string& device_code);

class app_print_layout_select : public Window {
public:
    app_print_layout_select();
    bool Load() override;
    bool Init() override;

private:
    void choose(int row);
    std::vector<std::string> codes_;  // the code of each row, as stored

    // The window's controls, made with it in this order.
    forms::Label& lbl_heading_;
    forms::ListBox& lst_layouts_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_layout_select_windows(forms::Registry& r);

}  // namespace acc::frame
