// The item views (sc_item_views.h).
#include "stock/sc_item_views.h"

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_proc.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_to = data::sc_to;
namespace sc_xr = data::sc_xr;

using frame::fixed;

// Builds an item's views as ready formatted text: sales to one customer, the age of its stock, six
// years of sales and its alternatives. Each view borrows its cursors, pads the item code to eight
// characters, scans or seeks by index and formats through the small helpers below. The list views
// stop at a cap and set a flag, and each row carries its line together with the reference or code
// it stands for. The pictures fix the number format and, in the lists, the column widths too.
constexpr const char* qty_picture = "999,999,999.99";
constexpr const char* each_picture = "999,999,999,999.99";
constexpr const char* small_picture = "999,999.99";

// The picture's own length is the column width, so 999,999,999.99 makes a right-aligned column of
// 14. Changing a picture therefore shifts the columns after it.
std::string number(const Book& b, const Decimal& v, const char* picture) {
    return text::pad_left(frame::report_format(b.formats, Value(v), picture), text::length(picture));
}
std::string trimmed_number(const Book& b, const Decimal& v, const char* picture) {
    return text::trim(frame::report_format(b.formats, Value(v), picture));
}
std::string date8(const Book& b, Date d) { return fixed(frame::report_format(b.formats, Value(d), ""), 8); }
// A value of any other kind, null included, counts as zero, so a record with an unfilled number
// still gets its line.
Decimal num(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
std::string str(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

}  // namespace

std::string movement_kind_name(int type) {
    static const char* const names[] = {"Unknown",      "Sold",         "Cust. Return", "Received",  "Supp. Return",
                                        "Adjustment",   "Opening Bal.", "Kit Build",    "Job Out",   "Job Return"};
    // Types outside 1 to 9 fall back to slot 0, "Unknown". The range test and the table must be
    // extended together when a kind is added.
    return fixed(names[type >= 1 && type <= 9 ? type : 0], 13);
}

ItemList sc_customer_sales(const Book& b, const std::string& scode, const std::string& acode) {
    ItemList out;
    frame::Borrowed t(b.data);
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_item_date);
    const std::string key = code8(scode), customer = code8(acode);
    mo.scan_range_fields(
        key, key, {sc_mo::mo_type, sc_mo::mo_acode, sc_mo::mo_date, sc_mo::mo_qty, sc_mo::mo_price, sc_mo::mo_per, sc_mo::mo_href},
        [&](int64_t, const std::vector<Value>& v) {
            const int64_t type = v[0].kind() == Value::Kind::Null ? 0 : v[0].integer();
            // Returning true moves on to the next record, so other kinds and other customers are
            // passed over without counting towards the cap.
            if ((type != sold && type != returned_from_customer) || str(v[1]) != customer) return true;
            // The cap is tested only when a further matching record has turned up. Exactly as many
            // matches as the cap therefore leave capped false, and true means at least one more
            // exists.
            if (out.rows.size() >= item_view::customer_sales_cap) {
                out.capped = true;
                return false;
            }
            // The price is brought down to one unit: 25.00 per 10 gives 2.50.
            const Decimal each = (num(v[4]) / per_or_one(num(v[5]))).round(2);
            const std::string href = fixed(str(v[6]), 8);
            std::string line = date8(b, v[2].date()) + "  " + (type == sold ? "Inv" : "Crd") + number(b, num(v[3]), qty_picture) +
                               number(b, each, each_picture) + std::string(10, ' ') + href;
            out.rows.push_back({std::move(line), href, {}});
            return true;
        },
        true);
    return out;
}

AgeList sc_stock_age_rows(const Book& b, const std::string& scode) {
    AgeList out;
    frame::Borrowed t(b.data);
    const std::string code = code8(scode);
    db::Cursor& st = t.open("sc_st");
    const bool controlled = detail::seek_exact(st, sc_st::by_code, code) && st.trimmed(sc_st::st_control) == "Y";
    const int method = detail::setting_number(b, data::ac_st::sc_cost_method);
    // Decided once for the whole list: the remaining column is filled only for a stock-controlled
    // item costed by FIFO or LIFO.
    out.remaining = controlled && (method == fifo || method == lifo);
    // The movements holding a FIFO layer stand first in this order, by date: read from
    // their newest back, nothing else of the item's history.
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_open_fifo);
    const std::string open = detail::open_layers(code);
    mo.scan_range_fields(open, open,
                         {sc_mo::mo_qtyfifo, sc_mo::mo_qtylifo, sc_mo::mo_mref, sc_mo::mo_date, sc_mo::mo_type,
                          sc_mo::mo_qty, sc_mo::mo_cstprc, sc_mo::mo_cstper},
                         [&](int64_t, const std::vector<Value>& v) {
                             // The FIFO quantity decides which movements are listed, whatever the
                             // cost method; the method only chooses which quantity the remaining
                             // column shows.
                             if (num(v[0]).is_zero()) return true;
                             if (out.list.rows.size() >= item_view::age_cap) {
                                 out.list.capped = true;
                                 return false;
                             }
                             const Decimal unit = (num(v[6]) / per_or_one(num(v[7]))).round(2);
                             const int type = v[4].kind() == Value::Kind::Null ? 0 : static_cast<int>(v[4].integer());
                             // The 14 blanks equal the width of qty_picture, so the reference
                             // stays in the same column when no quantity is shown.
                             const std::string remaining =
                                 out.remaining ? number(b, num(v[method == fifo ? 0 : 1]), qty_picture) : std::string(14, ' ');
                             const std::string mref = fixed(str(v[2]), 8);
                             std::string line = date8(b, v[3].date()) + "  " + movement_kind_name(type) +
                                                number(b, num(v[5]), qty_picture) + number(b, unit, each_picture) +
                                                remaining + std::string(10, ' ') + mref;
                             out.list.rows.push_back({std::move(line), mref, {}});
                             return true;
                         },
                         true);
    return out;
}

std::array<SalesYear, 6> sc_sales_years(const Book& b, const std::string& scode) {
    std::array<SalesYear, 6> out;
    frame::Borrowed t(b.data);
    db::Cursor& to = t.open("sc_to");
    to.set_order(sc_to::by_item_year);
    db::Cursor::Narrow narrow(to, {sc_to::to_sqty, sc_to::to_sval, sc_to::to_cval});
    const std::string code = code8(scode);
    const int year = static_cast<int>(Decimal::val(b.company().app_year).to_int64());
    const std::string zero = trimmed_number(b, Decimal(0), "999,999,999.99");
    for (int k = 0; k < 6; ++k) {
        SalesYear& y = out[static_cast<size_t>(k)];
        // The key is the item code followed by the year: with an app_year of 2024, k runs from
        // 2024 back to 2019. A year without a record shows zero in all four texts, markup
        // included, and not "no cost".
        if (!to.seek_exact(code + std::to_string(year - k))) {
            y = {zero, zero, zero, zero};
            continue;
        }
        const Decimal sval = to.number(sc_to::to_sval), cval = to.number(sc_to::to_cval), profit = sval - cval;
        y.qty = trimmed_number(b, to.number(sc_to::to_sqty), qty_picture);
        y.value = trimmed_number(b, sval, "999,999,999,999,999.99");
        y.profit = trimmed_number(b, profit, "999,999,999,999,999.99");
        // Markup divides by cost, so a zero cost must be caught first. Sales of 150 on a cost of
        // 120 make a profit of 30 and a markup of 30 / 120 x 100 = 25.00.
        if (cval.is_zero()) {
            y.markup = "no cost";
        } else {
            // A markup too wide for its picture is shown in full.
            const Decimal m = (profit / cval * Decimal(100)).round(2);
            // These limits are what the eight characters of 9,999.99 can hold, sign included:
            // -1,000.00 would need nine.
            y.markup = m > Decimal::parse("9999.99") || m < Decimal::parse("-999.99")
                           ? frame::money_text(b.formats, m, frame::any_amount_mask)
                           : trimmed_number(b, m, "9,999.99");
        }
    }
    return out;
}

ItemList sc_analysis_alternatives(const Book& b, const std::string& scode) {
    ItemList out;
    frame::Borrowed t(b.data);
    db::Cursor& xr = t.open("sc_xr");
    db::Cursor& sf = t.open("sc_sf");
    db::Cursor& st = t.open("sc_st");
    db::Cursor& to = t.open("sc_to");
    db::Cursor::Narrow narrow_sf(sf, {sc_sf::sf_sku});
    db::Cursor::Narrow narrow_st(st, {sc_st::st_qty_stk});
    db::Cursor::Narrow narrow_to(to, {sc_to::to_sqty});
    xr.set_order(sc_xr::by_type_item);
    to.set_order(sc_to::by_item_year);
    // The relation type leads the key, so using it as both bounds keeps the scan to this item's
    // alternatives.
    const std::string key = std::string(alternative_item) + code8(scode);
    const int year = static_cast<int>(Decimal::val(b.company().app_year).to_int64());
    std::vector<std::string> others;
    // The scan only gathers codes; the other tables are sought after it ends. The cap counts
    // relations, so with some dropped below, a capped list can hold fewer rows than the cap.
    xr.scan_range_fields(key, key, {sc_xr::xr_xcode}, [&](int64_t, const std::vector<Value>& v) {
        if (others.size() >= item_view::alternatives_cap) {
            out.capped = true;
            return false;
        }
        others.push_back(fixed(str(v[0]), 8));
        return true;
    });
    for (const std::string& other : others) {
        // An alternative without an sc_sf record is left out, while one missing only from sc_st is
        // still listed, with a stock of zero.
        if (!detail::seek_exact(sf, sc_sf::by_code, other)) continue;
        const Decimal stock = detail::seek_exact(st, sc_st::by_code, other) ? st.number(sc_st::st_qty_stk) : Decimal(0);
        // A year without a record counts as zero. Both calls below move the same cursor, but each
        // reads its quantity right after its own seek, so neither disturbs the other.
        auto sold = [&](int y) { return to.seek_exact(other + std::to_string(y)) ? to.number(sc_to::to_sqty) : Decimal(0); };
        std::string line = fixed(sf.text(sc_sf::sf_sku), 20) + number(b, stock, small_picture) +
                           number(b, sold(year), small_picture) + number(b, sold(year - 1), small_picture) + other;
        out.rows.push_back({std::move(line), other, {}});
    }
    return out;
}

}  // namespace acc::stock
