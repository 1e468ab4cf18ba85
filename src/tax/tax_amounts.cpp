// The arithmetic of the return: every addition rounded to 2 decimals, the part of a tax
// line a return reports under cash accounting, and the unallocated part of an advance
// payment. Decimals round half away from zero, as tax_calc does.
#include "tax/tax_return.h"

namespace acc::tax {

void add_to(Decimal& sum, const Decimal& amount) { sum = (sum + amount).round(2); }

namespace {

// The share of the line already reported: by its goods, or, for a line without goods, by
// its first level whose tax is not 0; 0 for a line of nothing.
Decimal share_reported(const LineAmounts& l) {
    if (!l.goods.is_zero()) return l.goods_reported / l.goods;
    for (int k = 0; k < 4; ++k)
        if (!l.tax[k].is_zero()) return l.tax_reported[k] / l.tax[k];
    return Decimal();
}

// `part` held to the remainder `rest`: never more than is left.
Decimal held(const Decimal& part, const Decimal& rest) { return part.abs() > rest.abs() ? rest.round(2) : part; }

}  // namespace

Reported portion_reported(const LineAmounts& l, bool in_full, const Decimal& value, const Decimal& outstanding) {
    Reported r;
    const Decimal goods_left = l.goods - l.goods_reported;
    std::array<Decimal, 4> tax_left{};
    for (int k = 0; k < 4; ++k) tax_left[k] = l.tax[k] - l.tax_reported[k];
    if (in_full || outstanding.is_zero() || value.is_zero()) {
        r.goods = goods_left.round(2);
        for (int k = 0; k < 4; ++k) r.tax[k] = tax_left[k].round(2);
        return r;
    }
    const Decimal paid = (value - outstanding) / value;  // not rounded
    if (!(paid > share_reported(l))) return r;
    r.goods = held((l.goods * paid - l.goods_reported).round(2), goods_left);
    for (int k = 0; k < 4; ++k) r.tax[k] = held((l.tax[k] * paid - l.tax_reported[k]).round(2), tax_left[k]);
    return r;
}

AdvanceShare advance_share(const Decimal& value, const Decimal& advttr, const Decimal& unallocated) {
    if (value.is_zero() || unallocated.is_zero()) return {};
    const Decimal f = unallocated / value;
    return {(-value - advttr) * f, advttr * f};
}

}  // namespace acc::tax
