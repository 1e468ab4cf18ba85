// The sales document window's line grid: twelve rows of six cells over the line array,
// the checks each cell runs when it is left, where the focus goes next (and which cells
// a line without a quantity skips), the scrolls the arrow keys ask for in the first and
// the last row, the help texts, the character counter of the description, the stock
// codes that follow the typing of a description and the totals under the rows.
#include <algorithm>

#include "frame/report/report_format.h"
#include "frame/window/remembered_inputs.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_totals.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

// Runs a grid of edit cells over the document's line array. Leaving a cell calls cell_left,
// check_cell hands the typed value to a LineEditor, and after_line_call redraws rows and totals
// from doc_; line_key sends the line keys through the same editor and redraw. The editor answers
// through the shared entry_, whose field text, focus jump and totals are read after its calls, and
// reaches the user through GridUser. Rows count from 1 while rows_ counts from 0, and line_of_row
// must be asked for the line behind a row, since scrolling changes it.
constexpr int desc_width = 65;
// Turns the height of the stock list into the number of stock rows to read: a height of 200 reads
// 10.
constexpr int list_row_height = 20;

bool credit_or_debit(std::string_view kind) { return kind == doc_kind::credit_note || kind == doc_kind::debit_note; }
// A field holding nothing but spaces counts as empty.
bool blank(const std::string& s) { return text::trim(s).empty(); }

}  // namespace

// The handlers capture the row number and not a line, so scrolling needs no rewiring: each one
// looks up the line behind its row when it runs.
void sl_tran_invoice::wire_grid() {
    for (int r = 1; r <= grid_rows; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        int column = 1;
        // The order of this list gives the cells their column numbers 1 to 5, which must match the
        // cases in check_cell and the array in after_line_call.
        for (forms::TextBox* f : {g.q, g.d, g.s, g.t, g.e}) {
            const int c = column++;
            f->on_valid = [this, r, c] { return cell_left(r, c); };
            // A wheel turn moves one line however many steps it reports: 3 steps give -1, the line
            // above, and -3 give 1.
            f->on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { scroll_invoice(steps > 0 ? -1 : 1); };
        }
        // The amount has no check and so is not in the loop above; it borrows the quantity's wheel
        // handler, which must be set by now.
        g.a->on_mouse_wheel = g.q->on_mouse_wheel;
        g.q->on_got_focus = [this, r] { gotfocus_q(r); };
        g.d->on_got_focus = [this, r] { gotfocus_d(r); };
        g.s->on_got_focus = [this, r] { gotfocus_s(r); };
        g.t->on_got_focus = [this, r] { gotfocus_t(r); };
        g.e->on_got_focus = [this, r] { gotfocus_e(r); };
        // The amount is never typed: arriving there finishes the row.
        g.a->on_got_focus = [this, r] { lostfocus_e(r); };
        g.q->on_lost_focus = [this] { qd_focus_ = false; };
        // One counter label serves all rows, so it is emptied when a description is left.
        g.d->on_lost_focus = [this] {
            qd_focus_ = false;
            help_size_.set_caption("");
        };
        g.d->on_interactive_change = [this, r] {
            interactivechange_d(r);
            show_char_count(r);
        };
        for (forms::TextBox* f : {g.d, g.s, g.t})
            f->on_key_press = [this, r](int key, int shift) { return line_key(r, key, shift); };
        g.q->on_key_press = [this, r](int key, int shift) {
            // Up counts as a scroll only in an editable first row; otherwise line_key decides
            // whether the key means anything.
            if (r != 1 || key != forms::key::up || shift != 0 || rows_[0].q->read_only()) return line_key(r, key, shift);
            // Up in the first row asks for the line above; the quantity is checked first.
            scroll_required_ = -1;
            // cell_left makes the scroll itself if the quantity passes. The key is reported as
            // used either way.
            cell_left(1, 1);
            return true;
        };
        g.d->on_key_press = [this, r](int key, int shift) {
            if (r != grid_rows || key != forms::key::down || shift != 0 || rows_.back().d->read_only())
                return line_key(r, key, shift);
            // cell_left honours a downward request only for column 2 of the last row, so the call
            // below has to name exactly that cell.
            scroll_required_ = 1;
            cell_left(grid_rows, 2);
            return true;
        };
        g.e->on_key_press = [this, r](int key, int shift) {
            // Noted before line_key runs, so a key that is consumed there is recorded too.
            last_price_key_ = key;
            return line_key(r, key, shift);
        };
        g.q->on_mouse_move = [this, r] { mousemove_q(r); };
        g.d->on_mouse_move = [this, r] { mousemove_d(r); };
        g.s->on_mouse_move = [this, r] {
            set_help_line(rows_[static_cast<size_t>(r - 1)].s->read_only()
                              ? "The sales analysis code."
                              : "Enter the sales analysis code.  If you leave this blank, a list will pop up of sales "
                                "analysis codes allowing you to select one.");
        };
        g.t->on_mouse_move = [this, r] { mousemove_t(r); };
        g.e->on_mouse_move = [this, r] { mousemove_e(r); };
        g.a->set_help_text("The amount is automatically calculated from the quantity and unit price.");
        g.s->on_right_click = [this, r] { right_s(r); };
        g.t->on_right_click = [this, r] { right_t(r); };
        // Remembered entries, per customer: the descriptions while the company's help with
        // typing a description is autocomplete and the description action list is not open,
        // the sales analysis codes always.
        const auto customer = [this] { return customer_ ? customer_->acode : std::string(); };
        // The 15 must stay equal to the one in pick_stock_item, which files a picked item among
        // these same entries.
        frame::remember_entries(*this, *g.d, 15, customer, {},
                                [this] { return settings_.desc_field_assist == 1 && !in_d_right_click_; });
        frame::remember_entries(*this, *g.s, 4, customer);
    }

    // The totals under the rows.
    lbl_total_caption_->on_mouse_move = lbl_total_->on_mouse_move = [this] {
        set_help_line("Total of goods/services specified above, including any " + app().company().app_tax_short);
    };
    lbl_tax_total_caption_->on_mouse_move = lbl_tax_total_->on_mouse_move = [this] {
        set_help_line("Total " + app().company().app_tax +
                      " of goods/services specified above.  Click on the 'Details' tab for a breakdown.");
    };
    for (forms::Label* l : {lbl_subtotal_caption_, lbl_subtotal_})
        l->set_help_text("Total of goods/services specified above, excluding any tax.");
    for (forms::Label* l : {lbl_weight_caption_, lbl_weight_})
        l->set_help_text("Total weight of all items (that have a weight in item details).");

    // The stock list: a click or Enter picks the row; leaving it with the mouse hides it.
    stock_list_->on_click = [this] { pick_from_stock_list(); };
    // Enter is the one key taken here; for the rest false is returned.
    stock_list_->on_key_press = [this](int key, int) {
        if (key != forms::key::enter) return false;
        pick_from_stock_list();
        return true;
    };
    stock_list_->on_mouse_leave = [this] { hide_stock_list(); };
}

// ---- Checks.

// The window as the line checks' user: its message boxes, help line and pickers.
class sl_tran_invoice::GridUser : public LineUser {
public:
    explicit GridUser(sl_tran_invoice& w) : w_(w) {}
    void tell(const LineMessage& m) override { w_.app().message_box(m.text, m.title, icon(m.icon)); }
    bool confirm(const LineMessage& m) override {
        // Any answer other than Yes counts as a refusal.
        return w_.app().message_box(m.text, m.title, icon(m.icon), forms::Buttons::YesNo) == forms::Answer::Yes;
    }
    void help(const std::string& text) override { w_.set_help_line(text); }
    std::string pick_sales_analysis() override { return text_of(w_.app().call("find_sales_analysis")); }
    std::string pick_tax_code() override { return text_of(w_.app().call("find_sales_tax_code")); }
    std::optional<PickedItem> pick_stock_item() override {
        const std::string sku = text_of(w_.app().call("find_stock_item"));
        // A blank code means nothing was picked, so neither the description nor the remembered
        // entries are touched.
        if (blank(sku)) return std::nullopt;
        // The call itself returns just the code; the description arrives beside it in the
        // session's display and is read straight away.
        const std::string desc = w_.app().display.return_data;
        // The item is remembered among the customer's descriptions, once.
        if (w_.customer_)
            frame::remember_picked(w_, 15, w_.customer_->acode, text::trim(sku),
                                   text::pad_right(text::trim(sku), 20) + text::trim(desc));
        // The caller gets code and description as the picker gave them; trimming and padding apply
        // to the remembered text alone, which has the code in its first 20 characters and the
        // description after it.
        return PickedItem{sku, desc};
    }
    std::string search_stock() override { return text_of(w_.app().call("sc_stock_search", {Value("R")})); }
    int64_t pick_saved_line(const std::string& acode) override {
        const Value v = w_.app().call("sl_tran_invoice_saved_lines", {Value(acode)});
        // A text result means no line was picked and gives 0; other results are read as the number
        // of the saved line.
        return v.kind() == Value::Kind::Text ? 0 : amount_of(v).to_int64();
    }
    std::string pick_standard_text() override { return text_of(w_.app().call("find_sales_invoice_text")); }
    void open_stock_item(const std::string& scode) override {
        // Without the right to the stock area the request is dropped silently.
        if (w_.app().rights().may_open(company::Area::stock)) w_.open_stock_item(scode);
    }

private:
    static forms::Icon icon(LineIcon i) {
        switch (i) {
            case LineIcon::stop: return forms::Icon::Stop;
            case LineIcon::question: return forms::Icon::Question;
            case LineIcon::information: return forms::Icon::Information;
            default: return forms::Icon::Exclamation;
        }
    }
    // Not owned: the window holds this object through grid_user_ and is what it refers back to.
    sl_tran_invoice& w_;
};

// Copies the window's current flags into entry_ and looks up the customer's line data before
// building the editor. Ask for a new editor for each check or key, because one kept longer would
// work with flags and a customer that may have changed since.
LineEditor sl_tran_invoice::line_editor() {
    if (!grid_user_) grid_user_ = std::make_shared<GridUser>(*this);
    // The first row's quantity stands for the whole grid here.
    entry_.read_only = rows_[0].q->read_only();
    entry_.over_cancel = over_cancel_;
    entry_.in_d_right_click = in_d_right_click_;
    line_customer_ = line_customer(book(), customer_ ? customer_->acode : std::string(), doc_);
    return LineEditor(book(), doc_, settings_, line_customer_, entry_, *grid_user_);
}

// Runs the editor's check for one cell on the value now in the box, so callers that fill a cell
// themselves must set the box first. The result is the editor's verdict; a refused value still
// goes through the redraw.
bool sl_tran_invoice::check_cell(int r, int column) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    // Has to be a copy: the check works on the document, and a reference would end up comparing
    // the line with itself.
    const DocLine before = doc_.line(doc_.line_of_row(r));
    LineEditor ed = line_editor();
    bool ok = true;
    switch (column) {
        case 1: ok = ed.valid_q(r, amount_of(g.q->value())); break;
        case 2: ok = ed.valid_d(r, text_of(g.d->value())); break;
        case 3: ok = ed.valid_s(r, text_of(g.s->value())); break;
        case 4: ok = ed.valid_t(r, text_of(g.t->value())); break;
        case 5: ok = ed.valid_e(r, amount_of(g.e->value())); break;
        default: break;
    }
    // Lines count as changes of the document, also while a posted one is edited.
    if (!(doc_.line(doc_.line_of_row(r)) == before)) doc_.data_changed = true;
    after_line_call(r, column, ok);
    return ok;
}

// After a check or a line key: the rows show the lines again (a refused cell keeps what
// was typed, unless the check put something else in it), the totals their captions.
void sl_tran_invoice::after_line_call(int r, int column, bool accepted) {
    // Stays null for row 0, column 0, which line_key passes because it has no single cell to
    // restore.
    forms::TextBox* left = nullptr;
    if (r >= 1 && r <= grid_rows && column >= 1 && column <= 5) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        forms::TextBox* cells[] = {g.q, g.d, g.s, g.t, g.e};
        left = cells[column - 1];
    }
    // Saved before show_grid, which writes the document's lines over the cells.
    const Value typed = left ? left->value() : Value();
    show_grid();
    // Text supplied by the check wins over both the line's text and the typed text, even for an
    // accepted cell. It applies to the text columns 2 to 4; quantity and price fall through to the
    // branch below.
    if (left && entry_.field_text && column >= 2 && column <= 4)
        left->set_value(Value(text::rtrim(*entry_.field_text)));
    else if (left && !accepted)
        left->set_value(typed);
    // Totals worked out by the check are shown directly. A cell check that produced none leaves
    // the captions alone.
    if (entry_.totals)
        show_totals_view(*entry_.totals);
    else if (column == 0)
        show_totals();  // a line key's checks ran the totals; the document holds them
    check_ok();
}

// Translates a key press into a line key and returns whether it was used up; false leaves the key
// to the field. Find-stock keys go to find_sku, the others to the editor's invoice_text, followed
// by the same redraw as a cell check.
bool sl_tran_invoice::line_key(int r, int key, int shift) {
    const bool ctrl = (shift & forms::mod::ctrl) != 0;
    LineKey k = LineKey::other;
    // The function keys count only without modifiers, so Shift+F4 is no line key. The letter keys
    // test the Ctrl bit alone, so a further modifier does not rule them out.
    if (shift == 0 && key == forms::key::f4) k = LineKey::f4;
    else if (shift == 0 && key == forms::key::f5) k = LineKey::f5;
    else if (shift == 0 && key == forms::key::f8) k = LineKey::f8;
    else if (shift == 0 && key == forms::key::f9) k = LineKey::f9;
    else if (shift == 0 && key == forms::key::f12) k = LineKey::f12;
    else if (ctrl && key == forms::key::ctrl_letter('R')) k = LineKey::ctrl_r;
    else if (ctrl && key == forms::key::ctrl_letter('F')) k = LineKey::ctrl_f;
    // Leaves before an editor is built, so ordinary typing causes no customer lookup and no redraw
    // that would overwrite the cell.
    if (k == LineKey::other) return false;
    // F8 and Ctrl+F are a click on the row's find-stock label.
    if (k == LineKey::f8 || k == LineKey::ctrl_f) {
        // On a read-only description nothing is looked up, yet the key still counts as used.
        if (!rows_[static_cast<size_t>(r - 1)].d->read_only()) find_sku(r);
        return true;
    }
    // The whole array is copied, so a change to any line marks the document as changed, not just
    // one in row r.
    const LineArray before = doc_.invoice;
    LineEditor ed = line_editor();
    const bool consumed = ed.invoice_text(k, r);
    // Taken out of the shared entry_ before the redraw and the focus change below.
    const std::optional<GridCell> next = entry_.move_focus;
    if (doc_.invoice != before) doc_.data_changed = true;
    after_line_call(0, 0, true);
    // Comes after the redraw because entering a cell runs its gotfocus handler, which reads the
    // line behind the row and may pass the focus on.
    if (next && !next->empty()) app().set_focus(grid_cell(*next));
    return consumed;
}

forms::TextBox& sl_tran_invoice::grid_cell(const GridCell& c) {
    // A row outside the grid lands on the nearest one: 0 gives the first row, 13 the twelfth.
    GridRow& g = rows_[static_cast<size_t>(std::clamp(c.row, 1, grid_rows) - 1)];
    switch (c.field) {
        case GridField::description: return *g.d;
        case GridField::analysis: return *g.s;
        case GridField::tax: return *g.t;
        case GridField::price: return *g.e;
        default: return *g.q;
    }
}

// The result goes back to the field as its validity, and false holds the focus. Up in row 1 over a
// valid quantity runs like this: scroll_required_ is -1, the check passes, the grid scrolls by -1,
// and false keeps the focus in the first row.
bool sl_tran_invoice::cell_left(int r, int column) {
    if (!check_cell(r, column)) return false;
    // A scroll asked for by the arrow keys is made once the cell holds a valid value; the
    // focus stays in the cell, which then shows the next line.
    const bool up_here = r == 1 && column == 1 && scroll_required_ < 0;
    // Row, column and direction must all fit, so leaving some other cell does not set off the
    // scroll.
    const bool down_here = r == grid_rows && column == 2 && scroll_required_ > 0;
    if (!up_here && !down_here) return true;
    // The request is cleared before the scroll, so it is carried out once and not again when the
    // cell is next left.
    const int k = scroll_required_;
    scroll_required_ = 0;
    scroll_invoice(k);
    return false;
}

// ---- Entering the cells.

void sl_tran_invoice::gotfocus_q(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    // With a read-only grid there is nothing to type, so the focus goes on to OK. If OK is
    // disabled it stays here, and the pending jump in entry_ is left as it was.
    if (r == 1 && g.q->read_only()) {
        if (cmd_ok_.effectively_enabled()) app().set_focus(cmd_ok_);
        return;
    }
    entering_q_or_d();
    set_help_line(credit_or_debit(doc_.tran_type)
                      ? "Type in quantity returned.  If you leave as 0, it will assume this line for for space or "
                        "comment/message to customer only."
                      : "Type in quantity sold.  If you leave as 0, it will assume this line for for space or "
                        "comment/message to customer only.");
}

// A quantity or description entered: the customer Find key rests and any pending focus
// jump is dropped.
void sl_tran_invoice::entering_q_or_d() {
    qd_focus_ = true;
    // A jump left over from an earlier line would otherwise be taken by lostfocus_e at the end of
    // this one.
    entry_.focus_field = {};
    entry_.focus_scroll = 0;
}

void sl_tran_invoice::gotfocus_d(int r) {
    entering_q_or_d();
    set_help_line(credit_or_debit(doc_.tran_type)
                      ? "Type in description of stock or service returned, or enter stock code and stock file will be "
                        "searched. Click on 'F' to look up a stock item."
                      : "Type in description of stock or service sold, or enter stock code and stock file will be "
                        "searched. Click on 'F' to look up a stock item.  Right click into input field to display menu.");
    show_char_count(r);
    // Entering counts like typing, so the stock list opens at once for text already in the field.
    interactivechange_d(r);
}

// With quantity 0 in row 4, arriving here sends the focus to the quantity of row 5, whose own help
// text then replaces this one.
void sl_tran_invoice::gotfocus_s(int r) {
    set_help_line("Type in the sales analysis code.  If you leave blank a window will popup to allow you to select a "
                  "code.");
    // A line without a quantity is finished after its description.
    if (doc_.line(doc_.line_of_row(r)).qty.is_zero()) next_row_quantity(r);
}

void sl_tran_invoice::gotfocus_t(int r) {
    const std::string& tax = app().company().app_tax;
    set_help_line("Type in " + tax + " code.  If you leave blank a window will popup to allow you to select a code.");
    // The same skip as in gotfocus_s, needed because a mouse click can reach this cell without
    // passing through the analysis code.
    if (doc_.line(doc_.line_of_row(r)).qty.is_zero()) next_row_quantity(r);
}

void sl_tran_invoice::gotfocus_e(int r) {
    const DocLine& l = doc_.line(doc_.line_of_row(r));
    const std::string plain = "Your sales price to this customer for each unit.  This is usually a positive figure, "
                              "even if entering a Credit Note.";
    // Without a stock code there is no retail price to quote. With one, the wording depends on
    // per: 1 reads "each", while 12 names the twelve units the price covers.
    if (blank(l.scode))
        set_help_line(l.qty.is_zero() ? "No input required." : plain);
    else if (l.per == Decimal(1))
        set_help_line("Your sales price to this customer for each unit.  This is usually a positive figure, even if "
                      "entering a Credit Note. Retail price: " + frame::money_text(app(), l.retail) + " each");
    else
        set_help_line("Your sales price to this customer.  This is usually a positive figure, even if entering a "
                      "Credit Note. Retail price: " + frame::money_text(app(), l.retail) + " per " +
                      frame::money_text(app(), l.per));
    // A line without an analysis code takes no price yet, so the focus moves to the next row's
    // quantity; index r is row r + 1. The last row has no row below it and keeps the focus.
    if (blank(l.sanal) && r < grid_rows) app().set_focus(*rows_[static_cast<size_t>(r)].q);
}

// The price cell was left and the row is done: the focus goes past the lines the
// description check added below a stock line, else to the next row's quantity (the
// last row scrolls one line first, so the next line opens in it).
void sl_tran_invoice::lostfocus_e(int r) {
    if (!entry_.focus_field.empty()) {
        // Copied and cleared first, because focusing a quantity or description runs
        // entering_q_or_d, which wipes these fields.
        const GridCell field = entry_.focus_field;
        const int scroll = entry_.focus_scroll;
        entry_.focus_field = {};
        entry_.focus_scroll = 0;
        // Scrolls before focusing, since the target names a row on the screen and not a line of
        // the document.
        if (scroll != 0) scroll_invoice(scroll);
        app().set_focus(grid_cell(field));
        return;
    }
    next_row_quantity(r);
}

// rows_ counts from 0, so index r is already the following row: after row 3, rows_[3] is the
// fourth.
void sl_tran_invoice::next_row_quantity(int r) {
    if (r < grid_rows) {
        app().set_focus(*rows_[static_cast<size_t>(r)].q);
        return;
    }
    scroll_invoice(1);
    app().set_focus(*rows_.back().q);
}

// ---- The description's counter and stock list.

void sl_tran_invoice::show_char_count(int r) {
    // Spaces around the text do not count: " Oak door " uses 8 characters and leaves 57 of 65. The
    // length is cast to int before subtracting, so the arithmetic stays signed.
    const std::string typed = text::trim(text_of(rows_[static_cast<size_t>(r - 1)].d->value()));
    const int left = desc_width - static_cast<int>(text::length(typed));
    help_size_.set_caption("Chars remaining " + std::to_string(left) + " of " + std::to_string(desc_width));
}

// Refills and places the stock list for the text in row r's description. It works only while the
// typing help is set to 2 and the description's action list is closed; empty text or no match
// hides the list.
void sl_tran_invoice::interactivechange_d(int r) {
    if (settings_.desc_field_assist != 2 || in_d_right_click_) return;
    const GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const std::string typed = text_of(g.d->value());
    if (blank(typed)) {
        hide_stock_list();
        return;
    }
    // The list opens just under the field and reaches down to the window's bottom; it
    // reads the rows it shows.
    const int top = Page_.top() + g.d->top() + 52;
    // With the field near the bottom edge the list still gets one row. In a window 700 high, a top
    // of 500 leaves 200, enough for 10 rows.
    const int height = std::max(list_row_height, this->height() - top);
    stock_rows_ = stock_list_from(book(), typed, std::max(1, height / list_row_height));
    if (stock_rows_.empty()) {
        hide_stock_list();
        return;
    }
    // Remembered with stock_rows_ because the one list serves all rows: pick_from_stock_list needs
    // to know which row it was opened for.
    stock_list_row_ = r;
    stock_list_->ocallingobject = g.d;
    stock_list_->move(Page_.left() + g.d->left(), top, stock_list_->width(), height);
    std::vector<std::vector<Value>> rows;
    // Kept in the order of stock_rows_, since the list's active row is used later as a position in
    // that vector.
    for (const StockListRow& s : stock_rows_) rows.push_back({Value(s.sku), Value(s.desc)});
    stock_list_->set_rows(std::move(rows));
    // The first match starts as the active row, so Enter picks it without any movement.
    stock_list_->set_active_cell(1, 1);
    stock_list_->set_visible(true);
    stock_list_->set_enabled(true);
}

// The rows read last stay in stock_rows_; hiding does not clear them.
void sl_tran_invoice::hide_stock_list() {
    stock_list_->set_visible(false);
    stock_list_->set_enabled(false);
}

// Puts the chosen stock code into the description cell and runs the description check on it, just
// as if it had been typed. An accepted code moves the focus to the analysis code, a refused one
// back to the description.
void sl_tran_invoice::pick_from_stock_list() {
    const int pick = stock_list_->active_row();
    const int r = stock_list_row_;
    // Active rows count from 1. This leaves quietly when no row is active, when the position lies
    // past the rows read, or when the remembered grid row is out of range.
    if (pick < 1 || pick > static_cast<int>(stock_rows_.size()) || r < 1 || r > grid_rows) return;
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    g.d->set_value(Value(stock_rows_[static_cast<size_t>(pick - 1)].sku));
    const bool ok = check_cell(r, 2);
    hide_stock_list();
    app().set_focus(ok ? *g.s : *g.d);
}

// ---- Help texts of the cells.

void sl_tran_invoice::mousemove_q(int r) {
    const bool ro = rows_[static_cast<size_t>(r - 1)].q->read_only();
    const std::string& kind = doc_.tran_type;
    // Read-only notes are dealt with first, so the two branches below meet only editable ones.
    if (credit_or_debit(kind) && ro)
        set_help_line("Quantity.  This will usually be a negative figure.");
    else if (kind == doc_kind::credit_note)
        set_help_line("Enter the quantity.  This must be a negative figure as you are creating a credit note.");
    else if (kind == doc_kind::debit_note)
        set_help_line("Enter the quantity.  This must be a negative figure as you are entering a dedit note.");
    else
        set_help_line(ro ? "Quantity.  This will usually be a positive figure " : "Enter the quantity.");
}

// Describes the line behind the row. Without a stock code this is a plain hint; with one, it is
// assembled from the line, its cost entry and the stock figures. Ordinary values are left out: a
// price per 1, a weight of 0 and a unit of issue of 1 are not mentioned.
void sl_tran_invoice::mousemove_d(int r) {
    const bool ro = rows_[static_cast<size_t>(r - 1)].d->read_only();
    const DocLine& l = doc_.line(doc_.line_of_row(r));
    if (blank(l.scode)) {
        if (ro)
            set_help_line(blank(l.desc) ? "" : "Description of the item, job or service.");
        else
            set_help_line("Enter a description of the item, job, or service, or if you enter a valid stock code it "
                          "will display the details.");
        return;
    }
    frame::Session& s = app();
    // Padding to 65 characters lets a short description be cut into its first 20 and the following
    // 45 without running past the end.
    const std::string desc = text::pad_right(l.desc, desc_width);
    std::string help = text::trim(text::left(desc, 20)) + "     " + text::trim(text::substr(desc, 20, 45));
    if (l.per != Decimal(1)) help += "   Price is per " + frame::money_text(s, l.per);
    if (!l.weight.is_zero()) help += "   Weight (each): " + frame::money_text(s, l.weight);
    // An ident of 0 ties the line to no cost entry. Otherwise the first entry with the same ident
    // within costs_top is quoted, and if none matches the cost price is left out.
    if (l.ident != 0) {
        for (int i = 0; i < doc_.costs_top; ++i) {
            const CostLine& c = doc_.costs_array[static_cast<size_t>(i)];
            if (c.ident != l.ident) continue;
            help += c.per == Decimal(1) ? "   Cost price (each): " + frame::money_text(s, c.each)
                                        : "   Cost price (per " + frame::money_text(s, c.per) +
                                              "): " + frame::money_text(s, c.each);
            break;
        }
    }
    help += "   Quantity currently in stock: " + frame::money_text(s, l.available);
    if (l.uoi != Decimal(1)) help += "   Unit of Issue " + frame::money_text(s, l.uoi);
    set_help_line(help);
}

// The description and rates of a tax code, over the levels up to the last one in operation.
std::string sl_tran_invoice::tax_code_help(const std::string& code) const {
    const frame::CompanyContext& co = app().company();
    // The code is used directly as a row number, so the caller must already know that it lies
    // within the table; mousemove_t tests this first.
    const frame::TaxRate& rate = co.app_tax_tables.row(static_cast<int>(Decimal::val(code).to_int64()));
    // Searches from level 4 downwards for the last one with a name, and level 1 counts even
    // without one. If only levels 1 and 3 are named, the result is 3 and level 2 is listed as
    // well.
    int levels = 1;
    for (int k = 4; k >= 2; --k)
        if (!blank(co.app_tax_level[static_cast<size_t>(k - 1)])) {
            levels = k;
            break;
        }
    std::string help = co.app_tax + (levels > 2 ? "  description: " : " description: ") + text::trim(rate.desc);
    for (int k = 0; k < levels; ++k)
        help += "  " + text::trim(co.app_tax_level[static_cast<size_t>(k)]) + " rate: " +
                rate.rate[static_cast<size_t>(k)].to_string(4) + "%";
    return help;
}

void sl_tran_invoice::mousemove_t(int r) {
    const bool ro = rows_[static_cast<size_t>(r - 1)].t->read_only();
    // Taken from the document's line, so a code still being typed does not show here until its
    // check has stored it.
    const std::string code = text::trim(doc_.line(doc_.line_of_row(r)).taxcode);
    const std::string& tax = app().company().app_tax;
    if (code.empty()) {
        set_help_line(ro ? "" : "Enter the " + tax + " code.  If you leave this blank, a list will pop up of " + tax +
                                    " codes allowing you to select one.");
        return;
    }
    const int64_t n = Decimal::val(code).to_int64();
    // The range is tested before the row is fetched, and the order of the conditions guarantees
    // that. A row with empty flags counts as a code that does not exist.
    const bool known = n >= 0 && n < tax_code_rows && !app().company().app_tax_tables.row(static_cast<int>(n)).flags.empty();
    set_help_line(known ? tax_code_help(code) : tax + " INVALID, CODE NOT FOUND?");
}

void sl_tran_invoice::mousemove_e(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const DocLine& l = doc_.line(doc_.line_of_row(r));
    frame::Session& s = app();
    const std::string plain = "Your sales price to this customer for each unit.  This is usually a positive figure, "
                              "even if entering a Credit Note.";
    if (blank(l.scode)) {
        // The box is reused for other lines as the grid scrolls, so a tip left by a stock line has
        // to be removed.
        g.e->set_tool_tip("");
        set_help_line(l.qty.is_zero() ? "" : plain);
    } else if (l.per == Decimal(1)) {
        g.e->set_tool_tip("Retail price: " + frame::money_text(s, l.retail) + " each");
        set_help_line(plain + "  Retail price: " + frame::money_text(s, l.retail) + " each");
    } else {
        g.e->set_tool_tip("Price is per " + frame::money_text(s, l.per));
        set_help_line("Your sales price to this customer.  This is usually a positive figure, even if entering a "
                      "Credit Note.  Price is per " + frame::money_text(s, l.per));
    }
}

// ---- The pickers of the right mouse button.

// The picker's code goes into the cell and is checked; the focus then moves on.
void sl_tran_invoice::right_s(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    pick_code(r, 3, *g.s, "find_sales_analysis", *g.t);
}

void sl_tran_invoice::right_t(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    pick_code(r, 4, *g.t, "find_sales_tax_code", *g.e);
}

// Shared by both right-click handlers, which supply the column, the picker and the cell to go to
// next. A read-only field opens no picker, and an empty result leaves the cell as it was.
void sl_tran_invoice::pick_code(int r, int column, forms::TextBox& field, const char* picker, forms::TextBox& next) {
    if (field.read_only()) return;
    const std::string code = text::trim(text_of(app().call(picker)));
    if (code.empty()) return;
    // check_cell reads the box, so the code must be in it before the check.
    field.set_value(Value(code));
    if (check_cell(r, column)) app().set_focus(next);
}

// ---- The totals.

void sl_tran_invoice::recalc_totals() {
    frame::Session& s = app();
    // The answer is settled before totals() runs, because the document is handed over with this
    // flag in it: Yes clears it, any other answer keeps the edited tax marked.
    if (doc_.tax_edited) {
        const TaxQuestion q = tax_recalc_question(book());
        if (s.message_box(q.text, q.title, forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes)
            doc_.tax_edited = false;
    }
    show_totals_view(totals(book(), doc_, settings_, totals_parties(book(), customer_ ? customer_->acode : "", doc_)));
    check_ok();
}

// Shows a freshly calculated view, whose captions are already formatted; show_totals, by contrast,
// formats the figures stored in the document.
void sl_tran_invoice::show_totals_view(const TotalsView& v) {
    lbl_subtotal_->set_caption(v.sub_total);
    lbl_tax_total_->set_caption(v.total_tax);
    lbl_total_->set_caption(v.total);
    lbl_weight_->set_visible(v.weight_shown);
    lbl_weight_caption_->set_visible(v.weight_shown);
    lbl_weight_->set_caption(v.weight_text);
    lbl_esd_flag_->set_visible(v.es_flag);
    lbl_disc_->set_caption(v.disc_label);
    lbl_disc_amount_->set_caption(v.disc_amount);
    lbl_esd_amount_->set_caption(v.eval_text);
    // An absent value leaves the caption that is already there.
    if (v.outstanding) lbl_outstanding_->set_caption(*v.outstanding);
    lbl_profit_->set_caption(v.profit);
    lbl_cis_->set_caption(v.cis_deduction);
    // While chk_comm_ is ticked, the box keeps its own content and is not overwritten from the
    // document.
    if (!chk_comm_->checked()) txt_comm_->set_value(Value(doc_.comm));
}

// The totals area as the document holds it (a cleared document: all 0, no weight).
void sl_tran_invoice::show_totals() {
    // Nothing is recalculated here, and the outstanding, profit and CIS captions are not touched.
    frame::Session& s = app();
    lbl_subtotal_->set_caption(frame::money_text(s, doc_.value));
    lbl_tax_total_->set_caption(frame::money_text(s, doc_.tax));
    lbl_total_->set_caption(frame::money_text(s, (doc_.value + doc_.tax).round(2)));
    const bool weighed = !doc_.weight.is_zero();
    lbl_weight_->set_visible(weighed);
    lbl_weight_caption_->set_visible(weighed);
    if (weighed) lbl_weight_->set_caption(frame::money_text(s, doc_.weight, "999,999,999.9999") + " " + doc_.weight_measure);
    lbl_esd_flag_->set_visible(!doc_.eval.is_zero());
    // The rate is formatted six wide and then trimmed, so 7.5 reads "Disc 7.50%" without padding.
    lbl_disc_->set_caption("Disc " + text::trim(doc_.disc_rate.str(6, 2)) + "%");
    lbl_disc_amount_->set_caption(frame::money_text(s, doc_.disc_amount));
}

}  // namespace acc::sales
