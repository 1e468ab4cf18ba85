// The graphs of fixed size: the small graph (`graphsmall`, quantities of 36 months on the
// stock windows, scale from 0 up), the medium graph (`graphmed_full`, values of both
// signs about a zero axis across the middle) and the older large graph
// (`graphlarge_old`, 725 by 361 pixels, scale from 0 up with ten captions). Both draw a line or bar graph of up to
// nine series from the session's graph arrays, each segment, bar, caption and grid line
// an object of its own named so that the next drawing removes it; the plot keeps its
// size whatever size the graph is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/graphs/graph_common.h"

namespace acc::ui::graphs {

// What the two fixed graphs share; each class gives its geometry and its scale.
class FixedGraph : public Box {
public:
    // Replaces the previous drawing with a line graph ("L") or a bar graph (any other
    // type) of `elements` elements by `dimensions` series (1 when not given), read from
    // the arrays now; the graph keeps its own copy of what it drew.
    void drawgraph(GraphArrays& arrays, std::string_view type, int elements, std::optional<int> dimensions = {});
    // The same from the session of the window the graph stands on.
    void drawgraph(std::string_view type, int elements, std::optional<int> dimensions = {});
    // Sets the axis captions for the largest value and returns the top of the scale.
    virtual Decimal calibrate(const Decimal& largest) = 0;

    int PrevDimensions() const { return prev_dimensions_; }
    int PrevElements() const { return prev_elements_; }
    // What the last drawing drew.
    const GraphSeries& series() const { return series_; }
    // Left edge of the drawing (one pixel right of the vertical axis) and the zero axis.
    int x0() const;
    int y0() const;
    // Pixels per unit times the top of the scale: the height the top stands above the axis.
    int scale_height() const { return geometry_.scale_height; }

protected:
    struct Geometry {
        double plot_width;
        int scale_height;      // the top of the scale lies this far above the zero axis
        bool signed_scale;     // scale sized on absolute values; bars of either sign
        int grid_height;
        ReadRules rules;
    };
    FixedGraph(std::string name, Geometry g);
    virtual int caption_top(int line) const = 0;  // line 1 or 2
    virtual int grid_top() const = 0;
    // Axis captions, shown from the first drawing on.
    void set_axis_captions(const std::vector<std::string>& texts);
    std::vector<forms::Label*> axis_;
    // The axes each kind draws first.
    GraphLine* line_vertical_ = nullptr;
    GraphLine* line_horizontal_ = nullptr;

private:
    Geometry geometry_;
    int prev_dimensions_ = 0;
    int prev_elements_ = 0;
    // The objects of the last drawing, taken off before the next one.
    std::vector<forms::Control*> drawn_;
    std::vector<ElementCaptions> captions_;
    GraphSeries series_;
};

// The small graph: 290 by 144 pixels, scale from 0 to a fixed top with four captions.
class graphsmall : public FixedGraph {
public:
    explicit graphsmall(std::string name);
    Decimal calibrate(const Decimal& largest) override;

private:
    int caption_top(int line) const override { return y0() + (line == 1 ? 2 : 13); }
    int grid_top() const override { return 5; }
};

// The medium graph: 404 pixels wide, 141 above and 141 below the zero axis, ten captions.
class graphmed_full : public FixedGraph {
public:
    explicit graphmed_full(std::string name);
    Decimal calibrate(const Decimal& largest) override;

private:
    int caption_top(int line) const override;
    int grid_top() const override;
    GraphLine* line_bottom_ = nullptr;
};

// The older large graph: 725 by 361 pixels, scale from 0 to a top of the large graph's
// axis table (less its tops 300, 400, 300,000 and 400,000) with its ten captions. Unlike
// the other graphs it carries no tag, so a window's background and scaling reach it.
class graphlarge_old : public FixedGraph {
public:
    explicit graphlarge_old(std::string name);
    Decimal calibrate(const Decimal& largest) override;

private:
    int caption_top(int line) const override { return y0() + (line == 1 ? 3 : 15); }
    int grid_top() const override { return 5; }
};

// The fixed scale rows: the top and the captions from the top's quarter (small graph,
// qty1..qty4) or from the top down in fifths (medium graph, qty0..qty4).
struct SmallScaleRow { long long top; std::array<const char*, 4> captions; };
struct MediumScaleRow { long long top; std::array<const char*, 5> captions; };
const std::vector<SmallScaleRow>& small_scale_table();
const std::vector<MediumScaleRow>& medium_scale_table();
// The caption of a negative fifth made from the positive caption of the same size.
std::string negative_caption(const std::string& positive);

}  // namespace acc::ui::graphs
