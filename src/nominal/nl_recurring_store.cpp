// Reading, checking, saving and deleting recurring journal definitions.
#include "nominal/nl_recurring_store.h"

#include "frame/procs/codes.h"
#include "frame/procs/record_holds.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_records.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

constexpr int months_unit = 2;  // rh_period of a monthly journal (any value but 1)
constexpr int most_every = 999;      // rh_every N(3)
constexpr int most_postings = 99999;  // rh_tpost N(5)
// Lines are numbered in a three-character key, so 999 is the highest number that fits.
constexpr int most_lines = 999;       // rd_line C(3)

// Right-aligns a code in 8 characters, so "42" becomes six blanks and "42". Journal codes and
// account codes are both keyed this way, and a key built otherwise would miss its record in an
// exact seek.
std::string code_key(std::string_view code) { return text::pad_left(text::trim(code), 8); }
// Right-aligned so that text order is number order: "  9" sorts before " 10", which keeps the
// lines in sequence under the journal and line index.
std::string line_key(int n) { return text::pad_left(std::to_string(n), 3); }
int whole(const Decimal& v) { return static_cast<int>(v.trunc().to_int64()); }

std::string shown(std::string_view code) { return text::trim(code); }

std::string held_text(std::string_view code, const char* what) {
    return "Recurring transaction ref. " + shown(code) + " is locked by another form or user?  Can not " + what +
           " it.";
}
std::string gone_text(std::string_view code) {
    return "Recurring transaction ref. " + shown(code) + " could not be found?  Another user may have deleted it.";
}

// The journal record of `code` in nl_rh (order 2), locked with one attempt through the
// frame's holder; the lock is given back when the holder goes (one the caller's session
// held already stays the caller's).
class JournalLock {
public:
    JournalLock(const Book& c, db::Cursor& rh) : rh_(rh), held_(c) {}
    // Empty when found and locked; otherwise why not.
    std::string take(std::string_view code, const char* what) {
        rh_.set_order(nl_rh::by_code);
        if (!rh_.seek_exact(code_key(code))) return gone_text(code);
        if (!held_.lock(rh_.code(), rh_.recno(), frame::LockWait::once)) return held_text(code, what);
        // The record was found before it was locked, so another session may have deleted it in
        // between. It is read again under the lock, and a vanished one is reported as gone.
        rh_.refresh();
        if (rh_.eof() || rh_.deleted()) return gone_text(code);
        return {};
    }

private:
    db::Cursor& rh_;
    frame::HeldRecords held_;
};

// The records of the journal's lines in nl_rd.
std::vector<int64_t> line_records(db::Cursor& rd, const std::string& key) {
    std::vector<int64_t> v;
    rd.set_order(nl_rd::by_journal_line);
    rd.scan(key, [&](db::Cursor& r) {
        v.push_back(r.recno());
        return true;
    });
    return v;
}

// Replaces the whole set of lines: the old ones are deleted and the new ones appended. It opens no
// transaction itself, so the caller must hold one, or a failure halfway would leave the journal
// with part of its lines.
void write_lines(db::Cursor& rd, const std::string& key, const std::vector<RecurringLine>& lines) {
    for (int64_t recno : line_records(rd, key))
        if (rd.go(recno)) rd.delete_record();
    int n = 0;
    for (const RecurringLine& l : lines) {
        // Lines without an amount are dropped and the numbering closes up: if the second of three
        // lines is empty, the first and third are stored as 1 and 2.
        if (l.debit.is_zero() && l.credit.is_zero()) continue;
        rd.append({{nl_rd::rd_rcode, Value(key)},
                   {nl_rd::rd_line, Value(line_key(++n))},
                   {nl_rd::rd_ncode, Value(code_key(l.ncode))},
                   {nl_rd::rd_dept, Value(text::left(text::upper(text::trim(l.dept)), 8))},
                   {nl_rd::rd_debit, Value(l.debit.round(2))},
                   {nl_rd::rd_credit, Value(l.credit.round(2))},
                   {nl_rd::rd_notes, Value(l.notes)},
                   {nl_rd::rd_tx1code, Value(text::trim(l.tax_code).empty() ? std::string() : text::pad_left(text::trim(l.tax_code), 2))},
                   {nl_rd::rd_txtype, Value(text::left(text::trim(l.txtype), 1))}});
    }
}

// The definition fields of the journal record; never the runs' progress.
std::vector<db::Assignment> definition(const RecurringJournal& j) {
    Decimal value;
    // The journal's value is its debit side, rounded line by line just as write_lines stores it,
    // so it equals the sum of the stored debits. Debits of 60.00 and 40.00 against a credit of
    // 100.00 give 100.00.
    for (const RecurringLine& l : j.lines) value += l.debit.round(2);
    return {{nl_rh::rh_desc, Value(text::left(text::trim(j.desc), 40))},
            {nl_rh::rh_sdate, Value(j.first)},
            {nl_rh::rh_edate, Value(j.last)},
            {nl_rh::rh_tpost, Value(Decimal(j.postings))},
            {nl_rh::rh_period, Value(Decimal(j.weeks ? 1 : months_unit))},
            {nl_rh::rh_every, Value(Decimal(j.every))},
            {nl_rh::rh_value, Value(value)}};
}

// Stricter than the range a leg may carry in general: the lower bound here is zero, so a negative
// amount is refused in either column.
bool leg_amount_ok(const Decimal& v) { return !v.is_negative() && v <= Decimal(max_leg_amount); }

}  // namespace

// Gives nullopt for a blank or unknown code. No lock is taken, so a run may move the next date and
// the posted count after they are read; saving writes neither of them back.
std::optional<RecurringJournal> read_recurring_journal(const Book& c, std::string_view code) {
    if (text::trim(code).empty()) return std::nullopt;
    frame::Borrowed tables(c);
    db::Cursor& rh = tables.open("nl_rh");
    db::Cursor& rd = tables.open("nl_rd");
    rh.set_order(nl_rh::by_code);
    const std::string key = code_key(code);
    if (!rh.seek_exact(key)) return std::nullopt;
    RecurringJournal j;
    j.code = rh.text(nl_rh::rh_rcode);
    j.desc = rh.trimmed(nl_rh::rh_desc);
    j.first = rh.date(nl_rh::rh_sdate);
    j.last = rh.date(nl_rh::rh_edate);
    j.postings = whole(rh.number(nl_rh::rh_tpost));
    j.weeks = whole(rh.number(nl_rh::rh_period)) == 1;
    j.every = whole(rh.number(nl_rh::rh_every));
    j.next = rh.date(nl_rh::rh_ndate);
    j.posted = whole(rh.number(nl_rh::rh_npost));
    rd.set_order(nl_rd::by_journal_line);
    rd.scan(key, [&](db::Cursor& r) {
        j.lines.push_back({r.text(nl_rd::rd_ncode), r.trimmed(nl_rd::rd_dept), r.text(nl_rd::rd_notes), r.number(nl_rd::rd_debit),
                           r.number(nl_rd::rd_credit), text::trim(r.text(nl_rd::rd_tx1code)), r.trimmed(nl_rd::rd_txtype)});
        return true;
    });
    return j;
}

// Returns the first problem found, or an empty string when the journal may be saved. It changes
// nothing and is called before any lock or transaction is taken.
std::string recurring_journal_problem(const Book& c, const RecurringJournal& j) {
    if (text::trim(j.desc).empty()) return "Please enter a description of the journal.";
    if (j.first.blank()) return "Please enter the date of the first posting.";
    // A run moves the next date on by this interval and stops after one occurrence when it is
    // below 1.
    if (j.every < 1 || j.every > most_every)
        return "The interval must be from 1 to " + std::to_string(most_every) + (j.weeks ? " weeks." : " months.");
    if (j.postings < 0 || j.postings > most_postings)
        return "The number of postings must be from 0 to " + std::to_string(most_postings) + ".";
    // A run ends by exactly one rule: with 0 postings it goes on until the next date passes the
    // last date, otherwise until the count is reached. Hence one of the two must be given, and the
    // check below refuses both.
    if (j.postings == 0 && j.last.blank()) return "Please enter the number of postings or the last date.";
    if (j.postings > 0 && !j.last.blank()) return "Please enter either the number of postings or the last date, not both.";
    if (!j.last.blank() && j.last < j.first) return "The last date is before the first date.";

    frame::TableVisit ac(c, "nl_ac");
    ac->set_order(nl_ac::by_code);
    Decimal debit, credit;
    // `n` counts every line as entered, so a message names the line the user sees, while `legs`
    // counts only lines with an amount, which are the ones stored.
    int legs = 0, n = 0;
    for (const RecurringLine& l : j.lines) {
        ++n;
        if (l.debit.is_zero() && l.credit.is_zero()) continue;
        ++legs;
        const std::string line = "Line " + std::to_string(n) + ": ";
        if (text::trim(l.ncode).empty() || !ac->seek_exact(code_key(l.ncode)))
            return line + "the account was not found?";
        if (!leg_amount_ok(l.debit) || !leg_amount_ok(l.credit))
            return line + "an amount must be from 0.00 to 999,999,999,999.00.";
        // A blank tax code passes, since a line need not carry one; otherwise one or two digits
        // are accepted.
        const std::string tax = text::trim(l.tax_code);
        if (tax.size() > 2 || tax.find_first_not_of("0123456789") != std::string::npos)
            return line + "the tax code must be a number from 0 to 99.";
        const std::string role = text::trim(l.txtype);
        // The role may be blank, a capital G or a single digit from 1 to 4; a lower-case g is
        // refused.
        if (!role.empty() && role != "G" && (role.size() != 1 || role[0] < '1' || role[0] > '4'))
            return line + "the tax role must be G or 1 to 4.";
        // Summed after rounding, so the balance is tested on the amounts that will be stored.
        // Three debits of 33.333 against a credit of 99.999 agree unrounded, but give 99.99
        // against 100.00 and are refused.
        debit += l.debit.round(2);
        credit += l.credit.round(2);
    }
    if (legs < 2) return "The journal needs at least two lines with an amount.";
    if (legs > most_lines) return "The journal may have at most " + std::to_string(most_lines) + " lines.";
    if (debit != credit)
        return "The journal does not balance: debits " + debit.to_string(2) + ", credits " + credit.to_string(2) + ".";
    return {};
}

frame::Result<std::string> save_recurring_journal(const Book& c, const RecurringJournal& j) {
    using R = frame::Result<std::string>;
    if (std::string why = recurring_journal_problem(c, j); !why.empty()) return R::refused(why);
    frame::Borrowed tables(c);
    db::Cursor& rh = tables.open("nl_rh");
    db::Cursor& rd = tables.open("nl_rd");
    // The counter for new journal codes is a settings slot of ac_st, so that table is opened along
    // with the others before the transaction begins.
    tables.open("ac_st");
    // Declared ahead of the transactions below, so it is destroyed after them and the record stays
    // locked until the transaction has ended. A new journal never takes it.
    JournalLock lock(c, rh);
    std::string key;
    if (!text::trim(j.code).empty()) {
        // The lock first, the transaction after it: a journal that a run holds is
        // refused at once, and nobody waits for the company database meanwhile.
        if (std::string why = lock.take(j.code, "save"); !why.empty()) return R::refused(why);
        key = rh.text(nl_rh::rh_rcode);
        db::Transaction tx(rh.database());
        // The posted count and next date stay as the runs left them. A journal with 6 postings
        // made whose total is cut to 5 is therefore finished, and raising the total to 8 leaves 2
        // more to come.
        rh.replace(definition(j));
        write_lines(rd, key, j.lines);
        tx.commit();
        return key;
    }
    db::Transaction tx(rh.database());
    key = frame::get_new_code(c, slot::next_recurring, nl_rh::by_code, nl_rh::rh_rcode);
    std::vector<db::Assignment> record = definition(j);
    record.insert(record.begin(), {nl_rh::rh_rcode, Value(key)});
    // A new journal starts with nothing posted and no next date; a run that finds the next date
    // blank begins at the first date.
    record.push_back({nl_rh::rh_npost, Value(Decimal(0))});
    rh.append(record);
    write_lines(rd, key, j.lines);
    tx.commit();
    return key;
}

frame::Result<bool> delete_recurring_journal(const Book& c, std::string_view code) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& rh = tables.open("nl_rh");
    db::Cursor& rd = tables.open("nl_rd");
    JournalLock lock(c, rh);
    if (std::string why = lock.take(code, "delete"); !why.empty()) return R::refused(why);
    // Copied out of the record before the deletions, because both the lines and the journal itself
    // are looked up by it.
    const std::string key = rh.text(nl_rh::rh_rcode);
    // Lines and journal go in one transaction, so no line is left behind without its journal.
    db::Transaction tx(rh.database());
    for (int64_t recno : line_records(rd, key))
        if (rd.go(recno)) rd.delete_record();
    rh.set_order(nl_rh::by_code);
    if (rh.seek_exact(key)) rh.delete_record();
    tx.commit();
    return true;
}

}  // namespace acc::nominal
