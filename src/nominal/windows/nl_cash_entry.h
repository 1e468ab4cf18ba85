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

#include <optional>
#include <string>

#include "frame/window/window.h"
#include "nominal/windows/nl_entry_common.h"

namespace acc::forms {
class Grid;
class CheckBox;
}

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
    forms::Grid& grid() const;
    void account_changed() override;
    void keep_blank_row();
    bool amount_valid(int row);
    bool tax_code_valid(int row);
    void update_totals();
    void post();
    Kind kind_;
};

class nl_cash_transfer : public CashWindow {
public:
    nl_cash_transfer();
    bool Init() override;

private:
    void update_amounts(bool from_rate);
    void post();
    std::optional<entry::Account> to_;
};

class nl_cash_opening_balance : public CashWindow {
public:
    nl_cash_opening_balance();
    bool Init() override;

private:
    void post();
};

class nl_cash_revaluation : public CashWindow {
public:
    nl_cash_revaluation();
    bool Init() override;

private:
    void update_amounts();
    void post();
    Decimal difference_;
};

// Registers the cash windows under their names.
void register_cash_entry_windows(forms::Registry& r);

}  // namespace acc::nominal
