// The cash account window `nl_cash_account`: creates a cash, bank, credit-card or loan
// account of the chart, with its opening balance posted against the company's
// opening-balances account, or shows and changes the details of an existing one.
//
// Opened with the internal code of a cash account, or with an empty code for a new
// account. The type of a new account is the type of its report group (asset or
// liability). The opening balance is one posting group through the posting engine:
// both legs or neither. Saving an existing account that another user saved meanwhile
// is refused with the other user's details shown again.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "nominal/nl_accounts.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

class nl_cash_account : public frame::Window {
public:
    nl_cash_account();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Window state.
    bool new_account = false;  // the window creates an account
    Decimal rate = Decimal(1);  // units of the chosen currency per unit of home currency
    bool exit = false;          // the account asked for was not found: close on activation

private:
    // Checks of the inputs (each colours its input; true: the value may be left).
    bool check_code();
    bool check_budget();
    bool check_report(bool typing);
    bool check_description();
    bool check_currency(bool typing);
    void check_ok();
    // The new account's other inputs open (true) or closed.
    void details_open(bool open);

    void show_account();  // the current nl_ac record into the inputs
    void save();
    bool save_new();
    bool save_existing();
    // What the inputs hold, as the engine takes it.
    CashAccountDetails details();

    std::string ncode_;    // internal code of the account
    std::string loaded_;   // cash_account_stamp() when the account was shown
    int group_type_ = 0;   // account type of the accepted report group; 0 none
    bool over_report_picker_ = false;

    frame::InputFlags flags_;  // the inputs missing or wrong

    // The window's controls, made with it.
    forms::Label& lbl_new_;
    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_budget_;
    forms::TextBox& txt_budget_;
    forms::Button& cmd_find_budget_;
    forms::Label& lbl_budget_desc_;
    forms::Label& lbl_report_;
    forms::TextBox& txt_report_;
    forms::Button& cmd_find_report_;
    forms::Label& lbl_report_desc_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_balance_;
    forms::TextBox& txt_balance_;
    forms::Label& lbl_currency_;
    forms::TextBox& txt_currency_;
    forms::Button& cmd_find_currency_;
    forms::Label& lbl_currency_desc_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_created_;
    forms::Label& lbl_created_on_;
    forms::Label& lbl_created_by_;
    forms::Label& lbl_updated_;
    forms::Label& lbl_updated_on_;
    forms::Label& lbl_updated_by_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::nominal
