// The allocation windows of sales transactions. Every write is one engine call
// (sales/sl_alloc.h) whose refusal the window shows.
//
// - `sl_tran_allocate_amnt` (modal, "Specify Amount to Allocate"): opened with the target's
//   date, kind name, reference (1-8) and description, value, outstanding amount, the amount
//   now allocated to it and the largest allocation allowed; hands back the new allocation
//   as a 16-character text (two decimals, right-aligned, signed against the target's
//   value), or an empty text on Cancel.
// - `sl_tran_allocate_list_to`: every allocation between one transaction and others, in
//   both directions (or, ticked, the whole table of the transactions that paid it), with
//   the check that they add up to what is no longer outstanding; View, Allocate and
//   Unallocate (which names every other transaction it reopens before it asks).
// - `sl_tran_allocate_1` / `_2` (narrow and wide) and `sl_tran_allocate_modal`: one
//   transaction's outstanding amount allocated to the customer's open items of the
//   opposite sign, an amount for each through the amount window. The modal form hands back
//   true when it allocated, leaving the transaction's last allocation date in
//   app_parm_data (1, 1) and its outstanding amount in (1, 2).
#pragma once

#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

class sl_tran_allocate_amnt : public frame::Window {
public:
    sl_tran_allocate_amnt() : sl_tran_allocate_amnt("sl_tran_allocate_amnt", false) {}
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;

    forms::TextBox& new_allocation() { return txt_new_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

protected:
    // The purchase ledger's dialog (purchase/windows/pl_tran_allocate.h) is this one with
    // its rules: the reference or description shown whole, the new allocation starting at
    // the current one, and the most allowed what is still free plus the current one.
    sl_tran_allocate_amnt(const char* name, bool purchase_rules);

private:
    // The sign made opposite to the target's value and the amount tested; OK follows.
    bool check_amount();

    bool purchase_rules_;
    Decimal value_, outstanding_, largest_;
    forms::TextBox &lbl_date_, &lbl_type_, &lbl_ref_, &lbl_desc_, &lbl_value_, &lbl_ostdg_, &lbl_current_;
    forms::TextBox& txt_new_;
    forms::Button &cmd_ok_, &cmd_cancel_, &cmd_help_;
};

class sl_tran_allocate_list_to : public frame::Window {
public:
    // Lines formatted at a time: one screen of the list.
    static constexpr int page_rows = 12;

    sl_tran_allocate_list_to();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    forms::ListBox& list() { return lst_; }
    forms::CheckBox& whole_table() { return chk_whole_; }
    forms::Label& warning_line() { return lbl_warning_; }
    forms::Label& dates_line() { return lbl_dates_; }
    forms::Label& cis_note() { return lbl_cis_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& view_button() { return cmd_view_; }
    forms::Button& allocate_button() { return cmd_allocate_; }
    forms::Button& unallocate_button() { return cmd_unallocate_; }
    // The total of the allocated amounts listed.
    const Decimal& total() const { return total_; }

private:
    // One line of the list: the other transaction and the amount allocated.
    struct Entry {
        std::string code;
        Decimal allocated;
    };
    void load_list();
    // The next screen of lines, when some are not shown yet.
    void show_more();
    void view();
    void unallocate();

    bool exit_ = false;
    std::string tcode_;
    Decimal expected_, total_;
    std::vector<Entry> entries_;  // every line; the list shows those formatted so far
    forms::TextBox &lbl_accno_, &lbl_name_, &lbl_type_, &lbl_ref_, &lbl_date_, &lbl_who_, &lbl_value_, &lbl_ostdg_;
    forms::Label &lbl_cis_, &lbl_dates_, &lbl_warning_;
    forms::ListBox& lst_;
    forms::CheckBox& chk_whole_;
    forms::Button &cmd_ok_, &cmd_view_, &cmd_allocate_, &cmd_unallocate_, &cmd_help_;
};

class sl_tran_allocate : public frame::Window {
public:
    // Open items read at a time: one screen of the list.
    static constexpr int page_rows = 10;

    explicit sl_tran_allocate(bool modal_form = false);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool KeyPress(int key, int shift_state) override;

    forms::ListBox& items() { return lst_items_; }
    forms::TextBox& outstanding() { return lbl_ostdg_; }
    forms::Button& allocate_button() { return cmd_allocate_; }
    forms::Button& close_button() { return cmd_close_; }
    // The open item of each list row read so far.
    const std::vector<std::string>& item_codes() const { return codes_; }

private:
    void load();
    // The next screen of open items, when there is one.
    void more();
    void read_page(int n);
    void allocate_selected();

    bool modal_form_ = false, exit_ = false, allocated_ = false;
    std::string tcode_;
    std::vector<std::string> codes_;
    Decimal ostdg_;
    frame::IndexPages pages_{page_rows};
    forms::TextBox &lbl_accno_, &lbl_type_, &lbl_ref_, &lbl_value_, &lbl_ostdg_;
    forms::ListBox& lst_items_;
    forms::Button &cmd_allocate_, &cmd_close_;
};

}  // namespace acc::sales
