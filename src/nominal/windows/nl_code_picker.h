// What the report-group and budget-group pickers share: a modal list of general codes
// opened beside the mouse pointer, one at a time, reloaded each time it gets the
// focus; a click on a row with a code hands the code back, Cancel or Esc nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class NlCodePicker : public frame::Window {
public:
    // `heading`: the list's column captions; `note`: the text under the list; `table`: the
    // table the rows are read from (the window does not open without it).
    NlCodePicker(std::string name, std::string caption, std::string heading, std::string note,
                 std::string_view table = "ac_cd");
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

protected:
    // A row listed: the code it hands back and the row shown (beginning with the code).
    struct Row {
        std::string code, shown;
    };
    virtual std::vector<Row> rows() = 0;
    // Whether the user may open the codes' own window from the Setup button.
    virtual bool may_setup() const = 0;
    // Opens the codes' own window.
    virtual void setup_codes() = 0;
    void reload();

private:
    std::vector<std::string> codes_;  // the code of each row listed

    // The window's controls, made with it.
    forms::ListBox& list1_;
    forms::Label& lbl_note_;
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::nominal
