// "Change Payment Amount": the amount to pay of one transaction on a remittance advice,
// opened with the pl_th record number and the current amount; it hands back the amount
// entered after OK, the one given after Cancel. Modal; it writes nothing.
#pragma once

#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::purchase {

class pl_remittance_advice_value : public frame::Window {
public:
    pl_remittance_advice_value();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::TextBox& payment() { return txt_payment_; }
    forms::Button& ok_button() { return cmd_ok_; }

private:
    void check(bool tell);

    forms::Label& lbl_transaction_;
    forms::TextBox& txt_transaction_;
    forms::Label& lbl_reference_;
    forms::TextBox& txt_reference_;
    forms::Label& lbl_value_;
    forms::TextBox& txt_value_;
    forms::Label& lbl_outstanding_;
    forms::TextBox& txt_outstanding_;
    forms::Label& lbl_due_;
    forms::TextBox& txt_due_;
    forms::Label& lbl_payment_;
    forms::TextBox& txt_payment_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;

    Decimal outstanding_, given_;
    frame::InputFlags flags_;
};

}  // namespace acc::purchase
