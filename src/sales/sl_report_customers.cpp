// The customers in visible-code order (sl_report_customers.h).
#include "sales/sl_report_customers.h"

#include <algorithm>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/order_for_reads.h"

namespace acc::sales {

void sl_report_customers(const frame::Book& c, const std::function<bool(const ReportCustomer&)>& fn) {
    // A page of customers at a time, so that the caller's reads run between pages and
    // not inside this table's read; a small first page for a caller that wants a screen
    // (a screen of customers with a few rows each).
    size_t page_size = 8;
    std::string from;
    bool more = true;
    for (; more; page_size = std::min<size_t>(page_size * 4, 2048)) {
        std::vector<ReportCustomer> page;
        {
            frame::Borrowed t(c);
            db::Cursor& ac = t.open("sl_ac");
            frame::OrderForReads in_order(ac, data::sl_ac::by_number);
            ac.scan_range_stored(from, "", {data::sl_ac::ac_acode, data::sl_ac::ac_accno, data::sl_ac::ac_name}, {},
                                 [&](const db::Cursor::StoredRow& row) {
                                     ReportCustomer r;
                                     row.text_into(1, r.accno);
                                     if (!from.empty() && r.accno <= from) return true;  // the last of the page before
                                     row.text_into(0, r.acode);
                                     row.text_into(2, r.name);
                                     page.push_back(std::move(r));
                                     return page.size() < page_size;
                                 });
        }
        more = page.size() == page_size;
        if (!page.empty()) from = page.back().accno;
        for (const ReportCustomer& r : page)
            if (!fn(r)) return;
    }
}

}  // namespace acc::sales
