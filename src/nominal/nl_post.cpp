// nl_post, the one writer of posting legs, period totals and cash balances, and the
// description of legs made from customer and supplier transactions.
//
// nl_post runs inside the open PostingGroup's transaction: everything it writes for a
// leg (periods created on demand, the cash balance, the totals row, the leg counter,
// the leg) commits or rolls back with the group. Its warnings wait in the group.
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include "data/tables_company.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/fit.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using frame::any_amount_mask;
using frame::money_text;

const std::string blank8(8, ' ');

bool out_of_range(const Decimal& v) { return v > Decimal(max_leg_amount) || v < Decimal(min_leg_amount); }

// The account code a settings slot names: its first 8 characters.
std::string slot_code(db::Cursor& st, data::TextSlot slot) {
    return text::pad_right(text::left(frame::read_setting(st, slot), 8), 8);
}

// "hh:mm" of a time of day.
std::string hours_minutes(const DateTime& t) {
    const int h = t.seconds() / 3600, m = t.seconds() / 60 % 60;
    const char b[5] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                       static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
    return std::string(b, 5);
}

int year_number(const std::string& year) { return static_cast<int>(Decimal::val(year).trunc().to_int64()); }

// End of the last period of a year in nl_pd; blank when the year has none.
Date year_end(db::Cursor& pd, int year) {
    const std::string key = text::pad_left(std::to_string(year), 4);
    pd.set_order(nl_pd::by_year_period);
    Date end;
    pd.scan(key, [&](db::Cursor& r) {
        end = std::max(end, r.date(nl_pd::pd_edate));
        return true;
    });
    return end;
}

// What a posting needs of an account, by code, kept with the connection while nl_ac is
// unchanged for it but for the cash balances that posting itself writes.
class AccountFacts {
public:
    struct Facts {
        int64_t recno = 0;
        bool cash = false;
        std::string curr;
    };
    // The account's facts, read from `ac` (order by_code) the first time; null when there
    // is no such account.
    const Facts* find(db::Cursor& ac, const std::string& ncode) {
        return find(ac.database(), ncode, [&]() -> db::Cursor& { return ac; });
    }
    // The same in database `db`, whose nl_ac `table` opens only when the account is not
    // known yet.
    const Facts* find(db::Database& db, const std::string& ncode, const std::function<db::Cursor&()>& table) {
        if (!valid_ || !db.unchanged("nl_ac", stamp_)) {
            known_.clear();
            stamp_ = db.change_stamp("nl_ac");
            valid_ = true;
        }
        if (auto it = known_.find(ncode); it != known_.end()) return &it->second;
        db::Cursor& ac = table();
        ac.set_order(nl_ac::by_code);
        if (!ac.seek_exact(ncode)) return nullptr;
        return &known_.emplace(ncode, Facts{ac.recno(), ac.text(nl_ac::ac_cash) == "Y", ac.text(nl_ac::ac_curr)})
                    .first->second;
    }
    // This connection's table writes went from `before` to `after` by a cash balance
    // written in posting: what is known stays so.
    void balance_written(uint64_t before, uint64_t after) {
        if (valid_ && stamp_.own == before) stamp_.own = after;
    }

private:
    bool valid_ = false;
    db::Database::ChangeStamp stamp_;
    std::map<std::string, Facts, std::less<>> known_;
};

// The leg record as nl_post makes it: where each field it names sits in nl_th's layout,
// found once, and the blank record every leg starts from. Each named value is made to fit
// its field as Cursor::row_of makes it (padded, rounded, refused when too wide), without
// looking the names up again for every leg.
class LegShape {
public:
    enum Field {
        ntran, post, ncode, tdate, year, period, desc, debit, credit, curr, cdebit, ccredit, adebit, acredit,
        dept, source, tcode, pdate, ptime, cwho, log, notes, txtype, taxed, tx1code, count
    };

    // The shape of the layout `def`, made again when the table's layout is another one.
    const LegShape& of(const db::TableDef& def) {
        if (def_ != &def || version_ != def.version || blank_.size() != def.fields.size() || code_ != def.code) make(def);
        return *this;
    }
    std::vector<Value> blank() const { return blank_; }
    void set(std::vector<Value>& row, Field f, const Value& v) const {
        const size_t i = at_[f];
        row[i] = db::coerce(*def_, def_->fields[i], v);
    }

private:
    void make(const db::TableDef& def) {
        static constexpr std::string_view names[count] = {
            nl_th::th_ntran, nl_th::th_post,   nl_th::th_ncode,   nl_th::th_tdate,  nl_th::th_year,
            nl_th::th_period, nl_th::th_desc,  nl_th::th_debit,   nl_th::th_credit, nl_th::th_curr,
            nl_th::th_cdebit, nl_th::th_ccredit, nl_th::th_adebit, nl_th::th_acredit, nl_th::th_dept,
            nl_th::th_source, nl_th::th_tcode, nl_th::th_pdate,   nl_th::th_ptime,  nl_th::th_cwho,
            nl_th::th_log,    nl_th::th_notes, nl_th::th_txtype,  nl_th::th_taxed,  nl_th::th_tx1code};
        for (int f = 0; f < count; ++f) {
            const int i = def.field_index(names[f]);
            if (i < 0) throw db::DbError(db::err_field_unknown, "Variable '" + std::string(names[f]) + "' is not found in " + def.code);
            at_[f] = static_cast<size_t>(i);
        }
        blank_.clear();
        for (const db::FieldDef& f : def.fields) blank_.push_back(f.blank_value());
        def_ = &def;
        version_ = def.version;
        code_ = def.code;
    }

    const db::TableDef* def_ = nullptr;
    int version_ = 0;
    std::string code_;
    size_t at_[count] = {};
    std::vector<Value> blank_;
};

}  // namespace

namespace detail {

namespace {

// Adds to a cash account's balance (filed legs only) and stamps its last posting; the
// account's lock is the caller's. A record that is no cash account any more is left.
void add_to_cash(const Book& c, int64_t account, bool filed, const Decimal& bal, const Decimal& cbal, Date pdate,
                 const std::string& hhmm, Date ddate) {
    db::Cursor& ac = c.data.get("nl_ac");
    if (!ac.go(account)) throw db::DbError(db::err_eof, "A record of nl_ac went away while it was waited for");
    if (ac.text(nl_ac::ac_cash) != "Y") return;
    std::vector<db::Assignment> change = {
        {nl_ac::ac_pdate, Value(pdate)}, {nl_ac::ac_ptime, Value(hhmm)}, {nl_ac::ac_tdate, Value(ddate)}};
    if (filed) {
        change.push_back({nl_ac::ac_cshbal, Value((ac.number(nl_ac::ac_cshbal) + bal).round(2))});
        change.push_back({nl_ac::ac_ccshbal, Value((ac.number(nl_ac::ac_ccshbal) + cbal).round(2))});
    }
    if (ac.text(nl_ac::ac_status) == "A") change.push_back({nl_ac::ac_status, Value(" ")});
    uint64_t& writes = ac.database().table_writes(ac.code());
    const uint64_t before = writes;
    ac.replace(change);
    ac.database().state<AccountFacts>().balance_written(before, writes);
}

// Adds legs to their period-totals row, or starts it. Every writer of nl_ap writes inside
// a transaction holding the database (no window keeps a row), so no row lock is needed.
void add_to_period(const Book& c, const PeriodTotal& add, bool cash) {
    db::Cursor& ap = c.data.get("nl_ap");
    ap.set_order(nl_ap::by_account_period);
    if (ap.seek_exact(add.ncode + add.year + add.period)) {
        PeriodTotal t = PeriodTotal::read(ap);
        t.trans = t.trans + add.trans;
        t.debit = (t.debit + add.debit).round(2);
        t.credit = (t.credit + add.credit).round(2);
        t.cdebit = (t.cdebit + add.cdebit).round(2);
        t.ccredit = (t.ccredit + add.ccredit).round(2);
        ap.replace(t.amounts(cash));
    } else {
        PeriodTotal t = add;
        if (!cash) t.cdebit = t.ccredit = Decimal();
        ap.append(t.row());
    }
}

PeriodTotal period_part(const PendingLeg& p) {
    return {p.ncode, p.year, p.period, Decimal(1), p.debit, p.credit, p.adebit, p.acredit};
}

}  // namespace

void KeptTotals::keep(const PendingLeg& p) {
    if (p.cash) {
        Cash& k = cash[p.account];
        if (p.filed) {
            k.filed = true;
            k.bal += p.debit - p.credit;
            k.cbal += p.adebit - p.acredit;
        }
        k.pdate = p.pdate;
        k.hhmm = p.hhmm;
        k.ddate = p.ddate;
    }
    if (!p.filed) return;
    std::string key = p.ncode + p.year + p.period;
    auto it = periods.lower_bound(key);
    if (it == periods.end() || it->first != key) {
        periods.emplace_hint(it, std::move(key), Period{period_part(p), p.cash});
        return;
    }
    PeriodTotal& t = it->second.sums;
    t.trans = t.trans + Decimal(1);
    t.debit += p.debit;
    t.credit += p.credit;
    t.cdebit += p.adebit;
    t.ccredit += p.acredit;
}

void KeptTotals::merge(KeptTotals&& later) {
    for (auto& [account, k] : later.cash) {
        Cash& to = cash[account];
        to.filed = to.filed || k.filed;
        to.bal += k.bal;
        to.cbal += k.cbal;
        to.pdate = k.pdate;
        to.hhmm = k.hhmm;
        to.ddate = k.ddate;
    }
    for (auto& [key, k] : later.periods) {
        auto [it, made] = periods.try_emplace(key, k);
        if (made) continue;
        PeriodTotal& t = it->second.sums;
        t.trans = t.trans + k.sums.trans;
        t.debit += k.sums.debit;
        t.credit += k.sums.credit;
        t.cdebit += k.sums.cdebit;
        t.ccredit += k.sums.ccredit;
    }
    later.clear();
}

void KeptTotals::write(const Book& c) {
    for (const auto& [account, k] : cash) add_to_cash(c, account, k.filed, k.bal, k.cbal, k.pdate, k.hhmm, k.ddate);
    for (const auto& [key, k] : periods) add_to_period(c, k.sums, k.cash);
    c.data.get("nl_ac").set_order(nl_ac::by_code);
    clear();
}

// Writes a checked leg: the cash balance, the period totals and the leg.
void write_leg(const Book& c, PendingLeg& p, bool account_locked, KeptTotals* keep) {
    if (keep) {
        keep->keep(p);
    } else {
        // 9. Cash account balance, under the account's lock (account windows hold it).
        // Held by the caller, the record read here inside the write transaction is the
        // one to add to.
        if (p.cash) {
            // Locked before it is read, so it is read once. Inside the posting's
            // transaction (its numbers taken) a record held elsewhere is not waited for;
            // a lock this data session holds already is its holder's to give back.
            frame::HeldRecords held(c);
            if (!account_locked && !held.lock("nl_ac", p.account, frame::LockWait::once))
                throw db::DbError(db::err_record_in_use, account_in_use_text(c, p.ncode));
            add_to_cash(c, p.account, p.filed, p.debit - p.credit, p.adebit - p.acredit, p.pdate, p.hhmm, p.ddate);
        }
        // 10. Period totals: added to, or a new row (a leg of no year is counted nowhere).
        if (p.filed) add_to_period(c, period_part(p), p.cash);
    }
    c.data.get("nl_th").append_row(std::move(p.leg));
    c.data.get("nl_ac").set_order(nl_ac::by_code);
}

int64_t cash_account_record(const Book& c, const std::string& ncode) {
    db::Database& db = c.data.database_of("nl_ac");
    std::optional<frame::TableVisit> ac;
    const AccountFacts::Facts* f = db.state<AccountFacts>().find(db, ncode, [&]() -> db::Cursor& {
        if (!ac) ac.emplace(c, "nl_ac");
        return **ac;
    });
    return f && f->cash ? f->recno : 0;
}

std::string account_in_use_text(const Book& c, std::string_view ncode) {
    return c.company().app_nl + " account " + text::trim(get_nl_accno(c, ncode)) + " is in use by another user or form.";
}

}  // namespace detail

namespace {

// One leg as nl_post files it: its amounts, in the leg's currency and in its account's
// own, the account and the period it is filed in.
struct LegPlan {
    Decimal debit, credit;
    std::string ncode;
    std::string home, curr;
    Decimal cdebit, ccredit;
    std::string year, period;
    const AccountFacts::Facts* account = nullptr;
    Decimal adebit, acredit;
};

// What a step has for the group: a warning, or why the leg is refused (each empty when
// there is none).
struct Said {
    std::string warning, refusal;
};

// What the messages call the leg; made only when one is given.
std::string posting_of(const frame::NumberFormats& s, const LegPlan& l) {
    return l.debit.is_zero() ? "credit posting of " + money_text(s, l.credit, any_amount_mask)
                             : "debit posting of " + money_text(s, l.debit, any_amount_mask);
}

// 1. Range: a leg with a debit is named by its debit, whichever amount is out of range.
// Empty when both are in range, else why the leg is refused.
std::string amount_refusal(const frame::NumberFormats& s, const Decimal& ndebit, const Decimal& ncredit) {
    if (!out_of_range(ndebit) && !out_of_range(ncredit)) return {};
    return !ndebit.is_zero()
               ? "Debit value of " + money_text(s, ndebit, any_amount_mask) + " too big to post.  Ledger may not balance."
               : "Credit value of " + money_text(s, ncredit, any_amount_mask) + " too big to post.  Ledger may not balance.";
}

// The tables a leg is written to, open for the call; a caller working in another data
// session gets them opened here and closed again at the end. A table found open stays
// open for the call (what nl_post calls closes only what it opens): its work area is
// looked up once.
class LegTables {
public:
    enum Table { st, ac, ap, th, pd };
    explicit LegTables(const Book& c) : c_(c) {
        for (size_t i = 0; i < std::size(names); ++i) {
            if ((found_[i] = c.data.find(names[i]))) continue;
            std::string h = frame::check_open(c, names[i]);
            if (!h.empty()) opened_.push_back(std::move(h));
        }
    }
    ~LegTables() {
        for (const std::string& t : opened_) frame::check_close(c_, t);
    }
    LegTables(const LegTables&) = delete;
    LegTables& operator=(const LegTables&) = delete;
    db::Cursor& operator[](Table t) const { return found_[t] ? *found_[t] : c_.data.get(names[t]); }

private:
    static constexpr const char* names[] = {"ac_st", "nl_ac", "nl_ap", "nl_th", "nl_pd"};
    const Book& c_;
    db::Cursor* found_[std::size(names)];
    std::vector<std::string> opened_;
};

// 2. Missing account: the suspense account; the leg is refused when there is none.
Said account_code_or_suspense(const Book& c, db::Cursor& st, std::string_view cncode, LegPlan& l) {
    l.ncode = text::pad_right(text::left(cncode, 8), 8);
    if (!text::trim(l.ncode).empty()) return {};
    const std::string& nl = c.company().app_nl;
    const std::string suspense = slot_code(st, slot::suspense);
    if (text::trim(suspense).empty())
        return {{}, "No " + nl + " account code supplied for " + posting_of(c.formats, l) + "?  Ledger may not balance."};
    l.ncode = suspense;
    return {"No " + nl + " account code supplied for " + posting_of(c.formats, l) + "?  Posted to suspense A/c instead.",
            {}};
}

// 3. Currency of the leg.
void leg_currency(const frame::CompanyContext& co, const NlPostMore& more, LegPlan& l) {
    l.home = text::pad_right(text::left(co.app_currency, 3), 3);
    l.curr = more.curr ? text::pad_right(text::left(*more.curr, 3), 3) : l.home;
    l.cdebit = more.curr ? more.cdebit.round(2) : l.debit;
    l.ccredit = more.curr ? more.ccredit.round(2) : l.credit;
}

// 5. Period; periods are made on demand when the settings allow it. A date in no period
// is filed in period 1 of the current year, with a warning.
Said file_in_period(const Book& c, db::Cursor& pd, Date ddate, LegPlan& l) {
    const frame::CompanyContext& co = c.company();
    const frame::NumberFormats& s = c.formats;
    std::string yp = detail::posting_period(c, ddate);
    const int current_year = year_number(co.app_year);
    if (yp.empty() && static_cast<int>(frame::read_setting(c, slot::auto_periods).trunc().to_int64()) == 1 && co.app_prd_last > 0 && current_year > 0 &&
        !co.app_fye.blank()) {
        int count = static_cast<int>(frame::read_setting(c, slot::periods_in_year).trunc().to_int64());
        if (count <= 0) count = co.app_prd_last;
        const int type = static_cast<int>(frame::read_setting(c, slot::period_type).trunc().to_int64());
        Date start = co.app_fye.add_days(1);
        for (int k = 1; k <= 3 && yp.empty(); ++k) {
            // A year that has periods already (made meanwhile by another user, or by
            // hand) is never made again; the chain goes on from its last period.
            const Date made = year_end(pd, current_year + k);
            if (!made.blank()) {
                start = made.add_days(1);
                continue;
            }
            if (type == custom || type < weekly || type > no_periods) break;
            const frame::Result<Date> made_now = nl_create_periods(c, type, count, current_year + k, start);
            if (!made_now) break;  // the year's dates are taken by other periods: filed below as a date in no period
            start = made_now->add_days(1);
            yp = detail::posting_period(c, ddate);
        }
    }
    if (yp.empty()) {
        l.year = text::pad_left(text::trim(co.app_year), 4);
        l.period = " 1";
        return {"No a/c period for transaction date " + ddate.dtoc(c.date_format()) +
                    "?  A/c:" + text::trim(get_nl_accno(c, l.ncode, true)) +
                    (l.debit.is_zero() ? " Credit:" + money_text(s, l.credit, any_amount_mask) : " Debit:" + money_text(s, l.debit, any_amount_mask)) +
                    " Will use year:" + l.year + " period:1",
                {}};
    }
    l.year = yp.substr(0, 4);
    l.period = yp.substr(4, 2);
    return {};
}

// 6. Account: an unknown one goes to the suspense account; the leg is refused when
// there is none.
Said find_account_or_suspense(const Book& c, db::Cursor& st, db::Cursor& ac, LegPlan& l) {
    const std::string& nl = c.company().app_nl;
    AccountFacts& accounts = ac.database().state<AccountFacts>();
    l.account = accounts.find(ac, l.ncode);
    if (l.account) return {};
    const std::string suspense = slot_code(st, slot::suspense);
    if (text::trim(suspense).empty() || !(l.account = accounts.find(ac, suspense)))
        return {{}, nl + " account code supplied for " + posting_of(c.formats, l) +
                        " not found?  No suspense a/c is available, so ledger will not balance."};
    l.ncode = suspense;
    return {nl + " account code supplied for " + posting_of(c.formats, l) + " not found?  Posted to suspense a/c instead.",
            {}};
}

// 7. The leg in the account's own currency (cash accounts only).
void own_currency_amounts(const Book& c, const NlPostMore& more, LegPlan& l) {
    if (!l.account->cash) return;
    std::string own = text::pad_right(text::left(l.account->curr, 3), 3);
    if (text::trim(own).empty()) own = l.home;
    if (more.adebit && more.acredit) {
        l.adebit = more.adebit->round(2);
        l.acredit = more.acredit->round(2);
    } else if (own == l.curr) {
        l.adebit = l.cdebit;
        l.acredit = l.ccredit;
    } else {
        const Decimal rate = frame::get_exchange_rate(c, own).value_or(Decimal(1));
        l.adebit = (l.debit * rate).round(2);
        l.acredit = (l.credit * rate).round(2);
    }
}

// What the caller says of the leg beside its account and amounts.
struct LegText {
    std::string_view csource;
    Date ddate;
    std::string_view cdesc, cdept, ctcode;
    const NlPostMore& more;
};

// 11. The leg: every value is made to fit now, so that writing the leg cannot refuse it.
std::vector<Value> leg_record(const Book& c, db::Cursor& th, const LegPlan& l, const LegText& t,
                              const std::string& ntran, const std::string& group, const DateTime& now,
                              const std::string& hhmm) {
    const LegShape& shape = th.database().state<LegShape>().of(th.def());
    using F = LegShape::Field;
    const NlPostMore& more = t.more;
    std::vector<Value> row = shape.blank();
    shape.set(row, F::ntran, Value(ntran));
    shape.set(row, F::post, Value(group));
    shape.set(row, F::ncode, Value(l.ncode));
    shape.set(row, F::tdate, Value(t.ddate));
    shape.set(row, F::year, Value(l.year));
    shape.set(row, F::period, Value(l.period));
    shape.set(row, F::desc, Value(text::left(text::trim(t.cdesc), 40)));
    shape.set(row, F::debit, Value(l.debit));
    shape.set(row, F::credit, Value(l.credit));
    shape.set(row, F::curr, Value(l.curr));
    shape.set(row, F::cdebit, Value(l.cdebit));
    shape.set(row, F::ccredit, Value(l.ccredit));
    shape.set(row, F::adebit, Value(l.adebit));
    shape.set(row, F::acredit, Value(l.acredit));
    shape.set(row, F::dept, Value(text::left(t.cdept, 8)));
    shape.set(row, F::source, Value(text::left(t.csource, 3)));
    shape.set(row, F::tcode, Value(text::left(t.ctcode, 8)));
    shape.set(row, F::pdate, Value(now.date()));
    shape.set(row, F::ptime, Value(hhmm));
    shape.set(row, F::cwho, Value(text::left(c.user, 6)));
    shape.set(row, F::log, Value(frame::add_log(c, "", "Posted")));
    if (more.notes) shape.set(row, F::notes, Value(*more.notes));
    if (more.txtype && !text::trim(*more.txtype).empty()) {
        shape.set(row, F::txtype, Value(text::left(*more.txtype, 1)));
        shape.set(row, F::taxed, Value("Y"));
        if (more.tx1code && !text::trim(*more.tx1code).empty())
            shape.set(row, F::tx1code, Value(text::pad_left(std::to_string(Decimal::val(*more.tx1code).trunc().to_int64()), 2)));
    }
    return row;
}

}  // namespace

std::string nl_post(const Book& c, std::string_view cncode, std::string_view csource, Date ddate, std::string_view cdesc,
                    std::string_view cdept, std::string_view ctcode, Decimal ndebit, Decimal ncredit,
                    const NlPostMore& more) {
    PostingGroup* group = PostingGroup::open_on(c, c.data.database_of("nl_th"));
    if (!group) throw std::logic_error("nl_post: no posting group is open on the company data");

    if (std::string why = amount_refusal(c.formats, ndebit, ncredit); !why.empty()) {
        group->note_refusal(why);
        return blank8;
    }
    LegPlan l;
    l.debit = ndebit.round(2);
    l.credit = ncredit.round(2);
    // A leg without a date would be filed in no period that a date-range report finds.
    if (ddate.blank()) {
        group->note_refusal("No date supplied for " + posting_of(c.formats, l) + "?  Ledger may not balance.");
        return blank8;
    }

    // What a step said, told to the group; false when the leg is refused.
    auto heard = [&](const Said& said) {
        if (!said.refusal.empty()) {
            group->note_refusal(said.refusal);
            return false;
        }
        if (!said.warning.empty()) group->note_warning(said.warning);
        return true;
    };
    const LegTables tables(c);
    if (!heard(account_code_or_suspense(c, tables[LegTables::st], cncode, l))) return blank8;
    leg_currency(c.company(), more, l);
    heard(file_in_period(c, tables[LegTables::pd], ddate, l));
    if (!heard(find_account_or_suspense(c, tables[LegTables::st], tables[LegTables::ac], l))) return blank8;
    own_currency_amounts(c, more, l);

    const DateTime now = c.now();
    const std::string hhmm = hours_minutes(now);
    // 8. Leg number, before anything is written.
    const std::string ntran = frame::get_new_code(c, frame::counter::nl_posting, data::nl_th::by_leg, nl_th::th_ntran);

    detail::PendingLeg p;
    p.ncode = l.ncode;
    p.year = l.year;
    p.period = l.period;
    // A leg of no year (no current year either) is counted nowhere, as the leg deletion
    // and the re-balance count it: no period totals and no part of the cash balance.
    p.filed = !text::trim(l.year).empty();
    p.cash = l.account->cash;
    p.account = l.account->recno;
    p.debit = l.debit;
    p.credit = l.credit;
    p.adebit = l.adebit;
    p.acredit = l.acredit;
    p.ddate = ddate;
    p.pdate = now.date();
    p.hhmm = hhmm;
    p.leg = leg_record(c, tables[LegTables::th], l, LegText{csource, ddate, cdesc, cdept, ctcode, more}, ntran,
                       group->code(), now, hhmm);
    if (group->defers()) {
        group->pending_.push_back(std::move(p));
        tables[LegTables::ap].set_order(nl_ap::by_account_period);
    } else {
        try {
            detail::write_leg(c, p);
        } catch (const db::DbError& e) {
            // Its cash account is held by another session: nothing of the leg was
            // written, and the group is refused whole at its commit.
            if (e.number() != db::err_record_in_use) throw;
            group->note_refusal(e.what());
            return blank8;
        }
    }
    group->note_leg(l.debit, l.credit);
    return ntran;
}

std::string get_nl_tran_desc(const frame::CompanyContext& co, std::string_view caccno, std::string_view ctrantype,
                             std::string_view cref, std::optional<std::string> cdesc,
                             std::optional<std::string> cbatchno) {
    const std::string accno = co.app_nl_tran_inc_accno ? text::trim(caccno) : std::string();
    const std::string type = co.app_nl_tran_inc_trantype ? std::string(ctrantype) : std::string();
    const std::string ref = co.app_nl_tran_inc_ref ? text::trim(cref) : std::string();
    const std::string desc = cdesc && co.app_nl_tran_inc_desc ? text::trim(*cdesc) : std::string();
    std::string base = text::trim(accno + "  " + type + " " + ref + "  " + desc);
    if (!cbatchno || text::trim(*cbatchno).empty()) return base;
    const std::string suffix = "  (batch " + text::trim(*cbatchno) + ")";
    const size_t room = 40;
    if (text::length(base) + text::length(suffix) > room)
        base = text::left(base, room > text::length(suffix) ? room - text::length(suffix) : 0);
    return base + suffix;
}

std::string get_nl_tran_desc(const frame::Session& s, std::string_view caccno, std::string_view ctrantype,
                             std::string_view cref, std::optional<std::string> cdesc,
                             std::optional<std::string> cbatchno) {
    return get_nl_tran_desc(s.company(), caccno, ctrantype, cref, std::move(cdesc), std::move(cbatchno));
}

}  // namespace acc::nominal
