// Reading and writing the nominal ledger settings, the analysis-code link and the
// sealed gateway logins.
#include "nominal/nl_settings_store.h"

#include <algorithm>
#include <string_view>

#include "data/tables_company.h"
#include "data/tables_nl.h"
#include "frame/company/company_key.h"
#include "frame/procs/code_table.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "frame/procs/record_holds.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// `ac_` refers to a cursor opened through `tables_`, so `tables_` must stay declared before it in
// the class.
SettingAccounts::SettingAccounts(const Book& book) : tables_(book), ac_(tables_.open("nl_ac")) {}

// Pads on the left to the stored width, so 42 is sought as six blanks and 42. A prefetched key
// answers without a seek, even when its answer is empty. The order is set on each seek because
// `internal` switches the same cursor to another one.
std::string SettingAccounts::visible(const std::string& ncode) {
    if (text::trim(ncode).empty()) return {};
    const std::string key = text::pad_left(text::trim(ncode), 8);
    if (auto it = read_.find(key); it != read_.end()) return it->second;
    ac_.set_order(data::nl_ac::by_code);
    return ac_.seek_exact(key) ? text::trim(ac_.text(data::nl_ac::ac_accno)) : std::string();
}

void SettingAccounts::prefetch(const std::vector<std::string>& ncodes) {
    std::vector<std::string> keys;
    for (const std::string& n : ncodes)
        if (!text::trim(n).empty()) keys.push_back(text::pad_left(text::trim(n), 8));
    // An account several settings name is read once.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty()) return;
    // Indexing adds an empty entry for a new key but keeps one read earlier.
    for (const std::string& k : keys) read_[k];  // none found: no account has it
    ac_.set_order(data::nl_ac::by_code);
    ac_.read_keys_fields(keys, {data::nl_ac::ac_ncode, data::nl_ac::ac_accno},
                         [&](int64_t, const std::vector<Value>& v) {
                             const std::string key = text::pad_left(text::trim(v[0].text()), 8);
                             // Looks up without inserting, so a row under a key not asked for is
                             // ignored, and an entry already filled is not overwritten.
                             if (auto it = read_.find(key); it != read_.end() && it->second.empty())
                                 it->second = text::trim(v[1].text());
                             return true;
                         });
}

std::optional<std::string> SettingAccounts::internal(const std::string& accno) {
    const std::string code = text::trim(accno);
    // Blanks mean that the setting names no account, which callers must keep apart from none, an
    // unknown code.
    if (code.empty()) return std::string(8, ' ');
    ac_.set_order(data::nl_ac::by_number);
    // Visible codes are padded on the right, unlike internal numbers. One longer than 8 characters
    // is refused without a seek.
    if (code.size() > 8 || !ac_.seek_exact(text::pad_right(code, 8))) return std::nullopt;
    return ac_.text(data::nl_ac::ac_ncode);
}

namespace {

std::string_view text_or_none(const Value& v) { return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view(); }

// Compares up to 256 characters at a time: a tail of 300 takes one pass of 256 and one of 44. An
// empty text counts as blank.
bool all_blanks(std::string_view t) {
    static const std::string blanks(256, ' ');
    for (; !t.empty(); t.remove_prefix(std::min(t.size(), blanks.size())))
        if (t.compare(0, blanks.size(), blanks, 0, std::min(t.size(), blanks.size())) != 0) return false;
    return true;
}

}  // namespace

// If either value is text, both are compared as text and one that is not text counts as empty, so
// an unset field equals a blank one. Leading blanks still matter. Otherwise the amounts are
// compared.
bool same_setting(const Value& a, const Value& b) {
    if (a.kind() == Value::Kind::Text || b.kind() == Value::Kind::Text) {
        // Equal without their trailing blanks: the longer is the shorter and blanks.
        std::string_view s = text_or_none(a), l = text_or_none(b);
        if (s.size() > l.size()) std::swap(s, l);
        return l.substr(0, s.size()) == s && all_blanks(l.substr(s.size()));
    }
    return amount_of(a) == amount_of(b);
}

void drop_unchanged(const frame::SlotValues& loaded, frame::SlotValues& wanted) {
    for (auto it = wanted.begin(); it != wanted.end();) {
        auto was = loaded.find(it->first);
        // A field absent from `loaded` stays in `wanted`. `erase` returns the next entry, which
        // keeps the loop valid after a removal.
        it = was != loaded.end() && same_setting(was->second, it->second) ? wanted.erase(it) : std::next(it);
    }
}

bool format_chars_ok(const std::string& f, std::string_view allowed, int decimals) {
    for (char ch : f)
        if (allowed.find(ch) == std::string_view::npos) return false;
    if (decimals < 0) return true;
    const size_t point = f.find('.');
    // Everything after the point counts as a place: with `decimals` 2, 0.00 passes and 0.000
    // fails. A format with no point passes, and a second point fails.
    return point == std::string::npos ||
           (f.find('.', point + 1) == std::string::npos && static_cast<int>(f.size() - point - 1) <= decimals);
}

namespace {

// None both when the settings record is missing and when its text does not open as a key.
std::optional<sys::Bytes> data_key(const Book& c) {
    frame::TableVisit st(c, "ac_st");
    if (!st->go(data::ac_st::company_data_key)) return std::nullopt;
    auto k = frame::open_company_data_key(c.environment().folders().system, st->text(data::ac_st::st_str));
    if (!k) return std::nullopt;
    return sys::Bytes(k->begin(), k->end());
}

}  // namespace

bool add_linked_analysis_code(const Book& c, int type, const std::string& accno, const std::string& desc,
                              const std::string& ncode) {
    // Account types other than expense, asset and income get no code and return false before
    // anything is written.
    const char* code_type = (type == expense || type == asset) ? "R" : type == income ? "S" : nullptr;
    if (!code_type) return false;
    std::vector<db::Assignment> v = {{ac_cd::cd_desc, Value(text::left(text::trim(desc), 30))}, {ac_cd::cd_ncode1, Value(ncode)}};
    // Purchase codes also record the kind of account, 2 for expense and 3 for asset; sales codes
    // leave the field out.
    if (*code_type == 'R') v.push_back({ac_cd::cd_rate, Value(Decimal(type == expense ? 2 : 3))});
    // Made unless one exists under the account's visible code.
    return bool(frame::add_code(c, code_type, text::trim(accno), std::move(v), frame::CodeStamp::none, std::string()));
}

int update_analysis_codes(const Book& c) {
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("nl_ac");
    tables.open("ac_cd");
    int made = 0;
    ac.set_order(nl_ac::by_number);
    // Walks `nl_ac` while adding only to `ac_cd`, so the new codes do not disturb the walk.
    // Accounts that already have their code are not counted.
    for (ac.go_top(); !ac.eof(); ac.skip())
        if (add_linked_analysis_code(c, static_cast<int>(ac.number(nl_ac::ac_type).to_int64()), ac.text(nl_ac::ac_accno),
                                     ac.text(nl_ac::ac_desc), ac.text(nl_ac::ac_ncode)))
            ++made;
    return made;
}

// Callers must tell the two empty outcomes apart: an empty string means there was nothing to seal,
// and none means the key is unavailable. Blank input needs no key. With width 64, secrets of 10
// and 20 characters are both sealed as 64.
std::optional<std::string> seal_setting(const Book& c, const std::string& plain, size_t width) {
    if (text::trim(plain).empty()) return std::string();
    auto key = data_key(c);
    if (!key) return std::nullopt;
    // Padded, so that the sealed text does not tell the secret's length.
    return sys::seal_secret(*key, text::pad_right(text::trim(plain), width));
}

std::string open_setting(const Book& c, const std::string& sealed) {
    if (text::trim(sealed).empty()) return {};
    auto key = data_key(c);
    if (!key) return {};
    // Trimming removes the padding added before sealing. Text that does not open gives the same
    // empty result as no login.
    return text::trim(sys::open_secret(*key, text::trim(sealed)).value_or(""));
}

namespace {
// One list serves both the check and the clearing, so they cover the same slots.
const std::vector<data::SettingSlot>& gateway_logins() {
    static const std::vector<data::SettingSlot> f = {data::ac_st::sl_ecsl_user, data::ac_st::sl_ecsl_password,
                                                     data::ac_st::tax_gateway_user, data::ac_st::tax_gateway_password};
    return f;
}
}  // namespace

bool has_gateway_logins(const Book& c) {
    // Tests the stored text without opening it, so a login that can no longer be opened still
    // counts as kept.
    for (const auto& [k, v] : read_slot_values(c, gateway_logins()))
        if (!text::trim(text_of(v)).empty()) return true;
    return false;
}

frame::Result<bool> clear_gateway_logins(const Book& c) {
    const SlotValues loaded = read_slot_values(c, gateway_logins());
    SlotValues blank;
    // Blanks exactly the slots just read; `loaded` goes along as the values the write expects to
    // find.
    for (const auto& [k, v] : loaded) blank[k] = Value(std::string());
    return write_slot_values(c, loaded, blank);
}

}  // namespace acc::nominal
