// The large graph's members, axis table, compact number format and drawing.
#include "ui/graphs/large_graph.h"

#include <cstdlib>
#include <stdexcept>

namespace acc::ui::graphs {

using forms::rgb;

namespace {

int whole(const Decimal& v) { return static_cast<int>(v.round(0).to_int64()); }

// Design of the drawing page: the value axis, the plot area right of it and the baseline
// at the plot's foot; captions of the axis left of it.
constexpr int axis_left = 60;
constexpr int plot_top = 5;
constexpr int page_width = 800;
constexpr int strip_height = 34;

}  // namespace

graphlarge::graphlarge(std::string name) : Box(std::move(name)) {
    move(0, 0, page_width, rest_height + strip_height);
    drawing_frame_ = &add<forms::PageFrame>("Pageframe1");
    drawing_frame_->move(0, 0, page_width, rest_height);
    drawing_frame_->set_tag("dnc");
    drawing_page_ = &drawing_frame_->add_page("Page1");
    forms::Page& p = *drawing_page_;
    const int h = rest_height - 2 * plot_top;
    const int base = plot_top + h;
    add_fixed_line(p, "LineVertical", axis_left, plot_top, 0, h);
    add_fixed_line(p, "LineHorizontal", axis_left, base, page_width - axis_left - 10, 0).set_visible(false);
    // The frame of the plot: its top and right edges, the baseline and a tick at each tenth.
    add_fixed_line(p, "Line3", axis_left, plot_top, page_width - axis_left - 10, 0);
    add_fixed_line(p, "Line4", page_width - 10, plot_top, 0, h);
    add_fixed_line(p, "Line5", axis_left, base, page_width - axis_left - 10, 0);
    const char* ticks[] = {"Line6", "Line7", "Line8", "Line21", "Line47", "Line48", "Line49", "Line50", "Line51", "Line52"};
    for (int k = 0; k < 10; ++k) add_fixed_line(p, ticks[k], axis_left - 4, base - (k + 1) * h / 10, 4, 0);
    for (int i = 53; i <= 60; ++i) add_fixed_line(p, "Line" + std::to_string(i), axis_left - 4, base, 4, 0).set_visible(i == 53);
    for (int k = 0; k <= 9; ++k) {
        auto& q = p.add<forms::Label>("qty" + std::to_string(k), "qty" + std::to_string(k));
        const int top = base - (k + 1) * h / 10 - 6;
        q.move(2, top < 0 ? 0 : top, axis_left - 6, 13);  // the top caption stays on the page
        q.set_font_size(8);
        q.set_visible(false);
    }
    auto& cursor = p.add<GraphLine>("cursor_line");
    cursor.set_border_width(0);
    cursor.set_visible(false);
    auto& plot = p.add<DrawnShape>("Shape1");
    plot.move(axis_left + 1, plot_top, page_width - axis_left - 10 - 1, h);
    plot.set_transparent(true);
    auto& zero = p.add<GraphLine>("LineZero");
    zero.move(axis_left, base, page_width - axis_left - 10, 0);
    zero.set_visible(false);

    auto& strip_frame = add<forms::PageFrame>("Pageframe2");
    strip_frame.move(0, rest_height, page_width, strip_height);
    caption_strip_ = &strip_frame.add_page("Page1");
    add_fixed_line(*caption_strip_, "Line1", axis_left, 0, 0, 3);
    add_fixed_line(*caption_strip_, "LineHorizontal", axis_left, 0, page_width - axis_left - 10, 0);
    add<forms::Timer>("Timer1");
    old_width = drawing_frame_->width();
}

int graphlarge::x0() const { return drawing_page_->find("LineVertical")->left() + 1; }
int graphlarge::baseline() const { return drawing_page_->find("LineHorizontal")->top(); }

void graphlarge::drawgraph(std::string_view type, int elements, std::optional<int> dimensions) {
    if (!form()) throw std::logic_error("graph " + name() + " is not on a window");
    drawgraph(frame::Session::of(*form()).graph, type, elements, dimensions);
}

void graphlarge::drawgraph(GraphArrays& arrays, std::string_view type, int elements, std::optional<int> dimensions) {
    GraphSeries g = read_series(arrays, type, elements, dimensions, ReadRules{false, false, max_elements});
    forms::Page& page = *drawing_page_;
    drawing_frame_->move(0, 0, drawing_frame_->width(), drawing_frame_->height());
    remove_drawing(page, *caption_strip_, page, prev_dimensions_, prev_elements_);
    prev_dimensions_ = g.dimensions;
    prev_elements_ = g.elements;
    prev_linegraph_ = g.line;

    const auto* plot = page.find("Shape1");
    const Decimal width(plot->width()), height(plot->height());
    const Decimal base(baseline());
    const double x_start = x0();

    const Decimal low = g.lowest(), high = g.highest();
    Decimal zero = base, low_end;
    if (low.is_negative()) {
        low_end = low * Decimal::parse("1.02");
        zero = high.is_zero() ? base - height : base - Decimal::divide(height * low.abs(), high + low.abs(), 10);
    }
    auto& zero_line = *page.find("LineZero");
    zero_line.move(zero_line.left(), whole(zero), zero_line.width(), zero_line.height());
    zero_line.set_visible(true);

    const Decimal span = calibrate(low_end, high);
    auto scaled = [&](const Decimal& v) { return Decimal::divide(v * height, span, 10); };  // v x m
    auto at = [&](const Decimal& v) { return whole(zero - scaled(v)); };                  // r(Z - v x m)
    for (int k = 0; k <= 9; ++k) page.find("qty" + std::to_string(k))->set_visible(true);

    const double w = plot->width() / (1.05 * g.elements);
    auto* cursor = static_cast<GraphLine*>(page.find("cursor_line"));
    cursor->set_border_width(w - 3 > 0 ? static_cast<int>(w - 3) : 1);
    auto left_of = [&](int column) { return px(x_start + column * w); };
    auto width_of = [&](int column) { return left_of(column + 1) - left_of(column); };

    for (int s = 1; s <= g.dimensions; ++s) {
        if (g.line) {
            for (int i = 0; i < g.elements; ++i) {
                const Decimal& a = i == 0 ? g.open[s - 1] : g.value(i, s);
                const Decimal& b = g.value(i + 1, s);
                const int top = b > a ? at(a) - whole(scaled(b - a)) : at(a);
                add_segment(page, g, s, series_object(s, i), left_of(i), top, width_of(i),
                            whole(scaled((a - b).abs())), b > a);
                line_data_[i] = left_of(i);
            }
            continue;
        }
        for (int i = 1; i <= g.elements; ++i) {
            const Decimal& v = g.value(i, s);
            int top = at(v), tall = whole(scaled(v));
            if (v.is_negative()) {
                tall = std::abs(tall);
                top -= tall;
            }
            add_bar(page, g, s, series_object(s, i), left_of(i - 1), top, width_of(i - 1), tall)
                .set_back_colour(rgb(255, 255, 255));
            line_data_[i - 1] = left_of(i - 1);
        }
    }
    add_element_captions(g, *caption_strip_, page, [&](int n) { return line_data_[n - 1]; }, 4, 16, plot_top,
                         plot->height(), rgb(217, 236, 236), 1);
    page.bring_to_front("Shape1");
    series_ = std::move(g);
}

// ---- The axis.

const std::vector<LargeScaleRow>& large_scale_table() {
    constexpr long long k = 1000, m = 1000000, bn = 1000000000, tn = 1000000000000;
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
    if (k == 10 && row.last_in_next_unit) {
        const char* next = row.suffix[0] == 'k' ? "m" : row.suffix[0] == 'm' ? "bn" : "tn";
        return pad_left(std::string("1") + next, row.width);
    }
    const Decimal v = Decimal::divide(Decimal(row.top) * Decimal(k), Decimal(10) * Decimal(row.divisor), 6);
    return pad_left(fixed_text(v, row.decimals, row.comma) + row.suffix, row.width);
}

Decimal graphlarge::calibrate(const Decimal& m_low, const Decimal& m_max) {
    forms::Page& page = *drawing_page_;
    if (m_low.is_negative()) {
        const Decimal span = m_max + m_low.abs();
        for (int k = 1; k <= 10; ++k)
            page.find("qty" + std::to_string(k - 1))
                ->set_caption(short_text(m_low + Decimal::divide(Decimal(k) * span, Decimal(10), 10)));
        return span;
    }
    for (const LargeScaleRow& r : large_scale_table()) {
        if (Decimal(r.top) > m_max) {
            for (int k = 1; k <= 10; ++k) page.find("qty" + std::to_string(k - 1))->set_caption(large_scale_caption(r, k));
            return Decimal(r.top);
        }
    }
    throw std::out_of_range("the large graph has no scale for " + m_max.to_string());
}

std::string graphlarge::short_text(const Decimal& value) {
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
    const Row* row = &rows[11];
    for (const Row& r : rows) {
        // A value of 0 or more at a bound takes the larger row; a negative one the smaller.
        if (r.bound != 0 && (negative ? size <= Decimal(r.bound) : size < Decimal(r.bound))) {
            row = &r;
            break;
        }
    }
    const size_t field = negative ? 5 : 4;
    const Decimal q = Decimal::divide(v, Decimal(row->divisor), 10);
    std::string text;
    for (int d = row->decimals; d >= 0; --d) {
        text = q.to_string(d);
        if (text.size() <= field) break;
    }
    return pad_left(text, field) + row->suffix;
}

}  // namespace acc::ui::graphs
