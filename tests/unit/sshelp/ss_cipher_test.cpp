// The wire ciphers: whatever one side writes in whatever pieces, the other side reads back; a broken AEAD
// stream (changed byte, wrong password, a length beyond the limit) is refused for good.
#include "ss_cipher.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const char* const kCiphers[] = {"aes-256-cfb", "aes-256-gcm", "chacha20-ietf-poly1305"};

// Feeds the wire to the decryptor in slices of piece bytes, with the last slice shorter, and stops
// at the first refusal. ok tells whether every slice was accepted, and the text decrypted so far
// is returned either way.
std::string Deliver(SsDecryptor& decryptor, const std::string& wire, size_t piece, bool& ok)
{
    std::string plain;
    ok = true;
    for (size_t at = 0; at < wire.size() && ok; at += piece)
        ok = decryptor.Decrypt(std::string_view(wire).substr(at, piece), plain);
    return plain;
}

TEST(SsMasterKey, ChainsMd5DigestsOfThePassword)
{
    // The protocol's published derivation: D1 = MD5(password), D2 = MD5(D1 + password), ...
    const std::string d1 = Digest(HashKind::Md5, "wivotrelan");
    const std::string d2 = Digest(HashKind::Md5, d1 + "wivotrelan");
    // A 32-byte key takes two chained digests; a 16-byte key takes only the first.
    EXPECT_EQ(SsMasterKey("wivotrelan", 32), d1 + d2);
    EXPECT_EQ(SsMasterKey("wivotrelan", 16), d1);
}

TEST(SsCipher, RoundTripsInAnyPiecesForEveryCipher)
{
    // A fixed seed keeps the random plaintext the same on every run.
    std::mt19937 random(7);
    std::string plain(100000, '\0');
    for (char& c : plain) c = static_cast<char>(random());
    for (const char* name : kCiphers) {
        const SsCipherSpec suite = *FindSsCipher(name);
        const std::string key = SsMasterKey("wivotrelan", suite.keySize);
        auto encryptor = MakeSsEncryptor(suite, key);
        std::string wire;
        // Writes of several sizes, including one larger than an AEAD chunk.
        for (size_t at = 0, piece = 1; at < plain.size(); at += piece, piece = piece * 3 + 1)
            encryptor->Encrypt(std::string_view(plain).substr(at, piece), wire);
        // The wire must carry at least the salt or IV ahead of the ciphertext.
        EXPECT_EQ(wire.size() > plain.size() + suite.saltSize - 1, true) << name;
        // Reading back in one-byte, odd-sized, chunk-sized and whole pieces shows that the
        // decryptor buffers across any boundary.
        for (size_t piece : {size_t{1}, size_t{17}, size_t{16384}, wire.size()}) {
            auto decryptor = MakeSsDecryptor(suite, key);
            bool ok = false;
            EXPECT_EQ(Deliver(*decryptor, wire, piece, ok), plain) << name << " " << piece;
            EXPECT_TRUE(ok);
        }
    }
}

TEST(SsCipher, EachConnectionHasItsOwnIvOrSalt)
{
    for (const char* name : kCiphers) {
        const SsCipherSpec suite = *FindSsCipher(name);
        const std::string key = SsMasterKey("pw", suite.keySize);
        std::string a, b;
        MakeSsEncryptor(suite, key)->Encrypt("same", a);
        MakeSsEncryptor(suite, key)->Encrypt("same", b);
        // Two encryptors with the same key write different bytes for the same text, because each
        // one makes its own IV or salt.
        EXPECT_NE(a, b) << name;
    }
}

TEST(SsCipher, AeadRefusesChangedBytesWrongPasswordsAndOversizedChunks)
{
    for (const char* name : {"aes-256-gcm", "chacha20-ietf-poly1305"}) {
        const SsCipherSpec suite = *FindSsCipher(name);
        const std::string key = SsMasterKey("right", suite.keySize);
        std::string wire;
        MakeSsEncryptor(suite, key)->Encrypt("GET / HTTP/1.1\r\n\r\n", wire);
        bool ok = true;
        // A key from another password fails the tag check, so ok ends false.
        Deliver(*MakeSsDecryptor(suite, SsMasterKey("wrong", suite.keySize)), wire, wire.size(), ok);
        EXPECT_FALSE(ok) << name << " wrong password";
        // Every byte after the salt is flipped in turn. Whether the flip hits a length, a tag or
        // the payload, nothing is released, and afterwards the decryptor also refuses the
        // untouched rest.
        for (size_t at = suite.saltSize; at < wire.size(); ++at) {
            std::string changed = wire;
            changed[at] ^= 0x40;
            auto decryptor = MakeSsDecryptor(suite, key);
            EXPECT_EQ(Deliver(*decryptor, changed, 5, ok), "") << name << " byte " << at;
            EXPECT_FALSE(ok);
            std::string more;
            EXPECT_FALSE(decryptor->Decrypt(wire.substr(suite.saltSize), more)); // stays broken
        }
        // A correctly sealed length beyond 0x3FFF.
        const std::string salt(suite.saltSize, 's');
        // Built by hand the way the encryptor does it: a subkey from HKDF-SHA1 of the key and salt
        // with "ss-subkey", the zeroed nonce of a stream's first chunk, and a sealed two-byte
        // length of 0x4000 (16384), one above the 0x3FFF limit.
        AeadCipher cipher(suite.aead, HkdfSha1(key, salt, "ss-subkey", suite.keySize));
        const uint8_t nonce[kAeadNonceSize] = {};
        std::string oversized = salt;
        cipher.Seal(nonce, std::string("\x40\x00", 2), oversized);
        Deliver(*MakeSsDecryptor(suite, key), oversized, oversized.size(), ok);
        EXPECT_FALSE(ok) << name << " oversized";
    }
}

TEST(SsCipher, KnowsExactlyTheThreeCiphers)
{
    // Names must match exactly, so a different case, a trailing space or any other cipher is
    // refused.
    for (const char* name : kCiphers) EXPECT_TRUE(FindSsCipher(name)) << name;
    for (const char* name : {"", "aes-128-cfb", "rc4-md5", "AES-256-CFB", "aes-256-gcm "})
        EXPECT_FALSE(FindSsCipher(name)) << name;
}

} // namespace
