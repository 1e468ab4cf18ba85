// The reallocation window of the database fix window, one per ledger:
// `setup_database_fix_alloc_sl` and `setup_database_fix_alloc_pl` take one customer or
// supplier (typed, or chosen with its finder), and after a question remove every
// allocation of its transactions and allocate them again oldest first
// (maintenance::reallocate_account).
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::maintenance {

class setup_database_fix_alloc : public frame::Window {
public:
    explicit setup_database_fix_alloc(std::string ledger);  // "S" or "P"
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;
    void Unload() override;

    static constexpr const char* not_found = "Account not found?  ";

private:
    void reallocate();

    std::string ledger_;
    forms::Label& lbl_account_;
    forms::TextBox& txt_account_;
    forms::Button& cmd_find_;
    forms::Label& lbl_name_;
    forms::Button& cmd_reallocate_;
    forms::Button& cmd_close_;
};

}  // namespace acc::maintenance
