// `pl_report_misc`, the miscellaneous purchase reports window: report buttons each show
// the page of one purchase analysis with its title, description, inputs and output
// selector; Run Report hands the active page's values to its report. The window computes
// nothing: it presets the inputs, looks codes up (keeping Run Report off while a code is
// not on file or no Type row is chosen), marks reversed dates and dispatches. The inputs
// keep their values while the window is open.
#pragma once

#include <array>
#include <string>

#include "frame/report/report_options.h"

namespace acc::purchase {

class pl_report_misc : public frame::ReportOptionsBase {
public:
    pl_report_misc();
    bool Init() override;
    void MouseMove() override { set_help_line(""); }

    // The report pages, numbered as the page frame numbers them (page 1 is the start page).
    enum Page { analysis = 2, by_value, tax, by_area, by_dept, terms, payments, by_supplier_type, activity };

    bool over_button() const { return over_button_; }

private:
    struct DatePair {
        forms::TextBox* from = nullptr;
        forms::Label* from_day = nullptr;
        forms::Button* find_from = nullptr;
        forms::TextBox* to = nullptr;
        forms::Label* to_day = nullptr;
        forms::Button* find_to = nullptr;
    };
    forms::Page& report_page(int page);
    DatePair& dates(forms::Page& p, int page);
    ui::reportoutput& output(forms::Page& p, int page);
    void check_dates(DatePair& d);
    void department_check();
    void type_check();
    void tax_check();
    void supplier_check();
    void enable_runs();
    void check_amounts();
    static Decimal amount(const forms::TextBox& b);
    int type_choice() const;
    void run_section(int page) override;

    forms::PageFrame& pgf_;
    forms::Label& lbl_processing_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
    std::array<DatePair, 11> dates_{};
    std::array<ui::reportoutput*, 11> outputs_{};
    std::array<forms::OptionGroup*, 11> options_{};
    forms::TextBox* txt_dept_ = nullptr;
    forms::ComboBox* cbo_type_ = nullptr;
    forms::TextBox* txt_year_ = nullptr;
    forms::TextBox* txt_tax_ = nullptr;
    forms::Label* lbl_tax_ = nullptr;
    forms::TextBox* txt_supplier_ = nullptr;
    forms::Label* lbl_supplier_ = nullptr;
    forms::Button* cmd_tax_analysis_ = nullptr;
    forms::TextBox* txt_minimum_ = nullptr;
    forms::CheckBox* chk_home_ = nullptr;
    forms::TextBox* txt_min_ = nullptr;
    forms::TextBox* txt_max_ = nullptr;
    bool dept_ok_ = true, type_ok_ = true, tax_ok_ = true, supplier_ok_ = true;
};

}  // namespace acc::purchase
