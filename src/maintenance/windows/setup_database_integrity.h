// The integrity check window `setup_database_integrity` ("Check Accounts System Data
// Integrity"): one frame per ledger with its check boxes and year choice, the advisory
// box, the report list, and the report's outputs (the text file, the clipboard, the
// diary at closing). The checks are the engine's (maintenance/maintenance.h).
//
//   s.open("setup_database_integrity");     // modeless, no parameters
#pragma once

#include <array>
#include <string>

#include "frame/window/window.h"
#include "maintenance/maintenance.h"

namespace acc::maintenance {

class setup_database_integrity : public frame::Window {
public:
    setup_database_integrity();
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;
    void Unload() override;

    static constexpr const char* caption_text = "Check Accounts System Data Integrity";
    static constexpr const char* diary_question = "Save results of integrity check in Ledger Events Diary?  ";

    // The report of the last run in this window.
    const IntegrityReport& report() const { return report_; }

private:
    // One ledger's frame: its heading, "Check everything", the year choice, the boxes.
    struct LedgerFrame {
        forms::Shape* border;
        forms::Label* heading;
        forms::CheckBox* everything;
        forms::OptionGroup* years;
        std::array<forms::CheckBox*, 4> boxes{};
        int box_count = 0;
    };
    LedgerFrame& make_frame(int k, const char* key, const std::array<const char*, 4>& boxes, int count);
    LedgerChoice choice(const LedgerFrame& f) const;
    void running(LedgerFrame& f, bool on);
    void begin_check();
    void send_to_notepad();
    void close_window();

    std::array<LedgerFrame, 4> frames_{};
    IntegrityReport report_;

    forms::CheckBox& check_advise_;
    forms::Label& lbl_progress_;
    forms::ListBox& lst_progress_;
    forms::Label& lbl_reindex_;
    forms::Label& lbl_advice_;
    forms::Button& cmd_begin_;
    forms::Button& cmd_notepad_;
    forms::Button& cmd_clipboard_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

}  // namespace acc::maintenance
