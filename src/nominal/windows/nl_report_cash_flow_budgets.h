// `nl_report_cash_flow`: the year and the period the cash flow statement runs to, one
// column or three. `nl_report_budgets`: the year, the period, a department (blank: all),
// the layout (groups; with their accounts; with the postings) and the year to date or
// the period alone.
#pragma once

#include "nominal/windows/nl_report_options.h"

namespace acc::nominal {

class nl_report_cash_flow : public ReportOptionsWindow {
public:
    nl_report_cash_flow();
    bool Init() override;

private:
    void run_section(int section) override;
    void check_period();

    forms::TextBox& Text1_;
    forms::Button& cmd_find_prd_;
    forms::TextBox& Text2_;
    forms::OptionGroup& opt_layout_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    Field f1_{&Text1_}, f2_{&Text2_};
};

class nl_report_budgets : public ReportOptionsWindow {
public:
    nl_report_budgets();
    bool Init() override;

private:
    void run_section(int section) override;
    void check_period();
    void check_ok();

    forms::TextBox& Text1_;
    forms::Button& cmd_find_prd_;
    forms::TextBox& Text2_;
    forms::TextBox& Text3_;
    forms::Button& cmd_find_dept_;
    forms::Label& Label5_;
    forms::OptionGroup& opt_layout_;
    forms::CheckBox& Check1_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    Field f1_{&Text1_}, f2_{&Text2_}, f3_{&Text3_};
};

}  // namespace acc::nominal
