// `sc_report_cost_analysis`: the stock item cost analysis's window. The stock code and
// description ranges, the four code filters, the ticks of the optional columns with the
// report's width beside them, and whether a zero cost prints blank.
#pragma once

#include <array>

#include "stock/reports/sc_cost_analysis.h"
#include "stock/windows/sc_report_code_filters.h"

namespace acc::stock {

class sc_report_cost_analysis : public StockCodeFilterWindow {
public:
    sc_report_cost_analysis();
    bool Init() override;

    // What Report sends.
    reports::CostAsk ask() const;

    // Description, the four codes, last purchase, retail price, the five bands, price
    // update date, total retail value, zero costs blank.
    std::array<forms::CheckBox*, 11> chk_options{};
    forms::Label& lbl_width;

private:
    void show_width();
    void run_section(int) override;
};

}  // namespace acc::stock
