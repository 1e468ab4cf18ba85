// Control state, the control tree and the typed-input rules of text boxes.
#include "platform/forms/control.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/names.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"

namespace acc::forms {

// The switch has no default, so a value outside the listed kinds falls to the plain "control" at
// the end. The names are literals that callers may keep without copying.
const char* kind_name(ControlKind k) {
    switch (k) {
    case ControlKind::Label: return "label";
    case ControlKind::TextBox: return "text box";
    case ControlKind::EditBox: return "edit box";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::ComboBox: return "combo box";
    case ControlKind::OptionGroup: return "option group";
    case ControlKind::ListBox: return "list box";
    case ControlKind::Grid: return "grid";
    case ControlKind::Button: return "button";
    case ControlKind::PageFrame: return "page frame";
    case ControlKind::Page: return "page";
    case ControlKind::Image: return "image";
    case ControlKind::Shape: return "shape";
    case ControlKind::Timer: return "timer";
    case ControlKind::Container: return "container";
    case ControlKind::HtmlBox: return "HTML box";
    case ControlKind::PageView: return "page view";
    }
    return "control";
}

// The dot is refused because path() joins names with it and find() splits on it, so a dotted name
// could not be looked up. The check reads name_, since name has already been moved from.
Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {
    if (name_.empty() || name_.find('.') != std::string::npos)
        throw std::invalid_argument("control name must be non-empty and without '.': \"" + name_ + "\"");
}

Control::~Control() = default;

namespace {
// Recurses to the outermost control before appending anything, so names come out from the top
// down: a box "qty" on page "p1" of frame "pf" gives "pf.p1.qty". The form's own name is not part
// of it.
void append_path(const Control& c, std::string& out) {
    if (c.parent()) {
        append_path(*c.parent(), out);
        out += '.';
    }
    out += c.name();
}
}  // namespace

std::string Control::path() const {
    std::string p;
    append_path(*this, p);
    return p;
}

std::string Control::where(std::string_view event) const {
    std::string w;
    where_into(w, event);
    return w;
}

// Refills the caller's string, so one buffer can serve many calls. On a form "orders", control
// "p1.qty" with event "valid" gives "orders.p1.qty.valid"; the form's part is left out for a
// control on no form, and the last part for an empty event.
void Control::where_into(std::string& out, std::string_view event) const {
    out.clear();
    if (form_) {
        out += form_->name();
        out += '.';
    }
    append_path(*this, out);
    if (!event.empty()) {
        out += '.';
        out += event;
    }
}

// The duplicate check comes before any change, so a refused control leaves this one as it was and
// is destroyed with the parameter that owns it. children_ and child_keys_ run in parallel: entry i
// of one belongs to entry i of the other, and whatever adds, removes or moves a child must do the
// same to both.
void Control::adopt(std::unique_ptr<Control> c) {
    const uint32_t key = detail::name_key(c->name());
    if (detail::named(children_, child_keys_, c->name(), key) >= 0)
        throw std::invalid_argument("duplicate control name \"" + c->name() + "\" in " + path());
    c->parent_ = this;
    c->set_owner(form_);
    if (children_.empty()) {
        // A parent seldom has only one child: room for several at once, not one by one.
        children_.reserve(8);
        child_keys_.reserve(8);
    }
    children_.push_back(std::move(c));
    child_keys_.push_back(key);
    changed();
}

// Passes the form down the whole subtree, so controls put together before their parent joined a
// form get theirs when the parent is adopted.
void Control::set_owner(Form* f) {
    form_ = f;
    for (auto& c : children_) c->set_owner(f);
}

// Takes one name off the path at each level and leaves the rest to the child found: "pf.p1.qty"
// looks for "pf" here, then "p1.qty" inside it. Only direct children are searched for each name,
// and a missing step gives nullptr.
Control* Control::find(std::string_view path) const {
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    const int i = detail::named(children_, child_keys_, head, detail::name_key(head));
    if (i < 0) return nullptr;
    Control* c = children_[static_cast<size_t>(i)].get();
    return dot == std::string_view::npos ? c : c->find(path.substr(dot + 1));
}

// Matches by address and among direct children only. The erase destroys the child, so the caller's
// reference dangles once this returns true; the change is reported on the parent, which still
// exists.
bool Control::remove(const Control& child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            child_keys_.erase(child_keys_.begin() + static_cast<std::ptrdiff_t>(i));
            changed();
            return true;
        }
    }
    return false;
}

// The last child is the front one: bringing a forward in a, b, c gives b, c, a. A child already
// last returns without a report. On a page frame this also renumbers the pages, since page() and
// page_index() count in child order.
void Control::bring_to_front(const Control& child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            if (i + 1 == children_.size()) return;
            // The local pointer owns the child while it is out of the list, and the key is read
            // before the erases shift the entries after it.
            auto c = std::move(children_[i]);
            const uint32_t key = child_keys_[i];
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            child_keys_.erase(child_keys_.begin() + static_cast<std::ptrdiff_t>(i));
            children_.push_back(std::move(c));
            child_keys_.push_back(key);
            changed();
            return;
        }
    }
}

bool Control::remove(std::string_view name) {
    const int i = detail::named(children_, child_keys_, name, detail::name_key(name));
    return i >= 0 && remove(*children_[static_cast<size_t>(i)]);
}

void Control::bring_to_front(std::string_view name) {
    const int i = detail::named(children_, child_keys_, name, detail::name_key(name));
    if (i >= 0) bring_to_front(*children_[static_cast<size_t>(i)]);
}

bool Control::focusable() const {
    switch (kind_) {
    case ControlKind::TextBox: case ControlKind::EditBox: case ControlKind::CheckBox:
    case ControlKind::ComboBox: case ControlKind::OptionGroup: case ControlKind::ListBox:
    case ControlKind::Grid: case ControlKind::Button:
        return true;
    default:
        return false;
    }
}

bool Control::is_input() const {
    return focusable() && kind_ != ControlKind::Button;
}

// A control on no form changes silently, so what is set while it is being built reaches no
// observer.
void Control::changed() {
    if (form_) form_->control_changed(*this);
}

// An equal value returns early and keeps validated_ as it stands; only a real change makes the
// control due for validation again.
void Control::set_value(Value v) {
    if (value_ == v) return;
    value_ = std::move(v);
    validated_ = false;
    changed();
}

// The value comes in by copy so that strings can be moved into place. The comparison must come
// before the move, and an equal value ends the call without a report.
#define ACC_SETTER(fn, member, type)          \
    void Control::fn(type v) {                \
        if (member == v) return;              \
        member = std::move(v);                \
        changed();                            \
    }
ACC_SETTER(set_caption, caption_, std::string)
ACC_SETTER(set_enabled, enabled_, bool)
ACC_SETTER(set_read_only, read_only_, bool)
ACC_SETTER(set_visible, visible_, bool)
ACC_SETTER(set_fore_colour, fore_colour_, std::optional<Colour>)
ACC_SETTER(set_back_colour, back_colour_, std::optional<Colour>)
ACC_SETTER(set_font_bold, font_bold_, bool)
ACC_SETTER(set_font_italic, font_italic_, bool)
ACC_SETTER(set_font_underline, font_underline_, bool)
ACC_SETTER(set_font_size, font_size_, int)
ACC_SETTER(set_font_name, font_name_, std::string)
ACC_SETTER(set_tool_tip, tool_tip_, std::string)
ACC_SETTER(set_help_text, help_text_, std::string)
ACC_SETTER(set_pointer, pointer_, Pointer)
ACC_SETTER(set_tag, tag_, std::string)
ACC_SETTER(set_tab_index, tab_index_, int)
ACC_SETTER(set_accepts_files, accepts_files_, bool)
#undef ACC_SETTER

void Control::move(int left, int top, int width, int height) {
    // Left and top are taken as given, negative ones included, while a negative width or height
    // keeps the present size. The change is reported even when nothing moved.
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    changed();
}

// Adds up the offsets from this control to its outermost parent, counting a negative one as 0: a
// box at 10, in a container at 20, on a page at -1, lies at 30.
int Control::window_left() const {
    int x = 0;
    for (const Control* c = this; c; c = c->parent_) x += std::max(c->left_, 0);
    return x;
}

int Control::window_top() const {
    int y = 0;
    for (const Control* c = this; c; c = c->parent_) y += std::max(c->top_, 0);
    return y;
}

// A control with a negative position or size contains no point. The far edges are outside, so left
// 10 and width 5 cover 10 to 14, and a size of 0 still counts as one unit.
bool Control::contains_point(int x, int y) const {
    if (left_ < 0 || top_ < 0 || width_ < 0 || height_ < 0) return false;
    const int l = window_left(), t = window_top();
    return x >= l && x < l + std::max(width_, 1) && y >= t && y < t + std::max(height_, 1);
}

// Does nothing unless the form is open. Action 1 begins a drag of this control; any other action
// ends one, but only if this control is its source, and only action 2 passes true to end_drag.
void Control::Drag(int action) {
    if (!form_ || !form_->is_open()) return;
    Runtime& rt = form_->runtime();
    if (action == 1) rt.begin_drag(*this);
    else if (rt.drag_source() == this) rt.end_drag(action == 2);
}

bool Control::effectively_enabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// Beyond the visible flags up the parent chain, a page of a page frame counts only while it is the
// active one, so controls on the other pages are hidden although their own flags are set. The page
// is found by name, which adopt() keeps unique among siblings.
bool Control::effectively_visible() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
        if (c->kind_ == ControlKind::Page && c->parent_ && c->parent_->kind_ == ControlKind::PageFrame) {
            auto* pf = static_cast<const PageFrame*>(c->parent_);
            if (pf->page_index(c->name_) != pf->active_page()) return false;
        }
    }
    return true;
}

// ---- The controls' blocks
//
// Blocks in steps of 64 bytes up to 2 KiB, cut from chunks of 64 KiB that stay for the
// life of the thread; a freed block goes on its size's list and is the next one given
// out. Larger controls come from the general heap. Under the address sanitizer every
// control comes from the general heap, so that its checks still see each one.
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
constexpr std::size_t block_step = 64;
constexpr std::size_t block_sizes = 32;
constexpr std::size_t chunk_bytes = 64 * 1024;

// The link is written into the freed block itself, so the free lists need no memory of their own;
// the smallest block, 64 bytes, has ample room for it.
struct FreeBlock {
    FreeBlock* next;
};
struct Chunk {
    Chunk* next;  // the chunks cut before this one
};
// free[i] lists blocks of (i + 1) * 64 bytes. A block is only ever reused for its own size class,
// never split or joined with another.
struct Blocks {
    FreeBlock* free[block_sizes];
    char* cut;  // the unused rest of the newest chunk
    char* end;
    Chunk* chunks;
};
// Each thread has its own lists, so no lock is needed, and a block goes on the list of the thread
// that frees it. Zeroed at the start, cut and end leave no room, so the first allocation cuts a
// chunk.
thread_local Blocks blocks{};

// Rounds up to whole steps: 64 bytes give class 1, 65 give 2, and 200 give (200 + 63) / 64 = 4, a
// block of 256. Size 0 gives class 0, which both operators leave to the general heap.
constexpr std::size_t size_class(std::size_t size) { return (size + block_step - 1) / block_step; }

}  // namespace

void* Control::operator new(std::size_t size) {
    const std::size_t k = size_class(size);
    if (!pooled || k == 0 || k > block_sizes) return ::operator new(size);
    Blocks& b = blocks;
    if (FreeBlock* f = b.free[k - 1]) {
        b.free[k - 1] = f->next;
        return f;
    }
    const std::size_t bytes = k * block_step;
    // A block that does not fit the rest of the newest chunk starts a new one, and that rest is
    // not used again. After the first 64 bytes taken by the link, 65472 remain, enough for 255
    // blocks of 256. If the heap throws here, the thread's state is unchanged.
    if (static_cast<std::size_t>(b.end - b.cut) < bytes) {
        char* chunk = static_cast<char*>(::operator new(chunk_bytes));
        b.chunks = new (chunk) Chunk{b.chunks};
        b.cut = chunk + block_step;  // the chunk's link takes its first step
        b.end = chunk + chunk_bytes;
    }
    void* p = b.cut;
    b.cut += bytes;
    return p;
}

// The size must fall in the same class operator new was given, since it alone tells which list, or
// the general heap, the block belongs to. The test for the general heap must stay the same in both
// operators.
void Control::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t k = size_class(size);
    if (!pooled || k == 0 || k > block_sizes) {
        ::operator delete(p, size);
        return;
    }
    Blocks& b = blocks;
    auto* f = static_cast<FreeBlock*>(p);
    f->next = b.free[k - 1];
    b.free[k - 1] = f;
}

// ---- Label

Label::Label(std::string name, std::string caption) : Control(ControlKind::Label, std::move(name)) {
    set_caption(std::move(caption));
}

// A setter of a control class's own drawing property: observers hear of a change only.
#define ACC_DRAWING_SETTER(cls, fn, member, type) \
    void cls::fn(type v) {                        \
        if (member == v) return;                  \
        member = v;                               \
        changed();                                \
    }
ACC_DRAWING_SETTER(Label, set_transparent, transparent_, bool)
ACC_DRAWING_SETTER(Label, set_auto_size, auto_size_, bool)

// ---- TextBox

TextBox::TextBox(std::string name, Value initial) : TextBox(ControlKind::TextBox, std::move(name), std::move(initial)) {}

// The initial value also settles which kind of value accept_typed() will take later, unless it is
// null, which leaves every kind open.
TextBox::TextBox(ControlKind kind, std::string name, Value initial) : Control(kind, std::move(name)) {
    set_value(std::move(initial));
}

void TextBox::set_format(std::string f) {
    if (format_ == f) return;
    format_ = std::move(f);
    changed();
}

// A format with a capital Z shows a numeric zero as blank. Only the showing is concerned: the
// value stays zero, and a null or an empty text does not count here.
bool TextBox::shown_blank() const {
    const Value& v = value();
    return format_.find('Z') != std::string::npos &&
           (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) && v.number().is_zero();
}

void TextBox::set_input_mask(std::string m) {
    if (input_mask_ == m) return;
    input_mask_ = std::move(m);
    changed();
}

void TextBox::set_max_length(int n) {
    if (max_length_ == n) return;
    max_length_ = n;
    changed();
}

void TextBox::set_password(bool on) {
    if (password_ == on) return;
    password_ = on;
    changed();
}

// Unlike the other setters this one reports no change to the form.
void TextBox::set_typing_changes(bool on) { typing_changes_ = on; }

namespace {
bool numeric(Value::Kind k) { return k == Value::Kind::Number || k == Value::Kind::Integer; }
}  // namespace

// Checks and adjusts what was typed but stores nothing; the caller sets the result. The kind must
// match the box's present value, except that the two numeric kinds stand for each other, a typed
// null always passes, and a box holding null takes any kind.
Value TextBox::accept_typed(const Value& v) const {
    const Value::Kind have = value().kind();
    if (!v.is_null() && have != Value::Kind::Null && v.kind() != have && !(numeric(have) && numeric(v.kind())))
        throw UserActionError(where("value") + ": a " + Value::kind_name(v.kind()) +
                              " typed into a box holding a " + Value::kind_name(have));
    if (v.kind() != Value::Kind::Text) return v;
    std::string s = v.text();
    // The limit is measured by text::length, not by the string's bytes, and before upper-casing; a
    // limit of 0 or less means none.
    if (max_length_ > 0 && text::length(s) > static_cast<size_t>(max_length_))
        throw UserActionError(where("value") + ": \"" + s + "\" is longer than " +
                              std::to_string(max_length_) + " characters");
    if (format_.find('!') != std::string::npos) s = text::upper(s);
    return Value(std::move(s));
}

void TextBox::set_suggestions(std::vector<std::string> entries) {
    if (suggestions_ == entries) return;
    suggestions_ = std::move(entries);
    changed();
}

// Matches beginnings without regard to case, in the order of the entries; repeats are dropped only
// when spelled exactly alike. Typing "ab" against "Abel", "cab", "ABBA", "Abel" gives "Abel",
// "ABBA", and typing nothing offers every entry that is not empty.
std::vector<std::string> TextBox::suggested(std::string_view typed) const {
    const std::string start = text::upper(typed);
    std::vector<std::string> out;
    for (const std::string& e : suggestions_) {
        if (e.empty() || text::upper(e).rfind(start, 0) != 0) continue;
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    }
    return out;
}

EditBox::EditBox(std::string name) : TextBox(ControlKind::EditBox, std::move(name), Value(std::string())) {}

// ---- CheckBox

CheckBox::CheckBox(std::string name, std::string caption) : Control(ControlKind::CheckBox, std::move(name)) {
    set_caption(std::move(caption));
    set_value(Value(false));
}

// Any non-zero number counts as checked, so a value loaded from a numeric field works as well as a
// logical one. Null, text and every other kind count as unchecked.
bool CheckBox::checked() const {
    const Value& v = value();
    switch (v.kind()) {
    case Value::Kind::Logical: return v.logical();
    case Value::Kind::Integer: return v.integer() != 0;
    case Value::Kind::Number: return !(v.number() == Decimal(0));
    default: return false;
    }
}

// ---- ComboBox

ComboBox::ComboBox(std::string name) : Control(ControlKind::ComboBox, std::move(name)) {}

void ComboBox::add_item(std::string text, Value value) {
    items_.push_back({std::move(text), std::move(value)});
    changed();
}

// Only the index goes back to 0; the control's value stays as it was.
void ComboBox::clear_items() {
    items_.clear();
    list_index_ = 0;
    changed();
}

// Items count from 1, and 0 means none and sets a null value. An item without a value of its own
// gives its text instead. The last report is needed because two items may share a value, and then
// set_value() stays silent although the index moved.
void ComboBox::set_list_index(int n) {
    if (n < 0 || n > static_cast<int>(items_.size()))
        throw std::out_of_range(where("list_index") + ": no item " + std::to_string(n));
    list_index_ = n;
    if (n == 0) {
        set_value(Value());
    } else {
        const ComboItem& it = items_[n - 1];
        set_value(it.value.is_null() ? Value(it.text) : it.value);
    }
    changed();
}

// The reverse of set_list_index(): an item with a null value is matched by its text, the others by
// their value. The first match wins, and 0 means none.
int ComboBox::index_of(const Value& v) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const ComboItem& it = items_[i];
        if (it.value.is_null() ? (v.kind() == Value::Kind::Text && v.text() == it.text) : it.value == v)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void ComboBox::set_editable(bool b) {
    if (editable_ == b) return;
    editable_ = b;
    changed();
}

// ---- OptionGroup

OptionGroup::OptionGroup(std::string name, std::vector<std::string> options)
    : Control(ControlKind::OptionGroup, std::move(name)), options_(std::move(options)) {
    // The value is the number of the chosen option, from 1, and 0 when there are no options.
    // set_options() replaces the captions without touching it.
    set_value(Value(options_.empty() ? 0 : 1));
}

void OptionGroup::set_options(std::vector<std::string> captions) {
    options_ = std::move(captions);
    changed();
}

// ---- ListBox

ListBox::ListBox(std::string name) : Control(ControlKind::ListBox, std::move(name)) {}

// selected_ holds one mark for each row and must always be as long as rows_, or selected() would
// read past its end. New rows start unmarked, with no current row and an empty text as the value.
void ListBox::set_rows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    selected_.assign(rows_.size(), false);
    list_index_ = 0;
    top_index_ = 1;
    set_value(Value(std::string()));
    changed();
}

void ListBox::add_row(std::string row) {
    rows_.push_back(std::move(row));
    selected_.push_back(false);
    changed();
}

// Grows the marks by the same count and reports once for the whole batch, where add_row() reports
// for each row.
void ListBox::add_rows(std::vector<std::string> rows) {
    if (rows.empty()) return;
    selected_.resize(selected_.size() + rows.size(), false);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    changed();
}

void ListBox::clear() { set_rows({}); }

const std::string& ListBox::row(int n) const {
    if (n < 1 || n > row_count()) throw std::out_of_range(where("row") + ": no row " + std::to_string(n));
    return rows_[n - 1];
}

std::string ListBox::visible_text(int n) const {
    return visible_width_ > 0 ? text::left(row(n), visible_width_) : row(n);
}

// The part of the row that visible_text() cuts off: at width 5, a row of 8 characters shows 5 and
// hides 3. Without a positive width nothing is hidden, and the row number is then not checked.
std::string ListBox::hidden_text(int n) const {
    if (visible_width_ <= 0) return {};
    const std::string& r = row(n);
    size_t len = text::length(r);
    return len > static_cast<size_t>(visible_width_) ? text::substr(r, visible_width_, len - visible_width_)
                                                     : std::string();
}

void ListBox::set_visible_width(int n) {
    visible_width_ = n;
    changed();
}

void ListBox::set_column_widths(std::vector<int> w) {
    column_widths_ = std::move(w);
    changed();
}

void ListBox::set_heading(std::string h) {
    heading_ = std::move(h);
    changed();
}

void ListBox::set_list_index(int n) {
    if (n < 0 || n > row_count()) throw std::out_of_range(where("list_index") + ": no row " + std::to_string(n));
    list_index_ = n;
    set_value(Value(n == 0 ? std::string() : rows_[n - 1]));
    changed();
}

void ListBox::set_top_index(int n) {
    top_index_ = n;
    changed();
}

void ListBox::set_multi_select(bool b) {
    multi_select_ = b;
    changed();
}

// With single selection the answer comes from list_index_ alone and the marks are not read. A row
// number out of range is simply not selected, whereas set_selected() throws for it.
bool ListBox::selected(int n) const {
    if (n < 1 || n > row_count()) return false;
    return multi_select_ ? static_cast<bool>(selected_[n - 1]) : n == list_index_;
}

void ListBox::set_selected(int n, bool b) {
    if (n < 1 || n > row_count()) throw std::out_of_range(where("selected") + ": no row " + std::to_string(n));
    if (multi_select_) {
        selected_[n - 1] = b;
        changed();
    } else {
        // Unselecting the current row leaves none current; unselecting another row keeps the
        // current one. With multiple selection only the mark changes, not the current row or the
        // value.
        set_list_index(b ? n : (list_index_ == n ? 0 : list_index_));
    }
}

// ---- Grid

Grid::Grid(std::string name) : Control(ControlKind::Grid, std::move(name)) {}

GridColumn& Grid::add_column(std::string name, std::string header, int width) {
    columns_.push_back(GridColumn{std::move(name), std::move(header), width, false, {}});
    // Every row must have as many cells as there are columns, because cell() checks the column
    // against columns_ and then indexes the row directly. Existing rows therefore get an empty
    // cell for the new column.
    for (auto& r : rows_) r.resize(columns_.size());
    changed();
    return columns_.back();
}

GridColumn& Grid::column(int n) {
    if (n < 1 || n > static_cast<int>(columns_.size()))
        throw std::out_of_range(where("column") + ": no column " + std::to_string(n));
    return columns_[n - 1];
}

int Grid::column_index(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (detail::same_name(columns_[i].name, name)) return static_cast<int>(i) + 1;
    return 0;
}

// Rows are cut or filled out to the number of columns, so the columns must be added first: with
// none yet, every cell given would be dropped. The active cell returns to 1,1, or to 0 where there
// are no rows or no columns.
void Grid::set_rows(std::vector<std::vector<Value>> rows) {
    rows_ = std::move(rows);
    for (auto& r : rows_) r.resize(columns_.size());
    active_row_ = rows_.empty() ? 0 : 1;
    active_column_ = columns_.empty() ? 0 : 1;
    changed();
}

void Grid::set_grid_lines(bool on) {
    grid_lines_ = on;
    changed();
}

void Grid::set_highlight(bool on) {
    highlight_ = on;
    changed();
}

void Grid::add_row(std::vector<Value> row) {
    row.resize(columns_.size());
    rows_.push_back(std::move(row));
    changed();
}

void Grid::clear_rows() { set_rows({}); }

const Value& Grid::cell(int row, int col) const {
    if (row < 1 || row > row_count() || col < 1 || col > static_cast<int>(columns_.size()))
        throw std::out_of_range(where("cell") + ": no cell " + std::to_string(row) + "," + std::to_string(col));
    return rows_[row - 1][col - 1];
}

void Grid::set_cell(int row, int col, Value v) {
    cell(row, col);  // range check
    rows_[row - 1][col - 1] = std::move(v);
    changed();
}

// Zero is allowed here, unlike in cell(), and stands for no active row or column.
void Grid::set_active_cell(int row, int col) {
    if (row < 0 || row > row_count() || col < 0 || col > static_cast<int>(columns_.size()))
        throw std::out_of_range(where("active cell") + ": no cell " + std::to_string(row) + "," + std::to_string(col));
    active_row_ = row;
    active_column_ = col;
    changed();
}

// ---- Button

Button::Button(std::string name, std::string caption) : Control(ControlKind::Button, std::move(name)) {
    set_caption(std::move(caption));
}

void Button::set_default(bool b) {
    default_ = b;
    changed();
}

void Button::set_cancel(bool b) {
    cancel_ = b;
    changed();
}

void Button::set_picture(std::string p) {
    picture_ = std::move(p);
    changed();
}

// ---- PageFrame and Page

Page::Page(std::string name, std::string caption) : Control(ControlKind::Page, std::move(name)) {
    set_caption(std::move(caption));
}

PageFrame::PageFrame(std::string name) : Control(ControlKind::PageFrame, std::move(name)) {}

Page& PageFrame::add_page(std::string name, std::string caption) {
    return add<Page>(std::move(name), std::move(caption));
}

int PageFrame::page_count() const {
    int n = 0;
    for (const auto& c : children())
        if (c->kind() == ControlKind::Page) ++n;
    return n;
}

Page& PageFrame::page(int n) {
    int i = 0;
    // The count goes up only for children that are pages, so other controls in the frame do not
    // shift the numbers. It starts from 1, so 0 or a negative n matches nothing and ends in the
    // exception.
    for (const auto& c : children())
        if (c->kind() == ControlKind::Page && ++i == n) return static_cast<Page&>(*c);
    throw std::out_of_range(where("page") + ": no page " + std::to_string(n));
}

int PageFrame::page_index(std::string_view name) const {
    int i = 0;
    for (const auto& c : children()) {
        if (c->kind() != ControlKind::Page) continue;
        ++i;
        if (detail::same_name(c->name(), name)) return i;
    }
    return 0;
}

void PageFrame::set_active_page(int n) {
    if (n < 1 || n > page_count()) throw std::out_of_range(where("active_page") + ": no page " + std::to_string(n));
    if (active_page_ == n) return;
    active_page_ = n;
    changed();
}

ACC_DRAWING_SETTER(PageFrame, set_tabs, tabs_, bool)

// ---- Image, Shape, Timer, Container

Image::Image(std::string name, std::string picture)
    : Control(ControlKind::Image, std::move(name)), picture_(std::move(picture)) {}

void Image::set_picture(std::string p) {
    picture_ = std::move(p);
    changed();
}

void Image::set_stretch(bool b) {
    stretch_ = b;
    changed();
}

Shape::Shape(std::string name) : Control(ControlKind::Shape, std::move(name)) {}

void Shape::set_curvature(int n) {
    curvature_ = n;
    changed();
}

ACC_DRAWING_SETTER(Shape, set_border_width, border_width_, int)
ACC_DRAWING_SETTER(Shape, set_border_colour, border_colour_, std::optional<Colour>)
ACC_DRAWING_SETTER(Shape, set_border_style, border_style_, LineStyle)
ACC_DRAWING_SETTER(Shape, set_slant, slant_, char)
ACC_DRAWING_SETTER(Shape, set_transparent, transparent_, bool)
ACC_DRAWING_SETTER(Shape, set_cross_hatch, cross_hatch_, bool)
#undef ACC_DRAWING_SETTER

Timer::Timer(std::string name, int interval_ms) : Control(ControlKind::Timer, std::move(name)), interval_(interval_ms) {}

void Timer::set_interval(int ms) {
    interval_ = ms;
    changed();
}

Container::Container(std::string name) : Control(ControlKind::Container, std::move(name)) {}

}  // namespace acc::forms

namespace acc::forms {

HtmlBox::HtmlBox(std::string name) : Control(ControlKind::HtmlBox, std::move(name)) {}

// The surface is not owned, only told to let go of the box, so that it does not go on using a
// control that is gone.
HtmlBox::~HtmlBox() {
    if (surface_) surface_->release_box();
}

void HtmlBox::navigate(const std::string& file) {
    file_ = file;
    refresh();
}

// Reads the file again in full; one that cannot be opened gives an empty document, not an error.
// What was typed into the surface is replaced as well.
void HtmlBox::refresh() {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    document_ = text.str();
    if (surface_) surface_->set_document(document_);
    changed();
}

void HtmlBox::set_design_mode(bool on) {
    design_mode_ = on;
    changed();
}

// Without a surface the command is recorded in commands_, in the order given; print() does the
// same.
void HtmlBox::exec_command(const std::string& command, const std::string& value) {
    if (surface_) surface_->exec_command(command, value);
    else commands_.emplace_back(command, value);
}

void HtmlBox::insert_html(const std::string& html) {
    if (surface_) {
        surface_->insert_html(html);
        return;
    }
    // Inserts before the last closing body tag, whatever its case, or at the end if there is none:
    // "b" put into "<body>a</body>" gives "<body>ab</body>". The position found in the lowered
    // copy is used on the original, so lowering must keep byte positions.
    const size_t end = text::lower(document_).rfind("</body>");
    if (end == std::string::npos) document_ += html;
    else document_.insert(end, html);
    changed();
}

void HtmlBox::print() {
    if (surface_) surface_->print();
    else commands_.emplace_back("print", "");
}

// While a surface is attached its document is the current one, since edits made there do not reach
// document_ until set_surface() replaces it.
std::string HtmlBox::outer_html() const { return surface_ ? surface_->document() : document_; }

std::string HtmlBox::body_inner_html() const {
    const std::string doc = outer_html();
    const std::string low = text::lower(doc);
    size_t open = low.find("<body");
    if (open == std::string::npos) return doc;
    open = low.find('>', open);
    if (open == std::string::npos) return {};
    const size_t close = low.rfind("</body>");
    // In "<body class=x>Hi</body>" open is 13 and close 16, so 16 - 13 - 1 = 2 characters from 14
    // give "Hi". A missing closing tag, or one before the opening tag, takes everything to the
    // end.
    return doc.substr(open + 1, (close == std::string::npos || close < open ? doc.size() : close) - open - 1);
}

void HtmlBox::set_surface(HtmlSurface* s) {
    // A widget made anew for the control (its window's widgets built again) takes over
    // what the user typed into the old one, which lets go of the control.
    if (surface_ && surface_ != s) {
        // The text must be fetched before the old surface is released. This also runs when s is
        // null, so a box whose widget goes away keeps what was typed and can hand it to the next
        // one.
        document_ = surface_->document();
        surface_->release_box();
    }
    surface_ = s;
    if (surface_) surface_->set_document(document_);
}

}  // namespace acc::forms
