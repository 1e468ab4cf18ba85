// The early settlement (prompt payment) discount windows on the supplier transaction
// window frame (pl_tran_frame.h), kind 10: `pl_tran_early_settlement_nt`, the discount
// posted to the early settlement account only (app_esd_pl_tax 2, or a ledger without
// tax), and `pl_tran_early_settlement_wt`, the same window with a tax code (slot 501's
// to start with) whose tax the discount holds. Both save through
// purchase::pl_early_settlement_save, the writing part of the automatic discount.
//
// Opened with (mode, code [, the transaction picked]): an invoice, bounced payment,
// refund or adjustment may be picked, its early settlement amount proposed (at most
// what it has outstanding). A new discount needs the early settlement account of slot
// 56; a shown one in a tax return can be neither edited nor deleted.
#pragma once

#include <string>

#include "purchase/windows/pl_tran_frame.h"

namespace acc::purchase {

class pl_tran_early_settlement : public pl_tran_frame {
public:
    explicit pl_tran_early_settlement(std::string name);
    bool Init() override;

    bool with_tax() const { return with_tax_; }
    forms::TextBox& tax_code() { return txt_esd_tax_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor& th) const override;
    void set_own_editable(bool on) override;
    frame::Result<sales::MoneySaved> post(const sales::MoneyEntry& e, const std::string& replaces) override;

private:
    bool with_tax_;
    forms::Label& lbl_esd_tax_c_;
    forms::TextBox& txt_esd_tax_;
};

}  // namespace acc::purchase
