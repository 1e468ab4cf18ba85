// The pointer as a user works it at a place in the window: what lies under it, the control
// that keeps it from a press to the release, and a manual drag that ends with a drop on the
// control below.
#include <gtest/gtest.h>

#include "support/forms_fixture.h"

namespace acc::forms::testing {
namespace {

using PointerTest = FormsTest;

struct Log {
    std::vector<std::string> seen;
    void bind(Control& c) {
        const std::string n = c.name();
        c.on_mouse_down = [this, n](const PointerEvent& e) { add(n + " down", e.button, e.shift, e.x, e.y); };
        c.on_mouse_up = [this, n](const PointerEvent& e) { add(n + " up", e.button, e.shift, e.x, e.y); };
        c.on_pointer_move = [this, n](const PointerEvent& e) { add(n + " move", e.button, e.shift, e.x, e.y); };
        c.on_drag_over = [this, n](Control& src, int x, int y) { add(n + " over " + src.name(), 0, 0, x, y); };
        c.on_drag_drop = [this, n](Control& src, int x, int y) { add(n + " drop " + src.name(), 0, 0, x, y); };
    }
    void add(const std::string& what, int b, int s, int x, int y) {
        seen.push_back(what + " " + std::to_string(b) + "," + std::to_string(s) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    }
};

TEST_F(PointerTest, TheFrontMostInnermostControlIsUnderThePointer) {
    auto w = std::make_unique<Form>("designer");
    auto& pf = w->add<PageFrame>("pf");
    pf.move(10, 10, 300, 200);
    auto& box = pf.add_page("page1").add<Container>("area");
    box.move(20, 30, 200, 100);  // window 30..230 x 40..140
    auto& under = box.add<Label>("under");
    under.move(0, 0, 50, 20);
    auto& over = box.add<Label>("over");
    over.move(10, 5, 50, 20);
    pf.add_page("page2").add<Label>("other").move(0, 0, 300, 200);
    auto& unplaced = w->add<Label>("unplaced");
    Form* f = rt.open(std::move(w));

    EXPECT_EQ(f->control_at(45, 50), &over);   // both there: the later sibling
    EXPECT_EQ(f->control_at(32, 42), &under);
    EXPECT_EQ(f->control_at(200, 120), &box);
    EXPECT_EQ(f->control_at(15, 15), &pf);     // no page control there
    EXPECT_EQ(f->control_at(5, 5), nullptr);
    over.set_visible(false);
    EXPECT_EQ(f->control_at(45, 50), &under);
    pf.set_active_page(2);
    EXPECT_EQ(f->control_at(45, 50)->name(), "other");
    EXPECT_FALSE(unplaced.contains_point(0, 0));
}

TEST_F(PointerTest, ThePressedControlKeepsThePointerAndADragDropsOnTheControlBelow) {
    auto w = std::make_unique<Form>("designer");
    auto& area = w->add<Container>("area");
    area.move(0, 0, 400, 300);
    auto& a = area.add<Label>("a");
    a.move(10, 10, 40, 20);
    auto& b = area.add<Label>("b");
    b.move(100, 100, 40, 20);
    Log log;
    for (Control* c : {static_cast<Control*>(&area), static_cast<Control*>(&a), static_cast<Control*>(&b)}) log.bind(*c);
    Form* f = rt.open(std::move(w));

    // Without a drag: the moves and the release go to the control pressed, each with the
    // pointer's place in that control.
    rt.pointer_move(*f, 15, 15);
    rt.pointer_press(*f, mouse::left, 15, 15, mod::shift);
    rt.pointer_move(*f, 110, 105);
    rt.pointer_release(*f, mouse::left, 110, 105);
    rt.pointer_move(*f, 110, 105);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a move 0,0 5,5", "a down 1,1 5,5", "a move 1,0 100,95",
                                                  "a up 1,0 100,95", "b move 0,0 10,5"}));

    // A drag begun at the press: moves are drag-overs of what lies below, the end drops there.
    log.seen.clear();
    a.on_mouse_down = [&](const PointerEvent&) { a.Drag(1); };
    a.on_mouse_up = [&](const PointerEvent&) { a.Drag(2); };
    rt.pointer_press(*f, mouse::left, 15, 15);
    EXPECT_EQ(rt.drag_source(), &a);
    rt.pointer_move(*f, 200, 200);
    rt.pointer_release(*f, mouse::left, 112, 108);
    EXPECT_EQ(rt.drag_source(), nullptr);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"area over a 0,0 200,200", "b drop a 0,0 112,108"}));

    // Dropped where it was grabbed, it lands on itself; a drag ended with 0 drops nothing.
    log.seen.clear();
    rt.pointer_press(*f, mouse::left, 15, 15);
    rt.pointer_release(*f, mouse::left, 15, 15);
    a.Drag(1);
    a.Drag(0);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a drop a 0,0 15,15"}));
    EXPECT_FALSE(rt.pointer_press(*f, mouse::left, 500, 500));  // nothing there

    // Events sent to the control itself (a front end that knows which control the pointer
    // is on) end the drag where they say the pointer is.
    log.seen.clear();
    rt.mouse_down(a, PointerEvent{5, 5, mouse::left, 0});
    rt.mouse_move(a, PointerEvent{92, 95, mouse::left, 0});  // the moves of the drag, sent to it too
    rt.mouse_up(a, PointerEvent{92, 95, mouse::left, 0});
    EXPECT_EQ(log.seen, (std::vector<std::string>{"b over a 0,0 102,105", "b drop a 0,0 102,105"}));
}

}  // namespace
// The shape over a link follows what the window sets while the pointer is there, and the
// runtime shows the arrow again once the pointer leaves it or is over nothing.
TEST_F(PointerTest, TheShapeShownIsThatOfTheControlUnderThePointer) {
    auto w = std::make_unique<Form>("links");
    auto& link = w->add<Label>("link");
    link.move(10, 10, 60, 20);
    auto& plain = w->add<Label>("plain");
    plain.move(100, 10, 60, 20);
    bool live = true;
    link.on_mouse_enter = [&] { link.set_pointer(live ? Pointer::hand : Pointer::normal); };
    Form* f = rt.open(std::move(w));

    EXPECT_EQ(rt.shown_pointer(), Pointer::normal);
    rt.mouse_enter(link);
    EXPECT_EQ(rt.shown_pointer(), Pointer::hand);
    rt.mouse_leave(link);
    EXPECT_EQ(rt.shown_pointer(), Pointer::normal);
    live = false;
    rt.mouse_enter(link);
    EXPECT_EQ(rt.shown_pointer(), Pointer::normal);

    link.set_pointer(Pointer::hand);
    rt.pointer_move(*f, 20, 15);
    EXPECT_EQ(rt.shown_pointer(), Pointer::hand);
    rt.pointer_move(*f, 110, 15);
    EXPECT_EQ(rt.shown_pointer(), Pointer::normal);
    plain.set_pointer(Pointer::down_arrow);
    rt.mouse_move(plain, PointerEvent{5, 5});
    EXPECT_EQ(rt.shown_pointer(), Pointer::down_arrow);
    EXPECT_FALSE(rt.pointer_move(*f, 300, 300));
    EXPECT_EQ(rt.shown_pointer(), Pointer::normal);
}

}  // namespace acc::forms::testing
