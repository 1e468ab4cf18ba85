// The page view control: the page shown, its sheet and the zoom.
#include "platform/forms/page_view.h"

#include <stdexcept>

namespace acc::forms {

// Holds a drawn page, its sheet size and the zoom, and calls changed() after each page shown and
// each real change of zoom.
PageView::PageView(std::string name) : Control(ControlKind::PageView, std::move(name)) {}

void PageView::show_page(output::DrawnPage page, double sheet_width, double sheet_height) {
    page_ = std::move(page);
    // A size of zero or less falls back to 21.0 by 29.7 cm.
    sheet_width_ = sheet_width > 0 ? sheet_width : 21.0;
    sheet_height_ = sheet_height > 0 ? sheet_height : 29.7;
    ++shown_count_;
    changed();
}

void PageView::set_zoom(int zoom) {
    if (zoom != whole_page && zoom != page_width && (zoom < 10 || zoom > 400))
        throw std::invalid_argument(where("zoom") + ": " + std::to_string(zoom) + " is no zoom");
    // Setting the current zoom again reports no change.
    if (zoom == zoom_) return;
    zoom_ = zoom;
    changed();
}

}  // namespace acc::forms
