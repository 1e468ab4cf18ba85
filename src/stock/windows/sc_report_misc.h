// `sc_report_misc`, the miscellaneous stock reports window: a button for each of six
// small reports (manufacturers, sales and purchase discount codes, sales commission,
// special prices, adjustments by reason) shows its page and the output selector; Run
// Report runs the report of the page in view with the page's values. The help line shows
// the description of the button under the pointer. A list left without a chosen entry, or
// a Staff reference not on file, colours its input, tells (quietly while the pointer is
// over a button) and keeps Run Report off while its page shows; reversed dates only
// colour. The commission report is called by its name, `sc_sales_commission`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/report/report_options.h"

namespace acc::stock {

class sc_report_misc : public frame::ReportOptionsBase {
public:
    // The pages, numbered as the page frame numbers them (page 1 is the start page).
    enum Page { manufacturers = 2, sales_codes, purchase_codes, commission, special_prices, adjustments };

    sc_report_misc();
    bool Init() override;
    void MouseMove() override { help_text.set_caption(""); }
    // What the selector's Run Report calls; it checks the page again.
    using frame::ReportOptionsBase::run_report;

    struct DatePair {
        forms::TextBox* from = nullptr;
        forms::Label* from_day = nullptr;
        forms::Button* find_from = nullptr;
        forms::TextBox* to = nullptr;
        forms::Label* to_day = nullptr;
        forms::Button* find_to = nullptr;
    };

    std::array<forms::Button*, 6> cmd_reports{};  // in page order
    forms::PageFrame& pgf;
    forms::Label& help_text;
    forms::Label& lbl_processing;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;
    forms::ComboBox* cbo_sales_detail = nullptr;
    forms::ComboBox* cbo_purchase_detail = nullptr;
    forms::ComboBox* cbo_comm_detail = nullptr;
    forms::ComboBox* cbo_comm_total = nullptr;
    DatePair comm_dates, adjust_dates;
    forms::TextBox* txt_staff = nullptr;
    forms::Label* lbl_staff = nullptr;
    forms::Button* cmd_find_staff = nullptr;
    forms::OptionGroup* opt_width = nullptr;
    forms::ComboBox* cbo_reason = nullptr;

    // The Reason list's codes beside its texts (entry 1: "ALL REASONS", 8 blanks).
    std::vector<std::string> reason_desc, reason_code;

private:
    void build(Page page, forms::Page& p);
    void dates(forms::Page& p, DatePair& d);
    void check_dates(DatePair& d);
    void pick_date(DatePair& d, bool from);
    // A list's check; `message` told when no entry is chosen.
    void check_list(forms::ComboBox& list, bool& ok, const char* message);
    void check_staff();
    void check_ok();
    bool page_ok(int page) const;
    void run_section(int) override;

    bool sales_detail_ok_ = true, purchase_detail_ok_ = true, comm_detail_ok_ = true, comm_total_ok_ = true,
         staff_ok_ = true, reason_ok_ = true;
    std::string staff_id_;  // the employee id found for the Staff field; empty: all staff
};

inline constexpr const char* sales_detail_text =
    "Please click on the down arrow to the right of the 'Detail' selection to select from the list.  ";
inline constexpr const char* detail_text =
    "Please click on the down arrow to the right of the 'Detail' selection to select from the list.   ";
inline constexpr const char* total_text =
    "Please click on the down arrow to the right of the 'Total' selection to select from the list.    ";
inline constexpr const char* reason_text =
    "Please click on the down arrow to the right of the 'Reason' selection to select from the list.   ";
inline constexpr const char* staff_not_found_text = "Sales representative not found?  ";
inline constexpr const char* staff_left_text = "Please be aware this sales representative left on ";

}  // namespace acc::stock
