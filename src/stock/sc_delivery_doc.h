// The data side of the stock delivery note: the document that goes with goods returned to
// a supplier (a stock document header `sc_mh` and its movements), as its report layout,
// HTML template and text page read it.
//
//   Result<DeliveryDocument> doc = load_delivery_document(book, href);
//   DeliverySettings set = read_delivery_settings(book);
//   frame::layout::RecordSource src = delivery_record_source(book, *doc);
//   Result<std::string> html = delivery_note_html(book, href, tmpl);
//   Result<frame::TextPage> page = delivery_note_text_page(book, href);
//
// Report layouts are of the type "SCD", HTML templates of the key "SCDH". A quantity sent
// back is stored negative and shown positive. Nothing here writes a record or shows a
// window; the windows side is stock/windows/sc_print_delivery.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/report/doc_output.h"
#include "frame/result.h"

namespace acc::stock {

using frame::Book;
using frame::DocRecord;
using frame::Result;

struct DeliverySettings {
    int print_layout = 0, pdf_layout = 0, html_layout = 0;  // 163, 169, 167 st_num
    std::string pdf_folder, html_folder;                   // 153, 154 st_mem
    std::string html_code() const;                         // slot 167 as five digits; empty for 0
};
DeliverySettings read_delivery_settings(const Book& b);

struct DeliveryLine {
    DocRecord mo;              // the movement (sc_mo)
    std::string extra;         // the item's extra text (sc_st)
    std::string supplier_part;  // the supplier's part code of the item (sc_mc)
};
struct DeliveryDocument {
    DocRecord mh;                     // the stock document header
    DocRecord ac;                     // its supplier (pl_ac); empty values when the account is gone
    std::vector<DeliveryLine> lines;  // in movement order
};

inline constexpr const char* delivery_not_found = "The delivery note could not be found?  ";
// What a route reads of a delivery note: every movement field with the items' extra texts
// and supplier parts (the layouts); the header and supplier alone (the other routes, which
// read the movements as they write them).
enum class DeliveryRead { whole, header };
// The header of a reference with its supplier and movements. Refused `delivery_not_found`.
Result<DeliveryDocument> load_delivery_document(const Book& b, std::string_view href,
                                                DeliveryRead read = DeliveryRead::whole);

// What the layouts fill from: the header's fields with the supplier's (the alternative
// address over its name and address) and the company's, `m_href`; one row per movement
// with `qty` (the quantity sent), `st_extra` and `mc_mcode`.
frame::layout::RecordSource delivery_record_source(const Book& b, const DeliveryDocument& doc);

// "Delivery Note " + the reference; "Delivery Note for account " + ac_accno as stored;
// the e-mailed PDF's stem "DeliveryNote" + the reference.
std::string delivery_email_subject(const DeliveryDocument& doc);
std::string delivery_html_subject(const DeliveryDocument& doc);
std::string delivery_pdf_stem(const DeliveryDocument& doc);

// The template of a reference merged with the supplier, the note and its 8 detail columns,
// escaped. The note, its supplier, movements and their items are read at one moment, each
// movement written as it is read (the fields of the columns shown alone; the items' texts
// first, when shown). Refused `delivery_not_found`.
Result<std::string> delivery_note_html(const Book& b, std::string_view href, const std::string& tmpl);
// The text page of a reference: the heading block, a line per movement, the total and the
// company's block. The note, its supplier and movements are read at one moment, each
// movement laid out as it is read (the fields the page shows alone: no item's texts).
// Refused `delivery_not_found`.
Result<frame::TextPage> delivery_note_text_page(const Book& b, std::string_view href);

}  // namespace acc::stock
