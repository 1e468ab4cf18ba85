/*
 * Loads the nominal chart into memory and indexes it by one of its group codes, so that a report
 * can go from a group to its accounts without reading nl_ac again. The index points into the
 * vector it was built from, which must outlive it and not change.
 */
#include "nominal/internal/nl_report_accounts.h"

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::nominal::reports {

namespace nl_ac = data::nl_ac;

std::vector<ChartAccount> read_chart(const Book& c) {
    std::vector<ChartAccount> v;
    frame::TableVisit ac(c, "nl_ac");
    ac->set_order(nl_ac::by_number);
    ac->scan("", [&](db::Cursor& r) {
        // The account code is kept untrimmed because it leads the keys of nl_ap and nl_th. Group
        // codes are brought to 8 characters to equal ReportGroup::code.
        v.push_back({r.text(nl_ac::ac_ncode), r.trimmed(nl_ac::ac_accno), text::trim(r.text(nl_ac::ac_desc)),
                     static_cast<int>(r.number(nl_ac::ac_type).to_int64()),
                     text::pad_right(text::left(r.text(nl_ac::ac_rcode), 8), 8),
                     text::pad_right(text::left(r.text(nl_ac::ac_ccode), 8), 8),
                     text::pad_right(text::left(r.text(nl_ac::ac_bcode), 8), 8)});
        return true;
    });
    return v;
}

std::unordered_map<std::string, std::vector<const ChartAccount*>> by_group(const std::vector<ChartAccount>& chart,
                                                                        std::string ChartAccount::*field) {
    // Accounts with a blank code are left out; within a group they keep the chart's order.
    std::unordered_map<std::string, std::vector<const ChartAccount*>> m;
    for (const ChartAccount& a : chart)
        if (!text::trim(a.*field).empty()) m[a.*field].push_back(&a);
    return m;
}

}  // namespace acc::nominal::reports
