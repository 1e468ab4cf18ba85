// The small controls of the class library.
#include "ui/controls/small_controls.h"

#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/runtime.h"

namespace acc::ui {

// ---- labelclick

labelclick::labelclick(std::string name) : forms::Label(std::move(name), "LabelClick") {}

// The cast also gives null for a label that is on no window, so that case throws too.
LabelClickHost& labelclick::host() const {
    auto* h = dynamic_cast<LabelClickHost*>(form());
    if (!h) throw std::logic_error(path() + ": its window does not take LabelClick events");
    return *h;
}

// The window is asked on each move, so the tooltip can change while the mouse stays over the
// label.
void labelclick::MouseMove() { set_tool_tip(host().LabelMouseMove(tag())); }
void labelclick::DblClick() { host().LabelClickDouble(tag()); }
void labelclick::RightClick() { host().LabelClickRight(tag()); }
void labelclick::Click() { host().LabelClickLeft(tag()); }

// ---- button2

button2::button2(std::string name) : Picture(std::move(name), "graphics\\graph.ico") { set_stretch(true); }

// Records the bounds that reset returns to, so it has to run after the window has placed the
// picture and before it grows.
void button2::Init() {
    original_top = top();
    original_left = left();
    original_width = width();
    original_height = height();
    inited_ = true;
}

void button2::MouseMove() {
    if (!inited_) Init();
    // The top serves as the sign of having grown: at 100, 50 with size 40 by 40 it moves to 95, 45
    // with 50 by 50, and further moves find another top and leave it alone.
    if (top() == original_top) move(left() - 5, top() - 5, width() + 10, height() + 10);
    forms::Control::MouseMove();
}

// Leaving with the mouse does not shrink the picture here; it stays grown until this is called.
void button2::reset() {
    if (inited_ && top() != original_top) move(original_left, original_top, original_width, original_height);
}

void button2::MouseDown() { set_border(true); }
void button2::MouseUp() { set_border(false); }

// ---- scroll arrows

scroll_arrow::scroll_arrow(std::string name, const Shape& shape) : Box(std::move(name)) {
    set_tag("dnc");
    set_pointer(shape.pointer);
    set_border(shape.border);
    move(-1, -1, 24, 24);
    // With head 'v' the strokes start at x 2 and 10, both 8 high: "\" then "/" gives a V, "/" then
    // "\" a peak. Sideways, head 'l' puts "/" at y 4 and "\" at y 11, so they meet at the stem's
    // left end (4, 11); head 'r' swaps the heights and they meet at its right end (19, 11).
    for (int i = 0; i < 3; ++i) {
        auto& line = add<Line>("Line" + std::to_string(i + 1));
        // Line1 is the stem; Line2 and Line3 form the head.
        if (i == 0) line.move(4, 11, shape.widths[i], 0);
        else if (shape.head == 'v') line.move(2 + 8 * (i - 1), 4, shape.widths[i], 8);
        // Sideways, the two strokes meet at one end of the stem, one above it and one below:
        // pointing left, the rising stroke is the upper one; pointing right, the falling one.
        else line.move(4, (shape.slants[i - 1] == '/') == (shape.head == 'l') ? 4 : 11, shape.widths[i], 7);
        if (i > 0) line.set_slant(shape.slants[i - 1]);
        line.set_border_colour(normal_colour);
        // The lines lie over the box and would otherwise keep the clicks that hit them.
        line.on_click = [this] { Click(); };
        line.on_right_click = [this] { RightClick(); };
    }
}

void scroll_arrow::colour(forms::Colour c) {
    for (const auto& child : children())
        if (auto* line = dynamic_cast<Line*>(child.get())) line->set_border_colour(c);
}

void scroll_arrow::resetcolor() { colour(normal_colour); }

void scroll_arrow::MouseEnter() {
    colour(highlight_colour);
    forms::Control::MouseEnter();
}

void scroll_arrow::MouseLeave() {
    colour(normal_colour);
    forms::Control::MouseLeave();
}

scroll_down::scroll_down(std::string name)
    : scroll_arrow(std::move(name), {Pointer::down_arrow, false, {15, 10, 10}, {'\\', '/'}}) {}
scroll_up::scroll_up(std::string name)
    : scroll_arrow(std::move(name), {Pointer::up_arrow, false, {15, 10, 10}, {'/', '\\'}}) {}
scroll_right::scroll_right(std::string name)
    : scroll_arrow(std::move(name), {Pointer::normal, true, {15, 15, 15}, {'/', '\\'}, 'r'}) {}
scroll_left::scroll_left(std::string name)
    : scroll_arrow(std::move(name), {Pointer::normal, true, {15, 15, 15}, {'/', '\\'}, 'l'}) {}

// ---- background_image

background_image::background_image(std::string name, std::string picture) : Picture(std::move(name), std::move(picture)) {
    set_stretch(true);
}

void background_image::Click() { if (parent()) parent()->Click(); }
void background_image::DblClick() { if (parent()) parent()->DblClick(); }
void background_image::MouseEnter() { if (parent()) parent()->MouseEnter(); }
void background_image::MouseLeave() { if (parent()) parent()->MouseLeave(); }
void background_image::RightClick() { if (parent()) parent()->RightClick(); }
// Unlike the other events, which are dropped when there is no container, a move then goes to the
// window.
void background_image::MouseMove() {
    if (parent())
        parent()->MouseMove();
    else if (form())
        form()->MouseMove();
}

// ---- numberbox

numberbox::numberbox(std::string name, Value initial) : forms::TextBox(std::move(name), std::move(initial)) {}

void numberbox::GotFocus() {
    justgotfocus = true;
    forms::TextBox::GotFocus();
}

// The first digit or point uses up the flag, so later ones are typed normally. Other keys leave it
// set. The selection is set before the base class handles the key, since that is what inserts it.
bool numberbox::KeyPress(int key, int shift_state) {
    if (justgotfocus && (key == '.' || (key >= '0' && key <= '9'))) {
        justgotfocus = false;
        sel_start_ = 1;
        sel_length_ = 20;
        changed();
    }
    return forms::TextBox::KeyPress(key, shift_state);
}

// ---- combolist

combolist::combolist(std::string name) : Box(std::move(name)) {
    // Closed, all parts share one row of 22: the text takes 138 and the button 22, together the
    // full width of 160.
    move(-1, -1, 160, 22);
    auto& l = add<forms::ListBox>("List1");
    list_ = &l;
    l.move(0, 0, 160, 22);
    l.set_tab_index(1);
    auto& t = add<forms::TextBox>("Text1");
    text_ = &t;
    t.move(0, 0, 138, 22);
    t.set_tab_index(2);
    auto& b = add<forms::Button>("cmd_drop_down");
    drop_down_ = &b;
    b.set_picture("graphics\\scrolldown.jpg");
    b.move(138, 0, 22, 22);
    b.set_tab_index(3);

    b.on_click = [this] { open_list(); };
    t.on_click = [this] { close_list(); };
    l.on_click = [this] { choose(); };
    // Enter takes the current item; Tab, back Tab and Escape close without choosing. Both ways
    // give the focus back to the text box, and the remaining keys are left to the list.
    l.on_key_press = [this](int key, int) {
        if (key == forms::key::enter) {
            choose();
            return true;
        }
        if (key == forms::key::tab || key == forms::key::backtab || key == forms::key::escape) {
            close_list();
            form()->runtime().set_focus(text());
            return true;
        }
        return false;
    };
}

forms::ListBox& combolist::list() const { return *list_; }
forms::TextBox& combolist::text() const { return *text_; }
forms::Button& combolist::drop_down() const { return *drop_down_; }

int combolist::parent_height() const {
    if (parent()) return parent()->height();
    return form() ? form()->height() : 0;
}

// Must run once the box is placed and before it first opens or closes, because close_list moves
// the box back to original_top.
void combolist::Init() {
    anchored_bottom_ = parent_height() / 2 < top();
    original_top = top();
}

void combolist::GotFocus() {
    forms::Control::GotFocus();
    form()->runtime().set_focus(text());
}

void combolist::LostFocus() {
    close_list();
    forms::Control::LostFocus();
}

void combolist::open_list() {
    int th = text().height();
    if (parent_height() / 2 > top()) {
        // In a parent 400 high, a top of 100 gives a box of 290, which ends 10 above the parent's
        // bottom edge. The list then starts at 21, overlapping a text box of 22 by one pixel so
        // that their edges coincide.
        move(left(), top(), width(), parent_height() - top() - 10);
        list().move(0, th - 1, list().width(), height() - th);
    } else {
        // Worked out before the move, which changes top() to 10. A top of 300 gives 290; with a
        // text box of 22 the list gets 268 and the text and button go below it.
        int h = top() - 10;
        move(left(), 10, width(), h);
        list().move(0, 0, list().width(), h - th);
        text().move(text().left(), h - th, text().width(), th);
        drop_down().move(drop_down().left(), h - th, drop_down().width(), drop_down().height());
    }
    // The list needs the focus for its key handler to receive Enter and Escape.
    form()->runtime().set_focus(list());
}

void combolist::close_list() {
    int th = text().height();
    // A list that opened downwards starts below the text, so its top is not 0 and the box has not
    // moved. A top of 0 means it opened upwards or is closed already, and the box goes to
    // original_top. This test has to come before the list is shrunk and moved to 0 below.
    if (list().top() != 0)
        list().move(0, 0, list().width(), list().height());
    else
        move(left(), original_top, width(), height());
    list().move(0, 0, list().width(), th);
    move(left(), top(), width(), th);
    text().move(text().left(), 0, text().width(), th);
    drop_down().move(drop_down().left(), 0, drop_down().width(), drop_down().height());
}

// With no item selected the index is not above 0 and the text becomes empty. Valid is called by
// hand so that a choice is checked like typed input, and before the list closes.
void combolist::choose() {
    forms::ListBox& l = list();
    listindex = l.list_index();
    text().set_value(l.list_index() > 0 ? l.value() : Value(std::string()));
    text().Valid();
    close_list();
    form()->runtime().set_focus(text());
}

}  // namespace acc::ui
