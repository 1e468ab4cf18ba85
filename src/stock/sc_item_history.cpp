// The small lists about one stock item (sc_item_history.h).
#include "stock/sc_item_history.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

namespace sc_sd = data::sc_sd;
namespace sc_to = data::sc_to;
namespace sc_md = data::sc_md;
namespace sc_st = data::sc_st;

// Formats an item's records as lines of text that align under a heading. Three of the lists scan
// one table, giving the padded item code as both ends of the range, and add a row for each record
// delivered. The list by costing method instead reads the quantity in stock once and costs it five
// times. Column widths come from the pictures and fixed widths used in the rows, while headings
// are mostly literal text, so a change to one needs a matching change to the other.
constexpr const char* month_picture = "9,999,999.99";
constexpr const char* money_picture = "999,999,999.99";

// Figures are right-aligned to the width of their picture, 12 characters for months and 14 for
// money, which keeps the decimal points in line.
std::string figure(const frame::Book& b, const Decimal& v, const char* picture) {
    return text::pad_left(frame::report_format(b.formats, Value(v), picture), text::length(picture));
}
// Codes are right-aligned in the key: "123" becomes five blanks and 123. Trimming first lets
// callers pass the code with or without its blanks.
std::string code8(const std::string& scode) { return text::pad_right(text::pad_left(text::trim(scode), 8), 8); }
// A null or non-numeric value counts as zero, so the rows can format and subtract without testing
// each field.
Decimal number_of(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}

}  // namespace

ItemRows sc_item_sales_by_month(const frame::Book& b, const std::string& scode) {
    ItemRows r;
    r.heading = "Year";
    // Each caption takes 13 places, matching the blank and the 12-character figure that each month
    // adds to a row.
    for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        r.heading += text::pad_left(m, 13);
    frame::Borrowed t(b.data);
    db::Cursor& sd = t.open("sc_sd");
    sd.set_order(sc_sd::by_item_year);
    std::vector<std::string_view> fields = {sc_sd::sd_year};
    fields.insert(fields.end(), std::begin(detail::sd_month_fields), std::end(detail::sd_month_fields));
    const std::string key = code8(scode);
    // The key holds no year, so the range takes in the item's records for all years, in the
    // index's order. v[0] is the year and v[1] to v[12] are the months.
    sd.scan_range_fields(key, key, fields, [&](int64_t, const std::vector<Value>& v) {
        std::string row = frame::fixed(v[0].text(), 4);
        for (size_t m = 1; m <= 12; ++m) row += " " + figure(b, number_of(v[m]), month_picture);
        r.rows.push_back(std::move(row));
        return true;
    });
    return r;
}

ItemRows sc_item_sales_by_year(const frame::Book& b, const std::string& scode) {
    ItemRows r;
    r.heading = "Year        Quantity           Value            Cost          Profit";
    frame::Borrowed t(b.data);
    db::Cursor& to = t.open("sc_to");
    to.set_order(sc_to::by_item_year);
    const std::string key = code8(scode);
    to.scan_range_fields(key, key, {sc_to::to_year, sc_to::to_sqty, sc_to::to_sval, sc_to::to_cval},
                         [&](int64_t, const std::vector<Value>& v) {
                             // Profit is worked out here from the two fetched values: sales of 200
                             // with a cost of 150 show 50.
                             const Decimal sval = number_of(v[2]), cval = number_of(v[3]);
                             r.rows.push_back(frame::fixed(v[0].text(), 4) + "  " + figure(b, number_of(v[1]), money_picture) +
                                              "  " + figure(b, sval, money_picture) + "  " +
                                              figure(b, cval, money_picture) + "  " + figure(b, sval - cval, money_picture));
                             return true;
                         });
    return r;
}

ItemRows sc_item_cost_by_method(const frame::Book& b, const std::string& scode) {
    ItemRows r;
    r.heading = "Method      Quantity       Total Cost  How it was costed";
    Decimal qty;
    {
        // The inner block ends the visit to sc_st before the costings start; only qty is carried
        // out of it. An unknown item returns the heading with no rows.
        frame::TableVisit st(b, "sc_st");
        st->set_order(sc_st::by_code);
        if (!st->seek_exact(code8(scode))) return r;
        qty = st->number(sc_st::st_qty_stk);
    }
    // The order of this table is the order of the rows.
    const std::pair<int, const char*> methods[] = {{fifo, "FIFO"}, {lifo, "LIFO"}, {avco, "AVCO"}, {list, "LIST"},
                                                   {last, "LAST"}};
    for (const auto& [method, name] : methods) {
        // Every method is given the same quantity, so the costs can be compared directly.
        const Costing c = costing_or_missing(sc_get_stock_cost(b, code8(scode), qty, {}, method));
        std::string how;
        // The trace holds one letter per costing step. Each is looked up by itself and the
        // meanings are joined with "; ", so a two-letter trace gives two descriptions in the order
        // the steps were taken.
        for (char letter : c.trace) {
            if (!how.empty()) how += "; ";
            how += sc_cost_method_desc(std::string(1, letter));
        }
        r.rows.push_back(frame::fixed(name, 6) + figure(b, qty, money_picture) + "  " + figure(b, c.cost, money_picture) +
                         "  " + frame::fixed(c.trace, 8) + " " + how);
    }
    return r;
}

ItemRows sc_item_movement_history(const frame::Book& b, const std::string& scode) {
    ItemRows r;
    r.heading = "Changed          By      Action   Movement  Date      Type  Quantity";
    frame::Borrowed t(b.data);
    db::Cursor& md = t.open("sc_md");
    md.set_order(sc_md::by_item);
    const std::string key = code8(scode);
    md.scan_range_fields(
        key, key, {sc_md::md_eddate, sc_md::md_edtime, sc_md::md_edwho, sc_md::md_action, sc_md::md_mref, sc_md::md_date,
                   sc_md::md_type, sc_md::md_qty},
        [&](int64_t, const std::vector<Value>& v) {
            // Any action other than "D" shows as edited. The blank after "Edited" makes both words
            // seven characters wide, so the columns after them stay aligned.
            const std::string action = text::trim(v[3].text()) == "D" ? "Deleted" : "Edited ";
            // v[0] and v[1] are the date and time of the change, while v[5] is the movement's own
            // date. A null type prints as 0. The quantity follows the type with no separator, its
            // left padding providing the gap: 1,234.50 fills 8 of its 12 places and leaves four
            // blanks.
            r.rows.push_back(frame::fixed(frame::report_format(b.formats, v[0], ""), 8) + " " + frame::fixed(v[1].text(), 8) +
                             " " + frame::fixed(v[2].text(), 6) + "  " + action + "  " + frame::fixed(v[4].text(), 8) +
                             "  " + frame::fixed(frame::report_format(b.formats, v[5], ""), 8) + "  " +
                             text::pad_left(std::to_string(v[6].kind() == Value::Kind::Null ? 0 : number_of(v[6]).to_int64()), 4) +
                             figure(b, number_of(v[7]), month_picture));
            return true;
        });
    return r;
}

}  // namespace acc::stock
