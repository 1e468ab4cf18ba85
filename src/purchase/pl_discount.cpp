// Purchase discount codes: read, and the checks of a save and a delete; stock writes them.
#include "purchase/pl_discount.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "sales/sl_discount.h"
#include "stock/sc_ledger_calls.h"

namespace acc::purchase {

namespace {
namespace sc_dc = data::sc_dc;
using company::Area;
namespace T = purchase_discount_text;
}  // namespace

// Looks the code up in sc_dc under type "P" and copies the record out. A blank code or one not on
// file gives nullopt, so the caller must test the result before using it.
std::optional<PurchaseDiscountCode> pl_read_purchase_discount(const Book& c, std::string_view code) {
    if (text::trim(code).empty()) return std::nullopt;
    frame::TableVisit dc(c, "sc_dc");
    dc->set_order(sc_dc::by_type_code);
    // The key is the type letter and the code in upper case, padded to 8: " ab1 " is sought as
    // "PAB1" and five spaces. Without the padding the exact seek would not line up with the type
    // and code order.
    if (!dc->seek_exact("P" + text::pad_right(text::upper(text::trim(code)), 8))) return std::nullopt;
    const std::string_view rates[] = {sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4, sc_dc::dc_rate5};
    const std::string_view qtybs[] = {sc_dc::dc_qtyb1, sc_dc::dc_qtyb2, sc_dc::dc_qtyb3, sc_dc::dc_qtyb4, sc_dc::dc_qtyb5};
    const std::string_view qrtes[] = {sc_dc::dc_qrte1, sc_dc::dc_qrte2, sc_dc::dc_qrte3, sc_dc::dc_qrte4, sc_dc::dc_qrte5};
    PurchaseDiscountCode d;
    d.code = dc->trimmed(sc_dc::dc_dcode);
    d.desc = dc->trimmed(sc_dc::dc_desc);
    for (int k = 0; k < 5; ++k) {
        d.rate[k] = dc->number(rates[k]);
        d.qtyb[k] = dc->number(qtybs[k]);
        d.qrte[k] = dc->number(qrtes[k]);
    }
    // Taken untrimmed because position matters: character k is the flag of rate k, and a leading
    // blank cut off would shift the rest.
    d.rateqb = dc->text(sc_dc::dc_rateqb);
    d.notes = dc->text(sc_dc::dc_notes);
    d.cdate = dc->date(sc_dc::dc_cdate), d.udate = dc->date(sc_dc::dc_udate);
    d.cwho = dc->trimmed(sc_dc::dc_cwho), d.uwho = dc->trimmed(sc_dc::dc_uwho);
    return d;
}

// Every check comes before the write, so a refusal here leaves the table untouched. The code is
// normalised as the read does it, so what is saved can be found again.
Result<bool> pl_save_purchase_discount(const Book& c, const PurchaseDiscountCode& d, bool is_new) {
    if (c.rights().view_only(Area::stock)) return Result<bool>::refused(T::view_only);
    const std::string code = text::upper(text::trim(d.code));
    if (code.empty()) return Result<bool>::refused(T::not_found);
    std::string rateqb;
    // Builds exactly five flags, one per rate. A shorter string is allowed: with two characters
    // given, positions 2 to 4 pass an empty view to sl_discount_flag. One flag it turns down
    // refuses the whole save.
    for (size_t k = 0; k < 5; ++k) {
        const std::optional<char> f =
            sales::sl_discount_flag(k < d.rateqb.size() ? std::string_view(d.rateqb).substr(k, 1) : std::string_view());
        if (!f) return Result<bool>::refused(T::flag);
        rateqb += *f;
    }
    stock::DiscountCode w;
    w.type = "P", w.code = code, w.desc = d.desc, w.rateqb = rateqb, w.markqb = "", w.mmeth = 0, w.notes = d.notes;
    for (int k = 0; k < 5; ++k) {
        w.rate[k] = d.rate[k];
        w.qtyb[k] = d.qtyb[k];
        w.qrte[k] = d.qrte[k];
    }
    // The outcome of the write decides the answer; only written falls through to true.
    switch (stock::sc_write_discount_code(c, w, is_new)) {
        case stock::CodeWrite::exists: return Result<bool>::refused(T::exists);
        case stock::CodeWrite::not_found: return Result<bool>::refused(T::not_found);
        case stock::CodeWrite::written: break;
    }
    return true;
}

// The removal itself reports whether the code was found and how many records name it; a count
// above zero becomes a refusal that quotes it.
Result<bool> pl_delete_purchase_discount(const Book& c, std::string_view code) {
    if (!c.rights().may_delete(Area::stock)) return Result<bool>::refused(T::no_delete);
    const stock::CodeRemoval removal = stock::sc_remove_discount_code(c, "P", code);
    if (!removal.found) return Result<bool>::refused(T::not_found);
    const int64_t users = removal.users;
    if (users > 0)
        return Result<bool>::refused("This purchase discount code is named by " + std::to_string(users) +
                                     (users == 1 ? " stock item or supplier part" : " stock items and supplier parts") +
                                     " and can not be deleted.");
    return true;
}

}  // namespace acc::purchase
