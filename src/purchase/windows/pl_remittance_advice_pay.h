// "Payment Made": the details of the payment of a remittance advice, opened with a
// currency code (not used: the base currency starts), the amount and the payment type;
// it hands back one fixed-position text (date, type, currency, reference, bank account,
// rate, allocation date, notes), or the empty text after Cancel. Modal; writes nothing.
#pragma once

#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::purchase {

class pl_remittance_advice_pay : public frame::Window {
public:
    pl_remittance_advice_pay();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::TextBox& date() { return txt_date_; }
    forms::TextBox& payment_type() { return txt_ptype_; }
    forms::TextBox& currency() { return txt_curr_; }
    forms::TextBox& amount() { return txt_amount_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Label& base_amount() { return lbl_base_; }

private:
    void check_date(bool tell);
    void check_type(bool tell);
    void check_currency(bool tell);
    void check_amount(bool tell);
    void allow_ok();

    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_ptype_;
    forms::TextBox& txt_ptype_;
    forms::Button& cmd_ptype_;
    forms::Label& lbl_ptype_desc_;
    forms::Label& lbl_curr_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_curr_;
    forms::Label& lbl_curr_desc_;
    forms::Label& lbl_ref_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_amount_;
    forms::TextBox& txt_amount_;
    forms::Label& lbl_base_;
    forms::Label& lbl_alloc_;
    forms::TextBox& txt_alloc_;
    forms::Button& cmd_alloc_;
    forms::Button& cmd_use_date_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;

    std::string bank_;
    Decimal rate_ = Decimal(1);
    frame::InputFlags flags_;
};

}  // namespace acc::purchase
