// The construction-industry details of a supplier, `pl_account_details_cis`: opened
// modally from the supplier account window with the shown supplier's internal code. It
// edits the subcontractor's details (the scheme tick, the deduction rate, verification
// number, unique taxpayer reference, national insurance number, names and business type)
// and the company registration number; OK writes them in one engine call and hands back
// "OK", Cancel hands back "" and writes nothing. A view-only user sees them read-only.
#pragma once

#include "frame/window/window.h"

namespace acc::purchase {

class pl_account_details_cis : public frame::Window {
public:
    pl_account_details_cis();
    bool Load() override;
    bool Init() override;

    forms::CheckBox& scheme_box() { return chk_cis_; }
    forms::TextBox& rate_box() { return txt_rate_; }
    forms::TextBox& utr_box() { return txt_utr_; }
    forms::TextBox& comref_box() { return txt_comref_; }
    forms::ComboBox& business_type_list() { return cbo_btype_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    void ok();

    std::string acode_;
    forms::CheckBox& chk_cis_;
    forms::TextBox& txt_rate_;
    forms::TextBox& txt_vrn_;
    forms::TextBox& txt_utr_;
    forms::TextBox& txt_niref_;
    forms::TextBox& txt_fname1_;
    forms::TextBox& txt_fname2_;
    forms::TextBox& txt_surname_;
    forms::ComboBox& cbo_btype_;
    forms::TextBox& txt_comref_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::purchase
