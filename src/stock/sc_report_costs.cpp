// The movements the stock valuation reads (sc_report_costs.h).
#include "stock/sc_report_costs.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::stock {

// Gives the value as a whole number of 10^-places units: 12.5 at 2 places is 1250. A value already
// at that scale skips the rescaling.
int64_t in_units(const Decimal& v, int places) {
    return static_cast<int64_t>(v.scale() == places ? v.mantissa() : v.with_scale(places).mantissa());
}

// Rows are appended in item and date order; what `out` already holds stays.
void sc_report_cost_moves(const frame::Book& c, std::string_view scode, Date to, bool with_cost,
                          std::vector<ReportCostMove>& out) {
    namespace sc_mo = data::sc_mo;
    frame::Borrowed t(c);
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_item_date);
    const std::string key = text::pad_right(scode, 8);
    // The bare item code starts the range before its first date. A blank `to` ends it at
    // "99999999", which sorts after every real date.
    const std::string hi = key + (to.blank() ? std::string("99999999") : to.dtos());
    // Each field read as stored, a number straight from its scaled whole: no value is made.
    static const std::vector<std::string_view> fields = {sc_mo::mo_qty, sc_mo::mo_cstprc, sc_mo::mo_cstper,
                                                         sc_mo::mo_cost};
    // Cost is last in `fields`, so dropping it leaves positions 0 to 2 the same in both lists.
    static const std::vector<std::string_view> without_cost(fields.begin(), fields.end() - 1);
    mo.scan_range_stored(key, hi, with_cost ? fields : without_cost, {}, [&](const db::Cursor::StoredRow& r) {
        // Position 3 exists only when cost was asked for; otherwise 0 stands in.
        out.push_back({in_units(r.number(0), 2), with_cost ? in_units(r.number(3), 2) : 0, in_units(r.number(1), 4),
                       in_units(r.number(2), 2)});
        return true;
    });
}

}  // namespace acc::stock
