// Where one tax line of a return goes: by its code's flags (excluded, capital item,
// reverse charges) and its transaction's type, into the per-code tables, the return-line
// arrays and the sums. Every addition is rounded to 2 decimals.
#include "tax/internal/tax_pass.h"

namespace acc::tax {

namespace {

using frame::TaxFlag;

enum class Kind { invoice, note, other };
Kind kind_of(int type) { return type == 1 ? Kind::invoice : type == 2 || type == 3 ? Kind::note : Kind::other; }

void add_cells(CodeCells& cells, const Reported& r, bool with_goods) {
    if (with_goods) add_to(cells[0], r.goods);
    for (int k = 0; k < 4; ++k) add_to(cells[k + 1], r.tax[k]);
}

// The other types (adjustments, write-offs, early settlement discounts): goods and tax
// in their own table while one tax level is in use, else only the tax, beside the notes.
void add_other(CodeTable& wae, CodeTable& crd, bool one_level, const TakenLine& l) {
    if (one_level) add_cells(wae[l.code], l.amounts, true);
    else add_cells(crd[l.code], l.amounts, false);
}

// The first rows of both ledgers: an excluded code's goods to its own sum, the other types
// to their tables; true when the line went there and nowhere else.
bool set_apart(const frame::TaxRate& row, bool one_level, const TakenLine& l, Decimal& excluded, CodeTable& wae,
               CodeTable& crd) {
    if (row.flag(TaxFlag::period_end_excluded)) {
        add_to(excluded, l.amounts.goods);
        return true;
    }
    if (kind_of(l.type) != Kind::other) return false;
    add_other(wae, crd, one_level, l);
    return true;
}

}  // namespace

void assign_sales_line(const frame::TaxTables& codes, bool one_level, const TakenLine& l, Accumulators& acc) {
    const frame::TaxRate& row = codes.row(l.code);
    if (set_apart(row, one_level, l, acc.m_excl_sales, acc.m_sl_tax_wae, acc.m_sl_tax_crd)) return;
    const Decimal& g = l.amounts.goods;
    const Decimal& t1 = l.amounts.tax[0];
    const Kind kind = kind_of(l.type);
    add_to(acc.m_sales[l.region - 1][0], g);
    add_to(acc.m_sales[l.region - 1][1], t1);
    add_cells((kind == Kind::invoice ? acc.m_sl_tax_inv : acc.m_sl_tax_crd)[l.code], l.amounts, true);
    if (row.flag(TaxFlag::capital_item)) {
        add_to(acc.m_capital_sold_amount, g);
        add_to(acc.m_capital_sold_vat, t1);
        if (l.region == 2) add_to(acc.m_capital_sold_amount_eu, g);
    }
}

void assign_purchase_line(const frame::TaxTables& codes, bool one_level, const TakenLine& l, Accumulators& acc) {
    const frame::TaxRate& row = codes.row(l.code);
    if (set_apart(row, one_level, l, acc.m_excl_purchases, acc.m_pl_tax_wae, acc.m_pl_tax_crd)) return;
    const Decimal& g = l.amounts.goods;
    const Decimal& t1 = l.amounts.tax[0];
    const Kind kind = kind_of(l.type);
    const int r = l.region - 1;
    const Decimal rc = g * (row.value * Decimal::parse("0.01"));  // the reverse charge, unrounded
    const bool services = row.flag(TaxFlag::reverse_charge_services);
    const bool domestic = row.flag(TaxFlag::domestic_reverse_charge);
    add_to(acc.m_purchases[r][0], g);
    if (!t1.is_zero()) add_to(acc.m_purchases[r][1], t1);
    else if (!row.value.is_zero() && !services && !domestic && !row.flag(TaxFlag::postponed_vat))
        add_to(acc.m_reverse_eu_goods, rc);
    add_cells((kind == Kind::invoice ? acc.m_pl_tax_inv : acc.m_pl_tax_crd)[l.code], l.amounts, true);
    if (row.flag(TaxFlag::capital_item)) {
        add_to(acc.m_capital_purchased_amount, g);
        add_to(acc.m_capital_purchased_vat, t1);
        if (l.region == 2) add_to(acc.m_capital_purchased_amount_eu, g);
    }
    if (services) {
        add_to(acc.m_sales[r][0], g);
        add_to(acc.m_sales[r][1], rc);
        add_to(acc.m_reverse_eu_services_value, g);
        add_to(acc.m_reverse_eu_services, rc);
    }
    if (domestic) {
        add_to(acc.m_sales[r][1], rc);
        add_to(acc.m_purchases[r][1], rc);
    }
}

SectionColumns section_columns(bool purchases, bool wide, const std::array<std::string, 4>& levels) {
    SectionColumns c;
    const int d = purchases ? 7 : 0;
    int highest = 1;
    for (int k = 0; k < 4; ++k) {
        c.level_shown[k] = k == 0 || !levels[k].empty();
        if (c.level_shown[k]) highest = k + 1;
    }
    c.account = 19 + d;
    c.adv_del = 82 + d;
    const bool narrow_many = !wide && (!levels[2].empty() || !levels[3].empty());
    if (narrow_many) {
        static constexpr int sales_marks[] = {58, 72, 86, 100}, purchase_marks[] = {63, 79, 93, 107};
        c.name = -1;
        c.net = 28 + d;
        c.net_sheet = 'D';
        for (int k = 0; k < 4; ++k) {
            c.tax[k] = 42 + d + 14 * k;
            c.tax_sheet[k] = static_cast<char>('E' + k);
        }
        c.mark = (purchases ? purchase_marks : sales_marks)[highest - 1];
        c.mark_sheet = static_cast<char>('E' + highest);
        return c;
    }
    c.name = 28 + d;
    c.net = 52 + d;
    c.net_sheet = 'E';
    for (int k = 0; k < 4; ++k) {
        c.tax[k] = 66 + d + 14 * k;
        c.tax_sheet[k] = static_cast<char>('F' + k);
    }
    if (!wide) {
        c.mark = c.tax[highest - 1] + 16;
        c.mark_sheet = static_cast<char>('F' + highest);
        return c;
    }
    c.gross = 66 + d + 14 * highest;
    c.gross_sheet = static_cast<char>('F' + highest);
    c.desc = c.gross + 16;
    c.taxref = c.gross + 36;
    c.mark = c.gross + 56;
    c.mark_sheet = static_cast<char>(c.gross_sheet + 3);
    return c;
}

}  // namespace acc::tax
