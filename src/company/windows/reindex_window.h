// The re-index tool `setup_reindex` ("Re-index Database"): the window over the company
// re-index run of the frame (frame/startup/reindex_mode.h).
//
//   s.call("setup_reindex");                    // interactive: the user ticks and presses Begin
//   s.call("setup_reindex", {Value("SC")});     // automatic: the stock group at once
//   s.call("setup_reindex", {Value("NOTSYS")}); // every company group, no system files
//   s.call("setup_reindex", {Value("ALL"), Value(true)});  // a company made just now: no diary
//
// Opened without a group text it first checks that no other window is open, that no other
// session is inside the company (slot 234, the open logins of `log_ul`) and asks for
// exclusive use; a check that fails closes the window. The run's report is shown only
// to an interactive run; every run records itself in the diary (not for a new company).
// Removing deleted records and compressing are offered only to users who may delete in
// Setup.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::company {

class setup_reindex : public frame::Window {
public:
    setup_reindex();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr const char* caption_text = "Re-index Database";

    // The window's properties.
    bool new_ = false;          // the company was created just now
    bool reindex_now = false;   // automatic run
    bool exit = false;          // a check failed or the user declined
    bool sys_co = false;        // the window opened `sys_co`: app_allow when leaving
    int bar_width = 0;
    double bar_inc = 0;

private:
    struct GroupBox {
        const char* letters;
        forms::CheckBox* box;
        forms::Label* done;
    };
    void set_groups(const std::string& text);
    void checks();
    bool other_windows_open() const;
    void begin();
    void progress_bar();
    void allow();

    std::vector<GroupBox> groups_;
    bool started_ = false;
    bool allowed_ = false;  // app_allow was called
    double bar_at_ = 0;

    // The window's controls, made with it.
    forms::Label& lbl_reindex_;
    forms::CheckBox& check_pack_;
    forms::CheckBox& check_memo_;
    forms::Label& lbl_last_;
    forms::Label& lbl_idate_;
    forms::Label& lbl_at_;
    forms::Label& lbl_itime_;
    forms::Shape& bar_frame_;
    forms::Label& lbl_indexing_;
    forms::Shape& bar_;
    forms::Button& cmd_begin_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::company
