// Deleting a company and copying another company's data into one, through the Delete
// and Copy From buttons of the company details window: what goes, what stays, the
// messages, and the refusals for a non-supervisor and while another session is inside
// the company. The company picker is driven as the copy's source chooser.
#include "company/company_copy.h"

#include <gtest/gtest.h>

#include <utility>

#include "company/windows/company_picker.h"
#include "support/company_test_fixture.h"
#include "frame/startup/exclusive.h"
#include "support/outside_process.h"

namespace acc::company {
namespace {

using forms::Answer;
using testing::CompanyWindowTest;
namespace fs = std::filesystem;
using frame::CompanyContext;
using frame::testing::change_company;

// ACME is the company with data and BETA starts as a bare record, so a test picks its case by
// which of the two it opens and which it picks as the source. The tests queue their answers first,
// then call press(), which opens the details window and comes back when it has closed.
class CompanyCopyTest : public CompanyWindowTest {
protected:
    // The uneven start matters to the expected messages: ACME gets a data folder with a layout and
    // an empty docs folder but no reports folder, while BETA gets no folders. One rights row for
    // each company lets a test tell a filtered delete from one that empties the table.
    void SetUp() override {
        CompanyWindowTest::SetUp();
        add_company("ACME", "Acme Ltd");
        add_company("BETA", "Beta Ltd");
        give_data(default_root("ACME") + "data");
        fs::create_directories(default_root("ACME") + "data/layouts");
        fs::create_directories(default_root("ACME") + "docs");
        std::ofstream(default_root("ACME") + "data/layouts/sli00001.lay") << "layout";
        add_rights("ALICE", "ACME");
        add_rights("BOB", "BETA");
    }
    void add_rights(const char* who, const char* company) {
        db::DataSession ds(app->environment());
        ds.open("sys_up").append({{"up_who", Value(who)}, {"up_company", Value(company)}});
    }
    int rights_rows(const char* company) {
        db::DataSession ds(app->environment());
        int n = 0;
        // Returning true keeps the scan going to the last row, so the count covers the whole
        // table.
        ds.open("sys_up").scan("", [&](db::Cursor& r) {
            n += r.trimmed("up_company") == company;
            return true;
        });
        return n;
    }
    // Opens the details of a company and presses one button in them.
    bool press(const std::string& code, const char* button) {
        // Read right after the click and before the cancel below, so true means that the button
        // itself closed the window. A refusal or a failed copy leaves it open and gives false.
        bool closed = false;
        ui.on_modal("accounts_company_details", [&](forms::Form& f) {
            app->click(f[button]);
            closed = !f.is_open();
            if (f.is_open()) app->click(f["cmd_cancel"]);
        });
        // Queued after the details script because the picker opens from inside that window. The
        // exchange empties picked_, so a later press() without a new pick() does not queue a
        // picker that nothing opens.
        if (!picked_.empty()) queue_pick(std::exchange(picked_, {}));
        app->open("accounts_company_details", {Value(code)});
        return closed;
    }
    // Another user's session inside a company.
    std::unique_ptr<frame::Session> other_inside(const std::string& code) {
        // The second session has its own scripted user but shares the registry and, through the
        // system path, the company records. Its folders must be set and applied before it takes
        // the hold, since the hold is meant for the company it is inside.
        auto s = std::make_unique<frame::Session>(other_ui, registry);
        s->program.system_path = app->program.system_path;
        change_company(*s, [&](CompanyContext& c) {
            c.app_data_path = default_root(code) + "data/";
            c.app_report_path = default_root(code) + "reports/";
        });
        s->apply_folders();
        EXPECT_TRUE(frame::take_company_hold(*s, false));
        // The caller owns the session and with it the hold: destroying the pointer is how a test
        // makes the other user leave.
        return s;
    }
    // The picker, opened from the details window, chooses that company.
    void pick(const std::string& code) { picked_ = code; }
    void queue_pick(const std::string& code) {
        // The code is captured by value because the script runs later, when the temporary string
        // handed over by press() is already gone.
        ui.on_modal("find_company", [code](forms::Form& f) {
            auto& list = f.get<forms::ListBox>("lst_companies");
            // Rows count from 1 and begin with the code padded to 8 characters, so "BETA" is
            // compared after trimming the first 8.
            for (int i = 1; i <= list.row_count(); ++i)
                if (text::trim(list.row(i).substr(0, 8)) == code) {
                    f.runtime().select_row(list, i);
                    return;
                }
            FAIL() << code << " not listed";
        });
    }
    forms::ScriptedUi other_ui;
    std::string picked_;
};

TEST_F(CompanyCopyTest, DeleteRemovesFolderRightsAndRecord) {
    ui.expect_message("Are you sure you want to delete this company/organization?", Answer::Yes);
    EXPECT_TRUE(press("ACME", "cmd_delete"));
    EXPECT_FALSE(fs::exists(default_root("ACME")));
    EXPECT_FALSE(find_company(*app, "ACME"));
    EXPECT_EQ(rights_rows("ACME"), 0);
    // BETA's row shows that the delete took the rights of the one company and not the whole table.
    EXPECT_EQ(rights_rows("BETA"), 1);
}

// This test scripts the window itself instead of using press(), because it must look at the
// buttons after the refusal and before the window is cancelled.
TEST_F(CompanyCopyTest, DeleteAnsweredNoLeavesEverythingAndEnablesTheButtons) {
    ui.on_modal("accounts_company_details", [&](forms::Form& f) {
        ui.expect_message("Are you sure", Answer::No);
        ASSERT_TRUE(app->click(f["cmd_delete"]));
        ASSERT_TRUE(f.is_open());
        for (const char* b : {"cmd_help", "cmd_notes", "cmd_delete", "cmd_copy", "cmd_ok"})
            EXPECT_TRUE(f[b].enabled()) << b;
        app->click(f["cmd_cancel"]);
    });
    app->open("accounts_company_details", {Value("ACME")});
    EXPECT_TRUE(fs::exists(default_root("ACME") + "data/extra.txt"));
    EXPECT_TRUE(find_company(*app, "ACME"));
}

// The location decides both the wording of the question and the outcome: the record goes, but the
// files under the alternative folder stay.
TEST_F(CompanyCopyTest, DeleteAtAnAlternativeLocationKeepsTheData) {
    const std::string remote = root + "/remote/";
    give_data(remote + "data");
    add_company("FAR", "Far Ltd", remote);
    ui.expect_message("As this data is remote", Answer::Yes);
    EXPECT_TRUE(press("FAR", "cmd_delete"));
    EXPECT_FALSE(find_company(*app, "FAR"));
    EXPECT_TRUE(fs::exists(remote + "data/extra.txt"));
}

TEST_F(CompanyCopyTest, DeleteAndCopyAreRefusedForANonSupervisor) {
    app->user.super = false;
    // The buttons are disabled for them, and the runs refuse on their own as well.
    ui.on_modal("accounts_company_details", [&](forms::Form& f) {
        EXPECT_FALSE(f["cmd_delete"].enabled());
        EXPECT_FALSE(f["cmd_copy"].enabled());
        auto& w = static_cast<frame::Window&>(f);
        // Building the run by hand goes past the disabled buttons and reaches the functions' own
        // check of the user's rights.
        CompanyRun run{w.ctx(), "ACME", "Acme Ltd", "", false};
        EXPECT_EQ(company_delete(run), RunEnd::stopped);
        // The save callback fails the test if it is called, which proves that the refusal comes
        // before the record is saved.
        EXPECT_EQ(company_copy_from(run, [] { FAIL() << "saved"; }), RunEnd::stopped);
        app->click(f["cmd_cancel"]);
    });
    app->open("accounts_company_details", {Value("ACME")});
    EXPECT_EQ(titles(), (std::vector<std::string>{supervisor_only_title, supervisor_only_title}));
    EXPECT_TRUE(fs::exists(default_root("ACME") + "data/extra.txt"));
}

TEST_F(CompanyCopyTest, RefusedWhileAnotherSessionIsInsideTheCompany) {
    auto other = other_inside("ACME");
    ui.expect_message("Are you sure", Answer::Yes);
    // The user has already answered Yes here, so the window staying open comes from the other
    // session's hold. Folder, record and rights row must all survive, which rules out a delete
    // that stops halfway.
    EXPECT_FALSE(press("ACME", "cmd_delete"));
    EXPECT_TRUE(fs::exists(default_root("ACME") + "data/extra.txt"));
    EXPECT_TRUE(find_company(*app, "ACME"));
    EXPECT_EQ(rights_rows("ACME"), 1);

    // Nor may another company's data be copied over it.
    ui.clear_messages();
    pick("BETA");
    // BETA needs data of its own here, or the copy would end with "No data" and the hold on ACME
    // would not be what stopped it.
    give_data(default_root("BETA") + "data");
    ui.expect_message("Do you want to copy the data from Beta Ltd now?", Answer::Yes);
    EXPECT_FALSE(press("ACME", "cmd_copy"));
    EXPECT_EQ(titles(), std::vector<std::string>{company_in_use_title});

    other.reset();  // once they left, the delete goes ahead
    ui.expect_message("Are you sure", Answer::Yes);
    EXPECT_TRUE(press("ACME", "cmd_delete"));
    EXPECT_FALSE(fs::exists(default_root("ACME")));
}

TEST_F(CompanyCopyTest, CopyFromFillsTheFoldersAndSavesTheRecord) {
    pick("ACME");
    ui.expect_message("Do you want to copy the data from Acme Ltd now?", Answer::Yes);
    // The window is opened on the target and the picker names the source, so this copies ACME into
    // BETA.
    EXPECT_TRUE(press("BETA", "cmd_copy"));
    EXPECT_TRUE(fs::exists(default_root("BETA") + "data/extra.txt"));
    EXPECT_TRUE(fs::exists(default_root("BETA") + "data/layouts/sli00001.lay"));
    EXPECT_TRUE(fs::exists(default_root("BETA") + "data/" + db::database_file_name));
    // An absent or an empty lock file both pass. The exists() test must stand first, as
    // file_size() throws for a file that is not there.
    EXPECT_FALSE(fs::exists(default_root("BETA") + "data/" + db::lock_file_name) &&
                 fs::file_size(default_root("BETA") + "data/" + db::lock_file_name) > 0);
    // The empty docs folder shows nothing; the missing reports folder says so.
    EXPECT_EQ(titles(), std::vector<std::string>{"No saved reports to be copied"});
    EXPECT_EQ(rights_rows("BETA"), 1);  // rights rows are not copied
    EXPECT_EQ(find_company(*app, "BETA")->currency, "GBP");
}

TEST_F(CompanyCopyTest, CopyTakesTheSourceDatabaseWholeAndLeavesItsConnectionAlone) {
    // The source's data set open in this session, with a slot written into its log.
    const std::string source = default_root("ACME") + "data/" + db::database_file_name;
    // This environment and its session stay open through the copy, so the source is in use by the
    // same process that copies it.
    db::Environment look(db::Folders{app->program.system_path, default_root("ACME") + "data", ""}, app->environment());
    db::DataSession ds(look);
    ds.open("ac_st").append({{"st_str", Value("in the log")}});
    // A baseline for the checks after the copy. POSIX drops a process's locks on a file when it
    // closes any descriptor of that file, so a copy that simply opened, read and closed the source
    // would take this connection's locks away.
    ASSERT_TRUE(acc::testing::holds_posix_lock(::getpid(), source));
    pick("ACME");
    ui.expect_message("Do you want to copy the data from Acme Ltd now?", Answer::Yes);
    EXPECT_TRUE(press("BETA", "cmd_copy"));
    EXPECT_TRUE(acc::testing::holds_posix_lock(::getpid(), source));
    EXPECT_TRUE(acc::testing::holds_posix_lock(::getpid(), source + "-shm"));
    // Checked before the copy is opened below, since opening it could create these files. Without
    // a log beside it, the row written above must already be inside the copied database file.
    for (const char* side : {"-wal", "-shm"})
        EXPECT_FALSE(fs::exists(default_root("BETA") + "data/" + db::database_file_name + side)) << side;
    db::Environment copy(db::Folders{app->program.system_path, default_root("BETA") + "data", ""});
    db::DataSession cs(copy);
    db::Cursor& st = cs.open("ac_st");
    ASSERT_EQ(st.count(), 1);
    EXPECT_EQ(st.trimmed("st_str"), "in the log");
}

TEST_F(CompanyCopyTest, CopyFromACompanyWithoutDataCreatesNothing) {
    pick("BETA");
    ui.expect_message("Do you want to copy the data from Beta Ltd now?", Answer::Yes);
    // ACME is the target this time. BETA has no folder, and looking for its data must not create
    // one.
    EXPECT_FALSE(press("ACME", "cmd_copy"));
    EXPECT_EQ(titles(), std::vector<std::string>{"No data"});
    EXPECT_FALSE(fs::exists(default_root("BETA")));
}

TEST_F(CompanyCopyTest, CopyThatFailsStopsAndSaysWhatWasDone) {
    // A folder where a file of the source should land cannot be replaced by that file.
    fs::create_directories(default_root("BETA") + "data/extra.txt");
    pick("ACME");
    ui.expect_message("Do you want to copy", Answer::Yes);
    EXPECT_FALSE(press("BETA", "cmd_copy"));
    // Asserted rather than expected, so that last_message() below is read only when a message
    // exists.
    ASSERT_EQ(titles(), std::vector<std::string>{copy_stopped_title});
    EXPECT_NE(ui.last_message()->message.text.find("extra.txt"), std::string::npos);
}

TEST_F(CompanyCopyTest, PickerLeavesOutTheOwnCompanyAndBlankCodes) {
    add_company(" ", "Nameless");
    ui.on_modal("find_company", [](forms::Form& f) {
        EXPECT_EQ(f.caption(), find_company::caption_copy);
        auto& list = f.get<forms::ListBox>("lst_companies");
        // The code fills 8 characters and two spaces follow, so the name starts at the eleventh.
        // Row 1 is BETA because the code passed to the call, ACME, is left out.
        EXPECT_EQ(text::trim(list.row(1)), "BETA      Beta Ltd");
        EXPECT_EQ(text::trim(list.row(2)), "");
        ASSERT_TRUE(f.runtime().select_row(list, 2));  // an empty row does nothing
        EXPECT_TRUE(f.is_open());
        ASSERT_TRUE(f.runtime().select_row(list, 1));
    });
    Value v = app->call("find_company", {Value("ACME")});
    // The answer is one fixed-width string of 168 characters: the code in the first 8, and from
    // position 48 a stretch of 120 that is blank for BETA, which was added without a location.
    ASSERT_EQ(v.text().size(), 168u);
    EXPECT_EQ(v.text().substr(0, 8), "BETA    ");
    EXPECT_EQ(text::trim(v.text().substr(48)), "");

    ui.on_modal("find_company", [](forms::Form& f) {
        EXPECT_EQ(f.caption(), find_company::caption_all);
        // Called without a code, the picker leaves no company out, so BETA moves down to row 2.
        EXPECT_EQ(text::trim(f.get<forms::ListBox>("lst_companies").row(2)).substr(0, 4), "BETA");
        f.runtime().click(f["cmd_cancel"]);
    });
    EXPECT_EQ(app->call("find_company"), Value(std::string()));
}

}  // namespace
}  // namespace acc::company
