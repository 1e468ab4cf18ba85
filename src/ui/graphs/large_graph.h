// The large, resizable graph (`graphlarge`) of the sales graph windows: a line or bar
// graph of up to nine series over up to 2000 elements, on a drawing page whose plot area
// takes its current size, with a zero line, bars below it for negative values, ten axis
// captions (fixed texts from a table, or a compact number format when values go below
// zero) and the element captions on a strip at its foot. Each drawing records the left
// edge of every element's column in `graph_line_data` for the pointer read-out, and keeps
// its own copy of the series it drew, from which a redraw lays it out again.
//
// The user reads it with the pointer: a highlight bar and the host's read-out follow the
// element under the pointer, a right click hands that element to the host, the wheel
// stretches the drawing upward in steps and a drag pans the stretched drawing up and
// down; when the graph's width changes, the drawing is laid out again once the width
// has been still for half a second. Errors are not caught here: they reach the window
// runtime's error dispatch (the session's error handler) like any other event's, and a
// drawing that cannot be made leaves the one before it as it was.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/graphs/graph_common.h"

namespace acc::ui::graphs {

class graphlarge : public Box {
public:
    static constexpr int max_elements = 2000;
    // The drawing page's height at rest, and the bound of the zoom and the drag.
    static constexpr int rest_height = 366;
    // One step of the wheel's zoom, in pixels of the drawing page's height.
    static constexpr int zoom_step = 30;
    // The redraw follows the last change of width after this wait.
    static constexpr std::chrono::milliseconds redraw_delay{500};

    explicit graphlarge(std::string name);

    // Replaces the last drawing with a line graph ("L") or a bar graph (any other type)
    // of `elements` by `dimensions` series (1 when not given), read from the arrays now.
    void drawgraph(GraphArrays& arrays, std::string_view type, int elements, std::optional<int> dimensions = {});
    // The same from the session of the window the graph stands on.
    void drawgraph(std::string_view type, int elements, std::optional<int> dimensions = {});
    // Sets the ten axis captions and returns the span the plot's height stands for.
    Decimal calibrate(const Decimal& m_low, const Decimal& m_max);
    // The compact form of a number ("1.23k", " 250k", "-5.00k").
    static std::string short_text(const Decimal& value);

    int PrevDimensions() const { return prev_dimensions_; }
    int PrevElements() const { return prev_elements_; }
    bool PrevLinegraph() const { return prev_linegraph_; }
    // Entry i (1-based): left edge of element i's column in the last drawing.
    int graph_line_data(int i) const { return line_data_.at(i - 1); }
    const GraphSeries& series() const { return series_; }

    // Set by the host: a highlight bar follows the pointer over the elements, and right
    // clicks reach the host.
    bool show_cursor_line = false;
    int xcoord = 0, ycoord = 0;  // pointer at the last button press, in the graph's area; xcoord 0: none held
    int page_top = 0;            // drawing page's top at the last button press
    int old_width = 0;           // drawing page's width at the last redraw

    // ---- What the graph tells its host, with elements numbered from 1. Each calls the
    // function of the same name when the host bound one (or a host derives and overrides).
    std::function<void(int element)> on_graph_display_data;
    std::function<void()> on_graph_display_off;
    std::function<void(int element)> on_graph_right_click;
    // The pointer is over the element: at every move over the plot area right of the
    // first column's left edge, whether or not the element changed.
    virtual void graph_display_data(int element);
    // The pointer has left the plot area.
    virtual void graph_display_off();
    // A right click on the plot area while the highlight bar stood over the element.
    virtual void graph_right_click(int element);

    // The element whose column holds the point x of the drawing page: the last one whose
    // column's left edge lies left of x (the margin right of the columns gives the last
    // element); 0 on or left of the first column's left edge, or before any drawing.
    int element_at(int x) const;
    // The element the highlight bar was last placed over; 0 when none.
    int highlighted() const { return highlighted_; }
    // Lays the last drawing out again at the plot's current size, from the series it drew;
    // moves objects only. The drag ends (the page goes back to the top), a zoom stays.
    void redrawgraph();
    // The graph's new width (its host calls it when its window's width changes): the
    // drawing page, the plot area and the caption strip follow at once; after the first
    // drawing, a width other than `old_width` (re)starts the redraw timer, and the drawing
    // is laid out again `redraw_delay` after the last change.
    void set_width(int width);
    // Milliseconds of a steady clock, by which the redraw timer waits; tests set their own.
    std::function<std::chrono::milliseconds()> clock;

    forms::PageFrame& drawing_frame() const { return *drawing_frame_; }
    forms::Page& drawing_page() const { return *drawing_page_; }
    forms::Page& caption_strip() const { return *caption_strip_; }
    DrawnShape& plot_area() const { return *plot_; }
    GraphLine& cursor_line() const { return *cursor_; }
    forms::Timer& redraw_timer() const { return *timer_; }
    // The plot's left edge X0, baseline B and zero line Z of the last drawing.
    int x0() const;
    int baseline() const;

private:
    // Where an object of the drawing page stood at a height of the page, so that a change
    // of the page's height moves it by its fractions of that height.
    struct Placed {
        forms::Control* control;
        int top, bottom;
    };
    struct PageRecord {
        std::vector<Placed> placed;
        int height = rest_height;
        void record(forms::Control& c);
        void follow(int height) const;
    };

    // The steps a drawing and a redraw share: with `create`, the objects are made, else
    // the existing ones are moved.
    void lay_out(bool create, const Decimal& low, const Decimal& span);
    // The members whose width follows the graph's.
    void place_widths(int width);
    void follow_page_height();
    std::chrono::milliseconds now() const;
    void page_resized();
    void place_cursor(int element);
    void timer_tick();
    // The pointer on the drawing page, in the graph's area (the plot area's events come
    // here too, in the page's coordinates).
    void press(int x, int y);
    void drag(int y);
    void release();
    void wheel(int steps);
    void point_at(int page_x, int y);
    void pointer_left();
    void right_clicked();

    forms::PageFrame* drawing_frame_ = nullptr;
    forms::Page* drawing_page_ = nullptr;
    forms::Page* caption_strip_ = nullptr;
    // The plot's axes and frame, its zero line, the scale's captions and the caption
    // strip's line, made with the graph.
    GraphLine* line_vertical_ = nullptr;
    GraphLine* line_horizontal_ = nullptr;
    GraphLine* line_top_ = nullptr;
    GraphLine* line_right_ = nullptr;
    GraphLine* line_base_ = nullptr;
    GraphLine* line_zero_ = nullptr;
    GraphLine* strip_line_ = nullptr;
    std::array<forms::Label*, 10> qty_{};
    forms::PageFrame* strip_frame_ = nullptr;
    DrawnShape* plot_ = nullptr;
    GraphLine* cursor_ = nullptr;
    forms::Timer* timer_ = nullptr;
    int prev_dimensions_ = 0;
    int prev_elements_ = 0;
    bool prev_linegraph_ = false;
    std::vector<int> line_data_ = std::vector<int>(max_elements, 0);
    GraphSeries series_;
    // The last drawing's objects: segments or bars series by series, element by element
    // (a line graph's from its opening segment on), and each element's captions.
    std::vector<forms::Control*> drawn_;
    std::vector<ElementCaptions> captions_;
    // The fixed members at the design height, and what the last layout placed (the
    // drawn objects, the zero line and the highlight bar) at the height it had then.
    PageRecord fixed_placed_, laid_out_;
    int highlighted_ = 0;
    std::chrono::milliseconds width_changed_at_{0};
};

// A row of the large graph's axis table: the top and how its ten captions are written.
struct LargeScaleRow {
    long long top;
    long long divisor;
    const char* suffix;
    int decimals;
    bool comma;
    int width;
    bool last_in_next_unit;  // the tenth caption in the next unit ("  1m")
};
const std::vector<LargeScaleRow>& large_scale_table();
// Caption k (1 to 10) of a row: k tenths of its top.
std::string large_scale_caption(const LargeScaleRow& row, int k);

}  // namespace acc::ui::graphs
