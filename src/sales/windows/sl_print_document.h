// Output of a stored sales document to the output the user chose (`report_output`): the
// document form's print buttons, its Delivery button and the payment and refund windows'
// receipts call these with the document's internal code.
//
//   s.report.output = chooser.report_type_current;          // the document output selector
//   sales::sl_print_document(s, sales::SalesDocOutput::document, tcode);        // "L"
//   sales::sl_print_document(s, sales::SalesDocOutput::delivery, tcode, "R");   // on screen
//
// Each takes one of three paths by the output's device: a report layout (text and PDF
// preview, PDF file, e-mail with the PDF attached, printer, printer dialog, named printer),
// an HTML template (viewer, e-mail with the HTML as its body, HTML file) or a text page
// through the text report engine (every other output). "R" shows the document on screen
// instead wherever the path has a screen view. The one-off layout code
// `s.report.layout` (set by the layout chooser) is used and cleared as the outputs say;
// `s.report.pdf_name` names the file of the next invoice written to a PDF file.
//
// The document's event line (and, for invoices and their kin, its first-output date) is
// written through the engine after the output succeeded: a cancelled dialog, a refused
// device or a missing layout writes nothing. E-mailed PDFs are removed from the temp
// folder once sent. The engine side is sales/sl_doc_output.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/registry.h"

namespace acc::frame {
class Session;
}

namespace acc::sales {

enum class SalesDocOutput {
    document,  // invoice, credit or debit note, proforma, advice note, estimate
    delivery,  // the delivery note of an invoice, proforma or advice note
    receipt,   // a customer payment's receipt
    refund,    // a refund's advice
};

// The entry for windows: the stored document of internal code `tcode`. A click that is not
// "L" shows the document on screen.
void sl_print_document(frame::Session& s, SalesDocOutput what, std::string_view tcode, std::string_view click = "L");

void sl_print_invoice(frame::Session& s, std::string_view tcode, std::string_view click = "L");
void sl_print_delivery(frame::Session& s, std::string_view tcode, std::string_view click = "L");
void sl_print_receipt(frame::Session& s, std::string_view tcode, std::string_view click = "L");
void sl_print_refund(frame::Session& s, std::string_view tcode, std::string_view click = "L");

// The HTML paths on their own: the merged HTML (empty when the output stopped), sent to
// the chosen HTML output when one is chosen. A template text, when given, is used
// instead of the stored one.
std::string sl_print_invoice_html(frame::Session& s, std::string_view tcode, std::string_view click = "L",
                                  const std::string& tmpl = {});
std::string sl_print_delivery_html(frame::Session& s, std::string_view tcode, std::string_view click = "L",
                                   const std::string& tmpl = {});
std::string sl_print_receipt_html(frame::Session& s, std::string_view tcode, std::string_view click = "L",
                                  const std::string& tmpl = {});
std::string sl_print_refund_html(frame::Session& s, std::string_view tcode, std::string_view click = "L",
                                 const std::string& tmpl = {});

// This workstation's document printers for a kind ('I' invoices and their kin, 'D'
// delivery notes, 'S' statements): copies on the first printer, the second printer
// (empty: none of its own) and its copies. A workstation without a record prints one copy
// on the first printer and none on a second.
struct DocPrinters {
    int copies1 = 1;
    std::string printer2;
    int copies2 = 0;
};
DocPrinters get_doc_printer_record(frame::Session& s, char kind);

}  // namespace acc::sales
