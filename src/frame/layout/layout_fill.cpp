// The layout engine: expressions of data fields, number pictures and pagination.
#include "frame/layout/layout_fill.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/sys/decimal.h"

namespace acc::frame::layout {

namespace {

constexpr double kEpsilon = 1e-9;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Splits at '+' outside quotes.
std::vector<std::string> split_terms(const std::string& expr) {
    std::vector<std::string> terms;
    std::string cur;
    char quote = 0;
    for (char c : expr) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '+') {
            terms.push_back(trim(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    terms.push_back(trim(cur));
    return terms;
}

std::string lookup(const std::string& name, const RecordSource& src, const Record* row) {
    if (row) {
        if (auto it = row->find(name); it != row->end()) return it->second;
    }
    if (auto it = src.header.find(name); it != src.header.end()) return it->second;
    return {};
}

std::string term_value(const std::string& t, const std::string& format, const RecordSource& src,
                       const Record* row, int page, int pages) {
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        return t.substr(1, t.size() - 2);
    if (t == "page") return std::to_string(page);
    if (t == "pages") return std::to_string(pages);
    if (t == "count()") return std::to_string(src.rows.size());
    if (t.rfind("sum(", 0) == 0 && t.back() == ')') {
        std::string field = trim(t.substr(4, t.size() - 5));
        Decimal total;
        for (const auto& r : src.rows) {
            auto it = r.find(field);
            if (it == r.end()) continue;
            if (auto d = Decimal::try_parse(it->second)) total += *d;
        }
        return format_number(total.to_string(), format);
    }
    return format_number(lookup(t, src, row), format);
}

}  // namespace

std::string format_number(const std::string& value, const std::string& format) {
    if (format.empty()) return value;
    std::optional<Decimal> d = Decimal::try_parse(value);
    if (!d) return value;
    size_t point = format.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    std::string text = d->to_string(decimals);
    if (format.find(',') == std::string::npos) return text;
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot), rest = dot == std::string::npos ? "" : digits.substr(dot);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + rest;
}

std::string evaluate(const std::string& expr, const std::string& format, const RecordSource& src,
                     const Record* row, int page, int pages) {
    std::string out;
    for (const auto& t : split_terms(expr)) out += term_value(t, format, src, row, page, pages);
    return out;
}

namespace {

// Where one band is drawn: its page, its top on the sheet and the row it stands for.
struct Placement {
    const Band* band;
    size_t page;
    double y;
    const Record* row;
};

void emit(FilledPage& page, const Placement& p, const Layout& l, const RecordSource& src, int pages) {
    const double x0 = l.page.margins.left;
    for (const auto& e : p.band->elements) {
        PageItem it;
        it.x = x0 + e.left;
        it.y = p.y + e.top;
        it.width = e.width;
        it.height = e.height;
        it.font = e.font;
        it.align = e.align;
        it.pen = e.pen;
        switch (e.kind) {
        case ElementKind::Text:
            it.kind = ItemKind::Text;
            it.text = e.text;
            break;
        case ElementKind::Field:
            it.kind = ItemKind::Text;
            it.text = evaluate(e.text, e.format, src, p.row, static_cast<int>(p.page) + 1, pages);
            break;
        case ElementKind::Line: it.kind = ItemKind::Line; break;
        case ElementKind::Rectangle: it.kind = ItemKind::Box; break;
        case ElementKind::Image:
            it.kind = ItemKind::Image;
            it.text = e.file;
            break;
        case ElementKind::Message:
        case ElementKind::Notes:
        case ElementKind::TaxTable:
            continue;
        }
        if (it.kind != ItemKind::Text) it.font = Font{};
        if (it.kind == ItemKind::Image || it.kind == ItemKind::Text) it.pen = 0;
        page.items.push_back(std::move(it));
    }
}

}  // namespace

FilledDocument fill_layout(const Layout& l, const RecordSource& src) {
    const double top = l.page.margins.top;
    const double bottom = l.page.height() - l.page.margins.bottom;
    const double body_top = top + l.header.height;
    const double body_end = bottom - l.footer.height;

    // First pass: where every detail row and the summary fall.
    std::vector<Placement> body;
    size_t page = 0;
    double y = body_top;
    bool page_has_rows = false;
    auto place = [&](const Band& band, const Record* row) {
        if (page_has_rows && y + band.height > body_end + kEpsilon) {
            ++page;
            y = body_top;
            page_has_rows = false;
        }
        body.push_back({&band, page, y, row});
        y += band.height;
        page_has_rows = true;
    };
    for (const auto& r : src.rows) place(l.detail, &r);
    if (!l.summary.elements.empty() || l.summary.height > 0) place(l.summary, nullptr);

    FilledDocument doc;
    doc.title = l.title;
    doc.width = l.page.width();
    doc.height = l.page.height();
    doc.landscape = l.page.orientation == Orientation::Landscape;
    doc.pages.resize(page + 1);
    const int pages = static_cast<int>(doc.pages.size());
    for (size_t p = 0; p < doc.pages.size(); ++p) emit(doc.pages[p], {&l.header, p, top, nullptr}, l, src, pages);
    for (const auto& b : body) emit(doc.pages[b.page], b, l, src, pages);
    for (size_t p = 0; p < doc.pages.size(); ++p)
        emit(doc.pages[p], {&l.footer, p, body_end, nullptr}, l, src, pages);
    return doc;
}

}  // namespace acc::frame::layout
