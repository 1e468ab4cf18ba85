// Signing in through the login window as a user would: first run, passwords and the
// three tries, the allow flag, time windows, barred dates, stale sessions, the session
// record, automatic sign-in, the user's settings, and the supervisor marker.
#include "frame/startup/login.h"

#include <gtest/gtest.h>

#include "support/frame_fixture.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::frame {
namespace {

using forms::Answer;
using forms::Button;
using forms::Form;
using forms::Label;
using forms::TextBox;

// Wednesday 13 March 2024 (block 4 of the time windows).
const Date day = Date::from_ymd(2024, 3, 13);
// The tests compare this name with ul_netname in log_ul, so a session counts as this workstation's
// only when it is stored under this string.
constexpr const char* here = "PC1 # alice";

// Seconds since midnight, the time part the tests give to DateTime: 17:30:59 becomes 63059.
int secs(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

// A day block of us_logtime from up to three windows, each time as hh.mm.
std::string logtime(int dow, std::vector<std::pair<double, double>> windows) {
    // The result is 210 characters: seven day blocks of 30, each with three windows of two
    // 5-character times. Windows past the third are ignored and missing ones become 0.00 to 0.00.
    std::string block;
    for (size_t i = 0; i < 3; ++i) {
        auto [from, to] = i < windows.size() ? windows[i] : std::pair{0.0, 0.0};
        char buf[16];
        // The fixed width keeps every time in its column: 8.00 to 12.00 gives " 8.00" and "12.00".
        // The figures after the point are minutes, so 17.30 means half past five.
        snprintf(buf, sizeof buf, "%5.2f%5.2f", from, to);
        block += buf;
    }
    std::string all(210, ' ');
    // Days not asked for get zero windows, which admit no time at all, so a test that passes can
    // only have read the block it meant.
    for (int d = 1; d <= 7; ++d) all.replace((d - 1) * 30, 30, " 0.00 0.00 0.00 0.00 0.00 0.00");
    // Blocks count from 1. Wednesday is block 4, so its text starts at offset 90 and ends at 119.
    all.replace((dow - 1) * 30, 30, block);
    return all;
}

// Fixture for sign-in tests: it creates the user tables, starts with nobody signed in, puts the
// program on a settable clock and offers helpers that drive the login window. Each helper that
// touches a table does so under an alias of its own and closes it again, so a cursor the test
// holds under the table's name keeps its place.
class LoginTest : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_user_tables();
        for (const char* t : {"sys_us", "sys_up", "log_ul", "sys_st", "sys_ur", "sys_co"}) create(t);
        register_login_windows(registry);
        // A refused sign-in is recognised by this staying empty, so it must be empty before the
        // window opens.
        app->user.who.clear();
        app->program.netname = here;
        // The lambda reads the member at each call, so assigning clock in the middle of a test
        // moves the program's time for the next sign-in.
        app->program.clock = [this] { return clock; };
        app->program.on_logged_in = [this] { ++logged_in; };
        data = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& st = data->open("sys_st");
        // set_slot2 goes to a row by number and replaces it, so the rows must exist beforehand.
        // Zero in them leaves automatic sign-in off.
        for (int i = 0; i < 12; ++i) st.append({{"st_num", Decimal(0)}});
    }
    void TearDown() override {
        // The session was built on the application's environment, so it is released before the
        // base class tears down.
        data.reset();
        FrameTest::TearDown();
    }

    // A user who may sign in with the password (hashed cheaply for the tests).
    void add_user(const std::string& who, const std::string& password, std::vector<db::Assignment> more = {}) {
        db::Cursor& us = data->open_as("sys_us", "us_" + who);
        // The password is hashed exactly as given, while the login box turns typing into capitals.
        // Tests must therefore pass it in capitals: "PW" is matched by typing "pw".
        us.append({{"us_who", Value(who)}, {"us_name", Value(who + " name")},
                   {"us_pass", Value(sys::hash_password(password, 1000))}, {"us_allow", Value("Y")}});
        // Applied after the defaults, so a caller's value wins: passing us_allow as "N" replaces
        // the "Y" above.
        if (!more.empty()) us.replace(more);
        data->close("us_" + who);
    }
    void set_user(const std::string& who, std::vector<db::Assignment> values) {
        db::Cursor& us = data->open_as("sys_us", "us_set");
        // User IDs are stored six characters wide, so an exact seek needs the padding: "BOB" is
        // sought as "BOB   ".
        ASSERT_TRUE(us.seek_exact(text::pad_right(who, 6)));
        us.replace(values);
        data->close("us_set");
    }
    // Switches automatic sign-in: 1 turns it on, and the zero written by SetUp means off.
    void set_slot2(int v) {
        db::Cursor& st = data->open_as("sys_st", "st_set");
        st.go(data::sys_st::sign_in_mode);
        st.replace({{"st_num", Decimal(v)}});
        data->close("st_set");
    }

    // Opens the login window and runs the script on it as the user.
    void login(std::function<void(Form&)> script) {
        // The script has to be registered before the window is opened, because open runs the
        // window modally and comes back only when the script has finished with it.
        ui.on_modal("accounts_login", [&](Form& f) {
            form = &f;
            script(f);
        });
        app->open("accounts_login");
        EXPECT_TRUE(ui.all_used());
    }
    void type(Form& f, const char* box, const std::string& v) { app->set_value_as_user(f.get<TextBox>(box), Value(v)); }
    void try_login(Form& f, const std::string& who, const std::string& pw) {
        type(f, "txt_user", who);
        type(f, "txt_password", pw);
        app->click(f.get<Button>("cmd_login"));
    }
    // Types and presses Login; the window must have closed.
    void sign_in(const std::string& who, const std::string& pw) {
        // Also used for sign-ins that are refused, so the caller has to look at app->user.who or
        // the messages to learn the outcome.
        login([&](Form& f) { try_login(f, who, pw); });
    }

    int64_t session_records() {
        db::Cursor& ul = data->open_as("log_ul", "ul_count");
        int64_t n = ul.count();
        data->close("ul_count");
        return n;
    }

    DateTime clock{day, secs(10, 0)};
    int logged_in = 0;
    Form* form = nullptr;
    std::unique_ptr<db::DataSession> data;
};

// sys_us is empty here, which is what makes the window add FIRST and show the hint. The ID is
// typed in small letters to show that it still finds the record.
TEST_F(LoginTest, FirstRunCreatesTheFirstUserWhoSignsInWithoutPassword) {
    login([&](Form& f) {
        EXPECT_TRUE(f.get<Label>("lbl_first").visible());
        EXPECT_EQ(f.get<Label>("lbl_first").caption(), "User ID is FIRST there is no password");
        EXPECT_EQ(f.caption(), "Velmorant Accounts  -  Login");
        EXPECT_FALSE(f.get<Button>("cmd_login").enabled());
        try_login(f, "first", "");
    });
    db::Cursor& us = data->open("sys_us");
    ASSERT_TRUE(us.seek_exact("FIRST "));
    EXPECT_EQ(us.trimmed("us_name"), "First user");
    EXPECT_EQ(us.text("us_prefs").substr(0, 29), "YYNYYN011 NNNNNNNNNNNNNNNNNNN");
    EXPECT_EQ(text::length(us.trimmed("us_prefs")), 52u);
    EXPECT_EQ(us.number("us_fwidth"), Decimal(1200));
    // Even the missing password is stored as a hash, so the field is never plain or blank.
    EXPECT_TRUE(sys::is_password_hash(us.trimmed("us_pass")));
    // Signed in as a supervisor, with the session record and the chooser.
    EXPECT_EQ(app->user.who, "FIRST ");
    EXPECT_TRUE(app->user.super);
    EXPECT_EQ(logged_in, 1);
    EXPECT_NE(app->find_form("accounts_start"), nullptr);
    db::Cursor& ul = data->open("log_ul");
    // sys_ul_recno holds the record number of the session just opened. A blank ul_odate marks it
    // as still open, and the company stays empty until one is opened.
    ASSERT_TRUE(ul.go(app->user.sys_ul_recno));
    EXPECT_EQ(ul.text("ul_who"), "FIRST ");
    EXPECT_EQ(ul.trimmed("ul_netname"), here);
    EXPECT_EQ(ul.date("ul_idate"), day);
    EXPECT_EQ(ul.text("ul_itime"), "10:00:00");
    EXPECT_TRUE(ul.date("ul_odate").blank());
    EXPECT_EQ(ul.trimmed("ul_company"), "");
}

TEST_F(LoginTest, TheIdTurnsToCapitalsAndLoginFollowsItAsItIsTyped) {
    add_user("BOB", "PW");
    login([&](Form& f) {
        auto& user = f.get<TextBox>("txt_user");
        auto& button = f.get<Button>("cmd_login");
        // The empty box holds six spaces, the full width of an ID, not an empty string.
        EXPECT_EQ(user.value(), Value(std::string(6, ' ')));  // no user ID is offered
        for (const char* typed : {"b", "bo", "bob"}) {
            // type_as_user leaves the focus in the box, so these checks show the capitals and the
            // Login button following each keystroke rather than the moment the box is left.
            ASSERT_TRUE(app->type_as_user(user, Value(std::string(typed))));
            EXPECT_EQ(user.value(), Value(text::upper(typed)));
            EXPECT_TRUE(button.enabled()) << typed;
            EXPECT_EQ(f.focus(), &user);  // still typing
        }
        // Spaces alone are no user ID, so the button goes off again after having been on.
        ASSERT_TRUE(app->type_as_user(user, Value(std::string("  "))));
        EXPECT_FALSE(button.enabled());
        ASSERT_TRUE(app->type_as_user(user, Value(std::string("bob"))));
        type(f, "txt_password", "pw");
        app->click(button);
    });
    EXPECT_EQ(app->user.who, "BOB   ");
}

TEST_F(LoginTest, UsersWithoutFirstGiveNoHintAndNoNewUser) {
    add_user("BOB", "PW");
    login([&](Form& f) {
        EXPECT_FALSE(f.get<Label>("lbl_first").visible());
        app->click(f.get<Button>("cmd_exit"));
    });
    // The count is still the one user added above, so FIRST was not created beside BOB.
    EXPECT_EQ(data->open("sys_us").count(), 1);
    EXPECT_EQ(app->user.who, "");
    EXPECT_EQ(session_records(), 0);
}

TEST_F(LoginTest, ThreeWrongTriesShowTheErrorAndTheFourthEndsTheRun) {
    // BOB has a security answer stored in us_sec_a1; Recover Password is expected to appear after
    // his wrong password, but not after the unknown user's try.
    add_user("BOB", "SECRET", {{"us_sec_a1", Value(sys::hash_password("FIDO", 1000))}});
    add_user("ANN", "ANNPW");
    login([&](Form& f) {
        auto& err = f.get<Label>("lbl_incorrect");
        auto& recover = f.get<Button>("cmd_recover");
        // An unknown user: a failed try, and no Recover Password.
        try_login(f, "NOBODY", "SECRET");
        EXPECT_TRUE(err.visible());
        EXPECT_FALSE(recover.visible());
        // A wrong password left by Tab counts once; pressing Login after typing counts once.
        type(f, "txt_user", "BOB");
        type(f, "txt_password", "SECRE");
        app->press_key(f, forms::key::tab);
        EXPECT_TRUE(recover.visible());
        try_login(f, "BOB", "SECRET1");
        EXPECT_TRUE(f.is_open());
        // The count belongs to the window, not to the user: NOBODY is 1, BOB left by Tab is 2 and
        // BOB with Login is 3. ANN's first wrong password is then the fourth, and closes the
        // window.
        EXPECT_EQ(static_cast<accounts_login&>(f).failed_attempts(), 3);
        try_login(f, "ANN", "WRONG");
    });
    EXPECT_EQ(app->user.who, "");
    EXPECT_EQ(session_records(), 0);
    EXPECT_EQ(logged_in, 0);
}

TEST_F(LoginTest, PasswordIsComparedTrimmedAfterTheBoxTurnedItToCapitals) {
    add_user("BOB", "SECRET");
    // The box makes this "  SECRET ", and trimming gives "SECRET", which matches the stored hash.
    sign_in("bob", "  secret ");
    EXPECT_EQ(app->user.who, "BOB   ");
    EXPECT_FALSE(app->user.super);
    EXPECT_EQ(session_records(), 1);
}

TEST_F(LoginTest, AllowFlagOff) {
    add_user("BOB", "PW", {{"us_allow", Value("N")}});
    // The password is right, so the refusal comes from the allow flag alone.
    sign_in("BOB", "PW");
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed.  ");
    EXPECT_EQ(ui.last_message()->message.title, "Account locked");
    EXPECT_EQ(app->user.who, "");

    // A supervisor may override, even on a barred day outside the time windows.
    set_user("BOB", {{"us_super", Value(make_supervisor_marker(*app, "BOB"))},
                     {"us_logrest", Value("Y")},
                     {"us_logtime", Value(logtime(day.dow(), {}))}});
    // BOB now has three obstacles at once: the flag is off, today has no time window and the date
    // is barred. A single Yes below has to get him past all of them.
    data->open("sys_ur").append({{"ur_who", Value("BOB")}, {"ur_date", day}});
    ui.expect_message("This user account is set to NOT allow access.\n\nIt may be due to a problem", Answer::No);
    sign_in("BOB", "PW");
    EXPECT_EQ(app->user.who, "");
    ui.expect_message("Supervisor status, so do you wish to override", Answer::Yes);
    sign_in("BOB", "PW");
    EXPECT_EQ(app->user.who, "BOB   ");
    EXPECT_TRUE(app->user.super);
}

TEST_F(LoginTest, TimeWindowEdges) {
    std::string lt = logtime(day.dow(), {{8.00, 12.00}, {13.00, 17.30}});
    const std::pair<int, bool> cases[] = {
        {secs(7, 59), false}, {secs(8, 0), true},    {secs(12, 0, 59), true}, {secs(12, 30), false},
        {secs(17, 30, 59), true}, {secs(17, 31), false},
    };
    // The closing minute counts in full: 12:00:59 and 17:30:59 are allowed, 17:31:00 is not. 12:30
    // falls in the gap between the two windows.
    for (auto [at, ok] : cases) EXPECT_EQ(login_time_allowed(lt, DateTime(day, at)), ok) << at;
    // Another weekday's block, the end of the day, and a day without windows.
    EXPECT_FALSE(login_time_allowed(lt, DateTime(day.add_days(1), secs(9, 0))));
    // 24.00 is accepted as a closing time and covers the last second of the day.
    EXPECT_TRUE(login_time_allowed(logtime(day.dow(), {{22.00, 24.00}}), DateTime(day, secs(23, 59, 59))));
    EXPECT_FALSE(login_time_allowed(logtime(day.dow(), {}), DateTime(day, secs(12, 0))));

    add_user("BOB", "PW", {{"us_logrest", Value("Y")}, {"us_logtime", Value(lt)}});
    // The same edges through the window itself, one minute apart. The windows are stored with
    // us_logrest set to "Y".
    clock = DateTime(day, secs(7, 59));
    sign_in("BOB", "PW");
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed at this time.  ");
    EXPECT_EQ(app->user.who, "");
    clock = DateTime(day, secs(8, 0));
    sign_in("BOB", "PW");
    EXPECT_EQ(app->user.who, "BOB   ");
}

TEST_F(LoginTest, BarredDateIsTestedOnlyInsideTheTimeWindows) {
    add_user("BOB", "PW", {{"us_logrest", Value("Y")}, {"us_logtime", Value(logtime(day.dow(), {{8.00, 12.00}}))}});
    db::Cursor& ur = data->open("sys_ur");
    ur.append({{"ur_who", Value("BOB")}, {"ur_date", day}, {"ur_reason", Value("Holiday")}});
    ur.append({{"ur_who", Value("ANN")}, {"ur_date", day.add_days(1)}});
    clock = DateTime(day, secs(9, 0));
    sign_in("BOB", "PW");
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed today.  ");
    EXPECT_EQ(app->user.who, "");
    ui.clear_messages();
    clock = DateTime(day, secs(13, 0));
    sign_in("BOB", "PW");
    // At 13:00 the date is still barred, yet the time message is the only one: the time windows
    // are tested first and end the attempt.
    ASSERT_EQ(ui.message_texts().size(), 1u);
    EXPECT_EQ(ui.message_texts()[0], "Login not allowed at this time.  ");
    // The next day is not barred.
    clock = DateTime(day.add_days(7), secs(9, 0));
    // A week later it is Wednesday again, so the same 8.00 to 12.00 block admits 9:00 and only the
    // barred date no longer matches.
    sign_in("BOB", "PW");
    EXPECT_EQ(app->user.who, "BOB   ");
}

TEST_F(LoginTest, StaleSessionOfThisWorkstationIsClosedWithTheAdvice) {
    add_user("BOB", "PW");
    data->open("sys_co").append({{"co_company", Value("DEMO")}, {"co_name", Value("Demo Trading Ltd")}});
    db::Cursor& ul = data->open("log_ul");
    auto session = [&](Date in, const char* ws, const char* company) {
        // ul_odate is left out, so each of these sessions counts as still open.
        ul.append({{"ul_who", Value("BOB")}, {"ul_netname", Value(ws)}, {"ul_idate", in},
                   {"ul_itime", Value("09:00:00")}, {"ul_company", Value(company)}});
        return ul.recno();
    };
    // Only this one is to be closed. The other three each miss one condition: another workstation,
    // opened today, or 31 days old.
    int64_t yesterday = session(day.add_days(-1), here, "DEMO");
    int64_t elsewhere = session(day.add_days(-1), "PC2 # bob", "DEMO");
    int64_t today = session(day, here, "DEMO");
    int64_t too_old = session(day.add_days(-31), here, "DEMO");
    sign_in("BOB", "PW");
    ASSERT_EQ(app->user.who, "BOB   ");
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "System not properly shut down?");
    // The advice gives the company's name, found in sys_co through the code DEMO held in the
    // session.
    EXPECT_NE(ui.last_message()->message.text.find("strongly recommend you re-index Demo Trading Ltd\n\nTo do this"),
              std::string::npos);
    ul.go(yesterday);
    EXPECT_EQ(ul.date("ul_odate"), day);
    EXPECT_EQ(ul.text("ul_otime"), "10:00:00");
    EXPECT_EQ(ul.trimmed("ul_company"), "*Closed*");
    for (int64_t open : {elsewhere, today, too_old}) {
        ul.go(open);
        EXPECT_TRUE(ul.date("ul_odate").blank()) << open;
    }
    // Four sessions were added above, so the new sign-in's own record is the fifth.
    EXPECT_EQ(app->user.sys_ul_recno, 5);

    // A stale session without a company names no company.
    ui.clear_messages();
    clock = DateTime(day.add_days(1), secs(10, 0));
    // The sign-in above left record 5 open without a company, and a day later that record is
    // itself stale. Record 3, for DEMO, is open from the same day, so the wording checked here
    // comes from the later of the two.
    sign_in("BOB", "PW");
    EXPECT_NE(ui.last_message()->message.text.find("re-index the last company/organization you were using.\n\n"),
              std::string::npos);
}

TEST_F(LoginTest, SupervisorFieldEditedByHandMakesNoSupervisor) {
    add_user("BOB", "PW");
    add_user("ANN", "PW", {{"us_allow", Value("N")}});
    // BOB's marker is genuine: he is a supervisor.
    std::string bobs = make_supervisor_marker(*app, "BOB");
    EXPECT_TRUE(super_user(*app, "BOB", bobs));
    // Copied into ANN's record, or made up, it is refused with the data problem message.
    for (const std::string& forged : {bobs, std::string(80, 'a'), std::string("Y")}) {
        // us_allow is "N", so the sign-in reaches the question whether ANN is a supervisor who may
        // override. That is where the marker is checked, giving the data message first and then
        // the refusal.
        set_user("ANN", {{"us_super", Value(forged)}});
        ui.clear_messages();
        sign_in("ANN", "PW");
        EXPECT_EQ(app->user.who, "");
        auto texts = ui.message_texts();
        ASSERT_EQ(texts.size(), 2u) << forged;
        EXPECT_TRUE(texts[0].starts_with("User record contains invalid data?"));
        EXPECT_NE(texts[0].find("Check the support pages on " + app->program.web_site + " for further"), std::string::npos);
        EXPECT_EQ(texts[1], "Login not allowed.  ");
    }
    // Signed in with BOB's marker in her record, ANN is no supervisor.
    set_user("ANN", {{"us_allow", Value("Y")}, {"us_super", Value(bobs)}});
    // With the flag on, the copied marker does not keep ANN out; it just gives her no supervisor
    // rights.
    sign_in("ANN", "PW");
    EXPECT_EQ(app->user.who, "ANN   ");
    EXPECT_FALSE(app->user.super);
    EXPECT_FALSE(super_user(*app, "ANN", ""));
}

TEST_F(LoginTest, AutomaticSignInSkipsOnlyTheQuestionOfWho) {
    add_user("ANN", "PW");
    add_user("FIRST", "");
    set_slot2(1);
    app->open("accounts_login");  // signs in and closes as it becomes active
    EXPECT_EQ(app->user.who, "FIRST ");
    EXPECT_EQ(session_records(), 1);
    // No script was registered, and no window ran modally: with an empty password there was
    // nothing left to ask.
    EXPECT_TRUE(ui.modal_runs().empty());
}

TEST_F(LoginTest, AutomaticSignInStillAsksThePasswordAndKeepsTheAccountRules) {
    add_user("FIRST", "PW");
    set_slot2(1);
    login([&](Form& f) {
        // Automatic sign-in fills in the ID, but FIRST has a password here, so the window stays
        // open for it.
        EXPECT_EQ(f.get<TextBox>("txt_user").value(), Value("FIRST "));
        type(f, "txt_password", "PW");
        app->click(f.get<Button>("cmd_login"));
    });
    EXPECT_EQ(app->user.who, "FIRST ");

    // Without a password, a barred date still refuses the automatic sign-in.
    set_user("FIRST", {{"us_pass", Value(sys::hash_password("", 1000))}});
    // FIRST has no us_logrest set, yet the date is still tested: barred dates do not depend on
    // that switch.
    data->open("sys_ur").append({{"ur_who", Value("FIRST")}, {"ur_date", day}});
    // The first half left FIRST signed in; without clearing this, the check below could not show a
    // refusal.
    app->user.who.clear();
    app->open("accounts_login");
    EXPECT_EQ(app->user.who, "");
    EXPECT_EQ(ui.last_message()->message.text, "Login not allowed today.  ");
}

TEST_F(LoginTest, UserDetailsAreLoaded) {
    sys::Bytes key = sys::installation_key(app->program.system_path);
    app->program.toolbar = "app_toolbar_default";
    create("sys_cd");
    db::Cursor& cd = data->open("sys_cd");
    // The code is the ID padded to six characters plus a number. The BOBBY1 row begins with the
    // same three letters and must not be taken as BOB's, hence the single address expected below.
    cd.append({{"cd_type", Value("U")}, {"cd_code", Value("BOB   1")}, {"cd_str1", Value("SALES   x")},
               {"cd_str2", Value(" sales@example.com ")}});
    cd.append({{"cd_type", Value("U")}, {"cd_code", Value("BOBBY1")}, {"cd_str1", Value("OTHER")},
               {"cd_str2", Value("x@example.com")}});
    add_user("BOB", "PW",
             {{"us_tooluse", Value("Y")}, {"us_bkgrnd", Decimal(0)}, {"us_prefs", Value("YYNYYN3")},
              {"us_bkurl", Value("www.example.com")}, {"us_theme", Value("N")},
              {"us_smtphst", Value(sys::seal_secret(key, "smtp.example.com"))},
              {"us_smtppwd", Value("tampered")}, {"us_formsiz", Decimal(3)}, {"us_fwidth", Decimal(1000)},
              {"us_autocom", Value("1020x3")}, {"us_company", Value("demo")}, {"us_window", Decimal(0)}});
    bool opened = false;
    // The user's "demo" must arrive here in capitals and without padding. Returning true also
    // keeps the chooser from opening.
    app->program.open_company = [&](const std::string& code) { return opened = code == "DEMO"; };
    sign_in("BOB", "PW");
    EXPECT_TRUE(opened);
    EXPECT_EQ(app->find_form("accounts_start"), nullptr);
    EXPECT_EQ(app->user.toolbar, "app_toolbar_default");
    // us_bkgrnd is 0, so the choice comes from the seventh character of us_prefs, "3".
    EXPECT_EQ(app->user.bkgrnd, 3);
    EXPECT_EQ(app->user.window, 1);
    EXPECT_FALSE(app->display.form_themes);
    EXPECT_EQ(app->user.smtp_host, "smtp.example.com");
    // The stored text was never sealed with the installation key, so it loads as empty instead of
    // being passed on as a password.
    EXPECT_EQ(app->user.smtp_password, "");
    EXPECT_EQ(app->app_form_width, 1251);
    // Each character of "1020x3" is one setting, counted from 1: the third gives 2 and the sixth
    // gives 3. The letter in fifth place and the seventh, past the end, both give 0.
    EXPECT_EQ(app->user.autocomp(1, 1), Value(1));
    EXPECT_EQ(app->user.autocomp(3, 1), Value(2));
    EXPECT_EQ(app->user.autocomp(5, 1), Value(0));
    EXPECT_EQ(app->user.autocomp(6, 1), Value(3));
    EXPECT_EQ(app->user.autocomp(7, 1), Value(0));
    ASSERT_EQ(app->user.emails_top, 1);
    // The first eight characters of cd_str1, which drops the "x", followed by cd_str2 trimmed.
    EXPECT_EQ(app->user.emails[0], "SALES   sales@example.com");

    // A start company that cannot be opened: the message, then the chooser.
    app->program.open_company = [](const std::string&) { return false; };
    sign_in("BOB", "PW");
    EXPECT_EQ(ui.last_message()->message.text, "Company/Organization code DEMO may no longer be valid?    ");
    EXPECT_EQ(ui.last_message()->message.title, "Failed to access company/organization");
    EXPECT_NE(app->find_form("accounts_start"), nullptr);
}

TEST_F(LoginTest, BackgroundChoice) {
    add_user("BOB", "PW");
    const std::tuple<int, const char*, int> cases[] = {{0, "YYNYYN3", 3}, {0, "YYNYYN0", 1}, {9, "YYNYYN3", 1},
                                                       {5, "YYNYYN3", 5}};
    // A us_bkgrnd of 5 is used as it is. Zero falls back to the seventh character of us_prefs, and
    // if that is 0 too the result is 1. Nine is out of range and gives 1 directly, although
    // us_prefs offers 3.
    for (auto [bk, prefs, want] : cases) {
        set_user("BOB", {{"us_bkgrnd", Decimal(bk)}, {"us_prefs", Value(prefs)}});
        db::Cursor& us = data->open("sys_us");
        // get_user_login_details is given no user ID; it reads the record on which the sys_us
        // cursor of this session stands, so the seek has to come first.
        us.seek_exact("BOB   ");
        get_user_login_details(Ctx{*app, *data});
        EXPECT_EQ(app->user.bkgrnd, want) << bk << prefs;
        data->close("sys_us");
    }
}

}  // namespace
}  // namespace acc::frame
