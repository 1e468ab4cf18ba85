// The windows of the stock analyses: `sc_report_sales_analysis1` (the stock sales
// analysis), `sc_report_sales_analysis2` (the same by periods) and
// `sc_report_movement_analysis` (the movement analysis) share the item selection (the
// stock code and description ranges, the four codes with their pickers and checks, the
// control, non-stock and type lists) and a date range, each with its own options;
// `sc_report_below_min_level` takes the order, a manufacturer and a supplier. Report is
// enabled while every input passes its check; a run locks Report and Close.
#pragma once

#include <array>
#include <string>

#include "frame/report/report_options.h"
#include "platform/forms/registry.h"
#include "stock/reports/sc_stock_analysis.h"
#include "stock/windows/sc_report_stock_take.h"

namespace acc::stock {

class ItemRangeReport : public frame::ReportOptionsBase {
public:
    bool Init() override;

    // The selection and dates the window holds.
    reports::ItemSelection selection() const;
    Date date1() const;
    Date date2() const;

    struct Code {
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* desc = nullptr;
        bool ok = true;
    };

    forms::TextBox& txt_sku1;
    forms::Button& cmd_find_sku1;
    forms::TextBox& txt_sku2;
    forms::Button& cmd_find_sku2;
    forms::TextBox& txt_desc1;
    forms::TextBox& txt_desc2;
    forms::TextBox& txt_date1;
    forms::TextBox& txt_date2;
    std::array<Code, 4> codes{};  // sales discount, sales analysis, purchase discount, purchase analysis
    forms::ComboBox& cbo_control;
    forms::ComboBox& cbo_nsi;
    forms::ComboBox& cbo_type;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;

protected:
    // `options_rows`: the rows of options the window adds at options_top().
    ItemRangeReport(std::string name, std::string title, int options_rows);
    static int options_top() { return 316; }
    void check_ok();

private:
    void check_code(size_t index);
    void check_dates(bool from_left);

    std::string title_;
    bool dates_ok_ = true;
};

class sc_report_sales_analysis1 : public ItemRangeReport {
public:
    sc_report_sales_analysis1();
    bool Init() override;
    reports::SalesAsk ask() const;

    forms::ComboBox& cbo_order;
    forms::ComboBox& cbo_inc_cost;
    forms::CheckBox& chk_nosale;

private:
    void run_section(int) override;
};

class sc_report_sales_analysis2 : public ItemRangeReport {
public:
    sc_report_sales_analysis2();
    bool Init() override;
    reports::SalesAsk ask() const;

    forms::ComboBox& cbo_order;
    forms::ComboBox& cbo_period;
    forms::ComboBox& cbo_show;
    forms::CheckBox& chk_nosale;

private:
    void run_section(int) override;
};

class sc_report_movement_analysis : public ItemRangeReport {
public:
    sc_report_movement_analysis();
    bool Init() override;
    reports::MovementAsk ask() const;

    forms::CheckBox& chk_nomove;
    forms::CheckBox& chk_wide;

private:
    void run_section(int) override;
};

class sc_report_below_min_level : public PartFilterReport {
public:
    sc_report_below_min_level();
    bool Init() override;
    reports::BelowMinAsk ask() const;

    forms::ComboBox& list_order;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;
    forms::Label& lbl_processing;

private:
    void check_order();
    void check_ok() override;
    void run_section(int) override;

    bool order_ok_ = true;
};

inline constexpr const char* order_missing_text =
    "Please click on the down arrow to the right of the 'List in Order' selection to select from the list.   ";

void register_stock_analysis_windows(forms::Registry& r);

}  // namespace acc::stock
