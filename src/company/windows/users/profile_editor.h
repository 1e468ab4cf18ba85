// The rights profile editor `setup_user_profile`: a supervisor sets one user's rights
// in one company. Opened with the user ID, the user's name and the company code; on OK
// it rewrites the rights string and notes of that user's `sys_up` record.
//
// Coupling rules keep dependent rights in step with their area (a view-only sales
// ledger cannot edit transactions, and so on), and the company's module marks lock
// the areas of modules the company does not run to "No Access".
#pragma once

#include <array>
#include <string>

#include "access/rights.h"
#include "frame/window/window.h"

namespace acc::company {

class setup_user_profile : public frame::Window {
public:
    setup_user_profile();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The rights string the inputs make (what OK stores).
    std::string built_profile() const;

private:
    int64_t recno_ = 0;  // the profile's `sys_up` record, held while the window is open
    // The access lists and flag fields, by their position in the rights string, and the
    // captions of the access lists by area.
    struct Rows {
        std::array<forms::Label*, area_count + 1> caption{};
        std::array<forms::ComboBox*, 27> access{};
        std::array<forms::TextBox*, 30> flag{};
    };
    Rows add_rows();
    void add_flag(Rows& rows, int position);
    forms::ComboBox& access(int position) const;
    forms::TextBox& flag(int position) const;
    bool check_access(int position, bool quiet);
    bool check_flag(int position, bool quiet);
    void couple(int position);
    void apply_module_rules();
    void set_locked(forms::Control& c, bool locked);
    void refresh_ok();
    bool take_lock();
    void save();

    std::string co_progs_;
    bool quiet_ = true;
    bool failed_ = false;

    // The window's controls, made with it in this order.
    forms::Label& lbl_user_;
    forms::TextBox& txt_who_;
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Label& lbl_for_;
    forms::Label& lbl_code_;
    forms::TextBox& txt_company_;
    forms::Label& lbl_co_name_;
    forms::TextBox& txt_co_name_;
    forms::Label& lbl_menu_;
    Rows rows_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::company
