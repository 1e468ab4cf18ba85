// Reading and writing the purchase order settings, and finding their layouts.
#include "purchase/po_settings.h"

#include <algorithm>
#include <stdexcept>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

namespace ac_st = data::ac_st;
namespace ac_dl = data::ac_dl;
namespace counter = data::counter;
using frame::key_of;
using frame::SlotValues;

// A slot missing from the map reads as empty text, so a company that has never stored a setting
// loads without an error.
std::string text_in(const SlotValues& v, data::SettingSlot s) {
    auto it = v.find(key_of(s));
    return it == v.end() ? std::string() : text_of(it->second);
}
// A missing slot and a slot holding something other than a number both read as zero, which is also
// what int_of then gives.
Decimal number_in(const SlotValues& v, data::SettingSlot s) {
    auto it = v.find(key_of(s));
    return it == v.end() || it->second.kind() != Value::Kind::Number ? Decimal(0) : it->second.number();
}

int int_of(const SlotValues& v, data::SettingSlot s) { return static_cast<int>(number_in(v, s).to_int64()); }
// Just the first character counts and its case matters: "Yes" reads as yes, while "y" or a leading
// space reads as no.
bool yes(const SlotValues& v, data::SettingSlot s) { return text::left(text_in(v, s), 1) == "Y"; }
Value flag(bool on) { return Value(std::string(on ? "Y" : "N")); }
Value num(int64_t n) { return Value(Decimal(n)); }

// Slot 74's text with the HTML layout in positions 11 to 15, the rest as it was.
std::string with_html_layout(const std::string& stored, const std::string& code) {
    // Padding comes first because replace at offset 10 throws on a text shorter than that. With
    // "ABC" stored and layout "00012" the result is "ABC", seven spaces, then "00012"; with an
    // empty layout the five blanks written are trimmed off again, leaving "ABC".
    std::string t = text::pad_right(stored, 15);
    t.replace(10, 5, text::pad_right(text::left(code, 5), 5));
    return text::rtrim(t);
}

// One above the highest order code on file, or `next` when no order has it.
int64_t unused_order_number(const Book& c, int64_t next) {
    // The whole order file is read only when the wanted number is taken. With 120 wanted, 120 on
    // file and 134 the highest code, the answer is 135, not the first gap after 120.
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("po_th");
    th.set_order(data::po_th::by_code);
    // Order codes are compared as text right-aligned in eight characters, so 120 must be sought
    // with five leading spaces.
    if (!th.seek_exact(text::pad_left(std::to_string(next), 8))) return next;
    int64_t highest = next;
    th.scan("", [&](db::Cursor& r) {
        const auto n = Decimal::try_parse(r.trimmed(data::po_th::th_pcode));
        // Codes that are not numbers are passed over, and 99999999 is left out because one above
        // it would need a ninth digit.
        if (n && r.text(data::po_th::th_pcode) != "99999999") highest = std::max<int64_t>(highest, n->to_int64());
        return true;
    });
    return highest + 1;
}

}  // namespace

// This list decides what is read from the table. A slot used by po_settings_from but left out here
// would load as empty or zero whatever the company has stored, so a new setting has to be added in
// both places and in the save.
const std::vector<data::SettingSlot>& po_settings_fields() {
    static const std::vector<data::SettingSlot> f = {
        ac_st::po_pdf_folder,        ac_st::po_html_folder,       ac_st::po_extra_lines,
        counter::po_order,           ac_st::po_message,           ac_st::layout_poop_print,
        ac_st::po_delivery_address,  ac_st::po_quantity_decimals, ac_st::po_number_taken,
        ac_st::po_edit_after_creation, ac_st::layout_poop_pdf,    ac_st::html_layouts_pl,
        ac_st::po_cost_method,       ac_st::po_sell_decimals,     ac_st::po_cost_decimals,
        ac_st::po_delete_on_order,   ac_st::po_retail_update,     ac_st::po_last_cost,
        ac_st::po_default_output,    ac_st::po_supplier_part_line, ac_st::po_cost_override};
    return f;
}

// Works from the map alone, without touching the database. Every member is assigned, so the
// defaults in PoSettings do not survive an absent slot: sell_decimals becomes 0 rather than 4, and
// supplier_part_line false rather than true.
PoSettings po_settings_from(const SlotValues& v) {
    PoSettings s;
    s.pdf_folder = text::trim(text_in(v, ac_st::po_pdf_folder));
    s.html_folder = text::trim(text_in(v, ac_st::po_html_folder));
    s.extra_lines = int_of(v, ac_st::po_extra_lines) == 1;
    s.next_order = number_in(v, counter::po_order).to_int64();
    s.message = text_in(v, ac_st::po_message);
    s.print_layout = int_of(v, ac_st::layout_poop_print);
    s.delivery_address = text_in(v, ac_st::po_delivery_address);
    s.quantity_decimals = int_of(v, ac_st::po_quantity_decimals);
    s.number_taken = int_of(v, ac_st::po_number_taken) < 2 ? 1 : 2;
    s.edit_after_creation = yes(v, ac_st::po_edit_after_creation);
    s.pdf_layout = int_of(v, ac_st::layout_poop_pdf);
    // The padding keeps substr within the text, since a start beyond the end throws; a short or
    // empty slot gives an empty layout code.
    s.html_layout = text::trim(text::pad_right(text_in(v, ac_st::html_layouts_pl), 15).substr(10, 5));
    s.cost_method = int_of(v, ac_st::po_cost_method);
    if (s.cost_method <= 0) s.cost_method = 4;
    s.sell_decimals = int_of(v, ac_st::po_sell_decimals);
    s.cost_decimals = int_of(v, ac_st::po_cost_decimals);
    s.delete_on_order = yes(v, ac_st::po_delete_on_order);
    s.retail_update = int_of(v, ac_st::po_retail_update);
    s.last_cost = yes(v, ac_st::po_last_cost);
    s.default_output = text::trim(text_in(v, ac_st::po_default_output));
    // Tested on the decimal itself rather than through int_of, so a fraction such as 0.5 also
    // counts as yes.
    s.supplier_part_line = !number_in(v, ac_st::po_supplier_part_line).is_zero();
    s.cost_override = yes(v, ac_st::po_cost_override);
    return s;
}

// The caller keeps `loaded` unchanged until it saves: it is the base that the save compares with
// and builds on.
PoSettings load_po_settings(const Book& c, SlotValues& loaded) {
    loaded = frame::read_slot_values(c, po_settings_fields());
    return po_settings_from(loaded);
}

// For readers that will not save, as the values a save needs for its comparison are dropped here.
PoSettings load_po_settings(const Book& c) {
    SlotValues loaded;
    return load_po_settings(c, loaded);
}

// Every field but the counter goes into `w`, put into its stored form on the way: folders trimmed,
// flags as "Y" or "N", decimals brought into range. The counter then decides which of the two
// writes is used.
frame::Result<bool> save_po_settings(const Book& c, const SlotValues& loaded, const PoSettings& s) {
    SlotValues w;
    auto put = [&](data::SettingSlot slot, Value v) { w[key_of(slot)] = std::move(v); };
    put(ac_st::po_pdf_folder, Value(text::trim(s.pdf_folder)));
    put(ac_st::po_html_folder, Value(text::trim(s.html_folder)));
    put(ac_st::po_extra_lines, num(s.extra_lines ? 1 : 0));
    put(ac_st::po_message, Value(s.message));
    put(ac_st::layout_poop_print, num(s.print_layout));
    put(ac_st::po_delivery_address, Value(s.delivery_address));
    // Out-of-range figures are stored at the nearest limit, not refused: 5 quantity decimals
    // become 2.
    put(ac_st::po_quantity_decimals, num(std::clamp(s.quantity_decimals, 0, 2)));
    put(ac_st::po_number_taken, num(s.number_taken < 2 ? 1 : 2));
    // The edit flag shares its text with nothing: position 1 only.
    put(ac_st::po_edit_after_creation, flag(s.edit_after_creation));
    put(ac_st::layout_poop_pdf, num(s.pdf_layout));
    // The other positions of this slot come from the text as loaded, not as it stands now, so the
    // refusal of a slot changed since then is what protects them.
    put(ac_st::html_layouts_pl, Value(with_html_layout(text_in(loaded, ac_st::html_layouts_pl), s.html_layout)));
    put(ac_st::po_cost_method, num(s.cost_method));
    put(ac_st::po_sell_decimals, num(std::clamp(s.sell_decimals, 0, 6)));
    put(ac_st::po_cost_decimals, num(std::clamp(s.cost_decimals, 0, 6)));
    put(ac_st::po_delete_on_order, flag(s.delete_on_order));
    put(ac_st::po_retail_update, num(s.retail_update));
    put(ac_st::po_last_cost, flag(s.last_cost));
    put(ac_st::po_default_output, Value(text::trim(s.default_output)));
    put(ac_st::po_supplier_part_line, num(s.supplier_part_line ? 1 : 0));
    put(ac_st::po_cost_override, flag(s.cost_override));
    // The counter moves as orders are numbered: it is neither compared nor written unless
    // the user changed it.
    SlotValues base = loaded;
    base.erase(key_of(counter::po_order));
    // Compared with the value loaded, not the one now on file. If 120 was loaded and left alone
    // while orders moved the counter to 125, nothing is written to it and 125 stands.
    const bool counter_changed = s.next_order != number_in(loaded, counter::po_order).to_int64();
    if (!counter_changed) return frame::write_slot_values(c, base, w);
    return frame::write_slot_values(c, base, w, [&](SlotValues&) {
        frame::Borrowed tables(c);
        db::Cursor& st = tables.open("ac_st");
        // A counter entered as zero or below is taken as 1 before the search for a free number.
        const int64_t next = unused_order_number(c, std::max<int64_t>(s.next_order, 1));
        // The callback has no result to return, so a counter it cannot write is reported by
        // throwing.
        if (!frame::write_setting(st, counter::po_order, num(next)))
            throw std::runtime_error("The purchase order number counter is in use by another user, please try again.  ");
    });
}

std::vector<PoLayout> po_layouts(const Book& c) {
    std::vector<PoLayout> out;
    frame::Borrowed tables(c);
    db::Cursor& dl = tables.open("ac_dl");
    dl.set_order(ac_dl::by_types_desc);
    dl.scan("POO", [&](db::Cursor& r) {
        out.push_back({r.text(ac_dl::dl_code), r.trimmed(ac_dl::dl_desc), r.trimmed(ac_dl::dl_type3) == "H"});
        return true;
    });
    // Sorted again without regard to case, layouts of equal description keeping the order they
    // were read in. The two finders below fall back on the first of their kind, so this order
    // decides which layout that is.
    std::stable_sort(out.begin(), out.end(), [](const PoLayout& a, const PoLayout& b) {
        return text::upper(a.desc) < text::upper(b.desc);
    });
    return out;
}

std::optional<PoLayout> po_report_layout(const std::vector<PoLayout>& layouts, int setting) {
    std::string code = std::to_string(setting);
    // Setting 12 becomes "00012" to match the five-digit codes.
    if (code.size() < 5) code.insert(0, 5 - code.size(), '0');
    const PoLayout* first = nullptr;
    for (const PoLayout& l : layouts) {
        if (l.html) continue;
        if (setting > 0 && l.code == code) return l;
        if (!first) first = &l;
    }
    return first ? std::optional<PoLayout>(*first) : std::nullopt;
}

std::optional<PoLayout> po_html_layout(const std::vector<PoLayout>& layouts, std::string_view setting) {
    const std::string code = text::trim(setting);
    const PoLayout* first = nullptr;
    for (const PoLayout& l : layouts) {
        if (!l.html) continue;
        // An empty setting is kept from matching a layout whose code is blank. Codes are compared
        // as text, so "12" does not find "00012".
        if (!code.empty() && text::trim(l.code) == code) return l;
        if (!first) first = &l;
    }
    return first ? std::optional<PoLayout>(*first) : std::nullopt;
}

}  // namespace acc::purchase
