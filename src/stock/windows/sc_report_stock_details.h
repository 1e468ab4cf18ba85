// `sc_report_stock_details`: the stock item details report of one item, opened with the
// item's internal code (the stock item window's report button). Thirteen list ticks with
// Tick All, the date range of the dated lists (Report disabled while From is after to),
// and the output selector; Close and Esc close it. An item not on file: "Lookup failed"
// and the window closes.
#pragma once

#include <array>
#include <string>

#include "frame/report/report_options.h"
#include "stock/reports/sc_item_report.h"

namespace acc::stock {

class sc_report_stock_details : public frame::ReportOptionsBase {
public:
    sc_report_stock_details();
    bool Init() override;

    // What Report would ask for now.
    reports::ListAsk ask() const;

    forms::Label& lbl_note;
    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    std::array<forms::CheckBox*, reports::list_count> chk_lists{};
    forms::Label& lbl_dated;
    forms::TextBox& txt_from;
    forms::TextBox& txt_to;
    forms::Button& cmd_tick;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;

private:
    void run_section(int) override;
    // Leaving a date: both normal, Report enabled while From is not after to; otherwise
    // the date left marked (and, leaving to, the warning).
    void check_dates(forms::TextBox& left);

    std::string scode_;
    bool ticked_ = false;
};

// The list ticks' captions, in list order.
inline constexpr const char* list_captions[reports::list_count] = {
    "Movements *",         "Sales *",          "Sales Orders *",    "Purchase Orders *", "Quotes to Customers *",
    "Reserved *",          "Suppliers",        "Associated Items",  "Supercessions",     "Alternative Items",
    "Special Prices",      "Age of Stock *",   "Kit Parts"};
inline constexpr const char* from_after_to_text = "The 'From' date can not be later than the 'to' date.  ";
inline constexpr const char* item_missing_text = "Could not locate stock item?     ";

void register_stock_report_windows(forms::Registry& r);

}  // namespace acc::stock
