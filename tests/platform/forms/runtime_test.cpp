// The runtime's window management: registry and placeholder, doform, the window
// stack, error dispatch, release, the child-window register, cascade placement,
// the modal rule and the observer.
#include <gtest/gtest.h>

#include "support/forms_fixture.h"

namespace acc::forms::testing {
namespace {

using RuntimeTest = FormsTest;

TEST_F(RuntimeTest, UnknownNameOpensAPlaceholderThatCloses) {
    // No window is registered under this name; the placeholder takes the name as its caption too
    // and still receives the parameter.
    Form* f = rt.open("sl_not_written", {Value(1)});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "sl_not_written");
    EXPECT_EQ(f->caption(), "sl_not_written");
    EXPECT_EQ((*f)["lbl_message"].caption(), "This window is not yet available.");
    EXPECT_EQ(f->param(1), Value(1));
    rt.press_key(*f, key::escape);
    EXPECT_EQ(rt.forms_open("sl_not_written"), 0);
    // Called as a picker it hands back an empty value.
    ui.on_modal("find_nothing", [&](Form& p) { rt.click(p["cmd_close"]); });
    // The scripted click on cmd_close runs while call is waiting on the modal window, so call
    // returns once the placeholder has gone.
    EXPECT_EQ(rt.call("find_nothing"), Value());
}

TEST_F(RuntimeTest, DoformChoosesTheLayoutByMainWindowWidth) {
    registry.add("sl_list_1", [] { return std::make_unique<Form>(); });
    registry.add("sl_list_2", [] { return std::make_unique<Form>(); });
    registry.add("pl_list", [] { return std::make_unique<Form>(); });
    // The limit belongs to the wide side: at 1200 the _1 layout opens, at 1201 the _2 layout.
    rt.app_form_width = 1201;
    struct Case {
        int width;
        const char* name;
        const char* opened;
    } cases[] = {
        {1200, "sl_list", "sl_list_1"},
        {1201, "sl_list", "sl_list_2"},  // exactly app_form_width: wide
        {1600, "sl_list", "sl_list_2"},
        {800, "pl_list", "pl_list"},     // only the plain name registered
        {800, "xx_none", "xx_none_1"},   // neither: placeholder of the variant
    };
    for (const Case& c : cases) {
        ui.main_size.width = c.width;
        Form* f = rt.doform(c.name, {Value("NI"), Value("00000001")});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name(), c.opened) << c.width;
        EXPECT_EQ(f->param_count(), 2);
        // Released in each turn, so no window of an earlier case is open when the next one is
        // chosen.
        rt.release(*f);
    }
    // Five parameters are refused outright, before the choice of a layout could matter.
    EXPECT_THROW(rt.doform("sl_list", {1, 2, 3, 4, 5}), std::invalid_argument);
}

TEST_F(RuntimeTest, WindowIsFirstInTheStackWhileItsLoadAndInitRun) {
    Form* behind = rt.open(std::make_unique<Built>("app_main"));
    auto w = std::make_unique<Built>("sl_account");
    // Taken before the move below: open takes over the pointer, and the event handlers need the
    // window while open is still running.
    Built& b = *w;
    std::vector<int> seen;
    b.load = [&] {
        seen.push_back(rt.stack_position(b));
        seen.push_back(rt.stack_position(*behind));
        EXPECT_EQ(rt.get_form_object(), &b);
        seen.push_back(static_cast<int>(rt.app_parm_data(1, 1).integer()));
        return true;
    };
    b.init = [&] {
        seen.push_back(rt.stack_position(b));
        return true;
    };
    rt.open(std::move(w));
    // Positions count from 1 at the front. Load notes the new window at 1, the one behind at 2 and
    // app_parm_data(1, 1) as 1; Init then notes the new window at 1 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 1}));
    // Outside event code get_form_object gives the front window.
    rt.activate(*behind);
    EXPECT_EQ(rt.get_form_object(), behind);
    EXPECT_EQ(rt.app_parm_data(1, 1), Value(1));
    EXPECT_EQ(rt.stack_position(b), 2);
}

TEST_F(RuntimeTest, RefusedLoadOrInitLeavesNoWindow) {
    int unloads = 0;
    // Turn 0 refuses in Load, so Init is not reached; turn 1 lets Load pass and refuses in Init.
    for (int refuse_in = 0; refuse_in < 2; ++refuse_in) {
        auto w = std::make_unique<Built>("x");
        w->load = [&] { return refuse_in != 0; };
        w->init = [] { return false; };
        w->unload = [&] { ++unloads; };
        EXPECT_EQ(rt.open(std::move(w)), nullptr);
        EXPECT_EQ(rt.forms_open("x"), 0);
    }
    EXPECT_EQ(unloads, 1);  // only the window whose Load had run unloads

    // A Load that fails leaves no window either, with or without an error hook.
    auto failing = [] {
        // Built anew for each call, because open takes ownership of the window even when its Load
        // fails.
        auto w = std::make_unique<Built>("x");
        w->load = []() -> bool { throw std::runtime_error("table missing"); };
        return w;
    };
    EXPECT_THROW(rt.open(failing()), std::runtime_error);
    EXPECT_EQ(rt.forms_open("x"), 0);
    rt.set_error_hook([](const std::exception&, const std::string&) {});
    // The hook takes the exception, and the caller learns of the failure from the null result
    // alone.
    EXPECT_EQ(rt.open(failing()), nullptr);
    EXPECT_EQ(rt.stack().size(), 0u);
}

TEST_F(RuntimeTest, ExceptionInClickGoesToTheHookAndStopsTheEvent) {
    auto w = std::make_unique<Built>("x");
    auto& b = w->add<Button>("cmd_post", "Post");
    bool after = false;
    b.on_click = [&] {
        throw std::runtime_error("record locked");
        after = true;
    };
    Form* f = rt.open(std::move(w));

    EXPECT_THROW(rt.click(b), std::runtime_error);  // no hook: the test sees it

    std::vector<std::string> got;
    rt.set_error_hook([&](const std::exception& e, const std::string& where) {
        got.push_back(std::string(e.what()) + " @ " + where);
        // The hook runs before the runtime forgets which window's event was running, so it can ask
        // for the window that failed.
        EXPECT_EQ(rt.get_form_object(), f);  // the hook still sees the failing window
    });
    EXPECT_FALSE(rt.click(b));
    EXPECT_FALSE(after);
    EXPECT_EQ(got, std::vector<std::string>{"record locked @ x.cmd_post.Click"});
    // Script failures pass the hook by.
    b.on_click = [&] { rt.message_box("Post now?", "Post", Icon::Question, Buttons::YesNo); };
    // No answer is scripted for the Yes/No question. The ScriptFailure reaches the test although a
    // hook is set, and got stays at one entry; were it handed to the hook, a missing answer in a
    // script could go unnoticed.
    EXPECT_THROW(rt.click(b), ScriptFailure);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(RuntimeTest, NestedFailuresEachNameTheirOwnEvent) {
    // Events failing inside a failing event, and inside the hook answering it: each report
    // names its own event, the outer one still its own once the inner ones are told.
    registry.add("y", [] {
        auto y = std::make_unique<Built>("y");
        y->load = []() -> bool { throw std::runtime_error("no file"); };
        return y;
    });
    auto w = std::make_unique<Built>("x");
    auto& box = w->add<Container>("box");
    auto& post = box.add<Button>("cmd_post", "Post");
    auto& other = w->add<Button>("cmd_other", "Other");
    auto& txt = w->add<TextBox>("txt");
    post.on_click = [&] {
        EXPECT_EQ(rt.open("y"), nullptr);
        throw std::runtime_error("record locked");
    };
    other.on_click = [] { throw std::runtime_error("other"); };
    txt.on_valid = []() -> bool { throw std::runtime_error("bad code"); };
    Form* f = rt.open(std::move(w));
    std::vector<std::string> got;
    rt.set_error_hook([&](const std::exception& e, const std::string& where) {
        // Clicking inside the hook makes the hook run again for "other" before this report is
        // written. The test on the text ends the recursion there, since the inner error does not
        // click anything.
        if (std::string(e.what()) == "record locked") rt.click(other);
        got.push_back(std::string(e.what()) + " @ " + where);
    });
    rt.set_focus(txt);
    // Clicking post first tries to move the focus out of txt. Its Valid throws, the hook notes
    // "bad code", and post's own handler does not run.
    EXPECT_FALSE(rt.click(post));  // txt's Valid refuses: the focus stays
    txt.on_valid = [] { return true; };
    // Now the handler runs. Opening y fails and is noted first; then "record locked" enters the
    // hook, which clicks other and so notes "other" before itself. The outer report comes last and
    // must still carry post's path, not that of an event nested in it.
    EXPECT_FALSE(rt.click(post));
    EXPECT_EQ(got, (std::vector<std::string>{"bad code @ x.txt.Valid", "no file @ y.Load",
                                             "other @ x.cmd_other.Click", "record locked @ x.box.cmd_post.Click"}));
    // The hook's click on other moved the focus there, and the failure of that click did not move
    // it back.
    EXPECT_EQ(f->focus(), &other);
}

TEST_F(RuntimeTest, ObserversAddedOrRemovedWhileToldAreToldFromTheNextTime) {
    // One observer and more than a few: who is told is fixed when the telling begins.
    struct Log : RuntimeObserver {
        Runtime* rt = nullptr;
        RuntimeObserver* swap_in = nullptr;  // added in its place when first told
        int opened = 0;
        void form_opened(Form&) override {
            ++opened;
            if (swap_in) {
                rt->remove_observer(this);
                // The exchange empties swap_in as it hands the observer over, so the swap happens
                // once.
                rt->add_observer(std::exchange(swap_in, nullptr));
            }
        }
    };
    for (const size_t n : {size_t{1}, size_t{6}}) {
        // One log more than is registered: the last is the spare that logs[0] puts in its place.
        // The vector is sized once, so the pointers given to the runtime stay valid.
        std::vector<Log> logs(n + 1);
        for (size_t k = 0; k < n; ++k) rt.add_observer(&logs[k]);
        logs[0].rt = &rt;
        logs[0].swap_in = &logs[n];
        Form* a = rt.open(std::make_unique<Built>("a"));
        Form* b = rt.open(std::make_unique<Built>("b"));
        std::vector<int> opened;
        for (const Log& l : logs) opened.push_back(l.opened);
        // With n = 6 the counts are 1, 2, 2, 2, 2, 2, 1. A spare told already during the telling
        // that added it would reach 2, and an observer skipped because of the removal would fall
        // to 1.
        std::vector<int> want(n + 1, 2);
        want[0] = 1;  // gone after the first
        want[n] = 1;  // there from the second
        EXPECT_EQ(opened, want) << n;
        // The logs die at the end of this turn while the runtime lives on, so each must be taken
        // off, the swapped-in one included.
        for (Log& l : logs) rt.remove_observer(&l);
        rt.release(*b);
        rt.release(*a);
    }
}

TEST_F(RuntimeTest, ReleaseInsideOwnEventWaitsForTheEventToReturn) {
    auto w = std::make_unique<Built>("x");
    auto& b = w->add<Button>("cmd_close", "Close");
    auto& lbl = w->add<Label>("lbl");
    Built& f = *w;
    std::vector<std::string> order;
    f.unload = [&] { order.push_back("Unload"); };
    b.on_click = [&] {
        // Release here just marks the window: Unload and the closing wait until the handler
        // returns, which is why the label and the window can still be used below.
        f.Release();
        order.push_back("still running");
        lbl.set_caption("safe");
        EXPECT_TRUE(rt.is_open(&f));
    };
    rt.open(std::move(w));
    rt.click(b);
    EXPECT_EQ(order, (std::vector<std::string>{"still running", "Unload"}));
    EXPECT_EQ(rt.forms_open("x"), 0);
}

TEST_F(RuntimeTest, CloseBoxAsksQueryUnload) {
    auto w = std::make_unique<Built>("x");
    bool allow = false;
    // Asked anew at each close; allow is held by reference, so the same window refuses first and
    // agrees later.
    w->query_unload = [&] { return allow; };
    Form* f = rt.open(std::move(w));
    EXPECT_FALSE(rt.close(*f));
    EXPECT_TRUE(rt.is_open(f));
    allow = true;
    EXPECT_TRUE(rt.close(*f));
    EXPECT_FALSE(rt.is_open(f));
}

TEST_F(RuntimeTest, WhileACodePickerIsOpenNewWindowsOpenModalWithoutCloseBox) {
    Form* plain = rt.open(std::make_unique<Built>("before"));
    EXPECT_FALSE(plain->modal());
    // Set after the first window opened: that one stays as it was, and the rule takes hold for
    // windows opened from here on.
    rt.app_modal = 1;
    ui.on_modal("sl_setup", [&](Form& f) {
        EXPECT_TRUE(f.modal());
        EXPECT_FALSE(f.close_box());
        // Without a close box the user has no way to close the window, so close is refused while
        // release from code still works.
        EXPECT_THROW(rt.close(f), UserActionError);
        rt.release(f);
    });
    // A modal open returns after the window has gone, so there is no window to hand back.
    EXPECT_EQ(rt.open(std::make_unique<Built>("sl_setup")), nullptr);
}

TEST_F(RuntimeTest, TimersFireOnlyWhenEnabledWithAnInterval) {
    auto w = std::make_unique<Built>("x");
    // Interval 0: the timer is enabled, yet it does not fire.
    auto& t = w->add<Timer>("tmr_refresh", 0);
    int fired = 0;
    t.on_timer = [&] { ++fired; };
    rt.open(std::move(w));
    EXPECT_FALSE(rt.fire_timer(t));
    t.set_interval(1000);
    EXPECT_TRUE(rt.fire_timer(t));
    t.set_enabled(false);
    EXPECT_FALSE(rt.fire_timer(t));
    // Of the three attempts, the one made while enabled with an interval of 1000 ran the handler.
    EXPECT_EQ(fired, 1);
}

TEST_F(RuntimeTest, ControlsOnAHiddenPageCannotBeReached) {
    auto w = std::make_unique<Built>("x");
    auto& pf = w->add<PageFrame>("pgf");
    pf.add_page("page1", "Details");
    auto& p2 = pf.add_page("page2", "Notes");
    auto& notes = p2.add<EditBox>("edt_notes");
    int activated = 0;
    p2.on_activate = [&] { ++activated; };
    Form* f = rt.open(std::move(w));
    // Code can find a control on a page that is not showing; what the hidden page blocks is the
    // user's input.
    EXPECT_EQ(&(*f)["pgf.page2.edt_notes"], &notes);
    EXPECT_EQ(&(*f)["edt_notes"], &notes);  // a name unique in the window needs no path
    EXPECT_THROW(rt.set_value_as_user(notes, Value("x")), UserActionError);
    // Bringing the page forward runs its on_activate once and makes the same input that was
    // refused above go through.
    rt.activate_page(pf, "page2");
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(rt.set_value_as_user(notes, Value("x")));
}

TEST_F(RuntimeTest, ChildRegisterReusesFreedRowsAndUnloadsChildren) {
    Form* parent = rt.open(std::make_unique<Built>("parent"));
    Form* other = rt.open(std::make_unique<Built>("other"));
    Form* c1 = rt.open(std::make_unique<Built>("child1"));
    Form* c2 = rt.open(std::make_unique<Built>("child2"));
    EXPECT_EQ(rt.register_form(*c1, *parent), 1);
    EXPECT_EQ(rt.register_form(*c2, *parent), 2);
    rt.unregister_form(1);
    Form* c3 = rt.open(std::make_unique<Built>("child3"));
    // Row 1, freed above, is taken before a new row 3 would be added, so the highest row in use
    // stays 2.
    EXPECT_EQ(rt.register_form(*c3, *parent), 1);
    EXPECT_EQ(rt.app_form_regtop(), 2);

    rt.unload_forms(*other);  // no children: nothing happens
    // Five windows are open: parent, other and the three children.
    EXPECT_EQ(rt.stack().size(), 5u);
    rt.unload_forms(*parent);
    // Both children still registered to parent are closed, while parent itself stays open.
    EXPECT_EQ(rt.forms_open("child2") + rt.forms_open("child3"), 0);
    EXPECT_TRUE(rt.is_open(parent));
    EXPECT_TRUE(rt.is_open(other));
}

TEST_F(RuntimeTest, ChildCanShareItsOpenersDataSession) {
    auto parent = std::make_unique<Built>("parent");
    auto& b = parent->add<Button>("cmd_child");
    Form* p = rt.open(std::move(parent));
    Form* child = nullptr;
    b.on_click = [&] {
        // Opened inside the button's event, so the window whose event is running counts as the
        // opener; private_session must be cleared before open for the child to take its session.
        auto c = std::make_unique<Built>("child");
        c->private_session = false;
        child = rt.open(std::move(c));
    };
    rt.click(b);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(&child->session(), &p->session());
    // Left at its default, private_session gives the window a data session of its own.
    Form* own = rt.open(std::make_unique<Built>("own"));
    EXPECT_NE(&own->session(), &p->session());
}

// Cascade placement of windows of design left 0: formpos in each Init.
TEST_F(RuntimeTest, CascadePlacesWindowsStepByStep) {
    ui.main_size = {1000, 700};
    rt.app_offset = 20;
    rt.app_offset_top_start = 10;
    struct Case {
        int width, height, left, top;
    } cases[] = {
        {400, 300, 20, 10}, {400, 300, 40, 30}, {400, 300, 60, 50},
        {920, 300, 0, 70},   // 0 + 920 + 60 + 20 + 10 > 1000: back to the left edge
        {400, 300, 20, 90},
        {400, 561, 40, 10},  // 0 + 561 + 90 + 20 + 30 > 700: back to the start top
    };
    // The windows stay open and the place carries over from case to case, so the order of the
    // cases matters. Left and top each step by app_offset, 20, and each goes back to its start
    // alone: the wide fourth window resets left to 0 while top goes on from 50 to 70.
    for (const Case& c : cases) {
        auto w = std::make_unique<Built>("w");
        w->set_width(c.width);
        w->set_height(c.height);
        Built& b = *w;
        b.init = [&] {
            // Placed during Init, so the window already stands at its cascade place when open
            // returns.
            rt.formpos(b);
            return true;
        };
        rt.open(std::move(w));
        EXPECT_EQ(b.left(), c.left) << c.width << "x" << c.height;
        EXPECT_EQ(b.top(), c.top) << c.width << "x" << c.height;
    }
    // formleft / formtop move the cascade for the front window but not the window.
    Form* front = rt.front();
    int l = front->left();
    // The last window stands at left 40; the call steps the cascade on by 20 and returns 60, while
    // the window stays at 40.
    EXPECT_EQ(rt.formleft(), 60);
    EXPECT_EQ(front->left(), l);
}

TEST_F(RuntimeTest, CascadeOffKeepsLeftAndSetsTheStartTop) {
    // No app_offset is set here, unlike in the cascade test, so nothing steps from window to
    // window.
    rt.app_offset_top_start = 35;
    auto w = std::make_unique<Built>("w");
    w->set_left(123);
    w->set_top(400);
    Built& b = *w;
    b.init = [&] {
        rt.formpos(b);
        return true;
    };
    rt.open(std::move(w));
    EXPECT_EQ(b.left(), 123);
    // The window's own top of 400 gives way to the start top, while its left of 123 is kept.
    EXPECT_EQ(b.top(), 35);
    EXPECT_EQ(rt.formleft(), 0);
    EXPECT_EQ(rt.formtop(), 35);
}

TEST_F(RuntimeTest, PositionFormPlacesBesideTheMouseInsideTheMainWindow) {
    ui.main_size = {800, 600};
    Form* f = rt.open(std::make_unique<Built>("find_x"));
    ui.mouse = {100, 50};
    rt.position_form(*f, 15, 0);
    // 100 from the mouse plus the 15 asked for; the top has no offset and stays level with the
    // mouse at 50.
    EXPECT_EQ(f->left(), 115);
    EXPECT_EQ(f->top(), 50);
    ui.mouse = {780, 590};
    rt.position_form(*f);
    // At 780, 590 the window would run past the right and bottom edges, so it is pushed back until
    // it just fits in 800 by 600.
    EXPECT_EQ(f->left(), 800 - f->width());
    EXPECT_EQ(f->top(), 600 - f->height());
}

TEST_F(RuntimeTest, ObserverFollowsOpeningChangesAndClosing) {
    struct Log : RuntimeObserver {
        std::vector<std::string> events;
        void form_opened(Form& f) override { events.push_back("opened " + f.name()); }
        void form_closed(Form& f) override { events.push_back("closed " + f.name()); }
        void control_changed(Form&, Control& c) override { events.push_back("changed " + c.path()); }
        void message_shown(const Message& m) override { events.push_back("message " + m.text); }
    } log;
    rt.add_observer(&log);
    auto w = std::make_unique<Built>("x");
    auto& t = w->add<TextBox>("txt");
    // The observer is already attached here, but the window is not yet announced as opened, so
    // this caption change brings no notice.
    w->init = [&] {
        t.set_caption("set before the window shows");
        return true;
    };
    Form* f = rt.open(std::move(w));
    rt.set_value_as_user(t, Value("a"));
    rt.set_value_as_user(t, Value("a"));  // no change, no notice
    rt.message_box("Saved.");
    rt.release(*f);
    // The log is local to this test and the runtime outlives it, so it must be taken off before
    // the body ends.
    rt.remove_observer(&log);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"opened x", "changed txt", "message Saved.", "closed x"}));
}

}  // namespace
}  // namespace acc::forms::testing
