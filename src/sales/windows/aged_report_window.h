// What the aged debtors and aged creditors report windows share, on the options base of
// the report windows (frame/report/report_options.h): the as-at date with its picker,
// the ticks, the department and method lists, the rule that a date other than today
// runs the position at that date (department "All" and read-only, dispute greyed), the
// department and method checks that enable Run Report, and a run with the controls
// locked. Each window adds its own options and chooses the report it runs.
#pragma once

#include <string>
#include <vector>

#include "frame/report/report_options.h"

namespace acc::sales {

class AgedReportWindow : public frame::ReportOptionsBase {
public:
    // The department choice of the selected entry ("##ALL##", 8 blanks or a code).
    std::string department_choice() const;
    // Whether the date box holds today's date (the computer's clock).
    bool date_is_today() const;

    std::vector<std::string> departments;  // "All", "None", the codes

protected:
    AgedReportWindow(std::string name, const char* explanation, const std::vector<std::string>& methods);

    // The user's preference at a position (1-based); `fallback` past its end.
    char pref(int pos, char fallback = 'N') const;
    void set_pref(int pos, bool on);
    // An opening argument (1-based) when it is a number.
    std::optional<int> number_param(int n) const;

    // Fills the lists and the shared ticks (the pence caption from the company's subunit).
    void init_common(int pref_pence, int pref_credit, int pref_method, int methods);
    // A date other than today: the department list "All" and read-only, dispute greyed.
    void date_rule();
    // Run Report enabled while the lists allow it.
    void method_check();
    void department_check(bool message);
    // Runs `report` with the selector, Close and the picker locked and the date read-only.
    void locked_run(const std::function<void()>& report);
    // The date box as a date; blank when it holds none.
    Date as_at() const;

    forms::Label& lbl_explain_;
    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_date_;
    forms::Label& lbl_note_;
    forms::CheckBox& chk_detail_;
    forms::CheckBox& chk_pence_;
    forms::CheckBox& chk_credit_;
    forms::CheckBox& chk_dispute_;
    forms::CheckBox& chk_wide_;
    forms::Label& lbl_department_;
    forms::ComboBox& cbo_department_;
    forms::Label& lbl_method_;
    forms::ComboBox& cbo_method_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;

    bool date_locked_ = false;       // read-only apart from a run (the compact report's)
    bool tell_department_ = true;    // a message with a department list left empty

private:
    void run_section(int) override;
    virtual void run_aged() = 0;
};

}  // namespace acc::sales
