// The line grid of the two delivery-note windows (stock received from a supplier, stock
// returned to one): a note of 100 lines shown through twelve rows of boxes that scroll
// over it, each line's stock code resolved to an item (the supplier's part code, the
// stock code, a bar code, a supersession followed), its cost each found, its amount and
// the note's totals, and the panel of the item last resolved. The host window owns the
// header, the buttons and the save; it gives the grid its parameters (GridParams) and
// the current supplier.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "stock/sc_delivery.h"
#include "ui/controls/small_controls.h"

namespace acc::stock {

// What the two windows set differently in the grid.
struct GridParams {
    bool receipt = true;           // the receipt window; else the return window
    NoteCostRule rule;             // read by the host when it opens
    Decimal upper, lower;          // an amount beyond them warns
    std::string warning;           // the warning's text
    const char* amount_mask = "";  // the amount boxes
    const char* panel_picture = "";  // the panel's retail and average cost
    std::string retail_caption;    // "Retail:" / "Retail (ea.):"
};
GridParams receipt_grid_params(const Book& c);
GridParams return_grid_params(const Book& c);

// The cost each box's mask for the decimals of cost.
std::string cost_each_mask(int decimals);

class DeliveryGrid {
public:
    static constexpr int rows = 12;
    static constexpr int lines = delivery_note_lines;

    // One line of the note (the columns of the note array).
    struct Line {
        Decimal qty;
        std::string code;   // 20, upper case
        std::string desc;   // 45
        Decimal each, amount;
        std::string scode;  // the resolved item; empty: none (a receipt: a new item)
        Decimal c7, c8 = 1;  // receipt: retail and its per; return: the item's cost per (c7)
        Decimal proposed;
        std::string trace;
    };
    struct Row {
        forms::Label* number = nullptr;
        forms::TextBox *q = nullptr, *s = nullptr, *d = nullptr, *e = nullptr, *a = nullptr;
        forms::Button* find = nullptr;
    };

    // Adds the grid's controls to the window, in tab order after what it holds.
    explicit DeliveryGrid(frame::Window& w);
    // Places the headings, rows, scroll arrows, total and panel from `top`, the description
    // `extra` wider; the y below them.
    int place(int top, int extra);
    // Sets the parameters and empties the note (the window's opening).
    void open(GridParams p);

    // The note's current supplier (blank: none).
    void set_supplier(std::string acode) { acode_ = std::move(acode); }

    void scroll_note(int n);
    void check_setfocus();
    // Resolves row r's stock code; the box's validity (the return window refuses a code
    // that gives no item).
    bool valid_c(int r, bool typed);
    // The same for line l and a code given (the return's "R" opening); the line's
    // quantity is set first.
    bool resolve(int l, const std::string& code, bool typed);
    // A line's cost each set from outside, its amount and the totals worked out again.
    void set_cost(int l, const Decimal& each);
    void valid_e(int r);
    void totals();
    void find_sku(int r);
    void click_a(int r);

    // A stored note: its lines, every row box read-only.
    void view(std::vector<Line> loaded);
    // The note as it stands made read-only (a return saved from its Delivery Note button).
    void freeze();
    bool viewing() const { return viewing_; }

    // The lines the engine saves (every line with a quantity, with its place kept).
    std::vector<DeliveryLine> note_lines() const;
    // The first line with a quantity and no item the save can take; 0 when none.
    int unresolved_line() const;

    const Line& line(int l) const { return note_[static_cast<size_t>(l - 1)]; }
    Line& line(int l) { return note_[static_cast<size_t>(l - 1)]; }
    int offset() const { return note_line_; }
    const Decimal& total_value() const { return total_value_; }
    const Decimal& total_qty() const { return total_qty_; }
    const Row& row(int r) const { return rows_[static_cast<size_t>(r - 1)]; }
    const GridParams& params() const { return p_; }
    void blank_panel();
    void show_row(int r);

    // The receipt's new-item dialog for an unknown typed code on line l: true when it
    // gave the line an item to make.
    std::function<bool(int l)> unknown_code;
    // The help line of the host.
    std::function<void(const std::string&)> help;

private:
    void wire(int r);
    void fill_from(int l, const NoteItem& it, bool picked);
    void show_panel(const NoteItem& it);
    bool row_key(int r, forms::TextBox& box, int key, int shift);
    forms::TextBox* next_box(forms::TextBox* from, bool forward);

    frame::Window& w_;
    GridParams p_;
    std::array<Line, lines> note_{};
    int note_line_ = 0;
    Decimal total_value_, total_qty_;
    std::string acode_;
    bool viewing_ = false;
    int last_cost_key_ = 0;
    std::vector<Row> rows_;
    std::vector<forms::Label*> heads_;

public:
    // The captions and the panel (kept as typed references by the host's tests' names).
    forms::Label& lbl_total_caption;
    forms::Label& lbl_total;
    ui::scroll_up& scroll_up;
    ui::scroll_down& scroll_down;
    forms::Label& lbl_scroll;
    forms::Label& lbl_location_caption;
    forms::Label& lbl_location;
    forms::Label& lbl_extra_caption;
    forms::Label& lbl_extra;
    forms::Label& lbl_retail_caption;
    forms::Label& lbl_retail;
    forms::Label& lbl_avg_caption;
    forms::Label& lbl_avg;
};

}  // namespace acc::stock
