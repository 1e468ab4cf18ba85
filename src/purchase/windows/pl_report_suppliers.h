// The windows that print the supplier details report and own its run
// (supplier_details_print.h): `pl_report_suppliers` over a range of suppliers narrowed by
// filters, with Pause and Stop; `pl_report_account_details` for the one supplier it is
// opened with (by internal code), with the separate transaction allocation report
// (`pl_report_account_tran_alloc`, opened with the code and a date range, or the code
// alone: every date).
#pragma once

#include <map>
#include <string>

#include "platform/forms/registry.h"
#include "purchase/reports/supplier_details.h"
#include "sales/windows/details_options.h"

namespace acc::purchase {

class SupplierDetailsOptions : public sales::DetailsOptions {
public:
    SupplierDetailsAsk asked() const;

protected:
    SupplierDetailsOptions(std::string name, const char* group_caption, const char* add_lines_caption,
                           const std::function<void(DetailsOptions&)>& lead);
};

struct SupplierSelection : sales::AccountRange {
    std::string country;  // compared over all 8 characters
};
bool supplier_selected(const SupplierSelection& sel, const Fields& ac);

class pl_report_suppliers : public SupplierDetailsOptions {
public:
    pl_report_suppliers();
    bool Init() override;
    bool stopped() const { return stopped_; }

private:
    void run_section(int) override;
    void select_all_more() override { chk_archive_.set_value(Value(true)); }
    void country_check();
    SupplierSelection selection() const;

    forms::TextBox& txt_code_from_;
    forms::TextBox& txt_code_to_;
    forms::TextBox& txt_name_from_;
    forms::TextBox& txt_name_to_;
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_country_;
    forms::Button& cmd_find_country_;
    forms::TextBox& txt_tel_;
    forms::CheckBox& chk_archive_;
    bool country_ok_ = true;
    bool stopped_ = false;
};

class pl_report_account_details : public SupplierDetailsOptions {
public:
    pl_report_account_details();
    bool Init() override;
    forms::Button& allocations_button() { return cmd_print_tran_alloc_; }

private:
    void run_section(int) override;

    forms::Button& cmd_print_tran_alloc_;
};

void register_supplier_report_windows(forms::Registry& r);

}  // namespace acc::purchase
