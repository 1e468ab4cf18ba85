// The rules of the stock item window's header.
#include "stock/sc_item_find.h"

#include "frame/procs/settings.h"
#include "platform/sys/text.h"
#include "stock/sc_internal.h"
#include "stock/sc_settings.h"

namespace acc::stock {

using namespace detail;

namespace {

constexpr size_t sku_width = 20;

std::string typed_sku(std::string_view typed) { return text::upper(text::trim(typed)); }

CheckMessage exclamation(std::string text) { return {std::move(text), "Invalid input", CheckMessage::Kind::exclamation}; }

}  // namespace

int64_t stock_code_record(const Book& c, std::string_view sku) {
    const std::string code = typed_sku(sku);
    if (code.empty() || code.size() > sku_width) return 0;
    frame::TableVisit sfc(c, "sc_sf");
    return seek_exact(*sfc, sf::by_sku, code) ? sfc->recno() : 0;
}

StockCodeCheck check_stock_code(const Book& c, HeaderMode mode, std::string_view typed, std::string_view own_sku,
                                Leaving leaving) {
    StockCodeCheck r;
    if (leaving == Leaving::help) {
        r.answer = CodeAnswer::ignore;
        return r;
    }
    const std::string code = typed_sku(typed);
    switch (mode) {
        case HeaderMode::new_item: {
            r.disable_save = true;
            if (leaving == Leaving::clear || leaving == Leaving::ok) return r;
            if (code.empty()) {
                r.answer = CodeAnswer::refuse;
                return r;
            }
            frame::TableVisit sfc(c, "sc_sf");
            if (code.size() <= sku_width && seek_exact(*sfc, sf::by_sku, code)) {
                r.answer = CodeAnswer::refuse;
                r.message = "Stock item with that code already exists, you must use a unique code.\n\n(Existing item: " +
                            text::trim(sfc->text(sf::sf_desc)) + ")";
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
            if (leaving == Leaving::chge || code == typed_sku(own_sku)) return r;
            r.answer = CodeAnswer::find;
            return r;
        case HeaderMode::empty:
            if (leaving != Leaving::tab_or_enter || code.empty()) return r;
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
    if (code.size() <= sku_width && seek_exact(sfc, sf::by_sku, code)) {
        r.sku = text::trim(sfc.text(sf::sf_sku));
        return r;
    }
    if (sc_bar_code(c, code)) {
        r.sku = text::trim(sfc.text(sf::sf_sku));
        return r;
    }
    r.picker = true;
    r.start = code;
    return r;
}

std::optional<Step> step_stock_code(const Book& c, int64_t recno, int direction) {
    frame::TableVisit sfc(c, "sc_sf");
    if (recno < 1 || recno > sfc->reccount()) return std::nullopt;
    sfc->set_order(sf::by_sku);
    if (!sfc->go(recno) || sfc->deleted()) return std::nullopt;
    sfc->skip(direction < 0 ? -1 : 1);
    if (sfc->eof() || sfc->bof() || sfc->recno() == recno) return std::nullopt;
    return Step{text::trim(sfc->text(sf::sf_sku)), sfc->recno()};
}

int ItemDefaults::tax_code(int item_type) const {
    return tax_code_on_choice(item_type).value_or(0);
}

std::optional<int> ItemDefaults::tax_code_on_choice(int item_type) const {
    const std::string& t = item_type == 2 ? services_tax : goods_tax;
    if (text::trim(t).empty()) return std::nullopt;
    return static_cast<int>(Decimal::val(text::trim(t)).trunc().to_int64());
}

ItemDefaults item_defaults(const Book& c) {
    nominal::SlotValues loaded;
    const StockSettings s = load_stock_settings(c, loaded);
    ItemDefaults d;
    d.unit = text::trim(s.default_unit);
    d.sales_analysis = text::trim(s.sales_analysis);
    d.purchase_analysis = text::trim(s.purchase_analysis);
    d.sales_discount = text::trim(s.sales_discount);
    d.purchase_discount = text::trim(s.purchase_discount);
    d.commission = s.commission;
    d.commission_type = s.commission_type;
    d.update_supplier_cost = s.update_supplier_records;
    d.goods_tax = s.goods_tax;
    d.services_tax = s.services_tax;
    d.description_mandatory = s.mandatory[0];
    d.commodity_mandatory = s.mandatory[1];
    d.retail_mandatory = s.mandatory[2];
    d.weight_unit = text::trim(s.weight_unit);
    d.solvent_unit = text::trim(s.solvent_unit);
    d.retail_includes_tax = text::upper(text::trim(s.retail_includes_tax)).starts_with("Y");
    const std::string captions = frame::read_setting(c, data::ac_st::sc_band_captions_1);
    for (size_t n = 0; n < 5; ++n)
        d.band_captions[n] = text::trim(captions.size() > n * 8 ? captions.substr(n * 8, 8) : std::string());
    return d;
}

InputCheck check_header_number(HeaderInput input, const Decimal& value) {
    InputCheck r;
    if (input == HeaderInput::item_type) {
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
    for (const std::string& l : lines) out += text::pad_right(l.substr(0, std::min<size_t>(l.size(), 45)), 45);
    return out;
}

std::optional<std::array<std::string, 5>> split_description_lines(std::string_view joined) {
    if (joined.size() != 225) return std::nullopt;
    std::array<std::string, 5> lines;
    for (size_t n = 0; n < 5; ++n) lines[n] = text::rtrim(joined.substr(n * 45, 45));
    return lines;
}

}  // namespace acc::stock
