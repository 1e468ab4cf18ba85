// Cryptographic helpers over OpenSSL libcrypto: random bytes from the operating system,
// salted slow password hashes, HMAC-SHA256, authenticated encryption of secrets
// (AES-256-GCM), the MD5 digest, hex and base64 texts, and the per-installation key.
//
// Passwords and other answers that are only ever compared are kept as hashes
// ("pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in base64); secrets that
// must be read back (mail logins) are sealed with a key, never with a built-in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace acc::sys {

using Bytes = std::vector<unsigned char>;

// Thrown when the operating system or the crypto library fails.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// n bytes from the operating system's random source.
Bytes random_bytes(size_t n);

// ---- Texts of bytes.
std::string to_hex(const Bytes& b);
std::string to_hex(std::string_view raw);
// nullopt for text that is not an even run of hex digits.
std::optional<Bytes> from_hex(std::string_view hex);
// Standard base64 with padding, no line breaks.
std::string to_base64(const Bytes& b);
// nullopt for text that is not valid base64.
std::optional<Bytes> from_base64(std::string_view text);

// ---- Password hashes.
constexpr int default_password_iterations = 210000;
// The encoded hash of a password under a fresh 16-byte salt.
std::string hash_password(std::string_view password, int iterations = default_password_iterations);
// True when the password gives the encoded hash; false for a wrong password and for
// text that is not an encoded hash. The hashes are compared in constant time.
bool verify_password(std::string_view password, std::string_view encoded);
// True when the text has the form of an encoded hash.
bool is_password_hash(std::string_view encoded);

// ---- Message authentication.
Bytes hmac_sha256(const Bytes& key, std::string_view data);
// Constant-time equality of two byte runs (false when the lengths differ).
bool equal_constant_time(std::string_view a, std::string_view b);

// ---- Authenticated encryption (AES-256-GCM, 12-byte random nonce, 16-byte tag).
// Sealed form: nonce + cipher text + tag. The key must be 32 bytes.
Bytes aes_gcm_encrypt(const Bytes& key, std::string_view plain, std::string_view associated = {});
// The plain text; nullopt when the sealed bytes were altered, cut, or sealed under
// another key or other associated data.
std::optional<std::string> aes_gcm_decrypt(const Bytes& key, const Bytes& sealed, std::string_view associated = {});
// The same as base64 text, for storing in a text field; an empty secret gives "".
std::string seal_secret(const Bytes& key, std::string_view plain);
// An empty text gives ""; nullopt when the text does not open under the key.
std::optional<std::string> open_secret(const Bytes& key, std::string_view sealed_text);

// ---- Digest.
// MD5 of the data (16 raw bytes as a string), and as 32 lower-case hex digits.
std::string md5(std::string_view data);
std::string md5_hex(std::string_view data);

// ---- Installation key.
// The 32-byte key of this installation, kept in "install.key" in the system folder.
// Created on first use; two processes starting together agree on one key. Every OS
// account of the installation reads it through the system folder's group (mode 0640,
// that group). Throws CryptoError when the file cannot be made, holds something else,
// or can be read or changed by every account (others' bits set).
Bytes installation_key(const std::string& system_folder);
inline constexpr const char* installation_key_file = "install.key";

}  // namespace acc::sys
