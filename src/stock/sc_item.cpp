// One stock item as the stock item window keeps it: read, validity, save.
#include "stock/sc_item.h"

#include <functional>

#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item_prices.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace ac_cd = data::ac_cd;
namespace sc_dc = data::sc_dc;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace ac_st = data::ac_st;

// Position i here belongs to price[i] of the form: read, invalid_fields and data_fields all pair
// the two by index, so the order must stay band 1 to band 5.
constexpr std::string_view price_fields[] = {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4, sc_st::st_price5};

// Brings an internal code to the eight-character form used as the key of the by_code orders, so
// "42" is sought as six fill characters and then "42". A blank code turns into a key of fill only,
// which is why the lookups that may be given a blank test for it first.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
std::string upper_trim(std::string_view s) { return text::upper(text::trim(s)); }
// Accepts either case, since data_fields stores the flag through upper_trim as well; a blank or a
// longer word such as "Yes" fails.
bool yes_no(std::string_view s) {
    const std::string t = upper_trim(s);
    return t == "Y" || t == "N";
}
// Inside the width of a numeric field: below 10 to the power of its integer digits.
bool fits(const Decimal& v, int digits) {
    // The bound itself is outside: with digits = 7 it is 10,000,000, so 9,999,999 passes and
    // 10,000,000 does not. The sign is ignored here, so callers test for negative values on their
    // own.
    Decimal bound(1);
    for (int i = 0; i < digits; ++i) bound = bound * Decimal(10);
    return v.abs() < bound;
}
// A tax code as typed: its number, none when it is not one or two digits.
std::optional<int> tax_number(std::string_view typed) {
    const std::string t = text::trim(typed);
    // The length limit and the digit test below leave std::stoi one or two digits, so it can
    // neither throw nor overflow. "7" and "07" both give 7, and "-1" or "1a" gives none.
    if (t.empty() || t.size() > 2) return std::nullopt;
    for (char ch : t)
        if (ch < '0' || ch > '9') return std::nullopt;
    return std::stoi(t);
}
std::string number_text(const Book& c, const Decimal& v, const char* mask) {
    return text::trim(frame::list_amount(c.formats, v, mask));
}
// Used for the log lines of a type change; a stored number outside the two types still gets a
// word, so the change can be logged.
const char* type_word(int type) { return type == goods ? "goods" : type == service ? "service" : "unknown"; }

// The status is trimmed because alias() and archived() compare it with a single letter. The two
// codes are taken by text() and not trimmed.
StockCodeRecord code_record_of(const db::Cursor& sfc) {
    return {sfc.text(sc_sf::sf_scode), sfc.trimmed(sc_sf::sf_sku), sfc.trimmed(sc_sf::sf_desc), sfc.trimmed(sc_sf::sf_status),
            sfc.text(sc_sf::sf_xcode), sfc.recno()};
}

// Both cursors must already stand on the records of the same item; nothing is sought here. The
// form gets the inputs and the facts get what the save does not take from the window. The codes
// part stays empty until sc_load_item fills it through codes_of.
StockItem read(const db::Cursor& sfc, const db::Cursor& stc) {
    StockItem it;
    StockItemForm& f = it.form;
    f.scode = sfc.text(sc_sf::sf_scode);
    f.sku = sfc.trimmed(sc_sf::sf_sku);
    f.desc = sfc.trimmed(sc_sf::sf_desc);
    f.extra = stc.trimmed(sc_st::st_extra);
    f.extra2 = stc.trimmed(sc_st::st_extra2), f.extra3 = stc.trimmed(sc_st::st_extra3), f.extra4 = stc.trimmed(sc_st::st_extra4);
    f.bin1 = stc.trimmed(sc_st::st_bin1), f.bin2 = stc.trimmed(sc_st::st_bin2), f.bin3 = stc.trimmed(sc_st::st_bin3);
    f.type = static_cast<int>(stc.integer(sc_st::st_type));
    f.qty_unt = stc.trimmed(sc_st::st_qty_unt);
    f.control = stc.trimmed(sc_st::st_control), f.kit = stc.trimmed(sc_st::st_kit);
    f.weight = stc.number(sc_st::st_weight), f.solvent = stc.number(sc_st::st_solvent);
    f.cncode = stc.trimmed(sc_st::st_cncode);
    f.retail = stc.number(sc_st::st_retail), f.retper = stc.number(sc_st::st_retper), f.uoi = stc.number(sc_st::st_uoi);
    f.sell = stc.trimmed(sc_st::st_sell);
    // The stored number becomes text because the form holds the tax code as typed; tax_number
    // turns it back when the code is tested or saved.
    f.taxcode = std::to_string(stc.integer(sc_st::st_taxcode));
    f.sdcode = stc.trimmed(sc_st::st_sdcode), f.sacode = stc.trimmed(sc_st::st_sacode);
    f.surchg = stc.number(sc_st::st_surchg), f.comm = stc.number(sc_st::st_comm);
    f.ctype = static_cast<int>(stc.integer(sc_st::st_ctype));
    for (int i = 0; i < 5; ++i) f.price[i] = stc.number(price_fields[i]);
    f.qty_min = stc.number(sc_st::st_qty_min), f.qty_max = stc.number(sc_st::st_qty_max), f.qty_ord = stc.number(sc_st::st_qty_ord);
    f.nsi = stc.trimmed(sc_st::st_nsi), f.isa = stc.trimmed(sc_st::st_isa);
    f.pdcode = stc.trimmed(sc_st::st_pdcode), f.pacode = stc.trimmed(sc_st::st_pacode);
    f.cost = stc.number(sc_st::st_cost), f.cstper = stc.number(sc_st::st_cstper);
    f.cstsup = stc.trimmed(sc_st::st_cstsup) == "Y";
    f.notes = stc.text(sc_st::st_notes);
    StockItemFacts& x = it.facts;
    x.sf_recno = sfc.recno();
    x.status = sfc.trimmed(sc_sf::sf_status);
    x.barcode = stc.trimmed(sc_st::st_barcode);
    x.log = stc.text(sc_st::st_log);
    x.qty_stk = stc.number(sc_st::st_qty_stk), x.qty_res = stc.number(sc_st::st_qty_res);
    x.qty_sop = stc.number(sc_st::st_qty_sop), x.qty_pop = stc.number(sc_st::st_qty_pop);
    x.tot_cst = stc.number(sc_st::st_tot_cst), x.tot_val = stc.number(sc_st::st_tot_val);
    x.cdate = stc.date(sc_st::st_cdate), x.udate = stc.date(sc_st::st_udate), x.lstake = stc.date(sc_st::st_lstake);
    x.pudate = stc.date(sc_st::st_pudate), x.sdate = stc.date(sc_st::st_sdate), x.pdate = stc.date(sc_st::st_pdate);
    x.cwho = stc.trimmed(sc_st::st_cwho), x.uwho = stc.trimmed(sc_st::st_uwho);
    x.putype = static_cast<int>(stc.integer(sc_st::st_putype));
    return it;
}

// Looks a code up under a key made of one type letter and eight characters: discounts in sc_dc,
// the other kinds in ac_cd. On success the cursor is left on the record found, which codes_of
// relies on to read the band rates.
std::optional<std::string> code_desc(frame::Borrowed& t, ItemCode kind, std::string_view code) {
    const std::string key = text::pad_right(upper_trim(code), 8);
    if (kind == ItemCode::sales_discount || kind == ItemCode::purch_discount) {
        db::Cursor& dcc = t.open("sc_dc");
        if (!seek_exact(dcc, sc_dc::by_type_code, (kind == ItemCode::sales_discount ? "S" : "P") + key)) return std::nullopt;
        return dcc.trimmed(sc_dc::dc_desc);
    }
    db::Cursor& cdc = t.open("ac_cd");
    std::string full;
    if (kind == ItemCode::tax) {
        const std::optional<int> n = tax_number(code);
        if (!n) return std::nullopt;
        // The number is right-aligned in two places before the key is filled to eight, so a typed
        // "7" or "07" both become "T", the padded 7 and six more places.
        full = "T" + text::pad_right(text::pad_left(std::to_string(*n), 2), 8);
    } else {
        full = (kind == ItemCode::sales_analysis ? "S" : "R") + key;
    }
    if (!seek_exact(cdc, ac_cd::by_type_code, full)) return std::nullopt;
    return cdc.trimmed(ac_cd::cd_desc);
}

// The bands of a retail price under the discount code record `dcc` stands on, by the
// one band price rule.
std::optional<std::array<Decimal, 5>> bands_of(const db::Cursor& dcc, const Decimal& retail) {
    constexpr std::string_view rates[] = {sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5};
    BandPrices r{};
    for (int i = 0; i < 5; ++i) r[i] = dcc.number(rates[i]);
    return band_prices_from_rates(retail, r);
}

std::optional<std::array<Decimal, 5>> band_prices(frame::Borrowed& t, std::string_view sdcode, const Decimal& retail) {
    // No bands come from a blank code, a negative price or a code that is not in the table;
    // sc_save_item then keeps the band prices of the form.
    if (text::trim(sdcode).empty() || retail < Decimal(0)) return std::nullopt;
    db::Cursor& dcc = t.open("sc_dc");
    if (!seek_exact(dcc, sc_dc::by_type_code, "S" + text::pad_right(upper_trim(sdcode), 8))) return std::nullopt;
    return bands_of(dcc, retail);
}

// The descriptions of the item's codes and its bands, with one look at each code.
StockItemCodes codes_of(frame::Borrowed& t, const StockItemForm& f) {
    StockItemCodes k;
    const auto given = [](const std::string& code) { return !text::trim(code).empty(); };
    // This one needs no test for a blank, because tax_number gives none for it and code_desc then
    // returns without a lookup.
    k.tax = code_desc(t, ItemCode::tax, f.taxcode);
    if (given(f.sdcode)) {
        k.sales_discount = code_desc(t, ItemCode::sales_discount, f.sdcode);
        // Must follow the sales discount lookup directly: it reads the sc_dc record that code_desc
        // has just found. The purchase discount lookup below uses the same table and would move
        // the cursor to another record.
        if (k.sales_discount) k.bands = bands_of(t.open("sc_dc"), f.retail);
    }
    if (given(f.sacode)) k.sales_analysis = code_desc(t, ItemCode::sales_analysis, f.sacode);
    if (given(f.pdcode)) k.purch_discount = code_desc(t, ItemCode::purch_discount, f.pdcode);
    if (given(f.pacode)) k.purch_analysis = code_desc(t, ItemCode::purch_analysis, f.pacode);
    return k;
}

// `stored`: the item's data record; a code it holds already is not looked up again (a
// save brings in no code that does not exist, and keeps one that went since).
std::set<std::string_view> invalid_fields(const Book& c, frame::Borrowed& t, const StockItemForm& f,
                                          const StockItemDefaults& d, const db::Cursor* stored = nullptr) {
    // The set is sorted by field name, not by the order of the tests or of the window, so the
    // first entry, which a refused save names, is the first by name. It holds views, so the names
    // inserted must outlive it; the field constants do.
    std::set<std::string_view> bad;
    const auto need = [&](bool ok, std::string_view field) {
        if (!ok) bad.insert(field);
    };
    // Compares in the trimmed, upper-case form in which the save stores codes, so typing a stored
    // "ABC" as "abc" still counts as kept. Without a stored record nothing counts as kept.
    const auto kept = [&](std::string_view field, const std::string& code) {
        return stored && stored->trimmed(field) == upper_trim(code);
    };
    // Compares numbers, not text, so "07" matches a stored 7. Text that is not a tax number is
    // never taken as kept, even when the stored number is 0.
    const auto kept_tax = [&] {
        return stored && tax_number(f.taxcode) && stored->integer(sc_st::st_taxcode) == *tax_number(f.taxcode);
    };
    const Decimal zero(0);
    need(!(d.mandatory_desc && text::trim(f.desc).empty()), sc_sf::sf_desc);
    need(f.type == goods || f.type == service, sc_st::st_type);
    need(yes_no(f.kit), sc_st::st_kit);
    need(yes_no(f.control), sc_st::st_control);
    need(!(d.mandatory_cncode && text::trim(f.cncode).empty()), sc_st::st_cncode);
    need(f.weight >= zero && fits(f.weight, 7), sc_st::st_weight);
    need(f.solvent >= zero && fits(f.solvent, 9), sc_st::st_solvent);
    need(f.retail >= zero && fits(f.retail, 9) && !(d.mandatory_retail && f.retail.is_zero()), sc_st::st_retail);
    need(f.retper > zero && fits(f.retper, 9), sc_st::st_retper);
    need(f.uoi > zero && fits(f.uoi, 9), sc_st::st_uoi);
    need(yes_no(f.sell), sc_st::st_sell);
    // The alternatives run from cheapest to dearest: the company flag app_notax waives the test,
    // an unchanged code needs no lookup, and the table is read last.
    need(c.company().app_notax || kept_tax() || code_desc(t, ItemCode::tax, f.taxcode).has_value(), sc_st::st_taxcode);
    need(f.surchg >= zero && fits(f.surchg, 9), sc_st::st_surchg);
    need(f.comm >= zero && fits(f.comm, 9), sc_st::st_comm);
    need(f.ctype >= 1 && f.ctype <= 3, sc_st::st_ctype);
    // A blank discount code is valid; a given one must either be the stored one or exist. The
    // purchase discount and purchase analysis codes below follow the same pattern.
    need(text::trim(f.sdcode).empty() || kept(sc_st::st_sdcode, f.sdcode) ||
             code_desc(t, ItemCode::sales_discount, f.sdcode).has_value(),
         sc_st::st_sdcode);
    // Unlike the other codes this one may not be blank, so the blank test is joined with "and" and
    // comes before the kept test; otherwise a blank stored code would count as kept and pass.
    need(!text::trim(f.sacode).empty() &&
             (kept(sc_st::st_sacode, f.sacode) || code_desc(t, ItemCode::sales_analysis, f.sacode).has_value()),
         sc_st::st_sacode);
    // The typed band prices are tested even when a sales discount code will replace them at
    // saving, so a negative one is refused in either case.
    for (int i = 0; i < 5; ++i) need(f.price[i] >= zero && fits(f.price[i], 9), price_fields[i]);
    need(f.qty_min >= zero && fits(f.qty_min, 9), sc_st::st_qty_min);
    need(f.qty_max >= zero && fits(f.qty_max, 9), sc_st::st_qty_max);
    need(f.qty_ord >= zero && fits(f.qty_ord, 9), sc_st::st_qty_ord);
    need(yes_no(f.nsi), sc_st::st_nsi);
    need(yes_no(f.isa), sc_st::st_isa);
    need(f.cost >= zero && fits(f.cost, 9), sc_st::st_cost);
    need(f.cstper > zero && fits(f.cstper, 9), sc_st::st_cstper);
    need(text::trim(f.pdcode).empty() || kept(sc_st::st_pdcode, f.pdcode) ||
             code_desc(t, ItemCode::purch_discount, f.pdcode).has_value(),
         sc_st::st_pdcode);
    need(text::trim(f.pacode).empty() || kept(sc_st::st_pacode, f.pacode) ||
             code_desc(t, ItemCode::purch_analysis, f.pacode).has_value(),
         sc_st::st_pacode);
    return bad;
}

// What a refused save names for an invalid field.
std::string caption_of(const Book& c, std::string_view field) {
    static constexpr std::pair<std::string_view, const char*> names[] = {
        {sc_sf::sf_desc, "Description"},        {sc_st::st_type, "Item Type"},          {sc_st::st_kit, "Is Item a Kit"},
        {sc_st::st_control, "Stock Controlled"}, {sc_st::st_weight, "Item Weight"},      {sc_st::st_solvent, "Solvent Content"},
        {sc_st::st_retail, "Our Price"},         {sc_st::st_retper, "Price Per"},        {sc_st::st_uoi, "Unit of Issue"},
        {sc_st::st_sell, "OK to Sell"},          {sc_st::st_surchg, "Surcharge"},        {sc_st::st_comm, "Commission"},
        {sc_st::st_ctype, "Comm Type"},          {sc_st::st_sdcode, "Sales Discount"},   {sc_st::st_sacode, "Sales Analysis"},
        {sc_st::st_price1, "Price band 1"},      {sc_st::st_price2, "Price band 2"},     {sc_st::st_price3, "Price band 3"},
        {sc_st::st_price4, "Price band 4"},      {sc_st::st_price5, "Price band 5"},     {sc_st::st_qty_min, "Minimum Quantity"},
        {sc_st::st_qty_max, "Maximum Quantity"}, {sc_st::st_qty_ord, "Re-order Level"},  {sc_st::st_nsi, "Non-stock Item"},
        {sc_st::st_isa, "Item Still Available"}, {sc_st::st_cost, "Cost Price"},         {sc_st::st_cstper, "Cost Price Per"},
        {sc_st::st_pdcode, "Purchase Discount"}, {sc_st::st_pacode, "Purchase Analysis"}};
    if (field == sc_st::st_cncode) return "Commodity Code";
    // Built at run time because the name of the tax comes from the company record; the fixed
    // captions can sit in the static table.
    if (field == sc_st::st_taxcode) return c.company().app_tax_short + " code";
    for (const auto& [f, n] : names)
        if (f == field) return n;
    return std::string(field);
}

// Turns the form into the sc_st values that a new and a changed item share: texts cut to a set
// width, codes and flags in upper case, amounts rounded. The band prices come in separately
// because the discount code may have replaced those in the form. The caller adds the item's code,
// stamps and log. A field left out here is not written when a stored item is saved.
std::vector<db::Assignment> data_fields(const StockItemForm& f, const std::array<Decimal, 5>& price) {
    std::vector<db::Assignment> v = {
        {sc_st::st_extra, Value(text::left(text::trim(f.extra), 45))},
        {sc_st::st_extra2, Value(text::left(text::trim(f.extra2), 45))},
        {sc_st::st_extra3, Value(text::left(text::trim(f.extra3), 45))},
        {sc_st::st_extra4, Value(text::left(text::trim(f.extra4), 45))},
        {sc_st::st_bin1, Value(text::left(upper_trim(f.bin1), 10))},
        {sc_st::st_bin2, Value(text::left(upper_trim(f.bin2), 10))},
        {sc_st::st_bin3, Value(text::left(upper_trim(f.bin3), 10))},
        {sc_st::st_type, Value(Decimal(f.type))},
        {sc_st::st_qty_unt, Value(text::left(text::trim(f.qty_unt), 8))},
        {sc_st::st_control, Value(upper_trim(f.control))},
        {sc_st::st_kit, Value(upper_trim(f.kit))},
        {sc_st::st_weight, Value(f.weight.round(4))},
        {sc_st::st_solvent, Value(f.solvent.round(2))},
        {sc_st::st_cncode, Value(text::left(upper_trim(f.cncode), 10))},
        {sc_st::st_retail, Value(f.retail.round(2))},
        {sc_st::st_retper, Value(f.retper.round(2))},
        {sc_st::st_uoi, Value(f.uoi.round(2))},
        {sc_st::st_sell, Value(upper_trim(f.sell))},
        {sc_st::st_taxcode, Value(Decimal(tax_number(f.taxcode).value_or(0)))},
        {sc_st::st_sdcode, Value(text::left(upper_trim(f.sdcode), 8))},
        {sc_st::st_sacode, Value(text::left(upper_trim(f.sacode), 8))},
        {sc_st::st_surchg, Value(f.surchg.round(2))},
        {sc_st::st_comm, Value(f.comm.round(2))},
        {sc_st::st_ctype, Value(Decimal(f.ctype))},
        {sc_st::st_qty_min, Value(f.qty_min.round(2))},
        {sc_st::st_qty_max, Value(f.qty_max.round(2))},
        {sc_st::st_qty_ord, Value(f.qty_ord.round(2))},
        {sc_st::st_nsi, Value(upper_trim(f.nsi))},
        {sc_st::st_isa, Value(upper_trim(f.isa))},
        {sc_st::st_pdcode, Value(text::left(upper_trim(f.pdcode), 8))},
        {sc_st::st_pacode, Value(text::left(upper_trim(f.pacode), 8))},
        {sc_st::st_cost, Value(f.cost.round(2))},
        {sc_st::st_cstper, Value(f.cstper.round(2))},
        {sc_st::st_cstsup, Value(f.cstsup ? "Y" : "N")},
        {sc_st::st_notes, Value(f.notes)}};
    for (int i = 0; i < 5; ++i) v.emplace_back(price_fields[i], Value(price[i].round(2)));
    return v;
}

// The log lines of a stored item's changed fields, in their order.
std::string change_log(const Book& c, const db::Cursor& stc, const StockItemForm& f) {
    // Starts from the stored log, since the result replaces the whole field; with no change it is
    // written back as it was. It has to run before the record is replaced, because the old values
    // are read from the cursor.
    std::string log = stc.text(sc_st::st_log);
    const std::string control = upper_trim(f.control);
    if (stc.trimmed(sc_st::st_control) != control) log = frame::add_log(c, log, "Stock controlled set to " + control);
    const int old_type = static_cast<int>(stc.integer(sc_st::st_type));
    if (old_type != f.type)
        log = frame::add_log(c, log, std::string("Stock item type changed from '") + type_word(old_type) + "' to '" +
                                         type_word(f.type) + "'");
    constexpr const char* weight_mask = "999,999,999.9999";
    constexpr const char* solvent_mask = "999,999,999.99";
    // The input is rounded as data_fields rounds it before the comparison, so only a change that
    // will be stored is logged. With 1.2346 stored, an input of 1.23456 rounds to the same value
    // and adds no line.
    if (stc.number(sc_st::st_weight) != f.weight.round(4))
        log = frame::add_log(c, log, "Weight changed from " + number_text(c, stc.number(sc_st::st_weight), weight_mask) +
                                         " to " + number_text(c, f.weight.round(4), weight_mask));
    if (stc.number(sc_st::st_solvent) != f.solvent.round(2))
        log = frame::add_log(c, log, "Solvent changed from " + number_text(c, stc.number(sc_st::st_solvent), solvent_mask) +
                                         " to " + number_text(c, f.solvent.round(2), solvent_mask));
    const int64_t old_tax = stc.integer(sc_st::st_taxcode);
    const int new_tax = tax_number(f.taxcode).value_or(0);
    if (old_tax != new_tax)
        log = frame::add_log(c, log, c.company().app_tax_short + " code changed from " + std::to_string(old_tax) + " to " +
                                         std::to_string(new_tax));
    return log;
}

// The first log lines of a new item.
std::string first_log(const Book& c, const std::optional<StockClone>& clone) {
    if (!clone) return frame::add_log(c, "", "Stock item manually added to system");
    std::string log = frame::add_log(c, "", "Stock item cloned from " + text::trim(clone->sku));
    std::string kinds;
    // Joins the chosen kinds with commas: suppliers and special prices give "Suppliers, Special
    // prices". With nothing chosen the text stays empty and the second log line is left out.
    const auto add = [&](bool on, const char* name) {
        if (on) kinds += (kinds.empty() ? "" : ", ") + std::string(name);
    };
    add(clone->suppliers, "Suppliers");
    add(clone->associated, "Associated items");
    add(clone->alternatives, "Alternative items");
    add(clone->special_prices, "Special prices");
    if (!kinds.empty()) log = frame::add_log(c, log, "Clone includes: " + kinds);
    return log;
}

// Copies every record of `order` under `key` with `field` set to the new item's code.
void copy_records(db::Cursor& cur, const db::IndexOrder& order, const std::string& key, std::string_view field,
                  const std::string& to_code, const std::function<bool(const db::Cursor&)>& takes = {}) {
    cur.set_order(order);
    // The copies are gathered first and appended after the scan, so that the appends neither move
    // the cursor nor change the index while the scan is still walking it.
    std::vector<std::vector<db::Assignment>> copies;
    cur.scan(key, [&](db::Cursor& r) {
        if (takes && !takes(r)) return true;
        std::vector<db::Assignment> rec;
        const auto& defs = r.def().fields;
        // Goes by the table's own field list, so each field is carried over and a field added to
        // the table later is copied without a change here. Only the field that names the item gets
        // the new code.
        for (size_t i = 0; i < defs.size(); ++i)
            rec.emplace_back(defs[i].name, defs[i].name == field ? Value(to_code) : r.get(static_cast<int>(i)));
        copies.push_back(std::move(rec));
        return true;
    });
    for (const auto& rec : copies) cur.append(rec);
}

}  // namespace

std::optional<StockCodeRecord> sc_item_code_record(const Book& c, std::string_view scode) {
    // A blank code would otherwise be padded by code8 and sought as a key of its own.
    if (text::trim(scode).empty()) return std::nullopt;
    frame::TableVisit sfc(c, "sc_sf");
    if (!seek_exact(*sfc, sc_sf::by_code, code8(scode))) return std::nullopt;
    return code_record_of(*sfc);
}

std::optional<StockCodeRecord> sc_item_by_sku(const Book& c, std::string_view sku) {
    const std::string key = upper_trim(sku);
    if (key.empty()) return std::nullopt;
    frame::TableVisit sfc(c, "sc_sf");
    if (!seek_exact(*sfc, sc_sf::by_sku, key)) return std::nullopt;
    return code_record_of(*sfc);
}

std::optional<StockCodeRecord> sc_item_neighbour(const Book& c, int64_t sf_recno, int direction) {
    frame::TableVisit sfc(c, "sc_sf");
    sfc->set_order(sc_sf::by_sku);
    // The steps depend on their order: the sku order is set, the cursor goes to the given record,
    // and skip then moves one place in that order. A record number that can't be reached, or a
    // step past either end, gives none. Archived items and aliases are not passed over, so the
    // caller has to look at the status.
    if (!sfc->go(sf_recno) || !sfc->skip(direction < 0 ? -1 : 1) || sfc->eof() || sfc->bof()) return std::nullopt;
    return code_record_of(*sfc);
}

StockItemDefaults sc_item_defaults(const Book& c) {
    StockItemDefaults d;
    frame::TableVisit acst(c, "ac_st");
    db::Cursor& s = *acst;
    // Cuts to the eight characters of a code before trimming, so text beyond them in the setting
    // is ignored.
    const auto text8 = [&](data::TextSlot sl) { return text::trim(text::left(frame::read_setting(s, sl), 8)); };
    d.sales_analysis = text8(ac_st::sc_default_sales_analysis);
    d.purch_analysis = text8(ac_st::sc_default_purchase_analysis);
    d.sales_discount = text8(ac_st::sc_default_sales_discount);
    d.purch_discount = text8(ac_st::sc_default_purchase_discount);
    const std::string tax = frame::read_setting(s, ac_st::sc_default_tax_codes);
    // One setting holds both codes, two characters each: " 1 2" gives 1 for goods and 2 for
    // services. A part that is blank or not a number becomes 0.
    d.tax_goods = tax_number(text::substr(tax, 0, 2)).value_or(0);
    d.tax_services = tax_number(text::substr(tax, 2, 2)).value_or(0);
    d.ctype = static_cast<int>(frame::read_setting(s, ac_st::sc_default_commission_type).trunc().to_int64());
    // An unset or unknown number falls back to 1, which keeps the default inside the 1 to 3 that
    // invalid_fields accepts.
    if (d.ctype < 1 || d.ctype > 3) d.ctype = 1;
    d.comm = frame::read_setting(s, ac_st::sc_default_commission);
    d.cstsup = !frame::read_setting(s, ac_st::sc_default_update_supplier_cost).is_zero();
    // Each position stands for one input, and "M" in either case makes it mandatory. "M M" demands
    // a description and a retail price but leaves the commodity code free.
    const std::string mand = text::upper(text::left(frame::read_setting(s, ac_st::sc_mandatory_inputs), 3));
    d.mandatory_desc = text::substr(mand, 0, 1) == "M";
    d.mandatory_cncode = text::substr(mand, 1, 1) == "M";
    d.mandatory_retail = text::substr(mand, 2, 1) == "M";
    const std::string bands = frame::read_setting(s, ac_st::sc_band_captions_1);
    // The five captions lie side by side in eight-character slots, so the third begins at offset
    // 16.
    for (int i = 0; i < 5; ++i) d.band_captions[i] = text::trim(text::substr(bands, static_cast<size_t>(i * 8), 8));
    d.solvent_unit = text::trim(frame::read_setting(s, ac_st::sc_solvent_unit));
    d.weight_unit = text::trim(frame::read_setting(s, ac_st::sc_weight_unit));
    d.retail_includes_tax = text::upper(text::left(frame::read_setting(s, ac_st::sc_retail_includes_tax), 1)) == "Y";
    d.adj_auth_req = static_cast<int>(frame::read_setting(s, ac_st::sc_adjustment_authorisation).trunc().to_int64());
    if (d.adj_auth_req < 1) d.adj_auth_req = 1;
    return d;
}

std::optional<StockItem> sc_load_item(const Book& c, std::string_view scode) {
    if (text::trim(scode).empty()) return std::nullopt;
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    if (!seek_exact(sfc, sc_sf::by_code, code8(scode))) return std::nullopt;
    // Seeks with the code as the code record holds it, not as the caller gave it, so the two
    // records are tied by the stored value.
    if (!seek_exact(stc, sc_st::by_code, sfc.text(sc_sf::sf_scode))) return std::nullopt;
    StockItem it = read(sfc, stc);
    it.codes = codes_of(t, it.form);
    return it;
}

// Looks at the data record alone. When sc_load_item has returned none for a code, true here means
// that the code record is the one not found.
bool sc_item_has_data(const Book& c, std::string_view scode) {
    frame::TableVisit stc(c, "sc_st");
    return seek_exact(*stc, sc_st::by_code, code8(scode));
}

std::set<std::string_view> sc_item_invalid_fields(const Book& c, const StockItemForm& f, const StockItemDefaults& d) {
    frame::Borrowed t(c);
    // No stored record is passed, so each given code is looked up. A code that has gone from its
    // table since the item was saved is therefore listed here, although sc_save_item accepts it
    // unchanged on that item.
    return invalid_fields(c, t, f, d);
}

// Both kinds of save prepare the same values first and then part inside one transaction. Each
// branch makes all its refusals before its first record write. The supplier costs and the clone's
// copies come last, because they need the item's final code.
Result<StockItemSaved> sc_save_item(const Book& c, const StockItemForm& f, const std::optional<StockClone>& clone,
                                    const StockItemDefaults* defaults) {
    using R = Result<StockItemSaved>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const bool is_new = text::trim(f.scode).empty();
    // The form of the stock code is tested on every save, but the code is stored only for a new
    // item; a stored item gets a different one through sc_change_item_code.
    const std::string sku = upper_trim(f.sku);
    if (const auto bad = sku_form_refusal(sku)) return R::refused(*bad);
    const StockItemDefaults d = defaults ? *defaults : sc_item_defaults(c);
    frame::Borrowed t(c);
    const auto refusal = [&](const db::Cursor* stored) -> std::optional<std::string> {
        if (const auto bad = invalid_fields(c, t, f, d, stored); !bad.empty())
            return caption_of(c, *bad.begin()) + " is not valid.";
        return std::nullopt;
    };
    // A new item has nothing stored to compare with, so it can be refused before the transaction
    // begins. A stored item is tested further down, once its record is locked and re-read, because
    // the codes it already holds count as valid.
    if (is_new)
        if (const auto why = refusal(nullptr)) return R::refused(*why);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    std::array<Decimal, 5> price = f.price;
    // A known sales discount code overrides the typed band prices; without one, the prices in the
    // form are stored as they stand.
    if (const auto bands = band_prices(t, f.sdcode, f.retail)) price = *bands;
    std::vector<db::Assignment> fields = data_fields(f, price);
    const Date today = c.now().date();
    fields.emplace_back(sc_st::st_udate, Value(today));
    fields.emplace_back(sc_st::st_uwho, Value(c.user));
    // The sales analysis code is kept in both records, here as sf_sacode and in the data record as
    // st_sacode. Both are cut and upper-cased alike, so they must be changed together.
    const std::vector<db::Assignment> described = {{sc_sf::sf_desc, Value(text::left(text::trim(f.desc), 45))},
                                                   {sc_sf::sf_sacode, Value(text::left(upper_trim(f.sacode), 8))}};
    // Text that is not UTF-8 or wider than its field is refused, naming the field.
    for (const auto& [table, values] : {std::pair{"sc_sf", &described}, {"sc_st", &fields}})
        if (const auto misfit = db::misfit(table, *values)) return R::refused(*misfit);

    db::Transaction tx(sfc.database());
    StockItemSaved saved;
    saved.is_new = is_new;
    // The test for a used stock code comes before a number is drawn from the counter, so a refused
    // duplicate asks for none. The code record is appended first, then the data record with the
    // same internal code.
    if (is_new) {
        // Tested again inside the transaction, which holds the database for writing: one
        // stock code, one item.
        if (seek_exact(sfc, sc_sf::by_sku, sku))
            return R::refused(std::string(item_text::code_exists) + "\r\n\r\n(Existing item: " + sfc.trimmed(sc_sf::sf_desc) + ")");
        saved.scode = frame::get_new_code(c, frame::counter::sc_item, data::sc_sf::by_code, sc_sf::sf_scode);
        std::vector<db::Assignment> code_record = described;
        code_record.insert(code_record.end(), {{sc_sf::sf_scode, Value(saved.scode)},
                                               {sc_sf::sf_sku, Value(sku)},
                                               {sc_sf::sf_status, Value(std::string())}});
        sfc.append(code_record);
        saved.sf_recno = sfc.recno();
        fields.emplace_back(sc_st::st_scode, Value(saved.scode));
        fields.emplace_back(sc_st::st_cdate, Value(today));
        fields.emplace_back(sc_st::st_cwho, Value(c.user));
        fields.emplace_back(sc_st::st_log, Value(first_log(c, clone)));
        stc.append(fields);
    } else {
        if (!seek_exact(sfc, sc_sf::by_code, code8(f.scode))) return R::refused(item_text::not_found);
        // The lock lasts to the end of this branch, so it covers the re-read, the tests and both
        // replaces. One attempt is made and a failure refuses the save, so the window does not
        // wait for another user. The data record below is treated the same way.
        HeldRecord held_sf(sfc);
        if (!held_sf.try_once()) return R::refused(item_text::save_locked);
        if (!seek_exact(stc, sc_st::by_code, sfc.text(sc_sf::sf_scode))) return R::refused(item_text::not_found);
        HeldRecord held_st(stc);
        if (!held_st.try_once()) return R::refused(item_text::save_locked);
        // The records were found before they were locked, so another user may have changed them in
        // between. The kept-code test, the price comparison and the log must all work on the
        // current values.
        sfc.refresh();
        stc.refresh();
        if (const auto why = refusal(&stc)) return R::refused(*why);
        saved.scode = sfc.text(sc_sf::sf_scode);
        saved.sf_recno = sfc.recno();
        // The price stamp moves only when the rounded retail price or its per quantity differs
        // from the stored one: 9.99 typed again over a stored 9.99 leaves the old date. Other
        // changes touch only the general update stamp.
        if (stc.number(sc_st::st_retail) != f.retail.round(2) || stc.number(sc_st::st_retper) != f.retper.round(2)) {
            fields.emplace_back(sc_st::st_pudate, Value(today));
            fields.emplace_back(sc_st::st_putype, Value(Decimal(1)));
        }
        // Has to be built before the replace below, while the cursor still gives the old values.
        fields.emplace_back(sc_st::st_log, Value(change_log(c, stc, f)));
        sfc.replace(described);
        stc.replace(fields);
    }
    // The list cost goes into the item's supplier parts on every save while the flag is set.
    if (f.cstsup) {
        db::Cursor& mcc = t.open("sc_mc");
        mcc.set_order(sc_mc::by_item_supplier);
        const Decimal cost = f.cost.round(2), per = f.cstper.round(2);
        std::vector<std::pair<int64_t, std::vector<db::Assignment>>> parts;
        mcc.scan(saved.scode, [&](db::Cursor& r) {
            const Decimal part_per = r.number(sc_mc::mc_costper);
            // Converts the cost from the item's per quantity to the part's. A cost of 12.00 per 10
            // becomes 12 / 10 * 1 = 1.20 for a part costed per 1, and 120.00 for one per 100. With
            // equal quantities the cost is taken as it is, so no rounding enters through the
            // division.
            const Decimal pcost = part_per == per ? cost : (cost / per_or_one(per) * part_per).round(4);
            parts.push_back({r.recno(), {{sc_mc::mc_pcost, Value(pcost)}, {sc_mc::mc_pdate, Value(today)}}});
            return true;
        });
        // The parts are rewritten by record number after the scan, so the records are not changed
        // while the scan is reading them.
        for (const auto& [rec, v] : parts) mcc.replace_at(rec, v);
    }
    // Clone choices count only for a new item; when a stored item is saved they are ignored.
    if (is_new && clone) {
        const std::string from = code8(clone->scode);
        if (clone->suppliers) copy_records(t.open("sc_mc"), sc_mc::by_item_supplier, from, sc_mc::mc_scode, saved.scode);
        // Associated and alternative items share the sc_xr table and differ in the type letter at
        // the front of the key, "A" here and "E" below, so each choice copies its own kind alone.
        if (clone->associated)
            copy_records(t.open("sc_xr"), sc_xr::by_type_item, "A" + from, sc_xr::xr_scode, saved.scode);
        if (clone->alternatives)
            copy_records(t.open("sc_xr"), sc_xr::by_type_item, "E" + from, sc_xr::xr_scode, saved.scode);
        if (clone->special_prices) copy_records(t.open("sc_sp"), sc_sp::by_item_account, from, sc_sp::sp_scode, saved.scode);
    }
    // Item, supplier costs and copied records become permanent together; a failure that leaves the
    // function before this point must not leave a part of them behind.
    tx.commit();
    return saved;
}

}  // namespace acc::stock
