// The data side of a purchase order's output: what the order prints from, the layout it
// takes, the e-mail subject and file names, and its plain-text page.
//
//   Result<PoDocument> doc = load_po_document(book, pcode);   // or po_document_of(book, order)
//   PoSettings set = load_po_settings(book);
//   Result<std::string> file = choose_po_layout(book, s.report.layout, set, is_pdf_device(dev));
//   frame::layout::RecordSource src = po_record_source(book, *doc);
//   ... the windows side (windows/po_print_order.h) runs the layout ...
//
// Report layouts and HTML templates of an order are of the layout type "POO". The layout
// is the one-off code when one was chosen, else slot 74's code (the PDF devices) or slot
// 63's (every other), else the first "POO" report layout by description. Nothing here
// writes a record or shows a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/result.h"
#include "purchase/po_settings.h"
#include "frame/report/doc_output.h"

namespace acc::purchase {

using frame::Result;
using frame::DocRecord;

inline constexpr const char* po_layout_type = "POO";

// An order as its outputs read it.
struct PoDocument {
    DocRecord th;                  // po_th
    DocRecord ac;                  // its supplier (pl_ac); empty values when the account is gone
    std::vector<DocRecord> lines;  // po_td in line order
};

// The stored order of a code (as typed or as stored) with its supplier and lines. Refused,
// naming the code, when there is no such order.
Result<PoDocument> load_po_document(const Book& b, std::string_view pcode);

// The layout file of the order's output: the one-off code, else the slot's code (74 for
// the PDF devices, 63 for the others) as five digits, else the first "POO" report layout
// by description; refused `frame::no_layout` when there is none.
Result<std::string> choose_po_layout(const Book& b, std::string_view one_off, const PoSettings& set, bool pdf);

// What the layouts fill from: the order's fields with the supplier's and the company's in
// the header, and `m_pcode` (the order code); one row per line. Figures of a text line
// (no quantity ordered) are left blank.
frame::layout::RecordSource po_record_source(const Book& b, const PoDocument& doc);

// "Purchase Order " + the trimmed code + two blanks + the trimmed description.
std::string po_email_subject(const DocRecord& th);
// The e-mailed PDF's name: "PurchaseOrder" + the trimmed code + ".pdf"; the name of a
// saved PDF offered to the user: "Purchase Order " + the trimmed code. Made of the code's
// characters only, so they stay inside their folder.
std::string po_pdf_email_name(const DocRecord& th);
std::string po_pdf_file_name(const DocRecord& th);

// ---- The HTML document.

// The template: the given text when not empty; else the `ac_dl` row of the code (the
// one-off, else slot 74's HTML code) whatever its type; else the first "POO" template by
// description. Refused `frame::no_template` when there is none, `frame::empty_template`
// when the one found is empty.
Result<std::string> choose_po_template(const Book& b, std::string_view code, std::string_view given = {});
// The template merged with the order's header tokens, its 16 line columns (quantity and
// cost pictures from slots 64 and 77), the deliver-to block and the supplier's details;
// its bank details as the supplier read gives them to this user (masked without the
// rights to change suppliers). Every value is escaped.
std::string po_order_html(const Book& b, const PoDocument& doc, const PoSettings& set, const std::string& tmpl);
// "Purchase Order for account " + the supplier's account code as stored.
std::string po_html_subject(const DocRecord& ac);

// ---- The plain-text page, written through the text report engine by the windows side.

inline constexpr const char* po_copy_line = "*** THIS P/O IS A COPY ***";
frame::TextPage po_text_page(const Book& b, const PoDocument& doc, const PoSettings& set);

}  // namespace acc::purchase
