// Stock adjustment reasons, the band names and the manufacturers' use.
#include "stock/sc_codes.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

namespace ac_cd = data::ac_cd;
namespace sc_mo = data::sc_mo;
constexpr const char* reason_type = "K";
const std::string reason_gone = "This stock adjustment reason no longer exists.  ";

// Type letter, then the code trimmed, upper-cased and filled to 8: "ab" becomes "KAB" and six
// blanks, nine characters, the form reason_fault seeks exactly.
std::string key_of(const std::string& code) { return reason_type + text::pad_right(text::upper(text::trim(code)), 8); }

using R = frame::Result<bool>;

// The one gate before a delete or a re-code; `what` is the word that ends the message, "deleted"
// or "changed".
std::optional<std::string> held_refusal(const Book& c, const std::string& code, const char* what) {
    if (auto where = adjust_reason_in_use(c, code))
        return "This stock adjustment reason code is in use (" + *where + ") and can not be " + what + ".  ";
    return std::nullopt;
}

}  // namespace

// The tests run in order and the first that fails is the one told. save_adjust_reason runs them
// again itself, so a caller need not have asked first.
std::optional<std::string> reason_fault(const Book& c, const ReasonCode& r, bool is_new) {
    const std::string code = text::upper(text::trim(r.code));
    if (code.empty()) return std::string(reason_empty_message);
    if (text::length(code) > 8) return std::string(reason_in_use_message);
    const std::string accno = text::upper(text::trim(r.accno));
    // An account is optional. One that is typed must turn into a nominal code that is not blank.
    if (!accno.empty() && text::trim(nominal::get_nl_ncode(c, accno)).empty()) return std::string(account_not_found);
    // Only a new reason is looked up: an edited one would find its own record and be refused.
    if (is_new) {
        frame::TableVisit t(c, "ac_cd");
        t->set_order(ac_cd::by_type_code);
        if (t->seek_exact(key_of(code))) return std::string(reason_in_use_message);
    }
    return std::nullopt;
}

R save_adjust_reason(const Book& c, const ReasonCode& r, bool is_new) {
    if (auto fault = reason_fault(c, r, is_new)) return R::refused(*fault);
    const std::string code = text::upper(text::trim(r.code));
    const std::string accno = text::upper(text::trim(r.accno));
    // What is stored is the internal code get_nl_ncode gives for the account, not the visible code
    // typed. An empty account is written as an empty text, so an edit that blanks it also clears
    // the account held before.
    std::vector<db::Assignment> values = {
        {ac_cd::cd_desc, Value(text::left(r.desc, 30))},
        {ac_cd::cd_ncode1, Value(accno.empty() ? std::string() : nominal::get_nl_ncode(c, accno))},
    };
    // A new reason is tested again as it is appended: another session may have added it meanwhile.
    if (is_new) {
        auto added = frame::add_code(c, reason_type, code, std::move(values), frame::CodeStamp::created,
                                     std::string(reason_in_use_message));
        if (!added) return R::refused(added.reason());
        return true;
    }
    auto saved = frame::set_code_fields(c, frame::code_key(reason_type, code), std::move(values),
                                        {.stamp = frame::CodeStamp::edited, .gone = reason_gone});
    if (!saved) return R::refused(saved.reason());
    return true;
}

// The settings are asked before the movements, so a reason held by both is reported under the
// settings. A blank code is held by nothing.
std::optional<std::string> adjust_reason_in_use(const Book& c, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    // Both sides are compared trimmed and in upper case, the setting cut to its first 8
    // characters, so a setting of "adj" still holds the reason "ADJ".
    for (data::TextSlot s : {data::ac_st::sc_opening_balance_reason, data::ac_st::sc_stock_take_reason})
        if (text::upper(text::trim(text::left(frame::read_setting(c, s), 8))) == wanted) return std::string("the stock settings");
    if (!frame::has_table(c.data, "sc_mo")) return std::nullopt;
    frame::TableVisit m(c, "sc_mo");
    m->set_order(sc_mo::by_account_date);
    bool used = false;
    // Movements of other types can come up under the same key, so the type decides: only 5
    // (adjustment) and 6 (opening balance) count. The scan stops at the first of these, which
    // keeps a later movement from setting `used` back to false.
    m->scan(text::pad_right(wanted, 8), [&](db::Cursor& r) {
        const int type = static_cast<int>(r.number(sc_mo::mo_type).to_int64());
        used = type == 5 || type == 6;
        return !used;
    });
    if (used) return std::string("Stock movements");
    return std::nullopt;
}

R delete_adjust_reason(const Book& c, const std::string& code) {
    if (auto why = held_refusal(c, code, "deleted")) return R::refused(*why);
    return frame::delete_code(c, frame::code_key(reason_type, text::upper(text::trim(code))), {.gone = reason_gone});
}

R change_adjust_reason_code(const Book& c, const std::string& old_code, const std::string& new_code) {
    const std::string from = text::upper(text::trim(old_code)), to = text::upper(text::trim(new_code));
    // An empty new code is refused before the settings or the movements are read.
    if (to.empty()) return R::refused(reason_empty_message);
    if (auto why = held_refusal(c, from, "changed")) return R::refused(*why);
    return frame::recode(c, frame::code_key(reason_type, from), to, std::string(reason_in_use_message), {.gone = reason_gone});
}

// Name i starts at character i * 8, so M1, at index 5, takes characters 40 to 47. A memo of 12
// characters fills the first name, gives the second four characters and four blanks, and leaves
// the other eight blank.
BandNames split_band_names(const std::string& memo) {
    BandNames names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = text::pad_right(text::substr(memo, i * 8, 8), 8);
    return names;
}

std::string join_band_names(const BandNames& names) {
    std::string memo;
    // The padding holds every name at its place: a name of 3 characters left unpadded would move
    // all the names after it 5 characters forward when the memo is split.
    for (const std::string& n : names) memo += text::pad_right(text::left(n, 8), 8);
    return memo;
}

BandNames read_band_names(const Book& c, bool purchase) {
    return split_band_names(frame::read_setting(c, purchase ? data::ac_st::sc_band_captions_2 : data::ac_st::sc_band_captions_1));
}

R save_band_names(const Book& c, const BandNames& sales, const BandNames& purchase) {
    frame::SlotValues wanted;
    {
        frame::TableVisit st(c, "ac_st");
        // Both slots are looked for before anything is written, so a missing one refuses the save
        // with both memos as they were.
        for (auto [slot, names] : {std::pair{data::ac_st::sc_band_captions_1, &sales}, std::pair{data::ac_st::sc_band_captions_2, &purchase}}) {
            if (!st->go(slot)) return R::refused("The company settings are incomplete: slot " + std::to_string(slot.number) + " is missing.");
            wanted[frame::key_of(slot)] = Value(join_band_names(*names));
        }
    }
    return frame::write_slot_values(c, {}, wanted);
}

bool manufacturer_in_use(const Book& c, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty() || !frame::has_table(c.data, "sc_mc")) return false;
    frame::TableVisit mc(c, "sc_mc");
    mc->set_order(data::sc_mc::by_manufacturer_part);
    bool found = false;
    // One part record is enough, so the scan ends at the first it meets.
    mc->scan(text::pad_right(wanted, 8), [&](db::Cursor&) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace acc::stock
