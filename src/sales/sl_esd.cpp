// Posting the early settlement discount of an invoice, with or without its tax element.
#include "sales/sl_esd.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/internal/sl_replaced.h"
#include "sales/sl_payment.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_tx = data::sl_tx;
namespace ac_st = data::ac_st;

using R = frame::Result<EarlySettlement>;

// Carries a refusal reason out of nested calls and the leg lambda. The throw leaves the try block
// before txn.commit(), and the handler in write_discount turns the text into a refused result, so
// callers get a reason instead of an exception.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "Inv" stays "Inv"; "ADV" becomes "Adv".
std::string first_up(const std::string& s) { return s.empty() ? s : s.substr(0, 1) + text::lower(s.substr(1)); }

}  // namespace

namespace {

// One discount to write: the customer (`ac` stands on it), its amounts (positive) and texts.
struct Discount {
    Date date;
    Decimal base, in_curr;  // the discount in the base currency and in its own
    std::string curr;
    std::string desc;       // th_desc
    std::string ref;        // th_ref
    std::string leg_ref;                   // reference part of the legs' text
    // An absent value and an empty string are different inputs here: sl_post_early_settlement
    // leaves it unset, while sl_esd_save sets an empty string. Both go unchanged to
    // get_nl_tran_desc.
    std::optional<std::string> leg_desc;   // and its description part
    std::string notes;
    std::optional<Replaced> old;    // the transaction an edit replaces
    // Empty for a new discount. An edit puts the key of the replaced transaction here, and
    // new_code_replacing receives it when the number is taken.
    std::string old_code;
    // Key of the invoice to allocate against; blank skips the allocation and leaves the discount
    // fully outstanding.
    std::string allocate_to;
};

// The writing part: the record, its tax analysis, the customer's balance and balance tax,
// the legs in one posting group and the allocation, in one transaction.
R write_discount(const Book& c, frame::Borrowed& tables, const Discount& d) {
    const frame::CompanyContext& co = c.company();
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& tx = tables.open("sl_tx");
    db::Cursor& st = tables.open("ac_st");
    // The caller must have placed ac on the customer and hold its lock. The record number is kept
    // so that the balance update can return to it whatever has moved the cursor in between.
    const int64_t ac_rec = ac.recno();
    const Decimal base = d.base, in_curr = d.in_curr;
    // When this is false the tax arrays stay zero, the tax columns and the sl_tx row are not
    // written, balvat is left alone, and the posting has two legs for the full amount.
    const bool with_tax = co.app_esd_sl_tax != 2 && !co.app_notax;
    EarlySettlement out;

    // The tax the discount holds, with its negative sign.
    std::string tax_code = text::left(frame::read_setting(st, ac_st::sl_esd_tax_code), 2);
    // A blank setting falls back to code 1, written with a leading space to fill the two-character
    // width.
    if (text::trim(tax_code).empty()) tax_code = " 1";
    const int code_no = static_cast<int>(Decimal::val(tax_code).to_int64());
    const frame::TaxRate& rate = co.app_tax_tables.row(code_no);
    // A row with neither flags nor description counts as undefined. The discount is then still
    // posted, with zero tax and an analysis row whose codes and rates are blank.
    const bool known_code = !rate.flags.empty() || !rate.desc.empty();
    std::array<Decimal, frame::tax_level_count> tax{}, ctax{};
    if (with_tax && known_code) {
        // The discount includes its tax, and the negated input makes the tax negative too: a
        // discount of 120 with a single 20% level goes in as -120 and gives -20.
        const frame::TaxCalc b = frame::tax_calc_inc(co.app_tax_tables, -base, code_no);
        // The currency tax is worked out from the currency amount itself, not converted from the
        // base tax, so each set agrees with its own total.
        const frame::TaxCalc cc = frame::tax_calc_inc(co.app_tax_tables, -in_curr, code_no);
        for (int l = 0; l < frame::tax_level_count; ++l) {
            tax[l] = r2(b.app_tax_return[l]);
            ctax[l] = r2(cc.app_tax_return[l]);
        }
    }
    // The totals are added up from levels already rounded, so the header tax equals the sum of its
    // level columns and the legs below balance to the penny.
    Decimal tax_total, ctax_total;
    for (int l = 0; l < frame::tax_level_count; ++l) {
        tax_total = r2(tax_total + tax[l]);
        ctax_total = r2(ctax_total + ctax[l]);
    }

    const std::string esd_account = text::left(frame::read_setting(st, ac_st::sl_esd_account), 8);
    const std::string debtors = text::left(frame::read_setting(st, ac_st::sl_debtors_control), 8);
    std::string dept = ac.text(sl_ac::ac_dept);
    if (text::trim(dept).empty()) dept = text::left(frame::read_setting(st, ac_st::sl_default_department), 8);
    const std::string accno = ac.text(sl_ac::ac_accno);

    try {
        db::Transaction txn(th.database());
        {
            // The group lives in this inner block so that it is committed and gone before the
            // allocation starts. Its code is stored on the transaction record, which ties the
            // record to its nominal legs.
            nominal::PostingGroup g(c);
            frame::Result<std::string> numbered = new_code_replacing(c, d.old_code);
            if (!numbered) throw Refusal(numbered.reason());
            out.tcode = *numbered;
            // Callers get the signed value as stored: a discount of 120 is returned as -120.
            out.value = -base;
            out.tax = with_tax ? tax_total : Decimal(0);
            const DateTime now = c.now();
            // The amounts are negative because the discount reduces what the customer owes. The
            // outstanding amount starts equal to the full value; the allocation further down comes
            // after the record exists.
            std::vector<db::Assignment> rec = {{sl_th::th_tcode, Value(out.tcode)},
                                               {sl_th::th_type, Value(Decimal(kind::early_settlement))},
                                               {sl_th::th_acode, Value(ac.text(sl_ac::ac_acode))},
                                               {sl_th::th_hist, Value(std::string(status::current))},
                                               {sl_th::th_tdate, Value(d.date)},
                                               {sl_th::th_desc, Value(d.desc)},
                                               {sl_th::th_ref, Value(d.ref)},
                                               {sl_th::th_value, Value(-base)},
                                               {sl_th::th_ostdg, Value(-base)},
                                               {sl_th::th_cvalue, Value(-in_curr)},
                                               {sl_th::th_curr, Value(d.curr)},
                                               {sl_th::th_dept, Value(dept)},
                                               {sl_th::th_nlpost, Value(g.code())},
                                               {sl_th::th_notes, Value(d.notes)}};
            for (db::Assignment& a : header_stamps(d.old, now, text::left(c.user, 6))) rec.push_back(std::move(a));
            if (with_tax) {
                // Level l is written to the l-th column named here, so these lists, and the four
                // for sl_tx below, need an entry for each of the tax_level_count levels.
                static constexpr std::string_view levels[] = {sl_th::th_tax1, sl_th::th_tax2, sl_th::th_tax3, sl_th::th_tax4};
                static constexpr std::string_view clevels[] = {sl_th::th_ctax1, sl_th::th_ctax2, sl_th::th_ctax3, sl_th::th_ctax4};
                rec.push_back({sl_th::th_tax, Value(tax_total)});
                rec.push_back({sl_th::th_ctax, Value(ctax_total)});
                for (int l = 0; l < frame::tax_level_count; ++l) {
                    rec.push_back({levels[l], Value(tax[l])});
                    rec.push_back({clevels[l], Value(ctax[l])});
                }
            }
            th.append(rec);
            // The analysis row is written even when the tax comes to zero, so the goods amount is
            // still recorded under its tax code.
            if (with_tax && co.app_istax && !text::trim(tax_code).empty()) {
                static constexpr std::string_view nc[] = {sl_tx::tx_ncode1, sl_tx::tx_ncode2, sl_tx::tx_ncode3, sl_tx::tx_ncode4};
                static constexpr std::string_view rt[] = {sl_tx::tx_rate1, sl_tx::tx_rate2, sl_tx::tx_rate3, sl_tx::tx_rate4};
                static constexpr std::string_view tt[] = {sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3, sl_tx::tx_tax4};
                static constexpr std::string_view ct[] = {sl_tx::tx_ctax1, sl_tx::tx_ctax2, sl_tx::tx_ctax3, sl_tx::tx_ctax4};
                std::vector<db::Assignment> row = {{sl_tx::tx_tcode, Value(out.tcode)},
                                                   {sl_tx::tx_taxcode, Value(text::pad_left(text::trim(tax_code), 2))},
                                                   {sl_tx::tx_tdate, Value(d.date)},
                                                   {sl_tx::tx_desc, Value(known_code ? rate.desc : std::string())},
                                                   {sl_tx::tx_goods, Value(-base)},
                                                   {sl_tx::tx_cgoods, Value(-in_curr)}};
                for (int l = 0; l < frame::tax_level_count; ++l) {
                    row.push_back({nc[l], Value(known_code ? rate.ncode[l] : std::string())});
                    row.push_back({rt[l], Value(known_code ? rate.rate[l] : Decimal(0))});
                    row.push_back({tt[l], Value(tax[l])});
                    row.push_back({ct[l], Value(ctax[l])});
                }
                tx.append(row);
            }
            // The customer's balance, and the tax it holds.
            ac.go(ac_rec);
            // The balance is read here, under the caller's lock, and rewritten in the same
            // transaction as the discount: 500 less a discount of 120 becomes 380.
            std::vector<db::Assignment> bal = {{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) - base))}};
            // tax_total is already negative, so it is added: 80 with a tax of -20 becomes 60.
            if (with_tax) bal.push_back({sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + tax_total))});
            ac.replace(bal);
            // The legs.
            const std::string leg_desc =
                nominal::get_nl_tran_desc(co, accno, data::tran_short(kind::early_settlement), d.leg_ref, d.leg_desc);
            // Posts one leg into the group. A blank number from post means refusal; the throw then
            // abandons the record, the balance and the earlier legs together, with the group's
            // last warning as the reason if there is one.
            auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit,
                           const std::string& text_of_leg, const std::string& what) {
                const std::string n = g.post(account, co.app_sl_code, d.date, text_of_leg, dept, out.tcode, debit,
                                             credit, nominal::NlPostMore{.notes = d.notes});
                if (text::trim(n).empty()) {
                    const auto& w = g.warnings();
                    throw Refusal("Can not post the early settlement discount, " + what + ": " +
                                  (w.empty() ? std::string("its posting was refused.") : text::trim(w.back())));
                }
            };
            if (!with_tax) {
                leg(esd_account, base, 0, leg_desc, "early settlement account");
                leg(debtors, 0, base, leg_desc, "debtors control");
            } else {
                // The expression comes to base + tax_total, the discount net of tax. For 120 with
                // tax -20 the debits are 100 here and 20 on the tax account, against a credit of
                // 120 to debtors.
                leg(esd_account, r2(-(-base - tax_total)), 0, leg_desc, "early settlement account");
                leg(debtors, 0, base, leg_desc, "debtors control");
                // Levels without tax get no leg, so their nominal account may be blank. The sign
                // is turned because tax[l] is negative and the leg is a debit.
                for (int l = 0; l < frame::tax_level_count; ++l)
                    if (!tax[l].is_zero())
                        leg(rate.ncode[l], -tax[l], 0, leg_desc + "  " + co.app_tax_level[l], "tax level " + std::to_string(l + 1));
            }
            // Returning here skips txn.commit(), so a group that fails to commit takes the record
            // and the balance change with it.
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused(std::string("Can not post the early settlement discount: ") + posted.reason());
        }
        // Allocated against the invoice; an invoice held elsewhere leaves it unallocated.
        if (!text::trim(d.allocate_to).empty()) {
            // A refused allocation does not undo the discount; it is reported through
            // out.allocated and the commit goes ahead. A database error thrown from it does
            // abandon the whole posting.
            frame::Result<Allocated> a = sl_allocate(c, out.tcode, d.allocate_to);
            out.allocated = a.ok();
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // A value too wide for its field and a record in use are reported to the user as refusals;
        // other database errors pass on to the caller.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused(std::string("Can not post the early settlement discount: ") + x.what());
    }
    return out;
}

const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";

}  // namespace

// Derives the discount from the stored invoice and posts it against that invoice. Having nothing
// to discount is not a refusal: the result is then successful with a default EarlySettlement, so
// callers must look at its contents as well as at ok().
frame::Result<EarlySettlement> sl_post_early_settlement(const Book& c, std::string_view ctcode, Date date) {
    const frame::CompanyContext& co = c.company();
    const std::string code = tcode_key(ctcode);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    tables.open("sl_tx");
    tables.open("ac_st");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Transaction S" + text::trim(code) + " could not be found?");
    // Kept because write_discount appends through the same sl_th cursor and so moves it off the
    // invoice.
    const int64_t inv_rec = th.recno();
    EarlySettlement out;
    // An invoice with nothing outstanding, or a negative amount, gets no discount.
    if (!(th.number(sl_th::th_ostdg) > 0)) return out;
    ac.set_order(sl_ac::by_code);
    if (!ac.seek_exact(th.text(sl_th::th_acode)))
        return R::refused("Customer account of transaction S" + text::trim(code) + " could not be found?");
    const int64_t ac_rec = ac.recno();

    // The discount, base and transaction currency.
    const Decimal value = th.number(sl_th::th_value), cvalue = th.number(sl_th::th_cvalue), eval = th.number(sl_th::th_eval);
    Discount d;
    d.curr = th.text(sl_th::th_curr);
    // A blank currency on the invoice counts as the home currency.
    const bool home = text::trim(d.curr).empty() || text::trim(d.curr) == text::trim(co.app_currency);
    // A zero currency value also takes this path, which keeps the division below from dividing by
    // zero. With a value of 1000, th_cisded 0 and th_eval 950 the discount is 50.
    if (home || cvalue.is_zero()) {
        d.base = d.in_curr = r2(value - th.number(sl_th::th_cisded) - eval);
    } else {
        d.in_curr = r2(cvalue - eval);
        // th_eval is in the invoice's currency and is scaled to base by the invoice's own ratio.
        // With cvalue 1200, value 1000 and th_eval 1140, in_curr is 60 and base is 1000 - 1140 *
        // 1000 / 1200 = 50.
        d.base = r2(value - eval * value / cvalue);
    }
    if (!(d.base > 0)) return out;
    d.date = date;
    d.desc = text::left(first_up(data::tran_short(kind::invoice)) + " " + th.trimmed(sl_th::th_ref), 20);
    d.ref = text::left(c.user, 6);
    d.leg_ref = d.desc;
    d.allocate_to = code;

    // The customer, waited for before the transaction opens.
    HeldRecords customer(c, "sl_ac");
    // The lock object outlives the write_discount call, so the balance cannot be changed by
    // another user between its reading and its rewriting.
    if (!customer.lock({ac_rec}, true))
        return R::refused("Customer record (A/c " + text::trim(ac.text(sl_ac::ac_accno)) +
                          ") locked by another window or user.  It must be released before this transaction can be "
                          "posted.");
    // write_discount takes the customer from the position of ac, so the cursor is set again after
    // locking.
    ac.go(ac_rec);
    R r = write_discount(c, tables, d);
    th.go(inv_rec);  // The invoice current again.
    return r;
}

// Posts a discount entered by hand, or replaces an existing one when replaces is given. All checks
// of the entry come before the locks, and the locks before the transaction, so a refused entry has
// written nothing.
frame::Result<EarlySettlement> sl_esd_save(const Book& c, const EsdEntry& e, std::string_view replaces) {
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    tables.open("sl_tx");
    tables.open("ac_st");
    tables.open("sl_ta");
    ac.set_order(sl_ac::by_code);
    if (text::trim(e.acode).empty() || !ac.seek_exact(e.acode) ||
        ac.integer(sl_ac::ac_status) == customer_status::internal)
        return R::refused("You must select a customer");
    if (!frame::check_date_ok(c, Value(e.date))) return R::refused("Valid date required");
    const std::string curr = text::trim(e.curr).empty() ? text::trim(co.app_currency) : text::trim(e.curr);
    const bool home = curr == text::trim(co.app_currency);
    Discount d;
    d.in_curr = r2(e.discount);
    // For the home currency the entered base amount is ignored and both amounts are the same.
    d.base = home ? d.in_curr : r2(e.base);
    // Tested after rounding, so an entry of 0.001, which rounds to 0.00, is refused too.
    if (!(d.in_curr > 0) || !(d.base > 0)) return R::refused("The discount must be greater than zero.  ");
    if (d.in_curr > money_field_limit || d.base > money_field_limit)
        return R::refused("The discount is wider than its field (999999999999.99).  ");
    d.date = e.date;
    d.curr = text::pad_right(text::left(curr, 3), 3);
    d.desc = text::left(e.ref, 20);
    d.leg_ref = d.desc;
    d.leg_desc = std::string();  // an empty description part
    d.notes = e.notes;
    d.allocate_to = text::trim(e.allocate_to).empty() ? std::string() : tcode_key(e.allocate_to);

    // Customers to lock: the one now chosen and, for an edit, also the one on the replaced
    // transaction when it differs.
    std::vector<int64_t> customers = {ac.recno()};
    if (!text::trim(replaces).empty()) {
        d.old_code = tcode_key(replaces);
        frame::Result<Replaced> r = replaced_of(c, th, d.old_code, kind::early_settlement, "early settlement");
        if (!r) return R::refused(r.reason());
        // replaced_of leaves th on the old transaction, which this test and the customer lookup
        // below read. A filled th_taxrep date blocks the edit.
        if (!th.date(sl_th::th_taxrep).blank())
            return R::refused("This early settlement is in a tax return and can not be changed.  ");
        d.old = *r;
        ac.set_order(sl_ac::by_code);
        // The old customer is added only if it is another record, so the same record is not listed
        // for locking twice.
        if (ac.seek_exact(th.text(sl_th::th_acode)) &&
            std::find(customers.begin(), customers.end(), ac.recno()) == customers.end())
            customers.push_back(ac.recno());
        // A fixed order keeps two edits that involve the same two customers from each holding one
        // and waiting for the other: both ask for record 3 before record 7.
        std::sort(customers.begin(), customers.end());
    }
    HeldRecords held(c, "sl_ac");
    if (!held.lock(customers, true)) return R::refused(customer_locked);
    ac.set_order(sl_ac::by_code);
    // The search for the old customer may have moved ac, and write_discount posts to whichever
    // customer it stands on, so it goes back to the one entered.
    ac.seek_exact(e.acode);
    return write_discount(c, tables, d);
}

}  // namespace acc::sales
