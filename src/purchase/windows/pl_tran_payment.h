// The supplier payment window `pl_tran_payment` ("Payment Made", kind 4) on the supplier
// transaction window frame (pl_tran_frame.h), saved by purchase::pl_money_save: the
// supplier's own payment type, the invoice picked up with its early settlement amount and
// the discount posted after the save when the user asks for it, the advance tax under
// cash accounting, and a shown payment's remittance advice.
//
// Opened with (mode, code [, payment type [, transaction to allocate to]]). A shown
// payment allocated in part or in full shows the remittance advice that paid it
// (opened by its code) or, without one, offers "Create a Remittance Advice"
// (`pl_remittance_advice_alloc`, after which the window closes).
#pragma once

#include "purchase/windows/pl_tran_frame.h"

namespace acc::purchase {

class pl_tran_payment : public pl_tran_frame {
public:
    pl_tran_payment();

    forms::Label& early_settlement_note() { return lbl_esd_; }
    forms::TextBox& advance_tax_box() { return txt_tax_; }
    forms::Label& remittance_caption() { return lbl_ra_c_; }
    forms::Button& remittance_button() { return cmd_ra_; }
    forms::Button& create_remittance_button() { return cmd_make_ra_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
    void fill_shown(const db::Cursor& th) override;
    bool ask_before_post(sales::MoneyEntry& e, bool printing) override;

private:
    forms::Label& lbl_ra_c_;
    forms::Button& cmd_ra_;
    forms::Button& cmd_make_ra_;
    std::string rcode_;  // the shown payment's remittance advice
};

}  // namespace acc::purchase
