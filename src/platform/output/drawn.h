// A drawn document: pages of positioned texts, lines, boxes, filled rectangles and
// pictures, measured in centimetres from each sheet's top left corner. The layout engine (frame/layout) fills
// document layouts into it; the PDF maker and the printers of the Qt front end draw it.
#pragma once

#include <string>
#include <vector>

namespace acc::output {

struct Font {
    std::string family = "Helvetica";
    double size = 10;  // points
    bool bold = false, italic = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Centre, Right };

enum class ItemKind { Text, Line, Box, Image, Fill };

// Text: drawn in the box (x, y, width, height) with its alignment, vertically centred; a
// text wider than the box in the face drawn is narrowed to the box's width, never cut.
// Line: from (x, y) to (x + width, y + height). Box: the outline of the rectangle.
// Image: the picture file named by text, stretched to the box.
// Fill: the rectangle filled black, without outline (the bars of a barcode, the dark
// modules of a QR code).
struct PageItem {
    ItemKind kind = ItemKind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    std::string text;
    Font font;
    Align align = Align::Left;
    double pen = 0;  // line and box: line width in cm
    bool operator==(const PageItem&) const = default;
};

struct DrawnPage {
    std::vector<PageItem> items;
};

struct DrawnDocument {
    std::string title;
    double width = 21.0, height = 29.7;  // the sheet in cm, as it lies (landscape: wider)
    bool landscape = false;
    std::vector<DrawnPage> pages;
};

}  // namespace acc::output
