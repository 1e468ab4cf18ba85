// Window properties, the control tree of a window and its links to the runtime.
#include "platform/forms/form.h"

#include <stdexcept>

#include "platform/forms/names.h"
#include "platform/forms/runtime.h"

namespace acc::forms {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

// Silent until the window is linked to a runtime and again once it has closed, so property changes
// and controls added in a window's constructor are stored without any notification.
void Form::changed() {
    if (runtime_ && !closed_) runtime_->notify_form(*this);
}

void Form::control_changed(Control& c) {
    if (runtime_ && !closed_) runtime_->notify_control(*this, c);
}

// An equal value returns early, so setting the same value again notifies nobody. The member is
// assigned before changed() runs, so whoever is notified already reads the new value.
#define ACC_SETTER(fn, member, type) \
    void Form::fn(type v) {          \
        if (member == v) return;     \
        member = std::move(v);       \
        changed();                   \
    }
ACC_SETTER(set_caption, caption_, std::string)
ACC_SETTER(set_tag, tag_, std::string)
ACC_SETTER(set_icon, icon_, std::string)
ACC_SETTER(set_modal, modal_, bool)
ACC_SETTER(set_close_box, close_box_, bool)
ACC_SETTER(set_themes, themes_, bool)
ACC_SETTER(set_visible, visible_, bool)
ACC_SETTER(set_back_colour, back_colour_, std::optional<Colour>)
ACC_SETTER(set_help_line, help_line_, std::string)
ACC_SETTER(set_key_preview, key_preview_, bool)
ACC_SETTER(set_left, left_, int)
ACC_SETTER(set_top, top_, int)
ACC_SETTER(set_width, width_, int)
ACC_SETTER(set_height, height_, int)
ACC_SETTER(set_min_width, min_width_, int)
ACC_SETTER(set_min_height, min_height_, int)
ACC_SETTER(set_max_width, max_width_, int)
ACC_SETTER(set_max_height, max_height_, int)
#undef ACC_SETTER

void Form::adopt(std::unique_ptr<Control> c) {
    const uint32_t key = detail::name_key(c->name());
    // Checked before anything is modified, so a rejected control leaves the window as it was. Only
    // top-level names are compared; a nested control may carry the same name.
    if (detail::named(controls_, control_keys_, c->name(), key) >= 0)
        throw std::invalid_argument("duplicate control name \"" + c->name() + "\" in window " + name_);
    c->set_owner(this);
    if (controls_.empty()) {
        // A parent seldom has only one child: room for several at once, not one by one.
        controls_.reserve(8);
        control_keys_.reserve(8);
    }
    controls_.push_back(std::move(c));
    // Must stay parallel to controls_: find() uses an index obtained from the names and keys
    // together to pick the control.
    control_keys_.push_back(key);
    changed();
}

namespace {
void collect(const Control& c, std::string_view name, std::vector<Control*>& out) {
    for (const auto& k : c.children()) {
        // The search goes on below a match, so a second control of that name deeper down is still
        // noticed. The starting control itself is not tested; find() has already compared the
        // top-level names.
        if (detail::same_name(k->name(), name)) out.push_back(k.get());
        collect(*k, name, out);
    }
}
}  // namespace

Control* Form::find(std::string_view path) const {
    auto dot = path.find('.');
    // Without a dot this is the whole path. "pgf.page1.txt_code" gives the head "pgf" and leaves
    // "page1.txt_code" to that control's own find.
    std::string_view head = path.substr(0, dot);
    if (const int i = detail::named(controls_, control_keys_, head, detail::name_key(head)); i >= 0) {
        Control* c = controls_[static_cast<size_t>(i)].get();
        return dot == std::string_view::npos ? c : c->find(path.substr(dot + 1));
    }
    // A dotted path must start at a top-level control; only a bare name is searched for in the
    // whole tree.
    if (dot != std::string_view::npos) return nullptr;
    std::vector<Control*> found;
    for (const auto& c : controls_) collect(*c, path, found);
    // Ambiguity throws even from find(), which otherwise reports absence with nullptr.
    if (found.size() > 1)
        throw std::out_of_range("control name \"" + std::string(path) + "\" is not unique in window " + name_ +
                                "; give its path");
    return found.empty() ? nullptr : found.front();
}

Control& Form::operator[](std::string_view path) const {
    Control* c = find(path);
    if (!c) throw std::out_of_range("no control \"" + std::string(path) + "\" in window " + name_);
    return *c;
}

namespace {
void walk(Control& c, const std::function<void(Control&)>& fn) {
    fn(c);
    for (const auto& k : c.children()) walk(*k, fn);
}
}  // namespace

// The callback must not add top-level controls: growing controls_ would invalidate this loop's
// iterators.
void Form::for_each_control(const std::function<void(Control&)>& fn) const {
    for (const auto& c : controls_) walk(*c, fn);
}

namespace {
Control* hit(const std::vector<std::unique_ptr<Control>>& kids, int x, int y) {
    // Later siblings lie in front, so they are tried first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Control& c = **it;
        if (!c.effectively_visible() || c.kind() == ControlKind::Timer) continue;
        // A page frame's pages carry no size of their own: the active one fills the frame.
        const bool page = c.kind() == ControlKind::Page && c.parent() && c.parent()->kind() == ControlKind::PageFrame;
        if (!page && !c.contains_point(x, y)) continue;
        if (Control* inner = hit(c.children(), x, y)) return inner;
        // A page is never the answer itself. Over a blank part of it the inner search yields
        // nullptr, the loop moves on, and the caller returns the surrounding page frame.
        if (!page) return &c;
    }
    return nullptr;
}
}  // namespace

Control* Form::control_at(int x, int y) const { return hit(controls_, x, y); }

Value Form::param(size_t n) const {
    // param(1) is params_[0]. The test for n >= 1 keeps n - 1 from wrapping around at zero.
    return n >= 1 && n <= params_.size() ? params_[n - 1] : Value();
}

Runtime& Form::runtime() const {
    if (!runtime_) throw std::logic_error("window " + name_ + " is not open in a runtime");
    return *runtime_;
}

db::DataSession& Form::session() const {
    if (!session_) throw std::logic_error("window " + name_ + " has no data session (not open)");
    return *session_;
}

void Form::Release() {
    if (runtime_ && !closed_) runtime_->release(*this);
}

}  // namespace acc::forms
