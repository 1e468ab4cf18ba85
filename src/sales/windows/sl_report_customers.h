// The windows that print the customer details report and own its run
// (customer_details_print.h): `sl_report_customers` over a range of customers narrowed by
// filters, with Pause and Stop; `sl_report_account_details` for the one customer it is
// opened with (by internal code), with the separate transaction allocation report
// (`sl_report_account_tran_alloc`, opened with the code and a date range).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "frame/report/report_options.h"
#include "sales/windows/details_options.h"
#include "platform/forms/registry.h"
#include "sales/reports/customer_details.h"

namespace acc::sales {

// The detail choices of both customer windows.
class CustomerDetailsOptions : public DetailsOptions {
public:
    CustomerDetailsAsk asked() const;
    forms::OptionGroup& customer_group() { return group_box(0); }
    forms::OptionGroup& delivery_group() { return group_box(1); }

protected:
    CustomerDetailsOptions(std::string name, const char* group_caption, const char* add_lines_caption,
                           const std::function<void(DetailsOptions&)>& lead);
};

// The selection of the customer list window; blank fields select everything.
struct CustomerSelection : AccountRange {
    std::string country, srep_id, business, disc, curr;
};
// Whether a customer's fields (sl_ac names) pass every test of the selection.
bool customer_selected(const CustomerSelection& sel, const Fields& ac);

class sl_report_customers : public CustomerDetailsOptions {
public:
    sl_report_customers();
    bool Init() override;
    forms::TextBox& box(const std::string& name);
    bool stopped() const { return stopped_; }

private:
    void run_section(int) override;
    void code_check(forms::TextBox& box, const char* type, const char* message, forms::Icon icon);
    void rep_check();
    void disc_check();
    void enable_run();
    CustomerSelection selection() const;

    forms::TextBox& txt_code_from_;
    forms::TextBox& txt_code_to_;
    forms::TextBox& txt_name_from_;
    forms::TextBox& txt_name_to_;
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_country_;
    forms::Button& cmd_find_country_;
    forms::TextBox& txt_tel_;
    forms::TextBox& txt_srep_;
    forms::Button& cmd_find_srep_;
    forms::TextBox& txt_business_;
    forms::Button& cmd_find_business_;
    forms::TextBox& txt_disc_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_find_curr_;
    forms::CheckBox& chk_archive_;
    std::map<std::string, bool> ok_;  // box name -> its last check passed
    std::string srep_id_;
    bool stopped_ = false;
};

class sl_report_account_details : public CustomerDetailsOptions {
public:
    sl_report_account_details();
    bool Init() override;
    forms::Button& allocations_button() { return cmd_print_tran_alloc_; }

private:
    void run_section(int) override;

    forms::Button& cmd_print_tran_alloc_;
};

// The transaction allocation report of one customer: the account and the dates
// (changeable), the output selector.
class sl_report_account_tran_alloc : public frame::ReportOptionsBase {
public:
    sl_report_account_tran_alloc() : sl_report_account_tran_alloc("sl_report_account_tran_alloc", "sl") {}
    bool Init() override;
    void Activate() override;
    forms::TextBox& date_from_box() { return txt_date_from_; }
    forms::TextBox& date_to_box() { return txt_date_to_; }

protected:
    // `ledger` "pl": a supplier's allocations.
    sl_report_account_tran_alloc(std::string name, std::string ledger);

private:
    void run_section(int) override;

    std::string ledger_;
    forms::Label& lbl_account_;
    forms::TextBox& txt_date_from_;
    forms::TextBox& txt_date_to_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    std::string acode_;
    bool closing_ = false;
};

void register_customer_report_windows(forms::Registry& r);

}  // namespace acc::sales
