// The statement of financial position: the asset, liability and equity report groups
// (kinds 3 to 5) in position order. The net total adds the asset groups and takes off
// the liability groups; an equity group takes it as its capital line and starts it
// again; the profit not yet in equity is the balancing retained-profit line.
#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_report_accounts.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_ap = data::nl_ap;
namespace nl_th = data::nl_th;
using reports::Sums;

namespace {

// Types 4 and 5 are credit-side and come out positive when credits exceed debits. Debit 30 and
// credit 100 give 70 for type 4 but -70 for type 3.
Decimal signed_by(int type, const Decimal& d, const Decimal& c) {
    return type == 4 || type == 5 ? (c - d).round(2) : (d - c).round(2);
}
Decimal add(const Decimal& a, const Decimal& b) { return (a + b).round(2); }
void add_to(BalanceFigures& to, const BalanceFigures& f, int sign) {
    to.closing = add(to.closing, sign > 0 ? f.closing : -f.closing);
    to.change = add(to.change, sign > 0 ? f.change : -f.change);
    // The opening is worked out again from the other two instead of being added up, so opening
    // plus change equals closing after every step.
    to.opening = (to.closing - to.change).round(2);
}

}  // namespace

frame::Result<BalanceSheet> balance_sheet(const Book& c, const BalanceSheetAsk& ask) {
    using R = frame::Result<BalanceSheet>;
    const std::string dept = text::upper(text::trim(ask.dept));
    if (!department_exists(c, dept)) return R::refused(department_not_found_text);
    frame::Result<ReportSpan> span = report_span(c, ask.year, ask.period, ask.span);
    if (!span) return R::refused(span.reason());
    BalanceSheet bs;
    bs.span = *span;
    const ReportSpan& sp = bs.span;

    frame::Borrowed tables(c);
    db::Cursor& ap = tables.open("nl_ap");
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& st = tables.open("ac_st");
    ap.set_order(nl_ap::by_account_period);
    th.set_order(nl_th::by_account_period);
    bs.retained_name = text::trim(text::left(frame::read_setting(st, data::ac_st::nl_retained_profit_name), 40));
    bs.capital_name = text::trim(text::left(frame::read_setting(st, data::ac_st::nl_capital_name), 40));
    // A blank name in the settings switches off the balancing line at the end.
    bs.has_retained = !bs.retained_name.empty();

    const std::vector<reports::ChartAccount> chart = reports::read_chart(c);
    const auto members = reports::by_group(chart, &reports::ChartAccount::rcode);
    // Keys of year followed by period, compared as text; they bound the span asked for.
    const std::string upto = sp.year + sp.p2, from = sp.year + sp.p1;

    // Without a department the figures come from the stored period totals, which is quicker than
    // reading legs. With one, they are summed from the legs.
    auto figures = [&](const reports::ChartAccount& a) {
        BalanceFigures f;
        if (dept.empty()) {
            Sums s;
            ap.scan_range_fields(a.ncode + from, a.ncode + upto, {nl_ap::ap_debit, nl_ap::ap_credit},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     s.add(v[0].number(), v[1].number());
                                     return true;
                                 });
            f.change = signed_by(a.type, s.debit, s.credit);
            // The scan above covers just the periods of the span, so the closing balance needs its
            // own cumulative total up to p2.
            const Totals t = nl_totals(c, a.ncode, Span::cumulative, sp.year, sp.p2);
            f.closing = signed_by(a.type, t.debit, t.credit);
        } else {
            // The lower key has no year, so the range starts at the account's first leg and the
            // closing takes in all earlier years.
            th.scan_range_fields(a.ncode, a.ncode + upto,
                                 {nl_th::th_year, nl_th::th_period, nl_th::th_dlwho, nl_th::th_dept, nl_th::th_debit,
                                  nl_th::th_credit},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     if (!text::trim(v[2].text()).empty() || text::trim(v[3].text()) != dept) return true;
                                     const Decimal amount = signed_by(a.type, v[4].number(), v[5].number());
                                     f.closing = add(f.closing, amount);
                                     // A leg before the span counts in the closing alone. If from
                                     // is "202404", a leg of "202312" leaves the change as it is,
                                     // while one of "202406" adds to both.
                                     if (v[0].text() + v[1].text() >= from) f.change = add(f.change, amount);
                                     return true;
                                 });
        }
        f.opening = (f.closing - f.change).round(2);
        return f;
    };

    // net runs on from group to group, capital keeps the net taken by the latest equity group, and
    // last_sub is the subtotal of the latest group listed.
    BalanceFigures net, capital, last_sub;
    for (const ReportGroup& g : report_groups(c, 'N')) {
        if (g.kind < 3 || g.kind > 5) continue;
        BalanceSheetGroup bg;
        bg.group = g;
        // Must come before the group's own accounts are added. With assets of 500 and liabilities
        // of 200 the net is 300; the equity group shows 300 as its capital and net starts again
        // from zero.
        if (g.kind == 5) {
            capital = net;
            bg.capital = net;
            net = {};
        }
        auto it = members.find(g.code);
        if (it != members.end()) {
            for (const reports::ChartAccount* a : it->second) {
                const BalanceFigures f = figures(*a);
                // Added before the test for zero, so the subtotal does not depend on which
                // accounts are shown.
                add_to(bg.sub, f, 1);
                if (ask.zero || !f.change.is_zero() || !f.closing.is_zero())
                    bg.accounts.push_back({a->ncode, a->accno, a->desc, a->type, f});
            }
        }
        // An equity group's subtotal goes into neither net nor the totals here; it is held in
        // last_sub for the retained line.
        if (g.kind == 3) {
            add_to(net, bg.sub, 1);
            bs.total_assets = add(bs.total_assets, bg.sub.closing);
        } else if (g.kind == 4) {
            add_to(net, bg.sub, -1);
            bs.liabilities_equity = add(bs.liabilities_equity, bg.sub.closing);
        }
        last_sub = bg.sub;
        bs.groups.push_back(std::move(bg));
    }
    // Continuing the example, capital 300 against equity accounts of 260 leaves 40 as the retained
    // line. net goes back to 300, so the liabilities and equity total below becomes 200 + 300 =
    // 500, equal to the assets.
    if (bs.has_retained) {
        bs.retained.closing = (capital.closing - last_sub.closing).round(2);
        bs.retained.change = (capital.change - last_sub.change).round(2);
        bs.retained.opening = (capital.opening - last_sub.opening).round(2);
        net = capital;
    }
    bs.closing = net;
    bs.liabilities_equity = add(bs.liabilities_equity, net.closing);
    return bs;
}

}  // namespace acc::nominal
