// `nl_report_profit_loss`: three sections, each with its own output and Run Report:
// periods of one year (one column or a column per period, optionally one department),
// the same periods year beside year, and the two-column report.
#pragma once

#include "nominal/windows/nl_report_options.h"

namespace acc::nominal {

class nl_report_profit_loss : public ReportOptionsWindow {
public:
    nl_report_profit_loss();
    bool Init() override;

private:
    void run_section(int section) override;
    void check_sections();
    void year1();
    void year3();
    void first_year2();
    void last_year2();
    void layout_follows_span();

    forms::Label& Label1_;
    forms::TextBox& Text1_;
    forms::Button& cmd_find_prd1_;
    forms::TextBox& Text4_;
    forms::TextBox& Text2_;
    forms::TextBox& Text3_;
    forms::Button& cmd_find_dept1_;
    forms::Label& Label5_;
    forms::ComboBox& Combo1_;
    forms::CheckBox& Check1_;
    forms::CheckBox& Check3_;
    ui::reportoutput& cmd_report1_;
    forms::Label& Label2_;
    forms::TextBox& Text6_;
    forms::Button& cmd_find_prd2_;
    forms::TextBox& Text8_;
    forms::TextBox& Text7_;
    forms::TextBox& Text9_;
    forms::TextBox& Text5_;
    forms::Button& cmd_find_dept2_;
    forms::Label& Label13_;
    forms::CheckBox& Check2_;
    ui::reportoutput& cmd_report2_;
    forms::Label& Label3_;
    forms::TextBox& Text11_;
    forms::Button& cmd_find_prd3_;
    forms::TextBox& Text13_;
    forms::TextBox& Text12_;
    ui::reportoutput& Reportoutput1_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    Field f1_{&Text1_}, f4_{&Text4_}, f2_{&Text2_}, f3_{&Text3_};
    Field f6_{&Text6_}, f8_{&Text8_}, f7_{&Text7_}, f9_{&Text9_}, f5_{&Text5_};
    Field f11_{&Text11_}, f13_{&Text13_}, f12_{&Text12_};
};

}  // namespace acc::nominal
