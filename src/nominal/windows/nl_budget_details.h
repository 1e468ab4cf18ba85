// `nl_budget_details` (`_1` and `_2`): the budget groups ("B" codes: code, description,
// sign type) and each group's yearly budget per year and department. Everything is
// written through the engine (set_budget_group, set_budget), each in one transaction.
#pragma once

#include "frame/window/window.h"

namespace acc::nominal {

class nl_budget_details : public frame::Window {
public:
    nl_budget_details();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void show_group();
    void show_budget();
    std::string group() const;

    forms::TextBox& txt_group_;
    forms::Button& cmd_find_group_;
    forms::TextBox& txt_desc_;
    forms::ComboBox& cbo_sign_;
    forms::Button& cmd_save_group_;
    forms::TextBox& txt_year_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_find_dept_;
    forms::Label& lbl_dept_name_;
    forms::TextBox& txt_budget_;
    forms::Button& cmd_save_;
    forms::ListBox& lst_budgets_;
    forms::Button& cmd_close_;
};

}  // namespace acc::nominal
