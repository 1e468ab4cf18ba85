// The general price list's rows (sc_price_list.h).
#include "stock/reports/sc_price_list.h"

#include <map>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_codes.h"
#include "stock/sc_item_prices.h"
#include "stock/sc_proc.h"
#include "stock/sc_relations.h"

namespace acc::stock::reports {

namespace {

Decimal r2(const Decimal& v) { return v.round(2); }

// The band name k (1-5) of the discount (false) or markup (true) bands.
std::string band_name(const BandNames& names, bool markup, int k) {
    // The names hold five discount bands, then five markup bands: markup band 2 is at index 5 + 2
    // - 1 = 6.
    return text::pad_right(names[static_cast<size_t>((markup ? 5 : 0) + k - 1)], 8);
}

}  // namespace

std::string price_level_entry(const Book& b, int level) {
    if (level == 1) return "Retail Only";
    const BandNames names = read_band_names(b, false);
    // Levels map onto bands by an offset: level 3 is discount band 2 and level 8 is markup band 2.
    // A level outside 1 to 11 gives an empty entry.
    if (level >= 2 && level <= 6) return "Discount from Retail: " + band_name(names, false, level - 1);
    if (level >= 7 && level <= 11) return "Markup from Cost: " + band_name(names, true, level - 6);
    return "";
}

frame::Result<PriceHeading> price_list_heading(const Book& b, const PriceAsk& ask) {
    using R = frame::Result<PriceHeading>;
    // This check must come first, since the band name below is indexed from the level without
    // another test, and a level of 12 would ask for a sixth markup band.
    if (ask.price < 1 || ask.price > 11) return R::refused(price_level_text);
    PriceHeading h;
    // The heading's two settings in one visit of the settings table.
    std::string captions, inc_tax;
    // The heading's reads in one read transaction.
    db::SharedRead reads(b.data.database_of("ac_st"));
    {
        frame::TableVisit st(b, "ac_st");
        captions = frame::read_setting(*st, data::ac_st::sc_band_captions_1);
        inc_tax = frame::read_setting(*st, data::ac_st::sc_retail_includes_tax);
    }
    const BandNames names = split_band_names(captions);
    h.level = ask.price == 1   ? std::string("Retail")
              : ask.price <= 6 ? "Discount from Retail - " + band_name(names, false, ask.price - 1)
                               : "Markup from Cost - " + band_name(names, true, ask.price - 6);
    h.range = ask.from != Decimal(0) || ask.to != Decimal::parse("999999999.99");
    if (const std::string sa = text::trim(ask.sacode); !sa.empty()) {
        // The code is padded to 8 characters for the lookup, but the heading prints it trimmed.
        const CodeCheck got = check_item_code(b, ItemCode::sales_analysis, text::pad_right(sa, 8), false);
        if (!got.found) return R::refused(price_sa_missing_text);
        h.sales_analysis = sa + "  " + text::rtrim(got.description);
    }
    if (const std::string m = text::trim(ask.manf); !m.empty()) {
        const std::optional<std::string> desc = sc_manufacturer_desc(b, m);
        if (!desc) return R::refused(price_manf_missing_text);
        h.manufacturer = m + "  " + text::rtrim(*desc);
    }
    if (const std::string a = text::trim(ask.caccno); !a.empty()) {
        const std::optional<PartSupplier> s = sc_part_supplier(b, a);
        if (!s) return R::refused(price_supplier_missing_text);
        h.supplier = a + "   " + text::trim(s->name);
        // The walk filters on this internal code and not on the visible one in the ask, so a
        // supplier selection takes effect only through the heading built here.
        h.supplier_acode = s->acode;
    }
    h.prices_inc_tax = text::left(inc_tax, 1) == "Y";
    // The column needs both a company registered for tax and a caller who asked for it; the ask
    // alone isn't enough.
    h.second_column = b.company().app_istax && ask.inctax;
    return h;
}

// Expects a level already accepted by price_list_heading and the heading made from the same ask.
// Each item passes the cheap status and code tests first, then the parts filters, pricing, the
// price range and the tax columns. When the sink stops the walk, the rows given so far are still
// counted and returned.
int64_t general_price_list(const Book& b, const PriceAsk& ask, const PriceHeading& h, PriceSink& sink) {
    db::SharedRead reads(b.data.database_of("sc_mo"));  // the run's reads in one read transaction
    // The tables read item by item kept open over the run: the supplier parts for the
    // manufacturer and supplier filters, the costing's for the markup bands.
    frame::Borrowed t(b);
    for (const char* code : {"sc_mc", "sc_mo", "sc_st", "sc_dc", "ac_st"}) {
        // The supplier parts are needed only by the manufacturer and supplier filters, the other
        // four tables only from level 7 up.
        const bool wanted = std::string_view(code) == "sc_mc" ? !text::trim(ask.manf + h.supplier_acode).empty()
                                                               : ask.price >= 7;
        if (wanted && frame::has_table(b.data, code)) t.open(code);
    }
    const frame::TaxTables tax = b.company().app_istax ? frame::tax_get_tables(b.data, b.company().app_tax_level)
                                                       : frame::TaxTables{};
    std::map<std::string, std::optional<DiscountRecord>> discounts;
    bool dc_open = ask.price >= 7;  // opened above for the markup bands
    const std::string sa = text::pad_right(text::trim(ask.sacode), 8), manf = text::trim(ask.manf);
    const bool by_sa = !text::trim(ask.sacode).empty(), by_manf = !manf.empty(), by_supplier = !h.supplier_acode.empty();
    // Level 3 gives k = 2 and band D2, level 8 gives k = 2 and band M2. Level 1 gives k = 0, which
    // is harmless because each use of k or the band is guarded by a level above 1.
    const int k = ask.price <= 6 ? ask.price - 1 : ask.price - 6;
    const std::string band = (ask.price <= 6 ? "D" : "M") + std::to_string(k);
    int64_t visited = 0, rows = 0;
    // The busy bar's total: the code records, counted once more records have been visited
    // than a page holds lines (page 1 is out by then), as the count reads every page of an
    // order of the code records.
    int64_t records = 0;
    const int64_t page = ask.page_lines > 0 ? ask.page_lines : 1;
    // The data record's fields the price, the filters and the tax columns read: a discount
    // band reads its own band price, a markup band the costing's fields.
    namespace sc_st = data::sc_st;
    static constexpr std::string_view band_prices[] = {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3,
                                                       sc_st::st_price4, sc_st::st_price5};
    // The conditions that follow mirror those in the callback. A change that makes the callback
    // use another data field, or use one at more levels, has to extend this list as well.
    std::vector<std::string_view> fields = {sc_st::st_retail, sc_st::st_retper};
    if (ask.price > 1) fields.push_back(sc_st::st_sdcode);
    if (ask.price > 1 && ask.price <= 6) fields.push_back(band_prices[k - 1]);
    if (ask.price >= 7) fields.insert(fields.end(), {sc_st::st_control, sc_st::st_cstper});
    if (by_sa) fields.push_back(sc_st::st_sacode);
    if (h.second_column || h.prices_inc_tax) fields.push_back(sc_st::st_taxcode);
    sc_report_value_walk(b, "", open_bound,
        [&](const ReportItem& it) {
            // Counts each record walked, including those skipped below, so the bar moves even when
            // few items are listed. The total is passed as 0 until it's known.
            if (!sink.progress(++visited, records)) return false;
            // With 40 lines to a page the count is made at record 41, and the progress call for
            // record 42 is the first to carry it.
            if (records == 0 && visited > page) records = frame::Borrowed(b).open("sc_sf").reccount();
            const std::string status = text::trim(it.status);
            if (status == "S" || status == "A" || !it.has_details) return true;
            if (by_sa && text::pad_right(it.sacode, 8) != sa) return true;
            if (by_manf || by_supplier) {
                // The two selections are met independently: one part may match the manufacturer
                // and another the supplier. An item without parts fails whichever selection is
                // active.
                bool manf_ok = !by_manf, supplier_ok = !by_supplier;
                for (const ReportPart& p : sc_report_parts(b, it.scode)) {
                    if (by_manf && text::trim(p.manf) == manf) manf_ok = true;
                    if (by_supplier && text::pad_right(p.acode, 8) == text::pad_right(h.supplier_acode, 8))
                        supplier_ok = true;
                }
                if (!manf_ok || !supplier_ok) return true;
            }
            PriceRow row{&it, it.retail, false, std::nullopt};
            if (ask.price > 1) {
                // Within this block the name hides the outer list of columns; here it holds the
                // item's figures for the stock engine.
                const PriceFields fields{it.scode, text::trim(it.control), it.retail, it.retper, it.cstper,
                                         it.prices};
                const std::string sd = text::pad_right(it.sdcode, 8);
                auto found = discounts.find(sd);
                if (found == discounts.end()) {
                    // The discount codes' table kept open from the first code looked up.
                    if (!dc_open && !text::trim(sd).empty()) {
                        // Set even if the table turns out to be absent, so that its presence is
                        // tested only once.
                        dc_open = true;
                        if (frame::has_table(b.data, "sc_dc")) t.open("sc_dc");
                    }
                    // Items sharing a discount code share one lookup, keyed by the padded code. A
                    // blank code is looked up and kept in the same way, though it doesn't cause
                    // the table to be opened.
                    found = discounts.emplace(sd, sc_discount_record(b, "S", sd)).first;
                }
                std::string trace;
                const BandPrice bp = sc_get_stock_price(b, fields, found->second, band, Decimal(1), trace,
                                                      BandFigures::price);
                row.price = r2(bp.shown_price());
                // Tested after rounding, so a band price of 0.004 also falls back to retail. A
                // markup price of zero stays zero and is not starred.
                if (ask.price <= 6 && row.price.is_zero()) {
                    row.price = it.retail;
                    row.starred = true;
                }
            }
            // Both ends are included. The test uses the price before the tax step: a markup price
            // of 100.00 passes an upper limit of 110.00 even if it then prints as 120.00 with tax.
            if (row.price < ask.from || ask.to < row.price) return true;
            // Markup prices enter this step without tax, so when prices include tax they must be
            // raised even if no second column is printed.
            if (h.second_column || (h.prices_inc_tax && ask.price >= 7)) {
                const Decimal price = row.price;
                const auto with_tax = [&](const Decimal& v) { return r2(v + frame::tax_calc(tax, v, it.taxcode, 2).tax); };
                if (h.prices_inc_tax && ask.price <= 6) {
                    // Retail and discount prices already contain the tax here, so it's taken out
                    // for the second column: 120.00 holding 20.00 of tax shows 100.00.
                    row.second = r2(price - frame::tax_calc_inc(tax, price, it.taxcode, 2).tax);
                } else if (h.prices_inc_tax) {
                    // The columns swap roles for markups: the main price gains the tax and the
                    // second keeps the price without it.
                    row.price = with_tax(price);
                    row.second = price;
                } else {
                    row.second = with_tax(price);
                }
                // Drops the second price when the step ran only to add tax to a markup.
                if (!h.second_column) row.second.reset();
            }
            ++rows;
            sink.item(row);
            return true;
        },
        nullptr, ask.page_lines > 0 ? static_cast<size_t>(ask.page_lines) : 0, fields);
    return rows;
}

}  // namespace acc::stock::reports
