// The graph arrays' copy, object names and drawn primitives shared by the graph classes.
#include "ui/graphs/graph_common.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace acc::ui::graphs {

using forms::rgb;

// Entry s - 1 belongs to series s, and GraphSeries starts out with a copy of these, so series 9
// draws white unless the arrays bring a colour for it.
const std::array<forms::Colour, 9> default_series_colours = {
    rgb(0, 0, 255),   rgb(255, 0, 0), rgb(0, 128, 128), rgb(0, 0, 128),      rgb(128, 0, 0),
    rgb(0, 128, 0),   rgb(128, 128, 0), rgb(100, 100, 100), rgb(255, 255, 255),
};

// The search starts at 0, so the result is never above 0: values 5 and -3 with an opening 2 give
// -3, values 5 and 8 give 0.
Decimal GraphSeries::lowest() const {
    Decimal low;
    for (const Decimal& v : open) if (v < low) low = v;
    for (const Decimal& v : data) if (v < low) low = v;
    return low;
}

// Never below 0 either, so a series of negative values alone gives exactly 0, a case lay_out()
// tests for.
Decimal GraphSeries::highest() const {
    Decimal high;
    for (const Decimal& v : open) if (v > high) high = v;
    for (const Decimal& v : data) if (v > high) high = v;
    return high;
}

namespace {

// A caption as the arrays give it; all blanks: none.
std::string caption_text(const Value& v) {
    std::string s = text_of(v, NonText::shown);
    return s.find_first_not_of(' ') == std::string::npos ? std::string() : s;
}

// A custom colour entry counts as empty when it holds nothing or 0 (black).
bool colour_set(const Value& v) {
    if (v.is_null()) return false;
    // Text is settled here by its length, so number() is asked only of the other kinds.
    if (v.kind() == Value::Kind::Text) return !v.text().empty();
    return !v.number().is_zero();
}

}  // namespace

GraphSeries read_series(GraphArrays& arrays, std::string_view type, int elements,
                        std::optional<int> dimensions, const ReadRules& rules) {
    GraphSeries g;
    g.line = type == "L";
    g.elements = elements;
    g.dimensions = dimensions.value_or(1);
    if (g.dimensions < 1 || g.dimensions > GraphArrays::max_series)
        throw std::invalid_argument("a graph draws 1 to 9 series, not " + std::to_string(g.dimensions));
    // At least one element is required because the column width is later found by dividing by this
    // count.
    if (elements < 1 || elements > rules.max_elements)
        throw std::invalid_argument("a graph draws 1 to " + std::to_string(rules.max_elements) +
                                    " elements, not " + std::to_string(elements));
    // The first entry decides for all: when it is empty or 0, the defaults stay, even if later
    // entries hold a colour.
    if (colour_set(arrays.graph_color[0])) {
        const int count = rules.all_nine_colours ? 9 : g.dimensions;
        for (int s = 0; s < count; ++s)
            g.colours[s] = static_cast<forms::Colour>(arrays.graph_color.at(s).number().to_int64());
    }
    for (int s = 1; s <= g.dimensions; ++s) {
        // A reference into the arrays, not a copy, so that the 0 put in below is also written back
        // to them.
        Value& open = arrays.graph_open.at(s - 1);
        if (rules.zero_missing_open && open.kind() != Value::Kind::Number && open.kind() != Value::Kind::Integer)
            open = Value(Decimal(0));
        g.open.push_back(open.number());
    }
    g.data.reserve(static_cast<size_t>(elements) * g.dimensions);
    // Elements form the outer loop because value() looks for a cell at (n - 1) * dimensions + (s -
    // 1): with 3 series, element 2 of series 1 is entry 3.
    for (int n = 1; n <= elements; ++n) {
        for (int s = 1; s <= g.dimensions; ++s) g.data.push_back(arrays.graph_data(n, s).number());
        g.labels.push_back({caption_text(arrays.graph_label(n, 1)), caption_text(arrays.graph_label(n, 2))});
    }
    // For a bar graph both lists stay empty, which add_segment() takes as the sign to leave width
    // and type alone.
    if (g.line) {
        for (int s = 1; s <= g.dimensions; ++s) {
            g.widths.push_back(static_cast<int>(arrays.graph_line(s, 1).number().to_int64()));
            g.types.push_back(static_cast<int>(arrays.graph_line(s, 2).number().to_int64()));
        }
    }
    return g;
}

std::string element_object(std::string_view prefix, int element) {
    char digits[16];
    // Five digits is the least, not the most; the buffer holds any 32-bit number with its sign.
    std::snprintf(digits, sizeof digits, "%05d", element);
    return std::string(prefix) + digits;
}

std::string series_object(int series, int element) {
    // Series 2, element 7 gives "Line200007". The long tail keeps these names apart from short
    // fixed ones such as "Line21".
    return element_object("Line" + std::to_string(series), element);
}

void remove_drawing(std::vector<forms::Control*>& drawn, std::vector<ElementCaptions>& captions) {
    auto take = [](forms::Control* c) {
        // Captions and grid lines that an element lacks are null here.
        if (c && c->parent()) c->parent()->remove(*c);
    };
    for (forms::Control* c : drawn) take(c);
    for (const ElementCaptions& e : captions) {
        take(e.first);
        take(e.second);
        take(e.grid);
    }
    // Emptied so that the next drawing fills the lists from index 0, the order in which a redraw
    // walks them.
    drawn.clear();
    captions.clear();
}

int px(double v) { return static_cast<int>(std::round(v)); }

GraphLine& add_segment(forms::Control& on, const GraphSeries& g, int s, std::string name,
                       int left, int top, int width, int height, bool rising) {
    auto& l = on.add<GraphLine>(std::move(name));
    l.move(left, top, width, height);
    l.set_slant(rising ? '/' : '\\');
    l.set_border_colour(g.colours[s - 1]);
    // Widths and types are filled together, so one test covers both.
    if (!g.widths.empty()) {
        l.set_border_width(g.widths[s - 1]);
        l.set_line_type(g.types[s - 1]);
    }
    return l;
}

GraphLine& add_segment_between(forms::Control& on, const GraphSeries& g, int s, std::string name,
                               double x, double w, int ya, int yb) {
    // Both ends are rounded and the width is their difference, so that neighbours meet without a
    // gap: with w 2.5, the segments from 0 and 2.5 span 0 to 3 and 3 to 5.
    const int left = px(x);
    // Pixel rows count downwards, so the smaller of ya and yb is the top, and yb < ya means that
    // the line rises.
    return add_segment(on, g, s, std::move(name), left, std::min(ya, yb), px(x + w) - left,
                       std::abs(yb - ya), yb < ya);
}

GraphBar& add_bar(forms::Control& on, const GraphSeries& g, int s, std::string name,
                  int left, int top, int width, int height) {
    auto& b = on.add<GraphBar>(std::move(name));
    b.move(left, top, width, height);
    b.set_border_colour(g.colours[s - 1]);
    b.set_fore_colour(g.colours[s - 1]);
    return b;
}

// An estimate of 6 pixels a byte plus 2, so "Jan" takes 20. add_element_captions() judges the room
// by the same figure that add_caption() sets, and the two must agree.
int caption_width(const std::string& text) { return 6 * static_cast<int>(text.size()) + 2; }

GraphCaption& add_caption(forms::Control& on, std::string name, const std::string& text, int left, int top) {
    auto& c = on.add<GraphCaption>(std::move(name), text);
    c.set_font_size(8);
    c.move(left, top, caption_width(text), 13);
    return c;
}

GraphLine& add_grid_line(forms::Control& on, std::string name, int left, int top, int height,
                         forms::Colour colour, int type) {
    auto& l = on.add<GraphLine>(std::move(name));
    // No width at all makes the line vertical.
    l.move(left, top, 0, height);
    l.set_border_colour(colour);
    l.set_line_type(type);
    return l;
}

std::vector<ElementCaptions> add_element_captions(const GraphSeries& g, forms::Control& captions, forms::Control& grid,
                                                  const std::function<int(int element)>& left, int top1, int top2,
                                                  int grid_top, int grid_height, forms::Colour colour, int type) {
    // One entry for each element, so that element n is found at n - 1 even when nothing was added
    // for it.
    std::vector<ElementCaptions> added(g.elements);
    // Columns narrower than their captions: a caption that would run into the one shown
    // before it, or into the next element with a second line (a January under its year,
    // always shown), is left out (its grid line stays), so that the months read apart.
    constexpr int gap = 3;
    // The first free x on each caption line; the lowest int lets the first caption in wherever it
    // starts.
    int free_from[2] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    // Claims the room as well as testing it, so call it only when the caption will be shown if it
    // fits. "Jan" at 60 moves the free place to 60 + 20 + 3 = 83.
    auto room = [&](int line, int at, const std::string& text) {
        if (at < free_from[line]) return false;
        free_from[line] = at + caption_width(text) + gap;
        return true;
    };
    auto next_marked = [&](int n) {  // the left of the next element after n with a second line
        for (int k = n + 1; k <= g.elements; ++k)
            if (!g.labels[k - 1][1].empty() && !g.labels[k - 1][0].empty()) return left(k);
        return std::numeric_limits<int>::max();
    };
    for (int n = 1; n <= g.elements; ++n) {
        const auto& lines = g.labels[n - 1];
        ElementCaptions& e = added[n - 1];
        if (!lines[0].empty()) {
            const bool marked = !lines[1].empty();
            // A marked element claims its room without a test. For the others the look ahead must
            // come before room(): a caption turned away by the next marked one would otherwise
            // still claim space. "Dec" at 60 needs that one to start at 83 or later.
            const bool fits = marked ? (free_from[0] = left(n) + caption_width(lines[0]) + gap, true)
                                     : left(n) + caption_width(lines[0]) + gap <= next_marked(n) && room(0, left(n), lines[0]);
            if (fits) e.first = &add_caption(captions, element_object("Label", n), lines[0], left(n), top1);
            if (n > 1)
                e.grid = &add_grid_line(grid, element_object("LineVertical", n), left(n), grid_top, grid_height, colour, type);
        }
        // The second line keeps its own free place, so it can be left out while the first is
        // shown, and the other way round.
        if (!lines[1].empty() && room(1, left(n), lines[1]))
            e.second = &add_caption(captions, element_object("LabelSub", n), lines[1], left(n), top2);
    }
    return added;
}

GraphLine& add_fixed_line(forms::Control& on, std::string name, int left, int top, int width, int height) {
    auto& l = on.add<GraphLine>(std::move(name));
    l.move(left, top, width, height);
    return l;
}

std::string fixed_text(const Decimal& v, int decimals, bool comma) {
    std::string s = v.to_string(decimals);
    if (!comma) return s;
    const bool neg = !s.empty() && s[0] == '-';
    const size_t start = neg ? 1 : 0;
    size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    // Works from the right, so that an insertion does not shift the places still to come:
    // 1234567.89 gets a comma at 4, then at 1. The strict comparison keeps one from landing before
    // the first digit or after the minus sign.
    for (size_t i = end; i > start + 3; i -= 3) s.insert(i - 3, ",");
    return s;
}

std::string pad_left(const std::string& s, size_t w) {
    // The size test must come first: the subtraction is unsigned and would wrap for a longer text.
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

}  // namespace acc::ui::graphs
