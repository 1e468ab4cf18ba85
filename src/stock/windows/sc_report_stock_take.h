// `sc_report_stock_take`: the stock take sheets' window. A manufacturer and a supplier
// with their pickers and names, the bin range, the last stock take date with its picker,
// whether to print the quantity in stock and the extra description lines. Report is
// enabled while the manufacturer, the supplier and the bins pass their checks.
#pragma once

#include <string>

#include "frame/report/report_options.h"
#include "stock/reports/sc_stock_take.h"

namespace acc::stock {

class sc_report_stock_take : public frame::ReportOptionsBase {
public:
    sc_report_stock_take();
    bool Init() override;

    // What Report sends.
    reports::TakeAsk ask() const;

    forms::TextBox& txt_manf;
    forms::Button& cmd_find_manf;
    forms::Label& lbl_manf;
    forms::TextBox& txt_supplier;
    forms::Button& cmd_find_supplier;
    forms::Label& lbl_supplier;
    forms::TextBox& txt_bin1;
    forms::TextBox& txt_bin2;
    forms::TextBox& txt_date;
    forms::Button& cmd_find_date;
    forms::CheckBox& chk_quantity;
    forms::CheckBox& chk_extra;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;
    forms::Label& lbl_processing;

private:
    void check_manufacturer();
    void check_supplier();
    void check_bins(bool from_left);
    void check_ok();
    void run_section(int) override;

    Field manf_{nullptr}, supplier_{nullptr}, bin1_{nullptr}, bin2_{nullptr};
    std::string acode_ = std::string(8, ' ');  // the supplier's internal code
};

inline constexpr const char* manufacturer_missing_text = "Manufacturer code not found?     ";
inline constexpr const char* supplier_missing_text = "No supplier found with that account code?     ";
inline constexpr const char* bin_from_text =
    "The 'from' bin location must be alphabetically before the 'to' bin location.  ";
inline constexpr const char* bin_to_text = "The 'to' bin location must be alphabetically after the 'from' bin location.  ";

}  // namespace acc::stock
