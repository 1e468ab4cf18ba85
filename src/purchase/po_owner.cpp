// The owner's calls on purchase orders: numbers, reads, receipts, invoicing, cancelling.
#include "purchase/po_owner.h"

#include "data/settings_slots.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"
#include "purchase/pl_rows.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

using Done = Result<bool>;

std::string shown(std::string_view pcode) { return visible_order_code(pcode); }

// True when the value, rounded to the field's decimals, fits the field's width.
bool fits(std::string_view table, std::string_view field, const Decimal& v) {
    const db::FieldDef& f = db::Layouts::instance().get(table).field(field);
    // The length counts the decimal point and any minus sign as well as the digits, since the
    // value is measured as text: 12.5 in a field of two decimals is taken as 12.50, five
    // characters.
    return static_cast<int>(v.to_string(f.decimals).size()) <= f.width;
}

// The order's tables, the header found and held.
struct Order {
    // Members are built in the order they are declared, so `tables` has to stay above the two
    // cursors opened from it. A transaction declared after an Order ends before it does, so the
    // header stays held until the write is committed or dropped.
    explicit Order(const Book& c) : tables(c), held(c), th(tables.open("po_th")), td(tables.open("po_td")) {}
    frame::Borrowed tables;
    frame::HeldRecords held;
    db::Cursor& th;
    db::Cursor& td;
};

// An empty result means success; a value is the reason for refusing. On success the header cursor
// stands on the order and its record stays locked while the Order lives, so callers read and write
// `o.th` without another seek.
std::optional<std::string> find_order(Order& o, std::string_view pcode) {
    const std::string code = order_code(pcode);
    o.th.set_order(po_th::by_code);
    if (text::trim(code).empty() || code == preview_code || !o.th.seek_exact(code))
        return "Purchase order " + shown(code) + " could not be found?    ";
    if (!o.held.lock(o.th))
        return "Purchase order " + shown(code) + " is in use by another user or form, please try again later.  ";
    return std::nullopt;
}

// Call it after find_order: the order's code comes from the header record the cursor stands on. On
// success the line cursor stands on the line, ready to be read or replaced.
std::optional<std::string> find_line(Order& o, std::string_view lcode) {
    const std::string code = o.th.text(po_th::th_pcode);
    const auto key = line_code_of(lcode);
    if (!key) return "Line " + text::trim(lcode) + " is not a line of purchase order " + shown(code) +
                     ": an order holds lines 1 to " + std::to_string(max_order_lines) + ".  ";
    o.td.set_order(po_td::by_order_line_code);
    // The key is the order code followed directly by the line code, both in stored form.
    if (!o.td.seek_exact(code + *key))
        return "Line " + text::trim(*key) + " of purchase order " + shown(code) + " could not be found?    ";
    return std::nullopt;
}

// Both cursors must already stand on the order and line, as the message takes its codes from them.
std::string too_large(const char* what, const Order& o) {
    return std::string("The ") + what + " of line " + text::trim(o.td.text(po_td::td_lcode)) + " of purchase order " +
           shown(o.th.text(po_th::th_pcode)) + " is too large.  ";
}

// Every line of the current order, read.
std::vector<OrderLine> lines_of(db::Cursor& td, const std::string& code) {
    std::vector<OrderLine> out;
    // This changes the line cursor's index and the scan moves it, so a caller that has found one
    // line must finish writing it before calling here.
    td.set_order(po_td::by_order_line);
    td.scan(code, [&](db::Cursor& r) {
        out.push_back(OrderLine::read(r));
        return true;
    });
    return out;
}

// With 10 and 5 ordered, 10 and 0 invoiced is part invoiced; 10 and 5, or more, is fully invoiced.
// An order without lines comes out as not invoiced, because `any` is tested before `all`.
int invoice_status(const std::vector<OrderLine>& lines) {
    bool any = false, all = true;
    for (const OrderLine& l : lines) {
        if (l.qty_inv > 0) any = true;
        if (l.qty_inv < l.qty_ord) all = false;
    }
    return !any ? not_invoiced : all ? fully_invoiced : part_invoiced;
}

void stamp_change(const Book& c, db::Cursor& th) {
    // The clock is read once so that the date and time stamped belong to the same moment, even
    // around midnight.
    const DateTime now = c.now();
    th.replace({{po_th::th_udate, Value(now.date())},
                {po_th::th_utime, Value(now.time_text())},
                {po_th::th_uwho, Value(c.user)}});
}

Done invoice(const Book& c, std::string_view pcode, std::string_view lcode, const Decimal& quantity, bool taking_back) {
    Order o(c);
    if (auto why = find_order(o, pcode)) return Done::refused(*why);
    if (auto why = find_line(o, lcode)) return Done::refused(*why);
    // The direction comes from `taking_back` alone, so a quantity below zero is refused here.
    if (quantity < 0) return Done::refused(too_large("quantity invoiced", o));
    const Decimal was = o.td.number(po_td::td_qty_inv);
    Decimal now = (taking_back ? was - quantity : was + quantity).round(2);
    // Taking 6 back from 4 invoiced gives -2, which is stored as 0.
    if (now < 0) now = 0;
    // The line's new total has to fit the field, not just the quantity added.
    if (!fits("po_td", po_td::td_qty_inv, now)) return Done::refused(too_large("quantity invoiced", o));
    const std::string code = o.th.text(po_th::th_pcode);
    db::Transaction tx(o.th.database());
    o.td.replace(po_td::td_qty_inv, Value(now));
    // The line is written first because the status is worked out from the lines as read back: with
    // 10 ordered and 6 invoiced, 4 more makes that line full and may complete the order's
    // invoicing.
    o.th.replace(po_th::th_instat, Value(Decimal(invoice_status(lines_of(o.td, code)))));
    tx.commit();
    return true;
}

}  // namespace

std::string po_new_order_code(const Book& c) {
    frame::Borrowed tables(c);
    tables.open("ac_st");
    tables.open("po_th");
    return frame::get_new_code(c, data::counter::po_order, po_th::by_code, po_th::th_pcode);
}

std::optional<OrderHeader> po_read_order(const Book& c, std::string_view pcode) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("po_th");
    th.set_order(po_th::by_code);
    // No lock is taken, so another user may change the order after it is read; a write has to find
    // and hold it again.
    if (!th.seek_exact(order_code(pcode))) return std::nullopt;
    return OrderHeader::read(th);
}

std::vector<LineToInvoice> po_lines_to_invoice(const Book& c, std::string_view acode, bool received) {
    std::vector<LineToInvoice> out;
    // Without this a blank code would be padded to eight spaces and pick up orders that have no
    // supplier.
    if (text::trim(acode).empty()) return out;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("po_th");
    db::Cursor& td = tables.open("po_td");
    th.set_order(po_th::by_supplier_date);
    std::vector<OrderHeader> orders;
    // Padding to the full 8 characters keeps a short supplier code from matching longer ones that
    // begin with it. The headers are collected first and their lines read once the scan is over.
    th.scan(text::pad_right(acode, 8), [&](db::Cursor& r) {
        const int status = static_cast<int>(r.integer(po_th::th_status));
        if (status == on_order || status == part_received || status == completed) orders.push_back(OrderHeader::read(r));
        return true;
    });
    for (const OrderHeader& o : orders)
        for (OrderLine& l : OrderLine::read_order(td, o.pcode)) {
            // With 10 ordered, 6 received and 4 invoiced, 2 are left when `received` is true and 6
            // when it is false.
            const Decimal left = ((received ? l.qty_rec : l.qty_ord) - l.qty_inv).round(2);
            // Lines invoiced in full or beyond are left out. `left` is worked out before the line
            // is moved into the result.
            if (left > Decimal(0)) out.push_back({o, std::move(l), left});
        }
    return out;
}

std::vector<OrderLine> po_read_lines(const Book& c, std::string_view pcode) {
    frame::Borrowed tables(c);
    // An unknown order gives an empty list, the same as an order without lines.
    return OrderLine::read_order(tables.open("po_td"), order_code(pcode));
}

std::vector<Receipt> po_read_receipts(const Book& c, std::string_view pcode, std::string_view lcode) {
    std::vector<Receipt> out;
    const auto key = line_code_of(lcode);
    if (!key) return out;
    frame::Borrowed tables(c);
    db::Cursor& qr = tables.open("po_qr");
    qr.set_order(po_qr::by_order_line_date);
    // The key fixes the order and line, and the index supplies the date order within them.
    qr.scan(order_code(pcode) + *key, [&](db::Cursor& r) {
        out.push_back(Receipt::read(r));
        return true;
    });
    return out;
}

std::vector<InvoicedLine> po_read_invoiced(const Book& c, std::string_view pcode, std::string_view lcode) {
    std::vector<InvoicedLine> out;
    const auto key = line_code_of(lcode);
    if (!key) return out;
    frame::Borrowed tables(c);
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& th = tables.open("pl_th");
    td.set_order(pl_td::by_order_line);
    th.set_order(pl_th::by_code);
    // The lines are gathered first, and each one's invoice header is looked up after the scan.
    std::vector<Line> lines;
    td.scan(order_code(pcode) + *key, [&](db::Cursor& r) {
        lines.push_back(Line::read(r));
        return true;
    });
    for (const Line& l : lines) {
        InvoicedLine i{.each = l.each, .qty = l.qty};
        // When the header is missing the entry is still returned, with its cost and quantity but a
        // blank date and reference.
        if (th.seek_exact(l.tcode)) {
            i.tdate = th.date(pl_th::th_tdate);
            i.ref = th.text(pl_th::th_ref);
            i.recno = th.recno();
        }
        out.push_back(std::move(i));
    }
    return out;
}

// Everything that can be checked beforehand is checked before the transaction opens; after that
// only the stock call can refuse, and its early return skips the commit.
Result<bool> po_receive_line(const Book& c, const GoodsIn& in) {
    Order o(c);
    if (auto why = find_order(o, in.pcode)) return Done::refused(*why);
    const std::string code = o.th.text(po_th::th_pcode);
    const int status = static_cast<int>(o.th.integer(po_th::th_status));
    if (!counts_on_order(status))
        return Done::refused("Purchase order " + shown(code) + " is not on order (" + text::trim(po_status_text(status)) +
                             "): no goods can be received against it.  ");
    if (auto why = find_line(o, in.lcode)) return Done::refused(*why);
    if (in.quantity <= 0 || !fits("po_qr", po_qr::qr_qty_rec, in.quantity))
        return Done::refused(too_large("quantity received", o));
    if (!fits("po_qr", po_qr::qr_each, in.each)) return Done::refused(too_large("cost each received", o));
    if (auto why = po_receipt_date_refusal(c, in.date)) return Done::refused(*why);
    OrderLine line = OrderLine::read(o.td);
    const Decimal outstanding = line.outstanding();
    // The line as stored, under the header's lock, against what the caller showed.
    if (outstanding != in.outstanding.round(2))
        return Done::refused("Line " + text::trim(line.line) + " of purchase order " + shown(code) +
                             " was received by another user: " + quantity_text(outstanding) + " is outstanding now.");
    // This comes after the comparison with the stored figure, so a confirmation counts only for
    // the quantity the user really saw. With 4 outstanding, receiving 5 needs `more_confirmed`;
    // receiving 4 does not.
    if (in.quantity.round(2) > outstanding && !in.more_confirmed)
        return Done::refused(more_than_outstanding_text(in.quantity, outstanding, line.line) +
                             " Confirm it to receive more than is outstanding.");
    line.qty_rec = (line.qty_rec + in.quantity).round(2);
    // A quantity that fits the receipt's own field can still make the line's running total too
    // wide, so the total is tested separately.
    if (!fits("po_td", po_td::td_qty_rec, line.qty_rec)) return Done::refused(too_large("quantity received", o));

    db::Transaction tx(o.th.database());
    o.td.replace(po_td::td_qty_rec, Value(line.qty_rec));
    // With 4 outstanding, receiving 3 takes 3 off the quantity on order, and receiving 5 takes
    // only 4, because the surplus was never on order.
    const Decimal off = in.quantity < outstanding ? in.quantity.round(2) : outstanding;
    // The ordered item is the one adjusted, even when `in.scode` names another item that came in
    // its place; the receipt row below keeps that other code.
    if (auto r = stock::sc_change_on_order(c, line.scode, -off); !r) return r;
    frame::Borrowed more(c);
    db::Cursor& qr = more.open("po_qr");
    qr.append(Receipt{.pcode = code,
                      .lcode = line.lcode,
                      .date = in.date,
                      .each = in.each,
                      .qty_rec = in.quantity.round(2),
                      .del_no = in.del_no,
                      .mref = in.mref,
                      .scode = in.scode}
                  .row());
    // The lines are read back after the replace above, so this receipt is counted. A line received
    // beyond its ordered quantity counts as complete, and a single short line keeps the order part
    // received.
    bool all = true;
    for (const OrderLine& l : lines_of(o.td, code))
        if (l.qty_rec < l.qty_ord) all = false;
    o.th.replace({{po_th::th_ldate, Value(in.date)},
                  {po_th::th_status, Value(Decimal(all ? int(completed) : int(part_received)))}});
    tx.commit();
    return true;
}

std::optional<std::string> po_receipt_date_refusal(const Book& c, const Date& date) {
    // An empty result means the date is accepted. po_receive_goods asks the same question before
    // it holds anything, so both entry points give the same answer.
    if (date.blank()) return "Please enter the date the goods were received.  ";
    // The dates a purchase document takes: inside an open account period.
    if (!frame::check_date_ok(c, Value(date))) return "Valid date required";
    return std::nullopt;
}

Result<bool> po_invoice_line(const Book& c, std::string_view pcode, std::string_view lcode, const Decimal& quantity) {
    return invoice(c, pcode, lcode, quantity, false);
}

Result<bool> po_uninvoice_line(const Book& c, std::string_view pcode, std::string_view lcode, const Decimal& quantity) {
    return invoice(c, pcode, lcode, quantity, true);
}

Result<bool> po_cancel_order(const Book& c, std::string_view pcode) {
    Order o(c);
    if (auto why = find_order(o, pcode)) return Done::refused(*why);
    const std::string code = o.th.text(po_th::th_pcode);
    const int status = static_cast<int>(o.th.integer(po_th::th_status));
    if (status == completed || status == cancelled)
        return Done::refused("Purchase order " + shown(code) + " is " + text::lower(text::trim(po_status_text(status))) +
                             " already.  ");
    db::Transaction tx(o.th.database());
    // Only an order that counts as on order has quantities to give back: a line of 10 with 6
    // received gives back 4. The status tested is the one read before it is overwritten below.
    if (counts_on_order(status))
        for (const OrderLine& l : lines_of(o.td, code))
            if (auto r = stock::sc_change_on_order(c, l.scode, -l.outstanding()); !r) return r;
    o.th.replace(po_th::th_status, Value(Decimal(int(cancelled))));
    stamp_change(c, o.th);
    tx.commit();
    return true;
}

Result<bool> po_stamp_printed(const Book& c, std::string_view pcode, const Date& on) {
    Order o(c);
    if (auto why = find_order(o, pcode)) return Done::refused(*why);
    db::Transaction tx(o.th.database());
    // Only the print date is written; the change stamps stay as they were.
    o.th.replace(po_th::th_rdate, Value(on));
    tx.commit();
    return true;
}

Result<bool> po_delete(const Book& c, std::string_view pcode) {
    Order o(c);
    if (auto why = find_order(o, pcode)) return Done::refused(*why);
    const std::string code = o.th.text(po_th::th_pcode);
    const std::vector<OrderLine> lines = lines_of(o.td, code);
    // One line with goods received or invoiced stops the whole deletion, and this is settled
    // before anything is written.
    for (const OrderLine& l : lines)
        if (l.qty_rec > 0 || l.qty_inv > 0)
            return Done::refused("Purchase order " + shown(code) + " has goods received or invoiced against it: it can " +
                                 "not be deleted.  ");
    // The status is read now because the header record is gone by the time the work is done.
    const bool on = counts_on_order(static_cast<int>(o.th.integer(po_th::th_status)));
    db::Transaction tx(o.th.database());
    if (on)
        for (const OrderLine& l : lines)
            if (auto r = stock::sc_change_on_order(c, l.scode, -l.outstanding()); !r) return r;
    // Each pass seeks the order's first remaining line afresh, so the loop never steps on from a
    // deleted record; it ends when no line is found.
    o.td.set_order(po_td::by_order_line);
    while (o.td.seek(code)) o.td.delete_record();
    o.th.delete_record();
    tx.commit();
    return true;
}

Result<bool> po_set_invoice_status(const Book& c, std::string_view pcode, int instat) {
    // The range test relies on the three statuses being consecutive numbers, and it runs before
    // the order is looked up or held.
    if (instat < not_invoiced || instat > fully_invoiced)
        return Done::refused("The invoice status must be 1, 2 or 3.  ");
    Order o(c);
    if (auto why = find_order(o, pcode)) return Done::refused(*why);
    db::Transaction tx(o.th.database());
    // The value is not checked against the lines, and the next po_invoice_line or
    // po_uninvoice_line on this order works it out again and replaces it.
    o.th.replace(po_th::th_instat, Value(Decimal(instat)));
    stamp_change(c, o.th);
    tx.commit();
    return true;
}

}  // namespace acc::purchase
