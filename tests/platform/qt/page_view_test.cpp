// The page view as the renderer draws it: the sheet at the control's zoom (its real size at
// 100 %, twice that at 200 %, the whole sheet in the room, the room's width; another page
// shown from its top), a page's box
// and text drawn where the page puts them, and the same page drawn by the PDF maker's
// drawing into an image of the same size giving the same pixels.
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

#include "platform/forms/page_view.h"
#include "platform/qt/drawn_painter.h"
#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

class page_form : public forms::Form {
public:
    page_form() : Form("page_form") {
        set_caption("Page");
        set_width(420);
        set_height(440);
        auto& v = add<forms::PageView>("pgv_page");
        v.move(8, 8, 404, 424);
        output::DrawnPage page;
        output::PageItem box;
        box.kind = output::ItemKind::Box;
        box.x = 2;
        box.y = 3;
        box.width = 10;
        box.height = 4;
        box.pen = 0.1;
        output::PageItem text;
        text.x = 2.5;
        text.y = 4;
        text.width = 8;
        text.height = 1;
        text.text = "INVOICE";
        text.font.size = 24;
        text.font.bold = true;
        page.items = {box, text};
        v.show_page(page, 21.0, 29.7);
    }
};

class PageViewTest : public QtTest {
protected:
    forms::Form& open() {
        forms::Form* f = rt.open(std::make_unique<page_form>());
        EXPECT_NE(f, nullptr);
        settle();
        return *f;
    }
    static QWidget* sheet(QWidget* w) { return static_cast<QScrollArea*>(w)->widget(); }
    static bool dark(QRgb c) { return qGray(c) < 128; }
};

TEST_F(PageViewTest, SheetFollowsTheZoomAndShowsThePage) {
    forms::Form& f = open();
    auto& view = f.get<forms::PageView>("pgv_page");
    QWidget* area = renderer.widget_of(view);
    ASSERT_NE(qobject_cast<QScrollArea*>(area), nullptr);
    const qreal unit = sheet(area)->logicalDpiX() / 2.54;  // pixels per cm at the real size

    // Whole page: the sheet lies inside the room, upright as A4 is.
    QSize whole = sheet(area)->size();
    EXPECT_LE(whole.height(), static_cast<QScrollArea*>(area)->viewport()->height());
    EXPECT_NEAR(static_cast<double>(whole.height()) / whole.width(), 29.7 / 21.0, 0.02);

    view.set_zoom(100);
    settle();
    EXPECT_NEAR(sheet(area)->width(), 21.0 * unit, 1.0);
    view.set_zoom(200);
    settle();
    EXPECT_NEAR(sheet(area)->width(), 42.0 * unit, 1.0);
    // Scrolled down, another page comes into view from its top.
    auto* scroll = static_cast<QScrollArea*>(area);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    view.show_page(view.page(), 21.0, 29.7);
    settle();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    view.set_zoom(forms::PageView::page_width);
    settle();
    EXPECT_LE(sheet(area)->width(), static_cast<QScrollArea*>(area)->viewport()->width());
    EXPECT_GT(sheet(area)->width(), whole.width());
    EXPECT_THROW(view.set_zoom(5), std::invalid_argument);

    // At 100 %: the box's edge is drawn at 2 cm, the sheet white around and inside it.
    view.set_zoom(100);
    settle();
    QImage shown = sheet(area)->grab().toImage();
    const int left = static_cast<int>(std::lround(2.0 * unit)), mid_y = static_cast<int>(std::lround(6.5 * unit));
    EXPECT_TRUE(dark(shown.pixel(left, mid_y)));
    EXPECT_FALSE(dark(shown.pixel(left + 20, mid_y)));
    EXPECT_FALSE(dark(shown.pixel(left - 20, mid_y)));

    // The same drawing into an image of the sheet's size: the page looks the same.
    QImage drawn(shown.size(), QImage::Format_ARGB32);
    drawn.setDotsPerMeterX(static_cast<int>(std::lround(sheet(area)->logicalDpiX() / 0.0254)));
    drawn.setDotsPerMeterY(static_cast<int>(std::lround(sheet(area)->logicalDpiY() / 0.0254)));
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const qreal at = drawn.logicalDpiX() / 2.54;
        p.scale(drawn.width() / (21.0 * at), drawn.width() / (21.0 * at));  // as the sheet rounds its size
        draw_page(p, view.page(), at);
    }
    int differ = 0, inked = 0;
    const QRect text_box(static_cast<int>(2.5 * unit), static_cast<int>(4 * unit), static_cast<int>(8 * unit),
                         static_cast<int>(1 * unit));
    for (int y = text_box.top(); y <= text_box.bottom(); ++y)
        for (int x = text_box.left(); x <= text_box.right(); ++x) {
            if (dark(drawn.pixel(x, y))) ++inked;
            if (dark(drawn.pixel(x, y)) != dark(shown.pixel(x, y))) ++differ;
        }
    EXPECT_GT(inked, 100);  // the text is there
    EXPECT_LT(differ, inked / 20);
}

}  // namespace
}  // namespace acc::qt::testing
