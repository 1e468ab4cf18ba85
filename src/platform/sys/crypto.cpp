// Random bytes, password hashes, HMAC, AES-256-GCM, MD5, hex and base64, and the
// installation key file, over OpenSSL libcrypto and the operating system.
#include "platform/sys/crypto.h"
#include "platform/sys/file_access.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

namespace acc::sys {

namespace {

// Makes and checks password hashes, seals and opens secrets with AES-256-GCM, and keeps the key
// file of the installation. Salts, nonces and new keys all come from one random source. Hashes and
// sealed secrets are stored as base64 text, and each carries what is needed to check or open it
// again apart from the password or key. Malformed stored text gives an empty or false result,
// while failures of the library or the system throw CryptoError. The key is created on first use,
// and processes that start together must end up with the same one.
constexpr const char* hash_algo = "pbkdf2-sha256";
constexpr size_t salt_size = 16;
constexpr size_t hash_size = 32;
constexpr size_t gcm_nonce = 12;
constexpr size_t gcm_tag = 16;
constexpr size_t key_size = 32;

const unsigned char* uc(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The result depends on nothing but the password, salt and iteration count, which is why
// verify_password can repeat it from the stored fields.
Bytes pbkdf2(std::string_view password, const Bytes& salt, int iterations) {
    Bytes out(hash_size);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1)
        throw CryptoError("password hash failed");
    return out;
}

struct Parsed {
    int iterations = 0;
    Bytes salt, hash;
};

// The base64 alphabet has no dollar sign, so the split is unambiguous; a fourth dollar sign would
// fall into the hash field and fail its decoding.
std::optional<Parsed> parse_hash(std::string_view enc) {
    // algo$iterations$salt$hash
    size_t a = enc.find('$');
    if (a == std::string_view::npos || enc.substr(0, a) != hash_algo) return std::nullopt;
    size_t b = enc.find('$', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    size_t c = enc.find('$', b + 1);
    if (c == std::string_view::npos) return std::nullopt;
    Parsed p;
    std::string_view it = enc.substr(a + 1, b - a - 1);
    auto r = std::from_chars(it.data(), it.data() + it.size(), p.iterations);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // the end pointer is compared as well: "1000x" is refused. An overflowing count sets ec, and
    // "-5" parses but is below 1.
    if (r.ec != std::errc() || r.ptr != it.data() + it.size() || p.iterations < 1) return std::nullopt;
    auto salt = from_base64(enc.substr(b + 1, c - b - 1));
    auto hash = from_base64(enc.substr(c + 1));
    // The hash must have its exact length, because verify_password compares hash_size bytes
    // without looking at the size again.
    if (!salt || !hash || salt->empty() || hash->size() != hash_size) return std::nullopt;
    p.salt = std::move(*salt);
    p.hash = std::move(*hash);
    return p;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// OpenSSL gets the key as a bare pointer and reads 32 bytes from it, so a shorter one would be
// read past its end.
void check_key(const Bytes& key) {
    if (key.size() != key_size) throw CryptoError("the key must be 32 bytes");
}

constexpr char b64chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int b64value(char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
}

std::string errno_text(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The key file is shared by the OS accounts of the installation through the group of
// the system folder: owner read-write, group read, nothing for others.
constexpr mode_t key_file_mode = 0640;

// An empty result means just one thing, that the file does not exist, and installation_key takes
// it as leave to create one. Every other trouble throws, so an unreadable or damaged key is not
// mistaken for a missing one.
std::optional<Bytes> read_key_file(const std::string& path, gid_t folder_group) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw CryptoError(errno_text("cannot read", path));
    }
    struct stat st {};
    // The mode is taken from the open descriptor, not the path, so the file checked is the file
    // read.
    if (::fstat(fd, &st) != 0 || (st.st_mode & (S_IROTH | S_IWOTH)) != 0) {
        ::close(fd);
        throw CryptoError("The installation key file " + path +
                          " can be read or changed by every account on this computer, so the secrets it protects "
                          "are not safe.  Make it readable only by its owner and the installation's group "
                          "(chmod 640), then start again.");
    }
    // One byte more than a key, so that a file that is too long shows: 33 bytes or more fill the
    // buffer and fail the size test below, where a 32-byte buffer would accept them.
    Bytes key(key_size + 1);
    size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == key_size) share_with_group(fd, folder_group, key_file_mode);
    ::close(fd);
    if (got != key_size) throw CryptoError("the installation key file " + path + " is not a key");
    key.resize(key_size);
    return key;
}

}  // namespace

Bytes random_bytes(size_t n) {
    Bytes out(n);
    size_t got = 0;
    // getrandom may be interrupted or deliver fewer bytes than asked for, so the loop goes on from
    // where it stopped.
    while (got < n) {
        ssize_t r = getrandom(out.data() + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw CryptoError(std::string("no random bytes: ") + std::strerror(errno));
        }
        got += static_cast<size_t>(r);
    }
    return out;
}

std::string to_hex(const Bytes& b) {
    return to_hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

std::string to_hex(std::string_view raw) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(raw.size() * 2);
    // The bytes must be unsigned: with a signed char, a byte from 0x80 up would give a negative
    // index. 0xAF becomes "af".
    for (unsigned char ch : raw) {
        out += digits[ch >> 4];
        out += digits[ch & 15];
    }
    return out;
}

// Takes capitals and small letters; an odd length or any other character refuses the whole text,
// and an empty text gives empty bytes.
std::optional<Bytes> from_hex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nib = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    Bytes out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nib(hex[i]), lo = nib(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi << 4 | lo));
    }
    return out;
}

std::string to_base64(const Bytes& b) {
    std::string out;
    out.reserve((b.size() + 2) / 3 * 4);
    for (size_t i = 0; i < b.size(); i += 3) {
        // Three bytes form a 24-bit number that is cut into four 6-bit indexes; missing bytes
        // count as zero and their characters become padding. The single byte "M" (77) gives
        // indexes 19 and 16, so "TQ==".
        uint32_t v = static_cast<uint32_t>(b[i]) << 16;
        if (i + 1 < b.size()) v |= static_cast<uint32_t>(b[i + 1]) << 8;
        if (i + 2 < b.size()) v |= b[i + 2];
        out += b64chars[v >> 18 & 63];
        out += b64chars[v >> 12 & 63];
        out += i + 1 < b.size() ? b64chars[v >> 6 & 63] : '=';
        out += i + 2 < b.size() ? b64chars[v & 63] : '=';
    }
    return out;
}

// Strict: the length must be a multiple of four, and line breaks or spaces are refused.
std::optional<Bytes> from_base64(std::string_view text) {
    if (text.size() % 4) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            char ch = text[i + j];
            int d;
            // Padding counts only in the last two places of the last group; anywhere else the sign
            // goes to b64value and is refused. "TQ==" has two, so one byte comes out.
            if (ch == '=' && last && j >= 2) {
                ++pad;
                d = 0;
            } else {
                if (pad) return std::nullopt;  // data after padding
                d = b64value(ch);
                if (d < 0) return std::nullopt;
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<unsigned char>(v >> 16));
        if (pad < 2) out.push_back(static_cast<unsigned char>(v >> 8));
        if (pad < 1) out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

// A fresh salt makes two hashes of the same password differ, so they can't be compared as text.
// The iteration count is stored too, so old hashes still verify after callers move to another
// count.
std::string hash_password(std::string_view password, int iterations) {
    if (iterations < 1) throw CryptoError("iterations must be positive");
    Bytes salt = random_bytes(salt_size);
    Bytes hash = pbkdf2(password, salt, iterations);
    return std::string(hash_algo) + "$" + std::to_string(iterations) + "$" + to_base64(salt) + "$" + to_base64(hash);
}

bool verify_password(std::string_view password, std::string_view encoded) {
    auto p = parse_hash(encoded);
    if (!p) return false;
    Bytes got = pbkdf2(password, p->salt, p->iterations);
    // The time taken does not tell how many leading bytes matched, as an ordinary comparison
    // could.
    return CRYPTO_memcmp(got.data(), p->hash.data(), hash_size) == 0;
}

bool is_password_hash(std::string_view encoded) { return parse_hash(encoded).has_value(); }

Bytes hmac_sha256(const Bytes& key, std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), uc(data), data.size(), out.data(), &len))
        throw CryptoError("HMAC failed");
    // The buffer has room for the largest digest; it is cut to the 32 bytes SHA-256 yields.
    out.resize(len);
    return out;
}

// Different lengths return at once, so the constant time covers the contents and not the length.
bool equal_constant_time(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The result is nonce, ciphertext and tag in one piece: 5 bytes of text give 12 + 5 + 16 = 33.
// aes_gcm_decrypt relies on this layout. The nonce is drawn anew on each call, because GCM loses
// its protection when a nonce is repeated under the same key.
Bytes aes_gcm_encrypt(const Bytes& key, std::string_view plain, std::string_view associated) {
    check_key(key);
    Bytes out = random_bytes(gcm_nonce);
    out.resize(gcm_nonce + plain.size() + gcm_tag);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The order matters: associated data goes in first, through an update without an output
    // buffer, then the text, and the tag can be fetched only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1 ||
        (!associated.empty() &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &len, uc(associated), static_cast<int>(associated.size())) != 1) ||
        EVP_EncryptUpdate(ctx.get(), out.data() + gcm_nonce, &len, uc(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + gcm_nonce + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, gcm_tag, out.data() + gcm_nonce + plain.size()) != 1)
        throw CryptoError("encryption failed");
    return out;
}

// An empty result means the data is too short or does not match the key, the associated data or
// its tag; a wrong key size or a failed setup throws.
std::optional<std::string> aes_gcm_decrypt(const Bytes& key, const Bytes& sealed, std::string_view associated) {
    check_key(key);
    if (sealed.size() < gcm_nonce + gcm_tag) return std::nullopt;
    // This cannot wrap below zero after the size test above; 0 is valid and stands for an empty
    // text.
    size_t n = sealed.size() - gcm_nonce - gcm_tag;
    std::string plain(n, '\0');
    Bytes tag(sealed.end() - gcm_tag, sealed.end());
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1)
        throw CryptoError("decryption failed");
    if (!associated.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, uc(associated), static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                          sealed.data() + gcm_nonce, static_cast<int>(n)) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, gcm_tag, tag.data()) != 1) return std::nullopt;
    // The tag is checked here, against the one set just before. Until this succeeds the decrypted
    // bytes are unproven, so they must not be returned or used earlier.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1)
        return std::nullopt;
    return plain;
}

std::string seal_secret(const Bytes& key, std::string_view plain) {
    // An empty secret stays an empty text, and open_secret turns it back into an empty one, so an
    // unset field needs no key.
    if (plain.empty()) return {};
    return to_base64(aes_gcm_encrypt(key, plain));
}

std::optional<std::string> open_secret(const Bytes& key, std::string_view sealed_text) {
    if (sealed_text.empty()) return std::string();
    auto b = from_base64(sealed_text);
    if (!b) return std::nullopt;
    return aes_gcm_decrypt(key, *b);
}

// Gives the 16 raw bytes in a string, which may include nulls; md5_hex gives the readable form.
std::string md5(std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, EVP_md5(), nullptr) != 1) throw CryptoError("MD5 failed");
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string md5_hex(std::string_view data) { return to_hex(md5(data)); }

Bytes installation_key(const std::string& system_folder) {
    std::string path = system_folder + "/" + installation_key_file;
    struct stat folder {};
    // The folder must already exist; its group is the one the key file is shared with.
    if (::stat(system_folder.c_str(), &folder) != 0) throw CryptoError(errno_text("cannot read", system_folder));
    if (auto k = read_key_file(path, folder.st_gid)) return *k;
    // Written to a temporary file and linked into place, so a reader never sees half a
    // key and the first of two processes starting together wins.
    std::string tmp = path + ".tmp." + std::to_string(getpid());
    // The process id in the name keeps two starting processes apart, and O_EXCL refuses a file
    // that is already there. Mode 0600 keeps other accounts out until the group is set.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw CryptoError(errno_text("cannot create", tmp));
    Bytes key = random_bytes(key_size);
    // A short write counts as a failure, and the key is flushed to disk before the link gives it
    // its final name.
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    if (ok) share_with_group(fd, folder.st_gid, key_file_mode);
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        throw CryptoError(errno_text("cannot write", tmp));
    }
    // Unlike a rename, link fails when the name exists, so a key already in place is never
    // replaced.
    int linked = ::link(tmp.c_str(), path.c_str());
    // Saved because the unlink that follows can change errno.
    int link_errno = errno;
    ::unlink(tmp.c_str());
    if (linked != 0) {
        if (link_errno != EEXIST) {
            errno = link_errno;
            throw CryptoError(errno_text("cannot create", path));
        }
        // Another process was first: its key is the one in force, and the key made here is
        // dropped. Returning the own key would seal secrets that no later start could open.
        if (auto k = read_key_file(path, folder.st_gid)) return *k;
        throw CryptoError("the installation key file " + path + " vanished");
    }
    return key;
}

}  // namespace acc::sys
