// `nl_report_trial_balance`: a span of account periods of one financial year, chosen
// from a start and an end list or set by the span buttons, and the options of the
// trial balance; four of them are kept for the user (user_prefs 19 to 22) when the
// window is closed with Close or Esc.
#pragma once

#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"

namespace acc::nominal {

class nl_report_trial_balance : public frame::Window, public ui::ReportHost {
public:
    // The span it opens on: the current period, or the financial year to it.
    enum class Preset { current_period, year_to_date };
    explicit nl_report_trial_balance(Preset preset = Preset::current_period);
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

    // One row per period, newest first: the lists' texts and the key of each row.
    std::vector<std::string> periods_list1, periods_list2;
    std::vector<std::pair<std::string, std::string>> periods_data;  // year (4), period (2)

private:
    void validate_start();
    void validate_end();
    void find(forms::ComboBox& list, bool start);
    void year_to_date();
    void whole_year();
    int row_of(const std::string& year, const std::string& period) const;
    const std::string& year_of(int row) const { return periods_data[row - 1].first; }

    forms::ComboBox& Combo1_;
    forms::Button& cmd_prev_prd1_;
    forms::Button& cmd_next_prd1_;
    forms::Button& cmd_find_prd1_;
    forms::ComboBox& Combo2_;
    forms::Button& cmd_prev_prd2_;
    forms::Button& cmd_next_prd2_;
    forms::Button& cmd_find_prd2_;
    forms::Label& Label9_;
    forms::Button& cmd_year_to_date_;
    forms::Button& cmd_whole_year_;
    forms::CheckBox& Check3_;
    forms::CheckBox& Check4_;
    forms::CheckBox& Check1_;
    forms::CheckBox& Check2_;
    forms::CheckBox& Check5_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    Preset preset_;
};

}  // namespace acc::nominal
