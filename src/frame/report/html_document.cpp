// The HTML document builder: tokens replaced, the detail row repeated.
#include "frame/report/html_document.h"

#include <algorithm>

namespace acc::frame {

namespace {

constexpr std::string_view start_detail = "<!--#StartDetail-->";
constexpr std::string_view end_detail = "<!--#EndDetail-->";

// Every occurrence of each token replaced by its HTML, in one pass over the text, so that
// a value holding a token's name is not merged again.
std::string replace_tokens(std::string_view text, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) break;
        out.append(text.substr(i, amp - i));
        bool done = false;
        for (const auto& [token, html] : fields) {
            if (text.compare(amp, token.size(), token) == 0) {
                out += html;
                i = amp + token.size();
                done = true;
                break;
            }
        }
        if (!done) {
            out += '&';
            i = amp + 1;
        }
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r':
                out += "<br>";
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                break;
            case '\n': out += "<br>"; break;
            default: out += ch;
        }
    }
    return out;
}

void HtmlDocument::app_html_header_fields(const HtmlCompany& c) {
    std::string address;
    for (const std::string& line : c.addr)
        if (!line.empty()) address += html_escape(line) + "<br>";
    app_html_add_field("&CompanyName&", c.name);
    app_html_add_html("&CompanyAddress&", address);
    for (size_t i = 0; i < c.addr.size(); ++i)
        app_html_add_field("&CompanyAddr" + std::to_string(i + 1) + "&", c.addr[i]);
    app_html_add_field("&CompanyTel&", c.tel);
    app_html_add_field("&CompanyFax&", c.fax);
    app_html_add_field("&CompanyEmail&", c.email);
    app_html_add_field("&CompanyWeb&", c.web);
    app_html_add_field("&CompanyTaxNumber&", c.tax_no);
    app_html_add_field("&CompanyRegNumber&", c.reg_no);
}

void HtmlDocument::app_html_add_field(std::string token, std::string_view text) {
    app_html_add_html(std::move(token), html_escape(text));
}

void HtmlDocument::app_html_add_html(std::string token, std::string html) {
    for (auto& f : fields_)
        if (f.first == token) {
            f.second = std::move(html);
            return;
        }
    fields_.emplace_back(std::move(token), std::move(html));
    // Longer tokens first, so that one token that begins another is not taken for it.
    std::stable_sort(fields_.begin(), fields_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    app_html_hdr_top = static_cast<int>(fields_.size());
}

void HtmlDocument::app_html_set_field(int column, std::string token, std::string picture) {
    if (column < 1 || column > max_columns) return;
    columns_[column] = std::move(token);
    app_html_det_format[column] = std::move(picture);
}

void HtmlDocument::add_row(std::vector<std::string> cells) {
    rows_.resize(static_cast<size_t>(app_html_det_rec));
    rows_.push_back(std::move(cells));
    app_html_det_rec = static_cast<int>(rows_.size());
}

const std::string& HtmlDocument::app_html_det_data(int column, int row) const {
    static const std::string none;
    if (row < 1 || row > app_html_det_rec || row > static_cast<int>(rows_.size())) return none;
    const auto& r = rows_[row - 1];
    return column >= 1 && column <= static_cast<int>(r.size()) ? r[column - 1] : none;
}

void HtmlDocument::clear_rows() {
    rows_.clear();
    app_html_det_rec = 0;
}

std::string HtmlDocument::app_html_create_document(const std::string& tmpl, bool) const {
    if (tmpl.empty()) return {};
    // The detail row to repeat.
    size_t from = std::string::npos, to = std::string::npos;   // the part replaced
    size_t body_from = 0, body_to = 0;                          // the row written per detail
    if (const size_t s = tmpl.find(start_detail); s != std::string::npos) {
        if (const size_t e = tmpl.find(end_detail, s); e != std::string::npos) {
            from = s;
            to = e + end_detail.size();
            body_from = s + start_detail.size();
            body_to = e;
        }
    }
    const int top = std::min(app_html_det_top, max_columns);
    if (from == std::string::npos && top > 0) {
        size_t first = std::string::npos;
        for (int c = 1; c <= top; ++c)
            if (!columns_[c].empty()) first = std::min(first, tmpl.find(columns_[c]));
        if (first != std::string::npos) {
            size_t tr = tmpl.rfind("<tr", first);
            size_t end = tmpl.find("</tr>", first);
            if (tr != std::string::npos && end != std::string::npos) {
                from = body_from = tr;
                to = body_to = end + 5;
            }
        }
    }
    std::string out;
    if (from == std::string::npos) return replace_tokens(tmpl, fields_);
    out = replace_tokens(std::string_view(tmpl).substr(0, from), fields_);
    const std::string_view row_text = std::string_view(tmpl).substr(body_from, body_to - body_from);
    const int rows = std::min(app_html_det_rec, static_cast<int>(rows_.size()));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::pair<std::string, std::string>> cells;
        for (int c = 1; c <= top; ++c) {
            if (columns_[c].empty()) continue;
            const auto& row = rows_[r];
            cells.emplace_back(columns_[c], html_escape(c <= static_cast<int>(row.size()) ? row[c - 1] : ""));
        }
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        out += replace_tokens(replace_tokens(row_text, cells), fields_);
    }
    out += replace_tokens(std::string_view(tmpl).substr(to), fields_);
    return out;
}

std::string app_html_get_field_property(const std::string& html, const std::string& field, const std::string& letter) {
    const std::string mark = "<!--#Property " + field + "=";
    const size_t at = html.find(mark);
    if (at == std::string::npos) return letter;
    const size_t from = at + mark.size();
    const size_t end = html.find("-->", from);
    if (end == std::string::npos) return letter;
    std::string v = html.substr(from, end - from);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

}  // namespace acc::frame
