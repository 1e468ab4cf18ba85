// A control that shows one page of a drawn document (a filled document layout) as the
// sheet looks, at a zoom the window chooses. The front end paints it with the drawing the
// PDF maker and the printers use, so the page on screen is the page on paper; tests read
// the page's items here.
#pragma once

#include <string>

#include "platform/forms/control.h"
#include "platform/output/drawn.h"

namespace acc::forms {

class PageView : public Control {
public:
    // Zoom values besides a percentage of the sheet's real size.
    static constexpr int whole_page = 0;   // the whole sheet in view
    static constexpr int page_width = -1;  // the sheet's width fills the view

    explicit PageView(std::string name);

    // The page shown and the sheet it lies on, in centimetres as it lies.
    const output::DrawnPage& page() const { return page_; }
    double sheet_width() const { return sheet_width_; }
    double sheet_height() const { return sheet_height_; }
    void show_page(output::DrawnPage page, double sheet_width, double sheet_height);
    // Counts the pages shown, so that a front end sees when another page came into view.
    unsigned shown_count() const { return shown_count_; }

    int zoom() const { return zoom_; }
    // A percentage (10 to 400), whole_page or page_width.
    void set_zoom(int zoom);

private:
    output::DrawnPage page_;
    double sheet_width_ = 21.0, sheet_height_ = 29.7;
    int zoom_ = whole_page;
    unsigned shown_count_ = 0;
};

}  // namespace acc::forms
