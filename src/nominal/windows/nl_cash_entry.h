// The windows that move money through a cash or bank account, each opened with the
// account's internal code (the receipts and payments also without one: the user then
// chooses the account):
//
//   nl_journal_receipt, nl_journal_payment                 one analysis line
//   nl_journal_receipt_multi_wt / _nt, nl_journal_payment_multi_wt / _nt
//                                                          several lines, with or without tax
//   nl_cash_transfer         between two cash accounts, converted where their currencies differ
//   nl_cash_opening_balance  against the opening-balance account of the nominal settings
//   nl_cash_revaluation      a foreign-currency account's home balance brought to today's rate
//
// Each posts one balanced group with source "JN " through the posting engine and, as
// the "New Cash/Bank Transactions" setting says, offers to mark the new cash legs
// reconciled by the user.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "nominal/windows/nl_entry_common.h"


namespace acc::nominal {

struct Journal;

// Base of the cash windows: the cash account the window works on, the reconcile box
// of the setting, the post-and-report step.
class CashWindow : public frame::Window {
public:
    explicit CashWindow(std::string name);
    bool Load() override;
    void Unload() override;

    const std::optional<entry::Account>& account() const { return account_; }
    // The group the last Post wrote.
    const std::string& last_posted() const { return last_posted_; }

protected:
    // Adds the date, reference and description boxes, and the Post, cancel and Help buttons.
    void add_header(const std::string& desc_help);
    void add_buttons(std::function<void()> post, const char* cancel_caption = "Cancel");
    // Adds the reconcile box (shown as the setting says, in Init).
    void add_reconcile_box();
    // Sets the window up for the account given on opening (or chosen): caption, rights,
    // reconcile box. False (the user was told) when it is not a cash account.
    bool take_account(const std::string& ncode);
    virtual void account_changed() {}
    bool reconcile_ticked() const;
    // Posts; the user is told of a refusal. True when posted.
    bool post_journal_of(const Journal& j);
    // The date box, checked as a posting date; none (the user was told) when it is not.
    std::optional<Date> posting_date();
    bool view_only() const { return view_only_; }
    Decimal rate_of(const std::string& curr);  // units of `curr` per home unit; 1 when unknown
    std::string title_;

    // The controls every cash window has, set as the window makes them (the date box and
    // its label by windows without the header boxes; null where a window has none).
    forms::Label* lbl_date_ = nullptr;
    forms::TextBox* txt_date_ = nullptr;
    forms::Label* lbl_ref_ = nullptr;
    forms::TextBox* txt_ref_ = nullptr;
    forms::Label* lbl_desc_ = nullptr;
    forms::TextBox* txt_desc_ = nullptr;
    forms::CheckBox* chk_reconciled_ = nullptr;
    forms::Button* cmd_post_ = nullptr;
    forms::Button* cmd_cancel_ = nullptr;
    forms::Button* cmd_help_ = nullptr;

private:
    std::optional<entry::Account> account_;
    std::string last_posted_;
    bool view_only_ = false;
};

// Receipts and payments, single or multi-line, with or without tax lines.
class nl_cash_entry : public CashWindow {
public:
    struct Kind {
        bool receipt;
        bool multi;
        bool with_tax;  // single windows: the company is registered for tax
    };
    nl_cash_entry(std::string name, Kind kind);
    bool Init() override;

    enum Col { col_account = 1, col_name, col_desc, col_dept, col_net, col_tax_code, col_tax };

private:
    forms::Grid& grid() const { return *grd_lines_; }
    void account_changed() override;
    // The account is not set up for this window's kind of money directly.
    bool refuses(const entry::Account& a) const;
    void keep_blank_row();
    bool amount_valid(int row);
    bool tax_code_valid(int row);
    void update_totals();
    void post();
    Kind kind_;

    // The window's controls, made with it (null: not made for this kind).
    forms::Label* lbl_account_ = nullptr;
    forms::TextBox* txt_account_ = nullptr;
    forms::Label* lbl_account_name_ = nullptr;
    forms::Label* lbl_balance_caption_ = nullptr;
    forms::Label* lbl_balance_ = nullptr;
    forms::Grid* grd_lines_ = nullptr;
    forms::Label* lbl_net_caption_ = nullptr;
    forms::Label* lbl_net_ = nullptr;
    forms::Label* lbl_tax_caption_ = nullptr;
    forms::Label* lbl_tax_ = nullptr;
    forms::Label* lbl_gross_caption_ = nullptr;
    forms::Label* lbl_gross_ = nullptr;
    forms::Button* cmd_account_ = nullptr;
    forms::Button* cmd_delete_line_ = nullptr;
};

class nl_cash_transfer : public CashWindow {
public:
    nl_cash_transfer();
    bool Init() override;

private:
    void update_amounts(bool from_rate);
    void post();
    // The rate and received boxes, shown only between two currencies.
    std::vector<forms::Control*> conversion() const { return {lbl_rate_, txt_rate_, lbl_received_, txt_received_}; }
    std::optional<entry::Account> to_;

    // The window's controls, made with it.
    forms::Label* lbl_from_ = nullptr;
    forms::TextBox* txt_from_ = nullptr;
    forms::Label* lbl_from_name_ = nullptr;
    forms::Label* lbl_to_ = nullptr;
    forms::TextBox* txt_to_ = nullptr;
    forms::Label* lbl_to_name_ = nullptr;
    forms::Label* lbl_amount_ = nullptr;
    forms::TextBox* txt_amount_ = nullptr;
    forms::Label* lbl_rate_ = nullptr;
    forms::TextBox* txt_rate_ = nullptr;
    forms::Label* lbl_received_ = nullptr;
    forms::TextBox* txt_received_ = nullptr;
};

class nl_cash_opening_balance : public CashWindow {
public:
    nl_cash_opening_balance();
    bool Init() override;

private:
    void post();

    // The window's controls, made with it.
    forms::Label* lbl_account_ = nullptr;
    forms::Label* lbl_account_name_ = nullptr;
    forms::Label* lbl_amount_ = nullptr;
    forms::TextBox* txt_amount_ = nullptr;
    forms::Label* lbl_home_ = nullptr;
    forms::TextBox* txt_home_ = nullptr;
};

class nl_cash_revaluation : public CashWindow {
public:
    nl_cash_revaluation();
    bool Init() override;

private:
    void update_amounts();
    void post();
    Decimal difference_;

    // The window's controls, made with it.
    forms::Label* lbl_account_ = nullptr;
    forms::Label* lbl_account_name_ = nullptr;
    forms::Label* lbl_own_caption_ = nullptr;
    forms::Label* lbl_own_ = nullptr;
    forms::Label* lbl_home_caption_ = nullptr;
    forms::Label* lbl_home_ = nullptr;
    forms::Label* lbl_rate_ = nullptr;
    forms::TextBox* txt_rate_ = nullptr;
    forms::Label* lbl_new_caption_ = nullptr;
    forms::Label* lbl_new_ = nullptr;
    forms::Label* lbl_difference_caption_ = nullptr;
    forms::Label* lbl_difference_ = nullptr;
    forms::Label* lbl_gain_ = nullptr;
    forms::TextBox* txt_gain_ = nullptr;
};

// Registers the cash windows under their names.
void register_cash_entry_windows(forms::Registry& r);

}  // namespace acc::nominal
