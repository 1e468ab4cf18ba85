// Posting the due occurrences of a recurring journal (nl_rh with its lines nl_rd).
//
// A run is one posting batch: each occurrence is a posting group of its own inside it,
// and the journal's next date and count are written in the same transaction, so a run
// that dies posts nothing twice and loses nothing. The journal record is locked (after
// the transaction began) for the whole run, so two users cannot post the same journal
// at once; the user hears of a refused lock once the transaction has ended. The cash
// accounts its lines post to are held before the transaction begins.
#include <vector>

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

struct Line {
    std::string ncode, dept, notes, tx1code, txtype;
    Decimal debit, credit;
};

std::vector<Line> journal_lines(db::Cursor& rd, const std::string& rcode) {
    std::vector<Line> lines;
    rd.set_order(nl_rd::by_journal_line);
    rd.scan(rcode, [&](db::Cursor& r) {
        lines.push_back({r.text(nl_rd::rd_ncode), r.text(nl_rd::rd_dept), r.text(nl_rd::rd_notes), r.text(nl_rd::rd_tx1code),
                         r.text(nl_rd::rd_txtype), r.number(nl_rd::rd_debit), r.number(nl_rd::rd_credit)});
        return true;
    });
    return lines;
}

int whole(const Decimal& v) { return static_cast<int>(v.trunc().to_int64()); }

}  // namespace

frame::Result<bool> nl_recurring_journal(const Book& c, std::optional<Date> denddate) {
    frame::KeepSelection keep(c.data);
    db::Cursor& rh = c.data.select("nl_rh");
    const std::string rcode = rh.text(nl_rh::rh_rcode);
    const Date end = denddate && !denddate->blank() ? *denddate : c.company().app_prd_edate;
    const std::vector<Line> lines = journal_lines(c.data.get("nl_rd"), rcode);
    std::vector<std::string> told;  // warnings of the run, told once its transaction has ended
    bool locked = false;
    {
        // The cash accounts of its lines are held before the transaction.
        frame::HeldRecords held(c);
        std::vector<std::string> accounts;
        for (const Line& l : lines) accounts.push_back(l.ncode);
        if (frame::Result<bool> ok = hold_cash_accounts(c, held, accounts); !ok) {
            const std::string why = "Recurring transaction ref. " + text::trim(rcode) + ": " + ok.reason() + "  Can not post it.";
            c.host.tell(why, "Record locked", frame::Tone::exclamation);
            return frame::Result<bool>::refused(why);
        }
        // The transaction first, the journal's record lock after it (one attempt).
        PostingBatch batch(c, PostingBatch::Legs::at_commit);
        if (!held.lock(rh, frame::LockWait::once)) {
            locked = true;
        } else {
            Date next = rh.date(nl_rh::rh_ndate);
            if (next.blank()) next = rh.date(nl_rh::rh_sdate);
            const Date last = rh.date(nl_rh::rh_edate);
            const int total = whole(rh.number(nl_rh::rh_tpost));
            int posted = whole(rh.number(nl_rh::rh_npost));
            const int every = whole(rh.number(nl_rh::rh_every));
            const bool weeks = whole(rh.number(nl_rh::rh_period)) == 1;
            const std::string desc = rh.text(nl_rh::rh_desc);
            auto due = [&] {
                if (next.blank() || next > end) return false;
                return total == 0 ? !last.blank() && next <= last : posted < total;
            };
            while (due()) {
                bool posted_now = false;
                if (frame::check_date_ok(c, Value(next))) {
                    PostingGroup g(c);
                    for (const Line& l : lines)
                        g.post(l.ncode, source::recurring, next, desc, l.dept, rcode, l.debit, l.credit,
                               {.notes = l.notes, .tx1code = l.tx1code, .txtype = l.txtype});
                    if (const frame::Result<bool> done = g.commit(); !done) {
                        // Nothing of the occurrence was posted; it stays due for a later run.
                        told.push_back("Recurring transaction ref. " + text::trim(rcode) + ": " + done.reason());
                        break;
                    }
                    ++posted;
                    posted_now = true;
                } else {
                    told.push_back("Recurring transaction ref. " + text::trim(rcode) + " was not posted for " +
                                   next.dtoc(c.date_format()) + ": the date is in no open account period.");
                }
                if (every < 1) {
                    // Without an interval the date cannot move on: the run stops here, and
                    // the journal ends with the occurrence once it has been posted.
                    if (posted_now) rh.replace(nl_rh::rh_tpost, Value(Decimal(posted)));
                    break;
                }
                next = weeks ? next.add_days(7 * every) : frame::add_month(next, every);
            }
            rh.replace({{nl_rh::rh_ndate, Value(next)}, {nl_rh::rh_npost, Value(Decimal(posted))}});
            batch.commit();
        }
    }
    if (locked) {
        const std::string why =
            "Recurring transaction ref. " + text::trim(rcode) + " is locked by another form or user?  Can not post it.";
        c.host.tell(why, "Record locked", frame::Tone::exclamation);
        return frame::Result<bool>::refused(why);
    }
    for (const std::string& w : told) frame::warning(c, w);
    return true;
}

}  // namespace acc::nominal
