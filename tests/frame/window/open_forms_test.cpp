// The open-forms list, driven as a user drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/window/open_forms.h"
#include "frame/window/themes.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

using forms::Form;

// A record window that refuses its own close box. Load and Init run the frame's set-up,
// QueryUnload says no to a normal close, and Unload does the closing bookkeeping, so a test can
// tell the ordinary way out from a forced one.
class RecordWindow : public Window {
public:
    RecordWindow(std::string name, std::string caption, std::string tag) : Window(std::move(name)) {
        set_caption(std::move(caption));
        set_tag(std::move(tag));
    }
    // What happened to the window, kept by the test (the window object goes when it closes).
    struct Seen {
        bool asked = false, unloaded = false;
    };
    // Shared, so that a test can copy the pointer while the window is open and still read both
    // flags after the window has been destroyed.
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    bool Load() override { return setup(*this); }
    bool Init() override {
        setup_display(*this);
        return true;
    }
    bool QueryUnload() override {
        seen->asked = true;
        return false;  // "Save changes?" would stop the close box
    }
    void Unload() override {
        seen->unloaded = true;
        update_form_data(*this);
    }
};

class OpenFormsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_frame_setup_windows(registry);
    }
    RecordWindow* open(const std::string& name, const std::string& caption, const std::string& tag = {}) {
        return static_cast<RecordWindow*>(app->open(std::make_unique<RecordWindow>(name, caption, tag)));
    }
    app_open_forms* open_list() { return static_cast<app_open_forms*>(app->open("app_open_forms")); }
    static forms::ListBox& list(Form& f) { return f.get<forms::ListBox>("lst_forms"); }
    // Builds a row as the list stores it: caption in 40 characters, tag in 35, position
    // right-aligned in the last 10. The position lies beyond the 75 characters the user sees.
    static std::string row(const std::string& caption, const std::string& tag, int pos) {
        return text::pad_right(caption, 40) + text::pad_right(tag, 35) + text::pad_left(std::to_string(pos), 10);
    }
};

TEST_F(OpenFormsTest, ListsTheOpenWindowsWithTheirTags) {
    open("app_background1", "Background");
    open("accounts_menu_main", "Menu");
    auto* sl = open("sl_account", "Customer account", "ACME Ltd");
    open("nl_account", "Nominal account with a very long caption indeed");
    app_open_forms* f = open_list();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "List active forms");
    EXPECT_EQ(list(*f).heading(), "Form                                    Data");
    EXPECT_EQ(list(*f).font_name(), app->display.listfontname);
    ASSERT_EQ(list(*f).row_count(), 2);
    // The number is the window's place counted from the front: the list itself is at 1, the
    // nominal account, opened just before it, at 2, and the customer account at 3. The caption is
    // cut after 40 characters.
    EXPECT_EQ(list(*f).row(1), row("Nominal account with a very long caption", "", 2));
    EXPECT_EQ(list(*f).row(2), row("Customer account", "ACME Ltd", 3));
    EXPECT_EQ(list(*f).visible_text(2), text::pad_right("Customer account", 40) + text::pad_right("ACME Ltd", 35));
    EXPECT_EQ(f->row_table().size(), 100u);
    // Two rows fill entries 0 and 1 of the table, which makes entry 2 the first empty one.
    EXPECT_TRUE(f->row_table()[2].empty());

    // A click brings the window forward; the list follows the new order.
    ASSERT_TRUE(app->select_row(list(*f), 2));
    EXPECT_EQ(app->front(), sl);
    EXPECT_EQ(list(*f).row(1), row("Customer account", "ACME Ltd", 1));

    // The timer notices windows closed since.
    app->release(*app->find_form("nl_account"));
    // Releasing a window does not touch the list by itself; the stale row stays until the timer
    // fires.
    EXPECT_EQ(list(*f).row_count(), 2);
    app->fire_timer(f->get<forms::Timer>("tmr_refresh"));
    ASSERT_EQ(list(*f).row_count(), 1);
    EXPECT_EQ(list(*f).row(1), row("Customer account", "ACME Ltd", 1));
}

TEST_F(OpenFormsTest, OnlyFrameWindowsOpenGivesAnEmptyList) {
    open("app_background2", "Background");
    open("app_web_noframe", "Web");
    // The upper-case name is left out just like the lower-case menu name in the test before.
    open("ACCOUNTS_MENU", "Menu");
    app_open_forms* f = open_list();
    EXPECT_EQ(list(*f).row_count(), 0);
    ASSERT_TRUE(app->mouse_enter(list(*f)));  // the list of the active window takes the focus
    EXPECT_EQ(f->focus(), &list(*f));
    EXPECT_TRUE(app->click(f->get<forms::CheckBox>("chk_on_top")));
    EXPECT_TRUE(looks(*app).find(*f)->always_on_top);
    EXPECT_TRUE(app->click(f->get<forms::Button>("cmd_exit")));
    EXPECT_FALSE(app->is_open(f));
}

TEST_F(OpenFormsTest, RightClickClosesAWindowAsALastResort) {
    auto* stuck = open("sl_invoice", "Invoice", "INV 1234");
    auto seen = stuck->seen;
    // The close asks QueryUnload, whose false keeps the window open.
    ASSERT_FALSE(app->close(*stuck));  // its own close box refuses
    EXPECT_TRUE(seen->asked);
    // Cleared so that the check after the Yes shows whether the right click asked QueryUnload
    // again.
    seen->asked = false;
    app_open_forms* f = open_list();
    auto& timer = f->get<forms::Timer>("tmr_refresh");
    const std::string question = "Do you really want to close down form: Invoice\n\nYou could loose any unsaved data.  "
                                 "So only close the form from here if you can not close the form using its own "
                                 "buttons. This option is a last resort!  ";

    ASSERT_TRUE(app->activate(*f));
    // The index is set directly because select_row, acting as the user, would bring the invoice to
    // the front, as the first test shows.
    list(*f).set_list_index(1);  // the row under the mouse
    ui.expect_message(question, forms::Answer::No);
    ASSERT_TRUE(app->right_click(list(*f)));
    EXPECT_TRUE(app->is_open(stuck));
    // After a No the timer must still be running, or the list would stop noticing closed windows.
    EXPECT_TRUE(timer.enabled());

    ui.expect_message(question, forms::Answer::Yes);
    ASSERT_TRUE(app->right_click(list(*f)));
    EXPECT_FALSE(app->is_open(stuck));
    EXPECT_FALSE(seen->asked);  // no close-box handling, only Unload
    EXPECT_TRUE(seen->unloaded);
    EXPECT_EQ(app->app_last_form_closed, "sl_invoice");
    // The invoice had the one row, and it goes at once, without the timer being fired.
    EXPECT_EQ(list(*f).row_count(), 0);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(ui.last_message()->message.title, "Confirm");
    EXPECT_TRUE(ui.all_used());
}

}  // namespace
}  // namespace acc::frame::testing
