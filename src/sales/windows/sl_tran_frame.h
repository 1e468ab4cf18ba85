// The customer transaction window frame: the one window that enters, shows and replaces
// a single transaction keyed by hand against one customer, and the money windows built
// on it (payment received, bounced payment, refund given).
//
// Opened with (mode, code [, ...]): mode "N" a new transaction (code: the customer's
// internal code, or empty for the user to choose), "C" a new one copied from the
// session's hand-back cells (app_parm_data), empty to show the transaction `code`. A
// shown transaction is record-locked by the window from opening to closing. New
// transactions may pick up a transaction to allocate to (its code passed by the opener,
// while the company's pick-up setting is on); it is locked with one attempt, and it must
// belong to the customer chosen when OK is pressed: choosing another customer drops it.
//
// The window reads its controls into a sales::MoneyEntry and hands it to the engine
// (sales/sl_payment.h): one call per save, edit (delete and re-post in one transaction)
// or delete, whose refusal the window shows. Questions are asked before the call: the
// allocation to the picked transaction and, for payments, the early settlement discount.
//
// Each kind of window is described by a FrameKind (its type, captions, words and
// messages); the members below override the few steps that differ.
//
// The frame is shared with the supplier transaction windows (purchase/windows/
// pl_tran_frame.h): the ledger it works in is a FrameLedger (its tables, index orders and
// texts), the customer's by default, and the ledger's calls are the virtual members under
// "What the ledger changes".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/db/layout.h"
#include "sales/sl_payment.h"
#include "ui/controls/find_controls.h"

namespace acc::sales {

struct FrameKind {
    int type = kind::payment;
    std::string caption;         // "Payment Received"
    std::string word;            // "payment": questions and refusals
    std::string not_found;       // "Customer payment record not found?  "
    std::string locked;          // "Payment record locked by another user or form."
    std::string date_caption;    // "Date Received"
    std::string date_picker;     // "Date Payment Received"
    std::string ref_caption;     // fixed caption of the reference; empty: the cheque word's
    std::string amount_caption;  // "Amount Received"
    std::string print_caption;   // empty: no print button and no output selector
    std::string layout_type;     // "SLR"
    std::string amount_message = "Amount must be greater than zero,  ";
    std::string allocate_now;    // "Allocate this payment now?  "
    std::string print_question;  // "Post this payment and print a receipt?  "
    bool copy_mode = true;       // accepts mode "C"
    bool pickup_lock = true;     // a picked-up transaction is locked (in one attempt, told when held)
    bool money = true;           // payment type, currency and base amount; false: the base currency only
    bool payment_type = true;    // with money: false, a currency without a payment type (early settlement)
    bool signed_amount = false;  // the amount may be negative
    bool zero_amount = false;    // an amount of 0 passes its check (the tax alone)
    std::string bad_date = "Valid date required";  // the day label of a date check_date refuses
    bool date_then_currency = false;  // the date picker hands the focus to the currency, else to the reference
    // A payment type or currency not found: "<code> not found?" beside it, else "Not found?".
    bool ptype_missing_named = true;
    bool curr_missing_named = true;
    std::string ptype_account_missing = " account not found for payment type ";
    bool currency_picker_in_edit = true;  // false: under Edit the currency is typed, its picker stays disabled
    bool help_with_window = false;        // Help hands the help window this window's name and caption
};

// The ledger a frame works in: the tables it opens, the orders it seeks by and its texts.
struct FrameLedger {
    std::vector<std::string> tables{"sl_ac", "sl_th", "sl_ta", "ac_cd", "ac_st", "nl_ac"};
    std::string ac = "sl_ac", th = "sl_th";
    db::IndexOrder ac_by_number = data::sl_ac::by_number, ac_by_code = data::sl_ac::by_code;
    db::IndexOrder th_by_code = data::sl_th::by_code;
    std::string finder = "SL";  // the find button's ledger
    std::string account_caption = "Customer";
    std::string select = "PLEASE SELECT A CUSTOMER ACCOUNT";
    std::string must_select = "You must select a customer";
    std::string account_missing = "Customer account record not found?  ";
    std::string ref_prefix = "S";  // before the code under "Ref:"
    std::string ptype_picker = "find_payment_type_sales";
    std::string allocate_window = "sl_tran_allocate";
    company::Area area = company::Area::sales_ledger;
    company::Permission edit_right = company::Permission::sales_transaction_edit;
    bool internal_accounts = false;  // an internal account (status 5) may be chosen
    bool till = true;                // th_till is shown
    // The ledger's name and pick-up setting in the company context, its default payment type.
    std::string frame::CompanyContext::*name = &frame::CompanyContext::app_sl;
    bool frame::CompanyContext::*pickup = &frame::CompanyContext::app_sl_pickup_tran;
    data::TextSlot default_ptype = data::ac_st::sl_payment_type;
    // A payment type passed as an empty text replaces the default too (else only a typed one).
    bool empty_ptype_replaces = false;
};

class sl_tran_frame : public frame::Window {
public:
    sl_tran_frame(std::string name, FrameKind kind, FrameLedger ledger = {});
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // The controls, for tests and the window check.
    forms::TextBox& customer_code() { return txt_accno_; }
    ui::find_button& find_customer() { return cmd_find_; }
    forms::Label& customer_name() { return lbl_name_; }
    forms::TextBox& date() { return txt_date_; }
    forms::Label& day_label() { return lbl_day_; }
    forms::Label& date_caption() { return lbl_date_c_; }
    forms::TextBox& payment_type() { return txt_ptype_; }
    forms::Label& payment_type_desc() { return lbl_ptype_desc_; }
    forms::TextBox& currency() { return txt_curr_; }
    forms::Label& currency_caption() { return lbl_curr_c_; }
    forms::Label& currency_desc() { return lbl_curr_desc_; }
    forms::Button& find_currency() { return cmd_find_curr_; }
    forms::Button& find_payment_type() { return cmd_find_ptype_; }
    forms::TextBox& reference() { return txt_ref_; }
    forms::Label& reference_caption() { return lbl_ref_c_; }
    forms::TextBox& amount() { return txt_amount_; }
    const forms::TextBox& amount() const { return txt_amount_; }
    forms::Label& amount_caption() { return lbl_amount_c_; }
    forms::TextBox& base_amount() { return txt_base_; }
    forms::EditBox& notes() { return edt_notes_; }
    forms::Label& notes_caption() { return lbl_notes_c_; }
    forms::Label& note_line() { return lbl_note_; }
    forms::Label& posted_by() { return lbl_who_; }
    forms::Label& posted_on() { return lbl_on_; }
    forms::Label& posted_on_caption() { return lbl_on_c_; }
    forms::Label& posting_ref_caption() { return lbl_ref_cap_; }
    forms::Label& posting_ref() { return lbl_ref_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& edit_button() { return cmd_edit_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button* print_button() { return cmd_print_; }
    ui::documentoutput* output() { return out_; }
    const std::string& picked() const { return tcode_; }
    const std::string& shown_code() const { return shown_; }
    // The transaction the last save posted.
    const std::string& saved_code() const { return saved_; }

protected:
    // ---- What the kinds change.
    // The picked transaction may be taken (th stands on it).
    virtual bool accepts_pickup(const db::Cursor& th) const = 0;
    // The amount, base amount and currency proposed from the picked transaction.
    virtual void propose_from(const db::Cursor& th);
    // The window's own fields of a shown transaction (th stands on it).
    virtual void fill_shown(const db::Cursor& th);
    // Extra enabling of a shown transaction's Edit.
    virtual bool may_edit(const db::Cursor& th) const;
    // The entry's own values beyond the frame's.
    virtual void read_own(MoneyEntry& e) const;
    // After the payment type was found (payments: the commission note).
    virtual void after_check_ok() {}
    // Questions asked before a new or edited transaction is posted; false: do not post.
    virtual bool ask_before_post(MoneyEntry& e, bool printing);
    // After a save that posted (payments: the early settlement refusal shown).
    virtual void after_post(const MoneySaved&) {}
    // The amounts allow OK (the money kinds: amount and base amount not both 0).
    virtual bool amounts_ok() const;
    // After the amount was checked and passed (the taxed kinds: the tax worked out again).
    virtual void after_amount() {}
    // The kind's own inputs made editable or read-only, and what Edit does to them.
    virtual void set_own_editable(bool) {}
    virtual void on_edit() {}
    // The engine call of a new (`replaces` empty) or edited transaction.
    virtual frame::Result<MoneySaved> post(const MoneyEntry& e, const std::string& replaces);

    // ---- What the ledger changes (the customer's here).
    virtual PaymentType find_payment_type(const std::string& code);
    virtual std::string visible_code(const std::string& acode);
    virtual std::string type_name(int type) const;
    virtual void open_account(const std::string& acode);
    virtual frame::Result<bool> delete_shown(const std::string& tcode);
    // The title of delete_shown's refusal.
    virtual std::string delete_refused_title(const std::string& /*reason*/) const { return "Delete failed"; }
    virtual frame::Result<bool> save_notes(const std::string& tcode, const std::string& notes);
    // The advance tax is offered (the payment kind only).
    virtual bool advance_tax_offered();
    // A new transaction's account was chosen (ac stands on it): its defaults applied.
    virtual void account_defaults(const db::Cursor&) {}
    // A shown transaction was filled in (th stands on it), after the kind's fill_shown.
    virtual void shown_extras(const db::Cursor&) {}
    // The early settlement question of a picked invoice left whole (payments).
    bool ask_early_settlement(MoneyEntry& e);

    const FrameKind& kind() const { return kind_; }
    const FrameLedger& ledger() const { return ledger_; }
    bool home_currency() const;
    Decimal typed_amount(const forms::TextBox& b) const;
    Decimal exchange_rate() const { return exchange_rate_; }
    bool is_new() const { return insert_ && !edit_; }
    bool is_editing() const { return edit_; }
    // Whether the currency picker may be offered now (not under Edit for some kinds).
    bool currency_picker_allowed() const { return !edit_ || kind_.currency_picker_in_edit; }
    bool mandatory(const forms::Control& c) const;
    void set_mandatory(forms::Control& c, bool on);
    frame::Book book() { return app().book(session(), name()); }

    // The payment type's values, as its validation left them.
    PaymentType ptype_;
    // The picked transaction: outstanding amount when the window opened, full amount,
    // type, its early settlement figures.
    struct Picked {
        int type = 0;
        Decimal ostdg, full, value, cvalue, eval;
        Date edate;
        std::string curr;
    };
    std::optional<Picked> pick_;

    // Controls shared with the kinds.
    forms::Label& lbl_comm_;  // commission note (payments)
    forms::Label& lbl_esd_;   // early settlement note (payments)
    forms::Label& lbl_fixed_note_;

    void check_ok();
    bool validate_payment_type();
    // The amounts proposed for a payment of the picked transaction, its early settlement
    // amount taken while nothing is allocated to it, with the notice "Early Settlement
    // Discount of <discount>[ (<currency>)]" + `said` + <date> + `home_end` or `foreign_end`.
    struct EsdNotice {
        std::string said, home_end, foreign_end;
        bool less_cis = false;  // the discount shown is value - CIS deduction - early settlement amount
    };
    void propose_payment(const EsdNotice& notice);

    // The quick payment of a document: opened with the document's code alone, modal,
    // allocated to it without a question, handing back the amount paid.
    bool quick_ = false;

private:
    void place();
    void open_new(const std::string& mode, const std::string& code);
    bool open_shown(const std::string& code);
    void pick_up(const std::string& code);
    void validate_customer();
    void run_find(bool move_focus);
    void after_customer();
    bool validate_date();
    bool validate_currency();
    bool validate_amount();
    bool validate_base();
    void advance_tax(const Decimal& gross);
    std::string customer_tax_code();
    void edit_click();
    void delete_click();
    void ok_click();
    void print_click();
    void print_right_click();
    bool save(bool printing);
    MoneyEntry read_entry() const;
    void set_editable(bool on);
    void describe(bool editing);
    std::string acode_chosen();

    FrameKind kind_;
    FrameLedger ledger_;
    bool insert_ = false, edit_ = false, exit_ = false;
    frame::InputFlags flags_{frame::normal_colour};  // the inputs missing or wrong
    Decimal exchange_rate_;
    std::string tcode_, tdesc_;  // the picked transaction and its description
    std::string pick_acode_;     // the picked transaction's customer
    std::string shown_;          // the shown transaction's code
    std::string saved_;
    std::string shown_caption_;

    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    ui::find_button& cmd_find_;
    forms::Label& lbl_name_c_;
    forms::Label& lbl_name_;
    forms::Label& lbl_date_c_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_ptype_c_;
    forms::TextBox& txt_ptype_;
    forms::Button& cmd_find_ptype_;
    forms::Label& lbl_ptype_desc_;
    forms::Label& lbl_curr_c_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_find_curr_;
    forms::Label& lbl_curr_desc_;
    forms::Label& lbl_ref_c_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_amount_c_;
    forms::TextBox& txt_amount_;
    forms::Label& lbl_amount_curr_;
    forms::Label& lbl_base_c_;
    forms::TextBox& txt_base_;
    forms::Label& lbl_base_curr_;

protected:
    forms::Label& lbl_tax_c_;
    forms::TextBox& txt_tax_;
    forms::Button& cmd_tax_calc_;

private:
    forms::Label& lbl_notes_c_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_note_;
    forms::Label& lbl_who_c_;
    forms::Label& lbl_who_;
    forms::Label& lbl_on_c_;
    forms::Label& lbl_on_;
    forms::Label& lbl_ref_cap_;
    forms::Label& lbl_ref_;
    forms::Label& lbl_till_c_;
    forms::Label& lbl_till_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_edit_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_help_;
    forms::Button* cmd_print_ = nullptr;
    ui::documentoutput* out_ = nullptr;
};

}  // namespace acc::sales
