// Drawing of the fixed-size graphs and their scale tables.
#include "ui/graphs/fixed_graph.h"

#include "ui/graphs/large_graph.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace acc::ui::graphs {

using forms::rgb;

namespace {

// v pixels rounded, halves away from zero, from an exact value.
int whole(const Decimal& v) { return static_cast<int>(v.round(0).to_int64()); }

const forms::Colour grid_colour = rgb(64, 128, 128);
constexpr int dotted = 3;

}  // namespace

FixedGraph::FixedGraph(std::string name, Geometry g) : Box(std::move(name)), geometry_(g) {
    // The tag keeps a window's background and scaling off the graph; graphlarge_old clears it
    // again in its own constructor.
    set_tag("dnc");
}

// x0 and y0 read the axis lines, which stay null until the derived constructor has added them, so
// neither may be called before that. On the small graph they give 31 and 149.
int FixedGraph::x0() const { return line_vertical_->left() + 1; }
int FixedGraph::y0() const { return line_horizontal_->top(); }

void FixedGraph::set_axis_captions(const std::vector<std::string>& texts) {
    // Labels and texts are paired by position, so each class must fill axis_ in the order in which
    // its calibrate lists the texts. Surplus labels or texts are left alone.
    for (size_t i = 0; i < axis_.size() && i < texts.size(); ++i) {
        axis_[i]->set_caption(texts[i]);
        axis_[i]->set_visible(true);
    }
}

void FixedGraph::drawgraph(std::string_view type, int elements, std::optional<int> dimensions) {
    if (!form()) throw std::logic_error("graph " + name() + " is not on a window");
    drawgraph(frame::Session::of(*form()).graph, type, elements, dimensions);
}

void FixedGraph::drawgraph(GraphArrays& arrays, std::string_view type, int elements, std::optional<int> dimensions) {
    // What can fail comes first: a drawing that cannot be made leaves the last one whole.
    GraphSeries g = read_series(arrays, type, elements, dimensions, geometry_.rules);
    // On a signed scale the larger magnitude counts: a highest of 30 and a lowest of -80 give 80.
    // Otherwise negative values have no say in the scale.
    Decimal largest = geometry_.signed_scale ? std::max(g.highest(), -g.lowest()) : g.highest();
    // This also rewrites the axis captions. The top returned is positive and strictly above the
    // largest value, so the divisions below cannot meet a zero.
    const Decimal top = calibrate(largest);
    // The old objects must go before new ones are added, because both drawings take their object
    // names from the same series and element numbers.
    remove_drawing(drawn_, captions_);
    prev_dimensions_ = g.dimensions;
    prev_elements_ = g.elements;

    const Decimal scale(geometry_.scale_height);
    const int y = y0();
    const double x = x0();
    const double w = geometry_.plot_width / g.elements;
    // Height in pixels of a value, and where a value stands.
    auto height = [&](const Decimal& v) { return whole(Decimal::divide(v * scale, top, 10)); };
    // The position is rounded as a whole, measured up from the zero axis. On the small graph with
    // top 100, a value of 25 is 25 * 144 / 100 = 36 pixels high and stands at 149 - 36 = 113.
    auto at = [&](const Decimal& v) { return whole(Decimal(y) - Decimal::divide(v * scale, top, 10)); };
    // Each edge is worked out from the exact column width, not by adding up rounded widths, so no
    // error builds up across the plot: 36 elements on 290 pixels are about 8.06 wide each.
    auto left = [&](int column) { return px(x + column * w); };

    for (int s = 1; s <= g.dimensions; ++s) {
        if (g.line) {
            for (int n = 0; n < g.elements; ++n) {
                // Segment n runs from element n to element n + 1, so the first one needs a value
                // from before element 1, which is the series' opening value. Series count from 1
                // but open is indexed from 0.
                const Decimal& a = n == 0 ? g.open[s - 1] : g.value(n, s);
                const Decimal& b = g.value(n + 1, s);
                // The end is the start less the rounded height of the difference, while the next
                // segment starts from its own value again, so rounding is not carried along the
                // line. With top 100 on the small graph, 25 to 50 runs from 113 to 77.
                const int ya = at(a);
                drawn_.push_back(
                    &add_segment_between(*this, g, s, series_object(s, n), x + n * w, w, ya, ya - height(b - a)));
            }
            continue;
        }
        for (int n = 1; n <= g.elements; ++n) {
            const Decimal& v = g.value(n, s);
            // A zero gets no bar object at all, and on a scale from 0 up neither does a negative
            // value, as there is no room set aside below the axis.
            if (v.is_zero() || (v.is_negative() && !geometry_.signed_scale)) continue;
            // The width is the distance to the next column's left edge, so neighbouring bars meet
            // without a gap even where their widths differ by a pixel.
            const int l = left(n - 1), wd = left(n) - l;
            // A negative bar hangs from the axis and needs its height made positive; a positive
            // one starts at its value and reaches down to the axis. On the medium graph with top
            // 100, -50 gives -70.5, rounded to -71, so the bar starts at 146 and is 71 high.
            if (v.is_negative())
                drawn_.push_back(&add_bar(*this, g, s, series_object(s, n), l, y, wd, std::abs(height(v))));
            else
                drawn_.push_back(&add_bar(*this, g, s, series_object(s, n), l, at(v), wd, height(v)));
        }
    }
    // Elements count from 1 here, while left() counts columns from 0, hence the n - 1.
    captions_ = add_element_captions(g, *this, *this, [&](int n) { return left(n - 1); }, caption_top(1),
                                     caption_top(2), grid_top(), geometry_.grid_height, grid_colour, dotted);
    // The series is moved away only now, because the drawing and the captions above still read it.
    series_ = std::move(g);
}

// ---- The small graph.

graphsmall::graphsmall(std::string name)
    : FixedGraph(std::move(name), Geometry{290, 144, false, 144, ReadRules{true, false, 99999}}) {
    move(0, 0, 330, 180);
    // The vertical axis at 30 and the right edge at 322 enclose the 290 plot pixels that start at
    // 31. The axis height of 144 equals the scale height, so the top of the scale falls on the
    // frame's upper edge at 5.
    line_vertical_ = &add_fixed_line(*this, "LineVertical", 30, 5, 0, 144);
    line_horizontal_ = &add_fixed_line(*this, "LineHorizontal", 30, 149, 292, 0);
    // The frame: top and right edges, the quarter ticks and the corner.
    add_fixed_line(*this, "Line1", 30, 5, 292, 0);
    add_fixed_line(*this, "Line3", 322, 5, 0, 144);
    // A quarter of the 144 pixels is 36, so Line4 to Line7 stand at 113, 77, 41 and 5.
    for (int q = 1; q <= 4; ++q)
        add_fixed_line(*this, "Line" + std::to_string(q + 3), 26, 149 - 36 * q, 4, 0);
    add_fixed_line(*this, "Line8", 26, 149, 4, 0);
    add_fixed_line(*this, "Line21", 30, 149, 0, 4);
    for (int q = 1; q <= 4; ++q) {
        auto& l = add<forms::Label>("qty" + std::to_string(q), "qty" + std::to_string(q));
        // Moving the label up by 6 centres its 13 pixels on the tick. The labels run from the
        // lowest quarter up, as the table's captions do.
        l.move(0, 149 - 36 * q - 6, 26, 13);
        l.set_font_size(8);
        l.set_visible(false);
        axis_.push_back(&l);
    }
}

const std::vector<SmallScaleRow>& small_scale_table() {
    // Rows must stay in ascending order of top, because calibrate takes the first one that fits.
    // The captions stand for one to four quarters of the top, lowest first.
    static const std::vector<SmallScaleRow> rows = {
        {4LL, {"1.0", "2.0", "3.0", "4.0"}},
        {8LL, {" 2", " 4", " 6", " 8"}},
        {16LL, {" 4", " 8", "12", "16"}},
        {20LL, {" 5", "10", "15", "20"}},
        {32LL, {" 8", "16", "24", "32"}},
        {40LL, {"10", "20", "30", "40"}},
        {60LL, {"15", "30", "45", "60"}},
        {100LL, {" 25", " 50", " 75", "100"}},
        {200LL, {" 50", "100", "150", "200"}},
        {400LL, {"100", "200", "300", "400"}},
        {500LL, {"125", "250", "375", "500"}},
        {600LL, {"150", "300", "450", "600"}},
        {800LL, {"200", "400", "600", "800"}},
        {1000LL, {"  250", "  500", "  750", "1,000"}},
        {2000LL, {"  500", "1,000", "1,500", "2,000"}},
        {4000LL, {"1,000", "2,000", "3,000", "4,000"}},
        {10000LL, {" 2,500", " 5,000", " 7,500", "10,000"}},
        {20000LL, {" 5k", "10k", "15k", "20k"}},
        {40000LL, {"10k", "20k", "30k", "40k"}},
        {100000LL, {" 25k", " 50k", " 75k", "100k"}},
        {200000LL, {" 50k", "100k", "150k", "200k"}},
        {400000LL, {"100k", "200k", "300k", "400k"}},
        {1000000LL, {"250k", "500k", "750k", "  1m"}},
        {2000000LL, {"0.5m", "1.0m", "1.5m", "2.0m"}},
        {4000000LL, {"1m", "2m", "3m", "4m"}},
        {10000000LL, {" 2.5m", " 5.0m", " 7.5m", "10.0m"}},
        {20000000LL, {" 5m", "10m", "15m", "20m"}},
        {40000000LL, {"10m", "20m", "30m", "40m"}},
        {100000000LL, {" 25m", " 50m", " 75m", "100m"}},
        {400000000LL, {"100m", "200m", "300m", "400m"}},
        {1000000000LL, {"250m", "500m", "750m", " 1bn"}},
        {4000000000LL, {"1bn", "2bn", "3bn", "4bn"}},
        {10000000000LL, {" 2.5bn", " 5.0bn", " 7.5bn", "10.0bn"}},
        {40000000000LL, {"10bn", "20bn", "30bn", "40bn"}},
        {100000000000LL, {" 25bn", " 50bn", " 75bn", "100bn"}},
        {400000000000LL, {"100bn", "200bn", "300bn", "400bn"}},
        {1000000000000LL, {"250bn", "500bn", "750bn", "  1tn"}},
        {4000000000000LL, {"1tn", "2tn", "3tn", "4tn"}},
        {10000000000000LL, {" 2.5tn", " 5.0tn", " 7.5tn", "10.0tn"}},
        {40000000000000LL, {"10tn", "20tn", "30tn", "40tn"}},
        {100000000000000LL, {" 25tn", " 50tn", " 75tn", "100tn"}},
        {400000000000000LL, {"100tn", "200tn", "300tn", "400tn"}},
    };
    return rows;
}

Decimal graphsmall::calibrate(const Decimal& largest) {
    for (const SmallScaleRow& r : small_scale_table()) {
        // The comparison is strict, so a value equal to a top moves on to the next row: 99 gets
        // the scale to 100, but 100 gets the one to 200. With nothing above zero, the first row,
        // to 4, is used.
        if (Decimal(r.top) > largest) {
            set_axis_captions({r.captions.begin(), r.captions.end()});
            return Decimal(r.top);
        }
    }
    // Reached from 400tn upwards, before any caption has been changed.
    throw std::out_of_range("the small graph has no scale for " + largest.to_string());
}

// ---- The older large graph.

graphlarge_old::graphlarge_old(std::string name)
    : FixedGraph(std::move(name), Geometry{725, 361, false, 361, ReadRules{false, false, 99999}}) {
    // Undoes the tag that the base constructor has just set.
    set_tag({});
    move(0, 0, 800, 400);
    constexpr int axis = 60, top = 5, base = top + 361;
    line_vertical_ = &add_fixed_line(*this, "LineVertical", axis, top, 0, 361);
    line_horizontal_ = &add_fixed_line(*this, "LineHorizontal", axis, base, 727, 0);
    // The frame: top and right edges, a tick at each tenth and the foot of the axis.
    add_fixed_line(*this, "Line3", axis, top, 727, 0);
    add_fixed_line(*this, "Line4", axis + 727, top, 0, 361);
    const char* ticks[] = {"Line5", "Line6", "Line7", "Line8", "Line47", "Line48", "Line49", "Line50", "Line51", "Line52"};
    // One tenth of the 361 pixels is 36.1; multiplying before the conversion to pixels makes the
    // tenth tick land exactly on the upper edge, 366 - 361 = 5.
    auto tenth = [](int k) { return base - px(k * 36.1); };
    // Label qty k belongs to tenth k + 1, so qty0 names the lowest tick and qty9 the top of the
    // scale.
    auto caption = [&](int k) {
        auto& l = add<forms::Label>("qty" + std::to_string(k), "qty" + std::to_string(k));
        l.move(2, tenth(k + 1) - 6, axis - 6, 13);
        l.set_font_size(8);
        l.set_visible(false);
        axis_.push_back(&l);
    };
    for (int k = 0; k < 4; ++k) add_fixed_line(*this, ticks[k], axis - 4, tenth(k + 1), 4, 0);
    add_fixed_line(*this, "Line21", axis, base, 0, 4);
    for (int k = 0; k <= 2; ++k) caption(k);
    for (int k = 4; k < 10; ++k) add_fixed_line(*this, ticks[k], axis - 4, tenth(k + 1), 4, 0);
    // Eight marks below the base line, 80 pixels apart, from 140 to 700.
    for (int i = 53; i <= 60; ++i) add_fixed_line(*this, "Line" + std::to_string(i), axis + (i - 52) * 80, base, 0, 3);
    // Ticks and captions are added in turns, but the captions still enter axis_ as qty0 to qty9,
    // the order set_axis_captions depends on.
    for (int k = 3; k <= 9; ++k) caption(k);
}

Decimal graphlarge_old::calibrate(const Decimal& largest) {
    for (const LargeScaleRow& r : large_scale_table()) {
        // These tops must be passed over before the comparison, or a value just below one of them
        // could be given that row.
        if (r.top == 300 || r.top == 400 || r.top == 300000 || r.top == 400000) continue;
        if (Decimal(r.top) > largest) {
            std::vector<std::string> texts;
            // The texts go from the first tenth up to the full top, matching the order of the
            // labels.
            for (int k = 1; k <= 10; ++k) texts.push_back(large_scale_caption(r, k));
            set_axis_captions(texts);
            return Decimal(r.top);
        }
    }
    throw std::out_of_range("the older large graph has no scale for " + largest.to_string());
}

// ---- The medium graph.

graphmed_full::graphmed_full(std::string name)
    : FixedGraph(std::move(name), Geometry{404, 141, true, 282, ReadRules{false, true, 99999}}) {
    set_border(true);
    move(0, 0, 470, 330);
    // The zero axis at 146 lies 141 pixels below the upper edge at 5 and 141 above the bottom line
    // at 287, so both signs share one scale.
    line_vertical_ = &add_fixed_line(*this, "LineVertical", 44, 5, 0, 282);
    line_vertical_->set_border_width(2);
    line_horizontal_ = &add_fixed_line(*this, "LineHorizontal", 44, 146, 406, 0);
    line_bottom_ = &add_fixed_line(*this, "LineBottom", 44, 287, 406, 0);
    // The frame: top and right edges and a tick at each fifth of the scale.
    add_fixed_line(*this, "Line3", 44, 5, 406, 0);
    add_fixed_line(*this, "Line4", 450, 5, 0, 282);
    const char* ticks[] = {"Line5", "Line6", "Line7", "Line8", "Line21", "Line48", "Line49",
                           "Line51", "Line52", "Line53"};
    for (int k = 0; k < 10; ++k) {
        // Zero is left out because the axis itself marks it: k = 4 gives +1 and k = 5 gives -1.
        const int fifth = k < 5 ? 5 - k : 4 - k;  // +5 .. +1, -1 .. -5
        // Multiplying before dividing matters in whole numbers: 5 * 141 / 5 is 141 and reaches the
        // edge, while 141 / 5 taken first would give 5 * 28 = 140. Division truncates towards
        // zero, so ticks mirror each other: +4 stands at 34 and -4 at 258, each 112 from the axis.
        add_fixed_line(*this, ticks[k], 40, 146 - fifth * 141 / 5, 4, 0);
    }
    for (int i = 54; i <= 60; ++i)
        add_fixed_line(*this, "Line" + std::to_string(i), 44 + (i - 53) * 50, 287, 0, 3);
    for (int k = 0; k < 10; ++k) {
        const int fifth = k < 5 ? 5 - k : 4 - k;
        auto& l = add<forms::Label>("qty" + std::to_string(k), "qty" + std::to_string(k));
        l.move(0, 146 - fifth * 141 / 5 - 6, 40, 13);
        l.set_font_size(8);
        l.set_visible(false);
        // The labels run from the top of the scale down through zero to the bottom, and calibrate
        // builds its ten texts in that order.
        axis_.push_back(&l);
    }
}

// Captions go below the bottom line, not below the zero axis as on the other graphs, where
// negative bars would run through them.
int graphmed_full::caption_top(int line) const { return line_bottom_->top() + (line == 1 ? 3 : 15); }
int graphmed_full::grid_top() const { return line_vertical_->top(); }

const std::vector<MediumScaleRow>& medium_scale_table() {
    // Ascending order of top is required here too, but the captions run from the full top down to
    // one fifth.
    static const std::vector<MediumScaleRow> rows = {
        {5LL, {"5.0", "4.0", "3.0", "2.0", "1.0"}},
        {10LL, {" 10", "  8", "  6", "  4", "  2"}},
        {50LL, {" 50", " 40", " 30", " 20", " 10"}},
        {100LL, {" 100", "  80", "  60", "  40", "  20"}},
        {200LL, {" 200", " 160", " 120", "  80", "  40"}},
        {500LL, {" 500", " 400", " 300", " 200", " 100"}},
        {1000LL, {" 1,000", "   800", "   600", "   400", "   200"}},
        {2000LL, {" 2,000", " 1,600", " 1,200", "   800", "   400"}},
        {5000LL, {" 5,000", " 4,000", " 3,000", " 2,000", " 1,000"}},
        {10000LL, {" 10,000", "  8,000", "  6,000", "  4,000", "  2,000"}},
        {20000LL, {" 20.0k", " 16.0k", " 12.0k", "  8.0k", "  4.0k"}},
        {50000LL, {" 50k", " 40k", " 30k", " 20k", " 10k"}},
        {100000LL, {" 100k", "  80k", "  60k", "  40k", "  20k"}},
        {200000LL, {" 200k", " 160k", " 120k", "  80k", "  40k"}},
        {500000LL, {" 500k", " 400k", " 300k", " 200k", " 100k"}},
        {1000000LL, {"   1m", " 800k", " 600k", " 400k", " 200k"}},
        {2000000LL, {" 2.0m", " 1.6m", " 1.2m", " 0.8m", " 0.4m"}},
        {5000000LL, {" 5.0m", " 4.0m", " 3.0m", " 2.0m", " 1.0m"}},
        {10000000LL, {" 10m", "  8m", "  6m", "  4m", "  2m"}},
        {20000000LL, {" 20m", " 16m", " 12m", "  8m", "  4m"}},
        {50000000LL, {" 50m", " 40m", " 30m", " 20m", " 10m"}},
        {100000000LL, {" 100m", "  80m", "  60m", "  40m", "  20m"}},
        {500000000LL, {" 500m", " 400m", " 300m", " 200m", " 100m"}},
        {1000000000LL, {"  1bn", " 800m", " 600m", " 400m", " 200m"}},
        {5000000000LL, {" 5.0bn", " 4.0bn", " 3.0bn", " 2.0bn", " 1.0bn"}},
        {10000000000LL, {" 10bn", "  8bn", "  6bn", "  4bn", "  2bn"}},
        {50000000000LL, {" 50bn", " 40bn", " 30bn", " 20bn", " 10bn"}},
        {100000000000LL, {" 100bn", "  80bn", "  60bn", "  40bn", "  20bn"}},
        {500000000000LL, {" 500bn", " 400bn", " 300bn", " 200bn", " 100bn"}},
        {1000000000000LL, {"   1tn", " 800bn", " 600bn", " 400bn", " 200bn"}},
        {5000000000000LL, {" 5.0tn", " 4.0tn", " 3.0tn", " 2.0tn", " 1.0tn"}},
        {10000000000000LL, {" 10tn", "  8tn", "  6tn", "  4tn", "  2tn"}},
        {50000000000000LL, {" 50tn", " 40tn", " 30tn", " 20tn", " 10tn"}},
        {100000000000000LL, {" 100tn", "  80tn", "  60tn", "  40tn", "  20tn"}},
        {500000000000000LL, {" 500tn", " 400tn", " 300tn", " 200tn", " 100tn"}},
    };
    return rows;
}

std::string negative_caption(const std::string& positive) {
    const size_t first = positive.find_first_not_of(' ');
    // Without a leading space to give up, or with an empty or blank text, the minus goes in front
    // and the caption grows by one character: "5.0" becomes "-5.0".
    if (first == 0 || first == std::string::npos) return "-" + positive;
    std::string s = positive;
    // The minus replaces the last leading space, so the length stays the same: "  80" becomes "
    // -80".
    s[first - 1] = '-';
    return s;
}

Decimal graphmed_full::calibrate(const Decimal& largest) {
    for (const MediumScaleRow& r : medium_scale_table()) {
        if (Decimal(r.top) > largest) {
            std::vector<std::string> texts(r.captions.begin(), r.captions.end());
            // Walking the captions backwards continues the list downwards from the axis: for top
            // 100 the texts are 100, 80, 60, 40, 20, -20, -40, -60, -80, -100, apart from padding.
            for (int k = 4; k >= 0; --k) texts.push_back(negative_caption(r.captions[k]));
            set_axis_captions(texts);
            return Decimal(r.top);
        }
    }
    // The value is a magnitude, so a series reaching 500tn on either side of zero ends here, with
    // the previous drawing still in place.
    throw std::out_of_range("the medium graph has no scale for " + largest.to_string());
}

}  // namespace acc::ui::graphs
