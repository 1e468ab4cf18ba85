// The early settlement discount windows on the customer transaction frame: a discount the
// customer took for paying early, kind 10, keyed for a customer and, when the opener
// passes one, the invoice that offered it (`sl_tran_early_settlement_nt`: posted to the
// early settlement account alone; `sl_tran_early_settlement_wt`: with the tax it holds,
// by the tax code of slot 457). The save is sales::sl_esd_save (sales/sl_esd.h), which
// posts it as the invoice's own discount is posted; the company's setting decides whether
// tax is taken, the window only shows it.
//
// The discount is keyed in the chosen currency (by default the customer's); beside it the
// base amount at the currency's present rate, or, for a shown discount, the base amount
// it was posted with. One on a tax return can be neither edited nor deleted.
#pragma once

#include <string>

#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_early_settlement : public sl_tran_frame {
public:
    sl_tran_early_settlement(std::string name, bool with_tax);
    bool Init() override;

    forms::Label& base_label() { return lbl_base_; }
    forms::Label& tax_label() { return lbl_esd_tax_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor& th) const override;
    bool amounts_ok() const override;
    void after_amount() override;
    void after_check_ok() override;
    void account_defaults(const db::Cursor& ac) override;
    frame::Result<MoneySaved> post(const MoneyEntry& e, const std::string& replaces) override;

private:
    bool validate_currency();
    // The discount in the base currency at the present rate.
    Decimal base_of(const Decimal& discount) const;

    bool with_tax_;
    Decimal rate_{1};
    bool curr_ok_ = false;  // the currency found, with a rate above 0
    forms::Label& lbl_base_;
    forms::Label& lbl_esd_tax_c_;
    forms::Label& lbl_esd_tax_;
};

class sl_tran_early_settlement_nt : public sl_tran_early_settlement {
public:
    sl_tran_early_settlement_nt() : sl_tran_early_settlement("sl_tran_early_settlement_nt", false) {}
};

class sl_tran_early_settlement_wt : public sl_tran_early_settlement {
public:
    sl_tran_early_settlement_wt() : sl_tran_early_settlement("sl_tran_early_settlement_wt", true) {}
};

}  // namespace acc::sales
