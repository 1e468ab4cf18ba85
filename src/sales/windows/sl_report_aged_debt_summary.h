// `sl_report_aged_debt_summary`: the choices of the aged debtors reports and the run of
// one of them: the compact report, the summary now, or the summary as at an earlier
// date. Opened from the menu, or by credit control with its exclude-credit and pence
// ticks and the indexes of its method and department lists. Closing keeps four options
// for the user (user_prefs 14, 15, 16 and 18).
#pragma once

#include "sales/windows/aged_report_window.h"

namespace acc::sales {

class sl_report_aged_debt_summary : public AgedReportWindow {
public:
    sl_report_aged_debt_summary();
    bool Init() override;

    // user_prefs positions (1-based).
    static constexpr int pref_pence = 1, pref_credit = 3, pref_method = 8, pref_compact = 14, pref_wide = 15,
                         pref_detail = 16, pref_dispute = 18;

private:
    void compact_rule();
    void wide_rule();
    void run_aged() override;

    forms::CheckBox& chk_compact_;
    Date held_date_;  // the date box's date while compact shows the working date
};

}  // namespace acc::sales
