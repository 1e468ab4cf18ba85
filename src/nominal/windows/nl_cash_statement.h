// The cash statement `nl_cash_statement_1` (narrow) / `nl_cash_statement_2` (wide): the
// postings of one cash, bank, credit-card or loan account between two dates, with the
// opening balance and a running balance, in the home currency or the account's own;
// reconciliation marks set and cleared against the bank's statement (optionally on
// the group's other cash-account legs), the totals reconciled, unreconciled, paid in
// and paid out, and the statement printed in three widths.
//
// Opened with the account's internal code and optionally the From and To dates (used
// only when both are given). The list is built again each time the window gets the
// focus. The opening balance adds the period totals before the From date's period and
// the postings of that period before From, so a long history costs nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

// The statement's figures, computed from the ledger. `own`: in the account's own
// currency. The opening balance at `from`: the account's period totals before the
// period holding it and its live postings of that period dated before it (all its
// live postings dated before it when no period holds it).
Decimal cash_opening_balance(frame::Ctx c, const std::string& ncode, Date from, bool own);

// A posting of the statement list.
struct CashStatementRow {
    Date date;
    std::string source, desc, ntran, rwho;
    Decimal debit, credit;  // after the exchange of negative amounts
};

class nl_cash_statement : public frame::Window, public ui::ReportHost {
public:
    nl_cash_statement();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // Rebuilds the list.
    void load_data();
    void run_report() override;
    // The printed statement, standard (1), wide (2) and extra wide (3).
    void report(int width);
    void report1() { report(1); }
    void report2() { report(2); }
    void report3() { report(3); }

    // Window state.
    std::string ncode;           // the account
    std::string currency;        // currency shown
    bool need_opening = true;    // the opening balance must be computed at the next rebuild
    bool suspended = false;      // no rebuild on focus (date picker open, invalid range)
    bool list_ascending = true;
    bool list_out_in = true;     // "Out" before "In"
    bool allow_crossrec = false;
    Decimal recon, unrecon, paid_in, paid_out;
    bool exit = false;

private:
    bool own_currency() const;
    Date from() const;
    Date to() const;
    void set_from(Date d);
    void set_to(Date d);
    // Checks the range after a date was left (`box` the input left).
    void check_range(forms::TextBox& box);
    void pick_date(forms::TextBox& box, forms::Control& next);
    void move_month(int months);
    // A line of the list: the opening balance (no posting) or a posting with the running
    // balance after it.
    struct Line {
        std::optional<CashStatementRow> posting;
        Decimal balance;
    };
    // The line at the list's row n (1-based) in the order shown; nullptr when none.
    Line* shown_line(int n);
    // The posting of the selected row; nullptr for none or the opening balance.
    CashStatementRow* chosen_posting();
    std::vector<std::string> shown_rows() const;
    void show_rows();
    void show_totals();
    void row_chosen();
    // Marks (`who` = user) or clears (`who` blank) the selected posting.
    void mark(bool reconcile);
    void save_choices();

    std::vector<Line> lines_;  // in date order, the opening balance first
    std::string own_code_;  // the account's own currency
    bool loading_ = false;  // load_data is running

    frame::InputFlags flags_;  // the inputs missing or wrong

    // The window's controls, made with it.
    forms::Label& lbl_accno_caption_;
    forms::Label& lbl_accno_;
    forms::Label& lbl_desc_caption_;
    forms::Label& lbl_desc_;
    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_from_date_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_to_date_;
    forms::Button& cmd_display_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Label& lbl_opening_;
    forms::TextBox& txt_opening_;
    forms::CheckBox& chk_show_as_;
    forms::Label& lbl_heading_;
    forms::ListBox& lst_postings_;
    forms::Button& cmd_dates_;
    forms::Label& lbl_reverse_;
    forms::Button& cmd_out_in_;
    forms::Label& lbl_unrecon_caption_;
    forms::Label& lbl_unrecon_;
    forms::Label& lbl_recon_caption_;
    forms::Label& lbl_recon_;
    forms::Label& lbl_paid_in_caption_;
    forms::Label& lbl_paid_in_;
    forms::Label& lbl_paid_out_caption_;
    forms::Label& lbl_paid_out_;
    forms::Button& cmd_reconciled_;
    forms::Button& cmd_unreconcile_;
    forms::Button& cmd_details_;
    forms::Button& cmd_receipt_;
    forms::Button& cmd_payment_;
    forms::Button& cmd_transfer_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

// A posting row of the list: date (8, two-digit year), 2 blanks, description (25),
// first and second amount (14 each, blank when zero), running balance (14), 2 blanks,
// "N" + leg number (9), reconciliation mark (6).
std::string cash_statement_row(const frame::Session& s, const CashStatementRow& r, const Decimal& balance,
                               bool out_first);
// The opening-balance row.
std::string cash_statement_opening_row(const frame::Session& s, const Decimal& opening);

}  // namespace acc::nominal
