// Purchase analysis codes: their checks, their writes in one transaction, and the tables
// that hold them.
#include "purchase/pl_analysis.h"

#include <vector>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/unique_records.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_analysis.h"

namespace acc::purchase {

namespace {

namespace ac_cd = data::ac_cd;
namespace T = purchase_analysis_text;
// Loading and saving both reach the notes through this name, so a change here affects the two
// together.
constexpr std::string_view cd_text = "cd_text";

// Builds the index key of a purchase analysis code: the type letter, then the code trimmed, in
// upper case and filled to 8 characters. " mats " becomes "RMATS" and four spaces, so case and
// outer blanks do not matter to a lookup.
std::string key_of(const std::string& code) { return "R" + text::pad_right(text::upper(text::trim(code)), 8); }

// The tables' fields that hold purchase analysis codes (a layout without the field is
// passed over: the order lines and batch lines take theirs when they get one).
constexpr frame::CodeUse uses[] = {
    {"pl_td", "td_sanal", &data::pl_td::by_analysis},
    {"po_td", "td_sanal"},
    {"sl_tc", "tc_panal"},
    {"sc_st", "st_pacode"},
    {"pl_ac", "ac_panal"},
    {"ac_bt", "bt_panal"},
};

// Right-aligns a tax number in two characters, 5 giving " 5" and 12 giving "12". The tax lookup
// and the stored default tax code both use it, so they have to agree on this form.
std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

// Shared guard of deleting and renaming: verb completes the message, and an empty result means
// that no use was found.
std::optional<std::string> held_refusal(const Book& book, const std::string& code, const char* verb) {
    if (auto table = purchase_analysis_in_use(book, code))
        return "This purchase analysis code is in use (" + *table + ") and can not be " + verb + ".  ";
    return std::nullopt;
}

}  // namespace

std::optional<PurchaseAnalysisCode> load_purchase_analysis(const Book& book, const std::string& code) {
    frame::Borrowed tables(book);
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // A blank code is turned away before the seek, which would otherwise look for an "R" key with
    // nothing behind it.
    if (text::trim(code).empty() || !cd.seek_exact(key_of(code))) return std::nullopt;
    PurchaseAnalysisCode a;
    a.code = cd.trimmed(ac_cd::cd_code);
    a.desc = cd.trimmed(ac_cd::cd_desc);
    // Category and kind are kept in the record's two rate fields as whole numbers; saving writes
    // them back to the same fields.
    a.category = static_cast<int>(cd.number(ac_cd::cd_rate).to_int64());
    a.kind = static_cast<int>(cd.number(ac_cd::cd_rate1).to_int64());
    a.tax_code = text::trim(text::left(cd.text(ac_cd::cd_ncode5), 3));
    a.commodity = cd.trimmed(ac_cd::cd_ncode2);
    a.notes = cd.text(cd_text);
    // The record holds the account's internal number, turned here into the visible code. Saving
    // makes the opposite conversion with get_nl_ncode, so a loaded code can be saved again as it
    // is.
    a.account = text::trim(nominal::get_nl_accno(book, cd.text(ac_cd::cd_ncode1)));
    return a;
}

// Returns the first fault only, checking in the order code, category and kind, tax code, account.
// Saving calls it before any write.
std::optional<std::string> purchase_analysis_fault(const Book& book, const PurchaseAnalysisCode& a, bool is_new) {
    const std::string code = text::upper(text::trim(a.code));
    if (code.empty()) return std::string(T::no_code);
    if (code.size() > 8) return std::string(T::in_use);
    frame::Borrowed tables(book);
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // The cursor stays on the record found here, and the stored category is read from it next.
    // That has to happen before the tax check, which moves the same cursor to a "T" record.
    const bool found = cd.seek_exact(key_of(code));
    if (is_new && found) return std::string(T::in_use);
    // A stored code whose category is none of the three keeps it until one is chosen.
    const bool kept_category = !is_new && found && Decimal(a.category) == cd.number(ac_cd::cd_rate);
    // An existing code stored with category 7 passes while it still says 7, but changing it to 8
    // is refused. The kind has no such exception: it must be 1 to 3 for old codes too.
    if ((!kept_category && (a.category < 1 || a.category > 3)) || a.kind < 1 || a.kind > 3)
        return std::string(T::pick);
    // The check is skipped when analysis_tax_number yields no number. Otherwise 5 is sought as
    // "T", then " 5" filled to 8 characters; a number above 99 is refused without a seek, as it
    // would not fit the two-character form.
    if (auto n = sales::analysis_tax_number(a.tax_code);
        n && (*n > 99 || !cd.seek_exact("T" + text::pad_right(two(*n), 8))))
        return "Default tax code " + text::trim(a.tax_code) + " [code not found?]";
    const std::string account = text::upper(text::trim(a.account)), nl = book.company().app_nl;
    if (account.empty()) return nl + " account [required!]";
    if (text::trim(nominal::get_nl_ncode(book, account)).empty()) return nl + " account " + account + " [code not found?]";
    return std::nullopt;
}

frame::Result<bool> save_purchase_analysis(const Book& book, const PurchaseAnalysisCode& a, bool is_new) {
    if (auto fault = purchase_analysis_fault(book, a, is_new)) return frame::Result<bool>::refused(*fault);
    const std::string code = text::upper(text::trim(a.code));
    // Worked out again because the check above returns only a text. Without a number, an empty
    // string is stored as the default tax code.
    const auto tax = sales::analysis_tax_number(a.tax_code);
    std::vector<db::Assignment> values = {
        {ac_cd::cd_desc, Value(text::left(a.desc, 30))},
        {ac_cd::cd_rate, Value(Decimal(a.category))},
        {ac_cd::cd_rate1, Value(Decimal(a.kind))},
        {ac_cd::cd_ncode5, Value(tax ? two(*tax) : std::string())},
        {ac_cd::cd_ncode1, Value(nominal::get_nl_ncode(book, text::upper(text::trim(a.account))))},
        {ac_cd::cd_ncode2, Value(text::upper(text::left(text::trim(a.commodity), 8)))},
        {cd_text, Value(a.notes)},
    };
    // A new code is tested again as it is appended: another session may have added it meanwhile.
    if (is_new) {
        auto added = frame::add_code(book, "R", code, std::move(values), frame::CodeStamp::created, std::string(T::in_use));
        if (!added) return frame::Result<bool>::refused(added.reason());
        return true;
    }
    // The checks above do not refuse an existing code merely because its record is missing, so
    // that case is left to this call, which is given the text for it.
    auto saved = frame::set_code_fields(book, frame::code_key("R", code), std::move(values),
                                        {.stamp = frame::CodeStamp::edited, .gone = std::string(T::gone)});
    if (!saved) return frame::Result<bool>::refused(saved.reason());
    return true;
}

// Looks through the tables in uses first, in their listed order, then at the default code in the
// settings. A blank code counts as unused.
std::optional<std::string> purchase_analysis_in_use(const Book& book, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    if (auto table = frame::table_holding(book, uses, wanted)) return table;
    // Only the first 8 characters of the setting are the code; they are trimmed and put in upper
    // case to compare like the wanted one.
    if (text::upper(text::trim(text::left(frame::read_setting(book, data::ac_st::sc_default_purchase_analysis), 8))) ==
        wanted) {
        // The settings table is reported by its description, or by its plain name when the layout
        // is not found or has none.
        const db::TableDef* def = db::Layouts::instance().find("ac_st");
        return def && !def->description.empty() ? def->description : std::string("ac_st");
    }
    return std::nullopt;
}

// The use check comes first, so a code still held is refused before delete_code is reached.
frame::Result<bool> delete_purchase_analysis(const Book& book, const std::string& code) {
    if (auto why = held_refusal(book, code, "deleted")) return frame::Result<bool>::refused(*why);
    return frame::delete_code(book, frame::code_key("R", text::upper(text::trim(code))), {.gone = std::string(T::gone)});
}

frame::Result<bool> change_purchase_analysis_code(const Book& book, const std::string& old_code,
                                                  const std::string& new_code) {
    // Both codes are normalised first, so the use check, the key and the new name all work on
    // trimmed upper-case text.
    const std::string from = text::upper(text::trim(old_code)), to = text::upper(text::trim(new_code));
    if (to.empty()) return frame::Result<bool>::refused(T::no_code);
    if (auto why = held_refusal(book, from, "changed")) return frame::Result<bool>::refused(*why);
    return frame::recode(book, frame::code_key("R", from), to, std::string(T::in_use), {.gone = std::string(T::gone)});
}

}  // namespace acc::purchase
