// Saving adjustments and write-offs: the header, its tax analysis, the customer's balance
// and the legs in one posting group; an edit's delete in the same transaction.
#include "sales/sl_adjust.h"

#include <algorithm>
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
#include "sales/internal/sl_alloc_support.h"
#include "sales/internal/sl_replaced.h"
#include "sales/sl_alloc.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_payment.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_tx = data::sl_tx;
namespace sl_ac = data::sl_ac;
namespace ac_cd = data::ac_cd;
namespace nl_ac = data::nl_ac;
namespace ac_st = data::ac_st;

// Given when the hold on the customer records fails, which sl_adjust_save tries before its
// transaction opens.
const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";
// A write-off keyed negative: `holder` names whose account shows it ("customers").
std::string negative_write_off(std::string_view holder) {
    return "The write off amount must be a positive figure (though it will appear as a negative figure in the " +
           std::string(holder) +
           " account, so it can be allocated to an invoice, bounced payment, or cash refund).  ";
}

// Carries a refusal out of the helpers that run inside the transaction. Throwing skips the commit,
// and sl_adjust_save catches it and hands its text back as an ordinary refused result.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool blank(std::string_view s) { return text::trim(s).empty(); }

std::string word_of(int type) { return type == kind::write_off ? "write off" : "adjustment"; }

// The typed tax code as a number 0..99, -1 when it is not one.
int code_number(std::string_view typed) {
    // Blanks around the digits are dropped first, so " 5 " and "05" both give 5, while "", "100",
    // "-1" and "1A" give -1. The limit of two characters also means the conversion at the end can
    // not overflow.
    const std::string t = text::trim(typed);
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return -1;
    return std::stoi(t);
}

// Looks a typed tax code up among the tax codes and copies its description and its account and
// rate for each level. The result is a copy, so the cursor may move on afterwards; its order and
// position are changed here.
std::optional<TaxCodeRecord> tax_code_of(db::Cursor& cd, std::string_view typed) {
    const int n = code_number(typed);
    if (n < 0) return std::nullopt;
    TaxCodeRecord r;
    // The code is rebuilt from its number, so "7" and "07" lead to the same record, and this
    // rebuilt form is what the tax row later stores.
    r.code = text::pad_left(std::to_string(n), 2);
    cd.set_order(ac_cd::by_type_code);
    // The key is the type letter "T" followed by the code filled to 8 characters. The seek is
    // exact, so both parts must have their full width.
    if (!cd.seek_exact("T" + text::pad_right(r.code, 8))) return std::nullopt;
    r.desc = cd.text(ac_cd::cd_desc);
    static constexpr std::string_view nc[] = {ac_cd::cd_ncode1, ac_cd::cd_ncode2, ac_cd::cd_ncode3, ac_cd::cd_ncode4};
    static constexpr std::string_view rt[] = {ac_cd::cd_rate1, ac_cd::cd_rate2, ac_cd::cd_rate3, ac_cd::cd_rate4};
    for (int l = 0; l < frame::tax_level_count; ++l) {
        r.ncode[l] = cd.text(nc[l]);
        r.rate[l] = cd.number(rt[l]);
    }
    return r;
}

// The checks of sl_adjust_check; the tax code record found is left in `code`.
frame::Result<bool> check_entry(const Book& c, const AdjustEntry& e, db::Cursor& ac,
                                std::optional<TaxCodeRecord>& code) {
    using R = frame::Result<bool>;
    const frame::CompanyContext& co = c.company();
    if (e.type != kind::adjustment && e.type != kind::write_off) return R::refused("Unknown sales transaction type?");
    ac.set_order(sl_ac::by_code);
    // The order of the tests matters: the status is read from the record the seek has just found.
    // An internal customer gets the same refusal as an unknown one.
    if (blank(e.acode) || !ac.seek_exact(e.acode) || ac.integer(sl_ac::ac_status) == customer_status::internal)
        return R::refused("You must select a customer");
    return adjust_entry_check(c, e, co.app_istax && !co.app_notax, "customers", code);
}

}  // namespace

// Turns typed figures into the signed ones the header, the balance and the legs share. A write-off
// becomes negative throughout: amount 100 with tax 20 gives net -100, tax -20 and value -120. An
// adjustment keeps the signs as typed. Each level goes through r2 before it is added, so the tax
// total agrees with the levels stored beside it.
AdjustAmounts adjust_amounts(const AdjustEntry& e) {
    const bool write_off = e.type == kind::write_off;
    AdjustAmounts a;
    a.net = write_off ? -r2(e.amount).abs() : r2(e.amount);
    for (int l = 0; l < frame::tax_level_count; ++l) {
        a.level[l] = write_off ? -r2(e.tax[l]).abs() : r2(e.tax[l]);
        a.tax = r2(a.tax + a.level[l]);
    }
    a.value = r2(a.net + a.tax);
    return a;
}

// The checks that do not depend on the customer; the caller says whether tax applies and whose
// account the messages speak of. They stop at the first fault. On success `code` holds the tax
// code record, or is empty when no code applies; a refusal in the date or account checks leaves it
// as it came in.
frame::Result<bool> adjust_entry_check(const Book& c, const AdjustEntry& e, bool taxed, std::string_view holder,
                                       std::optional<TaxCodeRecord>& code) {
    using R = frame::Result<bool>;
    const frame::CompanyContext& co = c.company();
    const bool write_off = e.type == kind::write_off;
    frame::Borrowed tables(c);
    db::Cursor& cd = tables.open("ac_cd");
    db::Cursor& nl = tables.open("nl_ac");
    if (!check_date_ok(c, Value(e.date))) return R::refused("Valid date required");
    if (blank(e.ncode)) return R::refused("[valid a/c required]");
    nl.set_order(nl_ac::by_code);
    // The account is cut or filled to 8 characters, exactly as sl_adjust_save does before posting,
    // so the account checked here is the one posted to.
    if (!nl.seek_exact(text::pad_right(text::left(e.ncode, 8), 8)))
        return R::refused(write_off ? "A/c not found?" : "[a/c not found?]");
    if (write_off && e.amount < 0) return R::refused(negative_write_off(holder));
    code.reset();
    bool any_tax = false;
    // The test is on the r2 figure, the form adjust_amounts stores, so a typed tax counts when it
    // would be non-zero in the header.
    for (const Decimal& t : e.tax) any_tax = any_tax || !r2(t).is_zero();
    // When tax does not apply a typed code is ignored without a message, and no tax row follows.
    // When it does apply, a code may be given with no tax amount, and it must still exist.
    if (taxed && !blank(e.tax_code)) {
        code = tax_code_of(cd, e.tax_code);
        if (!code)
            return R::refused(write_off ? text::trim(e.tax_code) + " not found?" : std::string("[not found?]"));
    }
    if (any_tax && !taxed)
        return R::refused("The company is not registered for " + text::trim(co.app_tax_short) +
                          ": no tax can be posted.  ");
    // After this test a non-zero tax level implies that `code` is set. post_legs relies on that
    // when it takes the level's account from the code without testing it.
    if (any_tax && !code) return R::refused("A tax amount needs a " + text::trim(co.app_tax_short) + " code.  ");
    // Each typed figure is tested by itself and the sum again below, because parts that fit can
    // add up to too much: 999999999999.99 with a tax of 0.01 passes here and is refused as a
    // total.
    for (const Decimal* v : {&e.amount, &e.tax[0], &e.tax[1], &e.tax[2], &e.tax[3]})
        if (v->abs() > money_field_limit) return R::refused("The amount is wider than its field (999999999999.99).  ");
    const AdjustAmounts a = adjust_amounts(e);
    if (a.value.abs() > money_field_limit) return R::refused("The total is wider than its field (999999999999.99).  ");
    // It is the total that may not be zero. An amount of 100 with tax of -100 is refused, while an
    // amount of 0 with tax of 20 passes and posts no net leg.
    if (a.value.is_zero()) return R::refused("The amount and the tax add up to 0.  ");
    // Both kinds use the same field, limited to 20 characters; the message calls it a reference
    // for a write-off and a description for an adjustment.
    if (const auto refused = frame::typed_text_refusal(write_off ? "reference" : "description", e.desc, 20))
        return R::refused(*refused);
    if (const auto refused = frame::typed_text_refusal("notes", e.notes, 0, true)) return R::refused(*refused);
    return true;
}

// Looks up the code alone, without asking whether the company is registered for tax; empty when
// the text is not a code or no record has it.
std::optional<TaxCodeRecord> sl_tax_code_record(const Book& c, std::string_view typed) {
    frame::Borrowed tables(c);
    return tax_code_of(tables.open("ac_cd"), typed);
}

// Runs the same checks as the save, writing nothing; the tax code record found on the way is
// dropped.
frame::Result<bool> sl_adjust_check(const Book& c, const AdjustEntry& e) {
    frame::Borrowed tables(c);
    std::optional<TaxCodeRecord> code;
    return check_entry(c, e, tables.open("sl_ac"), code);
}

namespace {

// What the save of an adjustment or a write-off works with, read and worked out before
// its transaction opens.
struct AdjustSave {
    // The entry is kept by reference, so it must outlive this object.
    explicit AdjustSave(const AdjustEntry& entry) : e(entry) {}
    const AdjustEntry& e;
    // Filled by check_entry; empty means no tax row is written.
    std::optional<TaxCodeRecord> code;
    bool write_off = false, editing = false;
    // `old_code` is empty for a new transaction. `word` is "write off" or "adjustment" and goes
    // into the messages.
    std::string old_code, word;
    // The replaced transaction: what the new one carries over from it.
    std::optional<Replaced> old;
    SaveCustomer cu;
    // The nominal account, the amounts, the description and reference of the header.
    std::string account;
    AdjustAmounts a;
    // `ref` stays empty for a write-off and holds the user for an adjustment.
    std::string desc, who, ref;
};

// The replaced transaction read and its customer noted among the records to hold;
// empty, else why it can not be replaced.
std::optional<std::string> read_replaced(const Book& c, db::Cursor& th, db::Cursor& ac, AdjustSave& s,
                                         std::vector<int64_t>& customers) {
    frame::Result<Replaced> r = replaced_of(c, th, s.old_code, s.e.type, s.word);
    if (!r) return r.reason();
    // The tax return date is read from wherever `th` stands, so this relies on replaced_of leaving
    // it on the replaced header. A date there bars the edit.
    if (!th.date(sl_th::th_taxrep).blank()) return "This " + s.word + " is in a tax return and can not be changed.  ";
    s.old = *r;
    ac.set_order(sl_ac::by_code);
    // An edit may move the transaction to another customer, so the old customer's record has to be
    // held as well. If that customer is no longer found, nothing is added and the edit goes on.
    if (ac.seek_exact(th.text(sl_th::th_acode))) customers.push_back(ac.recno());
    return std::nullopt;
}

// The header of the new transaction, with its tax levels; returns its record.
int64_t write_header(const Book& c, db::Cursor& th, db::Cursor& ac, const AdjustSave& s, const std::string& group,
                     const std::string& tcode) {
    const AdjustEntry& e = s.e;
    const AdjustAmounts& a = s.a;
    const DateTime now = c.now();
    static constexpr std::string_view levels[] = {sl_th::th_tax1, sl_th::th_tax2, sl_th::th_tax3, sl_th::th_tax4};
    static constexpr std::string_view clevels[] = {sl_th::th_ctax1, sl_th::th_ctax2, sl_th::th_ctax3,
                                                   sl_th::th_ctax4};
    // The account code comes from the record `ac` stands on, which must therefore be the entry's
    // customer and not the one of the replaced transaction.
    std::vector<db::Assignment> rec = header_start(tcode, e.type, ac.text(sl_ac::ac_acode), e.date);
    // A new header starts wholly outstanding, with `th_ostdg` equal to the value. The value and
    // the tax are each written twice, in the plain and the "c" fields, with the same figures.
    rec.insert(rec.end(), {
        {sl_th::th_ref, Value(s.ref)},
        {sl_th::th_desc, Value(s.desc)},
        {sl_th::th_value, Value(a.value)},
        {sl_th::th_tax, Value(a.tax)},
        {sl_th::th_cvalue, Value(a.value)},
        {sl_th::th_ctax, Value(a.tax)},
        {sl_th::th_ostdg, Value(a.value)},
        {sl_th::th_curr, Value(text::pad_right(text::left(text::trim(c.company().app_currency), 3), 3))},
        {sl_th::th_dept, Value(s.cu.dept)},
        {sl_th::th_nlpost, Value(group)},
        {sl_th::th_ncode, Value(s.account)},
        {sl_th::th_notes, Value(e.notes)}});
    for (db::Assignment& st : header_stamps(s.old, now, s.who)) rec.push_back(std::move(st));
    for (int l = 0; l < frame::tax_level_count; ++l) {
        rec.push_back({levels[l], Value(a.level[l])});
        rec.push_back({clevels[l], Value(a.level[l])});
    }
    th.append(rec);
    // The caller needs the record number to bring the shared `th` cursor back to this header after
    // later steps.
    return th.recno();
}

// The tax row of the tax code, when one was given.
void write_tax_row(db::Cursor& tx, const AdjustSave& s, const std::string& tcode) {
    // A code given without tax amounts still gets its row, with the net as goods and zero levels.
    if (!s.code) return;
    const TaxCodeRecord& code = *s.code;
    const AdjustAmounts& a = s.a;
    static constexpr std::string_view nc[] = {sl_tx::tx_ncode1, sl_tx::tx_ncode2, sl_tx::tx_ncode3, sl_tx::tx_ncode4};
    static constexpr std::string_view rt[] = {sl_tx::tx_rate1, sl_tx::tx_rate2, sl_tx::tx_rate3, sl_tx::tx_rate4};
    static constexpr std::string_view tt[] = {sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3, sl_tx::tx_tax4};
    static constexpr std::string_view ct[] = {sl_tx::tx_ctax1, sl_tx::tx_ctax2, sl_tx::tx_ctax3, sl_tx::tx_ctax4};
    std::vector<db::Assignment> row = {{sl_tx::tx_tcode, Value(tcode)},
                                       {sl_tx::tx_taxcode, Value(code.code)},
                                       {sl_tx::tx_tdate, Value(s.e.date)},
                                       {sl_tx::tx_desc, Value(code.desc)},
                                       {sl_tx::tx_goods, Value(a.net)},
                                       {sl_tx::tx_cgoods, Value(a.net)}};
    // Accounts and rates are copied from the code record into the row, so a later change to the
    // code does not alter what this transaction was taxed at.
    for (int l = 0; l < frame::tax_level_count; ++l) {
        row.push_back({nc[l], Value(code.ncode[l])});
        row.push_back({rt[l], Value(code.rate[l])});
        row.push_back({tt[l], Value(a.level[l])});
        row.push_back({ct[l], Value(a.level[l])});
    }
    tx.append(row);
}

// The legs: an adjustment debits the debtors, a write-off (stored negative) credits
// them; the other legs take the other side. A refused leg ends the save.
void post_legs(const Book& c, nominal::PostingGroup& g, const AdjustSave& s, const std::string& tcode) {
    // The legs of one transaction balance. An adjustment of 100 with tax 20 debits the debtors 120
    // and credits 100 and 20. The same write-off is held as -120, so the debtors are credited 120
    // and the other accounts debited 100 and 20.
    const frame::CompanyContext& co = c.company();
    const AdjustEntry& e = s.e;
    const AdjustAmounts& a = s.a;
    const bool write_off = s.write_off;
    // A write-off has no reference, so its description stands in that place and the last part is
    // left empty.
    const std::string leg_desc =
        write_off ? nominal::get_nl_tran_desc(co, s.cu.accno, data::tran_short(e.type), s.desc, std::string())
                  : nominal::get_nl_tran_desc(co, s.cu.accno, data::tran_short(e.type), s.ref, s.desc);
    auto post = [&](const std::string& to, const Decimal& debit, const Decimal& credit, const std::string& text_of_leg,
                    const std::string& what) {
        const std::string n = g.post(to, co.app_sl_code, e.date, text_of_leg, s.cu.dept, tcode, debit, credit,
                                     nominal::NlPostMore{.notes = e.notes});
        // A blank return means the leg was refused. Throwing here gives up the header, tax row and
        // balance already written in the same transaction.
        if (blank(n)) throw Refusal(nominal::leg_refused(g, s.word, what, to));
    };
    // A leg opposite the debtors of `stored` (an amount as the header holds it).
    auto leg = [&](const std::string& to, const Decimal& stored, const std::string& text_of_leg,
                   const std::string& what) {
        // Stored write-off figures are negative, so the sign is turned to give a positive debit.
        if (write_off) post(to, -stored, 0, text_of_leg, what);
        else post(to, 0, stored, text_of_leg, what);
    };
    if (write_off) post(s.cu.debtors, 0, -a.value, leg_desc, "debtors control account");
    else post(s.cu.debtors, a.value, 0, leg_desc, "debtors control account");
    // The net is worked back from the value and the tax, so the legs add up to exactly the debtors
    // leg. It is zero when just tax was entered, and then no leg is posted.
    const Decimal net = r2(a.value - a.tax);
    if (!net.is_zero()) leg(s.account, net, leg_desc, write_off ? "write off account" : "adjustment account");
    for (int l = 0; l < frame::tax_level_count; ++l) {
        // Skipping empty levels avoids nil legs and also keeps `s.code` from being used when no
        // tax code was given.
        if (a.level[l].is_zero()) continue;
        const std::string level_desc = write_off
                                           ? leg_desc + "  " + co.app_tax_level[l]
                                           : leg_desc + "  " + text::trim(co.app_tax_short) + " " + co.app_tax_level[l];
        leg(s.code->ncode[l], a.level[l], level_desc, "tax level " + std::to_string(l + 1) + " account");
    }
}

}  // namespace

// Checks and reads first, then holds the customers, then writes everything in one transaction. A
// blank `replaces` saves a new transaction; otherwise it names the one being edited. A refusal
// before the commit leaves nothing written, but a refused allocation does not undo the save.
frame::Result<AdjustSaved> sl_adjust_save(const Book& c, const AdjustEntry& e, std::string_view replaces) {
    using R = frame::Result<AdjustSaved>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& tx = tables.open("sl_tx");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& st = tables.open("ac_st");
    tables.open("sl_ta");
    AdjustSave s{e};
    if (frame::Result<bool> ok = check_entry(c, e, ac, s.code); !ok)
        return R::refused(ok.reason());
    s.write_off = e.type == kind::write_off;
    s.editing = !blank(replaces);
    s.old_code = s.editing ? tcode_key(replaces) : std::string();
    s.word = word_of(e.type);

    std::vector<int64_t> customers;
    // This moves `ac` to the old customer, so it has to run before customer_of_save, which deals
    // with the entry's own customer.
    if (s.editing)
        if (std::optional<std::string> why = read_replaced(c, th, ac, s, customers)) return R::refused(*why);
    s.cu = customer_of_save(ac, st, e.acode, customers);
    s.account = text::pad_right(text::left(e.ncode, 8), 8);
    s.a = adjust_amounts(e);
    s.desc = text::rtrim(e.desc);
    s.who = text::left(c.user, 6);
    s.ref = s.write_off ? std::string() : s.who;

    HeldRecords held(c, "sl_ac");
    // The records are held before the transaction opens, so a customer in use elsewhere is refused
    // with nothing to undo.
    if (!held.lock(customers, true)) return R::refused(customer_locked);

    AdjustSaved out;
    // The whole value counts as outstanding until an allocation below reduces it.
    out.ostdg = s.a.value;
    try {
        db::Transaction txn(th.database());
        {
            // The posting group lives in an inner block, so it is committed and gone before the
            // allocation starts.
            nominal::PostingGroup g(c);
            out.group = g.code();
            // For an edit the replaced code is passed on; for a new transaction it is empty. It
            // runs before the header is written, and its refusal ends the save.
            frame::Result<std::string> numbered = new_code_replacing(c, s.old_code);
            if (!numbered) throw Refusal(numbered.reason());
            out.tcode = *numbered;
            const int64_t new_rec = write_header(c, th, ac, s, g.code(), out.tcode);
            write_tax_row(tx, s, out.tcode);
            // The balance is read here, after the replaced transaction has been dealt with, and
            // not taken from an earlier copy. An older figure would lose whatever that step
            // changed on the same customer.
            ac.go(s.cu.rec);
            // The signed value is added, so a balance of 500 becomes 380 after a write-off of 120
            // and 620 after an adjustment of 120.
            ac.replace({{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + s.a.value))},
                        {sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + frame::outstanding_tax(s.a.tax, s.a.value, s.a.value)))}});
            post_legs(c, g, s, out.tcode);
            // Returning here leaves before the outer commit, so the header, tax row and balance
            // are given up with the legs.
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused("Can not post the " + s.word + ": " + posted.reason());
            out.warnings = g.warnings();
            th.go(new_rec);
        }
        if (!blank(e.allocate_to)) {
            // The new transaction must already exist, since it is found by its code. The
            // allocation's refusal is reported in `allocation_refused` while the save itself still
            // commits.
            frame::Result<Allocated> al = sl_allocate(c, out.tcode, tcode_key(e.allocate_to));
            out.allocated = al.ok();
            if (!al) out.allocation_refused = al.reason();
            else out.ostdg = s.a.value - al->amount;
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // A value too wide for its field and a record in use are things the user can act on, so
        // they become refusals; other database errors go on to the caller.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused("Can not post the " + s.word + ": " + x.what());
    }
    // The customers stay held until after the commit, so nobody who respects the hold can change a
    // balance between its reading and its saving.
    held.release();
    return out;
}

}  // namespace acc::sales
