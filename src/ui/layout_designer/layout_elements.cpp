// The layout elements' shared behaviour (guides, read-out, offset text, drag and drop
// with the grid, group drag, property dialog and deletion) and the element classes.
#include "ui/layout_designer/layout_elements.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"

namespace acc::ui::layout {

namespace {

// The drawing area of the host's layout page n.
forms::Control& drawing_area(const layout_host& h, int n) { return *h.band(n).area; }

// The page tabs' height of the host's layout pages.
int tabs_of(const forms::Control& c) {
    // The name is lower-cased before the comparison, so the case of the window's name does not
    // matter. A host under another name counts as having no tabs and adds nothing to the offsets.
    return text::lower(c.form()->name()) == kDocumentDesigner ? kDesignerTabs : 0;
}

// A readout value: pixels / unit with two decimals in 6 characters, leading blanks gone.
std::string readout(int pixels, int unit) {
    const long long num = static_cast<long long>(pixels) * 100;
    // Rounds to the nearest hundredth in whole numbers, halves away from zero, with the sign taken
    // off first and put back after. 50 pixels at 40 to the unit give (10000 + 40) / 80 = 125,
    // shown as 1.25; 1 pixel gives 240 / 80 = 3, shown as 0.03.
    const long long hundredths = (2 * std::llabs(num) + unit) / (2 * unit) * (num < 0 ? -1 : 1);
    const long long a = std::llabs(hundredths);
    std::string s = (hundredths < 0 ? "-" : "") + std::to_string(a / 100) + (a % 100 < 10 ? ".0" : ".") +
                    std::to_string(a % 100);
    // Seven characters, such as 1000.00, no longer fit and show as asterisks instead of a cut
    // number.
    if (s.size() > 6) s = std::string(6, '*');
    return s;
}

// Stores where the pointer holds the control as two fields of four characters in its tag, down
// first and across second. Held 12 down and 7 across, the tag is "  12   7". move_to_drop cuts it
// at the same places, so the order and widths must change in both.
void set_offset_text(forms::Control& c, int down, int across) {
    c.set_tag(str_field(down - c.top(), 4) + str_field(across - c.left(), 4));
}

// The dragged element's path from the window, as the move check takes it.
std::string path_from_window(const forms::Control& c) { return c.form()->name() + "." + c.path(); }

}  // namespace

// Null when the control is on no form or its form is not a layout host; the pointer handlers then
// stop early.
layout_host* host_of(const forms::Control& c) { return c.form() ? dynamic_cast<layout_host*>(c.form()) : nullptr; }

std::string str_field(long long n, int width) {
    const std::string s = std::to_string(n);
    // A number too wide becomes asterisks of the same width, so a field after it keeps its place
    // in the text.
    if (static_cast<int>(s.size()) > width) return std::string(width, '*');
    return text::pad_left(s, width);
}

// Reads the leading number and ignores what follows it. Text without one, including the asterisks
// of str_field, gives 0.
long long val(const std::string& s) {
    const std::string t = text::trim(s);
    char* end = nullptr;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    return end == t.c_str() ? 0 : n;
}

// Nearest multiple of the grid, halves away from zero: on a grid of 10, 14 gives 10, 15 gives 20
// and -15 gives -20. A grid below 1 counts as 1, which leaves n as it is and keeps the division
// from being by zero.
int snap(int n, int grid) {
    if (grid < 1) grid = 1;
    const int q = (2 * std::abs(n) + grid) / (2 * grid);
    return (n < 0 ? -q : q) * grid;
}

element* element_of(forms::Control& c) { return dynamic_cast<element*>(&c); }

// ---- element

element::element(forms::Control& self, int tab_allowance) : self_(self), tab_allowance_(tab_allowance) {}

// Only the name tells a palette item from a placed element, so a placed element must not get a
// name that starts with "layout" in any case.
bool element::is_palette() const { return text::lower(text::left(self_.name(), 6)) == "layout"; }

void element::set_size(int width, int height) { self_.move(self_.left(), self_.top(), width, height); }

// Runs on each pointer move over the element, before any drag begins, so the tag already holds the
// grip offset when a drop reads it. For a placed element it also moves the guides and the
// read-out, and carries the group along while one is being dragged.
void element::pointer_move(int /*button*/, int /*shift*/, int x, int y) {
    layout_host* h = host_of(self_);
    if (!h) return;
    if (is_palette()) {
        const forms::PageFrame& pf = h->pageframe1();
        set_offset_text(self_, y - pf.top() - tab_allowance_, x - pf.left() - 2);
        return;
    }
    forms::PageFrame& pf = h->pageframe2();
    const int n = pf.active_page();
    const int t = tabs_of(self_);
    const band_page& page = h->band(n);
    const forms::Control& area = *page.area;
    const int across = x - area.left();
    const int down = y - pf.top() - area.top() - t;
    forms::Control& vertical = *page.vertical;
    forms::Control& horizontal = *page.horizontal;
    // The guides are placed relative to the page, not to the drawing area, so the area's own
    // offset is not taken off here as it is for across and down.
    vertical.move(x, vertical.top());
    horizontal.move(horizontal.left(), y - pf.top() - t);
    const int unit = h->metric ? 40 : 100;
    forms::Control& value_vertical = *page.value_vertical;
    forms::Control& value_horizontal = *page.value_horizontal;
    value_vertical.set_caption(readout(x - 27, unit));
    value_horizontal.set_caption(readout(y - pf.top() - t - 26, unit));
    for (forms::Control* c : {&vertical, &horizontal, &value_vertical, &value_horizontal}) c->set_visible(true);
    // A non-zero mouse_left marks a group drag: pointer_down sets it on a selected element and
    // pointer_up clears it.
    if (mouse_left != 0) {
        // The group follows the pointer. Each member's place is checked and snapped as a
        // single element's drop is: a move any member may not make moves none of them.
        const int dx = x - mouse_left, dy = y - mouse_top;
        std::vector<std::pair<int, int>> to;
        const int members = std::min<int>(h->item_group_top, static_cast<int>(h->item_group_objects.size()));
        for (int i = 0; i < members; ++i) {
            const item_group_row& r = h->item_group_objects[i];
            if (!r.element) continue;
            // Places are counted from the positions stored at the press, not from the last move,
            // so the rounding of snap does not add up during a drag.
            const int left = r.left + dx, top = r.top + dy;
            if (!h->ok_to_move(path_from_window(*r.element), top, left)) return;
            to.push_back({snap(left, h->gridscale), snap(top, h->gridscale)});
        }
        // Rows without an element put nothing into the list of places, so k advances only with the
        // rows that have one and the two loops stay in step.
        size_t k = 0;
        for (int i = 0; i < members; ++i) {
            forms::Control* m = h->item_group_objects[i].element;
            if (!m) continue;
            m->move(to[k].first, to[k].second);
            ++k;
            if (element* e = element_of(*m)) e->moved();
        }
    }
    // Comes after the group has moved, because the offset is measured from the element's present
    // position.
    set_offset_text(self_, down, across);
}

void element::pointer_down(int button, int shift, int x, int y) {
    using namespace forms;
    layout_host* h = host_of(self_);
    if (!h) return;
    if (button == mouse::left && shift == mod::shift) {
        h->item_group(1, 1, self_);
    } else if (button == mouse::left && shift == mod::none && selected) {
        // A plain press on a selected element starts a group drag: the pointer's position and the
        // position of each member are the base that pointer_move adds the distance to.
        mouse_left = x;
        mouse_top = y;
        const int members = std::min<int>(h->item_group_top, static_cast<int>(h->item_group_objects.size()));
        for (int i = 0; i < members; ++i) {
            item_group_row& r = h->item_group_objects[i];
            if (!r.element) continue;
            r.left = r.element->left();
            r.top = r.element->top();
        }
    } else if (button == mouse::left && shift == mod::none) {
        // An unselected element is dragged by itself; the release of the left button ends this
        // with Drag(2).
        self_.Drag(1);
    } else if (button == mouse::left && shift == mod::ctrl) {
        h->item_group(1, 2, self_);
    } else if (button == mouse::right && shift == mod::ctrl) {
        h->item_group(2, 2, self_);
    }
    // The focus goes to the first page of the host's property pages.
    Page& first = h->pageframe4().page(1);
    Control* target = nullptr;
    // Searches the children depth first, in their order, and stops at the first that can take the
    // focus. A control inside a hidden container can still be found, hence the further test of
    // effective visibility before the focus is set.
    std::function<void(Control&)> find = [&](Control& c) {
        for (auto& k : c.children()) {
            if (target) return;
            if (k->focusable() && k->visible() && k->enabled()) target = k.get();
            else find(*k);
        }
    };
    find(first);
    if (target && target->effectively_visible()) self_.form()->runtime().set_focus(*target);
}

void element::pointer_up(int button, int shift, int /*x*/, int /*y*/) {
    using namespace forms;
    // Cleared ahead of all tests, so releasing any button ends a group drag.
    mouse_left = 0;
    mouse_top = 0;
    layout_host* h = host_of(self_);
    if (!h) return;
    // Shift with the right button acts on release and only for a selected element; other releases
    // with a modifier do nothing.
    if (button == mouse::right && shift == mod::shift && !is_palette() && selected) {
        h->item_group(2, 1, self_);
    } else if (shift != mod::none) {
    } else if (button == mouse::left) {
        self_.Drag(2);
    } else if (button == mouse::right && !is_palette() && !selected) {
        properties();
    } else if (button == mouse::right && !is_palette()) {
        self_.form()->runtime().message_box(
            "Sorry, properties are not available when the item is selected as part of a group.  ",
            "Option not currently available", Icon::Stop, Buttons::Ok);
    }
}

void element::properties() {
    layout_host* h = host_of(self_);
    forms::Form* f = self_.form();
    // The host points to this element only while the dialog call runs; it is set back to null
    // before the answer is looked at.
    if (h) h->editing = this;
    const Value answer = f->runtime().call(dialog_name(), {Value(static_cast<int64_t>(f->handle()))});
    if (h) h->editing = nullptr;
    if (!h || answer.kind() != Value::Kind::Text || answer.text() != kDelete) return;
    // The band list entry: the list and the index come from the name.
    const std::string name = text::lower(self_.name());
    struct Band {
        const char* prefix;
        std::vector<std::string>* list;
    } bands[] = {{"header", &h->objectheader}, {"footer", &h->objectfooter}, {"linedetail", &h->objectline}};
    for (const Band& b : bands) {
        const size_t n = std::string(b.prefix).size();
        if (name.compare(0, n, b.prefix) != 0) continue;
        // The number after the prefix counts from 1: "header3" stands for the third entry of
        // objectheader. A name without a number gives 0 and fails the range check.
        const long long index = val(self_.name().substr(n));
        if (index >= 1 && index <= static_cast<long long>(b.list->size())) {
            std::string& entry = (*b.list)[index - 1];
            // The entry is marked with an asterisk and not erased, since erasing it would shift
            // the entries that later names count on.
            entry = "*" + entry;
        }
        break;
    }
    // The control is hidden, not destroyed, and deleted() lets the class hide what belongs to it.
    self_.set_visible(false);
    deleted();
}

void element::drag_drop(forms::Control& dragged, int x, int y) {
    element* d = element_of(dragged);
    layout_host* h = host_of(self_);
    if (!d || !h) return;
    if (d->is_palette()) {
        // A new element: the drop is the container's business.
        if (self_.parent()) self_.parent()->DragDrop(dragged, x, y);
        return;
    }
    if (!move_to_drop(*h, *d, x, y)) return;
    h->lastobject = "page" + std::to_string(h->pageframe2().active_page()) + ".container1." + self_.name();
}

// Turns a drop point into the element's new top left within the active page's drawing area. With x
// 200, an area left of 20 and a stored offset of 7, left is 173 and lands on 170 with a grid of
// 10. When ok_to_move refuses, nothing is moved and the result is false.
bool move_to_drop(layout_host& h, element& dragged, int x, int y) {
    forms::Control& c = dragged.control();
    const std::string& offset = c.tag();
    const int top_offset = static_cast<int>(val(text::substr(offset, 0, 4)));
    const int left_offset = static_cast<int>(val(text::substr(offset, 4, 4)));
    const forms::PageFrame& pf = h.pageframe2();
    const int n = pf.active_page();
    const forms::Control& area = drawing_area(h, n);
    const int top = y - pf.top() - area.top() - top_offset - tabs_of(c);
    const int left = x - area.left() - left_offset;
    const std::string path = c.form()->name() + ".pageframe2.page" + std::to_string(n) + ".container1." + c.name();
    if (!h.ok_to_move(path, top, left)) return false;
    c.move(snap(left, h.gridscale), snap(top, h.gridscale));
    dragged.moved();
    return true;
}

// ---- The classes

layout_text::layout_text(std::string name) : element_on(std::move(name), 30, "Free text") {
    model.kind = frame::layout::ElementKind::Text;
}

layout_data::layout_data(std::string name) : element_on(std::move(name), 28, "Data") {
    model.kind = frame::layout::ElementKind::Field;
    mouse_left = 0;
    mouse_top = 0;
}

// Keeps the two markers of a page 2 element at its edges. They lie outside the drawing area's
// coordinates, so its left is added: area left 20, element left 100 and width 60 put them at 120
// and 180.
void layout_data::moved() {
    layout_host* h = host_of(*this);
    if (!h || page_number != "2") return;
    const int area_left = drawing_area(*h, 1).left();
    if (marker_left) marker_left->move(area_left + left(), marker_left->top());
    if (marker_right) marker_right->move(area_left + left() + width(), marker_right->top());
}

void layout_data::deleted() {
    if (page_number != "2") return;
    for (forms::Control* l : {marker_left, marker_right})
        if (l) l->set_visible(false);
}

layout_message::layout_message(std::string name) : element_on(std::move(name), 30, "Message") {
    model.kind = frame::layout::ElementKind::Message;
}

layout_notes::layout_notes(std::string name) : element_on(std::move(name), 30, "Notes") {
    model.kind = frame::layout::ElementKind::Notes;
}

layout_tax_table::layout_tax_table(std::string name) : element_on(std::move(name), 30, "Tax Table") {
    model.kind = frame::layout::ElementKind::TaxTable;
}

layout_image::layout_image(std::string name) : element_on(std::move(name), 30) {
    model.kind = frame::layout::ElementKind::Image;
    set_stretch(true);
}

std::string layout_image::dialog_name() const {
    // Both field names are exactly 15 characters long, so anything after them in Comment is
    // ignored. The other kinds must match in full once blanks are trimmed, and empty or unknown
    // text gets the logo dialog.
    const std::string head = Comment.substr(0, 15);
    if (head == "sp_tr->tr_image" || head == "sl_th->th_ifile") return "setup_layout_field_image_item";
    const std::string kind = text::trim(Comment);
    if (kind == "Image") return "setup_layout_field_image_file";
    if (kind == "Barcode") return "setup_layout_field_image_barcode";
    if (kind == "QRcode") return "setup_layout_field_image_qrcode";
    return "setup_layout_field_image_logo";
}

namespace {
// A pointer event of a control as its container sees it.
forms::PointerEvent in_parent(const forms::Control& c, forms::PointerEvent e) {
    // Adds the control's own position to the event: x 3 on a line at left 5 becomes 8. A negative
    // position counts as 0.
    e.x += std::max(c.left(), 0);
    e.y += std::max(c.top(), 0);
    return e;
}

// The line of a line element: everything reaches the element.
class line_part : public Line {
public:
    using Line::Line;
    void PointerMove(const forms::PointerEvent& e) override { parent()->PointerMove(in_parent(*this, e)); }
    void MouseDown(const forms::PointerEvent& e) override { parent()->MouseDown(in_parent(*this, e)); }
    void MouseUp(const forms::PointerEvent& e) override { parent()->MouseUp(in_parent(*this, e)); }
    void DragDrop(forms::Control& d, int x, int y) override { parent()->DragDrop(d, x, y); }
};
}  // namespace

layout_line::layout_line(std::string name) : element_on(std::move(name), 0) {
    model.kind = frame::layout::ElementKind::Line;
    line_ = &add<line_part>("Line1");
    line_->move(0, 0, 0, 0);
}

// The drawn size is that of the inner line, which can be thinner than the container: set_size(200,
// 0) makes the container 200 by 4 but leaves a drawn height of 0.
int layout_line::drawn_width() const { return line_->width(); }
int layout_line::drawn_height() const { return line_->height(); }

void layout_line::set_size(int width, int height) {
    // The container keeps a few pixels to be grabbed by, however thin the line.
    move(left(), top(), std::max(width, 4), std::max(height, 4));
    line_->move(0, 0, width, height);
}

layout_rectangle::layout_rectangle(std::string name) : element_on(std::move(name), 0) {
    model.kind = frame::layout::ElementKind::Rectangle;
    set_transparent(true);
}

// ---- Grid line

layout_grid_line::layout_grid_line(std::string name) : Line(std::move(name)) {}
// The grid line hands its events to its container, so the grid does not block clicks or drops on
// the area beneath. Pointer positions are shifted to the container's view, while drag positions
// pass unchanged. The parent is used directly, so the line must sit in a container before events
// reach it.
void layout_grid_line::PointerMove(const forms::PointerEvent& e) { parent()->PointerMove(in_parent(*this, e)); }
void layout_grid_line::MouseDown(const forms::PointerEvent& e) { parent()->MouseDown(in_parent(*this, e)); }
void layout_grid_line::MouseUp(const forms::PointerEvent& e) { parent()->MouseUp(in_parent(*this, e)); }
void layout_grid_line::DragDrop(forms::Control& d, int x, int y) { parent()->DragDrop(d, x, y); }
void layout_grid_line::DragOver(forms::Control& d, int x, int y) { parent()->DragOver(d, x, y); }
void layout_grid_line::Click() { parent()->Click(); }
void layout_grid_line::RightClick() { parent()->RightClick(); }

}  // namespace acc::ui::layout
