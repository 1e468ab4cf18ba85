// `sl_report_daybook`: the choices of the sales daybook (windows/daybook_print.h) on the
// daybook windows' base (windows/daybook_window.h), with the sales employee and currency
// filters and the eight optional columns. Opened from the menu, or by the sales
// transaction list with its dates, type index, department and outstanding-only tick.
#pragma once

#include "sales/windows/daybook_window.h"

namespace acc::sales {

class sl_report_daybook : public DaybookWindow {
public:
    sl_report_daybook();
    bool Init() override;

    const std::string& employee_id() const { return employee_id_; }

private:
    bool own_inputs_ok() const override { return employee_ok_ && currency_ok_; }
    frame::Result<bool> run_daybook() override;
    void employee_check();
    void currency_check();

    forms::Label& lbl_employee_;
    forms::TextBox& txt_employee_;
    forms::Button& cmd_find_employee_;
    forms::Label& lbl_employee_name_;
    forms::Label& lbl_currency_;
    forms::TextBox& txt_currency_;
    forms::Button& cmd_find_currency_;
    forms::Label& lbl_currency_desc_;
    std::array<forms::CheckBox*, 8> columns_{};

    std::string employee_id_;
    bool employee_ok_ = true, currency_ok_ = true;
};

}  // namespace acc::sales
