// The balance rebuild: every live leg filed again under the period that now holds its
// date, and the period totals nl_ap and the cash balances recomputed from the live
// legs, throwing the old figures away.
//
// The legs are read once, in storage order; the totals are summed in memory (one entry
// per account, year and period) and then written: rows that already hold the right
// figures are left alone, wrong ones are corrected, missing ones appended and rows no
// leg needs any more deleted, so the result is what deleting every row and adding
// every leg again gives. It all runs in one transaction, so other users see the old
// figures until the new ones are complete, and nobody can post in between.
#include <map>
#include <unordered_map>
#include <vector>

#include "frame/procs/diary.h"
#include "frame/session.h"
#include "frame/busy_run.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

struct Account {
    bool cash = false;
    Decimal balance, cbalance;  // home currency, the account's own currency
};

// The period that holds a date, as the posting engine files a leg; the answers are
// kept per date (the legs of a ledger share few dates).
class PeriodFinder {
public:
    explicit PeriodFinder(const Book& c) : c_(c) {}
    // Year + period, or 6 blanks when no period holds the date.
    const std::string& holding(Date d) {
        auto [it, added] = known_.try_emplace(d.serial());
        if (added) {
            it->second = detail::posting_period(c_, d);
            if (it->second.empty()) it->second = std::string(6, ' ');
        }
        return it->second;
    }

private:
    Book c_;
    std::unordered_map<int, std::string> known_;
};

// The record another session holds ends the rebuild, nothing of it written: the run
// holds the company database, so it does not wait. Totals rows take no lock: every
// writer of nl_ap writes holding the database.
void hold_once(frame::HeldRecords& held, db::Cursor& cur) {
    if (cur.code() == "nl_ap" || held.lock(cur.code(), cur.recno(), frame::LockWait::once)) return;
    throw db::DbError(db::err_record_in_use, "Record " + std::to_string(cur.recno()) + " of " + cur.code() +
                                                 " is in use by another user or form: the balances were not "
                                                 "recalculated.");
}

void set_if_changed(frame::HeldRecords& held, db::Cursor& cur, const std::vector<db::Assignment>& values) {
    bool same = true;
    for (const auto& [field, v] : values) same = same && cur.number(field) == v.number();
    if (same) return;
    hold_once(held, cur);
    cur.replace(values);
}

}  // namespace

void nl_recalculate_balances(const Book& c) {
    frame::BusyRun busy(c.host, c.company().app_nl + " balances......");

    frame::HeldRecords held(c);
    PostingBatch batch(c);  // one transaction; the posting tables stay open in c.data for it
    frame::diary_event(c, "A", "F", "", "Database fix routine - " + c.company().app_nl,
                       "Recalculated account period and year to date balances.");
    db::Cursor& th = c.data.get("nl_th");
    db::Cursor& ap = c.data.get("nl_ap");
    db::Cursor& ac = c.data.get("nl_ac");

    std::unordered_map<std::string, Account> accounts;
    ac.set_order(db::record_order);
    for (ac.go_top(); !ac.eof(); ac.skip()) accounts[ac.text(nl_ac::ac_ncode)].cash = ac.text(nl_ac::ac_cash) == "Y";

    // One pass over the legs in storage order: each live leg's period, and its sums.
    PeriodFinder periods(c);  // inside the batch: the periods are read once
    std::map<std::string, PeriodTotal> totals;  // account + year + period: the sums
    std::vector<std::pair<int64_t, std::string>> moved;  // legs whose period changes
    frame::BusySteps progress(busy, th.reccount());
    enum { ncode, tdate, year, period, dlwho, debit, credit, adebit, acredit };
    th.scan_storage({nl_th::th_ncode, nl_th::th_tdate, nl_th::th_year, nl_th::th_period, nl_th::th_dlwho, nl_th::th_debit, nl_th::th_credit, nl_th::th_adebit,
                     nl_th::th_acredit},
                    [&](int64_t recno, const std::vector<Value>& leg) {
                        progress.leg();
                        if (!text::trim(leg[dlwho].text()).empty()) return true;
                        const std::string& yp = periods.holding(leg[tdate].date());
                        if (leg[year].text() + leg[period].text() != yp) moved.emplace_back(recno, yp);
                        if (yp[0] == ' ') return true;
                        auto acc = accounts.find(leg[ncode].text());
                        if (acc == accounts.end()) return true;  // an account that has gone counts nowhere
                        const Decimal& dr = leg[debit].number();
                        const Decimal& cr = leg[credit].number();
                        PeriodTotal& t = totals[acc->first + yp];
                        t.trans += Decimal(1);
                        t.debit += dr;
                        t.credit += cr;
                        if (acc->second.cash) {
                            const Decimal& adr = leg[adebit].number();
                            const Decimal& acr = leg[acredit].number();
                            t.cdebit += adr;
                            t.ccredit += acr;
                            acc->second.balance += dr - cr;
                            acc->second.cbalance += adr - acr;
                        }
                        return true;
                    });

    for (const auto& [recno, yp] : moved) {
        if (!th.go(recno)) continue;
        hold_once(held, th);
        th.replace({{nl_th::th_year, Value(yp.substr(0, 4))}, {nl_th::th_period, Value(yp.substr(4, 2))}});
    }

    // The totals rows: kept, corrected or deleted; then the missing ones appended.
    ap.set_order(db::record_order);
    for (ap.go_top(); !ap.eof(); ap.skip()) {
        auto it = totals.find(ap.text(nl_ap::ap_ncode) + ap.text(nl_ap::ap_year) + ap.text(nl_ap::ap_period));
        if (it == totals.end()) {
            ap.delete_record();
            continue;
        }
        set_if_changed(held, ap, it->second.amounts());
        totals.erase(it);  // a second row of the same key is deleted when met
    }
    for (auto& [key, row] : totals) {
        row.ncode = key.substr(0, 8);
        row.year = key.substr(8, 4);
        row.period = key.substr(12, 2);
        ap.append(row.row());
    }

    // The cash balances (0 for an account that is not a cash account).
    for (ac.go_top(); !ac.eof(); ac.skip()) {
        const Account& a = accounts[ac.text(nl_ac::ac_ncode)];
        set_if_changed(held, ac, {{nl_ac::ac_cshbal, Value(a.balance)}, {nl_ac::ac_ccshbal, Value(a.cbalance)}});
    }
    ac.set_order(nl_ac::by_code);
    ap.set_order(nl_ap::by_account_period);
    th.set_order(nl_th::by_leg);
    batch.commit();
}

}  // namespace acc::nominal
