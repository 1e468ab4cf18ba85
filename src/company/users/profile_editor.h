// The rights profile editor `setup_user_profile`: a supervisor sets one user's rights
// in one company. Opened with the user ID, the user's name and the company code; on OK
// it rewrites the rights string and notes of that user's `sys_up` record.
//
// Coupling rules keep dependent rights in step with their area (a view-only sales
// ledger cannot edit transactions, and so on), and the company's module marks lock
// the areas of modules the company does not run to "No Access".
#pragma once

#include <string>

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
    void add_flag(int position);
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
};

}  // namespace acc::company
