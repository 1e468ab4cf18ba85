/*
 * Prepares, stores and pays remittance advices, each a header in pl_ra with one pl_rd line per
 * transaction, and puts advices or single transactions on the payment list. A blank ra_tcode means
 * unpaid; paying fills in the payment's code, and from then on saving and paying are refused.
 * Saving, deleting and paying a stored advice lock its header without waiting and read it again
 * before testing that mark. Payments are created by pl_money_save and spread by pl_allocate, with
 * the advice's credit notes used up before the new money. Advices can also be made backwards, from
 * a payment already allocated.
 */
#include "purchase/pl_remittance.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/report/report_format.h"
#include "access/rights.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;
namespace pl_ta = data::pl_ta;
namespace pl_ra = data::pl_ra;
namespace pl_rd = data::pl_rd;
namespace pl_pl = data::pl_pl;

namespace {

using R = frame::Result<std::string>;
using B = frame::Result<bool>;

// Carries a refusal out of the nested steps of pl_pay_advice. Throwing leaves the block before the
// commit is reached, and the catch there turns the text back into an ordinary refused result.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Advice and transaction codes are both right-aligned in 8 characters: "42" becomes "      42".
// Supplier codes are padded on the right instead and must not go through here.
std::string key(std::string_view code) { return text::pad_left(text::trim(code), 8); }
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
Decimal r2(const Decimal& d) { return d.round(2); }

const char* const advice_missing = "Remittance advice could not be found?  ";
const char* const advice_locked = "Remittance advice record locked by another user or form.  ";
const char* const advice_paid = "This remittance advice has been paid already.  ";
const char* const not_allowed = "You are not authorized to change remittance advices.  ";

bool may_add(const Book& c) { return c.rights().may_add(company::Area::purchase_ledger); }

// The supplier's visible code and name by internal code; nothing when missing.
std::optional<std::pair<std::string, std::string>> supplier_of(const Book& c, std::string_view acode) {
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    if (!ac->seek_exact(acode)) return std::nullopt;
    return std::pair{ac->text(pl_ac::ac_accno), ac->text(pl_ac::ac_name)};
}

// Copies only what the transaction header holds. The payment and the esdinc mark belong to the
// advice, so callers set them afterwards.
AdviceLine line_of(db::Cursor& th) {
    AdviceLine l;
    l.tcode = th.text(pl_th::th_tcode);
    l.type = static_cast<int>(th.integer(pl_th::th_type));
    l.hist = th.trimmed(pl_th::th_hist);
    l.ref = th.text(pl_th::th_ref);
    l.tdate = th.date(pl_th::th_tdate);
    l.pdate = th.date(pl_th::th_pdate);
    l.value = th.number(pl_th::th_value);
    l.ostdg = th.number(pl_th::th_ostdg);
    return l;
}

// The advice's header record, the cursor left on it.
bool seek_advice(db::Cursor& ra, std::string_view rcode) {
    ra.set_order(pl_ra::by_code);
    return !text::trim(rcode).empty() && ra.seek_exact(key(rcode));
}

// The record numbers are gathered first and deleted afterwards, so the scan does not walk an index
// that is being changed under it. The code must be in its stored, padded form.
void delete_lines(db::Cursor& rd, const std::string& rcode) {
    rd.set_order(pl_rd::by_advice_tran);
    std::vector<int64_t> recs;
    rd.scan(rcode, [&](db::Cursor& r) {
        recs.push_back(r.recno());
        return true;
    });
    for (int64_t n : recs)
        if (rd.go(n)) rd.delete_record();
}

void delete_pay_list_entry(db::Cursor& pl, std::string_view order_field, const std::string& code) {
    // The order has to match the code being passed: an advice code is looked up by advice,
    // anything else by transaction.
    pl.set_order(order_field == pl_pl::pl_rcode ? pl_pl::by_advice : pl_pl::by_tran);
    std::vector<int64_t> recs;
    pl.scan(code, [&](db::Cursor& r) {
        recs.push_back(r.recno());
        return true;
    });
    for (int64_t n : recs)
        if (pl.go(n)) pl.delete_record();
}

}  // namespace

// ---- The unpaid list.

std::string pl_unpaid_key() { return std::string(8, ' '); }

// Gives no row for a paid advice or for one whose supplier is missing; pl_unpaid_totals skips the
// latter as well, so that list and totals agree.
std::optional<std::string> pl_unpaid_row(const Book& c, db::Cursor& ra) {
    if (!text::trim(ra.text(pl_ra::ra_tcode)).empty()) return std::nullopt;
    const std::string acode = ra.text(pl_ra::ra_acode);
    const auto who = supplier_of(c, acode);
    if (!who) return std::nullopt;
    const std::string rcode = ra.text(pl_ra::ra_rcode);
    // The advice code appears twice: trimmed for the eye, then in stored form behind the visible
    // part, followed by the supplier code. Those two are cut out again at remittance_row_width, so
    // changing a column's width means changing that constant too.
    return cut(frame::report_format(c.formats, Value(ra.date(pl_ra::ra_rdate)), ""), 8) + "  " + cut(who->first, 8) + " " +
           cut(who->second, 30) + cut(text::trim(rcode), 8) +
           frame::list_amount(c.formats, ra.number(pl_ra::ra_value), "999,999,999,999.99") + "  " +
           cut(ra.text(pl_ra::ra_pmcode), 8) + cut(rcode, 8) + cut(acode, 8);
}

std::string pl_row_rcode(const std::string& row) { return text::substr(row, remittance_row_width, 8); }
std::string pl_row_supplier(const std::string& row) { return text::substr(row, remittance_row_width + 8, 8); }

std::vector<std::string> pl_unpaid_rows(const Book& c) {
    std::vector<std::string> rows;
    frame::TableVisit ra(c, "pl_ra");
    ra->set_order(pl_ra::by_tran_date);
    // The key is eight blanks, the ra_tcode of an advice without a payment, so the scan meets
    // unpaid advices only.
    ra->scan(pl_unpaid_key(), [&](db::Cursor& r) {
        if (auto row = pl_unpaid_row(c, r)) rows.push_back(std::move(*row));
        return true;
    });
    return rows;
}

UnpaidTotals pl_unpaid_totals(const Book& c) {
    UnpaidTotals t;
    frame::TableVisit ra(c, "pl_ra");
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    ra->set_order(pl_ra::by_tran_date);
    const std::string blank = pl_unpaid_key();
    std::vector<std::pair<std::string, Decimal>> found;
    // Start and end of the range are both the blank transaction code, and just the two fields
    // needed are fetched. Suppliers are looked up after the scan has finished.
    ra->scan_range_fields(blank, blank, {pl_ra::ra_acode, pl_ra::ra_value}, [&](int64_t, const std::vector<Value>& v) {
        found.push_back({text_of(v[0]), v[1].number()});
        return true;
    });
    for (const auto& [acode, value] : found) {
        // An advice of an unknown supplier adds neither to the count nor to the value, just as it
        // has no row in the list.
        if (!ac->seek_exact(acode)) continue;
        ++t.count;
        t.value = r2(t.value + value);
    }
    return t;
}

// ---- One advice.

bool Advice::paid() const { return !text::trim(tcode).empty(); }

// Credits count as negative payments: lines of 100.00 and -30.00 make a total of 70.00.
Decimal Advice::total() const {
    Decimal t;
    for (const AdviceLine& l : lines) t = r2(t + l.payment);
    return t;
}

// Writes nothing. The advice returned has no code yet, which is how pl_save_advice knows it must
// create a record.
frame::Result<Advice> pl_new_advice(const Book& c, std::string_view acode, Date today) {
    using A = frame::Result<Advice>;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    // Supplier codes are left-aligned, so this pads on the right, where transaction codes are
    // padded on the left.
    if (text::trim(acode).empty() || !ac->seek_exact(text::pad_right(acode, 8)))
        return A::refused("Supplier account not found?  ");
    Advice a;
    a.acode = ac->text(pl_ac::ac_acode);
    a.accno = ac->text(pl_ac::ac_accno);
    a.name = ac->text(pl_ac::ac_name);
    a.pmcode = ac->text(pl_ac::ac_pmcode);
    a.rdate = today;
    a.cwho = text::left(c.user, 6);
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history);
    // The key joins the 8-character supplier code and status "C", which limits the scan to that
    // supplier's current transactions.
    th->scan(text::pad_right(a.acode, 8) + "C", [&](db::Cursor& r) {
        AdviceLine l = line_of(r);
        if (l.ostdg.is_zero()) return true;
        // Proposes settling everything in full. Outstanding credits are negative and so reduce the
        // total from the start.
        l.payment = l.ostdg;
        a.lines.push_back(std::move(l));
        return true;
    });
    return a;
}

frame::Result<Advice> pl_read_advice(const Book& c, std::string_view rcode) {
    using A = frame::Result<Advice>;
    frame::TableVisit ra(c, "pl_ra");
    if (!seek_advice(*ra, rcode)) return A::refused(advice_missing);
    Advice a;
    a.rcode = ra->text(pl_ra::ra_rcode);
    a.acode = ra->text(pl_ra::ra_acode);
    a.fcode = ra->text(pl_ra::ra_fcode);
    a.pmcode = ra->text(pl_ra::ra_pmcode);
    a.notes = ra->text(pl_ra::ra_rnotes);
    a.cwho = ra->text(pl_ra::ra_cwho);
    a.uwho = ra->text(pl_ra::ra_uwho);
    a.tcode = ra->text(pl_ra::ra_tcode);
    a.rdate = ra->date(pl_ra::ra_rdate);
    a.pdate = ra->date(pl_ra::ra_pdate);
    // An advice outlives its supplier record: it is still readable, with an empty account code and
    // a placeholder name.
    if (const auto who = supplier_of(c, a.acode)) std::tie(a.accno, a.name) = *who;
    else a.name = "Unknown?";
    frame::TableVisit rd(c, "pl_rd");
    frame::TableVisit th(c, "pl_th");
    rd->set_order(pl_rd::by_advice_tran);
    th->set_order(pl_th::by_code);
    rd->scan(a.rcode, [&](db::Cursor& r) {
        AdviceLine l;
        // When the transaction is gone, the line keeps its code and amount but has no type, dates
        // or reference to show.
        if (th->seek_exact(r.text(pl_rd::rd_tcode))) l = line_of(*th);
        else l.tcode = r.text(pl_rd::rd_tcode);
        // Must follow the lookup, because line_of replaces the whole line and would wipe a payment
        // set earlier.
        l.payment = r.number(pl_rd::rd_payment);
        l.esdinc = r.trimmed(pl_rd::rd_esdinc) == "Y";
        a.lines.push_back(std::move(l));
        return true;
    });
    return a;
}

// An empty result means the amount is acceptable. It must lie between zero and the outstanding
// amount: with 100 outstanding, 0 to 100 passes, 120 overpays and -5 changes the sign; with -50
// outstanding, -50 to 0 passes, -60 takes more credit than there is and 5 is refused.
std::string pl_advice_amount_check(const Decimal& outstanding, const Decimal& amount) {
    const std::string tail = "     ";
    if (outstanding < 0) {
        if (amount < outstanding) return "Can not increase the amount." + tail;
        if (amount > 0) return "Can not turn this credit into a debit." + tail;
    } else if (outstanding > 0) {
        if (amount > outstanding) return "Can not overpay." + tail;
        if (amount < 0) return "Can not turn this debit into a credit." + tail;
    }
    return {};
}

// All checks run before the transaction opens, so a refusal leaves the stored advice as it was.
// The result is the advice's code, newly assigned when the one passed in is blank.
frame::Result<std::string> pl_save_advice(const Book& c, const Advice& a) {
    if (!may_add(c)) return R::refused(not_allowed);
    frame::TableVisit ra(c, "pl_ra");
    frame::TableVisit rd(c, "pl_rd");
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_code);
    const bool fresh = text::trim(a.rcode).empty();
    frame::HeldRecords held(c, "pl_ra");
    if (!fresh) {
        if (!seek_advice(*ra, a.rcode)) return R::refused(advice_missing);
        if (!held.lock({ra->recno()}, false)) return R::refused(advice_locked);
        // The advice may have been paid by someone else before the lock was obtained, so the paid
        // test has to read the record afresh.
        ra->refresh();
        if (!text::trim(ra->text(pl_ra::ra_tcode)).empty()) return R::refused(advice_paid);
    }
    if (!supplier_of(c, a.acode)) return R::refused("Supplier account not found?  ");
    Decimal total;
    std::vector<const AdviceLine*> kept;
    for (const AdviceLine& l : a.lines) {
        // A line with nothing to pay is how a transaction is left off the advice; it is neither
        // checked nor stored.
        if (l.payment.is_zero()) continue;
        if (!th->seek_exact(key(l.tcode)) || th->text(pl_th::th_acode) != text::pad_right(a.acode, 8))
            return R::refused("Transaction " + text::trim(l.tcode) + " is not one of this supplier's.  ");
        // Checks against the amount outstanding in the ledger now, not the copy in the caller's
        // line, which may be out of date.
        if (const std::string why = pl_advice_amount_check(th->number(pl_th::th_ostdg), l.payment); !why.empty())
            return R::refused(text::trim(th->text(pl_th::th_ref)) + ": " + why);
        total = r2(total + l.payment);
        kept.push_back(&l);
    }
    // Credits may reduce the payment but not use it up: invoices of 80.00 with credits of -80.00
    // are refused here.
    if (!(total > 0)) return R::refused("There is nothing to pay on this remittance advice.  ");
    db::Transaction txn(ra->database());
    // For a new advice this is only eight blanks, replaced by the assigned code further down.
    std::string rcode = key(a.rcode);
    const std::string who = text::left(c.user, 6);
    const std::vector<db::Assignment> fields = {
        {pl_ra::ra_fcode, Value(a.fcode)}, {pl_ra::ra_value, Value(total)}, {pl_ra::ra_pmcode, Value(a.pmcode)},
        {pl_ra::ra_rnotes, Value(a.notes)}, {pl_ra::ra_uwho, Value(who)}};
    if (fresh) {
        rcode = frame::get_new_code(c, data::counter::pl_remittance, pl_ra::by_code, pl_ra::ra_rcode);
        // Supplier, advice date and creator are written only here, so later saves leave them
        // unchanged. The cursor must be on the new record for the replace that follows, which
        // fills in the fields common to both cases.
        ra->append({{pl_ra::ra_rcode, Value(rcode)}, {pl_ra::ra_acode, Value(a.acode)},
                    {pl_ra::ra_rdate, Value(a.rdate.blank() ? c.now().date() : a.rdate)}, {pl_ra::ra_cwho, Value(who)}});
    }
    ra->replace(fields);
    // The lines are rewritten as a whole: old ones go, then the kept ones are appended. A
    // transaction whose payment was set to zero thereby disappears from the advice.
    delete_lines(*rd, rcode);
    for (const AdviceLine* l : kept)
        rd->append({{pl_rd::rd_rcode, Value(rcode)}, {pl_rd::rd_tcode, Value(key(l->tcode))},
                    {pl_rd::rd_payment, Value(r2(l->payment))}, {pl_rd::rd_esdinc, Value(l->esdinc ? "Y" : "N")}});
    txn.commit();
    return rcode;
}

// Needs the right to delete, not the right to add that the other writers ask for. With paid_too a
// paid advice may go as well; the payment and its allocations are not touched here.
frame::Result<bool> pl_delete_advice(const Book& c, std::string_view rcode, bool paid_too) {
    if (!c.rights().may_delete(company::Area::purchase_ledger)) return B::refused(not_allowed);
    frame::TableVisit ra(c, "pl_ra");
    frame::TableVisit rd(c, "pl_rd");
    frame::TableVisit pl(c, "pl_pl");
    if (!seek_advice(*ra, rcode))
        return B::refused(paid_too ? "Could not locate this remittance advice?  "
                                   : "Delete failed.  Could not locate remittance advice?  ");
    frame::HeldRecords held(c, "pl_ra");
    if (!held.lock({ra->recno()}, false)) return B::refused(advice_locked);
    ra->refresh();
    if (!paid_too && !text::trim(ra->text(pl_ra::ra_tcode)).empty()) return B::refused(advice_paid);
    // Taken before anything is deleted, since the lines and the payment list entry are found by
    // this code.
    const std::string code = ra->text(pl_ra::ra_rcode);
    const int64_t rec = ra->recno();
    db::Transaction txn(ra->database());
    delete_lines(*rd, code);
    delete_pay_list_entry(*pl, pl_pl::pl_rcode, code);
    // Deleting acts on the record under the cursor, so the cursor is put back on the advice first.
    ra->go(rec);
    ra->delete_record();
    txn.commit();
    return true;
}

// ---- Paying.

std::optional<AdvicePayment> pl_advice_payment_of(const std::string& t, const DateFormat& f) {
    // Unpacks a fixed-position text, offsets counted from 0: date at 0, payment type at 10,
    // currency at 18, reference at 26, rate at 54 and notes from 76 to the end. A blank text means
    // there are no payment details.
    if (text::trim(t).empty()) return std::nullopt;
    AdvicePayment p;
    // A date that can not be read becomes a blank one; it does not fail the call.
    p.date = Date::parse(text::substr(t, 0, 10), f).value_or(Date());
    p.ptype = text::trim(text::substr(t, 10, 8));
    p.curr = text::trim(text::substr(t, 18, 8));
    p.ref = text::trim(text::substr(t, 26, 20));
    p.rate = Decimal::val(text::substr(t, 54, 12));
    // pl_pay_advice divides by the rate, so a missing, zero or negative one is taken as 1.
    if (!(p.rate > 0)) p.rate = Decimal(1);
    // The length test is needed because substr throws when the start lies beyond the end of a
    // shorter text.
    p.notes = t.size() > 76 ? t.substr(76) : std::string();
    return p;
}

// Creates the payment, allocates it and marks the advice paid, all before one commit. The rate in
// p must be above zero, as the total is divided by it.
frame::Result<AdvicePaid> pl_pay_advice(const Book& c, std::string_view rcode, const AdvicePayment& p) {
    using P = frame::Result<AdvicePaid>;
    if (!may_add(c)) return P::refused(not_allowed);
    frame::TableVisit ra(c, "pl_ra");
    if (!seek_advice(*ra, rcode)) return P::refused(advice_missing);
    frame::HeldRecords held(c, "pl_ra");
    if (!held.lock({ra->recno()}, false)) return P::refused(advice_locked);
    ra->refresh();
    if (!text::trim(ra->text(pl_ra::ra_tcode)).empty()) return P::refused(advice_paid);
    // Kept so that the advice can be found again after the calls below, which work on the ledger
    // through their own visits.
    const int64_t rec = ra->recno();
    frame::Result<Advice> a = pl_read_advice(c, rcode);
    if (!a) return P::refused(a.reason());
    const Decimal total = a->total();
    if (!(total > 0)) return P::refused("There is nothing to pay on this remittance advice.  ");

    AdvicePaid out;
    try {
        db::Transaction txn(ra->database());
        // The advice's total is in the payment currency and base is its converted value: 120.00 at
        // a rate of 1.25 gives 96.00.
        PlMoneyEntry e{.acode = a->acode, .date = p.date, .ptype = p.ptype, .curr = p.curr, .ref = p.ref,
                       .amount = total, .base = r2(total / p.rate), .notes = p.notes};
        frame::Result<PlMoneySaved> saved = pl_money_save(c, e);
        if (!saved) throw Refusal(saved.reason());
        out.tcode = saved->tcode;
        out.warnings = saved->warnings;
        // What is left to pay of each invoice; the credits taken off them first.
        std::vector<std::pair<std::string, Decimal>> debits;
        // Each entry starts at the amount to pay on one invoice and is reduced as credits are set
        // against it.
        for (const AdviceLine& l : a->lines)
            if (l.payment > 0) debits.push_back({l.tcode, l.payment});
        const auto allocate = [&](const std::string& from, const std::string& to, const Decimal& amount) {
            frame::Result<Allocated> done = pl_allocate(c, from, to, amount);
            if (!done) throw Refusal(done.reason());
        };
        // Each credit is spent on the invoices in line order. With invoices of 100 and 50 and a
        // credit of -120, the credit takes 100 off the first and 20 off the second, leaving 30 for
        // the payment.
        for (const AdviceLine& l : a->lines) {
            if (!(l.payment < 0)) continue;
            Decimal credit = -l.payment;
            for (auto& [tcode, left] : debits) {
                if (!(credit > 0)) break;
                const Decimal take = std::min(credit, left);
                // An invoice already covered by an earlier credit has nothing left, so the credit
                // moves on to the next one.
                if (!(take > 0)) continue;
                allocate(l.tcode, tcode, take);
                left = r2(left - take);
                credit = r2(credit - take);
            }
        }
        // What is left over all invoices equals the advice's total, since the credits fit inside
        // the invoices whenever that total is positive. The new payment is therefore allocated in
        // full: 30 in the example above.
        for (const auto& [tcode, left] : debits)
            if (left > 0) allocate(out.tcode, tcode, left);
        ra->go(rec);
        // Writing the payment's code is what takes the advice off the unpaid list and blocks a
        // second payment. It comes after the allocations, so a refused one leaves no mark.
        ra->replace({{pl_ra::ra_tcode, Value(out.tcode)}, {pl_ra::ra_pdate, Value(p.date)},
                     {pl_ra::ra_pmcode, Value(text::pad_right(p.ptype, 8))},
                     {pl_ra::ra_uwho, Value(text::left(c.user, 6))}});
        txn.commit();
    } catch (const Refusal& r) {
        return P::refused(r.what());
    }
    return out;
}

std::string pl_advice_of_payment(const Book& c, std::string_view payment) {
    // A blank code would match the unpaid advices, whose ra_tcode is blank, and return one of them
    // as if it belonged to the payment.
    if (text::trim(payment).empty()) return {};
    frame::TableVisit ra(c, "pl_ra");
    ra->set_order(pl_ra::by_tran_date);
    std::string found;
    ra->scan(key(payment), [&](db::Cursor& r) {
        found = r.text(pl_ra::ra_rcode);
        // Stops at the first match, as one advice per payment is expected; with no match the
        // result is empty.
        return false;
    });
    return found;
}

// Works backwards from money already paid: the allocations of the payment become the lines of an
// advice. No ledger balance changes, since only pl_ra and pl_rd are written.
frame::Result<std::string> pl_advice_from_payment(const Book& c, std::string_view payment) {
    if (!may_add(c)) return R::refused(not_allowed);
    const std::string code = key(payment);
    if (!pl_advice_of_payment(c, code).empty()) return R::refused("This payment has a remittance advice already.  ");
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_code);
    // The code must belong to a payment (kind 4); other kinds can allocate too but are refused
    // here.
    if (!th->seek_exact(code) || th->integer(pl_th::th_type) != kind::payment)
        return R::refused("Supplier payment could not be found?  ");
    const std::string acode = th->text(pl_th::th_acode), ptype = th->text(pl_th::th_ptype);
    const Date paid = th->date(pl_th::th_tdate);
    // The amounts allocated to each target, in the order they were allocated.
    std::vector<std::pair<std::string, Decimal>> targets;
    frame::TableVisit ta(c, "pl_ta");
    ta->set_order(pl_ta::by_transaction);
    ta->scan(code, [&](db::Cursor& r) {
        const std::string to = r.text(pl_ta::ta_atran);
        // Allocation rows on the payment's side carry its negative sign, so -40.00 there becomes a
        // line of 40.00.
        const Decimal v = -r.number(pl_ta::ta_value);
        // Several allocations to one transaction become one line: 30.00 and later 20.00 give
        // 50.00, in the place of the first.
        auto at = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == to; });
        if (at == targets.end()) targets.push_back({to, v});
        else at->second = r2(at->second + v);
        return true;
    });
    Decimal total;
    for (const auto& t : targets) total = r2(total + t.second);
    if (targets.empty() || total.is_zero()) return R::refused("This payment has not been allocated to anything.  ");
    frame::TableVisit ra(c, "pl_ra");
    frame::TableVisit rd(c, "pl_rd");
    db::Transaction txn(ra->database());
    const std::string rcode = frame::get_new_code(c, data::counter::pl_remittance, pl_ra::by_code, pl_ra::ra_rcode);
    const std::string who = text::left(c.user, 6);
    // The advice is created as already paid, with the payment's code and date filled in, so it
    // does not show among the unpaid ones. The payment's date also serves as the advice date.
    ra->append({{pl_ra::ra_rcode, Value(rcode)}, {pl_ra::ra_acode, Value(acode)}, {pl_ra::ra_rdate, Value(paid)},
                {pl_ra::ra_value, Value(total)}, {pl_ra::ra_pmcode, Value(ptype)}, {pl_ra::ra_tcode, Value(code)},
                {pl_ra::ra_pdate, Value(paid)}, {pl_ra::ra_cwho, Value(who)}, {pl_ra::ra_uwho, Value(who)}});
    for (const auto& [to, v] : targets)
        rd->append({{pl_rd::rd_rcode, Value(rcode)}, {pl_rd::rd_tcode, Value(to)}, {pl_rd::rd_payment, Value(v)},
                    {pl_rd::rd_esdinc, Value("N")}});
    txn.commit();
    return rcode;
}

// ---- The payment list.

frame::Result<bool> pl_pay_list_add(const Book& c, char kind, std::string_view code) {
    if (!may_add(c)) return B::refused(not_allowed);
    const std::string k = key(code);
    frame::TableVisit pl(c, "pl_pl");
    std::string acode;
    // 'R' takes the code as that of an advice; every other value of kind takes it as a transaction
    // code.
    if (kind == 'R') {
        frame::TableVisit ra(c, "pl_ra");
        if (!seek_advice(*ra, k)) return B::refused(advice_missing);
        if (!text::trim(ra->text(pl_ra::ra_tcode)).empty()) return B::refused(advice_paid);
        acode = ra->text(pl_ra::ra_acode);
        pl->set_order(pl_pl::by_advice);
        if (pl->seek_exact(k)) return B::refused("This remittance advice is on the payment list already.  ");
    } else {
        frame::TableVisit th(c, "pl_th");
        th->set_order(pl_th::by_code);
        if (!th->seek_exact(k) || th->trimmed(pl_th::th_hist) != "C")
            return B::refused("Supplier transaction could not be found?  ");
        // Only a positive amount can be paid, so credit notes and other negative transactions are
        // refused along with settled ones.
        if (!(th->number(pl_th::th_ostdg) > 0)) return B::refused("This transaction has nothing outstanding to pay.  ");
        acode = th->text(pl_th::th_acode);
        pl->set_order(pl_pl::by_tran);
        if (pl->seek_exact(k)) return B::refused("This transaction is on the payment list already.  ");
    }
    const auto who = supplier_of(c, acode);
    if (!who) return B::refused("Supplier account not found?  ");
    db::Transaction txn(pl->database());
    // The entry holds the supplier's visible account code, not the internal one, and just one of
    // the two codes; which one is filled tells an advice from a transaction.
    pl->append({{pl_pl::pl_accno, Value(who->first)},
                {kind == 'R' ? pl_pl::pl_rcode : pl_pl::pl_tcode, Value(k)}});
    txn.commit();
    return true;
}

}  // namespace acc::purchase
