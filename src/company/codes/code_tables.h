// The code tables of `ac_cd` kept in code maintenance windows, and their pickers.
//
//   setup_department    departments ("D"), with their change-code window
//                       setup_department_code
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
