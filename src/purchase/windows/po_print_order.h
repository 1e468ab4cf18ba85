// Output of a purchase order to its supplier on the output the user chose
// (`report_output`): the entry window's Print Order (the saved order) and Preview (the
// order on screen, which writes no record) call it.
//
//   s.report.output = chooser.report_type_current;
//   if (purchase::po_print_order(s, pcode, "L")) ... stamp the printed date ...
//
// The route goes by the output's device: a "POO" report layout (text and PDF preview, PDF
// file, e-mail with the PDF attached, printer dialog, current printer, named printer), or
// an HTML template of the same type (viewer, e-mail with the HTML as its body, HTML file),
// or a text page through the text report engine for every other output, refused while a text
// report runs. "R" (the default) shows the layout in the text preview instead. The
// one-off layout `s.report.layout` applies to this output only: it is cleared whatever
// the outcome. The data side is purchase/po_doc_output.h.
#pragma once

#include <string>
#include <string_view>

#include "purchase/po_doc_output.h"

namespace acc::frame {
class Session;
}

namespace acc::purchase {

// True when the order was output (a cancelled dialog, a refused device or a missing
// layout: false, the user told why). A print that cannot reach its printer (none set up)
// is shown in the text preview instead, after one message: false, with `previewed` set.
bool po_print_order(frame::Session& s, const PoDocument& doc, std::string_view mode = "R", bool* previewed = nullptr);
// The HTML route on its own: the merged HTML (empty when nothing was made), sent to the
// chosen HTML output when one is chosen; a template text, when given, is used instead
// of the stored one.
std::string po_print_order_html(frame::Session& s, const PoDocument& doc, std::string_view mode = "R",
                                const std::string& tmpl = {});
// The stored order of that code with its supplier.
bool po_print_order(frame::Session& s, std::string_view pcode, std::string_view mode = "R",
                    bool* previewed = nullptr);

}  // namespace acc::purchase
