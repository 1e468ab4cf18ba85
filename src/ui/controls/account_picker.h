// The account pickers of the sales and purchase ledgers (`find_customer`,
// `find_supplier`, each also opened by the account find button as `..._tran`): the user
// types the first characters of a visible account code or of a name and clicks the
// account; the picker hands back the visible code `ac_accno` (8) or an empty text.
// Opened modally with nothing or with the code typed so far.
//
// The grid shows one page of accounts from the one the typing stands on, read through
// the index order typed into (the visible codes, or the first ten characters of the
// name in capitals); archived accounts are left out until they are asked for. Both
// account tables name their fields alike (`ac_accno`, `ac_name`, `ac_archive`); what
// differs is the table, its two orders and the words for the accounts.
//
//   class find_supplier : public ui::AccountPicker {
//   public:
//       find_supplier() : AccountPicker("find_supplier", {"pl_ac", by_number, by_name, ...}) {}
//   };
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "ui/controls/find_controls.h"

namespace acc::ui {

class AccountPicker : public frame::Window {
public:
    // The table picked from and the words the window shows of its accounts.
    struct Accounts {
        const char* table;          // "sl_ac"
        db::IndexOrder by_number;   // by `ac_accno`
        db::IndexOrder by_name;     // by the first ten characters of `ac_name` in capitals
        const char* grid;           // the grid's name, "grd_customers"
        const char* caption;        // "Find a Customer"
        const char* heading;        // the name column's heading, "Customer"
        const char* counted;        // " customers in total (inc. archived)."
        const char* select_hint;    // "Single left click on the customer to select."
    };

    // Rows shown on one page of the grid.
    static constexpr int page_rows = 12;

    AccountPicker(std::string name, const Accounts& accounts);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // The controls a user works with.
    forms::TextBox& code_box() { return txt_code_; }
    forms::TextBox& name_box() { return txt_name_; }
    ui::gridfind& grid() { return grd_accounts_; }
    forms::CheckBox& archived_box() { return chk_archived_; }
    forms::Label& count_line() { return lbl_count_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    // Stands on the first account whose key in `order` begins with `key` (or the next
    // one) and shows the page that begins there.
    void seek(const db::IndexOrder& order, const std::string& key);
    // Shows the page that begins at the record `first` (0: none) in the order in force.
    void show_from(int64_t first);
    // Puts the rows read (`shown_` their records) into the grid, on its first row.
    void show(std::vector<std::vector<Value>> rows);
    // Hands back the code of the grid's current row (empty when none) and closes.
    void choose();
    // Whether an account with this archived mark is listed.
    bool listed(std::string_view archive) const;
    db::Cursor& table();

    const Accounts accounts_;
    db::IndexOrder order_;
    std::vector<int64_t> shown_;  // the record of each row shown

    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Label& lbl_hint_;
    ui::gridfind& grd_accounts_;
    forms::CheckBox& chk_archived_;
    forms::Label& lbl_count_;
    forms::Label& lbl_select_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::ui
