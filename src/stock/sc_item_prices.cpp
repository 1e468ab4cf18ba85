// The rules of the stock item window's Selling and Purchasing inputs.
#include "stock/sc_item_prices.h"

#include "data/tables_ac_fm.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace ac_cd = data::ac_cd;
namespace sc_dc = data::sc_dc;

// Turns what is typed into a price, code or flag input into an answer struct holding validity,
// texts and an optional message box. Code fields enter through check_item_code, which sends tax to
// check_tax, the sales discount to check_sales_discount and the rest to check_other; these look
// the record up with find_code. The rates of a sales discount then pass through
// band_prices_from_rates. The number and flag checks read no tables and depend on their arguments
// alone. No state is kept between calls.
constexpr const char* not_found = "[not found?]";
constexpr const char* required = "[required!]";
constexpr const char* invalid_input = "Invalid input";
constexpr size_t help_width = 250;

constexpr std::string_view rate_fields[5] = {sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5};

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

CheckMessage exclamation(std::string text) { return {std::move(text), invalid_input, CheckMessage::Kind::exclamation}; }

// The record of a code table found by its whole key, read into `out`; false when none.
struct CodeRecord {
    std::string desc, notes;
    Decimal rate1;
    BandPrices rates{};
};
// The caller must build the whole key, since its type letter and padding differ by kind. Both
// discount kinds are read from sc_dc and leave rate1 as initialised; the other kinds come from
// ac_cd and leave the five rates as initialised.
std::optional<CodeRecord> find_code(const Book& c, ItemCode kind, const std::string& key) {
    frame::Borrowed tables(c.data);
    CodeRecord r;
    if (kind == ItemCode::sales_discount || kind == ItemCode::purch_discount) {
        db::Cursor& t = tables.open("sc_dc");
        if (!seek_exact(t, sc_dc::by_type_code, key)) return std::nullopt;
        r.desc = t.text(sc_dc::dc_desc);
        r.notes = t.text(sc_dc::dc_notes);
        for (int n = 0; n < 5; ++n) r.rates[n] = t.number(rate_fields[n]);
        return r;
    }
    db::Cursor& t = tables.open("ac_cd");
    if (!seek_exact(t, ac_cd::by_type_code, key)) return std::nullopt;
    r.desc = t.text(ac_cd::cd_desc);
    r.notes = t.text(ac_cd::cd_text);
    r.rate1 = t.number(ac_cd::cd_rate1);
    return r;
}

// The tax code as its number (a typed text that is no number counts as 0).
int tax_number(std::string_view code) { return static_cast<int>(Decimal::val(text::trim(code)).trunc().to_int64()); }

CodeCheck check_tax(const Book& c, std::string_view code, bool editable) {
    CodeCheck r;
    const int n = tax_number(code);
    // Read-only, a code of 0 shows an empty description instead of the not-found text. In the
    // editable state 0 is looked up like any other number.
    if (!editable && n == 0) return r;
    // The number fills two places after the letter, so 12 gives "T12" and a single digit is padded
    // on its left.
    const auto rec = find_code(c, ItemCode::tax, "T" + text::pad_left(std::to_string(n), 2));
    if (rec) {
        r.found = true;
        r.description = rec->desc;
        const frame::CompanyContext& co = c.company();
        // When app_tax_level[1] is not empty, a found code shows its description but no help line.
        if (editable && co.app_tax_level[1].empty())
            r.help = cut(co.app_tax + ": " + text::trim(rec->desc) + "\nRate: " + rec->rate1.str(6, 2) + "%\n" + rec->notes,
                         254);
        return r;
    }
    r.description = not_found;
    if (!editable) return r;
    r.valid = false;
    r.help = c.company().app_tax + " code not found?";
    r.message = CheckMessage{c.company().app_tax + " code not found?    ", "Invalid Input", CheckMessage::Kind::exclamation};
    return r;
}

// The two analysis codes and the purchase discount code.
CodeCheck check_other(const Book& c, ItemCode kind, std::string_view typed, bool editable) {
    CodeCheck r;
    const std::string code = text::upper(text::trim(typed));
    const bool sales = kind == ItemCode::sales_analysis;
    // An empty code is wrong for sales analysis alone; the other kinds come back valid, not found
    // and with blank texts. Read-only, the required text still shows, but valid stays true.
    if (code.empty()) {
        if (sales) {
            r.description = required;
            if (editable) {
                r.valid = false;
                r.help = "Valid Sales Analysis code required.";
            }
        }
        return r;
    }
    // "S" serves both sales analysis and sales discount. The two do not collide because find_code
    // picks the table from the kind, so key and kind must be passed together.
    const char* type = kind == ItemCode::purch_analysis ? "R" : kind == ItemCode::purch_discount ? "P" : "S";
    const auto rec = find_code(c, kind, type + text::pad_right(code, 8));
    if (rec) {
        r.found = true;
        r.description = rec->desc;
        r.rates = rec->rates;
        const char* lead = kind == ItemCode::sales_analysis      ? "Sales analysis: "
                           : kind == ItemCode::purch_analysis ? "Purchase analysis: "
                           : kind == ItemCode::sales_discount    ? "Sales discount: "
                                                                 : "Purchase discount: ";
        if (editable) r.help = cut(lead + text::trim(rec->desc) + "\n" + rec->notes, help_width);
        return r;
    }
    r.description = not_found;
    if (!editable) return r;
    r.valid = false;
    r.help = kind == ItemCode::sales_analysis      ? "Sales Analysis code not found?"
             : kind == ItemCode::purch_analysis ? "Purchase analysis code not found?"
             : kind == ItemCode::sales_discount    ? "Sales discount code not found?"
                                                   : "Purchase discount code not found?";
    return r;
}

}  // namespace

// Retail 80 with a rate of 12.5 gives 80 x 0.875 = 70.00. A retail of zero is accepted and makes
// all five bands zero; only a negative one gives none.
std::optional<BandPrices> band_prices_from_rates(const Decimal& retail, const BandPrices& rates) {
    if (retail.sign() < 0) return std::nullopt;
    BandPrices out;
    for (int n = 0; n < 5; ++n) out[n] = (retail * (Decimal(1) - rates[n] / Decimal(100))).round(2);
    return out;
}

CodeCheck check_item_code(const Book& c, ItemCode kind, std::string_view code, bool editable) {
    if (kind == ItemCode::tax) return check_tax(c, code, editable);
    // Only the code part of the answer is passed on. The retail of 0 is a filler: it is not
    // negative, so no invalid-price message arises, and the zero bands made from it are dropped.
    if (kind == ItemCode::sales_discount) return check_sales_discount(c, code, Decimal(0), editable, false).code;
    return check_other(c, kind, code, editable);
}

SalesDiscountCheck check_sales_discount(const Book& c, std::string_view typed, const Decimal& retail, bool editable,
                                        bool insert) {
    SalesDiscountCheck r;
    const std::string code = text::upper(text::trim(typed));
    // Without a code the bands may be edited by hand, so they are opened for an existing item. For
    // a new item bands_read_only stays unset and the bands keep their state.
    if (code.empty()) {
        if (editable) {
            r.copy_enabled = true;
            if (!insert) r.bands_read_only = false;
        }
        return r;
    }
    // Set before the lookup, so a code that is not found makes the bands read-only too, with no
    // new prices computed.
    if (editable) r.bands_read_only = true;
    r.code = check_other(c, ItemCode::sales_discount, code, editable);
    if (!r.code.found) return r;
    r.bands = band_prices_from_rates(retail, r.code.rates);
    // Read-only, a negative retail simply yields no bands and no message.
    if (!r.bands && editable)
        r.message = CheckMessage{"Discounted price bands not re-calculated because 'Our Price' is not valid.  ",
                                 "Invalid price", CheckMessage::Kind::stop};
    return r;
}

// An input can be refused with a box, marked invalid without one, or left valid with a question.
// Retail shows all of these: -1 is refused, 0 is silently invalid when mandatory and otherwise
// asks about a free item, and 5 sets recompute_bands.
InputCheck check_details_number(DetailsInput input, const Decimal& v, bool retail_mandatory) {
    InputCheck r;
    auto refuse = [&](const char* text) {
        r.valid = false;
        r.message = exclamation(text);
    };
    const CheckMessage free_item{"Is this item for free?  ", "Check input", CheckMessage::Kind::question};
    switch (input) {
        case DetailsInput::retail:
            if (v.sign() < 0)
                refuse("Can not have a negative price.  ");
            else if (v.is_zero() && retail_mandatory)
                r.valid = false;
            else if (v.is_zero())
                r.message = free_item;
            else
                r.recompute_bands = true;
            break;
        case DetailsInput::band:
            if (v.sign() < 0)
                refuse("Can not have a negative price.  ");
            else if (v.is_zero())
                r.message = free_item;
            break;
        case DetailsInput::retail_per:
            // The two "per" inputs and the unit of issue refuse zero as well as negatives, whereas
            // surcharge, commission, quantities and cost accept zero.
            if (v.sign() <= 0) refuse("Value must be larger than zero.  Usually it's 1 ");
            break;
        case DetailsInput::uoi:
            if (v.sign() <= 0) refuse("Value must be larger than zero. Usually it's 1  ");
            break;
        case DetailsInput::cost_per:
            if (v.sign() <= 0) refuse("'Price Per' must be larger than zero.  Usually it's 1.  ");
            break;
        case DetailsInput::surcharge:
            if (v.sign() < 0) refuse("Surcharge must be zero or larger.  ");
            break;
        case DetailsInput::commission:
            if (v.sign() < 0) refuse("Commission amount/rate must be zero or larger.  ");
            break;
        case DetailsInput::qty_min:
            if (v.sign() < 0) refuse("Minimum quantity must be zero or larger.  ");
            break;
        case DetailsInput::qty_max:
            if (v.sign() < 0) refuse("Maximum quantity must be zero or larger.  ");
            break;
        case DetailsInput::qty_ord:
            if (v.sign() < 0) refuse("Re-order level must be zero or larger.  ");
            break;
        case DetailsInput::cost:
            if (v.sign() < 0) refuse("Cost price must be zero or larger.  ");
            break;
        case DetailsInput::comm_type:
            // Index 0, nothing chosen, is refused here; 1 and 3 are both accepted.
            if (v < Decimal(1) || v > Decimal(3))
                refuse("Please click on the down arrow to the right of the input field to select from the drop down "
                       "list.  ");
            break;
        // The Y/N inputs have no numeric rule and come back valid; check_details_flag is the one
        // that judges them.
        case DetailsInput::sell:
        case DetailsInput::nsi:
        case DetailsInput::isa:
            break;
    }
    return r;
}

// The value is trimmed and upper-cased first, so " y " passes, while empty text is refused. Inputs
// other than nsi and isa get the general wording.
InputCheck check_details_flag(DetailsInput input, std::string_view value) {
    InputCheck r;
    const std::string v = text::upper(text::trim(value));
    if (v == "Y" || v == "N") return r;
    r.valid = false;
    r.message = exclamation(input == DetailsInput::nsi   ? "Non-stock item?  You must answer 'Y' or 'N'  "
                            : input == DetailsInput::isa ? "Is the item still available?  You must answer 'Y' or 'N'  "
                                                         : "You must answer 'Y' or 'N'    ");
    return r;
}

// Only zero is tested, so a negative amount is not marked by this check; check_details_number
// refuses it.
bool retail_typing_invalid(const Decimal& value, bool retail_mandatory) { return retail_mandatory && value.is_zero(); }

}  // namespace acc::stock
