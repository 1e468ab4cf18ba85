// The code tables of `ac_cd` kept in code maintenance windows, and their pickers.
//
//   setup_department    departments ("D"), with their change-code window
//                       setup_department_code
//   setup_currency_type currencies ("C"): name and exchange rate, the base currency at 1,
//                       with setup_currency_type_code
//   setup_payment_type  sales ("P") and purchase ("Y") payment types in one window, two
//                       lists: the bank account, and for sales the commission accounts,
//                       rate and fee; with setup_payment_type_code
//   setup_country       countries and states ("U"): the EC mark, the EC Sales List code
//                       and the VAT/GST registration; new ones from the ISO 3166 list
//   setup_sales_tax     the tax codes ("T", 0 to 99 stored as two characters right-aligned):
//                       description, the rate and account of each tax level in operation,
//                       the reverse-charge rate, notes and the seven flags; a save or delete
//                       reads the company's tax tables again
//   setup_sl_business_types
//                       the sales business types ("I") that customers carry in their
//                       five business type fields; also opened by the business type
//                       picker's Setup as setup_sales_business_type; no change of code
//   find_currency_iso, find_country_iso3, find_country_iso
//                       the ISO 4217 currencies and ISO 3166 countries to add from
//   find_department, find_currency_type, find_country
//                       modal pickers: a click on a row hands back the code as stored
//                       (8 characters), Cancel or Esc an empty text; Setup opens the
//                       code's maintenance window above the picker, and the list is
//                       built again when the picker is back in front.
#pragma once

#include <array>

#include "company/windows/codes/code_window.h"

namespace acc::company {

CodeType department_type();

class setup_department : public CodeWindow {
public:
    setup_department();

protected:
    bool delete_guard(db::Cursor& cd) override;

private:
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
};

CodeType business_type();

class setup_sl_business_types : public CodeWindow {
public:
    explicit setup_sl_business_types(std::string name = "setup_sl_business_types");
};

CodeType payment_type();

class setup_payment_type : public CodeWindow {
public:
    setup_payment_type();
    bool Init() override;
    bool save_data() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void fill_lists() override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;
    void after_select(db::Cursor& cd) override;
    std::vector<CodeUse> code_uses() const override;
    void print() override;
    bool check_code() override;

private:
    enum Account { bank, charge, liability };
    // An account's box, its "F" button and the label that shows the account's name.
    struct AccountRow {
        forms::TextBox* box = nullptr;
        forms::Button* finder = nullptr;
        forms::Label* name = nullptr;
    };
    AccountRow add_account_row(Account a, const char* label, const char* note);
    AccountRow& account(int a);
    // The inputs whose marks keep Save and New off.
    std::array<forms::Control*, 8> checked_boxes();
    std::array<forms::TextBox*, 4> commission_boxes() { return {charge_.box, liability_.box, &txt_rate_, &txt_fee_}; }
    void check_type();
    void check_account(Account a);
    void check_amount(forms::TextBox& box, const std::string& message);
    void check_cash();
    void check_ok();
    void find_account(Account a);
    void read_defaults();
    bool sales() const;
    std::string account_code(const forms::TextBox& box) const;
    std::string accno(const std::string& ncode);
    std::string default_sales_, default_purchases_;

    // The window's own controls, made after the code window's in this order.
    forms::Label& lbl_purchases_;
    forms::ListBox& lst_purchases_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_cash_;
    forms::Label& lbl_cash_note_;
    forms::TextBox& txt_cash_;
    AccountRow bank_;
    forms::Label& lbl_block_;
    forms::CheckBox& chk_refund_;
    AccountRow charge_;
    AccountRow liability_;
    forms::Label& lbl_rate_;
    forms::TextBox& txt_rate_;
    forms::Label& lbl_rate_pct_;
    forms::Label& lbl_fee_;
    forms::Label& lbl_fee_note_;
    forms::TextBox& txt_fee_;
    forms::Label& lbl_note_;
};

CodeType currency_type();

class setup_currency_type : public CodeWindow {
public:
    setup_currency_type();
    bool Init() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;
    void after_select(db::Cursor& cd) override;
    bool delete_guard(db::Cursor& cd) override;
    bool change_guard(db::Cursor& cd) override;
    bool check_code() override;
    std::optional<CodeDiaryNote> diary_note(bool is_new) override;

private:
    bool is_base(db::Cursor& cd) const;
    // The rate a save stores: the typed one, 1 for the base currency or a rate not above 0.
    Decimal rate_to_store() const;
    void show_base();
    void new_from_iso();
    void set_to_base();
    forms::Label& lbl_rate_;
    forms::TextBox& txt_rate_;
    forms::Label& lbl_rate_base_;
    forms::Button& cmd_new_iso_;
    forms::Button& cmd_base_;
    forms::Button& cmd_history_;
    forms::Label& lbl_base_;
    bool base_selected_ = false;
};

// The rate changes of one currency, from the diary entries its window wrote.
class setup_currency_type_history : public frame::Window {
public:
    setup_currency_type_history();
    bool Init() override;

private:
    forms::ListBox& lst_history_;
    forms::Button& cmd_ok_;
};

// Makes the given currency the company's base currency: its rate becomes 1 and every
// other rate is restated against it, in one transaction; refused while the company
// has postings, whose base amounts are in the old base currency.
class setup_currency_type_base : public frame::Window {
public:
    setup_currency_type_base();
    bool Init() override;

private:
    void ok();
    std::string code_;

    forms::Label& lbl_question_;
    forms::Label& lbl_note_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

// A modal list of an ISO list that hands back the text of the chosen row (an empty
// text when cancelled). `Source` fills the rows shown and the texts handed back.
class IsoPicker : public frame::Window {
public:
    using Source = std::function<void(IsoPicker&, std::vector<std::string>& rows, std::vector<std::string>& results)>;
    IsoPicker(std::string name, std::string caption, std::string heading, Source source);
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;

private:
    Source source_;
    std::vector<std::string> results_;

    forms::ListBox& lst_items_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_cancel_;
};
void register_iso_pickers(forms::Registry& r);

CodeType country_type();

class setup_country : public CodeWindow {
public:
    setup_country();
    bool Init() override;
    bool save_data() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;
    bool delete_guard(db::Cursor& cd) override;
    void find_code() override;

private:
    bool check_mark();

    // The window's own controls, made after the code window's in this order.
    forms::Label& lbl_ec_;
    forms::Label& lbl_ec_note_;
    forms::TextBox& txt_ec_;
    forms::Label& lbl_vat_;
    forms::TextBox& txt_vat_;
    forms::Label& lbl_ecsl_;
    forms::Label& lbl_ecsl_note_;
    forms::TextBox& txt_ecsl_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_info_;
    forms::Label& lbl_guide_;
};

CodeType tax_code_type();

class setup_sales_tax : public CodeWindow {
public:
    setup_sales_tax();
    bool Init() override;
    bool save_data() override;

protected:
    std::string code_text() const override;
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;
    bool check_code() override;
    void after_write() override;

private:
    // One tax level's rate, its account's box, "F" button and the account's name.
    struct Level {
        forms::Label* caption = nullptr;
        forms::TextBox* rate = nullptr;
        forms::Label* account_caption = nullptr;
        forms::TextBox* account = nullptr;
        forms::Button* finder = nullptr;
        forms::Label* name = nullptr;
    };
    Level add_level(int k);
    bool in_operation(int k) const;
    bool check_rate(forms::TextBox& box);
    // The typed account of level k resolved by exact match; otherwise, when offered, the
    // account picker opens, and a code still unmatched is refused with a message.
    bool check_account(int k, bool offer_picker = true);
    void find_account(int k);
    std::string accno(const std::string& ncode);
    // Whether every open input holds a value Save may write.
    bool inputs_ok();

    std::array<Level, 4> levels_;
    forms::Label& lbl_value_;
    forms::TextBox& txt_value_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    std::array<forms::CheckBox*, 7> flags_{};
};

// What distinguishes one code picker from another.
struct PickerType {
    std::string name, type, caption, heading, hint;
    std::string setup_window;
    std::vector<Value> setup_params;
    bool notes = false;  // a right-click shows the code's notes
};

class CodePicker : public frame::Window {
public:
    explicit CodePicker(PickerType type);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    void build_list();
    void choose(int row);
    void show_notes(int row);
    std::string info_line() const;
    PickerType type_;
    bool counted_ = false;
    std::vector<std::string> codes_;  // the code of each row of the list, as stored

protected:
    // The window's controls, made with it in this order.
    forms::ListBox& lst_codes_;
    forms::Label& lbl_hint_;
    forms::Label* lbl_info_;     // not for departments
    forms::Label* lbl_notes_;    // only where a right-click shows the notes
    forms::EditBox* edt_notes_;  // the same
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::company
