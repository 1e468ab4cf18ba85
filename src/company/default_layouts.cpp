// The default document layouts: a few building blocks and one table of document types.
// Every layout is A4 portrait with 1.5 cm margins and keeps to the 18 cm width and the
// heights that also fit US Letter, so the North American paper change of a new company
// only has to name the paper.
#include "company/default_layouts.h"

#include <algorithm>

#include "platform/sys/text.h"

namespace acc::company {

namespace {

namespace L = frame::layout;
using L::Align;
using L::Band;
using L::Element;
using L::ElementKind;

constexpr double kWidth = 18.0;  // between the margins
// Few type sizes: the PDF maker prepares every face at every size once per document.
constexpr double kSmall = 8, kBody = 9;

using L::element_at;

struct Style {
    double size = kBody;
    bool bold = false, italic = false;
    Align align = Align::Left;
};

Element text(double left, double top, double width, double height, const std::string& t, Style s = {}) {
    Element e = element_at(ElementKind::Text, left, top, width, height);
    e.text = t;
    e.font.size = s.size;
    e.font.bold = s.bold;
    e.font.italic = s.italic;
    e.align = s.align;
    return e;
}

Element field(double left, double top, double width, double height, const std::string& expr,
              const std::string& format, Style s = {}) {
    Element e = text(left, top, width, height, expr, s);
    e.kind = ElementKind::Field;
    e.format = format;
    return e;
}

Element rule(double top, double left = 0, double width = kWidth, double pen = 0.02) {
    Element e = element_at(ElementKind::Line, left, top, width, 0);
    e.pen = pen;
    return e;
}

constexpr const char* kMoney = "#,##0.00";

// ---- The table of document types.

struct Heading {
    const char* label;
    const char* expr;
    bool label_field = false;  // the label is a header field (a caption by the document's kind)
};

struct Column {
    const char* caption;
    const char* expr;
    const char* format;
    double width;
    Align align;
};

struct Total {
    const char* label;
    const char* expr;
};

struct Document {
    const char* type;
    const char* code;
    const char* desc;
    const char* title;    // the PDF's title
    const char* heading;  // the page's heading; empty: the header field doc_title
    const char* address_caption;
    std::vector<Heading> headings;
    const std::vector<Column>* columns;
    bool tax_analysis;
    std::vector<Total> totals;  // the last one in bold
    bool receipt;               // a "received by" signature block
    // The invoice layout, which also serves credit and debit notes, prints the captions by
    // the document's kind (the header fields doc_to_caption and doc_due_caption), and the
    // company's tax registration number (co_tax_line, empty when it has none).
    bool by_kind = false;
};

const Align R = Align::Right, C = Align::Centre, Lf = Align::Left;

// Lines with prices: sales documents (and debit notes to suppliers).
const std::vector<Column> priced_lines{
    {"Quantity", "td_qty", kMoney, 2.2, R},  {"Description", "td_desc", "", 9.4, Lf},
    {"Price", "td_ceach", kMoney, 2.6, R},   {"Tax", "td_taxcode", "", 1.2, C},
    {"Net", "td_cvalue", kMoney, 2.6, R},
};
// Lines of a purchase order: with the supplier's own code of the item.
const std::vector<Column> ordered_lines{
    {"Quantity", "td_qty_ord", kMoney, 2.2, R},  {"Your code", "td_supsku", "", 2.8, Lf},
    {"Description", "td_desc", "", 6.6, Lf}, {"Price", "td_ceach", kMoney, 2.6, R},
    {"Tax", "td_taxcode", "", 1.2, C},       {"Net", "td_cvalue", kMoney, 2.6, R},
};
// Lines of goods on their way: no prices.
const std::vector<Column> delivered_lines{
    {"Quantity", "td_qty", kMoney, 2.2, R},
    {"Description", "td_desc", "", 12.6, Lf},
    {"Unit", "td_unit", "", 3.2, Lf},
};
// One line per transaction: statements and remittance advices.
const std::vector<Column> statement_lines{
    {"Date", "th_tdate", "", 2.4, Lf},    {"Reference", "th_ref", "", 2.6, Lf},
    {"Details", "th_desc", "", 6.6, Lf},  {"Amount", "th_value", kMoney, 3.2, R},
    {"Outstanding", "th_ostdg", kMoney, 3.2, R},
};
const std::vector<Column> remitted_lines{
    {"Date", "th_tdate", "", 2.4, Lf},
    {"Your reference", "th_ref", "", 3.4, Lf},
    {"Details", "th_desc", "", 5.8, Lf},
    {"Amount", "th_value", kMoney, 3.2, R},
    {"Paid", "rd_payment", kMoney, 3.2, R},
};

const std::vector<Total> document_totals{
    {"Lines total", "sum(td_cvalue)"}, {"Discount", "th_cdisc"}, {"Tax", "th_ctax"}, {"Total", "th_cvalue"}};
const std::vector<Total> order_totals{{"Net", "sum(td_cvalue)"}, {"Tax", "th_ctax"}, {"Total", "th_cvalue"}};

const std::vector<Document>& documents() {
    static const std::vector<Document> all{
        {"SLI", "00001", "Plain invoice", "Invoice", "", "doc_to_caption",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Account", "ac_accno"}, {"Your order", "th_po_ref"},
          {"doc_due_caption", "doc_due", true}},
         &priced_lines, true, document_totals, false, true},
        {"SLS", "00002", "Plain statement", "Statement", "STATEMENT", "Statement for",
         {{"Account", "ac_accno"}, {"Period end", "m_prd_prev_end0"}, {"Currency", "ac_curr"}},
         &statement_lines, false, {{"Balance due", "sum(th_ostdg)"}}, false},
        {"SLD", "00003", "Plain delivery note", "Delivery Note", "DELIVERY NOTE", "Deliver to",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Delivery date", "th_ddate"}, {"Account", "ac_accno"},
          {"Your order", "th_po_ref"}},
         &delivered_lines, false, {}, true},
        {"SLA", "00004", "Plain advice note", "Advice Note", "ADVICE NOTE", "Customer",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Account", "ac_accno"}, {"Your order", "th_po_ref"}},
         &priced_lines, true, document_totals, false},
        {"SLP", "00005", "Plain proforma invoice", "Proforma Invoice", "PROFORMA INVOICE", "Invoice to",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Account", "ac_accno"}, {"Your order", "th_po_ref"}},
         &priced_lines, true, document_totals, false},
        {"SLE", "00006", "Plain estimate", "Estimate", "ESTIMATE", "Prepared for",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Account", "ac_accno"}},
         &priced_lines, true, document_totals, false},
        {"PLR", "00007", "Plain remittance advice", "Remittance Advice", "REMITTANCE ADVICE", "Paid to",
         {{"Our account", "ac_accno"}, {"Currency", "ac_curr"}},
         &remitted_lines, false, {{"Total paid", "sum(rd_payment)"}}, false},
        {"PLD", "00008", "Plain debit note", "Debit Note", "DEBIT NOTE", "Supplier",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Our account", "ac_accno"}},
         &priced_lines, true, document_totals, false},
        {"SCD", "00009", "Plain stock delivery note", "Returned Goods Note", "RETURNED GOODS", "Returned to",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Our account", "ac_accno"}},
         &delivered_lines, false, {}, true},
        {"POO", "00010", "Plain purchase order", "Purchase Order", "PURCHASE ORDER", "Supplier",
         {{"Order number", "th_pcode"}, {"Order date", "th_odate"}, {"Deliver by", "th_ddate"},
          {"Our account", "ac_accno"}},
         &ordered_lines, false, order_totals, false},
        {"SPE", "00011", "Plain estimate", "Estimate", "ESTIMATE", "Prepared for",
         {{"Number", "th_ref"}, {"Date", "th_tdate"}, {"Account", "ac_accno"}},
         &priced_lines, true, document_totals, false},
        {"SOO", "00012", "Plain order confirmation", "Order Confirmation", "ORDER CONFIRMATION", "Customer",
         {{"Order number", "th_ocode"}, {"Order date", "th_odate"}, {"Your order", "th_cpo"},
          {"Account", "ac_accno"}},
         &priced_lines, true, document_totals, false},
        {"SOD", "00013", "Plain delivery note", "Delivery Note", "DELIVERY NOTE", "Deliver to",
         {{"Order number", "th_ocode"}, {"Order date", "th_odate"}, {"Your order", "th_cpo"},
          {"Account", "ac_accno"}},
         &delivered_lines, false, {}, true},
    };
    return all;
}

// ---- The building blocks. Positions are from the top left of the band, in cm.

constexpr double kRow = 0.5;              // a line of the table, a heading field
constexpr double kTableTop = 7.6;         // the rule above the column headings
constexpr double kHeaderHeight = 8.5;
constexpr double kFooterHeight = 1.0;

// The page's heading: the document's name, large, top left; below it the company's tax
// registration number on the documents that carry it.
void title_block(Band& b, const Document& d) {
    const Style big{18, true};
    if (*d.heading) b.elements.push_back(text(0, 0, 9, 1.0, d.heading, big));
    else b.elements.push_back(field(0, 0, 9, 1.0, "doc_title", "", big));
    if (d.by_kind) b.elements.push_back(field(0, 1.1, 9, 0.4, "co_tax_line", "", {kSmall}));
}

// The company's name and address, top right.
void company_block(Band& b) {
    b.elements.push_back(field(9, 0, 9, 0.6, "co_name", "", {12, true, false, R}));
    double y = 0.65;
    for (const char* f : {"co_addr1", "co_addr2", "co_addr3", "co_addr4", "co_addr5", "co_addr6", "co_tel", "co_web"}) {
        b.elements.push_back(field(9, y, 9, 0.4, f, "", {kSmall, false, false, R}));
        y += 0.4;
    }
}

// The recipient's name and address, placed for the window of a window envelope
// (2 cm from the sheet's left edge, 4.4 cm from its top).
void address_window(Band& b, const Document& d) {
    if (d.by_kind) b.elements.push_back(field(0.5, 2.4, 8, 0.4, d.address_caption, "", {kSmall}));
    else b.elements.push_back(text(0.5, 2.4, 8, 0.4, d.address_caption, {kSmall}));
    double y = 2.9;
    for (const char* f : {"ac_name", "ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"}) {
        b.elements.push_back(field(0.5, y, 8.5, 0.45, f, "", {kBody, f == std::string("ac_name")}));
        y += 0.45;
    }
}

// The document's heading fields, label and value, boxed on the right.
void heading_fields(Band& b, const Document& d) {
    const double top = 4.0, left = 10.5;
    b.elements.push_back(element_at(ElementKind::Rectangle, left, top, kWidth - left,
                                kRow * static_cast<double>(d.headings.size()) + 0.2));
    double y = top + 0.1;
    for (const Heading& h : d.headings) {
        if (h.label_field) b.elements.push_back(field(left + 0.2, y, 3.0, kRow, h.label, "", {kSmall}));
        else b.elements.push_back(text(left + 0.2, y, 3.0, kRow, h.label, {kSmall}));
        b.elements.push_back(field(left + 3.2, y, kWidth - left - 3.4, kRow, h.expr, "", {kBody, true, false, R}));
        y += kRow;
    }
}

// The line table: the column headings at the foot of the header band, so every page
// repeats them, and one detail band per line.
void line_table(L::Layout& l, const Document& d) {
    l.header.elements.push_back(rule(kTableTop));
    double x = 0;
    for (const Column& c : *d.columns) {
        const double pad = c.align == Lf ? 0.1 : 0;
        l.header.elements.push_back(text(x + pad, kTableTop + 0.1, c.width - 0.1 - pad, kRow, c.caption,
                                         {kSmall, true, false, c.align}));
        l.detail.elements.push_back(field(x + pad, 0, c.width - 0.1 - pad, kRow, c.expr, c.format,
                                          {kBody, false, false, c.align}));
        x += c.width;
    }
    l.header.elements.push_back(rule(kTableTop + 0.7));
    l.detail.height = kRow;
}

// The document's tax analysis, one line per tax code (up to four), left of the totals.
// Returns its foot.
double tax_analysis(Band& b, double top) {
    b.elements.push_back(text(0, top, 9.5, kRow, "Tax analysis", {kSmall, true}));
    constexpr double row = 0.45;
    Element table = element_at(ElementKind::TaxTable, 0, top + kRow, 9.5, 5 * row);
    table.font.size = kSmall;
    table.row_height = row;
    table.columns = {{"Code", "tx_taxcode", 1.0, "", Lf},
                     {"Description", "tx_desc", 3.6, "", Lf},
                     {"Rate %", "tx_rate1", 1.4, "0.00", R},
                     {"Goods", "tx_cgoods", 1.9, kMoney, R},
                     {"Tax", "tx_ctax1", 1.6, kMoney, R}};
    b.elements.push_back(table);
    return table.top + table.height;
}

// The totals, boxed on the right; the last in bold. Returns the box's foot.
double totals_block(Band& b, const std::vector<Total>& totals, double top) {
    const double left = 10.5;
    b.elements.push_back(element_at(ElementKind::Rectangle, left, top, kWidth - left,
                                kRow * static_cast<double>(totals.size()) + 0.2));
    double y = top + 0.1;
    for (size_t i = 0; i < totals.size(); ++i) {
        const bool last = i + 1 == totals.size();
        b.elements.push_back(text(left + 0.2, y, 3.6, kRow, totals[i].label, {kBody, last}));
        b.elements.push_back(field(left + 3.8, y, kWidth - left - 4.0, kRow, totals[i].expr, kMoney, {kBody, last, false, R}));
        y += kRow;
    }
    return y + 0.1;
}

// Room for the recipient to sign for the goods.
double receipt_block(Band& b, double top) {
    b.elements.push_back(text(0, top, 9, kRow, "Received in good condition", {kBody, true}));
    b.elements.push_back(text(0, top + 1.0, 1.6, kRow, "Signed", {kBody}));
    b.elements.push_back(rule(top + 1.45, 1.6, 6.4, 0.01));
    b.elements.push_back(text(8.6, top + 1.0, 1.2, kRow, "Date", {kBody}));
    b.elements.push_back(rule(top + 1.45, 9.8, 3.6, 0.01));
    b.elements.push_back(text(0, top + 1.8, 1.6, kRow, "Name", {kBody}));
    b.elements.push_back(rule(top + 2.25, 1.6, 6.4, 0.01));
    return top + 2.5;
}

// The rule and the page number at the foot of every page.
void page_footer(Band& b) {
    b.height = kFooterHeight;
    b.elements.push_back(rule(0.2, 0, kWidth, 0.01));
    b.elements.push_back(field(0, 0.4, kWidth, 0.4, "'Page ' + page + ' of ' + pages", "", {kSmall, false, false, C}));
}

L::Layout build(const Document& d) {
    L::Layout l;
    l.title = d.title;
    l.header.height = kHeaderHeight;
    title_block(l.header, d);
    company_block(l.header);
    address_window(l.header, d);
    heading_fields(l.header, d);
    line_table(l, d);

    Band& s = l.summary;
    s.elements.push_back(rule(0.1));
    double foot = 0.3;
    if (d.tax_analysis) foot = std::max(foot, tax_analysis(s, 0.3));
    if (!d.totals.empty()) foot = std::max(foot, totals_block(s, d.totals, 0.3));
    if (d.receipt) foot = std::max(foot, receipt_block(s, 0.5));
    s.height = foot + 0.2;
    page_footer(l.footer);
    return l;
}

// The built-in receipt and refund advice layouts: the blocks of the document layouts
// without a line table; the amount is the header field doc_amount (a positive number).
struct Builtin {
    const char* name;
    const char* desc;
    const char* title;
    const char* heading;
    bool company, logo;
};

L::Layout build_builtin(const Builtin& b) {
    static const std::vector<Column> no_lines;
    const Document d{"", "", b.desc, b.title, b.heading, "Received from",
                     {{"Date paid", "th_tdate"}, {"Reference", "th_ref"}, {"Details", "th_desc"},
                      {"Paid by", "th_ptype"}, {"Account", "ac_accno"}},
                     &no_lines, false, {{"Amount", "doc_amount"}}, false};
    L::Layout l;
    l.title = d.title;
    l.header.height = kHeaderHeight;
    title_block(l.header, d);
    if (b.company) company_block(l.header);
    if (b.logo) {
        Element logo = element_at(ElementKind::Image, 0, 1.2, 3.5, 1.1);
        logo.source = L::ImageSource::Logo;
        l.header.elements.push_back(logo);
    }
    address_window(l.header, d);
    heading_fields(l.header, d);
    Band& s = l.summary;
    s.elements.push_back(rule(0.1));
    s.elements.push_back(text(0, 0.4, 9, kRow, std::string(b.name).starts_with("sl_refund")
                                                   ? "We have paid you the amount shown."
                                                   : "Thank you for your payment.", {kBody}));
    s.height = totals_block(s, d.totals, 0.3) + 0.2;
    page_footer(l.footer);
    return l;
}

}  // namespace

const std::vector<DefaultLayout>& builtin_layouts() {
    static const std::vector<DefaultLayout> all = [] {
        const Builtin list[] = {
            {"sl_receipt01", "Basic", "Receipt for Payment", "RECEIPT", false, false},
            {"sl_receipt02", "Include company details", "Receipt for Payment", "RECEIPT", true, false},
            {"sl_receipt03", "Include company details and logo", "Receipt for Payment", "RECEIPT", true, true},
            {"sl_refund01", "Refund advice", "Advice for Refund", "REFUND ADVICE", true, false},
        };
        std::vector<DefaultLayout> v;
        for (const Builtin& b : list) v.push_back({b.name, "", b.desc, build_builtin(b)});
        return v;
    }();
    return all;
}

const DefaultLayout* find_builtin_layout(std::string_view name) {
    for (const DefaultLayout& l : builtin_layouts())
        if (l.type == name) return &l;
    return nullptr;
}

std::string DefaultLayout::file_name() const { return text::lower(type) + code + ".json"; }

const std::vector<DefaultLayout>& default_layouts() {
    static const std::vector<DefaultLayout> all = [] {
        std::vector<DefaultLayout> v;
        for (const Document& d : documents()) v.push_back({d.type, d.code, d.desc, build(d)});
        return v;
    }();
    return all;
}

const DefaultLayout* find_default_layout(const std::string& file_name) {
    const std::string name = text::lower(file_name);
    for (const DefaultLayout& l : default_layouts())
        if (l.file_name() == name) return &l;
    return nullptr;
}

}  // namespace acc::company
