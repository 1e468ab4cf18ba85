// The supplier window's orders and purchased stock lists.
#include "purchase/pl_account_orders.h"

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"

namespace acc::purchase {

namespace {

namespace po_th = data::po_th;
namespace sc_mo = data::sc_mo;

// Padded to 13 characters (order_status_width) like the status names, so that the columns after it
// and the cut of the row's code keep their places.
constexpr const char* unknown = "Unknown?     ";

// The padding goes in front, so "A12" becomes five blanks and "A12". Keys have to be built in this
// form to match the index.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// A blank date still takes up its 8 characters, because the rows are cut by position.
std::string short_date(const Book& c, Date d) {
    return d.blank() ? std::string(8, ' ') : frame::fixed(frame::report_format(c.formats, Value(d), ""), 8);
}
std::string amount(const Book& c, const Decimal& v) {
    return text::pad_left(frame::report_format(c.formats, Value(v), "999,999,999.99"), 14);
}

bool counted(int status) { return status == on_order || status == part_received || status == completed; }
bool supplier_movement(int type) { return type == 3 || type == 4; }

}  // namespace

std::string order_status_name(int status) {
    // The range is tested before po_status_text is called, so 0 or 7 gives the unknown name
    // instead of a lookup.
    return status >= 1 && status <= 6 ? std::string(po_status_text(status)) : unknown;
}
std::string order_invoice_status_name(int instat) {
    return instat >= 1 && instat <= 3 ? std::string(po_instat_text(instat)) : unknown;
}

std::string pl_orders_key(std::string_view acode) { return code8(acode); }

std::vector<ListedRow> pl_order_page(const Book& c, frame::IndexPages& pages, int n, bool invoice_status) {
    frame::TableVisit th(c, "po_th");
    th->set_order(po_th::by_supplier_date, true);
    std::vector<ListedRow> out;
    for (const std::string& l : pages.read(*th, n, [&](db::Cursor& r) -> std::optional<std::string> {
             const std::string pcode = r.text(po_th::th_pcode);
             // Returning nullopt leaves the row out of the list. pl_order_totals passes over the
             // same code, so list and totals agree on it.
             if (text::trim(pcode) == preview_code) return std::nullopt;
             const std::string status = order_status_name(static_cast<int>(r.integer(po_th::th_status)));
             const std::string instat = order_invoice_status_name(static_cast<int>(r.integer(po_th::th_instat)));
             // Three dates with a blank after each take 27 characters, where order_status_at
             // expects the status. 13+1, 8+1, 20, 14 and 2 more make 86, and the code begins
             // there. A change of any width must also change both cuts below and order_status_at.
             return short_date(c, r.date(po_th::th_odate)) + " " + short_date(c, r.date(po_th::th_ddate)) + " " +
                    short_date(c, r.date(po_th::th_ldate)) + " " + (invoice_status ? instat : status) + " " +
                    text::pad_right(text::trim(pcode), 8) + " " + frame::fixed(r.text(po_th::th_desc), 20) +
                    amount(c, r.number(po_th::th_value)) + "  " + pcode + status + instat;
         }))
        out.push_back({l.substr(0, 86), l.substr(86)});
    return out;
}

OrderTotals pl_order_totals(const Book& c, std::string_view acode) {
    frame::TableVisit th(c, "po_th");
    th->set_order(po_th::by_supplier_date);
    OrderTotals t;
    const std::string key = code8(acode);
    // The values arrive in the order of the field list, so v[0] is the order number, v[1] the
    // status and v[2] the value.
    th->scan_range_fields(key, key, {po_th::th_pcode, po_th::th_status, po_th::th_value},
                          [&](int64_t, const std::vector<Value>& v) {
                              if (text::trim(v[0].text()) == preview_code || !counted(static_cast<int>(v[1].number().to_int64())))
                                  return true;
                              ++t.count;
                              t.value = (t.value + v[2].number()).round(2);
                              return true;
                          });
    return t;
}

std::string pl_purchased_key(std::string_view acode) { return code8(acode); }

std::vector<ListedRow> pl_purchased_page(const Book& c, frame::IndexPages& pages, int n, bool latest,
                                         LatestMovements& seen) {
    frame::TableVisit mo(c, "sc_mo");
    mo->set_order(sc_mo::by_account_date, true);
    std::vector<ListedRow> out;
    for (const std::string& l : pages.read(*mo, n, [&](db::Cursor& r) -> std::optional<std::string> {
             if (!supplier_movement(static_cast<int>(r.integer(sc_mo::mo_type)))) return std::nullopt;
             const std::string mref = r.text(sc_mo::mo_mref), scode = r.text(sc_mo::mo_scode);
             // The first movement met for an item claims it in `seen`, and others are dropped. If
             // M9 is read before M5, M5 finds M9 recorded and goes, while M9 still matches itself
             // when its page is read again. The map is keyed by item alone, so it must start empty
             // for another supplier.
             if (latest && seen.emplace(scode, mref).first->second != mref) return std::nullopt;
             Decimal per = r.number(sc_mo::mo_cstper);
             // The cost price covers `per` units: 250.00 per 100 shows as 2.50 each. Zero counts
             // as 1, which avoids dividing by zero.
             if (per.is_zero()) per = Decimal(1);
             return short_date(c, r.date(sc_mo::mo_date)) + "  " + frame::fixed(r.text(sc_mo::mo_sku), 20) +
                    frame::fixed(r.text(sc_mo::mo_desc), 37) + amount(c, r.number(sc_mo::mo_qty)) +
                    amount(c, (r.number(sc_mo::mo_cstprc) / per).round(2)) + mref + scode;
         }))
        out.push_back({l.substr(0, 95), l.substr(95)});
    return out;
}

PurchasedTotals pl_purchased_totals(const Book& c, std::string_view acode, bool latest) {
    frame::TableVisit mo(c, "sc_mo");
    mo->set_order(sc_mo::by_account_date);
    PurchasedTotals t;
    std::map<std::string, bool> taken;
    const std::string key = code8(acode);
    mo->scan_range_fields(
        key, key, {sc_mo::mo_type, sc_mo::mo_scode, sc_mo::mo_qty, sc_mo::mo_cost},
        [&](int64_t, const std::vector<Value>& v) {
            const int type = static_cast<int>(v[0].number().to_int64());
            // The type is tested first, so a movement of another kind never claims an item in
            // `taken`.
            if (!supplier_movement(type) || (latest && !taken.emplace(v[1].text(), true).second)) return true;
            ++t.lines;
            t.items = (t.items + v[2].number()).round(2);
            // Quantities carry their own sign but costs do not: 10 received for 50.00 and -2
            // returned for 10.00 give 8 items and a cost of 40.00.
            t.cost = (type == 3 ? t.cost + v[3].number() : t.cost - v[3].number()).round(2);
            return true;
        },
        true);
    return t;
}

}  // namespace acc::purchase
