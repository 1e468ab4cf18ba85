// `sc_report_last_purchase`: the last purchase report's window. The stock code and
// description ranges, the receipt date range with its pickers, the four code filters, and
// "two purchases only" and "changed cost only".
#pragma once

#include "stock/reports/sc_last_purchase.h"
#include "stock/windows/sc_report_code_filters.h"

namespace acc::stock {

class sc_report_last_purchase : public StockCodeFilterWindow {
public:
    sc_report_last_purchase();
    bool Init() override;

    // What Report sends.
    reports::LastPurchaseAsk ask() const;

    forms::TextBox& txt_date1;
    forms::Button& cmd_find_date1;
    forms::TextBox& txt_date2;
    forms::Button& cmd_find_date2;
    forms::CheckBox& chk_two_only;
    forms::CheckBox& chk_diff_only;

private:
    bool inputs_ok() override;
    void check_dates(bool to_left);
    void run_section(int) override;
    bool dates_ok_ = true;
};

inline constexpr const char* purchase_dates_text = "The 'From' date can not be later than the 'to' date.  ";

}  // namespace acc::stock
