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
//
// The list and the allocation window serve the purchase ledger too
// (purchase/windows/pl_tran_allocate.h): an AllocationLedger names the tables, texts,
// rights and calls of the ledger they work in, the customer's by default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/rights.h"
#include "data/tables_sl.h"
#include "frame/book.h"
#include "frame/procs/allocation.h"
#include "frame/procs/index_pages.h"
#include "frame/result.h"
#include "frame/window/window.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

// The ledger an allocation window works in.
struct AllocationLedger {
    std::vector<std::string> tables{"sl_th", "sl_ac", "sl_ta"};
    std::string th = "sl_th", ac = "sl_ac", ta = "sl_ta";
    db::IndexOrder th_by_code = data::sl_th::by_code, th_by_account_history = data::sl_th::by_account_history;
    db::IndexOrder ac_by_code = data::sl_ac::by_code;
    db::IndexOrder ta_by_transaction = data::sl_ta::by_transaction, ta_by_allocated = data::sl_ta::by_allocated;
    std::string list_name = "sl_tran_allocate_list_to", allocate_name = "sl_tran_allocate";
    std::string amount_window = "sl_tran_allocate_amnt";
    std::string account_missing = "Customer account could not be found?  ";
    // The warning of a list whose total differs from the header's: before + total + after.
    std::string unbalanced_before = "WARNING: Does not balance.  Only ", unbalanced_after = " listed below as allocated?";
    std::string ok_caption = "OK", help_caption = "Help";
    company::Area area = company::Area::sales_ledger;
    std::string frame::CompanyContext::*name = &frame::CompanyContext::app_sl;
    // A kind's name as lists and questions show it.
    std::string (*kind_name)(int type) = nullptr;
    frame::Result<frame::Allocated> (*allocate)(const frame::Book&, std::string_view from, std::string_view to,
                                               std::optional<Decimal> amount) = nullptr;
    frame::Unallocation (*unallocate_plan)(const frame::Book&, std::string_view code) = nullptr;
    frame::Result<bool> (*unallocate)(const frame::Book&, std::string_view code) = nullptr;
};
// The customer ledger's.
AllocationLedger sl_allocation_ledger();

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

    explicit sl_tran_allocate_list_to(AllocationLedger ledger = sl_allocation_ledger());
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

protected:
    // The shown transaction was found (th stands on it).
    virtual void shown(const db::Cursor&) {}
    const std::string& shown_code() const { return tcode_; }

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

    AllocationLedger l_;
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

    explicit sl_tran_allocate(bool modal_form = false, AllocationLedger ledger = sl_allocation_ledger());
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

protected:
    // Closing after something was allocated (before the window goes).
    virtual void allocated(const std::string&) {}

private:
    void load();
    // The next screen of open items, when there is one.
    void more();
    void read_page(int n);
    void allocate_selected();

    AllocationLedger l_;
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
