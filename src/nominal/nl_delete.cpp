// Deleting posting groups and the rules that decide whether a posting may be edited or
// deleted.
//
// A deletion is posting work: it runs in one transaction of the company database (a
// posting scope), so a group is deleted whole or not at all, and its period totals and
// cash balances are taken down with it by subtracting under the row's lock.
#include <algorithm>
#include <iterator>
#include <vector>

#include "data/tables_company.h"
#include "frame/procs/cleared_rows.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "nominal/internal/nl_internal.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

bool gbr_wording(const frame::CompanyContext& co) { return co.app_sl == "Sales Ledger"; }

std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

bool live(const db::Cursor& th) { return text::trim(th.text(nl_th::th_dlwho)).empty(); }

std::string leg_in_use_text(const Book& c, const db::Cursor& th) {
    return c.company().app_nl + " transaction " + text::trim(th.text(nl_th::th_ntran)) +
           " is in use by another user or form.";
}

// The legs of a deletion: the group of leg `cntran` (the leg alone when it has none),
// in order 4; empty when the leg is not found or not live. Leaves nl_th in order 4.
std::vector<int64_t> legs_to_delete(db::Cursor& th, std::string_view cntran) {
    th.set_order(nl_th::by_leg);
    std::vector<int64_t> legs;
    if (!th.seek_exact(code8(cntran)) || !live(th)) {
        th.set_order(nl_th::by_group);
        return legs;
    }
    const std::string group = th.text(nl_th::th_post);
    th.set_order(nl_th::by_group);
    if (text::trim(group).empty()) {
        legs.push_back(th.recno());
    } else {
        th.scan(group, [&](db::Cursor& r) {
            legs.push_back(r.recno());
            return true;
        });
    }
    return legs;
}

// Holds the legs and their cash accounts (bounded wait before the transaction's first
// write, one attempt after it).
frame::Result<bool> hold_legs(const Book& c, frame::HeldRecords& held, db::Cursor& th, const std::vector<int64_t>& legs) {
    std::vector<std::string> accounts;
    for (int64_t recno : legs) {
        if (!held.lock("nl_th", recno)) {
            th.go(recno);
            return frame::Result<bool>::refused(leg_in_use_text(c, th));
        }
        if (th.go(recno)) accounts.push_back(th.text(nl_th::th_ncode));
    }
    return hold_cash_accounts(c, held, accounts);
}

// Takes one live leg out of the books: its totals row and its cash account lose its
// amounts, and the leg is stamped deleted. The leg and its cash account are held
// throughout (by the caller before the transaction; here, one attempt, for those it did
// not hold). Totals rows need no lock: every writer of nl_ap writes holding the database.
// Refused when another session took the leg or its cash account meanwhile: the caller's
// transaction then rolls back whole.
frame::Result<bool> delete_leg(const Book& c, frame::HeldRecords& held, db::Cursor& th, db::Cursor& ac, db::Cursor& ap) {
    if (!held.lock("nl_th", th.recno(), frame::LockWait::once)) return frame::Result<bool>::refused(leg_in_use_text(c, th));
    th.refresh();
    if (!live(th)) return true;
    const std::string ncode = th.text(nl_th::th_ncode);
    const Decimal debit = th.number(nl_th::th_debit), credit = th.number(nl_th::th_credit);
    const Decimal adebit = th.number(nl_th::th_adebit), acredit = th.number(nl_th::th_acredit);
    ac.set_order(nl_ac::by_code);
    const bool account = ac.seek_exact(ncode);
    const bool cash = account && ac.text(nl_ac::ac_cash) == "Y";

    if (!text::trim(th.text(nl_th::th_year)).empty()) {
        ap.set_order(nl_ap::by_account_period);
        if (ap.seek_exact(ncode + th.text(nl_th::th_year) + th.text(nl_th::th_period))) {
            PeriodTotal t = PeriodTotal::read(ap);
            t.trans = t.trans - Decimal(1);
            t.debit = (t.debit - debit).round(2);
            t.credit = (t.credit - credit).round(2);
            t.cdebit = (t.cdebit - adebit).round(2);
            t.ccredit = (t.ccredit - acredit).round(2);
            ap.replace(t.amounts(cash));
        }
    }
    if (cash) {
        if (!held.lock("nl_ac", ac.recno(), frame::LockWait::once))
            return frame::Result<bool>::refused(detail::account_in_use_text(c, ncode));
        ac.refresh();
        ac.replace({{nl_ac::ac_cshbal, Value((ac.number(nl_ac::ac_cshbal) - (debit - credit)).round(2))},
                    {nl_ac::ac_ccshbal, Value((ac.number(nl_ac::ac_ccshbal) - (adebit - acredit)).round(2))}});
    }
    const DateTime now = c.now();
    th.replace({{nl_th::th_dldate, Value(now.date())},
                {nl_th::th_dltime, Value(now.time_text())},
                {nl_th::th_dlwho, Value(text::left(c.user, 6))},
                {nl_th::th_log, Value(frame::add_log(c, th.text(nl_th::th_log), "Deleted"))}});
    return true;
}

// The sources whose legs the company settings may keep from being edited or deleted.
bool ledger_source(const frame::CompanyContext& s, const std::string& source) {
    static const char* const others[] = {"STK", "INV", "POS", "WS ", "PR "};
    if (source == nl_sales_source(s) || source == nl_purchase_source(s)) return true;
    return std::any_of(std::begin(others), std::end(others), [&](const char* o) { return source == o; });
}

// The edit and delete test: `right` is whether the user's nominal-ledger rights allow
// it, `slot` the company setting that may forbid it for ledger postings.
bool allowed(const Book& c, Date ctdate, std::string_view csource, Date ctaxrep, bool right, data::NumberSlot slot) {
    if (!frame::check_date_ok(c, Value(ctdate))) return false;
    if (!right) return false;
    if (!ctaxrep.blank()) return false;
    const std::string source = text::pad_right(text::left(csource, 3), 3);
    return !(ledger_source(c.company(), source) && frame::read_setting(c, slot).trunc().is_zero());
}

bool allowed_current(const Book& c, bool right, data::NumberSlot slot) {
    db::Cursor& th = c.data.get("nl_th");
    return allowed(c, th.date(nl_th::th_tdate), th.text(nl_th::th_source), th.date(nl_th::th_taxrep), right, slot);
}

}  // namespace

std::string nl_sales_source(const frame::CompanyContext& co) { return gbr_wording(co) ? "SL " : "AR "; }
std::string nl_purchase_source(const frame::CompanyContext& co) { return gbr_wording(co) ? "PL " : "AP "; }
std::string nl_sales_source(const frame::Session& s) { return nl_sales_source(s.company()); }
std::string nl_purchase_source(const frame::Session& s) { return nl_purchase_source(s.company()); }

frame::Result<bool> nl_delete_transaction(const Book& c, std::string_view cntran) {
    // The legs and their cash accounts are held before the transaction.
    frame::HeldRecords held(c);
    {
        frame::TableVisit th(c, "nl_th");
        const std::vector<int64_t> legs = legs_to_delete(*th, cntran);
        if (legs.empty()) return false;
        if (frame::Result<bool> ok = hold_legs(c, held, *th, legs); !ok) return ok;
    }
    PostingBatch scope(c);  // one transaction; the posting tables stay open in c.data for it
    db::Cursor& th = c.data.get("nl_th");
    db::Cursor& ac = c.data.get("nl_ac");
    db::Cursor& ap = c.data.get("nl_ap");
    ac.set_order(nl_ac::by_code);
    ap.set_order(nl_ap::by_account_period);
    // Read again under the database: another user may have deleted it meanwhile.
    const std::vector<int64_t> legs = legs_to_delete(th, cntran);
    if (legs.empty()) return false;
    for (int64_t recno : legs) {
        if (!th.go(recno)) continue;
        // A leg or cash account another session took meanwhile: the batch rolls back.
        if (frame::Result<bool> gone = delete_leg(c, held, th, ac, ap); !gone) return gone;
    }
    scope.commit();
    return true;
}

frame::Result<bool> hold_group_legs(const Book& c, frame::HeldRecords& held, std::string_view cpost) {
    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_group);
    const std::string group = code8(cpost);
    if (text::trim(group).empty() || !th->seek_exact(group)) return true;
    const std::vector<int64_t> legs = legs_to_delete(*th, th->text(nl_th::th_ntran));
    return hold_legs(c, held, *th, legs);
}

frame::Result<bool> nl_delete_batch(const Book& c, std::string_view cpost) {
    std::string first;
    {
        frame::TableVisit th(c, "nl_th");
        th->set_order(nl_th::by_group);
        const std::string group = code8(cpost);
        if (!text::trim(group).empty() && th->seek_exact(group)) first = th->text(nl_th::th_ntran);
    }
    if (first.empty()) return false;
    return nl_delete_transaction(c, first);
}

bool nl_allow_tran_edit(const Book& c) { return allowed_current(c, c.rights().may_add(company::Area::nominal_ledger), slot::allow_edit); }
bool nl_allow_tran_edit(const Book& c, Date ctdate, std::string_view csource, Date ctaxrep) {
    return allowed(c, ctdate, csource, ctaxrep, c.rights().may_add(company::Area::nominal_ledger), slot::allow_edit);
}
bool nl_allow_tran_delete(const Book& c) { return allowed_current(c, c.rights().may_delete(company::Area::nominal_ledger), slot::allow_delete); }
bool nl_allow_tran_delete(const Book& c, Date ctdate, std::string_view csource, Date ctaxrep) {
    return allowed(c, ctdate, csource, ctaxrep, c.rights().may_delete(company::Area::nominal_ledger), slot::allow_delete);
}

frame::Result<RemovedLegs> nl_remove_deleted_legs(const Book& c, Date cutoff) {
    using R = frame::Result<RemovedLegs>;
    if (cutoff.blank()) return RemovedLegs{};
    frame::HeldRecords held(c);
    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_date_leg);
    // The deleted legs up to the cut-off by record number, and what the summary counts.
    RemovedLegs out;
    auto doomed = [&] {
        std::vector<int64_t> legs;
        out = RemovedLegs{};
        th->scan_range_fields("", cutoff.dtos(), {nl_th::th_debit, nl_th::th_credit},
                              {{nl_th::th_dlwho, db::FieldTest::not_blank}}, [&](int64_t recno, const std::vector<Value>& v) {
                                  legs.push_back(recno);
                                  out.debit = (out.debit + v[0].number()).round(2);
                                  out.credit = (out.credit + v[1].number()).round(2);
                                  return true;
                              });
        std::sort(legs.begin(), legs.end());
        out.count = static_cast<int64_t>(legs.size());
        return legs;
    };
    db::Transaction txn(th->database());
    // Read under the transaction, and again when another user's lock was waited for: one
    // undeleted meanwhile stays; one deleted meanwhile is taken when its lock is had at once.
    std::vector<int64_t> legs = doomed();
    if (!frame::hold_doomed(held, "nl_th", legs, doomed)) {
        th->go(held.refused());
        return R::refused(leg_in_use_text(c, *th));
    }
    th->delete_each_at(legs);
    txn.commit();
    return out;
}

}  // namespace acc::nominal
