/*
 * Turns order headers, order lines and suppliers into report rows. The date, supplier and item
 * reports share one filter, listed, which drops the preview copy and applies the date range and
 * the choices. The supplier and reliability reports walk the suppliers in visible code order and
 * scan each one's orders through supplier_orders, so an order whose supplier is not on file is
 * absent there, while the date report keeps it under a placeholder name. Headers are gathered
 * during a scan and their lines read only after it ends.
 */
#include "purchase/po_reports.h"

#include <array>
#include <unordered_map>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"
#include "purchase/po_rows.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;

namespace {

constexpr std::string_view no_supplier = "Supplier a/c not found?";

// acode is the internal code that orders carry and keys are built from; accno is the visible one
// that the reports print.
struct Supplier {
    std::string acode, accno, name;
};

// Every supplier in visible code order, archived ones too.
std::vector<Supplier> suppliers(const Book& c) {
    std::vector<Supplier> out;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_number);
    ac->scan_range_fields("", "", {pl_ac::ac_acode, pl_ac::ac_accno, pl_ac::ac_name},
                          [&](int64_t, const std::vector<Value>& v) {
                              // The code is padded to its full 8 characters because
                              // supplier_orders joins a date straight after it. A shorter code
                              // would shift the date within the key and the range would miss the
                              // orders.
                              out.push_back({text::pad_right(v[0].text(), 8), v[1].text(), v[2].text()});
                              return true;
                          });
    return out;
}

std::vector<PoReportLine> lines_of(const Book& c, const std::string& pcode) {
    std::vector<PoReportLine> out;
    frame::TableVisit td(c, "po_td");
    for (const OrderLine& l : OrderLine::read_order(*td, pcode))
        out.push_back({l.qty_ord, l.qty_rec, l.each, l.desc, l.panal, l.taxcode});
    return out;
}

// Both ends belong to the range: an order dated on from or on to is taken.
bool in_range(const PoReportAsk& a, Date d) { return !(d < a.from) && !(a.to < d); }

// instat says whether the invoice choice applies. The items report passes false, so there a line
// is listed whatever the invoice status of its order.
bool listed(const PoReportAsk& a, const OrderHeader& h, bool instat) {
    return h.pcode != preview_code && in_range(a, h.odate) && po_report_takes_status(a.status_choice, h.status) &&
           (!instat || po_report_takes_instat(a.instat_choice, h.instat));
}

PoReportOrder row_of(const Book& c, const PoReportAsk& a, const OrderHeader& h, const std::string& accno,
                     const std::string& name) {
    PoReportOrder r{h.odate, accno, name, h.pcode, h.desc, h.status, h.value, {}};
    // Lines cost a further read of po_td for each order, so they are fetched only when details are
    // asked for; otherwise the row's list stays empty.
    if (a.details) r.lines = lines_of(c, h.pcode);
    return r;
}

// The orders of one supplier dated from..to, in order date then code.
void supplier_orders(db::Cursor& th, const std::string& acode, Date from, Date to,
                     const std::function<void(const OrderHeader&)>& fn) {
    // A reversed range gives no orders, and fn is then not called at all.
    if (to < from) return;
    th.set_order(po_th::by_supplier_date);
    // The index key is the supplier code followed by the date, so the two bounds enclose one
    // supplier's orders from the first day to the last, both included.
    th.scan_range(acode + from.dtos(), acode + to.dtos(), [&](db::Cursor& r) {
        fn(OrderHeader::read(r));
        return true;
    });
}

}  // namespace

bool po_report_takes_status(int choice, int status) {
    // Choice 1 takes statuses 2 and 3 together. From 3 up a choice means one status, two below it:
    // choice 5 takes 3, part received. An order on hold (6) is listed under choice 2 alone, and a
    // choice outside 1 to 7 takes nothing.
    if (choice == 1) return counts_on_order(status);
    if (choice == 2) return true;
    return choice >= 3 && choice <= 7 && status == choice - 2;
}

// Choice 3 takes th_instat 2, part invoiced. Anything up to 1, zero included, lets every invoice
// status through.
bool po_report_takes_instat(int choice, int instat) { return choice <= 1 || instat == choice - 1; }

std::string po_report_status_text(int choice) {
    // The entries follow the choice numbers of po_report_takes_status, so a change to one needs
    // the same change in the other.
    static constexpr std::array<std::string_view, 7> texts = {
        "Printing current orders only.",
        "Printing ALL orders.",
        "Printing orders not yet placed on order.",
        "Printing orders with no goods/service received.",
        "Printing orders that are part receved.",
        "Printing orders that have been fully received or marked as completed.",
        "Printing cancelled orders only"};
    return choice >= 1 && choice <= 7 ? std::string(texts[choice - 1]) : std::string();
}

std::string po_report_instat_text(int choice) {
    static constexpr std::array<std::string_view, 4> texts = {
        "Printing orders regardless of whether invoice/s from supplier received or not.",
        "Printing orders for which no invoice from supplier has been received.",
        "Printing orders which have been partly invoiced by supplier.",
        "Printing orders which have been fully invoiced by supplier."};
    return choice >= 1 && choice <= 4 ? std::string(texts[choice - 1]) : std::string();
}

std::vector<PoReportOrder> po_orders_by_date(const Book& c, const PoReportAsk& a) {
    std::vector<PoReportOrder> out;
    if (a.to < a.from) return out;
    // The matching headers are held here so that the scan of po_th is over, and its visit closed
    // with the block, before suppliers and lines are looked up.
    std::vector<OrderHeader> orders;
    {
        frame::TableVisit th(c, "po_th");
        th->set_order(po_th::by_date);
        th->scan_range(a.from.dtos(), a.to.dtos(), [&](db::Cursor& r) {
            OrderHeader h = OrderHeader::read(r);
            if (listed(a, h, true)) orders.push_back(std::move(h));
            return true;
        });
    }
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    for (const OrderHeader& h : orders) {
        // A failed seek leaves no supplier record to read from, so both texts below depend on
        // found. The order keeps its row either way.
        const bool found = ac->seek_exact(h.acode);
        out.push_back(row_of(c, a, h, found ? ac->text(pl_ac::ac_accno) : std::string(8, ' '),
                             found ? ac->text(pl_ac::ac_name) : std::string(no_supplier)));
    }
    return out;
}

std::vector<PoReportOrder> po_orders_by_supplier(const Book& c, const PoReportAsk& a, const PoReportProgress& progress) {
    std::vector<PoReportOrder> out;
    const std::vector<Supplier> all = suppliers(c);
    frame::TableVisit th(c, "po_th");
    int64_t done = 0;
    for (const Supplier& s : all) {
        // The count rises before the supplier's orders are read and includes suppliers without
        // any, so it ends equal to the total. An empty progress function is skipped.
        if (progress) progress(++done, static_cast<int64_t>(all.size()));
        std::vector<OrderHeader> orders;
        supplier_orders(*th, s.acode, a.from, a.to, [&](const OrderHeader& h) {
            if (listed(a, h, true)) orders.push_back(h);
        });
        for (const OrderHeader& h : orders) out.push_back(row_of(c, a, h, s.accno, s.name));
    }
    return out;
}

std::vector<PoItemOnOrder> po_items_on_order(const Book& c, const PoReportAsk& a, const PoReportProgress& progress) {
    std::vector<PoItemOnOrder> out;
    frame::TableVisit td(c, "po_td");
    frame::TableVisit th(c, "po_th");
    th->set_order(po_th::by_code);
    td->set_order(po_td::by_item_order);
    const int64_t total = td->count();
    // Lines come in item order, so one order turns up at many places in the scan. Its header is
    // read once and kept; an empty entry records that the order is not on file, which saves
    // seeking it again.
    std::unordered_map<std::string, std::optional<OrderHeader>> orders;
    int64_t done = 0;
    td->scan_range_fields("", "", {po_td::td_pcode, po_td::td_desc, po_td::td_qty_ord, po_td::td_qty_rec},
                          [&](int64_t, const std::vector<Value>& v) {
                              if (progress) progress(++done, total);
                              // Padded to 8 so that the code matches the po_th key and compares
                              // properly with preview_code.
                              const std::string pcode = text::pad_right(v[0].text(), 8);
                              auto it = orders.find(pcode);
                              if (it == orders.end()) {
                                  std::optional<OrderHeader> h;
                                  if (th->seek_exact(pcode)) h = OrderHeader::read(*th);
                                  it = orders.emplace(pcode, std::move(h)).first;
                              }
                              const std::optional<OrderHeader>& h = it->second;
                              // A line whose order is not on file is left out, though progress has
                              // already counted it.
                              if (h && listed(a, *h, false))
                                  out.push_back({h->odate, pcode, h->status, v[1].text(), v[2].number(), v[3].number()});
                              return true;
                          });
    return out;
}

Decimal PoReliability::average_days_late() const {
    // The divisor is all counted orders, punctual ones too: 10 days late over 4 orders gives 2.5.
    // Without orders the result is 0, not a division by zero.
    return orders > 0 ? (Decimal(static_cast<long long>(days_late)) / Decimal(orders)).round(2) : Decimal(0);
}

std::optional<Decimal> PoReliability::average_short() const {
    if (ordered <= 0) return std::nullopt;
    // Worked on the totals, so a surplus on one line offsets a shortage on another: 10 ordered and
    // 8 received in all gives 20. A surplus overall would be negative and becomes 0.
    const Decimal v = ((ordered - received) / ordered * Decimal(100)).round(2);
    return v < 0 ? Decimal(0) : v;
}

std::vector<PoReliability> po_supplier_reliability(const Book& c, Date from, Date to, const PoReportProgress& progress) {
    std::vector<PoReliability> out;
    const std::vector<Supplier> all = suppliers(c);
    frame::TableVisit th(c, "po_th");
    frame::TableVisit td(c, "po_td");
    int64_t done = 0;
    for (const Supplier& s : all) {
        if (progress) progress(++done, static_cast<int64_t>(all.size()));
        PoReliability r{.accno = s.accno, .name = s.name};
        std::vector<OrderHeader> completed_orders;
        supplier_orders(*th, s.acode, from, to, [&](const OrderHeader& h) {
            // Statuses 2 to 4 count; orders not yet placed, cancelled or on hold do not.
            if (h.pcode == preview_code || h.status < on_order || h.status > completed) return;
            ++r.orders;
            // Lateness needs both dates. An early order adds nothing and does not reduce the days
            // of the late ones.
            if (!h.ddate.blank() && !h.ldate.blank() && h.ddate < h.ldate) {
                const int late = h.ldate - h.ddate;
                r.days_late += late;
                if (late > r.max_days_late) r.max_days_late = late;
            }
            // Shortages are taken from completed orders only, since goods still awaited on an open
            // order would look like a shortage.
            if (h.status == completed) completed_orders.push_back(h);
        });
        for (const OrderHeader& h : completed_orders)
            for (const OrderLine& l : OrderLine::read_order(*td, h.pcode)) {
                // Besides leaving out lines that ordered nothing, this keeps the division below
                // from having a zero divisor.
                if (l.qty_ord <= 0) continue;
                r.ordered += l.qty_ord;
                r.received += l.qty_rec;
                // A line with nothing received, or a negative quantity, is 100 percent short and
                // no more; 6 received of 8 is 25; a full or surplus receipt is 0.
                const Decimal shortage = l.qty_rec <= 0          ? Decimal(100)
                                         : l.qty_rec < l.qty_ord ? ((l.qty_ord - l.qty_rec) / l.qty_ord * Decimal(100)).round(2)
                                                                 : Decimal(0);
                if (shortage > r.max_short) r.max_short = shortage;
            }
        if (r.orders > 0) out.push_back(std::move(r));
    }
    return out;
}

std::vector<PoItemLine> po_item_lines(const Book& c, std::string_view scode) {
    std::vector<PoItemLine> out;
    frame::Borrowed t(c);
    db::Cursor& td = t.open("po_td");
    td.set_order(data::po_td::by_item_order);
    const std::string key = text::pad_right(scode, 8);
    td.scan_range_fields(key, key, {"td_pcode", "td_each", "td_qty_ord", "td_qty_rec"},
                         [&](int64_t, const std::vector<Value>& v) {
                             PoItemLine l;
                             // A value that is not text gives an empty code, so the line is still
                             // returned.
                             l.pcode = v[0].kind() == Value::Kind::Text ? v[0].text() : std::string();
                             l.each = v[1].number();
                             l.qty_ord = v[2].number();
                             l.qty_rec = v[3].number();
                             if (l.pcode != preview_code) out.push_back(std::move(l));
                             return true;
                         },
                         true);
    db::Cursor& th = t.open("po_th");
    th.set_order(data::po_th::by_code);
    for (PoItemLine& l : out) {
        // The line stays in the result without its order's details. Its status is then 0, the same
        // number as order_preview, so order_found has to be tested before status is relied on.
        if (!th.seek_exact(l.pcode)) continue;
        l.order_found = true;
        l.acode = th.text("th_acode");
        l.odate = th.date("th_odate");
        l.status = static_cast<int>(th.number("th_status").to_int64());
    }
    return out;
}

}  // namespace acc::purchase
