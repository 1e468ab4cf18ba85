// The widget behind a forms::PageView: the sheet drawn white on a grey ground, at the
// control's zoom, scrolling when it is larger than the room. The page is drawn by
// `draw_page`, the drawing of the PDF maker and the printers.
#pragma once

#include <QScrollArea>

#include "platform/forms/page_view.h"

namespace acc::qt {

class PageWidget : public QScrollArea {
public:
    PageWidget(const forms::PageView& view, QWidget* parent);
    // The control's page or zoom changed. Another page comes into view from its top.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Sheet;
    const forms::PageView& view_;
    Sheet* sheet_;
    unsigned shown_count_ = 0;
};

}  // namespace acc::qt
