// The window that clears record locks, as a set-up user drives it: the stamps listed with
// their table, record, user, time and whether a running program holds them; the chosen
// ones cleared and the others kept; a user without set-up rights refused.
#include <gtest/gtest.h>

#include "support/frame_fixture.h"
#include "frame/menu/main_menu.h"
#include "frame/procs/soft_locks.h"
#include "frame/window/frame_windows.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

class ClearLocksTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        db::Layouts::instance().declare(db::TableDef{.code = "tf_lk",
                                                     .description = "Locked accounts",
                                                     .field_notation = "lk_code C(8); lk_rlock C(29)",
                                                     .index_keys = {"lk_code"}});
        create("tf_lk");
        register_frame_windows(registry);
        change_company(*app, [](CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        data = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& lk = data->open("tf_lk");
        for (const char* code : {"A1", "A2", "A3"}) lk.append({{"lk_code", code}});
        // A1: left by a program that crashed; A2: held by a window still open; A3: free.
        lk.go(1);
        lk.replace("lk_rlock", soft_lock_stamp(DateTime(Date::from_ymd(2025, 3, 14), 9 * 3600), "ANNE"));
        window = std::make_unique<db::DataSession>(app->environment());
        window->open("tf_lk").go(2);
        held = record_lock(Ctx{*app, *window}).value();
    }
    void TearDown() override {
        window.reset();
        data.reset();
        FrameTest::TearDown();
    }
    std::string stamp_of(int64_t recno) {
        db::DataSession s(app->environment());
        db::Cursor& lk = s.open("tf_lk");
        lk.go(recno);
        return text::trim(lk.text("lk_rlock"));
    }

    std::unique_ptr<db::DataSession> data, window;
    std::string held;
};

TEST_F(ClearLocksTest, ListsTheStampsAndClearsTheChosenOnes) {
    forms::Form* f = app->open("setup_clear_locks");
    ASSERT_NE(f, nullptr);
    auto& list = f->get<forms::ListBox>("lst_stamps");
    ASSERT_EQ(list.row_count(), 2);
    const std::string left = list.row(1), in_use = list.row(2);
    for (const char* part : {"Locked accounts", "A1", "ANNE", "14/03/2025 09:00:00", "left behind"})
        EXPECT_NE(left.find(part), std::string::npos) << part << " in " << left;
    for (const char* part : {"A2", "TEST", "in use"}) EXPECT_NE(in_use.find(part), std::string::npos) << in_use;
    auto& clear = f->get<forms::Button>("cmd_clear");
    EXPECT_FALSE(clear.enabled()) << "nothing chosen yet";

    app->select_row(list, 1);
    ASSERT_TRUE(clear.enabled());
    app->click(clear);
    EXPECT_EQ(stamp_of(1), "");
    EXPECT_EQ(stamp_of(2), text::trim(held));
    ASSERT_EQ(list.row_count(), 1);
    EXPECT_NE(list.row(1).find("A2"), std::string::npos);

    // A window's stamp can be cleared too: the record then opens for the next window.
    app->select_row(list, 1);
    app->click(clear);
    EXPECT_EQ(stamp_of(2), "");
    EXPECT_EQ(list.row_count(), 0);
    EXPECT_TRUE(ui.message_texts().empty());
}

TEST_F(ClearLocksTest, ARecordLockedByAnotherSessionIsReportedAndKept) {
    forms::Form* f = app->open("setup_clear_locks");
    ASSERT_NE(f, nullptr);
    db::DataSession poster(app->environment());
    db::Cursor& p = poster.open("tf_lk");
    p.go(1);
    ASSERT_TRUE(p.lock_record());  // a posting holds the record
    auto& list = f->get<forms::ListBox>("lst_stamps");
    app->select_row(list, 1);
    ui.expect_message("could not be cleared", forms::Answer::Ok);
    app->click(f->get<forms::Button>("cmd_clear"));
    EXPECT_NE(stamp_of(1), "");
    EXPECT_EQ(list.row_count(), 2);
    p.unlock_record();
}

TEST_F(ClearLocksTest, AUserWhoMayOnlyViewTheSetUpIsRefused) {
    change_company(*app, [](CompanyContext& c) { c.user_profile[0] = '2'; });
    ui.expect_message(access_refused_text, forms::Answer::Ok);
    EXPECT_EQ(app->open("setup_clear_locks"), nullptr);
    EXPECT_NE(stamp_of(1), "");
}

}  // namespace
}  // namespace acc::frame::testing
