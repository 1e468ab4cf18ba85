// A fixture invoice for the layout engine's tests: an A4 layout with a heading block and
// column headings in the header band, one detail line per item, the totals in the summary
// band and "Page n of m" in the footer, and a record source of any number of lines (its
// fields named twice: as the fixture layout reads them and as the sales tables name them,
// for the default layouts).
#pragma once

#include <algorithm>
#include <string>

#include "frame/layout/layout.h"
#include "frame/layout/layout_fill.h"

namespace acc::test {

// An element of the kind in its box, with its text (the expression of most kinds); without
// a text, frame::layout::element_at.
inline frame::layout::Element element_at(frame::layout::ElementKind kind, double left, double top, double width,
                                         double height, const std::string& text) {
    frame::layout::Element e = frame::layout::element_at(kind, left, top, width, height);
    e.text = text;
    return e;
}

// An image element of the source; `expr` is the field or the expression encoded.
inline frame::layout::Element image_at(frame::layout::ImageSource source, double left, double top, double width,
                                       double height, const std::string& expr = {}) {
    frame::layout::Element e = element_at(frame::layout::ElementKind::Image, left, top, width, height, expr);
    e.source = source;
    return e;
}

inline frame::layout::Element text_at(double left, double top, double width, const std::string& text,
                                      bool bold = false,
                                      frame::layout::Align align = frame::layout::Align::Left) {
    frame::layout::Element e = element_at(frame::layout::ElementKind::Text, left, top, width, 0.5, text);
    e.font.bold = bold;
    e.align = align;
    return e;
}

inline frame::layout::Element field_at(double left, double top, double width, const std::string& expr,
                                       const std::string& format = {},
                                       frame::layout::Align align = frame::layout::Align::Left) {
    frame::layout::Element e = text_at(left, top, width, expr, false, align);
    e.kind = frame::layout::ElementKind::Field;
    e.format = format;
    return e;
}

// Header 7 cm, detail 0.6 cm, summary 3 cm, footer 1 cm: 31 lines fill a page body of
// 18.7 cm, and the totals fit below at most 26 lines.
inline frame::layout::Layout invoice_layout() {
    using namespace frame::layout;
    const Align R = Align::Right;
    Layout l;
    l.title = "Invoice";
    l.header.height = 7;
    Element title = text_at(0, 0, 8, "INVOICE", true);
    title.font.size = 16;
    title.height = 0.8;
    l.header.elements = {title,
                         field_at(0, 1.2, 10, "company_name"),
                         text_at(11, 1.2, 3, "Invoice No."),
                         field_at(14, 1.2, 4, "th_ref"),
                         text_at(11, 1.8, 3, "Date"),
                         field_at(14, 1.8, 4, "th_date"),
                         field_at(0, 2.4, 8, "ac_name"),
                         text_at(0, 6.2, 2, "Code", true),
                         text_at(2.2, 6.2, 8, "Description", true),
                         text_at(10.5, 6.2, 2, "Qty", true, R),
                         text_at(13, 6.2, 2.5, "Price", true, R),
                         text_at(15.5, 6.2, 2.5, "Net", true, R)};
    Element rule;
    rule.kind = ElementKind::Line;
    rule.top = 6.8;
    rule.width = 18;
    l.header.elements.push_back(rule);
    l.detail.height = 0.6;
    l.detail.elements = {field_at(0, 0, 2, "td_code"), field_at(2.2, 0, 8, "td_desc"),
                         field_at(10.5, 0, 2, "td_qty", "0", R), field_at(13, 0, 2.5, "td_price", "#,##0.00", R),
                         field_at(15.5, 0, 2.5, "td_net", "#,##0.00", R)};
    l.summary.height = 3;
    Element box;
    box.kind = ElementKind::Rectangle;
    box.left = 10.5;
    box.top = 0.2;
    box.width = 7.5;
    box.height = 2.4;
    l.summary.elements = {box,
                          text_at(11, 0.5, 4, "Total Net"),
                          field_at(15, 0.5, 3, "sum(td_net)", "#,##0.00", R),
                          text_at(11, 1.1, 4, "Total Tax"),
                          field_at(15, 1.1, 3, "th_tax", "#,##0.00", R),
                          text_at(11, 1.7, 4, "Invoice Total", true),
                          field_at(15, 1.7, 3, "th_total", "#,##0.00", R)};
    l.footer.height = 1;
    l.footer.elements = {field_at(0, 0.3, 18, "'Page ' + page + ' of ' + pages", {}, Align::Centre)};
    return l;
}

// The description of the fixture invoice's line i: "Item 001".
inline std::string invoice_item(int i) {
    std::string n = std::to_string(i);
    return "Item " + std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
}

// Lines "Item 001" ... each of 2 at 12.50 (net 25.00); the totals in the header record;
// one tax row, all at 20 %.
inline frame::layout::RecordSource invoice_source(int lines) {
    frame::layout::RecordSource src;
    long long net = 0;
    for (int i = 1; i <= lines; ++i) {
        const std::string desc = invoice_item(i);
        src.rows.push_back({{"td_code", "C" + desc.substr(5)}, {"td_desc", desc}, {"td_qty", "2"},
                            {"td_price", "12.50"}, {"td_net", "25.00"}, {"td_ceach", "12.50"},
                            {"td_cvalue", "25.00"}, {"td_taxcode", "1"}});
        net += 2500;
    }
    std::string total_net = std::to_string(net / 100) + ".00";
    std::string tax = std::to_string(net / 500) + ".00";  // 20 %
    std::string total = std::to_string(net * 6 / 500) + ".00";
    src.header = {{"company_name", "Fixture Trading Ltd"}, {"th_ref", "INV00042"}, {"th_date", "27/12/2026"},
                  {"ac_name", "A Customer Ltd"},         {"th_net", total_net},   {"th_tax", tax},
                  {"th_total", total},                   {"co_name", "Fixture Trading Ltd"},
                  {"co_addr1", "1 Fixture Street"},      {"doc_title", "INVOICE"}, {"th_tdate", "27/12/2026"},
                  {"ac_accno", "CUST01"},                {"ac_addr1", "2 Customer Road"},
                  {"th_cdisc", "0.00"},                  {"th_ctax", tax},        {"th_cvalue", total}};
    src.tax_rows = {{{"tx_taxcode", "1"}, {"tx_rate1", "20.00"}, {"tx_desc", "Standard rate"},
                     {"tx_cgoods", total_net}, {"tx_ctax1", tax}}};
    return src;
}

}  // namespace acc::test
