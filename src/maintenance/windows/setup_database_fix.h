// The database fix window `setup_database_fix` ("Setup  -  Database Fix"): the
// supervisor's buttons over the ledgers' repair routines, six groups of them, the
// warning and last-backup lines and the help line. Opened with a text of macro words
// ("SLLPD", "SLBAL", "SLYTD", "PLBAL", "PLYTD", "NLYTD", "SCTO") it runs those routines
// unseen, in that order, and closes; the session's app_done is set whenever it closes.
//
//   s.open("setup_database_fix");                        // the menu
//   s.open("setup_database_fix", {Value("SLBAL NLYTD")}); // unattended
//
// Each routine is one call of the owner of the tables it writes, all or nothing; a
// refusal is told to the user (in an unattended run, to the warning log).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/window/window.h"

namespace acc::maintenance {

class setup_database_fix : public frame::Window {
public:
    setup_database_fix();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool KeyPress(int key, int shift_state) override;
    void MouseMove() override;
    void Unload() override;

    static constexpr const char* caption_text = "Setup  -  Database Fix";
    static constexpr const char* not_supervisor = "Only a supervisor can use the database fix options.  ";
    static constexpr const char* opening_help =
        "Position your mouse cursor over a button for a brief explanation of what it does.";

    // The routines a macro text runs, in the order they run (the window's names).
    static std::vector<std::string> macro_routines(const std::string& macro);
    // The routines run in this window so far, in order (for a caller that looks).
    const std::vector<std::string>& ran() const { return ran_; }

private:
    struct Routine {
        const char* button;
        const char* name;  // the routine's name
        std::function<void()> run;
    };
    void add_button(int group, int row, const char* name, const std::string& caption, const std::string& help);
    void run_routine(const std::string& name);
    void run_macro();
    // A routine's outcome: refused (told), or its count for the routines that tell one.
    bool told_failure(const std::string& reason);
    void informed(const std::string& text, const std::string& title);

    std::string macro_;
    bool activated_ = false;
    bool unattended_ = false;
    std::vector<std::string> ran_;
    std::vector<Routine> routines_;
    std::unordered_map<std::string, forms::Button*> fix_buttons_;  // by the routine table's button names

    forms::Label& lbl_warning_;
    forms::Label& lbl_backup_;
    forms::Label& lbl_backup_date_;
    forms::Label& lbl_at_;
    forms::Label& lbl_backup_time_;
    forms::Label& lbl_help_;
    forms::Label& lbl_sop_note_;
    std::array<forms::Label*, 6> titles_{};
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

}  // namespace acc::maintenance
