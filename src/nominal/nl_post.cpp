// nl_post, the one writer of posting legs, period totals and cash balances, and the
// description of legs made from customer and supplier transactions.
//
// nl_post runs inside the open PostingGroup's transaction: everything it writes for a
// leg (periods created on demand, the cash balance, the totals row, the leg counter,
// the leg) commits or rolls back with the group. Its warnings wait in the group.
#include <map>
#include <stdexcept>

#include "data/tables_company.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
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
        db::Database& db = ac.database();
        if (!valid_ || !db.unchanged(ac.code(), stamp_)) {
            known_.clear();
            stamp_ = db.change_stamp(ac.code());
            valid_ = true;
        }
        if (auto it = known_.find(ncode); it != known_.end()) return &it->second;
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

}  // namespace

namespace detail {

// Writes a checked leg: the cash balance, the period totals and the leg.
void write_leg(const Book& c, PendingLeg& p, bool account_locked) {
    db::Cursor& ac = c.data.get("nl_ac");
    db::Cursor& ap = c.data.get("nl_ap");
    // 9. Cash account balance, under the account's lock (account windows hold it). Held
    // by the caller, the record read here inside the write transaction is the one to add to.
    if (p.cash) {
        // Locked before it is read, so it is read once. Inside the posting's transaction
        // (its numbers taken) a record held elsewhere is not waited for; a lock this data
        // session holds already is its holder's to give back.
        const bool take = !account_locked && !c.data.locks(c.data.database_of("nl_ac")).holds_record("nl_ac", p.account);
        if (take && !c.data.lock_record_in_order("nl_ac", p.account))
            throw db::DbError(db::err_record_in_use, account_in_use_text(c, p.ncode));
        struct Release {
            const Book& c;
            int64_t recno;
            bool own;
            ~Release() {
                if (own) c.data.locks(c.data.database_of("nl_ac")).unlock_record("nl_ac", recno);
            }
        } release{c, p.account, take};
        if (!ac.go(p.account)) throw db::DbError(db::err_eof, "A record of nl_ac went away while it was waited for");
        if (ac.text(nl_ac::ac_cash) == "Y") {
            std::vector<db::Assignment> change = {{nl_ac::ac_pdate, Value(p.pdate)},
                                                  {nl_ac::ac_ptime, Value(p.hhmm)},
                                                  {nl_ac::ac_tdate, Value(p.ddate)}};
            if (p.filed) {
                change.push_back({nl_ac::ac_cshbal, Value((ac.number(nl_ac::ac_cshbal) + p.debit - p.credit).round(2))});
                change.push_back({nl_ac::ac_ccshbal, Value((ac.number(nl_ac::ac_ccshbal) + p.adebit - p.acredit).round(2))});
            }
            if (ac.text(nl_ac::ac_status) == "A") change.push_back({nl_ac::ac_status, Value(" ")});
            uint64_t& writes = ac.database().table_writes(ac.code());
            const uint64_t before = writes;
            ac.replace(change);
            ac.database().state<AccountFacts>().balance_written(before, writes);
        }
    }

    // 10. Period totals: added to, or a new row. Every writer of nl_ap writes inside a
    // transaction holding the database (no window keeps a row), so no row lock is needed.
    ap.set_order(nl_ap::by_account_period);
    if (!p.filed) {  // counted nowhere
    } else if (ap.seek_exact(p.ncode + p.year + p.period)) {
        PeriodTotal t = PeriodTotal::read(ap);
        t.trans = t.trans + Decimal(1);
        t.debit = (t.debit + p.debit).round(2);
        t.credit = (t.credit + p.credit).round(2);
        t.cdebit = (t.cdebit + p.adebit).round(2);
        t.ccredit = (t.ccredit + p.acredit).round(2);
        ap.replace(t.amounts(p.cash));
    } else {
        ap.append(PeriodTotal{p.ncode, p.year, p.period, Decimal(1), p.debit, p.credit,
                              p.cash ? p.adebit : Decimal(), p.cash ? p.acredit : Decimal()}
                      .row());
    }

    c.data.get("nl_th").append_row(std::move(p.leg));
    ac.set_order(nl_ac::by_code);
}

std::string account_in_use_text(const Book& c, std::string_view ncode) {
    return c.company().app_nl + " account " + text::trim(get_nl_accno(c, ncode)) + " is in use by another user or form.";
}

}  // namespace detail

std::string nl_post(const Book& c, std::string_view cncode, std::string_view csource, Date ddate, std::string_view cdesc,
                    std::string_view cdept, std::string_view ctcode, Decimal ndebit, Decimal ncredit,
                    const NlPostMore& more) {
    PostingGroup* group = PostingGroup::open_on(c, c.data.database_of("nl_th"));
    if (!group) throw std::logic_error("nl_post: no posting group is open on the company data");
    const frame::NumberFormats& s = c.formats;
    const frame::CompanyContext& co = c.company();

    // 1. Range: a leg with a debit is named by its debit, whichever amount is out of range.
    if (out_of_range(ndebit) || out_of_range(ncredit)) {
        group->note_refusal(!ndebit.is_zero()
                                ? "Debit value of " + money_text(s, ndebit, any_amount_mask) + " too big to post.  Ledger may not balance."
                                : "Credit value of " + money_text(s, ncredit, any_amount_mask) +
                                      " too big to post.  Ledger may not balance.");
        return blank8;
    }
    const Decimal debit = ndebit.round(2), credit = ncredit.round(2);
    // What the messages call the leg; made only when one is given.
    auto posting_of = [&] {
        return debit.is_zero() ? "credit posting of " + money_text(s, credit, any_amount_mask)
                               : "debit posting of " + money_text(s, debit, any_amount_mask);
    };

    // A leg without a date would be filed in no period that a date-range report finds.
    if (ddate.blank()) {
        group->note_refusal("No date supplied for " + posting_of() + "?  Ledger may not balance.");
        return blank8;
    }

    // The scope keeps the tables open; a caller working in another data session gets
    // them opened here and closed again at the end.
    std::vector<std::string> opened;
    for (const char* t : {"ac_st", "nl_ac", "nl_ap", "nl_th", "nl_pd"}) {
        std::string h = frame::check_open(c, t);
        if (!h.empty()) opened.push_back(std::move(h));
    }
    struct Close {
        const Book& c;
        std::vector<std::string>& h;
        ~Close() {
            for (const std::string& t : h) frame::check_close(c, t);
        }
    } close{c, opened};
    db::Cursor& st = c.data.get("ac_st");
    db::Cursor& ac = c.data.get("nl_ac");
    db::Cursor& pd = c.data.get("nl_pd");

    // 2. Missing account: the suspense account.
    std::string ncode = text::pad_right(text::left(cncode, 8), 8);
    if (text::trim(ncode).empty()) {
        const std::string suspense = slot_code(st, slot::suspense);
        if (text::trim(suspense).empty()) {
            group->note_refusal("No " + co.app_nl + " account code supplied for " + posting_of() +
                                "?  Ledger may not balance.");
            return blank8;
        }
        group->note_warning("No " + co.app_nl + " account code supplied for " + posting_of() +
                            "?  Posted to suspense A/c instead.");
        ncode = suspense;
    }

    // 3. Currency of the leg.
    const std::string home = text::pad_right(text::left(co.app_currency, 3), 3);
    const std::string curr = more.curr ? text::pad_right(text::left(*more.curr, 3), 3) : home;
    const Decimal cdebit = more.curr ? more.cdebit.round(2) : debit;
    const Decimal ccredit = more.curr ? more.ccredit.round(2) : credit;

    // 5. Period; periods are made on demand when the settings allow it.
    std::string year, period;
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
            try {
                start = nl_create_periods(c, type, count, current_year + k, start).add_days(1);
            } catch (const PeriodError&) {
                break;  // the year's dates are taken by other periods: filed below as a date in no period
            }
            yp = detail::posting_period(c, ddate);
        }
    }
    if (yp.empty()) {
        year = text::pad_left(text::trim(co.app_year), 4);
        period = " 1";
        group->note_warning("No a/c period for transaction date " + ddate.dtoc(c.date_format()) +
                            "?  A/c:" + text::trim(get_nl_accno(c, ncode, true)) +
                            (debit.is_zero() ? " Credit:" + money_text(s, credit, any_amount_mask) : " Debit:" + money_text(s, debit, any_amount_mask)) +
                            " Will use year:" + year + " period:1");
    } else {
        year = yp.substr(0, 4);
        period = yp.substr(4, 2);
    }

    // 6. Account: an unknown one goes to the suspense account.
    AccountFacts& accounts = ac.database().state<AccountFacts>();
    const AccountFacts::Facts* account = accounts.find(ac, ncode);
    if (!account) {
        const std::string suspense = slot_code(st, slot::suspense);
        if (text::trim(suspense).empty() || !(account = accounts.find(ac, suspense))) {
            group->note_refusal(co.app_nl + " account code supplied for " + posting_of() +
                                " not found?  No suspense a/c is available, so ledger will not balance.");
            return blank8;
        }
        group->note_warning(co.app_nl + " account code supplied for " + posting_of() +
                            " not found?  Posted to suspense a/c instead.");
        ncode = suspense;
    }
    const bool cash = account->cash;

    // 7. The leg in the account's own currency (cash accounts only).
    Decimal adebit, acredit;
    if (cash) {
        std::string own = text::pad_right(text::left(account->curr, 3), 3);
        if (text::trim(own).empty()) own = home;
        if (more.adebit && more.acredit) {
            adebit = more.adebit->round(2);
            acredit = more.acredit->round(2);
        } else if (own == curr) {
            adebit = cdebit;
            acredit = ccredit;
        } else {
            const Decimal rate = frame::get_exchange_rate(c, own).value_or(Decimal(1));
            adebit = (debit * rate).round(2);
            acredit = (credit * rate).round(2);
        }
    }

    const DateTime now = c.now();
    const std::string hhmm = hours_minutes(now);

    // A leg of no year (no current year either) is counted nowhere, as the leg deletion
    // and the re-balance count it: no period totals and no part of the cash balance.
    const bool filed = !text::trim(year).empty();

    // 8. Leg number, before anything is written.
    const std::string ntran = frame::get_new_code(c, frame::counter::nl_posting, data::nl_th::by_leg, nl_th::th_ntran);

    detail::PendingLeg p;
    p.ncode = ncode;
    p.year = year;
    p.period = period;
    p.filed = filed;
    p.cash = cash;
    p.account = account->recno;
    p.debit = debit;
    p.credit = credit;
    p.adebit = adebit;
    p.acredit = acredit;
    p.ddate = ddate;
    p.pdate = now.date();
    p.hhmm = hhmm;
    // 11. The leg.
    std::vector<db::Assignment> leg = {
        {nl_th::th_ntran, Value(ntran)},
        {nl_th::th_post, Value(group->code())},
        {nl_th::th_ncode, Value(ncode)},
        {nl_th::th_tdate, Value(ddate)},
        {nl_th::th_year, Value(year)},
        {nl_th::th_period, Value(period)},
        {nl_th::th_desc, Value(text::left(text::trim(cdesc), 40))},
        {nl_th::th_debit, Value(debit)},
        {nl_th::th_credit, Value(credit)},
        {nl_th::th_curr, Value(curr)},
        {nl_th::th_cdebit, Value(cdebit)},
        {nl_th::th_ccredit, Value(ccredit)},
        {nl_th::th_adebit, Value(adebit)},
        {nl_th::th_acredit, Value(acredit)},
        {nl_th::th_dept, Value(text::left(cdept, 8))},
        {nl_th::th_source, Value(text::left(csource, 3))},
        {nl_th::th_tcode, Value(text::left(ctcode, 8))},
        {nl_th::th_pdate, Value(now.date())},
        {nl_th::th_ptime, Value(hhmm)},
        {nl_th::th_cwho, Value(text::left(c.user, 6))},
        {nl_th::th_log, Value(frame::add_log(c, "", "Posted"))},
    };
    if (more.notes) leg.push_back({nl_th::th_notes, Value(*more.notes)});
    if (more.txtype && !text::trim(*more.txtype).empty()) {
        leg.push_back({nl_th::th_txtype, Value(text::left(*more.txtype, 1))});
        leg.push_back({nl_th::th_taxed, Value("Y")});
        if (more.tx1code && !text::trim(*more.tx1code).empty())
            leg.push_back({nl_th::th_tx1code, Value(text::pad_left(std::to_string(Decimal::val(*more.tx1code).trunc().to_int64()), 2))});
    }
    // Every value is checked now, so that writing the leg cannot refuse it.
    p.leg = c.data.get("nl_th").row_of(leg);
    if (group->defers()) {
        group->pending_.push_back(std::move(p));
        c.data.get("nl_ap").set_order(nl_ap::by_account_period);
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
    group->note_leg(debit, credit);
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
