// The order entry window's line array and its totals.
#include "purchase/po_lines.h"

#include <algorithm>
#include <array>

#include "platform/sys/text.h"
#include "sales/sl_doc_totals.h"

namespace acc::purchase {

namespace {
const Decimal amount_high = Decimal::parse("999999999");
const Decimal amount_low = Decimal::parse("-99999999");
}  // namespace

// Only the two texts count: a row with just a quantity or an amount is not in use, although
// po_totals, which goes by the amount, still adds it.
bool PoLineRow::in_use() const { return !text::trim(code).empty() || !text::trim(desc).empty(); }

// Searches from the bottom, so blank rows between used ones stay inside the order: with rows 1 and
// 4 in use the answer is 4.
int PoLines::last_line() const {
    for (int i = line_rows; i >= 1; --i)
        if (row(i).in_use()) return i;
    return 1;
}

int PoLines::scroll_note(int n) {
    // The target is limited before the difference is taken, so the move can be shorter than asked:
    // at offset 985, n = 10 stops at 988 and returns 3.
    const int moved = std::clamp(offset_ + n, 0, last_offset) - offset_;
    offset_ += moved;
    return moved;
}

PoLines::CostCheck PoLines::valid_e(int i) {
    CostCheck out;
    PoLineRow& r = row(i);
    if (r.ceach < 0) {
        out.negative = true;
        r.ceach = Decimal(0);
    }
    // Must follow the reset of a negative cost, so the amount is below zero only for a negative
    // quantity. For 3 at 0.333, 0.999 becomes 1.00.
    r.amount = (r.qty * r.ceach).round(2);
    out.too_large = r.amount > amount_high || r.amount < amount_low;
    return out;
}

namespace {
// The tax code of a line's text: blanks and digits read at once, anything else as a
// number (an unreadable code counts as 0).
int tax_code_of(const std::string& t) {
    int k = 0;
    for (const char ch : t) {
        if (ch == ' ') continue;
        // The bound on k sends long digit runs to the decimal parser before the int can overflow.
        if (ch < '0' || ch > '9' || k > 1000) {
            const auto code = Decimal::try_parse(text::trim(t));
            return code ? static_cast<int>(code->to_int64()) : 0;
        }
        k = k * 10 + (ch - '0');
    }
    return k;
}
}  // namespace

PoTotals po_totals(const PoLines& lines, const frame::TaxTables& tables, bool charges_tax, int esd_calc,
                   const Decimal& eper) {
    PoTotals t;
    // Amounts hold 2 decimals (valid_e, the stored lines): they are summed in pence, and an
    // amount of more decimals exactly beside them; the sums are rounded once.
    constexpr size_t codes = frame::tax_code_count;
    __int128 goods_pence = 0;
    std::array<__int128, codes> code_pence{};
    std::array<bool, codes> touched{}, other{};
    for (int i = 1; i <= line_rows; ++i) {
        const PoLineRow& r = lines.row(i);
        if (r.amount.is_zero()) continue;
        const int k = tax_code_of(r.taxcode);
        // An amount with a code outside the table still counts in the goods total but enters no
        // row of the analysis.
        const bool coded = k >= 0 && k < frame::tax_code_count;
        if (r.amount.scale() <= 2) {
            __int128 pence = r.amount.mantissa();
            // Brings the mantissa to two decimals: 12.5 has mantissa 125 and scale 1, so one step
            // gives 1250 pence.
            for (int d = r.amount.scale(); d < 2; ++d) pence *= 10;
            goods_pence += pence;
            if (coded) {
                code_pence[static_cast<size_t>(k)] += pence;
                touched[static_cast<size_t>(k)] = true;
            }
        } else {
            t.goods += r.amount;
            if (coded) {
                t.tax_anal[static_cast<size_t>(k)][4] += r.amount;
                other[static_cast<size_t>(k)] = true;
            }
        }
    }
    t.goods = (t.goods + Decimal::from_scaled(goods_pence, 2)).round(2);
    for (size_t k = 0; k < codes; ++k) {
        Decimal& goods = t.tax_anal[k][4];
        if (touched[k]) goods = other[k] ? goods + Decimal::from_scaled(code_pence[k], 2)
                                         : Decimal::from_scaled(code_pence[k], 2);
        if (other[k]) goods = goods.round(2);
    }
    // Without sales tax the goods per code are still filled in; only the tax stays zero.
    if (!charges_tax) return t;
    for (int c = 0; c < frame::tax_code_count; ++c) {
        auto& row = t.tax_anal[static_cast<size_t>(c)];
        if (row[4].is_zero()) continue;
        const frame::TaxCalc calc = frame::tax_calc(tables, row[4], c, 8);
        for (size_t j = 0; j < frame::tax_level_count; ++j) {
            const Decimal level = sales::esd_reduced_tax(calc.app_tax_return[j], eper, esd_calc);
            // Each level is rounded before it is added, so the tax total equals the sum of the
            // analysis columns.
            row[j] = level.round(2);
            t.tax = (t.tax + row[j]).round(2);
        }
    }
    return t;
}

}  // namespace acc::purchase
