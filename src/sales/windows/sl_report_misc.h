// `sl_report_misc`, the sales miscellaneous reports window: a button for each sales
// analysis shows that report's page (its title, description and options) and the output
// selector; Run Report runs the active page's report (windows/sl_analysis_print.h,
// windows/tax_analysis_print.h) with the page's options. The help line shows the
// description of the button under the pointer. A department, tax code or customer not on
// file, or a sales type list left without an entry, colours its box, tells (quietly while
// the pointer is over a button) and keeps Run Report off while its page shows; so do a
// staff reference not on file (no message) and a commission list left without an entry;
// reversed dates only colour. The window reads tables only to check what is typed.
#pragma once

#include <array>
#include <string>

#include "frame/report/report_options.h"

namespace acc::sales {

class sl_report_misc : public frame::ReportOptionsBase {
public:
    // The reports in page order (page = report + 2).
    enum Report {
        profit = 0,
        costs,
        customers_by_sales,
        customers_by_profit,
        sales_analysis,
        sales_by_rep,
        sales_by_area,
        tax_analysis,
        sales_by_dept,
        payments,
        customer_sales_analysis,
        activity,
        terms,
        business_types,
        estimates,
        commission,
        report_count
    };

    sl_report_misc();
    bool Init() override;
    void MouseMove() override { help_text_.set_caption(""); }

    static int page_of(Report r) { return static_cast<int>(r) + 2; }

private:
    struct ReportPage {
        forms::TextBox* from = nullptr;
        forms::Label* from_day = nullptr;
        forms::Button* find_from = nullptr;
        forms::TextBox* to = nullptr;
        forms::Label* to_day = nullptr;
        forms::Button* find_to = nullptr;
        forms::OptionGroup* detail = nullptr;
        forms::OptionGroup* subtotals = nullptr;
        forms::TextBox* dept = nullptr;
        forms::Button* find_dept = nullptr;
        forms::Label* dept_desc = nullptr;
        forms::TextBox* year = nullptr;
        forms::OptionGroup* include = nullptr;
        forms::ComboBox* type = nullptr;
        forms::CheckBox* own_country = nullptr;
        forms::OptionGroup* layout = nullptr;
        forms::Label* tax_label = nullptr;
        forms::TextBox* tax = nullptr;
        forms::Button* find_tax = nullptr;
        forms::Label* tax_desc = nullptr;
        forms::TextBox* customer = nullptr;
        forms::Button* find_customer = nullptr;
        forms::Label* customer_name = nullptr;
        forms::TextBox* minimum = nullptr;
        forms::TextBox* maximum = nullptr;
        forms::OptionGroup* kind = nullptr;  // the activity, or the terms' period
        forms::Label* title = nullptr;
        // The commission page: its two lists, the staff box and the employee id it chose.
        forms::ComboBox* detail_list = nullptr;
        forms::ComboBox* total_list = nullptr;
        forms::TextBox* staff = nullptr;
        forms::Button* find_staff = nullptr;
        forms::Label* staff_name = nullptr;
        std::string staff_id;
        // Whether the page's code boxes and lists hold what is on file.
        bool dept_ok = true, tax_ok = true, customer_ok = true, type_ok = true, staff_ok = true, lists_ok = true;
        bool ok() const { return dept_ok && tax_ok && customer_ok && type_ok && staff_ok && lists_ok; }
    };

    void build(Report r, forms::Page& page);
    void choose(Report r);
    void check_dates(ReportPage& p);
    void check_dept(ReportPage& p);
    void check_tax(ReportPage& p);
    void check_customer(ReportPage& p);
    void check_type(ReportPage& p);
    void check_bounds(ReportPage& p);
    void check_lists(ReportPage& p, bool tell_detail, bool tell_total);
    void check_staff(ReportPage& p);
    // Run Report on while the active page's inputs pass.
    void check_ok();
    void pick_date(ReportPage& p, bool from, forms::Control& next);
    ReportPage* active();
    void run_section(int) override;
    void run(Report r, ReportPage& p);

    std::array<forms::Button*, report_count> cmd_reports_{};
    forms::PageFrame& pgf_;
    forms::Label& help_text_;
    forms::Label& processing_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    std::array<ReportPage, report_count> pages_{};
};

}  // namespace acc::sales
