// The customer adjustment (`sl_tran_adjustment`, kind 7) and write-off
// (`sl_tran_write_off`, kind 8) windows on the customer transaction frame: a nominal
// account, a net amount and up to four levels of tax through the shared tax entry, in
// the base currency. The save is sales::sl_adjust_save (sales/sl_adjust.h).
//
// An adjustment's amount takes either sign; a write-off's is keyed positive and stored
// negative, so it can be allocated like a payment. A shown one that is in a tax return
// (th_taxrep) can be neither edited nor deleted.
//
// The same window serves the supplier's adjustments and write-offs on the supplier frame
// (purchase/windows/pl_tran_adjust.h): `tran_adjust_base` takes the frame it stands on and
// an AdjustLedger, what the ledger reads and calls. Its steps are in sl_tran_adjust_impl.h,
// instantiated once for each frame.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "sales/sl_adjust.h"
#include "sales/windows/sl_tax_entry.h"
#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

// What the adjustment windows of a ledger read and call.
struct AdjustLedger {
    std::string tx = "sl_tx";  // the tax analysis
    db::IndexOrder tx_by_transaction = data::sl_tx::by_transaction;
    data::TextSlot adjustment_account = data::ac_st::sl_adjustment_account;
    data::TextSlot write_off_account = data::ac_st::sl_write_off_account;
    std::string party = "Customer";    // "Customer adjustment record not found?  "
    std::string holder = "customers";  // whose account shows a write-off negative
    std::string adjustment_note =
        "Use adjustments for correcting errors.  Note, if you enter a negative value, it means you owe your "
        "customer money.";
    bool frame::CompanyContext::*notax = &frame::CompanyContext::app_notax;
    // The account (internal code) a shown one was posted against.
    std::function<std::string(const frame::Book&, const db::Cursor& th)> shown_account;
    // The save: a new one, or with `replaces` an edit of the shown one.
    std::function<frame::Result<AdjustSaved>(const frame::Book&, const AdjustEntry&, const std::string& replaces)> save;
};
FrameKind adjustment_kind(const AdjustLedger& l);
FrameKind write_off_kind(const AdjustLedger& l);

template <class Frame>
class tran_adjust_base : public Frame {
public:
    tran_adjust_base(std::string name, FrameKind kind, AdjustLedger ledger);
    bool Init() override;
    // Alt+T presses Tax Calc; the other keys as the frame.
    bool KeyPress(int key, int shift_state) override;

    forms::TextBox& account() { return txt_acct_; }
    forms::Label& account_desc() { return lbl_acct_desc_; }
    TaxEntry& tax() { return tax_; }
    forms::Label& tax_period() { return lbl_period_; }
    forms::Label& info() { return this->lbl_fixed_note_; }

protected:
    bool write_off() const { return this->kind().type == kind::write_off; }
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

    AdjustLedger ledger_;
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

extern template class tran_adjust_base<sl_tran_frame>;
using sl_tran_adjust_base = tran_adjust_base<sl_tran_frame>;

// The customer ledger as the adjustment windows work in it.
AdjustLedger sl_adjust_ledger();

class sl_tran_adjustment : public sl_tran_adjust_base {
public:
    sl_tran_adjustment();
};

class sl_tran_write_off : public sl_tran_adjust_base {
public:
    sl_tran_write_off();
};

}  // namespace acc::sales
