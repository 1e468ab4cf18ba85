// The controls of a window: a tree of named objects with inspectable state and events.
//
// Every control has a name unique among its siblings and is reached from its window by
// a dotted path ("pgf.page1.txt_code"). Its state (value, caption, enabled, colours ...)
// is held here and changed only through setters, so the runtime can tell an observer
// (the Qt renderer) what changed. Events are virtual methods named as the windows name
// them; each default calls the matching `on_...` function when one is bound, so a
// window either binds lambdas or derives its own control class.
//
// Events run only through the Runtime (user actions, timers), which wraps them in the
// error dispatch. Calling an event method directly runs it unwrapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/value.h"

namespace acc::forms {

class Form;

// A colour as the stored settings hold it: red + green * 256 + blue * 65536.
using Colour = uint32_t;
constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}

// Where the pointer is and what it does: x and y in pixels of the control's own area
// (its top left is 0, 0), the button pressed or released (1 left, 2 right, 4 middle;
// 0 for a move with no button held) and the shift state (keys.h).
struct PointerEvent {
    int x = 0;
    int y = 0;
    int button = 0;
    int shift = 0;
};

// The mouse pointer shown over a control: the arrow, the pointing hand of a link, and the
// down and up arrows of the drawn scroll and sort controls.
enum class Pointer { normal, hand, down_arrow, up_arrow };

enum class ControlKind {
    Label, TextBox, EditBox, CheckBox, ComboBox, OptionGroup, ListBox, Grid,
    Button, PageFrame, Page, Image, Shape, Timer, Container, HtmlBox, PageView,
};
const char* kind_name(ControlKind k);

class Control {
public:
    Control(ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Controls are made and freed by the hundred with their windows: they come from
    // blocks kept by size, which a freed control's block goes back to.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    Form* form() const { return form_; }
    // Dotted path from the window: "pgf.page1.txt_code".
    std::string path() const;
    // Event location for error reports: "window.path.Event".
    std::string where(std::string_view event) const;
    // The same written into `out` (its room reused).
    void where_into(std::string& out, std::string_view event) const;

    // Children. Names are unique among siblings (compared without regard to case).
    template <class T, class... Args>
    T& add(std::string name, Args&&... args) {
        auto c = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& ref = *c;
        adopt(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    // A direct child by name, or a descendant by dotted path; nullptr when absent.
    Control* find(std::string_view path) const;
    // Removes a direct child (by the reference its maker holds, or by name); false when
    // it is none of this control's children. References to it are gone with it.
    bool remove(const Control& child);
    bool remove(std::string_view name);
    // Moves a direct child in front of its siblings (drawn last).
    void bring_to_front(const Control& child);
    void bring_to_front(std::string_view name);

    // Whether the control takes the keyboard focus (input controls and buttons).
    bool focusable() const;
    // Whether the control takes a value from the user (text, edit, check, combo, option, list, grid).
    bool is_input() const;

    // --- State. Setters tell the runtime's observers when the state changes.
    const Value& value() const { return value_; }
    void set_value(Value v);
    const std::string& caption() const { return caption_; }
    void set_caption(std::string s);
    bool enabled() const { return enabled_; }
    void set_enabled(bool b);
    bool read_only() const { return read_only_; }
    void set_read_only(bool b);
    bool visible() const { return visible_; }
    void set_visible(bool b);
    // Colours: nullopt means the renderer's default.
    std::optional<Colour> fore_colour() const { return fore_colour_; }
    void set_fore_colour(std::optional<Colour> c);
    std::optional<Colour> back_colour() const { return back_colour_; }
    void set_back_colour(std::optional<Colour> c);
    bool font_bold() const { return font_bold_; }
    void set_font_bold(bool b);
    bool font_italic() const { return font_italic_; }
    void set_font_italic(bool b);
    bool font_underline() const { return font_underline_; }
    void set_font_underline(bool b);
    int font_size() const { return font_size_; }  // points; 0 = default
    void set_font_size(int n);
    const std::string& font_name() const { return font_name_; }  // empty = default
    void set_font_name(std::string s);
    const std::string& tool_tip() const { return tool_tip_; }
    void set_tool_tip(std::string s);
    // Shown in the window's help line when the mouse enters the control.
    const std::string& help_text() const { return help_text_; }
    void set_help_text(std::string s);
    // The mouse pointer over the control (the renderer shows it; Runtime::shown_pointer).
    Pointer pointer() const { return pointer_; }
    void set_pointer(Pointer p);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string s);
    int tab_index() const { return tab_index_; }
    void set_tab_index(int n);
    // Geometry in pixels, relative to the parent; -1 = laid out by the renderer.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width = -1, int height = -1);
    // Position of the top left corner in window pixels (unplaced parents count as 0).
    int window_left() const;
    int window_top() const;
    // Whether a point in window pixels lies on the control (placed and sized controls only).
    bool contains_point(int x, int y) const;

    // Enabled and visible up the tree, and on the active page of every page frame above.
    bool effectively_enabled() const;
    bool effectively_visible() const;

    // --- Events. Valid and When may refuse (false).
    std::function<bool()> on_valid;
    std::function<bool()> on_when;
    std::function<void()> on_interactive_change;
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void()> on_got_focus;
    std::function<void()> on_lost_focus;
    // Returns true when the key was consumed (no default handling follows).
    std::function<bool(int key, int shift_state)> on_key_press;
    std::function<void()> on_mouse_enter;
    std::function<void()> on_mouse_leave;
    std::function<void()> on_mouse_move;
    std::function<void()> on_right_click;
    // Pointer events with the pointer's place. The wheel's steps are signed: above 0
    // turned forward (away from the user), below 0 backward.
    std::function<void(const PointerEvent&)> on_mouse_down;
    std::function<void(const PointerEvent&)> on_mouse_up;
    std::function<void(const PointerEvent&)> on_pointer_move;
    std::function<void(int steps, const PointerEvent&)> on_mouse_wheel;
    // A control dragged by Drag was dropped on this one / is over it, the pointer at (x, y)
    // in window pixels (Runtime::pointer_press).
    std::function<void(Control& source, int x, int y)> on_drag_drop;
    std::function<void(Control& source, int x, int y)> on_drag_over;
    // Files dragged in from outside the program (a file manager) and let go over this
    // control: their paths in the order given, and the pointer's place in the control's
    // area. Only a control that takes files (set_accepts_files) is offered them, and only
    // regular files that can be read reach it (Runtime::drop_files).
    std::function<void(const std::vector<std::string>& paths, const PointerEvent&)> on_files_drop;

    virtual bool Valid() { return on_valid ? on_valid() : true; }
    virtual bool When() { return on_when ? on_when() : true; }
    virtual void InteractiveChange() { if (on_interactive_change) on_interactive_change(); }
    virtual void Click() { if (on_click) on_click(); }
    virtual void DblClick() { if (on_dbl_click) on_dbl_click(); }
    virtual void GotFocus() { if (on_got_focus) on_got_focus(); }
    virtual void LostFocus() { if (on_lost_focus) on_lost_focus(); }
    virtual bool KeyPress(int key, int shift_state) { return on_key_press ? on_key_press(key, shift_state) : false; }
    virtual void MouseEnter() { if (on_mouse_enter) on_mouse_enter(); }
    virtual void MouseLeave() { if (on_mouse_leave) on_mouse_leave(); }
    virtual void MouseMove() { if (on_mouse_move) on_mouse_move(); }
    virtual void RightClick() { if (on_right_click) on_right_click(); }
    virtual void MouseDown(const PointerEvent& e) { if (on_mouse_down) on_mouse_down(e); }
    virtual void MouseUp(const PointerEvent& e) { if (on_mouse_up) on_mouse_up(e); }
    // A move with the pointer's place; then the plain MouseMove, so that a control that
    // does not ask where the pointer is still hears of the move.
    virtual void PointerMove(const PointerEvent& e) {
        if (on_pointer_move) on_pointer_move(e);
        MouseMove();
    }
    virtual void MouseWheel(int steps, const PointerEvent& e) { if (on_mouse_wheel) on_mouse_wheel(steps, e); }
    virtual void DragDrop(Control& source, int x, int y) { if (on_drag_drop) on_drag_drop(source, x, y); }
    virtual void DragOver(Control& source, int x, int y) { if (on_drag_over) on_drag_over(source, x, y); }
    virtual void FilesDrop(const std::vector<std::string>& paths, const PointerEvent& e) {
        if (on_files_drop) on_files_drop(paths, e);
    }
    // Whether files dragged in from outside may be dropped on the control.
    bool accepts_files() const { return accepts_files_; }
    void set_accepts_files(bool b);

    // Manual drag of this control: 1 begins it, 2 ends it with a drop on the control under
    // the pointer, 0 ends it without a drop. Only while the window is open.
    void Drag(int action);

protected:
    // Tells the observers that this control's state changed.
    void changed();

private:
    friend class Form;
    friend class Runtime;
    void adopt(std::unique_ptr<Control> c);
    void set_owner(Form* f);

    ControlKind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    Form* form_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    std::vector<uint32_t> child_keys_;  // detail::name_key of each child's name, in their order

    Value value_;
    std::string caption_;
    bool enabled_ = true;
    bool read_only_ = false;
    bool visible_ = true;
    std::optional<Colour> fore_colour_;
    std::optional<Colour> back_colour_;
    bool font_bold_ = false;
    bool font_italic_ = false;
    bool font_underline_ = false;
    int font_size_ = 0;
    std::string font_name_;
    std::string tool_tip_;
    std::string help_text_;
    Pointer pointer_ = Pointer::normal;
    std::string tag_;
    int tab_index_ = 0;
    int left_ = -1, top_ = -1, width_ = -1, height_ = -1;
    bool accepts_files_ = false;

    // Set when Valid passed since the last change by the user; leaving the control
    // then does not run Valid again.
    bool validated_ = false;
};

class Label : public Control {
public:
    explicit Label(std::string name, std::string caption = {});
    // Nothing is drawn behind the text, not even the back colour: what lies below shows
    // through (captions over drawings).
    bool transparent() const { return transparent_; }
    void set_transparent(bool b);
    // The label is as wide as its text in the font it is drawn in, whatever width it was
    // given (its left edge stays).
    bool auto_size() const { return auto_size_; }
    void set_auto_size(bool b);
    // The label shows a value its window fills in (a name, a date, a description beside a
    // code), not a caption: it had no text when the window began to load. A laid-out
    // window puts it beside what it belongs to, never in the caption column.
    bool shows_value() const { return shows_value_; }
    // (The runtime marks the window's labels as the window begins to load.)
    void mark_design() { shows_value_ = caption().empty(); }

private:
    bool transparent_ = false;
    bool auto_size_ = false;
    bool shows_value_ = false;
};

// Single-line typed input. The value keeps its kind (text, number, date ...); the
// renderer parses what the user types into that kind.
class TextBox : public Control {
public:
    explicit TextBox(std::string name, Value initial = Value(std::string()));
    // Display format ("!" turns typed text to capitals, "Z" shows a number of zero as an
    // empty box) and input mask, for the renderer.
    const std::string& format() const { return format_; }
    void set_format(std::string f);
    // The box shows nothing: its format has "Z" and it holds a number of zero (typing
    // nothing into it gives zero again).
    bool shown_blank() const;
    const std::string& input_mask() const { return input_mask_; }
    void set_input_mask(std::string m);
    // Most characters a user may type into a text value; 0 = no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int n);
    // The typed text is shown as asterisks (password boxes).
    bool password() const { return password_; }
    void set_password(bool on);
    // Each change the user types into a text value reaches the window at once
    // (Runtime::type_as_user: InteractiveChange, no Valid); otherwise the typing counts
    // when the box is left.
    bool typing_changes() const { return typing_changes_; }
    void set_typing_changes(bool on);
    // The value as the user's typing leaves it: "!" applied; throws UserActionError
    // when it is of another kind than the box holds or longer than max_length.
    Value accept_typed(const Value& v) const;
    // Remembered entries: texts typed here before, offered while the user types (the
    // front end shows those that begin with what is typed so far); choosing one types it.
    const std::vector<std::string>& suggestions() const { return suggestions_; }
    void set_suggestions(std::vector<std::string> entries);
    // The entries offered for the text typed so far: those beginning with it, without
    // regard to case, in the list's order, each once.
    std::vector<std::string> suggested(std::string_view typed) const;

protected:
    TextBox(ControlKind kind, std::string name, Value initial);

private:
    std::string format_;
    std::string input_mask_;
    int max_length_ = 0;
    bool password_ = false;
    bool typing_changes_ = false;
    std::vector<std::string> suggestions_;
};

class EditBox : public TextBox {
public:
    explicit EditBox(std::string name);
};

// Value: logical (or 0/1 when the window gave it a number).
class CheckBox : public Control {
public:
    explicit CheckBox(std::string name, std::string caption = {});
    bool checked() const;
};

struct ComboItem {
    std::string text;  // shown
    Value value;       // hidden; null means the text is the value
};

// Drop-down list of items; the value is the chosen item's hidden value.
class ComboBox : public Control {
public:
    explicit ComboBox(std::string name);
    const std::vector<ComboItem>& items() const { return items_; }
    void add_item(std::string text, Value value = {});
    void clear_items();
    // 1-based index of the chosen item; 0 = none.
    int list_index() const { return list_index_; }
    // Chooses an item by index (0 clears); the value follows.
    void set_list_index(int n);
    // The index of the item whose value (or text, for items without value) equals v; 0 if none.
    int index_of(const Value& v) const;
    // A combo the user may also type into.
    bool editable() const { return editable_; }
    void set_editable(bool b);

private:
    std::vector<ComboItem> items_;
    int list_index_ = 0;
    bool editable_ = false;
};

// A set of option buttons; the value is the 1-based number of the chosen option (0 none).
class OptionGroup : public Control {
public:
    explicit OptionGroup(std::string name, std::vector<std::string> options = {});
    const std::vector<std::string>& options() const { return options_; }
    void set_options(std::vector<std::string> captions);

private:
    std::vector<std::string> options_;
};

// Rows of fixed-width text. Characters past visible_width are hidden keys (codes,
// record numbers) that the window reads back from the chosen row. Columns are laid
// out by character count in a fixed-pitch font.
class ListBox : public Control {
public:
    explicit ListBox(std::string name);
    const std::vector<std::string>& rows() const { return rows_; }
    void set_rows(std::vector<std::string> rows);
    void add_row(std::string row);
    // Several rows at the end, told as one change.
    void add_rows(std::vector<std::string> rows);
    void clear();
    int row_count() const { return static_cast<int>(rows_.size()); }
    // Row n (1-based), whole / visible part / hidden part.
    const std::string& row(int n) const;
    std::string visible_text(int n) const;
    std::string hidden_text(int n) const;
    // Characters shown of each row; 0 = the whole row.
    int visible_width() const { return visible_width_; }
    void set_visible_width(int n);
    // Rows the list shows at once without scrolling (a paged list shows its page); 0 = the
    // renderer's default.
    int visible_rows() const { return visible_rows_; }
    void set_visible_rows(int n) { visible_rows_ = n < 0 ? 0 : n; }
    // Column widths in characters (for the renderer's tab stops); empty = one column.
    const std::vector<int>& column_widths() const { return column_widths_; }
    void set_column_widths(std::vector<int> w);
    // Column heading line (also the heading when the list is printed).
    const std::string& heading() const { return heading_; }
    void set_heading(std::string h);
    // Selection: 1-based; 0 = none. The value is the selected row's text.
    int list_index() const { return list_index_; }
    void set_list_index(int n);
    // First row shown (scroll position), 1-based.
    int top_index() const { return top_index_; }
    void set_top_index(int n);
    bool multi_select() const { return multi_select_; }
    void set_multi_select(bool b);
    bool selected(int n) const;
    void set_selected(int n, bool b);

private:
    std::vector<std::string> rows_;
    std::vector<bool> selected_;
    std::vector<int> column_widths_;
    std::string heading_;
    int visible_width_ = 0;
    int visible_rows_ = 0;
    int list_index_ = 0;
    int top_index_ = 1;
    bool multi_select_ = false;
};

struct GridColumn {
    std::string name;
    std::string header;
    int width = 10;  // characters
    bool read_only = false;
    // Validation of an edited cell of this column (row 1-based); may refuse.
    std::function<bool(int row)> valid;
};

// Columns with headers over rows of values; one current cell.
class Grid : public Control {
public:
    explicit Grid(std::string name);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& add_column(std::string name, std::string header, int width = 10);
    GridColumn& column(int n);  // 1-based
    int column_index(std::string_view name) const;  // 0 when absent
    int row_count() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::vector<Value>>& rows() const { return rows_; }
    void set_rows(std::vector<std::vector<Value>> rows);
    void add_row(std::vector<Value> row);
    void clear_rows();
    const Value& cell(int row, int col) const;
    void set_cell(int row, int col, Value v);
    int active_row() const { return active_row_; }
    int active_column() const { return active_column_; }
    void set_active_cell(int row, int col);

    // Per-row colours (row 1-based), asked each time the grid is drawn; nullopt or no
    // function: the grid's own colour. After a change the colours depend on, the owner
    // calls `redraw`.
    std::function<std::optional<Colour>(int row)> dynamic_fore_colour;
    std::function<std::optional<Colour>(int row)> dynamic_back_colour;
    void redraw() { changed(); }
    // Lines between the cells, and the grid's own highlight of the current cell and row.
    bool grid_lines() const { return grid_lines_; }
    void set_grid_lines(bool on);
    bool highlight() const { return highlight_; }
    void set_highlight(bool on);

    // Before and after the current cell moves (argument: the column).
    std::function<void(int col)> on_before_row_col_change;
    std::function<void(int col)> on_after_row_col_change;
    virtual void BeforeRowColChange(int col) { if (on_before_row_col_change) on_before_row_col_change(col); }
    virtual void AfterRowColChange(int col) { if (on_after_row_col_change) on_after_row_col_change(col); }

private:
    std::vector<GridColumn> columns_;
    std::vector<std::vector<Value>> rows_;
    int active_row_ = 0;
    int active_column_ = 0;
    bool grid_lines_ = true;
    bool highlight_ = true;
};

class Button : public Control {
public:
    explicit Button(std::string name, std::string caption = {});
    // Enter presses the default button; Escape presses the cancel button.
    bool is_default() const { return default_; }
    void set_default(bool b);
    bool is_cancel() const { return cancel_; }
    void set_cancel(bool b);
    const std::string& picture() const { return picture_; }
    void set_picture(std::string p);

private:
    bool default_ = false;
    bool cancel_ = false;
    std::string picture_;
};

class Page : public Control {
public:
    explicit Page(std::string name, std::string caption = {});
    std::function<void()> on_activate;
    virtual void Activate() { if (on_activate) on_activate(); }
};

class PageFrame : public Control {
public:
    explicit PageFrame(std::string name);
    Page& add_page(std::string name, std::string caption = {});
    int page_count() const;
    Page& page(int n);  // 1-based
    int page_index(std::string_view name) const;  // 0 when absent
    // 1-based number of the page shown.
    int active_page() const { return active_page_; }
    void set_active_page(int n);
    // The pages' tabs, and the frame's border; without them the active page alone fills
    // the frame (drawing surfaces).
    bool tabs() const { return tabs_; }
    void set_tabs(bool b);

private:
    int active_page_ = 1;
    bool tabs_ = true;
};

class Image : public Control {
public:
    explicit Image(std::string name, std::string picture = {});
    const std::string& picture() const { return picture_; }
    void set_picture(std::string p);
    bool stretch() const { return stretch_; }
    void set_stretch(bool b);

private:
    std::string picture_;
    bool stretch_ = false;
};

// How a line or a border is drawn.
enum class LineStyle { Solid = 1, Dash, Dot, DashDot, DashDotDot };

// A drawn box (its corners rounded by its curvature) or a straight line across its bounds.
class Shape : public Control {
public:
    explicit Shape(std::string name);
    int curvature() const { return curvature_; }  // 0 rectangle .. 99 circle
    void set_curvature(int n);
    // The border, or the line itself: its width in pixels (0: none), its colour (nullopt:
    // the renderer's default) and its style.
    int border_width() const { return border_width_; }
    void set_border_width(int w);
    std::optional<Colour> border_colour() const { return border_colour_; }
    void set_border_colour(std::optional<Colour> c);
    LineStyle border_style() const { return border_style_; }
    void set_border_style(LineStyle s);
    // 0: a box. '\\': a line from the top left to the bottom right corner, '/': from the
    // bottom left to the top right; a line of no width or no height lies flat.
    char slant() const { return slant_; }
    void set_slant(char s);
    // The inside of a box: its back colour (none set: nothing), or nothing at all when
    // transparent; cross-hatched: a diagonal cross-hatch in the border colour over the
    // back colour (white when none is set).
    bool transparent() const { return transparent_; }
    void set_transparent(bool b);
    bool cross_hatch() const { return cross_hatch_; }
    void set_cross_hatch(bool b);

private:
    int curvature_ = 0;
    int border_width_ = 1;
    std::optional<Colour> border_colour_;
    LineStyle border_style_ = LineStyle::Solid;
    char slant_ = 0;
    bool transparent_ = false;
    bool cross_hatch_ = false;
};

// Fires its Timer event every interval while enabled; the front end (or a test) fires it.
class Timer : public Control {
public:
    explicit Timer(std::string name, int interval_ms = 0);
    int interval() const { return interval_; }
    void set_interval(int ms);
    std::function<void()> on_timer;
    virtual void TimerEvent() { if (on_timer) on_timer(); }

private:
    int interval_ = 0;
};

// The editing widget a front end puts behind an HtmlBox.
class HtmlSurface {
public:
    virtual ~HtmlSurface() = default;
    virtual void set_document(const std::string& html) = 0;
    // The document as the widget holds it, as HTML.
    virtual std::string document() const = 0;
    // An editing command on the selection or at the caret ("bold", "fontname" with a
    // face, "foreColor" with a colour number ...).
    virtual void exec_command(const std::string& command, const std::string& value) = 0;
    // Inserts markup at the caret, replacing the selection.
    virtual void insert_html(const std::string& html) = 0;
    virtual void print() = 0;
    // The control is going: the widget must not reach it any more.
    virtual void release_box() = 0;
};

// An HTML document shown from a file and edited in place (the HTML editors). Without a
// front end's widget (tests, headless runs) the control keeps the document's text
// itself, inserts markup at the end of its body and notes the commands it was sent.
class HtmlBox : public Control {
public:
    explicit HtmlBox(std::string name);
    ~HtmlBox() override;
    // Shows the file as the document; `refresh` reads the same file again.
    void navigate(const std::string& file);
    void refresh();
    const std::string& file() const { return file_; }
    // The document is edited in place.
    bool design_mode() const { return design_mode_; }
    void set_design_mode(bool on);
    void exec_command(const std::string& command, const std::string& value = {});
    void insert_html(const std::string& html);
    void print();
    // The whole document, and what lies between its body tags (the whole document when
    // it has no body tag).
    std::string outer_html() const;
    std::string body_inner_html() const;

    // The front end's widget while it shows the control; nullptr: none. The document the
    // widget held until then stays with the control.
    void set_surface(HtmlSurface* s);
    HtmlSurface* surface() const { return surface_; }
    // Commands sent while no widget was behind the control: (command, value).
    const std::vector<std::pair<std::string, std::string>>& commands() const { return commands_; }

private:
    std::string file_;
    std::string document_;
    bool design_mode_ = false;
    HtmlSurface* surface_ = nullptr;
    std::vector<std::pair<std::string, std::string>> commands_;
};

// A plain container of other controls (the class library's composite controls).
class Container : public Control {
public:
    explicit Container(std::string name);
};

}  // namespace acc::forms
