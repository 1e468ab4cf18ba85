// The layout engine: expressions of data fields, number pictures, pagination, label sheets,
// wrapped texts, tax tables, pictures and barcodes.
#include "frame/layout/layout_fill.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>

#include "frame/layout/text_wrap.h"
#include "platform/sys/barcode.h"

#include "platform/sys/decimal.h"

namespace acc::frame::layout {

namespace {

// Turns a Layout and a RecordSource into a FilledDocument, whose pages hold positioned items.
// fill_layout sends label sheets to fill_labels; otherwise it first places the detail rows and the
// summary, then emits header, body and footer. Placing comes first because an expression may show
// the total number of pages. emit turns each element of a placed band into items and gets texts
// from evaluate, which splits an expression into terms and formats their values. Measures are
// centimetres, and kEpsilon is the slack that keeps rounding errors from pushing out something
// that just fits.
constexpr double kEpsilon = 1e-9;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Splits at '+' outside quotes.
std::vector<std::string> split_terms(const std::string& expr) {
    // The quotes stay in the term so that term_value can tell a literal from a name: "a+b" + code
    // gives the two terms "a+b" and code. An empty expression still gives one empty term.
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

// A field of the row hides the header's field of the same name, even when the row's value is
// empty; a name found in neither gives an empty string.
std::string lookup(const std::string& name, const RecordSource& src, const Record* row) {
    if (row) {
        if (auto it = row->find(name); it != row->end()) return it->second;
    }
    if (auto it = src.header.find(name); it != src.header.end()) return it->second;
    return {};
}

std::string term_value(const std::string& t, const std::string& format, const RecordSource& src,
                       const Record* row, int page, int pages) {
    // The size test keeps a lone quote from counting as its own closing one. Literals, page
    // numbers and the count are returned without applying the number picture.
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        return t.substr(1, t.size() - 2);
    if (t == "page") return std::to_string(page);
    if (t == "pages") return std::to_string(pages);
    if (t == "count()") return std::to_string(src.rows.size());
    if (t.rfind("sum(", 0) == 0 && t.back() == ')') {
        // Cuts off "sum(" and ")": for sum(net), 8 characters, substr(4, 3) gives net. The total
        // runs over all rows of the document, whatever page shows it, and skips rows where the
        // field is absent or not a number.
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

// Two things in the picture count, the digits after its point and the presence of a comma:
// "#,##0.00" has its point at index 5 of 8 characters, so 8 - 5 - 1 gives 2 decimals, and
// thousands are grouped.
std::string format_number(const std::string& value, const std::string& format) {
    if (format.empty()) return value;
    std::optional<Decimal> d = Decimal::try_parse(value);
    if (!d) return value;
    size_t point = format.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    std::string text = d->to_string(decimals);
    if (format.find(',') == std::string::npos) return text;
    bool negative = !text.empty() && text[0] == '-';
    // The sign is set aside before grouping; left in, -123 would count as four characters and come
    // out as -,123.
    std::string digits = negative ? text.substr(1) : text;
    size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot), rest = dot == std::string::npos ? "" : digits.substr(dot);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before index 1 (6 left) and index 4 (3 left), giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + rest;
}

std::string evaluate(const std::string& expr, const std::string& format, const RecordSource& src,
                     const Record* row, int page, int pages) {
    std::string out;
    // The picture is applied to each term by itself and the results are joined as text; '+' does
    // not add, so the values 2 and 3 without a picture give 23.
    for (const auto& t : split_terms(expr)) out += term_value(t, format, src, row, page, pages);
    return out;
}

namespace {

// What every element of one document is drawn with.
struct Drawing {
    const RecordSource& src;
    int pages;
};

// Where one band (or one label) is drawn: the top left corner of its elements, the page,
// and the row it stands for (none outside the detail band).
struct Placement {
    // Borrowed from the layout, as row is from the record source, so both must outlive the
    // placement.
    const Band* band;
    size_t page;
    double x, y;
    const Record* row;
};

PageItem text_item(double x, double y, double w, double h, std::string text, const Font& font, Align align) {
    PageItem it;
    it.kind = ItemKind::Text;
    it.x = x;
    it.y = y;
    it.width = w;
    it.height = h;
    it.text = std::move(text);
    it.font = font;
    it.align = align;
    return it;
}

// The file a picture name stands for when it lies inside one of the company's folders: a
// relative name is taken in `base`; a name with ".." in it, or one that leads (also through
// a symbolic link) out of every folder, stands for none.
std::optional<std::string> company_picture(const ImageFiles& files, const std::string& name, const std::string& base) {
    namespace fs = std::filesystem;
    std::string trimmed = trim(name);
    if (trimmed.empty()) return std::nullopt;
    fs::path p(trimmed);
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    if (p.is_relative()) {
        if (base.empty()) return std::nullopt;
        p = fs::path(base) / p;
    }
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    for (const auto& folder : files.folders) {
        if (folder.empty()) continue;
        // Each folder is resolved in the same way as the picture, or a folder reached through a
        // link would not match; one that cannot be resolved is skipped.
        fs::path root = fs::weakly_canonical(fs::path(folder), ec);
        if (ec || root.empty()) continue;
        // Compares whole path components, so /data/pics2/a.png is outside the folder /data/pics.
        // The second half of the test below accepts a folder path that ends in a separator, which
        // can leave an empty last component.
        auto [r, q] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (r == root.end() || (std::next(r) == root.end() && r->empty())) return real.string();
    }
    return std::nullopt;
}

// The dark modules as filled rectangles over the box; a square code keeps square modules,
// the largest that fit, centred.
void emit_modules(FilledPage& page, const sys::Modules& m, double x, double y, double w, double h, bool square) {
    double mw = w / m.columns, mh = h / m.rows;
    if (square) {
        // For 21 by 21 modules in a box 4.2 wide and 6.3 high the sizes are 0.2 and 0.3, so 0.2 is
        // used and y moves down by (6.3 - 4.2) / 2 = 1.05.
        mw = mh = std::min(mw, mh);
        x += (w - mw * m.columns) / 2;
        y += (h - mh * m.rows) / 2;
    }
    for (const sys::DarkRun& run : sys::dark_runs(m)) {
        PageItem it;
        it.kind = ItemKind::Fill;
        it.x = x + run.first * mw;
        it.y = y + run.row * mh;
        it.width = run.count * mw;
        it.height = mh;
        page.items.push_back(std::move(it));
    }
}

void emit_image(FilledPage& page, const Element& e, double x, double y, const Placement& p, const Drawing& d) {
    const ImageFiles& files = d.src.images;
    std::optional<std::string> file;
    switch (e.source) {
    case ImageSource::Logo:
        if (!trim(files.logo).empty()) file = trim(files.logo);
        break;
    case ImageSource::File:
        file = company_picture(files, e.file, files.folders.empty() ? std::string() : files.folders.front());
        break;
    case ImageSource::Item:
        // For an attached image the text names a field and is looked up, not evaluated; a relative
        // file name found there is taken in the item folder.
        file = company_picture(files, lookup(trim(e.text), d.src, p.row), files.item_folder);
        break;
    case ImageSource::Barcode:
    case ImageSource::QrCode: {
        std::string value = evaluate(e.text, {}, d.src, p.row, static_cast<int>(p.page) + 1, d.pages);
        std::optional<sys::Modules> m = e.source == ImageSource::Barcode
                                            ? sys::barcode_modules(e.symbology, value)
                                            : sys::qr_modules(value, e.qr_level);
        // Bars are stretched to the box while a QR code keeps square modules. When the value
        // yields no modules, the element draws nothing.
        if (m) emit_modules(page, *m, x, y, e.width, e.height, e.source == ImageSource::QrCode);
        return;
    }
    }
    if (!file) return;
    PageItem it;
    it.kind = ItemKind::Image;
    it.x = x;
    it.y = y;
    it.width = e.width;
    it.height = e.height;
    it.text = *file;
    page.items.push_back(std::move(it));
}

// Lines of text from the top of the box, as many as fit in its height.
void emit_lines(FilledPage& page, const std::vector<std::string>& lines, double x, double y, const Element& e) {
    const double lh = line_height(e.font);
    // Whole lines only: a 1.5 cm box with 0.5 cm lines takes three, and the rest are dropped.
    for (size_t i = 0; i < lines.size() && (i + 1) * lh <= e.height + kEpsilon; ++i)
        page.items.push_back(text_item(x, y + i * lh, e.width, lh, lines[i], e.font, e.align));
}

void emit_tax_table(FilledPage& page, const Element& e, double x, double y, const Placement& p, const Drawing& d) {
    const double rh = e.row_height > 0 ? e.row_height : 0.5;
    double top = y;
    // Reads top by reference, so its answer changes as row_of moves top down; it has to be asked
    // again before each row.
    auto fits = [&] { return top + rh <= y + e.height + kEpsilon; };
    auto row_of = [&](auto text_of, const Font& font) {
        double left = x;
        for (const TaxColumn& c : e.columns) {
            page.items.push_back(text_item(left, top, c.width, rh, text_of(c), font, c.align));
            left += c.width;
        }
        top += rh;
    };
    // A table without titles leaves the heading's space to tax rows: a 2 cm box with 0.5 cm rows
    // holds four of them, or three under a heading. Rows beyond that are not carried to another
    // page.
    bool headed = std::any_of(e.columns.begin(), e.columns.end(), [](const TaxColumn& c) { return !c.title.empty(); });
    if (headed && fits()) {
        Font bold = e.font;
        bold.bold = true;
        row_of([](const TaxColumn& c) { return c.title; }, bold);
    }
    for (const Record& tax : d.src.tax_rows) {
        if (!fits()) break;
        row_of([&](const TaxColumn& c) {
            return evaluate(c.expr, c.format, d.src, &tax, static_cast<int>(p.page) + 1, d.pages);
        }, e.font);
    }
}

void emit(FilledPage& page, const Placement& p, const Drawing& d) {
    for (const auto& e : p.band->elements) {
        const double x = p.x + e.left, y = p.y + e.top;
        const int page_no = static_cast<int>(p.page) + 1;
        // Used by lines and rectangles, which break out of the switch; the other kinds push their
        // own items and continue past the push below.
        PageItem it;
        it.x = x;
        it.y = y;
        it.width = e.width;
        it.height = e.height;
        it.pen = e.pen;
        switch (e.kind) {
        case ElementKind::Text:
            page.items.push_back(text_item(x, y, e.width, e.height, e.text, e.font, e.align));
            continue;
        case ElementKind::Field:
            page.items.push_back(text_item(x, y, e.width, e.height,
                                           evaluate(e.text, e.format, d.src, p.row, page_no, d.pages), e.font,
                                           e.align));
            continue;
        case ElementKind::Message:
        case ElementKind::Notes: {
            std::string expr = trim(e.text).empty() ? std::string(e.kind == ElementKind::Message ? kMessageField
                                                                                                 : kNotesField)
                                                    : e.text;
            emit_lines(page, wrap_text(evaluate(expr, {}, d.src, p.row, page_no, d.pages), e.width, e.font), x, y, e);
            continue;
        }
        case ElementKind::TaxTable: emit_tax_table(page, e, x, y, p, d); continue;
        case ElementKind::Image: emit_image(page, e, x, y, p, d); continue;
        case ElementKind::Line: it.kind = ItemKind::Line; break;
        case ElementKind::Rectangle: it.kind = ItemKind::Box; break;
        }
        page.items.push_back(std::move(it));
    }
}

FilledDocument blank_document(const Layout& l, size_t pages) {
    FilledDocument doc;
    doc.title = l.title;
    doc.width = l.page.width();
    doc.height = l.page.height();
    doc.landscape = l.page.orientation == Orientation::Landscape;
    doc.pages.resize(std::max<size_t>(pages, 1));
    return doc;
}

// One label per row, across then down, from the sheet's start label; a full sheet goes on
// on the next page.
FilledDocument fill_labels(const Layout& l, const RecordSource& src) {
    const LabelSheet& s = l.page.labels;
    // At least one row is assumed, so the divisions by per_sheet hold even for a layout built in
    // code without parse_labels; across is above 0 because fill_layout tested is_labels.
    const size_t per_sheet = static_cast<size_t>(s.across) * static_cast<size_t>(std::max(s.down, 1));
    const size_t first = s.start >= 1 && static_cast<size_t>(s.start) <= per_sheet ? static_cast<size_t>(s.start) - 1 : 0;
    const size_t used = first + src.rows.size();
    FilledDocument doc = blank_document(l, (used + per_sheet - 1) / per_sheet);
    const Drawing d{src, static_cast<int>(doc.pages.size())};
    const double pitch_x = s.pitch_across > 0 ? s.pitch_across : s.width;
    const double pitch_y = s.pitch_down > 0 ? s.pitch_down : s.height;
    for (size_t i = 0; i < src.rows.size(); ++i) {
        const size_t at = first + i, slot = at % per_sheet;
        const size_t column = slot % static_cast<size_t>(s.across), line = slot / static_cast<size_t>(s.across);
        emit(doc.pages[at / per_sheet],
             {&l.detail, at / per_sheet, l.page.margins.left + static_cast<double>(column) * pitch_x,
              l.page.margins.top + static_cast<double>(line) * pitch_y, &src.rows[i]},
             d);
    }
    return doc;
}

}  // namespace

FilledDocument fill_layout(const Layout& l, const RecordSource& src) {
    if (l.page.labels.is_labels()) return fill_labels(l, src);
    const double top = l.page.margins.top;
    const double left = l.page.margins.left;
    const double bottom = l.page.height() - l.page.margins.bottom;
    const double body_top = top + l.header.height;
    const double body_end = bottom - l.footer.height;

    // First pass: where every detail row and the summary fall.
    std::vector<Placement> body;
    size_t page = 0;
    double y = body_top;
    bool page_has_rows = false;
    auto place = [&](const Band& band, const Record* row) {
        // Without page_has_rows, a band taller than the body would leave an empty page before it.
        // On upright A4 with 1.5 cm margins, a 3 cm header and a 2 cm footer, the body runs from
        // 4.5 to 26.2: 31 rows of 0.7 fill it and the 32nd opens the next page.
        if (page_has_rows && y + band.height > body_end + kEpsilon) {
            ++page;
            y = body_top;
            page_has_rows = false;
        }
        body.push_back({&band, page, left, y, row});
        y += band.height;
        page_has_rows = true;
    };
    for (const auto& r : src.rows) place(l.detail, &r);
    // The summary is placed like a row, so it may move to a page of its own; having no row, its
    // names are looked up in the header record.
    if (!l.summary.elements.empty() || l.summary.height > 0) place(l.summary, nullptr);

    FilledDocument doc = blank_document(l, page + 1);
    const Drawing d{src, static_cast<int>(doc.pages.size())};
    for (size_t p = 0; p < doc.pages.size(); ++p) emit(doc.pages[p], {&l.header, p, left, top, nullptr}, d);
    for (const auto& b : body) emit(doc.pages[b.page], b, d);
    // The footer stands at body_end on every page, however far down the rows reach.
    for (size_t p = 0; p < doc.pages.size(); ++p)
        emit(doc.pages[p], {&l.footer, p, left, body_end, nullptr}, d);
    return doc;
}

}  // namespace acc::frame::layout
