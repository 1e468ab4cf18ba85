// The sealed bank details the supplier and its factors keep (IBAN, sort code, account
// number): sealed under the company's data key, padded to 64, 64 and 32 characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "frame/book.h"

namespace acc::purchase::detail {

// What a detail shows to a user who may not change it: masked but for its last four.
std::string masked(const std::string& clear);

// What a save writes for a typed detail: nothing (`keep`) when it is what the stored
// sealed text opens to, else the sealed text (empty for an empty detail); a refusal's
// text when it is too long (`longest` characters) or no data key opens.
struct SealedDetail {
    bool keep = false;
    std::string sealed;
    std::string refused;
};
SealedDetail seal_detail(const Book& c, const std::string& typed, const std::string& stored, bool is_new,
                         size_t padded, size_t longest, const char* caption, const char* no_key);

}  // namespace acc::purchase::detail
