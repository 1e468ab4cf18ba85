// Table opening, record locks, warnings, event lines and the error handler's record.
#include <gtest/gtest.h>

#include <functional>

#include "frame/procs/data_access.h"
#include "support/frame_fixture.h"
#include "support/outside_process.h"
#include "platform/db/error.h"

namespace acc::frame::testing {
namespace {

const db::TableDef& items() {
    static const db::TableDef& d = db::Layouts::instance().declare(db::TableDef{
        .code = "tf_it", .field_notation = "it_code C(8); it_log M", .index_keys = {"it_code"}});
    return d;
}

class DataAccessTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        items();
        create("tf_it");
    }
    int count(const std::string& code) {
        db::DataSession ds(app->environment());
        return static_cast<int>(ds.open(code).count());
    }
};

// Engine calls learn the user's edition from the book the session gives them.
TEST_F(DataAccessTest, TheBookCarriesTheUsersEdition) {
    db::DataSession ds(app->environment()), other(app->environment());
    EXPECT_FALSE(app->book(ds).basic);
    app->user.basic = true;
    EXPECT_TRUE(app->book(ds).basic);
    EXPECT_TRUE(app->book(ds).over(other).basic);
}

TEST_F(DataAccessTest, OpenDataReportsFailureThroughLastErrorNumber) {
    db::DataSession ds(app->environment());
    Ctx c{*app, ds, "test_form"};
    app->errors.last_number = 0;
    EXPECT_EQ(open_data(c, "tf_it"), 0);
    EXPECT_EQ(app->errors.last_number, 0);
    EXPECT_EQ(ds.selected()->code(), "tf_it");

    app->errors.shown = false;  // the caller expects a failure
    EXPECT_NE(open_data(c, "tf_missing"), 0);
    EXPECT_EQ(app->errors.last_number, db::err_table_missing);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(count("log_er"), 1);  // recorded all the same
}

TEST_F(DataAccessTest, CheckOpenTouchesOnlyWhatItOpened) {
    db::DataSession ds(app->environment());
    Ctx c{*app, ds};
    std::string h = check_open(c, "tf_it");
    EXPECT_EQ(h, "tf_it");
    db::Cursor& cur = ds.get("tf_it");
    cur.append({{"it_code", "A"}});
    cur.append({{"it_code", "B"}});
    int64_t at = cur.recno();
    EXPECT_EQ(check_open(c, "tf_it"), "");  // already open: pointer left alone
    EXPECT_EQ(cur.recno(), at);
    check_close(c, "");
    EXPECT_TRUE(ds.is_open("tf_it"));
    check_close(c, h);
    EXPECT_FALSE(ds.is_open("tf_it"));
    close_data(c, "tf_it");  // not open: nothing happens
}

// A borrowed table is given back on the caller's record as it now stands, whichever way
// the procedure wrote: through the work area it borrowed (which keeps what it wrote),
// through another work area of the same table, or by deleting the record (no place to
// stand: the caller is at the end).
TEST_F(DataAccessTest, ABorrowedTableGoesBackOnTheCallersRecordAsItNowStands) {
    struct Case {
        const char* what;
        std::function<void(db::DataSession&, int64_t first)> procedure;
        bool at_end;
        const char* log;
    };
    const Case cases[] = {
        {"its own record rewritten", [](db::DataSession& ds, int64_t) {
             Borrowed t(ds);
             t.open("tf_it").replace("it_log", Value("mine"));
         }, false, "mine"},
        {"another record written, then its own",
         [](db::DataSession& ds, int64_t first) {
             Borrowed t(ds);
             db::Cursor& it = t.open("tf_it");
             const int64_t here = it.recno();
             ASSERT_TRUE(it.replace_at(first, {{"it_log", Value("first")}}));
             it.replace("it_log", Value("both"));
             EXPECT_EQ(it.recno(), here);
         }, false, "both"},
        {"written by another work area", [](db::DataSession& ds, int64_t first) {
             Borrowed t(ds);
             t.open("tf_it");
             db::Cursor& other = ds.open_as("tf_it", "tf_it2");
             ASSERT_TRUE(other.go(first + 2));
             other.replace("it_log", Value("theirs"));
             ds.close("tf_it2");
         }, false, "theirs"},
        {"deleted", [](db::DataSession& ds, int64_t) {
             Borrowed t(ds);
             t.open("tf_it").delete_record();
         }, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        db::DataSession ds(app->environment());
        db::Cursor& cur = ds.open("tf_it");
        cur.append({{"it_code", "A"}, {"it_log", Value("old")}});
        const int64_t first = cur.recno();
        for (const char* code : {"B", "C", "D"}) cur.append({{"it_code", code}, {"it_log", Value("old")}});
        ASSERT_TRUE(cur.go(first + 2));
        ASSERT_EQ(cur.trimmed("it_log"), "old");
        k.procedure(ds, first);
        EXPECT_EQ(cur.eof(), k.at_end);
        EXPECT_EQ(cur.recno(), k.at_end ? 0 : first + 2);
        EXPECT_EQ(cur.trimmed("it_log"), k.log);
        EXPECT_EQ(cur.trimmed("it_code"), k.at_end ? "" : "C");
        ds.close("tf_it");
        db::DataSession clear(app->environment());
        db::Cursor& gone = clear.open("tf_it");
        for (bool ok = gone.go_top(); ok; ok = gone.skip(1)) gone.delete_record();
    }
}

// The caller gets back what its own moves told (found, end of table), whatever the
// procedure's moves told; an empty table stays at both ends.
TEST_F(DataAccessTest, ABorrowedTableGivesBackWhatTheCallersMovesTold) {
    db::DataSession ds(app->environment());
    db::Cursor& cur = ds.open("tf_it");
    auto borrow = [&](const char* seek) {
        Borrowed t(ds);
        t.open("tf_it").seek(seek);
    };
    EXPECT_FALSE(cur.go_top());  // empty
    borrow("Z");
    EXPECT_TRUE(cur.eof() && cur.bof());
    for (const char* code : {"A", "B"}) cur.append({{"it_code", code}});
    ASSERT_TRUE(cur.seek("B"));
    borrow("Z");  // not found, at the end
    EXPECT_TRUE(cur.found());
    EXPECT_FALSE(cur.eof());
    EXPECT_EQ(cur.trimmed("it_code"), "B");
    EXPECT_FALSE(cur.seek("Q"));
    borrow("A");  // found
    EXPECT_FALSE(cur.found());
    EXPECT_TRUE(cur.eof());
    ASSERT_TRUE(cur.go_top());
    EXPECT_FALSE(cur.skip(-1));
    borrow("B");
    EXPECT_TRUE(cur.bof());
    EXPECT_EQ(cur.trimmed("it_code"), "A");
}

// The caller's record is read again only when the caller next uses it. Another process
// that deletes or rewrites it in between (the sqlite3 shell, its own process) comes after
// the put-back as far as the caller can tell: a deletion leaves the caller on the record
// it had (moves go on from it), a rewrite shows. The same holds when the procedure lent
// the table on to another one, and when the procedure wrote to the table itself.
TEST_F(DataAccessTest, AnotherProcessChangingTheCallersRecordAfterThePutBack) {
    if (!acc::testing::have_sqlite3_shell()) GTEST_SKIP() << "the sqlite3 shell is not installed";
    const std::string file = root + "/data/" + db::database_file_name;
    struct Case {
        const char* what;
        std::function<void(db::DataSession&)> procedure;
        const char* outside;  // run on the caller's record, _recno ?N
        const char* log;      // the caller's record's log then
    };
    auto visit = [](db::DataSession& ds, const char* code) {
        Borrowed t(ds);
        db::Cursor& it = t.open("tf_it");
        ASSERT_TRUE(it.seek(code));
        EXPECT_EQ(it.trimmed("it_code"), code);
    };
    const Case cases[] = {
        {"deleted", [&](db::DataSession& ds) { visit(ds, "A"); }, "UPDATE tf_it SET _del=1", "old"},
        {"rewritten", [&](db::DataSession& ds) { visit(ds, "A"); }, "UPDATE tf_it SET it_log='theirs'", "theirs"},
        {"deleted, the table lent on",
         [&](db::DataSession& ds) {
             Borrowed t(ds);
             db::Cursor& it = t.open("tf_it");
             ASSERT_TRUE(it.seek("B"));
             visit(ds, "A");
             EXPECT_EQ(it.trimmed("it_code"), "B");  // the inner put-back
             EXPECT_EQ(it.skip(1) ? it.trimmed("it_code") : "", "C");
         },
         "UPDATE tf_it SET _del=1", "old"},
        {"deleted after the procedure wrote",
         [&](db::DataSession& ds) {
             Borrowed t(ds);
             db::Cursor& it = t.open("tf_it");
             ASSERT_TRUE(it.seek("A"));
             it.replace("it_log", Value("procedure"));
             ASSERT_TRUE(it.seek("C"));
             it.replace("it_log", Value("mine"));
             ASSERT_TRUE(it.seek("D"));
         },
         "UPDATE tf_it SET _del=1", "mine"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        {
            db::DataSession ds(app->environment());
            db::Cursor& cur = ds.open("tf_it");
            for (const char* code : {"A", "B", "C", "D"}) cur.append({{"it_code", code}, {"it_log", Value("old")}});
            ASSERT_TRUE(cur.seek("C"));
            const int64_t here = cur.recno();
            k.procedure(ds);
            EXPECT_EQ(acc::testing::run_sqlite3(file, std::string(k.outside) + " WHERE _recno=" + std::to_string(here)),
                      "");
            EXPECT_FALSE(cur.eof());
            EXPECT_TRUE(cur.found());
            EXPECT_EQ(cur.recno(), here);
            EXPECT_EQ(cur.trimmed("it_code"), "C");
            EXPECT_EQ(cur.trimmed("it_log"), k.log);
            EXPECT_FALSE(cur.deleted());
            ASSERT_TRUE(cur.skip(1));
            EXPECT_EQ(cur.trimmed("it_code"), "D");
            ASSERT_TRUE(cur.skip(-1));
            EXPECT_EQ(cur.trimmed("it_code"), std::string_view(k.outside).find("_del") != std::string_view::npos ? "B" : "C");
        }
        ASSERT_EQ(acc::testing::run_sqlite3(file, "DELETE FROM tf_it"), "");
    }
}

TEST_F(DataAccessTest, RecLockFormsAgainstAnotherSession) {
    db::DataSession mine(app->environment()), theirs(app->environment());
    Ctx c{*app, mine};
    open_data(c, "tf_it");
    mine.get("tf_it").append({{"it_code", "A"}});
    db::Cursor& t = theirs.open("tf_it");
    ASSERT_TRUE(t.lock_record());

    const std::string msg = "Customer record locked by another form or user.  It must be released before this "
                            "transaction can be posted.";
    EXPECT_FALSE(rec_lock(c, msg));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.text, msg);
    EXPECT_FALSE(rec_lock(c));  // no argument: one silent attempt
    EXPECT_EQ(ui.messages().size(), 1u);
    t.unlock_record();
    EXPECT_TRUE(rec_lock(c, msg, true));
}

TEST_F(DataAccessTest, WarningIsShownAndLogged) {
    db::DataSession ds(app->environment());
    Ctx c{*app, ds, "sc_get_stock"};
    warning(c, "Stock item could not be found?");
    ASSERT_EQ(ui.messages().size(), 1u);
    app->errors.warnings_shown = false;
    warning(c, "Second\rline?");
    EXPECT_EQ(ui.messages().size(), 1u);
    db::DataSession r(app->environment());
    db::Cursor& w = r.open("warning");
    EXPECT_EQ(w.count(), 2);
    w.go(2);
    EXPECT_EQ(w.trimmed("w_prog"), "sc_get_stock");
    EXPECT_EQ(w.trimmed("w_user"), "TEST");
    EXPECT_EQ(w.trimmed("w_ledger"), "DEMO");
    EXPECT_EQ(w.text("w_msg"), "Second\rline?");
}

TEST_F(DataAccessTest, AddLogAppendsOneLineAndRecordErrorKeepsTheErrorState) {
    std::string memo = add_log(*app, "", "Posted");
    memo = add_log(*app, memo, "Deleted");
    EXPECT_EQ(std::count(memo.begin(), memo.end(), '\n'), 2);
    EXPECT_TRUE(memo.ends_with(" TEST Deleted\r\n")) << memo;
    app->errors.last_number = 0;
    record_error(*app, "sc_st record for item X not found?", "sc_get_stock");
    EXPECT_EQ(app->errors.last_number, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(count("log_er"), 1);
}

TEST_F(DataAccessTest, ErrorInAnEventIsRecordedAndTheDialogAnswerHonoured) {
    std::vector<int> dialogs;
    app->errors.dialog = [&](int n, const std::string&, const std::string&, int) {
        dialogs.push_back(n);
        return 8;  // Ignore All
    };
    auto fail = [] { throw db::DbError(db::err_record_in_use, "Record is in use"); };
    EXPECT_FALSE(app->dispatch(nullptr, "menu action", fail));
    EXPECT_FALSE(app->dispatch(nullptr, "menu action", fail));  // ignored from now on
    EXPECT_EQ(dialogs, std::vector<int>{db::err_record_in_use});
    EXPECT_EQ(app->errors.last_number, db::err_record_in_use);
    EXPECT_EQ(count("log_er"), 2);
    db::DataSession ds(app->environment());
    db::Cursor& e = ds.open("log_er");
    e.go(1);
    EXPECT_EQ(e.trimmed("er_resp"), "Ignore All");
    EXPECT_EQ(e.number("er_enum"), Decimal(db::err_record_in_use));
    EXPECT_EQ(e.trimmed("er_prg1"), "menu action");
}

}  // namespace
}  // namespace acc::frame::testing
