// The legs a tax period end reports, marked with its date.
#include "nominal/nl_tax_marks.h"

#include <vector>

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"

namespace acc::nominal {

int64_t nl_mark_tax_reported(const frame::Book& c, Date period_end, const std::string& log_line) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("nl_th");
    th.set_order(data::nl_th::by_tax_report);
    // The legs first: the mark moves each out of the range read.
    const std::string unreported = "Y" + std::string(8, ' ');
    std::vector<int64_t> legs;
    static const std::vector<std::string_view> none = {"th_taxed"};
    th.scan_range_fields(unreported, unreported + period_end.dtos(), none, [&](int64_t recno, const std::vector<Value>&) {
        legs.push_back(recno);
        return true;
    });
    for (int64_t recno : legs) {
        th.go(recno);
        th.replace({{data::nl_th::th_taxrep, Value(period_end)},
                    {"th_log", Value(frame::add_log(c, th.text("th_log"), log_line))}});
    }
    return static_cast<int64_t>(legs.size());
}

}  // namespace acc::nominal
