// The large graph under the user's pointer and wheel on a window: the read-out and the
// highlight bar over the element under the pointer, right clicks, the zoom and the drag
// with their bounds, the redraw after a change of width on a clock the test drives, and
// errors reaching the session's error handler.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/frame_fixture.h"
#include "support/graph_fixture.h"
#include "ui/graphs/large_graph.h"

namespace acc::ui::graphs::testing {
namespace {

using namespace std::chrono_literals;

// Four months of one series, captions on the first line of months 1 and 3.
void four_months(GraphArrays& a) {
    fill(a, 1, {"10", "-20", "40", "30"});
    a.graph_label(1, 1) = Value(std::string("Ja"));
    a.graph_label(1, 2) = Value(std::string("2025"));
    a.graph_label(3, 1) = Value(std::string("Mr"));
}

// A window whose graph takes its width, less a margin, when the user resizes it.
class GraphHost : public forms::Form {
public:
    GraphHost() : forms::Form("host") {
        set_width(820);
        set_height(500);
        set_min_width(400);
    }
    void Resize() override { graph.set_width(width() - 20); }
    graphlarge& graph = add<graphlarge>("graph");
};

class LargeGraphWindowTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto owned = std::make_unique<GraphHost>();
        graph = &owned->graph;
        host = owned.get();
        graph->clock = [this] { return now; };
        graph->on_graph_display_data = [this](int e) { calls.push_back("data " + std::to_string(e)); };
        graph->on_graph_display_off = [this] { calls.push_back("off"); };
        graph->on_graph_right_click = [this](int e) { calls.push_back("right " + std::to_string(e)); };
        app->open(std::move(owned));
        four_months(app->graph);
    }

    // The pointer at a place of the graph's own area, as the plot area is told of it.
    forms::PointerEvent at(int x, int y, int button = 0) const {
        const auto& plot = graph->plot_area();
        const auto& page = graph->drawing_frame();
        return {x - page.left() - plot.left(), y - page.top() - plot.top(), button, 0};
    }
    void move_to(int x, int y = 100) { app->mouse_move(graph->plot_area(), at(x, y)); }
    int page_top() const { return graph->drawing_frame().top(); }
    int page_height() const { return graph->drawing_frame().height(); }
    std::vector<int> columns() const {
        std::vector<int> out;
        for (int i = 1; i <= graph->PrevElements(); ++i) out.push_back(graph->graph_line_data(i));
        return out;
    }

    graphlarge* graph = nullptr;
    GraphHost* host = nullptr;
    std::chrono::milliseconds now{1000};
    std::vector<std::string> calls;
};

// Every object's place on the drawing page and the caption strip, by name; the
// highlight bar, which follows the pointer, left out.
using Places = std::map<std::string, std::tuple<int, int, int, int>>;
Places places(const graphlarge& g) {
    Places out;
    for (const auto& c : g.drawing_page().children())
        if (c.get() != &g.cursor_line()) out[c->name()] = {c->left(), c->top(), c->width(), c->height()};
    for (const auto& c : g.caption_strip().children())
        out["strip " + c->name()] = {c->left(), c->top(), c->width(), c->height()};
    return out;
}

// The names whose places differ, with both places.
std::vector<std::string> differences(const Places& a, const Places& b) {
    auto text = [](const Places& p, const std::string& n) {
        auto it = p.find(n);
        if (it == p.end()) return std::string("none");
        auto [l, t, w, h] = it->second;
        return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," + std::to_string(h);
    };
    std::vector<std::string> out;
    Places both = a;
    both.insert(b.begin(), b.end());
    for (const auto& [name, place] : both)
        if (text(a, name) != text(b, name)) out.push_back(name + ": " + text(a, name) + " / " + text(b, name));
    return out;
}

TEST_F(LargeGraphWindowTest, TheElementUnderThePointerIsTheLastColumnStartingLeftOfIt) {
    graph->show_cursor_line = true;
    graph->drawgraph("B", 4);
    // Columns of 729 / (1.05 x 4) pixels from x0 = 61.
    ASSERT_EQ(columns(), (std::vector<int>{61, 235, 408, 582}));
    const auto& bar = graph->cursor_line();
    EXPECT_EQ(bar.border_width(), 170);

    struct Case { int x; int element; };
    const Case cases[] = {
        {62, 1}, {235, 1}, {236, 2}, {408, 2}, {409, 3}, {583, 4}, {789, 4},  // the empty margin: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        calls.clear();
        move_to(c.x);
        EXPECT_EQ(calls, (std::vector<std::string>{"data " + std::to_string(c.element)}));
        EXPECT_EQ(graph->element_at(c.x), c.element);
        EXPECT_TRUE(bar.visible());
        EXPECT_EQ(bar.left(), graph->graph_line_data(c.element) + 85 + 2);
        EXPECT_EQ(bar.top(), graph->plot_area().top());
        EXPECT_EQ(bar.height(), graph->plot_area().height());
    }
    // The same element again is reported again; a right click hands the highlighted one over.
    calls.clear();
    move_to(300);
    move_to(301);
    app->right_click(graph->plot_area());
    EXPECT_EQ(calls, (std::vector<std::string>{"data 2", "data 2", "right 2"}));

    // On or left of the first column's edge: the bar goes, nothing is told, and a right
    // click does nothing.
    calls.clear();
    move_to(61);
    EXPECT_FALSE(bar.visible());
    app->right_click(graph->plot_area());
    EXPECT_TRUE(calls.empty());
    move_to(500);
    app->mouse_leave(graph->plot_area());
    EXPECT_FALSE(bar.visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"data 3", "off"}));

    // Without the highlight bar the read-out still comes; right clicks do nothing.
    graph->show_cursor_line = false;
    calls.clear();
    move_to(100);
    app->right_click(graph->plot_area());
    EXPECT_FALSE(bar.visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"data 1"}));
}

TEST_F(LargeGraphWindowTest, NothingIsUnderThePointerBeforeTheFirstDrawingAndManyColumnsStayApart) {
    graph->show_cursor_line = true;
    move_to(300);
    app->right_click(graph->plot_area());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(graph->element_at(300), 0);

    // 2000 columns are a third of a pixel wide; a right click still names the element
    // the pointer was over, not one the bar's offset reaches.
    GraphArrays many;
    many.graph_data.dimension(2000, 9);
    many.graph_label.dimension(2000, 2);
    fill(many, 1, std::vector<const char*>(2000, "1"));
    graph->drawgraph(many, "B", 2000);
    const int x = graph->graph_line_data(1000) + 1;
    const int e = graph->element_at(x);
    EXPECT_GE(e, 1000);
    move_to(x);
    app->right_click(graph->plot_area());
    EXPECT_EQ(calls, (std::vector<std::string>{"data " + std::to_string(e), "right " + std::to_string(e)}));
    // A new drawing of fewer elements leaves no highlight beyond them.
    graph->drawgraph("B", 4);
    EXPECT_FALSE(graph->cursor_line().visible());
    EXPECT_EQ(graph->highlighted(), 0);
}

TEST_F(LargeGraphWindowTest, TheWheelStretchesThePageUpwardAndTheDragStaysWithinItsBounds) {
    graph->drawgraph("B", 4);
    const Places rest = places(*graph);
    auto& page = graph->drawing_page();
    auto wheel = [&](int steps) { app->mouse_wheel(graph->plot_area(), steps, at(300, 200)); };
    auto press = [&](int y) { app->mouse_down(page, {300, y - page_top(), 1, 0}); };
    auto drag = [&](int y) { move_to(300, y); };
    auto release = [&] { app->mouse_up(graph->plot_area(), at(300, 0, 1)); };

    // At rest: no smaller than the rest height, and no drag possible.
    wheel(-1);
    press(200);
    drag(190);
    drag(210);
    release();
    EXPECT_EQ(std::pair(page_top(), page_height()), std::pair(0, 366));

    // Three steps forward: 90 pixels taller, the foot where it was; the drawing follows.
    for (int i = 0; i < 3; ++i) wheel(1);
    EXPECT_EQ(std::pair(page_top(), page_height()), std::pair(-90, 456));
    const auto& bar = *page.find("Line100003");
    EXPECT_EQ(bar.top(), px(std::get<1>(rest.at("Line100003")) * 456.0 / 366));
    EXPECT_EQ(page.find("qty9")->height(), 13);

    // A drag moves the page by the pointer's way while its top stays at 0 or above
    // -90; a move beyond either bound leaves it where the last move put it.
    struct Step { int y; int top; };
    const Step steps[] = {
        {250, -40},  // down by 50
        {290, 0},    // onto the upper bound
        {291, 0},    // beyond it
        {201, -89},  // just inside the lower bound
        {200, -89},  // the foot would stand at 366: refused
        {260, -30},
    };
    press(200);
    EXPECT_EQ(graph->ycoord, 200);
    EXPECT_EQ(graph->page_top, -90);
    for (const Step& s : steps) {
        drag(s.y);
        EXPECT_EQ(page_top(), s.top) << s.y;
    }
    release();
    EXPECT_EQ(graph->xcoord, 0);
    drag(300);  // no button held
    EXPECT_EQ(page_top(), -30);

    // A new drawing ends the drag and keeps the zoom; three steps back restore the
    // drawing exactly.
    graph->drawgraph("B", 4);
    EXPECT_EQ(std::pair(page_top(), page_height()), std::pair(0, 456));
    for (int i = 0; i < 3; ++i) wheel(-1);
    wheel(-1);
    EXPECT_EQ(std::pair(page_top(), page_height()), std::pair(90, 366));
    graph->redrawgraph();
    EXPECT_EQ(differences(places(*graph), rest), std::vector<std::string>{});

    // One step, a drag down to the top, one step back: the page stands 30 below the top
    // until the next drawing or redraw.
    wheel(1);
    press(100);
    drag(130);
    release();
    wheel(-1);
    EXPECT_EQ(std::pair(page_top(), page_height()), std::pair(30, 366));
    graph->redrawgraph();
    EXPECT_EQ(page_top(), 0);
    EXPECT_TRUE(graph->redraw_timer().enabled() == false);  // heights alone start no redraw
}

TEST_F(LargeGraphWindowTest, AChangeOfWidthRedrawsOnceHalfASecondAfterTheLastChange) {
    auto& timer = graph->redraw_timer();
    graph->set_width(700);  // before the first drawing: nothing to redraw
    EXPECT_FALSE(timer.enabled());
    graph->set_width(800);
    graph->show_cursor_line = true;
    graph->drawgraph("B", 4);
    move_to(300);
    const Places before = places(*graph);
    const size_t objects = graph->drawing_page().children().size();

    app->resize(*host, 720, 500);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(graph->plot_area().width(), 629);  // the plot area follows at once
    now += 300ms;
    app->resize(*host, 670, 600);
    now += 400ms;
    EXPECT_TRUE(app->fire_timer(timer));  // 400 ms after the last change: not yet
    EXPECT_EQ(places(*graph).at("Line100004"), before.at("Line100004"));
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_EQ(graph->old_width, 800);
    now += 100ms;
    app->graph.graph_data(4, 1) = Value(d("999"));  // another window draws meanwhile
    EXPECT_TRUE(app->fire_timer(timer));
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 500);
    EXPECT_EQ(graph->old_width, 650);
    EXPECT_FALSE(app->fire_timer(timer));
    EXPECT_EQ(graph->drawing_page().children().size(), objects);

    // The redraw lays out what a drawing at the new width would, from the graph's own copy.
    auto fresh_owned = std::make_unique<forms::Form>("other");
    auto& fresh = fresh_owned->add<graphlarge>("graph");
    app->open(std::move(fresh_owned));
    fresh.set_width(650);
    GraphArrays a;
    four_months(a);
    fresh.drawgraph(a, "B", 4);
    EXPECT_EQ(differences(places(*graph), places(fresh)), std::vector<std::string>{});
    EXPECT_EQ(graph->graph_line_data(2), fresh.graph_line_data(2));
    // The bar stays over the element under the pointer.
    EXPECT_EQ(graph->cursor_line().left(), graph->graph_line_data(2) + graph->cursor_line().border_width() / 2 + 2);
    EXPECT_EQ(graph->caption_strip().find("Label00003")->left(), graph->graph_line_data(3));

    // A change of height alone, or the same width again, starts nothing.
    app->resize(*host, 670, 300);
    graph->set_width(650);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(LargeGraphWindowTest, ErrorsReachTheSessionsErrorHandlerAndLeaveTheDrawingWhole) {
    std::vector<std::string> reported;
    app->errors.dialog = [&](int, const std::string& message, const std::string& program, int) {
        reported.push_back(program + ": " + message);
        return 5;
    };
    graph->drawgraph("B", 4);
    const Places drawn = places(*graph);

    // A host's read-out that fails.
    graph->on_graph_display_data = [](int) { throw std::runtime_error("no figures"); };
    EXPECT_FALSE(app->mouse_move(graph->plot_area(), at(300, 100)));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "host.graph.Pageframe1.Page1.Shape1.MouseMove: no figures");

    // Drawings that cannot be made, from a button of the host: a cell without a number,
    // a value above the axis table; the drawing on screen stays as it was.
    auto& form = *graph->form();
    auto& draw = form.add<forms::Button>("cmd_draw");
    draw.on_click = [&] { graph->drawgraph("B", 4); };
    app->graph.graph_data(2, 1) = Value(std::string("x"));
    EXPECT_FALSE(app->click(draw));
    app->graph.graph_data(2, 1) = Value(d("500000000000000"));
    EXPECT_FALSE(app->click(draw));
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[1].rfind("host.cmd_draw.Click: ", 0), 0u) << reported[1];
    EXPECT_EQ(app->errors.last_program, "host.cmd_draw.Click");
    EXPECT_EQ(differences(places(*graph), drawn), std::vector<std::string>{});
    EXPECT_EQ(graph->series().value(2, 1), d("-20"));
    EXPECT_EQ(graph->drawing_page().find("qty9")->caption(), "40.0");
}

}  // namespace
}  // namespace acc::ui::graphs::testing
