/*
 * Carries the totals of one account, year and period between an `nl_ap` record and the assignments
 * that write it: `read` fills them, `amounts` updates an existing record, and `row` adds the key
 * fields for a new one.
 */
#include "nominal/internal/nl_rows.h"

namespace acc::nominal {

PeriodTotal PeriodTotal::read(const db::Cursor& ap) {
    return {ap.text(nl_ap::ap_ncode),   ap.text(nl_ap::ap_year),   ap.text(nl_ap::ap_period),
            ap.number(nl_ap::ap_trans), ap.number(nl_ap::ap_debit), ap.number(nl_ap::ap_credit),
            ap.number(nl_ap::ap_cdebit), ap.number(nl_ap::ap_ccredit)};
}

std::vector<db::Assignment> PeriodTotal::row() const {
    std::vector<db::Assignment> r = {
        {nl_ap::ap_ncode, Value(ncode)}, {nl_ap::ap_year, Value(year)}, {nl_ap::ap_period, Value(period)}};
    for (auto& a : amounts()) r.push_back(std::move(a));
    return r;
}

std::vector<db::Assignment> PeriodTotal::amounts(bool cash) const {
    std::vector<db::Assignment> r = {
        {nl_ap::ap_trans, Value(trans)}, {nl_ap::ap_debit, Value(debit)}, {nl_ap::ap_credit, Value(credit)}};
    // Without `cash` these two fields are not assigned, so an update leaves their stored values
    // alone.
    if (cash) {
        r.push_back({nl_ap::ap_cdebit, Value(cdebit)});
        r.push_back({nl_ap::ap_ccredit, Value(ccredit)});
    }
    return r;
}

}  // namespace acc::nominal
