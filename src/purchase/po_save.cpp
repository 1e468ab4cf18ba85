#include "purchase/po_save.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/typed_text.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"
#include "purchase/po_job_lines.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "purchase/po_rows.h"
#include "sales/so_cost_lines.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

using Saved = frame::Result<PoOrder>;
using frame::DocRecord;

// The number a previewed order without one prints under.
constexpr std::string_view po_preview_number = "New     ";

int number_of(const std::string& t) {
    const auto n = Decimal::try_parse(text::trim(t));
    return n ? static_cast<int>(n->to_int64()) : 0;
}

// Step 2 of the save: the header's fields from the window's.
void fill_header(OrderHeader& h, const PoOrder& o, int status, const PoTotals& t, const DateTime& now) {
    const Decimal rate = o.rate.is_zero() ? Decimal(1) : o.rate;
    h.status = status;
    h.acode = o.supplier;
    h.ccode = o.ccode;
    h.jcode = o.jcode;
    h.odate = o.odate;
    h.ddate = o.ddate;
    h.desc = o.desc;
    h.curr = o.curr;
    h.dept = o.dept;
    h.auth_on = o.auth_on;
    h.daddr = o.daddr;
    h.notes = o.notes;
    h.otime = now.time_text().substr(0, 5);
    h.value = ((t.goods + t.tax) / rate).round(2);
    h.tax = (t.tax / rate).round(2);
    h.cvalue = (t.goods + t.tax).round(2);
    h.ctax = t.tax;
    h.auth_by = o.auth_by;
    h.dcs = o.dcs;
    h.dacode = o.acode;
    h.ddcode = o.dcode;
    h.dispute = "N";
    h.name = o.cust_name;
    h.tel = o.cust_tel;
    h.cpo = o.cust_ref;
    if (!text::trim(o.customer).empty()) {
        h.name = text::left(o.customer, 40);
        h.tel = o.customer.size() > 40 ? o.customer.substr(40) : std::string();
    }
    h.altaddr = o.altaddr;
}

// What a line of the array gives its line record, saved or previewed: the quantity
// ordered, nothing received or invoiced, the text, codes and figures, the base currency
// cost each at `each_decimals`.
void fill_line(OrderLine& l, const PoLineRow& r, const Decimal& rate, int each_decimals) {
    l.qty_ord = r.qty;
    l.qty_rec = Decimal(0);
    l.qty_inv = Decimal(0);
    l.desc = r.code + r.desc;
    l.panal = r.panal;
    l.taxcode = number_of(r.taxcode);
    l.each = (r.ceach / rate).round(each_decimals);
    l.value = (r.amount / rate).round(2);
    l.ceach = r.ceach;
    l.cvalue = r.amount;
    l.supsku = r.supsku;
    l.sell = r.sell;
    l.jitem = r.jitem;
}

// The item a "NEW" line names: created now, or the item another user created meanwhile
// under the same stock code.
frame::Result<std::string> new_item(const frame::Book& c, const PoLineRow& r) {
    const std::string sku = text::trim(r.code);
    auto made = stock::sc_create_stock_item(c, sku, text::trim(r.desc));
    if (made) {
        if (auto codes = stock::sc_set_purchase_codes(c, made.value(), r.panal, number_of(r.taxcode)); !codes)
            return frame::Result<std::string>::refused(codes.reason());
        return made;
    }
    const std::string existing = stock::get_sc_scode(c, sku);
    if (!text::trim(existing).empty()) return existing;
    return made;
}

// A record of `table` holding `row` over blank fields.
DocRecord record_of(std::string_view table, const std::vector<db::Assignment>& row) {
    const db::TableDef& def = db::Layouts::instance().get(table);
    DocRecord r;
    r.def = &def;
    for (const db::FieldDef& f : def.fields) r.values.push_back(f.blank_value());
    for (const auto& [name, v] : row)
        if (const int i = def.field_index(name); i >= 0) r.values[static_cast<size_t>(i)] = v;
    return r;
}

}  // namespace

PoDocument po_preview_document(const frame::Book& c, const PoOrder& order, const PoTotals& totals) {
    const DateTime now = c.now();
    const std::string pcode = text::trim(order.pcode).empty() ? std::string(po_preview_number) : order.pcode;
    OrderHeader h;
    h.pcode = pcode;
    h.instat = not_invoiced;
    h.type = order.type;
    h.cdate = now.date();
    h.cwho = c.user;
    fill_header(h, order, 0, totals, now);
    h.udate = now.date();
    h.uwho = c.user;
    h.altaddr.clear();
    PoDocument doc;
    doc.th = record_of("po_th", h.row());
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    if (!text::trim(order.supplier).empty() && ac->seek_exact(order.supplier)) doc.ac = frame::doc_record(*ac);
    else doc.ac.def = &ac->def();
    const Decimal rate = order.rate.is_zero() ? Decimal(1) : order.rate;
    for (int i = 1, last = order.lines.last_line(); i <= last; ++i) {
        const PoLineRow& r = order.lines.row(i);
        OrderLine l;
        l.pcode = pcode;
        l.line = line_text(i);
        l.curr = order.curr;
        fill_line(l, r, rate, 2);
        doc.lines.push_back(record_of("po_td", l.row()));
    }
    return doc;
}

namespace {

// ---- The steps of an order's save, in the order po_save_order takes them.

// What the user typed on the header that its record can not take, in the user's words.
std::optional<std::string> typed_header_refusal(const PoOrder& order) {
    static const std::vector<frame::Caption> captions = {{po_th::th_desc, "description"},
                                                         {po_th::th_notes, "notes", true},
                                                         {po_th::th_daddr, "delivery address", true},
                                                         {po_th::th_altaddr, "alternative address", true}};
    return frame::typed_refusal("po_th",
                                {{po_th::th_desc, Value(order.desc)},
                                 {po_th::th_notes, Value(order.notes)},
                                 {po_th::th_daddr, Value(order.daddr)},
                                 {po_th::th_altaddr, Value(order.altaddr)}},
                                captions);
}

// An order loaded in the window: still not yet on order, and held for the save.
std::optional<std::string> hold_loaded_order(db::Cursor& th, frame::HeldRecords& held, const PoOrder& o) {
    if (!th.seek_exact(o.pcode) || th.integer(po_th::th_status) != not_yet_on_order)
        return "Purchase order " + visible_order_code(o.pcode) +
               " is no longer an order not yet on order: it can not be saved.  ";
    if (!held.lock(th)) return std::string("Purchase Order record in use by another form or user?    ");
    return std::nullopt;
}

// The header: a loaded order's as stored, stamped as updated; a new one's first fields.
OrderHeader start_header(const frame::Book& c, db::Cursor& th, const PoOrder& o, bool loaded, const DateTime& now) {
    OrderHeader h;
    if (loaded) {
        h = OrderHeader::read(th);
        h.udate = now.date();
        h.utime = now.time_text();
        h.uwho = c.user;
    } else {
        h.pcode = o.pcode;
        h.instat = not_invoiced;
        h.type = o.type;
        h.stock = "Y";
        h.cdate = now.date();
        h.ctime = now.time_text();
        h.cwho = c.user;
    }
    return h;
}

// An order put on order makes the items its "NEW" lines name.
std::optional<std::string> make_new_items(const frame::Book& c, PoOrder& o, int status, int last) {
    if (status == on_order)
        for (int i = 1; i <= last; ++i)
            if (PoLineRow& r = o.lines.row(i); text::trim(r.scode) == "NEW") {
                auto item = new_item(c, r);
                if (!item) return item.reason();
                r.scode = item.value();
            }
    return std::nullopt;
}

// How the lines are saved: the status, whether they are a job's part lines, whether OK
// counts them on the sales order's cost lines, the rate; the weight and solvent summed.
struct LineSave {
    int status = 0;
    bool for_job = false, counting = false;
    Decimal rate, weight, solvent;
};

// A job's part line takes the job's next number when it has none, and a new one when the
// job has used its number for a part line of its own since it was given: no part line is
// written over.
void number_part_line(const frame::Book& c, PoOrder& o, PoLineRow& r, const LineSave& s) {
    if (s.for_job && text::trim(r.jitem).empty()) r.jitem = line_text(++o.jitem);
    if (s.status == on_order && s.for_job && !r.sell.is_zero())
        if (const auto owner = po_job_line_order(c, o.jcode, r.jitem); owner && *owner != o.pcode)
            r.jitem = line_text(++o.jitem);
}

// Line i's record: the stored one, or a new one, taking the row's fields.
OrderLine line_of(db::Cursor& td, const PoOrder& o, const PoLineRow& r, int i, const Decimal& rate, bool found) {
    OrderLine l;
    if (found) l = OrderLine::read(td);
    else {
        l.pcode = o.pcode;
        l.lcode = line_code_text(i);
        l.line = line_text(i);
        l.curr = o.curr;
    }
    fill_line(l, r, rate, o.settings.cost_decimals);
    l.scode = r.scode;
    l.unit = r.unit;
    l.weight = r.weight;
    l.solvent = r.solvent;
    l.suoi = r.suoi;
    l.bins = r.bins;
    l.cncode = r.cncode;
    l.cmeth = r.cmeth;
    return l;
}

// The line written over the stored one or added, refused first where a field can not
// take what was typed.
std::optional<std::string> write_line(db::Cursor& td, const OrderLine& l, int i, bool found) {
    static const std::vector<frame::Caption> line_captions = {
        {po_td::td_qty_ord, "quantity"}, {po_td::td_desc, "description"}, {po_td::td_ceach, "cost each"},
        {po_td::td_cvalue, "value"},     {po_td::td_each, "cost each"},   {po_td::td_value, "value"}};
    const std::vector<db::Assignment> row = l.row();
    if (const auto refused = frame::typed_refusal("po_td", row, line_captions))
        return "Line " + std::to_string(i) + ": " + *refused;
    if (found) td.replace(row);
    else td.append(row);
    return std::nullopt;
}

// The item's cost from this supplier, as the line orders it.
std::optional<std::string> record_order_cost(const frame::Book& c, const PoOrder& o, const PoLineRow& r,
                                             const OrderLine& l) {
    if (auto cost = stock::sc_record_order_cost(c, stock::OrderedCost{.scode = l.scode,
                                                              .acode = o.supplier,
                                                              .mcode = r.supsku,
                                                              .pdcode = r.discount,
                                                              .pcode = o.pcode,
                                                              .curr = o.curr,
                                                              .odate = o.odate,
                                                              .list_cost = r.found_cost,
                                                              .cost_per = r.cost_per,
                                                              .retail_per = r.retail_per,
                                                              .sell = r.sell,
                                                              .each = l.each,
                                                              .ceach = l.ceach});
        !cost)
        return cost.reason();
    return std::nullopt;
}

// A line put on order: the item's quantity on order; the sales order cost line it buys
// for (OK on an order made from a sales order also counts the line's quantity on the
// cost line's purchase orders); a job's part line.
std::optional<std::string> mark_ordered(const frame::Book& c, const PoOrder& o, const OrderHeader& h,
                                        const OrderLine& l, const LineSave& s) {
    if (auto r2 = stock::sc_change_on_order(c, l.scode, l.qty_ord); !r2) return r2.reason();
    if (!text::trim(l.icode).empty() && (!text::trim(h.ocode).empty() || s.counting))
        if (auto r2 = sales::so_cost_line_ordered(c, {.ocode = h.ocode,
                                                      .icode = l.icode,
                                                      .pcode = o.pcode,
                                                      .due = h.ddate,
                                                      .acode = o.supplier,
                                                      .qty = s.counting ? l.qty_ord : Decimal(0)});
            !r2)
            return r2.reason();
    if (s.for_job && !l.sell.is_zero())
        if (auto r2 = po_job_line_ordered(c, {.jcode = o.jcode,
                                              .jitem = l.jitem,
                                              .qty = l.qty_ord,
                                              .scode = l.scode,
                                              .desc = l.desc,
                                              .pcode = o.pcode,
                                              .sell = l.sell,
                                              .each = l.each});
            !r2)
            return r2.reason();
    return std::nullopt;
}

// Line i saved: its part line number, its record, the item's order cost, its weight and
// solvent added up, what an order on order marks.
std::optional<std::string> save_line(const frame::Book& c, db::Cursor& td, PoOrder& o, const OrderHeader& h, int i,
                                     LineSave& s) {
    PoLineRow& r = o.lines.row(i);
    number_part_line(c, o, r, s);
    if (r.ceach.round(6) != r.lookup_cost.round(6)) r.cmeth += "S";
    const bool found = td.seek_exact(o.pcode + line_text(i));
    const OrderLine l = line_of(td, o, r, i, s.rate, found);
    if (auto why = write_line(td, l, i, found)) return why;
    if (auto why = record_order_cost(c, o, r, l)) return why;
    s.weight = (s.weight + l.weight * l.qty_ord).round(4);
    s.solvent = (s.solvent + l.solvent * l.qty_ord).round(2);
    if (s.status != on_order) return std::nullopt;
    return mark_ordered(c, o, h, l, s);
}

// The lines beyond the last.
void drop_lines_beyond(db::Cursor& td, const std::string& pcode, int last) {
    td.set_order(po_td::by_order_line);
    for (int i = last + 1; i <= max_order_lines; ++i)
        if (td.seek_exact(pcode + line_text(i))) td.delete_record();
}

}  // namespace

Saved po_save_order(const frame::Book& c, const PoOrder& order, int status, const PoTotals& totals,
                    bool count_cost_lines) {
    if (status != not_yet_on_order && status != on_order) return Saved::refused("An order is saved with status 1 or 2.  ");
    if (const auto refused = typed_header_refusal(order)) return Saved::refused(*refused);
    PoOrder o = order;
    const DateTime now = c.now();
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("po_th");
    db::Cursor& td = tables.open("po_td");
    th.set_order(po_th::by_code);
    frame::HeldRecords held(c);
    const bool loaded = !o.is_new && !text::trim(o.pcode).empty();
    if (loaded)
        if (auto why = hold_loaded_order(th, held, o)) return Saved::refused(*why);
    if (text::trim(o.pcode).empty()) o.pcode = po_new_order_code(c);
    const int last = o.lines.last_line();
    try {
        db::Transaction tx(th.database());
        OrderHeader h = start_header(c, th, o, loaded, now);
        fill_header(h, o, status, totals, now);
        if (auto why = make_new_items(c, o, status, last)) return Saved::refused(*why);
        // A job's part lines are numbered on from the highest the job or the order has.
        LineSave s;
        s.status = status;
        s.for_job = !text::trim(o.jcode).empty();
        if (status == on_order && s.for_job) o.jitem = std::max(o.jitem, po_job_highest_line(c, o.jcode));
        s.counting = count_cost_lines && loaded && h.type == from_sales_order && status == on_order;
        s.rate = o.rate.is_zero() ? Decimal(1) : o.rate;
        td.set_order(po_td::by_order_line);
        for (int i = 1; i <= last; ++i)
            if (auto why = save_line(c, td, o, h, i, s)) return Saved::refused(*why);
        h.nlcode = last + 1;
        h.weight = s.weight;
        h.solvent = s.solvent;
        if (loaded) th.replace(h.row());
        else th.append(h.row());
        drop_lines_beyond(td, o.pcode, last);
        tx.commit();
    } catch (const db::DbError& e) {
        return Saved::refused(e.what());
    }
    o.is_new = false;
    return o;
}

}  // namespace acc::purchase
