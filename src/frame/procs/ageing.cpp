#include "frame/procs/ageing.h"

#include <algorithm>
#include <limits>

namespace acc::frame {

namespace {

int month_number(Date d) { return d.year() * 12 + d.month() - 1; }

// A number of days against the first days of the second, third and fourth columns.
int by_days(int days, const std::array<int, 3>& from) {
    int k = 0;
    while (k < 3 && days >= from[static_cast<size_t>(k)]) ++k;
    return k;
}

int by_months(Date d, Date reference) {
    const int back = months_back(d, reference);
    return back <= 0 ? 0 : std::min(back, 3);
}

// After the first end: the first column; then the second, the third; on or before the
// third: the oldest. A blank end is earlier than every date.
int by_period(Date d, const std::array<Date, 3>& ends) {
    for (size_t k = 0; k < ends.size(); ++k)
        if (d > ends[k]) return static_cast<int>(k);
    return 3;
}

}  // namespace

int months_back(Date d, Date reference) {
    if (d.blank()) return std::numeric_limits<int>::max();
    return month_number(reference) - month_number(d);
}

int aged_column(const AgeingRule& r, int type, Date tdate, Date pdate) {
    const int method = r.method >= 1 && r.method <= ageing_methods ? r.method : 1;
    if (method >= 4 && type != 1) return 0;
    const Date d = method >= 4 ? pdate : tdate;
    if (d.blank()) return 3;
    switch (method) {
    case 2:
    case 5: return by_months(d, r.reference);
    case 3:
    case 6: return by_period(d, r.period_ends);
    case 4: return by_days(r.reference - d, {1, 30, 60});
    default: return by_days(r.reference - d, {30, 60, 90});
    }
}

bool counts_at(std::string_view hist, Date tdate, Date as_at) {
    const bool posted = !hist.empty() && (hist[0] == 'C' || hist[0] == 'H');
    return posted && !tdate.blank() && tdate <= as_at;
}

Decimal outstanding_at(Decimal net, const std::vector<Allocation>& made, const std::vector<Allocation>& received,
                       Date as_at) {
    for (const Allocation& a : made)
        if (a.date <= as_at) net = (net - a.value).round(2);
    for (const Allocation& a : received)
        if (a.date <= as_at) net = (net + a.value).round(2);
    return net;
}

}  // namespace acc::frame
