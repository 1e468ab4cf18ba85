// The saved-report list `app_report_list` ("List reports") and the report viewer
// `app_report_view`.
//
// The list shows the text report runs kept in the company's saved-report store, in
// title, date and time order, and lets the user show one on screen, send one again to
// any output (its output selector), delete one, or print the list itself. A row:
// name (25), date (10, regional), two blanks, time (5), lines (10, thousands
// separators), then the hidden code (8) and `ac_rh` record number (10).
//
// The viewer shows the lines of one run read-only: opened by name with an `ac_rh`
// record number, or with a run in hand (the "View (text)" device, which opens it with
// the run's first page and adds the others as they are finished).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/report/report_engine.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_report_list : public Window, public ui::ReportHost {
public:
    static constexpr int max_rows = 3000;
    static constexpr const char* heading = "Report Name              Date        Time      Lines";

    app_report_list();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Reads the store into the list (on opening and after a deletion).
    void load_data();
    // The output selector's Run Report: the chosen run to the chosen output.
    void run_report() override;

    // The list's rows (max_rows; blank past the last run).
    const std::vector<std::string>& file_list() const { return file_list_; }

private:
    // Code and record number held by the chosen row; empty / 0 when none.
    std::string chosen_code() const;
    int64_t chosen_record() const;
    void row_chosen();
    void view();
    void delete_report();
    void print();

    std::vector<std::string> file_list_;
    // The saved run of each row of the list, as read.
    struct SavedRun {
        std::string name;  // as shown, its first characters
        std::string code;  // rh_code as stored
        int64_t recno = 0;
    };
    std::vector<SavedRun> runs_;
    const SavedRun* chosen_run() const;

    // The window's controls, made with it.
    forms::Label& lbl_heading_;
    forms::ListBox& List1_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_view_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

class app_report_view : public Window {
public:
    app_report_view();
    explicit app_report_view(ReportRun run);
    bool Load() override;
    bool Init() override;
    void Unload() override;

    const ReportRun& run() const { return run_; }
    // The run taken back from the viewer (its list keeps showing the rows).
    ReportRun take_run() { return std::exchange(run_, {}); }
    // The run's next page, shown below the ones before (a run still going on).
    void add_page(std::vector<ReportLine> page);

private:
    ReportRun run_;
    bool given_ = false;

    // The window's controls, made with it.
    forms::ListBox& List1_;
    forms::Button& cmd_ok_;
};

// Registers `app_report_list`, `app_report_view` and the device chooser.
void register_saved_report_windows(forms::Registry& r);

}  // namespace acc::frame
