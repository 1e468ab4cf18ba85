// The elements of the document layout designer: free text, data field, message, notes,
// tax table, image, line and rectangle, and the grid line of the drawing areas.
//
// An element named "layout..." is a palette element: it stays on the host's palette and
// dragging it onto a layout page makes the host create a placed element. A placed element
// lies in the drawing area `container1` of a page of the host's `pageframe2`, named by its
// band ("header", "footer", "linedetail") and its index in the host's band list. Every
// element shows pointer guides and the position read-out as the pointer moves over it,
// keeps the point it is held by in its offset text (`Tag`), moves by drag and drop with
// snapping to the host's grid, moves with its item group, opens its property dialog at a
// right-button release and hides itself when the dialog hands back "*DELETE*".
//
// Each element also carries the layout element it stands for (`model`), which the host
// loads and saves and the property dialogs edit.
#pragma once

#include <string>

#include "frame/layout/layout.h"
#include "platform/forms/control.h"
#include "ui/controls/drawn.h"
#include "ui/layout_designer/layout_host.h"

namespace acc::ui::layout {

// The text a property dialog hands back to remove its element.
inline constexpr const char* kDelete = "*DELETE*";

// The pixels of one centimetre of the layout on the designer's pages.
inline constexpr int kPixelsPerCm = 40;

// The host of a control's window; nullptr when the window hosts no elements.
layout_host* host_of(const forms::Control& c);

// A number right-aligned in a field of `width` characters (asterisks when it does not fit),
// and the number at the start of a text (0 when there is none).
std::string str_field(long long n, int width);
long long val(const std::string& s);
// n snapped to the nearest multiple of grid, a half away from zero.
int snap(int n, int grid);

// What every element class does alike.
class element {
public:
    element(forms::Control& self, int tab_allowance);
    virtual ~element() = default;

    forms::Control& control() const { return self_; }
    // A palette element: its name begins with "layout" (without regard to case).
    bool is_palette() const;

    bool selected = false;
    int mouse_left = 0, mouse_top = 0;  // the pointer at the press that began a group drag
    std::string page_number;            // the layout page the element lies on ("2": detail line)
    std::string supexpr;                // carried for the host and the dialog
    int start_left = 0, start_top = 0;  // carried for the host
    std::string Comment;                // image: which image it shows

    // The layout element it stands for, and the element's pixels it was last written from.
    frame::layout::Element model;
    int model_left = -1, model_top = -1, model_width = -1, model_height = -1;

    // The property dialog its right-button release opens.
    virtual std::string dialog_name() const = 0;
    // Whether the class carries `supexpr` (the message does not).
    virtual bool has_supexpr() const { return true; }
    // Size on the page (a line element's is its line's).
    virtual int drawn_width() const { return self_.width(); }
    virtual int drawn_height() const { return self_.height(); }
    virtual void set_size(int width, int height);
    // After a move by a drop and after deletion (the data element's markers follow).
    virtual void moved() {}
    virtual void deleted() {}

    // The events, with the button, the modifier keys and the pointer in window pixels.
    void pointer_move(int button, int shift, int x, int y);
    void pointer_down(int button, int shift, int x, int y);
    void pointer_up(int button, int shift, int x, int y);
    void drag_drop(forms::Control& dragged, int x, int y);

    // Opens the property dialog and deletes the element when it hands back "*DELETE*".
    void properties();

private:
    forms::Control& self_;
    int tab_allowance_;
};

// The element part of a control; nullptr when it is none.
element* element_of(forms::Control& c);

// Moves a dragged placed element to the drop at (x, y), keeping its grab point under the
// pointer, when the host's move check allows; snaps it to the grid and lets its markers
// follow. False when refused.
bool move_to_drop(layout_host& host, element& dragged, int x, int y);

// An element class over a base control.
template <class Base>
class element_on : public Base, public element {
public:
    template <class... Args>
    element_on(std::string name, int tab_allowance, Args&&... args)
        : Base(std::move(name), std::forward<Args>(args)...), element(*this, tab_allowance) {}
    // The pointer's place in the window: the control's corner plus its place in the control.
    void PointerMove(const forms::PointerEvent& e) override {
        pointer_move(e.button, e.shift, this->window_left() + e.x, this->window_top() + e.y);
        Base::MouseMove();
    }
    void MouseDown(const forms::PointerEvent& e) override {
        pointer_down(e.button, e.shift, this->window_left() + e.x, this->window_top() + e.y);
    }
    void MouseUp(const forms::PointerEvent& e) override {
        pointer_up(e.button, e.shift, this->window_left() + e.x, this->window_top() + e.y);
    }
    void DragDrop(forms::Control& dragged, int x, int y) override { drag_drop(dragged, x, y); }
};

class layout_text : public element_on<forms::Label> {
public:
    explicit layout_text(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_text"; }
};

// A data field. On the detail line's page it has two marker lines on page 1 of the host's
// layout pages, outside the drawing area: its name + "_line1" at its left edge and its
// name + "_line2" at its right edge.
class layout_data : public element_on<forms::Label> {
public:
    explicit layout_data(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_data"; }
    std::string print_format;
    std::string data_type;
    int rulerlines = 1;
    // Sets the markers from the element's left and width (page "2" only).
    void moved() override;
    void deleted() override;
    // The two markers on the header's page that show where a detail line's field falls;
    // the host makes them with the element (page "2" only).
    forms::Control* marker_left = nullptr;
    forms::Control* marker_right = nullptr;
};

class layout_message : public element_on<WrapLabel> {
public:
    explicit layout_message(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_message"; }
    bool has_supexpr() const override { return false; }
};

class layout_notes : public element_on<WrapLabel> {
public:
    explicit layout_notes(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_message"; }
};

class layout_tax_table : public element_on<forms::Label> {
public:
    explicit layout_tax_table(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_message"; }
};

// An image; `Comment` says which: an image attached to the document's record
// ("sl_th->th_ifile" or "sp_tr->tr_image" and its number), "Image" a picture file,
// "Barcode", "QRcode", anything else the logo.
class layout_image : public element_on<Picture> {
public:
    explicit layout_image(std::string name);
    std::string dialog_name() const override;
    std::string imagedata;
    std::string xml;
};

// A line: a container holding one line, `Line1`, that passes every pointer event and drop
// to the container (the place in the line becomes the place in the container).
class layout_line : public element_on<Box> {
public:
    explicit layout_line(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_line"; }
    Line& Line1() const { return *line_; }
    int drawn_width() const override;
    int drawn_height() const override;
    void set_size(int width, int height) override;

private:
    Line* line_;
};

class layout_rectangle : public element_on<DrawnShape> {
public:
    explicit layout_rectangle(std::string name);
    std::string dialog_name() const override { return "setup_layout_field_rectangle"; }
};

// A grid line of a drawing area: no element behaviour; the pointer and the drops act over
// it as over the area beneath.
class layout_grid_line : public Line {
public:
    explicit layout_grid_line(std::string name);
    void PointerMove(const forms::PointerEvent& e) override;
    void MouseDown(const forms::PointerEvent& e) override;
    void MouseUp(const forms::PointerEvent& e) override;
    void DragDrop(forms::Control& dragged, int x, int y) override;
    void DragOver(forms::Control& dragged, int x, int y) override;
    void Click() override;
    void RightClick() override;
};

}  // namespace acc::ui::layout
