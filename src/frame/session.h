// The process-wide state of one user session, grouped by what it belongs to (the
// signed-in user, the display, report output, the error state, the program), the open
// company's context (company(), see frame/company/company_context.h), and the session's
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
#include "frame/result.h"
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

// The signed-in user: who it is, the rights-free settings read at sign-in (login.h),
// the user's mail and form options.
struct UserState {
    // Signed-in user.
    std::string who;           // user ID (6)
    std::string name;
    bool super = false;
    std::string prefs;         // remembered form options, one character per option
    bool form_data = false;    // "Keep resize"
    bool trace = false;
    int64_t sys_ul_recno = 0;   // this session's record in log_ul; 0 = nobody signed in
    bool basic = false;         // the user works with the reduced basic menus and windows
    std::string bkimg;                    // the user's background image
    bool allow_backup = true;             // the user may make backups
    // Sign-in: the signed-in user's settings, the workstation and the clock (see login.h).
    std::string start_prog;           // company to open after sign-in; empty = the chooser
    std::string email, email_default;
    std::string ed_ref = std::string(8, ' ');
    int window = 1;                   // start-up window size option
    std::string toolbar;              // toolbar window name; empty = none
    int bkgrnd = 1;
    std::string bkurl;
    std::string sightml, msgnext;
    forms::ValueArray autocomp{30, 2};  // per input kind: (n,1) autocomplete mode, (n,2) its key
    std::vector<std::string> emails;  // extra addresses: 8-character key + address
    int emails_top = 0;
    int email_system = 5;
    int smtp = 0;                      // 0 = the company's SMTP settings
    std::string smtp_host, smtp_name, smtp_password;
    int smtp_auth = 1, smtp_port = 25, smtp_ssl = 0, smtp_tls = 0;
    int help_system = 1;
    int formsiz = 1, formwin = 0, formmnu = 0, formbck = 0;
    int pdf_system = 1;
};

// How the session shows things: regional formats, window look and scaling, remembered
// window data, list and menu fonts, the busy and splash bars.
struct DisplayState {
    // Regional formats (read at start-up; tests may set them).
    DateOrder date_format = DateOrder::DMY;
    char mark = '/';
    char number_pt = '.';
    char number_sp = ',';
    bool regional_from_locale = false;  // the formats came from a locale the workstation names
    // Display.
    double size_inc = 1.0;      // window scale factor (a display measure, never money)
    bool form_themes = true;
    int form_backcolor = -1;    // -1: the system's colour
    bool use_background_images = false;
    // Busy bar of long runs and the start-up splash bar (see busy_bar.h).
    forms::Form* busy_object = nullptr;    // the open busy window; nullptr when none
    int busy_bar_width = 0;                // pixels of a full busy bar
    bool use_cancel = false;               // the open busy window offers Pause and Stop
    bool paused = false;                   // the user paused the run
    bool no_cancel = true;                 // the run may go on; Stop sets it false
    forms::Form* splash_object = nullptr;  // the start-up splash window while open
    int splash_counter = 0;
    int splash_max = 0;
    // Window look, scaling and remembered window data (themes.h, scaling.h, form_data.h).
    // Colour scheme: element n at [n-1]; 1 window background, 3 pages, containers and
    // controls, 5 a filled mandatory input. The background of an input that is missing
    // or wrong is one for every scheme (frame/window/input_flags.h).
    std::vector<forms::Colour> color = {forms::rgb(240, 240, 240), forms::rgb(255, 255, 255),
                                            forms::rgb(0, 0, 0),       forms::rgb(255, 255, 192),
                                            forms::rgb(255, 255, 255), forms::rgb(255, 0, 0),
                                            forms::rgb(0, 0, 128),     forms::rgb(192, 192, 192)};
    std::string listfontname = "Courier";  // font of every list box and its heading
    int listfontsize = 9;
    // The icon file of the motor-trade windows (relative to the program folder).
    std::string icon_gw = "graphics/gearwell.ico";
    // Average character width in pixels of a font at a point size on this screen; empty: 8.
    // For the Qt front end to install; nobody installs it yet.
    std::function<int(const std::string& font, int points)> font_char_width;
    // Session window table: one window name per row, seven values per row, rows in use.
    std::vector<std::string> form_name;
    forms::ValueArray form_data{1, 7};
    int form_data_top = 0;
    // Frame properties of open windows and controls that the runtime does not carry.
    std::shared_ptr<LookStore> looks;
    // A picker's second result (app_return_data): the stock item picker leaves the chosen
    // item's description here.
    std::string return_data;
    std::string menufontname = "Arial";        // font of the Setup popup's area bars
    int menufontsize = 9;
};

// Output: the devices a report may go to, the run in progress (report_engine.h), the
// spreadsheet of a list, the folders last saved to, the layout devices.
struct ReportState {
    // Output choice.
    int output = 0;
    std::vector<std::string> device;  // device code of each entry of types
    std::vector<std::string> types;
    // Output devices, the text report run and the spreadsheet of a list (report_engine.h).
    int device_top = 0;                  // entries of types / device
    std::vector<std::string> std_type, std_dev, std_image;  // the standard devices
    int std_top = 0;
    bool running = false;                // a run lives (also while paused)
    std::string email;                   // recipient of the e-mailed run
    std::string info;                    // ledger letter + account code it is recorded against
    // Documents: the one-off layout code of the next document output (5 characters; the
    // layout chooser sets it, the document outputs clear it) and the file the next PDF-file
    // output of an invoice or statement is written to without asking (cleared after use).
    std::string layout;
    std::string pdf_name;
    int spreadsheet = 0;                    // above 0 while a list goes to a spreadsheet
    int memo_width = 50;                 // width at which multi-line texts are split
    // Folders last saved to, kept for the run of the program when the setting asks; empty: the setting's.
    std::string folder_pdf, folder_html, folder_csv, folder_text;
    // The run in progress, the run loaded from the store, the list's sheet and the device hooks.
    std::shared_ptr<ReportEngine> engine;
    // The devices that draw filled document layouts (layout/layout_output.h).
    std::shared_ptr<layout::LayoutDevices> layout_devices;
};

// The last run-time error and how errors and warnings are shown (error_handler).
struct ErrorState {
    // Error state.
    int last_number = 0;
    std::string last_message;
    std::string last_program;
    int last_line = 0;
    std::string last_file;
    bool shown = true;
    bool warnings_shown = true;
    bool active = false;
    std::vector<int> ignored;      // error numbers the user chose "Ignore All" for
    // Hooks. Each is a std::function that one place installs; an empty hook means the
    // feature is not there (tests install their own).
    // The error dialog (returns the answer code 3, 4, 5 or 8). Installed by
    // install_error_handler / install_init_error_handler (startup/error_dialog.h).
    std::function<int(int number, const std::string& message, const std::string& program, int line)> dialog;
    // Called when the dialog's answer is Abort. Installed with dialog.
    std::function<void()> on_abort;
};

// The program: folders, the working date, start-up and close-down, the main menu, the
// desktop services, online settings and the hooks the program installs.
struct ProgramState {
    // Program and folders.
    std::string version = "1.0.0";
    std::string base_path;      // base folder (basepath.mem may override it)
    std::string default_path;   // program folder
    std::string system_path;    // system tables
    std::string reptemp_path;   // temp folder
    std::string backup_path;    // backups folder
    std::string reindex;        // command-line re-index mode; empty in a normal start
    std::string index_report;   // the re-index log text of this run
    bool developer = false;
    std::string uuid;           // installation identity
    // Working date.
    Date date = Date::today();
    bool date_use_todays_date = true;
    // Soft-lock time-out, code counter (codes.h, soft_locks.h).
    int record_lock_time = 8;       // hours after which a soft-lock stamp is stale
    int unique_number = 0;          // counter of get_user_unique_code
    // Program life cycle: start-up, company opening and leaving, close-down (startup.h).
    std::string caption;                   // the main window's caption
    std::string icon;                      // the main window's icon file
    Date verdate;
    bool beta = false;
    int prog_type = 2;
    int start_mode = 4;                    // 4 = the installed run; others = the development run
    std::string test_company;              // company opened directly in the development run
    std::string web_site, email_support, oa_host_url, develop_path;
    bool update = false;                   // the update marker was found at start
    int wbipc = 0;
    bool library_zip = false;
    std::string iso3166_2;                 // country of the workstation's locale
    Date install_date;
    std::string oa_id, oa_pw;          // online-service account (password in memory only)
    bool oa = false;
    std::string toolbar;
    int runs = 0;
    std::vector<std::string> data_file, data_desc;  // company tables and their descriptions
    bool menu = false;                     // the main menu is usable
    bool normal_exit = false;              // the run ended through app_close
    bool app_done = false;                 // the database fix window closed (for a caller that waits)
    // What the last save of a window wrote and its number ("Purchase order 200 saved ..."),
    // shown in the main window's status bar until the next one.
    std::string status_note;
    bool loop_ended = false;               // app_close asked the event loop to end
    // Deciphers a setting stored enciphered (online-service password); none: not available.
    // Installed by the program when it has the online-service cipher; nobody installs it yet.
    std::function<std::optional<std::string>(const std::string&)> decrypt_setting;
    // Region data shipped with the program: whether a country (ISO 3166 alpha-3) is known.
    // Installed by the program (app/main.cpp) from the company area's region table.
    std::function<bool(const std::string& iso3166_3)> region_known;
    // The same data: a country's date order, for a workstation whose locale names none
    // (C or POSIX): a company opened there shows and reads dates in its country's order.
    std::function<std::optional<DateOrder>(const std::string& iso3166_3)> region_date_order;
    // Called by the login window once the user is signed in (session record appended,
    // settings loaded), before it opens the start company or the company chooser.
    // Installed by start-up (startup.cpp), which chains any hook already there.
    std::function<void()> on_logged_in;
    // Builds the main menu of the open company. Installed by install_main_menu
    // (menu/main_menu.h); the program wraps it to show the menu (app/main.cpp).
    std::function<void()> menu_trad;
    // Tells the front end that the menu model changed (emptied when a company is left).
    // Installed by the program (app/main.cpp).
    std::function<void()> menu_changed;
    // Ends the front end's event loop. Installed by the program (app/main.cpp).
    std::function<void()> quit;
    // The open company's hold on its data set: a shared data-set lock while a company is
    // open, the exclusive one while this session has exclusive use of it (exclusive.h).
    std::shared_ptr<db::DataSession> company_hold;
    bool company_exclusive = false;
    // The mail service the program's own senders use (plugged with the output devices).
    std::shared_ptr<output::MailService> mail_service;
    std::string xmlhttp;               // class for online requests; empty = none
    std::string netname;               // this workstation in log_ul; empty = host # login name
    std::function<DateTime()> clock;   // the session's clock; empty = the computer's (tests set it)
    // Opens a company for the signed-in user, true when opened; the login uses it for the
    // user's start company. Installed by start-up (app_open) before the login opens.
    std::function<bool(const std::string& code)> open_company;
    // Main menu (main_menu.h): the model the front end shows, and the values its bars read
    // beside the company's.
    std::shared_ptr<forms::MenuBar> menubar;   // built by menu_trad; empty before the first company
    bool internet = false;                     // internet functions available
    bool brackwood = false;                    // special-build flag (user task list)
    bool web_navigate = false;                 // the background window's web page can be navigated
    int documents = 0;                         // entries of the user's documents list
    forms::ValueArray documents_data{1, 2};    // per entry: (n,1) caption, (n,2) path (empty: heading)
    std::string forum_key;                     // the forum's sign-up key
    // Desktop services of the screen and form images and of the till port (screen_images.h, till_port.h).
    std::shared_ptr<ScreenGrabber> screen_grabber;  // captures windows and the screen; empty: none
    std::shared_ptr<TillPorts> till_ports;          // opens receipt outputs; empty: this machine's own
    // Log viewer, about box, help list, file-type icons, tax-service test settings (log_viewer.h ... network_report.h).
    std::string browser_version;               // version of the front end's HTML component; empty: none
    std::vector<std::string> file_type;        // file type of each icon (lower case)
    std::vector<std::string> file_image;       // its icon, "graphics\\files\\" + the icon file's name
    int file_type_count = 0;
    int uk_hmrc_data_type = 0;                 // 1 RTI, 2 VAT (MTD), 3 EC sales list, 4 CIS return, 5 CIS verify
    bool rti_test = false, uk_hmrc_vat_test = false, uk_ecsl_vat_test = false,
         uk_cis_return_test = false, uk_cis_verify_test = false;
    // Writes a system diary entry (ledger, account or event kind, related code, brief, notes);
    // installed by install_diary_events (procs/diary.h); empty: no diary kept.
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&)>
        diary_event;
    // The yearly turnover rebuilds of the sales and the purchase ledger, which the
    // re-balance of the account periods runs before the nominal balances. Installed by
    // those ledgers; empty: that ledger has none to rebuild (the re-balance goes on).
    std::function<void(const Book&)> sl_recalculate_ytd;
    std::function<void(const Book&)> pl_recalculate_ytd;
    // The purchase ledger's delete of a transaction (pl_delete_transaction), for a sales
    // window deleting a contra whose purchase partner stands: that delete takes both sides.
    // Installed by the purchase ledger; empty: the contra is refused as the sales delete
    // refuses it.
    std::function<Result<bool>(const Book&, std::string_view tcode)> pl_delete_transaction;
    // Drill-down and diary (drilldown.h, diary.h): the counter hand-back, kind names.
    std::string drill_counter;                 // th_tcode the drill-down is opening the parts counter on
    std::vector<std::string> diary_type = {"Call",  "Meeting", "E-mail", "Letter",
                                           "Visit", "Note",    "Event",  "Other"};  // kind n at [n-1]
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
    bool shows_warnings() const override { return errors.warnings_shown; }
    void error(int number, const std::string& message, const std::string& program) override {
        error_handler(number, message, program, 0);
    }
    void breathe() override { process_events(); }
    std::string table_description(std::string_view alias) const override;
    void busy_open(const std::string& message) override;       // busy_bar.cpp
    void busy_progress(int64_t done, int64_t total, bool first) override;
    void busy_close() override;

    // Points the database environment at the system folder above, the open company's
    // data and reports folders and the run's own scratch folder in the temp folder.
    void apply_folders();
    // The run's scratch folder (empty without a temp folder): "scratch-" + the workstation's
    // name + the process and session numbers, made fresh when the session first takes it.
    const std::string& scratch_folder();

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

    DateFormat date_format() const { return DateFormat{display.date_format, display.mark}; }
    NumberFormats number_formats() const { return NumberFormats{date_format(), display.number_pt, display.number_sp}; }
    // Applies the regional formats to the database environment (DTOC keys).
    void apply_regional();

    // The signed-in user's rights in the open company; windows and menus ask these. The
    // company opening gives a supervisor the full rights string, so the string answers
    // alone; with no company open there are none.
    acc::company::Rights rights() const { return acc::company::Rights(company().user_profile); }

    // Records a run-time error: sets the error state (errors), appends it to the error
    // log and, unless errors are suppressed, asks the error dialog hook what to do.
    // The event that raised it stops where the runtime dispatched it.
    void error_handler(int number, const std::string& message, const std::string& program, int line = 0);

    // Appends one record to the error log `log_er` without touching the error state.
    void log_error(int number, const std::string& message, const std::string& program, int line,
                   const std::string& response);

    DateTime now() const { return program.clock ? program.clock() : DateTime::now(); }

    // ---- The session's state, by what it belongs to.
    UserState user;
    DisplayState display;
    ReportState report;
    ErrorState errors;
    ProgramState program;

    // ---- Graph arrays shared by every graph window (ui/graphs).
    GraphArrays graph;

private:
    std::shared_ptr<const CompanyContext> company_;
    std::string scratch_, scratch_temp_;  // the scratch folder and the temp folder it is in
    int scratch_number_ = 0;              // this session's number in the process
};

}  // namespace acc::frame
