// Posting the early settlement discount of an invoice, with or without its tax element.
#include "sales/sl_esd.h"

#include <array>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_tx = data::sl_tx;
namespace ac_st = data::ac_st;

using R = frame::Result<EarlySettlement>;

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "Inv" stays "Inv"; "ADV" becomes "Adv".
std::string first_up(const std::string& s) { return s.empty() ? s : s.substr(0, 1) + text::lower(s.substr(1)); }

}  // namespace

frame::Result<EarlySettlement> sl_post_early_settlement(const Book& c, std::string_view ctcode, Date date) {
    const frame::CompanyContext& co = c.company();
    const std::string code = tcode_key(ctcode);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& tx = tables.open("sl_tx");
    db::Cursor& st = tables.open("ac_st");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Transaction S" + text::trim(code) + " could not be found?");
    const int64_t inv_rec = th.recno();
    EarlySettlement out;
    if (!(th.number(sl_th::th_ostdg) > 0)) return out;
    ac.set_order(sl_ac::by_code);
    if (!ac.seek_exact(th.text(sl_th::th_acode)))
        return R::refused("Customer account of transaction S" + text::trim(code) + " could not be found?");
    const int64_t ac_rec = ac.recno();

    // 1. The discount, base and transaction currency.
    const Decimal value = th.number(sl_th::th_value), cvalue = th.number(sl_th::th_cvalue), eval = th.number(sl_th::th_eval);
    const std::string curr = th.text(sl_th::th_curr);
    const bool home = text::trim(curr).empty() || text::trim(curr) == text::trim(co.app_currency);
    Decimal base, in_curr;
    if (home || cvalue.is_zero()) {
        base = in_curr = r2(value - th.number(sl_th::th_cisded) - eval);
    } else {
        in_curr = r2(cvalue - eval);
        base = r2(value - eval * value / cvalue);
    }
    if (!(base > 0)) return out;
    const bool with_tax = co.app_esd_sl_tax != 2 && !co.app_notax;

    // 3. The tax the discount holds, with its negative sign.
    std::string tax_code = text::left(frame::read_setting(st, ac_st::sl_esd_tax_code), 2);
    if (text::trim(tax_code).empty()) tax_code = " 1";
    const int code_no = static_cast<int>(Decimal::val(tax_code).to_int64());
    const frame::TaxRate& rate = co.app_tax_tables.row(code_no);
    const bool known_code = !rate.flags.empty() || !rate.desc.empty();
    std::array<Decimal, frame::tax_level_count> tax{}, ctax{};
    if (with_tax && known_code) {
        const frame::TaxCalc b = frame::tax_calc_inc(co.app_tax_tables, -base, code_no);
        const frame::TaxCalc cc = frame::tax_calc_inc(co.app_tax_tables, -in_curr, code_no);
        for (int l = 0; l < frame::tax_level_count; ++l) {
            tax[l] = r2(b.app_tax_return[l]);
            ctax[l] = r2(cc.app_tax_return[l]);
        }
    }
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
    const std::string desc = text::left(first_up(data::tran_short(kind::invoice)) + " " + th.trimmed(sl_th::th_ref), 20);
    const std::string shown_accno = text::trim(accno);

    // The customer, waited for before the transaction opens.
    HeldRecords customer(c, "sl_ac");
    if (!customer.lock({ac_rec}, true))
        return R::refused("Customer record (A/c " + shown_accno +
                          ") locked by another window or user.  It must be released before this transaction can be "
                          "posted.");

    std::vector<std::string> warnings;
    try {
        db::Transaction txn(th.database());
        {
            nominal::PostingGroup g(c);
            // 2. The discount's code.
            out.tcode = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
            out.value = -base;
            out.tax = with_tax ? tax_total : Decimal(0);
            const DateTime now = c.now();
            // 4. The record.
            std::vector<db::Assignment> rec = {{sl_th::th_tcode, Value(out.tcode)},
                                               {sl_th::th_type, Value(Decimal(kind::early_settlement))},
                                               {sl_th::th_acode, Value(ac.text(sl_ac::ac_acode))},
                                               {sl_th::th_hist, Value(std::string(status::current))},
                                               {sl_th::th_tdate, Value(date)},
                                               {sl_th::th_desc, Value(desc)},
                                               {sl_th::th_ref, Value(text::left(c.user, 6))},
                                               {sl_th::th_value, Value(-base)},
                                               {sl_th::th_ostdg, Value(-base)},
                                               {sl_th::th_cvalue, Value(-in_curr)},
                                               {sl_th::th_curr, Value(curr)},
                                               {sl_th::th_dept, Value(dept)},
                                               {sl_th::th_nlpost, Value(g.code())},
                                               {sl_th::th_cdate, Value(now.date())},
                                               {sl_th::th_ctime, Value(now.time_text().substr(0, 5))},
                                               {sl_th::th_cwho, Value(text::left(c.user, 6))}};
            if (with_tax) {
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
            if (with_tax && co.app_istax && !text::trim(tax_code).empty()) {
                static constexpr std::string_view nc[] = {sl_tx::tx_ncode1, sl_tx::tx_ncode2, sl_tx::tx_ncode3, sl_tx::tx_ncode4};
                static constexpr std::string_view rt[] = {sl_tx::tx_rate1, sl_tx::tx_rate2, sl_tx::tx_rate3, sl_tx::tx_rate4};
                static constexpr std::string_view tt[] = {sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3, sl_tx::tx_tax4};
                static constexpr std::string_view ct[] = {sl_tx::tx_ctax1, sl_tx::tx_ctax2, sl_tx::tx_ctax3, sl_tx::tx_ctax4};
                std::vector<db::Assignment> row = {{sl_tx::tx_tcode, Value(out.tcode)},
                                                   {sl_tx::tx_taxcode, Value(text::pad_left(text::trim(tax_code), 2))},
                                                   {sl_tx::tx_tdate, Value(date)},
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
            // 5. The customer's balance, and the tax it holds.
            ac.go(ac_rec);
            std::vector<db::Assignment> bal = {{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) - base))}};
            if (with_tax) bal.push_back({sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + tax_total))});
            ac.replace(bal);
            // 6. The legs.
            const std::string leg_desc =
                nominal::get_nl_tran_desc(co, accno, data::tran_short(kind::early_settlement), desc);
            auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit,
                           const std::string& text_of_leg, const std::string& what) {
                const std::string n = g.post(account, co.app_sl_code, date, text_of_leg, dept, out.tcode, debit, credit);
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
                leg(esd_account, r2(-(-base - tax_total)), 0, leg_desc, "early settlement account");
                leg(debtors, 0, base, leg_desc, "debtors control");
                for (int l = 0; l < frame::tax_level_count; ++l)
                    if (!tax[l].is_zero())
                        leg(rate.ncode[l], -tax[l], 0, leg_desc + "  " + co.app_tax_level[l], "tax level " + std::to_string(l + 1));
            }
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused(std::string("Can not post the early settlement discount: ") + posted.reason());
            warnings = g.warnings();
        }
        // 7. Allocated against the invoice; an invoice held elsewhere leaves it unallocated.
        frame::Result<Allocated> a = sl_allocate(c, out.tcode, code);
        out.allocated = a.ok();
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    }
    th.go(inv_rec);  // 8. The invoice current again.
    return out;
}

}  // namespace acc::sales
