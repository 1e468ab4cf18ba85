// The stock integrity checks: each item's quantity, remaining quantity, dates of last
// sale and purchase, last cost and yearly sales rebuilt from its movements and compared
// with its stock record and yearly totals, then supplier part codes that are another
// item's stock code.
#include <unordered_map>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "maintenance/internal/integrity_lines.h"
#include "platform/sys/text.h"

namespace acc::maintenance {

namespace {

using internal::add;
using internal::Room;
using Values = std::vector<Value>;

// Sizes the sales arrays and the date windows alike; index k means k years back throughout.
constexpr int windows = 6;  // the current financial year and the five before it

// xcode is compared with the internal code, not with a sku, in supplier_parts.
struct Code {
    std::string sku, xcode;
};
// control is true when st_control is "Y"; without it the item's quantities are not compared with
// its movements.
struct Record {
    Date sdate, pdate;
    Decimal pcost, cstper, qty;
    bool control = false;
};
struct YearTotals {
    Decimal sqty, sval;
};

// What an item's movements add up to.
struct Movements {
    std::string scode;
    Decimal quantity, remaining, cost;
    Date last_sale, last_purchase, last;
    Decimal last_cost, last_per = Decimal(1);
    std::array<Decimal, windows> sold{}, value{};
};

// State for the whole stock check. The maps are filled by read_items and keyed by the untrimmed
// internal code. method is replaced by the setting before movements are read; values 1 and 2 are
// the ones that make a difference below.
struct Stock {
    const Book& book;
    const IntegrityOptions& options;
    IntegrityReport& report;
    int method = 4;
    std::array<Date, windows> from{}, to{};
    std::unordered_map<std::string, Code> codes;
    std::unordered_map<std::string, Record> records;
    std::unordered_map<std::string, YearTotals> years;  // to_scode + to_year
    int64_t problems = 0;

    void line(std::string t) { report.update_progress(std::move(t)); }
    std::string qty(const Decimal& v) const { return internal::amount(book, v, Room::quantity); }
    std::string date(Date d) const { return internal::date(book, d); }
    // Three lines of report count as one problem.
    void problem(const std::string& head, const std::string& first, const std::string& second) {
        line(head);
        line(first);
        line(second);
        ++problems;
    }
};

// The positions in v follow the field list check_sc gives to the scan, so the two must change
// together. Movements must arrive in date order within the item, since the last dates and costs
// are simply overwritten by later ones.
void add_movement(Stock& s, Movements& m, const Values& v) {
    const Date d = v[1].date();
    const int type = static_cast<int>(v[2].integer());
    const Decimal q = v[3].number();
    add(m.quantity, q);
    // Method 1 adds up mo_qtyfifo and method 2 mo_qtylifo; under other methods remaining stays
    // untouched, and check_item does not test it.
    if (s.method == 1) add(m.remaining, v[4].number());
    if (s.method == 2) add(m.remaining, v[5].number());
    // Only movements with a positive quantity add to the cost.
    if (q.sign() > 0) add(m.cost, v[6].number());
    if (type == 1 || type == 8) m.last_sale = d;
    if (type == 3) {
        m.last_purchase = d;
        m.last_cost = v[7].number();
        m.last_per = v[8].number();
    }
    m.last = d;
    // Types 2 and 9 change the sales figures but, unlike 1 and 8, not the date of last sale.
    if (type == 1 || type == 2 || type == 8 || type == 9) {
        // A zero mo_per is taken as 1 to avoid dividing by zero.
        const Decimal per = v[10].number().is_zero() ? Decimal(1) : v[10].number();
        for (int k = 0; k < windows; ++k) {
            // Both ends of a window are inside it. A movement outside all the windows still counts
            // in the quantity above.
            if (d < s.from[k] || d > s.to[k]) continue;
            // Subtracting turns an outgoing, negative quantity into a positive sale: q = -5 at
            // price 12 per 10 adds 5 to sold and 6.00 to value. Rounding happens at each movement,
            // so three sales of one at 0.333 give 0.99, not 1.00.
            m.sold[k] = (m.sold[k] - q).round(2);
            m.value[k] = (m.value[k] - q * v[9].number() / per).round(2);
        }
    }
}

// Step 5 and 6: one year's totals of the item against window k.
void year_sales(Stock& s, const std::string& code, const Movements& m, int k) {
    // With app_year 2024, k = 2 gives "2022", which goes with window 2. std::stoi throws if
    // app_year does not begin with a number.
    const int year = std::stoi(text::trim(s.book.company().app_year)) - k;
    const std::string y = std::to_string(year);
    const std::string lead = "  Stock item " + code + (k == 0 ? std::string(" quantity sold 'year to date'") : " quantity sold in " + y);
    const std::string vlead = "  Stock item " + code + (k == 0 ? std::string(" value of sales 'year to date'") : " value of sales in " + y);
    const std::string qline = "      Quantity according to stock movement records: " + s.qty(m.sold[k]);
    const std::string vline = "      Sales value according to stock movement records: " + internal::amount(s.book, m.value[k], Room::total);
    // The key is the untrimmed item code and the bare year, matching how read_items stores it.
    auto t = s.years.find(m.scode + y);
    if (t != s.years.end()) {
        if (t->second.sqty != m.sold[k])
            s.problem(lead + " does not balance.", "      Quantity on stock record: " + s.qty(t->second.sqty), qline);
        if (t->second.sval != m.value[k])
            s.problem(vlead + " does not balance.",
                      "      Sales value on stock record: " + internal::amount(s.book, t->second.sval, Room::total), vline);
        return;
    }
    // Without a yearly record, zero sales are in order; a quantity and a value that are not zero
    // count as two problems.
    if (!m.sold[k].is_zero()) s.problem(lead + " does not balance.", "      No stock turnover record for year: " + y, qline);
    if (!m.value[k].is_zero()) s.problem(vlead + " does not balance.", "      No stock sales record for the year: " + y, vline);
}

void check_item(Stock& s, const Movements& m) {
    auto c = s.codes.find(m.scode);
    if (c == s.codes.end())
        s.line("  Stock item (internal ref. " + text::trim(m.scode) + " header record does not exist?  (found in movement dated " +
               s.date(m.last) + ")");
    // Left empty when there is no header, so the lines below can still be written.
    const std::string code = c == s.codes.end() ? std::string() : text::trim(c->second.sku);
    auto r = s.records.find(m.scode);
    if (r == s.records.end()) {
        s.line("  Stock item " + code + " data record not found, yet movements exist?  (last dated " + s.date(m.last) + ")");
        s.line("      Quantity in stock is " + s.qty(m.quantity) + " at a cost of " + s.qty(m.cost));
        ++s.problems;
        // With no stock record there is nothing to compare the movements with, so the remaining
        // tests are left out.
        return;
    }
    const Record& st = r->second;
    Decimal last_cost = m.last_cost;
    // Brings the last purchase cost to the record's unit before comparing: 50 per 10 against a
    // record per 1 gives 50 / 10 * 1 = 5.0000. A zero unit is taken as 1, and equal units leave
    // the cost as it was read.
    if (m.last_per != st.cstper) {
        const Decimal per = m.last_per.is_zero() ? Decimal(1) : m.last_per;
        last_cost = (last_cost / per * st.cstper).round(4);
    }
    const std::string item = "  Stock item " + code;
    if (st.sdate != m.last_sale)
        s.problem(item + " date of last sale is wrong.", "      Date on stock record: " + s.date(st.sdate),
                  "      Date according to stock movement records: " + s.date(m.last_sale));
    if (st.pdate != m.last_purchase)
        s.problem(item + " date of last purchase is wrong.", "      Date on stock record: " + s.date(st.pdate),
                  "      Date according to stock movement records: " + s.date(m.last_purchase));
    if (st.pcost != last_cost)
        s.problem(item + " last cost is wrong.", "      Last cost on stock record: " + internal::cost4(s.book, st.pcost),
                  "      Last cost according to stock movement records: " + internal::cost4(s.book, last_cost));
    // The remaining quantity is tested only if the quantity itself agrees, so one item adds at
    // most one problem here. Negative stock is left out of that second test.
    if (st.control && st.qty != m.quantity) {
        s.problem(item + " quantity in stock does not balance.", "      Quantity on stock record: " + s.qty(st.qty),
                  "      Quantity according to stock movement records: " + s.qty(m.quantity));
    } else if (st.control && st.qty.sign() >= 0 && (s.method == 1 || s.method == 2) && st.qty != m.remaining) {
        s.problem(item + " stock movements balance 'remaining' does not balance.",
                  "      Quantity on stock record: " + s.qty(st.qty),
                  "      Remaining quantity on stock movement records: " + s.qty(m.remaining));
    }
    // The current year is tested whatever the options say; the five earlier ones need both
    // all_years and the second check.
    year_sales(s, code, m, 0);
    if (s.options.sc.all_years && s.options.sc.checks[1])
        for (int k = 1; k < windows; ++k) year_sales(s, code, m, k);
}

// Step 7: a supplier part code that is another item's stock code, not an old code of
// the record's own item.
void supplier_parts(Stock& s, frame::Borrowed& tables) {
    std::unordered_map<std::string, std::string> by_sku;  // sf_sku -> sf_scode
    for (const auto& [scode, c] : s.codes) by_sku.emplace(c.sku, scode);
    db::Cursor& mc = tables.open("sc_mc");
    mc.scan_storage({"mc_scode", "mc_mcode"}, [&](int64_t, const Values& v) {
        const std::string& own = v[0].text();
        auto other = by_sku.find(v[1].text());  // both codes of 20
        if (other == by_sku.end() || other->second == own) return true;
        // The codes in by_sku come from s.codes, so [] finds an existing entry here and does not
        // add one.
        if (s.codes[other->second].xcode == own) return true;
        auto mine = s.codes.find(own);
        s.line("  Stock item " + text::trim(other->first) + " duplicated in supplier part record for " +
               (mine == s.codes.end() ? std::string() : text::trim(mine->second.sku)));
        ++s.problems;
        return true;
    });
}

// Must run before the movements are scanned, because check_item looks items up in these maps. A
// key read twice keeps the later record.
void read_items(Stock& s, frame::Borrowed& tables) {
    tables.open("sc_sf").scan_storage({"sf_scode", "sf_sku", "sf_xcode"}, [&](int64_t, const Values& v) {
        s.codes[v[0].text()] = {v[1].text(), v[2].text()};
        return true;
    });
    tables.open("sc_st").scan_storage({"st_scode", "st_sdate", "st_pdate", "st_pcost", "st_cstper", "st_qty_stk", "st_control"},
                                      [&](int64_t, const Values& v) {
                                          s.records[v[0].text()] = {v[1].date(), v[2].date(), v[3].number(), v[4].number(),
                                                                    v[5].number(), v[6].text() == "Y"};
                                          return true;
                                      });
    tables.open("sc_to").scan_storage({"to_scode", "to_year", "to_sqty", "to_sval"}, [&](int64_t, const Values& v) {
        // The year is trimmed and the item code is not; year_sales looks up the same form.
        s.years[v[0].text() + text::trim(v[1].text())] = {v[2].number(), v[3].number()};
        return true;
    });
}

}  // namespace

void check_sc(const Book& book, const IntegrityOptions& options, IntegrityReport& report) {
    const frame::CompanyContext& co = book.company();
    const bool run = options.sc.checks[0];
    internal::section_heading(report, co.app_sc, run, options.sc.all_years);
    if (run) {
        report.update_progress("  Checking main stock data.....");
        frame::Borrowed tables(book);
        // The values follow the order of the members of Stock, so a new member must be placed to
        // match.
        Stock s{book, options, report, 4, {}, {}, {}, {}, {}, 0};
        s.method = static_cast<int>(frame::read_setting(tables.open("ac_st"), data::ac_st::sc_cost_method).to_int64());
        for (int k = 0; k < windows; ++k) {
            // Moves both ends back by whole years: a year starting 1 April 2024 has window 1
            // starting 1 April 2023.
            s.from[k] = frame::sub_month(co.app_fys, 12 * k);
            s.to[k] = frame::sub_month(co.app_fye, 12 * k);
        }
        read_items(s, tables);
        db::Cursor& mo = tables.open("sc_mo");
        mo.set_order(data::sc_mo::by_item_date);
        Movements m;
        bool open = false;
        mo.scan_range_fields("", "",
                             {"mo_scode", "mo_date", "mo_type", "mo_qty", "mo_qtyfifo", "mo_qtylifo", "mo_cost", "mo_cstprc",
                              "mo_cstper", "mo_price", "mo_per"},
                             [&](int64_t, const Values& v) {
                                 // A new item code closes the one before it, so the order must
                                 // keep an item's movements together. open keeps the first row
                                 // from checking an empty item, and the test after the scan covers
                                 // the last item or an empty table.
                                 if (!open || v[0].text() != m.scode) {
                                     if (open) check_item(s, m);
                                     m = Movements{};
                                     m.scode = v[0].text();
                                     open = true;
                                 }
                                 add_movement(s, m, v);
                                 return true;
                             });
        if (open) check_item(s, m);
        // Needs the codes from read_items but not the movements; its problems join the same count,
        // so it must come before the "Found" line.
        supplier_parts(s, tables);
        if (s.problems != 0) report.update_progress("  Found " + internal::count(book, s.problems) + " problems with stock records.");
        report.found += s.problems;
    }
    report.update_progress("");
}

}  // namespace acc::maintenance
