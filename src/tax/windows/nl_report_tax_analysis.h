// `nl_report_tax_analysis`: the options of the tax analysis: the dates (from the start of
// the financial year to the working date), one tax code or all of them (blank; the code
// picker on F), detailed or totals only, wide, and the output. A start date after the end
// date and a code outside 0 to 99 are refused at the input.
#pragma once

#include "frame/report/output_selector.h"
#include "frame/window/window.h"

namespace acc::tax {

inline constexpr const char* analysis_dates_text = "The start date must not be after the end date.  ";
inline constexpr const char* analysis_code_text = "The tax code must be a number from 0 to 99, or blank for all codes.  ";

class nl_report_tax_analysis : public frame::Window, public ui::ReportHost {
public:
    nl_report_tax_analysis();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    bool dates_ok();
    bool code_ok();

    forms::TextBox& txt_date1_;
    forms::TextBox& txt_date2_;
    forms::TextBox& txt_code_;
    forms::Button& cmd_find_code_;
    forms::CheckBox& chk_detailed_;
    forms::CheckBox& chk_wide_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

}  // namespace acc::tax
