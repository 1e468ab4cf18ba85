// Selling prices by discount or markup band, and the estimated cost of an item from a
// supplier.
#include <algorithm>
#include <map>

#include "data/tables_pl_po.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {
namespace sc_dc = data::sc_dc;

// The band digit: 0 to 5; anything else (a digit above 5 included) counts as 0.
int band_digit(std::string_view band) {
    // Only the second character is read, so "D12" gives 1, while "D" alone and "D7" both give 0.
    if (band.size() < 2 || band[1] < '0' || band[1] > '9') return 0;
    const int d = band[1] - '0';
    return d <= 5 ? d : 0;
}

// p / 100 as the division works it out (to the same places), by moving the point: exact
// while p has at most division_scale - 2 places, as the stored rates and markups have.
Decimal hundredth(const Decimal& p) {
    const int places = std::max(Decimal::division_scale, p.scale());
    // With fewer than two spare places, rescaling could drop digits of p, so the real division is
    // used instead.
    if (places - p.scale() < 2) return p / 100;
    // The same digits are reread with two more places: 12.50 becomes 0.1250.
    return Decimal::from_scaled(p.with_scale(places - 2).mantissa(), places);
}
}  // namespace

std::optional<DiscountRecord> sc_discount_record(const Book& c, std::string_view type, std::string_view code) {
    // A blank code means no discount record; without this test the seek would go out with the type
    // and eight spaces as its key.
    if (text::trim(code).empty()) return std::nullopt;
    // The fields the band price reads, in one keyed read (not the notes nor the rest of
    // the record): the rates, markups, breaks and break rates 1-5, the method and flags.
    static const std::vector<std::string_view> fields = {
        sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5,
        sc_dc::dc_mark1, sc_dc::dc_mark2, sc_dc::dc_mark3, sc_dc::dc_mark4, sc_dc::dc_mark5,
        sc_dc::dc_qtyb1, sc_dc::dc_qtyb2, sc_dc::dc_qtyb3, sc_dc::dc_qtyb4, sc_dc::dc_qtyb5,
        sc_dc::dc_qrte1, sc_dc::dc_qrte2, sc_dc::dc_qrte3, sc_dc::dc_qrte4, sc_dc::dc_qrte5,
        sc_dc::dc_mmeth, sc_dc::dc_rateqb, sc_dc::dc_markqb};
    frame::TableVisit dcc(c, "sc_dc");
    dcc->set_order(sc_dc::by_type_code);
    std::optional<DiscountRecord> out;
    // The first record of the key, as a seek lands on it.
    dcc->read_keys_stored({std::string(type) + text::pad_right(code, 8)}, fields, [&](const db::Cursor::StoredRow& row) {
        DiscountRecord& r = out.emplace();
        // The column numbers follow the order of the names in `fields`: rates from 0, markups from
        // 5, breaks from 10, break rates from 15, then the method and the two flag texts. A name
        // added or moved there shifts the numbers here.
        for (size_t k = 0; k < 5; ++k) {
            r.rate[k] = row.number(k);
            r.mark[k] = row.number(5 + k);
            r.qtyb[k] = row.number(10 + k);
            r.qrte[k] = row.number(15 + k);
        }
        r.mmeth = static_cast<int>(row.number(20).to_int64());
        row.text_into(21, r.rateqb);
        row.text_into(22, r.markqb);
        // Returning false ends the read after the first record. When no record matches, this
        // function is not called and the result stays empty.
        return false;
    });
    return out;
}

BandPrice sc_get_stock_price(const Book& c, const db::Cursor& s, const std::optional<DiscountRecord>& rec,
                             std::string_view m_disc, const Decimal& m_qty, std::string& trace, BandFigures figures) {
    static constexpr std::string_view prices[] = {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4,
                                                  sc_st::st_price5};
    PriceFields f{s.text(sc_st::st_scode), s.trimmed(sc_st::st_control), s.number(sc_st::st_retail),
                  s.number(sc_st::st_retper), s.number(sc_st::st_cstper), {}};
    for (size_t k = 0; k < 5; ++k) f.prices[k] = s.number(prices[k]);
    return sc_get_stock_price(c, f, rec, m_disc, m_qty, trace, figures);
}

// The type letter chooses the starting price (retail, a discount or cost plus markup), the
// discount record may then take a quantity break off it, and the size limit comes last. Trace
// letters are appended in that order. A type other than "D" or "M", lower case included, leaves
// the retail price.
BandPrice sc_get_stock_price(const Book& c, const PriceFields& s, const std::optional<DiscountRecord>& rec,
                             std::string_view m_disc, const Decimal& m_qty, std::string& trace, BandFigures figures) {
    BandPrice r;
    const Decimal retail = s.retail;
    r.per = s.retper.sign() > 0 ? s.retper : Decimal(1);
    r.price = retail;
    const char type = m_disc.empty() ? ' ' : m_disc[0];
    const int digit = band_digit(m_disc);
    if (type == 'D') {
        if (!rec) {
            trace += "O";
            if (digit > 0) {
                // Without a record the item's own price for the band is used and the percentage is
                // worked back from it: retail 10 and band price 8 give 20.
                r.price = s.prices[static_cast<size_t>(digit - 1)];
                // A retail price of 0 gives no percentage.
                if (figures == BandFigures::all && !retail.is_zero()) r.percent = (Decimal(1) - r.price / retail) * 100;
            }
        } else {
            trace += "E";
            if (digit > 0) {
                r.percent = rec->rate[digit - 1];
                // A rate of 15 on a retail price of 20 gives 17. Digit 0 skips this and keeps
                // retail.
                r.price = retail * (Decimal(1) - hundredth(r.percent));
            }
        }
    } else if (type == 'M') {
        trace += rec ? "Q" : "P";
        const int method = rec ? rec->mmeth : setting_number(c, data::ac_st::sc_markup_cost_method);
        const Decimal cst_per = per_or_one(s.cstper);
        Decimal base;
        // A quantity of zero would divide by zero below, so no costing is run and the base, and
        // with it the price, stays 0.
        if (!m_qty.is_zero()) {
            const Costing cost = costing_or_missing(
                sc_get_stock_cost(c, s.scode, m_qty, s.control, method));
            trace += cost.trace;
            // The costing is for the whole quantity, so it is brought to one unit and then to the
            // cost-per quantity: 30 for 6 units with a cost per 10 gives 50.
            base = cost.cost / m_qty * cst_per;
        }
        // A markup price is quoted per cost quantity, so this replaces the retail per set above.
        r.per = cst_per;
        r.price = base;
        if (digit > 0) {
            if (rec) {
                r.percent = rec->mark[digit - 1];
            } else {
                frame::TableVisit stv(c, "ac_st");
                stv->go(data::ac_st::sc_standard_markups);
                // The standard markups sit side by side in one text, six characters each: band 3
                // starts at offset 12.
                r.percent = Decimal::val(text::substr(stv->text("st_str"), 6 * (digit - 1), 6));
            }
            r.price = base * (Decimal(1) + hundredth(r.percent));
        }
    }
    if (rec && (type == 'D' || type == 'M')) {
        const std::string& flags = type == 'D' ? rec->rateqb : rec->markqb;
        // Digit 0 has no flag of its own and uses the first one.
        const size_t pos = digit == 0 ? 0 : static_cast<size_t>(digit - 1);
        if (pos < flags.size() && flags[pos] == 'Y') {
            trace += "F";
            // The search runs from the fifth break down and takes the first that is set and
            // strictly below the quantity. With breaks of 10 and 50, a quantity of 50 still gets
            // the rate for 10. It relies on the breaks being stored in ascending order.
            for (int k = 4; k >= 0; --k)
                if (!rec->qtyb[k].is_zero() && rec->qtyb[k] < m_qty) {
                    r.break_percent = rec->qrte[k];
                    break;
                }
            // The break comes off the band price, not retail: 100 less 10% is 90, and a 5% break
            // then gives 85.5. When no break was reached the percentage is 0 and the price is
            // unchanged.
            r.price = r.price * (Decimal(1) - hundredth(r.break_percent));
        }
    }
    // Only the price is cleared; the per quantity and percentages stay as worked out.
    if (r.price.abs() > cost_bound) {
        trace += "R";
        r.price = 0;
    }
    return r;
}

std::string BandPrice::text() const {
    return price.str(14, 4) + per.str(12, 2) + percent.str(12, 2) + break_percent.str(12, 2);
}

// Sources are tried in turn: the supplier's part record, then a purchase discount code (the part's
// before the item's), then the valuation method. A cost still at zero passes control to the next
// source, and the trace keeps the letters of the failed ones too.
Costing sc_get_supplier_cost(const Book& c, std::string_view cscode, std::string_view supplier, const Decimal& nqty,
                             int ncostmethod, std::string_view clastcost) {
    Costing out;
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    db::Cursor& mcc = tables.open("sc_mc");
    db::Cursor& plac = tables.open("pl_ac");
    const bool have_item = seek_exact(stc, sc_st::by_code, cscode);
    plac.set_order(data::pl_ac::by_code);
    // An unknown supplier gives an empty band, which rules out the discount code route below.
    const std::string band = plac.seek_exact(supplier) ? plac.trimmed("ac_disc") : std::string();
    mcc.set_order(sc_mc::by_item_supplier);
    // Only the supplier is padded, so the item code must arrive at its full key width. The key
    // stops before the part code, so the first part record of the pair is found.
    const bool part = mcc.seek(std::string(cscode) + text::pad_right(supplier, 8));
    if (!part) out.trace += "T";
    std::string code;
    if (part) {
        const Decimal per = per_or_one(mcc.number(sc_mc::mc_costper));
        const Decimal listc = mcc.number(sc_mc::mc_pcost), lastc = mcc.number(sc_mc::mc_lcost);
        if (!listc.is_zero() || !lastc.is_zero()) {
            // A list cost is taken when asked for, or when it is below the last cost or
            // there is no last cost.
            if (clastcost == "N" || (!listc.is_zero() && (listc < lastc || lastc.is_zero()))) {
                out.trace += "D";
                // A list cost of 24 per 12 gives 2 a unit. With "N" the list cost may be 0, and
                // the search then goes on to the discount codes.
                out.cost = listc / per;
            } else {
                out.trace += "B";
                out.cost = lastc / per;
            }
            if (out.cost <= 0) out.trace += "V";
        }
        if (out.cost.is_zero()) {
            if (!mcc.trimmed(sc_mc::mc_pdcode).empty()) {
                out.trace += "M";
                code = mcc.text(sc_mc::mc_pdcode);
            } else {
                out.trace += "a";
            }
        }
    }
    // The item's own code is a second choice, used when the part record gave neither a cost nor a
    // code.
    if (out.cost.is_zero() && code.empty() && have_item && !stc.trimmed(sc_st::st_pdcode).empty()) {
        out.trace += "L";
        code = stc.text(sc_st::st_pdcode);
    }
    if (out.cost.is_zero() && (!have_item || stc.trimmed(sc_st::st_pdcode).empty())) out.trace += "Y";
    if (out.cost.is_zero() && band.empty()) out.trace += "U";
    if (out.cost.is_zero() && !code.empty() && !band.empty() && have_item) {
        // The chosen code's record prices the item, the part record's own code too.
        if (std::optional<DiscountRecord> rec = sc_discount_record(c, "P", code)) {
            const BandPrice p = sc_get_stock_price(c, stc, rec, band, nqty, out.trace);
            // The price covers `per` units, so 25.50 per 10 gives 2.55. A per that rounds to 0
            // counts as 1.
            out.cost = p.price.round(4) / per_or_one(p.per.round(2));
        } else {
            out.trace += "N";
        }
    }
    // This also catches a negative or too large cost from the steps above. The costing is for a
    // quantity of 1, as the result is a unit cost.
    if (out.cost <= 0 || out.cost > cost_bound) {
        const std::string kept = out.trace;
        const Costing by_method = costing_or_missing(sc_get_stock_cost(c, cscode, 1, "", ncostmethod));
        out.cost = by_method.cost;
        out.trace = kept + by_method.trace;
    }
    if (out.cost.is_zero()) out.trace += "Z";
    return out;
}

// Items whose part figures are already in `firsts` are costed without a table read; the others go
// through sc_get_supplier_cost one by one.
std::map<std::string, Costing> sc_get_supplier_costs(const Book& c, std::string_view supplier,
                                                     const std::vector<std::pair<std::string, Decimal>>& items,
                                                     const std::map<std::string, SupplierPartCost>& firsts,
                                                     int ncostmethod, std::string_view clastcost) {
    std::map<std::string, Costing> out;
    for (const auto& [scode, qty] : items) {
        // An item listed twice is costed once, with the quantity of its first entry.
        if (out.count(scode)) continue;
        // A part record with a list or last cost above 0 decides alone; any other item
        // goes the whole way of the rule.
        if (const auto f = firsts.find(scode); f != firsts.end()) {
            const SupplierPartCost& p = f->second;
            // This choice must stay the same as the one in sc_get_supplier_cost, or an item's cost
            // would depend on which route it took. List 30, last 36 and per 12 give 2.50, traced
            // "D".
            const bool list = clastcost == "N" || (!p.listc.is_zero() && (p.listc < p.lastc || p.lastc.is_zero()));
            const Decimal cost = (list ? p.listc : p.lastc) / per_or_one(p.per);
            if (cost > 0 && cost <= cost_bound) {
                out.emplace(scode, Costing{cost, list ? "D" : "B"});
                continue;
            }
        }
        out.emplace(scode, sc_get_supplier_cost(c, scode, supplier, qty, ncostmethod, clastcost));
    }
    return out;
}

}  // namespace acc::stock
