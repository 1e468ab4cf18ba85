// The lines and totals of a counter sale: pure work on the sale in memory.
#include "counter/gw_proc.h"

#include "platform/sys/text.h"
#include "sales/sl_doc_totals.h"

namespace acc::counter {

namespace {

// Edits and totals a counter sale held in memory. A sale line and its cost line share an ident, so
// deleting a line or changing its quantity also updates the cost line and sums d.cost again.
// totals takes d.cost as it finds it, so those edits come first. change_tax belongs after totals,
// which clears the tax analysis that change_tax overwrites.
const Decimal hundred(100);

// The sale's cost: the sum of its cost lines in use.
void sum_cost(sales::Document& d) {
    Decimal cost;
    for (const sales::CostLine& c : d.costs_array)
        if (c.ident != 0 || !c.value.is_zero()) cost = (cost + c.value).round(2);
    d.cost = cost;
}

// The cost line paired with a line's identifier; null when there is none.
sales::CostLine* cost_line_of(sales::Document& d, int ident) {
    // Ident 0 means unpaired, and a cleared cost line has it too, so a search for 0 would return
    // an unrelated empty slot.
    if (ident == 0) return nullptr;
    for (sales::CostLine& c : d.costs_array)
        if (c.ident == ident) return &c;
    return nullptr;
}

bool in_use(const sales::DocLine& l) { return !l.qty.is_zero() || !text::trim(l.desc).empty(); }

// Type 1 is a sum per unit, type 2 a percentage of the amount, type 3 a percentage of the margin.
// For an amount of 200, a cost of 150 and comm 10, type 2 gives 20.00 and type 3 gives 5.00.
Decimal line_commission(const sales::DocLine& l, const Decimal& line_cost) {
    switch (l.ctype) {
        case 1: return (l.comm * l.qty).round(2);
        case 2: return (l.amount * l.comm / hundred).round(2);
        case 3: return ((l.amount - line_cost) * l.comm / hundred).round(2);
        default: return Decimal(0);
    }
}

}  // namespace

// Text that is not a number, or a number outside the table, becomes code 0, so the result can
// index the per-code arrays directly.
int tax_code_of(std::string_view taxcode) {
    const auto n = Decimal::try_parse(text::trim(taxcode));
    if (!n) return 0;
    const int64_t v = n->to_int64();
    return v >= 0 && v < sales::tax_code_rows ? static_cast<int>(v) : 0;
}

// per is the number of units the price covers: 250 at 12.00 per 100 comes to 30.00. A per below 1
// counts as 1, which also rules out division by zero.
Decimal line_amount(const Decimal& qty, const Decimal& each, const Decimal& per) {
    const Decimal p = per < Decimal(1) ? Decimal(1) : per;
    return (qty * each / p).round(2);
}

void totals(const frame::TaxTables& tables, bool charges_tax, Sale& s, const TotalsInput& in, int esd_calc) {
    sales::Document& d = s.doc;
    d.value = d.disc_amount = d.tax = Decimal(0);
    s.commission = Decimal(0);
    d.tax_anal.assign(sales::tax_code_rows, sales::TaxAnalysisRow{});
    std::vector<Decimal> goods(sales::tax_code_rows);
    for (int n = 1; n <= std::min(sale_lines, d.invoice.bound()); ++n) {
        const sales::DocLine& l = d.line(n);
        const int code = tax_code_of(l.taxcode);
        goods[static_cast<size_t>(code)] = (goods[static_cast<size_t>(code)] + l.amount).round(2);
        if (!l.comm.is_zero()) {
            const sales::CostLine* c = cost_line_of(d, l.ident);
            s.commission = (s.commission + line_commission(l, c ? c->value : Decimal(0))).round(2);
        }
    }
    // The discount is rounded for each tax code, so it can differ from one on the whole: 10.04
    // under each of two codes at 10 per cent gives 1.00 twice, where 20.08 would give 2.01.
    for (size_t code = 0; code < goods.size(); ++code) {
        const Decimal disc = (goods[code] * d.disc_rate / hundred).round(2);
        goods[code] = (goods[code] - disc).round(2);
        d.tax_anal[code].cgoods = d.tax_anal[code].goods = goods[code];
        d.disc_amount = (d.disc_amount + disc).round(2);
        d.value = (d.value + goods[code]).round(2);
    }
    // Type 1 is a flat sum that follows the sign of the value and is not earned on a zero value.
    // Types 2 and 3 work on the value after discount.
    if (!in.rep_comm.is_zero()) {
        switch (in.rep_ctype) {
            case 1:
                if (!d.value.is_zero()) s.commission = (s.commission + (d.value.is_negative() ? -in.rep_comm : in.rep_comm)).round(2);
                break;
            case 2: s.commission = (d.value / hundred * in.rep_comm + s.commission).round(2); break;
            case 3: s.commission = ((d.value - d.cost) / hundred * in.rep_comm + s.commission).round(2); break;
            default: break;
        }
    }
    if (charges_tax) {
        for (size_t code = 0; code < goods.size(); ++code) {
            if (goods[code].is_zero()) continue;
            const frame::TaxCalc t = frame::tax_calc(tables, goods[code], static_cast<int>(code));
            for (size_t j = 0; j < 4; ++j) {
                const Decimal level = sales::esd_reduced_tax(t.app_tax_return[j], in.eper, esd_calc).round(2);
                d.tax_anal[code].ctax[j] = d.tax_anal[code].tax[j] = level;
                d.tax = (d.tax + level).round(2);
            }
        }
    }
    // The counter takes methods 1 and 3 off the gross (under 3 with the reduced tax).
    d.eval = sales::early_settlement_value(d.value, d.tax, in.eper, esd_calc == 2 ? 2 : 1);
}

Decimal sale_total(const Sale& s) { return (s.doc.value + s.doc.tax).round(2); }

bool insert_line(Sale& s, int line) {
    sales::Document& d = s.doc;
    if (line < 1 || line > sale_lines || in_use(d.line(sale_lines)) || d.line(sale_lines).ident != 0) return false;
    // Runs from the bottom up so that each line is copied before it is overwritten.
    for (int n = sale_lines; n > line; --n) d.line(n) = d.line(n - 1);
    d.line(line) = sales::DocLine{};
    return true;
}

void delete_line(Sale& s, int line) {
    sales::Document& d = s.doc;
    if (line < 1 || line > sale_lines) return;
    // Done before the shift, while the line still holds the ident that finds its cost line.
    if (sales::CostLine* c = cost_line_of(d, d.line(line).ident)) *c = sales::CostLine{};
    for (int n = line; n < sale_lines; ++n) d.line(n) = d.line(n + 1);
    d.line(sale_lines) = sales::DocLine{};
    sum_cost(d);
}

bool scroll_invoice(Sale& s, int step) {
    const int to = s.doc.invoice_line + step;
    if (to < 0 || to > last_top_line) return false;
    s.doc.invoice_line = to;
    return true;
}

void quantity_to_cost_line(Sale& s, int line) {
    sales::Document& d = s.doc;
    sales::CostLine* c = cost_line_of(d, d.line(line).ident);
    if (!c) return;
    c->qty = d.line(line).qty;
    c->value = (c->qty * c->each).round(2);
    sum_cost(d);
}

// The first row with a given code wins, and codes absent from the table keep the tax they had.
// Blank codes are passed over because they would read as code 0.
std::array<Decimal, 4> change_tax(Sale& s, const std::array<sales::TaxTableRow, 4>& table) {
    sales::Document& d = s.doc;
    for (int code = 0; code < sales::tax_code_rows; ++code) {
        for (const sales::TaxTableRow& r : table) {
            if (text::trim(r.code).empty() || tax_code_of(r.code) != code) continue;
            for (size_t j = 0; j < 4; ++j) d.tax_anal[static_cast<size_t>(code)].ctax[j] = d.tax_anal[static_cast<size_t>(code)].tax[j] = r.amount[j];
            break;
        }
    }
    std::array<Decimal, 4> level{};
    for (const sales::TaxAnalysisRow& r : d.tax_anal)
        for (size_t j = 0; j < 4; ++j) level[j] = (level[j] + r.ctax[j]).round(2);
    d.tax = (level[0] + level[1] + level[2] + level[3]).round(2);
    return level;
}

}  // namespace acc::counter
