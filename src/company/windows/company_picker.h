// The company picker `find_company`: a modal list of the companies of `sys_co` in code
// order; a click on a row hands back the company's code (1-8), name (9-48) and
// alternative data location (49-168), 168 characters; Cancel or Esc an empty text.
//
//   Value picked = s.call("find_company", {Value(own_code)});  // own company left out
//
// Given a parameter (even an empty one) the caption is "Copy from Company/Organization"
// and the company of that code is not listed.
#pragma once

#include "frame/window/window.h"

namespace acc::company {

class find_company : public frame::Window {
public:
    find_company();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr const char* caption_all = "Companies/Organizations";
    static constexpr const char* caption_copy = "Copy from Company/Organization";

private:
    void choose(int row);
    std::vector<std::string> results_;  // the result row of each listed company

    // The window's controls, made with it.
    forms::ListBox& lst_companies_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::company
