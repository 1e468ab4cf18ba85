// The process-wide state of one user session, with the names the windows and
// procedures use (`app_*`, `user_*`, `report_*`, the error state), and the session's
// database environment and window runtime.
//
// Nothing is global: every window reaches its session through its runtime, so two
// sessions (two users) can live side by side in one process, as the tests do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/forms/runtime.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

// The database environment is built before the runtime that refers to it.
struct SessionBase {
    explicit SessionBase(db::Folders folders) : db_env(std::move(folders)) {}
    db::Environment db_env;
};

class Session : private SessionBase, public forms::Runtime {
public:
    Session(forms::UiServices& ui, forms::Registry& registry, db::Folders folders = {});
    ~Session();

    // The session a window's code runs in.
    static Session& of(forms::Runtime& rt) { return static_cast<Session&>(rt); }
    static Session& of(forms::Form& f);

    db::Environment& environment() { return db_env; }

    // ---- Program and folders.
    std::string app_version = "1.0.0";
    std::string app_base_path;      // base folder (basepath.mem may override it)
    std::string app_default_path;   // program folder
    std::string app_system_path;    // system tables
    std::string app_data_path;      // open company's data folder
    std::string app_report_path;    // open company's reports folder
    std::string app_layout_path;    // open company's layouts folder
    std::string app_document_path;  // open company's docs folder
    std::string app_reptemp_path;   // temp folder
    std::string app_backup_path;    // backups folder
    std::string app_reindex;        // command-line re-index mode; empty in a normal start
    std::string app_index_report;   // the re-index log text of this run
    bool app_developer = false;
    std::string app_uuid;           // installation identity

    // Points the database environment at the folders above.
    void apply_folders();

    // ---- Regional formats (read at start-up; tests may set them).
    DateOrder app_date_format = DateOrder::DMY;
    char app_mark = '/';
    char app_number_pt = '.';
    char app_number_sp = ',';
    DateFormat date_format() const { return DateFormat{app_date_format, app_mark}; }
    // Applies the regional formats to the database environment (DTOC keys).
    void apply_regional();

    // ---- Working date.
    Date app_date = Date::today();
    bool app_date_use_todays_date = true;

    // ---- Signed-in user.
    std::string user_who;           // user ID (6)
    std::string user_name;
    bool user_super = false;
    std::string user_profile = std::string(100, '0');  // rights for the open company
    std::string user_prefs;         // remembered form options, one character per option
    bool user_form_data = false;    // "Keep resize"
    bool user_trace = false;
    int64_t app_sys_ul_recno = 0;   // this session's record in log_ul; 0 = nobody signed in

    // ---- Open company.
    std::string app_ledger;         // company code; empty when no company is open
    std::string app_company;        // company name
    std::string app_sl = "Sales Ledger", app_pl = "Purchase Ledger", app_nl = "Nominal Ledger",
                app_sc = "Stock Control";
    std::string app_iso3166_3;      // company country
    std::string app_currency;
    bool app_basic = false;

    // ---- Display.
    double app_size_inc = 1.0;      // window scale factor (a display measure, never money)
    bool app_form_themes = true;
    int app_form_backcolor = -1;    // -1: the system's colour
    bool app_use_background_images = false;

    // ---- Output choice.
    int report_output = 0;
    std::string report_device;
    std::vector<std::string> report_types;

    // ---- Error state.
    int last_error_number = 0;
    std::string last_error_message;
    std::string last_error_program;
    int last_error_line = 0;
    std::string last_error_file;
    bool display_error = true;
    bool display_warning = true;
    bool error_active = false;
    std::vector<int> m_errors;      // error numbers the user chose "Ignore All" for

    // Records a run-time error: sets the last_error_* state, appends it to the error
    // log and, unless errors are suppressed, asks the error dialog hook what to do.
    // The event that raised it stops where the runtime dispatched it.
    void error_handler(int number, const std::string& message, const std::string& program, int line = 0);
    // The error dialog; installed by the frame (returns the answer code 3, 4, 5 or 8).
    std::function<int(int number, const std::string& message, const std::string& program, int line)> app_error_form;
    // Called when the dialog's answer is Abort.
    std::function<void()> on_abort;

    // Appends one record to the error log `log_er` without touching the error state.
    void log_error(int number, const std::string& message, const std::string& program, int line,
                   const std::string& response);
};

}  // namespace acc::frame
