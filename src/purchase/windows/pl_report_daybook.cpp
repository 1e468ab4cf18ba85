/*
 * Sets up the purchase side of the shared daybook window and runs its report. The base class
 * receives the purchase wording through the constructor, and this class adds one choice, what to
 * print beside each transaction. run_daybook() reads the base's dates and selections together with
 * that choice.
 */
#include "purchase/windows/pl_report_daybook.h"

#include "purchase/windows/pl_daybook_print.h"

namespace acc::purchase {

namespace {

const sales::DaybookWindow::Texts purchase_texts{
    "Report  -  Purchases Daybook",
    "suppliers",
    {"Invoices", "Debit Notes", "Credit Notes", "Payments Made", "Bounced Payment", "Refunds received",
     "Adjustments", "Write Offs", "Contras", "Early Settlement"},
    "Department code not found?     ",
    false,
    "Enter a department code to list only the transactions of that department; leave empty for every department."};

}  // namespace

// The comma expression adds the label before the option group, while only the group is bound to
// the reference.
pl_report_daybook::pl_report_daybook()
    : DaybookWindow("pl_report_daybook", purchase_texts),
      opt_print_((add<forms::Label>("lbl_print", "Print options"),
                  add<forms::OptionGroup>("Optiongroup3",
                                          std::vector<std::string>{"Supplier Name, or", "Transaction Description"}))) {
    opt_print_.set_value(Value(int64_t{1}));
}

frame::Result<bool> pl_report_daybook::run_daybook() {
    const auto r = pl_daybook(ctx(), from_date(), to_date(), selection(), department(), chk_taxreg_.checked(),
                              all_departments(), sales::option_choice(opt_print_));
    // A refusal is passed on with its reason; the report's own result is reduced to true.
    if (!r) return frame::Result<bool>::refused(r.reason());
    return true;
}

}  // namespace acc::purchase
