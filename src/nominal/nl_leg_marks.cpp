// What the windows change in the ledger besides posting: a leg's reconciliation mark and
// its notes, and the deletion of an account without postings. Each change is one
// transaction of the company database; record locks are taken before the transaction
// begins (the lock order of the database layer), and what is tried inside it is tried
// once.
#include "frame/procs/data_access.h"
#include "nominal/nl_accounts.h"
#include "nominal/nl_proc.h"
#include "frame/procs/record_holds.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

const char* const leg_not_found = "Transaction could not be found?     ";

// The live leg `ntran` current in th (order 2); false when there is none.
bool find_live_leg(db::Cursor& th, std::string_view ntran) {
    th.set_order(nl_th::by_leg);
    return th.seek_exact(ntran) && text::trim(th.text(nl_th::th_dlwho)).empty();
}

// Waits for the leg's lock, letting the host breathe; false when the leg went meanwhile.
bool lock_leg(const Book& c, db::Cursor& th) {
    return th.lock_record_wait([&] {
        c.host.breathe();
        return true;
    });
}

}  // namespace

frame::Result<Reconciled> set_reconciled(const Book& c, std::string_view ntran, std::string_view who,
                                         bool cross_cash_legs) {
    frame::Borrowed tables(c.data);
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ac = tables.open("nl_ac");
    if (!find_live_leg(th, ntran) || !lock_leg(c, th)) return frame::Result<Reconciled>::refused(leg_not_found);
    const Value mark(text::pad_right(text::left(who, 6), 6));
    const int64_t leg = th.recno();
    Reconciled out;
    out.group = th.text(nl_th::th_post);
    db::Transaction tx(th.database());
    try {
        th.refresh();
        if (!text::trim(th.text(nl_th::th_dlwho)).empty()) {
            th.unlock_record();
            return frame::Result<Reconciled>::refused(leg_not_found);
        }
        th.replace(nl_th::th_rwho, mark);
        th.unlock_record();
    } catch (...) {
        th.unlock_record();
        throw;
    }
    if (cross_cash_legs && !text::trim(out.group).empty()) {
        std::vector<int64_t> legs;
        th.set_order(nl_th::by_group);
        th.scan(out.group, [&](db::Cursor& t) {
            if (t.recno() != leg && text::trim(t.text(nl_th::th_dlwho)).empty()) legs.push_back(t.recno());
            return true;
        });
        ac.set_order(nl_ac::by_code);
        for (int64_t recno : legs) {
            if (!th.go(recno) || !ac.seek_exact(th.text(nl_th::th_ncode)) || ac.text(nl_ac::ac_cash) != "Y") continue;
            if (!th.lock_record()) {
                out.held.push_back("N" + text::ltrim(th.text(nl_th::th_ntran)));
                continue;
            }
            try {
                th.replace(nl_th::th_rwho, mark);
            } catch (...) {
                th.unlock_record();
                throw;
            }
            th.unlock_record();
        }
    }
    tx.commit();
    return out;
}

frame::Result<bool> set_leg_notes(const Book& c, std::string_view ntran, const std::string& notes) {
    frame::Borrowed tables(c.data);
    db::Cursor& th = tables.open("nl_th");
    th.set_order(nl_th::by_leg);
    if (!th.seek_exact(ntran) || !lock_leg(c, th)) return frame::Result<bool>::refused(leg_not_found);
    try {
        db::Transaction tx(th.database());
        th.refresh();
        th.replace(nl_th::th_notes, Value(notes));
        tx.commit();
    } catch (...) {
        th.unlock_record();
        throw;
    }
    th.unlock_record();
    return true;
}

frame::Result<bool> delete_account(const Book& c, std::string_view ncode) {
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("nl_ac");
    db::Cursor& ap = tables.open("nl_ap");
    db::Cursor& th = tables.open("nl_th");
    ac.set_order(nl_ac::by_code);
    if (!ac.seek_exact(ncode)) return frame::Result<bool>::refused("Could not locate this account?  ");
    const int64_t account = ac.recno();
    auto totals_rows = [&] {
        std::vector<int64_t> rows;
        ap.set_order(nl_ap::by_account_period);
        ap.scan(ncode, [&](db::Cursor& r) {
            rows.push_back(r.recno());
            return true;
        });
        return rows;
    };
    const std::vector<int64_t> totals = totals_rows();
    // The period totals need no row locks: every writer of nl_ap writes inside a
    // transaction holding the database, as this one does.
    frame::HeldRecords account_lock(c, "nl_ac");
    if (!account_lock.lock({account}))
        return frame::Result<bool>::refused(account_held_message(c.company()));
    db::Transaction tx(ac.database());
    // Postings may have arrived since the window showed the account: an account with
    // live postings is never deleted, so that every posting group keeps its legs.
    bool live = false;
    th.set_order(nl_th::by_account_date);
    th.scan(ncode, [&](db::Cursor& r) {
        if (text::trim(r.text(nl_th::th_dlwho)).empty()) live = true;
        return !live;
    });
    if (live || totals_rows() != totals)
        return frame::Result<bool>::refused("Can not delete this account as it has transactions.  ");
    for (int64_t n : totals)
        if (ap.go(n)) ap.delete_record();
    if (!ac.go(account)) return frame::Result<bool>::refused("Could not locate this account?  ");
    const DateTime now = c.now();
    ac.replace({{nl_ac::ac_ddate, Value(now.date())},
                {nl_ac::ac_dtime, Value(text::left(now.time_text(), 5))},
                {nl_ac::ac_dwho, Value(c.user)},
                {nl_ac::ac_rlock, Value(std::string())}});
    ac.delete_record();
    tx.commit();
    return true;
}

}  // namespace acc::nominal
