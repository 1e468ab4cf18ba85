// Posting the early settlement discount of a purchase invoice, with or without its tax.
#include "purchase/pl_esd.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_tx = data::pl_tx;
namespace ac_st = data::ac_st;

using R = frame::Result<PlEarlySettlement>;
constexpr int levels = frame::tax_level_count;

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Decimal r2(const Decimal& d) { return d.round(2); }

// "Inv   " becomes "Inv", "CrdNte" "Crdnte".
std::string first_up(std::string s) {
    s = text::trim(s);
    return s.empty() ? s : s.substr(0, 1) + text::lower(s.substr(1));
}

}  // namespace

frame::Result<PlEarlySettlement> pl_post_early_settlement(const Book& c, std::string_view ctcode, Date date) {
    const frame::CompanyContext& co = c.company();
    const std::string code = text::pad_left(text::trim(ctcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& tx = tables.open("pl_tx");
    db::Cursor& st = tables.open("ac_st");
    tables.open("pl_ta");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Transaction " + visible_tran_code(code) + " could not be found?");
    const int64_t inv_rec = th.recno();
    PlEarlySettlement out;
    if (!(th.number(pl_th::th_ostdg) > 0)) return out;
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(th.text(pl_th::th_acode)))
        return R::refused("Supplier account of transaction " + visible_tran_code(code) + " could not be found?");
    const int64_t ac_rec = ac.recno();

    // The discount, in base and transaction currency.
    const Decimal value = th.number(pl_th::th_value), cvalue = th.number(pl_th::th_cvalue);
    const Decimal eval = th.number(pl_th::th_eval);
    const std::string curr = th.text(pl_th::th_curr);
    const bool home = text::trim(curr).empty() || text::trim(curr) == text::trim(co.app_currency);
    Decimal base, in_curr;
    if (home || cvalue.is_zero()) {
        base = in_curr = r2(value - th.number(pl_th::th_cisded) - eval);
    } else {
        in_curr = r2(cvalue - eval);
        base = r2(value - eval * value / cvalue);
    }
    if (!(base > 0)) return out;
    const bool with_tax = co.app_esd_pl_tax != 2 && !co.app_notax_pl;

    // The tax the discount holds, negative like it; none for a code not in the table.
    const std::string tax_code = text::left(frame::read_setting(st, ac_st::pl_esd_tax_code), 2);
    const int code_no = static_cast<int>(Decimal::val(tax_code).to_int64());
    const frame::TaxRate& rate = co.app_tax_tables.row(code_no);
    const bool known_code = !text::trim(tax_code).empty() && (!rate.flags.empty() || !rate.desc.empty());
    std::array<Decimal, levels> tax{}, ctax{};
    Decimal tax_total, ctax_total;
    if (with_tax && known_code) {
        const frame::TaxCalc b = frame::tax_calc_inc(co.app_tax_tables, -base, code_no);
        const frame::TaxCalc cc = frame::tax_calc_inc(co.app_tax_tables, -in_curr, code_no);
        for (int l = 0; l < levels; ++l) {
            tax[l] = r2(b.app_tax_return[l]);
            ctax[l] = r2(cc.app_tax_return[l]);
            tax_total = r2(tax_total + tax[l]);
            ctax_total = r2(ctax_total + ctax[l]);
        }
    }

    const std::string esd_account = text::left(frame::read_setting(st, ac_st::pl_esd_account), 8);
    const std::string creditors = text::left(frame::read_setting(st, ac_st::pl_creditors_control), 8);
    std::string dept = ac.text(pl_ac::ac_dept);
    if (text::trim(dept).empty()) dept = text::left(frame::read_setting(st, ac_st::pl_default_department), 8);
    const std::string accno = ac.text(pl_ac::ac_accno);
    const std::string desc = text::left(first_up(pl_tran_short[kind::invoice - 1]) + " " + th.trimmed(pl_th::th_ref), 20);

    frame::HeldRecords supplier(c, "pl_ac");
    if (!supplier.lock({ac_rec}, true))
        return R::refused("Supplier record (A/c " + text::trim(accno) +
                          ") locked by another form or user.  It must be released before this transaction can be "
                          "posted.");

    try {
        db::Transaction txn(th.database());
        {
            nominal::PostingGroup g(c);
            out.tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
            out.value = -base;
            out.tax = tax_total;
            const DateTime now = c.now();
            std::vector<db::Assignment> rec = {{pl_th::th_tcode, Value(out.tcode)},
                                               {pl_th::th_type, Value(Decimal(kind::early_settlement))},
                                               {pl_th::th_acode, Value(ac.text(pl_ac::ac_acode))},
                                               {pl_th::th_hist, Value(std::string(status::current))},
                                               {pl_th::th_tdate, Value(date)},
                                               {pl_th::th_desc, Value(desc)},
                                               {pl_th::th_ref, Value(text::left(c.user, 6))},
                                               {pl_th::th_value, Value(-base)},
                                               {pl_th::th_ostdg, Value(-base)},
                                               {pl_th::th_cvalue, Value(-in_curr)},
                                               {pl_th::th_curr, Value(curr)},
                                               {pl_th::th_dept, Value(dept)},
                                               {pl_th::th_nlpost, Value(g.code())},
                                               {pl_th::th_cdate, Value(now.date())},
                                               {pl_th::th_ctime, Value(now.time_text().substr(0, 5))},
                                               {pl_th::th_cwho, Value(text::left(c.user, 6))}};
            static constexpr std::string_view th_levels[] = {pl_th::th_tax1, pl_th::th_tax2, pl_th::th_tax3, pl_th::th_tax4};
            static constexpr std::string_view th_clevels[] = {pl_th::th_ctax1, pl_th::th_ctax2, pl_th::th_ctax3,
                                                              pl_th::th_ctax4};
            rec.push_back({pl_th::th_tax, Value(tax_total)});
            rec.push_back({pl_th::th_ctax, Value(ctax_total)});
            for (int l = 0; l < levels; ++l) {
                rec.push_back({th_levels[l], Value(tax[l])});
                rec.push_back({th_clevels[l], Value(ctax[l])});
            }
            th.append(rec);
            if (with_tax && known_code && co.app_istax_pl) {
                static constexpr std::string_view nc[] = {pl_tx::tx_ncode1, pl_tx::tx_ncode2, pl_tx::tx_ncode3, pl_tx::tx_ncode4};
                static constexpr std::string_view rt[] = {pl_tx::tx_rate1, pl_tx::tx_rate2, pl_tx::tx_rate3, pl_tx::tx_rate4};
                static constexpr std::string_view tt[] = {pl_tx::tx_tax1, pl_tx::tx_tax2, pl_tx::tx_tax3, pl_tx::tx_tax4};
                static constexpr std::string_view ct[] = {pl_tx::tx_ctax1, pl_tx::tx_ctax2, pl_tx::tx_ctax3, pl_tx::tx_ctax4};
                // The goods are the record's whole value, tax included.
                std::vector<db::Assignment> row = {{pl_tx::tx_tcode, Value(out.tcode)},
                                                   {pl_tx::tx_taxcode, Value(text::pad_left(text::trim(tax_code), 2))},
                                                   {pl_tx::tx_tdate, Value(date)},
                                                   {pl_tx::tx_desc, Value(rate.desc)},
                                                   {pl_tx::tx_goods, Value(-base)},
                                                   {pl_tx::tx_cgoods, Value(-in_curr)}};
                for (int l = 0; l < levels; ++l) {
                    row.push_back({nc[l], Value(rate.ncode[l])});
                    row.push_back({rt[l], Value(rate.rate[l])});
                    row.push_back({tt[l], Value(tax[l])});
                    row.push_back({ct[l], Value(ctax[l])});
                }
                tx.append(row);
            }
            // The supplier's balance, and the tax it holds.
            ac.go(ac_rec);
            ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) - base))},
                        {pl_ac::ac_balvat, Value(r2(ac.number(pl_ac::ac_balvat) + tax_total))}});
            // The legs.
            const std::string leg_desc = nominal::get_nl_tran_desc(co, accno, "ESD", desc);
            auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit,
                           const std::string& text_of_leg, const std::string& what) {
                const std::string n = g.post(account, co.app_pl_code, date, text_of_leg, dept, out.tcode, debit, credit);
                if (text::trim(n).empty()) {
                    const auto& w = g.warnings();
                    throw Refusal("Can not post the early settlement discount, " + what + ": " +
                                  (w.empty() ? std::string("its posting was refused.") : text::trim(w.back())));
                }
            };
            leg(creditors, base, 0, leg_desc, "creditors control");
            leg(esd_account, 0, r2(base + tax_total), leg_desc, "early settlement account");
            for (int l = 0; l < levels; ++l)
                if (!tax[l].is_zero())
                    leg(rate.ncode[l], 0, -tax[l], leg_desc + "  " + co.app_tax_level[l],
                        "tax level " + std::to_string(l + 1));
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused(std::string("Can not post the early settlement discount: ") + posted.reason());
        }
        // Allocated against the invoice, in the same transaction.
        if (frame::Result<Allocated> a = pl_allocate(c, out.tcode, code); !a) throw Refusal(a.reason());
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    }
    th.go(inv_rec);
    return out;
}

}  // namespace acc::purchase
