// What reaches a window from outside its own controls: losing the focus to another window,
// files dropped on a control from a file manager, and the remembered entries a text box
// offers while the user types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/forms_fixture.h"

namespace acc::forms::testing {
namespace {

namespace fs = std::filesystem;

class OutsideEventsTest : public FormsTest {
protected:
    std::vector<std::string> seen;
    // A window that notes its Activate and Deactivate, with a code box noting its Valid.
    Form* open_noting(const std::string& name, bool modal = false) {
        struct Noting : Built {
            using Built::Built;
            std::function<void()> deactivate;
            void Deactivate() override { if (deactivate) deactivate(); }
        };
        auto w = std::make_unique<Noting>(name);
        w->set_modal(modal);
        w->activate = [this, name] { seen.push_back(name + " Activate"); };
        w->deactivate = [this, name] { seen.push_back(name + " Deactivate"); };
        auto& code = w->add<TextBox>("txt_code");
        code.on_valid = [this, name] {
            seen.push_back(name + " Valid");
            return true;
        };
        w->add<TextBox>("txt_name");
        return rt.open(std::move(w));
    }
};

TEST_F(OutsideEventsTest, AWindowHearsItLostTheFocusWhenAnotherComesInFrontOfIt) {
    Form& a = *open_noting("a");
    rt.type_as_user(a["txt_code"], Value("K1"));
    Form& b = *open_noting("b");
    // b opened in front: a heard it lost the focus before b's Activate; a's box kept the
    // focus and was not left (no Valid).
    EXPECT_EQ(seen, (std::vector<std::string>{"a Activate", "a Deactivate", "b Activate"}));
    EXPECT_EQ(a.focus(), &a["txt_code"]);
    EXPECT_EQ(rt.active_form(), &b);

    seen.clear();
    rt.activate(a);   // the user clicks a: b loses the focus
    rt.activate(a);   // already in front: nothing more
    rt.activate(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"b Deactivate", "a Activate", "a Deactivate", "b Activate"}));

    // A window that closes hears no Deactivate; the one behind gets the focus back.
    seen.clear();
    rt.release(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"a Activate"}));
    EXPECT_EQ(rt.active_form(), &a);
    rt.set_focus(a["txt_name"]);
    EXPECT_EQ(seen.back(), "a Valid");  // the box is left when the user leaves it
}

TEST_F(OutsideEventsTest, APickerOpenedFromAWindowTakesItsFocusUntilItCloses) {
    Form& a = *open_noting("a");
    rt.set_focus(a["txt_code"]);
    seen.clear();
    ui.on_modal("picker", [&](Form& p) { p.Release(); });
    a["txt_code"].on_key_press = [&](int, int) {
        open_noting("picker", true);
        return true;
    };
    rt.press_key(a, key::f(4));
    EXPECT_EQ(seen, (std::vector<std::string>{"a Deactivate", "picker Activate", "a Activate"}));
    EXPECT_EQ(rt.active_form(), &a);

    // A window whose Load refuses never took the focus.
    seen.clear();
    auto refused = std::make_unique<Built>("refused");
    refused->load = [] { return false; };
    EXPECT_EQ(rt.open(std::move(refused)), nullptr);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(rt.active_form(), &a);
}

class FileDropTest : public OutsideEventsTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("file_drop_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        OutsideEventsTest::TearDown();
    }
    std::string file(const std::string& name) {
        std::ofstream((dir / name).string()) << "x";
        return (dir / name).string();
    }
};

TEST_F(FileDropTest, ReadableFilesReachTheControlAndOthersAreNamedInAMessage) {
    auto w = std::make_unique<Built>("settings");
    w->set_caption("Settings");
    auto& box = w->add<TextBox>("txt_signature");
    box.move(10, 20, 200, 20);
    box.set_accepts_files(true);
    std::vector<std::vector<std::string>> drops;
    PointerEvent at;
    box.on_files_drop = [&](const std::vector<std::string>& paths, const PointerEvent& e) {
        drops.push_back(paths);
        at = e;
    };
    Form* f = rt.open(std::move(w));
    const std::string a = file("a.png"), b = file("b.ico");
    const std::string missing = (dir / "gone.png").string();
    const std::string folder = (dir / "sub").string();
    fs::create_directory(folder);

    EXPECT_TRUE(rt.drop_files(box, {a, b}, PointerEvent{5, 6, 1, 0}));
    EXPECT_EQ(drops, (std::vector<std::vector<std::string>>{{a, b}}));
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 6);
    EXPECT_EQ(f->focus(), nullptr);  // the focus stays where it was
    EXPECT_TRUE(ui.messages().empty());

    // A folder and a missing file are refused with a message naming them; the readable
    // file among them still reaches the control.
    drops.clear();
    EXPECT_TRUE(rt.drop_files(box, {folder, a, missing}));
    EXPECT_EQ(drops, (std::vector<std::vector<std::string>>{{a}}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.text,
              "These are not files that can be read, so they were not taken:\r" + folder + "\r" + missing);
    EXPECT_EQ(ui.messages()[0].message.title, "Settings");

    // Nothing readable left: no event.
    drops.clear();
    ui.clear_messages();
    if (::geteuid() != 0) {  // a file without read permission (root reads it anyway)
        const std::string locked = file("locked.png");
        fs::permissions(locked, fs::perms::none);
        EXPECT_FALSE(rt.drop_files(box, {locked}));
        EXPECT_EQ(ui.message_texts(),
                  (std::vector<std::string>{"This is not a file that can be read, so it was not taken:\r" + locked}));
    }
    EXPECT_FALSE(rt.drop_files(box, {}));
    EXPECT_TRUE(drops.empty());
}

TEST_F(FileDropTest, OnlyAControlTheUserCanReachAndThatTakesFilesIsOfferedThem) {
    auto w = std::make_unique<Built>("settings");
    auto& takes = w->add<TextBox>("txt_takes");
    takes.set_accepts_files(true);
    auto& plain = w->add<TextBox>("txt_plain");
    rt.open(std::move(w));
    const std::string a = file("a.png");
    EXPECT_THROW(rt.drop_files(plain, {a}), UserActionError);
    takes.set_read_only(true);
    EXPECT_THROW(rt.drop_files(takes, {a}), UserActionError);
    takes.set_read_only(false);
    takes.set_enabled(false);
    EXPECT_THROW(rt.drop_files(takes, {a}), UserActionError);
    takes.set_enabled(true);
    open_noting("in_front")->set_modal(true);  // behind a modal window
    EXPECT_THROW(rt.drop_files(takes, {a}), UserActionError);
}

TEST_F(OutsideEventsTest, ATextBoxOffersTheRememberedEntriesThatBeginWithWhatIsTyped) {
    TextBox box("txt_desc");
    box.set_suggestions({"Widget large", "widget small", "Gadget", "", "Widget large"});
    EXPECT_EQ(box.suggested("wid"), (std::vector<std::string>{"Widget large", "widget small"}));
    EXPECT_EQ(box.suggested("WIDGET S"), (std::vector<std::string>{"widget small"}));
    EXPECT_EQ(box.suggested(""), (std::vector<std::string>{"Widget large", "widget small", "Gadget"}));
    EXPECT_TRUE(box.suggested("x").empty());
    box.set_suggestions({});
    EXPECT_TRUE(box.suggested("w").empty());
}

}  // namespace
}  // namespace acc::forms::testing
