/*
 * Puts the tax windows into the forms registry by name. Classes that can be built without
 * arguments are registered directly; the period end window takes its name as an argument, so a
 * small factory builds it for each of its two names.
 */
#include "tax/windows/tax_windows.h"

#include "tax/windows/nl_report_sales_tax_period_end.h"
#include "tax/windows/nl_report_sales_tax_summary.h"
#include "tax/windows/nl_report_tax_analysis.h"

namespace acc::tax {

void register_tax_windows(forms::Registry& r) {
    r.register_form_class<nl_report_sales_tax_summary>("nl_report_sales_tax_summary");
    // One window class for both countries' menu rows.
    r.add("nl_report_sales_tax_period_end_uk",
        [] { return std::make_unique<nl_report_sales_tax_period_end>("nl_report_sales_tax_period_end_uk"); });
    r.add("nl_report_sales_tax_period_end_wd",
        [] { return std::make_unique<nl_report_sales_tax_period_end>("nl_report_sales_tax_period_end_wd"); });
    r.register_form_class<nl_report_sales_tax_adjustments>("nl_report_sales_tax_adjustments");
    r.register_form_class<nl_report_tax_analysis>("nl_report_tax_analysis");
}

}  // namespace acc::tax
