// The code tables of `ac_cd` kept in code maintenance windows, and their pickers.
//
//   setup_department    departments ("D"), with their change-code window
//                       setup_department_code
//   setup_currency_type currencies ("C"): name and exchange rate, the base currency at 1,
//                       with setup_currency_type_code
//   find_department, find_currency_type, find_country
//                       modal pickers: a click on a row hands back the code as stored
//                       (8 characters), Cancel or Esc an empty text; Setup opens the
//                       code's maintenance window above the picker, and the list is
//                       built again when the picker is back in front.
#pragma once

#include "company/codes/code_window.h"

namespace acc::company {

CodeType department_type();

class setup_department : public CodeWindow {
public:
    setup_department();

protected:
    bool delete_guard(db::Cursor& cd) override;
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
    bool delete_guard(db::Cursor& cd) override;
    bool change_guard(db::Cursor& cd) override;

private:
    bool is_base(db::Cursor& cd) const;
    forms::Label& lbl_base_;
    forms::Label& lbl_rate_;
    forms::TextBox& txt_rate_;
    forms::Label& lbl_rate_base_;
    bool base_selected_ = false;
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
};

}  // namespace acc::company
