// What the sales and purchase daybook windows share, on the options base of the report
// windows (frame/report/report_options.h): the date range with its pickers, the ten type
// boxes and "Untick All", the sub-total and balance choices, the department box with its
// picker, description, remembered entries (kind 13) and the no-department tick, the tax
// registration tick, the opening parameters of the transaction lists (dates, type index,
// department, outstanding only), the checks that keep Run Report disabled while an input
// is wrong, and the run with "Creating report....." shown and Run Report and Close locked.
#pragma once

#include <array>
#include <string>

#include "frame/report/report_options.h"

namespace acc::sales {

class DaybookWindow : public frame::ReportOptionsBase {
public:
    struct Texts {
        const char* caption;
        const char* accounts;  // "customers" / "suppliers" in the registration tick's caption
        std::array<const char*, 10> types;
        const char* department_not_found;
        bool clear_description_on_failure;
        const char* explain;
    };
    bool Init() override;

    // The selection string of the choices made: sub-total digit, balance digit, ten type flags.
    std::string selection() const;
    // The department box's value, 8 characters (blanks when empty).
    std::string department() const;
    // No department filter: the box blank and the no-department box unticked.
    bool all_departments() const;
    Date from_date() const;
    Date to_date() const;

protected:
    DaybookWindow(std::string name, const Texts& t);

    // The ledger's own inputs checked (employee, currency); true when they pass.
    virtual bool own_inputs_ok() const { return true; }
    // The ledger's report with the choices made.
    virtual frame::Result<bool> run_daybook() = 0;
    // Enables Run Report while every input passes.
    void check_ok();
    // A code of the general code table (ac_cd) of a type: its description, or nothing.
    std::optional<std::string> general_code(const char* type, const std::string& code);
    // The value of a picker put into its box; false when the picker was cancelled.
    bool pick(forms::TextBox& box, const char* picker, std::vector<Value> args = {});

    void from_check();
    void to_check();
    void department_check();
    void no_department_rule();

    Texts texts_;
    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_find_date1_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_find_date2_;
    std::array<forms::CheckBox*, 10> types_{};
    forms::Button& cmd_untick_;
    forms::OptionGroup& opt_subtotals_;
    forms::OptionGroup& opt_balances_;
    forms::Label& lbl_department_;
    forms::TextBox& txt_department_;
    forms::Button& cmd_find_department_;
    forms::Label& lbl_department_desc_;
    forms::CheckBox& chk_no_department_;
    forms::CheckBox& chk_taxreg_;
    forms::Label& lbl_creating_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;

    bool from_ok_ = true, to_ok_ = true, department_ok_ = true;

private:
    void run_section(int) override;
    void apply_opening();
};

// An option group's choice (1-based); 1 when it holds none.
int option_choice(const forms::OptionGroup& g);

}  // namespace acc::sales
