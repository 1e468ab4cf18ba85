// The document layout: page set-up, the bands (header, detail line, summary, footer) and the
// elements placed on them, with positions and sizes in centimetres. Layouts are kept as JSON
// files (README.md gives the format); `load_layout` and `save_layout` read and write them, and
// a layout saved and loaded again is equal to the one saved.
#pragma once

#include <string>
#include <vector>

#include "frame/result.h"
#include "platform/output/drawn.h"
#include "platform/sys/barcode.h"

namespace acc::frame::layout {

enum class Paper { A4, A5, Letter, Legal };
enum class Orientation { Portrait, Landscape };
using output::Align;
using output::Font;

struct Margins {
    double top = 1.5, bottom = 1.5, left = 1.5, right = 1.5;  // cm
    bool operator==(const Margins&) const = default;
};

// A sheet of labels: `across` labels side by side and `down` rows of them, the first
// label's top left corner at the top and left margins. The pitch is the distance from one
// label's left (top) edge to the next one's; 0 takes the label's width (height). The
// first sheet begins at label `start` (1 is the top left one, counted across then down),
// so that a sheet partly used already can be used up. `across` 0: not a label sheet.
struct LabelSheet {
    int across = 0, down = 0;
    double width = 0, height = 0;               // one label, cm
    double pitch_across = 0, pitch_down = 0;    // cm
    int start = 1;
    bool is_labels() const { return across > 0; }
    bool operator==(const LabelSheet&) const = default;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    LabelSheet labels;
    // The sheet's width and height in cm, turned for landscape.
    double width() const;
    double height() const;
    bool operator==(const PageSetup&) const = default;
};

// Text and data field; the document's message and notes (wrapped over lines in the box);
// the document's tax table (one row per tax code); an image (below); line and rectangle.
enum class ElementKind { Text, Field, Line, Rectangle, Image, Message, Notes, TaxTable };

// What an image element shows: the company's logo, a picture file, an image attached to
// the document's record (the record field holding its file name), a barcode or a QR code
// of an expression's value.
enum class ImageSource { Logo, File, Item, Barcode, QrCode };

// Barcode kinds the generator draws, and the QR code's error correction level.
using sys::QrLevel;
using sys::Symbology;

// One column of a tax table: its heading, the expression of a tax row it shows, its width
// in cm, number picture and alignment.
struct TaxColumn {
    std::string title;
    std::string expr;
    double width = 2;
    std::string format;
    Align align = Align::Left;
    bool operator==(const TaxColumn&) const = default;
};

// The expression a message or notes element shows when its own is empty.
inline constexpr const char* kMessageField = "message";
inline constexpr const char* kNotesField = "th_notes";

// One placed element. Position and size are in cm from the top left of its band (left from
// the left margin). A line runs from (left, top) to (left + width, top + height).
struct Element {
    ElementKind kind = ElementKind::Text;
    double left = 0, top = 0, width = 0, height = 0;
    // text: the fixed text; field, message, notes: the expression (README.md); image: the
    // record field naming the attached image (item), the expression encoded (barcode, QR code)
    std::string text;
    std::string format;  // field: number picture, "0.00" or "#,##0.00"; empty: as it comes
    Font font;
    Align align = Align::Left;
    double pen = 0.03;   // line and rectangle: line width in cm
    std::string file;    // image: picture file (File)
    ImageSource source = ImageSource::Logo;           // image
    Symbology symbology = Symbology::Code128;         // image: barcode
    QrLevel qr_level = QrLevel::M;                    // image: QR code
    std::vector<TaxColumn> columns;                   // tax table
    double row_height = 0.5;                          // tax table: heading and each row, cm
    bool operator==(const Element&) const = default;
};

// An element of the kind in its box (cm), with every other property at its default.
inline Element element_at(ElementKind kind, double left, double top, double width, double height) {
    Element e;
    e.kind = kind;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    return e;
}

// The names of the enumerations as the layout file writes them, in enumeration order
// (the designer offers them in lists).
const std::vector<std::string>& element_kind_names();
const std::vector<std::string>& image_source_names();
const std::vector<std::string>& symbology_names();
const std::vector<std::string>& qr_level_names();

struct Band {
    double height = 0;  // cm
    std::vector<Element> elements;
    bool operator==(const Band&) const = default;
};

// The header band opens every page, the footer band closes every page, the detail band is
// repeated for each detail row, and the summary band follows the last row on the last page.
// On a label sheet the detail band is one label, filled once per row; the other bands are
// not drawn.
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
