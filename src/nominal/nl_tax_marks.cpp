// The legs a tax period end reports, marked with its date.
#include "nominal/nl_tax_marks.h"

#include <map>
#include <vector>

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"

namespace acc::nominal {

int64_t nl_mark_tax_reported(const frame::Book& c, Date period_end, const std::string& log_line) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("nl_th");
    th.set_order(data::nl_th::by_tax_report);
    // The legs first (the mark moves each out of the range read), by the log each has:
    // the legs of one log take their mark in one write.
    const std::string unreported = "Y" + std::string(8, ' ');
    std::map<std::string, std::vector<int64_t>> by_log;
    int64_t legs = 0;
    static const std::vector<std::string_view> log = {"th_log"};
    th.scan_range_fields(unreported, unreported + period_end.dtos(), log, [&](int64_t recno, const std::vector<Value>& v) {
        by_log[v[0].text()].push_back(recno);
        ++legs;
        return true;
    });
    for (const auto& [memo, recnos] : by_log)
        th.replace_each_at(recnos, {{data::nl_th::th_taxrep, Value(period_end)},
                                    {"th_log", Value(frame::add_log(c, memo, log_line))}});
    return legs;
}

}  // namespace acc::nominal
