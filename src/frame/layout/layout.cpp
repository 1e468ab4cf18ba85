// Reading and writing layouts as JSON. Every field is written, in one fixed order, so a
// layout saved, loaded and saved again gives the same text; unknown names are refused.
#include "frame/layout/layout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace acc::frame::layout {

using Json = nlohmann::ordered_json;

namespace {

// Turns a Layout into JSON text and back, with a writer and a reader for each nested part: font,
// tax column, element, band and label sheet. layout_to_json builds the tree from these and
// save_layout puts it on disk; load_layout reads a file and hands its text to layout_from_json.
// The readers report trouble by throwing, and layout_from_json turns the exception into a refused
// Result that gives the reason. Both directions share the name tables and the key names, so a
// writer and its reader have to change together.
constexpr const char* kFormat = "acc-layout";
constexpr int kVersion = 1;

// Names of the enumerations in the file, in enumeration order.
const std::vector<std::string> kPapers{"A4", "A5", "Letter", "Legal"};
const std::vector<std::string> kOrientations{"portrait", "landscape"};
const std::vector<std::string> kAligns{"left", "centre", "right"};
const std::vector<std::string> kKinds{"text", "field", "line", "rectangle", "image", "message", "notes", "tax_table"};
const std::vector<std::string> kSources{"logo", "file", "item", "barcode", "qrcode"};
const std::vector<std::string> kSymbologies{"code128", "code39", "code93", "ean13", "ean8",
                                            "upca", "upce", "itf14", "interleaved2of5", "codabar"};
const std::vector<std::string> kQrLevels{"L", "M", "Q", "H"};

template <class E>
std::string name_of(E e, const std::vector<std::string>& names) {
    // The enumerator's value is the index, so a table must list its names in the order of the
    // enumeration; at() throws when an enumerator has no name there.
    return names.at(static_cast<size_t>(e));
}

// The match is exact, including case, and its index becomes the enumerator: "landscape" stands at
// 1 in kOrientations and gives Orientation::Landscape. A value that is not a JSON string makes get
// throw.
template <class E>
E parse_name(const Json& j, const char* what, const std::vector<std::string>& names) {
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<E>(i);
    throw std::runtime_error(std::string("unknown ") + what + " \"" + s + "\"");
}

Json font_json(const Font& f) {
    return Json{{"family", f.family}, {"size", f.size}, {"bold", f.bold}, {"italic", f.italic}};
}

// at() throws for an absent key, so a font that is given must have all four properties; to keep
// the default, the whole font is left out.
Font parse_font(const Json& j) {
    Font f;
    f.family = j.at("family").get<std::string>();
    f.size = j.at("size").get<double>();
    f.bold = j.at("bold").get<bool>();
    f.italic = j.at("italic").get<bool>();
    return f;
}

Json column_json(const TaxColumn& c) {
    return Json{{"title", c.title}, {"expr", c.expr}, {"width", c.width}, {"format", c.format},
                {"align", name_of(c.align, kAligns)}};
}

// A column must have an expression and a width; title and format may be absent and stay empty, and
// the alignment then stays left.
TaxColumn parse_column(const Json& j) {
    TaxColumn c;
    c.title = j.value("title", std::string());
    c.expr = j.at("expr").get<std::string>();
    c.width = j.at("width").get<double>();
    c.format = j.value("format", std::string());
    if (j.contains("align")) c.align = parse_name<Align>(j.at("align"), "alignment", kAligns);
    return c;
}

// Each kind writes just the properties it uses after the type and the box. Element::text serves
// several kinds, so it goes out as "text" for fixed text and as "expr" where it holds an
// expression or a field name.
Json element_json(const Element& e) {
    Json j{{"type", name_of(e.kind, kKinds)}, {"left", e.left}, {"top", e.top},
           {"width", e.width}, {"height", e.height}};
    switch (e.kind) {
    case ElementKind::Text:
        j["text"] = e.text;
        j["font"] = font_json(e.font);
        j["align"] = name_of(e.align, kAligns);
        break;
    case ElementKind::Field:
        j["expr"] = e.text;
        j["format"] = e.format;
        j["font"] = font_json(e.font);
        j["align"] = name_of(e.align, kAligns);
        break;
    case ElementKind::Line:
    case ElementKind::Rectangle:
        j["pen"] = e.pen;
        break;
    case ElementKind::Image:
        j["source"] = name_of(e.source, kSources);
        j["file"] = e.file;
        j["expr"] = e.text;
        j["symbology"] = name_of(e.symbology, kSymbologies);
        j["level"] = name_of(e.qr_level, kQrLevels);
        break;
    case ElementKind::Message:
    case ElementKind::Notes:
        j["expr"] = e.text;
        j["font"] = font_json(e.font);
        j["align"] = name_of(e.align, kAligns);
        break;
    case ElementKind::TaxTable: {
        Json columns = Json::array();
        for (const auto& c : e.columns) columns.push_back(column_json(c));
        j["columns"] = std::move(columns);
        j["row_height"] = e.row_height;
        j["font"] = font_json(e.font);
        break;
    }
    }
    return j;
}

Element parse_element(const Json& j) {
    // Starts from the defaults of Element, so an optional key that is absent leaves its property
    // as the struct sets it; the type and the box are required for every kind.
    Element e;
    e.kind = parse_name<ElementKind>(j.at("type"), "element type", kKinds);
    e.left = j.at("left").get<double>();
    e.top = j.at("top").get<double>();
    e.width = j.at("width").get<double>();
    e.height = j.at("height").get<double>();
    switch (e.kind) {
    case ElementKind::Text:
    case ElementKind::Field:
        // Both kinds keep their string in text, but the key must mirror element_json: "text" for
        // fixed text, "expr" for a field.
        e.text = j.at(e.kind == ElementKind::Text ? "text" : "expr").get<std::string>();
        if (e.kind == ElementKind::Field) e.format = j.at("format").get<std::string>();
        if (j.contains("font")) e.font = parse_font(j.at("font"));
        if (j.contains("align")) e.align = parse_name<Align>(j.at("align"), "alignment", kAligns);
        break;
    case ElementKind::Line:
    case ElementKind::Rectangle:
        if (j.contains("pen")) e.pen = j.at("pen").get<double>();
        break;
    case ElementKind::Image:
        // An image of a file without a source is a picture file.
        e.source = j.contains("source") ? parse_name<ImageSource>(j.at("source"), "image source", kSources)
                                        : ImageSource::File;
        e.file = j.value("file", std::string());
        e.text = j.value("expr", std::string());
        if (j.contains("symbology"))
            e.symbology = parse_name<Symbology>(j.at("symbology"), "barcode kind", kSymbologies);
        if (j.contains("level")) e.qr_level = parse_name<QrLevel>(j.at("level"), "QR code level", kQrLevels);
        break;
    case ElementKind::Message:
    case ElementKind::Notes:
        e.text = j.value("expr", std::string());
        if (j.contains("font")) e.font = parse_font(j.at("font"));
        if (j.contains("align")) e.align = parse_name<Align>(j.at("align"), "alignment", kAligns);
        break;
    case ElementKind::TaxTable:
        if (j.contains("columns"))
            for (const auto& c : j.at("columns")) e.columns.push_back(parse_column(c));
        if (j.contains("row_height")) e.row_height = j.at("row_height").get<double>();
        if (j.contains("font")) e.font = parse_font(j.at("font"));
        break;
    }
    return e;
}

Json band_json(const Band& b) {
    Json elements = Json::array();
    for (const auto& e : b.elements) elements.push_back(element_json(e));
    return Json{{"height", b.height}, {"elements", std::move(elements)}};
}

Band parse_band(const Json& j) {
    Band b;
    b.height = j.at("height").get<double>();
    // The key is required even for an empty band. The order of the array is kept, and it is also
    // the order in which the elements are emitted on the page.
    for (const auto& e : j.at("elements")) b.elements.push_back(parse_element(e));
    return b;
}

Json labels_json(const LabelSheet& s) {
    return Json{{"across", s.across}, {"down", s.down}, {"width", s.width}, {"height", s.height},
                {"pitch_across", s.pitch_across}, {"pitch_down", s.pitch_down}, {"start", s.start}};
}

LabelSheet parse_labels(const Json& j) {
    LabelSheet s;
    s.across = j.at("across").get<int>();
    s.down = j.at("down").get<int>();
    s.width = j.at("width").get<double>();
    s.height = j.at("height").get<double>();
    s.pitch_across = j.value("pitch_across", 0.0);
    s.pitch_down = j.value("pitch_down", 0.0);
    // An absent start means the first label; fill_labels also falls back to that for a number
    // outside the sheet.
    s.start = j.value("start", 1);
    // Zero passes, because an across of 0 marks an ordinary page. The row count is tested once
    // there are labels across: 3 across with 0 down is refused, 0 across with 0 down is not.
    if (s.across < 0 || s.down < 0 || s.width < 0 || s.height < 0 || s.pitch_across < 0 || s.pitch_down < 0)
        throw std::runtime_error("negative label sheet measure");
    if (s.across > 0 && s.down < 1) throw std::runtime_error("a label sheet needs at least one row");
    return s;
}

}  // namespace

const std::vector<std::string>& element_kind_names() { return kKinds; }
const std::vector<std::string>& image_source_names() { return kSources; }
const std::vector<std::string>& symbology_names() { return kSymbologies; }
const std::vector<std::string>& qr_level_names() { return kQrLevels; }

double PageSetup::width() const {
    double w = 21.0, h = 29.7;
    switch (paper) {
    case Paper::A4: w = 21.0; h = 29.7; break;
    case Paper::A5: w = 14.8; h = 21.0; break;
    case Paper::Letter: w = 21.59; h = 27.94; break;
    case Paper::Legal: w = 21.59; h = 35.56; break;
    }
    // The sizes above are for portrait, so landscape answers with the long side: A4 gives 21.0
    // upright and 29.7 turned.
    return orientation == Orientation::Portrait ? w : h;
}

// Asks a copy with the other orientation for its width, so the paper sizes stand in one place: for
// A4 portrait the copy is landscape and answers 29.7.
double PageSetup::height() const {
    PageSetup turned = *this;
    turned.orientation =
        orientation == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
    return turned.width();
}

std::string layout_to_json(const Layout& l) {
    const Margins& m = l.page.margins;
    Json j{{"format", kFormat},
           {"version", kVersion},
           {"title", l.title},
           {"page",
            {{"paper", name_of(l.page.paper, kPapers)},
             {"orientation", name_of(l.page.orientation, kOrientations)},
             {"margins", {{"top", m.top}, {"bottom", m.bottom}, {"left", m.left}, {"right", m.right}}},
             {"labels", labels_json(l.page.labels)}}},
           {"bands",
            {{"header", band_json(l.header)},
             {"detail", band_json(l.detail)},
             {"summary", band_json(l.summary)},
             {"footer", band_json(l.footer)}}}};
    return j.dump(2) + "\n";
}

Result<Layout> layout_from_json(const std::string& text) {
    try {
        // Parse errors, absent keys, wrong value types and unknown names arrive as exceptions and
        // leave through the catch below as "bad layout: " and the reason.
        Json j = Json::parse(text);
        if (j.value("format", std::string()) != kFormat) return Result<Layout>::refused("not a layout file");
        // Tested before the contents are read, so a file of another version is refused for its
        // version and not for the first key that differs.
        if (j.at("version").get<int>() != kVersion) return Result<Layout>::refused("unknown layout version");
        Layout l;
        l.title = j.at("title").get<std::string>();
        const Json& page = j.at("page");
        l.page.paper = parse_name<Paper>(page.at("paper"), "paper size", kPapers);
        l.page.orientation = parse_name<Orientation>(page.at("orientation"), "orientation", kOrientations);
        const Json& m = page.at("margins");
        // The values fill Margins by position, in its declared order of top, bottom, left, right;
        // reordering the struct would silently exchange them.
        l.page.margins = {m.at("top").get<double>(), m.at("bottom").get<double>(),
                          m.at("left").get<double>(), m.at("right").get<double>()};
        if (page.contains("labels")) l.page.labels = parse_labels(page.at("labels"));
        const Json& bands = j.at("bands");
        // A band that is absent keeps its default, no height and no elements. A key outside the
        // four is refused, whereas unread keys elsewhere are passed over.
        for (const auto& [key, value] : bands.items()) {
            if (key == "header") l.header = parse_band(value);
            else if (key == "detail") l.detail = parse_band(value);
            else if (key == "summary") l.summary = parse_band(value);
            else if (key == "footer") l.footer = parse_band(value);
            else return Result<Layout>::refused("unknown band \"" + key + "\"");
        }
        return l;
    } catch (const std::exception& e) {
        return Result<Layout>::refused(std::string("bad layout: ") + e.what());
    }
}

Result<Layout> load_layout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Layout>::refused("cannot open " + path);
    std::ostringstream text;
    // For an empty file nothing is copied, so the text stays empty and the parser refuses it.
    text << in.rdbuf();
    return layout_from_json(text.str());
}

Result<bool> save_layout(const Layout& l, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Result<bool>::refused("cannot write " + path);
    out << layout_to_json(l);
    // Closing flushes the buffer, so a write that fails late, on a full disk for instance, shows
    // in the stream state tested next.
    out.close();
    if (!out) return Result<bool>::refused("cannot write " + path);
    return true;
}

}  // namespace acc::frame::layout
