// `sc_report_valuation`: the stock valuation's window. The stock code range, the
// valuation date with its picker, the method (the company's, or one of the five) and the
// four code filters; Report values the stock as of the date.
#pragma once

#include "stock/reports/sc_valuation.h"
#include "stock/windows/sc_report_code_filters.h"

namespace acc::stock {

class sc_report_valuation : public StockCodeFilterWindow {
public:
    sc_report_valuation();
    bool Init() override;

    // What Report sends.
    reports::ValuationAsk ask() const;

    forms::TextBox& txt_date;
    forms::Button& cmd_find_date;
    forms::ComboBox& cbo_method;

private:
    bool inputs_ok() override;
    void run_section(int) override;
};

}  // namespace acc::stock
