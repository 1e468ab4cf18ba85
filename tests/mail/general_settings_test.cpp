// The general settings window: what OK stores (only what changed, corrected, each slot
// under its lock, another session's change kept), the sealed SMTP details, the view-only
// user, the test e-mail to an SMTP server on 127.0.0.1, the desktop start-up entry and
// the installation's device list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/company_test_fixture.h"
#include "company/windows/general_settings.h"
#include "data/settings_slots.h"
#include "frame/company/company_key.h"
#include "frame/procs/desktop_start.h"
#include "frame/report/report_delivery.h"
#include "frame/window/frame_windows.h"
#include "support/smtp_server.h"
#include "platform/output/mail.h"

namespace acc::company {
namespace {

using frame::CompanyContext;
using frame::testing::change_company;
using frame::testing::SmtpServer;
namespace fs = std::filesystem;
namespace slot = data::ac_st;

// Each test starts from one company with filled settings tables and a signed-in user. It then
// drives the real window through with_window and reads the tables back with get, so the checks see
// what was stored and not what the window shows.
class GeneralSettings : public testing::CompanyWindowTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the registry, app and root used below come from it.
        CompanyWindowTest::SetUp();
        frame::register_frame_windows(registry);
        add_company("ACME", "Acme Trading");
        frame::CompanyFolders f = frame::company_folders(app->program.base_path, "ACME", "");
        fs::create_directories(f.data);
        fs::create_directories(f.reports);
        change_company(*app, [&](CompanyContext& c) {
            // The ledger code is padded with spaces to eight characters, while the folder above is
            // built from the bare code.
            c.app_ledger = "ACME    ";
            c.app_data_path = f.data;
            c.app_report_path = f.reports;
        });
        // The folders are applied after the company context names them and before the tables are
        // created and opened.
        app->apply_folders();
        for (const char* t : {"ac_st", "sys_st"}) create(t);
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        // The settings table holds one row per slot, so a slot number doubles as a record number.
        // The counter starts at 0, so i == 218 gives the value 1 to the 219th row and 0 to the
        // others.
        for (int i = 0; i < 250; ++i) st.append({{"st_num", Decimal(i == 218 ? 1 : 0)}});
        st.go(slot::company_data_key);
        // A newly made data key is sealed with the system path and put in its slot before a window
        // opens, since the tests expect the SMTP details to be stored sealed.
        st.replace("st_str", Value(frame::seal_company_data_key(app->program.system_path, frame::make_company_data_key())));
        set(slot::lines_per_page, Value(Decimal(60)));
        set(slot::email_system, Value(Decimal(2)));
        db::Cursor& sys = ds.open("sys_st");
        // As above, the counter is zero-based: the fifth of the twelve rows gets 8.
        for (int i = 0; i < 12; ++i) sys.append({{"st_num", Decimal(i == 4 ? 8 : 0)}});
        frame::report_std_setup(*app);
        frame::app_get_report_types(*app);
        config = root + "/config";
        // The desktop configuration folder is moved under the test's own root, so the start-up
        // test neither reads nor changes the entries of the person running it. The last argument
        // makes it replace a value that is already set.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // The start-up test expects the program's path to be built from this folder: root, then
        // /prog/accounts.
        app->program.default_path = root + "/prog";
        app->user.name = "Anne Smith";
        app->user.email = "anne@example.test";
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it is taken away again and does not reach
        // the tests that run afterwards.
        unsetenv("XDG_CONFIG_HOME");
        CompanyWindowTest::TearDown();
    }
    // Opens a data session of its own, goes to the record with the slot's number and returns the
    // one field the slot uses. Text may carry field padding, so tests that compare a whole string
    // trim it first.
    Value get(const data::SettingSlot& s, const char* table = "ac_st") {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open(table);
        st.go(s.number);
        return st.get(s.field_name());
    }
    // It also works in a separate session. Called from inside a window script, it therefore acts
    // as another user who writes while the window is open.
    void set(const data::SettingSlot& s, Value v, const char* table = "ac_st") {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open(table);
        st.go(s.number);
        st.replace(s.field_name(), std::move(v));
    }
    // Opens the window, runs the script on it, and presses OK unless the script closed it.
    void with_window(const std::function<void(forms::Form&)>& script, bool press_ok = true) {
        // The handler must be registered before the call below, which opens the window and returns
        // once it has closed. That is also why the handler can hold the script by reference.
        ui.on_modal("setup_settings", [&, press_ok](forms::Form& f) {
            script(f);
            if (press_ok && f.is_open()) app->click(f.get<forms::Button>("cmd_ok"));
        });
        app->call("setup_settings");
    }
    // A control of a tab, the tab shown first as a user would.
    forms::Control& c(forms::Form& f, const std::string& path) {
        auto& pgf = f.get<forms::PageFrame>("pgf");
        // The page is the part before the first dot: "page_misc.txt_lines" gives "page_misc", and
        // the control is then looked up as "pgf.page_misc.txt_lines".
        const std::string page = path.substr(0, path.find('.'));
        // The page is activated only when it is not already in front, so repeated access to one
        // tab causes no further page changes.
        if (pgf.active_page() != pgf.page_index(page)) app->activate_page(pgf, page);
        return f["pgf." + path];
    }
    std::string config;
};

TEST_F(GeneralSettings, OkStoresOnlyChangesCorrectedAndKeepsAnotherSessionsChange) {
    // A long run of one letter serves two checks: a shortened host would differ in length, and ten
    // h in a row in the stored field would betray plain text.
    const std::string host(100, 'h');
    with_window([&](forms::Form& f) {
        app->set_value_as_user(c(f, "page_misc.txt_lines"), Value(int64_t{5}));
        app->set_value_as_user(c(f, "page_misc.txt_offset"), Value(int64_t{-3}));
        app->set_value_as_user(c(f, "page_misc.txt_lock_time"), Value(int64_t{0}));
        // The slot held 0 when the window opened. The user enters 6 here, and the other session
        // then stores 9, so by the time OK is pressed both sides have changed it.
        app->set_value_as_user(c(f, "page_misc.txt_keep"), Value(int64_t{6}));
        app->set_value_as_user(c(f, "page_email.txt_host"), Value(host));
        // Meanwhile another session changes the keep period and the web address.
        set(slot::keep_years, Value(Decimal(9)));
        set({204, data::SlotField::st_str}, Value("https://other.example/"));
    });
    // The slot held 60 and 5 was entered, yet 70 is stored: an unacceptable entry is replaced by a
    // corrected value, neither kept nor dropped in favour of the old one. Likewise the offset goes
    // from -3 to 0 and the lock time from 0 to 1.
    EXPECT_EQ(get(slot::lines_per_page).number(), Decimal(70));
    EXPECT_EQ(get(slot::form_offset).number(), Decimal(0));
    EXPECT_EQ(get(data::sys_st::record_lock_time, "sys_st").number(), Decimal(1));
    EXPECT_EQ(get(slot::keep_years).number(), Decimal(9));  // not overwritten
    EXPECT_EQ(text::trim(get({204, data::SlotField::st_str}).text()), "https://other.example/");  // not touched
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Settings not saved");
    // The message names the one slot in conflict. The corrected values checked above were stored
    // all the same, so a conflict holds back its own slot and not the whole save.
    EXPECT_NE(ui.last_message()->message.text.find("ac_st slot 221"), std::string::npos);
    // The host is stored whole and sealed; the password box was empty and stays an empty field.
    EXPECT_EQ(get(slot::smtp_host).text().find(std::string(10, 'h')), std::string::npos);
    EXPECT_EQ(text::trim(get(slot::smtp_password).text()), "");
    // The running session must see the new host at once, without the company being opened again.
    EXPECT_EQ(app->company().app_company_smtp_host, host);
    EXPECT_EQ(app->user.smtp_host, host);  // the user sends with the company's details
}

// A folder that does not exist is stored empty; the window keeps which inputs are wrong,
// so a colour scheme that repaints the inputs changes nothing of it.
TEST_F(GeneralSettings, AFolderMarkedWrongIsStoredEmptyWhateverColourItShows) {
    set(slot::save_pdf_path, Value(root));
    // The PDF slot starts with a valid folder, so finding it empty afterwards proves that OK
    // cleared it and did not merely skip it.
    with_window([&](forms::Form& f) {
        app->set_value_as_user(c(f, "page_paths.txt_path_pdf"), Value(root + "/missing"));
        app->set_value_as_user(c(f, "page_paths.txt_path_csv"), Value(root));
        // Both boxes are painted white after validation. Were OK to judge by colour, the missing
        // folder would now pass as good. The CSV box, with a real folder, shows that valid input
        // survives the same repainting.
        for (const char* box : {"page_paths.txt_path_pdf", "page_paths.txt_path_csv"})
            c(f, box).set_back_colour(forms::rgb(255, 255, 255));
    });
    EXPECT_EQ(text::trim(get(slot::save_pdf_path).text()), "");
    EXPECT_EQ(text::trim(get(slot::save_csv_path).text()), root);
}

TEST_F(GeneralSettings, NetworkingReportShowsTheJournalModeOfTheDataSet) {
    // Each call opens the window afresh, so the second report reflects the changed environment.
    auto report = [&] {
        std::string text;
        with_window([&](forms::Form& f) {
            app->click(dynamic_cast<forms::Button&>(c(f, "page_network.cmd_registry")));
            EXPECT_EQ(ui.last_message()->message.title, "Value of network settings");
            text = ui.last_message()->message.text;
        });
        return text;
    };
    EXPECT_NE(report().find("Journal mode of the data set: wal (write-ahead log; the data folder is on a disk of this "
                            "computer, and only the programs of this computer may share it)\r\n"),
              std::string::npos);
    // The same folder reached through a network file system keeps the rollback journal.
    app->environment().release(app->company().app_data_path);
    app->environment().network_folder = [](const std::string&) { return true; };
    EXPECT_NE(report().find("Journal mode of the data set: delete (rollback journal, as the data folder is on a "
                            "network file system)\r\n"),
              std::string::npos);
}

TEST_F(GeneralSettings, ViewOnlyUserSeesNoSecretsSendsNothingAndSavesNothing) {
    // A full user stores a host first, so that there is something to hide from the restricted user
    // and something to lose.
    with_window([&](forms::Form& f) { app->set_value_as_user(c(f, "page_email.txt_host"), Value("smtp.example")); });
    app->user.super = false;
    change_company(*app, [](CompanyContext& cc) { cc.user_profile = "2" + std::string(99, '0'); });
    with_window([&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "General Accounts Suite Settings  (VIEW ONLY)");
        EXPECT_EQ(c(f, "page_email.txt_host").value().text(), "");
        EXPECT_FALSE(c(f, "page_email.txt_host").enabled());
        // With a test address filled in, the disabled button cannot be put down to a missing
        // recipient.
        app->set_value_as_user(c(f, "page_email.txt_test_address"), Value("anne@example.test"));
        EXPECT_FALSE(c(f, "page_email.cmd_test").enabled());
        app->set_value_as_user(c(f, "page_misc.txt_lines"), Value(int64_t{66}));
    });
    EXPECT_EQ(get(slot::lines_per_page).number(), Decimal(60));
    // The settings are read again from the table. The host is still there, so the blank box shown
    // to this user was not written over it.
    app->refresh_company();
    EXPECT_EQ(app->company().app_company_smtp_host, "smtp.example");
}

TEST_F(GeneralSettings, TestEmailGoesToTheServerNamesNoCredentialAndSaysWhyItFailed) {
    SmtpServer server;
    app->program.mail_service = std::make_shared<output::SmtpMailService>();
    auto fill = [&](forms::Form& f, int port) {
        app->set_value_as_user(c(f, "page_email.txt_host"), Value("127.0.0.1"));
        app->set_value_as_user(c(f, "page_email.txt_login"), Value("accounts@example.test"));
        app->set_value_as_user(c(f, "page_email.txt_password"), Value("s3cret"));
        app->set_value_as_user(c(f, "page_email.txt_port"), Value(int64_t{port}));
        app->choose_item(f.get<forms::ComboBox>("pgf.page_email.cbo_auth"), Value(int64_t{4}));  // PLAIN
        app->set_value_as_user(c(f, "page_email.chk_include"), Value(true));
        app->set_value_as_user(c(f, "page_email.txt_test_address"), Value("check@example.test"));
        app->click(c(f, "page_email.cmd_test"));
        // The script leaves by Cancel, which is why the callers pass false for press_ok and why
        // the port is still 0 at the end.
        app->click(f.get<forms::Button>("cmd_cancel"));
    };
    with_window([&](forms::Form& f) { fill(f, server.port()); }, false);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Email sent");
    SmtpServer::Received got = server.received();
    // The body as the reader sees it (quoted-printable soft line breaks joined).
    for (size_t at; (at = got.data.find("=\r\n")) != std::string::npos;) got.data.erase(at, 3);
    EXPECT_TRUE(got.authenticated);
    EXPECT_NE(got.data.find("Subject: Test Email"), std::string::npos);
    EXPECT_NE(got.data.find("SMTP Host: 127.0.0.1"), std::string::npos) << got.data;
    // The joining above matters for these negative checks: a password folded across two lines
    // would escape the search and let the test pass wrongly.
    EXPECT_EQ(got.data.find("s3cret"), std::string::npos);
    EXPECT_EQ(got.data.find("******"), std::string::npos);  // not even the length
    EXPECT_EQ(got.data.find("accounts@example.test<br>"), std::string::npos);

    // Nothing listens on this port, so the connection itself fails.
    with_window([&](forms::Form& f) { fill(f, output::testing::unused_port()); }, false);
    EXPECT_EQ(ui.last_message()->message.title, "Email not sent");
    // The text must run more than two characters past the fixed opening, which means that a reason
    // follows it.
    EXPECT_GT(ui.last_message()->message.text.size(), std::string("The test email could not be sent:  ").size() + 2);
    EXPECT_EQ(ui.last_message()->message.text.find("s3cret"), std::string::npos);
    EXPECT_EQ(get(slot::smtp_port).number(), Decimal(0));  // a test saves nothing
}

TEST_F(GeneralSettings, StartWithTheDesktopSessionWritesAndRemovesTheAutostartEntry) {
    const fs::path entry = fs::path(config) / "autostart" / "velmorant-accounts.desktop";
    with_window([&](forms::Form& f) {
        // Item 1 means no start-up entry and item 2 means start with the session. The window takes
        // its first state from the missing file.
        EXPECT_EQ(f.get<forms::ComboBox>("pgf.page_misc.cbo_startup").list_index(), 1);
        app->choose_item(f.get<forms::ComboBox>("pgf.page_misc.cbo_startup"), Value(int64_t{2}));
    });
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_EQ(frame::get_windows_startup("Velmorant Accounts"), root + "/prog/accounts");
    with_window([&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::ComboBox>("pgf.page_misc.cbo_startup").list_index(), 2);
        app->choose_item(f.get<forms::ComboBox>("pgf.page_misc.cbo_startup"), Value(int64_t{1}));
    });
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_EQ(frame::get_windows_startup("Velmorant Accounts"), "");
}

TEST_F(GeneralSettings, SelectedDevicesMakeTheInstallationsDeviceList) {
    with_window([&](forms::Form& f) {
        app->click(c(f, "page_devices.cmd_remove_all"));
        auto& std_list = f.get<forms::ListBox>("pgf.page_devices.lst_std");
        // Row 2 is picked before row 1, so the result shows whether the list keeps the order of
        // selection.
        app->select_row(std_list, 2);
        app->select_row(std_list, 1);
        app->select_row(std_list, 1);  // already selected: nothing more
        EXPECT_EQ(f.get<forms::ListBox>("pgf.page_devices.lst_sel").row_count(), 2);
    });
    std::string memo = get(data::sys_st::device_list, "sys_st").text();
    // An entry takes 23 characters, so 69 means the two devices plus one blank entry that closes
    // the list.
    ASSERT_EQ(memo.size(), 3u * 23u);
    // The device name fills the last 8 characters of an entry: offset 15 in the first and 23 + 15
    // = 38 in the second. Row 2 is std_dev[1], as the array counts from 0.
    EXPECT_EQ(text::trim(memo.substr(15, 8)), text::trim(app->report.std_dev[1]));
    EXPECT_EQ(text::trim(memo.substr(38, 8)), text::trim(app->report.std_dev[0]));
    EXPECT_EQ(memo.substr(46), std::string(23, ' '));
}

}  // namespace
}  // namespace acc::company
