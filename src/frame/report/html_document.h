// The HTML document builder: an HTML template (a document layout of kind "H") merged with
// one document's header fields and detail rows.
//
//   HtmlDocument h;                                   // counters at 0
//   h.app_html_header_fields(company);                // the company's own tokens
//   h.app_html_add_field("&TranHdrNumber&", ref);     // text: escaped, line breaks "<br>"
//   h.app_html_add_html("&CustomerAddress&", html);   // HTML the caller built (escaped parts)
//   h.app_html_set_field(1, "&TranDetQuantity&", "@z 999,999.99");
//   h.app_html_det_top = 1;
//   h.add_row({"2.00"});
//   std::string out = h.app_html_create_document(tmpl);
//
// Merge fields are tokens between ampersands ("&CustomerAccount&"), the ampersands part of
// the token. Every value is HTML-escaped as it is added (line breaks become "<br>") unless
// the caller adds it as HTML; the template's own text is never touched.
//
// The detail rows: the template's row to repeat is the text between "<!--#StartDetail-->"
// and "<!--#EndDetail-->" when it has those marks, else the table row (`<tr ...>` to
// `</tr>`) that holds the first detail token; it is written once per detail row and
// dropped when there are none. A template without detail tokens has no rows.
//
// Field properties are written in the template as "<!--#Property Name=Value-->".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace acc::frame {

// The text escaped for HTML: & < > " as entities, CR LF / LF / CR as "<br>".
std::string html_escape(std::string_view text);

// The company's tokens registered by app_html_header_fields.
struct HtmlCompany {
    std::string name;
    std::array<std::string, 6> addr;
    std::string tel, fax, email, web, tax_no, reg_no;
};

class HtmlDocument {
public:
    static constexpr int max_columns = 30;

    int app_html_hdr_top = 0;  // header fields registered
    int app_html_det_top = 0;  // detail columns in use
    int app_html_det_rec = 0;  // detail rows filled
    std::array<std::string, max_columns + 1> app_html_det_format{};  // picture of each column (1-based)

    // "&CompanyName&", "&CompanyAddress&" (the non-empty lines, each followed by "<br>"),
    // "&CompanyAddr1&" to "&CompanyAddr6&", "&CompanyTel&", "&CompanyFax&",
    // "&CompanyEmail&", "&CompanyWeb&", "&CompanyTaxNumber&", "&CompanyRegNumber&".
    void app_html_header_fields(const HtmlCompany& c);
    // Every occurrence of the token is replaced by the text, escaped.
    void app_html_add_field(std::string token, std::string_view text);
    // The same with HTML the caller made (its own parts escaped).
    void app_html_add_html(std::string token, std::string html);
    // Column n (1 to 30) shows the token; its picture comes back in app_html_det_format[n].
    void app_html_set_field(int column, std::string token, std::string picture = {});
    // The next detail row: app_html_det_rec + 1, its cells (finished text) for columns 1 to n.
    void add_row(std::vector<std::string> cells);
    // The cell of a column and row (1-based); empty when not filled.
    const std::string& app_html_det_data(int column, int row) const;

    // The merged HTML; empty when the template is empty. With `fragment` only that part of
    // a template is merged (the header fields stay registered; the rows are the ones added
    // since app_html_det_rec was last set to 0).
    std::string app_html_create_document(const std::string& tmpl, bool fragment = false) const;

    // Drops the rows (before the next fragment).
    void clear_rows();

private:
    friend class HtmlRowWriter;
    std::vector<std::pair<std::string, std::string>> fields_;  // token, HTML
    std::array<std::string, max_columns + 1> columns_{};       // token of each column
    std::vector<std::vector<std::string>> rows_;
};

// The merged HTML of a document written as its detail rows come, instead of the rows being
// kept first: the template's head is written at once (with the document's header fields
// and columns as registered by then), each row as it is given, the tail at the end. The
// detail row is cut once into its pieces.
//
//   HtmlRowWriter w(h, tmpl);
//   for (...) { w.cell(1) = "2.00"; ...; w.write_row(); }   // cells reused row after row
//   std::string out = w.finish();
class HtmlRowWriter {
public:
    HtmlRowWriter(const HtmlDocument& h, const std::string& tmpl);
    // Whether the template's detail row shows the column (1 to 30).
    bool shows(int column) const { return column >= 1 && column <= HtmlDocument::max_columns && shown_[column]; }
    // The cell of a column (1 to 30) of the next row: its room kept from row to row.
    std::string& cell(int column) { return cells_[static_cast<size_t>(column)]; }
    // The next row from the cells (escaped as written); or from the cells of columns 1 to n given.
    void write_row();
    void write_row(const std::vector<std::string>& cells);
    // The merged HTML, the tail written; empty when the template is empty.
    std::string finish();

private:
    struct Piece {
        std::string html;  // merged text, when column is 0
        int column = 0;
    };
    const HtmlDocument& h_;
    const std::string& tmpl_;
    size_t to_ = std::string::npos;  // where the tail starts; npos for a template without rows
    std::vector<Piece> pieces_;
    std::array<bool, HtmlDocument::max_columns + 1> shown_{};
    std::array<std::string, HtmlDocument::max_columns + 1> cells_{};
    std::string out_;
};

// The property a template attaches to a named field ("<!--#Property Name=Value-->"); the
// default `letter` when it sets none.
std::string app_html_get_field_property(const std::string& html, const std::string& field, const std::string& letter);

}  // namespace acc::frame
