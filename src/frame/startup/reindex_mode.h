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
#include "platform/forms/ui_services.h"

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

// The company table groups of a run in the order they are rebuilt, by their letters:
// "SP", "SL", "PL", "NL", "SC", "HR", "CLF", "GW", "TF".
const std::vector<std::string>& reindex_company_groups();

// How one company run goes, and what it tells whoever watches it.
struct ReindexRun {
    // The company groups ticked (letters as in reindex_company_groups), and the ledger
    // system files (rebuilt first, by reindex_system).
    std::vector<std::string> groups = reindex_company_groups();
    bool system = false;
    bool pack = false;      // remove records marked deleted first
    bool compress = false;  // rewrite every table with memo fields into a fresh copy
    bool automatic = true;  // nobody is asked anything (passed on to reindex_system)
    bool new_company = false;  // the company was made just now: no diary entry
    // The tables of a group in the order they are rebuilt; none: the declared groups.
    std::function<std::vector<std::string>(std::string_view group)> tables;
    // Pause between the attempts to open a table that another session holds open.
    std::chrono::milliseconds retry_wait{500};
    // How long the company record's lock is waited for, and the e-mail shot engine's stop
    // (with the pause between its reads).
    std::chrono::milliseconds company_lock_wait{30000};
    std::chrono::milliseconds shot_engine_wait{12000}, shot_engine_poll{2000};
    // Told as the run goes: the number of steps (tables, and one for the system files),
    // each step, and each group (letters, "SYS" for the system files) when done.
    std::function<void(int steps)> started;
    std::function<void()> step;
    std::function<void(const std::string& group)> group_done;
    // Tells the user something the run cannot keep to its report (stop icon: the run
    // ends); none: the entry goes to the re-index log (app_index_report).
    std::function<void(const std::string& text, const std::string& title, forms::Icon icon)> tell;
};

// What a company run did.
struct ReindexResult {
    bool ran = false;       // the company's settings could be held: the tables were walked
    bool complete = false;  // every table (and system table) chosen was done
    std::string modules;    // "Indexed following modules:" and a line per group chosen
    std::string report;     // the problem report; empty when complete
};

// Re-indexes the chosen table groups of the company given by app_ledger, app_data_path
// and app_report_path, without questions: takes exclusive use of the data set, bars the
// company (co_allow "N", co_idate, co_itime; the record's lock waited for a bounded
// time), asks the e-mail shot engine to stop (sales & prospects with the system files),
// rebuilds the system tables when chosen, then each table's orders under its counters'
// rules, opens the company again (app_allow), records the run in the diary (unless the
// company is new) and appends a problem report to app_index_report when there were any.
ReindexResult reindex_company(Session& s, const ReindexRun& run = {});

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
