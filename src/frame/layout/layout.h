// The document layout: page set-up, the bands (header, detail line, summary, footer) and the
// elements placed on them, with positions and sizes in centimetres. Layouts are kept as JSON
// files (README.md gives the format); `load_layout` and `save_layout` read and write them, and
// a layout saved and loaded again is equal to the one saved.
#pragma once

#include <string>
#include <vector>

#include "frame/result.h"
#include "platform/output/drawn.h"

namespace acc::frame::layout {

enum class Paper { A4, A5, Letter, Legal };
enum class Orientation { Portrait, Landscape };
using output::Align;
using output::Font;

struct Margins {
    double top = 1.5, bottom = 1.5, left = 1.5, right = 1.5;  // cm
    bool operator==(const Margins&) const = default;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    // The sheet's width and height in cm, turned for landscape.
    double width() const;
    double height() const;
    bool operator==(const PageSetup&) const = default;
};

enum class ElementKind { Text, Field, Line, Rectangle, Image };

// One placed element. Position and size are in cm from the top left of its band (left from
// the left margin). A line runs from (left, top) to (left + width, top + height).
struct Element {
    ElementKind kind = ElementKind::Text;
    double left = 0, top = 0, width = 0, height = 0;
    std::string text;    // text: the fixed text; field: the expression (README.md)
    std::string format;  // field: number picture, "0.00" or "#,##0.00"; empty: as it comes
    Font font;
    Align align = Align::Left;
    double pen = 0.03;   // line and rectangle: line width in cm
    std::string file;    // image: picture file
    bool operator==(const Element&) const = default;
};

struct Band {
    double height = 0;  // cm
    std::vector<Element> elements;
    bool operator==(const Band&) const = default;
};

// The header band opens every page, the footer band closes every page, the detail band is
// repeated for each detail row, and the summary band follows the last row on the last page.
struct Layout {
    std::string title;
    PageSetup page;
    Band header, detail, summary, footer;
    bool operator==(const Layout&) const = default;
};

// JSON text of a layout, and back. Parsing refuses text that is not a layout, naming why.
std::string layout_to_json(const Layout& l);
Result<Layout> layout_from_json(const std::string& text);

// Files. The extension is the caller's (layouts are kept as "<type><code>.json").
Result<Layout> load_layout(const std::string& path);
Result<bool> save_layout(const Layout& l, const std::string& path);

}  // namespace acc::frame::layout
