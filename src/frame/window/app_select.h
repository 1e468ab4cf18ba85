// The choice window `app_select`: a modal list of captions under a heading, opened with
// the heading followed by pairs of caption and value; hands back the value of the
// caption chosen, or an empty text when cancelled.
//
//   Value v = s.call("app_select", {Value("Report type:"), Value("Standard"), Value("1"),
//                                   Value("Wide"), Value("2")});
#pragma once

#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_select : public Window {
public:
    app_select();
    bool Load() override;
    bool Init() override;

private:
    void choose(int row);

    std::vector<Value> values_;

    // The window's controls, made with it.
    forms::Label& lbl_heading_;
    forms::ListBox& lst_choices_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_select_windows(forms::Registry& r);

}  // namespace acc::frame
