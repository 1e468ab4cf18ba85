// The HTML document builder: tokens replaced, the detail row repeated.
#include "frame/report/html_document.h"

#include <algorithm>

namespace acc::frame {

namespace {

// Both marks are matched exactly, case and blanks included. The part they replace includes the
// marks themselves, so they do not reach the merged text.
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
            // The first match wins, so the list has to come longest token first, as
            // app_html_add_html keeps it. Only places with an ampersand are tried: a token that
            // begins with another character is never found.
            if (text.compare(amp, token.size(), token) == 0) {
                out += html;
                i = amp + token.size();
                done = true;
                break;
            }
        }
        if (!done) {
            // An ampersand that begins no token is ordinary text. Stepping on by one character
            // only lets a token right behind it still be found, as in "A & B &CompanyTel&".
            out += '&';
            i = amp + 1;
        }
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

}  // namespace

namespace {

// The text escaped for HTML, appended to `out`.
void append_escaped(std::string& out, std::string_view text) {
    size_t plain = 0;  // the start of the run of characters that need no entity
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const char* entity = nullptr;
        switch (ch) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\r':
            case '\n': entity = "<br>"; break;
            // This continues the for loop, not the switch: the character joins the current run,
            // which is copied in one piece at the next entity or at the end.
            default: continue;
        }
        out.append(text.substr(plain, i - plain));
        out += entity;
        // CR LF counts as one line end. For "a", CR, LF, "b" the break is written at i = 1, i
        // moves to 2 and the next run starts at 3, with "b".
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        plain = i + 1;
    }
    out.append(text.substr(std::min(plain, text.size())));
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text);
    return out;
}

void HtmlDocument::app_html_header_fields(const HtmlCompany& c) {
    // The lines are escaped one by one and the breaks added afterwards, so the whole goes in
    // through app_html_add_html; app_html_add_field would escape the breaks as well.
    std::string address;
    for (const std::string& line : c.addr)
        if (!line.empty()) address += html_escape(line) + "<br>";
    app_html_add_field("&CompanyName&", c.name);
    app_html_add_html("&CompanyAddress&", address);
    // Empty lines are registered too, so that their tokens vanish from the page instead of being
    // printed as they stand.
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

// A token registered again keeps its place and takes the new HTML, so the list holds each token
// once and the count changes only when a new one is added.
void HtmlDocument::app_html_add_html(std::string token, std::string html) {
    for (auto& f : fields_)
        if (f.first == token) {
            f.second = std::move(html);
            return;
        }
    // Longer tokens first, so that one token that begins another is not taken for it: a new
    // one goes after those as long as it or longer, which stay in the order they came.
    const auto at = std::upper_bound(fields_.begin(), fields_.end(), token.size(),
                                     [](size_t size, const auto& f) { return size > f.first.size(); });
    fields_.emplace(at, std::move(token), std::move(html));
    app_html_hdr_top = static_cast<int>(fields_.size());
}

// A column outside 1 to 30 is ignored without notice. app_html_det_top is not raised here: the
// caller sets it, and a column above it is not merged.
void HtmlDocument::app_html_set_field(int column, std::string token, std::string picture) {
    if (column < 1 || column > max_columns) return;
    columns_[column] = std::move(token);
    app_html_det_format[column] = std::move(picture);
}

void HtmlDocument::add_row(std::vector<std::string> cells) {
    // The public counter decides how many rows still count. After three rows, a caller that sets
    // it back to 0 and adds one gets a list of one row, the old three dropped here.
    rows_.resize(static_cast<size_t>(app_html_det_rec));
    rows_.push_back(std::move(cells));
    app_html_det_rec = static_cast<int>(rows_.size());
}

const std::string& HtmlDocument::app_html_det_data(int column, int row) const {
    // The answer is a reference, so an unfilled cell needs an empty string that outlives the call.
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
    HtmlRowWriter w(*this, tmpl);
    // The counter may have been set back since the last add_row, so the smaller of the two is
    // taken: rows past the counter are not written.
    const int rows = std::min(app_html_det_rec, static_cast<int>(rows_.size()));
    for (int r = 0; r < rows; ++r) w.write_row(rows_[static_cast<size_t>(r)]);
    return w.finish();
}

// The document and the template are kept by reference and read again in finish(), so both must
// outlive the writer. With an empty template to_ stays npos, which makes write_row do nothing and
// finish() return an empty text.
HtmlRowWriter::HtmlRowWriter(const HtmlDocument& h, const std::string& tmpl) : h_(h), tmpl_(tmpl) {
    if (tmpl.empty()) return;
    // The detail row to repeat.
    size_t from = std::string::npos, to = std::string::npos;   // the part replaced
    size_t body_from = 0, body_to = 0;                          // the row written per detail
    if (const size_t s = tmpl.find(start_detail); s != std::string::npos) {
        // The end mark is looked for after the start mark only. A start mark without one counts as
        // no marks at all, and the table row is tried next.
        if (const size_t e = tmpl.find(end_detail, s); e != std::string::npos) {
            from = s;
            to = e + end_detail.size();
            body_from = s + start_detail.size();
            body_to = e;
        }
    }
    const auto& columns = h.columns_;
    const int top = std::min(h.app_html_det_top, HtmlDocument::max_columns);
    if (from == std::string::npos && top > 0) {
        size_t first = std::string::npos;
        // The earliest place of any column's token in the template, whatever the column order.
        // npos is the largest value, so a token that is not found never wins the minimum.
        for (int c = 1; c <= top; ++c)
            if (!columns[c].empty()) first = std::min(first, tmpl.find(columns[c]));
        if (first != std::string::npos) {
            // The nearest row start before the token and the first row end after it; the 5 is the
            // length of the closing tag. Here the tags belong to the repeated body, unlike the
            // marks above.
            size_t tr = tmpl.rfind("<tr", first);
            size_t end = tmpl.find("</tr>", first);
            if (tr != std::string::npos && end != std::string::npos) {
                from = body_from = tr;
                to = body_to = end + 5;
            }
        }
    }
    // Without a row to repeat the whole template is merged at once, and to_ left at npos tells
    // write_row and finish() that nothing follows.
    if (from == std::string::npos) {
        out_ = replace_tokens(tmpl, h.fields_);
        return;
    }
    to_ = to;
    out_ = replace_tokens(std::string_view(tmpl).substr(0, from), h.fields_);
    // The detail row cut once into its pieces: the text between the columns' tokens (with
    // the header fields merged into it) and the column each token shows; longer tokens
    // first, so that one token that begins another is not taken for it, and of two columns
    // showing one token the first.
    const std::string_view row_text = std::string_view(tmpl).substr(body_from, body_to - body_from);
    std::vector<int> by_length;
    for (int c = 1; c <= top; ++c)
        if (!columns[c].empty()) by_length.push_back(c);
    std::stable_sort(by_length.begin(), by_length.end(),
                     [&](int a, int b) { return columns[a].size() > columns[b].size(); });
    std::string literal;
    // Text gathered so far becomes one piece, its header fields merged here once instead of for
    // every row. With column 1 showing "&TranDetQuantity&", "Qty &TranDetQuantity& pcs" gives
    // three pieces: "Qty ", column 1 and " pcs".
    auto end_literal = [&] {
        if (!literal.empty()) pieces_.push_back({replace_tokens(literal, h.fields_), 0});
        literal.clear();
    };
    for (size_t i = 0; i < row_text.size();) {
        const size_t amp = row_text.find('&', i);
        if (amp == std::string_view::npos) {
            literal.append(row_text.substr(i));
            break;
        }
        literal.append(row_text.substr(i, amp - i));
        int column = 0;
        for (int c : by_length)
            if (row_text.compare(amp, columns[c].size(), columns[c]) == 0) {
                column = c;
                break;
            }
        if (column == 0) {
            // The ampersand stays in the text because it may begin a header token, which
            // end_literal merges later. Column tokens are tried first and so win over a header
            // token of the same name.
            literal += '&';
            i = amp + 1;
            continue;
        }
        end_literal();
        pieces_.push_back({{}, column});
        shown_[static_cast<size_t>(column)] = true;
        i = amp + columns[column].size();
    }
    end_literal();
}

// The cells are not cleared after a row: one that is not set again repeats its last text.
void HtmlRowWriter::write_row() {
    if (to_ == std::string::npos) return;
    for (const Piece& p : pieces_) {
        if (p.column == 0) out_ += p.html;
        else append_escaped(out_, cells_[static_cast<size_t>(p.column)]);
    }
}

void HtmlRowWriter::write_row(const std::vector<std::string>& cells) {
    if (to_ == std::string::npos) return;
    for (const Piece& p : pieces_) {
        // Column 1 is cells[0]. A row with fewer cells than the template shows leaves the rest
        // blank. Values are only escaped, not searched for tokens, so one that holds a token's
        // name is printed as it is.
        if (p.column == 0) out_ += p.html;
        else if (p.column <= static_cast<int>(cells.size())) append_escaped(out_, cells[static_cast<size_t>(p.column - 1)]);
    }
}

std::string HtmlRowWriter::finish() {
    // The tail is merged with the header fields as they stand now, so a total registered after the
    // rows still reaches it, though not the head or the rows. The text is moved out, so this call
    // ends the writer's use.
    if (to_ != std::string::npos) out_ += replace_tokens(std::string_view(tmpl_).substr(to_), h_.fields_);
    return std::move(out_);
}

std::string app_html_get_field_property(const std::string& html, const std::string& field, const std::string& letter) {
    const std::string mark = "<!--#Property " + field + "=";
    const size_t at = html.find(mark);
    // A property that is absent, or whose comment is never closed, gives the default; one that is
    // present but blank gives an empty text. Only blanks at the end are dropped, so "R " is read
    // as "R".
    if (at == std::string::npos) return letter;
    const size_t from = at + mark.size();
    const size_t end = html.find("-->", from);
    if (end == std::string::npos) return letter;
    std::string v = html.substr(from, end - from);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

}  // namespace acc::frame
