// The styled buttons: their members, start colours, looks and the enable rule.
#include "ui/controls/styled_buttons.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frame/session.h"
#include "platform/forms/form.h"

namespace acc::ui {

using forms::rgb;

namespace {

// Whether a picture file exists; relative names are read from the program folder.
bool picture_exists(const forms::Control& c, const std::string& name) {
    std::string p = name;
    // Picture names use backslashes, which are not separators on every platform.
    std::replace(p.begin(), p.end(), '\\', '/');
    std::filesystem::path path(p);
    // The program folder comes from the session of an open window. Without one, or with an empty
    // folder, a relative name is looked up from the working directory.
    if (path.is_relative() && c.form() && c.form()->is_open()) {
        const std::string& base = frame::Session::of(*c.form()).program.default_path;
        if (!base.empty()) path = std::filesystem::path(base) / path;
    }
    // With an error code the test returns false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The picture of a button switched off (its "BW" twin, when there is one) or on.
void switch_picture(Picture& img, bool on) {
    const std::string& p = img.picture();
    if (p.size() < 4) return;
    // Takes for granted an extension of three letters: "graphics\picture.png" splits into
    // "graphics\picture" and "png", and its twin is "graphics\pictureBW.png".
    std::string name = p.substr(0, p.size() - 4), ext = p.substr(p.size() - 3);
    if (!on) {
        std::string bw = name + "BW." + ext;
        // Without a twin the normal picture stays, and the button shows its state by its colours
        // alone.
        if (picture_exists(img, bw)) img.set_picture(bw);
        return;
    }
    // Strips the suffix in upper or lower case, so the name of a normal picture must not end in BW
    // itself. The cast is needed because toupper is undefined for negative characters.
    if (name.size() >= 2 && std::toupper(static_cast<unsigned char>(name[name.size() - 2])) == 'B' &&
        std::toupper(static_cast<unsigned char>(name.back())) == 'W')
        name.resize(name.size() - 2);
    img.set_picture(name + "." + ext);
}

DrawnShape& rounded(forms::Control& parent, const char* name, int curvature) {
    auto& s = parent.add<DrawnShape>(name);
    s.set_curvature(curvature);
    return s;
}

// The two flags in the calls below read as hidden, then keeping proportions: "true, true" is a
// picture that waits unseen until a look shows it.
Picture& picture(forms::Control& parent, const char* name, const char* file, bool hidden, bool proportional) {
    auto& p = parent.add<Picture>(name, file);
    p.set_visible(!hidden);
    p.set_keep_proportions(proportional);
    return p;
}

}  // namespace

// Red is in the lowest byte and blue in the third. Each part stops at 0: (30, 10, 200) darkened by
// 20 gives (10, 0, 180), and black stays black.
forms::Colour darker(forms::Colour c, int by) {
    int r = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>((c >> 16) & 0xFF);
    return rgb(std::max(0, r - by), std::max(0, g - by), std::max(0, b - by));
}

// ---- styled_button

styled_button::styled_button(std::string name) : Box(std::move(name)) { move(-1, -1, 120, 40); }

// Each constructor calls this last, so the front is added after the parts it covers. It takes the
// mouse in their place and hands the events on to the button.
void styled_button::add_front(int curvature, bool hand) {
    // Kept for enable, which switches the pointer of a hand front and leaves other fronts alone.
    front_hand_ = hand;
    auto& f = rounded(*this, "button_front", curvature);
    front_ = &f;
    f.set_transparent(true);
    if (hand) f.set_pointer(Pointer::hand);
    f.on_mouse_move = [this] { MouseMove(); };
    f.on_mouse_leave = [this] { MouseLeave(); };
    f.on_click = [this] { Click(); };
    f.on_right_click = [this] { RightClick(); };
}

// The three part pointers are filled by the derived constructors, so these accessors may be used
// only after those have set them.
Picture& styled_button::button_image() const { return *image_; }
WrapLabel& styled_button::button_text() const { return *text_; }
DrawnShape& styled_button::button_front() const { return *front_; }

// start() takes the colours the parts have now as the normal ones. It should therefore run after
// the window has set its own colours and before a hover or a switch changes them; calling it again
// reads them anew.
void styled_button::Init() {
    start();
    started_ = true;
}

void styled_button::ensure_started() {
    if (!started_) Init();
}

// Starting comes first, or the off colours could later be read as the normal ones. An unchanged
// state returns early, so the looks and the picture are switched only on a real change.
void styled_button::enable(bool on) {
    ensure_started();
    if (enabled() == on) return;
    switch_picture(button_image(), on);
    if (on)
        on_look();
    else
        off_look();
    if (front_hand_) button_front().set_pointer(on ? Pointer::hand : Pointer::normal);
    button_text().set_enabled(on);
    set_enabled(on);
}

// Runs on each move over the button, so a hover look must give the same result when applied
// repeatedly. A button switched off keeps its look but still reports the move.
void styled_button::MouseMove() {
    ensure_started();
    if (enabled()) hover_look();
    forms::Control::MouseMove();
}

void styled_button::MouseLeave() {
    ensure_started();
    if (enabled()) normal_look();
    forms::Control::MouseLeave();
}

// The front is not disabled along with the button and still forwards its clicks, so they are
// stopped here.
void styled_button::Click() {
    if (enabled()) forms::Control::Click();
}

void styled_button::RightClick() {
    if (enabled()) forms::Control::RightClick();
}

// ---- button_std1, button_std2

button_std1::button_std1(std::string name) : button_std1(std::move(name), 1) {}

// Both kinds fill the same members and share the looks below; they differ in pictures, curvature
// and the order in which the parts are added. Each starts with the normal border shown and the
// other two hidden, which is the state normal_look returns to.
button_std1::button_std1(std::string name, int kind) : styled_button(std::move(name)) {
    if (kind == 1) {
        set_pointer(Pointer::hand);
        (background_ = &rounded(*this, "button_background", 55))->set_back_colour(rgb(255, 255, 255));
        border_high_ = &picture(*this, "button_border_high", "graphics\\button4-blue-high.png", true, true);
        border_disabled_ = &picture(*this, "button_border_disabled", "graphics\\button4-grey.png", true, true);
        border_norm_ = &picture(*this, "button_border_norm", "graphics\\button4-blue-norm.png", false, true);
        image_ = &picture(*this, "button_image", "graphics\\picture.png", false, false);
        (text_ = &add<WrapLabel>("button_text"))->set_fore_colour(rgb(0, 0, 0));
        add_front(50, true);
    } else {
        // White is also the starting back colour, so hovering over this kind changes the border
        // and text but not the fill, unless the window gives it another colour.
        background_highlight = rgb(255, 255, 255);
        (background_ = &rounded(*this, "button_background", 45))->set_back_colour(rgb(255, 255, 255));
        border_disabled_ = &picture(*this, "button_border_disabled", "graphics\\button5-grey.png", true, true);
        border_high_ = &picture(*this, "button_border_high", "graphics\\button5-blue-high.png", true, true);
        image_ = &picture(*this, "button_image", "graphics\\picture.png", false, false);
        (text_ = &add<WrapLabel>("button_text"))->set_fore_colour(rgb(0, 0, 0));
        border_norm_ = &picture(*this, "button_border_norm", "graphics\\button5-blue-norm.png", false, true);
        add_front(20, true);
    }
}

button_std2::button_std2(std::string name) : button_std1(std::move(name), 2) {}

void button_std1::start() {
    background_normal = background_->back_colour();
    text_normal = button_text().fore_colour();
    // A text without a colour of its own counts as black. Since black cannot get darker, the
    // default text looks the same under the mouse.
    text_highlight = darker(text_normal.value_or(rgb(0, 0, 0)), 20);
}

void button_std1::hover_look() {
    background_->set_back_colour(background_highlight);
    button_text().set_fore_colour(text_highlight);
    border_high_->set_visible(true);
    border_norm_->set_visible(false);
}

// Undoes hover_look with the colours read by start; the two must stay exact opposites, or traces
// of the hover remain.
void button_std1::normal_look() {
    background_->set_back_colour(background_normal);
    button_text().set_fore_colour(text_normal);
    border_norm_->set_visible(true);
    border_high_->set_visible(false);
}

// Swaps the normal border for the grey one; on_look swaps them back. The text is greyed
// separately, by enable.
void button_std1::off_look() {
    background_->set_back_colour(rgb(240, 240, 240));
    border_disabled_->set_visible(true);
    border_norm_->set_visible(false);
}

void button_std1::on_look() {
    background_->set_back_colour(background_normal);
    border_norm_->set_visible(true);
    border_disabled_->set_visible(false);
}

// ---- button_std3

button_std3::button_std3(std::string name) : styled_button(std::move(name)) {
    // Starts hidden: at rest this button is just picture and text, and the background appears
    // while the mouse is over it.
    background_image_ = &picture(*this, "button_background_image", "graphics\\button7-blue-norm.png", true, true);
    image_ = &picture(*this, "button_image", "graphics\\picture.png", false, true);
    (text_ = &add<WrapLabel>("button_text"))->set_fore_colour(rgb(0, 0, 0));
    add_front(20, true);
}

void button_std3::start() {
    text_normal = button_text().fore_colour();
    text_highlight = darker(text_normal.value_or(rgb(0, 0, 0)), 20);
}

void button_std3::hover_look() {
    button_text().set_fore_colour(text_highlight);
    background_image_->set_visible(true);
}

void button_std3::normal_look() {
    button_text().set_fore_colour(text_normal);
    background_image_->set_visible(false);
}

// ---- button

button::button(std::string name) : styled_button(std::move(name)) {
    set_tag("dnc");
    (back2_ = &rounded(*this, "button_back2", 50))->set_back_colour(rgb(225, 225, 225));
    auto& back = rounded(*this, "button_back", 50);
    back_ = &back;
    back.set_border_width(2);
    back.set_back_colour(rgb(255, 255, 255));
    back.set_tag("dnc");
    auto& text = add<WrapLabel>("button_text", "  Button Text");
    text_ = &text;
    text.set_tag("dnc");
    image_ = &picture(*this, "button_image", "graphics\\picture.bmp", false, false);
    image_->set_tag("dnc");
    add_front(50, true);
    button_front().set_tag("dnc");
}

// The two highlights and the disabled colour are set here, so values assigned before Init are
// overwritten. The lower shape's highlight equals its normal colour, which means that hovering
// changes just the upper one until another value is assigned.
void button::start() {
    background_color = back_->back_colour();
    background2_color = back2_->back_colour();
    background2_highlight = background2_color;
    background_highlight = rgb(205, 242, 254);
    background2_disabled = rgb(200, 200, 200);
}

void button::hover_look() {
    back_->set_back_colour(background_highlight);
    back2_->set_back_colour(background2_highlight);
}

void button::normal_look() {
    back_->set_back_colour(background_color);
    back2_->set_back_colour(background2_color);
}

// Switching off recolours the lower shape alone; the upper one keeps the colour it has.
void button::off_look() { back2_->set_back_colour(background2_disabled); }
void button::on_look() { back2_->set_back_colour(background2_color); }

// ---- button_browse

button_browse::button_browse(std::string name) : styled_button(std::move(name)) {
    (background_ = &rounded(*this, "button_background", 0))->set_back_colour(rgb(255, 255, 255));
    image_ = &picture(*this, "button_image", "graphics\\folder1-16.bmp", false, false);
    (text_ = &add<WrapLabel>("button_text", "button_text"))->set_fore_colour(rgb(39, 129, 183));
    // Square corners and no hand, so enable leaves the pointer as it is.
    add_front(0, false);
}

// Only the fill is read from the button. The looks set fixed text and border colours, so a text
// colour given by the window lasts until the first hover.
void button_browse::start() { background_color_norm = background_->back_colour(); }

void button_browse::hover_look() {
    auto& bg = *background_;
    bg.set_border_colour(rgb(39, 129, 183));
    bg.set_back_colour(background_highlight);
    button_text().set_fore_colour(rgb(0, 0, 0));
}

void button_browse::normal_look() {
    auto& bg = *background_;
    bg.set_border_colour(rgb(45, 184, 252));
    bg.set_back_colour(background_color_norm);
    button_text().set_fore_colour(rgb(39, 129, 183));
}

// ---- button3

button3::button3(std::string name) : Box(std::move(name)) {
    move(-1, -1, 100, 40);
    auto& img = add<Picture>("Image1", "graphics\\testbutton1.jpg");
    image_ = &img;
    img.set_stretch(true);
    auto& lbl = add<forms::Label>("Label1", "Button");
    label_ = &lbl;
    lbl.move(0, 0, 50, 16);
    lbl.set_fore_colour(rgb(0, 0, 0));
    // Picture and label cover the box, so both pass their events on. The click is checked for a
    // disabled button here, the move inside MouseMove.
    for (forms::Control* c : {static_cast<forms::Control*>(&img), static_cast<forms::Control*>(&lbl)}) {
        c->on_mouse_move = [this] { MouseMove(); };
        c->on_click = [this] {
            if (enabled()) Click();
        };
    }
}

Picture& button3::image() const { return *image_; }
forms::Label& button3::label() const { return *label_; }

// Needs the final placement, because both sets of bounds derive from it. In whole numbers, a
// button at 200, 100 of 100 by 40 grows to 195, 98 with 110 by 44. MouseMove and reset tell the
// states apart by the top, so the height must be at least 20 for it to shift.
void button3::Init() {
    original_top = top();
    original_left = left();
    original_width = width();
    original_height = height();
    expanded_top = top() - height() * 5 / 100;
    expanded_left = left() - width() * 5 / 100;
    expanded_width = width() + width() * 10 / 100;
    expanded_height = height() + height() * 10 / 100;
    inited_ = true;
    Resize();
}

// Has to follow each change of size, since the parts do not adapt by themselves. A label 50 wide
// starts at 25 in a button of 100 and at 30 in one of 110, so it stays centred.
void button3::Resize() {
    image().move(0, 0, width(), height());
    forms::Label& l = label();
    l.move(width() / 2 - l.width() / 2, height() / 2 - l.height() / 2, l.width(), l.height());
}

void button3::MouseMove() {
    if (!inited_) Init();
    // Once grown, the top differs and further moves do nothing here, which keeps the button from
    // growing again and again.
    if (enabled() && top() == original_top) {
        move(expanded_left, expanded_top, expanded_width, expanded_height);
        Resize();
    }
    forms::Control::MouseMove();
}

// Does not ask whether the button is enabled, so one disabled while grown can still return to its
// size.
void button3::reset() {
    if (inited_ && top() != original_top) {
        move(original_left, original_top, original_width, original_height);
        Resize();
    }
}

void button3::MouseDown() {
    if (enabled()) image().set_border(true);
}

// Not tied to the enabled state, so the border also goes when the button was disabled between
// press and release.
void button3::MouseUp() { image().set_border(false); }

void button3::enable() {
    set_enabled(true);
    label().set_fore_colour(rgb(0, 0, 0));
}

// The grey is set by hand, and enable puts back black rather than a colour the window may have
// given the label.
void button3::disable() {
    set_enabled(false);
    label().set_fore_colour(rgb(150, 150, 150));
}

}  // namespace acc::ui
