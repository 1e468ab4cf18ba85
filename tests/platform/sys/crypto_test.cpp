// Password hashes, authenticated encryption, MD5, the text encodings and the
// installation key file.
#include "platform/sys/crypto.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace acc::sys {
namespace {

// Hashes, sealed bytes, encodings and key files are each made first and read back, then altered to
// show that the altered form is refused. Refusal takes two forms: bad input data gives false or an
// empty optional, while a key of the wrong size or an unusable key file throws CryptoError. The
// tests share no state; those for the key file work in a temporary folder of their own.
TEST(Crypto, PasswordHashVerifiesOnlyTheSamePassword) {
    std::string h = hash_password("SECRET");
    EXPECT_TRUE(h.starts_with("pbkdf2-sha256$210000$")) << h;
    EXPECT_TRUE(is_password_hash(h));
    EXPECT_TRUE(verify_password("SECRET", h));
    // A shorter text, a longer one, another case and a trailing blank must all fail, so a password
    // may be neither trimmed nor case-folded before it is hashed.
    for (const char* wrong : {"SECRE", "SECRET1", "secret", "", "SECRET "})
        EXPECT_FALSE(verify_password(wrong, h)) << wrong;
    // A fresh salt each time: equal passwords do not give equal hashes.
    EXPECT_NE(h, hash_password("SECRET"));
    // The empty password is a password like any other.
    EXPECT_TRUE(verify_password("", hash_password("", 1000)));
}

TEST(Crypto, MalformedHashesNeverVerify) {
    std::string h = hash_password("A", 1000);
    std::string tampered = h;
    // Writing A, or B where an A already stands, guarantees that the text really differs from h.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    // In h the first $ is at index 13 and the count 1000 fills 14 to 17, so a search from 15 finds
    // the $ at 18. What follows it is genuine, which leaves the changed name or the zero count as
    // the only reason to refuse.
    for (const std::string& bad : {std::string(), std::string("A"), std::string("pbkdf2-sha256$1000$$"),
                                   std::string("md5$1000$") + h.substr(h.find('$', 15) + 1), tampered,
                                   std::string("pbkdf2-sha256$0$") + h.substr(h.find('$', 15) + 1)})
        EXPECT_FALSE(verify_password("A", bad)) << bad;
}

TEST(Crypto, GcmRoundTripAndTamperDetection) {
    Bytes key = random_bytes(32);
    Bytes sealed = aes_gcm_encrypt(key, "smtp.example.com", "us_smtphst");
    // The nonce takes 12 bytes and the tag 16; GCM does not pad, so the 16 characters of text stay
    // 16 bytes.
    EXPECT_EQ(sealed.size(), 12 + 16 + 16u);
    EXPECT_EQ(aes_gcm_decrypt(key, sealed, "us_smtphst"), "smtp.example.com");
    // Every single flipped bit, a cut, another key or other associated data is refused.
    for (size_t i = 0; i < sealed.size(); ++i) {
        // A fresh copy for each pass keeps the damage to one bit; the loop reaches nonce, text and
        // tag alike.
        Bytes t = sealed;
        t[i] ^= 1;
        EXPECT_FALSE(aes_gcm_decrypt(key, t, "us_smtphst")) << "byte " << i;
    }
    EXPECT_FALSE(aes_gcm_decrypt(key, Bytes(sealed.begin(), sealed.end() - 1), "us_smtphst"));
    EXPECT_FALSE(aes_gcm_decrypt(random_bytes(32), sealed, "us_smtphst"));
    // The 44 sealed bytes have no room for the associated data, so the reader must supply the same
    // name again. A value sealed for one field therefore cannot be opened as another.
    EXPECT_FALSE(aes_gcm_decrypt(key, sealed, "us_smtpnme"));
    // A 16-byte key would suit AES-128, but here it must throw: only the 32-byte size is used.
    EXPECT_THROW(aes_gcm_encrypt(random_bytes(16), "x"), CryptoError);

    std::string text = seal_secret(key, "pa$$word");
    EXPECT_EQ(open_secret(key, text), "pa$$word");
    // An empty secret stays an empty text with no nonce or tag, and opening it succeeds with an
    // empty result rather than failing.
    EXPECT_EQ(seal_secret(key, ""), "");
    EXPECT_EQ(open_secret(key, ""), "");
    EXPECT_FALSE(open_secret(key, "not base64!"));
}

TEST(Crypto, Md5OfTheReferenceVectors) {
    // The 62-character input leaves no room for MD5's padding in its 64-byte block, and the
    // 80-character one is longer than a block, so both need a second block.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(md5_hex(in), out) << in;
    EXPECT_EQ(md5("abc").size(), 16u);
}

TEST(Crypto, HmacSha256OfTheReferenceVector) {
    // RFC 4231 test case 2.
    Bytes key{'J', 'e', 'f', 'e'};
    EXPECT_EQ(to_hex(hmac_sha256(key, "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_TRUE(equal_constant_time("abc", "abc"));
    EXPECT_FALSE(equal_constant_time("abc", "abd"));
    EXPECT_FALSE(equal_constant_time("abc", "ab"));
}

TEST(Crypto, HexAndBase64) {
    const std::pair<std::string, std::string> b64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (auto& [plain, text] : b64) {
        Bytes b(plain.begin(), plain.end());
        EXPECT_EQ(to_base64(b), text);
        EXPECT_EQ(from_base64(text), b);
    }
    // In turn: a length that is not a multiple of four, a lone character holding fewer than eight
    // bits, data after padding, a character outside the alphabet, and padding in front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9"}) EXPECT_FALSE(from_base64(bad)) << bad;
    EXPECT_EQ(to_hex(Bytes{0x00, 0xab, 0xff}), "00abff");
    EXPECT_EQ(from_hex("00ABff"), (Bytes{0x00, 0xab, 0xff}));
    EXPECT_FALSE(from_hex("abc"));
    EXPECT_FALSE(from_hex("zz"));
}

TEST(Crypto, InstallationKeyIsMadeOnceAndPrivate) {
    namespace fs = std::filesystem;
    const acc::testing::TempFolder tmp("key");
    const fs::path dir = tmp.path();
    Bytes k1 = installation_key(dir.string());
    EXPECT_EQ(k1.size(), 32u);
    EXPECT_EQ(installation_key(dir.string()), k1);
    struct stat st {};
    ASSERT_EQ(stat((dir / "install.key").c_str(), &st), 0);
    // The mask drops the file type bits. 0640 lets the owner read and write, the group read, and
    // others do nothing.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Another installation has another key.
    fs::path other = dir / "other";
    fs::create_directories(other);
    EXPECT_NE(installation_key(other.string()), k1);
    // A file that is not a key is refused rather than replaced.
    std::ofstream(other / "install.key", std::ios::trunc) << "short";
    // The temporary stream above closes at the end of its statement, so the five bytes are in the
    // file before this call reads it.
    EXPECT_THROW(installation_key(other.string()), CryptoError);
}

TEST(Crypto, InstallationKeyIsSharedWithTheSystemFolderGroupOnly) {
    namespace fs = std::filesystem;
    const acc::testing::TempFolder tmp("key");
    const fs::path dir = tmp.path();
    // Adding to the process's own group gives a different one, so a key file left with the default
    // group would be noticed.
    const gid_t group = ::getegid() + 4321;
    // A uid of -1 leaves the owner unchanged. Giving a folder to a group the process does not
    // belong to needs privileges, so an ordinary account skips the test.
    if (::chown(dir.c_str(), static_cast<uid_t>(-1), group) != 0) GTEST_SKIP() << "cannot give the folder a group";
    const std::string key_file = (dir / "install.key").string();
    // ASSERT_ macros return void and cannot stand in a lambda that returns a pair, hence
    // EXPECT_EQ; if stat fails, the zeroed st gives mode 0.
    auto mode_and_group = [&] {
        struct stat st {};
        EXPECT_EQ(stat(key_file.c_str(), &st), 0);
        return std::pair<unsigned, gid_t>(st.st_mode & 0777, st.st_gid);
    };
    Bytes k = installation_key(dir.string());
    EXPECT_EQ(mode_and_group(), (std::pair<unsigned, gid_t>(0640u, group)));
    // A key made private by an older version is opened to the group.
    ASSERT_EQ(::chmod(key_file.c_str(), 0600), 0);
    EXPECT_EQ(installation_key(dir.string()), k);
    EXPECT_EQ(mode_and_group().first, 0640u);
    // A key every account can read or change is refused, and left as it is.
    for (unsigned open_mode : {0644u, 0642u}) {
        ASSERT_EQ(::chmod(key_file.c_str(), open_mode), 0);
        // EXPECT_THROW would not show the message, which must tell that access is open to every
        // account.
        try {
            installation_key(dir.string());
            ADD_FAILURE() << "mode " << std::oct << open_mode << " accepted";
        } catch (const CryptoError& e) {
            EXPECT_NE(std::string(e.what()).find("every account"), std::string::npos) << e.what();
        }
        EXPECT_EQ(mode_and_group().first, open_mode);
    }
}

}  // namespace
}  // namespace acc::sys
