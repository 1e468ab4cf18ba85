// Every menu bar and every window that built code opens by name, in a session that knows
// all the program's windows: none reaches the registry's placeholder. A bar either does its
// work (a registered window, a frame procedure) or is shown disabled saying its work is not
// part of this system, and opens nothing when chosen; a window opened by a name nobody
// registers says the same once in a message box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables.h"
#include "frame/menu/main_menu.h"
#include "frame/menu/not_in_system.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"
#include "program_windows.h"
#include "support/frame_fixture.h"
#include "support/menu_company.h"

namespace acc::frontend {
namespace {

namespace fs = std::filesystem;
using frame::CompanyContext;
using frame::MenuAct;
using frame::MenuRow;
using frame::testing::change_company;
using frame::testing::every_module_gbr;

class MenuWindowsTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_program_windows(registry);
        frame::install_main_menu(*app);
        frame::install_not_in_system(*app);
        app->program.menu = true;
        every_module_gbr(*app);
        change_company(*app, [](CompanyContext& c) { c.app_so_user_code_desc = "Colour"; });
    }
    // Every area at one access digit, every flag allowed.
    void rights(char digit, bool super, bool basic) {
        app->user.super = super;
        app->user.basic = basic;
        std::string p(14, digit);
        change_company(*app, [&](CompanyContext& c) { c.user_profile = text::pad_right(p + "     YYYYNN1YNN", 100); });
    }
    // Whether opening the target can reach the placeholder: false when the registry serves it.
    bool served(MenuAct act, std::string_view target) const {
        const std::string n(target);
        if (act == MenuAct::Proc && frame::menu_procedure(target)) return true;
        if (act == MenuAct::Layout) return registry.has(n) || (registry.has(n + "_1") && registry.has(n + "_2"));
        return registry.has(n);
    }

    struct Walked {
        int live = 0, statements = 0;
    };
    // Walks a built popup against the rows it was built from.
    void walk(const forms::Popup& popup, std::vector<std::string> path, Walked& w) {
        const std::vector<MenuRow>* rows = frame::menu_rows(*app, popup.name());
        ASSERT_NE(rows, nullptr) << popup.name();
        for (const forms::ShownBar& shown : popup.show(*app)) {
            const forms::Bar& bar = *shown.bar;
            if (bar.heading || bar.separator) continue;
            const MenuRow* row = nullptr;
            for (const MenuRow& r : *rows)
                if (std::to_string(r.bar) == bar.name && (r.built.empty() || frame::menu_condition(*app, r.built))) {
                    row = &r;
                    break;
                }
            ASSERT_NE(row, nullptr) << popup.name() << " bar " << bar.name;
            std::vector<std::string> at = path;
            at.push_back(bar.name);
            const std::string where = ::testing::PrintToString(at) + " " + std::string(row->target);
            if (bar.submenu) {
                walk(*bar.submenu, at, w);
                continue;
            }
            if (row->act == MenuAct::None) continue;
            const bool left_out = frame::absent_module_of(row->target) != nullptr;
            if (!left_out && served(row->act, row->target)) {
                EXPECT_FALSE(bar.refused) << where;
                ++w.live;
                continue;
            }
            // A statement: disabled, saying so, and opening nothing when chosen by its key.
            ++w.statements;
            const std::string want = frame::menu_text(*app, row->caption) + " is not part of this system.";
            EXPECT_FALSE(shown.enabled) << where;
            EXPECT_EQ(bar.message, want) << where;
            EXPECT_EQ(bar.tooltip, want) << where;
            ASSERT_TRUE(bar.refused) << where;
            app->program.status_note.clear();
            const size_t open_before = app->stack().size();
            std::vector<std::string_view> keys(at.begin(), at.end());
            EXPECT_TRUE(app->program.menubar->choose(*app, keys)) << where;
            EXPECT_EQ(app->stack().size(), open_before) << where;
            EXPECT_EQ(app->program.status_note, want) << where;
        }
    }
    Walked walk_menu() {
        app->program.menu_trad();
        Walked w;
        for (const forms::Pad& pad : app->program.menubar->pads()) {
            if (pad.popup.name().empty() || pad.popup.name() == "documents") continue;
            if (frame::menu_rows(*app, pad.popup.name())) walk(pad.popup, {pad.name}, w);
        }
        return w;
    }
};

TEST_F(MenuWindowsTest, EveryMenuBarDoesItsWorkOrSaysItIsNotPartOfThisSystem) {
    struct User {
        const char* what;
        char digit;
        bool super, basic;
    };
    for (const User& u : {User{"supervisor", '0', true, false}, User{"full user", '0', false, false},
                          User{"adding user", '1', false, false}, User{"viewing user", '2', false, false},
                          User{"basic supervisor", '0', true, true}, User{"basic adding user", '1', false, true},
                          User{"basic viewing user", '2', false, true}}) {
        SCOPED_TRACE(u.what);
        rights(u.digit, u.super, u.basic);
        const Walked w = walk_menu();
        EXPECT_GT(w.live, 50);
        EXPECT_GT(w.statements, 0);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MenuWindowsTest, NoBuiltWindowFallsInAModuleLeftOut) {
    // Every menu row of a module left out names a window nobody registers, so the list
    // hides nothing that was built.
    for (const frame::MenuTable& t : frame::menu_tables())
        for (const MenuRow& r : *t.rows) {
            if ((r.act == MenuAct::Window || r.act == MenuAct::Layout) && frame::absent_module_of(r.target)) {
                EXPECT_FALSE(served(r.act, r.target)) << r.target;
            }
        }
}

// The window names built code opens by name: open, call and doform of a literal name, and
// the windows' own helpers that open a window named by a literal.
std::map<std::string, std::string> names_opened_in_code() {
    static const std::regex opened(
        R"((?:(?:app\(\)|runtime\(\)|\bs|session\(\)|rt)(?:\.|->)(open|call|doform)|\b(open_with_code|open_for_account|open_with_row|open_child|open_list))\([^"()]*"([a-z][a-z0-9_]*)\")");
    std::map<std::string, std::string> out;  // name -> how and where first seen
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ACC_SOURCE_ROOT) / "src")) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), opened); it != std::sregex_iterator(); ++it)
            out.emplace((*it)[3].str(), ((*it)[1].matched ? (*it)[1].str() : "open") + " in " +
                                            fs::relative(e.path(), ACC_SOURCE_ROOT).string());
    }
    return out;
}

TEST_F(MenuWindowsTest, AWindowBuiltCodeOpensByANameNobodyRegistersSaysSoOnce) {
    rights('0', true, false);
    const auto names = names_opened_in_code();
    EXPECT_GT(names.size(), 100u);
    for (const auto& [name, where] : names) {
        SCOPED_TRACE(name + " (" + where + ")");
        if (db::Layouts::instance().find(name)) continue;  // a table opened in a data session
        const bool doform = where.rfind("doform", 0) == 0;
        if (registry.has(name) || (doform && (registry.has(name + "_1") || registry.has(name + "_2")))) continue;
        ui.clear_messages();
        const size_t open_before = app->stack().size();
        if (doform) EXPECT_EQ(app->doform(name), nullptr);
        else EXPECT_EQ(app->open(name), nullptr);
        EXPECT_TRUE(app->call(name).is_null());
        EXPECT_EQ(app->stack().size(), open_before);
        const std::string title = frame::absent_window_title(*app, name);
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{title + " is not part of this system.",
                                                                title + " is not part of this system."}));
    }
}

TEST_F(MenuWindowsTest, TheTableOfMenuWindowsNamesEveryNameStillUnregistered) {
    std::ifstream in(fs::path(ACC_SOURCE_ROOT) / "docs/menu-windows.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    ASSERT_FALSE(doc.empty());
    std::set<std::string> missing;
    auto check = [&](const std::string& name) {
        if (doc.find("`" + name + "`") == std::string::npos) missing.insert(name);
    };
    for (const frame::MenuTable& t : frame::menu_tables())
        for (const MenuRow& r : *t.rows)
            if ((r.act == MenuAct::Window || r.act == MenuAct::Layout || r.act == MenuAct::Proc) &&
                (frame::absent_module_of(r.target) || !served(r.act, r.target)))
                check(std::string(r.target));
    for (const auto& [name, where] : names_opened_in_code()) {
        if (db::Layouts::instance().find(name) || registry.has(name) || registry.has(name + "_1") ||
            registry.has(name + "_2"))
            continue;
        check(name);
    }
    EXPECT_EQ(missing, std::set<std::string>{});
}

}  // namespace
}  // namespace acc::frontend
