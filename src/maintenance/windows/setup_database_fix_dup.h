// The duplicate references window of the database fix window, one per ledger:
// `setup_database_fix_dup_sl` and `setup_database_fix_dup_pl` list the live transactions
// that share their type and reference (code, date, account, value) and delete the one
// chosen through its ledger's delete call, after a question.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "maintenance/maintenance.h"

namespace acc::maintenance {

class setup_database_fix_dup : public frame::Window {
public:
    explicit setup_database_fix_dup(std::string ledger);  // "S" or "P"
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;
    void Unload() override;

    static constexpr const char* none_found = "No duplicate transaction references found.";

private:
    void fill();
    void delete_chosen();

    std::string ledger_;
    std::vector<DuplicateRef> rows_;
    forms::Label& lbl_heading_;
    forms::ListBox& lst_dups_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_close_;
};

}  // namespace acc::maintenance
