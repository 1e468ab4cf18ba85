// Posting the early settlement discount of a purchase invoice, with or without its tax.
#include "purchase/pl_esd.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_tx = data::pl_tx;
namespace ac_st = data::ac_st;

using R = frame::Result<PlEarlySettlement>;
// The column lists in write_discount name four tax levels each and are indexed up to this count,
// so it must not go above four unless they are extended.
constexpr int levels = frame::tax_level_count;

// Thrown from inside an open transaction so that control leaves the block before the commit. Both
// public functions catch it and return its text as the refusal.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Decimal r2(const Decimal& d) { return d.round(2); }

// "Inv   " becomes "Inv", "CrdNte" "Crdnte".
std::string first_up(std::string s) {
    // The empty case is returned early because substr(1) on an empty string would throw.
    s = text::trim(s);
    return s.empty() ? s : s.substr(0, 1) + text::lower(s.substr(1));
}

// A discount as it is written: its supplier, amounts, tax, texts and stamps.
struct Discount {
    // The record number found by read_supplier. The callers lock by it, and write_discount goes
    // straight to it to update the balance.
    int64_t ac_rec = 0;
    std::string acode, accno, dept;
    Date date;
    std::string desc, curr, notes;
    // The same discount in base currency and in the transaction's currency. Both are kept positive
    // here and negated when written to the ledger record.
    Decimal base, in_curr;  // positive
    bool with_tax = false;
    std::string tax_code;   // 2 characters
    Date cdate, eddate;
    // The edit stamp starts as spaces of the field's width, which is what a new discount writes;
    // only a replacement fills it in.
    std::string ctime, cwho, edtime = std::string(5, ' '), edwho = std::string(6, ' '), dispute, discode;
};

// The writing part shared by the automatic discount and the typed one, inside the
// caller's transaction: the record of kind 10 (its tax split by the tax code when asked,
// none for a code not in the table), its pl_tx row, the supplier's balance and balance
// tax, and the legs in one posting group. A leg that cannot be placed throws Refusal.
void write_discount(const Book& c, frame::Borrowed& tables, const Discount& d, PlEarlySettlement& out) {
    // The caller must have locked the supplier's record and opened a transaction, because this
    // function commits only its posting group. A discount of 120.00 holding 20.00 of tax writes a
    // record of -120.00 with tax of -20.00, lowers the balance by 120.00 and posts three balancing
    // legs.
    const frame::CompanyContext& co = c.company();
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& tx = tables.open("pl_tx");
    db::Cursor& st = tables.open("ac_st");
    // A blank code also ends up as a number, so the test for a known code below checks the text
    // itself and not just the row that number leads to.
    const int code_no = static_cast<int>(Decimal::val(d.tax_code).to_int64());
    const frame::TaxRate& rate = co.app_tax_tables.row(code_no);
    // A row with neither flags nor a description counts as not being in the table. The discount is
    // then written without tax instead of being refused.
    const bool known_code = !text::trim(d.tax_code).empty() && (!rate.flags.empty() || !rate.desc.empty());
    const bool taxed = d.with_tax && known_code;
    std::array<Decimal, levels> tax{}, ctax{};
    Decimal tax_total, ctax_total;
    if (taxed) {
        // The discount already includes its tax, so the tax is extracted from it and not added: at
        // a single rate of 20 percent, -120.00 holds -20.00. The currency tax is extracted from
        // the currency amount in the same way, not converted from the base tax.
        const frame::TaxCalc b = frame::tax_calc_inc(co.app_tax_tables, -d.base, code_no);
        const frame::TaxCalc cc = frame::tax_calc_inc(co.app_tax_tables, -d.in_curr, code_no);
        for (int l = 0; l < levels; ++l) {
            tax[l] = r2(b.app_tax_return[l]);
            ctax[l] = r2(cc.app_tax_return[l]);
            // Rounded levels are added up, so the total on the record equals the sum of the levels
            // stored beside it and of the tax legs posted below.
            tax_total = r2(tax_total + tax[l]);
            ctax_total = r2(ctax_total + ctax[l]);
        }
    }
    const std::string esd_account = text::left(frame::read_setting(st, ac_st::pl_esd_account), 8);
    const std::string creditors = text::left(frame::read_setting(st, ac_st::pl_creditors_control), 8);

    // The group is created before the record because its code is stored in th_nlpost, which ties
    // the record to its ledger legs.
    nominal::PostingGroup g(c);
    out.tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
    // The result starts out with the whole discount open. The callers lower ostdg once an
    // allocation has succeeded.
    out.value = -d.base;
    out.tax = tax_total;
    out.ostdg = -d.base;
    // The amounts are negative since a discount reduces what is owed to the supplier. th_ref takes
    // the first six characters of the user, so the invoice's reference, or the one typed, is
    // carried by the description.
    std::vector<db::Assignment> rec = {{pl_th::th_tcode, Value(out.tcode)},
                                       {pl_th::th_type, Value(Decimal(kind::early_settlement))},
                                       {pl_th::th_acode, Value(d.acode)},
                                       {pl_th::th_hist, Value(std::string(status::current))},
                                       {pl_th::th_tdate, Value(d.date)},
                                       {pl_th::th_desc, Value(d.desc)},
                                       {pl_th::th_ref, Value(text::left(c.user, 6))},
                                       {pl_th::th_value, Value(-d.base)},
                                       {pl_th::th_ostdg, Value(-d.base)},
                                       {pl_th::th_cvalue, Value(-d.in_curr)},
                                       {pl_th::th_curr, Value(d.curr)},
                                       {pl_th::th_dept, Value(d.dept)},
                                       {pl_th::th_nlpost, Value(g.code())},
                                       {pl_th::th_cdate, Value(d.cdate)},
                                       {pl_th::th_ctime, Value(d.ctime)},
                                       {pl_th::th_cwho, Value(d.cwho)},
                                       {pl_th::th_eddate, Value(d.eddate)},
                                       {pl_th::th_edtime, Value(d.edtime)},
                                       {pl_th::th_edwho, Value(d.edwho)},
                                       {pl_th::th_dispute, Value(d.dispute)},
                                       {pl_th::th_discode, Value(d.discode)},
                                       {pl_th::th_notes, Value(d.notes)}};
    static constexpr std::string_view th_levels[] = {pl_th::th_tax1, pl_th::th_tax2, pl_th::th_tax3, pl_th::th_tax4};
    static constexpr std::string_view th_clevels[] = {pl_th::th_ctax1, pl_th::th_ctax2, pl_th::th_ctax3, pl_th::th_ctax4};
    rec.push_back({pl_th::th_tax, Value(tax_total)});
    rec.push_back({pl_th::th_ctax, Value(ctax_total)});
    for (int l = 0; l < levels; ++l) {
        rec.push_back({th_levels[l], Value(tax[l])});
        rec.push_back({th_clevels[l], Value(ctax[l])});
    }
    // The record is written before any leg is posted. If a leg is then refused, the exception
    // leaves the caller's transaction uncommitted and the record goes with it.
    th.append(rec);
    // The tax row needs both a discount that carries tax and app_istax_pl; without the latter, the
    // tax still stands on the record and in the legs.
    if (taxed && co.app_istax_pl) {
        static constexpr std::string_view nc[] = {pl_tx::tx_ncode1, pl_tx::tx_ncode2, pl_tx::tx_ncode3, pl_tx::tx_ncode4};
        static constexpr std::string_view rt[] = {pl_tx::tx_rate1, pl_tx::tx_rate2, pl_tx::tx_rate3, pl_tx::tx_rate4};
        static constexpr std::string_view tt[] = {pl_tx::tx_tax1, pl_tx::tx_tax2, pl_tx::tx_tax3, pl_tx::tx_tax4};
        static constexpr std::string_view ct[] = {pl_tx::tx_ctax1, pl_tx::tx_ctax2, pl_tx::tx_ctax3, pl_tx::tx_ctax4};
        // The goods are the record's whole value, tax included.
        std::vector<db::Assignment> row = {{pl_tx::tx_tcode, Value(out.tcode)},
                                           {pl_tx::tx_taxcode, Value(text::pad_left(text::trim(d.tax_code), 2))},
                                           {pl_tx::tx_tdate, Value(d.date)},
                                           {pl_tx::tx_desc, Value(rate.desc)},
                                           {pl_tx::tx_goods, Value(-d.base)},
                                           {pl_tx::tx_cgoods, Value(-d.in_curr)}};
        for (int l = 0; l < levels; ++l) {
            row.push_back({nc[l], Value(rate.ncode[l])});
            row.push_back({rt[l], Value(rate.rate[l])});
            row.push_back({tt[l], Value(tax[l])});
            row.push_back({ct[l], Value(ctax[l])});
        }
        tx.append(row);
    }
    // The supplier's balance, and the tax it holds.
    ac.go(d.ac_rec);
    // The tax total is negative or zero, so adding it lowers the tax held: 120.00 with 20.00 of
    // tax takes 120.00 off the balance and 20.00 off ac_balvat. Both are read and rewritten here,
    // which is why the caller must hold the lock.
    ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) - d.base))},
                {pl_ac::ac_balvat, Value(r2(ac.number(pl_ac::ac_balvat) + tax_total))}});
    // The legs.
    const std::string leg_desc = nominal::get_nl_tran_desc(co, d.accno, "ESD", d.desc);
    // A blank code returned by the group means the leg was not placed. The group's last warning
    // becomes the reason shown, and throwing gives up the whole discount, not just this leg.
    auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit,
                   const std::string& text_of_leg, const std::string& what) {
        const std::string n = g.post(account, co.app_pl_code, d.date, text_of_leg, d.dept, out.tcode, debit, credit,
                                     nominal::NlPostMore{.notes = d.notes});
        if (text::trim(n).empty()) {
            const auto& w = g.warnings();
            throw Refusal("Can not post the early settlement discount, " + what + ": " +
                          (w.empty() ? std::string("its posting was refused.") : text::trim(w.back())));
        }
    };
    // Creditors control is debited with the full discount and the settlement account credited with
    // the part net of tax. For 120.00 holding 20.00 of tax this is a debit of 120.00 against
    // credits of 100.00 here and 20.00 in the tax legs below.
    leg(creditors, d.base, 0, leg_desc, "creditors control");
    leg(esd_account, 0, r2(d.base + tax_total), leg_desc, "early settlement account");
    // Each tax level has its own account in the tax row. Levels are negative, so negating one
    // gives a positive credit, and zero levels post no leg.
    for (int l = 0; l < levels; ++l)
        if (!tax[l].is_zero())
            leg(rate.ncode[l], 0, -tax[l], leg_desc + "  " + co.app_tax_level[l], "tax level " + std::to_string(l + 1));
    // The group as a whole can still be refused after every leg was accepted, and that too has to
    // undo the record and the balance.
    if (const frame::Result<bool> posted = g.commit(); !posted)
        throw Refusal(std::string("Can not post the early settlement discount: ") + posted.reason());
}

// The supplier's record, its department (slot 55 when it has none) and visible code.
bool read_supplier(const Book& c, frame::Borrowed& tables, const std::string& acode, Discount& d) {
    // On failure the discount is left untouched. On success the cursor's record number is kept as
    // well as the code, so that later steps do not need to seek again.
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(acode)) return false;
    d.ac_rec = ac.recno();
    d.acode = ac.text(pl_ac::ac_acode);
    d.accno = ac.text(pl_ac::ac_accno);
    d.dept = ac.text(pl_ac::ac_dept);
    if (text::trim(d.dept).empty())
        d.dept = text::left(frame::read_setting(tables.open("ac_st"), ac_st::pl_default_department), 8);
    (void)c;
    return true;
}

// Stamps the discount as created now by the current user, with the time cut to hours and minutes.
// An edit overwrites these three fields afterwards with those of the discount it replaces.
void stamp_created(const Book& c, Discount& d) {
    const DateTime now = c.now();
    d.cdate = now.date();
    d.ctime = now.time_text().substr(0, 5);
    d.cwho = text::left(c.user, 6);
}

}  // namespace

// Works the discount out from the invoice itself, writes it and allocates it to that invoice as
// one unit. When nothing is owed or there is no discount to take, it succeeds with an empty result
// and writes nothing, so a caller must look at the result as well as at whether it was refused.
frame::Result<PlEarlySettlement> pl_post_early_settlement(const Book& c, std::string_view ctcode, Date date) {
    const frame::CompanyContext& co = c.company();
    const std::string code = text::pad_left(text::trim(ctcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& st = tables.open("ac_st");
    for (const char* t : {"pl_ac", "pl_tx", "pl_ta"}) tables.open(t);
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Transaction " + visible_tran_code(code) + " could not be found?");
    // The invoice's position is remembered because the same cursor is moved by later steps; it is
    // returned to before the amounts are read and again after the commit.
    const int64_t inv_rec = th.recno();
    PlEarlySettlement out;
    if (!(th.number(pl_th::th_ostdg) > 0)) return out;
    Discount d;
    if (!read_supplier(c, tables, th.text(pl_th::th_acode), d))
        return R::refused("Supplier account of transaction " + visible_tran_code(code) + " could not be found?");

    // The discount, in base and transaction currency.
    th.go(inv_rec);
    const Decimal value = th.number(pl_th::th_value), cvalue = th.number(pl_th::th_cvalue);
    const Decimal eval = th.number(pl_th::th_eval);
    d.curr = th.text(pl_th::th_curr);
    const bool home = text::trim(d.curr).empty() || text::trim(d.curr) == text::trim(co.app_currency);
    if (home || cvalue.is_zero()) {
        // In base currency the discount is what remains of the value after the
        // construction-industry deduction and the amount payable within the terms: 1000.00 less 0
        // less 950.00 gives 50.00. A zero currency value also comes this way, because the other
        // branch divides by it.
        d.base = d.in_curr = r2(value - th.number(pl_th::th_cisded) - eval);
    } else {
        d.in_curr = r2(cvalue - eval);
        // The amount payable is held in the transaction's currency, so it is scaled by value over
        // cvalue. With a value of 1000.00, a cvalue of 1250.00 and 1187.50 payable, the currency
        // discount is 62.50 and the base one is 1000.00 - 950.00 = 50.00.
        d.base = r2(value - eval * value / cvalue);
    }
    if (!(d.base > 0)) return out;
    // Setting 2 takes the discount without tax, and so does a purchase ledger that runs without
    // tax.
    d.with_tax = co.app_esd_pl_tax != 2 && !co.app_notax_pl;
    d.tax_code = text::left(frame::read_setting(st, ac_st::pl_esd_tax_code), 2);
    d.date = date;
    // Kinds count from 1 and the list of short names from 0, hence the subtraction. An invoice
    // with reference A100 is described as "Inv A100", cut to 20 characters.
    d.desc = text::left(first_up(pl_tran_short[kind::invoice - 1]) + " " + th.trimmed(pl_th::th_ref), 20);
    stamp_created(c, d);

    // The lock is taken before the transaction opens, so a record in use elsewhere is reported
    // before anything has been written.
    frame::HeldRecords supplier(c, "pl_ac");
    if (!supplier.lock({d.ac_rec}, true))
        return R::refused("Supplier record (A/c " + text::trim(d.accno) +
                          ") locked by another form or user.  It must be released before this transaction can be "
                          "posted.");
    // A refused allocation undoes the discount here, because it was made for this one invoice. In
    // pl_early_settlement_save, by contrast, the discount is kept and the refusal is only
    // reported.
    try {
        db::Transaction txn(th.database());
        write_discount(c, tables, d, out);
        // Allocated against the invoice, in the same transaction.
        if (frame::Result<Allocated> a = pl_allocate(c, out.tcode, code); !a) throw Refusal(a.reason());
        out.allocated = true;
        out.ostdg = Decimal(0);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    }
    // Puts the cursor back on the invoice, which the writing and allocating steps may have left.
    th.go(inv_rec);
    return out;
}

// Saves a discount typed by the user, or replaces an earlier one when a code is given in
// `replaces`. All checks and locks come before the transaction, and within it the order is delete
// the old, write the new, move the dispute, then allocate.
frame::Result<PlEarlySettlement> pl_early_settlement_save(const Book& c, const PlDiscountEntry& e,
                                                          std::string_view replaces) {
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& st = tables.open("ac_st");
    for (const char* t : {"pl_ac", "pl_tx", "pl_ta", "ac_cd"}) tables.open(t);
    // Checked before anything else because write_discount credits this account for every discount,
    // whoever the supplier is.
    if (text::trim(frame::read_setting(st, ac_st::pl_esd_account)).empty())
        return R::refused("No " + co.app_nl + " account has been set up for Early Settlement Discount. An account may "
                          "exist, but you need to goto " + co.app_pl + " Setup Defaults and Variables to specify "
                          "which account is the Early Settlement account.  ");
    Discount d;
    if (!read_supplier(c, tables, e.acode, d)) return R::refused("You must select a supplier");
    if (!frame::check_date_ok(c, Value(e.date))) return R::refused("Valid date required");
    const std::string curr = text::trim(e.curr);
    if (curr.empty()) return R::refused("Currency: Required");
    Decimal rate(1);
    // The base currency needs no lookup and keeps the rate of 1. For any other currency a missing
    // or non-positive rate is refused, so the division below cannot be by zero.
    if (curr != text::trim(co.app_currency)) {
        const std::optional<Decimal> r = frame::get_exchange_rate(c, curr);
        if (!r) return R::refused(curr + " not found?");
        if (!(*r > 0)) return R::refused("The exchange rate of " + curr + " must be greater than zero.  ");
        rate = *r;
    }
    if (e.amount < 0) return R::refused("Amount must be greater than zero,  ");
    if (e.amount.is_zero()) return R::refused("Discount Taken: Required");
    if (e.amount > Decimal::parse("999999999999.99"))
        return R::refused("The amount is wider than its field (999999999999.99).  ");
    d.in_curr = r2(e.amount);
    d.base = r2(e.amount / rate);
    // A positive amount can still round to nothing in base currency: 0.01 at a rate of 3 gives
    // 0.00. Without this test such an entry would be written with no base value.
    if (!(d.base > 0)) return R::refused("Amount must be greater than zero,  ");
    d.curr = text::pad_right(text::left(curr, 8), 8);
    d.date = e.date;
    d.desc = text::left(e.ref, 20);
    d.notes = e.notes;
    d.with_tax = e.with_tax && !co.app_notax_pl;
    // A typed code is right-aligned in two characters, so "1" becomes a space and "1"; a blank one
    // falls back to the default from the settings.
    d.tax_code = text::trim(e.tax_code).empty() ? text::left(frame::read_setting(st, ac_st::pl_esd_tax_code), 2)
                                                : text::pad_left(text::trim(e.tax_code), 2);
    stamp_created(c, d);

    // The replaced discount: what the new one carries over from it.
    const bool editing = !text::trim(replaces).empty();
    const std::string old_code = editing ? text::pad_left(text::trim(replaces), 8) : std::string();
    // An edit may move the discount to another supplier. Deleting changes the old supplier's
    // balance and writing changes the new one's, so both records have to be held.
    std::vector<int64_t> suppliers = {d.ac_rec};
    if (editing) {
        th.set_order(pl_th::by_code);
        // Only a discount record can be replaced here; the code of any other kind of transaction
        // is treated as not found.
        if (!th.seek_exact(old_code) || th.integer(pl_th::th_type) != kind::early_settlement)
            return R::refused("Supplier payment record not found?  ");
        if (!status::posted(th.trimmed(pl_th::th_hist)))
            return R::refused("This early settlement has been deleted already.  ");
        // The period is tested for the old date as well as the new one, because the replacement
        // takes the old discount out of its own period.
        if (!frame::check_date_ok(c, Value(th.date(pl_th::th_tdate))))
            return R::refused("This early settlement is from an accounting period that has been closed.  ");
        if (!th.date(pl_th::th_taxrep).blank())
            return R::refused("This early settlement has been included in a tax return.  ");
        // The creation stamp and the dispute fields are carried over, so the replacement still
        // shows who first entered the discount and when. The present user and time go into the
        // edit stamp instead.
        d.cdate = th.date(pl_th::th_cdate);
        d.ctime = th.text(pl_th::th_ctime);
        d.cwho = th.text(pl_th::th_cwho);
        d.dispute = th.text(pl_th::th_dispute);
        d.discode = th.text(pl_th::th_discode);
        const DateTime now = c.now();
        d.eddate = now.date();
        d.edtime = now.time_text().substr(0, 5);
        d.edwho = text::left(c.user, 6);
        db::Cursor& ac = tables.open("pl_ac");
        ac.set_order(pl_ac::by_code);
        // Added only when the supplier differs, so the same record is not listed for locking
        // twice.
        if (ac.seek_exact(th.text(pl_th::th_acode)) && ac.recno() != d.ac_rec) suppliers.push_back(ac.recno());
    }
    // Sorting makes every save ask for its records in the same order, so two edits involving the
    // same two suppliers do not each hold the record the other is waiting for.
    std::sort(suppliers.begin(), suppliers.end());
    frame::HeldRecords held(c, "pl_ac");
    if (!held.lock(suppliers, true))
        return R::refused("Supplier record locked by another form or user.  It must be released before this "
                          "transaction can be posted.");
    PlEarlySettlement out;
    try {
        db::Transaction txn(th.database());
        // The old discount is deleted inside the same transaction as the new one is written. Any
        // refusal after this point throws, so the old one stays posted.
        if (editing) {
            frame::Result<PlDeleted> gone = pl_delete_transaction(c, old_code, true);
            if (!gone) throw Refusal(gone.reason());
        }
        write_discount(c, tables, d, out);
        // This has to follow write_discount, because the dispute is moved to the new code, which
        // exists only from then on.
        if (editing) {
            frame::Result<bool> moved = pl_dispute_handler(c, old_code, out.tcode);
            if (!moved) throw Refusal(moved.reason());
        }
        // The allocation the user agreed to; a refusal is told, the discount stays open.
        if (!text::trim(e.allocate_to).empty()) {
            frame::Result<Allocated> a = pl_allocate(c, out.tcode, text::pad_left(text::trim(e.allocate_to), 8));
            // A refusal here is not thrown, so the commit below still keeps the discount; ostdg
            // then stays at the full value and the reason goes back to the caller in
            // allocation_refused.
            out.allocated = a.ok();
            if (a) out.ostdg = r2(out.value - a->amount);
            else out.allocation_refused = a.reason();
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // Only a value too wide for its field and a record in use are turned into a refusal the
        // user can act on. Every other database error is passed on to the caller unchanged.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused(std::string("Can not post the early settlement discount: ") + x.what());
    }
    return out;
}

}  // namespace acc::purchase
