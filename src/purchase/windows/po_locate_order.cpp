// The list of every purchase order.
#include "purchase/windows/po_locate_order.h"

#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/window/record_list.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"

namespace acc::purchase {

namespace {

namespace po_th = data::po_th;
using frame::RecordList;

constexpr auto col = &RecordList::column;

// Describes the window as data plus three functions: row turns a record into its line and key,
// find_key turns typed text into a search key, and open acts on the key of the chosen row.
RecordList::Definition orders() {
    RecordList::Definition s;
    s.caption = "Purchase Orders  -  Locate Purchase Order";
    s.tables = {"po_th", "pl_ac"};
    s.order = po_th::by_code.number;
    s.descending = true;
    s.fields = {po_th::th_pcode, po_th::th_status, po_th::th_acode, po_th::th_odate, po_th::th_desc};
    s.heading = "Order    Ord.Date   Supplier Description                    Status";
    s.width = 80;
    s.counted = " purchase orders in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> std::optional<std::pair<std::string, std::string>> {
        const int status = static_cast<int>(c.number(po_th::th_status).to_int64());
        // The order holds the supplier's internal code; the account number shown is looked up in
        // pl_ac.
        const std::string accno =
            w.field_of("pl_ac", data::pl_ac::by_code.number, c.text(po_th::th_acode), data::pl_ac::ac_accno);
        const std::string shown = status == 0 ? std::string("Unknown?") : std::string(po_status_text(status));
        // The status digit follows the order code in the row's key.
        return std::pair{col(text::trim(c.text(po_th::th_pcode)), 8) + col(frame::list_date(w.app(), c.date(po_th::th_odate)), 10) +
                             col(accno, 8) + col(c.text(po_th::th_desc), 30) + shown,
                         c.text(po_th::th_pcode) + std::to_string(status)};
    };
    s.find_caption = "Order Number";
    // Typed numbers are padded on the left to the 8 characters of an order code, so "1234" gets
    // four characters in front.
    s.find_key = [](const std::string& typed) { return text::pad_left(typed, 8); };
    // Splits the key that row built: the first 8 characters are the order code and the rest is the
    // status, so the code must fill exactly 8 places. Status 2 or 3 opens receiving for every
    // user. Status 1 opens the order window, with "P" before the code, unless the user is a basic
    // one, who gets the details like all remaining statuses.
    s.open = [](RecordList& w, const std::string& key) {
        frame::Session& s = w.app();
        const std::string pcode = key.substr(0, 8);
        const int status = std::atoi(key.substr(8).c_str());
        const bool receiving = status == 2 || status == 3;
        if (receiving) s.doform("po_order_receive", {Value(pcode)});
        else if (status == 1 && !s.user.basic) s.doform("po_order_create", {Value("P" + pcode)});
        else s.doform("po_order_details", {Value(pcode)});
    };
    return s;
}

}  // namespace

void register_po_locate_order(forms::Registry& r) {
    r.add("po_locate_order", [] { return std::make_unique<RecordList>("po_locate_order", orders()); });
}

}  // namespace acc::purchase
