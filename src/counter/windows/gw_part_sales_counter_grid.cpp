// The parts counter's line grid: 12 rows over the sale's 100 lines, the checks of their
// cells, the focus skips, the scrolls, the help line and the totals they lead to.
#include "counter/windows/gw_part_sales_counter.h"

#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_totals.h"
#include "sales/sl_standard_text.h"

namespace acc::counter {

namespace {

using company::Area;
using forms::Icon;

// Both limits are compared after rounding, so valid_q takes 999999999.994, which rounds down to
// the limit, and refuses 999999999.996, which becomes 1000000000.00. The quantity limit holds for
// returns too, because valid_q tests the absolute value.
const Decimal most_quantity = Decimal::parse("999999999.99");
const Decimal most_price = Decimal::parse("9999999.9999");

// Text that does not parse and a value of any other kind come out as 0 instead of an error, so the
// box checks see " 12.5 " as 12.5 and "abc" as 0. For a quantity, that 0 makes the line a blank or
// comment line.
Decimal number_of(const Value& v) {
    if (v.kind() == Value::Kind::Number) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::try_parse(text::trim(v.text())).value_or(Decimal(0));
    return Decimal(0);
}

}  // namespace

// The handlers go through the control pointers in rows_, so build_text_page must have run first.
// Rows count from 1 here and rows_ from 0, hence the r - 1. A handler captures the row and asks
// line_of_row when it fires; a document line captured here would be wrong after the first scroll.
void gw_part_sales_counter::wire_grid() {
    help_q_ = "Type in or change the quantity sold.  If you just want to type in a comment, leave the quantity as 0.  "
              "If the customer is returning an item/s, enter a nagative figure.";
    help_d_ = "Type in description of service or non-stock item sold.  If the quantity is 0 or blank, you may leave "
              "this section blank or type in a comment/message to your customer - this will appear on the printed "
              "invoice/credit note.";
    help_s_ = "Type in the sales analysis code.  If you leave it blank, and this line is not a blank line or comment "
              "line, a window will popup to allow you to select a code.";
    help_a_ = "This is the quantity * price each, calculated by the computer.  You can never type directly into this "
              "field.  It is 'read only'.";
    for (int r = 1; r <= 12; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        g.q->on_mouse_move = [this] { help(help_q_); };
        g.d->on_mouse_move = [this] { help(help_d_); };
        g.s->on_mouse_move = [this] { help(help_s_); };
        g.t->on_mouse_move = [this] { help(help_t_); };
        g.a->on_mouse_move = [this] { help(help_a_); };
        g.e->on_mouse_move = [this, r] {
            const Decimal per = sale_.doc.line(sale_.doc.line_of_row(r)).per;
            help(per == Decimal(1) ? "This is the unit price (each) to the customer."
                                   : "This is the price to to the customer per " + per_text(r) + " units.");
        };
        g.ins->on_mouse_move = [this] { help("Insert a blank line into the invoice/credit note."); };
        g.del->on_mouse_move = [this] { help("Delete this line from the invoice/credit note."); };
        g.q->on_got_focus = [this] {
            help("To sell a non-stock item type in the quantity sold and other details here.  Or you can change the "
                 "quantity of an item already listed.  If you leave the quantity as 0, it will assume this is a blank "
                 "line or space for a comment/message to your customer.");
        };
        g.d->on_got_focus = [this] { help(help_d_); };
        // A quantity of 0 marks a blank or comment line, which needs no analysis code, so the
        // focus goes straight on to the next row's quantity.
        g.s->on_got_focus = [this, r] {
            if (sale_.doc.line(sale_.doc.line_of_row(r)).qty.is_zero()) return next_row_quantity(r);
            help(help_s_);
        };
        // The tax code and the price are skipped on an empty analysis code, not on the quantity:
        // valid_s blanks that code when it accepts an empty box on a line with quantity 0.
        g.t->on_got_focus = [this, r] {
            if (text::trim(sale_.doc.line(sale_.doc.line_of_row(r)).sanal).empty()) return next_row_quantity(r);
            help(help_t_);
        };
        g.e->on_got_focus = [this, r] {
            if (text::trim(sale_.doc.line(sale_.doc.line_of_row(r)).sanal).empty()) return next_row_quantity(r);
            const Decimal per = sale_.doc.line(sale_.doc.line_of_row(r)).per;
            help(per == Decimal(1) ? "Enter the unit price to customer."
                                   : "Enter the retail price to customer per " + per_text(r) + " units.");
        };
        // The amount is read-only, so its box hands the focus on: rows_[r] is the row below, as r
        // counts from 1. Row 12 has none below; coming from its price box, the grid has already
        // scrolled, so row 12's own quantity now belongs to the next line.
        g.a->on_got_focus = [this, r] {
            if (r == 12)
                app().set_focus(*rows_[11].q);
            else
                app().set_focus(*rows_[static_cast<size_t>(r)].q);
        };
        g.q->on_valid = [this, r] { return valid_q(r); };
        g.d->on_valid = [this, r] {
            sales::DocLine& l = sale_.doc.line(sale_.doc.line_of_row(r));
            l.desc = text::left(text_of(rows_[static_cast<size_t>(r - 1)].d->value()), 65);
            return true;
        };
        g.s->on_valid = [this, r] { return valid_s(r, false); };
        g.t->on_valid = [this, r] { return valid_t(r); };
        // Leaving row 12's price moves the grid on one line so that entry can continue in the same
        // row. While passing_over_ is set, next_row_quantity does the scrolling itself; without
        // this test the grid would move two lines and one would be missed.
        g.e->on_valid = [this, r] {
            if (!valid_e(r)) return false;
            if (r == 12 && !passing_over_) scroll(1);
            return true;
        };
        // The column numbers 0 to 4 must keep the order of the array in box_beside, and 1 must
        // stay the description, where F12 opens the standard texts. Each handler holds its own
        // copy in c, as column goes on counting.
        int column = 0;
        for (forms::TextBox* b : {g.q, g.d, g.s, g.t, g.e}) {
            const int c = column++;
            b->on_key_press = [this, r, c, b](int key, int shift) {
                if (c == 1 && key == forms::key::f12) {
                    invoice_text(r);
                    return true;
                }
                return arrow_key(*b, r, c, key, shift);
            };
        }
        g.ins->on_click = [this, r] { insert_click(r); };
        g.del->on_click = [this, r] { delete_click(r); };
        // The wheel's direction counts and its size does not: a report of 3 steps scrolls one
        // line, the same as a report of 1.
        for (forms::TextBox* b : {g.q, g.d, g.s, g.t, g.e, g.a})
            b->on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { scroll(steps > 0 ? -1 : 1); };
    }
    scroll_up_->on_click = [this] { scroll(-4); };
    scroll_up_->on_right_click = [this] { scroll(-12); };
    scroll_down_->on_click = [this] { scroll(4); };
    scroll_down_->on_right_click = [this] { scroll(12); };
    scroll_up_->on_mouse_move = [this] {
        help("Left click to scroll up 4 lines. right click for 12 lines.  When the mouse pointer is over the body of "
             "this invoice/credit note you can also use the mouse wheel.");
    };
    scroll_down_->on_mouse_move = [this] {
        help("Left click to scroll down 4 lines. right click for 12 lines.  When the mouse pointer is over the body of "
             "this invoice/credit note you can also use the mouse wheel.");
    };
    lbl_scroll_->on_mouse_move = [this] {
        help("Click one of the arrows to scroll.  When the mouse pointer is over the body of the invoice/credit you "
             "can also use the mouse wheel.");
    };
}

// Hidden boxes are stepped over: going on from the description (column 1) with columns 2 and 3
// hidden, the loop returns column 4, the price. Going back from a row's first box gives the price
// box of the row above, index r - 2, and null from row 1, which arrow_key must test for.
forms::TextBox* gw_part_sales_counter::box_beside(int r, int column, bool before) {
    const GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const std::array<forms::TextBox*, 5> boxes{g.q, g.d, g.s, g.t, g.e};
    for (int c = column + (before ? -1 : 1); c >= 0 && c < 5; c += before ? -1 : 1)
        if (boxes[static_cast<size_t>(c)]->visible()) return boxes[static_cast<size_t>(c)];
    if (before) return r == 1 ? nullptr : rows_[static_cast<size_t>(r - 2)].e;
    return g.a;  // the amount box hands the focus to the next row's quantity
}

// Up and Down move the focus to the box before or after, as Shift+Tab and Tab do. The
// box's check runs first; once it accepts, leaving row 1 upwards or row 12 downwards (but
// the price box, whose leaving scrolls of itself) scrolls one line, unless the box the
// focus reached passed it on with a scroll of its own.
bool gw_part_sales_counter::arrow_key(forms::TextBox& here, int r, int column, int key, int shift) {
    // Returns false for a key it does not handle, which includes an arrow pressed with a shift
    // state. From here on it returns true, even when the box's check refuses and the focus stays.
    if (shift != 0 || (key != forms::key::up && key != forms::key::down)) return false;
    const bool up = key == forms::key::up;
    // The top line is noted before the focus moves, because the box checks and focus handlers that
    // run during the move can scroll the grid themselves. A changed top line means the scroll is
    // done, and a second one would skip a line.
    const int top = sale_.doc.invoice_line;
    if (forms::TextBox* next = box_beside(r, column, up)) {
        if (!app().set_focus(*next) || focus() == &here) return true;
    } else if (!valid_q(r)) {
        return true;  // nothing stands before the first quantity: it is checked where it is
    }
    if (sale_.doc.invoice_line != top) return true;
    if (up && r == 1) scroll(-1);
    // Column 4 is the price, which scrolls from its own check. At the end of the sale that scroll
    // may leave the top line unchanged, so the comparison above would not catch it and the column
    // is tested as well.
    if (!up && r == 12 && column < 4) scroll(1);
    return true;
}

std::string gw_part_sales_counter::per_text(int r) const {
    return text::trim(sale_.doc.line(sale_.doc.line_of_row(r)).per.str(12, 2));
}

// The copy goes one way, from the document to the boxes, and replaces what they hold, so an entry
// that its check has not yet stored is lost. Blank padding on the stored codes is trimmed for
// display.
void gw_part_sales_counter::refresh_row(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const sales::DocLine& l = sale_.doc.line(sale_.doc.line_of_row(r));
    g.l->set_caption(std::to_string(sale_.doc.line_of_row(r)));
    g.q->set_value(Value(l.qty));
    g.d->set_value(Value(text::rtrim(l.desc)));
    g.s->set_value(Value(text::trim(l.sanal)));
    g.t->set_value(Value(text::trim(l.taxcode)));
    g.e->set_value(Value(l.each));
    g.a->set_value(Value(l.amount));
}

void gw_part_sales_counter::refresh_grid() {
    for (int r = 1; r <= 12; ++r) refresh_row(r);
}

// The document's view moves first and the rows are then redrawn from it. When scroll_invoice
// returns false the boxes are left as they are.
void gw_part_sales_counter::scroll(int step) {
    if (counter::scroll_invoice(sale_, step)) refresh_grid();
}

void gw_part_sales_counter::next_row_quantity(int r) {
    // A box passed over is not left by the user: leaving it scrolls nothing of its own.
    passing_over_ = true;
    // From row 3 the target is index 3, which is row 4. Row 12 has no row below, so the grid
    // scrolls first and the focus goes to row 12 again, now on the next line.
    if (r == 12) scroll(1);
    app().set_focus(*rows_[static_cast<size_t>(r == 12 ? 11 : r)].q);
    // Cleared after the focus has moved, since the check of the box being left runs within
    // set_focus. If it stayed set, row 12's price box would stop scrolling.
    passing_over_ = false;
}

// The line takes the new quantity before the other checks are called, because valid_s and valid_t
// read it to tell a comment line from a sold one, and valid_e works the amount from it.
bool gw_part_sales_counter::valid_q(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const int n = sale_.doc.line_of_row(r);
    const Decimal qty = number_of(g.q->value()).round(2);
    if (qty.abs() > most_quantity) return false;
    sales::DocLine& l = sale_.doc.line(n);
    l.qty = qty;
    // The default codes go in when neither the document nor the box has a description, so a line
    // already described keeps its own codes. The two checks are run for what they store in the
    // line; their results do not hold up the quantity.
    if (text::trim(l.desc).empty() && text::trim(text_of(g.d->value())).empty()) {
        g.s->set_value(Value(settings_.sales_analysis));
        g.t->set_value(Value(settings_.sales_tax));
        valid_s(r, true);
        valid_t(r);
    }
    // The cost is brought up to date before valid_e runs the totals, since the profit shown there
    // is the value less this cost.
    if (l.ident != 0) {
        quantity_to_cost_line(sale_, n);
        lbl_cost_total_->set_caption(frame::money_text(app(), sale_.doc.cost, "999,999,999.99"));
    }
    // A priced line goes through the price check again so that its amount and the sale's totals
    // follow the new quantity.
    if (!l.each.is_zero()) valid_e(r);
    return true;
}

bool gw_part_sales_counter::valid_s(int r, bool) {
    frame::Session& s = app();
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    sales::DocLine& l = sale_.doc.line(sale_.doc.line_of_row(r));
    // Blanked before the lookup, so that the line holds a nominal code again once an analysis code
    // has been accepted.
    l.nominal = std::string(8, ' ');
    std::string code = text::upper(text::trim(text_of(g.s->value())));
    if (code.empty()) {
        // An empty code is accepted on a line with quantity 0. On any other line the picker has to
        // supply one, and closing it without a choice refuses the box.
        if (l.qty.is_zero()) {
            l.sanal = std::string(8, ' ');
            return true;
        }
        code = text::upper(text::trim(text_of(s.call("find_sales_analysis"))));
        if (code.empty()) return false;
        g.s->set_value(Value(code));
        if (!sales_analysis_code(book(), code)) {
            s.message_box("Sales analysis details not found?  ", "Lookup failed", Icon::Stop);
            return false;
        }
    }
    const std::optional<CodeFound> found = sales_analysis_code(book(), code);
    if (!found) {
        help("Sales analysis code not found?");
        s.message_box("Sales analysis code not found?  ", "Invalid input", Icon::Exclamation);
        return false;
    }
    help("Sales analysis code details:\r\nDescription: " + found->desc + "\r\n" + s.company().app_nl + " a/c: " +
         text::trim(nominal::get_nl_accno(book(), found->ncode)));
    // Both codes are stored 8 wide, so "PARTS" is kept with three blanks after it. An empty code
    // is 8 blanks, which is why the focus handlers trim before they test for empty.
    l.sanal = text::pad_right(code, 8);
    l.nominal = text::pad_right(found->ncode, 8);
    return true;
}

// Takes the same path as valid_s: an empty code passes on quantity 0, otherwise the picker is
// asked, and the line is changed once the code is found. The code keeps the letter case it was
// entered in.
bool gw_part_sales_counter::valid_t(int r) {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    sales::DocLine& l = sale_.doc.line(sale_.doc.line_of_row(r));
    std::string code = text::trim(text_of(g.t->value()));
    if (code.empty()) {
        if (l.qty.is_zero()) {
            l.taxcode = std::string(2, ' ');
            return true;
        }
        code = text::trim(text_of(s.call("find_sales_tax_code")));
        if (code.empty()) return false;
        g.t->set_value(Value(code));
        if (!tax_code(book(), code)) {
            s.message_box(co.app_tax + " details not found?  ", "Lookup failed", Icon::Stop);
            return false;
        }
    }
    const std::optional<CodeFound> found = tax_code(book(), code);
    if (!found) {
        help(co.app_tax + " code not found?");
        s.message_box(co.app_tax + " code not found?  ", "Invalid input", Icon::Exclamation);
        return false;
    }
    std::string h = co.app_tax + " details:\r\nDescription: " + found->desc;
    // A single rate is shown when the second tax level has no name; with two levels in use, one
    // figure would not describe the tax.
    if (text::trim(co.app_tax_level[1]).empty())
        h += "\r\n" + text::trim(co.app_tax_level[0]) + " Rate: " + text::trim(found->rate.str(12, 4)) + "%";
    help(h);
    l.taxcode = code;
    return true;
}

// The price is read from the box, not from the line, so valid_q's call relies on the box showing
// the line it is checking. A return is entered as a negative quantity, so the price itself stays
// at zero or above. A price over the limit is refused without a message.
bool gw_part_sales_counter::valid_e(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const Decimal each = number_of(g.e->value()).round(4);
    if (each.is_negative()) {
        app().message_box("You can not enter a negative value?  If you are crediting an item, enter a negative figure "
                          "for the quantity instead.   ",
                          "Invalid input", Icon::Stop);
        return false;
    }
    if (each > most_price) return false;
    sales::DocLine& l = sale_.doc.line(sale_.doc.line_of_row(r));
    l.each = each;
    l.amount = line_amount(l.qty, l.each, l.per);
    g.a->set_value(Value(l.amount));
    run_totals();
    return true;
}

// The standard text key: the picker's lines go into the descriptions from the row down;
// lines that would fall beyond line 100 are not placed.
void gw_part_sales_counter::invoice_text(int r) {
    const std::string text = text_of(app().call("find_sales_invoice_text"));
    if (text.empty()) return;
    int n = sale_.doc.line_of_row(r);
    for (const std::string& l : sales::standard_text_lines(text)) {
        if (n > sale_lines) break;
        // The description alone is replaced; quantity, codes and price on the line stay as they
        // were.
        sale_.doc.line(n++).desc = l;
    }
    refresh_grid();
    // n is now the line after the last one filled. With invoice_line at 10 and n at 17, the focus
    // goes to row 7. With invoice_line at 88 and n at 101, the result is 13, which is off the
    // grid, and the focus is left alone.
    const int next_row = n - sale_.doc.invoice_line;
    if (next_row >= 1 && next_row <= 12) app().set_focus(*rows_[static_cast<size_t>(next_row - 1)].q);
}

void gw_part_sales_counter::insert_click(int r) {
    if (!counter::insert_line(sale_, sale_.doc.line_of_row(r))) {
        app().message_box(sale_full_text, sale_full_title, Icon::Exclamation);
        return;
    }
    refresh_grid();
}

// Deleting can change the cost, the rows and the totals, so all three are shown again, with the
// totals worked out last from the lines that remain.
void gw_part_sales_counter::delete_click(int r) {
    counter::delete_line(sale_, sale_.doc.line_of_row(r));
    lbl_cost_total_->set_caption(frame::money_text(app(), sale_.doc.cost, "999,999,999.99"));
    refresh_grid();
    run_totals();
}

void gw_part_sales_counter::run_totals() {
    TotalsInput in;
    in.eper = number_of(txt_eper_->value());
    if (in.eper.is_negative()) in.eper = Decimal(0);  // refused on the details page
    // The sales person is taken from the box's tag, not from its text. If it is blank, no
    // commission is looked up and the rep fields keep the values TotalsInput starts with.
    sale_.doc.srep_id = txt_srep_->tag();
    if (!text::trim(sale_.doc.srep_id).empty()) {
        const sales::TotalsParties p =
            sales::totals_parties(book(), account_ ? account_->customer.acode : std::string(), sale_.doc);
        in.rep_comm = p.rep_comm;
        in.rep_ctype = p.rep_ctype;
    }
    const frame::CompanyContext& co = app().company();
    totals(co.app_tax_tables, co.app_istax && !co.app_notax, sale_, in, settings_.esd_calc);
    show_totals();
}

// Reads its figures from the document, so it has to follow totals(), as in run_totals. It also
// decides which document buttons can be used.
void gw_part_sales_counter::show_totals() {
    const sales::Document& d = sale_.doc;
    const frame::CompanyContext& co = app().company();
    show_discount();
    lbl_subtotal_->set_caption(frame::money_text(app(), d.value, "999,999,999.99"));
    lbl_tax_total_->set_caption(frame::money_text(app(), d.tax, "999,999,999.99"));
    lbl_total_->set_caption(frame::money_text(app(), sale_total(sale_), "999,999,999.99"));
    lbl_esd_flag_->set_visible(!d.eval.is_zero());
    lbl_eval_->set_caption(frame::money_text(app(), d.eval, "999,999,999.99"));
    lbl_profit_->set_caption(frame::money_text(app(), d.value - d.cost, "999,999,999.99"));
    lbl_this_sale_->set_visible(!d.value.is_zero());
    if (!d.value.is_zero())
        lbl_this_sale_->set_caption("THIS SALE:  " + frame::money_text(app(), d.value, "999,999,999.99") +
                                    (text::left(co.app_sc_taxinc, 1) == "Y" ? "  (excl. " + co.app_tax_short + ")" : ""));
    // The buttons by the sale total, the job and the user's counter right.
    const bool may_change = !app().rights().view_only(Area::gearwell_parts);
    const bool has_total = !sale_total(sale_).is_zero();
    // With no account chosen this is false, so the advice and delivery buttons then depend on the
    // total and the user's right alone.
    const bool cash = account_ && (account_->customer.termst == 1 || account_->internal());
    // Cancelling depends on the total alone, so a user with a view-only right can still drop the
    // sale. A negative total, as on a credit, counts as a total.
    cmd_cancel_sale_.set_enabled(has_total);
    // A sale with a job code sets Book Out and leaves the other document buttons in the state they
    // had.
    if (!sale_.jcode.empty()) {
        cmd_book_out_->set_enabled(has_total && may_change);
        return;
    }
    for (forms::Button* b : {cmd_save_, cmd_post_inv_, cmd_print_invoice_}) b->set_enabled(has_total && may_change);
    for (forms::Button* b : {cmd_post_adv_, cmd_print_delivery_, cmd_print_advice_})
        b->set_enabled(has_total && may_change && !cash);
    cmd_print_receipt_->set_enabled(has_total && may_change && !text::trim(workstation_till().port).empty());
}

}  // namespace acc::counter
