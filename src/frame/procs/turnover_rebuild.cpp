// The rebuild of a ledger's yearly turnover from its posted documents, shared by the
// sales and the purchase ledger.
#include "frame/procs/turnover_rebuild.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Recomputes each account's turnover for six financial years and stores it in the ledger's
// turnover table. rebuild_turnover builds a Years from the company's periods, locks the account
// records and then, in one transaction, sums the document headers by account and year before it
// updates or adds the turnover records. Years decides which of the six buckets a document belongs
// to, with bucket 0 the current year. The table names and texts come from the TurnoverLedger.
Decimal round2(const Decimal& d) { return d.round(2); }

constexpr int years = 6;

// An account period of app_prds: its days and year.
struct Period {
    Date first, last;
    std::string year;
};
// An entry holds the first day, the last day and the year in fixed columns: "20240101202401312024"
// is 1 to 31 January 2024 in year 2024. Short entries, those starting with 99990101 and those with
// unreadable dates are left out.
std::vector<Period> periods_of(const std::vector<std::string>& entries) {
    std::vector<Period> out;
    for (const std::string& e : entries) {
        if (e.size() < 20 || e.compare(0, 8, "99990101") == 0) continue;
        const auto first = Date::from_dtos(e.substr(0, 8)), last = Date::from_dtos(e.substr(8, 8));
        if (first && last) out.push_back({*first, *last, e.substr(16, 4)});
    }
    // The binary search in period_year relies on this order.
    std::sort(out.begin(), out.end(), [](const Period& a, const Period& b) { return a.first < b.first; });
    return out;
}

// The six financial years: labels and date ranges, the current year first.
struct Years {
    std::array<std::string, years> label;
    std::array<Date, years> from, to;
    std::vector<Period> periods;

    Years(const CompanyContext& co, const std::vector<std::string>& entries) : periods(periods_of(entries)) {
        const int current = static_cast<int>(Decimal::val(co.app_year).to_int64());
        for (int k = 0; k < years; ++k) {
            // Four characters wide, because the label is compared as text with the period's year
            // and the stored to_year.
            label[k] = text::pad_left(std::to_string(current - k), 4);
            if (k == 0) {
                from[k] = co.app_fys;
                to[k] = co.app_fye;
                continue;
            }
            // The year runs from the earliest first day to the latest last day among its periods;
            // a blank date means none found yet.
            Date f, t;
            for (const Period& p : periods)
                if (p.year == label[k]) {
                    if (f.blank() || p.first < f) f = p.first;
                    if (t.blank() || p.last > t) t = p.last;
                }
            // A year without periods takes the current year's dates moved back: for k = 2 a year
            // starting 1 April 2024 gives 1 April 2022.
            if (f.blank()) {
                f = sub_month(co.app_fys, 12 * k);
                t = sub_month(co.app_fye, 12 * k);
            }
            from[k] = f;
            to[k] = t;
        }
    }
    // The bucket of a year label; -1 for none of the six.
    int of_label(const std::string& y) const {
        for (int k = 0; k < years; ++k)
            if (label[k] == y) return k;
        return -1;
    }
    // The bucket whose range holds a date; -1 when none does.
    int of_date(Date d) const {
        // Both end days belong to the range; where ranges overlap, the more recent year wins.
        for (int k = 0; k < years; ++k)
            if (!from[k].blank() && d >= from[k] && d <= to[k]) return k;
        return -1;
    }
    // The year of the period that holds a date; empty when none does.
    std::string period_year(Date d) const {
        // Finds the first period that starts after the date; the one before it is the last to
        // start on or before it. For 15 January, with periods from 1 January and 1 February, the
        // search stops at February and steps back to January.
        auto it = std::upper_bound(periods.begin(), periods.end(), d,
                                   [](const Date& x, const Period& p) { return x < p.first; });
        if (it == periods.begin()) return {};
        --it;
        // A date in a gap between two periods lies after the last day and gives an empty year.
        return d <= it->last ? it->year : std::string();
    }
};

}  // namespace

Result<int64_t> rebuild_turnover(const Book& c, const TurnoverLedger& l) {
    const CompanyContext& co = c.company();
    const Years y(co, account_periods(c));
    Borrowed tables(c);
    db::Cursor& ac = tables.open(l.accounts);
    db::Cursor& th = tables.open(l.headers);
    db::Cursor& to = tables.open(l.turnover);

    c.host.busy_open(l.name + " balances...");
    // Closes the busy display on every way out, the refusal and exceptions included.
    struct BusyClose {
        const Book& c;
        ~BusyClose() { c.host.busy_close(); }
    } closing{c};
    if (has_table(c.data, "ac_dr"))
        diary_event(c, "A", "", "", "Database fix routine - " + l.name, std::string(l.diary_notes), Value("F"));

    // The customers, locked before the transaction (a posting that holds one ends first).
    std::vector<std::pair<int64_t, std::string>> customers;
    // The account code is kept as read, since it is the key matched against th_acode and to_acode
    // below.
    ac.scan_storage({"ac_acode"}, [&](int64_t recno, const std::vector<Value>& v) {
        customers.push_back({recno, v[0].text()});
        return true;
    });
    std::vector<int64_t> records;
    for (const auto& [recno, acode] : customers) records.push_back(recno);
    // Declared before the transaction, so that on leaving, tx is destroyed first and the locks
    // after it. A refusal comes before any turnover record is touched.
    HeldRecords locks(c, std::string(l.accounts));
    if (!locks.lock(records, true)) return Result<int64_t>::refused(std::string(l.account_in_use));

    db::Transaction tx(th.database());
    // Every posted document's net value, by customer and year, in one read.
    std::unordered_map<std::string, std::array<Decimal, years>> totals;
    // The values arrive in the order of these names, so v[0] to v[7] below must change with the
    // list.
    th.scan_storage({"th_acode", "th_type", "th_hist", "th_dlwho", "th_tdate", "th_value", "th_tax",
                     "th_nlpost"},
                    [&](int64_t, const std::vector<Value>& v) {
                        const int64_t type = v[1].number().to_int64();
                        if (type < 1 || type > 3) return true;
                        const std::string hist = text::trim(v[2].text());
                        if (hist != "C" && hist != "H") return true;
                        if (!text::trim(v[3].text()).empty()) return true;
                        const Date date = v[4].date();
                        int k;
                        const std::string py = y.period_year(date);
                        // The period's year comes first, and it is final: a document in a period
                        // older than the six years gets -1 and is skipped. Only a date outside all
                        // periods goes on to th_nlpost and then to the year ranges.
                        if (!py.empty()) k = y.of_label(py);
                        else if (!text::trim(v[7].text()).empty()) k = 0;  // legs filed in the current year
                        else k = y.of_date(date);
                        if (k < 0) return true;
                        Decimal& t = totals[v[0].text()][k];
                        // The value less tax, so 120.00 with 20.00 tax adds 100.00. The first
                        // document of an account creates its six zero totals.
                        t = round2(t + round2(v[5].number() - v[6].number()));
                        return true;
                    });
    std::unordered_map<std::string, int64_t> existing;
    to.scan_storage({"to_acode", "to_year"}, [&](int64_t recno, const std::vector<Value>& v) {
        // The account code and year joined form the key, matching the lookup further down.
        existing[v[0].text() + v[1].text()] = recno;
        return true;
    });
    // Stands for accounts without a counted document, so that turnover stored earlier is set back
    // to zero.
    const std::array<Decimal, years> none{};
    int64_t done = 0;
    for (const auto& [recno, acode] : customers) {
        c.host.busy_progress(done, static_cast<int64_t>(customers.size()), done == 0);
        ++done;
        auto found = totals.find(acode);
        const std::array<Decimal, years>& t = found == totals.end() ? none : found->second;
        for (int k = 0; k < years; ++k) {
            auto at = existing.find(acode + y.label[k]);
            if (at != existing.end() && to.go(at->second)) {
                // A record that already holds the right value is not written.
                if (to.number("to_value") != t[k]) to.replace("to_value", Value(t[k]));
            } else {
                // Zero totals are added too, so each account ends up with a record for all six
                // years.
                to.append({{"to_acode", Value(acode)}, {"to_year", Value(y.label[k])}, {"to_value", Value(t[k])}});
            }
        }
    }
    tx.commit();
    return done;
}

}  // namespace acc::frame
