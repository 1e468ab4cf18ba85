// `pl_report_aged_credit_summary`: the choices of the aged creditors reports and the run
// of the summary now or as at an earlier date, with an age limit in days. Opened from the
// menu, or by supplier credit control with six numbers (exclude credit, pence, method,
// department, age limit ticked, days). Closing keeps three options for the user
// (user_prefs 12, 13 and 17).
#pragma once

#include "sales/windows/aged_report_window.h"

namespace acc::purchase {

class pl_report_aged_credit_summary : public sales::AgedReportWindow {
public:
    pl_report_aged_credit_summary();
    bool Init() override;

    static constexpr int pref_pence = 4, pref_credit = 6, pref_method = 9, pref_wide = 12, pref_detail = 13,
                         pref_dispute = 17, pref_older = 38;

    // The days passed to the report: 999999 unless the limit is ticked with more than 0.
    int age_limit() const;

private:
    void run_aged() override;

    forms::CheckBox& chk_older_;
    forms::TextBox& txt_days_;
    forms::Label& lbl_days_;
};

}  // namespace acc::purchase
