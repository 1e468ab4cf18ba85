// The account periods window's changes: periods, whole years, the period settings and the
// working date, each in one transaction.
#include "nominal/nl_period_store.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/procs/record_holds.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::nominal {

using frame::Book;

namespace {

using Done = frame::Result<bool>;

const char* const period_not_found = "Could not locate this account period?  ";

// Period `recno` current in pd, held by this data session; false when it is gone or the
// lock was lost to another session.
bool on_held_period(db::Cursor& pd, int64_t recno) {
    // The short-circuits give the order: a record that is gone fails before any lock is asked for,
    // and a lock this session holds already is not taken again.
    return pd.go(recno) && (pd.locked_record() == recno || pd.lock_record());
}

// The records of a year's periods.
std::vector<int64_t> year_records(db::Cursor& pd, std::string_view year) {
    std::vector<int64_t> out;
    pd.set_order(nl_pd::by_year_period);
    // Returning true keeps the scan going to the year's last period. The numbers are gathered
    // first, so later deletes and replaces do not run inside this scan.
    pd.scan(year, [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}

// Runs `change` on every period of `year` in one transaction, the others than `held`
// locked for it; `done` names the change in the refusal.
Done change_year(const Book& c, std::string_view year, int64_t held, const char* done,
                 const std::function<std::string(db::Cursor&, const std::vector<int64_t>&)>& change) {
    frame::Borrowed tables(c.data);
    db::Cursor& pd = tables.open("nl_pd");
    // The same list serves for locking and for changing, so `change` is handed just the records
    // that are locked here or held by the caller.
    const std::vector<int64_t> records = year_records(pd, year);
    std::vector<int64_t> others;
    // The caller's own period needs no second lock, yet it stays in `records` and is changed with
    // the rest. A `held` that is not in this year leaves every record to be locked.
    for (int64_t r : records)
        if (r != held) others.push_back(r);
    // Declared before the transaction, so it is destroyed after it: the locks outlast the commit
    // or the abandoned change.
    frame::HeldRecords locks(c, "nl_pd");
    if (!locks.lock(others))
        return Done::refused("An account period of " + text::trim(year) + " is in use by another user, the year was not " +
                             done + ".  Please try again later.  ");
    db::Transaction tx(pd.database());
    // An empty string means the change went through. Any other text returns before the commit, so
    // nothing of a half-done year is kept.
    if (std::string why = change(pd, records); !why.empty()) return Done::refused(why);
    tx.commit();
    return true;
}

// Writes the slots' values under record locks of just those slots, in one transaction.
Done store_slots(const Book& c, const std::vector<std::pair<data::SettingSlot, Value>>& values, const std::string& held) {
    // Here `held` is the refusal's text, not a record number as in change_year.
    frame::SlotValues wanted;
    for (const auto& [slot, v] : values) wanted[frame::key_of(slot)] = v;
    if (!frame::write_slot_values(c, {}, wanted)) return Done::refused(held);
    return true;
}

}  // namespace

frame::Result<int64_t> save_period(const Book& c, int64_t recno, const PeriodEntry& p) {
    using Saved = frame::Result<int64_t>;
    frame::Borrowed tables(c.data);
    db::Cursor& pd = tables.open("nl_pd");
    // Opened before the duplicate check, so that the check and the append belong to one
    // transaction.
    db::Transaction tx(pd.database());
    if (recno == 0) {
        pd.set_order(nl_pd::by_year_period);
        // The key is year and period joined at fixed width: "2024" and " 3" give "2024 3". An
        // unpadded "3" would give "20243" and miss the existing period.
        if (pd.seek_exact(p.year + p.period)) return Saved::refused("This account period already exists.  ");
        pd.append_blank();
        recno = pd.recno();
    } else if (!on_held_period(pd, recno)) {
        return Saved::refused(period_not_found);
    }
    // Both branches leave pd standing on the record to write, so one replace serves a new period
    // and an edited one.
    pd.replace({{nl_pd::pd_year, Value(p.year)},
                {nl_pd::pd_period, Value(p.period)},
                {nl_pd::pd_sdate, Value(p.start)},
                {nl_pd::pd_edate, Value(p.end)},
                {nl_pd::pd_desc, Value(p.desc)},
                {nl_pd::pd_open, Value(p.open)}});
    tx.commit();
    return recno;
}

// Returns the reason against removing the periods `going`, or an empty string when they may go. It
// sorts nl_pd into leaving and staying periods, then looks in each leaving span for a posting
// whose date no staying period covers. Coverage goes by the posting's date, not by the year and
// period stored on it.
std::string postings_left_without_period(const Book& c, const std::vector<int64_t>& going) {
    struct Span {
        Date start, end;
        std::string name;
    };
    std::vector<Span> leaving, staying;
    frame::Borrowed tables(c.data);
    db::Cursor& pd = tables.open("nl_pd");
    db::Cursor& th = tables.open("nl_th");
    pd.set_order(nl_pd::by_year_period);
    // Every year is read, since a period of another year may cover the same dates.
    for (pd.go_top(); !pd.eof(); pd.skip()) {
        Span s{pd.date(nl_pd::pd_sdate), pd.date(nl_pd::pd_edate),
               text::trim(pd.text(nl_pd::pd_period)) + "/" + pd.text(nl_pd::pd_year)};
        (std::find(going.begin(), going.end(), pd.recno()) != going.end() ? leaving : staying).push_back(s);
    }
    th.set_order(nl_th::by_date_leg);
    for (const Span& s : leaving) {
        // Blank or reversed dates make no range to search.
        if (s.start.blank() || s.end.blank() || s.end < s.start) continue;
        std::string found;
        th.scan_range(s.start.dtos(), s.end.dtos(), [&](db::Cursor& r) {
            // Postings with th_dlwho filled in do not stand in the way of the removal.
            if (!text::trim(r.text(nl_th::th_dlwho)).empty()) return true;
            const Date d = r.date(nl_th::th_tdate);
            // With 1 to 31 January leaving and 15 January to 14 February staying, a posting of 20
            // January is covered and the scan goes on, while one of 10 January stops it.
            for (const Span& k : staying)
                if (k.start <= d && d <= k.end) return true;  // another period keeps it
            found = s.name;
            return false;
        });
        if (!found.empty())
            return "Account period " + found + " holds postings, they would be left in no account period.  It can not "
                   "be deleted.  ";
    }
    return {};
}

frame::Result<bool> delete_period(const Book& c, int64_t recno) {
    frame::Borrowed tables(c.data);
    db::Cursor& pd = tables.open("nl_pd");
    db::Transaction tx(pd.database());
    if (std::string why = postings_left_without_period(c, {recno}); !why.empty()) return Done::refused(why);
    // Done after the check, which walks nl_pd itself, so that pd is sure to stand on `recno` when
    // the record is deleted.
    if (!on_held_period(pd, recno)) return Done::refused(period_not_found);
    pd.delete_record();
    tx.commit();
    return true;
}

frame::Result<bool> delete_year(const Book& c, std::string_view year, int64_t held) {
    return change_year(c, year, held, "deleted", [&](db::Cursor& pd, const std::vector<int64_t>& records) {
        // The whole year is passed at once: checked one by one, two overlapping periods of the
        // year would each count as covering the other's postings.
        if (std::string why = postings_left_without_period(c, records); !why.empty()) return why;
        for (int64_t r : records)
            if (pd.go(r)) pd.delete_record();
        return std::string();
    });
}

frame::Result<bool> set_year_open(const Book& c, std::string_view year, bool open, int64_t held) {
    return change_year(c, year, held, "changed", [&](db::Cursor& pd, const std::vector<int64_t>& records) {
        // Periods that already have the wanted state are written too, and one that can not be
        // reached is passed over.
        for (int64_t r : records)
            if (pd.go(r)) pd.replace(nl_pd::pd_open, Value(open ? "Y" : "N"));
        return std::string();
    });
}

frame::Result<bool> store_period_settings(const Book& c, int periods, int type, std::optional<bool> on_demand) {
    std::vector<std::pair<data::SettingSlot, Value>> values = {
        {data::ac_st::nl_periods_in_year, Value(Decimal(periods))}, {data::ac_st::nl_period_type, Value(Decimal(type))}};
    // Without a value the slot is left out of the write, so the stored choice stays as it is.
    if (on_demand) values.push_back({data::ac_st::nl_auto_periods, Value(Decimal(*on_demand ? 1 : 0))});
    return store_slots(c, values,
                       "The account period settings could not be saved: another user is changing the company "
                       "settings.  Please try again.  ");
}

frame::Result<bool> store_working_date(const Book& c, Date d) {
    return store_slots(c, {{data::ac_st::working_date, Value(d)}},
                       "The working date could not be saved: another user is changing the company settings.  Please "
                       "try again.  ");
}

}  // namespace acc::nominal
