// Writing the general settings back (see general_settings_store.h).
#include "company/internal/general_settings_store.h"

#include <chrono>

#include "platform/db/session.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// Stores changed settings without overwriting what another session wrote since they were read. A
// value that differs from the one read on opening has its record locked, read again and compared
// once more before the write. Texts that differ only in trailing blanks count as equal, so field
// padding is no change; two values that are not text compare as numbers.
bool same(const Value& a, const Value& b) {
    if (a.kind() == Value::Kind::Text || b.kind() == Value::Kind::Text) return text::rtrim(a.text()) == text::rtrim(b.text());
    return a.number() == b.number();
}

}  // namespace

std::vector<std::string> save_settings(db::DataSession& data, const std::optional<std::vector<unsigned char>>& key,
                                       std::span<const StoredSetting> settings, std::span<const Value> values,
                                       const std::function<void()>& breathe) {
    std::vector<std::string> refused;
    for (size_t i = 0; i < settings.size() && i < values.size(); ++i) {
        const Value& value = values[i];
        const StoredSetting& st = settings[i];
        // A setting passed over here is not reported; the answer names only changed values that
        // could not be stored.
        if (st.table.empty() || same(value, st.read) || !data.is_open(st.table) || st.slot <= 0) continue;
        db::Cursor& t = data.get(st.table);
        const std::string field = st.table == "sys_co" ? std::string("co_logo_f") : st.field;
        const std::string name = st.table == "sys_co" ? "company logo" : st.table + " slot " + std::to_string(st.slot);
        if (st.sealed && !key) {
            refused.push_back(name + " (the company data key cannot be opened)");
            continue;
        }
        // Each slot is locked only for its write, waited for a few seconds at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        if (!t.go(st.slot) || !t.lock_record_wait([&] {
                if (breathe) breathe();
                return std::chrono::steady_clock::now() < until;
            })) {
            refused.push_back(name);
            continue;
        }
        // The record is read again under the lock, so the comparison below sees what other
        // sessions have written.
        t.refresh();
        Value now = t.get(field);
        if (st.sealed) {
            std::string sealed = text::trim(now.text());
            // A secret that will not open reads as "?", so it is not mistaken for an empty one.
            now = Value(sealed.empty() ? std::string()
                                       : (key ? sys::open_secret(sys::Bytes(key->begin(), key->end()), sealed).value_or("?")
                                              : std::string("?")));
        }
        // With A read, B typed and C stored meanwhile, C stays and the name is reported.
        if (!same(now, st.read)) {
            refused.push_back(name);
        } else if (st.sealed) {
            // An empty secret is stored as empty text, not sealed, matching how it is read above.
            std::string plain = value.text();
            t.replace(field, Value(plain.empty() || !key ? std::string()
                                                         : sys::seal_secret(sys::Bytes(key->begin(), key->end()), plain)));
        } else {
            t.replace(field, value);
        }
        t.unlock_record();
    }
    return refused;
}

}  // namespace acc::company
