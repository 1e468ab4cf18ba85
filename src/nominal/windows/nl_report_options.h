// The nominal report options windows: the shared options base of every ledger report
// window (frame/report/report_options.h) with the nominal checks: periods, years and
// department codes, and the period and department pickers.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "frame/report/report_options.h"

namespace acc::nominal {

inline constexpr const char* too_many_periods_text =
    "Too many account periods.  The starting period number plus the number of periods to report must be less than "
    "99.  Even then, if this exceeds the number of account periods in the financial year, the report will only report "
    "to the end of the financial year.  Click on the 'Help' button for further information.  ";
inline constexpr const char* need_period_text = "You must enter a valid account period number.  ";
inline constexpr const char* need_year_text = "You must enter a valid financial year.  ";
inline constexpr const char* all_departments_text = "(leave blank for ALL departments)";

class ReportOptionsWindow : public frame::ReportOptionsBase {
protected:
    explicit ReportOptionsWindow(std::string name) : ReportOptionsBase(std::move(name)) {}

    // Whether year + period is an account period.
    bool period_exists(const std::string& year, int period);
    // The year's last period; 0 when it has none.
    int max_period(const std::string& year);
    // Blank: all departments; else looked up ("Department code not found?" when not on file).
    void check_department(Field& f, forms::Label& name);
    // The period of a year that must exist: "Account period " + year + "/" + period + suffix.
    void check_year(Field& f, const std::string& year, int period, const char* suffix);

    // Asks the period picker; the period and year it handed back.
    std::optional<std::pair<int, std::string>> pick_period();
    std::optional<std::string> pick_department();
    // The department picker into a box, then the box's check; false when cancelled.
    bool pick_department_into(Field& f, forms::Label& name);

    // The checks of Run Report: period + span above 99, a period of 0, a year below
    // `least_year`; false when one refused (its message shown).
    bool span_ok(int period, int span, forms::TextBox& period_box, forms::TextBox& year_box, int least_year);
};

}  // namespace acc::nominal
