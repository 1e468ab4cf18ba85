// `pl_report_daybook`: the choices of the purchase daybook (windows/pl_daybook_print.h)
// on the daybook windows' base (sales/windows/daybook_window.h), with the print option
// (the supplier's name or the transaction's description). Opened from the menu, or by the
// purchase transaction list with its dates, type index, department and outstanding-only tick.
#pragma once

#include "sales/windows/daybook_window.h"

namespace acc::purchase {

class pl_report_daybook : public sales::DaybookWindow {
public:
    pl_report_daybook();

private:
    frame::Result<bool> run_daybook() override;

    forms::OptionGroup& opt_print_;
};

}  // namespace acc::purchase
