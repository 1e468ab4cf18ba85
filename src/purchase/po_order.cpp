// Opening the entry window's order: the opening code's mode, a new order for it, and a
// stored order not yet on order read into the window's value.
#include "purchase/po_order.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "data/tables_em.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "sales/sl_account.h"
#include "sales/sl_doc_details.h"

namespace acc::purchase {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mc = data::sc_mc;
using frame::Tone;

// Characters from position `from` (1-based) of the code, `n` of them (0: to the end).
std::string part(const std::string& t, size_t from, size_t n = 0) {
    // substr throws when the start lies past the end, so a code too short for the field gives an
    // empty text. A field cut off by the end comes back short.
    if (t.size() < from) return {};
    return n ? t.substr(from - 1, n) : t.substr(from - 1);
}

PoOpened refused(std::string message, std::string title, Tone tone = Tone::stop) {
    return PoOpened{std::nullopt, std::move(message), std::move(title), tone};
}

// The three suffix helpers append, so a stored order with a customer, an account and a job shows
// all three in that order. Each also switches build_up off. Only the first 40 characters are shown
// here, since the telephone follows the name in the same text.
void customer_suffix(PoOrder& o) {
    o.caption_suffix += "  -  Parts for customer: " + text::trim(text::left(o.customer, 40));
    o.build_up = false;
}
// Uses cust_accno, so the customer must be read before this is called.
void account_suffix(PoOrder& o) {
    o.caption_suffix += "  -  Parts for customer account ref: " + text::trim(o.cust_accno);
    o.build_up = false;
}
void job_suffix(PoOrder& o) {
    o.caption_suffix += "  -  Parts for job ref: " + text::trim(o.jcode);
    o.build_up = false;
}

// Mode K: the item on row 1 and the supplier it is bought from (the first part record,
// then the last one marked preferred).
std::optional<PoOpened> order_item(const Book& c, const std::string& scode, PoOrder& o) {
    // An empty result means success, with the order filled in through o; a value is the refusal to
    // hand back to the window.
    frame::Borrowed tables(c);
    db::Cursor& sf = tables.open("sc_sf");
    sf.set_order(sc_sf::by_code);
    if (text::trim(scode).empty() || !sf.seek_exact(scode))
        return refused("Stock item not found?  ", "Lookup failed");
    db::Cursor& st = tables.open("sc_st");
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(sf.text("sf_scode"))) return refused("Stock item details not found?  ", "Lookup failed");
    db::Cursor& mc = tables.open("sc_mc");
    mc.set_order(sc_mc::by_item_supplier);
    std::string supplier;
    bool first = true;
    mc.scan(sf.text("sf_scode"), [&](db::Cursor& r) {
        // The scan has to run through all the item's records, as a later preferred one replaces an
        // earlier. With A, B (Y), C (Y) and D, the first record sets A, B and C replace it in
        // turn, and D leaves C in place.
        if (first || r.trimmed(sc_mc::mc_pref) == "Y") supplier = r.text(sc_mc::mc_acode);
        first = false;
        return true;
    });
    o.supplier = text::trim(supplier).empty() ? std::string() : supplier;
    o.desc = text::pad_right("Stock order", 20);
    const Decimal max = st.number("st_qty_max"), stock = st.number("st_qty_stk");
    PoLineRow& row = o.lines.row(1);
    // Orders up to the maximum stock: a maximum of 50 with 30 in stock gives 20. When stock is at
    // or above the maximum the quantity is 1, so the row never starts with zero or less.
    row.qty = max > stock ? max - stock : Decimal(1);
    row.code = text::pad_right(text::upper(text::trim(sf.text(sc_sf::sf_sku))), 20);
    row.scode = sf.text("sf_scode");
    row.desc = text::pad_right(text::trim(sf.text(sc_sf::sf_desc)), 45);
    return std::nullopt;
}

// A stored order not yet on order.
PoOpened load(const Book& c, const std::string& code, PoOrder o) {
    const std::optional<OrderHeader> h = po_read_order(c, code);
    // The preview's copy is stored under a code of its own and is answered as if it did not exist.
    if (!h || h->pcode == preview_code) return refused("Purchase Order not found?    ", "Lookup failure");
    if (h->status != not_yet_on_order) return refused("Already on order?    ", "P/O Already Created", Tone::exclamation);
    o.is_new = false;
    o.pcode = h->pcode;
    o.type = h->type;
    // The header's acode is the supplier; o.acode below is filled from dacode instead.
    o.supplier = h->acode;
    o.cust_name = text::pad_right(text::left(h->name, 40), 40);
    o.cust_tel = text::pad_right(text::left(h->tel, 20), 20);
    o.cust_ref = text::pad_right(text::left(h->cpo, 15), 15);
    o.desc = text::pad_right(text::left(h->desc, 20), 20);
    o.odate = h->odate;
    o.ddate = h->ddate;
    o.dept = text::pad_right(h->dept, 8);
    o.auth_by = text::pad_right(h->auth_by, 8);
    o.auth_on = h->auth_on;
    o.curr = text::trim(h->curr);
    o.daddr = h->daddr;
    o.notes = h->notes;
    o.altaddr = h->altaddr;
    o.dcs = text::pad_right(h->dcs, 1);
    o.acode = text::pad_right(h->dacode, 8);
    o.dcode = text::pad_right(h->ddcode, 8);
    o.ccode = text::pad_right(h->ccode, 8);
    o.jcode = text::pad_right(h->jcode, 8);
    o.customer = text::pad_right(h->name, 40) + text::pad_right(h->tel, 20);
    if (!text::trim(o.ccode).empty()) {
        // The account reference has to be in place before account_suffix puts it in the caption.
        if (const auto cu = sales::sl_read_customer(c, o.ccode)) o.cust_accno = cu->accno;
    }
    if (!text::trim(o.customer).empty()) customer_suffix(o);
    if (!text::trim(o.ccode).empty()) account_suffix(o);
    if (!text::trim(o.jcode).empty()) job_suffix(o);
    int i = 0;
    for (const OrderLine& l : po_read_lines(c, o.pcode)) {
        // The counter goes up before the test, so the first line lands on row 1 and reading ends
        // once row 999 is filled; row 1,000 stays empty.
        if (!PoLines::holds_line(++i)) break;
        PoLineRow& r = o.lines.row(i);
        r.qty = l.qty_ord;
        // The stored text holds both columns: its first 20 characters are the code and the rest is
        // the description. A text of 20 characters or fewer leaves a blank description.
        r.code = text::pad_right(text::left(l.desc, 20), 20);
        r.panal = text::pad_right(l.panal, 8);
        // Right-aligned to two characters, so 1 becomes " 1"; tax_code_of skips the blank when the
        // totals are worked out.
        r.taxcode = text::pad_left(std::to_string(l.taxcode), 2);
        r.ceach = l.ceach;
        // The stored value is taken as it is, not worked out again from quantity and cost.
        r.amount = l.cvalue;
        r.scode = l.scode;
        r.supsku = l.supsku;
        r.desc = text::pad_right(l.desc.size() > 20 ? l.desc.substr(20) : std::string(), 45);
        r.sell = l.sell;
        r.jitem = l.jitem;
        r.unit = text::pad_right(l.unit, 8);
        r.weight = l.weight;
        r.solvent = l.solvent;
        r.suoi = l.suoi;
        r.bins = l.bins;
        r.cncode = l.cncode;
        r.lookup_cost = l.ceach;
        r.cmeth = text::trim(l.cmeth);
        // Keeps the highest job part number among the lines: "3", "7" and "5" leave 7, unless
        // o.jitem was already higher.
        o.jitem = std::max(o.jitem, static_cast<int>(Decimal::val(l.jitem).to_int64()));
    }
    return PoOpened{std::move(o), {}, {}};
}

}  // namespace

PoOpening po_opening(const Value& code) {
    PoOpening o;
    // A value that is not text is treated like an empty code, and both give the default opening.
    // The test for empty also has to come before t[0] is read.
    const std::string t = code.kind() == Value::Kind::Text ? code.text() : std::string();
    if (t.empty()) return o;
    // Set for every letter first; the walk-in and unknown cases clear it again because their text
    // holds no code.
    o.code = text::pad_right(part(t, 2, 8), 8);
    switch (t[0]) {
        case 'P': o.mode = PoMode::load; break;
        case 'S': o.mode = PoMode::supplier; break;
        case 'K': o.mode = PoMode::item; break;
        case 'C':
        case 'A':
            o.mode = PoMode::customer;
            // The code takes positions 2 to 9, so position 10 is passed over.
            o.reference = part(t, 11, 15);
            break;
        case 'N':
            o.mode = PoMode::walk_in;
            // Takes everything after the letter, the reference included; po_order_open cuts the
            // name and telephone out of it.
            o.customer = part(t, 2);
            o.code.clear();
            o.reference = part(t, 63, 15);
            break;
        case 'J': o.mode = PoMode::job; break;
        default: o.code.clear();
    }
    return o;
}

PoOpened po_order_open(const Book& c, const PoOpening& in, bool sales_access, const Date& today) {
    PoOrder o;
    // Read before the branch on mode, because a stored order is loaded into this same value and
    // needs the settings too.
    o.settings = load_po_settings(c);
    o.esd_calc = static_cast<int>(frame::read_setting(c, data::ac_st::pl_esd_method).to_int64());
    // A stored order leaves here, so it keeps its own dates, delivery address and code and takes
    // no new number.
    if (in.mode == PoMode::load) return load(c, text::trim(in.code), std::move(o));

    o.odate = today;
    o.daddr = o.settings.delivery_address;
    switch (in.mode) {
        case PoMode::walk_in:
            o.type = 2;
            o.customer = in.customer;
            customer_suffix(o);
            o.desc = text::pad_right(text::left(in.customer, 20), 20);
            o.cust_name = text::pad_right(text::left(in.customer, 40), 40);
            // The telephone at positions 43-62 of the code, both shown and saved.
            o.cust_tel = text::pad_right(part(in.customer, 42, 20), 20);
            o.cust_ref = text::pad_right(in.reference, 15);
            // Rebuilt as 40 characters of name and 20 of telephone, the same layout load gives a
            // stored order, which also drops the reference at the end.
            o.customer = o.cust_name + o.cust_tel;
            o.customer_editable = true;
            break;
        case PoMode::customer: {
            o.type = 2;
            o.ccode = in.code;
            // When the customer is not found the order still opens, with the name and telephone
            // left at their defaults.
            if (const auto cu = sales::sl_read_customer(c, o.ccode)) {
                o.cust_accno = cu->accno;
                o.cust_name = text::pad_right(text::left(cu->name, 40), 40);
                o.cust_tel = text::pad_right(text::left(cu->tel1, 20), 20);
            }
            account_suffix(o);
            // Padding alone does not shorten, hence the cut to 20: the 11 characters of the label
            // leave 9 for the account reference.
            o.desc = text::pad_right("Cust. A/c: " + text::trim(o.cust_accno), 20).substr(0, 20);
            o.cust_ref = text::pad_right(in.reference, 15);
            o.reference_editable = true;
            o.customer_account = sales_access;
            break;
        }
        case PoMode::job:
            o.type = 3;
            o.jcode = in.code;
            job_suffix(o);
            o.desc = text::pad_right("Job: " + text::trim(o.jcode), 20).substr(0, 20);
            break;
        case PoMode::supplier:
            o.supplier = in.code;
            o.desc = text::pad_right("Stock order", 20);
            break;
        case PoMode::item:
            // order_item may already have changed o when it refuses, but only the refusal is
            // returned and o is dropped.
            if (auto r = order_item(c, in.code, o)) return *r;
            break;
        default: break;
    }
    // Comes last so that a refused item uses up no order code. With a setting of 2 or more the
    // order opens without a new one.
    if (o.settings.number_taken < 2) o.pcode = po_new_order_code(c);
    return PoOpened{std::move(o), {}, {}};
}

PoAuthoriser po_check_authoriser(const Book& c, std::string_view typed, const Date& today,
                                 std::string_view base_currency) {
    PoAuthoriser r;
    const std::string ref = text::upper(text::trim(typed));
    // A blank entry is not an error: it returns unmarked, with no caption.
    if (ref.empty()) return r;
    // The lookup key is 8 characters wide, so a longer reference is refused without a search, as
    // is any reference when the employee table does not exist.
    if (ref.size() > 8 || !frame::has_table(c.data, "em_ed")) {
        r.marked = true;
        r.caption = "Authorized?";
        return r;
    }
    frame::TableVisit ed(c, "em_ed");
    ed->set_order(data::em_ed::by_ref);
    if (!ed->seek_exact(text::pad_right(ref, 8))) {
        r.marked = true;
        r.caption = "Authorized?";
        return r;
    }
    // The id is set before the leaving date is tested, so a former employee comes back marked but
    // still identified.
    r.id = ed->text("ed_id");
    const std::string name = text::trim(sales::em_display_name(ed->text("ed_fname"), ed->text("ed_lname"), ed->text("ed_ref")));
    r.caption = name;
    const Date left = ed->date(data::em_ed::ed_edate);
    const Decimal limit = ed->number(data::em_ed::ed_purch);
    // Someone whose leaving date is today still counts as current; the mark starts the day after.
    // A blank date means no leaving date.
    if (!left.blank() && left < today) {
        r.marked = true;
        r.caption = "Not a current employee?";
    } else if (limit == Decimal(0)) {
        // A zero limit changes only the help text; the buyer is not marked. The order's value is
        // not compared with the limit here.
        r.help = "Buyer " + name + " has a zero limiit on his/her purchase authorization?";
    } else {
        r.help = "Buyer " + name + " has a maximum purchase authorization limit of " +
                 text::trim(frame::money_text(c.formats, limit, "999,999,999.99")) + " (" +
                 text::trim(base_currency) + ")";
    }
    return r;
}

}  // namespace acc::purchase
