// Finding items by stock code, bar code and internal code, and adding new items.
#include <algorithm>
#include <unordered_set>

#include "frame/procs/codes.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"

namespace acc::stock {

using namespace detail;

namespace {

// A code lookup: `field` of the record that `key` finds in `order`, or blanks of `width`.
std::string code_lookup(const Book& c, std::string_view table, const db::IndexOrder& order, std::string_view key,
                        std::string_view field, size_t width, bool lpointtorec) {
    // The result has the full `width` even when the key is empty or not found, so callers must
    // trim it before testing for blank.
    const std::string blank(width, ' ');
    if (key.empty()) return blank;
    auto read = [&](db::Cursor& cur) {
        cur.set_order(order);
        return cur.seek(key) ? text::pad_right(cur.text(field), width) : blank;
    };
    // With `lpointtorec` the search moves the session's own cursor of the table, which stays on
    // the record found for the caller to go on reading; otherwise the table is only visited.
    if (lpointtorec) {
        frame::KeepSelection keep(c.data);
        return read(c.data.get(table));
    }
    frame::TableVisit visit(c, table);
    return read(*visit);
}

// From the sc_sf record `sfc` stands on: the item it is, following an alias one step.
// False when the alias's item is missing.
bool follow_alias(db::Cursor& sfc) {
    // An alias that names no item is taken as an item itself.
    if (sfc.trimmed(sc_sf::sf_status) != "S" || sfc.trimmed(sc_sf::sf_xcode).empty()) return true;
    // Moves the cursor from the alias to its item. Only one step is taken: if that record is an
    // alias too, it is not followed further.
    return seek_exact(sfc, sc_sf::by_code, sfc.text(sc_sf::sf_xcode));
}

}  // namespace

// Calls `fn` once for each item found, with its code as value 0 and the asked fields from value 1
// on. The calls do not follow the order of `scodes`, and a code without a data record gets none.
void sc_read_items(const Book& c, const std::vector<std::string>& scodes, const std::vector<std::string_view>& fields,
                   const std::function<void(const std::vector<Value>&)>& fn) {
    if (scodes.empty()) return;
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    const db::TableDef& def = stc.def();
    // The width comes from the table's definition, so the keys compare equal to the codes as
    // stored.
    const auto width = static_cast<size_t>(def.fields.at(static_cast<size_t>(def.field_index(sc_st::st_scode))).width);
    std::vector<std::string> keys;
    keys.reserve(scodes.size());
    for (const std::string& s : scodes) keys.push_back(text::pad_right(s, width));
    // Sorted so that repeated codes stand together and unique can drop them; a code asked for
    // twice is reported once.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::string_view> named = {sc_st::st_scode};
    named.insert(named.end(), fields.begin(), fields.end());
    // A record read by its code costs about what three read in record order do.
    if (keys.size() * 3 < static_cast<size_t>(stc.reccount())) {
        // With 10,000 records, 3,333 codes (9,999) are read by key, while 3,334 (10,002) are
        // picked out of a pass over the whole table.
        stc.set_order(sc_st::by_code);
        stc.read_keys_fields(keys, named, [&](int64_t, const std::vector<Value>& v) {
            fn(v);
            return true;
        });
        return;
    }
    // The set holds views into `keys`, which must stay unchanged until the scan is over.
    const std::unordered_set<std::string_view> asked(keys.begin(), keys.end());
    stc.scan_storage(named, [&](int64_t, const std::vector<Value>& v) {
        if (asked.count(v[0].text())) fn(v);
        return true;
    });
}

// Rows are laid out as in sc_read_items, the code first, but come in storage order and without a
// filter.
void sc_read_every_item(const Book& c, const std::vector<std::string_view>& fields,
                        const std::function<void(const std::vector<Value>&)>& fn) {
    frame::Borrowed tables(c);
    std::vector<std::string_view> named = {sc_st::st_scode};
    named.insert(named.end(), fields.begin(), fields.end());
    tables.open("sc_st").scan_storage(named, [&](int64_t, const std::vector<Value>& v) {
        fn(v);
        return true;
    });
}

int64_t sc_item_records(const Book& c) {
    frame::Borrowed tables(c);
    return tables.open("sc_st").reccount();
}

// These four lookups read the record of the code as given and do not follow an alias: the stock
// code of an alias gives the alias's own internal code. sc_locate_item is the one that leads on to
// the item.
std::string get_sc_sku(const Book& c, std::string_view cscode, bool lpointtorec) {
    return code_lookup(c, "sc_sf", sc_sf::by_code, cscode, sc_sf::sf_sku, 20, lpointtorec);
}
std::string get_sc_scode(const Book& c, std::string_view csku, bool lpointtorec) {
    return code_lookup(c, "sc_sf", sc_sf::by_sku, csku, sc_sf::sf_scode, 8, lpointtorec);
}
std::string get_sc_desc(const Book& c, std::string_view cscode, bool lpointtorec) {
    return code_lookup(c, "sc_sf", sc_sf::by_code, cscode, sc_sf::sf_desc, 45, lpointtorec);
}
std::string get_sc_barcode(const Book& c, std::string_view cscode, bool lpointtorec) {
    return code_lookup(c, "sc_st", sc_st::by_code, cscode, sc_st::st_barcode, 30, lpointtorec);
}

// Goes from the bar code to the data record, from its code to the code record, and over an alias
// to the item. When true, the session's sc_sf cursor stands on that item, which is where callers
// read it.
bool sc_bar_code(const Book& c, std::string_view cbarcode) {
    db::Cursor& sfc = c.data.get("sc_sf");
    const std::string code = text::trim(cbarcode);
    bool found = false;
    // With the company's bar code option off, or a blank code, nothing is searched and the cursor
    // is not moved.
    if (c.company().app_sc_bar_code && !code.empty()) {
        frame::Borrowed tables(c.data);
        db::Cursor& stc = tables.open("sc_st");
        if (seek_exact(stc, sc_st::by_barcode, code) && seek_exact(sfc, sc_sf::by_code, stc.text(sc_st::st_scode)))
            found = follow_alias(sfc);
    }
    // Done whatever the outcome, so callers find sc_sf selected after a miss too.
    c.data.select("sc_sf");
    return found;
}

// Places both session cursors, sc_sf and sc_st, on the item. True means that both its records were
// found, so a caller may read either.
bool sc_locate_item(const Book& c, std::string_view csku) {
    db::Cursor& sfc = c.data.get("sc_sf");
    db::Cursor& stc = c.data.get("sc_st");
    const std::string sku = text::upper(text::trim(csku));
    std::string code;
    if (!sku.empty()) {
        if (seek_exact(sfc, sc_sf::by_sku, sku)) {
            // When the alias's item is missing the code stays empty and the result is false; the
            // text is not tried as a bar code then, since it was found as a stock code.
            if (follow_alias(sfc)) code = sfc.text(sc_sf::sf_scode);
        } else if (sc_bar_code(c, sku)) {
            code = sfc.text(sc_sf::sf_scode);
        }
    }
    // An item with a code record but no data record counts as not found, although the sc_sf cursor
    // already stands on it.
    const bool found = !code.empty() && seek_exact(stc, sc_st::by_code, code);
    c.data.select("sc_sf");
    return found;
}

std::string sc_stock_item_details(bool basic, int screen_width, int form_width) {
    if (basic) return "sc_stock_details_basic";
    // A screen exactly as wide as the form gets the second layout; only a narrower one gets the
    // first.
    return screen_width < form_width ? "sc_stock_details_1" : "sc_stock_details_2";
}

namespace {

// Writes a new item's data record from fixed starting values and the defaults kept in ac_st. It
// opens no transaction, so both callers start theirs first.
void append_data_record(const Book& c, db::Cursor& stc, db::Cursor& acst, std::string_view cscode) {
    namespace ac_st = data::ac_st;
    // Each default is a record of its own in ac_st, so the cursor moves to the slot and the value
    // is read before the next one is asked for. Texts are cut to 8 characters.
    auto str8 = [&](data::TextSlot s) {
        acst.go(s);
        return text::left(acst.text("st_str"), 8);
    };
    auto num = [&](data::NumberSlot s) {
        acst.go(s);
        return acst.number("st_num");
    };
    // The supplier cost default is kept as a number: 0 gives "N" and any other value "Y".
    stc.append({{sc_st::st_scode, Value(cscode)},
                {sc_st::st_type, Value(Decimal(1))},
                {sc_st::st_kit, Value("N")},
                {sc_st::st_control, Value(c.basic ? "N" : "Y")},  // not stock-controlled in the basic edition
                {sc_st::st_nsi, Value("Y")},
                {sc_st::st_isa, Value("Y")},
                {sc_st::st_sell, Value("Y")},
                {sc_st::st_uoi, Value(Decimal(1))},
                {sc_st::st_retper, Value(Decimal(1))},
                {sc_st::st_cstper, Value(Decimal(1))},
                {sc_st::st_qty_unt, Value(str8(ac_st::sc_default_unit))},
                {sc_st::st_sacode, Value(str8(ac_st::sc_default_sales_analysis))},
                {sc_st::st_pacode, Value(str8(ac_st::sc_default_purchase_analysis))},
                {sc_st::st_sdcode, Value(str8(ac_st::sc_default_sales_discount))},
                {sc_st::st_pdcode, Value(str8(ac_st::sc_default_purchase_discount))},
                {sc_st::st_ctype, Value(num(ac_st::sc_default_commission_type))},
                {sc_st::st_comm, Value(num(ac_st::sc_default_commission))},
                {sc_st::st_taxcode, Value(num(ac_st::sc_engine_item_tax_code))},
                {sc_st::st_cstsup, Value(num(ac_st::sc_default_update_supplier_cost).is_zero() ? "N" : "Y")},
                {sc_st::st_log, Value(frame::add_log(c, "", "Item created on system"))},
                {sc_st::st_cdate, Value(c.now().date())},
                {sc_st::st_cwho, Value(text::left(c.user, 6))}});
}

}  // namespace

// Appends without looking for an existing record, so the caller must know that the code has none.
void sc_create_stock_st_record(const Book& c, std::string_view cscode) {
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    db::Cursor& acst = tables.open("ac_st");
    db::Transaction tx(stc.database());
    append_data_record(c, stc, acst, cscode);
    tx.commit();
}

// Returns the new item's internal code. The form of the stock code and the fit of the description
// are tested before any table is opened.
Result<std::string> sc_create_stock_item(const Book& c, std::string_view m_sku, std::string_view m_desc) {
    using R = Result<std::string>;
    const std::string sku = text::upper(text::trim(m_sku));
    if (const auto bad = sku_form_refusal(sku)) return R::refused(*bad);
    const Value desc(text::left(m_desc, 45));
    if (const auto misfit = db::misfit("sc_sf", {{sc_sf::sf_desc, desc}})) return R::refused(*misfit);
    frame::Borrowed tables(c);
    db::Cursor& sfc = tables.open("sc_sf");
    db::Cursor& stc = tables.open("sc_st");
    db::Cursor& acst = tables.open("ac_st");
    // An early answer for the common case, given without starting a write transaction.
    if (seek_exact(sfc, sc_sf::by_sku, sku)) return R::refused(item_text::code_exists);
    // The SKU is tested again inside the transaction, which holds the database for
    // writing from its start: of two workstations adding one SKU, one adds it.
    db::Transaction tx(sfc.database());
    if (seek_exact(sfc, sc_sf::by_sku, sku)) return R::refused(item_text::code_exists);
    // Taken only after the second test, so a refused stock code does not use up an internal code.
    const std::string code = frame::get_new_code(c, frame::counter::sc_item, data::sc_sf::by_code, sc_sf::sf_scode);
    sfc.append({{sc_sf::sf_scode, Value(code)}, {sc_sf::sf_sku, Value(sku)}, {sc_sf::sf_desc, desc}});
    // In the same transaction as the code record, so an item is not left with one record and not
    // the other; sc_locate_item needs both.
    append_data_record(c, stc, acst, code);
    tx.commit();
    return code;
}

}  // namespace acc::stock
