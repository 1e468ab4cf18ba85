// The window base opens the tables a window declares before its Load and closes them
// once the window is gone, whichever way it goes.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/tables.h"
#include "frame/window/window.h"
#include "support/frame_fixture.h"
#include "platform/db/session.h"

namespace acc::frame::testing {
namespace {

using Aliases = std::vector<std::string>;

// What the test sees of a window that may be gone by the time it looks.
struct Probe {
    bool loaded = false;
    Aliases in_load, in_unload;
    std::shared_ptr<db::DataSession> data;  // the window's data session, kept past the window
};

class TablesWindow : public Window {
public:
    TablesWindow(Probe& probe, std::initializer_list<std::string_view> codes, bool load = true, bool init = true)
        : Window("tables_window"), probe_(probe), load_(load), init_(init) {
        uses_tables(codes);
    }
    ~TablesWindow() override { probe_.data = shared_session(); }
    bool Load() override {
        probe_.loaded = true;
        probe_.in_load = session().aliases();
        return load_;
    }
    bool Init() override { return init_; }
    void Unload() override { probe_.in_unload = session().aliases(); }

private:
    Probe& probe_;
    bool load_, init_;
};

class WindowTablesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
    }
};

TEST_F(WindowTablesTest, DeclaredTablesAreOpenFromLoadToUnloadAndClosedAfter) {
    create("ac_dr");
    create("ac_st");
    Probe p;
    forms::Form* w = app->open(std::make_unique<TablesWindow>(p, std::initializer_list<std::string_view>{"ac_dr", "ac_st"}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(p.in_load, (Aliases{"ac_dr", "ac_st"}));
    // The one read the tables were opened in is over: later reads see what is stored then.
    EXPECT_FALSE(w->session().database_of("ac_st").shared_read_open());
    auto data = w->shared_session();
    app->release(*w);
    EXPECT_EQ(p.in_unload, (Aliases{"ac_dr", "ac_st"}));
    EXPECT_TRUE(data->aliases().empty());
}

TEST_F(WindowTablesTest, AMissingTableKeepsTheWindowShutAndClosesTheOthers) {
    create("ac_dr");
    create("ac_st");
    Probe p;
    EXPECT_EQ(app->open(std::make_unique<TablesWindow>(p, std::initializer_list<std::string_view>{"ac_dr", "sys_us", "ac_st"})),
              nullptr);
    EXPECT_FALSE(p.loaded);
    EXPECT_NE(app->errors.last_message.find("sys_us"), std::string::npos);
    EXPECT_EQ(app->errors.last_program, "tables_window");
    ASSERT_TRUE(p.data);
    EXPECT_TRUE(p.data->aliases().empty());
}

TEST_F(WindowTablesTest, TablesAreClosedWhenLoadOrInitRefuses) {
    create("ac_st");
    for (bool refuse_load : {true, false}) {
        SCOPED_TRACE(refuse_load ? "Load refuses" : "Init refuses");
        Probe p;
        EXPECT_EQ(app->open(std::make_unique<TablesWindow>(p, std::initializer_list<std::string_view>{"ac_st"},
                                                           !refuse_load, refuse_load)),
                  nullptr);
        EXPECT_EQ(p.in_load, (Aliases{"ac_st"}));
        ASSERT_TRUE(p.data);
        EXPECT_TRUE(p.data->aliases().empty());
    }
}

}  // namespace
}  // namespace acc::frame::testing
