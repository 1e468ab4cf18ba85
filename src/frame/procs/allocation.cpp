// Allocation and unallocation over a ledger's header and allocation tables, each one
// transaction under the record locks of the transactions it changes.
#include "frame/procs/allocation.h"

#include <algorithm>
#include <map>
#include <set>

#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// The fields, named alike in both ledgers.
namespace th_f {
// Moves outstanding amounts between two sides of a ledger and takes such moves back, keeping the
// header records, the allocation rows and the parties' tax balances in step. Codes are padded to a
// common key, the records are found and locked, and what matters is read again under the locks
// before anything is written. Amounts, status, log and dates then change inside one database
// transaction, with the tax differences gathered in TaxMoves and written just before the commit.
// AllocationLedger supplies the tables, index orders and wording, so the same code works for
// either ledger.
constexpr std::string_view tcode = "th_tcode", acode = "th_acode", type = "th_type", hist = "th_hist",
                           tdate = "th_tdate", ref = "th_ref", desc = "th_desc", value = "th_value",
                           cisded = "th_cisded", ostdg = "th_ostdg", ldate = "th_ldate", log = "th_log",
                           tax = "th_tax";
}
namespace ta_f {
// In an allocation row ta_tcode is the transaction that allocates and ta_atran the one it
// allocates to. ta_value carries the sign of the allocating side, ta_date is the date the
// allocation counts from and ta_cdate the day it was entered.
constexpr std::string_view tcode = "ta_tcode", atran = "ta_atran", tdate = "ta_tdate", date = "ta_date",
                           cdate = "ta_cdate", value = "ta_value", who = "ta_who";
}
constexpr std::string_view current = "C", history = "H";

Decimal r2(const Decimal& d) { return d.round(2); }
int sign(const Decimal& d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }
bool is_cash_kind(int type) { return type >= 4 && type <= 6; }  // payment, bounced payment, refund
std::string shown(const std::string& code) { return text::trim(code); }
// Brings a code to the form used for seeks, sets and comparisons: "123" becomes five spaces and
// "123". Codes from callers must pass through here, or equal codes would compare as different.
std::string key(std::string_view code) { return text::pad_left(text::trim(code), 8); }
// The status follows the outstanding amount alone, so each write of th_ostdg here writes th_hist
// with it.
std::string status_of(const Decimal& ostdg) { return std::string(ostdg.is_zero() ? history : current); }
// A value of 100 with a deduction of 20 gives a full amount of 80.
Decimal full_amount(const db::Cursor& th) { return r2(th.number(th_f::value) - th.number(th_f::cisded)); }
std::string log_amount(const Book& c, const Decimal& v) { return money_text(c.formats, v, "999,999,999,999,999.99"); }

// What the allocations of one call move of each party's tax balance: the tax in the
// outstanding part of every item whose outstanding amount changed, after less before,
// written to the parties once, inside the call's transaction.
class TaxMoves {
public:
    // With tax 20 on a value of 120, going from 120 outstanding to 60 takes the tax from 20 to 10
    // and records -10. Moves of the same party add up under its code.
    void move(const std::string& acode, const Decimal& tax, const Decimal& value, const Decimal& before,
              const Decimal& after) {
        const Decimal d = outstanding_tax(tax, after, value) - outstanding_tax(tax, before, value);
        if (!d.is_zero()) moved_[acode] += d;
    }
    // Reads the old outstanding amount from the record the cursor stands on, so it must run before
    // that record is replaced.
    void move(const db::Cursor& th, const Decimal& after) {
        move(th.text(th_f::acode), th.number(th_f::tax), th.number(th_f::value), th.number(th_f::ostdg), after);
    }
    void move(const HeldItem& i, const Decimal& after) { move(i.acode, i.tax, i.value, i.ostdg, after); }
    void apply(Borrowed& tables, const AllocationLedger& l) {
        // A ledger that names no accounts table keeps no tax balance, and its moves are dropped
        // here.
        if (moved_.empty() || l.accounts.empty()) return;
        db::Cursor& ac = tables.open(l.accounts);
        ac.set_order(l.accounts_by_code);
        for (const auto& [acode, d] : moved_) {
            // Moves that cancelled out leave the party's record untouched, and a party that is not
            // found is passed over.
            if (d.is_zero() || !ac.seek_exact(acode)) continue;
            // An untaxed_status of 0 switches this test off; otherwise parties with that status
            // keep their balance as it is.
            if (l.untaxed_status && ac.integer("ac_status") == l.untaxed_status) continue;
            ac.replace("ac_balvat", Value(r2(ac.number("ac_balvat") + d)));
        }
        moved_.clear();
    }

private:
    std::map<std::string, Decimal> moved_;
};

// Holds the two tables open for one call and words messages about them. The text methods describe
// the record th stands on, so position th first.
class Ledger {
public:
    Ledger(const Book& c, const AllocationLedger& l)
        : c_(c), l_(l), tables_(c), th(tables_.open(l.headers)), ta(tables_.open(l.allocations)) {}

    // The record number of a transaction; 0 when there is none.
    int64_t find(const std::string& code) {
        th.set_order(l_.by_code);
        return th.seek_exact(code) ? th.recno() : 0;
    }
    std::vector<int64_t> in_code_order(const std::set<std::string>& codes) {
        // The set is sorted, so the record numbers come out in code order. Calls that lock
        // overlapping records then ask for them in the same order and do not wait on each other in
        // a circle. Codes without a record are left out.
        std::vector<int64_t> out;
        for (const std::string& code : codes)
            if (int64_t r = find(code)) out.push_back(r);
        return out;
    }
    std::string kind(const db::Cursor& r) const { return l_.kind_name(static_cast<int>(r.integer(th_f::type))); }
    std::string description() const {
        return kind(th) + " " + th.trimmed(th_f::ref) + ", " + th.trimmed(th_f::desc) + " dated " +
               th.date(th_f::tdate).dtoc(c_.date_format());
    }
    std::string cannot_lock() const {
        return "Cannot lock transaction: " + description() + "  It must be open in another window?";
    }

    const Book& c_;
    const AllocationLedger& l_;
    // Must stay declared before th and ta: members are initialised in this order and both
    // references come from it.
    Borrowed tables_;
    db::Cursor& th;
    db::Cursor& ta;
};

// The transactions an unallocation touches, and its plan.
struct Touched {
    Unallocation plan;
    std::set<std::string> all;
};
// If the transaction made allocations, those are undone; otherwise the transactions that allocated
// to it are undone as a whole. Say A allocated to B and C: asking for B gives A as allocating, A,
// B and C as touched, and A and C as reopened.
Touched plan_of(Ledger& g, const std::string& code) {
    Touched t;
    std::set<std::string> allocating;
    g.ta.set_order(g.l_.by_allocator);
    // One row made is enough to choose this branch, even if the transaction has also received
    // allocations.
    if (g.ta.seek(code)) {
        allocating.insert(code);
    } else {
        g.ta.set_order(g.l_.by_target);
        g.ta.scan(code, [&](db::Cursor& r) {
            allocating.insert(r.text(ta_f::tcode));
            return true;
        });
    }
    t.all.insert(code);
    // Each allocating transaction brings in all its targets, since undoing it changes their
    // outstanding amounts too and they need locks.
    g.ta.set_order(g.l_.by_allocator);
    for (const std::string& a : allocating) {
        t.all.insert(a);
        g.ta.scan(a, [&](db::Cursor& r) {
            t.all.insert(r.text(ta_f::atran));
            return true;
        });
    }
    t.plan.allocating.assign(allocating.begin(), allocating.end());
    for (const std::string& x : t.all)
        if (x != code) t.plan.reopened.push_back(x);
    return t;
}

// The work of one unallocation inside its transaction.
class Undo {
public:
    explicit Undo(Ledger& g, TaxMoves& taxes) : g_(g), th_(g.th), ta_(g.ta), taxes_(taxes) {}

    // Undoes every allocation `code` made. False when it is missing or a target was.
    bool allocating(const std::string& code) {
        if (!g_.find(code)) {
            g_.c_.host.tell("Transaction not found?    ", "Unallocate failed", Tone::stop);
            return false;
        }
        touched_.insert(code);
        // Its full amount, less what others allocated to it: those allocations stay.
        const Decimal full = r2(full_amount(th_) + received(code));
        // An amount that is already right gets no write and no log line.
        if (th_.number(th_f::ostdg) != full) {
            taxes_.move(th_, full);
            th_.replace({{th_f::ostdg, Value(full)},
                         {th_f::hist, Value(status_of(full))},
                         {th_f::log, Value(add_log(g_.c_, th_.text(th_f::log), "Unallocated"))}});
        }
        // Taken now, while th still stands on the allocating transaction; the loop below moves th
        // to the targets.
        const std::string desc = g_.description();
        // The rows are gathered before the first is deleted, so the scan does not walk an index
        // that is changing under it.
        std::vector<std::pair<int64_t, std::pair<std::string, Decimal>>> records;
        ta_.set_order(g_.l_.by_allocator);
        ta_.scan(code, [&](db::Cursor& r) {
            records.push_back({r.recno(), {r.text(ta_f::atran), r.number(ta_f::value)}});
            return true;
        });
        bool ok = true;
        for (const auto& [recno, rec] : records) {
            const auto& [target, value] = rec;
            if (g_.find(target)) {
                touched_.insert(target);
                const Decimal tfull = full_amount(th_);
                // The row's value has the allocating side's sign, so subtracting it reopens the
                // target: an invoice with 60 outstanding that had received -40 goes back to 100.
                Decimal ostdg = r2(th_.number(th_f::ostdg) - value);
                // The target never reopens beyond its full amount: with 80 outstanding, a row of
                // -40 and a full amount of 100, the result is 100 and not 120.
                if (ostdg.abs() > tfull.abs()) ostdg = tfull;
                taxes_.move(th_, ostdg);
                th_.replace({{th_f::ostdg, Value(ostdg)},
                             {th_f::hist, Value(status_of(ostdg))},
                             {th_f::log, Value(add_log(g_.c_, th_.text(th_f::log),
                                                       "Allocation from transaction: " + desc + " unallocated"))}});
            } else {
                warning(g_.c_, "Transaction reference " + std::string(g_.l_.letter) + shown(code) +
                                   " not found during 'unallocate'.");
                // A missing target makes the result false but does not stop the loop: its row is
                // still deleted and the other targets are still reopened.
                ok = false;
            }
            if (ta_.go(recno)) ta_.delete_record();
        }
        return ok;
    }

    // What other transactions allocated to a transaction (in their sign).
    Decimal received(const std::string& code) {
        // The sum has the opposite sign to the transaction's own value, so callers add it: an
        // invoice of 100 that received -30 has 70 left.
        Decimal sum;
        ta_.set_order(g_.l_.by_target);
        ta_.scan(code, [&](db::Cursor& r) {
            sum = r2(sum + r.number(ta_f::value));
            return true;
        });
        return sum;
    }

    // A transaction without allocation rows: its full amount outstanding again.
    void fix(const std::string& code) {
        if (!g_.find(code)) return;
        touched_.insert(code);
        // Nothing received is taken into account here, because the caller has checked that there
        // are no rows in either direction.
        const Decimal full = full_amount(th_);
        taxes_.move(th_, full);
        th_.replace({{th_f::ostdg, Value(full)},
                     {th_f::hist, Value(status_of(full))},
                     {th_f::log, Value(add_log(g_.c_, th_.text(th_f::log), "Unallocated (oustanding balance fixed)"))}});
    }

    // Every transaction touched: its last allocation date from what it still has.
    void dates() {
        // Must run after the rows are deleted, so that only the remaining ones count. Both
        // directions are scanned, since a transaction can allocate and be allocated to.
        for (const std::string& code : touched_) {
            Date latest;
            for (const db::IndexOrder* order : {&g_.l_.by_allocator, &g_.l_.by_target}) {
                ta_.set_order(*order);
                ta_.scan(code, [&](db::Cursor& r) {
                    const Date d = r.date(ta_f::date);
                    // A blank date never displaces a real one.
                    if (latest.blank() || (!d.blank() && d > latest)) latest = d;
                    return true;
                });
            }
            // With no rows left the date is written blank.
            if (g_.find(code)) th_.replace(th_f::ldate, Value(latest));
        }
    }

private:
    Ledger& g_;
    db::Cursor& th_;
    db::Cursor& ta_;
    TaxMoves& taxes_;
    std::set<std::string> touched_;
};

}  // namespace

// The tax share of the outstanding part, rounded to 2 places: tax 20 on a value of 120 with 30
// outstanding gives 5.00. The proportion is taken of the whole value, before any deduction. A zero
// value returns 0 ahead of the division.
Decimal outstanding_tax(const Decimal& tax, const Decimal& ostdg, const Decimal& value) {
    if (value.is_zero() || tax.is_zero()) return Decimal(0);
    // The untouched item returns its tax exactly, without a division or rounding.
    if (ostdg == value) return tax;
    return Decimal::divide(tax * ostdg, value, 2);
}

// Only reads, and takes no locks, so the plan can be out of date by the time unallocate() runs;
// that call works out its own.
Unallocation unallocate_plan(const Book& c, const AllocationLedger& l, std::string_view code) {
    Ledger g(c, l);
    return plan_of(g, key(code)).plan;
}

Result<bool> unallocate(const Book& c, const AllocationLedger& l, std::string_view ccode, bool only_allocating) {
    const std::string code = key(ccode);
    Ledger g(c, l);
    const Touched t = plan_of(g, code);
    // Nothing allocated either way: the transaction's outstanding amount is only set right.
    const auto has_rows = [&](const db::IndexOrder& order) {
        g.ta.set_order(order);
        return g.ta.seek(code);
    };
    // With only_allocating set, a transaction without rows is not treated as a fix but goes
    // through Undo::allocating().
    const bool fix = !only_allocating && !has_rows(l.by_allocator) && !has_rows(l.by_target);
    HeldRecords locks(c, std::string(l.headers));
    // In this mode a busy record is tried once, the user is told, and the result is a plain false
    // and not a refusal.
    if (fix && l.fix_tries_once) {
        const int64_t rec = g.find(code);
        if (rec && !locks.lock({rec}, false)) {
            g.th.go(rec);
            c.host.tell("Unable to update outstanding balance on " + g.kind(g.th) +
                            "\rThe transaction may be open in another window or by another user?   ",
                        "Unallocate not complete", Tone::exclamation);
            return false;
        }
    } else if (!locks.lock(g.in_code_order(t.all), true)) {
        // Moves th to the record that could not be locked, so that the message describes that one.
        g.th.go(locks.refused());
        return Result<bool>::refused(g.cannot_lock());
    }
    // Declared after the locks and therefore destroyed before them: the records stay locked until
    // the transaction has ended.
    db::Transaction tx(g.th.database());
    TaxMoves taxes;
    Undo undo(g, taxes);
    bool ok = true;
    // Read again under the locks: an allocation made before them takes the longer way,
    // whose locks the single one of a fix does not cover.
    const bool fixing = !only_allocating && !has_rows(l.by_allocator) && !has_rows(l.by_target);
    if (fix && l.fix_tries_once && !fixing) {
        g.find(code);
        return Result<bool>::refused(g.cannot_lock());
    }
    if (fixing) {
        // Whichever branch runs, the dates and the tax come after it, because both depend on what
        // it changed.
        undo.fix(code);
    } else if (only_allocating || has_rows(l.by_allocator)) {
        ok = undo.allocating(code);
    } else {
        // The call stands before "&& ok" so that one failure does not keep the remaining
        // transactions from being undone.
        for (const std::string& a : t.plan.allocating) ok = undo.allocating(a) && ok;
    }
    undo.dates();
    taxes.apply(g.tables_, l);
    tx.commit();
    // False here means that some transaction was missing; the rest of the work has been committed
    // all the same.
    return ok;
}

namespace {

// One narrow read of the records of `codes` (th_tcode at its width), in the order of the
// codes: the first record of a code, as a seek finds it; recno 0 for a code not found.
// `facts`: with the fields an allocation uses, else the record numbers alone.
std::vector<HeldItem> read_items(db::Cursor& th, const AllocationLedger& l, const std::vector<std::string>& codes,
                                 bool facts) {
    std::vector<HeldItem> out(codes.size());
    // Maps a code to every position that asks for it, so a code given twice fills both entries
    // from one record.
    std::map<std::string, std::vector<size_t>> at;
    for (size_t k = 0; k < codes.size(); ++k) {
        out[k].tcode = codes[k];
        at[codes[k]].push_back(k);
    }
    th.set_order(l.by_code);
    std::vector<std::string_view> fields = {th_f::tcode};
    if (facts)
        fields.insert(fields.end(),
                      {th_f::acode, th_f::hist, th_f::ostdg, th_f::type, th_f::tdate, th_f::ldate, th_f::log,
                       th_f::tax, th_f::value});
    th.read_keys_fields(codes, fields, [&](int64_t recno, const std::vector<Value>& v) {
        const auto f = at.find(key(v[0].text()));
        // Once a code has its record number, further records with the same code are ignored.
        if (f == at.end() || out[f->second.front()].recno) return true;
        for (size_t k : f->second) {
            HeldItem& i = out[k];
            i.recno = recno;
            if (!facts) continue;
            // The indexes follow the order of the field list above, th_tcode being 0. A field
            // added there belongs at the end, or these must shift with it.
            i.acode = v[1].text();
            // Trimmed so that it can be compared directly with the one-letter status.
            i.hist = text::rtrim(v[2].text());
            i.ostdg = v[3].number();
            i.type = static_cast<int>(v[4].integer());
            i.tdate = v[5].date();
            i.ldate = v[6].date();
            i.log = v[7].text();
            i.tax = v[8].number();
            i.value = v[9].number();
        }
        return true;
    });
    return out;
}

// allocate(), the target also taking `also` in the same write. `known`: the record numbers
// of `from` and `to` when the caller has just found them (0: found here).
Result<Allocated> allocate_with(const Book& c, const AllocationLedger& l, std::string_view cfrom, std::string_view cto,
                                std::optional<Decimal> amount, std::optional<Date> on,
                                const std::vector<db::Assignment>& also, std::pair<int64_t, int64_t> known = {}) {
    using R = Result<Allocated>;
    const std::string from = key(cfrom), to = key(cto);
    Ledger g(c, l);
    db::Cursor& th = g.th;
    const bool cash_accounting = read_setting(c, l.cash_accounting).to_int64() == 2;
    const std::string letter(l.letter);
    if (from == to) return R::refused("A transaction can not be allocated to itself.");
    int64_t from_rec = known.first, to_rec = known.second;
    // Unless both numbers were supplied, both are looked up again.
    if (!from_rec || !to_rec) {
        const std::vector<HeldItem> found = read_items(th, l, {to, from}, false);
        to_rec = found[0].recno;
        from_rec = found[1].recno;
    }
    if (!to_rec) return R::refused("Transaction " + letter + shown(to) + " could not be found?");
    if (!from_rec) return R::refused("Transaction " + letter + shown(from) + " could not be found?");

    // Both sides locked at one attempt, in code order.
    HeldRecords locks(c, std::string(l.headers));
    if (!locks.lock(from < to ? std::vector<int64_t>{from_rec, to_rec} : std::vector<int64_t>{to_rec, from_rec},
                    false)) {
        if (locks.refused() == to_rec) {
            c.host.tell("Can't lock the transaction record to allocate balance to it?", "", Tone::exclamation);
            return R::refused("Can't lock the transaction record to allocate balance to it?");
        }
        return R::refused("Transaction " + letter + shown(from) + " is in use by another user or form.");
    }

    db::Transaction tx(th.database());
    // Both read again under the locks, the fields an allocation uses.
    const std::vector<HeldItem> now = read_items(th, l, {to, from}, true);
    const HeldItem &t = now[0], &f = now[1];
    // A different record number means that the code no longer leads to the record that was locked,
    // so nothing may be written.
    if (t.recno != to_rec) return R::refused("Transaction " + letter + shown(to) + " could not be found?");
    if (f.recno != from_rec) return R::refused("Transaction " + letter + shown(from) + " could not be found?");
    if (f.acode != t.acode)
        return R::refused("Can not allocate between the transactions of two " + std::string(l.parties) + ".");
    if (f.hist != current || t.hist != current || f.ostdg.is_zero() || t.ostdg.is_zero())
        return R::refused("Nothing outstanding to allocate.");
    // An allocation sets a debit against a credit; with equal signs the arithmetic below would
    // raise one side's amount.
    if (sign(f.ostdg) == sign(t.ostdg)) return R::refused("Can not allocate a transaction to one of the same sign.");

    // The amount moved, in the allocating transaction's sign.
    Decimal moved = t.ostdg.abs() < f.ostdg.abs() ? -t.ostdg : f.ostdg;
    // Only the size of a given amount counts. It must fit within both outstanding amounts, and it
    // then takes the allocating side's sign.
    if (amount) {
        const Decimal size = r2(amount->abs());
        if (size.is_zero()) return R::refused("Nothing to allocate: the amount is 0.");
        if (size > f.ostdg.abs())
            return R::refused("Allocation too large, insufficient funds (" + money_text(c.formats, f.ostdg.abs()) +
                              ") available.  ");
        if (size > t.ostdg.abs())
            return R::refused(
                "Allocation too large, you can't enter a value greater than the value of this transaction.  ");
        moved = f.ostdg < 0 ? -size : size;
    }

    Date date = working_date(c);
    // Under cash accounting the allocation takes the date of the payment or refund involved. If
    // both sides are of that kind the allocating one wins, being tested last, and a date given by
    // the caller overrides either.
    if (cash_accounting) {
        if (is_cash_kind(t.type)) date = t.tdate;
        if (is_cash_kind(f.type)) date = f.tdate;
    }
    if (on) date = *on;
    // The last allocation date only moves forward: an allocation dated before it leaves it as it
    // is.
    auto later = [&](const Date& d) { return d.blank() || date > d ? date : d; };
    TaxMoves taxes;
    auto write = [&](const HeldItem& i, const Decimal& left, const std::string& line,
                     const std::vector<db::Assignment>& more) {
        // Uses the old outstanding amount held in the item read under the lock, as the log line
        // does with the old log.
        taxes.move(i, left);
        std::vector<db::Assignment> values = {{th_f::ostdg, Value(left)},
                                              {th_f::hist, Value(status_of(left))},
                                              {th_f::ldate, Value(later(i.ldate))},
                                              {th_f::log, Value(add_log(c, i.log, line))}};
        values.insert(values.end(), more.begin(), more.end());
        th.replace_at(i.recno, values);
    };
    // The same signed amount is subtracted on one side and added on the other, so the two
    // outstanding amounts keep their sum.
    write(f, r2(f.ostdg - moved), "Allocated " + log_amount(c, moved) + " to transaction " + shown(to), {});
    write(t, r2(t.ostdg + moved), "Allocated " + log_amount(c, moved) + " from transaction " + shown(from), also);
    g.ta.append({{ta_f::tcode, Value(from)},
                 {ta_f::atran, Value(to)},
                 {ta_f::tdate, Value(f.tdate)},
                 {ta_f::date, Value(date)},
                 {ta_f::cdate, Value(c.now().date())},
                 {ta_f::value, Value(moved)},
                 {ta_f::who, Value(text::left(c.user, 6))}});
    taxes.apply(g.tables_, l);
    tx.commit();
    return Allocated{moved, date};
}

}  // namespace

Result<Allocated> allocate(const Book& c, const AllocationLedger& l, std::string_view from, std::string_view to,
                           std::optional<Decimal> amount, std::optional<Date> on) {
    return allocate_with(c, l, from, to, amount, on, {});
}

Decimal allocate_oldest_first(const Book& c, const AllocationLedger& l, db::IndexOrder by_party_status,
                              std::string_view from, std::string_view party, Decimal amount,
                              const std::vector<db::Assignment>& item_fields) {
    Borrowed tables(c);
    db::Cursor& th = tables.open(l.headers);
    const std::string key_from = key(from);
    // The index starts with party and status, so this prefix confines the walk to the party's open
    // items. The party is used exactly as passed, without padding.
    const std::string prefix = std::string(party) + std::string(current);
    Decimal left = r2(amount);
    std::set<std::string> tried;
    // The open items that may be settled, oldest first, past those tried; the walk stops
    // once they hold `enough` (none: every one).
    auto open_items = [&](std::optional<Decimal> enough) {
        // Collected first and allocated afterwards, because an allocation can change an item's
        // status and so its place in the index being walked.
        std::vector<std::pair<std::string, int64_t>> items;
        Decimal held;
        th.set_order(by_party_status);
        th.scan_range_fields(prefix, prefix, {th_f::tcode, "th_dispute", th_f::ostdg},
                             [&](int64_t recno, const std::vector<Value>& v) {
                                 // Passes over disputed items, items with nothing positive
                                 // outstanding, those already tried and the allocating transaction
                                 // itself.
                                 if (text::trim(v[1].text()) == "Y" || !(v[2].number() > 0) || tried.count(v[0].text()) ||
                                     v[0].text() == key_from)
                                     return true;
                                 items.emplace_back(v[0].text(), recno);
                                 held += v[2].number();
                                 // Returning false ends the walk: to cover 100 with items of 60,
                                 // 50 and 30, it stops after the second, at 110.
                                 return !enough || held < *enough;
                             });
        return items;
    };
    // The allocating transaction's record, found once for the walk.
    const int64_t from_rec = read_items(th, l, {key_from}, false)[0].recno;
    // The first round reads just enough items to cover the amount. Only if some were refused, or
    // too little was found, does the second round read all the rest.
    for (std::optional<Decimal> enough : {std::optional<Decimal>(left), std::optional<Decimal>()}) {
        for (const auto& [item, recno] : open_items(enough)) {
            if (!(left > 0)) break;
            // Marked before the attempt, so that a refused item is not tried again in the second
            // round.
            tried.insert(item);
            // Each item is a transaction of its own: a refusal skips that item and leaves the
            // earlier allocations in place.
            Result<Allocated> a =
                allocate_with(c, l, key_from, item, std::nullopt, std::nullopt, item_fields, {from_rec, recno});
            if (!a) continue;
            left = r2(left - a->amount.abs());
        }
        if (!(left > 0)) break;
    }
    return left;
}

// Any earlier hold is given up first, so a result other than held leaves no items behind from
// either call. On success the items keep the order of the targets, whatever order they were locked
// in.
HeldItems::Hold HeldItems::hold(const std::vector<std::string>& targets) {
    locks_.release();
    items_.clear();
    std::set<std::string> codes;
    std::vector<std::string> keys;
    for (std::string_view t : targets) {
        // Compared after padding, so "12" and " 12" count as the same target.
        if (!codes.insert(key(t)).second) return Hold::twice;
        keys.push_back(key(t));
    }
    Borrowed tables(c_);
    db::Cursor& th = tables.open(l_.headers);
    // The record of each in one read, locked in code order, then read again under the
    // locks in one read.
    const std::vector<HeldItem> found = read_items(th, l_, keys, false);
    // Sorted by code for locking, in the same order as the other calls here, while keys keeps the
    // caller's order.
    std::map<std::string, int64_t> in_code_order;
    for (const HeldItem& i : found) {
        if (!i.recno) return Hold::missing;
        in_code_order.emplace(i.tcode, i.recno);
    }
    std::vector<int64_t> recs;
    for (const auto& [code, recno] : in_code_order) recs.push_back(recno);
    if (!locks_.lock(recs, true)) return Hold::in_use;
    std::vector<HeldItem> now = read_items(th, l_, keys, true);
    for (size_t k = 0; k < now.size(); ++k)
        if (now[k].recno != found[k].recno) {
            locks_.release();
            return Hold::missing;
        }
    items_ = std::move(now);
    return Hold::held;
}

// Spreads one transaction over the held items in their order, within one database transaction. The
// items must still be held, since their amounts and logs are used as read by hold(). With -100 to
// give and items of 60, 30 and 50, it moves -60, -30 and -10 and leaves 40 on the last.
Result<std::vector<Allocated>> allocate_each(const Book& c, const AllocationLedger& l, std::string_view cfrom,
                                             const HeldItems& items, Date on) {
    using R = Result<std::vector<Allocated>>;
    const std::string from = key(cfrom), letter(l.letter);
    Ledger g(c, l);
    db::Cursor& th = g.th;
    const int64_t from_rec = g.find(from);
    if (!from_rec) return R::refused("Transaction " + letter + shown(from) + " could not be found?");
    for (const HeldItem& i : items.items())
        if (i.tcode == from) return R::refused("A transaction can not be allocated to itself.");
    HeldRecords locks(c, std::string(l.headers));
    if (!locks.lock({from_rec}, false)) return R::refused("A transaction to allocate is in use by another user or form.");

    db::Transaction tx(th.database());
    th.go(from_rec);
    const std::string acode = th.text(th_f::acode);
    Decimal left = th.number(th_f::ostdg);
    // The starting figures are kept because the tax of the allocating side is worked out once, at
    // the end, from first to last amount.
    const Decimal from_ostdg = left, from_tax = th.number(th_f::tax), from_value = th.number(th_f::value);
    TaxMoves taxes;
    const Date fdate = th.date(th_f::tdate);
    std::string log = th.text(th_f::log);
    if (th.trimmed(th_f::hist) != current || left.is_zero()) return R::refused("Nothing outstanding to allocate.");
    auto later = [&](const Date& last) { return last.blank() || on > last ? on : last; };
    const Date today = c.now().date();
    const std::string who = text::left(c.user, 6);
    std::vector<Allocated> out;
    for (const HeldItem& i : items.items()) {
        const Decimal t = i.ostdg;
        if (i.acode != acode)
            return R::refused("Can not allocate between the transactions of two " + std::string(l.parties) + ".");
        // Also refuses when the allocating amount has run out before the last item, so the caller
        // must not pass more items than it can reach. Such a return comes before the commit.
        if (i.hist != current || t.is_zero() || left.is_zero()) return R::refused("Nothing outstanding to allocate.");
        if (sign(left) == sign(t)) return R::refused("Can not allocate a transaction to one of the same sign.");
        const Decimal moved = t.abs() < left.abs() ? -t : left;
        const std::string amount = log_amount(c, moved);
        taxes.move(i, r2(t + moved));
        th.replace_at(i.recno, {{th_f::ostdg, Value(r2(t + moved))},
                                {th_f::hist, Value(status_of(r2(t + moved)))},
                                {th_f::ldate, Value(later(i.ldate))},
                                {th_f::log, Value(add_log(c, i.log, "Allocated " + amount + " from transaction " +
                                                                        shown(from)))}});
        g.ta.append({{ta_f::tcode, Value(from)},
                     {ta_f::atran, Value(i.tcode)},
                     {ta_f::tdate, Value(fdate)},
                     {ta_f::date, Value(on)},
                     {ta_f::cdate, Value(today)},
                     {ta_f::value, Value(moved)},
                     {ta_f::who, Value(who)}});
        // The allocating transaction's lines gathered, to be written once.
        log += add_log(c, std::string(), "Allocated " + amount + " to transaction " + shown(i.tcode));
        left = r2(left - moved);
        out.push_back(Allocated{moved, on});
    }
    // Writes to the allocating transaction, on which th still has to stand: the loop wrote the
    // items by record number and did not seek.
    th.replace({{th_f::ostdg, Value(left)},
                {th_f::hist, Value(status_of(left))},
                {th_f::ldate, Value(later(th.date(th_f::ldate)))},
                {th_f::log, Value(log)}});
    // One move from the starting to the final amount, so rounding at the steps between does not
    // enter the allocating side's tax.
    taxes.move(acode, from_tax, from_value, from_ostdg, left);
    taxes.apply(g.tables_, l);
    tx.commit();
    return out;
}

}  // namespace acc::frame
