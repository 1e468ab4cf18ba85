// The tax period end windows, one class registered as `nl_report_sales_tax_period_end_uk`
// (companies in GB) and `nl_report_sales_tax_period_end_wd` (the others): the period end
// date (proposed from the last period end and the tax period length), the start date, a
// closed period to show again, the exchange rate (GB), the printed return's options and
// output. Print Return runs the printed return; Summary opens the summary window; for GB
// Adjustments enters the period's box adjustments and the postponed-VAT adjustment;
// Period End checks, asks once and closes the period.
//
// `nl_report_sales_tax_adjustments` (modal): the box-adjustment record of a period end
// (seven amounts, two memos) and the postponed-VAT adjustment and statement (slot 143).
#pragma once

#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"

namespace acc::tax {

class nl_report_sales_tax_period_end : public frame::Window, public ui::ReportHost {
public:
    explicit nl_report_sales_tax_period_end(std::string name);
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

    // The dates and rate as entered.
    Date period_end() const;
    Date start_date() const;
    Decimal exchange_rate() const;
    // The closed periods offered, newest first (their ends).
    const std::vector<Date>& closed_periods() const { return closed_; }

private:
    bool gb() const;
    void propose();
    void load_closed();
    void pick_closed();
    bool inputs_ok();
    void summary();
    void adjustments();
    void close_period();

    std::vector<Date> closed_;
    forms::TextBox& text1_;  // the period end
    forms::TextBox& txt_start_;
    forms::ComboBox& cbo_closed_;
    forms::TextBox& txt_rate_;
    forms::CheckBox& chk_lines_;
    forms::CheckBox& chk_address_;
    forms::CheckBox& chk_wide_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_summary_;
    forms::Button& cmd_adjust_;
    forms::Button& cmd_period_end_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

class nl_report_sales_tax_adjustments : public frame::Window {
public:
    nl_report_sales_tax_adjustments();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void save();

    Date end_;
    std::vector<forms::TextBox*> boxes_;  // boxes 1, 2, 4, 6, 7, 8, 9
    forms::TextBox& txt_reason_;
    forms::TextBox& txt_further_;
    forms::TextBox& txt_post_vat_;
    forms::TextBox& txt_statement_;
    forms::Button& cmd_save_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::tax
