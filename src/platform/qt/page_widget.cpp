// The page view's widget: the sheet's size from the zoom and the room, its drawing through
// the shared page drawing.
#include "platform/qt/page_widget.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/qt/drawn_painter.h"

namespace acc::qt {

// The sheet: white, edged, the page's items scaled from their size at the screen's resolution.
class PageWidget::Sheet : public QWidget {
public:
    explicit Sheet(const forms::PageView& view) : view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(QColor(96, 96, 96), 0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const qreal unit = logicalDpiX() / 2.54;  // pixels per cm at the real size
        const qreal scale = width() / (view_.sheet_width() * unit);
        p.scale(scale, scale);
        draw_page(p, view_.page(), unit);
    }

private:
    const forms::PageView& view_;
};

PageWidget::PageWidget(const forms::PageView& view, QWidget* parent)
    : QScrollArea(parent), view_(view), sheet_(new Sheet(view)) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setWidget(sheet_);
    refresh();
}

void PageWidget::refresh() {
    const qreal unit = logicalDpiX() / 2.54;
    const qreal real_w = view_.sheet_width() * unit, real_h = view_.sheet_height() * unit;
    constexpr int margin = 8;  // grey around the sheet
    const QSize room = maximumViewportSize() - QSize(2 * margin, 2 * margin);
    qreal scale = view_.zoom() / 100.0;
    if (view_.zoom() == forms::PageView::whole_page)
        scale = std::min(room.width() / real_w, room.height() / real_h);
    else if (view_.zoom() == forms::PageView::page_width)  // the room left beside a scroll bar
        scale = (room.width() - verticalScrollBar()->sizeHint().width()) / real_w;
    scale = std::max(scale, 0.05);
    sheet_->resize(std::max(1, static_cast<int>(std::lround(real_w * scale))),
                   std::max(1, static_cast<int>(std::lround(real_h * scale))));
    sheet_->update();
    if (view_.shown_count() != shown_count_) {
        shown_count_ = view_.shown_count();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
}

void PageWidget::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (view_.zoom() <= forms::PageView::whole_page) refresh();
}

}  // namespace acc::qt
