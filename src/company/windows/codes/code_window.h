// The code maintenance window of the general code table `ac_cd`: the codes of one code
// type in a list, the details of one code beside it, and New, Save, Clear, Delete,
// Change Code, Print List, Copy From and OK. Each code table is a `CodeWindow` given a
// `CodeType` (its letter, texts, the tables that hold its codes) and, where it keeps
// more than a name, the detail boxes and hooks of its own.
//
//   class setup_department : public CodeWindow {
//   public:
//       setup_department() : CodeWindow("setup_department", department_type()) {
//           add_detail<forms::EditBox>("edt_notes", "cd_text");
//       }
//   };
//
// Rules the window keeps for every code type:
// - a code is selected under its record lock, one attempt, for a user who may change;
//   a view-only user's selection takes no lock; the lock goes with Save, Delete, Clear,
//   Change Code and the selection of another code;
// - a new code is tested when the code box is left and again, in one write step with
//   the append, at Save, so two sessions adding the same code get one record;
// - clicking another code while the details hold unsaved edits asks before saving;
// - Delete and Change Code are refused while a table of the company holds the code
//   (the code type names those tables); a changed code is never carried into them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "access/rights.h"
#include "company/codes/code_store.h"
#include "frame/window/window.h"
#include "platform/db/cursor.h"
#include "platform/forms/registry.h"

namespace acc::company {

// What one code table shows and says.
struct CodeType {
    std::string type;             // cd_type letter
    std::string window;           // the maintenance window's name
    std::string caption, hint, heading;
    std::string list_title;       // a title over the list; empty: none
    bool code_finder = false;     // a find button "F" beside the code box (find_code)
    std::string lock_message;     // "Could not lock this department record."
    std::string in_use_message;   // a new code already used in the type
    forms::Icon in_use_icon = forms::Icon::Stop;
    std::string empty_message;    // a save reached with an empty code
    forms::Icon empty_icon = forms::Icon::Stop;
    std::string empty_title = "Invalid input";
    std::string delete_question, ok_question;
    std::string new_caption = "New", delete_caption = "Delete";
    std::string noun;             // "department", in the refusals of Delete and Change Code
    std::string change_window;    // the change-code window; empty: no Change Code
    bool copy_from = true;
    int row_width = 40;           // characters of the description in a list row
    std::vector<CodeUse> uses;    // the tables that hold the type's codes
    Area rights_area = Area::setup;  // the area of the user's rights that may change the codes
};

// A number typed into a box (text or number); nothing when it is not one.
std::optional<Decimal> typed_number(const Value& v);

class CodeWindow : public frame::Window {
public:
    CodeWindow(std::string name, CodeType type);
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // Reset the details, the buttons of browsing and the list.
    void load_data();
    // Write the details to the selected or a new record, then load_data. False when
    // nothing was written (the user was told why).
    virtual bool save_data();

    const CodeType& code_type() const { return type_; }
    bool may_change() const;
    bool may_delete() const;

protected:
    // A detail box bound to a field of the record (text or memo), read and written by
    // the window itself.
    template <class T>
    T& add_detail(std::string name, std::string field, int width = 0) {
        T& box = add<T>(std::move(name));
        details_.push_back({&box, std::move(field), width});
        if (width > 0) box.set_max_length(width);
        return box;
    }
    // Hooks of a code table with more than text details.
    virtual std::string list_row(db::Cursor& cd);
    virtual void show_record(db::Cursor& /*cd*/) {}
    virtual void clear_more() {}
    virtual void open_more(bool /*open*/, bool /*is_new*/) {}
    virtual void write_more(std::vector<db::Assignment>& /*values*/, bool /*is_new*/) {}
    // The diary entry a save writes with the code; none unless the code table keeps one.
    virtual std::optional<CodeDiaryNote> diary_note(bool /*is_new*/) { return std::nullopt; }
    // Whether Delete may be offered for the selected code (the type's own guard).
    virtual bool delete_guard(db::Cursor& /*cd*/) { return true; }
    // Whether Change Code may be offered for the selected code.
    virtual bool change_guard(db::Cursor& /*cd*/) { return true; }
    // The code box's find button.
    virtual void find_code() {}
    // Run at the end of a selection, the record current (the buttons of the selection set).
    virtual void after_select(db::Cursor& /*cd*/) {}
    // The lists of the window, filled from the table in code order.
    virtual void fill_lists();
    // The tables that hold codes of the current type.
    virtual std::vector<CodeUse> code_uses() const { return type_.uses; }
    virtual void print();
    // The list filled with the rows of one type, its top row kept.
    void fill_list(forms::ListBox& list, const std::string& type);
    // Several lists filled in one pass over the rows of one type, each row into the list
    // `which` names for it (none: no list), their top rows kept.
    void fill_lists_by(const std::string& type, const std::vector<forms::ListBox*>& lists,
                       const std::function<forms::ListBox*(db::Cursor&)>& which);
    // The list a reset puts the focus in and New disables (a window of several lists
    // names the one in front).
    virtual forms::ListBox& front_list() { return lst_codes_; }
    // The code type of the selected or new code; the type's letter unless the window
    // keeps two.
    const std::string& current_type() const { return current_type_; }
    void set_current_type(std::string t) { current_type_ = std::move(t); }
    // Extra tables the window opens beside `ac_cd`.
    std::vector<std::string> extra_tables;
    // The control New puts the focus in; nullptr: the code box.
    forms::Control* first_new_box = nullptr;

    db::Cursor& cd() const { return session().get("ac_cd"); }
    bool editing() const;
    // The code as typed, as the key stores it (upper case, trimmed unless the type says).
    virtual std::string code_text() const;
    // Run after a save, a delete or a change of code was written.
    virtual void after_write() {}
    // Marks an input wrong or right: the window keeps which inputs are wrong, and the
    // mandatory colour shows it.
    void mark(forms::Control& box, bool mandatory);
    bool marked(const forms::Control& box) const;
    static std::string box_text(const forms::Control& box);
    // The code of a row of a list (1-based) as stored; empty when there is none.
    std::string list_code(const forms::ListBox& list, int row) const;
    // The code of a row of a list selected, under its record lock.
    void select_row(forms::ListBox& list, int row, const std::string& type);
    void start_new();
    virtual bool check_code();
    int64_t selected_ = 0;  // record number of the selected code; 0 none
    bool new_record_ = false;

private:
    struct Detail {
        forms::Control* control;
        std::string field;
        int width;
    };
    CodeType type_;
    std::vector<Detail> details_;  // before the controls: the name box is one

protected:
    // The window's controls, made with it in this order; a code table's own detail
    // boxes follow them, then the buttons (made at Load, after every detail box).
    forms::Label* lbl_list_title_;  // only with a list title
    forms::ListBox& lst_codes_;
    forms::Label& lbl_hint_;
    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Button* cmd_find_code_;  // only with a code finder
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Button* cmd_ok_ = nullptr;
    forms::Button* cmd_new_ = nullptr;
    forms::Button* cmd_delete_ = nullptr;
    forms::Button* cmd_save_ = nullptr;
    forms::Button* cmd_clear_ = nullptr;
    forms::Button* cmd_help_ = nullptr;
    forms::Button* cmd_change_ = nullptr;  // only with a change-code window
    forms::Button* cmd_print_ = nullptr;
    forms::Button* cmd_copy_ = nullptr;  // only with Copy From

private:
    // The codes of a list's rows, in its order.
    std::map<const forms::ListBox*, std::vector<std::string>> list_codes_;
    std::set<const forms::Control*> marked_;
    void add_buttons();
    std::string detail_state() const;
    void delete_code();
    void change_code();
    void copy_from();
    void ask_and_save();
    std::string loaded_state_;
    std::string current_type_;
};

// The change-code window of a code type: given the selected code (and, where two types
// share a window, the type letter as the second parameter), it hands back a new code
// not yet used in the type, upper case, or an empty text.
class CodeChangeWindow : public frame::Window {
public:
    CodeChangeWindow(std::string name, std::string type, std::string in_use_message);
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void ok();
    std::string type_, in_use_;

    // The window's controls, made with it in this order.
    forms::Label& lbl_old_;
    forms::TextBox& txt_old_;
    forms::Label& lbl_new_;
    forms::TextBox& txt_new_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

// The code maintenance windows, their change-code windows and the code pickers.
void register_code_windows(forms::Registry& r);

}  // namespace acc::company
