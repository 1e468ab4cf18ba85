// Bringing back the deleted legs of a sales or purchase transaction (its undelete): each
// leg lives again under its own number and group, with the period totals and the cash
// balance its deletion took off, in one posting scope whose groups must balance again.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/internal/nl_rows.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

bool blank(const std::string& s) { return text::trim(s).empty(); }

std::string source_key(std::string_view csource, std::string_view ctcode) {
    return text::pad_right(text::left(csource, 3), 3) + text::pad_left(text::trim(ctcode), 8);
}

// A deleted leg of the transaction, as read in order 3.
struct DeletedLeg {
    int64_t recno;
    std::string group, ncode;
};

std::vector<DeletedLeg> deleted_legs(db::Cursor& th, const std::string& key) {
    std::vector<DeletedLeg> out;
    th.set_order(nl_th::by_source);
    th.scan(key, [&](db::Cursor& r) {
        if (!blank(r.text(nl_th::th_dlwho))) out.push_back({r.recno(), r.text(nl_th::th_post), r.text(nl_th::th_ncode)});
        return true;
    });
    return out;
}

std::string suspense_code(const Book& c) {
    frame::TableVisit st(c, "ac_st");
    return text::pad_right(text::left(frame::read_setting(*st, slot::suspense), 8), 8);
}

std::string locked_text(const Book& c, const db::Cursor& ac) {
    return c.company().app_nl + " account " + text::trim(ac.text(nl_ac::ac_accno)) + " locked?";
}

// The account a leg goes back to: its own, else the suspense account; false when neither
// is there. Leaves `ac` on it.
bool find_target(db::Cursor& ac, const std::string& ncode, const std::string& suspense) {
    ac.set_order(nl_ac::by_code);
    if (ac.seek_exact(ncode)) return true;
    return !blank(suspense) && ac.seek_exact(suspense);
}

// 5. The leg's account is gone and so is the suspense account.
std::string no_account_text(const Book& c, const db::Cursor& th) {
    const bool debit = !th.number(nl_th::th_debit).is_zero();
    return c.company().app_nl + (debit ? " account not found for debit transaction of " : " account not found for credit transaction of ") +
           frame::money_text(c.formats, th.number(debit ? nl_th::th_debit : nl_th::th_credit)) + " reference: " +
           text::trim(th.text(nl_th::th_desc)) + "\r\r" + restore_refused_text;
}

std::string suspense_text(const Book& c, const db::Cursor& th, const std::string& accno) {
    const bool debit = !th.number(nl_th::th_debit).is_zero();
    return "Original " + c.company().app_nl + " account not found, using suspense account " + accno +
           (debit ? " instead for debit posting of " : " instead for credit posting of ") +
           frame::money_text(c.formats, th.number(debit ? nl_th::th_debit : nl_th::th_credit)) + " reference: " +
           text::trim(th.text(nl_th::th_desc));
}

// Brings one deleted leg back (the current record of `th`): steps 3 to 8 of the restore.
frame::Result<bool> restore_leg(const Book& c, frame::HeldRecords& held, db::Cursor& th, db::Cursor& ac, db::Cursor& ap,
                                const std::string& suspense, RestoredLegs& out) {
    if (!held.lock("nl_th", th.recno(), frame::LockWait::once))
        return frame::Result<bool>::refused(c.company().app_nl + " transaction " + text::trim(th.text(nl_th::th_ntran)) +
                                            " is in use by another user or form.");
    th.refresh();
    if (blank(th.text(nl_th::th_dlwho))) return true;  // brought back meanwhile
    std::string ncode = th.text(nl_th::th_ncode);
    std::string log = frame::add_log(c, th.text(nl_th::th_log), "Undeleted");
    ac.set_order(nl_ac::by_code);
    if (!ac.seek_exact(ncode)) {
        if (!find_target(ac, ncode, suspense)) return frame::Result<bool>::refused(no_account_text(c, th));
        const std::string accno = text::trim(ac.text(nl_ac::ac_accno));
        out.notices.push_back(suspense_text(c, th, accno));
        ncode = ac.text(nl_ac::ac_ncode);
        log = frame::add_log(c, log, "Original account not found, using suspense account " + accno);
    }
    const Decimal debit = th.number(nl_th::th_debit), credit = th.number(nl_th::th_credit);
    const bool cash = ac.text(nl_ac::ac_cash) == "Y";
    const Decimal adebit = cash ? th.number(nl_th::th_adebit) : Decimal(), acredit = cash ? th.number(nl_th::th_acredit) : Decimal();
    const std::string year = th.text(nl_th::th_year), period = th.text(nl_th::th_period);
    // 7. A cash account's balances; an archived account is in use again.
    if (cash || ac.trimmed(nl_ac::ac_status) == "A") {
        if (!held.lock("nl_ac", ac.recno(), frame::LockWait::once)) return frame::Result<bool>::refused(locked_text(c, ac));
        ac.refresh();
        std::vector<db::Assignment> change = {{nl_ac::ac_status, Value(std::string())}};
        if (cash && !blank(year)) {
            change.push_back({nl_ac::ac_cshbal, Value((ac.number(nl_ac::ac_cshbal) + (debit - credit)).round(2))});
            change.push_back({nl_ac::ac_ccshbal, Value((ac.number(nl_ac::ac_ccshbal) + (adebit - acredit)).round(2))});
        }
        ac.replace(change);
    }
    // 8. The totals of the year and period the leg is filed under (none when it has no year).
    if (!blank(year)) {
        ap.set_order(nl_ap::by_account_period);
        if (ap.seek_exact(ncode + year + period)) {
            PeriodTotal t = PeriodTotal::read(ap);
            t.trans = t.trans + Decimal(1);
            t.debit = (t.debit + debit).round(2);
            t.credit = (t.credit + credit).round(2);
            t.cdebit = (t.cdebit + adebit).round(2);
            t.ccredit = (t.ccredit + acredit).round(2);
            ap.replace(t.amounts(cash));
        } else {
            ap.append(PeriodTotal{ncode, year, period, Decimal(1), debit, credit, adebit, acredit}.row());
        }
    }
    th.replace({{nl_th::th_ncode, Value(ncode)},
                {nl_th::th_dldate, Value(Date{})},
                {nl_th::th_dltime, Value(std::string())},
                {nl_th::th_dlwho, Value(std::string())},
                {nl_th::th_log, Value(log)}});
    ++out.count;
    return true;
}

}  // namespace

bool has_postings(const Book& c, std::string_view csource, std::string_view ctcode) {
    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_source);
    bool any = false;
    th->scan(source_key(csource, ctcode), [&](db::Cursor&) {
        any = true;
        return false;
    });
    return any;
}

std::string no_postings_text(const frame::CompanyContext& co) {
    return "No " + co.app_nl +
           " transactions could be found for this transaction?  Perhaps they've been deleted?  Can not undelete this "
           "transaction.  ";
}

frame::Result<bool> hold_deleted_postings(const Book& c, frame::HeldRecords& held, std::string_view csource,
                                          std::string_view ctcode) {
    const std::string suspense = suspense_code(c);
    frame::TableVisit th(c, "nl_th");
    frame::TableVisit ac(c, "nl_ac");
    std::vector<int64_t> legs, accounts;
    for (const DeletedLeg& l : deleted_legs(*th, source_key(csource, ctcode))) {
        legs.push_back(l.recno);
        if (find_target(*ac, l.ncode, suspense) && (ac->text(nl_ac::ac_cash) == "Y" || ac->trimmed(nl_ac::ac_status) == "A"))
            accounts.push_back(ac->recno());
    }
    for (int64_t recno : legs) {
        if (held.lock("nl_th", recno)) continue;
        th->go(recno);
        return frame::Result<bool>::refused(c.company().app_nl + " transaction " + text::trim(th->text(nl_th::th_ntran)) +
                                            " is in use by another user or form.");
    }
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    for (int64_t recno : accounts) {
        if (held.lock("nl_ac", recno)) continue;
        ac->go(recno);
        return frame::Result<bool>::refused(locked_text(c, *ac));
    }
    return true;
}

frame::Result<RestoredLegs> restore_deleted_postings(const Book& c, std::string_view csource, std::string_view ctcode) {
    using R = frame::Result<RestoredLegs>;
    const std::string key = source_key(csource, ctcode);
    const std::string suspense = suspense_code(c);
    frame::HeldRecords held(c);
    if (frame::Result<bool> ok = hold_deleted_postings(c, held, csource, ctcode); !ok) return R::refused(ok.reason());
    RestoredLegs out;
    PostingBatch scope(c);  // one transaction (a savepoint of the caller's); the posting tables stay open for it
    db::Cursor& th = c.data.get("nl_th");
    db::Cursor& ac = c.data.get("nl_ac");
    db::Cursor& ap = c.data.get("nl_ap");
    // Read again under the database, each group's legs together in the order first met.
    std::vector<std::string> groups;
    std::map<std::string, std::vector<int64_t>> by_group;
    for (const DeletedLeg& l : deleted_legs(th, key)) {
        auto [it, made] = by_group.try_emplace(l.group);
        if (made) groups.push_back(l.group);
        it->second.push_back(l.recno);
    }
    for (const std::string& group : groups) {
        // The group's live legs must balance once its legs are back.
        std::optional<PostingGroup> g;
        if (!blank(group)) g.emplace(c, PostingGroup::Existing{group});
        for (int64_t recno : by_group[group]) {
            if (!th.go(recno)) continue;
            if (frame::Result<bool> ok = restore_leg(c, held, th, ac, ap, suspense, out); !ok) return R::refused(ok.reason());
        }
        if (g)
            if (frame::Result<bool> ok = g->commit(); !ok) return R::refused(ok.reason());
    }
    scope.commit();
    return out;
}

}  // namespace acc::nominal
