// Writing the general settings back (the window general_settings.h reads its inputs into
// values and hands them here with what it read on opening).
//
// Each value that differs from what was read is written under its slot's lock, waited
// for a few seconds at most; a slot that another session changed meanwhile, or holds
// now, is left as it is and named in the answer. A sealed setting is kept sealed under
// the company data key; with no key it is not written.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sys/value.h"

namespace acc::db {
class DataSession;
}

namespace acc::company {

// One setting as the window read it: where it is kept and the value read.
struct StoredSetting {
    std::string table;  // "ac_st", "sys_st" or "sys_co" (the logo); empty: not kept
    int slot = 0;       // record number
    std::string field;  // st_str, st_num, st_mem (co_logo_f for the logo)
    bool sealed = false;  // kept sealed under the company data key (the value is the plain text)
    Value read;
};

// Writes values[i] for settings[i]; `breathe` runs while a lock is waited for. Returns
// the names of the settings left alone.
std::vector<std::string> save_settings(db::DataSession& data, const std::optional<std::vector<unsigned char>>& key,
                                       std::span<const StoredSetting> settings, std::span<const Value> values,
                                       const std::function<void()>& breathe);

}  // namespace acc::company
