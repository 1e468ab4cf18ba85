// Making, sealing and opening the company data key.
#include "frame/company/company_key.h"

#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Binds the sealed data key to its purpose: a text sealed for anything else does not open as it.
constexpr std::string_view data_key_purpose = "company data key";
}  // namespace

std::string make_company_data_key() {
    std::string key;
    while (key.size() < 32) {
        for (unsigned char b : sys::random_bytes(48)) {
            // Codes 0 and 255 are skipped; the others are kept, so each of 1 to 254 is equally likely.
            if (b == 0 || b == 255) continue;
            key += static_cast<char>(b);
            if (key.size() == 32) break;
        }
    }
    return key;
}

std::string seal_company_data_key(const std::string& system_folder, std::string_view key) {
    return sys::to_base64(sys::aes_gcm_encrypt(sys::installation_key(system_folder), key, data_key_purpose));
}

std::optional<std::string> open_company_data_key(const std::string& system_folder, std::string_view sealed) {
    auto bytes = sys::from_base64(text::trim(sealed));
    if (!bytes) return std::nullopt;
    return sys::aes_gcm_decrypt(sys::installation_key(system_folder), *bytes, data_key_purpose);
}

}  // namespace acc::frame
