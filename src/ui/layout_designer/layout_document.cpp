// The document layout designer window: its pages, palette and layout page, the drops on
// its drawing areas, the move check and the item group, and the layout file it shows.
#include "ui/layout_designer/layout_document.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frame/layout/layout_output.h"
#include "frame/procs/settings.h"
#include "platform/forms/keys.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"
#include "ui/layout_designer/layout_dialogs.h"

namespace acc::ui::layout {

namespace fl = frame::layout;

namespace {

// Runs a designer window in which elements are dragged from a palette onto four band pages and
// kept as a layout file. Load and open_file read a layout and pass it to show_layout, which
// rebuilds the pages through place and make_in; area_drop adds or moves elements, and
// current_layout gathers the controls again for save, preview and the check on closing. Elements
// carry a model in centimetres and the pixels last matched to it, so untouched lengths are not
// rounded. loaded_ holds the layout last shown or saved. Bands are numbered from 1 in the order
// header, detail line, summary, footer.
constexpr int kAreaLeft = 27, kAreaTop = 26;  // the drawing area on its page
constexpr int kPagesWidth = 800, kPagesHeight = 620, kPagesTop = 36;
constexpr forms::Colour kSelectedColour = forms::rgb(255, 255, 160);
constexpr forms::Colour kElementColour = forms::rgb(225, 235, 250);
constexpr forms::Colour kGridColour = forms::rgb(225, 225, 225);

// The palette's kinds of element: key (the palette element is "layout" + key), caption,
// palette page, size when placed (pixels).
struct Kind {
    // The key ties this table to make_in, key_of and the names of the palette elements, so a key
    // changed here has to change there as well.
    const char* key;
    const char* caption;
    int palette_page;
    int width, height;
};
// The order within a palette page is the order from top to bottom. Each key needs its branch in
// make_in, because the window's constructor uses the new element without a test, and key_of has to
// return it for elements read from a file.
const Kind kKinds[] = {
    {"text", "Free text", 1, 120, 20},      {"data", "Data", 1, 120, 20},
    {"message", "Message", 1, 240, 60},     {"notes", "Notes", 1, 240, 60},
    {"taxtable", "Tax Table", 1, 280, 80},  {"logo", "Logo", 2, 80, 80},
    {"imagefile", "Picture file", 2, 80, 80}, {"imageitem", "Attached image", 2, 80, 80},
    {"barcode", "Barcode", 2, 160, 60},     {"qrcode", "QR code", 2, 80, 80},
    {"line", "Line", 3, 200, 0},            {"rectangle", "Rectangle", 3, 160, 80},
};
// The comparison is exact, so callers pass the key in lower case. An unknown key gives nullptr.
const Kind* kind_of(const std::string& key) {
    for (const Kind& k : kKinds)
        if (key == k.key) return &k;
    return nullptr;
}

// The band of each layout page: its name prefix and its elements in the layout.
const char* const kPrefixes[] = {"header", "linedetail", "summary", "footer"};
const char* const kBandCaptions[] = {"Header", "Detail line", "Summary", "Footer"};
// Returns a reference into the given layout, so changes through it change that layout. Numbers
// other than 1 to 3 give the footer. The order has to match kPrefixes and the object lists in
// place.
fl::Band& band_of(fl::Layout& l, int n) {
    switch (n) {
    case 1: return l.header;
    case 2: return l.detail;
    case 3: return l.summary;
    default: return l.footer;
    }
}

// How a placed element looks while it is not selected: a rectangle shows only its outline.
std::optional<forms::Colour> element_colour(const element& e) {
    if (dynamic_cast<const layout_rectangle*>(&e)) return std::nullopt;
    return kElementColour;
}

// A new element of a kind, made in a parent.
element* make_in(forms::Control& parent, const std::string& key, const std::string& name) {
    // The images share one control class and differ only in comment and source. The parent owns
    // what add makes; the pointer returned is for use only.
    auto image = [&](const char* comment, fl::ImageSource source) {
        auto& e = parent.add<layout_image>(name);
        e.Comment = comment;
        e.model.source = source;
        // A new attached image needs a field to show, so it starts with the first one, matching
        // its comment.
        if (source == fl::ImageSource::Item) e.model.text = "th_ifile1";
        return static_cast<element*>(&e);
    };
    if (key == "text") {
        auto& e = parent.add<layout_text>(name);
        // The model takes over the control's starting caption, because show_model later copies the
        // model's text back and would otherwise blank the element.
        e.model.text = e.caption();
        return &e;
    }
    if (key == "data") return &parent.add<layout_data>(name);
    if (key == "message") return &parent.add<layout_message>(name);
    if (key == "notes") return &parent.add<layout_notes>(name);
    if (key == "taxtable") return &parent.add<layout_tax_table>(name);
    if (key == "logo") return image("", fl::ImageSource::Logo);
    if (key == "imagefile") return image("Image", fl::ImageSource::File);
    if (key == "imageitem") return image("sl_th->th_ifile1", fl::ImageSource::Item);
    if (key == "barcode") return image("Barcode", fl::ImageSource::Barcode);
    if (key == "qrcode") return image("QRcode", fl::ImageSource::QrCode);
    if (key == "line") return &parent.add<layout_line>(name);
    if (key == "rectangle") return &parent.add<layout_rectangle>(name);
    return nullptr;
}

// The palette key of a layout element.
std::string key_of(const fl::Element& m) {
    // The reverse of make_in, needed to rebuild elements from a file. The kind settles everything
    // but images, which are told apart by their source below.
    switch (m.kind) {
    case fl::ElementKind::Text: return "text";
    case fl::ElementKind::Field: return "data";
    case fl::ElementKind::Message: return "message";
    case fl::ElementKind::Notes: return "notes";
    case fl::ElementKind::TaxTable: return "taxtable";
    case fl::ElementKind::Line: return "line";
    case fl::ElementKind::Rectangle: return "rectangle";
    case fl::ElementKind::Image: break;
    }
    switch (m.source) {
    case fl::ImageSource::Logo: return "logo";
    case fl::ImageSource::File: return "imagefile";
    case fl::ImageSource::Item: return "imageitem";
    case fl::ImageSource::Barcode: return "barcode";
    case fl::ImageSource::QrCode: return "qrcode";
    }
    // Reached only by a source outside the listed values, which is then treated as a logo.
    return "logo";
}

const char* const kPapers[] = {"A4", "A5", "Letter", "Legal"};
const char* const kOrientations[] = {"Portrait", "Landscape"};

}  // namespace

// Rounds to the nearest pixel, so converting to pixels and back with to_cm can shift a length by
// up to half a pixel. The recorded model_left, model_top, model_width and model_height exist to
// avoid that round trip for elements nobody changed.
int to_pixels(double cm) { return static_cast<int>(std::lround(cm * kPixelsPerCm)); }
double to_cm(int pixels) { return static_cast<double>(pixels) / kPixelsPerCm; }

// Copies from the model to the control, never back, and is called after each change of the model
// by a dialog, a drop or a load. Position and size are not handled here.
void show_model(element& e) {
    const fl::Element& m = e.model;
    forms::Control& c = e.control();
    switch (m.kind) {
    case fl::ElementKind::Text:
        c.set_caption(m.text);
        break;
    case fl::ElementKind::Field:
        // A field without an expression still needs something visible on the page; the word goes
        // into the caption only and the model's text stays empty.
        c.set_caption(m.text.empty() ? "Data" : m.text);
        if (auto* d = dynamic_cast<layout_data*>(&e)) d->print_format = m.format;
        break;
    case fl::ElementKind::Image: {
        auto& image = static_cast<layout_image&>(e);
        switch (m.source) {
        case fl::ImageSource::Logo: image.Comment = ""; break;
        case fl::ImageSource::File: image.Comment = "Image"; break;
        case fl::ImageSource::Barcode: image.Comment = "Barcode"; break;
        case fl::ImageSource::QrCode: image.Comment = "QRcode"; break;
        case fl::ImageSource::Item:
            // Puts the record in front of the field: "tr_image2" becomes "sp_tr->tr_image2" and
            // "th_ifile3" becomes "sl_th->th_ifile3".
            image.Comment = (m.text.rfind("tr_image", 0) == 0 ? "sp_tr->" : "sl_th->") + m.text;
            break;
        }
        // Picture files are described by their path, the other sources by their text, such as a
        // barcode's value. The tool tip shows the same, since an image has no caption set here.
        image.imagedata = m.source == fl::ImageSource::File ? m.file : m.text;
        c.set_tool_tip(m.source == fl::ImageSource::File ? m.file : m.text);
        break;
    }
    default:
        break;
    }
    // Lines, rectangles and images have no text to style.
    if (m.kind != fl::ElementKind::Line && m.kind != fl::ElementKind::Rectangle && m.kind != fl::ElementKind::Image) {
        c.set_font_bold(m.font.bold);
        c.set_font_italic(m.font.italic);
    }
}

// Builds the controls once. The drawing areas stay without size and elements until Load calls
// show_layout.
setup_layout_document1::setup_layout_document1(std::string name) : Window(std::move(name)) {
    set_caption("Document Layout");
    set_tag("dnc");  // pixel positions are the layout's: the window is not scaled
    set_width(1190);
    set_height(kPagesTop + kPagesHeight + 8);
    // Only a window with the designer's own name moves its pages down by the height of the tabs.
    // area_drop makes the same test to turn a drop into a position on the page; if the two
    // differed, new elements would land too high or too low.
    const int tabs = text::lower(this->name()) == kDocumentDesigner ? kDesignerTabs : 0;

    auto& open = add<forms::Button>("cmd_open", "Open...");
    open.move(4, 4, 90, 26);
    open.on_click = [this] { open_file(); };
    auto& save_button = add<forms::Button>("cmd_save", "Save");
    save_button.move(100, 4, 90, 26);
    save_button.on_click = [this] { save(); };
    auto& preview = add<forms::Button>("cmd_preview", "Preview");
    preview.move(196, 4, 90, 26);
    preview.on_click = [this] { preview_layout(); };
    auto& close = add<forms::Button>("cmd_close", "Close");
    close.move(292, 4, 90, 26);
    close.set_cancel(true);
    close.on_click = [this] {
        if (may_close()) Release();
    };
    auto& metric_box = add<forms::CheckBox>("chk_metric", "Centimetres");
    metric_box.move(396, 8, 110, 20);
    metric_box.set_value(Value(true));
    metric_box.on_interactive_change = [this, &metric_box] { metric = metric_box.checked(); };
    add<forms::Label>("lbl_grid", "Grid (pixels)").move(512, 8, 90, 20);
    auto& grid = add<forms::TextBox>("txt_grid", Value(Decimal(gridscale)));
    grid.move(606, 5, 50, 24);
    // The step stays between 1 and 100, and an entry outside that range leaves gridscale as it
    // was. A fraction is cut off, so 7.9 gives a step of 7.
    grid.on_valid = [this, &grid] {
        const Decimal d = grid.value().number();
        if (d < Decimal(1) || d > Decimal(100)) return false;
        gridscale = static_cast<int>(d.to_double());
        return true;
    };
    lbl_file_ = &add<forms::Label>("lbl_file");
    lbl_file_->move(668, 8, 512, 20);

    // The layout pages: one per band, each with its drawing area, guides and read-out.
    pageframe2_ = &add<forms::PageFrame>("pageframe2");
    pageframe2_->move(0, kPagesTop, kPagesWidth, kPagesHeight);
    for (int n = 1; n <= kBands; ++n) {
        forms::Page& page = pageframe2_->add_page("page" + std::to_string(n), kBandCaptions[n - 1]);
        page.move(0, tabs);
        // Bands count from 1 and the array from 0.
        band_page& parts = bands_[static_cast<size_t>(n - 1)];
        parts.page = &page;
        parts.vertical = &page.add<Line>("LineVertical");
        parts.vertical->move(0, 0, 1, kPagesHeight - tabs - 4);
        parts.horizontal = &page.add<Line>("LineHorizontal");
        parts.horizontal->move(0, 0, kPagesWidth - 4, 1);
        parts.value_vertical = &page.add<forms::Label>("ValueVertical");
        parts.value_vertical->move(30, 3, 60, 20);
        parts.value_horizontal = &page.add<forms::Label>("ValueHorizontal");
        parts.value_horizontal->move(96, 3, 60, 20);
        for (forms::Control* guide : {parts.vertical, parts.horizontal, parts.value_vertical, parts.value_horizontal})
            guide->set_visible(false);
        auto& area = page.add<Box>("container1");
        parts.area = &area;
        area.set_border(true);
        area.set_back_colour(forms::rgb(255, 255, 255));
        area.move(kAreaLeft, kAreaTop, 0, 0);
        // The band number is captured by value, since the handler runs long after this loop has
        // ended.
        area.on_drag_drop = [this, n](forms::Control& dragged, int x, int y) { area_drop(n, dragged, x, y); };
    }

    // The palette.
    pageframe1_ = &add<forms::PageFrame>("pageframe1");
    pageframe1_->move(kPagesWidth + 10, kPagesTop, 370, 300);
    const char* const palette_pages[] = {"Text", "Images", "Lines"};
    for (int p = 1; p <= 3; ++p) pageframe1_->add_page("page" + std::to_string(p), palette_pages[p - 1]).move(0, tabs);
    // Counts the elements placed on each palette page; entry 0 is unused because the pages count
    // from 1. The third element of a page gets y = 10 + 44 * 2 = 98.
    int row[4] = {0, 0, 0, 0};
    for (const Kind& k : kKinds) {
        forms::Page& page = pageframe1_->page(k.palette_page);
        const int y = 10 + 44 * row[k.palette_page]++;
        // The name is "layout" followed by the key, and area_drop cuts those six characters off
        // again to learn what was dragged.
        element* e = make_in(page, k.key, std::string("layout") + k.key);
        forms::Control& c = e->control();
        // Text elements are wide enough to show their own caption. Images and lines get a label
        // beside them instead.
        if (k.palette_page == 1) {
            c.move(10, y, 160, 28);
            c.set_back_colour(forms::rgb(255, 255, 255));
        } else if (k.palette_page == 2) {
            c.move(10, y, 32, 32);
            page.add<forms::Label>(std::string("lbl_") + k.key, k.caption).move(52, y + 6, 160, 20);
        } else {
            if (auto* line = dynamic_cast<layout_line*>(e)) {
                // Room to be grabbed by around the palette's line.
                line->move(10, y, 150, 20);
                line->Line1().move(0, 10, 150, 0);
            } else {
                c.move(10, y, 80, 36);
            }
            page.add<forms::Label>(std::string("lbl_") + k.key, k.caption).move(180, y + 6, 120, 20);
        }
    }

    // The layout's own properties; its first page takes the focus after each press.
    pageframe4_ = &add<forms::PageFrame>("pageframe4");
    pageframe4_->move(kPagesWidth + 10, kPagesTop + 310, 370, 170);
    forms::Page& props = pageframe4_->add_page("page1", "Layout");
    props.move(0, tabs);
    props.add<forms::Label>("lbl_title", "Title").move(10, 12, 90, 20);
    txt_title_ = &props.add<forms::TextBox>("txt_title");
    txt_title_->move(110, 10, 240, 24);
    props.add<forms::Label>("lbl_paper", "Paper").move(10, 46, 90, 20);
    auto& paper = props.add<forms::ComboBox>("cbo_paper");
    cbo_paper_ = &paper;
    paper.move(110, 44, 120, 24);
    // Paper and orientation are listed in the order of their enums, because show_layout and
    // current_layout convert by adding or taking off 1.
    for (int i = 0; i < 4; ++i) paper.add_item(kPapers[i], Value(i));
    props.add<forms::Label>("lbl_orientation", "Orientation").move(10, 80, 90, 20);
    auto& orientation = props.add<forms::ComboBox>("cbo_orientation");
    cbo_orientation_ = &orientation;
    orientation.move(110, 78, 120, 24);
    for (int i = 0; i < 2; ++i) orientation.add_item(kOrientations[i], Value(i));
}

// Accepts a layout type, the path of a file or nothing. A type is turned into the path of its
// chosen file. If an existing file cannot be read, the window does not open; if there is no file,
// a new layout is shown.
bool setup_layout_document1::Load() {
    frame::setup(*this);
    fl::Layout l;
    // Band heights in cm for a new layout; a file that is read replaces the whole layout.
    l.header.height = 7;
    l.detail.height = 0.6;
    l.summary.height = 3;
    l.footer.height = 1;
    std::string path = param_count() >= 1 && param(1).kind() == Value::Kind::Text ? param(1).text() : "";
    if (const auto* slots = layout_type_slots(path)) {
        // A layout type (as the Setup menu opens the designer): the company's print layout
        // of that type, or a new layout when it has none.
        type_ = slots->type;
        path = chosen_layout_file(*slots);
        if (!std::filesystem::exists(path)) path.clear();
    }
    if (!path.empty() && std::filesystem::exists(path)) {
        auto r = fl::load_layout(path);
        if (!r) {
            runtime().message_box("The layout " + path + " could not be read: " + r.reason(), "Document Layout",
                                  forms::Icon::Stop);
            return false;
        }
        l = *r;
    }
    // A given path without a file is kept, so the first save creates it there. For a layout type
    // such a path was cleared above, so save asks for a name.
    file_ = path;
    show_layout(l);
    return true;
}

bool setup_layout_document1::Init() {
    frame::setup_display(*this);
    return true;
}

void setup_layout_document1::Unload() { frame::update_form_data(*this); }

// Empties all bands before another layout is shown. The markers have to go first: they sit on the
// header's page, outside the detail area, and can be found only through the data elements that the
// next step removes.
void setup_layout_document1::clear_pages() {
    // The detail line's field markers on the header's page go with their elements.
    for (auto& k : band(2).area->children())
        if (auto* d = dynamic_cast<layout_data*>(k.get()))
            for (forms::Control* marker : {d->marker_left, d->marker_right})
                if (marker) band(1).page->remove(*marker);
    for (const band_page& b : bands_)
        while (!b.area->children().empty()) b.area->remove(*b.area->children().back());
    // place numbers new elements by the length of these lists, so they have to start again from
    // nothing along with the areas.
    objectheader.clear();
    objectline.clear();
    objectsummary.clear();
    objectfooter.clear();
    // The rows hold plain pointers to controls that have just been removed.
    item_group_objects.clear();
    item_group_top = 0;
    lastobject.clear();
}

// Replaces everything on the pages with the given layout and makes it the one that later changes
// are measured against. file_ has to be set before the call, because the caption is taken from it.
void setup_layout_document1::show_layout(const fl::Layout& l) {
    clear_pages();
    loaded_ = l;
    txt_title_->set_value(Value(l.title));
    cbo_paper_->set_list_index(static_cast<int>(l.page.paper) + 1);
    cbo_orientation_->set_list_index(static_cast<int>(l.page.orientation) + 1);
    lbl_file_->set_caption(file_.empty() ? "New layout" : file_);
    const int room_w = kPagesWidth - kAreaLeft - 6;
    // The area is as wide as the paper between its margins, but at most 800 - 27 - 6 = 767 pixels,
    // the room on the page.
    const int width = std::min(room_w, to_pixels(l.page.width() - l.page.margins.left - l.page.margins.right));
    // band_of works on a layout that can be changed, so the constant one is copied.
    fl::Layout copy = l;
    for (int n = 1; n <= kBands; ++n) {
        forms::Page& page = *band(n).page;
        forms::Control& area = *band(n).area;
        const int room_h = kPagesHeight - page.top() - kAreaTop - 6;
        // A band of height 0 still gets an area one pixel high, and a tall one is cut to the room
        // on the page. This changes only the drawing area; the height in the layout stays.
        const int height = std::min(room_h, std::max(1, to_pixels(band_of(copy, n).height)));
        area.move(kAreaLeft, kAreaTop, width, height);
        // The grid, one line every centimetre, behind the elements.
        for (int x = kPixelsPerCm, i = 1; x < width; x += kPixelsPerCm, ++i)
            area.add<layout_grid_line>("grid_v" + std::to_string(i)).move(x, 0, 1, height);
        for (int y = kPixelsPerCm, i = 1; y < height; y += kPixelsPerCm, ++i)
            area.add<layout_grid_line>("grid_h" + std::to_string(i)).move(0, y, width, 1);
        // At this point the grid lines are the only children of the area, so the colour reaches
        // nothing else. It has to be done before the elements are placed.
        for (auto& g : area.children()) g->set_fore_colour(kGridColour);
        for (const fl::Element& m : band_of(copy, n).elements) {
            // place gives the element the usual size of its kind and make_in's starting model;
            // both are replaced by what the file holds.
            element* e = place(n, key_of(m), to_pixels(m.left), to_pixels(m.top));
            if (!e) continue;
            e->model = m;
            e->set_size(to_pixels(m.width), to_pixels(m.height));
            // Recorded from the control after it was moved and sized, because current_layout
            // compares these numbers with the control later. An element that still matches keeps
            // its centimetres exactly as read.
            e->model_left = e->control().left();
            e->model_top = e->control().top();
            e->model_width = e->drawn_width();
            e->model_height = e->drawn_height();
            show_model(*e);
            e->moved();
        }
    }
}

// Makes an element of the given kind on band n at a position in pixels within the drawing area,
// for a load as well as for a drop. It does no snapping and no bounds check; area_drop does both
// beforehand. An unknown key gives nullptr and changes nothing.
element* setup_layout_document1::place(int n, const std::string& key, int left, int top) {
    const Kind* k = kind_of(key);
    if (!k) return nullptr;
    std::vector<std::string>* lists[] = {&objectheader, &objectline, &objectsummary, &objectfooter};
    std::vector<std::string>& list = *lists[n - 1];
    // With two entries in objectheader the next element is called "header3". Taking single entries
    // out of a list would let a number be given twice.
    const std::string name = kPrefixes[n - 1] + std::to_string(list.size() + 1);
    element* e = make_in(*band(n).area, key, name);
    list.push_back(std::string("layout_") + key);
    e->page_number = std::to_string(n);
    // Uses the same colours as set_selected, so a new element looks like one that is not selected.
    e->control().set_back_colour(element_colour(*e));
    e->control().move(left, top);
    e->set_size(k->width, k->height);
    if (auto* data = dynamic_cast<layout_data*>(e); data && n == 2) {
        // Where the detail line's field falls, shown on the header's page.
        for (auto [marker, suffix] : {std::pair{&data->marker_left, "_line1"}, std::pair{&data->marker_right, "_line2"}}) {
            // The markers belong to the header's page and not to the element, which is why
            // clear_pages removes them separately. They are 24 pixels high and fit above the
            // drawing area, which begins at 26.
            auto& line = band(1).page->add<Line>(name + suffix);
            line.move(0, 0, 1, kAreaTop - 2);
            line.set_border_colour(forms::rgb(255, 0, 0));
            line.set_fore_colour(forms::rgb(255, 0, 0));
            *marker = &line;
        }
        // The markers were made at x = 0 after the element had been placed, so this call has to
        // wait until both pointers are set.
        e->moved();
    }
    return e;
}

// Handles two cases: an element already on a page is moved, while one from the palette stays there
// and serves as the pattern for a new one. Controls that are not elements are ignored.
void setup_layout_document1::area_drop(int n, forms::Control& dragged, int x, int y) {
    element* d = element_of(dragged);
    if (!d) return;
    if (!d->is_palette()) {
        // lastobject changes only when the move was accepted.
        if (move_to_drop(*this, *d, x, y)) lastobject = "page" + std::to_string(n) + ".container1";
        return;
    }
    // A new element with its top left corner where the palette element was let go, on the
    // grid and inside the drawing area.
    const forms::Control& area = *band(n).area;
    // Without the six characters of "layout", "layoutbarcode" gives "barcode".
    const Kind* k = kind_of(text::lower(dragged.name().substr(6)));
    if (!k) return;
    const int tabs = text::lower(name()) == kDocumentDesigner ? kDesignerTabs : 0;
    // y is counted from the top of the window, so the tops of the page frame and the area and the
    // tabs come off: without tabs, 200 gives 200 - 36 - 26 = 138 before snapping. The frame stands
    // at the left edge, so x loses only the area's left.
    int top = snap(y - pageframe2_->top() - area.top() - tabs, gridscale);
    int left = snap(x - area.left(), gridscale);
    // std::clamp needs an upper bound not below the lower one. On an area 200 wide, a message of
    // 240 would give -40; the inner maximum makes that 0 and the element starts at the left edge.
    left = std::clamp(left, 0, std::max(0, area.width() - k->width));
    top = std::clamp(top, 0, std::max(0, area.height() - k->height));
    element* e = place(n, k->key, left, top);
    if (!e) return;
    // Gives the control the caption or comment that belongs to its starting model.
    show_model(*e);
    lastobject = "page" + std::to_string(n) + ".container1." + e->control().name();
}

// Tells whether an element may go to a new place without moving it. The first part of the path is
// dropped and the rest is looked up from this window; a path without a dot, an unknown control or
// one that is no element gives false.
bool setup_layout_document1::ok_to_move(const std::string& path, int top, int left) {
    const size_t dot = path.find('.');
    forms::Control* c = dot == std::string::npos ? nullptr : find(path.substr(dot + 1));
    element* e = c ? element_of(*c) : nullptr;
    if (!e || !c->parent()) return false;
    // Where the grid puts it, the element stays inside its drawing area.
    const forms::Control& area = *c->parent();
    // The test uses the snapped position, since a place that fits as given may lie outside once it
    // is on the grid. Touching the right or bottom edge is allowed.
    const int l = snap(left, gridscale), t = snap(top, gridscale);
    return l >= 0 && t >= 0 && l + e->drawn_width() <= area.width() && t + e->drawn_height() <= area.height();
}

void setup_layout_document1::set_selected(element& e, bool on) {
    // Sets flag and colour together so that they cannot disagree. Deselecting gives back the
    // colour of the kind, which for a rectangle is none.
    e.selected = on;
    e.control().set_back_colour(on ? std::optional<forms::Colour>(kSelectedColour) : element_colour(e));
}

// Keeps the group of selected elements. With modifier 1, button 1 adds the pressed element or
// takes it out, and button 2 dissolves the group; with modifier 2 the group is lined up. Palette
// elements cannot join.
void setup_layout_document1::item_group(int button, int modifier, forms::Control& c) {
    element* e = element_of(c);
    if (!e || e->is_palette()) return;
    auto& rows = item_group_objects;
    if (button == 1 && modifier == 1) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const item_group_row& r) { return r.element == &c; });
        if (it != rows.end()) {
            rows.erase(it);
            set_selected(*e, false);
        } else {
            // Keeps the position the element had when it was selected.
            rows.push_back({&c, e->page_number, c.name(), c.left(), c.top()});
            set_selected(*e, true);
        }
    } else if (button == 2 && modifier == 1) {
        // The colours have to be restored while the rows still say which elements were selected.
        for (auto& r : rows)
            if (element* m = element_of(*r.element)) set_selected(*m, false);
        rows.clear();
    } else if (modifier == 2) {
        // Lines the group up on the pressed element's left (left button) or right edge.
        for (auto& r : rows) {
            element* m = element_of(*r.element);
            if (!m) continue;
            // For the right edge the difference in width is added: a pressed element at 100 with
            // width 120 ends at 220, so a member 50 wide goes to 170. The pressed element need not
            // belong to the group, and the tops stay as they are.
            const int left = button == 1 ? c.left() : c.left() + e->drawn_width() - m->drawn_width();
            r.element->move(left, r.element->top());
            m->moved();
        }
    }
    // Follows the number of selected elements after each of the cases above.
    item_group_top = static_cast<int>(rows.size());
}

// Starts from loaded_, so that what the window has no input for, such as margins and band heights,
// is carried over. It also brings the models of the elements up to date, which is why it is not
// const.
fl::Layout setup_layout_document1::current_layout() {
    fl::Layout l = loaded_;
    l.title = text::trim(txt_title_->value().text());
    // Without a choice the paper of the loaded layout stays.
    if (int i = cbo_paper_->list_index(); i > 0) l.page.paper = static_cast<fl::Paper>(i - 1);
    if (int i = cbo_orientation_->list_index(); i > 0)
        l.page.orientation = static_cast<fl::Orientation>(i - 1);
    for (int n = 1; n <= kBands; ++n) {
        fl::Band& band = band_of(l, n);
        // The elements are gathered afresh from the controls, which leaves out grid lines, removed
        // elements and hidden ones.
        band.elements.clear();
        for (auto& k : bands_[static_cast<size_t>(n - 1)].area->children()) {
            element* e = element_of(*k);
            if (!e || !k->visible()) continue;
            // What the designer changed is written anew; the rest stays as it was read.
            auto sync = [](int now, int& was, double& cm) {
                // Only a pixel value that differs from the recorded one is converted. The new
                // value is then recorded, so a second call finds no difference and gives the same
                // centimetres.
                if (now != was) cm = to_cm(now), was = now;
            };
            sync(k->left(), e->model_left, e->model.left);
            sync(k->top(), e->model_top, e->model.top);
            sync(e->drawn_width(), e->model_width, e->model.width);
            sync(e->drawn_height(), e->model_height, e->model.height);
            band.elements.push_back(e->model);
        }
    }
    return l;
}

// Compares exactly, with case. nullptr means the argument is not a layout type, and Load then
// takes it as a path.
const data::ac_st::DocumentLayoutSlots* setup_layout_document1::layout_type_slots(const std::string& arg) {
    for (const auto& t : data::ac_st::document_layout_slots)
        if (arg == t.type) return &t;
    return nullptr;
}

// Builds the path from the type and the number kept in the company's setting: 42 gives the type
// followed by "00042.json". An empty result means that there is no folder or no chosen layout.
std::string setup_layout_document1::chosen_layout_file(const data::ac_st::DocumentLayoutSlots& slots) const {
    const std::string folder = app().company().app_layout_path;
    if (folder.empty()) return {};
    const Decimal code = frame::read_setting(ctx(), slots.print);
    // The upper limit also protects the padding below: with more than five digits, 5 -
    // digits.size() would wrap round to a huge unsigned count.
    if (code <= Decimal(0) || code > Decimal(99999)) return {};
    std::string digits = code.to_string(0);
    digits.insert(0, 5 - digits.size(), '0');
    return folder + "/" + slots.type + digits + ".json";
}

void setup_layout_document1::preview_layout() {
    // The layout as the pages hold it, saved or not, filled with one empty detail line.
    const std::string folder = app().program.reptemp_path.empty() ? std::filesystem::temp_directory_path().string()
                                                                  : app().program.reptemp_path;
    // The name is fixed, so each preview overwrites the last. It has no extension because
    // layout_file makes the file name from it, while the preview takes the bare path.
    const std::string path = folder + "/layout-preview";
    // Neither file_ nor loaded_ is touched, so a preview does not make changes count as saved.
    const fl::Layout l = current_layout();
    auto saved = fl::save_layout(l, fl::layout_file(path));
    if (!saved) {
        runtime().message_box("The layout could not be previewed: " + saved.reason(), "Document Layout",
                              forms::Icon::Stop);
        return;
    }
    fl::RecordSource src;
    src.rows.emplace_back();
    src.images = fl::company_image_files(ctx());
    auto shown = fl::preview_report_text(app(), path, src, l.title.empty() ? "Document Layout" : l.title);
    if (!shown)
        runtime().message_box("The layout could not be previewed: " + shown.reason(), "Document Layout",
                              forms::Icon::Stop);
}

// Returns false when no file name was given or writing failed, and may_close relies on that to
// keep the window open.
bool setup_layout_document1::save() {
    if (file_.empty()) {
        file_ = runtime().ui().put_file("Layout files (*.json)", app().company().app_layout_path,
                                        type_.empty() ? "layout.json" : type_ + ".json", "Save Layout");
        if (file_.empty()) return false;
    }
    const fl::Layout l = current_layout();
    auto r = fl::save_layout(l, file_);
    if (!r) {
        runtime().message_box("The layout could not be saved: " + r.reason(), "Document Layout", forms::Icon::Stop);
        return false;
    }
    // Set only after the file was written; after a failure the changes still count as unsaved.
    loaded_ = l;
    lbl_file_->set_caption(file_);
    return true;
}

// Changes not saved are saved, dropped or kept open as the user answers.
bool setup_layout_document1::may_close() {
    // This comparison works because current_layout leaves untouched lengths exactly as they were
    // read; rounding them would make an unchanged layout look changed.
    if (current_layout() == loaded_) return true;
    switch (runtime().message_box("Save the changes to this layout?  ", "Document Layout", forms::Icon::Question,
                                  forms::Buttons::YesNoCancel)) {
        // The window closes only if the save succeeded.
        case forms::Answer::Yes: return save();
        case forms::Answer::No: return true;
        default: return false;
    }
}

// Asks the same question as the Close button when the window is unloaded in another way.
bool setup_layout_document1::QueryUnload() { return may_close(); }

void setup_layout_document1::open_file() {
    // From the folder of the company's layouts (that of the layout shown, if it has one).
    const std::string from = !file_.empty() ? std::filesystem::path(file_).parent_path().string()
                                            : app().company().app_layout_path;
    const std::string path = runtime().ui().get_file("Layout files (*.json)", from, "Open Layout");
    if (path.empty()) return;
    // Read before anything is changed, so a file that cannot be read leaves the shown layout and
    // its path as they are.
    auto r = fl::load_layout(path);
    if (!r) {
        runtime().message_box("The layout " + path + " could not be read: " + r.reason(), "Document Layout",
                              forms::Icon::Stop);
        return;
    }
    // Must come before show_layout, which takes the caption from it.
    file_ = path;
    show_layout(*r);
}

// Registers the property dialogs together with the designer, so one call covers the window and the
// dialogs for its elements.
void register_layout_designer_windows(forms::Registry& r) {
    r.register_form_class<setup_layout_document1>(kDocumentDesigner);
    register_layout_field_dialogs(r);
}

}  // namespace acc::ui::layout
