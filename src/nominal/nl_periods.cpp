// Creation of one financial year's account periods in nl_pd, by period type.
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

struct NewPeriod {
    Date start, end;
};

// The periods of one year as the type lays them out.
std::vector<NewPeriod> lay_out(int ntype, int nperiods, Date first) {
    std::vector<NewPeriod> out;
    if (ntype == no_periods) nperiods = 1;
    int run = 1;  // 4-4-5 weeks: counts 1 and 2 have 28 days, count 3 has 35 and starts the run again
    for (int j = 1; j <= nperiods; ++j) {
        Date last;
        switch (ntype) {
        case weekly: last = first.add_days(6); break;
        case calendar_month: last = frame::add_month(first, 1).add_days(-1); break;
        case weeks_445:
            last = first.add_days(run == 3 ? 34 : 27);
            run = run == 3 ? 1 : run + 1;
            break;
        case quarterly: last = frame::add_month(first, 3).add_days(-1); break;
        default: last = frame::add_month(first, 12).add_days(-1); break;
        }
        out.push_back({first, last});
        first = last.add_days(1);
    }
    return out;
}

std::string show(const Book& c, Date d) { return d.dtoc(c.date_format()); }

}  // namespace

Date nl_create_periods(const Book& c, int ntype, int nperiods, int nyear, Date dstartdate) {
    if (ntype < weekly || ntype > no_periods)
        throw std::invalid_argument("Period type " + std::to_string(ntype) + " does not exist");
    if (ntype == custom) return dstartdate;
    const std::vector<NewPeriod> periods = lay_out(ntype, nperiods, dstartdate);
    if (periods.empty()) return dstartdate;
    const std::string year = text::pad_left(std::to_string(nyear), 4);
    const Date first = periods.front().start, last = periods.back().end;

    frame::TableVisit pd(c, "nl_pd");
    // Refused, with nothing written, when the year has periods already or a new period
    // would share a day with an existing one (of any year).
    pd->set_order(nl_pd::by_year_period);
    if (pd->seek(year))
        throw PeriodError("Account periods for year " + text::trim(year) + " already exist.");
    pd->go_top();
    for (; !pd->eof(); pd->skip()) {
        const Date s = pd->date(nl_pd::pd_sdate), e = pd->date(nl_pd::pd_edate);
        if (s <= last && first <= e)
            throw PeriodError("Account periods for year " + text::trim(year) + " from " + show(c, first) +
                              " to " + show(c, last) + " would overlap period " + text::trim(pd->text(nl_pd::pd_year)) +
                              "/" + text::trim(pd->text(nl_pd::pd_period)) + ".");
    }
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    db::Transaction tx(pd->database());
    for (size_t j = 0; j < periods.size(); ++j) {
        const NewPeriod& p = periods[j];
        pd->append({{nl_pd::pd_year, Value(year)},
                    {nl_pd::pd_period, Value(text::pad_left(std::to_string(j + 1), 2))},
                    {nl_pd::pd_sdate, Value(p.start)},
                    {nl_pd::pd_edate, Value(p.end)},
                    {nl_pd::pd_desc, Value(ntype == calendar_month ? months[p.end.month() - 1] : "")},
                    {nl_pd::pd_open, Value("Y")}});
    }
    tx.commit();
    detail::periods_changed(pd->database());
    return last;
}

}  // namespace acc::nominal
