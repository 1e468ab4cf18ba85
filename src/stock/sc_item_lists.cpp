// The lists of the stock item window's pages (sc_item_lists.h).
#include "stock/sc_item_lists.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

using detail::working_date;

namespace sc_sf = data::sc_sf;
namespace sc_mo = data::sc_mo;
namespace sc_mc = data::sc_mc;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_rq = data::sc_rq;
namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;
namespace po_th = data::po_th;
namespace po_td = data::po_td;
namespace ac_cd = data::ac_cd;

using frame::fixed;

// The length of a picture is the width of its column: 12, 14 and 10 characters for these three.
// The row layouts, the headings and purchases_cost_width count on those widths, so a longer
// picture would shift the columns to its right.
constexpr const char* qty_picture = "9,999,999.99";
constexpr const char* wide_picture = "999,999,999.99";
constexpr const char* price_picture = "999,999.99";
// Stands where the name would be when a customer or supplier record has gone.
constexpr const char* not_found = "Not found?";

// The sources a movement's document came from (mo_source).
enum Source : int { sl_invoice = 1, sl_credit = 2, sl_other = 3, purchase_order = 4, till = 5, parts_counter = 6,
                    // A source with no name here matches none of the tests below and leaves the
                    // row's reference blank.
                    purchase_ledger = 9 };

// Right-aligned so that reference data keeps fixed positions: record 1234 in 8 is four blanks and
// then 1234.
std::string recno_in(int64_t recno, size_t width) { return text::pad_left(std::to_string(recno), width); }
// Takes out the blanks inside the text as well as those at its ends: " AB 12 " becomes "AB12".
std::string squeezed(std::string_view t) {
    std::string s;
    for (char ch : t)
        if (ch != ' ') s += ch;
    return s;
}

// The rows of one walk under its cap.
class Rows {
public:
    // The caller's cap can only lower the list's own: against 65,000, a wish for 100 gives 100,
    // one for 100,000 gives 65,000, and 0 leaves 65,000.
    Rows(ListWanted w, size_t own_cap) : w_(w), cap_(w.cap ? std::min(w.cap, own_cap) : own_cap) {}
    // False when the cap is reached (the walk stops; the list says it was cut).
    bool room() {
        // To be asked after a record has passed its filters and just before add(). With a cap of 3
        // the third row leaves capped false; the fourth qualifying record finds no room and sets
        // it. Asked too early, it could report a cut when nothing was left out.
        if (list.rows.size() < cap_) return true;
        list.capped = true;
        return false;
    }
    // The reference returned points into list.rows and holds only until the next add(), which may
    // move the rows.
    ItemListRow& add(std::string line, std::string ref) {
        list.rows.push_back({std::move(line), std::move(ref), {}});
        return list.rows.back();
    }
    // Drops the value when no cells are wanted, so r.cells then stays empty.
    void cell(ItemListRow& r, Value v, std::string format = {}) const {
        if (w_.cells) r.cells.push_back({std::move(v), std::move(format)});
    }
    // Lets a walk skip the making of cell values, with their trimmed copies, when none are wanted.
    bool cells() const { return w_.cells; }
    ItemList list;

private:
    ListWanted w_;
    size_t cap_;
};

// An item's movements by date, newest first, with the fields named.
void walk_movements(frame::Borrowed& t, const std::string& scode,
                    const std::vector<std::string_view>& fields,
                    const std::function<bool(const std::vector<Value>&)>& fn) {
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_item_date);
    // Item codes fill 8 characters in the index, so a shorter one is padded. The same key at both
    // ends of the range keeps the walk to this one item.
    const std::string key = text::pad_right(scode, 8);
    // The closing true runs the walk backwards from the newest date, and callers that stop at the
    // first date too old rely on it. A false from fn ends the walk.
    mo.scan_range_fields(key, key, fields, [&](int64_t, const std::vector<Value>& v) { return fn(v); }, true);
}

}  // namespace

std::string movement_text(int type, std::string_view job_code) {
    // Each text stands at the number of its type, so the order here must follow the movement types
    // from sold to kit_build. Index 0 is kept for types that are not known.
    static const std::string texts[] = {fixed("Unknown?", 22),         fixed("Sold to customer", 22),
                                        fixed("Returned from customer", 22), fixed("Received from supplier", 22),
                                        fixed("Sent back to supplier", 22),  fixed("Adjustment", 22),
                                        fixed("Opening Balance", 22),        fixed("Kit build", 22)};
    switch (type) {
        // The words take 14 of the 22 characters, which leaves 8 for the job code without its
        // blanks.
        case booked_out_to_job: return fixed("Booked to job " + squeezed(job_code), 22);
        case returned_from_job: return fixed("Returned from job " + squeezed(job_code), 22);
        // The range test keeps a stray type from reading past the array: type 12 gives "Unknown?".
        default: return texts[type >= sold && type <= kit_build ? type : 0];
    }
}

// No type is filtered out, so only the cap can shorten this list.
ItemList sc_list_movements(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::movements_cap);
    frame::Borrowed t(b.data);
    Dates dates(b);
    walk_movements(t, scode, {sc_mo::mo_mref, sc_mo::mo_date, sc_mo::mo_type, sc_mo::mo_qty, sc_mo::mo_acode},
                   [&](const std::vector<Value>& v) {
                       if (!rows.room()) return false;
                       const Date date = v[1].date();
                       const Decimal qty = number_at(v, 3);
                       std::string text = movement_text(static_cast<int>(v[2].integer()), text_at(v, 4));
                       std::string line;
                       // A date of 8, a quantity of 12, two blanks and a text of 22 make 44, so
                       // the row is built in one allocation.
                       line.reserve(44);
                       line.append(dates(date)).append(number(b, qty, qty_picture)).append("  ").append(text);
                       ItemListRow& r = rows.add(std::move(line), text_at(v, 0));
                       // The cells must come in the order of movements_sheet. The text loses its
                       // padding here, since a spreadsheet column needs none.
                       if (rows.cells()) {
                           rows.cell(r, Value(date));
                           rows.cell(r, Value(qty));
                           rows.cell(r, Value(text::trim(text)));
                       }
                       return true;
                   });
    // The list is a member of rows, so without the move all its rows would be copied.
    return std::move(rows.list);
}

// Puts each movement through the type, the dates and the cap, in that order, and only then looks
// up its customer and document. Records dropped before the cap test do not count towards it.
ItemList sc_list_sales(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::sales_cap);
    frame::Borrowed t(b.data);
    Lookup customers(t, "sl_ac", sl_ac::by_code, {sl_ac::ac_name});
    // Found values come back in the order of the fields named: 0 is th_ref, 1 is th_hist.
    Lookup sales(t, "sl_th", sl_th::by_code, {"th_ref", "th_hist"});
    // The function reads its values by their place in this field list: v[5] is mo_href, v[6]
    // mo_price, v[7] mo_source, v[8] mo_tcode. A field put in the middle would shift the later
    // ones.
    walk_movements(
        t, scode,
        {sc_mo::mo_mref, sc_mo::mo_date, sc_mo::mo_type, sc_mo::mo_qty, sc_mo::mo_acode, sc_mo::mo_href, sc_mo::mo_price,
         sc_mo::mo_source, sc_mo::mo_tcode},
        [&](const std::vector<Value>& v) {
            const int type = static_cast<int>(v[2].integer());
            if (!is_sales_type(type)) return true;
            const Date when = v[1].date();
            if (!w.from.blank() && when < w.from) return false;  // newest first: the rest are older
            // A movement past the upper date is skipped and the walk goes on, as older ones
            // follow. Both bounds are included: for 1 to 31 March, movements of the 1st and of the
            // 31st are listed.
            if (!w.to.blank() && when > w.to) return true;
            if (!rows.room()) return false;
            const std::string acode = text_at(v, 4), tcode = text_at(v, 8);
            const int source = static_cast<int>(v[7].integer());
            std::string customer;
            // Tested before the type, so a movement without an account code is a retail sale
            // whatever its type.
            if (text::trim(acode).empty()) {
                customer = fixed("Retail sale", 40);
            } else if (type == sold || type == returned_from_customer) {
                // Only these two types carry a customer code in mo_acode. For the job types it is
                // a job code, which must not be looked up among the customers.
                const auto& ac = customers.find(acode);
                customer = ac ? fixed(text_at(*ac, 0), 40) : fixed(not_found, 40);
            } else {
                customer = fixed("Job " + squeezed(acode), 40);
            }
            // Eight blanks keep the customer column in place when there is no document to name or
            // its record has gone.
            std::string ref(8, ' ');
            bool deleted = false;
            // For these sources mo_tcode is a key into sl_th, and the reference shown is that
            // record's th_ref.
            if (source == sl_invoice || source == sl_credit || source == sl_other || source == parts_counter) {
                if (const auto& th = sales.find(tcode)) {
                    ref = fixed(squeezed(text_at(*th, 0)), 8);
                    deleted = text::trim(text_at(*th, 1)) == "D";
                }
            } else if (source == till) {
                // For a till sale mo_tcode is itself the reference shown, without a lookup.
                ref = fixed(tcode, 8);
            }
            // The kinds are all 7 characters wide, "Return " and "Credit " with a blank at the
            // end, so that the reference starts in one column. A return from a job keeps this
            // first value.
            const char* kind = "Return ";
            // The source is tested before the deletion mark: a parts counter sale whose document
            // is marked "D" still shows "Bookout", and only a ledger sale shows "Inv-DEL".
            if (type == sold)
                kind = source == till ? "Receipt" : source == parts_counter ? "Bookout" : deleted ? "Inv-DEL" : "Invoice";
            else if (type == returned_from_customer)
                kind = source == till || source == parts_counter ? "Return " : deleted ? "Crd-DEL" : "Credit ";
            else if (type == booked_out_to_job)
                kind = "Bookout";
            const Date date = v[1].date();
            // The sign is turned for the sales view: a movement of -3 shows as 3, one of 2 as -2.
            const Decimal qty = -number_at(v, 3), price = number_at(v, 6);
            std::string line = date8(b, date) + number(b, qty, wide_picture) + number(b, price, wide_picture) + "  " +
                               kind + "  " + ref + customer;
            // The reference data is read by position: mo_href from 1, mo_acode from 9, the type
            // from 17 and mo_mref from 19. Each part is therefore padded to its full width even
            // when blank.
            ItemListRow& r = rows.add(std::move(line), fixed(text_at(v, 5), 8) + fixed(acode, 8) +
                                                           text::pad_left(std::to_string(type), 2) + fixed(text_at(v, 0), 8));
            // In the order of sales_sheet, which has no column for the document's reference.
            if (rows.cells()) {
                rows.cell(r, Value(date));
                rows.cell(r, Value(qty));
                rows.cell(r, Value(price));
                rows.cell(r, Value(std::string(kind)));
                rows.cell(r, Value(text::trim(customer)));
            }
            return true;
        });
    return std::move(rows.list);
}

// In date order the rows go out as walked. In cost_order each line starts with a sort key that is
// cut off again after the sort. The cap works during the walk, so a capped cost list holds the
// newest receipts put in order of cost, not the cheapest of the whole year.
ItemList sc_list_purchases(const Book& b, const std::string& scode, bool cost_order, ListWanted w) {
    Rows rows(w, item_list::purchases_cap);
    frame::Borrowed t(b.data);
    Lookup suppliers(t, "pl_ac", pl_ac::by_code, {pl_ac::ac_name});
    Lookup purchases(t, "pl_th", pl_th::by_code, {"th_ref", "th_hist"});
    const Date since = frame::sub_month(working_date(b), 12);
    walk_movements(
        t, scode,
        {sc_mo::mo_date, sc_mo::mo_type, sc_mo::mo_qty, sc_mo::mo_acode, sc_mo::mo_href, sc_mo::mo_cstprc,
         sc_mo::mo_cstper, sc_mo::mo_source, sc_mo::mo_tcode},
        [&](const std::vector<Value>& v) {
            const Date date = v[0].date();
            // Stands before the type test, so a movement of any type this old ends the walk. The
            // day itself is out: with a working date of 15 March 2024 the first day listed is 16
            // March 2023.
            if (cost_order && date <= since) return false;
            if (v[1].integer() != received_from_supplier) return true;
            if (!rows.room()) return false;
            const std::string acode = text_at(v, 3), href = text_at(v, 4), tcode = text_at(v, 8);
            const Decimal per = number_at(v, 6);
            // The cost is held for a number of units: 250.00 per 100 gives 2.50 each. A zero
            // mo_cstper gives 0 instead of a division by zero.
            const Decimal each = per.is_zero() ? Decimal(0) : number_at(v, 5) / per;
            // Stays empty for other sources and for a ledger document that has gone; fixed() below
            // then fills the 15 characters with blanks.
            std::string ref;
            const int source = static_cast<int>(v[7].integer());
            if (source == purchase_order) {
                ref = "P/O: " + squeezed(tcode);
            } else if (source == purchase_ledger) {
                if (const auto& th = purchases.find(tcode))
                    ref = (text::trim(text_at(*th, 1)) == "D" ? "DEL: " : "") + squeezed(text_at(*th, 0));
            }
            const auto& ac = suppliers.find(acode);
            std::string line = date8(b, date) + number(b, number_at(v, 2), wide_picture) + number(b, each, wide_picture) +
                               "  " + fixed(ref, 15) + fixed(ac ? text_at(*ac, 0) : not_found, 50);
            // Always 16 characters, since in cost order it is also part of the sort key.
            std::string data = fixed(href, 8) + fixed(acode, 8);
            if (cost_order) {
                // Sorted as texts: the cost, then the newest first, then document and supplier.
                const std::string inverse = text::pad_left(std::to_string(9999 - date.year()), 4) +
                                            text::pad_left(std::to_string(12 - date.month()), 2) +
                                            text::pad_left(std::to_string(31 - date.day()), 2);
                // The key is 20 + 8 + 16 = 44 characters. Subtracted date parts make later dates
                // sort first: 15 March 2024 gives "7975 916", below "7975 917" for the 14th. The
                // cost is right-aligned with 4 decimals, so 2.5000 comes before 10.0000, because a
                // blank sorts below a digit.
                line = text::pad_left(each.round(4).to_string(4), 20) + inverse + data + line;
            }
            rows.add(std::move(line), std::move(data));
            return true;
        });
    if (cost_order) {
        std::sort(rows.list.rows.begin(), rows.list.rows.end(),
                  [](const ItemListRow& a, const ItemListRow& z) { return a.line < z.line; });
        // The 44 must equal the length of the sort key. A full row has 103 characters, so the cut
        // to 98 takes 5 off the supplier's 50.
        for (ItemListRow& r : rows.list.rows) r.line = text::left(r.line.substr(44), item_list::purchases_cost_width);
    }
    return std::move(rows.list);
}

// A line whose order has gone still gives a row but an empty ref, so a caller must test ref before
// it reads a record number from it.
ItemList sc_list_purch_orders(const Book& b, const std::string& scode, std::span<const std::string_view> status_texts,
                              ListWanted w) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    // Indexed by the number of decimals. Each picture is 11 characters, so the column keeps its
    // width and more decimals leave fewer digits before the point: 9 with no decimals, 4 with six.
    static const char* const cost_pictures[] = {"999,999,999", "9,999,999.9", "9999,999.99", "999,999.999",
                                                "99,999.9999", "9,999.99999", "9999.999999"};
    // Held to the bounds of the array: a setting of 8 gives 6 decimals.
    const int decimals = std::clamp(static_cast<int>(frame::read_setting(b, data::ac_st::po_cost_decimals).to_int64()), 0, 6);
    const char* cost_picture = cost_pictures[decimals];
    Lookup orders(t, "po_th", po_th::by_code, {"th_odate", "th_status"});
    db::Cursor& td = t.open("po_td");
    td.set_order(po_td::by_item_order);
    const std::string key = text::pad_right(scode, 8);
    // The closing true walks the item's lines backwards, which puts the highest order code first.
    td.scan_range_fields(
        key, key, {"td_pcode", "td_qty_ord", "td_qty_rec", "td_qty_inv", "td_each"},
        [&](int64_t, const std::vector<Value>& v) {
            if (!rows.room()) return false;
            const std::string pcode = text_at(v, 0);
            const auto& th = orders.find(pcode);
            // The values for an order that has gone. The status here is 14 characters, as wide as
            // a status text of 13 and its blank.
            std::string date(8, ' '), status = "P/O not found?", ref;
            if (th) {
                date = date8(b, (*th)[0].date());
                const int st = static_cast<int>((*th)[1].integer());
                // The status is checked against the length of the caller's span too, because st -
                // 1 indexes it. Any other status shows "status?".
                status = st >= 1 && st <= 5 && static_cast<size_t>(st) <= status_texts.size()
                             ? fixed(std::string(status_texts[st - 1]), 13) + " "
                             : fixed("status?", 14);
                ref = recno_in((*th)[2].integer(), 10);
            }
            const Decimal ord = number_at(v, 1), rec = number_at(v, 2), inv = number_at(v, 3), each = number_at(v, 4);
            std::string line = date + fixed(pcode, 8) + "  " + status + number(b, ord, wide_picture) +
                               number(b, rec, wide_picture) + number(b, inv, wide_picture) + number(b, each, cost_picture);
            ItemListRow& r = rows.add(std::move(line), std::move(ref));
            if (rows.cells()) {
                // The date goes out as the row's text and not as a date value, so it can be blank
                // when the order has gone.
                rows.cell(r, Value(date));
                rows.cell(r, Value(text::trim(pcode)));
                rows.cell(r, Value(text::trim(status)));
                rows.cell(r, Value(ord), "R");
                rows.cell(r, Value(rec), "R");
                rows.cell(r, Value(inv), "R");
                // The sheet asks for six decimals whatever the setting shows in the row.
                rows.cell(r, Value(each), "D6");
            }
            return true;
        },
        true);
    return std::move(rows.list);
}

namespace {

// Quotes (type 1) or live reservations (type 2: a quantity, neither cancelled nor released), newest first.
ItemList quotes_of(const Book& b, const std::string& scode, ListWanted w, bool reserved) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    Lookup customers(t, "sl_ac", sl_ac::by_code, {sl_ac::ac_name});
    db::Cursor& rq = t.open("sc_rq");
    rq.set_order(sc_rq::by_item_date);
    const std::string key = text::pad_right(scode, 8);
    rq.scan_range_fields(
        key, key,
        {sc_rq::rq_type, sc_rq::rq_acode, sc_rq::rq_ref, sc_rq::rq_rdate, sc_rq::rq_price, sc_rq::rq_qty_res,
         sc_rq::rq_cwho, sc_rq::rq_rlsd},
        [&](int64_t recno, const std::vector<Value>& v) {
            const int type = static_cast<int>(v[0].integer());
            // When reserved, one failed condition is enough to drop the record: type 2 with a
            // quantity of 5, a blank rq_cwho and rq_rlsd false is listed, the same with a quantity
            // of 0 is not.
            if (reserved ? type != 2 || number_at(v, 5) <= Decimal(0) || !text::trim(text_at(v, 6)).empty() ||
                               v[7].logical()
                         : type != 1)
                return true;
            if (!rows.room()) return false;
            const std::string acode = text_at(v, 1);
            // rq_ref stands unless an account code is given and its customer is found, so a
            // customer that has gone shows rq_ref and not "Not found?".
            std::string who = text_at(v, 2);
            if (!text::trim(acode).empty())
                if (const auto& ac = customers.find(acode)) who = text_at(*ac, 0);
            std::string line = date8(b, v[3].date()) + number(b, number_at(v, 4), price_picture);
            // Only reservations have this extra column, which is why the two lists have separate
            // headings.
            if (reserved) line += number(b, number_at(v, 5), price_picture);
            rows.add(line + "  " + text::left(who, 40), recno_in(recno, 8));
            return true;
        },
        true);
    return std::move(rows.list);
}

}  // namespace

ItemList sc_list_quotes(const Book& b, const std::string& scode, ListWanted w) { return quotes_of(b, scode, w, false); }
ItemList sc_list_reserved(const Book& b, const std::string& scode, ListWanted w) { return quotes_of(b, scode, w, true); }

// A supplier that has gone keeps its row, with a blank account number, since the part code is
// still of use.
ItemList sc_list_suppliers(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    Lookup suppliers(t, "pl_ac", pl_ac::by_code, {"ac_accno", pl_ac::ac_name, "ac_status"});
    Lookup makers(t, "ac_cd", ac_cd::by_type_code, {ac_cd::cd_desc});
    db::Cursor& mc = t.open("sc_mc");
    mc.set_order(sc_mc::by_item_supplier);
    const std::string key = text::pad_right(scode, 8);
    mc.scan_range_fields(key, key, {sc_mc::mc_pref, sc_mc::mc_acode, sc_mc::mc_manf, sc_mc::mc_mcode},
                         [&](int64_t recno, const std::vector<Value>& v) {
                             if (!rows.room()) return false;
                             const std::string acode = text_at(v, 1), manf = text_at(v, 2);
                             const auto& ac = suppliers.find(acode);
                             std::string accno(8, ' '), who = not_found;
                             if (ac) {
                                 accno = fixed(text_at(*ac, 0), 8);
                                 // The mark takes 14 of the column's 40 characters, so the end of
                                 // a long name may be cut.
                                 who = ((*ac)[2].integer() >= 3 ? "[A/c STOPPED] " : "") + text_at(*ac, 1);
                             }
                             // Makers are filed in ac_cd under "M" and the 8 character code. The
                             // description follows the name in braces without its blanks, as in
                             // "Supplier A {NorthEast}"; a code with no record adds nothing. The
                             // name is trimmed first, or its padding would push the braces out of
                             // the column.
                             if (!text::trim(manf).empty())
                                 if (const auto& m = makers.find("M" + fixed(manf, 8)))
                                     who = text::trim(who) + " {" + squeezed(text_at(*m, 0)) + "}";
                             rows.add(accno + " " + (text::trim(text_at(v, 0)) == "Y" ? "*" : " ") + fixed(who, 40) +
                                          fixed(text_at(v, 3), 20),
                                      recno_in(recno, 8) + fixed(acode, 8));
                             return true;
                         });
    return std::move(rows.list);
}

namespace {

// Each cross reference of a type from (order 1) or to (order 2) the item, with the other
// item's code record; a link to itself or to an item that has gone gives nothing.
void walk_links(frame::Borrowed& t, const std::string& type, const std::string& scode, bool owned,
                const std::function<bool(int64_t, const std::vector<Value>&, const std::vector<Value>&)>& fn) {
    db::Cursor& xr = t.open("sc_xr");
    Lookup items(t, "sc_sf", sc_sf::by_code, {sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_scode});
    // The order decides which end of the link is matched with the item; the other end is then read
    // from v[1] when owned and from v[0] when not.
    xr.set_order(owned ? sc_xr::by_type_item : sc_xr::by_type_other);
    const std::string key = type + text::pad_right(scode, 8);
    const std::string code = text::pad_right(scode, 8);
    xr.scan_range_fields(key, key, {sc_xr::xr_scode, sc_xr::xr_xcode, sc_xr::xr_qty_req},
                         [&](int64_t recno, const std::vector<Value>& v) {
                             const std::string other = text_at(v, owned ? 1 : 0);
                             // Links dropped here and below never reach fn, so they do not count
                             // towards a caller's cap.
                             if (other == code) return true;
                             const auto& sf = items.find(other);
                             if (!sf) return true;
                             return fn(recno, v, *sf);
                         });
}

// 20 + 45 = 65 characters; supercession_code_at (66) depends on this sum.
std::string item_part(const std::vector<Value>& sf) { return fixed(text_at(sf, 0), 20) + fixed(text_at(sf, 1), 45); }

}  // namespace

ItemList sc_list_associated(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    walk_links(t, "A", scode, true, [&](int64_t recno, const std::vector<Value>& xr, const std::vector<Value>& sf) {
        if (!rows.room()) return false;
        rows.add(item_part(sf) + number(b, number_at(xr, 2), qty_picture), fixed(text_at(xr, 1), 8) + recno_in(recno, 8));
        return true;
    });
    return std::move(rows.list);
}

// Aliases are code records in sc_sf itself, found through the order on the item they lead to.
ItemList sc_list_supercessions(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    db::Cursor& sf = t.open("sc_sf");
    sf.set_order(sc_sf::by_alias_target);
    const std::string key = text::pad_right(scode, 8);
    sf.scan_range_fields(key, key, {sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_scode, sc_sf::sf_status},
                         [&](int64_t, const std::vector<Value>& v) {
                             if (text::trim(text_at(v, 3)) != "S") return true;
                             if (!rows.room()) return false;
                             // No ref is given: the alias's code is read from the row, right after
                             // the 65 characters of item_part.
                             rows.add(item_part(v) + fixed(text_at(v, 2), 8), "");
                             return true;
                         });
    return std::move(rows.list);
}

// One Rows serves both walks: first the links the item owns, then those that point at it. An item
// linked in both directions gives two rows.
ItemList sc_list_alternatives(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::other_cap);
    frame::Borrowed t(b.data);
    const auto add = [&](int64_t, const std::vector<Value>&, const std::vector<Value>& sf) {
        if (!rows.room()) return false;
        rows.add(item_part(sf), fixed(text_at(sf, 2), 8));
        return true;
    };
    walk_links(t, "E", scode, true, add);
    // After a cut there is no room for more. If the first walk ended exactly on the cap, capped is
    // still false and the second walk finds out whether anything is left over.
    if (!rows.list.capped) walk_links(t, "E", scode, false, add);
    return std::move(rows.list);
}

ItemList sc_list_special(const Book& b, const std::string& scode, ListWanted w) {
    Rows rows(w, item_list::special_cap);
    frame::Borrowed t(b.data);
    Lookup customers(t, "sl_ac", sl_ac::by_code, {"ac_accno", sl_ac::ac_name, "ac_status", sl_ac::ac_acode});
    db::Cursor& sp = t.open("sc_sp");
    sp.set_order(sc_sp::by_item_account);
    const std::string key = text::pad_right(scode, 8);
    sp.scan_range_fields(
        key, key, {sc_sp::sp_acode, sc_sp::sp_type, sc_sp::sp_value, "sp_rdate"},
        [&](int64_t recno, const std::vector<Value>& v) {
            // A price whose customer has gone is left out before the cap is asked, so it neither
            // takes a place nor marks the list as cut.
            const auto& ac = customers.find(text_at(v, 0));
            if (!ac) return true;
            if (!rows.room()) return false;
            const std::string accno = fixed(text_at(*ac, 0), 8);
            const std::string who = fixed(((*ac)[2].integer() >= 3 ? "[A/c STPD] " : "") + text_at(*ac, 1), 30);
            const int type = static_cast<int>(v[1].integer());
            // Each text is 10 characters and follows the value directly, so 12.50 of type 2 reads
            // "12.50% discount".
            const char* kind = type == 1 ? "  price   " : type == 2 ? "% discount" : type == 3 ? "% markup  " : "Unknown?  ";
            const Decimal value = number_at(v, 2);
            const Date review = v[3].date();
            // The reference data holds the customer's ac_acode, while the row shows ac_accno.
            ItemListRow& r = rows.add(accno + "  " + who + number(b, value, wide_picture) + kind + "  " + date8(b, review),
                                      fixed(text_at(*ac, 3), 8) + recno_in(recno, 8));
            if (rows.cells()) {
                rows.cell(r, Value(text::trim(accno)));
                rows.cell(r, Value(text::trim(who)));
                rows.cell(r, Value(value));
                rows.cell(r, Value(std::string(kind)));
                rows.cell(r, Value(review));
            }
            return true;
        });
    return std::move(rows.list);
}

}  // namespace acc::stock
