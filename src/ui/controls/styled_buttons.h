// Buttons drawn from shapes, pictures and a label, with a picture, a caption and a
// hover look, in place of the plain command button.
//
// Five of them (`button_std1`, `button_std2`, `button_std3`, `button`,
// `button_browse`) are containers whose topmost member `button_front` takes the mouse
// and passes it to the container: the window binds the container's click (and right
// click, and mouse movement for its help line) and switches it with `enable`. The
// sixth, `button3`, is a picture with a centred caption that grows under the mouse.
//
// A window sets per instance the picture of `button_image` and the caption of
// `button_text`, and may replace `background_highlight` before the button starts. The
// button takes its start colours at its first use, or when the window calls `Init`.
// Switched off, a button shows the monotone twin of its picture when a file with "BW"
// before the extension exists (relative names are read from the program folder).
#pragma once

#include <optional>
#include <string>

#include "platform/forms/control.h"
#include "ui/controls/drawn.h"

namespace acc::ui {

using OptColour = std::optional<forms::Colour>;

// The shared body of the five container buttons.
class styled_button : public Box {
public:
    // Switches the button on or off; nothing happens when it is already so.
    void enable(bool on);
    // Takes the start colours (done by itself at the first use).
    void Init();

    Picture& button_image() const;
    WrapLabel& button_text() const;
    DrawnShape& button_front() const;

    // The container's events, passed on from button_front: the hover look and the
    // window's own handlers; clicks reach the window only while the button is on.
    void MouseMove() override;
    void MouseLeave() override;
    void Click() override;
    void RightClick() override;

protected:
    explicit styled_button(std::string name);
    // Adds button_front on top of the members added so far.
    void add_front(int curvature, bool hand);
    virtual void start() = 0;
    virtual void hover_look() = 0;
    virtual void normal_look() = 0;
    virtual void off_look() = 0;
    virtual void on_look() = 0;
    void ensure_started();
    bool front_hand_ = true;

    // The button's parts, as each kind makes them (nullptr where a kind has none).
    DrawnShape* background_ = nullptr;
    DrawnShape* back_ = nullptr;
    DrawnShape* back2_ = nullptr;
    Picture* border_high_ = nullptr;
    Picture* border_disabled_ = nullptr;
    Picture* border_norm_ = nullptr;
    Picture* background_image_ = nullptr;
    Picture* image_ = nullptr;
    WrapLabel* text_ = nullptr;
    DrawnShape* front_ = nullptr;

private:
    bool started_ = false;
};

// Login window style: rounded, a picture border that lights up.
class button_std1 : public styled_button {
public:
    explicit button_std1(std::string name);
    OptColour background_highlight = forms::rgb(186, 232, 254);
    OptColour background_normal, text_normal, text_highlight;

protected:
    button_std1(std::string name, int kind);
    void start() override;
    void hover_look() override;
    void normal_look() override;
    void off_look() override;
    void on_look() override;
};

// As button_std1, with the second set of border pictures.
class button_std2 : public button_std1 {
public:
    explicit button_std2(std::string name);
};

// Exit window style: a background picture that shows under the mouse.
class button_std3 : public styled_button {
public:
    explicit button_std3(std::string name);
    OptColour text_normal, text_highlight;

protected:
    void start() override;
    void hover_look() override;
    void normal_look() override;
    void off_look() override {}
    void on_look() override {}
};

// Two rounded shapes that change colour.
class button : public styled_button {
public:
    explicit button(std::string name);
    OptColour background_color, background2_color, background2_highlight, background_highlight, background2_disabled;

protected:
    void start() override;
    void hover_look() override;
    void normal_look() override;
    void off_look() override;
    void on_look() override;
};

// A small browse button with a folder picture.
class button_browse : public styled_button {
public:
    explicit button_browse(std::string name);
    OptColour background_color_norm;
    OptColour background_highlight = forms::rgb(255, 255, 255);

protected:
    void start() override;
    void hover_look() override;
    void normal_look() override;
    void off_look() override {}
    void on_look() override {}
};

// A picture with a centred caption that grows under the mouse.
class button3 : public Box {
public:
    explicit button3(std::string name);
    int original_top = 0, original_left = 0, original_width = 0, original_height = 0;
    int expanded_top = 0, expanded_left = 0, expanded_width = 0, expanded_height = 0;

    Picture& image() const;
    forms::Label& label() const;

    void reset();
    void enable();
    void disable();
    void Init();
    void MouseUp();
    void MouseMove() override;
    void MouseDown();
    void Resize();

private:
    bool inited_ = false;
    Picture* image_ = nullptr;
    forms::Label* label_ = nullptr;
};

// The colour with `by` taken from each of its red, green and blue parts, none below 0.
forms::Colour darker(forms::Colour c, int by);

}  // namespace acc::ui
