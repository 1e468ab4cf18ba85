// The purchase order entry window's line entry: what each of the twelve rows' fields
// does as it is left (quantity, stock code, description, analysis and tax codes, cost
// each), the insert and delete of a row's line, and the wheel, all over the order's line
// array through the engine's line entry (purchase/po_line_entry.h).
#include <utility>

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/po_line_entry.h"
#include "purchase/windows/po_order_create.h"

namespace acc::purchase {

using forms::Icon;

namespace {
constexpr const char* row_1000_text = "Line 1,000 can not hold a line: an order has at most 999 lines.  ";
std::string trimmed(const forms::Control& c) { return text::trim(text_of(c.value())); }
}  // namespace

int po_order_create::line_of(int r) const { return order_.lines.offset() + r + 1; }

// Row 1,000 takes no input: a field of it is left only empty.
bool po_order_create::may_hold(int r, const forms::Control& field) {
    // The entry handlers call this first and then test holds_line themselves: true here can also
    // mean row 1,000 left empty, when there is no line to write to.
    if (PoLines::holds_line(line_of(r))) return true;
    // A null value, a text of blanks only and a number of 0 all count as empty, which matches
    // show_rows, where a number of 0 is shown as null.
    const Value& v = field.value();
    if (v.is_null() || (v.kind() == Value::Kind::Text && text::trim(v.text()).empty()) ||
        (v.kind() != Value::Kind::Text && amount_of(v).is_zero()))
        return true;
    app().message_box(row_1000_text, "Invalid input", Icon::Stop);
    // Redrawing from the line array takes the refused entry out of the field, so the user can then
    // leave it.
    show_rows();
    return false;
}

// The supplier's and company's terms are gathered anew at each call, so a changed rate or setting
// reaches the next lookup. Until supplier_ok_ is set the supplier goes out as eight blanks, while
// the other members are passed as they stand.
PoLineParty po_order_create::party() const {
    PoLineParty p;
    p.supplier = supplier_ok_ ? order_.supplier : std::string(8, ' ');
    p.supplier_curr = supplier_curr_;
    p.taxxmpt = supplier_taxxmpt_;
    p.company_curr = app().company().app_currency;
    p.rate = order_.rate;
    p.settings = order_.settings;
    return p;
}

// The help line over the rows' fields and their headings.
void po_order_create::set_help_texts() {
    const std::string in_currency =
        ", in the currency as specified in 'Details'.   If using another currency. when an item is received, the cost "
        "in the stock item details will changed into your currency.";
    const std::string code_help =
        "If you enter a valid Stock Code, the item/service description will appear automatically.  If you do not enter "
        "a valid Stock Code, it will ask if you want a new item to be created.";
    // The order here is that of headings_ and of the boxes array below (q, s, d, p, t, e, a). The
    // three are matched by index alone, so a new text has to go into the same place in each.
    const std::string texts[] = {
        "Quantity of items to be ordered.  This may be whole units, or you may specify a fraction to 2 decimal places. "
        "Useful for liquids, etc.",
        code_help,
        "If you enter a valid Stock Code, the item/service description will appear automatically.  If you do not enter "
        "a valid Stock Code, you will need to type in a description.",
        "Purchase Analysis code.",
        app().company().app_tax + " code.",
        "Cost price of item" + in_currency,
        "Total cost of items" + in_currency,
    };
    for (size_t k = 0; k < std::size(texts); ++k) headings_[k]->set_help_text(texts[k]);
    // This reads back the text build_order gave to the first row's number. The page must therefore
    // be built before this runs, as the pointers to headings, totals and rows also require.
    lbl_line_heading_->set_help_text(rows_[0].number->help_text());
    const std::string tax = app().company().app_tax;
    const std::string totals[] = {"Total cost of Purchase Order, excluding any " + tax + ".",
                                  "Total of all " + tax + ", regardless of rate.  Click on the 'TaxAnl' button for a "
                                                          "breakdown of the different rates (if any).",
                                  "Total cost of Purchase Order, including any " + tax + "."};
    for (size_t k = 0; k < total_labels_.size(); ++k) {
        total_labels_[k].first->set_help_text(totals[k]);
        total_labels_[k].second->set_help_text(totals[k]);
    }
    for (int r = 0; r < visible_rows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        forms::TextBox* boxes[] = {row.q, row.s, row.d, row.p, row.t, row.e, row.a};
        for (size_t k = 0; k < std::size(boxes); ++k) boxes[k]->set_help_text(texts[k]);
        // A line with a supplier part code shows its codes instead.
        row.s->on_mouse_enter = [this, r] {
            // The line is looked up when the mouse enters, not when the handler is bound, so the
            // codes shown belong to the line scrolled into this row at that moment.
            const PoLineRow& l = order_.lines.row(line_of(r));
            if (text::trim(l.supsku).empty()) return;
            set_help_line("Stock Code/SKU:  " + l.code + "\nDescription:  " + l.desc + "\nSupplier Stock Code:  " +
                          l.supsku);
        };
    }
}

// The handlers capture the row index and find the line through line_of when they run, so one
// binding serves at every scroll position. The controls must exist already, so build_order comes
// first. A handler that takes an entry writes it to the line array, and the redraw reads it back
// from there.
void po_order_create::bind_rows() {
    for (int r = 0; r < visible_rows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        for (forms::TextBox* b : {row.q, row.s, row.d, row.p, row.t, row.e}) b->set_read_only(false);
        row.q->on_valid = [this, r] { return valid_q(r); };
        row.q->on_got_focus = [this] {
            set_help_line("Type in quantity required.  If you leave as 0, it will assume this line is blank or a "
                          "comment/message to supplier only.");
        };
        row.s->on_got_focus = [this, r] {
            const PoLineRow& l = order_.lines.row(line_of(r));
            if (trimmed(*rows_[r].s).empty())
                set_help_line("Type in description of stock or service to purchase, or enter stock code and stock file "
                              "will be searched.Click on 'F' to look up a stock item.");
            else
                set_help_line(text::trim(l.supsku).empty() ? std::string()
                                                            : "Supplier's stock code:\r\n" + l.supsku);
        };
        // The codes and cost of a blank row are passed over.
        for (forms::TextBox* b : {row.p, row.t, row.e})
            b->on_got_focus = [this, r, b] {
                // A row is blank when both its code and its description are empty; the quantity is
                // not asked. A line with only a description, such as a message to the supplier,
                // still lets the cursor into its codes and cost.
                if (trimmed(*rows_[r].s).empty() && trimmed(*rows_[r].d).empty()) {
                    // The flag is set before next_row moves the focus, because that move makes row
                    // 12's cost run its on_lost_focus, which would otherwise scroll a second time.
                    passed_over_ = b == rows_[r].e;
                    return next_row(r, true);
                }
                if (b == rows_[r].p)
                    set_help_line("Type in purchase analysis code.  If you leave blank a window will popup to allow "
                                  "you to select a code.");
                if (b == rows_[r].t)
                    set_help_line("Type in " + app().company().app_tax +
                                  " code.  If you leave blank a window will popup to allow you to select a code.");
            };
        // The total takes no entry, so the focus goes straight on. In row 12 the cost's
        // on_lost_focus does the scrolling, and asking for it here as well would pass over a line.
        row.a->on_got_focus = [this, r] { next_row(r, false); };
        if (r == 0)
            row.q->on_key_press = [this](int key, int) {
                // The key is only noted here; valid_q does the scrolling when the field is left,
                // after it has stored the quantity.
                if (key == forms::key::up) scroll_required_ = true;
                return false;
            };
        if (r == visible_rows - 1)
            row.e->on_lost_focus = [this, r] {
                // Passed over as it was entered: the rows ran on already.
                if (std::exchange(passed_over_, false) || last_key_ == forms::key::up) return;
                // Leaving the cost of row 12 shifts the rows by one line and puts the cursor back
                // in row 12, which then shows the following line. The redraw comes before the
                // focus so that the quantity entered is already the new line's.
                order_.lines.scroll_note(1);
                show_rows();
                runtime().set_focus(*rows_[r].q);
            };
        row.s->on_valid = [this, r] { return valid_s(r); };
        row.d->on_valid = [this, r] {
            if (!may_hold(r, *rows_[r].d)) return false;
            if (!PoLines::holds_line(line_of(r))) return true;
            // Descriptions are kept at a fixed 45 characters: a shorter one is filled up on the
            // right and a longer one is cut.
            order_.lines.row(line_of(r)).desc = text::pad_right(text::left(text_of(rows_[r].d->value()), 45), 45);
            return true;
        };
        row.p->on_valid = [this, r] { return valid_p(r); };
        row.t->on_valid = [this, r] { return valid_t(r); };
        row.e->on_valid = [this, r] { return valid_e(r); };
        row.ins->on_click = [this, r] {
            // A false result means the line was not inserted and the user is told. The redraw
            // follows in both cases, since an insert moves the lines below it as well as this row.
            if (!po_insert_line(order_.lines, line_of(r))) app().message_box(std::string(line_999_text), "Insert", Icon::Stop);
            show_rows();
        };
        row.del->on_click = [this, r] {
            po_delete_line(order_.lines, line_of(r));
            show_rows();
        };
        // F12 in a description: a standard text; F8 or Ctrl+F in a code or description:
        // the item picker.
        for (forms::TextBox* b : {row.s, row.d})
            b->on_key_press = [this, r, b](int key, int shift) {
                // F12 is taken only in the description, although both fields share this handler;
                // in the code field it falls through to the last return.
                if (key == forms::key::f12 && b == rows_[r].d) {
                    po_text(r);
                    return true;
                }
                if (key == forms::key::f8 || (key == forms::key::ctrl_letter('F') && (shift & forms::mod::ctrl))) {
                    find_sku(r);
                    return true;
                }
                return false;
            };
        // Only the direction of the wheel counts: steps of 1 and of 3 both call scroll(-1).
        for (forms::TextBox* b : {row.q, row.s, row.d, row.p, row.t, row.e, row.a})
            b->on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { scroll(steps > 0 ? -1 : 1); };
    }
}

// A standard text written into the descriptions of the lines from the row's on, one text
// line each; what would pass line 999 is not written, and the user is told.
void po_order_create::po_text(int r) {
    // The text is cut at each newline and a carriage return before it is dropped: "A\r\nB" gives
    // "A" and "B". Only the descriptions are written, so quantities, codes and costs already in
    // those lines stay.
    const std::string got = text_of(app().call("find_purchase_order_text"));
    if (text::trim(got).empty()) return;
    int at = line_of(r), written = 0, dropped = 0;
    size_t from = 0;
    // The test includes equality because the last piece has no newline after it: its end is set to
    // the size of the text, and the step past that end stops the loop.
    while (from <= got.size()) {
        size_t end = got.find('\n', from);
        if (end == std::string::npos) end = got.size();
        std::string part = got.substr(from, end - from);
        if (!part.empty() && part.back() == '\r') part.pop_back();
        if (PoLines::holds_line(at)) {
            order_.lines.row(at++).desc = text::pad_right(text::left(part, 45), 45);
            ++written;
        } else {
            ++dropped;
        }
        from = end + 1;
    }
    show_rows();
    if (dropped)
        app().message_box(std::to_string(dropped) + " line(s) of the text found no room below line 999 and were not "
                                                    "added.  ",
                          "Order full", Icon::Exclamation);
    const int next = r + written;  // the row after the last one written
    // When the text ran to row 12 or beyond, no row is left on view to go to and the focus is not
    // moved.
    if (next < visible_rows) runtime().set_focus(*rows_[next].q);
}

// The item picker: the SKU chosen is checked as if typed, and the cursor goes to what
// the line still lacks.
void po_order_create::find_sku(int r) {
    // The picker does not open before the supplier is accepted, because the lookup of the chosen
    // code works with the supplier's terms from party().
    if (!supplier_ok_) return;
    const std::string sku = text::trim(text_of(app().call("find_stock_item")));
    Row& row = rows_[r];
    if (sku.empty()) {
        runtime().set_focus(*row.s);
        return;
    }
    // valid_s reads the code from the box, so the picked one has to be put there first.
    row.s->set_value(Value(sku));
    valid_s(r);
    const PoLineRow& l = order_.lines.row(line_of(r));
    forms::Control* next = nullptr;
    // The line is read after valid_s has filled it, and the first gap in entry order wins: with
    // code and analysis code present but no tax code, the cursor goes to the tax code even if the
    // cost is 0 too. A complete line sends it to the next row's quantity.
    if (text::trim(l.code).empty()) next = row.d;
    else if (text::trim(l.panal).empty()) next = row.p;
    else if (text::trim(l.taxcode).empty()) next = row.t;
    else if (l.ceach.is_zero()) next = row.e;
    else if (r + 1 < visible_rows) next = rows_[r + 1].q;
    else {
        // In row 12 the next quantity is reached by scrolling one line and staying in the same
        // row.
        order_.lines.scroll_note(1);
        show_rows();
        next = rows_[r].q;
    }
    runtime().set_focus(*next);
}

bool po_order_create::valid_q(int r) {
    if (!may_hold(r, *rows_[r].q)) return false;
    if (PoLines::holds_line(line_of(r))) {
        // The quantity is stored before the engine's check of the line runs, since that check
        // works on the array and not on the box. It is the same check the cost entry uses.
        order_.lines.row(line_of(r)).qty = amount_of(rows_[r].q->value());
        order_.lines.valid_e(line_of(r));
    }
    // The up arrow in row 1: the line before comes into view, the cursor stays.
    if (r == 0 && scroll_required_) {
        // The flag is cleared before the return so that it serves one scroll only; the next time
        // the field is left, it lets the cursor go.
        scroll_required_ = false;
        order_.lines.scroll_note(-1);
        show_rows();
        return false;
    }
    show_rows();
    return true;
}

// The focus on to the next row's quantity; from row 12 the rows run on one line
// (`scroll`) or the focus stays in row 12.
void po_order_create::next_row(int r, bool scroll) {
    // Row index 10 passes the focus to index 11, the last one; from index 11 there is no further
    // row and the code below takes over.
    if (r + 1 < visible_rows) return (void)runtime().set_focus(*rows_[r + 1].q);
    if (scroll) {
        order_.lines.scroll_note(1);
        show_rows();
    }
    runtime().set_focus(*rows_[r].q);
}

bool po_order_create::valid_s(int r) {
    if (!may_hold(r, *rows_[r].s)) return false;
    if (!PoLines::holds_line(line_of(r))) return true;
    const int i = line_of(r);
    PoLineRow& line = order_.lines.row(i);
    // The lookup sorts the entry into blank, unknown, known without details, or a full item. The
    // code as typed goes into the line before the switch, so a new item keeps it too.
    const PoCode code = po_resolve_code(ctx(), party(), trimmed(*rows_[r].s));
    line.code = text::pad_right(code.typed, 20);
    switch (code.found) {
        case PoCode::Found::blank:
            line.scode = std::string(8, ' ');
            line.supsku = std::string(8, ' ');
            show_rows();
            return true;
        case PoCode::Found::none:
            if (app().message_box("Stock item does not exist in database, is this a new item?   ", "Confirm New Item",
                                  Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
                return false;
            // A confirmed new item is marked "NEW" in place of a stock reference, and any
            // supplier's stock code from an earlier entry is blanked.
            line.scode = "NEW";
            line.supsku = std::string(8, ' ');
            show_rows();
            return true;
        case PoCode::Found::no_data:
            app().message_box("Stock item exists, but details not found?   ", "Lookup failed", Icon::Stop);
            line.scode = std::string(8, ' ');
            line.supsku = std::string(8, ' ');
            return false;
        case PoCode::Found::item: break;
    }
    if (code.archived)
        app().message_box("While you can place this item on order, please note that it has been archived.  ",
                          "Item archived", Icon::Information);
    // One item can bring extra lines with it, so more than this row may change and all rows are
    // redrawn. The result counts the extra lines that did not fit.
    if (const int dropped = po_fill_line(ctx(), order_.lines, i, code, party()))
        app().message_box(std::to_string(dropped) + " extra line(s) of this item found no room below line 999 and were "
                                                    "not added.  ",
                          "Order full", Icon::Exclamation);
    show_rows();
    return true;
}

bool po_order_create::valid_e(int r) {
    if (!may_hold(r, *rows_[r].e)) return false;
    if (!PoLines::holds_line(line_of(r))) return true;
    const int i = line_of(r);
    // The cost is stored first and checked in the line afterwards. Both findings are messages only
    // and can appear one after the other; the field is left in either case, and the redraw shows
    // what the check left in the line.
    order_.lines.row(i).ceach = amount_of(rows_[r].e->value());
    const PoLines::CostCheck check = order_.lines.valid_e(i);
    if (check.negative) app().message_box(std::string(negative_cost_text), "Invalid input", Icon::Exclamation);
    if (check.too_large) app().message_box(std::string(large_amount_text), "Warning", Icon::Exclamation);
    show_rows();
    return true;
}

// A code of the general code table: its description, or nothing when there is none.
std::optional<std::string> po_order_create::code_desc(const char* type, const std::string& code) {
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The key is the type letter followed by the code filled up to 8 characters, so tax code "17"
    // is sought as "T17" and six blanks. A missing code gives nullopt, which differs from a code
    // whose description is empty.
    if (!cd->seek_exact(type + text::pad_right(code, 8))) return std::nullopt;
    return cd->trimmed(data::ac_cd::cd_desc);
}

bool po_order_create::valid_t(int r) {
    if (!may_hold(r, *rows_[r].t)) return false;
    if (!PoLines::holds_line(line_of(r))) return true;
    const frame::CompanyContext& co = app().company();
    PoLineRow& line = order_.lines.row(line_of(r));
    std::string typed = trimmed(*rows_[r].t);
    const bool picked = typed.empty();
    if (picked) {
        // A line without a quantity may go without a tax code; with a quantity, an empty field
        // opens the picker instead.
        if (line.qty.is_zero()) {
            line.taxcode = "  ";
            return true;
        }
        typed = text::trim(text_of(app().call("find_sales_tax_code")));
        if (typed.empty()) return false;  // cancelled: the picker opens again when the field is left again
        rows_[r].t->set_value(Value(typed));
    }
    // The code is brought to the two-place form of the table key: "5" becomes " 5" and "17.9"
    // becomes "17".
    const std::string two = text::pad_left(std::to_string(Decimal::val(typed).trunc().to_int64()), 2);
    const auto desc = code_desc("T", two);
    // On a failed lookup the line keeps its earlier tax code, since the new one is stored only
    // below. The wording depends on whether the code was picked or typed.
    if (!desc) {
        if (picked) {
            app().message_box(co.app_tax + " details not found?   ", "Lookup failed", Icon::Stop);
        } else {
            set_help_line(co.app_tax + " code not found?   ");
            app().message_box(co.app_tax + " code not found?   ", "Invalid input", Icon::Exclamation);
        }
        return false;
    }
    set_help_line(co.app_tax + " details:\nDescription: " + *desc);
    line.taxcode = two;
    // A tax code alters no other field of the row, so the totals alone are shown again.
    show_totals();
    return true;
}

bool po_order_create::valid_p(int r) {
    if (!may_hold(r, *rows_[r].p)) return false;
    if (!PoLines::holds_line(line_of(r))) return true;
    const frame::CompanyContext& co = app().company();
    PoLineRow& line = order_.lines.row(line_of(r));
    // Typed analysis codes are put into capitals before the search, so "abc" finds "ABC".
    std::string typed = text::upper(trimmed(*rows_[r].p));
    const bool picked = typed.empty();
    if (picked) {
        if (line.qty.is_zero()) {
            line.panal = std::string(8, ' ');
            return true;
        }
        typed = text::trim(text_of(app().call("find_purchase_analysis")));
        if (typed.empty()) return false;
        rows_[r].p->set_value(Value(typed));
    }
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The length is tested first because the key has room for 8 characters; a longer entry is
    // refused without a search. The table is opened here and not through code_desc, which returns
    // the description alone, while the help line also needs the account code.
    if (typed.size() > 8 || !cd->seek_exact("R" + text::pad_right(typed, 8))) {
        if (picked) {
            app().message_box("Purchase analysis details not found?    ", "Lookup failed", Icon::Stop);
        } else {
            set_help_line("Purchase analysis code not found?");
            app().message_box("Purchase analysis code not found?    ", "Invalid input", Icon::Exclamation);
        }
        return false;
    }
    set_help_line("Purchase analysis code details:\nDescription: " + cd->trimmed(data::ac_cd::cd_desc) + "\n" +
                  co.app_nl + " a/c: " + cd->text("cd_ncode1"));
    line.panal = text::pad_right(typed, 8);
    return true;
}

}  // namespace acc::purchase
