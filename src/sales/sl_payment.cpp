// Saving payments, bounced payments and refunds: the header, the customer's balance and
// the legs in one posting group; an edit's delete in the same transaction.
#include "sales/sl_payment.h"

#include <stdexcept>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/procs/typed_text.h"
#include "nominal/nl_document_legs.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/internal/sl_replaced.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_esd.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace ac_cd = data::ac_cd;
namespace nl_ac = data::nl_ac;
namespace ac_st = data::ac_st;

// The refusal sl_money_save gives when its wait for the customers' records ends without the locks;
// at that point no transaction has been opened.
const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";

// Thrown inside the transaction of sl_money_save so that a refusal deep in post_legs unwinds the
// posting group and the transaction on its way out. sl_money_save catches it and turns its text
// into a refused result, so it must not be thrown outside that try block.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Codes come padded with spaces from fixed-width fields, so a string of spaces counts as empty
// here.
bool blank(std::string_view s) { return text::trim(s).empty(); }

// A blank currency counts as the base currency. Both sides are trimmed, so a padded code still
// matches, but the case of the letters has to agree.
bool is_home(const frame::CompanyContext& co, std::string_view curr) {
    return blank(curr) || text::trim(curr) == text::trim(co.app_currency);
}

// The word of a kind in refusals.
std::string word_of(int type) {
    // Any type other than a bounced payment or a refund reads as "payment"; in sl_money_save
    // unknown types are turned away by check_entry before this word is used.
    return type == kind::bounced_payment ? "bounced payment" : type == kind::refund ? "refund" : "payment";
}

}  // namespace

namespace {

// The payment type `code` read through `cd` (ac_cd).
PaymentType payment_type_of(db::Cursor& cd, std::string_view code) {
    PaymentType pt;
    // The code is set, cut and padded to 8 characters, even when the lookup fails, so callers must
    // test `found` and not an empty code.
    pt.code = text::pad_right(text::left(text::trim(code), 8), 8);
    if (blank(code)) return pt;
    cd.set_order(ac_cd::by_type_code);
    // The key is the letter P and the padded code: "CHQ" is sought as "PCHQ" followed by five
    // spaces. Without the padding the exact seek would not have the full width of the key.
    if (!cd.seek_exact("P" + pt.code)) return pt;
    pt.found = true;
    pt.desc = cd.trimmed(ac_cd::cd_desc);
    pt.bank = cd.text(ac_cd::cd_ncode1);
    pt.charge = cd.text(ac_cd::cd_ncode2);
    pt.liability = cd.text(ac_cd::cd_ncode3);
    pt.rate = cd.number(ac_cd::cd_rate);
    pt.fee = cd.number(ac_cd::cd_amount);
    pt.refund_flag = cd.number(ac_cd::cd_rate1) == Decimal(1);
    return pt;
}

}  // namespace

PaymentType sl_payment_type(const Book& c, std::string_view code) {
    frame::Borrowed tables(c);
    return payment_type_of(tables.open("ac_cd"), code);
}

// An empty optional means the account is blank or not in the chart, which differs from an account
// with no currency of its own: that one answers with the company's base currency.
std::optional<std::string> sl_bank_currency(const Book& c, std::string_view ncode) {
    if (blank(ncode)) return std::nullopt;
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("nl_ac");
    ac.set_order(nl_ac::by_code);
    if (!ac.seek_exact(text::pad_right(text::left(ncode, 8), 8))) return std::nullopt;
    const std::string curr = ac.trimmed(nl_ac::ac_curr);
    return curr.empty() ? text::trim(c.company().app_currency) : curr;
}

// The order of the tests matters. Bounced payments and flagged refunds leave first, whatever
// accounts the type has. The card test comes before the netted one, so a type with both accounts
// posts as card in any currency, while one with the charge account alone nets its fee only when
// `home` is true.
MoneyPattern sl_money_pattern(const PaymentType& pt, int type, bool home) {
    if (type == kind::bounced_payment) return MoneyPattern::plain;
    if (type == kind::refund && pt.refund_flag) return MoneyPattern::plain;
    const bool charge = !blank(pt.charge), liability = !blank(pt.liability);
    if (charge && liability) return MoneyPattern::card;
    // The fee kept back needs the charge account to go to.
    if (charge && home) return MoneyPattern::fee_netted;
    return MoneyPattern::plain;
}

// With a rate of 1.5 and a fee of 0.20, a base amount of 200.00 gives 3.00 + 0.20 = 3.20. The fee
// is added before rounding, so the sum is rounded once.
Decimal sl_money_commission(const PaymentType& pt, const Decimal& base) { return r2(base * pt.rate / 100 + pt.fee); }

namespace {

// The checks of sl_money_check; the payment type found is left in `pt`.
// `ac` and `cd` are sl_ac and ac_cd of the caller's data session.
frame::Result<bool> check_entry(const Book& c, const MoneyEntry& e, db::Cursor& ac, db::Cursor& cd, PaymentType& pt) {
    using R = frame::Result<bool>;
    // The checks run in a fixed order and the first one that fails gives the refusal. Nothing is
    // written, but the cursors move and `pt` is overwritten, which sl_money_save relies on: it
    // takes the payment type from here and does not look it up again.
    const frame::CompanyContext& co = c.company();
    if (e.type != kind::payment && e.type != kind::bounced_payment && e.type != kind::refund)
        return R::refused("Unknown sales transaction type?");
    ac.set_order(sl_ac::by_code);
    // An internal customer gets the same refusal as a missing one, because these transactions go
    // through the debtors control account.
    if (blank(e.acode) || !ac.seek_exact(e.acode) || ac.integer(sl_ac::ac_status) == customer_status::internal)
        return R::refused("You must select a customer");
    if (!check_date_ok(c, Value(e.date))) return R::refused("Valid date required");
    if (blank(e.curr)) return R::refused("Currency: Required");
    if (!is_home(co, e.curr)) {
        // The rate only has to exist and be above zero. It converts nothing in this save, since
        // the base amount is the one typed.
        const std::optional<Decimal> rate = frame::get_exchange_rate(c, text::trim(e.curr));
        if (!rate) return R::refused(text::trim(e.curr) + " not found?");
        if (!(*rate > 0)) return R::refused("The exchange rate of " + text::trim(e.curr) + " must be greater than zero.  ");
    }
    pt = payment_type_of(cd, e.ptype);
    if (blank(e.ptype)) return R::refused("Payment Type: Required");
    if (!pt.found) return R::refused(text::trim(e.ptype) + " not found?");
    const bool home = is_home(co, e.curr);
    // In the base currency the list holds the typed amount twice and `base` is ignored, so it may
    // be left at zero. In another currency both must pass: 120.00 with a base of 0 is refused.
    for (const Decimal* v : {&e.amount, home ? &e.amount : &e.base}) {
        if (!(*v > 0)) return R::refused("Amount must be greater than zero,  ");
        if (*v > money_field_limit) return R::refused("The amount is wider than its field (999999999999.99).  ");
    }
    if (e.advttr < 0 || e.advttr > Decimal::parse("999999999.99"))
        return R::refused("The tax on a payment in advance is outside its field (0 to 999999999.99).  ");
    if (const auto refused = frame::typed_text_refusal("reference", e.ref, 20)) return R::refused(*refused);
    if (const auto refused = frame::typed_text_refusal("notes", e.notes, 0, true)) return R::refused(*refused);
    return true;
}

}  // namespace

// Runs the same checks as the save, on tables borrowed for this call, and drops the payment type
// found. A pass here does not spare the save its own checks, as records can change in between.
frame::Result<bool> sl_money_check(const Book& c, const MoneyEntry& e) {
    frame::Borrowed tables(c);
    PaymentType pt;
    return check_entry(c, e, tables.open("sl_ac"), tables.open("ac_cd"), pt);
}

namespace {

// What the save of a money transaction works with, read and worked out before its
// transaction opens.
struct MoneySave {
    // Keeps a reference to the entry, not a copy, so the MoneyEntry must outlive this object;
    // sl_money_save holds both for the length of its call.
    explicit MoneySave(const MoneyEntry& entry) : e(entry) {}
    const MoneyEntry& e;
    PaymentType pt;
    bool editing = false;
    std::string old_code;
    // The replaced transaction: what the new one carries over from it.
    std::optional<Replaced> old;
    // The customer, its account number and department, the debtors control account.
    SaveCustomer cu;
    // Amounts as stored: payments negative, bounced payments and refunds positive. In
    // another currency the base amount is the one typed, whatever the rate.
    Decimal base, amount, value, cvalue, commission;
    MoneyPattern pattern = MoneyPattern::plain;
    std::string curr;
};

// The replaced transaction read and its customer noted among the records to hold;
// empty, else why it can not be replaced.
std::optional<std::string> read_replaced(const Book& c, db::Cursor& th, db::Cursor& ac, MoneySave& m,
                                         std::vector<int64_t>& customers) {
    const MoneyEntry& e = m.e;
    // replaced_of decides whether the old transaction may be replaced by one of this type. The
    // lines after it read `th` as standing on that old transaction.
    frame::Result<Replaced> r = replaced_of(c, th, m.old_code, e.type, word_of(e.type));
    if (!r) return r.reason();
    // Payments are stored negative, so a payment with a positive value is change given. Posting it
    // again through work_out_amounts would turn its sign round.
    if (e.type == kind::payment && th.number(sl_th::th_value) > 0)
        return std::string("Change given can not be edited.  Delete it and enter it again.  ");
    m.old = *r;
    ac.set_order(sl_ac::by_code);
    // The old transaction may belong to another customer than the one now chosen, and its deletion
    // runs in the same transaction as the new posting, so this record has to be locked as well.
    if (ac.seek_exact(th.text(sl_th::th_acode))) customers.push_back(ac.recno());
    return std::nullopt;
}


// The amounts as stored, the pattern of the legs and the commission.
void work_out_amounts(const frame::CompanyContext& co, MoneySave& m) {
    // A payment of 120.00 in another currency with a typed base of 100.00 gives value -100.00 and
    // cvalue -120.00; a refund of the same amounts gives 100.00 and 120.00. `base` and `amount`
    // stay positive for the legs, where the debit or credit column shows the direction.
    const MoneyEntry& e = m.e;
    const bool home = is_home(co, e.curr);
    m.base = r2(home ? e.amount : e.base);
    m.amount = r2(e.amount);
    const int sign = e.type == kind::payment ? -1 : 1;
    m.value = m.base * sign;
    m.cvalue = m.amount * sign;
    m.pattern = sl_money_pattern(m.pt, e.type, home);
    // The commission is worked out on the base amount, also for a payment in another currency. A
    // zero here is what makes post_legs leave the commission legs out.
    m.commission = m.pattern == MoneyPattern::plain ? Decimal(0) : sl_money_commission(m.pt, m.base);
    m.curr = text::pad_right(text::left(text::trim(e.curr), 3), 3);
}

// The header of the new transaction, numbered in the caller's posting group; returns its
// record.
int64_t write_header(const Book& c, db::Cursor& th, db::Cursor& ac, const MoneySave& m, const std::string& group,
                     const std::string& tcode) {
    const MoneyEntry& e = m.e;
    const DateTime now = c.now();
    const std::string who = text::left(c.user, 6);
    std::vector<db::Assignment> rec = header_start(tcode, e.type, ac.text(sl_ac::ac_acode), e.date);
    // The payment type code goes into both th_ref and th_ptype, while the reference the user typed
    // goes into th_desc. The outstanding amount starts as the full value; an allocation comes
    // later.
    rec.insert(rec.end(), {
        {sl_th::th_ref, Value(m.pt.code)},
        {sl_th::th_ptype, Value(m.pt.code)},
        {sl_th::th_desc, Value(text::rtrim(e.ref))},
        {sl_th::th_value, Value(m.value)},
        {sl_th::th_ostdg, Value(m.value)},
        {sl_th::th_cvalue, Value(m.cvalue)},
        {sl_th::th_curr, Value(m.curr)},
        {sl_th::th_dept, Value(m.cu.dept)},
        {sl_th::th_nlpost, Value(group)},
        {sl_th::th_notes, Value(e.notes)}});
    // `m.old` is empty for a new transaction and holds the carried-over data for an edit;
    // header_stamps gets it either way.
    for (db::Assignment& s : header_stamps(m.old, now, who)) rec.push_back(std::move(s));
    if (e.type == kind::payment) rec.push_back({sl_th::th_advttr, Value(r2(e.advttr))});
    if (e.type == kind::bounced_payment) rec.push_back({sl_th::th_pdate, Value(now.date())});
    th.append(rec);
    return th.recno();
}

// The legs: a payment debits the bank and credits debtors control, a bounced payment or
// a refund the other way round; the commission to its charge account (and liability).
// A refused leg ends the save.
void post_legs(const Book& c, nominal::PostingGroup& g, const MoneySave& m, const std::string& tcode) {
    // For 100.00 with a commission of 3.20, a netted payment debits the bank 96.80 and the charge
    // account 3.20 and credits debtors 100.00. A card payment debits the bank 100.00, credits
    // debtors 100.00, then debits the charge account and credits the liability account 3.20. Both
    // balance.
    const frame::CompanyContext& co = c.company();
    const MoneyEntry& e = m.e;
    const PaymentType& pt = m.pt;
    const std::string desc =
        nominal::get_nl_tran_desc(co, m.cu.accno, data::tran_short(e.type), pt.code, text::left(e.ref, 20));
    const std::string comm_desc = desc + "  Commission";
    // Posts one leg. With `in_curr` false no currency or currency amounts are handed on, as for
    // the commission legs, which exist in the base currency only.
    auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit, bool in_curr,
                   const Decimal& cdebit, const Decimal& ccredit, const std::string& text_of_leg,
                   const std::string& what) {
        nominal::NlPostMore more{.notes = e.notes};
        if (in_curr) {
            more.curr = m.curr;
            more.cdebit = cdebit;
            more.ccredit = ccredit;
        }
        const std::string n = g.post(account, co.app_sl_code, e.date, text_of_leg, m.cu.dept, tcode, debit, credit, more);
        // A blank return means the leg was not placed. Throwing here stops the legs that follow,
        // so a half-posted group is never committed.
        if (blank(n)) throw Refusal(nominal::leg_refused(g, word_of(e.type), what, account));
    };
    const std::string bank_what = "bank account of payment type " + text::trim(pt.code);
    const Decimal& base = m.base;
    const Decimal& C = m.commission;
    const bool fee_netted = m.pattern == MoneyPattern::fee_netted;
    const Decimal bank_amount = fee_netted ? r2(base - C) : base;
    // Netting happens only in the base currency, where the base and the currency amount are equal,
    // so the netted base amount serves for both.
    const Decimal bank_camount = fee_netted ? r2(base - C) : m.amount;
    if (e.type == kind::payment) {
        leg(pt.bank, bank_amount, 0, true, bank_camount, 0, desc, bank_what);
        leg(m.cu.debtors, 0, base, true, 0, m.amount, desc, "debtors control account");
        if (!C.is_zero()) {
            leg(pt.charge, C, 0, false, 0, 0, comm_desc, "commission charge account");
            if (m.pattern == MoneyPattern::card)
                leg(pt.liability, 0, C, false, 0, 0, comm_desc, "commission liability account");
        }
    } else {
        leg(pt.bank, 0, bank_amount, true, 0, bank_camount, desc, bank_what);
        leg(m.cu.debtors, base, 0, true, m.amount, 0, desc, "debtors control account");
        // Of the kinds that reach this branch, only a refund can have a commission here, since
        // bounced payments are always plain. The commission columns are then the reverse of a
        // payment's.
        if (!C.is_zero()) {
            leg(pt.charge, 0, C, false, 0, 0, comm_desc, "commission charge account");
            if (m.pattern == MoneyPattern::card)
                leg(pt.liability, C, 0, false, 0, 0, comm_desc, "commission liability account");
        }
    }
}

// The allocation the user agreed to; a picked transaction held elsewhere leaves the new
// one unallocated.
void allocate_as_agreed(const Book& c, const MoneySave& m, MoneySaved& out) {
    if (blank(m.e.allocate_to)) return;
    // A refusal is recorded in `out` and not thrown, so the payment itself still goes through.
    // `out.ostdg` then keeps the full value that sl_money_save put there.
    frame::Result<Allocated> a = sl_allocate(c, out.tcode, tcode_key(m.e.allocate_to));
    out.allocated = a.ok();
    if (!a) out.allocation_refused = a.reason();
    else out.ostdg = m.value - a->amount;
}

// The early settlement discount of the picked invoice, after the payment.
void post_early_settlement(const Book& c, const MoneyEntry& e, MoneySaved& out) {
    if (blank(e.early_settlement)) return;
    // Runs when the payment is already committed, so a refusal is only reported in `esd_refused`
    // and undoes nothing.
    frame::Result<EarlySettlement> esd = sl_post_early_settlement(c, tcode_key(e.early_settlement), e.date);
    if (esd) out.esd_tcode = esd->tcode;
    else out.esd_refused = esd.reason();
}

}  // namespace

// Reads, checks and works out everything first, then takes the locks, and only then opens the
// transaction for the header, balance, legs and allocation. Refusals before that point need no
// undoing. The early settlement discount comes after the commit.
frame::Result<MoneySaved> sl_money_save(const Book& c, const MoneyEntry& e, std::string_view replaces) {
    using R = frame::Result<MoneySaved>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& st = tables.open("ac_st");
    tables.open("sl_ta");
    tables.open("nl_ac");  // open for the whole call: the cash accounts held first, then the posting
    MoneySave m{e};
    if (frame::Result<bool> ok = check_entry(c, e, ac, tables.open("ac_cd"), m.pt); !ok) return R::refused(ok.reason());
    m.editing = !blank(replaces);
    m.old_code = m.editing ? tcode_key(replaces) : std::string();

    // Gathers the customer records to lock: the replaced transaction's from read_replaced, with
    // the same list then handed to customer_of_save for the chosen customer.
    std::vector<int64_t> customers;
    if (m.editing)
        if (std::optional<std::string> why = read_replaced(c, th, ac, m, customers)) return R::refused(*why);
    m.cu = customer_of_save(ac, st, e.acode, customers);
    work_out_amounts(c.company(), m);

    // The customers, waited for before the transaction opens.
    HeldRecords held(c, "sl_ac");
    if (!held.lock(customers, true)) return R::refused(customer_locked);
    // And the cash accounts the legs go to.
    frame::HeldRecords cash(c);
    // All four accounts are named whatever the pattern, so a plain posting also passes the charge
    // and liability accounts of its payment type.
    if (frame::Result<bool> ok = nominal::hold_cash_accounts(c, cash, {m.pt.bank, m.cu.debtors, m.pt.charge, m.pt.liability});
        !ok)
        return R::refused("Can not post the " + word_of(e.type) + ": " + ok.reason());

    MoneySaved out;
    out.ostdg = m.value;
    try {
        // Opened outside the posting group's block, so that the allocation after the group's
        // commit still belongs to the same transaction. Leaving by a return or an exception before
        // txn.commit() means the save is not kept.
        db::Transaction txn(th.database());
        {
            nominal::PostingGroup g(c);
            out.group = g.code();
            frame::Result<std::string> numbered = new_code_replacing(c, m.old_code);
            if (!numbered) throw Refusal(numbered.reason());
            out.tcode = *numbered;
            const int64_t new_rec = write_header(c, th, ac, m, g.code(), out.tcode);
            ac.go(m.cu.rec);
            // Adds to the balance as it reads now, inside the transaction and under the customer's
            // lock, not to a figure read earlier. The value is signed: a payment of 100.00 takes a
            // balance of 250.00 to 150.00.
            ac.replace(sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + m.value)));
            post_legs(c, g, m, out.tcode);
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused("Can not post the " + word_of(e.type) + ": " + posted.reason());
            th.go(new_rec);
        }
        allocate_as_agreed(c, m, out);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // Only a value too wide for its field and a record in use are reported as refusals; any
        // other database error goes on to the caller.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused("Can not post the " + word_of(e.type) + ": " + x.what());
    }
    // The customers are given back before the discount is posted, since that is a separate
    // transaction and not part of this save.
    held.release();
    post_early_settlement(c, e, out);
    return out;
}

// Returns true when the notes were written and false when they already read the same, in which
// case no lock is taken; a refusal is a third outcome the caller must tell apart from false.
frame::Result<bool> sl_money_notes(const Book& c, std::string_view tcode, const std::string& notes) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode_key(tcode))) return R::refused("Customer transaction could not be found?  ");
    if (const auto refused = frame::typed_text_refusal("notes", notes, 0, true)) return R::refused(*refused);
    if (th.text(sl_th::th_notes) == notes) return false;
    HeldRecords own(c, "sl_th");
    // Unlike the customers' lock in sl_money_save, this one passes false and so does not wait for
    // another user to finish.
    if (!own.lock({th.recno()}, false))
        return R::refused("Customer transaction record can not be locked,\rit must be open by another form or user.");
    db::Transaction txn(th.database());
    th.replace(sl_th::th_notes, Value(notes));
    txn.commit();
    return true;
}

frame::Result<bool> sl_money_printed(const Book& c, std::string_view tcode) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode_key(tcode))) return R::refused("Customer transaction could not be found?  ");
    // A date already there is kept, so a reprint returns false and the field goes on showing the
    // first output.
    if (!th.date(sl_th::th_idate).blank()) return false;
    HeldRecords own(c, "sl_th");
    if (!own.lock({th.recno()}, false))
        return R::refused("Customer transaction record can not be locked,\rit must be open by another form or user.");
    db::Transaction txn(th.database());
    th.replace(sl_th::th_idate, Value(c.now().date()));
    txn.commit();
    return true;
}

}  // namespace acc::sales
