// Output of the documents the purchase ledger sends to suppliers, to the output the user
// chose (`report_output`): the remittance advice window's Print calls
// `pl_print_remittance` with the advice code; purchase document entry calls
// `pl_print_debit` for a debit note and `pl_print_invoice` for an invoice or credit note.
//
//   s.report.output = selector.report_type_current;
//   purchase::pl_print_remittance(s, rcode, "L");   // "R": on screen
//
// The remittance advice and the debit note take one of three routes by the output's
// device: a report layout ("PLR" / "PLD": text and PDF preview, PDF file, e-mail with the
// PDF attached, printer dialog, current printer, named printer), an HTML template (viewer,
// e-mail with the HTML as its body, HTML file) or a text page through the text report
// engine (every other output, refused while a text report runs). "R" shows the layout in
// the preview, or the HTML in the viewer, whatever output is chosen. The one-off layout
// code `s.report.layout` is read and left as it is. A purchase invoice or credit note
// prints as a text page only. Nothing here writes a ledger table; e-mailed PDFs are
// removed from the temporary folder once sent. The data side is purchase/pl_doc_output.h.
#pragma once

#include <string>
#include <string_view>

namespace acc::frame {
class Session;
}

namespace acc::purchase {

// True when the advice was output (a refusal, a cancelled dialog: false, the user told).
bool pl_print_remittance(frame::Session& s, std::string_view rcode, std::string_view click = "R");
// The HTML route on its own: the merged HTML (empty when nothing was made), sent to the
// chosen HTML output unless no output is chosen; a template text, when given, is used
// instead of the stored one.
std::string pl_print_remittance_html(frame::Session& s, std::string_view rcode, std::string_view click = "R",
                                     const std::string& tmpl = {});

// The debit note of an internal code (a purchase transaction of type 2); true when output.
bool pl_print_debit(frame::Session& s, std::string_view tcode, std::string_view click = "R");
std::string pl_print_debit_html(frame::Session& s, std::string_view tcode, std::string_view click = "R",
                                const std::string& tmpl = {});
// A purchase invoice or credit note as a text page to the chosen output (`click` has no
// effect); refused while a text report runs.
bool pl_print_invoice(frame::Session& s, std::string_view tcode, std::string_view click = "L");

}  // namespace acc::purchase
