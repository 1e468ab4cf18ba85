// Reading and writing the stock settings, and re-pointing the stock item images.
#include "stock/sc_settings.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/settings.h"
#include "frame/procs/attachments.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

namespace ac_st = data::ac_st;
using frame::key_of;
using frame::SlotValues;

// A slot that was not read gives an empty text, so the loading code needs no test of its own for a
// setting that is not there.
std::string field_text(const SlotValues& v, data::SettingSlot s) {
    auto it = v.find(key_of(s));
    return it == v.end() ? std::string() : text_of(it->second);
}
Decimal number_of(const SlotValues& v, data::SettingSlot s) {
    auto it = v.find(key_of(s));
    // A slot that is missing or holds something other than a number counts as 0. The callers that
    // need a choice of at least 1 correct the 0 themselves.
    return it == v.end() || it->second.kind() != Value::Kind::Number ? Decimal(0) : it->second.number();
}
int int_of(const SlotValues& v, data::SettingSlot s) { return static_cast<int>(number_of(v, s).to_int64()); }
// The cut comes before the trim, so leading blanks use up part of the 8 characters. Used both on
// loading and on saving, which gives a code the same form either way: "abc " becomes "ABC".
std::string code8(const std::string& s) { return text::upper(text::trim(text::left(s, 8))); }
// Turns the account code held in a setting into the account number the user sees;
// save_stock_settings goes the other way with get_nl_ncode. A blank setting stays empty without a
// lookup.
std::string visible(const Book& c, const std::string& stored) {
    const std::string code = text::left(stored, 8);
    return text::trim(code).empty() ? std::string() : text::trim(nominal::get_nl_accno(c, code));
}
// A tax code as stored in 161: its number right-aligned in 2, or 2 blanks.
std::string tax2(const std::string& typed) {
    const std::string t = text::trim(typed);
    if (t.empty()) return "  ";
    const auto n = Decimal::try_parse(t);
    // The result has to be exactly 2 wide, because the goods and services codes are stored side by
    // side and cut apart by position. "1" and "01" both give " 1"; a text that is no number is
    // kept as typed, "Z" giving " Z".
    return text::pad_left(n ? std::to_string(n->to_int64()) : t, 2).substr(0, 2);
}

}  // namespace

// The slots load_stock_settings asks for, built at the first call and shared afterwards. A setting
// added to the load must be listed here too: field_text and number_of would otherwise find no
// value and give blank or 0 without any error.
const std::vector<data::SettingSlot>& stock_settings_fields() {
    static const std::vector<data::SettingSlot> f = {
        ac_st::sc_solvent_unit, ac_st::sc_weight_unit, ac_st::sc_default_sales_analysis, ac_st::sc_reservation_days,
        ac_st::sc_delivery_pdf_folder, ac_st::sc_default_purchase_analysis, ac_st::sc_next_delivery_note,
        ac_st::sc_delivery_html_folder, ac_st::sc_images_folder, ac_st::sc_cost_method, ac_st::sc_default_unit,
        ac_st::sc_adjustment_account, ac_st::sc_default_update_supplier_cost, ac_st::sc_default_sales_discount,
        ac_st::sc_default_commission_type, ac_st::sc_default_purchase_discount, ac_st::sc_default_commission,
        ac_st::sc_stock_account, ac_st::sc_default_tax_codes, ac_st::sc_quote_days, ac_st::sc_retail_includes_tax, ac_st::sc_code_size,
        ac_st::sc_delivery_print_layout, ac_st::sc_surcharge_analysis, ac_st::sc_surcharge_tax_code,
        ac_st::sc_opening_balance_reason, ac_st::sc_convert_supersessions, ac_st::sc_list_date_ranges, ac_st::sc_despatch_layout,
        ac_st::sc_bar_code_input, ac_st::sc_short_stock_action, ac_st::sc_mandatory_inputs, ac_st::sc_delivery_pdf_layout,
        ac_st::sc_low_stock_mode, ac_st::sc_adjustment_authorisation, ac_st::sc_stock_take_reason,
        ac_st::sc_stock_take_cost_method, ac_st::sc_default_bar_code_layout, ac_st::sc_supersession_action};
    return f;
}

// Reads all the slots in one go into `loaded`, then takes each setting from there in its display
// form. The caller keeps `loaded` and hands it back to save_stock_settings, which compares the
// delivery note number with it and passes it on to the write.
StockSettings load_stock_settings(const Book& c, SlotValues& loaded) {
    loaded = frame::read_slot_values(c, stock_settings_fields());
    const SlotValues& v = loaded;
    StockSettings s;
    s.solvent_unit = text::left(field_text(v, ac_st::sc_solvent_unit), 8);
    s.weight_unit = text::left(field_text(v, ac_st::sc_weight_unit), 8);
    s.sales_analysis = code8(field_text(v, ac_st::sc_default_sales_analysis));
    s.reservation_days = int_of(v, ac_st::sc_reservation_days);
    s.pdf_folder = text::trim(field_text(v, ac_st::sc_delivery_pdf_folder));
    s.purchase_analysis = code8(field_text(v, ac_st::sc_default_purchase_analysis));
    s.next_delivery_note = number_of(v, ac_st::sc_next_delivery_note).to_int64();
    s.html_folder = text::trim(field_text(v, ac_st::sc_delivery_html_folder));
    s.images_folder = text::trim(field_text(v, ac_st::sc_images_folder));
    s.cost_method = int_of(v, ac_st::sc_cost_method);
    // The choice counts from 1, so a setting never filled in, read as 0, becomes the first one.
    // The commission type and the short stock action are treated the same way below.
    if (s.cost_method < 1) s.cost_method = 1;
    s.default_unit = text::left(field_text(v, ac_st::sc_default_unit), 8);
    s.adjustments_account = visible(c, field_text(v, ac_st::sc_adjustment_account));
    // Any number but 0 means yes; saving writes 1 or 0.
    s.update_supplier_records = !number_of(v, ac_st::sc_default_update_supplier_cost).is_zero();
    s.sales_discount = code8(field_text(v, ac_st::sc_default_sales_discount));
    s.commission_type = int_of(v, ac_st::sc_default_commission_type);
    if (s.commission_type < 1) s.commission_type = 1;
    s.purchase_discount = code8(field_text(v, ac_st::sc_default_purchase_discount));
    s.commission = number_of(v, ac_st::sc_default_commission);
    s.stock_account = visible(c, field_text(v, ac_st::sc_stock_account));
    // Filled up to 4 so that the second substr has its place even in a short or empty setting;
    // substr throws when it starts beyond the end. " 1 2" gives "1" and "2", " 1" gives "1" and an
    // empty services code.
    const std::string tax = text::pad_right(field_text(v, ac_st::sc_default_tax_codes), 4);
    s.goods_tax = text::trim(tax.substr(0, 2));
    s.services_tax = text::trim(tax.substr(2, 2));
    s.quote_days = int_of(v, ac_st::sc_quote_days);
    s.retail_includes_tax = text::left(field_text(v, ac_st::sc_retail_includes_tax), 1);
    s.code_size = int_of(v, ac_st::sc_code_size);
    s.print_layout = int_of(v, ac_st::sc_delivery_print_layout);
    s.surcharge_analysis = code8(field_text(v, ac_st::sc_surcharge_analysis));
    s.surcharge_tax = int_of(v, ac_st::sc_surcharge_tax_code);
    s.opening_reason = code8(field_text(v, ac_st::sc_opening_balance_reason));
    s.convert_supersessions = text::left(field_text(v, ac_st::sc_convert_supersessions), 1);
    // Eight numbers of 2 characters each, in one text of 16. The padding keeps every substr below
    // within the text.
    const std::string dates = text::pad_right(field_text(v, ac_st::sc_list_date_ranges), 16);
    for (size_t i = 0; i < 8; ++i) {
        const auto n = Decimal::try_parse(text::trim(dates.substr(i * 2, 2)));
        // A place that holds no number loads as 0, which list_dates_text replaces with its default
        // when the settings are saved.
        s.list_dates[i] = n ? static_cast<int>(n->to_int64()) : 0;
    }
    s.html_layout = int_of(v, ac_st::sc_despatch_layout);
    s.bar_code_input = text::left(field_text(v, ac_st::sc_bar_code_input), 1);
    s.short_stock_action = int_of(v, ac_st::sc_short_stock_action);
    if (s.short_stock_action < 1) s.short_stock_action = 1;
    const std::string mand = text::pad_right(field_text(v, ac_st::sc_mandatory_inputs), 3);
    // The padding to 3 keeps mand[i] within the text. Only a capital M counts: "M M" makes the
    // first and third inputs mandatory.
    for (size_t i = 0; i < 3; ++i) s.mandatory[i] = mand[i] == 'M';
    s.pdf_layout = int_of(v, ac_st::sc_delivery_pdf_layout);
    s.low_stock = int_of(v, ac_st::sc_low_stock_mode);
    s.adjustment_authorisation = int_of(v, ac_st::sc_adjustment_authorisation);
    s.stock_take_reason = code8(field_text(v, ac_st::sc_stock_take_reason));
    s.stock_take_method = int_of(v, ac_st::sc_stock_take_cost_method);
    s.bar_code_layout = code8(field_text(v, ac_st::sc_default_bar_code_layout));
    s.supersession_action = int_of(v, ac_st::sc_supersession_action);
    return s;
}

// Writes the presets in the form load_stock_settings cuts apart, 2 characters each. A preset of 0
// or less becomes 11 in the first place of a pair and 1 in the second, so 0, 0, 6, 3 begins "11 1
// 6 3". Each number must fit in two digits, since the places are found by position alone.
std::string list_dates_text(const std::array<int, 8>& presets) {
    std::string out;
    for (size_t i = 0; i < presets.size(); ++i) {
        const int n = presets[i] > 0 ? presets[i] : (i % 2 == 0 ? 11 : 1);
        out += text::pad_left(std::to_string(n), 2);
    }
    return out;
}

// Collects every new value in `w` first and writes them with a single call at the end, so a
// refusal on the way leaves all settings as they were. `loaded` must be what load_stock_settings
// filled in: without it the stored delivery note number would count as 0 and no lower number would
// be refused.
frame::Result<bool> save_stock_settings(const Book& c, const SlotValues& loaded, const StockSettings& s) {
    SlotValues w;
    auto put = [&](data::SettingSlot slot, Value v) { w[key_of(slot)] = std::move(v); };
    // Numbers go in as Decimal values because number_of takes only the number kind; a number saved
    // as text would load as 0.
    auto num = [](int64_t n) { return Value(Decimal(n)); };
    put(ac_st::sc_solvent_unit, Value(text::left(s.solvent_unit, 8)));
    put(ac_st::sc_weight_unit, Value(text::left(s.weight_unit, 8)));
    put(ac_st::sc_default_sales_analysis, Value(code8(s.sales_analysis)));
    put(ac_st::sc_reservation_days, num(s.reservation_days));
    put(ac_st::sc_delivery_pdf_folder, Value(text::trim(s.pdf_folder)));
    put(ac_st::sc_default_purchase_analysis, Value(code8(s.purchase_analysis)));
    const int64_t stored_note = number_of(loaded, ac_st::sc_next_delivery_note).to_int64();
    // An unchanged number is left out of `w` altogether. With 1200 loaded, 1200 puts nothing, 1201
    // is put and 1199 is refused.
    if (s.next_delivery_note != stored_note) {
        // The notes have reached the stored number: a lower one would be issued twice.
        if (s.next_delivery_note < stored_note)
            return frame::Result<bool>::refused("The next delivery note number can not be set below " +
                                                std::to_string(stored_note) + ", the delivery notes have reached it.  ");
        put(ac_st::sc_next_delivery_note, num(s.next_delivery_note));
    }
    put(ac_st::sc_delivery_html_folder, Value(text::trim(s.html_folder)));
    put(ac_st::sc_images_folder, Value(s.images_folder));
    put(ac_st::sc_cost_method, num(s.cost_method));
    put(ac_st::sc_default_unit, Value(text::left(s.default_unit, 8)));
    const std::string adj = text::upper(text::trim(s.adjustments_account));
    // The setting holds the internal code, not the number typed. An emptied field stores an empty
    // text without a lookup, which `visible` shows as empty again.
    put(ac_st::sc_adjustment_account, Value(adj.empty() ? std::string() : nominal::get_nl_ncode(c, adj)));
    put(ac_st::sc_default_update_supplier_cost, num(s.update_supplier_records ? 1 : 0));
    put(ac_st::sc_default_sales_discount, Value(code8(s.sales_discount)));
    put(ac_st::sc_default_commission_type, num(s.commission_type));
    put(ac_st::sc_default_purchase_discount, Value(code8(s.purchase_discount)));
    put(ac_st::sc_default_commission, Value(s.commission));
    const std::string stk = text::upper(text::trim(s.stock_account));
    put(ac_st::sc_stock_account, Value(stk.empty() ? std::string() : nominal::get_nl_ncode(c, stk)));
    put(ac_st::sc_default_tax_codes, Value(tax2(s.goods_tax) + tax2(s.services_tax)));
    put(ac_st::sc_quote_days, num(s.quote_days));
    put(ac_st::sc_retail_includes_tax, Value(text::trim(s.retail_includes_tax)));
    put(ac_st::sc_code_size, num(s.code_size));
    put(ac_st::sc_delivery_print_layout, num(s.print_layout));
    put(ac_st::sc_surcharge_analysis, Value(code8(s.surcharge_analysis)));
    put(ac_st::sc_surcharge_tax_code, num(s.surcharge_tax));
    put(ac_st::sc_opening_balance_reason, Value(code8(s.opening_reason)));
    put(ac_st::sc_convert_supersessions, Value(text::trim(s.convert_supersessions)));
    put(ac_st::sc_list_date_ranges, Value(list_dates_text(s.list_dates)));
    put(ac_st::sc_despatch_layout, num(s.html_layout));
    put(ac_st::sc_bar_code_input, Value(text::trim(s.bar_code_input)));
    put(ac_st::sc_short_stock_action, num(s.short_stock_action));
    std::string mand;
    // An input that is not mandatory still writes its blank, since the load tells the inputs apart
    // by position.
    for (bool m : s.mandatory) mand += m ? 'M' : ' ';
    put(ac_st::sc_mandatory_inputs, Value(mand));
    put(ac_st::sc_delivery_pdf_layout, num(s.pdf_layout));
    put(ac_st::sc_low_stock_mode, num(s.low_stock));
    put(ac_st::sc_adjustment_authorisation, num(s.adjustment_authorisation));
    put(ac_st::sc_stock_take_reason, Value(code8(s.stock_take_reason)));
    put(ac_st::sc_stock_take_cost_method, num(s.stock_take_method));
    put(ac_st::sc_default_bar_code_layout, Value(code8(s.bar_code_layout)));
    // Anything below 1 is stored as 1. The load does not make this change, so a setting never
    // filled in shows as 0 until it is first saved.
    put(ac_st::sc_supersession_action, num(s.supersession_action > 0 ? s.supersession_action : 1));
    return frame::write_slot_values(c, loaded, w);
}

// save_stock_settings stores the images folder but does not call this, so a caller that changes
// the folder has to ask for the re-pointing separately, with the old folder still at hand. The
// result is passed on from images_refile as it comes.
int repoint_stock_images(const Book& c, const std::string& old_folder, const std::string& new_folder) {
    return frame::images_refile(c, "I", old_folder, new_folder);
}

}  // namespace acc::stock
