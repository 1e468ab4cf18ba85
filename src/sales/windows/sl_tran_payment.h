// The payment window `sl_tran_payment` ("Payment Received", kind 4) on the customer
// transaction window frame (sl_tran_frame.h): the payment type's commission note, the
// invoice picked up with its assumed early settlement discount and the later automatic
// one, the display of change given at a till, and the receipt.
//
// Opened with (mode, code [, payment type [, transaction to allocate to]]). Change given
// (a positive payment) is shown but cannot be edited: it is deleted and keyed again.
//
// `sl_customer_payment`, the quick payment of a sales document, is the same window
// opened modally with the document's code alone: a payment of the document's outstanding
// amount, allocated to it without a question; it hands back the amount paid (0 when
// nothing was posted).
#pragma once

#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_payment : public sl_tran_frame {
public:
    explicit sl_tran_payment(std::string name = "sl_tran_payment");

    forms::Label& commission_note() { return lbl_comm_; }
    forms::Label& early_settlement_note() { return lbl_esd_; }
    forms::TextBox& advance_tax_box() { return txt_tax_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor& th) const override;
    void after_check_ok() override;
    bool ask_before_post(MoneyEntry& e, bool printing) override;
    void after_post(const MoneySaved& saved) override;
};

class sl_customer_payment : public sl_tran_payment {
public:
    sl_customer_payment();
    bool Init() override;
};

}  // namespace acc::sales
