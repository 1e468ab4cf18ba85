// The process-wide state of one user session, with the names the windows and
// procedures use (`app_*`, `user_*`, `report_*`, the error state), the open company's
// context (company(), see frame/company/company_context.h), and the session's
// database environment and window runtime.
//
// Nothing is global: every window reaches its session through its runtime, so two
// sessions (two users) can live side by side in one process, as the tests do.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "access/rights.h"
#include "frame/book.h"
#include "data/tables.h"
#include "frame/company/company_context.h"
#include "platform/db/database.h"
#include "platform/forms/runtime.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::output {
class MailService;
}
namespace acc::db {
class DataSession;
}
namespace acc::forms {
class MenuBar;
}

namespace acc::frame {

// Declares the frame's tables in the layout registry (safe to call again).
using data::declare_frame_tables;

class LookStore;     // themes.h
class ReportEngine;  // report_engine.h
class ScreenGrabber; // screen_images.h
class TillPorts;     // till_port.h
struct Ctx;          // procs/data_access.h
namespace layout {
struct LayoutDevices;  // layout/layout_output.h
}

// The database environment is built before the runtime that refers to it; the engines'
// state for it (the open posting scopes ...) lives beside it.
struct SessionBase {
    explicit SessionBase(db::Folders folders) : db_env(std::move(folders)) {}
    db::Environment db_env;
    BookState book_state;
};

// The graph arrays that a window fills before it asks one of its graphs to draw: created
// once with the session and never resized; whatever a window does not write keeps what
// the last writer left. Elements and series are indexed from 1.
struct GraphArrays {
    static constexpr int max_elements = 100;
    static constexpr int max_series = 9;
    GraphArrays();
    forms::ValueArray graph_data{max_elements, max_series};  // [element, series] numbers
    forms::ValueArray graph_label{max_elements, 2};          // [element, line] captions
    std::vector<Value> graph_open = std::vector<Value>(max_series);   // opening value per series
    std::vector<Value> graph_color = std::vector<Value>(max_series);  // custom colours; first empty: defaults
    forms::ValueArray graph_line{max_series, 2};             // [series, 1] width, [series, 2] line type
};

class Session : private SessionBase, public forms::Runtime, public BookHost {
public:
    Session(forms::UiServices& ui, forms::Registry& registry, db::Folders folders = {});
    ~Session();

    // The session a window's code runs in.
    static Session& of(forms::Runtime& rt) { return static_cast<Session&>(rt); }
    static Session& of(forms::Form& f);

    db::Environment& environment() { return db_env; }

    // The book of an engine call made from this session in a data session of its
    // environment: the open company, the signed-in user, the session's clock and formats;
    // its messages go to this session's message box, its warnings to its warning log.
    Book book(db::DataSession& data, std::string_view prog = {});
    // BookHost.
    void tell(const std::string& text, const std::string& title, Tone tone) override;
    bool shows_warnings() const override { return display_warning; }
    void error(int number, const std::string& message, const std::string& program) override {
        error_handler(number, message, program, 0);
    }
    void breathe() override { process_events(); }
    std::string table_description(std::string_view alias) const override;
    void busy_open(const std::string& message) override;       // busy_bar.cpp
    void busy_progress(int64_t done, int64_t total, bool first) override;
    void busy_close() override;

    // ---- Program and folders.
    std::string app_version = "1.0.0";
    std::string app_base_path;      // base folder (basepath.mem may override it)
    std::string app_default_path;   // program folder
    std::string app_system_path;    // system tables
    std::string app_reptemp_path;   // temp folder
    std::string app_backup_path;    // backups folder
    std::string app_reindex;        // command-line re-index mode; empty in a normal start
    std::string app_index_report;   // the re-index log text of this run
    bool app_developer = false;
    std::string app_uuid;           // installation identity

    // Points the database environment at the system folder above and the open
    // company's data and reports folders.
    void apply_folders();

    // ---- The open company (company_context.h): built whole by the company opening and
    // put in force at once; windows only read it.
    const CompanyContext& company() const { return *company_; }
    std::shared_ptr<const CompanyContext> company_ptr() const { return company_; }
    bool company_open() const { return company_->is_open(); }
    // Reads the open company's context again from its tables (a settings window calls
    // it after saving). False, with the context as it was, when it cannot be read.
    bool refresh_company();
    // Puts a context in force. Called by the company opening and leaving, the company
    // creation, the command-line re-index mode, start-up and the period refresh only.
    void install_company(std::shared_ptr<const CompanyContext> c);
    void install_company(CompanyContext c);
    // Tests: a context made by hand (a copy of company(), changed, set here).
    void set_company_for_test(CompanyContext c) { install_company(std::move(c)); }

    // ---- Regional formats (read at start-up; tests may set them).
    DateOrder app_date_format = DateOrder::DMY;
    char app_mark = '/';
    char app_number_pt = '.';
    char app_number_sp = ',';
    bool app_regional_from_locale = false;  // the formats came from a locale the workstation names
    DateFormat date_format() const { return DateFormat{app_date_format, app_mark}; }
    NumberFormats number_formats() const { return NumberFormats{date_format(), app_number_pt, app_number_sp}; }
    // Applies the regional formats to the database environment (DTOC keys).
    void apply_regional();

    // ---- Working date.
    Date app_date = Date::today();
    bool app_date_use_todays_date = true;

    // ---- Signed-in user.
    std::string user_who;           // user ID (6)
    std::string user_name;
    bool user_super = false;
    // The signed-in user's rights in the open company; windows and menus ask these. The
    // company opening gives a supervisor the full rights string, so the string answers
    // alone; with no company open there are none.
    acc::company::Rights rights() const { return acc::company::Rights(company().user_profile); }
    std::string user_prefs;         // remembered form options, one character per option
    bool user_form_data = false;    // "Keep resize"
    bool user_trace = false;
    int64_t app_sys_ul_recno = 0;   // this session's record in log_ul; 0 = nobody signed in

    bool app_basic = false;         // the user works with the reduced basic menus and windows

    // ---- Soft-lock time-out, code counter (codes.h, soft_locks.h).
    int app_record_lock_time = 8;       // hours after which a soft-lock stamp is stale
    int app_unique_number = 0;          // counter of get_user_unique_code

    // ---- Display.
    double app_size_inc = 1.0;      // window scale factor (a display measure, never money)
    bool app_form_themes = true;
    int app_form_backcolor = -1;    // -1: the system's colour
    bool app_use_background_images = false;

    // ---- Output choice.
    int report_output = 0;
    std::vector<std::string> report_device;  // device code of each entry of report_types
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
    // ---- Hooks. Each is a std::function that one place installs; an empty hook means the
    // feature is not there (tests install their own).
    // The error dialog (returns the answer code 3, 4, 5 or 8). Installed by
    // install_error_handler / install_init_error_handler (startup/error_dialog.h).
    std::function<int(int number, const std::string& message, const std::string& program, int line)> app_error_form;
    // Called when the dialog's answer is Abort. Installed with app_error_form.
    std::function<void()> on_abort;

    // Appends one record to the error log `log_er` without touching the error state.
    void log_error(int number, const std::string& message, const std::string& program, int line,
                   const std::string& response);

    // ---- Busy bar of long runs and the start-up splash bar (see busy_bar.h).
    forms::Form* app_busy_object = nullptr;    // the open busy window; nullptr when none
    int app_busy_bar_width = 0;                // pixels of a full busy bar
    bool app_use_cancel = false;               // the open busy window offers Pause and Stop
    bool app_paused = false;                   // the user paused the run
    bool app_no_cancel = true;                 // the run may go on; Stop sets it false
    forms::Form* app_splash_object = nullptr;  // the start-up splash window while open
    int app_splash_counter = 0;
    int app_splash_max = 0;

    // ---- Program life cycle: start-up, company opening and leaving, close-down (startup.h).
    std::string app_caption;                   // the main window's caption
    std::string app_icon;                      // the main window's icon file
    Date app_verdate;
    bool app_beta = false;
    int app_prog_type = 2;
    int app_start_mode = 4;                    // 4 = the installed run; others = the development run
    std::string app_test_company;              // company opened directly in the development run
    std::string app_web_site, app_email_support, app_oa_host_url, app_develop_path;
    bool app_update = false;                   // the update marker was found at start
    int app_wbipc = 0;
    bool app_library_zip = false;
    std::string app_iso3166_2;                 // country of the workstation's locale
    Date app_install_date;
    std::string app_oa_id, app_oa_pw;          // online-service account (password in memory only)
    bool app_oa = false;
    std::string app_toolbar;
    int app_runs = 0;
    std::vector<std::string> app_data_file, app_data_desc;  // company tables and their descriptions
    bool app_menu = false;                     // the main menu is usable
    bool app_normal_exit = false;              // the run ended through app_close
    bool app_loop_ended = false;               // app_close asked the event loop to end
    std::string user_bkimg;                    // the user's background image
    bool user_allow_backup = true;             // the user may make backups
    // Deciphers a setting stored enciphered (online-service password); none: not available.
    // Installed by the program when it has the online-service cipher; nobody installs it yet.
    std::function<std::optional<std::string>(const std::string&)> decrypt_setting;
    // Region data shipped with the program: whether a country (ISO 3166 alpha-3) is known.
    // Installed by the program (app/main.cpp) from the company area's region table.
    std::function<bool(const std::string& iso3166_3)> app_region_known;
    // The same data: a country's date order, for a workstation whose locale names none
    // (C or POSIX): a company opened there shows and reads dates in its country's order.
    std::function<std::optional<DateOrder>(const std::string& iso3166_3)> app_region_date_order;
    // Called by the login window once the user is signed in (session record appended,
    // settings loaded), before it opens the start company or the company chooser.
    // Installed by start-up (startup.cpp), which chains any hook already there.
    std::function<void()> on_logged_in;
    // Builds the main menu of the open company. Installed by install_main_menu
    // (menu/main_menu.h); the program wraps it to show the menu (app/main.cpp).
    std::function<void()> app_menu_trad;
    // Tells the front end that the menu model changed (emptied when a company is left).
    // Installed by the program (app/main.cpp).
    std::function<void()> app_menu_changed;
    // Ends the front end's event loop. Installed by the program (app/main.cpp).
    std::function<void()> app_quit;
    // The open company's hold on its data set: a shared data-set lock while a company is
    // open, the exclusive one while this session has exclusive use of it (exclusive.h).
    std::shared_ptr<db::DataSession> app_company_hold;
    bool app_company_exclusive = false;

    // ---- Sign-in: the signed-in user's settings, the workstation and the clock (see login.h).
    std::string user_start_prog;           // company to open after sign-in; empty = the chooser
    std::string user_email, user_email_default;
    std::string user_ed_ref = std::string(8, ' ');
    int user_window = 1;                   // start-up window size option
    std::string user_toolbar;              // toolbar window name; empty = none
    int user_bkgrnd = 1;
    std::string user_bkurl;
    std::string user_sightml, user_msgnext;
    forms::ValueArray user_autocomp{30, 2};  // per input kind: (n,1) autocomplete mode, (n,2) its key
    std::vector<std::string> user_emails;  // extra addresses: 8-character key + address
    int user_emails_top = 0;
    int app_email_system = 5;
    int app_smtp = 0;                      // 0 = the company's SMTP settings
    std::string app_smtp_host, app_smtp_name, app_smtp_password;
    int app_smtp_auth = 1, app_smtp_port = 25, app_smtp_ssl = 0, app_smtp_tls = 0;
    // The mail service the program's own senders use (plugged with the output devices).
    std::shared_ptr<output::MailService> app_mail_service;
    int app_help_system = 1;
    int app_formsiz = 1, app_formwin = 0, app_formmnu = 0, app_formbck = 0;
    int app_pdf_system = 1;
    std::string app_xmlhttp;               // class for online requests; empty = none
    std::string app_netname;               // this workstation in log_ul; empty = host # login name
    std::function<DateTime()> app_clock;   // the session's clock; empty = the computer's (tests set it)
    DateTime now() const { return app_clock ? app_clock() : DateTime::now(); }
    // Opens a company for the signed-in user, true when opened; the login uses it for the
    // user's start company. Installed by start-up (app_open) before the login opens.
    std::function<bool(const std::string& code)> app_open_company;

    // ---- Window look, scaling and remembered window data (themes.h, scaling.h, form_data.h).
    // Colour scheme: element n at [n-1]; 1 window background, 3 pages, containers and
    // controls, 5 a filled mandatory input.
    std::vector<forms::Colour> app_color = {forms::rgb(240, 240, 240), forms::rgb(255, 255, 255),
                                            forms::rgb(0, 0, 0),       forms::rgb(255, 255, 192),
                                            forms::rgb(255, 255, 255), forms::rgb(255, 0, 0),
                                            forms::rgb(0, 0, 128),     forms::rgb(192, 192, 192)};
    // Background of an input that is missing or invalid, and of a valid one: a window
    // enables its OK or Save button only while no input shows the first.
    forms::Colour app_mand_color = forms::rgb(255, 200, 200);
    forms::Colour app_norm_color = forms::rgb(255, 255, 255);
    std::string app_listfontname = "Courier";  // font of every list box and its heading
    int app_listfontsize = 9;
    // Average character width in pixels of a font at a point size on this screen; empty: 8.
    // For the Qt front end to install; nobody installs it yet.
    std::function<int(const std::string& font, int points)> app_font_char_width;
    // Session window table: one window name per row, seven values per row, rows in use.
    std::vector<std::string> app_form_name;
    forms::ValueArray app_form_data{1, 7};
    int app_form_data_top = 0;
    // Frame properties of open windows and controls that the runtime does not carry.
    std::shared_ptr<LookStore> app_looks;

    // ---- Output devices, the text report run and the spreadsheet of a list (report_engine.h).
    int report_device_top = 0;                  // entries of report_types / report_device
    std::vector<std::string> report_std_type, report_std_dev, report_std_image;  // the standard devices
    int report_std_top = 0;
    bool report_running = false;                // a run lives (also while paused)
    std::string report_email;                   // recipient of the e-mailed run
    std::string report_info;                    // ledger letter + account code it is recorded against
    int app_spreadsheet = 0;                    // above 0 while a list goes to a spreadsheet
    int report_memo_width = 50;                 // width at which multi-line texts are split
    // Folders last saved to, kept for the run of the program when the setting asks; empty: the setting's.
    std::string report_folder_pdf, report_folder_html, report_folder_csv, report_folder_text;
    // The run in progress, the run loaded from the store, the list's sheet and the device hooks.
    std::shared_ptr<ReportEngine> report_engine;
    // The devices that draw filled document layouts (layout/layout_output.h).
    std::shared_ptr<layout::LayoutDevices> layout_devices;

    // ---- Graph arrays shared by every graph window (ui/graphs).
    GraphArrays graph;

    // ---- Main menu (main_menu.h): the model the front end shows, and the values its bars read
    // beside the company's.
    std::shared_ptr<forms::MenuBar> app_menubar;   // built by app_menu_trad; empty before the first company
    bool app_internet = false;                     // internet functions available
    bool app_brackwood = false;                    // special-build flag (user task list)
    bool app_web_navigate = false;                 // the background window's web page can be navigated
    std::string app_menufontname = "Arial";        // font of the Setup popup's area bars
    int app_menufontsize = 9;
    int app_documents = 0;                         // entries of the user's documents list
    forms::ValueArray app_documents_data{1, 2};    // per entry: (n,1) caption, (n,2) path (empty: heading)
    std::string app_forum_key;                     // the forum's sign-up key

    // ---- Desktop services of the screen and form images and of the till port (screen_images.h, till_port.h).
    std::shared_ptr<ScreenGrabber> app_screen_grabber;  // captures windows and the screen; empty: none
    std::shared_ptr<TillPorts> app_till_ports;          // opens receipt outputs; empty: this machine's own

    // ---- Log viewer, about box, help list, file-type icons, tax-service test settings (log_viewer.h ... network_report.h).
    std::string app_browser_version;               // version of the front end's HTML component; empty: none
    std::vector<std::string> app_file_type;        // file type of each icon (lower case)
    std::vector<std::string> app_file_image;       // its icon, "graphics\\files\\" + the icon file's name
    int app_file_type_count = 0;
    int app_uk_hmrc_data_type = 0;                 // 1 RTI, 2 VAT (MTD), 3 EC sales list, 4 CIS return, 5 CIS verify
    bool app_rti_test = false, app_uk_hmrc_vat_test = false, app_uk_ecsl_vat_test = false,
         app_uk_cis_return_test = false, app_uk_cis_verify_test = false;
    // Writes a system diary entry (ledger, account or event kind, related code, brief, notes);
    // installed by install_diary_events (procs/diary.h); empty: no diary kept.
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&)>
        app_diary_event;
    // The yearly turnover rebuilds of the sales and the purchase ledger, which the
    // re-balance of the account periods runs before the nominal balances. Installed by
    // those ledgers; empty: that ledger has none to rebuild (the re-balance goes on).
    std::function<void(Ctx)> sl_recalculate_ytd, pl_recalculate_ytd;

    // ---- Drill-down and diary (drilldown.h, diary.h): the counter hand-back, kind names.
    std::string app_drill_counter;                 // th_tcode the drill-down is opening the parts counter on
    std::vector<std::string> diary_type = {"Call",  "Meeting", "E-mail", "Letter",
                                           "Visit", "Note",    "Event",  "Other"};  // kind n at [n-1]

private:
    std::shared_ptr<const CompanyContext> company_;
};

}  // namespace acc::frame
