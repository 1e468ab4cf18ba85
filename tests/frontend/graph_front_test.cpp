// The graphs as the Qt front end draws them: bars outlined and cross-hatched in their
// series' colour over white, line segments in their colour, slant, width and line type,
// nothing left of an earlier drawing, the picture of a graph saved as a PNG file by the
// UI services, and the pointer and the wheel over the plot reaching the graph at their
// place. Screenshots of the drawings go to the build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>

#include <set>

#include "frame/session.h"
#include "frontend_app.h"
#include "platform/forms/registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/renderer.h"
#include "ui/graphs/fixed_graph.h"
#include "ui/graphs/large_graph.h"

namespace acc::frontend {
namespace {

using ui::graphs::graphlarge;
using ui::graphs::graphsmall;

constexpr QRgb blue = 0xff0000ff;   // series 1
constexpr QRgb red = 0xffff0000;    // series 2
constexpr QRgb white = 0xffffffff;

class GraphInQt : public ::testing::Test {
protected:
    struct AppFirst {
        AppFirst() { application(); }
    } app_first_;
    qt::QtUiServices ui;
    forms::Registry registry;
    frame::Session s{ui, registry};
    qt::FormRenderer renderer{s};
    forms::Form* window = nullptr;
    graphlarge* graph = nullptr;
    graphsmall* small = nullptr;
    QTemporaryDir dir;

    void SetUp() override {
        ui.attach(&renderer, nullptr);
        auto f = std::make_unique<forms::Form>("test_graphs");
        f->set_caption("Sales by month");
        f->set_width(1160);
        f->set_height(410);
        graph = &f->add<graphlarge>("graph");
        small = &f->add<graphsmall>("small");
        small->move(815, 10, 330, 180);
        window = s.open(std::move(f));
        ASSERT_NE(window, nullptr);
        // Twelve months, their first two letters and the year at January.
        const char* months[] = {"Ja", "Fe", "Ma", "Ap", "Ma", "Ju", "Ju", "Au", "Se", "Oc", "No", "De"};
        for (int n = 1; n <= 12; ++n) {
            s.graph.graph_label(n, 1) = Value(std::string(months[n - 1]));
            s.graph.graph_label(n, 2) = Value(std::string(n == 1 ? "2025" : ""));
            s.graph.graph_data(n, 1) = Value(Decimal(10 * n));
            s.graph.graph_data(n, 2) = Value(Decimal(n % 2 ? 40 : 70));
        }
        s.graph.graph_open[0] = Value(Decimal(10));
        s.graph.graph_open[1] = Value(Decimal(40));
        for (int k = 1; k <= 2; ++k) {
            s.graph.graph_line(k, 1) = Value(Decimal(1));
            s.graph.graph_line(k, 2) = Value(Decimal(1));
        }
    }
    void TearDown() override {
        s.release_all();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The graph's picture as the UI services save it.
    QImage saved(const char* file) {
        settle();
        const QString path = dir.filePath(file);
        EXPECT_TRUE(ui.save_image(*graph, path.toStdString()));
        QFile png(path);
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        EXPECT_EQ(png.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        return QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    }
    // Where a drawn object of the graph lies in the graph's picture.
    QRect place(const char* object) const {
        const forms::Control* c = graph->drawing_page().find(object);
        EXPECT_NE(c, nullptr) << object;
        if (!c) return {};
        const QWidget* w = renderer.outer_widget_of(*c);
        EXPECT_NE(w, nullptr) << object;
        if (!w) return {};
        return QRect(w->mapTo(renderer.outer_widget_of(*graph), QPoint(0, 0)), w->size());
    }
    static std::set<QRgb> colours_in(const QImage& img, const QRect& r) {
        std::set<QRgb> seen;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) seen.insert(img.pixel(x, y));
        return seen;
    }
    void screenshot(const char* name) const {
        const QString to = QStringLiteral(ACC_SCREENSHOT_DIR);
        QDir().mkpath(to);
        renderer.window_of(*window)->grab().save(to + "/" + name);
    }
};

TEST_F(GraphInQt, BarsAreOutlinedAndCrossHatchedInTheirColourOverWhite) {
    graph->drawgraph(s.graph, "B", 12, 2);
    small->drawgraph(s.graph, "B", 12, 1);
    const QImage img = saved("bars.png");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), renderer.outer_widget_of(*graph)->size());
    // December's first series stands above the second: its top part shows blue alone.
    const QRect bar = place("Line100012");
    const QRect front = place("Line200012");
    ASSERT_TRUE(bar.height() > front.height() + 10) << bar.height() << " " << front.height();
    // (A grid line lies over its left edge.)
    EXPECT_EQ(img.pixel(bar.right(), bar.top() + 5), blue);
    EXPECT_EQ(img.pixel(bar.center().x(), bar.top()), blue);
    const QRect inside(bar.left() + 2, bar.top() + 2, bar.width() - 4, front.top() - bar.top() - 4);
    EXPECT_EQ(colours_in(img, inside), (std::set<QRgb>{blue, white}));
    // The later series in front of it, in its own colour.
    const QRect red_inside = front.adjusted(2, 2, -2, -2);
    EXPECT_EQ(colours_in(img, red_inside), (std::set<QRgb>{red, white}));
    screenshot("graph_bars.png");
}

TEST_F(GraphInQt, LinesRunAlongTheirSlantInTheirColourWidthAndType) {
    graph->drawgraph(s.graph, "B", 12, 2);
    settle();
    const QRect december_bar = place("Line100012");
    s.graph.graph_line(1, 1) = Value(Decimal(3));
    s.graph.graph_line(2, 2) = Value(Decimal(2));  // dashes
    for (int n = 1; n <= 12; ++n) s.graph.graph_data(n, 2) = Value(Decimal(40));
    graph->drawgraph(s.graph, "L", 12, 2);
    small->drawgraph(s.graph, "L", 12, 2);
    const QImage img = saved("lines.png");
    ASSERT_FALSE(img.isNull());

    // A rising segment runs from its box's bottom left to its top right, three pixels wide.
    const QRect up = place("Line100003");
    ASSERT_GT(up.height(), 8);
    EXPECT_EQ(img.pixel(up.center()), blue);
    EXPECT_EQ(img.pixel(up.left() + 2, up.bottom() - 2), blue);
    EXPECT_NE(img.pixel(up.left() + 2, up.top() + 2), blue);
    EXPECT_NE(img.pixel(up.right() - 2, up.bottom() - 2), blue);
    int wide = 0;
    for (int x = up.left(); x <= up.right(); ++x) wide += img.pixel(x, up.center().y()) == blue;
    EXPECT_GE(wide, 3);

    // The level second series is dashed: red with gaps along its row.
    const QRect level = place("Line200005");
    int on = 0, off = 0;
    for (int x = level.left() + 1; x < level.right(); ++x) (img.pixel(x, level.center().y()) == red ? on : off)++;
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);

    // Nothing is left of the bars: December's column shows no hatch under the line.
    const QRect low_part(december_bar.left() + 2, december_bar.bottom() - 20, december_bar.width() - 4, 15);
    EXPECT_FALSE(colours_in(img, low_part).count(blue));
    screenshot("graph_lines.png");
}

TEST_F(GraphInQt, ThePointerOverThePlotPicksTheElementUnderItAndTheWheelZooms) {
    graph->show_cursor_line = true;
    std::vector<int> read_out;
    graph->on_graph_display_data = [&](int element) { read_out.push_back(element); };
    graph->drawgraph(s.graph, "B", 12, 2);
    settle();
    // Over the middle of June's bar, as the screen has it.
    const QRect june = place("Line100006");
    QWidget* plot = renderer.widget_of(*graph->drawing_page().find("Shape1"));
    ASSERT_NE(plot, nullptr);
    const QPointF at = plot->mapFrom(renderer.outer_widget_of(*graph), QPointF(june.center()));
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    EXPECT_EQ(read_out, std::vector<int>{6});
    EXPECT_TRUE(graph->cursor_line().visible());
    settle();
    const QRect bar = place("cursor_line");
    EXPECT_GE(bar.left(), june.left());
    EXPECT_LE(bar.right(), june.right());

    // One turn forward: the drawing page grows by a step and moves up by as much.
    const int rest = graph->drawing_frame().height();
    QWheelEvent forward(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &forward);
    EXPECT_EQ(graph->drawing_frame().height(), rest + 30);
    EXPECT_EQ(graph->drawing_frame().top(), -30);
    screenshot("graph_pointer.png");
}

TEST_F(GraphInQt, SaveImageOfAGraphNotShownWritesNothing) {
    graphlarge loose("loose");
    const QString path = dir.filePath("loose.png");
    EXPECT_FALSE(ui.save_image(loose, path.toStdString()));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace acc::frontend
