// The stock side of other ledgers' documents: their headers, the lines' issues and
// returns, and the re-sync of an edited document's movements.
#include "stock/sc_ledger_calls.h"

#include <algorithm>
#include <map>
#include <set>

#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_rows.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace sc_mh = data::sc_mh;
namespace sc_sp = data::sc_sp;
namespace sc_dc = data::sc_dc;

// The four lists run in step: position k in each belongs to the same step of a discount code and
// to element k of the DiscountCode arrays. sc_write_discount_code walks all five positions.
constexpr std::string_view rates[] = {sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5};
constexpr std::string_view marks[] = {sc_dc::dc_mark1, sc_dc::dc_mark2, sc_dc::dc_mark3, sc_dc::dc_mark4, sc_dc::dc_mark5};
constexpr std::string_view qtybs[] = {sc_dc::dc_qtyb1, sc_dc::dc_qtyb2, sc_dc::dc_qtyb3, sc_dc::dc_qtyb4, sc_dc::dc_qtyb5};
constexpr std::string_view qrtes[] = {sc_dc::dc_qrte1, sc_dc::dc_qrte2, sc_dc::dc_qrte3, sc_dc::dc_qrte4, sc_dc::dc_qrte5};

// Builds the search key of a discount code: type "S" with " ab " gives "SAB" and six spaces.
// sc_remove_discount_code cuts off the first character to get the bare code, which relies on a
// type of one character.
std::string code_key(std::string_view type, std::string_view code) {
    return std::string(type) + text::pad_right(text::upper(text::trim(code)), 8);
}

// The largest running cost an item's total keeps before it is worked out afresh.
const Decimal absurd_total = Decimal(99'999'999'999LL);

Decimal clamp0(const Decimal& v) { return v < 0 ? Decimal(0) : v; }
Decimal r2(const Decimal& d) { return d.round(2); }

std::string no_item(const LineMovement& m) {
    return "Stock item " + text::trim(m.scode) + " could not be found?";
}
std::string no_movement(std::string_view mref) {
    return "Stock movement " + text::trim(mref) + " could not be found?";
}

// The item's data record changed by a line's movement of `qty` (into stock: positive):
// what is written, and the item in hand left as the record then stands.
std::vector<db::Assignment> moved_item(HeldItem& st, const LineMovement& m, bool sale, const Decimal& qty,
                                       const Decimal& cost, Decimal& layer, Moved& out) {
    std::vector<db::Assignment> item;
    // The last sale date only moves forward, so a line dated before it leaves it alone. This comes
    // ahead of the stock control test, so items without stock control get the date too.
    if (sale && (st.sdate.blank() || m.date > st.sdate)) {
        st.sdate = m.date;
        item.push_back({sc_st::st_sdate, Value(m.date)});
    }
    // Without stock control there is no quantity or cost to keep, and the movement must not hold a
    // layer that a later sale could draw on.
    if (!st.controlled) {
        layer = 0;
        return item;
    }
    const Decimal stock = r2(st.qty_stk + qty);
    Decimal total;
    // When the running cost is beyond belief, it is rebuilt from this line's unit cost: 10 sold at
    // a value of 50 with 90 left gives 450. The test for a zero quantity protects the division.
    if (sale && st.tot_cst.abs() > absurd_total && !m.qty.is_zero())
        total = r2(m.value / m.qty * stock);
    else
        total = r2(st.tot_cst + (sale ? -m.value : cost));
    // The retail price may be for several units: 12.00 per 10 is 1.20 each, so a sale of 4 lowers
    // the retail value by 4.80.
    const Decimal retail_each = st.retail / per_or_one(st.retper);
    Decimal value = clamp0(r2(st.tot_val + qty * retail_each));
    total = clamp0(total);
    // Rounding can leave pennies behind when the last unit goes; an item with nothing in stock
    // carries neither cost nor retail value.
    if (stock.is_zero()) value = total = 0;
    // A return opens a layer no larger than the stock it leaves in hand.
    if (!sale) layer = stock <= 0 ? Decimal(0) : std::min(qty, stock);
    // The held copy follows the record, so a document's next line for the same item starts from
    // these figures without reading the record again.
    st.qty_stk = stock;
    st.tot_cst = total;
    st.tot_val = value;
    item.push_back({sc_st::st_qty_stk, Value(stock)});
    item.push_back({sc_st::st_tot_cst, Value(total)});
    item.push_back({sc_st::st_tot_val, Value(value)});
    out.low_stock_due = sale;
    return item;
}

// The movement of one line: `sale` a line leaving stock, else one coming back.
Result<Moved> move_line(const Book& c, const LineMovement& m, bool sale) {
    // Works out the line's effect on the item, writes the item's data record, adds the movement
    // with its layers, lowers older layers for a sale and brings the sales totals up to date. The
    // item's record must already be held by the caller, because the new figures are computed from
    // the values read earlier.
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& moc = t.open("sc_mo");
    // The item's code record: the caller's, else read here.
    if (!m.code && !seek_exact(sfc, sc_sf::by_code, m.scode)) return Result<Moved>::refused(no_item(m));
    const std::string sku = m.code ? m.code->sku : sfc.text(sc_sf::sf_sku);
    db::Transaction tx(moc.database());
    // The item's data record: the caller's, read under its lock, else read here (held by
    // the caller all the same).
    std::map<std::string, HeldItem> read_here;
    // The pointer may refer into read_here, so that map has to live as long as the pointer is
    // used.
    HeldItem* st = m.item;
    if (!st) {
        read_here = read_held_items(c, {item_record_key(m.scode)});
        if (!read_here.empty()) st = &read_here.begin()->second;
    }
    Moved out;
    out.mref = frame::get_new_code(c, frame::counter::sc_movement, sc_mo::by_mref, sc_mo::mo_mref);
    // Lines count quantity out of stock and movements count it in. A sale of 4 is stored as -4
    // with its cost as given; a return arrives as -4 with a value of -20 and is stored as 4 with a
    // cost of 20.
    const Decimal qty = r2(-m.qty);  // into stock: positive
    const Decimal cost = sale ? m.value : r2(-m.value);

    const bool controlled = st && st->controlled;
    Decimal layer;
    // A return starts with its whole quantity as its layer, and moved_item cuts that down to the
    // stock in hand: with stock at -3, a return of 5 leaves 2 in stock and a layer of 2. A sale
    // opens no layer.
    if (!sale) layer = qty;
    if (st) {
        const std::vector<db::Assignment> item = moved_item(*st, m, sale, qty, cost, layer, out);
        // Written by record number, so no search is needed. The list is empty for an item without
        // stock control whose sale date did not move.
        if (!item.empty()) t.open("sc_st").replace_at(st->recno, item);
    } else if (sale) {
        // The missing data record is reported, and the sale's movement is still written below.
        c.host.error(1098, "sc_st record for item " + text::trim(sku) + " not found?", "sell_stock");
    }
    // A line sent back with a positive quantity turns negative here, and a layer can never hold
    // less than nothing.
    if (layer < 0) layer = 0;

    // The layers this connection keeps of the item (and of every other) stand over it.
    keep_open_layers_over(moc, m.scode, m.date, layer, layer, [&] {
        // Both layer columns start with the same quantity, zero for a sale. The cost is for the
        // whole line, while the cost price is stated per cost_per units.
        moc.append(MovementRow{.mref = out.mref,
                               .scode = m.scode,
                               .sku = sku,
                               .href = m.href,
                               .acode = m.acode,
                               .name = m.name,
                               .date = m.date,
                               .type = sale ? sold : returned_from_customer,
                               .desc = m.desc,
                               .price = m.price,
                               .per = m.per,
                               .qty = qty,
                               .qtyfifo = layer,
                               .qtylifo = layer,
                               .cost = cost,
                               .cost_price = m.cost_price,
                               .cost_per = per_or_one(m.cost_per),
                               .trace = m.trace,
                               .source = m.source,
                               .tcode = m.tcode}
                       .row());
    });
    // Both layer columns go down by a sale, whatever the valuation method.
    if (sale && controlled && m.qty > 0) use_layers(moc, m.scode, r2(m.qty));
    // The sales totals, on the tables and the item this movement has in hand (the caller
    // holds the item), or added to the caller's.
    if (!m.code) make_live(c, sfc);
    else if (m.code->archived && sfc.go(m.code->recno)) make_live(c, sfc);
    // The totals take the line's own sign, not the turned one: a sale's quantity adds to them and
    // a return's negative quantity takes away.
    if (m.totals) m.totals->add(m.scode, m.date, m.qty, m.line_value, m.value);
    else add_sale(c, t.open("sc_to"), t.open("sc_sd"), m.scode, m.date, m.qty, m.line_value, m.value);
    tx.commit();
    return out;
}

}  // namespace

// Only the right side is trimmed, because leading spaces belong to a right-aligned code. The map
// from read_held_items is keyed in this form, so look items up through this function.
std::string item_record_key(std::string_view code) { return text::pad_right(text::rtrim(code), 8); }

// Reads the data records of the given codes in one pass. A code without a record is simply absent
// from the map, so test for it before use. The values stay true only while the caller holds the
// records.
std::map<std::string, HeldItem> read_held_items(const Book& c, const std::set<std::string>& codes) {
    std::map<std::string, HeldItem> items;
    if (codes.empty()) return items;
    frame::TableVisit st(c, "sc_st");
    st->set_order(sc_st::by_code);
    st->read_keys_fields(std::vector<std::string>(codes.begin(), codes.end()),
                         {sc_st::st_scode, sc_st::st_control, sc_st::st_sdate, sc_st::st_qty_stk, sc_st::st_tot_cst,
                          sc_st::st_tot_val, sc_st::st_retail, sc_st::st_retper},
                         [&](int64_t recno, const std::vector<Value>& v) {
                             // The positions in v follow the field list above, so v[3] is the
                             // quantity in stock and v[7] the retail unit. A change to the list
                             // must be made here as well.
                             items.emplace(item_record_key(text_of(v[0])),
                                           HeldItem{.recno = recno,
                                                    .controlled = text::trim(text_of(v[1])) == "Y",
                                                    .sdate = v[2].date(),
                                                    .qty_stk = v[3].number(),
                                                    .tot_cst = v[4].number(),
                                                    .tot_val = v[5].number(),
                                                    .retail = v[6].number(),
                                                    .retper = v[7].number()});
                             return true;
                         });
    return items;
}

// Adds the header under a fresh number and returns that number for the movements to carry. It
// opens no transaction, so a caller that must keep header and movements together opens one first,
// as sc_build_kits does.
std::string open_document(const Book& c, const DocumentHeader& h) {
    frame::Borrowed t(c);
    db::Cursor& mhc = t.open("sc_mh");
    const std::string href = frame::get_new_code(c, frame::counter::sc_document, sc_mh::by_href, sc_mh::mh_href);
    mhc.append({{sc_mh::mh_href, Value(href)},
                {sc_mh::mh_dref, Value(text::left(h.dref, 30))},
                {sc_mh::mh_date, Value(h.date)},
                {sc_mh::mh_type, Value(Decimal(h.type))},
                {sc_mh::mh_acode, Value(h.acode)},
                {sc_mh::mh_dcode, Value(h.dcode)},
                {sc_mh::mh_tcode, Value(h.tcode)},
                {sc_mh::mh_source, Value(h.source)}});
    return href;
}

// Issue expects quantity and value as positive figures and take_back as negative ones; move_line
// turns the signs from there.
Result<Moved> issue(const Book& c, const LineMovement& m) { return move_line(c, m, true); }
Result<Moved> take_back(const Book& c, const LineMovement& m) { return move_line(c, m, false); }

// Deletes the movement alone: the item's stock, layers and sales totals are not touched here. The
// item's code is returned so the caller knows which item was affected, and nothing is returned
// when no such movement exists.
std::optional<std::string> drop_movement(const Book& c, std::string_view mref, bool logged) {
    frame::Borrowed t(c);
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return std::nullopt;
    const std::string item = moc.text(sc_mo::mo_scode);
    // The change is logged while the cursor still stands on the record; after the deletion there
    // would be nothing to read.
    if (logged) sc_record_change(c, moc, "D");
    moc.delete_record();
    return item;
}

// Gives the movement another account and transaction. A false result is still a success: it says
// the date stayed the same, while a missing movement is a refusal.
Result<bool> hand_over_movement(const Book& c, std::string_view mref, std::string_view acode, std::string_view tcode,
                                Date date) {
    frame::Borrowed t(c);
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return Result<bool>::refused(no_movement(mref));
    std::vector<db::Assignment> v = {{sc_mo::mo_acode, Value(std::string(acode))}, {sc_mo::mo_tcode, Value(std::string(tcode))}};
    // Compared before the write, since afterwards the old date is gone.
    const bool redated = moc.date(sc_mo::mo_date) != date;
    if (redated) v.push_back({sc_mo::mo_date, Value(date)});
    moc.replace(v);
    return redated;
}

// Writes in two steps with the change log between them: first the codes, trace and edit stamp,
// then the figures. One transaction covers all three, so a movement never keeps only half of an
// edit. The item's stock and layers are not adjusted here.
Result<bool> revise_movement(const Book& c, std::string_view mref, const MovementRevision& r) {
    frame::Borrowed t(c);
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return Result<bool>::refused(no_movement(mref));
    const MovementRow was = MovementRow::read(moc);
    const bool qty_same = was.qty == r.qty;
    const bool cost_same = was.cost == r.cost;
    db::Transaction tx(moc.database());
    moc.replace({{sc_mo::mo_scode, Value(r.scode)},
                 {sc_mo::mo_href, Value(r.href)},
                 {sc_mo::mo_acode, Value(r.acode)},
                 {sc_mo::mo_tcode, Value(r.tcode)},
                 {sc_mo::mo_cmeth, Value(r.trace)},
                 {sc_mo::mo_eddate, Value(r.edit_date)},
                 {sc_mo::mo_edtime, Value(r.edit_time)},
                 {sc_mo::mo_edwho, Value(r.edit_who)},
                 {sc_mo::mo_edcode, Value(r.edit_code)}});
    // Logged at this point, the record still has its old quantity, cost, price and date.
    sc_record_change(c, moc, "E", r.edit_code);
    // Logging may have moved the cursor, so the movement is found again before the second write.
    seek_exact(moc, sc_mo::by_mref, mref);
    // With quantity and cost unchanged, the movement's type, cost price and cost unit stay as they
    // were.
    if (qty_same && cost_same) {
        moc.replace({{sc_mo::mo_price, Value(r.price)}, {sc_mo::mo_per, Value(r.per)}, {sc_mo::mo_date, Value(r.date)}});
    } else {
        // The type follows the sign of the new quantity: -4 takes type_below_zero, while 4 or 0
        // takes type_otherwise.
        moc.replace({{sc_mo::mo_qty, Value(r.qty)},
                     {sc_mo::mo_cost, Value(r.cost)},
                     {sc_mo::mo_cstprc, Value(r.cost_price)},
                     {sc_mo::mo_cstper, Value(per_or_one(r.cost_per))},
                     {sc_mo::mo_price, Value(r.price)},
                     {sc_mo::mo_per, Value(r.per)},
                     {sc_mo::mo_type, Value(Decimal(r.qty < 0 ? r.type_below_zero : r.type_otherwise))},
                     {sc_mo::mo_date, Value(r.date)}});
    }
    tx.commit();
    return true;
}

void retag_document(const Book& c, std::string_view href, std::string_view acode, std::string_view tcode, Date date) {
    frame::Borrowed t(c);
    db::Cursor& mhc = t.open("sc_mh");
    if (!seek_exact(mhc, sc_mh::by_href, href)) return;
    // A header that already names them (one opened for this transaction) is left as it is.
    std::vector<db::Assignment> v;
    // The stored code is padded to its full width, so the new one is padded before comparing;
    // otherwise "AB" would differ from its own stored form and be written each time.
    if (mhc.text(sc_mh::mh_acode) != text::pad_right(acode, 8)) v.push_back({sc_mh::mh_acode, Value(std::string(acode))});
    if (mhc.text(sc_mh::mh_tcode) != text::pad_right(tcode, 8)) v.push_back({sc_mh::mh_tcode, Value(std::string(tcode))});
    if (mhc.date(sc_mh::mh_date) != date) v.push_back({sc_mh::mh_date, Value(date)});
    if (!v.empty()) mhc.replace(v);
}

// Removes just the header. Movements that carry this number are left alone, and a header already
// gone is no error.
void delete_document(const Book& c, std::string_view href) {
    frame::Borrowed t(c);
    db::Cursor& mhc = t.open("sc_mh");
    if (seek_exact(mhc, sc_mh::by_href, href)) mhc.delete_record();
}

void sc_tell_low_stock(const Book& c, const std::vector<std::string>& items) {
    // Below mode 2 no item's level is told (low_stock_message): nothing to look up.
    if (items.empty() || c.company().app_sc_low_stock <= 1) return;
    frame::Borrowed tables(c);
    db::Cursor& sfc = tables.open("sc_sf");
    db::Cursor& stc = tables.open("sc_st");
    std::set<std::string> seen;
    for (const std::string& code : items) {
        // An item that stands on several lines of a document is told once.
        if (!seen.insert(code).second) continue;
        if (seek_exact(sfc, sc_sf::by_code, code) && seek_exact(stc, sc_st::by_code, code)) {
            // sc_low_stock is given only the book, so the item's code and data records must both
            // be current, and sc_st selected, before the call.
            c.data.select("sc_st");
            sc_low_stock(c);
        }
    }
}

// ---- Lines' and windows' records.

Result<bool> sc_give_item_terms(const Book& c, std::string_view scode, const NewItemTerms& terms) {
    // Only terms that were given are written. A blank analysis code, an absent tax code or a zero
    // retail price leaves the item's own value in place, and with nothing to write the call still
    // succeeds.
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    if (!seek_exact(stc, sc_st::by_code, scode))
        return Result<bool>::refused("Stock item " + text::trim(scode) + " has no data record?");
    std::vector<db::Assignment> set;
    if (!text::trim(terms.sales_analysis).empty()) set.push_back({sc_st::st_sacode, Value(text::trim(terms.sales_analysis))});
    if (terms.tax_code) set.push_back({sc_st::st_taxcode, Value(*terms.tax_code)});
    if (!terms.retail.is_zero()) {
        const Decimal retail = terms.retail.round(2);
        set.push_back({sc_st::st_retail, Value(retail)});
        set.push_back({sc_st::st_pudate, Value(c.now().date())});
        set.push_back({sc_st::st_putype, Value(Decimal(1))});
        // An item without a sales discount code gets the new retail price in all five price bands:
        // 12.346 is stored as 12.35 in the retail price and in each band. With a code, the bands
        // keep their prices.
        if (text::trim(stc.text(sc_st::st_sdcode)).empty())
            for (std::string_view band : {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4, sc_st::st_price5})
                set.push_back({band, Value(retail)});
    }
    if (!set.empty()) stc.replace(set);
    return true;
}

Result<bool> sc_keep_special_price(const Book& c, const SpecialPrice& p, const std::function<void()>& waiting) {
    const Date today = c.now().date();
    frame::Borrowed tables(c);
    db::Cursor& spc = tables.open("sc_sp");
    spc.set_order(sc_sp::by_account_item);
    // The codes are joined as they come, so both must already have their full stored width for the
    // key to match.
    const std::string key = p.acode + p.scode;
    // The wait for another user's lock happens before the transaction opens, so the database is
    // not held for writing meanwhile. Returning true keeps the wait going.
    if (spc.seek_exact(key))
        spc.lock_record_wait([&] {
            if (waiting) waiting();
            c.host.breathe();
            return true;
        });
    db::Transaction t(spc.database());
    // Looked for again under the transaction's write lock: another user may have added the
    // customer's first price for the item meanwhile (it is then updated, not added a second
    // time) or removed the one found.
    const bool found = spc.seek_exact(key);
    // The record locked earlier has been removed, so its lock is let go and the price is added as
    // new.
    if (!found && spc.locked_record()) spc.unlock_record();
    // The record now found may not be the one locked above, for example when another user has just
    // added it. Its lock is tried once, and a failure is refused, because waiting here would hold
    // up every other writer.
    if (found && spc.locked_record() != spc.recno() && !spc.lock_record()) {
        spc.unlock_record();
        return Result<bool>::refused(special_price_locked_text);
    }
    if (found) {
        // The value kept is a price: a record that held a discount or a mark-up on cost
        // becomes a straight price, or the price would be read as a percentage.
        spc.replace({{sc_sp::sp_udate, Value(today)}, {sc_sp::sp_uwho, Value(c.user)}, {sc_sp::sp_desc, Value(p.desc)},
                     {sc_sp::sp_type, Value(Decimal(1))}, {sc_sp::sp_value, Value(p.price)}});
    } else {
        spc.append({{sc_sp::sp_scode, Value(p.scode)}, {sc_sp::sp_acode, Value(p.acode)},
                    {sc_sp::sp_accno, Value(p.accno)}, {sc_sp::sp_type, Value(Decimal(1))},
                    {sc_sp::sp_cdate, Value(today)}, {sc_sp::sp_cwho, Value(c.user)}, {sc_sp::sp_desc, Value(p.desc)},
                    {sc_sp::sp_value, Value(p.price)}});
    }
    t.commit();
    // The lock is let go only after the commit, so nobody can edit the record before the new price
    // is stored.
    if (found) spc.unlock_record();
    return true;
}

CodeWrite sc_write_discount_code(const Book& c, const DiscountCode& d, bool is_new) {
    // These fields are written for new and existing codes alike; the branches below add the
    // creation or the update stamp.
    std::vector<db::Assignment> v = {{sc_dc::dc_desc, Value(d.desc)},         {sc_dc::dc_rateqb, Value(d.rateqb)},
                                     {sc_dc::dc_markqb, Value(d.markqb)},      {sc_dc::dc_mmeth, Value(Decimal(d.mmeth))},
                                     {sc_dc::dc_notes, Value(d.notes)}};
    for (int k = 0; k < 5; ++k) {
        v.emplace_back(rates[k], Value(d.rate[k]));
        v.emplace_back(marks[k], Value(d.mark[k]));
        v.emplace_back(qtybs[k], Value(d.qtyb[k]));
        v.emplace_back(qrtes[k], Value(d.qrte[k]));
    }
    const Date today = c.now().date();
    frame::TableVisit dcc(c, "sc_dc");
    dcc->set_order(sc_dc::by_type_code);
    // The code is sought again inside the transaction, which holds the database for
    // writing: two workstations adding one code leave one record.
    db::Transaction tx(dcc->database());
    const bool found = dcc->seek_exact(code_key(d.type, d.code));
    if (is_new) {
        // Returning without a commit leaves the table as it was; the same goes for a code that is
        // not found.
        if (found) return CodeWrite::exists;
        v.emplace_back(sc_dc::dc_type, Value(d.type));
        // Stored trimmed and in capitals, the same form that code_key searches for.
        v.emplace_back(sc_dc::dc_dcode, Value(text::upper(text::trim(d.code))));
        v.emplace_back(sc_dc::dc_cdate, Value(today));
        v.emplace_back(sc_dc::dc_cwho, Value(c.user));
        dcc->append(v);
    } else {
        if (!found) return CodeWrite::not_found;
        v.emplace_back(sc_dc::dc_udate, Value(today));
        v.emplace_back(sc_dc::dc_uwho, Value(c.user));
        dcc->replace(v);
    }
    tx.commit();
    return CodeWrite::written;
}

// Deletes the code only when no record names it. Otherwise the code stays, and the result carries
// the number of records that use it.
CodeRemoval sc_remove_discount_code(const Book& c, std::string_view type, std::string_view code) {
    const std::string key = code_key(type, code);
    frame::Borrowed tables(c);
    db::Cursor& dcc = tables.open("sc_dc");
    db::Cursor& stc = tables.open("sc_st");
    dcc.set_order(sc_dc::by_type_code);
    // The transaction opens before the count, so no other user can give the code to an item
    // between the count and the deletion.
    db::Transaction tx(dcc.database());
    CodeRemoval out;
    out.found = dcc.seek_exact(key);
    if (!out.found) return out;
    const std::string stored = key.substr(1);
    // Reads the field from every record of the table and brings it to the key's form first, so a
    // stored " ab" counts as a use of "AB". Both calls add to the same total.
    auto count = [&](db::Cursor& t, std::string_view field) {
        t.scan_storage({field}, [&](int64_t, const std::vector<Value>& f) {
            if (text::pad_right(text::upper(text::trim(text_of(f[0]))), 8) == stored) ++out.users;
            return true;
        });
    };
    // Sales codes are named by stock items; purchase codes by stock items and their
    // supplier parts.
    const bool purchase = text::trim(type) == "P";
    count(stc, purchase ? sc_st::st_pdcode : sc_st::st_sdcode);
    if (purchase) count(tables.open("sc_mc"), sc_mc::mc_pdcode);
    // Two items and one supplier part with the code make three users, and the code is kept.
    // Nothing has been written at this point.
    if (out.users > 0) return out;
    dcc.delete_record();
    tx.commit();
    return out;
}

}  // namespace acc::stock
