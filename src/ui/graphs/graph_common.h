// What every graph class shares: the copy of the graph arrays that one drawing reads,
// the default series colours, the names of the objects a drawing adds, and the drawn
// primitives themselves (line segments, cross-hatched bars, captions) that the graph
// places on itself as ordinary controls, so tests and the renderer read one scene.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "platform/sys/decimal.h"
#include "ui/controls/drawn.h"

namespace acc::ui::graphs {

using frame::GraphArrays;

// The nine default series colours.
extern const std::array<forms::Colour, 9> default_series_colours;

// A line segment of a graph, with its line type (1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot; another type draws solid): the line's border style.
class GraphLine : public Line {
public:
    using Line::Line;
    int line_type() const { return static_cast<int>(border_style()); }
    void set_line_type(int t) {
        set_border_style(t >= 1 && t <= 5 ? static_cast<forms::LineStyle>(t) : forms::LineStyle::Solid);
    }
};

// A bar: outlined in its border colour and filled with a diagonal cross-hatch in the
// same colour over its back colour (white when none is set).
class GraphBar : public DrawnShape {
public:
    explicit GraphBar(std::string name) : DrawnShape(std::move(name)) { set_cross_hatch(true); }
};

// A caption that sizes itself to its text on a transparent background.
class GraphCaption : public forms::Label {
public:
    explicit GraphCaption(std::string name, std::string caption = {})
        : forms::Label(std::move(name), std::move(caption)) {
        set_transparent(true);
        set_auto_size(true);
    }
};

// The copy of the graph arrays that one drawing reads. A graph keeps it, so a redraw
// shows its own values whatever another window has written since.
struct GraphSeries {
    bool line = false;
    int elements = 0;
    int dimensions = 0;
    std::vector<Decimal> data;                       // element-major: (n - 1) * dimensions + (s - 1)
    std::vector<Decimal> open;                       // per series
    std::vector<std::array<std::string, 2>> labels;  // per element: first and second line
    std::array<forms::Colour, 9> colours = default_series_colours;
    std::vector<int> widths, types;                  // per series (line graphs)

    const Decimal& value(int n, int s) const { return data[(n - 1) * dimensions + (s - 1)]; }
    // Least and greatest of 0, the opening values and every value.
    Decimal lowest() const;
    Decimal highest() const;
};

// How a class treats the arrays while it copies them.
struct ReadRules {
    bool zero_missing_open = false;  // an opening value without a number becomes 0, written back
    bool all_nine_colours = false;   // custom colours replace all nine defaults
    int max_elements = 99999;
};

// Copies what drawgraph(cType, nElements, nDimensions) reads. Throws when a cell read
// holds no number, when the counts lie outside 1..9 series or the arrays' rows.
GraphSeries read_series(GraphArrays& arrays, std::string_view type, int elements,
                        std::optional<int> dimensions, const ReadRules& rules);

// "Line" + series digit + element as five digits; element 0 is the opening segment.
std::string series_object(int series, int element);
// prefix + element as five digits ("Label00007").
std::string element_object(std::string_view prefix, int element);

// Whole pixels, halves away from zero.
int px(double v);

// A segment of series s in its colour, width and type within the box (left, top, width,
// height), rising "/" or falling "\".
GraphLine& add_segment(forms::Control& on, const GraphSeries& g, int s, std::string name,
                       int left, int top, int width, int height, bool rising);
// A line segment from (x, ya) to (x + w, yb), x and w in fractional pixels.
GraphLine& add_segment_between(forms::Control& on, const GraphSeries& g, int s, std::string name,
                               double x, double w, int ya, int yb);
GraphBar& add_bar(forms::Control& on, const GraphSeries& g, int s, std::string name,
                  int left, int top, int width, int height);
// The width a caption of the graphs takes (8 point text).
int caption_width(const std::string& text);
// Caption of font size 8, 13 high, as wide as its text.
GraphCaption& add_caption(forms::Control& on, std::string name, const std::string& text, int left, int top);
// Vertical grid line of the given colour and line type.
GraphLine& add_grid_line(forms::Control& on, std::string name, int left, int top, int height,
                         forms::Colour colour, int type);
// What the captions of one element added; nullptr where the element has none.
struct ElementCaptions {
    GraphCaption* first = nullptr;
    GraphCaption* second = nullptr;
    GraphLine* grid = nullptr;
};
// The captions of every element (first line at top1, second at top2, on `captions`),
// those that would run into the caption before them left out, and a grid line at each
// element after the first whose first line is set (on `grid`).
std::vector<ElementCaptions> add_element_captions(const GraphSeries& g, forms::Control& captions, forms::Control& grid,
                          const std::function<int(int element)>& left, int top1, int top2,
                          int grid_top, int grid_height, forms::Colour colour, int type);
// Takes the objects of the last drawing off the graph, each from the control it stands
// on, and forgets them: its series objects, its captions and grid lines.
void remove_drawing(std::vector<forms::Control*>& drawn, std::vector<ElementCaptions>& captions);
// A fixed line of a graph's frame.
GraphLine& add_fixed_line(forms::Control& on, std::string name, int left, int top, int width, int height);

// A number with d decimals, "," between thousands when asked.
std::string fixed_text(const Decimal& v, int decimals, bool comma);
// Text right-aligned in a field of w characters (longer text unchanged).
std::string pad_left(const std::string& s, size_t w);

}  // namespace acc::ui::graphs
