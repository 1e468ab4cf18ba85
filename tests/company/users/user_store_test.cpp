// The writes of the users' tables as engine calls: each refused call leaves the users'
// tables as they were, and deleting a user takes every row that names them.
#include <gtest/gtest.h>

#include "company/company_record.h"
#include "support/user_accounts_fixture.h"
#include "company/users/user_store.h"
#include "data/settings_slots.h"
#include "data/tables_users.h"
#include "support/ledger_check.h"

namespace acc::company::testing {
namespace {

using acc::testing::table_rows;

// Seeds one user, ANN, with a row in each table that names users, so a test can see what a call
// does to all of them. ann_ keeps the record number that delete_user takes.
class UserStoreTest : public UserAccountsTest {
protected:
    void SetUp() override {
        UserAccountsTest::SetUp();
        db::DataSession ds(app->environment());
        db::Cursor& us = ds.open("sys_us");
        us.append({{"us_who", Value("ANN")}, {"us_name", Value("Ann Smith")}});
        ann_ = us.recno();
        ds.open("sys_up").append({{"up_who", Value("ANN")}, {"up_company", Value("ACME")}, {"up_profile", Value("1")}});
        ds.open("sys_ur").append({{"ur_who", Value("ANN")}, {"ur_date", Value(wednesday)}});
        ds.open("log_ul").append({{"ul_who", Value("ANN")}, {"ul_idate", Value(wednesday)}});
    }
    // Snapshot of the tables' rows for comparing before and after. It takes in sys_st as well, so
    // a refused call that touched the settings would also show.
    std::vector<std::string> rows() {
        return table_rows(app->environment(), {"sys_us", "sys_up", "sys_ur", "log_ul", "sys_st"});
    }
    // Returns 0 when nothing matches. The key must be padded to the field widths, so ANN at ACME
    // is "ANN   " followed by "ACME    ".
    int64_t recno_of(const char* table, const std::string& key) {
        db::DataSession ds(app->environment());
        db::Cursor& t = ds.open(table);
        return t.seek_exact(key) ? t.recno() : 0;
    }
    int64_t ann_ = 0;
};

TEST_F(UserStoreTest, RefusedCallsLeaveTheUsersTablesAsTheyWere) {
    const int64_t profile = recno_of("sys_up", text::pad_right("ANN", 6) + text::pad_right("ACME", 8));
    const int64_t barred = recno_of("sys_ur", text::pad_right("ANN", 6) + wednesday.dtos());
    db::DataSession held(app->environment());
    db::Cursor& up = held.open("sys_up");
    // A second session keeps ANN's ACME profile locked until the test ends. Without this lock the
    // removal below would go through instead of giving profile_locked.
    ASSERT_TRUE(up.go(profile) && up.lock_record());
    const auto before = rows();

    db::DataSession ds(app->environment());
    const frame::Book book = app->book(ds);
    db::Cursor& us = ds.open("sys_us");
    us.set_order(data::sys_us::by_user);
    ASSERT_TRUE(us.seek_exact(text::pad_right("SUPER", 6)));
    EXPECT_FALSE(delete_user(book, us.recno()));  // the user signed in
    EXPECT_FALSE(delete_user(book, 99));
    // The two reasons tell a row that exists but is held (ACME) from one that was never there
    // (BETA).
    EXPECT_EQ(remove_company_access(book, "ANN", "ACME").reason(), profile_locked);
    EXPECT_EQ(remove_company_access(book, "ANN", "BETA").reason(), profile_not_found);
    EXPECT_FALSE(add_company_access(book, "ANN", "ACME"));
    EXPECT_FALSE(save_user_profile(book, 99, "3", Value("notes")));
    EXPECT_FALSE(add_login_restriction(book, "ANN", wednesday, "Again"));
    // A record number past ANN's barred date, so there is no restriction to remove.
    EXPECT_FALSE(remove_login_restriction(book, barred + 5));
    EXPECT_EQ(rows(), before);
}

TEST_F(UserStoreTest, DeletingAUserTakesTheirProfilesBarredDatesAndSessions) {
    db::DataSession ds(app->environment());
    ASSERT_TRUE(delete_user(app->book(ds), ann_));
    for (const char* t : {"sys_us", "sys_up", "sys_ur", "log_ul"}) EXPECT_EQ(rows_of(t, "ANN"), 0) << t;
    // The other user's row stays, which shows that the delete picks its rows by user.
    EXPECT_EQ(rows_of("sys_us", "SUPER"), 1);
}

TEST_F(UserStoreTest, AccessProfilesAndBarredDatesAreWrittenAsTheWindowsWroteThem) {
    db::DataSession ds(app->environment());
    const frame::Book book = app->book(ds);
    ASSERT_TRUE(add_company_access(book, "ANN", "BETA"));
    const int64_t beta = recno_of("sys_up", text::pad_right("ANN", 6) + text::pad_right("BETA", 8));
    ASSERT_NE(beta, 0);
    ASSERT_TRUE(save_user_profile(book, beta, "2222", Value("Looks after BETA")));
    {
        // Reads through a new session, so the values come from the table and not from a cursor the
        // calls have used.
        db::DataSession check(app->environment());
        db::Cursor& up = check.open("sys_up");
        up.go(beta);
        EXPECT_EQ(text::trim(up.text("up_profile")), "2222");
        EXPECT_EQ(up.text("up_notes"), "Looks after BETA");
        EXPECT_EQ(up.date("up_cdate"), wednesday);
    }
    ASSERT_TRUE(remove_company_access(book, "ANN", "BETA"));
    EXPECT_EQ(rows_of("sys_up", "ANN"), 1);

    const Date thursday_date = Date::from_ymd(2025, 3, 13);
    // The reason has 32 characters and the call still succeeds. The row is then found by user and
    // date, since the call does not hand back its record number.
    EXPECT_TRUE(add_login_restriction(book, "ANN", thursday_date, "A reason longer than twenty-five"));
    const int64_t thursday = recno_of("sys_ur", text::pad_right("ANN", 6) + thursday_date.dtos());
    ASSERT_NE(thursday, 0);
    ASSERT_TRUE(remove_login_restriction(book, thursday));
    EXPECT_EQ(rows_of("sys_ur", "ANN"), 1);

    // Passing false stores 1 in the setting, so the stored number must not be read as the argument
    // itself.
    set_sign_in_forced(book, false);
    db::DataSession check(app->environment());
    db::Cursor& st = check.open("sys_st");
    ASSERT_TRUE(st.go(data::sys_st::sign_in_mode));
    EXPECT_EQ(st.number(data::sys_st::sign_in_mode.field_name()), Decimal(1));
}

}  // namespace
}  // namespace acc::company::testing
