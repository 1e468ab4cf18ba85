/*
 * Sums the posted purchases of a date range by the supplier's country, in two reports. The first
 * adds up net and tax per supplier, reads the suppliers afterwards, drops those left out, sorts
 * the rest by country and walks them as groups, opening and closing each area on the sink. The
 * second reads each transaction's lines into a table of areas against analysis codes and hands
 * over the areas whose total is not zero. Both find area names by looking up the country among the
 * "U" codes.
 */
#include "purchase/reports/pl_purchases_by_area.h"

#include <algorithm>
#include <unordered_map>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/report/ledger_report.h"
#include "platform/sys/text.h"
#include "purchase/reports/pl_report_rows.h"
#include "sales/reports/ledger_reads.h"

namespace acc::purchase {

namespace {

// Holds one supplier's sums or, once folded by by_country, a whole country's; in that case acode,
// accno and the name stay empty and found stays false.
struct Taken {
    std::string acode;  // at its width of 8
    bool found = false;  // its supplier read
    std::string country, accno, name, taxref;
    std::string sort_key;  // country and visible code, each at its width of 8
    size_t order = 0;      // the order first met
    int64_t net = 0, tax = 0;  // pence
};

// The range's sums per supplier in pence (the amounts hold two decimals, so the sums in
// pence are the sums of the amounts), in the order first met.
std::vector<Taken> supplier_sums(const frame::Book& b, const AreaAsk& ask) {
    std::vector<Taken> taken;
    sales::CodeTable<size_t> by_acode;
    posted_documents(b, ask.from, ask.to, {"th_acode", "th_value", "th_tax"}, [&](const PostedTran& t) {
        const std::string_view acode = t.field_view(0);
        size_t* k = by_acode.find(acode);
        if (!k) {
            // The table keeps an index and not a pointer, because taken may move its elements as
            // it grows. The size is read before the new element is added, so it is that element's
            // position.
            k = &by_acode.add(acode, taken.size());
            taken.emplace_back().acode = t.field_text(0);
            taken.back().order = taken.size();
        }
        // The stored value includes the tax: 120.00 with 20.00 tax gives 12000 - 2000 = 10000
        // pence net and 2000 pence tax.
        const int64_t tax = t.field_number(2).scaled_int64(2);
        taken[*k].net += t.field_number(1).scaled_int64(2) - tax;
        taken[*k].tax += tax;
    });
    return taken;
}

// The suppliers of the sums read in one visit: their countries, and their visible codes,
// names and tax references when they are listed. A supplier on no record stays not found.
void read_taken(const frame::Book& b, std::vector<Taken>& taken, bool listed) {
    sales::CodeTable<size_t> at;
    std::vector<std::string> keys;
    keys.reserve(taken.size());
    // A blank code or one not 8 characters wide is never looked up, so its entry stays not found
    // and purchases_by_area leaves its sums out.
    for (size_t k = 0; k < taken.size(); ++k)
        if (taken[k].acode.size() == 8 && !text::trim_view(taken[k].acode).empty()) {
            at.add(taken[k].acode, k);
            keys.push_back(taken[k].acode);
        }
    // Both lists begin with the code and the country, so the callback can read positions 0 and 1
    // whichever list is used; positions 2 to 4 exist only when listed.
    static const std::vector<std::string_view> listed_fields = {"ac_acode", "ac_country", "ac_accno", "ac_name",
                                                                "ac_taxref"};
    static const std::vector<std::string_view> country_fields = {"ac_acode", "ac_country"};
    frame::TableVisit ac(b, "pl_ac");
    read_suppliers(ac, keys, listed ? listed_fields : country_fields, [&](const db::Cursor::StoredRow& r) {
        const std::string_view acode = r.text(0);
        if (text::trim_view(acode).empty()) return true;  // a blank code is no supplier's, as a seek finds
        const size_t* k = at.find(acode);
        if (!k || taken[*k].found) return true;  // not met, or a second supplier of the code
        Taken& s = taken[*k];
        s.found = true;
        s.country = text::trim(r.text(1));
        if (listed) {
            r.text_into(2, s.accno);
            s.name = text::rtrim(text::left_view(r.text(3), 36));
            s.taxref = text::trim(r.text(4));
        }
        return true;
    });
}

// The supplier's stored fields, or nothing when it is missing.
struct SupplierRead {
    bool found = false;
    std::string country, accno, name, taxref;
};
// Seeks a single supplier, for the report by codes, which meets them one at a time. A missing one
// comes back with found false and an empty country.
SupplierRead read_supplier(const frame::Book& b, const std::string& acode) {
    SupplierRead s;
    frame::TableVisit ac(b, "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    if (!ac->seek_exact(acode)) return s;
    s.found = true;
    s.country = ac->trimmed("ac_country");
    s.accno = ac->text("ac_accno");
    s.name = text::rtrim(text::left(ac->text("ac_name"), 36));
    s.taxref = ac->trimmed("ac_taxref");
    return s;
}

// The suppliers' sums folded into one per country (a country code has 8 characters at
// most), each in the place of its first supplier.
std::vector<Taken> by_country(const std::vector<const Taken*>& suppliers) {
    std::vector<Taken> countries;
    sales::CodeTable<size_t> at;
    for (const Taken* s : suppliers) {
        size_t* k = at.find(s->country);
        if (!k) {
            k = &at.add(s->country, countries.size());
            Taken& c = countries.emplace_back();
            c.country = s->country;
            // Padded like the suppliers' keys, so countries sort in the same order whether or not
            // suppliers are listed.
            c.sort_key = text::pad_right(s->country, 8);
            c.order = s->order;
        }
        countries[*k].net += s->net;
        countries[*k].tax += s->tax;
    }
    return countries;
}

}  // namespace

frame::Result<AreaTotals> purchases_by_area(const frame::Book& b, const AreaAsk& ask, AreaSink& sink,
                                            size_t page_rows) {
    const frame::HomeCountry home = frame::home_country(b);
    // The sums per supplier, then the suppliers: a missing one and, unless asked for, one
    // of the company's own country leave with their sums.
    const bool listed = sink.lists_suppliers();
    std::vector<Taken> taken = supplier_sums(b, ask);
    read_taken(b, taken, listed);
    int64_t net = 0, tax = 0;
    // These pointers lead into taken, which must not grow or be reordered from here on.
    std::vector<const Taken*> order;
    order.reserve(taken.size());
    for (Taken& s : taken) {
        // Skipped suppliers are left out before the totals are added, so the totals agree with the
        // areas handed over.
        if (!s.found || (!ask.include_home && home.is(s.country))) continue;
        if (listed) s.sort_key = text::pad_right(s.country, 8) + text::pad_right(s.accno, 8);
        net += s.net;
        tax += s.tax;
        order.push_back(&s);
    }
    AreaTotals totals{Decimal::from_scaled(net, 2), Decimal::from_scaled(tax, 2)};
    // Without the suppliers listed, each area's sums are all that is sorted.
    const std::vector<Taken> countries = listed ? std::vector<Taken>() : by_country(order);
    if (!listed) {
        // From here the walk sees one entry per country in place of one per supplier; countries
        // has to outlive the pointers.
        order.clear();
        for (const Taken& c : countries) order.push_back(&c);
    }
    // Sorting brings a country's suppliers together, which the group change below depends on. The
    // padding keeps fields apart: unpadded, "A" with "BX" and "AB" with "X" would both give "ABX".
    // Equal keys fall back to the order first met, so the result is repeatable.
    std::sort(order.begin(), order.end(), [](const Taken* x, const Taken* y) {
        return x->sort_key != y->sort_key ? x->sort_key < y->sort_key : x->order < y->order;
    });
    std::unordered_map<std::string, frame::CodeRow> areas;
    for (frame::CodeRow& c : code_rows(b, "U")) areas.emplace(c.code, std::move(c));

    std::vector<AreaSupplier> page;
    AreaGroup group;
    AreaTotals sums;
    // Hands over the last, partly filled page before the area's end, and empties it so no supplier
    // carries over into the next area.
    const auto close = [&] {
        if (!page.empty()) sink.suppliers(page);
        page.clear();
        sink.area_end(group, sums);
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const Taken& s = *order[k];
        // Neighbours are compared, so the first entry opens an area without closing one, and each
        // change of country closes the old area first.
        if (k == 0 || s.country != order[k - 1]->country) {
            if (k != 0) close();
            group = AreaGroup{s.country, false, area_unknown, ""};
            if (const auto a = areas.find(s.country); a != areas.end()) {
                group.known = true;
                group.name = a->second.desc;
                group.registration = a->second.extra1;
            }
            sums = AreaTotals{};
            sink.area(group);
        }
        const Decimal s_net = Decimal::from_scaled(s.net, 2), s_tax = Decimal::from_scaled(s.tax, 2);
        sums.net = (sums.net + s_net).round(2);
        sums.tax = (sums.tax + s_tax).round(2);
        if (!listed) continue;
        page.push_back({s.taxref, s.accno, s.name, s_net, s_tax});
        if (page.size() >= page_rows) {
            sink.suppliers(page);
            page.clear();
        }
    }
    // The last area has no change of country after it and is closed here. With nothing to report
    // the sink is not called for any area.
    if (!order.empty()) close();
    return totals;
}

// Fills a table of amounts by area and analysis code, then hands over its rows. Unlike
// purchases_by_area, a missing supplier is not dropped: its lines count under its empty country,
// which goes to the unknown area when no area has a blank code.
frame::Result<Decimal> purchases_by_area_codes(const frame::Book& b, const AreaAsk& ask, AreaCodesSink& sink) {
    const frame::HomeCountry home = frame::home_country(b);
    std::vector<frame::CodeRow> areas = code_rows(b, "U");
    areas.push_back({"", area_unknown, ""});
    std::vector<frame::CodeRow> codes = code_rows(b, "R");
    codes.push_back({"", area_unknown, ""});
    std::unordered_map<std::string, size_t> area_of, code_of;
    // The loops stop one short, so the catch-all entries stay out of the maps and are reached by
    // position: with 5 areas on file, an unmatched country goes to index 5.
    for (size_t k = 0; k + 1 < areas.size(); ++k) area_of.emplace(areas[k].code, k);
    for (size_t k = 0; k + 1 < codes.size(); ++k) code_of.emplace(codes[k].code, k);
    std::vector<std::vector<Decimal>> amounts(areas.size(), std::vector<Decimal>(codes.size()));
    std::vector<Decimal> area_totals(areas.size());

    // Remembers missing suppliers as well, so each code is sought once however many transactions
    // carry it.
    std::unordered_map<std::string, SupplierRead> suppliers;
    frame::TableVisit td(b, "pl_td");
    td->set_order(data::pl_td::by_tran_line);
    posted_documents(b, ask.from, ask.to, {"th_tcode", "th_acode"}, [&](const PostedTran& t) {
        const std::string acode = t.field_text(1);
        auto s = suppliers.find(acode);
        if (s == suppliers.end()) s = suppliers.emplace(acode, read_supplier(b, acode)).first;
        if (s->second.found && !ask.include_home && home.is(s->second.country)) return;
        const auto a = area_of.find(s->second.country);
        const size_t ai = a == area_of.end() ? areas.size() - 1 : a->second;
        // The same code as both ends of the range limits the read to this transaction's lines.
        td->scan_range_fields(t.field_text(0), t.field_text(0), {"td_sanal", "td_value"},
                              [&](int64_t, const std::vector<Value>& l) {
            // A code that is not text counts as blank and its line is skipped; a value that is not
            // a number counts as zero.
            const std::string code = l[0].kind() == Value::Kind::Text ? text::trim(l[0].text()) : std::string();
            if (code.empty()) return true;
            const auto c = code_of.find(code);
            const size_t ci = c == code_of.end() ? codes.size() - 1 : c->second;
            const Decimal v = l[1].kind() == Value::Kind::Number ? l[1].number() : Decimal();
            amounts[ai][ci] = (amounts[ai][ci] + v).round(2);
            area_totals[ai] = (area_totals[ai] + v).round(2);
            return true;
        });
    });
    Decimal grand;
    for (size_t ai = 0; ai < areas.size(); ++ai) {
        // An area with 50.00 on one code and -50.00 on another totals zero and is passed over
        // whole. The grand total is unchanged by this, as the area would have added nothing.
        if (area_totals[ai].is_zero()) continue;
        AreaCodes row{areas[ai].code, areas[ai].desc, {}, {}};
        for (size_t ci = 0; ci < codes.size(); ++ci) {
            if (amounts[ai][ci].is_zero()) continue;
            row.codes.push_back({codes[ci].code, codes[ci].desc, amounts[ai][ci]});
            row.subtotal = (row.subtotal + amounts[ai][ci]).round(2);
        }
        grand = (grand + row.subtotal).round(2);
        sink.area(row);
    }
    return grand;
}

}  // namespace acc::purchase
