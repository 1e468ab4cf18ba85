// The ledger set-up window `app_ledger_setup`: asked while a new company's data set is
// created, it takes the account period type, the number of periods in the financial
// year and the year's start date, and hands back the 19-character set-up answer
// (empty when cancelled), with the chart of accounts chosen: the built-in chart or one of
// the templates of `sys_ca`.
#pragma once

#include "frame/window/window.h"

namespace acc::company {

class app_ledger_setup : public frame::Window {
public:
    app_ledger_setup();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    // Colours the boxes that hold no usable value and enables OK only when all do.
    bool check();

    // The window's controls, made with it.
    forms::Label& lbl_company_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_periods_;
    forms::TextBox& txt_periods_;
    forms::Label& lbl_start_;
    forms::TextBox& txt_start_;
    forms::Label& lbl_chart_;
    forms::ComboBox& cbo_chart_;  // 0 the built-in chart, else the record number in sys_ca
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::company
