// The layout engine: fills a layout from a record source (one header record and the detail
// rows) into pages of positioned items. Each page opens with the header band and closes with
// the footer band; detail rows fill the room between; the summary band (the totals) follows
// the last row on the last page. The pages are plain data (platform/output/drawn.h): the PDF maker and the printers
// draw them, and tests read them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/layout/layout.h"

namespace acc::frame::layout {

// One record: field name to its text (numbers as plain decimal text, "1234.50").
using Record = std::map<std::string, std::string>;

// Where image elements find their pictures. Picture files and attached images are shown
// only when they lie inside one of `folders` (the company's folders); a relative picture
// file is taken in the first folder, a bare attached image name in `item_folder`.
struct ImageFiles {
    std::string logo;                  // the company's logo file; empty: none
    std::vector<std::string> folders;  // the company's folders, each ending in "/"
    std::string item_folder;           // the folder of the document's attached images
};

// What a layout is filled from: the header record (the document's header fields with the
// customer's and the company's), the detail rows (document lines, or one row per label),
// the document's tax analysis (one record per tax code) and the image files.
struct RecordSource {
    Record header;
    std::vector<Record> rows;
    std::vector<Record> tax_rows;
    ImageFiles images;
};

using output::ItemKind;
using output::PageItem;
using FilledPage = output::DrawnPage;
using FilledDocument = output::DrawnDocument;

// The value of a field expression for one row (README.md, "Expressions"). `row` is null
// outside the detail band; page and pages are the page numbers.
std::string evaluate(const std::string& expr, const std::string& format, const RecordSource& src,
                     const Record* row, int page, int pages);

// A number's text in a picture: "0.00" fixes the decimals, "#,##0.00" also groups thousands;
// text that is not a number comes back as it is.
std::string format_number(const std::string& value, const std::string& format);

// Fills the layout. A layout whose detail band has no height, or does not fit between the
// header and footer bands, still gives pages: one row per page.
FilledDocument fill_layout(const Layout& l, const RecordSource& src);

}  // namespace acc::frame::layout
