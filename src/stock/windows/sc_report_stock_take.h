// `sc_report_stock_take`: the stock take sheets' window. A manufacturer and a supplier
// with their pickers and names, the bin range, the last stock take date with its picker,
// whether to print the quantity in stock and the extra description lines. Report is
// enabled while the manufacturer, the supplier and the bins pass their checks.
#pragma once

#include <string>

#include "frame/report/report_options.h"
#include "stock/reports/sc_stock_take.h"

namespace acc::stock {

// What the reports filtered through the supplier parts share: a manufacturer and a
// supplier, each with its picker, its check and its description; the supplier's internal
// code kept for the report.
class PartFilterReport : public frame::ReportOptionsBase {
public:
    forms::TextBox& txt_manf;
    forms::Button& cmd_find_manf;
    forms::Label& lbl_manf;
    forms::TextBox& txt_supplier;
    forms::Button& cmd_find_supplier;
    forms::Label& lbl_supplier;

protected:
    // The two inputs' rows from `top`, under the caption "Filter".
    PartFilterReport(std::string name, int top);
    // The pickers; after a supplier is picked the focus goes to `after`.
    void filter_pickers(forms::Control& after);
    // Init: both blank, their descriptions empty.
    void clear_filter();
    void check_manufacturer();
    void check_supplier();
    virtual void check_ok() = 0;

    bool manf_ok_ = true, supplier_ok_ = true;
    std::string acode_ = std::string(8, ' ');  // the supplier's internal code
};

class sc_report_stock_take : public PartFilterReport {
public:
    sc_report_stock_take();
    bool Init() override;

    // What Report sends.
    reports::TakeAsk ask() const;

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
    void check_bins(bool from_left);
    void check_ok() override;
    void run_section(int) override;

    Field bin1_{nullptr}, bin2_{nullptr};
};

inline constexpr const char* manufacturer_missing_text = "Manufacturer code not found?     ";
inline constexpr const char* supplier_missing_text = "No supplier found with that account code?     ";
inline constexpr const char* bin_from_text =
    "The 'from' bin location must be alphabetically before the 'to' bin location.  ";
inline constexpr const char* bin_to_text = "The 'to' bin location must be alphabetically after the 'from' bin location.  ";

}  // namespace acc::stock
