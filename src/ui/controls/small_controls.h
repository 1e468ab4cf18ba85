// Small controls that windows place where a plain control falls short:
//
// - `labelclick`: a label that reports its mouse events to its window by its tag;
// - `button2`: a picture that grows around its centre under the mouse;
// - `scroll_down`, `scroll_up`, `scroll_right`, `scroll_left`: arrows drawn from three
//   lines that light up under the mouse and pass their clicks to the arrow;
// - `background_image`: a picture that passes its mouse events to its container;
// - `numberbox`: a number box whose first digit after getting the focus replaces it;
// - `combolist`: a drop-down list that opens downwards or upwards, whichever side of
//   its window or page has room.
//
// Controls have no start event of their own: the window calls `Init` of a `button2` or
// `combolist` from its own Init once it has placed them.
#pragma once

#include <string>

#include "platform/forms/control.h"
#include "ui/controls/drawn.h"

namespace acc::ui {

// What a window that places `labelclick` labels provides.
class LabelClickHost {
public:
    virtual ~LabelClickHost() = default;
    // The tooltip to show for the label that carries the tag.
    virtual std::string LabelMouseMove(const std::string& tag) = 0;
    virtual void LabelClickDouble(const std::string& tag) = 0;
    virtual void LabelClickRight(const std::string& tag) = 0;
    virtual void LabelClickLeft(const std::string& tag) = 0;
};

class labelclick : public forms::Label {
public:
    explicit labelclick(std::string name);
    void MouseMove() override;
    void DblClick() override;
    void RightClick() override;
    void Click() override;

private:
    LabelClickHost& host() const;
};

class button2 : public Picture {
public:
    explicit button2(std::string name);
    int original_top = 0, original_left = 0, original_width = 0, original_height = 0;

    void reset();
    void Init();
    void MouseMove() override;
    void MouseDown();
    void MouseUp();

private:
    bool inited_ = false;
};

// The shared body of the four scroll arrows.
class scroll_arrow : public Box {
public:
    static constexpr forms::Colour normal_colour = forms::rgb(102, 179, 255);
    static constexpr forms::Colour highlight_colour = forms::rgb(0, 100, 255);

    void resetcolor();
    void MouseEnter() override;
    void MouseLeave() override;

protected:
    struct Shape {
        Pointer pointer;
        bool border;
        int widths[3];
        char slants[2];  // of Line2 and Line3
        char head = 'v';  // 'l' or 'r': the head points left or right from the stem's end
    };
    scroll_arrow(std::string name, const Shape& shape);

private:
    void colour(forms::Colour c);
};

class scroll_down : public scroll_arrow {
public:
    explicit scroll_down(std::string name);
};
class scroll_up : public scroll_arrow {
public:
    explicit scroll_up(std::string name);
};
class scroll_right : public scroll_arrow {
public:
    explicit scroll_right(std::string name);
};
class scroll_left : public scroll_arrow {
public:
    explicit scroll_left(std::string name);
};

class background_image : public Picture {
public:
    explicit background_image(std::string name, std::string picture = {});
    void Click() override;
    void DblClick() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove() override;
    void RightClick() override;
};

class numberbox : public forms::TextBox {
public:
    explicit numberbox(std::string name, Value initial = Value(Decimal()));
    bool justgotfocus = false;
    // The selection that the next typed character replaces (0-based start).
    int sel_start() const { return sel_start_; }
    int sel_length() const { return sel_length_; }

    void GotFocus() override;
    bool KeyPress(int key, int shift_state) override;

private:
    int sel_start_ = 0;
    int sel_length_ = 0;
};

class combolist : public Box {
public:
    explicit combolist(std::string name);
    int listindex = 0;     // the item chosen last
    int original_top = 0;  // the container's top when it started

    forms::ListBox& list() const;
    forms::TextBox& text() const;
    forms::Button& drop_down() const;
    // Whether the text box and button keep to the container's bottom edge.
    bool anchored_bottom() const { return anchored_bottom_; }
    bool is_open() const { return height() > text().height(); }

    void Init();
    void GotFocus() override;
    void LostFocus() override;
    // The drop-down button: opens the list below or above the text.
    void open_list();
    // Closes the list back to the height of the text box.
    void close_list();

private:
    int parent_height() const;
    void choose();
    bool anchored_bottom_ = false;
    // Its parts, made with it.
    forms::ListBox* list_ = nullptr;
    forms::TextBox* text_ = nullptr;
    forms::Button* drop_down_ = nullptr;
};

}  // namespace acc::ui
