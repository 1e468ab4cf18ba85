// Records unique by their key, appended by two processes at the same moment: the
// remembered window rows of one user signed in twice, and runs kept in the saved-report
// store by two sessions of one company.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "data/tables.h"
#include "frame/report/report_store.h"
#include "frame/window/form_data.h"
#include "support/frame_fixture.h"
#include "platform/forms/form.h"

namespace acc::frame::testing {
namespace {

class UniqueRecords : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        data::declare_frame_tables();
    }
    // Runs `body` in two child processes, each with its own session over this fixture's
    // folders, started at the same moment; true when both ended well.
    bool side_by_side(const std::function<void(Session&)>& body) {
        const db::Folders folders{app->program.system_path, app->company().app_data_path, app->company().app_report_path};
        for (const std::string& dir : {folders.system, folders.data, folders.reports})
            app->environment().release(dir);  // no connection carried across fork
        int start[2];
        if (pipe(start) != 0) return false;
        pid_t kids[2];
        for (pid_t& kid : kids) {
            kid = fork();
            if (kid != 0) continue;
            int rc = 0;
            try {
                close(start[1]);
                forms::ScriptedUi kid_ui;
                forms::Registry kid_registry;
                Session s(kid_ui, kid_registry, folders);
                s.user.who = "ANNE";
                char go;
                if (read(start[0], &go, 1) != 1) _exit(3);
                body(s);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "child failed: %s\n", e.what());
                rc = 1;
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
        close(start[0]);
        bool ok = write(start[1], "gg", 2) == 2;
        close(start[1]);
        for (pid_t kid : kids) {
            int status = 0;
            waitpid(kid, &status, 0);
            ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        return ok;
    }
};

TEST_F(UniqueRecords, OneUserSignedInTwiceKeepsOneRowPerWindow) {
    create("sys_uf");
    constexpr int windows = 40;
    ASSERT_TRUE(side_by_side([](Session& s) {
        s.user.form_data = true;
        for (int i = 0; i < windows; ++i) {
            forms::Form* f = s.open(std::make_unique<forms::Form>("sl_window_" + std::to_string(i)));
            setup_form_data(*f);
            f->Release();
        }
        save_form_data(s);
    }));
    db::DataSession ds(app->environment());
    db::Cursor& uf = ds.open("sys_uf");
    EXPECT_EQ(uf.count(), windows);
    std::set<std::string> keys;
    uf.set_order(0);
    for (bool more = uf.go_top(); more && !uf.eof(); more = uf.skip()) keys.insert(uf.key(1));
    EXPECT_EQ(keys.size(), static_cast<size_t>(uf.count()));
}

TEST_F(UniqueRecords, TwoSessionsKeepingRunsAtOnceGiveEveryRunItsOwnCode) {
    ensure_report_store(*app);  // no settings table: the store numbers the runs itself
    constexpr int runs = 25;
    ASSERT_TRUE(side_by_side([](Session& s) {
        db::DataSession ds(s.environment());
        for (int i = 0; i < runs; ++i) {
            ReportRun run{.title = "Aged debtors", .pages = {{ReportLine{.kind = 'D', .text = "line", .cells = {}}}}};
            report_store(Ctx{s, ds}, run);
        }
    }));
    db::DataSession ds(app->environment());
    db::Cursor& rh = ds.open("ac_rh");
    std::set<std::string> codes;
    rh.set_order(0);
    for (bool more = rh.go_top(); more && !rh.eof(); more = rh.skip()) codes.insert(rh.text("rh_code"));
    EXPECT_EQ(rh.count(), 2 * runs);
    EXPECT_EQ(codes.size(), static_cast<size_t>(2 * runs));
}

}  // namespace
}  // namespace acc::frame::testing
