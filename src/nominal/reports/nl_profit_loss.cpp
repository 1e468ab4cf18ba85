// The profit and loss report: the income and expense report groups (kinds 1 and 2) in
// position order, each with its accounts' figures, from the period totals or, for one
// department and for years side by side, from the legs.
#include <algorithm>

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/internal/nl_report_accounts.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_ap = data::nl_ap;
namespace nl_th = data::nl_th;
namespace nl_pd = data::nl_pd;
using reports::Sums;

namespace {

using Columns = ProfitLossAsk::Columns;

// An account's figure signed by its own type: income shows credit - debit, any other
// type debit - credit.
Decimal shown(int type, const Sums& s) {
    // Debit 20 and credit 100 show as 80 for type 2 and as -80 for any other type.
    return type == 2 ? (s.credit - s.debit).round(2) : (s.debit - s.credit).round(2);
}
// Its share of the result, credit - debit, whatever its type.
Decimal result_of(int type, const Decimal& figure) { return type == 2 ? figure : -figure; }

Decimal add(const Decimal& a, const Decimal& b) { return (a + b).round(2); }

// Sums of one account: the year to p2, the span, and per column.
struct AccountSums {
    // With one column per year only `columns` is filled; `year` and `span` stay zero.
    Sums year, span;
    std::vector<Sums> columns;
};

}  // namespace

// Checks the department and the first period, settles how many columns there are, then takes the
// groups in position order. sums_of reads one account's raw debits and credits, shown() signs them
// into a line, and the line is added to its group and to the result. Lines left out as zero are
// added nowhere.
frame::Result<ProfitLoss> profit_loss(const Book& c, const ProfitLossAsk& ask) {
    using R = frame::Result<ProfitLoss>;
    const bool years = ask.columns == Columns::years;
    // Years are always read from the legs. Otherwise the caller has to set from_legs along with a
    // department, since the scan of nl_ap does not look at dept.
    const bool legs = ask.from_legs || years;
    const std::string dept = text::upper(text::trim(ask.dept));
    if (!department_exists(c, dept)) return R::refused(department_not_found_text);
    frame::Result<ReportSpan> span = report_span(c, ask.year, ask.period, ask.span);
    if (!span) return R::refused(span.reason());
    ProfitLoss pl;
    pl.span = *span;
    ReportSpan& sp = pl.span;
    const int p1 = period_number(sp.p1);
    int p2 = period_number(sp.p2);
    const int first_year = std::atoi(sp.year.c_str());
    int last_year = first_year;
    if (years) {
        // The same periods of every year, not cut to any year's last period.
        p2 = std::min(p1 + std::max(ask.span, 1) - 1, 99);
        // Replaces the last period report_span found: from period 10 with a span of 4 this is 13,
        // even if the first year ends at 12. The cap of 99 keeps the key at 2 characters.
        sp.p2 = period_key(p2);
        // An end year that is blank or before the first year falls back to the first, giving one
        // column; 2022 to 2024 gives three.
        last_year = std::max(first_year, std::atoi(year_key(ask.end_year).c_str()));
        pl.columns = last_year - first_year + 1;
    } else if (ask.columns == Columns::periods) {
        // Counts the periods asked for, so columns past the year's end exist and stay zero.
        pl.columns = std::max(ask.span, 1);
        // Each column headed by its period's description (blank: none or past the year's end).
        pl.headings.assign(pl.columns, "");
        frame::TableVisit pd(c, "nl_pd");
        pd->set_order(nl_pd::by_year_period);
        pd->scan(sp.year, [&](db::Cursor& r) {
            // With p1 at 4, period 6 heads column 2; periods before p1 come out negative and are
            // passed over.
            const int k = period_number(r.text(nl_pd::pd_period)) - p1;
            if (k >= 0 && k < pl.columns) pl.headings[k] = text::trim(r.text(nl_pd::pd_desc));
            return true;
        });
    }
    // With the periods together pl.columns is still 0, so grand, the group columns and the loops
    // over them are all empty.
    pl.grand.assign(pl.columns, Decimal(0));

    // Both cursors are opened and ordered once here, because sums_of uses them again for every
    // account.
    frame::Borrowed tables(c);
    db::Cursor& ap = tables.open("nl_ap");
    db::Cursor& th = tables.open("nl_th");
    ap.set_order(nl_ap::by_account_period);
    th.set_order(nl_th::by_account_period);
    const std::vector<reports::ChartAccount> chart = reports::read_chart(c);
    // Holds pointers into `chart`, which therefore has to stay unchanged until the groups are
    // done.
    const auto members = reports::by_group(chart, &reports::ChartAccount::rcode);

    auto sums_of = [&](const reports::ChartAccount& a) {
        AccountSums s;
        s.columns.resize(pl.columns);
        if (years) {
            for (int y = 0; y < pl.columns; ++y) {
                // Each year is a range of its own, from p1 to p2 under that year's key, so nothing
                // before p1 is read.
                const std::string key = a.ncode + year_key(std::to_string(first_year + y));
                th.scan_range_fields(key + period_key(p1), key + period_key(p2),
                                     {nl_th::th_dlwho, nl_th::th_dept, nl_th::th_debit, nl_th::th_credit},
                                     [&](int64_t, const std::vector<Value>& v) {
                                         // A leg with th_dlwho filled in is not live and is left
                                         // out; returning true goes on to the next leg.
                                         if (!text::trim(v[0].text()).empty()) return true;
                                         // A blank department takes every leg here, unlike the
                                         // scan for a single year further down.
                                         if (!dept.empty() && text::trim(v[1].text()) != dept) return true;
                                         s.columns[y].add(v[2].number(), v[3].number());
                                         return true;
                                     });
            }
            return s;
        }
        // Places one amount in every sum it belongs to. With p1 at 4 and three columns, period 2
        // counts in the year only, while period 5 counts in the year, the span and column 1.
        auto take = [&](int period, const Decimal& d, const Decimal& cr) {
            s.year.add(d, cr);
            if (period < p1) return;
            s.span.add(d, cr);
            if (period - p1 < pl.columns) s.columns[period - p1].add(d, cr);
        };
        // Without a period the range starts at the year's first one, which the year to date needs
        // even when p1 is later.
        const std::string key = a.ncode + sp.year;
        if (legs) {
            th.scan_range_fields(key, key + sp.p2,
                                 {nl_th::th_period, nl_th::th_dlwho, nl_th::th_dept, nl_th::th_debit, nl_th::th_credit},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     if (!text::trim(v[1].text()).empty()) return true;
                                     // An exact match, so a blank department here means only the
                                     // legs that carry none.
                                     if (text::trim(v[2].text()) != dept) return true;
                                     take(period_number(v[0].text()), v[3].number(), v[4].number());
                                     return true;
                                 });
        } else {
            ap.scan_range_fields(key, key + sp.p2, {nl_ap::ap_period, nl_ap::ap_debit, nl_ap::ap_credit},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     take(period_number(v[0].text()), v[1].number(), v[2].number());
                                     return true;
                                 });
        }
        return s;
    };

    for (const ReportGroup& g : report_groups(c, 'N')) {
        if (g.kind != 1 && g.kind != 2) continue;
        ProfitLossGroup pg;
        pg.group = g;
        pg.columns.assign(pl.columns, Decimal(0));
        auto it = members.find(g.code);
        // A group no account points to is still listed, with zero totals.
        if (it != members.end()) {
            for (const reports::ChartAccount* a : it->second) {
                const AccountSums s = sums_of(*a);
                ProfitLossLine line;
                line.ncode = a->ncode;
                line.accno = a->accno;
                line.desc = a->desc;
                line.type = a->type;
                line.period = shown(a->type, s.span);
                line.ytd = shown(a->type, s.year);
                bool any = !line.period.is_zero() || !line.ytd.is_zero();
                Decimal spread;
                for (const Sums& col : s.columns) {
                    line.columns.push_back(shown(a->type, col));
                    // Sums absolute amounts so that columns cancelling out still count: 50 and -50
                    // total 0 but spread 100, and the line is kept.
                    spread = add(spread, line.columns.back().abs());
                    line.total = add(line.total, line.columns.back());
                }
                if (ask.columns == Columns::periods) {
                    // By department the last column is the year to date, not the columns' total.
                    if (legs) line.total = line.ytd;
                    any = legs ? (!spread.is_zero() || !line.ytd.is_zero()) : (!spread.is_zero() || !line.total.is_zero());
                } else if (years) {
                    // The period and year figures are zero in this layout, so the columns alone
                    // decide.
                    any = !spread.is_zero();
                }
                // Has to come before the additions below, so that the totals hold exactly the
                // accounts listed.
                if (!any && !ask.zero) continue;
                pg.period = add(pg.period, line.period);
                pg.ytd = add(pg.ytd, line.ytd);
                pg.total = add(pg.total, line.total);
                // Group totals add the figures as shown, but the result needs one common sign:
                // income of 100 and an expense of 60 give 40.
                pl.period = add(pl.period, result_of(a->type, line.period));
                pl.ytd = add(pl.ytd, result_of(a->type, line.ytd));
                pl.total = add(pl.total, result_of(a->type, line.total));
                for (int k = 0; k < pl.columns; ++k) {
                    pg.columns[k] = add(pg.columns[k], line.columns[k]);
                    pl.grand[k] = add(pl.grand[k], result_of(a->type, line.columns[k]));
                }
                // Moves the line away, so it comes after the last use of its figures.
                pg.accounts.push_back(std::move(line));
            }
        }
        pl.groups.push_back(std::move(pg));
    }
    return pl;
}

}  // namespace acc::nominal
