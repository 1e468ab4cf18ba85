// The cash book `nl_cash_book`: the company's active cash, bank, credit-card and loan
// accounts with their balances at the working date, optionally the unpaid remittance
// advices of the purchase payment type paying from each, and the buttons that open an
// account's statement, its details and the cash posting windows.
//
// The list is built again each time the window gets the focus. A balance is the
// account's stored running balance less its postings dated after the working date, so
// only those postings are read. The window writes no ledger data; "OK" keeps the
// remittance choice in the user's options.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class nl_cash_book : public frame::Window {
public:
    // Rows the list holds at most, and its row layout.
    static constexpr int max_rows = 200;
    static constexpr size_t row_width = 107;  // visible text; the internal code and currency follow

    nl_cash_book();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // Builds the list and the total again.
    void load_list();

private:
    void size_to_choice();
    // Enables the account buttons for the list's current row.
    void row_chosen();
    // The selected row's internal code; empty (and the buttons disabled) without one.
    std::string selected_code();
    std::string selected_currency();
    // An account button: opens `window` with the selected account's internal code.
    void open_for_account(const std::string& window, bool statement = false);
    bool remittances_on() const;

    bool may_add_ = false;
    bool wide_ = false;  // the list is widened by the remittance column

    // The window's controls, made with it.
    forms::Label& lbl_heading_;
    forms::ListBox& lst_accounts_;
    forms::Label& lbl_total_caption_;
    forms::Label& lbl_total_;
    forms::Label& lbl_hint_;
    forms::CheckBox& chk_remittances_;
    forms::Button& cmd_statement_;
    forms::Button& cmd_details_;
    forms::Button& cmd_new_;
    forms::Button& cmd_transfer_;
    forms::Button& cmd_receipt_;
    forms::Button& cmd_payment_;
    forms::Button& cmd_receipt_multi_;
    forms::Button& cmd_payment_multi_;
    forms::Button& cmd_opening_;
    forms::Button& cmd_revalue_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

// A row of the cash book: code (8), 2 blanks, description (40), balance (22), "*  " or
// three blanks for a foreign currency, last-posting date (10), remittances (22, blank
// when zero or not shown), then the internal code (8) and the currency (3).
std::string cash_book_row(const frame::Session& s, const std::string& accno, const std::string& desc,
                          const Decimal& balance, bool foreign, Date last_posting, const Decimal& remittance,
                          bool show_remittance, const std::string& ncode, const std::string& currency);

}  // namespace acc::nominal
