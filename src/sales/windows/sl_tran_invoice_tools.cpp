// The sales document window's line tools: each row's number, find-stock label and its
// Ins, Del, Up and Dn buttons; around the grid the scroll arrows, the two sorts, the type
// size of the descriptions, the short description `Text3`, the discount captions and
// the early settlement flag. The tools change the lines only through the line
// operations of the document (sl_doc_lines_ops.h) and show no message boxes.
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/scaling.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_tran_invoice.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

constexpr int smallest_type = 8, largest_type = 16;

}  // namespace

// Ties the tools to their handlers. Row numbers count from 1 in the handlers and the line
// operations, while rows_ counts from 0, hence the r - 1 here.
void sl_tran_invoice::wire_tools() {
    for (int r = 1; r <= grid_rows; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        for (forms::Control* f : std::initializer_list<forms::Control*>{g.find, g.find_shape}) {
            f->set_tool_tip("Find a stock item");
            f->set_help_text("Find a stock item");
            // r is captured by value, as the click comes long after this loop has ended. A
            // reference to it would dangle.
            f->on_click = [this, r] { find_sku(r); };
            f->on_mouse_enter = [this] { over_find_stock_ = true; };
            f->on_mouse_leave = [this] { over_find_stock_ = false; };
        }
        // A wheel event moves the grid by one line whatever the number of steps: a positive count
        // goes up, anything else goes down.
        g.find->on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { scroll_invoice(steps > 0 ? -1 : 1); };
        g.find_shape->set_back_colour(forms::rgb(192, 192, 192));
        g.ins->on_mouse_enter = [this] {
            set_help_line("Insert a blank " + kind_word() +
                          " line, pushing this line and any lines below it down one line.");
        };
        g.del->on_mouse_enter = [this] { set_help_line("Delete a this " + kind_word() + " line."); };
        g.up->on_mouse_enter = [this] {
            set_help_line("Move the line up one line, pushing the line above it down one line. In effect, swapping "
                          "places with the line above.");
        };
        g.down->on_mouse_enter = [this] {
            set_help_line("Move the line down one line, pushing the line below it up one line. In effect, swapping "
                          "places with the line below.");
        };
        g.ins->on_click = [this, r] { insert_row(r); };
        g.del->on_click = [this, r] { delete_row(r); };
        g.up->on_click = [this, r] { move_row(r, -1); };
        g.down->on_click = [this, r] { move_row(r, 1); };
    }

    // Scrolling.
    auto scroll_help = [this](const std::string& way) {
        // The 4 and the 12 are fixed in this text, while the clicks below use a loop of 4 and
        // grid_rows. Change the text along with them.
        return "Left click to scroll text " + way + " 4 lines, or Right click to scroll " + way +
               " 12 lines.  When the mouse pointer is over the body of the " + kind_word() +
               " you can also use the mouse wheel.";
    };
    scroll_up_->on_mouse_enter = [this, scroll_help] { set_help_line(scroll_help("up")); };
    scroll_down_->on_mouse_enter = [this, scroll_help] { set_help_line(scroll_help("down")); };
    scroll_down_->on_click = [this] {
        for (int i = 0; i < 4; ++i) scroll_invoice(1);
    };
    scroll_up_->on_click = [this] {
        for (int i = 0; i < 4; ++i) scroll_invoice(-1);
    };
    scroll_down_->on_right_click = [this] { scroll_invoice(grid_rows); };
    scroll_up_->on_right_click = [this] { scroll_invoice(-grid_rows); };
    lbl_scroll_->on_mouse_enter = [this] {
        scroll_up_->resetcolor();
        scroll_down_->resetcolor();
        set_help_line("Click one of the arrows to scroll.  When the mouse pointer is over the body of the " +
                      kind_word() + " you can also use the mouse wheel.");
    };

    // Sorts and the type size.
    cmd_sort_desc_->on_click = [this] { sort_click(LineSort::description); };
    cmd_sort_stock_->on_click = [this] { sort_click(LineSort::stock); };
    cmd_font_up_->on_click = [this] { font_size_step(1); };
    cmd_font_down_->on_click = [this] { font_size_step(-1); };

    // The short description: Tab or Enter goes on to the first quantity.
    auto desc_help = [this] {
        set_help_line(txt_desc_->read_only() ? "A short description to help identify this invoice later."
                                             : "Enter a short description to help identify this invoice later.");
    };
    txt_desc_->on_got_focus = [this, desc_help] {
        // A read-only description passes the focus on to the OK button when that can be used.
        // Otherwise the focus stays here, and in both cases the help line is left alone.
        if (txt_desc_->read_only()) {
            if (cmd_ok_.effectively_enabled()) app().set_focus(cmd_ok_);
            return;
        }
        desc_help();
    };
    txt_desc_->on_mouse_move = desc_help;
    lbl_desc_->on_mouse_move = desc_help;
    txt_desc_->on_key_press = [this](int key, int shift) {
        // Only a plain Tab or Enter jumps to the first quantity. With a modifier such as Shift
        // held the handler returns false, so Shift+Tab does not send the focus forward.
        if ((key != forms::key::tab && key != forms::key::enter) || shift != 0) return false;
        app().set_focus(*rows_[0].q);
        return true;
    };
    // It offers the descriptions given to the customer's documents before.
    frame::remember_entries(*this, *txt_desc_, 30, [this] { return customer_ ? customer_->acode : std::string(); });

    // The discount captions and the early settlement flag.
    lbl_disc_->on_mouse_move = lbl_disc_amount_->on_mouse_move = [this] { show_discount_help(); };
    lbl_esd_flag_->on_mouse_move = [this] {
        if (!lbl_esd_flag_->visible()) return;
        // The discount is what is left when doc_.eval is taken from the full total: a value of
        // 100.00 and tax of 20.00 with an eval of 117.00 gives 3.00.
        const Decimal discount = (doc_.value + doc_.tax - doc_.eval).round(2);
        set_help_line("Early settlement discount of " + frame::money_text(app(), discount) +
                      " applies to this transaction. Click on the 'Details' tab for information.");
    };
}

// ---- Rows.

void sl_tran_invoice::find_sku(int r) {
    if (!Page_.enabled()) return;
    // A full copy of the lines, compared after the search, so that a search which alters no line
    // does not mark the document as changed.
    const LineArray before = doc_.invoice;
    LineEditor ed = line_editor();
    ed.find_sku(r);
    // Copied before after_line_call, so nothing that call does to entry_ can change where the
    // focus goes. The focus itself moves last, once the lines have been dealt with.
    const std::optional<GridCell> next = entry_.move_focus;
    if (doc_.invoice != before) doc_.data_changed = true;
    after_line_call(0, 0, true);
    if (next && !next->empty()) app().set_focus(grid_cell(*next));
}

// The stock item window of the user's kind: the basic one, or the layout for the screen.
void sl_tran_invoice::open_stock_item(const std::string& scode) { frame::open_stock_item(app(), scode); }

// An empty stock code ends quietly. Any other outcome sets the help line, and only a created item
// goes on to update the row, mark the document as changed and open the new item's window; the rest
// stop at the message.
void sl_tran_invoice::stock_item_add(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const NewStockItem made = sales::stock_item_add(book(), doc_, r, text_of(g.d->value()));
    if (made.outcome == NewItemOutcome::empty_sku) return;
    set_help_line(made.help);
    if (made.outcome != NewItemOutcome::created) {
        app().message_box(made.message, made.title, forms::Icon::Stop);
        return;
    }
    g.d->set_value(Value(made.text));
    doc_.data_changed = true;
    open_stock_item(made.scode);
}

void sl_tran_invoice::insert_row(int r) {
    // A refused insert returns before data_changed is set, since the lines are as they were.
    if (!insert_line(doc_, r)) {
        set_help_line("This " + kind_word() + " holds " + std::to_string(max_document_lines) +
                      " lines, as many as it can: no line inserted.");
        return;
    }
    doc_.data_changed = true;
    // Rows above r keep their lines, so drawing starts at r. The totals are not worked out again,
    // because a blank line adds no amount; delete_row has to do so.
    for (int k = r; k <= grid_rows; ++k) show_row(k);
}

void sl_tran_invoice::delete_row(int r) {
    delete_line(doc_, r);
    doc_.data_changed = true;
    // The lines below the deleted one move up, so every row from r down shows something else.
    for (int k = r; k <= grid_rows; ++k) show_row(k);
    recalc_totals();
}

void sl_tran_invoice::move_row(int r, int direction) {
    // Only the operation for the given direction runs. When it reports that nothing moved, the
    // document is not marked as changed. After a move the whole grid is drawn, because moving row
    // 3 up also changes row 2, which lies above r.
    if (!(direction < 0 ? move_line_up(doc_, r) : move_line_down(doc_, r))) return;
    doc_.data_changed = true;
    show_grid();
}

// A sort counts as a change to the document even if the lines were already in that order, as no
// comparison is made here.
void sl_tran_invoice::sort_click(LineSort by) {
    sort_lines(doc_, by);
    doc_.data_changed = true;
    show_grid();
}

// The type of the descriptions runs 8, 9, 10, 11, 12, 14, 16 while the window is open;
// it starts at the size the form size gives the window's text.
void sl_tran_invoice::font_size_step(int direction) {
    // The first row stands for all rows, which works because the loop at the end gives them one
    // size. A size of zero or less means none has been set, and the design size is used.
    int size = rows_[0].d->font_size() > 0 ? rows_[0].d->font_size() : frame::design_font_size;
    if (direction > 0) {
        if (size >= largest_type) return;
        // Going up tests for less than 12 and going down for more than 12, so both directions pass
        // through the same sizes: 12 goes up to 14, and 14 comes back to 12 and then 11.
        size += size < 12 ? 1 : 2;
        // The button that has reached its limit is switched off and the opposite one switched on,
        // since a step back is now possible. From 14 a step up gives 16, which disables the up
        // button.
        cmd_font_up_->set_enabled(size < largest_type);
        cmd_font_down_->set_enabled(true);
    } else {
        if (size <= smallest_type) return;
        size -= size > 12 ? 2 : 1;
        cmd_font_down_->set_enabled(size > smallest_type);
        cmd_font_up_->set_enabled(true);
    }
    for (GridRow& g : rows_) g.d->set_font_size(size);
}

// The choice between the two amounts rests on the exchange rate and not on the currency. At a rate
// of exactly 1 adisclt is shown as it is; at any other rate cdisclt is shown, followed by the
// currency caption.
void sl_tran_invoice::show_discount_help() {
    frame::Session& s = app();
    const std::string head = "Whole " + kind_word() + " discount to be applied. This is in addition to ";
    if (doc_.adisclt.is_zero())
        set_help_line(head + "any discounts given on each line.");
    else if (doc_.exchange_rate == Decimal(1))
        set_help_line(head + "the discounts given on each line which total " + frame::money_text(s, doc_.adisclt));
    else
        set_help_line(head + "the discounts given on each line which total " + frame::money_text(s, doc_.cdisclt) +
                      " " + text::trim(lbl_currency_flag_->caption()));
}

}  // namespace acc::sales
