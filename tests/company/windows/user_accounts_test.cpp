// The user accounts window driven as a supervisor would, and then the login and the
// company opening as the new user meets them: the account, its password, its rights in
// one company and none in another, its login hours and barred dates.
#include <gtest/gtest.h>

#include <algorithm>

#include "access/rights.h"
#include "company/windows/users/session_list.h"
#include "frame/menu/main_menu.h"
#include "support/user_accounts_fixture.h"

namespace acc::company::testing {
namespace {

TEST_F(UserAccountsTest, ASupervisorSetsUpAUserWhoseLoginAndRightsFollow) {
    Form& f = users();
    add_ann(f);
    {
        db::DataSession ds(app->environment());
        db::Cursor& us = user_record(ds, "ANN");
        EXPECT_EQ(us.trimmed("us_name"), "Ann Smith");
        EXPECT_EQ(us.trimmed("us_super"), "");
        EXPECT_EQ(us.text("us_pass").find("SECRET"), std::string::npos);
        EXPECT_TRUE(frame::user_secret_matches("SECRET", us.text("us_pass")));
        EXPECT_EQ(us.text("us_logtime").size(), 210u);
    }
    EXPECT_EQ(f.get<ListBox>("lst_users").row_count(), 2);

    // Rights in ACME: the nominal ledger view only.
    pick_user(f, "ANN");
    EXPECT_EQ(f[std::string(sec) + "txt_password"].value(), Value(std::string()));
    ui.answer_modal("find_company", Value(text::pad_right("ACME", 8) + "ACME Limited"));
    click(f, std::string(sec) + "cmd_company_add");
    ui.answer_modal("find_company", Value(text::pad_right("ACME", 8)));
    click(f, std::string(sec) + "cmd_company_add");  // already listed: nothing added
    auto& profiles = f.get<ListBox>(std::string(sec) + "lst_profiles");
    ASSERT_EQ(profiles.row_count(), 1);
    EXPECT_EQ(profiles.row(1), "ACME      ACME Limited");
    give_nominal_view_only(f, "ACME");  // already listed: its profile edited

    // Login only on Wednesdays from 9.00 to 17.00, and never on the 19th.
    show_page(f, "pg_restrict");
    auto& restrict = f.get<CheckBox>(std::string(res) + "chk_logrest");
    app->click(restrict);
    EXPECT_TRUE(restrict.checked());
    type(f, std::string(res) + "txt_t19", Value(Decimal(9)));
    type(f, std::string(res) + "txt_t20", Value(Decimal(17)));
    ui.on_modal("setup_users_restriction", [&](Form& d) {
        app->set_value_as_user(d["txt_date"], Value(wednesday.add_days(7)));
        app->set_value_as_user(d["txt_reason"], Value("Stock take"));
        app->click(d.get<Button>("cmd_ok"));
    });
    click(f, std::string(res) + "cmd_date_add");
    auto& dates = f.get<ListBox>(std::string(res) + "lst_dates");
    ASSERT_EQ(dates.row_count(), 1);
    EXPECT_EQ(dates.visible_text(1).substr(0, 40), "19/03/25  Wed  Stock take               ");
    click(f, "cmd_save");
    ui.answer_next(Answer::No);
    click(f, "cmd_ok");
    {
        db::DataSession ds(app->environment());
        EXPECT_EQ(user_record(ds, "ANN").text("us_logtime").substr(90, 30), " 9.0017.00 0.00 0.00 0.00 0.00");
    }

    // The user's logins.
    EXPECT_FALSE(login("ANN", "WRONG"));
    EXPECT_TRUE(login("ANN", "SECRET"));
    EXPECT_FALSE(app->user.super);
    clock = DateTime(wednesday, 8 * 3600 + 59 * 60);
    EXPECT_FALSE(login("ANN", "SECRET"));
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed at this time.  ");
    clock = DateTime(wednesday.add_days(1), 10 * 3600);
    EXPECT_FALSE(login("ANN", "SECRET"));
    clock = DateTime(wednesday.add_days(7), 10 * 3600);
    EXPECT_FALSE(login("ANN", "SECRET"));
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed today.  ");
    clock = DateTime(wednesday.add_days(14), 16 * 3600);
    ASSERT_TRUE(login("ANN", "SECRET"));

    // The nominal ledger view only in ACME, and no rights in BETA opened after it.
    ASSERT_TRUE(frame::app_open(*app, "ACME"));
    Rights acme(app->company().user_profile, app->user.super);
    EXPECT_TRUE(acme.view_only(Area::nominal_ledger));
    EXPECT_TRUE(acme.may_add(Area::sales_ledger));
    EXPECT_FALSE(acme.may_open(Area::setup));
    ASSERT_TRUE(frame::app_open(*app, "BETA"));
    Rights beta(app->company().user_profile, app->user.super);
    for (int a = 1; a <= area_count; ++a) EXPECT_FALSE(beta.may_open(static_cast<Area>(a))) << a;

    // Not a supervisor: the window refuses her whoever opens it.
    EXPECT_EQ(app->open("setup_users"), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Only a supervisor can maintain users.  ");
}

TEST_F(UserAccountsTest, PasswordEntryAndSupervisorMarker) {
    Form& f = users();
    add_ann(f);
    pick_user(f, "ANN");
    type(f, "txt_name", Value("Ann Jones"));
    ui.expect_message("As this user is setup as a supervisor", Answer::Ok);
    type(f, std::string(sec) + "txt_super", Value("Y"));
    EXPECT_EQ(f[std::string(sec) + "txt_backup"].value(), Value("Y"));
    click(f, "cmd_save");  // the password stays as it was
    std::string first_marker;
    {
        db::DataSession ds(app->environment());
        db::Cursor& us = user_record(ds, "ANN");
        EXPECT_TRUE(frame::user_secret_matches("SECRET", us.text("us_pass")));
        first_marker = us.trimmed("us_super");
        EXPECT_TRUE(frame::super_user(*app, "ANN", first_marker));
    }
    pick_user(f, "ANN");
    app->type_as_user(f[std::string(sec) + "txt_password"], Value(""));
    click(f, "cmd_save");  // an emptied entry removes the password
    db::DataSession ds(app->environment());
    db::Cursor& us = user_record(ds, "ANN");
    EXPECT_TRUE(frame::user_secret_matches("", us.text("us_pass")));
    EXPECT_NE(us.trimmed("us_super"), first_marker);
    EXPECT_TRUE(frame::super_user(*app, "ANN", us.trimmed("us_super")));
    EXPECT_EQ(us.trimmed("us_name"), "Ann Jones");
}

TEST_F(UserAccountsTest, IdInUseLockedRecordAndTheOwnRecord) {
    Form& f = users();
    add_ann(f);
    // An ID in use is refused as it is typed, and again at save.
    click(f, "cmd_new");
    ui.expect_message("User ID already in use, please use another.  ", Answer::Ok);
    type(f, "txt_who", Value("ANN"));
    EXPECT_FALSE(f.get<Button>("cmd_save").enabled());
    click(f, "cmd_clear");
    click(f, "cmd_new");
    type(f, "txt_who", Value("BOB"));
    {
        db::DataSession ds(app->environment());
        ds.open("sys_us").append({{"us_who", Value("BOB")}});
    }
    click(f, "cmd_save");
    EXPECT_EQ(ui.last_message()->message.text, "User ID already in use, please use another.  ");
    EXPECT_EQ(dynamic_cast<setup_users&>(f).mode(), setup_users::Mode::inserting);
    click(f, "cmd_clear");

    // A save refused by a lock keeps the window editing with the changes.
    pick_user(f, "ANN");
    type(f, "txt_name", Value("Changed"));
    db::DataSession other(app->environment());
    db::Cursor& held = user_record(other, "ANN");
    ASSERT_TRUE(held.lock_record());
    pick_user(f, "SUPER");
    EXPECT_EQ(ui.last_message()->message.text, "Can not save, record locked by another form or user?");
    EXPECT_EQ(f["txt_name"].value(), Value("Changed"));
    EXPECT_EQ(dynamic_cast<setup_users&>(f).mode(), setup_users::Mode::editing);
    held.unlock_record();

    // The signed-in supervisor can neither delete nor demote themselves.
    pick_user(f, "SUPER");
    EXPECT_FALSE(f.get<Button>("cmd_delete").enabled());
    EXPECT_TRUE(f[std::string(sec) + "txt_super"].read_only());
}

TEST_F(UserAccountsTest, DeletingAUserTakesItsSessionsProfilesAndDates) {
    Form& f = users();
    add_ann(f);
    // Company access is for saved users only.
    click(f, "cmd_new");
    EXPECT_FALSE(f.get<Button>(std::string(sec) + "cmd_company_add").enabled());
    click(f, "cmd_clear");
    pick_user(f, "ANN");
    ui.answer_modal("find_company", Value(text::pad_right("ACME", 8)));
    click(f, std::string(sec) + "cmd_company_add");
    show_page(f, "pg_restrict");
    ui.on_modal("setup_users_restriction", [&](Form& d) {
        app->set_value_as_user(d["txt_date"], Value(wednesday.add_days(1)));
        app->click(d.get<Button>("cmd_ok"));
    });
    click(f, std::string(res) + "cmd_date_add");
    ASSERT_TRUE(login("ANN", "SECRET"));
    app->user.who = "SUPER ";
    app->user.super = true;
    for (const char* t : {"log_ul", "sys_up", "sys_ur"}) EXPECT_EQ(rows_of(t, "ANN"), 1) << t;
    pick_user(f, "ANN");
    ui.expect_message("Do you really want to delete user Ann Smith?  ", Answer::Yes);
    click(f, "cmd_delete");
    for (const char* t : {"log_ul", "sys_up", "sys_ur", "sys_us"}) EXPECT_EQ(rows_of(t, "ANN"), 0) << t;
    EXPECT_EQ(f.get<ListBox>("lst_users").row_count(), 1);
}

// The lists keep what they show as data: removing takes the record of the row picked,
// the barred dates listed newest first.
TEST_F(UserAccountsTest, RemovingADateOrACompanyTakesTheRowPicked) {
    Form& f = users();
    add_ann(f);
    pick_user(f, "ANN");
    for (const char* code : {"ACME", "BETA"}) {
        ui.answer_modal("find_company", Value(text::pad_right(code, 8)));
        click(f, std::string(sec) + "cmd_company_add");
    }
    auto& profiles = f.get<ListBox>(std::string(sec) + "lst_profiles");
    ASSERT_EQ(profiles.row_count(), 2);
    app->select_row(profiles, 2);
    ui.expect_message("Are you sure you want to remove the security profile for BETA Limited for user Ann Smith\r\r"
                      "(they will no longer be able to access those accounts)  ",
                      Answer::Yes);
    click(f, std::string(sec) + "cmd_company_remove");
    {
        db::DataSession ds(app->environment());
        db::Cursor& up = ds.open("sys_up");
        ASSERT_TRUE(up.seek(text::pad_right("ANN", 6)));
        EXPECT_EQ(text::trim(up.text("up_company")), "ACME");
    }
    EXPECT_EQ(rows_of("sys_up", "ANN"), 1);

    show_page(f, "pg_restrict");
    for (int days : {7, 14}) {
        ui.on_modal("setup_users_restriction", [&](Form& d) {
            app->set_value_as_user(d["txt_date"], Value(wednesday.add_days(days)));
            app->click(d.get<Button>("cmd_ok"));
        });
        click(f, std::string(res) + "cmd_date_add");
    }
    auto& dates = f.get<ListBox>(std::string(res) + "lst_dates");
    ASSERT_EQ(dates.row_count(), 2);
    app->select_row(dates, 2);  // the earlier date
    ui.expect_message("Remove the date 19/03/25 from the list?  ", Answer::Yes);
    click(f, std::string(res) + "cmd_date_remove");
    {
        db::DataSession ds(app->environment());
        db::Cursor& ur = ds.open("sys_ur");
        ASSERT_TRUE(ur.seek(text::pad_right("ANN", 6)));
        EXPECT_EQ(ur.date("ur_date"), wednesday.add_days(14));
    }
    EXPECT_EQ(rows_of("sys_ur", "ANN"), 1);
    EXPECT_EQ(dates.row_count(), 1);
}

TEST_F(UserAccountsTest, TimeInputsAndTheirSave) {
    Form& f = users();
    add_ann(f);
    pick_user(f, "ANN");
    show_page(f, "pg_restrict");
    app->click(f.get<CheckBox>(std::string(res) + "chk_logrest"));
    std::string t = std::string(res) + "txt_t";
    ui.expect_message("You can not enter a value larger than 24.00.", Answer::Ok);
    type(f, t + "7", Value(Decimal::val("24.30")));
    ui.expect_message("You can not enter a value for minutes greater than 59.", Answer::Ok);
    type(f, t + "9", Value(Decimal::val("12.60")));
    type(f, t + "11", Value(Decimal(9)));
    ui.expect_message("You can not enter a 'To' time that is before the 'From' time.", Answer::Ok);
    type(f, t + "12", Value(Decimal(8)));
    type(f, t + "13", Value(Decimal(9)));
    type(f, t + "14", Value(Decimal(17)));
    ui.expect_message("You can not enter a 'From' time that is after the 'To' time.", Answer::Ok);
    type(f, t + "13", Value(Decimal(18)));
    type(f, t + "15", Value(Decimal::val("12.30")));
    type(f, t + "16", Value(Decimal(13)));
    click(f, "cmd_save");
    db::DataSession ds(app->environment());
    db::Cursor& us = user_record(ds, "ANN");
    EXPECT_EQ(us.trimmed("us_logrest"), "Y");
    // Monday: every marked window stored empty, the good one kept.
    EXPECT_EQ(us.text("us_logtime").substr(30, 30), " 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(us.text("us_logtime").substr(60, 30), " 0.00 0.0012.3013.00 0.00 0.00");
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// What a supervisor sets up in the windows reaches the user's next login, menu and
// windows: rights in one company and none in another, a barred date and login hours;
// a forced log-out ends the session at its next window; no password is readable.
class UserSetupReachesTheUserTest : public UserAccountsTest {
protected:
    std::vector<std::string> pads() {
        app->program.menu = true;
        app->program.menu_trad();
        std::vector<std::string> out;
        for (const forms::ShownPad& p : app->program.menubar->show(*app)) out.push_back(forms::plain_caption(p.pad->caption));
        return out;
    }
    bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

TEST_F(UserSetupReachesTheUserTest, LoginMenuWindowsAndForcedLogOut) {
    frame::install_main_menu(*app);
    Form& f = users();
    add_ann(f);
    pick_user(f, "ANN");
    // ACME: the nominal ledger view only, General and Setup none (the default profile).
    give_nominal_view_only(f, "ACME");
    // Wednesdays from 9.00 to 17.00 only, and never on the 19th.
    show_page(f, "pg_restrict");
    app->click(f.get<CheckBox>(std::string(res) + "chk_logrest"));
    type(f, std::string(res) + "txt_t19", Value(Decimal(9)));
    type(f, std::string(res) + "txt_t20", Value(Decimal(17)));
    ui.on_modal("setup_users_restriction", [&](Form& d) {
        app->set_value_as_user(d["txt_date"], Value(wednesday.add_days(7)));
        app->click(d.get<Button>("cmd_ok"));
    });
    click(f, std::string(res) + "cmd_date_add");
    // A mail password too, which must be kept as unreadable as the login password.
    show_page(f, "pg_email");
    app->choose_item(f.get<ComboBox>("pgf.pg_email.cbo_esys"), Value(Decimal(2)));
    app->click(f.get<CheckBox>("pgf.pg_email.chk_smtp"));
    app->type_as_user(f["pgf.pg_email.txt_smtppwd"], Value("MAILPW"));
    click(f, "cmd_save");
    click(f, "cmd_ok");

    clock = DateTime(wednesday, 8 * 3600);
    EXPECT_FALSE(login("ANN", "SECRET"));
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed at this time.  ");
    clock = DateTime(wednesday.add_days(7), 10 * 3600);
    EXPECT_FALSE(login("ANN", "SECRET"));
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed today.  ");
    clock = DateTime(wednesday, 10 * 3600);
    ASSERT_TRUE(login("ANN", "SECRET"));

    ASSERT_TRUE(frame::app_open(*app, "ACME"));
    std::vector<std::string> acme = pads();
    EXPECT_TRUE(app->company_open()) << ::testing::PrintToString(acme);
    EXPECT_TRUE(has(acme, "Nominal Ledger"));
    EXPECT_FALSE(has(acme, "Setup"));
    EXPECT_FALSE(has(acme, "General"));
    EXPECT_EQ(app->open("setup_users"), nullptr);  // not a supervisor
    Form& list = *app->open("app_user_list");
    app->select_row(list.get<ListBox>("lst_users"), 1);
    EXPECT_FALSE(list["cmd_logout"].enabled());  // General: no access
    app->release(list);
    ASSERT_TRUE(frame::app_open(*app, "BETA"));
    std::vector<std::string> beta = pads();
    for (const char* pad : {"Nominal Ledger", "Sales Ledger", "Purchase Ledger", "Setup"}) EXPECT_FALSE(has(beta, pad)) << pad;

    // A supervisor elsewhere forces the session out; it ends at its next window.
    {
        db::DataSession ds(app->environment());
        EXPECT_EQ(force_logout(ds.open("log_ul"), app->user.sys_ul_recno, clock), ForcedLogout::done);
    }
    ui.expect_message("You have been logged out.  Velmorant Accounts system will now close down.  ", Answer::Ok);
    app->open("app_user_list");
    EXPECT_TRUE(ui.all_used());

    // Nothing of either password can be read in the user record or any other row.
    db::DataSession ds(app->environment());
    for (const char* t : {"sys_us", "sys_up", "sys_ur", "log_ul"}) {
        db::Cursor& c = ds.open(t);
        c.set_order(0);
        for (bool more = c.go_top(); more && !c.eof(); more = c.skip()) {
            for (const Value& v : c.record()) {
                if (v.kind() != Value::Kind::Text) continue;
                for (const char* secret : {"SECRET", "MAILPW"})
                    EXPECT_EQ(text::upper(v.text()).find(secret), std::string::npos) << t << ": " << secret;
            }
        }
    }
}

}  // namespace
}  // namespace acc::company::testing
