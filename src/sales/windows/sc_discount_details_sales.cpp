// The sales discount code window.
#include "sales/windows/sc_discount_details_sales.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"

namespace acc::sales {

namespace {

// Builds the texts and form names that make the shared discount window one for sales codes. It is
// a free function because its result goes to the base constructor, which runs before this class
// has any members of its own to use.
DiscountKind sales_kind() {
    DiscountKind k;
    k.type = "S";
    k.window = "sc_discount_details_sales";
    k.picker = "find_sales_discount_code";
    k.title = "Sales Discount Code Details";
    k.lookup_failed = "Sales discount code ";
    k.exists = discount_text::exists;
    k.not_found = discount_text::not_found;
    k.flag_discount = discount_text::flag_discount;
    k.flag_markup = discount_text::flag_markup;
    k.delete_question = "Do you want to delete this sales discount code?";
    k.save_clear_caption = "Save / Clear";
    k.qb_note = "( 'Q/B?' is asking if a Quantity Break is allowed as an additional discount on top of the main "
                 "discount or mark up. )";
    return k;
}

}  // namespace

sc_discount_details_sales::sc_discount_details_sales() : DiscountCodeWindow(sales_kind()) {}

// This and the next two methods hold no rules of their own: they hand the base window's reads,
// saves and deletes to the sales discount routines, and pass the result back unchanged.
std::optional<DiscountFields> sc_discount_details_sales::read_code(const frame::Book& b, const std::string& code) {
    return sl_read_sales_discount(b, code);
}

Result<bool> sc_discount_details_sales::write_code(const frame::Book& b, const DiscountFields& d, bool is_new) {
    return sl_save_sales_discount(b, d, is_new);
}

Result<bool> sc_discount_details_sales::remove_code(const frame::Book& b, const std::string& code) {
    return sl_delete_sales_discount(b, code);
}

std::string sc_discount_details_sales::band_names(db::Cursor& st) {
    return frame::read_setting(st, data::ac_st::sc_band_captions_1);
}

// The setting is read as a number and narrowed to int, so it must hold a small whole number.
int sc_discount_details_sales::new_method(db::Cursor& st) {
    return static_cast<int>(frame::read_setting(st, data::ac_st::sl_markup_cost_method).to_int64());
}

}  // namespace acc::sales
