// The program's life cycle as a user meets it: the start parameters, the start-up
// steps and folders, run-time errors and the error dialog's answers, opening and
// leaving a company, exclusive use, and the command-line re-index.
#include "frame/startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "frame/company/company_key.h"
#include "support/frame_fixture.h"
#include "frame/procs/dates.h"
#include "frame/procs/iso_codes.h"
#include "frame/startup/company_open.h"
#include "frame/startup/error_dialog.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/exit.h"
#include "frame/startup/login.h"
#include "frame/startup/reindex_mode.h"
#include "frame/startup/unattended_ui.h"
#include "platform/db/session.h"
#include "platform/forms/menu.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

namespace fs = std::filesystem;
using forms::Answer;
using forms::Button;
using forms::Form;

// Binary mode keeps the CR LF pairs exactly as they lie on the disk, which the comparisons of
// basepath.mem and index.txt depend on. A file that cannot be opened gives an empty string, so a
// missing log shows up as a failed comparison and not as an exception.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---- Start parameters.

TEST(StartupParameters, ChoosesModeLikeTheCommandLineTable) {
    // The third member is the value expected in the output argument. The form with an equals sign
    // is trimmed and upper-cased, so "  reindex=systemfiles  " gives SYSTEMFILES, while the bare
    // word with one leading blank falls through to Help. An empty or blank value is no re-index at
    // all: it gives Normal, and three blanks come back as three blanks.
    struct Case {
        const char* param;
        StartMode mode;
        const char* reindex;
    } cases[] = {
        {"", StartMode::Normal, ""},
        {"REINDEX", StartMode::Reindex, "INDEXALLFILES"},
        {"reindex", StartMode::Reindex, "INDEXALLFILES"},
        {"ReIndex", StartMode::Reindex, "INDEXALLFILES"},
        {"reindexing", StartMode::Reindex, "INDEXALLFILES"},
        {"reindex=indexallfiles", StartMode::Reindex, "INDEXALLFILES"},
        {"reindex=SystemFiles", StartMode::Reindex, "SYSTEMFILES"},
        {"  reindex=systemfiles  ", StartMode::Reindex, "SYSTEMFILES"},
        {"reindex=abc", StartMode::Reindex, "ABC"},
        {"reindex=", StartMode::Normal, ""},
        {"reindex=   ", StartMode::Normal, "   "},
        {" reindex", StartMode::Help, ""},
        {"backup", StartMode::Help, ""},
    };
    for (const Case& c : cases) {
        // The output starts with a value no case expects. A mode that returned without writing the
        // argument would leave "stale" behind, so the Normal and Help cases also prove that it is
        // cleared.
        std::string reindex = "stale";
        EXPECT_EQ(choose_start_mode(c.param, reindex), c.mode) << '"' << c.param << '"';
        EXPECT_EQ(reindex, c.reindex) << '"' << c.param << '"';
    }
}

TEST(StartupParameters, RegionalFormatsFollowTheShortDatePattern) {
    // The strings of each case are the short date pattern, the decimal point and the thousands
    // separator. "xx-MM-yy" begins with neither day, month nor year and is taken as DMY, with its
    // third character as the mark. In "yyyy-MM-dd" the third character is a "y", so the mark falls
    // back to "/". A narrow no-break space, several bytes long in UTF-8, becomes one plain blank.
    struct Case {
        RegionalInfo info;
        DateOrder order;
        char mark, pt, sp;
    } cases[] = {
        {{"dd/MM/yyyy", ".", ","}, DateOrder::DMY, '/', '.', ','},
        {{"M/d/yyyy", ".", ","}, DateOrder::MDY, '/', '.', ','},
        {{"yyyy-MM-dd", ",", "."}, DateOrder::YMD, '/', ',', '.'},  // third character is no separator
        {{"dd.MM.yyyy", ",", "\u202f"}, DateOrder::DMY, '.', ',', ' '},
        {{"xx-MM-yy", "", "."}, DateOrder::DMY, '-', '.', ','},  // empty decimal point: both defaults
    };
    forms::ScriptedUi ui;
    forms::Registry reg;
    Session s(ui, reg);
    // One session serves the whole table, so a value that a case failed to set would be seen as
    // the one left by the case before. The mark must go from "." in the fourth case to "-" in the
    // fifth, for instance.
    for (const Case& c : cases) {
        apply_regional_info(s, c.info);
        EXPECT_EQ(s.display.date_format, c.order) << c.info.short_date;
        EXPECT_EQ(s.display.mark, c.mark) << c.info.short_date;
        EXPECT_EQ(s.display.number_pt, c.pt) << c.info.short_date;
        EXPECT_EQ(s.display.number_sp, c.sp) << c.info.short_date;
    }
    // With no regional information the defaults apply. The last case left "-" as the mark, so
    // finding "/" in the database environment shows both that the old mark was replaced and that
    // the environment follows the session's display settings.
    apply_regional_info(s, std::nullopt);
    EXPECT_EQ(s.display.date_format, DateOrder::DMY);
    EXPECT_EQ(s.environment().date_format.separator, '/');
}

// ---- A program folder, a user data directory and stand-ins for the login.

class StartupTest : public FrameTest {
protected:
    // The tables are declared before any test creates one. The user and the company ledger are
    // emptied so that start begins with nobody signed in and no company open, whatever the base
    // fixture prepared.
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        prog = root + "/prog";
        home = root + "/home";
        fs::create_directories(prog);
        // Start derives the program's own folder from this path: basepath.mem, update.req and
        // index.txt are looked for in prog, next to the program file.
        opts.program_file = prog + "/velmorant";
        opts.data_home = home;
        // The country code selects the sys_rg record that install writes for GB. From it the start
        // takes 44 into program.wbipc.
        opts.country = "GB";
        // A fixed answer keeps the tests independent of the regional settings of the machine they
        // run on.
        opts.get_sys_info = [] { return RegionalInfo{"dd/MM/yyyy", ".", ","}; };
        app->user.who.clear();
        change_company(*app, [&](CompanyContext& c) { c.app_ledger.clear(); });
        // This login window has no controls of its own; script_login acts in its place while it is
        // modal. A test that wants the real window registers it afterwards under the same name,
        // and the later registration is the one used.
        registry.add("accounts_login", [] {
            auto f = std::make_unique<Form>("accounts_login");
            f->set_modal(true);
            return f;
        });
    }
    // The default base folder is the user data directory plus the program's name. It has no
    // trailing slash, whereas the system path built from it ends with one.
    std::string base() const { return home + "/velmorant"; }
    // A system already installed in the base folder.
    void install(const std::string& at) {
        // The base folder has to be set first, because the system path used on the next line
        // follows from it. Calling this with a folder other than base() gives an installation that
        // start can find only through basepath.mem.
        set_base_folders(*app, at);
        fs::create_directories(app->program.system_path);
        for (const char* t : {"sys_dd", "sys_rg", "sys_st", "sys_co", "sys_us", "log_ul"}) create(t);
        db::DataSession ds(app->environment());
        ds.open("sys_rg").append({{"rg_3166_2", "GB"}, {"rg_3166_3", "GBR"}, {"rg_wbipc", Decimal(44)}});
    }
    // The login signs ANNE in (session record 1) when `sign_in` is set.
    void script_login(bool sign_in) {
        // The handler runs while the login window is modal. It notes the window's first parameter
        // in login_param, so that a test can check which start company was handed over.
        ui.on_modal("accounts_login", [this, sign_in](Form& f) {
            login_param = f.param(1).text();
            if (sign_in) {
                // The log_ul table was created empty by install, so the record appended here is
                // number 1, which is what sys_ul_recno is set to below. Appending another session
                // record before this one would make the two disagree.
                db::DataSession ds(app->environment());
                ds.open("log_ul").append({{"ul_who", "ANNE"}, {"ul_idate", Date::today()}});
                ds.open("sys_us").append({{"us_who", "ANNE"}});
                app->user.who = "ANNE";
                app->user.sys_ul_recno = 1;
                // Called last, when the user's name and session record number are already in
                // place, since what follows the login works for the signed-in user.
                app->program.on_logged_in();
            }
            // Releasing the window ends the modal wait in both cases. Without a sign-in the user's
            // name is still empty at this point, and start answers that with ShutDown.
            f.Release();
        });
    }

    std::string prog, home, login_param;
    StartOptions opts;
};

TEST_F(StartupTest, FirstStartAsksForTheDataLocationAndEndsWhenCancelled) {
    // An empty path is the answer of a user who cancels. Start must then stop with Quit before the
    // login, which is why the data location window is the only modal run expected, and the splash
    // window must not be left open.
    ui.answer_modal("accounts_data_location", Value(std::string()));
    EXPECT_EQ(start(*app, "", opts), StartResult::Quit);
    EXPECT_TRUE(fs::is_directory(base()));  // the default base folder is made on first start
    EXPECT_EQ(app->program.system_path, base() + "/system/");
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"accounts_data_location"});
    EXPECT_EQ(app->forms_open("accounts_splash"), 0);
    EXPECT_TRUE(ui.all_used());
}

TEST_F(StartupTest, ChosenDataLocationIsSavedAndTheSystemFolderMade) {
    std::string chosen = root + "/books";
    // The path is entered and confirmed through the window's own controls, as a user would do it.
    // The chosen folder does not exist yet, so start has to make it along with its system and temp
    // folders.
    ui.on_modal("accounts_data_location", [&](Form& f) {
        app->set_value_as_user(f.get<forms::TextBox>("txt_path"), Value(chosen));
        app->click(f.get<Button>("cmd_ok"));
    });
    script_login(false);
    EXPECT_EQ(start(*app, "", opts), StartResult::ShutDown);
    EXPECT_EQ(app->program.base_path, chosen);
    // The file lies in the program folder, not in the data folder, because it has to be readable
    // before the data location is known. It holds the path on one line without a trailing slash.
    EXPECT_EQ(slurp(prog + "/basepath.mem"), chosen + "\r\n");
    EXPECT_TRUE(fs::exists(chosen + "/system/tables.db"));
    EXPECT_TRUE(app->environment().database(db::Folder::System).has_table("sys_dd"));
    EXPECT_TRUE(fs::is_directory(chosen + "/temp"));
    // The login ended without a user: an orderly close, with nothing more shown.
    EXPECT_EQ(ui.modal_runs().back(), "accounts_login");
    EXPECT_TRUE(app->program.normal_exit);
    EXPECT_TRUE(app->program.loop_ended);
}

TEST_F(StartupTest, ExitApplicationOnTheLoginWindowEndsTheRun) {
    install(base());
    create("sys_up");
    register_login_windows(registry);  // the real login window
    int quits = 0;
    // A counter instead of a flag, so that a second call of quit during the same close would be
    // noticed as well as a missing one.
    app->program.quit = [&] { ++quits; };
    ui.on_modal("accounts_login", [&](Form& f) { app->click(f.get<Button>("cmd_exit")); });
    EXPECT_EQ(start(*app, "", opts), StartResult::ShutDown);
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"accounts_login"});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(app->program.normal_exit);
    EXPECT_EQ(quits, 1);
    // No call may remain on the session's stack once the run has ended, although the exit was
    // asked for from inside a modal window that start itself had opened.
    EXPECT_TRUE(app->stack().empty());
}

TEST_F(StartupTest, NormalStartHonoursBasepathMemAndReadsTheSystemSettings) {
    std::string moved = root + "/elsewhere";
    // The system is installed in the folder that basepath.mem names and not in the default one.
    // Start therefore reaches the login without asking for a location only if it reads that file,
    // whose path ends with a slash and must come back without it.
    install(moved);
    { std::ofstream(prog + "/basepath.mem") << moved << "/\r\n"; }
    { std::ofstream(prog + "/update.req") << "x"; }
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("sys_st");
        // A setting is addressed by its record number, so the records have to exist before go can
        // reach a slot. Twelve blank ones cover the slots used in this test.
        for (int i = 0; i < 12; ++i) st.append_blank();
        st.go(data::sys_st::earlier_install_date_1);
        st.replace("st_dte", Value(Date::from_ymd(2019, 3, 3)));
        st.go(data::sys_st::online_account);
        st.replace("st_str", Value("ACC00001"));  // an account id without a password
        st.go(data::sys_st::start_count);
        // Start counts this up by one, so 41 stored here is expected as 42 in program.runs.
        st.replace("st_num", Value(Decimal(41)));
        st.go(data::sys_st::installation_uuid);
        // The surrounding blanks are to be trimmed, and a value already present must be kept: the
        // identity is made new only where the slot is blank.
        st.replace("st_str", Value("  kept-uuid  "));
    }
    script_login(true);
    // A re-index parameter with an empty value is a normal start, as the table in the first test
    // lays down, so the login window runs and the event loop is asked for.
    EXPECT_EQ(start(*app, "reindex=", opts), StartResult::RunEventLoop);

    EXPECT_EQ(app->program.default_path, prog);
    EXPECT_EQ(app->program.base_path, moved);
    EXPECT_EQ(app->program.system_path, moved + "/system/");
    EXPECT_EQ(app->program.backup_path, moved + "/backups/");
    EXPECT_TRUE(app->program.update);
    // The request file is used up by the start that sees it. If it stayed, the next start would
    // take itself for an update again.
    EXPECT_FALSE(fs::exists(prog + "/update.req"));
    EXPECT_EQ(app->program.wbipc, 44);
    EXPECT_EQ(login_param, "REINDEX=");  // no re-index value: the login gets it as start company
    EXPECT_EQ(app->program.install_date, Date::from_ymd(2019, 3, 3));
    EXPECT_FALSE(app->program.oa);
    EXPECT_EQ(app->program.runs, 42);
    EXPECT_EQ(app->program.uuid, "kept-uuid");
    EXPECT_EQ(app->program.caption, "Velmorant Accounting Suite v4.280");
    EXPECT_TRUE(app->errors.shown);  // the signed-in session shows the error dialog
    EXPECT_FALSE(app->program.data_file.empty());
    EXPECT_TRUE(ui.all_used());
    {
        // The login's start company goes through the company opening.
        db::DataSession ds(app->environment());
        // Opening needs a company record that allows entry and an existing data folder, so both
        // are made before the callback is tried.
        ds.open("sys_co").append({{"co_company", "ACME"}, {"co_name", "Acme"}, {"co_allow", "Y"}});
        fs::create_directories(company_folders(app->program.base_path, "ACME", "").data);
        // Start is expected to have set this callback. The check comes first because calling an
        // empty function object would throw. The code is then given in lower case and comes back
        // upper-cased and padded to eight characters.
        ASSERT_TRUE(app->program.open_company);
        EXPECT_TRUE(app->program.open_company("acme"));
        EXPECT_EQ(app->company().app_ledger, "ACME    ");
    }
    {
        // The system check filled the ISO country list that the lookups read.
        db::DataSession ds(app->environment());
        Ctx c{*app, ds};
        EXPECT_EQ(get_country_iso2(c, "GB"), "United Kingdom");
        EXPECT_EQ(get_country_iso3(c, "DEU"), "Germany");
        db::Cursor& is = ds.open("sys_is");
        EXPECT_EQ(is.count(), static_cast<int64_t>(iso_3166_countries().size()));  // the installed list
        // Order 2 searches by the three-letter country code, the one passed to the seeks that
        // follow.
        is.set_order(2);
        ASSERT_TRUE(is.seek_exact("GRC"));
        // The joined text covers three fields in one comparison: "EC", "EL" and "EUR". Greece is
        // the telling case, because its code for the EC Sales List is EL while its ISO code is GR.
        // For the USA the area is blank, so that text begins directly with the currency.
        EXPECT_EQ(is.trimmed("is_area") + is.trimmed("is_ecsl2") + is.trimmed("is_curr"), "ECELEUR");
        ASSERT_TRUE(is.seek_exact("USA"));
        EXPECT_EQ(is.trimmed("is_area") + is.trimmed("is_curr") + " " + is.trimmed("is_cdesc"), "USD US Dollar");
        EXPECT_GT(ds.open("sys_hp").count(), 0);  // the help texts of the system
    }

    // An orderly end closes the session record and keeps the preferences.
    app->user.prefs = "YN";
    // The order matters: app_close marks the orderly exit, and shut_down writes the logout and the
    // preferences only after that. Calling shut_down alone leaves the session record as the login
    // wrote it, which a later test checks.
    app_close(*app);
    shut_down(*app);
    db::DataSession ds(app->environment());
    db::Cursor& ul = ds.open("log_ul");
    ul.go(1);
    EXPECT_EQ(ul.trimmed("ul_company"), "Logout");
    EXPECT_EQ(ul.date("ul_odate"), Date::today());
    EXPECT_EQ(text::left(ds.open("sys_us").text("us_prefs"), 2), "YN");
    EXPECT_EQ(app->user.sys_ul_recno, 0);
    EXPECT_EQ(app->program.caption, "Velmorant Accounts v4.280 closed down.");
}

// An installation without its identity is given one at the start, written to its own
// slot (the start counter's record, counted up just before, keeps its number).
TEST_F(StartupTest, ABlankInstallationIdentityIsMadeAndWrittenToItsSlot) {
    install(base());
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("sys_st");
        // The records exist but are empty, so the identity is blank and the start counter counts
        // as zero. One start then gives a counter of 1.
        for (int i = 0; i < 12; ++i) st.append_blank();
    }
    script_login(true);
    EXPECT_EQ(start(*app, "", opts), StartResult::RunEventLoop);
    const std::string made = app->program.uuid;
    EXPECT_FALSE(made.empty());
    db::DataSession ds(app->environment());
    db::Cursor& st = ds.open("sys_st");
    // The position is asserted because a go that failed would leave the comparison below reading
    // some other record.
    ASSERT_TRUE(st.go(data::sys_st::installation_uuid));
    EXPECT_EQ(text::trim(st.text("st_str")), made);
    ASSERT_TRUE(st.go(data::sys_st::start_count));
    EXPECT_EQ(st.number("st_num"), Decimal(1)) << "the start counter's record is not the one written";
}

TEST_F(StartupTest, EndWithoutOrderlyExitWritesNothing) {
    install(base());
    script_login(true);
    ASSERT_EQ(start(*app, "", opts), StartResult::RunEventLoop);
    shut_down(*app);  // the loop ended without app_close
    db::DataSession ds(app->environment());
    db::Cursor& ul = ds.open("log_ul");
    ul.go(1);
    // An empty company and a blank logout date mark a session that was not closed in order.
    // Writing them here would make a broken run look like a proper logout.
    EXPECT_EQ(ul.trimmed("ul_company"), "");
    EXPECT_TRUE(ul.date("ul_odate").blank());
}

TEST_F(StartupTest, OtherParameterShowsTheExplanationAndEnds) {
    install(base());
    // The explanation is the only window the user sees: a parameter that is not understood leads
    // neither to the login nor to a company.
    ui.on_modal("app_help_command_line", [&](Form& f) { app->click(f.get<Button>("cmd_close")); });
    EXPECT_EQ(start(*app, "backup", opts), StartResult::Quit);
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"app_help_command_line"});
}

// ---- Run-time errors.

// A window whose button writes a record inside a transaction and then fails.
class failing_form : public Window {
public:
    // Two buttons with different error numbers let the tests tell apart what applies to one number
    // and what applies to errors in general. Only the first one touches data.
    failing_form() : Window("failing_form") {
        add<Button>("cmd_fail", "Fail").on_click = [this] {
            db::DataSession& ds = session();
            // The window keeps its data session between clicks, and the tests press this button
            // more than once. The cursor is therefore reused when the table is already open.
            db::Cursor& c = ds.is_open("sys_dd") ? ds.get("sys_dd") : ds.open("sys_dd");
            // The transaction is a local object and is never committed here. The exception below
            // destroys it on the way out, which undoes the append, so the tests count zero records
            // afterwards.
            db::Transaction t(c.database());
            c.append({{"dd_table", "half"}});
            throw db::DbError(1234, "Something broke");
        };
        add<Button>("cmd_other", "Other").on_click = [] { throw db::DbError(99, "Another error"); };
    }
};

// Runs errors through an open window's button events, so that the handler, the dialog and the
// error log are met as they would be in use. The helper answer scripts the dialog, seen keeps what
// it displayed, and responses reads back what was logged.
class StartupErrors : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        create("sys_dd");
        registry.register_form_class<failing_form>("failing_form");
        register_startup_windows(registry);
        // The dialog window is registered and the handler installed before the failing window
        // opens, so an error in any of its events already reaches them.
        install_error_handler(*app);
        form = app->open("failing_form");
    }
    // Scripts one showing of the error dialog. The number, message and program are noted before
    // the button is pressed, because the answer may close the window that holds them.
    void answer(const char* button) {
        ui.on_modal("app_error_form", [this, button](Form& f) {
            seen.push_back(f.get<forms::Label>("txt_error_number").caption() + " " +
                           f.get<forms::Label>("lbl_message").caption() + " / " +
                           f.get<forms::Label>("txt_program2").caption());
            app->click(f.get<Button>(button));
        });
    }
    std::vector<std::string> responses() {
        std::vector<std::string> r;
        db::DataSession ds(app->environment());
        db::Cursor& c = ds.open("log_er");
        // Order 0 reads the log in record order, which is the order in which the errors were
        // written. The tests compare whole lists and would fail on a sorted one.
        c.set_order(0);
        // The result of go_top guards the loop, so an empty log gives an empty list without
        // reading a record.
        for (bool more = c.go_top(); more && !c.eof(); more = c.skip())
            r.push_back(std::to_string(c.number("er_enum").to_int64()) + " " + c.trimmed("er_resp"));
        return r;
    }
    // Counts through a data session of its own, so the figure is what the table holds and not what
    // the failing window's cursor believes.
    int records() {
        db::DataSession ds(app->environment());
        return static_cast<int>(ds.open("sys_dd").count());
    }
    Form* form = nullptr;
    std::vector<std::string> seen;
};

TEST_F(StartupErrors, IgnoreAllSilencesThatNumberOnlyAndTheEventRollsBack) {
    // A plain Ignore covers just the one event, so the next click must show the dialog again. In
    // all, four errors produce three dialogs: 1234 asks twice, is then logged as "No dialog", and
    // 99 asks once.
    answer("cmd_ignore");
    // The click returns false because its event was broken off by the error. The window itself
    // stays open, as the check near the end shows.
    EXPECT_FALSE(app->click(form->get<Button>("cmd_fail")));
    EXPECT_EQ(records(), 0);  // the event stopped; its transaction rolled back
    EXPECT_EQ(app->errors.last_number, 1234);
    answer("cmd_ignore_all");
    app->click(form->get<Button>("cmd_fail"));
    app->click(form->get<Button>("cmd_fail"));  // no dialog now
    answer("cmd_ignore");
    app->click(form->get<Button>("cmd_other"));  // another number still asks
    EXPECT_EQ(seen, (std::vector<std::string>{"1234 Something broke / n/a", "1234 Something broke / n/a",
                                              "99 Another error / n/a"}));
    EXPECT_EQ(responses(), (std::vector<std::string>{"1234 Ignore", "1234 Ignore All", "1234 No dialog", "99 Ignore"}));
    EXPECT_TRUE(app->is_open(form));
    EXPECT_TRUE(ui.all_used());
}

TEST_F(StartupErrors, AbortEndsTheProgramWithoutAnOrderlyExit) {
    answer("cmd_abort");
    app->click(form->get<Button>("cmd_fail"));
    EXPECT_TRUE(app->program.loop_ended);
    // The loop ends while normal_exit stays false, in contrast to leaving by the login window,
    // where both are true.
    EXPECT_FALSE(app->program.normal_exit);
    EXPECT_FALSE(app->is_open(form));
    EXPECT_EQ(responses(), std::vector<std::string>{"1234 Abort"});
}

TEST_F(StartupErrors, SuppressedErrorsAreRecordedWithoutDialog) {
    // Either setting alone keeps the dialog away: shown switched off for the first error, active
    // switched on for the second. Both errors still reach the log and update last_number.
    app->errors.shown = false;
    app->click(form->get<Button>("cmd_fail"));
    app->errors.shown = true;
    app->errors.active = true;
    app->click(form->get<Button>("cmd_other"));
    EXPECT_TRUE(ui.modal_runs().empty());
    EXPECT_EQ(app->errors.last_number, 99);
    EXPECT_EQ(responses().size(), 2u);
}

TEST_F(StartupErrors, StartUpHandlerOnlyShowsAMessage) {
    // Takes the place of the handler installed in SetUp. It uses a plain message box and no window
    // of the program, hence the empty list of modal runs.
    install_init_error_handler(*app);
    app->click(form->get<Button>("cmd_other"));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Problem on start up");
    // The start and the end of the text are compared separately because the part between them
    // names the place of the error. The line is 0 here. Note the two blanks after the number.
    EXPECT_TRUE(ui.last_message()->message.text.starts_with("Error: 99  Another error in "));
    EXPECT_TRUE(ui.last_message()->message.text.ends_with(" line 0"));
    EXPECT_TRUE(ui.modal_runs().empty());
}

TEST_F(StartupErrors, HelpOpensTheWebSiteDuringStartUpThenTheHelpWindow) {
    app->program.web_site = "https://example.test";
    ui.on_modal("app_error_form", [this](Form& f) {
        app->click(f.get<Button>("cmd_help"));
        // The filled data_file is what moves Help from the web site to the help window. The first
        // click happens while it is still empty, and the single entry in shell_opened proves that
        // the second click did not go to the web site as well.
        app->program.data_file = {"sl_ac"};
        app->click(f.get<Button>("cmd_help"));
        EXPECT_TRUE(app->is_open(&f));  // Help leaves the dialog open
        // The help window is closed before the dialog is answered, so that Retry acts with the
        // error dialog as the window left open.
        app->release_form("app_help");
        app->click(f.get<Button>("cmd_retry"));
    });
    app->click(form->get<Button>("cmd_other"));
    EXPECT_EQ(ui.shell_opened, std::vector<std::string>{"https://example.test"});
    EXPECT_EQ(responses(), std::vector<std::string>{"99 Retry"});
}

// ---- A company: opening, the chooser, exit and exclusive use.

class StartupCompany : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_startup_windows(registry);
        // The base folder comes before the tables, because they are created in the system folder
        // that follows from it.
        set_base_folders(*app, root + "/base");
        fs::create_directories(app->program.system_path);
        for (const char* t : {"sys_co", "log_ul", "sys_up"}) create(t);
        change_company(*app, [&](CompanyContext& c) { c.app_ledger.clear(); });
        add_company("ACME", "Acme Trading", "GBR");
        add_company("BETA", "Beta Inc", "USA");
        db::DataSession ds(app->environment());
        // This is the session record that sys_ul_recno points to. Opening a company writes its
        // code there and leaving blanks it again, so it must be the first record of the table.
        ds.open("log_ul").append({{"ul_who", "TEST"}});
        // TEST has a profile for ACME and deliberately none for BETA. The test on rights passing
        // between companies depends on that gap.
        ds.open("sys_up").append({{"up_who", "TEST"}, {"up_company", "ACME"}, {"up_profile", "2223"}});
        app->user.sys_ul_recno = 1;
        // Counts how often the menu is built, so a refused opening can be shown not to have
        // touched it.
        app->program.menu_trad = [this] { ++menus; };
    }
    // Adds the company record in the system folder and a settings table in the company's own. The
    // country decides more than the currency: GBR gives the names Sales Ledger and Stock Control,
    // USA gives A/c Receivable and Inventory.
    void add_company(const std::string& code, const std::string& name, const std::string& iso) {
        db::DataSession ds(app->environment());
        ds.open("sys_co").append({{"co_company", code}, {"co_name", name}, {"co_iso3166", iso}, {"co_allow", "Y"},
                                  {"co_cu_code", iso == "GBR" ? "GBP" : "USD"}});
        in_company(code, [&] {
            create("ac_st");
            db::DataSession d(app->environment());
            db::Cursor& st = d.open("ac_st");
            // Settings are read by record number, so the table is filled with zeros far enough for
            // the slots used by the opening and by the tests.
            for (int i = 0; i < 240; ++i) st.append({{"st_num", Decimal(0)}});
        });
    }
    // Runs fn with the session's folders on the company's data set.
    template <class F>
    void in_company(const std::string& code, F fn) {
        // The folders are made first, then the session is pointed at them for the length of fn and
        // set back afterwards. The saved folders are a copy, so changes made meanwhile do not
        // alter them. No company is opened and no hold is taken.
        CompanyFolders f = company_folders(app->program.base_path, code, "");
        fs::create_directories(f.data);
        fs::create_directories(f.reports);
        db::Folders saved = app->environment().folders();
        app->environment().folders().data = f.data;
        app->environment().folders().reports = f.reports;
        fn();
        app->environment().folders() = saved;
    }
    std::string field(const char* table, const char* f, int64_t rec = 1) {
        db::DataSession ds(app->environment());
        db::Cursor& c = ds.open(table);
        c.go(rec);
        return c.trimmed(f);
    }
    // Reads the count from the ac_st table in the session's present data folder. It names no
    // company, so a test must know which one the folders point to when it calls this.
    Decimal user_count() {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(data::ac_st::user_count);
        return st.number("st_num");
    }
    int menus = 0;
};

TEST_F(StartupCompany, OpenedCompanyCanBeLeftThroughTheExitWindow) {
    ASSERT_TRUE(app_open(*app, "acme"));
    EXPECT_EQ(app->company().app_ledger, "ACME    ");
    EXPECT_EQ(text::trim(app->company().app_company), "Acme Trading");
    EXPECT_EQ(app->company().app_data_path, root + "/base/ledgers/ACME/data/");
    EXPECT_EQ(app->company().app_report_path, root + "/base/ledgers/ACME/reports/");
    EXPECT_EQ(app->company().app_layout_path, root + "/base/ledgers/ACME/data/layouts/");
    EXPECT_EQ(app->company().app_document_path, root + "/base/ledgers/ACME/docs/");
    EXPECT_EQ(app->company().app_sl + "|" + app->company().app_pl + "|" + app->company().app_nl + "|" + app->company().app_sc,
              "Sales Ledger|Purchase Ledger|Nominal Ledger|Stock Control");
    EXPECT_EQ(app->company().app_currency, "GBP");
    EXPECT_EQ(text::trim(app->company().user_profile), "2223");
    EXPECT_EQ(field("log_ul", "ul_company"), "ACME");
    EXPECT_EQ(user_count(), Decimal(1));
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(app->program.menu);

    // Cancel: the count is lowered while the window shows and given back.
    ui.on_modal("app_exit", [&](Form& f) {
        EXPECT_EQ(f.caption(), "Velmorant Accounts  -  Acme Trading");
        EXPECT_FALSE(f["lbl_warning"].visible());
        EXPECT_TRUE(f["cmd_backup"].enabled());
        EXPECT_FALSE(app->program.menu);
        // The user counts as gone while the question is on the screen. Cancel must therefore add
        // the one back, which the check after the window closes confirms.
        EXPECT_EQ(user_count(), Decimal(0));
        app->click(f.get<Button>("cmd_cancel"));
    });
    app->open("app_exit");
    EXPECT_EQ(user_count(), Decimal(1));
    EXPECT_TRUE(app->program.menu);

    // Yes with a work window open: the warning, no backup, then back to the chooser.
    app->program.menubar = std::make_shared<forms::MenuBar>();
    app->program.menubar->add_pad("_pad_sl", "Sales Ledger");
    int menu_changes = 0;
    app->program.menu_changed = [&] { ++menu_changes; };
    app->open(std::make_unique<Form>("app_toolbar"));
    app->open(std::make_unique<Form>("sl_customer"));
    ui.on_modal("app_exit", [&](Form& f) {
        EXPECT_TRUE(f["lbl_warning"].visible());
        EXPECT_FALSE(f["cmd_backup"].enabled());
        app->click(f.get<Button>("cmd_yes"));
    });
    app->open("app_exit");
    EXPECT_EQ(user_count(), Decimal(0));
    EXPECT_EQ(app->company().app_ledger, "");
    EXPECT_FALSE(app->program.menu);
    EXPECT_TRUE(app->program.menubar->pads().empty());  // the company's menu goes with it
    EXPECT_EQ(menu_changes, 1);
    EXPECT_EQ(field("log_ul", "ul_company"), "");
    EXPECT_EQ(app->forms_open("sl_customer") + app->forms_open("app_toolbar"), 0);
    // Asserted because the pointer returned by find_form is dereferenced next, and there would be
    // no window to use if the chooser had not opened.
    ASSERT_EQ(app->forms_open("accounts_start"), 1);

    // The chooser lists the companies and opens the one chosen.
    Form& chooser = *app->find_form("accounts_start");
    auto& list = chooser.get<forms::ListBox>("lst_companies");
    ASSERT_EQ(list.row_count(), 2);
    // Row 2 is BETA, the second company added. Opening it from here also shows that the ledger
    // names are set again for the new country and do not stay as ACME had them.
    app->select_row(list, 2);
    app->click(chooser.get<Button>("cmd_open"));
    EXPECT_EQ(app->company().app_ledger, "BETA    ");
    EXPECT_EQ(app->company().app_sl + "|" + app->company().app_pl + "|" + app->company().app_nl + "|" + app->company().app_sc,
              "A/c Receivable|A/c Payable|General Ledger|Inventory");
    EXPECT_EQ(app->forms_open("accounts_start"), 0);
    EXPECT_FALSE(app_open(*app, "NOSUCH"));
    EXPECT_TRUE(ui.all_used());
}

TEST_F(StartupCompany, RefusedOpeningLeavesTheOpenCompanyWhole) {
    ASSERT_TRUE(app_open(*app, "ACME"));
    app->program.menubar = std::make_shared<forms::MenuBar>();
    app->program.menubar->add_pad("_pad_sl", "Sales Ledger");
    // Holding the context pointer allows a comparison of identity below. Equal contents would not
    // be enough, since a context replaced and rebuilt would look the same.
    auto before = app->company_ptr();
    db::Folders folders = app->environment().folders();
    // Another session has BETA exclusively (it began a moment ago: co_allow still "Y").
    forms::ScriptedUi other_ui;
    // The flag in sys_co still allows entry, so the refusal can only come from the exclusive hold.
    // The other session needs the system path, BETA's data path and applied folders before it can
    // take that hold.
    forms::Registry other_reg;
    Session other(other_ui, other_reg);
    other.program.system_path = app->program.system_path;
    change_company(other, [&](CompanyContext& c) { c.app_data_path = company_folders(app->program.base_path, "BETA", "").data; });
    other.apply_folders();
    ASSERT_TRUE(take_company_hold(other, true));

    EXPECT_FALSE(app_open(*app, "BETA"));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Company/organization not available");
    EXPECT_EQ(app->company_ptr(), before);  // the same context, untouched
    EXPECT_EQ(app->company().app_ledger, "ACME    ");
    EXPECT_EQ(text::trim(app->company().user_profile), "2223");
    EXPECT_EQ(app->environment().folders().data, folders.data);
    EXPECT_EQ(app->environment().folders().reports, folders.reports);
    EXPECT_TRUE(app->program.menu);
    // The menu was built once, for ACME. A count of 2 would mean that the opening had gone on to
    // the menu before it was refused.
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(app->program.menubar->pads().size(), 1u);
    EXPECT_EQ(field("log_ul", "ul_company"), "ACME");
    EXPECT_EQ(user_count(), Decimal(1));
    // ACME's hold is still in force: nobody can have ACME alone.
    Session third(other_ui, other_reg);
    third.program.system_path = app->program.system_path;
    change_company(third, [&](CompanyContext& c) { c.app_data_path = folders.data; });
    third.apply_folders();
    EXPECT_FALSE(take_company_hold(third, true));
}

TEST_F(StartupCompany, RightsOfOneCompanyNeverCarryIntoAnother) {
    ASSERT_TRUE(app_open(*app, "ACME"));
    EXPECT_EQ(text::trim(app->company().user_profile), "2223");
    // The second opening succeeds without leaving ACME first. With no record for the user in BETA
    // the profile must become empty; keeping "2223" would grant ACME's rights there.
    ASSERT_TRUE(app_open(*app, "BETA"));  // no profile record for TEST in BETA
    EXPECT_EQ(text::trim(app->company().user_profile), "");
}

TEST_F(StartupCompany, OpeningLoadsTaxTablesDocumentDeviceAndMailSettings) {
    std::string key = make_company_data_key();
    // The mail settings are sealed with the raw key, while the settings table receives the key
    // itself in sealed form. Opening has to unseal the key first, using the system path, before it
    // can read any of the three mail texts.
    sys::Bytes k(key.begin(), key.end());
    in_company("ACME", [&] {
        create("ac_cd");
        db::DataSession ds(app->environment());
        // The code is two characters wide with a leading blank, and " 1" ends up as row 1 of the
        // tax tables. The second rate of 5 is stored on purpose, so that the zero expected later
        // comes from the missing level name and not from missing data.
        ds.open("ac_cd").append({{"cd_type", "T"}, {"cd_code", " 1"}, {"cd_desc", "Standard"},
                                 {"cd_rate1", Decimal(20)}, {"cd_rate2", Decimal(5)}});
        db::Cursor& st = ds.open("ac_st");
        // A slot knows both its record and the field its value belongs in, so numbers and texts go
        // through the same helper without the caller choosing st_num or st_str.
        auto put = [&](data::SettingSlot slot, Value v) {
            st.go(slot);
            st.replace(std::string(slot.field_name()), v);
        };
        namespace ac = data::ac_st;
        put(ac::company_data_key, Value(seal_company_data_key(app->program.system_path, key)));
        put(ac::form_offset, Value(Decimal(20)));
        // The text is padded to 64 characters before it is sealed. After the opening the padding
        // must be gone, or the host name would not compare equal to "smtp.acme.test".
        put(ac::smtp_host, Value(sys::seal_secret(k, text::pad_right("smtp.acme.test", 64))));
        put(ac::smtp_name, Value(sys::seal_secret(k, text::pad_right("mailer", 64))));
        put(ac::smtp_password, Value(sys::seal_secret(k, text::pad_right("s3cret", 64))));
        put(ac::smtp_port, Value(Decimal(587)));
        put(ac::smtp_tls, Value(Decimal(1)));
        // The short name decides whether a level is in operation. "VAT" followed by blanks names
        // the first level and leaves the second empty, so the rate of that second level reads as
        // zero.
        put(ac::tax_short_names, Value("VAT   "));
        put(ac::document_device, Value("VIEWP"));
        put(ac::email_system, Value(Decimal(2)));
    });
    // With zero here the user has no mail details of his own, and the company's host and port are
    // taken over into the user's settings.
    app->user.smtp = 0;
    ASSERT_TRUE(app_open(*app, "ACME"));
    const CompanyContext& c = app->company();
    EXPECT_EQ(c.app_tax_level[0], "VAT");
    EXPECT_EQ(c.app_tax_level[1], "");
    EXPECT_EQ(c.app_tax_tables.row(1).rate[0], Decimal(20));
    EXPECT_EQ(c.app_tax_tables.row(1).rate[1], Decimal(0));  // level 2 is not in operation
    EXPECT_EQ(text::trim(c.app_tax_tables.row(1).desc), "Standard");
    EXPECT_EQ(c.report_document_output_device, "VIEWP");
    EXPECT_EQ(c.app_company_email_system, 2);
    EXPECT_EQ(c.app_company_smtp_host, "smtp.acme.test");
    EXPECT_EQ(c.app_company_smtp_name, "mailer");
    EXPECT_EQ(c.app_company_smtp_password, "s3cret");
    EXPECT_EQ(c.app_company_smtp_port, 587);
    EXPECT_EQ(c.app_company_smtp_tls, 1);
    EXPECT_EQ(app->app_offset, 20);
    // The user sends with the company's details.
    EXPECT_EQ(app->user.smtp_host, "smtp.acme.test");
    EXPECT_EQ(app->user.smtp_port, 587);

    // A settings save is seen after the refresh, and only then.
    {
        // The braces end this data session before the refresh, so the changes are written through
        // a session of their own and reach the company context only by being read again.
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(data::ac_st::document_device);
        st.replace("st_str", Value("PRINT"));
        // The sales ledger's copies: list dates kept with their leading blank, the
        // discount rounding of choice 3, the deduction rate, the EC Sales List live.
        st.go(data::ac_st::sl_list_dates);
        st.replace("st_str", Value(" 311 1"));
        st.go(data::ac_st::sl_discount_rounding);
        // Choice 3 turns into two values: the rounding goes from 100 to 2 and the decimal part
        // becomes ".9". The check of 100 before the refresh proves that the context still held the
        // old choice.
        st.replace("st_num", Value(Decimal(3)));
        st.go(data::ac_st::sl_cis_rate);
        st.replace("st_num", Value(Decimal::parse("17.5")));
        st.go(data::ac_st::sl_ecsl_live);
        // The stored flag and the one in the context are opposites: live set to 1 gives a false
        // test flag.
        st.replace("st_num", Value(Decimal(1)));
    }
    EXPECT_EQ(app->company().report_document_output_device, "VIEWP");
    EXPECT_EQ(app->company().app_sl_disc_round, 100);
    ASSERT_TRUE(app->refresh_company());
    EXPECT_EQ(app->company().report_document_output_device, "PRINT");
    EXPECT_EQ(app->company().app_ledger, "ACME    ");
    EXPECT_EQ(app->company().sl_list_date_from_to, text::pad_right(" 311 1", 40));
    EXPECT_EQ(app->company().app_sl_disc_round, 2);
    EXPECT_EQ(app->company().app_sl_disc_dec, ".9");
    EXPECT_EQ(app->company().app_cis.to_string(2), "17.50");
    EXPECT_FALSE(app->company().app_uk_ecsl_vat_test);
}

TEST_F(StartupCompany, OpeningTakesTheWorkingDateAndTheCurrentPeriod) {
    // Monthly periods for 2024 and 2025; the company's year runs from January.
    in_company("ACME", [&] {
        create("nl_pd");
        db::DataSession ds(app->environment());
        db::Cursor& pd = ds.open("nl_pd");
        // Makes 24 open monthly periods that meet without gaps. The period number is padded on the
        // left to two characters, so March is " 3" and November is "11"; the expected values below
        // use the same form.
        for (int y : {2024, 2025})
            for (int m = 1; m <= 12; ++m)
                pd.append({{"pd_year", Value(std::to_string(y))},
                           {"pd_period", Value(text::pad_left(std::to_string(m), 2))},
                           {"pd_sdate", Value(Date::from_ymd(y, m, 1))},
                           {"pd_edate", Value(end_month(Date::from_ymd(y, m, 1)))},
                           {"pd_open", Value("Y")}});
    });
    // The clock is fixed at ten o'clock on 14 March 2025, so a blank working date gives the same
    // "today" on whatever day the tests run.
    app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 10 * 3600); };
    // Writes to the settings in the present data folder. Before the opening the call is therefore
    // wrapped in in_company, while afterwards the session's folders already point to ACME and it
    // can be called directly.
    auto store_working_date = [&](Date d) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(data::ac_st::working_date);
        st.replace(std::string(data::ac_st::working_date.field_name()), Value(d));
    };
    // Holds a stored working date and all that should follow from it. For 30 November 2024 that is
    // year "2024", period "11", the month's two end dates, the year from 1 January to 31 December
    // and 12 periods. A date in 2026 lies outside the calendar and leaves the texts empty, the
    // dates blank and the count at zero.
    struct Case {
        Date working;  // stored fixed date; blank: today
        Date expect_date;
        const char *year, *period;
        Date sdate, edate, fys, fye;
        int periods;
    };
    const Date none;
    const Case cases[] = {
        {none, Date::from_ymd(2025, 3, 14), "2025", " 3", Date::from_ymd(2025, 3, 1), Date::from_ymd(2025, 3, 31),
         Date::from_ymd(2025, 1, 1), Date::from_ymd(2025, 12, 31), 12},
        {Date::from_ymd(2024, 11, 30), Date::from_ymd(2024, 11, 30), "2024", "11", Date::from_ymd(2024, 11, 1),
         Date::from_ymd(2024, 11, 30), Date::from_ymd(2024, 1, 1), Date::from_ymd(2024, 12, 31), 12},
        {Date::from_ymd(2026, 2, 1), Date::from_ymd(2026, 2, 1), "", "", none, none, none, none, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expect_date.dtos());
        in_company("ACME", [&] { store_working_date(k.working); });
        // Once on opening, and again through the refresh after the setting moves back to today.
        ASSERT_TRUE(app_open(*app, "ACME"));
        // The first pass checks what the opening set. The same date is then stored again and
        // refreshed, and the second pass expects identical results, so the two ways of loading the
        // period cannot drift apart.
        for (int pass = 0; pass < 2; ++pass) {
            // The reference is taken anew in each pass, because the refresh between them may put
            // another context in place of the one read before.
            const CompanyContext& c = app->company();
            EXPECT_EQ(app->program.date, k.expect_date);
            // The flag is true just when the stored date is blank, that is, when the working date
            // is to move with the clock.
            EXPECT_EQ(app->program.date_use_todays_date, k.working.blank());
            EXPECT_EQ(c.app_year, k.year);
            EXPECT_EQ(c.app_period, k.period);
            EXPECT_EQ(c.app_prd_sdate, k.sdate);
            EXPECT_EQ(c.app_prd_edate, k.edate);
            EXPECT_EQ(c.app_fys, k.fys);
            EXPECT_EQ(c.app_fye, k.fye);
            EXPECT_EQ(c.app_prd_last, k.periods);
            db::DataSession ds(app->environment());
            // The result is always six characters, four for the year and two for the period: "2025
            // 3" for March. With no period found it is six blanks and not an empty string.
            EXPECT_EQ(get_period(Ctx{*app, ds, "test"}, k.expect_date),
                      std::string(k.year) + k.period + std::string(k.periods ? 0 : 6, ' '));
            if (pass == 0) {
                store_working_date(k.working);
                ASSERT_TRUE(app_get_period_info(*app, true));
            }
        }
        // Leaving before the next case makes its opening start without a company, so nothing of
        // this case's period can be carried over.
        app_leave_company(*app);
    }
    // A setting stored while the company is open is taken by the refresh, and only then.
    in_company("ACME", [&] { store_working_date(none); });
    ASSERT_TRUE(app_open(*app, "ACME"));
    // May 2024 is in the other financial year, so the refresh has to move the year as well as the
    // period. Storing a blank date afterwards must lead back to the clock's date and to period "
    // 3".
    store_working_date(Date::from_ymd(2024, 5, 5));
    EXPECT_EQ(app->program.date, Date::from_ymd(2025, 3, 14));
    ASSERT_TRUE(app_get_period_info(*app, true));
    EXPECT_EQ(app->program.date, Date::from_ymd(2024, 5, 5));
    EXPECT_FALSE(app->program.date_use_todays_date);
    EXPECT_EQ(app->company().app_period, " 5");
    store_working_date(none);
    ASSERT_TRUE(app_get_period_info(*app, true));
    EXPECT_EQ(app->program.date, Date::from_ymd(2025, 3, 14));
    EXPECT_EQ(app->company().app_period, " 3");
}

TEST_F(StartupCompany, BarredCompanyRefusesEntryUntilItsHolderIsGone) {
    // Record 1 is ACME, the first company added in SetUp.
    auto set_allow = [&](const char* v) {
        db::DataSession ds(app->environment());
        db::Cursor& co = ds.open("sys_co");
        co.go(1);
        co.replace("co_allow", Value(v));
    };
    // Another session holds ACME exclusively, as a re-index does.
    forms::ScriptedUi other_ui;
    forms::Registry other_reg;
    // Held by a pointer so that the test can end this session at a chosen moment. Destroying it
    // drops the hold but leaves the "N" in the company record, just as a process that dies would.
    auto other = std::make_unique<Session>(other_ui, other_reg);
    other->program.system_path = app->program.system_path;
    change_company(*other, [&](CompanyContext& c) { c.app_data_path = company_folders(app->program.base_path, "ACME", "").data; });
    other->apply_folders();
    ASSERT_TRUE(take_company_hold(*other, true));
    set_allow("N");

    EXPECT_FALSE(app_open(*app, "ACME"));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Company/organization not available");
    EXPECT_EQ(app->company().app_ledger, "");

    other.reset();  // the holder dies without opening the company again
    EXPECT_TRUE(app_open(*app, "ACME"));
    // The opening found the flag at "N" but nobody holding the company, so it let the user in and
    // put the flag back. The flag alone does not bar entry.
    EXPECT_EQ(field("sys_co", "co_allow"), "Y");
}

TEST_F(StartupCompany, ExclusiveUseOnlyWhileNobodyElseIsInside) {
    forms::ScriptedUi other_ui;
    forms::Registry other_reg;
    auto other = std::make_unique<Session>(other_ui, other_reg);
    // The base path is needed here, unlike in the tests that only take a hold, because app_open
    // works out the company's folders from it.
    other->program.base_path = app->program.base_path;
    other->program.system_path = app->program.system_path;
    other->apply_folders();
    ASSERT_TRUE(app_open(*other, "ACME"));
    ASSERT_TRUE(app_open(*app, "ACME"));

    db::DataSession ds(app->environment());
    Ctx c{*app, ds, "test"};
    // The other session is still inside, so exclusive use is refused and the message opens with
    // the name of the task that asked. After that session leaves, the same call succeeds although
    // this session has the company open itself.
    EXPECT_FALSE(app_exclusive(c, "Re-index Database"));
    EXPECT_TRUE(ui.last_message()->message.text.starts_with("Re-index Database"));
    app_leave_company(*other);
    ASSERT_TRUE(app_exclusive(c, "Re-index Database"));
    EXPECT_FALSE(app_open(*other, "ACME"));  // nobody gets in while it is held

    ds.open("sys_co");  // open before: app_allow leaves it open
    app_allow(c);
    EXPECT_TRUE(ds.is_open("sys_co"));
    EXPECT_EQ(field("sys_co", "co_allow"), "Y");
    EXPECT_TRUE(app_open(*other, "ACME"));  // back to a shared hold

    ds.get("sys_co").go(1);
    // With the company's record deleted, app_allow has nothing to set back. It must report the
    // failed lookup and return.
    ds.get("sys_co").delete_record();
    app_allow(c);
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
}

// ---- The command-line re-index.

class StartupReindex : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        install(base());
        db::DataSession ds(app->environment());
        // ACME uses the default location under the base folder, while BETA has a path of its own
        // and no country. Between them they cover both ways of finding the folders and the ledger
        // names used when the country is blank.
        ds.open("sys_co").append({{"co_company", "ACME"}, {"co_iso3166", "GBR"}, {"co_allow", "Y"}});
        ds.get("sys_co").append({{"co_company", "BETA"}, {"co_path", root + "/beta"}, {"co_allow", "Y"}});
        company("ACME", "", [&] {
            for (const char* t : {"ac_st", "sl_ac", "sl_da"}) create(t);
            db::DataSession d(app->environment());
            db::Cursor& st = d.open("ac_st");
            // The starting value of 500 is one that no reset would produce. A counter that reads 1
            // or 13 was written by the run, and one that still reads 500 was left alone.
            for (int i = 0; i < 10; ++i) st.append({{"st_num", Decimal(500)}});
            db::Cursor& ac = d.open("sl_ac");
            for (const char* code : {"00000007", "00000012", "00000020"})
                ac.append({{"ac_acode", code}, {"ac_accno", code}});
            // The cursor is still on the last record appended, so this marks 00000020. The highest
            // live code is then 00000012, and the next account number has to be 13 and not 21.
            ac.delete_record();  // the highest code is marked deleted
        });
    }
    template <class F>
    void company(const std::string& code, const std::string& path, F fn) {
        // The path argument is the company's alternative location; an empty one selects the
        // default under the base folder. The session's folders are set for the length of fn and
        // put back afterwards.
        CompanyFolders f = company_folders(app->program.base_path, code, path);
        fs::create_directories(f.data);
        fs::create_directories(f.reports);
        db::Folders saved = app->environment().folders();
        app->environment().folders().data = f.data;
        app->environment().folders().reports = f.reports;
        fn();
        app->environment().folders() = saved;
    }
    // The value is copied out before the folders are switched back, so the counter can be read at
    // any time without ACME being the open company.
    Decimal slot(int n) {
        Decimal v;
        company("ACME", "", [&] {
            db::DataSession d(app->environment());
            db::Cursor& st = d.open("ac_st");
            st.go(n);
            v = st.number("st_num");
        });
        return v;
    }
    std::string log() { return slurp(prog + "/index.txt"); }
};

TEST_F(StartupReindex, OneCompanyRunResetsCountersAndAppendsToIndexTxt) {
    // Tables of the company are missing: the run is done, but fails.
    EXPECT_EQ(start(*app, "reindex=acme", opts), StartResult::Failed);
    EXPECT_TRUE(ui.modal_runs().empty());  // no login
    EXPECT_EQ(slot(data::counter::sl_account), Decimal(13));         // sl_ac: highest live code + 1
    EXPECT_EQ(slot(data::counter::sl_delivery_address), Decimal(1));  // sl_da: empty table
    std::string first = log();
    EXPECT_NE(first.find(" Re-index company code ACME\r\n"), std::string::npos);
    EXPECT_NE(first.find("Re-index finished, but have encountered some problems.\r\r"), std::string::npos);
    EXPECT_NE(first.find("File/s that appear to be missing:\r"), std::string::npos) << first.substr(0, 600);
    EXPECT_NE(first.find("\rsl_to  -  Customer yearly turnover\r"), std::string::npos);
    // The table sl_ac was created in SetUp, so it must not appear in the list of missing ones. The
    // search includes the dash that follows a name in that list, because the name alone might
    // occur elsewhere in the log.
    EXPECT_EQ(first.find("sl_ac  -"), std::string::npos);
    EXPECT_TRUE(first.ends_with(" Re-index operation completed\r\n\r\n"));
    EXPECT_EQ(first.find('\n'), first.find("\r\n") + 1);  // every line ends CR LF
    {
        db::DataSession ds(app->environment());
        db::Cursor& co = ds.open("sys_co");
        co.go(1);
        EXPECT_EQ(co.trimmed("co_allow"), "Y");
        EXPECT_EQ(co.date("co_idate"), Date::today());
        // The time is kept as five characters of text.
        EXPECT_EQ(co.text("co_itime").size(), 5u);
    }
    // A second run keeps the first; an unknown code only says so.
    forms::ScriptedUi ui2;
    forms::Registry reg2;
    // A fresh session carries nothing over from the first run, but it is given the same options
    // and therefore writes to the same index.txt. The log must begin with the whole text of the
    // first run.
    Session again(ui2, reg2);
    EXPECT_EQ(start(again, "reindex=zz", opts), StartResult::Failed);
    std::string both = log();
    EXPECT_TRUE(both.starts_with(first));
    EXPECT_NE(both.find(" Company code ZZ not found?\r\n"), std::string::npos);
    EXPECT_TRUE(both.ends_with(" Re-index operation completed\r\n\r\n"));
}

TEST_F(StartupReindex, AQuestionStopsTheUnattendedRunAndSaysWhatItAsked) {
    // A splash window that asks a question while it loads, which puts the question early in the
    // run. UnattendedUi has nobody to answer and stops the run by throwing, and start turns that
    // into Failed and a line in the log.
    struct AskingSplash : Form {
        AskingSplash() : Form("accounts_splash") {}
        bool Load() override {
            runtime().message_box("Carry on regardless?", "Confirm", forms::Icon::Question, forms::Buttons::YesNo);
            return true;
        }
    };
    UnattendedUi nobody;
    forms::Registry reg;
    reg.add("accounts_splash", [] { return std::make_unique<AskingSplash>(); });
    Session quiet(nobody, reg);
    // Removed so that the log read below can hold only what this run has written.
    fs::remove(prog + "/index.txt");
    EXPECT_EQ(start(quiet, "reindex", opts), StartResult::Failed);
    EXPECT_NE(log().find(" Re-index stopped: it would ask \"Confirm\": Carry on regardless?\r\n\r\n"),
              std::string::npos)
        << log();
    // A window that would wait for an answer stops the run the same way.
    EXPECT_THROW(quiet.call("app_help_command_line"), UnattendedStop);
}

TEST_F(StartupReindex, AllFilesRunVisitsEveryCompanyInItsFolders) {
    fs::remove(prog + "/index.txt");
    EXPECT_EQ(start(*app, "REINDEX", opts), StartResult::Failed);
    std::string l = log();
    // A text that is not found gives npos, the largest size_t, so a missing line in the middle
    // breaks the chain of comparisons by itself. Only the last position needs its own check
    // against npos.
    size_t a = l.find(" Re-index all files, command received\r\n"), b = l.find(" Re-index system files start\r\n"),
           c = l.find(" Re-index system files end\r\n"), d = l.find(" Start re-index company code ACME\r\n"),
           e = l.find(" End re-index company code ACME\r\n"), f = l.find(" Start re-index company code BETA\r\n"),
           g = l.find(" Re-index operation completed\r\n\r\n");
    EXPECT_TRUE(a < b && b < c && c < d && d < e && e < f && f < g && g != std::string::npos) << l;
    // BETA is visited last, so the context left behind is BETA's. The ledger name on the next line
    // has the same reason: its record has no country.
    EXPECT_EQ(app->company().app_data_path, root + "/beta/data/");  // the alternative location
    EXPECT_EQ(app->company().app_sl, "A/c Receivable");
    EXPECT_EQ(slot(data::counter::sl_account), Decimal(13));
}

// Each system table that could not be done is a line of the log of its own.
TEST_F(StartupReindex, SystemFilesNotDoneAreListedOnePerLine) {
    forms::ScriptedUi ui2;
    forms::Registry reg2;
    Session other(ui2, reg2);
    other.program.system_path = app->program.system_path;
    other.apply_folders();
    // This data session stays open to the end of the test, and that is what keeps the re-index
    // from getting the two tables for itself.
    db::DataSession theirs(other.environment());
    theirs.open("sys_co");
    theirs.open("sys_us");
    fs::remove(prog + "/index.txt");
    EXPECT_EQ(start(*app, "reindex=systemfiles", opts), StartResult::Failed);
    const std::string l = log();
    std::vector<std::string> texts;  // each line without its date and time
    std::istringstream in(l);
    // Splitting at LF leaves the CR at the end of each line, where it is required and then
    // removed. Another CR inside the line would mean that several table names had been logged as
    // one entry.
    for (std::string line; std::getline(in, line, '\n');) {
        ASSERT_TRUE(line.ends_with('\r')) << l;
        line.pop_back();
        EXPECT_EQ(line.find('\r'), std::string::npos) << l;
        // The date and time take up the first 20 characters. Shorter lines are kept as they are,
        // which lets the blank line that closes a run appear as the empty last element.
        texts.push_back(line.size() > 20 ? line.substr(20) : line);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Re-index system files start", "System files that could not be re-indexed:",
                                               "sys_us", "sys_co", "Re-index operation completed", ""}))
        << l;
}

TEST_F(StartupReindex, TableHeldOpenElsewhereIsReportedAndTheRestIsDone) {
    forms::ScriptedUi ui2;
    forms::Registry reg2;
    Session other(ui2, reg2);
    CompanyFolders f = company_folders(base(), "ACME", "");
    other.program.system_path = app->program.system_path;
    change_company(other, [&](CompanyContext& c) { c.app_data_path = f.data; });
    other.apply_folders();
    db::DataSession theirs(other.environment());
    // Held open until the test ends, so the retries of the re-index cannot succeed either.
    theirs.open("sl_da");

    // The re-index is called directly and not through start, so the base folder, the company's
    // code and its paths have to be set by hand, and then applied to the database environment.
    set_base_folders(*app, base());
    change_company(*app, [&](CompanyContext& c) {
        c.app_ledger = "ACME";
        c.app_data_path = f.data;
        c.app_report_path = f.reports;
    });
    app->apply_folders();
    ReindexRun run;
    // A wait of one millisecond keeps the retries on the held table from slowing the test.
    run.retry_wait = std::chrono::milliseconds(1);
    // Limits the run to the two tables that matter here. The other groups return no names, so
    // nothing can be reported as missing and the held table is the only problem left.
    run.tables = [](std::string_view g) {
        return g == "SL" ? std::vector<std::string>{"sl_ac", "sl_da"} : std::vector<std::string>{};
    };
    reindex_company(*app, run);
    EXPECT_NE(app->program.index_report.find("File/s that could not be opened:\rsl_da"), std::string::npos);
    EXPECT_EQ(app->program.index_report.find("appear to be missing"), std::string::npos);
    EXPECT_EQ(slot(data::counter::sl_account), Decimal(13));
    EXPECT_EQ(slot(data::counter::sl_delivery_address), Decimal(500));  // not written for the table that was not done
}

TEST_F(StartupReindex, ReindexThatDiesDoesNotBarTheCompanyForEver) {
    {
        forms::ScriptedUi ui2;
        forms::Registry reg2;
        // The session lives inside the braces and ends with them, which drops its hold. The "N" it
        // wrote to the company record stays behind, and the opening below must succeed in spite of
        // it.
        Session dying(ui2, reg2);
        dying.program.system_path = app->program.system_path;
        change_company(dying, [&](CompanyContext& c) { c.app_data_path = company_folders(base(), "ACME", "").data; });
        dying.apply_folders();
        ASSERT_TRUE(take_company_hold(dying, true));
        db::DataSession ds(dying.environment());
        db::Cursor& co = ds.open("sys_co");
        co.go(1);
        co.replace("co_allow", Value("N"));
    }  // gone without app_allow
    set_base_folders(*app, base());
    EXPECT_TRUE(app_open(*app, "ACME"));
}

}  // namespace
}  // namespace acc::frame::testing
