// The list of users logged in with the forced log-out, the login history and the user
// picker, driven as a user would over a session log the test writes.
#include <gtest/gtest.h>

#include "company/windows/users/session_list.h"
#include "platform/forms/keys.h"
#include "support/user_accounts_fixture.h"

namespace acc::company::testing {
namespace {

// Adds session and user records to the accounts fixture. A company counts as open once app_ledger
// is filled; without one the user list comes up as a modal window and needs an on_modal handler.
class UserSessionsTest : public UserAccountsTest {
protected:
    void SetUp() override {
        UserAccountsTest::SetUp();
        change_company(*app, [](CompanyContext& c) { c.app_ledger = "ACME"; });  // a company open
    }
    // A session record; an empty `out` leaves it open.
    int64_t session(const std::string& who, const std::string& pc, Date in, const std::string& itime,
                    const std::string& company = "", Date out = Date(), const std::string& otime = "") {
        db::DataSession ds(app->environment());
        db::Cursor& ul = ds.open("log_ul");
        ul.append({{"ul_who", Value(who)}, {"ul_netname", Value(pc)}, {"ul_idate", Value(in)},
                   {"ul_itime", Value(itime)}, {"ul_odate", Value(out)}, {"ul_otime", Value(otime)},
                   {"ul_company", Value(company)}});
        return ul.recno();
    }
    void user(const std::string& who, const std::string& name, const std::string& email = "") {
        db::DataSession ds(app->environment());
        ds.open("sys_us").append({{"us_who", Value(who)}, {"us_name", Value(name)}, {"us_email", Value(email)}});
    }
    Form& open(const std::string& name, std::vector<Value> p = {}) {
        Form* f = app->open(name, std::move(p));
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
};

// Open sessions are listed in the order they were written, and ANN's closed session of the day
// before is left out. SUPER has two sessions, yet one is marked, so the mark depends on the
// workstation and not on the user.
TEST_F(UserSessionsTest, TheListShowsOpenSessionsAndMarksThisWorkstationsOwn) {
    user("ANN", "Annabel Smith-Jonesy", "ann@example.com");  // a name of 20 characters
    session("SUPER", "PC1 # ann", wednesday, "09:15:02", "ACME");
    session("SUPER", "PC2 # bob", wednesday, "09:20:00");  // at the company chooser
    session("ANN", "PC3 # ann", wednesday, "08:00:00", "BETA");
    session("ANN", "PC3 # ann", wednesday.add_days(-1), "08:00:00", "Logout", wednesday.add_days(-1), "17:00:00");
    session("GONE", "PC4 # x", wednesday, "07:00:00");
    Form& f = open("app_user_list");
    auto& list = f.get<ListBox>("lst_users");
    ASSERT_EQ(list.row_count(), 4);
    EXPECT_EQ(f["lbl_count_value"].caption(), "  4");
    // Columns by position: mark 0, user 2, name 10, company 30, login time 40, an eight-character
    // number 54, e-mail 62 with 60 characters. The visible text in the next check ends after the
    // time.
    EXPECT_EQ(list.row(1), "* SUPER   Supervisor          ACME      12/03/25 09:15       1" + std::string(60, ' '));
    EXPECT_EQ(list.visible_text(2), "  SUPER   Supervisor                    12/03/25 09:20");
    // A name of 20 characters fills its column, so the company follows with no space between. Code
    // that splits a row must cut by position.
    EXPECT_EQ(list.row(3).substr(0, 54), "  ANN     Annabel Smith-JonesyBETA      12/03/25 08:00");
    EXPECT_EQ(text::trim(list.row(3).substr(62)), "ann@example.com");
    // GONE has no user record; the session is still listed, with a placeholder for the name.
    EXPECT_EQ(list.row(4).substr(10, 20), "Not found?          ");

    // A user without an e-mail address cannot be e-mailed; one with an address only
    // while internet functions are available.
    app->program.internet = true;
    app->select_row(list, 1);
    EXPECT_FALSE(f["cmd_email"].enabled());
    app->select_row(list, 3);
    EXPECT_TRUE(f["cmd_email"].enabled());
    app->click(f.get<Button>("cmd_email"));
    EXPECT_EQ(ui.shell_opened.back(), "mailto:ann@example.com");
    app->program.internet = false;
    app->select_row(list, 3);
    EXPECT_FALSE(f["cmd_email"].enabled());
}

// Follows one forced log-out through the prompt, the list and the log record, then tries the same
// on a session that has ended since the list was built.
TEST_F(UserSessionsTest, ForcedLogOutWritesTheRecordOnlyWhileTheSessionIsOpen) {
    user("ANN", "Ann Smith");
    // The number is kept to find the record later. The next session is appended straight after it,
    // so its number is ann + 1.
    int64_t ann = session("ANN", "PC3 # ann", wednesday, "08:00:00", "BETA");
    session("ANN", "PC4 # ann", wednesday, "08:30:00", "ACME");
    // The time is given as seconds since midnight, here 10:05:09. The record receives "10:05", as
    // forced endings are stored without seconds.
    clock = DateTime(wednesday, 10 * 3600 + 5 * 60 + 9);
    Form& f = open("app_user_list");
    auto& list = f.get<ListBox>("lst_users");
    app->select_row(list, 1);
    ASSERT_TRUE(f["cmd_logout"].enabled());
    // Answering No must leave both rows in place. The expected text is just the start of the
    // message, as the shorter one below shows.
    ui.expect_message("Do you want to log out user Ann Smith from company/organization BETA?\n\n(WARNING:",
                      Answer::No);
    app->click(f.get<Button>("cmd_logout"));
    EXPECT_EQ(list.row_count(), 2);
    ui.expect_message("Do you want to log out user Ann Smith", Answer::Yes);
    app->click(f.get<Button>("cmd_logout"));
    EXPECT_EQ(list.row_count(), 1);  // gone from the list at once
    EXPECT_EQ(f["lbl_count_value"].caption(), "  1");
    {
        db::DataSession ds(app->environment());
        db::Cursor& ul = ds.open("log_ul");
        ASSERT_TRUE(ul.go(ann));
        EXPECT_EQ(ul.date("ul_odate"), wednesday);
        EXPECT_EQ(ul.trimmed("ul_otime"), "10:05");
        // The ending replaces the company, so BETA can no longer be read from this record.
        EXPECT_EQ(ul.trimmed("ul_company"), "*Forced*");
    }

    // The list is a snapshot: a session that ended meanwhile keeps its own ending.
    {
        db::DataSession ds(app->environment());
        db::Cursor& ul = ds.open("log_ul");
        ASSERT_TRUE(ul.go(ann + 1));
        // Closes the second session behind the window's back. The list was built earlier and still
        // offers it for log-out.
        ul.replace({{"ul_odate", Value(wednesday)}, {"ul_otime", Value("10:00:00")}, {"ul_company", Value("Logout")}});
        // force_logout looks at the record again instead of relying on the list, and reports an
        // ended session or an unknown number without writing.
        EXPECT_EQ(force_logout(ul, ann + 1, clock), ForcedLogout::already_closed);
        EXPECT_EQ(force_logout(ul, 99, clock), ForcedLogout::not_found);
    }
    app->select_row(list, 1);
    ui.expect_message("Do you want to log out user Ann Smith", Answer::Yes);
    ui.expect_message("This user has already logged out.  ", Answer::Ok);
    app->click(f.get<Button>("cmd_logout"));
    // The stale row is dropped even though nothing was written, and an empty list disables
    // printing.
    EXPECT_EQ(list.row_count(), 0);
    EXPECT_FALSE(f["cmd_print"].enabled());
    EXPECT_EQ(f["lbl_count_value"].caption(), "  0");
    db::DataSession ds(app->environment());
    db::Cursor& ul = ds.open("log_ul");
    ASSERT_TRUE(ul.go(ann + 1));
    // The ending is still "Logout"; overwriting it with "*Forced*" would falsify the history.
    EXPECT_EQ(ul.trimmed("ul_company"), "Logout");
}

TEST_F(UserSessionsTest, OnlyASupervisorOrFullGeneralAccessMayForceOutOrSeeTheHistory) {
    session("SUPER", "PC2 # bob", wednesday, "09:20:00");
    struct Case {
        bool super, company;
        char general;
        // A supervisor needs neither a company nor the access digit. Others need a company open
        // and '0' at index 1 of its profile: '1' is too little, and '0' without a company counts
        // for nothing.
        bool may;
    } cases[] = {{true, false, '3', true}, {false, true, '0', true}, {false, true, '1', false},
                 {false, false, '0', false}};
    for (const Case& c : cases) {
        app->user.super = c.super;
        change_company(*app, [&](CompanyContext& co) {
            co.app_ledger = c.company ? "ACME" : "";
            // Every other area is shut, so the result can come from the digit at index 1 alone.
            co.user_profile = std::string(100, '3');
            co.user_profile[1] = c.general;
        });
        ASSERT_EQ(app->company_open(), c.company);
        auto check = [&](Form& f) {
            app->select_row(f.get<ListBox>("lst_users"), 1);
            EXPECT_EQ(f["cmd_logout"].enabled(), c.may) << c.super << c.general;
            EXPECT_EQ(f["cmd_activity"].enabled(), c.may);
            EXPECT_EQ(f["cmd_users"].enabled(), c.super);
            // Releasing the window lets the next case open a new one under its own rights.
            app->release(f);
        };
        if (c.company) {
            check(open("app_user_list"));
        } else {  // from the company chooser: modal
            // The handler must be set before the open, because a modal window runs its whole life
            // inside that call.
            ui.on_modal("app_user_list", check);
            app->open("app_user_list");
        }
    }
}

TEST_F(UserSessionsTest, ForcingOutTheOwnSessionEndsItAtTheNextWindow) {
    // A real login writes the session record, so the single row listed is the one this program is
    // running under.
    ASSERT_TRUE(login("SUPER", ""));
    change_company(*app, [](CompanyContext& c) { c.app_ledger = "ACME"; });
    Form& f = open("app_user_list");
    auto& list = f.get<ListBox>("lst_users");
    ASSERT_EQ(list.row_count(), 1);
    EXPECT_EQ(list.row(1).substr(0, 2), "* ");
    app->select_row(list, 1);
    ui.expect_message("Do you want to log out user Supervisor", Answer::Yes);
    app->click(f.get<Button>("cmd_logout"));
    // Forcing out the own session changes the record but does not stop the program at that moment.
    // The log-out is noticed when the next window is opened, which is why open is called once
    // more.
    ui.expect_message("You have been logged out.  Velmorant Accounts system will now close down.  ", Answer::Ok);
    app->open("app_user_list");
    EXPECT_TRUE(ui.all_used());
}

// The sessions are written oldest first and must come back in reverse, without BOB's.
TEST_F(UserSessionsTest, LoginHistoryNewestFirstWithEveryEnding) {
    user("ANN", "Ann Smith");
    session("ANN", "PC3 # ann", wednesday.add_days(-2), "08:00:00", "Logout", wednesday.add_days(-2), "17:00:10");
    session("ANN", "PC3 # ann", wednesday.add_days(-1), "08:00:00", "*Closed*", wednesday, "07:59:00");
    session("ANN", "PC3 # ann", wednesday, "08:00:00", "*Forced*", wednesday, "10:05");
    session("ANN", "PC3 # ann", wednesday, "11:30:00", "BETA");
    session("BOB", "PC9 # bob", wednesday, "12:00:00", "ACME");
    Form& f = open("setup_user_activity", {Value("ANN")});
    EXPECT_EQ(f["lbl_name_value"].caption(), "Ann Smith");
    auto& list = f.get<ListBox>("lst_activity");
    ASSERT_EQ(list.row_count(), 4);
    // An open session leaves the log-out column blank: 14 characters for date and time with a gap
    // of two on either side make the 18 spaces.
    EXPECT_EQ(list.row(1), "12/03/25 11:30" + std::string(18, ' ') + "BETA      PC3 # ann");
    EXPECT_EQ(list.row(2), "12/03/25 08:00  12/03/25 10:05  *Forced*  PC3 # ann");
    EXPECT_EQ(list.row(3), "11/03/25 08:00  12/03/25 07:59  *Closed*  PC3 # ann");
    // Stored seconds are cut from the display, 17:00:10 showing as 17:00. A forced ending has
    // none, and its "10:05" is shown as it stands.
    EXPECT_EQ(list.row(4), "10/03/25 08:00  10/03/25 17:00  Logout    PC3 # ann");
    app->release(f);

    ui.expect_message("User record could not be located?  ", Answer::Ok);
    Form* none = app->open("setup_user_activity", {Value("NOBODY")});
    // Either outcome will do: no window at all, or one that has already closed itself.
    EXPECT_TRUE(none == nullptr || !app->is_open(none));
}

TEST_F(UserSessionsTest, HistoryKeepsTheThousandMostRecentLogins) {
    user("ANN", "Ann Smith");
    {
        db::DataSession ds(app->environment());
        db::Cursor& ul = ds.open("log_ul");
        db::Transaction t(app->environment().database(db::Folder::System));
        // Two logins a day going backwards: even i at 14:00, odd i at 08:00. Integer division puts
        // i = 0 and 1 on the same day, 2 and 3 on the day before.
        for (int i = 0; i < 1001; ++i)
            ul.append({{"ul_who", Value("ANN")}, {"ul_idate", Value(wednesday.add_days(-i / 2))},
                       {"ul_itime", Value(i % 2 ? "08:00:00" : "14:00:00")}});
        t.commit();
    }
    Form& f = open("setup_user_activity", {Value("ANN")});
    auto& list = f.get<ListBox>("lst_activity");
    ASSERT_EQ(list.row_count(), 1000);
    EXPECT_EQ(list.row(1).substr(0, 14), "12/03/25 14:00");
    EXPECT_EQ(list.row(2).substr(0, 14), "12/03/25 08:00");
    // Row 1000 is i = 999, the 08:00 login 499 days back. The oldest, i = 1000 at 14:00 on the day
    // before that, falls outside the limit.
    EXPECT_EQ(list.row(1000).substr(0, 14), "30/10/23 08:00");
}

// The picker is modal, so its handler is set first and runs inside call. The handler acts on the
// window, and call then returns the chosen id or an empty string.
TEST_F(UserSessionsTest, PickerHandsBackASixCharacterIdOrNothing) {
    user("ANN", "Ann Smith");
    ui.on_modal("find_user", [&](Form& p) {
        EXPECT_EQ(app->app_modal, 1);
        auto& list = p.get<ListBox>("lst_users");
        ASSERT_EQ(list.row_count(), 2);
        // The id column is 10 wide here, but the value handed back is padded to 6, the width user
        // ids have in record keys.
        EXPECT_EQ(list.row(1), "ANN       Ann Smith           ");
        EXPECT_TRUE(p["cmd_setup"].enabled());
        app->select_row(list, 1);
    });
    EXPECT_EQ(app->call("find_user"), Value("ANN   "));
    EXPECT_EQ(app->app_modal, 0);
    ui.on_modal("find_user", [&](Form& f) { app->click(f.get<Button>("cmd_cancel")); });
    EXPECT_EQ(app->call("find_user"), Value(std::string()));
    ui.on_modal("find_user", [&](Form& f) { app->press_key(f, forms::key::escape); });
    EXPECT_EQ(app->call("find_user"), Value(std::string()));
    app->user.super = false;
    ui.on_modal("find_user", [&](Form& f) {
        EXPECT_FALSE(f["cmd_setup"].enabled());
        // A second picker goes at once, leaving the first.
        ui.on_modal("find_user", [&](Form&) {});
        // Calling the picker from within its own handler must return empty straight away and
        // neither stack a second window nor close the first.
        EXPECT_EQ(app->call("find_user"), Value(std::string()));
        EXPECT_EQ(app->forms_open("find_user"), 1);
        app->click(f.get<Button>("cmd_cancel"));
    });
    app->call("find_user");
}

}  // namespace
}  // namespace acc::company::testing
