// The fixture of the users' windows: a system folder with a supervisor SUPER signed in on
// workstation "PC1 # ann", the companies ACME and BETA, a clock the test sets, and the
// steps a supervisor takes in the user accounts window and the login window.
#pragma once

#include <gtest/gtest.h>

#include "company/windows/users/user_accounts.h"
#include "support/company_test_fixture.h"
#include "frame/startup/login.h"
#include "platform/sys/crypto.h"

namespace acc::company::testing {

using forms::Answer;
using forms::Button;
using forms::CheckBox;
using forms::ComboBox;
using forms::Form;
using forms::ListBox;
using forms::TextBox;

// Wednesday 12 March 2025.
const Date wednesday = Date::from_ymd(2025, 3, 12);
// Prefixes of control paths inside the page frame pgf. Wrap one in std::string before appending a
// control's name, because adding two character pointers does not compile.
constexpr const char* sec = "pgf.pg_security.";
constexpr const char* res = "pgf.pg_restrict.";

// SetUp signs SUPER in by setting the session's user directly. The login window is used only when
// a test calls login(), which replaces that user.
class UserAccountsTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        frame::register_login_windows(registry);
        auto& sys = app->environment().database(db::Folder::System);
        for (const char* t : {"sys_us", "sys_ur", "log_ul", "sys_st"})
            sys.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        {
            db::DataSession ds(app->environment());
            db::Cursor& st = ds.open("sys_st");
            for (int i = 0; i < 12; ++i) st.append({{"st_num", Decimal(0)}});
            ds.open("sys_us").append({{"us_who", Value("SUPER")}, {"us_name", Value("Supervisor")},
                                      {"us_pass", Value(sys::hash_password("", 1000))}, {"us_allow", Value("Y")},
                                      {"us_super", Value(frame::make_supervisor_marker(*app, "SUPER"))}});
        }
        for (const char* code : {"ACME", "BETA"}) {
            add_company(code, std::string(code) + " Limited");
            fs::create_directories(default_root(code) + "data");
            fs::create_directories(default_root(code) + "reports");
        }
        // Padded to six characters, the width user_record() and rows_of() pad names to.
        app->user.who = "SUPER ";
        app->user.super = true;
        app->program.netname = "PC1 # ann";
        // The lambda reads the member on each call, so a test moves the session's time just by
        // assigning clock.
        app->program.clock = [this] { return clock; };
    }

    Form& users() {
        Form* f = app->open("setup_users");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void type(Form& f, const std::string& path, Value v) { app->set_value_as_user(f[path], std::move(v)); }
    void click(Form& f, const std::string& path) { app->click(f.get<Button>(path)); }
    void show_page(Form& f, const char* page) { app->activate_page(f.get<forms::PageFrame>("pgf"), page); }
    // A list row starts with the user's name in six columns. Those are trimmed before comparing,
    // so pass the name without padding: "ANN", not "ANN   ".
    void pick_user(Form& f, const std::string& who) {
        auto& list = f.get<ListBox>("lst_users");
        for (int i = 1; i <= list.row_count(); ++i)
            if (text::trim(text::left(list.row(i), 6)) == who) {
                app->select_row(list, i);
                return;
            }
        ADD_FAILURE() << who << " is not listed";
    }
    // The cursor is opened in the caller's data session, so that session must live as long as the
    // returned reference is used.
    db::Cursor& user_record(db::DataSession& ds, const std::string& who) {
        db::Cursor& us = ds.open("sys_us");
        EXPECT_TRUE(us.seek_exact(text::pad_right(who, 6)));
        return us;
    }
    // Counts through a scan on the padded name: "ANN" becomes "ANN   ", which keeps a longer name
    // such as ANNA out of the count. The comma expression adds one and returns true for each row.
    int64_t rows_of(const char* table, const std::string& who) {
        db::DataSession ds(app->environment());
        int64_t n = 0;
        ds.open(table).scan(text::pad_right(who, 6), [&](db::Cursor&) { return ++n, true; });
        return n;
    }
    // The login window as the user would use it; true when signed in.
    bool login(const std::string& who, const std::string& pw) {
        // Clears the user SetUp left, otherwise the test of user.who at the end would report
        // success even after a refused login.
        app->user.who.clear();
        app->user.super = false;
        // The script must be in place before the window is opened below, as it is what fills in
        // and closes the modal form.
        ui.on_modal("accounts_login", [&](Form& f) {
            app->set_value_as_user(f["txt_user"], Value(who));
            app->set_value_as_user(f["txt_password"], Value(pw));
            app->click(f.get<Button>("cmd_login"));
            if (app->is_open(&f)) app->click(f.get<Button>("cmd_exit"));  // a wrong password
        });
        app->open("accounts_login");
        return !text::trim(app->user.who).empty();
    }
    // A new user ANN with a password, not a supervisor, saved.
    void add_ann(Form& f) {
        // The supervisor field is only checked here, not set: the saved user is an ordinary one
        // because a new record is expected to start with "N".
        click(f, "cmd_new");
        EXPECT_EQ(f[std::string(sec) + "txt_super"].value(), Value("N"));
        type(f, "txt_who", Value("ann"));
        type(f, "txt_name", Value("Ann Smith"));
        app->type_as_user(f[std::string(sec) + "txt_password"], Value("SECRET"));
        click(f, "cmd_save");
    }

    // Gives the loaded user a profile in the company with the nominal ledger view only.
    void give_nominal_view_only(Form& f, const std::string& company) {
        // The answer is queued before the click that asks for the company.
        ui.answer_modal("find_company", Value(text::pad_right(company, 8)));
        click(f, std::string(sec) + "cmd_company_add");
        auto& profiles = f.get<ListBox>(std::string(sec) + "lst_profiles");
        for (int i = 1; i <= profiles.row_count(); ++i)
            if (text::trim(text::left(profiles.row(i), 8)) == company) app->select_row(profiles, i);
        click(f, std::string(sec) + "cmd_profile");
        Form* editor = app->find_form("setup_user_profile");
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(editor, nullptr);
        // Only this one choice is made, so the rest of the profile keeps what the editor opened
        // with.
        app->choose_item(editor->get<ComboBox>("cbo_p5"), Value(Decimal(3)));
        app->click(editor->get<Button>("cmd_ok"));
    }

    // The time is in seconds after midnight: 10 * 3600 = 36000 is ten in the morning.
    DateTime clock{wednesday, 10 * 3600};
};

}  // namespace acc::company::testing
