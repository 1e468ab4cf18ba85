// The log viewer, driven as a user drives it: the rows of the error and warning lists,
// the export texts, the buttons each user and workstation gets, clear-down (with its
// diary entry, and refused while another session has the log open), the install log
// page, and sending a log by e-mail or via the web.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "frame/session.h"
#include "frame/tools/log_viewer.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

// Stands in for the compose and upload windows: keeps what it was opened with.
std::vector<std::vector<Value>> opened_with;
// Releases itself inside Init, so no window stays open after the call and the parameters in
// opened_with are the only trace of it.
class recording_window : public forms::Form {
public:
    bool Init() override {
        opened_with.push_back(params());
        Release();
        return true;
    }
};
// The upload window is modal: it keeps its parameters and waits for the user.
class recording_modal : public forms::Form {
public:
    // Does not release itself, unlike recording_window; the answer comes from what the test queued
    // with ui.answer_modal.
    bool Init() override {
        opened_with.push_back(params());
        return true;
    }
};

class LogViewerTest : public FrameTest {
protected:
    // The two recording classes are registered under the names the viewer opens for mail and
    // upload, so nothing is really sent. log_er and warning are left out on purpose of the tables
    // created here: each test creates the ones it needs, and some check what happens without them.
    void SetUp() override {
        FrameTest::SetUp();
        declare_frame_tables();
        register_log_viewer_windows(registry);
        registry.register_form_class<recording_window>("app_email");
        registry.register_form_class<recording_modal>("app_error_send");
        // The list lives at namespace scope and outlasts a test, so entries from an earlier one
        // would spoil the counts.
        opened_with.clear();
        // The install log is looked for directly under this folder, and the text viewer's copies
        // go to the temp folder set next.
        app->program.base_path = root;
        app->program.reptemp_path = root + "/temp/";
        app->program.internet = true;
        app->program.email_support = "support@example.test";
        data::declare_all_tables();
        create("ac_st");
        create("ac_dr");
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        // Fills 202 records with 0 and the 203rd with 1; the loop bound and the comparison must
        // change together.
        for (int i = 1; i <= 203; ++i) st.append({{"st_num", Value(i == 203 ? 1 : 0)}});
    }
    // The fields fixed here reappear in the expected export text: er_prg2 and er_lne2 give
    // "Calling:SL_TRAN(45)", er_prg1 and er_line give "ErrorIn:SL_POST(120)". Changing one of them
    // means changing that text too.
    void add_error(Date d, const std::string& time, const std::string& user, const std::string& resp,
                   const std::string& msg, int number = 12) {
        db::DataSession ds(app->environment());
        ds.open("log_er").append({{"er_date", Value(d)},
                                  {"er_time", Value(time)},
                                  {"er_user", Value(user)},
                                  {"er_resp", Value(resp)},
                                  {"er_emsg", Value(msg)},
                                  {"er_vern", Value("2.1.0")},
                                  {"er_enum", Value(number)},
                                  {"er_prg1", Value("SL_POST")},
                                  {"er_line", Value(120)},
                                  {"er_prg2", Value("SL_TRAN")},
                                  {"er_lne2", Value(45)},
                                  {"er_winv", Value("Debian 12")},
                                  {"er_sys0", Value("WS1 # anne")}});
    }
    // prog may be empty; the export then shows the message alone, without the "program/" part in
    // front.
    void add_warning(Date d, const std::string& time, const std::string& prog, const std::string& msg) {
        db::DataSession ds(app->environment());
        ds.open("warning").append({{"w_date", Value(d)},
                                   {"w_time", Value(time)},
                                   {"w_user", Value("ANNE")},
                                   {"w_ledger", Value("DEMO")},
                                   {"w_prog", Value(prog)},
                                   {"w_msg", Value(msg)}});
    }
    // Opens a session just for the count and closes it on return, so it does not itself keep the
    // log open when a clear-down follows.
    int64_t records(const std::string& code) {
        db::DataSession ds(app->environment());
        return ds.open(code).count();
    }
    // Throws instead of returning null because the callers take a reference.
    app_errorlog& open_viewer() {
        auto* f = dynamic_cast<app_errorlog*>(app->open("app_errorlog"));
        if (!f) throw std::runtime_error("app_errorlog did not open");
        return *f;
    }
    static std::string on(int page, const std::string& name) { return app_errorlog::on_page_path(page, name); }
    void show_page(app_errorlog& w, int page) { app->activate_page(w.get<forms::PageFrame>("PageFrame1"), page); }
    // Only the right side is trimmed. Blanks at the start of a row stay, since the continuation
    // lines of a warning are checked by their indent.
    static std::vector<std::string> trimmed_rows(app_errorlog& w, int page) {
        std::vector<std::string> out;
        for (const auto& r : w.get<forms::ListBox>(on(page, "List1")).rows()) out.push_back(text::rtrim(r));
        return out;
    }

    // The company diary's entries: ledger | event kind | brief.
    std::vector<std::string> diary() {
        // Walks the table without setting an order and trims each field, so the padding of
        // fixed-width columns does not reach the expected strings.
        db::DataSession ds(app->environment());
        std::vector<std::string> out;
        db::Cursor& dr = ds.open("ac_dr");
        for (dr.go_top(); !dr.eof(); dr.skip())
            out.push_back(dr.trimmed("dr_ledger") + "|" + dr.trimmed("dr_acode") + "|" + dr.trimmed("dr_brief"));
        return out;
    }
    // d1 must be the earlier day: the checks on newest first and oldest first depend on it. They
    // print day first, as 01/03/24 and 02/03/24.
    const Date d1 = Date::from_ymd(2024, 3, 1), d2 = Date::from_ymd(2024, 3, 2);
};

TEST_F(LogViewerTest, ErrorListShowsNewestFirstAndExportsOldestFirst) {
    create("log_er");
    // Added oldest first, so the list has to turn the order round while the export keeps it.
    add_error(d1, "10:15:30", "ANNE", "Ignore", "Variable M_TOTAL is not found", 12);
    add_error(d2, "09:00:05", "BOB", "Abort", "File is in use", 108);
    auto& w = open_viewer();

    EXPECT_EQ(w.caption(), "Application Error/Warning Log");
    // The columns have fixed widths: the user takes 6 characters and the response 10, each
    // followed by one blank. "BOB" is therefore followed by four blanks and "Abort" by six.
    EXPECT_EQ(trimmed_rows(w, 1), (std::vector<std::string>{"02/03/24 09:00:05 BOB    Abort      File is in use",
                                                            "01/03/24 10:15:30 ANNE   Ignore     Variable M_TOTAL is not found"}));
    app->click(w.get<forms::Button>(on(1, "cmd_clipboard")));
    std::string text = ui.clipboard;
    EXPECT_TRUE(text.starts_with("Velmorant Accounts current version 1.0.0  "));
    // The rest of the heading depends on the machine and the time of the run, so only its fixed
    // parts are compared.
    EXPECT_NE(text.find("\r\nO/S: "), std::string::npos);
    EXPECT_NE(text.find("   IE: 0.00   Working folder: "), std::string::npos);
    const std::string first =
        "01/03/24 10:15:30 2.1.0 ANNE 12 Variable M_TOTAL is not found\r\n"
        "Calling:SL_TRAN(45) ErrorIn:SL_POST(120)\r\n"
        "O/S: Debian 12  User: WS1 # anne\r\n"
        "\r\n";
    size_t at = text.find(first);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GT(text.find("02/03/24 09:00:05 2.1.0 BOB 108 File is in use\r\n"), at);  // oldest first
    // Every entry closes with an empty line, the last one included.
    EXPECT_TRUE(text.ends_with("User: WS1 # anne\r\n\r\n"));
}

TEST_F(LogViewerTest, WarningOfSeveralLinesTakesARowPerLineAndStaysOneEntryInTheExport) {
    create("warning");
    add_warning(d1, "08:05", "", "Stock level below zero");
    // Mixes a lone carriage return, a CR LF pair, a leading tab and trailing blanks, so one
    // message covers both kinds of line break and the trimming.
    add_warning(d2, "14:30", "sc_adjust", "Item ABC\rmissing cost\r\n\tprice  ");
    auto& w = open_viewer();
    show_page(w, 2);

    // The indent of 31 is the width of the columns before the message, each with its blank: date 8
    // + 1, time 5 + 1, user 6 + 1, ledger 8 + 1. Continuation lines thus start under the message,
    // and the tab before "price" is gone.
    EXPECT_EQ(trimmed_rows(w, 2), (std::vector<std::string>{"02/03/24 14:30 ANNE   DEMO     Item ABC",
                                                            std::string(31, ' ') + "missing cost",
                                                            std::string(31, ' ') + "price",
                                                            "01/03/24 08:05 ANNE   DEMO     Stock level below zero"}));
    // One element per row shown, not per warning: three for the split message and one for the
    // other.
    EXPECT_EQ(w.data_array().size(), 4u);
    // The export keeps the message's own line breaks and tab and drops only the blanks at its end.
    // "sc_adjust/" stands before the text because that record names a program; the older record
    // has none.
    EXPECT_EQ(w.export_text(2),
              "Date      Time   User    Ledger    Program/Message\r\n\r\n"
              "01/03/24  08:05  ANNE    DEMO      Stock level below zero\r\n\r\n"
              "02/03/24  14:30  ANNE    DEMO      sc_adjust/Item ABC\rmissing cost\r\n\tprice\r\n\r\n");
}

TEST_F(LogViewerTest, ButtonsFollowTheLogTheRightsAndTheInternet) {
    // setup_access becomes the first character of the user's profile. Of the values tried, only
    // '0' allows clearing; '1' and '2' still allow copying and sending. Without internet, sending
    // alone is lost.
    const struct {
        const char* name;
        bool table;
        char setup_access;
        bool internet;
        bool list, copy, clear, send;
    } cases[] = {
        {"missing table", false, '0', true, false, false, false, false},
        {"empty table", true, '0', true, true, true, true, true},
        {"view-only user", true, '1', true, true, true, false, true},
        {"add-only user", true, '2', true, true, true, false, true},
        {"no internet", true, '0', false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped at the start of each case so that tables made by the case before do not carry
        // over. The folder is taken from the table's layout.
        for (const char* code : {"log_er", "warning"}) app->environment().database(db::Layouts::instance().get(code).folder).drop_table(code);
        // The comma joins both calls into one statement, so the if governs both.
        if (c.table) create("log_er"), create("warning");
        // Rights and internet are set before the viewer opens, so the new window starts from this
        // case's values.
        change_company(*app, [&](CompanyContext& co) { co.user_profile[0] = c.setup_access; });
        app->program.internet = c.internet;
        auto& w = open_viewer();
        for (int page = 1; page <= 2; ++page) {
            // The viewer opens on page 1, so only page 2 has to be activated.
            if (page == 2) show_page(w, 2);
            auto& list = w.get<forms::ListBox>(on(page, "List1"));
            EXPECT_EQ(list.enabled(), c.list);
            // An empty log gives an enabled list with no rows; a missing table gives a disabled
            // list with one line of explanation.
            if (c.table)
                EXPECT_EQ(list.row_count(), 0);
            else
                EXPECT_EQ(list.rows(), std::vector<std::string>{page == 1 ? "No error messages to display."
                                                                          : "No warning messages to display."});
            EXPECT_EQ(w.get<forms::Button>(on(page, "cmd_clipboard")).enabled(), c.copy);
            EXPECT_EQ(w.get<forms::Button>(on(page, "cmd_file")).enabled(), c.copy);
            EXPECT_EQ(w.get<forms::Button>(on(page, "cmd_clear")).enabled(), c.clear);
            EXPECT_EQ(w.get<forms::Button>(on(page, "cmd_send")).enabled(), c.send);
        }
        app->close(w);
    }
}

TEST_F(LogViewerTest, ClearDownRemovesEveryRecordAndWritesTheCountToTheDiary) {
    create("log_er");
    for (int i = 0; i < 12; ++i) add_error(d1, "10:00:00", "ANNE", "Ignore", "Error " + std::to_string(i));
    auto& w = open_viewer();

    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    ui.expect_message("Are you sure you want to delete ALL error messages listed in the error log?  ",
                      forms::Answer::No);
    app->click(w.get<forms::Button>(on(1, "cmd_clear")));
    // Answering No leaves all 12 records and writes nothing to the diary.
    EXPECT_EQ(records("log_er"), 12);
    EXPECT_TRUE(diary().empty());

    ui.expect_message("Are you sure you want to delete ALL error messages listed in the error log?  ",
                      forms::Answer::Yes);
    app->click(w.get<forms::Button>(on(1, "cmd_clear")));
    EXPECT_EQ(ui.messages().back().message.title, "Confirm");
    EXPECT_EQ(records("log_er"), 0);
    // The number in the entry is the count from before the deletion: 12 records were added and
    // none are left now.
    EXPECT_EQ(diary(), std::vector<std::string>{"A|E|Error log cleared down (12 messages)"});
    EXPECT_EQ(w.get<forms::ListBox>(on(1, "List1")).row_count(), 0);  // reloaded
}

TEST_F(LogViewerTest, ClearDownIsRefusedWhileAnotherSessionHasTheLogOpen) {
    create("warning");
    add_warning(d1, "08:05", "", "One");
    add_warning(d1, "08:06", "", "Two");
    std::vector<std::string> errors;
    // Collects the error instead of showing a dialog, so that the test can count it. The vector is
    // captured by reference and has to outlive the clicks below.
    app->errors.dialog = [&](int, const std::string& message, const std::string&, int) {
        errors.push_back(message);
        return 5;  // Ignore
    };
    auto& w = open_viewer();
    show_page(w, 2);
    {
        // The block sets how long the second session lives: it has the log open during the click
        // and lets go before the records are counted.
        db::DataSession other(app->environment());
        other.open("warning");
        ui.expect_message("Are you sure you want to delete ALL warning messages", forms::Answer::Yes);
        app->click(w.get<forms::Button>(on(2, "cmd_clear")));
    }
    // A single error is reported even though the user said Yes. The records stay, and the diary
    // gets no entry for a clear-down that did not happen.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(records("warning"), 2);
    EXPECT_TRUE(diary().empty());
}

TEST_F(LogViewerTest, InstallLogPageShowsTheFileOrSaysItIsMissing) {
    auto& w = open_viewer();
    show_page(w, 3);
    EXPECT_EQ(w.get<forms::EditBox>(on(3, "Edit1")).value().text(), "File install.log not found?");
    // The copy button on this page is called cmd_copy, not cmd_clipboard as on the two list pages.
    for (const char* b : {"cmd_copy", "cmd_file", "cmd_send"}) EXPECT_FALSE(w.get<forms::Button>(on(3, b)).enabled()) << b;

    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the viewer reads it. Binary mode keeps the CR LF pairs as given.
    std::ofstream(root + "/install.log", std::ios::binary) << "  Installed 2.1.0\r\nUpdated 2.1.1\r\n";
    show_page(w, 1);
    show_page(w, 3);  // a click on the tab reads the file again
    EXPECT_EQ(w.get<forms::EditBox>(on(3, "Edit1")).value().text(), "  Installed 2.1.0\r\nUpdated 2.1.1\r\n");
    EXPECT_TRUE(w.get<forms::Button>(on(3, "cmd_file")).enabled());

    ui.answer_file("");  // cancelled: nothing written
    app->click(w.get<forms::Button>(on(3, "cmd_file")));
    // Queued after the first click so that each click meets its own answer.
    ui.answer_file(root + "/saved.txt");
    app->click(w.get<forms::Button>(on(3, "cmd_file")));
    std::ifstream f(root + "/saved.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    // The saved copy must match the install log byte for byte, leading blanks and line ends
    // included, hence the binary read.
    EXPECT_EQ(ss.str(), "  Installed 2.1.0\r\nUpdated 2.1.1\r\n");

    app->right_click(w.get<forms::Button>(on(3, "cmd_file")));  // shown in the text viewer
    // The ASSERT protects the access to element 0 below.
    ASSERT_EQ(ui.shell_opened.size(), 1u);
    EXPECT_TRUE(ui.shell_opened[0].starts_with(root + "/temp/"));
    EXPECT_TRUE(std::filesystem::exists(ui.shell_opened[0]));
}

TEST_F(LogViewerTest, SendingByEmailOrViaTheWeb) {
    create("log_er");
    create("warning");
    add_warning(d1, "08:05", "", "One");
    auto& w = open_viewer();
    // 2 means sending via the web and is the starting choice; 1 means e-mail.
    EXPECT_EQ(w.sendmethod(), 2);

    // Via the web when the error log has gone since the list was loaded: nothing to upload.
    app->environment().database(db::Folder::System).drop_table("log_er");
    // The list was loaded while log_er still existed, so the button is enabled and the click gets
    // as far as looking for the data.
    ui.expect_message("No file to send.    ", forms::Answer::Ok);
    app->click(w.get<forms::Button>(on(1, "cmd_send")));
    EXPECT_EQ(ui.messages().back().message.title, "No file sent");
    EXPECT_TRUE(opened_with.empty());

    show_page(w, 2);
    // Queued before the click, because the click does not return until the modal window has been
    // answered.
    ui.answer_modal("app_error_send", Value(true));
    app->click(w.get<forms::Button>(on(2, "cmd_send")));
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"app_error_send"});
    ASSERT_EQ(opened_with.size(), 1u);
    // The upload window receives only a code for the log, "W" for the warnings, and not the text
    // itself.
    EXPECT_EQ(opened_with[0], std::vector<Value>{Value("W")});
    // Emptied so that the next count covers the e-mail window alone.
    opened_with.clear();

    // The option group is addressed without a page path, unlike the buttons. Changing it must also
    // change the picture on the send button of page 2.
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup1"), Value(1));
    EXPECT_EQ(w.sendmethod(), 1);
    EXPECT_EQ(w.get<forms::Button>(on(2, "cmd_send")).picture(), "graphics\\email.png");
    app->click(w.get<forms::Button>(on(2, "cmd_send")));
    ASSERT_EQ(opened_with.size(), 1u);
    // The e-mail window gets the support address from the program settings, two blanks, the
    // subject and the body. The body is the same text that export_text gives for page 2, so both
    // ways out of the viewer show the same entries.
    EXPECT_EQ(opened_with[0], (std::vector<Value>{Value("support@example.test"), Value(""), Value(""),
                                                  Value("Warning Log"), Value(w.export_text(2))}));
}

}  // namespace
}  // namespace acc::frame::testing
