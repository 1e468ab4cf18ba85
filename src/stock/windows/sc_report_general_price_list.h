// `sc_report_general_price_list`: the general price list's window. The price level to
// show (retail, a discount or a markup band, named by the stock settings), the sales
// analysis, manufacturer and supplier selections with their pickers and names, the price
// range and the box for the price on the other side of tax. Report is enabled only while
// the level and the three selections pass their checks.
#pragma once

#include <string>

#include "frame/report/report_options.h"
#include "stock/reports/sc_price_list.h"

namespace acc::stock {

class sc_report_general_price_list : public frame::ReportOptionsBase {
public:
    sc_report_general_price_list();
    bool Init() override;

    // What Report sends.
    reports::PriceAsk ask() const;

    forms::ComboBox& cbo_price;
    forms::TextBox& txt_sacode;
    forms::Button& cmd_find_sacode;
    forms::Label& lbl_sacode;
    forms::TextBox& txt_manf;
    forms::Button& cmd_find_manf;
    forms::Label& lbl_manf;
    forms::TextBox& txt_supplier;
    forms::Button& cmd_find_supplier;
    forms::Label& lbl_supplier;
    forms::TextBox& txt_price_from;
    forms::TextBox& txt_price_to;
    forms::CheckBox& chk_inctax;
    forms::Label& lbl_processing;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_close;
    forms::Button& cmd_help;

private:
    void check_price();
    void check_sacode();
    void check_manf();
    void check_supplier();
    void check_ok();
    void run_section(int) override;

    bool price_ok_ = true;
    Field sacode_{nullptr}, manf_{nullptr}, supplier_{nullptr};
};

}  // namespace acc::stock
