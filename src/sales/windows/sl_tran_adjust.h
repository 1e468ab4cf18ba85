// The customer adjustment (`sl_tran_adjustment`, kind 7) and write-off
// (`sl_tran_write_off`, kind 8) windows on the customer transaction frame: a nominal
// account, a net amount and up to four levels of tax through the shared tax entry, in
// the base currency. The save is sales::sl_adjust_save (sales/sl_adjust.h).
//
// An adjustment's amount takes either sign; a write-off's is keyed positive and stored
// negative, so it can be allocated like a payment. A shown one that is in a tax return
// (th_taxrep) can be neither edited nor deleted.
#pragma once

#include <array>
#include <string>

#include "sales/sl_adjust.h"
#include "sales/windows/sl_tax_entry.h"
#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_adjust_base : public sl_tran_frame {
public:
    sl_tran_adjust_base(std::string name, FrameKind kind);
    bool Init() override;
    // Alt+T presses Tax Calc; the other keys as the frame.
    bool KeyPress(int key, int shift_state) override;

    forms::TextBox& account() { return txt_acct_; }
    forms::Label& account_desc() { return lbl_acct_desc_; }
    TaxEntry& tax() { return tax_; }
    forms::Label& tax_period() { return lbl_period_; }
    forms::Label& info() { return lbl_fixed_note_; }

protected:
    bool write_off() const { return kind().type == kind::write_off; }
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor& th) const override;
    bool amounts_ok() const override;
    void after_amount() override;
    void set_own_editable(bool on) override;
    void on_edit() override;
    frame::Result<MoneySaved> post(const MoneyEntry& e, const std::string& replaces) override;
    void account_defaults(const db::Cursor& ac) override;

    // The account typed looked up (exact code); its internal code kept.
    bool validate_account();
    void validate_tax();

    forms::Label& lbl_acct_c_;
    forms::TextBox& txt_acct_;
    forms::Button& cmd_find_acct_;
    forms::Label& lbl_acct_desc_;
    forms::Label& lbl_excl_;
    forms::Label& lbl_period_c_;
    forms::Label& lbl_period_;
    TaxEntry tax_;
    std::string ncode_;       // the account found
    bool shown_tax_ = false;  // the shown transaction has a tax analysis
    std::string proposed_code_;
};

class sl_tran_adjustment : public sl_tran_adjust_base {
public:
    sl_tran_adjustment();
};

class sl_tran_write_off : public sl_tran_adjust_base {
public:
    sl_tran_write_off();
};

}  // namespace acc::sales
