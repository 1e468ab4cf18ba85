// `nl_report_balance_sheet`: the one-column statement of financial position over a span
// of periods and the two-column one at the end of a period, each with its own output
// and Run Report.
#pragma once

#include "nominal/windows/nl_report_options.h"

namespace acc::nominal {

class nl_report_balance_sheet : public ReportOptionsWindow {
public:
    nl_report_balance_sheet();
    bool Init() override;

private:
    void run_section(int section) override;
    void check_ok();
    void span_rule();
    void two_column_lookup(Field& left);

    forms::Label& Label1_;
    forms::TextBox& Text1_;
    forms::Button& cmd_find1_period_;
    forms::TextBox& Text4_;
    forms::TextBox& Text2_;
    forms::TextBox& Text3_;
    forms::Button& cmd_find1_department_;
    forms::Label& Label6_;
    forms::CheckBox& Check1_;
    forms::CheckBox& Check2_;
    ui::reportoutput& cmd_report1_;
    forms::Label& Label8_;
    forms::TextBox& Text5_;
    forms::Button& cmd_find2_period_;
    forms::TextBox& Text6_;
    forms::TextBox& Text7_;
    forms::Button& cmd_find2_department_;
    forms::Label& Label12_;
    ui::reportoutput& cmd_report2_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    Field f1_{&Text1_}, f4_{&Text4_}, f2_{&Text2_}, f3_{&Text3_}, f5_{&Text5_}, f6_{&Text6_}, f7_{&Text7_};
};

}  // namespace acc::nominal
