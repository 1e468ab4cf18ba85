// The set-up window `setup_clear_locks` ("Database - Clear Record Locks"): the soft-lock
// stamps left in the company's records (table, record, user, when, and whether a running
// program still holds it), and Clear for the rows chosen. Opened with nothing, for a
// user with set-up rights to add and change; it hands nothing back. The stamps are read
// and cleared by the soft-lock procedures (frame/procs/soft_locks.h).
#pragma once

#include <vector>

#include "frame/procs/soft_locks.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class setup_clear_locks : public Window {
public:
    setup_clear_locks();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void load_list();
    void clear_chosen();

    std::vector<SoftLockEntry> entries_;

    // The window's controls, made with it.
    forms::Label& lbl_info_;
    forms::ListBox& lst_stamps_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_refresh_;
    forms::Button& cmd_close_;
};

void register_clear_locks_windows(forms::Registry& r);

}  // namespace acc::frame
