// Remembered window sizes and uses (the session window table and `sys_uf`), and the
// option log of traced users (`log_uf`, `log_ud`).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/window/form_data.h"
#include "frame/window/scaling.h"
#include "frame/window/window.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

using forms::Form;

// A bare window that calls the shared procedures at the points where they belong: setup while
// loading, setup_display at Init and update_form_data at Unload. Its plain size of 500 by 300 is
// the base for the scaled sizes checked below.
class PlainWindow : public Window {
public:
    explicit PlainWindow(std::string name, std::string caption = "Customer account") : Window(std::move(name)) {
        set_caption(std::move(caption));
        set_width(500);
        set_height(300);
    }
    // The result of setup is passed on, so it decides whether the window loads.
    bool Load() override { return setup(*this); }
    bool Init() override {
        setup_display(*this);
        return true;
    }
    void Unload() override { update_form_data(*this); }
};

class FormDataTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        at = DateTime(Date::from_ymd(2024, 6, 3), 9 * 3600);
        // The clock reads the member on every call, so a test moves time on just by assigning to
        // at.
        app->program.clock = [this] { return at; };
    }
    Form* open(const std::string& name, std::string caption = "Customer account") {
        // The window object is handed over directly rather than made through the registry, so one
        // class can stand under whatever name a test needs.
        return app->open(std::make_unique<PlainWindow>(name, std::move(caption)));
    }
    void open_close(const std::string& name) {
        Form* f = open(name);
        ASSERT_NE(f, nullptr);
        // Releasing runs Unload, and that is where the use of the window is recorded.
        f->Release();
    }
    // Plants a row as an earlier session would have left it; only the user, window, count and
    // first date matter to the tests.
    void add_uf(const std::string& who, const std::string& form, int count, Date first) {
        create_if_missing("sys_uf");
        db::DataSession ds(app->environment());
        ds.open("sys_uf").append({{"uf_who", who}, {"uf_form", form}, {"uf_height", 300}, {"uf_width", 500},
                                  {"uf_fdate", first}, {"uf_ftime", "08:00:00"}, {"uf_count", count}});
    }
    void create_if_missing(const std::string& code) {
        if (!app->environment().database(db::Folder::System).has_table(code)) create(code);
    }
    // (count, first date) of the stored row.
    std::pair<int64_t, Date> stored(const std::string& who, const std::string& form) {
        db::DataSession ds(app->environment());
        auto& uf = ds.open("sys_uf");
        // The key is the user id filled to six characters followed by the window name, as in "TEST
        // sl_account". A missing row gives a count of 0 and an empty date.
        if (!uf.seek_exact(text_pad(who, 6) + form)) return {0, Date()};
        return {uf.number("uf_count").to_int64(), uf.date("uf_fdate")};
    }
    static std::string text_pad(std::string s, size_t n) {
        // Fills with blanks up to n, and would cut a longer text to n.
        s.resize(n, ' ');
        return s;
    }
    int64_t count(const std::string& code) {
        db::DataSession ds(app->environment());
        return ds.open(code).count();
    }

    DateTime at;
};

// ---- Session window table

TEST_F(FormDataTest, KeepResizeOffRecordsNothing) {
    add_uf("TEST", "sl_account", 5, Date::from_ymd(2024, 1, 2));
    // A leftover row count from before: loading must set it back to 0 even when remembering is
    // switched off.
    app->display.form_data_top = 3;
    load_form_data(*app);
    EXPECT_EQ(app->display.form_data_top, 0);
    open_close("sl_account");
    EXPECT_EQ(app->display.form_data_top, 0);
    save_form_data(*app);
    // The stored 5 proves that saving leaves existing rows alone when the option is off.
    EXPECT_EQ(stored("TEST", "sl_account").first, 5);
}

TEST_F(FormDataTest, OpeningsAddUpAcrossSessionsAndFirstUseStays) {
    const Date first = Date::from_ymd(2024, 1, 2);
    add_uf("TEST", "sl_account", 5, first);
    app->user.form_data = true;
    load_form_data(*app);
    ASSERT_EQ(app->display.form_data_top, 1);
    for (int i = 0; i < 3; ++i) open_close("sl_account");
    open_close("nl_account");  // a window never used before gets a row
    save_form_data(*app);
    // The 5 stored uses and the 3 of this session make 8, while the first date stays that of the
    // old row.
    EXPECT_EQ(stored("TEST", "sl_account"), std::make_pair(int64_t{8}, first));
    EXPECT_EQ(stored("TEST", "nl_account"), std::make_pair(int64_t{1}, at.date()));
}

TEST_F(FormDataTest, RowsAreFoundByWholeNamesAndWholeUserIds) {
    add_uf("JOHNNY", "find_customer", 4, Date::from_ymd(2024, 1, 2));
    app->user.form_data = true;
    // JOHN is the beginning of JOHNNY, so a search by the unpadded id would pick up the other
    // user's row.
    app->user.who = "JOHN";
    load_form_data(*app);
    EXPECT_EQ(app->display.form_data_top, 0);  // JOHNNY's rows are not JOHN's
    // The longer name is opened first and takes row 1. A search that matched only the beginning
    // would then return row 1 for FIND_CUSTOMER instead of 2.
    open_close("FIND_CUSTOMER_DELIVERY");
    open_close("FIND_CUSTOMER");
    EXPECT_EQ(app->display.form_data_top, 2);
    EXPECT_EQ(form_data_row(*app, "FIND_CUSTOMER"), 2);
    save_form_data(*app);
    EXPECT_EQ(stored("JOHN", "FIND_CUSTOMER").first, 1);
    EXPECT_EQ(stored("JOHN", "FIND_CUSTOMER_DELIVERY").first, 1);
    EXPECT_EQ(stored("JOHNNY", "find_customer").first, 4);
}

TEST_F(FormDataTest, RemembersSizeAndRestoresItWhenTheWindowOpensAgain) {
    app->user.form_data = true;
    // Font size 2 enlarges windows by 1.12, and without it the plain 500 by 300 would apply.
    setup_font_sizes(*app, 2);
    Form* f = open("sl_account");
    ASSERT_EQ(f->width(), 561);  // 500 * 1.12 + 1
    // The window may grow 100 beyond its scaled width: 561 and 100 make 661, so the 650 set next
    // is allowed.
    EXPECT_EQ(f->max_width(), 661);
    f->set_width(650);  // the user widens it
    f->Release();
    // Column 2 of a row in the session table holds the width, written when the window was
    // released.
    EXPECT_EQ(app->display.form_data(1, 2).integer(), 650);
    save_form_data(*app);

    // Next session: loaded at login, given back at opening.
    app->display.form_data_top = 0;
    load_form_data(*app);
    f = open("sl_account");
    EXPECT_EQ(f->width(), 650);
    // The height was never changed by the user, so it is the scaled one: 300 * 1.12 + 1 = 337.
    EXPECT_EQ(f->height(), 337);
    f->Release();

    // A remembered size beyond what the window may take is held to its limits.
    app->display.form_data(1, 2) = Value(2000);
    f = open("sl_account");
    EXPECT_EQ(f->width(), 661);
}

// ---- Option log

TEST_F(FormDataTest, TracedWindowLogsItsStayAcrossMidnight) {
    app->user.trace = true;
    // Ten seconds before midnight. The window closes 20 seconds into the next day, so the stay
    // must come out as 10 + 20 = 30 and not as a negative time.
    at = DateTime(Date::from_ymd(2024, 6, 3), 23 * 3600 + 59 * 60 + 50);
    Form* f = open("sl_account", "Customer account - a caption that is longer than forty characters");
    ASSERT_NE(f, nullptr);
    // An empty text writes no row, which is why log_ud holds a single one in the end.
    user_update(Ctx{*app, f->session()}, "");
    user_update(Ctx{*app, f->session()}, std::string(70, 'x'));
    at = DateTime(Date::from_ymd(2024, 6, 4), 20);
    f->Release();
    EXPECT_FALSE(app->is_open(f));  // its data session, log_uf with it, is gone

    db::DataSession ds(app->environment());
    auto& uf = ds.open("log_uf");
    ASSERT_TRUE(uf.go_top());
    EXPECT_EQ(uf.trimmed("uf_who"), "TEST");
    EXPECT_EQ(uf.trimmed("uf_company"), "DEMO");
    // The caption is cut to the field's 40 characters.
    EXPECT_EQ(uf.text("uf_form"), "Customer account - a caption that is lon");
    EXPECT_EQ(uf.text("uf_time"), "23:59:50");
    EXPECT_EQ(uf.number("uf_dur"), Decimal(30));
    // The reference starts with day, month, year and time of opening, 14 characters in all. Eight
    // more follow, making 22.
    EXPECT_EQ(uf.text("uf_ref").substr(0, 14), "03062024235950");
    EXPECT_EQ(uf.text("uf_ref").size(), 22u);
    auto& ud = ds.open("log_ud");
    ASSERT_EQ(ud.count(), 1);
    ud.go_top();
    // The shared reference ties each logged text to the window stay it belongs to.
    EXPECT_EQ(ud.text("ud_ref"), uf.text("uf_ref"));
    // Of the 70 characters given, 50 are kept.
    EXPECT_EQ(ud.text("ud_data"), std::string(50, 'x'));
}

TEST_F(FormDataTest, PickersLoginAndWindowsWithoutCompanyAreNotTraced) {
    app->user.trace = true;
    open_close("find_customer");
    open_close("accounts_login");
    {
        Form* untitled = open("sl_untitled_window", "");  // an empty caption is not traced either
        untitled->Release();
    }
    // An empty app_ledger stands for no company being open, and then even an ordinary window
    // leaves no entry.
    change_company(*app, [&](CompanyContext& c) { c.app_ledger.clear(); });
    open_close("sl_account");
    // If no window was traced the table may not exist yet, and counting needs one to open.
    create_if_missing("log_uf");
    EXPECT_EQ(count("log_uf"), 0);

    change_company(*app, [&](CompanyContext& c) { c.app_ledger = "DEMO"; });
    app->user.trace = false;  // user_update does nothing for users not traced
    Form* f = open("sl_account");
    user_update(Ctx{*app, f->session()}, "ACME");
    // For a user who is not traced, user_update returns before it opens log_ud in the window's
    // session.
    EXPECT_FALSE(f->session().is_open("log_ud"));
}

TEST_F(FormDataTest, GraphFileIsANewScratchTableOfTheWorkstationLeftOpenAlone) {
    app->program.reptemp_path = root + "/temp/";
    // The new temp path takes effect for the environment's folders only through this call, so it
    // must come before the first graph file is made.
    app->apply_folders();
    db::DataSession mine(app->environment());
    Ctx c{*app, mine};
    const std::string name = create_graph_file(c);
    ASSERT_EQ(name.size(), 8u);
    EXPECT_TRUE(name.starts_with("GR"));
    EXPECT_NE(create_graph_file(c), name);
    // The first table is still open after the second was made, so one session can hold several
    // graph files.
    ASSERT_NE(mine.find(name), nullptr);
    EXPECT_FALSE(mine.exclusive);  // switched on for the opening only
    mine.select(name).append({{"xaxisname", "Jan"}, {"data1", Decimal::parse("1234.56")}, {"hideme", true}});
    EXPECT_EQ(mine.get(name).number("data1"), Decimal::parse("1234.56"));
    // It lies in the temp folder, in this workstation's scratch database, and nobody else
    // may open it while this session has it.
    const std::string& scratch = app->environment().path_of(db::Folder::Scratch);
    EXPECT_TRUE(scratch.starts_with(root + "/temp/scratch-"));
    EXPECT_TRUE(std::filesystem::exists(scratch + "/tables.db"));
    db::DataSession other(app->environment());
    // The exclusive hold belongs to the opened table and outlasts the session's switch, which is
    // already off again.
    EXPECT_THROW(other.open(name), db::DbError);
}

}  // namespace
}  // namespace acc::frame::testing
