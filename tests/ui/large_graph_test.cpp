// The large graph: its axis table, the compact number format, and the scene a drawing
// leaves on the drawing page and the caption strip (zero line, bars, segments, column
// edges recorded for the pointer read-out).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/graph_fixture.h"
#include "ui/graphs/large_graph.h"

namespace acc::ui::graphs::testing {
namespace {

using forms::rgb;

// The ten axis captions; shown once a drawing has been made.
std::vector<std::string> axis(const graphlarge& g, bool drawn = true) {
    std::vector<std::string> out;
    for (int k = 0; k <= 9; ++k) {
        const auto* q = g.drawing_page().find("qty" + std::to_string(k));
        EXPECT_EQ(q->visible(), drawn);
        out.push_back(q->caption());
    }
    return out;
}

const forms::Control& on_page(const graphlarge& g, const std::string& name) {
    const auto* c = g.drawing_page().find(name);
    if (!c) throw std::runtime_error("nothing named " + name);
    return *c;
}

TEST(LargeGraphScale, AxisTableRowsAndTheirCaptions) {
    const auto& rows = large_scale_table();
    ASSERT_EQ(rows.size(), 42u);
    long long previous = 0;
    for (const LargeScaleRow& r : rows) {
        EXPECT_GT(r.top, previous);
        previous = r.top;
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(large_scale_caption(r, k).size(), static_cast<size_t>(r.width)) << r.top << " " << k;
    }
    EXPECT_EQ(rows.back().top, 500000000000000LL);

    struct Case { const char* largest; long long top; std::string first, last; };
    const Case cases[] = {
        {"0", 5, "0.5", "5.0"},          {"4.99", 5, "0.5", "5.0"},
        {"5", 10, " 1", "10"},           {"999", 1000, " 100", "1000"},
        {"1500", 2000, "  200", "2,000"}, {"9999", 10000, " 1,000", "10,000"},
        {"15000", 20000, " 2.0k", "20.0k"}, {"999999", 1000000, "100k", "  1m"},
        {"1999999", 2000000, "0.2m", "2.0m"}, {"150000000", 500000000, " 50m", "500m"},
        {"999999999", 1000000000, "100m", " 1bn"}, {"999999999999", 1000000000000, "100bn", "  1tn"},
        {"499999999999999", 500000000000000, " 50tn", "500tn"},
    };
    graphlarge g("graph");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(g.calibrate(Decimal(0), d(c.largest)), Decimal(c.top));
        const auto texts = axis(g, false);
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
    }
    EXPECT_EQ(axis(g, false)[4], "250tn");
    g.calibrate(Decimal(0), d("999999"));
    EXPECT_EQ(axis(g, false)[8], "900k");
    EXPECT_THROW(g.calibrate(Decimal(0), d("500000000000000")), std::out_of_range);
}

TEST(LargeGraphScale, CompactNumbers) {
    struct Case { const char* value; const char* text; };
    const Case cases[] = {
        {"1234", "1.23k"},   {"56789", "56.8k"},  {"250000", " 250k"},  {"-5000", "-5.00k"},
        {"999999", "1000k"}, {"9999", "10.0k"},   {"-10", "-10.0"},     {"5.75", "5.00"},
        {"0", "0.00"},       {"10", "10.0"},      {"-100", " -100"},     {"1000", "1.00k"},
        {"-0.5", "0.00"},    {"2500000", "2.50m"}, {"12000000000", "12.0b"},
    };
    for (const Case& c : cases) EXPECT_EQ(graphlarge::short_text(d(c.value)), c.text) << c.value;
}

TEST(LargeGraph, BarsWithNegativeValuesHangFromTheZeroLine) {
    GraphArrays a;
    fill(a, 1, {"-25", "75", "0"});
    a.graph_label(1, 1) = Value(std::string("Ja"));
    a.graph_label(1, 2) = Value(std::string("2025"));
    a.graph_label(2, 1) = Value(std::string("Fe"));
    graphlarge g("graph");
    g.drawgraph(a, "B", 3);
    const int b = g.baseline();
    const auto& plot = on_page(g, "Shape1");
    const int h = plot.height();
    // The zero line a quarter of the height above the baseline.
    const auto& zero = on_page(g, "LineZero");
    EXPECT_TRUE(zero.visible());
    EXPECT_EQ(zero.top(), px(b - h * 0.25));
    // Captions rise from low x 1.02 by tenths of the span to the highest value.
    const auto texts = axis(g);
    EXPECT_EQ(texts[0], "-15.0");  // -25.5 + 10.05, cut to -15
    EXPECT_EQ(texts[9], "75.0");
    const Decimal span = d("100.5");
    auto scaled = [&](const char* v) { return px((d(v) * Decimal(h)).to_double() / span.to_double()); };
    const auto& down = on_page(g, "Line100001");
    EXPECT_EQ(down.height(), scaled("25"));
    EXPECT_EQ(down.top() + down.height(), zero.top() + scaled("25"));
    const auto& up = on_page(g, "Line100002");
    EXPECT_EQ(up.top(), zero.top() - scaled("75"));
    const auto& flat = on_page(g, "Line100003");  // a value of 0 still gets its bar
    EXPECT_EQ(flat.height(), 0);
    EXPECT_EQ(dynamic_cast<const GraphBar&>(up).back_colour(), rgb(255, 255, 255));

    // Columns fill the plot's width / 1.05; their left edges are recorded.
    const double w = plot.width() / (1.05 * 3);
    EXPECT_EQ(g.graph_line_data(1), g.x0());
    EXPECT_EQ(g.graph_line_data(2), px(g.x0() + w));
    EXPECT_EQ(flat.left() + flat.width(), px(g.x0() + plot.width() / 1.05));
    // Captions on the strip at the recorded edges; the grid line on the page.
    const auto* fe = g.caption_strip().find("Label00002");
    ASSERT_NE(fe, nullptr);
    EXPECT_EQ(fe->left(), g.graph_line_data(2));
    EXPECT_EQ(fe->top(), 4);
    EXPECT_EQ(g.caption_strip().find("LabelSub00001")->top(), 16);
    EXPECT_EQ(g.drawing_page().find("LineVertical00001"), nullptr);
    const auto& grid = dynamic_cast<const GraphLine&>(on_page(g, "LineVertical00002"));
    EXPECT_EQ(grid.border_colour(), rgb(217, 236, 236));
    EXPECT_EQ(grid.height(), h);
    // The plot area stays in front of what was drawn.
    EXPECT_EQ(g.drawing_page().children().back()->name(), "Shape1");
}

TEST(LargeGraph, LineSegmentsRunFromTheOpeningValueAndRedrawsReplaceEverything) {
    GraphArrays a;
    fill(a, 1, {"10", "40", "40"});
    fill(a, 2, {"20", "5", "5"});
    a.graph_open[0] = Value(d("0"));
    a.graph_line(1, 1) = Value(2);
    graphlarge g("graph");
    g.drawgraph(a, "L", 3, 2);
    EXPECT_TRUE(g.PrevLinegraph());
    const auto& zero = on_page(g, "LineZero");
    EXPECT_EQ(zero.top(), g.baseline());  // no negative value: on the baseline
    EXPECT_EQ(axis(g)[9], "50");
    const int h = on_page(g, "Shape1").height();
    auto y = [&](double v) { return px(g.baseline() - v * h / 50); };
    const auto& rise = dynamic_cast<const GraphLine&>(on_page(g, "Line100000"));  // 0 to 10
    EXPECT_EQ(rise.slant(), '/');
    EXPECT_EQ(rise.left(), g.x0());
    EXPECT_EQ(rise.top(), y(0) - px(10.0 * h / 50));
    EXPECT_EQ(rise.border_width(), 2);
    const auto& level = dynamic_cast<const GraphLine&>(on_page(g, "Line100002"));  // 40 to 40
    EXPECT_EQ(level.height(), 0);
    EXPECT_EQ(level.top(), y(40));
    const auto& fall = dynamic_cast<const GraphLine&>(on_page(g, "Line200001"));  // 20 to 5
    EXPECT_EQ(fall.slant(), '\\');
    EXPECT_EQ(fall.top(), y(20));
    EXPECT_EQ(fall.border_colour(), rgb(255, 0, 0));
    EXPECT_EQ(g.drawing_page().find("Line100003"), nullptr);

    // A bar graph of one series replaces every segment; the arrays' later changes do not
    // reach the copy the graph keeps.
    const size_t fixed = g.drawing_page().children().size() - 6;
    g.drawgraph(a, "B", 2);
    EXPECT_EQ(g.drawing_page().children().size(), fixed + 2);
    EXPECT_EQ(g.drawing_page().find("Line200001"), nullptr);
    a.graph_data(1, 1) = Value(d("7"));
    EXPECT_EQ(g.series().value(1, 1), d("10"));
    a.graph_open[0] = Value();
    EXPECT_THROW(g.drawgraph(a, "L", 3), std::logic_error);
    EXPECT_THROW(g.drawgraph(a, "L", 2001), std::invalid_argument);
}

// Four years of months on the default width: no month's caption runs into the one
// shown before it; a grid line still marks every month, the years stay.
TEST(LargeGraph, MonthCaptionsTooCloseForTheirColumnsAreLeftOut) {
    GraphArrays a;
    const char* months[] = {"Ja", "Fe", "Ma", "Ap", "Ma", "Ju", "Ju", "Au", "Se", "Oc", "No", "De"};
    std::vector<const char*> values(48, "10");
    fill(a, 1, values);
    for (int n = 1; n <= 48; ++n) {
        a.graph_label(n, 1) = Value(std::string(months[(n - 1) % 12]));
        a.graph_label(n, 2) = Value(std::string((n - 1) % 12 == 0 ? std::to_string(2021 + n / 12) : ""));
    }
    graphlarge g("graph");
    g.drawgraph(a, "B", 48);
    int shown = 0, last_right = -1000, years = 0;
    auto object = [](const char* kind, int n) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%05d", n);
        return std::string(kind) + digits;
    };
    for (int n = 1; n <= 48; ++n) {
        if (const forms::Control* c = g.caption_strip().find(object("Label", n))) {
            EXPECT_GE(c->left(), last_right + 2) << n;
            last_right = c->left() + c->width();
            ++shown;
        }
        if (g.caption_strip().find(object("LabelSub", n))) ++years;
        if (n > 1) { EXPECT_NE(g.drawing_page().find(object("LineVertical", n)), nullptr) << n; }
    }
    EXPECT_GT(shown, 12);
    EXPECT_LT(shown, 48);
    EXPECT_EQ(years, 4);
    for (int n : {1, 13, 25, 37}) EXPECT_NE(g.caption_strip().find(object("Label", n)), nullptr) << n;  // the Januaries
}

}  // namespace
}  // namespace acc::ui::graphs::testing
