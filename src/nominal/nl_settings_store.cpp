// Reading and writing the nominal ledger settings, the analysis-code link and the
// sealed gateway logins.
#include "nominal/nl_settings_store.h"

#include "data/tables_company.h"
#include "frame/company/company_key.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "frame/procs/record_holds.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// The field's name (a literal: it outlives the assignments that name it).
std::string_view field_name(data::SlotField f) { return data::SettingSlot{0, f}.field_name(); }

std::optional<sys::Bytes> data_key(const Book& c) {
    frame::TableVisit st(c, "ac_st");
    if (!st->go(data::ac_st::company_data_key)) return std::nullopt;
    auto k = frame::open_company_data_key(c.environment().folders().system, st->text(data::ac_st::st_str));
    if (!k) return std::nullopt;
    return sys::Bytes(k->begin(), k->end());
}

}  // namespace

SlotValues read_slot_values(const Book& c, const std::vector<data::SettingSlot>& fields) {
    SlotValues out;
    for (const data::SettingSlot& f : fields) out[key_of(f)] = Value();
    if (out.empty()) return out;
    frame::TableVisit st(c, "ac_st");
    // The slots from the first record on, while at least every second record is wanted,
    // are read in one pass of the table; the others each on its own.
    std::vector<int> slots;
    for (const auto& [k, v] : out)
        if (slots.empty() || slots.back() != k.first) slots.push_back(k.first);
    int dense = 0;  // the last slot of the pass (0: none)
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] <= 2 * static_cast<int>(i + 1)) dense = slots[i];
    if (dense > 0) {
        const std::vector<std::string_view> names = {"st_str", "st_num", "st_dte", "st_mem"};
        const data::SlotField kinds[] = {data::SlotField::st_str, data::SlotField::st_num, data::SlotField::st_dte,
                                         data::SlotField::st_mem};
        st->scan_storage(names, [&](int64_t recno, const std::vector<Value>& values) {
            if (recno > dense) return false;
            for (int f = 0; f < 4; ++f)
                if (auto it = out.find({static_cast<int>(recno), kinds[f]}); it != out.end()) it->second = values[f];
            return true;
        });
    }
    int at = 0;
    bool found = false;
    for (auto& [k, v] : out) {
        if (k.first <= dense) continue;
        if (k.first != at) found = st->go(at = k.first);
        if (found) v = st->get(field_name(k.second));
    }
    return out;
}

frame::Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, const SlotValues& wanted,
                                      const std::function<void()>& before_write) {
    return write_slot_values(c, loaded, wanted, [&](SlotValues&) {
        if (before_write) before_write();
    });
}

frame::Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, SlotValues wanted,
                                      const std::function<void(SlotValues& wanted)>& amend) {
    std::vector<int64_t> slots;
    for (const auto& [k, v] : wanted)
        if (slots.empty() || slots.back() != k.first) slots.push_back(k.first);
    frame::HeldRecords locks(c, "ac_st");
    if (!locks.lock(slots))
        return frame::Result<bool>::refused(
            "The settings could not be saved: another user or window is using the company settings (slot " +
            std::to_string(locks.refused()) + ").  Please try again later.  ");
    frame::TableVisit st(c, "ac_st");
    db::Transaction tx(st->database());
    if (amend) amend(wanted);
    // Each slot once: its fields checked against what was loaded, then written in one go;
    // a field another session changed undoes the whole transaction.
    for (auto it = wanted.begin(); it != wanted.end();) {
        const int slot = it->first.first;
        const bool found = st->go(slot);
        std::vector<db::Assignment> fields;
        for (; it != wanted.end() && it->first.first == slot; ++it) {
            auto was = loaded.find(it->first);
            if (was != loaded.end() && (found ? st->get(field_name(it->first.second)) : Value()) != was->second)
                return frame::Result<bool>::refused(
                    "The settings were changed by another user while this window was open, so nothing was saved.  "
                    "Close the window and open it again to see their changes.  ");
            fields.emplace_back(field_name(it->first.second), it->second);
        }
        if (found) st->replace(fields);
    }
    tx.commit();
    return true;
}

int remember_choices(const Book& c, const SlotValues& values) {
    frame::TableVisit st(c, "ac_st");
    db::Transaction tx(st->database());
    int written = 0;
    for (const auto& [k, v] : values) {
        if (!st->go(k.first) || !st->lock_record()) continue;
        try {
            st->replace(field_name(k.second), v);
        } catch (...) {
            st->unlock_record();
            throw;
        }
        st->unlock_record();
        ++written;
    }
    tx.commit();
    return written;
}

bool add_linked_analysis_code(db::Cursor& cd, int type, const std::string& accno, const std::string& desc,
                              const std::string& ncode) {
    const char* code_type = (type == expense || type == asset) ? "R" : type == income ? "S" : nullptr;
    if (!code_type) return false;
    cd.set_order(ac_cd::by_type_code);
    if (cd.seek_exact(code_type + text::pad_right(text::trim(accno), 8))) return false;
    std::vector<db::Assignment> v = {{ac_cd::cd_type, Value(code_type)}, {ac_cd::cd_code, Value(text::trim(accno))},
                                     {ac_cd::cd_desc, Value(text::left(text::trim(desc), 30))}, {ac_cd::cd_ncode1, Value(ncode)}};
    if (*code_type == 'R') v.push_back({ac_cd::cd_rate, Value(Decimal(type == expense ? 2 : 3))});
    cd.append(v);
    return true;
}

int update_analysis_codes(const Book& c) {
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("nl_ac");
    db::Cursor& cd = tables.open("ac_cd");
    int made = 0;
    ac.set_order(nl_ac::by_number);
    for (ac.go_top(); !ac.eof(); ac.skip())
        if (add_linked_analysis_code(cd, static_cast<int>(ac.number(nl_ac::ac_type).to_int64()), ac.text(nl_ac::ac_accno),
                                     ac.text(nl_ac::ac_desc), ac.text(nl_ac::ac_ncode)))
            ++made;
    return made;
}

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
    return text::trim(sys::open_secret(*key, text::trim(sealed)).value_or(""));
}

namespace {
const std::vector<data::SettingSlot>& gateway_logins() {
    static const std::vector<data::SettingSlot> f = {data::ac_st::sl_ecsl_user, data::ac_st::sl_ecsl_password,
                                                     data::ac_st::tax_gateway_user, data::ac_st::tax_gateway_password};
    return f;
}
}  // namespace

bool has_gateway_logins(const Book& c) {
    for (const auto& [k, v] : read_slot_values(c, gateway_logins()))
        if (!text::trim(text_of(v)).empty()) return true;
    return false;
}

frame::Result<bool> clear_gateway_logins(const Book& c) {
    const SlotValues loaded = read_slot_values(c, gateway_logins());
    SlotValues blank;
    for (const auto& [k, v] : loaded) blank[k] = Value(std::string());
    return write_slot_values(c, loaded, blank);
}

}  // namespace acc::nominal
