// Sales discount codes: read, and the checks of a save and a delete; stock writes them.
#include "sales/sl_discount.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "stock/sc_ledger_calls.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sc_dc = data::sc_dc;
using company::Area;

// These four tables run in step: entry k of each names the column for slot k of the matching array
// in SalesDiscountCode, so their order must stay 1 to 5 for the read loop to fill the right slots.
constexpr std::string_view rates[] = {sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5};
constexpr std::string_view marks[] = {sc_dc::dc_mark1, sc_dc::dc_mark2, sc_dc::dc_mark3, sc_dc::dc_mark4, sc_dc::dc_mark5};
constexpr std::string_view qtybs[] = {sc_dc::dc_qtyb1, sc_dc::dc_qtyb2, sc_dc::dc_qtyb3, sc_dc::dc_qtyb4, sc_dc::dc_qtyb5};
constexpr std::string_view qrtes[] = {sc_dc::dc_qrte1, sc_dc::dc_qrte2, sc_dc::dc_qrte3, sc_dc::dc_qrte4, sc_dc::dc_qrte5};

// The key is the type letter followed by the code, trimmed, upper-cased and padded to eight: " ab1
// " becomes "SAB1" and five spaces, nine characters in all.
std::string key_of(std::string_view code) { return "S" + text::pad_right(text::upper(text::trim(code)), 8); }

// The five flags as stored ("Y" / "N"); none when one of them is neither.
std::optional<std::string> flags(std::string_view five) {
    std::string out;
    for (size_t k = 0; k < 5; ++k) {
        // A position past the end of the input is passed as empty and so counts as "N": "yn" gives
        // "YNNNN". Characters after the fifth are ignored.
        const std::optional<char> f = sl_discount_flag(k < five.size() ? five.substr(k, 1) : std::string_view());
        if (!f) return std::nullopt;
        out += *f;
    }
    return out;
}

}  // namespace

// Blank and "N" both mean no, in either case; an empty result means the flag is invalid, not that
// it is off.
std::optional<char> sl_discount_flag(std::string_view flag) {
    const std::string f = text::upper(text::trim(flag));
    if (f.empty() || f == "N") return 'N';
    if (f == "Y") return 'Y';
    return std::nullopt;
}

// Gives nothing for a blank code, before the table is opened, and nothing for a code that is not
// on file.
std::optional<SalesDiscountCode> sl_read_sales_discount(const Book& c, std::string_view code) {
    if (text::trim(code).empty()) return std::nullopt;
    frame::TableVisit dc(c, "sc_dc");
    dc->set_order(sc_dc::by_type_code);
    if (!dc->seek_exact(key_of(code))) return std::nullopt;
    SalesDiscountCode d;
    d.code = dc->trimmed(sc_dc::dc_dcode);
    d.desc = dc->trimmed(sc_dc::dc_desc);
    for (int k = 0; k < 5; ++k) {
        d.rate[k] = dc->number(rates[k]);
        d.mark[k] = dc->number(marks[k]);
        d.qtyb[k] = dc->number(qtybs[k]);
        d.qrte[k] = dc->number(qrtes[k]);
    }
    // The flag strings are read untrimmed because each flag is known by its position; losing a
    // leading blank would shift the rest down a slot.
    d.rateqb = dc->text(sc_dc::dc_rateqb);
    d.markqb = dc->text(sc_dc::dc_markqb);
    d.mmeth = static_cast<int>(dc->integer(sc_dc::dc_mmeth));
    d.notes = dc->text(sc_dc::dc_notes);
    d.cdate = dc->date(sc_dc::dc_cdate), d.udate = dc->date(sc_dc::dc_udate);
    d.cwho = dc->trimmed(sc_dc::dc_cwho), d.uwho = dc->trimmed(sc_dc::dc_uwho);
    return d;
}

// Every check here comes before the write, so a refusal from one of them leaves the table as it
// was.
Result<bool> sl_save_sales_discount(const Book& c, const SalesDiscountCode& d, bool is_new) {
    if (c.rights().view_only(Area::stock)) return Result<bool>::refused(discount_text::view_only);
    const std::string code = text::upper(text::trim(d.code));
    if (code.empty()) return Result<bool>::refused(discount_text::not_found);
    // Both strings are normalised first, but the discount flags are tested first: when both are
    // bad, only the discount message is returned.
    const std::optional<std::string> rateqb = flags(d.rateqb), markqb = flags(d.markqb);
    if (!rateqb) return Result<bool>::refused(discount_text::flag_discount);
    if (!markqb) return Result<bool>::refused(discount_text::flag_markup);
    if (d.mmeth < 1 || d.mmeth > 5) return Result<bool>::refused(discount_text::invalid_method);

    // The type "S" must match the letter key_of puts in front, or a saved code would not be found
    // by the read.
    stock::DiscountCode w;
    w.type = "S", w.code = code, w.desc = d.desc, w.rateqb = *rateqb, w.markqb = *markqb;
    w.mmeth = d.mmeth, w.notes = d.notes;
    for (int k = 0; k < 5; ++k) {
        w.rate[k] = d.rate[k];
        w.mark[k] = d.mark[k];
        w.qtyb[k] = d.qtyb[k];
        w.qrte[k] = d.qrte[k];
    }
    switch (stock::sc_write_discount_code(c, w, is_new)) {
        case stock::CodeWrite::exists: return Result<bool>::refused(discount_text::exists);
        case stock::CodeWrite::not_found: return Result<bool>::refused(discount_text::not_found);
        case stock::CodeWrite::written: break;
    }
    return true;
}

Result<bool> sl_delete_sales_discount(const Book& c, std::string_view code) {
    if (!c.rights().may_delete(Area::stock)) return Result<bool>::refused(discount_text::no_delete);
    const stock::CodeRemoval removal = stock::sc_remove_discount_code(c, "S", code);
    if (!removal.found) return Result<bool>::refused(discount_text::not_found);
    const int64_t users = removal.users;
    // The count decides the refusal and its wording: 1 gives "1 stock item", 3 gives "3 stock
    // items".
    if (users > 0)
        return Result<bool>::refused("This sales discount code is used by " + std::to_string(users) +
                                     (users == 1 ? " stock item" : " stock items") + " and can not be deleted.");
    return true;
}

}  // namespace acc::sales
