// The command-line re-index mode, and the re-index run over a company's tables that
// it (and the re-index window) uses.
//
// Start parameters: "reindex" re-indexes the system tables and every company,
// "reindex=systemfiles" the system tables only, "reindex=" + a company code that
// company; the run appends its log to `index.txt` in the program folder (date, time
// and text per entry, CR LF lines, each run closed by an empty line) and ends the
// program without a login. Any other non-empty parameter shows `app_help_command_line`.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

enum class StartMode { Normal, Reindex, Help };

// Chooses the mode from the start parameter (case ignored, longer values accepted);
// for a re-index, `app_reindex` receives "INDEXALLFILES", "SYSTEMFILES" or the company
// code in upper case. A "reindex=" with nothing after it is a normal start.
StartMode choose_start_mode(const std::string& param, std::string& app_reindex);

// Appends one log entry to app_index_report: date, blank, time, blank, text, CR LF.
void index_entry(Session& s, const std::string& text);

// Runs the re-index mode of `app_reindex` and writes index.txt (app_default_path); this
// run's entries go to standard output too. False when anything was refused or not done
// (a company not found or in use, tables not re-indexed) or the run was stopped.
bool run_reindex_mode(Session& s);
// Ends a re-index run that cannot go on: the entry "Re-index stopped: " + reason closes
// the run in index.txt (after the earlier content, or after this run's entries from
// position `earlier` of app_index_report), and the reason goes to standard error.
void reindex_stopped(Session& s, const std::string& reason, std::optional<size_t> earlier = std::nullopt);

// Re-indexes the system tables (packing them first when nPack is 1); the result names
// every table that could not be done, empty when all were.
std::string reindex_system(Session& s, int nPack, bool lAuto);

// How one company run goes.
struct ReindexRun {
    bool pack = false;  // remove records marked deleted first
    // The tables of a group in the order they are rebuilt; none: the declared groups.
    std::function<std::vector<std::string>(std::string_view group)> tables;
    // Pause between the attempts to open a table that another session holds open.
    std::chrono::milliseconds retry_wait{500};
};

// Re-indexes every company table group (all but the system tables) of the company
// given by app_ledger, app_data_path and app_report_path, without questions: takes
// exclusive use of the data set, bars the company (co_allow "N", co_idate, co_itime),
// rebuilds each table's orders, resets its counters in ac_st, opens the company again
// (app_allow) and appends a problem report to app_index_report when there were any.
// True when every table was done; false when refused or with problems.
bool reindex_company(Session& s, const ReindexRun& run = {});

// The window explaining the accepted start parameters: `lbl_text`, `cmd_close`.
class app_help_command_line : public Window {
public:
    app_help_command_line();
    bool Load() override;

private:
    // The window's controls, made with it.
    forms::Label& lbl_text_;
    forms::Button& cmd_close_;
};

}  // namespace acc::frame
