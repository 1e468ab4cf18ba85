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

const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";
// A write-off keyed negative: `holder` names whose account shows it ("customers").
std::string negative_write_off(std::string_view holder) {
    return "The write off amount must be a positive figure (though it will appear as a negative figure in the " +
           std::string(holder) +
           " account, so it can be allocated to an invoice, bounced payment, or cash refund).  ";
}

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool blank(std::string_view s) { return text::trim(s).empty(); }

std::string word_of(int type) { return type == kind::write_off ? "write off" : "adjustment"; }

// The typed tax code as a number 0..99, -1 when it is not one.
int code_number(std::string_view typed) {
    const std::string t = text::trim(typed);
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return -1;
    return std::stoi(t);
}

std::optional<TaxCodeRecord> tax_code_of(db::Cursor& cd, std::string_view typed) {
    const int n = code_number(typed);
    if (n < 0) return std::nullopt;
    TaxCodeRecord r;
    r.code = text::pad_left(std::to_string(n), 2);
    cd.set_order(ac_cd::by_type_code);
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
    if (blank(e.acode) || !ac.seek_exact(e.acode) || ac.integer(sl_ac::ac_status) == customer_status::internal)
        return R::refused("You must select a customer");
    return adjust_entry_check(c, e, co.app_istax && !co.app_notax, "customers", code);
}

}  // namespace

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
    if (!nl.seek_exact(text::pad_right(text::left(e.ncode, 8), 8)))
        return R::refused(write_off ? "A/c not found?" : "[a/c not found?]");
    if (write_off && e.amount < 0) return R::refused(negative_write_off(holder));
    code.reset();
    bool any_tax = false;
    for (const Decimal& t : e.tax) any_tax = any_tax || !r2(t).is_zero();
    if (taxed && !blank(e.tax_code)) {
        code = tax_code_of(cd, e.tax_code);
        if (!code)
            return R::refused(write_off ? text::trim(e.tax_code) + " not found?" : std::string("[not found?]"));
    }
    if (any_tax && !taxed)
        return R::refused("The company is not registered for " + text::trim(co.app_tax_short) +
                          ": no tax can be posted.  ");
    if (any_tax && !code) return R::refused("A tax amount needs a " + text::trim(co.app_tax_short) + " code.  ");
    for (const Decimal* v : {&e.amount, &e.tax[0], &e.tax[1], &e.tax[2], &e.tax[3]})
        if (v->abs() > money_field_limit) return R::refused("The amount is wider than its field (999999999999.99).  ");
    const AdjustAmounts a = adjust_amounts(e);
    if (a.value.abs() > money_field_limit) return R::refused("The total is wider than its field (999999999999.99).  ");
    if (a.value.is_zero()) return R::refused("The amount and the tax add up to 0.  ");
    if (const auto refused = frame::typed_text_refusal(write_off ? "reference" : "description", e.desc, 20))
        return R::refused(*refused);
    if (const auto refused = frame::typed_text_refusal("notes", e.notes, 0, true)) return R::refused(*refused);
    return true;
}

std::optional<TaxCodeRecord> sl_tax_code_record(const Book& c, std::string_view typed) {
    frame::Borrowed tables(c);
    return tax_code_of(tables.open("ac_cd"), typed);
}

frame::Result<bool> sl_adjust_check(const Book& c, const AdjustEntry& e) {
    frame::Borrowed tables(c);
    std::optional<TaxCodeRecord> code;
    return check_entry(c, e, tables.open("sl_ac"), code);
}

frame::Result<AdjustSaved> sl_adjust_save(const Book& c, const AdjustEntry& e, std::string_view replaces) {
    using R = frame::Result<AdjustSaved>;
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& tx = tables.open("sl_tx");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& st = tables.open("ac_st");
    tables.open("sl_ta");
    std::optional<TaxCodeRecord> code;
    if (frame::Result<bool> ok = check_entry(c, e, ac, code); !ok)
        return R::refused(ok.reason());
    const bool write_off = e.type == kind::write_off;
    const bool editing = !blank(replaces);
    const std::string old_code = editing ? tcode_key(replaces) : std::string();
    const std::string word = word_of(e.type);

    // The replaced transaction: what the new one carries over from it.
    std::optional<Replaced> old;
    std::vector<int64_t> customers;
    if (editing) {
        frame::Result<Replaced> r = replaced_of(c, th, old_code, e.type, word);
        if (!r) return R::refused(r.reason());
        if (!th.date(sl_th::th_taxrep).blank())
            return R::refused("This " + word + " is in a tax return and can not be changed.  ");
        old = *r;
        ac.set_order(sl_ac::by_code);
        if (ac.seek_exact(th.text(sl_th::th_acode))) customers.push_back(ac.recno());
    }
    ac.set_order(sl_ac::by_code);
    ac.seek_exact(e.acode);  // checked above
    const int64_t ac_rec = ac.recno();
    if (std::find(customers.begin(), customers.end(), ac_rec) == customers.end()) customers.push_back(ac_rec);
    std::sort(customers.begin(), customers.end());
    const std::string accno = ac.text(sl_ac::ac_accno);
    std::string dept = ac.text(sl_ac::ac_dept);
    if (blank(dept)) dept = text::left(frame::read_setting(st, ac_st::sl_default_department), 8);
    const std::string debtors = text::left(frame::read_setting(st, ac_st::sl_debtors_control), 8);
    const std::string account = text::pad_right(text::left(e.ncode, 8), 8);
    const AdjustAmounts a = adjust_amounts(e);
    const std::string desc = text::rtrim(e.desc);
    const std::string who = text::left(c.user, 6);
    const std::string ref = write_off ? std::string() : who;

    HeldRecords held(c, "sl_ac");
    if (!held.lock(customers, true)) return R::refused(customer_locked);

    AdjustSaved out;
    out.ostdg = a.value;
    try {
        db::Transaction txn(th.database());
        {
            nominal::PostingGroup g(c);
            out.group = g.code();
            frame::Result<std::string> numbered = new_code_replacing(c, old_code);
            if (!numbered) throw Refusal(numbered.reason());
            out.tcode = *numbered;
            const DateTime now = c.now();
            static constexpr std::string_view levels[] = {sl_th::th_tax1, sl_th::th_tax2, sl_th::th_tax3, sl_th::th_tax4};
            static constexpr std::string_view clevels[] = {sl_th::th_ctax1, sl_th::th_ctax2, sl_th::th_ctax3,
                                                           sl_th::th_ctax4};
            std::vector<db::Assignment> rec = {
                {sl_th::th_tcode, Value(out.tcode)},
                {sl_th::th_type, Value(Decimal(e.type))},
                {sl_th::th_acode, Value(ac.text(sl_ac::ac_acode))},
                {sl_th::th_hist, Value(std::string(status::current))},
                {sl_th::th_tdate, Value(e.date)},
                {sl_th::th_ref, Value(ref)},
                {sl_th::th_desc, Value(desc)},
                {sl_th::th_value, Value(a.value)},
                {sl_th::th_tax, Value(a.tax)},
                {sl_th::th_cvalue, Value(a.value)},
                {sl_th::th_ctax, Value(a.tax)},
                {sl_th::th_ostdg, Value(a.value)},
                {sl_th::th_curr, Value(text::pad_right(text::left(text::trim(co.app_currency), 3), 3))},
                {sl_th::th_dept, Value(dept)},
                {sl_th::th_nlpost, Value(g.code())},
                {sl_th::th_ncode, Value(account)},
                {sl_th::th_notes, Value(e.notes)}};
            for (db::Assignment& s : header_stamps(old, now, who)) rec.push_back(std::move(s));
            for (int l = 0; l < frame::tax_level_count; ++l) {
                rec.push_back({levels[l], Value(a.level[l])});
                rec.push_back({clevels[l], Value(a.level[l])});
            }
            th.append(rec);
            const int64_t new_rec = th.recno();

            if (code) {
                static constexpr std::string_view nc[] = {sl_tx::tx_ncode1, sl_tx::tx_ncode2, sl_tx::tx_ncode3,
                                                          sl_tx::tx_ncode4};
                static constexpr std::string_view rt[] = {sl_tx::tx_rate1, sl_tx::tx_rate2, sl_tx::tx_rate3,
                                                          sl_tx::tx_rate4};
                static constexpr std::string_view tt[] = {sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3,
                                                          sl_tx::tx_tax4};
                static constexpr std::string_view ct[] = {sl_tx::tx_ctax1, sl_tx::tx_ctax2, sl_tx::tx_ctax3,
                                                          sl_tx::tx_ctax4};
                std::vector<db::Assignment> row = {{sl_tx::tx_tcode, Value(out.tcode)},
                                                   {sl_tx::tx_taxcode, Value(code->code)},
                                                   {sl_tx::tx_tdate, Value(e.date)},
                                                   {sl_tx::tx_desc, Value(code->desc)},
                                                   {sl_tx::tx_goods, Value(a.net)},
                                                   {sl_tx::tx_cgoods, Value(a.net)}};
                for (int l = 0; l < frame::tax_level_count; ++l) {
                    row.push_back({nc[l], Value(code->ncode[l])});
                    row.push_back({rt[l], Value(code->rate[l])});
                    row.push_back({tt[l], Value(a.level[l])});
                    row.push_back({ct[l], Value(a.level[l])});
                }
                tx.append(row);
            }

            ac.go(ac_rec);
            ac.replace({{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + a.value))},
                        {sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + frame::outstanding_tax(a.tax, a.value, a.value)))}});

            // The legs: an adjustment debits the debtors, a write-off (stored negative)
            // credits them; the other legs take the other side.
            const std::string leg_desc =
                write_off ? nominal::get_nl_tran_desc(co, accno, data::tran_short(e.type), desc, std::string())
                          : nominal::get_nl_tran_desc(co, accno, data::tran_short(e.type), ref, desc);
            auto post = [&](const std::string& to, const Decimal& debit, const Decimal& credit,
                            const std::string& text_of_leg, const std::string& what) {
                const std::string n = g.post(to, co.app_sl_code, e.date, text_of_leg, dept, out.tcode, debit, credit,
                                             nominal::NlPostMore{.notes = e.notes});
                if (blank(n)) {
                    const auto& w = g.warnings();
                    throw Refusal("Can not post the " + word + ", " + what +
                                  (blank(to) ? std::string(" (none set)") : " " + text::trim(to)) + ": " +
                                  (w.empty() ? std::string("its posting was refused.") : text::trim(w.back())));
                }
            };
            // A leg opposite the debtors of `stored` (an amount as the header holds it).
            auto leg = [&](const std::string& to, const Decimal& stored, const std::string& text_of_leg,
                           const std::string& what) {
                if (write_off) post(to, -stored, 0, text_of_leg, what);
                else post(to, 0, stored, text_of_leg, what);
            };
            if (write_off) post(debtors, 0, -a.value, leg_desc, "debtors control account");
            else post(debtors, a.value, 0, leg_desc, "debtors control account");
            const Decimal net = r2(a.value - a.tax);
            if (!net.is_zero()) leg(account, net, leg_desc, write_off ? "write off account" : "adjustment account");
            for (int l = 0; l < frame::tax_level_count; ++l) {
                if (a.level[l].is_zero()) continue;
                const std::string level_desc =
                    write_off ? leg_desc + "  " + co.app_tax_level[l]
                              : leg_desc + "  " + text::trim(co.app_tax_short) + " " + co.app_tax_level[l];
                leg(code->ncode[l], a.level[l], level_desc, "tax level " + std::to_string(l + 1) + " account");
            }
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused("Can not post the " + word + ": " + posted.reason());
            out.warnings = g.warnings();
            th.go(new_rec);
        }
        if (!blank(e.allocate_to)) {
            frame::Result<Allocated> al = sl_allocate(c, out.tcode, tcode_key(e.allocate_to));
            out.allocated = al.ok();
            if (!al) out.allocation_refused = al.reason();
            else out.ostdg = a.value - al->amount;
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused("Can not post the " + word + ": " + x.what());
    }
    held.release();
    return out;
}

}  // namespace acc::sales
