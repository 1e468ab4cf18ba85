// The delivery-note line grid: its rows over the note, the scrolling, the stock code's
// resolution on the typed and the picker road, the line amounts and totals, the item
// panel, the row's picker and the cost source.
#include "stock/windows/sc_delivery_grid.h"

#include <algorithm>

#include "frame/report/report_format.h"
#include "frame/window/remembered_inputs.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

// The remembered entries of stock codes (the user's autocomplete row 1).
constexpr int stock_code_entries = 1;

constexpr const char* total_picture = "999,999,999.99";
constexpr const char* not_found_text = "[stock item not found?]";

}  // namespace

// The limits only decide when valid_e warns: an amount beyond them is still kept in the line. They
// are compared with one line's amount, not with the note's total.
GridParams receipt_grid_params(const Book& c) {
    GridParams p;
    p.receipt = true;
    p.rule = receipt_cost_rule(c);
    p.upper = Decimal(999'999'999'999LL);
    p.lower = Decimal(-99'999'999'999LL);
    p.warning = "Quantity x Price Each is too large.  If you continue with figures of this magnitude it could generate an "
                "error when you try to save this delivery note.  ";
    p.amount_mask = "99,999,999.99";
    p.panel_picture = "999,999,999,999.99";
    p.retail_caption = "Retail:";
    return p;
}

// receipt = false does more than mark the window: it makes the description read-only, lets
// resolve() refuse a code that gives no item, and makes c7 the item's cost per instead of its
// retail.
GridParams return_grid_params(const Book& c) {
    GridParams p;
    p.receipt = false;
    p.rule = return_cost_rule(c);
    p.upper = Decimal(999'999'999);
    p.lower = Decimal(-99'999'999);
    p.warning = "Quantity x Price Each is too large.  If you continue with figures of this magnitude, it could generate a "
                "error when you try to save this stock return.  ";
    p.amount_mask = "9,999,999.99";
    p.panel_picture = "999,999,999.99";
    p.retail_caption = "Retail (ea.):";
    return p;
}

// Every mask is 12 characters long, so more decimals leave fewer whole digits: 2 decimals leave 9,
// 6 leave 5. A number of decimals outside 0 to 6 gets the mask for 2.
std::string cost_each_mask(int decimals) {
    static const char* const masks[] = {"999999999999", "9999999999.9", "999999999.99", "99999999.999",
                                        "9999999.9999", "999999.99999", "99999.999999"};
    return decimals >= 0 && decimals <= 6 ? masks[decimals] : "999999999.99";
}

// The grid keeps pointers and references to controls added to the window, and their handlers hold
// `this`, so the grid must not be copied or moved and must live as long as they can run.
DeliveryGrid::DeliveryGrid(frame::Window& w)
    : w_(w),
      lbl_total_caption(w.add<forms::Label>("lbl_total_caption", "Total (excl.)")),
      lbl_total(w.add<forms::Label>("lbl_total", "")),
      scroll_up(w.add<ui::scroll_up>("scroll_up1")),
      scroll_down(w.add<ui::scroll_down>("scroll_down1")),
      lbl_scroll(w.add<forms::Label>("lbl_scroll", "S C R O L L")),
      lbl_location_caption(w.add<forms::Label>("lbl_location_caption", "Location:")),
      lbl_location(w.add<forms::Label>("lbl_location", "")),
      lbl_extra_caption(w.add<forms::Label>("lbl_extra_caption", "Extra:")),
      lbl_extra(w.add<forms::Label>("lbl_extra", "")),
      lbl_retail_caption(w.add<forms::Label>("lbl_retail_caption", "Retail:")),
      lbl_retail(w.add<forms::Label>("lbl_retail", "")),
      lbl_avg_caption(w.add<forms::Label>("lbl_avg_caption", "Avg. Cost:")),
      lbl_avg(w.add<forms::Label>("lbl_avg", "")) {
    static const struct {
        const char *name, *caption;
    } heads[] = {{"lbl_head_line", "Line"},       {"lbl_head_qty", "Quantity"},   {"lbl_head_code", "Stock Code"},
                 {"lbl_head_desc", "Description"}, {"lbl_head_each", "Cost Each"}, {"lbl_head_amount", "Amount"}};
    for (const auto& h : heads) heads_.push_back(&w.add<forms::Label>(h.name, h.caption));
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        Row g;
        g.number = &w.add<forms::Label>("lbl_line" + n, n);
        g.q = &w.add<forms::TextBox>("txt_qty" + n, Value(Decimal(0)));
        g.q->set_input_mask("9999999.99");
        g.s = &w.add<forms::TextBox>("txt_code" + n, Value(std::string()));
        g.s->set_format("!");
        g.s->set_max_length(20);
        g.find = &w.add<forms::Button>("cmd_find" + n, "F");
        g.d = &w.add<forms::TextBox>("txt_desc" + n, Value(std::string()));
        g.d->set_max_length(45);
        g.e = &w.add<forms::TextBox>("txt_each" + n, Value(Decimal(0)));
        g.a = &w.add<forms::TextBox>("txt_amount" + n, Value(Decimal(0)));
        g.a->set_read_only(true);
        for (forms::TextBox* t : {g.q, g.e, g.a}) t->set_format("Z");  // blank while zero
        int k = 0;
        // Ten numbers per row for six controls keep the rows apart: row 1 takes 110 to 115, row 12
        // takes 220 to 225. Host controls meant to come before the grid need an index below 110.
        for (forms::Control* c : std::initializer_list<forms::Control*>{g.q, g.s, g.find, g.d, g.e, g.a})
            c->set_tab_index(100 + r * 10 + k++);
        rows_.push_back(g);
    }
    for (int r = 1; r <= rows; ++r) wire(r);
    // Stock codes typed before are offered while the user types one (under the user's
    // setting for stock codes); a code is kept once it found its item.
    for (int r = 1; r <= rows; ++r)
        frame::remember_entries(w, *rows_[static_cast<size_t>(r - 1)].s, stock_code_entries, {},
                                [this, r] { return !text::trim(line(note_line_ + r).scode).empty(); });
    scroll_up.on_click = [this] { scroll_note(-6); };
    scroll_down.on_click = [this] { scroll_note(6); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{&scroll_up, &scroll_down, &lbl_scroll})
        c->on_mouse_move = [this] {
            if (help) help("Click on the arrows to scroll up or down the lines of this delivery note.");
        };
}

// With `extra` 0 the cost starts at x 560, the amount at 662 and the arrows at 776. The last row
// is at top + 284, the total at top + 314, and the result is top + 366.
int DeliveryGrid::place(int top, int extra) {
    const int dw = 250 + extra;
    const int xl = 8, xq = 40, xs = 132, xf = 284, xd = 308, xe = xd + dw + 2, xa = xe + 102, xb = xa + 114;
    const int hx[] = {xl, xq, xs, xd, xe, xa}, hw[] = {30, 90, 150, dw, 100, 110};
    for (size_t k = 0; k < heads_.size(); ++k) heads_[k]->move(hx[k], top, hw[k], 18);
    for (int r = 0; r < rows; ++r) {
        Row& g = rows_[static_cast<size_t>(r)];
        const int y = top + 20 + r * 24;
        g.number->move(xl, y, 30, 22);
        g.q->move(xq, y, 90, 22);
        g.s->move(xs, y, 150, 22);
        g.find->move(xf, y, 22, 22);
        g.d->move(xd, y, dw, 22);
        g.e->move(xe, y, 100, 22);
        g.a->move(xa, y, 110, 22);
    }
    scroll_up.move(xb, top + 20, 24, 24);
    scroll_down.move(xb, top + 20 + 11 * 24, 24, 24);
    lbl_scroll.move(xb + 4, top + 50, 16, 220);
    const int y = top + 20 + rows * 24 + 6;
    lbl_total_caption.move(xe, y, 100, 22);
    lbl_total.move(xa, y, 110, 22);
    lbl_location_caption.move(8, y, 70, 22);
    lbl_location.move(80, y, 160, 22);
    lbl_extra_caption.move(246, y, 50, 22);
    lbl_extra.move(298, y, xe - 306, 22);
    lbl_retail_caption.move(8, y + 26, 90, 22);
    lbl_retail.move(100, y + 26, 140, 22);
    lbl_avg_caption.move(246, y + 26, 70, 22);
    lbl_avg.move(318, y + 26, 150, 22);
    return y + 52;
}

void DeliveryGrid::wire(int r) {
    Row& g = rows_[static_cast<size_t>(r - 1)];
    auto wheel = [this](int steps, const forms::PointerEvent&) { scroll_note(steps > 0 ? -1 : 1); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{g.q, g.s, g.find, g.d, g.e, g.a}) c->on_mouse_wheel = wheel;
    g.q->on_valid = [this, r] {
        if (viewing_) return true;
        Line& l = line(note_line_ + r);
        l.qty = amount_of(row(r).q->value()).round(2);
        if (!l.each.is_zero()) valid_e(r);
        else totals();
        return true;
    };
    g.s->on_got_focus = [this, r] {
        // A line starts with its quantity. The focus is sent to the first shown row without one,
        // which can be a row above this.
        if (!viewing_ && line(note_line_ + r).qty.is_zero()) check_setfocus();
    };
    g.s->on_valid = [this, r] {
        if (viewing_) return true;
        return valid_c(r, !text::trim(text_of(row(r).s->value())).empty());
    };
    g.d->on_valid = [this, r] {
        if (!viewing_ && p_.receipt) line(note_line_ + r).desc = text::left(text_of(row(r).d->value()), 45);
        return true;
    };
    g.d->on_got_focus = [this, r] {
        // The return's description is read-only: the focus passes on to the cost.
        if (!p_.receipt) w_.app().set_focus(*row(r).e);
    };
    g.e->on_got_focus = [this, r] {
        if (!viewing_ && line(note_line_ + r).qty.is_zero()) check_setfocus();
    };
    g.e->on_valid = [this, r] {
        if (viewing_) return true;
        line(note_line_ + r).each = amount_of(row(r).e->value()).round(p_.rule.decimals);
        valid_e(r);
        return true;
    };
    g.e->on_lost_focus = [this, r] {
        // Leaving the bottom row's cost by anything but the up arrow goes on to the next line.
        const bool up = last_cost_key_ == forms::key::up;
        // row_key noted the key before it moved the focus. It is cleared for every row, so that an
        // old up arrow cannot hold back a later move to the next line.
        last_cost_key_ = 0;
        if (r != rows || up) return;
        scroll_note(1);
        w_.app().set_focus(*row(rows).q);
    };
    for (forms::TextBox* b : {g.q, g.s, g.d, g.e}) b->on_key_press = [this, r, b](int key, int shift) { return row_key(r, *b, key, shift); };
    g.find->on_click = [this, r] { find_sku(r); };
    g.a->on_click = [this, r] { click_a(r); };
}

// The order runs quantity, code, description, cost, then the next row's quantity; the find button
// and the amount are passed over. Null past either end, and for a box outside the grid.
forms::TextBox* DeliveryGrid::next_box(forms::TextBox* from, bool forward) {
    std::vector<forms::TextBox*> order;
    for (const Row& g : rows_)
        for (forms::TextBox* b : {g.q, g.s, g.d, g.e}) order.push_back(b);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return nullptr;
    if (forward) return at + 1 == order.end() ? nullptr : *(at + 1);
    return at == order.begin() ? nullptr : *(at - 1);
}

// Takes only the plain up and down arrows and answers false to anything else. Away from the edges
// an arrow moves by box, not by row: up from a code goes to the same row's quantity.
bool DeliveryGrid::row_key(int r, forms::TextBox& box, int key, int shift) {
    if (shift != 0 || (key != forms::key::up && key != forms::key::down)) return false;
    const bool up = key == forms::key::up;
    if (&box == row(r).e) last_cost_key_ = key;
    // The top row's quantity, code and cost go up a line, the bottom row's quantity and
    // code down a line, once the box's own check has run; the focus stays.
    const bool scrolls = (up && r == 1 && &box != row(r).d) || (!up && r == rows && (&box == row(r).q || &box == row(r).s));
    if (scrolls) {
        // The focus does not leave the box, so its check has to be called by hand; otherwise
        // show_row would overwrite what was typed with the line's old value. A refused check
        // leaves the note unscrolled.
        if (box.on_valid && !box.on_valid()) return true;
        scroll_note(up ? -1 : 1);
        return true;
    }
    if (forms::TextBox* to = next_box(&box, !up)) w_.app().set_focus(*to);
    return true;
}

// Has to run before the grid is used, as the masks, limits and cost rule come with the parameters.
// Code and description start as 20 and 45 blanks, so a test for an empty one must trim first.
void DeliveryGrid::open(GridParams p) {
    p_ = std::move(p);
    note_.fill(Line{});
    for (Line& l : note_) {
        l.code = std::string(20, ' ');
        l.desc = std::string(45, ' ');
        // In a return c7 is a per, so it starts at 1; in a receipt it is the retail price, and c8,
        // its per, is 1 from Line itself.
        l.c7 = p_.receipt ? Decimal(0) : Decimal(1);
    }
    note_line_ = 0;
    viewing_ = false;
    const std::string mask = cost_each_mask(p_.rule.decimals);
    for (Row& g : rows_) {
        g.e->set_input_mask(mask);
        g.a->set_input_mask(p_.amount_mask);
        g.d->set_read_only(!p_.receipt);
        g.a->set_help_text(p_.receipt ? "Total cost of items received. Click to view source of cost."
                                      : "Total cost of items being returned to supplier. Click to view source of cost.");
        if (!p_.receipt)
            g.d->set_help_text("Description of item to be returned to supplier. Click to view/edit stock item details.");
    }
    lbl_retail_caption.set_caption(p_.retail_caption);
    lbl_total.set_caption("");
    total_value_ = total_qty_ = Decimal(0);
    blank_panel();
    for (int r = 1; r <= rows; ++r) show_row(r);
}

void DeliveryGrid::blank_panel() {
    for (forms::Label* l : {&lbl_location, &lbl_extra, &lbl_retail, &lbl_avg}) l->set_caption("");
}

// Copies from the line to the boxes only. A typed value that on_valid has not yet put in the line
// is lost here.
void DeliveryGrid::show_row(int r) {
    const Row& g = row(r);
    const Line& l = line(note_line_ + r);
    g.number->set_caption(std::to_string(note_line_ + r));
    g.q->set_value(Value(l.qty));
    g.s->set_value(Value(text::rtrim(l.code)));
    g.d->set_value(Value(text::rtrim(l.desc)));
    g.e->set_value(Value(l.each));
    g.a->set_value(Value(l.amount));
}

void DeliveryGrid::scroll_note(int n) {
    note_line_ = std::clamp(note_line_ + n, 0, lines - rows);
    for (int r = 1; r <= rows; ++r) show_row(r);
}

void DeliveryGrid::check_setfocus() {
    for (int r = 1; r <= rows; ++r)
        if (line(note_line_ + r).qty.is_zero()) {
            w_.app().set_focus(*row(r).q);
            return;
        }
}

// Adds up all 100 lines from scratch, shown or not, so a caller may change a line in any way
// first.
void DeliveryGrid::totals() {
    total_value_ = total_qty_ = Decimal(0);
    for (const Line& l : note_) {
        total_value_ = (total_value_ + l.amount).round(2);
        total_qty_ = (total_qty_ + l.qty).round(2);
    }
    lbl_total.set_caption(text::trim(frame::list_amount(w_.app().number_formats(), total_value_, total_picture)));
}

// The amount is stored and counted before the warning, which therefore stops nothing. An amount
// equal to a limit does not warn.
void DeliveryGrid::valid_e(int r) {
    Line& l = line(note_line_ + r);
    l.amount = (l.qty * l.each).round(2);
    row(r).a->set_value(Value(l.amount));
    totals();
    if (l.amount > p_.upper || l.amount < p_.lower) w_.app().message_box(p_.warning, "Warning", forms::Icon::Information);
}

// A failed lookup puts its message in the extra label and leaves the other three blank, so nothing
// of the previous item remains.
void DeliveryGrid::show_panel(const NoteItem& it) {
    blank_panel();
    if (it.found != NoteItem::Found::item) {
        lbl_extra.set_caption(it.found == NoteItem::Found::no_data_record ? "MAIN DATA RECORD NOT FOUND?"
                              : it.found == NoteItem::Found::alias_gone ? "SUPERCESSION RECORD NOT FOUND?"
                                                                        : not_found_text);
        return;
    }
    const auto& f = w_.app().number_formats();
    lbl_location.set_caption(it.location);
    lbl_extra.set_caption(it.extra);
    lbl_retail.set_caption(text::trim(frame::list_amount(f, (it.retail / per_or_one(it.retail_per)).round(2), p_.panel_picture)));
    // No average while the item holds no stock.
    if (it.in_stock > 0)
        lbl_avg.set_caption(text::trim(frame::list_amount(f, (it.total_cost / it.in_stock).round(2), p_.panel_picture)));
}

// The picker road puts the item's sku in the line, the typed road its `shown` code. `proposed`
// keeps the cost found here while `each` may be changed afterwards; note_lines() passes both on.
void DeliveryGrid::fill_from(int l, const NoteItem& it, bool picked) {
    Line& ln = line(l);
    ln.code = text::pad_right(text::left(picked ? it.sku : it.shown, 20), 20);
    ln.desc = text::pad_right(text::left(it.desc, 45), 45);
    ln.scode = it.scode;
    ln.each = ln.proposed = it.each;
    ln.trace = it.trace;
    if (it.found == NoteItem::Found::item) {
        if (p_.receipt) {
            ln.c7 = it.retail;
            ln.c8 = it.retail_per;
        } else {
            ln.c7 = it.cost_per;
        }
    }
}

// A blank code on a line without quantity passes at once, so moving through empty rows opens no
// picker. Leaving the picker without a choice also passes, and the line stays as it was.
bool DeliveryGrid::valid_c(int r, bool typed) {
    const int l = note_line_ + r;
    std::string code = text::upper(text::trim(text_of(row(r).s->value())));
    if (!typed) {
        // The picker road, for a line begun with its quantity.
        if (line(l).qty.is_zero()) return true;
        code = text::trim(text_of(w_.app().call("find_stock_item")));
        if (code.empty()) return true;
    }
    return resolve(l, code, typed);
}

// Works on a line rather than a row because the line may be scrolled out of view; the boxes are
// redrawn only when it is shown. A receipt accepts every outcome. A return accepts a found item,
// and also a picked code that gives nothing; it answers false to a supersession without its stock
// record and to an item without its data record.
bool DeliveryGrid::resolve(int l, const std::string& code, bool typed) {
    Line& ln = line(l);
    const NoteItem it = sc_resolve_note_code(w_.ctx(), p_.rule, acode_, code, typed, ln.qty);
    const int r = l - note_line_;
    auto shown = [&] {
        if (r >= 1 && r <= rows) show_row(r);
    };
    show_panel(it);
    if (it.found == NoteItem::Found::alias_gone) {
        w_.app().message_box("Stock item " + text::trim(code) +
                                 " is a supercession, but the stock record it superceeds to does not exist?  ",
                             "Invalid stock item", forms::Icon::Stop);
        shown();
        return p_.receipt;
    }
    if (it.found == NoteItem::Found::none) {
        if (typed && p_.receipt) {
            // The callback receives nothing but the line number, so the code must be in the line
            // before it is called.
            ln.code = text::pad_right(text::left(text::upper(code), 20), 20);
            if (unknown_code && unknown_code(l)) {
                shown();
                return true;
            }
            lbl_extra.set_caption(not_found_text);
        }
        shown();
        return p_.receipt || !typed;
    }
    fill_from(l, it, !typed);
    ln.amount = (ln.qty * ln.each).round(2);
    totals();
    shown();
    return p_.receipt || it.found == NoteItem::Found::item;
}

void DeliveryGrid::set_cost(int l, const Decimal& each) {
    Line& ln = line(l);
    ln.each = each.round(p_.rule.decimals);
    ln.amount = (ln.qty * ln.each).round(2);
    totals();
    const int r = l - note_line_;
    if (r >= 1 && r <= rows) show_row(r);
}

// The picked code is put in the box and then treated as typed, so an item can be chosen before the
// quantity; the picker road inside valid_c would pass over such a line.
void DeliveryGrid::find_sku(int r) {
    if (viewing_) return;
    const std::string code = text::trim(text_of(w_.app().call("find_stock_item")));
    if (code.empty()) return;
    row(r).s->set_value(Value(code));
    valid_c(r, true);
    w_.app().set_focus(*row(r).e);
}

void DeliveryGrid::click_a(int r) {
    const Line& l = line(note_line_ + r);
    if (text::trim(l.trace).empty()) return;
    w_.app().call("sc_list_cost_methods", {Value(l.trace), Value(l.code), Value(l.desc)});
}

void DeliveryGrid::view(std::vector<Line> loaded) {
    for (size_t i = 0; i < loaded.size() && i < note_.size(); ++i) note_[i] = std::move(loaded[i]);
    freeze();
}

// The flag is needed beside the read-only boxes because it also stops the find button and the
// handlers that write to a line. Scrolling stays possible. Totals are worked out here as loaded
// lines have not been through valid_e.
void DeliveryGrid::freeze() {
    viewing_ = true;
    for (Row& g : rows_)
        for (forms::TextBox* b : {g.q, g.s, g.d, g.e, g.a}) b->set_read_only(true);
    totals();
    for (int r = 1; r <= rows; ++r) show_row(r);
}

std::vector<DeliveryLine> DeliveryGrid::note_lines() const {
    std::vector<DeliveryLine> out;
    for (const Line& l : note_)
        out.push_back(DeliveryLine{.qty = l.qty,
                                   .code = text::trim(l.code),
                                   .desc = text::trim(l.desc),
                                   .each = l.each,
                                   .scode = l.scode,
                                   .price_a = l.c7,
                                   .price_b = l.c8,
                                   .proposed = l.proposed,
                                   .trace = l.trace});
    return out;
}

// A receipt lets a line with a code but no item through, as a new item: quantity 5 with code ABC
// passes. In a return the same line is reported. A quantity with neither code nor item is reported
// in both.
int DeliveryGrid::unresolved_line() const {
    for (int i = 1; i <= lines; ++i) {
        const Line& l = line(i);
        if (l.qty.is_zero() || !text::trim(l.scode).empty()) continue;
        if (!p_.receipt || text::trim(l.code).empty()) return i;
    }
    return 0;
}

}  // namespace acc::stock
