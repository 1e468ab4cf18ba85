// Journals: read back from a posted group, posted as one group (also as the edit of an
// earlier group, in one transaction with its deletion and the link between the two),
// and the chain of versions a journal's edits leave.
#include "nominal/nl_journal.h"

#include <algorithm>

#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// Reads, checks, reverses and posts journals, and follows the links between their versions. An
// edit never rewrites the amounts of posted legs: post_journal deletes the old group, posts a new
// one and adds an nl_te row joining the two, all under one outer batch. Deleted legs stay in nl_th
// with th_dlwho filled, so reading and checking skip them while stamping and the history still
// find them. Group codes are padded to 8 here before they serve as keys.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
bool live(const db::Cursor& th) { return text::trim(th.text(nl_th::th_dlwho)).empty(); }

constexpr const char* in_use_text = "The journal is in use by another user or form.";

// The edit stamp of one moment, written on the legs of both versions of an edited journal.
struct EditStamp {
    std::string who;
    Date on;
    std::string at;
};

// Writes the stamp on the legs of `group` (deleted ones included); refused when another
// session holds one of them.
frame::Result<bool> stamp_group(const Book& c, const std::string& group, const EditStamp& e) {
    db::Cursor& th = c.data.get("nl_th");
    th.set_order(nl_th::by_group);
    // Record numbers are gathered first, so the writes below do not touch records while the scan
    // is still running over them.
    std::vector<int64_t> legs;
    th.scan(group, [&](db::Cursor& r) {
        legs.push_back(r.recno());
        return true;
    });
    frame::HeldRecords held(c);  // the old legs are held since before the transaction, the new ones are its own
    for (int64_t recno : legs) {
        if (!th.go(recno)) continue;
        if (!held.lock("nl_th", recno, frame::LockWait::once))
            return frame::Result<bool>::refused(in_use_text);
        th.replace({{nl_th::th_ewho, Value(e.who)}, {nl_th::th_edate, Value(e.on)}, {nl_th::th_etime, Value(e.at)}});
    }
    return true;
}

// Marks legs reconciled: leg number and who marked it.
frame::Result<bool> mark_reconciled(const Book& c, const std::vector<std::pair<std::string, std::string>>& marks) {
    if (marks.empty()) return true;
    db::Cursor& th = c.data.get("nl_th");
    th.set_order(nl_th::by_leg);
    frame::HeldRecords held(c);  // legs of the group being posted: nobody else has them
    for (const auto& [n, who] : marks) {
        if (!th.seek_exact(n)) continue;
        if (!held.lock("nl_th", th.recno(), frame::LockWait::once)) return frame::Result<bool>::refused(in_use_text);
        // The name is cut to 6 characters, as the user is in the edit and deletion stamps.
        th.replace(nl_th::th_rwho, Value(text::left(who, 6)));
    }
    return true;
}

}  // namespace

// Gives nothing when the group is unknown or has no live leg left. Date, reference and notes come
// from the first live leg, since post_journal writes the same ones on each leg.
std::optional<Journal> read_journal(const Book& c, std::string_view group) {
    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_group);
    Journal j;
    bool first = true;
    th->scan(code8(group), [&](db::Cursor& r) {
        if (!live(r)) return true;
        if (first) {
            j.date = r.date(nl_th::th_tdate);
            j.reference = text::trim(r.text(nl_th::th_tcode));
            j.notes = r.text(nl_th::th_notes);
            first = false;
        }
        JournalLeg leg;
        leg.ncode = r.text(nl_th::th_ncode);
        leg.desc = text::trim(r.text(nl_th::th_desc));
        leg.dept = text::trim(r.text(nl_th::th_dept));
        leg.debit = r.number(nl_th::th_debit);
        leg.credit = r.number(nl_th::th_credit);
        leg.tax_code = text::trim(r.text(nl_th::th_tx1code));
        leg.txtype = text::trim(r.text(nl_th::th_txtype));
        leg.curr = r.text(nl_th::th_curr);
        leg.cdebit = r.number(nl_th::th_cdebit);
        leg.ccredit = r.number(nl_th::th_ccredit);
        leg.adebit = r.number(nl_th::th_adebit);
        leg.acredit = r.number(nl_th::th_acredit);
        leg.reconciled_by = text::trim(r.text(nl_th::th_rwho));
        leg.reconciled = !leg.reconciled_by.empty();
        j.legs.push_back(std::move(leg));
        return true;
    });
    if (j.legs.empty()) return std::nullopt;
    return j;
}

// Works on its own copy, so the caller's journal is untouched. Sides are swapped, not negated: a
// debit of 100 becomes a credit of 100 in all three pairs of amounts. Tax codes and reconciled
// marks stay as they were.
Journal reversed(Journal j) {
    for (JournalLeg& l : j.legs) {
        std::swap(l.debit, l.credit);
        std::swap(l.cdebit, l.ccredit);
        std::swap(l.adebit, l.acredit);
    }
    return j;
}

// Carries over what the posted leg held when account, debit and credit are all the same. A line
// still at debit 100 keeps its old currency figures and its reconciled mark; changed to 120 it
// keeps whatever the caller put in it. A different description or department does not count as a
// change.
void keep_unchanged_line(JournalLeg& line, const JournalLeg& was) {
    if (was.ncode != line.ncode || was.debit != line.debit || was.credit != line.credit) return;
    line.curr = was.curr;
    line.cdebit = was.cdebit;
    line.ccredit = was.ccredit;
    line.adebit = was.adebit;
    line.acredit = was.acredit;
    line.reconciled = was.reconciled;
    line.reconciled_by = was.reconciled_by;
}

frame::Result<bool> may_edit_journal(const Book& c, std::string_view group) {
    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_group);
    std::string why;
    bool any = false;
    th->scan(code8(group), [&](db::Cursor& r) {
        if (!live(r)) return true;
        any = true;
        // nl_allow_tran_edit below tests the tax return and the date as well, but gives only yes
        // or no. Asking those two first lets the user see the exact reason. The scan stops at the
        // first leg that objects.
        if (!r.date(nl_th::th_taxrep).blank()) {
            why = "This journal has been included in a " + c.company().app_tax + " return and can not be edited.";
            return false;
        }
        if (!frame::check_date_ok(c, Value(r.date(nl_th::th_tdate)))) {
            why = "This journal is dated in a closed or missing account period and can not be edited.";
            return false;
        }
        if (!nl_allow_tran_edit(c, r.date(nl_th::th_tdate), r.text(nl_th::th_source), r.date(nl_th::th_taxrep))) {
            why = "You are not allowed to edit this journal.";
            return false;
        }
        return true;
    });
    // A group that was not found ends here too, as no live leg was seen.
    if (!any) return frame::Result<bool>::refused("This journal has been deleted and can not be edited.");
    if (!why.empty()) return frame::Result<bool>::refused(why);
    return true;
}

frame::Result<std::string> post_journal(const Book& c, const Journal& j, std::string_view replaces) {
    using R = frame::Result<std::string>;
    const std::string old_group = replaces.empty() ? std::string() : code8(replaces);
    const std::string te = old_group.empty() ? std::string() : frame::check_open(c, "nl_te");
    // Closes nl_te on every way out. Being declared before the batch, it is destroyed after it, so
    // the table stays open until the transaction has ended.
    struct CloseTe {
        const Book& c;
        const std::string& h;
        ~CloseTe() { frame::check_close(c, h); }
    } close_te{c, te};

    // The cash accounts of its legs, and the legs of the group it replaces, are held
    // before the transaction.
    frame::HeldRecords held(c);
    std::vector<std::string> accounts;
    for (const JournalLeg& l : j.legs) accounts.push_back(l.ncode);
    frame::Result<bool> ok = hold_cash_accounts(c, held, accounts);
    // Taken only once the cash accounts are held; it also holds the cash accounts of the old legs,
    // which the deletion will change.
    if (ok && !old_group.empty()) ok = hold_group_legs(c, held, old_group);
    if (!ok) return R::refused(ok.reason());

    PostingBatch batch(c);  // the deletion, the new group and the link: one transaction
    const DateTime now = c.now();
    const EditStamp stamp{text::left(c.user, 6), now.date(), now.time_text()};
    if (!old_group.empty()) {
        // The deletion runs inside the batch opened above, so a later refusal returns without the
        // outer commit and the old journal stays in the books.
        const frame::Result<bool> gone = nl_delete_batch(c, old_group);
        if (!gone) return R::refused(gone.reason());
        // The call succeeded but found no live group to delete. Going on would post a second
        // replacement for a journal that is already gone.
        if (!*gone) return R::refused("The journal was deleted or changed by another user meanwhile.");
        if (frame::Result<bool> stamped = stamp_group(c, old_group, stamp); !stamped) return R::refused(stamped.reason());
    }
    std::string code;
    {
        // The group lives in its own block so that it is finished before the outer batch commits;
        // its code is copied out for the link and the return value.
        PostingGroup g(c);
        std::vector<std::pair<std::string, std::string>> to_mark;
        for (const JournalLeg& l : j.legs) {
            NlPostMore more;
            if (!j.notes.empty()) more.notes = j.notes;
            if (!l.txtype.empty()) {
                more.txtype = l.txtype;
                more.tx1code = l.tax_code;
            }
            // Currency amounts are passed only when the leg names a currency. Legs from
            // read_journal always have it set, even to blank text, so their stored figures go
            // along.
            if (l.curr) {
                more.curr = l.curr;
                more.cdebit = l.cdebit;
                more.ccredit = l.ccredit;
            }
            more.adebit = l.adebit;
            more.acredit = l.acredit;
            const std::string n = g.post(l.ncode, source::journal, j.date, l.desc, l.dept, j.reference, l.debit,
                                         l.credit, more);
            // A blank number means the leg was not posted, so there is nothing to mark. A
            // reconciled leg without a name is marked by the current user.
            if (l.reconciled && !text::trim(n).empty())
                to_mark.push_back({n, l.reconciled_by.empty() ? c.user : l.reconciled_by});
        }
        // Marks and stamps look the new legs up in nl_th, so they must wait until the loop has
        // posted them.
        frame::Result<bool> done = mark_reconciled(c, to_mark);
        if (done && !old_group.empty()) done = stamp_group(c, g.code(), stamp);
        if (!done) return R::refused(done.reason());
        code = g.code();
        if (done = g.commit(); !done) return R::refused(done.reason());
    }
    // If 57 replaces 41, the row holds te_lpost 57 and te_opost 41; journal_history walks these
    // pairs in both directions.
    if (!old_group.empty())
        c.data.get("nl_te").append({{nl_te::te_lpost, Value(code)}, {nl_te::te_opost, Value(old_group)}});
    batch.commit();
    return code;
}

// Any version of a journal leads to the same list, oldest first. With 57 replacing 41 and 63
// replacing 57, asking for 57 goes back to 41, then on to 63, and gives 41, 57, 63.
std::vector<JournalVersion> journal_history(const Book& c, std::string_view group) {
    frame::TableVisit te(c, "nl_te");
    std::vector<std::string> chain{code8(group)};
    // Back to the first version (order 1: te_lpost -> te_opost), then forward to the
    // latest (order 2: te_opost -> te_lpost).
    auto walk = [&](const db::IndexOrder& order, std::string_view next_field, bool backwards) {
        te->set_order(order);
        for (size_t guard = 0; guard < 10000; ++guard) {
            std::string next;
            te->scan(backwards ? chain.front() : chain.back(), [&](db::Cursor& r) {
                next = r.text(next_field);
                // One link per step is enough, so the scan ends at its first row.
                return false;
            });
            // A group already in the chain ends the walk, so links that form a circle can not
            // repeat; the guard caps the steps as well.
            if (next.empty() || std::find(chain.begin(), chain.end(), next) != chain.end()) return;
            if (backwards) chain.insert(chain.begin(), next);
            else chain.push_back(next);
        }
    };
    walk(nl_te::by_new_group, nl_te::te_opost, true);
    // The backward walk inserts only at the front, so the last entry is still the group asked for
    // and the forward walk starts from it.
    walk(nl_te::by_old_group, nl_te::te_lpost, false);

    frame::TableVisit th(c, "nl_th");
    th->set_order(nl_th::by_group);
    std::vector<JournalVersion> out;
    for (const std::string& g : chain) {
        JournalVersion v;
        v.group = g;
        th->scan(g, [&](db::Cursor& r) {
            if (v.posted_by.empty()) {
                v.posted_by = text::trim(r.text(nl_th::th_cwho));
                v.posted_on = r.date(nl_th::th_pdate);
                v.posted_at = text::trim(r.text(nl_th::th_ptime));
            }
            if (v.edited_by.empty() && !text::trim(r.text(nl_th::th_ewho)).empty()) {
                v.edited_by = text::trim(r.text(nl_th::th_ewho));
                v.edited_on = r.date(nl_th::th_edate);
                v.edited_at = text::trim(r.text(nl_th::th_etime));
            }
            // One undeleted leg makes the version live.
            if (live(r)) v.live = true;
            // Deleted legs are summed too, so a replaced version still shows its total.
            v.debit += r.number(nl_th::th_debit);
            return true;
        });
        out.push_back(std::move(v));
    }
    return out;
}

int new_cash_reconcile_option(const Book& c) {
    const int n = static_cast<int>(frame::read_setting(c, data::ac_st::nl_new_cash_reconcile).trunc().to_int64());
    // Anything but 2 or 3 counts as 1, so 0 and 7 both give 1; fractions are dropped first, so 2.9
    // gives 2.
    return n == 2 || n == 3 ? n : 1;
}

}  // namespace acc::nominal
