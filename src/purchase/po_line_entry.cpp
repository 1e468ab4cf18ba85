// Resolving, filling and costing an order line; inserting and deleting lines.
#include "purchase/po_line_entry.h"

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mc = data::sc_mc;

// Copies the fields out of the cursor's current record, so the result stays good after the cursor
// moves. The currency is trimmed because it is compared with the supplier's as plain text.
PoPartRecord part_of(const db::Cursor& mc) {
    PoPartRecord r;
    r.mcode = mc.text(sc_mc::mc_mcode);
    r.curr = mc.trimmed("mc_curr");
    r.pdcode = mc.text("mc_pdcode");
    r.pcost = mc.number("mc_pcost");
    r.lcost = mc.number("mc_lcost");
    r.clcost = mc.number("mc_clcost");
    r.costper = mc.number("mc_costper");
    r.retail = mc.number("mc_retail");
    r.retper = mc.number("mc_retper");
    r.uoi = mc.number("mc_uoi");
    return r;
}

Decimal per(const Decimal& amount, const Decimal& by) { return po_per(amount, by); }
std::string two(const Decimal& n) { return po_tax_text(n); }

}  // namespace

// 120 for 12 units gives 10; with a divisor of 0 the 120 is returned unchanged, so there is no
// division by zero.
Decimal po_per(const Decimal& amount, const Decimal& by) { return by > Decimal(0) ? amount / by : amount; }

// Any fraction is cut off, not rounded: 1 becomes " 1" and 17.9 becomes "17".
std::string po_tax_text(const Decimal& n) { return text::pad_left(std::to_string(n.trunc().to_int64()), 2); }

// Each lookup runs only when the one before it found no record. A blank code returns before any
// table is opened, with `found` still blank.
PoCode po_resolve_code(const Book& c, const PoLineParty& p, std::string_view typed) {
    PoCode r;
    r.typed = text::left(text::upper(text::trim(typed)), 20);
    if (r.typed.empty()) return r;
    frame::Borrowed tables(c);
    db::Cursor& sf = tables.open("sc_sf");
    db::Cursor& mc = tables.open("sc_mc");
    db::Cursor& st = tables.open("sc_st");
    std::string scode;
    bool st_read = false;  // sc_st is on the item's data record, read by this lookup
    // The part code key begins with the supplier, so without one this step is passed over. Both
    // halves are padded to their key widths, 8 and 20.
    if (!text::trim(p.supplier).empty()) {
        mc.set_order(sc_mc::by_supplier_part);
        if (mc.seek_exact(text::pad_right(p.supplier, 8) + text::pad_right(r.typed, 20))) {
            r.as_part_code = true;
            r.part = part_of(mc);
            scode = mc.text(sc_mc::mc_scode);
        }
    }
    // sc_sf ends on the item found.
    if (!scode.empty()) {
        sf.set_order(sc_sf::by_code);
        // A part record whose item is not in sc_sf ends as not found: the typed text is not then
        // tried as a stock code or barcode.
        if (!sf.seek_exact(scode)) scode.clear();
    } else if (!r.as_part_code) {
        sf.set_order(sc_sf::by_sku);
        if (sf.seek_exact(text::pad_right(r.typed, 20))) {
            scode = sf.text("sf_scode");
        } else if (c.company().app_sc_bar_code) {
            // The code as a barcode: sc_st lands on the item's data record, read once.
            st.set_order(sc_st::by_barcode);
            sf.set_order(sc_sf::by_code);
            // Both records must exist. The second seek puts sc_sf on the item, as the steps below
            // read its status from there.
            if (st.seek_exact(text::pad_right(r.typed, 30)) && sf.seek_exact(st.text(sc_st::st_scode))) {
                scode = sf.text("sf_scode");
                st_read = true;
            }
        }
    }
    // One supersession step.
    if (!scode.empty() && sf.trimmed("sf_status") == "S") {
        // The replacement's code is read from the superseded record after the order is changed, so
        // that change must not move the cursor. A replacement that is itself superseded is taken
        // as it stands, and one that is missing makes the code not found.
        sf.set_order(sc_sf::by_code);
        scode = sf.seek_exact(sf.text("sf_xcode")) ? sf.text("sf_scode") : std::string();
    }
    // The part record is dropped too, so a code that was not found never carries costs.
    if (scode.empty()) {
        r.found = PoCode::Found::none;
        r.as_part_code = false;
        r.part.reset();
        return r;
    }
    r.scode = scode;
    r.archived = sf.trimmed("sf_status") == "A";
    // After a barcode lookup sc_st already stands on the item, and a second seek is saved. After a
    // supersession it stands on the old item, so the codes differ and it is read again.
    const bool on_item = st_read && st.text(sc_st::st_scode) == scode;  // not when an alias was followed
    if (!on_item) st.set_order(sc_st::by_code);
    // An item without a data record gives no_data: its code and archived mark are set, but the
    // item's fields stay empty.
    r.found = on_item || st.seek_exact(scode) ? PoCode::Found::item : PoCode::Found::no_data;
    if (r.found == PoCode::Found::item) {
        PoItem& it = r.item;
        it.sku = text::trim(sf.text(sc_sf::sf_sku));
        it.desc = sf.text(sc_sf::sf_desc);
        it.pacode = st.text("st_pacode");
        it.pdcode = st.text("st_pdcode");
        it.unit = st.text("st_qty_unt");
        it.bin1 = st.text("st_bin1");
        it.bin2 = st.text("st_bin2");
        it.bin3 = st.text("st_bin3");
        it.cncode = st.trimmed("st_cncode");
        const char* extras[] = {"st_extra", "st_extra2", "st_extra3", "st_extra4"};
        for (size_t k = 0; k < 4; ++k) it.extra[k] = st.text(extras[k]);
        it.taxcode = st.number("st_taxcode");
        it.cost = st.number("st_cost");
        it.cstper = st.number("st_cstper");
        it.retail = st.number("st_retail");
        it.retper = st.number("st_retper");
        it.weight = st.number("st_weight");
        it.solvent = st.number("st_solvent");
    }
    // Without a typed part code: the item's first part record of this supplier.
    if (!r.as_part_code && !text::trim(p.supplier).empty()) {
        mc.set_order(sc_mc::by_item_supplier);
        // Returning false ends the scan after the first record. With no match, `part` stays empty.
        mc.scan(scode + text::pad_right(p.supplier, 8), [&](db::Cursor& m) {
            r.part = part_of(m);
            return false;
        });
    }
    return r;
}

// Leaves the line alone unless an item with its data was found. The row's quantity must be set
// beforehand, since the supplier cost rule receives it.
int po_fill_line(const Book& c, PoLines& lines, int i, const PoCode& code, const PoLineParty& p) {
    if (code.found != PoCode::Found::item) return 0;
    const PoItem& it = code.item;
    PoLineRow& row = lines.row(i);
    const PoSettings& s = p.settings;
    const int dc = s.cost_decimals;
    row.code = text::pad_right(code.as_part_code ? code.typed : it.sku, 20);
    row.desc = text::pad_right(it.desc, 45);
    bool analysis = false;
    if (!text::trim(it.pacode).empty()) {
        frame::TableVisit cd(c, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The item's analysis code is kept only when ac_cd has it under type "R"; otherwise the
        // line gets eight blanks.
        analysis = cd->seek_exact("R" + text::pad_right(it.pacode, 8));
    }
    row.panal = analysis ? text::pad_right(it.pacode, 8) : std::string(8, ' ');
    // A supplier's exemption code replaces the item's tax code: exemption 3 gives " 3" whatever
    // the item holds.
    row.taxcode = !text::trim(p.taxxmpt).empty() ? two(Decimal::val(p.taxxmpt)) : two(it.taxcode);

    // The cost: the part record's last cost, its list cost, else the supplier cost rule.
    const std::string supplier_curr = p.supplier_curr.empty() ? p.company_curr : p.supplier_curr;
    // A supplier without a currency counts as one in the company's, and its costs are not
    // multiplied by the rate.
    const bool company = supplier_curr == p.company_curr;
    const std::optional<PoPartRecord>& m = code.part;
    Decimal each;
    // The last cost is taken only when it is below the list cost and neither is zero. With a list
    // cost of 10, a last cost of 8 is used, but one of 12 leaves the choice to the list cost
    // below.
    if (m && !m->lcost.is_zero() && !m->pcost.is_zero() && m->lcost < m->pcost && s.last_cost && !s.cost_override) {
        const bool own = m->curr == supplier_curr;
        row.cmeth = "B";
        row.cost_per = m->costper;
        // For a foreign supplier, clcost is used without the rate when the part record is in the
        // supplier's currency; otherwise the last cost is multiplied by it. At 24 for 12 units and
        // a rate of 1.25, found_cost is 30 and the cost each 2.50.
        row.found_cost = company ? m->lcost : own ? m->clcost : (m->lcost * p.rate).round(dc);
        each = company ? per(m->lcost, m->costper) : own ? per(m->clcost, m->costper) : per(m->lcost, m->costper) * p.rate;
    } else if (m && !m->pcost.is_zero() && !s.cost_override) {
        row.cmeth = "D";
        row.cost_per = m->costper;
        row.found_cost = company ? m->pcost : (m->pcost * p.rate).round(dc);
        each = company ? per(m->pcost, m->costper) : per(m->pcost, m->costper) * p.rate;
    } else {
        // Reached without a part record, with a zero list cost or with the cost override on. The
        // cost each comes from the rule, while found_cost shows the item's own cost.
        const stock::Costing r = stock::sc_get_supplier_cost(c, code.scode, p.supplier, row.qty, s.cost_method,
                                                             s.last_cost_letter());
        row.cmeth = r.trace;
        row.cost_per = it.cstper;
        row.found_cost = company ? it.cost : (it.cost * p.rate).round(dc);
        each = company ? r.cost : r.cost * p.rate;
    }
    // Rounded only now, after division and conversion, so the cost each does not carry
    // found_cost's rounding. A result above the limit becomes 0.
    each = each.round(dc);
    if (each > Decimal::parse("999999999999")) each = Decimal(0);
    row.ceach = each;
    row.lookup_cost = each;

    // Retail, discount code and purchase multiple.
    const int ds = s.sell_decimals;
    if (m) {
        row.supsku = m->mcode;
        // Price and divisor are taken from the same record. If the part's retail is zero and the
        // item's is 50 per 10, the selling price is 5.
        const bool own_retail = !m->retail.is_zero();
        row.retail_per = own_retail ? m->retper : it.retper;
        row.sell = per(own_retail ? m->retail : it.retail, row.retail_per).round(ds);
        row.discount = text::pad_right(m->pdcode, 8);
        row.suoi = m->uoi;
    } else {
        row.supsku.clear();
        row.retail_per = it.retper;
        row.sell = per(it.retail, row.retail_per).round(ds);
        row.discount = text::pad_right(it.pdcode, 8);
    }
    row.unit = text::pad_right(it.unit, 8);
    row.weight = it.weight;
    row.solvent = it.solvent;
    row.bins = po_bins(it.bin1, it.bin2, it.bin3);
    row.cncode = it.cncode;

    // The extra lines, only when the line did not hold this item before.
    int dropped = 0;
    // This test must come before the row's scode is set below, or the two would always match.
    // Filling the line again with the same item therefore adds no second set of extra lines.
    if (row.scode != code.scode) {
        std::vector<std::string> extra;
        // Left out when the line already shows the supplier's part code. Trailing blanks are
        // ignored because the line's code is padded to 20.
        if (s.supplier_part_line && !text::trim(row.supsku).empty() && text::rtrim(row.code) != text::rtrim(row.supsku))
            extra.push_back("Above aka: " + row.supsku);
        if (s.extra_lines)
            for (const std::string& e : it.extra)
                if (!text::trim(e).empty()) extra.push_back(e);
        int at = i;
        for (const std::string& d : extra) {
            if (!PoLines::holds_line(at + 1) || !po_insert_line(lines, at + 1)) {
                ++dropped;
                continue;
            }
            lines.row(++at).desc = text::pad_right(text::left(d, 45), 45);
        }
    }
    // The inserts began below line i, so the filled row is still at i. It is fetched again after
    // the array was shifted.
    PoLineRow& filled = lines.row(i);
    filled.scode = code.scode;
    lines.valid_e(i);
    return dropped;
}

// "A1", a blank and "B2" give "A1:B2": an empty bin adds no separator, and three empty ones give
// an empty text.
std::string po_bins(const std::string& a, const std::string& b, const std::string& c) {
    std::string out;
    for (const std::string* bin : {&a, &b, &c}) {
        if (text::trim(*bin).empty()) continue;
        if (!out.empty()) out += ":";
        out += text::rtrim(*bin);  // the field's own padding only
    }
    return out;
}

bool po_insert_line(PoLines& lines, int i) {
    if (!PoLines::holds_line(i) || lines.row(max_order_lines).in_use()) return false;
    // Runs from the bottom up so that each row is copied before it is overwritten; from the top
    // down, row i would be repeated all the way.
    for (int k = max_order_lines; k > i; --k) lines.row(k) = lines.row(k - 1);
    lines.row(i) = PoLineRow{};
    return true;
}

void po_delete_line(PoLines& lines, int i) {
    if (i < 1 || i > line_rows) return;
    // Runs from the top down, the reverse of an insert, for the same reason. It goes on to
    // line_rows, so the row beyond the last order line moves up as well.
    for (int k = i; k < line_rows; ++k) lines.row(k) = lines.row(k + 1);
    lines.row(line_rows) = PoLineRow{};
}

}  // namespace acc::purchase
