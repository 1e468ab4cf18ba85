// The large graph's members, axis table, compact number format and drawing.
#include "ui/graphs/large_graph.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace acc::ui::graphs {

using forms::rgb;

namespace {

// Vertical places are worked out in Decimal and rounded here; the horizontal ones are doubles and
// go through px().
int whole(const Decimal& v) { return static_cast<int>(v.round(0).to_int64()); }

// Design of the drawing page: the value axis, the plot area right of it and the baseline
// at the plot's foot; captions of the axis left of it. The plot ends `right_margin`
// pixels short of the page's right edge.
constexpr int axis_left = 60;
// Also the space left below the baseline, as the plot's height is rest_height less twice this.
constexpr int plot_top = 5;
// The width at construction only; set_width() replaces it.
constexpr int page_width = 800;
constexpr int right_margin = 10;
// Room for two caption lines: the second starts at 16 and is 13 high, so it ends at 29.
constexpr int strip_height = 34;
const forms::Colour cursor_colour = rgb(255, 255, 170);

// The least and greatest of 0 and every value; the low end the axis starts from.
struct Range {
    Decimal low, high, low_end;
};
// A negative low end is widened by 2 percent, so that the lowest value ends just short of the
// plot's foot: -100 gives -102. low itself stays as it is, because lay_out() places the zero line
// by it.
Range range_of(const GraphSeries& g) {
    Range r{g.lowest(), g.highest(), Decimal(0)};
    if (r.low.is_negative()) r.low_end = r.low * Decimal::parse("1.02");
    return r;
}

}  // namespace

// Builds the fixed controls once; drawings later add their series objects, captions and grid lines
// and take them off again. Many lines start with no width and get it from place_widths(), which
// follows pointers to them and so must run after all of them exist.
graphlarge::graphlarge(std::string name) : Box(std::move(name)) {
    move(0, 0, page_width, rest_height + strip_height);
    drawing_frame_ = &add<forms::PageFrame>("Pageframe1");
    drawing_frame_->move(0, 0, page_width, rest_height);
    drawing_frame_->set_tag("dnc");
    drawing_frame_->set_tabs(false);
    drawing_page_ = &drawing_frame_->add_page("Page1");
    forms::Page& p = *drawing_page_;
    const int h = rest_height - 2 * plot_top;
    const int base = plot_top + h;
    line_vertical_ = &add_fixed_line(p, "LineVertical", axis_left, plot_top, 0, h);
    line_horizontal_ = &add_fixed_line(p, "LineHorizontal", axis_left, base, 0, 0);
    // Never shown, but needed: baseline() reads its top, which follows the page's height like the
    // other fixed lines.
    line_horizontal_->set_visible(false);
    // The frame of the plot: its top and right edges, the baseline and a tick at each tenth.
    line_top_ = &add_fixed_line(p, "Line3", axis_left, plot_top, 0, 0);
    line_right_ = &add_fixed_line(p, "Line4", 0, plot_top, 0, h);
    line_base_ = &add_fixed_line(p, "Line5", axis_left, base, 0, 0);
    const char* ticks[] = {"Line6", "Line7", "Line8", "Line21", "Line47", "Line48", "Line49", "Line50", "Line51", "Line52"};
    for (int k = 0; k < 10; ++k) add_fixed_line(p, ticks[k], axis_left - 4, base - (k + 1) * h / 10, 4, 0);
    // All eight stand at the baseline, and only the first, the tick of the axis's low end, is
    // shown.
    for (int i = 53; i <= 60; ++i) add_fixed_line(p, "Line" + std::to_string(i), axis_left - 4, base, 4, 0).set_visible(i == 53);
    for (int k = 0; k <= 9; ++k) {
        auto& q = p.add<forms::Label>("qty" + std::to_string(k), "qty" + std::to_string(k));
        qty_[static_cast<size_t>(k)] = &q;
        // Half the caption's 13 pixels are taken off to centre it on its tick. For k = 9 the tick
        // is at 5 and the result is 5 - 6 = -1, which the next line raises to 0.
        const int top = base - (k + 1) * h / 10 - 6;
        q.move(2, top < 0 ? 0 : top, axis_left - 6, 13);  // the top caption stays on the page
        q.set_font_size(8);
        // Hidden until the first drawing gives the axis its meaning; lay_out() then shows all ten.
        q.set_visible(false);
    }
    cursor_ = &p.add<GraphLine>("cursor_line");
    cursor_->move(axis_left + 1, plot_top, 0, h);
    cursor_->set_border_width(0);
    cursor_->set_border_colour(cursor_colour);
    cursor_->set_visible(false);
    // Covers the plot without hiding it and takes the pointer there. Its width and height are also
    // the measure by which lay_out() scales a drawing.
    plot_ = &p.add<DrawnShape>("Shape1");
    plot_->move(axis_left + 1, plot_top, 0, h);
    plot_->set_transparent(true);
    auto& zero = p.add<GraphLine>("LineZero");
    line_zero_ = &zero;
    zero.move(axis_left, base, 0, 0);
    zero.set_visible(false);

    strip_frame_ = &add<forms::PageFrame>("Pageframe2");
    strip_frame_->move(0, rest_height, page_width, strip_height);
    strip_frame_->set_tabs(false);
    caption_strip_ = &strip_frame_->add_page("Page1");
    add_fixed_line(*caption_strip_, "Line1", axis_left, 0, 0, 3);
    strip_line_ = &add_fixed_line(*caption_strip_, "LineHorizontal", axis_left, 0, 0, 0);
    timer_ = &add<forms::Timer>("Timer1", static_cast<int>(redraw_delay.count()));
    timer_->set_enabled(false);
    place_widths(page_width);
    // The cursor and the zero line are left out because each drawing places them anew and
    // lay_out() records them with its own objects. Recording must wait until everything is in
    // place.
    for (const auto& c : p.children())
        if (c.get() != cursor_ && c.get() != &zero) fixed_placed_.record(*c);
    old_width = drawing_frame_->width();

    // The pointer over the page and over the plot area; the plot area's places are
    // taken to the page's coordinates, and the page's to the graph's.
    auto graph_y = [this](int page_y) { return page_y + drawing_frame_->top(); };
    // A drag moves the page under the pointer, so a y counted from the page would shift with every
    // step; press() and drag() compare places in the graph's coordinates instead.
    p.on_mouse_down = [this, graph_y](const forms::PointerEvent& e) { press(e.x, graph_y(e.y)); };
    p.on_pointer_move = [this, graph_y](const forms::PointerEvent& e) { drag(graph_y(e.y)); };
    p.on_mouse_up = [this](const forms::PointerEvent&) { release(); };
    p.on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { wheel(steps); };
    plot_->on_mouse_down = [this, graph_y](const forms::PointerEvent& e) {
        press(e.x + plot_->left(), graph_y(e.y + plot_->top()));
    };
    plot_->on_pointer_move = [this, graph_y](const forms::PointerEvent& e) {
        point_at(e.x + plot_->left(), graph_y(e.y + plot_->top()));
    };
    // These two are copies, so the page's handlers must be set first.
    plot_->on_mouse_up = p.on_mouse_up;
    plot_->on_mouse_wheel = p.on_mouse_wheel;
    plot_->on_mouse_leave = [this] { pointer_left(); };
    plot_->on_right_click = [this] { right_clicked(); };
    timer_->on_timer = [this] { timer_tick(); };
}

int graphlarge::x0() const { return line_vertical_->left() + 1; }
// Read from the line and not from the constants, so that it holds for a zoomed page too.
int graphlarge::baseline() const { return line_horizontal_->top(); }

// Sets widths only, from the right margin back: a width of 800 puts the right edge at 790, and the
// plot, which starts at 61, becomes 729 wide. Series objects keep their old columns until the next
// redraw.
void graphlarge::place_widths(int width) {
    const int right = width - right_margin;
    auto stretch = [right](forms::Control& c) { c.move(c.left(), c.top(), right - c.left(), c.height()); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{line_horizontal_, line_top_, line_base_, line_zero_})
        stretch(*c);
    stretch(*plot_);
    stretch(*strip_line_);
    auto& edge = *line_right_;
    edge.move(right, edge.top(), edge.width(), edge.height());
    drawing_frame_->move(drawing_frame_->left(), drawing_frame_->top(), width, drawing_frame_->height());
    strip_frame_->move(strip_frame_->left(), strip_frame_->top(), width, strip_frame_->height());
    move(left(), top(), width, height());
}

void graphlarge::set_width(int width) {
    place_widths(width);
    page_resized();
}

// The bottom is kept rather than the height, since follow() rounds each edge by itself.
void graphlarge::PageRecord::record(forms::Control& c) { placed.push_back({&c, c.top(), c.top() + c.height()}); }

// Tops and bottoms keep their fractions of the page's height; a caption keeps its
// height and its middle keeps its fraction.
void graphlarge::PageRecord::follow(int to) const {
    // Scales from the recorded places, never from the current ones, so that zooming in and out
    // many times does not add up rounding errors.
    const double f = static_cast<double>(to) / height;
    for (const Placed& p : placed) {
        forms::Control& c = *p.control;
        if (c.kind() == forms::ControlKind::Label) {
            const int h = p.bottom - p.top;
            // A caption from 0 to 13 on a page twice as high has its middle at 13 and its top at
            // 6.5, rounded to 7.
            c.move(c.left(), px((p.top + p.bottom) / 2.0 * f - h / 2.0), c.width(), h);
            continue;
        }
        const int top = px(p.top * f);
        // The height is the difference of two rounded edges, so controls that share an edge still
        // share it: 5 to 10 at a factor of 1.5 becomes 8 to 15.
        c.move(c.left(), top, c.width(), px(p.bottom * f) - top);
    }
}

// Two records, as the fixed controls were placed at construction and the drawing's objects at the
// last layout, perhaps on a page of another height.
void graphlarge::follow_page_height() {
    fixed_placed_.follow(drawing_frame_->height());
    laid_out_.follow(drawing_frame_->height());
}

std::chrono::milliseconds graphlarge::now() const {
    using namespace std::chrono;
    // A clock that is set takes the place of the steady one, which changes of the system time do
    // not affect.
    return clock ? clock() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

void graphlarge::page_resized() {
    // Without a drawing there is nothing to redraw, and a change of height alone needs no redraw
    // because follow_page_height() has already moved everything.
    if (prev_elements_ == 0 || drawing_frame_->width() == old_width) return;
    // Every further change starts the wait again, so that a run of changes ends in one redraw
    // after the width has come to rest.
    width_changed_at_ = now();
    // Switched off and on again, the timer counts its whole interval anew.
    timer_->set_interval(static_cast<int>(redraw_delay.count()));
    timer_->set_enabled(false);
    timer_->set_enabled(true);
}

void graphlarge::timer_tick() {
    const auto waited = now() - width_changed_at_;
    // The interval becomes the time still missing and the timer stays on, so that the next tick
    // finds the wait complete.
    if (waited < redraw_delay) {
        // Early: wait out the rest.
        timer_->set_interval(static_cast<int>((redraw_delay - waited).count()));
        return;
    }
    timer_->set_enabled(false);
    timer_->set_interval(static_cast<int>(redraw_delay.count()));
    // Must be noted before later calls of page_resized(), which take a width other than this one
    // as a redraw still due.
    old_width = drawing_frame_->width();
    redrawgraph();
}

void graphlarge::drawgraph(std::string_view type, int elements, std::optional<int> dimensions) {
    // The arrays belong to the session of the window, so a graph that stands on none has nothing
    // to read.
    if (!form()) throw std::logic_error("graph " + name() + " is not on a window");
    drawgraph(frame::Session::of(*form()).graph, type, elements, dimensions);
}

void graphlarge::drawgraph(GraphArrays& arrays, std::string_view type, int elements, std::optional<int> dimensions) {
    // Everything that can fail comes first, so that a drawing that cannot be made leaves
    // the last one whole.
    GraphSeries g = read_series(arrays, type, elements, dimensions, ReadRules{false, false, max_elements});
    const Range r = range_of(g);
    // This also writes the axis captions, but when no scale fits it throws before it has changed
    // any of them.
    const Decimal span = calibrate(r.low_end, r.high);

    // The old objects have to go before lay_out() adds new ones, which would otherwise be appended
    // behind them in the lists.
    remove_drawing(drawn_, captions_);
    prev_dimensions_ = g.dimensions;
    prev_elements_ = g.elements;
    prev_linegraph_ = g.line;
    series_ = std::move(g);
    lay_out(true, r.low, span);
}

// Uses the kept copy of the values and moves the objects that exist, adding none.
void graphlarge::redrawgraph() {
    if (prev_elements_ == 0) return;
    const Range r = range_of(series_);
    lay_out(false, r.low, calibrate(r.low_end, r.high));
}

// With create it adds the objects to drawn_, series by series and element by element; without it,
// it walks the same loops and moves drawn_[next]. Both passes must visit the objects in the same
// order, or a place would go to the wrong one.
void graphlarge::lay_out(bool create, const Decimal& low, const Decimal& span) {
    const GraphSeries& g = series_;
    forms::Page& page = *drawing_page_;
    // The old record may point at controls that have just been removed, so it is dropped first.
    laid_out_ = {};
    // A zoomed height is kept, but a page that was dragged goes back to the top.
    drawing_frame_->move(0, 0, drawing_frame_->width(), drawing_frame_->height());

    const Decimal width(plot_->width()), height(plot_->height());
    const Decimal base(baseline());
    const double x_start = x0();
    const Decimal high = g.highest();
    Decimal zero = base;
    // With negative values the zero line rises from the baseline by their share of the range: -100
    // to 50 on a plot 300 high puts it 200 above. With no value above 0 it lies at the top of the
    // plot.
    if (low.is_negative())
        zero = high.is_zero() ? base - height : base - Decimal::divide(height * low.abs(), high + low.abs(), 10);
    auto& zero_line = *line_zero_;
    zero_line.move(zero_line.left(), whole(zero), zero_line.width(), zero_line.height());
    // The span is never 0 here: it is the top of a scale row, 5 or more, or it includes a low end
    // below 0. Multiplying first leaves only one rounded division.
    auto scaled = [&](const Decimal& v) { return Decimal::divide(v * height, span, 10); };  // v x m
    auto at = [&](const Decimal& v) { return whole(zero - scaled(v)); };                  // r(Z - v x m)
    if (create) {
        zero_line.set_visible(true);
        for (forms::Label* q : qty_) q->set_visible(true);
    }

    // The factor leaves about 5 percent free at the right: 12 elements on 729 pixels get 729 /
    // 12.6, about 57.86 each.
    const double w = plot_->width() / (1.05 * g.elements);
    // The cursor is a line without width whose border makes the band, 3 pixels narrower than a
    // column and at least 1: 54 for a column of 57.86.
    cursor_->set_border_width(w - 3 > 0 ? static_cast<int>(w - 3) : 1);
    cursor_->move(cursor_->left(), plot_->top(), 0, plot_->height());
    auto left_of = [&](int column) { return px(x_start + column * w); };
    // Widths come from the rounded left edges, so columns touch though their widths differ: edges
    // at 61, 119, 177, 235 and 292 give 58, 58, 58 and 57.
    auto width_of = [&](int column) { return left_of(column + 1) - left_of(column); };

    size_t next = 0;
    auto segment = [&](int s, int column, const Decimal& a, const Decimal& b) {
        // The end at a is the fixed one: a rising segment starts there and extends upwards by its
        // height, a falling one has its top there.
        const int top = b > a ? at(a) - whole(scaled(b - a)) : at(a);
        const int tall = whole(scaled((a - b).abs()));
        if (create) {
            drawn_.push_back(&add_segment(page, g, s, series_object(s, column), left_of(column), top,
                                          width_of(column), tall, b > a));
            return;
        }
        // The cast holds because a line graph's drawn_ contains nothing but segments, and a redraw
        // uses the same series as the drawing that made them.
        auto& l = static_cast<GraphLine&>(*drawn_[next++]);
        l.move(left_of(column), top, width_of(column), tall);
        l.set_slant(b > a ? '/' : '\\');
    };
    auto bar = [&](int s, int n, int top, int tall) {
        if (create) {
            auto& b = add_bar(page, g, s, series_object(s, n), left_of(n - 1), top, width_of(n - 1), tall);
            b.set_back_colour(rgb(255, 255, 255));
            drawn_.push_back(&b);
            return;
        }
        drawn_[next++]->move(left_of(n - 1), top, width_of(n - 1), tall);
    };

    for (int s = 1; s <= g.dimensions; ++s) {
        for (int i = 0; i < g.elements; ++i) {
            // These left edges serve the captions below, element_at() and place_cursor(), so they
            // must be filled before any of those is used.
            line_data_[i] = left_of(i);
            if (g.line) {
                // Segment i runs from value i to value i + 1, and the first one from the opening
                // value. A bar graph draws no opening value, though it still counts in the range.
                segment(s, i, i == 0 ? g.open[s - 1] : g.value(i, s), g.value(i + 1, s));
                continue;
            }
            const Decimal& v = g.value(i + 1, s);
            int top = at(v), tall = whole(scaled(v));
            // A negative bar hangs from the zero line: with zero at 200 and a height of 30, at(v)
            // gives its foot, 230, and the top goes back to 200.
            if (v.is_negative()) {
                tall = std::abs(tall);
                top -= tall;
            }
            bar(s, i + 1, top, tall);
        }
    }
    auto column_left = [&](int n) { return line_data_[n - 1]; };
    // Which captions have room is decided here only; a redraw moves those that were added.
    if (create) {
        captions_ = add_element_captions(g, *caption_strip_, page, column_left, 4, 16, plot_->top(), plot_->height(),
                                         rgb(217, 236, 236), 1);
    } else {
        for (int n = 1; n <= g.elements; ++n) {
            const ElementCaptions& e = captions_[n - 1];
            if (e.first) e.first->move(column_left(n), 4, e.first->width(), 13);
            if (e.second) e.second->move(column_left(n), 16, e.second->width(), 13);
            if (e.grid) e.grid->move(column_left(n), plot_->top(), 0, plot_->height());
        }
    }
    // Repeated after each layout so that the plot area, not the objects added over it, gets the
    // pointer.
    page.bring_to_front(*plot_);
    // follow() scales against this height, so it has to be the one at which the places recorded
    // below were set.
    laid_out_.height = drawing_frame_->height();
    laid_out_.record(zero_line);
    laid_out_.record(*cursor_);
    for (forms::Control* c : drawn_) laid_out_.record(*c);
    // Only the grid lines are recorded, as the captions stand on the strip, whose height does not
    // change with the page's.
    for (const ElementCaptions& e : captions_)
        if (e.grid) laid_out_.record(*e.grid);
    // Columns and cursor width may have changed, so the cursor is placed again; an element the new
    // drawing lacks becomes 0, which hides it.
    place_cursor(highlighted_ <= prev_elements_ ? highlighted_ : 0);
}

// ---- The pointer.

void graphlarge::graph_display_data(int element) { if (on_graph_display_data) on_graph_display_data(element); }
void graphlarge::graph_display_off() { if (on_graph_display_off) on_graph_display_off(); }
void graphlarge::graph_right_click(int element) { if (on_graph_right_click) on_graph_right_click(element); }

int graphlarge::element_at(int x) const {
    // The left edges rise from column to column: count those left of x.
    const auto end = line_data_.begin() + prev_elements_;
    // An x exactly on an edge still belongs to the column before: with edges 61, 119 and 177, 119
    // gives 1, 120 gives 2, and 61 or less gives 0. Right of the last column the last element
    // stays.
    return static_cast<int>(std::lower_bound(line_data_.begin(), end, x) - line_data_.begin());
}

void graphlarge::place_cursor(int element) {
    highlighted_ = element;
    if (element == 0) {
        cursor_->set_visible(false);
        return;
    }
    // Centres the band in its column: a left edge of 61 and a border of 54 give 61 + 27 + 2 = 90,
    // halfway between 61 and 119.
    const int left = px(line_data_[element - 1] + cursor_->border_width() / 2.0 + 2);
    cursor_->move(left, cursor_->top(), cursor_->width(), cursor_->height());
    cursor_->set_visible(show_cursor_line);
}

void graphlarge::press(int x, int y) {
    xcoord = x;
    ycoord = y;
    // drag() measures from the page's place at the press, so its steps do not add up.
    page_top = drawing_frame_->top();
}

void graphlarge::drag(int y) {
    // A positive xcoord stands for a button held down; release() sets it back to 0.
    if (xcoord <= 0) return;
    const int top = page_top + (y - ycoord);
    // Within the bounds only: the page's top never below the graph's top, its foot never
    // above the rest height; a move beyond them leaves the page where it was.
    if (top > 0 || top + drawing_frame_->height() <= rest_height) return;
    drawing_frame_->move(drawing_frame_->left(), top, drawing_frame_->width(), drawing_frame_->height());
}

void graphlarge::release() { xcoord = ycoord = 0; }

void graphlarge::wheel(int steps) {
    forms::PageFrame& f = *drawing_frame_;
    if (steps > 0) {
        // The top rises by as much as the height grows, so the page's foot keeps its place.
        f.move(f.left(), f.top() - zoom_step, f.width(), f.height() + zoom_step);
    } else if (steps < 0 && f.height() > rest_height) {
        f.move(f.left(), f.top() + zoom_step, f.width(), f.height() - zoom_step);
    } else {
        // No step, or a page already at its rest height: nothing moves.
        return;
    }
    follow_page_height();
    page_resized();
}

// Moving over the plot may also be a drag, so that is served first; it moves the page only
// vertically, and page_x stays valid.
void graphlarge::point_at(int page_x, int y) {
    drag(y);
    const int e = element_at(page_x);
    // Left of the first column the cursor is hidden, but highlighted_ keeps the last element.
    if (e == 0) {
        cursor_->set_visible(false);
        return;
    }
    place_cursor(e);
    graph_display_data(e);
}

void graphlarge::pointer_left() {
    cursor_->set_visible(false);
    graph_display_off();
}

void graphlarge::right_clicked() {
    // highlighted_ outlives the pointer's leaving, so the visible cursor is what tells that it is
    // current. With show_cursor_line off, no element is reported.
    if (cursor_->visible() && highlighted_ >= 1) graph_right_click(highlighted_);
}

// ---- The axis.

const std::vector<LargeScaleRow>& large_scale_table() {
    constexpr long long k = 1000, m = 1000000, bn = 1000000000, tn = 1000000000000;
    // Built on the first call and then shared. The tops must rise from row to row, since
    // calibrate() takes the first one above the greatest value.
    static const std::vector<LargeScaleRow> rows = [] {
        std::vector<LargeScaleRow> r = {{5, 1, "", 1, false, 3, false}};
        for (long long t : {10, 20, 30, 40, 50}) r.push_back({t, 1, "", 0, false, 2, false});
        for (long long t : {100, 200, 300, 400, 500}) r.push_back({t, 1, "", 0, false, 3, false});
        r.push_back({1000, 1, "", 0, false, 4, false});
        for (long long t : {2000, 5000}) r.push_back({t, 1, "", 0, true, 5, false});
        r.push_back({10000, 1, "", 0, true, 6, false});
        r.push_back({20 * k, k, "k", 1, false, 5, false});
        r.push_back({50 * k, k, "k", 0, false, 3, false});
        for (long long t : {100, 200, 300, 400, 500}) r.push_back({t * k, k, "k", 0, false, 4, false});
        // The tenth caption of this row would read 1000k; the last flag makes it "1m".
        r.push_back({m, k, "k", 0, false, 4, true});
        for (long long t : {2, 5}) r.push_back({t * m, m, "m", 1, false, 4, false});
        for (long long t : {10, 20, 50}) r.push_back({t * m, m, "m", 0, false, 3, false});
        for (long long t : {100, 500}) r.push_back({t * m, m, "m", 0, false, 4, false});
        r.push_back({bn, m, "m", 0, false, 4, true});
        r.push_back({5 * bn, bn, "bn", 1, false, 5, false});
        for (long long t : {10, 50}) r.push_back({t * bn, bn, "bn", 0, false, 4, false});
        for (long long t : {100, 500}) r.push_back({t * bn, bn, "bn", 0, false, 5, false});
        r.push_back({tn, bn, "bn", 0, false, 5, true});
        r.push_back({5 * tn, tn, "tn", 1, false, 5, false});
        for (long long t : {10, 50}) r.push_back({t * tn, tn, "tn", 0, false, 4, false});
        for (long long t : {100, 500}) r.push_back({t * tn, tn, "tn", 0, false, 5, false});
        return r;
    }();
    return rows;
}

std::string large_scale_caption(const LargeScaleRow& row, int k) {
    // Only rows in k, m and bn carry this flag, so the last choice below stands for bn.
    if (k == 10 && row.last_in_next_unit) {
        const char* next = row.suffix[0] == 'k' ? "m" : row.suffix[0] == 'm' ? "bn" : "tn";
        return pad_left(std::string("1") + next, row.width);
    }
    // The k-th tenth of the top in the row's unit: for the 50000 row and k = 3, 150000 / 10000
    // gives "15k".
    const Decimal v = Decimal::divide(Decimal(row.top) * Decimal(k), Decimal(10) * Decimal(row.divisor), 6);
    return pad_left(fixed_text(v, row.decimals, row.comma) + row.suffix, row.width);
}

// Writes the ten axis captions, the k-th into qty_[k - 1], and returns the range of values that
// the plot's height stands for. From -102 to 50 that is 152, and the first caption is
// short_text(-86.8), "-86.0".
Decimal graphlarge::calibrate(const Decimal& m_low, const Decimal& m_max) {
    if (m_low.is_negative()) {
        const Decimal span = m_max + m_low.abs();
        for (int k = 1; k <= 10; ++k)
            qty_[static_cast<size_t>(k - 1)]->set_caption(short_text(m_low + Decimal::divide(Decimal(k) * span, Decimal(10), 10)));
        return span;
    }
    for (const LargeScaleRow& r : large_scale_table()) {
        // The top must lie above the greatest value, so 100 gets the scale to 200, while a graph
        // of zeros gets the one to 5.
        if (Decimal(r.top) > m_max) {
            for (int k = 1; k <= 10; ++k) qty_[static_cast<size_t>(k - 1)]->set_caption(large_scale_caption(r, k));
            return Decimal(r.top);
        }
    }
    // Reached from 500 tn upwards, where no row is left.
    throw std::out_of_range("the large graph has no scale for " + m_max.to_string());
}

std::string graphlarge::short_text(const Decimal& value) {
    // The fraction is cut off before a row is chosen.
    const Decimal v = value.trunc();
    // Rows: upper bound of the magnitude, divisor, decimals, suffix.
    struct Row { long long bound, divisor; int decimals; const char* suffix; };
    static const Row rows[] = {
        {10, 1, 2, ""}, {100, 1, 1, ""}, {1000, 1, 0, ""},
        {10000, 1000, 2, "k"}, {100000, 1000, 1, "k"}, {1000000, 1000, 0, "k"},
        {10000000, 1000000, 2, "m"}, {100000000, 1000000, 1, "m"}, {1000000000, 1000000, 0, "m"},
        {10000000000, 1000000000, 2, "b"}, {100000000000, 1000000000, 1, "b"}, {0, 1000000000, 0, "b"},
    };
    const bool negative = v.is_negative();
    const Decimal size = v.abs();
    // The last row, whose bound 0 means no limit, serves whatever the others do not take.
    const Row* row = &rows[11];
    for (const Row& r : rows) {
        // A value of 0 or more at a bound takes the larger row; a negative one the smaller.
        if (r.bound != 0 && (negative ? size <= Decimal(r.bound) : size < Decimal(r.bound))) {
            row = &r;
            break;
        }
    }
    // One more character for the minus sign.
    const size_t field = negative ? 5 : 4;
    const Decimal q = Decimal::divide(v, Decimal(row->divisor), 10);
    std::string text;
    // Gives up decimals until the text fits: -100 would be "-100.0", six characters in a field of
    // five, and becomes "-100" with a blank before it. A text too long even without decimals is
    // kept whole.
    for (int d = row->decimals; d >= 0; --d) {
        text = q.to_string(d);
        if (text.size() <= field) break;
    }
    return pad_left(text, field) + row->suffix;
}

}  // namespace acc::ui::graphs
