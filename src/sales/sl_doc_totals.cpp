// The totals of a sales document: one pass over the lines, then one over the tax codes.
#include "sales/sl_doc_totals.h"

#include "data/tables_em.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace em_ed = data::em_ed;

namespace {

const Decimal hundred(100);

// The result indexes `tax_anal` directly, so it has to land inside the table: the number is first
// cut to a whole one, "17.9" giving 17, and a negative or too large code falls back to row 0.
int line_tax_code(const std::string& taxcode) {
    const Decimal v = Decimal::val(taxcode);
    const long long code = v.trunc().to_int64();
    return code >= 0 && code < tax_code_rows ? static_cast<int>(code) : 0;
}

// A blank document currency means the company's own. Both codes are trimmed so that padding can't
// make equal ones differ.
bool in_base_currency(const Book& c, const Document& d) {
    const std::string curr = text::trim(d.curr);
    return curr.empty() || curr == text::trim(c.company().app_currency);
}

}  // namespace

TotalsParties totals_parties(const Book& c, std::string_view acode, const Document& d) {
    TotalsParties p;
    if (!text::trim(acode).empty()) {
        frame::TableVisit ac(c, "sl_ac");
        ac->set_order(sl_ac::by_code);
        if (ac->seek_exact(acode)) {
            p.customer_cis = ac->trimmed(sl_ac::ac_cis) == "Y";
            p.internal_account = ac->integer(sl_ac::ac_status) == customer_status::internal;
        }
    }
    if (!text::trim(d.srep_id).empty()) {
        // Set before the seek, so a representative id with no record still counts as chosen, but
        // with a commission of 0, which adds nothing in `totals`.
        p.rep_chosen = true;
        frame::TableVisit ed(c, "em_ed");
        ed->set_order(em_ed::by_id);
        if (ed->seek_exact(d.srep_id)) {
            p.rep_comm = ed->number(em_ed::ed_comm);
            p.rep_ctype = static_cast<int>(ed->integer(em_ed::ed_ctype));
        }
    }
    return p;
}

TaxQuestion tax_recalc_question(const Book& c) {
    return {c.company().app_tax + " amount has been edited.  Do you want the tax to be re-calculated?\r\n\r\n"
                                  "(this will overwrite any edit of the tax amount)",
            "Confirm"};
}

// Goods of 100, tax of 20 and 5 percent give 120 - 6 = 114 under method 1 and 120 - 5 = 115 under
// method 2. Under method 3 `totals` passes in a tax already reduced to 19, so the result is 119 -
// 5 = 114.
Decimal early_settlement_value(const Decimal& goods, const Decimal& tax, const Decimal& eper, int method) {
    if (eper.is_zero()) return Decimal(0);
    const Decimal base = method == 2 || method == 3 ? goods : goods + tax;
    return (goods + tax - base * eper / hundred).round(2);
}

// A level of 20 at 5 percent becomes 19 under method 3. It is left unrounded so that the document
// and base currency figures can each be rounded from the same value.
Decimal esd_reduced_tax(const Decimal& level, const Decimal& eper, int method) {
    return method == 3 && !eper.is_zero() ? level - level * eper / hundred : level;
}

// The steps feed one another: the lines fill the goods per code, the discount lowers them, the tax
// is worked on what remains, and the settlement amount needs both. `d.cost` and the cost lines are
// only read here, so they must be up to date before the call.
TotalsView totals(const Book& c, Document& d, const DocumentSettings& s, const TotalsParties& p) {
    const frame::CompanyContext& co = c.company();
    // The rate is document currency per unit of base currency, so `to_base` divides: 125 at 1.25
    // is 100.
    const Decimal rate = d.exchange_rate > Decimal(0) ? d.exchange_rate : Decimal(1);
    const bool unit_rate = rate == Decimal(1);
    auto to_base = [&](const Decimal& v) { return unit_rate ? v : v / rate; };

    // 1. Start from nothing.
    d.value = d.disc_amount = d.weight = d.cis_deduction = Decimal(0);
    Decimal commission;
    // 0.9 at 10 percent. Line amounts are before the whole-document discount, and the deduction in
    // step 4 has to be taken after it.
    const Decimal disc_factor = Decimal(1) - d.disc_rate / hundred;

    // 3. The analysis: the goods always, the tax unless it was typed over and kept.
    for (TaxAnalysisRow& row : d.tax_anal) {
        // The lines are added onto these figures, so goods left from the last run would be counted
        // twice.
        row.cgoods = row.goods = Decimal(0);
        if (!d.tax_edited) row.ctax = row.tax = {};
    }

    // 4. The lines.
    d.cdisclt = d.adisclt = Decimal(0);
    const bool cis = p.customer_cis && in_base_currency(c, d) && !co.app_cis.is_zero();
    for (int n = 1; n <= d.invoice_top; ++n) {
        const DocLine& l = d.line(n);
        if (!l.weight.is_zero()) d.weight = (d.weight + l.qty * l.weight).round(4);
        TaxAnalysisRow& row = d.tax_anal[static_cast<size_t>(line_tax_code(l.taxcode))];
        row.cgoods = (row.cgoods + l.amount).round(2);
        // Each line is converted and rounded by itself, so the sum can differ from converting the
        // total: two lines of 1.00 at a rate of 3 give 0.33 + 0.33 = 0.66, not 0.67.
        row.goods = (row.goods + to_base(l.amount).round(2)).round(2);
        if (cis && l.cis == "Y")
            d.cis_deduction = (d.cis_deduction + l.amount * disc_factor * co.app_cis / hundred).round(2);
        if (!l.comm.is_zero()) {
            // `comm` is a sum per unit under type 1, a percentage of the line's base amount under
            // 2, and a percentage of that amount less the cost under 3.
            switch (l.ctype) {
                case 1: commission = (commission + l.comm * l.qty).round(2); break;
                case 2: commission = (commission + to_base(l.amount) * l.comm / hundred).round(2); break;
                case 3: {
                    // A line without a cost line earns on its whole amount.
                    const int r = find_cost_row(d, l.ident);
                    const Decimal cost = r ? cost_row(d, r).value : Decimal(0);
                    // A line with an `ident` but no matching cost line adds nothing, as its profit
                    // can't be told.
                    if (r || l.ident == 0)
                        commission = (commission + (to_base(l.amount) - cost) * l.comm / hundred).round(2);
                    break;
                }
                default: break;
            }
        }
        if (!l.retail.is_zero()) {
            const Decimal per = stock::per_or_one(l.per);
            // The retail price is in base currency, hence the rate. Ten at a retail of 5.00 sold
            // for 45.00 add 5.00; a line sold above retail lowers the figure.
            d.cdisclt = (d.cdisclt + l.qty * l.retail * rate / per - l.amount).round(2);
            d.adisclt = to_base(d.cdisclt).round(2);
        }
    }

    // 5. The whole-document discount, code by code.
    d.uk_rev_charge = Decimal(0);
    for (int k = 0; k < tax_code_rows; ++k) {
        TaxAnalysisRow& row = d.tax_anal[static_cast<size_t>(k)];
        // 33.33 at 10 percent loses 3.33 and leaves 30.00. The base column takes the percentage of
        // its own goods instead of converting the document's discount.
        if (!d.disc_rate.is_zero()) {
            const Decimal disc = (row.cgoods * d.disc_rate / hundred).round(2);
            row.cgoods = (row.cgoods - disc).round(2);
            d.disc_amount = (d.disc_amount + disc).round(2);
            const Decimal base_disc = (row.goods * d.disc_rate / hundred).round(2);
            row.goods = (row.goods - base_disc).round(2);
        }
        d.value = (d.value + row.cgoods).round(2);
        if (co.app_tax_tables.row(k).flag(frame::TaxFlag::domestic_reverse_charge))
            d.uk_rev_charge = (d.uk_rev_charge + row.cgoods).round(2);
    }

    // 6. The tax, per code on the discounted goods.
    const Decimal esd = d.eper;
    // Skipping this step leaves `d.tax` and the tax in the analysis as they stand, which is how a
    // typed tax survives.
    if (co.app_istax && !d.tax_edited) {
        d.tax = Decimal(0);
        for (int k = 0; k < tax_code_rows; ++k) {
            TaxAnalysisRow& row = d.tax_anal[static_cast<size_t>(k)];
            // Nothing stale is left behind by the skip, since step 3 has cleared this row's tax.
            if (row.cgoods.is_zero()) continue;
            const frame::TaxCalc t = frame::tax_calc(co.app_tax_tables, row.cgoods, k);
            for (int j = 0; j < frame::tax_level_count; ++j) {
                // The settlement discount comes off before any rounding. `d.tax` then adds the
                // rounded levels, so it agrees with the analysis it is printed beside.
                const Decimal level = esd_reduced_tax(t.app_tax_return[static_cast<size_t>(j)], esd, s.esd_calc);
                row.ctax[static_cast<size_t>(j)] = level.round(2);
                row.tax[static_cast<size_t>(j)] = to_base(level).round(2);
                d.tax = (d.tax + row.ctax[static_cast<size_t>(j)]).round(2);
            }
        }
    }

    // 7. The early-settlement amount.
    d.eval = early_settlement_value(d.value, d.tax, esd, s.esd_calc);

    // 8, 9. The captions.
    TotalsView v;
    const frame::NumberFormats& f = c.formats;
    v.disc_label = "Disc " + text::trim(d.disc_rate.str(20, 2)) + "%";
    v.disc_amount = frame::list_amount(f, d.disc_amount, frame::money_mask);
    v.sub_total = frame::list_amount(f, d.value, frame::money_mask);
    v.total_tax = frame::list_amount(f, d.tax, frame::money_mask);
    v.total = frame::list_amount(f, d.value + d.tax, frame::money_mask);
    v.weight_shown = !d.weight.is_zero();
    if (v.weight_shown)
        v.weight_text = frame::money_text(f, d.weight, "999,999,999.9999") + " " + text::trim(d.weight_measure);
    v.es_flag = !d.eval.is_zero();
    v.eval_text = frame::money_text(f, d.eval);
    if (!p.internal_account) v.outstanding = frame::money_text(f, d.value + d.tax);
    // The cost is in base currency: a value of 120 with a cost of 50 at a rate of 2 gives 120 -
    // 100 = 20.
    v.profit_value = d.value - (d.cost * rate).round(2);
    v.profit = frame::money_text(f, v.profit_value);
    v.cis_deduction = frame::money_text(f, d.cis_deduction);

    // 10. The commission, unless typed.
    if (!d.commedt) {
        Decimal comm = commission;
        if (p.rep_chosen && !p.rep_comm.is_zero()) {
            switch (p.rep_ctype) {
                case 1:
                    // The fixed sum follows the sign of the document: 5 is added on a sale and
                    // taken off on a credit. A value of zero earns the lines' commission alone.
                    if (d.value > Decimal(0)) comm = (p.rep_comm + commission).round(2);
                    else if (d.value < Decimal(0)) comm = (-p.rep_comm + commission).round(2);
                    break;
                case 2: comm = (to_base(d.value) / hundred * p.rep_comm + commission).round(2); break;
                // A value of 200 at a rate of 2 is 100; less a cost of 60 that is 40, and 10
                // percent of it adds 4.00.
                case 3: comm = ((to_base(d.value) - d.cost) / hundred * p.rep_comm + commission).round(2); break;
                default: break;
            }
        }
        d.comm = comm;
    }
    return v;
}

}  // namespace acc::sales
