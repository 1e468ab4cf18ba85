// The supplier transaction window frame: the one window that enters, shows and replaces
// a single transaction keyed by hand against one supplier, and the money windows built
// on it (payment made, and the kinds that follow it).
//
// It is the customer frame (sales/windows/sl_tran_frame.h) over the purchase ledger:
// pl_ac and pl_th, the supplier's texts, the purchase rights, slot 61's payment type,
// the purchase pick-up setting, internal suppliers allowed, and the purchase engine's
// calls (purchase/pl_payment.h, pl_delete.h). Opened with (mode, code [, ...]) as that
// frame is. A shown transaction offers "Event Log" (its th_log).
//
// A kind is a FrameKind, as on the customer frame; the kind's own steps override the
// members of sales::sl_tran_frame ("What the kinds change").
#pragma once

#include <string>

#include "purchase/pl_payment.h"
#include "sales/windows/sl_tran_frame.h"

namespace acc::purchase {

using sales::FrameKind;

// The purchase ledger as the frame works in it.
sales::FrameLedger pl_frame_ledger();

// A typed entry of the frame as the purchase engine takes it, and its answer back.
PlMoneyEntry pl_money_entry(const sales::MoneyEntry& e);
sales::MoneySaved pl_money_saved(const PlMoneySaved& r);

class pl_tran_frame : public sales::sl_tran_frame {
public:
    pl_tran_frame(std::string name, FrameKind kind);

    ui::find_button& find_supplier() { return find_customer(); }
    forms::TextBox& supplier_code() { return customer_code(); }
    forms::Label& supplier_name() { return customer_name(); }
    forms::Button& event_log_button() { return cmd_log_; }

protected:
    sales::PaymentType find_payment_type(const std::string& code) override;
    std::string visible_code(const std::string& acode) override;
    std::string type_name(int type) const override;
    void open_account(const std::string& acode) override;
    frame::Result<bool> delete_shown(const std::string& tcode) override;
    frame::Result<bool> save_notes(const std::string& tcode, const std::string& notes) override;
    bool advance_tax_offered() override;
    void account_defaults(const db::Cursor& ac) override;
    void shown_extras(const db::Cursor& th) override;
    frame::Result<sales::MoneySaved> post(const sales::MoneyEntry& e, const std::string& replaces) override;

private:
    forms::Button& cmd_log_;
    std::string log_;  // the shown transaction's event log
};

}  // namespace acc::purchase
