// What the report options windows share: number boxes with a validity flag coloured
// as they pass or fail, the period, year and department checks, the quiet mode while
// the pointer is over Close, Help or a picker (`over_button`), and several output
// selectors on one window, each running its own section's report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"

namespace acc::nominal {

inline constexpr const char* too_many_periods_text =
    "Too many account periods.  The starting period number plus the number of periods to report must be less than "
    "99.  Even then, if this exceeds the number of account periods in the financial year, the report will only report "
    "to the end of the financial year.  Click on the 'Help' button for further information.  ";
inline constexpr const char* need_period_text = "You must enter a valid account period number.  ";
inline constexpr const char* need_year_text = "You must enter a valid financial year.  ";
inline constexpr const char* all_departments_text = "(leave blank for ALL departments)";

class ReportOptionsWindow : public frame::Window, public ui::ReportHost {
protected:
    explicit ReportOptionsWindow(std::string name);
    // The frame's set-up and closing steps, and Help and Close (Esc) as every options window has them.
    bool Load() override;
    void Unload() override;
    void help_and_close(forms::Button& help, forms::Button& close);

    // A box and whether its last check passed.
    struct Field {
        forms::TextBox* box;
        bool ok = true;
    };
    forms::TextBox& number_box(const std::string& name, int digits);
    forms::TextBox& code_box(const std::string& name);

    static int num(const forms::TextBox& b);
    static std::string text(const forms::TextBox& b);
    void set_num(forms::TextBox& b, int n);
    // Sets the flag and the box's colour (mandatory or normal).
    void mark(Field& f, bool ok);

    // Whether year + period is an account period.
    bool period_exists(const std::string& year, int period);
    // The year's last period; 0 when it has none.
    int max_period(const std::string& year);
    // A message unless the pointer is over a button that asked for quiet.
    void tell(const std::string& text, const std::string& title, bool always = false);
    // Blank: all departments; else looked up ("Department code not found?" when not on file).
    void check_department(Field& f, forms::Label& name);
    // The department box offers the departments found in it before (remembered entries of kind 13).
    void remember_departments(Field& f);
    // The period of a year that must exist: "Account period " + year + "/" + period + suffix.
    void check_year(Field& f, const std::string& year, int period, const char* suffix);

    // Buttons over which checks keep quiet.
    void quiet_over(forms::Button& b);
    // The selector's button runs `section` (in run_section) after its own checks.
    void section_selector(ui::reportoutput& sel, int section);
    // Runs a report with Close and the selector disabled meanwhile.
    void running(ui::reportoutput& sel, forms::Button& close, const std::function<void()>& report);
    // Asks the period picker; the period and year it handed back.
    std::optional<std::pair<int, std::string>> pick_period();
    std::optional<std::string> pick_department();
    // The department picker into a box, then the box's check; false when cancelled.
    bool pick_department_into(Field& f, forms::Label& name);

    // "Input required" with the focus on the box.
    void required(const char* text, forms::TextBox& focus);
    // The checks of Run Report: period + span above 99, a period of 0, a year below
    // `least_year`; false when one refused (its message shown).
    bool span_ok(int period, int span, forms::TextBox& period_box, forms::TextBox& year_box, int least_year);

    virtual void run_section(int section) = 0;
    void run_report() override { run_section(section_); }

    bool over_button_ = false;

private:
    int section_ = 0;
};

}  // namespace acc::nominal
