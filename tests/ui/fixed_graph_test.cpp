// The small, medium and older large graphs: their scales, and the scene of lines, bars, captions and
// grid lines that a drawing leaves, read back from the graph's controls.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/frame_fixture.h"
#include "support/graph_fixture.h"
#include "ui/graphs/fixed_graph.h"

namespace acc::ui::graphs::testing {
namespace {

using forms::rgb;

// Captions "Ja" go under elements 1, 4, 7 and so on, and "2025" stands in the second row under
// element 1. The other entries are empty strings, which get neither a caption nor a grid line, so
// 36 elements give 12 month captions, 11 grid lines and 1 year caption.
void month_labels(GraphArrays& a, int n) {
    for (int i = 1; i <= n; ++i) {
        a.graph_label(i, 1) = Value(std::string(i % 3 == 1 ? "Ja" : ""));
        a.graph_label(i, 2) = Value(std::string(i == 1 ? "2025" : ""));
    }
}

// A missing control and one of another type both give a null cast, so asking for a segment where
// the graph drew a bar of the same name throws with that name and does not dereference null.
const GraphLine& line(const forms::Control& g, const std::string& name) {
    auto* c = dynamic_cast<const GraphLine*>(g.find(name));
    if (!c) throw std::runtime_error("no line " + name);
    return *c;
}

// Names of the objects a drawing adds, told apart from the fixed controls by their form: longer
// than five characters and ending in a digit. That drops "qty4" as too short and "LineVertical"
// for its missing number. The set is sorted, so tests can compare it whole whatever the order of
// creation.
std::set<std::string> drawn(const forms::Control& g) {
    std::set<std::string> names;
    for (const auto& c : g.children())
        if (c->name().size() > 5 && std::isdigit(static_cast<unsigned char>(c->name().back()))) {
            const std::string& n = c->name();
            // Segments and bars share the pattern "Line", one digit for the series and five for
            // the element, as in "Line100004", which makes ten characters. The two prefixes let in
            // the longer grid line and second-row caption names.
            if (n.rfind("LineVertical", 0) == 0 || n.rfind("Label", 0) == 0 || n.size() == 10) names.insert(n);
        }
    return names;
}

// Reads the scale captions qty<from> to qty<to>, both ends included, and also expects each to be
// visible, because the graphs hide them until a scale has been set.
std::vector<std::string> captions(const forms::Control& g, int from, int to) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k) {
        const auto* c = g.find("qty" + std::to_string(k));
        EXPECT_TRUE(c->visible());
        out.push_back(c->caption());
    }
    return out;
}

// The number a caption spells, its unit applied ("1.5m" is 1,500,000).
Decimal caption_value(std::string s) {
    // Padding and thousands commas go first, then one unit suffix is cut off and turned into a
    // factor: " 800k" becomes 800 times 1,000, and "  -1m" becomes -1 times 1,000,000. A caption
    // without a suffix keeps the factor 1.
    s.erase(0, s.find_first_not_of(' '));
    std::erase(s, ',');
    long long unit = 1;
    for (auto [suffix, u] : {std::pair{"tn", 1000000000000LL}, {"bn", 1000000000LL}, {"m", 1000000LL}, {"k", 1000LL}}) {
        const std::string sfx = suffix;
        if (s.size() > sfx.size() && s.ends_with(sfx)) {
            s.resize(s.size() - sfx.size());
            unit = u;
            break;
        }
    }
    return Decimal::parse(s) * Decimal(unit);
}

// ---- Scales.

TEST(SmallGraphScale, EveryBandQuartersItsTopInCaptionsOfOneWidth) {
    long long previous = 0;
    for (const SmallScaleRow& r : small_scale_table()) {
        SCOPED_TRACE(r.top);
        // Tops must rise strictly from row to row, since the search for the first band above a
        // value relies on that order. A repeated top would be a band that can never be chosen.
        EXPECT_GT(r.top, previous);
        previous = r.top;
        for (int q = 1; q <= 4; ++q) {
            // Caption q stands for q quarters of the top: for a top of 2,000 the first caption "
            // 500" must spell 2000 * 1 / 4 = 500. Shorter captions are padded with blanks to the
            // width of the top one.
            EXPECT_EQ(caption_value(r.captions[q - 1]), Decimal::divide(Decimal(r.top) * Decimal(q), Decimal(4), 4));
            EXPECT_EQ(std::string(r.captions[q - 1]).size(), std::string(r.captions[3]).size());
        }
    }
    EXPECT_EQ(small_scale_table().size(), 42u);
}

// A band holds values strictly below its top: 3.99 stays under 4, but 4 itself moves on to 8, and
// 400000 skips the 400k band for the 1m one. The largest value therefore never touches the upper
// edge of the plot.
TEST(SmallGraphScale, TopIsTheFirstBandAboveTheLargestValue) {
    struct Case { const char* largest; long long top; std::vector<std::string> captions; };
    const Case cases[] = {
        {"0", 4, {"1.0", "2.0", "3.0", "4.0"}},
        {"3.99", 4, {"1.0", "2.0", "3.0", "4.0"}},
        {"4", 8, {" 2", " 4", " 6", " 8"}},
        {"100", 200, {" 50", "100", "150", "200"}},
        {"399999.99", 400000, {"100k", "200k", "300k", "400k"}},
        {"400000", 1000000, {"250k", "500k", "750k", "  1m"}},
        {"1500", 2000, {"  500", "1,000", "1,500", "2,000"}},
        {"399999999999999", 400000000000000, {"100tn", "200tn", "300tn", "400tn"}},
    };
    graphsmall g("graph");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(g.calibrate(d(c.largest)), Decimal(c.top));
        EXPECT_EQ(captions(g, 1, 4), c.captions);
    }
    // The highest top is itself out of reach by the same strict rule, so the value equal to it
    // finds no band and is refused, while one less still fits.
    EXPECT_THROW(g.calibrate(d("400000000000000")), std::out_of_range);
}

TEST(MediumGraphScale, BandsRunFromTheTopDownInFifthsAndMirrorBelowZero) {
    long long previous = 0;
    for (const MediumScaleRow& r : medium_scale_table()) {
        SCOPED_TRACE(r.top);
        EXPECT_GT(r.top, previous);
        previous = r.top;
        for (int k = 0; k < 5; ++k) {
            // Rows here run downwards, so k = 0 is the top and k = 4 one fifth of it. For a top of
            // 50 the captions are 50, 40, 30, 20 and 10.
            EXPECT_EQ(caption_value(r.captions[k]), Decimal::divide(Decimal(r.top) * Decimal(5 - k), Decimal(5), 4));
            EXPECT_EQ(std::string(r.captions[k]).size(), std::string(r.captions[0]).size());
        }
    }
    EXPECT_EQ(medium_scale_table().size(), 35u);

    struct Case { const char* largest; long long top; std::vector<std::string> captions; };
    const Case cases[] = {
        {"0", 5, {"5.0", "4.0", "3.0", "2.0", "1.0", "-1.0", "-2.0", "-3.0", "-4.0", "-5.0"}},
        {"9.99", 10, {" 10", "  8", "  6", "  4", "  2", " -2", " -4", " -6", " -8", "-10"}},
        {"10", 50, {" 50", " 40", " 30", " 20", " 10", "-10", "-20", "-30", "-40", "-50"}},
        {"49", 50, {" 50", " 40", " 30", " 20", " 10", "-10", "-20", "-30", "-40", "-50"}},
        {"999999", 1000000, {"   1m", " 800k", " 600k", " 400k", " 200k", "-200k", "-400k", "-600k", "-800k", "  -1m"}},
    };
    graphmed_full g("graph");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(g.calibrate(d(c.largest)), Decimal(c.top));
        // One row of five fills ten captions: qty0 to qty4 hold the values above the axis from the
        // top down, and qty5 to qty9 the same sizes with a minus sign from one fifth outwards. The
        // sign goes next to the digits, after the padding, as in "  -1m".
        EXPECT_EQ(captions(g, 0, 9), c.captions);
    }
}

// ---- Drawing the small graph.

TEST(SmallGraph, LineGraphStartsAtTheOpeningValueAndEndsAtTheLastColumnEdge) {
    GraphArrays a;
    std::vector<const char*> values(36, "0");
    values[0] = "10";
    values[1] = "30";  // a rise
    values[2] = "-5";  // below the axis at the same scale
    fill(a, 1, values);
    a.graph_open[0] = Value(d("50"));  // the opening value sets the scale: top 60
    month_labels(a, 36);
    graphsmall g("graph");
    EXPECT_FALSE(g.find("qty1")->visible());
    g.drawgraph(a, "L", 36);
    EXPECT_EQ(g.PrevDimensions(), 1);
    EXPECT_EQ(g.PrevElements(), 36);
    EXPECT_EQ(g.find("qty4")->caption(), "60");
    const int x0 = g.x0(), y0 = g.y0();

    // From 50 at the axis down to 10 at the right edge of column 1: 144/60 px per unit.
    const GraphLine& open = line(g, "Line100000");
    // The plot is 144 px high, so a top of 60 gives 2.4 px per unit. The segment runs from 50 (120
    // px up) to 10 (24 px up), hence a top edge at 120 and a height of 96. A line control holds
    // just its box, and the slant tells which diagonal is drawn.
    EXPECT_EQ(open.left(), x0);
    EXPECT_EQ(open.top(), y0 - 120);
    EXPECT_EQ(open.height(), 96);
    EXPECT_EQ(open.slant(), '\\');
    // Segment n joins value n to value n + 1, so this one climbs from 10 to 30: its top edge lies
    // at 30 * 2.4 = 72 px and its height is 20 * 2.4 = 48 px.
    const GraphLine& rise = line(g, "Line100001");
    EXPECT_EQ(rise.top(), y0 - 72);
    EXPECT_EQ(rise.height(), 48);
    EXPECT_EQ(rise.slant(), '/');
    const GraphLine& below = line(g, "Line100003");  // -5 to 0: under the axis
    EXPECT_EQ(below.top(), y0);
    EXPECT_EQ(below.height(), 12);
    const GraphLine& flat = line(g, "Line100010");  // 0 to 0 along the axis
    EXPECT_EQ(flat.top(), y0);
    EXPECT_EQ(flat.height(), 0);
    const GraphLine& last = line(g, "Line100035");
    // With segment 0 covering column 1, 36 values need segments 0 to 35, and the last one ends
    // exactly at the right edge of the 290 px plot. Hence there is no segment 36.
    EXPECT_EQ(last.left() + last.width(), x0 + 290);
    EXPECT_EQ(last.border_colour(), rgb(0, 0, 255));
    EXPECT_EQ(g.find("Line100036"), nullptr);

    // Captions under the columns; element 1 never has a grid line.
    EXPECT_EQ(g.find("Label00001")->caption(), "Ja");
    EXPECT_EQ(g.find("Label00001")->top(), y0 + 2);
    EXPECT_EQ(g.find("LabelSub00001")->caption(), "2025");
    EXPECT_EQ(g.find("LabelSub00001")->top(), y0 + 13);
    EXPECT_EQ(g.find("LineVertical00001"), nullptr);
    EXPECT_EQ(g.find("Label00002"), nullptr);
    const GraphLine& grid = line(g, "LineVertical00004");
    // A grid line stands at the left edge of its column: three columns of 290 / 36 px lie before
    // element 4. Line type and colour are checked because they set it apart from the data lines.
    EXPECT_EQ(grid.left(), px(x0 + 3 * 290.0 / 36));
    EXPECT_EQ(grid.top(), 5);
    EXPECT_EQ(grid.height(), 144);
    EXPECT_EQ(grid.line_type(), 3);
    EXPECT_EQ(grid.border_colour(), rgb(64, 128, 128));
}

// A new drawing takes every object of the last one away: the graph holds what a graph
// that only ever drew the new one holds.
TEST(SmallGraph, ANewDrawingLeavesNothingOfTheLastOne) {
    GraphArrays a;
    month_labels(a, 6);
    fill(a, 1, {"1", "5", "2", "4", "3", "6"});
    fill(a, 2, {"2", "2", "2", "2", "2", "2"});
    graphsmall g("graph");
    g.drawgraph(a, "L", 6, 2);
    GraphArrays b;
    month_labels(b, 2);
    fill(b, 1, {"3", "1"});
    g.drawgraph(b, "B", 2, 1);
    graphsmall fresh("graph");
    fresh.drawgraph(b, "B", 2, 1);
    // Comparing child counts with a graph that drew nothing else catches leftovers of any kind,
    // including ones whose names the checks below do not ask for.
    EXPECT_EQ(g.children().size(), fresh.children().size());
    EXPECT_EQ(g.find("Line100003"), nullptr);
    EXPECT_EQ(g.find("Line200001"), nullptr);
    EXPECT_NE(g.find("Line100002"), nullptr);
}

// The largest value, 4, is not below the top of 4, so the scale goes to 8 and a unit is 144 / 8 =
// 18 px. The value 4 gives a bar of 72 px and each 1 of the second series one of 18 px, while 0
// and -3 give none.
TEST(SmallGraph, BarsOnlyForValuesAboveZeroInCrossHatchedColumns) {
    GraphArrays a;
    fill(a, 1, {"0", "-3", "2", "4"});
    fill(a, 2, {"1", "1", "1", "1"});
    graphsmall g("graph");
    g.drawgraph(a, "B", 4, 2);
    EXPECT_EQ(g.find("qty4")->caption(), " 8");
    EXPECT_EQ(g.find("Line100001"), nullptr);
    EXPECT_EQ(g.find("Line100002"), nullptr);
    auto* bar = dynamic_cast<GraphBar*>(g.find("Line100004"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->cross_hatch());
    EXPECT_EQ(bar->height(), 72);
    EXPECT_EQ(bar->top(), g.y0() - 72);
    // Four columns share 290 px, so each is 72.5 px wide. Left and right edges are rounded from
    // their own positions, which lets the last bar end exactly at the plot's edge.
    EXPECT_EQ(bar->left(), px(g.x0() + 3 * 72.5));
    EXPECT_EQ(bar->left() + bar->width(), g.x0() + 290);
    EXPECT_EQ(bar->border_colour(), rgb(0, 0, 255));
    auto* second = dynamic_cast<GraphBar*>(g.find("Line200001"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->height(), 18);
    EXPECT_EQ(second->fore_colour(), rgb(255, 0, 0));
    EXPECT_EQ(g.find("Line100000"), nullptr);  // no opening segment in a bar graph
}

TEST(SmallGraph, ANewDrawingLeavesNothingOfTheOldOne) {
    GraphArrays a;
    fill(a, 1, std::vector<const char*>(36, "5"));
    fill(a, 2, std::vector<const char*>(36, "6"));
    month_labels(a, 36);
    graphsmall g("graph");
    const size_t fixed = g.children().size();
    g.drawgraph(a, "L", 36, 2);
    // Two series of 36 segments, 12 month captions, 11 grid lines and 1 year caption come on top
    // of the controls the graph was built with.
    EXPECT_EQ(g.children().size(), fixed + 2 * 36 + 12 + 11 + 1);
    a.graph_label(1, 1) = Value(std::string("Fe"));
    g.drawgraph(a, "B", 3);
    // Going from 36 elements and two series to 3 and one must also remove the captions and grid
    // lines beyond element 3, not just the segments being replaced. Elements 2 and 3 have empty
    // captions, so only element 1 is labelled.
    EXPECT_EQ(drawn(g), (std::set<std::string>{"Line100001", "Line100002", "Line100003", "Label00001",
                                               "LabelSub00001"}));
    EXPECT_EQ(g.find("Label00001")->caption(), "Fe");
}

TEST(SmallGraph, ReadsTheArraysByTheirRulesAndKeepsItsOwnCopy) {
    GraphArrays a;
    fill(a, 1, {"1", "2"});
    fill(a, 2, {"3", "4"});
    a.graph_open[1] = Value();                       // no number: taken and written back as 0
    a.graph_color[0] = Value(0);                     // black first entry: defaults
    // For a series, column 1 of this array is the line width and column 2 the line type. The
    // series comes first here, whereas graph_data takes the element first and the series second.
    a.graph_line(2, 1) = Value(3);
    a.graph_line(2, 2) = Value(2);
    graphsmall g("graph");
    g.drawgraph(a, "L", 2, 2);
    EXPECT_EQ(a.graph_open[1], Value(Decimal(0)));
    EXPECT_EQ(line(g, "Line200000").top(), g.y0() - 54);  // 0 to 3, top 8
    EXPECT_EQ(line(g, "Line200000").border_colour(), rgb(255, 0, 0));
    EXPECT_EQ(line(g, "Line200001").border_width(), 3);
    EXPECT_EQ(line(g, "Line200001").line_type(), 2);

    // A first entry other than 0 switches the whole colour array on, so the second series takes
    // its colour from there too and no longer the default red.
    a.graph_color[0] = Value(int(rgb(1, 2, 3)));
    a.graph_color[1] = Value(int(rgb(4, 5, 6)));
    g.drawgraph(a, "L", 2, 2);
    EXPECT_EQ(line(g, "Line100001").border_colour(), rgb(1, 2, 3));
    EXPECT_EQ(line(g, "Line200001").border_colour(), rgb(4, 5, 6));

    a.graph_data(2, 1) = Value(d("99"));  // another window writes after the drawing
    // The graph answers from the values copied at drawing time, so a later write to the shared
    // array does not change what it reports for what is on screen.
    EXPECT_EQ(g.series().value(2, 1), d("2"));
    a.graph_data(1, 1) = Value(std::string("x"));
    EXPECT_THROW(g.drawgraph(a, "L", 2, 2), std::logic_error);
    // The text left in the data by the step above would raise std::logic_error, so getting
    // std::invalid_argument, a class derived from it, shows that the number of series is checked
    // before the values are read.
    EXPECT_THROW(g.drawgraph(a, "L", 2, 10), std::invalid_argument);
}

// A window placing the graph draws from its session's arrays.
using GraphWindowTest = frame::testing::FrameTest;

TEST_F(GraphWindowTest, DrawsFromTheSessionsArrays) {
    auto owned = std::make_unique<forms::Form>("host");
    auto& g = owned->add<graphsmall>("graph");
    app->open(std::move(owned));
    EXPECT_EQ(app->graph.graph_line(9, 1), Value(1));
    fill(app->graph, 1, {"7"});
    // Without an arrays argument the graph reads the session's own set, so the form must be open
    // in the application first. The 7 filled in there gives the top of 8.
    g.drawgraph("L", 1);
    EXPECT_EQ(g.find("qty4")->caption(), " 8");
    EXPECT_EQ(line(g, "Line100000").height(), 0);
}

// ---- Drawing the medium graph.

TEST(MediumGraph, BarsStandOnAndHangFromTheMiddleAxis) {
    GraphArrays a;
    fill(a, 1, {"-30", "20", "0"});
    for (int s = 1; s <= 9; ++s) a.graph_color[s - 1] = Value(int(rgb(s, 0, 0)));
    graphmed_full g("graph");
    // The size of -30 chooses the top of 50. Each half of the plot is 141 px, so a unit is 2.82
    // px: -30 hangs 84.6 px, rounded to 85, with its top at the axis, and 20 stands 56.4 px,
    // rounded to 56.
    g.drawgraph(a, "B", 3);
    EXPECT_EQ(g.find("qty0")->caption(), " 50");
    const auto* down = g.find("Line100001");
    EXPECT_EQ(down->top(), g.y0());
    EXPECT_EQ(down->height(), 85);
    const auto* up = g.find("Line100002");
    EXPECT_EQ(up->top(), g.y0() - 56);
    EXPECT_EQ(up->height(), 56);
    EXPECT_EQ(up->left() + up->width(), g.x0() + px(2 * 404.0 / 3));
    EXPECT_EQ(g.find("Line100003"), nullptr);
    EXPECT_EQ(dynamic_cast<const GraphBar*>(up)->border_colour(), rgb(1, 0, 0));
}

TEST(MediumGraph, OpeningValuesCountByTheirSizeAndMustBeNumbers) {
    GraphArrays a;
    fill(a, 1, {"40", "10"});
    a.graph_open[0] = Value(d("-60"));
    a.graph_label(2, 1) = Value(std::string("Fe"));
    graphmed_full g("graph");
    g.drawgraph(a, "L", 2);
    // The opening value -60 counts as 60 and needs the top of 100. The data alone, at most 40,
    // would have given 50.
    EXPECT_EQ(g.find("qty0")->caption(), " 100");
    const GraphLine& open = line(g, "Line100000");  // -60 up to 40: 141 px
    // At 141 / 100 = 1.41 px per unit the upper end, 40, lies 56 px above the axis. The segment
    // spans 100 units across the axis and so is 141 px high.
    EXPECT_EQ(open.top(), g.y0() - px(40 * 1.41));
    EXPECT_EQ(open.height(), 141);
    EXPECT_EQ(open.slant(), '/');
    // The axis runs through the middle of this graph, so captions hang below the bottom line of
    // the plot, and a grid line spans both halves, 2 * 141 = 282 px.
    EXPECT_EQ(g.find("Label00002")->top(), g.find("LineBottom")->top() + 3);
    EXPECT_EQ(line(g, "LineVertical00002").top(), g.find("LineVertical")->top());
    EXPECT_EQ(line(g, "LineVertical00002").height(), 282);
    a.graph_open[0] = Value();
    // An opening value that is no number is refused here, where the small graph takes it as 0 and
    // writes that back.
    EXPECT_THROW(g.drawgraph(a, "L", 2), std::logic_error);
}

// ---- The older large graph.

TEST(OlderLargeGraph, ScaleIsTheLargeGraphsTableWithoutFourTops) {
    struct Case { const char* largest; long long top; std::string first, last; };
    const Case cases[] = {
        {"0", 5, "0.5", "5.0"},          {"5", 10, " 1", "10"},
        {"200", 500, " 50", "500"},      {"250", 500, " 50", "500"},
        {"999", 1000, " 100", "1000"},   {"1500", 2000, "  200", "2,000"},
        {"300000", 500000, " 50k", "500k"}, {"499999999999999", 500000000000000, " 50tn", "500tn"},
    };
    graphlarge_old g("graph");
    EXPECT_EQ(g.tag(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(g.calibrate(d(c.largest)), Decimal(c.top));
        // Ten captions count up in tenths, so qty0 is the lowest, a tenth of the top, and qty9 the
        // top itself. In the medium graph qty0 is the top.
        const auto texts = captions(g, 0, 9);
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
    }
    EXPECT_THROW(g.calibrate(d("500000000000000")), std::out_of_range);
}

TEST(OlderLargeGraph, DrawsAsTheSmallGraphOnItsOwnPlot) {
    GraphArrays a;
    std::vector<const char*> values(46, "10");
    values[45] = "40";
    fill(a, 1, values);
    month_labels(a, 46);
    graphlarge_old g("graph");
    EXPECT_FALSE(g.find("qty0")->visible());
    g.drawgraph(a, "L", 46);
    EXPECT_EQ(captions(g, 0, 9).back(), "50");
    const GraphLine& last = line(g, "Line100045");  // 10 up to 40: 361 / 50 px per unit
    EXPECT_EQ(last.left() + last.width(), g.x0() + 725);
    // The plot is 361 px high, so with a top of 50 a unit is 7.22 px: 40 lies 288.8 px up, rounded
    // to 289, and the rise of 30 from the value before is 216.6 px.
    EXPECT_EQ(last.top(), g.y0() - 289);
    EXPECT_EQ(last.height(), px(30 * 7.22));
    EXPECT_EQ(g.find("Label00004")->top(), g.y0() + 3);
    EXPECT_EQ(g.find("LabelSub00001")->top(), g.y0() + 15);
    const GraphLine& grid = line(g, "LineVertical00004");
    EXPECT_EQ(grid.top(), 5);
    EXPECT_EQ(grid.height(), 361);
    EXPECT_EQ(grid.line_type(), 3);
    EXPECT_EQ(grid.border_colour(), rgb(64, 128, 128));

    // Negative values neither raise the scale nor get bars; a drawing that cannot be
    // made leaves the last one whole.
    fill(a, 1, {"-3", "-1"});
    a.graph_label(1, 1) = Value(std::string("Ja"));
    g.drawgraph(a, "B", 2);
    EXPECT_EQ(captions(g, 0, 9).back(), "5.0");
    EXPECT_EQ(drawn(g), (std::set<std::string>{"Label00001", "LabelSub00001"}));
    a.graph_data(1, 1) = Value(d("500000000000000"));
    // The scale must be found before anything of the previous drawing is removed. The refused
    // value leaves the remembered element count, the scale captions and the labels as they were.
    EXPECT_THROW(g.drawgraph(a, "B", 2), std::out_of_range);
    EXPECT_EQ(g.PrevElements(), 2);
    EXPECT_EQ(captions(g, 0, 9).back(), "5.0");
    EXPECT_EQ(drawn(g), (std::set<std::string>{"Label00001", "LabelSub00001"}));
}

}  // namespace
}  // namespace acc::ui::graphs::testing
