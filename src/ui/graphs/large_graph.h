// The large, resizable graph (`graphlarge`) of the sales graph windows: a line or bar
// graph of up to nine series over up to 2000 elements, on a drawing page whose plot area
// takes its current size, with a zero line, bars below it for negative values, ten axis
// captions (fixed texts from a table, or a compact number format when values go below
// zero) and the element captions on a strip at its foot. Each drawing records the left
// edge of every element's column in `graph_line_data` for the pointer read-out, and keeps
// its own copy of the series it drew.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/graphs/graph_common.h"

namespace acc::ui::graphs {

class graphlarge : public Box {
public:
    static constexpr int max_elements = 2000;
    // The drawing page's height at rest.
    static constexpr int rest_height = 366;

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

    // Set by the host: a highlight bar follows the pointer over the elements.
    bool show_cursor_line = false;
    int xcoord = 0, ycoord = 0;  // pointer at the last button press; xcoord 0: none held
    int page_top = 0;            // drawing page's top at the last button press
    int old_width = 0;           // drawing page's width at the last redraw

    forms::PageFrame& drawing_frame() const { return *drawing_frame_; }
    forms::Page& drawing_page() const { return *drawing_page_; }
    forms::Page& caption_strip() const { return *caption_strip_; }
    // The plot's left edge X0, baseline B and zero line Z of the last drawing.
    int x0() const;
    int baseline() const;

private:
    forms::PageFrame* drawing_frame_ = nullptr;
    forms::Page* drawing_page_ = nullptr;
    forms::Page* caption_strip_ = nullptr;
    int prev_dimensions_ = 0;
    int prev_elements_ = 0;
    bool prev_linegraph_ = false;
    std::vector<int> line_data_ = std::vector<int>(max_elements, 0);
    GraphSeries series_;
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
