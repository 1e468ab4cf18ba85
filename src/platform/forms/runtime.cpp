// The window runtime: open and release, the window stack, event dispatch with the
// error hook, user actions, the child-window register and cascade placement.
#include "platform/forms/runtime.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/db/session.h"
#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/names.h"
#include "platform/sys/text.h"

namespace acc::forms {

namespace {
// Takes windows from opening to closing and turns user actions into their events. An action first
// checks that its target can be reached, then runs the window's code through dispatch, or through
// ask for events that answer yes or no; both mark the window busy and route errors to the
// observers and the error hook. Window code may close its own window at many steps, so callers
// test alive() or closed_ between events. A closed window leaves the stack at once but is
// destroyed only when the outermost Scope ends. The first entry of the stack is the front window.
std::atomic<uint64_t> next_handle{1};

// A window counts as gone as soon as its release is requested, even while its Unload has yet to
// run.
bool alive(const Form& f) { return !f.release_requested() && f.is_open(); }
}  // namespace

// Counts nested runtime calls; released windows are destroyed when the outermost ends,
// so no event code or caller is left holding a destroyed window.
class Runtime::Scope {
public:
    explicit Scope(Runtime& rt) : rt_(rt) { ++rt_.depth_; }
    // Runs on a throw as well, so the count stays right for the callers further out.
    ~Scope() {
        if (--rt_.depth_ == 0) rt_.purge();
    }
    // A copy would take one from the count that it never added.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Runtime& rt_;
};

// ---- ValueArray

ValueArray::ValueArray(size_t rows, size_t cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}

// Keeps the cells that lie in both the old and the new size; the others start as default values. A
// cell's index depends on the column count, so the cells must be moved one by one: going from 2x3
// to 3x2, cell (2,2) moves from index 1*3+1 = 4 to index 1*2+1 = 3.
void ValueArray::dimension(size_t rows, size_t cols) {
    std::vector<Value> cells(rows * cols);
    for (size_t r = 0; r < std::min(rows, rows_); ++r)
        for (size_t c = 0; c < std::min(cols, cols_); ++c) cells[r * cols + c] = std::move(cells_[r * cols_ + c]);
    rows_ = rows;
    cols_ = cols;
    cells_ = std::move(cells);
}

// Rows and columns count from 1, so in an array of three columns (2,1) is index 1*3+0 = 3, and a
// zero is refused like a number that is too high.
Value& ValueArray::operator()(size_t r, size_t c) {
    if (r < 1 || r > rows_ || c < 1 || c > cols_)
        throw std::out_of_range("array cell (" + std::to_string(r) + "," + std::to_string(c) + ") outside " +
                                std::to_string(rows_) + "x" + std::to_string(cols_));
    return cells_[(r - 1) * cols_ + (c - 1)];
}

// Borrows the range check of the other overload; nothing is written through the cast.
const Value& ValueArray::operator()(size_t r, size_t c) const {
    return const_cast<ValueArray&>(*this)(r, c);
}

// ---- Construction

Runtime::Runtime(db::Environment& env, UiServices& ui, Registry& registry)
    : env_(env), ui_(ui), registry_(registry) {}

// Windows still open are marked closed and destroyed without their Unload. The stack goes first
// because it only points at windows that open_ and closed_ own.
Runtime::~Runtime() {
    for (Form* f : stack_) f->closed_ = true;
    stack_.clear();
    closed_.clear();
    open_.clear();
}

// ---- Observers

void Runtime::add_observer(RuntimeObserver* o) {
    // A null pointer or an observer already listed is ignored, so no observer is told twice.
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Runtime::remove_observer(RuntimeObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

// Goes through a copy of the list, so an observer may add or remove observers while it is being
// told; the change counts from the next call on.
template <class Tell>
void Runtime::tell(const Tell& fn) {
    // A session has an observer or two: those are noted on the stack, not in a new vector.
    constexpr size_t few = 4;
    const size_t n = observers_.size();
    if (n == 0) return;
    if (n > few) {
        for (RuntimeObserver* o : std::vector(observers_)) fn(*o);
        return;
    }
    RuntimeObserver* told[few];
    std::copy(observers_.begin(), observers_.end(), told);
    for (size_t i = 0; i < n; ++i) fn(*told[i]);
}

// Silent until open_impl sets announced_ after Load and Init, so observers get no changes of a
// window that may still be refused. The two methods below keep the same rule.
void Runtime::notify_form(Form& f) {
    if (!f.announced_) return;
    tell([&](RuntimeObserver& o) { o.form_changed(f); });
}

void Runtime::notify_control(Form& f, Control& c) {
    if (!f.announced_) return;
    tell([&](RuntimeObserver& o) { o.control_changed(f, c); });
}

void Runtime::notify_focus(Form& f) {
    if (!f.announced_) return;
    tell([&](RuntimeObserver& o) { o.focus_changed(f, f.focus_); });
}

// ---- Event locations

std::string& Runtime::where_room() {
    // There is one string per nesting depth. Code run by dispatch is at least one level deeper and
    // writes to another string, so it cannot overwrite the text its caller passed in. A second
    // where_of at the same depth does overwrite the first, so the result must be used before then.
    const size_t at = static_cast<size_t>(depth_);
    while (wheres_.size() <= at) wheres_.emplace_back();
    return wheres_[at];
}

const std::string& Runtime::where_of(const Form& f, std::string_view event) {
    std::string& w = where_room();
    w.assign(f.name());
    w += '.';
    w += event;
    return w;
}

const std::string& Runtime::where_of(const Control& c, std::string_view event) {
    std::string& w = where_room();
    c.where_into(w, event);
    return w;
}

// ---- Dispatch

bool Runtime::dispatch(Form* form, const std::string& where, const std::function<void()>& fn) {
    // Holds off purge, so the window can still be read after fn even when fn closed it.
    Scope scope(*this);
    env_.advance_epoch();
    struct Running {
        Runtime& rt;
        Form* f;
        // Raises the counts here and lowers them in the destructor, so they balance when fn
        // throws. While busy_ is above zero, do_release only notes the request.
        Running(Runtime& r, Form* form) : rt(r), f(form) {
            if (f) {
                ++f->busy_;
                rt.running_.push_back(f);
            }
        }
        ~Running() {
            if (f) {
                --f->busy_;
                rt.running_.pop_back();
            }
        }
    };
    bool ok = true;
    {
        Running running(*this, form);
        try {
            fn();
        } catch (const PassThroughError&) {
            // Passes by both the observers and the error hook.
            throw;
        } catch (const std::exception& e) {
            // Comes before the test for a hook, so observers hear of the error even when it
            // travels on to the caller.
            tell([&](RuntimeObserver& o) { o.error_raised(e, where); });
            if (!error_hook_) throw;
            ok = false;
            // The window still counts as running here, so a hook that releases it only leaves a
            // request, which the step after this block carries out.
            error_hook_(e, where);
        }
    }
    // A window that asked to close while its own code ran closes now.
    if (form && form->busy_ == 0 && form->release_requested_ && !form->closed_ && !form->closing_)
        do_release(*form);
    return ok;
}

// Gives false when fn says no and also when fn raised an error that the hook took. Callers that
// must tell the two apart have to use dispatch.
bool Runtime::ask(Form* form, const std::string& where, const std::function<bool()>& fn) {
    bool answer = false;
    bool ok = dispatch(form, where, [&] { answer = fn(); });
    return ok && answer;
}

// ---- Opening

Form* Runtime::open(std::string_view name, std::vector<Value> params) {
    // The callback may deal with an unknown name itself; when it returns true no window is opened.
    // Otherwise create supplies the placeholder.
    if (unregistered_window && !registry_.has(name) && unregistered_window(name)) return nullptr;
    return open_impl(registry_.create(name), std::move(params), false, nullptr);
}

Form* Runtime::open(std::unique_ptr<Form> form, std::vector<Value> params) {
    return open_impl(std::move(form), std::move(params), false, nullptr);
}

// Forces the window to be modal and hands back its return_value. The result is an empty value when
// Load or Init refused.
Value Runtime::call(std::string_view name, std::vector<Value> params) {
    Value result;
    if (unregistered_window && !registry_.has(name) && unregistered_window(name)) return result;
    open_impl(registry_.create(name), std::move(params), true, &result);
    return result;
}

Value Runtime::call(std::unique_ptr<Form> form, std::vector<Value> params) {
    Value result;
    open_impl(std::move(form), std::move(params), true, &result);
    return result;
}

Form* Runtime::doform(std::string_view name, std::vector<Value> params) {
    if (params.size() > 4) throw std::invalid_argument("doform passes at most four parameters");
    std::string n(name);
    // The width of the main window picks the variant: with app_form_width at 1000, "orders"
    // becomes "orders_1" in a main window 800 wide and "orders_2" in one of exactly 1000.
    std::string variant = n + (ui_.main_window_size().width < app_form_width ? "_1" : "_2");
    // Falls back to the plain name only when that is registered and the variant is not.
    if (!registry_.has(variant) && registry_.has(n)) variant = n;
    if (unregistered_window && !registry_.has(variant) && !registry_.has(n + "_1") && !registry_.has(n + "_2") &&
        unregistered_window(n))
        return nullptr;
    return open(variant, std::move(params));
}

// Takes a window through Load, Init and Activate, and through its modal run if it has one. Each
// step may close the window, so closed_ is tested after each, and null is returned for a closed
// window because the outermost Scope will destroy it. The result pointer, when given, receives a
// value on each return.
Form* Runtime::open_impl(std::unique_ptr<Form> owned, std::vector<Value> params, bool force_modal, Value* result) {
    if (!owned) throw std::invalid_argument("no window to open");
    Scope scope(*this);
    Form& f = *owned;
    Form* opener = running_form();
    f.params_ = std::move(params);
    // A window opened from another window's running code shares that window's data session. With
    // private_session, or with no opener, it gets a new one unless it already has its own.
    if (!f.private_session && opener) f.session_ = opener->session_;
    if (!f.session_) f.session_ = std::make_shared<db::DataSession>(env_);
    f.runtime_ = this;
    f.handle_ = next_handle++;
    if (force_modal) f.modal_ = true;
    // While app_modal is above zero, each new window is made modal and loses its close box,
    // whatever its class set.
    if (app_modal > 0) {
        f.modal_ = true;
        f.close_box_ = false;
    }
    // The window is listed and at the front of the stack before Load runs, so a look-up from its
    // own Load code already finds it.
    open_.push_back(std::move(owned));
    stack_.insert(stack_.begin(), &f);

    auto drop = [&] {
        // Load refused or failed: the window never was; no Unload.
        stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
        if (active_ == &f) active_ = nullptr;
        f.closed_ = true;
        f.closed();
        for (auto it = open_.begin(); it != open_.end(); ++it)
            if (it->get() == &f) {
                closed_.push_back(std::move(*it));
                open_.erase(it);
                break;
            }
    };
    // open passes no result pointer, so the value is then simply dropped.
    auto give = [&](Value v) {
        if (result) *result = std::move(v);
    };

    bool loaded = false, inited = false;
    f.for_each_control([](Control& c) {
        if (c.kind() == ControlKind::Label) static_cast<Label&>(c).mark_design();
    });
    try {
        // opening() goes first, and Load does not run when it refuses.
        loaded = ask(&f, where_of(f, "Load"), [&] { return f.opening() && f.Load(); });
        // Load may have released its own window. dispatch has then closed it, Unload included, so
        // drop must not run as well.
        if (f.closed_) {
            give(f.return_value);
            return nullptr;
        }
        if (!loaded) {
            drop();
            give(Value());
            return nullptr;
        }
        inited = ask(&f, where_of(f, "Init"), [&] { return f.Init(); });
    } catch (...) {
        // No error hook: the half-opened window goes before the error travels on.
        if (!f.closed_) drop();
        throw;
    }
    // After a good Load, a refusal by Init closes the window the normal way, with Unload; a
    // refused Load goes through drop without it.
    if (!f.closed_ && !inited) do_release(f);
    if (f.closed_) {
        // A window that closed itself in an Init that agreed still hands back its value; a
        // refusing Init hands back an empty one.
        give(inited ? f.return_value : Value());
        return nullptr;
    }
    f.announced_ = true;
    // The former window's Deactivate runs in here and may close the new window, hence the test
    // that follows.
    focus_window(&f);
    if (f.closed_) {
        give(f.return_value);
        return nullptr;
    }
    tell([&](RuntimeObserver& o) { o.form_opened(f); });
    dispatch(&f, where_of(f, "Activate"), [&] { f.Activate(); });
    if (f.closed_) {
        give(f.return_value);
        return nullptr;
    }
    if (f.modal_) {
        // Runs inside this call's Scope, so windows closed in the meantime stay in memory at least
        // until the modal run is over.
        ui_.run_modal(*this, f);
        give(f.return_value);
        // The modal run may return with the window still open; then the caller gets it like any
        // other open window.
        return f.closed_ ? nullptr : &f;
    }
    give(Value());
    return &f;
}

// ---- Closing

void Runtime::release(Form& form) {
    Scope scope(*this);
    do_release(form);
}

// Runs Unload, takes the window off the stack, and then activates the window that has come to the
// front unless activate_next is false. The window itself moves to closed_ and lives on until
// purge.
void Runtime::do_release(Form& f, bool activate_next) {
    // closing_ keeps a release made by the Unload code from starting a second close.
    if (f.closed_ || f.closing_ || f.runtime_ != this) return;
    // The window's own code is still on the call stack, so only the request is noted; dispatch
    // calls again when the last of that code has returned.
    if (f.busy_ > 0) {
        f.release_requested_ = true;
        return;
    }
    Scope scope(*this);
    f.release_requested_ = true;
    f.closing_ = true;
    // Noted before Unload, because only closing the front window should activate another one.
    Form* old_front = front();
    auto finish = [&] {
        f.closing_ = false;
        f.closed_ = true;
        f.focus_ = nullptr;
        // With active_ empty, the later focus_window call finds no former window and runs no
        // Deactivate for the closed one.
        if (active_ == &f) active_ = nullptr;
        f.closed();
        stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
        for (auto it = open_.begin(); it != open_.end(); ++it)
            if (it->get() == &f) {
                // Ownership passes to closed_ instead of ending here, since callers further out
                // may still be using the window. The erase makes the iterator invalid, so the loop
                // must end at once.
                closed_.push_back(std::move(*it));
                open_.erase(it);
                break;
            }
    };
    try {
        dispatch(&f, where_of(f, "Unload"), [&] { f.Unload(); });
    } catch (...) {
        finish();  // the window closes even when its Unload failed
        throw;
    }
    finish();
    // The holder is a control of the closed window and would dangle after purge. The buttons held
    // go with it, so the next press starts from none.
    if (pointer_holder_ && pointer_holder_->form() == &f) pointer_holder_ = nullptr, buttons_held_ = 0;
    if (drag_source_ && drag_source_->form() == &f) drag_source_ = nullptr;
    if (f.announced_)
        tell([&](RuntimeObserver& o) { o.form_closed(f); });
    // The window that comes to the front is activated again.
    Form* now = front();
    // The window behind may itself be waiting to close, in which case it gets no Activate.
    if (activate_next && old_front == &f && now && alive(*now)) {
        focus_window(now);
        tell([&](RuntimeObserver& o) { o.form_activated(*now); });
        dispatch(now, where_of(*now, "Activate"), [now] { now->Activate(); });
    }
}

void Runtime::release_form(std::string_view name) {
    // Takes the match nearest the front when several open windows share the name.
    if (Form* f = find_form(name)) release(*f);
}

void Runtime::release_all() {
    // Keeps each pointer in the copied stack valid to the end of the loop, even when one window's
    // Unload closes another; do_release then skips the one already closed.
    Scope scope(*this);
    // Front-most first, without re-activating the windows behind; a window whose code
    // is running closes when that code returns.
    for (Form* f : std::vector(stack_)) do_release(*f, false);
}

// Called by the outermost Scope. Calling it at a greater depth would destroy windows whose code or
// callers are still running.
void Runtime::purge() { closed_.clear(); }

// Counts windows that are still in Load or Init too, as they join the stack before those run.
int Runtime::forms_open(std::string_view name) const {
    int n = 0;
    for (const Form* f : stack_)
        if (detail::same_name(f->name(), name)) ++n;
    return n;
}

// Compares pointers only and does not read the window it is asked about.
bool Runtime::is_open(const Form* form) const {
    return form && std::find(stack_.begin(), stack_.end(), form) != stack_.end();
}

Form* Runtime::find_form(std::string_view name) const {
    for (Form* f : stack_)
        if (detail::same_name(f->name(), name)) return f;
    return nullptr;
}

// ---- Stack

int Runtime::stack_position(const Form& form) const {
    // The front window is 1, the one behind it 2, and 0 means that the window is not on the stack.
    auto it = std::find(stack_.begin(), stack_.end(), &form);
    return it == stack_.end() ? 0 : static_cast<int>(it - stack_.begin()) + 1;
}

// Prefers the window whose code is running over the front one, and leaves its stack position in
// app_parm_data(1,1), or 0 when no window is found.
Form* Runtime::get_form_object() {
    Form* f = running_form();
    if (!f) f = front();
    app_parm_data(1, 1) = Value(f ? stack_position(*f) : 0);
    return f;
}

// Changes the order only; focus_window and Activate are the caller's part.
void Runtime::bring_to_front(Form& f) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
    stack_.insert(stack_.begin(), &f);
}

void Runtime::focus_window(Form* next) {
    // active_ moves on before Deactivate runs, so that code already sees the new window as the
    // active one. The new window's Activate is left to the caller.
    Form* old = active_;
    active_ = next;
    if (!old || old == next || !old->announced_ || !is_open(old) || !alive(*old)) return;
    dispatch(old, where_of(*old, "Deactivate"), [old] { old->Deactivate(); });
}

// ---- Child-window register

int Runtime::register_form(Form& child, Form& parent) {
    // Handles given by open_impl start at 1, so a parent_handle of 0 can mark a free row. Rows are
    // reused and not removed, which keeps the numbers already handed out right: after row 2 of 3
    // is freed, the next child gets row 2.
    RegisterRow row{&child, child.handle(), parent.handle()};
    for (size_t i = 0; i < register_.size(); ++i)
        if (register_[i].parent_handle == 0) {
            register_[i] = row;
            return static_cast<int>(i) + 1;
        }
    register_.push_back(row);
    return static_cast<int>(register_.size());
}

void Runtime::unregister_form(int row) {
    // A row number outside the register is ignored. The child's entries stay in the freed row
    // until it is reused.
    if (row >= 1 && row <= static_cast<int>(register_.size())) register_[row - 1].parent_handle = 0;
}

void Runtime::unload_forms(Form& parent) {
    Scope scope(*this);
    // Goes by index and reads the size anew each round, because the Unload code of a child may
    // register or unregister windows meanwhile.
    for (size_t i = 0; i < register_.size(); ++i) {
        if (register_[i].parent_handle == 0 || register_[i].parent_handle != parent.handle()) continue;
        uint64_t h = register_[i].child_handle;
        // Looks for the handle among the open windows instead of following the row's child
        // pointer, which may belong to a window destroyed since. The copy is needed because
        // release changes the stack.
        for (Form* f : std::vector(stack_))
            if (f->handle() == h) release(*f);
    }
}

// ---- Placement

void Runtime::formpos(Form& form) {
    // Without a cascade step only the top is set; the left edge stays as it is.
    if (app_offset == 0) {
        form.set_top(app_offset_top_start);
        return;
    }
    form.set_left(formleft_for(form));
    form.set_top(formtop_for(form));
}

// Moves the shared cascade on as well as reading it, so two calls give two places. With app_offset
// 20, a main window 1024 wide and a form 400 wide at left 0, an offset of 40 gives 0+400+40+20+10
// = 470, which fits, so the result is 60. At an offset of 600 the sum is 1030, so the cascade
// starts again at 0.
int Runtime::formleft_for(const Form& form) {
    Size main = ui_.main_window_size();
    if (form.left() + form.width() + app_offset_left + app_offset + 10 > main.width)
        app_offset_left = 0;
    else
        app_offset_left += app_offset;
    return app_offset_left;
}

int Runtime::formtop_for(const Form& form) {
    Size main = ui_.main_window_size();
    // Set one step short of the start, so that the step added below lands on it: with a start of
    // 50 and a step of 20, an offset of 0 becomes 30 and then 50.
    if (app_offset_top < app_offset_top_start) app_offset_top = app_offset_top_start - app_offset;
    if (form.top() + form.height() + app_offset_top + app_offset + 30 > main.height)
        app_offset_top = app_offset_top_start;
    else
        app_offset_top += app_offset;
    return app_offset_top;
}

// Measures the front window and moves the cascade on like formleft_for. Without a cascade step the
// answer is 0 and no window is needed.
int Runtime::formleft() {
    if (app_offset == 0) return 0;
    Form* f = front();
    if (!f) throw std::logic_error("formleft: no window open");
    return formleft_for(*f);
}

// With no cascade step this gives the fixed start and leaves the cascade alone; otherwise the
// front window must exist and the offset moves on.
int Runtime::formtop() {
    if (app_offset == 0) return app_offset_top_start;
    Form* f = front();
    if (!f) throw std::logic_error("formtop: no window open");
    return formtop_for(*f);
}

// Places the window by the mouse and pushes it back inside the right and bottom edges: at x 700
// with offset 10, a form 200 wide in a main window 800 wide would end at 910, so its left becomes
// 600. The limits at 0 come last, so a window larger than the main window keeps its top left
// corner in view.
void Runtime::position_form(Form& form, int offset_x, int offset_y) {
    Point p = ui_.mouse_position();
    Size main = ui_.main_window_size();
    int left = p.x + offset_x;
    int top = p.y + offset_y;
    if (left + form.width() > main.width) left = main.width - form.width();
    if (top + form.height() > main.height) top = main.height - form.height();
    form.set_left(std::max(0, left));
    form.set_top(std::max(0, top));
}

// ---- User actions: checks

void Runtime::check_can_act(const Form& f) const {
    // A window whose release is requested is refused like one that is not on the stack.
    int pos = stack_position(f);
    if (pos == 0 || !alive(f)) throw UserActionError("window " + f.name() + " is not open");
    // Positions count from 1, so these indexes cover just the windows in front. One modal window
    // among them blocks this one; windows behind it do not matter.
    for (int i = 0; i < pos - 1; ++i)
        if (stack_[i]->modal())
            throw UserActionError("window " + f.name() + " is behind the modal window " + stack_[i]->name());
}

// Adds to the window check that the control can be seen and is enabled, so callers may rely on
// form() being set afterwards.
void Runtime::check_can_act(const Control& c) const {
    if (!c.form()) throw UserActionError(c.path() + " is not on a window");
    check_can_act(*c.form());
    if (!c.effectively_visible()) throw UserActionError(c.where({}) + " cannot be reached: it is not visible");
    if (!c.effectively_enabled()) throw UserActionError(c.where({}) + " cannot be reached: it is disabled");
}

// ---- Focus

bool Runtime::move_focus(Form& f, Control* target, bool run_valid) {
    // The order is Valid of the old control, When of the new one, LostFocus, then GotFocus. Both
    // questions come before anything changes, so a refusal leaves the focus where it was. Each
    // event may close the window, which gives false. A null target only takes the focus away.
    Control* old = f.focus_;
    if (old == target) return true;
    // validated_ spares a second Valid when set_value_as_user or tab has already run it with a
    // good answer.
    if (old && run_valid && !old->validated_) {
        if (!ask(&f, where_of(*old, "Valid"), [old] { return old->Valid(); })) return false;
        old->validated_ = true;
        if (!alive(f)) return false;
    }
    if (target) {
        if (!ask(&f, where_of(*target, "When"), [target] { return target->When(); })) return false;
        if (!alive(f)) return false;
    }
    if (old) {
        // During LostFocus no control has the focus, so code that asks does not find the one being
        // left.
        f.focus_ = nullptr;
        dispatch(&f, where_of(*old, "LostFocus"), [old] { old->LostFocus(); });
        if (!alive(f)) return false;
    }
    if (target) {
        f.focus_ = target;
        // Arriving at a control makes its Valid due again for the next time it is left.
        target->validated_ = false;
        notify_focus(f);
        // An error in GotFocus gives false although the focus has already moved.
        if (!dispatch(&f, where_of(*target, "GotFocus"), [target] { target->GotFocus(); })) return false;
        if (!alive(f)) return false;
    } else {
        notify_focus(f);
    }
    return true;
}

// Takes the focus off the window's control without giving it to another; with run_valid the
// control's Valid can still refuse.
bool Runtime::leave_focus(Form& f, bool run_valid) { return move_focus(f, nullptr, run_valid); }

bool Runtime::set_focus(Control& c) {
    Scope scope(*this);
    check_can_act(c);
    // Checked before move_focus, so the control losing the focus gets no events for a target that
    // cannot take it.
    if (!c.focusable()) throw UserActionError(c.where({}) + ": a " + kind_name(c.kind()) + " takes no focus");
    return move_focus(*c.form(), &c, true);
}

namespace {
// Adds the focusable controls below c depth first, a container ahead of its children. Siblings go
// by tab_index, and the stable sort keeps their existing order where the numbers are equal. A
// hidden or disabled child is skipped with all that it contains.
void tab_walk(Control& c, std::vector<Control*>& out) {
    std::vector<Control*> kids;
    for (const auto& k : c.children()) kids.push_back(k.get());
    std::stable_sort(kids.begin(), kids.end(), [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
    for (Control* k : kids) {
        if (!k->effectively_visible() || !k->effectively_enabled()) continue;
        if (k->focusable()) out.push_back(k);
        tab_walk(*k, out);
    }
}
}  // namespace

bool Runtime::tab(Form& f, bool backwards) {
    std::vector<Control*> top;
    for (const auto& c : f.controls()) top.push_back(c.get());
    std::stable_sort(top.begin(), top.end(), [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
    std::vector<Control*> order;
    for (Control* c : top) {
        if (!c->effectively_visible() || !c->effectively_enabled()) continue;
        if (c->focusable()) order.push_back(c);
        tab_walk(*c, order);
    }
    // With nothing to move to, the key counts as handled and the old control's Valid is not run.
    if (order.empty()) return true;
    Control* old = f.focus_;
    // Valid runs once, before any other control is tried; the move at the end therefore passes
    // false for run_valid.
    if (old && !old->validated_) {
        if (!ask(&f, where_of(*old, "Valid"), [old] { return old->Valid(); })) return false;
        old->validated_ = true;
        if (!alive(f)) return false;
    }
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == old) at = i;
    // When the focus is on no listed control, start so that the first step lands on an end of the
    // list: with five controls, forwards goes from 4 to 0 and backwards from 0 to 4.
    if (at < 0) at = backwards ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, so n is added and the remainder
        // taken again: (0-1) % 5 is -1, which becomes 4.
        Control* cand = order[((at + (backwards ? -step : step)) % n + n) % n];
        // All the way round, and each other control refused in its When: the focus stays and this
        // is no failure.
        if (cand == old) return true;
        if (ask(&f, where_of(*cand, "When"), [cand] { return cand->When(); })) return move_focus(f, cand, false);
        if (!alive(f)) return false;
    }
    return true;
}

// ---- User actions

bool Runtime::set_value_as_user(Control& c, Value v) {
    Scope scope(*this);
    // These checks and the switch below come before the first event, so a value that is refused
    // there changes neither the focus nor the control.
    check_can_act(c);
    if (!c.is_input()) throw UserActionError(c.where({}) + ": a " + kind_name(c.kind()) + " takes no value");
    if (c.read_only()) throw UserActionError(c.where({}) + " is read-only");
    Form& f = *c.form();
    int combo_index = 0;
    switch (c.kind()) {
    case ControlKind::TextBox:
    case ControlKind::EditBox:
        v = static_cast<TextBox&>(c).accept_typed(v);
        break;
    case ControlKind::ComboBox: {
        auto& cb = static_cast<ComboBox&>(c);
        // Items count from 1 and 0 means not found, which only an editable combo box accepts as
        // free text.
        combo_index = cb.index_of(v);
        if (combo_index == 0 && !cb.editable())
            throw UserActionError(c.where({}) + ": no item " + v.to_display());
        break;
    }
    case ControlKind::CheckBox:
        if (v.kind() != Value::Kind::Logical && v.kind() != Value::Kind::Integer && v.kind() != Value::Kind::Number)
            throw UserActionError(c.where({}) + ": a check box takes a logical value");
        break;
    case ControlKind::OptionGroup: {
        // 0 is accepted along with 1 up to the number of options. With no options listed there is
        // no upper limit.
        auto& og = static_cast<OptionGroup&>(c);
        if (v.kind() != Value::Kind::Integer || v.integer() < 0 ||
            (!og.options().empty() && v.integer() > static_cast<int64_t>(og.options().size())))
            throw UserActionError(c.where({}) + ": no option " + v.to_display());
        break;
    }
    case ControlKind::ListBox:
        throw UserActionError(c.where({}) + ": choose a list row with select_row");
    case ControlKind::Grid:
        throw UserActionError(c.where({}) + ": edit a grid cell with set_cell_as_user");
    default:
        break;
    }
    if (!move_focus(f, &c, true)) return false;
    // A value found in the list is set through its position, while free text in an editable combo
    // box goes in as a plain value.
    if (c.kind() == ControlKind::ComboBox && combo_index > 0)
        static_cast<ComboBox&>(c).set_list_index(combo_index);
    else
        c.set_value(std::move(v));
    // An error or a window closed by the handler ends the action; the new value stays in the
    // control.
    if (!dispatch(&f, where_of(c, "InteractiveChange"), [&c] { c.InteractiveChange(); }) || !alive(f)) return false;
    // These kinds also get a Click, after InteractiveChange and before Valid.
    if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::ComboBox || c.kind() == ControlKind::OptionGroup) {
        if (!dispatch(&f, where_of(c, "Click"), [&c] { c.Click(); }) || !alive(f)) return false;
    }
    // The value is kept even when Valid refuses. validated_ is set only on a good answer, so that
    // move_focus need not ask again.
    bool ok = ask(&f, where_of(c, "Valid"), [&c] { return c.Valid(); });
    if (ok) c.validated_ = true;
    return ok;
}

bool Runtime::type_as_user(Control& c, Value v) {
    Scope scope(*this);
    check_can_act(c);
    if (c.kind() != ControlKind::TextBox && c.kind() != ControlKind::EditBox)
        throw UserActionError(c.where({}) + ": a " + kind_name(c.kind()) + " is not typed into");
    if (c.read_only()) throw UserActionError(c.where({}) + " is read-only");
    Form& f = *c.form();
    // The typed value is converted before the focus moves, and the converted value is the one
    // stored.
    v = static_cast<TextBox&>(c).accept_typed(v);
    if (!move_focus(f, &c, true)) return false;
    c.set_value(std::move(v));
    // Ends here, without the Valid that set_value_as_user goes on to run.
    return dispatch(&f, where_of(c, "InteractiveChange"), [&c] { c.InteractiveChange(); });
}

bool Runtime::choose_item(ComboBox& combo, const Value& value) { return set_value_as_user(combo, value); }

bool Runtime::click(Control& c) {
    Scope scope(*this);
    check_can_act(c);
    Form& f = *c.form();
    // A check box takes the full path of set_value_as_user, so one click brings InteractiveChange,
    // Click and Valid.
    if (c.kind() == ControlKind::CheckBox) {
        if (c.read_only()) throw UserActionError(c.where({}) + " is read-only");
        const Value& v = c.value();
        bool on = static_cast<CheckBox&>(c).checked();
        // A logical check box toggles true/false; a numeric one 1/0.
        if (v.kind() == Value::Kind::Logical || v.is_null()) return set_value_as_user(c, Value(!on));
        return set_value_as_user(c, Value(on ? 0 : 1));
    }
    if (c.focusable()) {
        // A cancel button takes the focus without the Valid of the control being left, so the user
        // can get out of a field that holds a wrong entry.
        bool cancel = c.kind() == ControlKind::Button && static_cast<Button&>(c).is_cancel();
        if (!move_focus(f, &c, !cancel)) return false;
    }
    return dispatch(&f, where_of(c, "Click"), [&c] { c.Click(); });
}

bool Runtime::dbl_click(Control& c) {
    Scope scope(*this);
    check_can_act(c);
    Form& f = *c.form();
    // Moves the focus with Valid as a click would, but sends no Click of its own.
    if (c.focusable() && !move_focus(f, &c, true)) return false;
    return dispatch(&f, where_of(c, "DblClick"), [&c] { c.DblClick(); });
}

bool Runtime::right_click(Control& c) {
    Scope scope(*this);
    check_can_act(c);
    // The focus stays where it is, and no Valid runs.
    return dispatch(c.form(), where_of(c, "RightClick"), [&c] { c.RightClick(); });
}

bool Runtime::mouse_enter(Control& c) {
    Scope scope(*this);
    // Only the window must be reachable and the control visible, so a disabled control still gets
    // this event and shows its help text.
    check_can_act(*c.form());
    if (!c.effectively_visible()) throw UserActionError(c.where({}) + " is not visible");
    if (!c.help_text().empty()) c.form()->set_help_line(c.help_text());
    const bool ok = dispatch(c.form(), where_of(c, "MouseEnter"), [&c] { c.MouseEnter(); });
    // Read after the event, so a pointer shape set by the handler shows at once; an error in the
    // handler does not stop this.
    shown_pointer_ = c.pointer();
    return ok;
}

bool Runtime::mouse_leave(Control& c) {
    Scope scope(*this);
    check_can_act(*c.form());
    shown_pointer_ = Pointer::normal;
    return dispatch(c.form(), where_of(c, "MouseLeave"), [&c] { c.MouseLeave(); });
}

namespace {
// A pointer at window pixels (x, y) in the control's own area.
PointerEvent local_event(const Control& c, int x, int y, int button, int shift) {
    // For a control at (100,40) in the window, a pointer at (130,55) becomes (30,15).
    return PointerEvent{x - c.window_left(), y - c.window_top(), button, shift};
}
}  // namespace

bool Runtime::pointer_move(Form& f, int x, int y, int shift) {
    Scope scope(*this);
    check_can_act(f);
    pointer_x_ = x;
    pointer_y_ = y;
    // While a drag is on, moves become DragOver events and no MouseMove is sent.
    if (drag_source_) return drag_over(f, x, y);
    // The control that was pressed keeps receiving moves while buttons are held, even with the
    // pointer outside it, so its local coordinates can be negative.
    Control* c = pointer_holder_ && pointer_holder_->form() == &f ? pointer_holder_ : f.control_at(x, y);
    if (!c) {
        shown_pointer_ = Pointer::normal;
        return false;
    }
    const PointerEvent e = local_event(*c, x, y, pointer_holder_ ? buttons_held_ : 0, shift);
    const bool ok = dispatch(&f, where_of(*c, "MouseMove"), [&] { c->PointerMove(e); });
    shown_pointer_ = c->pointer();
    return ok;
}

bool Runtime::pointer_press(Form& f, int button, int x, int y, int shift) {
    Scope scope(*this);
    check_can_act(f);
    pointer_x_ = x;
    pointer_y_ = y;
    // A second button pressed during a hold goes to the control that already holds the pointer,
    // wherever the pointer is.
    Control* c = pointer_holder_ && pointer_holder_->form() == &f ? pointer_holder_ : f.control_at(x, y);
    if (!c) return false;
    if (!c->effectively_enabled()) throw UserActionError(c->where({}) + " cannot be reached: it is disabled");
    pointer_holder_ = c;
    // Button codes are bits: left (1) and then right (2) gives 3.
    buttons_held_ |= button;
    const PointerEvent e = local_event(*c, x, y, button, shift);
    return dispatch(&f, where_of(*c, "MouseDown"), [&] { c->MouseDown(e); });
}

bool Runtime::pointer_release(Form& f, int button, int x, int y, int shift) {
    Scope scope(*this);
    check_can_act(f);
    pointer_x_ = x;
    pointer_y_ = y;
    // Taken before the holder is cleared, so the last MouseUp still reaches the control that was
    // pressed.
    Control* c = pointer_holder_ && pointer_holder_->form() == &f ? pointer_holder_ : f.control_at(x, y);
    buttons_held_ &= ~button;
    // The hold ends with the last button: from 3, releasing right leaves 1 and keeps the holder,
    // and releasing left then gives 0.
    if (buttons_held_ == 0) pointer_holder_ = nullptr;
    if (!c) return false;
    const PointerEvent e = local_event(*c, x, y, button, shift);
    return dispatch(&f, where_of(*c, "MouseUp"), [&] { c->MouseUp(e); });
}

bool Runtime::drag_over(Form& f, int x, int y) {
    Control* over = f.control_at(x, y);
    if (!over) return false;
    Control* src = drag_source_;
    // Passes window coordinates, unlike the mouse events, which get positions local to the
    // control.
    return dispatch(&f, where_of(*over, "DragOver"), [&] { over->DragOver(*src, x, y); });
}

// Sends no event itself; from now on pointer moves become DragOver until end_drag or the closing
// of the source's window clears the source.
void Runtime::begin_drag(Control& c) { drag_source_ = &c; }

void Runtime::end_drag(bool drop) {
    Control* src = drag_source_;
    // Cleared before DragDrop runs, so pointer moves made from that code are ordinary moves again.
    drag_source_ = nullptr;
    if (!drop || !src || !src->form()) return;
    Form& f = *src->form();
    // The target is sought at the last noted pointer position and only in the source's own window.
    Control* target = f.control_at(pointer_x_, pointer_y_);
    if (!target) return;
    const int x = pointer_x_, y = pointer_y_;
    dispatch(&f, where_of(*target, "DragDrop"), [&] { target->DragDrop(*src, x, y); });
}

namespace {
bool readable_file(const std::string& path) {
    std::error_code ec;
    // The error code argument makes a missing or unreachable path give false instead of throwing.
    // Folders are refused here, and the opening below tests whether the file can be read.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    return std::ifstream(path, std::ios::binary).is_open();
}
}  // namespace

bool Runtime::drop_files(Control& c, const std::vector<std::string>& paths, const PointerEvent& e) {
    Scope scope(*this);
    check_can_act(c);
    if (!c.accepts_files()) throw UserActionError(c.where({}) + " takes no dropped files");
    if (c.read_only()) throw UserActionError(c.where({}) + " is read-only");
    Form& f = *c.form();
    std::vector<std::string> files, refused;
    // Of a readable file and a folder dropped together, the file goes on to the control and the
    // folder is named in the message. One message lists all refused paths.
    for (const std::string& p : paths) (readable_file(p) ? files : refused).push_back(p);
    if (!refused.empty()) {
        std::string text = refused.size() == 1 ? "This is not a file that can be read, so it was not taken:"
                                               : "These are not files that can be read, so they were not taken:";
        for (const std::string& p : refused) text += "\r" + p;
        message_box(text, f.caption(), Icon::Exclamation);
        // Other window code may run while the message is up and close this window.
        if (!alive(f)) return false;
    }
    if (files.empty()) return false;
    note_pointer(c, e);
    return dispatch(&f, where_of(c, "FilesDrop"), [&] { c.FilesDrop(files, e); });
}

bool Runtime::mouse_move(Control& c) {
    Scope scope(*this);
    check_can_act(*c.form());
    if (!c.effectively_visible()) throw UserActionError(c.where({}) + " is not visible");
    // This form has no position, so the control's MouseMove is called directly and the noted
    // pointer position stays as it was.
    const bool ok = dispatch(c.form(), where_of(c, "MouseMove"), [&c] { c.MouseMove(); });
    shown_pointer_ = c.pointer();
    return ok;
}

void Runtime::note_pointer(const Control& c, const PointerEvent& e) {
    // The reverse of local_event: a local (30,15) in a control at (100,40) is noted as (130,55).
    pointer_x_ = c.window_left() + e.x;
    pointer_y_ = c.window_top() + e.y;
}

bool Runtime::mouse_move(Control& c, const PointerEvent& e) {
    Scope scope(*this);
    check_can_act(*c.form());
    if (!c.effectively_visible()) throw UserActionError(c.where({}) + " is not visible");
    note_pointer(c, e);
    // The front end sends the moves of a drag to the control pressed; they pass over
    // whatever lies under the pointer.
    if (drag_source_ && drag_source_->form() == c.form()) return drag_over(*c.form(), pointer_x_, pointer_y_);
    const bool ok = dispatch(c.form(), where_of(c, "MouseMove"), [&c, &e] { c.PointerMove(e); });
    shown_pointer_ = c.pointer();
    return ok;
}

bool Runtime::mouse_down(Control& c, const PointerEvent& e) {
    Scope scope(*this);
    check_can_act(c);
    note_pointer(c, e);
    // The caller has already picked the control, so no pointer holder is set here, unlike in
    // pointer_press.
    return dispatch(c.form(), where_of(c, "MouseDown"), [&c, &e] { c.MouseDown(e); });
}

bool Runtime::mouse_up(Control& c, const PointerEvent& e) {
    Scope scope(*this);
    check_can_act(c);
    note_pointer(c, e);
    return dispatch(c.form(), where_of(c, "MouseUp"), [&c, &e] { c.MouseUp(e); });
}

bool Runtime::mouse_wheel(Control& c, int steps, const PointerEvent& e) {
    Scope scope(*this);
    check_can_act(c);
    return dispatch(c.form(), where_of(c, "MouseWheel"), [&c, steps, &e] { c.MouseWheel(steps, e); });
}

bool Runtime::mouse_move(Form& f) {
    Scope scope(*this);
    check_can_act(f);
    return dispatch(&f, where_of(f, "MouseMove"), [&f] { f.MouseMove(); });
}

bool Runtime::help_line_enter(Form& f) {
    Scope scope(*this);
    check_can_act(f);
    return dispatch(&f, where_of(f, "HelpLineEnter"), [&f] { f.HelpLineEnter(); });
}

bool Runtime::help_line_leave(Form& f) {
    Scope scope(*this);
    check_can_act(f);
    return dispatch(&f, where_of(f, "HelpLineLeave"), [&f] { f.HelpLineLeave(); });
}

// Gives the first button in the walk that has the wanted role and can be used. The walk cannot be
// stopped early, so later controls are passed over once one is found.
Button* Runtime::find_button(Form& f, bool cancel) const {
    Button* found = nullptr;
    f.for_each_control([&](Control& c) {
        if (found || c.kind() != ControlKind::Button) return;
        auto& b = static_cast<Button&>(c);
        if ((cancel ? b.is_cancel() : b.is_default()) && b.effectively_visible() && b.effectively_enabled()) found = &b;
    });
    return found;
}

bool Runtime::press_key(Form& f, int key, int shift_state) {
    Scope scope(*this);
    check_can_act(f);
    bool consumed = false;
    // With key_preview the window sees the key before the control does, and when it consumes the
    // key nothing further happens.
    if (f.key_preview()) {
        if (!dispatch(&f, where_of(f, "KeyPress"), [&] { consumed = f.KeyPress(key, shift_state); })) return false;
        if (consumed || !alive(f)) return true;
    }
    // Read only now, because the window's KeyPress may have moved the focus.
    Control* c = f.focus_;
    if (c) {
        if (!dispatch(&f, where_of(*c, "KeyPress"), [&] { consumed = c->KeyPress(key, shift_state); })) return false;
        if (consumed || !alive(f)) return true;
    }
    // The parameter key does not hide the namespace of the same name, since a name before "::" is
    // never looked up as a variable.
    if (key == key::escape && shift_state == mod::none) {
        if (Button* b = find_button(f, true)) return click(*b);
        return true;
    }
    // Enter presses the focused button, is left alone in an edit box, presses the default button
    // next, and with none of these moves on like Tab.
    if (key == key::enter) {
        if (c && c->kind() == ControlKind::Button) return click(*c);
        if (c && c->kind() == ControlKind::EditBox) return true;
        if (Button* b = find_button(f, false)) return click(*b);
        return tab(f, false);
    }
    if (key == key::tab) return tab(f, (shift_state & mod::shift) != 0);
    if (key == key::backtab) return tab(f, true);
    // Up and Down in a one-row list choose the row above or below, as a click on it would.
    if ((key == key::up || key == key::down) && shift_state == mod::none && c && c->kind() == ControlKind::ListBox) {
        auto& list = static_cast<ListBox&>(*c);
        if (list.multi_select() || list.row_count() == 0) return true;
        // Held within the rows: Down with nothing chosen (index 0) gives row 1, and Up on row 1
        // stays at 1, which the next line treats as handled without events.
        const int row = std::clamp(list.list_index() + (key == key::up ? -1 : 1), 1, list.row_count());
        return row == list.list_index() || select_row(list, row);
    }
    return true;
}

bool Runtime::select_row(ListBox& list, int row) {
    Scope scope(*this);
    check_can_act(list);
    if (row < 1 || row > list.row_count())
        throw UserActionError(list.where({}) + ": no row " + std::to_string(row));
    Form& f = *list.form();
    if (!move_focus(f, &list, true)) return false;
    if (list.multi_select()) {
        // Read before set_list_index, so the toggle goes by the state from before this click.
        bool was = list.selected(row);
        list.set_list_index(row);
        list.set_selected(row, !was);
    } else {
        list.set_list_index(row);
    }
    if (!dispatch(&f, where_of(list, "InteractiveChange"), [&list] { list.InteractiveChange(); }) || !alive(f))
        return false;
    return dispatch(&f, where_of(list, "Click"), [&list] { list.Click(); });
}

bool Runtime::activate_page(PageFrame& pf, int page) {
    Scope scope(*this);
    check_can_act(pf);
    if (page < 1 || page > pf.page_count()) throw UserActionError(pf.where({}) + ": no page " + std::to_string(page));
    Page& p = pf.page(page);
    if (!p.visible() || !p.enabled()) throw UserActionError(p.where({}) + " cannot be chosen");
    // Choosing the page already shown is no change, so neither Valid nor Activate runs.
    if (pf.active_page() == page) return true;
    Form& f = *pf.form();
    // Climbs from the focused control towards the window. If it passes through this page frame,
    // the focus lies on a page about to be hidden and must be given up first; a Valid that refuses
    // keeps the page.
    for (Control* k = f.focus_; k; k = k->parent())
        if (k->parent() == &pf) {
            if (!leave_focus(f, true)) return false;
            break;
        }
    pf.set_active_page(page);
    return dispatch(&f, where_of(p, "Activate"), [&p] { p.Activate(); });
}

bool Runtime::activate_page(PageFrame& pf, std::string_view page_name) {
    // Pages count from 1, and 0 means no page of that name.
    int n = pf.page_index(page_name);
    if (n == 0) throw UserActionError(pf.where({}) + ": no page " + std::string(page_name));
    return activate_page(pf, n);
}

bool Runtime::select_cell(Grid& grid, int row, int col) {
    Scope scope(*this);
    check_can_act(grid);
    if (row < 1 || row > grid.row_count() || col < 1 || col > static_cast<int>(grid.columns().size()))
        throw UserActionError(grid.where({}) + ": no cell " + std::to_string(row) + "," + std::to_string(col));
    Form& f = *grid.form();
    if (!move_focus(f, &grid, true)) return false;
    // Comes after the focus move, so choosing the current cell again still brings the grid the
    // focus but no row or column events.
    if (grid.active_row() == row && grid.active_column() == col) return true;
    // The event gets the new column while the grid still has the old cell active. It can stop the
    // move only by an error or by closing the window.
    if (!dispatch(&f, where_of(grid, "BeforeRowColChange"), [&] { grid.BeforeRowColChange(col); }) || !alive(f))
        return false;
    grid.set_active_cell(row, col);
    return dispatch(&f, where_of(grid, "AfterRowColChange"), [&] { grid.AfterRowColChange(col); });
}

bool Runtime::set_cell_as_user(Grid& grid, int row, int col, Value v) {
    Scope scope(*this);
    check_can_act(grid);
    if (col < 1 || col > static_cast<int>(grid.columns().size()))
        throw UserActionError(grid.where({}) + ": no column " + std::to_string(col));
    GridColumn& column = grid.column(col);
    if (grid.read_only() || column.read_only) throw UserActionError(grid.where({}) + ": column " + column.name + " is read-only");
    // Checks the row and moves the focus and the active cell, so the row and column events come
    // before the new value is stored.
    if (!select_cell(grid, row, col)) return false;
    Form& f = *grid.form();
    grid.set_cell(row, col, std::move(v));
    if (!dispatch(&f, where_of(grid, "InteractiveChange"), [&grid] { grid.InteractiveChange(); }) || !alive(f))
        return false;
    if (!column.valid) return true;
    // The new value stays in the cell even when the column's check refuses it.
    return ask(&f, grid.where(column.name + ".Valid"), [&] { return column.valid(row); });
}

bool Runtime::activate(Form& f) {
    Scope scope(*this);
    check_can_act(f);
    // The front window is not activated again, and no events run.
    if (front() == &f) return true;
    bring_to_front(f);
    focus_window(&f);
    // The former window's Deactivate may have closed this one, and then there is nothing to
    // activate.
    if (!alive(f)) return false;
    tell([&](RuntimeObserver& o) { o.form_activated(f); });
    return dispatch(&f, where_of(f, "Activate"), [&f] { f.Activate(); });
}

bool Runtime::resize(Form& f, int width, int height) {
    Scope scope(*this);
    check_can_act(f);
    // A negative limit means none. The lower limit is applied last and wins: 500 with limits 100
    // and 80 becomes 80 and then 100.
    auto within = [](int v, int low, int high) {
        if (high >= 0 && v > high) v = high;
        return low >= 0 && v < low ? low : v;
    };
    f.set_width(within(width, f.min_width(), f.max_width()));
    f.set_height(within(height, f.min_height(), f.max_height()));
    return dispatch(&f, where_of(f, "Resize"), [&f] { f.Resize(); });
}

bool Runtime::close(Form& f) {
    Scope scope(*this);
    check_can_act(f);
    if (!f.close_box()) throw UserActionError("window " + f.name() + " has no close box");
    // An error in QueryUnload that the hook took counts as a refusal too, so the window stays
    // open.
    if (!ask(&f, where_of(f, "QueryUnload"), [&f] { return f.QueryUnload(); })) return false;
    // If code of the window is still running, the close is only requested here and happens when
    // that code returns; the result is true either way.
    release(f);
    return true;
}

bool Runtime::fire_timer(Timer& t) {
    Scope scope(*this);
    // Does not test for modal windows in front, so timers go on running in the windows behind
    // them.
    if (!t.form() || !alive(*t.form())) throw UserActionError(t.where({}) + ": its window is not open");
    if (!t.enabled() || t.interval() <= 0) return false;
    return dispatch(t.form(), where_of(t, "Timer"), [&t] { t.TimerEvent(); });
}

// ---- Asking the user

Answer Runtime::message_box(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                            int default_button) {
    Message m{text, title, icon, buttons, default_button};
    // Observers are told before the user is asked, so they do not learn the answer here.
    tell([&](RuntimeObserver& o) { o.message_shown(m); });
    return ui_.message_box(m);
}

std::optional<std::string> Runtime::input_box(const std::string& prompt, const std::string& title,
                                              const std::string& default_text) {
    return ui_.input_box(prompt, title, default_text);
}

std::optional<int> Runtime::popup_menu(const std::vector<std::string>& captions) {
    return ui_.popup_menu(captions);
}

// An estimate from the number of characters, not a measurement. Five characters at 10 points take
// 5*6 = 30 wide and 16 high, or 35 wide in bold; adding 0.5 makes the cast round to the nearest
// pixel.
Size UiServices::text_extent(const FontSpec& font, const std::string& text) {
    const double per_char = font.points * (font.bold ? 0.7 : 0.6);
    return Size{static_cast<int>(text::length(text) * per_char + 0.5), static_cast<int>(font.points * 1.6 + 0.5)};
}

// Uses the same 0.6 per point as text_extent does for text that is not bold.
double UiServices::average_char_width(const std::string&, int points) { return points * 0.6; }

// The default saves nothing and says so with false.
bool UiServices::save_image(const Control&, const std::string&) { return false; }

const char* answer_name(Answer a) {
    switch (a) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Abort: return "Abort";
    case Answer::Retry: return "Retry";
    case Answer::Ignore: return "Ignore";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

}  // namespace acc::forms
