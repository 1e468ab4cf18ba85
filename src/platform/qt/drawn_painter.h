// The drawing of one page of a drawn document (a filled document layout) with a QPainter.
// The PDF maker and the printers (qt_output.cpp) and the renderer's page view all draw
// pages through it, so a page looks the same on screen, in a PDF and on paper. Internal
// to the Qt front end: implemented in acc_output_qt, used by acc_qt.
#pragma once

#include <QtGlobal>

class QPainter;

namespace acc::output {
struct DrawnPage;
}

namespace acc::qt {

// Draws the page's items from the painter's origin (the sheet's top left corner). `unit` is
// painter pixels per centimetre at the device's resolution: font sizes are points of the
// painter's device, so a scaled view scales the painter, not the unit.
void draw_page(QPainter& p, const output::DrawnPage& page, qreal unit);

}  // namespace acc::qt
