// Bar code label set-ups, label rows and the label layout's file.
#include "stock/sc_barcode.h"

#include <filesystem>
#include <iterator>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/layout/layout_output.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace ac_cd = data::ac_cd;

namespace {
// Shared by saving and deleting, which both can find that the record went while the window was
// open.
const std::string sheet_gone = "This label set-up no longer exists.  ";
}  // namespace

std::optional<LabelSetup> sc_label_setup(const Book& c, std::string_view code) {
    const std::string key = text::trim(code);
    // A code longer than 8 can not be a key. It is turned away here because padding would leave it
    // over length.
    if (key.empty() || text::length(key) > 8) return std::nullopt;
    frame::TableVisit t(c, "ac_cd");
    t->set_order(ac_cd::by_type_code);
    if (!t->seek_exact("b" + text::pad_right(key, 8))) return std::nullopt;
    LabelSetup s;
    s.code = text::trim(t->text(ac_cd::cd_code));
    s.desc = text::trim(t->text(ac_cd::cd_desc));
    // The set-up is kept in the general number fields of ac_cd, so the meaning of each field
    // exists only here, in sc_label_sheet and in save_label_sheet. A change to one must be made in
    // the others, or saved set-ups are read wrongly.
    s.across = static_cast<int>(t->number(ac_cd::cd_rate1).to_int64());
    s.height = t->number(ac_cd::cd_rate3);
    s.kept_free = t->number("cd_rate");
    // The flags are stored as 1 or 0; any value other than 1 reads as off.
    s.line1 = t->number("cd_rate4") == 1;
    s.line2 = t->number("cd_rate5") == 1;
    s.kind = static_cast<int>(t->number("cd_rate9").to_int64());
    s.bar_width = t->number("cd_amount");
    return s;
}

namespace {
struct Kind {
    sys::Symbology symbology;
    const char* name;
};
// The order is part of the stored data: cd_rate9 holds the row counted from 1, so 1 is Code 39 and
// 7 is Code 128. A new kind belongs at the end, as inserting one would change the kind of set-ups
// already saved.
constexpr Kind kinds[] = {{sys::Symbology::Code39, "Code 39"}, {sys::Symbology::Code93, "Code 93"},
                          {sys::Symbology::Ean13, "EAN-13"},   {sys::Symbology::Ean8, "EAN-8"},
                          {sys::Symbology::UpcA, "UPC-A"},     {sys::Symbology::UpcE, "UPC-E"},
                          {sys::Symbology::Code128, "Code 128"}, {sys::Symbology::Itf14, "ITF-14"},
                          {sys::Symbology::Interleaved2of5, "Interleaved 2 of 5"}, {sys::Symbology::Codabar, "Codabar"}};
constexpr int kind_count = static_cast<int>(std::size(kinds));
}  // namespace

sys::Symbology barcode_kind(int row) {
    // A row outside the table, such as 0 or 11, prints as Code 128, while barcode_kind_name gives
    // a blank for it.
    return row >= 1 && row <= kind_count ? kinds[row - 1].symbology : sys::Symbology::Code128;
}

int barcode_kind_count() { return kind_count; }

std::string barcode_kind_name(int row) { return row >= 1 && row <= kind_count ? kinds[row - 1].name : ""; }

int sc_label_image_height(const LabelSetup& s, int char_height) {
    // The part kept free comes off first, then the height of each text line that is switched on.
    // With a height of 5, 1 kept free, two lines and a character height of 2: 4 x 390 = 1560, less
    // 2 x 2 x 104 = 416, leaves 1144, and 1144 / 104 = 11.
    Decimal h = (s.height - s.kept_free) * 390;
    const int lines = (s.line1 ? 1 : 0) + (s.line2 ? 1 : 0);
    h -= Decimal(int64_t(lines) * char_height * 104);
    return static_cast<int>((h / 104).to_int64());
}

std::vector<LabelEntry> sc_label_entries(const Book& c, const std::vector<std::string>& items) {
    std::vector<LabelEntry> out;
    for (const std::string& scode : items) {
        const std::string sku = text::trim(get_sc_sku(c, scode));
        // An item without a stock code gives no label, so the result can be shorter than the list
        // passed in. The order is kept, and an item listed twice gets two labels.
        if (sku.empty()) continue;
        std::string bcode = text::trim(get_sc_barcode(c, scode));
        // An item with no bar code of its own prints its stock code as one, taken before the stock
        // code is cut to 20.
        if (bcode.empty()) bcode = sku;
        out.push_back({text::left(bcode, 30), text::left(sku, 20), text::left(text::trim(get_sc_desc(c, scode)), 45)});
    }
    return out;
}

std::vector<frame::layout::Record> sc_label_records(const std::vector<LabelEntry>& entries, int across) {
    std::vector<frame::layout::Record> out;
    // Also guards the remainder below, which would otherwise divide by zero.
    if (across < 1) return out;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The column of this label, from 1. Seven labels printed 3 across make three records, the
        // last with only column 1 filled.
        const size_t n = i % static_cast<size_t>(across) + 1;
        if (n == 1) {
            frame::layout::Record r;
            // All columns are set blank at the start, so a part-filled last record still has every
            // field.
            for (int k = 1; k <= across; ++k)
                for (const char* f : {"bc_sku", "bc_desc", "bc_bcode"}) r[f + std::to_string(k)] = "";
            out.push_back(std::move(r));
        }
        // There is a record to take, since the first entry is always in column 1 and has just
        // added one.
        frame::layout::Record& r = out.back();
        r["bc_sku" + std::to_string(n)] = entries[i].sku;
        r["bc_desc" + std::to_string(n)] = entries[i].desc;
        r["bc_bcode" + std::to_string(n)] = entries[i].bcode;
    }
    return out;
}

namespace {
const char* const across_refusal = "The labels across of this set-up must be between 1 and 6.";

std::optional<std::string> code_fault(const std::string& code) {
    // Only letters, digits, hyphen and underscore pass, so "A4/2" or a code with a space or a dot
    // is refused. An empty code passes; label_sheet_fault turns that away before calling.
    for (char ch : code)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
            return "The set-up code " + code + " can not name a layout file: it holds characters a file name can not.";
    return std::nullopt;
}
}  // namespace

frame::Result<std::string> sc_label_layout(const frame::CompanyContext& co, const LabelSetup& s) {
    if (s.across < 1 || s.across > 6) return frame::Result<std::string>::refused(across_refusal);
    if (auto fault = code_fault(s.code)) return frame::Result<std::string>::refused(*fault);
    // Set-up "A4" gives the layout folder followed by "BC-A4". frame::layout::layout_file makes
    // the actual file name from it.
    return co.app_layout_path + "BC-" + s.code;
}

// ---- The set-ups' window.

std::optional<LabelSheet> sc_label_sheet(const Book& c, std::string_view code) {
    auto setup = sc_label_setup(c, code);
    if (!setup) return std::nullopt;
    frame::TableVisit t(c, "ac_cd");
    t->set_order(ac_cd::by_type_code);
    t->seek_exact("b" + text::pad_right(setup->code, 8));
    // The sheet's own measures, which a LabelSetup does not carry, are read from the same record
    // in a second visit. The order here must follow the members of LabelSheet.
    return LabelSheet{*setup, t->number("cd_rate2"), t->number("cd_rate6"), t->number("cd_rate7"), t->number("cd_rate8")};
}

std::optional<std::string> label_sheet_fault(const LabelSheet& s) {
    const LabelSetup& l = s.setup;
    // Tested in the form in which it will be saved, trimmed and in upper case. The first fault
    // found is the one returned.
    const std::string code = text::upper(text::trim(l.code));
    if (code.empty()) return std::string("Can not save, you need to enter a set-up code.  ");
    if (text::length(code) > 8) return std::string("A set-up code has at most 8 characters.  ");
    if (auto fault = code_fault(code)) return fault;
    if (l.across < 1 || l.across > 6) return std::string(across_refusal);
    if (l.height <= Decimal(0)) return std::string("The label height must be above 0.");
    // Equal to the height is refused too, as it would leave no room for the bar code.
    if (l.kept_free < Decimal(0) || l.kept_free >= l.height)
        return std::string("The part of the label kept free of the bar code must be below the label height.");
    if (l.kind < 1 || l.kind > kind_count) return std::string("Choose the kind of bar code.");
    if (l.bar_width <= Decimal(0)) return std::string("The bar width must be above 0.");
    for (const Decimal& d : {s.width, s.top, s.left, s.gap})
        if (d < Decimal(0)) return std::string("The label width, margins and gap can not be negative.");
    return std::nullopt;
}

frame::Result<bool> save_label_sheet(const Book& c, const LabelSheet& s, bool is_new) {
    using R = frame::Result<bool>;
    if (auto fault = label_sheet_fault(s)) return R::refused(*fault);
    const LabelSetup& l = s.setup;
    const std::string code = text::upper(text::trim(l.code));
    // The code is not among the values: it goes in separately as the key, so editing a set-up can
    // not rename it.
    std::vector<db::Assignment> values = {
        {ac_cd::cd_desc, Value(text::left(text::trim(l.desc), 30))},
        {ac_cd::cd_rate1, Value(Decimal(l.across))},
        {"cd_rate2", Value(s.width)},
        {ac_cd::cd_rate3, Value(l.height)},
        {"cd_rate", Value(l.kept_free)},
        {"cd_rate4", Value(Decimal(l.line1 ? 1 : 0))},
        {"cd_rate5", Value(Decimal(l.line2 ? 1 : 0))},
        {"cd_rate6", Value(s.top)},
        {"cd_rate7", Value(s.left)},
        {"cd_rate8", Value(s.gap)},
        {"cd_rate9", Value(Decimal(l.kind))},
        {"cd_amount", Value(l.bar_width)},
    };
    // A new set-up is tested again as it is appended: another session may have added it meanwhile.
    const frame::Result<int64_t> written =
        is_new ? frame::add_code(c, "b", code, std::move(values), frame::CodeStamp::created,
                                 std::string("Set-up code already in use, please use another.  "))
               : frame::set_code_fields(c, frame::code_key("b", code), std::move(values),
                                        {.stamp = frame::CodeStamp::edited, .gone = sheet_gone});
    // Leaves before the layout files are looked at, so a refused save copies nothing.
    if (!written) return R::refused(written.reason());
    // The set-up prints with the default set-up's layout until one of its own is made.
    const frame::CompanyContext& co = c.company();
    const std::string def = text::upper(text::trim(frame::read_setting(c, data::ac_st::sc_default_bar_code_layout)));
    // Copies made only to carry a code into sc_label_layout. They keep the number across, already
    // tested, so a refusal there can come only from the code, and then no layout is copied.
    LabelSetup mine = l, theirs = l;
    mine.code = code;
    theirs.code = def;
    auto to = sc_label_layout(co, mine), from = sc_label_layout(co, theirs);
    // Nothing is copied when the company has no default set-up or when the default itself is being
    // saved.
    if (!def.empty() && def != code && to && from) {
        namespace fs = std::filesystem;
        const fs::path target = frame::layout::layout_file(*to), source = frame::layout::layout_file(*from);
        std::error_code ec;
        // An existing layout is never overwritten, so saving an edited set-up keeps the layout
        // made for it.
        if (!fs::exists(target, ec) && fs::is_regular_file(source, ec)) fs::copy_file(source, target);
    }
    return true;
}

frame::Result<bool> delete_label_sheet(const Book& c, const std::string& code) {
    using R = frame::Result<bool>;
    const std::string wanted = text::upper(text::trim(code));
    // Both codes are trimmed and put in upper case, so the default is recognised however it was
    // typed in the settings. It has to stay, since new set-ups take their first layout from it.
    if (wanted == text::upper(text::trim(frame::read_setting(c, data::ac_st::sc_default_bar_code_layout))))
        return R::refused("This is the company's default label set-up and can not be deleted.  ");
    // Nothing here removes the layout file, and a set-up added later under the same code would
    // print with it, as saving copies the default only when no file exists.
    return frame::delete_code(c, frame::code_key("b", wanted), {.gone = sheet_gone});
}

}  // namespace acc::stock
