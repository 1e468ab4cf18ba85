// The purchase discount code window and picker.
#include "purchase/windows/sc_discount_details_purchase.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "purchase/pl_discount.h"

namespace acc::purchase {

namespace {

namespace T = purchase_discount_text;

// The settings that make the shared discount code window a purchase one. This is a free function
// because its result goes to the base class constructor, before the window's own part exists. The
// window and picker names must equal those registered at the end of the file.
sales::DiscountKind purchase_kind() {
    sales::DiscountKind k;
    k.type = "P";
    k.entry_kind = 7;
    k.window = "sc_discount_details_purchase";
    k.picker = "find_purchase_discount_code";
    k.title = "Purchaes Discount Code Details";
    k.lookup_failed = "Purchase discount code ";
    k.exists = T::exists;
    k.not_found = T::not_found;
    k.flag_discount = T::flag;
    k.delete_question = "Do you want to delete this purchase discount code?";
    k.save_clear_caption = "Save/Clear";
    k.qb_note = "( 'Q/B?' is asking if a Quantity Break is allowed as an additional discount.  The quantity break "
                 "will be a further discount on the cost as calculated by the Discount on Retail)";
    return k;
}

}  // namespace

sc_discount_details_purchase::sc_discount_details_purchase() : DiscountCodeWindow(purchase_kind()) {
    // While the quantity breaks are read-only the cursor passes over them: from break k to
    // the discount of band k + 1, from the last break to the notes.
    for (int n = 1; n <= bands; ++n) {
        // Boxes are numbered from 1. Break 1 leads to rate_box(2), and break number bands, which
        // has no band after it, leads to the notes. The cast gives both branches one pointer type.
        forms::Control* next = n < bands ? static_cast<forms::Control*>(&rate_box(n + 1)) : &notes_box();
        for (forms::TextBox* b : {&qty_box(n), &qty_rate_box(n)})
            b->on_got_focus = [this, b, next] {
                // Read-only is tested each time a box gets the focus, so one handler serves both
                // while the breaks are open and while they are closed.
                if (b->read_only()) app().set_focus(*next);
            };
    }
}

std::optional<sales::DiscountFields> sc_discount_details_purchase::read_code(const frame::Book& b,
                                                                              const std::string& code) {
    const std::optional<PurchaseDiscountCode> p = pl_read_purchase_discount(b, code);
    if (!p) return std::nullopt;
    sales::DiscountFields d;
    d.code = p->code, d.desc = p->desc, d.rateqb = p->rateqb, d.notes = p->notes;
    d.cdate = p->cdate, d.udate = p->udate, d.cwho = p->cwho, d.uwho = p->uwho;
    // These arrays count bands from 0, while the boxes count from 1.
    for (int k = 0; k < bands; ++k) d.rate[k] = p->rate[k], d.qtyb[k] = p->qtyb[k], d.qrte[k] = p->qrte[k];
    return d;
}

// Builds a fresh record from the window's fields. The dates and user names that read_code supplies
// are not copied, so what the window holds of them does not travel back with a save.
frame::Result<bool> sc_discount_details_purchase::write_code(const frame::Book& b, const sales::DiscountFields& d,
                                                             bool is_new) {
    PurchaseDiscountCode p;
    p.code = d.code, p.desc = d.desc, p.rateqb = d.rateqb, p.notes = d.notes;
    for (int k = 0; k < bands; ++k) p.rate[k] = d.rate[k], p.qtyb[k] = d.qtyb[k], p.qrte[k] = d.qrte[k];
    return pl_save_purchase_discount(b, p, is_new);
}

frame::Result<bool> sc_discount_details_purchase::remove_code(const frame::Book& b, const std::string& code) {
    return pl_delete_purchase_discount(b, code);
}

std::string sc_discount_details_purchase::band_names(db::Cursor& st) {
    return frame::read_setting(st, data::ac_st::sc_band_captions_2);
}

// "P" is the same type as in purchase_kind, and the last string is the registered name of the
// discount window above.
find_purchase_discount_code::find_purchase_discount_code()
    : DiscountCodePicker({"find_purchase_discount_code", "P", "Purchase Discount Codes",
                          "Click on the purchase discount code to select.", "sc_discount_details_purchase"}) {}

void register_pl_discount_windows(forms::Registry& r) {
    r.register_form_class<sc_discount_details_purchase>("sc_discount_details_purchase");
    r.register_form_class<find_purchase_discount_code>("find_purchase_discount_code");
}

}  // namespace acc::purchase
