// The rules of the stock item window's header.
#include "stock/sc_item_find.h"

#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

// Turns typed or scanned codes into answers for the caller by looking them up in sc_sf and sc_st.
// check_stock_code only decides whether a code is accepted, refused or to be searched for;
// resolve_stock_code does the search, and sc_typed_item builds on it to reach a usable item
// record. Typed stock codes are trimmed and upper-cased before they are compared, while the two
// bar code lookups at the end keep the case they are given. The remaining functions check or
// reshape values without touching a table.
constexpr size_t sku_width = 20;

std::string typed_sku(std::string_view typed) { return text::upper(text::trim(typed)); }

CheckMessage exclamation(std::string text) { return {std::move(text), "Invalid input", CheckMessage::Kind::exclamation}; }

}  // namespace

StockCodeCheck check_stock_code(const Book& c, HeaderMode mode, std::string_view typed, std::string_view own_sku,
                                Leaving leaving) {
    StockCodeCheck r;
    // Help is tested before the mode, so asking for it neither disables Save nor runs a lookup.
    if (leaving == Leaving::help) {
        r.answer = CodeAnswer::ignore;
        return r;
    }
    const std::string code = typed_sku(typed);
    switch (mode) {
        case HeaderMode::new_item: {
            r.disable_save = true;
            // This comes before the empty and form checks, so Clear and OK can be reached whatever
            // the field holds. The answer stays at its default, accept, with Save disabled.
            if (leaving == Leaving::clear || leaving == Leaving::ok) return r;
            if (code.empty()) {
                r.answer = CodeAnswer::refuse;
                return r;
            }
            if (const auto bad = sku_form_refusal(code)) {
                r.answer = CodeAnswer::refuse;
                r.message = *bad;
                return r;
            }
            frame::TableVisit sfc(c, "sc_sf");
            // The form check runs first, so a malformed code gets its own message and is never
            // searched for.
            if (seek_exact(*sfc, sc_sf::by_sku, code)) {
                r.answer = CodeAnswer::refuse;
                r.message = "Stock item with that code already exists, you must use a unique code.\n\n(Existing item: " +
                            text::trim(sfc->text(sc_sf::sf_desc)) + ")";
                return r;
            }
            r.answer = CodeAnswer::accept_new;
            return r;
        }
        case HeaderMode::existing:
            if (code.empty()) {
                r.disable_save = true;
                return r;
            }
            // Both sides are normalised, so " ab1 " typed over "AB1" counts as unchanged and
            // starts no search.
            if (leaving == Leaving::chge || code == typed_sku(own_sku)) return r;
            r.answer = CodeAnswer::find;
            return r;
        case HeaderMode::empty:
            if (code.empty()) return r;
            r.answer = CodeAnswer::find;
            return r;
    }
    return r;
}

Resolution resolve_stock_code(const Book& c, std::string_view typed) {
    Resolution r;
    const std::string code = typed_sku(typed);
    if (code.empty()) {
        r.picker = true;
        return r;
    }
    frame::Borrowed tables(c.data);
    db::Cursor& sfc = tables.open("sc_sf");
    // A code longer than a stock code can be skips this lookup but still gets its chance as a bar
    // code.
    if (text::length(code) <= sku_width && seek_exact(sfc, sc_sf::by_sku, code)) {
        r.sku = text::trim(sfc.text(sc_sf::sf_sku));
        return r;
    }
    // The stock code is read from sfc straight after this call, so the branch depends on
    // sc_bar_code leaving the sc_sf cursor on the item it found.
    if (sc_bar_code(c, code)) {
        r.sku = text::trim(sfc.text(sc_sf::sf_sku));
        return r;
    }
    r.picker = true;
    r.start = code;
    return r;
}

std::optional<StockCodeRecord> sc_typed_item(const Book& c, std::string_view typed) {
    const std::string code = text::upper(text::trim(typed));
    // The direct lookup saves the full resolution for codes that are not stock codes. A picker
    // answer has an empty sku, so it ends here as no record.
    std::optional<StockCodeRecord> rec = sc_item_by_sku(c, code);
    if (!rec) {
        const Resolution r = resolve_stock_code(c, code);
        if (!r.sku.empty()) rec = sc_item_by_sku(c, r.sku);
    }
    // One step is followed: the record that xcode leads to is returned without being tested for
    // being an alias itself.
    if (rec && rec->alias()) rec = sc_item_code_record(c, rec->xcode);
    return rec;
}

std::string sku_of_bar_code(const Book& c, std::string_view barcode) {
    const std::string code = text::trim(barcode);
    if (code.empty() || code.size() > 30) return {};
    frame::Borrowed tables(c.data);
    db::Cursor& stc = tables.open("sc_st");
    db::Cursor& sfc = tables.open("sc_sf");
    // The order matters: the sc_st record found by bar code supplies the item code for the sc_sf
    // lookup.
    if (!seek_exact(stc, sc_st::by_barcode, code) || !seek_exact(sfc, sc_sf::by_code, stc.text(sc_st::st_scode))) return {};
    return text::trim(sfc.text(sc_sf::sf_sku));
}

ScannedItem scanned_item(const Book& c, std::string_view scanned) {
    ScannedItem r;
    frame::Borrowed tables(c.data);
    db::Cursor& stc = tables.open("sc_st");
    stc.set_order(sc_st::by_barcode);
    // Cutting before padding makes the search key 15 characters wide for short and long scans
    // alike.
    if (!stc.seek(text::pad_right(text::left(scanned, 15), 15))) return r;
    r.found = true;
    r.scode = text::trim(stc.text(sc_st::st_scode));
    db::Cursor& sfc = tables.open("sc_sf");
    // found and scode are already set, so an item with no sc_sf record still comes back with its
    // item code.
    if (seek_exact(sfc, sc_sf::by_code, stc.text(sc_st::st_scode))) r.sku = text::trim(sfc.text(sc_sf::sf_sku));
    return r;
}

InputCheck check_header_number(HeaderInput input, const Decimal& value) {
    InputCheck r;
    if (input == HeaderInput::item_type) {
        // Index 0, nothing chosen, is refused here, whereas a weight of 0 passes the other branch.
        if (value < Decimal(1) || value > Decimal(2)) {
            r.valid = false;
            r.message = exclamation("Please click on the down arrow to the right of the input field to select from the list.");
        }
    } else if (value.sign() < 0) {
        r.valid = false;
        r.message = exclamation("Value must be zero or larger.");
    }
    return r;
}

// The input goes unnamed because the same rule serves each flag: "y " passes, an empty value does
// not.
InputCheck check_header_flag(HeaderInput, std::string_view value) {
    InputCheck r;
    const std::string v = text::upper(text::trim(value));
    if (v == "Y" || v == "N") return r;
    r.valid = false;
    r.message = exclamation("You must answer 'Y' or 'N'");
    return r;
}

std::string join_description_lines(const std::array<std::string, 5>& lines) {
    std::string out;
    // Each line is cut and then padded, so in plain ASCII text line n starts at n * 45, just where
    // split_description_lines cuts.
    for (const std::string& l : lines) out += text::pad_right(l.substr(0, std::min<size_t>(l.size(), 45)), 45);
    return out;
}

std::optional<std::array<std::string, 5>> split_description_lines(std::string_view joined) {
    // The exact length, 5 * 45, keeps the last cut, at offset 180, within the text. Trimming then
    // removes the padding, so blanks typed at a line's end are not kept.
    if (joined.size() != 225) return std::nullopt;
    std::array<std::string, 5> lines;
    for (size_t n = 0; n < 5; ++n) lines[n] = text::rtrim(joined.substr(n * 45, 45));
    return lines;
}

}  // namespace acc::stock
