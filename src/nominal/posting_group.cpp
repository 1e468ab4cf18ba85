// Posting scopes: the transaction a posting group (or a batch of groups) is written in,
// the balance check at its commit, and the warnings that wait for its end.
//
// The open scopes of a database environment form one stack, innermost last, kept in the
// environment's book state (frame::BookState), not in the process: two sessions of one
// process (two environments) keep theirs apart. nl_post finds the innermost group on its
// company database there. A scope nested in another on the same database is a savepoint
// of the outer one.
#include <algorithm>
#include <map>

#include "frame/procs/dates.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// The open scopes of one database environment, innermost last.
struct Scopes {
    std::vector<PostingScope*> open;

    static Scopes& of(const Book& b) { return b.state.get<Scopes>(); }
    PostingScope* outermost(db::Database& db) {
        for (PostingScope* p : open)
            if (&p->db_ == &db) return p;
        return nullptr;
    }
    PostingScope* innermost(db::Database& db) {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (&(*it)->db_ == &db) return *it;
        return nullptr;
    }
};

namespace {

// The tables posting reads and writes; a scope keeps them open in the caller's data
// session for its life, so its legs do not open and close them one by one.
constexpr const char* posting_tables[] = {"ac_st", "nl_ac", "nl_ap", "nl_th", "nl_pd", "ac_cd"};

std::string shown_code(const std::string& code) { return text::trim(code); }

// The account periods in order 1: first day, last day, year + period.
struct PeriodRow {
    Date start, end;
    std::string year_period;
};

// The account periods of one company database as postings look dates up in them, kept
// with its connection and read again once nl_pd may have changed (a write to it here,
// a rollback, another session's commit) or periods were made.
class PeriodCache {
public:
    const std::vector<PeriodRow>& rows(const Book& c, db::Database& db) {
        if (valid_ && db.unchanged("nl_pd", stamp_)) return rows_;
        const db::Database::ChangeStamp now = db.change_stamp("nl_pd");
        rows_.clear();
        frame::TableVisit pd(c, "nl_pd");
        pd->set_order(nl_pd::by_year_period);
        pd->scan("", [&](db::Cursor& r) {
            rows_.push_back({r.date(nl_pd::pd_sdate), r.date(nl_pd::pd_edate), r.text(nl_pd::pd_year) + r.text(nl_pd::pd_period)});
            return true;
        });
        stamp_ = now;
        valid_ = true;
        return rows_;
    }
    void clear() { valid_ = false; }

private:
    bool valid_ = false;
    db::Database::ChangeStamp stamp_;
    std::vector<PeriodRow> rows_;
};

}  // namespace

PostingScope::PostingScope(const Book& c) : c_(c), db_(c.data.database_of("nl_th")) {
    frame::KeepSelection keep(c.data);  // opening a table selects it
    for (const char* t : posting_tables) {
        std::string h = frame::check_open(c, t);
        if (!h.empty()) opened_.push_back(std::move(h));
    }
    Scopes& scopes = Scopes::of(c_);
    outer_ = scopes.innermost(db_);
    try {
        // A nested scope is a savepoint of the outer one, opened when something is
        // written inside it.
        if (outer_) db_.begin_deferred();
        else db_.begin();
    } catch (...) {
        for (const std::string& h : opened_) frame::check_close(c_, h);
        throw;
    }
    // Reads inside the transaction see every write committed before it began.
    c.environment().advance_epoch();
    if (PostingScope* top = scopes.outermost(db_)) lease_mark_ = top->lease_->mark();
    else lease_ = std::make_unique<frame::CounterLease>(c, std::vector<int>{frame::counter::nl_posting, frame::counter::nl_group});
    scopes.open.push_back(this);
}

PostingScope::~PostingScope() {
    if (!ended_) {
        try {
            end_rollback();
        } catch (...) {
        }
    }
}

void PostingScope::end_commit() {
    if (broken_) {
        end_rollback();
        throw std::runtime_error("The postings were not written: a posting group inside them could not be written whole");
    }
    if (kept_) kept_->write(c_);
    if (lease_) lease_->write_back();
    db_.commit();
    finish();
}

void PostingScope::end_rollback() {
    ended_ = true;  // even when the rollback itself fails, the scope is over
    if (kept_) kept_->clear();
    detail::periods_changed(db_);  // periods made inside it are undone too
    if (!lease_)  // its numbers go back to the outer scope's counters
        if (PostingScope* top = Scopes::of(c_).outermost(db_); top && top != this) top->lease_->reset(lease_mark_);
    try {
        db_.rollback();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void PostingScope::finish() {
    ended_ = true;
    auto& v = Scopes::of(c_).open;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    lease_.reset();
    for (const std::string& h : opened_) frame::check_close(c_, h);
    opened_.clear();
    // The warnings are told once nothing of the company database is held any more.
    if (outer_ && !outer_->ended_) {
        outer_->warnings_.insert(outer_->warnings_.end(), warnings_.begin(), warnings_.end());
    } else {
        for (const std::string& w : warnings_) frame::warning(c_, w);
    }
}

// ---------------------------------------------------------------- periods

namespace detail {

std::string posting_period(const Book& c, Date ddate) {
    const frame::CompanyContext& co = c.company();
    // A blank date and the current period need no look-up (as frame::get_period does it).
    if (ddate.blank() || (!co.app_prd_sdate.blank() && ddate >= co.app_prd_sdate && ddate <= co.app_prd_edate)) {
        const std::string yp = frame::get_period(c, ddate);
        return text::trim(yp).empty() ? std::string() : yp;
    }
    db::Database& db = c.data.database_of("nl_pd");
    const std::vector<PeriodRow>& rows = db.state<PeriodCache>().rows(c, db);
    // Pass every period that ends before the date; the first one left holds it when it
    // has begun by then.
    for (const PeriodRow& p : rows) {
        if (p.end < ddate) continue;
        return p.start <= ddate ? p.year_period : std::string();
    }
    return {};
}

void periods_changed(db::Database& db) { db.state<PeriodCache>().clear(); }

}  // namespace detail

// ---------------------------------------------------------------- PostingGroup

PostingGroup::PostingGroup(const Book& c) : PostingScope(c), defers_(outer_ && outer_->legs_at_commit_) {
    // The group's leg and group numbers come from one counter step each.
    Scopes::of(c_).outermost(db_)->lease_->open_all();
    code_ = frame::get_nl_group(c);
}

PostingGroup::PostingGroup(const Book& c, Existing existing) : PostingScope(c), existing_(true) {
    code_ = text::pad_left(text::trim(existing.code), 8);
    if (text::trim(code_).empty()) throw std::invalid_argument("An existing posting group needs its code");
}

PostingGroup::~PostingGroup() = default;

PostingGroup* PostingGroup::open_on(const Book& b, db::Database& db) {
    return dynamic_cast<PostingGroup*>(Scopes::of(b).innermost(db));
}

std::string PostingGroup::post(std::string_view cncode, std::string_view csource, Date ddate, std::string_view cdesc,
                               std::string_view cdept, std::string_view ctcode, Decimal ndebit, Decimal ncredit,
                               const NlPostMore& more) {
    if (ended()) throw std::logic_error("Posting group " + shown_code(code_) + " is closed");
    if (open_on(c_, db_) != this) throw std::logic_error("Posting group " + shown_code(code_) + " is not the innermost");
    return nl_post(c_, cncode, csource, ddate, cdesc, cdept, ctcode, ndebit, ncredit, more);
}

void PostingGroup::note_leg(const Decimal& debit, const Decimal& credit) {
    ++legs_;
    debit_ += debit;
    credit_ += credit;
}

void PostingGroup::note_refusal(const std::string& text) {
    if (refusal_.empty()) refusal_ = text;
    warnings_.push_back(text);
}

Decimal PostingGroup::stored_balance() {
    db::DataSession ds(c_.environment());
    db::Cursor& th = ds.open("nl_th");
    th.set_order(nl_th::by_group);
    Decimal sum;
    th.scan(code_, [&](db::Cursor& r) {
        if (text::trim(r.text(nl_th::th_dlwho)).empty()) sum += r.number(nl_th::th_debit) - r.number(nl_th::th_credit);
        return true;
    });
    return sum;
}

frame::Result<bool> PostingGroup::commit() {
    if (ended()) throw std::logic_error("Posting group " + shown_code(code_) + " is closed");
    std::string why;
    if (!refusal_.empty()) {
        why = "Posting group " + shown_code(code_) + " was not posted: a leg was refused (" + refusal_ + ")";
    } else {
        const Decimal left = existing_ ? stored_balance() : debit_ - credit_;
        if (!left.is_zero())
            why = "Posting group " + shown_code(code_) + " was not posted: its legs do not balance (debit " +
                  debit_.to_string(2) + ", credit " + credit_.to_string(2) +
                  (existing_ ? ", the group's live legs leave " + left.to_string(2) : std::string()) + ")";
    }
    if (!why.empty()) {
        end_rollback();
        return frame::Result<bool>::refused(why);
    }
    if (pending_.empty()) {
        end_commit();
        return true;
    }
    return write_pending();
}

frame::Result<bool> PostingGroup::write_pending() {
    const Book& c = c_;
    // The cash accounts are locked first (one attempt each: the scope holds its numbers),
    // so writing the legs is never refused halfway. Those this data session holds already
    // (the poster took them before its transaction) stay its holder's.
    frame::HeldRecords held(c);
    auto release = [&] { held.release(); };
    for (const detail::PendingLeg& p : pending_) {
        if (p.cash && !held.lock("nl_ac", p.account, frame::LockWait::once)) {
            release();
            end_rollback();
            return frame::Result<bool>::refused("Posting group " + shown_code(code_) + " was not posted: " +
                                                detail::account_in_use_text(c, p.ncode));
        }
    }
    // A group nobody else wrote in needs no savepoint: its level closes at no cost and
    // the legs go into the outer scope's.
    const bool savepoint = db_.innermost_level_open();
    if (!savepoint) {
        db_.commit();
        if (outer_) outer_->large_load(c.data.get("nl_th"), pending_.size());
    }
    // What the legs add to the cash balances and period totals goes to the batch, which
    // writes it once before it commits: straight into the batch's sums when the legs go
    // into its level (a failure there fails the batch whole), kept apart until every leg
    // is written when the group is a savepoint that may be undone alone.
    detail::KeptTotals kept;
    detail::KeptTotals* keep = outer_ && outer_->kept_ ? (savepoint ? &kept : outer_->kept_.get()) : nullptr;
    try {
        for (detail::PendingLeg& p : pending_) detail::write_leg(c, p, true, keep);  // cash accounts held above
    } catch (...) {
        release();
        if (savepoint) {
            end_rollback();
        } else {
            if (outer_) outer_->broken_ = true;
            finish();
        }
        throw;
    }
    if (keep == &kept) outer_->kept_->merge(std::move(kept));
    release();
    pending_.clear();
    if (savepoint) db_.commit();
    finish();
    return true;
}

// ---------------------------------------------------------------- cash accounts held first

frame::Result<bool> hold_cash_accounts(const Book& c, frame::HeldRecords& held, const std::vector<std::string>& ncodes) {
    // The accounts as the postings know them: nl_ac is opened and read only for one not
    // known yet or changed since.
    std::vector<std::pair<int64_t, std::string>> cash;
    for (const std::string& n : ncodes) {
        const std::string code = text::pad_right(text::left(n, 8), 8);
        if (text::trim(code).empty()) continue;
        if (const int64_t recno = detail::cash_account_record(c, code)) cash.emplace_back(recno, code);
    }
    std::sort(cash.begin(), cash.end());
    cash.erase(std::unique(cash.begin(), cash.end()), cash.end());
    for (const auto& [recno, code] : cash)
        if (!held.lock("nl_ac", recno)) return frame::Result<bool>::refused(detail::account_in_use_text(c, code));
    return true;
}

// ---------------------------------------------------------------- PostingBatch

PostingBatch::PostingBatch(const Book& c, Legs legs, int64_t large_after) : PostingScope(c) {
    legs_at_commit_ = legs == Legs::at_commit;
    if (legs_at_commit_) {
        orders_after_ = large_after;
        kept_ = std::make_unique<detail::KeptTotals>();
    }
}

void PostingScope::large_load(db::Cursor& legs, size_t more) {
    if (orders_decided_ || orders_after_ <= 0) return;
    const int64_t written = legs_written_;
    legs_written_ += static_cast<int64_t>(more);
    if (legs_written_ < orders_after_) return;
    // What the table held before the batch: its last record number, less the legs the
    // batch wrote. Building the orders again takes in every leg of the table: it pays
    // once the batch has written as many legs as the table held (looked up again then,
    // when it held more than the first count).
    const int order = legs.order();
    const bool descending = legs.descending();
    legs.set_order(db::record_order);
    const int64_t last = legs.go_bottom() ? legs.recno() : 0;
    legs.set_order(order, descending);
    orders_after_ = std::max(orders_after_, last - written);
    if (legs_written_ < orders_after_) return;
    orders_decided_ = true;
    db_.defer_orders(legs.code());
}

PostingBatch::~PostingBatch() = default;

void PostingBatch::commit() {
    if (ended()) throw std::logic_error("The posting batch is closed");
    if (PostingScope* in = Scopes::of(c_).innermost(c_.data.database_of("nl_th")); in != this)
        throw std::logic_error("A posting group inside the batch is still open");
    end_commit();
}

}  // namespace acc::nominal
