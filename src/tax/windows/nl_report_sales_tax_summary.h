// `nl_report_sales_tax_summary`: the tax return of a period as rows of fixed-width text,
// for quick reference. Opened with the period's two dates (equal: a closed period shown
// again) and the exchange rate; its start-up is the window run of the return, the same
// computation as the printed return, under the busy window. Print List prints the rows
// without their margin; OK or Esc closes it. It changes no data.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::tax {

class nl_report_sales_tax_summary : public frame::Window {
public:
    nl_report_sales_tax_summary();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The rows the list shows (with their margin), data_array's first m_line rows.
    const std::vector<std::string>& data_array() const { return rows_; }

private:
    void build();
    void print();

    std::vector<std::string> rows_;
    forms::ListBox& List1_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
    forms::Label& Label2_;
    forms::Button& cmd_print_list_;
};

}  // namespace acc::tax
