// Sales analysis codes: their checks, their writes in one transaction, and the tables
// that hold them.
#include "sales/sl_analysis.h"

#include <vector>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/unique_records.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;
constexpr std::string_view cd_text = "cd_text";
constexpr const char* type_letter = "S";
const std::string in_use_text = "Sales analysis code already in use, please use another.  ";
const std::string gone_text = "This sales analysis code no longer exists.  ";

// The key is the type letter and the code in upper case, filled with spaces to eight characters: "
// ab1 " gives "SAB1" and five spaces. Lookups by typed code depend on this exact form.
std::string key_of(const std::string& code) { return type_letter + text::pad_right(text::upper(text::trim(code)), 8); }

// The tables' fields that hold sales analysis codes.
constexpr frame::CodeUse uses[] = {
    {"sl_td", "td_sanal"}, {"sl_tc", "tc_sanal"}, {"sl_sd", "sd_sanal"}, {"ac_bt", "bt_acode"},
    {"sc_sf", "sf_sacode"}, {"sc_st", "st_sacode"},
};
// Settings slots that name a sales analysis code.
constexpr data::TextSlot setting_uses[] = {ac_st::sc_default_sales_analysis, ac_st::sc_surcharge_analysis};

// Right-aligns a tax code as its record holds it: 7 gives " 7" and 20 gives "20".
std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

// Sets the order of the caller's cursor and moves it, so a record it stood on must be read before
// this call. Tax code 7 is sought as "T 7" filled with spaces after the letter to eight
// characters.
bool tax_code_exists(db::Cursor& cd, int n) {
    if (n < 0 || n > 99) return false;
    cd.set_order(ac_cd::by_type_code);
    return cd.seek_exact("T" + text::pad_right(two(n), 8));
}

std::string nl(const Book& b) { return b.company().app_nl; }

// The refusal of a delete or a change ("deleted", "changed") of a code a table holds.
std::optional<std::string> held_refusal(const Book& book, const std::string& code, const char* verb);

}  // namespace

std::optional<AnalysisCode> load_sales_analysis(const Book& book, const std::string& code) {
    frame::Borrowed tables(book);
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // A blank code is turned away before the seek, which would otherwise look for the type letter
    // followed by eight spaces.
    if (text::trim(code).empty() || !cd.seek_exact(key_of(code))) return std::nullopt;
    AnalysisCode a;
    a.code = cd.trimmed(ac_cd::cd_code);
    a.desc = cd.trimmed(ac_cd::cd_desc);
    // Records of this type use general fields for their own values: the kind is a number in
    // cd_rate1 and the default tax code is text in cd_ncode5. save_sales_analysis writes the same
    // fields, so the two must change together.
    a.kind = static_cast<int>(cd.number(ac_cd::cd_rate1).to_int64());
    a.tax_code = text::trim(text::left(cd.text(ac_cd::cd_ncode5), 3));
    a.commodity = cd.trimmed(ac_cd::cd_ncode2);
    a.notes = cd.text(cd_text);
    // These fields hold internal nominal codes, which are turned into the account numbers a user
    // types. Saving makes the opposite translation with get_nl_ncode.
    const std::string s = cd.text(ac_cd::cd_ncode1), k = cd.text(ac_cd::cd_ncode3), c = cd.text(ac_cd::cd_ncode4);
    a.sales_account = text::trim(nominal::get_nl_accno(book, s));
    a.stock_account = text::trim(nominal::get_nl_accno(book, k));
    a.cogs_account = text::trim(nominal::get_nl_accno(book, c));
    return a;
}

// Returns the text of the first fault met, or nullopt when the entry can be saved. The order
// matters, since later tests rely on earlier ones, such as the sales account being filled in.
std::optional<std::string> sales_analysis_fault(const Book& book, const AnalysisCode& a, bool is_new) {
    const std::string code = text::upper(text::trim(a.code));
    if (code.empty()) return "Can not save, you need to enter  a sales analysis code.  ";
    if (code.size() > 8) return "Sales analysis code already in use, please use another.  ";
    frame::Borrowed tables(book);
    db::Cursor& cd = tables.open("ac_cd");
    // Only a new code is tested for being taken, because an edit would find its own record.
    if (is_new) {
        cd.set_order(ac_cd::by_type_code);
        if (cd.seek_exact(key_of(code))) return "Sales analysis code already in use, please use another.  ";
    }
    if (a.kind < analysis_kind::goods || a.kind > analysis_kind::services)
        return "You must enter a valid sales type for this Sales Analysis code.  ";
    // A blank tax code gives no number and passes, as the default is optional.
    if (auto n = analysis_tax_number(a.tax_code); n && !tax_code_exists(cd, *n))
        return "Default tax code " + text::trim(a.tax_code) + " [code not found?]";
    const std::string sales = text::upper(text::trim(a.sales_account)), stock = text::upper(text::trim(a.stock_account)),
                      cogs = text::upper(text::trim(a.cogs_account));
    if (sales.empty()) return nl(book) + " Sales account [required!]";
    // A blank stock or COGS account is skipped as optional, while a blank sales account was
    // already refused above. An account number that has no internal code is reported with its
    // label.
    for (const auto& [typed, what] : {std::pair{sales, " Sales"}, {stock, " Stock"}, {cogs, " COGS"}})
        if (!typed.empty() && text::trim(nominal::get_nl_ncode(book, typed)).empty())
            return nl(book) + what + " account " + typed + " [code not found?]";
    if (!stock.empty() && sales == stock) return nl(book) + " Sales account cannot be the same as the Stock account.  ";
    if (!cogs.empty() && sales == cogs) return nl(book) + " Sales account cannot be the same as the COGS account.  ";
    // The test for a blank stock account is needed here: with both accounts left out the two texts
    // are equal, and the entry would be refused.
    if (!stock.empty() && stock == cogs) return nl(book) + " Stock account cannot be the same as the COGS account.  ";
    return std::nullopt;
}

// Checks the entry first, then writes through the add or the edit path. Accounts are trimmed and
// put in upper case just as in the check, so the ones looked up there are the ones stored.
frame::Result<bool> save_sales_analysis(const Book& book, const AnalysisCode& a, bool is_new) {
    if (auto fault = sales_analysis_fault(book, a, is_new)) return frame::Result<bool>::refused(*fault);
    const std::string code = text::upper(text::trim(a.code));
    const auto tax = analysis_tax_number(a.tax_code);
    // One list serves both paths. The description is cut to 30 characters and the commodity to 8,
    // and a blank tax code is stored as empty text instead of a number.
    std::vector<db::Assignment> values = {
        {ac_cd::cd_desc, Value(text::left(a.desc, 30))},
        {ac_cd::cd_rate1, Value(Decimal(a.kind))},
        {ac_cd::cd_ncode5, Value(tax ? two(*tax) : std::string())},
        {ac_cd::cd_ncode1, Value(nominal::get_nl_ncode(book, text::upper(text::trim(a.sales_account))))},
        {ac_cd::cd_ncode3, Value(nominal::get_nl_ncode(book, text::upper(text::trim(a.stock_account))))},
        {ac_cd::cd_ncode4, Value(nominal::get_nl_ncode(book, text::upper(text::trim(a.cogs_account))))},
        {ac_cd::cd_ncode2, Value(text::upper(text::left(text::trim(a.commodity), 8)))},
        {cd_text, Value(a.notes)},
    };
    // A new code is tested again as it is appended: another session may have added it meanwhile.
    if (is_new) {
        auto added = frame::add_code(book, type_letter, code, std::move(values), frame::CodeStamp::created, in_use_text);
        if (!added) return frame::Result<bool>::refused(added.reason());
        return true;
    }
    // An edit finds the record by its code and leaves the code itself alone;
    // change_sales_analysis_code is the way to alter that. If the record has gone meanwhile, the
    // save is refused with gone_text.
    auto saved = frame::set_code_fields(book, frame::code_key(type_letter, code), std::move(values),
                                        {.stamp = frame::CodeStamp::edited, .gone = gone_text});
    if (!saved) return frame::Result<bool>::refused(saved.reason());
    return true;
}

// Looks through the table fields in `uses` first, then the settings slots, and names the first
// holder found. Deleting and recoding both depend on this answer, so a new field or slot that
// holds these codes must be added to those lists, or a code it holds could be removed.
std::optional<std::string> sales_analysis_in_use(const Book& book, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    if (auto table = frame::table_holding(book, uses, wanted)) return table;
    frame::Borrowed tables(book);
    db::Cursor& st = tables.open("ac_st");
    // A slot that cannot be reached is passed over. Only the first 8 characters of its text, the
    // length of a code, are compared.
    for (const data::TextSlot& slot : setting_uses)
        if (st.go(slot) && text::trim(text::left(st.text(slot.field_name()), 8)) == wanted) {
            // The table's description is preferred because the text is shown to the user; the bare
            // table name stands in when there is none.
            const db::TableDef* def = db::Layouts::instance().find("ac_st");
            return def && !def->description.empty() ? def->description : std::string("ac_st");
        }
    return std::nullopt;
}

namespace {
// The verb completes the sentence, so deleting and recoding share one wording. An empty result
// means that no use was found and the caller may go on.
std::optional<std::string> held_refusal(const Book& book, const std::string& code, const char* verb) {
    if (auto table = sales_analysis_in_use(book, code))
        return "This sales analysis code is in use (" + *table + ") and can not be " + verb + ".  ";
    return std::nullopt;
}
}  // namespace

// The use test comes before the delete, as removing a held code would leave records naming one
// that no longer exists.
frame::Result<bool> delete_sales_analysis(const Book& book, const std::string& code) {
    if (auto why = held_refusal(book, code, "deleted")) return frame::Result<bool>::refused(*why);
    return frame::delete_code(book, frame::code_key(type_letter, text::upper(text::trim(code))), {.gone = gone_text});
}

// A code in use is refused here, not replaced in the tables that hold it, so only the code's own
// record needs to change. in_use_text is passed for a new code that is already taken.
frame::Result<bool> change_sales_analysis_code(const Book& book, const std::string& old_code,
                                               const std::string& new_code) {
    const std::string from = text::upper(text::trim(old_code)), to = text::upper(text::trim(new_code));
    if (to.empty()) return frame::Result<bool>::refused("Can not save, you need to enter  a sales analysis code.  ");
    if (auto why = held_refusal(book, from, "changed")) return frame::Result<bool>::refused(*why);
    return frame::recode(book, frame::code_key(type_letter, from), to, in_use_text, {.gone = gone_text});
}

// Reads the leading digits only: "17a" gives 17, and text that starts with a letter gives 0. Blank
// text gives nullopt, which callers take as no default tax code.
std::optional<int> analysis_tax_number(const std::string& typed) {
    const std::string t = text::trim(typed);
    if (t.empty()) return std::nullopt;
    int n = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') break;
        n = n * 10 + (ch - '0');
        // Stopping here keeps a long run of digits from overflowing. "12345" ends as 1234, which
        // tax_code_exists then rejects as above 99.
        if (n > 999) break;
    }
    return n;
}

}  // namespace acc::sales
