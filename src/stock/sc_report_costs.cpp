// The movements the stock valuation reads (sc_report_costs.h).
#include "stock/sc_report_costs.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_list_lookup.h"

namespace acc::stock {

void sc_report_cost_moves(const frame::Book& c, std::string_view scode, Date to, bool with_cost,
                          std::vector<ReportCostMove>& out) {
    namespace sc_mo = data::sc_mo;
    frame::Borrowed t(c);
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_item_date);
    const std::string key = text::pad_right(scode, 8);
    const std::string hi = key + (to.blank() ? std::string("99999999") : to.dtos());
    if (with_cost)
        mo.scan_range_fields(key, hi, {sc_mo::mo_qty, sc_mo::mo_cstprc, sc_mo::mo_cstper, sc_mo::mo_cost},
                             [&](int64_t, const std::vector<Value>& v) {
                                 out.push_back({number_at(v, 0), number_at(v, 3), number_at(v, 1), number_at(v, 2)});
                                 return true;
                             });
    else
        mo.scan_range_fields(key, hi, {sc_mo::mo_qty, sc_mo::mo_cstprc, sc_mo::mo_cstper},
                             [&](int64_t, const std::vector<Value>& v) {
                                 out.push_back({number_at(v, 0), Decimal(0), number_at(v, 1), number_at(v, 2)});
                                 return true;
                             });
}

}  // namespace acc::stock
